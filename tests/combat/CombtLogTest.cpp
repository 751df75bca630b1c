/*
 * Writes small combats to a log in a temporary folder, reads them back, and compares record types,
 * combat numbers, fields and raw bytes. Most tests write inside a block of their own, since
 * records reach the disk when the log object closes or goes away, and only then open the path
 * again for reading. Whether opening appends, which records are written and whether reading yields
 * anything depend on global settings and options, so the fixture sets these before a test and puts
 * them back afterwards. Some tests cut or extend the bytes between writing and reading to imitate
 * a damaged log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "combat/CombatServices.h"
#include "combat/CombtLog.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/UnitList.h"
#include "platform/TempFolder.h"

namespace {

class CombatLog : public ::testing::Test {
protected:
  void SetUp() override {
    // Game_Settings is empty after this move, so the next line must fill it before anything reads
    // a setting.
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Settings->Create_Combat_Replay = true;
    Reset_Game_Options();
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Simultaneous_Movement = false;
    Saved_Date = Game_Date;
    // A scramble table left active by another test would change what the scramble checks find, so
    // each test starts with none.
    Reset_Scramble_State();
  }
  void TearDown() override {
    // The turn's log goes first, while the settings it was written under are still in place and
    // the temporary folder, a member of the fixture, still exists.
    Free_Turn_Combat_Log();
    Game_Settings = std::move(Saved_Settings);
    // Unlike the settings, the options are not saved: they go back to their defaults, not to what
    // they were before the test.
    Reset_Game_Options();
    Game_Date = Saved_Date;
    Reset_Scramble_State();
  }

  std::string File(const std::string& Name = "Current_Replay_Combat.cmb") const { return Folder.Path() + Name; }

  // A path that is missing or cannot be opened gives an empty vector, not an error, so a size of 0
  // can mean either no file or an empty one.
  static std::vector<uint8_t> Bytes_Of(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  static void Put_Bytes(const std::string& Path, const std::vector<uint8_t>& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  }

  // A whole combat with two pieces, a carrier's unit list and one of each
  // event, from stardate Date.
  static void Write_Combat(TCombat_Log& Log, int32_t Combat, int32_t Date, uint8_t Sector = 40) {
    // The system is always 3; only sector, combat number and date vary between calls, so the tests
    // tell combats apart by these.
    Log.Write_Combat_Start(3, Sector, Combat, Date);
    // Turn 0 is the set-up: both pieces and the unit list are recorded under it, before the first
    // turn with events.
    Log.Write_Combat_Turn(0);
    Log.Write_Add_Piece(1, "Lancer", 2, 517, 1, 10, 20, 2, 1);
    Log.Write_Add_Piece(2, "Vault", 0, 4, 2, 33, 28, 0, 1500);
    TUnit_List Units;
    Units.Add_Units(12, 7);
    Log.Write_Unit_List(1, &Units);
    Log.Write_Combat_Turn(1);
    Log.Write_Move_Piece(1, 11, 21);
    // Piece 1 hits piece 2 for 120 and leaves the shields hit and the target alive. The last
    // number is what remains of the 1500 the target was added with: 1500 - 120 = 1380.
    Log.Write_Fire(1, 2, true, 1, 4, 2, "Beam.wav", 3, 120, true, false, 1380);
    Log.Write_Impact(1, 2, 7, 55, false, true);
    Log.Write_Owner_Change(2, 5);
    Log.Write_Remove_Piece(2);
    Log.Write_Combat_Turn(2);
    Log.Write_Combat_End(Combat);
  }

  // The two vectors run in parallel: the same index in both belongs to the same record.
  struct TRead {
    std::vector<uint8_t> Types;
    std::vector<int32_t> Combats;
  };
  // Reads until Read_Record first answers false. The end of the log and a damaged record look the
  // same here, so callers judge by how many records came back.
  static TRead Read_All(const std::string& Path) {
    TCombat_Log Log;
    Log.Open_For_Reading(Path);
    TRead Result;
    TCombat_Record Record;
    while (Log.Read_Record(Record)) {
      Result.Types.push_back(Record.Record_Type);
      Result.Combats.push_back(Record.Combat_Number);
    }
    return Result;
  }

  // The record types Write_Combat produces, in order: start, turn, two added pieces, unit list,
  // turn, move, fire, impact, owner change, removal, turn, end. These 13 values must follow any
  // change to Write_Combat.
  const std::vector<uint8_t> One_Combat{1, 10, 2, 2, 9, 10, 4, 5, 6, 8, 3, 10, 7};

  TTemp_Folder Folder;

private:
  std::unique_ptr<TGame_Settings> Saved_Settings;
  int32_t Saved_Date = 0;
};

TEST_F(CombatLog, ACombatReadsBackRecordByRecordWithEveryField) {
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File(), true);
    Write_Combat(Log, 41, 24007);
  }
  TCombat_Log Log;
  Log.Open_For_Reading(File());
  std::vector<uint8_t> Types;
  // One record object serves the whole loop, so a field left over from an earlier record would
  // show up in the checks below.
  TCombat_Record R;
  while (Log.Read_Record(R)) {
    Types.push_back(R.Record_Type);
    EXPECT_EQ(R.Combat_Number, 41);
    switch (R.Record_Type) {
      case Combat_Record_Start:
        EXPECT_EQ(R.System, 3);
        EXPECT_EQ(R.Sector, 40);
        EXPECT_EQ(R.Stardate, 24007);
        EXPECT_EQ(R.Combat_Turn, 0);
        break;
      case Combat_Record_Add_Piece:
        if (R.Piece_Id == 1) {
          EXPECT_EQ(R.Name, "Lancer");
          EXPECT_EQ(R.Owner, 2);
          EXPECT_EQ(R.Picture_Id, 517);
          EXPECT_EQ(R.Piece_Kind, 1);
          EXPECT_EQ(R.X, 10);
          EXPECT_EQ(R.Y, 20);
          EXPECT_EQ(R.Facing, 2);
          EXPECT_EQ(R.Amount, 1);
        } else {
          EXPECT_EQ(R.Amount, 1500);
        }
        // The add-piece call takes no turn; the log stamps the record with the turn last written,
        // here 0.
        EXPECT_EQ(R.Combat_Turn, 0);
        break;
      case Combat_Record_Unit_List:
        ASSERT_NE(R.Units, nullptr);
        ASSERT_EQ(R.Units->Count(), 1);
        EXPECT_EQ(R.Units->Get_Unit(1)->Get_Design_Id(), 12);
        EXPECT_EQ(R.Units->Get_Total_Quantity(), 7);
        break;
      case Combat_Record_Move_Piece:
        EXPECT_EQ(R.Combat_Turn, 1);
        EXPECT_EQ(R.X, 11);
        EXPECT_EQ(R.Y, 21);
        break;
      case Combat_Record_Fire:
        EXPECT_EQ(R.Piece_Id, 1);
        EXPECT_EQ(R.Target_Id, 2);
        EXPECT_TRUE(R.Hit);
        EXPECT_EQ(R.Weapon_Type, 1);
        EXPECT_EQ(R.Weapon_Picture, 4);
        EXPECT_EQ(R.Display_Type, 2);
        EXPECT_EQ(R.Sound_File, "Beam.wav");
        EXPECT_EQ(R.Damage_Type, 3);
        EXPECT_EQ(R.Damage, 120);
        EXPECT_TRUE(R.Shields_Hit);
        EXPECT_FALSE(R.Destroyed);
        EXPECT_EQ(R.Amount, 1380);
        break;
      case Combat_Record_Impact:
        EXPECT_EQ(R.Target_Id, 2);
        EXPECT_EQ(R.Damage_Type, 7);
        EXPECT_EQ(R.Damage, 55);
        EXPECT_FALSE(R.Shields_Hit);
        EXPECT_TRUE(R.Destroyed);
        break;
      case Combat_Record_Owner_Change:
        EXPECT_EQ(R.Owner, 5);
        break;
      case Combat_Record_Turn:
        // A turn record belongs to no piece. The second one comes right after the unit list of
        // piece 1, so an id that was not cleared would read 1 here.
        EXPECT_EQ(R.Piece_Id, 0);
        break;
      default: break;
    }
    // The list must be gone again as soon as another record is read into the same object.
    if (R.Record_Type != Combat_Record_Unit_List) {
      EXPECT_EQ(R.Units, nullptr);
    }
  }
  EXPECT_EQ(Types, One_Combat);
  // Reading on past the end stays false and leaves type 0, which none of the written records use.
  EXPECT_FALSE(Log.Read_Record(R));
  EXPECT_EQ(R.Record_Type, 0);
}

TEST_F(CombatLog, OwnerIsAWordInAnOwnerChangeAndAByteInAnAddPiece) {
  TCombat_Log Log;
  Log.Open_For_Writing(File(), true);
  Log.Write_Combat_Start(1, 0, 1, 0);
  const size_t Start = Bytes_Of(File()).size();  // nothing on disk before Close
  EXPECT_EQ(Start, 0u);
  Log.Close();
  const size_t After_Start = Bytes_Of(File()).size();
  // Without the second argument a turn-based log is appended to, so the growth of the file between
  // two closes is exactly the size of the one record written.
  Log.Open_For_Writing(File());
  Log.Write_Owner_Change(1, 2);
  Log.Close();
  const size_t After_Change = Bytes_Of(File()).size();
  Log.Open_For_Writing(File());
  Log.Write_Add_Piece(1, "", 2, 0, 1, 0, 0, 0, 0);
  Log.Close();
  const size_t After_Add = Bytes_Of(File()).size();
  // type + integer + turn + word id, then the owner: 2 bytes, or 1 byte
  // followed by the rest of the add-piece record.
  EXPECT_EQ(After_Change - After_Start, 1u + 4u + 1u + 2u + 2u);
  // After the empty text come the owner (1), the picture (2), the kind (1), X, Y and facing (3)
  // and the amount (4). That makes 21 bytes, against 10 for the owner change.
  EXPECT_EQ(After_Add - After_Change, 1u + 4u + 1u + 2u + 2u /*empty text*/ + 1u + 2u + 1u + 3u + 4u);
}

