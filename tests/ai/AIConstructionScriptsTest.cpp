/*
 * Writes small script files into a test folder, runs them through the loaders for vehicles, units,
 * facilities and planet types, and checks the records, the return values and the error lists that
 * Shown() gives back. The loaded records sit in global lists that are read by 1-based number, so a
 * test sees whatever the latest load or clear left there. Planet sizes must be in place before
 * planet types are loaded, since a size is looked up by name during the load. The last test links
 * the real data folders in place of written scripts and checks rules that hold across all four
 * files.
 */
#include "ai/AIConstructionScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIMind.h"
#include "ai/AIScripts.h"
#include "ai/AIScriptTestFolder.h"
#include "ai/MinisterPasses.h"
#include "foundation/AbilityTypes.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"

namespace {

using TFields = std::vector<std::pair<std::string, std::string>>;

// A script file of the given records.
std::string Script(const std::vector<TFields>& Records) {
  // A blank line ends each record and "Name := value" makes a field, so the records {A=1} and
  // {B=2} become "A := 1", blank, "B := 2", blank, between the *BEGIN* block and *END*.
  std::string Text = "header\n*BEGIN*\n----\n\n";
  for (const TFields& Record : Records) {
    for (const auto& Field : Record) Text += Field.first + " := " + Field.second + "\n";
    Text += "\n";
  }
  return Text + "*END*\n";
}

// Units, planet sizes and the reserve percentage are globals that outlive a test, so the fixture
// resets them around each one.
class AIConstructionScriptsTest : public TAI_Script_Test {
protected:
  void SetUp() override {
    // The base class sets up first and tears down last, so the clears here run while its test
    // folder is in use.
    TAI_Script_Test::SetUp();
    Clear_AI_Construction_Units();
    Clear_Planet_Sizes();
  }
  void TearDown() override {
    Clear_AI_Construction_Units();
    Clear_Planet_Sizes();
    // Loads set this global and one test assigns it directly, so it goes back to 0 for whichever
    // test runs next.
    AI_Unit_Reserve_Percent = 0;
    TAI_Script_Test::TearDown();
  }
  // Writes under a relative path but returns the full name that the loaders expect. Writing the
  // same name again replaces the file, which the tests on repeated loading rely on.
  std::string Write(const std::string& Name, const std::vector<TFields>& Records) {
    Tree.Write("ai/" + Name, Script(Records));
    return Ai(Name);
  }
  // Sizes are numbered from 1 in the order they are added, and that number is what Min_Planet_Size
  // holds after a load.
  void Add_Planet_Size(const std::string& Name, uint8_t Physical_Type) {
    auto Size = std::make_unique<TPlanet_Size>();
    Size->Name = Name;
    Size->Physical_Type = Physical_Type;
    Planet_Sizes.Put_Last(Planet_Sizes.Count() + 1, std::move(Size));
  }
};

}  // namespace

