/*
 * Loads small hand-built anger, politics and speech records and checks what the AI reads from them
 * and decides with them. The builders turn key and value pairs into record text, a test writes
 * that text under the fixture's folder, a load call reads it, and the results come from AI_Anger,
 * AI_Political_Decisions or AI_Script. Load problems are collected in Shown, one entry per file.
 * The level, treaty choice and reply tests also need Make_Empires first, because those results
 * depend on treaties, score ratios or anger held per empire. Expected numbers are worked out from
 * the builders' values, so changing one there shifts the sums in the tests.
 */
#include "ai/AIPoliticsScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ai/AIScriptTestFolder.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/RuleTable.h"

namespace {

using TFields = std::vector<std::pair<std::string, std::string>>;

// Fields are written in the order given. The one whose key equals Without is skipped, which is how
// a test produces a record with a missing key.
std::string Record_Text(const TFields& Fields, const std::string& Without = "") {
  std::string Text = "header\n*BEGIN*\n----\n\n";
  for (const auto& Field : Fields)
    if (Field.first != Without) Text += Field.first + " := " + Field.second + "\n";
  return Text + "\n*END*\n";
}

// Anger value n is 100 + n.
TFields Anger_Fields() {
  TFields Fields;
  // The keys come from the same function the loader's names are checked with, so a wrong name
  // would go unnoticed here. The literal names at the top of the anger test pin them down.
  for (int32_t N = 1; N <= Anger_Value_Count; ++N) Fields.emplace_back(Get_Anger_Key_Name(N), std::to_string(100 + N));
  return Fields;
}

// A and C are score ratio limits, B and D the amounts added to an anger level beyond them. With
// 150, 11, 50, -13 a ratio of 150 adds 11, a ratio of 49 adds -13, and 100 adds nothing.
void Add_Strength(TFields& F, const std::string& Prefix, int32_t A, int32_t B, int32_t C, int32_t D) {
  const std::string K = Prefix + " Anger Modifier For Percent ";
  F.emplace_back(K + "Stronger Player", std::to_string(A));
  F.emplace_back(K + "Stronger Player Amount", std::to_string(B));
  F.emplace_back(K + "Weaker Player", std::to_string(C));
  F.emplace_back(K + "Weaker Player Amount", std::to_string(D));
}

// A full politics record. The propose types are given as (threshold, name).
TFields Politics_Fields(const std::vector<std::pair<int32_t, std::string>>& Types = {{0, "Non-Aggression"},
                                                                                     {10, "Trade Alliance"},
                                                                                     {20, "Partnership"}}) {
  TFields F = {{"Score Percent For Demanding Tone", "150"},
               {"Score Percent To Pleading Tone", "60"},
               {"Highest Allowed Treaty", "Military Alliance"},
               {"Turns Since Last War Before Friendly Treaty", "10"},
               {"Accept Treaty Base Anger Level", "40"},
               {"Accept Treaty Anger Modifier Per Higher Treaty Level", "-5"},
               {"Accept Treaty Minimum Anger Chance", "15"},
               {"Accept Treaty Anger Modifier Per Other Wars", "7"},
               {"Accept Treaty Minimum Time From Last Treaty", "5"},
               {"Accept Treaty First 50 Turns Modifier", "10"}};
  Add_Strength(F, "Accept Treaty", 150, 11, 50, -13);
  F.insert(F.end(), {{"Accept Treaty Score Percent To Accept Subjugation Treaty", "300"},
                     {"Accept Treaty Score Percent To Accept Protectorate Treaty", "200"},
                     {"Propose Treaty Percent Chance Per Turn", "12"},
                     {"Propose Treaty Base Anger Level", "30"},
                     {"Propose Treaty Anger Modifier Per Other Wars", "3"},
                     {"Propose Treaty First 50 Turns Modifier", "5"}});
  Add_Strength(F, "Propose Treaty", 150, 4, 50, -4);
  // The count is taken from the list, so a caller can pass more or fewer types and the record
  // stays consistent.
  F.emplace_back("Propose Treaty Type Count", std::to_string(Types.size()));
  for (size_t I = 0; I < Types.size(); ++I) {
    // Keys in the record count from 1 while the vector counts from 0.
    const std::string Key = "Propose Treaty Type " + std::to_string(I + 1);
    F.emplace_back(Key + " Anger Level Below Computed", std::to_string(Types[I].first));
    F.emplace_back(Key, Types[I].second);
  }
  F.insert(F.end(), {{"Break Treaty Base Anger Level", "75"}, {"Break Treaty Anger Modifier Per Other Wars", "2"}});
  Add_Strength(F, "Break Treaty", 150, -6, 50, 6);
  F.insert(F.end(), {{"Declare War Base Anger Level", "85"}, {"Declare War Anger Modifier Per Other Wars", "1"}});
  Add_Strength(F, "Declare War", 150, -15, 60, 15);
  F.insert(F.end(), {{"Max Anger Level for Accept a Gift", "80"}, {"Max Anger Level for Accept a Tribute", "90"}});
  // The score is the type number and the two flags alternate with its parity, so a rule stored
  // under the wrong type or side shows. Type 18 gives 18, "no", "yes"; type 33 gives 33, "TRUE",
  // "no". The mixed spellings also exercise the reading of booleans.
  for (int32_t T = First_Ruled_Message_Type; T <= Last_Ruled_Message_Type; ++T) {
    F.emplace_back("Score Percent to Send " + Get_Message_Type_Name(T), std::to_string(T));
    F.emplace_back("Will Send To Friend " + Get_Message_Type_Name(T), T % 2 ? "TRUE" : "no");
    F.emplace_back("Will Send To Enemy " + Get_Message_Type_Name(T), T % 2 ? "no" : "yes");
  }
  for (int32_t T = First_Ruled_Message_Type; T <= Last_Ruled_Message_Type; ++T) {
    // Adding 100 keeps accept scores apart from send scores: type 33 sends at 33 and accepts at
    // 133.
    F.emplace_back("Score Percent To Accept " + Get_Message_Type_Name(T), std::to_string(T + 100));
    F.emplace_back("Will Accept From Friend " + Get_Message_Type_Name(T), "TRUE");
    F.emplace_back("Will Accept From Enemy " + Get_Message_Type_Name(T), "FALSE");
  }
  const std::vector<std::string> Tail = {"Gift Value Base to Friend",
                                         "Gift Value Base to Enemy",
                                         "Tribute Value Base to Friend",
                                         "Tribute Value Base to Enemy",
                                         "Gift Value to Friend Per Percentage Greater Score",
                                         "Gift Value to Enemy Per Percentage Greater Score",
                                         "Tribute Value to Friend Per Percentage Greater Score",
                                         "Tribute Value to Enemy Per Percentage Greater Score",
                                         "Gift to Friend Max Anger",
                                         "Gift to Enemy Max Anger",
                                         "Tribute to Friend Max Anger",
                                         "Tribute to Enemy Max Anger",
                                         "Accept Trade From Friend At Percentage Value or Greater of Received",
                                         "Accept Trade From Enemy At Percentage Value or Greater of Received"};
  // Values follow the position in Tail, so reordering the list changes them. The first entry gets
  // 200 and the fourteenth gets 213, and the reading test checks both ends.
  for (size_t I = 0; I < Tail.size(); ++I) F.emplace_back(Tail[I], std::to_string(200 + I));
  return F;
}

// Adds a three-empire world and a politics loader to the script fixture. The tests look at
// everything from empire 1's side.
class AIPoliticsScriptsTest : public TAI_Script_Test {
protected:
  // Empires 1..3: 1 is "us"; scores 100 each, no treaties with anyone.
  void Make_Empires() {
    Empire_Count = 3;
    for (uint8_t P = 1; P <= 3; ++P) Empires().Create(P);
    // Every ordered pair is filled, since each empire holds its own view of the others. A ratio of
    // 100 lies between all the weaker limits (50 or 60) and the stronger limit of 150, so no
    // strength modifier applies until a test changes the ratio.
    for (uint8_t P = 1; P <= 3; ++P)
      for (uint8_t Q = 1; Q <= 3; ++Q) {
        Empires().Get(P)->Ministers->Scores[Q] = 100;
        Empires().Get(P)->Ministers->Score_Ratios[Q] = 100;
        if (P != Q) Empires().Get(P)->Politics->Set_Treaty(Q, Treaty_None, false);
      }
  }
  // Both accessors dereference empire 1, so Make_Empires must have run before either is used.
  TMinisters& Ours() { return *Empires().Get(1)->Ministers; }
  TEmpire_Politics& Our_Politics() { return *Empires().Get(1)->Politics; }

