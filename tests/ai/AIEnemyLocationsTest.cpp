// Enemy locations and the attack minister: the three orders of the
// locations, and the ships the minister sends to gather and to attack.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIEnemyLocations.h"
#include "ai/AIMinisterWorld.h"
#include "empires/EmpirePolitics.h"
#include "empires/Fleets.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/UnitList.h"

namespace {

using namespace AI_Enemy_Locations;

// Checks how enemy locations are sorted, which ships the attack minister takes, and what orders
// those ships end up with. Empire 1 is computer controlled, at war with empire 2 and without a
// treaty with empire 3. Lists_With_Colonies builds the working lists, Ship places a ship with its
// own orders list, and the tests read the outcome back through Orders_Of. Ship enters a ship as
// commanded when the working lists already exist, so the tests that run the minister build the
// lists first.
class AIEnemyLocationsTest : public AI_Minister_World {
protected:
  void SetUp() override {
    AI_Minister_World::SetUp();
    galaxy_test::Create_Test_Empires(4, {{1, 2, Treaty_War}, {1, 3, Treaty_None}});
    Empire(1).Set_Computer_Controlled(true);
    // A fixed seed makes the random picks the same on each run.
    Random_State = 20261215;
  }

  // Each op given becomes an order that targets the ship's own place.
  uint16_t Ship(uint8_t System, uint8_t Sector, double Strength, uint16_t Type = 1, std::vector<uint8_t> Ops = {}) {
    TMinister_Vehicle V;
    V.Owner = 1;
    V.Strength = Strength;
    V.Design_Type = Type;
    // The ship holds a plain pointer, so the fixture owns the list. The unique_ptr keeps its
    // address steady when the vector grows.
    Orders.push_back(std::make_unique<TOrders_List>());
    for (uint8_t Op : Ops) Orders.back()->Add_Order(Op, System, Sector, 0, 0, "");
    V.Orders = Orders.back().get();
    const uint16_t Id = Add(V, System, Sector);
    // Commanded from the lists a test built before.
    if (TAI_Working_Lists* L = AI_Working_Lists()) L->AI_Controlled_Vehicles.Add(Id);
    return Id;
  }
  static TOrders_List& Orders_Of(uint16_t Id) { return *Probe_At(Id).Orders; }
  // The working lists of empire 1 with an enemy colony per (system, sector).
  static TAI_Working_Lists& Lists_With_Colonies(std::initializer_list<std::pair<uint8_t, uint8_t>> Places,
                                                uint8_t Owner = 2, double Value = 10) {
    TAI_Working_Lists& L = Lists_Of(1);
    for (auto [System, Sector] : Places) {
      L.AI_Enemy_Colonies.Add_Sighting(System, Sector, Value, 0, Owner, 3, 0);
      // The order list holds entry numbers that count from 1, so the count right after the add is
      // the number of the new entry.
      L.AI_Enemy_Colony_Order.Add(static_cast<uint16_t>(L.AI_Enemy_Colonies.Count()));
    }
    return L;
  }

