/*
 * Checks how happiness types are read from rules text into the global table, and how event numbers
 * map to names and treaties. The fixture builds records as text lines, passes them through the
 * loader and returns its error lines, so a test compares those first and then looks at
 * Happiness_Types. The table is filled by loading and freed after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/HappinessTypes.h"
#include "foundation/RulesWorldFolder.h"

namespace {

using Lines = std::vector<std::string>;

class HappinessTypesTest : public ::testing::Test {
protected:
  void TearDown() override { Free_Happiness_Types(); }

  // One record with every key; event e holds e * 10 unless Skip names it.
  static Lines Full_Record(const std::string& Name, const std::string& Skip = "") {
    // These four lines come before the events, and a later test replaces the third by its index,
    // so their order matters.
    Lines Record = {"Name := " + Name, "Description := " + Name + " people", "Max Positive Anger Change := 40",
                    "Max Negative Anger Change := -25"};
    // Event names serve as the keys. Values of ten times the number make a key stored under the
    // wrong event visible.
    for (int32_t E = 1; E <= Happiness_Event_Count; ++E)
      if (Happiness_Event_Name(E) != Skip) Record.push_back(Happiness_Event_Name(E) + " := " + std::to_string(E * 10));
    return Record;
  }

  static Lines Load(const Lines& Records) {
    // The text comes from memory; the file name given here reappears in the load error.
    THappiness_Types_File_Loader Loader("happiness.txt");
    Loader.Load_From_Text(Rules_World_Text(Records));
    return Loader.Get_Errors();
  }
};

}  // namespace

TEST_F(HappinessTypesTest, RecordsReadEveryKeyIntoItsEvent) {
  Lines Records = Full_Record("Calm");
  // The blank line separates the two records.
  Records.push_back("");
  for (const std::string& Line : Full_Record("Fierce")) Records.push_back(Line);
  ASSERT_EQ(Load(Records), Lines{});
  // Asserted because the next line indexes the table, whose types are numbered from 1.
  ASSERT_EQ(Happiness_Type_Count(), 2);
  const THappiness_Type& Fierce = Happiness_Types[2];
  EXPECT_EQ(Fierce.Number, 2);
  EXPECT_EQ(Fierce.Name, "Fierce");
  EXPECT_EQ(Fierce.Description, "Fierce people");
  EXPECT_EQ(Fierce.Max_Positive_Anger_Change, 40);
  EXPECT_EQ(Fierce.Max_Negative_Anger_Change, -25);
  for (int32_t E = 1; E <= Happiness_Event_Count; ++E) EXPECT_EQ(Fierce.Get_Event_Value(E), E * 10) << E;
  // Events run from 1 to 38, and a number on either side reads as 0.
  EXPECT_EQ(Fierce.Get_Event_Value(0), 0);
  EXPECT_EQ(Fierce.Get_Event_Value(39), 0);
}

TEST_F(HappinessTypesTest, MissingKeyGivesOneLineAndLeavesZero) {
  // Event 36 is left out. The record is still kept, and event 37 keeps its own 370, so nothing
  // shifts into the gap.
  EXPECT_EQ(Load(Full_Record("Calm", "Planet Plagued")),
            Lines{"Could not find field \"Planet Plagued\" in record \"Calm\"."});
  ASSERT_EQ(Happiness_Type_Count(), 1);
  EXPECT_EQ(Happiness_Types[1].Get_Event_Value(36), 0);
  EXPECT_EQ(Happiness_Types[1].Get_Event_Value(37), 370);
}

TEST_F(HappinessTypesTest, ValueThatIsNotAWholeNumberEndsTheLoad) {
  Lines Records = Full_Record("Calm");
  Records.push_back("");
  Lines Bad = Full_Record("Odd");
  // Index 2 is the positive anger line that Full_Record writes third.
  Bad[2] = "Max Positive Anger Change := 4.5";
  Records.insert(Records.end(), Bad.begin(), Bad.end());
  // Unlike a missing key, a malformed number gives one message for the whole file, naming no field
  // or record.
  EXPECT_EQ(Load(Records), Lines{"Unable to load data file: \"happiness.txt\"."});
  // The type read before the problem stays.
  EXPECT_EQ(Happiness_Types[1].Name, "Calm");
}

TEST_F(HappinessTypesTest, EventNamesAndTreatyEvents) {
  EXPECT_EQ(Happiness_Event_Name(1), "Homeworld Lost");
  EXPECT_EQ(Happiness_Event_Name(32), "1M Population Killed");
  EXPECT_EQ(Happiness_Event_Name(38), "Natural Decrease for Other Races");
  EXPECT_EQ(Happiness_Event_Name(0), "");
  EXPECT_EQ(Happiness_Event_Name(39), "");

  struct TCase {
    int32_t Treaty;
    uint8_t First;     // dominant off
    uint8_t Dominant;  // dominant on
  };
  // Only treaties 6 and 7 depend on the dominant flag, moving from 12 and 13 to 14 and 15.
  // Treaties 3 and 12, zero and negative numbers give 0, meaning no event.
  const TCase Cases[] = {{1, 8, 8},   {2, 9, 9},   {3, 0, 0},   {4, 10, 10}, {5, 11, 11}, {6, 12, 14}, {7, 13, 15},
                         {8, 16, 16}, {9, 17, 17}, {10, 18, 18}, {11, 19, 19}, {12, 0, 0}, {0, 0, 0},  {-1, 0, 0}};
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Treaty_Happiness_Event(Case.Treaty, false), Case.First) << Case.Treaty;
    EXPECT_EQ(Treaty_Happiness_Event(Case.Treaty, true), Case.Dominant) << Case.Treaty;
  }
}
