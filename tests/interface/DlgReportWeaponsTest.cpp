// The weapons report offscreen (tabs, latest only, ranges, mounts, the
// Export button) and its four rule-data exports against checked-in files.
#include "reports/DlgReportWeapons.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/DlgSelectMount.h"
#include "empires/SelectionWorld.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "reports/GeneralReport.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"

namespace {

using diplomacy_test::Words_Of;
using selection_test::TSelection_World;
using TIds = std::vector<int32_t>;

// Components: 1 a laser (direct fire), 2 its better version of the same
// family, 3 a torpedo (seeking) with a name over 40 characters, 4 an
// armour plate (no weapon), 5 a point-defence gun, 6 a warhead.
class DlgReportWeaponsTest : public ::testing::Test {
protected:
  // Components must be added in id order, because Weapon numbers each one from the current count.
  // The list is emptied first for the same reason: leftovers would shift the ids that the tests
  // expect.
  DlgReportWeaponsTest() {
    Current_Player = 1;
    Ship_Components.Clear();
    Weapon("Laser I", 1, 10, 3, "10 9 8 7 6 5 4 3 2 1 1 1 1 1 1 1 1 1 1 1", 1);
    // The damage text holds one number per range, starting at range 1. The final 19 differs from
    // its neighbours, so a report that is off by one at range 20 is noticed.
    Weapon("Laser II", 1, 10, 3, "20 18 16 14 12 10 8 6 4 2 2 2 2 2 2 2 2 2 2 19", 1);
    Weapon("Extremely Long Range Heavy Torpedo Launcher", 2, 20, 5, "0 0 0 0 0 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40",
           2);
    // Built by hand because Weapon would give it weapon properties. Its id is written out and has
    // to match its place as the fourth component.
    auto Armour = std::make_unique<TShip_Component>();
    Armour->Id = 4;
    Armour->Name = "Armor Plate";
    Armour->Tonnage_Space_Taken = 10;
    Armour->Tonnage_Structure = 40;
    Armour->Family = 30;
    Armour->Roman_Level = 1;
    Armour->Custom_Group = 2;
    Armour->Vehicle_Type_Code = 1;
    Armour->Cost.Set_Amount(1, 15);
    Armour->Abilities.Add_Ability(46, "Armor Plate", 1, 0);
    Armour->Abilities.Add_Ability(47, "Armor Plate", 1, 0);
    Ship_Components.Put_Last(4, std::move(Armour));
    Weapon("Point Gun", 3, 40, 1, "5 5 5", 1);
    Weapon("Warhead", 4, 50, 0, "100", 3);
  }
  ~DlgReportWeaponsTest() override { Current_Player = Saved_Player; }

  // Most figures are derived from the id, so that each component has values of its own. Laser II,
  // id 2, takes 20 space, has structure 10 and costs 60, 2 and 1002. The weapon family is the
  // component family plus 100, so the two cannot be mixed up unnoticed: 110 against 10 for the
  // lasers.
  static void Weapon(const std::string& Name, uint8_t Type, uint16_t Family, uint8_t Reload, const std::string& Damage,
                     uint8_t Damage_Type) {
    auto Item = std::make_unique<TShip_Component>();
    const int32_t Id = Ship_Components.Count() + 1;
    Item->Id = static_cast<uint16_t>(Id);
    Item->Name = Name;
    Item->Tonnage_Space_Taken = static_cast<uint16_t>(10 * Id);
    Item->Tonnage_Structure = static_cast<uint16_t>(5 * Id);
    Item->Family = Family;
    // The id serves as level too, so of two weapons in one family the one added later has the
    // higher level.
    Item->Roman_Level = Id;
    Item->Vehicle_Type_Code = 1;
    Item->Cost.Set_Amount(1, 30 * Id);
    Item->Cost.Set_Amount(2, Id);
    Item->Cost.Set_Amount(3, 1000 + Id);
    Item->Weapon_Type = Type;
    Item->Weapon = std::make_unique<TWeapon_Properties>();
    Item->Weapon->Reload_Rate = Reload;
    Item->Weapon->Damage_Type = Damage_Type;
    Item->Weapon->Weapon_Family = static_cast<uint16_t>(Family + 100);
    Item->Weapon->Parse_Damage_At_Range(Damage);
    Ship_Components.Put_Last(Id, std::move(Item));
  }

