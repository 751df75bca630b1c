/*
 * Tests how a computer empire's politics turn feeds its anger, its claims and its diplomacy. Log
 * entries are first gathered into a summary, which the anger update then reads together with the
 * working lists, the treaties and the script values. Anger, score ratios and the lists of pending
 * requests in turn steer declarations of war, proposals and replies. Results are read from the
 * treaty on both sides and from the messages in the other empire's log. Most tests set this state
 * by hand and call a single step; the last section runs the whole minister.
 */
#include "ai/AIPoliticsMinister.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/AIPoliticsWorld.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {

using namespace politics_test;

// Empire 1 is mostly the one under test. Empire 2 is another computer player and, in team mode,
// its team mate; empire 3 is a human and belongs to the other team.
class AIPoliticsMinisterTest : public Politics_World {
protected:
  void SetUp() override {
    Politics_World::SetUp();
    for (uint8_t P = 1; P <= 3; ++P) Homes[P] = Empire(P).Home_System;
  }
  // Every system loses every claim.
  static void Clear_Claims() {
    // Claims live in the galaxy and outlast a single case, so they are wiped between cases that
    // share a world.
    for (int32_t S = 1; S <= System_List().Count(); ++S)
      for (uint8_t P = 1; P <= 3; ++P) System_List().Get_System(S)->Set_Claimed_By(P, false);
  }
  static bool Claims(uint8_t P, int32_t S) { return System_List().Get_System(S)->Is_Claimed_By(P); }

  // Indexed by empire number, so entry 0 stays unused.
  uint8_t Homes[4] = {};
};

// --- anger ---------------------------------------------------------------------------------

struct Anger_Case {
  const char* Name;
  uint8_t Other;
  // Runs before the working lists are built, so that they are built with the treaties and claims
  // of the case already in place.
  std::function<void()> Before_Lists;  // log, treaties, claims, script values
  // Runs after the build and after its sightings are cleared; set any earlier, these sightings
  // would be lost. Null when the case needs none.
  std::function<void()> After_Lists;   // sightings
  // The change expected from the starting anger of 50, after any limit has been applied.
  int32_t Delta;
};

