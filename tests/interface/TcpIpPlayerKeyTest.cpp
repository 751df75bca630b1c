// Which key a player window seals his password to, over loopback: a window
// started afresh knows the keys kept for the host's address, a key pushed
// as a file or taken on a connect that failed is not trusted, a new game
// keeps only the key its setup came with, a challenge from the host's
// address with another key does not stop a connect, and a kept key file
// that cannot be read refuses the connect; the host window clears what a
// killed writer of its key left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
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
#include "interface/GameSetupTestSupport.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"
#include "setup/TcpIpWindowParts.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"

namespace {

using Tcp_Ip_Test::Fresh_Public_Key;
using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

class Tcp_Ip_Player_Keys : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void TearDown() override {
    Player.reset();
    Host_Window.reset();
    Host_Main.reset();
    Player_Main.reset();
    Reset_Host_Key();
    TTcp_Ip_Window_Test::TearDown();
  }
  // A main window as the machine at the address; a new one starts a fresh
  // game, which then plays the game named (empty: none known yet).
  std::unique_ptr<TFrm_Tactical> Machine(const std::string& Address, const std::string& Game) {
    Set_Local_Host_Addresses({Address});
    auto Main = std::make_unique<TFrm_Tactical>();
    Game_Options().Save_Folder = Folder->Tree.Path() + "saves/";
    Game_Options().Game_File_Name = Game;
    return Main;
  }
  // A player window on 127.0.0.2, just started, for Alice at the host's
  // address, which she then connects to.
  void Connect_Afresh(const std::string& Host, const std::string& Game) {
    Player.reset();
    if (!Player_Main) Player_Main = Machine("127.0.0.2", Game);
    Game_Options().Game_File_Name = Game;
    Set_Local_Host_Addresses({"127.0.0.2"});
    Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Player_Main.get());
    Player->Start_Session();
    Player->Get_Host_Box()->Set_Text(Host);
    Player->Get_Name_Box()->Set_Text("Alice");
    Player->Get_Password_Box()->SetText("amber tide");
    Headless_Interface_Log().Clear();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
    ASSERT_EQ(Player->Get_State(), 3);
  }
  // The player's "Player Connect" came, and a challenge with the key went
  // back; its text.
  static std::string Challenge_With(TPeer& Host, const std::string& Key) {
    EXPECT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
    const std::string Challenge = New_Challenge_Hex();
    Host.Say("127.0.0.2", {"Host Password Challenge", Challenge, Key});
    return Challenge;
  }
  // The sealed proofs the peer heard.
  static std::vector<std::string> Proofs(const TPeer& Host) {
    std::vector<std::string> Sealed;
    for (const std::string& Payload : Host.Received) {
      const std::vector<std::string> Lines = Split_Text_Lines(Payload);
      if (Lines.size() == 4 && Lines[0] == "Player Password Proof") Sealed.push_back(Lines[3]);
    }
    return Sealed;
  }
  // A challenge with another key leaves the window waiting; the watch,
  // run out, then says so.
  std::string Run_Out_Watch() {
    for (int32_t Tick = 0; Tick < 100 && Player->Reply_Watch_Armed(); ++Tick) Player->Timer_MsgTimer();
    return Headless_Interface_Log().Messages.empty() ? std::string() : Headless_Interface_Log().Messages.back().Title;
  }
  // A public key file with the key, as a host sends it.
  static std::string Key_File(const std::string& Key) { return "Korvane host public key 1\n" + Key + "\n"; }
  // What a stand-in host sends as files, in order: the setup, the key it
  // pushes as the host's, or another machine's.
  enum TPost { Host_Key_Post, Other_Key_Post, Setup_Post };
  static void Push(TPeer& Host, const std::vector<TPost>& Posts, const std::string& Setup_Bytes,
                   const std::string& Host_Key, const std::string& Other_Key, const std::string& Label) {
    for (const TPost Post : Posts) {
      if (Post == Setup_Post)
        ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Game Setup File", Setup_Bytes)) << Label;
      else
        ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Host Key File",
                              Key_File(Post == Host_Key_Post ? Host_Key : Other_Key)))
            << Label;
    }
  }
  static std::string Last_Text() {
    return Headless_Interface_Log().Messages.empty() ? std::string() : Headless_Interface_Log().Messages.back().Text;
  }
  // A turn of the game with the id, as a host sends it: its bytes.
  std::string Turn_Of(int32_t Game_Id) {
    const int32_t Id = Game_Options().Game_Id;
    Game_Options().Game_Id = Game_Id;
    std::string Name = Folder->Tree.Path() + "temp/turn.gam";
    const bool Saved = Save_Game(false, false, Name, false);
    Game_Options().Game_Id = Id;
    std::string Bytes;
    EXPECT_TRUE(Saved && Read_Text_File(Name, Bytes)) << Last_Game_File_Error();
    return Bytes;
  }
  // The game of the name and id was played on her machine: its saved game
  // holds a turn of it.
  void Keep_Turn_Of(const std::string& Game, int32_t Game_Id) {
    ASSERT_TRUE(Save_Stream_To_File(Turn_Of(Game_Id), Folder->Tree.Path() + "saves/" + Game + ".gam"));
  }
  // The key kept for the game and the id it was kept with; both checked.
  static void Expect_Kept(const std::string& Game, const std::string& Key, int32_t Game_Id) {
    std::string Kept;
    int32_t Kept_Id = -1;
    EXPECT_EQ(Find_Kept_Host_Key(Game, Kept, Kept_Id), TKept_Key::Kept);
    EXPECT_EQ(Kept, Key);
    EXPECT_EQ(Kept_Id, Game_Id);
  }
  // Her next connects (the host stood in for on its address): a challenge
  // with the host's key is answered with a proof, one with the other key is
  // not, and the watch will say the key changed.
  void Expect_Next_Connects_Trust(TPeer& Host, const std::string& Host_Key, const std::string& Other_Key) {
    Host.Received.clear();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
    Challenge_With(Host, Host_Key);
    EXPECT_TRUE(Wait_Until([&] { return Proofs(Host).size() == 1; }));
    Host.Received.clear();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
    Challenge_With(Host, Other_Key);
    EXPECT_TRUE(Wait_Until([&] { return Player->Reply_Watch_Title() == "Host Key"; }));
    EXPECT_TRUE(Proofs(Host).empty());
  }

  std::unique_ptr<TFrm_Tactical> Player_Main;
  std::unique_ptr<TFrm_Tactical> Host_Main;
  std::unique_ptr<TDlg_TcpIp_Host> Host_Window;
  std::unique_ptr<TDlg_TCPIP_Player> Player;
};

