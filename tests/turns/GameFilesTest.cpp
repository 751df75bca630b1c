/*
 * Checks what reaches the disk and comes back from it: whole games, maps, setup files, empires and
 * players' orders, and the command-line runs built on them. Most tests write a file under a fixed
 * Random_State, change or clear the world, read the file and write it again, so equal bytes stand
 * for an equal world. Failure tests cut or overwrite a file and expect a message box and the same
 * bytes from a new save. The orders tests play as player 2, put the host's game back and merge the
 * orders into it. World, options, File_Version and Current_Player are globals, so each fixture
 * sets them in a fixed order.
 */
#include "turns/GameFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ai/AIScripts.h"
#include "combat/CmbtRepl.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/IntelProjects.h"
#include "galaxy/StarSystem.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "turns/CommandLineTurn.h"
#include "turns/EndTurn.h"
#include "turns/HistoryFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"

using namespace setup_test;

namespace {

using Bytes = std::vector<uint8_t>;

// Paths as the game writes them ("\" a separator too).
Bytes File_Bytes(const std::string& Path) {
  // A file that cannot be opened gives an empty result, not an error, so callers that depend on
  // the file assert that the bytes are not empty.
  std::ifstream In(Disk_Path(Path), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

void Write_Bytes(const std::string& Path, const Bytes& Content) {
  // The old content is dropped first. Loops that write one name again and again rely on this, as a
  // shorter file must not keep the tail of a longer one.
  std::ofstream Out(Disk_Path(Path), std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Content.data()), static_cast<std::streamsize>(Content.size()));
}

// Four systems in a chain with two placed empires: homeworlds, colonies,
// facilities and whatever the setup gives them.
class Game_Files : public Setup_World {
protected:
  // Builds the base world first, then hands the temporary folder to the game file state. The date,
  // turn, seed and score set at the end are distinctive values that the round-trip test looks for
  // after a load, so changing one here means changing it there too.
  void SetUp() override {
    Setup_World::SetUp();
    Files.emplace(Temp.Path());
    Make_Systems(4);
    // Links 1-2, 2-3 and 3-4. The loop stops before 4 because each step also names the system
    // after it.
    for (uint8_t S = 1; S < 4; ++S) Link(S, static_cast<uint8_t>(S + 1));
    Add_Planet(2, 30, Home_Types.front(), "Open");
    Make_Empires(2);
    Place_Players();
    Empire(1).Set_Email_And_Password("one@example.org", "");
    Game_Date = 24005;
    Turn_Counter = 5;
    Game_Random_Seed = 4711;
    Victory_Conditions().Score_On = true;
    Victory_Conditions().Score_Value = 123456;
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the game file state goes first, while the world
    // beneath it still stands.
    Files.reset();
    Setup_World::TearDown();
  }

  // Saves under a fixed draw, so two saves of the same world match byte for byte.
  Bytes Save(const std::string& File) {
    Random_State = 99;
    // Save_Game takes the name by reference and changes it to lower case, so it gets a copy of its
    // own. The bytes are then read through the path as it was given.
    std::string Name = Temp.Path() + File;
    EXPECT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
    return File_Bytes(Temp.Path() + File);
  }
  // Empties the world between a save and a load, so that empires, systems, objects and the date
  // found afterwards must have come from the file. Game options and Random_State are not touched.
  static void Clear_World() {
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Reset_Victory_Conditions();
    Empire_Count = 0;
    Game_Date = 0;
  }
  // Needs at least one recorded message, since back() on an empty list is undefined. The reference
  // ends with the next Clear() of the log.
  static const TRecorded_Message& Last_Box() { return Headless_Interface_Log().Messages.back(); }

  // Declared before Files, so it is destroyed after it: the folder outlives the state that was
  // given its path.
  TTemp_Folder Temp;
  std::optional<TTest_Game_File_State> Files;
};

}  // namespace

TEST_F(Game_Files, SaveLoadSaveGivesTheSameBytes) {
  const Bytes First = Save("Round.gam");
  ASSERT_FALSE(First.empty());
  // Taken before Clear_World, as nothing of the second empire can be asked for afterwards.
  const std::string Home = Empire(2).Get_Name();
  const uint8_t Home_System = Empire(2).Home_System;
  const int32_t Objects = Space_Object_List().Count();
  Clear_World();

  ASSERT_TRUE(Load_Game(Temp.Path() + "Round.gam", false, false, false, false, false)) << Last_Game_File_Error();
  // The second load meets a world the first has already filled. The counts below must still be
  // those of the saved game, so a load has to replace what is there and not add to it.
  ASSERT_TRUE(Load_Game(Temp.Path() + "Round.gam", false, false, false, true, false));
  EXPECT_FALSE(World_Busy);
  EXPECT_EQ(Empire_Count, 2);
  EXPECT_EQ(Game_Date, 24005);
  EXPECT_EQ(Turn_Counter, 5);
  EXPECT_EQ(Random_State, 4711u);  // the generator continues from the saved seed
  EXPECT_EQ(Empire(2).Get_Name(), Home);
  EXPECT_EQ(Empire(2).Home_System, Home_System);
  EXPECT_EQ(Space_Object_List().Count(), Objects);
  EXPECT_EQ(System_List().Count(), 4);
  EXPECT_EQ(Victory_Conditions().Score_Value, 123456);
  // The load has just set Random_State to 4711, and Save puts it back to 99. The bytes then depend
  // on the world alone, so a field lost in reading or writing shows up here even if no line above
  // names it.
  EXPECT_EQ(Save("Again.gam"), First);
}

// The fields have fixed widths, so the test finds them by offset. The head takes 6+6+3+13+20+3 =
// 51 characters and each empire 129 more, which makes 309 for two. Inside an empire's block the
// number is at 0, the name at 3, the email at 83 and the state at 123, so widening one field moves
// all that follow.
TEST_F(Game_Files, SummaryIsPlainTextAtTheHeadOfTheFile) {
  // Five letters more than the 40 the name field holds, to show that the rest is cut and does not
  // push the later fields along.
  Empire(1).Set_Empire_Name(std::string(45, 'N'), "");
  const std::string Summary = Game_Summary_Text();
  ASSERT_EQ(Summary.size(), 6u + 6 + 3 + 13 + 20 + 3 + 2u * 129);
  EXPECT_EQ(Summary.substr(0, 15), "  1.95 24005  2");
  EXPECT_EQ(Summary.substr(15, 13), "Turn Based   ");
  EXPECT_EQ(Summary.substr(28, 20), "Same Machine        ");
  const std::string First = Summary.substr(51, 129);
  EXPECT_EQ(First.substr(0, 3), "  1");
  EXPECT_EQ(First.substr(3, 40), std::string(40, 'N'));  // a longer name is cut
  // 15 characters in a field of 40, so 25 blanks stand before it.
  const std::string Email = "one@example.org";
  EXPECT_EQ(First.substr(83, 40), std::string(40 - Email.size(), ' ') + Email);  // shorter ones right-aligned
  EXPECT_EQ(First.substr(123, 6), "Alive ");
  Empire(2).Eliminated = true;
  // Skips the head and the first empire's whole block: 51 + 129 + 123 = 303 is where the second
  // empire's state begins.
  EXPECT_EQ(Game_Summary_Text().substr(51 + 129 + 123, 6), "Dead  ");

  // Unscrambled in the file, right after the header and the version text.
  const Bytes File = Save("Summary.gam");
  const std::string Text(File.begin(), File.end());
  // The summary is made anew for the search, because the second empire has been marked eliminated
  // since Summary was taken.
  EXPECT_NE(Text.find(Game_Summary_Text()), std::string::npos);
}

TEST_F(Game_Files, SaveNames) {
  const std::string Saves = Path_Settings->Get_Savegame_Folder();
  // The name is cut at its first point, not at its extension, so "Orion.Test.gam" becomes "Orion".
  EXPECT_EQ(Per_Player_Save_Name("Orion.Test.gam", 3, 24005), Saves + "Orion_3_24005.gam");
  // The name comes from a file: whatever folder it names, only its base name is used.
  EXPECT_EQ(Per_Player_Save_Name(Temp.Path() + "Orion.gam", 3, 24005), Saves + "Orion_3_24005.gam");
  EXPECT_EQ(Per_Player_Save_Name("..\\..\\etc\\Orion.gam", 3, 24005), Saves + "Orion_3_24005.gam");
  // The slot is the last digit of the date. 24017 and 24027 both end in 7, so the later one lands
  // on the file of the earlier.
  const std::string Autosave = Autosave_Name(24017);
  EXPECT_EQ(Autosave, Game_Options().Get_Save_Game_Folder() + "AUTOSAV7.GAM");
  EXPECT_EQ(Autosave_Name(24027), Autosave);  // ten autosaves rotate

  // The name variable receives the lower-cased name.
  std::string Name = Temp.Path() + "MiXed.GAM";
  ASSERT_TRUE(Save_Game(false, false, Name, false));
  // Only the variable's file name is lower-cased: the folder keeps its letters, and the file on
  // disk keeps the case it was asked for.
  EXPECT_EQ(Name, Temp.Path() + "mixed.gam");
  EXPECT_TRUE(std::filesystem::exists(Temp.Path() + "MiXed.GAM"));

  std::string Empty;
  // Without the autosave flag an empty name is refused. With the flag it is accepted, because the
  // name is then made from the date.
  EXPECT_FALSE(Save_Game(false, false, Empty, false));
}

// A game is loaded from the name given when that file exists, beside files
// whose names differ only in case; else from the upper-cased name, else
// from any file matching case-blind.
TEST_F(Game_Files, AGameLoadsFromTheExactNameFirst) {
  // Saved under other names first: a save lands on a file matching its name
  // in any case.
  const auto Save_As = [this](int32_t Date, const std::string& Name) {
    // The date serves as a label: each file holds another one, so the date found after a load
    // tells which file was read.
    Game_Date = Date;
    Save("Saved.gam");
    std::filesystem::rename(Temp.Path() + "Saved.gam", Temp.Path() + Name);
  };
  Save_As(24005, "CAMPAIGN.GAM");
  Save_As(24009, "campaign.gam");
  Save_As(24007, "Mixed.gam");
  // "Campaign.gam" has no exact match but its upper-cased form exists, which gives 24005.
  // "MIXED.gam" has neither, as no MIXED.GAM is there, and falls through to the case-blind match
  // with Mixed.gam, 24007. The table needs a disk that keeps names apart by case, or the first two
  // files would be one.
  const struct {
    const char* Given;
    int32_t Date;
  } Cases[] = {{"campaign.gam", 24009}, {"CAMPAIGN.GAM", 24005}, {"Campaign.gam", 24005}, {"MIXED.gam", 24007}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Given);
    // Cleared so that the date of the case before cannot pass for this one's.
    Game_Date = 0;
    ASSERT_TRUE(Load_Game(Temp.Path() + C.Given, false, true, false, true, false)) << Last_Game_File_Error();
    EXPECT_EQ(Game_Date, C.Date);
  }
}

