#include "turns/HistoryFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "galaxy/VesselWorld.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "turns/GameFileNames.h"

namespace {

using Lines = std::vector<std::string>;

class HistoryFilesTest : public vessel_test::Vessel_World {
protected:
  void SetUp() override {
    Vessel_World::SetUp();
    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Saved_Settings = std::move(Game_Settings);
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Date = 24011;
  }
  void TearDown() override {
    Game_Settings = std::move(Saved_Settings);
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
    Vessel_World::TearDown();
  }

  Lines File_Lines(const std::string& Relative) const {
    Lines Read;
    Read_Text_Lines(Program_Folder + Relative, Read);
    return Read;
  }
  bool Exists(const std::string& Relative) const { return File_Exists(Program_Folder + Relative); }
  // A file of this run's scratch folder, written once the run has taken the
  // folder, as every writer of the run does (taking it empties it).
  void Write_History(const std::string& Name, const std::string& Text) {
    History_Stats_File(1);
    Tree.Write(History + Name, Text);
  }

  // A diplomatic message entry of the turn just ended in the empire's log.
  static void Add_Message(uint8_t Log_Of, uint8_t Type, uint8_t Sender, uint8_t Receiver, uint8_t Treaty = 0) {
    TPolitics_Message_Values Message;
    Message.Set_Header(Type, Sender, Receiver, 2);
    Message.Set_Treaty(Treaty);
    Empire(Log_Of).Log->Add_Politics_Entry(Log_Of, 0, "Message", "Text", Message);
    Empire(Log_Of).Log->Get_Entry(Empire(Log_Of).Log->Get_Count())->Date = Game_Date - 1;
  }
  static void Add_Plain(uint8_t Log_Of, uint8_t Category, uint8_t Other, int32_t Date, const std::string& Title = "T",
                        const std::string& Text = "x") {
    Empire(Log_Of).Log->Add_Entry(Log_Of, 0, 170, Title, Text, 0, 0, false, Other, Category, 0, 0, 0);
    Empire(Log_Of).Log->Get_Entry(Empire(Log_Of).Log->Get_Count())->Date = Date;
  }

  TTemp_Folder Tree;
  // This run's own folder below the history folder.
  const std::string History = "history/" + Run_History_Folder_Name() + "/";
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::unique_ptr<TGame_Settings> Saved_Settings;
};

}  // namespace

TEST_F(HistoryFilesTest, LineFormatsHaveTheirWidths) {
  Score_Record Record;
  Record.Player = 3;
  Record.Score = 123456;
  Record.Resources = -7;
  Record.Bases = 2147483647;
  EXPECT_EQ(History_Stats_Line(Record),
            "    3   24011      123456          -7           0           0           0           0           0"
            "           0           0           0  2147483647");
  EXPECT_EQ(History_Event_Line(24010, 12, "War breaks out."), "   24010   12    0    0 War breaks out.");
}

TEST_F(HistoryFilesTest, StatsShowOnlyTheEmpiresThePlayerMaySee) {
  Game_Options().Score_Display = 1;  // own score only
  Append_History_Stats(2);
  Game_Date = 24012;
  Append_History_Stats(2);
  Lines Stats = File_Lines(History + "plr_2_stats.txt");
  ASSERT_EQ(Stats.size(), 2u);
  EXPECT_EQ(Stats[0].substr(0, 13), "    2   24011");
  EXPECT_EQ(Stats[1].substr(0, 13), "    2   24012");

  Game_Options().Score_Display = 3;  // everybody
  Game_Date = 24013;
  Append_History_Stats(2);
  Stats = File_Lines(History + "plr_2_stats.txt");
  ASSERT_EQ(Stats.size(), 6u);
  for (size_t E = 1; E <= 4; ++E) EXPECT_EQ(Stats[1 + E].substr(0, 13), "    " + std::to_string(E) + "   24013");

  THistory_Stats_Table Table;
  int32_t Turns = 0;
  Read_History_Stats(2, Table, Turns);
  ASSERT_EQ(Turns, 3);
  EXPECT_EQ(Table[2][1].Date, 24011);
  EXPECT_EQ(Table[1][1].Player, 0) << "empire 1 was not visible in the first turn";
  EXPECT_EQ(Table[1][3].Player, 1);
  EXPECT_EQ(Table[4][3].Date, 24013);
}

