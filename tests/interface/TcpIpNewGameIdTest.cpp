// A game's id: every game made anew from the start menu has one of its own,
// and a loaded game keeps its own. Two network games the host sets up one
// after the other in one run send turns of different ids, so a player's
// saved game of the first is never replaced by the second's first turn:
// the host window runs on 127.0.0.1 with a stand-in player on 127.0.0.2,
// then the player window on 127.0.0.2 with a stand-in host. Quick Start
// after a network game plays on this machine alone and leaves that game's
// files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/FileDialogDriving.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/OrqListVariants.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"
#include "setup/DlgPickEmpire.h"
#include "setup/DlgStartMenu.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"
#include "source_music/DSMixer.h"
#include "turns/GameFiles.h"

namespace New_Game_Id_Test {

using Setup_Test::Click_Button;
using Setup_Test::Click_Row;
using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;
using Menu = TDlg_Start_Menu;

constexpr const char* Host_Address = "127.0.0.1";
constexpr const char* Player_Address = "127.0.0.2";

// The name of a file stream from or to Alice's machine.
std::string Alices(const std::string& Kind) { return Join_Stream_Name(Player_Address, Kind); }

// The id of a saved game given as its bytes (written through a scratch
// file in Folder); 0 when it cannot be read.
int32_t Id_Of_Game(const std::string& Bytes, const std::string& Folder) {
  const std::string File = Folder + "read_id.gam";
  int32_t Id = 0;
  if (!Save_Stream_To_File(Bytes, File) || !Read_Saved_Game_Id(File, Id)) return 0;
  return Id;
}

// The main window of a machine of the network game, made by the test.
class TGame_Id_Test : public Tcp_Ip_Test::TRule_Data_Machine_Test {
protected:
  // The main window of the machine at Address, on this process's ports,
  // saving games in the folder Saves.
  void As_Machine(const std::string& Address, const std::string& Saves) {
    Main.reset();
    Set_Game_Ports(Tcp_Ip_Test::Port_Base_Of_This_Process(), Tcp_Ip_Test::Port_Base_Of_This_Process() + 1);
    Set_Local_Host_Addresses({Address});
    Main = std::make_unique<TFrm_Tactical>();
    Folder.Tree.Make_Folder(Saves);
    Game_Options().Save_Folder = Folder.Tree.Path() + Saves + "/";
  }
  std::string Saves() const { return Game_Options().Save_Folder; }
};

class Tcp_Ip_New_Game_Id : public TGame_Id_Test {};
class Start_Menu_Game_Id : public TGame_Id_Test {};
class Start_Menu_After_Network_Game : public TGame_Id_Test {};

// The host sets up a network game named "Rift" through the start menu's New
// Game, Alice joins it from the stand-in, sends her empire, and the host
// makes the first turn and quits back to the menu: the turn as Alice
// received it.
std::string First_Turn_Of_A_New_Game(Menu& Start_Menu, TPeer& Alice, const std::string& Saves) {
  Ui_Test::When_Showing<TDlg_Game_Setup>([Saves](TDlg_Game_Setup* Setup) {
    Click_Button(Setup->Get_Page_Tabs(), 1, 1);
    Click_Row(Setup->Quadrant_Size_List, 1);
    Click_Button(Setup->Get_Page_Tabs(), 1, 7);
    Setup->Master_Password_Edit->SetText("keeper");
    Click_Button(Setup->Get_Page_Tabs(), 1, 8);
    Click_Row(Setup->Play_Style_List, 2);  // Different Machines
    Click_Row(Setup->Turn_Style_List, 2);  // Simultaneous
    Click_Row(Setup->Connection_List, 2);  // TCP/IP Host
    Setup->Game_File_Edit->SetText("Rift");
    Setup->Save_Folder_Edit->SetText(Saves);
    Click_Button(Setup->Get_Accept_Buttons(), 1, 1);
  });
  std::string Turn;
  const auto Receive_Turn = [&Alice, &Turn](TDlg_TcpIp_Host& Host) {
    Alice.Files.clear();
    Alice.Say(Host_Address, {"Player Connect", "Alice", Player_Address});
    ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
    ASSERT_TRUE(Wait_Until([&Alice] { return Alice.Files.size() >= 2; })) << "the host's key and setup";
    std::unique_ptr<TEmpire> Empire = Setup_Test::Human_Empire("Alicia");
    Empire->Set_Email_And_Password("", "amber tide");
    const std::string File = Program_Folder + "made.emp";
    ASSERT_TRUE(Save_Empire(*Empire, File, false));
    std::string Bytes;
    ASSERT_TRUE(Read_Text_File(File, Bytes));
    ASSERT_TRUE(Alice.Post(Host_Address, Alices("Player Empire File"), Bytes));
    ASSERT_TRUE(Wait_Until([&Host] { return Host.Get_State() == 4; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
    ASSERT_TRUE(Wait_Until([&] {
      for (const auto& [Name, Sent] : Alice.Files)
        if (Name == Alices("Turn Game File")) Turn = Sent;
      return !Turn.empty();
    }));
  };
  Ui_Test::When_Showing<TDlg_TcpIp_Host>([Receive_Turn](TDlg_TcpIp_Host* Host) {
    Receive_Turn(*Host);
    Host->Button_Click(TDlg_TcpIp_Host::Id_Quit);
  });
  Start_Menu.Button_Click(Menu::Btn_New_Game);
  EXPECT_FALSE(Start_Menu.Game_Chosen());
  return Turn;
}

// Alice played "Rift" and keeps its saved game. The host, in the same run
// of his program, goes back to the start menu and sets up a new "Rift":
// its turns carry another id than the first game's. When its first turn
// comes to Alice's window, waiting for its turn, the saved game of the
// first stays as it was and she is told why.
TEST_F(Tcp_Ip_New_Game_Id, ASecondNewGameOfOneRunHasItsOwnIdAndItsTurnLeavesAPlayersSaveOfTheFirst) {
  std::vector<std::string> Turns;
  {
    As_Machine(Host_Address, "host_saves");
    TPeer Alice(Player_Address);
    Menu Start_Menu;
    Start_Menu.Skip_Intro();
    for (int32_t Game = 1; Game <= 2; ++Game) {
      Turns.push_back(First_Turn_Of_A_New_Game(Start_Menu, Alice, Saves()));
      ASSERT_FALSE(Turns.back().empty()) << "game " << Game;
    }
  }
  const int32_t First_Id = Id_Of_Game(Turns[0], Folder.Tree.Path());
  const int32_t Second_Id = Id_Of_Game(Turns[1], Folder.Tree.Path());
  ASSERT_NE(First_Id, 0);
  ASSERT_NE(Second_Id, 0);
  EXPECT_NE(Second_Id, First_Id);

  As_Machine(Player_Address, "alice_saves");
  TPeer Host(Host_Address);
  const std::string Saved = Saves() + "rift.gam";
  ASSERT_TRUE(Save_Stream_To_File(Turns[0], Saved));
  TDlg_TCPIP_Player Player(nullptr, Main.get());
  Player.Start_Session();
  Player.Get_Host_Box()->Set_Text(Host_Address);
  Player.Get_Name_Box()->Set_Text("Alice");
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
  Host.Say(Player_Address, {"Player Reconnected Successfully", "1", "rift"});
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 8; }));
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Host.Post(Player_Address, Alices("Turn Game File"), Turns[1]));
  ASSERT_TRUE(Wait_Until([] { return !Headless_Interface_Log().Messages.empty(); }));
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Turn File");
  EXPECT_EQ(Player.Get_State(), 8);
  std::string Held;
  ASSERT_TRUE(Read_Text_File(Saved, Held));
  EXPECT_EQ(Held, Turns[0]);
}