TEST_F(CombatLog, WithReplaysOffOnlyStartTurnAndEndAreWrittenAndNothingReads) {
  Game_Settings->Create_Combat_Replay = false;
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File(), true);
    Write_Combat(Log, 5, 24000);
  }
  // The setting also governs reading: the same file gives nothing now and five records once
  // replays are on again below.
  EXPECT_TRUE(Read_All(File()).Types.empty());
  Game_Settings->Create_Combat_Replay = true;
  EXPECT_EQ(Read_All(File()).Types, (std::vector<uint8_t>{1, 10, 10, 10, 7}));
}

TEST_F(CombatLog, SeekFindsACombatAndEveryRecordReadsFromItsOwnStart) {
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File(), true);
    Write_Combat(Log, 7, 24000, 12);
  }
  // The length of this copy is the offset at which the second combat begins, used further down to
  // cut it out.
  const std::vector<uint8_t> First = Bytes_Of(File());
  {
    // A later combat appended by a new log object, as each turn-based combat is.
    TCombat_Log Log;
    Log.Open_For_Writing(File());
    Write_Combat(Log, 8, 24001, 99);
  }
  const TRead Both = Read_All(File());
  EXPECT_EQ(Both.Types.size(), 2 * One_Combat.size());
  EXPECT_EQ(Both.Combats.front(), 7);
  EXPECT_EQ(Both.Combats.back(), 8);

  uint8_t System = 0, Sector = 0;
  TCombat_Log Log;
  Log.Open_For_Reading(File());
  // A successful search stops behind the start record, which is why system and sector are handed
  // back here instead of being read as a record.
  ASSERT_TRUE(Log.Seek_Combat(8, System, Sector));
  EXPECT_EQ(System, 3);
  EXPECT_EQ(Sector, 99);
  TCombat_Record R;
  ASSERT_TRUE(Log.Read_Record(R));
  EXPECT_EQ(R.Record_Type, Combat_Record_Turn);  // right behind the start record

  // Opening again goes back to the beginning, so the failed search below has passed both combats
  // and leaves nothing to read.
  Log.Open_For_Reading(File());
  EXPECT_FALSE(Log.Seek_Combat(9, System, Sector));
  EXPECT_FALSE(Log.Read_Record(R));

  // The second combat alone, cut out of the file: it reads whole.
  const std::vector<uint8_t> All = Bytes_Of(File());
  // This works only if the scrambling of a record does not depend on the bytes before it;
  // otherwise the tail would be unreadable without the first combat.
  Put_Bytes(File("Tail.cmb"), std::vector<uint8_t>(All.begin() + static_cast<long>(First.size()), All.end()));
  EXPECT_EQ(Read_All(File("Tail.cmb")).Types, One_Combat);
}

