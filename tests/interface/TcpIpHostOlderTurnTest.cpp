// A host who goes back to an older turn of his network game: he loads a copy
// he saved under another name, the game's autosave or a turn kept when he
// went back before, and goes on as the TCP/IP host. A real game of the
// shipped rule data, made by the real host window on 127.0.0.1 with Alice's
// machine stood in for on 127.0.0.2; each case loads a file as one of the
// loaders does and plays a turn on from it: what the players are sent with
// the turn, what is kept, and the game's history after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/FileDialogDriving.h"
#include "empires/Empire.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/DlgGameMenu.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainCommands.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"
#include "setup/DlgStartMenu.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"
#include "source_music/DSMixer.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"
#include "turns/HistoryFiles.h"

namespace Tcp_Ip_Host_Older_Turn_Test {

namespace fs = std::filesystem;
using Tcp_Ip_Test::Host_Lines;
using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;
using Menu = TDlg_Start_Menu;

constexpr const char* Host_Address = "127.0.0.1";
constexpr const char* Player_Address = "127.0.0.2";
constexpr const char* Alices_Password = "amber tide";
constexpr const char* Question_Title = "Continue From Loaded Game";
// A name with a "." in it: its files are "rift.gam" and "Rift.v2_Log.trn".
constexpr const char* Game_Name = "Rift.v2";

std::string Alices(const std::string& Kind) { return Join_Stream_Name(Player_Address, Kind); }

// Every file of a folder by name: its bytes and its time of writing.
struct TFile_State {
  std::string Bytes;
  fs::file_time_type Written;
  bool operator==(const TFile_State&) const = default;
};
using TFolder_State = std::map<std::string, TFile_State>;
TFolder_State State_Of(const std::string& Folder) {
  TFolder_State Files;
  std::error_code Ec;
  for (const auto& Entry : fs::directory_iterator(Disk_Path(Folder), Ec)) {
    if (!Entry.is_regular_file()) continue;
    TFile_State File;
    EXPECT_TRUE(Read_Text_File(Entry.path().string(), File.Bytes, 1ull << 30)) << Entry.path();
    File.Written = Entry.last_write_time();
    Files[Entry.path().filename().string()] = File;
  }
  return Files;
}

// The folder holds exactly the files of State, with their bytes and times
// of writing (which tell a turn's movement log from a later one's).
void Put_Back(const std::string& Folder, const TFolder_State& State) {
  std::error_code Ec;
  fs::remove_all(Disk_Path(Folder), Ec);
  ASSERT_TRUE(Create_Folder(Folder));
  for (const auto& [Name, File] : State) {
    ASSERT_TRUE(Save_Stream_To_File(File.Bytes, Folder + Name));
    fs::last_write_time(Disk_Path(Folder + Name), File.Written, Ec);
    ASSERT_FALSE(Ec) << Name;
  }
}

// The lines of a history file's text whose date, in the columns From to
// From + 8, is below Below; lines without a date stay, as the game's own
// cutting leaves them.
std::string Lines_Dated_Below(const std::string& Text, size_t From, int64_t Below) {
  std::string Kept;
  size_t Start = 0;
  while (Start < Text.size()) {
    size_t End = Text.find('\n', Start);
    End = End == std::string::npos ? Text.size() : End + 1;
    const std::string Line = Text.substr(Start, End - Start);
    Start = End;
    int64_t Date = 0;
    const bool Dated = Line.size() >= From + 8 && [&] {
      try {
        size_t Used = 0;
        Date = std::stoll(Line.substr(From, 8), &Used);
        return Used > 0;
      } catch (const std::exception&) {
        return false;
      }
    }();
    if (!Dated || Date < Below) Kept += Line;
  }
  return Kept;
}
// A stats line: the player in five columns, then the date; an event line
// begins with its date.
constexpr size_t Stats_Date_Column = 5;
bool Is_Stats_Copy(const std::string& Name) { return Name.size() > 10 && Name.ends_with("_stats.txt"); }
bool Is_Events_Copy(const std::string& Name) { return Name.size() > 11 && Name.ends_with("_events.txt"); }
// The game's history as a turn of Date holds it: the score lines of Date and
// before, the events of the turns before.
std::string History_Of_Turn(const std::string& Name, const std::string& Text, int32_t Date) {
  return Is_Stats_Copy(Name) ? Lines_Dated_Below(Text, Stats_Date_Column, int64_t{Date} + 1)
                             : Lines_Dated_Below(Text, 0, Date);
}
// The dates of a history file's text past Date, one per line.
std::vector<int64_t> Dates_Past(const std::string& Name, const std::string& Text, int32_t Date) {
  std::vector<int64_t> Dates;
  const std::string Later = Text.substr(History_Of_Turn(Name, Text, Date).size());
  for (size_t Start = 0; Start < Later.size();) {
    const size_t End = std::min(Later.find('\n', Start), Later.size());
    const size_t From = Start + (Is_Stats_Copy(Name) ? Stats_Date_Column : 0);
    Dates.push_back(From + 8 <= End ? std::atoll(Later.substr(From, 8).c_str()) : -1);
    Start = End + 1;
  }
  return Dates;
}

// The turn a saved game's bytes hold (read through a scratch file).
TTurn_Ids Turn_Of(const std::string& Bytes, const std::string& Scratch) {
  TTurn_Ids Turn;
  EXPECT_TRUE(Save_Stream_To_File(Bytes, Scratch) && Read_Saved_Turn_Ids(Scratch, Turn));
  return Turn;
}

enum class TLoader { Start_Menu_Load, Start_Menu_Resume, Main_Window_Load };
enum class TFile { Game_File, Copy, Autosave, Same_Turn_Copy, Bare_Same_Turn_Copy, Kept_Newest };
// The game's file in the save folder when the host loads: as the game made
// it, moved away, or a game of another id under its name (another game
// named so, its history beside it).
enum class TGame_File { As_Made, Missing, Other_Game };

// What a host saw and what Alice was sent when he went on from a file.
struct TRun {
  bool Host_Shown = false;
  bool Menu_Again = false;
  std::vector<std::string> Questions;
  std::vector<std::string> Messages;
  // Her first turn's files, as they came; the turn's ids.
  std::vector<std::pair<std::string, std::string>> Sent_Files;
  TTurn_Ids Sent{};
  TTurn_Ids Made{};
  std::string Sent_File(const std::string& Kind) const {
    for (const auto& [Name, Bytes] : Sent_Files)
      if (Name == Alices(Kind)) return Bytes;
    return std::string();
  }
};

class Tcp_Ip_Host_Older_Turn : public Tcp_Ip_Test::TRule_Data_Machine_Test {
protected:
  void SetUp() override {
    TRule_Data_Machine_Test::SetUp();
    Use_Minimum_Password_Hash_Limits();
    TDlg_TcpIp_Host::Forget_Password_Failures();
    // Before a peer listens on them.
    Set_Game_Ports(Tcp_Ip_Test::Port_Base_Of_This_Process(), Tcp_Ip_Test::Port_Base_Of_This_Process() + 1);
  }
  void TearDown() override {
    Ui_Test::Disarm_Handlers();
    TDlg_TcpIp_Host::Forget_Password_Failures();
    Use_Interactive_Password_Hash_Limits();
    TRule_Data_Machine_Test::TearDown();
  }
  void As_Host_Machine() {
    Main.reset();
    Set_Local_Host_Addresses({Host_Address});
    Main = std::make_unique<TFrm_Tactical>();
    // The window makes its world anew: the rule data come back as the
    // program's start loads them.
    bool Loaded = Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
    ASSERT_TRUE(Loaded) << "the shipped rule data did not load";
    Game_Options().Save_Folder = Saves();
  }
  std::string Saves() const { return Folder.Tree.Path() + "saves/"; }
  std::string Backups() const { return Path_Settings->Get_Backup_Folder(); }
  std::string Game_File() const { return Saves() + "rift.gam"; }

