/*
 * Exercises how a computer empire answers trades, gifts, surrender calls and demands, and how it
 * picks a demand of its own. Empire 1 is the one under test, and empire 2 is usually the other
 * side. A test sets the shared Decisions() rules, treaties and score ratios, builds a message,
 * then either calls the judging function directly or puts the message in the log and lets
 * Reply_To_Last_Message answer it. Several outcomes depend on a random draw, so those tests repeat
 * the call and check bounds on the count instead of one result.
 */
#include "ai/AIBargaining.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/AIPoliticsMinister.h"
#include "ai/AIPoliticsWorld.h"
#include "empires/EmpireIntelligence.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {

using namespace politics_test;

// Message rules are indexed from type 18 upwards, so the helpers and tests subtract 18 from a type
// to reach its entry in Accept_Rules or Send_Rules.
class AIBargainingTest : public Politics_World {
protected:
  void TearDown() override {
    // Vehicle_Designs lives outside the fixture, so it is emptied here to keep one test's designs
    // from reaching the next.
    Vehicle_Designs.Reset();
    Politics_World::TearDown();
  }

  // A ship of the player at its home.
  static uint16_t Ship_Of(uint8_t Player) {
    return Park_Ship(Player, Empire(Player).Home_System, Empire(Player).Home_Sector);
  }
  // A message from 2 to 1.
  static void From_2(TPolitics_Message_Values& Message, uint8_t Type) { Message.Set_Header(Type, 2, 1, Tone_Neutral); }
  // Each call adds an item of its own to the package with resource id 1. Calling it twice with 250
  // therefore offers 500 in two items.
  static void Add_Minerals(TMessage_Package& Package, int32_t Amount) {
    Package.Add_Item("Minerals", Item_Resource, 1, Amount);
  }
  // Opens a type to friend and enemy alike with no minimum score ratio. Type 20 lands in entry 2
  // and type 31 in entry 13; a type below 18 would index out of range.
  static void Allow_Accepting(int32_t Type) {
    Decisions().Accept_Rules[static_cast<size_t>(Type - 18)] = {0, true, true};
  }
};

// --- trades -------------------------------------------------------------------------------

TEST_F(AIBargainingTest, ATradeAskingForAnyShipIsCounteredWithOneOfOurOwnShips) {
  // Two ships of empire 1 and one of empire 2 exist, so the id check below also shows that the
  // counter-offer draws from the right owner.
  const std::vector<uint16_t> Ours = {Ship_Of(1), Ship_Of(1)};
  Ship_Of(2);
  Treaty_Both_Ways(1, 2, Treaty_Trade_Alliance);
  TPolitics_Message_Values Offer;
  From_2(Offer, 8);
  Add_Minerals(Offer.Offered, 200);
  Offer.Requested.Add_Item("Any Ship", Item_Any_Ship, Any_Item_Candidate, 1);
  EXPECT_FALSE(Will_Accept_Trade(1, Offer)) << "never as offered";

  // The counter is made only in some tries, so the test counts successes. With even odds, 20 equal
  // results in a row would turn up about twice in a million runs.
  int32_t Counters = 0;
  for (int32_t Try = 0; Try < 20; ++Try) {
    TPolitics_Message_Values Reply;
    Reply.Set_Header(0, 1, 2, Tone_Neutral);
    if (!Make_Counter_Trade(1, Offer, Reply)) continue;
    ++Counters;
    // The two sides swap in a counter-trade: the 200 minerals that empire 2 offered become what
    // empire 1 requests, and the open "Any Ship" becomes one concrete ship on the offered side.
    ASSERT_EQ(Reply.Offered.Get_Count(), 1);
    EXPECT_EQ(Reply.Offered.Get_Item_Kind(1), Item_Ship);
    EXPECT_TRUE(Reply.Offered.Get_Item_Id(1) == Ours[0] || Reply.Offered.Get_Item_Id(1) == Ours[1]);
    ASSERT_EQ(Reply.Requested.Get_Count(), 1);
    EXPECT_EQ(Reply.Requested.Get_Item_Kind(1), Item_Resource);
    EXPECT_EQ(Reply.Requested.Get_Item_Amount(1), 200);
  }
  EXPECT_GT(Counters, 0);
  EXPECT_LT(Counters, 20) << "tested in only half the cases";

  // Answered through the minister: a counter-proposal or a refusal.
  Receive(1, 2, 8).Get_Politics_Message()->Assign(Offer);
  ASSERT_TRUE(Reply_To_Last_Message(1, 2));
  // Type 11 is the counter-proposal and 10 the refusal. Both must be allowed here, because the
  // same draw decides between them.
  const uint8_t Type = Messages_To(2).back()->Get_Politics_Message()->Message_Type;
  EXPECT_TRUE(Type == 11 || Type == 10) << int(Type);
}

