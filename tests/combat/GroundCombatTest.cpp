// Ground combat: militia from the budget, casualties, turns with their
// carries and modifiers, the end of a combat and the log texts.
//
// The world: empire 2 owns "Terra" in system "Vega" (sector 40) with 100
// people of its race; empire 1 lands Troopers (troop hull of 20 kT, one
// Rifle of 7 damage). Militia have 10 hit points and strike for 5; one
// militia stands per 10 people. The Squad hull carries the to-hit
// abilities a test gives it, so a side hits always or never and the
// numbers do not depend on the dice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/GroundCombat.h"
#include "combat/GroundCombatWorld.h"
#include "empires/ColonyWorld.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/FacilityStorageList.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitsWorld.h"

namespace {

// Ability numbers handed to Add_Ability by the tests. The plus and minus pairs steer hitting and
// being hit on the Squad hull, and the last one raises a colony's ground defence by a percentage.
enum : uint16_t {
  Offense_Plus = 35,
  Defense_Plus = 36,
  Offense_Minus = 141,
  Defense_Minus = 142,
  Ground_Defense_Change = 25,
};

// Racial characteristic 1 feeds the ground combat bonus.
constexpr int32_t Ground_Combat_Characteristic = 1;

// A militia design id is the base plus the number of the race, so militia of two races form two
// separate entries in a unit list.
constexpr uint16_t Militia_Of_1 = Militia_Design_Base + 1;
constexpr uint16_t Militia_Of_2 = Militia_Design_Base + 2;

// "design x quantity" of every entry.
std::vector<std::string> Entries_Of(const TUnit_List* Units) {
  // A null list and a list without entries both give no lines. An entry that has lost all its
  // units still gives "design x 0", so a test can tell an emptied entry from a removed one.
  // Entries count from 1.
  std::vector<std::string> Lines;
  if (Units == nullptr) return Lines;
  for (int32_t E = 1; E <= Units->Count(); ++E)
    Lines.push_back(std::to_string(Units->Get_Unit(E)->Get_Design_Id()) + " x " +
                    std::to_string(Units->Get_Unit(E)->Get_Quantity()));
  return Lines;
}

// Reads the hit points from a throwaway entry of one unit, so the expected numbers follow the
// design data instead of repeating it.
int32_t Hit_Points_Of(uint16_t Design) {
  TUnit_List Probe;
  Probe.Add_Units(Design, 1);
  return Probe.Get_Unit(1)->Get_Unit_Structure();
}

std::string Entry(uint16_t Design, int32_t Quantity) { return std::to_string(Design) + " x " + std::to_string(Quantity); }

// Much of what the tests change is global: the hull table, the game options, the settings, the
// system list and the space object list. SetUp therefore builds a fresh world for each test, and
// TearDown clears the hull, empties both lists and puts the options back.
class Ground_Combat : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Options = std::make_unique<TGame_Options>();
    Saved_Options->Assign(Game_Options());
    Planet = Make_Ground_Combat_World();
    ASSERT_NE(Planet, nullptr);
    Squad_Hull_Abilities().Clear();
  }
  void TearDown() override {
    // The hull entry lies in a global table, so abilities left on it would decide the hits of the
    // next test too.
    Squad_Hull_Abilities().Clear();
    Reset_Space_Object_List();
    Reset_System_List();
    Game_Options().Assign(*Saved_Options);
  }

  // Returns the table's own entry, not a copy, so a change reaches every design built on the Squad
  // hull.
  static TAbilities_Inherent& Squad_Hull_Abilities() { return Vehicle_Sizes[Squad_Hull].Abilities; }
  // Troopers hit every time and are never hit.
  static void Troopers_Always_Hit() {
    // 200 points are meant to outweigh the other to-hit terms in either direction, which takes the
    // dice out of the result. Call this before the first turn is run.
    Squad_Hull_Abilities().Add_Ability(Offense_Plus, "", 200, 0);
    Squad_Hull_Abilities().Add_Ability(Defense_Plus, "", 200, 0);
  }
  // Troopers never hit and are hit every time.
  static void Troopers_Never_Hit() {
    // The mirror image of the setting above. Use one or the other; a test that needs both in turn
    // clears the hull in between.
    Squad_Hull_Abilities().Add_Ability(Offense_Minus, "", 200, 0);
    Squad_Hull_Abilities().Add_Ability(Defense_Minus, "", 200, 0);
  }

  // Dereferences the planet's owner record, so it works only for a planet that has a colony. The
  // record stays with the planet when the colony changes hands, and its Owner field then names the
  // new empire.
  TPlanet_Owner& Colony() { return *Planet->Get_Planet_Owner(); }
  // Empire 1's troops land with the militia budget of the population.
  void Land(uint16_t Design, uint16_t Quantity) {
    // This local list hides the fixture's member of the same name. Design is resolved by the
    // caller, before the hiding starts.
    TUnit_List Units;
    Units.Add_Units(Design, Quantity);
    // 100 people at one militia per 10 give a budget of 10. The colony keeps it as Defender_Count,
    // which most tests then pass to Setup.
    Colony().Add_Invading_Units(&Units, 1, Colony().Population->Get_Defender_Count());
  }
  // Tests that want defenders of their own choice call Setup with a budget of 0 and add units here
  // afterwards.
  TUnit_List& Garrison() { return Colony().Cargo->Get_Units_Created(); }

  // In this order: the colony world clears the components the units world loads.
  TColony_World Colonies;
  TUnits_World Units;
  // Not owned by the fixture: it points to the planet held by the space object list and must not
  // be used once TearDown has reset that list.
  TPlanet* Planet = nullptr;
  std::unique_ptr<TGame_Options> Saved_Options;
};

