// The TCP/IP host and player windows: their state tables, the player's
// reply watch and connect checks, the names of the files they exchange,
// and both windows talking over loopback to stand-in peers on other
// loopback addresses (raw sockets that can lie about who they are).
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QLineEdit>
#include <QPainter>
#include <QTcpSocket>

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/DlgSelectAnything.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"

namespace {

using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

std::string File_Text(const std::string& Path) {
  std::string Text;
  Read_Text_File(Path, Text);
  return Text;
}

// Button states of the rows a state sets, in the windows' own order.
std::vector<int32_t> Enabled_Ids(TOrqTextButtons& Buttons, int32_t Rows) {
  std::vector<int32_t> Ids;
  for (int32_t Row = 1; Row <= Rows; ++Row)
    for (int32_t Column = 1; Column <= 2; ++Column)
      if (!Buttons.Get_Button_Disabled(Column, Row)) Ids.push_back(Buttons.Get_Button_Id(Column, Row));
  std::sort(Ids.begin(), Ids.end());
  return Ids;
}

class Tcp_Ip_Windows : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  static void Answer_Yes() {
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  }
  static std::vector<std::string> Message_Titles() {
    std::vector<std::string> Titles;
    for (const TRecorded_Message& M : Headless_Interface_Log().Messages) Titles.push_back(M.Title);
    return Titles;
  }
  // A valid empire file, as a player's machine would send it.
  std::string Empire_File_Bytes(const std::string& Name) { return File_Text(Made_Empire_File(Name)); }
};

// --- the state tables ---------------------------------------------------------------------------------

TEST_F(Tcp_Ip_Windows, HostStatesSetTheirTextsButtonsAndOneArrivalSoundPerStay) {
  TDlg_TcpIp_Host Host;
  using H = TDlg_TcpIp_Host;
  const struct {
    int32_t State;
    const char* Text;
    std::vector<int32_t> Enabled;
  } Cases[] = {
      {0, "Unknown", {}},
      {1, "Waiting for players to connect...", {H::Id_Begin_Game, H::Id_Remove_Empire}},
      {3, "Waiting for players to send empire files...", {H::Id_Remove_Empire, H::Id_Chat}},
      {4, "Ready to generate first turn...", {H::Id_Add_Empire, H::Id_Remove_Empire, H::Id_Process_Turn, H::Id_Chat}},
      {7, "Waiting for players to send order files...", {H::Id_Remove_Empire, H::Id_Play_Turn, H::Id_Process_Turn, H::Id_Chat}},
      {8, "Ready to generate turn...", {H::Id_Remove_Empire, H::Id_Play_Turn, H::Id_Process_Turn, H::Id_Chat}},
  };
  for (const auto& Case : Cases) {
    Host.Set_State(Case.State);
    EXPECT_EQ(Game_Settings->Host_State, Case.State);
    EXPECT_EQ(H::Get_State_Name(Case.State), Case.Text);
    std::vector<int32_t> Expected = Case.Enabled;
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Enabled_Ids(*Host.Get_Buttons(), 3), Expected) << "state " << Case.State;
    // Row 4 never changes.
    EXPECT_FALSE(Host.Get_Buttons()->Get_Button_Disabled(1, 4));
    EXPECT_FALSE(Host.Get_Buttons()->Get_Button_Disabled(2, 4));
  }
  for (int32_t State : {2, 5, 6, 9}) EXPECT_NE(H::Get_State_Name(State), "Unknown");
  EXPECT_EQ(H::Enabled_Buttons(5), std::vector<int32_t>{H::Id_Chat});
  EXPECT_EQ(H::Enabled_Buttons(9), std::vector<int32_t>{H::Id_Chat});

  // State 8 renames Remove Empire for good and sounds once per stay.
  EXPECT_EQ(Host.Get_Buttons()->Get_Button_Caption(2, 2), "Toggle Empire AI On/Off");
  Host.Set_State(8);
  Host.Set_State(7);
  EXPECT_EQ(Host.Get_Buttons()->Get_Button_Caption(2, 2), "Toggle Empire AI On/Off");
  Host.Set_State(8);
  EXPECT_EQ(std::count(Host.Sounds().begin(), Host.Sounds().end(), "destsun.wav"), 2);

  // In state 8 the button flips an empire's control.
  Answer_Yes();
  Empire_Count = 1;
  Empires().Create(1).Empire_Name = "Vessa";
  Rows({{"Vessa", "Ana", "127.0.0.2", ""}});
  {
    Ui_Test::TPick_Answerer<> Picks({1});
    Host.Button_Click(H::Id_Remove_Empire);
  }
  EXPECT_TRUE(Empires()[1]->Computer_Controlled);
  EXPECT_EQ(Game_Settings->Session_Player_Names[0], "[Computer]");
}

TEST_F(Tcp_Ip_Windows, PlayerStatesSetTheirTextsAndButtons) {
  TDlg_TCPIP_Player Player;
  using P = TDlg_TCPIP_Player;
  const struct {
    int32_t State;
    const char* Text;
    std::vector<int32_t> Enabled;
  } Cases[] = {
      {0, "Unknown", {}},
      {1, "Unknown Player Name for this game. Please connect again with a different name.", {P::Id_Connect}},
      {2, "Ready to connect to host.", {P::Id_Connect}},
      // While he waits on the host he may connect again.
      {4, "Waiting for all players to connect to host...", {P::Id_Connect}},
      {5, "Waiting for game setup file from host...", {P::Id_Connect}},
      {6, "Player needs to create empire file.", {P::Id_Create_Empire}},
      {8, "Waiting for game turn file from host...", {P::Id_Connect, P::Id_Chat}},
      {9, "Player needs to take turn.", {P::Id_Connect, P::Id_Chat, P::Id_Play_Turn}},
  };
  for (const auto& Case : Cases) {
    Player.Set_State(Case.State);
    EXPECT_EQ(Game_Settings->Player_State, Case.State);
    EXPECT_EQ(P::Get_State_Name(Case.State), Case.Text);
    std::vector<int32_t> Expected = Case.Enabled;
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Enabled_Ids(*Player.Get_Buttons(), 2), Expected) << "state " << Case.State;
  }
  EXPECT_EQ(P::Get_State_Name(10), "Sending order file to host...");
  Player.Set_State(9);
  Player.Set_State(9);
  EXPECT_EQ(std::count(Player.Sounds().begin(), Player.Sounds().end(), "destsun.wav"), 1);

  // Chat shown: only Chat works; hidden again, the state's own buttons return.
  Player.Button_Click(P::Id_Chat);
  EXPECT_EQ(Enabled_Ids(*Player.Get_Buttons(), 2), std::vector<int32_t>{P::Id_Chat});
  EXPECT_EQ(Player.Get_Buttons()->Get_Button_Caption(2, 2), "Hide Chat");
  Player.Button_Click(P::Id_Chat);
  EXPECT_EQ(Enabled_Ids(*Player.Get_Buttons(), 2), (std::vector<int32_t>{P::Id_Connect, P::Id_Chat, P::Id_Play_Turn}));
}

// Both windows, made at the game's smallest and usual screen sizes, lie
// whole on the screen with every control they hold.
TEST_F(Tcp_Ip_Windows, BothWindowsAndAllTheirControlsLieOnTheScreen) {
  const int32_t Old_Width = Screen_Width(), Old_Height = Screen_Height();
  const auto Check = [](QWidget& Window, int32_t Width, int32_t Height, int32_t Client_Width, int32_t Client_Height) {
    const QRect Screen(0, 0, Width, Height);
    EXPECT_EQ(Window.size(), QSize(Client_Width, Client_Height));
    EXPECT_TRUE(Screen.contains(Window.geometry())) << Width << "x" << Height;
    // Centred, give or take a pixel of rounding.
    EXPECT_LE(std::abs(Window.x() - (Width - Client_Width) / 2), 1);
    EXPECT_LE(std::abs(Window.y() - (Height - Client_Height) / 2), 1);
    for (QWidget* Control : Window.findChildren<QWidget*>()) {
      const QRect On_Screen(Window.pos() + Control->mapTo(&Window, QPoint(0, 0)), Control->size());
      EXPECT_TRUE(Screen.contains(On_Screen)) << Width << "x" << Height << " " << Control->metaObject()->className();
    }
  };
  for (const QSize Size : {QSize(800, 600), QSize(1024, 768)}) {
    Set_Screen_Size(Size.width(), Size.height());
    TDlg_TcpIp_Host Host;
    Check(Host, Size.width(), Size.height(), TDlg_TcpIp_Host::Width, TDlg_TcpIp_Host::Height);
    TDlg_TCPIP_Player Player;
    Check(Player, Size.width(), Size.height(), TDlg_TCPIP_Player::Width, TDlg_TCPIP_Player::Height);
  }
  Set_Screen_Size(Old_Width, Old_Height);
}

// --- the player's checks ------------------------------------------------------------------------------

TEST_F(Tcp_Ip_Windows, TheReplyWatchGivesUpOnItsSeventhTickAndAnyReplyDisarmsIt) {
  Set_Local_Host_Addresses({"127.0.0.2"});
  TDlg_TCPIP_Player Player;
  Player.Start_Session();
  Player.Get_Host_Box()->Set_Text("127.0.0.1");
  Player.Get_Name_Box()->Set_Text("Alice");
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_EQ(Player.Get_State(), 3);
  ASSERT_TRUE(Player.Reply_Watch_Armed());
  for (int32_t Tick = 1; Tick <= 6; ++Tick) Player.Timer_MsgTimer();
  EXPECT_EQ(Player.Get_State(), 3);
  EXPECT_TRUE(Message_Titles().empty());
  Player.Timer_MsgTimer();
  EXPECT_EQ(Player.Get_State(), 2);
  EXPECT_FALSE(Player.Reply_Watch_Armed());
  ASSERT_EQ(Message_Titles(), std::vector<std::string>{"Connect Error"});
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Could not connect to host.");

  for (const std::vector<std::string>& Reply :
       {std::vector<std::string>{"Host Chat Message", "Host - hello"}, {"Player Connected Successfully", "2", "rift"}}) {
    Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
    for (int32_t Tick = 1; Tick <= 6; ++Tick) Player.Timer_MsgTimer();
    Player.Handle_Host_Message(Reply);
    for (int32_t Tick = 1; Tick <= 10; ++Tick) Player.Timer_MsgTimer();
    EXPECT_FALSE(Player.Reply_Watch_Armed());
    EXPECT_EQ(Message_Titles().size(), 1u) << Reply[0];
  }
  EXPECT_EQ(Player.Get_State(), 4);
}