  // Expects a record without errors. Tests of faulty records call Load_AI_Politics themselves,
  // because it returns false for them.
  void Load_Politics(const TFields& Fields) {
    Tree.Write("ai/p.txt", Record_Text(Fields));
    ASSERT_TRUE(Load_AI_Politics(Ai("p.txt")));
    ASSERT_NE(AI_Political_Decisions(), nullptr);
  }
};

}  // namespace

// Covers one anger record from load to clear: a missing key, the range checks, the three lookups
// that turn game numbers into anger, and the skipped second load.
TEST_F(AIPoliticsScriptsTest, AngerReadsEveryKeyAndMapsEventsToValues) {
  EXPECT_EQ(Get_Anger_Key_Name(6), "Regular Decrease");
  EXPECT_EQ(Get_Anger_Key_Name(15), "Receive General Message");
  EXPECT_EQ(Get_Anger_Key_Name(52), "Receive Refuse Demand/Request");
  // One past the last key gives an empty name instead of an exception, unlike Get_Value with the
  // same number below.
  EXPECT_EQ(Get_Anger_Key_Name(53), "");

  // Without "Regular Decrease": one error line naming the record by its
  // number, the value stays 0 and everything else is read.
  Tree.Write("ai/a.txt", Record_Text(Anger_Fields(), "Regular Decrease"));
  // The file was written as a.txt, so this also shows that the lookup ignores case. A false result
  // means that errors were shown, not that nothing was loaded: the list is usable afterwards.
  EXPECT_FALSE(Load_AI_Anger(Ai("A.txt")));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Anger Errors: " + Ai("A.txt"));
  EXPECT_EQ(Shown()[0].Lines, std::vector<std::string>{"Could not find field \"Regular Decrease\" in record 1."});
  const TAI_Anger* Anger = AI_Anger();
  ASSERT_NE(Anger, nullptr);
  EXPECT_EQ(Anger->Get_Value(6), 0);
  EXPECT_EQ(Anger->Get_Value(1), 101);
  EXPECT_EQ(Anger->Get_Value(52), 152);
  EXPECT_THROW(Anger->Get_Value(53), ERule_Table_Error);
  EXPECT_THROW(Anger->Get_Value(0), ERule_Table_Error);

  // Message type t reads value 14 + t: type 1 takes value 15, which is 115, and type 38 takes
  // value 52, which is 152. A type past the end gives 0 here, where Get_Value would throw.
  EXPECT_EQ(Anger->Get_Receive_Anger(1), 115);
  EXPECT_EQ(Anger->Get_Receive_Anger(38), 152);
  EXPECT_EQ(Anger->Get_Receive_Anger(39), 0);
  // Pairs of event number and expected anger. Events 9, 10 and 14 read the value one below their
  // number, so 9 gives 108. Events 16 and 18 share value 14, and the others listed have no value
  // and give 0.
  const std::vector<std::pair<int32_t, int32_t>> Events = {{8, 0},    {9, 108},  {10, 109}, {14, 113},
                                                           {15, 0},   {16, 114}, {17, 0},   {18, 114}};
  for (const auto& E : Events) EXPECT_EQ(Anger->Get_Event_Anger(E.first), E.second) << E.first;
  // 224 is more than the largest single value, 152, so the result is not simply one entry read
  // back.
  for (int32_t Effect : {38, 40, 45, 47}) EXPECT_EQ(Anger->Get_Intel_Effect_Anger(Effect), 224) << Effect;
  for (int32_t Effect : {37, 39, 46, 0}) EXPECT_EQ(Anger->Get_Intel_Effect_Anger(Effect), 0) << Effect;

  // The same file, named in another case, is not read again (no new list).
  EXPECT_TRUE(Load_AI_Anger(Ai("a.txt")));
  // A second read would have reported the missing key again, so an unchanged count proves that the
  // file was not parsed.
  EXPECT_EQ(Shown().size(), 1u);
  // Clearing drops the list together with the remembered file name. The Anger pointer taken above
  // must not be used after this.
  Clear_AI_Anger();
  EXPECT_EQ(AI_Anger(), nullptr);
  EXPECT_EQ(Loaded_AI_Anger_File(), "");
}

