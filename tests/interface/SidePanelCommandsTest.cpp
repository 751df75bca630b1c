// Which commands a side panel offers for its object, over the movement
// world's real ships, colonies, fleets and unit groups shown by the real
// main window, and how the flags reach its command buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "galaxy/StellarObjects.h"
#include "interface/MainWindowWorld.h"
#include "reports/CommandEnables.h"
#include "reports/ShipReport.h"
#include "reports/SystemReports.h"

namespace {

using main_window_test::Main_Window_World;
using namespace ship_test;
using Commands = std::vector<int32_t>;

Commands On(const TCommand_Enables& Flags) {
  Commands List;
  for (int32_t K = 1; K <= Command_Enable_Count; ++K)
    if (Command_Enabled(Flags, K)) List.push_back(K);
  return List;
}

bool Has(const Commands& List, int32_t K) { return std::find(List.begin(), List.end(), K) != List.end(); }

// The main window's command table, without the movement-log commands,
// which follow the game's movement mode whatever the panel says.
Commands Window_Commands() {
  Commands List;
  for (int32_t K = 1; K <= Command_Enable_Count; ++K)
    if ((K < 53 || K > 56) && Is_Order_Enabled(K)) List.push_back(K);
  return List;
}

const Commands Movement{1, 3, 5, 28, 29, 38, 8};

class Side_Panel_Commands : public Main_Window_World {
protected:
  void TearDown() override {
    Game_Options().Simultaneous_Movement = false;
    Main_Window_World::TearDown();
  }

  // A colony of empire 2 on a new planet of system 1.
  static TPlanet& Foreign_Colony(uint8_t Sector) {
    TPlanet& Planet = Own_Colony(Sector, "Far Shore");
    Planet.Get_Planet_Owner()->Set_Owner(2);
    return Planet;
  }

