/*
 * Drives the list widgets through a real Qt form and compares their rows, events and painted
 * pixels with fixed expectations. The fixture makes each list as a child of one form and fills the
 * icon sheet with colours that encode their own position, so a painted pixel tells which icon it
 * came from. A test fills a list, runs its update step where it has one, then sends mouse events
 * or paints the grid and reads its canvas. Row positions in the checks are sums of the heights of
 * the rows above. Grid rows count from 0, while the indices given to most list methods count from
 * 1.
 */
#include "interface/OrqListVariants.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

#include "interface/InterfaceFonts.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/TextFitSupport.h"

namespace {

constexpr TColour Silver = 0xC0C0C0;

// Sends a full click straight to the grid, so Y counts from the top of the grid. The x of 30 lies
// to the right of the icons and check boxes, so the tests show that the row as a whole reacts.
// Delivery is synchronous: the callbacks have run when this returns.
void Press(TOrqList& List, int Y, Qt::MouseButton Button) {
  QWidget* Grid = List.Grid();
  const QPointF Pos(30, Y);
  QMouseEvent Down(QEvent::MouseButtonPress, Pos, Grid->mapToGlobal(Pos), Button, Button, Qt::NoModifier);
  QApplication::sendEvent(Grid, &Down);
  // The release names the button that went up but lists none as still held, as Qt does for a real
  // click.
  QMouseEvent Up(QEvent::MouseButtonRelease, Pos, Grid->mapToGlobal(Pos), Button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Grid, &Up);
}

// Where the small icon n of the general sheet starts.
TPoint Small_Icon(int N) { return TPoint{177 + 13 * (N - 1), 0}; }

// Right and Bottom are exclusive, so an empty area gives false. It is meant for text, where the
// exact pixels depend on the font and only the presence of the colour can be checked.
bool Has_Colour(const TCanvas& C, const TRect& Area, TColour Colour) {
  for (int Y = Area.Top; Y < Area.Bottom; ++Y)
    for (int X = Area.Left; X < Area.Right; ++X)
      if (C.Get_Pixel(X, Y) == Colour) return true;
  return false;
}

class List_Variants : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    // The sheet must be wide enough for the icons looked up here: icon 4 starts at 177 + 13 * 3 =
    // 216, well inside 300.
    Fill_Position_Sheet(Bitmaps().General, 300, 180);
    Form.setGeometry(0, 0, 400, 400);
    Form.show();
  }
  // The form is the parent of the new list and deletes it, so tests can drop the pointer. A test
  // that deletes a list itself is fine too, since Qt then takes it off the form.
  template <typename TList>
  TList* Make() {
    TList* List = new TList(&Form);
    List->setGeometry(0, 0, 250, 300);
    List->show();
    return List;
  }
  QWidget Form;
};

}  // namespace

TEST_F(List_Variants, GroupListRowsAreHeadingsAndItemsOfTheirOwnHeights) {
  TOrqGroupList* List = Make<TOrqGroupList>();
  List->Add_Heading("Ships");
  List->Add_Item(5);
  List->Add_Item(7);
  List->Add_Heading("Bases");
  List->Update_List();
  ASSERT_EQ(List->Row_Ids.Count(), 4);
  // Row_Ids mixes both kinds of row: items keep the id they were added with, headings get 60001,
  // 60002 and so on in order. Its index starts at 1, so Get(1) is grid row 0.
  EXPECT_EQ(List->Row_Ids.Get(1), 60001);
  EXPECT_EQ(List->Row_Ids.Get(2), 5);
  EXPECT_EQ(List->Row_Ids.Get(3), 7);
  EXPECT_EQ(List->Row_Ids.Get(4), 60002);
  EXPECT_EQ(List->Get_Row_Count(), 4);
  EXPECT_EQ(List->Item_Count(), 4);
  const std::vector<int> Heights = {25, 14, 14, 25};
  for (int R = 0; R < 4; ++R) EXPECT_EQ(List->Grid()->RowHeights(R), Heights[R]);

  std::vector<int> Pressed;
  List->Set_On_Item_Mouse_Down([&](int Id, TMouse_Button, TShiftState) { Pressed.push_back(Id); });
  List->Radio_Mode = true;
  Press(*List, 5, Qt::LeftButton);  // the heading
  EXPECT_TRUE(Pressed.empty());
  // The rows start at 0, 25, 39 and 53, so y 42 lies in the third row, which holds item 7.
  Press(*List, 42, Qt::LeftButton);  // item 7
  EXPECT_EQ(Pressed, (std::vector<int>{7}));
  EXPECT_EQ(List->Selected_Item, 7);

  // Headings in silver; the chosen item carries the chosen mark.
  List->Grid()->Paint_Cells();
  const TCanvas& C = List->Grid()->Canvas();
  EXPECT_TRUE(Has_Colour(C, TRect{0, 0, 150, 25}, Silver));
  EXPECT_EQ(Source_At(C, 4, 25), Small_Icon(1));  // item 5: row at y 25, icon at (4, 0)
  EXPECT_EQ(Source_At(C, 4, 39), Small_Icon(2));      // item 7: row 39
  EXPECT_EQ(List->Get_Indent(), 21);
  List->Clear();
  // Clearing drops the choice along with the rows, unlike the option list, which keeps its
  // selection.
  EXPECT_EQ(List->Selected_Item, 0);
  EXPECT_EQ(List->Get_Row_Count(), 0);
}

