// The research dialog over fourteen tech areas in two groups, driven by
// clicks on its area list, its project cells and its button column.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgResearch.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/MachineOptions.h"
#include "foundation/TechAreas.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "dialogs/ProjectDialogClicks.h"
#include "dialogs/WholeRowsSupport.h"

namespace {

// Areas "Area 01" .. "Area 14", odd ones in group "Matter", even ones in
// "Energy", each up to level 3 at 100 points a level.
void Load_Areas() {
  // The text has a short head, a *BEGIN* line, one block of fields per area closed by a blank
  // line, and *END*, which is added when it is loaded. Number of Tech Req is 0 throughout, so no
  // area waits for another and tests may queue them in any order.
  std::string Text = "T\n*BEGIN*\n----\n\n";
  for (int32_t A = 1; A <= 14; ++A) {
    // Padding to two digits makes alphabetical order agree with numeric order: "Area 02" sorts
    // before "Area 10", which "Area 2" would not.
    Text += std::string("Name := Area ") + (A < 10 ? "0" : "") + std::to_string(A) + "\nGroup := " +
            (A % 2 ? "Matter" : "Energy") +
            "\nDescription := D\nMaximum Level := 3\nLevel Cost := 100\nStart Level := 0\nRaise Level := 0\n"
            "Racial Area := 0\nUnique Area := 0\nCan Be Removed := FALSE\nNumber of Tech Req := 0\n\n";
  }
  TGame_Tech_Data_File_Loader Loader("data\\TechArea.txt");
  Loader.Load_From_Text(Text + "*END*\n");
  // A fatal assertion leaves this helper but not the test that called it. The first error is read
  // only when the list is not empty, because the message is built on failure alone.
  ASSERT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors()[0];
}

// The fixture works on global state: file version, game options, tech areas, empires and the
// interface log. SetUp puts each into a known state, and TearDown puts back the two saved values
// and resets the options, areas and empires, so a new global touched here needs the same care.
class Research_Dialog : public ::testing::Test {
protected:
  void SetUp() override {
    Machine_Options.Play_Sounds = false;
    Saved_Version = File_Version;
    File_Version = Current_File_Version;
    Reset_Game_Options();
    // Tests name areas by the numbers 1 to 14, so the table has to be empty before the fourteen
    // are loaded.
    Clear_Tech_Areas();
    Load_Areas();
    Reset_Empires();
    Saved_Count = Empire_Count;
    Empire_Count = 1;
    Empire = &Empires().Create(1);
    Current_Player = 1;
    Research = Empire->Research.get();
    // Level 3 is the maximum that Load_Areas gives, so area 14 counts as finished and must refuse
    // to be queued.
    Research->Set_Tech_Level(14, 3);  // complete
    // These are the points that research spends: 60 against a level cost of 100 leaves a first
    // project part done, which the progress bar test relies on.
    Empire->Stored_Amounts[4] = 60;
    // With the question off, a cell click removes its project directly. Tests about the question
    // switch it on themselves.
    Empire->Options->Confirm_Delete_Research = false;
    Headless_Interface_Log().Clear();
  }
  // The dialog goes first, because it shows the research of an empire that the next call resets.
  void TearDown() override {
    Dialog.reset();
    Reset_Empires();
    Empire_Count = Saved_Count;
    Clear_Tech_Areas();
    Reset_Game_Options();
    File_Version = Saved_Version;
  }
  // A second call builds the new dialog before the old one is destroyed, and a reference from the
  // first call is dangling afterwards.
  TDlg_Research& Open() {
    Dialog = std::make_unique<TDlg_Research>(nullptr);
    return *Dialog;
  }
  void Click_Area(int32_t Area, Qt::MouseButton Button = Qt::LeftButton) {
    Ui_Test::Click_Group_Item(*Dialog->Get_Area_List(), Area, Button);
  }
  // Columns count from 1 and stand for queue slots, not for area numbers. On the first page column
  // N shows slot N. Like the other click helpers it needs Open() first, since it goes through
  // Dialog.
  void Click_Cell(int32_t Col) { Ui_Test::Click_Project_Cell(*Dialog->Get_Projects_Panel(), Col); }
  void Click_Row(int32_t Row) { Ui_Test::Click_Column_Row(*Dialog, Row); }
  // Copies the queue, whose positions count from 1, into a vector in slot order, so that a whole
  // queue can be compared in one line. An empty queue gives an empty vector.
  std::vector<uint16_t> Queue() const {
    std::vector<uint16_t> Areas;
    for (int32_t P = 1; P <= Research->Get_Queue_Count(); ++P) Areas.push_back(Research->Get_Queue_Item(P));
    return Areas;
  }
  // Builds the text from the queue's current length. It does not read the caption drawn on the
  // dialog.
  std::string Count_Text() {
    return TDlg_Research::Project_Count_Text(Research->Get_Queue_Count());
  }

