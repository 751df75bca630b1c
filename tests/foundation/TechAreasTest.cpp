#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/TechAreas.h"

namespace {

const std::string Fixtures = std::string(ORQ_FIXTURES_DIR) + "/rules_tech/";

// Each test starts with no tech areas, no path settings and an empty log,
// and puts the program folder back at its end.
class TechAreas : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Folder = Program_Folder;
    Clear_Tech_Areas();
    Path_Settings.reset();
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Clear_Tech_Areas();
    Reset_Game_Options();
    Program_Folder = Saved_Folder;
  }
  std::string Saved_Folder;
};

std::string Data_File(const std::string& Records) {
  return "Test data\n*BEGIN*\n----\n\n" + Records + "\n*END*\n";
}

// One TechArea.txt record with every key; Extra lines follow the last key.
std::string Area_Record(const std::string& Name, const std::string& Extra = "Number of Tech Req := 0\n") {
  return "Name := " + Name +
         "\nGroup := G\nDescription := D\nMaximum Level := 5\nLevel Cost := 100\nStart Level := 0\n"
         "Raise Level := 0\nRacial Area := 0\nUnique Area := 0\nCan Be Removed := no\n" +
         Extra;
}

std::vector<std::string> Load_Text(TData_File_Loader& Loader, const std::string& Records) {
  Loader.Load_From_Text(Data_File(Records));
  return Loader.Get_Errors();
}

// Reads only the requirement keys, as the other rule files do.
class TRequirement_Loader : public TData_File_Loader {
public:
  TRequirement_Loader(bool Reporting, TLookup_Kind Lookup)
      : TData_File_Loader("data\\items.txt"), Reporting(Reporting), Lookup(Lookup) {}
  TTech_Requirements Requirements;

protected:
  void Read_Record(int32_t) override {
    std::string Name;
    if (Get_Field("Name", Name)) Set_Record_Name(Name);
    Requirements.Load(Reporting, *this, Lookup);
  }

private:
  bool Reporting;
  TLookup_Kind Lookup;
};

}  // namespace

TEST_F(TechAreas, LoadsTheFixtureFolderAndResolvesForwardNames) {
  Program_Folder = Fixtures + "good/";
  std::vector<std::string>& Allowed = Game_Options().Allowed_Tech_Areas;
  Allowed = {"stale"};

  ASSERT_TRUE(Load_Tech_Areas());
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
  ASSERT_EQ(Tech_Area_Count(), 3);

  const TTech_Area& Physics = Tech_Areas[1];
  EXPECT_EQ(Physics.Id, 1);
  EXPECT_EQ(Physics.Name, "Physics");
  EXPECT_EQ(Physics.Group, "Science");
  EXPECT_EQ(Physics.Description, "Fields and forces.");
  EXPECT_EQ(Physics.Maximum_Level, 10);
  EXPECT_EQ(Physics.Level_Cost, 500);
  EXPECT_EQ(Physics.Start_Level, 1);
  EXPECT_EQ(Physics.Raise_Level, 3);
  EXPECT_FALSE(Physics.Can_Be_Removed);
  EXPECT_EQ(Physics.Requirements.Get_Count(), 0);

  // Weapons names Lasers, which comes later in the file.
  const TTech_Area& Weapons = Tech_Areas[2];
  EXPECT_TRUE(Weapons.Can_Be_Removed);
  ASSERT_EQ(Weapons.Requirements.Get_Count(), 2);
  EXPECT_EQ(Weapons.Requirements.Get_Area(1), 3);
  EXPECT_EQ(Weapons.Requirements.Get_Level(1), 2);
  EXPECT_EQ(Weapons.Requirements.Get_Area(2), 1);
  EXPECT_EQ(Weapons.Requirements.Get_Level(2), 1);

  // "None" asks for nothing.
  const TTech_Area& Lasers = Tech_Areas[3];
  EXPECT_EQ(Lasers.Racial_Area, 4);
  ASSERT_EQ(Lasers.Requirements.Get_Count(), 1);
  EXPECT_EQ(Lasers.Requirements.Get_Area(1), 0);
  EXPECT_EQ(Lasers.Requirements.Get_Level(1), 3);

  EXPECT_EQ(Allowed, (std::vector<std::string>{"Lasers", "Physics", "Weapons"}));

  // Checksum: Id + name and description lengths + levels and cost +
  // requirements + group length + racial and unique areas.
  EXPECT_EQ(Physics.Get_Checksum(), 1 + 7 + 18 + 10 + 500 + 1 + 3 + 0 + 7 + 0 + 0);
  EXPECT_EQ(Weapons.Requirements.Get_Checksum(), 3 * 4 + 2 * 7 + 1 * 4 + 1 * 7);
  int32_t Sum = 0;
  for (int32_t I = 1; I <= Tech_Area_Count(); ++I) Sum += Tech_Areas[I].Get_Checksum();

  // A second load gives the same table and the same checksums.
  ASSERT_TRUE(Load_Tech_Areas());
  ASSERT_EQ(Tech_Area_Count(), 3);
  int32_t Again = 0;
  for (int32_t I = 1; I <= Tech_Area_Count(); ++I) Again += Tech_Areas[I].Get_Checksum();
  EXPECT_EQ(Again, Sum);
}

