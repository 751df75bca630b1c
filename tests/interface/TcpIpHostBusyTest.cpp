// A host kept busy by strangers still lets a seat's own player in: his
// proof has a place in the check queue however many strangers' wait, the
// seat's last address is kept past a restart of the host, a proof that
// cannot be checked is answered, and the player's window waits for that
// answer. Connects written from addresses no machine has put no boxes on
// the host, and replies to strangers go at a rate. The host window runs on
// 127.0.0.1; players and strangers are sockets on other loopback addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/HostPasswordChecks.h"
#include "setup/TcpIpFunctions.h"

namespace Tcp_Ip_Host_Busy {

using Tcp_Ip_Test::Guessed_Password_Check;
using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

constexpr const char* Host_At = "127.0.0.1";
constexpr const char* Busy_Refusal =
    "Player Password Refused\r\nThe host is busy checking other passwords. Try again in a few seconds.\r\n";

class Tcp_Ip_Host_Busy : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    As_Machine(Host_At);
  }
  // A game going on: Alice's and Bob's empires with their passwords, one
  // row each at the addresses given (empty: not seated), its turn out.
  void Game_Of(const std::string& Alice_At, const std::string& Bob_At) {
    Empire_Count = 2;
    const std::pair<const char*, const char*> Players[] = {{"Alice", "amber tide"}, {"Bob", "basalt"}};
    TGame_Settings& S = *Game_Settings;
    for (int32_t N = 1; N <= 2; ++N) {
      TEmpire& Empire = Empires().Create(N);
      Empire.Network_Player_Name = Players[N - 1].first;
      Empire.Set_Email_And_Password("", Players[N - 1].second);
      S.Session_Empire_Names.push_back(Players[N - 1].first + std::string("ia"));
      S.Session_Player_Names.push_back(Players[N - 1].first);
      S.Session_Addresses.push_back(N == 1 ? Alice_At : Bob_At);
      S.Session_Statuses.push_back("");
    }
    Folder->Tree.Write("saves/rift.gam", "the game of the turn");
    S.Session_Game_File = Game_Options().Get_Save_Game_Folder() + "rift.gam";
    S.Host_State = 7;
  }
  // Strangers, each on an address of its own, asking for Bob's seat and
  // answering with a wrong password; false when one got no challenge.
  bool Strangers_Guess(std::vector<std::unique_ptr<TPeer>>& Strangers, int32_t Count) {
    for (int32_t N = 1; N <= Count; ++N) {
      Strangers.push_back(std::make_unique<TPeer>("127.0.3." + std::to_string(N), false));
      TPeer& Stranger = *Strangers.back();
      std::vector<std::string> Challenge;
      if (!Stranger.Ask_Challenge(Host_At, "Bob", Challenge)) return false;
      Stranger.Say(Host_At, {"Player Password Proof", "Bob", Stranger.Address,
                             Seal_Password_Proof(Challenge[2], Challenge[1], "a guess")});
    }
    return true;
  }
  // Bob proves his seat from his address while the strangers' proofs
  // wait: he is seated when no more than so many of them were answered.
  static void Bob_Is_Seated_Before(const std::vector<std::unique_ptr<TPeer>>& Strangers, size_t Most_Answered) {
    TPeer Bob("127.0.0.3", false);
    ASSERT_TRUE(Bob.Claim_Seat(Host_At, "Bob", "basalt"));
    ASSERT_TRUE(Wait_Until([&] { return !Bob.Received.empty(); }, 10));
    EXPECT_EQ(Bob.Received.front(), "Player Reconnected Successfully\r\n2\r\nrift\r\nGame In Progress\r\n");
    const auto Answered = std::count_if(Strangers.begin(), Strangers.end(),
                                        [](const auto& Stranger) { return !Stranger->Received.empty(); });
    EXPECT_LE(static_cast<size_t>(Answered), Most_Answered);
  }
};

// Strangers' proofs for a seat take at most its places, never the one kept
// for a proof from the seat's last address, nor those of other seats.
TEST(Tcp_Ip_Host_Busy_Schedule, EachSeatKeepsAPlaceForItsOwnAddress) {
  TPassword_Check_Schedule Schedule;
  size_t Taken = 0;
  for (int32_t N = 1; N <= 70; ++N)
    Taken += Schedule.Add(Guessed_Password_Check("10.0.1." + std::to_string(N), "Bob", false)) ? 1 : 0;
  EXPECT_EQ(Taken, TPassword_Check_Schedule::Max_Waiting_Per_Seat);
  EXPECT_TRUE(Schedule.Add(Guessed_Password_Check("10.0.0.3", " BOB ", true)));
  // One place of his own: a second proof claiming it waits for none.
  EXPECT_FALSE(Schedule.Add(Guessed_Password_Check("10.0.0.4", "Bob", true)));
  EXPECT_TRUE(Schedule.Add(Guessed_Password_Check("10.0.2.1", "Alice", false)));
  EXPECT_TRUE(Schedule.Add(Guessed_Password_Check("10.0.0.2", "Alice", true)));
  // His goes first.
  const auto First = Schedule.Take(TPassword_Check_Schedule::TClock::now());
  ASSERT_TRUE(First.has_value());
  EXPECT_EQ(First->Address, "10.0.0.3");
}

