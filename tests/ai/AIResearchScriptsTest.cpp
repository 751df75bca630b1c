/*
 * Checks how AI script text becomes research and design-creation records, and how a
 * design-creation record then picks weapons, components and hulls. Each loading test writes a
 * small script into the fixture's temporary tree, loads it, and compares both the stored numbers
 * and the error dialogs captured by the headless interface. Names resolve to positions in global
 * rule tables or in an empire's own stratagem list, so tables and empires have to be filled before
 * the text that names them is loaded. The later tests skip the script and set a record's fields
 * directly.
 */
#include "ai/AIResearchScripts.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIScriptTestFolder.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/AbilityTypes.h"
#include "foundation/Globals.h"
#include "foundation/RuleTable.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"

namespace {

using TFields = std::vector<std::pair<std::string, std::string>>;

// Builds a whole script: the preamble up to *BEGIN*, one "key := value" line per field, a blank
// line closing each record, then *END*. Fields keep the order given, and an empty list gives a
// file with no records.
std::string Records_Text(const std::vector<TFields>& Records) {
  std::string Text = "header\n*BEGIN*\n----\n\n";
  for (const TFields& Fields : Records) {
    for (const auto& Field : Fields) Text += Field.first + " := " + Field.second + "\n";
    Text += "\n";
  }
  return Text + "*END*\n";
}

// A design-creation record; Changes replace (or, with an empty value,
// drop) fields of the plain attack-ship record.
TFields Design_Fields(const TFields& Changes = {}) {
  TFields F = {{"Name", "Striker"},
               {"Design Type", "Attack Ship"},
               {"Vehicle Type", "Ship"},
               {"Default Strategy", "Charge"},
               {"Size Minimum Tonnage", "100"},
               {"Size Maximum Tonnage", "500"},
               {"Num Must Have At Least 1 Ability", "2"},
               {"Must Have Ability 1", "Ship Bridge"},
               {"Must Have Ability 2", "Armor"},
               {"Minimum Speed", "3"},
               {"Desired Speed", "5"}};
  // Five numbered picks per group. The majority picks come out as 4, 2, 0, 0, 0 and the secondary
  // picks as 6, 0, 0, 0, 0, where 0 means no family.
  for (int32_t I = 1; I <= 5; ++I) F.emplace_back("Majority Weapon Family Pick " + std::to_string(I), I == 1 ? "4" : I == 2 ? "2" : "0");
  for (int32_t I = 1; I <= 5; ++I) F.emplace_back("Secondary Weapon Family Pick " + std::to_string(I), I == 1 ? "6" : "0");
  F.insert(F.end(), {{"Shields Spaces Per One", "4"},
                     {"Armor Spaces Per One", "3"},
                     {"Majority Comp Spaces Per One", "2"},
                     {"Majority Comp Ability", "Weapon"},
                     {"Secondary Comp Spaces Per One", "5"},
                     {"Secondary Comp Ability", "None"},
                     {"Num Misc Abilities", "1"},
                     {"Misc Ability 1 Name", "Cargo Storage"},
                     {"Misc Ability 1 Spaces Per One", "7"}});
  // Changes apply in turn to the first field of the same name. A name that isn't in the plain
  // record is appended, which is how a test can add a key such as "Must Have Ability 3".
  for (const auto& Change : Changes) {
    bool Found = false;
    for (auto It = F.begin(); It != F.end(); ++It)
      if (It->first == Change.first) {
        Found = true;
        if (Change.second.empty())
          F.erase(It);
        else
          It->second = Change.second;
        // Leaving the loop here is required, not just quicker: erase invalidates the iterator, so
        // the loop must not advance it.
        break;
      }
    if (!Found) F.push_back(Change);
  }
  return F;
}

// Shared fixture. The rule tables are global, so they are emptied both before and after each test;
// otherwise entries from one test would shift the numbers another one expects.
class AIResearchScriptsTest : public TAI_Script_Test {
protected:
  // The base fixture is set up first and torn down last, so the tables are cleared while its
  // environment still exists.
  void SetUp() override {
    TAI_Script_Test::SetUp();
    Clear_Rule_Data();
  }
  void TearDown() override {
    Clear_Rule_Data();
    TAI_Script_Test::TearDown();
  }
  static void Clear_Rule_Data() {
    Tech_Areas.Clear();
    Ship_Components.Clear();
    Vehicle_Sizes.Clear();
  }

