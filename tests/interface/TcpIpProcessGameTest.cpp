// TCP/IP games whose host and players each run in a process of their
// own, with a program folder of their own, on the game's own ports: each
// process is this test program running one role (Tcp_Ip_Process_Role),
// bound to a loopback address of its own through the environment, as a
// machine of its own would be. The addresses are this run's own
// (127.A.B.1-5, and 127.A.B.11-42 for a stranger's connections), so runs
// side by side never meet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "interface/TcpIpTestSupport.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"
#include "turns/GameFiles.h"

namespace Tcp_Ip_Process_Game {

using Tcp_Ip_Test::Set_Host_Game_Options;
using Ui_Test::Wait_Until;

constexpr const char* Role_Variable = "ORQ_TCPIP_PROCESS_ROLE";
constexpr const char* Host_Ready = "host listening";
constexpr const char* Save_Folder_Said = "save folder: ";
constexpr const char* Turn_Open_Said = "killed in the turn of ";
constexpr const char* Trickling_Said = "holding every connection";
constexpr const char* Late_Turn_Said = "the last turn made without Bob";
constexpr const char* Number_Said = "player number ";
// Connections a stranger keeps open to the host's stream port, each from an
// address of its own, as many as the server gives strangers.
constexpr int32_t Trickled_Connections = Max_Stream_Connections;
// Turns the game runs: the first the host makes, then two more from the
// players' orders.
constexpr int32_t Turns = 3;

// Machine 0 is the host, 1 and 2 the players, 3 a stranger (or a third
// player), 4 a stranger who holds connections from machines 10 and up. The
// tests of a program run one after the other, each stopping its processes.
std::string Address_Of(int32_t Machine) {
  const auto Pid = static_cast<uint32_t>(getpid());
  return "127." + std::to_string(1 + (Pid / 250) % 250) + "." + std::to_string(1 + Pid % 250) + "." +
         std::to_string(Machine + 1);
}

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

std::string Row_Status(const std::string& Address) {
  const int32_t Row = Find_Player_By_Address(Address);
  return Row > 0 ? Game_Settings->Session_Statuses[static_cast<size_t>(Row - 1)] : std::string("no row");
}

bool Host_Chat_Has(const std::string& Start) {
  const std::vector<std::string>& Chat = Game_Settings->Host_Chat;
  return std::any_of(Chat.begin(), Chat.end(), [&](const std::string& Line) { return Line.rfind(Start, 0) == 0; });
}

// The host window gathers the players of a new game: the test hears it is ready.
void Open_New_Game(TDlg_TcpIp_Host& Host) {
  Host.Start_New_Session();
  Host.Set_Map_Pending(true);
  std::cout << Host_Ready << std::endl;
}

// The players' addresses, Alice's then Bob's. The last turn is made once
// Alice's orders are in, while Bob still plays the turn before in his main
// window, which refuses the new turn; his orders for that turn, ended just
// after, are refused and the new turn is sent to him.
void Run_Host(const std::vector<std::string>& Player_Addresses) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  Set_Host_Game_Options();
  TDlg_TcpIp_Host Host(nullptr, Machine.Main.get());
  Open_New_Game(Host);
  ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 2; }, 120));
  // Each player is known by the address of his own process.
  std::vector<std::string> Rows = Game_Settings->Session_Addresses;
  std::sort(Rows.begin(), Rows.end());
  EXPECT_EQ(Rows, Player_Addresses);
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4; }, 180));
  const std::string& Alice = Player_Addresses[0];
  const std::string& Bob = Player_Addresses[1];
  for (int32_t Turn = 1; Turn <= Turns; ++Turn) {
    // From the second turn on, the players' orders are in first; the last
    // is made with Alice's alone.
    if (Turn == Turns)
      ASSERT_TRUE(Wait_Until([&] { return Row_Status(Alice) == "Orders File Received"; }, 400));
    else
      ASSERT_TRUE(Turn == 1 || Wait_Until([&] { return Host.Get_State() == 8; }, 400)) << "turn " << Turn;
    const int32_t Date = Game_Date;
    Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
    ASSERT_EQ(Host.Get_State(), 7) << "turn " << Turn;
    EXPECT_TRUE(Turn == 1 || Game_Date == Date + 1) << "turn " << Turn;
  }
  EXPECT_EQ(Row_Status(Bob), "Send Failed");
  EXPECT_TRUE(Host_Chat_Has("The turn leaves out the orders of Bob "));
  std::cout << Late_Turn_Said << std::endl;
  // Bob's orders for the turn before come: refused, and the turn goes to him.
  EXPECT_TRUE(Wait_Until([&] { return Host_Chat_Has("The orders of Bob were refused: "); }, 300));
  EXPECT_TRUE(Wait_Until([&] { return Row_Status(Bob).empty(); }, 60)) << Row_Status(Bob);
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(Find_Player_By_Address(Bob))));
}

