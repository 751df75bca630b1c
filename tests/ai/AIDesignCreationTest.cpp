/*
 * Runs the AI design minister for empire 1 against a prepared world and checks which ship designs
 * it adds, what they hold and when older ones are retired. Design_Record builds script records as
 * text, Write_Records stores them, Run_Design_Minister turns them into designs, and Designs_Of,
 * Describe and Problems read the outcome back. The date, the tech levels and the empire's log
 * decide whether a run makes anything, so the order in which a test changes them matters. A second
 * fixture works on Get_Next_Design_Name alone, feeding it counters, name files and names already
 * taken. Component and design tables are global, so altered entries are put back within the test.
 */
#include "ai/AIDesignCreation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ai/AISpendingWorld.h"
#include "ai/AIScriptTestFolder.h"
#include "empires/EmpireLog.h"
#include "foundation/AbilityTypes.h"
#include "foundation/CompEnhancements.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleSizes.h"
#include "turns/WorldTestSupport.h"

using namespace spending_world;

namespace {

// A design-creation record; Changes replace fields of a plain attack ship.
TFields Design_Record(const TFields& Changes = {}) {
  TFields F = {{"Name", "Striker"},
               {"Design Type", "Attack Ship"},
               {"Vehicle Type", "Ship"},
               {"Default Strategy", "Close Quarters"},
               {"Size Minimum Tonnage", "100"},
               {"Size Maximum Tonnage", "300"},
               {"Num Must Have At Least 1 Ability", "2"},
               {"Must Have Ability 1", "Ship Bridge"},
               {"Must Have Ability 2", "Standard Ship Movement"},
               {"Minimum Speed", "2"},
               {"Desired Speed", "4"}};
  // The picks give family 4 first and family 1 second, with 0 in the other three places. A test
  // that changes pick 1 to "1" therefore asks for family 1 ahead of everything else.
  for (int32_t I = 1; I <= 5; ++I)
    F.emplace_back("Majority Weapon Family Pick " + std::to_string(I), I == 1 ? "4" : I == 2 ? "1" : "0");
  for (int32_t I = 1; I <= 5; ++I) F.emplace_back("Secondary Weapon Family Pick " + std::to_string(I), "0");
  F.insert(F.end(), {{"Shields Spaces Per One", "0"},
                     {"Armor Spaces Per One", "100"},
                     {"Majority Comp Spaces Per One", "60"},
                     {"Majority Comp Ability", "Weapon"},
                     {"Secondary Comp Spaces Per One", "0"},
                     {"Secondary Comp Ability", "None"},
                     {"Num Misc Abilities", "1"},
                     {"Misc Ability 1 Name", "Supply Storage"},
                     {"Misc Ability 1 Spaces Per One", "10000"}});
  // A change replaces the value of a field that is already listed. A key that matches no field is
  // dropped without a message, so a misspelt name in a test leaves the default in place.
  for (const auto& Change : Changes)
    for (auto& Field : F)
      if (Field.first == Change.first) Field.second = Change.second;
  return F;
}

// "n x component@mount" runs, the hull and the stratagem of a design.
std::string Describe(const TVehicle_Design& D) {
  std::string Text = D.Get_Size_Name() + " (" + D.Get_Stratagem_Name() + "):";
  std::vector<std::pair<std::string, int>> Parts;
  // Component positions count from 1, and mount 0 means no mount, so it adds no "@" suffix.
  for (int32_t P = 1; P <= D.Get_Component_Count(); ++P) {
    std::string Name = Ship_Components[D.Get_Component(P)].Name;
    if (D.Get_Mount(P) != 0) Name.append("@").append(Component_Enhancements[D.Get_Mount(P)].Short_Name);
    // Only neighbours with the same name and mount are merged. A part added again later starts a
    // new run, which lets the text show the order in which the design was filled.
    if (!Parts.empty() && Parts.back().first == Name)
      ++Parts.back().second;
    else
      Parts.emplace_back(Name, 1);
  }
  for (const auto& Part : Parts) Text += " " + std::to_string(Part.second) + " " + Part.first + ";";
  return Text;
}

// Returns the messages of the design's own check; an empty list is what the tests expect of a
// design the minister made.
std::vector<std::string> Problems(const TVehicle_Design& D) {
  std::vector<std::string> Messages;
  D.Check(Messages, true);
  return Messages;
}

class AIDesignCreationTest : public AI_Spending_World {
protected:
  void Write_Records(const std::vector<TFields>& Records) {
    Write_Script("_AI_DesignCreation.txt", Script_Text(Records));
  }
  // Puts a research entry into the empire's log, which is what lets the minister run on a date
  // that is not a tenth one. Setting a tech level through Research does not do this by itself, as
  // the 24004 step below shows.
  static void Log_New_Level(uint8_t P) {
    Empire(P).Log->Add_Entry(P, 0, 0, "New Tech Level", "", 0, 0, false, 0, Log_Category_Research, 0, 0, 0);
  }
  // Keeps the order of Designs_Of, leaving out the designs marked obsolete.
  static std::vector<TVehicle_Design*> Current(uint8_t P) {
    std::vector<TVehicle_Design*> Result;
    for (TVehicle_Design* D : Designs_Of(P))
      if (!D->Get_Obsolete()) Result.push_back(D);
    return Result;
  }
};

}  // namespace