TEST_F(CombatLog, CutOrCorruptRecordsReadAsFalseAndEndTheReplay) {
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File(), true);
    Write_Combat(Log, 3, 24000);
  }
  const std::vector<uint8_t> Whole = Bytes_Of(File());
  std::vector<uint8_t> Cut(Whole.begin(), Whole.end() - 3);  // inside the end record
  Put_Bytes(File("Cut.cmb"), Cut);
  const TRead Read = Read_All(File("Cut.cmb"));
  // Only the end record is lost: 12 of the 13 records still read, and the cut one is not returned
  // half filled.
  EXPECT_EQ(Read.Types, std::vector<uint8_t>(One_Combat.begin(), One_Combat.end() - 1));

  std::vector<uint8_t> Unknown = Whole;
  Unknown.push_back(0xEE);  // stray bytes after the last whole record
  Unknown.push_back(0x01);
  Put_Bytes(File("Unknown.cmb"), Unknown);
  EXPECT_EQ(Read_All(File("Unknown.cmb")).Types.size(), One_Combat.size());
}

TEST_F(CombatLog, TheActiveScrambleTableIsPutBackAfterEveryRecordEvenAFailedOne) {
  auto Game_Table = Create_Scramble_Grid(11, 12, 13, 1, 2, 0, 14);
  Select_Scramble_Grid(Game_Table);
  // A position other than the start, so that a log that merely selected the table again without
  // restoring the position would be noticed.
  Set_Scramble_Position(417, 2);
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File(), true);
    Write_Combat(Log, 3, 24000);
  }
  EXPECT_EQ(Scramble_State().Active_Table, Game_Table);
  EXPECT_EQ(Scramble_State().Position, 417);

  std::vector<uint8_t> Cut = Bytes_Of(File());
  // One missing byte makes the last read fail in the middle of a record, which checks that table
  // and position are restored on the failure path too.
  Cut.resize(Cut.size() - 1);
  Put_Bytes(File("Cut.cmb"), Cut);
  TCombat_Log Reader;
  Reader.Open_For_Reading(File("Cut.cmb"));
  TCombat_Record R;
  while (Reader.Read_Record(R)) {
  }
  EXPECT_EQ(Scramble_State().Active_Table, Game_Table);
  EXPECT_EQ(Scramble_State().Position, 417);

  // With no game table active the next saved game still draws a table of
  // its own, not the log's.
  Reset_Scramble_State();
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File("Other.cmb"), true);
    Write_Combat(Log, 4, 24000);
  }
  EXPECT_EQ(Scramble_State().Active_Table, nullptr);
}