TEST_F(List_Variants, BoolListHeadersTicksAndDisabledRows) {
  TOrqBoolList* List = Make<TOrqBoolList>();
  List->Add_Group_Header("Weapons");
  List->Add_Item("Laser", true);
  List->Add_Item("Torpedo", false);
  // Headers and items share one numbering from 1: the header is 1, Laser 2 and Torpedo 3.
  List->Set_Item_Enabled(3, false);
  List->Fixed_Row_Height = 18;
  List->Update_List();
  // A header answers with a generated caption instead of the text it was added with.
  EXPECT_EQ(List->Get_Caption(1), "XXX1");
  EXPECT_TRUE(List->Get_Checked(2));
  EXPECT_FALSE(List->Get_Checked(3));
  // Reading past the last row is allowed and gives false here, or an empty caption below.
  EXPECT_FALSE(List->Get_Checked(4));
  EXPECT_EQ(List->Get_Caption(9), "");
  List->Set_Checked(9, true);  // beyond the rows: nothing
  EXPECT_EQ(List->Get_Count(), 3);
  EXPECT_EQ(List->Grid()->RowHeights(0), 25);
  EXPECT_EQ(List->Grid()->RowHeights(1), 18);

  List->Grid()->Paint_Cells();
  const TCanvas& C = List->Grid()->Canvas();
  EXPECT_TRUE(Has_Colour(C, TRect{0, 0, 150, 25}, Silver));
  // Row 1 (y 25): box at x 4 with the tick icon inside it.
  EXPECT_EQ(Source_At(C, 5, 26), Small_Icon(2));
  // The left edge of the box, 8 pixels down the row, has the frame colour.
  EXPECT_EQ(C.Get_Pixel(4, 25 + 8), 0xC27B61u);
  // Row 2 starts at 25 + 18 = 43, so (5, 44) is the spot where its tick would begin. Source_At
  // gives (-1, -1) for a pixel that did not come from the sheet.
  EXPECT_EQ(Source_At(C, 5, 44), (TPoint{-1, -1}));  // row 2 is not ticked

  std::vector<std::string> Events;
  List->On_Change = [&](int Index) { Events.push_back("change " + std::to_string(Index)); };
  List->On_Right_Click = [&](int Index) { Events.push_back("right " + std::to_string(Index)); };
  // With rows starting at 0, 25 and 43, y 30 hits Laser, y 50 Torpedo and y 5 the header.
  Press(*List, 30, Qt::LeftButton);
  EXPECT_FALSE(List->Get_Checked(2));
  Press(*List, 50, Qt::LeftButton);  // disabled: ignored
  EXPECT_FALSE(List->Get_Checked(3));
  // Being disabled blocks only the toggle: a right click on the same row is still reported.
  Press(*List, 50, Qt::RightButton);
  Press(*List, 5, Qt::LeftButton);  // a header toggles its undrawn tick
  EXPECT_TRUE(List->Get_Checked(1));
  Press(*List, 200, Qt::LeftButton);  // below the rows
  EXPECT_EQ(Events, (std::vector<std::string>{"change 2", "right 3", "change 1"}));
}

