/*
 * Checks how the AI script files are read into their shared holders and how the values read then
 * steer maintenance limits, attack waits, fleet counts and the choice of a settings file. The text
 * builders make small records, a test writes them into the temporary folder through Tree, loads
 * them by the name Ai() gives, and then looks at the holder and at the error lists in Shown(). The
 * settings and the fleet settings each have one holder that remembers its file, so a test that
 * wants the same file read afresh clears the holder first. Two tests read the shipped scripts
 * under ORQ_SOURCE_DIR instead.
 */
#include "ai/AIScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIConstructionScripts.h"
#include "ai/AIMind.h"
#include "ai/AIScriptTestFolder.h"
#include "ai/AIPoliticsScripts.h"
#include "ai/AIResearchScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/Formations.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"

namespace {

// A full settings record; Without drops one key.
std::string Settings_Text(const std::string& Without = "", int32_t Maintenance = 80) {
  // Related keys mostly carry different values, such as 200 and 400 or 6 and 7, so a value stored
  // in the wrong member shows up. The flags mix yes, no, True, TRUE and FALSE because the reader
  // has to accept each spelling.
  const std::vector<std::pair<std::string, std::string>> Fields = {
      {"Max Ship Size Tonnage From Start 1 Amount", "200"},
      {"Max Ship Size Tonnage From Start 1 Num Turns", "10"},
      {"Max Ship Size Tonnage From Start 2 Amount", "400"},
      {"Max Ship Size Tonnage From Start 2 Num Turns", "30"},
      {"Max Ship Size Tonnage From Start 3 Amount", "0"},
      {"Max Ship Size Tonnage From Start 3 Num Turns", "0"},
      {"Turns to Wait until next attack", "7"},
      {"Maximum Maintenance Percent of Revenue", std::to_string(Maintenance)},
      {"Maximum Research Point Generation", "1000"},
      {"Maximum Intelligence Point Generation", "2000"},
      {"Maximum Systems to Defend at a Time", "2"},
      {"Get Angry Over Allied Colonizable Planets", "no"},
      {"Get Angry Over Enemy Colonizable Planets", "yes"},
      {"Percentage of Allied Planets to consider as Attack Locations for Anger", "9"},
      {"Percentage of Enemy Planets to consider as Attack Locations for Anger", "11"},
      {"Personality Group", "4"},
      {"Ships don't move through minefields", "True"},
      {"Ships don't move through restricted systems", "FALSE"},
      {"Clear orders on encounter enemy", "TRUE"},
      {"Clear orders on encounter all", "FALSE"},
      {"Percentage of total satellites to keep as planetary cargo", "12"},
      {"Percentage of total drones to keep as planetary cargo", "13"},
      {"Number Of Anti-Ship Drones Per Target", "1"},
      {"Number Of Anti-Planet Drones Per Target", "2"},
      {"Maximum Anti-Ship Drone Target System Distance", "6"},
      {"Maximum Anti-Planet Drone Target System Distance", "7"},
  };
  std::string Text = "header\n*BEGIN*\n----\n\n";
  // Without is compared with the whole key. A misspelt key drops nothing, and the test would then
  // load a full record.
  for (const auto& Field : Fields)
    if (Field.first != Without) Text += Field.first + " := " + Field.second + "\n";
  return Text + "\n*END*\n";
}

// Writes 14 division blocks whatever Divisions says; that number only goes into the count line.
// Division N allows N x 10 ships and keeps N fleets, so division 10 reads as 100 ships and 10
// fleets, and a value shows which block it came from.
std::string Fleets_Text(int32_t Divisions, const std::string& Formation, const std::string& Strategy) {
  std::string Text = "header\n*BEGIN*\n----\n\nFleets Num Divisions := " + std::to_string(Divisions) + "\n";
  for (int32_t N = 1; N <= 14; ++N) {
    const std::string P = "Fleets Div " + std::to_string(N);
    Text += P + " Max Amount of Ships := " + std::to_string(N * 10) + "\n";
    Text += P + " Max Amount of Planets := 0\n";
    Text += P + " Num Fleets := " + std::to_string(N) + "\n";
  }
  Text += "Fleets Percentage of Ships For Fleets := 60\n";
  Text += "Fleets Dont Use For Num Turns := 10\n";
  Text += "Fleets Default Formation := " + Formation + "\n";
  Text += "Fleets Default Strategy := " + Strategy + "\n";
  Text += "Percentage of Fleets to use for defense := 50\n";
  return Text + "\n*END*\n";
}

// The order of Names matters: a stratagem's number is its place in the file, counted from 1, and
// the fleet settings store that number.
std::string Strategies_Text(const std::vector<std::string>& Names) {
  std::string Text = "header\n*BEGIN*\n----\n\n";
  for (const std::string& Name : Names) Text += "Name := " + Name + "\n\n";
  return Text + "*END*\n";
}

// Adds the tables that the base fixture does not name: formations are emptied before and after
// each test, planet sizes after it. Tests here rely on starting without formations, because an
// empty list turns off the check of formation names.
class AIScriptsTest : public TAI_Script_Test {
protected:
  void SetUp() override {
    TAI_Script_Test::SetUp();
    Free_Formations();
  }
  // The tables of this class go first, while the test's own program folder and path settings are
  // still in place; the base puts the saved ones back last.
  void TearDown() override {
    Clear_Planet_Sizes();
    Free_Formations();
    TAI_Script_Test::TearDown();
  }
  // Empire P with the stratagems named.
  void Make_Empire(uint8_t P, const std::vector<std::string>& Names) {
    // The empire number is part of the file name, so two empires in one test keep separate
    // strategy files.
    Tree.Write("strat" + std::to_string(P) + ".txt", Strategies_Text(Names));
    TEmpire& Empire = Empires().Create(P);
    // The error lines returned are dropped here. A test that cares about them has to call the
    // loader itself, as the shipped script test does.
    Empire.Stratagems->Load_Strategies_File(Tree.Path() + "strat" + std::to_string(P) + ".txt");
  }
};

}  // namespace

