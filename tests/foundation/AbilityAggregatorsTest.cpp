#include "foundation/AbilityAggregators.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "empires/PlanetOwner.h"
#include "foundation/CompEnhancements.h"
#include "galaxy/ShipWorld.h"
#include "galaxy/SpaceObject_Planet.h"

namespace ship_test {
namespace {

enum : uint16_t { Deflector = 17 };
constexpr uint8_t Wide_Mount = 1;  // shields 150 %, supply 50 %

class Ability_Aggregators : public Ship_World {
protected:
  void SetUp() override {
    Ship_World::SetUp();
    Component(Deflector, "Deflector", 30, 4, {{27, 8, 0}});
    auto Mount = std::make_unique<TComponent_Enhancement>();
    Mount->Id = Wide_Mount;
    Mount->Long_Name = "Wide Mount";
    Mount->Shield_Percent = 150;
    Mount->Supply_Percent = 50;
    Component_Enhancements.Put_Last(Wide_Mount, std::move(Mount));
  }
  void TearDown() override {
    Clear_Component_Enhancements();
    Ship_World::TearDown();
  }

  static std::vector<uint16_t> Types_Of(const TAbilities_Base& Abilities) {
    std::vector<uint16_t> Types;
    for (int32_t N = 1; N <= Abilities.Get_Count(); ++N) {
      TAbility_Record Record;
      Abilities.Get_Ability(N, Record);
      Types.push_back(Record.Ability_Type);
    }
    return Types;
  }
};

TEST_F(Ability_Aggregators, AShipIsItsHullDesignOwnListAndWorkingComponents) {
  const uint16_t Design_Id = Design("Scout", Frigate_Hull, {Engine, Bridge, Fuel_Tank});
  Vehicle_Designs.Get_Design(Design_Id)->Get_Inherent_Abilities().Add_Ability(70, "Design", 1, 0);
  TShip& S = Build(Design_Id);
  S.Inherent_Abilities.Add_Ability(71, "Own", 1, 0);
  const TAbilities_Base& Abilities = *S.Get_Abilities();
  EXPECT_EQ(Types_Of(Abilities), (std::vector<uint16_t>{24, 70, 71, 54, 55, 61}));
  EXPECT_TRUE(Abilities.Has_Bridge());

  // A destroyed component is skipped, not renumbered.
  S.Damage_Bits.Set_Bit(1, true);
  EXPECT_EQ(Types_Of(Abilities), (std::vector<uint16_t>{24, 70, 71, 54, 61}));
  EXPECT_FALSE(Abilities.Has_Bridge());
  EXPECT_EQ(TShip_Component_Abilities(&S).Get_Count(), 2);
  TAbility_Record Record;
  EXPECT_THROW(Abilities.Get_Ability(6, Record), EAbilities_Range_Error);
  EXPECT_THROW(Abilities.Get_Ability(0, Record), EAbilities_Range_Error);

  // A mothballed ship has nothing, not even its hull's abilities.
  S.Status = Ship_Status_Mothballed;
  EXPECT_EQ(Abilities.Get_Count(), 0);
  EXPECT_FALSE(Abilities.Has_Ability(24));
  EXPECT_EQ(Abilities.Get_Supply_Storage(), 0);
}

TEST_F(Ability_Aggregators, ComponentsStackByFamily) {
  EXPECT_EQ(Build(Design("Same", Frigate_Hull, {Sight_A, Sight_B})).Get_Abilities()->Get_Ability_Total_Stacked(35, 1),
            20);
  EXPECT_EQ(Build(Design("Mixed", Frigate_Hull, {Sight_A, Sight_C})).Get_Abilities()->Get_Ability_Total_Stacked(35, 1),
            30);
}

TEST_F(Ability_Aggregators, MountedShieldsAndSupplyAreScaled) {
  TVehicle_Design Draft;
  Draft.Set_Owner(1);
  Draft.Set_Name("Guard");
  Draft.Set_Vehicle_Size(Frigate_Hull);
  Draft.Add_Component(Deflector, Wide_Mount);
  Draft.Add_Component(Deflector, 0);
  TShip& S = Build(Vehicle_Designs.Append_Design(Draft).Get_Id());
  const TAbilities_Base& Abilities = *S.Get_Abilities();
  TAbility_Record Record;
  Abilities.Get_Ability(2, Record);  // after the hull's
  EXPECT_EQ(Record.Value_1, 12);
  Abilities.Get_Ability(3, Record);
  EXPECT_EQ(Record.Value_1, 8);
  EXPECT_EQ(Abilities.Get_Ability_Total(27, 1), 20);
  EXPECT_EQ(S.Get_Ability_Supply_Use(27), 6);  // 4 at half, 4 in full
}

TEST_F(Ability_Aggregators, ASystemGathersWhatOneEmpireHasThere) {
  TShip& Own = Build(Standard_Frigate(), 1, 1, 10);
  Build(Design("Watcher", Frigate_Hull, {Sensor_Array}), 2, 1, 11);
  Build(Standard_Frigate(), 1, 2, 10);  // another system

  TPlanet Wild;
  Wild.Set_Planet(0, "Wild", {0, 0, 0}, 1.0);
  Wild.Set_Location(1, 20);
  Wild.Inherent_Abilities.Add_Ability(29, "Ruins", 5, 0);
  Space_Object_List().Add_Object(Wild);
  TPlanet Home;
  Home.Set_Planet(0, "Home", {0, 0, 0}, 1.0);
  Home.Set_Location(1, 30);
  Home.Inherent_Abilities.Add_Ability(29, "Ruins", 7, 0);
  TPlanet_Owner Colony(&Home);
  Colony.Set_Up_Colony(2, 100, "Colony", false);
  Home.Create_Colony(Colony);
  Space_Object_List().Add_Object(Home);
  TSystem& Here = *System_List().Get_System(1);
  Here.Update();

  TSystem_Abilities Abilities(&Here);
  // Before an empire is set: what belongs to nobody.
  EXPECT_EQ(Types_Of(Abilities), (std::vector<uint16_t>{29}));
  EXPECT_EQ(Abilities.Get_Ability_Total(29, 1), 5);

  Abilities.Set_Empire(1);
  EXPECT_EQ(Abilities.Get_Count(), Own.Get_Abilities()->Get_Count());
  EXPECT_EQ(Abilities.Get_Standard_Movement(), 3);  // the frigate elsewhere does not count

  // A colony counts through its colony record, whose flattened list holds
  // only its facilities.
  Abilities.Set_Empire(2);
  EXPECT_EQ(Types_Of(Abilities), (std::vector<uint16_t>{24, 45, 29}));
  EXPECT_FALSE(Abilities.Has_Ability(29));
  EXPECT_EQ(Abilities.Get_Sensor_Level(2), 4);
}

}  // namespace
}  // namespace ship_test