// Alice joined "net6" (and "delta") at 127.0.0.1 before; her program was
// started again and does not know the game. Another machine now answers at
// that address with its own key: nothing is sealed to it. The host's own
// key, or that of another game joined there, is answered; an address where
// nothing is kept takes the first key, and a window that knows the game
// takes only that game's.
TEST_F(Tcp_Ip_Player_Keys, ARestartedPlayerSealsOnlyToAKeyKeptForTheHostsAddress) {
  Player_Main = Machine("127.0.0.2", "");
  std::string Error;
  ASSERT_TRUE(Load_Or_Make_Host_Key(Host_Key_File_Name("net6"), Error)) << Error;
  const std::string Host_Key = Host_Public_Key_Hex(), Delta_Key = Fresh_Public_Key();
  ASSERT_TRUE(Keep_Host_Key("delta", Delta_Key, "127.0.0.1"));
  ASSERT_TRUE(Keep_Host_Key("net6", Host_Key, "127.0.0.1"));

  {
    TPeer Impostor("127.0.0.1");
    Connect_Afresh("127.0.0.1", "");
    Challenge_With(Impostor, Fresh_Public_Key());
    ASSERT_TRUE(Wait_Until([&] { return Player->Reply_Watch_Title() == "Host Key"; }));
    EXPECT_EQ(Run_Out_Watch(), "Host Key");
    EXPECT_EQ(Last_Text().rfind("The host's key has changed: the host at 127.0.0.1 answered with a key other than "
                                "those this machine holds for the games joined there, so your password was not sent.",
                                0),
              0u)
        << Last_Text();
    EXPECT_NE(Last_Text().find(Shown_Path(Address_Host_Keys_File_Name("127.0.0.1"))), std::string::npos);
    EXPECT_EQ(Player->Get_State(), 2);
    EXPECT_TRUE(Proofs(Impostor).empty());
  }

  struct TCase {
    const char* Host;
    const char* Game;  // the game the window knows
    std::string Key;
    bool Answered;
  };
  const TCase Cases[] = {
      {"127.0.0.1", "", Host_Key, true},
      {"127.0.0.1", "", Delta_Key, true},  // a key of another game joined there
      {"127.0.0.3", "", Fresh_Public_Key(), true},  // nothing kept for this address
      {"127.0.0.1", "net6", Delta_Key, false},
      {"127.0.0.1", "net6", Host_Key, true},
  };
  for (const TCase& Case : Cases) {
    const std::string Label = std::string(Case.Host) + " " + Case.Game + " " + Case.Key;
    TPeer Host(Case.Host);
    Connect_Afresh(Case.Host, Case.Game);
    const std::string Challenge = Challenge_With(Host, Case.Key);
    if (Case.Answered) {
      ASSERT_TRUE(Wait_Until([&] { return !Proofs(Host).empty(); })) << Label;
      std::string Password;
      if (Case.Key == Host_Key) {
        EXPECT_TRUE(Open_Password_Proof(Proofs(Host)[0], Challenge, Password)) << Label;
        EXPECT_EQ(Password, "amber tide");
      }
    } else {
      ASSERT_TRUE(Wait_Until([&] { return Player->Reply_Watch_Title() == "Host Key"; })) << Label;
      EXPECT_EQ(Run_Out_Watch(), "Host Key") << Label;
      EXPECT_TRUE(Proofs(Host).empty()) << Label;
    }
  }
}

// Alice joined "net7" at 127.0.0.1 before; her program was started again.
// Another machine now at that address pushes its own key as the host's key
// file and then challenges with it: nothing is sealed to it. Where nothing
// is kept the first key is taken, but only for that connect: when it fails,
// the next connect takes the key that answers it. And a new game's key,
// pushed with its setup, is still the game's once the setup is read, though
// the address knew only another game's.
TEST_F(Tcp_Ip_Player_Keys, APushedKeyOrOneTakenOnAFailedConnectIsNotTrusted) {
  Player_Main = Machine("127.0.0.2", "");
  const std::string Net7_Key = Fresh_Public_Key(), Own_Key = Fresh_Public_Key();
  ASSERT_TRUE(Keep_Host_Key("net7", Net7_Key, "127.0.0.1"));
  {
    TPeer Impostor("127.0.0.1");
    Connect_Afresh("127.0.0.1", "");
    ASSERT_TRUE(Wait_Until([&] { return !Impostor.Received.empty(); }));
    ASSERT_TRUE(Impostor.Post("127.0.0.2", "127.0.0.2::Host Key File", Key_File(Own_Key)));
    Impostor.Say("127.0.0.2", {"Host Password Challenge", New_Challenge_Hex(), Own_Key});
    ASSERT_TRUE(Wait_Until([&] { return Player->Reply_Watch_Title() == "Host Key"; }));
    // A challenge with a key not trusted is no part of the connect: an
    // answer that follows is taken as any unchallenged answer is (the host's
    // own may be one), but nothing was sealed to the key and it is kept for
    // no game.
    Impostor.Say("127.0.0.2", {"Player Reconnected Successfully", "1", "evil"});
    ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
    EXPECT_FALSE(Player->Reply_Watch_Armed());
    std::string Evil_Key;
    EXPECT_FALSE(Read_Kept_Host_Key("evil", Evil_Key));
    Impostor.Say("127.0.0.2", {"Host Chat Message", "anything sealed would be here by now"});
    ASSERT_TRUE(Wait_Until([&] { return !Game_Settings->Player_Chat.empty(); }));
    EXPECT_TRUE(Proofs(Impostor).empty());
  }

  std::string Error;
  ASSERT_TRUE(Load_Or_Make_Host_Key(Host_Key_File_Name("delta"), Error)) << Error;
  {
    TPeer Host("127.0.0.3");
    Connect_Afresh("127.0.0.3", "");
    Challenge_With(Host, Own_Key);
    ASSERT_TRUE(Wait_Until([&] { return Proofs(Host).size() == 1; }));
    EXPECT_EQ(Run_Out_Watch(), "Connect Error");
    const size_t Heard = Host.Received.size();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
    ASSERT_TRUE(Wait_Until([&] { return Host.Received.size() > Heard; }));
    const std::string Challenge = New_Challenge_Hex();
    Host.Say("127.0.0.2", {"Host Password Challenge", Challenge, Host_Public_Key_Hex()});
    ASSERT_TRUE(Wait_Until([&] { return Proofs(Host).size() == 2; }));
    std::string Password;
    EXPECT_TRUE(Open_Password_Proof(Proofs(Host)[1], Challenge, Password));
  }

  TPeer Host("127.0.0.1");
  Player.reset();
  Game_Settings->Player_State = 5;
  Game_Settings->Player_Host_Address = "127.0.0.1";
  Set_Local_Host_Addresses({"127.0.0.2"});
  Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Player_Main.get());
  const std::string Setup_Bytes = Tcp_Ip_Test::Game_Setup_For("Delta", Folder->Tree.Path());
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Host Key File", Key_File(Host_Public_Key_Hex())));
  ASSERT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Game Setup File", Setup_Bytes));
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 6; }));
  Setup_Test::Begin_When_Setup_Shows();
  Player->Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
  EXPECT_EQ(Player->Get_State(), 8);
  std::string Kept;
  ASSERT_TRUE(Read_Kept_Host_Key("delta", Kept));
  EXPECT_EQ(Kept, Host_Public_Key_Hex());
}

