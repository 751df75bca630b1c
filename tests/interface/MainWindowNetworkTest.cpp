// The main window's network events over loopback, host and players in one
// process: the installed table takes every event; with an empty table the
// window stores players' orders files and relays their chat (host) or keeps
// the host's chat (player); what a stranger or a short message sends is
// dropped, and so is an empty orders file, before a byte of it is written.
// A network game loaded through the main window's MENU goes on as the host
// answered: in the host window, or on this machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/FileDialogDriving.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "interface/DlgGameMenu.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/FrmTactical.h"
#include "interface/MainCommands.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqListVariants.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/TempFolder.h"
#include "interface/TcpIpTestSupport.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"
#include "turns/GameFiles.h"

namespace {

// Events are pumped until the test holds or two seconds pass.
bool Wait_For(const std::function<bool()>& Done, int32_t Milliseconds = 2000) {
  QElapsedTimer Clock;
  Clock.start();
  while (!Done() && Clock.elapsed() < Milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return Done();
}

// Events that should be dropped: given time to arrive, then nothing.
void Settle() { Wait_For([] { return false; }, 300); }

// The game's ports for this test process alone: shards run side by side, and
// another process holding the usual port on every address would keep the
// peers below from binding theirs. Beside the TCP/IP windows' tests' pair,
// below the ports the system hands out to outgoing connections.
uint16_t Port_Base_Of_This_Process() { return static_cast<uint16_t>(12001 + (getpid() % 10000) * 2); }

// A peer on its own loopback address: a datagram socket on the game's port
// that keeps what it receives, and a stream client.
struct TPeer {
  explicit TPeer(const std::string& Address) : Address(Address) {
    Listening = Udp.Listen(Address, Game_Datagram_Port());
    Udp.On_Data_Received = [this](int32_t, const std::string&) { Received.push_back(Udp.Read_Pending()); };
    Client.Set_Local_Address(Address);
  }
  std::string Address;
  TDatagram_Socket Udp;
  TStream_Client Client;
  std::vector<std::string> Received;
  bool Listening = false;
};

class Main_Window_Network : public ::testing::Test {
protected:
  void SetUp() override {
    Set_Game_Ports(Port_Base_Of_This_Process(), Port_Base_Of_This_Process() + 1);
    Main = std::make_unique<TFrm_Tactical>();
    Game_Options().Save_Folder = Temp.Path();
    Game_Options().Game_File_Name = "Rift.gam";
    TGame_Settings& S = *Game_Settings;
    S.Session_Player_Names = {"[Host]", "Ana", "Bo", "[Computer]"};
    S.Session_Empire_Names = {"One", "Two", "Three", "Four"};
    S.Session_Addresses = {"", "127.0.0.2", "127.0.0.3", ""};
    S.Session_Statuses = {"", "", "", ""};
    ASSERT_TRUE(Main->Get_Stream_Server().Listen("127.0.0.1", 0));
    ASSERT_TRUE(Main->Get_Datagram_Socket().Listen("127.0.0.1", 0));
    Stream_Port_Used = Main->Get_Stream_Server().Local_Port();
    Udp_Port_Used = Main->Get_Datagram_Socket().Local_Port();
  }
  void TearDown() override {
    Main.reset();
    Set_Game_Ports(Datagram_Port, Stream_Port);
  }

  void Post_Orders(TPeer& From, const std::string& Name, const std::string& Bytes) {
    ASSERT_TRUE(From.Client.Post("127.0.0.1", Stream_Port_Used, Name, Bytes));
  }
  // The post, and whether the window confirmed it.
  bool Confirmed(TPeer& From, const std::string& Name, const std::string& Bytes) {
    const int64_t Post = From.Client.Post("127.0.0.1", Stream_Port_Used, Name, Bytes);
    return Post != 0 && Wait_For_Post(From.Client, Post);
  }
  void Say(TPeer& From, const std::vector<std::string>& Lines) {
    ASSERT_TRUE(From.Udp.Send("127.0.0.1", Udp_Port_Used, Message_Payload(Lines)));
  }
  std::string Orders_File(int32_t Player) const { return Temp.Path() + "rift_000" + std::to_string(Player) + ".plr"; }

  TTemp_Folder Temp;
  std::unique_ptr<TFrm_Tactical> Main;
  uint16_t Stream_Port_Used = 0;
  uint16_t Udp_Port_Used = 0;
};

TEST(Tcp_Ip_Functions, StreamNamesPlayersAndChatLogs) {
  std::string Address, Kind;
  EXPECT_FALSE(Split_Stream_Name("127.0.0.3 Player Orders File", Address, Kind));
  ASSERT_TRUE(Split_Stream_Name(Join_Stream_Name("127.0.0.3", "Player Orders File"), Address, Kind));
  EXPECT_EQ(Address, "127.0.0.3");
  EXPECT_EQ(Kind, "Player Orders File");
  ASSERT_TRUE(Split_Stream_Name("a::b::c", Address, Kind));
  EXPECT_EQ(Address, "a");
  EXPECT_EQ(Kind, "b::c");

  auto Keep = std::move(Game_Settings);
  Game_Settings = std::make_unique<TGame_Settings>();
  EXPECT_EQ(Find_Player_By_Address("10.0.0.1"), 0);
  Game_Settings->Session_Addresses = {"", "10.0.0.1", "", "10.0.0.1"};
  EXPECT_EQ(Find_Player_By_Address("10.0.0.1"), 4);  // the last of two
  EXPECT_EQ(Find_Player_By_Address("10.0.0.2"), 0);
  EXPECT_EQ(Find_Player_By_Address(""), 0);  // the host's and computers' rows name no one
  Game_Settings = std::move(Keep);

  std::vector<std::string> Chat;
  for (int32_t I = 1; I <= 100; ++I) Add_Chat_Line(Chat, "line " + std::to_string(I));
  EXPECT_EQ(Chat.size(), 100u);
  Add_Chat_Line(Chat, "line 101");
  EXPECT_EQ(Chat.size(), 100u);
  EXPECT_EQ(Chat.front(), "line 2");
  EXPECT_EQ(Chat.back(), "line 101");

  EXPECT_EQ(Message_Payload({"All Players Connected"}), "All Players Connected\r\n");

  const struct {
    const char* Typed;
    const char* Parsed;
  } Addresses[] = {{"127.0.0.1", "127.0.0.1"}, {" 127.0.0.1\t", "127.0.0.1"}, {"127.000.000.001", "127.0.0.1"},
                   {"127.1", "127.0.0.1"},     {"10.1.258", "10.1.1.2"},    {"3232235777", "192.168.1.1"},
                   {"256.0.0.1", ""},          {"1.2.3.4.5", ""},          {"1..2", ""},
                   {"1.2.3.", ""},             {"", ""},                    {"host", ""},
                   {"1.2.65536", ""},          {"4294967296", ""}};
  for (const auto& A : Addresses) EXPECT_EQ(Parsed_Address(A.Typed), A.Parsed) << A.Typed;
  EXPECT_TRUE(Same_Address("127.1", "127.0.0.1"));
  EXPECT_FALSE(Same_Address("127.0.0.2", "127.0.0.1"));
  EXPECT_FALSE(Same_Address("", ""));
  TTemp_Folder Temp;
  EXPECT_TRUE(Save_Stream_To_File("new", Temp.Path() + "f.plr"));
  EXPECT_TRUE(Save_Stream_To_File("newer", Temp.Path() + "f.plr"));
  std::string Text;
  ASSERT_TRUE(Read_Text_File(Temp.Path() + "f.plr", Text));
  EXPECT_EQ(Text, "newer");
  EXPECT_FALSE(Save_Stream_To_File("x", Temp.Path() + "missing/f.plr"));
}

// Player 3's orders file lands as "rift_0003.plr" with its status; files
// from a stranger, from an address that claims to be player 3, of another
// kind, or while the host takes no orders are dropped.
TEST_F(Main_Window_Network, TheHostStoresOrdersFilesOfItsPlayersOnly) {
  TPeer Bo("127.0.0.3");
  TPeer Stranger("127.0.0.9");
  Game_Settings->Host_Receives_Orders = true;
  Post_Orders(Stranger, "127.0.0.3::Player Orders File", "forged");
  Post_Orders(Stranger, "127.0.0.9::Player Orders File", "stranger");
  Post_Orders(Bo, "127.0.0.3::Player Empire File", "empire");
  Settle();
  EXPECT_FALSE(File_Exists(Orders_File(3)));
  EXPECT_EQ(Game_Settings->Session_Statuses, (std::vector<std::string>{"", "", "", ""}));

  const std::string Bos = Tcp_Ip_Test::Orders_For_Loaded_Turn(3, Temp.Path());
  Post_Orders(Bo, "127.0.0.3::Player Orders File", Bos);
  ASSERT_TRUE(Wait_For([] { return Game_Settings->Session_Statuses[2] == "Orders File Received"; }));
  std::string Text;
  ASSERT_TRUE(Read_Text_File(Orders_File(3), Text));
  EXPECT_EQ(Text, Bos);

  Game_Settings->Host_Receives_Orders = false;
  Game_Settings->Session_Statuses[2].clear();
  Post_Orders(Bo, "127.0.0.3::Player Orders File", Tcp_Ip_Test::Orders_For_Loaded_Turn(3, Temp.Path()));
  Settle();
  EXPECT_EQ(Game_Settings->Session_Statuses[2], "");
  ASSERT_TRUE(Read_Text_File(Orders_File(3), Text));
  EXPECT_EQ(Text, Bos);
}

// While the host plays, the window takes a player's orders file only of a
// real file's size: an empty one is refused and not confirmed. The stream
// server asks it before writing a byte, and keeps a place for the game's
// own peers; a window that answered for the server gives the window's own
// answers back when it goes.
TEST_F(Main_Window_Network, WhileTheHostPlaysOnlyItsPlayersRealOrdersFilesAreTaken) {
  TPeer Bo("127.0.0.3");
  Game_Settings->Host_Receives_Orders = true;
  EXPECT_FALSE(Confirmed(Bo, "127.0.0.3::Player Orders File", ""));
  EXPECT_FALSE(File_Exists(Orders_File(3)));
  EXPECT_EQ(Game_Settings->Session_Statuses[2], "");
  EXPECT_TRUE(Confirmed(Bo, "127.0.0.3::Player Orders File", Tcp_Ip_Test::Orders_For_Loaded_Turn(3, Temp.Path())));
  EXPECT_EQ(Game_Settings->Session_Statuses[2], "Orders File Received");

  TStream_Server& Server = Main->Get_Stream_Server();
  ASSERT_TRUE(Server.On_Header && Server.Is_Peer);
  const uint64_t Most = TDlg_TcpIp_Host::Max_Orders_File_Size;
  const struct {
    const char* Name;
    const char* Peer;
    uint64_t Size;
    uint64_t Allowed;
  } Headers[] = {
      {"127.0.0.3::Player Orders File", "127.0.0.3", 5000, Most},
      {"127.0.0.3::Player Orders File", "127.0.0.3", 0, 0},          // empty
      {"127.0.0.3::Player Orders File", "127.0.0.9", 5000, 0},       // written from another address
      {"127.0.0.9::Player Orders File", "127.0.0.9", 5000, 0},       // no player's
      {"127.0.0.3::Player Empire File", "127.0.0.3", 5000, 0},       // not taken while the host plays
      {"127.0.0.3::Turn Game File", "127.0.0.3", 5000, 0},
  };
  for (const auto& H : Headers) EXPECT_EQ(Server.On_Header(H.Name, H.Peer, H.Size), H.Allowed) << H.Name << " " << H.Size;
  Game_Settings->Host_Receives_Orders = false;
  EXPECT_EQ(Server.On_Header("127.0.0.3::Player Orders File", "127.0.0.3", 5000), 0u);

  // The players of the table, and a player's host however he typed it.
  EXPECT_TRUE(Server.Is_Peer("127.0.0.3"));
  EXPECT_FALSE(Server.Is_Peer("127.0.0.9"));
  EXPECT_FALSE(Server.Is_Peer(""));
  Game_Settings->Player_Host_Address = "127.000.000.007";
  EXPECT_TRUE(Server.Is_Peer("127.0.0.7"));

  Server.On_Header = [](const std::string&, const std::string&, uint64_t) { return uint64_t{1}; };
  Server.Is_Peer = [](const std::string&) { return true; };
  Main->Clear_Net_Events();
  Game_Settings->Host_Receives_Orders = true;
  EXPECT_EQ(Server.On_Header("127.0.0.3::Player Orders File", "127.0.0.3", 5000), Most);
  EXPECT_FALSE(Server.Is_Peer("127.0.0.9"));
}

// The host relays a player's chat line to every player with an address and
// keeps 100 lines; short datagrams, strangers and other kinds are dropped.
TEST_F(Main_Window_Network, TheHostRelaysItsPlayersChat) {
  TPeer Ana("127.0.0.2");
  TPeer Bo("127.0.0.3");
  TPeer Stranger("127.0.0.9");
  ASSERT_TRUE(Ana.Listening && Bo.Listening);
  Game_Settings->Host_Relays_Chat = true;
  for (int32_t I = 1; I <= 100; ++I) Game_Settings->Host_Chat.push_back("old " + std::to_string(I));

  Say(Bo, {"Player Chat Message", "Bo", "127.0.0.3"});                     // short
  Say(Stranger, {"Player Chat Message", "Bo", "127.0.0.3", "Bo - forged"});  // not from Bo's address
  Say(Stranger, {"Player Chat Message", "Eve", "127.0.0.9", "Eve - hi"});    // no player
  Say(Bo, {"Player Quit", "Bo", "127.0.0.3", "Bo - bye"});                   // another kind
  ASSERT_TRUE(Bo.Udp.Send("127.0.0.1", Udp_Port_Used, ""));                // zero bytes
  Settle();
  EXPECT_EQ(Game_Settings->Host_Chat.back(), "old 100");
  EXPECT_TRUE(Ana.Received.empty());

  Say(Bo, {"Player Chat Message", "Bo", "127.0.0.3", "Bo - hello"});
  ASSERT_TRUE(Wait_For([&] { return Ana.Received.size() == 1 && Bo.Received.size() == 1; }));
  EXPECT_EQ(Ana.Received[0], "Host Chat Message\r\nBo - hello\r\n");
  EXPECT_EQ(Bo.Received[0], Ana.Received[0]);
  ASSERT_EQ(Game_Settings->Host_Chat.size(), 100u);
  EXPECT_EQ(Game_Settings->Host_Chat.front(), "old 2");
  EXPECT_EQ(Game_Settings->Host_Chat.back(), "Bo - hello");
}

// A player in the game keeps the host's chat and nobody else's.
TEST_F(Main_Window_Network, APlayerKeepsTheHostsChat) {
  ASSERT_TRUE(Main->Get_Datagram_Socket().Listen("127.0.0.2", 0));
  Udp_Port_Used = Main->Get_Datagram_Socket().Local_Port();
  Game_Settings->Player_In_Game = true;
  // The address as the player typed it.
  Game_Settings->Player_Host_Address = "127.000.000.001";
  TDatagram_Socket Host;
  ASSERT_TRUE(Host.Listen("127.0.0.1", 0));
  // The stranger only sends: a port of its own keeps its address its own even
  // while another test process holds the game's port on every address (an
  // unbound socket would send from 127.0.0.1, the host's address).
  TPeer Stranger("127.0.0.9");
  ASSERT_TRUE(Stranger.Udp.Listen("127.0.0.9", 0));
  ASSERT_TRUE(Stranger.Udp.Send("127.0.0.2", Udp_Port_Used, Message_Payload({"Host Chat Message", "Host - forged"})));
  ASSERT_TRUE(Host.Send("127.0.0.2", Udp_Port_Used, Message_Payload({"Host Chat Message"})));
  Settle();
  EXPECT_TRUE(Game_Settings->Player_Chat.empty());
  ASSERT_TRUE(Host.Send("127.0.0.2", Udp_Port_Used, Message_Payload({"Host Chat Message", "Host - hi"})));
  ASSERT_TRUE(Wait_For([] { return !Game_Settings->Player_Chat.empty(); }));
  EXPECT_EQ(Game_Settings->Player_Chat, (std::vector<std::string>{"Host - hi"}));
}

// An installed table takes the events the window would handle itself; an
// empty one without the network-game flags ignores them all.
TEST_F(Main_Window_Network, AnInstalledTableTakesTheEvents) {
  TPeer Bo("127.0.0.3");
  std::vector<std::string> Seen;
  TNet_Event_Table Table;
  Table.NMStrmServMSG = [&](const std::string& Source, const std::string& Peer, TReceived_File& Stream) {
    std::string Bytes;
    EXPECT_TRUE(Stream.Read_All(Bytes, 100));
    Seen.push_back(Source + " from " + Peer + ": " + Bytes);
  };
  Table.NMUDPDataReceived = [&](int32_t Bytes, const std::string& From) {
    std::vector<std::string> Lines;
    ASSERT_TRUE(Receive_UDP_Message(Main->Get_Datagram_Socket(), Bytes, Lines));
    Seen.push_back(Lines.at(0) + " from " + From);
  };
  Game_Settings->Host_Receives_Orders = true;
  Game_Settings->Host_Relays_Chat = true;
  Main->Set_Net_Event_Table(Table);
  Post_Orders(Bo, "127.0.0.3::Player Orders File", "orders");
  Say(Bo, {"Player Connect", "Bo", "127.0.0.3"});
  ASSERT_TRUE(Wait_For([&] { return Seen.size() == 2; }));
  EXPECT_FALSE(File_Exists(Orders_File(3)));
  EXPECT_EQ(Game_Settings->Session_Statuses[2], "");

  Main->Clear_Net_Events();
  Game_Settings->Host_Receives_Orders = false;
  Game_Settings->Host_Relays_Chat = false;
  Post_Orders(Bo, "127.0.0.3::Player Orders File", "orders");
  Say(Bo, {"Player Chat Message", "Bo", "127.0.0.3", "Bo - hi"});
  Settle();
  EXPECT_EQ(Seen.size(), 2u);
  EXPECT_FALSE(File_Exists(Orders_File(3)));
  EXPECT_TRUE(Game_Settings->Host_Chat.empty());
}

}  // namespace

namespace Main_Window_Load_Test {

constexpr const char* Host_Password = "harbour lights";
constexpr int32_t Hosts_Empire = 2;

// The host's network game "Rift", saved by the turn he last made: Alice's
// empire, his own and a computer's, which that turn went through last and
// so is the game's current empire. The main window, on this machine's
// address, shows a game when its MENU is pressed.
class Main_Window_Load : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    Install_Sign_In_Hook();
  }
  void Make_Game() {
    // The window of the case before goes first: it takes the world with it.
    Main.reset();
    As_Machine("127.0.0.1");
    Main->Setup_Screen();
    Tcp_Ip_Test::Set_Host_Game_Options();
    Reset_Empires();
    Empire_Count = 3;
    const struct {
      const char* Empire;
      const char* Player;
      const char* Password;
    } Made[] = {{"Vessa", "Alice", "amber tide"}, {"Hostia", "", Host_Password}, {"Korr", "", ""}};
    for (int32_t Player = 1; Player <= Empire_Count; ++Player) {
      TEmpire& Empire = Empires().Create(Player);
      Empire.Empire_Name = Made[Player - 1].Empire;
      Empire.Network_Player_Name = Made[Player - 1].Player;
      if (*Made[Player - 1].Password != '\0') Empire.Set_Email_And_Password("", Made[Player - 1].Password);
    }
    Empires().Get(3)->Set_Computer_Controlled(true);
    Current_Player = 3;
    std::string Name = Game_File();
    ASSERT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
    ASSERT_TRUE(Read_Text_File(Game_File(), Saved));
    Main->Set_Window_Visible(true);
    Main->Set_Map_Hidden(false);
  }
  std::string Game_File() const { return Game_Options().Get_Save_Game_Folder() + "rift.gam"; }
  // The orders files in the save folder.
  std::vector<std::string> Orders_Files() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder->Tree.Path() + "saves"))
      if (Entry.path().extension() == ".plr") Names.push_back(Entry.path().filename().string());
    return Names;
  }
  static void Sign_In_As(int32_t Player, const std::string& Password) {
    Ui_Test::When_Showing<TDlg_Player_Sign_In>([Player, Password](TDlg_Player_Sign_In* Sign_In) {
      const int32_t Row = Sign_In->Get_List()->Row_Ids.Index_Of(Player);
      Ui_Test::Press(Sign_In->Get_List()->Grid(), 100, (Row - 1) * TDlg_Player_Sign_In::Row_Height + 5);
      Sign_In->Get_Password_Box()->SetText(Password);
      Ui_Test::Key(Sign_In->Get_Password_Box()->Edit(), Qt::Key_Return);
      // Refused: cancelled, so the test fails rather than waits.
      if (!Sign_In->Signed_In()) Sign_In->Button_Click(2);
    });
  }

  std::string Saved;
};

