// A simultaneous hot-seat game of two humans on one machine, "Duel", made
// through the start menu's New Game with the shipped rule data and played
// with the main window's End Turn: which turn goes on after a load (the
// start menu's Load Game, the main window's MENU, Load), and what becomes of
// another game's file when a new game (hot seat, or a TCP/IP host's) is
// begun under its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/FileDialogDriving.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/DlgGameMenu.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/OrqListVariants.h"
#include "interface/MainCommands.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgGameSetup.h"
#include "setup/DlgStartMenu.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"
#include "turns/EndTurn.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"
#include "turns/GameReset.h"
#include "turns/HistoryFiles.h"
#include "turns/SignIn.h"

namespace Hot_Seat_Load_Test {

namespace fs = std::filesystem;
using Setup_Test::Click_Button;
using Setup_Test::Click_Row;
using Ui_Test::Wait_Until;
using Menu = TDlg_Start_Menu;

constexpr const char* Question_Title = "Continue From Loaded Game";
constexpr const char* Kept_Box_Title = "Game File Kept";
constexpr const char* Master_Password = "keeper";

// Every file of a folder by name, with its bytes.
using TFolder_State = std::map<std::string, std::string>;
TFolder_State State_Of(const std::string& Folder) {
  TFolder_State Files;
  std::error_code Ec;
  for (const auto& Entry : fs::directory_iterator(Disk_Path(Folder), Ec)) {
    if (!Entry.is_regular_file()) continue;
    std::string Bytes;
    EXPECT_TRUE(Read_Text_File(Entry.path().string(), Bytes, 1ull << 30)) << Entry.path();
    Files[Entry.path().filename().string()] = Bytes;
  }
  return Files;
}

// The folder holds exactly the files of State.
void Put_Back(const std::string& Folder, const TFolder_State& State) {
  std::error_code Ec;
  fs::remove_all(Disk_Path(Folder), Ec);
  ASSERT_TRUE(Create_Folder(Folder));
  for (const auto& [Name, Bytes] : State) ASSERT_TRUE(Save_Stream_To_File(Bytes, Folder + Name));
}

// The name of the file of Folder whose bytes are Bytes, with its folder; empty when none.
std::string File_Holding(const std::string& Folder, const std::string& Bytes) {
  for (const auto& [Name, Held] : State_Of(Folder))
    if (Held == Bytes) return Folder + Name;
  return std::string();
}

// The turns player 1's stats history holds now.
int32_t History_Turns() {
  THistory_Stats_Table Table{};
  int32_t Turns = 0;
  Read_History_Stats(1, Table, Turns);
  return Turns;
}

// The files a game file carries beside it, each with its bytes.
std::vector<std::pair<TTurn_File, std::string>> Companions_Of(const std::string& Game_File) {
  std::vector<std::pair<TTurn_File, std::string>> Files;
  for (const TTurn_File& File : Saved_Turn_Files(Game_File)) {
    std::string Bytes;
    EXPECT_TRUE(Read_Text_File(Turn_File_Path(Game_File, File), Bytes, 1ull << 30));
    Files.emplace_back(File, Bytes);
  }
  return Files;
}

class THot_Seat_Test : public Tcp_Ip_Test::TRule_Data_Machine_Test {
protected:
  void SetUp() override {
    TRule_Data_Machine_Test::SetUp();
    Saved_Display = End_Turn_Display();
  }
  void TearDown() override {
    Ui_Test::Disarm_Handlers();
    Main.reset();
    End_Turn_Display() = Saved_Display;
    TRule_Data_Machine_Test::TearDown();
  }