// Paths in messages use this system's separator, however the game wrote them.
TEST_F(Game_Files, PathsInMessagesUseThisSystemsSeparator) {
  std::filesystem::create_directories(Temp.Path() + "maps");
  // Ten zero bytes are found but cannot be read as a map, while the save below fails for want of
  // its folder. This gives one message from each side, load and save, both from a path written
  // with a backslash.
  Write_Bytes(Temp.Path() + "maps/Cut.map", Bytes(10, 0));
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Load_Map(Temp.Path() + "maps\\Cut.map"));
  std::string Name = Temp.Path() + "missing\\Lost.gam";
  EXPECT_FALSE(Save_Game(false, false, Name, false));
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 2u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text, "Unable to load map \"" + Temp.Path() + "maps/Cut.map\".");
  EXPECT_EQ(Headless_Interface_Log().Messages[1].Text, "Unable to save game \"" + Temp.Path() + "missing/Lost.gam\".");
  EXPECT_EQ(Last_Game_File_Error().find('\\'), std::string::npos) << Last_Game_File_Error();
}

TEST_F(Game_Files, AFailedLoadLeavesTheGameAsItWas) {
  const Bytes Good = Save("Good.gam");
  const size_t Head = 40;  // scramble header, version and part of the summary
  struct Case {
    const char* What;
    size_t Cut;  // keep this many bytes; 0 keeps all and inverts a run of them
  };
  // The cuts end the file early at three depths: in the head, half way, and one byte short. The
  // last case keeps the full length and inverts 64 bytes starting at a third of the file, so there
  // the content is wrong and not the size.
  const Case Cases[] = {
      {"cut in the summary", Head},
      {"cut in the middle", Good.size() / 2},
      {"cut before the last byte", Good.size() - 1},
      {"bytes inverted in the body", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Bytes Bad = Good;
    if (C.Cut != 0) Bad.resize(C.Cut);
    if (C.Cut == 0)
      for (size_t At = Good.size() / 3; At < Good.size() / 3 + 64; ++At) Bad[At] = static_cast<uint8_t>(~Bad[At]);
    Write_Bytes(Temp.Path() + "Bad.gam", Bad);
    Headless_Interface_Log().Clear();
    EXPECT_FALSE(Load_Game(Temp.Path() + "Bad.gam", false, false, false, false, false));
    EXPECT_FALSE(World_Busy);
    ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
    EXPECT_EQ(Last_Box().Title, "Load Error");
    EXPECT_EQ(Last_Box().Text, "Unable to load game \"" + Temp.Path() + "Bad.gam\".");
    EXPECT_EQ(Empire_Count, 2);
    // A new save under the same draw compares the whole world with the one before the failed load.
    // This also catches a half-read file that left some part behind which no check here names.
    EXPECT_EQ(Save("After.gam"), Good);
  }

  // Quiet: no box; a missing file fails the same way.
  Headless_Interface_Log().Clear();
  // The third argument is the quiet one. It suppresses the box, but the result is still false and
  // the game still untouched.
  EXPECT_FALSE(Load_Game(Temp.Path() + "Missing.gam", false, true, false, false, false));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Save("After.gam"), Good);
}

TEST_F(Game_Files, AFailedSaveReportsAndKeepsTheOldFile) {
  const Bytes Good = Save("Keep.gam");
  Empire_Count = 3;  // a slot with no empire: the write fails part-way
  Headless_Interface_Log().Clear();
  std::string Name = Temp.Path() + "Keep.gam";
  EXPECT_FALSE(Save_Game(false, false, Name, false));
  EXPECT_EQ(Last_Box().Title, "Save Error");
  EXPECT_EQ(Last_Box().Text, "Unable to save game \"" + Temp.Path() + "Keep.gam\".");
  // The write broke off part-way, yet the file under the final name must still be the old one,
  // whole. A save therefore may not write straight over the file it replaces.
  EXPECT_EQ(File_Bytes(Temp.Path() + "Keep.gam"), Good);
  // Nothing left beside it.
  int32_t Files = 0;
  // Keep.gam alone may be in the folder, so a partly written file left under another name would
  // make the count 2. The local Files hides the fixture's member of that name here.
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Temp.Path()))
    if (Entry.is_regular_file()) ++Files;
  EXPECT_EQ(Files, 1);
  // Back to the two empires that exist before the teardown runs.
  Empire_Count = 2;
}

TEST_F(Game_Files, MapsRoundTripAndAFailedLoadChangesNothing) {
  const std::string Map = Temp.Path() + "Chain.map";
  // The draw goes into the bytes and moves on as it is used, so it is set to the same number
  // before each of the three saves that are compared.
  Random_State = 7;
  ASSERT_TRUE(Save_Map(Map)) << Last_Game_File_Error();
  const Bytes First = File_Bytes(Map);
  Reset_Space_Object_List();
  Reset_System_List();
  ASSERT_TRUE(Load_Map(Map)) << Last_Game_File_Error();
  EXPECT_FALSE(World_Busy);
  EXPECT_EQ(System_List().Count(), 4);
  EXPECT_EQ(System_List().Get_System(3)->Name, "Sys 3");
  Random_State = 7;
  ASSERT_TRUE(Save_Map(Temp.Path() + "Again.map"));
  EXPECT_EQ(File_Bytes(Temp.Path() + "Again.map"), First);

  Bytes Cut = First;
  // With only three bytes missing, nearly the whole map has been read when the failure comes. The
  // systems must nevertheless be the old ones, which the save into After.map shows byte for byte.
  Cut.resize(First.size() - 3);
  Write_Bytes(Temp.Path() + "Cut.map", Cut);
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Load_Map(Temp.Path() + "Cut.map"));
  EXPECT_FALSE(World_Busy);
  EXPECT_EQ(Last_Box().Text, "Unable to load map \"" + Temp.Path() + "Cut.map\".");
  Random_State = 7;
  ASSERT_TRUE(Save_Map(Temp.Path() + "After.map"));
  EXPECT_EQ(File_Bytes(Temp.Path() + "After.map"), First);
}

TEST_F(Game_Files, GameSetupFileRoundTripsAndAFailedLoadKeepsTheOptions) {
  const std::string Setup = Temp.Path() + "GameSetup.dat";
  Game_Options().Game_Id = 31337;
  Victory_Conditions().Peace_On = true;
  ASSERT_TRUE(Save_Game_Setup(Setup)) << Last_Game_File_Error();
  const Bytes First = File_Bytes(Setup);

  // Without the two resets the checks below would be met by the values still in memory, whether or
  // not the file held them.
  Reset_Game_Options();
  Reset_Victory_Conditions();
  ASSERT_TRUE(Load_Game_Setup(Setup)) << Last_Game_File_Error();
  EXPECT_EQ(Game_Options().Game_Id, 31337);
  EXPECT_TRUE(Victory_Conditions().Peace_On);

  // Cut inside the victory conditions: the options read before them are put back.
  Bytes Cut = First;
  Cut.resize(First.size() - 2);
  Write_Bytes(Temp.Path() + "Cut.dat", Cut);
  Reset_Game_Options();
  // A marker that differs from the 31337 in the file. If the options read before the failure were
  // not put back, 31337 would be found here.
  Game_Options().Game_Id = 5;
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Load_Game_Setup(Temp.Path() + "Cut.dat"));
  EXPECT_EQ(Last_Box().Title, "Load Error");
  EXPECT_EQ(Last_Box().Text, "Unable to load file \"" + Temp.Path() + "Cut.dat\".");
  EXPECT_EQ(Game_Options().Game_Id, 5);
}

