#include "turns/OrderExecution.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/Orders.h"
#include "galaxy/ShipWorld.h"
#include "galaxy/SpaceObjectPointerList.h"

namespace {

using ship_test::Ship_World;

// Real frigates of empires 1 and 2 in system 1; orders nobody carries out
// (op 48) are the probe: they are dropped, done, whenever they come up.
class Order_Execution : public Ship_World {
protected:
  void SetUp() override {
    Ship_World::SetUp();
    Saved_Options.Assign(Game_Options());
    Saved_System = Current_System;
    Game_Options().Simultaneous_Movement = true;
    Frigate = Standard_Frigate();
  }
  void TearDown() override {
    Game_Options().Assign(Saved_Options);
    Current_System = Saved_System;
    Ship_World::TearDown();
  }

  TShip& Add(uint8_t Owner, uint8_t Sector = 84, std::initializer_list<uint8_t> Ops = {}) {
    TShip& Ship = Build(Frigate, Owner, 1, Sector);
    for (const uint8_t Op : Ops) Ship.Get_Orders()->Add_Order(Op, 0, 0, 0, 0, "");
    return Ship;
  }

  static uint16_t Make_Fleet(uint8_t Owner, std::initializer_list<TShip*> Ships) {
    TEmpire& Empire = *Empires()[Owner];
    TFleet Draft(&Empire);
    const TShip& First = **Ships.begin();
    Draft.Set_Up("Fleet", First.System, First.Sector, false);
    const uint16_t Number = Empire.Fleets->Add_Fleet(Draft);
    for (TShip* Ship : Ships) Ship->Set_Fleet(Number, true, false);
    return Number;
  }

  static std::vector<uint8_t> Ops_Of(TShip& Ship) {
    std::vector<uint8_t> Ops;
    const TOrders_List& Orders = *Ship.Get_Orders();
    for (int32_t P = 1; P <= Orders.Count(); ++P) Ops.push_back(Orders.Get_Order(static_cast<uint16_t>(P))->Op);
    return Ops;
  }

  static uint8_t Run(TSpace_Object_Pointer_List& Group, uint8_t Op, uint16_t Param_Word = 0,
                     const std::string& Text = "") {
    TOrder Order;
    Order.Op = Op;
    Order.Param_Word = Param_Word;
    Order.Text = Text;
    return Execute_Order(Group, Order);
  }
  static uint8_t Run(TShip& Ship, uint8_t Op, uint16_t Param_Word = 0, const std::string& Text = "") {
    TSpace_Object_Pointer_List Group;
    Group.Add(&Ship);
    return Run(Group, Op, Param_Word, Text);
  }

  uint16_t Frigate = 0;
  TGame_Options Saved_Options;
  uint8_t Saved_System = 0;
};

// Orders no handler takes are dropped as done; a waypoint that is not set
// fails; a seek after a target that is gone, one's own or an empty planet
// is done at once.
TEST_F(Order_Execution, DispatchAnswersWithoutHandlers) {
  TShip& Ship = Add(1);
  const TShip& Own = Add(1, 10);
  const TShip& Foreign = Add(2, 11);
  Empires()[1]->Set_Waypoint(3, "Home", 1, 84);
  struct TCase {
    const char* Name;
    uint8_t Op;
    uint16_t Param_Word;
    std::string Text;
    uint8_t Result;
  };
  const TCase Cases[] = {
      {"explore", Order_Explore, 0, "", Order_Done},
      {"jettison", Order_Jettison_Cargo, 0, "", Order_Done},
      {"scrap facility", Order_Scrap_Facility, 0, "", Order_Done},
      {"unknown op", 200, 0, "", Order_Done},
      {"waypoint not set", Order_Move_To_Waypoint, 4, "", Order_Failed},
      {"waypoint out of range", Order_Move_To_Waypoint, 11, "", Order_Failed},
      {"waypoint 0", Order_Move_To_Waypoint, 0, "", Order_Failed},
      {"waypoint reached", Order_Move_To_Waypoint, 3, "", Order_Done},
      {"seek gone target", Order_Seek_After, 999, "", Order_Done},
      {"seek own ship", Order_Seek_After, Own.Id, Own.Get_Name(), Order_Done},
      {"seek reused id", Order_Minister_Seek_After, Foreign.Id, "Someone Else", Order_Done},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Run(Ship, C.Op, C.Param_Word, C.Text), C.Result);
  }
  TSpace_Object_Pointer_List Empty;
  EXPECT_EQ(Run(Empty, Order_Seek_After, Foreign.Id, Foreign.Get_Name()), Order_Done);
}