  // A fresh main window of this machine, the rule data loaded as the
  // program's start loads them; every player signs in as Signing_In says,
  // the Next Player window is passed with the date noted, and each
  // question but the one of the load is answered Yes.
  void As_Machine() {
    Main.reset();
    Main = std::make_unique<TFrm_Tactical>();
    bool Loaded = Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
    ASSERT_TRUE(Loaded) << "the shipped rule data did not load";
    Game_Options().Save_Folder = Saves();
    End_Turn_Display().Show_Next_Player = [this](uint8_t Player) {
      Handed_Over.emplace_back(Player, Game_Date);
      return true;
    };
    Interface_Hooks().Show_Sign_In = [this](TPlayer_Sign_In& Sign_In) {
      Sign_In.Select(Signing_In);
      Sign_In.Try_Login(Signing_In == Game_Master_Entry ? Master_Password : "");
    };
    Interface_Hooks().Open_Empire_Log = [] {};
    Interface_Hooks().Ask_Yes_No = [this](const std::string& Title, const std::string& Text) {
      Questions.push_back(Title);
      if (Title == Question_Title) Messages.push_back(Text);
      return Title != Question_Title || Answer_Yes;
    };
    Interface_Hooks().Show_Ok_Message = [this](const std::string& Title, const std::string& Text) {
      Messages.push_back(Title + ": " + Text);
    };
    Handed_Over.clear();
    Questions.clear();
    Messages.clear();
  }
  std::string Saves() const { return Folder.Tree.Path() + "saves/"; }
  std::string Backups() const { return Path_Settings->Get_Backup_Folder(); }
  std::string Game_File() const { return Saves() + Base_Name + ".gam"; }

  // The start menu's New Game of a simultaneous hot-seat game of two humans
  // under Name, in the save folder; it begins at its first turn, player 1's.
  void New_Hot_Seat_Game(const std::string& Name, Menu& Start_Menu) {
    Setup_Test::Begin_When_Setup_Shows([this, Name](TDlg_Game_Setup& Setup) {
      Click_Button(Setup.Get_Page_Tabs(), 1, 1);
      Click_Row(Setup.Quadrant_Size_List, 1);
      Click_Button(Setup.Get_Page_Tabs(), 1, 7);
      Setup.Master_Password_Edit->SetText(Master_Password);
      Click_Button(Setup.Get_Page_Tabs(), 1, 8);
      Click_Row(Setup.Play_Style_List, 1);  // Hotseat
      Click_Row(Setup.Turn_Style_List, 2);  // Simultaneous
      Click_Row(Setup.Autosave_List, 2);    // Every Turn
      Setup.Game_File_Edit->SetText(Name);
      Setup.Save_Folder_Edit->SetText(Saves());
      Setup.Setup_Empire_Count = 2;
      for (uint8_t Player = 1; Player <= 2; ++Player) {
        Setup.Setup_Empires[Player] = Setup_Test::Human_Empire(Player == 1 ? "Corvash" : "Maelin");
        Setup.Setup_Empires[Player]->Player = Player;
        Setup.Design_Owners[Player] = ++Setup.Next_Design_Owner;
      }
    });
    Start_Menu.Button_Click(Menu::Btn_New_Game);
  }

  // Ends the turn of the player at the main window; he looks at a system
  // of his own choosing first, which his orders carry (the view he leaves).
  void End_Turn_Of_Player() {
    if (Current_Player >= 1 && Current_Player <= 2) {
      const uint8_t Player = Current_Player;
      const uint16_t Seen = Empires().Get(Player)->Options->View_System;
      Current_System = Seen == 3 ? 4 : 3;
      Looked_At[Player] = Current_System;
    }
    Main->Do_Command(Cmd_End_Turn, false);
  }
  void Play_Round() {
    End_Turn_Of_Player();
    End_Turn_Of_Player();
  }

  // "Duel" from its first turn D to D + 2: at D + 1 a MENU, Save Game copy
  // and the autosave; at D + 2 a copy of the very turn.
  void Make_Game(const std::string& Name = "Duel") {
    Base_Name = Lower_Case(Name);
    ASSERT_NO_FATAL_FAILURE(As_Machine());
    {
      Menu Start_Menu;
      Start_Menu.Skip_Intro();
      New_Hot_Seat_Game(Name, Start_Menu);
      ASSERT_TRUE(Start_Menu.Game_Chosen());
    }
    ASSERT_TRUE(Game_Options().Simultaneous_Movement);
    ASSERT_EQ(Game_Options().Play_Style, 1);
    ASSERT_EQ(Current_Player, 1);
    First_Date = Game_Date;
    Play_Round();
    ASSERT_EQ(Game_Date, First_Date + 1);
    ASSERT_EQ(Current_Player, 1);
    {
      File_Dialog_Test::TFile_Dialog_Answers Answers(Saves() + Base_Name + "_back.gam");
      Main->Do_Command(Cmd_Save_Game, false);
    }
    ASSERT_TRUE(File_Exists(Saves() + Base_Name + "_back.gam"));
    Copy_Turn = Loaded_Turn_Ids();
    ASSERT_TRUE(File_Exists(Autosave_Name(Saves(), First_Date + 1)));
    Play_Round();
    ASSERT_EQ(Game_Date, First_Date + 2);
    {
      File_Dialog_Test::TFile_Dialog_Answers Answers(Saves() + Base_Name + "_same.gam");
      Main->Do_Command(Cmd_Save_Game, false);
    }
    Game_Turn = Loaded_Turn_Ids();
    ASSERT_TRUE(Read_Text_File(Game_File(), Newest_Game, 1ull << 30));
    ASSERT_GE(History_Turns(), 2);
  }

