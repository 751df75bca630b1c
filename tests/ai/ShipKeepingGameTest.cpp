// Seeded games of two computer empires with the ship-keeping ministers on,
// played for thirty host turns: mine sweepers and layers, satellite layers,
// a mobile yard and an outdated warship; troop transports, boarding ships,
// carriers, population transports, medical ships, a ship out of supply,
// colony drones, a useless facility and stellar manipulators built from
// fixture components each get their own minister's orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ai/AITables.h"
#include "ai/MinisterGameWorld.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "galaxy/Cargo.h"
#include "foundation/AbilityTypes.h"
#include "foundation/Facilities.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/TestEmpires.h"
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
  // A fixture component of one ability, for the kinds the shipped rules lack.
  static void Fixture_Component(const std::string& Name, const std::string& Ability, int32_t Value) {
    auto Item = std::make_unique<TShip_Component>();
    Item->Id = static_cast<uint16_t>(Ship_Components.Count() + 1);
    Item->Name = Name;
    Item->Family = Item->Id;
    Item->Tonnage_Space_Taken = 10;
    Item->Tonnage_Structure = 10;
    const uint16_t Type = Ability_Type_From_Name(Ability);
    ASSERT_NE(Type, 0) << Ability;
    Item->Abilities.Add_Ability(Type, Name, Value, 0);
    const uint16_t Id = Item->Id;
    Ship_Components.Put_Last(Id, std::move(Item));
  }
  // A fixture facility that changes its planet's atmosphere; its number.
  static uint16_t Fixture_Converter() {
    auto Item = std::make_unique<TFacility>();
    Item->Id = static_cast<uint16_t>(Facility_Type_Count() + 1);
    Item->Name = "Atmosphere Converter";
    Item->Family = Item->Id;
    Item->Abilities.Add_Ability(Ability_Type_From_Name("Planet - Change Atmosphere"), Item->Name, 1, 0);
    const uint16_t Id = Item->Id;
    Facility_Types.Put_Last(Id, std::move(Item));
    return Id;
  }
  static TPlanet_Owner& Home_Colony(uint8_t Player) {
    for (uint16_t Id : Colonies_Of(Player)) {
      TSpace_Object& Home = Object(Id);
      if (Home.System == Empire(Player).Home_System && Home.Sector == Empire(Player).Home_Sector)
        return *Home.Get_Planet_Owner();
    }
    ADD_FAILURE() << "no home colony";
    return *Object(Colonies_Of(Player).front()).Get_Planet_Owner();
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

TEST_F(Ship_Keeping_Game, ThirtyTurnsGiveCarriersTransportsDronesAndManipulatorsTheirMinistersOrders) {
  Random_State = 311;
  const uint8_t Home = Empire(1).Home_System;
  // The two explored systems nearest the home, other than the homes, are a
  // black hole and a nebula.
  std::vector<uint8_t> Others;
  for (uint8_t S = 1; S <= System_List().Count(); ++S)
    if (S != Home && S != Empire(2).Home_System) Others.push_back(S);
  ASSERT_GE(Others.size(), 2u);
  std::stable_sort(Others.begin(), Others.end(), [Home](uint8_t A, uint8_t B) {
    return System_List().Get_Jump_Count(A, Home) < System_List().Get_Jump_Count(B, Home);
  });
  const uint8_t Hole = Others[0], Nebula = Others[1];
  System_List().Get_System(Hole)->Physical_Type = 3;
  System_List().Get_System(Nebula)->Physical_Type = 2;
  for (uint8_t S : {Hole, Nebula}) System_List().Get_System(S)->Set_Explored_By(1, true);
  Fixture_Component("Warp Opener Array", "Open Warp Point Distance", 60);
  Fixture_Component("Hole Collapser", "Destroy Black Hole", 1);
  Fixture_Component("Nebula Dispeller", "Destroy Nebulae", 1);
  // A young colony of the home's kind beside the homeworld, with room for
  // people, and a plague at home.
  {
    TPlanet Draft;
    Draft.Set_Location(Home, 100);
    Draft.Set_Planet(Home_Types.front(), "Outpost", {120, 40, 30}, 1.0);
    TPlanet_Owner Record(&Draft);
    Record.Set_Up_Colony(1, 50, "Mining Colony", false);
    Draft.Create_Colony(Record);
    Space_Object_List().Add_Object(Draft, true);
    System_List().Get_System(Home)->Update();
    Empire(1).Construction_Queues->Refresh();
  }
  TPlanet_Owner& Homeworld = Home_Colony(1);
  Homeworld.Plague_Level = 1;
  // An atmosphere converter where the air already suits the people.
  const uint16_t Converter = Fixture_Converter();
  Homeworld.Facilities->Add_Facilities(Converter, 1);
  const auto Converters = [&Homeworld, Converter] {
    int32_t N = 0;
    for (int32_t I = 1; I <= Homeworld.Facilities->Get_Count(); ++I)
      if (Homeworld.Facilities->Get_Item(I)->Get_Facility_Id() == Converter) ++N;
    return N;
  };
  ASSERT_EQ(Converters(), 1);
  // Troops, fighters and drones at home to load; at War with an unarmed
  // scout of the other empire in the home system, a target for drones.
  Home_Units(1, "Infantry Squad", 20);
  Home_Units(1, "Light Fighter", 20);
  Home_Units(1, "Strike Drone", 20);
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_War);
  System_List().Get_System(Home)->Set_Claimed_By(1, true);
  const uint16_t Scout_Design = Design(2, "Scout", {});
  {
    const TEmpire& E = Empire(1);
    TShip Draft;
    Draft.Set_Default_Name(2, Scout_Design, E.Home_System, 120, 0.0, false, 0);
    Draft.Reset_Damage();
    Draft.Resupply();
    Space_Object_List().Add_Object(Draft);
    System_List().Get_System(E.Home_System)->Update();
  }

  struct TWatch {
    std::string Name;
    uint16_t Ship = 0;
    std::set<uint8_t> Minister_Ops;
    std::function<bool(TSpace_Object&)> Done;
    bool Seen = false;
    std::string Ops_Seen;
  };
  std::vector<TWatch> Watches;
  const auto Kind = [&](const std::string& Name, std::vector<std::string> Parts, uint16_t Type, bool Keep_Type,
                        std::set<uint8_t> Ops, std::function<bool(TSpace_Object&)> Done) {
    const uint16_t Id = Design(1, Name, Parts);
    TVehicle_Design& D = *Vehicle_Designs.Get_Design(Id);
    // Types the design-creation records give, not the ability rules.
    if (!Keep_Type) D.Set_Type_Id(Type);
    EXPECT_EQ(D.Get_Type_Id(), Type) << Name;
    Watches.push_back({Name, Ship(1, Id, 10), std::move(Ops), std::move(Done), false, ""});
  };
  const auto Carries = [](int32_t Kind_Of_Cargo) {
    return [Kind_Of_Cargo](TSpace_Object& V) { return V.Get_Cargo() && V.Get_Cargo()->Get_Amount_Of_Kind(Kind_Of_Cargo) > 0; };
  };
  const auto Never = [](TSpace_Object&) { return false; };
  Kind("Trooper", {"Cargo Hold I", "Cargo Hold I"}, 7, false, {Order_Load}, Carries(Cargo_Kind_Troops));
  Kind("Boarder", {"Boarding Pod"}, 14, true, {Order_Move_To}, Never);
  Kind("Carrier", {"Fighter Hangar Bay"}, 8, true, {Order_Load}, Carries(Cargo_Kind_Fighters));
  Kind("Drone Carrier", {"Drone Launch Rack"}, 39, true, {Order_Load}, Carries(Cargo_Kind_Drones));
  Kind("Colonists", {"Cargo Hold I", "Cargo Hold I"}, 6, true, {Order_Load, Order_Drop},
       Carries(Cargo_Kind_Population));
  Kind("Medic", {"Medical Ward"}, 36, false, {Order_Render_Medical_Aid}, Never);
  Kind("Courier", {}, 1, true, {Order_Move_To}, [](TSpace_Object& V) { return V.Get_Supply() > 0; });
  // Manipulators carry fuel for the trip out and back.
  Kind("Opener", {"Warp Opener Array", "Fuel Bunker I", "Fuel Bunker I"}, 15, true, {Order_Move_To, Order_Open_Warp_Point}, Never);
  Kind("Collapser", {"Hole Collapser", "Fuel Bunker I", "Fuel Bunker I"}, 30, true, {Order_Minister_Seek_To, Order_Destroy_Black_Hole},
       [Hole](TSpace_Object&) { return System_List().Get_System(Hole)->Physical_Type != 3; });
  Kind("Dispeller", {"Nebula Dispeller", "Fuel Bunker I", "Fuel Bunker I"}, 32, true, {Order_Minister_Seek_To, Order_Destroy_Nebulae},
       [Nebula](TSpace_Object&) { return System_List().Get_System(Nebula)->Physical_Type != 2; });
  // The courier starts with its supply spent, away from the home world.
  TSpace_Object& Courier = Object(Watches[6].Ship);
  ASSERT_GT(Courier.Get_Supply_Use_Per_Turn(), 0);
  Courier.Set_Supply(0);

  const auto Warp_Points = [] {
    int32_t N = 0;
    for (int32_t S = 1; S <= System_List().Count(); ++S) N += System_List().Get_System(S)->Get_Warp_Point_Count();
    return N;
  };
  const int32_t Warp_Points_Before = Warp_Points();
  bool Plague_Cured = false, Converter_Scrapped = false, Ship_Scrapped = false, Drones_Out = false;
  for (int32_t Turn = 1; Turn <= 30; ++Turn) {
    SCOPED_TRACE(Turn);
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
    Plague_Cured |= Homeworld.Plague_Level == 0;
    Converter_Scrapped |= Converters() == 0;
    for (TWatch& W : Watches) {
      TSpace_Object* V = Space_Object_List().Get_Object(W.Ship);
      if (!V || V->Is_Unused()) continue;
      W.Seen |= W.Done(*V);
      const TOrders_List* Orders = V->Get_Orders();
      for (int32_t N = 1; Orders && N <= Orders->Count(); ++N) {
        const uint8_t Op = Orders->Get_Order(static_cast<uint16_t>(N))->Op;
        W.Seen |= W.Minister_Ops.count(Op) > 0;
        Ship_Scrapped |= Op == Order_Scrap;
        W.Ops_Seen += std::to_string(Op) + " ";
      }
    }
    TWordList Ids;
    System_List().Get_Empire_Vehicles(1, Ids);
    for (int32_t I = 1; I <= Ids.Count(); ++I) {
      TSpace_Object& V = Object(Ids.Get(I));
      if (V.Get_Object_Type() != Object_Type_Drone_Group) continue;
      Drones_Out = true;
    }
  }
  for (const TWatch& W : Watches) EXPECT_TRUE(W.Seen) << W.Name << ": orders seen " << W.Ops_Seen;
  EXPECT_GT(Warp_Points(), Warp_Points_Before) << "the opener opened a warp point";
  EXPECT_TRUE(Plague_Cured) << "the medical ship reached the plague world";
  EXPECT_TRUE(Converter_Scrapped) << "scrapped on a tenth date";
  EXPECT_TRUE(Drones_Out) << "the home world launched drones at the enemy scout";
  EXPECT_TRUE(Ship_Scrapped) << "over its maintenance limit the empire scraps its oldest ship";
  EXPECT_EQ(Shown_Error_Lines(), std::vector<std::string>{});
}

}  // namespace