// Samples fields from the start, middle and end of the record, so that a key read into the wrong
// member is likely to show.
TEST_F(AIPoliticsScriptsTest, PoliticsReadsEveryFieldAndRule) {
  Load_Politics(Politics_Fields());
  EXPECT_TRUE(Shown().empty());
  const TAI_Political_Decisions& P = *AI_Political_Decisions();
  EXPECT_EQ(P.Highest_Allowed_Treaty, Treaty_Military_Alliance);
  EXPECT_EQ(P.Accept_Per_Higher_Treaty, -5);
  EXPECT_EQ(P.Accept_Strength.Weaker_Amount, -13);
  EXPECT_EQ(P.Propose_Chance_Percent, 12);
  EXPECT_EQ(P.Propose_Type_Count, 3);
  // Propose_Types and Propose_Below are parallel lists counted from 1. The count is asserted first
  // because the next lines index into them.
  ASSERT_EQ(P.Propose_Types.Count(), 3);
  EXPECT_EQ(P.Propose_Types.Get(3), Treaty_Partnership);
  EXPECT_EQ(P.Propose_Below.Get(2), 10);
  EXPECT_EQ(P.War_Strength.Stronger_Amount, -15);
  EXPECT_EQ(P.Tribute_Max_Anger_To_Accept, 90);
  EXPECT_EQ(P.Gift_Base_Friend, 200);
  EXPECT_EQ(P.Trade_Accept_Percent_Enemy, 213);
  EXPECT_EQ(P.Get_Send_Rule(18).Score_Percent, 18);
  EXPECT_FALSE(P.Get_Send_Rule(18).Friend);
  EXPECT_TRUE(P.Get_Send_Rule(18).Enemy);
  EXPECT_TRUE(P.Get_Send_Rule(33).Friend);
  EXPECT_EQ(P.Get_Accept_Rule(33).Score_Percent, 133);
  // Rules exist for types 18 to 33. The numbers just outside throw instead of returning a default
  // rule.
  EXPECT_THROW(P.Get_Send_Rule(17), ERule_Table_Error);
  EXPECT_THROW(P.Get_Accept_Rule(34), ERule_Table_Error);
}