TEST_F(AIConstructionScriptsTest, VehicleRecordsReadTheirEntriesAndMatchStatesByName) {
  // The first record names two states in one text. The second has no entries at all, which is
  // valid and gives no error.
  const std::string Name = Write("v.txt", {{{"AI State", "Exploration/Infrastructure"},
                                            {"Num Queue Entries", "3"},
                                            {"Entry 1 Type", "Colonizer"},
                                            {"Entry 1 Planet Per Item", "0"},
                                            {"Entry 1 Must Have At Least", "2"},
                                            {"Entry 2 Type", "Attack Ship"},
                                            {"Entry 2 Planet Per Item", "3"},
                                            {"Entry 2 Must Have At Least", "1"},
                                            {"Entry 3 Type", "Atack Ship"},
                                            {"Entry 3 Planet Per Item", "4"},
                                            {"Entry 3 Must Have At Least", "0"}},
                                           {{"AI State", "Prepare for Attack"}, {"Num Queue Entries", "0"}}});
  // ASSERT stops the test here, because the record pointers below are dereferenced without a null
  // check.
  ASSERT_TRUE(Load_AI_Construction_Vehicles(Name));
  EXPECT_TRUE(Shown().empty());
  ASSERT_EQ(AI_Construction_Vehicles_Count(), 2);
  const TAI_Construction_Vehicles& V = *AI_Construction_Vehicles(1);
  EXPECT_EQ(V.Entry_Count, 3);
  EXPECT_EQ(V.Entry_Names, (std::vector<std::string>{"Colonizer", "Attack Ship", "Atack Ship"}));
  ASSERT_EQ(V.Entry_Types.Count(), 3);
  // The colonizer has a constant of its own, while "Attack Ship" resolves to a design type number,
  // here 1.
  EXPECT_EQ(V.Entry_Types.Get(1), AI_Colonizer_Entry_Type);
  EXPECT_EQ(V.Entry_Types.Get(2), 1);
  EXPECT_EQ(V.Entry_Types.Get(3), 0);  // misspelt: no type and no error
  EXPECT_EQ(V.Entry_Planets_Per_Item.Get(2), 3);
  EXPECT_EQ(V.Entry_Must_Have.Get(1), 2);
  // With two records loaded, number 3 is past the end and gives null.
  EXPECT_EQ(AI_Construction_Vehicles(3), nullptr);

  // States by their names inside the text, case counting: "Attack" is part
  // of "Prepare for Attack".
  for (int32_t State = 0; State <= 11; ++State) {
    // State 1 is Exploration and 2 is Infrastructure, both named in the first record's text. The
    // second record matches two states as well, because one state's name lies inside the other's.
    // State 0 and states 5 to 11 match neither record.
    EXPECT_EQ(V.Matches_AI_State(State), State == 1 || State == 2) << State;
    EXPECT_EQ(AI_Construction_Vehicles(2)->Matches_AI_State(State), State == 3 || State == 4) << State;
  }
}

TEST_F(AIConstructionScriptsTest, AMissingEntryKeyShortensOnlyItsOwnList) {
  const std::string Name = Write("v.txt", {{{"AI State", "Attack"},
                                            {"Num Queue Entries", "2"},
                                            {"Entry 1 Type", "Carrier"},
                                            {"Entry 1 Must Have At Least", "1"},
                                            {"Entry 2 Planet Per Item", "5"},
                                            {"Entry 2 Must Have At Least", "2"}},
                                           {{"Num Queue Entries", "0"}}});
  // A false return means errors were reported, not that the load was dropped: the records are kept
  // and can be read below.
  EXPECT_FALSE(Load_AI_Construction_Vehicles(Name));
  const TAI_Construction_Vehicles& V = *AI_Construction_Vehicles(1);
  // The count comes from "Num Queue Entries", not from how many entries were found, so it can be
  // larger than the lists.
  EXPECT_EQ(V.Entry_Count, 2);
  EXPECT_EQ(V.Entry_Names, std::vector<std::string>{"Carrier"});
  EXPECT_EQ(V.Entry_Types.Count(), 1);
  EXPECT_EQ(V.Entry_Planets_Per_Item.Count(), 1);
  // Entry 1 has no such key, so the 5 given for entry 2 lands at position 1. After a missing key,
  // a position in this list no longer equals the entry number.
  EXPECT_EQ(V.Entry_Planets_Per_Item.Get(1), 5);
  EXPECT_EQ(V.Entry_Must_Have.Count(), 2);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Construction Vehicles Errors: " + Name);
  // Errors of all records go into one list in reading order. A missing type gives two lines, one
  // for the field and one for the value that then matches no type.
  EXPECT_EQ(Shown()[0].Lines,
            (std::vector<std::string>{"Could not find field \"Entry 1 Planet Per Item\" in record \"Attack\".",
                                      "Could not find field \"Entry 2 Type\" in record \"Attack\".",
                                      "Unknown value \"\" for Entry 2 Type in record \"Attack\".",
                                      // A record without its state is named "Main".
                                      "Could not find field \"AI State\" in record \"Main\"."}));
}