// Alice's window waits for a new game's setup; the host sends its key and,
// once that is in, the setup, and she creates her empire from it. A key
// from the host's address that is not the one the setup came with is never
// the game's: one pushed after the setup, one pushed with a fake's setup
// that the host's own key and setup then followed, and, for a player back
// before the game began whose machine kept the game's key, one pushed
// between the host's key and its setup.
TEST_F(Tcp_Ip_Player_Keys, ANewGameKeepsTheKeyThatCameWithTheSetupItIsMadeFrom) {
  const std::string Host_Key = Fresh_Public_Key(), Other_Key = Fresh_Public_Key();
  struct TCase {
    const char* Game;
    // She joined before the game began, her machine kept the host's key for
    // it, and her program was started again.
    bool Back;
    std::vector<TPost> Posts;
  };
  const TCase Cases[] = {
      {"delta", false, {Host_Key_Post, Setup_Post, Other_Key_Post}},
      {"gamma", false, {Other_Key_Post, Setup_Post, Host_Key_Post, Setup_Post}},
      {"omega", true, {Host_Key_Post, Other_Key_Post, Setup_Post}},
  };
  Player_Main = Machine("127.0.0.2", "");
  // The games' setups carry an id, with which Create Empire keeps a key.
  Game_Options().Game_Id = 41;
  TPeer Host("127.0.0.1");
  for (const TCase& Case : Cases) {
    const std::string Setup_Bytes = Tcp_Ip_Test::Game_Setup_For(Case.Game, Folder->Tree.Path());
    if (Case.Back) {
      // As Create Empire keeps it: with the id of the game her empire is of.
      ASSERT_TRUE(Keep_Host_Key(Case.Game, Host_Key, "127.0.0.1", Game_Options().Game_Id));
    }
    Connect_Afresh("127.0.0.1", "");
    ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); })) << Case.Game;
    if (Case.Back) {
      Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", Case.Game});
      ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; })) << Case.Game;
    } else {
      Host.Say("127.0.0.2", {"Player Connected Successfully", "1", Case.Game});
      Host.Say("127.0.0.2", {"All Players Connected"});
      ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 5; })) << Case.Game;
    }
    Push(Host, Case.Posts, Setup_Bytes, Host_Key, Other_Key, Case.Game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Player->Get_State(), 6) << Case.Game;
    Setup_Test::Begin_When_Setup_Shows();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
    EXPECT_EQ(Player->Get_State(), 8) << Case.Game;
    std::string Kept;
    EXPECT_TRUE(Read_Kept_Host_Key(Case.Game, Kept)) << Case.Game;
    EXPECT_EQ(Kept, Host_Key) << Case.Game;
    std::vector<TAddress_Host_Key> Known;
    ASSERT_EQ(Read_Address_Host_Keys("127.0.0.1", Known), TKept_Key::Kept) << Case.Game;
    const auto Of_Game = std::find_if(Known.begin(), Known.end(),
                                      [&](const TAddress_Host_Key& Entry) { return Entry.Game_Base == Case.Game; });
    ASSERT_NE(Of_Game, Known.end()) << Case.Game;
    EXPECT_EQ(Of_Game->Key_Hex, Host_Key) << Case.Game;
    Host.Received.clear();
  }
}