TEST_F(AIPoliticsScriptsTest, PoliticsBadTreatyNamesAreReported) {
  // A misspelt propose type is reported and left out with its threshold,
  // so the later types keep their own thresholds.
  TFields Fields = Politics_Fields({{0, "Non-Aggression"}, {10, "Trade Aliance"}, {20, "Partnership"}});
  Tree.Write("ai/p.txt", Record_Text(Fields, "Highest Allowed Treaty"));
  EXPECT_FALSE(Load_AI_Politics(Ai("p.txt")));
  // All problems of one file arrive in a single entry. The absent treaty field accounts for two of
  // its lines, both naming it, and the misspelt type for the third.
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Politics Errors: " + Ai("p.txt"));
  ASSERT_EQ(Shown()[0].Lines.size(), 3u);
  EXPECT_EQ(Shown()[0].Lines[0], "Could not find field \"Highest Allowed Treaty\" in record \"Main\".");
  EXPECT_NE(Shown()[0].Lines[1].find("Highest Allowed Treaty"), std::string::npos);
  EXPECT_NE(Shown()[0].Lines[2].find("Trade Aliance"), std::string::npos);
  const TAI_Political_Decisions& P = *AI_Political_Decisions();
  // A treaty name that could not be read leaves 0 in the field.
  EXPECT_EQ(P.Highest_Allowed_Treaty, 0);
  // The file's count says 3 but only two entries are kept. Partnership moves up to place 2 and
  // still has 20; had only the name been dropped, it would have ended up with 10.
  ASSERT_EQ(P.Propose_Types.Count(), 2);
  EXPECT_EQ(P.Propose_Types.Get(2), Treaty_Partnership);
  EXPECT_EQ(P.Propose_Below.Get(2), 20);
}

