/*
 * Tests how folders and data files are found, with and without a mod, where upper and lower case
 * matter. A test writes files into a temporary program folder, builds a TPath_Settings, which
 * makes some folders as it is built, loads path.txt to choose the mod, and compares the paths it
 * gets. Folder getters pick the mod's folder when it exists; Resolve_File then turns such a path
 * in place into the one to open, falling back to the program's copy. Load problems come back as
 * false and are read from the headless interface log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// A program folder with upper-case letters in its own name, beside a
// sibling that differs from it only in case, so a lower-cased program
// folder would find the wrong files.
class PathSettings : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Program_Folder = Program_Folder;
    // The sibling and the program folder are two folders only on a case-sensitive file system;
    // elsewhere they would be one.
    Tree.Make_Folder("game/korvane Test");
    Program_Folder = Tree.Path() + "game/Korvane Test/";
    std::filesystem::create_directories(Program_Folder);
    Set_Program_Arguments({"orq"});
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Program_Folder = Saved_Program_Folder;
    Set_Program_Arguments({});
  }
  void Write(const std::string& Relative, const std::string& Content) {
    Tree.Write("game/Korvane Test/" + Relative, Content);
  }
  // Writes path.txt with one record of one field. The text above *BEGIN* is not part of a record,
  // and the value goes in unquoted and unchecked, so bad ones can be tried.
  void Write_Path_File(const std::string& Value) {
    Write("path.txt", "path settings\n*BEGIN*\n\n\nUsing Mod Directory := " + Value + "\n*END*\n");
  }

  TTemp_Folder Tree;
  std::string Saved_Program_Folder;
};

}  // namespace

TEST_F(PathSettings, CreateMakesTheFoldersOnce) {
  // Must be there before the object below is built, since building it looks for the folders and
  // makes those it lacks.
  Write("SaveGame/old.gam", "x");
  TPath_Settings Settings;
  EXPECT_FALSE(Settings.Get_Mod_Active());
  EXPECT_EQ(Settings.Get_Mod_Folder(), "");
  for (const char* Folder : {"backup", "history", "maps", "temp"})
    EXPECT_TRUE(std::filesystem::is_directory(Program_Folder + Folder)) << Folder;
  // The existing folder in another case is the save-game folder.
  EXPECT_FALSE(std::filesystem::exists(Program_Folder + "savegame"));
}

TEST_F(PathSettings, CreateRaisesWhenAFolderCannotBeMade) {
  Write("temp", "a file where the folder belongs");
  EXPECT_THROW(TPath_Settings Settings, Exception);
}

TEST_F(PathSettings, UsingModDirectoryValues) {
  struct Case {
    std::string Value;
    bool Active;
    std::string Folder;
  };
  // The word none, in upper or lower case, and an empty value mean no mod, and loading still
  // succeeds. A mod name gets a backslash at the end, while slashes inside it stay as typed:
  // mods/X becomes mods/X\.
  const Case Cases[] = {
      {"none", false, ""}, {"NONE", false, ""}, {"", false, ""}, {"MyMod", true, "MyMod\\"},
      {"mods\\Big Mod", true, "mods\\Big Mod\\"}, {"mods/X", true, "mods/X\\"},
  };
  for (const Case& C : Cases) {
    Write_Path_File(C.Value);
    TPath_Settings Settings;
    EXPECT_TRUE(Settings.Load_Path_File()) << C.Value;
    EXPECT_EQ(Settings.Get_Mod_Active(), C.Active) << C.Value;
    EXPECT_EQ(Settings.Get_Mod_Folder(), C.Folder) << C.Value;
  }
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
}

TEST_F(PathSettings, AModFolderOutsideTheProgramFolderIsRefused) {
  // Parent steps, rooted paths and drive letters are refused. The second value starts inside but
  // goes down one folder and up two; d:mods has no backslash but still names a drive.
  for (const std::string Value : {"..\\Other", "mods\\..\\..\\x", "..", "/etc", "\\root", "C:\\Mods", "d:mods"}) {
    Headless_Interface_Log().Clear();
    Write_Path_File(Value);
    TPath_Settings Settings;
    EXPECT_FALSE(Settings.Load_Path_File()) << Value;
    EXPECT_FALSE(Settings.Get_Mod_Active()) << Value;
    EXPECT_EQ(Settings.Get_Mod_Folder(), "") << Value;
    // A refused value is reported once, in a list titled with the file's full path; the text
    // quotes the value as written and counts records from 1.
    ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u) << Value;
    EXPECT_EQ(Headless_Interface_Log().Error_Lists[0].Title,
              "Path Settings Data File Errors: " + Program_Folder + "path.txt");
    EXPECT_EQ(Headless_Interface_Log().Error_Lists[0].Lines,
              (Lines{"Unknown value \"" + Value + "\" for Using Mod Directory in record \"1\"."}));
  }
}

TEST_F(PathSettings, ModFolderCheck) {
  for (const char* Good : {"MyMod", "MyMod\\", "mods\\X", "mods/X/", "a..b", ".\\Mod"})
    EXPECT_TRUE(Is_Valid_Mod_Folder(Good)) << Good;
  // A part of two dots is refused wherever it stands, even in x\.., which leads no further up than
  // the start. Tab and newline are refused as well.
  for (const char* Bad : {"", "\\", "/", "..", "..\\", "x\\..", "x/../y", "/abs", "\\\\server\\share", "C:", "c:\\x",
                          "Z:mods", "bad\tname", "bad\nname"})
    EXPECT_FALSE(Is_Valid_Mod_Folder(Bad)) << Bad;

  TPath_Settings Settings;
  EXPECT_THROW(Settings.Set_Mod_Folder("..\\Other\\"), Exception);
  EXPECT_FALSE(Settings.Get_Mod_Active());
  Settings.Set_Mod_Folder("Other\\");
  EXPECT_TRUE(Settings.Get_Mod_Active());
  EXPECT_EQ(Settings.Get_Mod_Folder(), "Other\\");
}

TEST_F(PathSettings, PathFileProblems) {
  {
    // Missing path.txt: no record, no mod.
    TPath_Settings Settings;
    EXPECT_FALSE(Settings.Load_Path_File());
    EXPECT_FALSE(Settings.Get_Mod_Active());
    ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
    EXPECT_EQ(Headless_Interface_Log().Error_Lists[0].Lines,
              (Lines{"Unable to load data file: \"" + Program_Folder + "path.txt\"."}));
  }
  {
    // Missing key; two records, the last decides.
    Headless_Interface_Log().Clear();
    // The file is found although its name starts with a capital here. The blank line between the
    // fields ends record 1, so Mod := x is record 2; it lacks the field, and the good value of
    // record 1 does not count.
    Write("Path.txt", "*BEGIN*\n\n\nUsing Mod Directory := First\n\nMod := x\n*END*\n");
    TPath_Settings Settings;
    EXPECT_FALSE(Settings.Load_Path_File());
    EXPECT_FALSE(Settings.Get_Mod_Active());
    ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
    EXPECT_EQ(Headless_Interface_Log().Error_Lists[0].Lines,
              (Lines{"Could not find field \"Using Mod Directory\" in record 2."}));
  }
  {
    // Field names match without regard to case, and the later record wins over First.
    Write("Path.txt", "*BEGIN*\n\n\nUsing Mod Directory := First\n\nusing mod directory := Second\n*END*\n");
    TPath_Settings Settings;
    EXPECT_TRUE(Settings.Load_Path_File());
    EXPECT_EQ(Settings.Get_Mod_Folder(), "Second\\");
  }
}

TEST_F(PathSettings, TheFourthParameterNamesTheMod) {
  Write_Path_File("FileMod");
  // The program's own name is argument 0, so LineMod at place 4 is the fourth parameter; it wins
  // over the FileMod of path.txt.
  Set_Program_Arguments({"orq", "game.gam", "secret", "2", "LineMod"});
  {
    TPath_Settings Settings;
    EXPECT_TRUE(Settings.Load_Path_File());
    EXPECT_EQ(Settings.Get_Mod_Folder(), "LineMod\\");
  }
  // One that leads outside is left to the command-line mode to refuse.
  Set_Program_Arguments({"orq", "game.gam", "secret", "2", "..\\LineMod"});
  {
    TPath_Settings Settings;
    EXPECT_TRUE(Settings.Load_Path_File());
    EXPECT_EQ(Settings.Get_Mod_Folder(), "FileMod\\");
  }
  // Without a record the parameter does not switch a mod on.
  Write("path.txt", "*BEGIN*\n\n\n\n*END*\n");
  Set_Program_Arguments({"orq", "game.gam", "secret", "2", "LineMod"});
  {
    TPath_Settings Settings;
    // A file with no record loads without error, unlike a missing file, but it leaves nothing for
    // the parameter to replace.
    EXPECT_TRUE(Settings.Load_Path_File());
    EXPECT_FALSE(Settings.Get_Mod_Active());
  }
}

TEST_F(PathSettings, GettersWithoutAMod) {
  // No data or pictures folder exists in the tree, yet the paths come out in full, so without a
  // mod a getter does not need the place to exist.
  TPath_Settings Settings;
  const std::string& P = Program_Folder;
  const std::pair<std::string, std::string> Cases[] = {
      {Settings.Get_System_Names_File(), "data\\SystemNames.txt"},
      {Settings.Get_Empire_Names_File(), "data\\EmpireNames.txt"},
      {Settings.Get_Empire_Types_File(), "data\\EmpireTypes.txt"},
      {Settings.Get_Emperor_Names_File(), "data\\EmperorNames.txt"},
      {Settings.Get_Emperor_Titles_File(), "data\\EmperorTitles.txt"},
      {Settings.Get_Settings_File(), "data\\settings.txt"},
      {Settings.Get_Demeanors_File(), "data\\demeanors.txt"},
      {Settings.Get_Repair_Priorities_File(), "data\\RepairPriorities.txt"},
      {Settings.Get_Sector_Types_File(), "data\\SectType.txt"},
      {Settings.Get_Planet_Size_File(), "data\\PlanetSize.txt"},
      {Settings.Get_Vehicle_Size_File(), "data\\VehicleSize.txt"},
      {Settings.Get_Tech_Area_File(), "data\\TechArea.txt"},
      {Settings.Get_Intel_Projects_File(), "data\\IntelProjects.txt"},
      {Settings.Get_Events_File(), "data\\Events.txt"},
      {Settings.Get_Facility_File(), "data\\Facility.txt"},
      {Settings.Get_Components_File(), "data\\Components.txt"},
      {Settings.Get_Comp_Enhancement_File(), "data\\CompEnhancement.txt"},
      {Settings.Get_Racial_Traits_File(), "data\\RacialTraits.txt"},
      {Settings.Get_System_Types_File(), "data\\SystemTypes.txt"},
      {Settings.Get_Quadrant_Types_File(), "data\\QuadrantTypes.txt"},
      {Settings.Get_Stellar_Ability_Types_File(), "data\\StellarAbilityTypes.txt"},
      {Settings.Get_Default_Design_Types_File(), "data\\DefaultDesignTypes.txt"},
      {Settings.Get_Default_Colony_Types_File(), "data\\DefaultColonyTypes.txt"},
      {Settings.Get_Cultures_File(), "data\\Cultures.txt"},
      {Settings.Get_Formations_File(), "data\\Formations.txt"},
      {Settings.Get_Default_Strategies_File(), "data\\DefaultStrategies.txt"},
      {Settings.Get_Happiness_File(), "data\\Happiness.txt"},
      {Settings.Get_Game_Setup_File(), "temp\\GameSetup.dat"},
      {Settings.Get_Current_Empire_File(), "temp\\CurrEmp.dat"},
      {Settings.Get_Design_Names_Folder(), "dsgnname\\"},
      {Settings.Get_Maps_Folder(), "maps\\"},
      {Settings.Get_Empires_Folder(), "empires\\"},
      {Settings.Get_Sounds_Folder(), "sounds\\"},
      {Settings.Get_New_Sounds_Folder(), "sounds\\new\\"},
      {Settings.Get_Music_Folder(), "music\\"},
      {Settings.Get_Ai_Folder(), "ai\\"},
      {Settings.Get_Scenarios_Folder(), "scenarios\\"},
      {Settings.Get_Savegame_Folder(), "savegame\\"},
      {Settings.Get_Temp_Folder(), "temp\\"},
      {Settings.Get_History_Folder(), "history\\"},
      {Settings.Get_Backup_Folder(), "backup\\"},
      {Settings.Get_Fonts_Folder(), "fonts\\"},
      {Settings.Get_Race_Pictures_Folder(), "pictures\\races\\"},
      {Settings.Get_Game_Pictures_Folder(), "pictures\\game\\"},
      {Settings.Get_Planet_Pictures_Folder(), "pictures\\planets\\"},
      {Settings.Get_Event_Pictures_Folder(), "pictures\\events\\"},
      {Settings.Get_Component_Pictures_Folder(), "pictures\\components\\"},
      {Settings.Get_Facility_Pictures_Folder(), "pictures\\facilities\\"},
      {Settings.Get_Race_Generic_Pictures_Folder(), "pictures\\RaceGeneric\\"},
      {Settings.Get_Race_Neutral_Pictures_Folder(), "pictures\\RaceNeutral\\"},
      {Settings.Get_Stellar_Pictures_Folder(), "pictures\\Stellar\\"},
      {Settings.Get_Finale_Pictures_Folder(), "pictures\\game\\finale\\"},
      {Settings.Get_Dialog_Pictures_Folder(), "pictures\\game\\dialogs\\"},
      {Settings.Get_Button_Pictures_Folder(), "pictures\\game\\buttons\\"},
      {Settings.Get_Combat_Pictures_Folder(), "pictures\\combat\\"},
      {Settings.Get_Screens_1024_Folder(), "pictures\\game\\screens\\1024x768\\"},
      {Settings.Get_Screens_800_Folder(), "pictures\\game\\screens\\800x600\\"},
      {Settings.Get_Systems_1024_Folder(), "pictures\\systems\\1024x768\\"},
      {Settings.Get_Systems_800_Folder(), "pictures\\systems\\800x600\\"},
      {Settings.Get_System_Pictures_Folder(), "pictures\\systems\\"},
      {Settings.Get_Start_Menu_Picture(), "pictures\\game\\dialogs\\startmenu.bmp"},
  };
  // The getters return backslashes and their own mixture of upper and lower case after the program
  // folder; making them lower-case is left to Resolve_File.
  for (const auto& [Got, Relative] : Cases) EXPECT_EQ(Got, P + Relative);
}

TEST_F(PathSettings, ModFallbackOnAMixedCaseTree) {
  // Components exists only in the program's folder and Facility in both, with different text, so
  // the content shows which copy was taken.
  Write("Data/Components.txt", "program's own");
  Write("Data/Facility.txt", "program's own");
  Write("MyMod/Data/Facility.txt", "the mod's");
  Write("MyMod/Pictures/Races/x.bmp", "x");
  Write_Path_File("MyMod");
  TPath_Settings Settings;
  ASSERT_TRUE(Settings.Load_Path_File());
  const std::string& P = Program_Folder;

  // The getter takes the mod's data folder because the folder exists.
  std::string Path = Settings.Get_Components_File();
  // The folder on disk is Data while the getter asks for data, so the test for it ignores case,
  // and the returned path keeps the getter's spelling.
  EXPECT_EQ(Path, P + "MyMod\\data\\Components.txt");
  // The mod lacks the file: the program's own copy, lower-cased below the program folder.
  EXPECT_TRUE(Settings.Resolve_File(Path));
  EXPECT_EQ(Path, P + "data\\components.txt");

  Path = Settings.Get_Facility_File();
  EXPECT_TRUE(Settings.Resolve_File(Path));
  EXPECT_EQ(Path, P + "mymod\\data\\facility.txt");
  std::string Content;
  // The file on disk is MyMod/Data/Facility.txt, so the reader has to cope with both the changed
  // case and the backslashes by itself.
  ASSERT_TRUE(Read_Text_File(Path, Content));
  EXPECT_EQ(Content, "the mod's");

  // In neither: the path stays as it was, lower-cased.
  Path = Settings.Get_Tech_Area_File();
  EXPECT_FALSE(Settings.Resolve_File(Path));
  EXPECT_EQ(Path, P + "mymod\\data\\techarea.txt");

  // The test is on the folder, not on any file in it; a folder the mod lacks is the program's.
  EXPECT_EQ(Settings.Get_Race_Pictures_Folder(), P + "MyMod\\pictures\\races\\");
  EXPECT_EQ(Settings.Get_Sounds_Folder(), P + "sounds\\");
}

TEST_F(PathSettings, ResolveFileWithoutAMod) {
  Write("Data/Components.txt", "x");
  TPath_Settings Settings;
  // Lower-cased below the program folder only; the program folder keeps its
  // case although its lower-case twin exists beside it.
  std::string Path = Program_Folder + "DATA\\Components.TXT";
  EXPECT_TRUE(Settings.Resolve_File(Path));
  EXPECT_EQ(Path, Program_Folder + "data\\components.txt");
  Path = Program_Folder + "Data\\Missing.txt";
  // A false result still leaves the path rewritten, so a caller that needs the old spelling has to
  // keep a copy.
  EXPECT_FALSE(Settings.Resolve_File(Path));
  EXPECT_EQ(Path, Program_Folder + "data\\missing.txt");
  // A path elsewhere is not ours to change.
  Path = Tree.Path() + "Elsewhere\\Game.gam";
  EXPECT_FALSE(Settings.Resolve_File(Path));
  EXPECT_EQ(Path, Tree.Path() + "Elsewhere\\Game.gam");
}

TEST_F(PathSettings, LoadGraphicResolvesThenLoads) {
  Write("Pictures/Game/Dialogs/StartMenu.bmp", "BM");
  Write_Path_File("MyMod");
  // This file makes the mod's Dialogs folder exist without StartMenu.bmp, so the mod's folder is
  // picked and the lookup has to fall back.
  Write("MyMod/Pictures/Game/Dialogs/Other.bmp", "BM");
  TPath_Settings Settings;
  ASSERT_TRUE(Settings.Load_Path_File());
  // Unlike the folder getters, this one returns a path already resolved, here to the program's
  // copy.
  EXPECT_EQ(Settings.Get_Start_Menu_Picture(), Program_Folder + "pictures\\game\\dialogs\\startmenu.bmp");

  std::string Seen;
  TScoped_Interface_Hooks Scope;
  // The hook holds a reference to the local Seen, so it must not be called after the test ends. It
  // leaves the bitmap alone, which is why nullptr will do below.
  Interface_Hooks().Load_Picture = [&Seen](TBitmap*, const std::string& Path) { Seen = Path; };
  EXPECT_TRUE(Settings.Load_Graphic(nullptr, Settings.Get_Dialog_Pictures_Folder() + "StartMenu.bmp"));
  EXPECT_EQ(Seen, Program_Folder + "pictures\\game\\dialogs\\startmenu.bmp");

  Reset_Interface_Hooks();
  // With the file in neither place there is nothing to load, and the failure is an exception, not
  // a false result.
  EXPECT_THROW(Settings.Load_Graphic(nullptr, Settings.Get_Dialog_Pictures_Folder() + "Missing.bmp"), Exception);
}
