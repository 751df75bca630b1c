// What a stranger on the network cannot do to the host window: have it
// write files it does not expect, stall it with password checks, lock a
// player out by writing his address on datagrams, or have a player told to
// play a turn he has played; and the host's key, kept beside the game and
// sent with the setup and turn files. The host window runs in this process
// on 127.0.0.1, players and strangers are stand-in sockets on other
// loopback addresses.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/HostPasswordChecks.h"
#include "setup/TcpIpFunctions.h"

namespace Tcp_Ip_Host_Guard {

using Tcp_Ip_Test::Guessed_Password_Check;
using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

constexpr const char* Host_Address = "127.0.0.1";

class Tcp_Ip_Host_Guard : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    As_Machine(Host_Address);
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  }
  // A game going on whose empires hold these players and passwords, its
  // turn written where the host sends it from.
  void Game_Of(const std::vector<std::pair<std::string, std::string>>& Players) {
    Empire_Count = static_cast<uint8_t>(Players.size());
    for (size_t N = 0; N < Players.size(); ++N) {
      TEmpire& Empire = Empires().Create(static_cast<int32_t>(N + 1));
      Empire.Network_Player_Name = Players[N].first;
      Empire.Set_Email_And_Password("", Players[N].second);
    }
    Folder->Tree.Write("saves/rift.gam", "the game of the turn");
    Game_Settings->Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
  }
  static bool Got(const TPeer& Peer, const std::string& Kind) {
    for (const auto& File : Peer.Files)
      if (File.first == Peer.Address + "::" + Kind) return true;
    return false;
  }
};

// The stream server asks the window about each stream before it writes a
// byte: only the files the host expects now from a player of its table, of
// a real file's size up to that kind's cap; and the players of the table
// keep a place among the connections.
TEST_F(Tcp_Ip_Host_Guard, TheHostTakesOnlyTheFilesItExpectsFromItsPlayers) {
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  Rows({{"(None)", "Alice", "127.0.0.2", "Connected"}, {"Hostia", "[Host]", "", ""}});
  TStream_Server& Server = Main->Get_Stream_Server();
  ASSERT_TRUE(Server.On_Header && Server.Is_Peer);
  const uint64_t Empire = TDlg_TcpIp_Host::Max_Empire_File_Size;
  const uint64_t Orders = TDlg_TcpIp_Host::Max_Orders_File_Size;
  const struct {
    int32_t State;
    const char* Name;
    const char* Peer;
    uint64_t Size;
    uint64_t Allowed;
  } Headers[] = {
      {3, "127.0.0.2::Player Empire File", "127.0.0.2", 3000, Empire},
      {3, "127.0.0.2::Player Empire File", "127.0.0.2", 0, 0},      // empty
      {3, "127.0.0.2::Player Empire File", "127.0.0.9", 3000, 0},   // written from another address
      {3, "127.0.0.9::Player Empire File", "127.0.0.9", 3000, 0},   // no player's
      {3, "127.0.0.2::Player Orders File", "127.0.0.2", 3000, 0},   // no turn is out
      {3, "127.0.0.2::Turn Game File", "127.0.0.2", 3000, 0},       // the host sends these
      {3, "127.0.0.2::Host Key File", "127.0.0.2", 100, 0},
      {1, "127.0.0.2::Player Empire File", "127.0.0.2", 3000, 0},   // no setup file sent yet
      {4, "127.0.0.2::Player Empire File", "127.0.0.2", 3000, Empire},
      {6, "127.0.0.2::Player Orders File", "127.0.0.2", 3000, Orders},
      {7, "127.0.0.2::Player Orders File", "127.0.0.2", 3000, Orders},
      {8, "127.0.0.2::Player Orders File", "127.0.0.2", 3000, Orders},
      {7, "127.0.0.2::Player Orders File", "127.0.0.2", 0, 0},
      {7, "127.0.0.2::Player Empire File", "127.0.0.2", 3000, 0},   // the empires are made
      {7, "::Player Orders File", "", 3000, 0},                     // the host's own row
  };
  for (const auto& H : Headers) {
    Game_Settings->Host_State = H.State;
    EXPECT_EQ(Server.On_Header(H.Name, H.Peer, H.Size), H.Allowed) << H.State << " " << H.Name << " " << H.Size;
  }
  // Far below what the server takes of any stream.
  EXPECT_LT(Orders, Max_Stream_Size / 8);
  EXPECT_TRUE(Server.Is_Peer("127.0.0.2"));
  EXPECT_FALSE(Server.Is_Peer("127.0.0.9"));
  EXPECT_FALSE(Server.Is_Peer(""));
}

