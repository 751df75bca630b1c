// The order handlers as a ship's queue meets them: each order waits (it
// stays for the next call), is done (removed; the next order runs) or fails
// (the whole queue is cleared), in turn-based and in simultaneous play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "turns/OrderExecution.h"
#include "turns/OrdersWorld.h"

namespace orders_test {
namespace {

enum class TOutcome { Wait, Done, Failed };

class Order_Handler_Queues : public Orders_World {};

// Every queue ends in a Sentry, which keeps watching while no enemy is near:
// a done order leaves the sentry alone in the queue, a waiting one stays
// before it, a failed one takes both.
TEST_F(Order_Handler_Queues, Each_Order_Waits_Is_Done_Or_Fails) {
  struct Case {
    const char* Name;
    uint8_t Op;
    uint8_t Param_Byte;
    TOutcome Outcome;
  };
  const Case Cases[] = {
      {"colonize, no movement left", Order_Colonize, 0, TOutcome::Wait},
      {"colonize, no planet", Order_Colonize, 0, TOutcome::Failed},
      {"load, nothing there", Order_Load, Cargo_Kind_Population, TOutcome::Done},
      {"drop, target elsewhere", Order_Drop, Cargo_Kind_Population, TOutcome::Failed},
      {"drop, into own colony", Order_Drop, Cargo_Kind_Population, TOutcome::Done},
      {"scrap, no yard", Order_Scrap, 0, TOutcome::Done},
      {"mothball, no yard", Order_Mothball, 0, TOutcome::Done},
      {"join an inactive fleet", Order_Join_Fleet, 0, TOutcome::Failed},
      {"use a missing component", Order_Use_Component, 0, TOutcome::Done},
      {"convert to no resource", Order_Convert_Resources, 1, TOutcome::Done},
  };
  for (const TPlay How : {TPlay::Turn_Based_Quiet, TPlay::Simultaneous}) {
    for (const Case& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (How == TPlay::Simultaneous ? ", simultaneous" : ", turn-based"));
      TearDown();
      SetUp();
      Play(How);
      Game_Settings->Supply_Amount_For_Low_Supply_Warning = 10;
      const std::string Name = C.Name;
      TShip& Ship = Ship_At(Ship_Design(1, "Hauler", {Colony_Pod, Cargo_Bay}), 1);
      Ship.Get_Cargo()->Get_Population().Add(1, 3);
      uint16_t Param_Word = Name == "use a missing component" ? 99 : 1;
      if (Name == "colonize, no movement left") {
        Param_Word = Planet_At(Rock_Oxygen, 0, 0).Id;
        Ship.Clear_Movement();
      }
      if (Name == "drop, target elsewhere") Param_Word = Planet_At(Rock_Oxygen, 1, 10, 1, 61).Id;
      if (Name == "drop, into own colony") Param_Word = Planet_At(Rock_Oxygen, 1, 10).Id;
      if (Name == "colonize, no planet") Param_Word = 999;
      TOrders_List& Orders = *Ship.Get_Orders();
      Orders.Add_Order(C.Op, Name == "convert to no resource" ? 7 : 1, 60, C.Param_Byte, Param_Word, "");
      Orders.Add_Order(Order_Sentry, 1, 60, 0, 0, "");

      Execute_Ship_Orders(Ship.Id);

      std::vector<uint8_t> Left;
      for (int32_t N = 1; N <= Orders.Count(); ++N) Left.push_back(Orders.Get_Order(N)->Op);
      switch (C.Outcome) {
        case TOutcome::Wait: EXPECT_EQ(Left, (std::vector<uint8_t>{C.Op, Order_Sentry})); break;
        case TOutcome::Done: EXPECT_EQ(Left, std::vector<uint8_t>{Order_Sentry}); break;
        case TOutcome::Failed: EXPECT_EQ(Left, std::vector<uint8_t>{}); break;
      }
    }
  }
}

TEST_F(Order_Handler_Queues, A_Colony_Ship_Leaves_The_Game_When_Its_Colonize_Order_Is_Carried_Out) {
  Play(TPlay::Simultaneous);
  TPlanet& Planet = Planet_At(Rock_Oxygen, 0, 0);
  TShip& Ship = Ship_At(Ship_Design(1, "Settler", {Colony_Pod}), 1);
  const uint16_t Id = Ship.Id;
  Ship.Get_Orders()->Add_Order(Order_Colonize, 1, 60, 0, Planet.Id, "");
  Execute_Ship_Orders(Id);
  EXPECT_FALSE(In_Play(Id));
  ASSERT_TRUE(Planet.Is_Colonized());
  EXPECT_EQ(Planet.Get_Owner(), 1);
}

}  // namespace
}  // namespace orders_test