TEST_F(AIScriptsTest, SettingsReadEveryKeyAndAMissingKeyIsOneErrorLine) {
  Tree.Write("ai/full/full_AI_Settings.txt", Settings_Text());
  // The file was written with forward slashes, while Ai() asks for it with a backslash, so this
  // also checks that the loader finds it under the game's way of writing names.
  ASSERT_TRUE(Load_AI_Settings(Ai("full\\full_AI_Settings.txt")));
  const TAI_Settings& S = *AI_Settings();
  // The keys count from 1 and the arrays from 0: "Start 2 Amount" with 400 lands in index 1, and
  // "Start 1 Num Turns" with 10 in index 0.
  EXPECT_EQ(S.Max_Tonnage_Amount[1], 400);
  EXPECT_EQ(S.Max_Tonnage_Num_Turns[0], 10);
  EXPECT_EQ(S.Turns_To_Wait_Until_Next_Attack, 7);
  EXPECT_EQ(S.Maximum_Intelligence_Point_Generation, 2000);
  EXPECT_FALSE(S.Angry_Over_Allied_Colonizable_Planets);
  EXPECT_TRUE(S.Angry_Over_Enemy_Colonizable_Planets);
  EXPECT_EQ(S.Personality_Group, 4);
  EXPECT_TRUE(S.Ships_Avoid_Minefields);
  EXPECT_TRUE(S.Clear_Orders_On_Enemy);
  EXPECT_EQ(S.Anti_Planet_Drone_Max_Distance, 7);
  EXPECT_TRUE(Shown().empty());

  // Without "Personality Group": everything else still read, one line shown
  // under the name as given, the group left at its default.
  Tree.Write("ai/nogroup/nogroup_AI_Settings.txt", Settings_Text("Personality Group"));
  const std::string Name = Ai("nogroup\\nogroup_AI_Settings.txt");
  // False means that an error was shown, not that nothing was loaded: the holder is filled all the
  // same, as the checks below show.
  EXPECT_FALSE(Load_AI_Settings(Name));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Settings Errors: " + Name);
  EXPECT_EQ(Shown()[0].Lines, std::vector<std::string>{"Could not find field \"Personality Group\" in record \"Settings\"."});
  ASSERT_NE(AI_Settings(), nullptr);
  // The load before this one read group 4. Finding 0 here shows that a new record starts from its
  // defaults and keeps nothing of the previous file.
  EXPECT_EQ(AI_Settings()->Personality_Group, 0);
  EXPECT_EQ(AI_Settings()->Anti_Planet_Drone_Max_Distance, 7);
}

