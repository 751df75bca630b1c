// What moves a player window, over loopback with a stand-in host: a
// datagram from the host's address is anybody's, so the replies that seat
// a player change the window only where the host sends them; and a turn
// from the host is never stored over a saved game of another game.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"

namespace Tcp_Ip_Player_Replies_Test {

using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

class Tcp_Ip_Player_Replies : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    As_Machine("127.0.0.2");
    Host = std::make_unique<TPeer>("127.0.0.1");
  }
  void TearDown() override {
    Player.reset();
    Host.reset();
    TTcp_Ip_Window_Test::TearDown();
  }
  // Alice's window, started afresh, connecting to the host.
  void Connect() {
    // One window at a time holds the main window's network events.
    Player.reset();
    Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Main.get());
    Player->Start_Session();
    Player->Get_Host_Box()->Set_Text("127.0.0.1");
    Player->Get_Name_Box()->Set_Text("Alice");
    const size_t Heard = Host->Received.size();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
    ASSERT_EQ(Player->Get_State(), 3);
    ASSERT_TRUE(Wait_Until([&] { return Host->Received.size() > Heard; }));
  }
  // Her window, as it is, connects again.
  void Connect_Again() {
    const size_t Heard = Host->Received.size();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
    ASSERT_EQ(Player->Get_State(), 3);
    ASSERT_TRUE(Wait_Until([&] { return Host->Received.size() > Heard; }));
  }
  // The host's setup of the game, as it sends it: true when it was taken.
  bool Setup_Taken(const std::string& Game) {
    return Host->Post("127.0.0.2", "127.0.0.2::Game Setup File",
                      Tcp_Ip_Test::Game_Setup_For(Game, Folder->Tree.Path()));
  }
  // The host answers her connect: she is player 1 of the game.
  void Come_Back_To(const std::string& Game) {
    Connect();
    Host->Say("127.0.0.2", {"Player Reconnected Successfully", "1", Game});
    ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  }
  // A message from the host's address, then a chat line that shows it was read.
  void Then_Chat(const std::vector<std::string>& Message) { Tcp_Ip_Test::Say_Then_Chat(*Host, Message); }
  // A game saved on this machine: its id and date.
  std::string Saved_Game(int32_t Game_Id, int32_t Date) {
    const int32_t Today = Game_Date;
    Game_Options().Game_Id = Game_Id;
    Game_Date = Date;
    std::string Name = Folder->Tree.Path() + "temp/made.gam";
    EXPECT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
    std::string Bytes;
    EXPECT_TRUE(Read_Text_File(Name, Bytes));
    Game_Options().Game_Id = 0;
    Game_Date = Today;
    return Bytes;
  }
  static std::string Text_Of(const std::string& File) {
    std::string Text;
    return Read_Text_File(File, Text) ? Text : std::string("(none)");
  }

  std::unique_ptr<TPeer> Host;
  std::unique_ptr<TDlg_TCPIP_Player> Player;
};

// Alice's window has a turn to play, then (opened again after her End
// Turn, her orders sent) waits for the next. One datagram with the host's
// address as its source, of each reply that seats a player, arrives unasked:
// the state, her number and her game stay.
TEST_F(Tcp_Ip_Player_Replies, UnaskedSeatRepliesLeaveAWindowWithATurnAsItIs) {
  Come_Back_To("net7");
  ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Game File", "the turn"));
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; }));
  const std::vector<std::vector<std::string>> Forged = {
      {"Player Connected Successfully", "2", "net7"},
      {"Player Reconnected Successfully", "2", "net7"},
      {"All Players Connected To Game In Progress", "2", "net7"},
      {"Unknown Player Name"},
      {"Player Reconnected Successfully", "1", "mycampaign"},
  };
  for (const int32_t Waiting : {9, 8}) {
    if (Waiting == 8) {
      Player.reset();
      Folder->Tree.Write("saves/net7_0001.plr", "orders");
      Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Main.get());
      ASSERT_EQ(Player->Get_State(), 8);
    }
    for (const std::vector<std::string>& Reply : Forged) {
      Then_Chat(Reply);
      EXPECT_EQ(Player->Get_State(), Waiting) << Reply[0] << " " << Waiting;
      EXPECT_EQ(Game_Settings->Player_Number, 1) << Reply[0] << " " << Waiting;
      EXPECT_EQ(Current_Game_Base(), "net7") << Reply[0] << " " << Waiting;
    }
    // Nor does a new game's setup from that address, which the host sends
    // only before a game begins: it is not even confirmed.
    EXPECT_FALSE(Host->Post("127.0.0.2", "127.0.0.2::Game Setup File", "a setup")) << Waiting;
    EXPECT_EQ(Player->Get_State(), Waiting);
  }
}