  static void Add_Tech_Area(const std::string& Name) {
    auto Area = std::make_unique<TTech_Area>();
    Area->Name = Name;
    Area->Maximum_Level = 10;
    // Entries are numbered from 1 in the order added, and the next number is Count() + 1. Tests
    // rely on this: the third area added is tech area 3.
    Tech_Areas.Put_Last(Tech_Areas.Count() + 1, std::move(Area));
  }
  // Empire P with the stratagems named.
  void Make_Empire(uint8_t P, const std::vector<std::string>& Names) {
    // The order of Names fixes the stratagem numbers: {"Hold", "Charge"} makes "Charge" number 2.
    // The file is loaded before this returns, so the next call can overwrite the same strat.txt.
    std::string Text = "header\n*BEGIN*\n----\n\n";
    for (const std::string& Name : Names) Text += "Name := " + Name + "\n\n";
    Tree.Write("strat.txt", Text + "*END*\n");
    // Raises the count but doesn't lower it, so empires can be made in any order.
    if (Empire_Count < P) Empire_Count = P;
    TEmpire& Empire = Empires().Create(P);
    Empire.Stratagems->Load_Strategies_File(Tree.Path() + "strat.txt");
  }
};

}  // namespace

TEST_F(AIResearchScriptsTest, ResearchRecordsNameTheirAreaAndStates) {
  Add_Tech_Area("Propulsion");
  Add_Tech_Area("Optics");
  Add_Tech_Area("Propulsion");  // the last of a name counts
  // The first record is complete. The second names an unknown area and lacks its minimum percent,
  // so it should give exactly two error lines. The file is written as r.txt but requested as R.txt
  // to show that case in the name doesn't matter.
  Tree.Write("ai/r.txt", Records_Text({{{"Tech Area Name", "Propulsion"},
                                        {"AI State", "Exploration/Infrastructure"},
                                        {"Tech Area Level", "3"},
                                        {"Tech Area Min Percent", "15"}},
                                       {{"Tech Area Name", "Optix"},
                                        {"AI State", "Prepare for Attack"},
                                        {"Tech Area Level", "2"}}}));
  EXPECT_FALSE(Load_AI_Research(Ai("R.txt")));
  ASSERT_EQ(Shown().size(), 1u);
  // The title carries the lower-cased name; errors name the record by its area.
  EXPECT_EQ(Shown()[0].Title, "Errors in Ai Research: " + Ai("r.txt"));
  ASSERT_EQ(Shown()[0].Lines.size(), 2u);
  EXPECT_NE(Shown()[0].Lines[0].find("Optix"), std::string::npos);
  EXPECT_EQ(Shown()[0].Lines[1], "Could not find field \"Tech Area Min Percent\" in record \"Optix\".");
  // A record with errors is still kept, with area 0 for the unknown name.
  ASSERT_EQ(AI_Research_Count(), 2);
  const TAI_Research& First = AI_Research(1);
  // "Propulsion" is both area 1 and area 3; the result is 3 because the last one counts.
  EXPECT_EQ(First.Tech_Area, 3);
  EXPECT_EQ(First.Tech_Level, 3);
  EXPECT_EQ(First.Min_Percent, 15);
  EXPECT_EQ(AI_Research(2).Tech_Area, 0);
  // Records are numbered from 1, so 3 is just past the end of two records.
  EXPECT_THROW(AI_Research(3), ERule_Table_Error);

  // States match by name anywhere in the text, case-sensitively; "Attack"
  // is part of "Prepare for Attack".
  for (int32_t State = 1; State <= 10; ++State)
    EXPECT_EQ(First.Matches_AI_State(State), State <= 2) << State;
  // The text "Prepare for Attack" contains the names of both states 3 and 4, so one record serves
  // both. State 0 matches nothing.
  EXPECT_TRUE(AI_Research(2).Matches_AI_State(3));
  EXPECT_TRUE(AI_Research(2).Matches_AI_State(4));
  EXPECT_FALSE(AI_Research(2).Matches_AI_State(0));
  EXPECT_FALSE(AI_State_Text_Matches("exploration", 1));

  // Loaded once while the name is the same.
  EXPECT_TRUE(Load_AI_Research(Ai("r.TXT")));
  // The file still has its two errors, so a real second read would have returned false and shown
  // another dialog. True with one dialog proves the load was skipped.
  EXPECT_EQ(Shown().size(), 1u);
  Clear_AI_Research();
  EXPECT_EQ(AI_Research_Count(), 0);
}