// A turn processed again from an earlier game file (the host rolled back)
// replaces what that turn and later ones wrote instead of adding to it.
TEST_F(HistoryFilesTest, ATurnProcessedAgainReplacesItsLinesAndLaterOnes) {
  Game_Options().Score_Display = 1;
  Write_History("plr_1_events.txt", History_Event_Line(24009, 2, "War breaks out.") + "\n" +
                                               History_Event_Line(24010, 3, "Treaty broken.") + "\n" +
                                               History_Event_Line(24011, 3, "Contact lost.") + "\n");
  for (const int32_t Date : {24011, 24012, 24013}) {
    Game_Date = Date;
    Append_History_Stats(1);
  }
  Game_Date = 24011;  // back to the game file of date 24010
  Add_Plain(1, 34, 4, Game_Date - 1);
  Append_History_Stats(1);
  Append_History_Events(1);
  const Lines Stats = File_Lines(History + "plr_1_stats.txt");
  ASSERT_EQ(Stats.size(), 1u);
  EXPECT_EQ(Stats[0].substr(0, 13), "    1   24011");
  EXPECT_EQ(File_Lines(History + "plr_1_events.txt"),
            (Lines{History_Event_Line(24009, 2, "War breaks out."), History_Event_Line(24010, 4, "Contact established.")}));
}

TEST_F(HistoryFilesTest, StatsReaderKeepsTheLastFiftyTurnsOldestFirst) {
  std::string Text;
  for (int32_t Turn = 0; Turn < 57; ++Turn) {
    Score_Record Record;
    Record.Player = 1;
    Record.Score = Turn;
    Game_Date = 24000 + Turn;
    Text += History_Stats_Line(Record) + "\n";
    Record.Player = 3;
    Text += History_Stats_Line(Record) + "\n";
  }
  Text += "garbage line\n";
  Write_History("plr_1_stats.txt", Text);
  THistory_Stats_Table Table;
  int32_t Turns = 0;
  Read_History_Stats(1, Table, Turns);
  ASSERT_EQ(Turns, History_Turn_Slots);
  for (int32_t Slot = 1; Slot <= History_Turn_Slots; ++Slot) {
    EXPECT_EQ(Table[1][static_cast<size_t>(Slot)].Score, Slot + 6) << Slot;
    EXPECT_EQ(Table[3][static_cast<size_t>(Slot)].Date, 24006 + Slot) << Slot;
  }
  Read_History_Stats(2, Table, Turns);  // no file
  EXPECT_EQ(Turns, 0);
  EXPECT_EQ(Table[1][1].Player, 0);
}

TEST_F(HistoryFilesTest, EventsComeFromTreatiesWarsAndTheOwnLogOnly) {
  Add_Message(1, 3, 2, 1, 8);  // empire 2 accepts a treaty with 1 (in 1's log)
  Add_Message(3, 7, 1, 3);     // 1 declared war on 3 (in 3's log: sent by the player)
  Add_Message(3, 6, 2, 3);     // between others: not the player's business
  Add_Message(1, 1, 2, 1);     // a type that makes no history
  Add_Plain(1, 34, 4, Game_Date - 1);
  Add_Plain(2, 21, 1, Game_Date - 1);  // another empire's log
  Add_Plain(1, 35, 4, Game_Date - 2);  // an older turn
  Append_History_Events(1);
  Lines Events = File_Lines(History + "plr_1_events.txt");
  ASSERT_EQ(Events.size(), 3u);
  EXPECT_EQ(Events[0], History_Event_Line(24010, 2, Get_Treaty_Name(8) + " established."));
  EXPECT_EQ(Events[1], History_Event_Line(24010, 4, "Contact established."));
  EXPECT_EQ(Events[2], History_Event_Line(24010, 3, "War breaks out."));

  THistory_Events Read;
  Read_History_Events(1, Read);
  EXPECT_EQ(Read.Stardates, (std::vector<int32_t>{24010, 24010, 24010}));
  EXPECT_EQ(Read.Other_Empires, (std::vector<uint8_t>{2, 4, 3}));
  EXPECT_EQ(Read.Texts[2], "War breaks out.");
  EXPECT_EQ(Read.Reserved_1, (std::vector<uint8_t>{0, 0, 0}));

  // A turn without events neither creates nor grows the file.
  Game_Date = 24020;
  Append_History_Events(4);
  EXPECT_FALSE(Exists(History + "plr_4_events.txt"));
  Read_History_Events(4, Read);
  EXPECT_TRUE(Read.Texts.empty());
}

