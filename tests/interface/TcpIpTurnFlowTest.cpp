// The host's turns with players who fall behind: orders ended for a turn
// the host has already replaced are refused (their player hears they were
// not taken) and he is sent the turn that is out; an old orders file never
// stands for the new turn's; a turn that leaves a player's orders out says
// so; a file whose head cannot be read is refused and never replaces the
// orders in; orders are judged against the turn out while a replay has
// last turn's game loaded; and a player whose orders are in keeps that
// status when he connects again. The host window runs a real game on
// 127.0.0.1; the players are sockets on 127.0.0.2 and 127.0.0.3.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MovementReplay.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"
#include "turns/GameFiles.h"

namespace Tcp_Ip_Turn_Flow {

using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

constexpr const char* Host_At = "127.0.0.1";

// The first turn of a real game is out to Alice (row 1) and Bob (row 2).
class Tcp_Ip_Turn_Flow : public ::testing::Test {
protected:
  void SetUp() override {
    Folder.Tree.Make_Folder("saves");
    Folder.Tree.Make_Folder("temp");
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Tree.Path() + "store");
    Machine_Options.Play_Sounds = false;
    Set_Game_Ports(Tcp_Ip_Test::Port_Base_Of_This_Process(), Tcp_Ip_Test::Port_Base_Of_This_Process() + 1);
    Set_Local_Host_Addresses({Host_At});
    Reset_Game_Options();
    Main = std::make_unique<TFrm_Tactical>();
    Game_Options().Save_Folder = Folder.Tree.Path() + "saves/";
    Tcp_Ip_Test::Set_Host_Game_Options();
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
    Alice = std::make_unique<TPeer>("127.0.0.2");
    Bob = std::make_unique<TPeer>("127.0.0.3");

    Host = std::make_unique<TDlg_TcpIp_Host>(nullptr, Main.get());
    Host->Start_New_Session();
    Host->Set_Map_Pending(true);
    TGame_Settings& S = *Game_Settings;
    for (const auto* Player : {Alice.get(), Bob.get()}) {
      const auto Row = static_cast<int32_t>(S.Session_Addresses.size()) + 1;
      const std::string Name = Player == Alice.get() ? "Alice" : "Bob";
      ASSERT_TRUE(Save_Empire(*Setup_Test::Human_Empire(Name), TDlg_TcpIp_Host::Empire_File(Row), false));
      S.Session_Empire_Names.push_back(Name);
      S.Session_Player_Names.push_back(Name);
      S.Session_Addresses.push_back(Player->Address);
      S.Session_Statuses.push_back("Empire File Received");
    }
    Host->Set_State(4);
    Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
    ASSERT_EQ(Host->Get_State(), 7);
    ASSERT_TRUE(Wait_Until([&] { return Got_Turn(*Alice) && Got_Turn(*Bob); }));
    Alice->Files.clear();
    Bob->Files.clear();
  }
  void TearDown() override {
    Host.reset();
    Alice.reset();
    Bob.reset();
    Main.reset();
    Reset_Local_Host_Addresses();
    Set_Game_Ports(Datagram_Port, Stream_Port);
    Set_Settings_Store_Folder(Saved_Store);
    Reset_Game_Options();
  }
  // A player's orders file for the turn the host has now, as his End Turn
  // writes it.
  std::string Orders_Bytes(uint8_t Player) {
    const uint8_t Was = Current_Player;
    Current_Player = Player;
    const std::string File = Folder.Tree.Path() + "made.plr";
    EXPECT_TRUE(Save_Player_Changes_File(File));
    Current_Player = Was;
    std::string Bytes;
    EXPECT_TRUE(Read_Text_File(File, Bytes));
    return Bytes;
  }
  // Both players' orders for the turn sent and taken; Bob's, kept.
  std::string Both_Orders_In() {
    const std::string Bobs = Orders_Bytes(2);
    EXPECT_TRUE(Post_Orders(*Alice, Orders_Bytes(1)));
    EXPECT_TRUE(Post_Orders(*Bob, Bobs));
    EXPECT_EQ(Host->Get_State(), 8);
    return Bobs;
  }
  bool Post_Orders(TPeer& Player, const std::string& Bytes) {
    return Player.Post(Host_At, Player.Address + "::Player Orders File", Bytes);
  }
  static bool Got_Turn(const TPeer& Peer) {
    return std::any_of(Peer.Files.begin(), Peer.Files.end(),
                       [&](const auto& File) { return File.first == Peer.Address + "::Turn Game File"; });
  }
  static std::string Status(size_t Row) { return Game_Settings->Session_Statuses[Row]; }
  static bool Host_Said(const std::string& Start) {
    const std::vector<std::string>& Chat = Game_Settings->Host_Chat;
    return std::any_of(Chat.begin(), Chat.end(), [&](const std::string& Line) { return Line.rfind(Start, 0) == 0; });
  }

