// Joining fleets, using components and facilities, abandoning colonies and
// converting resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/FacilityStorageList.h"
#include "empires/Fleets.h"
#include "galaxy/Orders.h"
#include "turns/FleetOrders.h"
#include "turns/OrdersWorld.h"

namespace orders_test {
namespace {

// Each test puts ships or a planet of empire 1 into a group, hands the group to one order
// function, then checks the returned code together with what changed in the objects, the empire's
// stores and its log. Orders_World supplies the empires, designs and objects, and Play picks the
// turn mode, which decides both how a booster's movement shows and whether an abandonment is
// logged. Component and facility positions count from 1, and a design's extra parts follow its
// standard ones.
class Fleet_Orders : public Orders_World {
protected:
  // Gives the number that Join_Fleet_Order takes and that a member's Get_Fleet_Id reports. The
  // place matters, because a group joins only while it stands at the fleet's system and sector.
  uint16_t New_Fleet(uint8_t System, uint8_t Sector) {
    TFleet Fleet(&Empire(1));
    Fleet.Set_Up("Home Guard", System, Sector, false);
    return Empire(1).Fleets->Add_Fleet(Fleet);
  }
  // Kind is the resource number used by the conversion orders: 1 for minerals, 2 for organics.
  static int32_t Stored(int32_t Kind) { return Empire(1).Stored_Amounts[static_cast<size_t>(Kind)]; }
};

TEST_F(Fleet_Orders, Joining_A_Fleet_At_Its_Place_Clears_The_Members_Orders) {
  const uint16_t Design_Id = Ship_Design(1, "Cutter");
  TShip& A = Ship_At(Design_Id, 1);
  TShip& B = Ship_At(Design_Id, 1);
  // Both ships get a pending order first, so that the zero count after joining proves the orders
  // were cleared and not merely absent.
  for (TShip* Ship : {&A, &B}) Ship->Get_Orders()->Add_Order(47, 1, 60, 0, 1, "");
  const uint16_t Fleet = New_Fleet(1, 60);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&A, &B});

  EXPECT_EQ(Join_Fleet_Order(Group, Fleet), Join_Fleet_Done);
  for (TShip* Ship : {&A, &B}) {
    EXPECT_EQ(Ship->Get_Fleet_Id(), Fleet);
    EXPECT_EQ(Ship->Get_Orders()->Count(), 0);
  }
}

TEST_F(Fleet_Orders, A_Group_Joins_Only_On_The_Call_In_Which_It_Stands_At_The_Fleet) {
  TShip& Ship = Ship_At(Ship_Design(1, "Cutter"), 1);  // two moves a turn
  const uint16_t Fleet = New_Fleet(1, 100);              // three moves away
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Ship});
  // The result is left unchecked here; what matters is that a ship with two moves cannot cover
  // three, so it must still be without a fleet afterwards.
  Join_Fleet_Order(Group, Fleet);
  EXPECT_EQ(Ship.Get_Fleet_Id(), 0);
  // Moving the ship by hand does not make it a member; it takes the next call, made at the fleet's
  // sector, to join it.
  Ship.Set_Location(1, 100);
  EXPECT_EQ(Join_Fleet_Order(Group, Fleet), Join_Fleet_Done);
  EXPECT_EQ(Ship.Get_Fleet_Id(), Fleet);
}

TEST_F(Fleet_Orders, Joining_A_Fleet_That_Is_Not_Active_Fails) {
  TShip& Ship = Ship_At(Ship_Design(1, "Cutter"), 1);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Ship});
  EXPECT_EQ(Join_Fleet_Order(Group, 1), Join_Fleet_No_Fleet);  // no fleet yet
  const uint16_t Fleet = New_Fleet(1, 60);
  Empire(1).Fleets->Clear_Slot(Fleet);
  EXPECT_EQ(Join_Fleet_Order(Group, Fleet), Join_Fleet_No_Fleet);
  EXPECT_EQ(Ship.Get_Fleet_Id(), 0);
  // With an empty group the inactive fleet still decides the result.
  Group.Clear();
  EXPECT_EQ(Join_Fleet_Order(Group, Fleet), Join_Fleet_No_Fleet);
}

