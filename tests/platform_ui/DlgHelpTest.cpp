// The help browser over the shipped rule data: what each tab lists, its
// order, the tab switch, and its two buttons.
#include "dialogs/DlgHelp.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <set>
#include <string>
#include <vector>

#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Formations.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleSizes.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "interface/ProgramMain.h"
#include "interface/UiTestSupport.h"
#include "platform_ui/ReportTestWorld.h"
#include "reports/DlgReportWeapons.h"
#include "reports/HotkeyHelp.h"

namespace {

using report_test::Report_World;

// Reads the dialog only through its public getters and its button panel, so that each test works
// the way a player would: click a row, then look at the list.
class Help_Browser : public Report_World {
protected:
  // The panel is one column of buttons, 31 pixels to a row, and the click lands in the middle of
  // the row: row 1 at y 15, row 10 at 9 * 31 + 15 = 294. Press and release share the point, so the
  // click is not lost by leaving the button.
  static void Click_Row(TDlg_Help& Dialog, int Row) {
    Ui_Test::Press(&Dialog.Get_Buttons(), 90, (Row - 1) * 31 + 15);
    Ui_Test::Release(&Dialog.Get_Buttons(), 90, (Row - 1) * 31 + 15);
  }
  // Item ids are counted from 1. The result is a copy, so it can be compared with the list after a
  // later click has changed the dialog.
  static std::vector<int> Ids_Of(const TDlg_Help& Dialog) {
    std::vector<int> Ids;
    for (int32_t I = 1; I <= Dialog.Get_Item_Ids().Count(); ++I) Ids.push_back(Dialog.Get_Item_Ids().Get(I));
    return Ids;
  }
  // Names come in the order of the list, not in id order, which lets a test check the sorting.
  static std::vector<std::string> Names_Of(TDlg_Help& Dialog) {
    std::vector<std::string> Names;
    for (const int Id : Ids_Of(Dialog)) Names.push_back(Dialog.Get_Name_Of(Id));
    return Names;
  }
};

TEST_F(Help_Browser, OpensOnWeaponMountsSortedByName) {
  // A new empire meets no mount's requirements: here every mount is open.
  for (int32_t I = 1; I <= Component_Enhancement_Count(); ++I) Component_Enhancements[I].Requirements.Set_Count(0);
  // The requirements are cleared before this line because the opening tab is checked without a
  // click: its list must come from the construction itself.
  TDlg_Help Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Title(), "Help");
  EXPECT_EQ(Dialog.Get_Selected_Tab(), TDlg_Help::Tab_Weapon_Mounts);
  const std::vector<std::string> Names = Names_Of(Dialog);
  ASSERT_FALSE(Names.empty());
  // Compared in lower case, as the list is sorted without regard to case; less-or-equal lets two
  // mounts share a name.
  for (size_t I = 1; I < Names.size(); ++I) EXPECT_LE(Lower_Case(Names[I - 1]), Lower_Case(Names[I]));
  EXPECT_EQ(Dialog.Get_Current_Item(), Ids_Of(Dialog).front());
  const char* Captions[] = {"Components", "Weap Mount",     "Facilities", "Ship Sizes", "Unit Sizes",
                            "Tech Areas", "Treaties", "Intel Projects", "Formations", "Hotkeys"};
  // The captions are numbered like the rows, so Captions[Row - 1] belongs to Row. The rows up to
  // 10 are tabs; 12 to 14 are plain buttons.
  for (int Row = 1; Row <= 10; ++Row) EXPECT_EQ(Dialog.Get_Buttons().Get_Button_Caption(1, Row), Captions[Row - 1]);
  EXPECT_EQ(Dialog.Get_Buttons().Get_Button_Caption(1, 12), "Weapons Report");
  EXPECT_EQ(Dialog.Get_Buttons().Get_Button_Caption(1, 13), "Manual");
  EXPECT_EQ(Dialog.Get_Buttons().Get_Button_Caption(1, 14), "Close");
}