// Changes one input at a time and keeps most of the state as it goes, so later sums include
// earlier steps. Inserting or moving a step changes the expectations after it.
TEST_F(AIPoliticsScriptsTest, AcceptLevelFollowsItsSteps) {
  Make_Empires();
  Load_Politics(Politics_Fields());
  const TAI_Political_Decisions& P = *AI_Political_Decisions();
  // Late enough that the early-game modifier is off.
  Game_Date = 24100;

  // Base 40; trade kinds add (kind - 8) x -5; the minimum 15 holds.
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Non_Aggression), 40);
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Trade_Alliance), 40);
  // Kind 9 and 11 need a treaty at least 5 turns old.
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Trade_And_Research), -1);
  // Five increments just reach the minimum age of 5. Only the count toward empire 2 is raised;
  // empire 3 stays too recent and serves for the -1 case further down.
  for (int32_t Turn = 0; Turn < 5; ++Turn) Our_Politics().Increment_Treaty_Age(2);
  // Kind 9 is one step above 8, so 40 - 5 = 35. Partnership, kind 11, is three steps above and
  // gives 40 - 15 = 25, still over the minimum of 15.
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Trade_And_Research), 35);
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Partnership), 25);

  // A level set to -1 in step 4 still moves with the later steps: early in
  // the game the first-50-turns modifier lifts it to 9.
  Game_Date = 24049;
  // -1 + 10 = 9. The minimum of 15 does not lift it, so that floor must not be applied after the
  // modifier.
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 3, Treaty_Partnership), 9);
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 3, Treaty_Non_Aggression), 50);
  // The first turn without the modifier: 24049 still gets the 10, 24050 does not.
  Game_Date = 24050;

  // One strong enemy at war adds 7; the strength modifier by score ratio.
  Our_Politics().Set_Treaty(3, Treaty_War, false);
  // Exactly the stronger limit, so the comparison includes 150 itself. The 49 below is just under
  // the weaker limit of 50.
  Ours().Score_Ratios[2] = 150;
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Non_Aggression), 40 + 7 + 11);
  Ours().Score_Ratios[2] = 49;
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Non_Aggression), 40 + 7 - 13);
  Ours().Score_Ratios[2] = 100;
  // Subjugation and protectorate need the other side far stronger.
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Subjugation), -1);
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Protectorate), -1);
  // Meets the subjugation limit of 300 exactly. The ratio is also past 150, so the ordinary
  // strength amount of 11 is added as well.
  Ours().Score_Ratios[2] = 300;
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Subjugation), 40 + 7 + 11);

  // A mega-evil empire: never a treaty with it, +60 toward everyone else.
  Ours().Score_Ratios[2] = 100;
  Ours().Mega_Evil_Empire = 3;
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 3, Treaty_Non_Aggression), -1);
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Non_Aggression), 40 + 7 + 60);
}

// The three levels share the same inputs but have their own bases and strength amounts, so each
// ratio is checked against several of them together.
TEST_F(AIPoliticsScriptsTest, ProposeBreakAndWarLevels) {
  Make_Empires();
  Load_Politics(Politics_Fields());
  const TAI_Political_Decisions& P = *AI_Political_Decisions();
  Game_Date = 24000;
  EXPECT_EQ(P.Propose_Treaty_Anger_Level(1, 2), 35);  // early: +5
  Game_Date = 24100;
  EXPECT_EQ(P.Propose_Treaty_Anger_Level(1, 2), 30);
  EXPECT_EQ(P.Break_Treaty_Anger_Level(1, 2), 75);
  EXPECT_EQ(P.Declare_War_Anger_Level(1, 2), 85);

  // Past the limit of 150 in all three groups: 30 + 4, 75 - 6 and 85 - 15.
  Ours().Score_Ratios[2] = 160;
  EXPECT_EQ(P.Propose_Treaty_Anger_Level(1, 2), 34);
  EXPECT_EQ(P.Break_Treaty_Anger_Level(1, 2), 69);
  EXPECT_EQ(P.Declare_War_Anger_Level(1, 2), 70);
  // Under the weaker limit for war, 60, so 85 + 15 = 100.
  Ours().Score_Ratios[2] = 10;
  EXPECT_EQ(P.Declare_War_Anger_Level(1, 2), 100);

  // Toward the mega-evil empire war comes easier and its strength never
  // holds us back; everyone else gets more patience.
  Ours().Mega_Evil_Empire = 2;
  Ours().Score_Ratios[2] = 160;
  Ours().Score_Ratios[3] = 160;
  EXPECT_EQ(P.Propose_Treaty_Anger_Level(1, 2), -1);
  EXPECT_EQ(P.Propose_Treaty_Anger_Level(1, 3), 30 + 4 + 70);
  // The strength amount of -6 still counts when breaking a treaty with the mega-evil empire. For
  // war it is left out: 85 - 40 = 45, where including -15 would give 30.
  EXPECT_EQ(P.Break_Treaty_Anger_Level(1, 2), 75 - 6 - 20);
  EXPECT_EQ(P.Break_Treaty_Anger_Level(1, 3), 75 - 6 + 60);
  EXPECT_EQ(P.Declare_War_Anger_Level(1, 2), 85 - 40);
  // Levels are not capped at 100: this one comes to 130.
  EXPECT_EQ(P.Declare_War_Anger_Level(1, 3), 85 - 15 + 60);
}

