/*
 * Checks the game's shared global state and the small routines beside it: random draws, map
 * geometry, number and name texts, hooks, file sizes and debug settings. Tests that touch the
 * globals or the interface hooks run on a fixture that resets both before and after, while the
 * debug settings test creates and frees its own object. The random tests write Random_State and
 * then draw, so their expected numbers hold only for that exact order and count of draws. Many
 * cases sit on both sides of a limit, which pins where rounding or a range check switches.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"

namespace {

// Globals and hooks outlive a single test, so they are reset on both sides: before, so that no
// earlier test shows through, and after, so that a hook installed here is not called by a later
// test.
class Globals_Fixture : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_All_Globals();
    Reset_Interface_Hooks();
  }
  void TearDown() override {
    Reset_All_Globals();
    Reset_Interface_Hooks();
  }
};

}  // namespace

// Every field first gets a value unlike its start value, so a field the reset forgot would fail.
// The start values are not all zero: system and player begin at 1 and the date at 24000.
TEST_F(Globals_Fixture, ResetGameGlobalsGivesTheStartValues) {
  Current_System = 9;
  Current_Player = 4;
  Game_Random_Seed = 77;
  Game_Date = 24123;
  Pending_Order_Object = 12;
  Pending_Order_Type = 3;
  File_Version = "1.42";
  No_Dialogs = true;
  Empire_Count = 6;  // not among the values it resets
  Reset_Game_Globals();
  EXPECT_EQ(Current_System, 1);
  EXPECT_EQ(Current_Player, 1);
  EXPECT_EQ(Game_Random_Seed, 0);
  EXPECT_EQ(Game_Date, 24000);
  EXPECT_EQ(Pending_Order_Object, 0);
  EXPECT_EQ(Pending_Order_Type, 0);
  EXPECT_EQ(File_Version, "");
  EXPECT_FALSE(No_Dialogs);
  EXPECT_EQ(Empire_Count, 6);
  Reset_All_Globals();
  EXPECT_EQ(Empire_Count, 0);
}

TEST_F(Globals_Fixture, GeneratorSequenceFromAKnownState) {
  // state = state * 134775813 + 1, result = high half of state * n.
  Random_State = 0;
  EXPECT_EQ(Random(100), 0);  // state 1
  EXPECT_EQ(Random(100), 3);  // state 134775814
  // The state is now 3698175007, and 3698175007 * 100 / 2^32 is 86.1, cut to 86.
  EXPECT_EQ(Random(100), 86);
  EXPECT_EQ(Random_State, 3698175007u);

  Random_State = 12345;
  std::vector<int32_t> draws;
  // Each draw depends on the state left by the one before, so an extra or missing call shifts all
  // later values. The last one checks by hand: 2721613530 * 9999 / 2^32 is 6336.1, giving 6336.
  for (int k = 0; k < 5; ++k) draws.push_back(Random(9999));
  EXPECT_EQ(draws, (std::vector<int32_t>{3853, 2893, 797, 5535, 6336}));
  EXPECT_EQ(Random_State, 2721613530u);

  // Random (0) still advances the state.
  Random_State = 0;
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random_State, 1u);
}

TEST_F(Globals_Fixture, RandomRangeIncludesBothBounds) {
  Random_State = 99;
  // Equal bounds leave a span of 1, and a draw below 1 can only be 0, so the result is the bound
  // itself.
  for (int k = 0; k < 50; ++k) EXPECT_EQ(Random_Range(5, 5), 5);
  std::vector<int> seen(7, 0);
  // The seven possible values get about 286 hits each in 2000 draws. The state continues from a
  // fixed 99, so the outcome is the same on every run.
  for (int k = 0; k < 2000; ++k) {
    const int32_t v = Random_Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
    // The offset of 3 maps -3..3 to the indexes 0..6. The bounds are asserted first because a
    // value outside them would write beyond the vector.
    ++seen[v + 3];
  }
  for (int hits : seen) EXPECT_GT(hits, 0);
  // a + Random (b - a + 1): the same draw as Random itself.
  Random_State = 12345;
  EXPECT_EQ(Random_Range(1, 9999), 3853 + 1);
  // The whole 32-bit range does not overflow.
  Random_State = 5;
  // Any 32-bit value is acceptable here, so only the call itself is exercised.
  const int32_t any = Random_Range(INT32_MIN, INT32_MAX);
  (void)any;
}

TEST_F(Globals_Fixture, RandomInsultDrawsNine) {
  Random_State = 12345;
  const int32_t k = Random(9);
  // The state is put back so that the adjective is picked by the same draw as k. From 12345 a draw
  // of nine gives 3, which is "vicious".
  Random_State = 12345;
  const std::string words[] = {"terrible", "horrible",   "horrendous",  "vicious",     "heinous",
                               "dispicable", "deplorable", "unthinkable", "unforgivable"};
  EXPECT_EQ(Random_Insult_Adjective(), words[k]);
}

// Headings run clockwise from 0 at the top, with y growing downwards: a target 5 above gives 0 and
// one 5 to the right gives 90. Results are whole degrees from 0 to 359; for (1, -3) the angle is
// 18.43, giving 18.
TEST(Geometry, HeadingAngle) {
  struct Case {
    int32_t x1, y1, x2, y2, heading;
  };
  const Case cases[] = {
      {10, 10, 10, 5, 0},    {10, 10, 15, 10, 90},  {10, 10, 10, 15, 180}, {10, 10, 5, 10, 270},
      {10, 10, 15, 5, 45},   {10, 10, 15, 15, 135}, {10, 10, 5, 15, 225},  {10, 10, 5, 5, 315},
      {10, 10, 10, 10, 0},   {0, 0, 1, -3, 18},     {0, 0, -1, 3, 198},
      // Small angles to the upper left become 360 - angle, and 360 becomes 0.
      {100, 100, 99, 0, 359}, {1000, 1000, 999, 0, 0},
      // The game's degrees-per-radian factor puts these just below the half;
      // 180 / pi would round them up to 13 and 88.
      {0, 2738, 607, 0, 12}, {0, 52, 1191, 0, 87},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Heading_Angle(c.x1, c.y1, c.x2, c.y2), c.heading)
        << "(" << c.x1 << ", " << c.y1 << ") -> (" << c.x2 << ", " << c.y2 << ")";
  }
}

TEST(Geometry, AnglesAndDirections) {
  EXPECT_EQ(Angle_Difference(350, 10), 20);
  EXPECT_EQ(Angle_Difference(10, 350), 20);
  // The result may exceed 180, so callers cannot treat it as lying in 0..180.
  EXPECT_EQ(Angle_Difference(300, 100), 200);
  EXPECT_EQ(Angle_Difference(90, 270), 180);

  // Each direction covers 45 degrees around its centre, so 338 to 22 is code 0 and 23 starts code
  // 4. The codes do not run round the compass: clockwise from the top come 0, 4, 1, 6.
  EXPECT_EQ(Angle_To_Direction(22), 0);
  EXPECT_EQ(Angle_To_Direction(338), 0);
  EXPECT_EQ(Angle_To_Direction(23), 4);
  EXPECT_EQ(Angle_To_Direction(112), 1);
  EXPECT_EQ(Angle_To_Direction(113), 6);
  EXPECT_EQ(Angle_To_Direction(337), 5);
  // Converting a code to its angle and back must return the same code; a code outside 0..7 gives
  // angle 0.
  for (int32_t code = 0; code <= 7; ++code) EXPECT_EQ(Angle_To_Direction(Direction_To_Angle(code)), code);
  EXPECT_EQ(Direction_To_Angle(8), 0);

  EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5.0);
  // Sectors are numbered row by row, 13 to a row: 168 is 12 * 13 + 12, and (5, 2) is 2 * 13 + 5 =
  // 31.
  EXPECT_EQ(Sector_X(168), 12);
  EXPECT_EQ(Sector_Y(168), 12);
  EXPECT_EQ(Sector_Index(5, 2), 31);
  EXPECT_EQ(Sector_Coordinates_Text(31), "coordinates (5, 2)");
  EXPECT_EQ(Sector_Position_Text(0), "(0, 0)");
}

TEST(Geometry, PointToward) {
  int32_t x = -1, y = -1;
  Point_Toward(0, 0, 10, 0, 5, x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  // The length is truncated first: 14, so 5 / 14 * 10 = 3.57 -> 3.
  Point_Toward(10, 10, 0, 0, 5, x, y);
  // The offset is cut to 3 before it is taken from 10, giving 7; cutting the finished 6.43 would
  // give 6.
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  // The distance is not limited to the target: 10 along a line of length 5 lands at twice the
  // target's offset.
  Point_Toward(0, 0, 3, 4, 10, x, y);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 8);
  // Two equal points give the start point rather than dividing by zero.
  Point_Toward(4, 9, 4, 9, 20, x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 9);
}

// Walks from the centre along a heading to the border sector. A centre of 6.5 belongs to a map
// with indexes 0 to 12, so heading 90 ends at x 12.
TEST(Geometry, EdgePointAtAngle) {
  struct Case {
    int32_t heading;
    double c;
    int32_t x, y;
  };
  // Centre 6.5: the halves 6.5 go to the even 6 (away from zero would give 7).
  const Case cases[] = {
      {0, 6.5, 6, 0},    {45, 6.5, 12, 2},  {90, 6.5, 12, 6},  {135, 6.5, 11, 12}, {180, 6.5, 6, 12},
      {225, 6.5, 0, 11}, {270, 6.5, 0, 6},  {300, 6.5, 0, 3},  {315, 6.5, 2, 0},   {30, 9, 13, 0},
      {100, 9, 17, 11},  {200, 9, 6, 17},   {359, 9, 9, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1, which no case expects, shows whether both outputs were really written.
    int32_t x = -1, y = -1;
    Edge_Point_At_Angle(c.heading, x, y, c.c, c.c);
    EXPECT_EQ(x, c.x) << "heading " << c.heading;
    EXPECT_EQ(y, c.y) << "heading " << c.heading;
  }
}

TEST(Texts, NumbersAsText) {
  EXPECT_EQ(Population_Text(9999), "9999M");
  EXPECT_EQ(Population_Text(10000), "10B");
  // Anything over a full thousand counts as the next one, so 10001 gives 11B and not 10B.
  EXPECT_EQ(Population_Text(10001), "11B");
  EXPECT_EQ(Population_Text(0), "0M");
  EXPECT_EQ(Tonnage_Text(250), "250kT");
  EXPECT_EQ(Tonnage_Text(12500), "13mT");

  EXPECT_EQ(Ship_Experience_Text(5), "Novice (+5%)");
  // The percentage is cut, not rounded, but the rank uses the full value: 30 is Elite while 30.5
  // is Legendary, though both show +30%.
  EXPECT_EQ(Ship_Experience_Text(12.7), "Veteran (+12%)");
  EXPECT_EQ(Fleet_Experience_Text(10), "Experienced (+10%)");
  EXPECT_EQ(Fleet_Experience_Text(30), "Elite (+30%)");
  EXPECT_EQ(Fleet_Experience_Text(30.5), "Legendary (+30%)");

  // Numerals cover 1 to 30; zero gives a single space and 31 falls back to digits.
  EXPECT_EQ(Roman_Numeral(0), " ");
  EXPECT_EQ(Roman_Numeral(4), "IV");
  EXPECT_EQ(Roman_Numeral(19), "XIX");
  EXPECT_EQ(Roman_Numeral(30), "XXX");
  EXPECT_EQ(Roman_Numeral(31), "31");

  EXPECT_EQ(Ordinal_Text(0), "0th");
  EXPECT_EQ(Ordinal_Text(1), "1st");
  EXPECT_EQ(Ordinal_Text(3), "3rd");
  EXPECT_EQ(Ordinal_Text(11), "11th");
  EXPECT_EQ(Ordinal_Text(22), "22th");

  EXPECT_EQ(Plural_Suffix(0), "");
  EXPECT_EQ(Plural_Suffix(1), "");
  EXPECT_EQ(Plural_Suffix(2), "s");

  EXPECT_EQ(Tenths_Text(25), "2.5");
  EXPECT_EQ(Tenths_Text(24000), "2400.0");
  EXPECT_EQ(Tenths_Text(0), "0.0");
  EXPECT_EQ(Tenths_Text(-5), "-0.5");
  EXPECT_EQ(Tenths_Text(99999), "9999.9");
  // Five significant digits.
  EXPECT_EQ(Tenths_Text(123454), "12345.0");
  // 12345.5 has six digits, so it is rounded to 12346 before the decimal is added.
  EXPECT_EQ(Tenths_Text(123455), "12346.0");

  EXPECT_EQ(Greek_Letter_Name(1), "Alpha");
  EXPECT_EQ(Greek_Letter_Name(10), "Kappa");
  EXPECT_EQ(Greek_Letter_Name(11), "");
}

TEST(Enumerations, NameTables) {
  EXPECT_EQ(Resource_Type_Name(1), "Minerals");
  EXPECT_EQ(Resource_Type_Name(5), "Intelligence");
  EXPECT_EQ(Resource_Type_Name(0), "");
  EXPECT_EQ(Weapon_Type_Name(0), "None");
  EXPECT_EQ(Weapon_Type_Name(5), "Any");
  EXPECT_EQ(Cargo_Type_Name(7), "Weapon Platforms");
  EXPECT_EQ(Cargo_Type_Name(8), "");
  EXPECT_EQ(Damage_Type_Name(1), "Normal");
  EXPECT_EQ(Damage_Type_Name(17), "Random Target Movement");
  EXPECT_EQ(Damage_Type_Name(32), "Quarter Damage To Shields");
  EXPECT_EQ(Damage_Type_Name(33), "");
  EXPECT_EQ(Design_Type_Name(1), "Attack Ship");
  EXPECT_EQ(Design_Type_Name(21), "Create Storm");
  EXPECT_EQ(Design_Type_Name(39), "Drone Carrier");
  EXPECT_EQ(Design_Type_Name(40), "");
  EXPECT_EQ(Order_Type_Name(1), "Move To");
  // Four order numbers share one name, so a name cannot be turned back into a single order number.
  for (int32_t t = 10; t <= 13; ++t) EXPECT_EQ(Order_Type_Name(t), "Seek");
  // The numbering has a gap at 14, which gives an empty name although 15 is valid.
  EXPECT_EQ(Order_Type_Name(14), "");
  EXPECT_EQ(Order_Type_Name(15), "Sweep Mines");
  EXPECT_EQ(Order_Type_Name(41), "Change Formation\\Strategy");
  EXPECT_EQ(Order_Type_Name(65), "Convert Resources");
  EXPECT_EQ(Order_Type_Name(66), "Stellar Construction");
  EXPECT_EQ(Order_Type_Name(67), "");
  EXPECT_EQ(Racial_Characteristic_Name(15), "Maintenance Aptitude");
  EXPECT_EQ(Sensor_Type_Name(5), "Temporal");
  EXPECT_EQ(Stellar_Object_Kind_Name(7), "Comet");
  EXPECT_EQ(Planet_Size_Name(5), "Huge");
  EXPECT_EQ(Star_Age_Name(4), "Ancient");
  EXPECT_EQ(Star_Color_Name(7), "Orange");
  EXPECT_EQ(Star_Luminosity_Name(4), "Super Bright");
  EXPECT_EQ(Star_Luminosity_Name(-1), "");

  EXPECT_EQ(Planet_Size_From_Name("Medium"), 3);
  // The lookup is case-sensitive, and a name it does not find gives 0.
  EXPECT_EQ(Planet_Size_From_Name("medium"), 0);
  EXPECT_EQ(Planet_Size_From_Name("NA"), 0);
}

TEST(Enumerations, DamageTypePredicates) {
  std::vector<int> cumulative, moving;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int t = 0; t <= 255; ++t) {
    if (Is_Cumulative_Damage_Type(static_cast<uint8_t>(t))) cumulative.push_back(t);
    if (Is_Target_Moving_Damage_Type(static_cast<uint8_t>(t))) moving.push_back(t);
  }
  EXPECT_EQ(cumulative, (std::vector<int>{1, 3, 22, 23, 24, 28, 30, 31, 32}));
  EXPECT_EQ(moving, (std::vector<int>{15, 16, 17}));
  // For type 3 the second argument decides: 1 skips shields and 2 does not.
  EXPECT_FALSE(Damage_Type_Skips_Shields(3, 2));
  EXPECT_TRUE(Damage_Type_Skips_Shields(3, 1));
  for (uint8_t t : {5, 18, 23, 28, 29}) EXPECT_TRUE(Damage_Type_Skips_Shields(t, 2));
  EXPECT_FALSE(Damage_Type_Skips_Shields(1, 1));
}

TEST_F(Globals_Fixture, ShowMessageGoesThroughTheHookUnlessNoDialogs) {
  // Being static, the list can be used by a lambda without captures. It also keeps its contents if
  // the test runs again, hence the clear.
  static std::vector<std::string> shown;
  shown.clear();
  Interface_Hooks().Show_Message_Box = [](const std::string&, const std::string& text, int32_t kind) {
    shown.push_back(std::to_string(kind) + ":" + text);
  };
  Show_Message("Unable to load x", 1);
  No_Dialogs = true;
  Show_Message("hidden", 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"1:Unable to load x"}));
}

TEST(Helpers, SmallRoutines) {
  EXPECT_TRUE(Bit_Is_Set(0x01, 1));
  EXPECT_FALSE(Bit_Is_Set(0x01, 2));
  EXPECT_TRUE(Bit_Is_Set(0x80, 8));
  // Bits are counted from 1 to 8, so bit 0 is never set, even in 0xFF.
  EXPECT_FALSE(Bit_Is_Set(0xFF, 0));
  // The first flag is the lowest bit: flags 1, 3 and 6 give 1 + 4 + 32 = 37, or 0x25.
  EXPECT_EQ(Flag_Set(true, false, true, false, false, true), 0x25);

  int32_t v = 2147483647;
  Add_To(v, 1);  // wraps as 32-bit arithmetic does
  EXPECT_EQ(v, INT32_MIN);

  TResource_Amounts amounts{4, -5, 6};
  EXPECT_EQ(Clear_Resource_Amounts(amounts), (TResource_Amounts{0, 0, 0}));

  TValue_History keys{1, 2, 3, 4, 5};
  // The new value enters at the front and the last one, 5, drops out. A 3 already present stays,
  // so duplicates are allowed.
  Shift_In_Value(keys, 3);
  EXPECT_EQ(keys, (TValue_History{3, 1, 2, 3, 4}));

  std::vector<std::string> source{"a", "b"}, target{"x"};
  Copy_Strings(&source, &target);
  EXPECT_EQ(target, source);
  // A null source leaves the target as it was instead of emptying it.
  Copy_Strings(nullptr, &target);
  EXPECT_EQ(target, source);
}

TEST_F(Globals_Fixture, DelayProcessesMessagesOnceThenWaits) {
  static int processed = 0;
  processed = 0;
  Interface_Hooks().Process_Messages = [] { ++processed; };
  const uint32_t start = Get_Tick_Count();
  Delay_Seconds(0.02);
  // Ticks are milliseconds, and the unsigned subtraction stays right even if the counter wraps
  // between the two readings.
  EXPECT_GE(Get_Tick_Count() - start, 20u);
  EXPECT_EQ(processed, 1);
  Delay_Seconds(0);
  // Even a delay of zero processes messages once.
  EXPECT_EQ(processed, 2);
}

TEST(Helpers, FileSize) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("orq_globals_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before any
  // size is read.
  std::ofstream(folder / "Game_One.gam", std::ios::binary) << std::string(123, 'x');
  std::ofstream(folder / "game_two.gam", std::ios::binary) << std::string(7, 'y');
  const std::string base = folder.string();
  EXPECT_EQ(Get_File_Size(base + "/Game_One.gam"), 123);
  // Backslashes work as separators and case is ignored, even where the file system itself
  // distinguishes case.
  EXPECT_EQ(Get_File_Size(base + "\\game_one.gam"), 123);
  EXPECT_EQ(Get_File_Size(base + "/*two*"), 7);
  EXPECT_EQ(Get_File_Size(base + "/*.gam"), 123);  // the first by name
  // A missing file or folder gives 0, so the result alone cannot tell it from an empty file.
  EXPECT_EQ(Get_File_Size(base + "/missing.gam"), 0);
  EXPECT_EQ(Get_File_Size(base + "/nowhere/x.gam"), 0);
  // Folders named in another case than on disk, as game paths are.
  fs::create_directories(folder / "SaveGame");
  std::ofstream(folder / "SaveGame" / "Third.gam", std::ios::binary) << std::string(9, 'z');
  EXPECT_EQ(Get_File_Size(base + "\\savegame\\third.gam"), 9);
  EXPECT_EQ(Get_File_Size(base + "\\savegame\\*.gam"), 9);
  fs::remove_all(folder);
}

TEST(Globals, DebugSettingsExistOnlyBetweenCreateAndFreeWithBothFlagsOff) {
  // Clears settings an earlier test may have left, so that the null check starts from a known
  // state.
  Free_Game_Debug_Settings();
  EXPECT_EQ(Game_Debug_Settings(), nullptr);
  Create_Game_Debug_Settings();
  // Asserted rather than expected, because the next lines dereference the pointer.
  ASSERT_NE(Game_Debug_Settings(), nullptr);
  EXPECT_FALSE(Game_Debug_Settings()->Debug_Flag_1);
  EXPECT_FALSE(Game_Debug_Settings()->Debug_Flag_2);
  Game_Debug_Settings()->Debug_Flag_1 = true;
  Create_Game_Debug_Settings();  // anew: off again
  EXPECT_FALSE(Game_Debug_Settings()->Debug_Flag_1);
  Free_Game_Debug_Settings();
  EXPECT_EQ(Game_Debug_Settings(), nullptr);
}
