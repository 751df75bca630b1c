// The host's key and the game's setup on their way to a seat while the
// host waits for the empire files: connects in a seat's name, which anyone
// can write, never pile up posts or boxes on the host, and the setup to a
// player follows the key's post only once that post is settled, and never
// once his empire is in. The host window runs in this process on
// 127.0.0.1; the players are stand-ins on other loopback addresses.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"

namespace Tcp_Ip_Host_Setup_Send {

using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

constexpr const char* Host_At = "127.0.0.1";

size_t Open_Descriptors() {
  std::error_code Ec;
  size_t Count = 0;
  for (std::filesystem::directory_iterator It("/proc/self/fd", Ec), End; !Ec && It != End; It.increment(Ec)) ++Count;
  return Count;
}

// The process may open only so many more descriptors, for the time of the
// scope: a host that opens one per connect runs out, as on a LAN flood.
class TDescriptor_Limit {
public:
  explicit TDescriptor_Limit(size_t More) {
    getrlimit(RLIMIT_NOFILE, &Saved);
    rlimit Lower = Saved;
    Lower.rlim_cur = std::min<rlim_t>(Saved.rlim_cur, Open_Descriptors() + More);
    setrlimit(RLIMIT_NOFILE, &Lower);
  }
  ~TDescriptor_Limit() { setrlimit(RLIMIT_NOFILE, &Saved); }
  TDescriptor_Limit(const TDescriptor_Limit&) = delete;
  TDescriptor_Limit& operator=(const TDescriptor_Limit&) = delete;

private:
  rlimit Saved{};
};

// A machine whose stream port listens and never accepts: the system takes a
// few connections in, the rest wait for ever.
struct TDeaf_Machine {
  explicit TDeaf_Machine(const std::string& Address) {
    if (!Server.listen(QHostAddress(QString::fromStdString(Address)), Game_Stream_Port()))
      throw std::runtime_error("no stream port on " + Address);
    Server.pauseAccepting();
  }
  QTcpServer Server;
};

// A player's stream port that reads each stream whole and confirms it,
// except one of Held_Kind (the host's key) while Hold_Key is set: that one
// waits for Let_Go (confirmed, or its connection closed); and nothing while Silent is set
// (a machine whose program hangs). On_Whole sees each stream's kind as it
// is whole, before it is answered. What happened, in order, is in Events;
// a connection the host drops before its stream is confirmed is "dropped".
struct THeld_Receiver {
  explicit THeld_Receiver(const std::string& Address) {
    if (!Server.listen(QHostAddress(QString::fromStdString(Address)), Game_Stream_Port()))
      throw std::runtime_error("no stream port on " + Address);
    QObject::connect(&Server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* Socket = Server.nextPendingConnection()) {
        ++Connections;
        Events.push_back("open");
        auto Bytes = std::make_shared<std::string>();
        auto Kind = std::make_shared<std::string>();
        auto Answered = std::make_shared<bool>(false);
        QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket, Bytes, Kind, Answered] {
          const QByteArray Read = Socket->readAll();
          Bytes->append(Read.constData(), static_cast<size_t>(Read.size()));
          if (!Whole(*Bytes, *Kind)) return;
          Bytes->clear();
          Events.push_back("whole " + *Kind);
          if (On_Whole) On_Whole(*Kind);
          if (Silent) return;
          *Answered = true;
          if (*Kind == Held_Kind && Hold_Key) Held = Socket;
          else Confirm(Socket, *Kind);
        });
        QObject::connect(Socket, &QTcpSocket::disconnected, Socket, [this, Kind, Answered] {
          if (!*Answered && !Kind->empty()) Events.push_back("dropped " + *Kind);
        });
      }
    });
  }
  // A 4-byte name length, the name, an 8-byte size and the data, all in.
  static bool Whole(const std::string& Bytes, std::string& Kind) {
    const auto Number = [&](size_t At, size_t Width) {
      uint64_t Value = 0;
      for (size_t N = 0; N < Width; ++N) Value |= uint64_t{static_cast<unsigned char>(Bytes[At + N])} << (8 * N);
      return Value;
    };
    if (Bytes.size() < 4) return false;
    const uint64_t Name_Length = Number(0, 4);
    if (Bytes.size() < 12 + Name_Length) return false;
    if (Bytes.size() < 12 + Name_Length + Number(4 + Name_Length, 8)) return false;
    std::string Address;
    return Split_Stream_Name(Bytes.substr(4, Name_Length), Address, Kind);
  }
  void Confirm(QTcpSocket* Socket, const std::string& Kind) {
    Socket->write(QByteArray(1, Stream_Received_Mark));
    Events.push_back("confirmed " + Kind);
  }
  void Let_Go(bool Confirmed) {
    if (Held == nullptr) return;
    if (Confirmed) {
      Confirm(Held, Held_Kind);
    } else {
      Held->abort();
      Events.push_back("closed " + Held_Kind);
    }
    Held = nullptr;
  }
  bool Heard(const std::string& Event) const { return std::find(Events.begin(), Events.end(), Event) != Events.end(); }
  QTcpServer Server;
  bool Hold_Key = true;
  std::string Held_Kind = Host_Key_File_Kind;
  bool Silent = false;
  std::function<void(const std::string& Kind)> On_Whole;
  QTcpSocket* Held = nullptr;
  int32_t Connections = 0;
  std::vector<std::string> Events;
};