TEST_F(List_Variants, OptionListChoosesByLeftClickAndByTextInAnyCase) {
  TOrqOptionList* List = Make<TOrqOptionList>();
  List->Add_Option("Small");
  List->Add_Described_Option("Large", "Many systems");
  List->Update_Rows();
  EXPECT_EQ(List->Get_Row_Count(), 2);
  // The description adds to the height of its row.
  EXPECT_GT(List->Grid()->RowHeights(1), List->Grid()->RowHeights(0));
  std::vector<int> Changes;
  List->On_Change = [&](int Index) { Changes.push_back(Index); };
  Press(*List, 3, Qt::RightButton);
  EXPECT_EQ(List->Get_Selected(), 0);
  Press(*List, 3, Qt::LeftButton);
  Press(*List, 3, Qt::LeftButton);
  EXPECT_EQ(List->Get_Selected(), 1);
  // The second click on the option already chosen raises no further change, and the right click
  // before it raised none either.
  EXPECT_EQ(Changes, (std::vector<int>{1}));
  List->Select_Text("lARGE");
  EXPECT_EQ(List->Get_Selected_Text(), "Large");
  List->Select_Text("Huge");
  // A text that matches no option leaves the selection as it was.
  EXPECT_EQ(List->Get_Selected(), 2);
  List->Clear();
  EXPECT_EQ(List->Get_Selected(), 2);  // kept through a clear
}

TEST_F(List_Variants, ADisabledOptionListShowsOnlyTheChosenMarkGreyed) {
  TOrqOptionList* List = Make<TOrqOptionList>();
  List->Add_Option("One");
  List->Add_Option("Two");
  List->Update_Rows();
  List->Set_Selected(2);
  // The height of the first row is also the y at which the second one starts.
  const int Second = List->Grid()->RowHeights(0);
  List->Grid()->Paint_Cells();
  // While the list is enabled, an option that is not chosen has a mark of its own, which is what
  // disabling takes away.
  EXPECT_EQ(Source_At(List->Grid()->Canvas(), 1, 1), Small_Icon(1));
  List->Set_List_Enabled(false);
  List->Grid()->Paint_Cells();
  const TCanvas& C = List->Grid()->Canvas();
  EXPECT_EQ(Source_At(C, 1, 1), (TPoint{-1, -1}));
  EXPECT_EQ(Source_At(C, 1, Second + 1), Small_Icon(4));
  // The area starts at x 20, where the captions begin, and spans both rows, so no caption may
  // still be drawn in white.
  EXPECT_FALSE(Has_Colour(C, TRect{20, 0, 200, Second * 2}, Colours::White));
}

