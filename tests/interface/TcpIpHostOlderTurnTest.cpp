// A host who goes back to an older turn of his network game: he loads a copy
// he saved under another name, or the game's autosave, and goes on as the
// TCP/IP host. A real game of the shipped rule data, made by the real host
// window on 127.0.0.1 with Alice's machine stood in for on 127.0.0.2; each
// case loads a file as one of the loaders does and plays a turn on from it.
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
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/DlgGameMenu.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainCommands.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"
#include "setup/DlgStartMenu.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"
#include "source_music/DSMixer.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"

namespace Tcp_Ip_Host_Older_Turn_Test {

namespace fs = std::filesystem;
using Tcp_Ip_Test::Host_Lines;
using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;
using Menu = TDlg_Start_Menu;

constexpr const char* Host_Address = "127.0.0.1";
constexpr const char* Player_Address = "127.0.0.2";
constexpr const char* Alices_Password = "amber tide";
constexpr const char* Question_Title = "Continue From Loaded Game";
// A name with a "." in it: its files are "rift.gam" and "Rift.v2_Log.trn".
constexpr const char* Game_Name = "Rift.v2";

std::string Alices(const std::string& Kind) { return Join_Stream_Name(Player_Address, Kind); }

// Every file of a folder by name: its bytes and its time of writing.
struct TFile_State {
  std::string Bytes;
  fs::file_time_type Written;
  bool operator==(const TFile_State&) const = default;
};
using TFolder_State = std::map<std::string, TFile_State>;
TFolder_State State_Of(const std::string& Folder) {
  TFolder_State Files;
  std::error_code Ec;
  for (const auto& Entry : fs::directory_iterator(Disk_Path(Folder), Ec)) {
    if (!Entry.is_regular_file()) continue;
    TFile_State File;
    EXPECT_TRUE(Read_Text_File(Entry.path().string(), File.Bytes, 1ull << 30)) << Entry.path();
    File.Written = Entry.last_write_time();
    Files[Entry.path().filename().string()] = File;
  }
  return Files;
}

// The folder holds exactly the files of State, with their bytes.
void Put_Back(const std::string& Folder, const TFolder_State& State) {
  std::error_code Ec;
  fs::remove_all(Disk_Path(Folder), Ec);
  ASSERT_TRUE(Create_Folder(Folder));
  for (const auto& [Name, File] : State) ASSERT_TRUE(Save_Stream_To_File(File.Bytes, Folder + Name));
}

// The turn a saved game's bytes hold (read through a scratch file).
TTurn_Ids Turn_Of(const std::string& Bytes, const std::string& Scratch) {
  TTurn_Ids Turn;
  EXPECT_TRUE(Save_Stream_To_File(Bytes, Scratch) && Read_Saved_Turn_Ids(Scratch, Turn));
  return Turn;
}

enum class TLoader { Start_Menu_Load, Start_Menu_Resume, Main_Window_Load };
enum class TFile { Game_File, Copy, Autosave, Same_Turn_Copy, Copy_Without_Game_File };

class Tcp_Ip_Host_Older_Turn : public Tcp_Ip_Test::TRule_Data_Machine_Test {
protected:
  void SetUp() override {
    TRule_Data_Machine_Test::SetUp();
    Use_Minimum_Password_Hash_Limits();
    TDlg_TcpIp_Host::Forget_Password_Failures();
    // Before a peer listens on them.
    Set_Game_Ports(Tcp_Ip_Test::Port_Base_Of_This_Process(), Tcp_Ip_Test::Port_Base_Of_This_Process() + 1);
  }
  void TearDown() override {
    Ui_Test::Disarm_Handlers();
    TDlg_TcpIp_Host::Forget_Password_Failures();
    Use_Interactive_Password_Hash_Limits();
    TRule_Data_Machine_Test::TearDown();
  }
  void As_Host_Machine() {
    Main.reset();
    Set_Local_Host_Addresses({Host_Address});
    Main = std::make_unique<TFrm_Tactical>();
    // The window makes its world anew: the rule data come back as the
    // program's start loads them.
    bool Loaded = Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
    ASSERT_TRUE(Loaded) << "the shipped rule data did not load";
    Game_Options().Save_Folder = Saves();
  }
  std::string Saves() const { return Folder.Tree.Path() + "saves/"; }
  std::string Backups() const { return Path_Settings->Get_Backup_Folder(); }
  std::string Game_File() const { return Saves() + "rift.gam"; }

  // Alice's orders for the turn the host holds now, posted as her window
  // sends them; the host has them once her row says so.
  void Send_Alices_Orders(TPeer& Alice) {
    ASSERT_TRUE(
        Alice.Post(Host_Address, Alices("Player Orders File"), Tcp_Ip_Test::Orders_For_Loaded_Turn(1, Scratch())));
    ASSERT_TRUE(Wait_Until([] { return Game_Settings->Session_Statuses[0] == "Orders File Received"; }));
  }
  std::string Scratch() const { return Folder.Tree.Path(); }