// Every file operation shows the wait cursor and puts the arrow back, also
// when it fails; one inside another leaves the cursor to the outer one.
TEST_F(Game_Files, FileOperationsShowTheWaitCursorAndRestoreItOnEveryPath) {
  TScoped_Links<TEnd_Turn_Display> Display;
  std::vector<bool> Shown;
  // Notes every call with its argument. The lambda holds Shown by reference, so the hook may be
  // called only while this test's body runs.
  End_Turn_Display().Set_Wait_Cursor = [&Shown](bool Wait) { Shown.push_back(Wait); };
  // One pair and no more. If an inner file operation handled the cursor itself, a second pair
  // would appear and the arrow would come back before the outer operation was done.
  const std::vector<bool> Once = {true, false};
  std::string Name = Temp.Path() + "cursor.gam";
  EXPECT_TRUE(Save_Game(false, false, Name, false));
  EXPECT_EQ(Shown, Once);
  Shown.clear();
  EXPECT_TRUE(Load_Game(Name, false, true, false, true, false));
  EXPECT_EQ(Shown, Once);
  Shown.clear();
  // This load fails in reading, after the file was opened, while the save further down fails
  // because its folder is missing. The arrow has to come back on both paths.
  Write_Bytes(Temp.Path() + "cut.gam", Bytes(10, 7));
  EXPECT_FALSE(Load_Game(Temp.Path() + "cut.gam", false, true, false, true, false));
  EXPECT_EQ(Shown, Once);
  Shown.clear();
  std::string Nowhere = Temp.Path() + "no/such/folder/x.gam";
  EXPECT_FALSE(Save_Game(false, false, Nowhere, false));
  EXPECT_EQ(Shown, Once);
}

TEST_F(Game_Files, EmpireFilesRoundTripAndAFailedLoadLeavesTheEmpire) {
  // Writes one empire under a fixed draw and returns the bytes, so that two empires, or one empire
  // at two times, can be compared as a whole.
  const auto Save_Of = [this](const TEmpire& Of, const std::string& File) {
    Random_State = 3;
    EXPECT_TRUE(Save_Empire(Of, Temp.Path() + File, true)) << Last_Game_File_Error();
    return File_Bytes(Temp.Path() + File);
  };
  const Bytes First = Save_Of(Empire(1), "first.emp");
  const Bytes Second = Save_Of(Empire(2), "second.emp");

  // Names are lower-cased: the file saved as First.EMP is first.emp.
  ASSERT_TRUE(Load_Empire(Empire(2), Temp.Path() + "First.EMP", 2, true)) << Last_Game_File_Error();
  EXPECT_EQ(Empire(2).Get_Name(), Empire(1).Get_Name());
  // Empire 2 was filled from the first empire's file and writes the same bytes as empire 1 did, so
  // the slot an empire is loaded into does not show in its file.
  EXPECT_EQ(Save_Of(Empire(2), "again.emp"), First);

  Bytes Cut = Second;
  Cut.resize(Second.size() / 2);
  Write_Bytes(Temp.Path() + "cut.emp", Cut);
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Load_Empire(Empire(1), Temp.Path() + "cut.emp", 1, true));
  EXPECT_EQ(Last_Box().Text, "Unable to load empire \"" + Temp.Path() + "cut.emp\".");
  // Half of the other empire's file had been there to read when the load failed. Empire 1 must
  // show none of it.
  EXPECT_EQ(Save_Of(Empire(1), "after.emp"), First);

  // Filled in place: what the file does not hold (the colour) stays.
  Empire(2).Set_Color(0x123456);
  ASSERT_TRUE(Load_Empire(Empire(2), Temp.Path() + "second.emp", 2, true)) << Last_Game_File_Error();
  EXPECT_EQ(Empire(2).Color, 0x123456u);
}

TEST_F(Game_Files, PlayerChangesFilesCarryTheirTurnAndPlayer) {
  Game_Options().Game_Id = 77;
  Game_Options().Turn_Id = 88;
  // The number that goes into the file's header as its player, and the one Player_Changes_Refusal
  // later compares that header with.
  Current_Player = 2;
  ASSERT_TRUE(Save_Player_Changes_File(Temp.Path() + "Orders_2.PLR")) << Last_Game_File_Error();
  TStream_Reader Reader(TStream_Reader::Load_File(Temp.Path() + "orders_2.plr"));
  // The order is that of the file: scramble header, version text, orders header. File_Version has
  // to be set before the orders header is read, because which of its fields are present depends on
  // the version.
  Read_Scramble_Header(Reader);
  File_Version = Read_String(Reader);
  const TPlayer_Changes_Header Header = Read_Player_Changes_Header(Reader);
  End_Scramble_Read(Reader);
  EXPECT_EQ(Header.Date, 24005);
  EXPECT_EQ(Header.Game_Id, 77);
  EXPECT_EQ(Header.Turn_Id, 88);
  EXPECT_EQ(Header.Player, 2);
  // An empty text means that the file is accepted; otherwise the text is the question put to the
  // host.
  EXPECT_EQ(Player_Changes_Refusal(Header, Temp.Path() + "orders_2.plr"), "");

  const std::string Prefix = "The player file \"orders_2.plr\" is for ";
  const std::string Go_On = "(this player will be controlled by the computer for this turn)";
  struct Case {
    const char* What;
    int32_t Date, Game_Id, Turn_Id;
    std::string Text;
  };
  // Together the cases fix the order of the checks. The first has a wrong date and a wrong turn id
  // and gets the date's text. The second differs in both game (1 for 77) and turn (87 for 88) and
  // gets the turn's text. The game id therefore comes last of these three.
  const Case Cases[] = {
      // The date is checked first, whatever the turn id.
      {"previous date", 24004, 77, 1,
       Prefix + "date " + Tenths_Text(24004) + ", but the current game date is " + Tenths_Text(24005) +
           ". Do you want to continue processing the turn? " + Go_On},
      {"older distribution of the turn", 24005, 1, 87,
       Prefix + "a different turn than the current game. Do you want to continue processing the turn? " + Go_On},
      {"another game", 24005, 76, 88,
       Prefix + "a different game than this one. Do you want to continue processing the turn? " + Go_On},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TPlayer_Changes_Header Other = Header;
    Other.Date = C.Date;
    Other.Game_Id = C.Game_Id;
    Other.Turn_Id = C.Turn_Id;
    // The path has a folder in it, but the text names the file alone, as Prefix has it.
    EXPECT_EQ(Player_Changes_Refusal(Other, "C:\\games\\orders_2.plr"), C.Text);
  }

  // The spare field: 0 (another writer's, "not stated") passes; another
  // player's number refuses; before 1.72 the field is not there.
  TPlayer_Changes_Header Spare = Header;
  Spare.Player = 0;
  EXPECT_EQ(Player_Changes_Refusal(Spare, "orders_2.plr"), "");
  Spare.Player = 3;
  EXPECT_EQ(Player_Changes_Refusal(Spare, "orders_2.plr"),
            "The player file \"orders_2.plr\" was saved by player 3, not by player 2. Do you want to continue "
            "processing the turn? " + Go_On);
  // The check goes by the global File_Version, not by anything in the header. The same player 3
  // that was refused just above passes under 1.71. The global is put back at once, as later code
  // reads it too.
  File_Version = "1.71";
  EXPECT_EQ(Player_Changes_Refusal(Spare, "orders_2.plr"), "");
  File_Version = Current_File_Version;
}

// Files written once by this code and checked in: every later build must read
// them and write the same bytes again, so a change to the stream layer, the
// scrambler or a record's form cannot slip by unnoticed. ORQ_WRITE_GOLDEN=1
// writes them anew (only for a deliberate change of format), or
// ORQ_WRITE_GOLDEN=<file> the one named.
TEST_F(Game_Files, GoldenFilesReadAndWriteAgainByteForByte) {
  const std::string Golden = std::string(ORQ_SOURCE_DIR) + "/tests/fixtures/game_files/";
  const bool Write_Golden = std::getenv("ORQ_WRITE_GOLDEN") != nullptr;
  // The draw the stored files were written under. With another number the saves below would differ
  // from them although nothing in the format had changed.
  constexpr uint32_t Draw = 11;
  struct Kind {
    const char* File;
    std::function<bool(const std::string&)> Save;
    std::function<bool(const std::string&)> Load;
  };
  // The order counts: each file is read into the world that those before it left, and the orders
  // file can only be read where its date and ids fit the game. Moving an entry can change what a
  // later one writes.
  const Kind Kinds[] = {
      {"small.gam",
       [](const std::string& Path) {
         std::string Name = Path;
         return Save_Game(false, false, Name, false);
       },
       [](const std::string& Path) { return Load_Game(Path, false, false, false, true, false); }},
      {"small.map", Save_Map, Load_Map},
      {"small.emp", [](const std::string& Path) { return Save_Empire(Empire(1), Path, true); },
       [](const std::string& Path) { return Load_Empire(Empire(1), Path, 1, true); }},
      {"gamesetup.dat", Save_Game_Setup, Load_Game_Setup},
      {"small.plr",
       [](const std::string& Path) {
         // Set in both functions of this entry, because the saved header carries this number and
         // the load refuses a file that names another player.
         Current_Player = 1;
         return Save_Player_Changes_File(Path);
       },
       [](const std::string& Path) {
         Current_Player = 1;
         bool Go_On = false;
         return Load_Player_Changes_File(Path, Go_On, true);
       }},
  };
  // ORQ_WRITE_GOLDEN=<file> writes that file alone, on the world the golden
  // files before it were read into.
  const std::string Only = Write_Golden && std::string(std::getenv("ORQ_WRITE_GOLDEN")) != "1"
                               ? std::string(std::getenv("ORQ_WRITE_GOLDEN"))
                               : std::string();
  for (const Kind& K : Kinds) {
    SCOPED_TRACE(K.File);
    if (Write_Golden && (Only.empty() || Only == K.File)) {
      std::filesystem::create_directories(Golden);
      Random_State = Draw;
      ASSERT_TRUE(K.Save(Golden + K.File)) << Last_Game_File_Error();
      // A file just written is not read back in the same run. When one file is named, the others
      // still take the path below: they are read, which builds the world the named one is written
      // from, and compared as usual.
      continue;
    }
    const Bytes Stored = File_Bytes(Golden + K.File);
    // Also fails when the stored file is not there at all, since File_Bytes gives nothing for a
    // missing one.
    ASSERT_FALSE(Stored.empty());
    ASSERT_TRUE(K.Load(Golden + K.File)) << Last_Game_File_Error();
    // Set after the load and not before it, because loading a game puts the saved seed into
    // Random_State.
    Random_State = Draw;
    ASSERT_TRUE(K.Save(Temp.Path() + K.File)) << Last_Game_File_Error();
    EXPECT_EQ(File_Bytes(Temp.Path() + K.File), Stored);
  }
}

