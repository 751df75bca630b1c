// What a datagram from the host's address may not do to a player window,
// over loopback with a stand-in host: a seat number in a forged reply does
// not make Play Turn open another player's empire, nor her orders go as
// his, and neither does a name typed after the host seated her; and a
// forged "Player Password Refused" shows no stranger's words.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"
#include "turns/WorldTestSupport.h"

namespace Tcp_Ip_Player_Seat_Test {

using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

constexpr const char* Her_Password = "amber tide";
constexpr const char* Orders_Stream = "127.0.0.2::Player Orders File";

// Alice's window on 127.0.0.2 and a stand-in host on 127.0.0.1.
class Tcp_Ip_Player_Window : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    Start_Machines();
  }
  void TearDown() override {
    Player.reset();
    Host.reset();
    TTcp_Ip_Window_Test::TearDown();
  }
  void Start_Machines() {
    As_Machine("127.0.0.2");
    Host = std::make_unique<TPeer>("127.0.0.1");
  }
  // Her window, started afresh, connecting under the name typed.
  void Connect(const std::string& Typed) {
    Player = std::make_unique<TDlg_TCPIP_Player>(nullptr, Main.get());
    Player->Start_Session();
    Player->Get_Host_Box()->Set_Text("127.0.0.1");
    Player->Get_Name_Box()->Set_Text(Typed);
    Player->Get_Password_Box()->SetText(Her_Password);
    const size_t Heard = Host->Received.size();
    Player->Button_Click(TDlg_TCPIP_Player::Id_Connect);
    ASSERT_EQ(Player->Get_State(), 3);
    ASSERT_TRUE(Wait_Until([&] { return Host->Received.size() > Heard; }));
  }

  std::unique_ptr<TPeer> Host;
  std::unique_ptr<TDlg_TCPIP_Player> Player;
};

// --- the seat a reply names ------------------------------------------------------------------------------------

// A forged reply with Bob's seat, and when it comes.
struct TForgery {
  const char* Name;
  // The name typed in her window: the host folds blanks and case away.
  const char* Typed;
  // Her seat's empire exists and the host challenges her; the forgery
  // follows her proof.
  bool Challenged;
};

void PrintTo(const TForgery& Forgery, std::ostream* Out) { *Out << Forgery.Name; }

const TForgery Forgeries[] = {
    {"BeforeTheHostsAnswer", "Alice", false},
    {"AfterHerProof", "alice", true},
};