// Alice's window waits for a game's setup (her program ended before her
// empire reached the host, or a renumbering came while she waited) and is
// sent the host's key and the game's setup; whatever her machine held
// before and whatever else came from the host's address, Create Empire
// keeps the host's key for the game, and at her next connect a challenge
// with that key is answered and one with another key is not. A key kept
// for a game is the game's, known by its id, not its name's.
//
// With a stand-in host: her machine lists another game's key for the
// host's address; keeps nothing, and another key is pushed first; made her
// empire of this game before, and the host pushes its key again with
// another between it and the setup, or is away while another machine
// pushes its key and a copy of the setup; kept the key of an older game of
// the name played on her machine, which is pushed before the new game's; a
// challenge with another key comes before the host's answer, and that key
// is pushed again before the host's; a renumbering comes while she waits
// for the game to begin; she took a setup with another key pushed just
// before it and cancelled the setup screen, so nothing was kept, then was
// back and another key came before the host's.
// With the real host window: she connects again between the key's arrival
// and the setup; the key's post fails before anything goes.
TEST_F(Tcp_Ip_Player_Keys, AWindowBackBeforeTheGameBeganKeepsTheHostsKeyForIt) {
  const std::string Other_Key = Fresh_Public_Key();
  // Every key her machine keeps goes between cases.
  const auto Forget_Kept_Keys = [&] {
    namespace fs = std::filesystem;
    std::error_code Ec;
    for (const auto& Entry : fs::directory_iterator(Folder->Tree.Path() + "saves/", Ec)) {
      const std::string Name = Entry.path().filename().string();
      if (Name.find("_host_public.key") != std::string::npos) fs::remove(Entry.path(), Ec);
    }
  };
  // Her empire made from the setup she holds; the key kept for the game is
  // the host's; her next connects answer a challenge with it and none with
  // another key (the host stood in for on its address from here).
  // (With the game's id, when the case gives it.)
  const auto Create_Empire_And_Check = [&](const std::string& Game, const std::string& Host_Key, TPeer& Host,
                                           int32_t Game_Id = 0) {
    ASSERT_EQ(Player->Get_State(), 6);
    Setup_Test::Begin_When_Setup_Shows();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
    ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
    std::string Kept;
    EXPECT_TRUE(Read_Kept_Host_Key(Game, Kept));
    EXPECT_EQ(Kept, Host_Key);
    if (Game_Id != 0) Expect_Kept(Game, Host_Key, Game_Id);
    Expect_Next_Connects_Trust(Host, Host_Key, Other_Key);
  };

  // What her machine kept before: nothing; another game's key for the
  // host's address; the host's key, kept as Create Empire keeps it when her
  // empire of this game was made; the other key, for an older game of the
  // same name that was played on her machine (its saved game holds a turn
  // of it).
  enum class TKept { Nothing, Other_Game_Listed, Own_Empire_Made, Older_Game_Of_Name };
  // How her window came to wait for the setup: back before the game began
  // (the host's answer to her connect), the same after a challenge with the
  // other key from the host's address, or seated anew and then renumbered
  // from the host's address before Begin Game.
  enum class TWay { Back, Challenged_Then_Back, Renumbered };
  struct TStand_In_Case {
    const char* Game;
    TKept Kept;
    TWay Way;
    std::vector<TPost> Posts;
    // Taken before: a setup her window took, whose setup screen she then
    // cancelled; she connected again and was back before the game began.
    std::vector<TPost> Cancelled_Posts = {};
  };
  const TStand_In_Case Stand_In_Cases[] = {
      {"alpha", TKept::Other_Game_Listed, TWay::Back, {Host_Key_Post, Setup_Post}},
      {"bravo", TKept::Nothing, TWay::Back, {Other_Key_Post, Host_Key_Post, Setup_Post}},
      {"charlie", TKept::Own_Empire_Made, TWay::Back, {Host_Key_Post, Other_Key_Post, Setup_Post}},
      {"foxtrot", TKept::Own_Empire_Made, TWay::Back, {Other_Key_Post, Setup_Post}},
      {"golf", TKept::Older_Game_Of_Name, TWay::Back, {Other_Key_Post, Host_Key_Post, Setup_Post}},
      {"hotel", TKept::Nothing, TWay::Challenged_Then_Back, {Other_Key_Post, Host_Key_Post, Setup_Post}},
      {"india", TKept::Other_Game_Listed, TWay::Renumbered, {Host_Key_Post, Setup_Post}},
      {"juliett", TKept::Nothing, TWay::Back, {Other_Key_Post, Host_Key_Post, Setup_Post},
       {Other_Key_Post, Setup_Post}},
  };
  Player_Main = Machine("127.0.0.2", "");
  int32_t Game_Id = 100;
  for (const TStand_In_Case& Case : Stand_In_Cases) {
    SCOPED_TRACE(Case.Game);
    [&] {
      Forget_Kept_Keys();
      Reset_Empires();
      Empire_Count = 0;
      const std::string Host_Key = Fresh_Public_Key();
      // Each game draws its own id; the setup carries it.
      Game_Options().Game_Id = ++Game_Id;
      const std::string Setup_Bytes = Tcp_Ip_Test::Game_Setup_For(Case.Game, Folder->Tree.Path());
      switch (Case.Kept) {
        case TKept::Nothing: break;
        case TKept::Other_Game_Listed: ASSERT_TRUE(Keep_Host_Key("earlier", Fresh_Public_Key(), "127.0.0.1", 7)); break;
        case TKept::Own_Empire_Made: ASSERT_TRUE(Keep_Host_Key(Case.Game, Host_Key, "127.0.0.1", Game_Id)); break;
        case TKept::Older_Game_Of_Name:
          ASSERT_TRUE(Keep_Host_Key(Case.Game, Other_Key, "127.0.0.1", 7));
          Keep_Turn_Of(Case.Game, 7);
          break;
      }
      TPeer Host("127.0.0.1");
      Connect_Afresh("127.0.0.1", "");
      ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
      if (Case.Way == TWay::Renumbered) {
        Host.Say("127.0.0.2", {"Player Connected Successfully", "2", Case.Game});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 4; }));
        Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", Case.Game});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
        Host.Say("127.0.0.2", {"All Players Connected"});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 5; }));
      } else {
        if (Case.Way == TWay::Challenged_Then_Back) {
          // Her machine knows no key for the address: it takes the first.
          Challenge_With(Host, Other_Key);
          ASSERT_TRUE(Wait_Until([&] { return Proofs(Host).size() == 1; }));
        }
        Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", Case.Game});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
      }
      if (!Case.Cancelled_Posts.empty()) {
        Push(Host, Case.Cancelled_Posts, Setup_Bytes, Host_Key, Other_Key, Case.Game);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Player->Get_State(), 6);
        Ui_Test::When_Showing<TDlg_Game_Setup>(
            [](TDlg_Game_Setup* Setup) { Setup_Test::Click_Button(Setup->Get_Accept_Buttons(), 2, 1); });
        Player->Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
        ASSERT_EQ(Player->Get_State(), 6);
        Host.Received.clear();
        Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
        ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
        Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", Case.Game});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
      }
      Push(Host, Case.Posts, Setup_Bytes, Host_Key, Other_Key, Case.Game);
      ASSERT_FALSE(HasFatalFailure());
      Create_Empire_And_Check(Case.Game, Host_Key, Host, Game_Id);
    }();
  }

  struct TReal_Host_Case {
    const char* Game;
    // She connects again as the host's key reaches her, before the setup.
    bool Connect_After_Key;
    // The host cannot write its key for sending until the setup reached her.
    bool Key_Fails_At_Once;
  };
  const TReal_Host_Case Real_Host_Cases[] = {
      {"delta", true, false},
      {"echo", false, true},
  };
  const std::string Blocker = Folder->Tree.Path() + "temp/HostKey.key";
  for (const TReal_Host_Case& Case : Real_Host_Cases) {
    SCOPED_TRACE(Case.Game);
    [&] {
      Forget_Kept_Keys();
      Reset_Empires();
      Empire_Count = 0;
      // Each main window makes the game settings anew, and takes them with it.
      Player.reset();
      Host_Window.reset();
      Player_Main.reset();
      Host_Main.reset();
      // She joined before the game began; her program ended before the setup
      // came. (Her main window is made first: the host's session lives in the
      // game settings the last one made.)
      Host_Main = Machine("127.0.0.1", Case.Game);
      Player_Main = Machine("127.0.0.2", Case.Game);
      Set_Local_Host_Addresses({"127.0.0.1"});
      Tcp_Ip_Test::Set_Host_Game_Options();
      Game_Options().Game_File_Name = Case.Game;
      Host_Window = std::make_unique<TDlg_TcpIp_Host>(nullptr, Host_Main.get());
      Host_Window->Start_New_Session();
      const std::string Host_Key = Host_Public_Key_Hex();
      {
        TPeer Early("127.0.0.2", false);
        Early.Say("127.0.0.1", {"Player Connect", "Alice", "127.0.0.2"});
        ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
      }
      if (Case.Key_Fails_At_Once) {
        std::filesystem::remove(Blocker);
        std::filesystem::create_directory(Blocker);
      }
      Host_Window->Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
      // Begin Game's sends to her absent machine are over before she is back.
      const auto Sends_Over = [&] {
        return !Host_Window->Setup_Send_Under_Way(1) && !Host_Main->Get_Stream_Client().Busy();
      };
      ASSERT_TRUE(Wait_Until([&] { return Host_Lines("The game's setup could not be sent to Alice") > 0 && Sends_Over(); }));

      // Back: her window (in this one process, with the host's options)
      // connects, and what reaches it is noted as it is taken.
      Connect_Afresh("127.0.0.1", Case.Game);
      std::vector<std::string> Came;
      TNet_Event_Table Events = Player_Main->Get_Net_Events();
      Events.NMStrmServMSG = [&, Inner = Events.NMStrmServMSG](const std::string& Name, const std::string& Peer,
                                                              TReceived_File& Stream) {
        Inner(Name, Peer, Stream);
        std::string Address, Kind;
        Split_Stream_Name(Name, Address, Kind);
        Came.push_back(Kind);
        if (Kind == Host_Key_File_Kind && Came.size() == 1 && Case.Connect_After_Key)
          Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
        if (Kind == "Game Setup File" && Case.Key_Fails_At_Once) {
          std::error_code Ec;
          std::filesystem::remove(Blocker, Ec);
        }
      };
      Player_Main->Set_Net_Event_Table(Events);
      // The host goes quiet within a bound, and she is at the empire screen
      // with a setup that came after the host's key.
      ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 6 && Sends_Over(); }, 30));
      const auto First_Key = std::find(Came.begin(), Came.end(), Host_Key_File_Kind);
      EXPECT_NE(std::find(First_Key, Came.end(), "Game Setup File"), Came.end());
      ASSERT_FALSE(Came.empty());
      EXPECT_EQ(Came.back(), "Game Setup File");

      // The host's machine goes quiet; a stand-in takes its address.
      Host_Window.reset();
      Host_Main->Get_Datagram_Socket().Close();
      Host_Main->Get_Stream_Server().Close();
      TPeer Stand_In("127.0.0.1");
      Create_Empire_And_Check(Case.Game, Host_Key, Stand_In);
    }();
  }
}