// Seeking keeps the order through the movement days; the ministers' seeks
// finish at once only in turn-based play.
TEST_F(Order_Execution, SeekOrdersWaitInSimultaneousPlay) {
  TShip& Ship = Add(1);
  const TShip& Foreign = Add(2, 11);
  struct TCase {
    uint8_t Op;
    bool Simultaneous;
    uint8_t Result;
  };
  for (const TCase& C : {TCase{Order_Seek_After, true, Order_Wait}, TCase{Order_Seek_After, false, Order_Wait},
                         TCase{Order_Minister_Seek_After, true, Order_Wait},
                         TCase{Order_Minister_Seek_After, false, Order_Done},
                         TCase{Order_Minister_Seek_To, true, Order_Wait},
                         TCase{Order_Minister_Seek_To, false, Order_Done}}) {
    SCOPED_TRACE(static_cast<int>(C.Op) * 10 + C.Simultaneous);
    Game_Options().Simultaneous_Movement = C.Simultaneous;
    EXPECT_EQ(Run(Ship, C.Op, Foreign.Id, Foreign.Get_Name()), C.Result);
  }
}

// Non-repeating orders that finish are all removed in one call; a repeating
// queue only advances, wrapping, and stops after 21 orders.
TEST_F(Order_Execution, QueueRunsToTheEndOrCyclesWhenRepeating) {
  TShip& Once = Add(1, 84, {Order_Jettison_Cargo, Order_Explore, Order_Jettison_Cargo});
  EXPECT_EQ(Execute_Ship_Orders(Once.Id), Order_Done);
  EXPECT_TRUE(Ops_Of(Once).empty());

  TShip& Cycle = Add(1, 84, {Order_Jettison_Cargo, Order_Explore, Order_Jettison_Cargo, Order_Explore});
  Cycle.Get_Orders()->Set_Repeat(true);
  EXPECT_EQ(Execute_Ship_Orders(Cycle.Id), Order_Done);
  EXPECT_EQ(Ops_Of(Cycle).size(), 4u);
  // 21 orders done from position 1: 21 mod 4 = 1 step past the start.
  EXPECT_EQ(Cycle.Get_Orders()->Current, 2);

}

// Moves whose targets are in reach all finish within one call; with one
// movement point the ship makes one step and waits for more.
TEST_F(Order_Execution, MovesRunAsFarAsMovementLasts) {
  for (const uint8_t Points : {3, 1}) {
    SCOPED_TRACE(static_cast<int>(Points));
    TShip& Ship = Add(1, 84);
    for (const uint8_t Sector : {85, 86, 87}) Ship.Get_Orders()->Add_Order(Order_Move_To, 1, Sector, 0, 0, "");
    Ship.Restore_Movement();
    Ship.Limit_Movement(Points);
    const uint8_t Result = Execute_Ship_Orders(Ship.Id);
    EXPECT_EQ(Result, Points == 3 ? Order_Done : Order_Wait);
    EXPECT_EQ(Ship.Sector, Points == 3 ? 87 : 85);
    EXPECT_EQ(Ops_Of(Ship).size(), Points == 3 ? 0u : 2u);
  }
}

// A failed order clears the object's whole queue, and that of every ship in
// its fleet; a done one leaves every fleet member's queue a step further.
TEST_F(Order_Execution, FleetSharesTheOutcome) {
  TShip& Lead = Add(1, 84, {Order_Jettison_Cargo, Order_Move_To_Waypoint, Order_Explore});
  TShip& Wing = Add(1, 84, {Order_Jettison_Cargo, Order_Move_To_Waypoint, Order_Explore});
  TShip& Alone = Add(1, 84, {Order_Jettison_Cargo, Order_Move_To_Waypoint, Order_Explore});
  Make_Fleet(1, {&Lead, &Wing});
  EXPECT_EQ(Execute_Ship_Orders(Lead.Id), Order_Failed);
  EXPECT_TRUE(Ops_Of(Lead).empty());
  EXPECT_TRUE(Ops_Of(Wing).empty());
  EXPECT_EQ(Ops_Of(Alone).size(), 3u);
}