// The value received must reach the percentage of the value given. For 100 minerals given, a
// friend's 120 percent needs 120, so 119 fails and 120 passes; without a treaty the 200 percent
// rule applies and the same 120 is refused.
TEST_F(AIBargainingTest, ATradeIsAcceptedWhenWhatWeGetIsWorthTheScriptsShareOfWhatWeGive) {
  Decisions().Trade_Accept_Percent_Friend = 120;
  Decisions().Trade_Accept_Percent_Enemy = 200;
  struct Case {
    uint8_t Treaty;
    int32_t Offered;
    bool Accepted;
  };
  for (const Case& C : {Case{Treaty_Trade_Alliance, 119, false}, Case{Treaty_Trade_Alliance, 120, true},
                        Case{Treaty_None, 120, false}, Case{Treaty_None, 200, true}}) {
    Treaty_Both_Ways(1, 2, C.Treaty);
    TPolitics_Message_Values Offer;
    From_2(Offer, 8);
    Add_Minerals(Offer.Offered, C.Offered);
    Add_Minerals(Offer.Requested, 100);
    EXPECT_EQ(Will_Accept_Trade(1, Offer), C.Accepted) << int(C.Treaty) << " " << C.Offered;
  }
  // A treaty in the trade must be one we would accept.
  Treaty_Both_Ways(1, 2, Treaty_Trade_Alliance);
  // The limit is set below the partnership offered next. The minerals alone are 250 times what is
  // asked, so the price cannot be the cause of the refusal.
  Decisions().Highest_Allowed_Treaty = Treaty_Trade_And_Research;
  TPolitics_Message_Values Offer;
  From_2(Offer, 8);
  Add_Minerals(Offer.Offered, 250);
  Offer.Offered.Add_Item("Partnership", Item_Treaty, Treaty_Partnership, 0);
  Add_Minerals(Offer.Requested, 1);
  EXPECT_FALSE(Will_Accept_Trade(1, Offer));
}

TEST_F(AIBargainingTest, ATradeWeCannotPayForIsRefusedWithOneOfThreeTexts) {
  // Requested amounts are weighed against a thousand times as much in store: 5000 held covers a
  // request for 5, not 6. The offer of 250 is generous, which leaves affordability as the only
  // ground for refusing.
  Empire(1).Stored_Amounts[1] = 5000;
  TPolitics_Message_Values Offer;
  From_2(Offer, 8);
  Add_Minerals(Offer.Offered, 250);
  Add_Minerals(Offer.Requested, 6);  // 6000 held would be needed
  TPolitics_Message_Values Reply;
  // The reply starts with type 0 and sender and receiver turned round. Answer_Bargaining_Message
  // fills in the real type and the text.
  Reply.Set_Header(0, 1, 2, Tone_Neutral);
  std::string Text;
  ASSERT_TRUE(Answer_Bargaining_Message(1, Offer, Reply, Text));
  EXPECT_EQ(Reply.Message_Type, 10);
  EXPECT_TRUE(Text == "We do not have the items you request." ||
              Text == "We cannot afford the items you wish to trade." || Text == "This trade is beyond our means.")
      << Text;
}

// --- gifts and tributes -------------------------------------------------------------------

