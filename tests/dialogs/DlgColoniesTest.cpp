// The colonies list and the empire-wide facility-type scrapping over the
// queue dialogs' world: colonies of empire 1 holding facilities of its
// table.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "dialogs/DlgColonies.h"
#include "dialogs/DlgScrapAllFacilities.h"
#include "dialogs/DlgSelectMount.h"
#include "dialogs/DlgTypeSelect.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/GameSettings.h"
#include "interface/TextFitSupport.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "galaxy/Orders.h"
#include "reports/PlanetReport.h"
#include "QueueDialogsWorld.h"

namespace {

using namespace queue_dialogs_test;
using main_window_test::Shots;
using Names = std::vector<std::string>;

// Drives the colonies list and the scrap-types dialog it opens, working on empire 1 throughout.
// The tests found colonies with chosen facilities, build a dialog over the main window and press
// its buttons by id, then read back the listed rows or the changed colonies. View and sort keys
// live in the empire's options, not in the dialog, so a test can set them before building one and
// can check what a click wrote there.
class Colonies_List : public Queue_Dialogs_World {
protected:
  // Hands out the live options of empire 1 by reference, so a write through it is what the dialogs
  // see next.
  static TEmpire_Options& Options() { return *Empires()[1]->Options; }
  // Turns the dialog's item ids, counted from 1, into colony names in row order. The tests can
  // then compare the sorting as well as the content.
  static Names Listed(const TDlg_Colonies& Dialog) {
    Names Out;
    for (int32_t N = 1; N <= Dialog.Get_Item_Ids().Count(); ++N)
      Out.push_back(Space_Object_List().Get_Object(Dialog.Get_Item_Ids().Get(N))->Get_Name());
    return Out;
  }
  // The ids of this dialog are indexes into the facility table, not space objects, so the names
  // come from there. Two entries with an equal name give the same string twice.
  static std::vector<std::string> Facility_Names(const TDlg_Scrap_All_Facilities& Dialog) {
    std::vector<std::string> Out;
    for (int32_t N = 1; N <= Dialog.Get_Item_Ids().Count(); ++N)
      Out.push_back(Facility_Types[Dialog.Get_Item_Ids().Get(N)].Name);
    return Out;
  }
  // A click on the pick list's row (from 0).
  static void Click_Row(TDlg_Base_Selection_List& Dialog, int32_t Row) {
    // Aims at the middle of the row, away from its borders: with rows of 20 pixels, row 2 is
    // pressed at y = 2 * 20 + 10 = 50.
    const int32_t Height = Dialog.Get_List().Get_Row_Height();
    Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Row * Height + Height / 2);
  }
};

TEST_F(Colonies_List, TheNineViewsShowTheirColumnsAndTheClosingViewReopens) {
  Colony(44, "Amber", {Space_Yard});
  struct TCase {
    int32_t View;
    std::vector<std::string> Captions;  // after "Pic" and "Name"
  } Cases[] = {
      {1, {"Atmosphere", "Conditions", "Pop", "Mood"}},
      {2, {"Type", "Value", "Value", "Value"}},
      {3, {"Prod", "Prod", "Prod", "Res", "Intel"}},
      {4, {"Num", "Max", "Facilities"}},
      {5, {"Space", "Max", "Cargo Items"}},
      {6, {"Under Construction", "Time Remaining"}},
      {7, {"Status"}},
      {8, {"Races"}},
      {9, {"Orders"}},
  };
  TDlg_Colonies Dialog(Main);
  for (const TCase& Case : Cases) {
    Dialog.Button_Column_Click(Case.View);
    TOrqHeader& Header = Dialog.Get_Header();
    // Each view has the two fixed columns plus its own. View 3 lists five captions, so seven
    // columns are expected; a column left over from the view before would break the count. It is
    // an assertion because the captions are read by position below.
    ASSERT_EQ(Header.GetPanelButtonWidth(), 2 + static_cast<int32_t>(Case.Captions.size())) << "view " << Case.View;
    EXPECT_EQ(Header.Get_Column_Caption(1), "Pic");
    EXPECT_EQ(Header.Get_Column_Caption(2), "Name");
    for (size_t N = 0; N < Case.Captions.size(); ++N) {
      EXPECT_EQ(Header.Get_Column_Caption(static_cast<int32_t>(N) + 3), Case.Captions[N]) << "view " << Case.View;
    }
  }
  Dialog.Button_Column_Click(TDlg_Colonies::Races_View);
  {
    // Closing is destroyed at the end of this scope, before Reopened is built. The view can
    // therefore reach the new dialog only through something that outlives the old one.
    TDlg_Colonies Closing(Main);
    Closing.Set_Selected_Tab(TDlg_Colonies::Races_View);
    Closing.Button_Column_Click(TDlg_Colonies::Races_View);
  }
  TDlg_Colonies Reopened(Main);
  EXPECT_EQ(Reopened.Get_View(), TDlg_Colonies::Races_View);
  EXPECT_EQ(Reopened.Get_Selected_Tab(), TDlg_Colonies::Races_View);
}