// --- militia -------------------------------------------------------------------------------

TEST_F(Ground_Combat, SetupRaisesMilitiaUpToTheBudgetInPopulationOrder) {
  // 55 people give 5 militia because the division drops the remainder. Together with the 10 of
  // race 2 the population can raise 15.
  Colony().Population->Add(1, 55);  // a second entry: 5 militia of race 1
  struct Case {
    uint16_t Budget;
    std::vector<std::string> Militia;
  };
  // A budget of 100 is capped by the population at 10 + 5. Of 12, the first entry takes 10 and the
  // second gets the remaining 2. A budget of 7 is used up within the first entry, and 0 leaves no
  // entry at all rather than an empty one.
  for (const Case& C : {Case{100, {Entry(Militia_Of_2, 10), Entry(Militia_Of_1, 5)}},
                        Case{12, {Entry(Militia_Of_2, 10), Entry(Militia_Of_1, 2)}},
                        Case{7, {Entry(Militia_Of_2, 7)}}, Case{0, {}}}) {
    // Militia raised for the previous budget would otherwise still stand on the planet and falsify
    // the next count.
    Colony().Cargo->Clear();
    TPlanet_Combat Combat;
    Combat.Setup(Planet, false, C.Budget);
    EXPECT_EQ(Entries_Of(Colony().Cargo->Get_Units()), C.Militia) << "budget " << C.Budget;
    // Owner and location come from the planet, so they must be right even when the budget of 0
    // raises nobody.
    EXPECT_EQ(Combat.Get_Defender(), 2);
    EXPECT_EQ(Combat.Get_System(), 1);
    EXPECT_EQ(Combat.Get_Sector(), 40);
  }
}

// The setting is the number of people per militia, a divisor, so zero and negative values need a
// rule of their own: no militia, whatever the budget.
TEST_F(Ground_Combat, NoMilitiaWhenTheSettingIsZeroOrLess) {
  for (int32_t Per : {0, -5}) {
    Game_Settings->Defending_Units_Per_Population = Per;
    Colony().Cargo->Clear();
    TPlanet_Combat Combat;
    Combat.Setup(Planet, false, 50);
    EXPECT_EQ(Entries_Of(Colony().Cargo->Get_Units()), std::vector<std::string>{}) << Per;
  }
}

// --- casualties -----------------------------------------------------------------------------

