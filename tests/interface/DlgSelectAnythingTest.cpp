// The select-anything dialog offscreen: the 26 modes' looks and lists,
// clicks that pick or cancel, the Any row, row texts, right clicks into
// the reports, and the message composer reaching it through the hooks.
#include "dialogs/DlgSelectAnything.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "empires/PoliticsMessageValues.h"
#include "empires/SelectionCandidates.h"
#include "empires/SelectionWorld.h"
#include "foundation/InterfaceHooks.h"
#include "reports/GeneralReport.h"
#include "reports/ShipReport.h"
#include "interface/OrqHeader.h"
#include "interface/SelectAnythingSupport.h"

namespace {

using diplomacy_test::Words_Of;
using selection_test::TSelection_World;
using TIds = std::vector<int32_t>;

// Names: empires 3 "Alpha", 2 "Mirra", 1 "Zarn"; empire 1 explored Sol
// and Vega; ships of empire 2, one of them seen by 1.
class DlgSelectAnythingTest : public ::testing::Test {
protected:
  // The empire names run in reverse of the ids, so a list sorted by name differs from one sorted
  // by id.
  DlgSelectAnythingTest() {
    Empires()[1]->Set_Empire_Name("Zarn", "");
    Empires()[2]->Set_Empire_Name("Mirra", "");
    Empires()[3]->Set_Empire_Name("Alpha", "");
    System_List().Get_System(1)->Set_Explored_By(1, true);
    System_List().Get_System(2)->Set_Explored_By(1, true);
    // Bit 1 of the last argument marks Hawk as seen by empire 1. Crow is added without it, so a
    // list of empire 2's ships seen by empire 1 holds Hawk alone.
    Hawk = World.Add_Ship(1, 6, 2, "Hawk", 1U << 1);
    World.Add_Ship(1, 7, 2, "Crow");
    World.Add_Colony(1, 3, 1, "Terra");
    System_List().Update_All_Systems();
    World.Empire(1).Set_Waypoint(2, "Home", 1, 4);
  }
  TSelection_World World;
  uint16_t Hawk = 0;
};

TEST_F(DlgSelectAnythingTest, EachModeHasItsTitleCaptionRowHeightAndBuilder) {
  // Two empty lists would compare equal, so these additions give the formation, strategy,
  // component and design modes something to list.
  World.Add_Formation("Wedge");
  World.Empire(1).Stratagems->Add(TStratagem());
  const uint16_t Reserve = World.Add_Component("Reserve Cells", true);
  // Parts and Destroyed run in parallel, one entry for each component on the ship, so both have to
  // be set to the same length.
  World.Ship(Hawk).Parts = {Reserve};
  World.Ship(Hawk).Destroyed = {0};
  World.Add_Design(1, "Lancer");
  struct TCase {
    int32_t Mode;
    const char* Title;
    const char* Caption;
    int32_t Height;
    // Fills the expected list by calling the list builder directly. The test therefore checks that
    // Setup uses the right builder and arguments, not that the builder itself is right.
    std::function<void(TWordList&)> Build;
  };
  // Empire 1 throughout, second empire 2, parameter: the ship (modes 21,
  // 22) or the ability value 0 (mode 24).
  const std::vector<TCase> Cases = {
      {1, "Select Empire", "Empire", 36, [](TWordList& L) { List_Known_Empires(L, 1, 2); }},
      {2, "Select Ship", "Ship", 36, [](TWordList& L) { List_Own_Ships(L, 1); }},
      {3, "Select Ship", "Ship", 36, [](TWordList& L) { List_Seen_Ships(L, 1, 2, true); }},
      {4, "Select Planet", "Planet", 36, [](TWordList& L) { List_Own_Planets(L, 1); }},
      {5, "Select Planet", "Planet", 36, [](TWordList& L) { List_Seen_Planets(L, 1, 2, true); }},
      {6, "Select Technology", "Technology", 17, [](TWordList& L) { List_Technologies(L, 1, true); }},
      {7, "Select Resource", "Resource Type", 17, [](TWordList& L) { List_Resource_Types(L); }},
      {8, "Select System", "System", 17, [](TWordList& L) { List_Systems(L, 1, true); }},
      {9, "Select Treaty", "Treaties", 17, [](TWordList& L) { List_Treaty_Types(L); }},
      {10, "Select Planet", "Planet", 36, [](TWordList& L) { List_Known_Planets(L, 1); }},
      {11, "Select Cargo Type", "Cargo Types", 17, [](TWordList& L) { List_Cargo_Types(L); }},
      {12, "Select Waypoint", "Waypoints", 17, [](TWordList& L) { List_Waypoints(L, 1); }},
      {13, "Select Vehicle Owner", "Combat Simulator Players", 20, [](TWordList& L) { List_Simulator_Races(L); }},
      {14, "Select Vehicle", "Combat Simulator Vehicles", 36,
       [](TWordList& L) { List_Simulator_Designs(L, 1, false); }},
      {15, "Select Cargo Type", "Cargo Types", 17, [](TWordList& L) { List_Unit_Cargo_Types(L); }},
      {16, "Select Cargo Type", "Cargo Types", 17, [](TWordList& L) { List_Unit_Cargo_Types_No_Mines(L); }},
      {17, "Select Movement Strategy", "Movement Strategy", 17, [](TWordList& L) { List_Movement_Strategies(L); }},
      {18, "Select Targeting Priority 1", "Targeting Priority", 17,
       [](TWordList& L) { List_Targeting_Priorities(L); }},
      {19, "Select Formation", "Formation", 17, [](TWordList& L) { List_Formations(L); }},
      {20, "Select Strategy", "Strategy", 17, [](TWordList& L) { List_Strategies(L, 1); }},
      {21, "Select Component", "Component", 36, [this](TWordList& L) { List_Usable_Components(L, Hawk); }},
      {22, "Select Facility", "Facility", 36, [this](TWordList& L) { List_Usable_Facilities(L, Hawk); }},
      {23, "Select Combat Group", "Combat Group", 16, [](TWordList& L) { List_Combat_Groups(L); }},
      {24, "Select Stellar Construction", "Construction Name", 17, [](TWordList& L) { List_Constructions(L, 0); }},
      {25, "Select Player", "Empire", 36, [](TWordList& L) { List_All_Empires(L); }},
      {26, "Select Player", "Player", 36, [](TWordList& L) { List_Players(L); }},
  };
  // A mode counted in Select_Mode_Count without a row here stops the test, so the table has to
  // grow with the modes.
  ASSERT_EQ(static_cast<int32_t>(Cases.size()), Select_Mode_Count);
  for (const TCase& Case : Cases) {
    TDlg_Select_Anything Dialog(nullptr);
    const int32_t Parameter = Case.Mode == 21 || Case.Mode == 22 ? Hawk : 0;
    // The fourth argument is false, so no Any row is put in front and the items must equal the
    // builder's list exactly.
    Dialog.Setup(Case.Mode, 1, 2, false, Parameter);
    TWordList Expected;
    Case.Build(Expected);
    EXPECT_EQ(Dialog.Get_Title(), Case.Title) << Case.Mode;
    EXPECT_EQ(Dialog.Get_Header().Get_Column_Caption(1), Case.Caption) << Case.Mode;
    EXPECT_EQ(Dialog.Get_List().Get_Row_Height(), Case.Height) << Case.Mode;
    // Compares the ids in order, so a differently sorted list fails too.
    EXPECT_EQ(Words_Of(Dialog.Get_Items()), Words_Of(Expected)) << Case.Mode;
    EXPECT_EQ(Dialog.Get_List().Get_Row_Count(), Expected.Count()) << Case.Mode;
  }
  TDlg_Select_Anything Nothing(nullptr);
  Nothing.Setup(Select_Mode_None, 1, 0, true, 0);  // mode 0: no rows, not even Any
  EXPECT_EQ(Nothing.Get_Items().Count(), 0);
  EXPECT_EQ(Nothing.Get_Header().Get_Column_Caption(1), "");
}

TEST_F(DlgSelectAnythingTest, ALeftClickPicksAndCancelOrAnEmptyListGivesZero) {
  {
    // Answers are used one per dialog, in order, and 0 stands for Cancel. The inner block ends
    // this helper before the next one is made.
    Ui_Test::TPick_Answerer<> Picks({Hawk, 0});
    EXPECT_EQ(Launch::Select_Ship(nullptr, 1, 2, false), Hawk);
    EXPECT_EQ(Launch::Select_Ship(nullptr, 1, 2, false), 0);  // Cancel
  }
  Ui_Test::TPick_Answerer<> Picks({5});
  EXPECT_EQ(Launch::Select_Facility(nullptr, 999), 0);  // no such object: an empty list
  // One dialog was still opened, so Listed has one entry, and that entry is empty. The waiting
  // answer 5 matches no row and the result is 0.
  EXPECT_EQ(Picks.Listed, (std::vector<TIds>{{}}));
}

TEST_F(DlgSelectAnythingTest, TheAnyRowStandsFirstAndIgnoresARightClick) {
  int32_t Reports = 0;
  // Closes a general report that opens and counts it, so an unwanted one shows up as a wrong
  // count.
  Ui_Test::TClose_Showing<TDlg_General_Report> Close([&](TDlg_General_Report&) { ++Reports; });
  TDlg_Select_Anything Dialog(nullptr);
  Dialog.Setup(Select_Mode_Technology, 1, 0, true, 0);
  ASSERT_GE(Dialog.Get_Items().Count(), 1);
  EXPECT_EQ(Dialog.Get_Items().Get(1), Any_Id);
  EXPECT_EQ(Dialog.Row_Text(Any_Id), "Any Technology");
  Dialog.show();
  // Pick_Row_Y counts rows from 0 while Get counts from 1, so row 0 here is the Any row read by
  // Get(1) above. The right click comes first because the left click hides the dialog.
  Dialog.List_Mouse_Down(TMouse_Button::Right, 20, Ui_Test::Pick_Row_Y(Dialog, 0));
  EXPECT_EQ(Reports, 0);
  EXPECT_FALSE(Dialog.isHidden());
  Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Ui_Test::Pick_Row_Y(Dialog, 0));
  EXPECT_EQ(Dialog.Get_Selected_Id(), Any_Id);
  EXPECT_TRUE(Dialog.isHidden());

