#include "turns/EndTurn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/PoliticsMessageValues.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "turns/GameFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"
#include "turns/SignIn.h"
#include "turns/TestGameFileState.h"

using namespace setup_test;

namespace {

bool Exists(const std::string& Path) { return File_Exists(Path); }

std::string File_Text(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// One host turn of the game in In, its next game copied to Out: what the
// command-line host does in a process of its own.
void Host_Turn(const std::string& In, const std::string& Out) {
  ASSERT_TRUE(Load_Game(In, false, true, true, true, false)) << Last_Game_File_Error();
  std::string Name;
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  std::filesystem::copy_file(Disk_Path(Name), Out, std::filesystem::copy_options::overwrite_existing);
}

// Two placed empires in two linked systems; the game "Duel" saves into a
// temporary folder. Both empires are human unless a test says otherwise.
class End_Turn_Flow : public Setup_World {
protected:
  void SetUp() override {
    Setup_World::SetUp();
    Files.emplace(Temp.Path());
    Make_Systems(2);
    Link(1, 2);
    Make_Empires(2);
    Place_Players();
    Game_Date = 24000;
    Turn_Counter = 0;
    Current_Player = 1;
    Game_Options().Save_Folder = Temp.Path();
    Game_Options().Game_File_Name = "Duel";
    Keep_Playing_Alone() = false;
    End_Turn_Display().Show_Next_Player = [this](uint8_t Player) {
      Next_Players.push_back(Player);
      return Next_Player_Signs_In;
    };
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Reset_Links_Of<TEnd_Turn_Display>();
    Keep_Playing_Alone() = false;
    Files.reset();
    Setup_World::TearDown();
  }

  void Turn_Based(uint8_t Play_Style) {
    Game_Options().Simultaneous_Movement = false;
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Play_Style = Play_Style;
  }
  void Simultaneous(uint8_t Play_Style) {
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Turn_Based_Movement = false;  // one turn style: orders run in the days only
    Game_Options().Play_Style = Play_Style;
  }
  // Leaves the empire with nothing: no colony, no ship.
  static void Strip(uint8_t Player) {
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (X->Get_Owner() == Player) Space_Object_List().Remove_Object(X->Id);
  }
  static bool Asked(const std::string& Title) {
    for (const TRecorded_Message& Q : Headless_Interface_Log().Questions)
      if (Q.Title == Title) return true;
    return false;
  }
  static bool Called(const std::string& Call) {
    for (const std::string& C : Headless_Interface_Log().Calls)
      if (C == Call) return true;
    return false;
  }
  std::string Save_Path(const std::string& Name) const { return Temp.Path() + Name; }
  // Every player's orders file for the turn, as the players write them.
  void Write_Orders_Files() {
    std::string Name;
    ASSERT_TRUE(Save_Distribution_Game(Name, true));
    for (uint8_t Player = 1; Player <= 2; ++Player) {
      Current_Player = Player;
      ASSERT_TRUE(Save_Player_Changes(Name, true));
    }
    Current_Player = 0;
  }

  TTemp_Folder Temp;
  std::optional<TTest_Game_File_State> Files;
  std::vector<uint8_t> Next_Players;
  bool Next_Player_Signs_In = true;
};

// Hot seat: each human's turn is handed over through the Next Player window,
// and the date moves on after the last empire.
TEST_F(End_Turn_Flow, TurnBasedHandsOverAndAdvancesTheDate) {
  Turn_Based(1);
  EXPECT_FALSE(End_Turn(false));
  EXPECT_EQ(Current_Player, 2);
  EXPECT_EQ(Game_Date, 24000);
  EXPECT_FALSE(End_Turn(false));
  EXPECT_EQ(Current_Player, 1);
  EXPECT_EQ(Game_Date, 24001);
  EXPECT_EQ(Turn_Counter, 1);
  EXPECT_EQ(Next_Players, (std::vector<uint8_t>{2, 1}));

  // Three wrong passwords end the program.
  Next_Player_Signs_In = false;
  EXPECT_TRUE(End_Turn(false));
}

// With a single human the computer's turn runs in between and the Next
// Player window never shows.
TEST_F(End_Turn_Flow, SingleHumanPlaysOnWithoutHandOver) {
  Turn_Based(1);
  Empire(2).Computer_Controlled = true;
  EXPECT_FALSE(End_Turn(false));
  EXPECT_EQ(Current_Player, 1);
  EXPECT_EQ(Game_Date, 24001);
  EXPECT_TRUE(Next_Players.empty());
}

// A computer empire left with nothing is eliminated before the human plays;
// the last one alive is asked once whether to go on alone.
TEST_F(End_Turn_Flow, DefeatedComputerIsEliminatedAndTheLastHumanAskedOnce) {
  Turn_Based(1);
  Empire(2).Computer_Controlled = true;
  Strip(2);
  EXPECT_TRUE(End_Turn(false));  // headless answers No: the game ends
  EXPECT_TRUE(Empire(2).Eliminated);
  EXPECT_TRUE(Asked("All Players Eliminated"));
  EXPECT_TRUE(Called("Show_Game_Ending 2"));

  TScoped_Interface_Hooks Hooks;
  int32_t Questions = 0;
  Interface_Hooks().Ask_Yes_No = [&](const std::string&, const std::string&) { return ++Questions > 0; };
  Current_Player = 1;
  EXPECT_FALSE(End_Turn(false));
  EXPECT_TRUE(Keep_Playing_Alone());
  EXPECT_FALSE(End_Turn(false));
  EXPECT_EQ(Questions, 1);
}

// Autosave every turn, one human: each new date is saved at his first turn
// of it, whoever empire 1 is (the human himself, a computer, an empire
// eliminated), and holds that date.
TEST_F(End_Turn_Flow, EveryNewTurnIsAutosavedAtTheFirstHumanTurnOfItsDate) {
  const struct {
    const char* Label;
    bool First_Is_Computer;
    bool First_Eliminated;
  } Cases[] = {
      {"the human is empire 1", false, false},
      {"empire 1 is a computer", true, false},
      {"empire 1 is eliminated", false, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    Turn_Based(1);
    Game_Options().Autosave_Turns = 1;
    Game_Date = 24000;
    const uint8_t Human = Case.First_Is_Computer || Case.First_Eliminated ? 2 : 1;
    Empire(1).Computer_Controlled = Case.First_Is_Computer;
    Empire(2).Computer_Controlled = Human != 2;
    Empire(1).Eliminated = Case.First_Eliminated;
    // Alone in the galaxy, he chose to play on.
    Keep_Playing_Alone() = Case.First_Eliminated;
    Current_Player = Human;
    for (int32_t Turn = 1; Turn <= 3; ++Turn) {
      for (int32_t Digit = 0; Digit <= 9; ++Digit) std::filesystem::remove(Disk_Path(Autosave_Name(24000 + Digit)));
      EXPECT_FALSE(End_Turn(false));
      EXPECT_EQ(Current_Player, Human);
      EXPECT_EQ(Game_Date, 24000 + Turn);
      TTurn_Ids Saved;
      EXPECT_TRUE(Read_Saved_Turn_Ids(Autosave_Name(Game_Date), Saved)) << "no autosave of turn " << Turn;
      EXPECT_EQ(Saved.Date, Game_Date);
    }
    Empire(1).Eliminated = false;
  }
}

// A finished game says so at the next turn and stops.
TEST_F(End_Turn_Flow, CompletedGameStops) {
  Turn_Based(1);
  Current_Player = 2;
  Victory_Conditions().Game_Over = true;
  EXPECT_TRUE(End_Turn(false));
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Game Completed");
  EXPECT_EQ(Game_Date, 24001);
}

// Turn-based on different machines: the first human of a new game plays
// without a save; every later human turn ends in a per-player save.
TEST_F(End_Turn_Flow, TurnBasedDifferentMachinesSavesForTheNextHuman) {
  Turn_Based(2);
  Current_Player = 2;
  Game_Date = 23999;
  EXPECT_FALSE(End_Turn(false));  // the very first turn of player 1
  EXPECT_EQ(Current_Player, 1);
  EXPECT_TRUE(Headless_Interface_Log().Questions.empty());

  EXPECT_FALSE(End_Turn(false));  // No: back to the start menu
  const std::string Saved = Path_Settings->Get_Savegame_Folder() + "duel_2_24000.gam";
  EXPECT_TRUE(Exists(Saved)) << Saved;
  ASSERT_FALSE(Headless_Interface_Log().Questions.empty());
  const TRecorded_Message& Question = Headless_Interface_Log().Questions.back();
  EXPECT_EQ(Question.Title, "Multi-Player Turn Completed");
  EXPECT_EQ(Question.Text, "The current multi-player game has been saved in file \"" + Saved +
                               "\" and is ready for player 2 - " + Empire(2).Get_Emperor_Name() +
                               ". Do you want to shutdown Korvane now?");
  EXPECT_TRUE(Called("Return_To_Start_Menu"));
  EXPECT_EQ(Next_Players, std::vector<uint8_t>{1});  // only the hot-seat style first turn

  TScoped_Interface_Hooks Hooks;
  Interface_Hooks().Ask_Yes_No_Wide = [](const std::string&, const std::string&) { return true; };
  Current_Player = 1;
  EXPECT_TRUE(End_Turn(false));
}

// A missing orders file of a human stops the host when he declines to go
// on; nothing of the turn happens.
TEST_F(End_Turn_Flow, HostDeclinesAMissingOrdersFile) {
  Simultaneous(2);
  Current_Player = 0;
  std::string Name;
  EXPECT_FALSE(Process_Simultaneous_Turn(Name, false));
  ASSERT_FALSE(Headless_Interface_Log().Questions.empty());
  const TRecorded_Message& Question = Headless_Interface_Log().Questions.back();
  EXPECT_EQ(Question.Title, "Player File Error");
  EXPECT_EQ(Question.Text,
            "The orders file for player 1 could not be located. Do you want to continue processing this turn? "
            "(this player will be controlled by the computer for this turn)");
  EXPECT_EQ(Game_Date, 24000);
  EXPECT_FALSE(Exists(Save_Path("duel.gam")));
}

// Quietly the host goes on: an absent player's ministers play for the turn
// and get their switches back; the game keeps its id, each turn a new one.
TEST_F(End_Turn_Flow, QuietHostProcessesTheTurnForAbsentPlayers) {
  Simultaneous(2);
  Current_Player = 0;
  Empire(1).Ministers->Switches[3] = true;
  const auto Switches = Empire(1).Ministers->Switches;
  std::string Name;
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  EXPECT_EQ(Name, Save_Path("duel.gam"));
  EXPECT_TRUE(Exists(Name));
  EXPECT_EQ(Game_Date, 24001);
  EXPECT_EQ(Turn_Counter, 1);
  EXPECT_EQ(Empire(1).Ministers->Switches, Switches);
  EXPECT_FALSE(Empire(1).Ministers->AI_Takes_Over);
  EXPECT_FALSE(Empire(1).Politics->Computer_Stand_In);
  EXPECT_TRUE(Headless_Interface_Log().Questions.empty());

  const int32_t Game_Id = Game_Options().Game_Id;
  const int32_t Turn_Id = Game_Options().Turn_Id;
  EXPECT_NE(Game_Id, 0);
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  EXPECT_EQ(Game_Options().Game_Id, Game_Id);
  EXPECT_NE(Game_Options().Turn_Id, Turn_Id);
}

// A message the host sends while it processes a turn (an intelligence
// effect's false message, a stand-in's offer) is carried out once: it is not
// left queued, so the next turn of a host that stays in memory does not
// carry it out again.
TEST_F(End_Turn_Flow, AMessageSentDuringAHostTurnIsCarriedOutOnce) {
  Simultaneous(2);
  Current_Player = 0;
  TScoped_Interface_Hooks Hooks;
  bool Sent = false;
  Interface_Hooks().Process_Messages = [&Sent] {
    if (Sent) return;
    Sent = true;
    TPolitics_Message_Values War;
    War.Set_Header(7, 1, 2, 2);
    Send_Politics_Message(War, "We declare war!");
  };
  std::string Name;
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  ASSERT_TRUE(Sent);
  EXPECT_EQ(Empire(1).Politics->Get_Treaty(2), Treaty_War);
  for (uint8_t P = 1; P <= 2; ++P) EXPECT_EQ(Empire(P).Politics->Get_Pending_Count(), 0) << int(P);

  // Peace is made; the next turn (both players there, no stand-ins) must
  // not declare the war again.
  Empire(1).Politics->Set_Treaty(2, Treaty_None, false);
  Empire(2).Politics->Set_Treaty(1, Treaty_None, false);
  Write_Orders_Files();
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  EXPECT_EQ(Empire(1).Politics->Get_Treaty(2), Treaty_None);
  EXPECT_EQ(Empire(2).Politics->Get_Treaty(1), Treaty_None);
}

// The host's progress counts empires x 4 + 30 steps (100 / 38 for two
// empires), shown truncated, and ends at 100.
TEST_F(End_Turn_Flow, HostProgressStepsByEmpire) {
  Simultaneous(1);
  Current_Player = 0;
  TScoped_Interface_Hooks Hooks;
  std::vector<int32_t> Shown;
  Interface_Hooks().Progress_Set_Progress = [&](int32_t Percent) { Shown.push_back(Percent); };
  std::string Name;
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, false));
  ASSERT_GE(Shown.size(), 8u);
  EXPECT_EQ(std::vector<int32_t>(Shown.begin(), Shown.begin() + 7), (std::vector<int32_t>{0, 2, 5, 7, 10, 13, 15}));
  EXPECT_EQ(Shown.back(), 100);
}

// The orders files are read, kept in the backup folder and deleted only
// once the next turn is saved; a failed save keeps them and says so.
TEST_F(End_Turn_Flow, OrdersFilesGoOnlyAfterAGoodSave) {
  Simultaneous(2);
  Write_Orders_Files();
  const std::string Orders = Save_Path("duel_0001.plr");
  ASSERT_TRUE(Exists(Orders));
  EXPECT_TRUE(Exists(Path_Settings->Get_Temp_Folder() + "duel_lastturn.gam"));

  // The next game cannot be written where a folder stands in its way.
  std::filesystem::remove(Save_Path("duel.gam"));
  std::filesystem::create_directory(Save_Path("duel.gam"));
  std::string Name;
  EXPECT_FALSE(Process_Simultaneous_Turn(Name, true));
  EXPECT_TRUE(Exists(Orders));
  EXPECT_TRUE(Exists(Save_Path("duel_0002.plr")));

  std::filesystem::remove(Save_Path("duel.gam"));
  Write_Orders_Files();
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  EXPECT_FALSE(Exists(Orders));
  EXPECT_FALSE(Exists(Save_Path("duel_0002.plr")));
  EXPECT_TRUE(Exists(Path_Settings->Get_Backup_Folder() + "duel_0001.plr"));
}

// Different machines: a player saves his orders file, the host its game
// file, each with its message; the host then stands as player 0.
TEST_F(End_Turn_Flow, DifferentMachinesSaveAndSayWhere) {
  Simultaneous(2);
  Current_Player = 0;
  EXPECT_TRUE(End_Turn(true));
  EXPECT_EQ(Current_Player, 0);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text,
            "Game has been saved successfully to '" + Save_Path("duel.gam") + "'. Please distribute to players.");