// An empty empire or orders file is refused and not confirmed, so the
// player knows it did not arrive; the empire file's own check stays.
TEST_F(Tcp_Ip_Host_Guard, EmptyEmpireAndOrdersFilesAreRefusedAndNotConfirmed) {
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  Rows({{"(None)", "Alice", "127.0.0.2", "Connected"}});
  Host.Set_State(3);
  TPeer Alice("127.0.0.2");
  EXPECT_FALSE(Alice.Post(Host_Address, "127.0.0.2::Player Empire File", ""));
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Empire_File(1)));
  EXPECT_EQ(Status(0), "Connected");
  EXPECT_TRUE(Alice.Post(Host_Address, "127.0.0.2::Player Empire File", "not an empire"));
  EXPECT_EQ(Status(0), "Empire File Invalid");

  Game_Settings->Host_State = 7;
  EXPECT_FALSE(Alice.Post(Host_Address, "127.0.0.2::Player Orders File", ""));
  EXPECT_FALSE(File_Exists(TDlg_TcpIp_Host::Orders_File(1)));
  EXPECT_EQ(Status(0), "Empire File Invalid");
  EXPECT_TRUE(Alice.Post(Host_Address, "127.0.0.2::Player Orders File",
                         Tcp_Ip_Test::Orders_For_Loaded_Turn(1, Folder->Tree.Path())));
  EXPECT_EQ(Status(0), "Orders File Received");
}

// A password is checked beside the window's event loop: the proof's
// handling returns at once, and the answer comes later.
TEST_F(Tcp_Ip_Host_Guard, APasswordIsCheckedBesideTheWindowAndAnsweredLater) {
  Game_Of({{"Alice", "amber tide"}});
  Rows({{"Vessa", "Alice", "127.0.0.2", ""}});
  Game_Settings->Host_State = 7;
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  TPeer Eve("127.0.0.9");
  std::vector<std::string> Challenge;
  ASSERT_TRUE(Eve.Ask_Challenge(Host_Address, "Alice", Challenge));
  Host.Handle_Player_Message(
      {"Player Password Proof", "Alice", "127.0.0.9", Seal_Password_Proof(Challenge[2], Challenge[1], "guess")},
      "127.0.0.9");
  EXPECT_EQ(Host.Get_Notice_Text(), "");
  EXPECT_TRUE(Eve.Received.empty());
  ASSERT_TRUE(Wait_Until([&] { return !Eve.Received.empty(); }));
  EXPECT_EQ(Eve.Received.back(), "Player Password Refused\r\nWrong password for this player name.\r\n");
  EXPECT_EQ(Host.Get_Notice_Text(), "Wrong password for Alice from 127.0.0.9.");
}

