// Scrapping, self-destruct, mothballing, analysis, retrofit, sentry, attack
// and sweeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "empires/EmpireResearch.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitGroupWorld.h"
#include "turns/OrdersWorld.h"
#include "turns/ShipStateOrders.h"

namespace orders_test {
namespace {

// Calls the order handlers directly on small groups of ships or units and checks three things: the
// code returned, the state left in the world, and what the player was told. A test picks a mode
// with Play, or leaves the mode the set-up gives, places what the order needs, such as a yard, and
// passes the group to a handler. The handlers share the empire's stores and log, the design
// statistics and the recorded boxes, so the sequence of orders within a test matters. The same
// refusal may appear as a box in shown play and as a log entry in quiet or simultaneous play.
class Ship_State_Orders : public Orders_World {
protected:
  // The base set-up has to come first, because the design and the setting are placed into the
  // world it prepares. Warship_Design is assigned anew each time, which matters to the mothball
  // test that repeats the set-up inside its body.
  void SetUp() override {
    Orders_World::SetUp();
    Warship_Design = Ship_Design(1, "Warship", {Cargo_Bay, Colony_Pod});  // the pod costs 10 minerals
    // At 100 percent the pod's 10 minerals give an unmothball cost of 10, the figure that
    // Unmothballing_Without_The_Resources asserts.
    Game_Settings->UnMothball_Ship_Percent_Cost = 100;
  }
  // The list lasts for one call, so a handler cannot carry anything over in it to the next.
  // Retrofit_Order takes a design id as well and does not fit this signature, so its tests fill a
  // list themselves.
  uint8_t Run(uint8_t (*Handler)(TSpace_Object_Pointer_List&), std::initializer_list<TSpace_Object*> Members) {
    TSpace_Object_Pointer_List Group;
    Fill(Group, Members);
    return Handler(Group);
  }
  // Kind counts from 1 and indexes Stored_Amounts directly, while the TResource_Amounts values in
  // these tests count from 0. Kind 1 here therefore pairs with element 0 there, hence the Kind - 1
  // in the comparisons.
  static int32_t Stored(int32_t Kind) { return Empire(1).Stored_Amounts[static_cast<size_t>(Kind)]; }
  uint16_t Warship_Design = 0;
};

TEST_F(Ship_State_Orders, Scrapping_At_A_Yard_Takes_Only_The_First_Ship_And_Credits_Its_Value) {
  Play(TPlay::Turn_Based_Quiet);
  Yard_At(1);
  TShip& First = Ship_At(Warship_Design, 1);
  TShip& Second = Ship_At(Warship_Design, 1);
  // The id, name and scrap value are taken before the order, since the order removes the ship and
  // the checks still need them.
  const uint16_t First_Id = First.Id;
  const std::string Name = First.Get_Name();
  const TResource_Amounts Value = First.Get_Scrap_Value();
  const std::array<int32_t, 3> Before = {Stored(1), Stored(2), Stored(3)};

  EXPECT_EQ(Run(Scrap_Order, {&First, &Second}), State_Order_Done);

  EXPECT_FALSE(In_Play(First_Id));
  EXPECT_TRUE(In_Play(Second.Id));
  for (int32_t Kind = 1; Kind <= 3; ++Kind)
    EXPECT_EQ(Stored(Kind), Before[static_cast<size_t>(Kind - 1)] + Value[static_cast<size_t>(Kind - 1)]);
  // One removal, not two: the second ship of the group is neither scrapped nor counted.
  EXPECT_EQ(Vehicle_Designs.Get_Design(Warship_Design)->Get_Statistics().Removed, 1);
  // The assertion stops the test before a missing entry is dereferenced. Log entries are numbered
  // from 1.
  ASSERT_EQ(Empire(1).Log->Get_Count(), 1);
  const TLog_Entry& Entry = *Empire(1).Log->Get_Entry(1);
  EXPECT_EQ(Entry.Title, "Vehicle Scrapped");
  EXPECT_EQ(Entry.Text, "Scrap Minister: Our vehicle " + Name + " in system Alpha at " + Sector_Coordinates_Text(60) +
                            " has been scrapped, sire.");
  // The subject is the design's id, not the id of the ship that has gone.
  EXPECT_EQ(Entry.Subject_Id, Warship_Design);
  EXPECT_EQ(Entry.Category, 40);
  EXPECT_EQ(Entry.Group, 1);
}

TEST_F(Ship_State_Orders, Scrapping_Is_Refused_Silently_Away_From_A_Yard_Or_When_Cloaked) {
  const uint16_t Shade = Ship_Design(1, "Shade", {Cloak_Device});
  // This ship stands in system 2 and is tried before any yard is made, so the missing yard is
  // enough to refuse it.
  TShip& Lonely = Ship_At(Warship_Design, 1, 2, 10);
  EXPECT_EQ(Run(Scrap_Order, {&Lonely}), State_Order_Not_Possible);
  Yard_At(1);
  TShip& Cloaked = Ship_At(Shade, 1);
  Cloaked.Cloak();
  // With a yard now in place, the cloak is the one obstacle left. Without this check a cloak that
  // failed to engage would go unnoticed as the cause.
  ASSERT_TRUE(Cloaked.Is_Cloaked());
  EXPECT_EQ(Run(Scrap_Order, {&Cloaked}), State_Order_Not_Possible);
  EXPECT_TRUE(In_Play(Lonely.Id));
  EXPECT_TRUE(In_Play(Cloaked.Id));
  EXPECT_EQ(Empire(1).Log->Get_Count(), 0);
  // Neither channel may carry a message: the log count above and this empty box list together make
  // the refusal silent.
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(Ship_State_Orders, Self_Destruct_Needs_The_Ability_And_Refunds_Nothing) {
  const uint16_t Bomb = Ship_Design(1, "Bomb", {Charge});
  // No yard is placed in this test, so the later success also shows that self-destruct does not
  // depend on one.
  TShip& Plain = Ship_At(Warship_Design, 1);
  EXPECT_EQ(Run(Self_Destruct_Order, {&Plain}), State_Order_Not_Possible);
  TShip& Rigged = Ship_At(Bomb, 1);
  const std::string Name = Rigged.Get_Name();
  const int32_t Minerals = Stored(1);
  EXPECT_EQ(Run(Self_Destruct_Order, {&Rigged}), State_Order_Done);
  EXPECT_FALSE(In_Play(Rigged.Id));
  EXPECT_EQ(Stored(1), Minerals);
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"Vehicle Self-Destructed|Demolition Minister: Our vehicle " + Name +
                                                 " in system Alpha at " + Sector_Coordinates_Text(60) +
                                                 " has self-destructed, sire."});
}

// The unit-group rows: the player's number, the group's category and units
// counted by their designs.
TEST_F(Ship_State_Orders, Unit_Groups_Report_As_Groups) {
  // The using declaration makes Add_Group a public name of this local struct, so the test can call
  // it although its own fixture derives from Orders_World.
  struct Group_Rules : unit_test::Unit_World {
    using Unit_World::Add_Group;
  };
  enum : uint16_t { Mine_Hull = 3, Satellite_Hull = 4 };
  Ship_Rules::Hull(Mine_Hull, "Mine Hull", Vehicle_Type_Mine, 0, 5, {});
  Ship_Rules::Hull(Satellite_Hull, "Sat Hull", Vehicle_Type_Satellite, 0, 5, {});
  const uint16_t Mine = Design_Of(1, "Mine", Mine_Hull, {});
  const uint16_t Satellite = Design_Of(1, "Satellite", Satellite_Hull, {});
  Yard_At(1);
  // The groups differ in size, 4 and 3, so a count credited to the wrong design would show.
  TMine_Field& Field = Group_Rules::Add_Group<TMine_Field>(Mine, 4, 1, 1, 60);
  TSatellite_Group& Ring = Group_Rules::Add_Group<TSatellite_Group>(Satellite, 3, 1, 1, 60);
  const std::string Field_Name = Field.Get_Name();
  const std::string Ring_Name = Ring.Get_Name();
  const std::string Place = " in system Alpha at " + Sector_Coordinates_Text(60);

  EXPECT_EQ(Run(Self_Destruct_Order, {&Field}), State_Order_Done);
  EXPECT_EQ(Run(Scrap_Order, {&Ring}), State_Order_Done);

  // Removed counts units, not groups: one order on the field of four mines adds 4.
  EXPECT_EQ(Vehicle_Designs.Get_Design(Mine)->Get_Statistics().Removed, 4);
  EXPECT_EQ(Vehicle_Designs.Get_Design(Satellite)->Get_Statistics().Removed, 3);
  EXPECT_EQ(Log_Of(1), (std::vector<std::string>{
                           "Group Self-Destructed|Demolition Minister: Our " + Field_Name + Place +
                               " has self-destructed, sire.",
                           "Group Scrapped|Scrap Minister: Our " + Ring_Name + Place + " has been scrapped, sire.",
                       }));
  // For a group the subject is the owning player's number, where a single ship's entry carries its
  // design id.
  EXPECT_EQ(Empire(1).Log->Get_Entry(1)->Subject_Id, 1);
  EXPECT_EQ(Empire(1).Log->Get_Entry(1)->Category, 45);
  EXPECT_EQ(Empire(1).Log->Get_Entry(2)->Category, 46);
}

TEST_F(Ship_State_Orders, Await_Fire_Without_Other_Ships_Is_Refused) {
  TShip& Alone = Ship_At(Warship_Design, 1);
  EXPECT_EQ(Run(Await_Fire_Order, {&Alone}), State_Order_Not_Possible);
  EXPECT_TRUE(In_Play(Alone.Id));
}

TEST_F(Ship_State_Orders, Mothball_Refusals_In_Order_With_Their_Box_Or_Log_Reason) {
  struct Case {
    const char* Name;
    const char* Box;
    const char* Reason;
  };
  // The first case has both cargo and a cloak but expects the cargo message, which fixes that
  // check ahead of the cloak. The other two cases each leave a single reason to refuse.
  const Case Cases[] = {
      {"cargo and cloaked", "You cannot mothball a ship which is carrying cargo.", "because it is carrying cargo."},
      {"cloaked at a yard", "You cannot mothball a ship which is cloaked.", "because it is cloaked."},
      {"no yard", "You can only mothball ships at a spaceyard.", "because it is not in a sector with a spaceyard."},
  };
  for (const TPlay How : {TPlay::Shown, TPlay::Turn_Based_Quiet}) {
    for (const Case& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (How == TPlay::Shown ? ", shown" : ", quiet"));
      // The framework has already run SetUp once, so each round tears that world down and builds a
      // new one. Otherwise the yard, boxes and log entries of one round would spoil the exact
      // counts of the next. The framework's own TearDown clears the last round.
      TearDown();
      SetUp();
      Play(How);
      const std::string Name = C.Name;
      const uint16_t Shade = Ship_Design(1, "Shade", {Cloak_Device, Cargo_Bay});
      // The case names also steer the set-up here and below, so a name changed in the table must
      // be changed in these comparisons too.
      if (Name != "no yard") Yard_At(1);
      TShip& Ship = Ship_At(Shade, 1);
      if (Name == "cargo and cloaked") Ship.Get_Cargo()->Get_Population().Add(1, 2);
      if (Name != "no yard") Ship.Cloak();

      EXPECT_EQ(Run(Mothball_Order, {&Ship}), State_Order_Not_Possible);

      EXPECT_FALSE(Ship.Is_Mothballed());
      // The two channels exclude each other: a shown refusal leaves the log empty, and a quiet one
      // opens no box.
      if (How == TPlay::Shown) {
        EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("Cannot Mothball|") + C.Box});
        EXPECT_EQ(Empire(1).Log->Get_Count(), 0);
      } else {
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        EXPECT_EQ(Log_Of(1), std::vector<std::string>{"Cannot Mothball|Mothball Minister: Our vehicle " +
                                                       Ship.Get_Name() + " in system Alpha cannot be mothballed " +
                                                       C.Reason});
      }
    }
  }
}

