// Ship damage, combat figures and experience on the hand-built ship world.
#include <gtest/gtest.h>

#include "empires/EmpireHappiness.h"
#include "galaxy/Cargo.h"
#include "galaxy/ShipWorld.h"

namespace ship_test {
namespace {

// Numbers run on from 17, so Laser is 18, Regen_Plate 19 and Emergency_Part 20.
enum : uint16_t { Armor_Plate = 17, Laser, Regen_Plate, Emergency_Part };

// The three types differ in what they reach and what happens to the surplus: normal damage takes
// armour first, type 4 reaches engines and drops what is left, type 22 leaves armour to the last
// and carries the rest over.
constexpr uint8_t Damage_Normal = 1;
constexpr uint8_t Damage_Only_Engines = 4;
constexpr uint8_t Damage_Skips_Armor = 22;

// Gives the parts round structure values, so that the outcome of a hit can be worked out by hand
// from the amount and the design.
class Ship_Damage : public Ship_World {
protected:
  void SetUp() override {
    Ship_World::SetUp();
    Component(Armor_Plate, "Armor Plate", 30, 0, {{101, 0, 0}});
    Component(Laser, "Laser", 31, 0, {});
    Component(Regen_Plate, "Regen Plate", 32, 0, {{101, 0, 0}, {106, 5, 0}});
    Component(Emergency_Part, "Emergency Part", 33, 0, {{47, 1, 0}});
    // A part is lost only when the damage left covers its whole structure, so these values decide
    // the results below. The emergency part is given none here and counts as 0 in the structure
    // sums.
    Structure(Armor_Plate, 40);
    Structure(Engine, 20);
    Structure(Bridge, 10);
    Structure(Crew_Quarters, 10);
    Structure(Life_Support, 10);
    Structure(Regen_Plate, 15);
    TShip_Component& Beam = Ship_Components[Laser];
    Structure(Laser, 10);
    Beam.Weapon_Type = 1;
    Beam.Weapon = std::make_unique<TWeapon_Properties>();
    // One intact laser adds 30 to the combat strength, the first and highest of these figures.
    Beam.Weapon->Parse_Damage_At_Range("30 25 20");
    // Engine and Laser stay out of the group, so the group tests can tell its members from other
    // parts.
    const std::initializer_list<uint16_t> Hull_Parts{Bridge, Crew_Quarters, Life_Support, Armor_Plate, Regen_Plate,
                                                     Emergency_Part};
    for (const uint16_t C : Hull_Parts)
      Ship_Components[C].General_Group = "Hull Parts";
  }

  static void Structure(uint16_t Component_Number, uint16_t Value) {
    Ship_Components[Component_Number].Tonnage_Structure = Value;
  }

