/*
 * Loads sector types from the rules folders good, bad and broken and compares the results with
 * expected values. The folder tests share one path: a TRules_World_Folder picks the rules, planet
 * sizes are loaded, then sector types, and the checks read the global tables Sector_Types and
 * Smallest_Planet_Size along with the recorded error windows. Planet sizes have to be there first
 * because a planet's size name is resolved to a position in their table. The name lookups at the
 * end need no data.
 */
#include <gtest/gtest.h>

#include "foundation/PlanetSizes.h"
#include "foundation/RulesWorldFolder.h"
#include "foundation/SectorTypes.h"

namespace {

using Lines = std::vector<std::string>;

class SectorTypesTest : public ::testing::Test {
protected:
  // The tables and hooks are global and would carry over into the next test. The drawing test also
  // installs a hook that holds a reference to a local vector, which is gone once the test body
  // returns, so the hooks must be reset.
  void TearDown() override {
    Clear_Sector_Types();
    Clear_Planet_Sizes();
    Reset_Interface_Hooks();
  }
  // Planet sizes first, as the data-file groups load them.
  static void Load_Planet_Sizes_First() {
    Load_Planet_Sizes();
    Headless_Interface_Log().Clear();
  }
};

// Which detail objects exist, as letters: P planet, S star, W warp point,
// T storm, C comet.
std::string Details_Of(const TSector_Type& Type) {
  std::string Which;
  if (Type.Planet_Details) Which += "P";
  if (Type.Star_Details) Which += "S";
  if (Type.Warp_Point_Details) Which += "W";
  if (Type.Storm_Details) Which += "T";
  if (Type.Comet_Details) Which += "C";
  return Which;
}

bool Any_Detail_Test(const TSector_Type& Type) {
  // Starts at 0 because unset fields hold 0: a type without details must not answer yes to a
  // question about code 0.
  for (uint8_t V = 0; V <= 7; ++V)
    if (Type.Has_Size(V) || Type.Has_Planet_Atmosphere(V) || Type.Has_Planet_Physical_Type(V) ||
        Type.Has_Star_Age(V) || Type.Has_Star_Color(V) || Type.Has_Star_Luminosity(V))
      return true;
  return false;
}

}  // namespace

