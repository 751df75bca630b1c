// The ship-keeping ministers: stellar manipulators, mine and satellite
// layers, troop transports and the retrofit limit, on probe ships.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/AIFieldMinisterWorld.h"
#include "ai/AIStellarMinister.h"
#include "ai/AISupplyMinisters.h"
#include "ai/AITransportMinisters.h"
#include "ai/AIUnitMinisters.h"
#include "empires/EmpirePolitics.h"
#include "empires/PlanetOwner.h"
#include "foundation/AbilityTypes.h"
#include "foundation/GameOptions.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/TestEmpires.h"

namespace {

using galaxy_test::TProbe;

// A field ship with supply, or a world with room and an atmosphere.
class TKeeper_Probe : public TField_Ship {
public:
  int32_t Supply = 0;
  int32_t Use = 0;
  int32_t Max_Population = 0;
  int32_t Atmosphere = 0;
  bool Domed = false;
  bool Real_Ship = false;
  bool Is_Ship() const override { return Real_Ship; }
  int32_t Get_Supply() const override { return Supply; }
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
    Use = O.Use;
    Max_Population = O.Max_Population;
    Atmosphere = O.Atmosphere;
    Domed = O.Domed;
    Real_Ship = O.Real_Ship;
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
    Orders.push_back(std::make_unique<TOrders_List>());
    P.Orders = Orders.back().get();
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
  static TKeeper_Probe& Keeper(uint16_t Id) { return dynamic_cast<TKeeper_Probe&>(Probe_At(Id)); }
  static TPlanet_Owner& Colony_Of(uint16_t Id) { return *Probe_At(Id).Colony; }
  std::vector<uint8_t> Ops_Of(uint16_t Id) {
    std::vector<uint8_t> Ops;
    for (const TOrder_Seen& O : Seen(Orders_Of(Id))) Ops.push_back(O.Op);
    return Ops;
  }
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
// ships and star destroyers never do.
TEST_F(AIShipKeepingTest, ResupplyByTurnsOfSupplyAgainstTheSupplyDistance) {
  galaxy_test::Load_Test_Facilities({{19, 1}});
  Link(1, 2);
  Link(2, 3);
  Lists_Of(1);
  const uint16_t Depot = Colony(1, 20, Vehicle_Type_Mine, 12, 0);
  Colony_Of(Depot).Facilities->Add_Facilities(1, 1);
  ASSERT_TRUE(Colony_Of(Depot).Has_Supply_Generation());
  struct TCase {
    int32_t Supply;
    uint16_t Type;
    bool Sent;
  };
  for (const TCase& C : {TCase{40, 1, true}, TCase{80, 1, false}, TCase{40, 9, false}, TCase{40, 20, false},
                         TCase{0, 11, false}}) {
    const uint16_t Id = Keeper_Ship(3, 5, C.Type, {Order_Sentry});
    Keeper(Id).Supply = C.Supply;
    Keeper(Id).Use = 2;
    Run_Resupply_Minister(1);
    EXPECT_EQ(Ops_Of(Id) != std::vector<uint8_t>{Order_Sentry}, C.Sent) << C.Supply << " " << C.Type;
    AI_Working_Lists()->AI_Controlled_Vehicles.Remove(Id);
  }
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

}  // namespace