TEST_F(AIDesignCreationTest, TheFirstPassDesignsWhateverTheDateLaterOnlyOnTenthDatesOrANewLevel) {
  Empire(1).Design_Name_File = "Default.txt";
  // 24003 is not a tenth date and nothing has been logged, so these designs can only come from the
  // rule for an empire's first pass.
  Game_Date = 24003;
  Run_Design_Minister(1);
  const std::vector<TVehicle_Design*> First = Designs_Of(1);
  ASSERT_FALSE(First.empty());
  // The counter goes up by one for each design made, so on a fresh empire it equals the number of
  // designs.
  EXPECT_EQ(Ministers(1).Design_Name_Counter, First.size());
  EXPECT_EQ(First[0]->Get_Name(), "Vanguard One") << "named from the shipped default names";
  EXPECT_EQ(First[0]->Get_Type_Name(), "Attack Ship");
  for (const TVehicle_Design* D : First) {
    SCOPED_TRACE(D->Get_Type_Name());
    EXPECT_TRUE(D->Is_Buildable());
    EXPECT_EQ(Problems(*D), std::vector<std::string>{}) << Describe(*D);
    EXPECT_EQ(D->Get_Date_Created(), 24003);
  }
  EXPECT_TRUE(Designs_Of(2).empty());

  // A better engine later: not on an ordinary date ...
  const uint16_t Propulsion = Area("Propulsion");
  Research(1).Set_Tech_Level(Propulsion, 2);
  Game_Date = 24004;
  Run_Design_Minister(1);
  EXPECT_EQ(Designs_Of(1).size(), First.size());
  // ... but after a new level, and the designs it replaces are obsolete.
  Log_New_Level(1);
  Game_Date = 24005;
  Run_Design_Minister(1);
  const std::vector<TVehicle_Design*> Second = Designs_Of(1);
  // Designs are appended, so indexes below First.size() are the old ones and those from there on
  // belong to this run. The assertion also guards the indexing that follows.
  ASSERT_GT(Second.size(), First.size());
  EXPECT_TRUE(Second[0]->Get_Obsolete());
  for (size_t I = First.size(); I < Second.size(); ++I) {
    EXPECT_EQ(Second[I]->Get_Date_Created(), 24005);
    EXPECT_FALSE(Second[I]->Get_Obsolete());
  }
  // Nothing new is needed the same way twice; a tenth date runs without a level.
  Run_Design_Minister(1);
  EXPECT_EQ(Designs_Of(1).size(), Second.size());
  // The level entry was logged before the run on 24005 and no longer counts on 24009, so the
  // better engine has to wait for 24010, the next tenth date.
  Research(1).Set_Tech_Level(Propulsion, 4);
  Game_Date = 24009;
  Run_Design_Minister(1);
  EXPECT_EQ(Designs_Of(1).size(), Second.size());
  Game_Date = 24010;
  Run_Design_Minister(1);
  EXPECT_GT(Designs_Of(1).size(), Second.size());
  EXPECT_EQ(Ministers(1).Design_Name_Counter, Designs_Of(1).size());
}