TEST_F(TechAreas, LoadOfAFaultyFileShowsItsLinesAndKeepsWhatWasRead) {
  Program_Folder = Fixtures + "bad/";
  std::vector<std::string>& Allowed = Game_Options().Allowed_Tech_Areas;
  Allowed = {"stale"};

  EXPECT_FALSE(Load_Tech_Areas());
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  const TRecorded_Error_List& Shown = Headless_Interface_Log().Error_Lists.back();
  const std::string Path = Program_Folder + "data/techarea.txt";
  EXPECT_EQ(Shown.Title, "Tech Area Data File Errors: " + Path);
  // An unknown area name in TechArea.txt is not reported; a bad number
  // ends the load.
  EXPECT_EQ(Shown.Lines, (std::vector<std::string>{
                             "Could not find field \"Level Cost\" in record \"Physics\".",
                             "Unable to load data file: \"" + Path + "\".",
                         }));
  ASSERT_EQ(Tech_Area_Count(), 2);
  EXPECT_EQ(Tech_Areas[1].Level_Cost, 0);
  EXPECT_EQ(Tech_Areas[1].Requirements.Get_Area(1), 0);
  EXPECT_EQ(Tech_Areas[1].Requirements.Get_Level(1), 2);
  EXPECT_EQ(Tech_Areas[2].Name, "Weapons");
  // The allowed list is refilled after a failed load too.
  EXPECT_EQ(Allowed, (std::vector<std::string>{"Physics", "Weapons"}));
}

TEST_F(TechAreas, MissingFileIsOneLine) {
  Program_Folder = Fixtures + "nowhere/";
  EXPECT_FALSE(Load_Tech_Areas());
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Error_Lists.back().Lines,
            (std::vector<std::string>{"Unable to load data file: \"" + Program_Folder + "data/techarea.txt\"."}));
  EXPECT_EQ(Tech_Area_Count(), 0);
}

TEST_F(TechAreas, DuplicateNamesResolveToTheLaterArea) {
  TGame_Tech_Data_File_Loader Loader("data\\TechArea.txt");
  const std::string Records = Area_Record("Twin") + "\n" +
                              Area_Record("User", "Number of Tech Req := 1\nTech Area Req 1 := Twin\n"
                                                  "Tech Level Req 1 := 1\n") +
                              "\n" + Area_Record("Twin");
  EXPECT_TRUE(Load_Text(Loader, Records).empty());
  ASSERT_EQ(Tech_Area_Count(), 3);
  EXPECT_EQ(Tech_Areas[2].Requirements.Get_Area(1), 3);
  std::vector<std::string> Names{"x"};
  Get_Tech_Area_Names(Names);
  EXPECT_EQ(Names, (std::vector<std::string>{"Twin", "User"}));
  EXPECT_EQ(Find_Tech_Area("Twin"), 3);
  EXPECT_EQ(Find_Tech_Area("twin"), 0);
}