  // Both pointers are borrowed from the empire table and are valid only until Reset_Empires in
  // TearDown.
  TEmpire* Empire = nullptr;
  TEmpire_Research* Research = nullptr;
  std::unique_ptr<TDlg_Research> Dialog;
  uint8_t Saved_Count = 0;
  std::string Saved_Version;
};

TEST_F(Research_Dialog, GroupsHeadTheirAreasAndTheCountReadsInTheSingularForOne) {
  TDlg_Research& D = Open();
  TOrqGroupList* List = D.Get_Area_List();
  // Headings come in alphabetical order, not load order: area 1 is in "Matter", yet "Energy" is
  // first.
  ASSERT_EQ(List->Headings, (std::vector<std::string>{"Energy", "Matter"}));
  // heading, 7 even areas, heading, 7 odd areas
  ASSERT_EQ(List->Row_Ids.Count(), 16);
  // Headings share the id list with the areas and are told apart by ids from Group_Heading_Base
  // upwards. Row 1 is "Energy", rows 2 to 8 its areas, row 9 "Matter", so row 10 is area 1.
  EXPECT_GE(List->Row_Ids.Get(1), Group_Heading_Base);
  EXPECT_EQ(List->Row_Ids.Get(2), 2);
  EXPECT_EQ(List->Row_Ids.Get(10), 1);
  EXPECT_EQ(TDlg_Research::Project_Count_Text(0), "0 Current Projects");
  EXPECT_EQ(TDlg_Research::Project_Count_Text(1), "1 Current Project");
  EXPECT_EQ(TDlg_Research::Project_Count_Text(2), "2 Current Projects");
  EXPECT_EQ(D.Get_Selected_Tab(), 1);
  // Compared with the empire's own setting and not with a fixed value, so the test holds whichever
  // way the default goes.
  EXPECT_EQ(D.Get_Button_Down(6), Research->Divide_Points_Evenly);
  Click_Area(3);
  EXPECT_EQ(Queue(), (std::vector<uint16_t>{3}));
  EXPECT_EQ(Count_Text(), "1 Current Project");
  // queued and complete areas take no further click; a right click never queues
  Click_Area(3);
  Click_Area(14);
  EXPECT_EQ(Queue(), (std::vector<uint16_t>{3}));
  // The item state tells whether an area can still be clicked: 3 is queued, 14 is complete, and 5
  // is neither.
  EXPECT_FALSE(List->On_Item_State(3));
  EXPECT_FALSE(List->On_Item_State(14));
  EXPECT_TRUE(List->On_Item_State(5));
}

// The area list ends at a whole row when built, and again within a new
// height at the next refresh; wherever it is scrolled, an area or heading
// its bottom would cut shows blank.
TEST_F(Research_Dialog, TheAreaListShowsWholeRowsOnly) {
  TDlg_Research& D = Open();
  D.show();
  TOrqGroupList& List = *D.Get_Area_List();
  Whole_Rows::Expect_Whole_Rows(List, 243);
  // Resizing alone does not trim the list again; the refresh caused by the click does. The
  // expected height therefore changes from 243 to 200 only after Click_Area.
  List.resize(List.width(), 200);
  Click_Area(1);  // queued: the dialog refreshes
  Whole_Rows::Expect_Whole_Rows(List, 200);
}

TEST_F(Research_Dialog, AThirteenthAreaIsNotAdded) {
  TDlg_Research& D = Open();
  // None of these thirteen areas is complete, so the refusal of the last one can come only from
  // the queue's limit of 12.
  for (int32_t A = 1; A <= 13; ++A) Click_Area(A);
  EXPECT_EQ(Research->Get_Queue_Count(), 12);
  EXPECT_FALSE(Research->Is_Queued(13));
  // the third page shows slots 9 to 12
  Click_Row(3);
  EXPECT_EQ(D.Get_First_Shown(), 9);
  // A page has four columns, so with slot 9 first, column 4 holds slot 9 + 3 = 12, the last slot
  // of a full queue.
  EXPECT_EQ(D.Get_Projects_Panel()->Get_Button_Id(4, 1), 12);
}

TEST_F(Research_Dialog, ACellClickRemovesItsProjectAndAsksFirstWhenTheOptionIsOn) {
  Open();
  Click_Area(1);
  Click_Area(2);
  Click_Area(4);
  // The queue is 1, 2, 4, so cell 2 holds area 2 and area 4 sits in slot 3. Removal closes the gap
  // and leaves 1, 4.
  Click_Cell(2);
  EXPECT_EQ(Queue(), (std::vector<uint16_t>{1, 4}));
  // with the option on, the headless answer is No: the question comes, nothing goes,
  // also for an empty cell
  Empire->Options->Confirm_Delete_Research = true;
  // Cell 1 holds a project and cell 4 is beyond the two that are queued. Both clicks must ask,
  // hence two logged questions.
  Click_Cell(1);
  Click_Cell(4);
  EXPECT_EQ(Queue(), (std::vector<uint16_t>{1, 4}));
  // Fatal, because the lines below index the first question and must not run on an empty log.
  ASSERT_EQ(Headless_Interface_Log().Questions.size(), 2u);
  EXPECT_EQ(Headless_Interface_Log().Questions[0].Title, "Remove Research Project");
  EXPECT_EQ(Headless_Interface_Log().Questions[0].Text, "Are you sure you want to delete this research project?");
}

TEST_F(Research_Dialog, DividingPointsEvenlyChangesCostAndCompletionAtOnce) {
  // Set before the dialog is built, so that its button starts up and the click on row 6 is what
  // turns the mode on.
  Research->Divide_Points_Evenly = false;
  Open();
  EXPECT_FALSE(Dialog->Get_Button_Down(6));
  Click_Area(1);
  Click_Area(2);
  // Renders the panel afresh at each call. Comparing two such images shows that the cells
  // themselves changed, not just the figures behind them.
  const auto Cell_Image = [this] { return Dialog->Get_Projects_Panel()->grab().toImage(); };
  // Position 2 is measured because it stands behind another project, so its share depends on how
  // the points are divided. Both values must be read before the click.
  const int32_t In_Order = Research->Get_Points_For_Position(2);
  const std::string Time_In_Order = Research->Get_Time_To_Complete_Text(2);
  const QImage Before = Cell_Image();
  Click_Row(6);
  EXPECT_TRUE(Research->Divide_Points_Evenly);
  EXPECT_TRUE(Dialog->Get_Button_Down(6));
  EXPECT_NE(Research->Get_Points_For_Position(2), In_Order);
  EXPECT_NE(Research->Get_Time_To_Complete_Text(2), Time_In_Order);
  EXPECT_NE(Cell_Image(), Before);
  // Row 5 is the neighbouring switch, and it reaches the empire's research in the same way.
  Click_Row(5);
  EXPECT_TRUE(Research->Repeat_Projects);
}

TEST_F(Research_Dialog, TheTechTreeButtonOnlyWithTheCompleteTreeOption) {
  Open();
  EXPECT_NE(Dialog->Get_Buttons().Get_Button_Caption(1, 12), "Tech Tree");
  // The option is changed between two openings: the second Open() builds a new dialog, which then
  // has the button. The SetUp of the next test resets the option.
  Game_Options().Complete_Tech_Tree = true;
  Open();
  EXPECT_EQ(Dialog->Get_Buttons().Get_Button_Caption(1, 12), "Tech Tree");
}

TEST_F(Research_Dialog, ProgressBarSegments) {
  // The bar has 19 segments and the cases fit percent * 19 / 100 rounded to the nearest: 3 gives
  // 0.57 and lights 1, 2 gives 0.38 and lights none, 50 gives 9.5 and lights 10.
  const std::pair<int32_t, int32_t> Cases[] = {{100, 19}, {3, 1}, {2, 0}, {0, 0}, {50, 10}};
  for (const auto& [Percent, Lit] : Cases) EXPECT_EQ(TDlg_Research::Segments_Lit(Percent), Lit) << Percent;
  // drawn: nothing spent lights none; 60 of 100 points light 11 (11.4)
  Open();
  Click_Area(1);
  TBitmap Cell(140, 130);
  Dialog->Draw_Project_Cell(Cell, 1, false);
  // Segments are 7 pixels apart from x = 4, so this pixel lies in the first one, which must be
  // dark before anything is spent.
  EXPECT_EQ(Cell.Canvas().Get_Pixel(4, 110), Colours::Black);
  Research->Divide_Points_Evenly = false;
  TResearch_Advances Advances;
  Research->Spend_Research_Points(Advances);
  // All 60 stored points must have gone to the single queued project; the pixel checks below mean
  // nothing otherwise.
  ASSERT_EQ(Research->Get_Queue_Spent(1), 60);
  Dialog->Draw_Project_Cell(Cell, 1, false);
  // Counting from 0, offset 10 is the eleventh segment (x = 74) and the last one lit. Offset 11 (x
  // = 81) is the first dark one.
  EXPECT_EQ(Cell.Canvas().Get_Pixel(4 + 7 * 10, 110), Colours::Lime);
  EXPECT_EQ(Cell.Canvas().Get_Pixel(4 + 7 * 11, 110), Colours::Black);
}

// Entries refer to slots as they were before any swap. For {3, 1, 2}, swapping slots 1 and 3 gives
// 3, 2, 1; slot 2 now needs old project 1, which has moved to slot 3, so taking the entry
// literally would fetch the wrong one. {3, 1, 2} and {2, 3, 1} are each other's inverse, so an
// order applied backwards fails too.
TEST_F(Research_Dialog, AReorderAppliesThePermutationBySwaps) {
  // entry i names the old slot whose project ends at slot i
  const std::vector<std::vector<int32_t>> Orders = {
      {3, 1, 2}, {2, 3, 1}, {3, 2, 1}, {1, 3, 2}, {2, 1, 3}, {1, 2, 3}, {4, 1, 3, 2}, {2, 4, 1, 3}};
  for (const auto& Order : Orders) {
    Research->Clear_Queue();
    for (size_t I = 1; I <= Order.size(); ++I) Research->Add_To_Queue(static_cast<uint16_t>(I));
    TDlg_Research::Apply_Order(*Research, Order);
    std::vector<uint16_t> Expected(Order.begin(), Order.end());
    EXPECT_EQ(Queue(), Expected);
  }
}

TEST_F(Research_Dialog, TheReorderButtonMovesTheLastProjectFirst) {
  Open();
  Click_Area(1);
  Click_Area(2);
  Click_Area(3);
  // The handler has to be registered before the click on row 13, because the order dialog is
  // worked and closed while that click is still being handled.
  Ui_Test::When_Showing<TDlg_Base_Order_List>([](TDlg_Base_Order_List* Order) {
    EXPECT_EQ(Order->Get_Title(), "Research Project Order");
    Order->Get_Option_List()->Set_Selected(3);
    Order->Button_Click(TDlg_Base_Order_List::Top_Id);
    Order->Button_Click(TDlg_Base_Order_List::Ok_Id);
  });
  Click_Row(13);
  EXPECT_EQ(Queue(), (std::vector<uint16_t>{3, 1, 2}));
  // Cancel keeps the order
  Ui_Test::When_Showing<TDlg_Base_Order_List>([](TDlg_Base_Order_List* Order) {
    // The same moves as before, this time on the queue 3, 1, 2. Had Cancel applied them, the third
    // project would lead and the queue would read 2, 3, 1.
    Order->Get_Option_List()->Set_Selected(3);
    Order->Button_Click(TDlg_Base_Order_List::Top_Id);
    Order->Button_Click(TDlg_Base_Order_List::Cancel_Id);
  });
  Click_Row(13);
  EXPECT_EQ(Queue(), (std::vector<uint16_t>{3, 1, 2}));
}

}  // namespace