TEST_F(AIDesignCreationTest, WithoutAnAllowedHullNothingIsMadeAndTheCounterStays) {
  // No hull lies between 5000 and 6000 kT, so the record has no candidate and neither a design nor
  // a name is used up.
  Write_Records({Design_Record({{"Size Minimum Tonnage", "5000"}, {"Size Maximum Tonnage", "6000"}})});
  Game_Date = 24003;
  Run_Design_Minister(1);
  EXPECT_TRUE(Designs_Of(1).empty());
  EXPECT_EQ(Ministers(1).Design_Name_Counter, 0);
  TVehicle_Design Design;
  // Asking for the design directly reports the same failure through the return value.
  EXPECT_FALSE(Create_AI_Design(1, 1, Design));
}

TEST_F(AIDesignCreationTest, TwoRecordsFromOneFixtureGiveTheirHullPartsMountsAndStratagem) {
  // Mass drivers, a 300 kT hull and the heavy mount for direct-fire weapons:
  // 3 of the base's 6 lasers come with the top-up of the majority, the last
  // plate with the armour's.
  Research(1).Set_Tech_Level(Area("Applied Physics"), 2);
  Research(1).Set_Tech_Level(Area("Directed Energy"), 3);
  Research(1).Set_Tech_Level(Area("Hull Architecture"), 3);
  // The first record keeps the defaults. The second turns them into an immobile base: no movement
  // ability, both speeds 0, lasers as the first weapon pick and no misc abilities.
  Write_Records({Design_Record(),
                 Design_Record({{"Name", "Warden"},
                                {"Design Type", "Defense Base"},
                                {"Vehicle Type", "Base"},
                                {"Default Strategy", "Hold The Line"},
                                {"Size Minimum Tonnage", "300"},
                                {"Size Maximum Tonnage", "800"},
                                {"Num Must Have At Least 1 Ability", "1"},
                                {"Must Have Ability 1", "Ship Bridge"},
                                {"Minimum Speed", "0"},
                                {"Desired Speed", "0"},
                                {"Majority Weapon Family Pick 1", "1"},
                                {"Majority Comp Spaces Per One", "100"},
                                {"Num Misc Abilities", "0"}})});
  Game_Date = 24003;
  Run_Design_Minister(1);
  const std::vector<TVehicle_Design*> Made = Designs_Of(1);
  ASSERT_EQ(Made.size(), 2u);
  // No name file is set for this empire here, so names fall back to "Design " and the counter plus
  // one.
  EXPECT_EQ(Made[0]->Get_Name(), "Design 1");
  EXPECT_EQ(Made[1]->Get_Name(), "Design 2");
  // One plate per 100 spaces on a 300 kT hull gives 300 / 100 = 3 Alloy Plating I.
  EXPECT_EQ(Describe(*Made[0]),
            "Destroyer (Close Quarters): 1 Command Bridge; 1 Life Support Module; 1 Crew Quarters; 3 Ion Thruster I; "
            "3 Alloy Plating I; 4 Mass Driver I@HV; 1 Fuel Bunker I;");
  // The plating appears as two runs because the last plate is added after the lasers. There are no
  // thrusters and no Fuel Bunker, in line with the zero speeds and the zero misc count.
  EXPECT_EQ(Describe(*Made[1]),
            "Orbital Outpost (Hold The Line): 1 Command Bridge; 1 Life Support Module; 1 Crew Quarters; "
            "3 Alloy Plating I; 6 Pulse Laser II@HV; 1 Alloy Plating I;");
  // The type number follows the "Design Type" field, not the position of the record, which is 2
  // here.
  EXPECT_EQ(Made[1]->Get_Type_Id(), 4);
  for (const TVehicle_Design* D : Made) EXPECT_EQ(Problems(*D), std::vector<std::string>{}) << Describe(*D);
}