// A host whose first player quits before the game begins: he removes her
// row once the players have said their seats (the file Begin + " removal"
// is there), which moves them up a seat each, and begins the game once
// they have heard their new numbers (the file Begin is there);
// he makes the first turn from their empires and the second from their
// orders.
void Run_Renumbering_Host(const std::string& Leaver, const std::vector<std::string>& Stayers,
                          const std::string& Begin) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  Set_Host_Game_Options();
  TDlg_TcpIp_Host Host(nullptr, Machine.Main.get());
  Open_New_Game(Host);
  const auto Seated = [&] { return Get_Session_Player_Count() == 1 + static_cast<int32_t>(Stayers.size()); };
  ASSERT_TRUE(Wait_Until([&] { return Seated() && Row_Status(Leaver) == "Quit"; }, 120));
  ASSERT_EQ(Find_Player_By_Address(Leaver), 1);
  // Not before the players have said the seats they took: a number they
  // hold for a moment only would go unsaid.
  ASSERT_TRUE(Wait_Until([&] { return std::filesystem::exists(Begin + " removal"); }, 120));
  {
    Ui_Test::TPick_Answerer<> Picks({1});
    Host.Button_Click(TDlg_TcpIp_Host::Id_Remove_Empire);
  }
  ASSERT_EQ(Game_Settings->Session_Addresses, Stayers);
  ASSERT_TRUE(Wait_Until([&] { return std::filesystem::exists(Begin); }, 120));
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4; }, 180));
  Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  ASSERT_EQ(Host.Get_State(), 7);
  ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 8; }, 400));
  for (const std::string& Address : Stayers) EXPECT_EQ(Row_Status(Address), "Orders File Received") << Address;
  const int32_t Date = Game_Date;
  Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  ASSERT_EQ(Host.Get_State(), 7);
  EXPECT_EQ(Game_Date, Date + 1);
  // The second turn reached them both.
  for (const std::string& Address : Stayers) EXPECT_EQ(Row_Status(Address), "") << Address;
}

std::string Password_Of(const std::string& Name) { return Name + " keeps the seat"; }

// Says the player's number each time it changes.
struct TNumber_Teller {
  TNumber_Teller() {
    QObject::connect(&Watch, &QTimer::timeout, [this] {
      if (Game_Settings->Player_Number == Told) return;
      Told = Game_Settings->Player_Number;
      std::cout << Number_Said << Told << std::endl;
    });
    Watch.start(10);
  }
  int32_t Told = 0;
  QTimer Watch;
};

// Opens a network turn in the main window once the player window has it,
// while End Turn waits.
struct TTurn_Opener {
  TTurn_Opener() {
    QObject::connect(&Watch, &QTimer::timeout, [] {
      if (auto* Window = Ui_Test::Showing<TDlg_TCPIP_Player>(); Window && Window->Get_State() == 9)
        Window->Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
    });
  }
  QTimer Watch;
};

// Connects the player window, as a new player or as one whose seat exists
// (with its password).
void Connect(TDlg_TCPIP_Player& Window, const std::string& Name, const std::string& Host_Address, bool New) {
  Window.Start_Session();
  Window.Get_Host_Box()->Set_Text(Host_Address);
  Window.Get_Name_Box()->Set_Text(Name);
  if (!New) Window.Get_Password_Box()->SetText(Password_Of(Name));
  Window.Button_Click(TDlg_TCPIP_Player::Id_Connect);
}

