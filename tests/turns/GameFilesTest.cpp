#include "turns/GameFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"

using namespace setup_test;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes File_Bytes(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

void Write_Bytes(const std::string& Path, const Bytes& Content) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Content.data()), static_cast<std::streamsize>(Content.size()));
}

// Four systems in a chain with two placed empires: homeworlds, colonies,
// facilities and whatever the setup gives them.
class Game_Files : public Setup_World {
protected:
  void SetUp() override {
    Setup_World::SetUp();
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Temp.Path() + "store");
    Reset_Scramble_State();
    Reset_Victory_Conditions();
    Make_Systems(4);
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
    Reset_Victory_Conditions();
    Reset_Scramble_State();
    Set_Settings_Store_Folder(Saved_Store);
    Setup_World::TearDown();
  }

  // Saves under a fixed draw, so two saves of the same world match byte for byte.
  Bytes Save(const std::string& File) {
    Random_State = 99;
    std::string Name = Temp.Path() + File;
    EXPECT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
    return File_Bytes(Temp.Path() + File);
  }
  static void Clear_World() {
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Reset_Victory_Conditions();
    Empire_Count = 0;
    Game_Date = 0;
  }
  static const TRecorded_Message& Last_Box() { return Headless_Interface_Log().Messages.back(); }

  TTemp_Folder Temp;
  std::string Saved_Store;
};

}  // namespace

TEST_F(Game_Files, SaveLoadSaveGivesTheSameBytes) {
  const Bytes First = Save("Round.gam");
  ASSERT_FALSE(First.empty());
  const std::string Home = Empire(2).Get_Name();
  const uint8_t Home_System = Empire(2).Home_System;
  const int32_t Objects = Space_Object_List().Count();
  Clear_World();

  TScoped_Links<TGame_File_Links> Saved_Links;
  int32_t Resumed = 0;
  Game_File_Links().Resume_Game = [&Resumed](bool Per_Player, bool Autosave, bool Players_Only, bool, bool) {
    EXPECT_FALSE(Per_Player || Autosave || Players_Only);
    ++Resumed;
  };
  ASSERT_TRUE(Load_Game(Temp.Path() + "Round.gam", false, false, false, false, false)) << Last_Game_File_Error();
  EXPECT_EQ(Resumed, 1);
  ASSERT_TRUE(Load_Game(Temp.Path() + "Round.gam", false, false, false, true, false));
  EXPECT_EQ(Resumed, 1);  // no resume asked for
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
  EXPECT_EQ(Save("Again.gam"), First);
}

TEST_F(Game_Files, SummaryIsPlainTextAtTheHeadOfTheFile) {
  Empire(1).Set_Empire_Name(std::string(45, 'N'), "");
  const std::string Summary = Game_Summary_Text();
  ASSERT_EQ(Summary.size(), 6u + 6 + 3 + 13 + 20 + 3 + 2u * 129);
  EXPECT_EQ(Summary.substr(0, 15), "  1.95 24005  2");
  EXPECT_EQ(Summary.substr(15, 13), "Turn Based   ");
  EXPECT_EQ(Summary.substr(28, 20), "Same Machine        ");
  const std::string First = Summary.substr(51, 129);
  EXPECT_EQ(First.substr(0, 3), "  1");
  EXPECT_EQ(First.substr(3, 40), std::string(40, 'N'));  // a longer name is cut
  const std::string Email = "one@example.org";
  EXPECT_EQ(First.substr(83, 40), std::string(40 - Email.size(), ' ') + Email);  // shorter ones right-aligned
  EXPECT_EQ(First.substr(123, 6), "Alive ");
  Empire(2).Eliminated = true;
  EXPECT_EQ(Game_Summary_Text().substr(51 + 129 + 123, 6), "Dead  ");

  // Unscrambled in the file, right after the header and the version text.
  const Bytes File = Save("Summary.gam");
  const std::string Text(File.begin(), File.end());
  EXPECT_NE(Text.find(Game_Summary_Text()), std::string::npos);
}

TEST_F(Game_Files, SaveNames) {
  const std::string Saves = Path_Settings->Get_Savegame_Folder();
  EXPECT_EQ(Per_Player_Save_Name("Orion.Test.gam", 3, 24005), Saves + "Orion_3_24005.gam");
  // The name comes from a file: whatever folder it names, only its base name is used.
  EXPECT_EQ(Per_Player_Save_Name(Temp.Path() + "Orion.gam", 3, 24005), Saves + "Orion_3_24005.gam");
  EXPECT_EQ(Per_Player_Save_Name("..\\..\\etc\\Orion.gam", 3, 24005), Saves + "Orion_3_24005.gam");
  const std::string Autosave = Autosave_Name(24017);
  EXPECT_EQ(Autosave, Game_Options().Get_Save_Game_Folder() + "AUTOSAV7.GAM");
  EXPECT_EQ(Autosave_Name(24027), Autosave);  // ten autosaves rotate

  // The name variable receives the lower-cased name.
  std::string Name = Temp.Path() + "MiXed.GAM";
  ASSERT_TRUE(Save_Game(false, false, Name, false));
  EXPECT_EQ(Name, Temp.Path() + "mixed.gam");
  EXPECT_TRUE(std::filesystem::exists(Temp.Path() + "MiXed.GAM"));

  std::string Empty;
  EXPECT_FALSE(Save_Game(false, false, Empty, false));
}

