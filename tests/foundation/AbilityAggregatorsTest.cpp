/*
 * Checks how a ship's or a system's abilities are gathered from their sources, and that a memo
 * only spares work and never alters an answer. The fixture adds one shield component and one mount
 * to the small ship world, and each test builds designs, then ships, then reads the aggregates.
 * Designs, mounts, systems and objects live in global registries, so a test has to register a
 * thing before it builds on it. The memo tests work by comparison: the same questions are put
 * without a memo and with one alive, and the answers must match.
 */
#include "foundation/AbilityAggregators.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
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
    // The registry takes ownership here, so Mount is empty afterwards. The key has to equal the Id
    // set above, as components name their mount by that number.
    Component_Enhancements.Put_Last(Wide_Mount, std::move(Mount));
  }
  void TearDown() override {
    // The registry is global and outlives the fixture, so a mount left in it would show up in the
    // next test.
    Clear_Component_Enhancements();
    Ship_World::TearDown();
  }

  // Walks the list by its own numbering, which runs from 1 to Get_Count() inclusive. The result
  // keeps list order, so the comparisons below also pin the order of the sources.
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
  // Order is hull (24), design (70), the ship's own (71), then the components in design order:
  // engine 54, bridge 55, fuel tank 61.
  EXPECT_EQ(Types_Of(Abilities), (std::vector<uint16_t>{24, 70, 71, 54, 55, 61}));
  EXPECT_TRUE(Abilities.Has_Bridge());

  // A destroyed component is skipped, not renumbered.
  S.Damage_Bits.Set_Bit(1, true);
  // Damage bits count from 0, so bit 1 is the second component, the bridge, and its 55 drops out.
  // The reference taken before the damage sees the change, so the aggregate reads the ship as it
  // is now.
  EXPECT_EQ(Types_Of(Abilities), (std::vector<uint16_t>{24, 70, 71, 54, 61}));
  EXPECT_FALSE(Abilities.Has_Bridge());
  EXPECT_EQ(TShip_Component_Abilities(&S).Get_Count(), 2);
  TAbility_Record Record;
  // Five abilities are left, so 6 is the first number past the end and 0 lies just before the
  // start. Both must throw.
  EXPECT_THROW(Abilities.Get_Ability(6, Record), EAbilities_Range_Error);
  EXPECT_THROW(Abilities.Get_Ability(0, Record), EAbilities_Range_Error);

  // A mothballed ship has nothing, not even its hull's abilities.
  S.Status = Ship_Status_Mothballed;
  EXPECT_EQ(Abilities.Get_Count(), 0);
  EXPECT_FALSE(Abilities.Has_Ability(24));
  EXPECT_EQ(Abilities.Get_Supply_Storage(), 0);
}

TEST_F(Ability_Aggregators, ComponentsStackByFamily) {
  // Only the second sight differs between the two ships: a pair of one family gives 20, a pair
  // from two families 30.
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
  // The mount scales the component's 8 by 150 %, giving 12. The second deflector has mount 0 and
  // keeps its 8, so scaling goes by component and not by type.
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
  // Only the uncolonised planet's 5 counts. Home's 7 is left out because its colony belongs to
  // empire 2; with it the total would be 12.
  EXPECT_EQ(Abilities.Get_Ability_Total(29, 1), 5);

  Abilities.Set_Empire(1);
  EXPECT_EQ(Abilities.Get_Count(), Own.Get_Abilities()->Get_Count());
  EXPECT_EQ(Abilities.Get_Standard_Movement(), 3);  // the frigate elsewhere does not count

  // A colony counts through its colony record, whose flattened list holds
  // only its facilities.
  Abilities.Set_Empire(2);
  // Walking by number still reaches the planet's own 29, while Has_Ability does not find it. The
  // two ways of asking are not interchangeable for colonies.
  EXPECT_EQ(Types_Of(Abilities), (std::vector<uint16_t>{24, 45, 29}));
  EXPECT_FALSE(Abilities.Has_Ability(29));
  EXPECT_EQ(Abilities.Get_Sensor_Level(2), 4);
}