  // Modes 9 and 12 have no wording for Any: the row is still added and still carries Any_Id, but
  // its text is empty.
  const struct {
    int32_t Mode;
    const char* Text;
  } Any_Texts[] = {{1, "Any Empire"}, {2, "Any Ship"}, {3, "Any Ship"}, {4, "Any Planet"}, {5, "Any Planet"},
                   {7, "Any Resource"}, {8, "Any System"}, {9, ""}, {12, ""}};
  for (const auto& Case : Any_Texts) {
    TDlg_Select_Anything Other(nullptr);
    Other.Setup(Case.Mode, 1, 2, true, 0);
    EXPECT_EQ(Other.Get_Items().Get(1), Any_Id) << Case.Mode;
    EXPECT_EQ(Other.Row_Text(Any_Id), Case.Text) << Case.Mode;
  }
}

TEST_F(DlgSelectAnythingTest, RowsShowTheirTexts) {
  TDlg_Select_Anything Priority(nullptr);
  // In this mode the second argument is not an empire but the priority number, which ends up in
  // the title.
  Priority.Setup(Select_Mode_Targeting_Priority, 3, 0, false, 0);
  EXPECT_EQ(Priority.Get_Title(), "Select Targeting Priority 3");
  EXPECT_EQ(Priority.Row_Text(1), "Nearest");
  TDlg_Select_Anything Waypoints(nullptr);
  Waypoints.Setup(Select_Mode_Waypoint, 1, 0, false, 0);
  // The id is the waypoint's own number, 2, though it stands in the first row. The text adds its
  // name and its system.
  ASSERT_EQ(Words_Of(Waypoints.Get_Items()), (TIds{2}));
  EXPECT_EQ(Waypoints.Row_Text(2), "2 - Home (Sol)");
  TDlg_Select_Anything Races(nullptr);
  Races.Setup(Select_Mode_Simulator_Race, 0, 0, false, 0);
  EXPECT_EQ(Races.Row_Text(4), "Race 4");
  TDlg_Select_Anything Treaties(nullptr);
  Treaties.Setup(Select_Mode_Treaty, 0, 0, false, 0);
  EXPECT_EQ(Treaties.Row_Text(2), Get_Treaty_Name(2));
}

