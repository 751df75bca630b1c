// The intelligence dialog over a small table of project types, one per
// target kind, driven by clicks on its project list, its cells and its
// button column; the target pickers are answered as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgIntelligence.h"
#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/IntelProjects.h"
#include "foundation/Io.h"
#include "foundation/MachineOptions.h"
#include "foundation/TechAreas.h"
#include "galaxy/TestEmpires.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "dialogs/ProjectDialogClicks.h"
#include "reports/GeneralReport.h"

namespace {

// Project types by number: the effect each stands for.
enum : int32_t {
  Census = 1,      // "Ship - Concentrations": target kind 1, the empire only
  Limpets = 2,     // kind 2, a ship
  Blight = 3,      // kind 3, a planet
  Theft = 4,       // kind 4, a tech area
  Wedge = 5,       // kind 6, another empire
  Nova = 6,        // kind 8, a star: no picker here
  Seal = 7,        // kind 9, a warp point: no picker here
  Watch = 8,       // Intelligence Defense
  Deep_Cover = 9,  // needs "Area 01" at level 2
};

// Builds one project record in the text form the loader reads, ended by a blank line. Level 0
// writes no requirement; any other level adds one on Area 01, so Deep Cover's 2 ends in "Tech
// Level Req 1 := 2". Each record costs 300, which the point-sharing test counts on.
std::string Record(const std::string& Name, const std::string& Group, const std::string& Type, int32_t Level) {
  std::string Text = "Name := " + Name + "\nDescription := D\nGroup := " + Group + "\nCost := 300\nType := " + Type +
                     "\nNum Source Messages := 0\nNum Target Messages := 0\nSource Picture := S\n"
                     "Target Picture := T\nEffect Amount := 1\n";
  if (Level == 0) return Text + "Number of Tech Req := 0\n\n";
  return Text + "Number of Tech Req := 1\nTech Area Req 1 := Area 01\nTech Level Req 1 := " + std::to_string(Level) +
         "\n\n";
}

// Loads the tech area before the projects, because Deep Cover's requirement names it. The function
// returns void, as ASSERT macros require.
void Load_Rules() {
  TGame_Tech_Data_File_Loader Areas("data\\TechArea.txt");
  Areas.Load_From_Text(
      "T\n*BEGIN*\n----\n\nName := Area 01\nGroup := G\nDescription := D\nMaximum Level := 3\nLevel Cost := 100\n"
      "Start Level := 0\nRaise Level := 0\nRacial Area := 0\nUnique Area := 0\nCan Be Removed := FALSE\n"
      "Number of Tech Req := 0\n\n*END*\n");
  // The streamed message is evaluated only on failure, so taking the first error is valid even
  // though the list is normally empty.
  ASSERT_TRUE(Areas.Get_Errors().empty()) << Areas.Get_Errors()[0];
  // Project numbers follow the order of these records, so it has to match the enum above: Census
  // first is 1, Deep Cover last is 9.
  const std::string Text = Record("Census", "Spying", "Ship - Concentrations", 0) +
                           Record("Limpets", "Sabotage", "Ship - Damage", 0) +
                           Record("Blight", "Sabotage", "Planet - Conditions Change", 0) +
                           Record("Theft", "Spying", "Research - Steal", 0) +
                           Record("Wedge", "Diplomacy", "Politics - Disrupt Trade", 0) +
                           Record("Nova", "Sabotage", "Star - Destroyed", 0) +
                           Record("Seal", "Sabotage", "Warp Point - Closed", 0) +
                           Record("Watch", "Counter", "Intelligence Defense", 0) +
                           Record("Deep Cover", "Hidden", "Ship - Concentrations", 2);
  TIntel_Proj_Data_File_Loader Projects("data\\IntelProjects.txt");
  Projects.Load_From_Text("T\n*BEGIN*\n----\n\n" + Text + "*END*\n");
  ASSERT_TRUE(Projects.Get_Errors().empty()) << Projects.Get_Errors()[0];
  ASSERT_EQ(Intel_Project_Count(), 9);
}

// Opens the dialog as empire 1 over freshly loaded rules and checks what its clicks leave in that
// empire's queue. Open builds the dialog, the Click helpers act on whichever one is open, and
// Queue reads back the result, so a test must call Open before it clicks.
class Intelligence_Dialog : public ::testing::Test {
protected:
  void SetUp() override {
    Machine_Options.Play_Sounds = false;
    Saved_Version = File_Version;
    File_Version = Current_File_Version;
    Saved_Count = Empire_Count;
    // Both tables are emptied before loading, so that numbering starts at 1 and the count of nine
    // holds for each test.
    Clear_Tech_Areas();
    Clear_Intel_Projects();
    Load_Rules();
    // Empire 1 knows 2 and 3; 4 is unknown to it.
    galaxy_test::Create_Test_Empires(4, {{1, 2, Treaty_None}, {1, 3, Treaty_War}});
    Current_Player = 1;
    // Level 1 is one short of what Deep Cover needs, which keeps it off the list until a test
    // raises the level.
    Empires()[1]->Research->Set_Tech_Level(1, 1);
    Empires()[2]->Research->Set_Tech_Level(1, 1);
    // A borrowed pointer: the empire owns the object, so it must not be used after the empires are
    // reset.
    Intel = Empires()[1]->Intelligence.get();
    // The same amount as one project costs, so a single project can take it all, or three can
    // share it at 100 each.
    Empires()[1]->Stored_Amounts[5] = 300;
    // Clicking a cell then removes its project without a question; the test of the question
    // switches this on itself.
    Empires()[1]->Options->Confirm_Delete_Intel_Project = false;
    // Emptied so that a test can count its own questions from zero.
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    // The dialog goes first, while the empires and tables it shows still exist.
    Dialog.reset();
    Reset_Empires();
    Empire_Count = Saved_Count;
    Clear_Intel_Projects();
    Clear_Tech_Areas();
    File_Version = Saved_Version;
  }
  // Replaces an open dialog: the new one is built first, then the old one is destroyed. References
  // taken from the old dialog are dead after this, so callers have to go through Dialog again.
  TDlg_Intelligence& Open() {
    Dialog = std::make_unique<TDlg_Intelligence>(nullptr);
    return *Dialog;
  }
  void Click_Project(int32_t Type, Qt::MouseButton Button = Qt::LeftButton) {
    Ui_Test::Click_Group_Item(*Dialog->Get_Project_List(), Type, Button);
  }
  void Click_Cell(int32_t Col, bool Right = false) {
    Ui_Test::Click_Project_Cell(*Dialog->Get_Projects_Panel(), Col, Right ? Qt::RightButton : Qt::LeftButton);
  }
  void Click_Row(int32_t Row) { Ui_Test::Click_Column_Row(*Dialog, Row); }
  // Queued types in slot order.
  std::vector<int32_t> Queue() const {
    // Queue slots count from 1. The result holds type numbers, so it compares directly with the
    // enum names.
    std::vector<int32_t> Types;
    for (int32_t P = 1; P <= Intel->Get_Project_Count(); ++P) Types.push_back(Intel->Get_Project(P)->Project);
    return Types;
  }