  Current_Player = 2;
  EXPECT_TRUE(End_Turn(false));
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Player Changes File Saved");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Player Changes File has been saved successfully to '" +
                                                               Save_Path("duel_0002.plr") + "'. Please send to host.");
  EXPECT_TRUE(Exists(Save_Path("duel_0002.plr")));
}

// Simultaneous play on one machine: the host's first save, each player's
// orders, then the processed turn reloaded for player 1.
TEST_F(End_Turn_Flow, SameMachineRunsARoundOfPlayers) {
  Simultaneous(1);
  Current_Player = 0;
  EXPECT_FALSE(End_Turn(false));
  EXPECT_EQ(Current_Player, 1);
  EXPECT_FALSE(End_Turn(false));
  EXPECT_EQ(Current_Player, 2);
  EXPECT_TRUE(Exists(Save_Path("duel_0001.plr")));
  EXPECT_FALSE(End_Turn(false));
  EXPECT_EQ(Current_Player, 1);
  EXPECT_EQ(Game_Date, 24001);
  EXPECT_FALSE(Exists(Save_Path("duel_0001.plr")));
  EXPECT_EQ(Next_Players, (std::vector<uint8_t>{1, 2, 1}));
}

// After a load, sign-in decides who plays: a player at his home, the host
// (with the master password) at system 1, or nobody (the main window
// closes unless asked not to).
TEST_F(End_Turn_Flow, ResumeSignsInPlayerOrHost) {
  Simultaneous(2);
  Game_Options().Set_Master_Password("gate");
  uint8_t Chosen = 2;
  std::string Typed;
  int32_t Closed = 0;
  TScoped_Interface_Hooks Window;
  Interface_Hooks().Show_Sign_In = [&](TPlayer_Sign_In& Sign_In) {
    Sign_In.Select(Chosen);
    Sign_In.Try_Login(Typed);
  };
  End_Turn_Display().Close_Main_Window = [&] { ++Closed; };
  EXPECT_TRUE(Resume_Game(false, false, false, false, false));
  EXPECT_EQ(Current_Player, 2);
  EXPECT_EQ(Current_System, Empire(2).Home_System);
  EXPECT_EQ(Current_Sector, Empire(2).Home_Sector);

  Chosen = 99;
  Typed = "gate";
  EXPECT_TRUE(Resume_Game(false, false, false, false, false));
  EXPECT_EQ(Current_Player, 0);
  EXPECT_EQ(Current_System, 1);
  EXPECT_TRUE(Called("Set_Host_Buttons"));

  Typed = "wrong";  // the window stays open and is closed without a sign-in
  EXPECT_FALSE(Resume_Game(false, false, false, false, true));
  EXPECT_EQ(Closed, 0);
  EXPECT_FALSE(Resume_Game(false, false, false, false, false));
  EXPECT_EQ(Closed, 1);

  // A network host game asks whether the network host takes over.
  Game_Options().Connection = 2;
  TScoped_Interface_Hooks Hooks;
  Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  EXPECT_TRUE(Resume_Game(false, false, false, true, false));
  EXPECT_TRUE(Game_Settings->Resume_Host_Session);
  Game_Settings->Resume_Host_Session = false;
}

