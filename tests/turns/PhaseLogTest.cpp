/*
 * Checks that moves, warps, colonizations and losses written to a log file come back record by
 * record, and that bad files are turned down. Each test writes through a TPhase_Log, lets it be
 * destroyed so that the file is finished, then reads with a second one. Game_Date, File_Version
 * and the active scramble table are globals that both sides use, so a test sets the date between
 * writing and reading, and the fixture resets all three.
 */
#include "turns/PhaseLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/VesselWorld.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"

static std::ostream& operator<<(std::ostream& Out, const TPhase_Log_Record& R) {
  // The unary plus turns small integer fields into int, since a byte-sized one would print as a
  // character in a failure message.
  return Out << "{type " << +R.Record_Type << " day " << +R.Day << " id " << R.Object_Id << " at " << +R.System << "/"
             << +R.Sector << " second " << R.Second_Id << "}";
}

namespace {

using vessel_test::TVessel;

class PhaseLogTest : public vessel_test::Vessel_World {
protected:
  void SetUp() override {
    Vessel_World::SetUp();
    Reset_Scramble_State();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    File_Version = Current_File_Version;
    Game_Date = 24011;  // the date has advanced past the turn being logged
  }
  void TearDown() override {
    // A test that stops at a failed assertion can leave the global log open; it goes first, while
    // the scramble state and the folder still exist.
    Phase_Log.reset();
    Reset_Scramble_State();
    File_Version.clear();
    Game_Date = 24000;
    Vessel_World::TearDown();
  }

  std::string Log_File() const { return Folder.Path() + "Game_Log.trn"; }

  // Set Game_Date before calling. A refused log gives Opened false and no records, so callers
  // check Opened to tell it from an empty log; a missing file throws instead.
  std::vector<TPhase_Log_Record> Read_All(bool& Opened) {
    std::vector<TPhase_Log_Record> Records;
    TPhase_Log Reader;
    Opened = Reader.Open_For_Reading(Log_File());
    if (!Opened) return Records;
    TPhase_Log_Record Record;
    while (Reader.Read_Record(Record)) Records.push_back(Record);
    EXPECT_EQ(Record, TPhase_Log_Record()) << "the end leaves a cleared record";
    return Records;
  }

  TTemp_Folder Folder;
};

}  // namespace

TEST_F(PhaseLogTest, RecordsComeBackInOrderWithTheirFields) {
  TVessel V;
  TSpace_Object_Pointer_List Group;
  std::vector<uint16_t> Ids;
  for (int32_t I = 0; I < 3; ++I) {
    Ids.push_back(Add(V, 1));
    Group.Add(Space_Object_List().Get_Object(Ids.back()));
  }

  Phase_Log = std::make_unique<TPhase_Log>();
  Phase_Log->Open_For_Writing(Log_File());
  // The day applies to every record written until the next Set_Day: the three moves get 4,
  // everything after the second call gets 30.
  Phase_Log->Set_Day(4);
  Phase_Log->Write_Moves(Group, 2, 40);
  Phase_Log->Write_Move(0, 2, 41);  // id 0 writes nothing
  Phase_Log->Set_Day(30);
  Phase_Log->Write_Warps(Group, 3, 168);
  Phase_Log->Write_Colonize(Ids[0], 900);
  Phase_Log->Write_Destroyed(Ids[1]);
  Phase_Log->Write_Removed(901);
  Phase_Log->Write_Destroyed(0);
  Phase_Log.reset();

  // A log written at 24011 is stamped for the turn before, so it opens at 24010.
  Game_Date = 24010;
  bool Opened = false;
  const std::vector<TPhase_Log_Record> Records = Read_All(Opened);
  ASSERT_TRUE(Opened);
  const std::vector<TPhase_Log_Record> Expected = {
      {1, 4, Ids[0], 2, 40, 0}, {1, 4, Ids[1], 2, 40, 0}, {1, 4, Ids[2], 2, 40, 0}, {2, 30, Ids[0], 3, 168, 0},
      {2, 30, Ids[1], 3, 168, 0}, {2, 30, Ids[2], 3, 168, 0}, {3, 30, Ids[0], 0, 0, 900}, {4, 30, Ids[1], 0, 0, 0},
      {6, 30, 901, 0, 0, 0}};
  EXPECT_EQ(Records, Expected);
}