// MENU, Load of the network game. Answered that he goes on as the TCP/IP
// host, the host's window opens, resumed, with a row for every empire,
// while the main window hides the map of the computer's empire the game
// was saved at, its commands off: Quit Game there ends the program, and so
// does the window manager's close of the window; Play Turn signs the host
// in as his own empire, whose END writes his orders and opens the host
// window again. Answered No, the game goes on as a game of files moved by
// hand: who signs in plays, and no host window opens. The game's file
// keeps its bytes.
TEST_F(Main_Window_Load, ANetworkGameGoesOnAsTheHostWithTheMapHiddenUntilHePlaysOrOnThisMachine) {
  enum class TThen { Quit, Closed, Play_Turn, Not_Host };
  const struct {
    const char* Label;
    TThen Then;
  } Cases[] = {{"Yes, then Quit Game", TThen::Quit},
               {"Yes, then the window manager's close", TThen::Closed},
               {"Yes, then Play Turn", TThen::Play_Turn},
               {"No", TThen::Not_Host}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    Make_Game();
    if (HasFatalFailure()) return;
    const bool As_Host = Case.Then != TThen::Not_Host;
    std::vector<std::string> Asked;
    Interface_Hooks().Ask_Yes_No = [&Asked, As_Host](const std::string& Title, const std::string&) {
      Asked.push_back(Title);
      return Title != "Continue TCP/IP" || As_Host;
    };
    File_Dialog_Test::TFile_Dialog_Answers Answers(Game_File());
    bool Host_Shown = false;
    Ui_Test::When_Showing<TDlg_TcpIp_Host>([&](TDlg_TcpIp_Host* Host) {
      Host_Shown = true;
      EXPECT_TRUE(Host->Is_Resumed());
      EXPECT_EQ(Host->Get_State(), 1);
      std::vector<std::string> Empire_Names;
      for (int32_t Player = 1; Player <= Empire_Count; ++Player)
        Empire_Names.push_back(Empires().Get(Player)->Get_Name());
      EXPECT_EQ(Game_Settings->Session_Empire_Names, Empire_Names);
      EXPECT_EQ(Game_Settings->Session_Player_Names, (std::vector<std::string>{"Alice", "", "[Computer]"}));
      EXPECT_TRUE(Main->Is_Map_Hidden());
      EXPECT_TRUE(Main->Get_Command_Buttons()->Get_Button_Disabled(6, 2)) << "End Turn";
      if (Case.Then == TThen::Closed) {
        Host->close();
        return;
      }
      if (Case.Then == TThen::Play_Turn) {
        Host->Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
        Sign_In_As(Hosts_Empire, Host_Password);
        Host->Button_Click(TDlg_TcpIp_Host::Id_Play_Turn);
      }
      // Quit Game, or a Play Turn that failed: the test fails rather than waits.
      if (!Host->Play_Chosen()) Host->Button_Click(TDlg_TcpIp_Host::Id_Quit);
    });
    if (!As_Host) Sign_In_As(Hosts_Empire, Host_Password);
    Ui_Test::When_Showing<TDlg_Game_Menu>([](TDlg_Game_Menu* Menu) { Menu->Button_Click(2); });  // "Load"
    Main->Do_Command(Cmd_Game_Menu, false);
    // The host window's watch, when it never fired.
    Ui_Test::Disarm_Handlers();

    ASSERT_FALSE(Asked.empty());
    EXPECT_EQ(Asked.front(), "Continue TCP/IP");
    EXPECT_EQ(Host_Shown, As_Host);
    std::string Bytes;
    ASSERT_TRUE(Read_Text_File(Game_File(), Bytes));
    EXPECT_TRUE(Bytes == Saved) << "the game's file was written";
    if (Case.Then == TThen::Quit || Case.Then == TThen::Closed) {
      EXPECT_TRUE(Main->Is_Closed());
      EXPECT_EQ(Orders_Files(), std::vector<std::string>{});
      continue;
    }
    EXPECT_FALSE(Main->Is_Closed());
    EXPECT_FALSE(Main->Is_Map_Hidden());
    EXPECT_EQ(Current_Player, Hosts_Empire);
    EXPECT_EQ(Game_Options().Connection, As_Host ? 2 : 1);
    if (!As_Host) continue;

    std::vector<std::string> Orders_Then;
    Ui_Test::When_Showing<TDlg_TcpIp_Host>([&](TDlg_TcpIp_Host* Host) {
      Orders_Then = Orders_Files();
      Host->Button_Click(TDlg_TcpIp_Host::Id_Quit);
    });
    Main->Do_Command(Cmd_End_Turn, false);
    EXPECT_EQ(Orders_Then, std::vector<std::string>{"rift_0002.plr"});
    EXPECT_TRUE(Main->Is_Closed());
  }
}

}  // namespace Main_Window_Load_Test
