/*
 * Checks the contents of politics messages before they are sent: how packages store, split, price
 * and describe their items, which message types and items an empire may choose, and how a message
 * is validated. Packages, reply lists and candidate lists count from 1. Reply choices and
 * validation depend on the other empire's last message in the log, so those tests write log
 * entries first. Player choices come from replaceable hooks, which lets validation run without a
 * window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "empires/DiplomacyWorld.h"
#include "empires/EmpireResearch.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/InterfaceHooks.h"

using diplomacy_test::TDiplomacy_World;
using diplomacy_test::Words_Of;
using diplomacy_test::Bytes_Of;

namespace {

// Amounts are read in item order, so comparisons also catch items that were merged, split or
// moved.
std::vector<int32_t> Amounts_Of(const TMessage_Package& Package) {
  std::vector<int32_t> Amounts;
  for (int32_t I = 1; I <= Package.Get_Count(); ++I) Amounts.push_back(Package.Get_Item_Amount(I));
  return Amounts;
}

// A message from Sender to Receiver, received in Receiver's log today.
void Receive(uint8_t Type, uint8_t Sender, uint8_t Receiver, uint8_t Treaty = 0) {
  // The entry is written straight to the log and the message is not carried out, so treaties and
  // stores stay as the test set them.
  TPolitics_Message_Values Message;
  Message.Set_Header(Type, Sender, Receiver, 2);
  Message.Treaty = Treaty;
  Empires()[Receiver]->Log->Add_Politics_Entry(Receiver, 0, "Message", "", Message);
}

}  // namespace

TEST(MessagePackageTest, AmountsFillItemsUpTo250AndNeverWrap) {
  TMessage_Package Package;
  for (int32_t I = 0; I < 4; ++I) Package.Add_Item("Minerals", Item_Resource, 1, 100);
  // 4 x 100 = 400: the first item is filled to its limit of 250 and the rest opens a second one.
  EXPECT_EQ(Amounts_Of(Package), (std::vector<int32_t>{250, 150}));
  Package.Remove_Amount(1, 200);
  EXPECT_EQ(Amounts_Of(Package), (std::vector<int32_t>{50, 150}));
  // New amounts go to the first matching item with room, here 50 + 30 = 80, and not to the latest
  // one.
  Package.Add_Item("Minerals", Item_Resource, 1, 30);
  EXPECT_EQ(Amounts_Of(Package), (std::vector<int32_t>{80, 150}));

  // Another resource kind is an item of its own; a large amount is split
  // into items of at most 250 instead of wrapping in its byte.
  Package.Add_Item("Organics", Item_Resource, 2, 600);
  EXPECT_EQ(Amounts_Of(Package), (std::vector<int32_t>{80, 150, 250, 250, 100}));
  TMessage_Package Any;
  // 256 is the first amount that would turn into 0 in a byte; it is split into 250 and 6 instead.
  Any.Add_Item("Any Ship", Item_Any_Ship, 1, 256);
  EXPECT_EQ(Amounts_Of(Any), (std::vector<int32_t>{250, 6}));
}

TEST(MessagePackageTest, RemovingUsesUpAmountsAndAlwaysRemovesSingleThings) {
  TMessage_Package Package;
  Package.Add_Item("Sol", Item_System, 1, 99);  // a single thing keeps no amount
  Package.Add_Item("Minerals", Item_Resource, 1, 40);
  Package.Add_Item("Vega", Item_Star_Chart, 2, 0);
  EXPECT_EQ(Amounts_Of(Package), (std::vector<int32_t>{0, 40, 0}));
  Package.Remove_Amount(2, 40);  // equal: removed
  // Removing an item moves the later ones down, so Vega is now at index 2. Code that removes while
  // walking has to allow for this.
  ASSERT_EQ(Package.Get_Count(), 2);
  EXPECT_EQ(Package.Get_Item_Name(2), "Vega");
  Package.Remove_Amount(1, 0);  // a single thing goes whatever the amount
  ASSERT_EQ(Package.Get_Count(), 1);
  EXPECT_EQ(Package.Get_Item_Kind(1), Item_Star_Chart);
  // One item is left, so index 2 is past the end and throws rather than being ignored.
  EXPECT_THROW(Package.Remove_Amount(2, 1), TbyteList::EListError);
}

TEST(MessagePackageTest, ItemsOfVanishedThingsAreUnavailableAndWorthNothing) {
  TDiplomacy_World World;
  const uint16_t Ship = World.Add_Vessel(1, 5, 1, "Dauntless");
  TMessage_Package Package;
  // The item keeps the name the ship has now. Comparing it later with the current name reveals
  // that the id has come to mean something else.
  Package.Add_Item(Get_Package_Item_Name(Item_Ship, Ship), Item_Ship, Ship, 0);
  Package.Add_Item("Sol", Item_System, 1, 0);
  Package.Add_Item("", Item_Planet, 999, 0);  // no name: counts as available
  EXPECT_EQ(Package.Get_Item_Text(1), "Dauntless");
  EXPECT_TRUE(Package.Is_Item_Available(3));

  // The ship is destroyed and its id goes to a new ship of another name.
  Space_Object_List().Remove_Object(Ship);
  // Asserted because the case depends on the id being used again. Otherwise the checks below would
  // meet a missing object and not a wrong one.
  ASSERT_EQ(World.Add_Vessel(2, 7, 2, "Intruder"), Ship);
  EXPECT_FALSE(Package.Is_Item_Available(1));
  EXPECT_EQ(Package.Get_Item_Text(1), "(Unavailable Ship)");
  // A changed name alone is enough: the system is still there, but the item no longer matches it.
  System_List().Get_System(1)->Name = "Renamed";
  EXPECT_EQ(Package.Get_Item_Text(2), "(Unavailable System)");
  // The nameless planet 999 counts as available, yet it adds no value either, as no such object
  // exists.
  EXPECT_EQ(Package.Get_Package_Value(1, 2), 0);
  Package.Show_Item_Details(nullptr, 1);
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Item Unavailable");
}

TEST(MessagePackageTest, ValuesAndWhatAnEmpireCanGive) {
  TDiplomacy_World World;
  World.Empire(1).Stored_Amounts[1] = 120000;
  World.Empire(1).Research->Set_Tech_Level(1, 3);
  TMessage_Package Package;
  Package.Add_Item("Minerals", Item_Resource, 1, 120);
  Package.Add_Item("Physics", Item_Technology, 1, 0);
  Package.Add_Item("Partnership", Item_Treaty, Treaty_Partnership, 0);
  Package.Add_Item("Empire 3", Item_Comm_Channel, 3, 0);
  Package.Add_Item("Vega", Item_Star_Chart, 2, 0);
  System_List().Get_System(2)->Set_Explored_By(1, true);
  EXPECT_TRUE(Package.Can_Give(1));
  // 120 + (0 + 1) x 100 + 11 x 100000 + 50000 + 20000.
  EXPECT_EQ(Package.Get_Package_Value(1, 2), 120 + 100 + 1100000 + 50000 + 20000);
  // A chart of a system the receiver has already explored is worth nothing to it, so the 20000
  // drop out.
  System_List().Get_System(2)->Set_Explored_By(2, true);
  EXPECT_EQ(Package.Get_Package_Value(1, 2), 120 + 100 + 1100000 + 50000);

  // One unit short of the 120 x 1000 the item needs. Unlike a transfer, which moves what is left,
  // this check wants the full amount.
  World.Empire(1).Stored_Amounts[1] = 119999;
  EXPECT_FALSE(Package.Can_Give(1));
  EXPECT_FALSE(Package.Can_Give(2));  // no level in Physics, Vega not explored by 1
}

TEST(PoliticsMessageTest, TypeTablesAndDemandsFollowTheSurrenderOption) {
  TDiplomacy_World World;
  EXPECT_EQ(Get_Message_Type_Name(1), "General Message");
  EXPECT_EQ(Get_Message_Type_Name(38), "Refuse Demand/Request");
  EXPECT_EQ(Get_Message_Type_Name(39), "");
  EXPECT_EQ(Get_Package_Item_Kind_Name(13), "Unit");
  EXPECT_EQ(Get_Package_Item_Name(Item_Any_Unit, 1), "Any Unit Transport");

  TbyteList Types;
  Get_Demand_Types(Types);
  // With surrender allowed there is one demand more than in the list of 15 below.
  EXPECT_EQ(Types.Count(), 16);
  Game_Options().Allow_Surrender = false;
  Get_Demand_Types(Types);
  // The list is filled anew on each call: the 16 types from the first call are gone.
  EXPECT_EQ(Bytes_Of(Types), (std::vector<int32_t>{18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}));
  Get_Reply_Message_Types(1, 2, Types);
  // Type 35 is missing here, while the replies with surrender allowed end in 34, 35.
  EXPECT_EQ(Bytes_Of(Types), (std::vector<int32_t>{1, 2, 7, 8, 12, 15, 34}));
}

TEST(PoliticsMessageTest, RepliesDependOnWhatTheOtherLastSent) {
  TDiplomacy_World World;
  struct TCase {
    uint8_t Last;
    std::vector<int32_t> Replies;
  };
  // Types 1, 2, 7, 8, 12, 15, 34 and 35 appear in each row. The last message adds its own answers:
  // 2 adds 3 to 5, 11 adds 9 to 11, 12 adds 13 and 14, 15 adds 16 and 17, and the demand 21 adds
  // 37 and 38.
  const std::vector<TCase> Cases = {
      {2, {1, 2, 3, 4, 5, 7, 8, 12, 15, 34, 35}},
      {11, {1, 2, 7, 8, 9, 10, 11, 12, 15, 34, 35}},
      {12, {1, 2, 7, 8, 12, 13, 14, 15, 34, 35}},
      {15, {1, 2, 7, 8, 12, 15, 16, 17, 34, 35}},
      {21, {1, 2, 7, 8, 12, 15, 34, 35, 37, 38}},
  };
  for (const TCase& Case : Cases) {
    // Emptied for each case so that no answers to an earlier message remain on offer.
    World.Empire(1).Log->Clear();
    Receive(Case.Last, 2, 1);
    TbyteList Types;
    Get_Reply_Message_Types(1, 2, Types);
    EXPECT_EQ(Bytes_Of(Types), Case.Replies) << "after type " << int{Case.Last};
  }
  // At war: no declaration; with a treaty it can be broken; subjugated: no proposals.
  World.Empire(1).Log->Clear();
  World.Empire(1).Politics->Set_Treaty(2, Treaty_War, false);
  TbyteList Types;
  Get_Reply_Message_Types(1, 2, Types);
  EXPECT_EQ(Types.Index_Of(7), -1);
  // The subjugation is to empire 3 but the question is about 2: being subjugated to one empire
  // bars proposals to the others too.
  World.Empire(1).Politics->Set_Treaty(3, Treaty_Subjugation, false);
  World.Empire(1).Politics->Set_Treaty(2, Treaty_Non_Aggression, false);
  Get_Reply_Message_Types(1, 2, Types);
  EXPECT_EQ(Types.Index_Of(2), -1);
  // Index_Of counts from 1 and gives -1 for a missing value, so 1 or more means found.
  EXPECT_GE(Types.Index_Of(6), 1);
}

TEST(PoliticsMessageTest, ValidationPicksTargetsAndEmptiesUnusedPackages) {
  TDiplomacy_World World;
  TScoped_Politics_Dialog_Links Links;
  TScoped_Interface_Hooks Hooks;
  int32_t Trade_Edits = 0;
  Interface_Hooks().Select_Treaty = [](TControl*) { return 8; };
  // The lambda holds Trade_Edits by reference, so it must not be called after this test has ended.
  // Each call adds 10 minerals to the offered side, which makes the number of edits readable from
  // the package.
  Politics_Dialog_Links().Select_Trade = [&](TControl*, TMessage_Package& Requested, TMessage_Package& Offered,
                                             uint8_t, bool View_Only) {
    EXPECT_FALSE(View_Only);
    ++Trade_Edits;
    Offered.Add_Item("Minerals", Item_Resource, 1, 10);
    if (Requested.Get_Count() == 0) Requested.Add_Item("Vega", Item_Star_Chart, 2, 0);
  };

  TPolitics_Message_Values Proposal;
  Proposal.Set_Header(2, 1, 2, 2);
  Proposal.Offered.Add_Item("Sol", Item_System, 1, 0);
  bool Composed = false;
  EXPECT_TRUE(Validate_Politics_Message(nullptr, Proposal, Composed));
  // The treaty comes from the picker's answer, as the proposal was built without one.
  EXPECT_EQ(Proposal.Treaty, 8);
  EXPECT_EQ(Proposal.Offered.Get_Count(), 0);  // a proposal carries no package

  // A counter trade swaps the packages of the offer once: a second check
  // in the same dialog keeps the first edits.
  TPolitics_Message_Values Offer;
  Offer.Set_Header(8, 2, 1, 2);
  // Seen from empire 1, this is organics to receive and radioactives to give, so its counter trade
  // has to start with the two packages exchanged.
  Offer.Offered.Add_Item("Organics", Item_Resource, 2, 5);
  Offer.Requested.Add_Item("Radioactives", Item_Resource, 3, 7);
  World.Empire(1).Log->Add_Politics_Entry(1, 0, "Message", "", Offer);
  TPolitics_Message_Values Counter;
  Counter.Set_Header(11, 1, 2, 2);
  ASSERT_TRUE(Validate_Politics_Message(nullptr, Counter, Composed));
  // Composed carries over from one validation to the next and tells that the packages were already
  // taken from the offer.
  EXPECT_TRUE(Composed);
  EXPECT_EQ(Counter.Offered.Get_Count(), 2);  // the offer's request plus the edit
  EXPECT_EQ(Counter.Requested.Get_Item_Id(1), 2);
  ASSERT_TRUE(Validate_Politics_Message(nullptr, Counter, Composed));
  // The 7 radioactives were kept and the minerals grew from 10 to 20. Copying the offer again
  // would have reset the minerals to 10.
  EXPECT_EQ(Amounts_Of(Counter.Offered), (std::vector<int32_t>{7, 20}));
  EXPECT_EQ(Trade_Edits, 2);

  // "Any" items cannot be offered, nor a trade accepted that asks for them.
  Politics_Dialog_Links().Select_Trade = [](TControl*, TMessage_Package& Requested, TMessage_Package& Offered, uint8_t,
                                            bool) {
    Requested.Add_Item("Any Ship", Item_Any_Ship, 1, 1);
    Offered.Add_Item("Any Ship", Item_Any_Ship, 1, 1);
  };
  TPolitics_Message_Values Trade;
  Trade.Set_Header(8, 1, 2, 2);
  // Reset because this is a new message; the value left from the counter trade would mark its
  // packages as already composed.
  Composed = false;
  EXPECT_FALSE(Validate_Politics_Message(nullptr, Trade, Composed));
  EXPECT_FALSE(Composed);
  // The earlier offer is removed so that the one with the "Any" item is what the acceptance finds.
  World.Empire(1).Log->Clear();
  Offer.Requested.Add_Item("Any Planet", Item_Any_Planet, 1, 1);
  World.Empire(1).Log->Add_Politics_Entry(1, 0, "Message", "", Offer);
  TPolitics_Message_Values Accept;
  Accept.Set_Header(9, 1, 2, 2);
  // Accepting would oblige empire 1 to hand over "Any Planet", which names no particular planet to
  // transfer.
  EXPECT_FALSE(Validate_Politics_Message(nullptr, Accept, Composed));

  // A picker left without a pick stops the message.
  TPolitics_Message_Values Leave;
  Leave.Set_Header(29, 1, 2, 3);
  Interface_Hooks().Select_Empire = [](TControl*, uint8_t, uint8_t, bool) { return 3; };
  // This type needs an empire and a system. The empire is picked, but no system has been chosen
  // yet, so validation fails.
  EXPECT_FALSE(Validate_Politics_Message(nullptr, Leave, Composed));
  Interface_Hooks().Select_System = [](TControl*, uint8_t, bool) { return 2; };
  EXPECT_TRUE(Validate_Politics_Message(nullptr, Leave, Composed));
  EXPECT_EQ(Leave.Target_Empire, 3);
  EXPECT_EQ(Leave.Target_System, 2);
}

TEST(PoliticsMessageTest, SubjugatedEmpiresCannotProposeOrAcceptTreaties) {
  TDiplomacy_World World;
  // Again the dominant empire is 3 while the messages go to 2, so the ban does not depend on the
  // receiver.
  World.Empire(1).Politics->Set_Treaty(3, Treaty_Subjugation, false);
  Receive(2, 2, 1, Treaty_Trade_Alliance);
  bool Composed = false;
  // A proposal and two of its answers. Type 4, the remaining answer to a proposal, is not among
  // those tested as refused.
  for (uint8_t Type : {2, 3, 5}) {
    TPolitics_Message_Values Message;
    Message.Set_Header(Type, 1, 2, 2);
    EXPECT_FALSE(Validate_Politics_Message(nullptr, Message, Composed)) << int{Type};
  }
  World.Empire(1).Politics->Set_Treaty(3, Treaty_None, false);
  TPolitics_Message_Values Accept;
  Accept.Set_Header(3, 1, 2, 2);
  EXPECT_TRUE(Validate_Politics_Message(nullptr, Accept, Composed));
  // The acceptance was built without a treaty; validation takes it from the proposal in the log.
  EXPECT_EQ(Accept.Treaty, Treaty_Trade_Alliance);
}

TEST(PoliticsMessageTest, PackageCandidates) {
  TDiplomacy_World World;
  World.Add_Colony(1, 3, 2, "Zeta");
  World.Add_Colony(1, 4, 2, "alpha");
  const uint16_t Ship = World.Add_Vessel(1, 6, 2, "Hawk");
  World.Add_Vessel(1, 7, 2, "Hawk");
  // Done after the colonies and ships are added, so that the systems take them into account before
  // candidates are listed.
  System_List().Update_All_Systems();

  TWordList Ids;
  Get_Package_Candidates(1, 2, Ids, Item_Treaty, true, true);
  EXPECT_EQ(Words_Of(Ids), (std::vector<int32_t>{1, 2, 5, 6, 7, 8, 9, 10, 11}));
  Get_Package_Candidates(1, 2, Ids, Item_Resource, false, true);
  EXPECT_EQ(Words_Of(Ids), (std::vector<int32_t>{1, 2, 3}));
  // Own planets by name ignoring case, no "Any" among one's own.
  Get_Package_Candidates(2, 1, Ids, Item_Planet, true, true);
  ASSERT_EQ(Ids.Count(), 2);
  // Compared by character code, "Zeta" would come first, because capitals precede small letters.
  EXPECT_EQ(Space_Object_List().Get_Object(Ids.Get(1))->Get_Name(), "alpha");
  // Asking for the other's: only what one sees, after "Any".
  Get_Package_Candidates(1, 2, Ids, Item_Planet, false, true);
  // Empire 1 sees neither planet of empire 2, which leaves the "Any" entry alone in the list.
  EXPECT_EQ(Words_Of(Ids), (std::vector<int32_t>{Any_Item_Candidate}));
  Get_Package_Candidates(2, 1, Ids, Item_Ship, true, false);
  // Both ships; equal names come in no fixed order.
  std::vector<int32_t> Ships = Words_Of(Ids);
  std::sort(Ships.begin(), Ships.end());
  // The second Hawk got the id after the first.
  EXPECT_EQ(Ships, (std::vector<int32_t>{Ship, Ship + 1}));
  Get_Package_Candidates(2, 1, Ids, Item_Unit, true, false);
  EXPECT_EQ(Ids.Count(), 0);  // nothing carries units
  // Systems and comm channels.
  System_List().Get_System(3)->Set_Explored_By(1, true);
  System_List().Get_System(2)->Set_Explored_By(1, true);
  Get_Package_Candidates(1, 2, Ids, Item_System, false, true);
  EXPECT_EQ(Words_Of(Ids), (std::vector<int32_t>{3, 2}));  // Rigel, Vega; no "Any"
  Get_Package_Candidates(1, 2, Ids, Item_Star_Chart, false, true);
  // The same systems in the same order as above, but a star chart may be asked for without naming
  // one, so "Any" leads the list.
  EXPECT_EQ(Words_Of(Ids), (std::vector<int32_t>{Any_Item_Candidate, 3, 2}));
  Get_Package_Candidates(1, 2, Ids, Item_Comm_Channel, true, false);
  // Empire 1 can open a channel to 3 alone: itself and the receiver 2 are left out.
  EXPECT_EQ(Words_Of(Ids), (std::vector<int32_t>{3}));
}