TEST_F(AIBargainingTest, AGiftHoldingATreatyWeWouldNotAcceptIsRefusedEvenWithoutAnger) {
  // Anger is tested on both sides of the limit first, 0 accepted and 31 refused against 30. It
  // then goes back to 0, so the last refusal can come only from the added treaty.
  Ministers(1).Anger[2] = 0;
  Decisions().Gift_Max_Anger_To_Accept = 30;
  Decisions().Highest_Allowed_Treaty = Treaty_Trade_Alliance;
  TPolitics_Message_Values Gift;
  From_2(Gift, 12);
  Add_Minerals(Gift.Offered, 10);
  EXPECT_TRUE(Will_Accept_Gift(1, Gift, false));
  Ministers(1).Anger[2] = 31;
  EXPECT_FALSE(Will_Accept_Gift(1, Gift, false));
  Ministers(1).Anger[2] = 0;
  Gift.Offered.Add_Item("Partnership", Item_Treaty, Treaty_Partnership, 0);
  EXPECT_FALSE(Will_Accept_Gift(1, Gift, false));
}

// Above a ratio of 100 the limit is base + ratio x rate - 100, the product being taken before the
// subtraction: 50 + 150 x 2 - 100 = 250. At 100 or below only the base of 50 remains.
TEST_F(AIBargainingTest, TheGiftLimitGrowsWithTheAskersScoreAboveOurs) {
  Treaty_Both_Ways(1, 2, Treaty_Trade_Alliance);
  Decisions().Gift_Base_Friend = 50;
  Decisions().Gift_Per_Percent_Friend = 2;
  TPolitics_Message_Values Request;
  From_2(Request, 18);
  // The request totals 500, above each limit in the table, so the gift's value shows the limit and
  // not the amount asked for.
  Add_Minerals(Request.Offered, 250);
  Add_Minerals(Request.Offered, 250);
  for (const auto& [Ratio, Limit] : std::vector<std::pair<int32_t, int32_t>>{{150, 250}, {100, 50}, {40, 50}}) {
    Ministers(1).Score_Ratios[2] = Ratio;
    TMessage_Package Gift;
    ASSERT_TRUE(Build_Gift_Package(1, 2, Gift, Request, false));
    EXPECT_EQ(Gift.Get_Package_Value(1, 2), Limit) << Ratio;
  }
  // Asked for any ship: one of ours is drawn at a time.
  const uint16_t Ship = Ship_Of(1);
  // Empire 1 owns a single ship at this point, so the placeholder can resolve only to that id.
  TPolitics_Message_Values Ships;
  From_2(Ships, 18);
  Ships.Offered.Add_Item("Any Ship", Item_Any_Ship, Any_Item_Candidate, 1);
  TMessage_Package Gift;
  ASSERT_TRUE(Build_Gift_Package(1, 2, Gift, Ships, false));
  ASSERT_EQ(Gift.Get_Count(), 1);
  EXPECT_EQ(Gift.Get_Item_Kind(1), Item_Ship);
  EXPECT_EQ(Gift.Get_Item_Id(1), Ship);
}

TEST_F(AIBargainingTest, ARequestForAGiftIsAnsweredWithAGiftOrTheScriptsReply) {
  Treaty_Both_Ways(1, 2, Treaty_Trade_Alliance);
  Ministers(1).Anger[2] = 0;
  // Entry 0 is the rule for type 18: a ratio of at least 120, open to friends and closed to
  // enemies.
  Decisions().Accept_Rules[0] = {120, true, false};
  Decisions().Gift_Max_Anger_Friend = 40;
  Decisions().Gift_Base_Friend = 30;
  Decisions().Gift_Per_Percent_Friend = 1;
  Empire(1).Stored_Amounts[1] = 100000;
  TPolitics_Message_Values Request;
  From_2(Request, 18);
  Add_Minerals(Request.Offered, 100);
  Receive(1, 2, 18).Get_Politics_Message()->Assign(Request);

  // The same received request is answered twice with only the ratio changed, 119 then 120, which
  // pins the threshold as inclusive.
  Ministers(1).Score_Ratios[2] = 119;  // not strong enough to be given anything
  ASSERT_TRUE(Reply_To_Last_Message(1, 2));
  EXPECT_EQ(Messages_To(2).back()->Get_Politics_Message()->Message_Type, 1);

  Ministers(1).Score_Ratios[2] = 120;
  ASSERT_TRUE(Reply_To_Last_Message(1, 2));
  const TPolitics_Message_Values& Gift = *Messages_To(2).back()->Get_Politics_Message();
  EXPECT_EQ(Gift.Message_Type, 12);
  ASSERT_EQ(Gift.Offered.Get_Count(), 1);
  EXPECT_EQ(Gift.Offered.Get_Item_Amount(1), 50) << "base 30 + 120 x 1 - 100";
}