// The start menu's ways into a game: Quick Start and New Game make a game
// anew, with an id of its own, never the id of the game before; Resume Game
// and Load Game keep the id the saved game has.
TEST_F(Start_Menu_Game_Id, ANewGameFromTheStartMenuDrawsItsOwnIdAndALoadedGameKeepsItsOwn) {
  constexpr int32_t Game_Before = 777;
  constexpr int32_t Saved_Id = 4242;
  Game_Options().Game_Id = Saved_Id;
  const std::string Saved = Folder.Tree.Path() + "saves/kept.gam";
  std::string Name = Saved;
  ASSERT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
  File_Dialog_Test::TFile_Dialog_Answers Answers(Saved);

  struct TCase {
    const char* Label;
    int32_t Button;
    bool Made_Anew;
  };
  const TCase Cases[] = {{"Quick Start", Menu::Btn_Quick_Start, true},
                         {"New Game", Menu::Btn_New_Game, true},
                         {"Resume Game", Menu::Btn_Resume_Game, false},
                         {"Load Game", Menu::Btn_Load_Game, false}};
  std::vector<int32_t> New_Ids;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    Game_Options().Game_Id = Game_Before;
    Machine_Options.Last_Saved_Game_Name = Saved;
    if (Case.Button == Menu::Btn_Quick_Start)
      Ui_Test::When_Showing<TDlg_Pick_Empire>(
          [](TDlg_Pick_Empire* Picker) { Click_Button(Picker->Get_Accept_Buttons(), 1, 1); });
    if (Case.Button == Menu::Btn_New_Game) Setup_Test::Begin_When_Setup_Shows();
    Menu Start_Menu;
    Start_Menu.Skip_Intro();
    Start_Menu.Button_Click(Case.Button);
    ASSERT_TRUE(Start_Menu.Game_Chosen());
    const int32_t Id = Game_Options().Game_Id;
    if (!Case.Made_Anew) {
      EXPECT_EQ(Id, Saved_Id);
      continue;
    }
    EXPECT_NE(Id, Game_Before);
    EXPECT_GE(Id, 1);
    EXPECT_LE(Id, 999999999);
    for (const int32_t Other : New_Ids) EXPECT_NE(Id, Other);
    New_Ids.push_back(Id);
  }
}

