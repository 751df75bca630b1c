// A ship's prices and retrofits on the hand-built ship world.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "galaxy/Cargo.h"
#include "galaxy/ShipWorld.h"

namespace ship_test {
namespace {

// Yard sector of empire 1 in system 1; sector 10 has none.
constexpr uint8_t Yard_Sector = 84;
constexpr uint8_t Open_Sector = 10;

// Sets prices in the first resource only, so each limit in the tests can be met exactly or missed
// by one unit.
class Ship_Retrofit : public Ship_World {
protected:
  void SetUp() override {
    Ship_World::SetUp();
    // Two engines cost 1000, and the limit of 50 percent allows a difference of 500. A bridge as
    // third part just fits, while crew quarters at 501 are one too many.
    Price(Engine, 500);
    Price(Bridge, 500);
    Price(Crew_Quarters, 501);
    Game_Settings->Retrofit_Max_Percent_Difference_In_Cost = 50;
    // This ship's yard is what lets empire 1 retrofit in sector 84.
    Build(Priced_Design("Yard Ship", {Yard}), 1, 1, Yard_Sector);
    // The resources sit at indexes 1 to 3. The tests watch index 1, the one that Price charges.
    Empires()[1]->Stored_Amounts = {0, 100000, 100000, 100000, 0, 0};
  }

  // Must run before a design using the component is made, since the design's cost is summed at
  // that time.
  static void Price(uint16_t Component_Number, int32_t Minerals) {
    Ship_Components[Component_Number].Cost.Set_Amount(1, Minerals);
  }

  // A design of empire 1 whose cost is the sum of its components.
  static uint16_t Priced_Design(const std::string& Name, std::initializer_list<uint16_t> Components) {
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name(Name);
    Draft.Set_Vehicle_Size(Frigate_Hull);
    for (uint16_t C : Components) Draft.Add_Component(C, 0);
    // Sums the component costs into the draft before it is appended, so that the design in the
    // list carries its price.
    Draft.Update_Cost_And_Speed();
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }

