/*
 * Checks the parsing of position texts, the weighted random draws, and the loaders for system
 * types, quadrant types and stellar ability types. Most tests hand lines to a loader, which
 * returns its error messages and leaves the records in global tables counted from 1. Names are
 * resolved against those tables, so ability types are loaded before the system types that mention
 * them. The draws are made predictable by seeding the generator for the very next number, and the
 * fixture saves and restores the random state around each test.
 */
#include "foundation/SystemTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RulesWorldFolder.h"
#include "turns/GalaxyCreationWorld.h"

using galaxy_creation_test::Seed_Next_Draw;

namespace {

class System_Types_Test : public ::testing::Test {
protected:
  void SetUp() override { Saved_Random = Random_State; }
  // The tables are global and would otherwise still hold this test's records when the next one
  // looks at entry 1.
  void TearDown() override {
    Clear_System_Types();
    Clear_Quadrant_Types();
    Random_State = Saved_Random;
  }

  // Runs a loader on text from memory, so no file has to exist. The loader object is gone on
  // return, but the records it read stay in the global tables, where the tests look for them.
  template <class Loader>
  static std::vector<std::string> Load(const std::vector<std::string>& Lines) {
    Loader L("test.txt");
    L.Load_From_Text(Rules_World_Text(Lines));
    return L.Get_Errors();
  }

  // Puts the error lines into one text, so that a wrong error count shows the messages themselves.
  static std::string Joined(const std::vector<std::string>& Lines) {
    std::string Text;
    for (const std::string& Line : Lines) Text += Line + "\n";
    return Text;
  }

private:
  uint32_t Saved_Random = 0;
};

TEST_F(System_Types_Test, PositionTexts) {
  struct Case {
    const char* Text;
    int32_t Ring;
    int32_t Coord;
    bool Valid_Coord;
  };
  // A coordinate becomes x + 13 * y, so 4,2 gives 4 + 26 = 30. An x of 13 is brought down to 12
  // and gives 38, and an unreadable x counts as 0. Since bad texts still yield a number, and 0 is
  // also a proper cell, validity has to be asked separately.
  const Case Cases[] = {
      {"Ring 3", 3, 0, false},  {"Ring 12", 1, 0, false},   {"Any", 0, 0, false},
      {"Coord 4,2", 0, 30, true}, {"Coord 4", 0, 0, false}, {"Coord 13,2", 0, 12 + 26, false},
      {"Coord -1,0", 0, 0, false}, {"Coord x,1", 0, 13, false}, {"Ringer", 0, 0, false},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Parse_Ring_Position(C.Text), C.Ring) << C.Text;
    EXPECT_EQ(Parse_Coord_Position(C.Text), C.Coord) << C.Text;
    EXPECT_EQ(Is_Valid_Coord_Position(C.Text), C.Valid_Coord) << C.Text;
  }
  EXPECT_EQ(Get_System_Placement("Spiral"), Placement_Spiral);
  EXPECT_EQ(Get_System_Placement("Grid"), Placement_Grid);
  // Placement names are matched with regard to case, and an unknown one falls back to random
  // placement.
  EXPECT_EQ(Get_System_Placement("grid"), Placement_Random);
}

TEST_F(System_Types_Test, SystemTypeDrawFollowsTheWeights) {
  ASSERT_TRUE(Load<TSystem_Type_Data_File_Loader>({
                  "Name := Alpha", "Description := a", "System Physical Type := Normal", "Background Bitmap := a.bmp",
                  "Empires Can Start In := TRUE", "Mask Background Objs := FALSE", "Non-Tiled Center Pic := FALSE",
                  "Number of Abilities := 0", "WP Stellar Abil Type := None", "Number of System Objs := 0", "",
                  "Name := Beta", "Description := b", "System Physical Type := Nebulae", "Background Bitmap := b.bmp",
                  "Empires Can Start In := FALSE", "Mask Background Objs := FALSE", "Non-Tiled Center Pic := FALSE",
                  "Number of Abilities := 0", "WP Stellar Abil Type := None", "Number of System Objs := 0",
              })
                  .empty());
  TQuadrant_Type Quadrant;
  Quadrant.Set_Weighted_Type_Count(2);
  // The entries stand in the opposite order to the loaded types. The draw returns a place in
  // System_Types, so the first entry, Beta, gives 2 and the second, Alpha, gives 1.
  Quadrant.Set_System_Type_Name(1, "Beta");
  Quadrant.Set_System_Type_Chance(1, 50);
  Quadrant.Set_System_Type_Name(2, "Alpha");
  Quadrant.Set_System_Type_Chance(2, 30);
  Quadrant.Set_System_Type_Chance(3, 99);  // past the count: nothing
  // Draws 1..499 take the first entry, 500..799 the second, and past 80
  // percent the walk starts again at the first.
  const std::pair<int32_t, int32_t> Draws[] = {{1, 2}, {499, 2}, {500, 1}, {799, 1}, {800, 2}, {1000, 2}};
  for (const auto& Draw : Draws) {
    // The seeded value counts from 0 and the draws in the table from 1, hence the minus 1.
    Seed_Next_Draw(1000, Draw.first - 1);
    EXPECT_EQ(Pick_System_Type(Quadrant), Draw.second) << "draw " << Draw.first;
  }
  Quadrant.Set_System_Type_Name(1, "Gamma");  // names no system type
  Seed_Next_Draw(1000, 0);
  // The draw lands on the entry named Gamma, and as no such type is loaded the result falls back
  // to type 1. A quadrant without any entries, below, does the same.
  EXPECT_EQ(Pick_System_Type(Quadrant), 1);
  TQuadrant_Type Empty;
  EXPECT_EQ(Pick_System_Type(Empty), 1);
}

