// The command-line host as a server runs it: the built program in a child
// process over a program folder of the test's own, with no display. The
// games are made here with the shipped rule data, the runs' effects read
// back from the files they leave.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "turns/CommandLineTurn.h"
#include "turns/GameFiles.h"
#include "turns/HistoryFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"
#include "turns/RandomEvents.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string Program = std::string(ORQ_ASSETS_DIR) + "/orq";

struct TRun {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

std::string Read_All(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

void Write_All(const fs::path& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }

// A program folder of its own: the built program, a copy of the rule data
// (a test may spoil it), the build's pictures, sounds and music, and empty
// save and history folders. The game is made in this process over it.
class HostCommandLine : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(Program)) GTEST_SKIP() << "no built program here (the sanitizer build has none)";
    static int Count = 0;
    Folder = fs::path(ORQ_ASSETS_DIR) / "host_runs" / (std::to_string(getpid()) + "_" + std::to_string(++Count));
    fs::remove_all(Folder);
    fs::create_directories(Folder / "savegame");
    fs::create_directories(Folder / "history");
    fs::create_directories(Folder / "store");
    fs::permissions(Folder / "store", fs::perms::owner_all);
    // The program's folder is where it lies: a link of its own here.
    std::error_code Ec;
    fs::create_hard_link(Program, Folder / "orq", Ec);
    if (Ec) fs::copy_file(Program, Folder / "orq");
    const fs::path Build(ORQ_ASSETS_DIR), Source(ORQ_SOURCE_DIR);
    fs::copy(Source / "data", Folder / "data", fs::copy_options::recursive);
    fs::copy_file(Source / "path.txt", Folder / "path.txt");
    for (const char* Shared : {"pictures", "sounds", "music", "ai"})
      if (fs::exists(Build / Shared)) fs::create_directory_symlink(fs::canonical(Build / Shared), Folder / Shared);

    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Saved_Settings = std::move(Game_Settings);
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder((Folder / "store").string());
    Program_Folder = Folder.string() + "/";
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    bool Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
    ASSERT_TRUE(Loaded) << "the shipped rule data did not load";
    Use_Minimum_Password_Hash_Limits();
  }
  void TearDown() override {
    if (Folder.empty()) return;
    Free_All_Data_Files();
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Reset_Game_Options();
    Use_Interactive_Password_Hash_Limits();
    Set_Settings_Store_Folder(Saved_Store);
    Game_Settings = std::move(Saved_Settings);
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
    std::error_code Ec;
    fs::permissions(Folder / "history", fs::perms::owner_all, Ec);
    fs::remove_all(Folder, Ec);
    fs::remove(Folder.parent_path(), Ec);  // only when no other run's folder is left in it
  }

  // A new simultaneous game of Players human empires on a small galaxy,
  // saved as savegame/<Name>; the Game Master's password is "gate".
  void New_Game(const std::string& Name, int32_t Players) {
    Start_Fresh_World(1234);
    TGame_Options& Options = Game_Options();
    Options.Quadrant_Size = 1;
    Options.Turn_Based_Movement = false;
    Options.Simultaneous_Movement = true;
    Options.Play_Style = 2;
    Options.Game_File_Name = Name;
    Options.Set_Master_Password("gate");
    for (int32_t P = 1; P <= Players; ++P) {
      TEmpire& Empire = Empires().Create(P);
      Empire.Empire_Name = "Realm " + std::to_string(P);
      Empire.Set_Atmosphere(static_cast<uint8_t>(1 + P % 5));
      Empire.Set_Planet_Surface(static_cast<uint8_t>(1 + P % 2));
    }
    Empire_Count = static_cast<uint8_t>(Players);
    Create_Galaxy();
    Place_Players();
    Game_Date = 24000;
    Turn_Counter = 0;
    Options.Compute_Data_Checksums();
    std::string Path = Save("savegame/" + Name);
    ASSERT_FALSE(Path.empty()) << Last_Game_File_Error();
  }
  // Saves with this process's history folder, then removes that folder: the
  // history folder holds only what the runs leave.
  std::string Save(const std::string& Relative) {
    std::string Name = Program_Folder + Relative;
    const bool Saved = Save_Game(false, false, Name, true);
    Remove_Run_History_Folder();
    return Saved ? Name : std::string();
  }

  // The date of a game file, read back in this process.
  int32_t Date_Of(const std::string& Relative) {
    return Load_Game(Program_Folder + Relative, false, true, false, true, false) ? Game_Date : -1;
  }

  // The program over this folder, no display, its own settings store; at
  // most a minute (a run that waits for a click fails here, not forever).
  TRun Run(const std::vector<std::string>& Arguments, const std::map<std::string, std::string>& Extra = {}) {
    return Finish(Start(Arguments, Extra));
  }
  // The same in two steps, so that a test may do something to the run (kill
  // it) before it ends. 0 when it could not be started.
  pid_t Start(const std::vector<std::string>& Arguments, const std::map<std::string, std::string>& Extra = {}) {
    const fs::path Out = Folder / "run.out", Err = Folder / "run.err";
    std::vector<std::string> Env;
    for (char** E = environ; *E != nullptr; ++E) {
      const std::string Entry(*E);
      const std::string Key = Entry.substr(0, Entry.find('='));
      if (Key != "DISPLAY" && Key != "WAYLAND_DISPLAY" && Key != "QT_QPA_PLATFORM" && Key != "XDG_CONFIG_HOME" &&
          Key != "XDG_RUNTIME_DIR")
        Env.push_back(Entry);
    }
    Env.push_back("XDG_CONFIG_HOME=" + (Folder / "store").string());
    // The toolkit's own remark about a missing runtime folder is no line of ours.
    Env.push_back("XDG_RUNTIME_DIR=" + (Folder / "store").string());
    for (const auto& [Key, Value] : Extra) Env.push_back(Key + "=" + Value);
    std::vector<std::string> Args = {(Folder / "orq").string()};
    Args.insert(Args.end(), Arguments.begin(), Arguments.end());
    std::vector<char*> Argv, Envp;
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    for (std::string& E : Env) Envp.push_back(E.data());
    Envp.push_back(nullptr);

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 1, Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&Actions, 2, Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t Child = 0;
    const int Spawned = posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv.data(), Envp.data());
    posix_spawn_file_actions_destroy(&Actions);
    return Spawned == 0 ? Child : 0;
  }
  TRun Finish(pid_t Child) {
    const fs::path Out = Folder / "run.out", Err = Folder / "run.err";
    TRun Result;
    if (Child == 0) return Result;
    int Status = 0;
    const auto Give_Up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(Child, &Status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > Give_Up) {
        kill(Child, SIGKILL);
        waitpid(Child, &Status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Result.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    Result.Out = Read_All(Out);
    Result.Err = Read_All(Err);
    return Result;
  }

  fs::path At(const std::string& Relative) const { return Folder / Relative; }
  // Everything below the savegame and history folders, relative to the
  // program folder.
  std::set<std::string> Listing() const {
    std::set<std::string> Names;
    for (const char* Sub : {"savegame", "history"})
      for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(At(Sub)))
        Names.insert(fs::relative(Entry.path(), Folder).string());
    return Names;
  }
  std::string Bytes(const std::string& Relative) const { return Read_All(At(Relative)); }
  // The stats lines of player 1's history copy beside campaign.gam.
  std::vector<std::string> Stats_Lines(const std::string& Game = "campaign") const {
    std::vector<std::string> Lines;
    std::ifstream In(At("savegame/" + Game + "_plr_1_stats.txt"));
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
  }

  fs::path Folder;

private:
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::unique_ptr<TGame_Settings> Saved_Settings;
  std::string Saved_Store;
};