class Tcp_Ip_Host_Setup_Send : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    As_Machine(Host_At);
    Tcp_Ip_Test::Set_Host_Game_Options();
  }
  // The last two files the peer received are the host's key and then the setup.
  static bool Got_Key_Then_Setup(const TPeer& Peer) {
    const size_t Count = Peer.Files.size();
    return Count >= 2 && Peer.Files[Count - 2].first == Peer.Address + "::" + Host_Key_File_Kind &&
           Peer.Files[Count - 1].first == Peer.Address + "::Game Setup File";
  }
  // Alice and then Bob take a seat, and the host begins the game.
  static void Begin_With_Alice_And_Bob(TDlg_TcpIp_Host& Host, TPeer& Alice, TPeer& Bob) {
    Alice.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
    ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
    Bob.Say(Host_At, {"Player Connect", "Bob", "127.0.0.3"});
    ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 2; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
    ASSERT_EQ(Host.Get_State(), 3);
  }
  // Alice's empire comes in; the host still waits for Bob's.
  void Alices_Empire_Comes(TDlg_TcpIp_Host& Host, TPeer& Alice) {
    std::string Empire;
    ASSERT_TRUE(Read_Text_File(Made_Empire_File("Vessa"), Empire));
    ASSERT_TRUE(Alice.Post(Host_At, "127.0.0.2::Player Empire File", Empire));
    ASSERT_TRUE(Wait_Until([] { return Status(0) == "Empire File Received"; }));
    ASSERT_EQ(Host.Get_State(), 3);
  }
  // The held post is confirmed, the host's posts end, and the receiver
  // heard what was expected and nothing more.
  void Let_Go_Then_Nothing_More(THeld_Receiver& Receiver, const std::vector<std::string>& Expected) {
    Receiver.Let_Go(true);
    EXPECT_TRUE(Wait_Until([&] { return !Main->Get_Stream_Client().Busy(); }));
    // Time for a post that follows to arrive.
    EXPECT_FALSE(Wait_Until([&] { return Receiver.Events.size() > Expected.size(); }, 1));
    EXPECT_EQ(Receiver.Events, Expected);
  }
};

