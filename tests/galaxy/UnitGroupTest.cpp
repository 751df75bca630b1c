/*
 * Checks the four kinds of unit group, mine fields, satellites, fighters and drones, against a
 * small test world with real empires, systems and ship designs. Most tests build a design from
 * components, place a group of it with Add_Group (), change the group's supply, place, owner or
 * units, and then read back the derived values. Unless told otherwise Add_Group () places the
 * group for empire 1 in system 1, sector 84, and many expected numbers rest on that. The last part
 * turns groups into byte records and reads them back, also in older layouts and with spoiled
 * values. Designs, settings, the object list and File_Version are shared state, so they have to be
 * set before the group or the read that depends on them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Io.h"
#include "foundation/Stratagems.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/UnitGroupWorld.h"

// The hook table declares TFont as a class, the canvas defines it as a struct.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmismatched-tags"
#endif
#include "foundation/InterfaceHooks.h"
#include "platform/Canvas.h"
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace {

using namespace unit_test;

class Unit_Groups : public Unit_World {};

// --- fixed answers ----------------------------------------------------------------------------------------

TEST_F(Unit_Groups, EachClassAnswersItsFixedQuestions) {
  // One row per class. Empty_Type_Id is the type answered while the group holds no units, so it
  // has to be compared before any are added.
  struct Case {
    std::unique_ptr<TUnitGroupBase> Group;
    const char* Name;
    uint16_t Empty_Type_Id;
    bool Detection, Mine_Field, Self_Destruct, Joins_Fleet, Ship_Or_Drone;
    const char* Three_Text;
  };
  Case Cases[] = {
      {std::make_unique<TMine_Field>(), "Minefield", 24, false, true, true, false, false, "3 Mines"},
      {std::make_unique<TSatellite_Group>(), "Satellite Group", 25, true, false, true, false, false, "3 Satellites"},
      {std::make_unique<TFighter_Group>(), "Fighter Group", 28, true, false, false, true, false, "3 Fighters"},
      {std::make_unique<TDrone_Group>(), "Drone", 38, true, false, true, false, true, "3 Drones"},
  };
  // The checks up to Is_Unused () need a group as constructed. Only then do three units go in, for
  // the count text and the sort key.
  for (Case& C : Cases) {
    TUnitGroupBase& G = *C.Group;
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(G.Get_Name(), C.Name);
    EXPECT_EQ(G.Get_Design_Type_Id(), C.Empty_Type_Id);
    EXPECT_EQ(G.Has_Detection(), C.Detection);
    EXPECT_EQ(G.Is_Mine_Field(), C.Mine_Field);
    EXPECT_EQ(G.Can_Self_Destruct(), C.Self_Destruct);
    EXPECT_EQ(G.Can_Join_Fleet(), C.Joins_Fleet);
    EXPECT_EQ(G.Is_Ship_Or_Drone(), C.Ship_Or_Drone);
    EXPECT_TRUE(G.Can_Take_Orders() && G.Is_Unit_Group() && G.Is_Group());
    EXPECT_TRUE(G.Is_Unused());
    G.Units->Add_Units(0, 3);
    EXPECT_EQ(G.Get_Count_Text(), C.Three_Text);
    EXPECT_EQ(G.Get_Size_Sort_Key(), 103);
  }
  // The count text has a singular form: three units give "3 Drones", one gives "1 Drone" without
  // the s.
  TDrone_Group One;
  One.Units->Add_Units(0, 1);
  EXPECT_EQ(One.Get_Count_Text(), "1 Drone");
}

// --- derived values --------------------------------------------------------------------------------------

TEST_F(Unit_Groups, SpeedIsTheSlowestDesignAndACrawlWithoutSupply) {
  // The group's speed is the minimum over its designs: four engines against six gives 4, whatever
  // the number of units of each.
  const uint16_t Slow = Design("Slow", Fighter_Hull, {Engine, Engine, Engine, Engine, Fuel_Tank});
  const uint16_t Fast = Design("Fast", Fighter_Hull, {Engine, Engine, Engine, Engine, Engine, Engine, Fuel_Tank});
  TFighter_Group& G = Add_Group<TFighter_Group>(Fast, 2);
  G.Units->Add_Units(Slow, 3);
  // Resupply () comes after the second design joins, so the full amount counts both: 2 + 3 units
  // with one tank each.
  G.Resupply();
  EXPECT_EQ(G.Speed, 4);
  EXPECT_EQ(G.Supply, 2500u);  // five tanks of 500
  G.Set_Supply(0);
  EXPECT_EQ(G.Speed, 1);  // a fighter group slows at once
  // A group without units has neither speed nor tanks. The first Update_Derived () starts with 10
  // supply and gives speed 0 while cutting the supply to 0. The second starts with no supply, so
  // the crawl speed of 1 applies. The two calls therefore differ although the units did not
  // change.
  TFighter_Group Empty;
  Empty.Supply = 10;
  Empty.Update_Derived();
  EXPECT_EQ(Empty.Speed, 0);
  EXPECT_EQ(Empty.Supply, 0u);  // no tank holds it
  Empty.Update_Derived();
  EXPECT_EQ(Empty.Speed, 1);
}

TEST_F(Unit_Groups, SensorLevelsComeFromTheUnitsWithAFloorInTheFirstKind) {
  // The Sensor_Array gives level 4 in kind 2 and nothing in kind 1, where the floor of 1 shows.
  // The second argument of Get_Concealment () asks for the level the units' devices can give,
  // whether or not the group is cloaked at the moment; with false the current state counts. The
  // cloak device here works in kind 1 only, so kind 2 stays at 1 even after Cloak ().
  TSatellite_Group& G = Add_Group<TSatellite_Group>(Design("Eye", Satellite_Hull, {Sensor_Array, Cloak_Device}), 2);
  EXPECT_EQ(G.Get_Detection(1), 1);
  EXPECT_EQ(G.Get_Detection(2), 4);
  EXPECT_EQ(G.Get_Concealment(1, true), 5);
  EXPECT_EQ(G.Get_Concealment(1, false), 1);  // in plain view until cloaked
  EXPECT_TRUE(G.Can_Cloak());
  G.Cloak();
  EXPECT_EQ(G.Get_Concealment(1, false), 5);
  EXPECT_EQ(G.Get_Concealment(2, false), 1);
}

// --- supply ---------------------------------------------------------------------------------------------------

TEST_F(Unit_Groups, LowSupplyIsMeasuredPerUnit) {
  // With this setting the limit comes out at 10 per unit. The division drops the remainder, so the
  // same 55 supply is low for six fighters (9 each) but not for five (11 each).
  Game_Settings->Supply_Amount_For_Low_Supply_Warning = 100;
  TFighter_Group& G = Add_Group<TFighter_Group>(Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank}), 6);
  G.Supply = 55;
  EXPECT_TRUE(G.Is_Low_On_Supply());  // 55 div 6 = 9 < 10
  G.Units->Remove_Units(1, 1);
  EXPECT_FALSE(G.Is_Low_On_Supply());  // 11 each
  G.Units->Clear();
  // An empty group has no unit count to divide by and must simply answer no.
  EXPECT_FALSE(G.Is_Low_On_Supply());
}

TEST_F(Unit_Groups, PerTurnUsageIsPerFighterButOnePerDroneGroup) {
  Game_Settings->Fighter_Supply_Usage_Per_Turn = 10;
  Game_Settings->Drone_Supply_Usage_Per_Turn = 200;
  TFighter_Group& F = Add_Group<TFighter_Group>(Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank, Fuel_Tank}), 3);
  const uint32_t Fighter_Start = F.Supply;
  F.Use_Cloak_Supply();
  // Three fighters at 10 each spend 30 together.
  EXPECT_EQ(F.Supply, Fighter_Start - 30);
  F.Cloaked = true;  // cloaked units spend nothing in this step
  F.Use_Cloak_Supply();
  EXPECT_EQ(F.Supply, Fighter_Start - 30);

  const uint16_t Drone = Design("Dart", Drone_Hull, {Engine, Fuel_Tank, Fuel_Tank});
  TDrone_Group& One = Add_Group<TDrone_Group>(Drone, 1);
  TDrone_Group& Twenty = Add_Group<TDrone_Group>(Drone, 20, 1, 1, 85);
  One.Use_Cloak_Supply();
  Twenty.Use_Cloak_Supply();
  // Each Dart carries two tanks of 500. The lone drone goes from 1000 to 800, and the twenty go
  // from 20000 to 19800: the charge of 200 falls on the group, not on its units.
  EXPECT_EQ(One.Supply, 800u);
  EXPECT_EQ(Twenty.Supply, 20u * 1000 - 200);
}

TEST_F(Unit_Groups, ACloakedDroneThatRunsDryDecloaksAndSlowsOnlyLater) {
  TDrone_Group& D = Add_Group<TDrone_Group>(Design("Dart", Drone_Hull, {Engine, Engine, Fuel_Tank, Cloak_Device}), 1);
  TFighter_Group& F =
      Add_Group<TFighter_Group>(Design("Wisp", Fighter_Hull, {Engine, Engine, Fuel_Tank, Cloak_Device}), 1, 1, 1, 85);
  D.Cloak();
  F.Cloak();
  // Far more than the single tank of 500 holds, so the supply ends at zero instead of wrapping
  // around the unsigned amount. Running dry takes the cloak from both groups.
  D.Use_Supply(100000);
  F.Use_Supply(100000);
  EXPECT_FALSE(D.Is_Cloaked());
  EXPECT_FALSE(F.Is_Cloaked());
  EXPECT_TRUE(D.Is_Drone_Out_Of_Supply());
  // The drone keeps the speed of its two engines until the derived values are worked out again,
  // while the fighter drops to the crawl within Use_Supply () itself.
  EXPECT_EQ(D.Speed, 2);
  EXPECT_EQ(F.Speed, 1);
  D.Update_Derived();
  EXPECT_EQ(D.Speed, 1);
}

TEST_F(Unit_Groups, EndlessSupplyComesFromAReactorNotFromTheAmount) {
  // A finite tank that holds exactly 60000 is full, not endless.
  TFighter_Group& Tank = Add_Group<TFighter_Group>(Design("Tanker", Fighter_Hull, {Engine, Big_Tank}), 1);
  // The reactor group further down stands at 60000 as well, so the amount cannot tell the two
  // apart and the answer must come from the units' abilities. The checks after this one need
  // exactly this starting value.
  ASSERT_EQ(Tank.Supply, 60000u);
  EXPECT_FALSE(Tank.Has_Endless_Supply());
  EXPECT_EQ(Tank.Get_Supply_Text(), "60000/60000");
  Tank.Use_Supply(100);
  EXPECT_EQ(Tank.Supply, 59900u);
  Tank.Supply = 60000;
  Tank.Consume_Turn_Supply();  // spends what its engine uses, no reactor rule
  // The two bounds pin the spending to between 1 and 999 without fixing what an engine uses, so
  // the component's figure can change within that range.
  EXPECT_LT(Tank.Supply, 60000u);
  EXPECT_GT(Tank.Supply, 59000u);

  TDrone_Group& Reactor_Group =
      Add_Group<TDrone_Group>(Design("Core", Drone_Hull, {Engine, Reactor}), 1, 1, 1, 85);
  EXPECT_TRUE(Reactor_Group.Has_Endless_Supply());
  EXPECT_EQ(Reactor_Group.Get_Supply_Text(), "Endless");
  Reactor_Group.Use_Supply(100);
  // The spent 100 leaves no trace: with a reactor aboard the amount stays at its ceiling.
  EXPECT_EQ(Reactor_Group.Supply, 60000u);
  // The reactor units are gone: the small tank starts again empty, then refills.
  Reactor_Group.Units->Clear();
  Reactor_Group.Units->Add_Units(Design("Small", Drone_Hull, {Engine, Fuel_Tank}), 1);
  Reactor_Group.Consume_Turn_Supply();
  // 500 is what the one Fuel_Tank holds, so nothing of the reactor's 60000 carries over to the new
  // units.
  EXPECT_EQ(Reactor_Group.Supply, 500u);
}

TEST_F(Unit_Groups, FightersResupplyAtAFriendlyColonyDronesNever) {
  // The depot type needs its entry in Facility_Types before the colony can be given facility 1.
  auto Depot_Facility = std::make_unique<TFacility>();
  Depot_Facility->Id = 1;
  Depot_Facility->Name = "Depot";
  Depot_Facility->Family = 1;
  Depot_Facility->Abilities.Add_Ability(19, "Supply", 1, 0);
  Facility_Types.Put_Last(1, std::move(Depot_Facility));
  TPlanet Planet;
  Planet.Set_Planet(0, "Depot", {0, 0, 0}, 1.0);
  Planet.Set_Location(1, 60);
  TPlanet_Owner Record(&Planet);
  Record.Set_Up_Colony(1, 100, "Colony", false);
  Planet.Create_Colony(Record);
  const uint16_t Planet_Id = Space_Object_List().Add_Object(Planet);
  // The facility goes to the object looked up by its id, not to the local Planet, and before the
  // system's Update (), so that the update finds the depot on the colony.
  Space_Object_List().Get_Object(Planet_Id)->Get_Planet_Owner()->Facilities->Add_Facilities(1, 1);
  System_List().Get_System(1)->Update();

  TFighter_Group& F = Add_Group<TFighter_Group>(Design("Wasp", Fighter_Hull, {Engine, Engine, Fuel_Tank}), 1, 1, 1, 60);
  TDrone_Group& D = Add_Group<TDrone_Group>(Design("Dart", Drone_Hull, {Engine, Engine, Fuel_Tank}), 1, 1, 1, 60);
  // Both groups start at 7 in the depot's sector, far below their tank of 500, so a refill cannot
  // be missed. Two engines give two movement points, of which one is used and one is left.
  F.Supply = D.Supply = 7;
  F.Restore_Movement();
  D.Restore_Movement();
  F.Use_Movement_Point();
  D.Use_Movement_Point();
  EXPECT_EQ(F.Supply, 500u);
  EXPECT_EQ(D.Supply, 7u);
  EXPECT_EQ(F.Movement_Left, 1);
  // The facility types are a shared table, so the depot is taken out again before another test
  // fills it.
  Clear_Facilities();
}

// --- movement ----------------------------------------------------------------------------------------------

TEST_F(Unit_Groups, StillGroupsMoveOnlyOnDayOneWithOrders) {
  TMine_Field Mines;
  TSatellite_Group Satellites;
  // The casts give the braced list a single element type; pointers to two different classes would
  // not let the loop deduce one.
  for (TUnitGroupBase* G : {static_cast<TUnitGroupBase*>(&Mines), static_cast<TUnitGroupBase*>(&Satellites)}) {
    EXPECT_FALSE(G->Can_Move(1));
    // A blank order is enough: what counts is that the order list is not empty. Even then only day
    // 1 allows a move.
    G->Orders->Add_Order_Copy(TOrder());
    EXPECT_TRUE(G->Can_Move(1));
    EXPECT_FALSE(G->Can_Move(2));
  }
}

TEST_F(Unit_Groups, MovingGroupsFillTheirAccumulatorAndTurnToTheirHeading) {
  TDrone_Group& D = Add_Group<TDrone_Group>(Design("Dart", Drone_Hull, {Engine, Engine, Engine, Fuel_Tank}), 1);
  D.Restore_Movement();
  EXPECT_FALSE(D.Can_Move(2));
  // Each step adds speed divided by the number of steps: three engines over 30 steps give 0.1, so
  // two calls make 0.2. Restored movement points alone do not allow a move on day 2; the
  // accumulator has to reach 1 first.
  D.Try_Move_Step(30);
  D.Try_Move_Step(30);
  EXPECT_DOUBLE_EQ(D.Movement_Fraction, 0.2);
  D.Movement_Fraction = 1.0;
  EXPECT_TRUE(D.Can_Move(5));
  D.Set_Location(1, 85);  // one step east
  // Set_Location () keeps the place it leaves, here the default sector 84, and takes the facing
  // from the step between the two sectors. Between systems there is no such step, so the old
  // facing stands.
  EXPECT_EQ(D.Previous_Sector, 84);
  const uint8_t East = D.Facing;
  D.Set_Location(2, 0);  // a jump keeps the facing
  EXPECT_EQ(D.Facing, East);
  EXPECT_EQ(D.Previous_System, 1);
  // Neither the steps nor the two calls of Set_Location () used up a movement point; those are
  // spent separately.
  EXPECT_EQ(D.Get_Movement_Text(), "3/3");
}

// --- names, fleets, copies ---------------------------------------------------------------------------------

TEST_F(Unit_Groups, DroneGroupsAreNamedByTheirEmpiresCounter) {
  TMinisters& Ministers = *Empires()[1]->Ministers;
  Ministers.Drone_Group_Counter = 6;
  TDrone_Group D;
  D.Init_Drone_Group(1);
  // The counter is raised before it is used: 6 becomes 7, and the name pads it to four digits.
  EXPECT_EQ(D.Name, "Drone 0007");
  EXPECT_EQ(Ministers.Drone_Group_Counter, 7);
  TDrone_Group Stray;
  // Without an empire record there is no counter to draw from, so the name stays without a number.
  Stray.Init_Drone_Group(5);  // no record for empire 5
  EXPECT_EQ(Stray.Name, "Drone");
}

TEST_F(Unit_Groups, FighterGroupsJoinFleetsDronesNever) {
  TFighter_Group& F = Add_Group<TFighter_Group>(Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank}), 2);
  EXPECT_EQ(F.Get_Fleet_Name(), "None");
  TFleet Draft(Empires()[1]);
  Draft.Set_Up("Wing", 1, 84, false);
  // Add_Fleet () returns the id by which the fleet is known from here on. Later checks read the
  // fleet from the empire's list, not from Draft.
  const uint16_t Fleet = Empires()[1]->Fleets->Add_Fleet(Draft);
  F.Set_Fleet(Fleet, true, true);
  EXPECT_EQ(F.Get_Fleet_Name(), "Wing");
  F.Set_Location(1, 85);
  // Moving the member moved its fleet too, from sector 84 to 85.
  EXPECT_EQ(Empires()[1]->Fleets->Get_Fleet(Fleet)->Sector, 85);
  // An id that leads to no fleet gives an empty name, which differs from the "None" of a group
  // that is in no fleet.
  F.Set_Fleet(77, false, false);
  EXPECT_EQ(F.Get_Fleet_Name(), "");

  TDrone_Group D;
  // The id is written straight into the field, since Set_Fleet () does nothing on a drone group:
  // the 4 survives the call with 9.
  D.Fleet_Id = 4;
  D.Set_Fleet(9, true, true);
  EXPECT_EQ(D.Fleet_Id, 4);
  EXPECT_EQ(D.Get_Fleet_Name(), "");
}

TEST_F(Unit_Groups, CopiesTakeEveryRecordFieldButAFightersCloak) {
  TDrone_Group& D = Add_Group<TDrone_Group>(Design("Dart", Drone_Hull, {Engine, Fuel_Tank}), 2);
  D.Name = "Drone 0042";
  D.Movement_Left = 1;
  D.Facing = 3;
  D.Fleet_Id = 9;
  D.Movement_Fraction = 0.75;
  D.Minister_Control = true;
  D.Cloaked = true;
  D.Changed = true;
  D.Orders->Add_Order_Copy(TOrder());
  // This differs from the current place (1, 84), so the copy shows whether Assign () carries the
  // previous place over or overwrites it while placing the copy.
  D.Set_Previous_Location(2, 7);
  TDrone_Group Copy;
  Copy.Assign(D, 99);
  EXPECT_EQ(Copy.Id, 99);
  EXPECT_TRUE(Copy.Is_At(1, 84));
  EXPECT_EQ(Copy.Name, "Drone 0042");
  EXPECT_EQ(Copy.Owner, 1);
  EXPECT_EQ(Copy.Supply, D.Supply);
  EXPECT_EQ(Copy.Speed, D.Speed);
  EXPECT_EQ(Copy.Movement_Left, 1);
  EXPECT_EQ(Copy.Facing, 3);
  EXPECT_EQ(Copy.Fleet_Id, 9);
  EXPECT_EQ(Copy.Movement_Fraction, 0.75);
  EXPECT_TRUE(Copy.Minister_Control);
  EXPECT_TRUE(Copy.Changed);
  // Drones lose the cloak in a copy as well, although it was set on the source; the satellites
  // below keep theirs. Code that copies groups cannot count on the cloak surviving for each class.
  EXPECT_FALSE(Copy.Cloaked);
  EXPECT_EQ(Copy.Units->Get_Unit_Count(), 2);
  EXPECT_EQ(Copy.Orders->Count(), 1);
  EXPECT_EQ(Copy.Previous_System, 2);
  EXPECT_EQ(Copy.Previous_Sector, 7);

  TSatellite_Group& S = Add_Group<TSatellite_Group>(Design("Eye", Satellite_Hull, {Sensor_Array}), 4);
  S.Cloaked = true;
  TSatellite_Group Sat_Copy;
  Sat_Copy.Assign(S, 5);
  EXPECT_TRUE(Sat_Copy.Cloaked);
  EXPECT_EQ(Sat_Copy.Detection_Levels, S.Detection_Levels);
  // The source must be of the same class: a drone group cannot be assigned to a satellite group.
  EXPECT_THROW(Sat_Copy.Assign(D, 5), Exception);
}

TEST_F(Unit_Groups, ClearFreesTheCellAndSetOwnerDropsOrders) {
  TFighter_Group& F = Add_Group<TFighter_Group>(Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank}), 2);
  F.Orders->Add_Order_Copy(TOrder());
  // Handing the group over drops its orders, so the new owner does not carry out what the old one
  // planned.
  F.Set_Owner(2);
  EXPECT_EQ(F.Owner, 2);
  EXPECT_EQ(F.Orders->Count(), 0);
  F.Minister_Control = true;
  F.Clear();
  EXPECT_TRUE(F.Is_Unused());
  EXPECT_FALSE(F.Minister_Control);
  EXPECT_EQ(F.Units->Count(), 0);
  // System 0 means the group is nowhere. The object itself stays readable after Clear ().
  EXPECT_EQ(F.System, 0);
}

// --- combat ---------------------------------------------------------------------------------------------

TEST_F(Unit_Groups, TrackingCoversEveryUnit) {
  TFighter_Group& F = Add_Group<TFighter_Group>(Design("Wasp", Fighter_Hull, {Engine, Tracker}), 8);
  // The values fit the larger of the unit count and the tracker's own figure: eight units give 8,
  // a single one falls back to the tracker's 2, and a group without either still gives 1.
  EXPECT_EQ(F.Get_Multiplex_Tracking(), 8);
  F.Units->Remove_Units(1, 7);
  F.Update_Derived();
  EXPECT_EQ(F.Get_Multiplex_Tracking(), 2);
  TMine_Field Bare;
  EXPECT_EQ(Bare.Get_Multiplex_Tracking(), 1);
}

TEST_F(Unit_Groups, ToHitIsTheBestDesignPlusTheRacePercent) {
  TFighter_Group& F = Add_Group<TFighter_Group>(Design("Aimed", Fighter_Hull, {Engine, Sight_A}), 1);
  F.Units->Add_Units(Design("Keen", Fighter_Hull, {Engine, Sight_B}), 1);
  // The sights of the two designs do not add up; the better one, 20, counts. A race percent of 100
  // is neutral, so 110 would give 30. Without an empire record the race part is left out.
  EXPECT_EQ(F.Get_To_Hit_Offense(), 20 + Empires()[1]->Race_Traits->Get_Ship_Attack_Percent() - 100);
  F.Owner = 9;  // no empire record
  EXPECT_EQ(F.Get_To_Hit_Offense(), 20);
  EXPECT_EQ(F.Get_To_Hit_Defense(), 0);
}

TEST_F(Unit_Groups, AGroupHitUntilItsLastUnitDiesLeavesTheList) {
  auto Plate = std::make_unique<TShip_Component>();
  Plate->Id = 40;
  Plate->Name = "Plate";
  Plate->Tonnage_Structure = 10;
  Ship_Components.Put_Last(40, std::move(Plate));
  TMine_Field& M = Add_Group<TMine_Field>(Design("Mine", Mine_Hull, {40}), 1);
  ASSERT_GT(M.Get_Structure(), 0);
  // The id is saved first, because the fatal hit clears the group that M refers to. The list still
  // answers for that id afterwards, with an unused object.
  const uint16_t Id = M.Id;
  int32_t Carried = 0;
  EXPECT_TRUE(M.Take_Damage(1, 100000, &Space_Object_List(), true, Carried, 0, 0));
  EXPECT_TRUE(Space_Object_List().Get_Object(Id)->Is_Unused());
}

TEST_F(Unit_Groups, ScannedByAnObjectOfTheEmpireInRange) {
  TSatellite_Group& Target = Add_Group<TSatellite_Group>(Design("Eye", Satellite_Hull, {Sensor_Array}), 1, 2, 1, 0);
  EXPECT_FALSE(Target.Is_Scanned_By(1));
  Add_Group<TSatellite_Group>(Design("Far Eye", Satellite_Hull, {Long_Scanner}), 1, 1, 1, 3);
  // The scanner counts only after the system's Update (). It stands three sectors along from the
  // target, within its range. Empire 2 gets no for an answer since its one object here is the
  // target itself, which has no Long_Scanner.
  System_List().Get_System(1)->Update();
  EXPECT_TRUE(Target.Is_Scanned_By(1));
  EXPECT_FALSE(Target.Is_Scanned_By(2));
}

TEST_F(Unit_Groups, AFleetMembersStrategyIsTheFleetsWithoutFallingBack) {
  const uint16_t Wasp = Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank});
  TFighter_Group& F = Add_Group<TFighter_Group>(Wasp, 2);
  // An empire without any stratagem would leave the design with none, and the comparisons with Own
  // would prove nothing.
  if (Empires()[1]->Stratagems->Count() == 0) Empires()[1]->Stratagems->Add(TStratagem());
  const TStratagem* Own = Vehicle_Designs.Get_Design(Wasp)->Get_Stratagem();
  ASSERT_NE(Own, nullptr);
  EXPECT_EQ(F.Get_Combat_Strategy(true), Own);
  TFleet Draft(Empires()[1]);
  Draft.Set_Up("Wing", 1, 84, false);
  Draft.Set_Strategy(0);  // a fleet without a strategy
  F.Set_Fleet(Empires()[1]->Fleets->Add_Fleet(Draft), true, true);
  // Strategy 0 in the fleet gives null instead of the design's strategy, so a caller that passes
  // true must expect null for a fleet member. Passing false leaves the fleet out and asks the
  // design.
  EXPECT_EQ(F.Get_Combat_Strategy(true), nullptr);
  EXPECT_EQ(F.Get_Combat_Strategy(false), Own);
}

TEST_F(Unit_Groups, RemoteMiningIsTheBestDesignOfTheGroup) {
  Component(41, "Small Miner", 41, 0, {{103, 4, 0}});
  Component(42, "Big Miner", 42, 0, {{103, 9, 0}, {105, 2, 0}});
  TSatellite_Group& S = Add_Group<TSatellite_Group>(Design("Small", Satellite_Hull, {41}), 5);
  S.Units->Add_Units(Design("Big", Satellite_Hull, {42}), 1);
  // Five small miners at 4 would make 20 and the whole group 29, yet the answer is 9: neither
  // units nor designs add up, and the best design decides for each resource by itself. Resource 3
  // comes from the Big Miner's second ability, and no design yields resource 2.
  EXPECT_EQ(S.Get_Remote_Resource_Generation(1), 9);
  EXPECT_EQ(S.Get_Remote_Resource_Generation(2), 0);
  EXPECT_EQ(S.Get_Remote_Resource_Generation(3), 2);
}

// --- scrapping and pictures ---------------------------------------------------------------------------------

TEST_F(Unit_Groups, SatellitesAndFightersAreScrappedAtTheirOwnersYard) {
  // The yard stands in the default sector with F, S, M and Stranger. Each refusal below has one
  // cause: a mine field cannot be scrapped even at a yard, Away is a sector off, and Stranger
  // belongs to empire 2.
  Build(Design("Dock", Station_Hull, {Yard}));
  TFighter_Group& F = Add_Group<TFighter_Group>(Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank}), 2);
  TSatellite_Group& S = Add_Group<TSatellite_Group>(Design("Eye", Satellite_Hull, {Sensor_Array}), 2);
  TMine_Field& M = Add_Group<TMine_Field>(Design("Mine", Mine_Hull, {}), 2);
  TSatellite_Group& Away = Add_Group<TSatellite_Group>(Design("Far", Satellite_Hull, {}), 2, 1, 1, 85);
  TSatellite_Group& Stranger = Add_Group<TSatellite_Group>(Design("Odd", Satellite_Hull, {}), 2, 2);
  EXPECT_TRUE(F.Can_Be_Scrapped());
  EXPECT_TRUE(S.Can_Be_Scrapped());
  EXPECT_FALSE(M.Can_Be_Scrapped());
  EXPECT_FALSE(Away.Can_Be_Scrapped());
  EXPECT_FALSE(Stranger.Can_Be_Scrapped());
  // The flag is set directly, as the design has no cloak device. A cloaked group is refused where
  // it was accepted a moment ago.
  S.Cloaked = true;
  EXPECT_FALSE(S.Can_Be_Scrapped());
  EXPECT_EQ(M.Get_Scrap_Value(), (TResource_Amounts{0, 0, 0}));
}

TEST_F(Unit_Groups, AnEmptyGroupDrawsItsColumnForItsOwner) {
  TScoped_Interface_Hooks Scope;
  std::vector<std::string> Calls;
  // The hooks write to the local Calls by reference, so they must not be called once this test has
  // ended.
  Interface_Hooks().Draw_Group_Picture = [&Calls](TCanvas*, int32_t, int32_t, int32_t Kind, int32_t, uint8_t Player,
                                                  bool) {
    Calls.push_back("group " + std::to_string(Kind) + " of " + std::to_string(Player));
  };
  Interface_Hooks().Set_Tiny_Font = [&Calls](TFont*) { Calls.push_back("tiny"); };
  Interface_Hooks().Set_Medium_Font = [&Calls](TFont*) { Calls.push_back("medium"); };
  TBitmap Picture(40, 40);
  TCanvas Canvas(Picture);
  TDrone_Group Empty;
  Empty.Owner = 2;
  Empty.Draw(&Canvas, 0, 0, true, 0, false, 1, false);
  TMine_Field& M = Add_Group<TMine_Field>(Design("Mine", Mine_Hull, {}), 12);
  M.Draw(&Canvas, 0, 0, true, 0, false, 1, true);  // count hidden: no text, no font change
  // The single entry says three things: the empty group is drawn with its owner 2, not the 1
  // passed to Draw (); the group of twelve mines does not use the group picture; and neither
  // drawing touched a font.
  EXPECT_EQ(Calls, (std::vector<std::string>{"group 4 of 2"}));
}

// --- streams ---------------------------------------------------------------------------------------------

class Unit_Group_Streams : public Unit_World {
protected:
  template <class Group>
  static std::vector<uint8_t> Record(const Group& G, bool Player_Update) {
    // A failed write is reported but the bytes still come back, so a test goes on with whatever
    // was written.
    return Stream_Of([&](TStream_Writer& W) { EXPECT_TRUE(G.Write_To_Stream(W, false, Player_Update)); });
  }
  template <class Group>
  static bool Read(Group& G, const std::vector<uint8_t>& Bytes, bool Player_Update) {
    // Hands the result back unchecked, since several tests expect the read to fail.
    return Read_Back(Bytes, [&](TStream_Reader& R) { return G.Read_From_Stream(R, Player_Update); });
  }
};

TEST_F(Unit_Group_Streams, FullRecordsRoundTripByteForByte) {
  const uint16_t Wasp = Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank});
  TFighter_Group& F = Add_Group<TFighter_Group>(Wasp, 5);
  F.Movement_Fraction = 0.4;
  F.Facing = 6;
  F.Fleet_Id = 3;
  F.Minister_Control = true;
  F.Orders->Add_Order_Copy(TOrder());
  TDrone_Group& D = Add_Group<TDrone_Group>(Design("Dart", Drone_Hull, {Engine, Fuel_Tank}), 1);
  D.Name = "Drone 0003";
  TMine_Field& M = Add_Group<TMine_Field>(Design("Mine", Mine_Hull, {}), 12);
  TSatellite_Group& S = Add_Group<TSatellite_Group>(Design("Eye", Satellite_Hull, {Sensor_Array}), 2);

  for (TUnitGroupBase* G : {static_cast<TUnitGroupBase*>(&F), static_cast<TUnitGroupBase*>(&D),
                            static_cast<TUnitGroupBase*>(&M), static_cast<TUnitGroupBase*>(&S)}) {
    SCOPED_TRACE(G->Get_Name());
    const auto Bytes = Record(*G, false);
    // The empty object of the same class is filled from the bytes and written again. Equal bytes
    // cover each stored field without naming it, but would miss a field that neither side handles,
    // so name and unit count are compared as well.
    std::unique_ptr<TSpace_Object> Back = G->New_Instance();
    ASSERT_TRUE(Read(*Back, Bytes, false));
    EXPECT_EQ(Record(*Back, false), Bytes);
    EXPECT_EQ(Back->Get_Name(), G->Get_Name());
    EXPECT_EQ(Back->Get_Units()->Get_Unit_Count(), G->Units->Get_Unit_Count());
    // The player part reads back over a group as well.
    const auto Player = Record(*G, true);
    EXPECT_TRUE(Read(*Back, Player, true));
    EXPECT_EQ(Record(*Back, true), Player);
  }
}

TEST_F(Unit_Group_Streams, AFighterLoadsUncloakedASatelliteKeepsItsCloak) {
  TFighter_Group& F = Add_Group<TFighter_Group>(Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank, Cloak_Device}), 2);
  TSatellite_Group& S = Add_Group<TSatellite_Group>(Design("Eye", Satellite_Hull, {Cloak_Device}), 2);
  F.Cloak();
  S.Cloak();
  TFighter_Group F_Back;
  TSatellite_Group S_Back;
  ASSERT_TRUE(Read(F_Back, Record(F, false), false));
  ASSERT_TRUE(Read(S_Back, Record(S, false), false));
  EXPECT_FALSE(F_Back.Is_Cloaked());
  EXPECT_TRUE(S_Back.Is_Cloaked());
  // The read has to work out the levels after the cloak flag is known, or the satellites would be
  // cloaked by flag and yet in plain view.
  EXPECT_EQ(S_Back.Get_Concealment(1, false), 5);  // levels recomputed on read
}

TEST_F(Unit_Group_Streams, OlderFilesLackTheirLaterFields) {
  const uint16_t Dart = Design("Dart", Drone_Hull, {Engine, Engine, Fuel_Tank});
  // Before 0.24 supply is a word; before 0.28 there is no minister flag;
  // before 1.03 no changed flag; before 1.51 a drone has no name.
  const auto Old = Stream_Of([&](TStream_Writer& W) {
    Write_Byte(W, Object_Type_Drone_Group);
    Write_Word(W, 17);
    Write_Byte(W, 2);
    Write_Byte(W, 40);
    Write_Float(W, 0.5);
    Write_Byte(W, 1);
    Write_Byte(W, 2);
    Write_Word(W, 321);
    Write_Byte(W, 4);
    Write_Byte(W, 2);
    Write_Word(W, 0);
    Write_Word(W, 1);  // one unit entry
    Write_Word(W, Dart);
    Write_Word(W, 1);
    Write_Word(W, 0);
    TOrders_List().Write_To_Stream(W);
  });
  // The reader takes the layout from this global, so it must be set before the read. The record
  // above is written field by field because it lacks what later versions store.
  File_Version = "0.23";
  TDrone_Group D;
  // Preset to true, so that a flag left alone can be told from one read or reset as false.
  D.Minister_Control = true;
  ASSERT_TRUE(Read(D, Old, false));
  EXPECT_EQ(D.Id, 17);
  EXPECT_TRUE(D.Is_At(2, 40));
  // 321 is below the 500 of the one tank, so the recomputation after the read does not cut it.
  EXPECT_EQ(D.Supply, 321u);
  EXPECT_EQ(D.Owner, 2);
  EXPECT_EQ(D.Name, "Drone");
  EXPECT_TRUE(D.Minister_Control);  // kept: not in the file
  EXPECT_EQ(D.Speed, 2);            // Update_Derived ran: two engines
}

TEST_F(Unit_Group_Streams, BadValuesFailTheReadAndLeaveTheGroupAsItWas) {
  const uint16_t Wasp = Design("Wasp", Fighter_Hull, {Engine, Fuel_Tank});
  TFighter_Group& Source = Add_Group<TFighter_Group>(Wasp, 5);
  const auto Good = Record(Source, false);
  // One probe yields all the bad records. Each fault is undone before the next is put in, so each
  // record has a single reason to fail. Writing does not check the values; only reading does.
  TFighter_Group Probe;
  Probe.Owner = 2;
  Probe.Facing = 8;  // no such direction
  const auto Bad_Facing = Record(Probe, false);
  Probe.Facing = 0;
  Probe.Owner = 21;  // no such empire
  const auto Bad_Owner = Record(Probe, false);
  Probe.Owner = 2;
  Probe.Units->Add_Units(static_cast<uint16_t>(Militia_Design_Base + 30), 1);  // militia of no player
  const auto Bad_Units = Record(Probe, false);
  Probe.Units->Clear();
  Probe.Movement_Fraction = std::numeric_limits<double>::infinity();
  const auto Bad_Fraction = Record(Probe, false);
  for (const auto* Bytes : {&Bad_Facing, &Bad_Owner, &Bad_Units, &Bad_Fraction}) {
    TFighter_Group Target;
    // The target first holds the good record with owner 1 and five units. The bad ones carry other
    // owners and other unit counts, so a read that stored some fields before it failed would show
    // in the two checks.
    ASSERT_TRUE(Read(Target, Good, false));
    EXPECT_FALSE(Read(Target, *Bytes, false));
    EXPECT_EQ(Target.Owner, 1);
    EXPECT_EQ(Target.Units->Get_Unit_Count(), 5);
  }
  auto Cut = Good;
  // With only the last three bytes gone, almost the whole record reads well before the end is
  // missed, and the fresh group must still be left unused.
  Cut.resize(Cut.size() - 3);
  TFighter_Group Target;
  EXPECT_FALSE(Read(Target, Cut, false));
  EXPECT_TRUE(Target.Is_Unused());
}

TEST_F(Unit_Group_Streams, LocationsOutsideTheGalaxyFailTheRead) {
  struct Case {
    uint8_t System, Sector;
    // The test galaxy has two systems, and sectors run from 0 to 168, so (2, 168) is the last
    // valid place and (3, 0) and (1, 169) are the first ones past each limit. (0, 0) is accepted
    // too: it stands for a group that is nowhere.
    bool Good;
  } Cases[] = {{2, 168, true}, {0, 0, true}, {3, 0, false}, {1, 169, false}, {1, 170, false}, {255, 255, false}};
  for (const Case& C : Cases) {
    TMine_Field Mines;
    Mines.Owner = 1;
    // Place_At () lets the pairs outside the galaxy through, so they reach the record and the
    // refusal is left to the read.
    Mines.Place_At(C.System, C.Sector);
    TMine_Field Back;
    EXPECT_EQ(Read(Back, Record(Mines, false), false), C.Good) << int(C.System) << " " << int(C.Sector);
  }
}

TEST_F(Unit_Group_Streams, AMineFieldOfAnOldFileHasNoChangedFlag) {
  const auto Old = Stream_Of([](TStream_Writer& W) {
    Write_Byte(W, Object_Type_Mine_Field);
    Write_Word(W, 3);
    Write_Byte(W, 1);
    Write_Byte(W, 2);
    Write_Byte(W, 1);
    Write_Word(W, 0);  // no units
    TOrders_List().Write_To_Stream(W);
    Write_Boolean(W, true);   // minister control
    Write_Boolean(W, false);  // cloaked
  });
  File_Version = "1.02";
  TMine_Field Mines;
  Mines.Changed = true;
  ASSERT_TRUE(Read(Mines, Old, false));
  EXPECT_TRUE(Mines.Changed);  // left as it was
  EXPECT_EQ(Mines.Id, 3);
  EXPECT_TRUE(Mines.Minister_Control);
  // The same bytes under 1.03 are one flag short: the reader now expects the changed flag after
  // the cloak and runs out of data.
  File_Version = "1.03";
  EXPECT_FALSE(Read(Mines, Old, false));
}

}  // namespace