TEST_F(DlgSelectAnythingTest, AComponentPickGivesItsPositionOnTheShip) {
  const uint16_t Plate = World.Add_Component("Hull Plate", false);
  const uint16_t Reserve = World.Add_Component("Reserve Cells", true);
  // The plates at positions 1 and 2 are not usable and are left out, so the only row carries 3,
  // the position of Reserve. Returning the component id instead would give 2, which is the place
  // of a plate.
  World.Ship(Hawk).Parts = {Plate, Plate, Reserve};
  World.Ship(Hawk).Destroyed = {0, 0, 0};
  Ui_Test::TPick_Answerer<> Picks({3});
  EXPECT_EQ(Launch::Select_Component(nullptr, Hawk), 3);  // position 3, component 2
  EXPECT_EQ(Picks.Modes, (TIds{Select_Mode_Component}));

  std::vector<int32_t> Shown;
  Ui_Test::TClose_Showing<TDlg_General_Report> Close([&](TDlg_General_Report& Report) {
    // Reports of another kind are closed but not recorded, so they would leave Shown empty and
    // fail the check.
    if (Report.Get_Kind() == 1) Shown.push_back(Report.Get_Item());
  });
  TDlg_Select_Anything Dialog(nullptr);
  Dialog.Setup(Select_Mode_Component, 0, 0, false, Hawk);
  EXPECT_EQ(Dialog.Row_Text(3), "Reserve Cells");
  Dialog.show();
  // The first row holds position 3, and the click has to turn that into the component id at that
  // place on the ship before the report opens.
  Dialog.List_Mouse_Down(TMouse_Button::Right, 20, Ui_Test::Pick_Row_Y(Dialog, 0));
  EXPECT_EQ(Shown, (TIds{Reserve}));  // the report is of the component at that position
}