TEST_F(Ground_Combat, CasualtiesTakeArmedEntriesFirstAndPassTheRestOn) {
  // Wasps are fighters: no ground attack strength. Troopers strike for 7.
  const int32_t T = Hit_Points_Of(Units.Trooper);
  const int32_t W = Hit_Points_Of(Units.Wasp);
  // The remainders of 9, 5 and 4 in the first three cases reach the troopers, and one trooper must
  // have more hit points than that for the expected losses to hold.
  ASSERT_GT(T, 10);
  // In the fourth case 15 points are left when militia and troopers are gone. They reach the Wasps
  // and must be too few to kill one.
  ASSERT_GT(W, 15);
  struct Case {
    const char* Name;
    int32_t Damage;
    int32_t Left_Over;
    std::vector<std::string> After;
  };
  // Damage kills whole units only. With 25 points two militia of 10 fall and 5 are left; these
  // pass to the troopers, then to the Wasps, kill nobody and come back as the return value.
  const std::vector<Case> Cases = {
      {"below one unit", 9, 9, {Entry(Units.Wasp, 2), Entry(Militia_Of_2, 3), Entry(Units.Trooper, 2)}},
      {"two militia", 25, 5, {Entry(Units.Wasp, 2), Entry(Militia_Of_2, 1), Entry(Units.Trooper, 2)}},
      {"all militia, the rest to the troopers", 30 + T + 4, 4,
       {Entry(Units.Wasp, 2), Entry(Militia_Of_2, 0), Entry(Units.Trooper, 1)}},
      {"more than the militia have: the whole entry", 45 + 2 * T, 15,
       {Entry(Units.Wasp, 2), Entry(Militia_Of_2, 0), Entry(Units.Trooper, 0)}},
      {"armed ones gone, then the unarmed", 30 + 2 * T + 2 * W + 1000, 1000,
       {Entry(Units.Wasp, 0), Entry(Militia_Of_2, 0), Entry(Units.Trooper, 0)}},
  };
  for (const Case& C : Cases) {
    TUnit_List Victims;
    // The Wasps go in first on purpose: a plain walk through the list would hit them before the
    // armed entries, and the expected losses would not come out.
    Victims.Add_Units(Units.Wasp, 2);
    Victims.Add_Units(Militia_Of_2, 3);
    Victims.Add_Units(Units.Trooper, 2);
    TPlanet_Combat Combat;
    // In a simulation the losses stay out of the design statistics, so these cases leave no trace
    // there.
    Combat.Simulation = true;
    EXPECT_EQ(Combat.Apply_Casualties(C.Damage, &Victims, nullptr), C.Left_Over) << C.Name;
    // Apply_Casualties leaves an emptied entry in the list with quantity 0. Removing such entries
    // is part of the turn, as the test on empty entries shows.
    EXPECT_EQ(Entries_Of(&Victims), C.After) << C.Name;
  }
}

// Troopers the space combat around the planet destroyed stay in their entry
// until that combat ends: they absorb nothing and die no second time.
TEST_F(Ground_Combat, UnitsAlreadyDestroyedNeitherAbsorbNorFallAgain) {
  const int32_t T = Hit_Points_Of(Units.Trooper);
  ASSERT_GT(T, 10);
  struct Case {
    const char* Name;
    uint16_t Quantity, Destroyed;
    int32_t Damage, Left_Over;
    uint16_t Quantity_After;
    int32_t Militia_After;
  };
  // Standing units are quantity less destroyed. With 4 and 2, damage T + 3 fells one of the two
  // standing and the quantity drops to 3; 2 x T + 5 fells both and the quantity drops to 0, not to
  // 2. With 5 and 5 the entry is passed over: 25 points kill two militia and leave 5.
  const std::vector<Case> Cases = {
      {"all destroyed: the militia take it", 5, 5, 25, 5, 5, 1},
      {"two of four standing, one falls", 4, 2, T + 3, 3, 3, 3},
      {"two of four standing, both fall: the entry empties", 4, 2, 2 * T + 5, 5, 0, 3},
  };
  for (const Case& C : Cases) {
    TUnit_List Victims;
    Victims.Add_Units(Units.Trooper, C.Quantity);
    // The troopers are entry 1 and thus the first to be hit, so the damage meets the destroyed
    // units before it gets to the militia.
    Victims.Get_Unit(1)->Set_Destroyed(C.Destroyed);
    Victims.Add_Units(Militia_Of_2, 3);
    TPlanet_Combat Combat;
    Combat.Simulation = true;
    EXPECT_EQ(Combat.Apply_Casualties(C.Damage, &Victims, nullptr), C.Left_Over) << C.Name;
    EXPECT_EQ(Victims.Get_Unit(1)->Get_Quantity(), C.Quantity_After) << C.Name;
    // The destroyed count is not touched by casualties. In the last case it stays 2 while the
    // quantity is 0, so the count can exceed the quantity.
    EXPECT_EQ(Victims.Get_Unit(1)->Get_Destroyed(), C.Destroyed) << C.Name;
    EXPECT_EQ(Victims.Get_Unit(2)->Get_Quantity(), C.Militia_After) << C.Name;
  }
}

// With 0 hit points the number of dead cannot be found by dividing. One point of damage removes
// all 40 militia, is not used up by them, and goes on to the trooper, who survives it.
TEST_F(Ground_Combat, AnEntryWithoutHitPointsDiesWholeAndAbsorbsNothing) {
  Game_Settings->Population_Defender_Hit_Points = 0;
  TUnit_List Victims;
  Victims.Add_Units(Militia_Of_2, 40);
  Victims.Add_Units(Units.Trooper, 1);
  TPlanet_Combat Combat;
  Combat.Simulation = true;
  EXPECT_EQ(Combat.Apply_Casualties(1, &Victims, nullptr), 1);
  EXPECT_EQ(Entries_Of(&Victims), (std::vector<std::string>{Entry(Militia_Of_2, 0), Entry(Units.Trooper, 1)}));
  // No damage, no loss.
  Victims.Get_Unit(1)->Set_Quantity(40);
  // The check for zero damage has to come before the rule for zero hit points, or the entry would
  // be wiped out by an attack that did nothing.
  EXPECT_EQ(Combat.Apply_Casualties(0, &Victims, nullptr), 0);
  EXPECT_EQ(Victims.Get_Unit(1)->Get_Quantity(), 40);
}