// Alice joins a game at a stand-in host, which sends its key and the setup;
// her empire is made from it and her machine keeps the host's key with the
// game's id. The honest ways there keep it and take the first turn: a first
// join; the same with another game's key kept for the address; her program
// ended while the others gathered, on the empire screen, or after Create
// Empire before her empire reached the host, and she was back; a name used
// again after its older game was played on her machine (its saved game
// holds a turn of it, so its first turn is not taken here) keeps the new
// game's key with no box. While the machine holds no turn of the game, the
// key kept with her empire stays whatever setup comes from the host's
// address: back after Create Empire, another machine at the host's address
// pushes its key and a setup of the name with another id, and she makes her
// empire again. Another host's game of the name, at an address she typed,
// is a first join there: her machine keeps another key with her empire of
// a game of the name at 127.0.0.1, of which no turn came, and she joins the
// host at 127.0.0.3; its key is kept and listed for its address alone. A
// window whose empire was sent and taken takes no setup: one of another id,
// then another key and that setup again, are refused unconfirmed and leave
// her waiting for the turn; nor, though she connected again, a turn of
// another id (of the name, or of the stranger's setup she made her empire
// from again), which is refused unconfirmed and written nowhere, and the
// game's own first turn is then taken. Each time her next connects, and a
// connect once her program was started again, seal a proof to the host's
// key alone.
TEST_F(Tcp_Ip_Player_Keys, AKeyKeptWithHerEmpireStaysUntilATurnOfItsGameReachedHerMachine) {
  const std::string Other_Key = Fresh_Public_Key();
  // What her machine holds before she joins: nothing; another game's key
  // for the address; the other key, kept with her empire of an older game
  // of the name, and a turn of that game: its saved game, or only the copy
  // of the last turn she played (the saved game moved away); the other
  // key, kept with her empire of another host's game of the name at
  // 127.0.0.1 (no turn of it came).
  enum class TBefore {
    Nothing,
    Other_Game_Listed,
    Older_Game_Played,
    Older_Game_Last_Turn_Played,
    Other_Hosts_Game_Made
  };
  // When her program ended and she was back (the host's answer: back before
  // the game began): never; while the others gathered (4); on the empire
  // screen (6); after Create Empire, before her empire reached the host (7).
  // What the host's address sends once she is back from 7: the host's key
  // and setup again, or another key and a setup of the name with another id.
  enum class TBack_Setup { Hosts, Strangers };
  struct TCase {
    const char* Game;
    TBefore Before;
    int32_t Ended_In;
    TBack_Setup Back_Setup;
    // Once her empire was sent and taken: a setup of another id, then the
    // other key and that setup again.
    bool Setups_After_Empire;
    // The game's first turn comes.
    bool Turn;
    // The host's address.
    const char* Host_Address = "127.0.0.1";
    // Once her empire was sent and taken, before the first turn: a turn of
    // the other setup's id.
    bool Other_Turn_First = false;
  };
  const TCase Cases[] = {
      {"first-join", TBefore::Nothing, 0, TBack_Setup::Hosts, false, true},
      {"another-game-listed", TBefore::Other_Game_Listed, 0, TBack_Setup::Hosts, false, true},
      {"name-used-again", TBefore::Older_Game_Played, 0, TBack_Setup::Hosts, false, false},
      {"name-used-again-last-turn", TBefore::Older_Game_Last_Turn_Played, 0, TBack_Setup::Hosts, false, true},
      {"back-from-gathering", TBefore::Nothing, 4, TBack_Setup::Hosts, false, true},
      {"back-from-empire-screen", TBefore::Nothing, 6, TBack_Setup::Hosts, false, true},
      {"back-before-empire-in", TBefore::Nothing, 7, TBack_Setup::Hosts, false, true},
      {"strangers-setup-when-back", TBefore::Nothing, 7, TBack_Setup::Strangers, false, true},
      {"setups-after-empire-in", TBefore::Nothing, 0, TBack_Setup::Hosts, true, true},
      {"another-hosts-game-of-the-name", TBefore::Other_Hosts_Game_Made, 0, TBack_Setup::Hosts, false, true,
       "127.0.0.3"},
      {"another-games-turn-while-waiting", TBefore::Nothing, 0, TBack_Setup::Hosts, false, true, "127.0.0.1", true},
      {"strangers-setup-then-its-turn", TBefore::Nothing, 7, TBack_Setup::Strangers, false, true, "127.0.0.1",
       true},
  };
  Player_Main = Machine("127.0.0.2", "");
  const std::string Setup_File = Network_Setup_File();
  int32_t Game_Id = 300;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Game);
    [&] {
      Reset_Empires();
      Empire_Count = 0;
      const std::string Host_Key = Fresh_Public_Key();
      // Each game draws its own id; the setup carries it. A setup of the
      // name with another id is any machine's to make.
      Game_Options().Game_Id = ++Game_Id;
      const std::string Setup_Bytes = Tcp_Ip_Test::Game_Setup_For(Case.Game, Folder->Tree.Path());
      Game_Options().Game_Id = Game_Id + 1000;
      const std::string Other_Setup_Bytes = Tcp_Ip_Test::Game_Setup_For(Case.Game, Folder->Tree.Path());
      const std::string Turn = Turn_Of(Game_Id);
      const std::string Address = Case.Host_Address;
      const auto Make_Empire = [&] {
        ASSERT_EQ(Player->Get_State(), 6);
        Setup_Test::Begin_When_Setup_Shows();
        Player->Button_Click(TDlg_TCPIP_Player::Id_Create_Empire);
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
      };
      // A first join at the address: the host seats her, the others gather,
      // and its key and setup come.
      const auto Join = [&](TPeer& At, const std::string& Setup, const std::string& Key) {
        Connect_Afresh(At.Address, "");
        ASSERT_TRUE(Wait_Until([&] { return !At.Received.empty(); }));
        At.Say("127.0.0.2", {"Player Connected Successfully", "1", Case.Game});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 4; }));
        At.Say("127.0.0.2", {"All Players Connected"});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 5; }));
        Push(At, {Host_Key_Post, Setup_Post}, Setup, Key, Other_Key, Case.Game);
      };
      switch (Case.Before) {
        case TBefore::Nothing: break;
        case TBefore::Other_Game_Listed:
          ASSERT_TRUE(Keep_Host_Key("earlier", Fresh_Public_Key(), "127.0.0.1", 7));
          break;
        case TBefore::Older_Game_Played:
          ASSERT_TRUE(Keep_Host_Key(Case.Game, Other_Key, "127.0.0.1", 7));
          Keep_Turn_Of(Case.Game, 7);
          break;
        case TBefore::Older_Game_Last_Turn_Played:
          ASSERT_TRUE(Keep_Host_Key(Case.Game, Other_Key, "127.0.0.1", 7));
          ASSERT_TRUE(Save_Stream_To_File(Turn_Of(7), Last_Turn_File(Network_Temp_Folder(), Case.Game)));
          break;
        case TBefore::Other_Hosts_Game_Made: {
          Game_Options().Game_Id = Game_Id + 2000;
          const std::string Its_Setup = Tcp_Ip_Test::Game_Setup_For(Case.Game, Folder->Tree.Path());
          TPeer Other_Host("127.0.0.1");
          ASSERT_NO_FATAL_FAILURE(Join(Other_Host, Its_Setup, Other_Key));
          ASSERT_NO_FATAL_FAILURE(Make_Empire());
          Expect_Kept(Case.Game, Other_Key, Game_Id + 2000);
          break;
        }
      }
      TPeer Host(Address);
      // Her program starts again and connects; the host says she is back
      // before the game began.
      const auto Back = [&] {
        Host.Received.clear();
        Connect_Afresh(Address, "");
        ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
        Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", Case.Game});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
      };
      const auto Hosts_Setup = [&] {
        Push(Host, {Host_Key_Post, Setup_Post}, Setup_Bytes, Host_Key, Other_Key, Case.Game);
      };

      Connect_Afresh(Address, "");
      ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
      Host.Say("127.0.0.2", {"Player Connected Successfully", "1", Case.Game});
      ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 4; }));
      if (Case.Ended_In == 4) {
        ASSERT_NO_FATAL_FAILURE(Back());
      }
      Host.Say("127.0.0.2", {"All Players Connected"});
      ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 5; }));
      ASSERT_NO_FATAL_FAILURE(Hosts_Setup());
      if (Case.Ended_In == 6) {
        ASSERT_NO_FATAL_FAILURE(Back());
        ASSERT_NO_FATAL_FAILURE(Hosts_Setup());
      }
      ASSERT_NO_FATAL_FAILURE(Make_Empire());
      Expect_Kept(Case.Game, Host_Key, Game_Id);
      if (Case.Ended_In == 7) {
        ASSERT_NO_FATAL_FAILURE(Back());
        if (Case.Back_Setup == TBack_Setup::Hosts) {
          ASSERT_NO_FATAL_FAILURE(Hosts_Setup());
        } else {
          ASSERT_NO_FATAL_FAILURE(
              Push(Host, {Other_Key_Post, Setup_Post}, Other_Setup_Bytes, Host_Key, Other_Key, Case.Game));
        }
        ASSERT_NO_FATAL_FAILURE(Make_Empire());
      }
      if (Case.Setups_After_Empire) {
        EXPECT_FALSE(Host.Post("127.0.0.2", "127.0.0.2::Game Setup File", Other_Setup_Bytes));
        EXPECT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Host Key File", Key_File(Other_Key)));
        EXPECT_FALSE(Host.Post("127.0.0.2", "127.0.0.2::Game Setup File", Other_Setup_Bytes));
        EXPECT_EQ(Player->Get_State(), 8);
        std::string Held;
        EXPECT_TRUE(Read_Text_File(Setup_File, Held));
        EXPECT_EQ(Held, Setup_Bytes) << "the setup her empire was made from";
      }
      Expect_Kept(Case.Game, Host_Key, Game_Id);
      std::vector<TAddress_Host_Key> Known;
      ASSERT_EQ(Read_Address_Host_Keys(Address, Known), TKept_Key::Kept);
      const auto Of_Game = std::find_if(Known.begin(), Known.end(),
                                        [&](const TAddress_Host_Key& Entry) { return Entry.Game_Base == Case.Game; });
      ASSERT_NE(Of_Game, Known.end());
      EXPECT_EQ(Of_Game->Key_Hex, Host_Key);
      if (Case.Before == TBefore::Other_Hosts_Game_Made) {
        // The other host's key stays listed for its address, and for no other.
        const auto Others = [&](const TAddress_Host_Key& Entry) { return Entry.Key_Hex == Other_Key; };
        EXPECT_TRUE(std::none_of(Known.begin(), Known.end(), Others));
        std::vector<TAddress_Host_Key> At_Other_Host;
        ASSERT_EQ(Read_Address_Host_Keys("127.0.0.1", At_Other_Host), TKept_Key::Kept);
        EXPECT_TRUE(std::any_of(At_Other_Host.begin(), At_Other_Host.end(), [&](const TAddress_Host_Key& Entry) {
          return Entry.Key_Hex == Other_Key && Entry.Game_Base == Case.Game;
        }));
      }
      if (Case.Before == TBefore::Other_Game_Listed) {
        EXPECT_TRUE(std::any_of(Known.begin(), Known.end(),
                                [](const TAddress_Host_Key& Entry) { return Entry.Game_Base == "earlier"; }));
      }
      const std::string Saved_Game = Folder->Tree.Path() + "saves/" + Case.Game + ".gam";
      if (Case.Other_Turn_First) {
        // She connects again while she waits; the host says the game began.
        Host.Received.clear();
        Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
        ASSERT_TRUE(Wait_Until([&] { return !Host.Received.empty(); }));
        Host.Say("127.0.0.2", {"Player Reconnected Successfully", "1", Case.Game, Game_In_Progress_Line});
        ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
        EXPECT_FALSE(Host.Post("127.0.0.2", "127.0.0.2::Turn Game File", Turn_Of(Game_Id + 1000)));
        EXPECT_EQ(Player->Get_State(), 8);
        EXPECT_FALSE(File_Exists(Saved_Game));
      }
      if (Case.Turn) {
        EXPECT_TRUE(Host.Post("127.0.0.2", "127.0.0.2::Turn Game File", Turn));
        EXPECT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; }));
        int32_t Held = 0;
        EXPECT_TRUE(Read_Saved_Game_Id(Saved_Game, Held));
        EXPECT_EQ(Held, Game_Id);
      }
      // No box of the network windows (the setup screen's own notes aside).
      const auto Expect_No_Box = [] {
        for (const auto& Message : Headless_Interface_Log().Messages)
          for (const char* Title : {"Host Key", "Turn File", "Stream Error", "Connect Error"})
            EXPECT_NE(Message.Title, Title) << Message.Text;
      };
      Expect_No_Box();
      Expect_Next_Connects_Trust(Host, Host_Key, Other_Key);
      // Her program ends and starts again, knowing no game: its connect to
      // the host seals a proof to the host's key.
      Host.Received.clear();
      Connect_Afresh(Address, "");
      Challenge_With(Host, Host_Key);
      ASSERT_TRUE(Wait_Until([&] { return Proofs(Host).size() == 1; }));
      EXPECT_EQ(Player->Reply_Watch_Title(), "Connect Error") << "waiting for the host's answer";
      Expect_No_Box();
    }();
  }
}