  // Hits the ship; whether it was destroyed, and the carried damage.
  static std::pair<bool, int32_t> Hit(TShip& Ship, uint8_t Type, int32_t Amount, bool Simulation = false) {
    int32_t Carried = 0;
    const bool Destroyed = Ship.Take_Damage(Type, Amount, &Space_Object_List(), Simulation, Carried, 0, 0);
    return {Destroyed, Carried};
  }
};

// Plate at position 1, engine at position 2.
TEST_F(Ship_Damage, ArmourIsHitFirstUnlessTheDamageSkipsIt) {
  struct Case {
    const char* Name;
    uint8_t Type;
    int32_t Amount;
    bool Plate_Lost;
    bool Engine_Lost;
    int32_t Carried;
  };
  // Amounts are measured against plate 40 and engine 20. In the first case 50 - 40 leaves 10, less
  // than the engine's 20; in the second 50 - 20 leaves 30, less than the plate's 40. One part
  // survives in every case, so the ship is never destroyed.
  const Case Cases[] = {
      {"normal: plate, then 10 left is too little for the engine", Damage_Normal, 50, true, false, 10},
      {"skips armour: the engine, 30 carried over", Damage_Skips_Armor, 50, false, true, 30},
      {"exactly the plate's structure leaves nothing", Damage_Normal, 40, true, false, 0},
      {"less than the first component destroys nothing", Damage_Normal, 39, false, false, 39},
      {"only engines: surplus of a type that does not carry is lost", Damage_Only_Engines, 50, false, true, 0},
  };
  const uint16_t Plated = Design("Plated", Frigate_Hull, {Armor_Plate, Engine});
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each case gets a new ship, because damage stays on a ship and would change the next result.
    TShip& Ship = Build(Plated);
    const auto [Destroyed, Carried] = Hit(Ship, C.Type, C.Amount);
    EXPECT_FALSE(Destroyed);
    EXPECT_EQ(Ship.Is_Component_Destroyed(1), C.Plate_Lost);
    EXPECT_EQ(Ship.Is_Component_Destroyed(2), C.Engine_Lost);
    EXPECT_EQ(Carried, C.Carried);
  }
}

TEST_F(Ship_Damage, SkipsArmourHitsArmourOnceNothingElseIsLeft) {
  TShip& Ship = Build(Design("Plated", Frigate_Hull, {Armor_Plate, Engine}));
  // With the engine gone the plate is the only target left. The 40 points cover it exactly, so the
  // last part falls, the ship is destroyed and nothing is carried.
  Ship.Destroy_Component(2);
  EXPECT_EQ(Hit(Ship, Damage_Skips_Armor, 40), std::make_pair(true, 0));
}

// Components are drawn weighted by structure; the first one that is too
// strong for what is left stops the hit.
TEST_F(Ship_Damage, SeededHitsFollowTheStructureWeightedDraw) {
  // The hit of 10 covers the bridge exactly but not the engine's 20. If the engine is drawn first
  // the hit stops there and both parts survive; if the bridge is drawn first it is lost.
  const uint16_t Two_Part = Design("Two Part", Frigate_Hull, {Engine, Bridge});
  int32_t Bridge_First = 0;
  for (uint32_t N = 1; N <= 12; ++N) {
    const uint32_t Seed = N * 0x9E3779B9u;  // spread out: small seeds give small first draws
    TShip& Ship = Build(Two_Part);
    Random_State = Seed;
    // Repeats the first draw of the hit: the structures add up to 20 + 10 = 30, and the parts
    // share that range in design order.
    const int32_t R = Random_Range(1, 30);  // engine 1..20, bridge 21..30
    // The draw above moved the generator on, so the seed is put back for the hit to start from the
    // same state.
    Random_State = Seed;
    Hit(Ship, Damage_Normal, 10);
    EXPECT_FALSE(Ship.Is_Component_Destroyed(1)) << "seed " << Seed;
    EXPECT_EQ(Ship.Is_Component_Destroyed(2), R > 20) << "seed " << Seed;
    Bridge_First += R > 20 ? 1 : 0;
  }
  // Both outcomes must turn up among the 12 seeds, otherwise the loop would have tested only one
  // branch.
  EXPECT_GT(Bridge_First, 0);
  EXPECT_LT(Bridge_First, 12);
}

TEST_F(Ship_Damage, AHitShipUnderConstructionIsFinishedFirst) {
  TShip& Ship = Build(Standard_Frigate());
  Ship.Status = Ship_Status_Under_Construction;
  // Even a small hit ends the construction, and finishing the ship also gives it its supply of
  // 500.
  Hit(Ship, Damage_Normal, 5);
  EXPECT_EQ(Ship.Status, Ship_Status_Normal);
  EXPECT_EQ(Ship.Supply, 500u);
}

TEST_F(Ship_Damage, ADestroyedShipLeavesTheListAndIsCounted) {
  const uint16_t Plated = Design("Plated", Frigate_Hull, {Armor_Plate, Engine});
  const TVehicle_Design& D = *Vehicle_Designs.Get_Design(Plated);
  TEmpire_Happiness& Mood = *Empires()[1]->Happiness;

  TShip& Ship = Build(Plated);
  // The id is kept before the hit, since the list is asked for the ship's cell after the ship has
  // been destroyed.
  const uint16_t Id = Ship.Id;
  // Plate and engine take 40 + 20 of the 100 points, and the remaining 40 are carried over.
  EXPECT_EQ(Hit(Ship, Damage_Normal, 100), std::make_pair(true, 40));
  EXPECT_TRUE(Space_Object_List().Get_Object(Id)->Is_Unused());
  EXPECT_EQ(D.Get_Statistics().Destroyed, 1);
  EXPECT_EQ(Mood.Get_Event_Count(), 1);

  // A simulated loss touches neither the mood nor the design's record.
  TShip& Simulated = Build(Plated);
  // 60 is exactly plate plus engine, so the ship is lost here too and its cell is freed as in a
  // real loss.
  EXPECT_TRUE(Hit(Simulated, Damage_Normal, 60, true).first);
  EXPECT_TRUE(Space_Object_List().Get_Object(Simulated.Id)->Is_Unused());
  EXPECT_EQ(D.Get_Statistics().Destroyed, 1);
  EXPECT_EQ(Mood.Get_Event_Count(), 1);
}

TEST_F(Ship_Damage, ComponentStateAndGroups) {
  // Positions count from 1: engine, bridge, plate, emergency part, second bridge. Having two
  // bridges shows that state belongs to the position and not to the component id.
  TShip& Ship = Build(Design("Mixed", Frigate_Hull, {Engine, Bridge, Armor_Plate, Emergency_Part, Bridge}));
  EXPECT_EQ(Ship.Get_Structure(), 20 + 10 + 40 + 0 + 10);
  EXPECT_EQ(Ship.Get_Max_Structure(), 80);
  Ship.Destroy_Component(2);
  Ship.Destroy_Component(4);
  Ship.Destroy_Component(9);  // outside the design: ignored
  EXPECT_EQ(Ship.Get_Damaged_Component_Count(), 2);
  EXPECT_EQ(Ship.Get_Damage_Text(), "2/5");
  EXPECT_EQ(Ship.Count_Intact_Components(), 3);
  // Of the 80 points only the bridge's 10 are gone, as the emergency part had none to lose.
  EXPECT_EQ(Ship.Get_Structure(), 70);
  EXPECT_EQ(Ship.Get_Component(2), nullptr);
  // Position 0 lies outside the design and reads as destroyed, so a caller never takes it for a
  // working part.
  EXPECT_TRUE(Ship.Is_Component_Destroyed(0));
  TWordList Left;
  Ship.Get_Damaged_Components(Left);
  // The list keeps one entry for each position of the design, with 0 in place of a destroyed part,
  // so its indexes still match the component positions.
  ASSERT_EQ(Left.Count(), 5);
  EXPECT_EQ(Left.Get(1), Engine);
  EXPECT_EQ(Left.Get(2), 0);
  EXPECT_EQ(Left.Get(4), 0);

  // The plate and the second bridge are left; the engine is intact but belongs to another group.
  EXPECT_EQ(Ship.Count_Intact_Components_Of_Group("Hull Parts"), 2);
  EXPECT_EQ(Ship.Find_Destroyed_Component_Of_Group("Hull Parts"), Bridge);
  EXPECT_FALSE(Ship.Has_Intact_Component_Of_Group("Nothing"));

  // The emergency part is passed over unless allowed.
  EXPECT_TRUE(Ship.Repair_Component_Of_Group("", false));
  EXPECT_FALSE(Ship.Is_Component_Destroyed(2));
  // Only the emergency part is still broken, and without permission to repair it the call reports
  // that nothing was done.
  EXPECT_FALSE(Ship.Repair_Component_Of_Group("", false));
  EXPECT_TRUE(Ship.Repair_Component_Of_Group("Hull Parts", true));
  EXPECT_EQ(Ship.Get_Damaged_Component_Count(), 0);
  EXPECT_EQ(Ship.Get_Damage_Text(), "0/5");
}

TEST_F(Ship_Damage, AShortBitListIsGrownIntactOnRead) {
  TShip& Ship = Build(Design("Pair", Frigate_Hull, {Engine, Bridge}));
  // Leaves one bit for two components. The order of the next checks matters: a position without a
  // bit reads as destroyed until asking for its bit grows the list, and the new bit is 0, intact.
  Ship.Damage_Bits.Set_Size(1);
  EXPECT_TRUE(Ship.Is_Component_Destroyed(2));
  EXPECT_EQ(Ship.Get_Component_Destroyed_Bit(2), 0);
  EXPECT_EQ(Ship.Damage_Bits.Get_Size(), 2);
  EXPECT_FALSE(Ship.Is_Component_Destroyed(2));
  uint16_t Id = 0;
  uint8_t Enhancement = 0;
  uint8_t Destroyed = 0;
  // Position 3 is past the end of the design, so there is nothing to report.
  EXPECT_FALSE(Ship.Get_Component_Info(3, Id, Enhancement, Destroyed));
}

TEST_F(Ship_Damage, RegenerationRepairsWhatThePointsCover) {
  TShip& Ship = Build(Design("Regen", Frigate_Hull, {Regen_Plate, Engine, Regen_Plate, Regen_Plate}));
  for (uint16_t P : {1, 2, 3, 4}) Ship.Destroy_Component(P);
  int32_t Points = 20;
  // 15 repairs the first plate; the second (15 > 5 left) is counted but
  // stays; the walk goes on while points are left, the engine never counts.
  EXPECT_EQ(Ship.Regenerate_Components(Points), 15 + 15 + 15);
  // Only the first plate was paid for, 20 - 15 = 5, although all three are in the returned sum.
  EXPECT_EQ(Points, 5);
  EXPECT_FALSE(Ship.Is_Component_Destroyed(1));
  EXPECT_TRUE(Ship.Is_Component_Destroyed(2));
  EXPECT_TRUE(Ship.Is_Component_Destroyed(3));
}

// Life support and crew quarters are both required, while for control either a bridge or a master
// computer will do.
TEST_F(Ship_Damage, CrippledWithoutLifeSupportCrewOrAnyControl) {
  auto Crippled = [](uint16_t Design_Id) { return Build(Design_Id).Is_Crippled(); };
  EXPECT_TRUE(Crippled(Design("No Control", Frigate_Hull, {Engine, Crew_Quarters, Life_Support})));
  EXPECT_TRUE(Crippled(Design("No Crew", Frigate_Hull, {Engine, Bridge, Life_Support})));
  EXPECT_TRUE(Crippled(Design("No Air", Frigate_Hull, {Engine, Bridge, Crew_Quarters})));
  EXPECT_FALSE(Crippled(Design("Whole", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support})));
  EXPECT_FALSE(Crippled(Design("Computer", Frigate_Hull, {Engine, Master_Computer, Crew_Quarters, Life_Support})));
}