TEST_F(Ground_Combat, LargeDamageCountsInThirtyTwoBits) {
  // 70000 / 1 would wrap a 16-bit count to 4464 and leave most units alive.
  Game_Settings->Population_Defender_Hit_Points = 1;
  TUnit_List Victims;
  // 65535 is the largest quantity a 16-bit field can hold.
  Victims.Add_Units(Militia_Of_2, 65535);
  Victims.Add_Units(Militia_Of_1, 10);
  TPlanet_Combat Combat;
  Combat.Simulation = true;
  // At 1 hit point per unit the first entry absorbs 65535 of 70000 and leaves 4465; the second
  // takes 10 more, so 4455 come back.
  EXPECT_EQ(Combat.Apply_Casualties(70000, &Victims, nullptr), 70000 - 65535 - 10);
  EXPECT_EQ(Victims.Get_Unit_Count(), 0);
}

TEST_F(Ground_Combat, CasualtiesCountInTheDesignStatisticsOutsideASimulation) {
  const int32_t H = Hit_Points_Of(Units.Trooper);
  for (bool Simulation : {false, true}) {
    // The statistics are kept per design and run on across both passes, so the test compares
    // differences, not totals.
    const int32_t Destroyed = Units.Statistics(Units.Trooper).Destroyed;
    const int32_t Kills = Units.Statistics(Units.Hornet).Kills;
    TUnit_List Victims, Killers;
    Victims.Add_Units(Units.Trooper, 3);
    // The killers are credited with the tonnage they destroy, not with a number of units: the
    // kills expected below are 40 and 60 for two and three troopers of 20 kT.
    Killers.Add_Units(Units.Hornet, 1);
    TPlanet_Combat Combat;
    Combat.Simulation = Simulation;
    Combat.Apply_Casualties(2 * H, &Victims, &Killers);  // two of three die: trunc(60 / 3 x 2)
    EXPECT_EQ(Units.Statistics(Units.Trooper).Destroyed - Destroyed, Simulation ? 0 : 2);
    EXPECT_EQ(Units.Statistics(Units.Hornet).Kills - Kills, Simulation ? 0 : 40);
    // Damage for five units meets the one still standing, and only that one may be counted.
    Combat.Apply_Casualties(5 * H, &Victims, &Killers);  // the last one: the entry's whole tonnage
    EXPECT_EQ(Units.Statistics(Units.Hornet).Kills - Kills, Simulation ? 0 : 60);
  }
}

// --- turns ----------------------------------------------------------------------------------

TEST_F(Ground_Combat, DamageTooSmallToKillIsCarriedUnscaledIntoTheNextTurn) {
  Troopers_Always_Hit();
  Land(Units.Trooper, 10);  // 10 x 7 = 70 a turn, scaled to 7
  TPlanet_Combat Combat;
  // The budget comes from Land, so this order is fixed: land first, then set up the combat.
  Combat.Setup(Planet, false, Colony().Defender_Count);
  ASSERT_EQ(Entries_Of(Combat.Get_Defending_Units()), std::vector<std::string>{Entry(Militia_Of_2, 10)});

  TGround_Turn_Damage Dealt = Combat.Run_Turn();
  EXPECT_EQ(Dealt.To_Defenders, 7);
  EXPECT_EQ(Dealt.To_Attackers, 0);  // militia never hit
  // The 7 points kill nobody and are carried as the 70 they were before scaling. Carried as 7, the
  // next turn would give 77 at 10%, again 7, and no militia would ever fall.
  EXPECT_EQ(Combat.Attacker_Carry, 70);
  EXPECT_EQ(Combat.Get_Defending_Units()->Get_Unit_Count(), 10);

  Dealt = Combat.Run_Turn();  // (70 + 70) x 10% = 14: one militia, 4 carried as 40
  EXPECT_EQ(Dealt.To_Defenders, 14);
  EXPECT_EQ(Combat.Attacker_Carry, 40);
  EXPECT_EQ(Combat.Get_Defending_Units()->Get_Unit_Count(), 9);
  EXPECT_EQ(Combat.Turn_Count, 2);
}