// A real host window answers while a stranger sends a challenge with a key
// of his own from the host's address first: the forged one is dropped
// without a word and the player rejoins with the host's.
TEST_F(Tcp_Ip_Player_Keys, AForgedChallengeDoesNotStopAConnectToTheRealHost) {
  Host_Main = Machine("127.0.0.1", "Rift");
  Player_Main = Machine("127.0.0.2", "Rift");
  Empire_Count = 1;
  TEmpire& Alices = Empires().Create(1);
  Alices.Network_Player_Name = "Alice";
  Alices.Set_Email_And_Password("", "amber tide");
  Set_Local_Host_Addresses({"127.0.0.1"});
  Host_Window = std::make_unique<TDlg_TcpIp_Host>(nullptr, Host_Main.get());
  Host_Window->Resume_Session();
  ASSERT_TRUE(Keep_Host_Key(Current_Game_Base(), Host_Public_Key_Hex(), "127.0.0.1"));

  TDatagram_Socket Stranger;  // on the host's address, another port
  ASSERT_TRUE(Stranger.Listen("127.0.0.1", 0));
  Connect_Afresh("127.0.0.1", "Rift");
  Stranger.Send("127.0.0.2", Game_Datagram_Port(),
                Message_Payload({"Host Password Challenge", New_Challenge_Hex(), Fresh_Public_Key()}));
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty()) << Headless_Interface_Log().Messages.back().Title;

  // With the host gone, only the stranger answers: the watch runs out
  // with the key's box, not "Could not connect to host.".
  Host_Window.reset();
  Host_Main->Get_Datagram_Socket().Close();
  TPeer Silent("127.0.0.1", false);
  Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
  Stranger.Send("127.0.0.2", Game_Datagram_Port(),
                Message_Payload({"Host Password Challenge", New_Challenge_Hex(), Fresh_Public_Key()}));
  ASSERT_TRUE(Wait_Until([&] { return Player->Reply_Watch_Title() == "Host Key"; }));
  EXPECT_EQ(Run_Out_Watch(), "Host Key");
  EXPECT_EQ(Player->Get_State(), 8) << "back where he connected from";
}

