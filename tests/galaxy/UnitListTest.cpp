/*
 * Exercises single unit entries, lists of them and the ability view laid over a list, with
 * expected figures worked out by hand from the fixture's components and hulls. A fresh world is
 * built for each test and puts the globals back afterwards, so a test may change settings, the
 * random state or design counters freely. Entries hold a design number, a quantity and a destroyed
 * count; a list adds two accumulators, Damage and Shield_Damage, which carry unspent points from
 * one hit to the next. Losses go through two stages: hits only raise the destroyed counts, and
 * Apply_Losses then shrinks or drops the entries and clears both accumulators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "galaxy/UnitList.h"
#include "galaxy/UnitsWorld.h"

namespace {

// Militia have no design of their own: the player number is added to the base, so this entry
// stands for militia of player 2.
constexpr uint16_t Militia_Of_2 = Militia_Design_Base + 2;

// GoogleTest constructs a new fixture object for every test, so World is ready, with its design
// numbers filled in, before a test body runs. Entry indices in all these tests count from 1.
class UnitList : public ::testing::Test {
protected:
  TUnits_World World;

  // A list of (design, quantity, destroyed) entries, appended as they are.
  static void Fill(TUnit_List& List, std::initializer_list<std::array<uint16_t, 3>> Entries) {
    // Goes through Add_Copy rather than Add_Units, which would merge entries of one design. That
    // lets a test set up duplicates, zero quantities and units already destroyed.
    for (const auto& [Design, Quantity, Destroyed] : Entries) {
      TUnit Unit;
      Unit.Set_Up(Design, Quantity);
      Unit.Set_Destroyed(Destroyed);
      List.Add_Copy(Unit);
    }
  }

  // Flattens a list to plain triples so a whole list can be compared in one check. The
  // accumulators are not part of the result and need checks of their own.
  static std::vector<std::array<uint16_t, 3>> Entries_Of(const TUnit_List& List) {
    std::vector<std::array<uint16_t, 3>> Result;
    for (int32_t I = 1; I <= List.Count(); ++I) {
      // Get_Unit answers null outside 1 to Count, so the loop bounds are what make this
      // dereference valid.
      const TUnit& Unit = *List.Get_Unit(I);
      Result.push_back({Unit.Get_Design_Id(), Unit.Get_Quantity(), Unit.Get_Destroyed()});
    }
    return Result;
  }

  // The state the generator reaches after N draws.
  static uint32_t State_After_Draws(uint32_t State, int32_t N) {
    // Replays the draws on the global generator itself, then puts its state back, so computing the
    // expectation does not disturb the sequence under test.
    const uint32_t Saved = Random_State;
    Random_State = State;
    for (int32_t I = 0; I < N; ++I) Random(1);
    const uint32_t Result = Random_State;
    Random_State = Saved;
    return Result;
  }
};

TEST_F(UnitList, CargoKindsMapToVehicleTypesBothWays) {
  // Indexed by cargo kind, with 0 where a kind has no vehicle type. Kinds 0, 1 and 8 share that 0,
  // so the way back is checked only for the other entries.
  const int32_t Types[] = {0, 0, 6, 3, 5, 4, 7, 8, 0};
  for (int32_t Kind = 0; Kind <= 8; ++Kind) {
    EXPECT_EQ(Cargo_Kind_To_Vehicle_Type(Kind), Types[Kind]) << Kind;
    if (Types[Kind] != 0) {
      EXPECT_EQ(Vehicle_Type_To_Cargo_Kind(Types[Kind]), Kind);
    }
  }
  // Vehicle types 1 and 2 do not occur in the table, so no cargo kind answers to them.
  EXPECT_EQ(Vehicle_Type_To_Cargo_Kind(1), 0);
  EXPECT_EQ(Vehicle_Type_To_Cargo_Kind(2), 0);
  EXPECT_EQ(Vehicle_Type_To_Cargo_Kind(0), 0);
}

TEST_F(UnitList, DerivedFiguresComeFromTheDesignOrTheMilitiaSettings) {
  struct TCase {
    uint16_t Design_Id;
    uint16_t Weapons;
    int32_t Structure, Shields, Shield_Kind, Vehicle_Type, Tonnage;
  };
  // Structure is the sum over the components. Trooper: Rifle 3 + Plating 20 = 23; Gnat: Thruster 2
  // + Blast Charge 1 = 3; Hornet: Plating 20 + its 6 shield points = 26. Sentinel stays at 20
  // because a satellite's 4 shield points are not added. The militia's 15 is
  // Population_Defender_Hit_Points.
  const TCase Cases[] = {
      {World.Wasp, 1, 20, 0, 0, 3, 10},
      // Shields add to the structure of fighters, troops and platforms only.
      {World.Hornet, 2, 26, 6, 1, 3, 10},
      {World.Trooper, 1, 23, 0, 0, 6, 20},
      {World.Limpet, 2, 2, 0, 0, 5, 10},
      {World.Sentinel, 1, 20, 4, 2, 4, 50},
      {World.Gnat, 1, 3, 0, 0, 7, 30},
      {World.Bulwark, 3, 26, 6, 1, 8, 100},
      {World.Bare_Dart, 0, 0, 0, 0, 3, 10},
      {Militia_Of_2, 0, 15, 0, 0, 0, 10},
      {0, 0, 0, 0, 0, 0, 0},
      {500, 0, 0, 0, 0, 0, 0},  // past the design list
  };
  for (const TCase& Case : Cases) {
    TUnit Unit;
    Unit.Set_Up(Case.Design_Id, 3);
    SCOPED_TRACE(Case.Design_Id);
    EXPECT_EQ(Unit.Get_Weapon_Count(), Case.Weapons);
    EXPECT_EQ(Unit.Get_Unit_Structure(), Case.Structure);
    EXPECT_EQ(Unit.Get_Unit_Shields(), Case.Shields);
    EXPECT_EQ(Unit.Get_Shield_Kind(), Case.Shield_Kind);
    EXPECT_EQ(Unit.Get_Vehicle_Type(), Case.Vehicle_Type);
    EXPECT_EQ(Unit.Get_Unit_Tonnage(), Case.Tonnage);
    // Figures for the whole entry are the unit's figure times the quantity of 3.
    EXPECT_EQ(Unit.Get_Tonnage(), 3 * Case.Tonnage);
    EXPECT_EQ(Unit.Get_Max_Structure(), 3 * Case.Structure);
  }

  // Copies recompute against the settings of the moment.
  TUnit Militia;
  Militia.Set_Up(Militia_Of_2, 5);
  // Changed between Set_Up and Assign on purpose: the original keeps the 15 it worked out earlier,
  // while the copy picks up 40. The settings object belongs to World, so the change ends with this
  // test.
  Game_Settings->Population_Defender_Hit_Points = 40;
  TUnit Copy;
  Copy.Assign(Militia);
  EXPECT_EQ(Militia.Get_Unit_Structure(), 15);
  EXPECT_EQ(Copy.Get_Unit_Structure(), 40);
  EXPECT_TRUE(Copy.Is_Militia());
  EXPECT_EQ(Copy.Get_Militia_Player(), 2);
  EXPECT_EQ(Copy.Get_Design(), nullptr);
  EXPECT_EQ(Copy.Get_Design_Tonnage(), 0);  // militia have no hull
}

TEST_F(UnitList, RemainingStructureAndShieldsCountOnlyUnitsLeft) {
  TUnit Unit;
  Unit.Set_Up(World.Hornet, 5);
  Unit.Set_Destroyed(2);
  EXPECT_EQ(Unit.Get_Remaining(), 3);
  EXPECT_EQ(Unit.Get_Structure_Left(), 3 * 26);
  EXPECT_EQ(Unit.Get_Shields_Left(), 3 * 6);
  // More destroyed than the 5 present: the remainder stops at 0 instead of going negative or
  // wrapping.
  Unit.Set_Destroyed(7);
  EXPECT_EQ(Unit.Get_Remaining(), 0);
  EXPECT_EQ(Unit.Get_Structure_Left(), 0);

  TUnit_List List;
  Fill(List, {{World.Hornet, 4, 1}, {World.Sentinel, 2, 0}, {World.Wasp, 3, 3}});
  EXPECT_EQ(List.Get_Unit_Count(), 5);
  // Structure left skips destroyed units, while the maximum below counts full quantities, so the
  // three lost Wasps add 60 there and nothing here.
  EXPECT_EQ(List.Get_Structure_Left(), 3 * 26 + 2 * 20);
  EXPECT_EQ(List.Get_Max_Structure(), 4 * 26 + 2 * 20 + 3 * 20);
  EXPECT_EQ(List.Get_Shields_Left(), 3 * 6 + 2 * 4);
  int32_t Carried = 0;
  // The arguments are damage type, amount, vehicle type to hit (0 for any), whether the left-over
  // is handed back, where it goes, and whether this is a simulation. Type 2 hits shields only, so
  // the 20 points land in Shield_Damage and are taken off the 3 * 6 + 2 * 4 = 26 shield points.
  List.Take_Damage(2, 20, 0, false, Carried, true);
  EXPECT_EQ(List.Get_Shields_Left(), 26 - 20);
  List.Take_Damage(2, 20, 0, false, Carried, true);
  EXPECT_EQ(List.Get_Shields_Left(), 0);  // never below 0
  EXPECT_EQ(List.Count_Live_Entries(), 2);
  // Live entries are numbered without the wiped-out ones. The Wasps have no unit left, so a third
  // live entry does not exist and the answer is 0, as it is for number 0.
  EXPECT_EQ(List.Find_Live_Entry(1), 1);
  EXPECT_EQ(List.Find_Live_Entry(2), 2);
  EXPECT_EQ(List.Find_Live_Entry(3), 0);
  EXPECT_EQ(List.Find_Live_Entry(0), 0);
}

TEST_F(UnitList, TextsNameDesignsAndMilitia) {
  TUnit_List List;
  EXPECT_EQ(List.Get_Text(), "None");
  List.Add_Units(World.Wasp, 3);
  List.Add_Units(Militia_Of_2, 10);
  EXPECT_EQ(List.Get_Text(), "3 x Wasp, 10 x Militia");
  EXPECT_EQ(List.Get_Unit(1)->Get_Name(), "Wasp");
  EXPECT_EQ(List.Get_Unit(2)->Get_Name(), "Militia");

  TUnit Nothing;
  // Design 0 and a number past the design list both give empty texts, whatever the quantity.
  Nothing.Set_Up(0, 4);
  EXPECT_EQ(Nothing.Get_Text(), "");
  EXPECT_EQ(Nothing.Get_Name(), "");
  Nothing.Set_Up(500, 4);
  EXPECT_EQ(Nothing.Get_Text(), "");
}

TEST_F(UnitList, AddUnitsJoinsTheLastEntryOfTheDesignAndResetsTheAccumulators) {
  TUnit_List List;
  List.Add_Units(World.Wasp, 3);
  List.Add_Units(World.Trooper, 2);
  int32_t Carried = 0;
  // Five points are too few to kill a Wasp of structure 20, so they stay in Damage; the
  // shields-only hit after it fills Shield_Damage. Both are then non-zero when the next units are
  // added.
  List.Take_Damage(1, 5, 0, false, Carried, true);
  List.Take_Damage(2, 7, 0, false, Carried, true);
  EXPECT_EQ(List.Get_Damage(), 5);
  EXPECT_EQ(List.Get_Shield_Damage(), 7);

  List.Add_Units(World.Wasp, 4);
  // The Wasps join entry 1 although the Troopers come last: the search is for the last entry of
  // the same design, not the last entry of the list.
  EXPECT_EQ(Entries_Of(List), (std::vector<std::array<uint16_t, 3>>{{World.Wasp, 7, 0}, {World.Trooper, 2, 0}}));
  EXPECT_EQ(List.Get_Damage(), 0);
  EXPECT_EQ(List.Get_Shield_Damage(), 0);

  // Of two entries of a design the last one grows.
  TUnit Extra;
  Extra.Set_Up(World.Wasp, 1);
  // Add_Copy does not merge, so this makes a third entry with one Wasp. The 2 added next go there
  // and make it 3, while entry 1 stays at 7.
  List.Add_Copy(Extra);
  List.Add_Units(World.Wasp, 2);
  EXPECT_EQ(List.Get_Unit(1)->Get_Quantity(), 7);
  EXPECT_EQ(List.Get_Unit(3)->Get_Quantity(), 3);
}

TEST_F(UnitList, UnitsBeyondAnEntrysQuantityStartANewEntryAndTotalsDoNotWrap) {
  TUnit_List List;
  List.Add_Units(World.Wasp, 65000);
  List.Add_Units(World.Wasp, 1000);
  // The first entry has room for 535 more before its 16-bit quantity is full; the other 465 open a
  // second entry.
  EXPECT_EQ(Entries_Of(List), (std::vector<std::array<uint16_t, 3>>{{World.Wasp, 65535, 0}, {World.Wasp, 465, 0}}));
  // Totals are summed in a wider type than the entries use; in 16 bits 66000 would come out as
  // 464.
  EXPECT_EQ(List.Get_Total_Quantity(), 66000);
  EXPECT_EQ(List.Get_Unit_Count(), 66000);
  EXPECT_EQ(List.Get_Quantity_Of_Kind(Cargo_Kind_Fighters), 66000);
  EXPECT_EQ(List.Get_Total_Tonnage(), 660000);

  // A full entry that is not the last one of its design stays full.
  List.Add_Units(World.Wasp, 65535);
  // Of the 65535 added, 65070 fill the second entry from 465 up to its limit, and the remaining
  // 465 start a third.
  EXPECT_EQ(List.Count(), 3);
  EXPECT_EQ(List.Get_Total_Quantity(), 131535);
}

TEST_F(UnitList, RemovingAllUnitsOfAnEntryDeletesIt) {
  TUnit_List List;
  Fill(List, {{World.Wasp, 5, 0}, {World.Trooper, 3, 0}});
  List.Remove_Units(1, 2);
  EXPECT_EQ(List.Get_Unit(1)->Get_Quantity(), 3);
  // Taking the last 3 deletes the entry, so the Troopers move up from index 2 to index 1. Code
  // that removes while looping over a list has to allow for this shift.
  List.Remove_Units(1, 3);
  EXPECT_EQ(Entries_Of(List), (std::vector<std::array<uint16_t, 3>>{{World.Trooper, 3, 0}}));
  // Asking for 9 of 3 is no error: it takes what is there and deletes the entry.
  List.Remove_Units(1, 9);
  EXPECT_EQ(List.Count(), 0);
  // Changing an entry that does not exist throws, whereas looking one up with Get_Unit answers
  // null.
  EXPECT_THROW(List.Remove_Units(1, 1), EUnit_List_Error);
  EXPECT_THROW(List.Delete(0), EUnit_List_Error);
  EXPECT_EQ(List.Get_Unit(0), nullptr);
  EXPECT_EQ(List.Get_Unit(1), nullptr);

  // Each removal has something to find: the two entries of quantity 0, then the militia, then the
  // mines.
  Fill(List, {{World.Wasp, 0, 0}, {Militia_Of_2, 4, 0}, {World.Trooper, 0, 0}, {World.Limpet, 2, 0}});
  List.Remove_Empty();
  EXPECT_EQ(List.Count(), 2);
  List.Remove_Militia();
  List.Remove_Vehicle_Type(Vehicle_Type_Mine);
  EXPECT_EQ(List.Count(), 0);
}

TEST_F(UnitList, ANormalHitKillsWhatItCanAndCarriesTheRest) {
  TUnit_List List;
  List.Add_Units(World.Wasp, 4);
  // Starts at -1 so that the later 0 proves Take_Damage writes the value even when nothing is
  // handed back.
  int32_t Carried = -1;
  EXPECT_FALSE(List.Take_Damage(1, 30, 0, false, Carried, false));
  // A Wasp takes 20 points to kill, so 30 points destroy one and leave 10.
  EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 1);
  EXPECT_EQ(List.Get_Damage(), 10);  // kept for the next hit
  EXPECT_EQ(Carried, 0);
  // The last argument is false, so the hit is real and counts in the design's statistics at once,
  // before any Apply_Losses.
  EXPECT_EQ(World.Statistics(World.Wasp).Destroyed, 1);

  // The next hit adds to what was kept: 10 + 30 kills two.
  List.Take_Damage(1, 30, 0, false, Carried, false);
  EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 3);
  EXPECT_EQ(List.Get_Damage(), 0);

  // The last one goes; the list answers that none is left.
  EXPECT_TRUE(List.Take_Damage(1, 20, 0, false, Carried, false));
  EXPECT_EQ(List.Get_Unit_Count(), 0);
  EXPECT_EQ(World.Statistics(World.Wasp).Destroyed, 4);

  // Here the emptied entry finally goes; until now it stayed in the list with all 4 units marked
  // destroyed.
  List.Apply_Losses();
  EXPECT_EQ(List.Count(), 0);
}

TEST_F(UnitList, AHitThatDoesNotCarryLeavesTheDamageAsItWas) {
  TUnit_List List;
  List.Add_Units(World.Wasp, 4);
  int32_t Carried = 0;
  List.Take_Damage(1, 5, 0, false, Carried, true);
  EXPECT_EQ(List.Get_Damage(), 5);
  // "Only Engines" (4) does not carry over: 30 kills one, then the 5 held
  // before the hit is back.
  List.Take_Damage(4, 30, 0, false, Carried, true);
  EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 1);
  EXPECT_EQ(List.Get_Damage(), 5);
  // A simulation leaves the design's statistics alone.
  EXPECT_EQ(World.Statistics(World.Wasp).Destroyed, 0);
}

TEST_F(UnitList, AWeakHitWastesItsTwentyTries) {
  TUnit_List List;
  List.Add_Units(World.Wasp, 4);
  int32_t Carried = 0;
  // Taken before the hit, so the number of draws can be checked by replaying them from this state.
  const uint32_t Before = Random_State;
  // One point short of a Wasp's 20, so none of the tries can kill, and all 19 points stay in
  // Damage.
  EXPECT_FALSE(List.Take_Damage(1, 19, 0, false, Carried, false));
  EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 0);
  EXPECT_EQ(List.Get_Damage(), 19);
  // Every try draws once, wasted or not.
  EXPECT_EQ(Random_State, State_After_Draws(Before, Unit_Damage_Tries));

  // Tries on units of another vehicle type are wasted too.
  List.Take_Damage(1, 1000, Vehicle_Type_Mine, false, Carried, false);
  // Even 1000 points kill nothing here, since Wasps are fighters and the hit was limited to mines.
  EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 0);

  // No draw at all on a list without units left.
  TUnit_List Empty;
  const uint32_t Unchanged = Random_State;
  // The answer is true because no unit is left, not because this hit destroyed anything.
  EXPECT_TRUE(Empty.Take_Damage(1, 100, 0, false, Carried, false));
  EXPECT_EQ(Random_State, Unchanged);
}

TEST_F(UnitList, DamageIsCappedAndShieldDamageSaturates) {
  TUnit_List List;
  List.Add_Units(World.Wasp, 4);
  int32_t Carried = 0;
  // Every try wasted on the type filter: the damage only piles up.
  List.Take_Damage(1, 40000, Vehicle_Type_Mine, false, Carried, false);
  // Together the two hits bring 80000 points, so the cap is what ends up in Damage.
  List.Take_Damage(1, 40000, Vehicle_Type_Mine, false, Carried, false);
  EXPECT_EQ(List.Get_Damage(), Max_Unit_List_Damage);

  // Shields-only hits kill nothing, keep Damage as it was and pile up in
  // Shield_Damage up to its 16-bit limit.
  List.Take_Damage(2, 40000, 0, false, Carried, false);
  EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 0);
  EXPECT_EQ(List.Get_Damage(), Max_Unit_List_Damage);
  // 40000 + 40000 exceeds 65535; the sum has to stop there, as wrapping would leave only 14464.
  List.Take_Damage(2, 40000, 0, false, Carried, false);
  EXPECT_EQ(List.Get_Shield_Damage(), 65535);
  EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 0);
}

TEST_F(UnitList, ShieldDamageHelpsUnlessTheHitSkipsTheShields) {
  int32_t Carried = 0;
  {
    // Hornet: structure 26, shields 6, so a kill needs 32.
    TUnit_List List;
    List.Add_Units(World.Hornet, 3);
    // One point short of the 32. The structure of 26 already includes the 6 shield points, and
    // they are asked for once more on top of it.
    List.Take_Damage(1, 31, 0, false, Carried, true);
    EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 0);
    // Clears both accumulators, so the 31 points just held cannot help the next hits.
    List.Apply_Losses();
    // These 6 points cover the shield part of the kill in advance, which is why a normal hit of 26
    // is enough afterwards.
    List.Take_Damage(2, 6, 0, false, Carried, true);
    List.Take_Damage(1, 26, 0, false, Carried, true);
    EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 1);
    // With shield damage on the list, a kill spends structure from Damage
    // and shields from Shield_Damage.
    EXPECT_EQ(List.Get_Damage(), 0);
    EXPECT_EQ(List.Get_Shield_Damage(), 0);
  }
  {
    // "Skips Normal Shields" passes normal shields: 26 is enough.
    TUnit_List List;
    List.Add_Units(World.Hornet, 3);
    List.Take_Damage(3, 26, 0, false, Carried, true);
    EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 1);
  }
  {
    // ... but not phased ones: Sentinel needs 20 + 4.
    TUnit_List List;
    List.Add_Units(World.Sentinel, 3);
    List.Take_Damage(3, 23, 0, false, Carried, true);
    EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 0);
    // Drops the 23 points held, so the kill below is owed to the hit of 24 alone.
    List.Apply_Losses();
    List.Take_Damage(3, 24, 0, false, Carried, true);
    EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 1);
  }
}

TEST_F(UnitList, HandBackGivesTheLeftOverAwayAndLossesGoAfterTheCombat) {
  TUnit_List List;
  Fill(List, {{World.Wasp, 2, 0}});
  int32_t Carried = 0;
  // Two Wasps absorb 40 of the 55 points. With hand-back on, the other 15 go to Carried and the
  // list's own Damage ends at 0.
  EXPECT_TRUE(List.Take_Damage(1, 55, 0, true, Carried, false));
  EXPECT_EQ(Carried, 15);
  EXPECT_EQ(List.Get_Damage(), 0);
  // Destroyed units stay in their entries until the losses are applied.
  EXPECT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Get_Unit(1)->Get_Destroyed(), 2);

  TUnit_List Mixed;
  Fill(Mixed, {{World.Wasp, 5, 2}, {World.Trooper, 3, 3}, {World.Limpet, 4, 0}});
  // Leaves 9 points in Shield_Damage, so that the 0 checked after Apply_Losses means something.
  Mixed.Take_Damage(2, 9, 0, false, Carried, true);
  Mixed.Apply_Losses();
  // The Wasps drop from 5 to the 3 left and their destroyed count starts again at 0; the Troopers,
  // all lost, disappear.
  EXPECT_EQ(Entries_Of(Mixed), (std::vector<std::array<uint16_t, 3>>{{World.Wasp, 3, 0}, {World.Limpet, 4, 0}}));
  EXPECT_EQ(Mixed.Get_Shield_Damage(), 0);
}

TEST_F(UnitList, TransferMovesUnitsOfTheKindWhileTheyFit) {
  TUnit_List Source;
  Fill(Source, {{World.Trooper, 3, 0}, {World.Wasp, 0, 0}, {World.Wasp, 5, 0}, {World.Hornet, 4, 0}});
  TUnit_List Here;
  // After the source and the cargo kind come a design filter, a limit on units and the space in
  // kT; 0 switches the filter or the limit off. A Wasp weighs 10 kT, so 25 kT hold two and the odd
  // 5 stay unused.
  EXPECT_EQ(Here.Transfer_Units(Source, Cargo_Kind_Fighters, 0, 0, 25), 2);
  EXPECT_EQ(Entries_Of(Here), (std::vector<std::array<uint16_t, 3>>{{World.Wasp, 2, 0}}));
  // The empty entry met on the way went; troops were passed over.
  EXPECT_EQ(Entries_Of(Source),
            (std::vector<std::array<uint16_t, 3>>{{World.Trooper, 3, 0}, {World.Wasp, 3, 0}, {World.Hornet, 4, 0}}));

  // A limit of 4 takes the three Wasps left (their entry goes) and one Hornet.
  EXPECT_EQ(Here.Transfer_Units(Source, Cargo_Kind_Fighters, 0, 4, 1000), 4);
  EXPECT_EQ(Entries_Of(Here), (std::vector<std::array<uint16_t, 3>>{{World.Wasp, 5, 0}, {World.Hornet, 1, 0}}));
  EXPECT_EQ(Entries_Of(Source), (std::vector<std::array<uint16_t, 3>>{{World.Trooper, 3, 0}, {World.Hornet, 3, 0}}));

  // A design filter, and nothing without space or from an empty list.
  EXPECT_EQ(Here.Transfer_Units(Source, Cargo_Kind_Fighters, World.Wasp, 0, 1000), 0);
  EXPECT_EQ(Here.Transfer_Units(Source, Cargo_Kind_Troops, 0, 0, 0), 0);
  // A Trooper weighs 20 kT, so two of the three fit into 45.
  EXPECT_EQ(Here.Transfer_Units(Source, Cargo_Kind_Troops, World.Trooper, 0, 45), 2);
  TUnit_List Empty;
  EXPECT_EQ(Here.Transfer_Units(Empty, Cargo_Kind_Troops, 0, 0, 100), 0);
  // A list as its own source moves nothing, although it now holds two Troopers that would match.
  EXPECT_EQ(Here.Transfer_Units(Here, Cargo_Kind_Troops, 0, 0, 100), 0);
}

TEST_F(UnitList, WeaponsAreNumberedThroughTheUnitsOfEachEntry) {
  TUnit Unit;
  Unit.Set_Up(World.Hornet, 3);  // two Pulse Guns a unit
  Unit.Set_Destroyed(1);
  // Destroyed units keep their weapon numbers: 3 units with 2 guns each give 6, so numbers do not
  // shift during a combat.
  EXPECT_EQ(Unit.Get_Weapon_Total(), 6);
  for (int32_t N = 1; N <= 6; ++N) EXPECT_EQ(Unit.Get_Weapon_Component(N), Pulse_Gun) << N;
  // Destroyed units are taken from the front. With two weapons a unit, numbers 1 and 2 belong to
  // the lost first unit and number 3 to the second, which still stands.
  EXPECT_TRUE(Unit.Is_Weapon_Destroyed(1));
  EXPECT_TRUE(Unit.Is_Weapon_Destroyed(2));
  EXPECT_FALSE(Unit.Is_Weapon_Destroyed(3));

  // A design without weapons has none, and no division by zero.
  TUnit Bare;
  Bare.Set_Up(World.Bare_Dart, 4);
  // With no weapons there is no owner to work out: the component is 0 and the weapon counts as
  // destroyed. Militia answer the same way below.
  EXPECT_EQ(Bare.Get_Weapon_Total(), 0);
  EXPECT_EQ(Bare.Get_Weapon_Component(1), 0);
  EXPECT_EQ(Bare.Get_Weapon_Enhancement(1), 0);
  EXPECT_TRUE(Bare.Is_Weapon_Destroyed(1));
  TUnit Militia;
  Militia.Set_Up(Militia_Of_2, 4);
  EXPECT_TRUE(Militia.Is_Weapon_Destroyed(1));

  TUnit_List List;
  Fill(List, {{World.Bare_Dart, 2, 0}, {World.Limpet, 1, 0}, {World.Bulwark, 2, 1}, {Militia_Of_2, 3, 0}});
  // Numbering runs on across entries: Bare Dart and militia add none, the Limpet holds 1 and 2,
  // and the two Bulwarks hold 3 to 8.
  EXPECT_EQ(List.Get_Weapon_Total(false), 2 + 6);
  EXPECT_EQ(List.Get_Weapon_Component(1, false), Blast_Charge);
  EXPECT_EQ(List.Get_Weapon_Component(2, false), Spore_Charge);
  EXPECT_EQ(List.Get_Weapon_Component(3, false), Pulse_Gun);
  EXPECT_TRUE(List.Is_Weapon_Destroyed(5, false));   // third weapon of the first platform
  EXPECT_FALSE(List.Is_Weapon_Destroyed(6, false));  // first of the second
  // Numbers outside 1 to 8 give component 0, and 9 is also reported as destroyed.
  EXPECT_EQ(List.Get_Weapon_Component(9, false), 0);
  EXPECT_TRUE(List.Is_Weapon_Destroyed(9, false));
  EXPECT_EQ(List.Get_Weapon_Component(0, false), 0);

  // With the platform filter only platforms (and entries without a design)
  // count.
  EXPECT_EQ(List.Get_Weapon_Total(true), 6);
  EXPECT_EQ(List.Get_Weapon_Component(1, true), Pulse_Gun);
  // The filter renumbers the weapons: the Limpet's two are passed over, so 1 to 3 belong to the
  // destroyed platform and 4 to the one left.
  EXPECT_TRUE(List.Is_Weapon_Destroyed(1, true));
  EXPECT_FALSE(List.Is_Weapon_Destroyed(4, true));
}

TEST_F(UnitList, FiguresOfTheEntriesAddUp) {
  TUnit_List List;
  Fill(List, {{World.Wasp, 3, 1},
              {World.Trooper, 4, 1},
              {Militia_Of_2, 10, 4},
              {World.Gnat, 2, 0},
              {World.Limpet, 5, 0},
              {500, 7, 0}});
  // Tonnage covers the full quantities, destroyed units included. Unknown design 500 adds nothing,
  // and the design tonnage below also leaves out the militia's 100.
  EXPECT_EQ(List.Get_Total_Tonnage(), 30 + 80 + 100 + 60 + 50);
  EXPECT_EQ(List.Get_Design_Tonnage(), 30 + 80 + 60 + 50);
  EXPECT_EQ(List.Get_Quantity_Of_Type(Vehicle_Type_Troop), 4);
  EXPECT_EQ(List.Get_Remaining_Of_Type(Vehicle_Type_Troop), 3);
  EXPECT_EQ(List.Get_Quantity_Of_Kind(Cargo_Kind_Mines), 5);
  // Militia count as troops here, and only units left are counted: 4 - 1 Troopers and 10 - 4
  // militia.
  EXPECT_EQ(List.Get_Troop_Count(), 3 + 6);
  EXPECT_EQ(List.Get_Militia_Count(), 6);
  EXPECT_EQ(List.Get_Engine_Supply_Value(), 2 * 3);

  // This is a figure per unit: one Pulse Gun of 12. With true the gun gives 0, while a Trooper's
  // Rifle still gives 7 and militia give the 4 of Population_Defender_Attack_Strength.
  EXPECT_EQ(List.Get_Unit(1)->Get_Attack_Strength(false), 12);
  EXPECT_EQ(List.Get_Unit(1)->Get_Attack_Strength(true), 0);
  EXPECT_EQ(List.Get_Unit(2)->Get_Attack_Strength(true), 7);
  EXPECT_EQ(List.Get_Unit(3)->Get_Attack_Strength(true), 4);
  EXPECT_EQ(List.Get_Unit(6)->Get_Attack_Strength(false), 0);
  EXPECT_DOUBLE_EQ(List.Get_Weapon_Strength(Vehicle_Type_Fighter), 36.0);
  // Quantity times strength, destroyed units included: Wasps 3 * 12, Troopers 4 * 7, Gnats 2 * 40,
  // Limpets 5 * (40 + 25). Militia add nothing.
  EXPECT_DOUBLE_EQ(List.Get_Total_Weapon_Strength(), 36.0 + 28.0 + 80.0 + 5 * 65.0);

  // Hull 20/0/2 plus 10/4/1 per component, at 50 percent, times the quantity.
  TResource_Amounts Cost{};
  List.Get_Unit(1)->Get_Cost(1, 50, Cost);
  // One Wasp has two components, so it costs 40/8/4 in full and 20/4/2 at half price, times 3.
  EXPECT_EQ(Cost, (TResource_Amounts{3 * 20, 3 * 4, 3 * 2}));
  // Cost still holds the amounts from the call before; the expected sum shows that the list starts
  // from zero instead of adding to them.
  List.Get_Cost(1, 100, Cost);
  EXPECT_EQ(Cost, (TResource_Amounts{3 * 40 + 4 * 40 + 2 * 40 + 5 * 40, 3 * 8 + 4 * 8 + 2 * 8 + 5 * 8,
                                     3 * 4 + 4 * 4 + 2 * 4 + 5 * 4}));

  // Warheads: Limpet 40 "Normal" and 25 "Only Planet Population", Gnat 40.
  EXPECT_EQ(List.Get_Warhead_Damage(), 80);
  // Warheads count once per entry, not per unit: 40 from the Gnats and 40 from the Limpets. The
  // population-only 25 is left out of the sum but still gets a place in the lists filled here.
  TbyteList Types, Masks;
  TWordList Damages;
  EXPECT_EQ(List.Get_Warhead_Damage(&Types, &Damages), 80);
  ASSERT_EQ(Damages.Count(), 3);
  EXPECT_EQ(Damages.Get(1), 40);
  // The Gnats come before the Limpets, so the third place is the Limpet's second warhead, the
  // population-only one.
  EXPECT_EQ(Types.Get(3), 11);
  // The detailed form adds every warhead: 40 + 40 + 25. It reuses lists that were already filled,
  // and they still end up with three items, so it clears them first.
  EXPECT_EQ(List.Get_Warhead_Damage_Details(&Types, &Damages, &Masks), 105);
  EXPECT_EQ(Masks.Count(), 3);
  EXPECT_EQ(Damages.Count(), 3);

  EXPECT_TRUE(List.Has_Design(World.Gnat));
  EXPECT_FALSE(List.Has_Design(World.Hornet));
  EXPECT_TRUE(List.Has_Design_Type(27));
  EXPECT_EQ(List.Get_Tonnage_Of_Design_Type(24), 50);

  TDesign_Type_Counts By_Type;
  // Filled with junk to show that the counts are written afresh: a type without units must come
  // back as 0, not 99.
  By_Type.fill(99);
  List.Count_By_Design_Type(By_Type);
  EXPECT_EQ(By_Type[28], 3);
  EXPECT_EQ(By_Type[27], 4);
  EXPECT_EQ(By_Type[24], 5);
  EXPECT_EQ(By_Type[38], 2);
  EXPECT_EQ(By_Type[1], 0);

  TVehicle_Type_Counts By_Vehicle{};
  // This one adds to what the array holds, so two calls give double the quantities, and the caller
  // must start from a zeroed array.
  List.Add_Quantities_By_Type(By_Vehicle);
  List.Add_Quantities_By_Type(By_Vehicle);
  EXPECT_EQ(By_Vehicle[Vehicle_Type_Fighter], 6);
  EXPECT_EQ(By_Vehicle[Vehicle_Type_Drone], 4);
  EXPECT_EQ(By_Vehicle[0], 0);  // militia and unknown designs are skipped
}

TEST_F(UnitList, DesignCountersTakeTheUnitsLeft) {
  TUnit_List List;
  Fill(List, {{World.Wasp, 5, 2}, {Militia_Of_2, 3, 0}});
  // Both calls count the 5 - 2 = 3 Wasps left and leave the entry as it is, which is why the
  // second finds the same 3. The militia have no design to count for.
  List.Count_As_Destroyed();
  List.Count_As_Removed();
  List.Get_Unit(1)->Add_Destroyed(4);
  EXPECT_EQ(World.Statistics(World.Wasp).Destroyed, 3 + 4);
  EXPECT_EQ(World.Statistics(World.Wasp).Removed, 3);

  // Only designs in the list become known to player 2; the Trooper is not in it and stays at 0.
  List.Update_Design_Statistics(2, 24017);
  EXPECT_EQ(Vehicle_Designs.Get_Design(World.Wasp)->Get_Known_Since(2), 24017);
  EXPECT_EQ(Vehicle_Designs.Get_Design(World.Trooper)->Get_Known_Since(2), 0);
}

TEST_F(UnitList, AssignCopiesEntriesAndAccumulators) {
  TUnit_List Source;
  Fill(Source, {{World.Wasp, 3, 1}, {Militia_Of_2, 4, 0}});
  int32_t Carried = 0;
  // Limited to mines, so the 7 points kill nothing and all stay in Damage for the copy to take
  // over.
  Source.Take_Damage(1, 7, Vehicle_Type_Mine, false, Carried, true);
  Source.Take_Damage(2, 3, 0, false, Carried, true);
  TUnit_List Copy;
  // Gives the target an entry beforehand, which Assign must replace rather than append to.
  Copy.Add_Units(World.Limpet, 1);
  Copy.Assign(Source);
  EXPECT_EQ(Entries_Of(Copy), Entries_Of(Source));
  EXPECT_EQ(Copy.Get_Damage(), 7);
  EXPECT_EQ(Copy.Get_Shield_Damage(), 3);
  // Assigning a list to itself must not empty it before reading from it.
  Copy.Assign(Copy);
  EXPECT_EQ(Copy.Count(), 2);

  // Source and target are the same list here. The quantities double, 3 to 6 and 4 to 8, but the
  // Wasps' destroyed count stays 1, as only quantities are added.
  Copy.Add_Units_From(Copy);
  EXPECT_EQ(Entries_Of(Copy), (std::vector<std::array<uint16_t, 3>>{{World.Wasp, 6, 1}, {Militia_Of_2, 8, 0}}));
}

TEST_F(UnitList, TheStreamFormRoundTripsByteForByte) {
  TUnit_List List;
  // Mixes the odd cases: militia, design 0, a number past the design list and both words at their
  // maximum. All of them have to survive saving and loading unchanged.
  Fill(List, {{World.Wasp, 3, 1}, {Militia_Of_2, 10, 4}, {0, 2, 0}, {500, 7, 7}, {World.Bulwark, 65535, 65535}});
  int32_t Carried = 0;
  List.Take_Damage(2, 9, 0, false, Carried, true);
  const auto First = Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(List.Write_To_Stream(W)); });

  TUnit_List Read;
  // An entry already present must be replaced by what is read.
  Read.Add_Units(World.Limpet, 9);
  Read_Stream(First, [&](TStream_Reader& R) { EXPECT_TRUE(Read.Read_From_Stream(R)); });
  EXPECT_EQ(Entries_Of(Read), Entries_Of(List));
  // Derived figures come back; accumulators are not saved.
  EXPECT_EQ(Read.Get_Unit(5)->Get_Weapon_Count(), 3);
  EXPECT_EQ(Read.Get_Unit(2)->Get_Unit_Structure(), 15);
  EXPECT_EQ(Read.Get_Shield_Damage(), 0);

  const auto Second = Write_Stream([&](TStream_Writer& W) { Read.Write_To_Stream(W); });
  EXPECT_EQ(First, Second);

  // Payload: a word count and three words per entry.
  const auto Empty = Write_Stream([&](TStream_Writer& W) { TUnit_List().Write_To_Stream(W); });
  // Taking off the size of an empty list cancels the framing and the count word, leaving 5 entries
  // of three 2-byte words.
  EXPECT_EQ(First.size() - Empty.size(), 5u * 6u);
}

TEST_F(UnitList, ABadStreamFailsAndLeavesTheListAsItWas) {
  TUnit_List List;
  List.Add_Units(World.Wasp, 3);
  // Snapshot for the check that a failed read changes nothing.
  const auto Before = Entries_Of(List);

  struct TCase {
    const char* What;
    std::vector<std::array<uint16_t, 3>> Entries;
  };
  // The first case puts a valid Wasp entry ahead of the bad one, so a reader that stored entries
  // as it went would be caught with a half-loaded list. The second is one past the last empire
  // slot, 20.
  const TCase Bad[] = {
      {"militia of player 0", {{World.Wasp, 1, 0}, {Militia_Design_Base, 5, 0}}},
      {"militia past the last empire", {{Militia_Design_Base + 21, 5, 0}}},
      {"militia past the word range of players", {{65535, 1, 0}}},
  };
  for (const TCase& Case : Bad) {
    // Written word by word in the stream's layout, a count and then design, quantity and
    // destroyed, so that the test controls each value.
    const auto Bytes = Write_Stream([&](TStream_Writer& W) {
      Write_Word(W, static_cast<uint16_t>(Case.Entries.size()));
      for (const auto& [D, Q, X] : Case.Entries) {
        Write_Word(W, D);
        Write_Word(W, Q);
        Write_Word(W, X);
      }
    });
    EXPECT_THROW(Read_Stream(Bytes, [&](TStream_Reader& R) { List.Read_From_Stream(R); }), EReadError) << Case.What;
    EXPECT_EQ(Entries_Of(List), Before) << Case.What;
  }

  // Militia of the last empire slot are fine.
  const auto Last = Write_Stream([&](TStream_Writer& W) {
    Write_Word(W, 1);
    Write_Word(W, Militia_Design_Base + Max_Empires);
    Write_Word(W, 2);
    Write_Word(W, 0);
  });
  Read_Stream(Last, [&](TStream_Reader& R) { List.Read_From_Stream(R); });
  // These militia now serve as the mark that the cut-off reads below leave the list alone.
  EXPECT_EQ(List.Get_Unit(1)->Get_Militia_Player(), 20);

  // A count larger than the bytes left, and a stream cut short.
  const auto Whole = Write_Stream([&](TStream_Writer& W) {
    // Announces two entries, which need 12 bytes after the count.
    Write_Word(W, 2);
    for (int I = 0; I < 6; ++I) Write_Word(W, 1);
  });
  for (size_t Cut = 1; Cut < 12; ++Cut) {
    std::vector<uint8_t> Short(Whole.begin(), Whole.end() - static_cast<std::ptrdiff_t>(Cut));
    EXPECT_THROW(Read_Stream(Short, [&](TStream_Reader& R) { List.Read_From_Stream(R); }), EReadError) << Cut;
    EXPECT_EQ(List.Get_Unit(1)->Get_Militia_Player(), 20);
  }
}

TEST_F(UnitList, AbilitiesCountTheHullOnceAndTheDesignPerUnit) {
  TUnit_List List;
  List.Add_Units(World.Bare_Dart, 4);
  // Keeps a pointer to the list, not a copy: the entries added further down show up in later
  // counts. The list has to outlive it.
  TUnit_List_Abilities Abilities(&List);
  // One ability from the Dart hull for the entry as a whole, then the design's one ability for
  // each of the 4 units.
  EXPECT_EQ(Abilities.Get_Count(), 1 + 4 * 1);
  TAbility_Record Record;
  for (int32_t N = 1; N <= 5; ++N) {
    Abilities.Get_Ability(N, Record);
    EXPECT_EQ(Record.Value_1, 1) << N;
  }
  // Valid numbers run from 1 to the count of 5; both neighbours throw.
  EXPECT_THROW(Abilities.Get_Ability(6, Record), EAbilities_Range_Error);
  EXPECT_THROW(Abilities.Get_Ability(0, Record), EAbilities_Range_Error);

  // Militia and unknown designs have none; troops only keeps troop entries.
  List.Add_Units(Militia_Of_2, 5);
  List.Add_Units(500, 5);
  List.Add_Units(World.Trooper, 2);
  // Asked from the design, so the expectation follows the fixture's components instead of a fixed
  // number.
  const int32_t Trooper_Count = Vehicle_Designs.Get_Design(World.Trooper)->Get_Abilities().Get_Count();
  EXPECT_EQ(Abilities.Get_Count(), 5 + 2 * Trooper_Count);
  Abilities.Set_Troops_Only(true);
  // The Bare Darts' 5 abilities drop out and those of the two Troopers stay.
  EXPECT_EQ(Abilities.Get_Count(), 2 * Trooper_Count);

  // The hull's abilities stack in one group across entries.
  Abilities.Set_Troops_Only(false);
  TAbilities_List_Rec Flat;
  Abilities.Add_To_List(Flat, 1, 0);
  // The flat list must hold exactly as many abilities as the view counts.
  EXPECT_EQ(Flat.Count, Abilities.Get_Count());
  EXPECT_EQ(Flat.Stacking_Groups[1], Unit_Hull_Group);
  EXPECT_EQ(Abilities.Count_Ability(40), 5);  // movement bonus: the hull once, then once per unit
}

TEST_F(UnitList, DrawingShowsThePictureAndTheUnitsLeft) {
  TScoped_Interface_Hooks Scope;
  std::vector<std::string> Pictures;
  Interface_Hooks().Draw_Empire_Picture = [&](TCanvas*, int32_t X, int32_t Y, bool, uint8_t Player) {
    Pictures.push_back("race " + std::to_string(Player) + " @" + std::to_string(X) + "," + std::to_string(Y));
  };
  TUnit Militia;
  Militia.Set_Up(Militia_Of_2, 10);
  Militia.Set_Destroyed(3);
  Militia.Draw(nullptr, 4, 8, true);
  EXPECT_EQ(Pictures, (std::vector<std::string>{"race 2 @4,8"}));
  // The number is the units left, 10 - 3 = 7, anchored bottom right at 36 pixels right of and
  // below the picture's corner: 4 + 36 and 8 + 36.
  EXPECT_EQ(World.Texts, (std::vector<std::string>{"7 @40,44 br"}));

  // The design report opens for designs only, as the current player sees it.
  Headless_Interface_Log().Clear();
  std::vector<std::string> Reports;
  Interface_Hooks().Show_Design_Report = [&](TControl*, uint16_t Design_Id, uint8_t Player) {
    Reports.push_back(std::to_string(Design_Id) + "/" + std::to_string(Player));
  };
  // Militia have no design, so this must add no report; the single one expected below comes from
  // the Wasp, with the current player 1 as the viewer.
  Militia.Show_Report(nullptr);
  TUnit Wasp;
  Wasp.Set_Up(World.Wasp, 1);
  Wasp.Show_Report(nullptr);
  EXPECT_EQ(Reports, (std::vector<std::string>{std::to_string(World.Wasp) + "/1"}));
}

}  // namespace