TEST_F(SectorTypesTest, GoodFileLoadsEachKindWithItsDetails) {
  TRules_World_Folder Folder("good");
  Load_Planet_Sizes_First();
  ASSERT_TRUE(Load_Sector_Types());
  EXPECT_TRUE(Folder.Error_Windows().empty());
  ASSERT_EQ(Sector_Type_Count(), 13);

  // The digit is the physical type and the letter its details, in file order. The sixth entry,
  // "3T", is type 3 with storm details; types 1 and 2 both carry planet details, 4 and 6 both star
  // details.
  const std::string Kinds_And_Details[] = {"1P", "1P", "1P", "2P", "2P", "3T", "4S", "6S", "5W", "5W", "7C", "1P", "1P"};
  for (int32_t I = 1; I <= 13; ++I) {
    const TSector_Type& Type = Sector_Types[I];
    EXPECT_EQ(std::to_string(Type.Physical_Type) + Details_Of(Type), Kinds_And_Details[I - 1]) << I;
    // Picture numbers are kept from 0, one less than the position of the record in this file.
    EXPECT_EQ(Type.Picture_Num, I - 1);
  }

  const TSector_Type& Small_Planet = Sector_Types[1];
  EXPECT_EQ(Small_Planet.Description, "Small Rock Oxygen Planet");
  EXPECT_EQ(Small_Planet.Planet_Details->Planet_Size_Number, 2);
  EXPECT_EQ(Small_Planet.Planet_Details->Surface, 1);
  EXPECT_EQ(Small_Planet.Planet_Details->Atmosphere, 3);
  EXPECT_EQ(Small_Planet.Planet_Details->Combat_Tile, "");  // not read for planets
  EXPECT_TRUE(Small_Planet.Has_Size(2));
  EXPECT_TRUE(Small_Planet.Has_Planet_Atmosphere(3));
  EXPECT_TRUE(Small_Planet.Has_Planet_Physical_Type(1));
  EXPECT_FALSE(Small_Planet.Has_Star_Age(0));

  // "Large" exists for planets only: the asteroid field has no planet size.
  const TSector_Type& Field = Sector_Types[4];
  EXPECT_EQ(Field.Planet_Details->Planet_Size_Number, 0);
  for (uint8_t Size = 0; Size <= 5; ++Size) EXPECT_FALSE(Field.Has_Size(Size)) << int(Size);
  EXPECT_EQ(Field.Planet_Details->Combat_Tile, "rocks1");
  // Planet_Size_Number is a position in the planet size table, while Has_Size compares the size
  // held by that entry: this planet uses entry 4 and answers to size 2.
  EXPECT_EQ(Sector_Types[5].Planet_Details->Planet_Size_Number, 4);
  EXPECT_TRUE(Sector_Types[5].Has_Size(2));

  const TSector_Type& Storm = Sector_Types[6];
  EXPECT_EQ(Storm.Storm_Details->Size, 3);
  EXPECT_EQ(Storm.Storm_Details->Combat_Tile, "storm1");
  EXPECT_FALSE(Storm.Has_Star_Age(3));  // keys of other kinds are ignored

  const TSector_Type& Star = Sector_Types[7];
  EXPECT_EQ(Star.Star_Details->Size, 3);
  EXPECT_TRUE(Star.Has_Star_Age(1));
  EXPECT_TRUE(Star.Has_Star_Color(1));
  EXPECT_TRUE(Star.Has_Star_Luminosity(3));
  const TSector_Type& Dead = Sector_Types[8];
  EXPECT_TRUE(Dead.Has_Size(2));
  EXPECT_TRUE(Dead.Has_Star_Age(4));
  EXPECT_TRUE(Dead.Has_Star_Color(2));
  EXPECT_TRUE(Dead.Has_Star_Luminosity(1));

  EXPECT_EQ(Sector_Types[9].Warp_Point_Details->Size, 2);
  EXPECT_FALSE(Sector_Types[9].Warp_Point_Details->One_Way);
  EXPECT_FALSE(Sector_Types[9].Warp_Point_Details->Unusual);
  EXPECT_TRUE(Sector_Types[10].Warp_Point_Details->One_Way);
  EXPECT_TRUE(Sector_Types[10].Warp_Point_Details->Unusual);
  EXPECT_TRUE(Sector_Types[10].Has_Size(4));
  EXPECT_TRUE(Sector_Types[11].Has_Size(1));

  // Only a planet of a constructed size is not natural.
  for (int32_t I = 1; I <= 13; ++I) EXPECT_EQ(Sector_Types[I].Is_Natural(), I != 12) << I;
  EXPECT_EQ(Sector_Types[13].Planet_Details->Planet_Size_Number, 0);  // unknown size name, no line
}

TEST_F(SectorTypesTest, SmallestPlanetSizeTableIsRebuiltAfterTheLoad) {
  TRules_World_Folder Folder("good");
  Load_Planet_Sizes_First();
  ASSERT_TRUE(Load_Sector_Types());
  for (uint8_t Atmosphere = 1; Atmosphere <= 5; ++Atmosphere)
    for (uint8_t Surface = 1; Surface <= 3; ++Surface) {
      // 99 marks a pair of atmosphere and surface that no planet has lowered.
      uint8_t Expected = 99;  // asteroids and planets without a planet size do not count
      if (Atmosphere == 3 && Surface == 1) Expected = 2;  // Small beats Large and Huge
      if (Atmosphere == 2 && Surface == 2) Expected = 1;
      EXPECT_EQ(Smallest_Planet_Size[Atmosphere][Surface], Expected) << int(Atmosphere) << "/" << int(Surface);
    }
}

