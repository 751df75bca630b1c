/*
 * Tests the ministers record and its strategic mind: start values, anger arithmetic, switches,
 * streams of old and current versions, script file lookup, score ratios and descriptive text. A
 * shared fixture swaps the process-wide globals for values of its own, since File_Version steers
 * the stream format, Empire_Count bounds the players and Program_Folder with Path_Settings steers
 * file lookup. Most stream tests turn a record into bytes and compare the bytes, so equality
 * covers what is saved and nothing else. Tests that change a global after the setup rely on the
 * teardown to put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ai/AIMind.h"
#include "ai/Ministers.h"
#include "empires/EmpireResearch.h"
#include "empires/ResearchWorld.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream
#include "platform/Files.h"
#include "platform/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Clean file version and empire count, a program folder of our own and
// systems named "Sys <n>"; everything comes back at the end.
class MinistersTest : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_File_Version = File_Version;
    Saved_Empire_Count = Empire_Count;
    Saved_Program_Folder = Program_Folder;
    // Moving leaves the global pointer empty, so a fresh TPath_Settings has to be in place below
    // before a test looks up a file.
    Saved_Path_Settings = std::move(Path_Settings);
    File_Version = Current_File_Version;
    Empire_Count = 8;
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    // Emptying the list first makes the twenty appended systems start from 1, so system 4 is "Sys
    // 4" in the expected descriptions.
    Reset_System_List();
    for (int32_t S = 1; S <= 20; ++S)
      System_List().Get_System(System_List().Append_System())->Set_Name("Sys " + std::to_string(S));
  }
  void TearDown() override {
    Reset_System_List();
    // Empires live in a global list, and a test that creates some does not remove them itself;
    // without this they would reach the next test.
    Reset_Empires();
    File_Version = Saved_File_Version;
    Empire_Count = Saved_Empire_Count;
    Path_Settings = std::move(Saved_Path_Settings);
    Program_Folder = Saved_Program_Folder;
  }

  // Saved bytes serve as the equality check between two records. Unsaved fields such as Scores do
  // not show up here and need checks of their own. The bytes also depend on File_Version, so both
  // sides must be written under the same version.
  static Bytes Bytes_Of(const TMinisters& M) {
    return Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(M.Write_To_Stream(W)); });
  }
  static Bytes Bytes_Of(const TAI_Mind& M) {
    return Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(M.Write_To_Stream(W)); });
  }
  // Overwrites Target from bytes made by Bytes_Of; File_Version must still be the one the bytes
  // were written under.
  template <class T>
  static void Read(const Bytes& Data, T& Target) {
    Read_Stream(Data, [&](TStream_Reader& R) { EXPECT_TRUE(Target.Read_From_Stream(R)); });
  }

  // A record with every saved field away from its default.
  static void Fill(TMinisters& M) {
    M.Mind.Mode = AI_Mode_Attack;
    // The same system is listed twice on purpose: the list keeps duplicates, and a round trip must
    // return a count of 2.
    M.Mind.Attack_Systems.Add(4);
    M.Mind.Attack_Systems.Add(4);
    M.Mind.Defend_Systems.Add(9);
    M.Mind.Buildup_System = 3;
    M.Mind.Secure_System = 5;
    M.Mind.Damage_System = 6;
    // Above 32767, so a counter handled as a signed 16-bit value would not come back intact.
    M.Mind.Turns_In_Mode = 60001;
    M.Mind.Turns_Since_Attack = 7;
    M.Style = "Warlike";
    M.Switches[1] = M.Switches[13] = M.Switches[25] = true;
    M.Auto_Minister_New_Vehicles = true;
    M.No_AI_Changes_When_Absent = true;
    for (uint8_t P = 1; P <= Max_Empires; ++P) {
      // Gives every player a different value, from 5 for player 1 up to 100, the top of the anger
      // range, for player 20. A shifted or swapped slot then changes the bytes.
      M.Anger[P] = static_cast<uint8_t>(P * 5);
      M.Turns_Since_War[P] = static_cast<uint16_t>(1000 + P);
    }
    // Byte 5 starts as 1 and byte 7 as 0, so both of these differ from a new record.
    M.Reserved_Bytes[5] = 0;
    M.Reserved_Bytes[7] = 9;
    M.Design_Name_Counter = 321;
    M.Enemy_Capabilities[2] = M.Enemy_Capabilities[8] = true;
    // The largest value a 16-bit word can hold.
    M.Drone_Group_Counter = 65535;
  }

  TTemp_Folder Tree;

private:
  std::string Saved_File_Version;
  uint8_t Saved_Empire_Count = 0;
  std::string Saved_Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings;
};

// --- the ministers record -------------------------------------------------------------------

TEST_F(MinistersTest, NewRecordHasTheStartValues) {
  TMinisters M(nullptr);
  EXPECT_FALSE(M.Any_Minister_On());
  EXPECT_EQ(M.Anger[1], 50);
  EXPECT_EQ(M.Anger[20], 50);
  EXPECT_EQ(M.Turns_Since_War[20], 999);
  // Slot 0 is skipped because the arrays here are used from index 1; the expected list is bytes 1
  // to 7.
  EXPECT_EQ((std::vector<uint8_t>(M.Reserved_Bytes.begin() + 1, M.Reserved_Bytes.end())),
            (std::vector<uint8_t>{0, 0, 0, 1, 1, 1, 0}));
  EXPECT_EQ(M.Mind.Get_Mode(), AI_Mode_Exploration);
  EXPECT_EQ(M.Drone_Group_Counter, 0);
}

// Add_Anger sums and clamps to 0..100: 50 + 80 gives 100, 50 - 80 gives 0. Raise_Anger takes the
// amount as a floor instead: 30 leaves 50 alone, 60 lifts 20 to 60, and 120 is capped at 100. The
// most negative int32 is spelled as a subtraction because its positive literal does not fit in an
// int.
TEST_F(MinistersTest, AngerChangesStayWithinRangeAndIgnorePlayersOutsideTheGame) {
  // Empire_Count is 8. Player, start, operation (true: add), amount, anger after.
  const std::vector<std::tuple<uint8_t, uint8_t, bool, int32_t, uint8_t>> Cases = {
      {3, 50, true, 80, 100},  {3, 50, true, -80, 0},   {3, 50, true, -2147483647 - 1, 0},
      {3, 50, false, 30, 50},  {3, 50, false, 120, 100}, {3, 20, false, 60, 60},
      {0, 50, true, 10, 50},   {9, 50, true, 10, 50},    {9, 50, false, 90, 50},
  };
  for (const auto& [Player, Start, Add, Amount, After] : Cases) {
    TMinisters M(nullptr);
    // Slots 0 and 9 exist in the array even though no such player is in the game, so their start
    // value can be set and then seen untouched.
    M.Anger[Player] = Start;
    if (Add)
      M.Add_Anger(Player, Amount);
    else
      M.Raise_Anger(Player, Amount);
    EXPECT_EQ(M.Anger[Player], After) << int(Player) << (Add ? " add " : " raise ") << Amount;
  }
}

// The cases sit on band edges: 9 is still Brotherly and 10 is Amiable, 59 is Moderate and 60 is
// Cool. Above 100 there is no word.
TEST_F(MinistersTest, AttitudeWordsFollowTheAnger) {
  const std::vector<std::pair<uint8_t, std::string>> Cases = {
      {0, "Brotherly"},   {9, "Brotherly"},   {10, "Amiable"}, {29, "Receptive"}, {39, "Warm"},
      {40, "Moderate"},   {59, "Moderate"},   {60, "Cool"},    {79, "Displeased"}, {89, "Angry"},
      {100, "Murderous"}, {101, "unchanged"}, {255, "unchanged"},
  };
  for (const auto& [Anger, Word] : Cases) {
    TMinisters M(nullptr);
    M.Anger[4] = Anger;
    // A seeded text tells "nothing was written" apart from "an empty word was written".
    std::string Text = "unchanged";
    M.Get_Attitude_Name(4, Text);
    EXPECT_EQ(Text, Word) << int(Anger);
  }
}

TEST_F(MinistersTest, SwitchesAndTheTakeoverDecideWhatTheMinistersMayDo) {
  TMinisters M(nullptr);
  M.Switches[23] = true;
  EXPECT_TRUE(M.Any_Minister_On());
  M.Switch_All_On();
  for (int32_t I = 1; I <= Minister_Count; ++I) EXPECT_TRUE(M.Switches[I]);
  M.Switch_All_Off();
  EXPECT_FALSE(M.Any_Minister_On());

  // Runs all four combinations: changes are forbidden only when the player's option and the
  // takeover are both on.
  for (const auto& [No_Changes, Takes_Over] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    M.No_AI_Changes_When_Absent = No_Changes;
    M.AI_Takes_Over = Takes_Over;
    EXPECT_EQ(M.Changes_Forbidden(), No_Changes && Takes_Over);
  }
  EXPECT_EQ(Get_Minister_Name(20), "Mines\\Satellites\\Drones");
  EXPECT_EQ(Get_Minister_Name(26), "");
}

// Equal bytes alone would miss a field that neither the writer nor the reader handles, so several
// values are also checked by name against what Fill set.
TEST_F(MinistersTest, StreamRoundTripGivesTheSameBytes) {
  TMinisters Source(nullptr);
  Fill(Source);
  const Bytes First = Bytes_Of(Source);
  TMinisters Copy(nullptr);
  Read(First, Copy);
  EXPECT_EQ(Bytes_Of(Copy), First);
  EXPECT_EQ(Copy.Style, "Warlike");
  EXPECT_EQ(Copy.Anger[20], 100);
  EXPECT_EQ(Copy.Turns_Since_War[20], 1020);
  EXPECT_EQ(Copy.Drone_Group_Counter, 65535);
  EXPECT_EQ(Copy.Mind.Attack_Systems.Count(), 2);
}

TEST_F(MinistersTest, TheTakeoverFlagIsSavedAsOffAndNeverReadBack) {
  TMinisters M(nullptr);
  Fill(M);
  const Bytes Without = Bytes_Of(M);
  M.AI_Takes_Over = true;
  EXPECT_EQ(Bytes_Of(M), Without);

  TMinisters Reader(nullptr);
  Reader.AI_Takes_Over = true;  // this turn's takeover is not the file's business
  Read(Without, Reader);
  EXPECT_TRUE(Reader.AI_Takes_Over);
}

// The record as a file of an older version held it: an old mind, and the
// minister items that version had.
Bytes Old_Ministers_Stream(const std::string& Version, int32_t Pairs) {
  // True when the file version is at or past the given one; each item below is written or left out
  // by this test, in the order the reader expects.
  const auto Has = [&](const char* From) { return Compare_Version_Text(Version, From) >= 0; };
  return Write_Stream([&](TStream_Writer& W) {
    Write_Byte(W, AI_Mode_Attack);
    if (!Has("0.65")) Write_Byte(W, 7);  // the single attack system
    if (!Has("0.58")) Write_Byte(W, 0);  // no defend system
    // Buildup system 2, then no secure and no damage system.
    Write_Byte(W, 2);
    Write_Byte(W, 0);
    Write_Byte(W, 0);
    if (Has("0.21")) {
      Write_Word(W, 11);
      Write_Word(W, 12);
    }
    // Between "0.58" and "0.65" the formats mix: the defend systems are already a counted list,
    // here empty, while the attack system is still the single byte written above. From "0.65" the
    // attack list follows as a count of 1 and system 7.
    if (Has("0.58")) Write_Word(W, 0);
    if (Has("0.65")) {
      Write_Word(W, 1);
      Write_Byte(W, 7);
    }
    Write_String(W, "Old");
    for (int32_t I = 1; I <= Minister_Count; ++I) Write_Boolean(W, I == 2);
    if (Has("0.29")) Write_Boolean(W, true);
    if (Has("0.61")) Write_Boolean(W, true);
    // Player P gets anger P and, from "0.26", a war counter of P + 100, so player 1 reads back as
    // 8-bit 1 and 101.
    for (int32_t P = 1; P <= Pairs; ++P) {
      Write_Byte(W, static_cast<uint8_t>(P));
      if (Has("0.26")) Write_Word(W, static_cast<uint16_t>(P + 100));
    }
    Write_Byte(W, 0);
    for (int32_t I = 1; I <= Reserved_Byte_Count; ++I) Write_Byte(W, 2);
    Write_Word(W, 77);
    for (int32_t I = 1; I <= Enemy_Capability_Count; ++I) Write_Boolean(W, I == 8);
    if (Has("1.51")) Write_Word(W, 88);
    // A marker the reader must not touch: finding it next proves that exactly the record's bytes
    // were consumed, neither more nor fewer.
    Write_Byte(W, 0xAB);  // what follows the record
  });
}

TEST_F(MinistersTest, OlderFilesKeepTheDefaultsOfWhatTheyDoNotHold) {
  // Version, anger pairs in the file.
  for (const auto& Case : std::vector<std::pair<std::string, int32_t>>{
           {"0.20", 8}, {"0.25", 8}, {"0.28", 8}, {"0.45", 8}, {"0.46", 20}, {"0.60", 20}, {"1.50", 20}, {"1.51", 20}}) {
    // The versions straddle the format steps: "0.25" lacks the war counters and "0.28" has them,
    // "0.45" holds 8 anger pairs and "0.46" holds 20, "1.50" lacks the drone counter and "1.51"
    // has it.
    const std::string& Version = Case.first;
    const int32_t Pairs = Case.second;
    SCOPED_TRACE(Version);
    // Must be set before the stream is read, because the reader takes the format from this global
    // and not from the bytes.
    File_Version = Version;
    const auto Has = [&](const char* From) { return Compare_Version_Text(Version, From) >= 0; };
    TMinisters M(nullptr);
    Read_Stream(Old_Ministers_Stream(Version, Pairs), [&](TStream_Reader& R) {
      EXPECT_TRUE(M.Read_From_Stream(R));
      EXPECT_EQ(Read_Byte(R), 0xAB);
    });
    EXPECT_EQ(M.Mind.Get_Mode(), AI_Mode_Attack);
    // An assert rather than an expect, so that an empty list ends the test before its first entry
    // is fetched.
    ASSERT_EQ(M.Mind.Attack_Systems.Count(), 1);
    EXPECT_EQ(M.Mind.Attack_Systems.Get(1), 7);
    EXPECT_EQ(M.Mind.Defend_Systems.Count(), 0);
    EXPECT_EQ(M.Mind.Turns_In_Mode, Has("0.21") ? 11 : 0);
    EXPECT_EQ(M.Style, "Old");
    EXPECT_TRUE(M.Switches[2]);
    EXPECT_FALSE(M.Switches[3]);
    EXPECT_EQ(M.Auto_Minister_New_Vehicles, Has("0.29"));
    EXPECT_EQ(M.No_AI_Changes_When_Absent, Has("0.61"));
    EXPECT_EQ(M.Anger[8], 8);
    // With 8 pairs in the file, players 9 to 20 keep the starting anger of 50.
    EXPECT_EQ(M.Anger[9], Pairs >= 9 ? 9 : 50);
    EXPECT_EQ(M.Anger[20], Pairs >= 20 ? 20 : 50);
    EXPECT_EQ(M.Turns_Since_War[1], Has("0.26") ? 101 : 999);
    EXPECT_EQ(M.Reserved_Bytes[4], 2);
    EXPECT_EQ(M.Design_Name_Counter, 77);
    EXPECT_TRUE(M.Enemy_Capabilities[8]);
    EXPECT_EQ(M.Drone_Group_Counter, Has("1.51") ? 88 : 0);
  }
}

// Read_From_Stream must be all or nothing: when the data ends early it throws, and no field may
// have changed by then. A new field read straight into the record would break this.
TEST_F(MinistersTest, AShortStreamLeavesTheRecordAsItWas) {
  TMinisters Source(nullptr);
  Fill(Source);
  Bytes Data = Bytes_Of(Source);
  TMinisters Target(nullptr);
  const Bytes Before = Bytes_Of(Target);
  // Only half the bytes are offered, so this reader is built by hand, and the scramble state and
  // header are prepared by hand as well.
  TStream_Reader Reader(Data.data(), Data.size() / 2);
  Reset_Scramble_State();
  Read_Scramble_Header(Reader);
  EXPECT_THROW(Target.Read_From_Stream(Reader), EReadError);
  // The exception stopped the read midway; the scramble state is reset before the record is
  // written out for comparison.
  Reset_Scramble_State();
  EXPECT_EQ(Bytes_Of(Target), Before);
}

TEST_F(MinistersTest, AssignCopiesTheSavedStateButNotTheTurnsWork) {
  TMinisters Source(nullptr);
  Fill(Source);
  Source.Mind.Reason = "Forces Ready to Attack";
  Source.AI_Takes_Over = true;
  Source.Scores[2] = 500;
  Source.Political_Lists[1].Add(3);
  TMinisters Target(nullptr);
  Target.Assign(Source);
  // The saved fields match, while the checks below show that the takeover flag, scores, political
  // lists and reason stay at the target's own values.
  EXPECT_EQ(Bytes_Of(Target), Bytes_Of(Source));
  EXPECT_FALSE(Target.AI_Takes_Over);
  EXPECT_EQ(Target.Scores[2], 0);
  EXPECT_EQ(Target.Political_Lists[1].Count(), 0);
  EXPECT_EQ(Target.Mind.Reason, "");
}

TEST_F(MinistersTest, ScriptFilesComeFromTheStyleOrTheRaceElseTheDefault) {
  Tree.Write("ai/warlike/warlike_AI_Settings.txt", "*BEGIN*\n*END*\n");
  Tree.Write("pictures/races/zorn/zorn_AI_Strategies.txt", "*BEGIN*\n*END*\n");
  const std::string Ai = Program_Folder + "ai\\";
  TMinisters M(nullptr);

  M.Set_Style("Warlike");
  EXPECT_EQ(Slash_Path(M.Get_Settings_File()), Slash_Path(Ai + "warlike\\warlike_ai_settings.txt"));
  // Each kind of script is looked up on its own: this style has a settings file but no fleets
  // file. The default path is returned although no such file was written to the folder.
  EXPECT_EQ(M.Get_Fleets_File(), Ai + "Default_AI_Fleets.txt");
  // A style is one folder name: anything that would leave the AI folder falls back.
  for (const std::string Bad : {"..\\warlike", "../warlike", "warlike\\..\\warlike", "C:warlike", ".."}) {
    M.Set_Style(Bad);
    EXPECT_EQ(M.Get_Settings_File(), Ai + "Default_AI_Settings.txt") << Bad;
  }

  // With neither a style nor an empire to supply a race, only the default is left.
  M.Set_Style("");
  EXPECT_EQ(M.Get_Strategies_File(), Ai + "Default_AI_Strategies.txt");  // no empire: no race files

  // Without a style, the race's own files beside its pictures.
  TEmpire Empire;
  Empire.Set_Race("Zorn");
  const TMinisters& Race = *Empire.Ministers;
  EXPECT_EQ(Slash_Path(Race.Get_Strategies_File()),
            Slash_Path(Program_Folder + "pictures\\races\\zorn\\zorn_ai_strategies.txt"));
  EXPECT_EQ(Race.Get_Speech_File(), Ai + "Default_AI_Speech.txt");
  EXPECT_EQ(Race.Get_Design_Creation_File(), Ai + "Default_AI_DesignCreation.txt");
}

// A style replaces the race's files entirely: a style file that is missing
// falls back to the default one, never to the race's. Names resolve through
// the mod folder, and a neutral race's files lie in the neutral folder.
TEST_F(MinistersTest, ScriptLookupTakesStyleOverRaceAndFindsModAndNeutralFiles) {
  Tree.Write("pictures/races/zorn/zorn_AI_Settings.txt", "*BEGIN*\n*END*\n");
  Tree.Write("pictures/RaceNeutral/grell/grell_AI_Settings.txt", "*BEGIN*\n*END*\n");
  Tree.Write("ai/calm/calm_AI_Fleets.txt", "*BEGIN*\n*END*\n");
  Tree.Write("MyMod/ai/calm/calm_AI_Settings.txt", "*BEGIN*\n*END*\n");
  Tree.Write("MyMod/pictures/races/zorn/zorn_AI_Anger.txt", "*BEGIN*\n*END*\n");
  const std::string Ai = Program_Folder + "ai\\";
  TEmpire Empire;
  Empire.Set_Race("Zorn");
  TMinisters& M = *Empire.Ministers;

  EXPECT_EQ(Slash_Path(M.Get_Settings_File()), Slash_Path(Program_Folder + "pictures\\races\\zorn\\zorn_ai_settings.txt"));
  M.Set_Style("Calm");
  EXPECT_EQ(Slash_Path(M.Get_Fleets_File()), Slash_Path(Ai + "calm\\calm_ai_fleets.txt"));
  // Calm has its settings only in the mod folder, which is not selected yet, and Zorn's existing
  // settings file is passed over.
  EXPECT_EQ(M.Get_Settings_File(), Ai + "Default_AI_Settings.txt") << "the race's file is not the style's";

  Path_Settings->Set_Mod_Folder("MyMod\\");
  EXPECT_EQ(Slash_Path(M.Get_Settings_File()), Slash_Path(Program_Folder + "mymod\\ai\\calm\\calm_ai_settings.txt"));
  // The mod is consulted file by file, so a style may take its settings from the mod and its
  // fleets from the game.
  EXPECT_EQ(Slash_Path(M.Get_Fleets_File()), Slash_Path(Ai + "calm\\calm_ai_fleets.txt")) << "not in the mod: the game's";
  M.Set_Style("");
  EXPECT_EQ(Slash_Path(M.Get_Anger_File()),
            Slash_Path(Program_Folder + "mymod\\pictures\\races\\zorn\\zorn_ai_anger.txt"));
  Path_Settings = std::make_unique<TPath_Settings>();  // no mod

  Empire.Set_Race("Grell");
  // Grell's only file lies in the neutral folder, so it is not found until the empire is marked
  // neutral.
  EXPECT_EQ(M.Get_Settings_File(), Ai + "Default_AI_Settings.txt");
  Empire.Set_Neutral(true);
  EXPECT_EQ(Slash_Path(M.Get_Settings_File()),
            Slash_Path(Program_Folder + "pictures\\raceneutral\\grell\\grell_ai_settings.txt"));
}

TEST_F(MinistersTest, ScoreRatiosAreWholePercentsOfTheEmpiresOwnScore) {
  TResearch_World Rules;
  // Lowered from 8 to match the three empires created next; slot 4 of the scores then stays 0.
  Empire_Count = 3;
  for (uint8_t P = 1; P <= 3; ++P) Empires().Create(P);
  Empires().Get(2)->Eliminated = true;
  // Scores 200, 600, 1000: 200 a level.
  for (uint8_t P = 1; P <= 3; ++P) Empires().Get(P)->Research->Set_Tech_Level(1, static_cast<uint16_t>(2 * P - 1));

  // Levels 1, 3 and 5 give 200, 600 and 1000. Seen from the third empire, the first is 200 * 100 /
  // 1000 = 20 percent, and the eliminated second counts as 0 despite its level.
  TMinisters& Third = *Empires().Get(3)->Ministers;
  Third.Compute_Score_Ratios();
  EXPECT_EQ((std::vector<int32_t>{Third.Scores[1], Third.Scores[2], Third.Scores[3], Third.Scores[4]}),
            (std::vector<int32_t>{200, 0, 1000, 0}));
  EXPECT_EQ((std::vector<int32_t>{Third.Score_Ratios[1], Third.Score_Ratios[2], Third.Score_Ratios[3]}),
            (std::vector<int32_t>{20, 0, 100}));

  // An eliminated empire scores 0, so every ratio it computes is 0.
  TMinisters& Second = *Empires().Get(2)->Ministers;
  Second.Compute_Score_Ratios();
  EXPECT_EQ(Second.Scores[3], 1000);
  // The empire's own score is the divisor, so a score of 0 has to be handled without dividing.
  EXPECT_EQ(Second.Score_Ratios[3], 0);
}

// --- the strategic mind ---------------------------------------------------------------------

TEST_F(MinistersTest, MindStreamRoundTripAndOldSingleSystems) {
  TAI_Mind Mind(nullptr);
  Mind.Mode = AI_Mode_Prepare_For_Defense;
  Mind.Defend_Systems.Add(2);
  Mind.Defend_Systems.Add(5);
  Mind.Attack_Systems.Add(8);
  Mind.Buildup_System = 1;
  Mind.Turns_Since_Attack = 4;
  const Bytes First = Bytes_Of(Mind);
  TAI_Mind Copy(nullptr);
  Read(First, Copy);
  EXPECT_EQ(Bytes_Of(Copy), First);

  // Before "0.58" each list was one system byte (0 for none); before "0.21"
  // there were no counters, which keep their values.
  File_Version = "0.20";
  const Bytes Old = Write_Stream([](TStream_Writer& W) {
    for (uint8_t Value : {uint8_t{3}, uint8_t{0}, uint8_t{6}, uint8_t{1}, uint8_t{2}, uint8_t{3}}) Write_Byte(W, Value);
  });
  // Copy still holds attack system 8 and defend systems 2 and 5 from the first read. The old bytes
  // mean mode 3, no attack system, defend system 6, so the counts of 0 and 1 show that reading
  // replaces the lists instead of adding to them.
  Read(Old, Copy);
  EXPECT_EQ(Copy.Mode, AI_Mode_Prepare_For_Attack);
  EXPECT_EQ(Copy.Attack_Systems.Count(), 0);
  ASSERT_EQ(Copy.Defend_Systems.Count(), 1);
  EXPECT_EQ(Copy.Defend_Systems.Get(1), 6);
  EXPECT_EQ(Copy.Buildup_System, 1);
  EXPECT_EQ(Copy.Damage_System, 3);
  EXPECT_EQ(Copy.Turns_Since_Attack, 4);
}

TEST_F(MinistersTest, MindDescribesItsModeAndTargets) {
  TAI_Mind Mind(nullptr);
  // Only the mode and the text are fresh on each call; the systems set between the calls stay, so
  // the order of the checks below matters.
  const auto Described = [&](uint8_t Mode) {
    Mind.Mode = Mode;
    std::string Text;
    Mind.Describe(Text);
    return Text;
  };
  EXPECT_EQ(Described(AI_Mode_Exploration), "Exploration");
  EXPECT_EQ(Described(AI_Mode_Prepare_For_Attack), "Prepare for Attack(Atk: None, Bldup: None)");
  Mind.Attack_Systems.Add(4);
  Mind.Attack_Systems.Add(4);
  Mind.Buildup_System = 2;
  // Every listed system is followed by a comma and a space, the last one too, which is why ", ,
  // Bldup" appears here. An empty list or a system of 0 reads "None".
  EXPECT_EQ(Described(AI_Mode_Prepare_For_Attack), "Prepare for Attack(Atk: Sys 4, Sys 4, , Bldup: Sys 2)");
  EXPECT_EQ(Described(AI_Mode_Attack), "Attack(Atk: Sys 4, Sys 4, )");
  EXPECT_EQ(Described(AI_Mode_Secure_Holdings), "Secure Holdings After Attack(Secure: None)");
  Mind.Damage_System = 9;
  EXPECT_EQ(Described(AI_Mode_Incursion), "Incursion(DmgSys: Sys 9)");
  Mind.Defend_Systems.Add(1);
  EXPECT_EQ(Described(AI_Mode_Defend_Long_Term), "Defend (Long Term)(DefSys: Sys 1, )");
  EXPECT_EQ(Described(AI_Mode_Not_Connected), "Not Connected");
  EXPECT_EQ(Described(11), "");

  // Starts with old text to show that an empty reason clears the caller's string, unlike
  // Get_Attitude_Name, which leaves it alone when it has no word.
  std::string Reason = "stale";
  Mind.Get_Reason(Reason);
  EXPECT_EQ(Reason, "");
  Mind.Reason = "Disconnected";
  Mind.Get_Reason(Reason);
  EXPECT_EQ(Reason, "Reason: Disconnected");
}

}  // namespace
