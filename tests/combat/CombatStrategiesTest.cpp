/*
 * Checks the rules that steer pieces in combat: the name tables, which targets a weapon's mask
 * admits, the movement and firing strategies with their saved form, and the movement a piece
 * really uses when its chosen one does not fit. The stream tests share the global scrambler and
 * File_Version, which the fixture sets up and clears. Bytes depend on the key position, so keys
 * must be restarted before each write and again before each read of the same bytes. The last two
 * tests need no fixture: one replaces the combat entry points for a scope, the other runs a table
 * of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatServices.h"
#include "combat/CombatStrategies.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/UnitsWorld.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"

namespace {

using Names = std::vector<std::string>;

// Streams scramble with one fixed table from its first key, so the bytes of
// two writes can be compared.
class CombatStrategies : public ::testing::Test {
protected:
  void SetUp() override {
    // The scrambler is global, so it is cleared before the fixed table is selected and once more
    // in TearDown.
    Reset_Scramble_State();
    Select_Scramble_Grid(Create_Scramble_Grid(4711, 2, 3, 1, 3, 0, 815));
    // Reading a firing strategy depends on this version, so tests of the present layout need the
    // current one.
    File_Version = Current_File_Version;
  }
  void TearDown() override {
    Reset_Scramble_State();
    File_Version.clear();
  }
  // Writing and reading must begin at the same key position, or the bytes would not unscramble to
  // what was written.
  static void Restart_Keys() { Set_Scramble_Position(1, 3); }

  // Restarts the keys itself, so equal strategies give equal bytes. The tests use this to compare
  // all saved fields of two strategies at once.
  static std::vector<uint8_t> Bytes_Of(const TFiring_Strategy& Firing) {
    Restart_Keys();
    TStream_Writer Writer;
    Firing.Write_To_Stream(Writer);
    return Writer.Bytes();
  }
};

// Both ends are included. The test asks for one number below the first name and one above the
// last, which must come back empty.
Names Names_Of(std::string (*Name)(int32_t), int32_t From, int32_t To) {
  Names Result;
  for (int32_t N = From; N <= To; ++N) Result.push_back(Name(N));
  return Result;
}

// A firing strategy unlike the defaults in every field.
void Make_Unusual(TFiring_Strategy& Firing) {
  Firing.Set_Classes_First(true);
  // The four orders become 12, 11, 10 and 9. Below, the class priorities become 21 to 34, and
  // classes 3, 6, 9 and 12 are ignored.
  for (int32_t P = 1; P <= 4; ++P) Firing.Set_Order(P, static_cast<uint8_t>(13 - P));
  for (int32_t C = 1; C <= 14; ++C) {
    Firing.Set_Class_Priority(C, static_cast<uint8_t>(20 + C));
    Firing.Set_Ignore_Class(C, C % 3 == 0);
  }
}

}  // namespace

TEST_F(CombatStrategies, NameTablesAndTheirEnds) {
  EXPECT_EQ(Names_Of(Movement_Strategy_Name, 0, 9),
            (Names{"", "Don't Get Hurt", "Drop Troops (if carrying)", "Maximum Weapons Range", "Optimal Weapons Range",
                   "Short Weapons Range", "Point Blank", "Board Enemy Ships", "Ram", ""}));
  EXPECT_EQ(Names_Of(Firing_Order_Name, 0, 13),
            (Names{"", "Nearest", "Farthest", "Largest", "Smallest", "Most Damaged", "Least Damaged", "Fastest",
                   "Slowest", "Strongest", "Weakest", "Has Weapons", "Does Not Have Weapons", ""}));
  EXPECT_EQ(Names_Of(Target_Class_Name, 0, 15),
            (Names{"", "Bases", "Ships", "Carriers", "Colony Ships", "Fighters", "Satellites", "Mines", "Planets",
                   "Transports", "Bases(No Weapons)", "Ships(No Weapons)", "Seekers(On Us)", "Seekers(On Others)",
                   "Drones", ""}));
  for (int32_t Far : {-1, 255, 256, 65536}) {
    EXPECT_EQ(Movement_Strategy_Name(Far), "");
    EXPECT_EQ(Firing_Order_Name(Far), "");
    EXPECT_EQ(Target_Class_Name(Far), "");
  }
}

TEST_F(CombatStrategies, TargetMaskFlagOfEachPieceKind) {
  // Kind and the one flag (1-based, flag 1 the lowest bit) that admits it.
  const int Flag_Of_Kind[] = {0, 1, 2, 4, 5, 5, 6, 3};
  for (uint8_t Kind = 1; Kind <= 7; ++Kind) {
    // Kind 3 has flag 4, so its mask is 1 << 3 = 8. The opposite check uses 0x3F without that bit,
    // 0x37, where all five other flags together must not admit it.
    const uint8_t Only = static_cast<uint8_t>(1u << (Flag_Of_Kind[Kind] - 1));
    EXPECT_TRUE(Target_Mask_Allows_Kind(Only, Kind)) << int(Kind);
    EXPECT_FALSE(Target_Mask_Allows_Kind(static_cast<uint8_t>(0x3F & ~Only), Kind)) << int(Kind);
    EXPECT_FALSE(Target_Mask_Allows_Kind(0, Kind)) << int(Kind);
  }
  // Ownerless objects are never targets; unknown kinds are not restricted.
  EXPECT_FALSE(Target_Mask_Allows_Kind(0xFF, 8));
  for (uint8_t Kind : {0, 9, 255}) EXPECT_TRUE(Target_Mask_Allows_Kind(0, Kind)) << int(Kind);
}

TEST_F(CombatStrategies, MovementStrategyDefaultsCopyAndStream) {
  TMovement_Strategy Movement;
  EXPECT_EQ(Movement.Get_Primary(), 4);
  EXPECT_EQ(Movement.Get_Fallback(), 4);
  EXPECT_EQ(Movement.Get_Primary_Name(), "Optimal Weapons Range");

  Movement.Set_Primary(8);
  Movement.Set_Fallback(9);  // stored, though it has no name
  EXPECT_EQ(Movement.Get_Primary_Name(), "Ram");
  EXPECT_EQ(Movement.Get_Fallback_Name(), "");
  TMovement_Strategy Copy;
  Copy.Assign(Movement);
  EXPECT_EQ(Copy.Get_Primary(), 8);
  EXPECT_EQ(Copy.Get_Fallback(), 9);

  // Primary, then fallback, one byte each.
  Restart_Keys();
  TStream_Writer Writer;
  EXPECT_TRUE(Movement.Write_To_Stream(Writer));
  ASSERT_EQ(Writer.Bytes().size(), 2u);
  Restart_Keys();
  // Reading the raw bytes fixes their order. A round trip alone would still pass if writing and
  // reading both swapped the two fields.
  TStream_Reader Raw(Writer.Bytes());
  EXPECT_EQ(Read_Byte(Raw), 8);
  EXPECT_EQ(Read_Byte(Raw), 9);

  Restart_Keys();
  TStream_Reader Reader(Writer.Bytes());
  TMovement_Strategy Read;
  EXPECT_TRUE(Read.Read_From_Stream(Reader));
  EXPECT_EQ(Read.Get_Primary(), 8);
  EXPECT_EQ(Read.Get_Fallback(), 9);
  Read.Set_Defaults();
  EXPECT_EQ(Read.Get_Primary(), 4);
  EXPECT_EQ(Read.Get_Fallback(), 4);
}

TEST_F(CombatStrategies, FiringStrategyDefaults) {
  TFiring_Strategy Firing;
  EXPECT_FALSE(Firing.Get_Classes_First());
  EXPECT_EQ(Firing.Get_Order_Text(), "Most Damaged, Strongest, Nearest, Largest");
  // Entry C - 1 is the priority of class C, and 1 comes first: class 2, Ships, has 1 and leads the
  // text below, while class 7, Mines, has 14 and ends it.
  const int Priority[] = {2, 1, 5, 6, 12, 7, 14, 3, 9, 13, 4, 10, 11, 8};
  for (int32_t C = 1; C <= 14; ++C) {
    EXPECT_EQ(Firing.Get_Class_Priority(C), Priority[C - 1]) << C;
    const bool Ignored = C == 4 || C == 8 || C == 10 || C == 11 || C == 13;
    EXPECT_EQ(Firing.Get_Ignore_Class(C), Ignored) << C;
  }
  // The ignored classes are listed too. Colony Ships, for example, is ignored by default but still
  // stands sixth.
  EXPECT_EQ(Firing.Get_Class_Order_Text(),
            "Ships, Bases, Planets, Ships(No Weapons), Carriers, Colony Ships, Satellites, Drones, Transports, "
            "Seekers(On Us), Seekers(On Others), Fighters, Bases(No Weapons), Mines");
}

TEST_F(CombatStrategies, FiringStrategyTexts) {
  TFiring_Strategy Firing;
  // The default orders are Most Damaged, Strongest, Nearest and Largest. Clearing the first and
  // last and changing the third leaves two names, and the gaps must not leave stray commas.
  Firing.Set_Order(1, 0);
  Firing.Set_Order(3, 12);
  Firing.Set_Order(4, 0);
  EXPECT_EQ(Firing.Get_Order_Text(), "Strongest, Does Not Have Weapons");
  for (int32_t P = 1; P <= 4; ++P) Firing.Set_Order(P, 0);
  EXPECT_EQ(Firing.Get_Order_Text(), "");

  // Shared priorities list in class order; priorities outside 1..14 drop out.
  for (int32_t C = 1; C <= 14; ++C) Firing.Set_Class_Priority(C, 0);
  // Class 14 comes first with priority 1. Classes 3 and 1 share 2 and are listed as 1, 3 although
  // 3 was set first. Class 2 with 15 and the rest with 0 are left out.
  Firing.Set_Class_Priority(14, 1);
  Firing.Set_Class_Priority(3, 2);
  Firing.Set_Class_Priority(1, 2);
  Firing.Set_Class_Priority(2, 15);
  EXPECT_EQ(Firing.Get_Class_Order_Text(), "Drones, Bases, Carriers");

  // Both lists start with an old entry, to show that filling them replaces their contents instead
  // of adding to them.
  std::vector<std::string> Names{"stale"};
  TWordList Classes;
  Classes.Add(99);
  Firing.Fill_Class_List(Names, Classes);
  EXPECT_EQ(Names, (std::vector<std::string>{"Drones", "Bases", "Carriers"}));
  ASSERT_EQ(Classes.Count(), 3);
  EXPECT_EQ(Classes.Get(1), 14);
  EXPECT_EQ(Classes.Get(2), 1);
  EXPECT_EQ(Classes.Get(3), 3);
}

TEST_F(CombatStrategies, ClassOrderRoundTripsThroughTheLists) {
  TFiring_Strategy Firing;
  std::vector<std::string> Names;
  TWordList Classes;
  Firing.Fill_Class_List(Names, Classes);
  ASSERT_EQ(Classes.Count(), 14);
  // Reversed, as a player dragging the list would leave it.
  TWordList Reversed;
  // The lists count from 1, so the loop runs from Count down to 1.
  for (int32_t A = Classes.Count(); A >= 1; --A) Reversed.Add(Classes.Get(A));
  // Names is still in the old order while the numbers are reversed. The priorities must follow the
  // class numbers: position A in the list becomes priority A.
  Firing.Set_Class_Order(Names, Reversed);
  for (int32_t A = 1; A <= 14; ++A) EXPECT_EQ(Firing.Get_Class_Priority(Reversed.Get(A)), A);
  EXPECT_EQ(Firing.Get_Class_Order_Text(),
            "Mines, Bases(No Weapons), Fighters, Seekers(On Others), Seekers(On Us), Transports, Drones, Satellites, "
            "Colony Ships, Carriers, Ships(No Weapons), Planets, Bases, Ships");
  // Entries that are no class change nothing.
  TWordList Bad;
  Bad.Add(0);
  Bad.Add(15);
  Firing.Set_Class_Order(Names, Bad);
  // Class 1 had priority 2 of 14 by default, so the reversed order made it 15 - 2 = 13, and the
  // bad entries must leave that alone.
  EXPECT_EQ(Firing.Get_Class_Priority(1), 13);
}

TEST_F(CombatStrategies, PositionsAndClassesOutsideTheirRangeAreIgnored) {
  TFiring_Strategy Firing;
  // A snapshot of all saved fields. It catches a bad index that changes some other field, which
  // checking single values could miss.
  const std::vector<uint8_t> Before = Bytes_Of(Firing);
  for (int32_t Bad : {0, -1, 5, 1000}) Firing.Set_Order(Bad, 7);
  for (int32_t Bad : {0, -1, 15, 1000}) {
    Firing.Set_Class_Priority(Bad, 7);
    Firing.Set_Ignore_Class(Bad, true);
    // Getters given a class outside 1 to 14 answer 0 and false instead of reading past the tables.
    EXPECT_EQ(Firing.Get_Class_Priority(Bad), 0) << Bad;
    EXPECT_FALSE(Firing.Get_Ignore_Class(Bad)) << Bad;
  }
  EXPECT_EQ(Firing.Get_Order(0), 0);
  EXPECT_EQ(Firing.Get_Order(5), 0);
  EXPECT_EQ(Bytes_Of(Firing), Before);
}

TEST_F(CombatStrategies, FiringStrategyStreamLayout) {
  TFiring_Strategy Firing;
  Make_Unusual(Firing);
  const std::vector<uint8_t> Bytes = Bytes_Of(Firing);

  // The flag, four orders, then priority and ignore flag per class.
  Restart_Keys();
  // Read value by value, so that the test pins the layout itself: 1 flag, 4 orders and 14 pairs,
  // 33 values in all. Existing saved games depend on this order.
  TStream_Reader Raw(Bytes);
  EXPECT_TRUE(Read_Boolean(Raw));
  for (int32_t P = 1; P <= 4; ++P) EXPECT_EQ(Read_Byte(Raw), 13 - P);
  for (int32_t C = 1; C <= 14; ++C) {
    EXPECT_EQ(Read_Byte(Raw), 20 + C);
    EXPECT_EQ(Read_Boolean(Raw), C % 3 == 0);
  }
  // Nothing may be left over, or whatever follows a strategy in a file would be read from the
  // wrong place.
  EXPECT_EQ(Raw.Bytes_Left(), 0u);

  Restart_Keys();
  TStream_Reader Reader(Bytes);
  TFiring_Strategy Read;
  EXPECT_TRUE(Read.Read_From_Stream(Reader));
  // Writing the strategy again and comparing bytes covers every saved field without asking each
  // getter. The same is done below for the copy and for the restored defaults.
  EXPECT_EQ(Bytes_Of(Read), Bytes);
  TFiring_Strategy Copy;
  Copy.Assign(Read);
  EXPECT_EQ(Bytes_Of(Copy), Bytes);
  Copy.Set_Defaults();
  EXPECT_EQ(Bytes_Of(Copy), Bytes_Of(TFiring_Strategy()));
}

TEST_F(CombatStrategies, FilesBefore151HoldThirteenClasses) {
  // A firing strategy as such a file holds it, followed by a marker.
  Restart_Keys();
  // Written by hand, because the class itself writes fourteen classes.
  TStream_Writer Writer;
  Write_Boolean(Writer, true);
  for (uint8_t Order : {1, 2, 3, 4}) Write_Byte(Writer, Order);
  for (int32_t C = 1; C <= 13; ++C) {
    Write_Byte(Writer, static_cast<uint8_t>(40 + C));
    Write_Boolean(Writer, true);
  }
  // The marker stands for the data that follows a strategy in a file. Reading a fourteenth pair
  // would use up its bytes, and the check on it below would fail.
  Write_Word(Writer, 0xBEEF);

  for (const char* Version : {"1.50", "0.64", ""}) {
    File_Version = Version;
    Restart_Keys();
    TStream_Reader Reader(Writer.Bytes());
    TFiring_Strategy Firing;
    EXPECT_TRUE(Firing.Read_From_Stream(Reader));
    EXPECT_EQ(Read_Word(Reader), 0xBEEF) << Version;
    // Class 13 is the last one in the old layout and holds 40 + 13 = 53. Class 14 is not in the
    // bytes, so it must keep its default priority of 8 and not be ignored.
    EXPECT_EQ(Firing.Get_Class_Priority(13), 53) << Version;
    EXPECT_EQ(Firing.Get_Class_Priority(14), 8) << Version;
    EXPECT_FALSE(Firing.Get_Ignore_Class(14)) << Version;
  }
}

TEST(CombatServices, ClearedEntriesDoNothingAndCanBeReplacedForAScope) {
  // Declared outside the block because the replaced service refers to it. The scope ends first, so
  // no service is left pointing at it.
  std::vector<std::string> Calls;
  {
    TScoped_Combat_Services Scope;
    // Every entry is now empty. The two calls below must simply return instead of calling an empty
    // function.
    Combat_Services() = TCombat_Services{};
    Run_Sector_Combat(1, 12, nullptr);
    Run_Ground_Combat(nullptr);
    Combat_Services().Run_Sector_Combat = [&](uint8_t System, uint8_t Sector, TCombat_Message_Values* Report) {
      Calls.push_back("sector " + std::to_string(System) + " " + std::to_string(Sector) +
                      (Report ? " report" : ""));
    };
    Run_Sector_Combat(3, 168, nullptr);
    // Its entry is still empty, so replacing one service must not affect the other, and Calls gets
    // no second line.
    Run_Ground_Combat(nullptr);
  }
  EXPECT_EQ(Calls, (std::vector<std::string>{"sector 3 168"}));
  EXPECT_TRUE(Combat_Services().Run_Sector_Combat);  // the real driver is back
}

namespace {

// A ship, unit group or planet with the given weapons, cargo and boarding
// attack.
class Mover : public TSpace_Object {
public:
  // The object calls itself a ship in every case. What the piece counts as is given to Init
  // separately, so this one class can stand for drones, fighters and planets too.
  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return "Mover"; }
  std::string Get_Name() const override { return "Mover"; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return nullptr; }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object&, uint16_t) override {}
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
  int32_t Get_Weapon_Count() const override { return static_cast<int32_t>(Weapons.size()); }
  // Weapons are numbered from 1, so number 1 is the first entry. N is not checked here and must
  // lie between 1 and Get_Weapon_Count.
  int32_t Get_Weapon_Component(int32_t N) const override { return Weapons[static_cast<size_t>(N - 1)]; }
  // Each weapon that exists is in working order; numbers outside the list count as destroyed.
  bool Is_Weapon_Destroyed(int32_t N) const override { return N < 1 || N > Get_Weapon_Count(); }
  // Null means that the object has no hold at all, which differs from a hold with nothing in it.
  TCargo* Get_Cargo() override { return Cargo.get(); }
  int32_t Get_Boarding_Attack() const override { return Boarding; }

  std::vector<uint16_t> Weapons;
  std::unique_ptr<TCargo> Cargo;
  int32_t Boarding = 0;
};

TEST(EffectiveMovement, TypesThatDoNotFitThePieceFallBackThenKeepOutOfHarm) {
  TUnits_World World;
  // None and Empty are kept apart because they give different results: without a hold, dropping
  // troops stands as chosen, while an empty hold sends the piece to its fallback.
  enum class Hold { None, Empty, Troops };
  struct Case {
    const char* Name;
    uint8_t Kind;
    std::vector<uint16_t> Weapons;
    Hold Cargo;
    int32_t Boarding;
    uint16_t Target;
    uint8_t Primary, Fallback, Expected;
  };
  // The last three numbers are primary, fallback and expected result. An unarmed ship with 4 and 7
  // cannot hold a range, so it boards if it has a boarding attack, giving 7. Without one the
  // fallback fails as well, and the result is 1, Don't Get Hurt.
  const std::vector<Case> Cases{
      {"troops aboard drop them", Piece_Ship, {}, Hold::Troops, 0, 0, 2, 4, 2},
      {"no hold is no reason not to drop", Piece_Ship, {}, Hold::None, 0, 0, 2, 4, 2},
      {"empty hold, fallback drop too", Piece_Ship, {}, Hold::Empty, 0, 0, 2, 2, 1},
      {"empty hold, armed fallback", Piece_Ship, {Pulse_Gun}, Hold::Empty, 0, 0, 2, 3, 3},
      {"fighters drop nothing", Piece_Fighters, {Pulse_Gun}, Hold::None, 0, 0, 2, 4, 4},
      {"armed ship keeps its range", Piece_Ship, {Pulse_Gun}, Hold::None, 0, 0, 6, 1, 6},
      {"warheads hold no range", Piece_Ship, {Blast_Charge}, Hold::None, 0, 0, 3, 5, 1},
      {"unarmed, cannot board", Piece_Ship, {}, Hold::None, 0, 0, 4, 7, 1},
      {"unarmed, boards", Piece_Ship, {}, Hold::None, 10, 0, 4, 7, 7},
      {"a planet falls back to boarding it can do", Piece_Planet, {Pulse_Gun}, Hold::None, 10, 0, 7, 7, 7},
      {"planet without boarding parties", Piece_Planet, {Pulse_Gun}, Hold::None, 0, 0, 7, 7, 1},
      {"planet boarding falls back to range", Piece_Planet, {Pulse_Gun}, Hold::None, 0, 0, 7, 5, 5},
      {"drone without a target", Piece_Drones, {Pulse_Gun}, Hold::None, 0, 0, 8, 3, 3},
      {"drone with a target rams", Piece_Drones, {}, Hold::None, 0, 4, 8, 3, 8},
      {"ships may ram", Piece_Ship, {}, Hold::None, 0, 0, 8, 1, 8},
      {"other numbers pass", Piece_Ship, {}, Hold::None, 0, 0, 9, 1, 9},
  };
  for (const Case& C : Cases) {
    // Declared before the piece, which is given its address, so the object outlives it.
    Mover Object;
    Object.Weapons = C.Weapons;
    Object.Boarding = C.Boarding;
    if (C.Cargo != Hold::None) Object.Cargo = std::make_unique<TCargo>();
    // The hold was created in the line above, since Troops is also different from None.
    if (C.Cargo == Hold::Troops) Object.Cargo->Add_Units(World.Trooper, 3);
    TCombat_Piece Piece;
    Piece.Init(C.Kind, 1, &Object, 1, 1, false);
    Piece.Reset();
    // Set after Reset, so that the target of the case stands whatever Reset does to the piece.
    Piece.Target_Id = C.Target;
    TMovement_Strategy Strategy;
    Strategy.Set_Primary(C.Primary);
    Strategy.Set_Fallback(C.Fallback);
    EXPECT_EQ(Effective_Movement_Type(Strategy, Piece), C.Expected) << C.Name;
  }
}

}  // namespace
