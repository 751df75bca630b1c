/*
 * Drives the button panel and the grid panel by calling their mouse and paint methods directly,
 * then reads back the picture they drew. The source sheets carry a position in their colours, so
 * Source_At tells which sheet point a drawn pixel came from and thereby which look was chosen. The
 * button tests build their panels through New_Panel, while the grid tests share one panel whose
 * callbacks append to Downs, Arrows and Painted. Those lists grow for the length of a test, so an
 * expectation names the whole history unless the list was cleared before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqBitmapGridPanel.h"

namespace {

class OrqBitmapButtonPanelTest : public TControl_Test {
protected:
  // A panel of cols x rows 20-pixel buttons, as wide as they are.
  TOrqBitmapButtonPanel* New_Panel(int32_t Cols, int32_t Rows, const TBitmap* Sheet) {
    auto* Panel = new TOrqBitmapButtonPanel(&Owner);
    Panel->setGeometry(0, 0, 20 * Cols, 20 * Rows);
    // The panel gets a pointer, so the sheet has to outlive the painting. Null serves for a panel
    // whose cells are owner-drawn.
    Panel->SourceBitmap = Sheet;
    Panel->ButtonPixelWidth = 20;
    Panel->ButtonPixelHeight = 20;
    Panel->SetPanelButtonWidth(Cols);
    Panel->SetPanelButtonHeight(Rows);
    return Panel;
  }
};

// Three columns of one row of 36-pixel cells, ids 1..3, the owner drawing
// each cell with its state and whether it is masked.
class OrqBitmapGridPanelTest : public TControl_Test {
protected:
  void SetUp() override {
    TControl_Test::SetUp();
    Fill_Position_Sheet(Bitmaps().Row_Grid, 400, 200);
    Fill_Position_Sheet(Bitmaps().Small_Left_Right_Arrows, 32, 152);
    Fill_Position_Sheet(Bitmaps().Big_Left_Right_Arrows, 28, 200);
    Panel = new TOrqBitmapGridPanel(&Owner);
    // The width is 16 + 3 x 36 + 16 = 140: with the small arrows shown, the cells fill the space
    // between them exactly and the right arrow starts at x 124.
    Panel->setGeometry(0, 0, 140, 36);
    Panel->ButtonPixelWidth = 36;
    Panel->ButtonPixelHeight = 36;
    Panel->SetPanelButtonWidth(3);
    Panel->SetPanelButtonHeight(1);
    // The ids come after the counts, because a changed count clears the cells.
    for (int32_t Col = 1; Col <= 3; ++Col) Panel->Set_Cell_Id(Col, 1, Col);
    Panel->OnButtonDown = [this](TMouse_Button, int32_t Id) { Downs.push_back(Id); };
    // A press on the left arrow is kept as -1 and one on the right as 1; 0 would mean a call with
    // neither flag set.
    Panel->OnArrowDown = [this](bool Left, bool Right) { Arrows.push_back(Left ? -1 : Right ? 1 : 0); };
    Panel->OnPaintItem = [this](TCanvas&, int32_t X, int32_t, const TRect& R, int32_t State, int32_t Id,
                                bool Masked) { Painted.push_back({X, R.Left, State, Id, Masked}); };
  }
  // Mouse calls redraw this picture by themselves, so the tests read it after a MouseMove or
  // MouseDown without painting first.
  const TCanvas& Face() { return Panel->Shown_Picture().Canvas(); }

  // One call of OnPaintItem, reduced to what the tests compare; the row and the other sides of the
  // rectangle are dropped.
  struct TItem {
    int32_t Col, Left, State, Id;
    bool Masked;
  };
  TOrqBitmapGridPanel* Panel = nullptr;
  std::vector<int32_t> Downs;
  std::vector<int32_t> Arrows;
  std::vector<TItem> Painted;
};

}  // namespace

TEST_F(OrqBitmapButtonPanelTest, LooksAreBlocksOfTheSheetStackedDownwards) {
  TBitmap Sheet;
  Fill_Position_Sheet(Sheet, 60, 100);
  TOrqBitmapButtonPanel* Panel = New_Panel(2, 1, &Sheet);
  // Ids count from 1 along the sheet's rows. The sheet is 60 / 20 = 3 pictures wide, so id 5 gives
  // (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, and id 1 gives the top left picture.
  Panel->Set_Button_Id(1, 1, 5);
  Panel->Set_Button_Id(2, 1, 1);
  Panel->RowNormal = 1;
  Panel->RowOver = 2;
  Panel->Paint();
  // Three pictures to a row: id 5 is sheet column 1, row 1.
  EXPECT_EQ(Source_At(Panel->Shown_Picture().Canvas(), 0, 0), (TPoint{20, 20}));
  EXPECT_EQ(Source_At(Panel->Shown_Picture().Canvas(), 20, 0), (TPoint{0, 0}));
  Panel->MouseMove(5, 5);
  EXPECT_EQ(Panel->GetHighlightedButton(), 5);
  // RowOver is one more than RowNormal, which moves the source down by 20 pixels, from y 20 to y
  // 40; the sheet column stays. The neighbour keeps its normal look.
  EXPECT_EQ(Source_At(Panel->Shown_Picture().Canvas(), 0, 0), (TPoint{20, 40}));
  EXPECT_EQ(Source_At(Panel->Shown_Picture().Canvas(), 20, 0), (TPoint{0, 0}));

  // Without a pressed look the pressed cell keeps the look that applies.
  int32_t Pressed_In_Mouse_Down = -1;
  // PressedButton is read inside the callback because the order matters: the press must be stored
  // before the owner hears of it.
  Panel->OnMouseDown = [&](TMouse_Button, int32_t, int32_t) { Pressed_In_Mouse_Down = Panel->PressedButton; };
  Panel->MouseDown(TMouse_Button::Right, 25, 5);
  EXPECT_EQ(Pressed_In_Mouse_Down, 1);
  Panel->MouseUp(TMouse_Button::Right, 25, 5);
  EXPECT_EQ(Panel->DownButton(), 0);

  // A disabled cell neither lights up nor presses.
  Panel->Set_Button_Disabled(1, 1, true);
  Panel->MouseMove(6, 5);
  EXPECT_EQ(Panel->GetHighlightedButton(), 0);
  Panel->MouseDown(TMouse_Button::Left, 6, 5);
  EXPECT_EQ(Panel->PressedButton, 0);
}

// 15 / 20 leaves no whole picture in a sheet row, so id 2 has no source and the cell stays black.
// OnPaintAll is still called once for the paint.
TEST_F(OrqBitmapButtonPanelTest, ASheetNarrowerThanOnePictureDrawsNothing) {
  TBitmap Sheet;
  Fill_Position_Sheet(Sheet, 15, 100);
  TOrqBitmapButtonPanel* Panel = New_Panel(1, 1, &Sheet);
  Panel->Set_Button_Id(1, 1, 2);
  Panel->RowNormal = 1;
  int32_t Paint_Alls = 0;
  Panel->OnPaintAll = [&] { ++Paint_Alls; };
  Panel->Paint();
  EXPECT_EQ(Paint_Alls, 1);
  EXPECT_EQ(Panel->Shown_Picture().Canvas().Get_Pixel(0, 0), Colours::Black);
}

// Column 2 has no id and gets no call at all, rather than a call with a normal state.
// PressedButton holds an id, not a column; the two are equal here for column 1.
TEST_F(OrqBitmapButtonPanelTest, OwnerDrawnCellsGetTheirStateAndEmptyCellsNothing) {
  TOrqBitmapButtonPanel* Panel = New_Panel(3, 1, nullptr);
  Panel->Set_Button_Id(1, 1, 1);
  Panel->Set_Button_Id(3, 1, 3);
  Panel->Set_Button_Disabled(3, 1, true);
  Panel->OwnerDrawn = true;
  Panel->PressedButton = 1;
  std::vector<std::pair<int32_t, int32_t>> Cells;  // column, state
  Panel->OnPaintItem = [&](TCanvas&, int32_t X, int32_t, const TRect&, int32_t State) { Cells.push_back({X, State}); };
  Panel->Paint();
  EXPECT_EQ(Cells, (std::vector<std::pair<int32_t, int32_t>>{{1, Cell_State_Pressed}, {3, Cell_State_Disabled}}));
}

TEST_F(OrqBitmapGridPanelTest, PressOnAnEmptyCellClearsThePressAndReportsNothing) {
  Panel->Set_Cell_Id(2, 1, 0);
  // No cell has id 7, so a 0 afterwards proves that the press on the empty cell reset the value.
  // Without arrows the cells start at x 0: x 40 lies in column 2 (36 to 71) and x 80 in column 3.
  Panel->PressedButton = 7;
  Panel->MouseDown(TMouse_Button::Left, 40, 10);
  EXPECT_EQ(Panel->PressedButton, 0);
  EXPECT_TRUE(Downs.empty());
  Panel->MouseDown(TMouse_Button::Right, 80, 10);
  EXPECT_EQ(Downs, (std::vector<int32_t>{3}));
  EXPECT_EQ(Panel->PressedButton, 3);
  Panel->MouseUp(TMouse_Button::Right, 80, 10);
  EXPECT_EQ(Panel->PressedButton, 0);
}

TEST_F(OrqBitmapGridPanelTest, SmallArrowsTakeTheFirstAndLastSixteenPixels) {
  Panel->ShowArrowsSmall = true;
  // The left arrow's edge is inclusive: x 16 still presses it although the first cell is drawn
  // from there, and x 17 is the first to reach cell 1.
  Panel->MouseDown(TMouse_Button::Left, 16, 10);
  EXPECT_EQ(Arrows, (std::vector<int32_t>{-1}));
  EXPECT_TRUE(Downs.empty());
  // The looks in the small arrow sheet are 38 pixels apart, so y 76 is the third one.
  EXPECT_EQ(Source_At(Face(), 0, 0), (TPoint{0, 76}));  // pressed look
  Panel->MouseUp(TMouse_Button::Left, 16, 10);
  Panel->MouseDown(TMouse_Button::Left, 17, 10);
  EXPECT_EQ(Downs, (std::vector<int32_t>{1}));
  Panel->MouseDown(TMouse_Button::Left, 124, 10);
  EXPECT_EQ(Arrows, (std::vector<int32_t>{-1, 1}));

  // Cells move right by the arrow column.
  Painted.clear();
  Panel->Redraw();
  ASSERT_EQ(Painted.size(), 3u);
  EXPECT_EQ(Painted[0].Left, 16);
  // The third cell starts at 16 + 2 x 36 = 88.
  EXPECT_EQ(Painted[2].Left, 88);
}

TEST_F(OrqBitmapGridPanelTest, DisabledRightArrowIsGreyIgnoresPressesButTakesTheHover) {
  Panel->ShowArrowsSmall = true;
  Panel->DisableRightArrow = true;
  Panel->MouseMove(20, 10);
  EXPECT_EQ(Panel->HighlightedButton, 1);
  // The disabled arrow still takes the mouse away from cell 1, so the highlight goes back to 0
  // instead of staying on the last cell.
  Panel->MouseMove(130, 10);
  EXPECT_EQ(Panel->HighlightedButton, 0);
  EXPECT_EQ(Source_At(Face(), 124, 0), (TPoint{16, 114}));
  Panel->MouseDown(TMouse_Button::Left, 130, 10);
  EXPECT_TRUE(Arrows.empty());
  EXPECT_EQ(Source_At(Face(), 0, 0), (TPoint{0, 0}));

  Panel->ShowArrowsSmall = false;
  Panel->ShowArrowsBig = true;
  // The switches are plain fields, so the change of arrows is drawn by an explicit redraw.
  Panel->Redraw();
  // 14 x 50 arrows centred in the 36-pixel height: drawn from y -7.
  EXPECT_EQ(Source_At(Face(), 125, 1), (TPoint{14, 158}));
  // Picture row 1 is row 1 + 7 = 8 of the arrow. The right arrow reads 158 = 3 x 50 + 8, its
  // fourth, disabled look, while the left one is still in its first.
  EXPECT_EQ(Source_At(Face(), 1, 1), (TPoint{0, 8}));
  EXPECT_EQ(Face().Get_Pixel(0, 10), 0xC27B61u);  // the arrow's frame
}

TEST_F(OrqBitmapGridPanelTest, TheHoverPictureLiesUnderTheCellUnderTheMouse) {
  Panel->MouseMove(40, 10);
  ASSERT_EQ(Panel->HighlightedButton, 2);
  ASSERT_EQ(Painted.size(), 3u);
  EXPECT_FALSE(Painted[0].Masked);
  EXPECT_TRUE(Painted[1].Masked);
  EXPECT_EQ(Painted[1].State, Cell_State_Over);
  // Cell 2 starts at x 36, so x 40 shows column 4 of the hover picture.
  EXPECT_EQ(Source_At(Face(), 40, 10), (TPoint{4, 10}));
  // The grid is drawn over it.
  EXPECT_EQ(Face().Get_Pixel(36, 10), 0xC27B61u);

  Painted.clear();
  // Switching the highlight off removes the picture and the mask only; the cell under the mouse is
  // still reported as over.
  Panel->DrawHighlight = false;
  Panel->Redraw();
  EXPECT_FALSE(Painted[1].Masked);
  EXPECT_EQ(Painted[1].State, Cell_State_Over);

  // One cell onto another canvas at its own place.
  TBitmap Other(200, 50);
  Panel->DrawHighlight = true;
  // The offset is added to the cell's own place: 10 + 36 = 46 across and 5 down. The frame takes x
  // 46, so the picture is sampled one pixel further in, at (47, 6).
  Panel->Redraw_Cell(2, 1, Other.Canvas(), 10, 5);
  EXPECT_EQ(Source_At(Other.Canvas(), 47, 6), (TPoint{1, 1}));
  EXPECT_EQ(Other.Canvas().Get_Pixel(46, 20), 0xC27B61u);
}

// A different count clears even the cells that would still fit, such as column 3 of 4, so ids must
// be set again after it.
TEST_F(OrqBitmapGridPanelTest, WritingTheSameCountKeepsTheCells) {
  Panel->SetPanelButtonWidth(3);
  Panel->SetPanelButtonHeight(1);
  EXPECT_EQ(Panel->Get_Cell_Id(3, 1), 3);
  Panel->SetPanelButtonWidth(4);
  EXPECT_EQ(Panel->Get_Cell_Id(3, 1), 0);
}

// The mouse leaves with the button still down, so the press has to be dropped without a MouseUp.
TEST_F(OrqBitmapGridPanelTest, LeavingClearsEverythingAndTellsTheOwner) {
  int32_t Leaves = 0;
  Panel->OnMouseLeave = [&] { ++Leaves; };
  Panel->MouseMove(40, 10);
  Panel->MouseDown(TMouse_Button::Left, 40, 10);
  Panel->Mouse_Leave();
  EXPECT_EQ(Leaves, 1);
  EXPECT_EQ(Panel->HighlightedButton, 0);
  EXPECT_EQ(Panel->PressedButton, 0);
}