TEST_F(Colonies_List, RowsGrowWithTheirLinesAndListSortsByColumn) {
  Colony(44, "Amber", {Space_Yard, Sensor_Net, Veil_Field, Mine_I, Reclaimer});
  Colony(45, "Basalt", {Mine_I, Mine_II});
  Colony(46, "Cobalt", {Mine_I});
  // The page has to be stored before the dialog is built, since nothing below clicks a view button
  // before the row heights are measured.
  Options().Dialog_State[Dialog_State_Colonies_Page] = TDlg_Colonies::Facilities_View;
  TDlg_Colonies Dialog(Main);
  EXPECT_EQ(Listed(Dialog), (Names{"Amber", "Basalt", "Cobalt"}));
  // five kinds: 12 * 5 + 6 = 66 pixels; two kinds keep 36
  TOrqList& List = Dialog.Get_Item_List();
  // Amber's row covers y 0 to 65 and Basalt's 66 to 101, so 60 falls in row 0, 70 in row 1 and 106
  // in row 2. Basalt's two lines would need only 12 * 2 + 6 = 30 pixels, less than the minimum of
  // 36.
  EXPECT_EQ(List.Row_At(5, 60), 0);
  EXPECT_EQ(List.Row_At(5, 70), 1);
  EXPECT_EQ(List.Row_At(5, 66 + 40), 2);
  // the "Num" column sorts most facilities first; the "Facilities" column has no criterion
  Options().Dialog_State[Dialog_State_Colonies_Page + 1] = 0;
  Dialog.Button_Column_Click(TDlg_Colonies::General_View);
  // The slot after the page is the first sort key and the following ones break its ties. The
  // pointer goes into the live options, so the writes below take effect at the next Sort.
  int32_t* Keys = &Options().Dialog_State[Dialog_State_Colonies_Page + 1];
  Keys[0] = 15;
  Keys[1] = 2;
  Dialog.Sort();
  EXPECT_EQ(Listed(Dialog), (Names{"Amber", "Basalt", "Cobalt"}));
  // Column 17 cannot compare two colonies, so the key behind it decides the order.
  Keys[0] = 17;
  Keys[1] = 2;
  Keys[2] = 0;
  Dialog.Sort();
  EXPECT_EQ(Listed(Dialog), (Names{"Amber", "Basalt", "Cobalt"}));
  Keys[1] = 0;
  Dialog.Sort();  // no criterion at all: every colony still there
  EXPECT_EQ(Dialog.Get_Item_Ids().Count(), 3);
}