TEST_F(Tcp_Ip_Windows, ConnectChecksItsBoxesInOrderAndRemembersTenHostsAndNames) {
  Set_Local_Host_Addresses({});
  {
    TDlg_TCPIP_Player Player;
    Player.Start_Session();
    Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
    EXPECT_EQ(Message_Titles(), std::vector<std::string>{"Source Address"});
  }
  Set_Local_Host_Addresses({"127.0.0.2"});
  Headless_Interface_Log().Clear();
  TDlg_TCPIP_Player Player;
  Player.Start_Session();
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  Player.Get_Host_Box()->Set_Text("127.0.0.1");
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  EXPECT_EQ(Message_Titles(), (std::vector<std::string>{"Host Address", "Player Name"}));
  EXPECT_EQ(Player.Get_State(), 2);

  std::array<std::string, 11> Hosts{};
  for (int32_t N = 1; N <= 10; ++N) TDlg_TCPIP_Player::Remember(Hosts, "10.0.0." + std::to_string(N));
  EXPECT_EQ(Hosts[1], "10.0.0.10");
  EXPECT_EQ(Hosts[10], "10.0.0.1");
  TDlg_TCPIP_Player::Remember(Hosts, "10.0.0.5");  // known: stays where it is
  EXPECT_EQ(Hosts[1], "10.0.0.10");
  EXPECT_EQ(Hosts[6], "10.0.0.5");
  TDlg_TCPIP_Player::Remember(Hosts, "10.0.0.11");  // new: first, the tenth drops out
  EXPECT_EQ(Hosts[1], "10.0.0.11");
  EXPECT_EQ(Hosts[2], "10.0.0.10");
  EXPECT_EQ(Hosts[10], "10.0.0.2");
}

// --- names, counts and files ----------------------------------------------------------------------------

TEST_F(Tcp_Ip_Windows, FileNamesProgressTextRandomCountsAndTransferFiles) {
  EXPECT_EQ(TDlg_TcpIp_Host::Orders_File(3), Game_Options().Get_Save_Game_Folder() + "rift_0003.plr");
  EXPECT_EQ(TDlg_TcpIp_Host::Empire_File(3), Path_Settings->Get_Temp_Folder() + "3.emp");
  EXPECT_EQ(TDlg_TcpIp_Host::Events_File(3), Game_Options().Get_Save_Game_Folder() + "rift_plr_3_events.txt");
  EXPECT_EQ(TDlg_TcpIp_Host::Stats_File(3), Game_Options().Get_Save_Game_Folder() + "rift_plr_3_stats.txt");
  EXPECT_EQ(TDlg_TcpIp_Host::Send_Progress_Text(2, "G.gam", 4096, 10240), "Plr 2 - G.gam - 4096 of 10240 sent");

  // Game names from the wire or a setup file: the file-name part, plain only.
  const struct {
    const char* Given;
    const char* Base;
  } Names[] = {{"Rift", "rift"}, {"..\\x", "x"}, {"C:\\games\\Rift.gam", "rift"}, {"..", ""}, {"", ""}, {"a/", ""}};
  for (const auto& N : Names) EXPECT_EQ(Network_Game_Base(N.Given), N.Base) << N.Given;
  const struct {
    const char* Text;
    int32_t Number;
  } Numbers[] = {{"1", 1}, {"20", 20}, {"abc", 0}, {"0", 0}, {"21", 0}, {"-3", 0}, {"", 0}, {"3x", 0}};
  for (const auto& N : Numbers) EXPECT_EQ(Network_Player_Number(N.Text), N.Number) << N.Text;

  const struct {
    int32_t Setting;
    int32_t Low;
    int32_t High;
  } Ranges[] = {{1, 1, 3}, {2, 3, 7}, {3, 6, 10}, {0, 1, 1}, {9, 1, 1}};
  for (const auto& R : Ranges) {
    int32_t Lowest = 99, Highest = 0, Neutral_Highest = 0;
    for (int32_t Roll = 0; Roll < 300; ++Roll) {
      const int32_t Count = TDlg_TcpIp_Host::Roll_Random_Empires(R.Setting, false, 2);
      Lowest = std::min(Lowest, Count);
      Highest = std::max(Highest, Count);
      Neutral_Highest = std::max(Neutral_Highest, TDlg_TcpIp_Host::Roll_Random_Empires(R.Setting, true, 2));
      EXPECT_LE(TDlg_TcpIp_Host::Roll_Random_Empires(R.Setting, false, 18), 2);
      EXPECT_EQ(TDlg_TcpIp_Host::Roll_Random_Empires(R.Setting, true, 20), 0);
    }
    EXPECT_EQ(Lowest, R.Low) << R.Setting;
    EXPECT_EQ(Highest, R.High) << R.Setting;
    EXPECT_EQ(Neutral_Highest, std::min(R.High, 5)) << R.Setting;
  }

  for (const char* Name : {"GameSetup.dat", "CurrEmp.dat", "1.emp", "x.emp.old", "my.datum", "keep.txt", "emp"})
    Folder->Tree.Write(std::string("temp/") + Name, "x");
  Delete_Transfer_Files();
  std::vector<std::string> Left;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder->Tree.Path() + "temp"))
    Left.push_back(Entry.path().filename().string());
  std::sort(Left.begin(), Left.end());
  EXPECT_EQ(Left, (std::vector<std::string>{"emp", "keep.txt"}));

  Game_Settings->Session_Statuses = {"Connected", "Quit", ""};
  Game_Settings->Session_Player_Names = {"a", "b", "c"};
  Clear_Session_Statuses();
  EXPECT_EQ(Game_Settings->Session_Statuses, (std::vector<std::string>(3, "")));
  EXPECT_EQ(Get_Session_Player_Count(), 3);
}

TEST_F(Tcp_Ip_Windows, BeginGameWithNoPlayersSaysZeroPlayersAndStays) {
  TDlg_TcpIp_Host Host;
  Host.Start_New_Session();
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_EQ(Message_Titles(), std::vector<std::string>{"Zero Players"});
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "You cannot start a game with zero players.");
  EXPECT_EQ(Host.Get_State(), 1);
}

// --- the host over loopback ------------------------------------------------------------------------------

TEST_F(Tcp_Ip_Windows, PlayersConnectOnlyFromTheirOwnAddressAndChatSpeaksForItsRow) {
  As_Machine("127.0.0.1");
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  TPeer Alice("127.0.0.2"), Bob("127.0.0.3"), Eve("127.0.0.9");

  // Eve claims Alice's address: no row, and Alice hears nothing of it.
  Eve.Say("127.0.0.1", {"Player Connect", "Mallory", "127.0.0.2"});
  Alice.Say("127.0.0.1", {"Player Connect", "Alice", "127.0.0.2"});
  ASSERT_TRUE(Wait_Until([&] { return !Alice.Received.empty(); }));
  EXPECT_EQ(Alice.Received, std::vector<std::string>{"Player Connected Successfully\r\n1\r\nrift\r\n"});
  Bob.Say("127.0.0.1", {"Player Connect", "Bob", "127.0.0.3"});
  ASSERT_TRUE(Wait_Until([&] { return Bob.Heard("Player Connected Successfully\r\n2\r\nrift\r\n"); }));
  // A known name connecting again keeps its row and number.
  Alice.Say("127.0.0.1", {"Player Connect", " ALICE ", "127.0.0.2"});
  ASSERT_TRUE(Wait_Until([&] { return Alice.Heard("Player Reconnected Successfully\r\n1\r\nrift\r\n"); }));
  EXPECT_EQ(Game_Settings->Session_Player_Names, (std::vector<std::string>{" ALICE ", "Bob"}));
  EXPECT_EQ(Game_Settings->Session_Addresses, (std::vector<std::string>{"127.0.0.2", "127.0.0.3"}));
  EXPECT_EQ(Game_Settings->Session_Empire_Names, (std::vector<std::string>{"(None)", "(None)"}));

  // Bob's line under Alice's name, and Eve's under Bob's address, go nowhere;
  // Bob's own line reaches everyone, Bob too.
  Bob.Say("127.0.0.1", {"Player Chat Message", "Bob", "127.0.0.3", "ALICE  - forged"});
  Eve.Say("127.0.0.1", {"Player Chat Message", "Bob", "127.0.0.3", "Bob - forged"});
  Bob.Say("127.0.0.1", {"Player Chat Message", "Bob", "127.0.0.3", "Bob - hi"});
  ASSERT_TRUE(Wait_Until([&] { return Alice.Heard("Host Chat Message\r\nBob - hi\r\n") && Bob.Received.size() == 2; }));
  EXPECT_EQ(Game_Settings->Host_Chat, std::vector<std::string>{"Bob - hi"});
  EXPECT_EQ(Alice.Received.size(), 3u);

  // The host's own line.
  Host.Button_Click(TDlg_TcpIp_Host::Id_Chat);
  Host.Get_Chat_Edit()->SetText("welcome");
  Ui_Test::Key(Host.Get_Chat_Edit()->Edit(), Qt::Key_Return);
  ASSERT_TRUE(Wait_Until([&] { return Bob.Heard("Host Chat Message\r\nHost - welcome\r\n"); }));
  EXPECT_EQ(Game_Settings->Host_Chat.back(), "Host - welcome");

  Bob.Say("127.0.0.1", {"Player Quit", "Bob", "127.0.0.3"});
  ASSERT_TRUE(Wait_Until([&] { return Status(1) == "Quit"; }));
  EXPECT_EQ(Host.Sounds(), (std::vector<std::string>{"openwp.wav", "openwp.wav", "openwp.wav", "cloakon.wav",
                                                      "ordbtn.wav", "closewp.wav"}));

  // Past 20 rows a new name gets neither a row nor an answer.
  std::vector<std::vector<std::string>> Full;
  for (int32_t N = 1; N <= 19; ++N) Full.push_back({"(None)", "P" + std::to_string(N), "127.0.1." + std::to_string(N), ""});
  Full.push_back({"(None)", "Bob", "127.0.0.3", ""});
  Rows(Full);
  Alice.Received.clear();
  Alice.Say("127.0.0.1", {"Player Connect", "Alice", "127.0.0.2"});
  Bob.Say("127.0.0.1", {"Player Connect", "Bob", "127.0.0.3"});
  ASSERT_TRUE(Wait_Until([&] { return Bob.Heard("Player Reconnected Successfully\r\n20\r\nrift\r\n"); }));
  EXPECT_EQ(Get_Session_Player_Count(), 20);
  EXPECT_TRUE(Alice.Received.empty());
}