TEST_F(AIConstructionScriptsTest, ListsAreReadOncePerFileAndClearedEmpty) {
  const std::string Name = Write("f.txt", {{{"AI State", "Attack"},
                                            {"Construction Queue Type", "Mining Colony"},
                                            {"Num Queue Entries", "0"}}});
  ASSERT_TRUE(Load_AI_Construction_Facilities(Name));
  // Changed on disk, the same file (in any case) is not read again.
  Write("f.txt", {{{"AI State", "Incursion"}, {"Construction Queue Type", "Homeworld"}, {"Num Queue Entries", "0"}},
                  {{"AI State", "Attack"}, {"Construction Queue Type", "Homeworld"}, {"Num Queue Entries", "0"}}});
  // This returns true without reading: the count stays at 1 although the file now holds two
  // records. The name differs from the loaded one only in case.
  EXPECT_TRUE(Load_AI_Construction_Facilities(Program_Folder + "AI\\F.TXT"));
  EXPECT_EQ(AI_Construction_Facilities_Count(), 1);
  // The remembered name keeps the spelling of the load that read the file, not that of the later
  // call.
  EXPECT_EQ(Loaded_AI_Construction_Facilities_File(), Program_Folder + "ai\\f.txt");
  // Clearing forgets the file name along with the records. That is why the next load reads the
  // disk again and finds 2 records.
  Clear_AI_Construction_Facilities();
  EXPECT_EQ(AI_Construction_Facilities_Count(), 0);
  EXPECT_EQ(Loaded_AI_Construction_Facilities_File(), "");
  EXPECT_TRUE(Load_AI_Construction_Facilities(Name));
  EXPECT_EQ(AI_Construction_Facilities_Count(), 2);
}

TEST_F(AIConstructionScriptsTest, FacilityRecordsTakeColonyTypesAndAbilityNames) {
  const std::string Name = Write("f.txt", {{{"AI State", "Infrastructure"},
                                            {"Construction Queue Type", "Imperial Center"},
                                            {"Num Queue Entries", "3"},
                                            {"Facility 1 Ability", "Space Yard"},
                                            {"Facility 1 Amount", "2"},
                                            {"Facility 2 Ability", "Space Yards"},
                                            {"Facility 2 Amount", "300"},
                                            {"Facility 3 Ability", "Point Generation - Research"},
                                            {"Facility 3 Amount", "4"}},
                                           {{"AI State", "Attack"},
                                            {"Construction Queue Type", "Moon Base"},
                                            {"Num Queue Entries", "0"}}});
  EXPECT_FALSE(Load_AI_Construction_Facilities(Name));
  const TAI_Construction_Facilities& F = *AI_Construction_Facilities(1);
  EXPECT_EQ(F.Queue_Colony_Type, 1);  // the homeworld's other name
  ASSERT_EQ(F.Entry_Abilities.Count(), 2);  // the unknown ability appends nothing
  // Position 2 holds the ability of facility 3, since the unknown "Space Yards" was left out. The
  // amounts keep all three values, so the two lists do not line up here.
  EXPECT_EQ(Get_Ability_Type_Name(F.Entry_Abilities.Get(1)), "Space Yard");
  EXPECT_EQ(Get_Ability_Type_Name(F.Entry_Abilities.Get(2)), "Point Generation - Research");
  ASSERT_EQ(F.Entry_Amounts.Count(), 3);
  // The amount 300 is capped at 255 rather than wrapping round to 44.
  EXPECT_EQ(F.Entry_Amounts.Get(2), 255);
  // "Moon Base" is no known colony type and gives 0. Unlike an unknown ability it adds no error
  // line, as the single line expected below shows.
  EXPECT_EQ(AI_Construction_Facilities(2)->Queue_Colony_Type, 0);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Lines,
            std::vector<std::string>{"Unknown value \"Space Yards\" for Facility 2 Ability in record \"Infrastructure\"."});
}