TEST_F(CombatLog, AppendingAfterAPartialRecordCutsItOffFirst) {
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File(), true);
    Write_Combat(Log, 1, 24000);
  }
  std::vector<uint8_t> Bytes = Bytes_Of(File());
  const size_t Whole = Bytes.size();
  {
    TCombat_Log Log;
    // This combat gets no end record, and its last record is then shortened, as when writing
    // breaks off.
    Log.Open_For_Writing(File());
    Log.Write_Combat_Start(2, 2, 2, 24000);
    Log.Write_Combat_Turn(0);
    Log.Write_Add_Piece(1, "Half Written", 1, 1, 1, 1, 1, 1, 1);
  }
  Bytes = Bytes_Of(File());
  Bytes.resize(Bytes.size() - 5);  // the process died inside the add-piece record
  Put_Bytes(File(), Bytes);
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File());
    Write_Combat(Log, 3, 24001);
  }
  std::vector<uint8_t> Expected = One_Combat;
  // Of the broken combat the whole start and turn records survive and the torn add-piece record
  // goes: 13 + 2 + 13 = 28 records. Left in place, the torn bytes would stop the reader before
  // combat 3.
  Expected.insert(Expected.end(), {1, 10});
  Expected.insert(Expected.end(), One_Combat.begin(), One_Combat.end());
  const TRead Read = Read_All(File());
  EXPECT_EQ(Read.Types, Expected);
  EXPECT_EQ(Read.Combats.back(), 3);
  EXPECT_GT(Bytes_Of(File()).size(), Whole);
}

