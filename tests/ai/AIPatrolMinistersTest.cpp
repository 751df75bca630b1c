// The exploration, defence and patrol ministers: border warp points shared
// out to plentiful explorers, ships sent against sightings in the defended
// systems, and idle warships parked at a colony or star.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIFieldMinisterWorld.h"
#include "ai/AIPatrolMinisters.h"
#include "empires/Fleets.h"
#include "foundation/GameOptions.h"

namespace {

using galaxy_test::TProbe;

class AIPatrolMinistersTest : public AI_Field_World {
protected:
  // Empire 1 is the computer player whose ministers run; empire 2 serves only as the owner of
  // enemy sightings and of the raider. The base SetUp must come first, since the empires and the
  // systems used below need its world.
  void SetUp() override {
    AI_Field_World::SetUp();
    galaxy_test::Create_Test_Empires(2);
    Empire(1).Set_Computer_Controlled(true);
    for (int32_t S = 1; S <= 3; ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
    Link(1, 2);
  }
  // Empire 1's lists with only the border (and frontier) entries given.
  TAI_Working_Lists& Lists_With_Border(std::vector<std::pair<uint8_t, uint8_t>> Border,
                                       std::vector<std::pair<uint8_t, uint8_t>> Frontier = {}) {
    // Lists_Of builds the lists from the world, so a border found by that build is cleared before
    // the given entries go in.
    TAI_Working_Lists& L = Lists_Of(1);
    // The system, sector and warp point lists run in parallel: the same position in all three
    // describes one point. They must be emptied and filled together, or a ship would be sent to
    // one point with the id of another.
    for (TbyteList* List : {&L.AI_Border_Systems, &L.AI_Border_Sectors, &L.AI_Frontier_Systems, &L.AI_Frontier_Sectors})
      List->Clear();
    L.AI_Border_Warp_Points.Clear();
    L.AI_Frontier_Warp_Points.Clear();
    // The ids are made up and count on from the border into the frontier: the border points {1, 5}
    // and {3, 5} get 501 and 502, and a first frontier point after them would get 503.
    uint16_t Id = 500;
    for (auto [System, Sector] : Border) {
      L.AI_Border_Systems.Add(System);
      L.AI_Border_Sectors.Add(Sector);
      L.AI_Border_Warp_Points.Add(++Id);
    }
    for (auto [System, Sector] : Frontier) {
      L.AI_Frontier_Systems.Add(System);
      L.AI_Frontier_Sectors.Add(Sector);
      L.AI_Frontier_Warp_Points.Add(++Id);
    }
    return L;
  }
};

TEST_F(AIPatrolMinistersTest, PlentifulAttackShipsShareTheBorderPoints) {
  struct TCase {
    const char* Name;
    uint16_t Attack_Ships;
    int32_t Border, Frontier;
    int32_t Expected;
  };
  // The number of ships for each point decides. One border point is listed three times for 20
  // ships, twice for 10 and once for 5. With an empty border, 7 ships are enough for two frontier
  // points to be copied over, while 6 are not.
  for (const TCase& C : {TCase{"20 ships: listed twice more", 20, 1, 0, 3},
                         TCase{"10 ships: once more", 10, 1, 0, 2},
                         TCase{"5 ships: as it was", 5, 1, 0, 1},
                         TCase{"empty border, 7 ships, 2 frontier: copied", 7, 0, 2, 2},
                         TCase{"empty border, 6 ships, 2 frontier: nothing", 6, 0, 2, 0}}) {
    SCOPED_TRACE(C.Name);
    // Border sectors start at 20 and frontier sectors at 40, so each point in a case is distinct
    // and a repeated entry can only come from the minister.
    std::vector<std::pair<uint8_t, uint8_t>> Border, Frontier;
    for (int32_t I = 0; I < C.Border; ++I) Border.push_back({1, static_cast<uint8_t>(20 + I)});
    for (int32_t I = 0; I < C.Frontier; ++I) Frontier.push_back({1, static_cast<uint8_t>(40 + I)});
    TAI_Working_Lists& L = Lists_With_Border(Border, Frontier);
    // The count is written in directly and the test places no ships. A real explorer would take
    // points off the border, and the counts below would no longer show the sharing alone.
    Ministers(1).Vehicle_Type_Counts[0][1] = C.Attack_Ships;
    Run_Exploration_Minister(1);
    EXPECT_EQ(L.AI_Border_Systems.Count(), C.Expected);
    EXPECT_EQ(L.AI_Border_Warp_Points.Count(), C.Expected);
  }
}

TEST_F(AIPatrolMinistersTest, AnExplorerWarpsOnlyWhenItCanReachThePointThisTurn) {
  // Each point is five moves from one explorer and out of reach of the other.
  TAI_Working_Lists& L = Lists_With_Border({{1, 5}, {3, 5}});
  // Ship takes owner, system, sector and vehicle type, with the strength as an optional fifth
  // value. Both ships start in sector 0 of a system whose border point is in sector 5.
  const uint16_t Short = Ship(1, 1, 0, 1);
  Ship_At(Short).Movement_Left = 3;
  const uint16_t Enough = Ship(1, 3, 0, 1);
  Ship_At(Enough).Movement_Left = 5;
  Run_Exploration_Minister(1);
  // Three moves do not cover the five needed, so the ship only heads for the point and gets no
  // warp order yet.
  EXPECT_EQ(Seen(Orders_Of(Short)), (std::vector<TOrder_Seen>{{Order_Minister_Seek_To, 1, 5, 0}}));
  // Movement equal to the distance is enough, so the warp is queued behind the move. It carries
  // 502, the id Lists_With_Border gave to the second border point.
  EXPECT_EQ(Seen(Orders_Of(Enough)),
            (std::vector<TOrder_Seen>{{Order_Minister_Seek_To, 3, 5, 0}, {Order_Warp, 3, 5, 502}}));
  EXPECT_EQ(L.AI_Border_Systems.Count(), 0) << "the points taken leave the border";
}

TEST_F(AIPatrolMinistersTest, WhoExplores) {
  Lists_With_Border({{1, 5}});
  // One ship passes first and is then changed one condition at a time. Each change is undone or
  // made harmless before the next, so that every refusal has a single cause.
  const uint16_t Explorer = Ship(1, 1, 0, 1);
  EXPECT_TRUE(Is_Explorer(1, Explorer));
  EXPECT_TRUE(Is_Explorer(1, Ship(1, 1, 0, 3))) << "an attack base";
  EXPECT_FALSE(Is_Explorer(1, Ship(1, 1, 0, 2))) << "a defence ship";
  EXPECT_FALSE(Is_Explorer(1, Ship(1, 1, 0, 8))) << "an empty carrier";
  Probe_At(Explorer).Damaged = 4;
  EXPECT_FALSE(Is_Explorer(1, Explorer)) << "four damaged components";
  // Three damaged components are still allowed: the damage stays at 3 from here on, and the
  // seeking ship below passes with it.
  Probe_At(Explorer).Damaged = 3;
  galaxy_test::Set_Orders(Orders_Of(Explorer), {{Order_Move_To, 1, 3, 0, 0}});
  EXPECT_FALSE(Is_Explorer(1, Explorer)) << "a ship sent somewhere";
  galaxy_test::Set_Orders(Orders_Of(Explorer), {{Order_Seek_To, 1, 3, 0, 0}});
  EXPECT_TRUE(Is_Explorer(1, Explorer)) << "a seeking ship may be re-sent";
  Ship_At(Explorer).Out_Of_Supply = true;
  EXPECT_FALSE(Is_Explorer(1, Explorer));
  Ship_At(Explorer).Out_Of_Supply = false;
  Probe_At(Explorer).Fleet = 1;
  EXPECT_FALSE(Is_Explorer(1, Explorer)) << "in a fleet";
  Probe_At(Explorer).Fleet = 0;
  // Only the system list is emptied, while the sector and warp point lists keep their entry. The
  // system list alone therefore decides whether there is a border to explore.
  AI_Working_Lists()->AI_Border_Systems.Clear();
  EXPECT_FALSE(Is_Explorer(1, Explorer)) << "no border left";
}

// Two sightings in the defended system 2, the nearer first; each ship adds
// its strength to the one it is sent to.
TEST_F(AIPatrolMinistersTest, DefenceSendsShipsWhereStrengthIsStillLacking) {
  struct TCase {
    uint8_t Difficulty;  // factor 1.0, 1.3, 1.5
    double Strength;
    uint8_t Second_Sector;
  };
  // The strength wanted is the sighting's 10 times the factor, and it must be exceeded. At factor
  // 1.0, 13 is more than 10, so the second ship goes on to sector 31. At 1.3, 13 only equals 13
  // and the second ship joins the first, while 14 is enough. At 1.5, 14 falls short of 15.
  for (const TCase& C : {TCase{0, 13, 31}, TCase{1, 13, 30}, TCase{1, 14, 31}, TCase{2, 14, 30}}) {
    SCOPED_TRACE(std::to_string(C.Difficulty) + " " + std::to_string(C.Strength));
    TAI_Working_Lists& L = Lists_Of(1);
    L.AI_Enemy_Sightings.Clear();
    // The sixth value is the distance, which puts sector 30 before 31. The sighting in system 3
    // has distance 0 and would come first if distance alone decided.
    L.AI_Enemy_Sightings.Add_Sighting(2, 30, 10, 0, 2, 1, 0);
    L.AI_Enemy_Sightings.Add_Sighting(2, 31, 10, 0, 2, 2, 0);
    L.AI_Enemy_Sightings.Add_Sighting(3, 32, 10, 0, 2, 0, 0);  // not defended
    Ministers(1).Mind.Mode = AI_Mode_Defend_Short_Term;
    Ministers(1).Mind.Defend_Systems.Clear();
    Ministers(1).Mind.Defend_Systems.Add(2);
    Empire(1).Set_AI_Difficulty(C.Difficulty);
    // First finds nothing committed and takes the nearer sighting; Second then sees the strength
    // First has added there. Their types differ, 1 and 34, yet both are sent.
    const uint16_t First = Ship(1, 1, 0, 1, C.Strength);
    const uint16_t Second = Ship(1, 1, 0, 34, C.Strength);
    Run_Defense_Minister(1);
    EXPECT_EQ(Seen(Orders_Of(First)), (std::vector<TOrder_Seen>{{Order_Minister_Seek_To, 2, 30, 0}}));
    EXPECT_EQ(Seen(Orders_Of(Second)), (std::vector<TOrder_Seen>{{Order_Minister_Seek_To, 2, C.Second_Sector, 0}}));
    // The ships of this case must go, or the next case would have four ships adding their strength
    // to the same two sightings.
    Space_Object_List().Clear();
  }
}

TEST_F(AIPatrolMinistersTest, DefenceOrdersByPlaceAndMovementRule) {
  TAI_Working_Lists& L = Lists_Of(1);
  // The raider really stands on the map, so the id in the sighting can be looked up and its name
  // copied into the order.
  const uint16_t Raider = Ship(2, 2, 30, 1);
  Probe_At(Raider).Name = "Raider";
  L.AI_Enemy_Sightings.Add_Sighting(2, 30, 100, 0, 2, 1, Raider);
  Ministers(1).Mind.Mode = AI_Mode_Defend_Long_Term;
  Ministers(1).Mind.Defend_Systems.Add(2);
  // One ship shares the raider's sector and can attack at once; the other is a system away and has
  // to travel.
  const uint16_t There = Ship(1, 2, 30, 1);
  const uint16_t Away = Ship(1, 1, 0, 1);
  // Under simultaneous movement the target may move in the same turn, so the distant ship follows
  // the object by its id and not just its last sector.
  Game_Options().Simultaneous_Movement = true;
  Run_Defense_Minister(1);
  EXPECT_EQ(Seen(Orders_Of(There)), (std::vector<TOrder_Seen>{{Order_Attack, 2, 30, 0}}));
  EXPECT_EQ(Seen(Orders_Of(Away)), (std::vector<TOrder_Seen>{{Order_Minister_Seek_After, 2, 30, Raider}}));
  EXPECT_EQ(Orders_Of(Away).Get_Order(1)->Text, "Raider");
  // A sighting of an object gone: no seek after, yet its strength is noted.
  L.AI_Enemy_Sightings.Get_Entry(1)->Object_Id = 999;
  // The run above may already have committed strength here, so the checks below compare against
  // this value and look only for the 7 that Late brings.
  const double Before = L.AI_Enemy_Sightings.Get_Entry(1)->Committed;
  const uint16_t Late = Ship(1, 1, 0, 1, 7);
  Order_Ship_For_Defense(Late);
  EXPECT_EQ(Orders_Of(Late).Count(), 0);
  EXPECT_DOUBLE_EQ(L.AI_Enemy_Sightings.Get_Entry(1)->Committed, Before + 7);
  // Outside the defend modes nothing happens.
  Ministers(1).Mind.Mode = AI_Mode_Infrastructure;
  // Only the mode has changed since the last call, so a total that stays the same is due to the
  // mode alone.
  Order_Ship_For_Defense(Late);
  EXPECT_DOUBLE_EQ(L.AI_Enemy_Sightings.Get_Entry(1)->Committed, Before + 7);
}

TEST_F(AIPatrolMinistersTest, NoSingleShipDefenceWhileAFleetExists) {
  TAI_Working_Lists& L = Lists_Of(1);
  L.AI_Enemy_Sightings.Add_Sighting(2, 30, 10, 0, 2, 1, 0);
  Ministers(1).Mind.Mode = AI_Mode_Defend_Short_Term;
  Ministers(1).Mind.Defend_Systems.Add(2);
  const uint16_t Single = Ship(1, 1, 0, 1);
  // No ship is put into the fleet: its mere presence in the empire's list keeps
  // Run_Defense_Minister from sending single ships.
  TFleet Fleet(&Empire(1));
  Fleet.Set_Up("Guard", 3, 0, true);
  Empire(1).Fleets->Add_Fleet(Fleet);
  Run_Defense_Minister(1);
  EXPECT_EQ(Orders_Of(Single).Count(), 0);
  // A fleet's leader still asks for the step itself.
  Order_Ship_For_Defense(Single);
  // The hold on single ships sits in the run, not in this step, so a direct call still gives the
  // order.
  EXPECT_EQ(Orders_Of(Single).Count(), 1);
}

TEST_F(AIPatrolMinistersTest, PatrolsGoToTheLeastPopulatedColonyOrTheMostValuedStar) {
  const uint16_t Crowded = Planet(1, 20, 1, 1, "Homeworld", 500);
  const uint16_t Sparse = Planet(2, 21, 1, 1, "Mining Colony", 50);
  Planet(2, 22, 1, 1, "Mining Colony", 50);  // as few, later
  (void)Crowded;
  (void)Sparse;
  // The planets must be placed before this call, because the lists are built from the world as it
  // stands now.
  Lists_Of(1);
  const uint16_t Idle = Ship(1, 1, 0, 2);
  const uint16_t Busy = Ship(1, 1, 0, 1);
  galaxy_test::Set_Orders(Orders_Of(Busy), {{Order_Seek_To, 1, 3, 0, 0}});
  Run_Patrol_Minister(1);
  EXPECT_EQ(Seen(Orders_Of(Idle)), (std::vector<TOrder_Seen>{{Order_Minister_Seek_To, 2, 21, 0}}));
  EXPECT_EQ(Orders_Of(Busy).Count(), 1) << "only ships without orders patrol";
  // When enemies alter stars: the star of the most valued system.
  TPatrol_Values Values{0, 5, 9, 9};
  uint8_t System = 0, Sector = 0;
  ASSERT_TRUE(Choose_Patrol_Star(Values, System, Sector));
  EXPECT_EQ(System, 2) << "the first of the greatest";
  EXPECT_EQ(Sector, 84);
  // A star must be worth more than zero to be chosen; with nothing but zeros the function reports
  // that there is none.
  EXPECT_FALSE(Choose_Patrol_Star(TPatrol_Values{0, 0, 0}, System, Sector));
  // This flag turns the patrols from colonies to stars. The ship's old order is cleared as well,
  // since a ship with orders is passed over and the test would then prove nothing.
  Ministers(1).Enemy_Capabilities[7] = true;
  Orders_Of(Idle).Clear();
  Run_Patrol_Minister(1);
  // The colony that drew the ship before still stands, so getting no order shows that colonies are
  // not a fallback when no star has any value.
  EXPECT_EQ(Orders_Of(Idle).Count(), 0) << "colonies making nothing: no star worth watching";
}

}  // namespace