  // The network game "Rift" of Alice and the computers, from its first turn
  // D on to D + 3, her orders in for every turn: at D + 1 the host saves a
  // copy under another name (as MENU, Save Game does), and the game's
  // autosave keeps that turn too; at D + 3 a copy of the very turn.
  void Make_Game(TPeer& Alice) {
    As_Host_Machine();
    Tcp_Ip_Test::Set_Host_Game_Options();
    Game_Options().Game_File_Name = Game_Name;
    Game_Options().Autosave_Turns = 1;
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Start_New_Session();
    Host.Set_Map_Pending(true);
    Alice.Say(Host_Address, {"Player Connect", "Alice", Player_Address});
    ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
    ASSERT_TRUE(Wait_Until([&] { return Alice.Files.size() >= 2; })) << "the host's key and setup";
    std::unique_ptr<TEmpire> Empire = Setup_Test::Human_Empire("Alicia");
    Empire->Set_Email_And_Password("", Alices_Password);
    const std::string File = Scratch() + "made.emp";
    ASSERT_TRUE(Save_Empire(*Empire, File, false));
    std::string Bytes;
    ASSERT_TRUE(Read_Text_File(File, Bytes));
    ASSERT_TRUE(Alice.Post(Host_Address, Alices("Player Empire File"), Bytes));
    ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
    ASSERT_EQ(Host.Get_State(), 7);
    First_Date = Game_Date;
    for (int32_t Turn = 1; Turn <= 3; ++Turn) {
      Send_Alices_Orders(Alice);
      if (HasFatalFailure()) return;
      Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
      ASSERT_EQ(Host.Get_State(), 7);
      ASSERT_EQ(Game_Date, First_Date + Turn);
      if (Turn == 1) {
        std::string Name = Saves() + "rift_back.gam";
        ASSERT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
        Copy_Turn = Loaded_Turn_Ids();
      }
    }
    std::string Same = Saves() + "rift_same.gam";
    ASSERT_TRUE(Save_Game(false, false, Same, false)) << Last_Game_File_Error();
    Game_Turn = Loaded_Turn_Ids();
    ASSERT_TRUE(File_Exists(Autosave_Name(Saves(), First_Date + 1)));
    ASSERT_TRUE(Read_Text_File(Game_File(), Newest_Game, 1ull << 30));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Quit);
  }

  std::string File_Of(TFile File) const {
    switch (File) {
      case TFile::Game_File: return Game_File();
      case TFile::Autosave: return Autosave_Name(Saves(), First_Date + 1);
      case TFile::Same_Turn_Copy: return Saves() + "rift_same.gam";
      default: return Saves() + "rift_back.gam";
    }
  }

  int32_t First_Date = 0;
  TTurn_Ids Copy_Turn;
  TTurn_Ids Game_Turn;
  std::string Newest_Game;
};

