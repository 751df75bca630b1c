/*
 * Checks the path that a queue of orders traces over the map, as the system and sector pairs it
 * passes. The tests fill the fixture's order list, and its helper joins the two parallel id lists
 * into pairs that can be compared at once. The start comes first; movement orders then extend the
 * path from wherever the one before ended, and other orders add nothing.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/Lists.h"
#include "galaxy/Orders.h"
#include "turns/MovementWorld.h"

namespace {

using movement_test::Movement_World;
using TPlaces = std::vector<std::pair<int32_t, int32_t>>;

// Sectors are numbered row by row, 13 to a row: At(2, 4) is 2 + 13 * 4 = 54.
uint8_t At(int32_t X, int32_t Y) { return static_cast<uint8_t>(X + 13 * Y); }

class RoutePointsTest : public Movement_World {
protected:
  TPlaces Points(const TOrders_List& Orders, uint8_t System, uint8_t Sector) {
    TWordList Systems;
    TWordList Sectors;
    Systems.Add(99);  // the lists are appended to
    Sectors.Add(99);
    Orders.Get_Route_Points(1, System, Sector, Systems, Sectors, false);
    TPlaces Result;
    // List positions count from 1 and entry 1 is the 99 put in above, so the route itself begins
    // at 2.
    for (int32_t I = 2; I <= Systems.Count(); ++I) Result.emplace_back(Systems.Get(I), Sectors.Get(I));
    return Result;
  }
  TOrders_List Orders;
};

TEST_F(RoutePointsTest, WithoutMovementOrdersOnlyTheStart) {
  Orders.Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  Orders.Add_Order(Order_Load, 1, At(4, 4), 1, 0, "");
  EXPECT_EQ(Points(Orders, 1, At(2, 2)), (TPlaces{{1, At(2, 2)}}));
}

TEST_F(RoutePointsTest, MovesAndWaypointsInOneSystemStepSectorBySector) {
  Orders.Add_Order(Order_Move_To, 1, At(2, 4), 0, 0, "");
  Empires()[1]->Set_Waypoint(3, "Gate", 1, At(4, 4));
  Orders.Add_Order(Order_Move_To_Waypoint, 0, 0, 0, 3, "");
  Orders.Add_Order(Order_Move_To_Waypoint, 0, 0, 0, 7, "");  // not set: stays where it is
  Orders.Add_Order(Order_Move_To, 1, At(4, 4), 0, 0, "");    // already there: written once
  EXPECT_EQ(Points(Orders, 1, At(2, 2)),
            (TPlaces{{1, At(2, 2)}, {1, At(2, 3)}, {1, At(2, 4)}, {1, At(3, 4)}, {1, At(4, 4)}}));
}

TEST_F(RoutePointsTest, ARepeatingQueueStartsAtItsCurrentOrder) {
  // Order 3 will be the current one, so the queue runs 3, 4, 1, 2: east to column 3, on to 4, back
  // to 1, then to 2, where the route stops after one round.
  for (int32_t X = 1; X <= 4; ++X) Orders.Add_Order(Order_Move_To, 1, At(X, 0), 0, 0, "");
  Orders.Set_Repeat(true);
  Orders.Set_Current_Index(3);
  EXPECT_EQ(Points(Orders, 1, At(0, 0)), (TPlaces{{1, At(0, 0)},
                                                  {1, At(1, 0)},
                                                  {1, At(2, 0)},
                                                  {1, At(3, 0)},
                                                  {1, At(4, 0)},
                                                  {1, At(3, 0)},
                                                  {1, At(2, 0)},
                                                  {1, At(1, 0)},
                                                  {1, At(2, 0)}}));
}

TEST_F(RoutePointsTest, OtherSystemsAreReachedThroughTheirWarpPoints) {
  Systems(3);
  // The route walks to the near end at (2, 0) and its next point is the far end at (10, 10), with
  // nothing in between.
  Link(1, At(2, 0), 2, At(10, 10));
  Orders.Add_Order(Order_Move_To, 2, At(11, 10), 0, 0, "");
  Orders.Add_Order(Order_Move_To, 3, At(0, 0), 0, 0, "");  // no warp point leads there
  Orders.Add_Order(Order_Seek_To, 2, At(11, 12), 0, 0, "");
  Current_Player = 1;
  EXPECT_EQ(Points(Orders, 1, At(0, 0)), (TPlaces{{1, At(0, 0)},
                                                  {1, At(1, 0)},
                                                  {1, At(2, 0)},
                                                  {2, At(10, 10)},
                                                  {2, At(11, 10)},
                                                  {2, At(11, 11)},
                                                  {2, At(11, 12)}}));
}

}  // namespace