// A ship whose fleet was disbanded leaves it when its orders run.
TEST_F(Order_Execution, ShipLeavesAFleetThatIsGone) {
  TShip& Ship = Add(1, 84, {Order_Explore});
  const uint16_t Number = Make_Fleet(1, {&Ship});
  Empires()[1]->Fleets->Clear_Slot(Number);
  Execute_Ship_Orders(Ship.Id);
  EXPECT_EQ(Ship.Get_Fleet_Id(), 0);
}

// A ship that is gone after its order (it blew itself up) ends the loop as
// failed; its neighbour's queue is left alone.
TEST_F(Order_Execution, ObjectDestroyedWhileActingEndsTheLoop) {
  constexpr uint16_t Charge = 17;
  Component(Charge, "Charge", 30, 0, {{96, 0, 0}});  // self-destruct ability
  TShip& Bomb = Build(Design("Bomb", ship_test::Frigate_Hull, {ship_test::Engine, ship_test::Bridge, Charge}), 1, 1, 84);
  Bomb.Get_Orders()->Add_Order(Order_Self_Destruct, 0, 0, 0, 0, "");
  Bomb.Get_Orders()->Add_Order(Order_Explore, 0, 0, 0, 0, "");
  TShip& Gunner = Add(1, 84, {Order_Explore});
  const uint16_t Id = Bomb.Id;
  EXPECT_EQ(Execute_Ship_Orders(Id), Order_Failed);
  EXPECT_EQ(Space_Object_List().Get_Object(Id)->Get_Owner(), 0);
  EXPECT_EQ(Ops_Of(Gunner).size(), 1u);
}

// Computer ships in one sector with the same first order act as one group
// (each is marked done for the day); human ships and other orders do not join.
TEST_F(Order_Execution, ComputerShipsWithTheSameOrderJoinTheGroup) {
  struct TCase {
    const char* Name;
    bool Computer;
    uint8_t Other_Op;
    uint8_t Other_Sector;
    bool Joins;
    uint16_t Other_Word = 7;
    const char* Other_Text = "x";
  };
  // The order compared is the whole of it: fields past the op and target
  // (the parameter word, the text) tell orders apart as well.
  for (const TCase& C : {TCase{"computer, same order", true, Order_Jettison_Cargo, 84, true},
                         TCase{"computer, other order", true, Order_Explore, 84, false},
                         TCase{"computer, other parameter word", true, Order_Jettison_Cargo, 84, false, 8},
                         TCase{"computer, other text", true, Order_Jettison_Cargo, 84, false, 7, "y"},
                         TCase{"computer, other sector", true, Order_Jettison_Cargo, 85, false},
                         TCase{"human, same order", false, Order_Jettison_Cargo, 84, false}}) {
    SCOPED_TRACE(C.Name);
    Empires()[1]->Computer_Controlled = C.Computer;
    TShip& Acting = Add(1, 84);
    Acting.Get_Orders()->Add_Order(Order_Jettison_Cargo, 0, 0, 0, 7, "x");
    TShip& Other = Add(1, C.Other_Sector);
    Other.Get_Orders()->Add_Order(C.Other_Op, 0, 0, 0, C.Other_Word, C.Other_Text);
    Other.Get_Orders()->Set_Done(false);
    Execute_Object_Order(Acting.Id, *Acting.Get_Orders()->Get_Order(1));
    EXPECT_TRUE(Acting.Get_Orders()->Done);
    EXPECT_EQ(Other.Get_Orders()->Done, C.Joins);
    Acting.Get_Orders()->Clear();
    Other.Get_Orders()->Clear();
  }
}

// The group the player picked comes from the caller: every member's order
// is removed with the object's. The main window's selection is never read
// by the engine itself.
TEST_F(Order_Execution, ExplicitGroupComesFromTheCaller) {
  TShip& First = Add(1, 84, {Order_Jettison_Cargo, Order_Explore});
  TShip& Second = Add(1, 84, {Order_Jettison_Cargo, Order_Explore});
  TScoped_Interface_Hooks Hooks;
  Interface_Hooks().Get_Selected_Objects = [&](std::vector<uint16_t>& Ids) { Ids = {First.Id, Second.Id}; };

  EXPECT_EQ(Execute_Ship_Orders(First.Id), Order_Done);
  EXPECT_TRUE(Ops_Of(First).empty());
  EXPECT_EQ(Ops_Of(Second).size(), 2u);

  TShip& Third = Add(1, 84, {Order_Move_To_Waypoint, Order_Explore});
  TShip& Fourth = Add(1, 84, {Order_Jettison_Cargo, Order_Explore});
  Execute_Ship_Orders(Third.Id, {Third.Id, Fourth.Id});
  EXPECT_TRUE(Ops_Of(Third).empty());
  EXPECT_TRUE(Ops_Of(Fourth).empty());
}