TEST_F(Tcp_Ip_Windows, EmpireFilesCountOnlyFromTheirSenderAndOnlyWhenTheyLoad) {
  As_Machine("127.0.0.1");
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  Rows({{"(None)", "Alice", "127.0.0.2", "Connected"}, {"(None)", "Bob", "127.0.0.3", "Connected"}});
  Host.Set_State(3);
  TPeer Alice("127.0.0.2"), Bob("127.0.0.3");

  // Bob posting under Alice's address is refused.
  Bob.Post("127.0.0.1", "127.0.0.2::Player Empire File", Empire_File_Bytes("Forged"));
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Empire_File(1)));
  EXPECT_EQ(Status(0), "Connected");
  // A file that holds no empire is not kept.
  ASSERT_TRUE(Alice.Post("127.0.0.1", "127.0.0.2::Player Empire File", "not an empire"));
  ASSERT_TRUE(Wait_Until([&] { return Status(0) == "Empire File Invalid"; }));
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Empire_File(1)));
  EXPECT_EQ(Host.Get_State(), 3);

  ASSERT_TRUE(Alice.Post("127.0.0.1", "127.0.0.2::Player Empire File", Empire_File_Bytes("Vessa")));
  ASSERT_TRUE(Wait_Until([&] { return Status(0) == "Empire File Received"; }));
  EXPECT_EQ(Game_Settings->Session_Empire_Names[0], "Vessa Union");
  EXPECT_EQ(Host.Get_State(), 3);
  ASSERT_TRUE(Bob.Post("127.0.0.1", "127.0.0.3::Player Empire File", Empire_File_Bytes("Korra")));
  ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4; }));

  // A stream that says it is larger than the cap is cut off at its header.
  QTcpSocket Raw;
  Raw.bind(QHostAddress("127.0.0.2"), 0);
  Raw.connectToHost(QHostAddress("127.0.0.1"), Game_Stream_Port());
  ASSERT_TRUE(Raw.waitForConnected(5000));
  const std::string Name = "127.0.0.2::Player Orders File";
  QByteArray Head;
  for (int32_t I = 0; I < 4; ++I) Head.append(static_cast<char>((Name.size() >> (8 * I)) & 0xFF));
  Head.append(Name.data(), static_cast<qsizetype>(Name.size()));
  const uint64_t Too_Big = Max_Stream_Size + 1;
  for (int32_t I = 0; I < 8; ++I) Head.append(static_cast<char>((Too_Big >> (8 * I)) & 0xFF));
  Raw.write(Head);
  ASSERT_TRUE(Wait_Until([&] { return Raw.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(1)));

  // A player gone in the middle of its orders file leaves the old one
  // (orders are taken once a turn is out).
  Game_Settings->Host_State = 7;
  Folder->Tree.Write("saves/rift_0001.plr", "old orders");
  QTcpSocket Half;
  Half.bind(QHostAddress("127.0.0.2"), 0);
  Half.connectToHost(QHostAddress("127.0.0.1"), Game_Stream_Port());
  ASSERT_TRUE(Half.waitForConnected(5000));
  QByteArray Partial = Head.left(4 + static_cast<qsizetype>(Name.size()));
  for (int32_t I = 0; I < 8; ++I) Partial.append(static_cast<char>(I == 0 ? 100 : 0));
  Partial.append("only part");
  Half.write(Partial);
  Half.waitForBytesWritten(5000);
  Half.abort();
  // An orders file after it comes through whole.
  const std::string Bobs = Tcp_Ip_Test::Orders_For_Loaded_Turn(2, Folder->Tree.Path());
  ASSERT_TRUE(Bob.Post("127.0.0.1", "127.0.0.3::Player Orders File", Bobs));
  ASSERT_TRUE(Wait_Until([&] { return Status(1) == "Orders File Received"; }));
  EXPECT_EQ(File_Text(TDlg_TcpIp_Host::Orders_File(1)), "old orders");
  EXPECT_EQ(File_Text(TDlg_TcpIp_Host::Orders_File(2)), Bobs);
}

TEST_F(Tcp_Ip_Windows, RemovingAPlayerMovesLaterRowsTheirFilesAndTellsThemTheirNumbers) {
  As_Machine("127.0.0.1");
  Answer_Yes();
  TPeer Alice("127.0.0.2"), Bob("127.0.0.3"), Carol("127.0.0.4");
  {
    // Before Begin Game: each later player hears its new number.
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Start_New_Session();
    Rows({{"(None)", "Alice", "127.0.0.2", ""}, {"(None)", "Bob", "127.0.0.3", ""}, {"(None)", "Carol", "127.0.0.4", ""}});
    Ui_Test::TPick_Answerer<> Picks({1});
    Host.Button_Click(TDlg_TcpIp_Host::Id_Remove_Empire);
    EXPECT_EQ(Game_Settings->Session_Player_Names, (std::vector<std::string>{"Bob", "Carol"}));
    ASSERT_TRUE(Wait_Until([&] {
      return Bob.Heard("Player Connected Successfully\r\n1\r\nrift\r\n") &&
             Carol.Heard("Player Connected Successfully\r\n2\r\nrift\r\n");
    }));
  }
  {
    // Waiting for empire files: the files move with their rows; a player
    // whose file is in hears its number at once, another once its file is in.
    Game_Settings->Host_State = 3;
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Rows({{"Vessa", "Alice", "127.0.0.2", ""}, {"Korra", "Bob", "127.0.0.3", ""}, {"(None)", "Carol", "127.0.0.4", ""}});
    Folder->Tree.Write("temp/1.emp", "alice's");
    const std::string Korra = Empire_File_Bytes("Korra");
    Folder->Tree.Write("temp/2.emp", Korra);
    Bob.Received.clear();
    Carol.Received.clear();
    {
      Ui_Test::TPick_Answerer<> Picks({1});
      Host.Button_Click(TDlg_TcpIp_Host::Id_Remove_Empire);
    }
    EXPECT_EQ(File_Text(TDlg_TcpIp_Host::Empire_File(1)), Korra);
    EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Empire_File(2)));
    ASSERT_TRUE(Wait_Until([&] { return Bob.Heard("Player Reconnected Successfully\r\n1\r\nrift\r\n"); }));
    EXPECT_TRUE(Carol.Received.empty());
    ASSERT_TRUE(Carol.Post("127.0.0.1", "127.0.0.4::Player Empire File", Empire_File_Bytes("Mirel")));
    ASSERT_TRUE(Wait_Until([&] { return Carol.Heard("Player Reconnected Successfully\r\n2\r\nrift\r\n"); }));
    EXPECT_TRUE(File_Exists(TDlg_TcpIp_Host::Empire_File(2)));
    EXPECT_EQ(Host.Get_State(), 4);
  }
  {
    // A resumed game keeps the empire's row; only who plays it goes.
    Empire_Count = 2;
    Empires().Create(1).Network_Player_Name = "Bob";
    Empires().Create(2).Network_Player_Name = "Carol";
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Resume_Session();
    Game_Settings->Session_Addresses = {"127.0.0.3", "127.0.0.4"};
    Ui_Test::TPick_Answerer<> Picks({1});
    Host.Button_Click(TDlg_TcpIp_Host::Id_Remove_Empire);
    EXPECT_EQ(Game_Settings->Session_Player_Names, (std::vector<std::string>{"Bob", "Carol"}));
    EXPECT_EQ(Game_Settings->Session_Addresses, (std::vector<std::string>{"", "127.0.0.4"}));
  }
}

TEST_F(Tcp_Ip_Windows, ATurnThatCannotReachAPlayerReadsSendFailedAndGoesAgainWhenItReconnects) {
  As_Machine("127.0.0.1");
  Empire_Count = 1;
  Empires().Create(1).Network_Player_Name = "Alice";
  Folder->Tree.Write("saves/rift.gam", "the game of the turn");
  Folder->Tree.Write("saves/rift_plr_1_stats.txt", "");  // empty: not sent
  Game_Settings->Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
  Rows({{"Vessa", "Alice", "127.0.0.2", "Connected"}});
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  {
    TPeer Gone("127.0.0.2", false);  // hears messages, takes no files
    Host.Set_State(6);
  }
  EXPECT_EQ(Host.Get_State(), 7);
  EXPECT_EQ(Status(0), "Send Failed");

  TPeer Alice("127.0.0.2");
  ASSERT_TRUE(Alice.Claim_Seat("127.0.0.1", "Alice", ""));
  ASSERT_TRUE(Wait_Until([&] { return Alice.Files.size() == 2; }));
  EXPECT_TRUE(Alice.Heard("Player Reconnected Successfully\r\n1\r\nrift\r\nGame In Progress\r\n"));
  ASSERT_EQ(Alice.Files.size(), 2u);
  EXPECT_EQ(Alice.Files[0].first, "127.0.0.2::Host Key File");
  EXPECT_EQ(Alice.Files[1].first, "127.0.0.2::Turn Game File");
  EXPECT_EQ(Alice.Files[1].second, "the game of the turn");
  EXPECT_EQ(Status(0), "");
}

TEST_F(Tcp_Ip_Windows, EachRowOfTheHostTableShowsItsOwnEmpiresEmail) {
  Empire_Count = 2;
  Empires().Create(1).Set_Email_And_Password_Hash("ana@vessa.example", "");
  Empires().Create(2).Set_Email_And_Password_Hash("bo@korra.example", "");
  Rows({{"Vessa", "Ana", "127.0.0.2", "Connected"}, {"Korra", "Bo", "127.0.0.3", ""}, {"Thane", "[Computer]", "", ""}});
  using Texts = std::array<std::string, 4>;
  EXPECT_EQ(TDlg_TcpIp_Host::Row_Texts(1), (Texts{"Vessa", "Ana", "ana@vessa.example", "Connected"}));
  EXPECT_EQ(TDlg_TcpIp_Host::Row_Texts(2), (Texts{"Korra", "Bo", "bo@korra.example", ""}));
  // A row past the empires has no address to show.
  EXPECT_EQ(TDlg_TcpIp_Host::Row_Texts(3), (Texts{"Thane", "[Computer]", "", ""}));
}

// The turn to one player is out while another reconnects and is owed it:
// each send is judged by its own answer.
TEST_F(Tcp_Ip_Windows, AResendAskedForDuringASendGoesAfterItAndEachKeepsItsOwnResult) {
  As_Machine("127.0.0.1");
  Empire_Count = 2;
  Empires().Create(1).Network_Player_Name = "Alice";
  Empires().Create(2).Network_Player_Name = "Bob";
  Folder->Tree.Write("saves/rift.gam", "the game of the turn");
  Game_Settings->Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
  Rows({{"Vessa", "Alice", "127.0.0.2", ""}, {"Korra", "Bob", "127.0.0.3", ""}});
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  TPeer Alice("127.0.0.2");
  TPeer Bob("127.0.0.3", false);  // takes no files
  std::vector<std::string> Challenge;
  ASSERT_TRUE(Bob.Ask_Challenge("127.0.0.1", "Bob", Challenge));
  const std::string Proof = Seal_Password_Proof(Challenge[2], Challenge[1], "");
  // Bob's proof comes while Alice's file is arriving.
  Alice.Server.On_Message = [&](const std::string& Name, const std::string&, TReceived_File& Stream) {
    std::string Bytes;
    ASSERT_TRUE(Stream.Read_All(Bytes, Max_Stream_Size));
    Stream.Accept();
    Alice.Files.emplace_back(Name, Bytes);
    Host.Handle_Player_Message({"Player Password Proof", "Bob", "127.0.0.3", Proof}, "127.0.0.3");
  };
  Host.Set_State(6);
  EXPECT_EQ(Host.Get_State(), 7);
  ASSERT_EQ(Alice.Files.size(), 2u);  // the host's key and the turn
  EXPECT_EQ(Status(0), "");
  EXPECT_EQ(Status(1), "Send Failed");
}