TEST_F(Help_Browser, EachTabListsWhatThePlayerCanUse) {
  // One component the player cannot use yet, to see it appear once it can.
  const int32_t Locked = First_Of(Ship_Components, Ship_Component_Count(),
                                  [](const TShip_Component& C) { return !Research_Meets_Requirements(1, C.Requirements); });
  // The last steps of this test need a component that is still locked; without one they would
  // prove nothing, so the test stops here.
  ASSERT_GT(Locked, 0);
  // A new empire meets no unit size's requirements: here every size is open.
  for (int32_t I = 1; I <= Vehicle_Size_Count(); ++I) Vehicle_Sizes[I].Requirements.Set_Count(0);
  TDlg_Help Dialog(nullptr);
  struct TTab {
    int Row;
    std::function<bool(int Id)> Belongs;  // every listed id passes
    int Count;                            // -1: not counted
  };
  // The table gives the panel row, a rule that the listed ids must pass, and a count where it is
  // known. The treaty tab, for example, must hold nine ids with 3 and 4 left out. Row 2, the
  // opening tab, has its own test above.
  const std::vector<TTab> Tabs{
      {1, [](int Id) { return Research_Meets_Requirements(1, Ship_Components[Id].Requirements); }, -1},
      {3, [](int) { return true; }, -1},
      {4, [](int Id) { return Vehicle_Sizes[Id].Vehicle_Type <= Vehicle_Type_Base; }, -1},
      {5, [](int Id) { return Vehicle_Sizes[Id].Vehicle_Type > Vehicle_Type_Base; }, -1},
      {6, [](int Id) { return Empires()[1]->Research->Is_Area_Researchable(Id); }, -1},
      {7, [](int Id) { return Id != 3 && Id != 4; }, 9},
      {9, [](int) { return true; }, Formation_Count()},
      {10, [](int Id) { return Id >= 1 && Id <= 6; }, 6},
  };
  for (const TTab& Tab : Tabs) {
    SCOPED_TRACE(Tab.Row);
    Click_Row(Dialog, Tab.Row);
    // A tab's number is the number of its row, so the two compare directly.
    EXPECT_EQ(Dialog.Get_Selected_Tab(), Tab.Row);
    const std::vector<int> Ids = Ids_Of(Dialog);
    // An empty list would pass the id rule below without checking anything.
    EXPECT_FALSE(Ids.empty());
    if (Tab.Count >= 0) {
      EXPECT_EQ(static_cast<int>(Ids.size()), Tab.Count);
    }
    for (const int Id : Ids) EXPECT_TRUE(Tab.Belongs(Id)) << Id;
    // A set drops duplicates, so equal sizes mean that no id is listed twice.
    EXPECT_EQ(std::set<int>(Ids.begin(), Ids.end()).size(), Ids.size());
  }
  Click_Row(Dialog, 7);
  const std::vector<std::string> Treaties = Names_Of(Dialog);
  for (const std::string& Name : {Get_Treaty_Name(1), Get_Treaty_Name(2)})
    EXPECT_NE(std::find(Treaties.begin(), Treaties.end(), Name), Treaties.end()) << Name;
  for (const char* Name : {"Unknown", "None"})
    EXPECT_EQ(std::find(Treaties.begin(), Treaties.end(), Name), Treaties.end()) << Name;
  Click_Row(Dialog, 10);
  // The hotkey tab starts with the general entry.
  EXPECT_EQ(Names_Of(Dialog).front(), "All Windows");

  Click_Row(Dialog, 1);
  std::vector<int> Ids = Ids_Of(Dialog);
  EXPECT_EQ(std::find(Ids.begin(), Ids.end(), Locked), Ids.end());
  // Changes the shared component table while the dialog is open. The tab is already selected, so
  // the next click also proves that clicking the current tab builds its list anew.
  Ship_Components[Locked].Requirements.Set_Count(0);
  Click_Row(Dialog, 1);
  Ids = Ids_Of(Dialog);
  EXPECT_NE(std::find(Ids.begin(), Ids.end(), Locked), Ids.end());
}

TEST_F(Help_Browser, EqualNamesAreBothListedInIdOrder) {
  // Formation 3 is written to below.
  ASSERT_GE(Formation_Count(), 3);
  // The names differ only in case. A case-sensitive sort would put the capital E of id 3 before id
  // 1; taken as equal, they must fall back to id order, 1 and then 3.
  Formations[3].Name = "Echelon";
  Formations[1].Name = "echelon";
  TDlg_Help Dialog(nullptr);
  Click_Row(Dialog, 9);
  const std::vector<int> Ids = Ids_Of(Dialog);
  const auto First = std::find(Ids.begin(), Ids.end(), 1);
  ASSERT_NE(First, Ids.end());
  // Guards the next line, which reads the entry after id 1.
  ASSERT_NE(First + 1, Ids.end());
  EXPECT_EQ(*(First + 1), 3);
}

TEST_F(Help_Browser, ATabSwitchSelectsAndDrawsTheFirstItem) {
  TDlg_Help Dialog(nullptr);
  // Shown before the click, so the switch happens on a visible dialog.
  Dialog.show();
  Click_Row(Dialog, 10);
  ASSERT_FALSE(Ids_Of(Dialog).empty());
  EXPECT_EQ(Dialog.Get_Current_Item(), Ids_Of(Dialog).front());
  // List rows count from 0 here, unlike ids and button rows.
  EXPECT_EQ(Dialog.Get_Item_List().Get_Top_Row(), 0);
  QApplication::processEvents();
  // Saving returns false when the picture cannot be written, so an unwritable folder fails the
  // test too.
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("help_hotkeys.png")), "PNG"));
  Click_Row(Dialog, 1);
  EXPECT_EQ(Dialog.Get_Current_Item(), Ids_Of(Dialog).front());
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("help_components.png")), "PNG"));
}

TEST_F(Help_Browser, TheButtonsOpenTheWeaponsReportAndTheManual) {
  // Declared first and so destroyed last, after the dialog and the list of opened targets.
  TScoped_Shell_Links Keep_Shell;
  std::vector<std::string> Opened;
  // Set up before the click that opens the report. It notes the report and closes it at once, so
  // that the next click finds the dialog free.
  Ui_Test::When_Showing<TDlg_Report_Weapons>([&](TDlg_Report_Weapons* Report) {
    Opened.push_back("weapons");
    Report->close();
  });
  // Takes the place of the real shell call, so no browser starts. It holds a reference to Opened
  // and is good only while this test runs.
  Shell_Links().Open = [&](const std::string& Target) { Opened.push_back(Target); };
  TDlg_Help Dialog(nullptr);
  Click_Row(Dialog, 12);
  Click_Row(Dialog, 13);
  // Both routes write to one list, so this checks the order as well as the targets.
  EXPECT_EQ(Opened, (std::vector<std::string>{"weapons", Program_Folder + "manual\\Orq Manual.htm"}));
  EXPECT_EQ(Dialog.Get_Selected_Tab(), TDlg_Help::Tab_Weapon_Mounts);  // the buttons are no tabs
}

}  // namespace