TEST_F(SectorTypesTest, PictureFileNamesAndDrawing) {
  TRules_World_Folder Folder("good");
  Load_Planet_Sizes_First();
  ASSERT_TRUE(Load_Sector_Types());
  const std::string Pictures = Path_Settings->Get_Planet_Pictures_Folder();
  EXPECT_EQ(Sector_Types[1].Get_Picture_File_Name(), Pictures + "p0001.bmp");
  EXPECT_EQ(Sector_Types[13].Get_Picture_File_Name(), Pictures + "p0013.bmp");
  TSector_Type Big;
  // The file name shows the picture number plus one, padded to four digits. 65535 is the case
  // where a 16-bit sum would wrap to 0; the name must go on to p65536.
  Big.Picture_Num = 65535;
  EXPECT_EQ(Big.Get_Picture_File_Name(), Pictures + "p65536.bmp");

  std::vector<int32_t> Drawn;
  Interface_Hooks().Draw_Planet_Picture = [&](TCanvas*, int32_t Picture, int32_t X, int32_t Y, bool Transparent) {
    Drawn.push_back(Picture);
    EXPECT_EQ(X, 10);
    EXPECT_EQ(Y, 20);
    EXPECT_TRUE(Transparent);
  };
  // Type 3 holds picture 2 and type 6 holds picture 5. The hook gets these numbers without the one
  // added for file names, hence 2 and 5 below.
  Sector_Types[3].Draw_Picture(nullptr, 10, 20, true);
  Draw_Sector_Type_Picture(6, nullptr, 10, 20, true);
  // No sector type: no name, no file, nothing drawn.
  for (int32_t Number : {0, 14, -1, 65535}) {
    // 0 and 14 lie just outside the 13 records. A drawing made for one of these numbers would add
    // to Drawn and break the comparison below.
    Draw_Sector_Type_Picture(Number, nullptr, 10, 20, true);
    EXPECT_EQ(Sector_Type_Name(Number), "") << Number;
    EXPECT_EQ(Sector_Type_Picture_File_Name(Number), "") << Number;
    EXPECT_EQ(Get_Sector_Type(Number), nullptr) << Number;
  }
  EXPECT_EQ(Drawn, (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(Sector_Type_Name(6), "Ion Storm");
  EXPECT_EQ(Sector_Type_Picture_File_Name(6), Pictures + "p0006.bmp");
}

TEST_F(SectorTypesTest, BadFileReportsUnknownNamesAndMissingKeys) {
  TRules_World_Folder Folder("bad");
  Load_Planet_Sizes_First();
  EXPECT_FALSE(Load_Sector_Types());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Title, "Sector Type Data File Errors: " + Folder.Data_Path("secttype.txt"));
  // A faulty record is reported and reading goes on, so record 4 gives two lines. The records for
  // pictures 3, 4 and 5 are entries 1, 2 and 3 of the table.
  EXPECT_EQ(Windows[0].Lines, (Lines{
                                  "Unknown value \"Nebula\" for Physical Type in record \"Picture Num 3\".",
                                  "Could not find field \"Planet Physical Type\" in record \"Picture Num 4\".",
                                  "Unknown value \"oxygen\" for Planet Atmosphere in record \"Picture Num 4\".",
                                  "Unknown value \"Pink\" for Star Color in record \"Picture Num 5\".",
                              }));
  ASSERT_EQ(Sector_Type_Count(), 3);
  // No kind: no details, every test false, and natural.
  const TSector_Type& Nebula = Sector_Types[1];
  EXPECT_EQ(Nebula.Physical_Type, 0);
  EXPECT_EQ(Details_Of(Nebula), "");
  EXPECT_FALSE(Any_Detail_Test(Nebula));
  EXPECT_TRUE(Nebula.Is_Natural());

  const TSector_Type& Planet = Sector_Types[2];
  EXPECT_EQ(Planet.Planet_Details->Planet_Size_Number, 2);
  EXPECT_EQ(Planet.Planet_Details->Surface, 0);
  EXPECT_EQ(Planet.Planet_Details->Atmosphere, 0);
  EXPECT_EQ(Sector_Types[3].Star_Details->Size, 0);  // unknown size name, no line
  EXPECT_EQ(Sector_Types[3].Star_Details->Color, 0);
  EXPECT_EQ(Sector_Types[3].Star_Details->Luminosity, 1);

  // Built even after errors; the planet with unknown atmosphere and surface
  // has no entry to lower.
  for (uint8_t Atmosphere = 0; Atmosphere <= 5; ++Atmosphere)
    for (uint8_t Surface = 0; Surface <= 3; ++Surface)
      EXPECT_EQ(Smallest_Planet_Size[Atmosphere][Surface], 99) << int(Atmosphere) << "/" << int(Surface);
}

// Unlike an unknown name, a malformed number stops the load. Records read before it stay in the
// table, and the smallest sizes are built from them: the first record, an ice planet with methane,
// puts 1 at atmosphere 2, surface 2.
TEST_F(SectorTypesTest, ANumberThatIsNotANumberEndsTheLoadAndTheTableIsStillBuilt) {
  TRules_World_Folder Folder("broken");
  Load_Planet_Sizes_First();
  EXPECT_FALSE(Load_Sector_Types());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Lines, Lines{"Unable to load data file: \"" + Folder.Data_Path("secttype.txt") + "\"."});
  EXPECT_EQ(Sector_Types[1].Description, "Tiny Ice Methane Planet");
  EXPECT_EQ(Smallest_Planet_Size[2][2], 1);
}