TEST_F(AIScriptsTest, TheSameSettingsFileIsReadOnceWhateverTheCaseOfItsName) {
  Tree.Write("ai/s/s_ai_settings.txt", Settings_Text());
  ASSERT_TRUE(Load_AI_Settings(Ai("s\\s_ai_settings.txt")));
  // A change on disk is not seen while the same file counts as loaded.
  Tree.Write("ai/s/s_ai_settings.txt", Settings_Text("", 55));
  // True is also the answer when nothing is read. The disk now says 55, and the 80 below proves
  // that the loaded record was kept.
  EXPECT_TRUE(Load_AI_Settings(Ai("S\\S_AI_Settings.TXT")));
  EXPECT_EQ(AI_Settings()->Maximum_Maintenance_Percent, 80);
  // Cleared, it is read again.
  Clear_AI_Settings();
  EXPECT_EQ(AI_Settings(), nullptr);
  // The remembered name has to go together with the record. If it stayed, the next load would take
  // the file as loaded and leave the holder empty.
  EXPECT_EQ(Loaded_AI_Settings_File(), "");
  EXPECT_TRUE(Load_AI_Settings(Ai("s\\s_ai_settings.txt")));
  EXPECT_EQ(AI_Settings()->Maximum_Maintenance_Percent, 55);
}

TEST_F(AIScriptsTest, AMissingSettingsFileIsAShownLoadFailure) {
  EXPECT_FALSE(Load_AI_Settings(Ai("Default_AI_Settings.txt")));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Settings Errors: " + Ai("Default_AI_Settings.txt"));
  // Unlike a missing key, a missing file leaves no record at all. A false result therefore covers
  // both a filled and an empty holder, and code that goes on after it must check the pointer.
  EXPECT_EQ(AI_Settings(), nullptr);
}

TEST_F(AIScriptsTest, MaintenanceLimitsAndTheAttackWait) {
  Tree.Write("ai/m.txt", Settings_Text());
  ASSERT_TRUE(Load_AI_Settings(Ai("m.txt")));
  // The limits are read from the empire's ministers' work area.
  TMinisters& Work = *Empires().Create(1).Ministers;
  // Income takes a leading 0 before the three resources, while the limit amounts start at the
  // first resource. With 80 percent allowed, 1000 income gives a limit of 800: 800 passes and 801
  // is over. The far limit behaves the same way, with 1000 passing and 1001 over.
  Work.Income = {0, 1000, 1000, 1000};
  struct TCase {
    TResource_Amounts Limit;
    bool Over;
    bool Far_Over;
  };
  const TCase Cases[] = {
      {{800, 800, 800}, false, false},   // at the limit is not above it
      {{0, 801, 0}, true, false},        // one resource is enough; far limit is 1000
      {{0, 0, 1001}, true, true},
      {{1000, 0, 0}, true, false},
  };
  for (const TCase& C : Cases) {
    Work.Limit_Maintenance = C.Limit;
    EXPECT_EQ(AI_Settings()->Maintenance_Over_Limit(1), C.Over) << C.Limit[0] << " " << C.Limit[1] << " " << C.Limit[2];
    EXPECT_EQ(AI_Settings()->Maintenance_Far_Over_Limit(1), C.Far_Over) << C.Limit[0] << " " << C.Limit[1];
  }
  EXPECT_EQ(AI_Settings()->Get_Attack_Wait_Turns(), 7);
  Game_Options().Team_Mode = true;
  // Team Mode overrides the 7 turns from the file. The fixture turns the mode off again after the
  // test.
  EXPECT_EQ(AI_Settings()->Get_Attack_Wait_Turns(), 1);
}