TEST_F(Colonies_List, ColumnsWithoutACriterionLeaveTheOrderToTheOtherKeysAndRowsFitTheirLines) {
  // people: Amber 10, Basalt 30, Cobalt 60; cargo: Amber five races,
  // Basalt two; orders: Amber one, Basalt five
  TPlanet& Amber = Colony(44, "Amber", {});
  TPlanet& Basalt = Colony(45, "Basalt", {});
  TPlanet& Cobalt = Colony(46, "Cobalt", {});
  // Added to the ten people a colony starts with: 10 + 20 = 30 here and 10 + 50 = 60 for Cobalt.
  // The order by people is thus the reverse of the order by name and of founding.
  Basalt.Get_Planet_Owner()->Population->Add(1, 20);
  Cobalt.Get_Planet_Owner()->Population->Add(1, 50);
  for (uint8_t Race = 1; Race <= 5; ++Race) Amber.Get_Planet_Owner()->Cargo->Get_Population().Add(Race, 1);
  for (uint8_t Race = 1; Race <= 2; ++Race) Basalt.Get_Planet_Owner()->Cargo->Get_Population().Add(Race, 1);
  Amber.Get_Planet_Owner()->Orders->Add_Order(Order_Move_To, 1, 10, 0, 0, "");
  for (uint8_t Sector = 1; Sector <= 5; ++Sector)
    Basalt.Get_Planet_Owner()->Orders->Add_Order(Order_Move_To, 1, Sector, 0, 0, "");
  const struct {
    int32_t View, Column;
    std::vector<int32_t> Heights;  // Cobalt, Basalt, Amber
  } Cases[] = {
      {TDlg_Colonies::Cargo_View, 20, {36, 36, 66}},
      {TDlg_Colonies::Status_View, 25, {36, 36, 36}},
      {TDlg_Colonies::Orders_View, 27, {36, 66, 36}},
      {TDlg_Colonies::Facilities_View, 17, {36, 36, 36}},
  };
  for (const auto& Case : Cases) {
    int32_t* Keys = &Options().Dialog_State[Dialog_State_Colonies_Page + 1];
    // Clears all five keys in each round, so that the column clicked in the previous case cannot
    // influence this one.
    std::fill(Keys, Keys + 5, 0);
    Keys[0] = 3;  // "Pop": the most people first
    Options().Dialog_State[Dialog_State_Colonies_Page] = Case.View;
    TDlg_Colonies Dialog(Main);
    // Header_Clicked reads the column from PressedButton, so it is set first. The clicked column
    // becomes the first key and "Pop" moves behind it. As the clicked column has no criterion,
    // "Pop" still decides and Cobalt with 60 people leads.
    Dialog.Get_Header().PressedButton = Case.Column;
    Dialog.Header_Clicked();
    EXPECT_EQ(Keys[0], Case.Column);
    EXPECT_EQ(Listed(Dialog), (Names{"Cobalt", "Basalt", "Amber"})) << "column " << Case.Column;
    std::vector<int32_t> Heights;
    // Heights follow the sorted rows, Cobalt first. In the cargo view Amber's five races need 12 *
    // 5 + 6 = 66 pixels and stand last; in the orders view Basalt's five orders put the 66 in the
    // middle.
    for (int32_t Row = 0; Row < 3; ++Row) Heights.push_back(Dialog.Get_Item_List().Grid()->RowHeights(Row));
    EXPECT_EQ(Heights, Case.Heights) << "view " << Case.View;
  }
}

TEST_F(Colonies_List, ABlockadedColonySetsItsProductionApartAndARightClickReportsIt) {
  // the system counts for the income: its spaceport is on Basalt
  Facility("Spaceport", 12, 0, {100, 0, 0}, {{17, 0, 0}});
  TPlanet& Amber = Colony(44, "Amber", {Mine_I});
  // The spaceport was just appended to the facility table, so the table's count is its id. Adding
  // another facility type in between would give Basalt the wrong one.
  TPlanet& Basalt = Colony(45, "Basalt", {static_cast<uint16_t>(Facility_Types.Count())});
  // A ship of empire 2 in Amber's sector makes the blockade. Basalt, one sector further in the
  // same system, stays free of it, which shows that the blockade counts by colony and not by
  // system.
  Frigate(2, 1, 44);
  System_List().Update_All_Systems();
  ASSERT_TRUE(Amber.Get_Planet_Owner()->Has_Enemies_Present());
  TDlg_Colonies Dialog(Main);
  EXPECT_TRUE(Dialog.Production_Set_Apart(Amber.Id));
  EXPECT_FALSE(Dialog.Production_Set_Apart(Basalt.Id));
  std::vector<uint16_t> Reported;
  // Collecting the ids in a list checks both which colony is reported and that a single report
  // opens.
  Ui_Test::When_Showing<TFrm_Planet_Report>([&Reported](TFrm_Planet_Report* Report) {
    Reported.push_back(Report->Get_Shown_Object()->Id);
    Report->close();
  });
  // y = 41 lies in the second row, as Amber's row ends at 36, so the report has to be Basalt's.
  Dialog.List_Mouse_Down(TMouse_Button::Right, TShiftState{}, 5, 36 + 5);
  EXPECT_EQ(Reported, std::vector<uint16_t>{Basalt.Id});
}

