// A whole TCP/IP game over loopback: the host window in this process on
// 127.0.0.1 and two players, each a fresh process of this test program
// (Tcp_Ip_Game_Child) with a program folder of its own on 127.0.0.2 and
// 127.0.0.3. They connect, the players create their empires on the setup
// screen and the host adds one of his own; the host generates a real galaxy
// and its first turn with a computer empire; each player plays it and ends
// it, the host plays his own (Play Turn, sign-in, End Turn) and processes
// the next turn with everyone's orders, and each player opens the new turn
// as its own empire. Chat reaches both.
//
// The ports are this process's own, handed to the children, so test runs
// side by side never meet.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "galaxy/SystemList.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"
#include "turns/GameFiles.h"
#include "turns/MovementPhases.h"

namespace {

using Tcp_Ip_Test::Port_Base_Of_This_Process;
using Tcp_Ip_Test::Set_Host_Game_Options;
using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

constexpr const char* Player_Variable = "ORQ_TCPIP_GAME_PLAYER";
constexpr const char* Host_Address = "127.0.0.1";
constexpr const char* Chat_Line = "Alice - ready";
constexpr const char* Host_Password = "harbour lights";

// One machine of the game: its own program folder with the shipped data,
// its own settings store, its own address, the game's ports, and a main
// window whose network components its TCP/IP window borrows.
struct TMachine {
  TMachine(const std::string& Address, uint16_t Port_Base) {
    Folder.Tree.Make_Folder("saves");
    Folder.Tree.Make_Folder("temp");
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Tree.Path() + "store");
    Machine_Options.Play_Sounds = false;
    Set_Game_Ports(Port_Base, static_cast<uint16_t>(Port_Base + 1));
    Set_Local_Host_Addresses({Address});
    Main = std::make_unique<TFrm_Tactical>();
    // The main window starts with fresh options.
    Game_Options().Save_Folder = Folder.Tree.Path() + "saves/";
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  }
  ~TMachine() {
    Main.reset();
    Reset_Local_Host_Addresses();
    Set_Game_Ports(Datagram_Port, Stream_Port);
    Set_Settings_Store_Folder(Saved_Store);
  }
  Setup_Test::TSetup_Folder Folder;
  std::string Saved_Store;
  std::unique_ptr<TFrm_Tactical> Main;
};

std::string Player_Address(int32_t Player) { return "127.0.0." + std::to_string(Player + 1); }
const char* Player_Name(int32_t Player) { return Player == 1 ? "Alice" : "Bob"; }

// A player's process: this program on the one disabled test, told who it is.
std::unique_ptr<QProcess> Start_Player(int32_t Player, uint16_t Port_Base) {
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  // The child runs its one test whole, not a shard of it.
  Environment.remove("GTEST_TOTAL_SHARDS");
  Environment.remove("GTEST_SHARD_INDEX");
  Environment.remove("GTEST_SHARD_STATUS_FILE");
  Environment.remove("GTEST_OUTPUT");
  Environment.insert("QT_QPA_PLATFORM", "offscreen");
  Environment.insert(Player_Variable, QString::fromStdString(Player_Address(Player) + " " + Player_Name(Player) + " " +
                                                             std::to_string(Port_Base)));
  auto Child = std::make_unique<QProcess>();
  Child->setProcessEnvironment(Environment);
  Child->setProcessChannelMode(QProcess::MergedChannels);
  Child->start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=Tcp_Ip_Game_Child.DISABLED_Player"});
  return Child;
}