// Every file of Folder by name, with its bytes.
std::map<std::string, std::string> Files_Of(const std::string& Folder) {
  std::map<std::string, std::string> Files;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
    if (!Entry.is_regular_file()) continue;
    std::string Bytes;
    EXPECT_TRUE(Read_Text_File(Entry.path().string(), Bytes)) << Entry.path();
    Files[Entry.path().filename().string()] = Bytes;
  }
  return Files;
}

// The names of the files written, added or removed from Before to After.
std::vector<std::string> Files_Changed(const std::map<std::string, std::string>& Before,
                                       const std::map<std::string, std::string>& After) {
  std::vector<std::string> Changed;
  for (const auto& [Name, Bytes] : Before) {
    const auto Now = After.find(Name);
    if (Now == After.end() || Now->second != Bytes) Changed.push_back(Name);
  }
  for (const auto& [Name, Bytes] : After)
    if (Before.count(Name) == 0) Changed.push_back(Name);
  return Changed;
}

// The host set up the network game "Rift" through the start menu and left
// its window; or he loaded the game later, answered that he continues it
// as the TCP/IP host and left the host window with Quit Game. Quick Start
// then plays a game of this machine alone: no network connection, no play
// of different machines, no multiplayer file name, no host session left
// over. The network game's files keep their bytes, and no host window opens.
TEST_F(Start_Menu_After_Network_Game, QuickStartPlaysOnThisMachineAloneAndLeavesTheNetworkGamesFiles) {
  struct TCase {
    const char* Label;
    bool Loaded_And_Left;
  };
  const TCase Cases[] = {{"after the host's session of a new game", false},
                         {"after the game was loaded, continued as host and left", true}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    As_Machine(Host_Address, std::string("host_saves_") + (Case.Loaded_And_Left ? "loaded" : "new"));
    std::vector<std::string> Asked;
    Interface_Hooks().Ask_Yes_No = [&Asked](const std::string& Title, const std::string&) {
      Asked.push_back(Title);
      return true;
    };
    TPeer Alice(Player_Address);
    Menu Start_Menu;
    Start_Menu.Skip_Intro();
    ASSERT_FALSE(First_Turn_Of_A_New_Game(Start_Menu, Alice, Saves()).empty());
    const std::string Network_Game = Saves() + "rift.gam";
    ASSERT_TRUE(File_Exists(Network_Game));
    if (Case.Loaded_And_Left) {
      Asked.clear();
      File_Dialog_Test::TFile_Dialog_Answers Answers(Network_Game);
      bool Host_Shown = false;
      Ui_Test::When_Showing<TDlg_TcpIp_Host>([&Host_Shown](TDlg_TcpIp_Host* Host) {
        Host_Shown = true;
        Host->Button_Click(TDlg_TcpIp_Host::Id_Quit);
      });
      Start_Menu.Button_Click(Menu::Btn_Load_Game);
      ASSERT_FALSE(Asked.empty());
      ASSERT_EQ(Asked.front(), "Continue TCP/IP");
      ASSERT_TRUE(Host_Shown);
      ASSERT_FALSE(Start_Menu.Game_Chosen());
    }
    const std::string Saves_Folder = Saves();
    const std::map<std::string, std::string> Before = Files_Of(Saves_Folder);
    ASSERT_EQ(Before.count("rift.gam"), 1u);

    bool Host_Shown = false;
    Ui_Test::When_Showing<TDlg_TcpIp_Host>([&Host_Shown](TDlg_TcpIp_Host* Host) {
      Host_Shown = true;
      Host->Button_Click(TDlg_TcpIp_Host::Id_Quit);
    });
    Ui_Test::When_Showing<TDlg_Pick_Empire>(
        [](TDlg_Pick_Empire* Picker) { Click_Button(Picker->Get_Accept_Buttons(), 1, 1); });
    Headless_Interface_Log().Clear();
    Start_Menu.Button_Click(Menu::Btn_Quick_Start);
    // The watch for a host window never fired: remove it.
    Ui_Test::Disarm_Handlers();

    EXPECT_FALSE(Host_Shown);
    EXPECT_TRUE(Start_Menu.Game_Chosen());
    for (const TRecorded_Message& Message : Headless_Interface_Log().Messages)
      EXPECT_NE(Message.Title, "Multiplayer Game Saved") << Message.Text;
    EXPECT_EQ(Files_Changed(Before, Files_Of(Saves_Folder)), std::vector<std::string>{});

    const TGame_Options& Options = Game_Options();
    EXPECT_EQ(Options.Play_Style, 1);
    EXPECT_EQ(Options.Connection, 1);
    EXPECT_FALSE(Options.Is_Tcp_Ip_Game());
    EXPECT_EQ(Options.Game_File_Name, "");
    EXPECT_FALSE(Options.Simultaneous_Movement);
    EXPECT_TRUE(Options.Turn_Based_Movement);
    // The rest stays as the host's setup left it.
    EXPECT_EQ(Options.Quadrant_Size, 1);
    EXPECT_EQ(Options.Save_Folder, Saves_Folder);
    const TGame_Settings& Settings = *Game_Settings;
    EXPECT_EQ(Settings.Host_State, 0);
    EXPECT_TRUE(Settings.Session_Player_Names.empty());
    EXPECT_TRUE(Settings.Session_Addresses.empty());
    EXPECT_EQ(Settings.Session_Game_File, "");
    EXPECT_FALSE(Settings.Resume_Host_Session);
    ASSERT_GE(Empire_Count, 1);
    ASSERT_NE(Empires().Get(1), nullptr);
    EXPECT_FALSE(Empires().Get(1)->Computer_Controlled);
  }
}

}  // namespace New_Game_Id_Test