TEST_F(Ground_Combat, DefendersStrikeBackAndEmptyEntriesLeaveTheLists) {
  Troopers_Never_Hit();
  // At the world's 10% the militia would deal 5 a turn instead of 50, too little to show a loss.
  Game_Settings->Ground_Combat_Damage_Modifier_Percent = 100;
  Land(Units.Trooper, 2);
  TPlanet_Combat Combat;
  Combat.Setup(Planet, false, Colony().Defender_Count);
  // Read before the turn, because the entry is gone afterwards if both troopers fall.
  const int32_t H = Combat.Get_Attacking_Units()->Get_Unit(1)->Get_Unit_Structure();
  // 10 militia x 5 = 50 a turn.
  const TGround_Turn_Damage Dealt = Combat.Run_Turn();
  EXPECT_EQ(Dealt.To_Attackers, 50);
  EXPECT_EQ(Dealt.To_Defenders, 0);
  const int32_t Killed = std::min(2, 50 / H);
  EXPECT_EQ(Combat.Get_Attacking_Units()->Get_Unit_Count(), 2 - Killed);
  // Run_Turn drops an entry whose last unit has died, so the number of entries falls to 0 and no
  // "x 0" entry remains.
  EXPECT_EQ(Combat.Get_Attacking_Units()->Count(), Killed == 2 ? 0 : 1);
}

TEST_F(Ground_Combat, ModifiersApplyInOrderRoundingHalvesToEven) {
  // Facility 4 of the colony world ("Depot") changes the ground defence.
  Facility_Types[4].Abilities.Add_Ability(Ground_Defense_Change, "", 50, 0);
  struct Case {
    const char* Name;
    uint16_t Troopers;
    bool Attackers_Hit;  // else only the militia hit
    bool Depot;
    int32_t Attacker_Race;  // percent on top of 100
    int32_t Defender_Race;
    bool Simulation;
    int32_t To_Defenders;
    int32_t To_Attackers;
  };
  // The percentage step cuts off: 35 at 10% is 3. Each modifier is rounded by itself, halves to
  // even, and then added: 1.5 becomes 2 and gives 5, 3.5 becomes 4 and gives 11, 2.5 becomes 2 and
  // gives 7. Rounding the sum instead would turn 10.5 into 10 and 7.5 into 8.
  const std::vector<Case> Cases = {
      {"attackers: 70 at 10%", 10, true, false, 0, 0, false, 7, 0},
      {"attacker race: 7 + 3.5 gives 11", 10, true, false, 50, 0, false, 11, 0},
      {"attacker race: 3 + 1.5 gives 5", 5, true, false, 50, 0, false, 5, 0},
      {"a simulation takes the current player's race", 10, true, false, 50, 0, true, 7, 0},
      {"militia: 50 at 10%", 1, false, false, 0, 0, false, 0, 5},
      {"ground defence: 5 + 2.5 gives 7", 1, false, true, 0, 0, false, 0, 7},
      {"then the defender's race: 7 + 3.5 gives 11", 1, false, true, 0, 50, false, 0, 11},
  };
  // Only the simulation case depends on this: empire 2 has no bonus there, so the 50% of empire 1
  // must not show and the damage stays 7.
  Current_Player = 2;
  for (const Case& C : Cases) {
    // Abilities add up on the hull, so without this the plus pair of one case would still be there
    // beside the minus pair of another.
    Squad_Hull_Abilities().Clear();
    if (C.Attackers_Hit) {
      Troopers_Always_Hit();
    } else {
      Troopers_Never_Hit();
    }
    Colony().Facilities->Clear();
    if (C.Depot) Colony().Facilities->Add_Facilities(4, 1);
    // Confirms that the colony's abilities followed the change of facilities, so a wrong damage
    // below points to the combat and not to the setup.
    ASSERT_EQ(Colony().Abilities->Get_Ground_Defense_Change(), C.Depot ? 50 : 0) << C.Name;
    Empires()[1]->Race_Traits->Set_Characteristic(Ground_Combat_Characteristic, 100 + C.Attacker_Race);
    Empires()[2]->Race_Traits->Set_Characteristic(Ground_Combat_Characteristic, 100 + C.Defender_Race);
    // Invaders and militia of the previous case would otherwise join those landed now.
    Colony().Clear_Units();
    Colony().Cargo->Clear();
    Land(Units.Trooper, C.Troopers);
    TPlanet_Combat Combat;
    Combat.Setup(Planet, C.Simulation, Colony().Defender_Count);
    const TGround_Turn_Damage Dealt = Combat.Run_Turn();
    EXPECT_EQ(Dealt.To_Defenders, C.To_Defenders) << C.Name;
    EXPECT_EQ(Dealt.To_Attackers, C.To_Attackers) << C.Name;
  }
}