TEST_F(AIScriptsTest, FleetSettingsReadTenDivisionsAtMostAndNamesAsNumbers) {
  Formations.Put_Last(1, std::make_unique<TFormation>());
  Formations[1].Name = "Wedge";
  Formations.Put_Last(2, std::make_unique<TFormation>());
  Formations[2].Name = "Ring";
  Formations.Put_Last(3, std::make_unique<TFormation>());
  Formations[3].Name = "Wedge";
  Empire_Count = 2;
  Make_Empire(1, {"Alpha", "Beta", "Gamma"});
  Make_Empire(2, {"Gamma", "Alpha"});

  Tree.Write("ai/f.txt", Fleets_Text(14, "Wedge", "Gamma"));
  ASSERT_TRUE(Load_AI_Fleet_Settings(Ai("f.txt"), 1));
  const TAI_Fleet_Settings* F = AI_Fleet_Settings();
  // The file declares 14 divisions and has blocks for all of them, but 10 are kept. The surplus is
  // no error: the load succeeded and no list is shown at the end.
  EXPECT_EQ(F->Num_Divisions, 10);
  EXPECT_EQ(F->Get_Division(10).Num_Fleets, 10);
  // Divisions are numbered from 1 to Num_Divisions, and asking beyond that throws instead of
  // returning an empty division.
  EXPECT_THROW(F->Get_Division(11), ERule_Table_Error);
  EXPECT_EQ(F->Default_Formation, 3);  // the last formation of that name
  EXPECT_EQ(F->Default_Strategy, 3);
  EXPECT_EQ(F->Percentage_Of_Ships_For_Fleets, 60);
  EXPECT_EQ(F->Percentage_Of_Fleets_For_Defense, 50);

  // The same file for another empire is read again: the strategy is a
  // number in that empire's own list.
  ASSERT_TRUE(Load_AI_Fleet_Settings(Ai("f.txt"), 2));
  EXPECT_EQ(AI_Fleet_Settings()->Default_Strategy, 1);
  EXPECT_EQ(Loaded_AI_Fleet_Settings_Player(), 2);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AIScriptsTest, UnknownFormationOrStrategyIsABadValueUnlessTheListIsEmpty) {
  Tree.Write("ai/f.txt", Fleets_Text(1, "Phalanx", "Nothing"));
  // No formations loaded and no empire: neither name is looked at.
  EXPECT_TRUE(Load_AI_Fleet_Settings(Ai("f.txt"), 1));
  EXPECT_EQ(AI_Fleet_Settings()->Default_Formation, 1);
  EXPECT_EQ(AI_Fleet_Settings()->Default_Strategy, 1);

  Formations.Put_Last(1, std::make_unique<TFormation>());
  Formations[1].Name = "Wedge";
  Empire_Count = 1;
  Make_Empire(1, {"Alpha"});
  // The same file for the same empire would count as loaded, and the names would not be checked
  // against the lists just filled.
  Clear_AI_Fleet_Settings();
  EXPECT_FALSE(Load_AI_Fleet_Settings(Ai("f.txt"), 1));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Fleet Settings Errors: " + Ai("f.txt"));
  // Both names are reported in one list, one line each, so the first bad value does not end the
  // reading.
  EXPECT_EQ(Shown()[0].Lines.size(), 2u);
  EXPECT_EQ(AI_Fleet_Settings()->Default_Formation, 1);
}