// The lists a memo hands out are the ones built without it, over ships of
// random designs, damage, status and own abilities; so is the supply the
// ships spend moving, kept per design.
TEST_F(Ability_Aggregators, AMemoGivesEveryShipItsOwnList) {
  // The fixed seed lets a failure be repeated. All draws share this one generator, so an added or
  // removed Pick changes every ship and design drawn after it.
  std::mt19937 Draw(20261214);
  // Gives 0 to Below - 1. Below must be above zero, since it is the divisor of the remainder;
  // callers that pass a component count guard for that.
  auto Pick = [&Draw](int32_t Below) { return static_cast<int32_t>(Draw() % static_cast<uint32_t>(Below)); };
  const std::vector<uint16_t> Parts = {Engine, Bridge, Fuel_Tank, Cloak_Device, Sensor_Array, Sight_A, Sight_B,
                                       Sight_C, Shroud, Deflector};
  std::vector<uint16_t> Designs;
  for (int32_t D = 0; D < 6; ++D) {
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name("Random " + std::to_string(D));
    Draft.Set_Vehicle_Size(D % 3 == 0 ? Station_Hull : Frigate_Hull);
    // Counts down to 0 inclusive, so a draw of 0 still adds one component and a draw of 5 adds
    // six.
    for (int32_t C = Pick(6); C >= 0; --C)
      Draft.Add_Component(Parts[static_cast<size_t>(Pick(static_cast<int32_t>(Parts.size())))],
                          Pick(2) == 0 ? Wide_Mount : 0);
    if (D % 2 == 1) Draft.Get_Inherent_Abilities().Add_Ability(70, "Design", 1 + D, 0);
    Designs.push_back(Vehicle_Designs.Append_Design(Draft).Get_Id());
  }
  std::vector<TShip*> Ships;
  for (int32_t N = 0; N < 80; ++N) {
    TShip& S = Build(Designs[static_cast<size_t>(Pick(static_cast<int32_t>(Designs.size())))]);
    const int32_t Components = S.Get_Component_Count();
    switch (Pick(5)) {
      case 0: S.Damage_Bits.Set_Bit(Pick(Components + 1), true); break;  // may lie past the components
      // Leaves one damage bit fewer than there are components, so the lists must also cope with a
      // component that has no bit.
      case 1: S.Damage_Bits.Set_Size(Components > 0 ? Components - 1 : 0); break;
      case 2: S.Status = Ship_Status_Mothballed; break;
      default: break;
    }
    if (Pick(4) == 0) S.Inherent_Abilities.Add_Ability(71, "Own", Pick(9), 0);
    Ships.push_back(&S);
  }

  // Everything compared for one ship. The defaulted equality covers each member, so a field added
  // here is compared without further code.
  struct TAnswer {
    std::vector<uint16_t> Types;
    std::vector<int32_t> Values, Groups;
    int32_t Shields, Stacked, Supply_Use;
    bool operator==(const TAnswer&) const = default;
  };
  auto Answers = [&Ships] {
    std::vector<TAnswer> All;
    for (TShip* S : Ships) {
      TAbilities_List_Rec List;
      S->Get_Abilities()->Add_To_List(List, 1, 0);
      // Slot 0 of these lists is a placeholder and is skipped. It has to exist even for a
      // mothballed ship without abilities, or begin() + 1 would run past the end.
      TAnswer A{{List.Ability_Types.begin() + 1, List.Ability_Types.end()},
                {List.Values_1.begin() + 1, List.Values_1.end()},
                {List.Stacking_Groups.begin() + 1, List.Stacking_Groups.end()},
                S->Get_Abilities()->Get_Shield_Total(),
                S->Get_Abilities()->Get_To_Hit_Offense_Bonus(), S->Get_Supply_Use_Per_Turn()};
      All.push_back(A);
    }
    return All;
  };
  const std::vector<TAnswer> Plain = Answers();
  std::vector<TAnswer> Changed;
  {
    // Nothing takes the memo as an argument: it works by being alive. It needs a name, because an
    // unnamed temporary would be gone before the next line.
    const TShip_Ability_Memo Memo;
    EXPECT_TRUE(Answers() == Plain);
    {
      const TShip_Ability_Memo Inner;  // nested: the outer one's lists
      EXPECT_TRUE(Answers() == Plain);
    }
    // Ships damaged, repaired or mothballed while it lives answer as they now are.
    for (TShip* S : Ships) {
      // The inner memo has ended by now while the outer one lives on, so the answers taken after
      // these changes still come from under a memo.
      if (Pick(3) == 0) S->Reset_Damage();
      if (Pick(3) == 0 && S->Get_Component_Count() > 0) S->Damage_Bits.Set_Bit(Pick(S->Get_Component_Count()), true);
      if (Pick(4) == 0) S->Status = S->Status == Ship_Status_Mothballed ? Ship_Status_Normal : Ship_Status_Mothballed;
    }
    Changed = Answers();
  }
  // Changed was read under the memo and the right side is read after it ended, with the ships
  // untouched in between.
  EXPECT_TRUE(Changed == Answers());
  // Guards the check above: had the random changes altered nothing, stale lists would pass it too.
  EXPECT_FALSE(Changed == Plain);
}

// A memo takes every list afresh: one opened after another answers for a
// design changed in between, not with the lists the last one kept.
TEST_F(Ability_Aggregators, AMemoAfterAnotherSeesTheDesignsAsTheyNowAre) {
  TVehicle_Design Draft;
  Draft.Set_Owner(1);
  Draft.Set_Name("Changing");
  Draft.Set_Vehicle_Size(Frigate_Hull);
  Draft.Add_Component(Engine, 0);
  TVehicle_Design& Design = Vehicle_Designs.Append_Design(Draft);
  TShip& Ship = Build(Design.Get_Id());
  auto Read = [&Ship] {
    return std::vector<int32_t>{Ship.Get_Abilities()->Get_Shield_Total(), Ship.Get_Supply_Use_Per_Turn()};
  };
  // Declared outside the block so that the first memo can end before the design changes, while its
  // answer is kept.
  std::vector<int32_t> First;
  {
    const TShip_Ability_Memo Memo;
    First = Read();
  }
  Design.Add_Component(Deflector, Wide_Mount);
  // The ship was built when its design had a single component, so its damage bits are brought to
  // the count it reports now.
  Ship.Damage_Bits.Set_Size(Ship.Get_Component_Count());
  const std::vector<int32_t> Plain = Read();
  // Without a visible difference here, the last check could not tell fresh lists from the first
  // memo's.
  EXPECT_NE(Plain, First);
  const TShip_Ability_Memo Memo;
  EXPECT_EQ(Read(), Plain);
}

}  // namespace
}  // namespace ship_test