TEST_F(Ship_State_Orders, Mothballing_And_Unmothballing_At_A_Yard) {
  Play(TPlay::Turn_Based_Quiet);
  Yard_At(1);
  TShip& Ship = Ship_At(Warship_Design, 1);
  EXPECT_EQ(Run(Mothball_Order, {&Ship}), State_Order_Done);
  EXPECT_TRUE(Ship.Is_Mothballed());
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"Ship Mothballed|Mothball Minister: Our vehicle " + Ship.Get_Name() +
                                                 " in system Alpha was successfully mothballed."});

  // The cost is read while the ship is still mothballed. The stores are then set to a round
  // 100000, so payment shows as an exact difference: a cost of 10 minerals leaves 99990.
  const TResource_Amounts Cost = Ship.Get_Unmothball_Cost();
  for (int32_t Kind = 1; Kind <= 3; ++Kind) Empire(1).Stored_Amounts[static_cast<size_t>(Kind)] = 100000;
  EXPECT_EQ(Run(Unmothball_Order, {&Ship}), State_Order_Done);
  EXPECT_FALSE(Ship.Is_Mothballed());
  for (int32_t Kind = 1; Kind <= 3; ++Kind) EXPECT_EQ(Stored(Kind), 100000 - Cost[static_cast<size_t>(Kind - 1)]);
}