// --- reached from the main window -----------------------------------------------------------

#include "interface/MainCommands.h"
#include "interface/MainWindowWorld.h"

namespace {

// Runs on the main window's world but with the fourteen areas of this test. They are loaded after
// the base SetUp, so that they replace what it left, and cleared before the base TearDown.
class Research_From_Main_Window : public main_window_test::Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Clear_Tech_Areas();
    Load_Areas();
  }
  void TearDown() override {
    Clear_Tech_Areas();
    Main_Window_World::TearDown();
  }
};

TEST_F(Research_From_Main_Window, TheResearchCommandOpensTheDialogOverThePlayersResearch) {
  TEmpire_Research& Research = *Empires()[1]->Research;
  // Starts from an empty queue, so that the count of 2 at the end comes from the two areas chosen
  // in the dialog.
  Research.Clear_Queue();
  Empires()[1]->Stored_Amounts[4] = 140;
  // Tells a dialog that never opened from one that opened and queued nothing.
  bool Shown = false;
  Ui_Test::When_Showing<TDlg_Research>([&](TDlg_Research* Dialog) {
    Shown = true;
    Dialog->Area_Mouse_Down(1, false);
    Dialog->Area_Mouse_Down(4, false);
    Dialog->repaint();
    EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(main_window_test::Shots + "research_dialog.png"), "PNG"));
    // The handler must close the dialog itself, since the command below returns only after that.
    Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  Main->Do_Command(Cmd_Research, false);
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Research.Get_Queue_Count(), 2);
  // Area 4 was chosen second, so it is in position 2: the queue keeps the order of the clicks and
  // not that of the list.
  EXPECT_EQ(Research.Get_Queue_Item(2), 4);
}

}  // namespace