// --- surrender ----------------------------------------------------------------------------

TEST_F(AIBargainingTest, AHumanNeverSurrendersAComputerOnlyWhenSurrenderIsAllowed) {
  // Entry 2 is opened for both sides, and empires 1 and 3 are both at war with 2. The different
  // answers thus come from the empires themselves, not from the rule or the treaty.
  Allow_Accepting(20);
  Treaty_Both_Ways(1, 2, Treaty_War);
  Treaty_Both_Ways(3, 2, Treaty_War);
  EXPECT_TRUE(Will_Surrender(1, 2));
  EXPECT_FALSE(Will_Surrender(3, 2));
  Decisions().Accept_Rules[2].Enemy = false;
  EXPECT_FALSE(Will_Surrender(1, 2)) << "not to an enemy";

  Decisions().Accept_Rules[2].Enemy = true;
  TPolitics_Message_Values Demand;
  From_2(Demand, 20);
  TPolitics_Message_Values Reply;
  Reply.Set_Header(0, 1, 2, Tone_Neutral);
  std::string Text;
  // With surrender switched off the function returns false and there is no reply to send. That
  // differs from a refusal, which returns true with a message.
  Game_Options().Allow_Surrender = false;
  EXPECT_FALSE(Answer_Bargaining_Message(1, Demand, Reply, Text)) << "no answer at all";
  Game_Options().Allow_Surrender = true;
  ASSERT_TRUE(Answer_Bargaining_Message(1, Demand, Reply, Text));
  EXPECT_EQ(Reply.Message_Type, 35);
  EXPECT_FALSE(Text.empty());
}

// --- demands ------------------------------------------------------------------------------

TEST_F(AIBargainingTest, AnAcceptedStopEspionageDemandRemovesTheProjectsInHalfTheCases) {
  Allow_Accepting(31);
  // The queue is rebuilt for each try, because an accepted demand may have emptied part of it. Two
  // projects aim at empire 2 and one at empire 3, so carrying the demand out leaves one project
  // and ignoring it leaves three.
  auto Queue = [] {
    TEmpire_Intelligence& Intel = *Empire(1).Intelligence;
    Intel.Clear_Queue();
    for (uint8_t Target : {2, 3, 2}) {
      TIntel_Proj_Specific Project(&Empire(1));
      Project.Set_Values(1, Target, 60000);
      Intel.Add_Project(Project);
    }
  };
  int32_t Removed = 0;
  for (int32_t Try = 0; Try < 40; ++Try) {
    Queue();
    // Clearing the log leaves the new demand as the one that Reply_To_Last_Message finds.
    Empire(1).Log->Clear();
    Receive(1, 2, 31);
    ASSERT_TRUE(Reply_To_Last_Message(1, 2));
    const TLog_Entry& Answer = *Messages_To(2).back();
    // The answer is the acceptance, type 37, whether or not the projects are really removed; only
    // the queue shows the difference.
    EXPECT_EQ(Answer.Get_Politics_Message()->Message_Type, 37);
    // A leftover "[%" would mean that a placeholder in the answer text was not filled in.
    EXPECT_EQ(Answer.Text.find("[%"), std::string::npos) << Answer.Text;
    const int32_t Left = Empire(1).Intelligence->Get_Project_Count();
    EXPECT_TRUE(Left == 3 || Left == 1) << Left;
    Removed += Left == 1 ? 1 : 0;
  }
  // Even odds over 40 tries give about 20 removals, and the test allows 11 to 29.
  EXPECT_GT(Removed, 10);
  EXPECT_LT(Removed, 30);
}