TEST_F(AIDesignCreationTest, ADesignFromTheSecondRecordOfATypeRetiresTheFirstRecordsOlderDesigns) {
  // Both records have the design type "Attack Ship" and differ in name and first weapon pick, so
  // each makes its own design while they share one type for retirement.
  Write_Records({Design_Record(), Design_Record({{"Name", "Lancer"}, {"Majority Weapon Family Pick 1", "1"}})});
  Game_Date = 24003;
  Run_Design_Minister(1);
  ASSERT_EQ(Current(1).size(), 2u);
  // Designs of the same date stay in use; an older one of the type goes.
  Game_Date = 24010;
  Research(1).Set_Tech_Level(Area("Propulsion"), 2);
  Run_Design_Minister(1);
  const std::vector<TVehicle_Design*> All = Designs_Of(1);
  ASSERT_EQ(All.size(), 4u);
  EXPECT_TRUE(All[0]->Get_Obsolete());
  EXPECT_TRUE(All[1]->Get_Obsolete());
  // All[2] and All[3] were both made on 24010. Making the second does not retire the first,
  // because only designs with an earlier date go.
  EXPECT_FALSE(All[2]->Get_Obsolete());
  EXPECT_FALSE(All[3]->Get_Obsolete());
  // The type name shown by a design is the record's "Name", so two records of one design type can
  // still be told apart.
  EXPECT_EQ(All[3]->Get_Type_Name(), "Lancer");

  // Another empire's and another type's designs stay.
  TVehicle_Design Other;
  Other.Set_Owner(2);
  Other.Set_Type_Id(1);
  Other.Set_Turn_Created(24000);
  const uint16_t Theirs = Vehicle_Designs.Add_Design(Other);
  // With 24011 as the limit, even the designs of 24010 are older and go. The design of empire 2
  // dates from 24000 and has the same type, so only its owner keeps it in use.
  Mark_Older_Designs_Obsolete(1, 1, 24011);
  EXPECT_FALSE(Vehicle_Designs.Get_Design(Theirs)->Get_Obsolete());
  EXPECT_TRUE(Designs_Of(1)[3]->Get_Obsolete());
}

TEST_F(AIDesignCreationTest, ANewDesignIsNeverDueTwiceOnADateNorWithoutItsMustHaveParts) {
  Write_Records({Design_Record(), Design_Record({{"Name", "Sweeper"},
                                                 {"Design Type", "Mine Sweeper"},
                                                 {"Num Must Have At Least 1 Ability", "1"},
                                                 {"Must Have Ability 1", "Mine Sweeping"}})});
  Game_Date = 24003;
  Run_Design_Minister(1);
  ASSERT_EQ(Designs_Of(1).size(), 1u) << "no sweeper without the sweeping part";
  // This must be a reference: the hull added below has to reach the record that New_Design_Needed
  // reads.
  TAI_Design_Type_Creation& Striker = AI_Design_Creation(1);
  // A larger hull is allowed now, but the design was made today.
  Striker.Candidate_Hulls.Add(World_Test::Hull_Named("Titan"));
  EXPECT_FALSE(New_Design_Needed(1, 1));
  // Only the date changes between the two checks, so it alone turns the answer from no to yes.
  Game_Date = 24004;
  EXPECT_TRUE(New_Design_Needed(1, 1));
}