// Alice's machine takes no streams (its port listens and never accepts) and
// Bob's refuses them; 200 connects in Alice's name and 20 in Bob's, each
// answered. The host's descriptors stay where they were (one send at a time
// per seat), with so few to spare that a post per connect would run out of
// them; no box shows, and Bob's failed sends are one line. Bob, back with
// his program, gets the setup at once, and so does Alice once her machine
// takes streams again.
TEST_F(Tcp_Ip_Host_Setup_Send, ConnectsInASeatsNameOpenNoPostsPastOneAndPutNoBox) {
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  auto Alice = std::make_unique<TPeer>("127.0.0.2", false);
  auto Bob = std::make_unique<TPeer>("127.0.0.3", false);
  auto Deaf = std::make_unique<TDeaf_Machine>("127.0.0.2");
  Alice->Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
  ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
  Bob->Say(Host_At, {"Player Connect", "Bob", "127.0.0.3"});
  ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 2; }));
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_EQ(Host.Get_State(), 3);
  const std::string Bob_Failed = "The game's setup could not be sent to Bob at 127.0.0.3: ";
  ASSERT_TRUE(Wait_Until([&] { return Host_Lines(Bob_Failed) == 1; }));

  Headless_Interface_Log().Clear();
  const size_t Before = Open_Descriptors();
  const size_t Alice_Heard = Alice->Received.size();
  const size_t Bob_Heard = Bob->Received.size();
  {
    const TDescriptor_Limit Limit(64);
    for (int32_t Round = 1; Round <= 10; ++Round) {
      for (int32_t N = 1; N <= 20; ++N) Alice->Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
      for (int32_t N = 1; N <= 2; ++N) Bob->Say(Host_At, {"Player Connect", "Bob", "127.0.0.3"});
      // Each answered: the host has taken them all.
      ASSERT_TRUE(Wait_Until([&] {
        return Alice->Received.size() == Alice_Heard + 20u * static_cast<size_t>(Round) &&
               Bob->Received.size() == Bob_Heard + 2u * static_cast<size_t>(Round);
      })) << "round " << Round;
    }
  }
  EXPECT_LE(Open_Descriptors(), Before + 4);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Host_Lines(Bob_Failed), 1u);
  EXPECT_EQ(Host.Get_State(), 3);

  // Bob's program is back: his connect is answered with the key and the
  // setup at once (a setup that was on its way as he came may come first,
  // alone).
  Bob.reset();
  TPeer Bob_Back("127.0.0.3");
  Bob_Back.Say(Host_At, {"Player Connect", "Bob", "127.0.0.3"});
  EXPECT_TRUE(Wait_Until([&] { return Got_Key_Then_Setup(Bob_Back); }));
  EXPECT_TRUE(Bob_Back.Heard("Player Reconnected Successfully\r\n2\r\nrift\r\n"));

  // Alice's machine takes streams again: the send that hung there ends, and
  // she gets the key and the setup (the old send's setup may come first, alone).
  Deaf.reset();
  Alice.reset();
  TPeer Alice_Back("127.0.0.2");
  Alice_Back.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
  EXPECT_TRUE(Wait_Until([&] { return Got_Key_Then_Setup(Alice_Back); }));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

// The host removes Alice, whose send hangs at her machine, while the game
// waits for the empire files: her send is given up, and Bob, moved up to
// her seat, gets his own at once when his program is back.
TEST_F(Tcp_Ip_Host_Setup_Send, ARemovedSeatsSendGoesWithItAndTheNextSeatKeepsItsOwn) {
  Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  TPeer Alice("127.0.0.2", false);
  TDeaf_Machine Deaf("127.0.0.2");
  auto Bob = std::make_unique<TPeer>("127.0.0.3", false);
  Alice.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
  ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
  Bob->Say(Host_At, {"Player Connect", "Bob", "127.0.0.3"});
  ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 2; }));
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_TRUE(Wait_Until([] { return Host_Lines("The game's setup could not be sent to Bob") == 1; }));

  ASSERT_TRUE(Main->Get_Stream_Client().Busy());
  {
    Ui_Test::TPick_Answerer<> Picks({1});
    Host.Button_Click(TDlg_TcpIp_Host::Id_Remove_Empire);
  }
  ASSERT_EQ(Game_Settings->Session_Player_Names, std::vector<std::string>{"Bob"});
  // No connection of the host's is left open at her machine.
  EXPECT_TRUE(Wait_Until([&] { return !Main->Get_Stream_Client().Busy(); }));

  Bob.reset();
  TPeer Bob_Back("127.0.0.3");
  Bob_Back.Say(Host_At, {"Player Connect", "Bob", "127.0.0.3"});
  EXPECT_TRUE(Wait_Until([&] { return Got_Key_Then_Setup(Bob_Back); }));
  EXPECT_TRUE(Bob_Back.Heard("Player Reconnected Successfully\r\n1\r\nrift\r\n"));
}