TEST_F(AIBargainingTest, AnAcceptedDemandFillsThePoliticalLists) {
  struct Case {
    uint8_t Type;
    int32_t List;
    uint8_t Entry;
  };
  // Types 21 and 22 store the target system, 4, and the other types store the target empire, 3.
  // Both targets are set on each demand with different values, so storing the wrong one shows.
  for (const Case& C : {Case{21, 5, 4}, Case{22, 5, 4}, Case{24, 4, 3}, Case{25, 3, 3}, Case{26, 2, 3}, Case{27, 1, 3},
                        Case{28, 2, 3}}) {
    TPolitics_Message_Values Demand;
    From_2(Demand, C.Type);
    Demand.Set_Target_System(4);
    Demand.Set_Target_Empire(3);
    int32_t Kept = 0;
    for (int32_t Try = 0; Try < 20; ++Try) {
      // The lists are cleared before each try so that Count shows what this one call added.
      for (auto& List : Ministers(1).Political_Lists) List.Clear();
      Carry_Out_Accepted_Demand(1, 2, Demand);
      TbyteList& List = Ministers(1).Political_Lists[static_cast<size_t>(C.List)];
      if (List.Count() == 0) continue;
      ++Kept;
      ASSERT_EQ(List.Count(), 1);
      EXPECT_EQ(List.Get(1), C.Entry) << int(C.Type);
    }
    // The entry must be kept in some tries and dropped in others, since carrying out an accepted
    // demand is itself drawn.
    EXPECT_GT(Kept, 0) << int(C.Type);
    EXPECT_LT(Kept, 20) << int(C.Type);
  }
}

TEST_F(AIBargainingTest, ADemandIsAcceptedByTheRuleOfTheSendersSide) {
  Decisions().Accept_Rules[21 - 18] = {150, true, false};
  TPolitics_Message_Values Demand;
  From_2(Demand, 21);
  struct Case {
    uint8_t Treaty;
    int32_t Ratio;
    bool Team_Mode;
    uint8_t Answer;
  };
  // A friend passes at exactly 150 and fails at 149. Without a treaty even 200 is refused, as the
  // enemy flag is off, while team mode accepts at ratio 0 and so overrides both conditions.
  for (const Case& C : {Case{Treaty_Trade_Alliance, 150, false, 37}, Case{Treaty_Trade_Alliance, 149, false, 38},
                        Case{Treaty_None, 200, false, 38}, Case{Treaty_None, 0, true, 37}}) {
    Treaty_Both_Ways(1, 2, C.Treaty);
    Ministers(1).Score_Ratios[2] = C.Ratio;
    Game_Options().Team_Mode = C.Team_Mode;
    TPolitics_Message_Values Reply;
    Reply.Set_Header(1, 1, 2, Tone_Neutral);
    std::string Text;
    Reply_To_Demand(1, Reply, Demand, Text);
    EXPECT_EQ(Reply.Message_Type, C.Answer) << int(C.Treaty) << " " << C.Ratio;
    EXPECT_FALSE(Text.empty());
  }
}

TEST_F(AIBargainingTest, ADemandIsChosenFromTheNewestUnreadEntryOfTheLogNamingTheOtherEmpire) {
  // Opens the sixteen types 18 to 33 to both sides with no minimum ratio, so the log entry alone
  // decides which demand is sent.
  for (int32_t T = 18; T <= 33; ++T) Decisions().Send_Rules[static_cast<size_t>(T - 18)] = {0, true, true};
  struct Case {
    const char* Name;
    std::function<void()> Log;
    uint8_t Type;
  };
  // In the third-entry case the newest note names empire 3 and is skipped, so the newest one
  // naming empire 2, kind 18, gives type 32. Marking that same kind as read lets the older kind 16
  // decide, giving 31.
  const std::vector<Case> Cases = {
      {"spies", [] { Note(1, 16, 2); }, 31},
      {"saboteurs", [] { Note(1, 18, 2); }, 32},
      {"a defence lost",
       [] {
         Combat(1, 13, {1, 2});
       },
       33},
      {"the newest decides",
       [] {
         Note(1, 16, 2);
         Note(1, 18, 2);
         Note(1, 16, 3);
       },
       32},
      {"read entries are passed over",
       [] {
         Note(1, 16, 2);
         Note(1, 18, 2).Read_Date = Game_Date;
       },
       31},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Both logs are emptied so that the case's own entries are the only cause and exactly one
    // message must result.
    Empire(1).Log->Clear();
    Empire(2).Log->Clear();
    C.Log();
    ASSERT_TRUE(Make_Demand_Or_Request(1, 2));
    ASSERT_EQ(Messages_To(2).size(), 1u);
    const TPolitics_Message_Values& Sent = *Messages_To(2)[0]->Get_Politics_Message();
    EXPECT_EQ(Sent.Message_Type, C.Type);
    EXPECT_EQ(Sent.Tone, Tone_Neutral);
  }
  // What the script would not send to an enemy is not sent.
  Decisions().Send_Rules[31 - 18] = {0, true, false};
  Empire(1).Log->Clear();
  Empire(2).Log->Clear();
  Note(1, 16, 2);
  // The return value is ignored: another message may be sent, or none, as long as none of the ten
  // tries produces type 31.
  for (int32_t Try = 0; Try < 10; ++Try) Make_Demand_Or_Request(1, 2);
  for (const TLog_Entry* Entry : Messages_To(2)) EXPECT_NE(Entry->Get_Politics_Message()->Message_Type, 31);
}