  // Alice's orders for the turn the host holds now, posted as her window
  // sends them; the host has them once her row says so.
  void Send_Alices_Orders(TPeer& Alice) {
    ASSERT_TRUE(
        Alice.Post(Host_Address, Alices("Player Orders File"), Tcp_Ip_Test::Orders_For_Loaded_Turn(1, Scratch())));
    ASSERT_TRUE(Wait_Until([] { return Game_Settings->Session_Statuses[0] == "Orders File Received"; }));
  }
  std::string Scratch() const { return Folder.Tree.Path(); }

  // The network game "Rift" of Alice and the computers, from its first turn
  // D on to D + 3, her orders in for every turn, the game's autosave kept
  // every turn: at D + 1 the host saves a copy under another name without
  // the history (as Save Game did before it carried it); at D + 3 a copy of
  // the very turn through MENU, Save Game, and one without the history.
  void Make_Game(TPeer& Alice) {
    As_Host_Machine();
    Tcp_Ip_Test::Set_Host_Game_Options();
    Game_Options().Game_File_Name = Game_Name;
    Game_Options().Autosave_Turns = 1;
    TDlg_TcpIp_Host Host(nullptr, Main.get());
    Host.Start_New_Session();
    Host.Set_Map_Pending(true);
    Alice.Say(Host_Address, {"Player Connect", "Alice", Player_Address});
    ASSERT_TRUE(Wait_Until([] { return Get_Session_Player_Count() == 1; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
    ASSERT_TRUE(Wait_Until([&] { return Alice.Files.size() >= 2; })) << "the host's key and setup";
    std::unique_ptr<TEmpire> Empire = Setup_Test::Human_Empire("Alicia");
    Empire->Set_Email_And_Password("", Alices_Password);
    const std::string File = Scratch() + "made.emp";
    ASSERT_TRUE(Save_Empire(*Empire, File, false));
    std::string Bytes;
    ASSERT_TRUE(Read_Text_File(File, Bytes));
    ASSERT_TRUE(Alice.Post(Host_Address, Alices("Player Empire File"), Bytes));
    ASSERT_TRUE(Wait_Until([&] { return Host.Get_State() == 4; }));
    Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
    ASSERT_EQ(Host.Get_State(), 7);
    First_Date = Game_Date;
    for (int32_t Turn = 1; Turn <= 3; ++Turn) {
      Send_Alices_Orders(Alice);
      if (HasFatalFailure()) return;
      Host.Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
      ASSERT_EQ(Host.Get_State(), 7);
      ASSERT_EQ(Game_Date, First_Date + Turn);
      if (Turn == 1) {
        std::string Name = Saves() + "rift_back.gam";
        ASSERT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
      }
    }
    {
      File_Dialog_Test::TFile_Dialog_Answers Answers(Saves() + "rift_same.gam");
      Main->Do_Command(Cmd_Save_Game, false);
    }
    ASSERT_TRUE(File_Exists(Saves() + "rift_same.gam"));
    std::string Bare = Saves() + "rift_bare.gam";
    ASSERT_TRUE(Save_Game(false, false, Bare, false)) << Last_Game_File_Error();
    for (int32_t Date = First_Date + 1; Date <= First_Date + 3; ++Date)
      ASSERT_TRUE(File_Exists(Autosave_Name(Saves(), Date))) << Date;
    Host.Button_Click(TDlg_TcpIp_Host::Id_Quit);
    // Another game under the name: the newest turn with another game's id.
    ASSERT_TRUE(Load_Game(Game_File(), false, true, false, true, false)) << Last_Game_File_Error();
    Game_Options().Game_Id = Game_Options().Game_Id % 1000 + 1;
    std::string Other = Scratch() + "other.gam";
    ASSERT_TRUE(Save_Game(false, false, Other, false)) << Last_Game_File_Error();
    ASSERT_TRUE(Read_Text_File(Other, Other_Game, 1ull << 30));
  }

  std::string File_Of(TFile File) const {
    switch (File) {
      case TFile::Game_File: return Game_File();
      case TFile::Autosave: return Autosave_Name(Saves(), First_Date + 1);
      case TFile::Same_Turn_Copy: return Saves() + "rift_same.gam";
      case TFile::Bare_Same_Turn_Copy: return Saves() + "rift_bare.gam";
      // Where the first keep of the newest turn's date goes.
      case TFile::Kept_Newest: return Backups() + "rift_" + std::to_string(First_Date + 3) + ".gam";
      default: return Saves() + "rift_back.gam";
    }
  }

  // The host loads Loaded as Loader does, answers Yes (or No) to going on
  // from it, and goes on as the TCP/IP host: Alice, back with her password,
  // is sent the turn, her orders for it are taken, and Process Turn (after
  // a Play Turn the host did not finish, when asked) makes the next turn.
  void Go_On(TPeer& Alice, TLoader Loader, const std::string& Loaded, bool Yes, bool Play_First, TRun& Run) {
    ASSERT_NO_FATAL_FAILURE(As_Host_Machine());
    Main->Setup_Screen();
    Game_Settings->Host_Chat.clear();
    Alice.Files.clear();
    Alice.Received.clear();
    Interface_Hooks().Ask_Yes_No = [&Run, Yes](const std::string& Title, const std::string& Text) {
      Run.Questions.push_back(Title);
      if (Title == Question_Title) Run.Messages.push_back(Text);
      return Title != Question_Title || Yes;
    };
    Interface_Hooks().Show_Ok_Message = [&Run](const std::string& Title, const std::string& Text) {
      Run.Messages.push_back(Title + ": " + Text);
    };
    Ui_Test::When_Showing<TDlg_TcpIp_Host>([&, Play_First](TDlg_TcpIp_Host* Host) {
      Run.Host_Shown = true;
      const auto Quit = [Host] { Host->Button_Click(TDlg_TcpIp_Host::Id_Quit); };
      ASSERT_TRUE(Alice.Claim_Seat(Host_Address, "Alice", Alices_Password)) << (Quit(), "no challenge");
      ASSERT_TRUE(Wait_Until([] { return Game_Settings->Session_Statuses[0] == "Connected"; })) << (Quit(), "");
      Host->Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
      // The game file comes last of a turn's files.
      ASSERT_TRUE(Wait_Until([&] {
        return std::any_of(Alice.Files.begin(), Alice.Files.end(),
                           [](const auto& File) { return File.first == Alices("Turn Game File"); });
      })) << (Quit(), "no turn sent");
      Run.Sent_Files = Alice.Files;
      Run.Sent = Turn_Of(Run.Sent_File("Turn Game File"), Scratch() + "sent.gam");
      // Her orders are made from the turn she was sent.
      Send_Alices_Orders(Alice);
      if (Play_First) {
        // The host goes to play his turn and changes his mind at the sign-in.
        Ui_Test::When_Showing<TDlg_Player_Sign_In>([](TDlg_Player_Sign_In* Sign_In) { Sign_In->Button_Click(2); });
        Host->Button_Click(TDlg_TcpIp_Host::Id_Play_Turn);
        EXPECT_FALSE(Host->Play_Chosen());
      }
      Host->Button_Click(TDlg_TcpIp_Host::Id_Process_Turn);
      EXPECT_EQ(Host->Get_State(), 7);
      Run.Made = Loaded_Turn_Ids();
      Quit();
    });
    switch (Loader) {
      case TLoader::Start_Menu_Load:
      case TLoader::Start_Menu_Resume: {
        File_Dialog_Test::TFile_Dialog_Answers Answers(Loaded);
        Machine_Options.Last_Saved_Game_Name = Loaded;
        Menu Start_Menu;
        Start_Menu.Skip_Intro();
        Start_Menu.Button_Click(Loader == TLoader::Start_Menu_Load ? Menu::Btn_Load_Game : Menu::Btn_Resume_Game);
        EXPECT_FALSE(Start_Menu.Game_Chosen());
        break;
      }
      case TLoader::Main_Window_Load: {
        File_Dialog_Test::TFile_Dialog_Answers Answers(Loaded);
        Main->Set_Window_Visible(true);
        // Declined, the player chooses again at the start menu: he quits there.
        Ui_Test::When_Showing<TDlg_Start_Menu>([&Run](TDlg_Start_Menu* Start_Menu) {
          Run.Menu_Again = true;
          Start_Menu->Button_Click(Menu::Btn_Quit_Game);
        });
        Ui_Test::When_Showing<TDlg_Game_Menu>([](TDlg_Game_Menu* Game_Menu) { Game_Menu->Button_Click(2); });
        Main->Do_Command(Cmd_Game_Menu, false);
        EXPECT_TRUE(Main->Is_Closed());
        EXPECT_EQ(Run.Menu_Again, !Yes);
        break;
      }
    }
    Ui_Test::Disarm_Handlers();
  }

  int32_t First_Date = 0;
  std::string Other_Game;
};

// Each case loads a file of the game as a loader does and answers Yes to
// going on as the TCP/IP host. A file of another turn than the game's file
// (another date, or another turn of its date) asks the host once whether
// the game goes on from it: on Yes Alice is sent the turn loaded with the
// movement log and combat file of that turn alone, her orders for it are
// taken, and the next turn is made from it with no one left out; the newer
// game is kept in the backup folder with the files of its turn, beside any
// turn kept before, and with no game file the files of a turn left beside
// its name are kept. On No no file of the game changes and no host window
// opens. The game's own file, or a copy of its very turn, goes on with no
// question. Whatever the file and the button, the history Alice is sent is
// the game's up to the turn loaded, and the turn made adds to it.
TEST_F(Tcp_Ip_Host_Older_Turn, TheHostGoesOnFromTheFileHeLoadedOnlyWhenHeSaysSo) {
  TPeer Alice(Player_Address);
  Make_Game(Alice);
  if (HasFatalFailure()) return;
  // Three quiet turns bring Alice no news: her events are written in as
  // each turn would have, into the history each save carries (those of the
  // turns before its own).
  for (const auto& [Save, Date] : std::vector<std::pair<std::string, int32_t>>{
           {Game_File(), First_Date + 3},
           {Saves() + "rift_same.gam", First_Date + 3},
           {Autosave_Name(Saves(), First_Date + 1), First_Date + 1},
           {Autosave_Name(Saves(), First_Date + 2), First_Date + 2},
           {Autosave_Name(Saves(), First_Date + 3), First_Date + 3}}) {
    std::string Events;
    for (int32_t Day = First_Date; Day < Date; ++Day) Events += History_Event_Line(Day, 2, "Contact made") + "\n";
    const std::string Copy = Save_Copy_File(Save, History_File_Name(1, THistory_File::Events));
    ASSERT_TRUE(!File_Exists(Copy) && Save_Stream_To_File(Events, Copy)) << Copy;
  }
  const TFolder_State Saves_Made = State_Of(Saves());
  const TFolder_State Backups_Made = State_Of(Backups());
  // The newest turn's movement log and combat file, named after the
  // game's whole name.
  const std::string Movement_Log = fs::path(Movement_Log_File(Saves(), Game_Name)).filename().string();
  const std::string Combat_File = fs::path(Turn_Combat_File(Saves(), Game_Name)).filename().string();
  ASSERT_EQ(Saves_Made.count(Movement_Log), 1u);
  ASSERT_EQ(Saves_Made.count(Combat_File), 1u);
  // The game's history, beside its file: Alice's and every other empire's.
  std::map<std::string, std::string> History;
  for (const auto& [Name, File] : Saves_Made)
    if (Name.rfind("rift_plr_", 0) == 0 && (Is_Stats_Copy(Name) || Is_Events_Copy(Name)))
      History[Name.substr(5)] = File.Bytes;
  // Her score lines: a line for every turn made from the first one.
  const std::vector<int64_t> Scored = Dates_Past("plr_1_stats.txt", History["plr_1_stats.txt"], First_Date - 1);
  for (int32_t Date = First_Date + 1; Date <= First_Date + 3; ++Date)
    ASSERT_GE(std::count(Scored.begin(), Scored.end(), Date), 1) << Date;
  ASSERT_FALSE(History["plr_1_events.txt"].empty());
  // The copy saved through MENU, Save Game carries the history.
  ASSERT_TRUE(Saves_Made.count("rift_same_plr_1_stats.txt") == 1 &&
              Saves_Made.at("rift_same_plr_1_stats.txt").Bytes == History["plr_1_stats.txt"]);

  const struct {
    const char* Label;
    TLoader Loader;
    TFile File;
    // Before the load, the host went back once, to the turn before the
    // newest, and made that turn anew: the newest is kept, and the game's
    // file is another turn of its date.
    bool Gone_Back;
    TGame_File Game_File_Is;
    bool Asked;
    bool Yes;
    bool Play_First;
    // The turn's movement log and combat file go with it: those of the
    // turn loaded, the game's newest.
    bool Turn_Files_Sent;
    // Nothing of the game carries its history: a copy without it, and no
    // game file of the game.
    bool No_History;
  } Cases[] = {
      {"start menu Load Game, a copy of turn N", TLoader::Start_Menu_Load, TFile::Copy, false, TGame_File::As_Made,
       true, true, false, false, false},
      {"start menu Resume Game, a copy of turn N", TLoader::Start_Menu_Resume, TFile::Copy, false, TGame_File::As_Made,
       true, true, false, false, false},
      {"MENU, Load, a copy of turn N", TLoader::Main_Window_Load, TFile::Copy, false, TGame_File::As_Made, true, true,
       false, false, false},
      {"start menu Load Game, the autosave of turn N", TLoader::Start_Menu_Load, TFile::Autosave, false,
       TGame_File::As_Made, true, true, false, false, false},
      {"MENU, Load, the autosave of turn N", TLoader::Main_Window_Load, TFile::Autosave, false, TGame_File::As_Made,
       true, true, false, false, false},
      {"start menu Load Game, a copy of turn N, Play Turn first", TLoader::Start_Menu_Load, TFile::Copy, false,
       TGame_File::As_Made, true, true, true, false, false},
      {"MENU, Load, the autosave of turn N, Play Turn first", TLoader::Main_Window_Load, TFile::Autosave, false,
       TGame_File::As_Made, true, true, true, false, false},
      {"start menu Resume Game, a copy, no game file", TLoader::Start_Menu_Resume, TFile::Copy, false,
       TGame_File::Missing, true, true, false, false, true},
      {"start menu Load Game, a copy of the very turn, no game file", TLoader::Start_Menu_Load, TFile::Same_Turn_Copy,
       false, TGame_File::Missing, true, true, false, true, false},
      {"start menu Load Game, a copy of the newest turn, no game file, that date made anew since",
       TLoader::Start_Menu_Load, TFile::Same_Turn_Copy, true, TGame_File::Missing, true, true, false, false, false},
      {"start menu Load Game, the newest turn kept, that date made anew since", TLoader::Start_Menu_Load,
       TFile::Kept_Newest, true, TGame_File::As_Made, true, true, false, true, false},
      {"start menu Load Game, a copy of turn N, the game's name taken by another game", TLoader::Start_Menu_Load,
       TFile::Copy, false, TGame_File::Other_Game, true, true, false, false, true},
      {"start menu Load Game, a copy of turn N, No", TLoader::Start_Menu_Load, TFile::Copy, false, TGame_File::As_Made,
       true, false, false, false, false},
      {"MENU, Load, the autosave of turn N, No", TLoader::Main_Window_Load, TFile::Autosave, false, TGame_File::As_Made,
       true, false, false, false, false},
      {"start menu Load Game, the game's file", TLoader::Start_Menu_Load, TFile::Game_File, false, TGame_File::As_Made,
       false, true, false, true, false},
      {"MENU, Load, the game's file, Play Turn first", TLoader::Main_Window_Load, TFile::Game_File, false,
       TGame_File::As_Made, false, true, true, true, false},
      {"start menu Resume Game, a copy of the very turn", TLoader::Start_Menu_Resume, TFile::Same_Turn_Copy, false,
       TGame_File::As_Made, false, true, false, true, false},
      {"MENU, Load, a copy of the very turn", TLoader::Main_Window_Load, TFile::Same_Turn_Copy, false,
       TGame_File::As_Made, false, true, false, true, false},
      {"start menu Load Game, a copy of the very turn without the history", TLoader::Start_Menu_Load,
       TFile::Bare_Same_Turn_Copy, false, TGame_File::As_Made, false, true, false, true, false},
      {"MENU, Load, a copy of the very turn without the history, Play Turn first", TLoader::Main_Window_Load,
       TFile::Bare_Same_Turn_Copy, false, TGame_File::As_Made, false, true, true, true, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    ASSERT_NO_FATAL_FAILURE(Put_Back(Saves(), Saves_Made));
    ASSERT_NO_FATAL_FAILURE(Put_Back(Backups(), Backups_Made));
    const std::string Loaded = File_Of(Case.File);
    if (Case.Gone_Back) {
      TRun Back;
      ASSERT_NO_FATAL_FAILURE(
          Go_On(Alice, TLoader::Start_Menu_Load, Autosave_Name(Saves(), First_Date + 2), true, false, Back));
      ASSERT_TRUE(Back.Host_Shown);
      TTurn_Ids Kept{}, Remade{};
      ASSERT_TRUE(Read_Saved_Turn_Ids(File_Of(TFile::Kept_Newest), Kept) && Read_Saved_Turn_Ids(Game_File(), Remade));
      ASSERT_EQ(Remade.Date, Kept.Date);
      ASSERT_NE(Remade.Turn_Id, Kept.Turn_Id);
    }
    if (Case.Game_File_Is == TGame_File::Missing) {
      ASSERT_TRUE(fs::remove(Disk_Path(Game_File())));
    }
    if (Case.Game_File_Is == TGame_File::Other_Game) {
      ASSERT_TRUE(Save_Stream_To_File(Other_Game, Game_File()));
    }
    if (Case.Game_File_Is == TGame_File::Missing && Case.File == TFile::Copy) {
      // Copied since, so written after the newest turn's movement log:
      // only the log's stardate tells it is another turn's.
      std::error_code Ec;
      fs::last_write_time(Disk_Path(Loaded), fs::file_time_type::clock::now(), Ec);
      ASSERT_FALSE(Ec);
    }
    const TFolder_State Saves_Before = State_Of(Saves());
    const TFolder_State Backups_Before = State_Of(Backups());
    TTurn_Ids Loaded_Turn{};
    ASSERT_TRUE(Read_Saved_Turn_Ids(Loaded, Loaded_Turn));

    TRun Run;
    ASSERT_NO_FATAL_FAILURE(Go_On(Alice, Case.Loader, Loaded, Case.Yes, Case.Play_First, Run));

    EXPECT_EQ(std::count(Run.Questions.begin(), Run.Questions.end(), Question_Title), Case.Asked ? 1 : 0);
    EXPECT_EQ(Run.Host_Shown, Case.Yes);
    if (!Case.Yes) {
      EXPECT_TRUE(State_Of(Saves()) == Saves_Before) << "a file of the game changed";
      EXPECT_TRUE(State_Of(Backups()) == Backups_Before) << "a file was kept";
      continue;
    }
    EXPECT_EQ(Run.Sent.Date, Loaded_Turn.Date);
    EXPECT_EQ(Run.Sent.Game_Id, Loaded_Turn.Game_Id);
    EXPECT_EQ(Run.Sent.Turn_Id, Loaded_Turn.Turn_Id);
    EXPECT_EQ(Run.Made.Date, Loaded_Turn.Date + 1);
    EXPECT_EQ(Run.Made.Game_Id, Loaded_Turn.Game_Id);
    EXPECT_EQ(Host_Lines("The turn leaves out the orders of"), 0u);
    EXPECT_EQ(Host_Lines("The orders of Alice were refused"), 0u);
    TTurn_Ids On_Disk;
    EXPECT_TRUE(Read_Saved_Turn_Ids(Game_File(), On_Disk));
    EXPECT_EQ(On_Disk.Date, Loaded_Turn.Date + 1);
    const TFolder_State Backups_After = State_Of(Backups());

    // The movement log and combat file sent are those of the turn loaded,
    // or none: never the newer turn's.
    EXPECT_EQ(Run.Sent_File("Turn Movement Log File"),
              Case.Turn_Files_Sent ? Saves_Made.at(Movement_Log).Bytes : std::string());
    EXPECT_EQ(Run.Sent_File("Turn Combat Log File"),
              Case.Turn_Files_Sent ? Saves_Made.at(Combat_File).Bytes : std::string());

    // Nothing kept before is changed or lost: a second keep of one date
    // takes another name. (The host's copies of the orders it took are no
    // kept turn.)
    for (const auto& [Name, File] : Backups_Before)
      if (fs::path(Name).extension() != ".plr") {
        EXPECT_TRUE(Backups_After.count(Name) == 1 && Backups_After.at(Name).Bytes == File.Bytes) << Name;
      }
    if (Case.Asked && Case.Game_File_Is != TGame_File::Missing) {
      // The newer game is a file still, where the host was told it is,
      // with the files of its turn beside it, each under its own name, as
      // a game of the kept file's base name has them.
      std::string Kept_As;
      for (const auto& [Name, File] : Backups_After)
        if (Backups_Before.count(Name) == 0 && File.Bytes == Saves_Before.at("rift.gam").Bytes)
          Kept_As = Backups() + Name;
      EXPECT_FALSE(Kept_As.empty()) << "the newer game was lost";
      if (Kept_As.empty()) continue;
      EXPECT_TRUE(std::any_of(Run.Messages.begin(), Run.Messages.end(), [&](const std::string& Text) {
        return Text.find(Shown_Path(Kept_As)) != std::string::npos;
      })) << "the host was not told where it is";
      std::vector<std::pair<std::string, std::string>> Kept_Files = {
          {Movement_Log, Movement_Log_File(Backups(), Save_Copy_Base(Kept_As))},
          {Combat_File, Turn_Combat_File(Backups(), Save_Copy_Base(Kept_As))}};
      for (const auto& [Name, File] : Saves_Before)
        if (Name.rfind("rift_plr_", 0) == 0) Kept_Files.emplace_back(Name, Save_Copy_File(Kept_As, Name.substr(5)));
      for (const auto& [Name, Kept_Name] : Kept_Files) {
        std::string Kept_Bytes;
        EXPECT_TRUE(Read_Text_File(Kept_Name, Kept_Bytes, 1ull << 30)) << Kept_Name;
        EXPECT_TRUE(Kept_Bytes == Saves_Before.at(Name).Bytes) << Kept_Name;
      }
    }
    if (Case.Game_File_Is == TGame_File::Missing) {
      // No game is kept; the movement log and combat file left beside the
      // missing game file are kept unless they went with the turn.
      for (const auto& [Name, File] : Backups_After)
        EXPECT_TRUE(Backups_Before.count(Name) == 1 || fs::path(Name).extension() != ".gam") << Name;
      for (const std::string& Name : {Movement_Log, Combat_File}) {
        const bool Kept = std::any_of(Backups_After.begin(), Backups_After.end(), [&](const auto& File) {
          return Backups_Before.count(File.first) == 0 && File.second.Bytes == Saves_Before.at(Name).Bytes;
        });
        EXPECT_TRUE(Kept || Case.Turn_Files_Sent) << Name << " was lost";
      }
    }

    // The history sent is the game's up to the turn loaded; the turn made
    // adds its own lines to it and keeps every earlier one, whether a Play
    // Turn came first or not.
    const std::map<std::string, std::string> No_History;
    for (const auto& [Name, Text] : Case.No_History ? No_History : History) {
      const std::string Up_To_Turn = History_Of_Turn(Name, Text, Loaded_Turn.Date);
      if (Name == "plr_1_stats.txt") {
        EXPECT_EQ(Run.Sent_File("Turn Player Stats File"), Up_To_Turn);
      }
      if (Name == "plr_1_events.txt") {
        EXPECT_EQ(Run.Sent_File("Turn Player Events File"), Up_To_Turn);
      }
      std::string After;
      EXPECT_TRUE(Read_Text_File(Saves() + "rift_" + Name, After, 1ull << 30)) << Name;
      EXPECT_EQ(History_Of_Turn(Name, After, Loaded_Turn.Date), Up_To_Turn) << Name;
      // Only the turn made has score lines past the turn loaded; events
      // are dated by the turn they happened in, the one loaded.
      const std::vector<int64_t> Made = Dates_Past(Name, After, Loaded_Turn.Date);
      if (Is_Stats_Copy(Name)) {
        EXPECT_FALSE(Made.empty()) << Name << ": no line of the turn made";
      }
      EXPECT_TRUE(std::all_of(Made.begin(), Made.end(), [&](int64_t Date) {
        return Is_Stats_Copy(Name) ? Date == Loaded_Turn.Date + 1 : Date == Loaded_Turn.Date;
      })) << Name << ": lines of other turns\n" << After;
    }
    if (Case.No_History) {
      EXPECT_EQ(Run.Sent_File("Turn Player Stats File"), "");
      std::string After;
      EXPECT_TRUE(Read_Text_File(Saves() + "rift_plr_1_stats.txt", After, 1ull << 30));
      EXPECT_EQ(History_Of_Turn("plr_1_stats.txt", After, Loaded_Turn.Date), "") << "another game's history";
    }
  }
}

}  // namespace Tcp_Ip_Host_Older_Turn_Test