  // Selects the tab or presses the button as a click on it would.
  static void Click(TDlg_Report_Weapons& Report, int32_t Id) {
    // Relies on the tab ids being no greater than Tab_Warhead and the button ids being above it.
    // Only tabs get selected here; a button that stays down must be set down by the test before
    // the click.
    if (Id <= TDlg_Report_Weapons::Tab_Warhead) Report.Set_Selected_Tab(Id);
    Report.Button_Column_Click(Id);
  }

  TSelection_World World;
  // Initialised before the constructor body sets player 1, so it holds the earlier value for the
  // destructor. World is declared first, and is therefore built before this is read and destroyed
  // after the value is put back.
  uint8_t Saved_Player = Current_Player;
};

TEST_F(DlgReportWeaponsTest, TabsFilterByWeaponTypeAndOnlyLatestKeepsTheLaterOfAFamily) {
  TDlg_Report_Weapons Report(nullptr);
  EXPECT_EQ(Report.Get_Title(), "Weapons Report");
  EXPECT_EQ(Words_Of(Report.Get_Component_Ids()), (TIds{1, 2, 3, 5, 6}));
  const struct {
    int32_t Tab;
    TIds Ids;
  } Tabs[] = {{TDlg_Report_Weapons::Tab_Direct_Fire, {1, 2}},
              {TDlg_Report_Weapons::Tab_Seeking, {3}},
              {TDlg_Report_Weapons::Tab_Point_Defense, {5}},
              {TDlg_Report_Weapons::Tab_Warhead, {6}},
              {TDlg_Report_Weapons::Tab_All, {1, 2, 3, 5, 6}}};
  for (const auto& Tab : Tabs) {
    Click(Report, Tab.Tab);
    EXPECT_EQ(Words_Of(Report.Get_Component_Ids()), Tab.Ids) << Tab.Tab;
    EXPECT_EQ(Report.Get_List().Get_Row_Count(), static_cast<int32_t>(Tab.Ids.size())) << Tab.Tab;
  }
  // The button's state is set before the click is reported, because Click changes the state of
  // tabs only.
  Report.Set_Button_Down(TDlg_Report_Weapons::Only_Latest_Button, true);
  Click(Report, TDlg_Report_Weapons::Only_Latest_Button);
  EXPECT_EQ(Words_Of(Report.Get_Component_Ids()), (TIds{2, 3, 5, 6}));
}

// Columns 4 to 13 show ten ranges, column C standing for the first range + C - 4. With the first
// range at 11 that is 7 + C: column 4 shows range 11 and column 13 range 20. Rows of Cell_Text
// count from 0, so row 1 is Laser II, and row 9 lies past the five weapons and gives an empty
// text.
TEST_F(DlgReportWeaponsTest, TheFarRangesRelabelTheColumnsAndShowThoseDamages) {
  TDlg_Report_Weapons Report(nullptr);
  EXPECT_EQ(Report.Get_Header().Get_Column_Caption(1), "Name");
  EXPECT_EQ(Report.Get_Header().Get_Column_Caption(4), "1");
  EXPECT_EQ(Report.Cell_Text(1, 1), "Laser II");
  EXPECT_EQ(Report.Cell_Text(1, 3), "3");
  EXPECT_EQ(Report.Cell_Text(1, 4), "20");
  Click(Report, TDlg_Report_Weapons::Far_Ranges_Button);
  EXPECT_EQ(Report.Get_First_Range(), 11);
  for (int32_t C = 4; C <= 13; ++C) EXPECT_EQ(Report.Get_Header().Get_Column_Caption(C), std::to_string(7 + C));
  EXPECT_EQ(Report.Cell_Text(1, 4), "2");    // range 11
  EXPECT_EQ(Report.Cell_Text(1, 13), "19");  // range 20
  EXPECT_EQ(Report.Cell_Text(9, 1), "");     // below the last weapon
  Click(Report, TDlg_Report_Weapons::Near_Ranges_Button);
  EXPECT_EQ(Report.Get_Header().Get_Column_Caption(13), "10");
}

TEST_F(DlgReportWeaponsTest, RightClicksOnWeaponsOpenTheirReportWithTheMount) {
  const uint16_t Heavy = World.Add_Mount("Heavy Mount", 100);
  std::vector<std::pair<int32_t, int32_t>> Shown;
  // Closes each general report as it shows and notes the item and mount of those of kind 1. It has
  // to exist before the right clicks below.
  Ui_Test::TClose_Showing<TDlg_General_Report> Close([&](TDlg_General_Report& Report) {
    if (Report.Get_Kind() == 1) Shown.emplace_back(Report.Get_Item(), Report.Get_Mount());
  });
  TDlg_Report_Weapons Report(nullptr);
  Report.Set_Vehicle_Type(Vehicle_Type_Ship);
  Report.Set_Vehicle_Size(selection_test::Hull_Frigate);
  {
    // Answers the mount dialog with Heavy and keeps what was offered: one list, with 0 ahead of
    // the only mount added.
    Ui_Test::TPick_Answerer<TDlg_Select_Mount> Picks({Heavy});
    Click(Report, TDlg_Report_Weapons::Mount_Button);
    EXPECT_EQ(Picks.Listed, (std::vector<TIds>{{0, Heavy}}));
  }
  EXPECT_EQ(Report.Get_Mount(), Heavy);
  Report.show();
  // Rows are 15 pixels high, so y = 22 falls in the second row, component 2. The next click, at y
  // = 127, is in the ninth row, where there is no weapon. The third is a left click on a weapon.
  // Only the first may add an entry to Shown.
  Report.List_Mouse_Down(TMouse_Button::Right, 20, 15 + 7);  // the second row
  Report.List_Mouse_Down(TMouse_Button::Right, 20, 15 * 8 + 7);  // below the last weapon
  Report.List_Mouse_Down(TMouse_Button::Left, 20, 7);
  EXPECT_EQ(Shown, (std::vector<std::pair<int32_t, int32_t>>{{2, Heavy}}));
}

// The setting is changed before each report is built, and two separate reports are compared.
// Without the export the ninth place holds a blank, so the mount button stays in the tenth.
TEST_F(DlgReportWeaponsTest, TheExportButtonShowsOnlyWhenTheGameAllowsIt) {
  Game_Settings->Allow_Export_Of_Weapon_And_Component_Data = false;
  TDlg_Report_Weapons Without(nullptr);
  EXPECT_EQ(Without.Get_Buttons().Get_Button_Id(1, 9), TDlg_Base_Main::Blank_Button_Id);
  EXPECT_EQ(Without.Get_Buttons().Get_Button_Caption(1, 10), "Weapon Mount");
  Game_Settings->Allow_Export_Of_Weapon_And_Component_Data = true;
  TDlg_Report_Weapons With(nullptr);
  EXPECT_EQ(With.Get_Buttons().Get_Button_Id(1, 9), TDlg_Report_Weapons::Export_Button);
  EXPECT_EQ(With.Get_Buttons().Get_Button_Caption(1, 9), "Export");
}

TEST_F(DlgReportWeaponsTest, Screenshot) {
  TProgram_Folder_Scope Folder;
  std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_ASSETS_DIR) / "pictures",
                                            Folder.Tree.Path() + "pictures");
  // The move leaves the global null, so a new set is made at once. The report lives in an inner
  // block and is gone before the old bitmaps return.
  auto Saved = std::move(Game_Bitmaps);
  Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
  for (int32_t Kind : {4, 6, 7, 8, 24, 25}) ASSERT_TRUE(Game_Bitmaps->Load_Bitmap(Kind)) << "kind " << Kind;
  Game_Settings->Allow_Export_Of_Weapon_And_Component_Data = true;
  {
    TDlg_Report_Weapons Report(nullptr);
    const QImage Shot = Report.grab().toImage();
    ASSERT_EQ(Shot.size(), QSize(780, 475));
    EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("weapons_report.png"))));
    // Five rows of weapons, then black.
    int32_t Light = 0;
    // Counts the bright pixels in five rows of 15 pixels, y from 75 to 149, over 180 columns. More
    // than 100 of these 13500 must be light, which shows that text was drawn without tying the
    // test to exact glyphs.
    for (int32_t Y = 75; Y < 75 + 5 * 15; ++Y)
      for (int32_t X = 20; X < 200; ++X) Light += qGray(Shot.pixel(X, Y)) > 160;
    EXPECT_GT(Light, 100);
  }
  Game_Bitmaps = std::move(Saved);
}

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened gives an empty text, which is why the caller first asserts that the export
// exists.
std::string File_Text(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

TEST_F(DlgReportWeaponsTest, TheFourExportsMatchTheirCheckedInFiles) {
  // The folder has a fixed name, so remains of an earlier run are removed before the export;
  // otherwise an old file could pass for a new one.
  const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "orq_weapons_export";
  std::filesystem::remove_all(Folder);
  std::filesystem::create_directories(Folder);
  Headless_Interface_Log().Clear();
  Export_Rule_Data(Folder.string() + "/");
  const std::string Expected_Folder = std::string(ORQ_FIXTURES_DIR) + "/weapons_export/";
  for (const char* Name : {"weapons.txt", "comps.txt", "weaponfamilies.txt", "compfamilies.txt"}) {
    ASSERT_TRUE(std::filesystem::exists(Folder / Name)) << Name;
    EXPECT_EQ(File_Text((Folder / Name).string()), File_Text(Expected_Folder + Name)) << Name;
  }
  std::vector<std::string> Texts;
  for (const TRecorded_Message& Message : Headless_Interface_Log().Messages)
    if (Message.Title == "Export Successful") Texts.push_back(Message.Text);
  // The order matters as well: weapons, components, weapon families, component families, one
  // message for each file.
  EXPECT_EQ(Texts, (std::vector<std::string>{"Weapons have been exported to " + Folder.string() + "/weapons.txt",
                                             "Components have been exported to " + Folder.string() + "/comps.txt",
                                             "Weapon Families have been exported to " + Folder.string() +
                                                 "/weaponfamilies.txt",
                                             "Component Families have been exported to " + Folder.string() +
                                                 "/compfamilies.txt"}));
  std::filesystem::remove_all(Folder);
}

TEST_F(DlgReportWeaponsTest, AFileThatCannotBeWrittenGivesAnExportErrorAndTheNextStillRuns) {
  const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "orq_weapons_export_bad";
  std::filesystem::remove_all(Folder);
  // A directory of that name already exists, so opening the file for writing must fail while the
  // other three names stay free.
  std::filesystem::create_directories(Folder / "weapons.txt");  // a folder where the file should go
  Headless_Interface_Log().Clear();
  Export_Rule_Data(Folder.string() + "/");
  std::vector<std::string> Titles;
  for (const TRecorded_Message& Message : Headless_Interface_Log().Messages) Titles.push_back(Message.Title);
  // No title is filtered out here, so exactly four messages are expected: the error of the first
  // export, then a success for each of the remaining ones.
  EXPECT_EQ(Titles, (std::vector<std::string>{"Export Error", "Export Successful", "Export Successful",
                                              "Export Successful"}));
  EXPECT_EQ(Headless_Interface_Log().Messages.front().Text,
            "Unable to export file \"" + Folder.string() + "/weapons.txt\".");
  EXPECT_TRUE(std::filesystem::exists(Folder / "comps.txt"));
  std::filesystem::remove_all(Folder);
}

}  // namespace
