// The fleets minister: how many fleets it keeps, which fleets go on the
// offensive, who founds, leads and joins them, their strategy, and the
// orders of idle fleets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIFieldMinisterWorld.h"
#include "ai/AIFleetsMinister.h"
#include "empires/EmpirePolitics.h"
#include "empires/Fleets.h"
#include "foundation/Stratagems.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitList.h"

namespace {

using galaxy_test::TProbe;

// Tests the fleets minister step by step and as a whole turn: commanding a fleet, filling it,
// directing idle fleets, choosing a strategy. The fixture links systems 1, 2 and 3 in a row and
// loads the settings before it overrides two percentages. Membership lies in the Fleet field of a
// ship, so a fleet gets its leader when a ship takes its number. The working lists must exist
// before the ships are made, or the ships are not entered as commanded.
class AIFleetsMinisterTest : public AI_Field_World {
protected:
  void SetUp() override {
    AI_Field_World::SetUp();
    galaxy_test::Create_Test_Empires(2, {{1, 2, Treaty_War}});
    Empire(1).Set_Computer_Controlled(true);
    for (int32_t S = 1; S <= 4; ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
    Link(1, 2);
    Link(2, 3);
    Game_Date = 24100;
    Empire(1).Stratagems->Load_Strategies_File(Ministers(1).Get_Strategies_File());
    Load_AI_Fleet_Settings(Ministers(1).Get_Fleets_File(), 1);
    // Set after the file is loaded, so that these percentages are the ones in force and the tests
    // do not depend on those in the file.
    Fleet_Settings().Percentage_Of_Fleets_For_Defense = 50;
    Fleet_Settings().Percentage_Of_Ships_For_Fleets = 100;
  }
  static TAI_Fleet_Settings& Fleet_Settings() { return *AI_Fleet_Settings(); }
  // Fleets wanted whatever the empire's size.
  static void Want_Fleets(int32_t N) {
    Fleet_Settings().Num_Divisions = 1;
    Fleet_Settings().Divisions[0] = {1000, 0, N};
  }
  // A fleet of empire 1 at the place led by a new ship of the type; its number.
  uint16_t Fleet(uint8_t System, uint8_t Sector, uint16_t Leader_Type = 1) {
    TFleet Draft(&Empire(1));
    Draft.Set_Up("Fleet", System, Sector, false);
    // The draft is done with once it is added; everything later goes by the number. The fleet is
    // without a ship until the leader takes that number.
    const uint16_t Number = Empire(1).Fleets->Add_Fleet(Draft);
    const uint16_t Leader = Ship(1, System, Sector, Leader_Type);
    Probe_At(Leader).Fleet = Number;
    return Number;
  }
  static TFleet& Fleet_At(uint16_t Number) { return *Empire(1).Fleets->Get_Fleet(Number); }
  static bool Active(uint16_t Number) { return Empire(1).Fleets->Is_Fleet_Active(Number); }
};

TEST_F(AIFleetsMinisterTest, TheFirstOddFleetsUpToTheOffensiveShareAreOffensive) {
  Lists_Of(1);
  for (int32_t N = 1; N <= 4; ++N) Fleet(1, static_cast<uint8_t>(20 + N));
  TWordList Idle;
  // One idle list goes through all four calls and gathers each fleet that has no orders.
  for (uint16_t N = 1; N <= 4; ++N) Command_AI_Fleet(1, N, 4, Idle);
  // Half of 4 is 2: fleet 1 (2 > 1) is, fleet 3 (2 > 2) is not, even ones never.
  EXPECT_TRUE(Fleet_At(1).AI_Marker);
  EXPECT_FALSE(Fleet_At(2).AI_Marker);
  EXPECT_FALSE(Fleet_At(3).AI_Marker);
  EXPECT_FALSE(Fleet_At(4).AI_Marker);
  EXPECT_EQ(Idle.Count(), 4) << "all without orders";
}

TEST_F(AIFleetsMinisterTest, AFleetWhoseLeaderIsUnfitIsDissolved) {
  const uint16_t Fighter = Unit_Design(Vehicle_Type_Fighter, 28);
  Lists_Of(1);
  TCargo Hold;
  Hold.Add_Units(Fighter, 2);
  const uint16_t Half_Full = Fleet(1, 20, 8);
  // Taken while the leader is still in the fleet. Once the fleet is dissolved, Get_First_Ship no
  // longer leads to the ship.
  TProbe& Carrier = Probe_At(Fleet_At(Half_Full).Get_First_Ship());
  Carrier.Cargo = &Hold;
  dynamic_cast<TMinister_Vehicle&>(Carrier).Capacity = Hold.Get_Used_Space() * 2;
  const uint16_t Stuck = Fleet(1, 21);
  Ship_At(Fleet_At(Stuck).Get_First_Ship()).Speed = 0;
  const uint16_t Fit = Fleet(1, 22);
  TWordList Idle;
  // The third fleet keeps the default speed of 5 and goes through the same call, which shows that
  // fit leaders are spared.
  for (uint16_t N : {Half_Full, Stuck, Fit}) Command_AI_Fleet(1, N, 3, Idle);
  EXPECT_FALSE(Active(Half_Full)) << "a carrier at exactly half its fighters";
  EXPECT_EQ(Carrier.Fleet, 0);
  EXPECT_FALSE(Active(Stuck)) << "a leader that cannot move";
  EXPECT_TRUE(Active(Fit));
  // The cargo is local to this test, so the ship must let go of it before the test ends.
  Carrier.Cargo = nullptr;
}

TEST_F(AIFleetsMinisterTest, WarshipsNearbyAreDrawnInOnceAndNoFarther) {
  Lists_Of(1);
  const uint16_t Number = Fleet(1, 20);
  const uint16_t Other = Fleet(3, 20);
  const uint16_t Beside = Ship(1, 1, 20, 1);  // at the fleet's place
  const uint16_t Neighbour = Ship(1, 2, 0, 34);  // one warp away
  const uint16_t Far = Ship(1, 3, 0, 1);  // two warps away
  const uint16_t Promised = Ship(1, 2, 5, 1);
  // This warship is in system 2 like the neighbour, within reach, so its promise to the other
  // fleet is what keeps it out.
  galaxy_test::Set_Orders(Orders_Of(Promised), {{Order_Join_Fleet, 3, 20, 0, Other}});
  const uint16_t Defender = Ship(1, 1, 20, 2);
  // Starts with the leader alone. The ship beside it joins and makes 2; the neighbour just gets an
  // order and is not counted yet.
  TWordList Ships;
  Fleet_At(Number).Get_Ships(Ships);
  Fill_AI_Fleet(1, Number, 2, Ships, false);
  EXPECT_EQ(Probe_At(Beside).Fleet, Number) << "joins at once";
  EXPECT_EQ(Ships.Count(), 2);
  EXPECT_EQ(Seen(Orders_Of(Neighbour)), (std::vector<TOrder_Seen>{{Order_Join_Fleet, 1, 20, Number}}));
  EXPECT_EQ(Orders_Of(Far).Count(), 0) << "too far";
  EXPECT_EQ(Seen(Orders_Of(Promised)), (std::vector<TOrder_Seen>{{Order_Join_Fleet, 3, 20, Other}}))
      << "never a second fleet";
  EXPECT_EQ(Probe_At(Defender).Fleet, 0) << "an attack fleet takes no defence ship";
}

TEST_F(AIFleetsMinisterTest, OneFleetIsFoundedATurnAndTheHighestGoAboveTheWantedCount) {
  Want_Fleets(3);
  TAI_Working_Lists& L = Lists_Of(1);
  const uint16_t First = Ship(1, 1, 20, 1);
  const uint16_t Last = Ship(1, 2, 20, 2);
  // Three fleets are wanted and two ships are free, yet one run founds a single fleet.
  Run_Fleets_Minister(1);
  EXPECT_EQ(Empire(1).Fleets->Count_Active_Fleets(), 1);
  EXPECT_EQ(Probe_At(Last).Fleet, 1) << "founded by the last fit vehicle of the list";
  EXPECT_EQ(Fleet_At(1).Name, "Fleet 1");
  EXPECT_EQ(Fleet_At(1).Strategy, Fleet_Settings().Default_Strategy);
  EXPECT_EQ(Probe_At(First).Fleet, 0);
  (void)L;
  // With the two fleets added below there are three where one is wanted, so the numbers 2 and 3
  // have to go and the lowest stays.
  Want_Fleets(1);
  Fleet(2, 30);
  Fleet(3, 30);
  Run_Fleets_Minister(1);
  EXPECT_TRUE(Active(1));
  EXPECT_FALSE(Active(2));
  EXPECT_FALSE(Active(3));
}

TEST_F(AIFleetsMinisterTest, AnIdleFleetDefendsInItsOwnSector) {
  TAI_Working_Lists& L = Lists_Of(1);
  Ministers(1).Mind.Mode = AI_Mode_Defend_Short_Term;
  Ministers(1).Mind.Defend_Systems.Add(2);
  // The sighting has the fleet's own system and sector, which is why a plain attack order with no
  // move before it is expected.
  L.AI_Enemy_Sightings.Add_Sighting(2, 40, 10, 0, 2, 1, 0);
  const uint16_t Number = Fleet(2, 40, 2);
  TWordList Idle;
  Idle.Add(Number);
  Direct_Idle_AI_Fleets(1, Idle);
  EXPECT_EQ(Seen(Orders_Of(Fleet_At(Number).Get_First_Ship())), (std::vector<TOrder_Seen>{{Order_Attack, 2, 40, 0}}));
  // A fleet sent to defend leaves the idle list, unlike the fleets sent to the mind's target in
  // the next test.
  EXPECT_EQ(Idle.Count(), 0);
  // The leader has the default strength of 10, and all of it is booked against the sighting.
  EXPECT_DOUBLE_EQ(L.AI_Enemy_Sightings.Get_Entry(1)->Committed, 10);
}

TEST_F(AIFleetsMinisterTest, IdleFleetsHeadForTheMindsTarget) {
  struct TCase {
    uint8_t Mode;
    uint8_t Expected_System;
  };
  // All targets are set in each case, with 2 to secure and to gather in and 3 to attack, so the
  // mode alone decides where the fleet goes.
  for (const TCase& C : {TCase{AI_Mode_Secure_Holdings, 2}, TCase{AI_Mode_Prepare_For_Attack, 2},
                         TCase{AI_Mode_Attack, 3}}) {
    SCOPED_TRACE(int(C.Mode));
    TAI_Working_Lists& L = Lists_Of(1);
    L.AI_Enemy_Colonies.Add_Sighting(3, 50, 1, 0, 2, 2, 0);
    L.AI_Enemy_Colony_Order.Add(1);
    TAI_Mind& Mind = Ministers(1).Mind;
    Mind.Mode = C.Mode;
    Mind.Secure_System = 2;
    Mind.Buildup_System = 2;
    Mind.Attack_Systems.Clear();
    Mind.Attack_Systems.Add(3);
    Random_State = 7;
    // The fleets of earlier cases stay in the world, so the sector follows the mode to give each
    // its own place.
    const uint16_t Number = Fleet(1, 20 + C.Mode);
    TWordList Idle;
    Idle.Add(Number);
    Direct_Idle_AI_Fleets(1, Idle);
    TOrders_List& Orders = Orders_Of(Fleet_At(Number).Get_First_Ship());
    // More orders may follow the first, so just a minimum is asked for.
    ASSERT_GE(Orders.Count(), 1);
    EXPECT_EQ(Orders.Get_Order(1)->Target_System, C.Expected_System);
    EXPECT_EQ(Idle.Count(), 1) << "ordered fleets stay on the idle list";
  }
}

TEST_F(AIFleetsMinisterTest, ATroopCarryingFleetTakesTheLastTroopDroppingStratagem) {
  const uint16_t Troop = Unit_Design(Vehicle_Type_Troop, 27);
  Lists_Of(1);
  const uint16_t Number = Fleet(1, 20);
  Set_AI_Fleet_Strategy(1, Fleet_At(Number));
  EXPECT_EQ(Fleet_At(Number).Strategy, Fleet_Settings().Default_Strategy);
  TCargo Hold;
  Hold.Add_Units(Troop, 3);
  const uint16_t Transport = Ship(1, 1, 20, 7);
  // Joining does not change the strategy by itself, so it has to be set again below.
  Probe_At(Transport).Fleet = Number;
  Probe_At(Transport).Cargo = &Hold;
  Set_AI_Fleet_Strategy(1, Fleet_At(Number));
  const uint16_t Drop = Empire(1).Stratagems->Find_Drop_Troops();
  // Without this check, a missing stratagem would make the next comparison one against number 0.
  ASSERT_NE(Drop, 0) << "the shipped strategies hold one";
  EXPECT_EQ(Fleet_At(Number).Strategy, Drop);
  EXPECT_EQ(Fleet_At(Number).Get_Strategy_Name(), "Landing Screen");
  Probe_At(Transport).Cargo = nullptr;
}

}  // namespace
