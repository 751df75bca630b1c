// A seeded game of two computer empires with the ship-keeping ministers on,
// played for thirty host turns: mine sweepers and layers, satellite layers,
// a mobile yard and an outdated warship each get their own minister's orders.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ai/AITables.h"
#include "ai/MinisterGameWorld.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/PlanetOwner.h"
#include "galaxy/Cargo.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "turns/EndTurn.h"
#include "turns/PlayerPlacement.h"

using namespace setup_test;

namespace {

class Ship_Keeping_Game : public Minister_Game_World {
protected:
  void SetUp() override {
    Minister_Game_World::SetUp();
    Two_Computer_Empires(6);
    Start_Hosted_Game("Keepers");
  }

  // A frigate design of the player with the shipped parts named, its AI
  // design type assigned.
  template <class Table>
  static uint16_t Numbered(const Table& Rows, const std::string& Wanted) {
    for (int32_t N = 1; N <= Rows.Count(); ++N)
      if (Rows[N].Name == Wanted) return static_cast<uint16_t>(N);
    ADD_FAILURE() << Wanted;
    return uint16_t{0};
  }
  static uint16_t Design(uint8_t Player, const std::string& Name, std::vector<std::string> Parts,
                         bool Engines = true, int32_t Created = Game_Date) {
    TVehicle_Design Draft;
    Draft.Set_Owner(Player);
    Draft.Set_Name(Name);
    Draft.Set_Turn_Created(Created);
    Draft.Set_Vehicle_Size(Numbered(Vehicle_Sizes, "Frigate"));
    for (const char* Part : {"Command Bridge", "Life Support Module", "Crew Quarters"})
      Draft.Add_Component(Numbered(Ship_Components, Part), 0);
    for (int32_t N = 0; Engines && N < 2; ++N) Draft.Add_Component(Numbered(Ship_Components, "Ion Thruster I"), 0);
    for (const std::string& Part : Parts) Draft.Add_Component(Numbered(Ship_Components, Part), 0);
    Draft.Update_Cost_And_Speed();
    TVehicle_Design& Added = Vehicle_Designs.Append_Design(Draft);
    Assign_Design_Type(Added);
    return Added.Get_Id();
  }
  // N units of a bare design on the shipped unit hull in the player's home colony's hold.
  static void Home_Units(uint8_t Player, const std::string& Hull, uint16_t N) {
    TVehicle_Design Draft;
    Draft.Set_Owner(Player);
    Draft.Set_Name(Hull);
    Draft.Set_Turn_Created(Game_Date);
    Draft.Set_Vehicle_Size(Numbered(Vehicle_Sizes, Hull));
    Draft.Update_Cost_And_Speed();
    TVehicle_Design& Added = Vehicle_Designs.Append_Design(Draft);
    Assign_Design_Type(Added);
    for (uint16_t Id : Colonies_Of(Player)) {
      TSpace_Object& Home = Object(Id);
      if (Home.System != Empire(Player).Home_System || Home.Sector != Empire(Player).Home_Sector) continue;
      TPlanet_Owner& Colony = *Home.Get_Planet_Owner();
      if (!Colony.Cargo) Colony.Cargo = std::make_unique<TCargo>();
      Colony.Cargo->Add_Units(Added.Get_Id(), N);
      return;
    }
    ADD_FAILURE() << "no home colony";
  }
  // A finished ship of the design at the player's home.
  static uint16_t Ship(uint8_t Player, uint16_t Design_Id, std::optional<uint8_t> Sector = std::nullopt) {
    const TEmpire& E = Empire(Player);
    TShip Draft;
    Draft.Set_Default_Name(Player, Design_Id, E.Home_System, Sector.value_or(E.Home_Sector), 0.0, false, 0);
    Draft.Reset_Damage();
    Draft.Resupply();
    const uint16_t Id = Space_Object_List().Add_Object(Draft);
    System_List().Get_System(E.Home_System)->Update();
    return Id;
  }
};

TEST_F(Ship_Keeping_Game, ThirtyTurnsGiveEachKeptKindItsMinistersOrders) {
  Random_State = 307;
  struct TKind {
    std::string Name;
    std::vector<std::string> Parts;
    uint16_t Type;
    std::set<uint8_t> Minister_Ops;
  };
  const std::vector<TKind> Kinds{
      {"Sweeper", {"Mine Sweeper Array"}, 13, {Order_Sweep_Mines}},
      {"Layer", {"Mine Layer Rack"}, 12, {Order_Load, Order_Launch}},
      {"Satellite Layer", {"Satellite Launch Bay"}, 33, {Order_Load, Order_Launch}},
      // The yard seeks the hulk and reaches it within the turn, so its
      // orders are spent by the time a turn ends: where it stands shows them.
      {"Mobile Yard", {"Orbital Shipyard Module I"}, 23, {}},
  };
  std::map<uint16_t, size_t> Kind_Of;
  uint16_t Yard_Ship = 0;
  for (size_t K = 0; K < Kinds.size(); ++K) {
    const uint16_t Id = Design(1, Kinds[K].Name, Kinds[K].Parts);
    ASSERT_EQ(Vehicle_Designs.Get_Design(Id)->Get_Type_Id(), Kinds[K].Type) << Kinds[K].Name;
    const uint16_t Placed = Ship(1, Id);
    Kind_Of[Placed] = K;
    if (Kinds[K].Type == 23) Yard_Ship = Placed;
  }
  // A minefield the empire has found at its home warp point, for the sweeper.
  Empire(1).Tagged_Minefield_Systems.Add(Empire(1).Home_System);
  Empire(1).Tagged_Minefield_Sectors.Add(10);
  // Mines and satellites at home for the layers to fetch.
  Home_Units(1, "Contact Mine", 20);
  Home_Units(1, "Recon Satellite", 20);
  // A warship of a long outdated design and its buildable successor, for
  // the retrofit minister.
  const uint16_t Old_Design = Design(1, "Old Picket", {"Pulse Laser I"}, true, Game_Date - 1000);
  const uint16_t New_Design = Design(1, "Picket", {"Pulse Laser I", "Pulse Laser I"});
  ASSERT_TRUE(Vehicle_Designs.Get_Design(New_Design)->Is_Buildable());
  const uint16_t Old_Picket = Ship(1, Old_Design);
  bool Old_Picket_Refitted = false;
  // A damaged hulk without engines away from the home yard, for the mobile yard.
  const uint16_t Hulk = Ship(1, Design(1, "Hulk", {}, false), 10);
  dynamic_cast<TShip&>(Object(Hulk)).Damage_Bits.Set_Bit(0, true);
  ASSERT_GT(Object(Hulk).Get_Damaged_Component_Count(), 0);
  std::vector<std::set<uint8_t>> Ops_Seen(Kinds.size());
  bool Yard_Reached_Hulk = false;
  for (int32_t Turn = 1; Turn <= 30; ++Turn) {
    SCOPED_TRACE(Turn);
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
    if (TSpace_Object* V = Space_Object_List().Get_Object(Old_Picket)) {
      Old_Picket_Refitted |= V->Get_Design() && V->Get_Design()->Get_Id() != Old_Design;
      Old_Picket_Refitted |= V->Get_Orders() && V->Get_Orders()->Has_Order_Op(Order_Retrofit);
    }
    Yard_Reached_Hulk |= Object(Yard_Ship).Is_At(Object(Hulk).System, Object(Hulk).Sector);
    for (auto [Id, K] : Kind_Of) {
      TSpace_Object* V = Space_Object_List().Get_Object(Id);
      if (!V || !V->Get_Orders()) continue;
      for (int32_t N = 1; N <= V->Get_Orders()->Count(); ++N)
        Ops_Seen[K].insert(V->Get_Orders()->Get_Order(static_cast<uint16_t>(N))->Op);
    }
  }
  for (size_t K = 0; K < Kinds.size(); ++K) {
    SCOPED_TRACE(Kinds[K].Name);
    std::string Seen_Ops;
    for (uint8_t Op : Ops_Seen[K]) Seen_Ops += std::to_string(Op) + " ";
    bool Given = false;
    for (uint8_t Op : Kinds[K].Minister_Ops) Given |= Ops_Seen[K].count(Op) > 0;
    EXPECT_TRUE(Given || Kinds[K].Minister_Ops.empty()) << "orders seen: " << Seen_Ops;
  }
  EXPECT_TRUE(Old_Picket_Refitted) << "the outdated warship was sent to be refitted";
  EXPECT_TRUE(Yard_Reached_Hulk) << "the mobile yard went to the hulk";
  EXPECT_EQ(Shown_Error_Lines(), std::vector<std::string>{});
}

}  // namespace
