/*
 * Checks how racialtraits.txt becomes the global Racial_Traits table and how the traits then act.
 * Loading has two stages: the records are read, then the trait names they require or restrict are
 * turned into trait numbers, so a name may refer to a record further down. Later tests cover the
 * checksum, the limit of 255 records, the planet and ship groups of trait types, and the trait
 * that reveals the galaxy. That last one also needs empires and star systems, which are global
 * like the table.
 */
#include <gtest/gtest.h>

#include <set>

#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/RacialTraits.h"
#include "foundation/RulesWorldFolder.h"
#include "galaxy/SystemList.h"

namespace {

using Lines = std::vector<std::string>;

class RacialTraitsTest : public ::testing::Test {
protected:
  // Puts back each global a test may have filled. Other tests count on it:
  // TypeNamesAndReportGroups expects trait 1 to belong to no group, which holds only while the
  // table is empty.
  void TearDown() override {
    Reset_Empires();
    Empire_Count = 0;
    Free_Racial_Traits();
    Reset_System_List();
  }
};

// A complete trait record; Required names its first required trait.
Lines Trait_Record(const std::string& Name, const std::string& Cost, const std::string& Required = "None") {
  // All keys are given because a missing one adds a "Could not find field" line, and the callers
  // compare the loader's error list exactly.
  return {"Name := " + Name,         "Description := d",       "Pic Num := 1",          "General Type := Neither",
          "Cost := " + Cost,         "Trait Type := Luck",     "Value 1 := 0",          "Value 2 := 0",
          "Required Trait 1 := " + Required, "Required Trait 2 := None", "Required Trait 3 := None",
          "Restricted Trait 1 := None", "Restricted Trait 2 := None", "Restricted Trait 3 := None"};
}

// A blank line separates two records, so it goes in front of each record but the first.
void Append_Record(Lines& Text, const Lines& Record) {
  if (!Text.empty()) Text.push_back("");
  Text.insert(Text.end(), Record.begin(), Record.end());
}

}  // namespace

TEST_F(RacialTraitsTest, GoodFileLoadsAndResolvesTraitNames) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Racial_Traits());
  EXPECT_TRUE(Folder.Error_Windows().empty());
  ASSERT_EQ(Racial_Trait_Count(), 4);

  const TRacial_Trait& Breeders = Racial_Traits[1];
  EXPECT_EQ(Breeders.Number, 1);
  EXPECT_EQ(Breeders.Name, "Fast Breeders");
  EXPECT_EQ(Breeders.Description, "Reproduce faster.");
  EXPECT_EQ(Breeders.Picture_Number, 1);
  EXPECT_EQ(Breeders.General_Type, 1);
  EXPECT_EQ(Breeders.Cost, 500);
  EXPECT_EQ(Breeders.Trait_Type, 1);
  EXPECT_EQ(Breeders.Value_1, 25);
  // "Hardy" is named twice further down: the last one counts. "None", an
  // empty name and a misspelt one all leave 0 without a line.
  EXPECT_EQ(Breeders.Required_Traits, (std::array<uint8_t, 3>{4, 0, 0}));
  EXPECT_EQ(Breeders.Restricted_Traits, (std::array<uint8_t, 3>{2, 0, 0}));

  // Trait types are stored as numbers from 1 to 33; 30 and 15 here are the numbers whose names
  // TypeNamesAndReportGroups checks.
  EXPECT_EQ(Racial_Traits[3].Trait_Type, 30);
  EXPECT_EQ(Racial_Traits[3].Value_2, 3);
  EXPECT_EQ(Racial_Traits[4].General_Type, 2);
  EXPECT_EQ(Racial_Traits[4].Cost, -200);
  EXPECT_EQ(Racial_Traits[4].Trait_Type, 15);
}