// The setup to a player is posted only once the host's key to him is
// settled, at Begin Game and when he connects again after his program
// ended. A key confirmed is followed by the setup alone; a key refused by
// the setup too, and once that reached him, by the key and the setup again.
TEST_F(Tcp_Ip_Host_Setup_Send, TheSetupIsPostedOnlyOnceTheKeysPostIsSettled) {
  const std::string Key = Host_Key_File_Kind;
  const struct {
    const char* Name;
    bool At_Begin_Game;
    bool Key_Confirmed;
  } Cases[] = {
      {"begin game, key confirmed", true, true},
      {"connect again, key confirmed", false, true},
      {"connect again, key refused", false, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Game_Settings->Host_Chat.clear();
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Start_New_Session();
    TPeer Alice("127.0.0.2", false);
    std::unique_ptr<THeld_Receiver> Receiver;
    if (Case.At_Begin_Game) Receiver = std::make_unique<THeld_Receiver>("127.0.0.2");
    Alice.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
    ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
    ASSERT_EQ(Host.Get_State(), 3);
    if (!Case.At_Begin_Game) {
      // Her program ended before the setup came; now it is back, once
      // Begin Game's sends to her are over (a setup still connecting would
      // reach her new program).
      ASSERT_TRUE(Wait_Until([&] {
        return Host_Lines("The game's setup could not be sent to Alice") == 1 && !Host.Setup_Send_Under_Way(1) &&
               !Main->Get_Stream_Client().Busy();
      }));
      Receiver = std::make_unique<THeld_Receiver>("127.0.0.2");
      Alice.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
    }
    ASSERT_TRUE(Wait_Until([&] { return Receiver->Heard("whole " + Key); }));
    // Time for a setup posted beside the key to arrive.
    EXPECT_FALSE(Wait_Until([&] { return Receiver->Connections > 1; }, 1));
    Receiver->Let_Go(Case.Key_Confirmed);
    ASSERT_TRUE(Wait_Until([&] { return Receiver->Heard("confirmed Game Setup File"); }));
    const std::string Key_End = (Case.Key_Confirmed ? "confirmed " : "closed ") + Key;
    std::vector<std::string> Expected = {"open", "whole " + Key, Key_End, "open", "whole Game Setup File",
                                         "confirmed Game Setup File"};
    if (!Case.Key_Confirmed) {
      // She holds the setup without its key: both go again, the setup again
      // only once the key is in.
      ASSERT_TRUE(Wait_Until([&] { return Receiver->Held != nullptr; }));
      EXPECT_FALSE(Wait_Until([&] { return Receiver->Connections > 3; }, 1));
      Receiver->Let_Go(true);
      ASSERT_TRUE(Wait_Until([&] { return Receiver->Connections == 4 && Receiver->Events.size() == 12; }));
      Expected.insert(Expected.end(), {"open", "whole " + Key, "confirmed " + Key, "open", "whole Game Setup File",
                                       "confirmed Game Setup File"});
    }
    // Nothing more follows a setup that came with its key.
    EXPECT_FALSE(Wait_Until([&] { return Receiver->Events.size() > Expected.size(); }, 1));
    EXPECT_EQ(Receiver->Events, Expected);
  }
}

// The host's key cannot be written for sending, so its post fails before
// anything goes: the setup still goes, the host is told once, and the
// setup, having reached Alice without its key, goes again after the key.
// With the key's file still not writable, it goes again only once.
TEST_F(Tcp_Ip_Host_Setup_Send, ASetupThatReachedItsPlayerWithoutItsKeyGoesAgainAfterIt) {
  const std::string Key = Host_Key_File_Kind, Setup = "Game Setup File";
  const std::string Blocker = Folder->Tree.Path() + "temp/HostKey.key";
  for (const bool Mended : {true, false}) {
    SCOPED_TRACE(Mended ? "the key's file writable again" : "the key's file still not writable");
    Game_Settings->Host_Chat.clear();
    std::filesystem::remove(Blocker);
    std::filesystem::create_directory(Blocker);
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Start_New_Session();
    TPeer Alice("127.0.0.2", false);
    THeld_Receiver Receiver("127.0.0.2");
    Receiver.Hold_Key = false;
    // The host's folder is put right as the setup reaches her.
    if (Mended)
      Receiver.On_Whole = [&](const std::string&) {
        std::error_code Ec;
        std::filesystem::remove(Blocker, Ec);
      };
    Alice.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
    ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
    const std::vector<std::string> Setup_Alone = {"open", "whole " + Setup, "confirmed " + Setup};
    std::vector<std::string> Expected = Setup_Alone;
    if (Mended)
      Expected.insert(Expected.end(), {"open", "whole " + Key, "confirmed " + Key, "open", "whole " + Setup,
                                       "confirmed " + Setup});
    else
      Expected.insert(Expected.end(), Setup_Alone.begin(), Setup_Alone.end());
    ASSERT_TRUE(Wait_Until([&] { return Receiver.Events.size() >= Expected.size(); }));
    EXPECT_FALSE(Wait_Until([&] { return Receiver.Events.size() > Expected.size(); }, 1));
    EXPECT_EQ(Receiver.Events, Expected);
    EXPECT_EQ(Host_Lines("The game's setup could not be sent to Alice at 127.0.0.2: the host's key could not be "
                         "written for sending."),
              1u);
    std::error_code Ec;
    std::filesystem::remove(Blocker, Ec);
  }
}

// Alice's program hangs: her machine takes the streams and never answers.
// The host gives up the key's post, then the setup's, once each went
// without progress for the stall time, and says so in one line; her seat
// is free again, and when her program is back her connect gets the key and
// the setup.
TEST_F(Tcp_Ip_Host_Setup_Send, ASendToAMachineThatNeverAnswersIsGivenUpAndTheSeatServedAgain) {
  struct TStall_Time {
    TStall_Time() { Set_Send_Stall_Time(std::chrono::seconds(1)); }
    ~TStall_Time() { Set_Send_Stall_Time(std::chrono::seconds(Send_Stall_Seconds)); }
  } Short_Stall;
  const std::string Key = Host_Key_File_Kind, Setup = "Game Setup File";
  Headless_Interface_Log().Clear();
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  auto Alice = std::make_unique<TPeer>("127.0.0.2", false);
  auto Hung = std::make_unique<THeld_Receiver>("127.0.0.2");
  Hung->Silent = true;
  Alice->Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
  ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_TRUE(Wait_Until([&] { return Hung->Heard("dropped " + Setup); }));
  // The key first, then the setup, each on a connection of its own that
  // the host dropped (the order of one's end and the next one's start is
  // the system's).
  std::vector<std::string> Heard = Hung->Events;
  EXPECT_LT(std::find(Heard.begin(), Heard.end(), "whole " + Key), std::find(Heard.begin(), Heard.end(), "whole " + Setup));
  std::sort(Heard.begin(), Heard.end());
  std::vector<std::string> Expected = {"open", "whole " + Key, "dropped " + Key, "open", "whole " + Setup,
                                       "dropped " + Setup};
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(Heard, Expected);
  EXPECT_EQ(Host_Lines("The game's setup could not be sent to Alice at 127.0.0.2: The receiver did not answer, so "
                       "the send was given up."),
            1u);
  EXPECT_EQ(Host_Lines("The game's setup could not be sent"), 1u);
  EXPECT_TRUE(Wait_Until([&] { return !Main->Get_Stream_Client().Busy(); }));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());

  Hung.reset();
  Alice.reset();
  TPeer Alice_Back("127.0.0.2");
  Alice_Back.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
  EXPECT_TRUE(Wait_Until([&] { return Got_Key_Then_Setup(Alice_Back); }));
  EXPECT_EQ(Alice_Back.Files.size(), 2u);
}