// Connects the player window, as a new player (creating his empire) or
// as one whose seat exists (with its password), and opens the turn.
void Join_And_Open_Turn(TFrm_Tactical& Main, const std::string& Name, const std::string& Host_Address, bool New) {
  TDlg_TCPIP_Player Window(nullptr, &Main);
  Connect(Window, Name, Host_Address, New);
  if (New) {
    ASSERT_TRUE(Wait_Until([&] { return Window.Get_State() == 6; }, 150));
    Setup_Test::Begin_When_Setup_Shows([&Name](TDlg_Game_Setup& Setup) {
      Setup.Setup_Empire_Count = 1;
      Setup.Setup_Empires[1] = Setup_Test::Human_Empire(Name + "ia");
      Setup.Setup_Empires[1]->Set_Email_And_Password("", Password_Of(Name));
      Setup.Setup_Empires[1]->Player = 1;
      Setup.Design_Owners[1] = ++Setup.Next_Design_Owner;
    });
    Window.Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
    ASSERT_EQ(Window.Get_State(), 8);
  }
  ASSERT_TRUE(Wait_Until([&] { return Window.Get_State() == 9; }, 150)) << "state " << Window.Get_State();
  Window.Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
  ASSERT_TRUE(Window.Play_Chosen());
}

// A system the player's ships do not yet keep out of: one more each turn,
// from the last system down.
uint8_t Next_System_To_Avoid(const TEmpire& Own) {
  for (auto System = static_cast<int32_t>(System_List().Count()); System > 0; --System)
    if (System != Own.Home_System && !Own.Is_System_To_Avoid(static_cast<uint8_t>(System)))
      return static_cast<uint8_t>(System);
  return 0;
}

// Plays the open turn with one order and opens the next, and checks
// whether the order was carried into it.
void Play_One_Turn(TFrm_Tactical& Main, const std::string& Name, bool Carried) {
  TTurn_Opener Opener;
  const int32_t Number = Game_Settings->Player_Number;
  {
    ASSERT_EQ(Current_Player, Number);
    TEmpire* Own = Empires().Get(Current_Player);
    ASSERT_NE(Own, nullptr);
    ASSERT_EQ(Own->Get_Empire_Name(), Name + "ia");
    const uint8_t Avoid = Next_System_To_Avoid(*Own);
    ASSERT_GT(Avoid, 0);
    Own->Add_System_To_Avoid(Avoid);
    if (Own->Options) Own->Options->Confirm_End_Turn = false;
    const int32_t Date = Game_Date;
    Opener.Watch.start(20);
    Main.End_Turn_Command();
    Opener.Watch.stop();
    ASSERT_EQ(Game_Date, Date + 1);
    ASSERT_EQ(Current_Player, Number);
    Own = Empires().Get(Current_Player);
    ASSERT_NE(Own, nullptr);
    EXPECT_EQ(Own->Is_System_To_Avoid(Avoid), Carried) << "the order of the turn of " << Date;
  }
}

// Plays the open turn and those after it up to the date given, each with
// one order, and checks that every order was carried into the next turn.
void Play_Until(TFrm_Tactical& Main, const std::string& Name, int32_t Last_Date) {
  while (Game_Date < Last_Date && !::testing::Test::HasFatalFailure()) Play_One_Turn(Main, Name, true);
  EXPECT_FALSE(Main.Is_Map_Hidden());
}

// A player of the whole game: joins, plays each turn, opens the last. He
// ends the turn before the last only once the file Go_On is there (the
// host has made the last turn without him): his window says his orders
// were not taken, and the last turn comes to him.
void Run_Player(const std::string& Name, const std::string& Host_Address, const std::string& Go_On) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  std::cout << Save_Folder_Said << Disk_Path(Game_Options().Save_Folder) << std::endl;
  Join_And_Open_Turn(*Machine.Main, Name, Host_Address, true);
  Play_Until(*Machine.Main, Name, Game_Date + Turns - 2);
  ASSERT_TRUE(Wait_Until([&] { return std::filesystem::exists(Go_On); }, 400));
  Headless_Interface_Log().Clear();
  const int32_t Date = Game_Date;
  Play_One_Turn(*Machine.Main, Name, false);
  EXPECT_EQ(Game_Date, Date + 1);
  const auto& Said = Headless_Interface_Log().Messages;
  EXPECT_TRUE(std::any_of(Said.begin(), Said.end(), [](const auto& Message) { return Message.Title == "Stream Error"; }));
  EXPECT_FALSE(Machine.Main->Is_Map_Hidden());
}