bool One_Line(const std::string& Text) { return !Text.empty() && Text.find('\n') == Text.size() - 1; }

// What the README says a hosted game leaves in the savegame folder: the game,
// its movement log and combat file, the players' history copies, the
// autosaves with theirs. Nothing in the history folder once no run runs.
bool Named_In_Readme(const std::string& Entry) {
  static const std::regex Files(
      "savegame/(campaign\\.gam|campaign\\.gam_Log\\.trn|campaign\\.gam_Combat\\.cmb|"
      "campaign_plr_[0-9]+_(stats|events|log)\\.txt|AUTOSAV[0-9]\\.GAM|autosav[0-9]_plr_[0-9]+_(stats|events|log)\\.txt)");
  return std::regex_match(Entry, Files);
}

}  // namespace

// Without a display the help and the host's path run; the game and a
// player's turn say they need one, in one line, with their own exit code.
TEST_F(HostCommandLine, WithoutADisplayTheHostRunsAndThePlayersStartSaysWhy) {
  New_Game("campaign.gam", 2);
  TRun Help = Run({"--help"});
  EXPECT_EQ(Help.Exit, 0);
  EXPECT_NE(Help.Out.find("Exit codes"), std::string::npos);
  EXPECT_NE(Help.Out.find("savegame"), std::string::npos);
  EXPECT_NE(Help.Out.find("needs no display"), std::string::npos);

  for (const std::vector<std::string>& Arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"campaign.gam", "x", "1"}}) {
    const TRun Run_ = Run(Arguments);
    EXPECT_EQ(Run_.Exit, Exit_No_Display);
    EXPECT_TRUE(One_Line(Run_.Err)) << Run_.Err;
    EXPECT_NE(Run_.Err.find("display"), std::string::npos);
  }

  const TRun Wrong = Run({"campaign.gam", "nope", "-nd"});
  EXPECT_EQ(Wrong.Exit, Exit_Wrong_Host_Password);
  EXPECT_TRUE(One_Line(Wrong.Err)) << Wrong.Err;
  EXPECT_NE(Wrong.Err.find("password"), std::string::npos);

  const TRun Host = Run({"campaign.gam", "gate"});
  EXPECT_EQ(Host.Exit, Exit_Done) << Host.Err;
  EXPECT_EQ(Date_Of("savegame/campaign.gam"), 24001);
  EXPECT_TRUE(fs::exists(At("savegame/campaign.gam_Log.trn")));
  EXPECT_FALSE(fs::exists(At("savegame/campaign.gam_Log.trn.next")));
  EXPECT_FALSE(Stats_Lines().empty());
  // The run's own history folder went with it.
  EXPECT_TRUE(fs::is_empty(At("history")));
}