TEST_F(Ship_State_Orders, Unmothballing_Without_The_Resources) {
  Yard_At(1);
  TShip& Ship = Ship_At(Warship_Design, 1);
  // Setting the state directly avoids Mothball_Order and its log entry, so the log counts below
  // start from zero.
  Ship.Set_Mothballed(true);
  // The cost must be above zero, or empty stores would be enough to pay it and there would be no
  // refusal to test.
  ASSERT_EQ(Ship.Get_Unmothball_Cost()[0], 10);
  for (int32_t Kind = 1; Kind <= 3; ++Kind) Empire(1).Stored_Amounts[static_cast<size_t>(Kind)] = 0;

  // Shown: nothing is said and nothing changes.
  EXPECT_EQ(Run(Unmothball_Order, {&Ship}), State_Order_Not_Possible);
  EXPECT_TRUE(Ship.Is_Mothballed());
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Empire(1).Log->Get_Count(), 0);

  // Only the mode changes; ship and stores stay as they were. The single log entry expected below
  // therefore belongs to this second attempt.
  Play(TPlay::Simultaneous);
  EXPECT_EQ(Run(Unmothball_Order, {&Ship}), State_Order_Not_Possible);
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"Cannot Unmothball|Mothball Minister: Our vehicle " + Ship.Get_Name() +
                                                 " in system Alpha cannot be unmothballed because we do not have "
                                                 "enough resources."});
}