// A high level favours treaties and keeps breaking and war out of reach, a low one does the
// reverse. 101 lies just above the anger of 100 set here and -1 lies below any unsigned anger, so
// the bases, ratios and modifiers no longer matter.
TEST_F(AIPoliticsScriptsTest, TeamModeFixesEveryLevel) {
  Make_Empires();
  Load_Politics(Politics_Fields());
  const TAI_Political_Decisions& P = *AI_Political_Decisions();
  Game_Options().Team_Mode = true;
  // Sides follow from who is computer controlled: empires 1 and 2 match and are team mates, empire
  // 3 differs.
  Empires().Get(1)->Computer_Controlled = true;
  Empires().Get(2)->Computer_Controlled = true;  // team mate
  Empires().Get(3)->Computer_Controlled = false;  // other side
  Ours().Anger[2] = 100;
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 2, Treaty_Partnership), 101);
  EXPECT_EQ(P.Propose_Treaty_Anger_Level(1, 2), 101);
  EXPECT_EQ(P.Break_Treaty_Anger_Level(1, 2), 101);
  EXPECT_EQ(P.Declare_War_Anger_Level(1, 2), 101);
  // With level 0 and anger 100 no type would qualify by the usual comparison, yet a team mate is
  // offered Partnership.
  EXPECT_EQ(P.Choose_Treaty_To_Propose(1, 2, 0), Treaty_Partnership);
  EXPECT_EQ(P.Accept_Treaty_Anger_Level(1, 3, Treaty_Non_Aggression), -1);
  EXPECT_EQ(P.Propose_Treaty_Anger_Level(1, 3), -1);
  EXPECT_EQ(P.Break_Treaty_Anger_Level(1, 3), -1);
  EXPECT_EQ(P.Declare_War_Anger_Level(1, 3), -1);
}

// A type qualifies when level minus threshold is at least the anger, it ranks above the current
// treaty and it is not above the highest allowed one. Later entries replace earlier ones, so the
// order in the file matters.
TEST_F(AIPoliticsScriptsTest, ChooseTreatyTakesTheLastQualifyingType) {
  Make_Empires();
  // Types in file order with their thresholds; Partnership is above the
  // highest allowed (Military Alliance).
  Load_Politics(Politics_Fields(
      {{0, "Non-Aggression"}, {10, "Trade Alliance"}, {30, "Military Alliance"}, {0, "Partnership"}}));
  const TAI_Political_Decisions& P = *AI_Political_Decisions();
  // Anger and Current describe empire 1 toward empire 2, and Level is passed in directly. A Chosen
  // of 0 means that no treaty is proposed.
  struct TCase {
    int32_t Anger;
    uint8_t Current;
    int32_t Level;
    int32_t Chosen;
  };
  // For level 45 and anger 20, Non-Aggression leaves 45 and Trade Alliance leaves 35, both enough,
  // while Military Alliance leaves 15 and fails, so Trade Alliance wins as the last that fits. In
  // the final row Partnership would pass on its threshold of 0 and is held back only by the
  // highest allowed treaty.
  const std::vector<TCase> Cases = {
      {20, Treaty_None, 60, Treaty_Military_Alliance},           // 60 - 30 >= 20
      {20, Treaty_None, 45, Treaty_Trade_Alliance},              // 45 - 30 < 20
      {20, Treaty_None, 25, Treaty_Non_Aggression},              // 25 - 10 < 20
      {20, Treaty_None, 19, 0},                                  // nothing qualifies
      {20, Treaty_Trade_Alliance, 45, 0},                        // not above the current treaty
      {0, Treaty_Military_Alliance, 100, 0},                     // Partnership is not allowed
  };
  for (const TCase& C : Cases) {
    Ours().Anger[2] = static_cast<uint8_t>(C.Anger);
    Our_Politics().Set_Treaty(2, C.Current, false);
    // Current is cast to int because a uint8_t would be printed as a character.
    EXPECT_EQ(P.Choose_Treaty_To_Propose(1, 2, C.Level), C.Chosen) << C.Level << " " << int(C.Current);
  }
}