TEST_F(AIConstructionScriptsTest, PlanetTypesTakeOnlyPlanetSizes) {
  // Physical type 1 is a planet and 2 an asteroid field. The numbers become 1 Small, 2 Large, 3
  // Small (asteroids) and 4 Belt.
  Add_Planet_Size("Small", 1);
  Add_Planet_Size("Large", 1);
  Add_Planet_Size("Small", 2);   // an asteroid field of the same name
  Add_Planet_Size("Belt", 2);
  // Only the size differs between the two records, so the one error can come from nothing else.
  auto Record = [](const std::string& Size) {
    return TFields{{"AI State", "Exploration"},
                   {"Planet Type", "Research Compound"},
                   {"Max Per System", "2"},
                   {"Percent Of Colonies", "15"},
                   {"Minimum Planet Size for Type", Size},
                   {"Mineral Value", "1"},
                   {"Organics Value", "2"},
                   {"Radioactives Value", "3"},
                   {"Maximum Total in Empire", "4"}};
  };
  const std::string Name = Write("p.txt", {Record("Small"), Record("Belt")});
  EXPECT_FALSE(Load_AI_Planet_Types(Name));
  const TAI_Planet_Types& P = *AI_Planet_Types(1);
  EXPECT_EQ(P.Colony_Type, 6);
  // A lookup that ignored the physical type and kept the last match would give 3 here.
  EXPECT_EQ(P.Min_Planet_Size, 1);  // the planet, not the later asteroid size
  EXPECT_EQ(P.Percent_Of_Colonies, 15);
  EXPECT_EQ(P.Radioactives_Value, 3);
  EXPECT_EQ(P.Max_Total_In_Empire, 4);
  EXPECT_TRUE(P.Matches_AI_State(1));
  // "Belt" exists only as an asteroid size, so it counts as unknown: the field is 0, an error is
  // reported and the record stays in the list.
  EXPECT_EQ(AI_Planet_Types(2)->Min_Planet_Size, 0);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Planet Types Errors: " + Name);
  EXPECT_EQ(Shown()[0].Lines,
            std::vector<std::string>{"Unknown value \"Belt\" for Minimum Planet Size for Type in record \"Exploration\"."});
}

TEST_F(AIConstructionScriptsTest, UnitsFileHoldsTheReserveFirstAndIsReadEveryTime) {
  // The reserve takes up the first record of the file. It is not counted among the unit records,
  // so these two records give a count of 1.
  const TFields Reserve{{"Percentage of Resources To Reserve For Unit Construction", "15"}};
  const TFields Homeworld{{"Colony Type", " Homeworld, Military Installation "},
                          {"Num Queue Entries", "2"},
                          {"Entry 1 Type", "Troop"},
                          {"Entry 1 Maximum in kT", "70000"},
                          {"Entry 2 Type", "Fighter"},
                          {"Entry 2 Maximum in kT", "300"}};
  const std::string Name = Write("u.txt", {Reserve, Homeworld});
  ASSERT_TRUE(Load_AI_Construction_Units(Name));
  EXPECT_EQ(AI_Unit_Reserve_Percent, 15);
  ASSERT_EQ(AI_Construction_Units_Count(), 1);
  const TAI_Construction_Units& U = *AI_Construction_Units(1);
  EXPECT_EQ(U.Entry_Names, (std::vector<std::string>{"Troop", "Fighter"}));
  // The 70000 kT asked for is cut to the maximum, while the 300 of entry 2 passes unchanged.
  EXPECT_EQ(U.Entry_Max_Tonnage.Get(1), AI_Unit_Max_Tonnage);
  EXPECT_EQ(U.Entry_Max_Tonnage.Get(2), 300);
  struct TCase {
    const char* Colony_Type;
    bool Found;
  };
  // The name is trimmed and then sought inside the record's colony text without regard to case.
  // "Installation" is therefore found as part of "Military Installation", while a name of spaces
  // alone finds nothing.
  for (const TCase& C : {TCase{"Homeworld", true}, TCase{"  military installation ", true}, TCase{"Mining Colony", false},
                         TCase{"Installation", true}, TCase{"  ", false}}) {
    EXPECT_EQ(Find_AI_Construction_Units(U, C.Colony_Type), C.Found) << C.Colony_Type;
  }

  // No remembered name: the same file is read again, from a reserve of 0.
  // Without the reserve key the share stays 0 and the field is reported.
  Write("u.txt", {{{"Colony Type", "ignored"}}, Homeworld, Homeworld});
  // A value other than 0 beforehand shows that the load itself resets the reserve.
  AI_Unit_Reserve_Percent = 40;
  EXPECT_FALSE(Load_AI_Construction_Units(Name));
  EXPECT_EQ(AI_Unit_Reserve_Percent, 0);
  // The first record is used up as the reserve record even without its key, so three records give
  // two.
  EXPECT_EQ(AI_Construction_Units_Count(), 2);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Title, "Ai Construction Units Errors: " + Name);
  EXPECT_EQ(Shown()[0].Lines, std::vector<std::string>{"Could not find field \"Percentage of Resources To Reserve For "
                                                       "Unit Construction\" in record 1."});

  // A missing file: false, nothing shown, no records, no reserve.
  AI_Unit_Reserve_Percent = 40;
  // The 2 records and the reserve of 40 from before must both go, so a failed load leaves no old
  // values behind. The one error list still counted below belongs to the load before this.
  EXPECT_FALSE(Load_AI_Construction_Units(Program_Folder + "ai\\none_AI_Construction_Units.txt"));
  EXPECT_EQ(AI_Construction_Units_Count(), 0);
  EXPECT_EQ(AI_Unit_Reserve_Percent, 0);
  EXPECT_EQ(Shown().size(), 1u);
}

