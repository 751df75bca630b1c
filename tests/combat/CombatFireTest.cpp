/*
 * Checks single hits and shots on the combat board: the chance to hit, what shields, armour and
 * hull do with damage, the side effects of special damage types, and which mounts get to fire. A
 * test puts pieces on the shared List with Add, backs them with local Fake_Objects, then calls a
 * piece's own methods or Fire_Piece. Results are read from two places: the piece holds shields,
 * carried damage, reload and targets, while the object behind it holds hull hits, supply,
 * experience and orders. Loops that build new objects for each row clear List first, because the
 * earlier row's objects are already gone. Tests that depend on chance set Random_State so that the
 * rolls repeat.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatFire.h"
#include "combat/CombatHooks.h"
#include "combat/CombatPlacement.h"
#include "combat/CombatServices.h"
#include "combat/CombatStrategies.h"
#include "combat/CombatTestWorld.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/TestEmpires.h"

namespace {

using namespace combat_test;

// Adds one shortcut to the shared world, for tests that care about what a hit does and not about
// who fired it.
class CombatFire : public Combat_World {
protected:
  // Hits the piece, with no attacker unless one is named; whether it was
  // destroyed.
  bool Hit(uint16_t Id, uint8_t Type, int32_t Damage, uint16_t Attacker = 0) {
    // Take_Hit needs somewhere to report a planet hit. The value is dropped here, so a test that
    // checks it has to call Take_Hit itself.
    bool Planet_Hit = false;
    // Attacker 0 becomes a null pointer. Such a hit has no empire behind it, so no damage modifier
    // applies and nobody is credited with a kill.
    return Piece(Id).Take_Hit(Attacker ? &Piece(Attacker) : nullptr, nullptr, Type, Damage, 0x3F, Planet_Hit);
  }
};

// ------------------------------------------------------------------ to hit

TEST_F(CombatFire, ToHitChanceTable) {
  // The chance is 100 plus offense, empire modifier and weapon modifier, less defense,
  // interference and 10 a square, held between 1 and 99. The row with every term, 3 squares apart,
  // gives 100 + 15 + 0 + 5 - 20 - 10 - 30 = 60.
  struct Case {
    const char* What;
    uint8_t Target_Kind;
    int32_t Attacker_X, Target_X;
    int32_t Offense, Defense, Empire_Modifier, Interference, Weapon_Modifier;
    bool Always_Hits;
    int32_t Expected;
  };
  // Planets defend with -200 by default: 100 + 200 - 10 a square.
  const Case Cases[] = {
      {"planet at 20", Piece_Planet, 30, 10, 0, 0, 0, 0, 0, false, 99},
      {"planet at 21", Piece_Planet, 31, 10, 0, 0, 0, 0, 0, false, 90},
      {"planet, weapons always hit", Piece_Planet, 31, 10, 0, 0, 0, 0, 0, true, 100},
      // Top-left squares 24 apart although the planet's corner is 21 away.
      {"planet measured from its top left", Piece_Planet, 34, 10, 0, 0, 0, 0, 0, false, 60},
      {"every term", Piece_Ship, 13, 10, 15, 20, 0, 10, 5, false, 60},
      {"empire modifier", Piece_Ship, 15, 10, 0, 0, 25, 0, 0, false, 75},
      {"never below 1", Piece_Ship, 60, 10, 0, 0, 0, 0, 0, false, 1},
      {"never above 99", Piece_Ship, 11, 10, 50, 0, 0, 0, 0, false, 99},
      {"always hits even out of reach", Piece_Ship, 60, 10, 0, 0, 0, 0, 0, true, 100},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // The pieces of the previous row belong to objects that ended with that row, so they have to
    // leave the board before new ones are added.
    List.Clear();
    Fake_Object Shooter, Target;
    Shooter.Offense = C.Offense;
    // The ability replaces the whole sum: the chance becomes 100, above the usual ceiling of 99,
    // and distance no longer counts.
    if (C.Always_Hits) Shooter.Inherent_Abilities.Add_Ability(Weapons_Always_Hit, "", 0, 0);
    Target.Defense = C.Defense;
    Target.Owner = 3;
    // The modifier is looked up by empire number, and 1 is the owner of the shooter added below.
    // The target's empire 3 keeps its own entry out of this.
    List.To_Hit_Modifier[1] = C.Empire_Modifier;
    List.Sensor_Interference = C.Interference;
    const uint16_t A = Add(Piece_Ship, 1, C.Attacker_X, 10, &Shooter);
    const uint16_t T = Add(C.Target_Kind, 3, C.Target_X, 10, &Target);
    EXPECT_EQ(Piece(A).Get_To_Hit_Chance(&Piece(T), C.Weapon_Modifier), C.Expected);
  }
}

// One call fills a list with an entry for each mount, in mount order counted from 1. A mount that
// could do nothing to this target gets 0, which the ordinary chance with its floor of 1 can't
// produce.
TEST_F(CombatFire, ToHitChancesPerMountAreZeroWhereTheMountCannotHurt) {
  Fake_Object Shooter, Planet;
  // The five mounts cover the different outcomes: a usable laser, a warhead, a gun that can't hurt
  // planets, a second laser marked as destroyed in the next line, and an empty mount with
  // component 0.
  Shooter.Weapon_Components = {Laser, Warhead, Ship_Only_Gun, Laser, 0};
  Shooter.Destroyed_Weapons = {4};
  Planet.Owner = 3;
  const uint16_t A = Add(Piece_Ship, 1, 14, 10, &Shooter);
  const uint16_t T = Add(Piece_Planet, 3, 10, 10, &Planet);  // corner 1 away, top left 4
  TbyteList Chances;
  Piece(A).Get_To_Hit_Chances(&Piece(T), Chances);
  ASSERT_EQ(Chances.Count(), 5);
  EXPECT_EQ(Chances.Get(1), 99);  // 300 - 40, held at 99
  EXPECT_EQ(Chances.Get(2), 0);   // a warhead does not fire
  EXPECT_EQ(Chances.Get(3), 0);   // ships only
  EXPECT_EQ(Chances.Get(4), 99);  // a destroyed mount still shows its chance
  EXPECT_EQ(Chances.Get(5), 0);   // no component
  // Out of range: the laser does no damage at 6.
  Piece(A).Set_Position(20, 10);
  Piece(A).Get_To_Hit_Chances(&Piece(T), Chances);
  // The chance alone would still be 300 - 100 = 200, held at 99, so the 0 comes from the weapon's
  // reach and not from the to-hit sum.
  EXPECT_EQ(Chances.Get(1), 0);
}

// ------------------------------------------------------------------ shields and hull

TEST_F(CombatFire, ShieldsTakeTheHitByDamageType) {
  // Some damage types count for more or less against shields than against the hull. The damage is
  // scaled before it meets the shields, and what is left is scaled back before it reaches the
  // hull. For type 32, 100 becomes 25, shields of 10 leave 15, and the hull takes 15 x 4 = 60.
  struct Case {
    const char* What;
    uint8_t Type;
    int32_t Damage;
    uint16_t Shield_Ability;
    int32_t Shields_Before;
    int32_t Shields_After;
    int32_t Hull_Damage;  // 0: the object is not hit
  };
  // In the last row 130 meets shields of 100 and the remaining 30 vanish, because type 2 has no
  // effect beyond the shields. The two rows of type 3 differ only in the shield ability: ordinary
  // shields are passed untouched, phased ones absorb the hit.
  const Case Cases[] = {
      {"normal, absorbed", 1, 30, Shield_Generation, 100, 70, 0},
      {"normal, through", 1, 130, Shield_Generation, 100, 0, 30},
      {"quad: 120 against 100, 20 / 4 left", 24, 30, Shield_Generation, 100, 0, 5},
      {"double", 30, 10, Shield_Generation, 100, 80, 0},
      {"half: 15 against 100", 31, 30, Shield_Generation, 100, 85, 0},
      {"half: 15 against 10, 5 x 2 left", 31, 30, Shield_Generation, 10, 0, 10},
      {"quarter: 25 against 10, 15 x 4 left", 32, 100, Shield_Generation, 10, 0, 60},
      {"skips all shields", 28, 30, Shield_Generation, 100, 100, 30},
      {"skips normal shields", 3, 30, Shield_Generation, 100, 100, 30},
      {"phased shields stop it", 3, 30, Phased_Shield_Generation, 100, 70, 0},
      {"shields only never reaches a ship", 2, 130, Shield_Generation, 100, 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List.Clear();
    Fake_Object Ship;
    // Far more than the largest hull damage in the table, so no row destroys the ship and Hit has
    // to return false.
    Ship.Structure = 1000;
    Ship.Inherent_Abilities.Add_Ability(C.Shield_Ability, "", C.Shields_Before, 0);
    const uint16_t Id = Add(Piece_Ship, 3, 10, 10, &Ship);
    ASSERT_EQ(Piece(Id).Shields, C.Shields_Before);
    EXPECT_FALSE(Hit(Id, C.Type, C.Damage));
    EXPECT_EQ(Piece(Id).Shields, C.Shields_After);
    if (C.Hull_Damage == 0) {
      EXPECT_TRUE(Ship.Hits.empty());
    } else {
      // Stops the test before Hits[0] is read from an empty list. Exactly one entry also shows
      // that the absorbed and the remaining part don't arrive as two hits.
      ASSERT_EQ(Ship.Hits.size(), 1u);
      EXPECT_EQ(Ship.Hits[0].first, C.Type);
      EXPECT_EQ(Ship.Hits[0].second, C.Hull_Damage);
    }
  }
}

TEST_F(CombatFire, CarriedDamageEmissiveArmourAndTheEmpireDamageModifier) {
  // Carried damage is added to a normal hit before emissive armour is compared with the sum. With
  // 5 new and 7 carried points the 12 stay below armour of 15, so nothing reaches the hull and the
  // carried amount returns to 7, not to 12.
  struct Case {
    const char* What;
    uint8_t Type;
    int32_t Damage;
    int32_t Carried_Before;
    uint16_t Emissive;
    int32_t Damage_Modifier;  // of the attacker's empire; 0 hits without attacker
    int32_t Hull_Damage;
    int32_t Carried_After;
  };
  // The last two rows pin down the rounding: a half goes to the even neighbour, so 5 x 1.5 = 7.5
  // becomes 8 while 3 x 1.5 = 4.5 becomes 4. Rounding halves up would give 5 in the last row.
  const Case Cases[] = {
      {"emissive soaks a smaller hit", 1, 10, 0, 15, 0, 0, 0},
      {"emissive takes its share of a larger one", 1, 20, 0, 15, 0, 5, 0},
      {"soaked hit gives the carried damage back", 1, 5, 7, 15, 0, 0, 7},
      {"carried damage joins a normal hit", 1, 10, 7, 0, 0, 17, 0},
      {"carried damage stays out of engine hits", 4, 10, 7, 0, 0, 10, 7},
      {"emissive ignores engine hits", 4, 10, 0, 15, 0, 10, 0},
      {"modifier 50: 7.5 rounds to 8", 1, 5, 0, 0, 50, 8, 0},
      {"modifier 50: 4.5 rounds to 4", 1, 3, 0, 0, 50, 4, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List.Clear();
    Fake_Object Attacker, Ship;
    Ship.Structure = 1000;
    const uint16_t A = Add(Piece_Ship, 1, 5, 5, &Attacker);
    const uint16_t Id = Add(Piece_Ship, 3, 10, 10, &Ship);
    List.Damage_Modifier[1] = C.Damage_Modifier;
    Piece(Id).Carried_Damage = C.Carried_Before;
    Piece(Id).Emissive_Armor = C.Emissive;
    // Only the rows with a modifier name the attacker, since the modifier is found through the
    // attacker's empire.
    EXPECT_FALSE(Hit(Id, C.Type, C.Damage, C.Damage_Modifier != 0 ? A : 0));
    if (C.Hull_Damage == 0) {
      EXPECT_TRUE(Ship.Hits.empty());
    } else {
      ASSERT_EQ(Ship.Hits.size(), 1u);
      EXPECT_EQ(Ship.Hits[0].second, C.Hull_Damage);
    }
    EXPECT_EQ(Piece(Id).Carried_Damage, C.Carried_After);
  }
}

TEST_F(CombatFire, SeekerGroupsAndShieldsFedByDamage) {
  // Has to be set before the seeker piece is created, because the structure of 10 checked below
  // comes from this value of the component.
  Ship_Components.Find(Missile)->Weapon->Seeker_Damage_Resistance = 10;
  TCombat_Piece Seekers;
  Seekers.Init(Piece_Seekers, 3, nullptr, 1, 1, false);
  Seekers.Seeker_Component = Missile;
  const uint16_t S = List.Add_Piece(Seekers);
  Piece(S).Seeker_Count = 2;
  ASSERT_EQ(Piece(S).Structure, 10);
  EXPECT_FALSE(Hit(S, 1, 6));  // below its structure: carried
  EXPECT_EQ(Piece(S).Carried_Damage, 6);
  EXPECT_EQ(Piece(S).Seeker_Count, 2);
  EXPECT_EQ(Piece(S).Structure, 4);
  // The first hit left 4 points of structure, so 5 are enough to remove one seeker. The piece
  // itself survives, because a second seeker remains in the group.
  EXPECT_FALSE(Hit(S, 4, 5));  // one seeker lost
  EXPECT_EQ(Piece(S).Seeker_Count, 1);
  // With the last seeker the whole piece goes, and its id can no longer be found in the list.
  EXPECT_TRUE(Hit(S, 4, 5));
  EXPECT_EQ(List.Find_Piece(S), nullptr);

  // Damage that reaches the hull feeds shields up to their full value.
  Fake_Object Ship;
  Ship.Structure = 1000;
  Ship.Inherent_Abilities.Add_Ability(Shield_Generation, "", 100, 0);
  const uint16_t Id = Add(Piece_Ship, 3, 10, 10, &Ship);
  Piece(Id).Shields = 0;
  // The gain is 20 although 30 points are dealt, and it comes too late to soften the hit that
  // causes it: the hull still takes all 30. The full value of 100 leaves room for the gain.
  Piece(Id).Shield_From_Damage = 20;
  Hit(Id, 1, 30);
  EXPECT_EQ(Piece(Id).Shields, 20);
  EXPECT_EQ(Ship.Hits.back().second, 30);
}

TEST_F(CombatFire, AComputerLeaderThatCanNoLongerMoveDissolvesItsFormation) {
  // The same damage is dealt in both rounds; only the control of empire 3 differs. Under a human
  // the wing stays in formation 1 even though its leader is stuck.
  for (bool Computer : {false, true}) {
    SCOPED_TRACE(Computer ? "computer" : "human");
    List.Clear();
    List.Set_Computer_Control(3, Computer);
    Fake_Object Leader, Wing;
    Leader.Owner = 3;
    Wing.Owner = 3;
    const uint16_t L = Add(Piece_Ship, 3, 10, 10, &Leader);
    const uint16_t W = Add(Piece_Ship, 3, 11, 10, &Wing);
    Set_Formation_Leader(List, Piece(L), 1);
    Join_Formation(List, Piece(W), 1);
    ASSERT_EQ(Piece(W).Formation_Number, 1);
    // Changes the object after its piece was set up. The piece is expected to show the new speed
    // once the hit has been handled.
    Leader.Speed = 0;  // engines gone
    Hit(L, 1, 10);
    EXPECT_EQ(Piece(L).Max_Movement, 0);
    EXPECT_EQ(Piece(W).Formation_Number, Computer ? 0 : 1);
  }
}

TEST_F(CombatFire, ReloadDamageSparesMasterComputersOnlyWhenIncreasing) {
  // Damage of these types is added to the reload counter of each mount and doesn't touch the hull.
  // The counters stop at 250, so 200 + 100 gives 250 and not 300.
  struct Case {
    uint8_t Type;
    bool Master_Computer;
    int32_t Damage;
    uint8_t First_After, Second_After;
  };
  // The row with 100000 also guards the order of limiting and narrowing: cut down to a byte first,
  // 100000 would turn into 160 instead of 250.
  const Case Cases[] = {
      {25, true, 10, 0, 200},     // no effect
      {25, false, 10, 10, 210},   // both counters grow
      {26, true, 100, 100, 250},  // disrupts anyway, held at 250
      {26, false, 100000, 250, 250},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "type " << int{C.Type} << (C.Master_Computer ? " with" : " without"));
    List.Clear();
    Fake_Object Ship;
    Ship.Weapons = 2;
    if (C.Master_Computer) Ship.Inherent_Abilities.Add_Ability(Master_Computer, "", 0, 0);
    const uint16_t Id = Add(Piece_Ship, 3, 10, 10, &Ship);
    // Starts the second mount high, so that one hit shows plain growth on mount 1 and the ceiling
    // on mount 2.
    Piece(Id).Weapon_Reload.Put(2, 200);
    Hit(Id, C.Type, C.Damage);
    EXPECT_EQ(Piece(Id).Get_Reload_Left(1), C.First_After);
    EXPECT_EQ(Piece(Id).Get_Reload_Left(2), C.Second_After);
    EXPECT_TRUE(Ship.Hits.empty());
  }
}

TEST_F(CombatFire, CrewConversionTakesTheShipOverByChance) {
  // The damage is a percentage: the ship changes sides when it is at least as high as a roll from
  // 1 to 100. On success the object's owner, fleet and orders and the piece's targets have to
  // change together; on failure all of them stay as they were.
  auto Convert = [this](int32_t Damage, bool Convertible) {
    List.Clear();
    Fake_Object Attacker, Ship;
    Ship.Owner = 3;
    Ship.Convertible = Convertible;
    Ship.Weapons = 1;
    Ship.Orders.Add_Order(1, 1, 1, 0, 0, "");
    const uint16_t A = Add(Piece_Ship, 1, 5, 5, &Attacker);
    const uint16_t Id = Add(Piece_Ship, 3, 10, 10, &Ship);
    // The ship aims at its attacker. After a conversion both belong to empire 1, so a target left
    // in place would point at a piece of its own side.
    Piece(Id).Set_All_Weapon_Targets(A);
    EXPECT_FALSE(Hit(Id, 27, Damage, A));
    EXPECT_TRUE(Ship.Hits.empty());
    const bool Converted = Piece(Id).Owner == 1;
    EXPECT_EQ(Ship.Owner, Converted ? 1 : 3);
    EXPECT_EQ(Ship.Fleet, Converted ? 0 : 7);
    EXPECT_EQ(Ship.Orders.Count(), Converted ? 0 : 1);
    EXPECT_EQ(Piece(Id).Get_Weapon_Target(1), Converted ? 0 : A);
    return Converted;
  };
  // With 100 no roll can fail, so these two calls don't depend on the seed, and the second fails
  // only because the ship can't be converted.
  EXPECT_TRUE(Convert(100, true));
  EXPECT_FALSE(Convert(100, false));
  for (uint32_t Seed = 1; Seed <= 12; ++Seed) {
    Random_State = Seed;
    // Takes the roll in advance and then rewinds the generator, so that Convert draws the same
    // number. This holds only while the conversion roll is the first draw inside Convert; an extra
    // draw before it would break the prediction.
    const int32_t Draw = Random_Range(1, 100);
    Random_State = Seed;
    EXPECT_EQ(Convert(30, true), 30 >= Draw) << "seed " << Seed;
  }
}

TEST_F(CombatFire, ADestroyedColonyStaysOnTheBoardForNobody) {
  Fake_Object Shooter, Planet;
  Shooter.Weapon_Components = {Laser};
  Planet.Object_Type = Object_Type_Planet;
  Planet.Owner = 3;
  Planet.Structure = 10;
  const uint16_t A = Add(Piece_Ship, 1, 14, 10, &Shooter);
  const uint16_t P = Add(Piece_Planet, 3, 10, 10, &Planet);
  bool Planet_Hit = false;
  // Called directly because Planet_Hit matters here. The result is false although 50 points meet a
  // structure of 10: true means that the piece left the board, and a planet stays.
  EXPECT_FALSE(Piece(P).Take_Hit(&Piece(A), nullptr, 1, 50, 0x3F, Planet_Hit));
  EXPECT_TRUE(Planet_Hit);
  ASSERT_NE(List.Find_Piece(P), nullptr);
  EXPECT_EQ(Piece(P).Kind, Piece_Ownerless);
  EXPECT_EQ(Piece(P).Owner, 0);
  // Nobody may fire at it any more.
  Piece(A).Set_Weapon_Target(1, P, true);
  // The planet's near corner is only 1 square from the ship, well within the laser's reach, so the
  // 0 is due to the missing owner and not to the distance.
  EXPECT_EQ(Piece(A).Next_Weapon_To_Fire(false), 0);
}

TEST_F(CombatFire, AKillIsCreditedToTheAttacker) {
  // A kill gives experience to the attacking object and race points to its empire. Fighters bring
  // a tenth of the experience but the same points, and a simulated combat brings neither, though
  // the target is still removed.
  struct Case {
    uint8_t Kind;
    bool Simulation;
    double Experience;
    int32_t Race_Points;
  };
  const Case Cases[] = {
      {Piece_Ship, false, 1.0, 25},
      {Piece_Fighters, false, 0.1, 25},
      {Piece_Ship, true, 0.0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{C.Kind} << (C.Simulation ? " simulated" : ""));
    List.Clear();
    List.Simulation = C.Simulation;
    // The points belong to the empire, which List.Clear() doesn't reset, so the gain of the
    // previous row would otherwise be counted again.
    Empires()[1]->Race_Points = 0;
    Fake_Object Attacker, Target;
    Target.Owner = 3;
    Target.Structure = 10;
    Target.Tonnage = 250;
    const uint16_t A = Add(Piece_Ship, 1, 5, 5, &Attacker);
    const uint16_t T = Add(C.Kind, 3, 10, 10, &Target);
    EXPECT_TRUE(Hit(T, 1, 50, A));
    EXPECT_EQ(List.Find_Piece(T), nullptr);
    EXPECT_DOUBLE_EQ(Attacker.Experience, C.Experience);
    EXPECT_EQ(Empires()[1]->Race_Points, C.Race_Points);
  }
}

TEST_F(CombatFire, DamageTypeAffectsOnlyPiecesItCanHurt) {
  // The four targets differ in what they offer to be hurt: one ship has a weapon, engines, a
  // master computer and shields, the other can't be converted, and then come a planet and a
  // fighter group.
  Fake_Object Armed, Plain, Colony, Fighters;
  Armed.Weapons = 1;
  Armed.Inherent_Abilities.Add_Ability(54, "", 1, 0);  // engines
  Armed.Inherent_Abilities.Add_Ability(Master_Computer, "", 0, 0);
  Armed.Inherent_Abilities.Add_Ability(Shield_Generation, "", 10, 0);
  Plain.Convertible = false;
  Colony.Object_Type = Object_Type_Planet;
  const uint16_t S = Add(Piece_Ship, 3, 10, 10, &Armed);
  const uint16_t U = Add(Piece_Ship, 3, 12, 10, &Plain);
  const uint16_t P = Add(Piece_Planet, 3, 20, 20, &Colony);
  const uint16_t F = Add(Piece_Fighters, 3, 30, 30, &Fighters);
  struct Case {
    uint8_t Type;
    bool Armed_Ship, Plain_Ship, Planet, Fighter_Group;
  };
  // Type 25 fails even on the armed ship because of its master computer, while type 26 gets
  // through, as in the reload test. Type 15 pushes, so the planet is its only exception, and type
  // 27 spares only the ship that can't be converted.
  const Case Cases[] = {
      {1, true, true, true, true},     {2, true, false, false, false}, {4, true, false, false, false},
      {5, true, false, false, false},  {6, false, false, true, false}, {14, false, false, true, false},
      {15, true, true, false, true},   {18, true, false, false, false}, {25, false, false, false, false},
      {26, true, false, false, false}, {27, true, false, true, true},  {29, true, false, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "type " << int{C.Type});
    EXPECT_EQ(Piece(S).Damage_Type_Affects(C.Type), C.Armed_Ship);
    EXPECT_EQ(Piece(U).Damage_Type_Affects(C.Type), C.Plain_Ship);
    EXPECT_EQ(Piece(P).Damage_Type_Affects(C.Type), C.Planet);
    EXPECT_EQ(Piece(F).Damage_Type_Affects(C.Type), C.Fighter_Group);
  }
  // A planet with shields is safe from the planet-only types.
  Piece(P).Shields = 5;
  EXPECT_FALSE(Piece(P).Damage_Type_Affects(6));
}

// ------------------------------------------------------------------ moving hits

TEST_F(CombatFire, PushAndPullMoveTheTargetPastBlockedSquares) {
  // The damage is the number of squares. Blocked squares on the way are passed, and only the
  // landing square has to be free: pulled by 9 from 20 the target would land on 11, but with a
  // blocker there it stops at 12.
  struct Case {
    const char* What;
    uint8_t Type;
    int32_t Target_X;
    int32_t Damage;
    int32_t Blocker_X;  // 0: none
    int32_t Expected_X;
  };
  // The attacker stands at (10, 10); everything happens on row 10.
  const Case Cases[] = {
      {"push", 15, 20, 5, 0, 25},
      {"push over a blocked square", 15, 20, 3, 22, 23},
      {"push stops at the edge", 15, 69, 50, 0, 71},
      {"pull by the damage", 16, 20, 3, 0, 17},
      {"pull ends beside the attacker", 16, 20, 100, 0, 11},
      {"pull passes a blocked square", 16, 20, 100, 15, 11},
      {"pull into a blocked last square stays short", 16, 20, 9, 11, 12},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List.Clear();
    Fake_Object Attacker, Target, Blocker;
    const uint16_t A = Add(Piece_Ship, 1, 10, 10, &Attacker);
    const uint16_t T = Add(Piece_Ship, 3, C.Target_X, 10, &Target);
    if (C.Blocker_X != 0) Add(Piece_Ship, 2, C.Blocker_X, 10, &Blocker);
    // Calls the movement part alone, so shields and hull have no say in the distance.
    Piece(T).Apply_Movement_Damage(&Piece(A), C.Type, C.Damage);
    EXPECT_EQ(Piece(T).X, C.Expected_X);
    EXPECT_EQ(Piece(T).Y, 10);
  }
}

TEST_F(CombatFire, PushOffTheAttackersSquareFollowsItsFacing) {
  Fake_Object Attacker, Target;
  const uint16_t A = Add(Piece_Ship, 1, 10, 10, &Attacker);
  const uint16_t T = Add(Piece_Ship, 3, 12, 12, &Target);
  // With both pieces on one square there is no line between them to give a direction, so the
  // attacker's facing decides. Two squares down-right from (10, 10) lead to (12, 12); a push
  // without effect would leave the target at (10, 10).
  Piece(T).Set_Position(10, 10);  // stacked, as after a ram
  Piece(A).Set_Facing(6);         // down-right
  Piece(T).Apply_Movement_Damage(&Piece(A), 15, 2);
  EXPECT_EQ(Piece(T).X, 12);
  EXPECT_EQ(Piece(T).Y, 12);
}

TEST_F(CombatFire, OnlyBigEnoughShipsPushAndPlanetsNeverMove) {
  TVehicle_Size Small, Large;
  Small.Tonnage = 100;
  Large.Tonnage = 400;
  Fake_Object Little, Big, Fighters, Planet;
  Little.Hull = &Small;
  Big.Hull = &Large;
  Planet.Object_Type = Object_Type_Planet;
  const uint16_t L = Add(Piece_Ship, 1, 5, 5, &Little);
  const uint16_t B = Add(Piece_Ship, 3, 10, 10, &Big);
  const uint16_t F = Add(Piece_Fighters, 1, 15, 15, &Fighters);
  const uint16_t P = Add(Piece_Planet, 3, 30, 30, &Planet);
  // The tonnages are 100 against 400, so only the larger ship moves the other. Passing true waives
  // this comparison, but it doesn't make a planet movable.
  EXPECT_FALSE(Piece(B).Can_Be_Moved_By(&Piece(L), false));
  EXPECT_TRUE(Piece(L).Can_Be_Moved_By(&Piece(B), false));
  EXPECT_TRUE(Piece(B).Can_Be_Moved_By(&Piece(L), true));
  EXPECT_FALSE(Piece(L).Can_Be_Moved_By(&Piece(F), false));
  EXPECT_FALSE(Piece(P).Can_Be_Moved_By(&Piece(B), true));
  EXPECT_TRUE(Piece(F).Can_Be_Moved_By(&Piece(L), false));
}

TEST_F(CombatFire, RandomMoveLandsOnAFreeSquareInsideTheMargin) {
  Fake_Object Attacker, Target;
  const uint16_t A = Add(Piece_Ship, 1, 10, 10, &Attacker);
  const uint16_t T = Add(Piece_Ship, 3, 0, 0, &Target);
  for (uint32_t Seed = 1; Seed <= 5; ++Seed) {
    Random_State = Seed;
    // Each round starts in the corner, outside the margin, so the range checks below also prove
    // that the piece moved. Reaching column 3 with a damage of 1 shows that the damage doesn't
    // limit the distance.
    Piece(T).Set_Position(0, 0);
    Piece(T).Apply_Movement_Damage(&Piece(A), 17, 1);
    EXPECT_GE(Piece(T).X, 3);
    EXPECT_LE(Piece(T).X, 71);
    EXPECT_GE(Piece(T).Y, 3);
    EXPECT_LE(Piece(T).Y, 62);
    EXPECT_FALSE(Piece(T).X == 10 && Piece(T).Y == 10);
  }
}

// ------------------------------------------------------------------ firing

TEST_F(CombatFire, AFighterGroupFiresItsIdenticalMountsAsOneShot) {
  // Six equal guns with a laser between them as mount 3. Firing mount 1 takes along its equals and
  // skips the laser, so the third mount of the shot is number 4. Six guns give 6 x 5 = 30 damage,
  // use 6 supply and start their reload, while the laser's counter stays at 0.
  Fake_Object Fighters, Target;
  Fighters.Weapon_Components = {Fighter_Gun, Fighter_Gun, Laser, Fighter_Gun, Fighter_Gun, Fighter_Gun, Fighter_Gun};
  Fighters.Inherent_Abilities.Add_Ability(Weapons_Always_Hit, "", 0, 0);
  Target.Owner = 3;
  const uint16_t F = Add(Piece_Fighters, 1, 10, 10, &Fighters);
  const uint16_t T = Add(Piece_Ship, 3, 12, 10, &Target);
  Piece(F).Set_All_Weapon_Targets(T);
  TFiring_Results Shot;
  Piece(F).Fire_Weapon(1, Shot);
  EXPECT_FALSE(Shot.No_Shot);
  EXPECT_TRUE(Shot.Hit);
  EXPECT_EQ(Shot.Damage, 30);
  EXPECT_EQ(Shot.Weapon_Name, "Fighter Gun x 6");
  EXPECT_EQ(Shot.Mounts.Count(), 6);
  EXPECT_EQ(Shot.Mounts.Get(3), 4);
  EXPECT_EQ(Fighters.Supply, 494);
  EXPECT_EQ(Piece(F).Get_Reload_Left(3), 0);
  EXPECT_EQ(Piece(F).Get_Reload_Left(7), 1);

  // Every mount missing still counts as a hit, for no damage.
  Fighters.Inherent_Abilities.Clear();
  Target.Defense = 1000;  // chance 1
  // The defense changed after the piece was added, so the piece has to be recalculated before the
  // next shot is worked out.
  Piece(T).Recalculate();
  Piece(F).Weapon_Reload.Put(1, 0);
  uint32_t Seed = 1;
  for (;; ++Seed) {  // a seed whose six rolls all miss
    Random_State = Seed;
    bool Any_One = false;
    // At a chance of 1 only a roll of 1 hits, and each of the six guns may roll once. A seed is
    // usable when none of its first six rolls is a 1.
    for (int32_t I = 0; I < 6; ++I) Any_One = Random_Range(1, 100) == 1 || Any_One;
    if (!Any_One) break;
  }
  // The search used up the six rolls, so the generator is set back to let the shot draw the same
  // ones.
  Random_State = Seed;
  Piece(F).Fire_Weapon(1, Shot);
  EXPECT_TRUE(Shot.Hit);
  EXPECT_EQ(Shot.Damage, 0);
}

TEST_F(CombatFire, AWeaponWithoutReloadTimeFiresOnceATurn) {
  Fake_Object Shooter, Target;
  Shooter.Weapon_Components = {Quick_Gun};
  Shooter.Inherent_Abilities.Add_Ability(Weapons_Always_Hit, "", 0, 0);
  Target.Owner = 3;
  // Keeps the target alive, so that a single shot can't be explained by its destruction.
  Target.Structure = 100000;
  Target.Max_Structure = 100000;
  const uint16_t A = Add(Piece_Ship, 1, 10, 10, &Shooter);
  const uint16_t T = Add(Piece_Ship, 3, 12, 10, &Target);
  Piece(A).Set_Weapon_Target(1, T, false);
  int32_t Shots = 0;
  TCombat_Hooks Hooks;
  Hooks.Hook_Weapon_Fired = [&Shots](const TFiring_Results&) { ++Shots; };
  Fire_Piece(A, false, Hooks, nullptr, false);
  EXPECT_EQ(Shots, 1);
  EXPECT_EQ(Shooter.Supply, 499);
  // A rate of 0 still leaves a counter of 1 after the shot. That keeps the mount from being ready
  // again within the same turn, and the one step of Advance_Reload below brings it back to 0.
  EXPECT_EQ(Piece(A).Get_Reload_Left(1), 1);
  // The rate itself is what the data say.
  EXPECT_EQ(Piece(A).Get_Reload_Rate(1), 0);
  Piece(A).Advance_Reload();
  EXPECT_TRUE(Piece(A).Is_Weapon_Ready(1));
}

TEST_F(CombatFire, FirePieceReportsTheShotAndRecordsADestroyedTarget) {
  const std::string Log_File = ::testing::TempDir() + "fire_test_Combat.cmb";
  std::filesystem::remove(Log_File);
  Set_Turn_Combat_Log(std::make_unique<TCombat_Log>());
  Turn_Combat_Log()->Open_For_Writing(Log_File, true);
  Fake_Object Shooter, Shielded, Weak;
  Shooter.Weapon_Components = {Laser, Laser};
  Shooter.Inherent_Abilities.Add_Ability(Weapons_Always_Hit, "", 0, 0);
  Shielded.Owner = 3;
  Shielded.Inherent_Abilities.Add_Ability(Shield_Generation, "", 5, 0);
  Weak.Owner = 3;
  Weak.Structure = 15;
  const uint16_t A = Add(Piece_Ship, 1, 10, 10, &Shooter);
  const uint16_t S = Add(Piece_Ship, 3, 11, 10, &Shielded);
  const uint16_t W = Add(Piece_Ship, 3, 10, 11, &Weak);
  // The two lasers aim at different ships, so the piece needs an allowance of two targets.
  Piece(A).Targets_Per_Turn = 2;
  Piece(A).Set_Weapon_Target(1, S, false);
  Piece(A).Set_Weapon_Target(2, W, false);

  std::vector<TFiring_Results> Results;
  TCombat_Hooks Hooks;
  Hooks.Hook_Shot_Result = [&Results](const TFiring_Results& Shot) {
    Results.push_back(TFiring_Results());
    Results.back().Destroyed = Shot.Destroyed;
    Results.back().Shield_Damage = Shot.Shield_Damage;
    Results.back().Structure_Damage = Shot.Structure_Damage;
    Results.back().Target_Id = Shot.Target_Id;
  };
  TWordList Fired;
  Fire_Piece(A, false, Hooks, &Fired, false);

  ASSERT_EQ(Results.size(), 2u);
  EXPECT_EQ(Results[0].Target_Id, S);
  EXPECT_FALSE(Results[0].Destroyed);
  // The laser deals 20: shields of 5 take their part and the other 15 reach the hull.
  EXPECT_EQ(Results[0].Shield_Damage, 5);
  EXPECT_EQ(Results[0].Structure_Damage, 15);
  EXPECT_EQ(Results[1].Target_Id, W);
  EXPECT_TRUE(Results[1].Destroyed);
  EXPECT_EQ(Results[1].Shield_Damage, 0);
  EXPECT_EQ(Results[1].Structure_Damage, 15);  // what it had, not the 20 fired
  EXPECT_EQ(List.Find_Piece(W), nullptr);
  EXPECT_EQ(Fired.Count(), 1);
  EXPECT_EQ(Fired.Get(1), 2);

  // The replay got both shots and the removal, in that order.
  Free_Turn_Combat_Log();
  TCombat_Log Reader;
  Reader.Open_For_Reading(Log_File);
  std::vector<std::string> Records;
  TCombat_Record Record;
  while (Reader.Read_Record(Record))
    Records.push_back(std::to_string(Record.Record_Type) + ": " + std::to_string(Record.Piece_Id) + ">" +
                      std::to_string(Record.Target_Id) + " " + std::to_string(Record.Hit) + " " + Record.Sound_File +
                      " " + std::to_string(Record.Damage) + " " + std::to_string(Record.Shields_Hit) +
                      std::to_string(Record.Destroyed) + " " + std::to_string(Record.Amount));
  // The fields are type, piece, target, hit, sound, damage, the shield and destroyed flags, and
  // amount. The second shot is recorded with the 20 points fired, while the hook above reports the
  // 15 the target had left. The gap in the last record is its empty sound name.
  EXPECT_EQ(Records, (std::vector<std::string>{"5: 1>2 1 Laser.wav 20 10 1", "5: 1>3 1 Laser.wav 20 01 0",
                                               "3: 3>0 0  0 00 0"}));
  std::filesystem::remove(Log_File);
  // Both targets stay noted as fired at, including the one that no longer exists.
  EXPECT_EQ(Piece(A).Fired_At.Count(), 2);
}

TEST_F(CombatFire, AutomaticFireAimsAtWhatTheWeaponsReach) {
  TStratagem Stratagem;
  // Lets the strategy consider all target classes, so that neither ship is passed over because of
  // its class.
  for (int32_t Class = 1; Class <= Target_Class_Count; ++Class) Stratagem.Get_Firing().Set_Ignore_Class(Class, false);
  Stratagem.Get_Firing().Set_Order(1, 3);  // largest first
  Fake_Object Shooter, Big, Small;
  Shooter.Weapon_Components = {Laser};
  Shooter.Stratagem = &Stratagem;
  Shooter.Inherent_Abilities.Add_Ability(Weapons_Always_Hit, "", 0, 0);
  Big.Owner = 3;
  Big.Max_Structure = 500;
  Big.Structure = 500;
  Small.Owner = 3;
  Small.Structure = 10;
  Small.Max_Structure = 10;
  const uint16_t A = Add(Piece_Ship, 1, 10, 10, &Shooter);
  const uint16_t Far = Add(Piece_Ship, 3, 30, 10, &Big);
  const uint16_t Near = Add(Piece_Ship, 3, 12, 10, &Small);
  std::vector<uint16_t> Shot_At;
  TCombat_Hooks Hooks;
  Hooks.Hook_Weapon_Fired = [&Shot_At](const TFiring_Results& Shot) { Shot_At.push_back(Shot.Target_Id); };
  // No targets were set beforehand: with true the piece picks them through its stratagem, where
  // the tests above pass false and fire at targets set by hand.
  Fire_Piece(A, true, Hooks, nullptr, false);
  // The larger ship is out of the laser's reach: the small one is taken.
  EXPECT_EQ(Shot_At, std::vector<uint16_t>{Near});
  EXPECT_EQ(List.Find_Piece(Near), nullptr);
  EXPECT_EQ(Big.Hits.size(), 0u);
  EXPECT_NE(List.Find_Piece(Far), nullptr);
}

// Mount 1 aims at an adjacent ally and mount 2 at an enemy 20 squares away, so one is held back by
// the alliance and the other by distance. The mounts themselves are ready throughout.
TEST_F(CombatFire, NothingIsFiredAtFriendsOrPiecesOutOfReach) {
  Fake_Object Shooter, Ally, Far;
  Shooter.Weapon_Components = {Laser, Laser, Laser};
  Ally.Owner = 2;
  Far.Owner = 3;
  const uint16_t A = Add(Piece_Ship, 1, 10, 10, &Shooter);
  const uint16_t F = Add(Piece_Ship, 2, 11, 10, &Ally);
  const uint16_t T = Add(Piece_Ship, 3, 30, 10, &Far);
  Piece(A).Set_Weapon_Target(1, F, true);
  Piece(A).Set_Weapon_Target(2, T, true);
  EXPECT_EQ(Piece(A).Next_Weapon_To_Fire(false), 0);
  EXPECT_EQ(Piece(A).Next_Weapon_To_Fire(true), 0);
  Piece(A).Set_Weapon_Target(3, T, true);
  Piece(T).Set_Position(13, 10);
  // At 3 squares mounts 2 and 3 both have a valid target, and the lower number is returned. Mount
  // 1 is still skipped because its target is an ally.
  EXPECT_EQ(Piece(A).Next_Weapon_To_Fire(false), 2);
  EXPECT_EQ(Piece(A).Next_Weapon_To_Fire(true), 0);  // no point-defense mounts
  // Overrides the rest: mounts 2 and 3 still have a target in reach, yet none is offered.
  Piece(A).Set_Done_Firing(true);
  EXPECT_EQ(Piece(A).Next_Weapon_To_Fire(false), 0);
}

}  // namespace