TEST_F(System_Types_Test, AbilityDrawLeavesTheRestEmpty) {
  TStellar_Object_Ability_Type Type;
  Type.Set_Possible_Count(2);
  // Chances are parts of 1000 here. The first ability takes draws 1 to 400 and the second 401 to
  // 600; past that the result is 0 for no ability, with no second walk as in the system type draw.
  // The upper bound belongs to the entry, whereas draw 500 above already went to the second type.
  Type.Chances[1] = 400;
  Type.Chances[2] = 200;
  const std::pair<int32_t, int32_t> Draws[] = {{1, 1}, {400, 1}, {401, 2}, {600, 2}, {601, 0}, {1000, 0}};
  for (const auto& Draw : Draws) {
    Seed_Next_Draw(1000, Draw.first - 1);
    EXPECT_EQ(Type.Pick_Ability(), Draw.second) << "draw " << Draw.first;
  }
}

TEST_F(System_Types_Test, SlotKeysDependOnTheKind) {
  // Must come first, because the system type below refers to Quiet by name and should find it as
  // ability type 1.
  ASSERT_TRUE(Load<TStellar_Object_Ability_Type_Data_File_Loader>({
                  "Name := Quiet", "Number of Poss Abilities := 1", "Ability 1 Chance := 100",
                  "Ability 1 Type := Sector - Sight Obscuration", "Ability 1 Descr := Haze", "Ability 1 Val 1 := 2",
                  "Ability 1 Val 2 := 0",
              })
                  .empty());
  const std::vector<std::string> Errors = Load<TSystem_Type_Data_File_Loader>({
      "Name := Pair", "Description := d", "System Physical Type := Black Hole", "Background Bitmap := x.bmp",
      "Empires Can Start In := FALSE", "Mask Background Objs := TRUE", "Non-Tiled Center Pic := FALSE",
      "Number of Abilities := 0", "WP Stellar Abil Type := Quiet", "Number of System Objs := 3",
      // A destroyed star reads no age, colour or luminosity.
      "Obj 1 Physical Type := Destroyed Star", "Obj 1 Position := Ring 1", "Obj 1 Stellar Abil Type := Quiet",
      "Obj 1 Size := Small",
      // A star reads all three; this one lacks its luminosity.
      "Obj 2 Physical Type := Star", "Obj 2 Position := Coord 3,4", "Obj 2 Stellar Abil Type := Quiet",
      "Obj 2 Size := Large", "Obj 2 Age := Any", "Obj 2 Color := Yellow",
      // Bad names and positions off the grid each give a line.
      "Obj 3 Physical Type := Planet", "Obj 3 Position := Ring 9", "Obj 3 Stellar Abil Type := Loud",
      "Obj 3 Size := Any", "Obj 3 Atmosphere := Argon", "Obj 3 Composition := Ice",
  });
  // Exactly four lines also proves that the destroyed star was not asked for the three star keys
  // it leaves out.
  ASSERT_EQ(Errors.size(), 4u) << Joined(Errors);
  EXPECT_NE(Errors[0].find("Luminosity"), std::string::npos) << Errors[0];
  EXPECT_NE(Errors[1].find("Obj 3 Position"), std::string::npos) << Errors[1];
  EXPECT_NE(Errors[2].find("Loud"), std::string::npos) << Errors[2];
  EXPECT_NE(Errors[3].find("Argon"), std::string::npos) << Errors[3];

  // The record is stored in spite of its errors, and the fields that were read correctly keep
  // their values.
  const TSystem_Type& Type = System_Types[1];
  EXPECT_EQ(Type.System_Physical_Type, 3);
  EXPECT_TRUE(Type.Mask_Background_Objs);
  EXPECT_FALSE(Type.Empires_Can_Start_In);
  EXPECT_EQ(Type.WP_Stellar_Ability_Type, 1);
  ASSERT_EQ(Type.Object_Slot_Count(), 3);
  EXPECT_EQ(Type.Object_Slots[1].Physical_Type, 6);
  EXPECT_EQ(Type.Object_Slots[1].Size, 2);
  EXPECT_EQ(Type.Object_Slots[2].Color, 1);
  EXPECT_EQ(Type.Object_Slots[3].Composition, 2);
  EXPECT_EQ(Stellar_Ability_Types[1].Get_Possible_Ability(1).Value_1, 2);
}