TEST_F(AIResearchScriptsTest, DesignCreationReadsTheLoadingPlayersStratagems) {
  // "Charge" is number 1 for player 1 and number 2 for player 2, so the same script must give
  // different strategy numbers depending on who loads it.
  Make_Empire(1, {"Charge", "Kamikaze"});
  Make_Empire(2, {"Hold", "Charge"});
  Tree.Write("ai/d.txt", Records_Text({Design_Fields(),
                                       Design_Fields({{"Name", "Rammer"}, {"Default Strategy", "Ram"},
                                                      {"Vehicle Type", "Drone"}, {"Design Type", "Anti-Ship Drone"}})}));
  EXPECT_TRUE(Load_AI_Design_Creation(Ai("d.txt"), 1));
  EXPECT_EQ(Shown().size(), 0u) << "player 1 has every stratagem";
  ASSERT_EQ(AI_Design_Creation_Count(), 2);
  const TAI_Design_Type_Creation& D = AI_Design_Creation(1);
  EXPECT_EQ(D.Name, "Striker");
  EXPECT_EQ(D.Design_Type, 1);
  EXPECT_EQ(D.Vehicle_Type, Vehicle_Type_Ship);
  EXPECT_EQ(D.Default_Strategy, 1);
  // The ability names are stored as their numbers, in script order: "Ship Bridge" is 55 and
  // "Armor" is 101.
  EXPECT_EQ(D.Must_Have_Abilities, (std::vector<uint16_t>{55, 101}));
  EXPECT_EQ(D.Majority_Weapon_Families[0], 4);
  EXPECT_EQ(D.Majority_Weapon_Families[1], 2);
  EXPECT_EQ(D.Secondary_Weapon_Families[0], 6);
  EXPECT_EQ(D.Majority_Ability, AI_Weapon_Ability);
  EXPECT_EQ(D.Secondary_Ability, 0);
  EXPECT_EQ(D.Misc_Abilities, std::vector<uint16_t>{30});
  EXPECT_EQ(D.Misc_Spaces_Per_One, std::vector<int32_t>{7});
  // "Ram" falls back to "Kamikaze".
  EXPECT_EQ(AI_Design_Creation(2).Default_Strategy, 2);
  EXPECT_EQ(AI_Design_Creation(2).Vehicle_Type, Vehicle_Type_Drone);
  EXPECT_EQ(AI_Design_Creation(2).Design_Type, 38);

  // Read again for player 2 (no name check): its own numbers, and its
  // missing stratagems reported.
  EXPECT_FALSE(Load_AI_Design_Creation(Ai("d.txt"), 2));
  // The value changed from 1 to 2, which shows that the records were replaced using player 2's
  // list.
  EXPECT_EQ(AI_Design_Creation(1).Default_Strategy, 2);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Design Creation Errors: " + Ai("d.txt"));
  // Only the second record fails: player 2 has "Charge", but neither "Ram" nor its fallback
  // "Kamikaze".
  ASSERT_EQ(Shown()[0].Lines.size(), 1u);
  EXPECT_NE(Shown()[0].Lines[0].find("Ram"), std::string::npos);
}