// Each case loads a file of the game as a loader does and answers Yes to
// going on as the TCP/IP host. A file of another turn than the game's file
// asks the host once whether the game goes on from it: on Yes Alice, back
// with her password, is sent the turn loaded, her orders for it are taken,
// and Process Turn (after a Play Turn the host did not finish, where asked)
// makes the next turn from it with no one left out; the newer game is kept
// in the backup folder. On No no file of the game changes and no host
// window opens. The game's own file, or a copy of its very turn, goes on
// with no question.
TEST_F(Tcp_Ip_Host_Older_Turn, TheHostGoesOnFromTheFileHeLoadedOnlyWhenHeSaysSo) {
  TPeer Alice(Player_Address);
  Make_Game(Alice);
  if (HasFatalFailure()) return;
  const TFolder_State Saves_Made = State_Of(Saves());
  const TFolder_State Backups_Made = State_Of(Backups());
  // The newest turn's movement log and combat file, named after the
  // game's whole name.
  const std::string Movement_Log = fs::path(Movement_Log_File(Saves(), Game_Name)).filename().string();
  const std::string Combat_File = fs::path(Turn_Combat_File(Saves(), Game_Name)).filename().string();
  ASSERT_EQ(Saves_Made.count(Movement_Log), 1u);
  ASSERT_EQ(Saves_Made.count(Combat_File), 1u);

  const struct {
    const char* Label;
    TLoader Loader;
    TFile File;
    bool Asked;
    bool Yes;
    bool Play_First;
  } Cases[] = {
      {"start menu Load Game, a copy of turn N", TLoader::Start_Menu_Load, TFile::Copy, true, true, false},
      {"start menu Resume Game, a copy of turn N", TLoader::Start_Menu_Resume, TFile::Copy, true, true, false},
      {"MENU, Load, a copy of turn N", TLoader::Main_Window_Load, TFile::Copy, true, true, false},
      {"start menu Load Game, the autosave of turn N", TLoader::Start_Menu_Load, TFile::Autosave, true, true, false},
      {"MENU, Load, the autosave of turn N", TLoader::Main_Window_Load, TFile::Autosave, true, true, false},
      {"start menu Load Game, a copy of turn N, Play Turn first", TLoader::Start_Menu_Load, TFile::Copy, true, true,
       true},
      {"MENU, Load, the autosave of turn N, Play Turn first", TLoader::Main_Window_Load, TFile::Autosave, true, true,
       true},
      {"start menu Resume Game, a copy, no game file", TLoader::Start_Menu_Resume, TFile::Copy_Without_Game_File, true,
       true, false},
      {"start menu Load Game, a copy of turn N, No", TLoader::Start_Menu_Load, TFile::Copy, true, false, false},
      {"MENU, Load, the autosave of turn N, No", TLoader::Main_Window_Load, TFile::Autosave, true, false, false},
      {"start menu Load Game, the game's file", TLoader::Start_Menu_Load, TFile::Game_File, false, true, false},
      {"MENU, Load, the game's file, Play Turn first", TLoader::Main_Window_Load, TFile::Game_File, false, true,
       true},
      {"start menu Resume Game, a copy of the very turn", TLoader::Start_Menu_Resume, TFile::Same_Turn_Copy, false,
       true, false},
      {"MENU, Load, a copy of the very turn", TLoader::Main_Window_Load, TFile::Same_Turn_Copy, false, true, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    ASSERT_NO_FATAL_FAILURE(Put_Back(Saves(), Saves_Made));
    ASSERT_NO_FATAL_FAILURE(Put_Back(Backups(), Backups_Made));
    const bool No_Game_File = Case.File == TFile::Copy_Without_Game_File;
    if (No_Game_File) {
      ASSERT_TRUE(fs::remove(Disk_Path(Game_File())));
    }
    const TFolder_State Saves_Before = State_Of(Saves());
    const TFolder_State Backups_Before = State_Of(Backups());
    ASSERT_NO_FATAL_FAILURE(As_Host_Machine());
    Main->Setup_Screen();
    Game_Settings->Host_Chat.clear();
    Alice.Files.clear();
    Alice.Received.clear();
    const std::string Loaded = File_Of(Case.File);
    const TTurn_Ids Loaded_Turn = Case.File == TFile::Game_File || Case.File == TFile::Same_Turn_Copy ? Game_Turn
                                                                                                        : Copy_Turn;

    std::vector<std::string> Questions;
    std::vector<std::string> Messages;
    Interface_Hooks().Ask_Yes_No = [&](const std::string& Title, const std::string& Text) {
      Questions.push_back(Title);
      if (Title == Question_Title) Messages.push_back(Text);
      return Title != Question_Title || Case.Yes;
    };
    Interface_Hooks().Show_Ok_Message = [&](const std::string& Title, const std::string& Text) {
      Messages.push_back(Title + ": " + Text);
    };
    bool Host_Shown = false;
    TTurn_Ids Sent{};
    TTurn_Ids Made{};
    Ui_Test::When_Showing<TDlg_TcpIp_Host>([&](TDlg_TcpIp_Host* Host) {
      Host_Shown = true;
      const auto Quit = [Host] { Host->Button_Click(TDlg_TcpIp_Host::Id_Quit); };
      ASSERT_TRUE(Alice.Claim_Seat(Host_Address, "Alice", Alices_Password)) << (Quit(), "no challenge");
      ASSERT_TRUE(Wait_Until([] { return Game_Settings->Session_Statuses[0] == "Connected"; })) << (Quit(), "");
      Host->Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
      std::string Turn;
      ASSERT_TRUE(Wait_Until([&] {
        for (const auto& [Name, Bytes] : Alice.Files)
          if (Name == Alices("Turn Game File")) Turn = Bytes;
        return !Turn.empty();
      })) << (Quit(), "no turn sent");
      Sent = Turn_Of(Turn, Scratch() + "sent.gam");
      // Her orders are made from the turn she was sent.
      Send_Alices_Orders(Alice);
      if (Case.Play_First) {
        // The host goes to play his turn and changes his mind at the sign-in.
        Ui_Test::When_Showing<TDlg_Player_Sign_In>([](TDlg_Player_Sign_In* Sign_In) { Sign_In->Button_Click(2); });
        Host->Button_Click(TDlg_TcpIp_Host::Id_Play_Turn);
        EXPECT_FALSE(Host->Play_Chosen());
      }
      Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
      EXPECT_EQ(Host->Get_State(), 7);
      Made = Loaded_Turn_Ids();
      Quit();
    });
    bool Menu_Again = false;
    switch (Case.Loader) {
      case TLoader::Start_Menu_Load:
      case TLoader::Start_Menu_Resume: {
        File_Dialog_Test::TFile_Dialog_Answers Answers(Loaded);
        Machine_Options.Last_Saved_Game_Name = Loaded;
        Menu Start_Menu;
        Start_Menu.Skip_Intro();
        Start_Menu.Button_Click(Case.Loader == TLoader::Start_Menu_Load ? Menu::Btn_Load_Game
                                                                         : Menu::Btn_Resume_Game);
        EXPECT_FALSE(Start_Menu.Game_Chosen());
        break;
      }
      case TLoader::Main_Window_Load: {
        File_Dialog_Test::TFile_Dialog_Answers Answers(Loaded);
        Main->Set_Window_Visible(true);
        // Declined, the player chooses again at the start menu: he quits there.
        Ui_Test::When_Showing<TDlg_Start_Menu>([&Menu_Again](TDlg_Start_Menu* Start_Menu) {
          Menu_Again = true;
          Start_Menu->Button_Click(Menu::Btn_Quit_Game);
        });
        Ui_Test::When_Showing<TDlg_Game_Menu>([](TDlg_Game_Menu* Game_Menu) { Game_Menu->Button_Click(2); });
        Main->Do_Command(Cmd_Game_Menu, false);
        EXPECT_TRUE(Main->Is_Closed());
        EXPECT_EQ(Menu_Again, !Case.Yes);
        break;
      }
    }
    Ui_Test::Disarm_Handlers();

    EXPECT_EQ(std::count(Questions.begin(), Questions.end(), Question_Title), Case.Asked ? 1 : 0);
    EXPECT_EQ(Host_Shown, Case.Yes);
    if (!Case.Yes) {
      EXPECT_TRUE(State_Of(Saves()) == Saves_Before) << "a file of the game changed";
      EXPECT_TRUE(State_Of(Backups()) == Backups_Before) << "a file was kept";
      continue;
    }
    EXPECT_EQ(Sent.Date, Loaded_Turn.Date);
    EXPECT_EQ(Sent.Game_Id, Loaded_Turn.Game_Id);
    EXPECT_EQ(Sent.Turn_Id, Loaded_Turn.Turn_Id);
    EXPECT_EQ(Made.Date, Loaded_Turn.Date + 1);
    EXPECT_EQ(Made.Game_Id, Loaded_Turn.Game_Id);
    EXPECT_EQ(Host_Lines("The turn leaves out the orders of"), 0u);
    EXPECT_EQ(Host_Lines("The orders of Alice were refused"), 0u);
    TTurn_Ids On_Disk;
    EXPECT_TRUE(Read_Saved_Turn_Ids(Game_File(), On_Disk));
    EXPECT_EQ(On_Disk.Date, Loaded_Turn.Date + 1);
    // The newest game is a file still, where the host was told it is.
    if (Case.File == TFile::Copy || Case.File == TFile::Autosave) {
      std::string Kept_As;
      for (const auto& [Name, File] : State_Of(Backups()))
        if (File.Bytes == Newest_Game) Kept_As = Backups() + Name;
      EXPECT_FALSE(Kept_As.empty()) << "the newest game was lost";
      EXPECT_TRUE(!Kept_As.empty() && std::any_of(Messages.begin(), Messages.end(), [&](const std::string& Text) {
        return Text.find(Shown_Path(Kept_As)) != std::string::npos;
      })) << "the host was not told where it is";
      // Its movement log and combat file are kept with it, each under its
      // own name, as a game of the kept file's base name has them.
      for (const auto& [Name, Kept_Name] :
           {std::pair{Movement_Log, Movement_Log_File(Backups(), Save_Copy_Base(Kept_As))},
            std::pair{Combat_File, Turn_Combat_File(Backups(), Save_Copy_Base(Kept_As))}}) {
        if (Kept_As.empty()) continue;
        std::string Kept_Bytes;
        EXPECT_TRUE(Read_Text_File(Kept_Name, Kept_Bytes, 1ull << 30)) << Kept_Name;
        EXPECT_TRUE(Kept_Bytes == Saves_Made.at(Name).Bytes) << Kept_Name;
      }
    }
    if (No_Game_File) {
      // Nothing to keep: no game appears among the kept files.
      for (const auto& [Name, File] : State_Of(Backups()))
        EXPECT_TRUE(Backups_Before.count(Name) == 1 || fs::path(Name).extension() != ".gam") << Name;
    }
  }
}

}  // namespace Tcp_Ip_Host_Older_Turn_Test