  // A ship of empire 1 without engines: speed 0.
  TShip& Base(uint8_t Sector) {
    const uint16_t Design_Id = Design("Outpost", ship_test::Frigate_Hull,
                       {ship_test::Bridge, ship_test::Crew_Quarters, ship_test::Life_Support});
    return Build(Design_Id, 1, 1, Sector);
  }
};

TEST_F(Side_Panel_Commands, EachObjectOffersTheCommandsOfItsTable) {
  TShip& Ship = Frigate(1, 1, 40);
  TShip& Mothballed = Frigate(1, 1, 41);
  Mothballed.Status = Ship_Status_Mothballed;
  TShip& Outpost = Base(42);
  TShip& Foreign = Frigate(2, 1, 43);
  TPlanet& Colony = Own_Colony(44);
  TPlanet& Theirs = Foreign_Colony(45);
  ASSERT_GT(Ship.Get_Speed(), 0);
  ASSERT_EQ(Outpost.Get_Speed(), 0);

  // Another's objects switch everything off.
  EXPECT_EQ(On(Ship_Command_Enables(Foreign, false)), Commands{});
  EXPECT_EQ(On(Planet_Command_Enables(Theirs)), Commands{});
  // A mothballed ship: scrap only, and the order commands while it has orders.
  EXPECT_EQ(On(Ship_Command_Enables(Mothballed, false)), Commands{9});
  Mothballed.Get_Orders()->Add_Order(Order_Move_To, 1, 50, 0, 0, "");
  EXPECT_EQ(On(Ship_Command_Enables(Mothballed, false)), (Commands{9, 30, 36}));
  // A base: the standing commands but no movement.
  const Commands Base_On = On(Ship_Command_Enables(Outpost, false));
  for (const int32_t K : {37, 26, 7, 32, 57}) EXPECT_TRUE(Has(Base_On, K)) << K;
  for (const int32_t K : Movement) EXPECT_FALSE(Has(Base_On, K)) << K;
  EXPECT_FALSE(Has(Base_On, 2));
  // A moving ship moves; waypoints add "Move To Waypoint", never in a simulation.
  const Commands Ship_On = On(Ship_Command_Enables(Ship, false));
  for (const int32_t K : Movement) EXPECT_TRUE(Has(Ship_On, K)) << K;
  EXPECT_FALSE(Has(Ship_On, 2));
  EXPECT_FALSE(Has(Ship_On, 30));
  Empires()[1]->Set_Waypoint(1, "Home", 1, 10);
  EXPECT_TRUE(Has(On(Ship_Command_Enables(Ship, false)), 2));
  EXPECT_FALSE(Has(On(Ship_Command_Enables(Ship, true)), 2));
  // An own colony.
  const Commands Colony_On = On(Planet_Command_Enables(Colony));
  for (const int32_t K : {37, 32, 9, 57, 64, 33}) EXPECT_TRUE(Has(Colony_On, K)) << K;
  EXPECT_FALSE(Has(Colony_On, 30));
  // Launch/Recover never in a simultaneous game.
  Game_Options().Simultaneous_Movement = true;
  EXPECT_FALSE(Has(On(Ship_Command_Enables(Ship, false)), 33));
  EXPECT_FALSE(Has(On(Planet_Command_Enables(Colony)), 33));
}

TEST_F(Side_Panel_Commands, FleetsMoveAtTheirSlowestAndAnEmptyFleetCountsAsMoving) {
  TShip& A = Frigate(1, 1, 60);
  TShip& B = Frigate(1, 1, 60);
  TFleet& Moving = Fleet_Of_Ships(1, {&A, &B});
  const Commands Moving_On = On(Fleet_Command_Enables(&Moving));
  for (const int32_t K : Movement) EXPECT_TRUE(Has(Moving_On, K)) << K;
  for (const int32_t K : {37, 26, 27, 41, 9, 7, 6, 32, 25, 34, 35, 57, 33}) EXPECT_TRUE(Has(Moving_On, K)) << K;

  TShip& C = Base(61);
  TShip& D = Base(61);
  TFleet& Standing = Fleet_Of_Ships(1, {&C, &D});
  const Commands Standing_On = On(Fleet_Command_Enables(&Standing));
  for (const int32_t K : Movement) EXPECT_FALSE(Has(Standing_On, K)) << K;

  TFleet Draft(Empires()[1]);
  Draft.Set_Up("Empty", 1, 62, false);
  TFleet& Empty = *Empires()[1]->Fleets->Get_Fleet(Empires()[1]->Fleets->Add_Fleet(Draft));
  int32_t Left = 0;
  int32_t Speed = 0;
  Fleet_Panel_Movement(Empty, Left, Speed);
  EXPECT_EQ(Left, 999);
  EXPECT_EQ(Speed, 999);
  const Commands Empty_On = On(Fleet_Command_Enables(&Empty));
  for (const int32_t K : Movement) EXPECT_TRUE(Has(Empty_On, K)) << K;
  // Another empire's fleet: nothing.
  TShip& E = Frigate(2, 1, 63);
  EXPECT_EQ(On(Fleet_Command_Enables(&Fleet_Of_Ships(2, {&E}))), Commands{});
}

TEST_F(Side_Panel_Commands, UnitGroupsOfferTheirColumns) {
  const uint16_t Mine = Design("Mine", unit_test::Mine_Hull, {});
  const uint16_t Eye = Design("Eye", unit_test::Satellite_Hull, {});
  const uint16_t Wasp = Design("Wasp", unit_test::Fighter_Hull, {ship_test::Engine});
  const uint16_t Hornet = Design("Hornet", unit_test::Drone_Hull, {ship_test::Engine});
  auto& Mines = Add_Group<TMine_Field>(Mine, 3, 1, 1, 70);
  auto& Satellites = Add_Group<TSatellite_Group>(Eye, 3, 1, 1, 71);
  auto& Fighters = Add_Group<TFighter_Group>(Wasp, 3, 1, 1, 72);
  auto& Drones = Add_Group<TDrone_Group>(Hornet, 3, 1, 1, 73);
  ASSERT_GT(Fighters.Get_Speed(), 0);
  EXPECT_EQ(On(Group_Command_Enables(Mines, false)), (Commands{9, 57}));
  EXPECT_EQ(On(Group_Command_Enables(Satellites, false)), (Commands{9, 57}));
  // Tankless fighters are low on supply: no Sentry. They never warp.
  ASSERT_TRUE(Fighters.Is_Low_On_Supply());
  EXPECT_EQ(On(Group_Command_Enables(Fighters, false)), (Commands{1, 5, 8, 9, 26, 28, 29, 38, 57}));
  EXPECT_EQ(On(Group_Command_Enables(Drones, false)), (Commands{8, 9, 57}));
  // Orders add their commands: the drone group views them only.
  for (TSpace_Object* Group : {static_cast<TSpace_Object*>(&Fighters), static_cast<TSpace_Object*>(&Drones)})
    Group->Get_Orders()->Add_Order(Order_Move_To, 1, 80, 0, 0, "");
  EXPECT_TRUE(Has(On(Group_Command_Enables(Fighters, false)), 39));
  EXPECT_EQ(On(Group_Command_Enables(Drones, false)), (Commands{8, 9, 36, 57}));
  // Another empire's group: nothing.
  EXPECT_EQ(On(Group_Command_Enables(Add_Group<TMine_Field>(Mine, 1, 2, 1, 74), false)), Commands{});
}

// The flags reach the main window's buttons on a load, except from a
// panel loaded as a dialog; a star and a system switch every button off.
TEST_F(Side_Panel_Commands, APanelsFlagsReachTheButtonsUnlessItIsADialog) {
  TShip& Ship = Frigate(1, 1, 40);
  TShip& Foreign = Frigate(2, 1, 41);
  Select(1, 40);
  ASSERT_EQ(Get_Overlay_Kind(), Report_Ship);
  const Commands Shown = Window_Commands();
  EXPECT_EQ(Shown, On(Ship_Command_Enables(Ship, false)));
  ASSERT_FALSE(Shown.empty());

  TFrm_Ship_Report Dialog(nullptr);
  Dialog.Load_Object(Foreign, true, false);
  EXPECT_EQ(Window_Commands(), Shown);

  TStar Star;
  TFrm_Star_Report Star_Panel(nullptr);
  Star_Panel.Load_Object(Star, false);
  EXPECT_EQ(Window_Commands(), Commands{});
  Select(1, 40);
  ASSERT_FALSE(Window_Commands().empty());
  Select(1, 100);  // an empty sector: the system's panel
  ASSERT_EQ(Get_Overlay_Kind(), Report_System);
  EXPECT_EQ(Window_Commands(), Commands{});
}

}  // namespace