TEST_F(AIResearchScriptsTest, DesignCreationBadNames) {
  Make_Empire(1, {"Charge"});
  // A misspelt majority ability is 0 silently; a misspelt must-have ability
  // is reported and left 0; a missing must-have key is reported and leaves
  // 0; the list keeps its count.
  Tree.Write("ai/d.txt", Records_Text({Design_Fields({{"Majority Comp Ability", "Wepon"},
                                                      {"Num Must Have At Least 1 Ability", "3"},
                                                      {"Must Have Ability 2", "Armour"},
                                                      {"Design Type", "Attack ship"},
                                                      {"Vehicle Type", "Starship"},
                                                      {"Misc Ability 1 Name", "Cargo"}})}));
  EXPECT_FALSE(Load_AI_Design_Creation(Ai("d.txt"), 1));
  ASSERT_EQ(Shown().size(), 1u);
  const std::vector<std::string>& Lines = Shown()[0].Lines;
  // Six things are wrong but five are reported, because "Wepon" passes silently. The lines follow
  // the order in which fields are read: design type, vehicle type, must-have abilities, then misc
  // abilities.
  ASSERT_EQ(Lines.size(), 5u);
  EXPECT_NE(Lines[0].find("Attack ship"), std::string::npos);
  EXPECT_NE(Lines[1].find("Starship"), std::string::npos);
  EXPECT_NE(Lines[2].find("Armour"), std::string::npos);
  EXPECT_EQ(Lines[3], "Could not find field \"Must Have Ability 3\" in record \"Striker\".");
  EXPECT_NE(Lines[4].find("Cargo"), std::string::npos);
  const TAI_Design_Type_Creation& D = AI_Design_Creation(1);
  EXPECT_EQ(D.Majority_Ability, 0);
  EXPECT_EQ(D.Design_Type, 0);
  EXPECT_EQ(D.Vehicle_Type, 0);
  // The count of 3 sets the length even though just one name resolves. The misspelt second entry
  // and the absent third both hold 0, so positions still match the script's numbering.
  EXPECT_EQ(D.Must_Have_Abilities, (std::vector<uint16_t>{55, 0, 0}));
  EXPECT_EQ(D.Misc_Abilities, std::vector<uint16_t>{0});

  // Counts are held to 0..1000: a huge one cannot run the reader for ever.
  Headless_Interface_Log().Clear();
  // Two billion is cut to 1000 and -4 is raised to 0.
  Tree.Write("ai/d.txt", Records_Text({Design_Fields({{"Num Misc Abilities", "2000000000"},
                                                      {"Num Must Have At Least 1 Ability", "-4"}})}));
  // The load fails because the script has a name for misc ability 1 alone, while the clamped count
  // asks for 1000.
  EXPECT_FALSE(Load_AI_Design_Creation(Ai("d.txt"), 1));
  EXPECT_EQ(AI_Design_Creation(1).Misc_Count, Max_Script_List_Count);
  EXPECT_EQ(AI_Design_Creation(1).Misc_Abilities.size(), 1000u);
  EXPECT_EQ(AI_Design_Creation(1).Misc_Abilities[0], 30);
  EXPECT_EQ(AI_Design_Creation(1).Must_Have_Count, 0);
  // The must-have keys are still in the script, but a count of 0 means none of them is read.
  EXPECT_TRUE(AI_Design_Creation(1).Must_Have_Abilities.empty());

  // A player without stratagems: the bad value, strategy 0.
  Headless_Interface_Log().Clear();
  Tree.Write("ai/d.txt", Records_Text({Design_Fields()}));
  // No empire 5 was made in this test, so "Charge" has no list to be found in. The load reports it
  // and carries on instead of crashing.
  EXPECT_FALSE(Load_AI_Design_Creation(Ai("d.txt"), 5));
  EXPECT_EQ(AI_Design_Creation(1).Default_Strategy, 0);
  EXPECT_EQ(Shown().size(), 1u);
}

