/*
 * Checks how a construction queue accepts, prices, times, builds, edits and stores its orders. The
 * tests put orders into Queue and change fields of Holder, such as Rates, Owner or Max_Facilities,
 * to alter what the queue is told about the place that builds. Orders go in mainly through Add,
 * which validates them; Add_Copy is used where a test needs contents that validation would refuse.
 * Progress belongs to the top order alone, so many tests first add orders, then call
 * Add_Rate_To_Progress, and then look at what an edit leaves behind. The expected figures follow
 * from the default rate of 30 of each resource a turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/ConstructionQueue.h"
#include "empires/QueueWorld.h"
#include "foundation/Io.h"

using namespace queue_test;

namespace {

// Googletest builds a new fixture object for each test, so orders and Holder settings made in one
// test do not reach the next. Within a test they add up, and later expectations often rely on the
// orders accepted earlier.
class ConstructionQueueTest : public ::testing::Test, public TQueue_World {
protected:
  // Adds an order and gives the refusal text ("" when accepted).
  std::string Add(uint8_t Kind, uint16_t Id, uint16_t Quantity = 1) {
    // The text starts non-empty so that an accepted order has to clear it; if Add_Item left it
    // alone, acceptance would look like a refusal here.
    std::string Message = "stale";
    const int32_t Before = Queue.Get_Count();
    Queue.Add_Item(Kind, Id, Quantity, Message);
    // Ties the two results together: an empty message must come with exactly one more order, and a
    // refusal must leave the count unchanged.
    EXPECT_EQ(Queue.Get_Count(), Message.empty() ? Before + 1 : Before) << Message;
    return Message;
  }
  bool Accepted(uint8_t Kind, uint16_t Id) {
    std::string Message;
    return Queue.Validate_Item(Kind, Id, Message);
  }
};

TEST_F(ConstructionQueueTest, ItemNamesDetailsAndCosts) {
  struct Case {
    uint8_t Kind;
    uint16_t Id;
    uint16_t Quantity;
    std::string Name, Short_Name, Details;
    TResource_Amounts Cost;
  };
  const std::vector<Case> Cases = {
      {Queue_Item_Facility, Mine_I, 3, "Mine I", "Mine I", "About Mine I", {300, 60, 0}},
      // Upgrades cost trunc(cost x 45 / 100) each: 150 -> 67, 7 -> 3.
      {Queue_Item_Upgrade, Mine_II, 2, "Upgrade to Mine II", "Upg. Mine II", "Facilities to Upgrade: 2", {134, 0, 6}},
      {Queue_Item_Facility, 99, 1, "", "", "", {0, 0, 0}},
      {7, Mine_I, 1, "", "", "", {0, 0, 0}},
  };
  for (const Case& C : Cases) {
    const TConstruction_Queue_Item Item(C.Kind, C.Id, C.Quantity);
    EXPECT_EQ(Item.Get_Name(), C.Name);
    EXPECT_EQ(Item.Get_Short_Name(), C.Short_Name);
    EXPECT_EQ(Item.Get_Details(), C.Details);
    EXPECT_EQ(Item.Get_Cost(), C.Cost) << C.Name;
  }
  const TConstruction_Queue_Item Ship(Queue_Item_Vehicle, Corvette, 2);
  const TVehicle_Design& Design = *Vehicle_Designs.Get_Design(Corvette);
  EXPECT_EQ(Ship.Get_Name(), "Corvette");
  EXPECT_EQ(Ship.Get_Details(), "Size:               Cutter\n\rDesign Type:  " + Design.Get_Type_Name());
  // The returned amounts are indexed from 0 while Get_Amount counts resource kinds from 1, so both
  // sides mean the first resource.
  EXPECT_EQ(Ship.Get_Cost()[0], Design.Get_Cost().Get_Amount(1) * 2);
  EXPECT_EQ(Ship.Get_Tonnage(), 400);
  EXPECT_FALSE(Ship.Is_Unit_Item());
  EXPECT_TRUE(TConstruction_Queue_Item(Queue_Item_Vehicle, Wasp, 1).Is_Unit_Item());
  // A cost past 32 bits is held at the largest amount instead of wrapping negative.
  Facility_Types[Yard].Cost.Set_Amount(1, 2000000000);
  // Three times 2,000,000,000 is 6,000,000,000, which is past the 32-bit maximum of 2,147,483,647.
  EXPECT_EQ(TConstruction_Queue_Item(Queue_Item_Facility, Yard, 3).Get_Cost()[0], 2147483647);
}

TEST_F(ConstructionQueueTest, FacilityOrdersAreCheckedInOrder) {
  EXPECT_EQ(Add(Queue_Item_Facility, 0), "There is no such facility.");
  EXPECT_EQ(Add(Queue_Item_Facility, 5), "There is no such facility.");
  // Lab is in the table, so this order passes the existence check and is stopped by the technology
  // check after it.
  EXPECT_EQ(Add(Queue_Item_Facility, Lab), "The Lab is beyond our current technology.");
  // The limit counts the facilities standing and those queued.
  Holder.Max_Facilities = 4;
  Holder.Facilities.Add_Facilities(Mine_I, 2);
  EXPECT_EQ(Add(Queue_Item_Facility, Mine_I), "");
  // The check asks whether the limit is already reached, not whether the new quantity fits. Two
  // standing and one queued make 3, below 4, so an order of five goes in and brings the total to
  // 8; only the next order is refused.
  EXPECT_EQ(Add(Queue_Item_Facility, Mine_II, 5), "");
  EXPECT_EQ(Add(Queue_Item_Facility, Mine_I), "There is a limit of 4 facilities on this planet.");
  // Upgrades and vehicles are not held to the limit.
  EXPECT_EQ(Add(Queue_Item_Upgrade, Mine_II), "");
  EXPECT_EQ(Add(Queue_Item_Vehicle, Corvette), "");
  // No facility list (no planet): refused without a word.
  Holder.Facility_List = false;
  // This refusal leaves the caller's text as it was, so a caller must go by the return value and
  // not by the message.
  std::string Message = "stale";
  EXPECT_FALSE(Queue.Validate_Item(Queue_Item_Facility, Mine_I, Message));
  EXPECT_EQ(Message, "stale");
}

TEST_F(ConstructionQueueTest, OneSpaceYardPerPlanet) {
  EXPECT_EQ(Add(Queue_Item_Facility, Yard), "");
  EXPECT_EQ(Add(Queue_Item_Facility, Yard), "There is a limit of one Space Yard per planet.");
  // Emptying the queue removes the queued yard, so the next refusal can only come from the yard
  // Holder reports as standing.
  Queue.Clear();
  Holder.Space_Yard = true;
  EXPECT_EQ(Add(Queue_Item_Facility, Yard), "There is a limit of one Space Yard per planet.");
  // A cloaked colony answers no usable yard, but its own abilities still count.
  Holder.Space_Yard = false;
  Holder.Colony = std::make_unique<TPlanet_Owner>(&Holder);
  Holder.Colony->Facilities->Add_Facilities(Yard, 1);
  EXPECT_EQ(Add(Queue_Item_Facility, Yard), "There is a limit of one Space Yard per planet.");
  // The colony's limit stands for the planet's.
  Holder.Max_Facilities = 1;
  // The Yard in the colony's own list does not use up the limit of 1: this order is accepted, and
  // it is the queued mine that blocks the next one.
  EXPECT_EQ(Add(Queue_Item_Facility, Mine_I), "");
  EXPECT_EQ(Add(Queue_Item_Facility, Mine_I), "There is a limit of 1 facilities on this planet.");
}

TEST_F(ConstructionQueueTest, UpgradeVehicleAndUnknownOrders) {
  EXPECT_EQ(Add(Queue_Item_Upgrade, Mine_II), "");
  // Unlike facilities and vehicles, an upgrade to the same facility may stand in the queue only
  // once.
  EXPECT_EQ(Add(Queue_Item_Upgrade, Mine_II), "This upgrade is already in the construction queue.");
  // An upgrade must name a facility of the table; an unknown kind is refused.
  EXPECT_EQ(Add(Queue_Item_Upgrade, 0), "There is no such facility.");
  EXPECT_EQ(Add(Queue_Item_Upgrade, 5), "There is no such facility.");
  EXPECT_EQ(Add(0, 1), "There is no such kind of construction.");
  EXPECT_EQ(Add(4, 1), "There is no such kind of construction.");

  EXPECT_EQ(Add(Queue_Item_Vehicle, 0), "There is no such vehicle design.");
  EXPECT_EQ(Add(Queue_Item_Vehicle, 999), "There is no such vehicle design.");
  EXPECT_EQ(Add(Queue_Item_Vehicle, Wasp, 20), "");
  // Changing the owner after a Wasp was accepted makes the same design fail on ownership.
  Holder.Owner = 2;
  EXPECT_EQ(Add(Queue_Item_Vehicle, Wasp), "We do not own the design of the Wasp.");
  TVehicle_Design Hull_Less;
  // The sketch belongs to empire 2, the current owner, so it gets past the ownership check and is
  // refused for technology instead.
  Hull_Less.Set_Owner(2);
  Hull_Less.Set_Name("Sketch");
  const uint16_t Sketch = Vehicle_Designs.Append_Design(Hull_Less).Get_Id();
  EXPECT_EQ(Add(Queue_Item_Vehicle, Sketch), "The Sketch design is beyond our current technology to build.");
  // A queue without an owner player checks only that the design exists.
  Holder.Owner = 0;
  // Both orders were refused on technology while the queue had an owner; with owner 0 that check
  // and the ownership check are skipped.
  EXPECT_EQ(Add(Queue_Item_Vehicle, Sketch), "");
  EXPECT_EQ(Add(Queue_Item_Facility, Lab), "");
}

TEST_F(ConstructionQueueTest, QueuedFacilityCountDoesNotWrap) {
  Holder.Max_Facilities = 100;
  // Add_Copy skips the limit check. Through Add the second order would be refused, since 200
  // already exceeds 100. The sum of 200 and 56 is 256, which would become 0 in a single byte and
  // make the planet look empty.
  Queue.Add_Copy(TConstruction_Queue_Item(Queue_Item_Facility, Mine_I, 200));
  Queue.Add_Copy(TConstruction_Queue_Item(Queue_Item_Facility, Mine_I, 56));
  EXPECT_EQ(Queue.Count_Queued_Facilities(), 256);
  EXPECT_EQ(Add(Queue_Item_Facility, Mine_I), "There is a limit of 100 facilities on this planet.");
}

TEST_F(ConstructionQueueTest, TurnsAndTimeTexts) {
  struct Case {
    TResource_Amounts Rates;
    // The resource that takes longest sets the time. At 50 / 1 / 0 the first needs 100 / 50 = 2
    // turns but the second 20 / 1 = 20, so the answer is 20.
    uint16_t Facility;
    int32_t Turns;
  };
  // Mine I costs 100 / 20 / 0, the Yard 500 / 0 / 0.
  const std::vector<Case> Cases = {
      {{30, 30, 30}, Mine_I, 4},   // 100 / 30 + 0.9999 truncated
      {{50, 1, 0}, Mine_I, 20},    // organics limit
      {{30, 0, 0}, Mine_I, 4},     // a rate of 0 does not limit while another is above 0
      {{0, 0, 0}, Mine_I, 9999},   // nothing is built
      {{100, 0, 0}, Yard, 5},
  };
  for (const Case& C : Cases) {
    Holder.Rates = C.Rates;
    EXPECT_EQ(Queue.Get_Item_Turns(TConstruction_Queue_Item(Queue_Item_Facility, C.Facility, 1), false), C.Turns);
  }
  Holder.Rates = {30, 30, 30};
  Game_Settings->Upgrade_Facility_Cost_Percent = 90;
  // The cost is 100 x 90 / 100 = 90, and 90 / 30 + 0.9999 = 3.9999 truncates to 3, so an exact
  // division gains no extra turn.
  EXPECT_EQ(Queue.Get_Item_Turns(TConstruction_Queue_Item(Queue_Item_Upgrade, Mine_I, 1), false), 3);  // 90 at 30

  EXPECT_EQ(Queue.Get_Time_Text(), "");
  EXPECT_EQ(Queue.Get_Current_Item_Text(), "None");
  Add(Queue_Item_Facility, Mine_I, 2);
  Add(Queue_Item_Facility, Yard);
  EXPECT_EQ(Queue.Get_Current_Item_Text(), "Mine I x 2");
  // Only the top order counts here: two mines cost 200, and 200 / 30 + 0.9999 truncates to 7
  // turns, at ten turns to the year.
  EXPECT_EQ(Queue.Get_Time_Text(), "0.7 years");
  Queue.Fill_Progress();
  EXPECT_EQ(Queue.Get_Turns_To_Finish(), 0);
  // Zero turns left still reads as 0.1 years, the same text as for one turn.
  EXPECT_EQ(Queue.Get_Time_Text(), "0.1 years");
  // Progress counts for the top item only.
  EXPECT_EQ(Queue.Get_Total_Turns(), 17);
  Queue.On_Hold = true;
  EXPECT_EQ(Queue.Get_Time_Text(), "On Hold");
  Queue.On_Hold = false;
  Holder.Rates = {0, 0, 0};
  // The filled progress has to go as well, because a paid order needs no further turns even at a
  // rate of 0.
  Queue.Clear_Progress();
  EXPECT_EQ(Queue.Get_Time_Text(), "Never");
  EXPECT_EQ(Get_Turns_Text(9999), "Never");
  EXPECT_EQ(Get_Turns_Text(0), "0.1 years");
  EXPECT_EQ(Get_Turns_Text(25), "2.5 years");
}

TEST_F(ConstructionQueueTest, SpendingIsCappedByRateAndProgress) {
  Add(Queue_Item_Facility, Mine_I, 1);
  EXPECT_EQ(Queue.Get_Spending_This_Turn(), (TResource_Amounts{30, 20, 0}));
  for (int Turn = 0; Turn < 3; ++Turn) Queue.Add_Rate_To_Progress();
  // Progress takes the full rate of every resource, needed or not: 3 turns x 3 resources x 30 =
  // 270. Spending is still held to what is missing, so the first resource wants 100 - 90 = 10 and
  // the overfilled second wants 0, not a negative amount.
  EXPECT_EQ(Queue.Get_Progress_Total(), 270);
  EXPECT_EQ(Queue.Get_Spending_This_Turn(), (TResource_Amounts{10, 0, 0}));
  EXPECT_EQ(Queue.Get_Top_Item_Cost(), (TResource_Amounts{100, 20, 0}));
}

TEST_F(ConstructionQueueTest, EmergencyBuildIsPaidBackBySlowBuild) {
  Holder.Rates = {31, 10, 1};
  Queue.Set_Emergency_Build(true);
  EXPECT_EQ(Queue.Get_Build_Rate(), (TResource_Amounts{46, 15, 1}));  // 150 %, truncated
  // Five calls bring the count to 5 with the mode still on. The sixth call switches to slow build,
  // which then owes the same 5 turns.
  for (int Turn = 0; Turn < 5; ++Turn) Queue.Advance_Build_Mode();
  EXPECT_TRUE(Queue.Emergency_Build);
  EXPECT_EQ(Queue.Get_Build_Mode_Text(), "Emergency Build (150% Rate for 0.5 years)");
  EXPECT_EQ(Queue.Get_Build_Mode_Short_Text(), "Emergency (0.5 years)");
  Queue.Advance_Build_Mode();  // the maximum was reached
  EXPECT_FALSE(Queue.Emergency_Build);
  EXPECT_TRUE(Queue.Is_Slow_Build());
  // Half rates are truncated as well: 31 gives 15, 10 gives 5, and 1 gives 0.
  EXPECT_EQ(Queue.Get_Build_Rate(), (TResource_Amounts{15, 5, 0}));
  EXPECT_EQ(Queue.Get_Build_Mode_Text(), "Slow Build (50% Rate for 0.5 years)");
  // A new emergency build is ignored while the slow turns are still owed.
  Queue.Set_Emergency_Build(true);
  EXPECT_FALSE(Queue.Emergency_Build);
  // Clearing the queue keeps the debt.
  Queue.Clear();
  // Four of the five owed turns pass here, leaving one; the call after the text check ends the
  // slow build and restores the full rate.
  for (int Turn = 0; Turn < 4; ++Turn) Queue.Advance_Build_Mode();
  EXPECT_EQ(Queue.Get_Build_Mode_Short_Text(), "Slow (0.1 years)");
  Queue.Advance_Build_Mode();
  EXPECT_FALSE(Queue.Is_Slow_Build());
  EXPECT_EQ(Queue.Get_Build_Mode_Text(), "");
  EXPECT_EQ(Queue.Get_Build_Rate(), (TResource_Amounts{31, 10, 1}));
  Queue.Set_Emergency_Build(true);
  EXPECT_TRUE(Queue.Emergency_Build);
}

TEST_F(ConstructionQueueTest, DeletingTheTopItemClearsProgress) {
  Add(Queue_Item_Facility, Mine_I);
  Add(Queue_Item_Facility, Mine_II);
  Add(Queue_Item_Upgrade, Mine_II);
  Queue.Add_Rate_To_Progress();
  // Removing a lower order must not touch the 90 already spent on the top one.
  Queue.Delete_Item(2);
  EXPECT_EQ(Queue.Get_Progress_Total(), 90);
  // Positions past the end are ignored: this call deletes nothing, and the swap of 1 and 3 below
  // does nothing because two orders remain.
  Queue.Delete_Item(9);
  EXPECT_EQ(Queue.Get_Count(), 2);
  Queue.Swap_Items(1, 2);
  Queue.Swap_Items(1, 3);
  EXPECT_EQ(Queue.Get_Item(1)->Kind, Queue_Item_Upgrade);
  EXPECT_EQ(Queue.Get_Item(3), nullptr);
  Queue.Delete_Item(1);
  EXPECT_EQ(Queue.Get_Progress_Total(), 0);
  EXPECT_EQ(Queue.Get_Top_Facility_Id(), Mine_I);
}

TEST_F(ConstructionQueueTest, RepeatingAFacilityNeedsRoomAndNoYard) {
  EXPECT_TRUE(Queue.Can_Repeat_Item(Queue_Item_Vehicle, Corvette));
  Holder.Max_Facilities = 2;
  Holder.Facilities.Add_Facilities(Mine_I, 1);
  // One facility stands and the limit is 2, so there is room for one more; the second mine added
  // below closes it.
  EXPECT_TRUE(Queue.Can_Repeat_Item(Queue_Item_Facility, Mine_I));
  Holder.Space_Yard = true;
  EXPECT_FALSE(Queue.Can_Repeat_Item(Queue_Item_Facility, Yard));
  Holder.Facilities.Add_Facilities(Mine_I, 1);
  EXPECT_FALSE(Queue.Can_Repeat_Item(Queue_Item_Facility, Mine_I));
  Holder.Facility_List = false;
  EXPECT_FALSE(Queue.Can_Repeat_Item(Queue_Item_Facility, Mine_I));
}

TEST_F(ConstructionQueueTest, RemovingWhatTheOwnerNoLongerAllows) {
  Holder.Facilities.Add_Facilities(Mine_I, 1);
  Add(Queue_Item_Vehicle, Corvette);
  Add(Queue_Item_Vehicle, Wasp);
  Add(Queue_Item_Facility, Mine_I);
  Add(Queue_Item_Upgrade, Mine_II);
  Add(Queue_Item_Upgrade, Yard);  // nothing on the planet it could replace
  Queue.Add_Rate_To_Progress();
  // Everything allowed: nothing is looked at.
  Queue.Remove_Unbuildable_Items();
  // The Yard upgrade is already stale but stays, because the pass ends early while ships, units
  // and upgrades are all allowed.
  EXPECT_EQ(Queue.Get_Count(), 5);
  // The planet loses its yard: the ship goes, the unit stays, and the stale upgrade goes with the pass.
  Holder.Ships = false;
  Queue.Remove_Unbuildable_Items();
  ASSERT_EQ(Queue.Get_Count(), 3);
  EXPECT_EQ(Queue.Get_Item(1)->Item_Id, Wasp);
  EXPECT_EQ(Queue.Get_Item(3)->Item_Id, Mine_II);
  EXPECT_EQ(Queue.Get_Progress_Total(), 0);
  Holder.Units = false;
  Holder.Upgrades = false;
  Queue.Remove_Unbuildable_Items();
  ASSERT_EQ(Queue.Get_Count(), 1);
  EXPECT_EQ(Queue.Get_Item(1)->Kind, Queue_Item_Facility);
}

TEST_F(ConstructionQueueTest, ContentQueries) {
  Add(Queue_Item_Vehicle, Wasp, 4);
  Add(Queue_Item_Vehicle, Wasp, 2);
  Add(Queue_Item_Vehicle, Corvette);
  Add(Queue_Item_Facility, Yard);
  Add(Queue_Item_Facility, Mine_I, 3);
  TDesign_Type_Counts By_Type;
  Queue.Count_By_Design_Type(By_Type);
  EXPECT_EQ(By_Type[28], 2);  // items, not quantities
  EXPECT_EQ(By_Type[1], 1);
  TQueue_Ability_Counts By_Ability{};
  Queue.Count_Queued_By_Ability(By_Ability);
  EXPECT_EQ(By_Ability[62], 3);
  EXPECT_EQ(By_Ability[Facility_Types[Mine_I].Abilities.Record(1).Ability_Type], 1);  // per item, not quantity
  EXPECT_TRUE(Queue.Has_Design_Item(Corvette));
  EXPECT_FALSE(Queue.Has_Design_Item(Hornet));
  EXPECT_TRUE(Queue.Has_Space_Yard_Item());
  // Quantities count here, unlike in the tallies above: one Yard and three mines make 4.
  EXPECT_EQ(Queue.Count_Queued_Facilities(), 4);
  EXPECT_EQ(Queue.Count_Queued_Bases(), 0);
  // The top order is a vehicle, so there is no facility id to give, although facilities wait
  // further down.
  EXPECT_EQ(Queue.Get_Top_Facility_Id(), 0);
  // A queue made without a holder has nobody to say that ships can be built, so it answers no.
  TConstruction_Queue Template;
  EXPECT_FALSE(Template.Can_Queue_Ships());
  EXPECT_TRUE(Queue.Can_Queue_Upgrades());
}

TEST_F(ConstructionQueueTest, StreamRoundTripAndOldFiles) {
  Add(Queue_Item_Vehicle, Corvette, 3);
  Add(Queue_Item_Upgrade, Mine_II, 2);
  Queue.On_Hold = true;
  Queue.Repeat_Build = true;
  Queue.Set_Emergency_Build(true);
  Queue.Advance_Build_Mode();
  Queue.Move_To_Waypoint = 7;
  Queue.Add_Rate_To_Progress();
  Rewind();
  TStream_Writer Writer;
  Queue.Write_To_Stream(Writer);

  TConstruction_Queue Copy(&Holder);
  Rewind();
  TStream_Reader Reader(Writer.Bytes());
  EXPECT_TRUE(Copy.Read_From_Stream(Reader));
  EXPECT_EQ(Reader.Bytes_Left(), 0u);
  Rewind();
  TStream_Writer Again;
  Copy.Write_To_Stream(Again);
  // Writing the copy again and comparing the bytes covers every stored field at once, including
  // those not checked by name.
  EXPECT_EQ(Again.Bytes(), Writer.Bytes());
  EXPECT_EQ(Copy.Get_Item(1)->Quantity, 3);
  EXPECT_EQ(Copy.Build_Mode_Turns, 1);

  // Before 0.28 there are no build-mode turns: the value stays.
  Rewind();
  TStream_Writer Old;
  // The layout is the order count, three flags, one byte, the spent resources and then the orders.
  // The current layout has a second byte before the resources, as the next test writes it.
  Write_Word(Old, 1);
  for (int I = 0; I < 3; ++I) Write_Boolean(Old, false);
  Write_Byte(Old, 0);
  TResource_Cost().Write_To_Stream(Old);
  TConstruction_Queue_Item(Queue_Item_Facility, Mine_I, 1).Write_To_Stream(Old);
  File_Version = "0.27";
  Rewind();
  TStream_Reader Old_Reader(Old.Bytes());
  Copy.Read_From_Stream(Old_Reader);
  // The version is global and steers the reader, so it goes back to the current one before
  // anything else is read.
  File_Version = Current_File_Version;
  EXPECT_EQ(Copy.Build_Mode_Turns, 1);
  EXPECT_EQ(Copy.Get_Count(), 1);
  // Nothing left over shows that the reader did not look for the missing byte; the 1 checked above
  // is what Copy held from the first read.
  EXPECT_EQ(Old_Reader.Bytes_Left(), 0u);
}

TEST_F(ConstructionQueueTest, ReadingDropsImpossibleOrdersAndRefusesDamage) {
  Rewind();
  TStream_Writer Writer;
  // The count covers all four stored orders, including the three that the reader drops, so it must
  // still step over their records.
  Write_Word(Writer, 4);
  for (int I = 0; I < 3; ++I) Write_Boolean(Writer, false);
  Write_Byte(Writer, 0);
  Write_Byte(Writer, 0);
  TResource_Cost Spent;
  Spent.Set_Amount(1, 40);
  Spent.Write_To_Stream(Writer);
  TConstruction_Queue_Item(Queue_Item_Upgrade, 0, 1).Write_To_Stream(Writer);  // upgrade to nothing
  TConstruction_Queue_Item(9, Mine_I, 1).Write_To_Stream(Writer);              // unknown kind
  TConstruction_Queue_Item(Queue_Item_Upgrade, 5, 1).Write_To_Stream(Writer);  // past the table
  TConstruction_Queue_Item(Queue_Item_Facility, Mine_I, 2).Write_To_Stream(Writer);
  Rewind();
  TStream_Reader Reader(Writer.Bytes());
  EXPECT_TRUE(Queue.Read_From_Stream(Reader));
  ASSERT_EQ(Queue.Get_Count(), 1);
  EXPECT_EQ(Queue.Get_Item(1)->Quantity, 2);
  // The progress belonged to the dropped top order.
  EXPECT_EQ(Queue.Get_Progress_Total(), 0);

  // More items than a queue holds, and a cut-off record: the queue stays as it was.
  for (uint16_t Count : {uint16_t{256}, uint16_t{3}}) {
    Rewind();
    TStream_Writer Bad;
    Write_Word(Bad, Count);
    for (int I = 0; I < 3; ++I) Write_Boolean(Bad, false);
    Write_Byte(Bad, 0);
    Write_Byte(Bad, 0);
    TResource_Cost().Write_To_Stream(Bad);
    Rewind();
    TStream_Reader Bad_Reader(Bad.Bytes());
    EXPECT_THROW(Queue.Read_From_Stream(Bad_Reader), EReadError);
    EXPECT_EQ(Queue.Get_Count(), 1);
  }
}

TEST_F(ConstructionQueueTest, AssignCopiesEverythingClearKeepsTheBuildMode) {
  Add(Queue_Item_Facility, Mine_I);
  Queue.On_Hold = true;
  Queue.Move_To_Waypoint = 3;
  Queue.Set_Emergency_Build(true);
  Queue.Advance_Build_Mode();
  Queue.Add_Rate_To_Progress();
  TConstruction_Queue Copy;
  // The Wasp order gives Copy contents of its own, so the count of 1 afterwards shows that Assign
  // replaces orders and does not append.
  Copy.Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Wasp, 1));
  Copy.Assign(Queue);
  EXPECT_EQ(Copy.Get_Count(), 1);
  EXPECT_EQ(Copy.Get_Item(1)->Item_Id, Mine_I);
  EXPECT_TRUE(Copy.On_Hold);
  EXPECT_EQ(Copy.Move_To_Waypoint, 3);
  EXPECT_TRUE(Copy.Emergency_Build);
  EXPECT_EQ(Copy.Build_Mode_Turns, 1);
  EXPECT_EQ(Copy.Get_Progress_Total(), Queue.Get_Progress_Total());
  // Clear resets orders, hold, waypoint and progress, but the emergency build and its used turn
  // stay, so emptying a queue cannot wipe out the slow turns to come.
  Copy.Clear();
  EXPECT_EQ(Copy.Get_Count(), 0);
  EXPECT_FALSE(Copy.On_Hold);
  EXPECT_EQ(Copy.Move_To_Waypoint, 0);
  EXPECT_EQ(Copy.Get_Progress_Total(), 0);
  EXPECT_TRUE(Copy.Emergency_Build);
  EXPECT_EQ(Copy.Build_Mode_Turns, 1);
}

}  // namespace