TEST_F(CombatLog, SimultaneousPlayAndFreshStartTheFileAnew) {
  for (bool Simultaneous : {false, true}) {
    // Turn_Based_Movement stays true in both rounds, so this option alone decides whether the
    // second opening appends.
    Game_Options().Simultaneous_Movement = Simultaneous;
    {
      TCombat_Log Log;
      Log.Open_For_Writing(File(), true);
      Write_Combat(Log, 1, 24000);
    }
    {
      TCombat_Log Log;
      Log.Open_For_Writing(File(), false);
      Write_Combat(Log, 2, 24000);
    }
    // Turn-based play keeps both combats, 26 records; simultaneous play keeps just the second, 13,
    // although the fresh flag was false.
    EXPECT_EQ(Read_All(File()).Types.size(), (Simultaneous ? 1u : 2u) * One_Combat.size()) << Simultaneous;
  }
}

TEST_F(CombatLog, PruningKeepsTheCombatsOfTheLastThreeStardatesWhole) {
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File(), true);
    Write_Combat(Log, 1, 26);
    Write_Combat(Log, 2, 27);
    // An old combat behind a newer one: each must be judged by its own date, as cutting off the
    // front of the log would keep this one.
    Write_Combat(Log, 3, 26);
    Write_Combat(Log, 4, 30);
  }
  // At date 30 the combat of 27 is three back and stays, while those of 26 are four back and go.
  // Combats 2 and 4 remain.
  Game_Date = 30;
  TCombat_Log Log;
  Log.Prune_Old_Combats(File());
  EXPECT_EQ(Log.Get_Last_Error(), "");
  const TRead Read = Read_All(File());
  std::vector<int32_t> Expected(One_Combat.size(), 2);
  Expected.insert(Expected.end(), One_Combat.size(), 4);
  EXPECT_EQ(Read.Combats, Expected);
  std::vector<uint8_t> Types = One_Combat;
  Types.insert(Types.end(), One_Combat.begin(), One_Combat.end());
  EXPECT_EQ(Read.Types, Types);
  // Nothing is left beside the log.
  int32_t Files = 0;
  // Counts regular files only; a temporary file left over from the rewriting would make it 2.
  for (const auto& Entry : std::filesystem::directory_iterator(Folder.Path())) Files += Entry.is_regular_file();
  EXPECT_EQ(Files, 1);
}

