/*
 * Checks how the planet size table is filled from planetsize.txt, searched by name and summed into
 * a checksum. Most tests point the program at a fixture folder, load the global Planet_Sizes table
 * from it, then read the table and the recorded error windows; the last one hands its text
 * straight to the loader. Records are numbered from 1, and a search answers 0 when nothing
 * matches.
 */
#include <gtest/gtest.h>

#include "foundation/PlanetSizes.h"
#include "foundation/RulesWorldFolder.h"

namespace {

using Lines = std::vector<std::string>;

class PlanetSizesTest : public ::testing::Test {
protected:
  // The table is global, so it is emptied even after a test that stopped at a failed ASSERT.
  void TearDown() override { Clear_Planet_Sizes(); }
};

}  // namespace

TEST_F(PlanetSizesTest, GoodFileLoads) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Planet_Sizes());
  EXPECT_TRUE(Folder.Error_Windows().empty());
  ASSERT_EQ(Planet_Size_Count(), 5);

  const TPlanet_Size& Small = Planet_Sizes[2];
  EXPECT_EQ(Small.Id, 2);
  EXPECT_EQ(Small.Name, "Small");
  EXPECT_EQ(Small.Physical_Type, 1);
  EXPECT_EQ(Small.Stellar_Size, 2);
  EXPECT_EQ(Small.Max_Facilities, 10);
  EXPECT_EQ(Small.Max_Population, 1000);
  EXPECT_EQ(Small.Max_Cargo_Spaces, 20);
  EXPECT_EQ(Small.Max_Facilities_Domed, 4);
  EXPECT_EQ(Small.Max_Population_Domed, 200);
  EXPECT_EQ(Small.Max_Cargo_Spaces_Domed, 10);
  EXPECT_FALSE(Small.Constructed);

  const TPlanet_Size& Sphere = Planet_Sizes[5];
  EXPECT_EQ(Sphere.Stellar_Size, 5);
  EXPECT_TRUE(Sphere.Constructed);
  EXPECT_EQ(Sphere.Special_Ability_Id, 1);
  EXPECT_EQ(Planet_Sizes[4].Physical_Type, 2);
}

TEST_F(PlanetSizesTest, FindPlanetSizeMatchesNameAndKindExactly) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Planet_Sizes());
  // A name alone does not pick a record: "Small" is record 2 for kind 1 and record 4 for kind 2.
  EXPECT_EQ(Find_Planet_Size("Small", 1), 2);
  EXPECT_EQ(Find_Planet_Size("Small", 2), 4);
  EXPECT_EQ(Find_Planet_Size("Large", 2), 0);  // defined for planets only
  EXPECT_EQ(Find_Planet_Size("small", 1), 0);
  EXPECT_EQ(Find_Planet_Size("", 0), 0);
}

// Record 2 shows what counts: 2 + 1 + 2 + 10 + 1000 + 20 + 4 + 10 = 1049, with its domed
// population of 200 left out.
TEST_F(PlanetSizesTest, ChecksumLeavesOutNamePopulationDomedAndConstructed) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Planet_Sizes());
  // 525 + 1049 + 2096 + 11 + 8192.
  EXPECT_EQ(Total_Planet_Size_Checksum(), 11873);
  // A load replaces the table; if it appended, the sum would grow.
  ASSERT_TRUE(Load_Planet_Sizes());
  EXPECT_EQ(Total_Planet_Size_Checksum(), 11873);

  TPlanet_Size& Tiny = Planet_Sizes[1];
  EXPECT_EQ(Tiny.Get_Checksum(), 525);
  Tiny.Name = "Minute";
  Tiny.Max_Population_Domed = 9999;
  Tiny.Constructed = true;
  EXPECT_EQ(Tiny.Get_Checksum(), 525);
  // Each field is raised by one and put back, so every round starts from 525 and a field missing
  // from the sum shows up.
  for (int32_t TPlanet_Size::*Field :
       {&TPlanet_Size::Max_Facilities, &TPlanet_Size::Max_Population, &TPlanet_Size::Max_Cargo_Spaces,
        &TPlanet_Size::Max_Facilities_Domed, &TPlanet_Size::Max_Cargo_Spaces_Domed,
        &TPlanet_Size::Special_Ability_Id}) {
    Tiny.*Field += 1;
    EXPECT_EQ(Tiny.Get_Checksum(), 526);
    Tiny.*Field -= 1;
  }
  Tiny.Max_Population = 2147483647;
  // 25 + 2147483647 is 2147483672, or -2147483624 as a signed value; the unsigned terms keep the
  // expected value free of signed overflow.
  EXPECT_EQ(Tiny.Get_Checksum(), static_cast<int32_t>(525u - 500u + 2147483647u));  // wraps
}