namespace {

// Makes a hull the caller owns. The three percentages say what the hull requires, and leaving them
// at 0 gives a plain hull with no special role.
std::unique_ptr<TVehicle_Size> Hull(uint8_t Type, uint16_t Tonnage, int32_t Max_Engines, int32_t Fighter_Bays = 0,
                                    int32_t Colony = 0, int32_t Cargo = 0) {
  auto H = std::make_unique<TVehicle_Size>();
  H->Vehicle_Type = Type;
  H->Tonnage = Tonnage;
  H->Size_Requirements.Max_Engines = Max_Engines;
  H->Size_Requirements.Pct_Fighter_Bays = Fighter_Bays;
  H->Size_Requirements.Pct_Colony_Mods = Colony;
  H->Size_Requirements.Pct_Cargo = Cargo;
  return H;
}

}  // namespace

TEST_F(AIResearchScriptsTest, HullsAllowedByTypeSizeSpeedRoleAndTonnageCaps) {
  TAI_Design_Type_Creation D;
  D.Vehicle_Type = Vehicle_Type_Ship;
  D.Min_Tonnage = 100;
  D.Max_Tonnage = 500;
  D.Minimum_Speed = 4;
  D.Majority_Ability = AI_Weapon_Ability;
  struct TCase {
    std::unique_ptr<TVehicle_Size> Size;
    bool Allowed;
    const char* Why;
  };
  // Each case owns its hull through a unique_ptr and so can't be copied. An initializer list would
  // need copies, hence the separate push_back calls.
  std::vector<TCase> Cases;
  // Each case differs from an acceptable hull in one respect. Speed is judged by the engine
  // maximum: with a minimum speed of 4, 4 engines pass and 3 fail.
  Cases.push_back({Hull(Vehicle_Type_Ship, 100, 4), true, "lower bounds inclusive"});
  Cases.push_back({Hull(Vehicle_Type_Ship, 500, 9), true, "upper bound inclusive"});
  Cases.push_back({Hull(Vehicle_Type_Ship, 501, 9), false, "too heavy"});
  Cases.push_back({Hull(Vehicle_Type_Ship, 99, 9), false, "too light"});
  Cases.push_back({Hull(Vehicle_Type_Ship, 300, 3), false, "too slow"});
  Cases.push_back({Hull(Vehicle_Type_Base, 300, 9), false, "another vehicle type"});
  Cases.push_back({Hull(Vehicle_Type_Ship, 300, 9, 30), false, "a carrier hull"});
  Cases.push_back({Hull(Vehicle_Type_Ship, 300, 9, 0, 15), false, "a colony hull"});
  Cases.push_back({Hull(Vehicle_Type_Ship, 300, 9, 0, 0, 50), false, "a freighter hull"});
  for (const TCase& C : Cases) EXPECT_EQ(D.Hull_Allowed(*C.Size), C.Allowed) << C.Why;

  // A carrier type takes only hulls that require fighter bays.
  D.Majority_Ability = 32;
  EXPECT_TRUE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 300, 9, 30)));
  EXPECT_FALSE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 300, 9)));
  // Ability 98 as the majority ability makes the colony requirement compulsory, so the colony hull
  // refused above is now accepted and a plain one is refused.
  D.Majority_Ability = 98;
  EXPECT_TRUE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 300, 9, 0, 15)));
  EXPECT_FALSE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 300, 9)));
  D.Majority_Ability = 30;
  EXPECT_TRUE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 300, 9, 0, 0, 50)));
  // Requiring fighter bays doesn't help here: a cargo design wants the cargo percentage, so
  // another role's hull is refused too.
  EXPECT_FALSE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 300, 9, 30)));

  // A cap of 200 t for the first 50 turns.
  D.Majority_Ability = AI_Weapon_Ability;
  // Three caps are written, and just the first is active: 200 tons for 50 turns. The other two
  // have amount 0 and 0 turns.
  std::string Settings = "h\n*BEGIN*\n-\n\n";
  for (int32_t N = 1; N <= 3; ++N) {
    const std::string P = "Max Ship Size Tonnage From Start " + std::to_string(N);
    Settings += P + " Amount := " + (N == 1 ? "200" : "0") + "\n" + P + " Num Turns := " + (N == 1 ? "50" : "0") + "\n";
  }
  Tree.Write("ai/s.txt", Settings + "\n*END*\n");
  Load_AI_Settings(Ai("s.txt"));
  ASSERT_NE(AI_Settings(), nullptr);
  // The last date under the cap. The 50 turns run out at 24050, so at 24049 a 300-ton hull is
  // refused although the design allows up to 500, while one of exactly 200 passes.
  Game_Date = 24049;
  EXPECT_FALSE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 300, 9)));
  EXPECT_TRUE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 200, 9)));
  Game_Date = 24050;
  EXPECT_TRUE(D.Hull_Allowed(*Hull(Vehicle_Type_Ship, 300, 9)));
}