TEST(Tcp_Ip_Game, TwoPlayerProcessesPlayTwoTurnsOfARealGameWithTheHost) {
  TScoped_Interface_Hooks Hooks;
  const uint16_t Port_Base = Port_Base_Of_This_Process();
  TMachine Machine(Host_Address, Port_Base);
  Install_Sign_In_Hook();
  Set_Host_Game_Options();
  // The host's computer empire comes with the first turn.
  Game_Options().Random_Computer_Empires = true;
  Game_Options().Computer_Player_Count = 1;

  TDlg_TcpIp_Host Host(nullptr, Machine.Main.get());
  Host.Start_New_Session();
  Host.Set_Map_Pending(true);
  std::unique_ptr<QProcess> Players[] = {Start_Player(1, Port_Base), Start_Player(2, Port_Base)};
  const auto Output_Of = [&Players] {
    std::string Text;
    for (auto& Child : Players) Text += Child->readAll().toStdString();
    return Text;
  };
  const auto Finished = [&Players] {
    return std::all_of(std::begin(Players), std::end(Players),
                       [](const auto& Child) { return Child->state() == QProcess::NotRunning; });
  };
  const auto Both_Rows = [] { return Get_Session_Player_Count() == 2; };
  ASSERT_TRUE(Wait_Until(Both_Rows, 120)) << Output_Of();
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4 || Finished(); }, 180)) << Output_Of();
  ASSERT_EQ(Host.Get_State(), 4) << Output_Of();

  // The host's own empire joins the players'.
  Setup_Test::Begin_When_Setup_Shows([](TDlg_Game_Setup& Setup) {
    Setup.Setup_Empire_Count = 1;
    Setup.Setup_Empires[1] = Setup_Test::Human_Empire("Hostia");
    Setup.Setup_Empires[1]->Set_Email_And_Password("", Host_Password);
    Setup.Setup_Empires[1]->Player = 1;
    Setup.Design_Owners[1] = ++Setup.Next_Design_Owner;
  });
  Host.Button_Click(TDlg_TcpIp_Host::Id_Add_Empire);
  ASSERT_EQ(Empire_Count, 3);
  EXPECT_EQ(Game_Settings->Session_Player_Names[2], "[Host]");

  // The first turn: a galaxy of its own, the players' empires, the host's
  // and the computers'.
  Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_EQ(Host.Get_State(), 7);
  ASSERT_GE(Empire_Count, 4);
  EXPECT_GT(System_List().Count(), 1);
  // Each empire is its row's player's, whoever connected first.
  for (int32_t Player = 1; Player <= 2; ++Player) {
    const std::string Row_Name = Game_Settings->Session_Player_Names[static_cast<size_t>(Player - 1)];
    EXPECT_EQ(Empires()[Player]->Network_Player_Name, Row_Name);
    EXPECT_EQ(Empires()[Player]->Get_Empire_Name(), Row_Name + "ia");
  }
  EXPECT_FALSE(Empires()[3]->Computer_Controlled);
  EXPECT_TRUE(Empires()[4]->Computer_Controlled);
  EXPECT_EQ(Game_Settings->Session_Player_Names[3], "[Computer]");

  // The host plays his own turn: Play Turn, signing in as his empire.
  Ui_Test::When_Showing<TDlg_Player_Sign_In>([](TDlg_Player_Sign_In* Sign_In) {
    const int32_t Row = Sign_In->Get_List()->Row_Ids.Index_Of(3);
    Ui_Test::Press(Sign_In->Get_List()->Grid(), 100, (Row - 1) * TDlg_Player_Sign_In::Row_Height + 5);
    Sign_In->Get_Password_Box()->SetText(Host_Password);
    Ui_Test::Key(Sign_In->Get_Password_Box()->Edit(), Qt::Key_Return);
    // Refused: cancelled, so the test fails rather than waits.
    if (!Sign_In->Signed_In()) Sign_In->Button_Click(2);
  });
  Host.Button_Click(TDlg_TcpIp_Host::Id_Play_Turn);
  ASSERT_TRUE(Host.Play_Chosen()) << Output_Of();
  ASSERT_EQ(Current_Player, 3);
  TEmpire& Own = *Empires()[3];
  const uint8_t Avoid = Own.Home_System == 1 ? 2 : 1;
  Own.Add_System_To_Avoid(Avoid);
  Own.Options->Confirm_End_Turn = false;

  // His End Turn opens the host window again: once both players' orders
  // are in, he processes the next turn and, the players done, quits.
  const int32_t Date = Game_Date;
  bool Processed = false;
  QTimer Watch;
  QObject::connect(&Watch, &QTimer::timeout, [&] {
    auto* Again = Ui_Test::Showing<TDlg_TcpIp_Host>();
    if (Again == nullptr) return;
    if (!Processed && Again->Get_State() == 8) {
      Processed = true;
      Again->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
      EXPECT_EQ(Again->Get_State(), 7);
    } else if (Finished()) {
      Again->Button_Click(TDlg_TcpIp_Host::Id_Quit);
    }
  });
  Watch.start(20);
  Machine.Main->End_Turn_Command();
  Watch.stop();
  EXPECT_TRUE(Processed) << Output_Of();
  EXPECT_GT(Game_Date, Date);
  // The host's own order went into the turn with the players'.
  EXPECT_TRUE(Empires()[3]->Is_System_To_Avoid(Avoid));

  ASSERT_TRUE(Wait_Until(Finished, 300));
  const std::string Output = Output_Of();
  for (auto& Child : Players) {
    EXPECT_EQ(Child->exitStatus(), QProcess::NormalExit) << Output;
    EXPECT_EQ(Child->exitCode(), 0) << Output;
  }
  // Each child ran its test, not skipped it.
  size_t Passed = 0;
  for (size_t At = Output.find("[       OK ] Tcp_Ip_Game_Child"); At != std::string::npos;
       At = Output.find("[       OK ] Tcp_Ip_Game_Child", At + 1))
    ++Passed;
  EXPECT_EQ(Passed, 2u) << Output;
  EXPECT_EQ(Output.find("SKIPPED"), std::string::npos) << Output;
  EXPECT_NE(std::find(Game_Settings->Host_Chat.begin(), Game_Settings->Host_Chat.end(), Chat_Line),
            Game_Settings->Host_Chat.end());
}