TEST_F(AIBargainingTest, DemandsFromSightingsTreatiesAndVictoriesCarryTheirTargets) {
  for (int32_t T = 18; T <= 33; ++T) Decisions().Send_Rules[static_cast<size_t>(T - 18)] = {0, true, true};
  // Their ship in a system of ours: leave it.
  const uint8_t Ours = Empire(1).Home_System;
  // The system must be both explored and claimed by empire 1 before a foreign ship in it counts as
  // an intrusion here.
  System_List().Get_System(Ours)->Set_Explored_By(1, true);
  System_List().Get_System(Ours)->Set_Claimed_By(1, true);
  // The first demand sent, a word among friends passed over.
  auto First_Demand = []() -> const TPolitics_Message_Values* {
    // Other message types may be drawn first, so up to 300 tries are made. The pointer returned
    // reaches into empire 2's log, which the next call clears, so read it before calling again.
    for (int32_t Try = 0; Try < 300; ++Try) {
      Empire(2).Log->Clear();
      if (Make_Demand_Or_Request(1, 2) && Messages_To(2)[0]->Get_Politics_Message()->Message_Type != 1)
        return Messages_To(2)[0]->Get_Politics_Message();
    }
    return nullptr;
  };
  Ministers(1).Build_Working_Lists();
  // Whatever sightings the build produced are dropped, leaving the single one added below as the
  // cause of the demand.
  AI_Working_Lists()->AI_Enemy_Sightings.Clear();
  AI_Working_Lists()->AI_Enemy_Sightings.Add_Sighting(Ours, 3, 1.0, 0.0, 2, 0, 0);
  const TPolitics_Message_Values* Sent = First_Demand();
  ASSERT_NE(Sent, nullptr);
  EXPECT_EQ(Sent->Message_Type, 21);
  EXPECT_EQ(Sent->Target_System, Ours);
  // Freeing the lists takes the sighting away, so the later cases depend on treaties and the log.
  TMinisters::Free_Working_Lists();

  // A trading partner friendly with our enemy: break with it.
  Treaty_Both_Ways(1, 2, Treaty_Trade_Alliance);
  Treaty_Both_Ways(2, 3, Treaty_Trade_Alliance);
  Treaty_Both_Ways(1, 3, Treaty_War);
  Sent = First_Demand();
  ASSERT_NE(Sent, nullptr);
  EXPECT_EQ(Sent->Message_Type, 25);
  EXPECT_EQ(Sent->Target_Empire, 3);

  // Two victories over an enemy: demand its surrender.
  Treaty_Both_Ways(1, 2, Treaty_War);
  // Ending the war with empire 3 removes the ground for the previous demand, type 25.
  Treaty_Both_Ways(1, 3, Treaty_None);
  Combat(1, 9, {1, 2});
  Combat(1, 12, {1, 2});
  // Read entries no longer trigger a demand as single events, yet the two victories must still be
  // counted, so marking them read isolates the surrender demand.
  Empire(1).Log->Mark_All_Read();
  Sent = First_Demand();
  ASSERT_NE(Sent, nullptr);
  EXPECT_EQ(Sent->Message_Type, 20);
}

}  // namespace