// A title, caption or line is measured in the width it is drawn in, from
// its left offset to 4 pixels short of the grid's right edge, whatever that
// offset: one a little wider than that takes a second line and a row as tall
// as both, one that just fits stays on one line, and neither is cut. The
// check-box list's captions move right with its header indent and its
// Left_Indent, the string list's lines with their icons and Text_Indent.
TEST_F(List_Variants, RowsAreMeasuredInTheWidthTheirTextIsDrawnIn) {
  const std::string Text = "Player can view scores of all allied players";
  TBitmap Measure(10, 10);
  Set_Medium_Font(Measure.Canvas().Font);
  const int32_t Text_Width = Measure.Canvas().Text_Width(Text);
  const int32_t One_Line = Get_Wrapped_Text_Height(Measure.Canvas(), Text, Text_Width);
  const int32_t Two_Lines = Get_Wrapped_Text_Height(Measure.Canvas(), Text, Text_Width - 4);
  // Guards the test itself: if 4 pixels less did not force a wrap, both cases below would expect
  // the same height and prove nothing.
  ASSERT_GT(Two_Lines, One_Line);
  struct TCase {
    const char* Name;
    int32_t Left;  // where the list draws the text of the row
    int32_t Row;   // the row holding the text
    // Builds a new, filled list on each call, because every case runs twice with different widths.
    std::function<TOrqList*()> Make_Filled;
  };
  const TCase Cases[] = {
      {"option list", 20, 0,
       [&] {
         TOrqOptionList* Options = Make<TOrqOptionList>();
         Options->Add_Option(Text);
         Options->Add_Option("Next");
         return Options;
       }},
      {"check-box list", 20, 0,
       [&] {
         TOrqBoolList* Switches = Make<TOrqBoolList>();
         Switches->Add_Item(Text, false);
         Switches->Add_Item("Next", false);
         return Switches;
       }},
      {"check-box list with a header and an indent", 4 + 10 + 20, 1,
       [&] {
         // The header takes row 0 and pushes the text to row 1. It also indents the items by 4,
         // which with the Left_Indent of 10 and the usual 20 puts the caption at 34.
         TOrqBoolList* Switches = Make<TOrqBoolList>();
         Switches->Left_Indent = 10;
         Switches->Add_Group_Header("Group");
         Switches->Add_Item(Text, false);
         Switches->Add_Item("Next", false);
         return Switches;
       }},
      {"string list indented past its icons", 13 + 36 + 2, 0,
       [&] {
         // The text starts at 13 + 36 + 2 = 51, where 36 is the Text_Indent.
         TOrqStringList* Lines = Make<TOrqStringList>();
         Lines->Text_Indent = 36;
         Lines->Text_Lines = {Text, "Next"};
         return Lines;
       }},
  };
  for (const TCase& Case : Cases)
    for (const int32_t Spare : {-4, 0}) {
      SCOPED_TRACE(std::string(Case.Name) + (Spare < 0 ? ", 4 pixels too wide" : ", just fitting"));
      // Leaves Text_Width + Spare pixels for the text once the left offset and the 4 at the right
      // are taken off. For a text of 200 at offset 20, the grid is 220 wide with 196 for the text,
      // or 224 with exactly 200.
      const int32_t Grid_Width = Case.Left + Text_Width + Spare + 4;
      TOrqList* List = Case.Make_Filled();
      List->Set_No_Scroll_Bar(true);
      // The list is made 4 pixels wider than its grid; the assertion on Get_Grid_Width below
      // confirms that this holds for each type.
      List->setGeometry(0, 0, Grid_Width + 4, 150);
      List->Arrange_Parts(Grid_Width + 4, 150);
      // The update has to follow the resizing, as row heights depend on the grid width. The lists
      // have no common update call here, so the casts pick the one that fits.
      if (auto* Options = dynamic_cast<TOrqOptionList*>(List)) Options->Update_Rows();
      if (auto* Switches = dynamic_cast<TOrqBoolList*>(List)) Switches->Update_List();
      if (auto* Lines = dynamic_cast<TOrqStringList*>(List)) Lines->Update_List();
      ASSERT_EQ(List->Get_Grid_Width(), Grid_Width);
      const int32_t Top = Case.Row == 0 ? 0 : List->Grid()->CellRect(0, Case.Row).Top;
      const int32_t Height = List->Grid()->RowHeights(Case.Row);
      EXPECT_EQ(Height, Spare < 0 ? Two_Lines : One_Line) << "measured as one line when it fits, two when it does not";
      const QImage Shot = List->Grid()->grab().toImage();
      // A correct height alone would not show that the text is drawn whole, so the grabbed picture
      // is checked against the same text drawn by Draw_Wrapped_Text in the expected rectangle.
      Text_Fit::Expect_Whole_Text(
          Shot, Bounds(Case.Left, Top, Grid_Width - Case.Left - 4, Height), Text, Colours::White,
          [](TCanvas& C) { Set_Medium_Font(C.Font); },
          [&Text](TCanvas& C, const TRect& R) { Draw_Wrapped_Text(C, Text, R); });
      // Removes the list at once so that the next one does not share the form with it. If an
      // assertion ends the test earlier, the form deletes it.
      delete List;
    }
}

