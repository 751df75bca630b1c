/*
 * Checks fleets and the per-empire fleet list against a small galaxy of test vessels. A fleet
 * keeps no roster in these tests: adding an object with the right owner, sector and fleet number
 * makes it a member, so the tests build fleets by placing vessels and then ask the fleet for sums,
 * texts and orders. Later tests cover hooks for drawing, lookups outside the name tables, and the
 * stream format. Galaxy, empires, File_Version and the scramble state are shared, which is why
 * some tests reset or restore them midway.
 */
#include "empires/Fleets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "galaxy/VesselWorld.h"

namespace {

using vessel_test::TVessel;

// Fixture that adds a short way to put a vessel into a fleet, so that a test states just the
// figures it is about.
class FleetsTest : public vessel_test::Vessel_World {
protected:
  // A member of fleet Number of empire 1 in system 1, sector 10.
  uint16_t Member(uint16_t Number, uint8_t Left, uint8_t Speed, int32_t Supply = 0, int32_t Tank = 0) {
    TVessel V;
    V.Fleet = Number;
    V.Movement_Left = Left;
    V.Speed = Speed;
    V.Supply = Supply;
    // The parameter Tank is a capacity, while TVessel::Tank is a flag saying whether there is a
    // tank. The flag keeps its default here, and the pooling cases rely on that default meaning
    // "has a tank".
    V.Max_Supply = Tank;
    // Add is called without a place, so the vessel lands where New_Fleet puts a fleet by default.
    // If the two defaults parted, the vessel would no longer count as a member.
    return Add(V, 1);
  }
};

TEST_F(FleetsTest, MembersAreTheOwnersObjectsInTheFleetsSectorCarryingItsNumber) {
  const uint16_t F = New_Fleet(1, "Vanguard");
  const uint16_t A = Member(F, 1, 1);
  // Right owner and right number, but sector 11 instead of 10, so it must not be counted.
  TVessel Elsewhere;
  Elsewhere.Fleet = F;
  Add(Elsewhere, 1, 1, 11);
  TVessel Foreign;  // another empire's object that happens to carry the same number
  Foreign.Fleet = F;
  Add(Foreign, 2);
  TVessel Loose;
  Add(Loose, 1);
  const uint16_t B = Member(F, 1, 1);

  TWordList Ids;
  Fleet_Of(1, F).Get_Ships(Ids);
  // Five objects were added and two qualify. They come in the order they were added, and Get
  // counts from 1.
  ASSERT_EQ(Ids.Count(), 2);
  EXPECT_EQ(Ids.Get(1), A);
  EXPECT_EQ(Ids.Get(2), B);
  EXPECT_EQ(Fleet_Of(1, F).Get_Ship_Count_Text(), "2");
  // No lead ship has been set yet, so the first member answers for the fleet.
  EXPECT_EQ(Fleet_Of(1, F).Get_Lead_Ship(), A);
  Fleet_Of(1, F).Set_Lead_Ship(B);
  EXPECT_EQ(Fleet_Of(1, F).Get_Lead_Ship(), B);

  // An unplaced fleet has no members whatever carries its number.
  Fleet_Of(1, F).Set_Location(0, 0);
  // Ids still holds two entries from the earlier call. A count of 0 shows that Get_Ships empties
  // the list before filling it.
  Fleet_Of(1, F).Get_Ships(Ids);
  EXPECT_EQ(Ids.Count(), 0);
}

TEST_F(FleetsTest, AFleetWhoseLastMemberLeavesIsDisbandedAndItsSlotReused) {
  const uint16_t F = New_Fleet(1, "Vanguard");
  const uint16_t G = New_Fleet(1, "Rearguard");
  const uint16_t A = Member(F, 1, 1);
  const uint16_t B = Member(F, 1, 1);
  // Set explicitly, so that the 0 expected after A leaves comes from the departure and not from a
  // field that was never filled.
  Fleet_Of(1, F).Set_Lead_Ship(A);
  EXPECT_EQ(Empire(1).Fleets->Get_Fleets_Created(), 2);

  // The first departure clears the lead ship but keeps the fleet, because B still carries its
  // number. The second leaves no member, and the slot is freed at once without a separate call.
  Vessel(A).Set_Fleet(0, true, false);
  EXPECT_EQ(Fleet_Of(1, F).Lead_Ship, 0) << "the lead ship left";
  EXPECT_TRUE(Empire(1).Fleets->Is_Fleet_Active(F));
  Vessel(B).Set_Fleet(0, true, false);
  EXPECT_FALSE(Empire(1).Fleets->Is_Fleet_Active(F));
  EXPECT_TRUE(Fleet_Of(1, F).Is_Unused());
  EXPECT_EQ(Empire(1).Fleets->Count_Active_Fleets(), 1);

  // The lowest free slot is taken before the list grows: F's slot 1 is reused, and the next fleet
  // gets 3 because G still holds 2.
  EXPECT_EQ(New_Fleet(1, "Reborn"), F);
  EXPECT_EQ(Fleet_Of(1, F).Name, "Reborn");
  // The creation count goes on rising when a slot is reused: three fleets created, though there
  // are just two slots so far.
  EXPECT_EQ(Empire(1).Fleets->Get_Fleets_Created(), 3);
  EXPECT_EQ(New_Fleet(1, "Third"), 3);
  EXPECT_TRUE(Empire(1).Fleets->Is_Fleet_Active(G));
}

TEST_F(FleetsTest, DisbandReleasesEveryMemberAndUpdateLocationsDisbandsEmptyFleets) {
  const uint16_t F = New_Fleet(1, "Holding", 2, 40);
  const uint16_t Gone = New_Fleet(1, "Empty", 3, 3);
  TVessel V;
  V.Fleet = F;
  const uint16_t A = Add(V, 1, 2, 40);
  const uint16_t B = Add(V, 1, 2, 40);

  // Holding has two vessels in system 2, sector 40, and stays where it is. Empty has no vessel in
  // its sector and is disbanded by this call.
  Empire(1).Fleets->Update_Locations();
  EXPECT_TRUE(Empire(1).Fleets->Is_Fleet_Active(F));
  EXPECT_EQ(Fleet_Of(1, F).System, 2);
  EXPECT_EQ(Fleet_Of(1, F).Sector, 40);
  EXPECT_TRUE(Fleet_Of(1, Gone).Is_Unused());

  // B gets an order before the fleet is disbanded, so that the count of 1 afterwards proves the
  // order survived.
  Vessel(B).Orders->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  Fleet_Of(1, F).Disband();
  EXPECT_EQ(Vessel(A).Fleet, 0);
  EXPECT_EQ(Vessel(B).Fleet, 0);
  EXPECT_EQ(Vessel(B).Orders->Count(), 1) << "leaving a disbanded fleet keeps the orders";
  EXPECT_TRUE(Fleet_Of(1, F).Is_Unused());
  // The number belongs to the slot, so it outlives the fleet that used it.
  EXPECT_EQ(Fleet_Of(1, F).Fleet_Number, F);
}

TEST_F(FleetsTest, MovementFiguresAndEqualizing) {
  const uint16_t F = New_Fleet(1, "Vanguard");
  EXPECT_EQ(Fleet_Of(1, F).Get_Movement_Text(), "0/0");
  EXPECT_EQ(Fleet_Of(1, F).Get_Max_Speed(), 0);
  const uint16_t A = Member(F, 3, 5);
  const uint16_t B = Member(F, 4, 6);
  // A has 3 of 5 left and B has 4 of 6. The text shows A's figures, lower on both counts, while
  // Get_Max_Speed takes B's 6. With no members both give zeros.
  EXPECT_EQ(Fleet_Of(1, F).Get_Movement_Text(), "3/5");
  EXPECT_EQ(Fleet_Of(1, F).Get_Max_Speed(), 6);
  // B drops from 4 to 3, the smaller amount left, so the fleet can move as one.
  Empire(1).Fleets->Equalize_Movement_All();
  EXPECT_EQ(Vessel(A).Movement_Left, 3);
  EXPECT_EQ(Vessel(B).Movement_Left, 3);
  // A member whose speed does not allow it keeps its movement.
  Fleet_Of(1, F).Set_Movement(6);
  EXPECT_EQ(Vessel(A).Movement_Left, 3);
  EXPECT_EQ(Vessel(B).Movement_Left, 6);
}

// One supply layout. The three vectors run in parallel: entry K of each describes the same member,
// so they must be equally long.
struct Pool_Case {
  std::vector<int32_t> Supply;
  std::vector<int32_t> Tank;
  std::vector<int32_t> Expected;
};

TEST_F(FleetsTest, PoolingSharesSupplyEvenlyWithinTheTanks) {
  // First case: 100 + 300 = 400, or 200 each. The tank of 150 takes 150, and its excess of 50
  // brings the other to 250. Last case: 50 / 3 = 16 with 2 lost. Both small tanks keep 10 and pass
  // on 6, so the first gets 16 + 12 = 28.
  const std::vector<Pool_Case> Cases = {
      {{100, 300}, {150, 500}, {150, 250}},
      {{0, 300}, {100, 500}, {100, 200}},          // the small tank's excess goes on
      {{10, 10, 11}, {20, 20, 20}, {10, 10, 10}},  // the remainder of the division is lost
      {{50, 0, 0}, {50, 10, 10}, {28, 10, 10}},    // 16 each; the small tanks' excess goes to the first
  };
  for (const Pool_Case& Case : Cases) {
    // Vessels left from the previous case would stand in the same sector and could carry the same
    // fleet number, and their supply would then enter this pool.
    Reset_Space_Object_List();
    Empire(1).Fleets->Clear();
    const uint16_t F = New_Fleet(1, "Pool");
    std::vector<uint16_t> Ids;
    for (size_t K = 0; K < Case.Supply.size(); ++K) Ids.push_back(Member(F, 1, 1, Case.Supply[K], Case.Tank[K]));
    TVessel Untanked;  // no tank: left out of the pool
    Untanked.Fleet = F;
    Untanked.Tank = false;
    // Large enough to show up if it were pooled: the first case would then share 1399 instead of
    // 400.
    Untanked.Supply = 999;
    const uint16_t U = Add(Untanked, 1);
    Empire(1).Fleets->Pool_Supply_All();
    for (size_t K = 0; K < Ids.size(); ++K)
      EXPECT_EQ(Vessel(Ids[K]).Supply, Case.Expected[K]) << "case " << Case.Supply[0] << " member " << K;
    EXPECT_EQ(Vessel(U).Supply, 999);
  }
}

TEST_F(FleetsTest, SupplyText) {
  const uint16_t F = New_Fleet(1, "Vanguard");
  TVessel Endless;
  Endless.Fleet = F;
  Endless.Endless = true;
  Endless.Supply = 60000;
  Add(Endless, 1);
  TVessel Untanked;
  Untanked.Fleet = F;
  Untanked.Tank = false;
  Add(Untanked, 1);
  // Neither vessel has a limited tank to report, so a word replaces the figures.
  EXPECT_EQ(Fleet_Of(1, F).Get_Supply_Text(), "Endless");

  TVessel Tanked;
  Tanked.Fleet = F;
  Tanked.Supply = 100000;
  Tanked.Max_Supply = 150500;
  Tanked.Use_Per_Turn = 7;
  Add(Tanked, 1);
  int64_t Supply = 0;
  int64_t Max = 0;
  int64_t Use = 0;
  // Starts as true, so that the false checked below must have been written by the call.
  bool Is_Endless = true;
  // One member with a limited tank is enough to bring the figures back. The totals cover that
  // member alone: the endless vessel's 60000 is left out, or the supply would read 160000.
  Fleet_Of(1, F).Get_Supply_Totals(Supply, Max, Use, Is_Endless);
  EXPECT_FALSE(Is_Endless);
  EXPECT_EQ(Supply, 100000);
  EXPECT_EQ(Max, 150500);
  EXPECT_EQ(Use, 7);
  // Above 100000 in thousands; 100000 itself in full.
  EXPECT_EQ(Fleet_Of(1, F).Get_Supply_Text(), "100000/150K");
}

TEST_F(FleetsTest, ExperienceStopsAtFifty) {
  TFleet Fleet(&Empire(1));
  Fleet.Experience = 49.5;
  // 49.5 + 1 would be 50.5, so the cap cuts the gain to half a point. Below the cap fractions are
  // kept, as in 10 + 2.5 = 12.5.
  Fleet.Add_Experience(1);
  EXPECT_EQ(Fleet.Experience, 50.0);
  Fleet.Experience = 10;
  Fleet.Add_Experience(2.5);
  EXPECT_EQ(Fleet.Experience, 12.5);
}

TEST_F(FleetsTest, OrdersReachEveryMemberAndMarkItChanged) {
  const uint16_t F = New_Fleet(1, "Vanguard");
  const uint16_t A = Member(F, 1, 1);
  const uint16_t B = Member(F, 1, 1);
  TFleet& Fleet = Fleet_Of(1, F);
  EXPECT_EQ(Fleet.Get_Orders(), Vessel(A).Orders.get()) << "nobody has orders: the first member's list";
  // The fleet has no order list of its own. Get_Orders hands out the list of the first member that
  // has orders, which is now B's although A comes first.
  Vessel(B).Orders->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  EXPECT_EQ(Fleet.Get_Orders(), Vessel(B).Orders.get());
  EXPECT_EQ(Fleet.Get_Order_Count(), 1);

  // Cleared by hand, so that the flags checked below can be put down to Give_Order.
  Vessel(A).Changed = false;
  Vessel(B).Changed = false;
  Fleet.Give_Order(Order_Move_To, 2, 30, 0, 0, "");
  EXPECT_EQ(Vessel(A).Orders->Count(), 1);
  EXPECT_EQ(Vessel(B).Orders->Count(), 2);
  EXPECT_TRUE(Vessel(A).Changed);
  EXPECT_TRUE(Vessel(B).Changed);
  // A has an order again and comes before B, so the list shown for the fleet changes back to A's.
  EXPECT_EQ(Fleet.Get_Orders(), Vessel(A).Orders.get());

  // The position applies to each member's own list, counted from 1. A loses its single order,
  // while B loses the older Sentry and Move_To moves up to place 1.
  Fleet.Delete_Order(1);
  EXPECT_EQ(Vessel(A).Orders->Count(), 0);
  EXPECT_EQ(Vessel(B).Orders->Get_Order(1)->Op, Order_Move_To);
  Fleet.Clear_Orders();
  EXPECT_EQ(Vessel(B).Orders->Count(), 0);
  EXPECT_EQ(Fleet.Get_Order_Count(), 0);
}

TEST_F(FleetsTest, MinisterControlAndCloakingReachTheMembers) {
  const uint16_t F = New_Fleet(1, "Vanguard");
  const uint16_t A = Member(F, 1, 1);
  const uint16_t B = Member(F, 1, 1);
  // Just one of the two can cloak, so the fleet's answers must come from looking at its members
  // one by one.
  Vessel(B).Cloakable = true;
  TFleet& Fleet = Fleet_Of(1, F);
  // Flips the fleet's flag and copies the new value to the members. The list-wide setter below
  // reaches them as well.
  Fleet.Toggle_Minister_Control();
  EXPECT_TRUE(Fleet.Minister_Control);
  EXPECT_TRUE(Vessel(A).Minister);
  EXPECT_TRUE(Vessel(B).Minister);
  Empire(1).Fleets->Set_Minister_Control_All(false);
  EXPECT_FALSE(Vessel(A).Minister);

  EXPECT_TRUE(Fleet.Can_Cloak_Any());
  EXPECT_FALSE(Fleet.Is_Any_Cloaked());
  Fleet.Cloak_All();
  EXPECT_FALSE(Vessel(A).Cloaked);
  EXPECT_TRUE(Vessel(B).Cloaked);
  // The one vessel able to cloak is already cloaked, so nothing is left that could. A was passed
  // over without an error.
  EXPECT_FALSE(Fleet.Can_Cloak_Any());
  EXPECT_TRUE(Fleet.Is_Any_Cloaked());
  Fleet.Decloak_All();
  EXPECT_FALSE(Vessel(B).Cloaked);
}

TEST_F(FleetsTest, StrengthAndMaintenanceAddUp) {
  const uint16_t F = New_Fleet(1, "Vanguard");
  const uint16_t A = Member(F, 1, 1);
  const uint16_t B = Member(F, 1, 1);
  Vessel(A).Strength = 1.5;
  Vessel(B).Strength = 2.25;
  Vessel(A).Maintenance = {10, 20, 30};
  Vessel(B).Maintenance = {1, 2, 3};
  EXPECT_DOUBLE_EQ(Fleet_Of(1, F).Get_Combat_Strength(), 3.75);
  // Resources are added separately. The outer parentheses are needed because the macro would split
  // its arguments at the commas inside the braces.
  EXPECT_EQ(Fleet_Of(1, F).Get_Maintenance_Cost(), (TResource_Amounts{11, 22, 33}));
}

TEST_F(FleetsTest, ColonisingNeedsAColonyModuleAndTheMarkTakesTheOwnersRow) {
  constexpr uint16_t Colonize_Planet_Ice = 98;
  const uint16_t F = New_Fleet(1, "Settlers");
  const uint16_t A = Member(F, 1, 1);
  EXPECT_FALSE(Fleet_Of(1, F).Can_Colonize());
  Vessel(A).Abilities.Add_Ability(Colonize_Planet_Ice, "", 0, 0);
  EXPECT_TRUE(Fleet_Of(1, F).Can_Colonize());

  TScoped_Interface_Hooks Saved;
  std::vector<std::string> Drawn;
  // The hook keeps a reference to the local Drawn, so it must not be called once this test has
  // ended.
  Interface_Hooks().Draw_Group_Picture = [&Drawn](TCanvas*, int32_t Left, int32_t Top, int32_t Kind, int32_t,
                                                  uint8_t Player, bool Transparent) {
    Drawn.push_back(std::to_string(Left) + "," + std::to_string(Top) + " kind " + std::to_string(Kind) + " row " +
                    std::to_string(Player) + (Transparent ? " clear" : ""));
  };
  // Player 2 is passed but row 1 is drawn: the owner's number goes before the argument. The
  // ownerless fleet below falls back on the 3 it is given.
  Fleet_Of(1, F).Draw_Picture(nullptr, 3, 4, true, 90, true, 2, false);
  TFleet Ownerless(nullptr);
  Ownerless.Draw_Picture(nullptr, 0, 0, false, 0, false, 3, false);
  EXPECT_EQ(Drawn, (std::vector<std::string>{"3,4 kind 0 row 1 clear", "0,0 kind 0 row 3"}));
}

TEST_F(FleetsTest, FormationAndStrategyNamesOutsideTheirTablesAreEmpty) {
  TFleet Fleet(&Empire(1));
  // Numbers on both sides of the table are tried, 0 below and 9999 above. The setters accept them,
  // and the lookup answers with an empty name.
  Fleet.Set_Formation(0);
  EXPECT_EQ(Fleet.Get_Formation_Name(), "");
  Fleet.Set_Formation(9999);
  EXPECT_EQ(Fleet.Get_Formation_Name(), "");
  Fleet.Set_Strategy(0);
  EXPECT_EQ(Fleet.Get_Strategy(), nullptr);
  EXPECT_EQ(Fleet.Get_Strategy_Name(), "");
  Fleet.Set_Strategy(9999);
  EXPECT_EQ(Fleet.Get_Strategy_Name(), "");
  TFleet Ownerless(nullptr);
  EXPECT_EQ(Ownerless.Get_Strategy(), nullptr);
  EXPECT_EQ(Ownerless.Get_Owner(), 0);
}

// --- streams ---

std::vector<uint8_t> Write_List(const TEmpire_Fleet_List& List) {
  // The scramble state is shared by writing and reading, so both helpers reset it first and
  // enclose the list between the header and the closing call. A step missing on one side would put
  // the two out of line.
  Reset_Scramble_State();
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  List.Write_To_Stream(Writer);
  End_Scramble_Write(Writer);
  return Writer.Bytes();
}

// False when the read fails; Error says why when it raised.
bool Read_List(TEmpire_Fleet_List& List, const std::vector<uint8_t>& Bytes, std::string* Error = nullptr) {
  Reset_Scramble_State();
  TStream_Reader Reader(Bytes.data(), Bytes.size());
  Read_Scramble_Header(Reader);
  bool Ok = false;
  try {
    Ok = List.Read_From_Stream(Reader);
    End_Scramble_Read(Reader);
  } catch (const Exception& Raised) {
    if (Error) *Error = Raised.Message();
    // Ok may already be true if the list was read and the closing call then raised, so it has to
    // be taken back here.
    Ok = false;
  }
  return Ok;
}

TEST_F(FleetsTest, ListRoundTripsAndAFailedReadLeavesItAsItWas) {
  // The version is global and selects the layout, and other tests change it.
  File_Version = Current_File_Version;
  const uint16_t F = New_Fleet(1, "Vanguard", 2, 14);
  New_Fleet(1, "Rearguard", 3, 1);
  Fleet_Of(1, F).Experience = 12.75;
  // No vessel 77 is added here: the number is stored and read back as it stands, without a check
  // that the object exists.
  Fleet_Of(1, F).Set_Lead_Ship(77);
  Fleet_Of(1, F).Set_Minister_Control(true);
  // The slot is emptied but not removed, so the copy must still have two entries, the second
  // unused, and a creation count of 2.
  Empire(1).Fleets->Clear_Slot(2);
  const std::vector<uint8_t> Bytes = Write_List(*Empire(1).Fleets);

  TEmpire_Fleet_List Copy(&Empire(1));
  ASSERT_TRUE(Read_List(Copy, Bytes));
  ASSERT_EQ(Copy.Get_Count(), 2);
  EXPECT_EQ(Copy.Get_Fleets_Created(), 2);
  const TFleet& Read = *Copy.Get_Fleet(1);
  EXPECT_EQ(Read.Name, "Vanguard");
  EXPECT_EQ(Read.System, 2);
  EXPECT_EQ(Read.Sector, 14);
  EXPECT_EQ(Read.Experience, 12.75);
  EXPECT_EQ(Read.Lead_Ship, 77);
  EXPECT_TRUE(Read.Minister_Control);
  EXPECT_EQ(Read.Get_Owner(), 1);
  EXPECT_TRUE(Copy.Get_Fleet(2)->Is_Unused());

  // A cut stream leaves the list it was read into as it was.
  std::vector<uint8_t> Cut(Bytes.begin(), Bytes.end() - 6);
  // Read into the list that is already filled, so that a partial read which replaced or emptied
  // its entries would be noticed.
  EXPECT_FALSE(Read_List(Copy, Cut));
  EXPECT_EQ(Copy.Get_Count(), 2);
  EXPECT_EQ(Copy.Get_Fleet(1)->Name, "Vanguard");
}

TEST_F(FleetsTest, OldFilesKeepDefaultsAndReadExperienceAsAByte) {
  // A fleet of a "1.00" file: experience a byte, no lead ship; the list has
  // no creation count. The number the file gives is
  // replaced by the fleet's place.
  Reset_Scramble_State();
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  Write_Word(Writer, 1);
  Write_Word(Writer, 9);  // stored number
  Write_Byte(Writer, 1);
  Write_String(Writer, "Old Guard");
  Write_Byte(Writer, 2);
  Write_Byte(Writer, 5);
  // Experience takes a single byte here and becomes 12.0. The formation, the strategy and the
  // minister flag follow it.
  Write_Byte(Writer, 12);
  Write_Word(Writer, 3);
  Write_Word(Writer, 4);
  Write_Boolean(Writer, true);
  End_Scramble_Write(Writer);
  // Matters for the reading that follows: the bytes above were laid out by hand, so no list writer
  // had to know the old version.
  File_Version = "1.00";
  TEmpire_Fleet_List List(&Empire(1));
  std::string Error;
  ASSERT_TRUE(Read_List(List, Writer.Bytes(), &Error)) << Error;
  File_Version = Current_File_Version;
  ASSERT_EQ(List.Get_Count(), 1);
  const TFleet& Read = *List.Get_Fleet(1);
  EXPECT_EQ(Read.Fleet_Number, 1);
  EXPECT_EQ(Read.Experience, 12.0);
  EXPECT_EQ(Read.Formation, 3);
  EXPECT_EQ(Read.Strategy, 4);
  EXPECT_TRUE(Read.Minister_Control);
  EXPECT_EQ(Read.Lead_Ship, 0);
  // The missing creation count stays 0 and is not made up from the number of fleets read.
  EXPECT_EQ(List.Get_Fleets_Created(), 0);
}

}  // namespace