namespace {

// A speech record: every list holds one line naming the list, except the
// lists given in Extra, which hold what is given.
std::string Speech_Text(const std::vector<std::pair<std::string, std::vector<std::string>>>& Extra) {
  // The keys are built from the same name functions for both sides and both answers, so each list
  // the loader looks for is present and only deliberate gaps raise errors.
  std::vector<std::string> Keys;
  for (int32_t T = 1; T <= 38; ++T) Keys.push_back("Send " + Get_Message_Type_Name(T));
  for (const char* Side_Name : {"Friend", "Enemy"}) {
    const std::string Side = Side_Name;
    Keys.push_back("Send " + Side + " Miscellaneous Msg");
    for (int32_t J = 1; J <= Reply_Kind_Count; ++J)
      Keys.push_back("Response " + Side + " " + Get_Message_Type_Name(Get_Reply_Message_Type(J)));
    for (const char* Answer : {"YES", "NO"})
      for (int32_t K = 1; K <= Demand_Kind_Count; ++K)
        Keys.push_back("Response " + Side + " " + std::string(Answer) + " " + Get_Message_Type_Name(Get_Demand_Message_Type(K)));
  }
  std::string Text = "header\n*BEGIN*\n----\n\n";
  for (const std::string& Key : Keys) {
    // Using the key as the text lets a test see from the composed sentence which list it was drawn
    // from.
    std::vector<std::string> Lines = {Key};
    for (const auto& E : Extra)
      if (E.first == Key) Lines = E.second;
    // The count includes empty lines, but the loop below does not write them and keeps the
    // numbering. An empty string in Extra therefore becomes a missing numbered field.
    Text += "Number of " + Key + " := " + std::to_string(Lines.size()) + "\n";
    for (size_t I = 0; I < Lines.size(); ++I)
      if (!Lines[I].empty()) Text += Key + " " + std::to_string(I + 1) + " := " + Lines[I] + "\n";
  }
  // Written apart from the loop because its count key is plural while its line key is singular.
  Text += "Number of Mega Evil Declarations := 1\nMega Evil Declaration 1 := Beware [%OtherEmpireName]\n";
  return Text + "\n*END*\n";
}

}  // namespace

// The stated count goes beyond the limit and one line is missing inside it, so the cut-off and the
// gap are tested together.
TEST_F(AIPoliticsScriptsTest, SpeechListsHoldAtMostTwentyLines) {
  std::vector<std::string> Many;
  for (int32_t I = 1; I <= 30; ++I) Many.push_back("line " + std::to_string(I));
  Many[4].clear();  // line 5 absent
  Tree.Write("ai/s.txt", Speech_Text({{"Send Give Gift", Many}}));
  EXPECT_FALSE(Load_AI_Speech(Ai("s.txt")));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Script Errors: " + Ai("s.txt"));
  EXPECT_EQ(Shown()[0].Lines, std::vector<std::string>{"Could not find field \"Send Give Gift 5\" in record 1."});
  const TAI_Script& S = *AI_Script();
  // The count says 30: lines 1..20 are read, the absent one skipped.
  ASSERT_EQ(S.Send[12].size(), 19u);
  EXPECT_EQ(S.Send[12].front(), "line 1");
  EXPECT_EQ(S.Send[12][4], "line 6");
  EXPECT_EQ(S.Send[12].back(), "line 20");
  // Send is indexed by message type: 1 is the general message and 12 is the gift.
  EXPECT_EQ(S.Send[1], std::vector<std::string>{"Send General Message"});
  EXPECT_EQ(S.Send_Miscellaneous[AI_Side_Enemy], std::vector<std::string>{"Send Enemy Miscellaneous Msg"});
  EXPECT_EQ(S.Responses[AI_Side_Friend][11], std::vector<std::string>{"Response Friend Want a gift"});
  // The indexes are side, answer and demand kind, with answer 1 standing for NO.
  EXPECT_EQ(S.Demand_Responses[AI_Side_Enemy][1][13],
            std::vector<std::string>{"Response Enemy NO Stop attacks in system"});
  // Placeholders are kept as written when loading; names are filled in only when a message is
  // composed.
  EXPECT_EQ(S.Mega_Evil_Declarations, std::vector<std::string>{"Beware [%OtherEmpireName]"});
}