// --- the options dialog's deletion confirmation reaches the research dialog ------------------

#include "dialogs/DlgEmpireOptions.h"

namespace {

// Follows one setting through two dialogs: the options dialog writes it to the empire, and the
// research dialog obeys it at the next cell click.
TEST_F(Research_Dialog, UntickingTheDeletionConfirmationInTheOptionsDialogDeletesWithoutAsking) {
  Empire->Options->Confirm_Delete_Research = true;
  Ui_Test::When_Showing<TDlg_Empire_Options>([](TDlg_Empire_Options* Options) {
    EXPECT_TRUE(Options->Get_List().Get_Checked(6));
    Options->Get_List().Set_Checked(6, false);
    // Escape closes the options dialog and keeps the change, unlike a cancel, as the check after
    // Show_Empire_Options confirms.
    Ui_Test::Key(Options, Qt::Key_Escape);
  });
  Show_Empire_Options(nullptr);
  EXPECT_FALSE(Empire->Options->Confirm_Delete_Research);
  Open();
  Click_Area(1);
  Click_Area(2);
  Click_Cell(1);
  EXPECT_EQ(Queue(), (std::vector<uint16_t>{2}));
  // The headless answer to a question is No, so a question would have kept the project as well as
  // left an entry in the log.
  EXPECT_TRUE(Headless_Interface_Log().Questions.empty());
}

}  // namespace