TEST_F(AIScriptsTest, FleetsForEmpireSizeTakesTheFirstFittingDivisionWithFleets) {
  // Written out by hand because Fleets_Text cannot make these cases: division 1 keeps no fleets,
  // and division 3 is bounded by planets alone. The names x and y pass because no formations or
  // stratagems are loaded.
  Tree.Write("ai/f.txt",
             "h\n*BEGIN*\n-\n\n"
             "Fleets Num Divisions := 4\n"
             "Fleets Div 1 Max Amount of Ships := 10\nFleets Div 1 Max Amount of Planets := 0\nFleets Div 1 Num Fleets := 0\n"
             "Fleets Div 2 Max Amount of Ships := 20\nFleets Div 2 Max Amount of Planets := 0\nFleets Div 2 Num Fleets := 2\n"
             "Fleets Div 3 Max Amount of Ships := 0\nFleets Div 3 Max Amount of Planets := 5\nFleets Div 3 Num Fleets := 3\n"
             "Fleets Div 4 Max Amount of Ships := 100\nFleets Div 4 Max Amount of Planets := 0\nFleets Div 4 Num Fleets := 4\n"
             "Fleets Percentage of Ships For Fleets := 80\nFleets Dont Use For Num Turns := 20\n"
             "Fleets Default Formation := x\nFleets Default Strategy := y\n"
             "Percentage of Fleets to use for defense := 70\n\n*END*\n");
  ASSERT_TRUE(Load_AI_Fleet_Settings(Ai("f.txt"), 1));
  struct TCase {
    int32_t Date, Ships, Planets, Fleets;
  };
  // Divisions are tried in order and a bound of 0 does not keep an empire out. With 21 ships and 5
  // planets, divisions 1 and 2 are too small and division 3 fits by planets, giving 3; a sixth
  // planet leads on to division 4 and its 100 ships. At 101 ships nothing fits and the answer is
  // 0.
  const TCase Cases[] = {
      {24019, 5, 1, 0},   // too early
      {24020, 5, 1, 2},   // division 1 fits but keeps no fleets
      {24020, 20, 9, 2},
      {24020, 21, 5, 3},  // planet bound of division 3
      {24020, 21, 6, 4},
      {24020, 101, 6, 0},
  };
  for (const TCase& C : Cases) {
    Game_Date = C.Date;
    EXPECT_EQ(Fleets_For_Empire_Size(C.Ships, C.Planets), C.Fleets) << C.Date << " " << C.Ships << " " << C.Planets;
  }

  struct TShare_Case {
    int32_t Fleet_Ships, Fleet_Count, Total_Ships, Share;
    bool Needs;
  };
  // The percentage is split evenly among the fleets and then taken of all ships: 80 / 2 is 40
  // percent, and of 10 ships that is 4. A fleet of 3 needs more, a fleet of 4 does not. With no
  // fleets the division must be avoided and the share is 0.
  const TShare_Case Shares[] = {
      {3, 2, 10, 4, true},   // 80 / 2 / 100 * 10
      {4, 2, 10, 4, false},
      {0, 3, 10, 2, true},   // 2.66 truncated
      {0, 0, 10, 0, false},  // no fleets: nothing to fill
  };
  for (const TShare_Case& C : Shares) {
    // Starts at -1 so that a call which leaves the share unset fails, most of all in the case
    // without fleets, where 0 is expected.
    int32_t Share = -1;
    EXPECT_EQ(Fleet_Needs_More_Ships(C.Fleet_Ships, C.Fleet_Count, C.Total_Ships, Share), C.Needs) << C.Fleet_Count;
    EXPECT_EQ(Share, C.Share) << C.Fleet_Count;
  }
}