TEST_F(PlanetSizesTest, BadFileReportsUnknownKindAndMissingKeys) {
  TRules_World_Folder Folder("bad");
  EXPECT_FALSE(Load_Planet_Sizes());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Title, "Planet Size Data File Errors: " + Folder.Data_Path("planetsize.txt"));
  // An unknown stellar size gives no line.
  EXPECT_EQ(Windows[0].Lines, (Lines{"Unknown value \"planet\" for Physical Type in record \"Small\".",
                                     "Could not find field \"Max Cargo Spaces\" in record \"Medium\"."}));
  // A failed load still keeps its records: an unreadable or missing field stays 0, and the fields
  // after it are read.
  ASSERT_EQ(Planet_Size_Count(), 2);
  EXPECT_EQ(Planet_Sizes[1].Physical_Type, 0);
  EXPECT_EQ(Planet_Sizes[1].Stellar_Size, 0);
  EXPECT_EQ(Planet_Sizes[2].Max_Cargo_Spaces, 0);
  EXPECT_EQ(Planet_Sizes[2].Max_Cargo_Spaces_Domed, 15);
}

TEST_F(PlanetSizesTest, ANumberThatIsNotANumberEndsTheLoad) {
  TRules_World_Folder Folder("broken");
  EXPECT_FALSE(Load_Planet_Sizes());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Lines, Lines{"Unable to load data file: \"" + Folder.Data_Path("planetsize.txt") + "\"."});
  // Fields read before the bad number stay in the table.
  EXPECT_EQ(Planet_Sizes[1].Name, "Tiny");
}

TEST_F(PlanetSizesTest, SizesPast255AreReportedAndNotAdded) {
  Lines Text;
  for (int32_t I = 1; I <= 256; ++I) {
    if (I > 1) Text.push_back("");
    std::string Name = "Size ";
    Name += std::to_string(I);
    // The explicit std::string gives the braced list one element type, which the loop needs to
    // deduce it.
    for (const std::string& Line :
         {"Name := " + Name, std::string("Physical Type := Planet"), std::string("Stellar Size := Tiny"),
          std::string("Max Facilities := 1"), std::string("Max Population := 1"), std::string("Max Cargo Spaces := 1"),
          std::string("Max Facilities Domed := 1"), std::string("Max Population Domed := 1"),
          std::string("Max Cargo Spaces Domed := 1"), std::string("Constructed := no"),
          std::string("Special Ability ID := 0")})
      Text.push_back(Line);
  }
  TPlanet_Size_Data_File_Loader Loader("planetsize.txt");
  Loader.Load_From_Text(Rules_World_Text(Text));
  EXPECT_EQ(Loader.Get_Errors(),
            Lines{"More than 255 planet sizes: record 256 and the records after it were not loaded."});
  ASSERT_EQ(Planet_Size_Count(), 255);
  EXPECT_EQ(Planet_Sizes[255].Id, 255);
  EXPECT_EQ(Planet_Sizes[1].Name, "Size 1");
  EXPECT_EQ(Find_Planet_Size("Size 256", 1), 0);
}
