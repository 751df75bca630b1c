// The host's turns with players who fall behind: orders ended for a turn
// the host has already replaced are refused (their player hears they were
// not taken) and he is sent the turn that is out; an old orders file never
// stands for the new turn's; a turn that leaves a player's orders out says
// so; and a player whose orders are in keeps that status when he connects
// again. The host window runs a real game on 127.0.0.1; the players are
// sockets on 127.0.0.2 and 127.0.0.3.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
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

// A player who connects again while the turn is out keeps "Orders File
// Received" when his orders are in; one whose are not is "Connected" and
// gets the turn again.
TEST_F(Tcp_Ip_Turn_Flow, AReconnectKeepsTheStatusOfAPlayerWhoseOrdersAreIn) {
  ASSERT_TRUE(Post_Orders(*Bob, Orders_Bytes(2)));
  ASSERT_EQ(Status(1), "Orders File Received");
  ASSERT_TRUE(Bob->Claim_Seat(Host_At, "Bob", ""));
  ASSERT_TRUE(Wait_Until([&] { return Bob->Heard("Player Reconnected Successfully\r\n2\r\nrift\r\n"); }));
  EXPECT_EQ(Status(1), "Orders File Received");
  EXPECT_FALSE(Got_Turn(*Bob));

  ASSERT_TRUE(Alice->Claim_Seat(Host_At, "Alice", ""));
  ASSERT_TRUE(Wait_Until([&] { return Got_Turn(*Alice); }));
  EXPECT_EQ(Status(0), "");
}

}  // namespace Tcp_Ip_Turn_Flow