TEST_F(Game_Files, AnAutosaveGoesToTheSaveFolderAndIsKnownAsOneWhenLoaded) {
  Game_Options().Save_Folder = Temp.Path();
  std::string Name;
  // The name goes in empty and comes back filled. The date 24005 ends in 5, hence slot 5.
  ASSERT_TRUE(Save_Game(false, true, Name, false)) << Last_Game_File_Error();
  EXPECT_TRUE(std::filesystem::exists(Temp.Path() + "AUTOSAV5.GAM"));
  EXPECT_EQ(Lower_Case(File_Name_Part(Name)), "autosav5.gam");
  ASSERT_TRUE(Load_Game(Name, false, false, false, true, false)) << Last_Game_File_Error();
  EXPECT_TRUE(Loaded_Game_Was_Autosave());
  EXPECT_FALSE(Loaded_Game_Was_Per_Player_Save());

  // A game saved on a machine whose save folder was elsewhere: this
  // machine's folder stays, so the next autosave lands where it chose.
  TTemp_Folder Elsewhere;
  Game_Options().Save_Folder = Elsewhere.Path();
  std::string Foreign = Temp.Path() + "Foreign.gam";
  ASSERT_TRUE(Save_Game(false, false, Foreign, false)) << Last_Game_File_Error();
  Game_Options().Save_Folder = Temp.Path();
  ASSERT_TRUE(Load_Game(Foreign, false, false, false, true, false)) << Last_Game_File_Error();
  EXPECT_EQ(Game_Options().Save_Folder, Temp.Path());
  ASSERT_TRUE(Save_Game(false, true, Name, false)) << Last_Game_File_Error();
  // With the line after it this shows that the name is the chosen folder followed directly by the
  // file name: the lengths leave no room for a folder in between, and the start is the folder
  // itself.
  EXPECT_EQ(File_Name_Part(Name).size(), Name.size() - Temp.Path().size());
  EXPECT_EQ(Name.substr(0, Temp.Path().size()), Temp.Path());
}

// --- orders files at the host -------------------------------------------------------------------

namespace {

// Player 2's turn on the game the host distributed, then the host with that
// game back, ready to read the orders file.
class Orders_Files : public Game_Files {
protected:
  // Sets the ids, play style and other options of the distributed game before saving it. Play
  // style 2 makes the host ask about a file it cannot use; under 1 it does not ask.
  void SetUp() override {
    Game_Files::SetUp();
    Use_Minimum_Password_Hash_Limits();
    Game_Options().Game_Id = 77;
    Game_Options().Turn_Id = 88;
    Game_Options().Play_Style = 2;
    Game_Options().Cheat_Codes_Allowed = false;
    Game_Options().Compute_Data_Checksums();
    // The share the refund test reckons with, so the two have to be changed together.
    Game_Settings->Scrap_Facility_Percent_Returned = 50;
    Home = Colonies_Of(2).front();
    // Comes last, because Back_To_Host reads this file: whatever is to belong to the distributed
    // game must be in place by now. A test that changes the host's side afterwards has to save
    // Host.gam again.
    Host = Save("Host.gam");
  }
  void TearDown() override {
    // The lower limits are not part of the fixture and would otherwise stay in force for the tests
    // that run later.
    Use_Interactive_Password_Hash_Limits();
    Game_Files::TearDown();
  }
  // Looked up anew on each call and therefore right after a load as well. A reference kept across
  // Send_Orders may belong to an object the load has replaced.
  TPlanet_Owner& Colony() { return *Object(Home).Get_Planet_Owner(); }
  // Player 2 saves his orders; the host then has its distributed game back.
  std::string Send_Orders(const std::string& File = "host_0002.plr") {
    Current_Player = 2;
    EXPECT_TRUE(Save_Player_Changes_File(Temp.Path() + File)) << Last_Game_File_Error();
    // From here on the player's changes exist only in the orders file. Whatever of them a test
    // finds later was taken over by the merge and was not simply left in memory.
    Back_To_Host();
    return Temp.Path() + File;
  }
  void Back_To_Host() {
    EXPECT_TRUE(Load_Game(Temp.Path() + "Host.gam", false, true, false, true, false)) << Last_Game_File_Error();
    Current_Player = 2;
    // The colony is looked up again because the object list has just been read anew.
    Home = Colonies_Of(2).front();
  }
  bool Read_Orders(const std::string& Path, bool& Go_On, bool Quiet = true) {
    return Load_Player_Changes_File(Path, Go_On, Quiet);
  }

  uint16_t Home = 0;
  Bytes Host;
};

}  // namespace

TEST_F(Orders_Files, TheHostTakesWhatThePlayerMayChangeAndKeepsTheRest) {
  TEmpire& Player = Empire(2);
  // What a player does during his turn.
  Player.Set_Email_And_Password("two@example.org", "  Opal ");
  Player.Waypoints[3].Name = "Gate";
  Player.Waypoints[3].System = 2;
  Player.Research->Repeat_Projects = !Player.Research->Repeat_Projects;
  System_List().Get_System(1)->Set_Notes(2, "Rich nebula");
  // The test edits the objects directly and not through the game's own commands, so it sets the
  // Changed mark itself, here for the system and below for the planet.
  System_List().Get_System(1)->Changed = true;
  Object(Home).Set_Name("New Capital");
  Colony().Colony_Type = "Research";
  Colony().Minister_Control = true;
  Object(Home).Changed = true;
  // What he may not do.
  const bool Was_Eliminated = Player.Eliminated;
  // Each forbidden value is first noted and then changed to something different, so a merge that
  // took over the file's value could not pass unseen.
  Player.Eliminated = !Was_Eliminated;
  Player.Network_Player_Name = "Impostor";
  const uint16_t Level = Player.Research->Get_Tech_Level(1);
  Player.Research->Set_Tech_Level(1, static_cast<uint16_t>(Level + 3));
  const uint8_t Turns = Colony().Atmosphere_Turns;
  const bool Homeworld = Colony().Homeworld;
  Colony().Atmosphere_Turns = static_cast<uint8_t>(Turns + 9);
  Colony().Homeworld = !Homeworld;
  const int32_t People = Colony().Population->Get_Total();
  Colony().Population->Add(2, 5000);  // people from nowhere
  const std::string Orders = Send_Orders();

  bool Go_On = false;
  ASSERT_TRUE(Read_Orders(Orders, Go_On)) << Last_Game_File_Error();
  EXPECT_TRUE(Go_On);
  // Fetched again, because Player refers to the empire from before Send_Orders loaded the host's
  // game.
  TEmpire& Merged = Empire(2);
  EXPECT_EQ(Merged.Get_Email(), "two@example.org");
  // Set as "  Opal " and accepted as "opal": outer blanks and case do not count.
  EXPECT_TRUE(Merged.Check_Password("opal"));
  EXPECT_EQ(Merged.Waypoints[3].Name, "Gate");
  EXPECT_EQ(System_List().Get_System(1)->Get_Notes(2), "Rich nebula");
  EXPECT_EQ(Object(Home).Get_Name(), "New Capital");
  EXPECT_EQ(Colony().Colony_Type, "Research");
  EXPECT_TRUE(Colony().Minister_Control);

  EXPECT_EQ(Merged.Eliminated, Was_Eliminated);
  EXPECT_EQ(Merged.Network_Player_Name, "");
  EXPECT_EQ(Merged.Research->Get_Tech_Level(1), Level);
  EXPECT_EQ(Colony().Atmosphere_Turns, Turns);
  EXPECT_EQ(Colony().Homeworld, Homeworld);
  EXPECT_EQ(Colony().Population->Get_Total(), People);
  // Nothing of player 1 changed.
  EXPECT_EQ(Empire(1).Get_Email(), "one@example.org");
}