TEST_F(Ship_State_Orders, Analysing_Raises_Each_Listed_Area_And_Removes_The_Ship) {
  const uint16_t Foreign = Ship_Design(2, "Alien Settler", {Colony_Pod});  // the pod needs Physics 2
  Yard_At(1);
  // Empire 1 owns the ship, but the design belongs to empire 2, and the removal is later counted
  // on that foreign design.
  TShip& Captured = Ship_At(Foreign, 1);
  TWordList Areas;
  TWordList Levels;
  Captured.Get_Analysis_Techs(Areas, Levels);
  ASSERT_GE(Areas.Count(), 1);
  const uint16_t Physics_Before = Empire(1).Research->Get_Tech_Level(1);
  int32_t Physics_Listed = 0;
  // Counts how often area 1 is listed, because each listing is worth one level: listed once, a
  // level of 3 would become 4.
  for (int32_t N = 1; N <= Areas.Count(); ++N) Physics_Listed += Areas.Get(N) == 1 ? 1 : 0;

  EXPECT_EQ(Run(Analyze_Order, {&Captured}), State_Order_Done);
  EXPECT_FALSE(In_Play(Captured.Id));
  EXPECT_EQ(Empire(1).Research->Get_Tech_Level(1), Physics_Before + Physics_Listed);
  EXPECT_EQ(Vehicle_Designs.Get_Design(Foreign)->Get_Statistics().Removed, 1);
}