TEST_F(Ship_Damage, WeaponsAndCombatFigures) {
  TShip& Ship = Build(Design("Gunboat", Frigate_Hull, {Engine, Laser, Bridge, Laser, Crew_Quarters, Life_Support}));
  EXPECT_EQ(Ship.Get_Weapon_Count(), 2);
  EXPECT_EQ(Ship.Get_Direct_Fire_Weapon_Count(), 2);
  // Weapons have their own numbering, which skips other parts: weapon 2 is the laser at component
  // position 4. Destroying component 4 below therefore knocks out weapon 2.
  EXPECT_EQ(Ship.Get_Weapon_Component(2), Laser);
  EXPECT_DOUBLE_EQ(Ship.Get_Combat_Strength(), 60.0);
  Ship.Destroy_Component(4);
  EXPECT_EQ(Ship.Get_Intact_Weapon_Count(), 1);
  EXPECT_FALSE(Ship.Is_Weapon_Destroyed(1));
  EXPECT_TRUE(Ship.Is_Weapon_Destroyed(2));
  // A weapon number past the last one reads as destroyed, like a component position outside the
  // design.
  EXPECT_TRUE(Ship.Is_Weapon_Destroyed(3));  // no third weapon
  EXPECT_DOUBLE_EQ(Ship.Get_Combat_Strength(), 30.0);
  EXPECT_TRUE(Ship.Has_Target_Component_Kind(5));
  // This is the last working laser, so damage of type 5 finds no target any more and the strength
  // falls to zero.
  Ship.Destroy_Component(2);
  EXPECT_FALSE(Ship.Has_Target_Component_Kind(5));
  EXPECT_DOUBLE_EQ(Ship.Get_Combat_Strength(), 0.0);
  EXPECT_FALSE(Ship.Has_Target_Component_Kind(8));   // planet-only damage
  EXPECT_FALSE(Ship.Has_Target_Component_Kind(29));  // no master computer
  EXPECT_EQ(Ship.Get_Multiplex_Tracking(), 1);
  EXPECT_EQ(Ship.Get_Boarding_Defense(), 4);  // one crew quarters
  Ship.Set_Mothballed(true);
  EXPECT_EQ(Ship.Get_Weapon_Count(), 0);
}