TEST_F(Orders_Files, ScrappedFacilitiesAreRefundedAndInventedOnesRefused) {
  ASSERT_TRUE(Colony().Facilities && Colony().Facilities->Get_Count() > 0);
  const TFacility_Storage& First = *Colony().Facilities->Get_Item(1);
  // Kind, the count and the refund are all taken before the facility is removed, as First refers
  // to an entry of the list and may not be used once that entry is gone.
  const uint16_t Kind = First.Get_Facility_Id();
  const int32_t Count = Colony().Facilities->Get_Total_Count();
  const int32_t Minerals = Empire(2).Stored_Amounts[1];
  // The cost in the first resource times the 50 percent set in SetUp: a cost of 300 gives 150
  // back.
  const int32_t Refund = static_cast<int32_t>(Round_To_Int(static_cast<double>(First.Get_Facility()->Cost.Get_Amount(1)) * 50 / 100.0));

  // Scrapped on the player's machine: his own refund is not what counts.
  Colony().Facilities->Remove_Facility(1, 1);
  // A large sum that must not arrive. The host works out the refund itself from the facility that
  // is missing, so its stock ends at Minerals + Refund without the million.
  Empire(2).Stored_Amounts[1] += 1000000;
  Object(Home).Changed = true;
  const std::string Scrapped = Send_Orders();
  bool Go_On = false;
  ASSERT_TRUE(Read_Orders(Scrapped, Go_On)) << Last_Game_File_Error();
  EXPECT_EQ(Colony().Facilities->Get_Total_Count(), Count - 1);
  EXPECT_EQ(Empire(2).Stored_Amounts[1], Minerals + Refund);

  // A file with more facilities than the host knows keeps the host's.
  Back_To_Host();
  // Three more than the host holds, of a kind it does have. The list is then not accepted in part:
  // the host's count stays, and its minerals do not move either, since nothing was scrapped.
  Colony().Facilities->Add_Facilities(Kind, 3);
  Object(Home).Changed = true;
  const std::string Invented = Send_Orders();
  ASSERT_TRUE(Read_Orders(Invented, Go_On)) << Last_Game_File_Error();
  EXPECT_EQ(Colony().Facilities->Get_Total_Count(), Count);
  EXPECT_EQ(Empire(2).Stored_Amounts[1], Minerals);
}

TEST_F(Orders_Files, QueueProgressNeverRisesAboveTheHostsUnlessCheatsAreAllowed) {
  for (const bool Cheats : {false, true}) {
    SCOPED_TRACE(Cheats);
    // Set before Host.gam is saved, so that the option is part of the game the orders are later
    // merged into.
    Game_Options().Cheat_Codes_Allowed = Cheats;
    Colony().Construction_Queue->Fill_Progress();
    Colony().Construction_Queue->Build_Mode_Turns = 2;  // a slow build runs at the host
    Host = Save("Host.gam");
    const int32_t Host_Progress = Colony().Construction_Queue->Get_Progress_Total();

    TConstruction_Queue& Played = *Colony().Construction_Queue;
    Played.Fill_Progress();
    // The player ends the slow build in his file and claims an emergency build. The merge keeps
    // the host's 2 turns, and while those run the emergency build is turned down; the hold mark,
    // his to set, goes through.
    Played.Build_Mode_Turns = 0;
    Played.Emergency_Build = true;
    Played.On_Hold = true;
    Object(Home).Changed = true;
    // Read before the orders are sent, since Played belongs to the world that Send_Orders
    // replaces.
    const int32_t Claimed = Played.Get_Progress_Total();
    const std::string Orders = Send_Orders();
    bool Go_On = false;
    ASSERT_TRUE(Read_Orders(Orders, Go_On)) << Last_Game_File_Error();
    const TConstruction_Queue& Merged = *Colony().Construction_Queue;
    EXPECT_TRUE(Merged.On_Hold);
    EXPECT_EQ(Merged.Build_Mode_Turns, 2);
    EXPECT_FALSE(Merged.Emergency_Build);  // not while the host's build mode runs
    EXPECT_EQ(Merged.Get_Progress_Total(), Cheats ? Claimed : Host_Progress);
  }
}

TEST_F(Orders_Files, AFileOfAnotherPlayerOrTurnIsRefusedAndTheHostAsks) {
  const std::string Orders = Send_Orders();
  struct Case {
    const char* What;
    uint8_t Reader;
    int32_t Turn_Id;
    uint8_t Play_Style;
    bool Quiet;
    bool Asked;
  };
  // The file is player 2's for turn 88, so each row has a reason to be refused: reader 1, or turn
  // 89. A question is asked only where the host is not quiet and the play style is 2. The last two
  // rows repeat the first with one of these changed.
  const Case Cases[] = {
      {"another player's file", 1, 88, 2, false, true},
      {"another turn", 2, 89, 2, false, true},
      {"quiet host", 1, 88, 2, true, false},
      {"same machine", 1, 88, 1, false, false},
  };
  const Bytes Before = Save("Before.gam");
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Current_Player = C.Reader;
    Game_Options().Turn_Id = C.Turn_Id;
    Game_Options().Play_Style = C.Play_Style;
    Headless_Interface_Log().Clear();
    // Starts as true, so a false afterwards is the work of the question. Where none is asked the
    // file is still refused, but the turn goes on without it.
    bool Go_On = true;
    EXPECT_FALSE(Read_Orders(Orders, Go_On, C.Quiet));
    // Headless questions answer No: the host stops the turn when asked.
    EXPECT_EQ(Go_On, !C.Asked);
    EXPECT_EQ(Headless_Interface_Log().Questions.size(), C.Asked ? 1u : 0u);
    if (C.Asked) {
      EXPECT_EQ(Headless_Interface_Log().Questions.back().Title, "Player File Error");
    }
    // The case's settings are undone before the comparison. The ids and the play style belong to
    // the saved game and would show as a difference the refused file did not cause.
    Game_Options().Turn_Id = 88;
    Game_Options().Play_Style = 2;
    Current_Player = 2;
    EXPECT_EQ(Save("Before.gam"), Before);
  }
}

TEST_F(Orders_Files, ADamagedOrdersFileChangesNothing) {
  Empire(2).Set_Email_And_Password("two@example.org", "");
  Object(Home).Set_Name("Renamed");
  Object(Home).Changed = true;
  const std::string Orders = Send_Orders();
  const Bytes Good = File_Bytes(Orders);
  const Bytes Before = Save("Before.gam");
  for (const size_t Cut : {Good.size() / 4, Good.size() / 2, Good.size() - 1}) {
    SCOPED_TRACE(Cut);
    Bytes Bad = Good;
    Bad.resize(Cut);
    Write_Bytes(Temp.Path() + "bad_0002.plr", Bad);
    Headless_Interface_Log().Clear();
    // Starts as false and must come back true: a file that cannot be read is reported, but it does
    // not stop the turn.
    bool Go_On = false;
    EXPECT_FALSE(Read_Orders(Temp.Path() + "bad_0002.plr", Go_On, false));
    EXPECT_TRUE(Go_On);
    EXPECT_FALSE(World_Busy);
    ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
    EXPECT_EQ(Last_Box().Text, "Unable to load empire \"" + Temp.Path() + "bad_0002.plr\".");
    EXPECT_EQ(Save("Before.gam"), Before);
  }
}

// --- the command line -----------------------------------------------------------------------------

namespace {

// Runs the program's command line against a saved two-player game with a master password and a
// password for player 2. Run loads the game from disk each time, so a change a test makes in
// memory counts only after it has saved the game again.
class Command_Line : public Game_Files {
protected:
  void SetUp() override {
    Game_Files::SetUp();
    Use_Minimum_Password_Hash_Limits();
    Game_Options().Compute_Data_Checksums();
    Game_Options().Set_Master_Password("Quadle");
    Empire(2).Set_Email_And_Password("", "Opal");
    Game_Options().Play_Style = 2;
    Game_Options().Simultaneous_Movement = true;
    // Saved under the name the host gives the next turn's game (lower case),
    // so that the host's save replaces it; the runs name it in other letters.
    Game_Options().Game_File_Name = "Orion.gam";
    std::string Name = Path_Settings->Get_Savegame_Folder() + "orion.gam";
    // Saved last, once the passwords, checksums and play style are set, as the runs see nothing
    // but this file.
    ASSERT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
  }
  void TearDown() override {
    No_Dialogs = false;
    Use_Interactive_Password_Hash_Limits();
    Game_Files::TearDown();
  }
  // True only for a run that opens a player's turn. A host's run, the help and a refusal all give
  // false, and Exit_Code tells them apart.
  bool Run(const std::vector<std::string>& Parameters) {
    // Cleared before each run, so that a run with -nd does not silence the messages of the next
    // one.
    No_Dialogs = false;
    return Run_Command_Line(Parameters, Exit_Code);
  }

  // Not one of the codes 0 to 7, so a first run that sets no code is noticed.
  int32_t Exit_Code = -1;
};

}  // namespace