TEST_F(AIScriptsTest, DefaultListsLoadAndClearInTheirOrder) {
  Tree.Write("ai/Default_AI_Settings.txt", Settings_Text());
  // The other default files are missing: each loader shows its error list,
  // whose title says which loader ran on which file.
  std::vector<std::string> Calls;
  // This takes the place of the recording hook, so the order of the loaders is read from Calls and
  // not from Shown().
  Interface_Hooks().Show_Data_File_Errors = [&Calls](const std::vector<std::string>&, const std::string& Title) {
    static const std::vector<std::pair<std::string, std::string>> Kinds = {
        {"Ai Anger Errors: ", "anger"},
        {"Ai Construction Facilities Errors: ", "facilities"},
        {"Ai Construction Vehicles Errors: ", "vehicles"},
        {"Ai Politics Errors: ", "politics"},
        {"Errors in Ai Research: ", "research"},
        {"Ai Script Errors: ", "speech"},
        {"Ai Planet Types Errors: ", "planet types"},
    };
    // A title of no listed kind adds nothing, so a loader with a new title has to be entered in
    // Kinds before its place in the order is checked.
    for (const auto& Kind : Kinds)
      if (Title.rfind(Kind.first, 0) == 0)
        Calls.push_back(Kind.second + " " + Title.substr(Title.find_last_of("\\/") + 1));
  };
  // The result is true although seven default files are missing, so it does not tell whether every
  // list was loaded.
  EXPECT_TRUE(Load_Default_AI_Lists());
  EXPECT_EQ(Calls, (std::vector<std::string>{"anger default_ai_anger.txt", "facilities default_ai_construction_facilities.txt",
                                             "vehicles default_ai_construction_vehicles.txt",
                                             "politics default_ai_politics.txt", "research default_ai_research.txt",
                                             "speech default_ai_speech.txt", "planet types default_ai_planet_types.txt"}));
  ASSERT_NE(AI_Settings(), nullptr);
  EXPECT_EQ(AI_Settings()->Personality_Group, 4);

  // Cleared, every holder is empty and has forgotten its file.
  Clear_Default_AI_Lists();
  EXPECT_EQ(AI_Settings(), nullptr);
  EXPECT_EQ(Loaded_AI_Settings_File(), "");
  EXPECT_EQ(Loaded_AI_Anger_File(), "");
  EXPECT_EQ(Loaded_AI_Politics_File(), "");
  EXPECT_EQ(Loaded_AI_Research_File(), "");
  EXPECT_EQ(Loaded_AI_Speech_File(), "");
  EXPECT_EQ(Loaded_AI_Construction_Facilities_File(), "");
  EXPECT_EQ(Loaded_AI_Construction_Vehicles_File(), "");
  EXPECT_EQ(Loaded_AI_Planet_Types_File(), "");
}

