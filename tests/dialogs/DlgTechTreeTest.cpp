// The tech tree dialog over a small rule set: its two views, their rows and
// texts, and both exports checked against files kept with the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/DlgTechTree.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/IntelProjects.h"
#include "foundation/Io.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/RacialTraits.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Loads a small set of technology areas, one facility and one component from text through the
// game's own loaders, then reads the dialog's rows, exports and messages. The areas are loaded
// first, since the requirements of the other two name them. Tests switch views and export by
// clicking rows of the button column, and compare Export_Lines or the written file with what the
// rules imply. Rules, paths, version and empires are globals, so the fixture clears or replaces
// them and restores them afterwards. Messages are read from the headless log, which starts empty
// for each test.
std::string Area(const std::string& Name, const std::string& Group, int32_t Maximum, const std::string& Extra,
                 const std::string& Requirements) {
  // Extra and Requirements must each end with a line break, or the next field would run into their
  // last line. The final break leaves a blank line between records.
  return "Name := " + Name + "\nGroup := " + Group + "\nDescription := D\nMaximum Level := " +
         std::to_string(Maximum) + "\nLevel Cost := 100\nStart Level := 0\nRaise Level := 0\n" + Extra +
         "Can Be Removed := FALSE\n" + Requirements + "\n";
}