// A player who joins a new game and quits from his window before it begins.
void Run_Leaver(const std::string& Name, const std::string& Host_Address) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  TDlg_TCPIP_Player Window(nullptr, Machine.Main.get());
  Connect(Window, Name, Host_Address, true);
  ASSERT_TRUE(Wait_Until([&] { return Window.Get_State() == 4; }, 150));
  Window.Button_Click(TDlg_TCPIP_Player::Id_Quit);
  EXPECT_TRUE(Window.Quit_Chosen());
}

// A player moved to another seat before the game begins: he creates his
// empire, plays the first turn as the empire of that seat and opens the
// second.
void Run_Moved_Player(const std::string& Name, const std::string& Host_Address, int32_t Seat) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  TNumber_Teller Teller;
  Join_And_Open_Turn(*Machine.Main, Name, Host_Address, true);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(Game_Settings->Player_Number, Seat);
  EXPECT_EQ(Current_Player, Seat);
  const TEmpire* Own = Empires().Get(Seat);
  ASSERT_NE(Own, nullptr);
  EXPECT_EQ(Own->Network_Player_Name, Name);
  Play_One_Turn(*Machine.Main, Name, true);
}

// A player whose program is killed once his second turn is open.
void Run_Player_Until_Killed(const std::string& Name, const std::string& Host_Address) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  Join_And_Open_Turn(*Machine.Main, Name, Host_Address, true);
  Play_Until(*Machine.Main, Name, Game_Date + 1);
  std::cout << Turn_Open_Said << Game_Date << std::endl;
  EXPECT_FALSE(Wait_Until([] { return false; }, 300)) << "not killed";
}

// The same player started again on his machine: he takes his seat back
// with his password, plays the turn he was killed in, and the game goes on.
void Run_Player_Again(const std::string& Name, const std::string& Host_Address, int32_t Date_Killed) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  Join_And_Open_Turn(*Machine.Main, Name, Host_Address, false);
  EXPECT_EQ(Game_Date, Date_Killed);
  Play_Until(*Machine.Main, Name, Date_Killed + Turns - 2);
}

// Someone with another player's game file, which holds every empire's
// stored password, tries to take a player's seat under his name with it.
void Run_Stranger(const std::string& Name, const std::string& Host_Address, const std::string& Taken_Save_Folder) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  std::string Game_File;
  for (const auto& Entry : std::filesystem::directory_iterator(Taken_Save_Folder))
    if (Entry.path().extension() == ".gam") Game_File = Entry.path().string();
  ASSERT_FALSE(Game_File.empty());
  ASSERT_TRUE(Load_Game(Game_File, false, true, false, true, false));
  std::string Stored;
  for (int32_t Number = 1; Number <= Empire_Count; ++Number)
    if (const TEmpire* Empire = Empires().Get(Number); Empire && Empire->Network_Player_Name == Name)
      Stored = Empire->Get_Password();
  ASSERT_FALSE(Stored.empty());

  TDlg_TCPIP_Player Window(nullptr, Machine.Main.get());
  Window.Start_Session();
  Headless_Interface_Log().Clear();
  Window.Get_Host_Box()->Set_Text(Host_Address);
  Window.Get_Name_Box()->Set_Text(Name);
  Window.Get_Password_Box()->SetText(Stored);
  Window.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return !Headless_Interface_Log().Messages.empty(); }, 60));
  EXPECT_EQ(Headless_Interface_Log().Messages.front().Title, "Password Refused");
  EXPECT_EQ(Window.Get_State(), 2);
}