// A turn of the game "net8" of two players, Alice's empire 1 and Bob's
// empire 2, each with a password, in a galaxy of the shipped rule data.
class Tcp_Ip_Two_Player_Turn : public Tcp_Ip_Player_Window {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    Load_Rule_Data();
    if (HasFatalFailure()) return;
    Turn = Two_Player_Turn();
    ASSERT_FALSE(Turn.empty());
    Start_Machines();
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  }
  void TearDown() override {
    Tcp_Ip_Player_Window::TearDown();
    World_Test::Clear_World();
  }
  void Load_Rule_Data() {
    namespace fs = std::filesystem;
    const fs::path Source(ORQ_SOURCE_DIR), Built(ORQ_ASSETS_DIR);
    const std::string Root = Folder->Tree.Path();
    fs::create_directory_symlink(Source / "data", Root + "data");
    fs::create_directory_symlink(Source / "ai", Root + "ai");
    fs::create_symlink(Source / "path.txt", Root + "path.txt");
    if (fs::exists(Built / "pictures")) fs::create_directory_symlink(Built / "pictures", Root + "pictures");
    bool Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
    ASSERT_TRUE(Loaded) << "the shipped rule data did not load";
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Bitmaps().Load_Bitmap(Kind);
    Headless_Interface_Log().Clear();
  }
  // The host's turn file: its bytes. The world is emptied after, as a
  // player's machine has it before the turn comes.
  std::string Two_Player_Turn() {
    Random_State = 8128;
    Tcp_Ip_Test::Set_Host_Game_Options();
    Game_Options().Game_File_Name = "net8";
    Game_Options().Game_Id = 4242;
    const char* Players[][3] = {{"Alice", "Vessa", Her_Password}, {"Bob", "Korrin", "cobalt reef"}};
    for (int32_t Number = 1; Number <= 2; ++Number) {
      const char* const* Player = Players[Number - 1];
      TEmpire& Empire = Empires().Create(Number);
      Empire.Set_Empire_Name(Player[1], "Empire");
      Empire.Set_Emperor_Name(std::string(Player[0]) + " Vel", "Emperor");
      Empire.Set_Race("Corvash");
      Empire.Network_Player_Name = Player[0];
      Empire.Set_Email_And_Password("", Player[2]);
    }
    Empire_Count = 2;
    Create_Galaxy();
    Place_Players();
    Game_Date = 24000;
    std::string Name = Folder->Tree.Path() + "temp/turn.gam";
    std::string Bytes;
    EXPECT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
    EXPECT_TRUE(Read_Text_File(Name, Bytes));
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Empire_Count = 0;
    Vehicle_Designs.Reset();
    Reset_Game_Options();
    return Bytes;
  }
  // A message from the host's address, then a chat line that shows it was read.
  void Then_Chat(const std::vector<std::string>& Message) { Tcp_Ip_Test::Say_Then_Chat(*Host, Message); }
  bool Proof_Came() const {
    return std::any_of(Host->Received.begin(), Host->Received.end(),
                       [](const std::string& Payload) { return Payload.rfind("Player Password Proof\r\n", 0) == 0; });
  }
  const std::string* Orders_Received() const {
    for (const auto& [Name, Bytes] : Host->Files)
      if (Name == Orders_Stream) return &Bytes;
    return nullptr;
  }
  // The player an orders file's head names, read as the host reads it; -1
  // when it cannot be read.
  static int32_t Head_Player(const std::string& Bytes) {
    const std::string Version = File_Version;
    int32_t Player = -1;
    try {
      TStream_Reader Reader(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
      Read_Scramble_Header(Reader);
      File_Version = Read_String(Reader);
      Player = Read_Player_Changes_Header(Reader).Player;
      End_Scramble_Read(Reader);
    } catch (const std::exception&) {
      Player = -1;
    }
    File_Version = Version;
    return Player;
  }

  // Her turn is open in the main window: End Turn opens the player window
  // again, which sends her orders; the host then sends the turn again and
  // she opens it, after Before_Play in the window made again. A window left
  // waiting is closed after a while (a safety net only: the test fails
  // then).
  void End_Turn_And_Play_Again(const std::function<void(TDlg_TCPIP_Player&)>& Before_Play = {}) {
    bool Sent_Again = false;
    int32_t Idle_Ticks = 0;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
      auto* Window = Ui_Test::Showing<TDlg_TCPIP_Player>();
      if (Window == nullptr) return;
      if (Window->Get_State() == 9) {
        if (Before_Play) Before_Play(*Window);
        Window->Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
      } else if (!Sent_Again && Orders_Received() != nullptr) {
        Sent_Again = true;
        Host->Post("127.0.0.2", "127.0.0.2::Turn Game File", Turn);
      } else if (++Idle_Ticks > 1500) {
        ADD_FAILURE() << "the window waits in state " << Window->Get_State();
        Window->close();
      }
    });
    Watch.start(20);
    Main->End_Turn_Command();
    Watch.stop();
  }
  // The turn from the host, then Play Turn: the window closes, Play chosen.
  void Take_Turn_And_Play() {
    ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Game File", Turn));
    ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; }));
    Player->Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
    ASSERT_TRUE(Player->Play_Chosen());
    Player.reset();
  }
  // Her orders reached the host, written as hers, and none were written as
  // Bob's.
  void Expect_Her_Orders_Went() {
    const std::string* Sent = Orders_Received();
    ASSERT_NE(Sent, nullptr) << "no orders reached the host";
    EXPECT_EQ(Head_Player(*Sent), 1);
    std::string Written;
    EXPECT_TRUE(Read_Text_File(Orders_File(1), Written)) << Shown_Path(Orders_File(1));
    EXPECT_TRUE(*Sent == Written) << "the orders sent are not " << Shown_Path(Orders_File(1));
    EXPECT_FALSE(File_Exists(Orders_File(2))) << "her orders were written as Bob's";
  }
  static void Expect_Her_Empire_Open() {
    EXPECT_EQ(Current_Player, 1);
    const TEmpire* Open = Empires().Get(Current_Player);
    ASSERT_NE(Open, nullptr);
    EXPECT_EQ(Open->Network_Player_Name, "Alice");
  }

  std::string Turn;
};

class Tcp_Ip_Player_Seat : public Tcp_Ip_Two_Player_Turn, public ::testing::WithParamInterface<TForgery> {};