TEST_F(Fleet_Orders, A_Booster_Gives_Movement_Once_And_Is_Destroyed) {
  const uint16_t Design_Id = Ship_Design(1, "Runner", {Booster});
  const int32_t Position = 7;  // after the six standard parts
  // A booster is used up by its first use, so each mode gets a new ship of the same design.
  for (const TPlay How : {TPlay::Turn_Based_Quiet, TPlay::Simultaneous}) {
    SCOPED_TRACE(How == TPlay::Simultaneous ? "simultaneous" : "turn-based");
    Play(How);
    TShip& Ship = Ship_At(Design_Id, 1);
    // Stops the test if the number of standard parts changes, since position 7 would then name
    // another component.
    ASSERT_EQ(Ship.Get_Component_Id(Position), Booster);
    const uint8_t Before = Ship.Get_Movement_Left();
    TSpace_Object_Pointer_List Group;
    Fill(Group, {&Ship});

    EXPECT_EQ(Use_Component_Order(Group, Position), Use_Done);
    EXPECT_TRUE(Ship.Is_Component_Destroyed(Position));
    if (How == TPlay::Turn_Based_Quiet) {
      EXPECT_EQ(Ship.Get_Movement_Left(), Before + 2);
    } else {
      EXPECT_EQ(Ship.Get_Movement_Left(), Before);  // the movement days count it
    }
    // A spent booster gives nothing more.
    EXPECT_EQ(Use_Component_Order(Group, Position), Use_Not_Possible);
    // Position 99 lies past the ship's last component and is refused just like a spent one.
    EXPECT_EQ(Use_Component_Order(Group, 99), Use_Not_Possible);
  }
}

TEST_F(Fleet_Orders, A_Reserve_Tank_Refills_Supply_Up_To_The_Maximum) {
  TShip& Ship = Ship_At(Ship_Design(1, "Tanker", {Reserve_Tank}), 1);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Ship});
  // Only 30 short of the maximum, while the tank holds 100: uncapped, the supply would end 70 too
  // high.
  Ship.Set_Supply(Ship.Get_Max_Supply() - 30);
  EXPECT_EQ(Use_Component_Order(Group, 7), Use_Done);
  EXPECT_EQ(Ship.Get_Supply(), Ship.Get_Max_Supply());
  EXPECT_FALSE(Ship.Is_Component_Destroyed(7));
  // From empty, the whole 100 shows. The same tank works a second time because, unlike a booster,
  // it is not destroyed by use.
  Ship.Set_Supply(0);
  EXPECT_EQ(Use_Component_Order(Group, 7), Use_Done);
  EXPECT_EQ(Ship.Get_Supply(), 100);
}

TEST_F(Fleet_Orders, Using_A_Facility_Checks_Only_That_It_Exists) {
  TPlanet& Planet = Planet_At(Rock_Oxygen, 1, 100);
  Planet.Get_Facilities()->Add_Facilities(3, 1);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Planet});
  EXPECT_EQ(Use_Facility_Order(Group, 1), Use_Done);
  // One facility stands on the planet, so position 1 is valid, 2 is past the end and 0 is below
  // the first.
  EXPECT_EQ(Use_Facility_Order(Group, 2), Use_Not_Possible);
  EXPECT_EQ(Use_Facility_Order(Group, 0), Use_Not_Possible);
}

TEST_F(Fleet_Orders, Abandoning_Without_Scrapping_Keeps_The_Facilities_And_The_Colony) {
  Play(TPlay::Turn_Based_Quiet);
  TPlanet& Planet = Planet_At(Rock_Oxygen, 1, 100);
  Planet.Get_Facilities()->Add_Facilities(3, 1);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Planet});

  EXPECT_EQ(Abandon_Planet_Order(Group, false), Fleet_Order_Done);
  // The facility left standing keeps the colony record alive with a population of zero; without
  // any facility the planet would stop being colonized.
  ASSERT_TRUE(Planet.Is_Colonized());
  EXPECT_EQ(Planet.Get_Planet_Owner()->Population->Get_Total(), 0);
  EXPECT_EQ(Planet.Get_Planet_Owner()->Get_Facility_Count(), 1);
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"Planet Abandoned|Planet Minister: Our colony on planet Terra in "
                                                 "system Alpha has been completely abandoned."});
  EXPECT_EQ(Empire(1).Log->Get_Entry(1)->Subject_Id, Planet.Id);
}