TEST_F(RacialTraitsTest, ChecksumsSumEveryNumberAndStayTheSameAcrossLoads) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Racial_Traits());
  // Number 2, picture 5, general type 1, cost 100, type 24, values 10 and 0.
  EXPECT_EQ(Racial_Trait_Checksum(Racial_Traits[2]), 142);
  // 535 + 142 + 61 - 171: trait 1 counts its required 4 and restricted 2.
  EXPECT_EQ(Total_Racial_Trait_Checksum(), 567);
  // The second load starts from an empty table; added records would raise the sum.
  ASSERT_TRUE(Load_Racial_Traits());
  EXPECT_EQ(Total_Racial_Trait_Checksum(), 567);

  TRacial_Trait Big;
  Big.Cost = 2147483647;
  Big.Number = 1;
  // 2147483647 + 1 wraps to the lowest 32-bit value, written as a subtraction because 2147483648
  // does not fit an int literal.
  EXPECT_EQ(Racial_Trait_Checksum(Big), -2147483647 - 1);  // wraps
}

// The record numbers add up to 3 in both orders, so only the resolved name makes the difference.
// With A first it requires trait 2, with A second it requires trait 1, and the total drops by one.
TEST_F(RacialTraitsTest, ExchangingRecordsThatReferToEachOtherChangesTheChecksum) {
  Lines In_Order, Swapped;
  Append_Record(In_Order, Trait_Record("A", "10", "B"));
  Append_Record(In_Order, Trait_Record("B", "20"));
  Append_Record(Swapped, Trait_Record("B", "20"));
  Append_Record(Swapped, Trait_Record("A", "10", "B"));
  TRacial_Trait_Data_File_Loader First("racialtraits.txt");
  First.Load_From_Text(Rules_World_Text(In_Order));
  ASSERT_EQ(First.Get_Errors(), Lines{});
  // The sum is taken now because the second loader replaces the same global table.
  const int32_t Before = Total_Racial_Trait_Checksum();
  TRacial_Trait_Data_File_Loader Second("racialtraits.txt");
  Second.Load_From_Text(Rules_World_Text(Swapped));
  ASSERT_EQ(Second.Get_Errors(), Lines{});
  EXPECT_NE(Total_Racial_Trait_Checksum(), Before);
  // A is record 2 now, and its required "B" resolves to record 1.
  EXPECT_EQ(Racial_Traits[2].Required_Traits[0], 1);
}

TEST_F(RacialTraitsTest, BadFileReportsUnknownTypesAndMissingKeys) {
  TRules_World_Folder Folder("bad");
  EXPECT_FALSE(Load_Racial_Traits());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Title, "Racial Trait Data File Errors: " + Folder.Data_Path("racialtraits.txt"));
  // No record name is set: the lines name the record by its number.
  EXPECT_EQ(Windows[0].Lines, (Lines{
                                  "Unknown value \"Good\" for General Type in record \"1\".",
                                  "Unknown value \"production\" for Trait Type in record \"1\".",
                                  "Could not find field \"Cost\" in record 2.",
                                  "Could not find field \"Restricted Trait 3\" in record 2.",
                              }));
  // Both records stay although the load failed. Unknown type names and missing numbers leave 0,
  // and type 0 belongs to neither the planet nor the ship group.
  ASSERT_EQ(Racial_Trait_Count(), 2);
  EXPECT_EQ(Racial_Traits[1].General_Type, 0);
  EXPECT_EQ(Racial_Traits[1].Trait_Type, 0);
  EXPECT_FALSE(Trait_Affects_Planets(1));
  EXPECT_FALSE(Trait_Affects_Ships(1));
  EXPECT_EQ(Racial_Traits[2].Cost, 0);
  // Errors of this sort do not stop the second stage: the required name is still resolved to trait
  // 1.
  EXPECT_EQ(Racial_Traits[2].Required_Traits[0], 1);
}

TEST_F(RacialTraitsTest, ANumberThatIsNotANumberEndsTheLoadBeforeNamesAreResolved) {
  TRules_World_Folder Folder("broken");
  EXPECT_FALSE(Load_Racial_Traits());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Lines, Lines{"Unable to load data file: \"" + Folder.Data_Path("racialtraits.txt") + "\"."});
  EXPECT_EQ(Racial_Traits[1].Name, "Industrious");
  // The unreadable number ends the load during the first stage, so the record read before it keeps
  // its name but its required trait is still 0.
  EXPECT_EQ(Racial_Traits[1].Required_Traits[0], 0);
}

