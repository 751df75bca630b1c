/*
 * Tests the combat replay from three sides: how a model changes as records are applied, how it
 * plays turns out of a written log, and how replay files travel with saved games. The model tests
 * build records in memory with Make and Add and hand them to Apply_Record. The playback test
 * writes two combats into one file and opens it through TPlayed, which seeks to one combat before
 * the model reads on from there. The file tests pass short texts through the history folder and
 * check which copies come back.
 */
#include "combat/CmbtRepl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/CombatFixtureGame.h"
#include "combat/CombtLog.h"
#include "foundation/Scenarios.h"
#include "platform/Files.h"
#include "turns/HistoryFiles.h"

namespace {

using namespace combat_fixture;
namespace fs = std::filesystem;

// Clears the record before setting it, so one R can serve a whole test without the target, flags
// or position of the last record carrying over. Returning R lets a record that needs no more
// fields be built inside the call to Apply_Record.
TCombat_Record& Make(TCombat_Record& R, uint8_t Type, uint16_t Piece = 0) {
  R.Clear();
  R.Record_Type = Type;
  R.Piece_Id = Piece;
  return R;
}

// Goes through an add record, as a log would, rather than filling Pieces directly; that way the
// empires met are kept up as well.
void Add(TCombat_Replay_Model& Model, uint16_t Id, uint8_t Owner, uint8_t Kind, int32_t X, int32_t Y,
         int16_t Picture = 1) {
  TCombat_Record R;
  Make(R, Combat_Record_Add_Piece, Id);
  R.Owner = Owner;
  R.Piece_Kind = Kind;
  R.X = X;
  R.Y = Y;
  R.Picture_Id = Picture;
  R.Name = "Piece " + std::to_string(Id);
  R.Amount = 1;
  Model.Apply_Record(R);
}

// Keeps the model's own order, so a comparison checks order and repeats as well as presence.
std::vector<uint16_t> Ids(const TCombat_Replay_Model& Model) {
  std::vector<uint16_t> Result;
  for (const auto& Piece : Model.Pieces) Result.push_back(Piece->Piece_Id);
  return Result;
}

std::vector<uint8_t> Empires_Met(const TCombat_Replay_Model& Model) {
  std::vector<uint8_t> Result;
  // Empire_List counts from 1, unlike Pieces.
  for (int32_t I = 1; I <= Model.Empire_List.Count(); ++I) Result.push_back(Model.Empire_List.Get(uint16_t(I)));
  return Result;
}

TEST(Combat_Replay_Model, RecordsChangeTheBoardAsTheirTypeSays) {
  TCombat_Fixture_Game Game(2);
  TCombat_Replay_Model Model;
  TCombat_Record R;
  Add(Model, 10, 1, Piece_Ship, 5, 5);
  Add(Model, 11, 2, Piece_Ship, 9, 5);
  Add(Model, 12, 0, Piece_Ownerless, 30, 30);
  Add(Model, 13, 1, Piece_Fighters, 6, 6);
  EXPECT_EQ(Empires_Met(Model), (std::vector<uint8_t>{1, 2}));  // no 0, no repeats
  EXPECT_EQ(Ids(Model), (std::vector<uint16_t>{10, 11, 12, 13}));

  // Move: the piece faces the way it went.
  Make(R, Combat_Record_Move_Piece, 10);
  // From (5, 5) to (6, 5) is one step along X with Y unchanged, which is a heading of 90 degrees.
  R.X = 6;
  R.Y = 5;
  Model.Apply_Record(R);
  EXPECT_EQ(Model.Find_Piece(10)->X, 6);
  EXPECT_EQ(Model.Find_Piece(10)->Facing, Angle_To_Direction(90));

  // Fire: the target's amount follows the record unless it was destroyed.
  Make(R, Combat_Record_Fire, 10);
  R.Target_Id = 13;
  R.Hit = true;
  R.Amount = 4;
  Model.Apply_Record(R);
  EXPECT_EQ(Model.Find_Piece(13)->Amount, 4);
  // With Destroyed set the record's 0 is not taken over: the 4 left by the hit before stays.
  R.Destroyed = true;
  R.Amount = 0;
  Model.Apply_Record(R);
  EXPECT_EQ(Model.Find_Piece(13)->Amount, 4);

  // Owner change, impact (nothing on the model), unknown pieces.
  Make(R, Combat_Record_Owner_Change, 11);
  R.Owner = 1;
  Model.Apply_Record(R);
  EXPECT_EQ(Model.Find_Piece(11)->Owner, 1);
  Make(R, Combat_Record_Impact, 11);
  // Piece 10 stays on the board even though the impact destroys it; only a remove record takes a
  // piece away.
  R.Target_Id = 10;
  R.Destroyed = true;
  Model.Apply_Record(R);
  // Neither 77 nor 78 was ever added, so both the acting piece and the target are missing. The id
  // check after the loop shows that no piece is created for them either.
  for (const uint8_t Type : {Combat_Record_Move_Piece, Combat_Record_Owner_Change, Combat_Record_Fire}) {
    Make(R, Type, 77);
    R.Target_Id = 78;
    R.Owner = 2;
    Model.Apply_Record(R);
  }
  EXPECT_EQ(Ids(Model), (std::vector<uint16_t>{10, 11, 12, 13}));

  // Unit list: copied to the piece; the record's list freed, also for a
  // piece that is not there.
  Make(R, Combat_Record_Unit_List, 13);
  R.Units = std::make_unique<TUnit_List>();
  R.Units->Add_Units(Game.Designs[1].Wasp, 1);
  Model.Apply_Record(R);
  EXPECT_EQ(Model.Find_Piece(13)->Units->Count(), 1);
  EXPECT_EQ(R.Units, nullptr);
  Make(R, Combat_Record_Unit_List, 99);
  R.Units = std::make_unique<TUnit_List>();
  Model.Apply_Record(R);
  EXPECT_EQ(R.Units, nullptr);

  // Remove: the first of that id; a never-added piece changes nothing.
  Model.Apply_Record(Make(R, Combat_Record_Remove_Piece, 50));
  EXPECT_EQ(Ids(Model), (std::vector<uint16_t>{10, 11, 12, 13}));
  Model.Apply_Record(Make(R, Combat_Record_Remove_Piece, 11));
  EXPECT_EQ(Ids(Model), (std::vector<uint16_t>{10, 12, 13}));

  // Turn records change nothing; start clears the empires met; end ends.
  Model.Apply_Record(Make(R, Combat_Record_Turn));
  EXPECT_FALSE(Model.Replay_Ended);
  // Start wipes the empires met, 1 and 2 by now, but leaves pieces 10, 12 and 13 on the board.
  Model.Apply_Record(Make(R, Combat_Record_Start));
  EXPECT_EQ(Model.Empire_List.Count(), 0);
  EXPECT_EQ(Model.Pieces.size(), 3u);
  Model.Apply_Record(Make(R, Combat_Record_End));
  EXPECT_TRUE(Model.Replay_Ended);
}

// A cell holds 0 when empty, the piece's id when one piece covers it and Replay_Cell_Shared when
// several do. A shared cell names no piece, so Piece_At has to look among the pieces; it gives
// null for empty cells and for coordinates off the board.
TEST(Combat_Replay_Model, SharedCellsAre9999AndResolveToTheFirstNonSeekerThere) {
  TCombat_Fixture_Game Game(2);
  TCombat_Replay_Model Model;
  // The planet covers 4 cells each way from its corner, here 10 to 13, so (13, 13) is taken and
  // (14, 10) is free.
  Add(Model, 1, 1, Piece_Planet, 10, 10);
  Add(Model, 2, 2, Piece_Seekers, 12, 11);
  Add(Model, 3, 2, Piece_Ship, 12, 11);
  Add(Model, 4, 1, Piece_Ship, 20, 20);
  // Here the ship was added before the seekers, at (12, 11) after them; the seekers are passed
  // over in either order.
  Add(Model, 5, 1, Piece_Seekers, 20, 20);
  // Rebuilding has to drop the cells beyond the edge and still mark those inside, such as (71,
  // 62).
  Add(Model, 6, 0, Piece_Ownerless, 70, 61);  // partly off the board
  Model.Rebuild_Occupancy();
  EXPECT_EQ(Model.Get_Occupancy(10, 10), 1);
  EXPECT_EQ(Model.Get_Occupancy(13, 13), 1);
  EXPECT_EQ(Model.Get_Occupancy(14, 10), 0);
  EXPECT_EQ(Model.Get_Occupancy(12, 11), Replay_Cell_Shared);  // a ship inside a planet's 4 x 4 area
  EXPECT_EQ(Model.Get_Occupancy(20, 20), Replay_Cell_Shared);
  EXPECT_EQ(Model.Get_Occupancy(71, 62), 6);
  EXPECT_EQ(Model.Piece_At(12, 11)->Piece_Id, 3);  // not the planet, not the seeker
  EXPECT_EQ(Model.Piece_At(20, 20)->Piece_Id, 4);
  EXPECT_EQ(Model.Piece_At(11, 11)->Piece_Id, 1);
  EXPECT_EQ(Model.Piece_At(0, 0), nullptr);
  EXPECT_EQ(Model.Piece_At(72, 0), nullptr);
}

TEST(Combat_Replay_Piece, PictureNumbersOutsideTheirTablesGiveNoPicture) {
  TCombat_Fixture_Game Game(2);
  TReplay_Combat_Piece Ship;
  Ship.Piece_Kind = Piece_Ship;
  Ship.Picture_Id = static_cast<int16_t>(Game.Designs[1].Lancer);
  EXPECT_NE(Ship.Get_Design(), nullptr);
  EXPECT_EQ(Ship.Get_Design_Id(), Game.Designs[1].Lancer);
  // For a ship, Picture_Id is the number of its design, counted from 1. The values tried are
  // therefore the ones just below and just above the valid range, and a negative one.
  for (const int16_t Outside : {int16_t(0), int16_t(-3), int16_t(Vehicle_Designs.Get_Count() + 1)}) {
    Ship.Picture_Id = Outside;
    EXPECT_EQ(Ship.Get_Design(), nullptr);
    EXPECT_EQ(Ship.Get_Portrait_File(), "");
  }
  TReplay_Combat_Piece Planet;
  Planet.Piece_Kind = Piece_Planet;
  Planet.Picture_Id = 1;
  EXPECT_EQ(Planet.Get_Planet_Size(), 3);
  EXPECT_NE(Planet.Get_Portrait_File(), "");
  // The planet table of this game ends at picture 1, so 2 is already outside and gives size 0 and
  // no portrait.
  for (const int16_t Outside : {int16_t(0), int16_t(2), int16_t(-1)}) {
    Planet.Picture_Id = Outside;
    EXPECT_EQ(Planet.Get_Planet_Size(), 0);
    EXPECT_EQ(Planet.Get_Portrait_File(), "");
  }
  TReplay_Combat_Piece Mines;
  // No Picture_Id is set here: the portrait of mines is one fixed file for the kind.
  Mines.Piece_Kind = Piece_Mines;
  EXPECT_EQ(File_Name_Part(Mines.Get_Portrait_File()), "Generic_Portrait_MineGroup.bmp");
  EXPECT_TRUE(Mines.Shows_Units());
  EXPECT_FALSE(Mines.Shows_Components());
  EXPECT_EQ(Mines.Width_In_Cells(), 1);
  // The loop above left this planet with picture -1, so the width of 4 comes from its kind and not
  // from a valid picture. Cells 0 to 3 are inside, 4 is the first one out.
  EXPECT_EQ(Planet.Width_In_Cells(), 4);
  EXPECT_TRUE(Planet.Occupies(3, 3));
  EXPECT_FALSE(Planet.Occupies(4, 0));
}

// Two combats in one file: combat 1 over two turns with an end record,
// combat 2 without one.
void Write_Two_Combats(const std::string& File) {
  TCombat_Log Log;
  Log.Open_For_Writing(File, true);
  // The third argument is the combat's number, the one Seek_Combat looks for; it is the only value
  // that differs between the two starts.
  Log.Write_Combat_Start(1, 84, 1, 24010);
  Log.Write_Add_Piece(1, "Alpha", 1, 1, Piece_Ship, 5, 5, 0, 1);
  Log.Write_Add_Piece(2, "Beta", 2, 1, Piece_Ship, 20, 5, 0, 1);
  // The records of a turn lie between its own turn record and the next one. What stands before
  // turn 1 is the starting board, which Play_To_Turn(0) shows; playing to turn 1 takes in the move
  // to X 6 and stops at turn 2.
  Log.Write_Combat_Turn(1);
  Log.Write_Move_Piece(1, 6, 5);
  Log.Write_Fire(2, 1, true, 1, 1, 2, "beam.wav", 1, 10, false, false, 1);
  Log.Write_Combat_Turn(2);
  Log.Write_Move_Piece(1, 7, 5);
  Log.Write_Combat_Turn(3);
  Log.Write_Combat_End(1);
  Log.Write_Combat_Start(1, 84, 2, 24010);
  Log.Write_Add_Piece(5, "Gamma", 1, 1, Piece_Ship, 1, 1, 0, 1);
  Log.Write_Combat_Turn(1);
  Log.Write_Move_Piece(5, 2, 1);
  Log.Write_Combat_Turn(2);
  Log.Write_Move_Piece(5, 3, 1);
  Log.Close();
}

// Opens a log at one combat and ties a model to it. The model works through the address of Log, so
// a TPlayed must not be copied or moved, and Log is declared first so that it outlives Model. The
// model gets the log even when the combat is missing, so check Found before playing.
struct TPlayed {
  TCombat_Log Log;
  TCombat_Replay_Model Model;
  bool Found = false;
  TPlayed(const std::string& File, int32_t Combat) {
    Log.Open_For_Reading(File);
    uint8_t System = 0, Sector = 0;
    Found = Log.Seek_Combat(Combat, System, Sector);
    Model.Set_Log(&Log);
  }
};

TEST(Combat_Replay_Model, PlaysToAnyTurnAndStopsAtTheEndOrWhenTheRecordsRunOut) {
  TCombat_Fixture_Game Game(2);
  const std::string File = Combat_Replay_File();
  Write_Two_Combats(File);

  TPlayed One(File, 1);
  ASSERT_TRUE(One.Found);
  One.Model.Play_To_Turn(0);
  ASSERT_EQ(Ids(One.Model), (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(One.Model.Find_Piece(1)->X, 5);  // the starting board
  One.Model.Play_To_Turn(1);
  EXPECT_EQ(One.Model.Find_Piece(1)->X, 6);
  // Stops at the record of turn 3, so the end record behind it has not been read yet.
  One.Model.Play_To_Turn(2);
  EXPECT_EQ(One.Model.Find_Piece(1)->X, 7);
  EXPECT_FALSE(One.Model.Replay_Ended);
  One.Model.Play_To_Turn(3);
  EXPECT_TRUE(One.Model.Replay_Ended);
  // The next records in the file belong to combat 2 and would add piece 5. That the ids are still
  // 1 and 2 shows that playing stopped at the end record.
  One.Model.Play_To_Turn(4);  // nothing after the end
  EXPECT_EQ(Ids(One.Model), (std::vector<uint16_t>{1, 2}));

  // No end record: it plays until the records run out.
  TPlayed Two(File, 2);
  ASSERT_TRUE(Two.Found);
  Two.Model.Play_To_Turn(0);
  Two.Model.Play_To_Turn(1);
  Two.Model.Play_To_Turn(2);
  // The records ran out after the move to X 3 in turn 2. Asking for one more turn must return with
  // the board unchanged and without reporting an end.
  Two.Model.Play_To_Turn(3);
  EXPECT_EQ(Two.Model.Find_Piece(5)->X, 3);
  EXPECT_FALSE(Two.Model.Replay_Ended);

  // A cut file ends at its last whole record.
  const auto Size = fs::file_size(Disk_Path(File));
  // Three bytes less cuts into the last record, the move of piece 5 to X 3. It is dropped as a
  // whole, which leaves the X 2 of turn 1.
  fs::resize_file(Disk_Path(File), Size - 3);
  TPlayed Cut(File, 2);
  Cut.Model.Play_To_Turn(0);
  Cut.Model.Play_To_Turn(5);
  EXPECT_EQ(Cut.Model.Find_Piece(5)->X, 2);

  // A combat that is not in the file, and 16-bit numbers only.
  EXPECT_FALSE(TPlayed(File, 3).Found);
}

struct TReplay_Files : ::testing::Test {
  TCombat_Fixture_Game Game{2};
  std::string Saves() const { return Game_Options().Get_Save_Game_Folder(); }
  // The stream closes on return, so the text is on disk before anything copies it. No folder is
  // created: it must exist already.
  static void Put(const std::string& Path, const std::string& Text) {
    std::ofstream Out(Disk_Path(Path), std::ios::binary);
    Out << Text;
  }
  // A missing file reads as an empty string, just like an empty one.
  static std::string Get(const std::string& Path) {
    std::ifstream In(Disk_Path(Path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }
  static std::vector<std::string> Names(const std::string& Folder) {
    std::vector<std::string> Result;
    for (const auto& Entry : fs::directory_iterator(Disk_Path(Folder)))
      if (Entry.is_regular_file()) Result.push_back(Entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before they are compared.
    std::sort(Result.begin(), Result.end());
    return Result;
  }
  std::string History() const { return Path_Settings->Get_History_Folder(); }
};

TEST_F(TReplay_Files, SavingCopiesTheReplaysBesideTheGameAndLoadingBringsOnlyThoseBack) {
  Put(Combat_Replay_File(), "game one replay");
  Save_Combat_Replays(Saves() + "Game1.gam");
  // The copy is named after the save, in lower case and without its extension, then an underscore
  // and the replay's own name.
  EXPECT_EQ(Get(Saves() + "game1_current_replay_combat.cmb"), "game one replay");

  // Other games' copies, one whose name ends in this game's name.
  Put(Saves() + "mygame1_current_replay_combat.cmb", "my game one");
  Put(Saves() + "game2_current_replay_combat.cmb", "game two");
  Put(History() + "old_combat.cmb", "left from before");
  Clear_Combat_Replays();
  EXPECT_TRUE(Names(History()).empty());
  // Put back after the clear, so that the load itself has to remove it.
  Put(History() + "old_combat.cmb", "left from before");

  // Finds the copies of Game1.gam although the case differs.
  Load_Combat_Replays(Saves() + "GAME1.GAM");
  EXPECT_EQ(Names(History()), (std::vector<std::string>{"current_replay_combat.cmb"}));
  EXPECT_EQ(Get(Combat_Replay_File()), "game one replay");

  Load_Combat_Replays(Saves() + "game2.gam");
  EXPECT_EQ(Get(Combat_Replay_File()), "game two");
  Load_Combat_Replays(Saves() + "game3.gam");  // a save without replays
  // Loading empties the history folder even with nothing to copy back; otherwise the replay of
  // game two would show up in game three.
  EXPECT_TRUE(Names(History()).empty());
}

TEST_F(TReplay_Files, ASaveInAnotherFolderFindsItsCopiesThere) {
  const std::string Elsewhere = Game.Program_Path().string() + "/elsewhere/";
  fs::create_directories(Elsewhere);
  Put(Combat_Replay_File(), "kept apart");
  Save_Combat_Replays(Elsewhere + "Campaign.gam");
  // No .gam file appears: the path only supplies the folder and the name for the copies.
  EXPECT_EQ(Names(Elsewhere), (std::vector<std::string>{"campaign_current_replay_combat.cmb"}));
  EXPECT_TRUE(Names(Saves()).empty());
  // With the history emptied, the text found after loading can only come from the copy.
  Clear_Combat_Replays();
  Load_Combat_Replays(Elsewhere + "Campaign.gam");
  EXPECT_EQ(Get(Combat_Replay_File()), "kept apart");
}

}  // namespace