TEST_F(Command_Line, TheHostProcessesTheTurnOnlyWithTheMasterPassword) {
  // Processed: the turn was run, and ended done (0) or unsaved (5).
  constexpr int32_t Processed = -2;
  struct Case {
    const char* What;
    std::vector<std::string> Parameters;
    int32_t Exit;
  };
  // "abc" is read as player 0, which is the host. A name whose file does not exist ends with
  // Exit_Done, while a name with a folder in it is refused as not loaded. The rows run one after
  // another on the same save, so a later row meets a game whose turn has already been processed.
  const Case Cases[] = {
      {"other case and blanks", {"Orion.gam", "  qUADLE ", "0"}, Processed},
      {"player 'abc' is the host", {"Orion.gam", "quadle", "abc"}, Processed},
      {"no player number, -nd anywhere", {"Orion.gam", "-ND", "quadle"}, Processed},
      {"wrong password", {"Orion.gam", "opal", "0"}, Exit_Wrong_Host_Password},
      {"no such game", {"Nowhere.gam", "quadle"}, Exit_Done},
      {"a path for a game", {"../Orion.gam", "quadle"}, Exit_Game_Not_Loaded},
      {"a mod folder outside the program", {"Orion.gam", "quadle", "0", "../mods"}, Exit_Bad_Mod_Folder},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_FALSE(Run(C.Parameters));
    if (C.Exit == Processed) {
      EXPECT_TRUE(Exit_Code == Exit_Done || Exit_Code == Exit_Turn_Not_Saved) << Exit_Code;
    } else {
      EXPECT_EQ(Exit_Code, C.Exit);
    }
  }
}

TEST_F(Command_Line, PlayerNumbersAreReadWithTheirSignAndAboveTwentyAreRefused) {
  // 21 stands for every number above 20, also for one with too many digits for an int32_t, so that
  // it is refused and not taken for the host. A negative number, or text that is not a number to
  // its last character, gives 0.
  const std::vector<std::pair<std::string, int32_t>> Cases = {
      {"+1", 1},    {" 7 ", 7},  {"20", 20}, {"21", 21}, {"1000", 21}, {"99999999999999999999", 21},
      {"0", 0},     {"-3", 0},   {"abc", 0}, {"", 0},    {"+", 0},     {"1x", 0},
  };
  for (const auto& [Text, Player] : Cases) EXPECT_EQ(Command_Line_Player(Text), Player) << "\"" << Text << "\"";
  EXPECT_EQ(Command_Line_Kind({}), TCommand_Line_Kind::Game);
  EXPECT_EQ(Command_Line_Kind({"Orion.gam", "x", "--help"}), TCommand_Line_Kind::Help);
  EXPECT_EQ(Command_Line_Kind({"Orion.gam", "x"}), TCommand_Line_Kind::Host);
  // -nd is left out when the parameters are counted, so "+2" is still the third and names the
  // player. "--help" wins wherever it stands.
  EXPECT_EQ(Command_Line_Kind({"-nd", "Orion.gam", "x", "+2"}), TCommand_Line_Kind::Player_Turn);
  EXPECT_EQ(Command_Line_Kind({"Orion.gam", "x", "1000"}), TCommand_Line_Kind::Refused);
  EXPECT_FALSE(Run({"Orion.gam", "quadle", "21"}));
  EXPECT_EQ(Exit_Code, Exit_Game_Not_Loaded);
}

TEST_F(Command_Line, APlayerOpensHisTurnWithHisPasswordOnTheGamesDataFiles) {
  EXPECT_TRUE(Run({"Orion.gam", " OPAL", "2"}));
  EXPECT_EQ(Exit_Code, Exit_Done);
  EXPECT_EQ(Current_Player, 2);
  EXPECT_EQ(Current_System, Empire(2).Home_System);
  EXPECT_EQ(Current_Sector, Empire(2).Home_Sector);

  // The master password opens the host's turn only; it is no key to a player's.
  EXPECT_FALSE(Run({"Orion.gam", "quadle", "2"}));
  EXPECT_EQ(Exit_Code, Exit_Player_Refused);
  // The password is right for player 2, but a game of two empires has no player 7, and that ends
  // as a game not loaded and not as a player refused.
  EXPECT_FALSE(Run({"Orion.gam", "opal", "7"}));
  EXPECT_EQ(Exit_Code, Exit_Game_Not_Loaded);

  // Other data files: the player is told (unless -nd) and refused.
  Game_Options().Components_Checksum += 1;
  std::string Name = Path_Settings->Get_Savegame_Folder() + "orion.gam";
  // The altered checksum has to reach the file, because the run compares what the loaded game
  // holds with the data files it finds.
  ASSERT_TRUE(Save_Game(false, false, Name, false));
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Run({"Orion.gam", "opal", "2"}));
  EXPECT_EQ(Exit_Code, Exit_Player_Refused);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Last_Box().Title, "Invalid Data Files");
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Run({"-nd", "Orion.gam", "opal", "2"}));
  EXPECT_EQ(Exit_Code, Exit_Player_Refused);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

TEST_F(Command_Line, NothingIsCopiedBeforeThePasswordWasChecked) {
  // The history saved beside the game replaces the history folder's files
  // only once the password was right. The run takes its scratch folder
  // first, as every writer does (taking it empties it).
  History_Log_File(1);
  const std::string Log = Program_Folder + "history/" + Run_History_Folder_Name() + "/plr_1_log.txt";
  const auto Write_Log = [&Log](const std::string& Text) { std::ofstream(Log, std::ios::trunc) << Text; };
  const auto Read_Log = [&Log] {
    std::ifstream In(Log);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  };
  std::filesystem::create_directories(Program_Folder + "history/" + Run_History_Folder_Name());
  Write_Log("saved");
  std::string Name = Path_Settings->Get_Savegame_Folder() + "orion.gam";
  // The fourth argument makes the save take the history along. The copy beside the game then says
  // "saved" and the running folder, after the next line, "this turn", so the text found later
  // tells whether the copy was brought back.
  ASSERT_TRUE(Save_Game(false, false, Name, true));
  Write_Log("this turn");
  EXPECT_FALSE(Run({"Orion.gam", "wrong", "0"}));
  EXPECT_EQ(Exit_Code, Exit_Wrong_Host_Password);
  EXPECT_EQ(Read_Log(), "this turn");
  EXPECT_FALSE(Run({"Orion.gam", "quadle", "0"}));
  EXPECT_NE(Exit_Code, Exit_Wrong_Host_Password);
  EXPECT_EQ(Read_Log().rfind("saved", 0), 0u);  // the turn may add to it
}

TEST_F(Command_Line, HelpListsEveryExitCode) {
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Run({"--help"}));
  const std::string Printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Exit_Code, Exit_Done);
  // Each code is looked for between double blanks, as the help lists it, so a digit inside some
  // other text does not count. A new exit code needs the upper bound raised.
  for (int32_t Code = 0; Code <= 7; ++Code)
    EXPECT_NE(Printed.find("  " + std::to_string(Code) + "  "), std::string::npos) << Code;
  EXPECT_NE(Printed.find("goes to standard error"), std::string::npos) << Printed;
  EXPECT_NE(Printed.find("The host needs no display"), std::string::npos) << Printed;
}

// A host started by a script cannot click away the error window: with -nd a
// faulty AI script of a computer-played empire is written to standard error
// and the turn is processed and saved; without it the window opens.
TEST_F(Command_Line, AFaultyAIScriptDoesNotStopAHostRunWithNd) {
  std::ifstream In(std::string(ORQ_SOURCE_DIR) + "/ai/Default_AI_Settings.txt");
  // The extra brackets around the first argument keep the line from being read as the declaration
  // of a function.
  std::string Script((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  const size_t Key = Script.find("Personality Group ");
  ASSERT_NE(Key, std::string::npos);
  // Searched from the key onwards, so that the value spoiled is the first one after it that begins
  // with 1, and no earlier setting.
  const size_t Value = Script.find(":= 1", Key);
  ASSERT_NE(Value, std::string::npos);
  Script.replace(Value, 4, ":= many");
  const std::string Race_Folder = Program_Folder + "pictures/races/Faulty/";
  std::filesystem::create_directories(Race_Folder);
  // The stream is a temporary and is closed at the end of the statement, so the script is complete
  // on disk before any run reads it.
  std::ofstream(Race_Folder + "Faulty_AI_Settings.txt") << Script;
  // The race name leads to the folder with the faulty script. It has to be in the saved game,
  // hence the save that follows.
  Empire(1).Set_Race("Faulty");
  std::string Game = Path_Settings->Get_Savegame_Folder() + "orion.gam";
  ASSERT_TRUE(Save_Game(false, false, Game, false)) << Last_Game_File_Error();
  const Bytes Saved = File_Bytes(Game);

  TScoped_Interface_Hooks Scope;
  std::vector<std::string> Windows;
  Interface_Hooks().Show_Data_File_Errors = [&Windows](const std::vector<std::string>&, const std::string& Title) {
    Windows.push_back(Title);
  };
  for (const bool Unattended : {true, false}) {
    SCOPED_TRACE(Unattended);
    Clear_AI_Settings();  // read the script afresh
    // The first round's run saved the next turn over this file. With the old bytes back, both
    // rounds start at 24005 and must end at 24006.
    Write_Bytes(Game, Saved);
    Windows.clear();
    std::vector<std::string> Parameters{"Orion.gam", "quadle"};
    if (Unattended) Parameters.push_back("-nd");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Run(Parameters));
    const std::string Logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Exit_Code, Exit_Done);
    EXPECT_EQ(Game_Date, 24006) << "the turn was processed";
    const std::string Title = "Ai Settings Errors: ";
    if (Unattended) {
      EXPECT_TRUE(Windows.empty());
      const size_t At = Logged.find(Title);
      ASSERT_NE(At, std::string::npos) << Logged;
      // The position was found in Logged and is used in its lower-cased copy, which holds as long
      // as lower-casing keeps the length. It makes sure that the file name comes after the title.
      EXPECT_NE(Lower_Case(Logged).find("faulty_ai_settings.txt", At), std::string::npos) << Logged;
      EXPECT_NE(Logged.find("\n  ", At), std::string::npos) << "its lines follow the title: " << Logged;
    } else {
      ASSERT_FALSE(Windows.empty());
      EXPECT_EQ(Windows[0].rfind(Title, 0), 0u) << Windows[0];
      EXPECT_EQ(Logged.find(Title), std::string::npos) << Logged;
    }
  }
  // The settings read from the faulty script would otherwise stay in memory for the tests that
  // follow.
  Clear_AI_Settings();
}