TEST_F(HistoryFilesTest, LogFileOnlyWhenTheSettingIsOn) {
  Add_Plain(2, 7, 0, 24010, "Research Done", "Line one\r\nline two\nend");
  Append_History_Log(2);
  EXPECT_FALSE(Exists(History + "plr_2_log.txt"));

  Game_Settings->Create_Log_Text_Files_For_Players = true;
  Append_History_Log(2);
  Append_History_Log(3);  // an empty log writes nothing
  EXPECT_FALSE(Exists(History + "plr_3_log.txt"));
  EXPECT_EQ(File_Lines(History + "plr_2_log.txt"),
            (Lines{"Date     Header                                   Text", std::string(78, '-'),
                   "2401.0   Research Done" + std::string(27, ' ') + "Line one line two end "}));
}

TEST_F(HistoryFilesTest, CopiesTravelWithTheSaveUnderTheGamesOwnPrefix) {
  Write_History("plr_1_stats.txt", "s\n");
  Write_History("plr_1_events.txt", "e\n");
  Tree.Make_Folder(History + "sub");
  Save_History_Files(Program_Folder + "savegame\\Campaign.gam");
  EXPECT_TRUE(Exists("savegame/campaign_plr_1_stats.txt"));
  EXPECT_TRUE(Exists("savegame/campaign_plr_1_events.txt"));

  // Another game whose name ends in this one's, and stray files.
  Tree.Write("savegame/bigcampaign_plr_2_stats.txt", "other game\n");
  Tree.Write("savegame/campaign_notes.txt", "not history\n");
  Tree.Write("savegame/campaign_plr_1_old.dat", "not text\n");
  Write_History("plr_9_stats.txt", "left from before\n");
  Load_History_Files(Program_Folder + "savegame\\CAMPAIGN.GAM");
  std::vector<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(Disk_Path(Program_Folder + History)))
    if (Entry.is_regular_file()) Names.push_back(Entry.path().filename().string());
  std::sort(Names.begin(), Names.end());
  EXPECT_EQ(Names, (std::vector<std::string>{"plr_1_events.txt", "plr_1_stats.txt"}));
  EXPECT_EQ(File_Lines(History + "plr_1_stats.txt"), Lines{"s"});

  // A save name without a folder lies in the save-game folder.
  EXPECT_EQ(Save_Copy_Folder("Campaign.gam"), Game_Options().Get_Save_Game_Folder());

  Clear_History();
  EXPECT_FALSE(Exists(History + "plr_1_stats.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(Disk_Path(Program_Folder + History + "sub")));
}

// A run's scratch folder is its own for as long as the run holds the folder's
// lock, whatever this machine's process ids say: the folder of a run on
// another machine sharing the program folder stays, a folder nobody holds (a
// killed run's) goes with its lock file, and so does this run's own.
TEST_F(HistoryFilesTest, AScratchFolderStaysWhileItsRunHoldsItsLock) {
  namespace fs = std::filesystem;
  const auto On_Disk = [&](const std::string& Relative) { return fs::path(Disk_Path(Program_Folder + Relative)); };
  // Process ids no process of this machine has.
  const std::string Remote = "history/run_999999999", Killed = "history/run_999999998_2";
  Tree.Write(Remote + "/plr_1_stats.txt", "another machine's run\n");
  Tree.Write(Killed + "/plr_2_stats.txt", "a killed run's\n");
  Tree.Write(Killed + ".lock", "");
  const std::string Remote_Lock = On_Disk(Remote + ".lock").string();
  const int Held = open(Remote_Lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(Held, 0);
  ASSERT_EQ(flock(Held, LOCK_EX | LOCK_NB), 0);
  std::ofstream(Disk_Path(History_Stats_File(3))) << "this run's\n";
  const fs::path Own = On_Disk(History);
  ASSERT_TRUE(fs::exists(Own / "plr_3_stats.txt"));

  Remove_Run_History_Folder();
  EXPECT_TRUE(fs::exists(On_Disk(Remote + "/plr_1_stats.txt")));
  EXPECT_FALSE(fs::exists(On_Disk(Killed)));
  EXPECT_FALSE(fs::exists(On_Disk(Killed + ".lock")));
  EXPECT_FALSE(fs::exists(Own));

  // The other run is gone without a word: its folder goes at the next clean-up.
  close(Held);
  Remove_Run_History_Folder();
  EXPECT_FALSE(fs::exists(On_Disk(Remote)));
  EXPECT_FALSE(fs::exists(Remote_Lock));
}

// A killed run that had this run's process id left its folder and lock file
// behind: this run takes the folder over and finds none of its files there.
TEST_F(HistoryFilesTest, AFolderLeftByAKilledRunWithThisIdIsEmptiedWhenTaken) {
  namespace fs = std::filesystem;
  const std::string Plain = "history/run_" + std::to_string(static_cast<long>(getpid()));
  Tree.Write(Plain + "/plr_1_stats.txt", "the killed run's\n");
  Tree.Write(Plain + "/plr_1_events.txt", "the killed run's\n");
  Tree.Write(Plain + ".lock", "");
  const std::string Stats = History_Stats_File(2);
  EXPECT_NE(Stats.find(Plain.substr(8) + "\\"), std::string::npos) << Stats;
  EXPECT_TRUE(fs::is_directory(Disk_Path(Program_Folder + Plain)));
  EXPECT_FALSE(fs::exists(Disk_Path(Program_Folder + Plain + "/plr_1_stats.txt")));
  EXPECT_FALSE(fs::exists(Disk_Path(Program_Folder + Plain + "/plr_1_events.txt")));
  Remove_Run_History_Folder();
}

// A run of another machine with this run's process id holds "run_<id>": this
// run takes the next free name instead of sharing that folder.
TEST_F(HistoryFilesTest, ARunWhoseIdIsTakenElsewhereGetsAFolderOfItsOwn) {
  namespace fs = std::filesystem;
  const std::string Plain = "run_" + std::to_string(static_cast<long>(getpid()));
  Tree.Make_Folder("history/" + Plain);
  const std::string Lock_File = Disk_Path(Program_Folder + "history/" + Plain + ".lock");
  const int Held = open(Lock_File.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(Held, 0);
  ASSERT_EQ(flock(Held, LOCK_EX | LOCK_NB), 0);
  const std::string Stats = History_Stats_File(1);
  EXPECT_EQ(Run_History_Folder_Name(), Plain + "_2");
  EXPECT_NE(Stats.find(Plain + "_2"), std::string::npos) << Stats;
  Remove_Run_History_Folder();
  EXPECT_TRUE(fs::exists(Disk_Path(Program_Folder + "history/" + Plain)));
  EXPECT_FALSE(fs::exists(Disk_Path(Program_Folder + "history/" + Plain + "_2")));
  EXPECT_EQ(Run_History_Folder_Name(), Plain);
  close(Held);
}