TEST_F(List_Variants, OptionItemListTellsOptionsFromItems) {
  TOrqOptionItemList* List = Make<TOrqOptionItemList>();
  List->Add_Item(40);
  List->Add_Option(41);
  List->Add_Option(42);
  List->Set_Row_Height(20);
  // Raises only the option rows to 36 and leaves the item at 20, so the rows start at 0, 20 and
  // 56.
  List->Set_Option_Heights();
  EXPECT_EQ(List->Grid()->RowHeights(0), 20);
  EXPECT_EQ(List->Grid()->RowHeights(1), 36);
  std::vector<std::string> Events;
  List->On_Right_Click = [&](int Id, bool Option) {
    Events.push_back("right " + std::to_string(Id) + (Option ? " option" : " item"));
  };
  List->On_Item_Click = [&](int Id) { Events.push_back("item " + std::to_string(Id)); };
  List->On_Option_Selected = [&](int Index) { Events.push_back("option " + std::to_string(Index)); };
  Press(*List, 5, Qt::RightButton);
  Press(*List, 30, Qt::RightButton);
  Press(*List, 5, Qt::LeftButton);
  Press(*List, 60, Qt::LeftButton);
  Press(*List, 60, Qt::MiddleButton);
  // Clicks on items and right clicks report the id, but On_Option_Selected reports the position
  // from 1: y 60 is the third row, hence 3 and not 42. The middle button reports nothing.
  EXPECT_EQ(Events, (std::vector<std::string>{"right 40 item", "right 41 option", "item 40", "option 3"}));
  EXPECT_EQ(List->Get_Selected_Id(), 42);
  List->Set_Selected(9);
  // A position beyond the last row is ignored and the selection stays.
  EXPECT_EQ(List->Get_Selected(), 3);
  List->Clear();
  EXPECT_EQ(List->Get_Selected_Id(), 0);
}

TEST_F(List_Variants, StringListKeepsItsCountWithTheRowsAndMarksTheClickedLine) {
  TOrqStringList* List = Make<TOrqStringList>();
  List->Select_Mode = true;
  List->Min_Row_Height = 30;
  List->Set_Lines({"First line", "Second line", "Third"});
  EXPECT_EQ(List->Get_Row_Count(), 3);
  // The list's own count follows, so the wheel and drops see the lines.
  EXPECT_EQ(List->Item_Count(), 3);
  EXPECT_EQ(List->Grid()->RowHeights(2), 30);
  std::vector<int> Clicked;
  List->On_Line_Click = [&](int Row, TMouse_Button) { Clicked.push_back(Row); };
  Press(*List, 65, Qt::LeftButton);
  // Unlike the other lists, this one reports the row counted from 0: with rows of 30, y 65 is row
  // 2.
  EXPECT_EQ(Clicked, (std::vector<int>{2}));
  EXPECT_EQ(List->Get_Selected_Line(), "Third");
  List->Grid()->Paint_Cells();
  // The mark sits 2 pixels below the top of its row, so row 2 has it at 60 + 2.
  EXPECT_EQ(Source_At(List->Grid()->Canvas(), 0, 62), Small_Icon(2));
  EXPECT_EQ(Source_At(List->Grid()->Canvas(), 0, 2), Small_Icon(4));
  List->Clear();
  EXPECT_EQ(List->Get_Selected_Line(), "");
}

// A look at the lists drawn from the generated skin pictures.
TEST_F(List_Variants, Screenshot) {
  const std::string Pictures = std::string(ORQ_ASSETS_DIR) + "/pictures/game/";
  // The real pictures replace the position sheet from SetUp; without them the test is skipped, not
  // failed.
  if (!Bitmaps().Arrows.Load_From_File(Pictures + "buttons/arrows.bmp")) GTEST_SKIP() << "no generated pictures";
  Bitmaps().Row_Grid.Load_From_File(Pictures + "dialogs/RowGrid.bmp");
  Bitmaps().General.Load_From_File(Pictures + "general.bmp");
  TOrqBoolList* Bools = new TOrqBoolList(&Form);
  Bools->setGeometry(0, 0, 200, 150);
  Bools->Add_Group_Header("Options");
  for (const char* Caption : {"Show animations", "Play sounds", "Confirm End Turn"}) Bools->Add_Item(Caption, true);
  // Index 3 is "Play sounds", because the header counts as 1.
  Bools->Set_Checked(3, false);
  Bools->Update_List();
  TOrqGroupList* Groups = new TOrqGroupList(&Form);
  Groups->setGeometry(200, 0, 200, 150);
  Groups->Radio_Mode = true;
  Groups->Add_Heading("Hulls");
  // Twelve items of 14 under a heading of 25 need 193 pixels, more than the 150 available, so the
  // picture shows a list that overflows.
  for (int Id = 1; Id <= 12; ++Id) Groups->Add_Item(Id);
  Groups->Selected_Item = 2;
  Groups->Update_List();
  Bools->show();
  Groups->show();
  Form.grab(QRect(0, 0, 400, 150)).save(QString::fromStdString(std::string(ORQ_ASSETS_DIR) + "/lists.png"));
}