// Alice connects again while Begin Game's setup is whole at her machine,
// not yet confirmed, and her empire, made from it, comes in before that
// send ends. Her connect asked for the send again; at the send's end the
// host finds her empire in and starts none: not even the key goes again.
// (A send that started again before her empire came, and whose key goes
// as it comes, is a row of the next test.)
TEST_F(Tcp_Ip_Host_Setup_Send, AnEmpireInBeforeTheSendEndsStartsNoSendAgainForAConnectMeanwhile) {
  const std::string Key = Host_Key_File_Kind, Setup = "Game Setup File";
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  TPeer Alice("127.0.0.2", false), Bob("127.0.0.3");
  THeld_Receiver Receiver("127.0.0.2");
  Receiver.Held_Kind = Setup;
  ASSERT_NO_FATAL_FAILURE(Begin_With_Alice_And_Bob(Host, Alice, Bob));
  ASSERT_TRUE(Wait_Until([&] { return Receiver.Held != nullptr; }));
  Alice.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
  ASSERT_TRUE(Wait_Until([&] { return Alice.Heard("Player Reconnected Successfully\r\n1\r\nrift\r\n"); }));
  ASSERT_NO_FATAL_FAILURE(Alices_Empire_Comes(Host, Alice));
  Let_Go_Then_Nothing_More(Receiver, {"open", "whole " + Key, "confirmed " + Key, "open", "whole " + Setup,
                                      "confirmed " + Setup});
}