  TEmpire_Intelligence* Intel = nullptr;
  std::unique_ptr<TDlg_Intelligence> Dialog;
  uint8_t Saved_Count = 0;
  std::string Saved_Version;
};

TEST_F(Intelligence_Dialog, TheListHoldsTheAllowedTypesUnderTheirSortedGroups) {
  Open();
  const TOrqGroupList& List = *Dialog->Get_Project_List();
  // Sorted by name, not in load order, which begins with Spying. There is no "Hidden" heading,
  // because its only project is not allowed yet.
  EXPECT_EQ(List.Headings, (std::vector<std::string>{"Counter", "Diplomacy", "Sabotage", "Spying"}));
  std::vector<int32_t> Rows;
  for (int32_t R = 1; R <= List.Row_Ids.Count(); ++R) Rows.push_back(List.Row_Ids.Get(R));
  // Heading rows carry this base plus the heading's place, project rows their type number. H + 3
  // is therefore "Sabotage", followed by its four projects in number order.
  const int32_t H = Group_Heading_Base;
  EXPECT_EQ(Rows, (std::vector<int32_t>{H + 1, Watch, H + 2, Wedge, H + 3, Limpets, Blight, Nova, Seal, H + 4, Census,
                                        Theft}));
  // Deep Cover comes with the next level of Area 01
  Empires()[1]->Research->Set_Tech_Level(1, 2);
  // A fresh dialog is built after the level rises. "Hidden" then sorts in as the third heading.
  Open();
  EXPECT_EQ(Dialog->Get_Project_List()->Headings,
            (std::vector<std::string>{"Counter", "Diplomacy", "Hidden", "Sabotage", "Spying"}));
  EXPECT_EQ(Dialog->Get_Title(), "Intelligence");
}

TEST_F(Intelligence_Dialog, AddingAProjectPicksItsTargetsByTheTargetKind) {
  struct TCase {
    int32_t Type;
    // Given to the pickers in the order they open, with 0 for a cancel. Limpets with {2, 0}
    // chooses empire 2, then cancels the ship picker, and nothing is queued.
    std::vector<int32_t> Answers;
    std::vector<int32_t> Modes;  // of the pickers shown
    bool Added;
    uint8_t Target_Player;
    int32_t Target;
    std::string Target_Text;
  };
  const TCase Cases[] = {
      {Watch, {}, {}, true, 0, 0, ""},
      {Census, {0}, {Select_Mode_Empire}, false, 0, 0, ""},
      {Census, {2}, {Select_Mode_Empire}, true, 2, 0, ""},
      {Limpets, {2, 0}, {Select_Mode_Empire, Select_Mode_Seen_Ship}, false, 0, 0, ""},
      {Limpets, {2, Any_Id}, {Select_Mode_Empire, Select_Mode_Seen_Ship}, true, 2, Any_Id, "Any Ship"},
      {Blight, {3, Any_Id}, {Select_Mode_Empire, Select_Mode_Seen_Planet}, true, 3, Any_Id, "Any Planet"},
      {Theft, {2, Any_Id}, {Select_Mode_Empire, Select_Mode_Technology}, true, 2, Any_Id, "Any Technology"},
      {Wedge, {2, 3}, {Select_Mode_Empire, Select_Mode_Empire}, true, 2, 3, "Empire 3"},
      {Nova, {2}, {Select_Mode_Empire}, false, 0, 0, ""},
      {Seal, {2}, {Select_Mode_Empire}, false, 0, 0, ""},
  };
  for (const TCase& C : Cases) {
    // Each case starts with an empty queue, so an added project is always in slot 1.
    Intel->Clear_Queue();
    Open();
    // Has to exist before the click, because the pickers open and are answered during it.
    Ui_Test::TPick_Answerer<> Picks(C.Answers);
    Click_Project(C.Type);
    SCOPED_TRACE("type " + std::to_string(C.Type));
    EXPECT_EQ(Picks.Modes, C.Modes);
    // the target empire is picked among the empires known, none left out
    if (!Picks.Listed.empty()) {
      EXPECT_EQ(Picks.Listed[0], (std::vector<int32_t>{2, 3}));
    }
    if (C.Type == Wedge) {
      ASSERT_EQ(Picks.Listed.size(), 2u);
      // The second empire picker leaves out the empire already chosen (2), but offers "any" as
      // well as empire 3.
      EXPECT_EQ(Picks.Listed[1], (std::vector<int32_t>{Any_Id, 3}));
    }
    // Fatal on a mismatch, because the lines below read slot 1.
    ASSERT_EQ(Intel->Get_Project_Count(), C.Added ? 1 : 0);
    if (!C.Added) continue;
    const TIntel_Proj_Specific& P = *Intel->Get_Project(1);
    EXPECT_EQ(P.Project, C.Type);
    EXPECT_EQ(P.Target_Player, C.Target_Player);
    EXPECT_EQ(P.Target, C.Target);
    // A target of 0 means the project has nothing beyond the target empire, so there is no text to
    // compare.
    if (C.Target >= 1) {
      EXPECT_EQ(P.Get_Target_Text(), C.Target_Text);
    }
  }
}

TEST_F(Intelligence_Dialog, AFullQueueAsksNothingAndCellsRemoveAfterTheOptionalQuestion) {
  Open();
  // Twelve is a full queue. Watch is used because it needs no target, so no picker has to be
  // answered.
  for (int32_t N = 1; N <= 12; ++N) Click_Project(Watch);
  ASSERT_EQ(Intel->Get_Project_Count(), 12);
  {
    // An answer is ready, so had a picker opened it would have been recorded in Modes. An empty
    // Modes shows that the full queue was noticed before asking.
    Ui_Test::TPick_Answerer<> Picks({2});
    Click_Project(Census);
    EXPECT_TRUE(Picks.Modes.empty());
    EXPECT_EQ(Intel->Get_Project_Count(), 12);
  }
  // The option is off here, so the project goes at once and 12 becomes 11.
  Click_Cell(2);
  EXPECT_EQ(Intel->Get_Project_Count(), 11);
  // with the option on, the headless answer is No and the project stays
  Empires()[1]->Options->Confirm_Delete_Intel_Project = true;
  Click_Cell(1);
  EXPECT_EQ(Intel->Get_Project_Count(), 11);
  ASSERT_EQ(Headless_Interface_Log().Questions.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Questions[0].Title, "Remove Intelligence Project");
  EXPECT_EQ(Headless_Interface_Log().Questions[0].Text,
            "Are you sure you want to delete this intelligence project?");
  // the third page shows slots 9 to 12, the last one empty now: no question
  Click_Row(3);
  // Four slots to a page: (3 - 1) * 4 + 1 = 9. Cell 4 of this page is slot 12, which is empty now
  // that 11 projects remain.
  EXPECT_EQ(Dialog->Get_First_Shown(), 9);
  Click_Cell(4);
  // Still the one question from before, although the option is on: an empty cell has nothing to
  // confirm.
  EXPECT_EQ(Headless_Interface_Log().Questions.size(), 1u);
}

TEST_F(Intelligence_Dialog, DividingEvenlyGivesEachOfThreeProjectsAThird) {
  // Set before opening, so that the button has to show the stored value.
  Intel->Divide_Points_Evenly = false;
  Open();
  EXPECT_FALSE(Dialog->Get_Button_Down(TDlg_Intelligence::Divide_Id));
  for (int32_t N = 1; N <= 3; ++N) Click_Project(Watch);
  // in queue order the first project takes what its cost asks
  EXPECT_EQ(Intel->Get_Points_For_Position(1), 300);
  // Taken before the switch, to show afterwards that the panel was redrawn and not only the
  // setting changed.
  const QImage Before = Dialog->Get_Projects_Panel()->grab().toImage();
  Click_Row(TDlg_Intelligence::Divide_Id);
  EXPECT_TRUE(Intel->Divide_Points_Evenly);
  // 300 points over three projects are 100 each, where queue order gave the first one all 300.
  for (int32_t P = 1; P <= 3; ++P) EXPECT_EQ(Intel->Get_Points_For_Position(P), 100) << P;
  EXPECT_NE(Dialog->Get_Projects_Panel()->grab().toImage(), Before);
  Click_Row(TDlg_Intelligence::Repeat_Id);
  EXPECT_TRUE(Intel->Repeat_Projects);
  // The turn spends what the cells show.
  Intel->Process_Projects();
  for (int32_t P = 1; P <= 3; ++P) EXPECT_EQ(Intel->Get_Project(P)->Spent, 100) << P;
}

TEST_F(Intelligence_Dialog, ReorderingAppliesTheNewOrderAndRightClicksOpenTheReport) {
  Open();
  Click_Project(Watch);
  {
    // Shared by two clicks: Census uses the first 2 as its empire, then Wedge uses 2 and 3 as its
    // two empires.
    Ui_Test::TPick_Answerer<> Picks({2, 2, 3});
    Click_Project(Census);
    Click_Project(Wedge);
  }
  ASSERT_EQ(Queue(), (std::vector<int32_t>{Watch, Census, Wedge}));
  Ui_Test::When_Showing<TDlg_Base_Order_List>([](TDlg_Base_Order_List* Order) {
    EXPECT_EQ(Order->Get_Title(), "Intelligence Project Order");
    // The third entry is Wedge. Top moves it to the front and Ok applies the order, so Watch and
    // Census each move down one.
    Order->Get_Option_List()->Set_Selected(3);
    Order->Button_Click(TDlg_Base_Order_List::Top_Id);
    Order->Button_Click(TDlg_Base_Order_List::Ok_Id);
  });
  Click_Row(TDlg_Intelligence::Reorder_Id);
  EXPECT_EQ(Queue(), (std::vector<int32_t>{Wedge, Watch, Census}));
  {
    Ui_Test::TPick_Answerer<> Picks({3, Any_Id});
    Click_Project(Limpets);
  }
  // Saving an image does not create missing folders, so they are made first.
  std::filesystem::create_directories(std::string(ORQ_ASSETS_DIR) + "/screenshots");
  Dialog->grab().save(QString::fromStdString(std::string(ORQ_ASSETS_DIR) + "/screenshots/intelligence_dialog.png"));
  // Slot 1 is now Wedge and still aims at empire 3, so the reorder moved the whole project and not
  // just its type.
  EXPECT_EQ(Intel->Get_Project(1)->Target, 3);

  int32_t Reports = 0;
  {
    // Closes each report as it appears, so that the right clicks can return, and counts it.
    Ui_Test::TClose_Showing<TDlg_General_Report> Close([&Reports](TDlg_General_Report&) { ++Reports; });
    Click_Project(Theft, Qt::RightButton);
    Click_Cell(1, true);
  }
  EXPECT_EQ(Reports, 2);
  // Still the three reordered projects and Limpets: a right click neither queues Theft nor removes
  // the project in cell 1.
  EXPECT_EQ(Intel->Get_Project_Count(), 4);
}

}  // namespace