TEST_F(AIDesignCreationTest, AddCallsKeepToRestrictionsSpaceYardsAndTheHull) {
  const uint16_t Sensor_Ability = Ability_Type_From_Name("Sensor Level");
  TAI_Design_Type_Creation Record;
  TVehicle_Design Design;
  Design.Set_Owner(1);
  Design.Set_Vehicle_Size(World_Test::Hull_Named("Destroyer"));
  const uint16_t Scanner = World_Test::Component_Named("Survey Scanner I");
  Record.Best_Components[Sensor_Ability] = Scanner;
  TShip_Component& Part = Ship_Components[Scanner];
  // The component table is shared by the whole program, so the old restriction is kept and written
  // back once the limited calls are done.
  const uint8_t Restriction = Part.Restriction;
  Part.Restriction = 3;  // "Two Per Vehicle"
  // One per 10 spaces on a 300 kT hull asks for 300 / 10 = 30 scanners, and the restriction cuts
  // that to 2.
  Add_Ability_Components(Record, Design, 10, Sensor_Ability, 1);
  EXPECT_EQ(Design.Get_Component_Count(), 2) << "30 asked for, two allowed";
  // Here 5 is a plain number of copies. The limit counts what the design already holds, so none of
  // the five is added.
  Add_Fixed_Components(Record, Design, 5, Sensor_Ability, 1);
  EXPECT_EQ(Design.Get_Component_Count(), 2) << "the design holds both already";
  // This has to come before the filling step below; with the limit of two still in force the hull
  // could not be filled to 300 kT.
  Part.Restriction = Restriction;

  // Nothing for a missing component or an amount of 0.
  Add_Ability_Components(Record, Design, 0, Sensor_Ability, 1);
  // Nothing was stored in Best_Components for 101, so there is no part to add.
  Add_Ability_Components(Record, Design, 10, 101, 1);
  Add_Percent_Components(Record, Design, 0, Sensor_Ability, 1);
  EXPECT_EQ(Design.Get_Component_Count(), 2);

  // As many as fit: 300 kT hold 15 more scanners of 10 kT... stopped by the hull.
  Add_Component_Copies(Record, Design, 1, Scanner, 1);
  EXPECT_EQ(Design.Get_Used_Tonnage(), 300);

  // Percent: a share of the hull in copies of the component, plus one.
  TVehicle_Design Hauler;
  Hauler.Set_Owner(1);
  Hauler.Set_Vehicle_Size(World_Test::Hull_Named("Destroyer"));
  const uint16_t Hold = World_Test::Component_Named("Cargo Hold I");
  Record.Best_Components[30] = Hold;
  Add_Percent_Components(Record, Hauler, 20, 30, 1);
  // 20 percent of 300 kT is 60 kT, which is 3 holds of 20 kT, and the extra one makes 4.
  EXPECT_EQ(Hauler.Get_Component_Count(), 300 * 20 / 100 / 20 + 1);
  // A component of no tonnage counts once instead of dividing by 0.
  TShip_Component& Hold_Part = Ship_Components[Hold];
  const uint16_t Tonnage = Hold_Part.Tonnage_Space_Taken;
  Hold_Part.Tonnage_Space_Taken = 0;
  // The same call with a weightless hold adds exactly one copy, so the count goes from 4 to 5.
  Add_Percent_Components(Record, Hauler, 20, 30, 1);
  Hold_Part.Tonnage_Space_Taken = Tonnage;
  EXPECT_EQ(Hauler.Get_Component_Count(), 300 * 20 / 100 / 20 + 2);

  // Space yards: one per call, two per design.
  TVehicle_Design Yard;
  Yard.Set_Owner(1);
  Yard.Set_Vehicle_Size(World_Test::Hull_Named("Star Fortress"));
  const uint16_t Yard_Part = World_Test::Component_Named("Orbital Shipyard Module I");
  const uint8_t Yard_Restriction = Ship_Components[Yard_Part].Restriction;
  Ship_Components[Yard_Part].Restriction = 1;
  Record.Best_Components[62] = Yard_Part;
  // The count goes 1, 2, 2 over the three calls: each of the first two adds a single yard whatever
  // the hull could hold, and the third finds the limit reached.
  for (int32_t Call = 0; Call < 3; ++Call) Add_Ability_Components(Record, Yard, 10, 62, 1);
  Ship_Components[Yard_Part].Restriction = Yard_Restriction;
  EXPECT_EQ(Yard.Get_Component_Count(), 2);
}

