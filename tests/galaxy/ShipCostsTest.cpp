#include <gtest/gtest.h>

#include <memory>

#include "empires/DiplomacyWorld.h"
#include "foundation/AbilityTypes.h"
#include "foundation/GameSettings.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/ShipCosts.h"

using diplomacy_test::TDiplomacy_World;
using diplomacy_test::TTest_Vessel;

namespace {

// A hull costing 10 / 5 / 3 and a design of nothing but that hull.
class ShipCostsTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto Hull = std::make_unique<TVehicle_Size>();
    Hull->Id = 1;
    Hull->Name = "Cutter";
    Hull->Cost.Set_Amount(1, 10);
    Hull->Cost.Set_Amount(2, 5);
    Hull->Cost.Set_Amount(3, 3);
    Vehicle_Sizes.Put_Last(1, std::move(Hull));
    Design.Set_Vehicle_Size(1);
    Game_Settings->Scrap_Ship_Percent_Returned = 50;
  }
  void TearDown() override { Clear_Vehicle_Sizes(); }

  TDiplomacy_World World;  // also keeps the game settings
  TVehicle_Design Design;
};

}  // namespace

TEST_F(ShipCostsTest, ScrapValueUsesTheSettingOrTheBestReclamationInTheSector) {
  TTest_Vessel Ship;
  EXPECT_EQ(Get_Ship_Scrap_Value(Ship), (TResource_Amounts{0, 0, 0}));  // no design
  Ship.Design = &Design;
  Ship.Owner = 2;
  // Halves go to the even neighbour: 2.5 -> 2, 1.5 -> 2.
  EXPECT_EQ(Get_Ship_Scrap_Value(Ship), (TResource_Amounts{5, 2, 2}));

  // A yard of the owner reclaims everything in sector 9 of Sol, another 10%
  // in sector 8.
  const uint16_t Yard = World.Add_Vessel(1, 9, 2, "Yard");
  const uint16_t Small = World.Add_Vessel(1, 8, 2, "Small Yard");
  const uint16_t Alien = World.Add_Vessel(1, 7, 3, "Alien Yard");
  auto Reclaims = [](uint16_t Id, int32_t Percent) {
    static_cast<TTest_Vessel*>(Space_Object_List().Get_Object(Id))
        ->Abilities.Add_Ability(Ability_Type_From_Name("Resource Reclamation"), "", Percent, 0);
  };
  Reclaims(Yard, 100);
  Reclaims(Small, 10);
  Reclaims(Alien, 100);
  System_List().Update_All_Systems();
  EXPECT_EQ(Get_Ship_Scrap_Value(Ship), (TResource_Amounts{5, 2, 2}));  // not in a system: the setting
  Ship.Place_At(1, 9);
  EXPECT_EQ(Get_Ship_Scrap_Value(Ship), (TResource_Amounts{10, 5, 3}));
  Ship.Place_At(Ship.System, 8);  // a smaller reclamation never lowers the setting
  EXPECT_EQ(Get_Ship_Scrap_Value(Ship), (TResource_Amounts{5, 2, 2}));
  Ship.Place_At(Ship.System, 7);  // another empire's yard reclaims nothing for this owner
  EXPECT_EQ(Get_Ship_Scrap_Value(Ship), (TResource_Amounts{5, 2, 2}));
}

TEST_F(ShipCostsTest, AShipInAPackageIsWorthItsScrapValueQuarteredWithoutWeapons) {
  const uint16_t Armed = World.Add_Vessel(1, 9, 1, "Lance", 2);
  const uint16_t Unarmed = World.Add_Vessel(1, 9, 1, "Barge", 0);
  for (uint16_t Id : {Armed, Unarmed})
    static_cast<TTest_Vessel*>(Space_Object_List().Get_Object(Id))->Design = &Design;
  TMessage_Package Package;
  Package.Add_Item("Lance", Item_Ship, Armed, 0);
  EXPECT_EQ(Package.Get_Package_Value(1, 2), 100 * (5 + 2 + 2));
  Package.Add_Item("Barge", Item_Ship, Unarmed, 0);
  EXPECT_EQ(Package.Get_Package_Value(1, 2), 100 * (5 + 2 + 2) + 100 * (1 + 0 + 0));
  static_cast<TTest_Vessel*>(Space_Object_List().Get_Object(Armed))->Mothballed = true;
  EXPECT_EQ(Package.Get_Package_Value(1, 2), 100);
}