TEST_F(Ground_Combat, ADamagePercentOfZeroDealsNothingAndCarriesNothing) {
  Troopers_Always_Hit();
  // A carry is the remainder divided by the percentage, 4 at 10% being 40. Zero percent allows no
  // such division, so both carries must end at 0.
  Game_Settings->Ground_Combat_Damage_Modifier_Percent = 0;
  Land(Units.Trooper, 10);
  TPlanet_Combat Combat;
  Combat.Setup(Planet, false, Colony().Defender_Count);
  const TGround_Turn_Damage Dealt = Combat.Run_Turn();
  EXPECT_EQ(Dealt.To_Defenders, 0);
  EXPECT_EQ(Combat.Attacker_Carry, 0);
  EXPECT_EQ(Combat.Defender_Carry, 0);
}

TEST_F(Ground_Combat, TheTurnLimitEndsTheCombatAndALimitBelowOneCountsAsOne) {
  Troopers_Never_Hit();
  // The militia deal nothing but still count as defenders, otherwise the combat would be won after
  // one turn and the limit of 3 not reached.
  Game_Settings->Population_Defender_Attack_Strength = 0;  // nobody can die
  Land(Units.Trooper, 1);
  struct Case {
    int32_t Limit;
    int32_t Turns;
  };
  for (const Case& C : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-4, 1}}) {
    Game_Settings->Number_Of_Ground_Combat_Turns = C.Limit;
    TPlanet_Combat Combat;
    Combat.Setup(Planet, false, 0);
    Garrison().Add_Units(Militia_Of_2, 1);
    int32_t Turns = 0;
    // A turn is fought before the limit is looked at, which is why limits of 0 and -4 still give
    // one. The bound of 10 keeps the test from hanging if the limit fails to work.
    do {
      Combat.Run_Turn();
      ++Turns;
    } while (!Combat.Is_Over() && Turns < 10);
    EXPECT_EQ(Turns, C.Turns) << "limit " << C.Limit;
    Garrison().Clear();
  }
}

TEST_F(Ground_Combat, ConquestAndDefeatAreJudgedOnStandingTroops) {
  Land(Units.Trooper, 1);
  TPlanet_Combat Combat;
  Combat.Setup(Planet, false, 0);
  // No garrison at all, then only unarmed units: conquered.
  EXPECT_TRUE(Combat.Is_Conquered());
  // These units arrive after Setup, and the answers below change with them: the combat looks at
  // the planet's present units rather than at a copy taken at the start.
  Garrison().Add_Units(Units.Wasp, 3);
  EXPECT_TRUE(Combat.Is_Conquered());
  EXPECT_TRUE(Combat.Is_Over());
  Garrison().Add_Units(Militia_Of_2, 1);
  EXPECT_FALSE(Combat.Is_Conquered());
  EXPECT_FALSE(Combat.Is_Over());
  // The only trooper is destroyed but keeps its place in the entry. Judging by the quantity alone
  // would still see an attacker here.
  Combat.Get_Attacking_Units()->Get_Unit(1)->Set_Destroyed(1);
  EXPECT_TRUE(Combat.Attackers_Destroyed());
  EXPECT_FALSE(Combat.Is_Conquered());
  EXPECT_TRUE(Combat.Is_Over());
}

// --- whole combats ----------------------------------------------------------------------------

std::vector<std::string> Texts_Of(uint8_t P) {
  // Joins title and text with a bar, oldest entry first, so one comparison covers the number, the
  // order and the wording of an empire's entries.
  std::vector<std::string> Lines;
  const TEmpire* Empire = Empires()[P];
  for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I) {
    const TLog_Entry* E = Empire->Log->Get_Entry(I);
    Lines.push_back(E->Title + "|" + E->Text);
  }
  return Lines;
}