  TScoped_Interface_Hooks Hooks;
  Setup_Test::TSetup_Folder Folder;
  std::string Saved_Store;
  std::unique_ptr<TFrm_Tactical> Main;
  std::unique_ptr<TPeer> Alice, Bob;
  std::unique_ptr<TDlg_TcpIp_Host> Host;
};

// Bob's window refused the new turn (he was still playing the old one in
// his main window); he then ends the old turn: his orders are refused, not
// confirmed, stored nowhere and said in the host window, and the turn out
// now goes to him again.
TEST_F(Tcp_Ip_Turn_Flow, OrdersForTheTurnBeforeAreRefusedAndTheirPlayerIsSentTheTurnAgain) {
  const std::string Old_Bobs = Both_Orders_In();
  const int32_t Date = Game_Date;
  Bob->Server.Close();
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  ASSERT_EQ(Game_Date, Date + 1);
  EXPECT_TRUE(Got_Turn(*Alice));
  EXPECT_EQ(Status(1), "Send Failed");

  ASSERT_TRUE(Bob->Server.Listen(Bob->Address, Game_Stream_Port()));
  EXPECT_FALSE(Post_Orders(*Bob, Old_Bobs));
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(2)));
  EXPECT_TRUE(Host_Said("The orders of Bob were refused: The player file \"rift_0002.plr\" is for date"))
      << Host->Get_Notice_Text();
  EXPECT_TRUE(Wait_Until([&] { return Got_Turn(*Bob); }));
  EXPECT_EQ(Status(1), "");
  EXPECT_EQ(Host->Get_State(), 7);

  // His orders for this turn are taken.
  ASSERT_TRUE(Post_Orders(*Bob, Orders_Bytes(2)));
  EXPECT_EQ(Status(1), "Orders File Received");
}

// An orders file of the turn before lying on the host's disk is not the
// new turn's: its player is sent the turn, his row does not say his orders
// are in, and the turn made without them says why in the host window.
TEST_F(Tcp_Ip_Turn_Flow, AnOldOrdersFileDoesNotStandForTheNewTurnsOrders) {
  const std::string Old_Bobs = Both_Orders_In();
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  ASSERT_EQ(Host->Get_State(), 7);
  Alice->Files.clear();
  Bob->Files.clear();

  // The old file comes back (a copy put there, or one stored before the
  // turn was made); the turn goes out again.
  ASSERT_TRUE(Save_Stream_To_File(Old_Bobs, TDlg_TcpIp_Host::Orders_File(2)));
  EXPECT_FALSE(TDlg_TcpIp_Host::Orders_In(2));
  Host->Check_Orders_Files();
  EXPECT_EQ(Status(1), "");
  Host->Set_State(6);
  EXPECT_TRUE(Got_Turn(*Alice));
  EXPECT_TRUE(Got_Turn(*Bob));
  EXPECT_EQ(Status(1), "");

  ASSERT_TRUE(Post_Orders(*Alice, Orders_Bytes(1)));
  EXPECT_EQ(Host->Get_State(), 7);
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_TRUE(Host_Said("The turn leaves out the orders of Bob (the computer plays the Bob Empire): The player file "
                        "\"rift_0002.plr\" is for date"));
  EXPECT_FALSE(Host_Said("The turn leaves out the orders of Alice"));

  // A turn with no orders from him at all says that.
  ASSERT_TRUE(Post_Orders(*Alice, Orders_Bytes(1)));
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_TRUE(Host_Said("The turn leaves out the orders of Bob (the computer plays the Bob Empire): no orders file came."));
}