TEST_F(TechAreas, RequirementCountIsCutAndANegativeCountEndsTheLoad) {
  TGame_Tech_Data_File_Loader Loader("data\\TechArea.txt");
  std::string Extra = "Number of Tech Req := 25\n";
  for (int N = 1; N <= 25; ++N)
    Extra += "Tech Area Req " + std::to_string(N) + " := Many\nTech Level Req " + std::to_string(N) + " := " +
             std::to_string(N) + "\n";
  EXPECT_TRUE(Load_Text(Loader, Area_Record("Many", Extra)).empty());
  ASSERT_EQ(Tech_Area_Count(), 1);
  const TTech_Requirements& Requirements = Tech_Areas[1].Requirements;
  ASSERT_EQ(Requirements.Get_Count(), 20);
  EXPECT_EQ(Requirements.Get_Area(20), 1);
  EXPECT_EQ(Requirements.Get_Level(20), 20);
  EXPECT_EQ(Requirements.Get_Total_Level(), 210);

  EXPECT_EQ(Load_Text(Loader, Area_Record("Negative", "Number of Tech Req := -1\n")),
            (std::vector<std::string>{"Unable to load data file: \"data/TechArea.txt\"."}));
}

TEST_F(TechAreas, OtherFilesReportUnknownNamesAndUseTheirLookup) {
  TGame_Tech_Data_File_Loader Areas("data\\TechArea.txt");
  ASSERT_TRUE(Load_Text(Areas, Area_Record("Physics")).empty());

  // Required lookups with reporting, as components use them: a name that
  // matches nothing gives one line and an entry (0, level); a missing name
  // key gives the missing-field line and the unknown-value line with an
  // empty text.
  TRequirement_Loader Component(true, TLookup_Kind::Required);
  const std::vector<std::string> Lines = Load_Text(Component,
                                                   "Name := Gun\nNumber of Tech Req := 3\n"
                                                   "Tech Area Req 1 := Alchemy\nTech Level Req 1 := 4\n"
                                                   "Tech Area Req 2 := Physics\nTech Level Req 2 := 2\n"
                                                   "Tech Level Req 3 := 1\n");
  EXPECT_EQ(Lines, (std::vector<std::string>{
                       "Unknown value \"Alchemy\" for Tech Area Req 1 in record \"Gun\".",
                       "Could not find field \"Tech Area Req 3\" in record \"Gun\".",
                       "Unknown value \"\" for Tech Area Req 3 in record \"Gun\".",
                   }));
  ASSERT_EQ(Component.Requirements.Get_Count(), 3);
  EXPECT_EQ(Component.Requirements.Get_Area(1), 0);
  EXPECT_EQ(Component.Requirements.Get_Level(1), 4);
  EXPECT_EQ(Component.Requirements.Get_Area(2), 1);
  // Only entries naming an area count toward the total level.
  EXPECT_EQ(Component.Requirements.Get_Total_Level(), 2);

  // Optional lookups, as mounts use them: a record without the keys is
  // quiet and has no entries.
  TRequirement_Loader Mount(true, TLookup_Kind::Optional);
  EXPECT_TRUE(Load_Text(Mount, "Name := Plain\n").empty());
  EXPECT_EQ(Mount.Requirements.Get_Count(), 0);
}

TEST(TechRequirements, CountAreaAndChecksumRules) {
  TTech_Requirements R;
  EXPECT_EQ(R.Get_Count(), 0);
  EXPECT_EQ(R.Get_Checksum(), 0);
  R.Set_Area(3, 3);  // grows the list to three entries
  ASSERT_EQ(R.Get_Count(), 3);
  EXPECT_EQ(R.Get_Area(1), 0);
  EXPECT_EQ(R.Get_Area(3), 3);
  EXPECT_EQ(R.Get_Checksum(), 12);
  EXPECT_THROW(R.Get_Area(0), ERequirement_Range_Error);
  EXPECT_THROW(R.Get_Level(4), ERequirement_Range_Error);
  EXPECT_THROW(R.Set_Count(-1), ERequirement_Range_Error);
  R.Set_Count(1);
  EXPECT_EQ(R.Get_Count(), 1);
  R.Set_Count(0);
  EXPECT_EQ(R.Get_Count(), 0);
}

TEST_F(TechAreas, TableIndexOutsideItsRecordsRaises) {
  EXPECT_THROW(Tech_Areas[1], ERule_Table_Error);
  EXPECT_EQ(Tech_Areas.Find(0), nullptr);
}