  std::vector<std::unique_ptr<TOrders_List>> Orders;
};

TEST_F(AIEnemyLocationsTest, ThreeOrdersOfTheLocations) {
  TWorld_Probe Planet;
  // The one planet of this test, at sector 40, so entries 2 and 4 are the ones at a planet.
  Add(Planet, 1, 40);
  TAI_Enemy_Location_List List;
  // system, sector, value, owner, distance
  List.Add_Sighting(1, 50, 30, 0, 3, 2, 0);  // 1: no planet
  List.Add_Sighting(1, 40, 80, 0, 2, 2, 0);  // 2: a weak place at a planet
  List.Add_Sighting(1, 51, 60, 0, 3, 2, 0);  // 3: no planet
  List.Add_Sighting(1, 40, 10, 0, 3, 1, 0);  // 4: nearest
  List.Add_Sighting(1, 52, 60, 0, 2, 2, 0);  // 5: no planet
  // Owner 2 angers empire 1 more than owner 3. That puts entries 2 and 5 before 3 and 1 in the
  // simple order, although all four are at distance 2.
  Ministers(1).Anger[2] = 60;
  Ministers(1).Anger[3] = 50;
  struct TCase {
    const char* Name;
    std::function<void(TWordList&)> Sort;
    std::vector<uint16_t> Expected;
  };
  // Entry 4 leads each order with distance 1. In the last three, entry 2 follows because it is at
  // the planet, even where smaller values go first and its 80 is the largest. Entries 3 and 5 tie
  // at 60 there and stay in list order, while the simple order parts them by anger.
  const TCase Cases[] = {
      {"simple: nearer, angrier, larger", [&](TWordList& P) { Sort_Enemy_Locations_Simple(1, List, P); },
       {4, 2, 5, 3, 1}},
      {"colonies: nearer, at a planet, smaller", [&](TWordList& P) { Sort_Enemy_Locations(1, List, P); },
       {4, 2, 1, 3, 5}},
      {"sightings descending", [&](TWordList& P) { Sort_Enemy_Locations_By(1, List, P, true); }, {4, 2, 3, 5, 1}},
      {"sightings ascending", [&](TWordList& P) { Sort_Enemy_Locations_By(1, List, P, false); }, {4, 2, 1, 3, 5}},
  };
  for (const TCase& C : Cases) {
    TWordList Positions;
    // Each sort gets a fresh list in entry order, so no case starts from the result of the one
    // before.
    for (uint16_t I = 1; I <= 5; ++I) Positions.Add(I);
    C.Sort(Positions);
    std::vector<uint16_t> Got;
    for (int32_t I = 1; I <= Positions.Count(); ++I) Got.push_back(Positions.Get(I));
    EXPECT_EQ(Got, C.Expected) << C.Name;
  }
}

// Two ships against two colonies of one system: the first is matched by
// the strength of the first ship, so the second goes to the other.
TEST_F(AIEnemyLocationsTest, CommittedStrengthSendsTheSecondShipElsewhere) {
  TAI_Working_Lists& L = Lists_With_Colonies({{5, 20}, {5, 21}, {6, 22}});
  Ministers(1).Mind.Mode = AI_Mode_Attack;
  // System 6 is added first, so the choice of 5 cannot come from its place in this list.
  Ministers(1).Mind.Attack_Systems.Add(6);
  Ministers(1).Mind.Attack_Systems.Add(5);
  const uint16_t First = Ship(1, 0, 30);
  const uint16_t Second = Ship(2, 0, 30);
  Run_Attack_Minister(1);
  ASSERT_EQ(Orders_Of(First).Count(), 1);
  ASSERT_EQ(Orders_Of(Second).Count(), 1);
  const TOrder& A = *Orders_Of(First).Get_Order(1);
  const TOrder& B = *Orders_Of(Second).Get_Order(1);
  EXPECT_EQ(A.Op, Order_Minister_Seek_To);
  EXPECT_EQ(A.Target_System, 5) << "the system with the most enemy colonies";
  EXPECT_EQ(B.Target_System, 5);
  // Which ship takes which sector is left open; they just have to differ.
  EXPECT_NE(A.Target_Sector, B.Target_Sector);
  // Entries 1 and 2 are the two colonies of system 5. Each has the 30 of one ship, rather than one
  // of them having 60.
  EXPECT_DOUBLE_EQ(L.AI_Enemy_Colonies.Get_Entry(1)->Committed, 30);
  EXPECT_DOUBLE_EQ(L.AI_Enemy_Colonies.Get_Entry(2)->Committed, 30);
}

TEST_F(AIEnemyLocationsTest, WhichShipsTheMinisterUses) {
  const uint16_t Fighter = Unit_Design(Vehicle_Type_Fighter, 28);
  Lists_With_Colonies({{5, 20}});
  Ministers(1).Mind.Mode = AI_Mode_Attack;
  Ministers(1).Mind.Attack_Systems.Add(5);
  const uint16_t Moving = Ship(1, 0, 30, 1, {Order_Move_To});
  const uint16_t Seeking = Ship(1, 0, 30, 1, {Order_Seek_To});
  const uint16_t Defender = Ship(1, 0, 30, 2);
  const uint16_t Kamikaze = Ship(1, 0, 30, 34);
  const uint16_t Empty_Carrier = Ship(1, 0, 30, 8);
  TCargo Hold;
  Hold.Add_Units(Fighter, 1);
  const uint16_t Carrier = Ship(1, 0, 30, 8);
  Probe_At(Carrier).Cargo = &Hold;
  // One less than twice the used space puts the cargo just over half: 10 used in a capacity of 19
  // is more than 9.5.
  dynamic_cast<TMinister_Vehicle&>(Probe_At(Carrier)).Capacity = Hold.Get_Used_Space() * 2 - 1;
  const uint16_t At_Target = Ship(5, 20, 30);
  EXPECT_FALSE(Is_Attack_Candidate(1, Moving)) << "a ship sent somewhere is left alone";
  EXPECT_TRUE(Is_Attack_Candidate(1, Seeking));
  EXPECT_FALSE(Is_Attack_Candidate(1, Defender));
  EXPECT_TRUE(Is_Attack_Candidate(1, Kamikaze));
  EXPECT_FALSE(Is_Attack_Candidate(1, Empty_Carrier));
  EXPECT_TRUE(Is_Attack_Candidate(1, Carrier)) << "more than half full of fighters";
  EXPECT_FALSE(Is_Attack_Candidate(2, Kamikaze)) << "another empire's";
  // The checks from here on change the ships as they go, so their order matters. This ship is
  // still in a fleet when the minister runs.
  Probe_At(Kamikaze).Fleet = 1;
  EXPECT_FALSE(Is_Attack_Candidate(1, Kamikaze)) << "in a fleet";
  Empire(1).Set_Computer_Controlled(false);
  EXPECT_FALSE(Is_Attack_Candidate(1, Seeking)) << "a human's ship not handed to the ministers";
  // The ship's own flag is enough to hand it over while its empire stays under human control.
  dynamic_cast<TMinister_Vehicle&>(Probe_At(Seeking)).Minister = true;
  EXPECT_TRUE(Is_Attack_Candidate(1, Seeking));
  // Computer control is put back before the run, so that ships without the flag of their own can
  // be used again.
  Empire(1).Set_Computer_Controlled(true);
  Run_Attack_Minister(1);
  // The one order is the move it was built with.
  EXPECT_EQ(Orders_Of(Moving).Count(), 1);
  EXPECT_EQ(Orders_Of(Defender).Count(), 0);
  ASSERT_EQ(Orders_Of(At_Target).Count(), 1);
  // The leading colons take the global constant, whatever the namespace opened above declares.
  EXPECT_EQ(Orders_Of(At_Target).Get_Order(1)->Op, ::Order_Attack) << "already there: it attacks";
}

TEST_F(AIEnemyLocationsTest, NothingWhileAFleetIsActiveOrChangesAreForbidden) {
  Lists_With_Colonies({{5, 20}});
  Ministers(1).Mind.Mode = AI_Mode_Attack;
  Ministers(1).Mind.Attack_Systems.Add(5);
  const uint16_t Idle = Ship(1, 0, 30);
  // The idle ship is not put into this fleet, so it is the fleet's being active that holds the
  // ship back.
  TFleet Fleet(&Empire(1));
  Fleet.Set_Up("Strike", 1, 0, true);
  const uint16_t Number = Empire(1).Fleets->Add_Fleet(Fleet);
  Run_Attack_Minister(1);
  EXPECT_EQ(Orders_Of(Idle).Count(), 0);
  // The first obstacle has to go before the second is tried, or the next count of 0 would prove
  // nothing about the flags.
  Empire(1).Fleets->Clear_Slot(Number);
  Ministers(1).No_AI_Changes_When_Absent = Ministers(1).AI_Takes_Over = true;
  Run_Attack_Minister(1);
  EXPECT_EQ(Orders_Of(Idle).Count(), 0);
  // Clearing one of the two flags is enough; No_AI_Changes_When_Absent stays true.
  Ministers(1).AI_Takes_Over = false;
  Run_Attack_Minister(1);
  EXPECT_EQ(Orders_Of(Idle).Count(), 1);
}

// Without a best attack system the first colony of the attack order is
// the target, and only of an empire at war.
TEST_F(AIEnemyLocationsTest, FallsBackToTheFirstColonyOnlyAtWar) {
  struct TCase {
    uint8_t Mode;
    uint8_t Owner;
    int32_t Orders;
  };
  // Empire 3 has no treaty with empire 1 but is not at war with it, so its row expects no order.
  // The other three rows differ in the mode alone.
  for (const TCase& C : {TCase{AI_Mode_Attack, 2, 1}, TCase{AI_Mode_Attack, 3, 0}, TCase{AI_Mode_Infrastructure, 2, 1},
                         TCase{AI_Mode_Secure_Holdings, 2, 1}}) {
    SCOPED_TRACE(std::to_string(C.Mode) + " " + std::to_string(C.Owner));
    Lists_With_Colonies({{7, 20}}, C.Owner);
    TAI_Mind& Mind = Ministers(1).Mind;
    Mind.Mode = C.Mode;
    Mind.Attack_Systems.Clear();
    Mind.Attack_Systems.Add(5);  // its colonies are gone
    const uint16_t Id = Ship(1, 0, 30);
    // Set inside the loop, so each case draws the same random numbers.
    Random_State = 7;  // neither random pick passes the colony over
    Run_Attack_Minister(1);
    EXPECT_EQ(Orders_Of(Id).Count(), C.Orders);
    if (C.Orders == 1) {
      EXPECT_EQ(Orders_Of(Id).Get_Order(1)->Target_System, 7);
    }
    // The ship is taken away so that it cannot act in the next case.
    Space_Object_List().Remove_Object(Id);
  }
}

// Preparing an attack: ships gather in the buildup system, at the strongest
// colony there, else at the warp point toward the target, else at sector 36.
TEST_F(AIEnemyLocationsTest, PreparingShipsGatherAtTheBuildupSystem) {
  Lists_With_Colonies({{5, 20}});
  TAI_Mind& Mind = Ministers(1).Mind;
  Mind.Mode = AI_Mode_Prepare_For_Attack;
  Mind.Attack_Systems.Add(5);
  Mind.Buildup_System = 4;
  const uint16_t Far = Ship(1, 0, 30);
  // Stands in the buildup system itself, so it shows the step after gathering.
  const uint16_t There = Ship(4, 0, 30);
  Run_Attack_Minister(1);
  ASSERT_EQ(Orders_Of(Far).Count(), 1);
  EXPECT_EQ(Orders_Of(Far).Get_Order(1)->Op, Order_Minister_Seek_To);
  EXPECT_EQ(Orders_Of(Far).Get_Order(1)->Target_System, 4);
  EXPECT_EQ(Orders_Of(Far).Get_Order(1)->Target_Sector, 36) << "no colony and no warp point there";
  ASSERT_EQ(Orders_Of(There).Count(), 1) << "already gathered: it goes for the target";
  EXPECT_EQ(Orders_Of(There).Get_Order(1)->Target_System, 5);

  // Holding a conquered system: to one of its warp points.
  TWarp_Point W;
  // The warp point lies in system 5 at sector 77 and leads to system 1, so the holding ship is
  // expected at 77.
  W.Set_Warp_Point(3, 1, 10);
  W.Set_Location(5, 77);
  Space_Object_List().Add_Object(W);
  System_List().Get_System(5)->Update();
  Mind.Mode = AI_Mode_Secure_Holdings;
  Mind.Secure_System = 5;
  // The gathering order of the first run is dropped, so the ship is idle again and the count of 1
  // belongs to the second run.
  Orders_Of(Far).Clear();
  Run_Attack_Minister(1);
  ASSERT_EQ(Orders_Of(Far).Count(), 1);
  EXPECT_EQ(Orders_Of(Far).Get_Order(1)->Target_System, 5);
  EXPECT_EQ(Orders_Of(Far).Get_Order(1)->Target_Sector, 77);
}

TEST_F(AIEnemyLocationsTest, SmallShipTests) {
  const uint16_t Troop_Design = Unit_Design(Vehicle_Type_Troop, 27);
  TCargo Hold;
  Hold.Add_Units(Troop_Design, 2);
  const uint16_t Transport = Ship(1, 0, 0, 7);
  Probe_At(Transport).Cargo = &Hold;
  // A reference to the stored ship, not a copy, so the later changes of capacity and damage reach
  // the checks, which look the ship up by its number.
  auto& T = dynamic_cast<TMinister_Vehicle&>(Probe_At(Transport));
  T.Capacity = Hold.Get_Used_Space() * 2;
  EXPECT_FALSE(Cargo_Kind2_Over_Half(Transport)) << "exactly half";
  // One unit less capacity tips the cargo over half; at exactly twice the used space it was
  // refused.
  T.Capacity -= 1;
  EXPECT_TRUE(Cargo_Kind2_Over_Half(Transport));
  EXPECT_FALSE(Cargo_Kind3_Over_Half(Transport)) << "no fighters aboard";
  EXPECT_TRUE(Ship_Undamaged(Transport));
  // A single point of damage is enough to fail the test.
  T.Damaged = 1;
  EXPECT_FALSE(Ship_Undamaged(Transport));

  // No supply point and no colony: home.
  Empire(1).Set_Home_System(3);
  Empire(1).Set_Start_Sector(44);
  Lists_Of(1);
  Send_To_Nearest_Supply(1, Transport);
  ASSERT_EQ(Orders_Of(Transport).Count(), 1);
  EXPECT_EQ(Orders_Of(Transport).Get_Order(1)->Op, Order_Move_To);
  EXPECT_EQ(Orders_Of(Transport).Get_Order(1)->Target_System, 3);
  EXPECT_EQ(Orders_Of(Transport).Get_Order(1)->Target_Sector, 44);
}

}  // namespace