// Each step of the anger toward one empire, alone: every script value 0 but
// those the case sets, anger 50 before.
TEST_F(AIPoliticsMinisterTest, AngerMovesByEachStepOfTheTurn) {
  // Only the owner and the number of sightings matter to these cases, so all of them share one
  // place and the object id 0.
  auto Sight = [](uint8_t Owner, int32_t Times) {
    for (int32_t I = 0; I < Times; ++I)
      AI_Working_Lists()->AI_Enemy_Sightings.Add_Sighting(1, 5, 1.0, 0.0, Owner, 0, 0);
  };
  const uint8_t Their_Home = Empire(2).Home_System;
  for (int32_t S = 1; S <= System_List().Count(); ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
  const std::vector<Anger_Case> Cases = {
      {"two defences lost to an enemy", 2,
       [] {
         // Script value 12 is added once for each combat: 2 x 4 = 8.
         Anger_Script().Set_Value(12, 4);
         Combat(1, 13, {1, 2});
         Combat(1, 13, {1, 2});
       },
       nullptr, 8},
      {"a combat beside a partner counts nothing", 2,
       [] {
         // The value is set as before, so only the treaty with the other side can bring the result
         // down to 0.
         Anger_Script().Set_Value(12, 4);
         Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
         Combat(1, 13, {1, 2});
       },
       nullptr, 0},
      {"their spies caught", 2,
       [] {
         Anger_Script().Set_Value(14, 6);
         Note(1, 18, 2);
       },
       nullptr, 6},
      {"a planet they destroyed", 2,
       [] {
         // A destroyed planet counts value 12 twice: 2 x 5 = 10.
         Anger_Script().Set_Value(12, 5);
         Note(1, 22, 2, 38);
       },
       nullptr, 10},
      {"their declaration of war", 2,
       [] {
         // The value for a message is found at 14 plus its type, so a declaration of war, type 7,
         // uses value 21.
         Anger_Script().Set_Value(14 + 7, 15);
         Receive(1, 2, 7);
       },
       nullptr, 15},
      {"of their messages within the turn the oldest counts", 2,
       [] {
         // The declaration is one date older than the proposal, and its 15 counts alone. Adding
         // both would give 10, and taking the newest would give -5.
         Anger_Script().Set_Value(14 + 7, 15);
         Anger_Script().Set_Value(14 + 2, -5);
         Receive(1, 2, 7, 0, Game_Date - 1);
         Receive(1, 2, 2, Treaty_Non_Aggression);
       },
       nullptr, 15},
      {"a message read already", 2,
       [] {
         Anger_Script().Set_Value(14 + 7, 15);
         // A read date other than 0 marks the message as dealt with, so its 15 must not be added a
         // second time.
         Receive(1, 2, 7).Read_Date = Game_Date;
       },
       nullptr, 0},
      {"a message older than the turn", 2,
       [] {
         Anger_Script().Set_Value(14 + 7, 15);
         // The scan goes from the newest entry back. The note was added after the message, so it
         // is met first and ends the scan before the declaration is reached.
         Receive(1, 2, 7, 0, Game_Date - 3);
         Note(1, 36, 0).Date = Game_Date - 2;  // the walk stops after the first entry this old
       },
       nullptr, 0},
      {"regular decrease", 2, [] { Anger_Script().Set_Value(6, -3); }, nullptr, -3},
      {"the mega-evil empire", 2,
       [] {
         Anger_Script().Set_Value(7, 12);
         Ministers(1).Mega_Evil_Empire = 2;
       },
       nullptr, 12},
      {"a team mate", 2, [] { Game_Options().Team_Mode = true; }, nullptr, -20},
      {"the other team", 3, [] { Game_Options().Team_Mode = true; }, nullptr, 20},
      {"asked to stop hostile actions", 2, [] { Ministers(1).Political_Lists[4].Add(2); }, nullptr, -20},
      {"a partner's colony in our claim", 2,
       [Their_Home] {
         Anger_Script().Set_Value(1, 5);
         Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
         AI_Settings()->Allied_Planets_Attack_Percent = 50;
         System_List().Get_System(Their_Home)->Set_Claimed_By(1, true);
       },
       nullptr, 10},  // its world we could live on, 1, and 3 for the claim: trunc (50 / 100 x 4) x 5
      {"a partner's colony while its anger setting is off", 2,
       [Their_Home] {
         // The same colony and claim as in the case before, so the setting alone accounts for the
         // 0.
         Anger_Script().Set_Value(1, 5);
         Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
         AI_Settings()->Angry_Over_Allied_Colonizable_Planets = false;
         System_List().Get_System(Their_Home)->Set_Claimed_By(1, true);
       },
       nullptr, 0},
      {"an enemy's colony in its own claim", 2,
       [Their_Home] {
         // The percentage is 100 and the script value 1, so the result shows the bare points: 1
         // for the world and 10 for the claim near it.
         Anger_Script().Set_Value(1, 1);
         AI_Settings()->Angry_Over_Enemy_Colonizable_Planets = true;
         System_List().Get_System(Their_Home)->Set_Claimed_By(2, true);
       },
       nullptr, 11},
      {"a strong enemy at war leaves out the claims near", 2,
       [Their_Home] {
         // The war with empire 3 removes the 10 points for the claim, and only the 1 for the world
         // remains.
         Anger_Script().Set_Value(1, 1);
         AI_Settings()->Angry_Over_Enemy_Colonizable_Planets = true;
         System_List().Get_System(Their_Home)->Set_Claimed_By(2, true);
         Treaty_Both_Ways(1, 3, Treaty_War);
       },
       nullptr, 1},
      {"ships of an empire without a treaty", 2, [] { Anger_Script().Set_Value(2, 2); }, [&Sight] { Sight(2, 3); }, 6},
      {"ships of a partner", 2,
       [] {
         Anger_Script().Set_Value(3, 1);
         Treaty_Both_Ways(1, 2, Treaty_Trade_Alliance);
       },
       [&Sight] { Sight(2, 3); }, 3},
      {"ships of an enemy at war", 2,
       [] {
         // Three sightings of empire 2 give 3 x 4 = 12. The five of empire 3 must not be counted,
         // or the result would be 32.
         Anger_Script().Set_Value(4, 4);
         Treaty_Both_Ways(1, 2, Treaty_War);
       },
       [&Sight] {
         Sight(2, 3);
         Sight(3, 5);
       },
       12},
      {"minimum anger", 2,
       [] {
         // 50 - 60 would leave -10, but value 5 sets a floor of 20. The anger ends at 20, which is
         // 30 below the start.
         Anger_Script().Set_Value(6, -60);
         Anger_Script().Set_Value(5, 20);
       },
       nullptr, -30},
  };
  for (const Anger_Case& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // All cases run on the same empires, so whatever one of them may change is put back first. A
    // new case that touches other state needs its reset added here. Script values are numbered
    // from 1.
    for (int32_t N = 1; N <= Anger_Value_Count; ++N) Anger_Script().Set_Value(N, 0);
    Empire(1).Log->Clear();
    Clear_Claims();
    for (uint8_t P = 2; P <= 3; ++P) {
      Treaty_Both_Ways(1, P, Treaty_None);
      Ministers(1).Anger[P] = 50;
    }
    for (auto& List : Ministers(1).Political_Lists) List.Clear();
    Ministers(1).Mega_Evil_Empire = 0;
    Game_Options().Team_Mode = false;
    // The starting settings: anger over a partner's colonies on, over an enemy's off, and both
    // percentages at 100 so that points pass unscaled. A case states only where it differs.
    TAI_Settings& Settings = *AI_Settings();
    Settings.Angry_Over_Allied_Colonizable_Planets = true;
    Settings.Angry_Over_Enemy_Colonizable_Planets = false;
    Settings.Allied_Planets_Attack_Percent = 100;
    Settings.Enemy_Planets_Attack_Percent = 100;

    Case.Before_Lists();
    Ministers(1).Build_Working_Lists();
    // The build may find sightings of its own in the world; they are dropped so that only those of
    // the case are counted.
    AI_Working_Lists()->AI_Enemy_Sightings.Clear();
    if (Case.After_Lists) Case.After_Lists();
    TPolitics_Turn_Summary Summary;
    // The scan has to come first: the anger update takes its combats, spies and messages from the
    // summary filled here.
    Scan_Log_For_Politics(1, Summary);
    Update_Anger_Toward(1, Case.Other, Summary);
    EXPECT_EQ(Ministers(1).Anger[Case.Other], 50 + Case.Delta);
  }
  EXPECT_EQ(Ministers(1).Political_Lists[4].Count(), 0) << "the request is used once";
}

TEST_F(AIPoliticsMinisterTest, TheScanKeepsTheOldestMessageOfEachSenderAndWhatItProposed) {
  // Empire 2 has sent entries 1 and 3, and the older one wins along with its trade alliance.
  // Empire 3 has sent only entry 2, which proposes nothing, so its treaty stays 0.
  Receive(1, 2, 2, Treaty_Trade_Alliance, Game_Date - 1);
  Receive(1, 3, 8);
  Receive(1, 2, 5, Treaty_Non_Aggression);
  TPolitics_Turn_Summary Summary;
  Scan_Log_For_Politics(1, Summary);
  EXPECT_EQ(Summary.Empires[2].Message_Position, 1);
  EXPECT_EQ(Summary.Empires[2].Proposed_Treaty, Treaty_Trade_Alliance);
  EXPECT_EQ(Summary.Empires[3].Message_Position, 2);
  EXPECT_EQ(Summary.Empires[3].Proposed_Treaty, 0);
}

// --- claims --------------------------------------------------------------------------------

TEST_F(AIPoliticsMinisterTest, AnEmpireClaimsItsColoniesAndTheirNeighboursButNotComputerHomesOrWhatItAgreedToLeave) {
  const int32_t Systems = System_List().Count();
  // The expectations below take the neighbours of system H to be H - 1 and H + 1. That depends on
  // how this small galaxy is laid out, so another size stops the test at once.
  ASSERT_EQ(Systems, 5);
  // A claim far away goes.
  for (int32_t S = 1; S <= Systems; ++S) System_List().Get_System(S)->Set_Claimed_By(1, true);
  const int32_t H = Homes[1];
  // The system below the home plays the one empire 1 agreed to leave. If the home is system 1
  // there is none, and 0 stands for that.
  const int32_t Left = H > 1 ? H - 1 : 0;
  if (Left != 0) Ministers(1).Political_Lists[5].Add(static_cast<uint8_t>(Left));
  Claim_Systems(1);
  for (int32_t S = 1; S <= Systems; ++S) {
    SCOPED_TRACE(S);
    const bool Next_To_Home = S == H - 1 || S == H + 1;
    // Only the home of computer empire 2 is spared, not that of human empire 3. With a home in
    // system 3, system 2 agreed to be left and empire 2 living in 5, the claims would be 3 and 4.
    const bool Expected = S == H || (Next_To_Home && S != Homes[2] && S != Left);
    EXPECT_EQ(Claims(1, S), Expected);
  }
  // A neutral empire keeps to its colonies.
  Empire(1).Neutral = true;
  // The claims on neighbours made by the first run are still there, so this run must also take
  // them away, not merely add none.
  Claim_Systems(1);
  for (int32_t S = 1; S <= Systems; ++S) EXPECT_EQ(Claims(1, S), S == H) << S;
}

// --- decisions -----------------------------------------------------------------------------

TEST_F(AIPoliticsMinisterTest, TheToneFollowsTheOtherEmpiresScoreAgainstOurs) {
  // Both limits belong to the outer tones: 60 is still demanding and 150 already pleading, with
  // neutral from 61 to 149.
  Decisions().Demanding_Tone_Percent = 60;
  Decisions().Pleading_Tone_Percent = 150;
  const std::vector<std::pair<int32_t, uint8_t>> Cases = {
      {0, Tone_Demanding}, {60, Tone_Demanding}, {61, Tone_Neutral}, {149, Tone_Neutral}, {150, Tone_Pleading}};
  for (const auto& [Ratio, Tone] : Cases) {
    Ministers(1).Score_Ratios[2] = Ratio;
    EXPECT_EQ(Choose_Message_Tone(1, 2), Tone) << Ratio;
  }
}

TEST_F(AIPoliticsMinisterTest, DeclaringWarSetsTheAngerTo100AndSendsTheScriptsWords) {
  Ministers(1).Anger[2] = 10;
  // List 2 names the empires to declare war on. With the anger at only 10, the entry is the reason
  // for the war, and it is removed once acted upon.
  Ministers(1).Political_Lists[2].Add(2);
  ASSERT_TRUE(Make_Diplomatic_Initiative(1, 2));
  EXPECT_EQ(Ministers(1).Anger[2], 100);
  EXPECT_EQ(Politics(1).Get_Treaty(2), Treaty_War);
  EXPECT_EQ(Politics(2).Get_Treaty(1), Treaty_War);
  EXPECT_EQ(Ministers(1).Political_Lists[2].Count(), 0);
  const auto Received = Messages_To(2);
  ASSERT_EQ(Received.size(), 1u);
  EXPECT_EQ(Received[0]->Get_Politics_Message()->Message_Type, 7);
  const std::string& Text = Received[0]->Text;
  EXPECT_NE(Text.find("Message from the " + Empire(1).Get_Name()), std::string::npos) << Text;
  // A "[%" left in the text would mean that a placeholder of the script was not filled in.
  EXPECT_EQ(Text.find("[%"), std::string::npos) << Text;
}

TEST_F(AIPoliticsMinisterTest, WarOnTheMegaEvilEmpireUsesTheDeclarationsForIt) {
  Ministers(1).Mega_Evil_Empire = 2;
  // With a single sentence in the list, the words sent are known whichever one is picked.
  Speech().Mega_Evil_Declarations = {"Down with the [%TargetEmpireName]."};
  Ministers(1).Political_Lists[2].Add(2);
  ASSERT_TRUE(Make_Diplomatic_Initiative(1, 2));
  const auto Received = Messages_To(2);
  ASSERT_EQ(Received.size(), 1u);
  EXPECT_NE(Received[0]->Text.find("Down with the " + Empire(2).Get_Name() + "."), std::string::npos)
      << Received[0]->Text;
}

TEST_F(AIPoliticsMinisterTest, AMessageTypeWithoutWordsSendsNothing) {
  // Type 7 is the declaration of war. The message comes before the treaty change, so without words
  // the initiative fails and the treaty stays as it was.
  Speech().Send[7].clear();
  Ministers(1).Political_Lists[2].Add(2);
  EXPECT_FALSE(Make_Diplomatic_Initiative(1, 2));
  EXPECT_TRUE(Messages_To(2).empty());
  EXPECT_EQ(Politics(1).Get_Treaty(2), Treaty_None) << "no words, no war";
}

TEST_F(AIPoliticsMinisterTest, TwoComputerEmpiresMayProposeRightAfterAWarAComputerAndAHumanWait) {
  // At 100 percent the chance plays no part, and the wait of 10 turns is all that can hold a
  // proposal back.
  Decisions().Propose_Chance_Percent = 100;
  Decisions().Turns_Since_War_Before_Friendly_Treaty = 10;
  for (uint8_t P : {2, 3}) {
    Ministers(1).Anger[P] = 0;
    Ministers(1).Turns_Since_War[P] = 0;
  }
  uint8_t Treaty = 0;
  EXPECT_TRUE(Choose_Treaty_Proposal(1, 2, Treaty));
  EXPECT_GE(Treaty, Treaty_Non_Aggression);
  EXPECT_FALSE(Choose_Treaty_Proposal(1, 3, Treaty)) << "the human must wait";
  // A wait of exactly 10 turns is enough; the 9 set next is one too few, so that only the common
  // enemy can explain the proposal after it.
  Ministers(1).Turns_Since_War[3] = 10;
  EXPECT_TRUE(Choose_Treaty_Proposal(1, 3, Treaty));
  Ministers(1).Turns_Since_War[3] = 9;
  Ministers(1).Mega_Evil_Empire = 2;  // a common enemy brings the talks forward
  EXPECT_TRUE(Choose_Treaty_Proposal(1, 3, Treaty));
  Ministers(1).Mega_Evil_Empire = 0;
  Ministers(1).Political_Lists[1].Add(3);  // a demand accepted: make peace with 3
  // With the chance at 0 and the wait still one turn short, the accepted demand must override
  // both. Its entry is then used up.
  Decisions().Propose_Chance_Percent = 0;
  Ministers(1).Anger[3] = 0;
  EXPECT_TRUE(Choose_Treaty_Proposal(1, 3, Treaty));
  EXPECT_EQ(Ministers(1).Political_Lists[1].Count(), 0);
}

TEST_F(AIPoliticsMinisterTest, ACounterProposalOffersOneTreatyLowerButNeverBelowNonAggression) {
  Ministers(1).Anger[2] = 0;
  Decisions().Accept_Min_Treaty_Age = 0;
  // Most steps go to the next lower treaty, but a protectorate becomes a subjugation, and a
  // subjugation falls straight to non-aggression, which is the floor.
  const std::vector<std::pair<uint8_t, uint8_t>> Cases = {{Treaty_Military_Alliance, Treaty_Trade_And_Research},
                                                          {Treaty_Protectorate, Treaty_Subjugation},
                                                          {Treaty_Subjugation, Treaty_Non_Aggression},
                                                          {Treaty_Non_Aggression, Treaty_Non_Aggression}};
  Decisions().Subjugation_Percent = 0;
  for (const auto& [Proposed, Offered] : Cases) {
    int32_t Offers = 0;
    // An offer is made in about one try of four. Forty independent tries would pass without a
    // single one only about once in 100,000 runs, so both checks on the count are practically
    // certain to hold.
    for (int32_t Try = 0; Try < 40; ++Try) {
      // The treaty is passed in and changed in place. It is lowered even when no offer is made, so
      // callers must go by the returned value.
      uint8_t Treaty = Proposed;
      Offers += Choose_Counter_Treaty(1, 2, Treaty) ? 1 : 0;
      EXPECT_EQ(Treaty, Offered) << int(Proposed);
    }
    EXPECT_GT(Offers, 0) << int(Proposed);
    EXPECT_LT(Offers, 40) << "offered in a quarter of the cases: " << int(Proposed);
  }
}

TEST_F(AIPoliticsMinisterTest, AProposalAcceptedIsEnactedAndOneTooHighIsCountered) {
  Ministers(1).Anger[2] = 0;
  Decisions().Accept_Min_Treaty_Age = 0;
  Receive(1, 2, 2, Treaty_Non_Aggression);
  ASSERT_TRUE(Reply_To_Last_Message(1, 2));
  EXPECT_EQ(Politics(1).Get_Treaty(2), Treaty_Non_Aggression);
  EXPECT_EQ(Politics(2).Get_Treaty(1), Treaty_Non_Aggression);
  ASSERT_EQ(Messages_To(2).size(), 1u);
  // Replies are told apart by their type: 3 accepts, 4 refuses and 5 makes a counter-proposal.
  EXPECT_EQ(Messages_To(2)[0]->Get_Politics_Message()->Message_Type, 3);

  // Above the highest treaty it allows: refused, or countered one lower.
  Decisions().Highest_Allowed_Treaty = Treaty_Trade_And_Research;
  bool Countered = false;
  bool Refused = false;
  // Whether a refusal or a counter-proposal comes is left to chance, so the loop goes on until
  // both have been seen, for 40 tries at most.
  for (int32_t Try = 0; Try < 40 && !(Countered && Refused); ++Try) {
    // With both logs emptied, the new proposal is the only message to answer, and the last message
    // to empire 2 is the reply of this try.
    Empire(1).Log->Clear();
    Empire(2).Log->Clear();
    Receive(1, 2, 2, Treaty_Military_Alliance);
    ASSERT_TRUE(Reply_To_Last_Message(1, 2));
    const TPolitics_Message_Values& Reply = *Messages_To(2).back()->Get_Politics_Message();
    if (Reply.Message_Type == 5) {
      Countered = true;
      EXPECT_EQ(Reply.Treaty, Treaty_Trade_And_Research);
    } else {
      Refused = true;
      EXPECT_EQ(Reply.Message_Type, 4);
      // A refusal names the treaty that was proposed, whereas a counter-proposal names the lower
      // one offered instead.
      EXPECT_EQ(Reply.Treaty, Treaty_Military_Alliance);
    }
  }
  EXPECT_TRUE(Countered);
  EXPECT_TRUE(Refused);
}

TEST_F(AIPoliticsMinisterTest, AGeneralMessageOrAWarningIsNeverAnswered) {
  for (uint8_t Type : {1, 34}) {
    Empire(1).Log->Clear();
    Receive(1, 2, Type);
    EXPECT_FALSE(Reply_To_Last_Message(1, 2)) << int(Type);
  }
  EXPECT_TRUE(Messages_To(2).empty());
  // An answer to an answer is a general message of the reply's words.
  Empire(1).Log->Clear();
  // Type 4, a refusal, is answered with type 1. As type 1 itself gets no answer, such an exchange
  // between two computer empires comes to an end.
  Receive(1, 2, 4);
  ASSERT_TRUE(Reply_To_Last_Message(1, 2));
  ASSERT_EQ(Messages_To(2).size(), 1u);
  EXPECT_EQ(Messages_To(2)[0]->Get_Politics_Message()->Message_Type, 1);
}

TEST_F(AIPoliticsMinisterTest, InTeamModeTheOtherTeamIsAlwaysFoughtAndATeamMateNever) {
  Game_Options().Team_Mode = true;
  for (uint8_t Treaty : {Treaty_Non_Intercourse, Treaty_None, Treaty_Non_Aggression, Treaty_Partnership}) {
    Treaty_Both_Ways(1, 3, Treaty);
    // With no anger at all, the wish for war can come only from the team rule.
    Ministers(1).Anger[3] = 0;
    EXPECT_TRUE(Should_Declare_War(1, 3)) << int(Treaty);
    // Only treaties better than none have to be broken; non-intercourse and no treaty leave
    // nothing to break.
    EXPECT_EQ(Should_Break_Treaty(1, 3), Treaty > Treaty_None) << int(Treaty);
  }
  Treaty_Both_Ways(1, 3, Treaty_War);
  EXPECT_FALSE(Should_Declare_War(1, 3));
  // Full anger and a pending request for war would both call for it, yet the team rule outranks
  // them.
  Ministers(1).Anger[2] = 100;
  Ministers(1).Political_Lists[2].Add(2);
  EXPECT_FALSE(Should_Declare_War(1, 2));
  EXPECT_TRUE(Will_Accept_Treaty(1, 2, Treaty_Partnership));
  EXPECT_FALSE(Will_Accept_Treaty(1, 3, Treaty_Non_Aggression));
}

TEST_F(AIPoliticsMinisterTest, ASubjugatedEmpireNeitherProposesNorTakesUpProposals) {
  // The treaty is entered on both sides with opposite flags: false for the subjugated empire, true
  // for the one that dominates.
  Politics(1).Set_Treaty(2, Treaty_Subjugation, false);  // 2 dominates 1
  Politics(2).Set_Treaty(1, Treaty_Subjugation, true);
  ASSERT_TRUE(Politics(1).Is_Subjugated());
  // Chance and anger are set as favourably as possible, so that subjugation is the only ground
  // left for turning empire 3 down.
  Decisions().Propose_Chance_Percent = 100;
  Ministers(1).Anger[3] = 0;
  uint8_t Treaty = 0;
  EXPECT_FALSE(Choose_Treaty_Proposal(1, 3, Treaty));
  EXPECT_FALSE(Will_Accept_Treaty(1, 3, Treaty_Non_Aggression));
  Receive(1, 3, 2, Treaty_Non_Aggression);
  EXPECT_FALSE(Reply_To_Last_Message(1, 3)) << "not even a refusal";
  EXPECT_TRUE(Messages_To(3).empty());
}

// --- the run -------------------------------------------------------------------------------

TEST_F(AIPoliticsMinisterTest, ARunStampsAComputerEmpiresLogReadAndLeavesAHumansUnread) {
  // Empire 3 is a human, so its ministers have to be switched on before a run can do anything for
  // it.
  Empire(3).Ministers->Switch_All_On();
  for (uint8_t P : {1, 3}) {
    Note(P, 36, 0);
    Note(P, 18, P == 1 ? 2 : 1);
  }
  Run_Politics_Minister(1);
  // Script access such as Speech() or Decisions() names no empire, so the scripts of empire 3 must
  // be loaded before its own run.
  Load_Scripts(3);
  Run_Politics_Minister(3);
  for (uint8_t P : {1, 3}) {
    const TEmpire_Log_Entry_List& Log = *Empire(P).Log;
    // A read date of 0 means unread: the human still has his messages to look at, although his
    // minister has worked through them.
    for (int32_t I = 1; I <= 2; ++I) EXPECT_EQ(Log.Get_Entry(I)->Read_Date, P == 1 ? Game_Date : 0) << int(P) << I;
  }
  EXPECT_TRUE(Claims(1, Homes[1]));
  EXPECT_TRUE(Claims(3, Homes[3]));
}

TEST_F(AIPoliticsMinisterTest, AnAbsentPlayerWhoForbadeChangesIsLeftAsHeWas) {
  TMinisters& M = Ministers(3);
  // The ministers are on and the computer has taken over, which would normally let the run act.
  // Only the player's wish for no changes stands against it.
  M.Switch_All_On();
  M.No_AI_Changes_When_Absent = true;
  M.AI_Takes_Over = true;
  Note(3, 18, 1);
  // Claims from the setup would hide the result, so they are removed: a claim found afterwards
  // could only come from the run.
  Clear_Claims();
  Run_Politics_Minister(3);
  EXPECT_FALSE(Claims(3, Homes[3]));
  EXPECT_EQ(Empire(3).Log->Get_Entry(1)->Read_Date, 0);
  EXPECT_EQ(M.Anger[1], 50);
}

}  // namespace