// Most lists hold just their own key, so the composed text tells which list was chosen. The two
// lists given here contain placeholders and check the filling in of names.
TEST_F(AIPoliticsScriptsTest, ComposingPicksTheListOfTheMessageOrReply) {
  Make_Empires();
  Empires().Get(1)->Empire_Name = "Aurel Concord";
  Empires().Get(2)->Empire_Name = "Vesk Dominion";
  Empires().Get(3)->Empire_Name = "Tarn League";
  Tree.Write("ai/s.txt", Speech_Text({{"Send Give Gift", {"From [%OurEmpireName] to [%TargetEmpireName]"}},
                                      {"Send Break treaty with empire", {"Leave [%OtherEmpireName]"}}}));
  ASSERT_TRUE(Load_AI_Speech(Ai("s.txt")));
  const TAI_Script& S = *AI_Script();
  std::string Text;

  TPolitics_Message_Values Message;
  Message.Set_Header(12, 1, 2, 2);
  S.Compose_Message_Text(Message, nullptr, Text);
  EXPECT_EQ(Text, "From Aurel Concord to Vesk Dominion");
  Message.Set_Header(25, 1, 2, 2);
  // The name for %OtherEmpireName comes from the message's target empire, not from its receiver.
  Message.Set_Target_Empire(3);
  S.Compose_Message_Text(Message, nullptr, Text);
  EXPECT_EQ(Text, "Leave Tarn League");

  // Accepting a "Want a gift" answers from that reply kind's list (friend
  // or enemy), never from a YES/NO list.
  TPolitics_Message_Values Wanted;
  // The request goes from empire 2 to empire 1, and the reply of type 37 goes back the other way.
  Wanted.Set_Header(18, 2, 1, 2);
  TPolitics_Message_Values Reply;
  Reply.Set_Header(37, 1, 2, 2);
  Our_Politics().Set_Treaty(2, Treaty_Non_Aggression, false);
  S.Compose_Message_Text(Reply, &Wanted, Text);
  EXPECT_EQ(Text, "Response Friend Want a gift");
  Our_Politics().Set_Treaty(2, Treaty_None, false);  // no treaty counts as an enemy
  S.Compose_Message_Text(Reply, &Wanted, Text);
  EXPECT_EQ(Text, "Response Enemy Want a gift");

  // Refusing a demand uses the NO list of its demand kind and takes the
  // demand's targets into the reply.
  TPolitics_Message_Values Demand;
  Demand.Set_Header(21, 2, 1, 3);
  Demand.Set_Target_System(7);
  Reply.Set_Header(38, 1, 2, 2);
  // Here the flag picks the side, not the treaty: empires 1 and 2 have none at this point, yet
  // true selects the Friend list.
  S.Compose_Reply_Text(Reply, Demand, true, Text);
  EXPECT_EQ(Text, "Response Friend NO Remove your ships from system");
  // Only the targets are copied from the demand. The reply keeps its own type and sender, as the
  // next two checks show.
  EXPECT_EQ(Reply.Target_System, 7);
  EXPECT_EQ(Reply.Message_Type, 38);
  EXPECT_EQ(Reply.Sender, 1);
  Reply.Set_Header(37, 1, 2, 2);
  S.Compose_Reply_Text(Reply, Demand, false, Text);
  EXPECT_EQ(Text, "Response Enemy YES Remove your ships from system");

  // A demand reply with nothing to reply to, or to a type with no list,
  // stays empty.
  S.Compose_Message_Text(Reply, nullptr, Text);
  EXPECT_EQ(Text, "");
  Demand.Set_Header(2, 2, 1, 2);
  S.Compose_Reply_Text(Reply, Demand, true, Text);
  EXPECT_EQ(Text, "");
}

// Checks the random choice on its own, without loading a speech file.
TEST_F(AIPoliticsScriptsTest, PickPhraseDrawsOnlyFromAFilledList) {
  TPolitics_Message_Values Message;
  std::string Text = "old";
  // A fixed state makes the sequence of draws repeat on every run, so the counts below cannot vary
  // by chance.
  Random_State = 12345;
  TAI_Script::Pick_Phrase({}, Message, Text);
  EXPECT_EQ(Text, "");
  EXPECT_EQ(Random_State, 12345u) << "an empty list draws nothing";
  const TAI_Phrase_List List = {"a", "b", "c"};
  std::vector<int32_t> Seen(3, 0);
  for (int32_t I = 0; I < 60; ++I) {
    TAI_Script::Pick_Phrase(List, Message, Text);
    // Asserted before the first character is used as an index.
    ASSERT_EQ(Text.size(), 1u);
    ++Seen[static_cast<size_t>(Text[0] - 'a')];
  }
  // Sixty draws over three phrases must reach each at least once, the first and the last included.
  for (int32_t Count : Seen) EXPECT_GT(Count, 0);
  TAI_Phrase_List Full;
  // Add_Phrase silently ignores what goes past 20, so 25 calls leave 20 entries. This is the same
  // limit the speech list met when loaded from a file.
  for (int32_t I = 0; I < 25; ++I) TAI_Script::Add_Phrase(Full, "x");
  EXPECT_EQ(Full.size(), 20u);
}