// A stranger who holds every connection the host's stream server gives
// strangers: each from an address of its own, sending a byte now and then
// and never a whole header, connecting again whenever one is closed.
void Run_Trickler(const std::string& Host_Address) {
  std::vector<std::unique_ptr<QTcpSocket>> Sockets;
  for (int32_t N = 0; N < Trickled_Connections; ++N) Sockets.push_back(std::make_unique<QTcpSocket>());
  const auto Connect = [&](int32_t N) {
    QTcpSocket& Socket = *Sockets[static_cast<size_t>(N)];
    Socket.abort();
    Socket.bind(QHostAddress(QString::fromStdString(Address_Of(10 + N))), 0);
    Socket.connectToHost(QHostAddress(QString::fromStdString(Host_Address)), Stream_Port);
  };
  for (int32_t N = 0; N < Trickled_Connections; ++N) Connect(N);
  bool Said = false;
  QTimer Trickle;
  QObject::connect(&Trickle, &QTimer::timeout, [&] {
    int32_t Held = 0;
    for (int32_t N = 0; N < Trickled_Connections; ++N) {
      QTcpSocket& Socket = *Sockets[static_cast<size_t>(N)];
      if (Socket.state() == QAbstractSocket::ConnectedState) {
        ++Held;
        Socket.write("\x40", 1);
      } else if (Socket.state() == QAbstractSocket::UnconnectedState) {
        Connect(N);
      }
    }
    if (Held == Trickled_Connections && !Said) {
      Said = true;
      std::cout << Trickling_Said << std::endl;
    }
  });
  Trickle.start(500);
  EXPECT_FALSE(Wait_Until([] { return false; }, 600)) << "not stopped";
}

// A host of a game going on, its one empire Alice's with her password, in
// the save folder given; it ends once she has taken her seat.
void Run_Key_Host(const std::string& Player_Address, const std::string& Save_Folder) {
  TScoped_Interface_Hooks Hooks;
  TMachine Machine;
  Game_Options().Save_Folder = Save_Folder;
  Game_Options().Game_File_Name = "Rift";
  Empire_Count = 1;
  TEmpire& Alices = Empires().Create(1);
  Alices.Network_Player_Name = "Alice";
  Alices.Set_Email_And_Password("", Password_Of("Alice"));
  TDlg_TcpIp_Host Host(nullptr, Machine.Main.get());
  ASSERT_TRUE(Host.Host_Key_Ready());
  Host.Resume_Session();
  std::cout << Host_Ready << std::endl;
  EXPECT_TRUE(Wait_Until([&] { return Game_Settings->Session_Addresses[0] == Player_Address; }, 120));
}

// --- the processes -------------------------------------------------------------------------------------------

struct TRole {
  std::unique_ptr<QProcess> Process;
  std::string Output;
  void Read() { Output += Process->readAll().toStdString(); }
  bool Done() const { return Process->state() == QProcess::NotRunning; }
  bool Passed() const { return Output.find("[       OK ] Tcp_Ip_Process_Role.DISABLED_Run") != std::string::npos; }
  bool Heard(const std::string& What) const { return Output.find(What) != std::string::npos; }
  // The rest of the line after what the role said, once it said it.
  std::string Said(const std::string& What) const {
    const size_t At = Output.find(What);
    if (At == std::string::npos) return std::string();
    const size_t End = Output.find('\n', At);
    if (End == std::string::npos) return std::string();
    return Output.substr(At + What.size(), End - At - What.size());
  }
};

