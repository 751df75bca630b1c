/*
 * Checks the component enhancement table: how its loader fills it from a data file, and how a
 * loaded or hand-made TComponent_Enhancement scales amounts and accepts or refuses weapon types,
 * families, tonnages, vehicle types and empires. The fixture tests load from a folder or from text
 * built in memory, then read the global table and the headless interface log. Tech areas have to
 * be loaded before the enhancements wherever a record names one. The plain tests at the end of
 * each chain set fields directly and need no table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/TechAreas.h"

namespace {

const std::string Fixtures = std::string(ORQ_FIXTURES_DIR) + "/rules_tech/";

// Saves the globals the tests overwrite and empties the shared tables on both sides of a test, so
// that the counts and ids checked below come from that test's own load.
class CompEnhancements : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Folder = Program_Folder;
    Saved_Empire_Count = Empire_Count;
    Clear_Tech_Areas();
    Clear_Component_Enhancements();
    Path_Settings.reset();
    // The tests count the recorded error lists, so lists left by an earlier test would spoil the
    // sizes.
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Clear_Component_Enhancements();
    Clear_Tech_Areas();
    Reset_Empires();
    // Put back after Reset_Empires, so the saved count is what remains for the next test.
    Empire_Count = Saved_Empire_Count;
    Program_Folder = Saved_Folder;
  }
  std::string Saved_Folder;
  uint8_t Saved_Empire_Count = 0;
};

// Builds one complete record. The keys left out here, such as Shield Percent, are optional: a
// record made this way loads without an error line. Extra goes after the last key and needs its
// own line feeds.
std::string Mount_Record(const std::string& Name, const std::string& Extra = "") {
  return "Long Name := " + Name +
         "\nShort Name := S\nDescription := D\nCode := C\nCost Percent := 100\nTonnage Percent := 100\n"
         "Tonnage Structure Percent := 100\nDamage Percent := 100\nSupply Percent := 100\nRange Modifier := 0\n"
         "Weapon To Hit Modifier := 0\nVehicle Size Minimum := 0\nWeapon Type Requirement := None\n"
         "Vehicle Type := Ship\n" +
         Extra;
}

// Wraps the records in the layout the loader expects: a header, the *BEGIN* line, two lines that
// are skipped, then the data. No file is opened, and the errors are handed back without a window.
// Records must be separated by exactly one blank line, since two would end the data.
std::vector<std::string> Load_Text(const std::string& Records) {
  TComponent_Enhancements_File_Loader Loader("data\\CompEnhancement.txt");
  Loader.Load_From_Text("Test data\n*BEGIN*\n----\n\n" + Records + "\n*END*\n");
  return Loader.Get_Errors();
}

// Adds up the whole table, which is numbered from 1, so a change in any entry's checksum is likely
// to show in one number.
int32_t Mount_Checksum_Sum() {
  int32_t Sum = 0;
  for (int32_t I = 1; I <= Component_Enhancement_Count(); ++I) Sum += Component_Enhancements[I].Get_Checksum();
  return Sum;
}

}  // namespace

TEST_F(CompEnhancements, LoadsTheFixtureFolder) {
  Program_Folder = Fixtures + "good/";
  // Has to come first: Heavy Mount's requirement is stored as area number 2, which is looked up by
  // name among the loaded tech areas.
  ASSERT_TRUE(Load_Tech_Areas());
  ASSERT_TRUE(Load_Component_Enhancements());
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
  ASSERT_EQ(Component_Enhancement_Count(), 2);

  const TComponent_Enhancement& Heavy = Component_Enhancements[1];
  EXPECT_EQ(Heavy.Id, 1);
  EXPECT_EQ(Heavy.Long_Name, "Heavy Mount");
  EXPECT_EQ(Heavy.Short_Name, "H");
  EXPECT_EQ(Heavy.Code, "HM");
  EXPECT_EQ(Heavy.Damage_Percent, 150);
  EXPECT_EQ(Heavy.Shield_Percent, 50);
  EXPECT_EQ(Heavy.Range_Modifier, 2);
  EXPECT_EQ(Heavy.Weapon_To_Hit_Modifier, 10);
  EXPECT_EQ(Heavy.Vehicle_Size_Minimum, 100);
  // A maximum of 0 stands for no upper limit, as the tonnage test below shows.
  EXPECT_EQ(Heavy.Vehicle_Size_Maximum, 0);
  // Written in capitals between blanks, still Direct Fire.
  EXPECT_EQ(Heavy.Weapon_Type_Requirement, 1);
  EXPECT_EQ(Heavy.Vehicle_Types, "Ship Base");
  EXPECT_TRUE(Heavy.Allows_Family(3));
  EXPECT_TRUE(Heavy.Allows_Family(7));
  EXPECT_FALSE(Heavy.Allows_Family(4));
  ASSERT_EQ(Heavy.Requirements.Get_Count(), 1);
  EXPECT_EQ(Heavy.Requirements.Get_Area(1), 2);
  EXPECT_EQ(Heavy.Requirements.Get_Level(1), 2);

  // Missing optional keys keep their defaults.
  const TComponent_Enhancement& Light = Component_Enhancements[2];
  EXPECT_EQ(Light.Shield_Percent, 100);
  EXPECT_EQ(Light.Vehicle_Size_Maximum, 200);
  EXPECT_EQ(Light.Weapon_Type_Requirement, 5);
  EXPECT_EQ(Light.Family_Requirements.Count(), 0);
  EXPECT_EQ(Light.Requirements.Get_Count(), 0);

  // Id + the six percents but shields + range + to-hit + minimum size +
  // weapon type requirement.
  EXPECT_EQ(Heavy.Get_Checksum(), 1 + 150 * 5 + 2 + 10 + 100 + 1);
  // Loading a second time must replace the two entries. If it appended, the count would become 4
  // and the sum would grow.
  const int32_t Sum = Mount_Checksum_Sum();
  ASSERT_TRUE(Load_Component_Enhancements());
  EXPECT_EQ(Component_Enhancement_Count(), 2);
  EXPECT_EQ(Mount_Checksum_Sum(), Sum);
}

// This test loads no tech areas, and one window collects the error lines in the order they arose.
// The last line is the one written when a load breaks off, yet the entries reached by then stay in
// the table.
TEST_F(CompEnhancements, LoadOfAFaultyFileShowsItsLines) {
  Program_Folder = Fixtures + "bad/";
  EXPECT_FALSE(Load_Component_Enhancements());
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  const TRecorded_Error_List& Shown = Headless_Interface_Log().Error_Lists.back();
  const std::string Path = Program_Folder + "data/compenhancement.txt";
  EXPECT_EQ(Shown.Title, "Components Enhancements File Errors: " + Path);
  EXPECT_EQ(Shown.Lines, (std::vector<std::string>{
                             "Could not find field \"Damage Percent\" in record \"Odd Mount\".",
                             "Unknown value \"laser\" for Weapon Type Requirement in record \"Odd Mount\".",
                             "Unknown value \"Alchemy\" for Tech Area Req 1 in record \"Odd Mount\".",
                             "Unable to load data file: \"" + Path + "\".",
                         }));
  ASSERT_EQ(Component_Enhancement_Count(), 2);
  const TComponent_Enhancement& Odd = Component_Enhancements[1];
  // A missing or unknown value leaves the field at its default: 100 for the percent and 0 for the
  // weapon type.
  EXPECT_EQ(Odd.Damage_Percent, 100);
  EXPECT_EQ(Odd.Weapon_Type_Requirement, 0);
  // A family list with a bad number allows every family, silently.
  EXPECT_EQ(Odd.Family_Requirements.Count(), 0);
  // The requirement itself remains, with area 0 in place of the unknown name.
  EXPECT_EQ(Odd.Requirements.Get_Area(1), 0);
}

TEST_F(CompEnhancements, RecordsPastTheByteRangeAreRefused) {
  std::string Records;
  // Two records more than the table takes. Records 256 and 257 are both dropped, but they give a
  // single error line.
  for (int N = 1; N <= 257; ++N) {
    std::string Name = "M";
    Name += std::to_string(N);
    Records += Mount_Record(Name);
    Records += "\n";
  }
  EXPECT_EQ(Load_Text(Records),
            (std::vector<std::string>{"Too many records: record 256 and later are not loaded (at most 255)."}));
  ASSERT_EQ(Component_Enhancement_Count(), 255);
  EXPECT_EQ(Component_Enhancements[255].Id, 255);
  EXPECT_EQ(Component_Enhancements[255].Long_Name, "M255");
  EXPECT_EQ(Component_Enhancements[1].Long_Name, "M1");
}

TEST(CompEnhancement, FamilyRequirementTexts) {
  struct TCase {
    const char* Text;
    std::vector<uint16_t> Families;
  };
  // Blanks before a number and at the end of the text are accepted, but a blank before a comma, an
  // empty item or a letter spoils the whole list. A 0 in last place is not stored, so "5,0" gives
  // 5 alone, while in "0,5" the 0 is kept as a family.
  const TCase Cases[] = {
      {"3,7", {3, 7}},  {" 3,  7 ", {3, 7}}, {"3,x", {}},  {"0", {}},       {"0,5", {0, 5}},
      {"5,0", {5}},     {"3 ,7", {}},        {"3,,7", {}}, {"", {}},        {"12", {12}},
  };
  for (const TCase& Case : Cases) {
    TWordList List;
    // A leftover entry proves that the parser empties the list first, even when the text turns out
    // to be bad.
    List.Add(99);
    Parse_Family_Requirements(Case.Text, List);
    std::vector<uint16_t> Got;
    for (int32_t I = 1; I <= List.Count(); ++I) Got.push_back(List.Get(I));
    EXPECT_EQ(Got, Case.Families) << "text \"" << Case.Text << "\"";
  }
}

TEST(CompEnhancement, ScalingRoundsHalvesToEven) {
  TComponent_Enhancement Mount;
  Mount.Cost_Percent = 50;
  TResource_Amounts Cost{};
  // At 50 percent the amounts are 2.5, 3.5 and 4.5. Each half goes to the even neighbour, giving
  // 2, 4 and 4, where rounding up would give 3, 4 and 5.
  Mount.Apply_Cost({5, 7, 9}, Cost);
  EXPECT_EQ(Cost, (TResource_Amounts{2, 4, 4}));

  Mount.Damage_Percent = 150;
  // 3 at 150 percent is 4.5 and goes down to 4; 5 is 7.5 and goes up to 8.
  EXPECT_EQ(Mount.Apply_Damage(3), 4);
  EXPECT_EQ(Mount.Apply_Damage(5), 8);
  // Kept in 32 bits: no narrowing to 16 bits on the way.
  EXPECT_EQ(Mount.Apply_Damage(50000), 75000);
  Mount.Tonnage_Percent = 200;
  Mount.Tonnage_Structure_Percent = 300;
  EXPECT_EQ(Mount.Apply_Tonnage(40000), 80000);
  EXPECT_EQ(Mount.Apply_Structure(65535), 196605);
  Mount.Shield_Percent = 25;
  Mount.Supply_Percent = -10;
  EXPECT_EQ(Mount.Apply_Shields(10), 2);  // 2.5 goes to 2
  EXPECT_EQ(Mount.Apply_Supply(15), -2);  // -1.5 goes to -2
  // Huge percents hold at the end of the 32-bit range.
  Mount.Supply_Percent = 2000000000;
  // The exact result would be 40000000000000000, so the value is held at the 32-bit maximum and
  // does not wrap around.
  EXPECT_EQ(Mount.Apply_Supply(2000000000), 2147483647);
  // The lowest 32-bit value is written as a difference because 2147483648 without its sign does
  // not fit an int.
  EXPECT_EQ(Mount.Apply_Supply(-2000000000), -2147483647 - 1);
}

// The modifier is subtracted from the range and the result is held within 1 to 20. With -3, 19
// becomes 22 and is cut to 20; with 5, 4 becomes -1 and is raised to 1, while 7 gives 2.
TEST(CompEnhancement, RangeShift) {
  TComponent_Enhancement Mount;
  Mount.Range_Modifier = -3;
  EXPECT_EQ(Mount.Apply_Range(19), 20);
  Mount.Range_Modifier = 5;
  EXPECT_EQ(Mount.Apply_Range(4), 1);
  EXPECT_EQ(Mount.Apply_Range(5), 1);
  EXPECT_EQ(Mount.Apply_Range(6), 1);
  EXPECT_EQ(Mount.Apply_Range(7), 2);
  Mount.Range_Modifier = -2147483647 - 1;
  // Subtracting the lowest 32-bit value from 1 gives 2147483649, which does not fit 32 bits; the
  // answer must still be 20 and not a wrapped negative number raised to 1.
  EXPECT_EQ(Mount.Apply_Range(1), 20);
}

TEST(CompEnhancement, WeaponTypeFamilyTonnageAndVehicleLimits) {
  TComponent_Enhancement Mount;
  // Requirement 0 admits only components that are not weapons; 5 any weapon.
  EXPECT_TRUE(Mount.Allows_Weapon_Type(0));
  EXPECT_FALSE(Mount.Allows_Weapon_Type(1));
  Mount.Weapon_Type_Requirement = 5;
  EXPECT_FALSE(Mount.Allows_Weapon_Type(0));
  for (uint8_t Type = 1; Type <= 5; ++Type) EXPECT_TRUE(Mount.Allows_Weapon_Type(Type));
  Mount.Weapon_Type_Requirement = 2;
  EXPECT_TRUE(Mount.Allows_Weapon_Type(2));
  EXPECT_FALSE(Mount.Allows_Weapon_Type(1));

  Mount.Vehicle_Size_Minimum = 100;
  // Both limits are inclusive: 100 and 300 pass, 99 and 301 fail. Until a maximum is set, 65535
  // passes too.
  EXPECT_FALSE(Mount.Allows_Vehicle_Tonnage(99));
  EXPECT_TRUE(Mount.Allows_Vehicle_Tonnage(100));
  EXPECT_TRUE(Mount.Allows_Vehicle_Tonnage(65535));
  Mount.Vehicle_Size_Maximum = 300;
  EXPECT_TRUE(Mount.Allows_Vehicle_Tonnage(300));
  EXPECT_FALSE(Mount.Allows_Vehicle_Tonnage(301));

  struct TCase {
    const char* Text;
    const char* Allowed;  // one letter per vehicle type 0..8: y or n
  };
  // Type names are matched with their case, so "ship base" allows nothing, while "Any" is accepted
  // in other case and between blanks. The words between names do not matter: "Drone or Satellite"
  // allows types 4 and 7.
  const TCase Cases[] = {
      {"Ship, Base", "nyynnnnnn"},
      {"ship base", "nnnnnnnnn"},
      {"  ANY ", "yyyyyyyyy"},
      {"Weapon Platform", "nnnnnnnny"},
      {"Drone or Satellite", "nnnnynnyn"},
      {"", "nnnnnnnnn"},
  };
  for (const TCase& Case : Cases) {
    Mount.Vehicle_Types = Case.Text;
    for (uint8_t Type = 0; Type <= 8; ++Type)
      EXPECT_EQ(Mount.Allows_Vehicle_Type(Type), Case.Allowed[Type] == 'y')
          << "text \"" << Case.Text << "\", type " << int(Type);
    // Type 9 lies past the known types, so no name can match it and it passes only under "Any".
    EXPECT_EQ(Mount.Allows_Vehicle_Type(9), std::string(Case.Allowed) == "yyyyyyyyy");
  }
}

TEST_F(CompEnhancements, KnownOnlyToExistingEmpiresThatMeetTheRequirements) {
  Program_Folder = Fixtures + "good/";
  ASSERT_TRUE(Load_Tech_Areas());
  ASSERT_TRUE(Load_Component_Enhancements());
  const TComponent_Enhancement& Heavy = Component_Enhancements[1];  // area 2 at level 2
  // One fewer than the empires created below, so that player 4 exists but lies past the count.
  Empire_Count = 3;
  EXPECT_FALSE(Heavy.Is_Known_By(1));  // no empires yet
  for (uint8_t Player = 1; Player <= 4; ++Player) {
    TEmpire& Empire = Empires().Create(Player);
    // Player 2 gets level 1, one short of the required 2; the others just meet it.
    Empire.Research->Set_Tech_Level(2, Player == 2 ? 1 : 2);
  }
  EXPECT_FALSE(Heavy.Is_Known_By(0));
  EXPECT_TRUE(Heavy.Is_Known_By(1));
  EXPECT_FALSE(Heavy.Is_Known_By(2));
  EXPECT_TRUE(Heavy.Is_Known_By(3));
  EXPECT_FALSE(Heavy.Is_Known_By(4));  // past Empire_Count
}