TEST_F(DlgSelectAnythingTest, ARightClickOnAShipOpensItsPanelAsADialogAndTheListStays) {
  std::vector<const TSpace_Object*> Shown;
  Ui_Test::TClose_Showing<TFrm_Ship_Report> Close([&](TFrm_Ship_Report& Panel) { Shown.push_back(Panel.Get_Shown_Object()); });
  TDlg_Select_Anything Dialog(nullptr);
  Dialog.Setup(Select_Mode_Seen_Ship, 1, 2, false, 0);
  ASSERT_EQ(Words_Of(Dialog.Get_Items()), (TIds{Hawk}));
  Dialog.show();
  Dialog.List_Mouse_Down(TMouse_Button::Right, 20, Ui_Test::Pick_Row_Y(Dialog, 0));
  // Shown is already filled here, so the panel opened and closed within the click. The pointers
  // must be equal: the panel shows the listed object itself, not a copy.
  EXPECT_EQ(Shown, (std::vector<const TSpace_Object*>{Space_Object_List().Get_Object(Hawk)}));
  EXPECT_FALSE(Dialog.isHidden());
  EXPECT_EQ(Dialog.Get_Selected_Id(), 0);
}

TEST_F(DlgSelectAnythingTest, TheMessageComposerPicksTheEmpireThroughTheHooks) {
  TScoped_Interface_Hooks Hooks;
  // The composer reaches the dialog through a hook, so the hook has to be installed before
  // Validate_Politics_Message runs.
  Launch::Install_Select_Anything_Hooks();
  TPolitics_Message_Values Message;
  Message.Set_Header(26, 1, 2, 2);  // "Declare war on empire", from 1 to 2
  // Ties the bare number 26 to its message, so a renumbered list stops the test here and not at a
  // less obvious check below.
  ASSERT_EQ(Get_Message_Type_Name(26), "Declare war on empire");
  Ui_Test::TPick_Answerer<> Picks({3});
  bool Composed = false;
  // Validation opens the empire dialog and writes the pick, 3, into Message before it returns
  // true.
  EXPECT_TRUE(Validate_Politics_Message(nullptr, Message, Composed));
  EXPECT_EQ(Message.Target_Empire, 3);
  EXPECT_EQ(Picks.Modes, (TIds{Select_Mode_Empire}));
  EXPECT_EQ(Picks.Listed, (std::vector<TIds>{{3}}));  // the receiver is left out
}

}  // namespace