// --- the host's turns in this process -----------------------------------------------------------------

// The host of a game whose first turn went out to two stand-in players,
// and who has both their orders.
class Tcp_Ip_Host_Turns : public ::testing::Test {
protected:
  void SetUp() override {
    Set_Host_Game_Options();
    Host = std::make_unique<TDlg_TcpIp_Host>(nullptr, Machine.Main.get());
    Host->Start_New_Session();
    Host->Set_Map_Pending(true);
    TGame_Settings& S = *Game_Settings;
    for (int32_t Player = 1; Player <= 2; ++Player) {
      ASSERT_TRUE(Save_Empire(*Setup_Test::Human_Empire(Player_Name(Player)), TDlg_TcpIp_Host::Empire_File(Player), false));
      S.Session_Empire_Names.push_back(Player_Name(Player));
      S.Session_Player_Names.push_back(Player_Name(Player));
      S.Session_Addresses.push_back(Player_Address(Player));
      S.Session_Statuses.push_back("Empire File Received");
    }
    Host->Set_State(4);
    Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
    ASSERT_EQ(Host->Get_State(), 7);
    ASSERT_TRUE(Wait_Until([&] { return Has_Turn(Alice) && Has_Turn(Bob); }));
    Send_Both_Orders();
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Host.reset();
  }
  // A player's orders file for the turn, as his End Turn writes it.
  std::string Orders_Bytes(uint8_t Player) {
    const uint8_t Was = Current_Player;
    Current_Player = Player;
    const std::string File = Machine.Folder.Tree.Path() + "made.plr";
    EXPECT_TRUE(Save_Player_Changes_File(File));
    Current_Player = Was;
    std::string Bytes;
    EXPECT_TRUE(Read_Text_File(File, Bytes));
    return Bytes;
  }
  void Send_Both_Orders() {
    ASSERT_TRUE(Alice.Post(Host_Address, "127.0.0.2::Player Orders File", Orders_Bytes(1)));
    ASSERT_TRUE(Bob.Post(Host_Address, "127.0.0.3::Player Orders File", Orders_Bytes(2)));
    ASSERT_TRUE(Wait_Until([&] { return Host->Get_State() == 8; }));
  }
  static bool Has_Turn(const TPeer& Peer) {
    return std::any_of(Peer.Files.begin(), Peer.Files.end(),
                       [&](const auto& File) { return File.first == Peer.Address + "::Turn Game File"; });
  }
  // Alice sends her orders again once the turn's generation has begun.
  std::string Alice_Sends_During_Generation() {
    const std::string Late = Orders_Bytes(1);
    Interface_Hooks().Process_Messages = [this, Late] {
      if (Late_Sent) return;
      Late_Sent = true;
      Late_Confirmed = Alice.Post(Host_Address, "127.0.0.2::Player Orders File", Late);
    };
    return Late;
  }
  static std::string File_Bytes(const std::string& File) {
    std::string Bytes;
    Read_Text_File(File, Bytes);
    return Bytes;
  }
  static std::string Status(size_t Row) { return Game_Settings->Session_Statuses[Row]; }