// The shipped AI folder: the default settings, fleets and strategies load
// with no error line, and the fleets' formation and strategy exist.
TEST_F(AIScriptsTest, ShippedDefaultScriptsLoadCleanly) {
  const std::filesystem::path Source(ORQ_SOURCE_DIR);
  // The links put the shipped folders under the temporary program folder, so the scripts are found
  // through the same path settings as in a game.
  std::filesystem::create_directory_symlink(Source / "data", Tree.Path() + "data");
  std::filesystem::create_directory_symlink(Source / "ai", Tree.Path() + "ai");
  // These tables must be loaded before the scripts that name their entries. Without formations,
  // for example, a wrong formation name in the fleet file would pass unnoticed.
  ASSERT_TRUE(Load_Formations());
  ASSERT_TRUE(Load_Planet_Sizes());  // the planet types name planet sizes
  ASSERT_TRUE(Load_Tech_Areas());  // the research script names tech areas
  Empire_Count = 1;
  TEmpire& Empire = Empires().Create(1);
  // The stratagems come before the fleet settings for the same reason: the default strategy is
  // looked up in this empire's list and kept as a number.
  const std::vector<std::string> Strategy_Errors =
      Empire.Stratagems->Load_Strategies_File(Empire.Ministers->Get_Strategies_File());
  EXPECT_TRUE(Strategy_Errors.empty());
  EXPECT_GT(Empire.Stratagems->Count(), 0);
  // A troop-carrying fleet of a computer empire needs a stratagem that
  // lands its troops; every shipped strategies file has one.
  EXPECT_NE(Empire.Stratagems->Find_Drop_Troops(), 0);
  for (const char* Folder : {"ai", "race_ai"})
    for (const auto& File : std::filesystem::recursive_directory_iterator(Source / Folder))
      if (File.is_regular_file() && File.path().filename().string().find("_AI_Strategies.txt") != std::string::npos) {
        // A fresh list for each file, so a troop-landing stratagem from one file cannot make up
        // for its absence in another.
        TEmpire_Stratagem_List Own;
        EXPECT_TRUE(Own.Load_Strategies_File(File.path().string()).empty()) << File.path();
        EXPECT_NE(Own.Find_Drop_Troops(), 0) << File.path();
      }

  EXPECT_TRUE(Load_Default_AI_Lists());
  EXPECT_NE(AI_Settings(), nullptr);
  EXPECT_TRUE(Load_AI_Fleet_Settings(Empire.Ministers->Get_Fleets_File(), 1));
  EXPECT_TRUE(Load_AI_Design_Creation(Empire.Ministers->Get_Design_Creation_File(), 1));
  // Each recorded list becomes a failure with its title and lines, so the output names the script
  // and field at fault, and the checks below still run.
  for (const TRecorded_Error_List& List : Shown()) {
    std::string Text = List.Title;
    for (const std::string& Line : List.Lines) Text += "\n  " + Line;
    ADD_FAILURE() << Text;
  }
  const TAI_Fleet_Settings& F = *AI_Fleet_Settings();
  // Checked by name because the stored numbers depend on the order of the entries in the data
  // files.
  EXPECT_EQ(Formations[F.Default_Formation].Name, "Wedge");
  EXPECT_EQ(Empire.Stratagems->Get(F.Default_Strategy)->Get_Name(), "Measured Advance");
  EXPECT_GT(AI_Construction_Vehicles_Count(), 0);
  EXPECT_GT(AI_Construction_Facilities_Count(), 0);
  EXPECT_GT(AI_Planet_Types_Count(), 0);

  EXPECT_NE(AI_Anger(), nullptr);
  EXPECT_NE(AI_Political_Decisions(), nullptr);
  ASSERT_NE(AI_Script(), nullptr);
  for (int32_t Type = 1; Type <= 38; ++Type) EXPECT_FALSE(AI_Script()->Send[static_cast<size_t>(Type)].empty()) << Type;
  // Every strategic state has research goals.
  for (int32_t State = 1; State <= 10; ++State) {
    bool Found = false;
    for (int32_t R = 1; R <= AI_Research_Count(); ++R) Found = Found || AI_Research(R).Matches_AI_State(State);
    EXPECT_TRUE(Found) << Get_AI_State_Name(State);
  }
  // The basic roles have design types.
  std::vector<int32_t> Types;
  for (int32_t D = 1; D <= AI_Design_Creation_Count(); ++D) Types.push_back(AI_Design_Creation(D).Design_Type);
  for (const char* Role : {"Attack Ship", "Defense Ship", "Carrier", "Colony (Rock)", "Troop Transport", "Defense Base",
                           "Fighter", "Mine", "Satellite", "Troop"}) {
    // The role is turned into its number through the game's own names, so reordering the design
    // types does not break this check.
    const int32_t Type = Last_Number_Named(Role, 39, [](int32_t K) { return Design_Type_Name(K); });
    EXPECT_NE(std::find(Types.begin(), Types.end(), Type), Types.end()) << Role;
  }

  // A human empire keeps the human default strategies; its design minister
  // and fleets read the same scripts without a bad strategy name.
  Empire_Count = 2;
  TEmpire& Human = Empires().Create(2);
  EXPECT_TRUE(Human.Stratagems->Load_Strategies_File(Path_Settings->Get_Default_Strategies_File()).empty());
  // The holder now belongs to empire 2. F was taken for empire 1 and must not be used from here
  // on.
  EXPECT_TRUE(Load_AI_Fleet_Settings(Human.Ministers->Get_Fleets_File(), 2));
  EXPECT_TRUE(Load_AI_Design_Creation(Human.Ministers->Get_Design_Creation_File(), 2));
  // Neither fixture's TearDown names the tech areas, so the test that loaded them empties them
  // itself.
  Clear_Tech_Areas();
}