  std::string Base_Name = "duel";
  TEnd_Turn_Display Saved_Display;
  uint8_t Signing_In = 1;
  bool Answer_Yes = true;
  std::vector<std::pair<uint8_t, int32_t>> Handed_Over;
  std::vector<std::string> Questions;
  std::vector<std::string> Messages;
  std::map<uint8_t, uint16_t> Looked_At;
  int32_t First_Date = 0;
  TTurn_Ids Copy_Turn;
  TTurn_Ids Game_Turn;
  std::string Newest_Game;
};

class Hot_Seat_Load : public THot_Seat_Test {};

enum class TLoader { Start_Menu_Load, Main_Window_Load };
enum class TFile { Game_File, Copy, Autosave, Same_Turn_Copy };

// Each case loads a file of "Duel" at D + 2 as a loader does. A file of
// another turn asks once whether the game goes on from it: on Yes both
// players (after the Game Master, where he signs in) play the turn loaded,
// both players' orders are taken, the next turn is made from it, and the
// newer game file is kept in the backup folder where the player is told.
// On No no file changes: at the start menu the player stays there; from the
// main window the game as it was goes on. The game's own file, and a copy
// of its very turn, go on with no question.
TEST_F(Hot_Seat_Load, TheGameGoesOnFromTheFileLoadedOnlyWhenThePlayerSaysSo) {
  Make_Game();
  if (HasFatalFailure()) return;
  const TFolder_State Saves_Made = State_Of(Saves());
  const TFolder_State Backups_Made = State_Of(Backups());

  const struct {
    const char* Label;
    TLoader Loader;
    TFile File;
    bool Asked;
    bool Yes;
    uint8_t Signs_In;
  } Cases[] = {
      {"start menu Load Game, a copy of D + 1", TLoader::Start_Menu_Load, TFile::Copy, true, true, 1},
      {"start menu Load Game, the autosave of D + 1", TLoader::Start_Menu_Load, TFile::Autosave, true, true, 1},
      {"MENU, Load, a copy of D + 1", TLoader::Main_Window_Load, TFile::Copy, true, true, 1},
      {"MENU, Load, the autosave of D + 1", TLoader::Main_Window_Load, TFile::Autosave, true, true, 1},
      {"start menu Load Game, a copy of D + 1, the Game Master", TLoader::Start_Menu_Load, TFile::Copy, true, true,
       Game_Master_Entry},
      {"MENU, Load, the autosave of D + 1, the Game Master", TLoader::Main_Window_Load, TFile::Autosave, true, true,
       Game_Master_Entry},
      {"start menu Load Game, a copy of D + 1, No", TLoader::Start_Menu_Load, TFile::Copy, true, false, 1},
      {"MENU, Load, the autosave of D + 1, No", TLoader::Main_Window_Load, TFile::Autosave, true, false, 1},
      {"start menu Load Game, the game's file", TLoader::Start_Menu_Load, TFile::Game_File, false, true, 1},
      {"MENU, Load, the game's file", TLoader::Main_Window_Load, TFile::Game_File, false, true, 1},
      {"start menu Load Game, a copy of the very turn", TLoader::Start_Menu_Load, TFile::Same_Turn_Copy, false, true,
       1},
      {"MENU, Load, a copy of the very turn, the Game Master", TLoader::Main_Window_Load, TFile::Same_Turn_Copy, false,
       true, Game_Master_Entry},
  };
  // Each case runs whole, whatever the cases before it did.
  const auto Run = [&](const auto& Case) {
    SCOPED_TRACE(Case.Label);
    ASSERT_NO_FATAL_FAILURE(Put_Back(Saves(), Saves_Made));
    ASSERT_NO_FATAL_FAILURE(Put_Back(Backups(), Backups_Made));
    ASSERT_NO_FATAL_FAILURE(As_Machine());
    Main->Setup_Screen();
    Signing_In = Case.Signs_In;
    Answer_Yes = Case.Yes;
    Looked_At.clear();
    std::string Loaded = Game_File();
    if (Case.File == TFile::Copy) Loaded = Saves() + Base_Name + "_back.gam";
    if (Case.File == TFile::Autosave) Loaded = Autosave_Name(Saves(), First_Date + 1);
    if (Case.File == TFile::Same_Turn_Copy) Loaded = Saves() + Base_Name + "_same.gam";
    const bool Older = Case.File == TFile::Copy || Case.File == TFile::Autosave;
    const TTurn_Ids Loaded_Turn = Older ? Copy_Turn : Game_Turn;

    switch (Case.Loader) {
      case TLoader::Start_Menu_Load: {
        File_Dialog_Test::TFile_Dialog_Answers Answers(Loaded);
        Menu Start_Menu;
        Start_Menu.Skip_Intro();
        const TFolder_State Saves_Before = State_Of(Saves());
        const TFolder_State Backups_Before = State_Of(Backups());
        Start_Menu.Button_Click(Menu::Btn_Load_Game);
        EXPECT_EQ(Start_Menu.Game_Chosen(), Case.Yes);
        if (!Case.Yes) {
          EXPECT_TRUE(State_Of(Saves()) == Saves_Before) << "a file of the game changed";
          EXPECT_TRUE(State_Of(Backups()) == Backups_Before) << "a file was kept";
        }
        break;
      }
      case TLoader::Main_Window_Load: {
        // The game at D + 2 is in play, player 1's turn.
        ASSERT_TRUE(Load_Game(Game_File(), true, true, true, true, false));
        Current_Player = 1;
        Main->Set_Window_Visible(true);
        const TFolder_State Saves_Before = State_Of(Saves());
        const TFolder_State Backups_Before = State_Of(Backups());
        File_Dialog_Test::TFile_Dialog_Answers Answers(Loaded);
        Ui_Test::When_Showing<TDlg_Game_Menu>([](TDlg_Game_Menu* Game_Menu) { Game_Menu->Button_Click(2); });
        Main->Do_Command(Cmd_Game_Menu, false);
        EXPECT_FALSE(Main->Is_Closed());
        if (!Case.Yes) {
          EXPECT_TRUE(State_Of(Saves()) == Saves_Before) << "a file of the game changed";
          EXPECT_TRUE(State_Of(Backups()) == Backups_Before) << "a file was kept";
          EXPECT_EQ(Game_Date, Game_Turn.Date) << "the game as it was goes on";
          EXPECT_EQ(Game_Options().Turn_Id, Game_Turn.Turn_Id);
          EXPECT_EQ(Current_Player, 1);
        }
        break;
      }
    }
    Ui_Test::Disarm_Handlers();
    EXPECT_EQ(std::count(Questions.begin(), Questions.end(), Question_Title), Case.Asked ? 1 : 0);
    if (!Case.Yes) return;

    // Signed in to the turn loaded: the Game Master ends his turn first,
    // then player 1 and player 2 play it, and the next turn is made.
    EXPECT_EQ(Game_Date, Loaded_Turn.Date);
    EXPECT_EQ(Game_Options().Turn_Id, Loaded_Turn.Turn_Id);
    ASSERT_EQ(Current_Player, Case.Signs_In == Game_Master_Entry ? 0 : 1);
    Handed_Over.clear();
    for (int32_t Ended = 0; Game_Date == Loaded_Turn.Date && Ended < 4; ++Ended) End_Turn_Of_Player();
    std::vector<std::pair<uint8_t, int32_t>> Expected = {{2, Loaded_Turn.Date}, {1, Loaded_Turn.Date + 1}};
    if (Case.Signs_In == Game_Master_Entry) Expected.insert(Expected.begin(), {1, Loaded_Turn.Date});
    EXPECT_EQ(Handed_Over, Expected) << "who played which turn";
    ASSERT_EQ(Game_Date, Loaded_Turn.Date + 1) << "the next turn was not made from the turn loaded";
    for (uint8_t Player = 1; Player <= 2; ++Player) {
      ASSERT_EQ(Looked_At.count(Player), 1u) << "player " << int(Player) << " did not play";
      EXPECT_EQ(Empires().Get(Player)->Options->View_System, Looked_At[Player])
          << "the orders of player " << int(Player) << " were not taken";
    }
    EXPECT_EQ(Game_Options().Game_Id, Loaded_Turn.Game_Id);
    TTurn_Ids On_Disk;
    EXPECT_TRUE(Read_Saved_Turn_Ids(Game_File(), On_Disk));
    EXPECT_EQ(On_Disk.Date, Loaded_Turn.Date + 1);
    const std::string Kept_As = File_Holding(Backups(), Newest_Game);
    if (!Older) {
      EXPECT_TRUE(Kept_As.empty()) << "the game's own turn was kept as " << Kept_As;
      return;
    }
    EXPECT_FALSE(Kept_As.empty()) << "the newer game was lost";
    EXPECT_TRUE(!Kept_As.empty() && std::any_of(Messages.begin(), Messages.end(), [&](const std::string& Text) {
      return Text.rfind(Kept_Box_Title, 0) == 0 && Text.find(Shown_Path(Kept_As)) != std::string::npos;
    })) << "the player was not told where it is";
  };
  for (const auto& Case : Cases) Run(Case);
}

class New_Game_Name_Used : public THot_Seat_Test {
protected:
  // The earlier game's file of Name and the files it carries beside it,
  // with their bytes, as the earlier game left them.
  void Take_Earlier_Game() {
    Earlier_Saves = State_Of(Saves());
    Earlier_Backups = State_Of(Backups());
    ASSERT_TRUE(Read_Saved_Game_Id(Game_File(), Earlier_Id));
    Earlier_Companions = Companions_Of(Game_File());
    // Its history copies at least.
    ASSERT_FALSE(Earlier_Companions.empty());
  }
  // The earlier game's file and its companions are kept byte for byte in
  // the backup folder where the player was told, and no longer lie beside
  // the new game's file, whose game is the new one.
  void Expect_Earlier_Game_Kept() {
    const std::string Kept_As = File_Holding(Backups(), Newest_Game);
    ASSERT_FALSE(Kept_As.empty()) << "the earlier game's file was lost";
    EXPECT_TRUE(std::any_of(Messages.begin(), Messages.end(), [&](const std::string& Text) {
      return Text.rfind(Kept_Box_Title, 0) == 0 && Text.find(Shown_Path(Kept_As)) != std::string::npos;
    })) << "the player was not told where it is";
    for (const auto& [File, Bytes] : Earlier_Companions) {
      const std::string Kept = Turn_File_Path(Kept_As, File);
      std::string Kept_Bytes;
      EXPECT_TRUE(Read_Text_File(Kept, Kept_Bytes, 1ull << 30) && Kept_Bytes == Bytes) << Kept;
      EXPECT_FALSE(File_Exists(Turn_File_Path(Game_File(), File))) << Turn_File_Path(Game_File(), File);
    }
    int32_t Id = 0;
    EXPECT_TRUE(Read_Saved_Game_Id(Game_File(), Id));
    EXPECT_EQ(Id, Game_Options().Game_Id);
    EXPECT_NE(Id, Earlier_Id);
  }