TEST_F(PhaseLogTest, LogLeavesTheActiveTableAndOtherStreamsAlone) {
  auto Game_Table = Create_Scramble_Grid(4711, 2, 3, 1, 3, 0, 815);
  Select_Scramble_Grid(Game_Table);
  TStream_Writer Game;
  Write_Scramble_Header(Game);

  Phase_Log = std::make_unique<TPhase_Log>();
  Phase_Log->Open_For_Writing(Log_File());
  // Writes to both streams alternate, so scrambling state leaking from the log would spoil the
  // game values read back below.
  for (uint16_t Id = 1; Id <= 50; ++Id) {
    Write_Integer(Game, Id * 1000);
    Phase_Log->Write_Move(Id, 1, static_cast<uint8_t>(Id));
    EXPECT_EQ(Scramble_State().Active_Table, Game_Table);
  }
  // A table selected while the log is open stays selected when it closes.
  auto Later_Table = Create_Scramble_Grid(99, 2, 3, 1, 2, 0, 17);
  Select_Scramble_Grid(Later_Table);
  Phase_Log.reset();
  EXPECT_EQ(Scramble_State().Active_Table, Later_Table);
  // The game stream was begun under this table, so it is selected again before the stream is
  // ended.
  Select_Scramble_Grid(Game_Table);
  End_Scramble_Write(Game);

  // The game stream reads back although the log wrote between its values.
  TStream_Reader Reader(Game.Bytes());
  Read_Scramble_Header(Reader);
  for (int32_t Id = 1; Id <= 50; ++Id) ASSERT_EQ(Read_Integer(Reader), Id * 1000);
  End_Scramble_Read(Reader);

  Game_Date = 24010;
  const auto Before_Reading = Scramble_State().Active_Table;
  bool Opened = false;
  EXPECT_EQ(Read_All(Opened).size(), 50u);
  EXPECT_TRUE(Opened);
  EXPECT_EQ(Scramble_State().Active_Table, Before_Reading);
}

TEST_F(PhaseLogTest, StardateFieldFollowsTheFileVersion) {
  for (const char* Version : {"1.15", "1.16"}) {
    File_Version = Version;
    Game_Date = 24011;
    {
      TPhase_Log Log;
      Log.Open_For_Writing(Log_File());
      Log.Write_Destroyed(77);
    }
    // A reader of the same version reads the record whatever the date.
    Game_Date = File_Version_At_Least("1.16") ? 24010 : 1;
    bool Opened = false;
    const auto Records = Read_All(Opened);
    ASSERT_TRUE(Opened) << Version;
    // The day is 0 because Set_Day was not called on this log.
    EXPECT_EQ(Records, (std::vector<TPhase_Log_Record>{{4, 0, 77, 0, 0, 0}})) << Version;
  }
}

TEST_F(PhaseLogTest, EveryRecordStartsFromTheSameKey) {
  File_Version = "1.15";  // no stardate: the records start the file
  // Returns the bytes of the whole file, which each call replaces with the given number of
  // identical moves.
  auto Size_With = [this](int32_t Records) {
    {
      TPhase_Log Log;
      Log.Open_For_Writing(Log_File());
      for (int32_t I = 0; I < Records; ++I) Log.Write_Move(300, 7, 8);
    }
    std::string Bytes;
    EXPECT_TRUE(Read_Text_File(Log_File(), Bytes));
    return Bytes;
  };
  const size_t Empty = Size_With(0).size();
  const size_t Record = Size_With(1).size() - Empty;
  const std::string Two = Size_With(2);
  ASSERT_EQ(Two.size(), Empty + 2 * Record);
  // Both moves have equal fields, so equal bytes show that scrambling restarts for each record; a
  // key running on would make the second differ.
  EXPECT_EQ(Two.substr(0, Record), Two.substr(Record, Record));
}

TEST_F(PhaseLogTest, LogOfAnotherStardateIsRefusedBeforeAnyRecord) {
  {
    TPhase_Log Log;
    Log.Open_For_Writing(Log_File());
    Log.Write_Destroyed(5);
  }
  Game_Date = 24012;
  TPhase_Log Reader;
  EXPECT_FALSE(Reader.Open_For_Reading(Log_File()));
  const auto& Shown = Headless_Interface_Log().Messages;
  // SetUp cleared the message log, so the one box counted here comes from the refusal.
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown.back().Title, "Replay Unavailable");
  EXPECT_EQ(Shown.back().Text, "The movement log replay file is not valid for the current game date.");
}

TEST_F(PhaseLogTest, CutOrMissingFilesRaiseAndAnOldFileIsReplaced) {
  TTemp_Folder Other;
  EXPECT_THROW(TPhase_Log().Open_For_Reading(Other.Path() + "none.trn"), EReadError);

  Folder.Write("Game_Log.trn", "an old log of another turn");
  {
    TPhase_Log Log;
    Log.Open_For_Writing(Log_File());
    Log.Write_Move(9, 1, 2);
  }
  std::string Bytes;
  ASSERT_TRUE(Read_Text_File(Log_File(), Bytes));
  Folder.Write("Game_Log.trn", Bytes.substr(0, Bytes.size() - 3));  // cut inside the record
  Game_Date = 24010;
  TPhase_Log Reader;
  // Opening succeeds because the cut took only the last three bytes and left the stardate whole.
  // It also shows that the old text was replaced, not kept in front.
  ASSERT_TRUE(Reader.Open_For_Reading(Log_File()));
  TPhase_Log_Record Record;
  // A partial record throws, unlike a clean end of file, where Read_Record returns false.
  EXPECT_THROW(Reader.Read_Record(Record), EReadError);
}