// A player who lost his program while his turn was out connects again and
// gets his turn; once his orders are in, a reconnect sends nothing.
TEST_F(Tcp_Ip_Windows, APlayerWhoReconnectsWithHisTurnDueGetsItAgain) {
  As_Machine("127.0.0.1");
  Empire_Count = 1;
  Empires().Create(1).Network_Player_Name = "Alice";
  Folder->Tree.Write("saves/rift.gam", "the game of the turn");
  Game_Settings->Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
  Rows({{"Vessa", "Alice", "127.0.0.2", ""}});
  Game_Settings->Host_State = 7;
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  TPeer Alice("127.0.0.2");
  ASSERT_TRUE(Alice.Claim_Seat("127.0.0.1", "Alice", ""));
  ASSERT_TRUE(Wait_Until([&] { return Alice.Files.size() == 2; }));
  EXPECT_EQ(Alice.Files[1].first, "127.0.0.2::Turn Game File");

  Folder->Tree.Write("saves/rift_0001.plr", "orders");
  Host.Check_Orders_Files();
  EXPECT_EQ(Host.Get_State(), 8);
  Alice.Received.clear();
  ASSERT_TRUE(Alice.Claim_Seat("127.0.0.1", "Alice", ""));
  ASSERT_TRUE(Wait_Until([&] { return !Alice.Received.empty(); }));
  Wait_Until([] { return false; }, 1);  // time for a send that should not come
  EXPECT_EQ(Alice.Files.size(), 2u);
}

// The host went away while a player waited for his turn: the player
// connects again from the same window to the host come back.
TEST_F(Tcp_Ip_Windows, APlayerWhoseHostWentConnectsAgainFromTheSameWindow) {
  As_Machine("127.0.0.2");
  TDlg_TCPIP_Player Player(nullptr, Main.get());
  Player.Start_Session();
  Player.Get_Host_Box()->Set_Text("127.0.0.1");
  Player.Get_Name_Box()->Set_Text("Alice");
  {
    TPeer Host("127.0.0.1");
    Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
    ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
    Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", "rift"});
    ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 8; }));
  }
  TPeer Host("127.0.0.1");
  EXPECT_FALSE(Player.Get_Buttons()->Get_Button_Disabled(1, 1));
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return Host.Heard("Player Connect\r\nAlice\r\n127.0.0.2\r\n"); }));
  Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", "rift"});
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 8; }));
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Turn Game File", "game"));
  EXPECT_TRUE(Wait_Until([&] { return Player.Get_State() == 9; }));
}

// In a game whose empires exist a seat goes only to who proves its
// password: a wrong one is refused and said in the host window, nothing is
// sent or stored for it, and the next try from that address waits.
TEST_F(Tcp_Ip_Windows, ASeatWhoseEmpireExistsGoesOnlyToWhoKnowsItsPassword) {
  As_Machine("127.0.0.1");
  Empire_Count = 2;
  for (const auto& [Player, Name, Password] : {std::tuple{1, "Alice", "amber tide"}, std::tuple{2, "Bob", "basalt"}}) {
    TEmpire& Empire = Empires().Create(Player);
    Empire.Network_Player_Name = Name;
    Empire.Set_Email_And_Password("", Password);
  }
  Folder->Tree.Write("saves/rift.gam", "the game of the turn");
  Game_Settings->Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
  Rows({{"Vessa", "Alice", "127.0.0.2", ""}, {"Korra", "Bob", "127.0.0.3", ""}});
  Game_Settings->Host_State = 7;
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  TPeer Eve("127.0.0.9");

  // The stranger holds a game file: every empire's stored hash, and a proof
  // Alice once sent. Neither opens her seat.
  const std::string Stored_Hash = Empires()[1]->Get_Password();
  std::vector<std::string> Challenge;
  ASSERT_TRUE(Eve.Ask_Challenge("127.0.0.1", "Alice", Challenge));
  EXPECT_EQ(Challenge[2], Host_Public_Key_Hex());
  Eve.Say("127.0.0.1", {"Player Password Proof", "Alice", "127.0.0.9", Seal_Password_Proof(Challenge[2], Challenge[1], Stored_Hash)});
  ASSERT_TRUE(Wait_Until([&] { return !Eve.Received.empty(); }));
  EXPECT_EQ(Eve.Received.back(), "Player Password Refused\r\nWrong password for this player name.\r\n");
  EXPECT_EQ(Host.Get_Notice_Text(), "Wrong password for Alice from 127.0.0.9.");
  EXPECT_EQ(Game_Settings->Host_Chat.back(), "Wrong password for Alice from 127.0.0.9.");
  EXPECT_EQ(Game_Settings->Session_Addresses, (std::vector<std::string>{"127.0.0.2", "127.0.0.3"}));
  // Nor is anything she posts under her own address taken.
  Eve.Post("127.0.0.1", "127.0.0.9::Player Orders File", "forged orders");
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(1)));
  EXPECT_TRUE(Eve.Files.empty());

  // Straight after a wrong try her next one waits.
  Eve.Received.clear();
  Eve.Say("127.0.0.1", {"Player Connect", "Alice", "127.0.0.9"});
  ASSERT_TRUE(Wait_Until([&] { return !Eve.Received.empty(); }));
  EXPECT_EQ(Eve.Received.back(),
            "Player Password Refused\r\nToo many wrong passwords from your address. Try again in 1 seconds.\r\n");

  // An open challenge is sent again as it was; a proof made for another
  // challenge answers nothing and counts for nothing, right password or not.
  TPeer Alice("127.0.0.2");
  std::vector<std::string> First;
  ASSERT_TRUE(Alice.Ask_Challenge("127.0.0.1", "Alice", First));
  std::vector<std::string> Second;
  ASSERT_TRUE(Alice.Ask_Challenge("127.0.0.1", "Alice", Second));
  EXPECT_EQ(First[1], Second[1]);
  Alice.Say("127.0.0.1", {"Player Password Proof", "Alice", "127.0.0.2",
                          Seal_Password_Proof(First[2], New_Challenge_Hex(), "amber tide")});
  Wait_Until([] { return false; }, 1);  // time for an answer that should not come
  EXPECT_TRUE(Alice.Received.empty());

  // Her own challenge answered with the right password, as the sign-in
  // compares it, lets her in, and she gets her turn.
  Alice.Say("127.0.0.1", {"Player Password Proof", "Alice", "127.0.0.2",
                          Seal_Password_Proof(First[2], First[1], " Amber Tide ")});
  ASSERT_TRUE(Wait_Until([&] { return Alice.Files.size() == 2; }));
  EXPECT_EQ(Alice.Received, std::vector<std::string>{"Player Reconnected Successfully\r\n1\r\nrift\r\nGame In Progress\r\n"});
  EXPECT_EQ(Alice.Files[0].first, "127.0.0.2::Host Key File");
  EXPECT_EQ(Alice.Files[1].first, "127.0.0.2::Turn Game File");
  EXPECT_EQ(Status(0), "");

  const struct {
    int32_t Failures;
    int32_t Seconds;
  } Waits[] = {{0, 0}, {1, 1}, {2, 2}, {5, 16}, {9, 256}, {10, 300}, {40, 300}};
  for (const auto& W : Waits) EXPECT_EQ(TDlg_TcpIp_Host::Password_Retry_Seconds(W.Failures), W.Seconds) << W.Failures;
}

// A seat whose empire file is in, before the game's empires exist, is
// guarded the same; a new name still joins by name.
TEST_F(Tcp_Ip_Windows, BeforeTheGameASeatWithAnEmpireFileNeedsItsPassword) {
  As_Machine("127.0.0.1");
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  Rows({{"Vessa Union", "Alice", "127.0.0.2", "Empire File Received"}});
  TEmpire Made;
  Made.Empire_Name = "Vessa";
  Made.Set_Email_And_Password("", "amber tide");
  ASSERT_TRUE(Save_Empire(Made, TDlg_TcpIp_Host::Empire_File(1), false));
  Host.Set_State(4);
  TPeer Eve("127.0.0.9");
  ASSERT_TRUE(Eve.Claim_Seat("127.0.0.1", "Alice", "guess"));
  ASSERT_TRUE(Wait_Until([&] { return !Eve.Received.empty(); }));
  EXPECT_EQ(Eve.Received.back(), "Player Password Refused\r\nWrong password for this player name.\r\n");
  EXPECT_EQ(Game_Settings->Session_Addresses, std::vector<std::string>{"127.0.0.2"});
  Eve.Say("127.0.0.1", {"Player Connect", "Eve", "127.0.0.9"});
  ASSERT_TRUE(Wait_Until([&] { return Eve.Heard("Player Connected Successfully\r\n2\r\nrift\r\n"); }));
}

// The two windows: the player types his password, the host checks it.
TEST_F(Tcp_Ip_Windows, ThePlayerWindowProvesItsPasswordAndIsToldWhenItIsWrong) {
  Set_Local_Host_Addresses({"127.0.0.1"});
  auto Host_Main = std::make_unique<TFrm_Tactical>();
  Set_Local_Host_Addresses({"127.0.0.2"});
  auto Player_Main = std::make_unique<TFrm_Tactical>();
  Game_Options().Save_Folder = Folder->Tree.Path() + "saves/";
  Game_Options().Game_File_Name = "Rift";
  Empire_Count = 1;
  TEmpire& Alices = Empires().Create(1);
  Alices.Network_Player_Name = "Alice";
  Alices.Set_Email_And_Password("", "amber tide");
  Set_Local_Host_Addresses({"127.0.0.1"});
  TDlg_TcpIp_Host Host(nullptr, Host_Main.get());
  Host.Resume_Session();
  Set_Local_Host_Addresses({"127.0.0.2"});
  TDlg_TCPIP_Player Player(nullptr, Player_Main.get());
  Player.Start_Session();
  EXPECT_EQ(Player.Get_Password_Box()->Edit()->echoMode(), QLineEdit::Password);
  // What making the main windows said is not the window's.
  Headless_Interface_Log().Clear();
  Player.Get_Host_Box()->Set_Text("127.0.0.1");
  Player.Get_Name_Box()->Set_Text("Alice");
  Player.Get_Password_Box()->SetText("amber");
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 2; }));
  ASSERT_EQ(Message_Titles(), std::vector<std::string>{"Password Refused"});
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Wrong password for this player name.");
  EXPECT_EQ(Host.Get_Notice_Text(), "Wrong password for Alice from 127.0.0.2.");
  EXPECT_EQ(Game_Settings->Session_Addresses, std::vector<std::string>{""});

  TDlg_TcpIp_Host::Forget_Password_Failures();
  Player.Get_Password_Box()->SetText("amber tide");
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 8; }));
  EXPECT_EQ(Game_Settings->Session_Addresses, std::vector<std::string>{"127.0.0.2"});
  EXPECT_EQ(Message_Titles().size(), 1u);
}