// Alice started her program again and came back to a game under way, as
// the host's answer says; her turn has not come yet. The host never
// renumbers the seats of such a game, so a renumbering from its address is
// no host's, and neither is the news that a new game's players are all in.
TEST_F(Tcp_Ip_Player_Replies, AWindowBackInAGameUnderWayIsNotRenumberedBeforeItsTurnComes) {
  Connect();
  Host->Say("127.0.0.2", {"Player Reconnected Successfully", "1", "net7", Game_In_Progress_Line});
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  const std::vector<std::vector<std::string>> Forged = {
      {"Player Reconnected Successfully", "2", "net7"},
      {"Player Connected Successfully", "2", "net7"},
      {"All Players Connected"},
  };
  for (const std::vector<std::string>& Reply : Forged) {
    Then_Chat(Reply);
    EXPECT_EQ(Player->Get_State(), 8) << Reply[0];
    EXPECT_EQ(Game_Settings->Player_Number, 1) << Reply[0];
  }
  EXPECT_FALSE(Host->Post("127.0.0.2", "127.0.0.2::Game Setup File", "a setup"));
  EXPECT_EQ(Player->Get_State(), 8);
  // Her turn still comes.
  ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Game File", "the turn"));
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; }));
}

// Before the first turn the host renumbers the seats of a new game: the
// window waiting for the others and the one whose empire went both take
// their new number, and a renumbering naming another game is no host's.
TEST_F(Tcp_Ip_Player_Replies, ARenumberingBeforeTheFirstTurnStillMovesTheWindowsOfItsGame) {
  Connect();
  Host->Say("127.0.0.2", {"Player Connected Successfully", "2", "net7"});
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 4; }));
  Then_Chat({"Player Connected Successfully", "1", "other"});
  EXPECT_EQ(Game_Settings->Player_Number, 2);
  Host->Say("127.0.0.2", {"Player Connected Successfully", "1", "net7"});
  ASSERT_TRUE(Wait_Until([&] { return Game_Settings->Player_Number == 1; }));
  EXPECT_EQ(Player->Get_State(), 4);

  // His empire went; he waits for the first turn.
  TEmpire Made;
  Made.Empire_Name = "Vessa";
  ASSERT_TRUE(Save_Empire(Made, Path_Settings->Get_Current_Empire_File(), false));
  Player->Set_State(7);
  ASSERT_EQ(Player->Get_State(), 8);
  ASSERT_EQ(Host->Files.size(), 1u);
  Then_Chat({"Player Reconnected Successfully", "3", "other"});
  EXPECT_EQ(Game_Settings->Player_Number, 1);
  Host->Say("127.0.0.2", {"Player Reconnected Successfully", "2", "net7"});
  ASSERT_TRUE(Wait_Until([&] { return Game_Settings->Player_Number == 2; }));
  EXPECT_EQ(Player->Get_State(), 8);
}