  TScoped_Interface_Hooks Hooks;
  TMachine Machine{Host_Address, Port_Base_Of_This_Process()};
  TPeer Alice{Player_Address(1)}, Bob{Player_Address(2)};
  std::unique_ptr<TDlg_TcpIp_Host> Host;
  bool Late_Sent = false;
  bool Late_Confirmed = false;
};

// Orders that come while a turn is generated are refused, never confirmed:
// the player knows they did not arrive, and the players' next orders are
// awaited.
TEST_F(Tcp_Ip_Host_Turns, OrdersDuringAGenerationAreRefusedNotConfirmedAndDropped) {
  const int32_t Date = Game_Date;
  Alice_Sends_During_Generation();
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_TRUE(Late_Sent);
  EXPECT_FALSE(Late_Confirmed);
  EXPECT_GT(Game_Date, Date);
  EXPECT_EQ(Host->Get_State(), 7);
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(1)));
  EXPECT_EQ(Status(0), "");
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

// A turn that could not be made leaves the host ready to make it again
// from where it was, with the orders that were in; those sent during it
// were refused, and sent again they are taken.
TEST_F(Tcp_Ip_Host_Turns, AFailedGenerationKeepsTheOrdersThatWereInAndTakesThoseSentAgain) {
  const int32_t Date = Game_Date;
  const std::string Game = Game_Settings->Session_Game_File;
  // The turn's movement log cannot be written: a folder holds its name.
  const std::string Blocked = Disk_Path(Pending_Turn_File(Movement_Log_File()));
  std::filesystem::create_directories(Blocked + "/in_the_way");
  const std::string Alices = File_Bytes(TDlg_TcpIp_Host::Orders_File(1));
  const std::string Late = Alice_Sends_During_Generation();
  const std::string Bobs = File_Bytes(TDlg_TcpIp_Host::Orders_File(2));
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_EQ(Game_Date, Date);
  EXPECT_EQ(Host->Get_State(), 8);
  EXPECT_TRUE(Late_Sent);
  EXPECT_FALSE(Late_Confirmed);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Turn Generation Error");
  EXPECT_EQ(Status(0), "Orders File Received");
  EXPECT_EQ(Status(1), "Orders File Received");
  EXPECT_EQ(File_Bytes(TDlg_TcpIp_Host::Orders_File(1)), Alices);
  EXPECT_EQ(File_Bytes(TDlg_TcpIp_Host::Orders_File(2)), Bobs);
  EXPECT_EQ(Game_Settings->Session_Game_File, Game);
  ASSERT_TRUE(Alice.Post(Host_Address, "127.0.0.2::Player Orders File", Late));
  EXPECT_EQ(File_Bytes(TDlg_TcpIp_Host::Orders_File(1)), Late);

  // With the way clear the same turn is made, both orders merged.
  std::filesystem::remove_all(Blocked);
  Headless_Interface_Log().Clear();
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_EQ(Host->Get_State(), 7);
  EXPECT_EQ(Game_Date, Date + 1);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(1)));
}

// A turn made but not saved (the disk refused the game file for a moment)
// is not kept: the next try makes the same turn, from the game of the turn.
TEST_F(Tcp_Ip_Host_Turns, ATurnThatCouldNotBeSavedIsMadeAgainFromTheSameGame) {
  const int32_t Date = Game_Date;
  const std::string Game = Disk_Path(Game_Settings->Session_Game_File);
  const std::string Aside = Game + ".aside";
  Interface_Hooks().Process_Messages = [&] {
    if (!std::filesystem::exists(Game) || std::filesystem::is_directory(Game)) return;
    std::filesystem::rename(Game, Aside);
    std::filesystem::create_directories(Game + "/in_the_way");
  };
  auto Box = Interface_Hooks().Show_Message_Box;
  Interface_Hooks().Show_Message_Box = [&](const std::string& Title, const std::string& Text, int32_t Kind) {
    if (std::filesystem::is_directory(Game)) {
      std::filesystem::remove_all(Game);
      std::filesystem::rename(Aside, Game);
    }
    if (Box) Box(Title, Text, Kind);
  };
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_EQ(Host->Get_State(), 8);
  EXPECT_EQ(Game_Date, Date);
  EXPECT_EQ(Status(0), "Orders File Received");

  Interface_Hooks().Process_Messages = [] {};
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_EQ(Host->Get_State(), 7);
  EXPECT_EQ(Game_Date, Date + 1);
}