TEST_F(RacialTraitsTest, TraitsPast255AreReportedAndNotAdded) {
  Lines Text;
  // T1 requires a trait beyond the limit. As that record is never added, the name matches nothing
  // and must leave 0, without an error line.
  Append_Record(Text, Trait_Record("T1", "1", "T256"));
  // Two records go past the limit on purpose. Trait references are held in a byte, where 256 would
  // become 0 and 257 would become 1, so the checks below look at both ends of the table.
  for (int32_t I = 2; I <= 257; ++I) {
    std::string Name = "T";
    Name += std::to_string(I);
    Append_Record(Text, Trait_Record(Name, "1"));
  }
  TRacial_Trait_Data_File_Loader Loader("racialtraits.txt");
  Loader.Load_From_Text(Rules_World_Text(Text));
  EXPECT_EQ(Loader.Get_Errors(),
            Lines{"More than 255 racial traits: record 256 and the records after it were not loaded."});
  ASSERT_EQ(Racial_Trait_Count(), 255);
  EXPECT_EQ(Racial_Traits[255].Number, 255);
  EXPECT_EQ(Racial_Traits[255].Name, "T255");
  // Nothing wrapped round to trait 0 or 1.
  EXPECT_EQ(Racial_Traits[1].Name, "T1");
  EXPECT_EQ(Racial_Traits[1].Required_Traits[0], 0);
}

TEST_F(RacialTraitsTest, TypeNamesAndReportGroups) {
  EXPECT_EQ(Trait_Type_Name(1), "Reproduction");
  EXPECT_EQ(Trait_Type_Name(15), "Galaxy Seen");
  EXPECT_EQ(Trait_Type_Name(30), "Tollerance");
  EXPECT_EQ(Trait_Type_Name(33), "Population Emotionless");
  EXPECT_EQ(Trait_Type_Name(0), "");
  EXPECT_EQ(Trait_Type_Name(34), "");
  EXPECT_EQ(Trait_General_Type_Name(1), "Advantage");
  EXPECT_EQ(Trait_General_Type_Name(3), "Neither");
  EXPECT_EQ(Trait_General_Type_Name(4), "");

  const std::set<int32_t> Planet = {1, 2, 3, 4, 5, 6, 7, 10, 12, 13, 16, 17, 21, 22, 23, 24, 25, 27, 30};
  const std::set<int32_t> Ship = {8, 9, 14, 20, 26, 28, 31, 32};
  // The range runs past both ends of the valid types, 1 to 33. Types 11, 15, 18, 19, 29 and 33 are
  // in neither set, so the two groups do not cover all valid types between them.
  for (int32_t Type = -1; Type <= 40; ++Type) {
    EXPECT_EQ(Is_Planet_Trait_Type(Type), Planet.count(Type) == 1) << Type;
    EXPECT_EQ(Is_Ship_Trait_Type(Type), Ship.count(Type) == 1) << Type;
  }
  // By trait number; numbers outside the table belong to neither.
  EXPECT_FALSE(Trait_Affects_Planets(0));
  EXPECT_FALSE(Trait_Affects_Ships(1));
}

TEST_F(RacialTraitsTest, GalaxySeenRevealsEverySystemToThatEmpireOnly) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Racial_Traits());
  System_List().Create_Systems(3);
  // Counts the systems the given empire has explored; system numbers start at 1, and each true
  // answer adds one.
  auto Explored = [](uint8_t Empire) {
    int Count = 0;
    for (int N = 1; N <= System_List().Count(); ++N) Count += System_List().Get_System(N)->Is_Explored_By(Empire);
    return Count;
  };
  // Called before any empire exists, so it has to return without touching one.
  Apply_Galaxy_Seen_Trait(3);  // no such empire
  Empire_Count = 3;
  Empires().Create(2);
  // Trait 4 has type 15 in the good fixture, so this depends on the load above.
  Empires().Create(3).Race_Traits->Add_Trait(4);  // "Hardy": galaxy seen
  // Empire 2 lacks the trait. The call must reveal nothing to it, nor to empire 3, which has the
  // trait but was not the one asked for.
  Apply_Galaxy_Seen_Trait(2);
  EXPECT_EQ(Explored(2), 0);
  EXPECT_EQ(Explored(3), 0);
  Apply_Galaxy_Seen_Trait(3);
  EXPECT_EQ(Explored(2), 0);
  EXPECT_EQ(Explored(3), 3);
}
