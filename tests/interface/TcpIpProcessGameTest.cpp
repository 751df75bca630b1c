// A TCP/IP game whose host and two players each run in a process of their
// own, with a program folder of their own, on the game's own ports: each
// process is this test program running one role (Tcp_Ip_Process_Role),
// bound to a loopback address of its own through the environment, as a
// machine of its own would be. The addresses are this run's own
// (127.A.B.1-3), so runs side by side never meet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <iostream>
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
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/UiTestSupport.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"

namespace Tcp_Ip_Process_Game {

using Ui_Test::Wait_Until;

constexpr const char* Role_Variable = "ORQ_TCPIP_PROCESS_ROLE";
constexpr const char* Host_Ready = "host listening";
// Turns the game runs: the first the host makes, then two more from the
// players' orders.
constexpr int32_t Turns = 3;

// Machine 0 is the host, 1 and 2 the players.
std::string Address_Of(int32_t Machine) {
  const auto Pid = static_cast<uint32_t>(getpid());
  return "127." + std::to_string(1 + (Pid / 250) % 250) + "." + std::to_string(1 + Pid % 250) + "." +
         std::to_string(Machine + 1);
}

const char* Name_Of(int32_t Machine) { return Machine == 1 ? "Alice" : "Bob"; }

// One machine: its program folder with the shipped data, its settings
// store, and a main window whose network components its window borrows.
// Its address comes from the environment, as the network layer reads it.
struct TMachine {
  TMachine() {
    Folder.Tree.Make_Folder("saves");
    Folder.Tree.Make_Folder("temp");
    Set_Settings_Store_Folder(Folder.Tree.Path() + "store");
    Machine_Options.Play_Sounds = false;
    Main = std::make_unique<TFrm_Tactical>();
    Game_Options().Save_Folder = Folder.Tree.Path() + "saves/";
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  }
  Setup_Test::TSetup_Folder Folder;
  std::unique_ptr<TFrm_Tactical> Main;
};

// The host's game: simultaneous turns on machines of their own, one small
// quadrant.
void Set_Host_Game_Options() {
  TGame_Options& Options = Game_Options();
  Options.Game_File_Name = "Rift";
  Options.Quadrant_Size = 1;
  Options.Simultaneous_Movement = true;
  Options.Turn_Based_Movement = false;
  Options.Play_Style = 2;
  Options.Connection = 2;
  Options.Compute_Data_Checksums();
}

void Run_Host(const std::vector<std::string>& Player_Addresses) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  Set_Host_Game_Options();
  TDlg_TcpIp_Host Host(nullptr, Machine.Main.get());
  Host.Start_New_Session();
  Host.Set_Map_Pending(true);
  std::cout << Host_Ready << std::endl;
  ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 2; }, 120));
  // Each player is known by the address of his own process.
  std::vector<std::string> Rows = Game_Settings->Session_Addresses;
  std::sort(Rows.begin(), Rows.end());
  EXPECT_EQ(Rows, Player_Addresses);
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4; }, 180));
  for (int32_t Turn = 1; Turn <= Turns; ++Turn) {
    // From the second turn on, the players' orders are in first.
    if (Turn > 1) ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 8; }, 180)) << "turn " << Turn;
    const int32_t Date = Game_Date;
    Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
    ASSERT_EQ(Host.Get_State(), 7) << "turn " << Turn;
    if (Turn > 1) EXPECT_EQ(Game_Date, Date + 1);
  }
}

void Run_Player(const std::string& Name, const std::string& Host_Address) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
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
    Window.Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
    ASSERT_TRUE(Window.Play_Chosen());
  }
  const int32_t Number = Game_Settings->Player_Number;
  const int32_t First_Date = Game_Date;
  // Each turn the player keeps his ships out of one more system and ends
  // it; the window waits for the next turn, which he opens.
  QTimer Watch;
  QObject::connect(&Watch, &QTimer::timeout, [] {
    if (auto* Window = Ui_Test::Showing<TDlg_TCPIP_Player>(); Window && Window->Get_State() == 9)
      Window->Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
  });
  std::vector<uint8_t> Avoided;
  for (int32_t Turn = 1; Turn < Turns; ++Turn) {
    ASSERT_EQ(Current_Player, Number);
    TEmpire* Own = Empires().Get(Current_Player);
    ASSERT_NE(Own, nullptr);
    EXPECT_EQ(Own->Get_Empire_Name(), Name + "ia");
    for (const uint8_t System : Avoided) EXPECT_TRUE(Own->Is_System_To_Avoid(System)) << "turn " << Turn;
    uint8_t Avoid = static_cast<uint8_t>(System_List().Count() - static_cast<int32_t>(Avoided.size()));
    if (Avoid == Own->Home_System) --Avoid;
    ASSERT_GT(Avoid, 0);
    Own->Add_System_To_Avoid(Avoid);
    Avoided.push_back(Avoid);
    if (Own->Options) Own->Options->Confirm_End_Turn = false;
    const int32_t Date = Game_Date;
    Watch.start(20);
    Main.End_Turn_Command();
    Watch.stop();
    ASSERT_EQ(Game_Date, Date + 1) << "turn " << Turn;
  }
  // The last turn, with every order the player gave carried into it.
  EXPECT_EQ(Game_Date, First_Date + Turns - 1);
  ASSERT_EQ(Current_Player, Number);
  const TEmpire* Own = Empires().Get(Current_Player);
  ASSERT_NE(Own, nullptr);
  for (const uint8_t System : Avoided) EXPECT_TRUE(Own->Is_System_To_Avoid(System));
  EXPECT_FALSE(Main.Is_Map_Hidden());
}