// The child of HostTurnsMatchAFreshProcess: skipped when run on its own.
TEST_F(End_Turn_Flow, HostTurnInAFreshProcess) {
  const char* In = std::getenv("ORQ_HOST_TURN_IN");
  const char* Out = std::getenv("ORQ_HOST_TURN_OUT");
  if (In == nullptr || Out == nullptr) GTEST_SKIP() << "run by HostTurnsMatchAFreshProcess";
  Game_Options().Save_Folder.clear();  // this machine's choice, as in the parent
  Host_Turn(In, Out);
}

// A seeded game run for several turns gives the same game files whether it
// runs on in this process or each turn starts from the last file in a fresh
// process: nothing a turn needs lives outside the saved game, and a reloaded
// game draws on where the generator stood.
TEST_F(End_Turn_Flow, HostTurnsMatchAFreshProcess) {
  Simultaneous(2);
  Empire(2).Computer_Controlled = true;
  Game_Options().Save_Folder.clear();  // each process saves into its own program folder
  std::string Start;
  ASSERT_TRUE(Save_Distribution_Game(Start, true));
  // Both runs go on from the world as loaded: a loaded computer empire takes
  // its stratagems from its style's file, which this test folder lacks.
  ASSERT_TRUE(Load_Game(Start, false, true, true, true, false));
  const std::string Program = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string Fresh = Disk_Path(Start);
  std::vector<int32_t> Turn_Ids;
  for (int32_t Turn = 1; Turn <= 3; ++Turn) {
    SCOPED_TRACE(Turn);
    const std::string Next_Here = Save_Path("here_" + std::to_string(Turn) + ".gam");
    const std::string Next_Fresh = Save_Path("fresh_" + std::to_string(Turn) + ".gam");
    const std::string Output = Save_Path("child.txt");
    // The child runs its one test whatever shard of a split run the parent is in.
    const std::string Command = "env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_STATUS_FILE "
                                "ORQ_HOST_TURN_IN='" + Fresh + "' ORQ_HOST_TURN_OUT='" + Next_Fresh + "' '" +
                                Program + "' --gtest_filter=End_Turn_Flow.HostTurnInAFreshProcess > '" + Output +
                                "' 2>&1";
    ASSERT_EQ(std::system(Command.c_str()), 0) << File_Text(Output);
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
    std::filesystem::copy_file(Disk_Path(Name), Next_Here, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(Exists(Next_Fresh)) << File_Text(Output);
    EXPECT_EQ(Game_Date, 24000 + Turn);
    EXPECT_TRUE(File_Text(Next_Here) == File_Text(Next_Fresh));
    Turn_Ids.push_back(Game_Options().Turn_Id);
    Fresh = Next_Fresh;
  }
  EXPECT_NE(Turn_Ids[0], Turn_Ids[1]);
  EXPECT_NE(Turn_Ids[1], Turn_Ids[2]);
}

}  // namespace