// The shipped default construction files load with no error line against
// the shipped rule data, and every AI state finds records in each file that
// is walked by state.
TEST_F(AIConstructionScriptsTest, ShippedDefaultFilesLoadCleanlyAndCoverEveryState) {
  const std::filesystem::path Source(ORQ_SOURCE_DIR);
  // The links make the loaders see the real folders under the test tree. Creating one throws if
  // the name exists, so no script may be written to "ai" before this, and a Write afterwards would
  // go through the link into the source tree.
  std::filesystem::create_directory_symlink(Source / "data", Tree.Path() + "data");
  std::filesystem::create_directory_symlink(Source / "ai", Tree.Path() + "ai");
  ASSERT_TRUE(Load_Planet_Sizes());
  // This local string hides the fixture's Ai() function for the rest of the test.
  const std::string Ai = Program_Folder + "ai\\Default";
  EXPECT_TRUE(Load_AI_Construction_Vehicles(Ai + "_AI_Construction_Vehicles.txt"));
  EXPECT_TRUE(Load_AI_Construction_Units(Ai + "_AI_Construction_Units.txt"));
  EXPECT_TRUE(Load_AI_Construction_Facilities(Ai + "_AI_Construction_Facilities.txt"));
  EXPECT_TRUE(Load_AI_Planet_Types(Ai + "_AI_Planet_Types.txt"));
  // Turns each recorded error list into a failure that carries its title and lines, so a broken
  // file shows its faulty records instead of just a false result.
  for (const TRecorded_Error_List& List : Shown()) {
    std::string Text = List.Title;
    for (const std::string& Line : List.Lines) Text += "\n  " + Line;
    ADD_FAILURE() << Text;
  }
  EXPECT_GT(AI_Unit_Reserve_Percent, 0);
  EXPECT_GT(AI_Construction_Units_Count(), 0);
  // Unit entries name unit design types, each with its tonnage.
  const std::vector<std::string> Unit_Types = {"Mine", "Satellite", "Troop", "Fighter", "Anti-Planet Drone",
                                               "Anti-Ship Drone"};
  for (int32_t I = 1; I <= AI_Construction_Units_Count(); ++I) {
    const TAI_Construction_Units& U = *AI_Construction_Units(I);
    // A missing key shortens its list, so equal lengths show that each entry has both its name and
    // its tonnage.
    EXPECT_EQ(static_cast<int32_t>(U.Entry_Names.size()), U.Entry_Count) << U.Colony_Types;
    EXPECT_EQ(U.Entry_Max_Tonnage.Count(), U.Entry_Count) << U.Colony_Types;
    for (const std::string& Name : U.Entry_Names)
      EXPECT_NE(std::find(Unit_Types.begin(), Unit_Types.end(), Name), Unit_Types.end()) << Name;
  }

  // The names of the shipped design-creation records: an entry that names
  // no design type (a medical ship) buys the design made from its record.
  std::vector<std::string> Record_Names;
  {
    // Takes the text after ":= " on lines that begin with "Name ", so "Name := Medical Ship" gives
    // "Medical Ship". Nothing is trimmed, so trailing characters would stay in the name. A file
    // that cannot be opened leaves the list empty.
    std::ifstream Creation(Source / "ai" / "Default_AI_DesignCreation.txt");
    for (std::string Line; std::getline(Creation, Line);)
      if (Line.rfind("Name ", 0) == 0 && Line.find(":= ") != std::string::npos)
        Record_Names.push_back(Line.substr(Line.find(":= ") + 3));
  }
  // Two known names prove that the file was found and parsed before the entry checks below rely on
  // the list.
  for (const char* Name : {"Space Yard Ship", "Medical Ship"})
    EXPECT_NE(std::find(Record_Names.begin(), Record_Names.end(), Name), Record_Names.end()) << Name;
  for (int32_t State = AI_Mode_Exploration; State <= AI_Mode_Not_Connected; ++State) {
    int32_t Vehicles = 0, Facilities = 0, Planet_Types = 0;
    for (int32_t I = 1; I <= AI_Construction_Vehicles_Count(); ++I) {
      const TAI_Construction_Vehicles& V = *AI_Construction_Vehicles(I);
      // A record that names several states is counted and checked once for each of them.
      if (!V.Matches_AI_State(State)) continue;
      ++Vehicles;
      // Every entry names a design type or the colonizer, with all its keys.
      for (int32_t E = 1; E <= V.Entry_Types.Count(); ++E) {
        // Entry_Types counts from 1 and the names vector from 0. Both grow together, also for a
        // name without a type, which is stored as 0, so the same entry is found in both.
        const std::string& Name = V.Entry_Names[static_cast<size_t>(E - 1)];
        // A type of 0 is accepted only when the name is that of a design record; a misspelt ship
        // would fail here, although the load reports no error for it.
        EXPECT_TRUE(V.Entry_Types.Get(E) != 0 ||
                    std::find(Record_Names.begin(), Record_Names.end(), Name) != Record_Names.end())
            << Name;
      }
      EXPECT_EQ(V.Entry_Types.Count(), V.Entry_Count);
      // A colony ship comes first in every state, kept at hand: warships
      // queued ahead of it would keep an empire at war on its first colony.
      ASSERT_GT(V.Entry_Count, 0);
      EXPECT_EQ(V.Entry_Types.Get(1), AI_Colonizer_Entry_Type) << Get_AI_State_Name(State);
      // At least one colony ship must be held, so a minimum of 0 on the first entry fails even
      // when its type is right.
      EXPECT_GE(V.Entry_Must_Have.Get(1), 1) << Get_AI_State_Name(State);
    }
    // Facilities and planet types are only counted per state, since unknown abilities and sizes
    // were already reported by the loads above.
    for (int32_t I = 1; I <= AI_Construction_Facilities_Count(); ++I)
      if (AI_Construction_Facilities(I)->Matches_AI_State(State)) ++Facilities;
    for (int32_t I = 1; I <= AI_Planet_Types_Count(); ++I)
      if (AI_Planet_Types(I)->Matches_AI_State(State)) ++Planet_Types;
    EXPECT_GT(Vehicles, 0) << Get_AI_State_Name(State);
    EXPECT_GE(Facilities, 9) << Get_AI_State_Name(State);  // one per colony type
    EXPECT_GT(Planet_Types, 0) << Get_AI_State_Name(State);
  }
}