// Alice played a game at the host's address, whose key her machine keeps;
// she joins the host's new game, where no empire of hers exists, so the
// host does not challenge her. A challenge from that address with a key not
// kept there comes first: nothing is sealed to it, and the host's answer
// without a challenge seats her with no "Host Key" box.
TEST_F(Tcp_Ip_Player_Keys, AChallengeWithAKeyNotTrustedLeavesTheHostsUnchallengedAnswerToSeatHer) {
  Player_Main = Machine("127.0.0.2", "");
  ASSERT_TRUE(Keep_Host_Key("net7", Fresh_Public_Key(), "127.0.0.1"));
  TPeer Host("127.0.0.1");
  const std::vector<std::pair<std::vector<std::string>, int32_t>> Answers = {
      {{"Player Connected Successfully", "2", "net8"}, 4},
      {{"Player Reconnected Successfully", "2", "net8"}, 8},
  };
  for (const auto& [Answer, State] : Answers) {
    Host.Received.clear();
    Connect_Afresh("127.0.0.1", "");
    Challenge_With(Host, Fresh_Public_Key());
    ASSERT_TRUE(Wait_Until([&] { return Player->Reply_Watch_Title() == "Host Key"; })) << Answer[0];
    Host.Say("127.0.0.2", Answer);
    EXPECT_TRUE(Wait_Until([&, State = State] { return Player->Get_State() == State; })) << Answer[0];
    EXPECT_EQ(Game_Settings->Player_Number, 2) << Answer[0];
    EXPECT_EQ(Run_Out_Watch(), "") << Answer[0] << ": " << Last_Text();
    EXPECT_TRUE(Proofs(Host).empty()) << Answer[0];
  }
}