// A send to Alice starts again (she connected while its key or its setup
// went, or its key was lost), or she connects again with the setup she
// has: while its key goes, her empire comes in. The key's post ends the
// send: no setup follows, to have her make her empire again.
TEST_F(Tcp_Ip_Host_Setup_Send, AnEmpireInWhileTheKeyGoesLeavesTheSetupUnsent) {
  const std::string Key = Host_Key_File_Kind, Setup = "Game Setup File";
  enum class TAgain { Connect_During_Key, Connect_During_Setup, Key_Lost, Connect_After_Send };
  const struct {
    const char* Name;
    TAgain Again;
  } Cases[] = {
      {"a connect while the first send's key went", TAgain::Connect_During_Key},
      {"a connect while the first send's setup went", TAgain::Connect_During_Setup},
      {"the first send's key lost", TAgain::Key_Lost},
      {"a connect after the first send", TAgain::Connect_After_Send},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Game_Settings->Host_Chat.clear();
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Start_New_Session();
    TPeer Alice("127.0.0.2", false), Bob("127.0.0.3");
    THeld_Receiver Receiver("127.0.0.2");
    Receiver.Hold_Key = Case.Again != TAgain::Connect_After_Send;
    if (Case.Again == TAgain::Connect_During_Setup) Receiver.Held_Kind = Setup;
    ASSERT_NO_FATAL_FAILURE(Begin_With_Alice_And_Bob(Host, Alice, Bob));
    const auto Connect_Again = [&] {
      const size_t Heard = Alice.Received.size();
      Alice.Say(Host_At, {"Player Connect", "Alice", "127.0.0.2"});
      return Wait_Until([&] { return Alice.Received.size() > Heard; });
    };
    switch (Case.Again) {
      case TAgain::Connect_During_Key:
      case TAgain::Connect_During_Setup:
        ASSERT_TRUE(Wait_Until([&] { return Receiver.Held != nullptr; }));
        ASSERT_TRUE(Connect_Again());
        Receiver.Let_Go(true);
        // The send her connect starts again is held at its key.
        Receiver.Held_Kind = Key;
        break;
      case TAgain::Key_Lost:
        ASSERT_TRUE(Wait_Until([&] { return Receiver.Held != nullptr; }));
        Receiver.Let_Go(false);
        break;
      case TAgain::Connect_After_Send:
        ASSERT_TRUE(Wait_Until([&] { return Receiver.Heard("confirmed " + Setup); }));
        Receiver.Hold_Key = true;
        ASSERT_TRUE(Connect_Again());
        break;
    }
    // The first send's setup reached her; the next send's key waits.
    ASSERT_TRUE(Wait_Until([&] { return Receiver.Connections == 3 && Receiver.Held != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Alices_Empire_Comes(Host, Alice));
    const std::string First_Key_End = (Case.Again == TAgain::Key_Lost ? "closed " : "confirmed ") + Key;
    Let_Go_Then_Nothing_More(Receiver, {"open", "whole " + Key, First_Key_End, "open", "whole " + Setup,
                                        "confirmed " + Setup, "open", "whole " + Key, "confirmed " + Key});
  }
}

}  // namespace Tcp_Ip_Host_Setup_Send