TEST_F(Colonies_List, SetColonyTypeRefusesTheHomeworldAndStoresThePickedName) {
  TPlanet& Amber = Colony(44, "Amber", {});
  TPlanet& Home = Colony(45, "Home", {});
  Home.Get_Planet_Owner()->Homeworld = true;
  Home.Get_Planet_Owner()->Colony_Type = "Homeworld";
  TDlg_Colonies Dialog(Main);
  {
    // The answerer has to exist before the click, because the click itself opens the colony
    // picker. Its scope ends before the next one is set up, so each click gets its own answer.
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Home.Id});
    Dialog.Button_Column_Click(TDlg_Colonies::Set_Type_Id);
  }
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Cannot Set Colony Type");
  EXPECT_EQ(Home.Get_Planet_Owner()->Colony_Type, "Homeworld");
  // nothing picked: nothing changes
  Amber.Changed = false;
  {
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({0});
    Dialog.Button_Column_Click(TDlg_Colonies::Set_Type_Id);
  }
  EXPECT_FALSE(Amber.Changed);
  // The type list may still be empty in this world, and both the name read below and the row
  // clicked later need an entry.
  if (Empires()[1]->Colony_Types->Get_Count() == 0) Empires()[1]->Colony_Types->Load_Defaults();
  const std::string First = Empires()[1]->Colony_Types->Get_Name(1);
  {
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Amber.Id});
    // Two dialogs follow each other on this click, first the colony picker and then the type list,
    // so both answers are prepared. Row 0 of the list is name 1 of the empire's types.
    Ui_Test::When_Showing<TDlg_Colony_Type_Select>([](TDlg_Colony_Type_Select* Types) { Click_Row(*Types, 0); });
    Dialog.Button_Column_Click(TDlg_Colonies::Set_Type_Id);
  }
  EXPECT_EQ(Amber.Get_Planet_Owner()->Colony_Type, First);
  EXPECT_TRUE(Amber.Changed);
}

// The check list's two-line title is drawn whole within its two lines.
TEST_F(Colonies_List, TheScrapTypesTitleIsDrawnWholeInItsTwoLines) {
  TDlg_Scrap_All_Facilities Types(Main);
  const std::string Title = Types.Get_Title();
  const TRect Area = Bounds(10, 10, Types.Get_Check_List().width(), 2 * 16);
  TBitmap Measure(10, 10);
  Set_Button_Font(Measure.Canvas().Font);
  // In the button font the wrapped title is higher than the 32 pixels of the area. The check below
  // therefore expects the medium font, in which both lines have to appear uncut.
  EXPECT_GT(Get_Wrapped_Text_Height(Measure.Canvas(), Title, Area.Width()) - 2, Area.Height());
  Text_Fit::Expect_Whole_Text(
      Types.grab().toImage(), Area, Title, Colours::White, [](TCanvas& C) { Set_Medium_Font(C.Font); },
      [&Title](TCanvas& C, const TRect& R) { Draw_Wrapped_Text(C, Title, R); });
}

TEST_F(Colonies_List, ScrapTypesListsEachNameOnceAndScrapsItOnEveryColony) {
  {
    TDlg_Scrap_All_Facilities Empty(Main);
    EXPECT_EQ(Empty.Get_Item_Ids().Count(), 0);
  }
  // a second table entry of an equal name is listed with it
  Facility("Sensor Net", 9, 0, {100, 0, 0}, {{45, 1, 3}});
  TPlanet& Amber = Colony(44, "Amber", {Sensor_Net, Mine_I, Veil_Field});
  TPlanet& Basalt = Colony(45, "Basalt", {Mine_I, Space_Yard});
  {
    TDlg_Scrap_All_Facilities Types(Main);
    // Rows stand for table entries, sorted by name. "Mine I" is on both colonies and still has one
    // row, while the two entries named "Sensor Net" have one each, although Amber holds only the
    // first.
    EXPECT_EQ(Facility_Names(Types), (std::vector<std::string>{"Mine I", "Sensor Net", "Sensor Net", "Space Yard", "Veil Field"}));
  }
  // Known starting amounts make the refund readable: the two mines together return 100 of the one
  // and 20 of the other, so 50 and 10 for each mine.
  Empires()[1]->Stored_Amounts[1] = 1000;
  Empires()[1]->Stored_Amounts[2] = 1000;
  TDlg_Colonies Dialog(Main);
  // Cancel scraps nothing
  Ui_Test::When_Showing<TDlg_Scrap_All_Facilities>([](TDlg_Scrap_All_Facilities* Types) { Types->Button_Clicked(2); });
  Dialog.Button_Column_Click(TDlg_Colonies::Scrap_Types_Id);
  EXPECT_EQ(Amber.Get_Planet_Owner()->Facilities->Get_Total_Count(), 3);
  // the first row is "Mine I": gone from both colonies, half its cost returned twice
  Ui_Test::When_Showing<TDlg_Scrap_All_Facilities>([](TDlg_Scrap_All_Facilities* Types) {
    Dialog_Test::Click_List_Row(Types->Get_Check_List(), 0);
    Types->Button_Clicked(1);
  });
  Dialog.Button_Column_Click(TDlg_Colonies::Scrap_Types_Id);
  EXPECT_EQ(Amber.Get_Planet_Owner()->Facilities->Get_Total_Count(), 2);
  EXPECT_EQ(Basalt.Get_Planet_Owner()->Facilities->Get_Total_Count(), 1);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[1], 1000 + 100);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[2], 1000 + 20);
}