namespace {

// Requirements read the way rule files give them: tech area 1 at Level.
class TRequirement_Reader : public TData_File_Loader {
public:
  // Holds a reference to the target and doesn't own it, so the requirements must outlive the
  // reader.
  explicit TRequirement_Reader(TTech_Requirements& Target) : TData_File_Loader("req"), Target(Target) {}

protected:
  // The loader passes itself as the source of the current record's fields, so the requirements are
  // parsed by the same code path that rule files use.
  void Read_Record(int32_t) override { Target.Load(true, *this); }

private:
  TTech_Requirements& Target;
};

// Tech area 1 must already exist under the name "Weapons", since the text refers to it by name. An
// ASSERT failing in here ends this helper but not the calling test.
void Require_Level(TTech_Requirements& Requirements, uint16_t Level) {
  TRequirement_Reader Reader(Requirements);
  Reader.Load_From_Text("h\n*BEGIN*\n-\n\nNumber of Tech Req := 1\nTech Area Req 1 := Weapons\nTech Level Req 1 := " +
                        std::to_string(Level) + "\n\n*END*\n");
  // The message is evaluated only when the assertion fails, so front() isn't called on an empty
  // list.
  ASSERT_TRUE(Reader.Get_Errors().empty()) << Reader.Get_Errors().front();
  ASSERT_EQ(Requirements.Get_Level(1), Level);
}

// The next component: an ability, a weapon family (0: no weapon) and a
// required level of tech area 1 (0: none).
void Add_Component(uint16_t Ability, uint16_t Family, uint16_t Level) {
  // A family of 0 leaves the component without a weapon object, and a level of 0 leaves its
  // requirements as constructed.
  auto C = std::make_unique<TShip_Component>();
  if (Ability != 0) C->Abilities.Add_Ability(Ability, "", 0, 0);
  if (Family != 0) {
    C->Weapon_Type = 1;
    C->Weapon = std::make_unique<TWeapon_Properties>();
    C->Weapon->Weapon_Family = Family;
  }
  if (Level != 0) Require_Level(C->Requirements, Level);
  Ship_Components.Put_Last(Ship_Components.Count() + 1, std::move(C));
}

}  // namespace