// Which check may start when: four a second in all, one seat's two seconds
// apart, a proof from the address the seat was last taken from first, one
// proof an address, and so many waiting at most.
TEST(Tcp_Ip_Host_Password_Schedule, ChecksAreSpacedInAllAndPerSeat) {
  using namespace std::chrono_literals;
  TPassword_Check_Schedule Schedule;
  const auto T0 = TPassword_Check_Schedule::TClock::time_point{} + 1h;
  ASSERT_TRUE(Schedule.Add(Guessed_Password_Check("10.0.0.9", "Alice")));
  ASSERT_TRUE(Schedule.Add(Guessed_Password_Check("10.0.0.8", " ALICE ")));
  ASSERT_TRUE(Schedule.Add(Guessed_Password_Check("10.0.0.7", "Bob")));
  ASSERT_TRUE(Schedule.Add(Guessed_Password_Check("10.0.0.2", "alice", true)));
  EXPECT_FALSE(Schedule.Add(Guessed_Password_Check("10.0.0.9", "Bob")));
  EXPECT_TRUE(Schedule.Waiting_From("10.0.0.8"));
  EXPECT_EQ(Schedule.Waiting(), 4u);

  const auto Taken = [&](TPassword_Check_Schedule::TClock::time_point At) {
    const std::optional<TPassword_Check> C = Schedule.Take(At);
    return C ? C->Address : std::string("none");
  };
  EXPECT_EQ(Taken(T0), "10.0.0.2");  // the seat's own address first
  EXPECT_EQ(Taken(T0 + 100ms), "none");
  EXPECT_EQ(Schedule.Next_Start(T0 + 100ms), T0 + 250ms);
  EXPECT_EQ(Taken(T0 + 250ms), "10.0.0.7");  // Alice's seat waits, Bob's is free
  EXPECT_EQ(Taken(T0 + 1s), "none");
  EXPECT_EQ(Schedule.Next_Start(T0 + 1s), T0 + 2s);
  EXPECT_EQ(Taken(T0 + 2s), "10.0.0.9");  // then as they came
  EXPECT_EQ(Taken(T0 + 3s), "none");
  EXPECT_EQ(Taken(T0 + 4s), "10.0.0.8");
  EXPECT_EQ(Schedule.Waiting(), 0u);

  for (size_t N = 0; N < TPassword_Check_Schedule::Max_Waiting; ++N)
    ASSERT_TRUE(
        Schedule.Add(Guessed_Password_Check("10.1.0." + std::to_string(N), "Seat " + std::to_string(N))));
  EXPECT_FALSE(Schedule.Add(Guessed_Password_Check("10.2.0.1", "Carol")));
}

// Someone writes Alice's address on his datagrams (a socket of his own on
// her address): his "Player Connect" gets her open challenge sent to her
// again, not a new one, and proofs that do not answer it are dropped
// without a word and count against no one; nor do strangers' connects from
// as many addresses as the host keeps challenges for push hers out. Ten
// rounds later her proof still takes her seat at once.
TEST_F(Tcp_Ip_Host_Guard, ForgedDatagramsInAPlayersNameCannotLockHimOut) {
  Game_Of({{"Alice", "amber tide"}});
  Rows({{"Vessa", "Alice", "127.0.0.2", ""}});
  Game_Settings->Host_State = 7;
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  TPeer Alice("127.0.0.2");
  std::vector<std::string> Challenge;
  ASSERT_TRUE(Alice.Ask_Challenge(Host_Address, "Alice", Challenge));
  const std::string Her_Challenge = "Host Password Challenge\r\n" + Challenge[1] + "\r\n" + Challenge[2] + "\r\n";

  TDatagram_Socket Forger;
  ASSERT_TRUE(Forger.Listen("127.0.0.2", 0));
  const auto Forge = [&](const std::vector<std::string>& Lines) {
    ASSERT_TRUE(Forger.Send(Host_Address, Game_Datagram_Port(), Message_Payload(Lines)));
  };
  for (int32_t Round = 1; Round <= 10; ++Round) {
    Forge({"Player Connect", "Alice", "127.0.0.2"});
    Forge({"Player Password Proof", "Alice", "127.0.0.2", "00ff"});
    // Sealed to the host's key, but for another challenge.
    Forge({"Player Password Proof", "Alice", "127.0.0.2", Seal_Password_Proof(Challenge[2], New_Challenge_Hex(), "guess")});
  }
  ASSERT_TRUE(Wait_Until([&] { return Alice.Received.size() >= 10; }));
  Wait_Until([] { return false; }, 1);  // time for an answer that should not come
  EXPECT_EQ(Alice.Received, std::vector<std::string>(10, Her_Challenge));
  EXPECT_EQ(Host.Get_Notice_Text(), "");
  std::vector<std::unique_ptr<TDatagram_Socket>> Strangers;
  for (int32_t N = 1; N <= 64; ++N) {
    const std::string Address = "127.0.1." + std::to_string(N);
    Strangers.push_back(std::make_unique<TDatagram_Socket>());
    ASSERT_TRUE(Strangers.back()->Listen(Address, 0));
    Strangers.back()->Send(Host_Address, Game_Datagram_Port(), Message_Payload({"Player Connect", "Alice", Address}));
  }
  Wait_Until([] { return false; }, 1);

  Alice.Received.clear();
  Alice.Say(Host_Address, {"Player Password Proof", "Alice", "127.0.0.2", Seal_Password_Proof(Challenge[2], Challenge[1], "amber tide")});
  ASSERT_TRUE(Wait_Until([&] { return !Alice.Received.empty(); }));
  EXPECT_EQ(Alice.Received.front(), "Player Reconnected Successfully\r\n1\r\nrift\r\nGame In Progress\r\n");
}