// --- the processes -------------------------------------------------------------------------------------------

struct TRole {
  std::unique_ptr<QProcess> Process;
  std::string Output;
  void Read() { Output += Process->readAll().toStdString(); }
  bool Done() const { return Process->state() == QProcess::NotRunning; }
};

TRole Start(int32_t Machine) {
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  for (const char* Shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
    Environment.remove(Shard);
  Environment.insert("QT_QPA_PLATFORM", "offscreen");
  Environment.insert(Local_Address_Variable, QString::fromStdString(Address_Of(Machine)));
  const std::string Role = Machine == 0 ? "host " + Address_Of(1) + " " + Address_Of(2)
                                        : std::string("player ") + Name_Of(Machine) + " " + Address_Of(0);
  Environment.insert(Role_Variable, QString::fromStdString(Role));
  TRole Started;
  Started.Process = std::make_unique<QProcess>();
  Started.Process->setProcessEnvironment(Environment);
  Started.Process->setProcessChannelMode(QProcess::MergedChannels);
  Started.Process->start(QCoreApplication::applicationFilePath(),
                         {"--gtest_also_run_disabled_tests", "--gtest_filter=Tcp_Ip_Process_Role.DISABLED_Run"});
  return Started;
}

TEST(Tcp_Ip_Process_Game, AHostAndTwoPlayersEachInAProcessOfTheirOwnPlayThreeTurns) {
  // The game's own ports, free on this run's addresses.
  for (int32_t Machine = 0; Machine < 3; ++Machine) {
    TDatagram_Socket Datagrams;
    TStream_Server Streams;
    const std::vector<TPort_Failure> Failed =
        Open_Network_Ports(Datagrams, Datagram_Port, Streams, Stream_Port, Address_Of(Machine));
    if (!Failed.empty()) GTEST_SKIP() << "port " << Failed.front().Port << " is held on this machine";
  }
  std::vector<TRole> Roles;
  Roles.push_back(Start(0));
  const auto Output = [&Roles] {
    std::string Text;
    for (TRole& Role : Roles) {
      Role.Read();
      Text += Role.Output;
    }
    return Text;
  };
  ASSERT_TRUE(Wait_Until([&] { return Output().find(Host_Ready) != std::string::npos || Roles[0].Done(); }, 120))
      << Output();
  ASSERT_FALSE(Roles[0].Done()) << Output();
  Roles.push_back(Start(1));
  Roles.push_back(Start(2));
  const bool Finished =
      Wait_Until([&] { return std::all_of(Roles.begin(), Roles.end(), [](const TRole& R) { return R.Done(); }); }, 600);
  const std::string Text = Output();
  if (!Finished)
    for (TRole& Role : Roles) Role.Process->kill();
  ASSERT_TRUE(Finished) << Text;
  size_t Passed = 0;
  for (const TRole& Role : Roles) {
    EXPECT_EQ(Role.Process->exitStatus(), QProcess::NormalExit) << Role.Output;
    EXPECT_EQ(Role.Process->exitCode(), 0) << Role.Output;
    if (Role.Output.find("[       OK ] Tcp_Ip_Process_Role.DISABLED_Run") != std::string::npos) ++Passed;
  }
  EXPECT_EQ(Passed, 3u) << Text;
}

TEST(Tcp_Ip_Process_Role, DISABLED_Run) {
  const char* Given = std::getenv(Role_Variable);
  if (Given == nullptr) GTEST_SKIP() << "run by Tcp_Ip_Process_Game";
  std::istringstream Read(Given);
  std::string Role, First, Second;
  Read >> Role >> First >> Second;
  ASSERT_FALSE(Second.empty());
  // The process stands in for a machine of its own.
  ASSERT_EQ(Local_Host_Addresses().size(), 1u);
  if (Role == "host") {
    Run_Host({First, Second});
  } else {
    const std::string& Name = First;
    const std::string& Host_Address = Second;
    Run_Player(Name, Host_Address);
  }
}

}  // namespace Tcp_Ip_Process_Game