TEST_F(CombatLog, PruningLeavesTheLogAloneWhenItMustNotOrCannotRun) {
  {
    TCombat_Log Log;
    Log.Open_For_Writing(File(), true);
    // Twenty stardates old at date 30, so a pruning that did run would remove it and change the
    // bytes.
    Write_Combat(Log, 1, 10);
  }
  const std::vector<uint8_t> Before = Bytes_Of(File());
  Game_Date = 30;

  Game_Options().Turn_Based_Movement = false;  // simultaneous logs start afresh each turn
  TCombat_Log().Prune_Old_Combats(File());
  EXPECT_EQ(Bytes_Of(File()), Before);
  Game_Options().Turn_Based_Movement = true;

  Game_Settings->Create_Combat_Replay = false;  // kept for when replays come back on
  TCombat_Log().Prune_Old_Combats(File());
  EXPECT_EQ(Bytes_Of(File()), Before);
  Game_Settings->Create_Combat_Replay = true;

  TCombat_Log().Prune_Old_Combats(File("Missing.cmb"));
  EXPECT_FALSE(std::filesystem::exists(File("Missing.cmb")));

  // A log whose folder cannot take the new file: logged, old file kept, no throw.
  std::filesystem::create_directories(Folder.Path() + "locked");
  const std::string Locked = Folder.Path() + "locked/Current_Replay_Combat.cmb";
  Put_Bytes(Locked, Before);
  // Without write permission the log can still be read, but no new file can be created beside it.
  std::filesystem::permissions(Folder.Path() + "locked", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
  const bool Can_Lock = ::access((Folder.Path() + "locked").c_str(), W_OK) != 0;  // not as root
  TCombat_Log Log;
  EXPECT_NO_THROW(Log.Prune_Old_Combats(Locked));
  // Write permission returns before the checks, so that a failing one cannot leave a folder that
  // resists removal.
  std::filesystem::permissions(Folder.Path() + "locked", std::filesystem::perms::owner_all);
  // Where permissions do not bind the user the pruning succeeds, and since the only combat is too
  // old the log ends up empty.
  EXPECT_EQ(Bytes_Of(Locked), Can_Lock ? Before : std::vector<uint8_t>());
  if (Can_Lock) {
    EXPECT_NE(Log.Get_Last_Error(), "");
  }
}

TEST_F(CombatLog, TheTurnsLogReceivesRemovedPieces) {
  Write_Combat_Remove_Piece(4);  // no log: nothing happens
  auto Log = std::make_unique<TCombat_Log>();
  Log->Open_For_Writing(File(), true);
  // Ownership passes to the global turn log, so from here on it is reached through
  // Turn_Combat_Log().
  Set_Turn_Combat_Log(std::move(Log));
  Turn_Combat_Log()->Write_Combat_Start(1, 1, 9, 24000);
  Turn_Combat_Log()->Write_Combat_Turn(3);
  // Only the piece id is passed; turn 3 and combat 9, checked below, come from what the log was
  // last told.
  Write_Combat_Remove_Piece(4);
  // Freeing the log also puts its records on disk, so it must happen before the reader opens the
  // file.
  Free_Turn_Combat_Log();
  EXPECT_EQ(Turn_Combat_Log(), nullptr);

  TCombat_Log Reader;
  Reader.Open_For_Reading(File());
  TCombat_Record R;
  // The first two reads step over the start and turn records; the third is the removal.
  ASSERT_TRUE(Reader.Read_Record(R));
  ASSERT_TRUE(Reader.Read_Record(R));
  ASSERT_TRUE(Reader.Read_Record(R));
  EXPECT_EQ(R.Record_Type, Combat_Record_Remove_Piece);
  EXPECT_EQ(R.Piece_Id, 4);
  EXPECT_EQ(R.Combat_Turn, 3);
  EXPECT_EQ(R.Combat_Number, 9);
}

TEST_F(CombatLog, AUnitListRecordNeedsAList) {
  TCombat_Log Log;
  Log.Open_For_Writing(File(), true);
  // A null list is refused with an exception instead of being recorded as an empty one.
  EXPECT_THROW(Log.Write_Unit_List(1, nullptr), Exception);
}

}  // namespace