TEST_F(Ship_State_Orders, Retrofitting_To_Another_Empires_Design_Does_Nothing) {
  Yard_At(1);
  const uint16_t Theirs = Ship_Design(2, "Theirs");
  TShip& Ship = Ship_At(Warship_Design, 1);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Ship});
  EXPECT_EQ(Retrofit_Order(Group, Theirs), State_Order_Not_Possible);
  // An id with no design behind it is refused in the same way as a foreign design, without a box.
  EXPECT_EQ(Retrofit_Order(Group, 999), State_Order_Not_Possible);
  EXPECT_EQ(Ship.Get_Design_Id(), Warship_Design);
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(Ship_State_Orders, A_Retrofit_Reports_Its_Refusal_Or_Its_Completion) {
  Yard_At(1);
  // The refit adds just the sensor to the warship's components, so the sensor is given a price
  // here. The 1000 in store covers the change, as the final attempt shows, which leaves cargo as
  // the obstacle in the first two.
  Ship_Components.Find(Sensor)->Cost.Set_Amount(1, 2);
  Game_Settings->Retrofit_Cost_Percent_For_Comps = 100;
  Empire(1).Stored_Amounts[1] = 1000;
  const uint16_t Refit = Ship_Design(1, "Refit", {Cargo_Bay, Colony_Pod, Sensor});
  TShip& Ship = Ship_At(Warship_Design, 1);
  const std::string Name = Ship.Get_Name();
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Ship});

  Ship.Get_Cargo()->Get_Population().Add(1, 1);
  EXPECT_EQ(Retrofit_Order(Group, Refit), State_Order_Not_Possible);
  ASSERT_EQ(Boxes().size(), 1u);
  // The prefix "Retrofit Problem|" is 17 characters long, so only the box's title is compared and
  // its text is left open.
  EXPECT_EQ(Boxes()[0].substr(0, 17), "Retrofit Problem|");
  EXPECT_EQ(Ship.Get_Design_Id(), Warship_Design);

  Play(TPlay::Simultaneous);
  EXPECT_EQ(Retrofit_Order(Group, Refit), State_Order_Not_Possible);
  // A count of 1 also proves that the shown attempt before it wrote nothing to the log.
  ASSERT_EQ(Empire(1).Log->Get_Count(), 1);
  EXPECT_EQ(Empire(1).Log->Get_Entry(1)->Subject_Id, Warship_Design);
  // rfind limited to position 0 can match only at the start, so a result of 0 means the text
  // begins this way; the reason that follows is not fixed.
  EXPECT_EQ(Empire(1).Log->Get_Entry(1)->Text.rfind("Retrofit Minister: Our vehicle " + Name +
                                                        " in system Alpha has not been retrofit, sire. ",
                                                    0),
            0u);

  Ship.Get_Cargo()->Clear();
  EXPECT_EQ(Retrofit_Order(Group, Refit), State_Order_Done);
  EXPECT_EQ(Ship.Get_Design_Id(), Refit);
  ASSERT_EQ(Empire(1).Log->Get_Count(), 2);
  EXPECT_EQ(Empire(1).Log->Get_Entry(2)->Title, "Vehicle Retrofit");
  EXPECT_EQ(Empire(1).Log->Get_Entry(2)->Text, "Retrofit Minister: Our vehicle " + Name +
                                                   " in system Alpha has been retrofit. The vehicle now needs to have "
                                                   "its new components repaired, sire.");
  // A completed retrofit names the new design as its subject, while the refusal above named the
  // old one.
  EXPECT_EQ(Empire(1).Log->Get_Entry(2)->Subject_Id, Refit);
}

