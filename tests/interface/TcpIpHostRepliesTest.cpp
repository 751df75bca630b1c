// What the host window answers to the datagrams and streams that come, when
// the answer cannot be sent: no box (the host is not stopped by what anyone
// on the network writes), one line for a run of such failures, and the
// window goes on answering. What the host starts himself still shows its
// box when it cannot be sent. The host window runs in this process on
// 127.0.0.1, so a send from it to an address outside 127.0.0.0/8 fails at
// once; the players are stand-in sockets on other loopback addresses, and a
// datagram "from" an address no machine has is handed to the window as its
// socket would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "interface/FrmTactical.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"
#include "turns/GameFiles.h"

namespace Tcp_Ip_Host_Replies {

using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

constexpr const char* Host_At = "127.0.0.1";
constexpr const char* Unreachable = "10.1.2.3";
constexpr const char* Reply_Failed = "Replies to players of the table cannot be sent";

class Tcp_Ip_Host_Replies : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    As_Machine(Host_At);
    Tcp_Ip_Test::Set_Host_Game_Options();
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
    // Each empire made reads it: without it, every one would put up a box.
    Folder->Tree.Write("data/RepairPriorities.txt", "Engines\n");
    Headless_Interface_Log().Clear();
  }
  // What the whole test stands on: the host's socket, bound once a host
  // window is open, cannot send there.
  void Require_Unreachable(const std::string& Address) {
    ASSERT_FALSE(Main->Get_Datagram_Socket().Send(Address, Game_Datagram_Port(), "probe"))
        << "a datagram from " << Host_At << " to " << Address << " was sent";
  }
  // A game going on: Alice's and Bob's empires with their passwords, their
  // rows at the addresses given, its turn out.
  void Game_Of(const std::string& Alice_At, const std::string& Bob_At) {
    Empire_Count = 2;
    const std::pair<const char*, const char*> Players[] = {{"Alice", "amber tide"}, {"Bob", "basalt"}};
    for (int32_t N = 1; N <= 2; ++N) {
      TEmpire& Empire = Empires().Create(N);
      Empire.Network_Player_Name = Players[N - 1].first;
      Empire.Set_Email_And_Password("", Players[N - 1].second);
    }
    Rows({{"Alicia", "Alice", Alice_At, ""}, {"Bobia", "Bob", Bob_At, ""}});
    Folder->Tree.Write("saves/rift.gam", "the game of the turn");
    Game_Settings->Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
    Game_Settings->Host_State = 7;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Titles;
    for (const TRecorded_Message& Message : Headless_Interface_Log().Messages)
      Titles.push_back(Message.Title + ": " + Message.Text);
    return Titles;
  }
};

// While the host waits for the empire files, connects in Alice's and Bob's
// names (their empires are not in, so a connect takes the seat) come from
// addresses no machine has, each writing its address into the seat's row:
// no box, and one line for the whole run, whatever the address or the seat.
// Alice, back at her own address, and Carol, new, still get their answers.
TEST_F(Tcp_Ip_Host_Replies, ConnectsInASeatsNameFromAddressesNoneCanReachPutUpNoBox) {
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  Rows({{"(None)", "Alice", "127.0.0.2", "Connected"}, {"(None)", "Bob", "127.0.0.3", "Connected"}});
  Host.Set_State(3);
  ASSERT_NO_FATAL_FAILURE(Require_Unreachable("10.1.2.1"));

  for (int32_t N = 1; N <= 100; ++N) {
    const std::string From = "10.1.2." + std::to_string(N % 5 + 1);
    Host.Handle_Player_Message({"Player Connect", N % 2 == 0 ? "Alice" : "Bob", From}, From);
  }
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Game_Settings->Session_Addresses[0], "10.1.2.1");
  EXPECT_EQ(Host_Lines(Reply_Failed), 1u);
  EXPECT_EQ(Host_Lines(std::string(Reply_Failed) + " (the first to Bob at 10.1.2.2)."), 1u);

  TPeer Alice("127.0.0.2"), Carol("127.0.0.4");
  Alice.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
  EXPECT_TRUE(Wait_Until([&] { return Alice.Heard("Player Reconnected Successfully\r\n1\r\nrift\r\n"); }));
  EXPECT_EQ(Game_Settings->Session_Addresses[0], "127.0.0.2");
  Carol.Say(Host_At, {"Player Connect", "Carol", "127.0.0.4"});
  EXPECT_TRUE(Wait_Until([&] { return Carol.Heard("Player Connected Successfully\r\n3\r\nrift\r\n"); }));
  EXPECT_EQ(Host.Get_State(), 3);
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Host_Lines(Reply_Failed), 1u);
}