// Reads in binary so that line endings count in a comparison. A file that cannot be opened gives
// an empty string.
std::string Read_File(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// Science: Physics (max 2), Lasers (max 2, Physics 1).
// Mind: Psionics (max 1, Physics 1 and Lasers 1, racial area 7 of the
// trait "Mind Readers"), Relics (max 1, unique area 9).
// Facility Lab needs Physics 1; component Twin Beam Physics 2 and Lasers 1.
class Tech_Tree : public ::testing::Test {
protected:
  void SetUp() override {
    Machine_Options.Play_Sounds = false;
    Saved_Version = File_Version;
    File_Version = Current_File_Version;
    Saved_Folder = Program_Folder;
    // The move leaves the global empty until the test's own settings are put in below.
    Saved_Paths = std::move(Path_Settings);
    Reset_Game_Options();
    Clear_All();
    const std::string None = "Number of Tech Req := 0\n";
    const std::string No_Extra = "Racial Area := 0\nUnique Area := 0\n";
    {
      TGame_Tech_Data_File_Loader Loader("data\\TechArea.txt");
      Loader.Load_From_Text(
          "T\n*BEGIN*\n----\n\n" + Area("Physics", "Science", 2, No_Extra, None) +
          Area("Lasers", "Science", 2, No_Extra,
               "Number of Tech Req := 1\nTech Area Req 1 := Physics\nTech Level Req 1 := 1\n") +
          Area("Psionics", "Mind", 1, "Racial Area := 7\nUnique Area := 0\n",
               "Number of Tech Req := 2\nTech Area Req 1 := Physics\nTech Level Req 1 := 1\n"
               "Tech Area Req 2 := Lasers\nTech Level Req 2 := 1\n") +
          Area("Relics", "Mind", 1, "Racial Area := 0\nUnique Area := 9\n", None) + "*END*\n");
      // A load error ends SetUp here and the test body is not run; the first error is printed as
      // the reason.
      ASSERT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors()[0];
    }
    {
      TFacility_Data_File_Loader Loader("data\\Facility.txt");
      Loader.Load_From_Text(
          "F\n*BEGIN*\n----\n\nName := Lab\nDescription := D\nFacility Group := G\nFacility Family := 5\n"
          "Roman Numeral := 1\nRestrictions := None\nPic Num := 1\nCost Minerals := 10\nCost Organics := 0\n"
          "Cost Radioactives := 0\nNumber of Tech Req := 1\nTech Area Req 1 := Physics\nTech Level Req 1 := 1\n"
          "Number of Abilities := 1\nAbility 1 Type := Spaceport\nAbility 1 Descr := A\nAbility 1 Val 1 := 0\n"
          "Ability 1 Val 2 := 0\n\n*END*\n");
      ASSERT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors()[0];
    }
    {
      TComponent_Data_File_Loader Loader("data\\Components.txt");
      Loader.Load_From_Text(
          "C\n*BEGIN*\n----\n\nName := Twin Beam\nDescription := D\nPic Num := 1\nTonnage Space Taken := 10\n"
          "Tonnage Structure := 10\nVehicle Type := Ship\nSupply Amount Used := 0\nRestrictions := None\n"
          "General Group := Weapons\nFamily := 5\nRoman Numeral := 1\nCustom Group := 0\nWeapon Type := None\n"
          "Cost Minerals := 10\nCost Organics := 0\nCost Radioactives := 0\nNumber of Tech Req := 2\n"
          "Tech Area Req 1 := Physics\nTech Level Req 1 := 2\nTech Area Req 2 := Lasers\nTech Level Req 2 := 1\n"
          "Number of Abilities := 0\n*END*\n");
      ASSERT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors()[0];
    }
    auto Trait = std::make_unique<TRacial_Trait>();
    Trait->Number = 1;
    Trait->Name = "Mind Readers";
    Trait->Trait_Type = 29;
    // Matches the Racial Area of Psionics, which is how the areas view comes to name this trait.
    Trait->Value_1 = 7;
    Racial_Traits.Put_Last(1, std::move(Trait));
    Reset_Empires();
    Saved_Count = Empire_Count;
    Empire_Count = 1;
    Empires().Create(1);
    Current_Player = 1;
    // The process number keeps test programs running side by side out of each other's folder.
    Folder = fs::temp_directory_path() / ("orq_tech_tree_" + std::to_string(::getpid()));
    // The exports go into savegame, so it must exist for them to succeed.
    fs::create_directories(Folder / "savegame");
    Program_Folder = Folder.string() + "/";
    Path_Settings = std::make_unique<TPath_Settings>();
    // Tests count messages from zero, so anything logged earlier has to go.
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    // Closed before the empires and rules it displays are cleared.
    Dialog.reset();
    Reset_Empires();
    Empire_Count = Saved_Count;
    Racial_Traits.Clear();
    Clear_All();
    Reset_Game_Options();
    File_Version = Saved_Version;
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
    // With an error code given, remove_all reports a failure instead of throwing, so a leftover
    // folder does not fail the test.
    std::error_code Ignored;
    fs::remove_all(Folder, Ignored);
  }
  // Runs before loading as well as at the end, so rules left by another test cannot add rows. It
  // also empties kinds this fixture never loads. The areas go last, after the things whose
  // requirements name them.
  static void Clear_All() {
    Clear_Components();
    Clear_Facilities();
    Clear_Vehicle_Sizes();
    Clear_Intel_Projects();
    Clear_Tech_Areas();
  }
  TDlg_Tech_Tree& Open() {
    Dialog = std::make_unique<TDlg_Tech_Tree>(nullptr);
    return *Dialog;
  }
  // Rows count from 1 at the top, and the click lands halfway down the row: with rows 30 high, row
  // 2 is pressed at 30 + 15 = 45. Row 1 is the areas view, row 2 the levels view and row 13 the
  // export. Open must have been called.
  void Click_Row(int32_t Row) {
    TOrqTextButtons& B = Dialog->Get_Buttons();
    const int32_t H = B.height() / TDlg_Base_Main::Column_Rows;
    Ui_Test::Press(&B, B.width() / 2, (Row - 1) * H + H / 2);
    Ui_Test::Release(&B, B.width() / 2, (Row - 1) * H + H / 2);
  }

  std::unique_ptr<TDlg_Tech_Tree> Dialog;
  fs::path Folder;
  std::string Saved_Folder;
  // Keeps the real settings alive while the test uses its own.
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::string Saved_Version;
  uint8_t Saved_Count = 0;
};

TEST_F(Tech_Tree, TheAreasViewNamesRequirementsTraitsAndFoundAreas) {
  TDlg_Tech_Tree& D = Open();
  EXPECT_EQ(D.Get_Title(), "Technology Tree");
  // Mind comes first although Science was loaded first; within a group the areas keep their load
  // order.
  EXPECT_EQ(D.Get_List()->Headings, (std::vector<std::string>{"Mind", "Science"}));
  // An area has one line per requirement. Psionics gets three, its two areas and then the racial
  // trait, while Physics needs nothing and still gets one line with both texts empty.
  EXPECT_EQ(D.Export_Lines(), (std::vector<std::string>{"Psionics, Physics, 1", "Psionics, Lasers, 1",
                                                        "Psionics, Mind Readers, Racial Trait",
                                                        "Relics, Unique Technology, (Must Be Found)",
                                                        "Physics, , ", "Lasers, Physics, 1"}));
  // with no granting trait the racial row names nobody
  Racial_Traits.Clear();
  std::string Name, Level;
  // Area 3 is Psionics by load order. Its rows 1 and 2 are the two required areas, so row 3 is the
  // racial one.
  TDlg_Tech_Tree::Requirement_Texts(3, 3, Name, Level);
  EXPECT_EQ(Name, "");
  EXPECT_EQ(Level, "Racial Trait");
  // Row 4 lies past the last requirement and must leave both texts empty.
  TDlg_Tech_Tree::Requirement_Texts(3, 4, Name, Level);
  EXPECT_EQ(Name + Level, "");
}

TEST_F(Tech_Tree, TheLevelsViewListsATwoAreaComponentUnderBoth) {
  Open();
  Click_Row(2);
  EXPECT_TRUE(Dialog->Get_Levels_View());
  // An area that unlocks nothing has a single line with level 0. Otherwise only levels that unlock
  // something are listed, so Lasers stops at 1 although its maximum is 2. Twin Beam, with two
  // requirements, stands under Physics 2 and Lasers 1 marked [2]; Lab has one and no mark.
  EXPECT_EQ(Dialog->Export_Lines(),
            (std::vector<std::string>{"Psionics, 0, ", "Relics, 0, ", "Physics, 1, Lab", "Physics, 2, Twin Beam [2]",
                                      "Lasers, 1, Twin Beam [2]"}));
  // Going back must bring the six lines of the areas view again.
  Click_Row(1);
  EXPECT_FALSE(Dialog->Get_Levels_View());
  EXPECT_EQ(Dialog->Export_Lines().size(), 6u);
}

TEST_F(Tech_Tree, BothExportsEqualTheKeptFilesAndOnlyTheFileNameIsLowerCased) {
  Open();
  for (const bool Levels : {false, true}) {
    Click_Row(Levels ? 2 : 1);
    const std::string Name = Levels ? "techlevels.txt" : "techareas.txt";
    // The folder part keeps its own case. The path is written with a backslash, yet the file is
    // looked for below inside savegame, so the export has to turn it into a real folder separator.
    EXPECT_EQ(Dialog->Export_Path(), Program_Folder + "savegame\\" + Name);
    Click_Row(13);
    // The log is not cleared between the passes: one message after the areas, two after the
    // levels.
    ASSERT_EQ(Headless_Interface_Log().Messages.size(), Levels ? 2u : 1u);
    EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Export Successful");
    EXPECT_EQ(Headless_Interface_Log().Messages.back().Text,
              "Tech Tree has been exported to " + Dialog->Export_Path());
    // Compares the whole files byte for byte, so a change to spacing or line endings in the export
    // needs new kept files.
    EXPECT_EQ(Read_File(Folder / "savegame" / Name),
              Read_File(fs::path(ORQ_FIXTURES_DIR) / "tech_tree" / Name));
  }
}

TEST_F(Tech_Tree, AnUnwritableFolderGivesTheExportErrorAndTheDialogStays) {
  Open();
  // Removed only after the dialog is open, so the failure comes at the moment of writing.
  fs::remove_all(Folder / "savegame");
  // Shown explicitly, because the check that the dialog stays visible needs it to be visible
  // first.
  Dialog->show();
  Click_Row(13);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Export Error");
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text,
            "Unable to export file \"" + Dialog->Export_Path() + "\".");
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Kind, Message_Kind_Error);
  EXPECT_TRUE(Dialog->isVisible());
  // unattended, nothing is shown
  No_Dialogs = true;
  // The folder is still gone, so this export fails as well; the count staying at 1 shows that the
  // message was held back.
  Click_Row(13);
  // The flag is global and would silence the messages later tests wait for.
  No_Dialogs = false;
  EXPECT_EQ(Headless_Interface_Log().Messages.size(), 1u);
}

TEST_F(Tech_Tree, AreasThePlayerCannotResearchAreGreyAndBothViewsAreShot) {
  Open();
  Dialog->repaint();
  EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("tech_tree_areas.png")), "PNG"));
  Click_Row(2);
  Dialog->repaint();
  EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("tech_tree_levels.png")), "PNG"));
  // Lasers needs Physics 1 and the areas start at level 0, so area 2 is closed to the player,
  // while Physics, area 1, requires nothing and is open. The shots show these two states.
  EXPECT_FALSE(Empires()[1]->Research->Is_Area_Researchable(2));
  EXPECT_TRUE(Empires()[1]->Research->Is_Area_Researchable(1));
}

}  // namespace