TEST_F(AIResearchScriptsTest, WeaponsAndCandidatesFollowResearch) {
  // Must come before the components, whose requirements name this area.
  Add_Tech_Area("Weapons");
  Make_Empire(1, {"Charge"});
  TEmpire_Research& Research = *Empires().Get(1)->Research;
  // 1: family 4, level 1. 2: family 4, level 3. 3: family 2, level 1.
  // 4: armour. 5: cargo. 6: family 4, level 1.
  Add_Component(0, 4, 1);
  Add_Component(0, 4, 3);
  Add_Component(0, 2, 1);
  Add_Component(101, 0, 0);
  Add_Component(30, 0, 0);
  Add_Component(0, 4, 1);
  // Level 2 unlocks the components that need level 1 but not component 2, which needs 3.
  // Components 1 and 6 then tie in family 4, and the later one wins.
  Research.Set_Tech_Level(1, 2);

  // The highest researched total level wins, the later on a tie.
  EXPECT_EQ(TAI_Design_Type_Creation::Best_Weapon_Of_Family(1, 4), 6);
  EXPECT_EQ(TAI_Design_Type_Creation::Best_Weapon_Of_Family(1, 2), 3);
  EXPECT_EQ(TAI_Design_Type_Creation::Best_Weapon_Of_Family(1, 9), 0);
  Research.Set_Tech_Level(1, 3);
  // At level 3 component 2 becomes available, and its required level of 3 beats the 1 of
  // components 1 and 6 although it stands earlier than 6.
  EXPECT_EQ(TAI_Design_Type_Creation::Best_Weapon_Of_Family(1, 4), 2);
  // Back to level 2, so that component 2 and the hull needing level 3 stay locked for the rest of
  // the test.
  Research.Set_Tech_Level(1, 2);

  TAI_Design_Type_Creation D;
  D.Majority_Ability = AI_Weapon_Ability;
  // Picks are tried in order: 0 is skipped, 9 has no weapon, and 2 gives component 3. Family 4
  // would give component 6 but comes later, so it isn't used.
  D.Majority_Weapon_Families = {0, 9, 2, 4, 0};
  D.Secondary_Ability = 30;
  D.Secondary_Weapon_Families = {4, 0, 0, 0, 0};
  // A leftover value, planted to show that Choose_Weapons resets the slot. Family 4 does have a
  // weapon, but the secondary ability is cargo, so the result must be 0.
  D.Best_Components[Best_Secondary_Weapon] = 5;
  D.Choose_Weapons(1);
  // Families of 0 and families with no weapon are passed over.
  EXPECT_EQ(D.Best_Components[Best_Majority_Weapon], 3);
  EXPECT_EQ(D.Best_Components[Best_Secondary_Weapon], 0) << "the secondary is no weapon";

  // Candidates: the relevant best components in ability order.
  std::array<uint16_t, 169> Best{};
  // The array is indexed by ability number and holds component numbers, with 0 for none.
  Best[30] = 5;    // cargo: the secondary ability
  Best[101] = 4;   // armour: not wanted
  Best[150] = 3;   // a family 2 weapon listed under some type: a majority family
  Best[151] = 6;   // family 4: a majority family too
  D.Set_Best_Components(Best);
  D.Build_Candidate_Components();
  // The order comes from the ability index, 30, 150, 151, and gives components 5, 3, 6 rather than
  // ascending component numbers.
  ASSERT_EQ(D.Candidate_Components.Count(), 3);
  EXPECT_EQ(D.Candidate_Components.Get(1), 5);
  EXPECT_EQ(D.Candidate_Components.Get(2), 3);
  EXPECT_EQ(D.Candidate_Components.Get(3), 6);
  D.Must_Have_Abilities = {101};
  D.Build_Candidate_Components();
  // The must-have ability brings in the armour. The count is 4 and not 7, so a second build starts
  // the list afresh.
  EXPECT_EQ(D.Candidate_Components.Count(), 4);

  // Hulls: researched and allowed, in table order.
  auto Locked = Hull(Vehicle_Type_Ship, 300, 9);
  // Empire 1 is at level 2, so this hull is ruled out by research alone; it is otherwise the same
  // as hull 1.
  Require_Level(Locked->Requirements, 3);
  Vehicle_Sizes.Put_Last(1, Hull(Vehicle_Type_Ship, 300, 9));
  Vehicle_Sizes.Put_Last(2, std::move(Locked));
  Vehicle_Sizes.Put_Last(3, Hull(Vehicle_Type_Base, 300, 0));
  Vehicle_Sizes.Put_Last(4, Hull(Vehicle_Type_Ship, 400, 9));
  D.Vehicle_Type = Vehicle_Type_Ship;
  D.Max_Tonnage = 1000;
  D.Build_Candidate_Hulls(1);
  // Hull 2 is locked and hull 3 is a base, which leaves 1 and 4. The list holds table numbers, so
  // the gaps remain.
  ASSERT_EQ(D.Candidate_Hulls.Count(), 2);
  EXPECT_EQ(D.Candidate_Hulls.Get(1), 1);
  EXPECT_EQ(D.Candidate_Hulls.Get(2), 4);
}