// A process on the machine's address, playing the role given as words.
std::unique_ptr<TRole> Start(int32_t Machine, const std::string& Role) {
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  for (const char* Shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
    Environment.remove(Shard);
  Environment.insert("QT_QPA_PLATFORM", "offscreen");
  Environment.insert(Local_Address_Variable, QString::fromStdString(Address_Of(Machine)));
  Environment.insert(Role_Variable, QString::fromStdString(Role));
  auto Started = std::make_unique<TRole>();
  Started->Process = std::make_unique<QProcess>();
  Started->Process->setProcessEnvironment(Environment);
  Started->Process->setProcessChannelMode(QProcess::MergedChannels);
  Started->Process->start(QCoreApplication::applicationFilePath(),
                          {"--gtest_also_run_disabled_tests", "--gtest_filter=Tcp_Ip_Process_Role.DISABLED_Run"});
  return Started;
}

void Expect_Passed(TRole& Role) {
  EXPECT_EQ(Role.Process->exitStatus(), QProcess::NormalExit) << Role.Output;
  EXPECT_EQ(Role.Process->exitCode(), 0) << Role.Output;
  EXPECT_TRUE(Role.Passed()) << Role.Output;
}

// The processes of one test, stopped when it ends.
struct TRoles {
  std::vector<std::unique_ptr<TRole>> All;
  TRole& Start(int32_t Machine, const std::string& Role) {
    All.push_back(Tcp_Ip_Process_Game::Start(Machine, Role));
    return *All.back();
  }
  // What each has said so far.
  std::string Output() {
    std::string Text;
    for (auto& Role : All) {
      Role->Read();
      Text += Role->Output + "\n----\n";
    }
    return Text;
  }
  bool Wait_For(const std::function<bool()>& Done, int Seconds) {
    return Wait_Until(
        [&] {
          Output();
          return Done();
        },
        Seconds);
  }
  static void Finish(TRole& Role) {
    Role.Process->kill();
    Role.Process->waitForFinished(10000);
  }
  void Stop_All() {
    for (auto& Role : All) Finish(*Role);
  }
};

// A port of the game's own that is held on the address of a machine below
// Machines; empty when all are free.
std::string Held_Port(int32_t Machines) {
  for (int32_t Machine = 0; Machine < Machines; ++Machine) {
    TDatagram_Socket Datagrams;
    TStream_Server Streams;
    const std::vector<TPort_Failure> Failed =
        Open_Network_Ports(Datagrams, Datagram_Port, Streams, Stream_Port, Address_Of(Machine));
    if (!Failed.empty()) return std::to_string(Failed.front().Port);
  }
  return std::string();
}

// The host and two players, each a process of its own. Alice's program is
// killed in the second turn; while her seat is empty a stranger holding
// Bob's game file tries to take it under her name and is refused; Alice
// starts again, takes her seat back and plays the turn; the game runs to
// its third turn, made while Bob still plays the second: his orders for
// it, ended just after, are refused and he receives the third turn. All
// the while another stranger holds every connection the host's stream
// server gives strangers.
TEST(Tcp_Ip_Process_Game, AHostAndTwoPlayersEachInAProcessOfTheirOwnPlayThreeTurns) {
  // The game's own ports, free on this run's addresses.
  if (const std::string Port = Held_Port(4); !Port.empty())
    GTEST_SKIP() << "port " << Port << " is held on this machine";
  const std::string Host = Address_Of(0);
  TRoles Run;
  TRole& Host_Role = Run.Start(0, "host " + Address_Of(1) + " " + Address_Of(2));
  ASSERT_TRUE(Run.Wait_For([&] { return Host_Role.Heard(Host_Ready) || Host_Role.Done(); }, 120)) << Run.Output();
  ASSERT_FALSE(Host_Role.Done()) << Run.Output();
  TRole& Trickler = Run.Start(4, "trickler " + Host + " -");
  if (!Run.Wait_For([&] { return Trickler.Heard(Trickling_Said) || Trickler.Done(); }, 60)) Run.Stop_All();
  ASSERT_TRUE(Trickler.Heard(Trickling_Said)) << Run.Output();
  TRole& Doomed = Run.Start(1, "doomed Alice " + Host);
  TTemp_Folder Signals;
  const std::string Go_On = Signals.Path() + "go on";
  TRole& Bob = Run.Start(2, "player Bob " + Host + " " + Go_On);

  // Alice in her second turn: her program dies.
  Run.Wait_For([&] { return !Doomed.Said(Turn_Open_Said).empty() || Doomed.Done(); }, 400);
  const std::string Date_Killed = Doomed.Said(Turn_Open_Said);
  if (Date_Killed.empty()) Run.Stop_All();
  ASSERT_FALSE(Date_Killed.empty()) << Run.Output();
  TRoles::Finish(Doomed);

  // The stranger, on a machine of his own.
  const std::string Bobs_Saves = Bob.Said(Save_Folder_Said);
  if (Bobs_Saves.empty()) Run.Stop_All();
  ASSERT_FALSE(Bobs_Saves.empty()) << Run.Output();
  TRole& Stranger = Run.Start(3, "stranger Alice " + Host + " " + Bobs_Saves);
  if (!Run.Wait_For([&] { return Stranger.Done(); }, 120)) Run.Stop_All();
  EXPECT_TRUE(Stranger.Passed()) << Run.Output();

  // Alice again, on her machine; Bob ends his turn once the last turn is
  // made without him.
  TRole& Again = Run.Start(1, "again Alice " + Host + " " + Date_Killed);
  Run.Wait_For([&] { return Host_Role.Heard(Late_Turn_Said) || Host_Role.Done(); }, 600);
  std::filesystem::create_directories(Go_On);
  const bool Finished = Run.Wait_For([&] { return Host_Role.Done() && Bob.Done() && Again.Done(); }, 600);
  const std::string Text = Run.Output();
  if (!Finished) Run.Stop_All();
  EXPECT_FALSE(Trickler.Done()) << Trickler.Output;
  TRoles::Finish(Trickler);
  ASSERT_TRUE(Finished) << Text;
  for (TRole* Role : {&Host_Role, &Bob, &Again}) Expect_Passed(*Role);
}

// Three players join a new game, each in a process of his own. The first
// quits from his window before the game begins and the host removes his
// row, which moves the two others up a seat each: they hear their new
// numbers, create their empires under them, and each plays the first turn
// as the empire of his new number; both orders reach the host, who makes
// the second turn from them.
TEST(Tcp_Ip_Process_Game, PlayersMovedUpASeatBeforeTheGameBeginsPlayUnderTheirNewNumbers) {
  if (const std::string Port = Held_Port(4); !Port.empty())
    GTEST_SKIP() << "port " << Port << " is held on this machine";
  const std::string Host = Address_Of(0);
  TTemp_Folder Signals;
  const std::string Begin = Signals.Path() + "begin";
  TRoles Run;
  TRole& Host_Role =
      Run.Start(0, "renumbering " + Address_Of(1) + " " + Address_Of(2) + " " + Address_Of(3) + " " + Begin);
  ASSERT_TRUE(Run.Wait_For([&] { return Host_Role.Heard(Host_Ready) || Host_Role.Done(); }, 120)) << Run.Output();
  ASSERT_FALSE(Host_Role.Done()) << Run.Output();
  const auto Told = [](const TRole& Player, int32_t Number) {
    return Player.Heard(Number_Said + std::to_string(Number) + "\n");
  };

  // Alice takes the first seat and quits; Bob and Carol take the next two.
  TRole& Alice = Run.Start(1, "leaver Alice " + Host);
  ASSERT_TRUE(Run.Wait_For([&] { return Alice.Done(); }, 120)) << Run.Output();
  Expect_Passed(Alice);
  TRole& Bob = Run.Start(2, "moved Bob " + Host + " 1");
  ASSERT_TRUE(Run.Wait_For([&] { return Told(Bob, 2) || Bob.Done(); }, 120)) << Run.Output();
  TRole& Carol = Run.Start(3, "moved Carol " + Host + " 2");
  ASSERT_TRUE(Run.Wait_For([&] { return Told(Carol, 3) || Carol.Done(); }, 120)) << Run.Output();
  std::filesystem::create_directories(Begin + " removal");

  // The host removes her row, and begins the game once both have heard
  // their new numbers.
  const bool Moved = Run.Wait_For([&] { return (Told(Bob, 1) && Told(Carol, 2)) || Host_Role.Done(); }, 120);
  EXPECT_TRUE(Moved) << Run.Output();
  std::filesystem::create_directories(Begin);
  const std::vector<TRole*> Playing = {&Host_Role, &Bob, &Carol};
  // The others would wait long for one who failed.
  const bool Finished = Run.Wait_For(
      [&] {
        return std::all_of(Playing.begin(), Playing.end(), [](TRole* Role) { return Role->Done(); }) ||
               std::any_of(Playing.begin(), Playing.end(), [](TRole* Role) { return Role->Done() && !Role->Passed(); });
      },
      600);
  const std::string Text = Run.Output();
  Run.Stop_All();
  ASSERT_TRUE(Finished) << Text;
  for (TRole* Role : Playing) Expect_Passed(*Role);
}

// A host process started again on the same game keeps the game's key,
// kept beside the game and readable by its owner alone; a player joins
// each time with his password, sealed to the key he had.
TEST(Tcp_Ip_Process_Game, AHostStartedAgainOnTheSameGameKeepsItsKeyAndAPlayerJoinsWithHisPassword) {
  if (const std::string Port = Held_Port(2); !Port.empty())
    GTEST_SKIP() << "port " << Port << " is held on this machine";
  TTemp_Folder Saves;
  const std::string Host = Address_Of(0);
  Tcp_Ip_Test::TPeer Alice(Address_Of(1), false);
  std::string First_Key;
  for (int32_t Run = 1; Run <= 2; ++Run) {
    std::unique_ptr<TRole> Role = Start(0, "keyhost " + Address_Of(1) + " " + Saves.Path());
    const auto Wait_For = [&](const std::function<bool()>& Done, int Seconds) {
      return Wait_Until(
          [&] {
            Role->Read();
            return Done();
          },
          Seconds);
    };
    ASSERT_TRUE(Wait_For([&] { return Role->Heard(Host_Ready) || Role->Done(); }, 120)) << Role->Output;
    std::vector<std::string> Challenge;
    ASSERT_TRUE(Alice.Ask_Challenge(Host, "Alice", Challenge)) << Role->Output;
    if (Run == 1) First_Key = Challenge[2];
    EXPECT_EQ(Challenge[2], First_Key) << "run " << Run;
    Alice.Received.clear();
    Alice.Say(Host, {"Player Password Proof", "Alice", Alice.Address,
                     Seal_Password_Proof(First_Key, Challenge[1], Password_Of("Alice"))});
    EXPECT_TRUE(Wait_Until([&] { return Alice.Heard("Player Reconnected Successfully\r\n1\r\nrift\r\nGame In Progress\r\n"); }, 30))
        << "run " << Run;
    const bool Ended = Wait_For([&] { return Role->Done(); }, 60);
    if (!Ended) Role->Process->kill();
    EXPECT_TRUE(Ended && Role->Passed()) << Role->Output;
    Role->Process->waitForFinished(10000);
  }
  const std::filesystem::path Key_File = Saves.Path() + "rift_host_secret.key";
  ASSERT_TRUE(std::filesystem::exists(Key_File));
  const auto Others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
  EXPECT_EQ(std::filesystem::status(Key_File).permissions() & Others, std::filesystem::perms::none);
}

TEST(Tcp_Ip_Process_Role, DISABLED_Run) {
  const char* Given = std::getenv(Role_Variable);
  if (Given == nullptr) GTEST_SKIP() << "run by Tcp_Ip_Process_Game";
  std::istringstream Read(Given);
  std::string Role, First, Second, Third;
  Read >> Role >> First >> Second;
  std::getline(Read >> std::ws, Third);
  ASSERT_FALSE(Second.empty());
  // The process stands in for a machine of its own.
  ASSERT_EQ(Local_Host_Addresses().size(), 1u);
  if (Role == "host") Run_Host({First, Second});
  else if (Role == "player") Run_Player(First, Second, Third);
  else if (Role == "doomed") Run_Player_Until_Killed(First, Second);
  else if (Role == "again") Run_Player_Again(First, Second, std::stoi(Third));
  else if (Role == "stranger") Run_Stranger(First, Second, Third);
  else if (Role == "trickler") Run_Trickler(First);
  else if (Role == "keyhost") Run_Key_Host(First, Second);
  else if (Role == "renumbering") {
    std::istringstream Rest(Third);
    std::string Carol, Begin;
    Rest >> Carol;
    std::getline(Rest >> std::ws, Begin);
    Run_Renumbering_Host(First, {Second, Carol}, Begin);
  } else if (Role == "leaver") Run_Leaver(First, Second);
  else if (Role == "moved") Run_Moved_Player(First, Second, std::stoi(Third));
  else FAIL() << Role;
}

}  // namespace Tcp_Ip_Process_Game