// A port the game needs that another program holds is said at once, and
// the window neither listens nor connects until it is free.
TEST_F(Tcp_Ip_Windows, AWindowWhosePortIsHeldSaysSoAtOnceAndDoesNotPretendToConnect) {
  const auto Held_Text = [](uint16_t Port) {
    return "Port " + std::to_string(Port) + " cannot be opened: another program on this machine holds it";
  };
  {
    TDatagram_Socket Other;
    ASSERT_TRUE(Other.Listen("127.0.0.1", Game_Datagram_Port()));
    As_Machine("127.0.0.1");
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    ASSERT_EQ(Message_Titles(), std::vector<std::string>{"Network Port"});
    EXPECT_EQ(Headless_Interface_Log().Messages[0].Text.rfind(Held_Text(Game_Datagram_Port()), 0), 0u);
    EXPECT_FALSE(Host.Ports_Open());
    EXPECT_EQ(Host.Get_Notice_Text(), "Players cannot reach this host: its ports are not open.");
    // Not half open either: the stream port is free.
    TStream_Server Probe;
    EXPECT_TRUE(Probe.Listen("127.0.0.1", Game_Stream_Port()));
  }
  Headless_Interface_Log().Clear();
  TStream_Server Held;
  ASSERT_TRUE(Held.Listen("127.0.0.2", Game_Stream_Port()));
  As_Machine("127.0.0.2");
  TPeer Host("127.0.0.5");
  TDlg_TCPIP_Player Player(nullptr, Main.get());
  Player.Start_Session();
  ASSERT_EQ(Message_Titles(), std::vector<std::string>{"Network Port"});
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text.rfind(Held_Text(Game_Stream_Port()), 0), 0u);
  Player.Get_Host_Box()->Set_Text("127.0.0.5");
  Player.Get_Name_Box()->Set_Text("Alice");
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  EXPECT_EQ(Message_Titles().size(), 2u);
  EXPECT_EQ(Player.Get_State(), 2);
  EXPECT_FALSE(Player.Reply_Watch_Armed());
  // Freed, the next try connects.
  Held.Close();
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  EXPECT_EQ(Player.Get_State(), 3);
  ASSERT_TRUE(Wait_Until([&] { return Host.Heard("Player Connect\r\nAlice\r\n127.0.0.2\r\n"); }));
}

// The game's ports of a test process lie below those the system hands out
// to outgoing connections; a stand-in whose port is taken all the same
// stops its test at once, naming the port.
TEST_F(Tcp_Ip_Windows, AStandInWhosePortIsTakenStopsItsTestNamingThePort) {
  const uint16_t Base = Tcp_Ip_Test::Port_Base_Of_This_Process();
  EXPECT_GE(Base, 1024);
  std::ifstream Range("/proc/sys/net/ipv4/ip_local_port_range");
  int32_t Lowest = 0, Highest = 0;
  if (Range >> Lowest >> Highest) {
    EXPECT_TRUE(Base + 1 < Lowest || Base > Highest) << Base << " in " << Lowest << "-" << Highest;
  }
  const struct {
    const char* What;
    bool Hold_Datagrams;
    uint16_t Port;
  } Cases[] = {{"datagram", true, Game_Datagram_Port()}, {"stream", false, Game_Stream_Port()}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TDatagram_Socket Datagrams;
    TStream_Server Streams;
    ASSERT_TRUE(Case.Hold_Datagrams ? Datagrams.Listen("127.0.0.5", Case.Port) : Streams.Listen("127.0.0.5", Case.Port));
    std::string Said;
    try {
      TPeer Deaf("127.0.0.5");
    } catch (const std::runtime_error& Error) {
      Said = Error.what();
    }
    EXPECT_NE(Said.find(std::string(Case.What) + " port " + std::to_string(Case.Port) + " on 127.0.0.5"),
              std::string::npos)
        << Said;
  }
}

// A game named with a dot: the host sends each of the turn's files under
// the name the turn wrote it, and says so when the turn's game file is not
// there; the player keeps each where its game reads it.
TEST_F(Tcp_Ip_Windows, TurnFilesAreFoundUnderTheNamesTheTurnWroteThem) {
  As_Machine("127.0.0.1");
  Game_Options().Game_File_Name = "v1.5";
  Empire_Count = 1;
  Empires().Create(1).Network_Player_Name = "Alice";
  for (const auto& [File, Text] : {std::pair{Turn_Combat_File(), "combats"}, std::pair{Movement_Log_File(), "moves"},
                                   std::pair{Turn_Game_File(), "the game"}})
    ASSERT_TRUE(Save_Stream_To_File(std::string(Text), File));
  Game_Settings->Session_Game_File = Turn_Game_File();
  Rows({{"Vessa", "Alice", "127.0.0.2", ""}});
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  {
    TPeer Alice("127.0.0.2");
    Host.Set_State(6);
    ASSERT_EQ(Alice.Files.size(), 4u);
    EXPECT_EQ(Alice.Files[0].first, "127.0.0.2::Host Key File");
    EXPECT_EQ(Alice.Files[1], (std::pair<std::string, std::string>{"127.0.0.2::Turn Combat Log File", "combats"}));
    EXPECT_EQ(Alice.Files[2], (std::pair<std::string, std::string>{"127.0.0.2::Turn Movement Log File", "moves"}));
    EXPECT_EQ(Alice.Files[3], (std::pair<std::string, std::string>{"127.0.0.2::Turn Game File", "the game"}));
    EXPECT_TRUE(Host.Get_Notice_Text().empty());
  }
  std::filesystem::remove(Disk_Path(Turn_Game_File()));
  Host.Set_State(6);
  EXPECT_EQ(Host.Get_Notice_Text(), "The turn's game file cannot be found: " + Turn_Game_File());
  EXPECT_EQ(Game_Settings->Host_Chat.back(), Host.Get_Notice_Text());
}

// --- the player over loopback ------------------------------------------------------------------------------

// However the host's address was typed, the replies that come from it in
// plain dotted form are the host's.
TEST_F(Tcp_Ip_Windows, APlayerHearsItsHostHoweverItsAddressWasTyped) {
  As_Machine("127.0.0.2");
  TPeer Host("127.0.0.1");
  for (const char* Typed : {" 127.0.0.1", "127.000.000.001", "127.1", "127.0.0.1 "}) {
    Host.Received.clear();
    TDlg_TCPIP_Player Player(nullptr, Main.get());
    Player.Start_Session();
    Player.Get_Host_Box()->Set_Text(Typed);
    Player.Get_Name_Box()->Set_Text("Alice");
    Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
    EXPECT_EQ(Player.Get_Host_Box()->Get_Text(), Trim_Blanks(Typed));
    ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); })) << Typed;
    Host.Say("127.0.0.2", {"Player Connected Successfully", "1", "rift"});
    EXPECT_TRUE(Wait_Until([&] { return Player.Get_State() == 4; })) << Typed;
    EXPECT_TRUE(Message_Titles().empty()) << Typed;
  }
}

TEST_F(Tcp_Ip_Windows, APlayerTakesOnlyWhatTheHostSendsAndChecksItsNumbersAndNames) {
  As_Machine("127.0.0.2");
  TPeer Host("127.0.0.1"), Eve("127.0.0.9");
  TDlg_TCPIP_Player Player(nullptr, Main.get());
  Player.Start_Session();
  EXPECT_FALSE(Player.Get_Source_Box()->Edit_Visible());
  // What the box shows is not what is sent: only a pick changes that.
  Player.Get_Source_Box()->Set_Text("10.9.9.9");
  Player.Get_Host_Box()->Set_Text("127.0.0.1");
  Player.Get_Name_Box()->Set_Text("Alice");
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
  EXPECT_EQ(Host.Received[0], "Player Connect\r\nAlice\r\n127.0.0.2\r\n");
  EXPECT_EQ(Machine_Options.Host_Addresses[1], "127.0.0.1");
  EXPECT_EQ(Machine_Options.Player_Names[1], "Alice");

  // Each bad reply is dropped; a chat line from the host then shows it was read.
  int32_t Chats = 0;
  const auto Then_Chat = [&](TPeer& From, const std::vector<std::string>& Reply) {
    From.Say("127.0.0.2", Reply);
    Host.Say("127.0.0.2", {"Host Chat Message", "mark " + std::to_string(++Chats)});
    return Wait_Until([&] { return Game_Settings->Player_Chat.size() == static_cast<size_t>(Chats); });
  };
  ASSERT_TRUE(Then_Chat(Eve, {"Player Connected Successfully", "4", "rift"}));
  ASSERT_TRUE(Then_Chat(Eve, {"Host Chat Message", "Host - forged"}));
  for (const char* Number : {"abc", "0", "21"})
    ASSERT_TRUE(Then_Chat(Host, {"Player Connected Successfully", Number, "rift"}));
  EXPECT_EQ(Player.Get_State(), 3);
  EXPECT_EQ(Game_Settings->Player_Chat.back(), "mark 5");
  Host.Say("127.0.0.2", {"Player Connected Successfully", "3", "rift"});
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 4; }));
  EXPECT_EQ(Game_Settings->Player_Number, 3);

  ASSERT_TRUE(Then_Chat(Host, {"Player Reconnected Successfully", "3", ".."}));
  EXPECT_EQ(Player.Get_State(), 4);
  // Another game than the one he joined is no reply of his host's.
  ASSERT_TRUE(Then_Chat(Host, {"Player Reconnected Successfully", "3", "x"}));
  EXPECT_EQ(Player.Get_State(), 4);
  Host.Say("127.0.0.2", {"Player Reconnected Successfully", "3", "..\\rift"});
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 8; }));
  EXPECT_EQ(Game_Options().Game_File_Name, "rift");

  // Files: only from the host's address, named after the game; a file
  // the player does not keep is not confirmed to its sender.
  EXPECT_FALSE(Eve.Post("127.0.0.2", "127.0.0.1::Turn Game File", "forged game"));
  EXPECT_FALSE(Host.Post("127.0.0.2", "127.0.0.2::Turn Unknown File", "what"));
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Turn Player Events File", "events"));
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Turn Game File", "game"));
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 9; }));
  const std::string Save = Game_Options().Get_Save_Game_Folder();
  EXPECT_EQ(File_Text(Save + "rift.gam"), "game");
  EXPECT_EQ(File_Text(Save + "rift_plr_3_events.txt"), "events");

  // Chat from the player goes to the host under its own name.
  Player.Button_Click(TDlg_TCPIP_Player::Id_Chat);
  Player.Get_Chat_Edit()->SetText("hello all");
  Ui_Test::Key(Player.Get_Chat_Edit()->Edit(), Qt::Key_Return);
  ASSERT_TRUE(Wait_Until([&] {
    return Host.Heard("Player Chat Message\r\nAlice\r\n127.0.0.2\r\nAlice - hello all\r\n");
  }));
}

}  // namespace