TEST_F(Game_Files, AFailedLoadLeavesTheGameAsItWas) {
  const Bytes Good = Save("Good.gam");
  const size_t Head = 40;  // scramble header, version and part of the summary
  struct Case {
    const char* What;
    size_t Cut;  // keep this many bytes; 0 keeps all and inverts a run of them
  };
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
    EXPECT_EQ(Save("After.gam"), Good);
  }

  // Quiet: no box; a missing file fails the same way.
  Headless_Interface_Log().Clear();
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
  EXPECT_EQ(File_Bytes(Temp.Path() + "Keep.gam"), Good);
  // Nothing left beside it.
  int32_t Files = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Temp.Path()))
    if (Entry.is_regular_file()) ++Files;
  EXPECT_EQ(Files, 1);
  Empire_Count = 2;
}

TEST_F(Game_Files, MapsRoundTripAndAFailedLoadChangesNothing) {
  const std::string Map = Temp.Path() + "Chain.map";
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
  Game_Options().Game_Id = 5;
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Load_Game_Setup(Temp.Path() + "Cut.dat"));
  EXPECT_EQ(Last_Box().Title, "Load Error");
  EXPECT_EQ(Last_Box().Text, "Unable to load file \"" + Temp.Path() + "Cut.dat\".");
  EXPECT_EQ(Game_Options().Game_Id, 5);
}

TEST_F(Game_Files, EmpireFilesRoundTripAndAFailedLoadLeavesTheEmpire) {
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
  EXPECT_EQ(Save_Of(Empire(2), "again.emp"), First);

  Bytes Cut = Second;
  Cut.resize(Second.size() / 2);
  Write_Bytes(Temp.Path() + "cut.emp", Cut);
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Load_Empire(Empire(1), Temp.Path() + "cut.emp", 1, true));
  EXPECT_EQ(Last_Box().Text, "Unable to load empire \"" + Temp.Path() + "cut.emp\".");
  EXPECT_EQ(Save_Of(Empire(1), "after.emp"), First);
}

TEST_F(Game_Files, PlayerChangesFilesCarryTheirTurnAndPlayer) {
  Game_Options().Game_Id = 77;
  Game_Options().Turn_Id = 88;
  Current_Player = 2;
  ASSERT_TRUE(Save_Player_Changes_File(Temp.Path() + "Orders_2.PLR")) << Last_Game_File_Error();
  TStream_Reader Reader(TStream_Reader::Load_File(Temp.Path() + "orders_2.plr"));
  Read_Scramble_Header(Reader);
  File_Version = Read_String(Reader);
  const TPlayer_Changes_Header Header = Read_Player_Changes_Header(Reader);
  End_Scramble_Read(Reader);
  EXPECT_EQ(Header.Date, 24005);
  EXPECT_EQ(Header.Game_Id, 77);
  EXPECT_EQ(Header.Turn_Id, 88);
  EXPECT_EQ(Header.Player, 2);
  EXPECT_EQ(Player_Changes_Refusal(Header, Temp.Path() + "orders_2.plr"), "");

  const std::string Prefix = "The player file \"orders_2.plr\" is for ";
  const std::string Go_On = "(this player will be controlled by the computer for this turn)";
  struct Case {
    const char* What;
    int32_t Date, Game_Id, Turn_Id;
    std::string Text;
  };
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
    EXPECT_EQ(Player_Changes_Refusal(Other, "C:\\games\\orders_2.plr"), C.Text);
  }
}

// Files written once by this code and checked in: every later build must read
// them and write the same bytes again, so a change to the stream layer, the
// scrambler or a record's form cannot slip by unnoticed. ORQ_WRITE_GOLDEN=1
// writes them anew (only for a deliberate change of format).
TEST_F(Game_Files, GoldenFilesReadAndWriteAgainByteForByte) {
  const std::string Golden = std::string(ORQ_SOURCE_DIR) + "/tests/fixtures/game_files/";
  const bool Write_Golden = std::getenv("ORQ_WRITE_GOLDEN") != nullptr;
  constexpr uint32_t Draw = 11;
  struct Kind {
    const char* File;
    std::function<bool(const std::string&)> Save;
    std::function<bool(const std::string&)> Load;
  };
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
  };
  for (const Kind& K : Kinds) {
    SCOPED_TRACE(K.File);
    if (Write_Golden) {
      std::filesystem::create_directories(Golden);
      Random_State = Draw;
      ASSERT_TRUE(K.Save(Golden + K.File)) << Last_Game_File_Error();
      continue;
    }
    const Bytes Stored = File_Bytes(Golden + K.File);
    ASSERT_FALSE(Stored.empty());
    ASSERT_TRUE(K.Load(Golden + K.File)) << Last_Game_File_Error();
    Random_State = Draw;
    ASSERT_TRUE(K.Save(Temp.Path() + K.File)) << Last_Game_File_Error();
    EXPECT_EQ(File_Bytes(Temp.Path() + K.File), Stored);
  }
}

TEST_F(Game_Files, AnAutosaveGoesToTheSaveFolderAndIsKnownAsOneWhenLoaded) {
  Game_Options().Save_Folder = Temp.Path();
  std::string Name;
  ASSERT_TRUE(Save_Game(false, true, Name, false)) << Last_Game_File_Error();
  EXPECT_TRUE(std::filesystem::exists(Temp.Path() + "AUTOSAV5.GAM"));
  EXPECT_EQ(Lower_Case(File_Name_Part(Name)), "autosav5.gam");
  ASSERT_TRUE(Load_Game(Name, false, false, false, true, false)) << Last_Game_File_Error();
  EXPECT_TRUE(Loaded_Game_Was_Autosave());
  EXPECT_FALSE(Loaded_Game_Was_Per_Player_Save());
}