// While the host plays his own turn the main window takes the orders files:
// it too refuses those for the turn before.
TEST_F(Tcp_Ip_Turn_Flow, WhileTheHostPlaysOrdersForTheTurnBeforeAreRefusedToo) {
  const std::string Old_Bobs = Both_Orders_In();
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  ASSERT_EQ(Host->Get_State(), 7);
  Main->Clear_Net_Events();
  Game_Settings->Host_Receives_Orders = true;
  EXPECT_FALSE(Post_Orders(*Bob, Old_Bobs));
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(2)));
  EXPECT_TRUE(Post_Orders(*Bob, Orders_Bytes(2)));
  EXPECT_TRUE(TDlg_TcpIp_Host::Orders_In(2));
  EXPECT_EQ(Status(1), "Orders File Received");
}

// What may come as a player's orders but whose head cannot be read: bytes
// a stranger posts from the address of a player whose machine is off, and
// a player's own file cut short.
std::vector<std::pair<const char*, std::string>> Unreadable_Orders(const std::string& Real) {
  std::mt19937 Random(7);
  std::string Noise(3000, '\0');
  for (char& Byte : Noise) Byte = static_cast<char>(Random() & 0xFF);
  return {{"random bytes", Noise}, {"a file cut short", Real.substr(0, 20)}};
}

// A file whose head cannot be read is refused by whichever window takes
// the orders (the host window, or the main window while the host plays
// his own turn): not confirmed, not stored over the orders already in, and
// said in the host's log. The turn then takes those orders, and no box
// stops it.
TEST_F(Tcp_Ip_Turn_Flow, AnOrdersFileWhoseHeadCannotBeReadIsRefusedAndTheOrdersInStay) {
  const std::string Alices = Orders_Bytes(1);
  ASSERT_TRUE(Post_Orders(*Alice, Alices));
  const std::string Line = "The orders of Alice were refused: the orders file \"rift_0001.plr\" cannot be read.";
  for (const bool Host_Plays : {false, true}) {
    if (Host_Plays) {
      // As Play Turn hands the game to the main window.
      Main->Clear_Net_Events();
      Game_Settings->Host_Receives_Orders = true;
    }
    for (const auto& [What, Bytes] : Unreadable_Orders(Alices)) {
      const std::string Case = std::string(What) + (Host_Plays ? ", while the host plays" : ", in the host window");
      Game_Settings->Host_Chat.clear();
      EXPECT_FALSE(Post_Orders(*Alice, Bytes)) << Case;
      std::string Kept;
      ASSERT_TRUE(Read_Text_File(TDlg_TcpIp_Host::Orders_File(1), Kept));
      EXPECT_TRUE(Kept == Alices) << Case << ": the orders in were replaced";
      EXPECT_EQ(Status(0), "Orders File Received") << Case;
      EXPECT_EQ(Game_Settings->Host_Chat, std::vector<std::string>{Line}) << Case;
    }
  }
  EXPECT_EQ(Host->Get_Notice_Text(), Line);

  // The host window again, as his End Turn makes it.
  Host.reset();
  Game_Settings->Host_Receives_Orders = false;
  Host = std::make_unique<TDlg_TcpIp_Host>(nullptr, Main.get());
  ASSERT_TRUE(Post_Orders(*Bob, Orders_Bytes(2)));
  ASSERT_EQ(Host->Get_State(), 8);
  const int32_t Date = Game_Date;
  Headless_Interface_Log().Clear();
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_EQ(Game_Date, Date + 1);
  EXPECT_FALSE(Host_Said("The turn leaves out the orders of"));
  for (const TRecorded_Message& Message : Headless_Interface_Log().Messages)
    ADD_FAILURE() << Message.Title << ": " << Message.Text;
}

