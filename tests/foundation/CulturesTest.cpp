/*
 * Checks how the culture table is loaded and how a culture turns its ten percent values into a
 * list of modifiers, each a kind, a percent and a display text. TRules_World_Folder supplies the
 * data files and gives back the error windows; one test feeds text straight to the loader instead.
 * All tests share the global Cultures table, which the fixture frees after each one.
 */
#include <gtest/gtest.h>

#include "foundation/Cultures.h"
#include "foundation/RulesWorldFolder.h"

namespace {

using Lines = std::vector<std::string>;

class CulturesTest : public ::testing::Test {
protected:
  void TearDown() override { Free_Cultures(); }
};

// Collects the display texts in list order; modifiers are numbered from 1.
Lines Texts_Of(const TCulture_Settings& Culture) {
  Lines Texts;
  for (int32_t I = 1; I <= Culture.Modifier_Count(); ++I) Texts.push_back(Culture.Modifier_Text(I));
  return Texts;
}

}  // namespace

TEST_F(CulturesTest, GoodFileLoadsModifiersInKeyOrder) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Cultures());
  EXPECT_TRUE(Folder.Error_Windows().empty());
  ASSERT_EQ(Culture_Count(), 3);

  const TCulture_Settings& Industrious = Cultures[1];
  EXPECT_EQ(Industrious.Name, "Industrious");
  EXPECT_EQ(Industrious.Description, "Builders first, thinkers second.");
  EXPECT_EQ(Texts_Of(Industrious), (Lines{"+15% to Production", "-10% to Research Production"}));
  // Totals are asked by kind number, not by position in the list: 24 is Production here and 5 is
  // Research.
  EXPECT_EQ(Industrious.Total_For_Type(24), 15);
  EXPECT_EQ(Industrious.Total_For_Type(5), -10);
  // Positions outside 1 to the modifier count give an empty text and do not fail.
  EXPECT_EQ(Industrious.Modifier_Text(0), "");
  EXPECT_EQ(Industrious.Modifier_Text(3), "");

  // All ten values 0: no modifiers at all.
  const TCulture_Settings& Balanced = Cultures[2];
  EXPECT_EQ(Balanced.Modifier_Count(), 0);
  EXPECT_EQ(Balanced.Modifier_Text(1), "");
  for (int32_t Kind = 0; Kind <= 33; ++Kind) EXPECT_EQ(Balanced.Total_For_Type(static_cast<uint8_t>(Kind)), 0);

  const TCulture_Settings& Warlike = Cultures[3];
  EXPECT_EQ(Texts_Of(Warlike), (Lines{"+10% to Production", "-5% to Trade", "+20% to Space Combat",
                                      "+10% to Ground Combat", "-5% to Repair"}));
  EXPECT_EQ(Warlike.Modifier_Kinds.Get(3), 26);
  EXPECT_EQ(Warlike.Modifier_Percents.Get(3), 20);
}

// Gives each key its own value, 1 to 10, so a key tied to the wrong kind or text would show.
TEST_F(CulturesTest, EveryKeyGivesItsKind) {
  const Lines Keys = {"Production", "Research", "Intelligence", "Trade", "Space Combat",
                      "Ground Combat", "Happiness", "Maintenance", "SY Rate", "Repair"};
  Lines Record = {"Name := All", "Description := d"};
  for (size_t I = 0; I < Keys.size(); ++I) Record.push_back(Keys[I] + " := " + std::to_string(I + 1));
  // The repeat changes the percent from 1 to 7 but not the position: Production is still the first
  // modifier.
  Record.push_back("Production := 7");  // the last of a repeated key counts
  TCulture_Settings_File_Loader Loader("cultures.txt");
  Loader.Load_From_Text(Rules_World_Text(Record));
  ASSERT_EQ(Loader.Get_Errors(), Lines{});
  const TCulture_Settings& All = Cultures[1];
  ASSERT_EQ(All.Modifier_Count(), 10);
  // Expected kinds in the order of Keys. They do not run in sequence, so the position cannot stand
  // in for the kind.
  const uint8_t Kinds[] = {24, 5, 6, 25, 26, 27, 13, 8, 7, 28};
  for (int32_t I = 1; I <= 10; ++I) EXPECT_EQ(All.Modifier_Kinds.Get(static_cast<uint16_t>(I)), Kinds[I - 1]) << I;
  EXPECT_EQ(All.Modifier_Percents.Get(1), 7);
  EXPECT_EQ(All.Modifier_Text(7), "+7% to Population Happiness");
  EXPECT_EQ(All.Modifier_Text(8), "+8% to Maintenance Cost");
}

// A missing key costs one error line and makes the load report failure, but the culture itself is
// kept with the modifiers that were found.
TEST_F(CulturesTest, MissingKeysAreReportedAndAddNoModifier) {
  TRules_World_Folder Folder("bad");
  EXPECT_FALSE(Load_Cultures());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Title, "Culture Settings Errors: " + Folder.Data_Path("cultures.txt"));
  EXPECT_EQ(Windows[0].Lines, (Lines{"Could not find field \"Trade\" in record \"Traders\".",
                                     "Could not find field \"Description\" in record \"Sly\"."}));
  ASSERT_EQ(Culture_Count(), 2);
  EXPECT_EQ(Texts_Of(Cultures[1]), Lines{"+5% to Intelligence Production"});
  EXPECT_EQ(Texts_Of(Cultures[2]), Lines{"+10% to Intelligence Production"});
}

TEST_F(CulturesTest, AValueThatIsNotANumberEndsTheLoadAndEarlierCulturesStay) {
  TRules_World_Folder Folder("broken");
  EXPECT_FALSE(Load_Cultures());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Lines, Lines{"Unable to load data file: \"" + Folder.Data_Path("cultures.txt") + "\"."});
  // At least one, since the test leaves open whether the record that broke the load is counted
  // too.
  ASSERT_GE(Culture_Count(), 1);
  EXPECT_EQ(Cultures[1].Name, "Industrious");
  EXPECT_EQ(Cultures[1].Modifier_Count(), 2);
}

TEST_F(CulturesTest, LoadingStartsFromAnEmptyTable) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Cultures());
  ASSERT_EQ(Culture_Count(), 3);
  // Replaces the data file with one that has no records. That is a valid file, so the load
  // succeeds, and the three earlier cultures must be gone.
  Folder.Write("data/Cultures.txt", Rules_World_Text({}));
  EXPECT_TRUE(Load_Cultures());
  EXPECT_EQ(Culture_Count(), 0);
}