// Strangers fill Bob's places with wrong proofs: the next stranger's proof
// is answered at once that the host is busy (its challenge is spent), and
// Bob's own, from his seat's address, is checked before the strangers'
// waiting ones.
TEST_F(Tcp_Ip_Host_Busy, AFullQueueAnswersStrangersAndStillTakesTheSeatsOwnPlayerFirst) {
  Game_Of("127.0.0.2", "127.0.0.3");
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  std::vector<std::unique_ptr<TPeer>> Strangers;
  // One is checked at once, the rest fill the seat's places.
  const int32_t Filling = 1 + static_cast<int32_t>(TPassword_Check_Schedule::Max_Waiting_Per_Seat);
  ASSERT_TRUE(Strangers_Guess(Strangers, Filling + 1));
  TPeer& Last = *Strangers.back();
  ASSERT_TRUE(Wait_Until([&] { return !Last.Received.empty(); }, 2));
  EXPECT_EQ(Last.Received.front(), Busy_Refusal);

  // The first stranger's check ran before; the others still wait.
  Bob_Is_Seated_Before(Strangers, 3);
}

// A host started again on the game still knows where each seat was last
// taken from, from the small file beside the game: Bob's proof from there
// goes before the strangers' that came first, as it did before the restart.
TEST_F(Tcp_Ip_Host_Busy, ASeatsLastAddressIsKeptBesideTheGameAcrossARestart) {
  Game_Of("", "");
  {
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Resume_Session();
    TPeer Bob("127.0.0.3", false);
    ASSERT_TRUE(Bob.Claim_Seat(Host_At, "Bob", "basalt"));
    ASSERT_TRUE(Wait_Until([&] { return Bob.Heard("Player Reconnected Successfully\r\n2\r\nrift\r\nGame In Progress\r\n"); }));
  }
  EXPECT_EQ(TDlg_TcpIp_Host::Seat_Address_File(), Game_Options().Get_Save_Game_Folder() + "rift_host_seats.txt");
  std::string Kept;
  ASSERT_TRUE(Read_Text_File(TDlg_TcpIp_Host::Seat_Address_File(), Kept));
  EXPECT_EQ(Kept, "2 127.0.0.3\n");

  Game_Settings->Host_State = 0;
  TDlg_TcpIp_Host Again(nullptr, Main.get());
  Again.Resume_Session();
  EXPECT_EQ(Game_Settings->Session_Addresses, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Again.Seat_Last_Address(2), "127.0.0.3");
  EXPECT_EQ(Again.Seat_Last_Address(1), "");
  std::vector<std::unique_ptr<TPeer>> Strangers;
  ASSERT_TRUE(Strangers_Guess(Strangers, 4));
  Bob_Is_Seated_Before(Strangers, 2);
}

// After his proof the player's window waits for the host's answer longer
// than for a plain reply: the host may check others first.
TEST_F(Tcp_Ip_Host_Busy, ThePlayersWindowWaitsForTheAnswerToItsProof) {
  Set_Local_Host_Addresses({"127.0.0.2"});
  TDlg_TCPIP_Player Player(nullptr, Main.get());
  Player.Start_Session();
  Player.Get_Host_Box()->Set_Text(Host_At);
  Player.Get_Name_Box()->Set_Text("Alice");
  Player.Get_Password_Box()->SetText("amber tide");
  TPeer Host(Host_At, false);
  Player.Button_Click(TDlg_TCPIP_Player::Id_Connect);
  ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
  Host.Received.clear();
  Host.Say("127.0.0.2", {"Host Password Challenge", New_Challenge_Hex(), Host_Public_Key_Hex()});
  ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
  ASSERT_EQ(Split_Text_Lines(Host.Received.front()).front(), "Player Password Proof");
  for (int32_t Tick = 1; Tick < TDlg_TCPIP_Player::Proof_Reply_Ticks; ++Tick) Player.Timer_MsgTimer();
  EXPECT_EQ(Player.Get_State(), 3);
  EXPECT_TRUE(Player.Reply_Watch_Armed());
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", "rift"});
  EXPECT_TRUE(Wait_Until([&] { return Player.Get_State() == 8; }));
}

// "Player Connect" written from addresses no machine has: the replies that
// cannot be sent put no box on the host, only one line for the run; the
// replies to strangers go at a rate, so a stranger repeating his connect
// hears few; and a player of the table still gets his challenge at once.
TEST_F(Tcp_Ip_Host_Busy, ConnectsFromAbsentAddressesPutNoBoxesAndStrangersAreAnsweredAtARate) {
  Game_Of("127.0.0.2", "127.0.0.3");
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Headless_Interface_Log().Clear();
  for (int32_t N = 1; N <= 200; ++N) {
    const std::string Absent = "192.0.2." + std::to_string(N);
    Host.Handle_Player_Message({"Player Connect", N % 2 == 0 ? "Alice" : "Nobody", Absent}, Absent);
  }
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  const auto Lines = std::count_if(Game_Settings->Host_Chat.begin(), Game_Settings->Host_Chat.end(),
                                   [](const std::string& Line) { return Line.find("outside the player table") != std::string::npos; });
  EXPECT_EQ(Lines, 1);

  TPeer Eve("127.0.0.9", false);
  for (int32_t N = 1; N <= 100; ++N) Host.Handle_Player_Message({"Player Connect", "Alice", Eve.Address}, Eve.Address);
  Wait_Until([] { return false; }, 1);  // time for the replies that went
  EXPECT_LT(Eve.Received.size(), 50u);
  for (const std::string& Reply : Eve.Received) EXPECT_EQ(Reply, Eve.Received.front());

  TPeer Alice("127.0.0.2", false);
  std::vector<std::string> Challenge;
  EXPECT_TRUE(Alice.Ask_Challenge(Host_At, "Alice", Challenge));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

}  // namespace Tcp_Ip_Host_Busy