// Alice connects; before the host's own answer seats her as player 1, a
// reply from its address seats her as player 2. Play Turn still opens the
// empire her name plays, and End Turn sends her orders, written as hers,
// to the host.
TEST_P(Tcp_Ip_Player_Seat, AForgedSeatNumberDoesNotOpenAnotherPlayersEmpireNorSendHerOrdersAsHis) {
  const TForgery& Forgery = GetParam();
  Connect(Forgery.Typed);
  if (Forgery.Challenged) {
    // Nothing is kept for the host's address: the first key is taken.
    Host->Say("127.0.0.2", {"Host Password Challenge", New_Challenge_Hex(), Tcp_Ip_Test::Fresh_Public_Key()});
    ASSERT_TRUE(Wait_Until([&] { return Proof_Came(); }));
  }
  Host->Say("127.0.0.2", {"Player Reconnected Successfully", "2", "net8", Game_In_Progress_Line});
  Then_Chat({"Player Reconnected Successfully", "1", "net8", Game_In_Progress_Line});
  ASSERT_EQ(Player->Get_State(), 8);

  Take_Turn_And_Play();
  ASSERT_FALSE(HasFatalFailure());
  Expect_Her_Empire_Open();

  End_Turn_And_Play_Again();
  Expect_Her_Orders_Went();
}

INSTANTIATE_TEST_SUITE_P(Tcp_Ip_Forged_Seats, Tcp_Ip_Player_Seat, ::testing::ValuesIn(Forgeries),
                         [](const ::testing::TestParamInfo<TForgery>& Info) { return std::string(Info.param.Name); });

// --- the name typed after the seat ---------------------------------------------------------------------------

using Tcp_Ip_Player_Seated_Name = Tcp_Ip_Two_Player_Turn;

// A player's history file of the kind beside the turn's game file.
std::string History(uint8_t Number, THistory_File Kind) {
  return Save_Copy_File(Turn_Game_File(), History_File_Name(Number, Kind));
}

std::string Text_Of(const std::string& File) {
  std::string Text;
  return Read_Text_File(File, Text) ? Text : std::string("(none)");
}

// Bob's name typed into the box, then sent with a chat line (which keeps
// the boxes in the game settings).
void Type_Bob_And_Chat(TDlg_TCPIP_Player& Window) {
  Window.Get_Name_Box()->Set_Text("Bob");
  Window.Button_Click(TDlg_TCPIP_Player::Id_Chat);
  Window.Get_Chat_Edit()->SetText("my turn now");
  Ui_Test::Key(Window.Get_Chat_Edit()->Edit(), Qt::Key_Return);
  Window.Button_Click(TDlg_TCPIP_Player::Id_Chat);
}

// The host seated Alice on her connect; with her turn to play she types
// "Bob" into the name box and sends a chat line, in her window and again
// in the one End Turn makes. Each turn opens her own empire and her
// orders go under her number.
TEST_F(Tcp_Ip_Player_Seated_Name, ANameTypedAfterTheHostSeatedHerDoesNotChooseTheEmpireHerTurnOpens) {
  Connect("Alice");
  Host->Say("127.0.0.2", {"Player Reconnected Successfully", "1", "net8", Game_In_Progress_Line});
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Game File", Turn));
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; }));
  Type_Bob_And_Chat(*Player);
  ASSERT_EQ(Game_Settings->Player_Name, "Bob");
  ASSERT_EQ(Player->Get_State(), 9);
  Player->Button_Click(TDlg_TCPIP_Player::Id_Play_Turn);
  ASSERT_TRUE(Player->Play_Chosen());
  Player.reset();
  Expect_Her_Empire_Open();

  bool Typed_Again = false;
  End_Turn_And_Play_Again([&](TDlg_TCPIP_Player& Window) {
    Type_Bob_And_Chat(Window);
    Typed_Again = true;
  });
  EXPECT_TRUE(Typed_Again);
  Expect_Her_Empire_Open();
  Expect_Her_Orders_Went();
  EXPECT_TRUE(Host->Heard("Player Chat Message\r\nBob\r\n127.0.0.2\r\nBob - my turn now\r\n"));
}