// A kept key that was cut or damaged is no key and not "nothing kept": the
// connect is refused at once, naming the file, which stays for the player
// to see to.
TEST_F(Tcp_Ip_Player_Keys, AKeptKeyThatCannotBeReadRefusesTheConnectAndNamesItsFile) {
  Player_Main = Machine("127.0.0.2", "");
  const std::string Key = Fresh_Public_Key();
  ASSERT_TRUE(Keep_Host_Key("rift", Key, "127.0.0.1"));
  const std::string Game_File = Kept_Host_Key_File_Name("rift");
  const std::string Address_File = Address_Host_Keys_File_Name("127.0.0.1");
  std::string Whole_Game, Whole_Address;
  ASSERT_TRUE(Read_Text_File(Game_File, Whole_Game));
  ASSERT_TRUE(Read_Text_File(Address_File, Whole_Address));
  struct TCase {
    std::string Game;  // the game the window knows
    std::string File;
    std::string Cut;
  };
  const TCase Cases[] = {
      {"rift", Game_File, Whole_Game.substr(0, Whole_Game.size() / 2)},
      {"", Address_File, Whole_Address.substr(0, Whole_Address.size() - 2)},
  };
  for (const TCase& Case : Cases) {
    ASSERT_TRUE(Save_Stream_To_File(Case.Cut, Case.File));
    TPeer Host("127.0.0.1");
    Connect_Afresh("127.0.0.1", Case.Game);
    Challenge_With(Host, Key);
    ASSERT_TRUE(Wait_Until([&] { return !Headless_Interface_Log().Messages.empty(); })) << Case.File;
    EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Host Key");
    EXPECT_NE(Last_Text().find(Shown_Path(Case.File) + " cannot be read"), std::string::npos) << Last_Text();
    EXPECT_EQ(Player->Get_State(), 2);
    EXPECT_FALSE(Player->Reply_Watch_Armed());
    std::string Now;
    ASSERT_TRUE(Read_Text_File(Case.File, Now));
    EXPECT_EQ(Now, Case.Cut);
    // Whatever he might still send has had time to arrive.
    Host.Say("127.0.0.2", {"Host Chat Message", "still there?"});
    ASSERT_TRUE(Wait_Until([&] { return !Game_Settings->Player_Chat.empty(); }));
    Game_Settings->Player_Chat.clear();
    EXPECT_TRUE(Proofs(Host).empty()) << Case.File;
    ASSERT_TRUE(Save_Stream_To_File(Case.File == Game_File ? Whole_Game : Whole_Address, Case.File));
  }
}

// A host killed while it wrote its key left a copy of the secret beside the
// game; the host window removes it when it opens the game again.
TEST_F(Tcp_Ip_Player_Keys, TheHostWindowRemovesALeftoverCopyOfItsSecretWhenItOpensTheGame) {
  Host_Main = Machine("127.0.0.1", "Rift");
  const std::string Copy = Host_Key_File_Name(Current_Game_Base()) + Unfinished_Key_Copy_Mark + "Xy12Zq";
  ASSERT_TRUE(Save_Stream_To_File(std::string("Korvane host key pair 1\nleft behind\n"), Copy));
  const timespec Yesterday[2] = {{::time(nullptr) - 86400, 0}, {::time(nullptr) - 86400, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Copy.c_str(), Yesterday, 0), 0);
  Host_Window = std::make_unique<TDlg_TcpIp_Host>(nullptr, Host_Main.get());
  EXPECT_FALSE(File_Exists(Copy));
  EXPECT_TRUE(File_Exists(Host_Key_File_Name(Current_Game_Base())));
}

}  // namespace
