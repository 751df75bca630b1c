/*
 * Checks how politics messages change the empires: gifts, trades, treaties, war and surrender. In
 * most cases an offer is put into the receiver's log and the receiver then answers it; the answer
 * carries no package, so the goods that move come from the logged offer. Answers are either sent
 * directly, which carries them out or queues them, or delivered as queued messages the way the
 * host does it. A few cases hand over a package without a message. Game_Date, Current_Player and
 * the game options are globals, and the tests set them after building their world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empires/DiplomacyWorld.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "foundation/HappinessTypes.h"
#include "empires/PlanetOwner.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/StoredAmounts.h"
#include "foundation/Io.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream

using diplomacy_test::TDiplomacy_World;

namespace {

// Sender offers Receiver a package: the offer reaches Receiver's log today.
void Deliver_Offer(uint8_t Type, uint8_t Sender, uint8_t Receiver, const TMessage_Package& Offered,
                   const TMessage_Package* Requested = nullptr, uint8_t Treaty = 0) {
  // The entry this leaves in the receiver's log is what a later answer, with sender and receiver
  // swapped, is matched against.
  TPolitics_Message_Values Offer;
  Offer.Set_Header(Type, Sender, Receiver, 2);
  Offer.Treaty = Treaty;
  Offer.Offered.Assign(Offered);
  // Without a request the Requested package stays empty, as it does for gifts and treaty
  // proposals.
  if (Requested) Offer.Requested.Assign(*Requested);
  Process_Politics_Message(Offer, "", true);
}

// The same a turn ago: what the host answers from queued acceptances.
void Deliver_Offer_Last_Turn(uint8_t Type, uint8_t Sender, uint8_t Receiver, const TMessage_Package& Offered) {
  // The log entry takes its date from this global, so it is set back just for the delivery. The
  // decrement and increment must stay paired, or the answers that follow would look for the offer
  // on the wrong date.
  --Game_Date;
  Deliver_Offer(Type, Sender, Receiver, Offered);
  ++Game_Date;
}

// The direction is that of the answer: an offer from 1 to 2 is answered with Sender 2 and Receiver
// 1. Treaty matters for answers that accept a proposal, since it has to name the proposed treaty.
std::unique_ptr<TPolitics_Message_Values> Make_Answer(uint8_t Type, uint8_t Sender, uint8_t Receiver,
                                                     uint8_t Treaty = 0) {
  auto Message = std::make_unique<TPolitics_Message_Values>();
  Message->Set_Header(Type, Sender, Receiver, 2);
  Message->Treaty = Treaty;
  return Message;
}

// Resource items count in thousands of the stored amount, so Make_Minerals(20) stands for 20000
// stored minerals. Callers dereference the returned temporary inside a call; the package lives
// until that statement ends and no pointer to it may be kept longer.
std::unique_ptr<TMessage_Package> Make_Minerals(int32_t Thousands) {
  auto Package = std::make_unique<TMessage_Package>();
  Package->Add_Item("Minerals", Item_Resource, 1, Thousands);
  return Package;
}

}  // namespace

TEST(StoredAmountsTest, AdditionsSaturateAtTheCap) {
  // The plain sum is 2000240000, so the cap is no higher than that and lies well below the 32-bit
  // limit of 2147483647.
  EXPECT_EQ(Capped_Stored_Sum(1999990000, 250000), Stored_Amount_Cap);
  // The addend is 1099511627776. The sum has to be formed in 64 bits before it is capped, because
  // cut to 32 bits this addend would become 0.
  EXPECT_EQ(Capped_Stored_Sum(2000000000, int64_t{1} << 40), Stored_Amount_Cap);
  // Only the upper end is limited: a negative stored amount is added to as it is.
  EXPECT_EQ(Capped_Stored_Sum(-5, 3), -2);
}

TEST(PoliticsExecutionTest, GiftMovesWhatTheGiverHasAndLogsTheRealAmount) {
  TDiplomacy_World World;
  World.Empire(1).Stored_Amounts[1] = 100000;
  World.Empire(2).Stored_Amounts[1] = 1999990000;
  // The offer names 250 thousand but the giver holds 100000, so 100000 is what leaves. On the
  // other side 1999990000 + 100000 passes the cap.
  Deliver_Offer(12, 1, 2, *Make_Minerals(250));
  Send_Politics_Message(*Make_Answer(13, 2, 1), "Thank you.");
  EXPECT_EQ(World.Empire(1).Stored_Amounts[1], 0);
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], Stored_Amount_Cap);  // saturates instead of wrapping
  const TEmpire_Log_Entry_List& Log = *World.Empire(2).Log;
  // The text names the 100000 taken from the giver, neither the 250000 offered nor the smaller
  // part that fitted under the receiver's cap.
  EXPECT_EQ(Log.Get_Entry(Log.Get_Count())->Text,
            "Political Minister: We have received 100000 Minerals from the Empire 1, sire.");
  EXPECT_EQ(World.Titles_Of(1).back(), "Message");
  EXPECT_EQ(World.Empire(1).Log->Get_Entry(World.Empire(1).Log->Get_Count())->Text,
            "Message from the Empire 2: \r\n\"Thank you.\"");
  // The transfer entry stands directly before the answer's own entry, so the goods are moved first
  // and the message is logged afterwards.
  EXPECT_EQ(World.Titles_Of(1)[World.Titles_Of(1).size() - 2], "Resources Transfered");
}

// "An offer is accepted once" holds across a save: the flag of the offer's
// entry is not saved, the acceptance in the offerer's log is.
TEST(PoliticsExecutionTest, AnOfferIsAcceptedOnceAlsoAfterASaveAndReload) {
  TDiplomacy_World World;
  // Outside simultaneous play an answer is carried out at once and finds an offer of the same
  // date, so no queue or date change is needed here.
  Game_Options().Simultaneous_Movement = false;
  World.Empire(1).Stored_Amounts[1] = 100000;
  Deliver_Offer(12, 1, 2, *Make_Minerals(20));
  Send_Politics_Message(*Make_Answer(13, 2, 1), "Thank you.");
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 20000);
  // What a reload leaves: the offer's entry without its flag.
  TEmpire_Log_Entry_List& Log = *World.Empire(2).Log;
  // With the flags gone, the acceptance logged with empire 1 is the remaining sign that the gift
  // was taken.
  for (int32_t I = 1; I <= Log.Get_Count(); ++I) Log.Get_Entry(I)->Offer_Taken = false;
  Send_Politics_Message(*Make_Answer(13, 2, 1), "Thank you again.");
  // A second transfer would have left 60000 with empire 1 and 40000 with empire 2.
  EXPECT_EQ(World.Empire(1).Stored_Amounts[1], 80000);
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 20000);
}

TEST(PoliticsExecutionTest, TradeSkipsTheShipTheProposerNoLongerHas) {
  TDiplomacy_World World;
  const uint16_t Ship = World.Add_Vessel(1, 5, 1, "Swift");
  const uint16_t Colony = World.Add_Colony(2, 8, 2, "Bounty");
  World.Empire(1).Stored_Amounts[2] = 50000;
  TMessage_Package Offered;
  Offered.Add_Item("Swift", Item_Ship, Ship, 0);
  Offered.Add_Item("Organics", Item_Resource, 2, 20);
  TMessage_Package Requested;
  Requested.Add_Item("Bounty", Item_Planet, Colony, 0);
  // A trade carries two packages: what 1 gives, the ship and 20 thousand organics, and what 1
  // wants, the colony of 2. Accepting it moves both, in opposite directions.
  Deliver_Offer(8, 1, 2, Offered, &Requested);
  // The owner is written directly, so the loss leaves no log entry that could blur the checks
  // below. The offer still names the ship by its id.
  static_cast<diplomacy_test::TTest_Vessel*>(Space_Object_List().Get_Object(Ship))->Owner = 3;  // lost meanwhile

  // Items are judged one by one at the time of the answer. The lost ship does not cancel the
  // trade: the organics and the colony still change hands.
  Send_Politics_Message(*Make_Answer(9, 2, 1), "");
  EXPECT_EQ(Space_Object_List().Get_Object(Ship)->Get_Owner(), 3);
  EXPECT_EQ(World.Empire(2).Stored_Amounts[2], 20000);
  EXPECT_EQ(Space_Object_List().Get_Object(Colony)->Get_Owner(), 1);
  // Bounty was placed in system 2, and its new owner has to know the system the planet lies in.
  EXPECT_TRUE(System_List().Get_System(2)->Is_Explored_By(1));
  const std::vector<std::string> Received = World.Titles_Of(1);
  EXPECT_NE(std::find(Received.begin(), Received.end(), "Planet Received"), Received.end());
  // A skipped item must not be reported as handed over, so the proposer's log has no transfer
  // entry for the ship.
  EXPECT_EQ(std::find(Received.begin(), Received.end(), "Vehicle Transfered"), Received.end());
}

TEST(PoliticsExecutionTest, TechnologyCommChannelAndTreatyItems) {
  TDiplomacy_World World;
  World.Empire(1).Research->Set_Tech_Level(1, 3);
  // With both empires at level 3 the technology item brings no gain, which leads to the "useless
  // to us" text and leaves the level at 3.
  World.Empire(2).Research->Set_Tech_Level(1, 3);
  // 2 does not know 3 yet.
  World.Empire(2).Politics->Set_Treaty(3, Treaty_Unknown, false);
  // Each empire keeps its own record of a treaty, so lack of contact has to be set on both sides,
  // and opening a channel has to change both.
  World.Empire(3).Politics->Set_Treaty(2, Treaty_Unknown, false);
  TMessage_Package Package;
  Package.Add_Item("Physics", Item_Technology, 1, 0);
  Package.Add_Item("Empire 3", Item_Comm_Channel, 3, 0);
  Package.Add_Item("Trade", Item_Treaty, Treaty_Trade_Alliance, 0);
  // The package is handed over directly from 1 to 2, so no offer, acceptance or date plays a part
  // in what follows.
  Transfer_Package_Items(Package, 1, 2);
  EXPECT_EQ(World.Empire(2).Research->Get_Tech_Level(1), 3);
  const TEmpire_Log_Entry_List& Log = *World.Empire(2).Log;
  EXPECT_EQ(Log.Get_Entry(1)->Text,
            "Political Minister: The Empire 1 has transfered technical data covering the area of Physics to us, "
            "sire. However, this technology is no more advanced than our own. It is useless to us, sire.");
  // Treaty_None is contact without an agreement, as opposed to Treaty_Unknown. The channel item
  // brings about the contact and nothing more.
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(3), Treaty_None);
  EXPECT_EQ(World.Empire(3).Politics->Get_Treaty(2), Treaty_None);
  // Empire 3 is neither giver nor receiver, yet it is told, because its own record of empire 2 has
  // changed.
  EXPECT_EQ(World.Titles_Of(3), (std::vector<std::string>{"Comm Channels Opened"}));
  EXPECT_EQ(World.Empire(1).Politics->Get_Treaty(2), Treaty_Trade_Alliance);
  EXPECT_TRUE(World.Empire(2).Politics->Is_Dominant_Party(1) == false);

  // A channel to an empire already known changes nothing and writes nothing.
  const int32_t Entries = Log.Get_Count();
  TMessage_Package Again;
  Again.Add_Item("Empire 3", Item_Comm_Channel, 3, 0);
  Transfer_Package_Items(Again, 1, 2);
  // The log is compared by its count, since even an entry with no effect behind it would be wrong
  // here.
  EXPECT_EQ(Log.Get_Count(), Entries);
}

TEST(PoliticsExecutionTest, ItemsWrongForTheirKindAreSkipped) {
  TDiplomacy_World World;
  // Exactly the 5 thousand minerals of the last item, so the valid transfer empties this store.
  World.Empire(1).Stored_Amounts[1] = 5000;
  TMessage_Package Package;
  Package.Add_Item("", Item_Resource, 4, 5);            // stored kind 4 is research points
  Package.Add_Item("", Item_Technology, 77, 0);          // no such tech area
  Package.Add_Item("", Item_Treaty, 200, 0);             // no such treaty
  Package.Add_Item("", Item_Treaty, Treaty_Unknown, 0);  // no treaty to hand over
  Package.Add_Item("", Item_Treaty, Treaty_None, 0);
  const uint16_t Colony = World.Add_Colony(1, 3, 1, "Homestead");
  // The mine field belongs to the giver, as the colony does. Ownership therefore cannot be the
  // reason these items are skipped; it has to be their kind.
  const uint16_t Mines = [] {
    vessel_test::TVessel Field(Object_Type_Mine_Field);
    Field.Place_At(1, 4);
    Field.Owner = 1;
    return Space_Object_List().Add_Object(Field, true);
  }();
  const uint16_t Ship = World.Add_Vessel(1, 5, 1, "Swift");
  Package.Add_Item("", Item_Ship, Colony, 0);            // a planet is no ship
  Package.Add_Item("", Item_Ship, Mines, 0);             // nor is a mine field
  Package.Add_Item("", Item_Unit, Mines, 0);             // a mine field carries no units
  Package.Add_Item("", Item_Comm_Channel, 1, 0);         // the giver's own channel
  Package.Add_Item("", Item_Comm_Channel, 9, 0);         // an empire the giver does not know
  Package.Add_Item("", Item_System, 40, 0);              // no such system
  // As the last item it shows that the skipped ones before it do not end the walk through the
  // package.
  Package.Add_Item("Minerals", Item_Resource, 1, 5);     // still handed over
  // The giver has plenty of kind 4, so nothing moving at line's end of the transfer cannot be put
  // down to an empty store.
  World.Empire(1).Stored_Amounts[4] = 9000;
  Transfer_Package_Items(Package, 1, 2);
  EXPECT_EQ(World.Empire(2).Stored_Amounts[4], 0);
  EXPECT_EQ(World.Empire(1).Politics->Get_Treaty(2), Treaty_None);
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 5000);
  // One title in total: a skipped item leaves no entry with the receiver.
  EXPECT_EQ(World.Titles_Of(2), (std::vector<std::string>{"Resources Received"}));
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(1), Treaty_None);
  EXPECT_EQ(Space_Object_List().Get_Object(Colony)->Get_Owner(), 1);
  EXPECT_EQ(Space_Object_List().Get_Object(Mines)->Get_Owner(), 1);

  // The giver's own ship goes.
  TMessage_Package Vehicles;
  Vehicles.Add_Item("Swift", Item_Ship, Ship, 0);
  Transfer_Package_Items(Vehicles, 1, 2);
  // The same item kind that was refused for the colony and the mine field works for a real ship of
  // the giver.
  EXPECT_EQ(Space_Object_List().Get_Object(Ship)->Get_Owner(), 2);
}

TEST(PoliticsExecutionTest, AcceptTreatyNeedsAProposalOfThatTreaty) {
  TDiplomacy_World World;
  // No proposal at all, then one of another treaty: nothing is enacted.
  Send_Politics_Message(*Make_Answer(3, 2, 1, Treaty_Partnership), "");
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(1), Treaty_None);
  // A proposal from the right empire now exists, but it is for Treaty_Non_Aggression while the
  // answer names Treaty_Partnership. Both the sender and the treaty have to match.
  Deliver_Offer(2, 1, 2, TMessage_Package(), nullptr, Treaty_Non_Aggression);
  Send_Politics_Message(*Make_Answer(3, 2, 1, Treaty_Partnership), "");
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(1), Treaty_None);
  EXPECT_EQ(World.Titles_Of(1), (std::vector<std::string>{"Message", "Message"}));  // still logged

  // The proposal of a subjugation by 1, accepted by 2: 1 dominates, and 2's
  // other treaties end.
  World.Empire(2).Politics->Set_Treaty(3, Treaty_Trade_Alliance, false);
  World.Empire(3).Politics->Set_Treaty(2, Treaty_Trade_Alliance, false);
  // The proposer becomes the dominant party. Accepting also has to end the trade alliance of 2
  // with 3, which was set in both empires' records just above.
  Deliver_Offer(2, 1, 2, TMessage_Package(), nullptr, Treaty_Subjugation);
  Send_Politics_Message(*Make_Answer(3, 2, 1, Treaty_Subjugation), "");
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(1), Treaty_Subjugation);
  EXPECT_TRUE(World.Empire(1).Politics->Is_Dominant_Party(2));
  EXPECT_TRUE(World.Empire(2).Politics->Is_Subjugated());
  // Each side's people react to their side of the new treaty.
  const TbyteList& Subject_Events = World.Empire(2).Happiness->Event_Kinds;
  const TbyteList& Master_Events = World.Empire(1).Happiness->Event_Kinds;
  // Asserted rather than expected, because Get(1) below needs an entry to read. The single event
  // also shows that ending the alliance with 3 recorded none for 2.
  ASSERT_EQ(Subject_Events.Count(), 1);
  ASSERT_EQ(Master_Events.Count(), 1);
  // The second argument tells the sides apart: false for the subjugated empire, true for the
  // dominant one.
  EXPECT_EQ(Subject_Events.Get(1), Treaty_Happiness_Event(Treaty_Subjugation, false));
  EXPECT_EQ(Master_Events.Get(1), Treaty_Happiness_Event(Treaty_Subjugation, true));
  EXPECT_NE(Subject_Events.Get(1), Master_Events.Get(1));
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(3), Treaty_None);
  EXPECT_EQ(World.Titles_Of(3), (std::vector<std::string>{"Empire 2 Subjugated"}));

  // Now subjugated, 2 cannot accept 3's proposal.
  Deliver_Offer(2, 3, 2, TMessage_Package(), nullptr, Treaty_Trade_Alliance);
  // The proposal is there and the treaty matches, so the subjugation to 1 is what blocks this
  // acceptance.
  Send_Politics_Message(*Make_Answer(3, 2, 3, Treaty_Trade_Alliance), "");
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(3), Treaty_None);
}

// In simultaneous play the host advances the date before the empires'
// turns: a computer standing in answers last turn's message, and its
// acceptance must find that one, not one a turn older.
TEST(PoliticsExecutionTest, AComputerStandingInTakesTheOfferItsMinisterAnswered) {
  TDiplomacy_World World;
  Game_Options().Turn_Based_Movement = false;
  Game_Options().Simultaneous_Movement = true;
  World.Empire(1).Stored_Amounts[1] = 100000;
  // A named object, so that the host's turn lasts until the end of the test; an unnamed temporary
  // would end it at once.
  const THost_Turn_Scope Host;
  World.Empire(2).Politics->Computer_Stand_In = true;
  // Two turns ago a gift of 30, last turn one of 10 and a proposal.
  Game_Date -= 2;
  // With today as D, this gift is dated D-2, and the gift of 10 and the proposal D-1. Taking the
  // older gift would give empire 2 30000 instead of 10000.
  Deliver_Offer(12, 1, 2, *Make_Minerals(30));
  ++Game_Date;
  Deliver_Offer(12, 1, 2, *Make_Minerals(10));
  Deliver_Offer(2, 3, 2, TMessage_Package(), nullptr, Treaty_Trade_Alliance);
  ++Game_Date;
  Send_Politics_Message(*Make_Answer(13, 2, 1), "Thanks");
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 10000) << "last turn's gift, on the host at once";
  Send_Politics_Message(*Make_Answer(3, 2, 3, Treaty_Trade_Alliance), "Agreed");
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(3), Treaty_Trade_Alliance);
  EXPECT_EQ(World.Empire(3).Politics->Get_Treaty(2), Treaty_Trade_Alliance);
  EXPECT_EQ(World.Empire(2).Politics->Get_Pending_Count(), 0) << "nothing is queued on the host";
  // Each offer once.
  Send_Politics_Message(*Make_Answer(13, 2, 1), "Thanks again");
  // The repeated acceptance does not fall back to the unused gift of 30 from the turn before,
  // which would have made the total 40000.
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 10000);
  World.Empire(2).Politics->Computer_Stand_In = false;
}

TEST(PoliticsExecutionTest, BreakAndWarChangeBothSides) {
  TDiplomacy_World World;
  World.Empire(1).Politics->Set_Treaty(2, Treaty_Partnership, false);
  World.Empire(2).Politics->Set_Treaty(1, Treaty_Partnership, false);
  // Breaking a treaty and declaring war need no consent, so no offer is delivered first. Either
  // side can send them.
  Send_Politics_Message(*Make_Answer(6, 1, 2), "");
  // This is the record of the empire that did not send the message, where a one-sided change would
  // show.
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(1), Treaty_None);
  Send_Politics_Message(*Make_Answer(7, 2, 1), "");
  EXPECT_EQ(World.Empire(1).Politics->Get_Treaty(2), Treaty_War);
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(1), Treaty_War);
}

TEST(PoliticsExecutionTest, SimultaneousPlayQueuesAndMovesItemsOnlyOnTheHost) {
  TDiplomacy_World World;
  Game_Options().Simultaneous_Movement = true;
  World.Empire(1).Stored_Amounts[1] = 10000;
  // The offer is dated last turn because a queued acceptance is carried out a turn later than the
  // offer it answers.
  Deliver_Offer_Last_Turn(12, 1, 2, *Make_Minerals(10));
  Send_Politics_Message(*Make_Answer(13, 2, 1), "Thanks");
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 0);  // the player's machine moves nothing
  ASSERT_EQ(World.Empire(2).Politics->Get_Pending_Count(), 1);

  // Current_Player has to be the owner of the queue: a queued message whose sender is another
  // empire is refused on delivery.
  Current_Player = 2;
  World.Empire(2).Politics->Deliver_Pending_Messages();
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 10000);
  // Delivery empties the queue, so the same messages are not carried out again with the next one.
  EXPECT_EQ(World.Empire(2).Politics->Get_Pending_Count(), 0);
}

TEST(PoliticsExecutionTest, AnOfferIsAcceptedOnlyOnce) {
  TDiplomacy_World World;
  World.Empire(1).Stored_Amounts[1] = 100000;
  Deliver_Offer_Last_Turn(12, 1, 2, *Make_Minerals(10));
  Current_Player = 2;
  // The same acceptance arrives three times, as from a queue with duplicates. Just the first one
  // moves the 10 thousand; otherwise 30000 would have changed hands.
  for (int32_t I = 0; I < 3; ++I) Deliver_Queued_Politics_Message(*Make_Answer(13, 2, 1), "");
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 10000);
  EXPECT_EQ(World.Empire(1).Stored_Amounts[1], 90000);
  // Local play the same: a second acceptance finds the offer taken.
  Deliver_Offer(15, 1, 2, *Make_Minerals(5));
  Send_Politics_Message(*Make_Answer(16, 2, 1), "");
  Send_Politics_Message(*Make_Answer(16, 2, 1), "");
  // 10000 from before plus 5000 once. A second transfer would have made it 20000.
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 15000);
}

TEST(PoliticsExecutionTest, ForgedQueuedMessagesAreDroppedAndRecorded) {
  TDiplomacy_World World;
  // With the count at 4, empire 4 is a living empire that 1 has no contact with, while receiver 21
  // in the cases lies beyond the count.
  Empire_Count = 4;
  Empires().Create(4).Set_Empire_Name("Empire 4", "");  // nobody knows 4
  World.Empire(3).Eliminated = true;
  Current_Player = 1;
  struct TCase {
    uint8_t Type;
    uint8_t Sender;
    uint8_t Receiver;
    const char* Fault;
  };
  // The first case also has an eliminated receiver but reports the sender, so the sender is
  // checked first. Types 0 and 39 lie just outside the known types 1 to 38.
  const std::vector<TCase> Cases = {
      {7, 2, 3, "the sender is not the empire of the orders file"},
      {7, 1, 1, "the receiver is not a living empire the sender knows"},
      {7, 1, 3, "the receiver is not a living empire the sender knows"},  // eliminated
      {7, 1, 4, "the receiver is not a living empire the sender knows"},  // unknown
      {7, 1, 21, "the receiver is not a living empire the sender knows"},
      {0, 1, 2, "unknown message type"},
      {39, 1, 2, "unknown message type"},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Check_Queued_Message(Current_Player, *Make_Answer(Case.Type, Case.Sender, Case.Receiver)), Case.Fault);
    Deliver_Queued_Politics_Message(*Make_Answer(Case.Type, Case.Sender, Case.Receiver), "");
  }
  // Each case was checked once and delivered once, and the total equals the number of cases:
  // delivery records a refusal, the check alone does not.
  EXPECT_EQ(Refused_Queued_Messages().size(), Cases.size());
  EXPECT_EQ(World.Empire(2).Politics->Get_Treaty(3), Treaty_None);  // the forged war changed nothing
  EXPECT_EQ(World.Empire(2).Log->Get_Count(), 0);
  // An empty text means there is no fault: 2 is alive and known to 1, and the sender is the empire
  // given.
  EXPECT_EQ(Check_Queued_Message(1, *Make_Answer(7, 1, 2)), "");
}

TEST(PoliticsExecutionTest, AcceptancesIgnoreOffersForgedIntoTheOrdersFileLog) {
  TDiplomacy_World World;
  World.Empire(1).Stored_Amounts[1] = 100000;
  World.Empire(3).Stored_Amounts[1] = 100000;
  Deliver_Offer_Last_Turn(12, 3, 2, *Make_Minerals(1));  // the host delivered a small gift from 3

  // Player 2's orders file: a log holding a forged large gift from 1, and
  // acceptances of gifts from 1 and from 3.
  TEmpire Player;
  // A second object for empire 2 plays the player's machine. What it writes is later read over the
  // host's empire 2, while the offers the host delivered itself are those in the World.
  Player.Player = 2;
  Player.Politics->Set_Treaty(1, Treaty_None, false);
  Player.Politics->Set_Treaty(3, Treaty_None, false);
  TPolitics_Message_Values Forged;
  Forged.Set_Header(12, 1, 2, 2);
  Forged.Offered.Assign(*Make_Minerals(100));
  // The entry gets last turn's date, the one a queued acceptance looks for, so it cannot be passed
  // over merely for its date.
  --Game_Date;
  Player.Log->Add_Politics_Entry(2, 0, "Message", "", Forged);
  ++Game_Date;
  Player.Politics->Queue_Message(*Make_Answer(13, 2, 1), "");
  Player.Politics->Queue_Message(*Make_Answer(13, 2, 3), "");
  // Set before the streams are written, so that writing and reading back use the same format.
  File_Version = Current_File_Version;
  const auto Politics = Write_Stream([&](TStream_Writer& W) { Player.Politics->Write_To_Stream(W, true); });
  const auto Log = Write_Stream([&](TStream_Writer& W) { Player.Log->Write_To_Stream(W); });

  // The host reads the orders file into empire 2 as the game file reader does.
  Current_Player = 2;
  Read_Stream(Politics, [&](TStream_Reader& R) { World.Empire(2).Politics->Read_From_Stream(R, true); });
  Read_Stream(Log, [&](TStream_Reader& R) { World.Empire(2).Log->Read_From_Stream(R); });
  // Makes sure the player's entry really arrived in empire 2's log. Without this the test would
  // also pass if the entry had been lost on the way.
  ASSERT_NE(World.Empire(2).Log->Find_Politics_Message(1, false, true), nullptr);
  // Offers are looked up in what the host delivered, not in the log just read. The gift from 3 is
  // found although the player's log does not hold it, and the one from 1 is not.
  World.Empire(2).Politics->Deliver_Pending_Messages();
  EXPECT_EQ(World.Empire(1).Stored_Amounts[1], 100000);
  EXPECT_EQ(World.Empire(3).Stored_Amounts[1], 99000);
  // Just the 1 thousand from empire 3; with the gift of 100 thousand it would be 101000.
  EXPECT_EQ(World.Empire(2).Stored_Amounts[1], 1000);
  // The host's own log is kept for the delivery and is gone once the queue has been worked off.
  EXPECT_EQ(World.Empire(2).Politics->Get_Host_Log(), nullptr);
}

TEST(PoliticsExecutionTest, SurrenderHandsEverythingOver) {
  TDiplomacy_World World;
  const uint16_t Colony = World.Add_Colony(1, 2, 1, "Fallen");
  const uint16_t Ship = World.Add_Vessel(2, 3, 1, "Last Hope");
  const uint16_t Other = World.Add_Vessel(2, 4, 3, "Witness");
  // Distinct amounts per kind make a mix-up visible. Slot 0 is not a kind in use here, as kinds
  // count from 1.
  World.Empire(1).Stored_Amounts = {0, 10, 20, 30, 40, 50};
  World.Empire(2).Stored_Amounts = {0, 1, 2, 3, 4, 5};
  World.Empire(1).Research->Set_Tech_Level(1, 2);

  Send_Politics_Message(*Make_Answer(35, 1, 2), "We yield.");
  EXPECT_EQ(Space_Object_List().Get_Object(Colony)->Get_Owner(), 2);
  EXPECT_EQ(Space_Object_List().Get_Object(Ship)->Get_Owner(), 2);
  EXPECT_EQ(Space_Object_List().Get_Object(Other)->Get_Owner(), 3);
  EXPECT_TRUE(System_List().Get_System(2)->Is_Explored_By(2));
  // Kinds 1 to 3 are added, 10 + 1 = 11 and so on, while kinds 4 and 5 stay with the empire that
  // surrendered.
  EXPECT_EQ(World.Empire(2).Stored_Amounts, (std::array<int32_t, 6>{0, 11, 22, 33, 4, 5}));
  EXPECT_EQ(World.Empire(1).Stored_Amounts, (std::array<int32_t, 6>{0, 0, 0, 0, 40, 50}));
  // Technology does not pass over: 1 has level 2 in this area and 2 stays at 1.
  EXPECT_EQ(World.Empire(2).Research->Get_Tech_Level(1), 1);
  EXPECT_EQ(World.Titles_Of(3), (std::vector<std::string>{"Empire 1 Surrendered"}));

  // With surrender not allowed the message is only logged.
  Game_Options().Allow_Surrender = false;
  // Empire 3 still owns Witness, so a surrender carried out despite the option would show in its
  // owner.
  Send_Politics_Message(*Make_Answer(35, 3, 2), "");
  EXPECT_EQ(Space_Object_List().Get_Object(Other)->Get_Owner(), 3);
  EXPECT_EQ(World.Titles_Of(2).back(), "Message");
}

TEST(PoliticsExecutionTest, AGivenPlanetIsCuredOnlyForARaceThatCannotCatchPlagues) {
  TDiplomacy_World World;
  // Empire 2 gets the trait and empire 3 does not, so the two transfers below differ in the
  // receiver's race alone.
  World.Empire(2).Race_Traits->Add_Trait(Trait_Hardy);
  const uint16_t Cured = World.Add_Colony(1, 2, 1, "Sick One");
  const uint16_t Still_Sick = World.Add_Colony(1, 3, 1, "Sick Two");
  for (uint16_t Id : {Cured, Still_Sick}) Space_Object_List().Get_Object(Id)->Get_Planet_Owner()->Plague_Level = 3;
  TMessage_Package To_Hardy;
  To_Hardy.Add_Item("Sick One", Item_Planet, Cured, 0);
  TMessage_Package To_Other;
  To_Other.Add_Item("Sick Two", Item_Planet, Still_Sick, 0);
  Transfer_Package_Items(To_Hardy, 1, 2);
  Transfer_Package_Items(To_Other, 1, 3);
  // The cure is part of the transfer: level 3 drops to 0 for the hardy race and passes unchanged
  // to the other.
  EXPECT_EQ(Space_Object_List().Get_Object(Cured)->Get_Planet_Owner()->Plague_Level, 0);
  EXPECT_EQ(Space_Object_List().Get_Object(Still_Sick)->Get_Planet_Owner()->Plague_Level, 3);
  EXPECT_EQ(Space_Object_List().Get_Object(Still_Sick)->Get_Owner(), 3);
  EXPECT_EQ(World.Empire(3).Log->Get_Entry(1)->Text,
            "Political Minister: Planet Sick Two has been transfered to our control from the Empire 1, sire.");
  // A planet no longer the giver's is skipped without entries.
  Transfer_Package_Items(To_Other, 1, 2);
  EXPECT_EQ(Space_Object_List().Get_Object(Still_Sick)->Get_Owner(), 3);
  // The one title comes from the cured planet. The second attempt at Sick Two, which belongs to 3
  // by then, added nothing.
  EXPECT_EQ(World.Titles_Of(2), (std::vector<std::string>{"Planet Received"}));
}