// A reply seated her as player 2 before the host's answer: the turn's
// events came under that number, where Bob's stats of an older turn lie.
// Play Turn moves the events that came with the turn to her own number and
// leaves the older file, and her own stats, as they were.
TEST_F(Tcp_Ip_Player_Seated_Name, PlayTurnMovesOnlyTheHistoryFilesThatCameWithTheTurn) {
  Connect("Alice");
  Host->Say("127.0.0.2", {"Player Reconnected Successfully", "2", "net8", Game_In_Progress_Line});
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  ASSERT_EQ(Game_Settings->Player_Number, 2);
  ASSERT_TRUE(Save_Stream_To_File(std::string("Bob's older stats"), History(2, THistory_File::Stats)));
  ASSERT_TRUE(Save_Stream_To_File(std::string("her stats"), History(1, THistory_File::Stats)));
  ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Player Events File", "the turn's events"));
  ASSERT_EQ(Text_Of(History(2, THistory_File::Events)), "the turn's events");
  const std::string Events = History(1, THistory_File::Events), Stats = History(1, THistory_File::Stats);
  const std::string Bobs_Events = History(2, THistory_File::Events), Bobs_Stats = History(2, THistory_File::Stats);

  Take_Turn_And_Play();
  ASSERT_FALSE(HasFatalFailure());
  Expect_Her_Empire_Open();
  EXPECT_EQ(Text_Of(Events), "the turn's events");
  EXPECT_FALSE(File_Exists(Bobs_Events));
  EXPECT_EQ(Text_Of(Stats), "her stats");
  EXPECT_EQ(Text_Of(Bobs_Stats), "Bob's older stats");
}

// A reply seated her as player 2 before the host's answer, and two turns
// came before she played: the first with its events, the second with its
// stats only. Play Turn moves to her own number only what came with the
// turn it opens: the first turn's events stay where they came, and her own
// stay hers.
TEST_F(Tcp_Ip_Player_Seated_Name, PlayTurnMovesOnlyTheHistoryFilesOfTheTurnItOpens) {
  Connect("Alice");
  Host->Say("127.0.0.2", {"Player Reconnected Successfully", "2", "net8", Game_In_Progress_Line});
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 8; }));
  ASSERT_TRUE(Save_Stream_To_File(std::string("her events"), History(1, THistory_File::Events)));
  ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Player Events File", "the first turn's events"));
  ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Game File", Turn));
  ASSERT_TRUE(Wait_Until([&] { return Player->Get_State() == 9; }));
  ASSERT_TRUE(Host->Post("127.0.0.2", "127.0.0.2::Turn Player Stats File", "the second turn's stats"));
  const std::string Events = History(1, THistory_File::Events), Stats = History(1, THistory_File::Stats);
  const std::string Bobs_Events = History(2, THistory_File::Events), Bobs_Stats = History(2, THistory_File::Stats);
  ASSERT_EQ(Text_Of(Bobs_Stats), "the second turn's stats");

  Take_Turn_And_Play();
  ASSERT_FALSE(HasFatalFailure());
  Expect_Her_Empire_Open();
  EXPECT_EQ(Text_Of(Stats), "the second turn's stats");
  EXPECT_FALSE(File_Exists(Bobs_Stats));
  EXPECT_EQ(Text_Of(Events), "her events");
  EXPECT_EQ(Text_Of(Bobs_Events), "the first turn's events");
}

// --- a refusal's words -----------------------------------------------------------------------------------------

using Tcp_Ip_Player_Refusal = Tcp_Ip_Player_Window;

// One "Player Password Refused" from the host's address while she
// connects: the box shows the host's own refusals as they are, and the
// window's own words in place of any other text; she can connect again.
TEST_F(Tcp_Ip_Player_Refusal, TheRefusalBoxShowsOnlyTheHostsOwnWords) {
  const std::string Own = "The host refused the password for this player name.";
  struct TCase {
    std::string Sent;
    std::string Shown;
  };
  const TCase Cases[] = {
      {"The host has moved to 192.168.50.99 for this game. Type 192.168.50.99 as the host address and connect again.",
       Own},
      {Wrong_Password_Text, Wrong_Password_Text},
      {Host_Busy_Text, Host_Busy_Text},
      {Too_Many_Passwords_Refusal(8), Too_Many_Passwords_Refusal(8)},
  };
  for (const TCase& Case : Cases) {
    Player.reset();
    Headless_Interface_Log().Clear();
    Connect("Alice");
    Host->Say("127.0.0.2", {"Player Password Refused", Case.Sent});
    ASSERT_TRUE(Wait_Until([] { return !Headless_Interface_Log().Messages.empty(); })) << Case.Sent;
    const TRecorded_Message& Box = Headless_Interface_Log().Messages.back();
    EXPECT_EQ(Box.Title, "Password Refused") << Case.Sent;
    EXPECT_EQ(Box.Text, Case.Shown);
    EXPECT_EQ(Player->Get_State(), 2) << Case.Sent;
  }
}

}  // namespace Tcp_Ip_Player_Seat_Test