// Alice started her program again while the host gathered players and
// connected again: she waits for the game to begin. Opening and closing the
// chat meanwhile changes nothing: when the host begins, the setup is taken
// and she creates her empire. A setup that overtakes the host's answer to a
// connect is taken too, and the answer then leads to Create Empire.
TEST_F(Tcp_Ip_Player_Replies, APlayerBackBeforeTheGameBeginsTakesTheSetupWhateverHeDidMeanwhile) {
  Come_Back_To("net7");
  for (int32_t Click = 0; Click < 2; ++Click) Player->Button_Click(TDlg_TCPIP_Player::Id_Chat);
  ASSERT_EQ(Player->Get_State(), 8);
  Host->Say("127.0.0.2", {"All Players Connected"});
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 5; }));
  EXPECT_TRUE(Setup_Taken("net7"));
  EXPECT_EQ(Player->Get_State(), 6);

  const std::vector<std::vector<std::string>> Answers = {
      {"Player Reconnected Successfully", "1", "net7"},
      {"Player Connected Successfully", "2", "net7"},
  };
  for (const std::vector<std::string>& Answer : Answers) {
    Connect();
    EXPECT_TRUE(Setup_Taken("net7")) << Answer[0];
    EXPECT_EQ(Player->Get_State(), 3) << Answer[0];
    Host->Say("127.0.0.2", Answer);
    EXPECT_TRUE(Wait_Until([&] { return Player->Get_State() == 6; })) << Answer[0];
    EXPECT_EQ(Game_Settings->Player_Number, std::stoi(Answer[1])) << Answer[0];
    EXPECT_FALSE(Player->Reply_Watch_Armed()) << Answer[0];
  }
}

// Alice's window waits for a new game to begin: joined and waiting for the
// others, all of them gathered, or back before the game began. A reconnect
// line saying the game is under way, or a resumed host's news that all are
// in, comes from the host's address unasked: only the host's answer to her
// own connect or a turn says a game began, so the setup the host sends as
// it begins the game is still taken.
TEST_F(Tcp_Ip_Player_Replies, NoDatagramMakesAWindowWaitingForAGameToBeginRefuseItsSetup) {
  const auto Joined = [&] {
    Connect();
    Host->Say("127.0.0.2", {"Player Connected Successfully", "1", "net7"});
    ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 4; }));
  };
  struct TWait {
    const char* Label;
    std::function<void()> Reach;
  };
  const TWait Waits[] = {
      {"joined and waiting", Joined},
      {"all gathered",
       [&] {
         Joined();
         if (::testing::Test::HasFatalFailure()) return;
         Host->Say("127.0.0.2", {"All Players Connected"});
         ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 5; }));
       }},
      {"back before the game began", [&] { Come_Back_To("net7"); }},
  };
  const std::vector<std::string> Forged[] = {
      {"Player Reconnected Successfully", "1", "net7", Game_In_Progress_Line},
      {"All Players Connected To Game In Progress", "1", "net7"},
  };
  for (const TWait& Wait : Waits) {
    for (const std::vector<std::string>& Reply : Forged) {
      const std::string Label = std::string(Wait.Label) + ", " + Reply[0];
      Wait.Reach();
      ASSERT_FALSE(HasFatalFailure()) << Label;
      Then_Chat(Reply);
      EXPECT_TRUE(Setup_Taken("net7")) << Label;
      EXPECT_EQ(Player->Get_State(), 6) << Label;
      EXPECT_EQ(Game_Settings->Player_Number, 1) << Label;
    }
  }
}

// Whatever the window learned before, the host's answer to its connect
// seats it as the answer says: a window that knew another game; one that
// played a turn of another game and connects to the host's next new game;
// one that a datagram from the host's address seated in the wrong seat of a
// game under way. Where the game has not begun, its setup is then taken.
TEST_F(Tcp_Ip_Player_Replies, TheHostsAnswerToAConnectSeatsTheWindowWhateverItKnewBefore) {
  struct TCase {
    const char* Label;
    std::function<void()> Before;
    std::vector<std::string> Answer;
    int32_t State;
  };
  const TCase Cases[] = {
      {"knew another game", [&] { Come_Back_To("net7"); },
       {"Player Connected Successfully", "2", "net8"}, 4},
      {"played a turn of another game",
       [&] {
         Come_Back_To("net7");
         ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Game File", "the turn"));
         ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; }));
         // Opened again after her End Turn: her orders go.
         Player.reset();
         Folder->Tree.Write("saves/net7_0001.plr", "orders");
         Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Main.get());
         ASSERT_EQ(Player->Get_State(), 8);
       },
       {"Player Connected Successfully", "3", "net8"}, 4},
      {"seated wrongly by a datagram",
       [&] {
         Connect();
         Host->Say("127.0.0.2", {"Player Reconnected Successfully", "2", "net8", Game_In_Progress_Line});
         ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
       },
       {"Player Reconnected Successfully", "1", "net8", Game_In_Progress_Line}, 8},
  };
  for (const TCase& Case : Cases) {
    Case.Before();
    ASSERT_FALSE(HasFatalFailure()) << Case.Label;
    Connect_Again();
    Host->Say("127.0.0.2", Case.Answer);
    EXPECT_TRUE(Wait_Until([&] { return Player->Get_State() == Case.State; })) << Case.Label;
    EXPECT_EQ(Game_Settings->Player_Number, std::stoi(Case.Answer[1])) << Case.Label;
    EXPECT_FALSE(Player->Reply_Watch_Armed()) << Case.Label;
    if (Case.State == 4) {
      Host->Say("127.0.0.2", {"All Players Connected"});
      EXPECT_TRUE(Wait_Until([&] { return Player->Get_State() == 5; })) << Case.Label;
      EXPECT_TRUE(Setup_Taken("net8")) << Case.Label;
      EXPECT_EQ(Player->Get_State(), 6) << Case.Label;
    }
    Player.reset();
  }
}

