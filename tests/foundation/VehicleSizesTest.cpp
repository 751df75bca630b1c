/*
 * Checks the vehicle size table and the hull rules that each size applies to a design. Loader
 * tests copy a fixture data folder into a temporary program folder, load tech areas and then
 * vehicle sizes, and compare the one-based table and the logged error lists with literal values.
 * Rule tests need no files: they fill a size by hand, describe a design as components with
 * abilities and tonnage, and compare the message list. The last tests cover portrait lookup and
 * the drawing hook. Globals such as Program_Folder and Empire_Count are shared state, so the
 * fixture saves them before a test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "platform/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// A program folder holding a copy of one fixture data folder, with the path
// settings over it and the tech areas loaded (hull files name tech areas).
class VehicleSizes : public ::testing::Test {
protected:
  void SetUp() override {
    // Both globals are saved before anything is changed, because TearDown writes these copies back
    // whatever the test did. Tests that assign Empire_Count themselves rely on this and do no
    // cleanup of their own.
    Saved_Program_Folder = Program_Folder;
    Saved_Empire_Count = Empire_Count;
    Program_Folder = Tree.Path();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    // Created only once Program_Folder points at the temporary folder, so the settings never exist
    // over the real program folder during a test.
    Path_Settings = std::make_unique<TPath_Settings>();
  }
  void TearDown() override {
    // The tables are global and would otherwise carry records into the next test; MissingFile, for
    // one, expects a count of 0 without clearing anything itself. Path_Settings is dropped while
    // Program_Folder still names the temporary tree, and the saved values come back last.
    Clear_Vehicle_Sizes();
    Clear_Tech_Areas();
    Reset_Empires();
    Path_Settings.reset();
    Program_Folder = Saved_Program_Folder;
    Empire_Count = Saved_Empire_Count;
  }
  void Use_Fixture(const std::string& Name) {
    // Tree.Path() is joined to "data" without a separator, so it has to end in one. The copy gives
    // each test its own tree and leaves the fixture folder untouched.
    std::filesystem::copy(std::string(ORQ_FIXTURES_DIR) + "/rules_hulls/" + Name + "/data", Tree.Path() + "data",
                          std::filesystem::copy_options::recursive);
    // Tech areas must be loaded before the vehicle sizes, or the area names in the requirements
    // could not be resolved. A failed ASSERT here leaves only this helper; the calling test runs
    // on and fails at its own checks.
    ASSERT_TRUE(Load_Tech_Areas());
    // Empties the log again after the tech area load, so that a test expecting exactly one error
    // list counts only what Load_Vehicle_Sizes reports.
    Headless_Interface_Log().Clear();
  }
  // The path as it appears in the loader's title and in its closing error line, so its spelling
  // has to match those texts exactly.
  std::string Loaded_Path() const { return Program_Folder + "data/vehiclesize.txt"; }
  std::vector<int32_t> Checksums() const {
    std::vector<int32_t> Sums;
    // The table is numbered from 1 up to and including the count; index 0 throws.
    for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N) Sums.push_back(Vehicle_Sizes[N].Get_Checksum());
    return Sums;
  }

  TTemp_Folder Tree;
  std::string Saved_Program_Folder;
  uint8_t Saved_Empire_Count = 0;
};

// A design as the hull rules see it: components with their abilities and
// mounted tonnage.
class TTest_Design : public THull_Rule_Design {
public:
  struct TComponent {
    std::vector<uint16_t> Abilities;
    int32_t Tonnage;
  };

  explicit TTest_Design(uint16_t Size_Tonnage) : Size_Tonnage(Size_Tonnage) {}
  // Appends Copies separate components, each with the full Tonnage: Add({Fighter_Bay}, 15, 2)
  // means two bays and 30 in all. It returns the object itself so calls can be chained, even on a
  // temporary inside one expression.
  TTest_Design& Add(std::vector<uint16_t> Abilities, int32_t Tonnage = 10, int32_t Copies = 1) {
    for (int32_t I = 0; I < Copies; ++I) Components.push_back({Abilities, Tonnage});
    return *this;
  }

  uint16_t Get_Size_Tonnage() const override { return Size_Tonnage; }
  // Both outputs are reset first, so an ability that no component has gives 0 and 0 rather than
  // the caller's old values. Tonnage comes before Count here, while the static function of the
  // same name in TSize_Requirements takes Count first; both are int32_t, so the compiler would not
  // notice a swap.
  void Get_Ability_Component_Tonnage(uint16_t Ability_Type, int32_t& Tonnage, int32_t& Count) const override {
    Tonnage = 0;
    Count = 0;
    for (const TComponent& Component : Components)
      for (uint16_t Type : Component.Abilities)
        if (Type == Ability_Type) {
          // The break after this counts a component once per query, even if it lists the same
          // ability twice. A component with two different abilities still answers the query for
          // each of them, which the colony module cases depend on.
          ++Count;
          Tonnage += Component.Tonnage;
          break;
        }
  }

  uint16_t Size_Tonnage;
  std::vector<TComponent> Components;
};

// Ability types the hull rules read.
constexpr uint16_t Cargo = 30, Fighter_Bay = 32, Master_Computer = 43, Engine = 54, Bridge = 55, Aux_Control = 56,
                   Life_Support = 57, Crew_Quarters = 58, Colony_Rock = 97, Colony_Ice = 98, Colony_Gas = 99;

// Starts from an empty list because Check_Design appends to what it is given. An empty result
// means that no rule objected.
Lines Check(const TVehicle_Size& Size, const TTest_Design& Design) {
  Lines Messages;
  Size.Check_Design(Design, Messages);
  return Messages;
}

}  // namespace

// Type numbers run from 0 to 8 and index the name list directly. Numbers on either side of that
// range, here 9 and -1, give an empty name instead of an error.
TEST(VehicleSizeTypes, Names) {
  const Lines Names = {"None", "Ship", "Base", "Fighter", "Satellite", "Mine", "Troop", "Drone", "Weapon Platform"};
  for (int32_t Type = 0; Type <= 8; ++Type) EXPECT_EQ(Get_Vehicle_Type_Name(Type), Names[static_cast<size_t>(Type)]);
  EXPECT_EQ(Get_Vehicle_Type_Name(9), "");
  EXPECT_EQ(Get_Vehicle_Type_Name(-1), "");
}

TEST(VehicleSize, Defaults) {
  TVehicle_Size Size;
  EXPECT_EQ(Size.Id, 0);
  EXPECT_EQ(Size.Name, "");
  EXPECT_EQ(Size.Vehicle_Type, 0);
  EXPECT_EQ(Size.Engines_Per_Move, 1);
  EXPECT_EQ(Size.Tonnage, 0);
  // The requirements hold a pointer back to the size that owns them, and a fresh record must
  // already have it set to its own address.
  EXPECT_EQ(Size.Size_Requirements.Vehicle_Size, &Size);
  EXPECT_FALSE(Size.Size_Requirements.Must_Have_Bridge);
  EXPECT_FALSE(Size.Size_Requirements.Can_Have_Aux_Con);
  EXPECT_FALSE(Size.Size_Requirements.Uses_Engines);
  EXPECT_EQ(Size.Size_Requirements.Get_Checksum(), 0);
  // Only the engines-per-move default of 1 is in a fresh record's checksum.
  EXPECT_EQ(Size.Get_Checksum(), 1);
  EXPECT_FALSE(Size.Is_Base());
  // Is_Base depends on the vehicle type alone: nothing else in the record has changed since it
  // answered false.
  Size.Vehicle_Type = Vehicle_Type_Base;
  EXPECT_TRUE(Size.Is_Base());
  Size.Tonnage = 12000;
  EXPECT_EQ(Size.Get_Tonnage(), 12000);
  EXPECT_EQ(Size.Get_Tonnage_Text(), Tonnage_Text(12000));
}

TEST_F(VehicleSizes, LoadsEveryKeyOfTheFixture) {
  Use_Fixture("good");
  EXPECT_TRUE(Load_Vehicle_Sizes());
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
  // An ASSERT rather than an EXPECT, since the lines below index records 1 to 3 and would throw on
  // a shorter table.
  ASSERT_EQ(Vehicle_Size_Count(), 3);

  const TVehicle_Size& Escort = Vehicle_Sizes[1];
  EXPECT_EQ(Escort.Id, 1);
  EXPECT_EQ(Escort.Name, "Escort");
  EXPECT_EQ(Escort.Short_Name, "ES");
  EXPECT_EQ(Escort.Description, "A small warship.");
  EXPECT_EQ(Escort.Code, "ES");
  EXPECT_EQ(Escort.Primary_Bitmap_Name, "Escort");
  EXPECT_EQ(Escort.Alternate_Bitmap_Name, "Frigate");
  EXPECT_EQ(Escort.Vehicle_Type, Vehicle_Type_Ship);
  EXPECT_EQ(Escort.Tonnage, 150);
  EXPECT_EQ(Escort.Engines_Per_Move, 1);
  // Cost amounts are numbered from 1. The second is 0 between two that are set, so a loader that
  // shifted the amounts would be caught.
  EXPECT_EQ(Escort.Cost.Get_Amount(1), 120);
  EXPECT_EQ(Escort.Cost.Get_Amount(2), 0);
  EXPECT_EQ(Escort.Cost.Get_Amount(3), 15);
  ASSERT_EQ(Escort.Requirements.Get_Count(), 2);
  // Each requirement pairs a tech area number with a level. The file names its areas, so the
  // numbers 1 and 2 show that the names were looked up in the loaded tech areas.
  EXPECT_EQ(Escort.Requirements.Get_Area(1), 1);
  EXPECT_EQ(Escort.Requirements.Get_Level(1), 1);
  EXPECT_EQ(Escort.Requirements.Get_Area(2), 2);
  EXPECT_EQ(Escort.Requirements.Get_Level(2), 3);
  ASSERT_EQ(Escort.Abilities.Get_Count(), 1);
  TAbility_Record Ability;
  Escort.Abilities.Get_Ability(1, Ability);
  EXPECT_EQ(Ability.Ability_Type, 40);
  EXPECT_EQ(Ability.Value_1, 1);
  const TSize_Requirements& Rules = Escort.Size_Requirements;
  EXPECT_TRUE(Rules.Must_Have_Bridge);
  EXPECT_TRUE(Rules.Can_Have_Aux_Con);  // "yes"
  EXPECT_EQ(Rules.Min_Life_Support, 1);
  EXPECT_EQ(Rules.Min_Crew_Quarters, 2);
  EXPECT_TRUE(Rules.Uses_Engines);  // "True"
  EXPECT_EQ(Rules.Max_Engines, 6);
  EXPECT_EQ(Rules.Pct_Fighter_Bays, 0);

  const TVehicle_Size& Station = Vehicle_Sizes[2];
  EXPECT_EQ(Station.Id, 2);
  EXPECT_EQ(Station.Vehicle_Type, Vehicle_Type_Base);
  EXPECT_TRUE(Station.Is_Base());
  // A fresh record has 1 here, so the 0 shows that loading replaces the default.
  EXPECT_EQ(Station.Engines_Per_Move, 0);
  EXPECT_FALSE(Station.Size_Requirements.Can_Have_Aux_Con);
  EXPECT_FALSE(Station.Size_Requirements.Uses_Engines);
  EXPECT_EQ(Vehicle_Sizes[3].Vehicle_Type, Vehicle_Type_Fighter);
  // Valid indexes are 1 to 3. Both neighbours of the range throw, so an index that is off by one
  // cannot quietly return a record.
  EXPECT_THROW(Vehicle_Sizes[4], ERule_Table_Error);
  EXPECT_THROW(Vehicle_Sizes[0], ERule_Table_Error);
}

TEST_F(VehicleSizes, ChecksumsAddEveryPartAndStayStableAcrossLoads) {
  Use_Fixture("good");
  ASSERT_TRUE(Load_Vehicle_Sizes());
  // Escort: Id 1; name lengths 6 + 2 + 16 + 2 + 6 + 7; type 1;
  // cost 2 x 120 + 4 x 0 + 6 x 15; tonnage 150; engines per move 1;
  // requirements (1 x 4 + 1 x 7) + (2 x 4 + 3 x 7); ability 40 + 25 + 1 + 0;
  // hull rules 1 + 1 + 1 + 1 + 2 + 6.
  const int32_t Escort = 1 + (6 + 2 + 16 + 2 + 6 + 7) + 1 + (240 + 90) + 150 + 1 + (11 + 29) + (40 + 25 + 1) +
                         (3 + 1 + 2 + 6);
  EXPECT_EQ(Vehicle_Sizes[1].Get_Checksum(), Escort);
  const std::vector<int32_t> First = Checksums();
  // The load empties the table first: the same file gives the same table.
  ASSERT_TRUE(Load_Vehicle_Sizes());
  EXPECT_EQ(Checksums(), First);
  // A load that appended instead of starting afresh would leave 6 records here.
  EXPECT_EQ(Vehicle_Size_Count(), 3);
}

TEST_F(VehicleSizes, ChecksumWrapsAtThirtyTwoBits) {
  TVehicle_Size Size;
  // Removes the default of 1 so that the whole record sums to the same value as its requirements.
  // Those hold 2147483647 plus 1 for Uses_Engines, which wraps to -2147483648; with the default
  // left in, the record's checksum would be one higher.
  Size.Engines_Per_Move = 0;
  Size.Size_Requirements.Min_Life_Support = std::numeric_limits<int32_t>::max();
  Size.Size_Requirements.Uses_Engines = true;
  EXPECT_EQ(Size.Size_Requirements.Get_Checksum(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Size.Get_Checksum(), std::numeric_limits<int32_t>::min());
}

TEST_F(VehicleSizes, ErrorLinesOfABadFile) {
  Use_Fixture("bad");
  // One bad record makes the whole load return false, although the records read so far are kept.
  EXPECT_FALSE(Load_Vehicle_Sizes());
  // The order matters, as the vectors are compared whole: errors follow the order of the records,
  // and the line naming the file comes last. A record without a name is called by its number. Type
  // names are matched by case, so "ship" is refused, and "None" is refused too although it is the
  // name of type 0.
  const Lines Expected = {
      "Could not find field \"Name\" in record 1.",
      "Unknown value \"None\" for Vehicle Type in record \"1\".",
      "Unknown value \"ship\" for Vehicle Type in record \"Gunboat\".",
      "Unknown value \"Hyperdrive\" for Tech Area Req 1 in record \"Gunboat\".",
      "Unknown value \"cloak level\" for Ability 1 Type in record \"Gunboat\".",
      "Could not find field \"Requirement Pct Cargo\" in record \"Gunboat\".",
      "Could not find field \"Code\" in record \"Breaker\".",
      "Unable to load data file: \"" + Loaded_Path() + "\".",
  };
  // All messages of one load are gathered into a single list under one title, not shown one at a
  // time.
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Error_Lists.back().Title, "Vehicle Size Data File Errors: " + Loaded_Path());
  EXPECT_EQ(Headless_Interface_Log().Error_Lists.back().Lines, Expected);

  // The records read before the bad number stay loaded; the one after it is not read.
  ASSERT_EQ(Vehicle_Size_Count(), 3);
  EXPECT_EQ(Vehicle_Sizes[1].Name, "");
  // An unknown type is reported and leaves the type at Vehicle_Type_None, the same value a fresh
  // record has.
  EXPECT_EQ(Vehicle_Sizes[1].Vehicle_Type, Vehicle_Type_None);
  const TVehicle_Size& Gunboat = Vehicle_Sizes[2];
  EXPECT_EQ(Gunboat.Vehicle_Type, Vehicle_Type_None);
  // An unknown area asks for nothing; the known one still resolves.
  EXPECT_EQ(Gunboat.Requirements.Get_Area(1), 0);
  // The level is kept even though its area was not recognised, so area 0 is what marks the entry
  // as asking for nothing.
  EXPECT_EQ(Gunboat.Requirements.Get_Level(1), 3);
  EXPECT_EQ(Gunboat.Requirements.Get_Area(2), 2);
  // Numbers are stored at the width of their field.
  EXPECT_EQ(Gunboat.Tonnage, 70000 - 65536);
  EXPECT_EQ(Gunboat.Engines_Per_Move, 1);
  EXPECT_EQ(Gunboat.Size_Requirements.Pct_Cargo, 0);
  const TVehicle_Size& Breaker = Vehicle_Sizes[3];
  EXPECT_EQ(Breaker.Name, "Breaker");
  // Breaker's type had been read and is kept, while its tonnage is still at the default 0. A
  // record that stops the load therefore stays in the table partly filled.
  EXPECT_EQ(Breaker.Vehicle_Type, Vehicle_Type_Weapon_Platform);
  EXPECT_EQ(Breaker.Tonnage, 0);
}

TEST_F(VehicleSizes, MissingFile) {
  // Use_Fixture is not called, so the temporary folder has no data folder at all. The result is
  // still one error list, with only the closing line in it.
  EXPECT_FALSE(Load_Vehicle_Sizes());
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Error_Lists.back().Lines,
            Lines{"Unable to load data file: \"" + Loaded_Path() + "\"."});
  EXPECT_EQ(Vehicle_Size_Count(), 0);
}

// --- hull rules ------------------------------------------------------------

TEST(HullRules, BridgeMessageFollowsTheVehicleType) {
  // The same rule is worded by type: cockpit for fighters and troops, computer core for
  // satellites, drones and weapon platforms, bridge for the rest, including type None.
  const std::vector<std::pair<uint8_t, std::string>> Cases = {
      {Vehicle_Type_None, "Must have 1 bridge."},         {Vehicle_Type_Ship, "Must have 1 bridge."},
      {Vehicle_Type_Base, "Must have 1 bridge."},         {Vehicle_Type_Fighter, "Must have 1 cockpit."},
      {Vehicle_Type_Satellite, "Must have 1 computer core."}, {Vehicle_Type_Mine, "Must have 1 bridge."},
      {Vehicle_Type_Troop, "Must have 1 cockpit."},       {Vehicle_Type_Drone, "Must have 1 computer core."},
      {Vehicle_Type_Weapon_Platform, "Must have 1 computer core."},
  };
  for (const auto& [Type, Message] : Cases) {
    TVehicle_Size Size;
    Size.Vehicle_Type = Type;
    Size.Size_Requirements.Must_Have_Bridge = true;
    // Allows engines so that the engine ban stays out of the way and the single expected line
    // comes from the bridge rule.
    Size.Size_Requirements.Uses_Engines = true;
    // The type is a uint8_t, which a stream would print as a character; the cast makes a failure
    // show the number.
    EXPECT_EQ(Check(Size, TTest_Design(100)), Lines{Message}) << int(Type);
  }
}

TEST(HullRules, BridgeCountAndMasterComputer) {
  TVehicle_Size Fighter;
  Fighter.Vehicle_Type = Vehicle_Type_Fighter;
  Fighter.Size_Requirements.Must_Have_Bridge = true;
  Fighter.Size_Requirements.Uses_Engines = true;
  EXPECT_EQ(Check(Fighter, TTest_Design(10)), Lines{"Must have 1 cockpit."});
  // The rule asks for exactly one: two bridges bring the same message as none.
  EXPECT_EQ(Check(Fighter, TTest_Design(10).Add({Bridge}, 1, 2)), Lines{"Must have 1 cockpit."});
  EXPECT_EQ(Check(Fighter, TTest_Design(10).Add({Bridge}, 1)), Lines{});
  // A master computer silences the bridge rule, even with two bridges.
  EXPECT_EQ(Check(Fighter, TTest_Design(10).Add({Bridge}, 1, 2).Add({Master_Computer}, 1)), Lines{});
  // Without the rule the bridge count is not looked at.
  Fighter.Size_Requirements.Must_Have_Bridge = false;
  EXPECT_EQ(Check(Fighter, TTest_Design(10).Add({Bridge}, 1, 3)), Lines{});
}

TEST(HullRules, CountedRules) {
  // Fields are filled by position in the table below, so a new one must be added in the same place
  // in every row. A minimum of 0 asks for nothing, and Max_Engines 0 means no limit.
  struct TCase {
    const char* What;
    bool Aux_Flag;
    int32_t Min_Life, Min_Crew;
    bool Uses_Engines;
    int32_t Max_Engines;
    TTest_Design Design;
    Lines Expected;
  };
  // Singular or plural follows the number in the rule, not the number mounted: one life support
  // where 2 are needed gives "Life Supports", and two engines where 1 is allowed give "Engine".
  // The master computer lifts the control, life support and crew rules but leaves the engine ban
  // standing.
  const std::vector<TCase> Cases = {
      {"aux control not allowed for: any number", false, 0, 0, true, 0, TTest_Design(100).Add({Aux_Control}, 5, 4),
       {}},
      {"one aux control", true, 0, 0, true, 0, TTest_Design(100).Add({Aux_Control}), {}},
      {"two aux controls", true, 0, 0, true, 0, TTest_Design(100).Add({Aux_Control}, 5, 2),
       {"There can only be 1 Auxiliary Control."}},
      {"no life support for 1", false, 1, 0, true, 0, TTest_Design(100), {"Must have at least 1 Life Support."}},
      {"one life support for 2", false, 2, 0, true, 0, TTest_Design(100).Add({Life_Support}),
       {"Must have at least 2 Life Supports."}},
      {"two life supports for 2", false, 2, 0, true, 0, TTest_Design(100).Add({Life_Support}, 5, 2), {}},
      {"no crew for 1", false, 0, 1, true, 0, TTest_Design(100), {"Must have at least 1 Crew Quarter."}},
      {"two crew for 3", false, 0, 3, true, 0, TTest_Design(100).Add({Crew_Quarters}, 5, 2),
       {"Must have at least 3 Crew Quarters."}},
      {"master computer covers control, life support and crew", true, 2, 2, true, 0,
       TTest_Design(100).Add({Aux_Control}, 5, 2).Add({Master_Computer}), {}},
      {"engines on a hull without", false, 0, 0, false, 0, TTest_Design(100).Add({Engine}),
       {"No engines are allowed."}},
      {"master computer does not allow engines", false, 0, 0, false, 0,
       TTest_Design(100).Add({Engine}).Add({Master_Computer}), {"No engines are allowed."}},
      {"no limit of engines", false, 0, 0, true, 0, TTest_Design(100).Add({Engine}, 1, 30), {}},
      {"two engines, at most one", false, 0, 0, true, 1, TTest_Design(100).Add({Engine}, 1, 2),
       {"There are a maximum of 1 Engine."}},
      {"four engines, at most three", false, 0, 0, true, 3, TTest_Design(100).Add({Engine}, 1, 4),
       {"There are a maximum of 3 Engines."}},
      {"three engines, at most three", false, 0, 0, true, 3, TTest_Design(100).Add({Engine}, 1, 3), {}},
  };
  for (const TCase& Case : Cases) {
    TVehicle_Size Size;
    // Must_Have_Bridge keeps its default of false, so designs without a bridge bring no extra line
    // into these cases.
    Size.Vehicle_Type = Vehicle_Type_Ship;
    TSize_Requirements& Rules = Size.Size_Requirements;
    Rules.Can_Have_Aux_Con = Case.Aux_Flag;
    Rules.Min_Life_Support = Case.Min_Life;
    Rules.Min_Crew_Quarters = Case.Min_Crew;
    Rules.Uses_Engines = Case.Uses_Engines;
    Rules.Max_Engines = Case.Max_Engines;
    EXPECT_EQ(Check(Size, Case.Design), Case.Expected) << Case.What;
  }
}

TEST(HullRules, SharesOfTheHullTonnage) {
  struct TCase {
    const char* What;
    int32_t Fighter_Bays, Colony_Mods, Cargo_Pct;
    TTest_Design Design;
    Lines Expected;
  };
  // The needed tonnage is the percentage of the hull's tonnage rounded to a whole number, with
  // halves going to the even one, and mounted tonnage equal to it is enough. Rounding halves up
  // would ask for 3 of 10 at 25% and fail the case with 2. Colony tonnage is summed over the three
  // colony abilities, so a 20 kT module with two of them reaches 40.
  const std::vector<TCase> Cases = {
      // 50% of 75 is 37.5, which goes to the even 38.
      {"cargo 38 of 75 at 50%", 0, 0, 50, TTest_Design(75).Add({Cargo}, 38), {}},
      {"cargo 37 of 75 at 50%", 0, 0, 50, TTest_Design(75).Add({Cargo}, 37),
       {"At least 50% of spaces must be used for Cargo Containers."}},
      // 25% of 10 is 2.5, which goes to the even 2.
      {"cargo 2 of 10 at 25%", 0, 0, 25, TTest_Design(10).Add({Cargo}, 2), {}},
      {"cargo 1 of 10 at 25%", 0, 0, 25, TTest_Design(10).Add({Cargo}, 1),
       {"At least 25% of spaces must be used for Cargo Containers."}},
      {"fighter bays 30 of 100 at 30%", 30, 0, 0, TTest_Design(100).Add({Fighter_Bay}, 15, 2), {}},
      {"fighter bays 29 of 100 at 30%", 30, 0, 0, TTest_Design(100).Add({Fighter_Bay}, 29),
       {"At least 30% of spaces must be used for Fighter Bays."}},
      // A module with two colonising abilities counts twice.
      {"double colony module", 0, 40, 0, TTest_Design(100).Add({Colony_Rock, Colony_Ice}, 20), {}},
      {"three kinds of module", 0, 40, 0,
       TTest_Design(100).Add({Colony_Rock}, 10).Add({Colony_Ice}, 10).Add({Colony_Gas}, 20), {}},
      {"single colony module", 0, 40, 0, TTest_Design(100).Add({Colony_Rock}, 20),
       {"At least 40% of spaces must be used for Colony Modules."}},
      {"other components do not count", 0, 0, 10, TTest_Design(100).Add({Fighter_Bay}, 50),
       {"At least 10% of spaces must be used for Cargo Containers."}},
  };
  for (const TCase& Case : Cases) {
    TVehicle_Size Size;
    TSize_Requirements& Rules = Size.Size_Requirements;
    // With engines allowed and a percentage of 0 for the other shares, only the share under test
    // can add a message.
    Rules.Uses_Engines = true;
    Rules.Pct_Fighter_Bays = Case.Fighter_Bays;
    Rules.Pct_Colony_Mods = Case.Colony_Mods;
    Rules.Pct_Cargo = Case.Cargo_Pct;
    EXPECT_EQ(Check(Size, Case.Design), Case.Expected) << Case.What;
  }
}

TEST(HullRules, MessagesComeInRuleOrderAfterWhatTheListHeld) {
  TVehicle_Size Size;
  Size.Vehicle_Type = Vehicle_Type_Ship;
  TSize_Requirements& Rules = Size.Size_Requirements;
  Rules.Must_Have_Bridge = true;
  Rules.Can_Have_Aux_Con = true;
  Rules.Min_Life_Support = 2;
  Rules.Min_Crew_Quarters = 1;
  Rules.Uses_Engines = false;
  Rules.Pct_Fighter_Bays = 10;
  Rules.Pct_Colony_Mods = 20;
  Rules.Pct_Cargo = 30;
  // Breaks every rule that can fail together: no bridge, two aux controls, no life support or
  // crew, an engine on a hull without engines, and none of the three shares. The ban on engines
  // and the engine limit exclude each other, so the limit needs the second pass below.
  const TTest_Design Design = TTest_Design(200).Add({Aux_Control}, 1, 2).Add({Engine}, 1);
  // The earlier line must survive in first place, which shows that Check_Design adds to the list
  // and does not clear it.
  Lines Messages = {"Earlier problem."};
  Size.Check_Design(Design, Messages);
  EXPECT_EQ(Messages, (Lines{
                          "Earlier problem.",
                          "Must have 1 bridge.",
                          "There can only be 1 Auxiliary Control.",
                          "Must have at least 2 Life Supports.",
                          "Must have at least 1 Crew Quarter.",
                          "No engines are allowed.",
                          "At least 10% of spaces must be used for Fighter Bays.",
                          "At least 20% of spaces must be used for Colony Modules.",
                          "At least 30% of spaces must be used for Cargo Containers.",
                      }));

  // Rule 6 in its place, between the crew rule and the shares.
  Rules.Uses_Engines = true;
  Rules.Max_Engines = 1;
  // Needed because Check_Design appends; without it the lines of the first pass would still be in
  // front. Rules is a reference into Size, so the changes above already apply to the next check.
  // This design has no aux controls, so that line disappears.
  Messages.clear();
  Size.Check_Design(TTest_Design(200).Add({Engine}, 1, 2), Messages);
  EXPECT_EQ(Messages, (Lines{
                          "Must have 1 bridge.",
                          "Must have at least 2 Life Supports.",
                          "Must have at least 1 Crew Quarter.",
                          "There are a maximum of 1 Engine.",
                          "At least 10% of spaces must be used for Fighter Bays.",
                          "At least 20% of spaces must be used for Colony Modules.",
                          "At least 30% of spaces must be used for Cargo Containers.",
                      }));
}

TEST(HullRules, AbilityComponentTonnageAsksTheDesign) {
  const TTest_Design Design = TTest_Design(100).Add({Cargo}, 7, 3).Add({Engine}, 2);
  // Starting at -1 shows that the zeros further down are really written.
  int32_t Count = -1, Tonnage = -1;
  // Count comes before Tonnage in this call, the reverse of the design's own method. Three holds
  // of 7 give 3 and 21; the engine is left out.
  TSize_Requirements::Get_Ability_Component_Tonnage(Design, Cargo, Count, Tonnage);
  EXPECT_EQ(Count, 3);
  EXPECT_EQ(Tonnage, 21);
  TSize_Requirements::Get_Ability_Component_Tonnage(Design, Bridge, Count, Tonnage);
  EXPECT_EQ(Count, 0);
  EXPECT_EQ(Tonnage, 0);
}

// --- pictures --------------------------------------------------------------

TEST_F(VehicleSizes, PortraitFileNameFallsBackStepByStep) {
  const std::string P = Program_Folder;
  // Files are written in mixed case with forward slashes, while the returned names are lower case
  // with backslashes after the program folder. The lookup therefore has to find a file whatever
  // the case of its name.
  Tree.Write("pictures/races/Zorn/Zorn_Portrait_Escort.bmp", "");
  Tree.Write("pictures/races/Velk/Velk_Portrait_Frigate.bmp", "");
  Tree.Write("pictures/RaceGeneric/Generic_Portrait_Cruiser.bmp", "");
  Tree.Write("pictures/RaceGeneric/Generic_Portrait_Frigate.bmp", "");
  Empire_Count = 3;
  // The empty first entry makes the index equal to the player number, which starts at 1.
  const char* const Sets[] = {"", "Zorn", "Velk", "Qarr"};
  for (int32_t Player = 1; Player <= 3; ++Player) Empires().Create(Player).Set_Race(Sets[Player]);
  TVehicle_Size Size;
  Size.Primary_Bitmap_Name = "Escort";
  Size.Alternate_Bitmap_Name = "Frigate";
  // The race's own primary picture.
  EXPECT_EQ(Size.Get_Portrait_File_Name(1), P + "pictures\\races\\zorn\\zorn_portrait_escort.bmp");
  // The race's alternate picture.
  EXPECT_EQ(Size.Get_Portrait_File_Name(2), P + "pictures\\races\\velk\\velk_portrait_frigate.bmp");
  // The race has neither: the generic alternate (there is no generic primary).
  EXPECT_EQ(Size.Get_Portrait_File_Name(3), P + "pictures\\racegeneric\\generic_portrait_frigate.bmp");
  // No such empire: straight to the generic pictures.
  EXPECT_EQ(Size.Get_Portrait_File_Name(0), P + "pictures\\racegeneric\\generic_portrait_frigate.bmp");
  // Player 4 is just past Empire_Count and takes the same path as player 0.
  EXPECT_EQ(Size.Get_Portrait_File_Name(4), P + "pictures\\racegeneric\\generic_portrait_frigate.bmp");
  // Now both generic pictures exist for this size, and the primary wins over the alternate. The
  // full order is race primary, race alternate, generic primary, generic alternate.
  Size.Primary_Bitmap_Name = "Cruiser";
  EXPECT_EQ(Size.Get_Portrait_File_Name(3), P + "pictures\\racegeneric\\generic_portrait_cruiser.bmp");
  // Nothing exists: the last name built, as resolved.
  Size.Primary_Bitmap_Name = "Dreadnought";
  Size.Alternate_Bitmap_Name = "Battleship";
  // A name is returned even when no such file exists, so a caller cannot take the result as proof
  // that there is a picture.
  EXPECT_EQ(Size.Get_Portrait_File_Name(1), P + "pictures\\racegeneric\\generic_portrait_battleship.bmp");
}

TEST_F(VehicleSizes, PortraitOfAnEmptySlotUsesTheGenericPictures) {
  Tree.Write("pictures/RaceGeneric/Generic_Portrait_Escort.bmp", "");
  // Slot 1 lies within the count but no empire was created in it, unlike players 0 and 4 in the
  // test above, which are outside the range.
  Empire_Count = 1;
  TVehicle_Size Size;
  Size.Primary_Bitmap_Name = "Escort";
  EXPECT_EQ(Size.Get_Portrait_File_Name(1), Program_Folder + "pictures\\racegeneric\\generic_portrait_escort.bmp");
}

TEST(VehicleSizePicture, AnimationOnlyForHullsWithEngines) {
  struct TCall {
    int32_t X, Y, Frame;
    bool Transparent;
    int32_t Column, Row;
  };
  std::vector<TCall> Calls;
  TScoped_Interface_Hooks Scope;
  // The hook records its arguments instead of drawing and ignores the canvas, which is why the
  // calls below can pass nullptr.
  Interface_Hooks().Draw_Hull_Picture = [&](TCanvas*, int32_t X, int32_t Y, int32_t Frame, bool Transparent,
                                            int32_t Column, int32_t Row) {
    Calls.push_back({X, Y, Frame, Transparent, Column, Row});
  };
  TVehicle_Size Size;
  Size.Id = 7;
  // Asks for frame 3 while Uses_Engines is still false, so the hook receives frame 0. The second
  // call asks for the same frame with engines allowed and gets 3.
  Size.Draw_Picture(nullptr, 10, 20, 3, true, 4);
  Size.Size_Requirements.Uses_Engines = true;
  Size.Draw_Picture(nullptr, 30, 40, 3, false, 2);
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0].X, 10);
  EXPECT_EQ(Calls[0].Y, 20);
  EXPECT_EQ(Calls[0].Frame, 0);
  EXPECT_TRUE(Calls[0].Transparent);
  // The size's Id selects the picture column, and the last argument of Draw_Picture is handed on
  // as the row.
  EXPECT_EQ(Calls[0].Column, 7);
  EXPECT_EQ(Calls[0].Row, 4);
  EXPECT_EQ(Calls[1].Frame, 3);
  EXPECT_FALSE(Calls[1].Transparent);
  EXPECT_EQ(Calls[1].Row, 2);
}