// Every shipped race's own settings load cleanly, and no two races share a
// personality group (the random race pick spreads them by group).
TEST_F(AIScriptsTest, ShippedRaceSettingsLoadCleanlyWithTheirOwnGroups) {
  std::vector<int32_t> Groups;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(std::string(ORQ_SOURCE_DIR) + "/race_ai")) {
    if (!Entry.is_regular_file()) continue;
    const std::string Name = Entry.path().filename().string();
    const std::string Set = Entry.path().parent_path().filename().string();
    // Each file in the race folders has to start with the name of its own folder, as
    // zorn_AI_Settings.txt does in a folder zorn, because the ministers build file names that way.
    EXPECT_EQ(Name.rfind(Set + "_AI_", 0), 0u) << Name;
    if (Name != Set + "_AI_Settings.txt") continue;
    // Each race is copied to the same race.txt, so without this clearing the second race would
    // count as loaded and the first race's group would be collected again.
    Clear_AI_Settings();
    Tree.Write("race.txt", "");
    std::filesystem::copy_file(Entry.path(), Tree.Path() + "race.txt", std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(Load_AI_Settings(Tree.Path() + "race.txt")) << Name;
    ASSERT_NE(AI_Settings(), nullptr) << Name;
    Groups.push_back(AI_Settings()->Personality_Group);
  }
  EXPECT_TRUE(Shown().empty());
  // Guards the check below, which would also pass if the walk had found no settings at all.
  EXPECT_EQ(Groups.size(), 10u);
  std::sort(Groups.begin(), Groups.end());
  // std::unique compares neighbours only, hence the sort. It returns the end of the list just when
  // nothing was removed: 1, 2, 3 passes, while 1, 2, 2 ends one place earlier.
  EXPECT_EQ(std::unique(Groups.begin(), Groups.end()), Groups.end());
}

// A style that is no plain folder name (a saved empire may carry anything)
// counts as no style: the race's own file, not the default one.
TEST_F(AIScriptsTest, AStyleThatIsNoPlainNameFallsBackToTheRaceFile) {
  Tree.Write("pictures/races/zorn/zorn_AI_Settings.txt", Settings_Text());
  Tree.Write("ai/calm/calm_AI_Settings.txt", Settings_Text());
  TEmpire Empire;
  Empire.Set_Race("Zorn");
  TMinisters& M = *Empire.Ministers;
  // The race and style parts of the path are expected in lower case, although the race is set as
  // "Zorn" and the file was written with capitals.
  const std::string Race_File = Program_Folder + "pictures/races/zorn/zorn_ai_settings.txt";
  // Makes the separators equal, so the comparison is about the folder and file chosen and not
  // about how the path is written.
  auto Slashed = [](std::string Path) {
    std::replace(Path.begin(), Path.end(), '\\', '/');
    return Path;
  };
  // The second name would lead back to the existing calm folder, so testing whether the file
  // exists is not enough: the form of the name itself has to be checked.
  for (const std::string Bad : {"..\\calm", "calm/../calm", "C:calm", ".."}) {
    M.Set_Style(Bad);
    EXPECT_EQ(Slashed(M.Get_Settings_File()), Race_File) << Bad;
  }
  // A plain name on the same ministers is taken up again, so the refused ones leave nothing
  // behind.
  M.Set_Style("Calm");
  EXPECT_EQ(Slashed(M.Get_Settings_File()), Program_Folder + "ai/calm/calm_ai_settings.txt");
}