// --- design names ------------------------------------------------------------------------------

class AIDesignNamesTest : public TAI_Script_Test {
protected:
  void SetUp() override {
    TAI_Script_Test::SetUp();
    Empire_Count = 2;
    Empires().Create(1).Design_Name_File = "Names.txt";
    Empires().Create(2);
    Tree.Write("dsgnname/Names.txt", "Alpha\nBeta\nGamma\n");
    // Cleared last, so the checks for an empty log see only messages caused by choosing names.
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Vehicle_Designs.Reset();
    TAI_Script_Test::TearDown();
  }
  // The design belongs to empire 2 while names are chosen for empire 1, so a name counts as used
  // whichever empire holds it.
  static void Name_Taken(const std::string& Name) {
    TVehicle_Design D;
    D.Set_Owner(2);
    D.Set_Name(Name);
    Vehicle_Designs.Add_Design(D);
  }
  // Sets the counter before each request, so a result depends only on the given number and the
  // names in use, not on earlier calls.
  static std::string Next(uint16_t Counter) {
    Empires()[1]->Ministers->Design_Name_Counter = Counter;
    std::string Name;
    Get_Next_Design_Name(1, Name);
    return Name;
  }
};

TEST_F(AIDesignNamesTest, NamesSkipTheCounterAndEveryNameInUseThenTakeNumerals) {
  Name_Taken("Alpha");
  EXPECT_EQ(Next(0), "Beta");
  EXPECT_EQ(Next(1), "Beta");
  Name_Taken("Beta");
  EXPECT_EQ(Next(1), "Gamma");
  EXPECT_EQ(Next(2), "Gamma");
  // Counter 3 is one full pass over the three names: 3 / 3 = 1 with remainder 0, which is the
  // first name with the first numeral, II.
  EXPECT_EQ(Next(3), "Alpha II") << "the numeral passes go on counting";
  Name_Taken("Alpha II");
  EXPECT_EQ(Next(3), "Beta II");
  // 44 / 3 = 14 with remainder 2, so this is the third name in the last numeral pass. Three names
  // in 15 forms, plain and II to XV, cover counters 0 to 44.
  EXPECT_EQ(Next(44), "Gamma XV");
  // Counter 45 is past the last form, so the name becomes the counter plus one.
  EXPECT_EQ(Next(45), "Design 46");
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

TEST_F(AIDesignNamesTest, AnExhaustedMissingOrNonPlainFileGivesANumber) {
  Tree.Write("dsgnname/Solo.txt", "Solo\n");
  Empires()[1]->Design_Name_File = "Solo.txt";
  Name_Taken("Solo");
  // With the plain name this takes all 15 forms of the only name in the file, so the search from
  // counter 7 runs out and gives 7 + 1 = 8.
  const char* Numerals[] = {"II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII", "XIV", "XV"};
  for (const char* N : Numerals) Name_Taken(std::string("Solo ") + N);
  EXPECT_EQ(Next(7), "Design 8");

  Empires()[1]->Design_Name_File = "Missing.txt";
  EXPECT_EQ(Next(0), "Design 1");
  // The name comes from empire files: only a plain name inside the folder counts.
  Tree.Write("Outside.txt", "Escaped\n");
  // Outside.txt does exist one level above the name folder, so a path that was followed would show
  // up as "Escaped" instead of "Design 5".
  for (const char* Name : {"../Outside.txt", "..\\Outside.txt", "sub/Names.txt", ""}) {
    Empires()[1]->Design_Name_File = Name;
    EXPECT_EQ(Next(4), "Design 5") << Name;
  }
  // Falling back to a number is silent; a missing or refused file puts no message before the
  // player.
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}