TEST_F(Ground_Combat, InvadersConquerThePlanet) {
  Troopers_Always_Hit();
  // 20 troopers deal 140, scaled to 14 a turn. With the carry the ten militia fall in eight turns,
  // well within the limit of 30.
  Land(Units.Trooper, 20);
  // Taken before the fight, so that the check below sees the one event the loss adds.
  const int32_t Captured = Empires()[2]->Happiness->Get_Event_Count();
  Run_Ground_Combat(nullptr, Planet, false, true);

  EXPECT_EQ(Colony().Owner, 1);
  EXPECT_EQ(Colony().Invading_Player, 0);
  EXPECT_EQ(Colony().Invading_Units->Count(), 0);
  EXPECT_EQ(Colony().Defender_Count, 0);
  // The victors move from the invading list into the planet's cargo and become its garrison; none
  // are missing because they are never hit.
  EXPECT_EQ(Entries_Of(Colony().Cargo->Get_Units()), std::vector<std::string>{Entry(Units.Trooper, 20)});
  EXPECT_EQ(Empires()[2]->Happiness->Get_Event_Count(), Captured + 1);
  EXPECT_EQ(Texts_Of(1), std::vector<std::string>{
                             "Ground Combat in Vega|Ground Combat occured on planet Terra in the Vega system between "
                             "our ground forces and the defending planet's owner the Empire 2. We have been "
                             "victorious and conquered the planet, sire."});
  EXPECT_EQ(Texts_Of(2), std::vector<std::string>{
                             "Ground Combat in Vega|Ground Combat occured on our planet Terra in the Vega system. The "
                             "Empire 1 is attacking our population's with ground based troops. The forces of the "
                             "Empire 1 have been victorious and conquered our planet, sire."});
  const TLog_Entry* Entry_2 = Empires()[2]->Log->Get_Entry(1);
  EXPECT_EQ(Entry_2->System, 1);
  EXPECT_EQ(Entry_2->Sector, 40);
  EXPECT_EQ(Entry_2->Other_Player, 1);
  EXPECT_EQ(Entry_2->Category, 53);
}

TEST_F(Ground_Combat, DefendersDestroyTheInvaders) {
  Troopers_Never_Hit();
  Game_Settings->Ground_Combat_Damage_Modifier_Percent = 100;
  Land(Units.Trooper, 2);
  Run_Ground_Combat(nullptr, Planet, false, false);

  EXPECT_EQ(Colony().Owner, 2);
  EXPECT_EQ(Colony().Invading_Player, 0);
  // The survivors go back into the count on the colony and not into the cargo, which is why the
  // cargo is empty on the next check.
  EXPECT_EQ(Colony().Defender_Count, 10);  // every militia still stands
  EXPECT_EQ(Entries_Of(Colony().Cargo->Get_Units()), std::vector<std::string>{});
  // Compares the last sentence only. The closing full stop has no blank after it, so the search
  // finds the end of the sentence before, and 2 skips the stop and the blank.
  EXPECT_EQ(Texts_Of(1).back().substr(Texts_Of(1).back().rfind(". ") + 2),
            "The defending forces of the Empire 2 have destroyed our troops, sire.");
  EXPECT_EQ(Texts_Of(2).back().substr(Texts_Of(2).back().rfind(". ") + 2),
            "We have successfully defeated the forces of the Empire 1, sire.");
}

TEST_F(Ground_Combat, AStalemateKeepsTheInvadersAndSavesTheMilitia) {
  Troopers_Always_Hit();
  Game_Settings->Number_Of_Ground_Combat_Turns = 2;
  Land(Units.Trooper, 2);  // 14 a turn at 100%: one militia a turn
  // The second turn adds the carry: 14 + 4 = 18, which kills one more and leaves 8. Two militia
  // fall in two turns, hence the 8 counted below.
  Game_Settings->Ground_Combat_Damage_Modifier_Percent = 100;
  Run_Ground_Combat(nullptr, Planet, false, false);

  EXPECT_EQ(Colony().Owner, 2);
  EXPECT_EQ(Colony().Invading_Player, 1);
  EXPECT_EQ(Entries_Of(Colony().Invading_Units.get()), std::vector<std::string>{Entry(Units.Trooper, 2)});
  EXPECT_EQ(Colony().Defender_Count, 8);
  // Militia exist as units only during the combat. Left in the cargo, they would stand beside
  // those raised from Defender_Count next time.
  EXPECT_EQ(Colony().Cargo->Get_Units()->Get_Militia_Count(), 0);
  for (uint8_t P : {1, 2}) {
    const std::string Text = Texts_Of(P).back();
    // 42 is the length of the expected sentence; a change of its wording has to change this number
    // too.
    EXPECT_EQ(Text.substr(Text.size() - 42), "Our forces are still at a stalemate, sire.") << int(P);
  }
}

TEST_F(Ground_Combat, AConqueredPlanetStopsBuildingTheLosersOrders) {
  Troopers_Always_Hit();
  Land(Units.Trooper, 20);
  ASSERT_TRUE(Planet->Has_Construction_Queue());
  // A standing order of the old owner. It must not carry on working for the conqueror.
  Colony().Construction_Queue->Repeat_Build = true;
  Run_Ground_Combat(nullptr, Planet, false, false);
  EXPECT_EQ(Colony().Owner, 1);
  EXPECT_FALSE(Colony().Construction_Queue->Repeat_Build);
}