// --- the players' processes ------------------------------------------------------------------------------

TEST(Tcp_Ip_Game_Child, DISABLED_Player) {
  const char* Given = std::getenv(Player_Variable);
  if (Given == nullptr) GTEST_SKIP() << "run by Tcp_Ip_Game";
  std::istringstream Read(Given);
  std::string Address, Name;
  uint16_t Port_Base = 0;
  Read >> Address >> Name >> Port_Base;
  ASSERT_FALSE(Name.empty());
  TScoped_Interface_Hooks Hooks;
  TMachine Machine(Address, Port_Base);
  TFrm_Tactical& Main = *Machine.Main;

  {
    TDlg_TCPIP_Player Window(nullptr, &Main);
    Window.Start_Session();
    Window.Get_Host_Box()->Set_Text(Host_Address);
    Window.Get_Name_Box()->Set_Text(Name);
    Window.Button_Click(TDlg_TCPIP_Player::Id_Connect);
    ASSERT_TRUE(Wait_Until([&] { return Window.Get_State() == 6; }, 150));
    Setup_Test::Begin_When_Setup_Shows([&Name](TDlg_Game_Setup& Setup) {
      Setup.Setup_Empire_Count = 1;
      Setup.Setup_Empires[1] = Setup_Test::Human_Empire(Name + "ia");
      Setup.Setup_Empires[1]->Player = 1;
      Setup.Design_Owners[1] = ++Setup.Next_Design_Owner;
    });
    Window.Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
    ASSERT_EQ(Window.Get_State(), 8);
    ASSERT_TRUE(Wait_Until([&] { return Window.Get_State() == 9; }, 200));
    if (Name == "Alice") {
      Window.Button_Click(TDlg_TCPIP_Player::Id_Chat);
      Window.Get_Chat_Edit()->SetText("ready");
      Ui_Test::Key(Window.Get_Chat_Edit()->Edit(), Qt::Key_Return);
      Window.Button_Click(TDlg_TCPIP_Player::Id_Chat);
    }
    Window.Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
    ASSERT_TRUE(Window.Play_Chosen());
  }

  // The first turn, as this player's empire.
  const int32_t Number = Game_Settings->Player_Number;
  ASSERT_EQ(Current_Player, Number);
  TEmpire* Own = Empires().Get(Current_Player);
  ASSERT_NE(Own, nullptr);
  EXPECT_EQ(Own->Get_Empire_Name(), Name + "ia");
  EXPECT_EQ(Current_System, Own->Home_System);
  const int32_t Date = Game_Date;
  // The order: a system for his ships to keep out of.
  uint8_t Avoid = static_cast<uint8_t>(System_List().Count());
  if (Avoid == Own->Home_System) --Avoid;
  ASSERT_GT(Avoid, 0);
  ASSERT_FALSE(Own->Is_System_To_Avoid(Avoid));
  Own->Add_System_To_Avoid(Avoid);
  if (Own->Options) Own->Options->Confirm_End_Turn = false;

  // End Turn sends the orders; the window waits for the next turn, which
  // the player opens.
  QTimer Watch;
  QObject::connect(&Watch, &QTimer::timeout, [] {
    if (auto* Window = Ui_Test::Showing<TDlg_TCPIP_Player>(); Window && Window->Get_State() == 9)
      Window->Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
  });
  Watch.start(20);
  Main.End_Turn_Command();
  Watch.stop();

  EXPECT_GT(Game_Date, Date);
  ASSERT_EQ(Current_Player, Number);
  Own = Empires().Get(Current_Player);
  ASSERT_NE(Own, nullptr);
  EXPECT_EQ(Own->Get_Empire_Name(), Name + "ia");
  EXPECT_EQ(Own->Network_Player_Name, Name);
  // The host's turn carried the player's own order.
  EXPECT_TRUE(Own->Is_System_To_Avoid(Avoid));
  EXPECT_FALSE(Main.Is_Map_Hidden());
  // Alice's line, relayed by the host, reached both players.
  ASSERT_TRUE(Wait_Until(
      [] {
        const std::vector<std::string>& Chat = Game_Settings->Player_Chat;
        return std::find(Chat.begin(), Chat.end(), Chat_Line) != Chat.end();
      },
      30));
}

}  // namespace