// A damaged file of any kind fails with its message and leaves the game as it was.
TEST_F(Game_Files, DamagedFilesOfEveryKindFailAndChangeNothing) {
  const std::string Golden = std::string(ORQ_SOURCE_DIR) + "/tests/fixtures/game_files/";
  struct Kind {
    const char* File;
    const char* Text;
    std::function<bool(const std::string&)> Load;
  };
  // The texts are the fixed beginnings of the messages. An orders file is reported as an empire,
  // so its text is the same as that of small.emp.
  const Kind Kinds[] = {
      {"small.gam", "Unable to load game ",
       [](const std::string& Path) { return Load_Game(Path, false, false, false, true, false); }},
      {"small.map", "Unable to load map ", Load_Map},
      {"small.emp", "Unable to load empire ",
       [](const std::string& Path) { return Load_Empire(Empire(1), Path, 1, true); }},
      {"gamesetup.dat", "Unable to load file ", Load_Game_Setup},
      {"small.plr", "Unable to load empire ",
       [](const std::string& Path) {
         Current_Player = 1;
         bool Go_On = false;
         return Load_Player_Changes_File(Path, Go_On, false);
       }},
  };
  const Bytes Before = Save("Before.gam");
  for (const Kind& K : Kinds) {
    const Bytes Good = File_Bytes(Golden + K.File);
    // Fails first if a stored file is missing, and makes sure there is enough of it for the cuts
    // below to mean something.
    ASSERT_GT(Good.size(), 64u) << K.File;
    for (const int Damage : {0, 1, 2}) {
      SCOPED_TRACE(std::string(K.File) + " damage " + std::to_string(Damage));
      Bytes Bad = Good;
      if (Damage == 0) Bad.resize(Good.size() / 2);
      if (Damage == 1) Bad.resize(Good.size() - 1);
      // Overwrites everything after the first third but keeps the length, so here the content is
      // damaged and no bytes are missing. The other two kinds end the file early, half way and by
      // a single byte.
      if (Damage == 2)
        for (size_t At = Good.size() / 3; At < Good.size(); ++At) Bad[At] = 0xFF;
      const std::string Path = Temp.Path() + "bad_" + K.File;
      Write_Bytes(Path, Bad);
      Headless_Interface_Log().Clear();
      EXPECT_FALSE(K.Load(Path));
      EXPECT_FALSE(World_Busy);
      ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
      EXPECT_EQ(Last_Box().Title, "Load Error");
      EXPECT_EQ(Last_Box().Text, std::string(K.Text) + "\"" + Path + "\".");
      // The same check for all five kinds: whatever the file was to fill, the whole game is saved
      // and compared, so a change outside the part being loaded is found as well.
      EXPECT_EQ(Save("Before.gam"), Before);
    }
  }
}
TEST_F(Orders_Files, CargoMayBeJettisonedButNotConjured) {
  // The host's colony holds 100 people of its race in its cargo hold.
  Colony().Cargo->Get_Population().Add(2, 100);
  // The people in the hold belong to the host's side, so the distributed game is saved again with
  // them.
  Host = Save("Host.gam");
  struct Case {
    const char* What;
    int32_t Hold;    // the hold's people in the orders file
    int32_t Landed;  // people moved from the hold onto the planet (negative: loaded)
    int32_t Merged_Hold;
    int32_t Merged_Landed;
  };
  // Hold and planet are weighed together: people may vanish but not appear. 140 in the hold with
  // 40 fewer on the planet is still the host's sum and is accepted. 300 with the planet unchanged
  // is 200 too many, so the host's 100 stay. In the third row 40 + 60 is the right sum, but the
  // planet has no room, so all 100 remain in the hold.
  const Case Cases[] = {
      {"jettisoned", 0, 0, 0, 0},
      {"some loaded from the planet", 140, -40, 140, -40},
      {"unloaded onto a planet with no room", 40, 60, 100, 0},
      {"people from nowhere", 300, 0, 100, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // The merge of the case before has changed the game, so each case starts from the host's file,
    // and On_Planet is counted only after that.
    Back_To_Host();
    const int32_t On_Planet = Colony().Population->Get_Total();
    TPopulation& Hold = Colony().Cargo->Get_Population();
    Hold.Clear();
    if (C.Hold > 0) Hold.Add(2, C.Hold);
    if (C.Landed > 0) Colony().Population->Add(2, C.Landed);
    // A negative number takes people off the planet by clearing it and adding back the rest as
    // race 2, the same number the hold is filled with.
    if (C.Landed < 0) {
      const int32_t Left = On_Planet + C.Landed;
      Colony().Population->Clear();
      Colony().Population->Add(2, Left);
    }
    Object(Home).Changed = true;
    const std::string Orders = Send_Orders();
    bool Go_On = false;
    ASSERT_TRUE(Read_Orders(Orders, Go_On)) << Last_Game_File_Error();
    EXPECT_EQ(Colony().Cargo->Get_Population().Get_Total(), C.Merged_Hold);
    EXPECT_EQ(Colony().Population->Get_Total(), On_Planet + C.Merged_Landed);
  }
}

TEST_F(Orders_Files, TreatiesAndIntelligenceSpendingStayTheHosts) {
  ASSERT_GE(Intel_Project_Count(), 1);
  TEmpire& Player = Empire(2);
  Player.Politics->Set_Treaty(1, Treaty_Trade_Alliance, true);
  // Makes the host's treaty 7 turns old, an age the player's 30 steps further down cannot be
  // mistaken for.
  for (int32_t Turn = 0; Turn < 7; ++Turn) Player.Politics->Increment_Treaty_Age(1);
  TIntel_Proj_Specific Project(&Player);
  Project.Set_Values(1, 1, 0);
  Project.Add_Spent(100);
  Player.Intelligence->Add_Project(Project);
  Host = Save("Host.gam");

  struct Case {
    const char* What;
    uint8_t Treaty;  // set in the orders file
    uint8_t Merged;
    uint16_t Merged_Age;
  };
  // War needs one side only, so it is taken over and its age begins at 0, not at the 30 in the
  // file. The alliance is refused, and then the old treaty stays together with its age of 7.
  const Case Cases[] = {
      {"war declared alone", Treaty_War, Treaty_War, 0},
      {"an alliance is not his to make", Treaty_Military_Alliance, Treaty_Trade_Alliance, 7},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Back_To_Host();
    TEmpire& Played = Empire(2);
    Played.Politics->Set_Treaty(1, C.Treaty, false);
    for (int32_t Turn = 0; Turn < 30; ++Turn) Played.Politics->Increment_Treaty_Age(1);
    // The file now claims 100 + 900 for this project, but the merge leaves it at the host's 100.
    // The extra project is taken over as a plan, while its 50 count as 0, since the host never
    // paid them.
    Played.Intelligence->Get_Project(1)->Add_Spent(900);  // more than the host spent
    TIntel_Proj_Specific Extra(&Played);
    Extra.Set_Values(1, 1, 5);
    Extra.Add_Spent(50);  // a project the host never saw
    Played.Intelligence->Add_Project(Extra);
    const std::string Orders = Send_Orders();
    bool Go_On = false;
    ASSERT_TRUE(Read_Orders(Orders, Go_On)) << Last_Game_File_Error();
    const TEmpire& Merged = Empire(2);
    EXPECT_EQ(Merged.Politics->Get_Treaty(1), C.Merged);
    EXPECT_EQ(Merged.Politics->Get_Treaty_Age(1), C.Merged_Age);
    // Meant for the refused alliance, where the host's mark as dominant party must survive the
    // false written above. After a declaration of war the second half is true and nothing is
    // asked.
    EXPECT_TRUE(Merged.Politics->Is_Dominant_Party(1) || C.Merged != Treaty_Trade_Alliance);
    ASSERT_EQ(Merged.Intelligence->Get_Project_Count(), 2);
    EXPECT_EQ(Merged.Intelligence->Get_Project(1)->Spent, 100);
    EXPECT_EQ(Merged.Intelligence->Get_Project(2)->Spent, 0);
  }
}

TEST_F(Orders_Files, TheResearchPlanIsThePlayersAndTheLevelsTheHosts) {
  TEmpire& Player = Empire(2);
  std::vector<uint16_t> Areas;
  // The first three areas this empire may research, whatever their numbers are, so the test does
  // not depend on the list of areas.
  for (int32_t Area = 1; Area <= Tech_Area_Count() && Areas.size() < 3; ++Area)
    if (Player.Research->Is_Area_Researchable(Area)) Areas.push_back(static_cast<uint16_t>(Area));
  ASSERT_EQ(Areas.size(), 3u);
  Player.Research->Add_To_Queue(Areas[0]);
  Player.Research->Add_To_Queue(Areas[1]);
  Host = Save("Host.gam");

  TEmpire_Research& Played = *Empire(2).Research;
  // The queue starts as Areas[0], Areas[1]. The swap puts Areas[1] first, which then gets priority
  // 3, Areas[2] is added as the third, and removing item 2 leaves Areas[1], Areas[2]. The merge
  // has to arrive at exactly this order.
  Played.Swap_Queue_Items(1, 2);
  Played.Set_Queue_Priority(1, 3);
  Played.Add_To_Queue(Areas[2]);
  Played.Remove_Queue_Item(2);  // Areas[0] leaves the queue
  const bool Repeat = !Played.Repeat_Projects;
  Played.Repeat_Projects = Repeat;
  Played.Set_Tech_Level(Areas[1], static_cast<uint16_t>(Played.Get_Tech_Level(Areas[1]) + 1));
  const std::string Orders = Send_Orders();
  // Read after Send_Orders, so this is the host's level and not the one the player raised by 1.
  const uint16_t Level = Empire(2).Research->Get_Tech_Level(Areas[1]);
  bool Go_On = false;
  ASSERT_TRUE(Read_Orders(Orders, Go_On)) << Last_Game_File_Error();
  const TEmpire_Research& Merged = *Empire(2).Research;
  ASSERT_EQ(Merged.Get_Queue_Count(), 2);
  EXPECT_EQ(Merged.Get_Queue_Item(1), Areas[1]);
  EXPECT_EQ(Merged.Get_Queue_Priority(1), 3);
  EXPECT_EQ(Merged.Get_Queue_Item(2), Areas[2]);
  EXPECT_EQ(Merged.Repeat_Projects, Repeat);
  EXPECT_EQ(Merged.Get_Tech_Level(Areas[1]), Level);
}

TEST_F(Orders_Files, TheLogKeepsTheHostsEntriesWithThePlayersReadMarks) {
  TEmpire& Player = Empire(2);
  for (const char* Title : {"First", "Second"})
    Player.Log->Add_Entry(2, 1, 0, Title, "Text", 0, 0, false, 0, 1, 1, 0, 0);
  // Entries count from 1, so "Second" is entry Count and "First" the one before it.
  const int32_t Count = Player.Log->Get_Count();
  Host = Save("Host.gam");

  TEmpire& Played = Empire(2);
  Played.Log->Mark_All_Read();
  // Changed after both were marked as read. The entry no longer matches the host's, so its read
  // mark is not taken over, whereas the untouched one before it does get the date. The forged
  // entry is dropped, as the host's list decides which entries there are.
  Played.Log->Get_Entry(Count)->Text = "Rewritten";
  Played.Log->Add_Entry(2, 1, 0, "Forged", "Text", 0, 0, false, 0, 1, 1, 0, 0);
  const std::string Orders = Send_Orders();
  bool Go_On = false;
  ASSERT_TRUE(Read_Orders(Orders, Go_On)) << Last_Game_File_Error();
  const TEmpire_Log_Entry_List& Merged = *Empire(2).Log;
  ASSERT_EQ(Merged.Get_Count(), Count);
  EXPECT_EQ(Merged.Get_Entry(Count)->Text, "Text");
  EXPECT_EQ(Merged.Get_Entry(Count)->Read_Date, 0);  // it was not the entry the host holds
  EXPECT_EQ(Merged.Get_Entry(Count - 1)->Read_Date, Game_Date);
}

// --- what a save carries beside it --------------------------------------------------------------

namespace {

// Gives an empty text for a file that cannot be opened, so a missing file and an empty one look
// the same here.
std::string Whole_File(const std::string& Path) {
  std::ifstream In(Disk_Path(Path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

void Put_File(const std::string& Path, const std::string& Text) {
  std::ofstream Out(Disk_Path(Path), std::ios::binary | std::ios::trunc);
  Out << Text;
}

// The history files of this run, by name and text.
std::vector<std::pair<std::string, std::string>> Running_History() {
  std::vector<std::pair<std::string, std::string>> Files;
  const std::string Stats = History_Stats_File(1);
  // The folder is what is left of a history file's path once its name is cut off, separator
  // included.
  const std::string Folder = Stats.substr(0, Stats.size() - File_Name_Part(Stats).size());
  for (const auto& Entry : std::filesystem::directory_iterator(Disk_Path(Folder)))
    if (Entry.is_regular_file())
      Files.emplace_back(Lower_Case(Entry.path().filename().string()), Whole_File(Entry.path().string()));
  // A directory is listed in no fixed order; sorted, the result can be compared with a list
  // written out in the test.
  std::sort(Files.begin(), Files.end());
  return Files;
}

}  // namespace

// A save's name used before, by another game (the autosave slot every game
// of the folder shares by the date's last digit, a name saved over) or by
// the same game at a later turn: the save brings back its own history and
// replays alone, none of what the name held before.
TEST_F(Game_Files, ASaveCarriesExactlyTheHistoryAndReplaysOfTheGameSaved) {
  struct TCase {
    const char* Label;
    bool Autosave;
    int32_t First_Date, First_Game;
    int32_t Second_Date, Second_Game;
    bool Second_Turn_Based = true;
  };
  // 24003 and 24013 both end in 3, so the two autosaves share one slot. The third row goes back in
  // time within one game, so that the same game id alone must not be enough to keep the old files.
  const TCase Cases[] = {
      {"the autosave slot, two games", true, 24003, 101, 24013, 202},
      {"a named save, two games", false, 24003, 101, 24013, 202},
      {"one game saved over a later save of itself", false, 24010, 101, 24005, 101},
      // A simultaneous game keeps no replays of its own, nor another's.
      {"a named save, the second game simultaneous", false, 24003, 101, 24013, 202, false},
  };
  Game_Options().Save_Folder = Temp.Path();
  ASSERT_NE(Game_Settings, nullptr);
  // Replays are switched on for all rows, also for the simultaneous game.
  Game_Settings->Create_Combat_Replay = true;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    const std::string Named = Temp.Path() + "campaign.gam";
    // The first game: a war, a log text, a combat replay.
    Clear_History_Folder();
    Clear_Combat_Replays();
    Game_Date = Case.First_Date;
    Game_Options().Game_Id = Case.First_Game;
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Simultaneous_Movement = false;
    Put_File(History_Stats_File(1), "first game's score\n");
    Put_File(History_Events_File(1), "War breaks out.\n");
    Put_File(History_Log_File(1), "first game's log\n");
    Put_File(Combat_Replay_File(), "first game's combat");
    std::string Name = Named;
    // The name comes back changed, for an autosave to the slot's own name, and is therefore kept
    // in Saved and set again before the second save.
    ASSERT_TRUE(Save_Game(false, Case.Autosave, Name, true)) << Last_Game_File_Error();
    const std::string Saved = Name;

    // The second: a score line alone.
    Clear_History_Folder();
    Clear_Combat_Replays();
    Game_Date = Case.Second_Date;
    Game_Options().Game_Id = Case.Second_Game;
    Game_Options().Turn_Based_Movement = Case.Second_Turn_Based;
    Game_Options().Simultaneous_Movement = !Case.Second_Turn_Based;
    Put_File(History_Stats_File(1), "second game's score\n");
    Name = Named;
    ASSERT_TRUE(Save_Game(false, Case.Autosave, Name, true)) << Last_Game_File_Error();
    // Both saves must have landed on one file, or the checks after this would prove nothing.
    ASSERT_EQ(Name, Saved);
    const std::vector<TTurn_File> Beside = Saved_Turn_Files(Saved);
    // The first save left a score, events, a log and a replay under this name. Of those only the
    // score has a successor, and the other three must be gone.
    ASSERT_EQ(Beside.size(), 1u);
    EXPECT_EQ(Beside[0].Kind, TTurn_File_Kind::History_Copy);
    EXPECT_EQ(Beside[0].Own_Name, "plr_1_stats.txt");

    // A file of no save at all. The load has to clear the running folder before it brings the
    // history back, or this one would appear in the list below.
    Put_File(History_Events_File(2), "left in the running folder");
    // The fourth argument asks for the history and replays as well; the loads elsewhere in these
    // tests leave it false and bring back the game alone.
    ASSERT_TRUE(Load_Game(Saved, false, true, true, true, false)) << Last_Game_File_Error();
    EXPECT_EQ(Game_Date, Case.Second_Date);
    EXPECT_EQ(Running_History(), (std::vector<std::pair<std::string, std::string>>{
                                     {"plr_1_stats.txt", "second game's score\n"}}));
    EXPECT_FALSE(File_Exists(Combat_Replay_File())) << Whole_File(Combat_Replay_File());
  }
}