TEST_F(Ground_Combat, TheWindowIsUsedOnlyWhenItShouldBeShown) {
  Troopers_Always_Hit();
  struct Case {
    const char* Name;
    bool Owner;
    bool Simulation;
    bool Turn_Based;
    bool Both_Computer;
    bool Window;
  };
  // The first case has all that a window needs: an owner, turn-based movement and a human player.
  // The next three each take one of these away. The simulation lacks all three and is shown all
  // the same.
  for (const Case& C : {Case{"turn-based, people", true, false, true, false, true},
                        Case{"no owner window", false, false, true, false, false},
                        Case{"simultaneous", true, false, false, false, false},
                        Case{"two computers", true, false, true, true, false},
                        Case{"simulation", false, true, false, true, true}}) {
    Land(Units.Trooper, 20);
    // The previous case ended in conquest, so the planet has to be given back before the next
    // fight.
    Colony().Owner = 2;
    Game_Options().Turn_Based_Movement = C.Turn_Based;
    Empires()[1]->Set_Computer_Controlled(C.Both_Computer);
    Empires()[2]->Set_Computer_Controlled(C.Both_Computer);
    TScoped_Interface_Hooks Scope;
    int32_t Shown = 0;
    bool Announced = false;
    // Fought tells the caller that the combat is finished, so the window has to run the turns
    // itself before it answers.
    Interface_Hooks().Run_Ground_Combat_Window = [&](TControl*, TPlanet_Combat& Combat, bool Announce, uint8_t,
                                                     uint8_t) {
      ++Shown;
      Announced = Announce;
      while (!Combat.Is_Over()) Combat.Run_Turn();
      return TCombat_Window_Answer::Fought;
    };
    const int32_t Logged = Empires()[2]->Log->Get_Count();
    // Only null or not null matters in this test; the hook ignores the control it is handed.
    TControl* Owner = C.Owner ? reinterpret_cast<TControl*>(this) : nullptr;
    Run_Ground_Combat(Owner, Planet, C.Simulation, true);
    EXPECT_EQ(Shown, C.Window ? 1 : 0) << C.Name;
    EXPECT_EQ(Announced, C.Window) << C.Name;
    EXPECT_EQ(Colony().Owner, 1) << C.Name;
    // A simulation changes the owner like a real combat but writes nothing to the logs.
    EXPECT_EQ(Empires()[2]->Log->Get_Count() - Logged, C.Simulation ? 0 : 1) << C.Name;
    // The victorious troopers now lie in the cargo and would defend the planet against the next
    // landing.
    Colony().Cargo->Clear();
  }
}

TEST_F(Ground_Combat, APlanetWithoutColonyIsLeftAlone) {
  // With owner 0 and no people there is no colony to fight over, and the call must return without
  // a log entry for either empire.
  auto Bare = TColony_World::Make_Planet(Rock_Oxygen, 0, 0, "Empty");
  Run_Ground_Combat(nullptr, Bare.get(), false, true);
  EXPECT_EQ(Empires()[1]->Log->Get_Count(), 0);
  EXPECT_EQ(Empires()[2]->Log->Get_Count(), 0);
}

TEST_F(Ground_Combat, SideFlagsAreEmpireFlagsOutsideASimulationAndNumberedBoxesInIt) {
  std::vector<std::string> Drawn;
  TScoped_Interface_Hooks Hooks;
  Interface_Hooks().Draw_Empire_Flag = [&](TCanvas*, int32_t X, int32_t Y, uint8_t Player, bool Large) {
    Drawn.push_back("flag " + std::to_string(Player) + " @" + std::to_string(X) + "," + std::to_string(Y) +
                    (Large ? " large" : ""));
  };
  Interface_Hooks().Draw_Group_Number = [&](TCanvas*, int32_t X, int32_t Y, uint8_t N, bool Large) {
    Drawn.push_back("box " + std::to_string(N) + " @" + std::to_string(X) + "," + std::to_string(Y) +
                    (Large ? " large" : ""));
  };
  // No Setup is needed: which of the two hooks draws depends on the Simulation flag alone. The
  // canvas may be null because the hooks above only note their arguments.
  TPlanet_Combat Combat;
  Combat.Draw_Side_Flag(nullptr, 2, 5, 6, true);
  Combat.Simulation = true;
  Combat.Draw_Side_Flag(nullptr, 1, 7, 8, false);
  EXPECT_EQ(Drawn, (std::vector<std::string>{"flag 2 @5,6 large", "box 1 @7,8"}));
}

}  // namespace