  TFolder_State Earlier_Saves;
  TFolder_State Earlier_Backups;
  int32_t Earlier_Id = 0;
  std::vector<std::pair<TTurn_File, std::string>> Earlier_Companions;
};

// "Duel" was played and left at D + 2 with its history beside its file. A
// new hot-seat game begun under the name "Duel" keeps that file and its
// copies in the backup folder, and its own history is empty at its first
// turn; under a name no file has, nothing is kept and the earlier game's
// files stay as they were.
TEST_F(New_Game_Name_Used, ANewHotSeatGameKeepsTheEarlierGamesFileAndBeginsWithItsOwnHistory) {
  Make_Game();
  if (HasFatalFailure()) return;
  ASSERT_NO_FATAL_FAILURE(Take_Earlier_Game());
  const struct {
    const char* Label;
    const char* Name;
  } Cases[] = {{"the earlier game's name", "Duel"}, {"a name no file has", "Joust"}};
  const auto Run = [&](const auto& Case) {
    SCOPED_TRACE(Case.Label);
    ASSERT_NO_FATAL_FAILURE(Put_Back(Saves(), Earlier_Saves));
    ASSERT_NO_FATAL_FAILURE(Put_Back(Backups(), Earlier_Backups));
    ASSERT_NO_FATAL_FAILURE(As_Machine());
    {
      Menu Start_Menu;
      Start_Menu.Skip_Intro();
      New_Hot_Seat_Game(Case.Name, Start_Menu);
      ASSERT_TRUE(Start_Menu.Game_Chosen());
    }
    Ui_Test::Disarm_Handlers();
    EXPECT_EQ(Current_Player, 1);
    EXPECT_EQ(Game_Date, First_Date);
    EXPECT_EQ(History_Turns(), 0) << "the new game begins with another game's history";
    if (std::string(Case.Name) == "Duel") {
      Expect_Earlier_Game_Kept();
      return;
    }
    EXPECT_TRUE(State_Of(Backups()) == Earlier_Backups) << "a file was kept";
    for (const auto& [Name, Bytes] : Earlier_Saves) {
      std::string Now;
      EXPECT_TRUE(Read_Text_File(Saves() + Name, Now, 1ull << 30) && Now == Bytes) << Name;
    }
    EXPECT_TRUE(std::none_of(Messages.begin(), Messages.end(), [](const std::string& Text) {
      return Text.rfind(Kept_Box_Title, 0) == 0;
    }));
  };
  for (const auto& Case : Cases) Run(Case);
}

// The same for a TCP/IP host's new game "Rift" once its empires are in: the
// file of the earlier hot-seat game "Rift" and its copies are kept, and the
// turn the host goes on from (Play Turn reloads it) carries no history.
TEST_F(New_Game_Name_Used, ATcpIpHostsNewGameKeepsTheEarlierGamesFile) {
  Make_Game("Rift");
  if (HasFatalFailure()) return;
  ASSERT_NO_FATAL_FAILURE(Take_Earlier_Game());
  Use_Minimum_Password_Hash_Limits();
  TDlg_TcpIp_Host::Forget_Password_Failures();
  Set_Game_Ports(Tcp_Ip_Test::Port_Base_Of_This_Process(), Tcp_Ip_Test::Port_Base_Of_This_Process() + 1);
  Tcp_Ip_Test::TPeer Alice("127.0.0.2");
  Set_Local_Host_Addresses({"127.0.0.1"});
  ASSERT_NO_FATAL_FAILURE(As_Machine());
  // As the start menu's New Game begins it.
  Clear_Game(false);
  Tcp_Ip_Test::Set_Host_Game_Options();
  Game_Options().Save_Folder = Saves();
  {
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Start_New_Session();
    Host.Set_Map_Pending(true);
    Alice.Say("127.0.0.1", {"Player Connect", "Alice", "127.0.0.2"});
    ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
    ASSERT_TRUE(Wait_Until([&] { return Alice.Files.size() >= 2; })) << "the host's key and setup";
    std::unique_ptr<TEmpire> Empire = Setup_Test::Human_Empire("Alicia");
    Empire->Set_Email_And_Password("", "amber tide");
    const std::string File = Folder.Tree.Path() + "made.emp";
    ASSERT_TRUE(Save_Empire(*Empire, File, false));
    std::string Bytes;
    ASSERT_TRUE(Read_Text_File(File, Bytes));
    ASSERT_TRUE(Alice.Post("127.0.0.1", Join_Stream_Name("127.0.0.2", "Player Empire File"), Bytes));
    ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
    ASSERT_EQ(Host.Get_State(), 7);
    Expect_Earlier_Game_Kept();
    // The host goes to play his turn and changes his mind at the sign-in.
    Interface_Hooks().Show_Sign_In = [](TPlayer_Sign_In&) {};
    Host.Button_Click(TDlg_TcpIp_Host::Id_Play_Turn);
    EXPECT_FALSE(Host.Play_Chosen());
    EXPECT_EQ(History_Turns(), 0) << "the new game goes on with another game's history";
    Host.Button_Click(TDlg_TcpIp_Host::Id_Quit);
  }
  TDlg_TcpIp_Host::Forget_Password_Failures();
  Use_Interactive_Password_Hash_Limits();
}

}  // namespace Hot_Seat_Load_Test