namespace {

TEST_F(Tcp_Ip_Windows, ScreenshotsOfTheHostAndPlayerWindows) {
  Set_Local_Host_Addresses({"192.168.1.20", "127.0.0.1"});
  const auto Shoot = [](QWidget& Window, const std::string& Name) {
    const QImage Shot = Window.grab().toImage();
    EXPECT_EQ(Shot.width(), Window.width());
    EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path(Name))));
    return Shot;
  };
  {
    TDlg_TcpIp_Host Host;
    Host.Start_New_Session();
    // The chat a window finds in the settings when it opens.
    Game_Settings->Host_Chat = {"Alice - ready when you are", "Host - turn 3 goes out in a minute", "Bob - ok"};
    Rows({{"(None)", "Alice", "192.168.1.21", "Connected"}, {"(None)", "Bob", "192.168.1.22", "Connected"}});
    Host.Set_State(1);
    Host.Refresh_Player_Table();
    Shoot(Host, "tcpip_host_1.png");
    Rows({{"Vessa Union", "Alice", "192.168.1.21", "Empire File Received"},
          {"Korra Dominion", "Bob", "192.168.1.22", "Empire File Received"}});
    Host.Set_State(4);
    Host.Refresh_Player_Table();
    Shoot(Host, "tcpip_host_4.png");
    Rows({{"Vessa Union", "Alice", "192.168.1.21", "Orders File Received"},
          {"Korra Dominion", "Bob", "192.168.1.22", "Orders File Received"},
          {"Thane Collective", "[Computer]", "", ""}});
    Host.Set_State(8);
    Host.Refresh_Player_Table();
    Shoot(Host, "tcpip_host_8.png");
    TDlg_TcpIp_Host Again;
    Again.Button_Click(TDlg_TcpIp_Host::Id_Chat);
    Again.Get_Chat_Edit()->SetText("sending now");
    Shoot(Again, "tcpip_host_chat.png");
    EXPECT_EQ(Again.Get_Chat_View()->Text_Lines.size(), 3u);
    for (int32_t Row = 0; Row < 3; ++Row) EXPECT_EQ(Again.Get_Chat_View()->Grid()->RowHeights(Row), 16) << Row;
  }
  TDlg_TCPIP_Player Player;
  Player.Start_Session();
  Player.Get_Host_Box()->Set_Text("192.168.1.20");
  Player.Get_Name_Box()->Set_Text("Alice");
  Shoot(Player, "tcpip_player_2.png");
  Player.Set_State(6);
  Shoot(Player, "tcpip_player_6.png");
  Player.Set_State(8);
  Player.Show_Receive_Progress();
  Player.Show_Receive_Progress();
  EXPECT_EQ(Player.Get_Progress_Text(), Game_Options().Get_Save_Game_Folder() + "rift.gam - Receiving....");
  Player.Set_State(9);
  Shoot(Player, "tcpip_player_9.png");
}

// Each window where it opens on a whole screen of the two sizes the game
// knows.
TEST_F(Tcp_Ip_Windows, ScreenshotsOfBothWindowsOnTheScreen) {
  Set_Local_Host_Addresses({"192.168.1.20", "127.0.0.1"});
  const int32_t Old_Width = Screen_Width(), Old_Height = Screen_Height();
  const auto Shoot_On_Screen = [](QWidget& Window, const std::string& Name) {
    QImage Screen(Screen_Width(), Screen_Height(), QImage::Format_RGB32);
    Screen.fill(QColor(40, 40, 60));
    QPainter Painter(&Screen);
    Painter.drawImage(Window.pos(), Window.grab().toImage());
    Painter.end();
    EXPECT_TRUE(Screen.save(QString::fromStdString(Ui_Test::Screenshot_Path(Name))));
  };
  for (const QSize Size : {QSize(800, 600), QSize(1024, 768)}) {
    Set_Screen_Size(Size.width(), Size.height());
    const std::string Suffix = "_" + std::to_string(Size.width()) + "x" + std::to_string(Size.height()) + ".png";
    {
      TDlg_TcpIp_Host Host;
      Rows({{"Vessa Union", "Alice", "192.168.1.21", "Orders File Received"},
            {"Korra Dominion", "Bob", "192.168.1.22", "Connected"},
            {"Thane Collective", "[Computer]", "", ""}});
      Host.Set_State(7);
      Host.Refresh_Player_Table();
      Shoot_On_Screen(Host, "tcpip_host" + Suffix);
    }
    TDlg_TCPIP_Player Player;
    Player.Start_Session();
    Player.Get_Host_Box()->Set_Text("192.168.1.20");
    Player.Get_Name_Box()->Set_Text("Alice");
    Player.Get_Password_Box()->SetText("amber tide");
    Shoot_On_Screen(Player, "tcpip_player" + Suffix);
  }
  Set_Screen_Size(Old_Width, Old_Height);
}

}  // namespace

namespace {

// The two windows talking to each other, each with a main window of its
// own on its own address; the game itself is stood in for by files.
TEST_F(Tcp_Ip_Windows, HostAndPlayerWindowsCarryASessionFromConnectToOrders) {
  Set_Local_Host_Addresses({"127.0.0.1"});
  auto Host_Main = std::make_unique<TFrm_Tactical>();
  Set_Local_Host_Addresses({"127.0.0.2"});
  auto Player_Main = std::make_unique<TFrm_Tactical>();
  Game_Options().Save_Folder = Folder->Tree.Path() + "saves/";
  Game_Options().Game_File_Name = "Rift";
  Set_Local_Host_Addresses({"127.0.0.1"});
  TDlg_TcpIp_Host Host(nullptr, Host_Main.get());
  Host.Start_New_Session();
  Set_Local_Host_Addresses({"127.0.0.2"});
  TDlg_TCPIP_Player Player(nullptr, Player_Main.get());
  Player.Start_Session();

  Player.Get_Host_Box()->Set_Text("127.0.0.1");
  Player.Get_Name_Box()->Set_Text("Alice");
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 4; }));
  EXPECT_EQ(Game_Settings->Player_Number, 1);
  EXPECT_EQ(Game_Settings->Session_Addresses, std::vector<std::string>{"127.0.0.2"});

  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  EXPECT_EQ(Host.Get_State(), 3);
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 6; }));
  EXPECT_TRUE(File_Exists(Path_Settings->Get_Game_Setup_File()));

  // The empire the setup screen would have made.
  TEmpire Made;
  Made.Empire_Name = "Vessa";
  Made.Empire_Type = "Union";
  ASSERT_TRUE(Save_Empire(Made, Path_Settings->Get_Current_Empire_File(), false));
  Player.Set_State(7);
  EXPECT_EQ(Player.Get_State(), 8);
  ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4; }));
  EXPECT_EQ(Game_Settings->Session_Empire_Names, std::vector<std::string>{"Vessa Union"});

  // The turn the host generated.
  Folder->Tree.Write("saves/rift.gam", "turn 1");
  Folder->Tree.Write("saves/rift_plr_1_events.txt", "events of 1");
  Game_Settings->Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
  Host.Set_State(6);
  EXPECT_EQ(Host.Get_State(), 7);
  ASSERT_TRUE(Wait_Until([&] { return Player.Get_State() == 9; }));

  // The orders the player's End Turn wrote.
  Folder->Tree.Write("saves/rift_0001.plr", Tcp_Ip_Test::Orders_For_Loaded_Turn(1, Folder->Tree.Path()));
  Player.Set_State(10);
  EXPECT_EQ(Player.Get_State(), 8);
  ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 8; }));
  EXPECT_EQ(Status(0), "Orders File Received");

  Player.Button_Click(TDlg_TCPIP_Player::Id_Chat);
  Player.Get_Chat_Edit()->SetText("hi");
  Ui_Test::Key(Player.Get_Chat_Edit()->Edit(), Qt::Key_Return);
  ASSERT_TRUE(Wait_Until([&] { return Game_Settings->Player_Chat.size() == 1; }));
  Host.Button_Click(TDlg_TcpIp_Host::Id_Chat);
  Host.Get_Chat_Edit()->SetText("hello");
  Ui_Test::Key(Host.Get_Chat_Edit()->Edit(), Qt::Key_Return);
  ASSERT_TRUE(Wait_Until([&] { return Game_Settings->Player_Chat.size() == 2; }));
  EXPECT_EQ(Game_Settings->Host_Chat, (std::vector<std::string>{"Alice - hi", "Host - hello"}));
  EXPECT_EQ(Game_Settings->Player_Chat, (std::vector<std::string>{"Alice - hi", "Host - hello"}));
}

}  // namespace

namespace {

TEST_F(Tcp_Ip_Windows, EmpiresThatDoNotLoadStartNothingAndRemovedEmpiresMoveDown) {
  As_Machine("127.0.0.1");
  Answer_Yes();
  TPeer Bob("127.0.0.3"), Carol("127.0.0.4");
  {
    // A player's file that does not load at generation: no game, back to 4.
    Game_Settings->Host_State = 4;
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Rows({{"Vessa Union", "Alice", "127.0.0.2", "Empire File Received"}});
    Folder->Tree.Write("temp/1.emp", "damaged");
    Host.Set_State(5);
    EXPECT_EQ(Host.Get_State(), 4);
    EXPECT_EQ(Empire_Count, 0);
    EXPECT_EQ(Empires().Get(1), nullptr);
    ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
    EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Empire Load Error");
  }
  {
    // Empires loaded, first turn not yet made: later empires move down a
    // place with their rows and files, and their players hear their numbers.
    Game_Settings->Host_State = 4;
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    const char* Names[] = {"Vessa", "Korra", "Mirel"};
    Empire_Count = 3;
    for (int32_t P = 1; P <= 3; ++P) {
      TEmpire& Empire = Empires().Create(P);
      Empire.Empire_Name = Names[P - 1];
      Folder->Tree.Write("temp/" + std::to_string(P) + ".emp", Names[P - 1]);
    }
    Rows({{"Vessa", "Alice", "127.0.0.2", ""}, {"Korra", "Bob", "127.0.0.3", ""}, {"Mirel", "Carol", "127.0.0.4", ""}});
    {
      Ui_Test::TPick_Answerer<> Picks({1});
      Host.Button_Click(TDlg_TcpIp_Host::Id_Remove_Empire);
    }
    EXPECT_EQ(Empire_Count, 2);
    EXPECT_EQ(Empires()[1]->Empire_Name, "Korra");
    EXPECT_EQ(Empires()[1]->Player, 1);
    EXPECT_EQ(Empires()[2]->Empire_Name, "Mirel");
    EXPECT_EQ(Empires().Get(3), nullptr);
    EXPECT_EQ(Game_Settings->Session_Player_Names, (std::vector<std::string>{"Bob", "Carol"}));
    EXPECT_EQ(File_Text(TDlg_TcpIp_Host::Empire_File(1)), "Korra");
    EXPECT_EQ(File_Text(TDlg_TcpIp_Host::Empire_File(2)), "Mirel");
    EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Empire_File(3)));
    ASSERT_TRUE(Wait_Until([&] {
      return Bob.Heard("Player Reconnected Successfully\r\n1\r\nrift\r\n") &&
             Carol.Heard("Player Reconnected Successfully\r\n2\r\nrift\r\n");
    }));
  }
}

}  // namespace

