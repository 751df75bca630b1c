// The ship-keeping ministers: stellar manipulators, mine and satellite
// layers, troop transports and the retrofit limit, on probe ships.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ai/AIFieldMinisterWorld.h"
#include "ai/AIStellarMinister.h"
#include "ai/AITables.h"
#include "ai/AISupplyMinisters.h"
#include "ai/AITransportMinisters.h"
#include "ai/AIUnitMinisters.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/AbilityTypes.h"
#include "foundation/GameOptions.h"
#include "foundation/Facilities.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/TestEmpires.h"

namespace {

using galaxy_test::TProbe;

// A field ship with supply, or a world with room and an atmosphere.
class TKeeper_Probe : public TField_Ship {
public:
  int32_t Supply = 0;
  int32_t Max_Supply = 1000;
  int32_t Use = 0;
  int32_t Max_Population = 0;
  int32_t Atmosphere = 0;
  bool Domed = false;
  bool Real_Ship = false;
  bool Yard = false;
  bool Retrofittable = false;
  bool Is_Ship() const override { return Real_Ship; }
  bool Can_Be_Retrofitted() const override { return Retrofittable; }
  bool Has_Supply_Tank() const override { return true; }
  bool Has_Space_Yard() const override { return Yard; }
  void Decloak() override { Cloaked = false; }
  const TVehicle_Design* Get_Design() const override { return Design ? Vehicle_Designs.Get_Design(Design) : nullptr; }
  int32_t Get_Supply() const override { return Supply; }
  int32_t Get_Max_Supply() const override { return Max_Supply; }
  int32_t Get_Supply_Use_Per_Turn() const override { return Use; }
  int32_t Get_Max_Population() override { return Max_Population; }
  int32_t Get_Atmosphere() const override { return Atmosphere; }
  bool Is_Domed() const override { return Domed; }
  int32_t Get_Used_Cargo_Space() override { return Cargo ? Cargo->Get_Used_Space() : 0; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TKeeper_Probe>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TField_Ship::Assign(Source, New_Id);
    const auto& O = dynamic_cast<const TKeeper_Probe&>(Source);
    Supply = O.Supply;
    Max_Supply = O.Max_Supply;
    Use = O.Use;
    Max_Population = O.Max_Population;
    Atmosphere = O.Atmosphere;
    Domed = O.Domed;
    Real_Ship = O.Real_Ship;
    Yard = O.Yard;
    Retrofittable = O.Retrofittable;
  }
};

class AIShipKeepingTest : public AI_Field_World {
protected:
  void SetUp() override {
    AI_Field_World::SetUp();
    galaxy_test::Create_Test_Empires(4, {{1, 2, Treaty_War}});
    Empire(1).Set_Computer_Controlled(true);
    Empire(1).Set_Home_System(1);
    Random_State = 20261215;
    for (int32_t S = 1; S <= System_List().Count(); ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
    Saved_Max_Units = Game_Options().Max_Units_Per_Player;
  }
  void TearDown() override {
    Game_Options().Max_Units_Per_Player = Saved_Max_Units;
    AI_Field_World::TearDown();
  }

  // A probe ship of empire 1 with its own orders, commanded by the lists
  // built before.
  uint16_t Keeper_Ship(uint8_t System, uint8_t Sector, uint16_t Type, std::vector<uint8_t> Ops = {}) {
    TKeeper_Probe V;
    V.Owner = 1;
    V.Design_Type = Type;
    Orders.push_back(std::make_unique<TOrders_List>());
    for (uint8_t Op : Ops) Orders.back()->Add_Order(Op, System, Sector, 0, 0, "");
    V.Orders = Orders.back().get();
    const uint16_t Id = Add(V, System, Sector);
    if (TAI_Working_Lists* L = AI_Working_Lists()) L->AI_Controlled_Vehicles.Add(Id);
    return Id;
  }
  // A colony of empire 1 carrying N units of a design of that type.
  uint16_t Colony(uint8_t System, uint8_t Sector, uint8_t Vehicle_Type, uint16_t Design_Type, uint16_t N) {
    TKeeper_Probe P;
    P.Owner = 1;
    P.Takes_Orders = false;
    P.Colonized = true;
    const uint16_t Id = Add(P, System, Sector);
    TProbe& Placed = Probe_At(Id);
    Colonies.push_back(std::make_unique<TPlanet_Owner>(&Placed));
    Colonies.back()->Owner = 1;
    Colonies.back()->Cargo = std::make_unique<TCargo>();
    if (N > 0) Colonies.back()->Cargo->Add_Units(Unit_Design(Vehicle_Type, Design_Type), N);
    Placed.Colony = Colonies.back().get();
    Colonised.push_back(Id);
    if (TAI_Working_Lists* L = AI_Working_Lists()) L->AI_Own_Colonies.Add(Id);
    return Id;
  }
  // A planet's orders sit in its colony record, as on a real planet.
  TOrders_List& Orders_Of(uint16_t Id) {
    TProbe& P = Probe_At(Id);
    return P.Colony && !P.Orders ? *P.Colony->Orders : *P.Orders;
  }
  static TKeeper_Probe& Keeper(uint16_t Id) { return dynamic_cast<TKeeper_Probe&>(Probe_At(Id)); }
  static TPlanet_Owner& Colony_Of(uint16_t Id) { return *Probe_At(Id).Colony; }
  std::vector<uint8_t> Ops_Of(uint16_t Id) {
    std::vector<uint8_t> Ops;
    for (const TOrder_Seen& O : Seen(Orders_Of(Id))) Ops.push_back(O.Op);
    return Ops;
  }
  // A one-way warp point in From's sector leading to To.
  static void Warp(uint8_t From, uint8_t Sector, uint8_t To) {
    TWarp_Point W;
    W.Set_Warp_Point(3, To, 10);
    W.Set_Location(From, Sector);
    Space_Object_List().Add_Object(W);
    System_List().Get_System(From)->Update();
  }
  // A space yard of empire 1 with a construction queue, moving at Speed.
  uint16_t Yard_At(uint8_t System, uint8_t Sector, uint8_t Speed) {
    Queues.push_back(std::make_unique<TConstruction_Queue>());
    TKeeper_Probe Y;
    Y.Owner = 1;
    Y.Yard = true;
    Y.Speed = Speed;
    Y.Queue = Queues.back().get();
    const uint16_t Id = Add(Y, System, Sector);
    System_List().Get_System(System)->Update();
    Empire(1).Construction_Queues->Refresh();
    return Id;
  }
  // A plain design of empire 1 of the AI type on a bare ship hull, created
  // on the date.
  static uint16_t Design_Of_Type(uint16_t Type, int32_t Created = 1) {
    if (Vehicle_Sizes.Count() == 0) {
      auto Hull = std::make_unique<TVehicle_Size>();
      Hull->Id = 1;
      Hull->Vehicle_Type = Vehicle_Type_Ship;
      Hull->Tonnage = 10;
      Vehicle_Sizes.Put_Last(1, std::move(Hull));
    }
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name("Design " + std::to_string(Vehicle_Designs.Get_Count() + 1));
    Draft.Set_Type_Id(Type);
    Draft.Set_Vehicle_Size(1);
    Draft.Set_Turn_Created(Created);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }
  // Systems 1-2-3 in a chain with a supply world at (1, 20): distance 39 in
  // system 3. The working lists are built; the world's id.
  uint16_t Supply_World_Two_Jumps_Back() {
    galaxy_test::Load_Test_Facilities({{19, 1}});
    Link(1, 2);
    Link(2, 3);
    Lists_Of(1);
    const uint16_t Depot = Colony(1, 20, Vehicle_Type_Mine, 12, 0);
    Colony_Of(Depot).Facilities->Add_Facilities(1, 1);
    return Depot;
  }
  std::vector<std::unique_ptr<TConstruction_Queue>> Queues;
  uint16_t Saved_Max_Units = 0;
};

TEST_F(AIShipKeepingTest, StellarShipsInFleetsWithOrdersOrBusyAreSkippedAndStormMakersGetNothing) {
  System_List().Get_System(5)->Physical_Type = 3;
  Lists_Of(1);
  const uint16_t Idle = Keeper_Ship(1, 0, 30);
  const uint16_t Busy = Keeper_Ship(1, 0, 30, {Order_Sentry});
  const uint16_t In_Fleet = Keeper_Ship(1, 0, 30);
  Probe_At(In_Fleet).Fleet = 3;
  const uint16_t Storm_Maker = Keeper_Ship(1, 0, 21);
  Run_Stellar_Manipulation_Minister(1);
  EXPECT_EQ(Ops_Of(Idle), (std::vector<uint8_t>{Order_Minister_Seek_To}));
  EXPECT_EQ(Orders_Of(Idle).Get_Order(1)->Target_System, 5);
  EXPECT_EQ(Orders_Of(Idle).Get_Order(1)->Target_Sector, 36) << "off the centre, where the hole is";
  EXPECT_EQ(Ops_Of(Busy), (std::vector<uint8_t>{Order_Sentry}));
  EXPECT_TRUE(Ops_Of(In_Fleet).empty());
  EXPECT_TRUE(Ops_Of(Storm_Maker).empty());

  // Arrived and idle again: the hole is undone where the ship stands.
  Orders_Of(Idle).Clear();
  Probe_At(Idle).Set_Location(5, 36);
  Run_Stellar_Manipulation_Minister(1);
  ASSERT_EQ(Ops_Of(Idle), (std::vector<uint8_t>{Order_Destroy_Black_Hole}));
  EXPECT_EQ(Orders_Of(Idle).Get_Order(1)->Target_System, 0);
}

TEST_F(AIShipKeepingTest, WarpPointOpenerWithBorderWarpPointsGoesToResupply) {
  Link(1, 2);
  Empire(1).Set_Start_Sector(44);
  TAI_Working_Lists& L = Lists_Of(1);
  L.AI_Border_Systems.Add(1);
  const uint16_t Opener = Keeper_Ship(1, 0, 15);
  Run_Stellar_Manipulation_Minister(1);
  ASSERT_EQ(Ops_Of(Opener), (std::vector<uint8_t>{Order_Move_To})) << "no ability and a border: to supply";
  EXPECT_EQ(Orders_Of(Opener).Get_Order(1)->Target_System, 1);
}

TEST_F(AIShipKeepingTest, AtTheUnitsLimitSweepersStillSweepAndNothingIsLaid) {
  Game_Options().Max_Units_Per_Player = 0;
  Empire(1).Add_Tagged_Minefield(3, 50);
  Empire(1).Add_Tagged_Minefield(1, 60);
  Lists_Of(1);
  Colony(1, 20, Vehicle_Type_Mine, 12, 5);
  const uint16_t Sweeper = Keeper_Ship(1, 0, 13);
  const uint16_t Layer = Keeper_Ship(1, 0, 12);
  Run_Mines_Satellites_Drones_Minister(1);
  EXPECT_EQ(Ops_Of(Sweeper), (std::vector<uint8_t>{Order_Move_To, Order_Sweep_Mines}));
  EXPECT_EQ(Orders_Of(Sweeper).Get_Order(2)->Target_System, 1) << "the nearer field";
  EXPECT_EQ(Orders_Of(Sweeper).Get_Order(2)->Target_Sector, 60);
  EXPECT_TRUE(Ops_Of(Layer).empty());

  Game_Options().Max_Units_Per_Player = 2000;
  Run_Mines_Satellites_Drones_Minister(1);
  EXPECT_EQ(Ops_Of(Layer), (std::vector<uint8_t>{Order_Move_To, Order_Load})) << "empty: it fetches mines";
  EXPECT_EQ(Orders_Of(Layer).Get_Order(2)->Param_Byte, Cargo_Kind_Mines);
}

// Sweepers go through explored systems only: a field tagged beyond them is
// passed over for a farther one they can reach.
TEST_F(AIShipKeepingTest, SweepersPassOverFieldsBeyondExploredSystems) {
  Link(1, 2);
  Link(1, 3);
  System_List().Get_System(2)->Set_Explored_By(1, false);
  Empire(1).Add_Tagged_Minefield(2, 50);
  Empire(1).Add_Tagged_Minefield(3, 120);
  Lists_Of(1);
  const uint16_t Sweeper = Keeper_Ship(1, 10, 13);
  Run_Mines_Satellites_Drones_Minister(1);
  EXPECT_EQ(Seen(Orders_Of(Sweeper)),
            (std::vector<TOrder_Seen>{{Order_Move_To, 3, 120, 0}, {Order_Sweep_Mines, 3, 120, 0}}));
}

TEST_F(AIShipKeepingTest, SatelliteSurplusLaunchesOneColonyAndRecons) {
  Settings_Of(1).Satellites_Kept_As_Cargo_Percent = 40;
  Lists_Of(1);
  // T0 10 units, T1 6 groups: P = 60, N = trunc(6 x 20 / 100) = 1.
  Ministers(1).Vehicle_Type_Counts[0][25] = 10;
  Ministers(1).Vehicle_Type_Counts[1][25] = 6;
  const uint16_t First = Colony(1, 20, Vehicle_Type_Satellite, 25, 3);
  const uint16_t Second = Colony(2, 20, Vehicle_Type_Satellite, 25, 3);
  const uint16_t Recon = Colony(3, 20, Vehicle_Type_Satellite, 35, 1);
  AI_Units::Launch_AI_Satellites(1);
  EXPECT_EQ(Ops_Of(First), (std::vector<uint8_t>{Order_Launch}));
  EXPECT_EQ(Orders_Of(First).Get_Order(1)->Param_Byte, Cargo_Kind_Satellites);
  EXPECT_TRUE(Ops_Of(Second).empty()) << "the surplus is used up";
  EXPECT_EQ(Ops_Of(Recon), (std::vector<uint8_t>{Order_Launch})) << "recon satellites go while N was above 0";

  // No surplus at the start: not even recons go.
  for (uint16_t Id : {First, Recon}) Orders_Of(Id).Clear();
  Ministers(1).Vehicle_Type_Counts[1][25] = 4;
  AI_Units::Launch_AI_Satellites(1);
  EXPECT_TRUE(Ops_Of(Recon).empty());
}

TEST_F(AIShipKeepingTest, TroopTransportsLoadUnlessAlreadyLoading) {
  Link(1, 2);
  Lists_Of(1);
  const uint16_t Barracks = Colony(2, 30, Vehicle_Type_Troop, 27, 4);
  const uint16_t Empty = Keeper_Ship(1, 0, 7);
  const uint16_t Loading = Keeper_Ship(1, 0, 7, {Order_Move_To, Order_Load});
  Orders_Of(Loading).Get_Order(2)->Param_Byte = Cargo_Kind_Troops;
  Run_Troops_Minister(1);
  ASSERT_EQ(Ops_Of(Empty), (std::vector<uint8_t>{Order_Move_To, Order_Load}));
  EXPECT_EQ(Orders_Of(Empty).Get_Order(1)->Target_System, Probe_At(Barracks).System);
  EXPECT_EQ(Orders_Of(Empty).Get_Order(2)->Param_Byte, Cargo_Kind_Troops);
  EXPECT_EQ(Ops_Of(Loading), (std::vector<uint8_t>{Order_Move_To, Order_Load})) << "left alone";
}

TEST_F(AIShipKeepingTest, AtMostThreeRetrofitsAndNoneWhileThreeAreUnderWay) {
  // Without designs nothing can be refitted; the limit is checked first.
  Lists_Of(1);
  for (int I = 0; I < 3; ++I) Keeper_Ship(1, 0, 1, {Order_Retrofit});
  const uint16_t Other = Keeper_Ship(1, 0, 1);
  Run_Retrofit_Minister(1);
  EXPECT_TRUE(Ops_Of(Other).empty());
  EXPECT_FALSE(Can_Retrofit_AI_Ship(1, Other)) << "a probe without design";
}

// Supply distance 13 at a supply world, 13 more a jump: two jumps out is
// 39. A ship with 20 turns of supply goes back, one with 40 stays; colony
// ships and star destroyers never do, nor does a ship whose tanks are full.
TEST_F(AIShipKeepingTest, ResupplyByTurnsOfSupplyAgainstTheSupplyDistance) {
  ASSERT_TRUE(Colony_Of(Supply_World_Two_Jumps_Back()).Has_Supply_Generation());
  struct TCase {
    int32_t Supply;
    uint16_t Type;
    bool Sent;
    int32_t Max_Supply = 1000;
  };
  for (const TCase& C : {TCase{40, 1, true}, TCase{80, 1, false}, TCase{40, 9, false}, TCase{40, 20, false},
                         TCase{0, 11, false}, TCase{40, 1, false, 40}}) {
    const uint16_t Id = Keeper_Ship(3, 5, C.Type, {Order_Sentry});
    Keeper(Id).Supply = C.Supply;
    Keeper(Id).Max_Supply = C.Max_Supply;
    Keeper(Id).Use = 2;
    Run_Resupply_Minister(1);
    EXPECT_EQ(Ops_Of(Id) != std::vector<uint8_t>{Order_Sentry}, C.Sent) << C.Supply << " " << C.Type;
    AI_Working_Lists()->AI_Controlled_Vehicles.Remove(Id);
  }
}

// A fleet two jumps from supply (39) with 40 supply at 2 a turn goes back,
// every ship with the first ship's new orders once; with 80 it stays.
TEST_F(AIShipKeepingTest, FleetsResupplyByTheirSupplyTotals) {
  Supply_World_Two_Jumps_Back();
  std::vector<std::vector<uint16_t>> Ships;
  for (int32_t Supply_Each : {20, 40}) {
    TFleet Draft(&Empire(1));
    Draft.Set_Up("Fleet", 3, 5, false);
    const uint16_t Number = Empire(1).Fleets->Add_Fleet(Draft);
    Ships.emplace_back();
    for (int I = 0; I < 2; ++I) {
      const uint16_t Id = Keeper_Ship(3, 5, 1, {Order_Sentry});
      Keeper(Id).Supply = Supply_Each;
      Keeper(Id).Use = 1;
      Probe_At(Id).Fleet = Number;
      Ships.back().push_back(Id);
    }
  }
  Run_Resupply_Minister(1);
  for (uint16_t Id : Ships[0])
    EXPECT_EQ(Seen(Orders_Of(Id)), (std::vector<TOrder_Seen>{{Order_Move_To, 1, 20, 0}})) << "40 supply at 2 a turn";
  for (uint16_t Id : Ships[1]) EXPECT_EQ(Ops_Of(Id), (std::vector<uint8_t>{Order_Sentry})) << "80 supply at 2 a turn";
}

TEST_F(AIShipKeepingTest, PopulationTransportLoadsAndGetsItsDropOffInOneTurn) {
  Empire(1).Breathable_Atmospheres[2] = true;
  Lists_Of(1);
  const uint16_t Crowded = Colony(1, 20, Vehicle_Type_Mine, 12, 0);
  const uint16_t Full = Colony(1, 30, Vehicle_Type_Mine, 12, 0);
  const uint16_t Roomy = Colony(1, 40, Vehicle_Type_Mine, 12, 0);
  const uint16_t Roomier = Colony(2, 40, Vehicle_Type_Mine, 12, 0);
  for (uint16_t Id : {Crowded, Full, Roomy, Roomier}) {
    Keeper(Id).Atmosphere = 2;
    Colony_Of(Id).Population = std::make_unique<TPopulation>();
  }
  Colony_Of(Crowded).Population->Add(1, 5000);
  Keeper(Crowded).Max_Population = 8000;
  Colony_Of(Full).Population->Add(1, 10);
  Keeper(Full).Max_Population = 10;  // fewest people, but full
  Colony_Of(Roomy).Population->Add(1, 300);
  Keeper(Roomy).Max_Population = 4000;
  Colony_Of(Roomier).Population->Add(1, 200);
  Keeper(Roomier).Max_Population = 4000;

  // Two transports at the crowded world, each with a few people aboard.
  std::vector<std::unique_ptr<TCargo>> Holds;
  std::vector<uint16_t> Transports;
  for (int I = 0; I < 2; ++I) {
    Holds.push_back(std::make_unique<TCargo>());
    Holds.back()->Get_Population().Add(1, 1);
    Transports.push_back(Keeper_Ship(1, 20, 6));
    Probe_At(Transports.back()).Cargo = Holds.back().get();
    Keeper(Transports.back()).Capacity = 1000;
  }
  Run_Transports_Minister(1);
  const TOrders_List& First = Orders_Of(Transports[0]);
  ASSERT_EQ(Ops_Of(Transports[0]), (std::vector<uint8_t>{Order_Load, Order_Minister_Seek_To}));
  EXPECT_EQ(First.Get_Order(1)->Param_Byte, Cargo_Kind_Population);
  EXPECT_EQ(First.Get_Order(2)->Target_System, 2) << "the colony with room and the fewest people";
  EXPECT_EQ(Ops_Of(Transports[1]), (std::vector<uint8_t>{Order_Load, Order_Minister_Seek_To}));
  EXPECT_EQ(Orders_Of(Transports[1]).Get_Order(2)->Target_System, 2) << "a seek, no drop yet, so the same goal";

  // In the same system the drop is ordered, and a second transport takes
  // the next planet.
  for (uint16_t Id : Transports) Orders_Of(Id).Clear();
  Keeper(Roomier).Set_Location(1, 50);
  System_List().Get_System(1)->Update();
  Run_Transports_Minister(1);
  ASSERT_EQ(Ops_Of(Transports[0]), (std::vector<uint8_t>{Order_Load, Order_Minister_Seek_To, Order_Drop}));
  EXPECT_EQ(Orders_Of(Transports[0]).Get_Order(3)->Param_Word, Roomier);
  ASSERT_EQ(Ops_Of(Transports[1]), (std::vector<uint8_t>{Order_Load, Order_Minister_Seek_To, Order_Drop}));
  EXPECT_EQ(Orders_Of(Transports[1]).Get_Order(3)->Param_Word, Roomy) << "never two drops on one planet";
}

TEST_F(AIShipKeepingTest, MedicalShipsGoToTheLastPlagueWorld) {
  Lists_Of(1);
  const uint16_t A = Colony(1, 20, Vehicle_Type_Mine, 12, 0);
  const uint16_t B = Colony(2, 20, Vehicle_Type_Mine, 12, 0);
  Colony(3, 20, Vehicle_Type_Mine, 12, 0);
  Colony_Of(A).Plague_Level = 2;
  Colony_Of(B).Plague_Level = 1;
  Ministers(1).Statistics.Max_Plague_Level = 2;
  for (uint8_t S = 1; S <= 3; ++S) System_List().Get_System(S)->Update();
  const uint16_t Medic = Keeper_Ship(4, 0, 36);
  Keeper(Medic).Has_Own_Abilities = true;
  Keeper(Medic).Abilities.Add_Ability(Ability_Type_From_Name("Medical Bay"), "", 1, 0);
  Run_Transports_Minister(1);
  ASSERT_EQ(Ops_Of(Medic), (std::vector<uint8_t>{Order_Move_To, Order_Render_Medical_Aid}));
  EXPECT_EQ(Orders_Of(Medic).Get_Order(1)->Target_System, 2);
}

// With a target, each anti-ship launcher launches once while the quota
// lasts; idle drone groups near the target go after it. Without targets
// nothing is launched.
TEST_F(AIShipKeepingTest, DronesLaunchWithinTheQuotaAndSeekTargetsInReach) {
  TAI_Settings& Settings = Settings_Of(1);
  Settings.Drones_Kept_As_Cargo_Percent = 40;
  Settings.Anti_Ship_Drones_Per_Target = 3;
  Settings.Anti_Ship_Drone_Max_Distance = 5;
  TAI_Working_Lists& L = Lists_Of(1);
  // T0 10, T1 10: P = 100, A = trunc(60 / 100 x 10) div 2 = 3; one target
  // at 3 drones a target: quota 3.
  Ministers(1).Vehicle_Type_Counts[0][38] = 10;
  Ministers(1).Vehicle_Type_Counts[1][38] = 10;
  std::vector<uint16_t> Launchers;
  for (uint8_t S : {1, 2, 3}) Launchers.push_back(Colony(S, 20, Vehicle_Type_Drone, 38, 2));
  AI_Units::Manage_AI_Drones(1);
  for (uint16_t Id : Launchers) EXPECT_TRUE(Ops_Of(Id).empty()) << "no target, no launch";

  TKeeper_Probe Enemy;
  Enemy.Owner = 2;
  Enemy.Real_Ship = true;
  Enemy.Name = "Raider";
  const uint16_t Target = Add(Enemy, 1, 60);
  L.AI_Enemy_Sightings.Add_Sighting(1, 60, 5, 0, 2, 2, Target);
  TKeeper_Probe Group;
  Group.Type = Object_Type_Drone_Group;
  Group.Owner = 1;
  Group.Design_Type = 38;
  Orders.push_back(std::make_unique<TOrders_List>());
  Group.Orders = Orders.back().get();
  const uint16_t Near = Add(Group, 1, 70);
  Orders.push_back(std::make_unique<TOrders_List>());
  Group.Orders = Orders.back().get();
  const uint16_t Far = Add(Group, 4, 70);  // no warp link: out of reach
  L.AI_Controlled_Vehicles.Add(Near);
  L.AI_Controlled_Vehicles.Add(Far);
  AI_Units::Manage_AI_Drones(1);
  EXPECT_EQ(Ops_Of(Launchers[0]), (std::vector<uint8_t>{Order_Launch}));
  EXPECT_EQ(Orders_Of(Launchers[0]).Get_Order(1)->Param_Byte, Cargo_Kind_Drones);
  EXPECT_EQ(Ops_Of(Launchers[1]), (std::vector<uint8_t>{Order_Launch})) << "1 left of the quota";
  EXPECT_TRUE(Ops_Of(Launchers[2]).empty()) << "the quota is used up";
  ASSERT_EQ(Ops_Of(Near), (std::vector<uint8_t>{Order_Seek_After}));
  EXPECT_EQ(Orders_Of(Near).Get_Order(1)->Param_Word, Target);
  EXPECT_EQ(Orders_Of(Near).Get_Order(1)->Text, "Raider");
  EXPECT_TRUE(Ops_Of(Far).empty());
}

// Planet destroyers pass over protected, uncolonised and guarded worlds.
TEST_F(AIShipKeepingTest, PlanetDestroyersSpareProtectedUncolonisedAndGuardedPlanets) {
  galaxy_test::Load_Test_Facilities({{115, 1}});
  Lists_Of(1);
  const uint16_t Protected = Planet(1, 20, 1, 2, "", 100);
  Colonies.back()->Facilities->Add_Facilities(1, 1);
  Planet(1, 30);  // uncolonised
  Planet(2, 20, 1, 2, "", 100);
  Ship(2, 2, 20, 1, 10);  // an armed enemy ship beside it
  const uint16_t Open = Planet(3, 20, 1, 2, "", 100);
  ASSERT_TRUE(Colony_Of(Protected).Abilities->Stops_Planet_Destroyer());
  const uint16_t Destroyer = Keeper_Ship(4, 0, 18);
  Keeper(Destroyer).Has_Own_Abilities = true;
  Keeper(Destroyer).Abilities.Add_Ability(51, "", 5, 0);
  Run_Stellar_Manipulation_Minister(1);
  ASSERT_EQ(Ops_Of(Destroyer), (std::vector<uint8_t>{Order_Move_To, Order_Destroy_Planet}));
  EXPECT_EQ(Orders_Of(Destroyer).Get_Order(2)->Param_Word, Open);
}

// A damaged ship at a yard only uncloaks; away from a fixed yard it seeks
// it; a mobile yard that can reach it within its move is waited for.
TEST_F(AIShipKeepingTest, RepairAtTheYardSeekItOrWaitForAMobileOne) {
  Link(1, 2);
  const uint16_t Transport = Design_Of_Type(6);
  struct TCase {
    const char* Name;
    uint8_t Yard_Speed;
    uint8_t Ship_System, Ship_Sector;
    std::vector<uint8_t> Ops;
  };
  for (const TCase& C : {TCase{"at the yard", 0, 1, 20, {}},
                         TCase{"away from a fixed yard", 0, 2, 20, {Order_Minister_Seek_To}},
                         TCase{"a mobile yard comes", 250, 2, 20, {}}}) {
    SCOPED_TRACE(C.Name);
    const uint16_t Yard = Yard_At(1, 20, C.Yard_Speed);
    Lists_Of(1);
    const uint16_t Id = Keeper_Ship(C.Ship_System, C.Ship_Sector, 6, {Order_Sentry});
    Keeper(Id).Design = Transport;
    Keeper(Id).Damaged = 1;
    Keeper(Id).Cloaked = true;
    ASSERT_TRUE(Ship_Needs_Repair(1, Id));
    Run_Repair_Minister(1);
    EXPECT_EQ(Ops_Of(Id), C.Ops);
    if (!C.Ops.empty()) {
      EXPECT_EQ(Orders_Of(Id).Get_Order(1)->Target_System, 1);
      EXPECT_EQ(Orders_Of(Id).Get_Order(1)->Target_Sector, 20);
    }
    EXPECT_EQ(Keeper(Id).Cloaked, !C.Ops.empty()) << "a ship that waits or stands at the yard uncloaks";
    Space_Object_List().Remove_Object(Id);
    Space_Object_List().Remove_Object(Yard);
    Empire(1).Construction_Queues->Refresh();
  }
}

// A mobile yard seeks the damaged slow ship and stays by it while it is
// repaired; a hulk already at another yard is never its goal.
TEST_F(AIShipKeepingTest, YardShipSeeksHulksNotAtAYardAndStaysByOne) {
  Link(1, 2);
  Lists_Of(1);
  const uint16_t Yard_Ship = Keeper_Ship(1, 50, 23);
  Keeper(Yard_Ship).Yard = true;
  Keeper(Yard_Ship).Has_Own_Abilities = true;
  Keeper(Yard_Ship).Abilities.Add_Ability(Ability_Type_From_Name("Space Yard"), "", 1, 0);
  Yard_At(1, 20, 0);
  const uint16_t Docked = Keeper_Ship(1, 20, 1);
  Keeper(Docked).Damaged = 1;
  Keeper(Docked).Speed = 1;
  const uint16_t Hulk = Keeper_Ship(2, 30, 1);
  Keeper(Hulk).Damaged = 1;
  Keeper(Hulk).Speed = 1;
  Run_Space_Yard_Ships_Minister(1);
  ASSERT_EQ(Ops_Of(Yard_Ship), (std::vector<uint8_t>{Order_Minister_Seek_To}));
  EXPECT_EQ(Orders_Of(Yard_Ship).Get_Order(1)->Target_System, 2) << "the hulk, not the ship already at a yard";
  EXPECT_EQ(Orders_Of(Yard_Ship).Get_Order(1)->Target_Sector, 30);

  // Arrived, it stays by the hulk while the hulk is still damaged: it does
  // not count as the yard already serving the hulk.
  Orders_Of(Yard_Ship).Clear();
  Keeper(Yard_Ship).Set_Location(2, 30);
  Keeper(Yard_Ship).Cloaked = true;
  System_List().Get_System(1)->Update();
  System_List().Get_System(2)->Update();
  Run_Space_Yard_Ships_Minister(1);
  EXPECT_TRUE(Ops_Of(Yard_Ship).empty()) << "no trip back to supply";
  EXPECT_FALSE(Keeper(Yard_Ship).Cloaked);

  // With the hulk repaired only the docked ship is damaged: the yard ship
  // goes back to supply.
  Keeper(Hulk).Damaged = 0;
  Run_Space_Yard_Ships_Minister(1);
  EXPECT_EQ(Ops_Of(Yard_Ship), (std::vector<uint8_t>{Order_Move_To})) << "to supply, no seek to the docked ship";
}

// For one other empire beyond a warp point, the point enters the mine
// layer's draw 7 times at War, 4 times as an enemy, once otherwise; a
// point with the empire's maximum of mines is never drawn.
TEST_F(AIShipKeepingTest, MineLayerWeighsWarpSpotsSevenFourOneAndSkipsFullOnes) {
  galaxy_test::Set_Treaty_Both_Ways(1, 3, Treaty_Non_Intercourse);
  galaxy_test::Set_Treaty_Both_Ways(1, 4, Treaty_Non_Aggression);
  ASSERT_TRUE(Empire(1).Politics->Is_Enemy(3));
  ASSERT_FALSE(Empire(1).Politics->Is_Enemy(4));
  const std::map<uint8_t, uint8_t> Sector_Toward{{2, 20}, {3, 30}, {4, 40}, {5, 50}};
  for (auto [To, Sector] : Sector_Toward) Warp(1, Sector, To);
  for (uint8_t Other : {2, 3, 4}) Ship(Other, Other, 60, 1);
  Ship(2, 5, 60, 1);
  // System 5 beyond sector 50 is at War too, but its point is full of mines.
  TUnit_List Mines;
  Mines.Add_Units(Unit_Design(Vehicle_Type_Mine, 24), 100);
  TKeeper_Probe Field;
  Field.Type = Object_Type_Mine_Field;
  Field.Owner = 1;
  Field.Units = &Mines;
  Add(Field, 1, 50);
  Lists_Of(1);
  Colony(1, 90, Vehicle_Type_Mine, 24, 0);
  System_List().Get_System(1)->Update();
  TCargo Hold;
  Hold.Add_Units(Unit_Design(Vehicle_Type_Mine, 24), 10);
  std::map<uint8_t, int32_t> Drawn;
  constexpr int32_t Draws = 1200;
  for (int32_t N = 0; N < Draws; ++N) {
    const uint16_t Layer = Keeper_Ship(1, 0, 12);
    Probe_At(Layer).Cargo = &Hold;
    AI_Units::Order_Mine_Layer(Probe_At(Layer));
    ASSERT_EQ(Ops_Of(Layer), (std::vector<uint8_t>{Order_Move_To, Order_Launch}));
    EXPECT_EQ(Orders_Of(Layer).Get_Order(2)->Param_Byte, Cargo_Kind_Mines);
    ++Drawn[Orders_Of(Layer).Get_Order(1)->Target_Sector];
    Space_Object_List().Remove_Object(Layer);
  }
  EXPECT_EQ(Drawn.count(50), 0u) << "the full point";
  // 7 : 4 : 1 of 1200 is 700, 400 and 100.
  EXPECT_NEAR(Drawn[20], 700, 60);
  EXPECT_NEAR(Drawn[30], 400, 60);
  EXPECT_NEAR(Drawn[40], 100, 40);
}

// The opener takes a source with no own colony before one with, the one
// fewer jumps from home before the farther; a system with 10 warp points is
// never its source or destination, nor is an explored system or one with a
// warp point back; the new point lies on an empty edge sector of the source.
TEST_F(AIShipKeepingTest, WarpPointOpenerPicksSourceDestinationAndEdgeSector) {
  for (uint8_t S = 5; S <= 10; ++S) System_List().Get_System(S)->Set_Explored_By(1, false);
  for (uint8_t S = 8; S <= 10; ++S) System_List().Get_System(S)->Set_Position(S, 40, 40);  // out of reach
  Link(1, 2);
  Link(2, 3);
  // A full explored system one jump from home, which would win as a source.
  for (uint8_t N = 0; N < 10; ++N) Warp(4, static_cast<uint8_t>(20 + N), N == 0 ? 1 : 8);
  for (uint8_t N = 0; N < 10; ++N) Warp(5, static_cast<uint8_t>(20 + N), 9);  // a full unexplored one
  Warp(6, 20, 3);                                                              // 6 leads back to 3
  Planet(1, 30, 1, 1, "", 100);
  Planet(2, 30, 1, 1, "", 100);
  Empire(1).Set_Start_Sector(44);
  Lists_Of(1).AI_Border_Systems.Clear();
  std::set<uint8_t> Destinations;
  for (int32_t N = 0; N < 30; ++N) {
    const uint16_t Opener = Keeper_Ship(1, 0, 15);
    Keeper(Opener).Has_Own_Abilities = true;
    Keeper(Opener).Abilities.Add_Ability(49, "", 5, 0);
    Run_Stellar_Manipulation_Minister(1);
    const std::vector<TOrder_Seen> Got = Seen(Orders_Of(Opener));
    ASSERT_EQ(Got.size(), 2u);
    EXPECT_EQ(Got[0].Op, Order_Move_To);
    EXPECT_EQ(Got[0].System, 3) << "the nearest source without a colony that is not full";
    const uint8_t Column = Got[0].Sector % 13, Row = Got[0].Sector / 13;
    EXPECT_TRUE(Column == 0 || Column == 12 || Row == 0 || Row == 12) << int(Got[0].Sector);
    EXPECT_EQ(System_List().Get_System(3)->Count_Objects_In_Sector(Got[0].Sector), 0);
    EXPECT_EQ(Got[1].Op, Order_Open_Warp_Point);
    EXPECT_EQ(Got[1].Word, Got[1].System);
    Destinations.insert(Got[1].System);
    Space_Object_List().Remove_Object(Opener);
    AI_Working_Lists()->AI_Controlled_Vehicles.Remove(Opener);
  }
  EXPECT_EQ(Destinations, (std::set<uint8_t>{7}));

  // Every edge sector of the source taken: after 100 draws the opener goes
  // to resupply.
  for (uint8_t K = 0; K <= 12; ++K)
    for (uint8_t Sector : {K, static_cast<uint8_t>(156 + K), static_cast<uint8_t>(13 * K),
                           static_cast<uint8_t>(13 * K + 12)})
      if (System_List().Get_System(3)->Count_Objects_In_Sector(Sector) == 0) Planet(3, Sector);
  const uint16_t Opener = Keeper_Ship(1, 0, 15);
  Keeper(Opener).Has_Own_Abilities = true;
  Keeper(Opener).Abilities.Add_Ability(49, "", 5, 0);
  Run_Stellar_Manipulation_Minister(1);
  for (const TOrder_Seen& O : Seen(Orders_Of(Opener))) EXPECT_NE(O.Op, Order_Open_Warp_Point);
}

// Two planet makers take different fields while the first is on its way;
// a field in a system without a star is never taken.
TEST_F(AIShipKeepingTest, TwoPlanetMakersTakeDifferentFields) {
  galaxy_test::TProbe Star(Object_Type_Star);
  Add(Star, 3, 84);
  System_List().Get_System(3)->Update();
  std::vector<uint16_t> Fields;
  for (auto [System, Sector] : {std::pair<uint8_t, uint8_t>{3, 30}, {3, 40}, {4, 30}}) {
    TKeeper_Probe Field;
    Field.Uncolonized = true;
    Fields.push_back(Add(Field, System, Sector));
    System_List().Get_System(System)->Update();
  }
  ASSERT_TRUE(System_List().Get_System(3)->Has_Star());
  ASSERT_FALSE(System_List().Get_System(4)->Has_Star());
  Lists_Of(1);
  for (int32_t Seed = 1; Seed <= 8; ++Seed) {
    Random_State = Seed;
    const uint16_t First = Keeper_Ship(1, 0, 17);
    const uint16_t Second = Keeper_Ship(1, 0, 17);
    Run_Stellar_Manipulation_Minister(1);
    std::set<uint8_t> Taken;
    for (uint16_t Maker : {First, Second}) {
      const std::vector<TOrder_Seen> Got = Seen(Orders_Of(Maker));
      ASSERT_EQ(Got.size(), 2u);
      EXPECT_EQ(Got[0].System, 3) << "the only system with a star";
      EXPECT_EQ(Got[1].Op, Order_Create_Planet);
      Taken.insert(Got[0].Sector);
    }
    EXPECT_EQ(Taken, (std::set<uint8_t>{30, 40}));
    for (uint16_t Maker : {First, Second}) {
      Space_Object_List().Remove_Object(Maker);
      AI_Working_Lists()->AI_Controlled_Vehicles.Remove(Maker);
    }
  }
}

// A quota left for planets with only anti-ship launchers ends the walk
// without a launch.
TEST_F(AIShipKeepingTest, DroneQuotaWithoutLaunchersOfItsKindEnds) {
  TAI_Settings& Settings = Settings_Of(1);
  Settings.Drones_Kept_As_Cargo_Percent = 0;
  Settings.Anti_Planet_Drones_Per_Target = 4;
  TAI_Working_Lists& L = Lists_Of(1);
  Ministers(1).Vehicle_Type_Counts[0][37] = 10;
  Ministers(1).Vehicle_Type_Counts[1][37] = 10;
  const uint16_t Launcher = Colony(1, 20, Vehicle_Type_Drone, 38, 2);
  const uint16_t Target = Planet(2, 20, 1, 2, "", 100);
  L.AI_Enemy_Colonies.Add_Sighting(2, 20, 5, 0, 2, 3, Target);
  AI_Units::Manage_AI_Drones(1);
  EXPECT_TRUE(Ops_Of(Launcher).empty()) << "anti-ship drones wait for ship targets";
}

// Three retrofits a turn at most, to the newest buildable design of the
// ship's size and type; a design 20 date steps old or less is kept.
TEST_F(AIShipKeepingTest, RetrofitsThreeATurnAndNeverADesignTwentyStepsOld) {
  Settings_Of(1);
  const uint16_t Old = Design_Of_Type(1, Game_Date - 21 * Game_Date_Step);
  const uint16_t Recent = Design_Of_Type(1, Game_Date - 20 * Game_Date_Step);
  const uint16_t Newest = Design_Of_Type(1, Game_Date);
  ASSERT_TRUE(Vehicle_Designs.Get_Design(Newest)->Is_Buildable());
  Yard_At(1, 20, 0);
  Lists_Of(1);
  const uint16_t Kept = Keeper_Ship(1, 30, 1);
  Keeper(Kept).Design = Recent;
  Keeper(Kept).Retrofittable = true;
  std::vector<uint16_t> Old_Ships;
  for (int I = 0; I < 5; ++I) {
    Old_Ships.push_back(Keeper_Ship(1, 30, 1));
    Keeper(Old_Ships.back()).Design = Old;
    Keeper(Old_Ships.back()).Retrofittable = true;
  }
  EXPECT_FALSE(Can_Retrofit_AI_Ship(1, Kept));
  Run_Retrofit_Minister(1);
  EXPECT_TRUE(Ops_Of(Kept).empty());
  int32_t Ordered = 0;
  for (uint16_t Id : Old_Ships) {
    if (Ops_Of(Id).empty()) continue;
    ++Ordered;
    ASSERT_EQ(Seen(Orders_Of(Id)), (std::vector<TOrder_Seen>{{Order_Move_To, 1, 20, 0}, {Order_Retrofit, 1, 20, Newest}}));
  }
  EXPECT_EQ(Ordered, 3);
  // Three under way: the next turn orders none.
  Run_Retrofit_Minister(1);
  EXPECT_TRUE(Ops_Of(Old_Ships[4]).empty());
}

// Over the maintenance limit the ship of the oldest design that can reach a
// yard goes there to be scrapped, one a turn; colony ships are never
// scrapped.
TEST_F(AIShipKeepingTest, OverMaintenanceTheOldestDesignIsScrappedOneATurn) {
  Settings_Of(1);
  const uint16_t Colony_Ship = Design_Of_Type(9, 1);
  const uint16_t Stranded_Design = Design_Of_Type(1, 2);
  const uint16_t Oldest = Design_Of_Type(1, 5);
  const uint16_t Newer = Design_Of_Type(1, 10);
  Yard_At(1, 20, 0);
  TAI_Working_Lists& L = Lists_Of(1);
  const uint16_t Settler = Keeper_Ship(2, 30, 9);
  Keeper(Settler).Design = Colony_Ship;
  const uint16_t Stranded = Keeper_Ship(2, 30, 1);  // cannot move and no yard here
  Keeper(Stranded).Design = Stranded_Design;
  Keeper(Stranded).Speed = 0;
  const uint16_t Young = Keeper_Ship(2, 30, 1);
  Keeper(Young).Design = Newer;
  const uint16_t Old = Keeper_Ship(2, 30, 1);
  Keeper(Old).Design = Oldest;
  Link(1, 2);
  Run_Scrap_Minister(1);
  EXPECT_TRUE(Ops_Of(Old).empty()) << "within the limit nothing is scrapped";

  Ministers(1).Limit_Maintenance = {100, 100, 100};
  Ministers(1).Income = {0, 10, 10, 10};
  ASSERT_TRUE(Empire_Over_Maintenance(1));
  Run_Scrap_Minister(1);
  EXPECT_EQ(Seen(Orders_Of(Old)), (std::vector<TOrder_Seen>{{Order_Move_To, 1, 20, 0}, {Order_Scrap, 1, 20, 0}}));
  EXPECT_LT(L.AI_Controlled_Vehicles.Index_Of(Old), 1) << "the ministers let it go";
  for (uint16_t Id : {Settler, Stranded, Young}) EXPECT_TRUE(Ops_Of(Id).empty());
  Run_Scrap_Minister(1);
  EXPECT_EQ(Ops_Of(Young), (std::vector<uint8_t>{Order_Move_To, Order_Scrap})) << "the next turn, the next oldest";
  EXPECT_TRUE(Ops_Of(Settler).empty());
  EXPECT_TRUE(Ops_Of(Stranded).empty());
}

// An atmosphere converter on a world whose air already suits its people is
// scrapped on a tenth date, refunded at the best reclamation in its sector.
TEST_F(AIShipKeepingTest, UselessConverterIsScrappedOnTenthDatesWithTheReclamationShare) {
  galaxy_test::Load_Test_Facilities({{128, 1}});
  for (int32_t R = 1; R <= 3; ++R) Facility_Types[1].Cost.Set_Amount(R, 100);
  Empire(1).Atmosphere = 2;
  Lists_Of(1);
  const uint16_t World = Colony(1, 20, Vehicle_Type_Mine, 12, 0);
  Keeper(World).Atmosphere = 2;
  Colony_Of(World).Population = std::make_unique<TPopulation>();
  Colony_Of(World).Population->Add(1, 500);
  Colony_Of(World).Facilities->Add_Facilities(1, 2);
  // A reclamation ship in the same sector returns 80 percent.
  const uint16_t Reclaimer = Keeper_Ship(1, 20, 1);
  Keeper(Reclaimer).Has_Own_Abilities = true;
  Keeper(Reclaimer).Abilities.Add_Ability(Ability_Type_From_Name("Resource Reclamation"), "", 80, 0);
  System_List().Get_System(1)->Update();
  const int32_t Stored = Empire(1).Stored_Amounts[1];

  Game_Date = 24011;
  Run_Scrap_Minister(1);
  EXPECT_EQ(Colony_Of(World).Facilities->Get_Total_Count(), 2) << "not a tenth date";
  Game_Date = 24020;
  Run_Scrap_Minister(1);
  EXPECT_EQ(Colony_Of(World).Facilities->Get_Total_Count(), 0) << "both converters, the walk starting again";
  EXPECT_EQ(Empire(1).Stored_Amounts[1], Stored + 2 * 80);
}

}  // namespace