TEST_F(Colonies_List, AfterTheEmpireWideScrapQueuesDropWhatTheyCanNoLongerBuildAndVeilsLift) {
  TPlanet& Amber = Colony(44, "Amber", {Space_Yard, Mine_I});
  TPlanet& Basalt = Colony(45, "Basalt", {Space_Yard, Veil_Field});
  // Amber queues one item that depends on its space yard and one that does not, so losing the yard
  // must remove the first and keep the second. Basalt queues only a ship and ends with an empty
  // queue.
  Queue_Of(Amber).Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Frigate_Design, 1));
  Queue_Of(Amber).Add_Copy(TConstruction_Queue_Item(Queue_Item_Facility, Mine_II, 1));
  Queue_Of(Basalt).Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Frigate_Design, 2));
  // The cloak is raised while the veil still stands, and asserted, so that its absence at the end
  // comes from the scrapping.
  Basalt.Cloak();
  ASSERT_TRUE(Basalt.Is_Cloaked());
  TDlg_Colonies Dialog(Main);
  // rows "Mine I", "Space Yard", "Veil Field": the last two ticked
  Ui_Test::When_Showing<TDlg_Scrap_All_Facilities>([](TDlg_Scrap_All_Facilities* Types) {
    Dialog_Test::Click_List_Row(Types->Get_Check_List(), 1);
    Dialog_Test::Click_List_Row(Types->Get_Check_List(), 2);
    Types->Button_Clicked(1);
  });
  Dialog.Button_Column_Click(TDlg_Colonies::Scrap_Types_Id);
  EXPECT_FALSE(Amber.Can_Queue_Ships());
  ASSERT_EQ(Queue_Of(Amber).Get_Count(), 1);
  EXPECT_EQ(Queue_Of(Amber).Get_Item(1)->Kind, Queue_Item_Facility);
  EXPECT_EQ(Queue_Of(Basalt).Get_Count(), 0);
  EXPECT_EQ(Basalt.Get_Planet_Owner()->Facilities->Get_Total_Count(), 0);
  EXPECT_FALSE(Basalt.Is_Cloaked()) << "a colony whose veil is scrapped is seen again";
}

TEST_F(Colonies_List, ARaceThatNeedsSpaceportsSetsApartTheProductionOfSystemsWithoutOne) {
  // A precondition of the whole test: for a race without this trait a missing spaceport would not
  // set production apart.
  ASSERT_TRUE(Empires()[1]->Race_Traits->Needs_Spaceports());
  TPlanet& Amber = Colony(44, "Amber", {Mine_I});
  {
    TDlg_Colonies Dialog(Main);
    EXPECT_TRUE(Dialog.Production_Set_Apart(Amber.Id));
  }
  Facility("Spaceport", 12, 0, {100, 0, 0}, {{17, 0, 0}});
  // Basalt shares Amber's system but not its sector, so one spaceport serves every colony of the
  // system. A new dialog is then built over the changed world.
  Colony(45, "Basalt", {static_cast<uint16_t>(Facility_Types.Count())});
  TDlg_Colonies Dialog(Main);
  EXPECT_FALSE(Dialog.Production_Set_Apart(Amber.Id));
}

TEST_F(Colonies_List, ScreenshotsOfTheViewsAndTheScrapTypes) {
  Colony(44, "Amber", {Space_Yard, Sensor_Net, Veil_Field, Mine_I, Reclaimer});
  Colony(45, "Basalt", {Mine_I, Mine_II});
  TDlg_Colonies Dialog(Main);
  Dialog.show();
  for (const int32_t View : {TDlg_Colonies::General_View, TDlg_Colonies::Facilities_View, TDlg_Colonies::Races_View}) {
    Dialog.Set_Selected_Tab(View);
    // Setting the tab alone marks the button; the click switches the view. Events are then
    // processed and the dialog repainted, so that the picture shows the new view and not the one
    // before.
    Dialog.Button_Column_Click(View);
    QApplication::processEvents();
    Dialog.repaint();
    EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Shots + "colonies_view_" + std::to_string(View) + ".png"), "PNG"));
  }
  TDlg_Scrap_All_Facilities Types(Main);
  Types.show();
  QApplication::processEvents();
  EXPECT_TRUE(Types.grab().save(QString::fromStdString(Shots + "scrap_facility_types.png"), "PNG"));
}

}  // namespace