// Alice played from an address the host can no longer send to. Connects
// from there in her name (a challenge, then the open one again) and in a
// name of no seat ("Unknown Player Name") are answered with no box and one
// line; Bob, whose machine is there, still proves his seat and is answered.
TEST_F(Tcp_Ip_Host_Replies, RepliesToARowsAddressNoneCanReachPutUpNoBox) {
  Game_Of(Unreachable, "");
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  ASSERT_NO_FATAL_FAILURE(Require_Unreachable(Unreachable));
  for (int32_t N = 1; N <= 20; ++N) {
    Host.Handle_Player_Message({"Player Connect", "Alice", Unreachable}, Unreachable);
    Host.Handle_Player_Message({"Player Connect", "Nobody", Unreachable}, Unreachable);
  }
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Host_Lines(Reply_Failed), 1u);
  EXPECT_EQ(Host_Lines(std::string(Reply_Failed) + " (the first to Alice at 10.1.2.3)."), 1u);

  TPeer Bob("127.0.0.3");
  ASSERT_TRUE(Bob.Claim_Seat(Host_At, "Bob", "basalt"));
  EXPECT_TRUE(Wait_Until([&] { return Bob.Heard("Player Reconnected Successfully\r\n2\r\nrift\r\nGame In Progress\r\n"); }));
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

// Bob, moved up to Alice's seat when the host removed her, is told his new
// number once his empire file is in. That reply answers his stream: when
// it cannot be sent there is no box, the empire is taken, and the game
// moves on to its first turn.
TEST_F(Tcp_Ip_Host_Replies, TheAnswerToAMovedPlayersEmpireFilePutsUpNoBox) {
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  Rows({{"(None)", "Alice", "127.0.0.2", "Connected"}, {"(None)", "Bob", Unreachable, "Connected"}});
  Host.Set_State(3);
  ASSERT_NO_FATAL_FAILURE(Require_Unreachable(Unreachable));
  {
    Ui_Test::TPick_Answerer<> Picks({1});
    Host.Button_Click(TDlg_TcpIp_Host::Id_Remove_Empire);
  }
  ASSERT_EQ(Game_Settings->Session_Player_Names, std::vector<std::string>{"Bob"});
  const std::string File = Disk_Path(Made_Empire_File("Bobia"));
  TReceived_File Stream(File, std::filesystem::file_size(File));
  Host.Receive_File(std::string(Unreachable) + "::Player Empire File", Unreachable, Stream);
  EXPECT_TRUE(Stream.Accepted());
  EXPECT_EQ(Status(0), "Empire File Received");
  EXPECT_EQ(Host.Get_State(), 4);
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Host_Lines(std::string(Reply_Failed) + " (the first to Bob at 10.1.2.3)."), 1u);
}

// What the host starts himself is his to see at once: Begin Game's word to
// the players, and the word to a player moved up when the host removes the
// row before his, put up their box when a row's address cannot be sent to,
// and the other players still hear theirs.
TEST_F(Tcp_Ip_Host_Replies, TheHostsOwnSendsThatFailStillShowTheirBox) {
  const struct {
    const char* Name;
    int32_t Button;
    const char* Heard;
  } Cases[] = {
      {"Begin Game", TDlg_TcpIp_Host::Id_Begin_Game, "All Players Connected\r\n"},
      {"Remove Empire", TDlg_TcpIp_Host::Id_Remove_Empire, "Player Connected Successfully\r\n2\r\nrift\r\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPeer Alice("127.0.0.2"), Carol("127.0.0.4");
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    ASSERT_NO_FATAL_FAILURE(Require_Unreachable(Unreachable));
    Headless_Interface_Log().Clear();
    Host.Start_New_Session();
    Rows({{"(None)", "Alice", "127.0.0.2", "Connected"},
          {"(None)", "Bob", Unreachable, "Connected"},
          {"(None)", "Carol", "127.0.0.4", "Connected"}});
    {
      Ui_Test::TPick_Answerer<> Picks({1});
      Host.Button_Click(Case.Button);
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{"UDP Error: Unable to send message."});
    EXPECT_TRUE(Wait_Until([&] { return Carol.Heard(Case.Heard); }));
  }
}

}  // namespace Tcp_Ip_Host_Replies
