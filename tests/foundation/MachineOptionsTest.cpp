/*
 * Checks that the global Machine_Options survives saving to and loading from a settings store, and
 * that sounds obey those options. Tests on the store set the global, save it, disturb the file or
 * the global, load again and compare whole records; loading is all or nothing, so a failed load
 * shows as a default-built record. Sound tests swap the wave player for a recorder and compare the
 * paths it was given. Both fixtures redirect process-wide folders into a temporary one and must
 * put them back for later tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"
#include "platform/TempFolder.h"

namespace {

// Every field away from its default; the twenty texts all differ.
TMachine_Options Changed_Options() {
  TMachine_Options O;
  O.Use_Palette = true;
  O.Play_Sounds = false;
  O.Play_CD_Music = false;
  O.Complete_Strategic_Details = false;
  O.Fast_Tactical_Combat = true;
  O.Music_Volume = 40;
  O.Max_Ships_Per_Player = 123;
  O.Max_Mines_Per_Player = -5;
  O.Last_Saved_Game_Name = "my game, the second";
  O.Animate_Normal_Movement = false;
  O.Animate_Combat_Movement = false;
  O.Combat_Tactical_Show_Group_Id = true;
  O.Combat_Tactical_Show_Viewing_Rectangle = false;
  O.Combat_Tactical_Center_On_Current_Ship = false;
  O.Combat_Tactical_Show_Weapon_To_Hit_Chances = true;
  O.Combat_Tactical_Show_Grid_Lines = true;
  O.Show_Ship_Movement_Lines = true;
  O.Use_Classic_Sound_Effects = true;
  for (int N = 1; N <= 10; ++N) {
    O.Host_Addresses[N] = "127.0.0." + std::to_string(N);
    // Name 7 carries a byte above 127 that is not valid UTF-8 here, and signs such as = and comma
    // that can have a meaning in a settings file, so the store must give exactly the same bytes
    // back.
    O.Player_Names[N] = "Player " + std::to_string(N) + (N == 7 ? " \xE9@=, x" : "");
  }
  return O;
}

// Gives a test a store folder of its own. SetUp only names the folder and does not create it, so a
// test can tell whether loading or saving did.
class MachineOptions : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Folder = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Temp.Path() + "store");
    Reset_Machine_Options();
  }
  void TearDown() override {
    // Runs before Temp is destroyed, so the store setting no longer points into the temporary
    // folder by then.
    Set_Settings_Store_Folder(Saved_Folder);
    Reset_Machine_Options();
  }
  // A store holding the values of Changed_Options, changed by Edit.
  void Write_Store(const std::function<void(TSettings_Store&)>& Edit) {
    Machine_Options = Changed_Options();
    Save_Machine_Options();
    TSettings_Store Store(Machine_Options_Organisation, Machine_Options_Application);
    Edit(Store);
    ASSERT_TRUE(Store.Flush());
  }

  // Renames one value in the store's file, as another program might.
  void Edit_Store_File(const std::string& From, const std::string& To) {
    const std::string File = Temp.Path() + "store/Quorvath/Korvane.ini";
    std::string Content;
    {
      std::ifstream In(File, std::ios::binary);
      Content.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }
    // Only the first match is replaced, and the names in the file are percent-encoded, so From
    // must be spelled that way, with %20 for a space.
    const size_t At = Content.find(From);
    ASSERT_NE(At, std::string::npos) << Content;
    Content.replace(At, From.size(), To);
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    Out << Content;
  }

  TTemp_Folder Temp;
  std::string Saved_Folder;
};

}  // namespace

TEST_F(MachineOptions, FirstRunGivesEveryDefault) {
  // Starts with changed fields, so the defaults seen afterwards must come from the load and not
  // from SetUp.
  Machine_Options = Changed_Options();
  Load_Machine_Options();
  EXPECT_TRUE(Machine_Options == TMachine_Options());
  // The comparison above holds whatever the defaults are, so the values themselves are spelled out
  // here.
  const TMachine_Options& D = Machine_Options;
  EXPECT_FALSE(D.Use_Palette);
  EXPECT_TRUE(D.Play_Sounds);
  EXPECT_TRUE(D.Play_CD_Music);
  EXPECT_TRUE(D.Complete_Strategic_Details);
  EXPECT_FALSE(D.Fast_Tactical_Combat);
  EXPECT_EQ(D.Music_Volume, 100);
  EXPECT_EQ(D.Max_Ships_Per_Player, 500);
  EXPECT_EQ(D.Max_Mines_Per_Player, 500);
  EXPECT_EQ(D.Last_Saved_Game_Name, "");
  EXPECT_TRUE(D.Animate_Normal_Movement);
  EXPECT_TRUE(D.Animate_Combat_Movement);
  EXPECT_FALSE(D.Combat_Tactical_Show_Group_Id);
  EXPECT_TRUE(D.Combat_Tactical_Show_Viewing_Rectangle);
  EXPECT_TRUE(D.Combat_Tactical_Center_On_Current_Ship);
  EXPECT_FALSE(D.Combat_Tactical_Show_Weapon_To_Hit_Chances);
  EXPECT_FALSE(D.Combat_Tactical_Show_Grid_Lines);
  EXPECT_FALSE(D.Show_Ship_Movement_Lines);
  EXPECT_FALSE(D.Use_Classic_Sound_Effects);
  for (int N = 1; N <= 10; ++N) {
    EXPECT_EQ(D.Host_Addresses[N], "");
    EXPECT_EQ(D.Player_Names[N], "");
  }
  // Loading never creates the store.
  EXPECT_FALSE(std::filesystem::exists(Temp.Path() + "store"));
}

TEST_F(MachineOptions, SaveThenLoadRestoresEveryField) {
  Machine_Options = Changed_Options();
  Save_Machine_Options();
  // Without this reset a load that did nothing would pass.
  Reset_Machine_Options();
  Load_Machine_Options();
  EXPECT_TRUE(Machine_Options == Changed_Options());
  for (int N = 1; N <= 10; ++N) {
    EXPECT_EQ(Machine_Options.Host_Addresses[N], "127.0.0." + std::to_string(N));
    EXPECT_EQ(Machine_Options.Player_Names[N].rfind("Player " + std::to_string(N), 0), 0u);
  }
  // Saving again over an existing store changes nothing.
  Save_Machine_Options();
  Reset_Machine_Options();
  Load_Machine_Options();
  EXPECT_TRUE(Machine_Options == Changed_Options());
}

TEST_F(MachineOptions, ValuesAreStoredUnderTheirNamesFlagsAsNumbers) {
  Machine_Options = Changed_Options();
  Save_Machine_Options();
  EXPECT_TRUE(std::filesystem::exists(Temp.Path() + "store/Quorvath/Korvane.ini"));
  // Uses literal names instead of the constants, so a renamed key or file, which would orphan
  // saved options, fails here.
  const TSettings_Store Store("Quorvath", "Korvane");
  int32_t Number = -1;
  std::string Text;
  EXPECT_TRUE(Store.Read_Integer("Use Palette", Number));
  EXPECT_EQ(Number, 1);
  EXPECT_TRUE(Store.Read_Integer("Play Sounds", Number));
  EXPECT_EQ(Number, 0);
  EXPECT_TRUE(Store.Read_Integer("Combat Tactical Show Group ID", Number));
  EXPECT_EQ(Number, 1);
  EXPECT_TRUE(Store.Read_Integer("Max Mines Per Player", Number));
  EXPECT_EQ(Number, -5);
  EXPECT_TRUE(Store.Read_Text("Last Saved Game Name", Text));
  EXPECT_EQ(Text, "my game, the second");
  EXPECT_TRUE(Store.Read_Text("TCPIP Player Host IP Address 10", Text));
  EXPECT_EQ(Text, "127.0.0.10");
  EXPECT_TRUE(Store.Read_Text("TCPIP Player Player Names 1", Text));
  EXPECT_EQ(Text, "Player 1");
}

// All or nothing: any value that cannot be read puts every field, also the
// ones read before it, back to its default.
TEST_F(MachineOptions, AnyUnreadableValueGivesEveryDefault) {
  struct TCase {
    const char* What;
    std::function<void(TSettings_Store&)> Edit;
  };
  // Each case spoils one value of a complete store. The text 1x starts with a digit, so a reader
  // that stops at the first non-digit would take it as 1 and fail the test.
  const std::vector<TCase> Cases = {
      {"number as text", [](TSettings_Store& S) { S.Write_Text("Music Volume", "loud"); }},
      {"flag as text", [](TSettings_Store& S) { S.Write_Text("Show Ship Movement Lines", "yes"); }},
      {"first value as text", [](TSettings_Store& S) { S.Write_Text("Use Palette", "1x"); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    std::filesystem::remove_all(Temp.Path() + "store");
    Write_Store(Case.Edit);
    Machine_Options = Changed_Options();
    Load_Machine_Options();
    EXPECT_TRUE(Machine_Options == TMachine_Options());
  }
}

TEST_F(MachineOptions, TheLastValueMissingGivesEveryDefault) {
  Machine_Options = Changed_Options();
  Save_Machine_Options();
  // The key is renamed, not its value, so the load finds nothing under the name it asks for. In
  // the file %2010 is a space, written %20, followed by 10.
  Edit_Store_File("TCPIP%20Player%20Player%20Names%2010=", "Other=");
  Machine_Options = Changed_Options();
  Load_Machine_Options();
  EXPECT_TRUE(Machine_Options == TMachine_Options());
}

TEST_F(MachineOptions, AStoreLackingAValueGivesEveryDefault) {
  // Only some values, "Use Palette" among them, "Music Volume" not.
  {
    TSettings_Store Store("Quorvath", "Korvane");
    Store.Write_Integer("Use Palette", 1);
    Store.Write_Integer("Play Sounds", 0);
    Store.Write_Integer("Play CD Music", 0);
    Store.Write_Integer("Complete Strategic Details", 0);
    Store.Write_Integer("Fast Tactical Combat", 1);
    ASSERT_TRUE(Store.Flush());
  }
  Machine_Options = Changed_Options();
  Load_Machine_Options();
  EXPECT_TRUE(Machine_Options == TMachine_Options());
  // Use Palette was stored as 1 and the global held true, so false shows that a readable value is
  // thrown away too.
  EXPECT_FALSE(Machine_Options.Use_Palette);
}

TEST_F(MachineOptions, AStoreWithoutUsePaletteGivesEveryDefault) {
  Machine_Options = Changed_Options();
  Save_Machine_Options();
  Edit_Store_File("Use%20Palette=", "Use%20Pallet=");
  Load_Machine_Options();
  EXPECT_TRUE(Machine_Options == TMachine_Options());
}

TEST_F(MachineOptions, SavingWhereNoStoreCanBeMadeWritesNothing) {
  // A plain file takes the folder's name, so the folder cannot be created and saving has nowhere
  // to write.
  Temp.Write("store", "a file where the store's folder belongs");
  Machine_Options = Changed_Options();
  Save_Machine_Options();  // silent
  EXPECT_TRUE(std::filesystem::is_regular_file(Temp.Path() + "store"));
  Load_Machine_Options();
  EXPECT_TRUE(Machine_Options == TMachine_Options());
}

// --- sounds -------------------------------------------------------------------

namespace {

// Replaces the wave player with one that appends the path and the mode to Played, so an empty
// Played means no call was made.
class PlaySound : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Program_Folder = Program_Folder;
    Program_Folder = Temp.Path();
    // Program_Folder has to be set first, because creating the path settings makes folders below
    // it.
    Path_Settings = std::make_unique<TPath_Settings>();
    Reset_Machine_Options();
    Set_Wave_Player([this](const std::string& Path, bool Asynchronous) {
      Played.push_back(Path + (Asynchronous ? " (async)" : " (wait)"));
    });
  }
  void TearDown() override {
    // The player holds this fixture's address, so it must be gone before the fixture is.
    Set_Wave_Player(nullptr);
    Path_Settings.reset();
    Program_Folder = Saved_Program_Folder;
    Reset_Machine_Options();
  }

  TTemp_Folder Temp;
  std::string Saved_Program_Folder;
  std::vector<std::string> Played;
};

}  // namespace

TEST_F(PlaySound, PlaysFromTheFolderTheOptionsChoose) {
  // No sound file exists in the tree, so the path is passed on without one. The classic option is
  // off at this call and on for the next two, which therefore leave out the new folder.
  Play_Sound("button.wav", true);
  Machine_Options.Use_Classic_Sound_Effects = true;
  Play_Sound("close.wav", false);
  Play_Sound("ui\\open.wav", true);
  const std::vector<std::string> Expected = {
      Temp.Path() + "sounds\\new\\button.wav (async)",
      Temp.Path() + "sounds\\close.wav (wait)",
      Temp.Path() + "sounds\\ui\\open.wav (async)",
  };
  EXPECT_EQ(Played, Expected);
}

TEST_F(PlaySound, NothingWithSoundsOffOrANameThatLeavesTheFolder) {
  // The name is a good one, so the switch alone must stop it; afterwards the switch is on and the
  // names alone must.
  Machine_Options.Play_Sounds = false;
  Play_Sound("button.wav", true);
  Machine_Options.Play_Sounds = true;
  // The second name goes down one folder and up two, so it ends outside although it starts inside.
  // The empty name is refused as well.
  for (const char* Name : {"..\\path.txt", "new\\..\\..\\x.wav", "/etc/x.wav", "C:\\x.wav", ""}) Play_Sound(Name, true);
  EXPECT_TRUE(Played.empty());
}

TEST_F(PlaySound, NothingBeforeThePathSettingsExist) {
  // The pointer is empty from here on, so Play_Sound has to test it before asking for a folder.
  Path_Settings.reset();
  Play_Sound("button.wav", false);
  EXPECT_TRUE(Played.empty());
}