TEST_F(SectorTypesTest, APlanetSizeNumberPastTheTableIsNoPlanetSize) {
  TRules_World_Folder Folder("good");
  Load_Planet_Sizes_First();
  ASSERT_TRUE(Load_Sector_Types());
  ASSERT_TRUE(Sector_Types[12].Has_Size(5));
  ASSERT_FALSE(Sector_Types[12].Is_Natural());
  // Sector type 12 keeps its size number, but the table behind it is now empty. The number must
  // count as no size and not be used as an index, which also makes the planet natural.
  Clear_Planet_Sizes();
  EXPECT_FALSE(Sector_Types[12].Has_Size(5));
  EXPECT_TRUE(Sector_Types[12].Is_Natural());
  Build_Smallest_Planet_Size_Table();
  EXPECT_EQ(Smallest_Planet_Size[3][1], 99);
}

TEST(SectorTypeNames, AtmospheresAndSurfaces) {
  // The position in the list is the code; 6 and -1 are outside the range and give an empty name.
  const Lines Atmospheres = {"NA", "None", "Methane", "Oxygen", "Hydrogen", "Carbon Dioxide", ""};
  for (int32_t Code = 0; Code <= 6; ++Code) EXPECT_EQ(Get_Atmosphere_Name(Code), Atmospheres[Code]);
  EXPECT_EQ(Get_Atmosphere_Name(-1), "");
  EXPECT_EQ(Atmosphere_From_Name("Oxygen"), 3);
  EXPECT_EQ(Atmosphere_From_Name("oxygen"), 0);  // case counts
  // 0 is both the code of NA and the answer for an unknown name, so the result alone does not tell
  // the two apart.
  EXPECT_EQ(Atmosphere_From_Name("NA"), 0);
  EXPECT_EQ(Atmosphere_From_Name("Carbon Dioxide"), 5);
  EXPECT_EQ(Get_Surface_Name(0), "");
  EXPECT_EQ(Get_Surface_Name(3), "Gas Giant");
  EXPECT_EQ(Get_Surface_Name(4), "");
  EXPECT_EQ(Surface_From_Name("Ice"), 2);
  EXPECT_EQ(Surface_From_Name(""), 0);
  EXPECT_EQ(Stellar_Object_Kind_From_Name("Destroyed Star"), 6);
  EXPECT_EQ(Stellar_Object_Kind_From_Name("NA"), 0);
}