  static const TVehicle_Design& Design_Of(uint16_t Id) { return *Vehicle_Designs.Get_Design(Id); }
};

TEST_F(Ship_Retrofit, RefusalsNameTheFirstFailedTest) {
  const uint16_t Pair = Priced_Design("Pair", {Engine, Engine});
  const uint16_t Within = Priced_Design("Within", {Engine, Engine, Bridge});        // 1500: at the limit
  const uint16_t Beyond = Priced_Design("Beyond", {Engine, Engine, Crew_Quarters});  // 1501

  TShip& Away = Build(Pair, 1, 1, Open_Sector);
  Away.Name = "Wanderer";
  // The identity test comes before the yard test.
  EXPECT_EQ(Away.Retrofit_To_Design(Pair), "Design Pair is identical to the current design.");
  EXPECT_EQ(Away.Retrofit_To_Design(Within), "Ship Wanderer is not in a sector with a Space Yard.");

  TShip& Ship = Build(Pair);
  Ship.Name = "Anvil";
  // Going from 1000 to 1501 is a difference of 501, above half of the original 1000; Within
  // differs by exactly 500 and passes this test.
  EXPECT_EQ(Ship.Retrofit_To_Design(Beyond),
            "There can only be a maximum difference of 50% in the cost of the original ship and the new design. "
            "We cannot construct a new ship completely!");
  // One unit short of the 500 that the added bridge costs.
  Empires()[1]->Stored_Amounts[1] = 499;
  EXPECT_EQ(Ship.Retrofit_To_Design(Within), "You do not have enough resources to finance this retrofit.");
  // The stores are still too low, yet the refusal is now about cargo: that test comes before the
  // one for resources.
  Ship.Cargo->Add_Units(Pair, 1);
  EXPECT_EQ(Ship.Retrofit_To_Design(Within), "You cannot retrofit Anvil because it contains cargo.");
  // None of the refusals above has touched the ship's design.
  EXPECT_EQ(Ship.Design_Id, Pair);

  Ship.Cargo->Clear();
  // With the cargo gone and 600 in store both obstacles are removed; the bridge takes 500 and
  // leaves 100.
  Empires()[1]->Stored_Amounts[1] = 600;
  EXPECT_EQ(Ship.Retrofit_To_Design(Within), "");
  EXPECT_EQ(Ship.Design_Id, Within);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[1], 100);  // the added bridge is paid for
  EXPECT_TRUE(Ship.Is_Component_Destroyed(3));      // and must be built by repair
  EXPECT_EQ(Design_Of(Pair).Get_Statistics().Removed, 1);
  EXPECT_EQ(Design_Of(Within).Get_Statistics().Built, 1);
  EXPECT_TRUE(Design_Of(Within).Get_Used());
}

TEST_F(Ship_Retrofit, RemovingComponentsIsFreeAndKeepsTheirDamage) {
  const uint16_t Three = Priced_Design("Three", {Engine, Bridge, Engine});
  const uint16_t Two = Priced_Design("Two", {Engine, Engine});
  TShip& Ship = Build(Three);
  // The destroyed engine is at position 3. Once the bridge is dropped it moves up to position 2
  // and must still be destroyed there, while the intact engine stays at 1.
  Ship.Destroy_Component(3);
  EXPECT_EQ(Ship.Retrofit_To_Design(Two), "");
  EXPECT_EQ(Ship.Design_Id, Two);
  EXPECT_EQ(Ship.Damage_Bits.Get_Size(), 2);
  EXPECT_FALSE(Ship.Is_Component_Destroyed(1));
  EXPECT_TRUE(Ship.Is_Component_Destroyed(2));
  // The new design is cheaper, but the difference is not paid back either.
  EXPECT_EQ(Empires()[1]->Stored_Amounts[1], 100000);
}

TEST_F(Ship_Retrofit, MaintenanceAndPrices) {
  const uint16_t Pair = Priced_Design("Pair", {Engine, Engine});
  TShip Unowned;
  Unowned.Set_Design(Pair);
  Unowned.Reset_Damage();
  // Nobody's ship, outside every system: 30 percent, system factor 1.
  EXPECT_EQ(Unowned.Get_Maintenance_Cost(), (TResource_Amounts{300, 0, 0}));
  EXPECT_EQ(Unowned.Get_Maintenance_Text(), "300M / 0O / 0R");

  Game_Settings->Scrap_Ship_Percent_Returned = 25;
  Game_Settings->UnMothball_Ship_Percent_Cost = 10;
  // Both values are shares of the design's cost of 1000: 25 percent is 250 and 10 percent is 100.
  EXPECT_EQ(Unowned.Get_Scrap_Value(), (TResource_Amounts{250, 0, 0}));
  EXPECT_EQ(Unowned.Get_Unmothball_Cost(), (TResource_Amounts{100, 0, 0}));

  TShip& Docked = Build(Pair);
  EXPECT_TRUE(Docked.Can_Be_Scrapped());
  // The same design without a yard in its sector cannot be retrofitted.
  EXPECT_FALSE(Build(Pair, 1, 1, Open_Sector).Can_Be_Retrofitted());
  Docked.Set_Mothballed(true);
  EXPECT_EQ(Docked.Get_Maintenance_Cost(), (TResource_Amounts{0, 0, 0}));
}

TEST_F(Ship_Retrofit, ConstructionRatesPerResourceStopWhileMothballed) {
  constexpr uint16_t Dock = 20;
  // In each ability the second number picks the resource and the third is the rate. Rates for the
  // same resource add up, so resource 1 gets 40 + 5 = 45 and resource 2 gets 20.
  Component(Dock, "Dock", 40, 0, {{62, 1, 40}, {62, 2, 20}, {62, 1, 5}});
  TShip& Ship = Build(Priced_Design("Dock Ship", {Dock}));
  EXPECT_EQ(Ship.Get_Construction_Rate(), (TResource_Amounts{45, 20, 0}));
  Ship.Set_Mothballed(true);
  EXPECT_EQ(Ship.Get_Construction_Rate(), (TResource_Amounts{0, 0, 0}));
}

TEST_F(Ship_Retrofit, ResearchPotentialOfKnownTechnologyIsNone) {
  TShip& Ship = Build(Standard_Frigate());
  TWordList Areas;
  TWordList Levels;
  Ship.Get_Analysis_Techs(Areas, Levels);
  EXPECT_EQ(Areas.Count(), 0);
  EXPECT_EQ(Ship.Get_Research_Potential_Text(), "None");
}

TEST_F(Ship_Retrofit, ScannedByAnyOwnVehicleWhoseRangeReachesTheShip) {
  constexpr uint16_t Scanner = 20;
  Component(Scanner, "Scanner", 40, 0, {{48, 3, 0}});
  TShip& Target = Build(Standard_Frigate(), 2, 1, 0);
  // Sector 4 is column 4 of row 0 and the target is in column 0, one step beyond the scanner's
  // range of 3.
  TShip& Watcher = Build(Priced_Design("Watcher", {Scanner}), 1, 1, 4);  // four columns away
  EXPECT_EQ(Watcher.Get_Long_Range_Scanner(), 3);
  EXPECT_FALSE(Target.Is_Scanned_By(1));
  // The distance is the larger of the column and row differences, not their sum, so the diagonal
  // place (3, 3) is still within range 3.
  Watcher.Set_Location(1, 3 + 13 * 3);  // three columns, three rows
  System_List().Get_System(1)->Update();
  EXPECT_TRUE(Target.Is_Scanned_By(1));
  // System 0 is no place on the map, so the target is out of reach of every scanner.
  Target.Set_Location(0, 0);
  EXPECT_FALSE(Target.Is_Scanned_By(1));
}

// The empire's maintenance sums ask each design once a system: they must
// come to what every object's own cost adds up to, over ships of random
// designs, places, damage, status and own abilities.
TEST_F(Ship_Retrofit, EmpireMaintenanceSumsAddUpEveryObjectsCost) {
  constexpr uint16_t Thrifty = 30;  // maintenance -25 %
  constexpr uint16_t Rebate = 31;   // its owner's system maintenance -20 %
  Component(Thrifty, "Thrifty", 30, 0, {{132, -25, 0}});
  Component(Rebate, "Rebate", 31, 0, {{139, 20, 0}});
  Price(Thrifty, 300);
  // The rebate ship stands in system 2 only, so empire 1 pays different rates in its two systems
  // and one factor for the whole empire would give a wrong sum.
  Build(Priced_Design("Rebate Ship", {Rebate}), 1, 2, 5);
  const std::vector<uint16_t> Designs = {Priced_Design("Pair", {Engine, Engine}),
                                         Priced_Design("Thrift", {Engine, Thrifty, Bridge}),
                                         Priced_Design("Crew", {Crew_Quarters, Thrifty})};
  // A fixed seed lets a failing run be repeated with the same ships.
  std::mt19937 Draw(15122026);
  // Gives 0 to Below - 1; Below must be greater than zero, as it is the divisor.
  auto Pick = [&Draw](int32_t Below) { return static_cast<int32_t>(Draw() % static_cast<uint32_t>(Below)); };
  for (int32_t N = 0; N < 60; ++N) {
    // Chooses one of three designs, owner 1 or 2, system 1 or 2 and one of the 13 * 13 = 169
    // sectors.
    TShip& S = Build(Designs[static_cast<size_t>(Pick(3))], static_cast<uint8_t>(1 + Pick(2)),
                     static_cast<uint8_t>(1 + Pick(2)), static_cast<uint8_t>(Pick(169)));
    // Three of the six values change the ship in a way that could set its cost apart from others
    // of its design; the other three leave it as built.
    switch (Pick(6)) {
      case 0: S.Damage_Bits.Set_Bit(Pick(S.Get_Component_Count()), true); break;
      case 1: S.Set_Mothballed(true); break;
      // An own ability of 0 to 40 belongs to this ship alone, so a cost worked out once for its
      // design cannot simply be reused for it.
      case 2: S.Inherent_Abilities.Add_Ability(132, "Own", 10 * Pick(5), 0); break;
      default: break;
    }
  }
  for (uint8_t Empire = 1; Empire <= 2; ++Empire) {
    // The reference sum, built the slow way by asking every object of the empire for its own cost.
    TResource_Amounts Each{};
    for (TSpace_Object* Object : Space_Object_List().Objects()) {
      if (Object->Get_Owner() != Empire) continue;
      const TResource_Amounts Cost = Object->Get_Maintenance_Cost();
      for (size_t R = 0; R < Each.size(); ++R) Each[R] += Cost[R];
    }
    TResource_Amounts All{}, Without{}, Plain{};
    Space_Object_List().Get_Empire_Maintenance(Empire, Plain);
    // The combined call has to give the same full sum as the plain one, so both are held against
    // the reference.
    Space_Object_List().Get_Empire_Maintenance_Both(Empire, All, Without);
    EXPECT_EQ(Plain, Each) << "empire " << int{Empire};
    EXPECT_EQ(All, Each) << "empire " << int{Empire};
  }
}

}  // namespace
}  // namespace ship_test