// Alice's save folder holds her own "mycampaign", another game than the one
// the host sends under that name: the turn and its log leave her files as
// they were, the host is not told they arrived, and she is told why. The
// same name holding an older turn of the host's game takes the turn and its
// log; and once the window knows its game, a log for a name whose saved
// game is another is refused as it comes.
TEST_F(Tcp_Ip_Player_Replies, ATurnIsNeverStoredOverASavedGameOfAnotherGame) {
  const std::string Turn = Saved_Game(111, 24010);
  const std::string Another = Saved_Game(222, 24500);
  const std::string Older_Turn = Saved_Game(111, 24009);
  const std::string Save = Game_Options().Get_Save_Game_Folder();
  struct TCase {
    const char* Label;
    std::string Held;
    bool Stored;
  };
  const TCase Cases[] = {{"another game", Another, false}, {"an older turn of the game", Older_Turn, true}};
  for (const TCase& Case : Cases) {
    Player.reset();
    Headless_Interface_Log().Clear();
    ASSERT_TRUE(Save_Stream_To_File(Case.Held, Save + "mycampaign.gam"));
    ASSERT_TRUE(Save_Stream_To_File(std::string("her log"), Save + "mycampaign_Log.trn"));
    Come_Back_To("mycampaign");
    ASSERT_EQ(Movement_Log_File(), Save + "mycampaign_Log.trn");
    EXPECT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Movement Log File", "the turn's log")) << Case.Label;
    EXPECT_EQ(Host->Post("127.0.0.2", "127.0.0.2::Turn Game File", Turn), Case.Stored) << Case.Label;
    if (Case.Stored) {
      ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; })) << Case.Label;
      EXPECT_EQ(Text_Of(Save + "mycampaign.gam"), Turn) << Case.Label;
      EXPECT_EQ(Text_Of(Save + "mycampaign_Log.trn"), "the turn's log") << Case.Label;
    } else {
      ASSERT_TRUE(Wait_Until([] { return !Headless_Interface_Log().Messages.empty(); })) << Case.Label;
      EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Turn File");
      EXPECT_NE(Headless_Interface_Log().Messages.back().Text.find(Shown_Path(Save + "mycampaign.gam")),
                std::string::npos);
      EXPECT_EQ(Player->Get_State(), 8) << Case.Label;
      EXPECT_EQ(Text_Of(Save + "mycampaign.gam"), Case.Held) << Case.Label;
      EXPECT_EQ(Text_Of(Save + "mycampaign_Log.trn"), "her log") << Case.Label;
    }
  }
  ASSERT_TRUE(Save_Stream_To_File(Another, Save + "mycampaign.gam"));
  EXPECT_FALSE(Host->Post("127.0.0.2", "127.0.0.2::Turn Movement Log File", "a later log"));
  EXPECT_EQ(Text_Of(Save + "mycampaign_Log.trn"), "the turn's log");
}

}  // namespace Tcp_Ip_Player_Replies_Test