namespace {

TEST_F(Tcp_Ip_Windows, CreateEmpireSendsTheEmpireTheSetupScreenMadeAndKeepsItsOwnSaveFolder) {
  As_Machine("127.0.0.2");
  TPeer Host("127.0.0.1");
  Game_Settings->Player_State = 6;
  TDlg_TCPIP_Player Player(nullptr, Main.get());
  Game_Settings->Player_Host_Address = "127.0.0.1";
  // The host's setup names a save folder of its own and the game with a folder.
  const std::string Own_Folder = Game_Options().Save_Folder;
  Game_Options().Save_Folder = "/somewhere/on/the/host/";
  Game_Options().Game_File_Name = "games\\Rift.gam";
  ASSERT_TRUE(Save_Game_Setup(Path_Settings->Get_Game_Setup_File()));
  Game_Options().Save_Folder = Own_Folder;
  Game_Options().Game_File_Name = "";
  // An empire the machine already held stays out of it.
  Empire_Count = 1;
  Empires().Create(1).Set_Empire_Name("Leftover", "Empire");
  Setup_Test::Begin_When_Setup_Shows();
  Player.Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
  EXPECT_EQ(Player.Get_State(), 8);
  EXPECT_EQ(Game_Options().Save_Folder, Own_Folder);
  EXPECT_EQ(Game_Options().Game_File_Name, "rift");
  ASSERT_EQ(Host.Files.size(), 1u);
  EXPECT_EQ(Host.Files[0].first, "127.0.0.2::Player Empire File");
  const std::string Got = Folder->Tree.Path() + "got.emp";
  ASSERT_TRUE(Save_Stream_To_File(Host.Files[0].second, Got));
  TEmpire Sent;
  ASSERT_TRUE(Load_Empire(Sent, Got, 0, false));
  EXPECT_EQ(Sent.Get_Empire_Name(), "Corvash");
}

}  // namespace

namespace {

// A resumed game: players come back by name to their own empires, a name
// the game does not know is told so, and Begin Game sends the game in
// progress.
TEST_F(Tcp_Ip_Windows, AResumedGameTakesBackKnownNamesOnlyAndSendsTheGameInProgress) {
  As_Machine("127.0.0.1");
  Empire_Count = 2;
  Empires().Create(1).Network_Player_Name = "Alice";
  Empires().Create(2).Network_Player_Name = "Bob";
  Folder->Tree.Write("saves/rift.gam", "the game going on");
  TPeer Alice("127.0.0.2"), Eve("127.0.0.9");
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Resume_Session();
  Eve.Say("127.0.0.1", {"Player Connect", "Mallory", "127.0.0.9"});
  ASSERT_TRUE(Alice.Claim_Seat("127.0.0.1", "alice", ""));
  ASSERT_TRUE(Wait_Until([&] { return !Eve.Received.empty() && !Alice.Received.empty(); }));
  EXPECT_EQ(Eve.Received, std::vector<std::string>{"Unknown Player Name\r\n"});
  EXPECT_EQ(Alice.Received, std::vector<std::string>{"Player Reconnected Successfully\r\n1\r\nrift\r\nGame In Progress\r\n"});
  EXPECT_EQ(Game_Settings->Session_Addresses, (std::vector<std::string>{"127.0.0.2", ""}));

  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  EXPECT_EQ(Host.Get_State(), 7);
  ASSERT_TRUE(Wait_Until([&] { return !Alice.Files.empty(); }));
  EXPECT_TRUE(Alice.Heard("All Players Connected To Game In Progress\r\n1\r\nrift\r\n"));
  EXPECT_EQ(Alice.Files.back().first, "127.0.0.2::Turn Game File");
  EXPECT_EQ(Alice.Files.back().second, "the game going on");
}

}  // namespace

// --- what a player takes from the network, and the host's key ----------------------------------------

namespace {

// A key pair's public half, hex, as another machine would make it.
using Tcp_Ip_Test::Fresh_Public_Key;

size_t Proofs_Heard(const TPeer& Host) {
  return static_cast<size_t>(std::count_if(Host.Received.begin(), Host.Received.end(), [](const std::string& Payload) {
    return Payload.rfind("Player Password Proof\r\n", 0) == 0;
  }));
}

class Tcp_Ip_Player_Network : public Tcp_Ip_Windows {
protected:
  void TearDown() override {
    Player.reset();
    Reset_Host_Key();
    Tcp_Ip_Windows::TearDown();
  }
  // The player window on 127.0.0.2, connecting as Alice to the host at
  // 127.0.0.1, which hears him.
  void Connect(TPeer& Host, const std::string& Password = "amber tide") {
    if (!Player) {
      if (!Main) As_Machine("127.0.0.2");
      Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Main.get());
      Player->Start_Session();
      Player->Get_Host_Box()->Set_Text("127.0.0.1");
      Player->Get_Name_Box()->Set_Text("Alice");
    }
    Player->Get_Password_Box()->SetText(Password);
    const size_t Before = Host.Received.size();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
    ASSERT_EQ(Player->Get_State(), 3);
    ASSERT_TRUE(Wait_Until([&] { return Host.Received.size() > Before; }));
  }
  // The host's reconnect reply, naming the game: the player waits for its turn.
  void Reconnected(TPeer& Host, const std::string& Game) {
    Host.Say("127.0.0.2", {"Player Reconnected Successfully", "3", Game});
    ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  }
  // A message the host sends, then a chat line that shows it was read.
  void Then_Chat(TPeer& Host, const std::vector<std::string>& Message) { Tcp_Ip_Test::Say_Then_Chat(Host, Message); }
  std::string Save_Folder() const { return Game_Options().Get_Save_Game_Folder(); }

  std::unique_ptr<TDlg_TCPIP_Player> Player;
};

// The player's stream server asks before a byte is written: his host's
// kinds only, each within its size, never an empty file; and his host still
// gets a connection while strangers trickle into all the others.
TEST_F(Tcp_Ip_Player_Network, HisServerTakesOnlyHisHostsFilesAndKeepsTheHostAPlaceAmongStrangers) {
  TPeer Host("127.0.0.1");
  Connect(Host);
  Reconnected(Host, "rift");
  TStream_Server& Server = Main->Get_Stream_Server();
  ASSERT_TRUE(Server.On_Header && Server.Is_Peer);
  EXPECT_TRUE(Server.Is_Peer("127.0.0.1"));
  EXPECT_FALSE(Server.Is_Peer("127.0.0.9"));
  using P = TDlg_TCPIP_Player;
  struct TCase {
    const char* Name;
    const char* Peer;
    uint64_t Size;
    uint64_t Allowed;
  };
  const TCase Cases[] = {
      {"127.0.0.2::Turn Game File", "127.0.0.1", 40000000, P::Max_Turn_Game_File_Size},
      {"127.0.0.2::Turn Game File", "127.0.0.9", 100, 0},  // not his host
      {"127.0.0.2::Turn Game File", "127.0.0.1", 0, 0},    // empty
      {"Turn Game File", "127.0.0.1", 100, 0},              // no address part
      {"127.0.0.2::Game Setup File", "127.0.0.1", 100, P::Max_Setup_File_Size},
      {"127.0.0.2::Host Key File", "127.0.0.1", 100, Max_Host_Key_File_Size},
      {"127.0.0.2::Turn Combat Log File", "127.0.0.1", 100, P::Max_Turn_Log_File_Size},
      {"127.0.0.2::Turn Movement Log File", "127.0.0.1", 100, P::Max_Turn_Log_File_Size},
      {"127.0.0.2::Turn Player Events File", "127.0.0.1", 100, P::Max_History_File_Size},
      {"127.0.0.2::Turn Player Stats File", "127.0.0.1", 100, P::Max_History_File_Size},
      {"127.0.0.2::Player Orders File", "127.0.0.1", 100, 0},  // a player's kind
      {"127.0.0.2::Player Empire File", "127.0.0.1", 100, 0},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Server.On_Header(Case.Name, Case.Peer, Case.Size), Case.Allowed) << Case.Name;
  // A setup file far smaller than its cap, a turn file of any real galaxy far smaller than its.
  EXPECT_LT(P::Max_Setup_File_Size, Max_Stream_Size);
  // With no game named, a turn's file has nowhere to go.
  Game_Options().Game_File_Name = "";
  EXPECT_EQ(Server.On_Header("127.0.0.2::Turn Game File", "127.0.0.1", 100), 0u);
  EXPECT_EQ(Server.On_Header("127.0.0.2::Game Setup File", "127.0.0.1", 100), P::Max_Setup_File_Size);
  Game_Options().Game_File_Name = "rift";

  // An empty turn file is refused and not confirmed: the host sends again.
  EXPECT_FALSE(Host.Post("127.0.0.2", "127.0.0.2::Turn Game File", ""));
  EXPECT_FALSE(Host.Post("127.0.0.2", "127.0.0.2::Game Setup File", ""));
  EXPECT_EQ(Player->Get_State(), 8);
  EXPECT_FALSE(File_Exists(Save_Folder() + "rift.gam"));
  EXPECT_FALSE(File_Exists(Path_Settings->Get_Game_Setup_File()));

  // Strangers hold every connection strangers may, trickling headers.
  std::vector<std::unique_ptr<QTcpSocket>> Trickles;
  for (int32_t Address = 0; Address < Max_Stream_Connections / Max_Stream_Connections_Per_Address; ++Address)
    for (int32_t N = 0; N < Max_Stream_Connections_Per_Address; ++N) {
      auto Socket = std::make_unique<QTcpSocket>();
      ASSERT_TRUE(Socket->bind(QHostAddress(QString::fromStdString("127.0.0." + std::to_string(20 + Address)))));
      Socket->connectToHost(QHostAddress("127.0.0.2"), Game_Stream_Port());
      Trickles.push_back(std::move(Socket));
    }
  ASSERT_TRUE(Wait_Until([&] {
    return std::all_of(Trickles.begin(), Trickles.end(),
                       [](const auto& S) { return S->state() == QAbstractSocket::ConnectedState; });
  }));
  for (const auto& Socket : Trickles) Socket->write("\x05", 1);
  ASSERT_TRUE(Wait_Until([&] { return Server.Open_Connections() >= Max_Stream_Connections; }));
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Turn Game File", "turn 2"));
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; }));
  EXPECT_EQ(File_Text(Save_Folder() + "rift.gam"), "turn 2");
}