// A file the turn cannot write ends the turn with exit 5: the game and the
// orders files stay as they were, the previous turn's movement log too.
TEST_F(HostCommandLine, AWriteFailureEndsTheTurnWithExitFiveAndKeepsTheFiles) {
  New_Game("campaign.gam", 2);
  ASSERT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
  const std::string Game = Bytes("savegame/campaign.gam");
  const std::string Log = Bytes("savegame/campaign.gam_Log.trn");
  Write_All(At("savegame/campaign_0001.plr"), "orders");

  struct TCase {
    const char* What;
    std::function<void()> Spoil, Mend;
  };
  const TCase Cases[] = {
      {"the movement log cannot be written",
       [&] { fs::create_directories(At("savegame/campaign.gam_Log.trn.next/x")); },
       [&] { fs::remove_all(At("savegame/campaign.gam_Log.trn.next")); }},
      {"the history folder cannot take the run's files",
       [&] {
         fs::remove_all(At("history"));
         Write_All(At("history"), "not a folder");
       },
       [&] {
         fs::remove(At("history"));
         fs::create_directories(At("history"));
       }},
      {"the game's lock cannot be made",
       [&] {
         fs::remove(At("savegame/campaign.lock"));
         fs::create_directories(At("savegame/campaign.lock/x"));
       },
       [&] { fs::remove_all(At("savegame/campaign.lock")); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    C.Spoil();
    const TRun Failed = Run({"campaign.gam", "gate", "-nd"});
    C.Mend();
    EXPECT_EQ(Failed.Exit, Exit_Turn_Not_Saved) << Failed.Err;
    EXPECT_FALSE(Failed.Err.empty());
    // Paths are shown with this system's separator.
    EXPECT_EQ(Failed.Err.find('\\'), std::string::npos) << Failed.Err;
    EXPECT_EQ(Bytes("savegame/campaign.gam"), Game);
    EXPECT_EQ(Bytes("savegame/campaign.gam_Log.trn"), Log);
    EXPECT_TRUE(fs::exists(At("savegame/campaign_0001.plr")));
  }
}

// The same in this process, where the run's own history folder is known: a
// history file that cannot be written fails the turn, not the program.
TEST_F(HostCommandLine, AHistoryFileThatCannotBeWrittenFailsTheTurn) {
  New_Game("campaign.gam", 2);
  const std::string Game = Bytes("savegame/campaign.gam");
  fs::create_directories(Disk_Path(History_Stats_File(1)) + "/x");
  int32_t Exit_Code = -1;
  EXPECT_FALSE(Run_Command_Line({"campaign.gam", "gate", "-nd"}, Exit_Code));
  No_Dialogs = false;
  EXPECT_EQ(Exit_Code, Exit_Turn_Not_Saved);
  EXPECT_EQ(Bytes("savegame/campaign.gam"), Game);
  EXPECT_FALSE(fs::exists(At("savegame/campaign.gam_Log.trn")));
  EXPECT_FALSE(fs::exists(At("savegame/campaign.gam_Log.trn.next")));
  Remove_Run_History_Folder();
}

// One host per game: while a run holds the game, another changes nothing and
// says so with its own exit code.
TEST_F(HostCommandLine, ASecondHostOfTheSameGameChangesNothing) {
  New_Game("campaign.gam", 2);
  const std::string Game = Bytes("savegame/campaign.gam");
  const int Held = open(At("savegame/campaign.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(Held, 0);
  ASSERT_EQ(flock(Held, LOCK_EX), 0);
  const TRun Second = Run({"campaign.gam", "gate", "-nd"});
  close(Held);
  EXPECT_EQ(Second.Exit, Exit_Game_Busy);
  EXPECT_TRUE(One_Line(Second.Err)) << Second.Err;
  EXPECT_EQ(Bytes("savegame/campaign.gam"), Game);
  // Once it is free the game is hosted as usual.
  EXPECT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
}

// Two games hosted from one program folder keep their histories apart: a run
// neither empties nor copies out what another run has in the history folder.
TEST_F(HostCommandLine, TwoGamesAtOnceKeepTheirHistoriesApart) {
  New_Game("rival.gam", 2);
  New_Game("campaign.gam", 3);
  fs::create_directories(At("history/run_other"));
  Write_All(At("history/run_other/plr_3_stats.txt"), "another game's running file\n");
  Write_All(At("history/plr_3_stats.txt"), "another game's running file\n");
  EXPECT_EQ(Run({"rival.gam", "gate"}).Exit, Exit_Done);
  EXPECT_FALSE(fs::exists(At("savegame/rival_plr_3_stats.txt")));
  EXPECT_TRUE(fs::exists(At("history/plr_3_stats.txt")));
  EXPECT_TRUE(fs::exists(At("history/run_other/plr_3_stats.txt")));

  // Both at once.
  TRun Rival, Campaign;
  std::thread Other([&] { Rival = Run({"rival.gam", "gate"}); });
  Campaign = Run({"campaign.gam", "gate"});
  Other.join();
  EXPECT_EQ(Rival.Exit, Exit_Done) << Rival.Err;
  EXPECT_EQ(Campaign.Exit, Exit_Done) << Campaign.Err;
  EXPECT_FALSE(fs::exists(At("savegame/rival_plr_3_stats.txt")));
  EXPECT_EQ(Date_Of("savegame/rival.gam"), 24002);
  EXPECT_EQ(Date_Of("savegame/campaign.gam"), 24001);
}

// A copy under another name would overwrite the game and its history with
// the copy's: refused, and nothing changes. An autosave of the game is how a
// host rolls back.
TEST_F(HostCommandLine, ACopiedGameIsRefusedAndAnAutosaveRollsBack) {
  New_Game("campaign.gam", 2);
  std::string Autosave;
  ASSERT_TRUE(Save_Game(false, true, Autosave, true));
  Remove_Run_History_Folder();
  ASSERT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
  const size_t Per_Turn = Stats_Lines().size();
  ASSERT_GT(Per_Turn, 0u);
  ASSERT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
  ASSERT_EQ(Stats_Lines().size(), 2 * Per_Turn);
  const std::string Game = Bytes("savegame/campaign.gam");
  const std::string History = Bytes("savegame/campaign_plr_1_stats.txt");
  const std::string Autosave_File = fs::path(Disk_Path(Autosave)).filename().string();

  // Copies by any name but the game's own, an autosave renamed too.
  for (const std::string Copy : {"other.gam", "campaign.old.gam", "campaign.bak", "rollback.gam"}) {
    SCOPED_TRACE(Copy);
    fs::copy_file(At(Copy == "rollback.gam" ? "savegame/" + Autosave_File : "savegame/campaign.gam"),
                  At("savegame/" + Copy));
    const std::set<std::string> Before = Listing();
    const TRun Refused = Run({Copy, "gate", "-nd"});
    EXPECT_EQ(Refused.Exit, Exit_Game_Not_Loaded);
    EXPECT_TRUE(One_Line(Refused.Err)) << Refused.Err;
    EXPECT_NE(Refused.Err.find("\"campaign.gam\""), std::string::npos) << Refused.Err;
    EXPECT_EQ(Bytes("savegame/campaign.gam"), Game);
    EXPECT_EQ(Bytes("savegame/campaign_plr_1_stats.txt"), History);
    EXPECT_EQ(Listing(), Before);
    fs::remove(At("savegame/" + Copy));
  }

  const TRun Back = Run({Autosave_File, "gate"});
  EXPECT_EQ(Back.Exit, Exit_Done) << Back.Err;
  EXPECT_EQ(Date_Of("savegame/campaign.gam"), 24001);
  EXPECT_EQ(Stats_Lines().size(), Per_Turn) << "the autosave's history: none before its turn";
}

// The game is the file of the name given. Beside a file whose name differs
// only in case, which one is meant is unclear: refused, naming both. Alone,
// a file in capitals is hosted and saved where it was found.
TEST_F(HostCommandLine, TheExactFileIsHostedAndCaseTwinsAreRefused) {
  New_Game("campaign.gam", 2);
  const std::string Older = Bytes("savegame/campaign.gam");
  ASSERT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
  Write_All(At("savegame/CAMPAIGN.GAM"), Older);
  const std::string Game = Bytes("savegame/campaign.gam");
  const std::set<std::string> Before = Listing();
  for (const char* Given : {"campaign.gam", "CAMPAIGN.GAM", "Campaign.gam"}) {
    SCOPED_TRACE(Given);
    const TRun Twins = Run({Given, "gate", "-nd"});
    EXPECT_EQ(Twins.Exit, Exit_Game_Not_Loaded);
    EXPECT_NE(Twins.Err.find("\"campaign.gam\""), std::string::npos) << Twins.Err;
    EXPECT_NE(Twins.Err.find("\"CAMPAIGN.GAM\""), std::string::npos) << Twins.Err;
    EXPECT_EQ(Bytes("savegame/campaign.gam"), Game);
    EXPECT_EQ(Bytes("savegame/CAMPAIGN.GAM"), Older);
    EXPECT_EQ(Listing(), Before);
  }

  fs::remove(At("savegame/campaign.gam"));
  const TRun Alone = Run({"CAMPAIGN.GAM", "gate"});
  EXPECT_EQ(Alone.Exit, Exit_Done) << Alone.Err;
  EXPECT_FALSE(fs::exists(At("savegame/campaign.gam")));
  EXPECT_EQ(Date_Of("savegame/CAMPAIGN.GAM"), 24001);
}

// A run leaves only the files the README names: a refused run writes
// nothing, not even its lock; a finished run takes its lock and scratch
// folder with it; what a killed run leaves, the next run takes over and
// removes.
TEST_F(HostCommandLine, RunsLeaveOnlyTheFilesTheReadmeNames) {
  New_Game("campaign.gam", 2);
  const auto Only_Readme_Files = [this] {
    const std::set<std::string> Now = Listing();
    for (const std::string& Entry : Now) {
      if (Entry == "savegame" || Entry == "history") continue;
      EXPECT_TRUE(Named_In_Readme(Entry)) << Entry;
    }
    EXPECT_TRUE(Now.count("savegame/campaign.gam_Log.trn")) << "the turn was processed";
  };
  const std::set<std::string> Untouched = Listing();
  const std::string Game = Bytes("savegame/campaign.gam");
  EXPECT_EQ(Run({"campaign.gam", "nope", "-nd"}).Exit, Exit_Wrong_Host_Password);
  EXPECT_EQ(Listing(), Untouched);
  EXPECT_EQ(Bytes("savegame/campaign.gam"), Game);

  ASSERT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
  Only_Readme_Files();

  // Player 1's orders file is a pipe nobody writes: the run waits on it
  // holding the game, and is killed there.
  ASSERT_EQ(mkfifo(At("savegame/campaign_0001.plr").c_str(), 0644), 0);
  const pid_t Killed = Start({"campaign.gam", "gate"});
  ASSERT_NE(Killed, 0);
  const fs::path Scratch = At("history/run_" + std::to_string(Killed));
  const auto Give_Up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int Status = 0;
  while (!(fs::exists(At("savegame/campaign.lock")) && fs::exists(Scratch)) &&
         std::chrono::steady_clock::now() < Give_Up && waitpid(Killed, &Status, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  kill(Killed, SIGKILL);
  Finish(Killed);
  ASSERT_TRUE(fs::exists(At("savegame/campaign.lock")));
  ASSERT_TRUE(fs::exists(Scratch));
  fs::remove(At("savegame/campaign_0001.plr"));

  const TRun Next = Run({"campaign.gam", "gate"});
  EXPECT_EQ(Next.Exit, Exit_Done) << Next.Err;
  EXPECT_EQ(Date_Of("savegame/campaign.gam"), 24002);
  Only_Readme_Files();
}

// A turn processed again from an earlier game file replaces the history
// lines of that turn and later ones.
TEST_F(HostCommandLine, ATurnProcessedTwiceWritesItsHistoryOnce) {
  New_Game("campaign.gam", 2);
  const std::string Start = Bytes("savegame/campaign.gam");
  ASSERT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
  const size_t Per_Turn = Stats_Lines().size();
  ASSERT_GT(Per_Turn, 0u);
  ASSERT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
  Write_All(At("savegame/campaign.gam"), Start);
  ASSERT_EQ(Run({"campaign.gam", "gate"}).Exit, Exit_Done);
  const std::vector<std::string> Lines = Stats_Lines();
  ASSERT_EQ(Lines.size(), Per_Turn);
  for (const std::string& Line : Lines) EXPECT_EQ(Line.substr(5, 8), "   24001");
}

// Player numbers are read with their sign; one above the largest game is
// refused; mod folders must exist below the program folder.
TEST_F(HostCommandLine, BadPlayerNumbersAndModFolders) {
  New_Game("campaign.gam", 2);
  fs::create_directories(At("mods/real"));
  struct TCase {
    std::vector<std::string> Arguments;
    int Exit;
  };
  const TCase Cases[] = {
      {{"campaign.gam", "x", "21", "-nd"}, Exit_Game_Not_Loaded},
      {{"campaign.gam", "x", "1000", "-nd"}, Exit_Game_Not_Loaded},
      {{"campaign.gam", "x", "99999999999999999999", "-nd"}, Exit_Game_Not_Loaded},
      {{"campaign.gam", "x", "-5", "-nd"}, Exit_Wrong_Host_Password},  // the host
      {{"campaign.gam", "x", "0", "mods/none", "-nd"}, Exit_Bad_Mod_Folder},
      {{"campaign.gam", "x", "0", "../elsewhere", "-nd"}, Exit_Bad_Mod_Folder},
      {{"campaign.gam", "x", "0", "mods/real", "-nd"}, Exit_Wrong_Host_Password},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Arguments[2] + (C.Arguments.size() > 4 ? " " + C.Arguments[3] : std::string()));
    const TRun Result = Run(C.Arguments);
    EXPECT_EQ(Result.Exit, C.Exit);
    EXPECT_TRUE(One_Line(Result.Err)) << Result.Err;
  }
}

// With -nd nothing waits for a click and each failure says why on standard
// error: an error in the rule data, a missing game, a refused orders file.
TEST_F(HostCommandLine, UnderNoDialogsEveryFailureSaysWhy) {
  New_Game("campaign.gam", 2);
  const TRun Missing = Run({"nowhere.gam", "gate", "-nd"});
  EXPECT_EQ(Missing.Exit, Exit_Done);
  EXPECT_NE(Missing.Err.find("nowhere.gam"), std::string::npos) << Missing.Err;

  Write_All(At("savegame/campaign_0002.plr"), "not an orders file");
  const TRun Refused = Run({"campaign.gam", "gate", "-nd"});
  EXPECT_EQ(Refused.Exit, Exit_Done);
  EXPECT_NE(Refused.Err.find("campaign_0002.plr"), std::string::npos) << Refused.Err;

  std::string Components = Bytes("data/Components.txt");
  const std::string Field = "Tonnage Space Taken := 20";
  ASSERT_NE(Components.find(Field), std::string::npos);
  Components.replace(Components.find(Field), Field.size(), "Tonnage Space Taken := lots");
  Write_All(At("data/Components.txt"), Components);
  const TRun Bad_Data = Run({"campaign.gam", "gate", "-nd"});
  EXPECT_EQ(Bad_Data.Exit, Exit_Turn_Not_Saved);
  EXPECT_NE(Bad_Data.Err.find("rule data"), std::string::npos) << Bad_Data.Err;
  EXPECT_EQ(Date_Of("savegame/campaign.gam"), 24001);
}