// Members are uncloaked before an action and cloaked after it, except for
// the ops that only do one of the two or neither: a computer empire's
// cloaking frigate shows which, starting uncloaked and starting cloaked.
TEST_F(Order_Execution, CloakingAroundEachOp) {
  using namespace ship_test;
  Frigate = Design("Cloaked Frigate", Frigate_Hull,
                   {Engine, Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cloak_Device});
  TShip& Ship = Add(1);
  Empires()[1]->Set_Computer_Controlled(true);
  ASSERT_TRUE(Ship.Can_Cloak());
  struct TCase {
    uint8_t Op;
    bool From_Uncloaked;  // cloaked afterwards
    bool From_Cloaked;
  };
  // Cloak after: cloaked either way; uncloak only: uncloaked either way;
  // neither: as it was.
  for (const TCase& C : {TCase{Order_Move_To, true, true}, TCase{Order_Warp, true, true},
                         TCase{Order_Minister_Seek_After, true, true}, TCase{Order_Mothball, false, false},
                         TCase{Order_Abandon_Planet, false, false}, TCase{Order_Unmothball, true, true},
                         TCase{Order_Join_Fleet, false, true}, TCase{Order_Jettison_Cargo, true, true},
                         TCase{Order_Load, true, true}}) {
    SCOPED_TRACE(static_cast<int>(C.Op));
    Ship.Decloak();
    Run(Ship, C.Op);
    EXPECT_EQ(Ship.Is_Cloaked(), C.From_Uncloaked);
    Ship.Cloak();
    Run(Ship, C.Op);
    EXPECT_EQ(Ship.Is_Cloaked(), C.From_Cloaked);
  }
}

// One empire's queues, ships and colonies, in registry order; others' stay.
TEST_F(Order_Execution, EmpireOrdersRunEveryOwnQueue) {
  TShip& Mine = Add(1, 84, {Order_Jettison_Cargo});
  TShip& Theirs = Add(2, 84, {Order_Jettison_Cargo});
  TShip& Second = Add(1, 85, {Order_Jettison_Cargo, Order_Explore});
  Execute_Empire_Orders(1);
  EXPECT_TRUE(Ops_Of(Mine).empty());
  EXPECT_TRUE(Ops_Of(Second).empty());
  EXPECT_EQ(Ops_Of(Theirs).size(), 1u);
}

// The main window follows the acting objects only in turn-based play of a
// human's turn.
TEST_F(Order_Execution, ShowFlagAndHumanGroups) {
  struct TCase {
    bool Simultaneous;
    uint8_t Player;
    bool Computer;
    bool Show;
  };
  for (const TCase& C : {TCase{false, 1, false, true}, TCase{true, 1, false, false}, TCase{false, 1, true, false},
                         TCase{false, 0, false, false}}) {
    Game_Options().Simultaneous_Movement = C.Simultaneous;
    Current_Player = C.Player;
    Empires()[1]->Computer_Controlled = C.Computer;
    EXPECT_EQ(Show_Order_Execution(), C.Show);
  }
  Empires()[1]->Computer_Controlled = false;

  TShip& Human = Add(1);
  TSpace_Object_Pointer_List Group;
  EXPECT_TRUE(Group_Is_Human(Group));
  Group.Add(&Human);
  EXPECT_TRUE(Group_Is_Human(Group));
  Empires()[1]->Computer_Controlled = true;
  EXPECT_FALSE(Group_Is_Human(Group));
}

TEST_F(Order_Execution, FollowingTheActingObjects) {
  Game_Options().Simultaneous_Movement = false;
  Current_Player = 1;
  Current_System = 2;
  TShip& Ship = Add(1, 84, {Order_Jettison_Cargo});
  TScoped_Interface_Hooks Hooks;
  Headless_Interface_Log().Clear();
  Execute_Empire_Orders(1);
  const std::deque<std::string>& Calls = Headless_Interface_Log().Calls;
  const std::string Id = std::to_string(Ship.Id);
  EXPECT_EQ(std::vector<std::string>(Calls.begin(), Calls.end()),
            (std::vector<std::string>{"Select_Object_Message " + Id, "Draw_System_View", "Refresh_Report_Panel"}));
  EXPECT_EQ(Current_System, 1);
  EXPECT_EQ(Current_Sector, 84);
}

}  // namespace