// "All Players Connected" finds a player waiting for the game to begin,
// whether he connected or reconnected before it began; one who has the
// setup or sent his empire has moved past it.
TEST_F(Tcp_Ip_Player_Network, AllPlayersConnectedMovesOnlyAPlayerWaitingForTheGameToBegin) {
  TPeer Host("127.0.0.1");
  Connect(Host);
  Reconnected(Host, "rift");
  Host.Say("127.0.0.2", {"All Players Connected"});
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 5; }));
  for (const int32_t Past : {6, 8}) {
    Player->Set_State(Past);  // the setup file came; his empire went
    Then_Chat(Host, {"All Players Connected"});
    EXPECT_EQ(Player->Get_State(), Past);
  }
}

// A file that cannot be sent says which, with "/" as every shown path, and
// why: the connection never opened, or it closed without the host's word.
TEST_F(Tcp_Ip_Player_Network, AFileThatCannotBeSentSaysItsPathAsShownAndWhy) {
  TPeer Host("127.0.0.1", false);  // nothing listens for its files
  Connect(Host);
  Reconnected(Host, "rift");
  // The program's own save folder, which the game writes with "\".
  Game_Options().Save_Folder = "";
  Folder->Tree.Make_Folder("savegame");
  const std::string Orders = Orders_File(3);
  ASSERT_NE(Orders.find('\\'), std::string::npos);
  Folder->Tree.Write("savegame/rift_0003.plr", "orders");
  const auto Send_Orders = [&] {
    Headless_Interface_Log().Clear();
    Player->Set_State(10);
    EXPECT_EQ(Player->Get_State(), 9) << "the turn is still his to end";
    return Headless_Interface_Log().Messages.empty() ? TRecorded_Message{} : Headless_Interface_Log().Messages.back();
  };
  TRecorded_Message Shown = Send_Orders();
  EXPECT_EQ(Shown.Title, "Stream Error");
  EXPECT_EQ(Shown.Text, "Unable to send file: " + Shown_Path(Orders) + ". The connection could not be opened.");
  EXPECT_EQ(Shown.Text.find('\\'), std::string::npos);

  TStream_Server Unwilling;  // reads the file, never confirms it
  ASSERT_TRUE(Unwilling.Listen("127.0.0.1", Game_Stream_Port()));
  Shown = Send_Orders();
  EXPECT_EQ(Shown.Text,
            "Unable to send file: " + Shown_Path(Orders) + ". The receiver closed the connection without confirming the file.");

  // Where no post starts at all.
  Headless_Interface_Log().Clear();
  EXPECT_EQ(Send_File_Stream(Main->Get_Stream_Client(), Game_Stream_Port(), "no host", Orders, "x::y"), 0);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text,
            "Unable to send file: " + Shown_Path(Orders) + ". The connection could not be opened.");
  Headless_Interface_Log().Clear();
  EXPECT_EQ(Send_File_Stream(Main->Get_Stream_Client(), Game_Stream_Port(), "127.0.0.1", Orders + "x", "x::y"), 0);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Could not load file: " + Shown_Path(Orders + "x"));
}

// No key kept for the game: the first the host gives (with a challenge, or
// as its key file) is taken and kept; any other is refused afterwards, and
// nothing sealed goes with it.
TEST_F(Tcp_Ip_Player_Network, WithNoKeptKeyThePlayerTakesTheFirstAndRefusesAnotherAfterwards) {
  TPeer Host("127.0.0.1");
  const std::string First = Fresh_Public_Key(), Other = Fresh_Public_Key();
  Connect(Host);
  Host.Say("127.0.0.2", {"Host Password Challenge", New_Challenge_Hex(), First});
  ASSERT_TRUE(Wait_Until([&] { return Proofs_Heard(Host) == 1; }));
  std::string Kept;
  EXPECT_FALSE(Read_Kept_Host_Key("rift", Kept)) << "kept only once the host names the game";
  Reconnected(Host, "rift");
  ASSERT_TRUE(Read_Kept_Host_Key("rift", Kept));
  EXPECT_EQ(Kept, First);

  Connect(Host);
  Headless_Interface_Log().Clear();
  Host.Say("127.0.0.2", {"Host Password Challenge", New_Challenge_Hex(), Other});
  ASSERT_TRUE(Wait_Until([&] { return Player->Reply_Watch_Title() == "Host Key"; }));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty()) << "said only when the watch runs out";
  for (int32_t Tick = 0; Tick < 100 && Player->Reply_Watch_Armed(); ++Tick) Player->Timer_MsgTimer();
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Host Key");
  const std::string Text = Headless_Interface_Log().Messages.back().Text;
  EXPECT_EQ(Text.rfind("The host's key has changed: ", 0), 0u) << Text;
  EXPECT_NE(Text.find("Another machine may be answering as the host"), std::string::npos) << Text;
  EXPECT_NE(Text.find("remove the kept key file " + Shown_Path(Kept_Host_Key_File_Name("rift"))), std::string::npos)
      << Text;
  EXPECT_EQ(Player->Get_State(), 8) << "back where he connected from";
  EXPECT_FALSE(Player->Reply_Watch_Armed());
  Then_Chat(Host, {"Host Chat Message", "anything sealed would be here by now"});
  EXPECT_EQ(Proofs_Heard(Host), 1u);
  // The host's own key goes on being answered.
  Connect(Host);
  Host.Say("127.0.0.2", {"Host Password Challenge", New_Challenge_Hex(), First});
  ASSERT_TRUE(Wait_Until([&] { return Proofs_Heard(Host) == 2; }));

  // A key file of a game under way: the first for the game is kept,
  // another is not taken, and what is no key file is not confirmed. (Before
  // the game begins a key waits for the setup it comes with.)
  const auto Key_File = [](const std::string& Key) { return "Korvane host public key 1\n" + Key + "\n"; };
  Player.reset();
  Connect(Host);
  Host.Say("127.0.0.2", {"Player Reconnected Successfully", "3", "delta", Game_In_Progress_Line});
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  EXPECT_FALSE(Host.Post("127.0.0.2", "127.0.0.2::Host Key File", "not a key"));
  EXPECT_FALSE(Read_Kept_Host_Key("delta", Kept));
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Host Key File", Key_File(First)));
  ASSERT_TRUE(Read_Kept_Host_Key("delta", Kept));
  EXPECT_EQ(Kept, First);
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Host Key File", Key_File(Other)));
  ASSERT_TRUE(Read_Kept_Host_Key("delta", Kept));
  EXPECT_EQ(Kept, First);
}

// A new game's key comes with its setup, before the game is read: Create
// Empire keeps it for the game, in place of one kept for an old game of the
// same name.
TEST_F(Tcp_Ip_Player_Network, ANewGamesKeyComesWithItsSetupAndReplacesAnOldGamesOfItsName) {
  As_Machine("127.0.0.2");
  TPeer Host("127.0.0.1");
  Game_Settings->Player_State = 5;
  Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Main.get());
  Game_Settings->Player_Host_Address = "127.0.0.1";
  const std::string Old_Key = Fresh_Public_Key(), New_Key = Fresh_Public_Key();
  ASSERT_TRUE(Keep_Host_Key("rift", Old_Key));
  const std::string Own_Folder = Game_Options().Save_Folder;
  const std::string Setup_Bytes = Tcp_Ip_Test::Game_Setup_For("Rift", Folder->Tree.Path());
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Host Key File", "Korvane host public key 1\n" + New_Key + "\n"));
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Game Setup File", Setup_Bytes));
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 6; }));
  std::string Kept;
  ASSERT_TRUE(Read_Kept_Host_Key("rift", Kept));
  EXPECT_EQ(Kept, Old_Key) << "not yet: the game is read at Create Empire";
  Setup_Test::Begin_When_Setup_Shows();
  Player->Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
  EXPECT_EQ(Player->Get_State(), 8);
  EXPECT_EQ(Game_Options().Save_Folder, Own_Folder);
  ASSERT_TRUE(Read_Kept_Host_Key("rift", Kept));
  EXPECT_EQ(Kept, New_Key);
}

// The host's machine is gone and a second one answers at its address with
// a key of its own: it gets no sealed password, and the player is told.
TEST_F(Tcp_Ip_Player_Network, ASecondMachineAnsweringInTheHostsNameGetsNoSealedPassword) {
  // Both main windows first: a new one starts a fresh game.
  Set_Local_Host_Addresses({"127.0.0.1"});
  auto Host_Main = std::make_unique<TFrm_Tactical>();
  As_Machine("127.0.0.2");
  Empire_Count = 1;
  TEmpire& Alices = Empires().Create(1);
  Alices.Network_Player_Name = "Alice";
  Alices.Set_Email_And_Password("", "amber tide");
  Set_Local_Host_Addresses({"127.0.0.1"});
  auto Host = std::make_unique<TDlg_TcpIp_Host>(nullptr, Host_Main.get());
  Host->Resume_Session();
  const std::string Host_Key = Host_Public_Key_Hex();
  Set_Local_Host_Addresses({"127.0.0.2"});
  Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Main.get());
  Player->Start_Session();
  Player->Get_Host_Box()->Set_Text("127.0.0.1");
  Player->Get_Name_Box()->Set_Text("Alice");
  Player->Get_Password_Box()->SetText("amber tide");
  Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  std::string Kept;
  ASSERT_TRUE(Read_Kept_Host_Key("rift", Kept));
  EXPECT_EQ(Kept, Host_Key);

  // The host's machine is gone (its main window carries this process's game).
  Host.reset();
  Host_Main->Get_Datagram_Socket().Close();
  Host_Main->Get_Stream_Server().Close();
  TPeer Impostor("127.0.0.1");
  const std::string Own_Key = Fresh_Public_Key();
  Headless_Interface_Log().Clear();
  Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return !Impostor.Received.empty(); }));
  EXPECT_EQ(Impostor.Received[0], "Player Connect\r\nAlice\r\n127.0.0.2\r\n");
  Impostor.Say("127.0.0.2", {"Host Password Challenge", New_Challenge_Hex(), Own_Key});
  ASSERT_TRUE(Wait_Until([&] { return Player->Reply_Watch_Title() == "Host Key"; }));
  for (int32_t Tick = 0; Tick < 100 && Player->Reply_Watch_Armed(); ++Tick) Player->Timer_MsgTimer();
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Host Key");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text.rfind("The host's key has changed: ", 0), 0u);
  EXPECT_EQ(Player->Get_State(), 8);
  // Whatever the player might still send has had time to arrive.
  Impostor.Say("127.0.0.2", {"Host Chat Message", "still there?"});
  ASSERT_TRUE(Wait_Until([&] { return !Game_Settings->Player_Chat.empty(); }));
  EXPECT_EQ(Proofs_Heard(Impostor), 0u);
  EXPECT_EQ(Impostor.Received.size(), 1u);
}

}  // namespace