// A resumed host's Begin Game sends the turn only to the players whose
// orders are not in; one who has played it keeps his status.
TEST_F(Tcp_Ip_Host_Guard, AResumedGameDoesNotSendTheTurnToAPlayerWhoseOrdersAreIn) {
  Game_Of({{"Alice", ""}, {"Bob", ""}});
  Folder->Tree.Write("saves/rift_0001.plr", "the orders of Alice");
  TPeer Alice("127.0.0.2"), Bob("127.0.0.3");
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Resume_Session();
  ASSERT_TRUE(Alice.Claim_Seat(Host_Address, "Alice", ""));
  ASSERT_TRUE(Bob.Claim_Seat(Host_Address, "Bob", ""));
  ASSERT_TRUE(Wait_Until([] { return Game_Settings->Session_Addresses[1] == "127.0.0.3"; }));
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  EXPECT_EQ(Host.Get_State(), 7);
  EXPECT_TRUE(Got(Bob, "Turn Game File"));
  EXPECT_TRUE(Alice.Files.empty());
  EXPECT_EQ(Status(0), "Orders File Received");
  EXPECT_EQ(Status(1), "");
  EXPECT_TRUE(Wait_Until([&] { return Alice.Heard("All Players Connected To Game In Progress\r\n1\r\nrift\r\n"); }));
}

// The window makes the game's key beside it the first time it opens for
// the game (a game begun earlier has none), readable by its owner alone;
// the key's public half goes with the setup file and with the turn files,
// and the window opened again for the game takes the same key.
TEST_F(Tcp_Ip_Host_Guard, TheHostKeepsItsKeyBesideTheGameAndSendsItsPublicHalf) {
  const std::string Key_File = Host_Key_File_Name("rift");
  ASSERT_FALSE(File_Exists(Key_File));
  std::string Public_Key;
  {
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    EXPECT_TRUE(Host.Host_Key_Ready());
    ASSERT_TRUE(File_Exists(Key_File));
    const auto Others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    EXPECT_EQ(std::filesystem::status(Disk_Path(Key_File)).permissions() & Others, std::filesystem::perms::none);
    Public_Key = Host_Public_Key_Hex();

    Host.Start_New_Session();
    Rows({{"(None)", "Alice", "127.0.0.2", "Connected"}});
    TPeer Alice("127.0.0.2");
    Host.Set_State(2);
    ASSERT_TRUE(Wait_Until([&] { return Got(Alice, "Game Setup File") && Got(Alice, "Host Key File"); }));
    for (const auto& [Name, Bytes] : Alice.Files) {
      if (Name != "127.0.0.2::Host Key File") continue;
      Folder->Tree.Write("received.key", Bytes);
      std::string Key;
      ASSERT_TRUE(Read_Host_Public_Key_File(Folder->Tree.Path() + "received.key", Key));
      EXPECT_EQ(Key, Public_Key);
    }

    Alice.Files.clear();
    Folder->Tree.Write("saves/rift.gam", "the game of the turn");
    Game_Settings->Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
    Host.Set_State(6);
    ASSERT_EQ(Alice.Files.size(), 2u);
    EXPECT_EQ(Alice.Files[0].first, "127.0.0.2::Host Key File");
    EXPECT_EQ(Alice.Files[1].first, "127.0.0.2::Turn Game File");
  }
  TDlg_TcpIp_Host Again(nullptr, Main.get());
  EXPECT_EQ(Host_Public_Key_Hex(), Public_Key);
}

}  // namespace Tcp_Ip_Host_Guard