TEST_F(Fleet_Orders, Abandoning_With_Scrapping_Removes_The_Colony_And_Credits_The_Facilities) {
  Play(TPlay::Turn_Based_Quiet);
  Game_Settings->Scrap_Facility_Percent_Returned = 50;
  TPlanet& Planet = Planet_At(Rock_Oxygen, 1, 100);
  Planet.Get_Facilities()->Add_Facilities(3, 1);  // the Port costs 1000 minerals
  // Taken before the order, so the check measures only the scrap credit: 50 percent of 1000 is
  // 500.
  const int32_t Minerals = Stored(1);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Planet});

  EXPECT_EQ(Abandon_Planet_Order(Group, true), Fleet_Order_Done);
  EXPECT_FALSE(Planet.Is_Colonized());
  EXPECT_EQ(Stored(1), Minerals + 500);
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"Planet Abandoned|Planet Minister: Our colony on planet Terra in "
                                                 "system Alpha has been completely abandoned. All facilities in the "
                                                 "colony have been scrapped as well, sire."});
  // The group is filled again so that it surely holds the planet, and the failure comes from the
  // planet no longer being a colony.
  Group.Clear();
  Group.Add(&Planet);
  EXPECT_EQ(Abandon_Planet_Order(Group, true), Fleet_Order_Failed);
}

// No Play call here: the fixture's starting mode is the one in which the player watches, whereas
// Turn_Based_Quiet does log the abandonment.
TEST_F(Fleet_Orders, An_Abandonment_Watched_By_The_Player_Is_Not_Logged) {
  TPlanet& Planet = Planet_At(Rock_Oxygen, 1, 100);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Planet});
  EXPECT_EQ(Abandon_Planet_Order(Group, false), Fleet_Order_Done);
  EXPECT_FALSE(Planet.Is_Colonized());  // no facilities: the colony goes
  EXPECT_EQ(Empire(1).Log->Get_Count(), 0);
}

TEST_F(Fleet_Orders, Converting_Resources) {
  struct Case {
    const char* Name;
    uint8_t From;
    uint8_t To;
    uint16_t Amount;
    uint8_t Code;
    int32_t Minerals;  // after, from 300
    int32_t Organics;  // after, from 0
  };
  // Conversion pays out 75 percent. Asking for 500 takes only the 300 stored and gives 225
  // organics; turning 100 minerals into minerals leaves 300 - 100 + 75 = 275. Resource 4 is
  // refused, as is converting from an empty store, and neither changes any amount.
  const Case Cases[] = {
      {"more than stored", 1, 2, 500, Fleet_Order_Done, 0, 225},
      {"same resource", 1, 1, 100, Fleet_Order_Done, 275, 0},
      {"bad resource", 1, 4, 100, Fleet_Order_Failed, 300, 0},
      {"nothing", 2, 1, 100, Fleet_Order_Failed, 300, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The framework has already run SetUp once, so the world is torn down before it is built
    // again. Each case then starts with an empty log, which the entry count below relies on.
    TearDown();
    SetUp();
    Play(TPlay::Turn_Based_Quiet);
    TShip& Ship = Ship_At(Ship_Design(1, "Refinery", {Converter}), 1);
    Empire(1).Stored_Amounts[1] = 300;
    Empire(1).Stored_Amounts[2] = 0;
    TSpace_Object_Pointer_List Group;
    Fill(Group, {&Ship});
    EXPECT_EQ(Convert_Resources_Order(Group, C.From, C.To, C.Amount), C.Code);
    EXPECT_EQ(Stored(1), C.Minerals);
    EXPECT_EQ(Stored(2), C.Organics);
    EXPECT_EQ(Empire(1).Log->Get_Count(), C.Code == Fleet_Order_Done ? 1 : 0);
  }
}

TEST_F(Fleet_Orders, A_Conversion_Is_Logged_Without_A_Place) {
  Play(TPlay::Simultaneous);
  TShip& Ship = Ship_At(Ship_Design(1, "Refinery", {Converter}), 1);
  // Exactly the amount ordered, so nothing is cut down: 40 at 75 percent gives the 30 named in the
  // text.
  Empire(1).Stored_Amounts[3] = 40;
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Ship});
  EXPECT_EQ(Convert_Resources_Order(Group, 3, 1, 40), Fleet_Order_Done);
  ASSERT_EQ(Empire(1).Log->Get_Count(), 1);
  const TLog_Entry& Entry = *Empire(1).Log->Get_Entry(1);
  EXPECT_EQ(Entry.Title, "Resources Converted");
  EXPECT_EQ(Entry.Text, "Resource Minister: Our ship " + Ship.Get_Name() + " in system Alpha has converted 40 " +
                            Resource_Type_Name(3) + " to 30 " + Resource_Type_Name(1) + ".");
  // The text names the system, but the entry's own place stays zero; the ship is reachable only
  // through Subject_Id.
  EXPECT_EQ(Entry.System, 0);
  EXPECT_EQ(Entry.Sector, 0);
  EXPECT_EQ(Entry.Subject_Id, Ship.Id);
}

}  // namespace
}  // namespace orders_test