TEST_F(Ship_Damage, OwnArmedShipsInTheSectorCanFireOnAnUncloakedShip) {
  TShip& Target = Build(Standard_Frigate());
  EXPECT_FALSE(Target.Can_Be_Fired_On());
  Build(Design("Gunboat", Frigate_Hull, {Engine, Laser}), 2);  // another empire's gun
  EXPECT_FALSE(Target.Can_Be_Fired_On());
  TShip& Gunboat = Build(Design("Gunboat", Frigate_Hull, {Engine, Laser}));
  EXPECT_TRUE(Target.Can_Be_Fired_On());
  Target.Cloaked = true;
  EXPECT_FALSE(Target.Can_Be_Fired_On());
  Target.Cloaked = false;
  // The gunboat leaves the target's sector. The system is updated after the move, before the
  // target is asked again.
  Gunboat.Set_Location(1, 85);
  System_List().Get_System(1)->Update();
  EXPECT_FALSE(Target.Can_Be_Fired_On());
}

TEST_F(Ship_Damage, ExperienceStopsAtFiftyAndAtZero) {
  TShip& Ship = Build(Standard_Frigate());
  Ship.Experience = 48;
  // 48 + 5 would be 53 and is cut to 50; taking 60 from that stops at 0 instead of going negative.
  Ship.Add_Experience(false, 5);
  EXPECT_DOUBLE_EQ(Ship.Experience, 50.0);
  EXPECT_EQ(Ship.Get_To_Hit_Offense(), 50);
  Ship.Reduce_Experience(60);
  EXPECT_DOUBLE_EQ(Ship.Experience, 0.0);
}

}  // namespace
}  // namespace ship_test