TEST_F(Ship_State_Orders, A_Sentry_Ends_On_Enemy_Contact_Or_Low_Supply) {
  Game_Settings->Supply_Amount_For_Low_Supply_Warning = 100;
  // The war is declared before the first watch, so that later only the raider's arrival makes the
  // difference.
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_War);
  TShip& Guard = Ship_At(Ship_Design(1, "Watcher", {Sensor}), 1);
  EXPECT_EQ(Run(Sentry_Order, {&Guard}), Sentry_Keep_Watching);
  // 99 is just under the warning level of 100, so low supply alone ends the watch.
  Guard.Set_Supply(99);
  EXPECT_EQ(Run(Sentry_Order, {&Guard}), Sentry_Report);
  // Supply goes back above the level, so the last report can come only from the raider, which is
  // in the same system but another sector.
  Guard.Set_Supply(500);
  Ship_At(Ship_Design(2, "Raider"), 2, 1, 62);
  EXPECT_EQ(Run(Sentry_Order, {&Guard}), Sentry_Report);
}

TEST_F(Ship_State_Orders, An_Attack_In_Simultaneous_Play_Only_Spends_A_Movement_Point) {
  Play(TPlay::Simultaneous);
  TShip& Ship = Ship_At(Warship_Design, 1);
  const uint8_t Before = Ship.Get_Movement_Left();
  EXPECT_EQ(Run(Attack_Order, {&Ship}), 0);
  // Before has to be at least 1: the subtraction is done in int, so from 0 it would give -1, which
  // an unsigned movement count cannot equal.
  EXPECT_EQ(Ship.Get_Movement_Left(), Before - 1);
  Ship.Clear_Movement();
  // With no movement left the order still returns 0, so the result does not tell whether a point
  // was spent.
  EXPECT_EQ(Run(Attack_Order, {&Ship}), 0);
}

TEST_F(Ship_State_Orders, A_Shown_Attack_Follows_The_Group_To_Its_Sector) {
  // The view starts in another system and sector, so finding it at system 1, sector 61 afterwards
  // must be the order's doing.
  Current_System = 2;
  Current_Sector = 0;
  TShip& Ship = Ship_At(Warship_Design, 1, 1, 61);
  const uint8_t Before = Ship.Get_Movement_Left();
  EXPECT_EQ(Run(Attack_Order, {&Ship}), 0);
  EXPECT_EQ(Current_System, 1);
  EXPECT_EQ(Current_Sector, 61);
  const auto& Calls = Headless_Interface_Log().Calls;
  // The redraw may stand anywhere among the recorded calls; the test fixes its sector, not its
  // place in the sequence.
  EXPECT_NE(std::find(Calls.begin(), Calls.end(), "Redraw_Sector 61"), Calls.end());
  EXPECT_EQ(Ship.Get_Movement_Left(), Before - 1);
}

TEST_F(Ship_State_Orders, Sweeping_Is_Always_Done_And_Costs_A_Movement_Point) {
  TShip& Ship = Ship_At(Warship_Design, 1);
  const uint8_t Before = Ship.Get_Movement_Left();
  // No mine field is placed, yet the order reports 1 and still uses up a movement point.
  EXPECT_EQ(Run(Sweep_Order, {&Ship}), 1);
  EXPECT_EQ(Ship.Get_Movement_Left(), Before - 1);
}

}  // namespace
}  // namespace orders_test