TEST_F(System_Types_Test, CountsThatSizeTablesAreBounded) {
  struct Case {
    std::vector<std::string> Lines;
    bool Quadrant;
  };
  // One count is far too large and one is negative. Both are the last line of their record, so
  // nothing numbered follows them.
  const Case Cases[] = {
      {{"Name := Huge", "Description := d", "System Physical Type := Normal", "Background Bitmap := x",
        "Empires Can Start In := TRUE", "Mask Background Objs := FALSE", "Non-Tiled Center Pic := FALSE",
        "Number of Abilities := 0", "WP Stellar Abil Type := x", "Number of System Objs := 2000000000"},
       false},
      {{"Name := Neg", "Description := d", "Min Dist Between Systems := 1", "System Placement := Grid",
        "Max Warp Points per Sys := 5", "Min Angle Between WP := 45", "Number of System Types := -3"},
       true},
  };
  for (const Case& C : Cases) {
    const std::vector<std::string> Errors = C.Quadrant ? Load<TQuadrant_Type_Data_File_Loader>(C.Lines)
                                                       : Load<TSystem_Type_Data_File_Loader>(C.Lines);
    // A single error means that the loader did not go on to look for numbered entries, which would
    // have added a missing field line for each key.
    ASSERT_EQ(Errors.size(), 1u) << Joined(Errors);
    EXPECT_NE(Errors[0].find("Unknown value"), std::string::npos) << Errors[0];
  }
  EXPECT_EQ(System_Types[1].Object_Slot_Count(), 0);
  EXPECT_EQ(Quadrant_Types[1].Weighted_Type_Count, 0);
  // The fields ahead of the bad count are still kept.
  EXPECT_EQ(Quadrant_Types[1].System_Placement, Placement_Grid);

  const std::vector<std::string> Ability_Errors = Load<TStellar_Object_Ability_Type_Data_File_Loader>(
      {"Name := Many", "Number of Poss Abilities := 5000"});
  EXPECT_EQ(Ability_Errors.size(), 1u) << Joined(Ability_Errors);
  EXPECT_EQ(Stellar_Ability_Types[1].Possible_Count, 0);
}

TEST_F(System_Types_Test, AModFolderWithoutTheFileReadsTheProgramsOwn) {
  // Builds the same file text with a different chance, so the value read back tells which of the
  // two files was used.
  const auto Quadrant = [](const std::string& Chance) {
    return Rules_World_Text({"Name := Base", "Description := d", "Min Dist Between Systems := 1",
                             "System Placement := Spiral", "Max Warp Points per Sys := 4",
                             "Min Angle Between WP := 30", "Number of System Types := 1", "Type 1 Name := A",
                             "Type 1 Chance := " + Chance});
  };
  TRules_World_Folder Folder("good");
  Folder.Write("data/quadranttypes.txt", Quadrant("1000"));
  // The mod's data folder holds another file only.
  Folder.Write("mymod/data/settings.txt", "x");
  // The mod has a data folder but not this file in it. The fallback to the program's own folder
  // must therefore be decided file by file, not by whether the mod's folder exists.
  Path_Settings->Set_Mod_Folder("mymod\\");
  EXPECT_TRUE(Load_Quadrant_Types());
  ASSERT_EQ(Quadrant_Types.Count(), 1);
  // The file gives the chance in tenths of a percent, so 1000 is read as 100.0 and the mod's 500
  // further down as 50.0.
  EXPECT_EQ(Quadrant_Types[1].Get_Entry(1).Chance, 100.0);
  // Emptied so that the second load cannot pass on what the first one left behind.
  Clear_Quadrant_Types();

  // A mod that has the file reads its own.
  Folder.Write("mymod/data/quadranttypes.txt", Quadrant("500"));
  EXPECT_TRUE(Load_Quadrant_Types());
  ASSERT_EQ(Quadrant_Types.Count(), 1);
  EXPECT_EQ(Quadrant_Types[1].Get_Entry(1).Chance, 50.0);
}

}  // namespace
