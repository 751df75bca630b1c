/*
 * Checks the facility table and the facilities in it: loading from a data file, error lines,
 * checksums, cost scaling, picture file names and drawing. The fixture class works on a temporary
 * copy of a data folder, so a test can rewrite a file between two loads. Use_Fixture has to run
 * before Load_Facilities, because it copies the data and loads the tech areas that the records
 * name. The drawing test replaces two interface hooks and reads back what they were given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Facilities.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "platform/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// A program folder holding a copy of one fixture data folder, with the path
// settings over it and the tech areas loaded (facilities name tech areas).
class Facilities : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Program_Folder = Program_Folder;
    Program_Folder = Tree.Path();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    Path_Settings = std::make_unique<TPath_Settings>();
  }
  void TearDown() override {
    Clear_Facilities();
    Clear_Tech_Areas();
    Path_Settings.reset();
    Program_Folder = Saved_Program_Folder;
  }
  // Call once at the start of a test. The assertion inside returns from this helper alone, so a
  // failure here is recorded but does not stop the test that called it.
  void Use_Fixture(const std::string& Name) {
    std::filesystem::copy(std::string(ORQ_FIXTURES_DIR) + "/rules_hulls/" + Name + "/data", Tree.Path() + "data",
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(Load_Tech_Areas());
    // Drops whatever the tech areas recorded, so the lists counted later belong to the facilities.
    Headless_Interface_Log().Clear();
  }
  std::string Loaded_Path() const { return Program_Folder + "data/facility.txt"; }
  // One checksum per facility, so that two loads can be compared entry by entry and not just by
  // their total.
  std::vector<int32_t> Checksums() const {
    std::vector<int32_t> Sums;
    for (int32_t N = 1; N <= Facility_Type_Count(); ++N) Sums.push_back(Facility_Types[N].Get_Checksum());
    return Sums;
  }

  TTemp_Folder Tree;
  std::string Saved_Program_Folder;
};

}  // namespace

// The names start at 1. 0 is the value of a facility without a known restriction, and it gives an
// empty text just like a number past the end.
TEST(FacilityRestrictions, Names) {
  EXPECT_EQ(Get_Facility_Restriction_Name(0), "");
  EXPECT_EQ(Get_Facility_Restriction_Name(1), "None");
  EXPECT_EQ(Get_Facility_Restriction_Name(2), "One Per Planet");
  EXPECT_EQ(Get_Facility_Restriction_Name(3), "");
}

TEST(Facility, Defaults) {
  TFacility Facility;
  EXPECT_EQ(Facility.Id, 0);
  EXPECT_EQ(Facility.Name, "");
  EXPECT_EQ(Facility.General_Group, "");
  EXPECT_EQ(Facility.Family, 0);
  EXPECT_EQ(Facility.Roman_Level, 0);
  EXPECT_EQ(Facility.Restriction, 0);
  EXPECT_EQ(Facility.Pic_Num, 0);
  EXPECT_EQ(Facility.Requirements.Get_Count(), 0);
  EXPECT_EQ(Facility.Abilities.Get_Count(), 0);
  EXPECT_EQ(Facility.Get_Checksum(), 0);
}

// Negative amounts follow the same rule: -2.5 goes to -2, the even neighbour, and not to -3.
TEST(Facility, CostPercentRoundsHalvesToEven) {
  TFacility Facility;
  Facility.Cost.Set_Amount(1, 5);
  Facility.Cost.Set_Amount(2, 15);
  Facility.Cost.Set_Amount(3, -5);
  TResource_Amounts Amounts;
  Facility.Get_Cost_Percent(50, Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{2, 8, -2}));  // 2.5, 7.5, -2.5
  Facility.Cost.Set_Amount(1, 3);
  Facility.Get_Cost_Percent(150, Amounts);
  // Cost amounts are numbered from 1 but the result array starts at 0, so this is the amount set
  // as number 1.
  EXPECT_EQ(Amounts[0], 4);  // 4.5
  // All three results are overwritten, so nothing of the earlier amounts may remain.
  Facility.Get_Cost_Percent(0, Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{0, 0, 0}));
}

TEST_F(Facilities, LoadsEveryKeyOfTheFixture) {
  Use_Fixture("good");
  EXPECT_TRUE(Load_Facilities());
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
  ASSERT_EQ(Facility_Type_Count(), 3);

  const TFacility& Miner = Facility_Types[1];
  EXPECT_EQ(Miner.Id, 1);
  EXPECT_EQ(Miner.Name, "Mineral Miner Facility I");
  EXPECT_EQ(Miner.Description, "Mines minerals from the planet.");
  EXPECT_EQ(Miner.General_Group, "Resource Production");
  EXPECT_EQ(Miner.Family, 11);
  EXPECT_EQ(Miner.Roman_Level, 1);
  // The text None is a restriction of its own with number 1; 0 is kept for an unset or unknown
  // one.
  EXPECT_EQ(Miner.Restriction, Facility_Restriction_None);
  EXPECT_EQ(Miner.Pic_Num, 7);
  EXPECT_EQ(Miner.Cost.Get_Amount(1), 600);
  EXPECT_EQ(Miner.Cost.Get_Amount(3), 25);
  ASSERT_EQ(Miner.Requirements.Get_Count(), 1);
  EXPECT_EQ(Miner.Requirements.Get_Area(1), 1);
  ASSERT_EQ(Miner.Abilities.Get_Count(), 2);
  TAbility_Record Ability;
  // Abilities are numbered from 1 and copied out into the record passed in.
  Miner.Abilities.Get_Ability(2, Ability);
  EXPECT_EQ(Ability.Ability_Type, 19);
  EXPECT_EQ(Ability.Value_2, 1);

  // Two records of one name are both loaded, under their own numbers.
  const TFacility& Port = Facility_Types[2];
  const TFacility& Second_Port = Facility_Types[3];
  EXPECT_EQ(Port.Name, "Space Port");
  EXPECT_EQ(Second_Port.Name, "Space Port");
  EXPECT_EQ(Port.Id, 2);
  EXPECT_EQ(Second_Port.Id, 3);
  EXPECT_EQ(Port.Restriction, Facility_Restriction_One_Per_Planet);
  EXPECT_EQ(Port.Pic_Num, 1234);
  EXPECT_EQ(Second_Port.Requirements.Get_Area(1), 2);
  // Reading past the count throws and does not return an empty facility.
  EXPECT_THROW(Facility_Types[4], ERule_Table_Error);
}

TEST_F(Facilities, ChecksumsAddEveryPartAndStayStableAcrossLoads) {
  Use_Fixture("good");
  ASSERT_TRUE(Load_Facilities());
  // Id 1; name lengths 24 + 31 + 19; family 11; numeral 1; restriction 1;
  // picture 7; cost 2 x 600 + 6 x 25; requirement 1 x 4 + 1 x 7;
  // abilities (12 + 22 + 800 + 0) + (19 + 15 + 5 + 1).
  const int32_t Miner = 1 + (24 + 31 + 19) + 11 + 1 + 1 + 7 + (1200 + 150) + 11 + (834 + 40);
  // The parts add up to 2330. The cost amounts carry different weights, 2 for the first and 6 for
  // the third, so swapping two amounts changes the sum.
  EXPECT_EQ(Facility_Types[1].Get_Checksum(), Miner);
  const std::vector<int32_t> First = Checksums();
  ASSERT_TRUE(Load_Facilities());
  EXPECT_EQ(Checksums(), First);
  EXPECT_EQ(Facility_Type_Count(), 3);

  // A reload replaces record by record and the count is the last record's number.
  Tree.Write("data/Facility.txt",
             "one facility\n*BEGIN*\n\n\nName := Lone\nDescription := x\nFacility Group := g\n"
             "Facility Family := 1\nRoman Numeral := 0\nRestrictions := None\nPic Num := 1\n"
             "Cost Minerals := 1\nCost Organics := 1\nCost Radioactives := 1\nNumber of Tech Req := 0\n"
             "Number of Abilities := 0\n*END*\n");
  ASSERT_TRUE(Load_Facilities());
  // The table shrinks from three entries to one, and the two old ones can no longer be read.
  ASSERT_EQ(Facility_Type_Count(), 1);
  EXPECT_EQ(Facility_Types[1].Name, "Lone");
  EXPECT_THROW(Facility_Types[2], ERule_Table_Error);
}

TEST_F(Facilities, ErrorLinesOfABadFile) {
  // Three records with different faults, whose lines all end up in one window. Unknown and missing
  // values let the load go on; the bad cost ends it, which adds the closing line.
  Use_Fixture("bad");
  EXPECT_FALSE(Load_Facilities());
  // The nameless second record still speaks of the first one's name.
  const Lines Expected = {
      "Could not find field \"Facility Group\" in record \"Broken Yard\".",
      "Unknown value \"one per planet\" for Restrictions in record \"Broken Yard\".",
      "Unknown value \"Shipbuilding\" for Tech Area Req 1 in record \"Broken Yard\".",
      "Could not find field \"Name\" in record \"Broken Yard\".",
      "Unknown value \"Any\" for Restrictions in record \"Broken Yard\".",
      "Unable to load data file: \"" + Loaded_Path() + "\".",
  };
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Error_Lists.back().Title, "Facility Data File Errors: " + Loaded_Path());
  EXPECT_EQ(Headless_Interface_Log().Error_Lists.back().Lines, Expected);

  ASSERT_EQ(Facility_Type_Count(), 3);
  // Restriction names are matched with their case, so "one per planet" is unknown and leaves 0,
  // not the 1 of None.
  EXPECT_EQ(Facility_Types[1].Restriction, 0);
  EXPECT_EQ(Facility_Types[1].General_Group, "");
  // An unknown tech area becomes area 0, but the requirement keeps its place and its level is
  // still read.
  EXPECT_EQ(Facility_Types[1].Requirements.Get_Area(1), 0);
  EXPECT_EQ(Facility_Types[1].Requirements.Get_Level(1), 2);
  EXPECT_EQ(Facility_Types[2].Name, "");
  // The record without a name is read to its end, so its later fields are filled.
  EXPECT_EQ(Facility_Types[2].Family, 22);
  // The bad cost ends the load inside record 3: what came before it stays.
  EXPECT_EQ(Facility_Types[3].Name, "Bad Cost");
  // The picture number is read before the costs, which is why it survives the bad one.
  EXPECT_EQ(Facility_Types[3].Pic_Num, 7);
}

TEST_F(Facilities, PictureFileName) {
  TFacility Facility;
  Facility.Pic_Num = 7;
  // The number is padded with zeros to three digits; longer ones such as 1234 are written in full.
  // The folder part keeps its backslashes.
  EXPECT_EQ(Facility.Get_Picture_File_Name(), Program_Folder + "pictures\\facilities\\Facil_007.bmp");
  Facility.Pic_Num = 1234;
  EXPECT_EQ(Facility.Get_Picture_File_Name(), Program_Folder + "pictures\\facilities\\Facil_1234.bmp");
  Facility.Pic_Num = 0;
  EXPECT_EQ(Facility.Get_Picture_File_Name(), Program_Folder + "pictures\\facilities\\Facil_000.bmp");
}

TEST(FacilityPicture, NumeralInTheLowerRightCornerUnlessLevelZero) {
  struct TPicture {
    int32_t X, Y;
    bool Transparent;
    int32_t Number;
  };
  struct TCaption {
    std::string Text;
    int32_t X, Y;
    TPicture_Text_Anchor Anchor;
  };
  std::vector<TPicture> Pictures;
  std::vector<TCaption> Captions;
  // Declared after the two vectors and so destroyed before them. The hooks set below hold
  // references to both.
  TScoped_Interface_Hooks Scope;
  Interface_Hooks().Draw_Facility_Picture = [&](TCanvas*, int32_t X, int32_t Y, bool Transparent, int32_t Number) {
    Pictures.push_back({X, Y, Transparent, Number});
  };
  Interface_Hooks().Write_Picture_Text = [&](TCanvas*, const std::string& Text, int32_t X, int32_t Y, TPicture_Text_Anchor Anchor) {
    Captions.push_back({Text, X, Y, Anchor});
  };
  TFacility Facility;
  Facility.Pic_Num = 12;
  Facility.Draw_Picture(nullptr, 100, 50, true);
  // The level is still 0 here, so the picture is drawn without a numeral.
  EXPECT_TRUE(Captions.empty());
  Facility.Roman_Level = 3;
  Facility.Draw_Picture(nullptr, 10, 20, false);

  ASSERT_EQ(Pictures.size(), 2u);
  EXPECT_EQ(Pictures[0].X, 100);
  EXPECT_EQ(Pictures[0].Y, 50);
  EXPECT_TRUE(Pictures[0].Transparent);
  EXPECT_EQ(Pictures[0].Number, 12);
  EXPECT_FALSE(Pictures[1].Transparent);
  // Two pictures but one caption, from the second call with level 3.
  ASSERT_EQ(Captions.size(), 1u);
  EXPECT_EQ(Captions[0].Text, "III");
  // The numeral is placed relative to the picture's corner: 10 + 35 is 45, and below 20 + 36 is
  // 56.
  EXPECT_EQ(Captions[0].X, 45);  // right edge at x + 35
  EXPECT_EQ(Captions[0].Y, 56);  // bottom at y + 36
  // The point is the lower right corner of the text, so a longer numeral grows to the left and
  // stays inside the right edge.
  EXPECT_EQ(Captions[0].Anchor, TPicture_Text_Anchor::Bottom_Right);
}