// The host plays his own turn and steps through last turn's movements: the
// replay loads last turn's game over the one out while the players' orders
// arrive. Orders for the turn out are taken; orders for the turn before
// are refused with the host window's line; and the turn made after has
// both players' orders.
TEST_F(Tcp_Ip_Turn_Flow, WhileAReplayHasLastTurnLoadedOrdersAreJudgedAgainstTheTurnOut) {
  const std::string Old_Bobs = Both_Orders_In();
  // The host's End Turn keeps the turn he played for the next turn's replay.
  std::string Played;
  ASSERT_TRUE(Read_Text_File(Game_Settings->Session_Game_File, Played));
  ASSERT_TRUE(Save_Stream_To_File(Played, TPhase_Replay::Temp_Last_Turn_File()));
  const int32_t Date = Game_Date;
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  ASSERT_EQ(Host->Get_State(), 7);
  const std::string Alices = Orders_Bytes(1);
  const std::string Bobs = Orders_Bytes(2);

  // Play Turn, then Ctrl+O.
  Host.reset();
  Main->Clear_Net_Events();
  Game_Settings->Host_Receives_Orders = true;
  Main->Replay_Start_Stepped();
  ASSERT_TRUE(Phase_Replay && Phase_Replay->Is_Running());
  ASSERT_EQ(Game_Date, Date);

  EXPECT_FALSE(Post_Orders(*Bob, Old_Bobs));
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(2)));
  EXPECT_EQ(Status(1), "");
  EXPECT_TRUE(Host_Said("The orders of Bob were refused: The player file \"rift_0002.plr\" is for date"));
  EXPECT_TRUE(Post_Orders(*Alice, Alices));
  EXPECT_EQ(Status(0), "Orders File Received");
  EXPECT_TRUE(Post_Orders(*Bob, Bobs));
  EXPECT_EQ(Status(1), "Orders File Received");

  // End Turn: the replay ends, and the host window comes back with every
  // player's orders in.
  Main->End_Replay();
  ASSERT_EQ(Game_Date, Date + 1);
  Game_Settings->Host_Receives_Orders = false;
  Host = std::make_unique<TDlg_TcpIp_Host>(nullptr, Main.get());
  EXPECT_EQ(Host->Get_State(), 8);
  Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
  EXPECT_EQ(Game_Date, Date + 2);
  EXPECT_FALSE(Host_Said("The turn leaves out the orders of"));
}

// A player who connects again while the turn is out keeps "Orders File
// Received" when his orders are in; one whose are not is "Connected" and
// gets the turn again.
TEST_F(Tcp_Ip_Turn_Flow, AReconnectKeepsTheStatusOfAPlayerWhoseOrdersAreIn) {
  ASSERT_TRUE(Post_Orders(*Bob, Orders_Bytes(2)));
  ASSERT_EQ(Status(1), "Orders File Received");
  ASSERT_TRUE(Bob->Claim_Seat(Host_At, "Bob", ""));
  ASSERT_TRUE(Wait_Until([&] { return Bob->Heard("Player Reconnected Successfully\r\n2\r\nrift\r\nGame In Progress\r\n"); }));
  EXPECT_EQ(Status(1), "Orders File Received");
  EXPECT_FALSE(Got_Turn(*Bob));

  ASSERT_TRUE(Alice->Claim_Seat(Host_At, "Alice", ""));
  ASSERT_TRUE(Wait_Until([&] { return Got_Turn(*Alice); }));
  EXPECT_EQ(Status(0), "");
}

}  // namespace Tcp_Ip_Turn_Flow
