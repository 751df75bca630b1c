/*
 * Exercises vehicle designs from building to storage: price and speed, the design check, retrofits
 * and upgrades, the numbered design list, and the full, player and empire stream forms. Tests
 * build designs with Make_Design and compare figures with rule data that the fixture loads from a
 * temporary copy, so a literal such as 205/25/35 changes when that data changes. The code works on
 * program-wide state (rule tables, empires, Vehicle_Designs, Game_Date, File_Version, scramble
 * state), which SetUp fills in a fixed order and TearDown empties. Stream tests pass through
 * Stream_Of and Read_Stream, and the merge tests read a player's bytes into a separate host list.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/AbilityTypes.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/GalaxyTestWorld.h"
#include "platform/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// The fixture's rule data (tests/fixtures/rules_designs/data).
enum : uint16_t {
  // These numbers must agree with the component numbers the loaded table gives. Tests also use 0
  // and 14 as the numbers just outside the table, so adding a fourteenth component to the data
  // breaks them.
  Bridge = 1,
  Life_Support = 2,
  Crew_Quarters = 3,
  Ion_Engine_I = 4,
  Ion_Engine_II = 5,
  Laser = 6,
  Space_Yard = 7,
  Shield_Generator = 8,
  Solar_Sail = 9,
  Bulk_Armor = 10,
  Mine_Warhead = 11,
  Shield_Disruptor = 12,
  Laser_II = 13,
};
// Hull 0 and hull 6 stand for "no such size" in the tests, so this list must stay as long as the
// data's list of sizes.
enum : uint16_t { Frigate = 1, Starbase = 2, Small_Mine = 3, Dreadnought = 4, Scout = 5 };
enum : uint8_t { No_Mount = 0, Heavy_Mount = 1, Compact_Mount = 2 };
enum : uint16_t { Construction = 1, Propulsion = 2, Weapons = 3 };

// The tests compare whole message lists, so wording, punctuation and order all count.
const std::string Size_Missing = "There must be a size for this design";
const std::string Tech_Missing = "You have used technology that our empire does not understand.";
const std::string Space_Exceeded = "The total space limit for this size has been exceeded.";
const std::string Two_Yards = "There can only be one space yard per vehicle.";
const std::string Mount_Refused = "The weapon mounts used are not allowed on this vehicle size.";
const std::string Mount_Unknown = "The weapon mounts used are beyond your empire's technology.";

using TParts = std::vector<std::pair<uint16_t, uint8_t>>;

// Empire Player's research levels in the fixture's three tech areas.
void Set_Levels(uint8_t Player, uint16_t Construction_Level, uint16_t Propulsion_Level, uint16_t Weapons_Level) {
  // The empire must have been created first, because its record and its research are both followed
  // directly. Calls therefore come after Empires().Create.
  TEmpire_Research& Research = *Empires()[Player]->Research;
  Research.Set_Tech_Level(Construction, Construction_Level);
  Research.Set_Tech_Level(Propulsion, Propulsion_Level);
  Research.Set_Tech_Level(Weapons, Weapons_Level);
}

// Builds a design that is not in any list yet. The hull is set before the parts because
// Add_Component does nothing on a design without a size. Parts that Add_Component refuses are
// skipped quietly, so the result can hold fewer components than Parts lists.
std::unique_ptr<TVehicle_Design> Make_Design(uint8_t Owner, uint16_t Hull, const TParts& Parts,
                                             const std::string& Name = "Design") {
  auto Design = std::make_unique<TVehicle_Design>();
  Design->Set_Owner(Owner);
  Design->Set_Name(Name);
  Design->Set_Vehicle_Size(Hull);
  for (const auto& [Component, Mount] : Parts) Design->Add_Component(Component, Mount);
  return Design;
}

// A Frigate that passes every hull rule.
TParts Frigate_Parts() {
  // The order matters to callers: the mounted laser is component 6, which the cost test removes by
  // position. The set needs Propulsion 1 for the engines and Weapons 2 for the heavy mount, so
  // lowering either level makes the design unbuildable.
  return {{Bridge, No_Mount},       {Life_Support, No_Mount}, {Crew_Quarters, No_Mount},
          {Ion_Engine_I, No_Mount}, {Ion_Engine_I, No_Mount}, {Laser, Heavy_Mount}};
}

// Turns a cost into a plain array so that EXPECT_EQ can compare the three resources at once.
TResource_Amounts Amounts_Of(const TResource_Cost& Cost) {
  TResource_Amounts Amounts{};
  Cost.Get_Amounts(Amounts);
  return Amounts;
}

// Keeps the design's own order, so comparing two results checks positions as well as contents.
// Components and mounts are numbered from 1.
TParts Parts_Of(const TVehicle_Design& Design) {
  TParts Parts;
  for (int32_t I = 1; I <= Design.Get_Component_Count(); ++I)
    Parts.emplace_back(Design.Get_Component(I), Design.Get_Mount(I));
  return Parts;
}

// The list starts with a stray line on purpose. A comparison with an empty list then passes only
// if Check clears what the caller hands it.
Lines Problems_Of(const TVehicle_Design& Design, bool Tech_Test) {
  Lines Messages{"left over"};
  Design.Check(Messages, Tech_Test);
  return Messages;
}

std::vector<uint16_t> Words(const TWordList& List) {
  std::vector<uint16_t> Items;
  for (int32_t I = 1; I <= List.Count(); ++I) Items.push_back(List.Get(I));
  return Items;
}

std::vector<uint8_t> Bytes_Of(const TbyteList& List) {
  std::vector<uint8_t> Items;
  for (uint16_t I = 1; I <= List.Count(); ++I) Items.push_back(List.Get(I));
  return Items;
}

// A whole scrambled stream: header, then the body. The header's table is
// drawn from a fixed seed, so equal bodies give equal bytes.
std::vector<uint8_t> Stream_Of(const std::function<void(TStream_Writer&)>& Body) {
  // The scramble state is program-wide, so it is reset before each stream. The seed must be set
  // before the header is written, since the header's table is drawn from it; otherwise two writes
  // of the same list could not be compared byte for byte.
  Reset_Scramble_State();
  Random_State = 20240601;
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  Body(Writer);
  End_Scramble_Write(Writer);
  return Writer.Bytes();
}

// Reads a stream made by Stream_Of; gives the bytes the body left unread.
size_t Read_Stream(const std::vector<uint8_t>& Bytes, const std::function<void(TStream_Reader&)>& Body) {
  // The reset matters most after a failed read: when Body throws, End_Scramble_Read below is not
  // reached, and the next stream must not start from what that read left behind.
  Reset_Scramble_State();
  TStream_Reader Reader(Bytes.data(), Bytes.size());
  Read_Scramble_Header(Reader);
  Body(Reader);
  // Taken before the scramble read is ended, so the figure tells what Body itself consumed.
  // Callers use 0 to prove that a form was read to its last byte.
  const size_t Left = Reader.Bytes_Left();
  End_Scramble_Read(Reader);
  return Left;
}

// Gives each test loaded rule tables, three empires with research, an empty registry and an empty
// Vehicle_Designs. A test that changes levels, settings, dates or File_Version need not undo it,
// because the next SetUp sets them again.
class VehicleDesigns : public ::testing::Test {
protected:
  // A failed ASSERT ends SetUp and skips the test body, but TearDown still runs, so the cleanup
  // there has to cope with tables that were loaded only in part.
  void SetUp() override {
    // Saved before anything can fail, so that TearDown has a valid folder to put back.
    Saved_Folder = Program_Folder;
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    // The data is copied because a test may write into the program folder, as the picture test
    // does, and the shared fixtures must stay unchanged. The path is joined without a separator,
    // so Tree.Path() has to end in one.
    std::filesystem::copy(std::string(ORQ_FIXTURES_DIR) + "/rules_designs/data", Tree.Path() + "data",
                          std::filesystem::copy_options::recursive);
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    // The result is held back so that the logged error lines are reported before the assertion
    // below ends SetUp. Tech areas load first because the requirements in the later rule files
    // name areas, and those names are looked up in this table.
    const bool Areas_Loaded = Load_Tech_Areas();
    for (const auto& List : Headless_Interface_Log().Error_Lists)
      for (const auto& Line : List.Lines) ADD_FAILURE() << Line;
    ASSERT_TRUE(Areas_Loaded);
    ASSERT_TRUE(Load_Component_Enhancements());
    ASSERT_TRUE(Load_Components());
    ASSERT_TRUE(Load_Vehicle_Sizes());
    ASSERT_TRUE(Load_Facilities());
    // Has to come before the assignments that follow, which set up a game of three empires in
    // which empire 1 is the current player.
    Reset_All_Globals();
    Empire_Count = 3;
    Current_Player = 1;
    Game_Date = 24000;
    File_Version = Current_File_Version;
    Reset_Empires();
    // Empires 1 to 3 exist and 4 does not, which is why the tests use 4 as an owner past
    // Empire_Count. Level 5 in each area lies above the requirements the tests rely on (at most
    // 3), so a test lowers levels only where lack of research is the point.
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      Empires().Create(P);
      Set_Levels(P, 5, 5, 5);
    }
    Reset_Space_Object_List();
    Vehicle_Designs.Reset();
    // Without settings the cost functions fall back on built-in percentages; tests that need
    // others create the object themselves.
    Game_Settings.reset();
  }
  // Empties the tables and lists that SetUp filled, so that no design, empire or rule record
  // reaches the next test in the same process.
  void TearDown() override {
    Vehicle_Designs.Reset();
    Reset_Empires();
    Reset_Space_Object_List();
    Game_Settings.reset();
    Clear_Facilities();
    Clear_Vehicle_Sizes();
    Clear_Components();
    Clear_Component_Enhancements();
    Clear_Tech_Areas();
    Reset_Scramble_State();
    Reset_All_Globals();
    Path_Settings.reset();
    Program_Folder = Saved_Folder;
    Reset_Interface_Hooks();  // a test's recording hook must not outlive its captures
  }

  // gtest builds a new fixture object for each test, so each test has its own folder.
  TTemp_Folder Tree;
  std::string Saved_Folder;
};

}  // namespace

// --- building a design: cost, speed, components -------------------------------------

TEST_F(VehicleDesigns, CostIsTheHullPlusEveryMountedComponent) {
  // By resource: 100 + 10 + 5 + 5 + 20 + 20 + 45 = 205, then 20 + 5 = 25, then 10 + 5 + 5 + 15 =
  // 35. The mount's 150% applies to the laser alone, not to the hull or the other parts.
  const auto Design = Make_Design(1, Frigate, Frigate_Parts());
  // Hull 100/20/10, bridge 10, life support 5/5, quarters 5, two engines
  // 20/0/5 each, a laser 30/0/10 on a 150% mount = 45/0/15.
  EXPECT_EQ(Amounts_Of(Design->Get_Cost()), (TResource_Amounts{205, 25, 35}));
  EXPECT_EQ(Design->Get_Speed(), 1);  // 2 thrust, 2 engines per move
  EXPECT_EQ(Design->Get_Used_Tonnage(), 80);
  EXPECT_EQ(Design->Get_Total_Structure(), 55);
  EXPECT_EQ(Problems_Of(*Design, true), Lines{});

  // Component 6 is the mounted laser, so its mounted price goes: 205 - 45 = 160 and 35 - 15 = 20.
  // This shows that the cost follows a removal at once.
  Design->Remove_Component(6);
  EXPECT_EQ(Amounts_Of(Design->Get_Cost()), (TResource_Amounts{160, 25, 20}));
  // Position 0 is never valid, and 6 is now past the end because five components are left. Both
  // calls must change nothing.
  Design->Remove_Component(0);
  Design->Remove_Component(6);
  EXPECT_EQ(Design->Get_Component_Count(), 5);
}

TEST_F(VehicleDesigns, AddComponentNeedsAHullAKnownComponentAndAnAdmittingMount) {
  TVehicle_Design Design;
  Design.Add_Component(Bridge, No_Mount);
  EXPECT_EQ(Design.Get_Component_Count(), 0);  // no vehicle size yet

  Design.Set_Vehicle_Size(Frigate);
  // These two numbers lie just below and just above the table of 13 components. The hull is set by
  // now, so only the component number can be the reason for the refusal.
  Design.Add_Component(0, No_Mount);
  Design.Add_Component(14, No_Mount);
  EXPECT_EQ(Design.Get_Component_Count(), 0);

  // A mount that cannot be used does not cost the design its component: the part is added with
  // mount 0 instead. That is why three parts are expected below, two of them plain.
  Design.Add_Component(Bridge, Heavy_Mount);  // heavy mounts take direct-fire weapons only
  Design.Add_Component(Laser, Heavy_Mount);
  Design.Add_Component(Laser, 9);  // no such mount
  EXPECT_EQ(Parts_Of(Design), (TParts{{Bridge, No_Mount}, {Laser, Heavy_Mount}, {Laser, No_Mount}}));
}

TEST_F(VehicleDesigns, SpeedIsThrustPerEnginesPlusABonusBelow100) {
  struct TCase {
    int32_t Bonus;  // a design's own Movement Bonus ability; -1: none
    bool Sail;      // a Solar Sail adds one extra move
    uint8_t Speed;
  };
  // Six thrust at 2 per move gives 3. A bonus of 1 makes 4 and one of 99 makes 102, while 100 is
  // ignored and leaves 3. The sail's extra move is added on top, so bonus 1 with a sail gives 3 +
  // 1 + 1 = 5.
  const TCase Cases[] = {{-1, false, 3},   {1, false, 4}, {0, false, 3}, {100, false, 3},
                         {99, false, 102}, {-1, true, 4}, {1, true, 5}};
  for (const TCase& C : Cases) {
    TVehicle_Design Design;
    // For -1 the ability is not added at all, which is a different case from an ability with value
    // 0, though both must give speed 3.
    if (C.Bonus >= 0)
      Design.Get_Inherent_Abilities().Add_Ability(Ability_Type_From_Name("Movement Bonus"), "", C.Bonus, 0);
    Design.Set_Vehicle_Size(Frigate);
    for (int K = 0; K < 6; ++K) Design.Add_Component(Ion_Engine_I, No_Mount);  // 6 thrust, 2 per move
    if (C.Sail) Design.Add_Component(Solar_Sail, No_Mount);
    EXPECT_EQ(Design.Get_Speed(), C.Speed) << "bonus " << C.Bonus << " sail " << C.Sail;
  }
  // The hull's own bonus counts; a hull with no engines per move has speed 0.
  EXPECT_EQ(Make_Design(1, Scout, {{Ion_Engine_I, No_Mount}})->Get_Speed(), 2);
  EXPECT_EQ(Make_Design(1, Starbase, {{Ion_Engine_I, No_Mount}})->Get_Speed(), 0);
}

TEST_F(VehicleDesigns, GroupComponentsPutsEqualPairsTogether) {
  // Groups follow the order in which each pair first appears: engine at 1, plain laser at 2,
  // shield at 4, mounted laser at 5. The laser at position 6 moves up to join the one at 2, but
  // the mounted laser stays apart because the mount is part of the pair.
  const auto Design = Make_Design(1, Frigate,
                                  {{Ion_Engine_I, No_Mount},
                                   {Laser, No_Mount},
                                   {Ion_Engine_I, No_Mount},
                                   {Shield_Generator, No_Mount},
                                   {Laser, Heavy_Mount},
                                   {Laser, No_Mount}});
  const TResource_Amounts Cost = Amounts_Of(Design->Get_Cost());
  Design->Group_Components();
  EXPECT_EQ(Parts_Of(*Design), (TParts{{Ion_Engine_I, No_Mount},
                                       {Ion_Engine_I, No_Mount},
                                       {Laser, No_Mount},
                                       {Laser, No_Mount},
                                       {Shield_Generator, No_Mount},
                                       {Laser, Heavy_Mount}}));
  EXPECT_EQ(Amounts_Of(Design->Get_Cost()), Cost);
}

TEST_F(VehicleDesigns, VehicleSizeQueries) {
  const auto Design = Make_Design(1, Starbase, {});
  EXPECT_EQ(Design->Get_Size_Name(), "Starbase");
  EXPECT_EQ(Design->Get_Size_Short_Name(), "SB");
  EXPECT_EQ(Design->Get_Size_Tonnage(), 500);
  EXPECT_TRUE(Design->Is_Ship_Or_Base());
  EXPECT_FALSE(Design->Is_Unit());
  EXPECT_TRUE(Make_Design(1, Small_Mine, {})->Is_Unit());

  // Zero and one past the five sizes. With no size record, each query must answer with null, 0,
  // false or an empty text rather than follow a missing record.
  for (uint16_t Number : {uint16_t{0}, uint16_t{6}}) {
    TVehicle_Design None;
    None.Set_Vehicle_Size(Number);
    EXPECT_EQ(None.Get_Vehicle_Size(), nullptr);
    EXPECT_EQ(None.Get_Size_Name(), "");
    EXPECT_EQ(None.Get_Vehicle_Type(), 0);
    EXPECT_EQ(None.Get_Size_Tonnage(), 0);
    EXPECT_FALSE(None.Is_Ship_Or_Base());
    EXPECT_FALSE(None.Is_Unit());
    EXPECT_EQ(None.Get_Portrait_File_Name(), "");
  }
}

// --- the design check ---------------------------------------------------------------

TEST_F(VehicleDesigns, CheckReportsEveryStepInOrder) {
  // The design breaks each step of the check at once, so the list below fixes the order:
  // technology, space, yards, mounts, per-vehicle limits, hull rules.
  Set_Levels(1, 1, 1, 1);  // no space yards (Construction 2), no compact mounts (3)
  const auto Design = Make_Design(1, Dreadnought,
                                  {{Bulk_Armor, No_Mount},
                                   {Space_Yard, No_Mount},
                                   {Space_Yard, No_Mount},
                                   {Bridge, Compact_Mount},
                                   {Bridge, No_Mount}});
  // Add_Component swaps a mount the component does not admit for mount 0. If that happened here,
  // the mount message would vanish for the wrong reason, so the test stops early.
  ASSERT_EQ(Design->Get_Mount(4), Compact_Mount);
  // The compact mount is unknown to the empire as well as refused by the hull, yet it gives one
  // line only. The two bridges give two: one for the per-vehicle limit and one for the hull's own
  // bridge rule.
  const Lines Hull_And_Limits = {Space_Exceeded, Two_Yards, Mount_Refused,
                                 "Only 1 component of type Bridge is allowed per vehicle.", "Must have 1 bridge."};
  Lines With_Tech = Hull_And_Limits;
  With_Tech.insert(With_Tech.begin(), Tech_Missing);
  EXPECT_EQ(Problems_Of(*Design, true), With_Tech);
  EXPECT_EQ(Problems_Of(*Design, false), Hull_And_Limits);
  // The count must match the length of the message list: five lines, plus the technology line when
  // that test is on.
  EXPECT_EQ(Design->Count_Problems(true), 6);
  EXPECT_EQ(Design->Count_Problems(false), 5);
}

TEST_F(VehicleDesigns, ADesignWithoutSizeHasOnlyThatProblem) {
  TVehicle_Design Design;
  Design.Set_Owner(1);
  // Without a size the other rules have nothing to measure against, so the list holds this one
  // line whether or not technology is tested.
  EXPECT_EQ(Problems_Of(Design, true), Lines{Size_Missing});
  EXPECT_EQ(Problems_Of(Design, false), Lines{Size_Missing});
}

TEST_F(VehicleDesigns, OverfullDesignIsCaughtPast16Bits) {
  // 10 + 2 x 40000 = 80010: narrowed to 16 bits it would read 14474 and
  // fit the 20000 of the hull.
  const auto Design = Make_Design(1, Dreadnought, {{Bridge, No_Mount}, {Bulk_Armor, No_Mount}, {Bulk_Armor, No_Mount}});
  // The total has to be kept wider than 16 bits up to the comparison with the hull's limit, not
  // just in this getter.
  EXPECT_EQ(Design->Get_Used_Tonnage(), 80010);
  EXPECT_EQ(Problems_Of(*Design, true), Lines{Space_Exceeded});
}

// The first design has both faults, a mount the hull refuses and a mount the empire does not know,
// and must report only the refusal. The technology test is off throughout, so an unknown mount is
// reported even then.
TEST_F(VehicleDesigns, MountRefusalOutranksUnknownMount) {
  Set_Levels(1, 1, 1, 2);  // heavy mounts known, compact mounts not
  // Heavy mounts need a hull of 100 or more: the 50 of a scout refuses them.
  EXPECT_EQ(Problems_Of(*Make_Design(1, Scout, {{Laser, Heavy_Mount}, {Bridge, Compact_Mount}}), false),
            Lines{Mount_Refused});
  EXPECT_EQ(Problems_Of(*Make_Design(1, Scout, {{Bridge, Compact_Mount}}), false), Lines{Mount_Unknown});
  // Construction 3 is what the compact mount needs. With it known, the same scout has no problem
  // left.
  Set_Levels(1, 3, 1, 2);
  EXPECT_EQ(Problems_Of(*Make_Design(1, Scout, {{Bridge, Compact_Mount}}), false), Lines{});
}

TEST_F(VehicleDesigns, PerVehicleLimitsCountTheFamily) {
  struct TCase {
    TParts Parts;
    Lines Problems;
  };
  // A starbase asks for no bridge or crew parts, so the lines come from the per-vehicle limits
  // alone: one bridge, and two of the laser family. In the last row both limits are broken, but
  // the bridges come first in the design and theirs is the only line.
  const TCase Cases[] = {
      {{{Bridge, No_Mount}, {Bridge, No_Mount}}, {"Only 1 component of type Bridge is allowed per vehicle."}},
      {{{Bridge, No_Mount}, {Life_Support, No_Mount}}, {}},
      {{{Laser, No_Mount}, {Laser, Heavy_Mount}}, {}},
      {{{Laser, No_Mount}, {Laser, No_Mount}, {Laser, No_Mount}},
       {"Only 2 component of type Laser is allowed per vehicle."}},
      // Laser II is of the laser family; the first one found names it.
      {{{Laser_II, No_Mount}, {Laser, No_Mount}, {Laser, No_Mount}},
       {"Only 2 component of type Laser II is allowed per vehicle."}},
      // The walk stops at the first broken limit.
      {{{Life_Support, No_Mount},
        {Bridge, No_Mount},
        {Bridge, No_Mount},
        {Laser, No_Mount},
        {Laser, No_Mount},
        {Laser, No_Mount}},
       {"Only 1 component of type Bridge is allowed per vehicle."}},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(Problems_Of(*Make_Design(1, Starbase, C.Parts), false), C.Problems) << C.Parts.size();
  }
}

TEST_F(VehicleDesigns, BuildableNeedsAnEmpireAHullAndTheResearch) {
  const auto Design = Make_Design(1, Frigate, Frigate_Parts());
  // From here each call lowers one area only, so each refusal points to one cause: the mount, then
  // the engines, then the hull.
  EXPECT_TRUE(Design->Is_Buildable());
  Set_Levels(1, 5, 5, 1);  // the heavy mount needs Weapons 2
  EXPECT_FALSE(Design->Is_Buildable());
  Set_Levels(1, 5, 0, 5);  // the engines need Propulsion 1
  EXPECT_FALSE(Design->Is_Buildable());
  Set_Levels(1, 0, 5, 5);  // the hull needs Construction 1
  EXPECT_FALSE(Design->Is_Buildable());
  Set_Levels(1, 5, 5, 5);

  Design->Set_Owner(0);
  EXPECT_FALSE(Design->Is_Buildable());
  Design->Set_Owner(4);  // past Empire_Count
  EXPECT_FALSE(Design->Is_Buildable());
  EXPECT_FALSE(TVehicle_Design().Is_Buildable());

  Design->Set_Owner(1);
  // Owner 1 is still within Empire_Count but has no record any more. The answer must be false, not
  // an attempt to read the research of an empire that is not there.
  Reset_Empires();  // no empires at all
  EXPECT_FALSE(Design->Is_Buildable());
}

// --- costs --------------------------------------------------------------------------

TEST_F(VehicleDesigns, MaintenanceScalesByEmpireThenByDesign) {
  const auto Design = Make_Design(1, Frigate, Frigate_Parts());  // 205 / 25 / 35
  // Owner 1 is within Empire_Count but its record is gone, and the cost is then unscaled. The
  // starting 7s show that the call overwrites the amounts instead of adding to them.
  Empires().Free(1);  // with no owner, the design's own figures
  TResource_Amounts Amounts{7, 7, 7};
  Design->Get_Maintenance_Cost(Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{205, 25, 35}));

  // The owner's percent: its race's (100 without traits) - 100 + the setting.
  Game_Settings = std::make_unique<TGame_Settings>();
  // The owner's percent becomes 100 - 100 + 150 = 150. It is applied and rounded first, and the
  // design's own -50 then halves the rounded figures, so the two percents are not merged into one
  // factor.
  Game_Settings->Empire_Starting_Percent_Maint_Cost = 150;
  Empires().Create(1);
  Design->Get_Inherent_Abilities().Add_Ability(Ability_Type_From_Name("Modified Maintenance Cost"), "", -50, 0);
  Design->Get_Maintenance_Cost(Amounts);
  // 307.5 -> 308 -> 154; 37.5 -> 38 -> 19; 52.5 -> 52 -> 26.
  EXPECT_EQ(Amounts, (TResource_Amounts{154, 19, 26}));
}

TEST_F(VehicleDesigns, UnitsAndDesignsOfNoEmpireCostNothingToKeep) {
  // A mine is a unit, and units have no upkeep even though the owner is a real empire and the
  // design has a price.
  const auto Mine = Make_Design(1, Small_Mine, {{Mine_Warhead, No_Mount}});
  TResource_Amounts Amounts{7, 7, 7};
  Mine->Get_Maintenance_Cost(Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{0, 0, 0}));

  for (uint8_t Owner : {uint8_t{0}, uint8_t{4}}) {  // a free slot; an empire past Empire_Count
    // Compare with the test above: an owner within Empire_Count whose record is missing pays the
    // full figures, while owner 0 or one past the count pays nothing.
    const auto Design = Make_Design(Owner, Frigate, Frigate_Parts());
    Amounts = {7, 7, 7};
    Design->Get_Maintenance_Cost(Amounts);
    EXPECT_EQ(Amounts, (TResource_Amounts{0, 0, 0})) << int{Owner};
  }
}

TEST_F(VehicleDesigns, CostPercentRoundsHalvesToEven) {
  const auto Design = Make_Design(1, Frigate, Frigate_Parts());  // 205 / 25 / 35
  TResource_Amounts Amounts{};
  // Half of 205 / 25 / 35 is 102.5 / 12.5 / 17.5. Rounding to the even neighbour gives 102, 12 and
  // 18; rounding halves up would give 103 and 13.
  Design->Get_Cost_Percent(50, Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{102, 12, 18}));

  Design->Get_Cost_Setting_Percent(Amounts);  // settings not loaded: 0 %
  EXPECT_EQ(Amounts, (TResource_Amounts{0, 0, 0}));
  Game_Settings = std::make_unique<TGame_Settings>();
  Game_Settings->UnMothball_Ship_Percent_Cost = 50;
  Design->Get_Cost_Setting_Percent(Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{102, 12, 18}));
}

TEST_F(VehicleDesigns, RetrofitPaysForAddedAndRemovedComponents) {
  // From (A, A, B) to (A, C): C is built, one A and B are removed.
  const auto From = Make_Design(1, Frigate, {{Ion_Engine_I, No_Mount}, {Ion_Engine_I, No_Mount}, {Laser, No_Mount}});
  // Get_Retrofit_Cost takes its target by number, so the target has to be in the global
  // Vehicle_Designs, while the starting design can stand alone.
  const uint16_t To =
      Vehicle_Designs.Add_Design(*Make_Design(1, Frigate, {{Ion_Engine_I, No_Mount}, {Shield_Generator, No_Mount}}));
  TResource_Amounts Amounts{7, 7, 7};
  // One engine is matched with the target's engine and costs nothing. What is left is 15 + 2 + 3 =
  // 20 and 5 + 0 + 1 = 6, with each component rounded by itself.
  From->Get_Retrofit_Cost(To, Amounts);
  // Shield 15/0/5 at 100 %; engine 20/0/5 and laser 30/0/10 at 10 %
  // (0.5 rounds to 0).
  EXPECT_EQ(Amounts, (TResource_Amounts{20, 0, 6}));

  // At 200% the shield costs 30/0/10. At 50% the engine costs 10/0/2.5, rounded to 2, and the
  // laser 15/0/5.
  Game_Settings = std::make_unique<TGame_Settings>();
  Game_Settings->Retrofit_Cost_Percent_For_Comps = 200;
  Game_Settings->Retrofit_Cost_Percent_For_Comp_Removal = 50;
  From->Get_Retrofit_Cost(To, Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{30 + 10 + 15, 0, 10 + 2 + 5}));
  // Going without settings again brings back the built-in 100% for building and 10% for removal,
  // which the figures below use.
  Game_Settings.reset();

  // A mount makes another pair: the mounted laser is removed, a plain one built.
  const auto Mounted = Make_Design(1, Frigate, {{Laser, Heavy_Mount}});
  const uint16_t Plain = Vehicle_Designs.Add_Design(*Make_Design(1, Frigate, {{Laser, No_Mount}}));
  Mounted->Get_Retrofit_Cost(Plain, Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{30 + 4, 0, 10 + 2}));  // 45/0/15 at 10 %: 4.5 -> 4, 1.5 -> 2
  // Equal pairs cancel out, so a refit to the same parts is free.
  const auto Same = Make_Design(1, Frigate, {{Laser, No_Mount}});
  Same->Get_Retrofit_Cost(Plain, Amounts);
  EXPECT_EQ(Amounts, (TResource_Amounts{0, 0, 0}));
}

// --- upgrades, weapons, requirements ----------------------------------------------------

TEST_F(VehicleDesigns, UpgradeTakesTheHighestKnownFamilyMember) {
  // Propulsion 2 covers Ion Engine II, while Weapons 2 covers the heavy mount but not Laser II. So
  // only the engine can be upgraded at first.
  Set_Levels(1, 5, 2, 2);
  const auto Design = Make_Design(1, Frigate, {{Ion_Engine_I, No_Mount}, {Laser, Heavy_Mount}, {Bridge, No_Mount}});
  EXPECT_TRUE(Design->Has_Upgradable_Components());
  Design->Upgrade_Components();
  EXPECT_EQ(Parts_Of(*Design), (TParts{{Ion_Engine_II, No_Mount}, {Laser, Heavy_Mount}, {Bridge, No_Mount}}));
  // The price must follow the new parts: hull 100/20/10, Ion Engine II 24/0/6, mounted laser
  // 45/0/15 and bridge 10.
  EXPECT_EQ(Amounts_Of(Design->Get_Cost()), (TResource_Amounts{100 + 24 + 45 + 10, 20, 10 + 6 + 15}));
  EXPECT_FALSE(Design->Has_Upgradable_Components());  // Laser II needs Weapons 3

  // With Laser II known the laser is replaced too and keeps its heavy mount. The bridge has no
  // higher family member and stays.
  Set_Levels(1, 5, 2, 3);
  EXPECT_TRUE(Design->Has_Upgradable_Components());
  Design->Upgrade_Components();
  EXPECT_EQ(Parts_Of(*Design), (TParts{{Ion_Engine_II, No_Mount}, {Laser_II, Heavy_Mount}, {Bridge, No_Mount}}));

  // Owner 0 has no research to consult, so nothing counts as an upgrade.
  const auto Ownerless = Make_Design(0, Frigate, {{Ion_Engine_I, No_Mount}});
  EXPECT_FALSE(Ownerless->Has_Upgradable_Components());
}

TEST_F(VehicleDesigns, WeaponFigures) {
  const auto Design = Make_Design(1, Frigate,
                                  {{Laser, Heavy_Mount},
                                   {Ion_Engine_I, No_Mount},
                                   {Laser, No_Mount},
                                   {Ion_Engine_I, No_Mount},
                                   {Solar_Sail, No_Mount}});
  // Weapons have their own numbering from 1 that skips other parts: weapon 1 is component 1 and
  // weapon 2 is component 3. Numbers outside that range give 0.
  EXPECT_EQ(Design->Count_Weapons(), 2);
  EXPECT_EQ(Design->Count_Direct_And_Seeking_Weapons(), 2);
  EXPECT_EQ(Design->Get_Weapon_Component(2), Laser);
  EXPECT_EQ(Design->Get_Weapon_Enhancement(1), Heavy_Mount);
  EXPECT_EQ(Design->Get_Weapon_Enhancement(2), No_Mount);
  EXPECT_EQ(Design->Get_Weapon_Component(3), 0);
  EXPECT_EQ(Design->Get_Weapon_Enhancement(0), 0);
  // The heavy mount's 150% raises the first laser's 10 to 15; the plain one stays at 10.
  EXPECT_EQ(Design->Get_Weapon_Damage_Total(), 15 + 10);
  EXPECT_DOUBLE_EQ(Design->Get_Weapon_Damage_Total_Real(), 25.0);
  EXPECT_EQ(Design->Get_Engine_Supply_Usage(), 5 + 5 + 2);  // not the laser's 1

  // Both start at -1 so that a call which left either of them unset would show.
  int32_t Tonnage = -1, Count = -1;
  Design->Get_Custom_Group_Tonnage(7, Tonnage, Count);  // the engines' group
  EXPECT_EQ(std::make_pair(Tonnage, Count), std::make_pair(20, 2));
  // The total is the two engines again. The sail adds a move but does not have this ability, so it
  // is not counted.
  Design->Get_Ability_Component_Tonnage(Ability_Type_From_Name("Standard Ship Movement"), Tonnage, Count);
  EXPECT_EQ(std::make_pair(Tonnage, Count), std::make_pair(20, 2));
}

TEST_F(VehicleDesigns, WarheadFigures) {
  const auto Mine =
      Make_Design(1, Small_Mine, {{Mine_Warhead, No_Mount}, {Shield_Disruptor, No_Mount}, {Laser, No_Mount}});
  TbyteList Types;
  TWordList Damages;
  // A leftover entry: the call below must clear the caller's lists before it fills them.
  Types.Add(99);
  // The total and the lists differ by design: the disruptor's 30 is listed but left out of the 50.
  // The laser is a weapon but no warhead and appears in neither.
  EXPECT_EQ(Mine->Get_Warhead_Damage(&Types, &Damages), 50);  // "Shields Only" does not count
  EXPECT_EQ(Bytes_Of(Types), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(Words(Damages), (std::vector<uint16_t>{50, 30}));
  EXPECT_EQ(Mine->Get_Warhead_Damage(nullptr, nullptr), 50);
  EXPECT_EQ(Mine->Get_Warhead_Damage_Against(1), 50);  // ships
  EXPECT_EQ(Mine->Get_Warhead_Damage_Against(2), 0);   // planets: not targeted
  TbyteList Masks;
  // Unlike the plain total, this one adds up both warheads: 50 + 30 = 80.
  EXPECT_EQ(Mine->Get_Warhead_Damage_Details(&Types, &Damages, &Masks), 80);
  EXPECT_EQ(Bytes_Of(Masks), (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(Words(Damages), (std::vector<uint16_t>{50, 30}));
}

TEST_F(VehicleDesigns, TechRequirementsMergeByArea) {
  TWordList Areas, Levels_Needed;
  // Areas are listed in the order they are first met, components before the hull, and each keeps
  // its highest level. Weapons comes from the laser at 1 and is raised to 3 by Laser II, while
  // Construction from the hull comes last.
  Make_Design(1, Frigate, {{Laser, No_Mount}, {Laser_II, No_Mount}, {Ion_Engine_I, No_Mount}})
      ->Get_Tech_Requirements(Areas, Levels_Needed);
  EXPECT_EQ(Words(Areas), (std::vector<uint16_t>{Weapons, Propulsion, Construction}));
  EXPECT_EQ(Words(Levels_Needed), (std::vector<uint16_t>{3, 1, 1}));

  // The known designs of empire 2 as empire 1 sees them.
  auto Known = Make_Design(2, Frigate, {{Laser, No_Mount}});
  Known->Set_Known_Since(1, 24000);
  Vehicle_Designs.Add_Design(*Known);
  Vehicle_Designs.Add_Design(*Make_Design(2, Starbase, {{Space_Yard, No_Mount}}));
  Vehicle_Designs.Add_Design(*Make_Design(3, Frigate, {{Ion_Engine_II, No_Mount}}));
  // Empire 1 has learned of the frigate only, so the starbase's space yard adds nothing, and
  // empire 3's design belongs to someone else. The lists still hold the earlier result and must be
  // replaced.
  Vehicle_Designs.Get_Known_Design_Techs(2, 1, Areas, Levels_Needed);
  EXPECT_EQ(Words(Areas), (std::vector<uint16_t>{Weapons, Construction}));
  EXPECT_EQ(Words(Levels_Needed), (std::vector<uint16_t>{1, 1}));
  // An empire looking at its own designs needs no date of learning. Both designs count now, and
  // the space yard lifts Construction from 1 to 2.
  Vehicle_Designs.Get_Known_Design_Techs(2, 2, Areas, Levels_Needed);
  EXPECT_EQ(Words(Areas), (std::vector<uint16_t>{Weapons, Construction}));
  EXPECT_EQ(Words(Levels_Needed), (std::vector<uint16_t>{1, 2}));
}

TEST_F(VehicleDesigns, AbilitiesComeFromHullOwnListAndComponents) {
  const auto Design = Make_Design(1, Scout, {{Shield_Generator, Compact_Mount}, {Ion_Engine_I, No_Mount}});
  Design->Get_Inherent_Abilities().Add_Ability(Ability_Type_From_Name("Cloak Level"), "Own", 1, 2);
  const TDesign_Abilities& Abilities = Design->Get_Abilities();
  // The order is fixed: the hull's abilities, then the design's own, then those of the components
  // by position. Numbers run from 1 to the count, and others raise an error, as the last two
  // checks show.
  ASSERT_EQ(Abilities.Get_Count(), 4);
  std::vector<std::string> Names;
  TAbility_Record Record;
  for (int32_t N = 1; N <= 4; ++N) {
    Abilities.Get_Ability(N, Record);
    Names.push_back(Get_Ability_Type_Name(Record.Ability_Type));
  }
  EXPECT_EQ(Names, (Lines{"Movement Bonus", "Cloak Level", "Shield Generation", "Standard Ship Movement"}));
  Abilities.Get_Ability(3, Record);
  EXPECT_EQ(Record.Value_1, 5);  // 10 shield points on a 50 % shield mount
  EXPECT_EQ(Abilities.Get_Normal_Shields(), 5);
  EXPECT_EQ(Abilities.Get_Movement_Bonus(), 1);
  EXPECT_THROW(Abilities.Get_Ability(5, Record), EAbilities_Range_Error);
  EXPECT_THROW(Abilities.Get_Ability(0, Record), EAbilities_Range_Error);
}

// --- the owner's side: stratagem, vehicles ---------------------------------------------------

TEST_F(VehicleDesigns, StratagemComesFromTheOwnersList) {
  // A design stores only a stratagem number, counted from 1, and looks it up in its owner's list
  // when asked. The same number can therefore give another stratagem, or none, once the owner
  // changes.
  TEmpire_Stratagem_List& List = *Empires().Create(1).Stratagems;
  for (const char* Name : {"Close In", "Hold Back"}) {
    TStratagem Stratagem;
    Stratagem.Set_Name(Name);
    List.Add(Stratagem);
  }
  Empires().Create(2);
  TVehicle_Design Design;
  EXPECT_EQ(Design.Get_Stratagem_Id(), 1);
  Design.Set_Owner(1);
  EXPECT_EQ(Design.Get_Stratagem_Name(), "Close In");
  Design.Set_Stratagem(2);
  EXPECT_EQ(Design.Get_Stratagem(), List.Get(2));
  Design.Set_Stratagem(3);
  EXPECT_EQ(Design.Get_Stratagem(), nullptr);
  Design.Set_Stratagem(0);
  EXPECT_EQ(Design.Get_Stratagem(), nullptr);
  Design.Set_Stratagem(1);
  Design.Set_Owner(2);  // an empty list
  EXPECT_EQ(Design.Get_Stratagem_Name(), "");
  Design.Set_Owner(4);  // past Empire_Count
  EXPECT_EQ(Design.Get_Stratagem(), nullptr);
}

TEST_F(VehicleDesigns, VehiclesAndSerialsComeFromTheRegistry) {
  const uint16_t Id = Vehicle_Designs.Add_Design(*Make_Design(1, Frigate, Frigate_Parts(), "Hawk"));
  const TVehicle_Design& Design = *Vehicle_Designs.Get_Design(Id);
  EXPECT_EQ(Design.Count_Vehicles(), 0);
  EXPECT_EQ(Design.Get_Last_Serial(), 0);

  // Ships built to the design and one of another design in the registry.
  for (const auto& [Name, Design_Id] : std::vector<std::pair<std::string, uint16_t>>{
           {"Hawk 0007", Id}, {"Hawk 0012", Id}, {"Hawk Leader", Id}, {"99", Id}, {"Kite 0500", Id + 1}}) {
    galaxy_test::TProbe Ship(Object_Type_Ship);
    Ship.Design = Design_Id;
    Ship.Name = Name;
    Ship.Set_Location(1, 1);  // placed: an unplaced record is a free cell
    Space_Object_List().Add_Object(Ship, true);
  }
  // The count goes by design number and not by name, so "99" and "Hawk Leader" belong and "Kite
  // 0500" does not. The serials found are 7, 12 and 99, "Hawk Leader" having none, so 99 is the
  // highest.
  EXPECT_EQ(Design.Count_Vehicles(), 4);
  // The next ship of the design goes on from the highest serial.
  EXPECT_EQ(Design.Get_Last_Serial(), 99);
}

// --- the design list ---------------------------------------------------------------------

TEST_F(VehicleDesigns, AddDesignReusesTheFirstFreeSlot) {
  Vehicle_Designs.Add_Design(*Make_Design(3, Frigate, {}, "One"));
  Vehicle_Designs.Add_Design(*Make_Design(2, Frigate, {}, "Two"));
  Vehicle_Designs.Add_Design(*Make_Design(1, Frigate, {}, "Three"));
  Vehicle_Designs.Free_Design(2);
  // Adding a design marks it as changed. With the flags cleared, the checks below can tell the
  // slot just filled from those left alone.
  Vehicle_Designs.Clear_Changed_Flags();

  const uint16_t Number = Vehicle_Designs.Add_Design(*Make_Design(1, Starbase, {}, "New"));
  EXPECT_EQ(Number, 2);
  const TVehicle_Design& Slot = *Vehicle_Designs.Get_Design(2);
  EXPECT_EQ(Slot.Get_Id(), 2);
  EXPECT_EQ(Slot.Get_Name(), "New");
  EXPECT_EQ(Slot.Get_Owner(), 1);
  EXPECT_TRUE(Slot.Get_Changed());
  EXPECT_FALSE(Vehicle_Designs.Get_Design(1)->Get_Changed());

  // No slot is free any more, so the list grows to 4. Design numbers are positions from 1, and
  // numbers outside the list give null.
  EXPECT_EQ(Vehicle_Designs.Add_Design(*Make_Design(1, Starbase, {}, "Four")), 4);
  EXPECT_EQ(Vehicle_Designs.Get_Design(4)->Get_Id(), 4);
  EXPECT_EQ(Vehicle_Designs.Get_Design(0), nullptr);
  EXPECT_EQ(Vehicle_Designs.Get_Design(5), nullptr);
}

TEST_F(VehicleDesigns, FreeingKeepsTheSlotAndItsParts) {
  auto Design = Make_Design(2, Frigate, Frigate_Parts(), "Hawk");
  Design->Set_Known_Since(1, 24000);
  Design->Set_Type_Id(5);
  Vehicle_Designs.Add_Design(*Design);
  Vehicle_Designs.Add_Design(*Make_Design(2, Frigate, {}, "Kite"));
  Vehicle_Designs.Add_Design(*Make_Design(3, Frigate, {}, "Owl"));
  // Slots 0 and 4 do not exist in a list of three, and both calls must leave it alone.
  Vehicle_Designs.Free_Design(0);
  Vehicle_Designs.Free_Design(4);
  Vehicle_Designs.Free_Design(1);
  const TVehicle_Design& Freed = *Vehicle_Designs.Get_Design(1);
  EXPECT_TRUE(Freed.Is_Free());
  EXPECT_EQ(Freed.Get_Name(), "");
  EXPECT_EQ(Freed.Get_Known_Since(1), 0);
  EXPECT_EQ(Freed.Get_Type_Id(), 0);
  // Freeing clears the name, dates and type id but leaves the components in the slot, so the
  // owner, not an empty part list, is what tells whether a slot is in use.
  EXPECT_EQ(Freed.Get_Component_Count(), 6);
  // The count is of slots, free ones included. Freeing must not shift later designs, because other
  // records refer to designs by number.
  EXPECT_EQ(Vehicle_Designs.Get_Count(), 3);

  Vehicle_Designs.Free_Empire_Designs(2);
  EXPECT_EQ(Vehicle_Designs.Count_Owned_By(2), 0);
  EXPECT_EQ(Vehicle_Designs.Count_Owned_By(3), 1);
  Vehicle_Designs.Change_Owner(3, 1);
  EXPECT_EQ(Vehicle_Designs.Count_Owned_By(1), 1);
  // A freed slot has owner 0, so asking for owner 0 counts the free slots, here 1 and 2.
  EXPECT_EQ(Vehicle_Designs.Count_Owned_By(0), 2);
}

TEST_F(VehicleDesigns, FindByNameAndNewestOfType) {
  Vehicle_Designs.Add_Design(*Make_Design(1, Frigate, {}, "Twin"));
  Vehicle_Designs.Add_Design(*Make_Design(1, Frigate, {}, "Twin"));
  // With equal names the later design wins, and the match depends on case, unlike the AI type
  // search further down.
  EXPECT_EQ(Vehicle_Designs.Find_By_Name("Twin"), 2);
  EXPECT_EQ(Vehicle_Designs.Find_By_Name("twin"), 0);

  Set_Levels(1, 5, 5, 2);
  struct TEntry {
    int32_t Date;
    uint16_t Laser_Kind;  // Laser II needs Weapons 3: not buildable
    const char* AI_Type;
  };
  // With Weapons 2 the design of 24020 cannot be built and is passed over. Two designs dated 24010
  // remain, and the earlier slot is kept because only a later date replaces the best one so far.
  const TEntry Entries[] = {
      {24010, Laser, "Warship"}, {24020, Laser_II, "Warship"}, {24010, Laser, "WARSHIP"}, {0, Laser, "warship"}};
  std::vector<uint16_t> Numbers;
  for (const TEntry& E : Entries) {
    auto Design = Make_Design(1, Frigate, {{E.Laser_Kind, No_Mount}});
    Design->Set_Type_Id(5);
    Design->Set_Turn_Created(E.Date);
    Design->Set_AI_Type_Name(E.AI_Type);
    Numbers.push_back(Vehicle_Designs.Add_Design(*Design));
  }
  EXPECT_EQ(Vehicle_Designs.Find_Newest_Of_Type(1, 5), Numbers[0]);  // equal dates: the first stays
  EXPECT_EQ(Vehicle_Designs.Find_Newest_Of_AI_Type(1, "warSHIP"), Numbers[0]);
  EXPECT_EQ(Vehicle_Designs.Find_Newest_Of_Type(1, 6), 0);
  EXPECT_EQ(Vehicle_Designs.Find_Newest_Of_Type(2, 5), 0);
  // Now Laser II can be built, so the design with the latest date is found.
  Set_Levels(1, 5, 5, 3);
  EXPECT_EQ(Vehicle_Designs.Find_Newest_Of_Type(1, 5), Numbers[1]);
}

TEST_F(VehicleDesigns, ForeignDesignsAreForgottenAfter50Turns) {
  auto Foreign = Make_Design(2, Frigate, {});
  Foreign->Set_Known_Since(1, 24010);
  Foreign->Set_Known_Since(3, 24050);
  Vehicle_Designs.Add_Design(*Foreign);
  auto Own = Make_Design(1, Frigate, {});
  Own->Set_Known_Since(1, 24000);
  Vehicle_Designs.Add_Design(*Own);

  // The limit is inclusive: 24060 - 24010 = 50 is still remembered, and 51 a turn later is not.
  // Only the asking empire's date is cleared, so empire 3's stays.
  Game_Date = 24060;
  Vehicle_Designs.Forget_Old_Designs(1);
  EXPECT_EQ(Vehicle_Designs.Get_Design(1)->Get_Known_Since(1), 24010);
  Game_Date = 24061;
  Vehicle_Designs.Forget_Old_Designs(1);
  EXPECT_EQ(Vehicle_Designs.Get_Design(1)->Get_Known_Since(1), 0);
  EXPECT_EQ(Vehicle_Designs.Get_Design(1)->Get_Known_Since(3), 24050);
  EXPECT_EQ(Vehicle_Designs.Get_Design(2)->Get_Known_Since(1), 24000);  // its own design
  // Player numbers outside 1 to 20 must be accepted and do nothing.
  Vehicle_Designs.Forget_Old_Designs(0);
  Vehicle_Designs.Forget_Old_Designs(21);
}

TEST_F(VehicleDesigns, PurgeAsksEachOwnerOfARealEmpire) {
  Vehicle_Designs.Add_Design(*Make_Design(1, Frigate, {}, "A"));
  Vehicle_Designs.Add_Design(*Make_Design(2, Frigate, {}, "B"));
  Vehicle_Designs.Add_Design(*Make_Design(4, Frigate, {}, "C"));  // past Empire_Count
  Vehicle_Designs.Add_Design(*Make_Design(0, Frigate, {}, "D"));
  Vehicle_Designs.Purge_Designs();  // headless: nobody purges
  EXPECT_EQ(Vehicle_Designs.Count_Owned_By(0), 1);

  // The owners decide: only an obsolete design nobody else learned of lately.
  for (int32_t Player = 1; Player <= 4; ++Player) Empires().Create(Player);
  for (uint16_t Id = 1; Id <= 3; ++Id) Vehicle_Designs.Get_Design(Id)->Set_Obsolete(true);
  // Knowledge as fresh as the current date keeps design 1, though it is as obsolete as design 2.
  Vehicle_Designs.Get_Design(1)->Set_Known_Since(2, Game_Date);
  Vehicle_Designs.Purge_Designs();
  EXPECT_TRUE(Vehicle_Designs.Get_Design(2)->Is_Free());
  EXPECT_FALSE(Vehicle_Designs.Get_Design(1)->Is_Free());
  EXPECT_FALSE(Vehicle_Designs.Get_Design(3)->Is_Free()) << "owner past Empire_Count";
}

TEST_F(VehicleDesigns, AssignModes) {
  auto Source = Make_Design(2, Frigate, Frigate_Parts(), "Source");
  Source->Set_Type_Name("Attack Ship");
  Source->Set_AI_Type_Name("Warship");
  Source->Set_Known_Since(1, 24003);
  Source->Get_Inherent_Abilities().Add_Ability(5, "x", 1, 2);
  Source->Get_Statistics().Add_Built(3);
  Source->Set_Stratagem(4);
  Source->Set_Type_Id(7);
  Source->Set_Changed(true);

  for (int32_t Mode : {0, 1}) {
    // The target begins with values of its own so that a copied field can be told from one left
    // alone. Mode 0 replaces known dates, own abilities and statistics with the source's, even
    // where the source has 0; mode 1 leaves those three as they were. Name, parts, cost, stratagem
    // and type id are copied in both.
    TVehicle_Design Target;
    Target.Set_Known_Since(2, 111);
    Target.Get_Statistics().Add_Kills(9);
    Target.Assign(*Source, Mode);
    EXPECT_EQ(Target.Get_Id(), 0);
    EXPECT_EQ(Target.Get_Name(), "Source");
    EXPECT_EQ(Target.Get_AI_Type_Name(), "Warship");
    EXPECT_EQ(Parts_Of(Target), Parts_Of(*Source));
    EXPECT_EQ(Amounts_Of(Target.Get_Cost()), Amounts_Of(Source->Get_Cost()));
    EXPECT_EQ(Target.Get_Stratagem_Id(), 4);
    EXPECT_EQ(Target.Get_Type_Id(), 7);
    EXPECT_TRUE(Target.Get_Changed());
    EXPECT_EQ(Target.Get_Known_Since(1), Mode == 0 ? 24003 : 0);
    EXPECT_EQ(Target.Get_Known_Since(2), Mode == 0 ? 0 : 111);
    EXPECT_EQ(Target.Get_Inherent_Abilities().Get_Count(), Mode == 0 ? 1 : 0);
    EXPECT_EQ(Target.Get_Statistics().Built, Mode == 0 ? 3 : 0);
    EXPECT_EQ(Target.Get_Statistics().Kills, Mode == 0 ? 0 : 9);
  }
}

TEST_F(VehicleDesigns, StatisticsCounters) {
  TVehicle_Design_Statistics Statistics;
  Statistics.Add_Built(10);
  Statistics.Add_Destroyed(3);
  Statistics.Add_Removed(2);
  Statistics.Add_Kills(7);
  // Built less destroyed less removed: 10 - 3 - 2. Kills play no part.
  EXPECT_EQ(Statistics.Get_In_Service(), 5);
  Statistics.Add_Built(2147483647);  // wraps as a 32-bit counter
  // 10 + 2147483647 = 2147483657, and less 2 to the power 32 that is -2147483639.
  EXPECT_EQ(Statistics.Built, -2147483639);
  Statistics.Clear();
  EXPECT_EQ(Statistics.Get_In_Service(), 0);
  EXPECT_EQ(Statistics.Kills, 0);
}

// --- streams -------------------------------------------------------------------------------

namespace {

// A list of varied designs: a free slot, foreign knowledge, own abilities,
// statistics and every text field.
void Fill_Varied_List(TVehicle_Design_List& List) {
  auto First = Make_Design(1, Frigate, Frigate_Parts(), "Hawk");
  First->Set_Type_Name("Attack Ship");
  First->Set_AI_Type_Name("Warship");
  First->Set_Turn_Created(24012);
  First->Set_Known_Since(2, 24020);
  // Empire 20 is far past the three in play. Its date proves that the stream holds dates for all
  // the slots and not just for Empire_Count.
  First->Set_Known_Since(20, 24030);
  First->Set_Used(true);
  First->Set_Type_Id(3);
  First->Set_Stratagem(2);
  First->Get_Inherent_Abilities().Add_Ability(Ability_Type_From_Name("Cloak Level"), "Own cloak", 1, 2);
  First->Get_Statistics().Add_Built(5);
  First->Get_Statistics().Add_Removed(1);
  First->Get_Statistics().Add_Kills(-2);
  List.Add_Design(*First);
  List.Add_Design(*Make_Design(2, Starbase, {{Space_Yard, No_Mount}}, "Yard"));
  List.Add_Design(*Make_Design(1, Small_Mine, {{Mine_Warhead, No_Mount}}, "Mine"));
  List.Get_Design(3)->Set_Obsolete(true);
  // Freed last on purpose: had slot 2 been free earlier, the mine would have taken it and the list
  // would have no gap to store.
  List.Free_Design(2);
}

// False selects the full form, which also carries dates, own abilities and statistics.
std::vector<uint8_t> Full_Form_Of(const TVehicle_Design_List& List) {
  return Stream_Of([&List](TStream_Writer& W) { List.Write_To_Stream(W, false); });
}

}  // namespace

TEST_F(VehicleDesigns, FullFormRoundTripsByteForByte) {
  TVehicle_Design_List Source;
  Fill_Varied_List(Source);
  const auto Bytes = Full_Form_Of(Source);

  TVehicle_Design_List Read;
  // Reading must replace this entry, not add to it, so the count below is 3 and not 4.
  Read.Add_Design(*Make_Design(3, Frigate, {}, "Replaced"));
  EXPECT_EQ(Read_Stream(Bytes, [&Read](TStream_Reader& R) { Read.Read_From_Stream(R, false, nullptr, nullptr); }), 0u);
  ASSERT_EQ(Read.Get_Count(), 3);
  // Writing the list again and comparing bytes also covers the stored fields that are not checked
  // one by one below.
  EXPECT_EQ(Full_Form_Of(Read), Bytes);

  const TVehicle_Design& Hawk = *Read.Get_Design(1);
  EXPECT_EQ(Hawk.Get_Name(), "Hawk");
  EXPECT_EQ(Hawk.Get_AI_Type_Name(), "Warship");
  EXPECT_EQ(Hawk.Get_Known_Since(20), 24030);
  EXPECT_EQ(Hawk.Get_Statistics().Removed, 1);
  EXPECT_EQ(Hawk.Get_Inherent_Abilities().Get_Count(), 1);
  EXPECT_EQ(Parts_Of(Hawk), Frigate_Parts());
  EXPECT_TRUE(Read.Get_Design(2)->Is_Free());
  EXPECT_TRUE(Read.Get_Design(3)->Get_Obsolete());
  EXPECT_EQ(Read.Get_Design(3)->Get_Id(), 3);
}

TEST_F(VehicleDesigns, DesignNumbersAreThePositionsInTheFile) {
  auto Design = Make_Design(1, Frigate, {}, "Lone");
  const auto Bytes = Stream_Of([&Design](TStream_Writer& W) {
    Write_Word(W, 1);
    Design->Write_To_Stream(W, false);  // its Id is 0
  });
  TVehicle_Design_List Read;
  Read_Stream(Bytes, [&Read](TStream_Reader& R) { Read.Read_From_Stream(R, false, nullptr, nullptr); });
  EXPECT_EQ(Read.Get_Design(1)->Get_Id(), 1);
}

TEST_F(VehicleDesigns, ABadStreamLeavesTheListAsItWas) {
  TVehicle_Design_List Source;
  Fill_Varied_List(Source);
  auto Bytes = Full_Form_Of(Source);
  // The cut falls near the end, so the count and the earlier designs can still be read. The list
  // must not change until the whole stream has been read.
  Bytes.resize(Bytes.size() - 5);

  TVehicle_Design_List Read;
  Read.Add_Design(*Make_Design(3, Frigate, {}, "Kept"));
  EXPECT_THROW(Read_Stream(Bytes, [&Read](TStream_Reader& R) { Read.Read_From_Stream(R, false, nullptr, nullptr); }),
               EReadError);
  ASSERT_EQ(Read.Get_Count(), 1);
  EXPECT_EQ(Read.Get_Design(1)->Get_Name(), "Kept");

  // A component count past what a design can hold is refused before reading on.
  const auto Huge = Stream_Of([](TStream_Writer& W) {
    // Count, design number, owner, hull, three texts, date, two flags, speed and three costs come
    // before the component count. These writes must keep the order the reader expects, or the
    // 40000 would be taken for another field.
    Write_Word(W, 1);
    Write_Word(W, 1);
    Write_Byte(W, 1);
    Write_Word(W, Frigate);
    for (int K = 0; K < 3; ++K) Write_String(W, "x");
    Write_Integer(W, 0);
    Write_Boolean(W, false);
    Write_Boolean(W, false);
    Write_Byte(W, 0);
    for (int K = 0; K < 3; ++K) Write_Integer(W, 0);
    Write_Word(W, 40000);
  });
  EXPECT_THROW(Read_Stream(Huge, [&Read](TStream_Reader& R) { Read.Read_From_Stream(R, false, nullptr, nullptr); }),
               EReadError);
  EXPECT_EQ(Read.Get_Design(1)->Get_Name(), "Kept");
}

TEST_F(VehicleDesigns, OldFilesFollowTheVersionGates) {
  // A design as files of these versions hold it, written field by field.
  for (const char* Version : {"0.20", "0.30"}) {
    // Comparing the texts works because these versions have one digit, a point and two digits:
    // "0.20" sorts before "0.26", and "0.30" after it.
    const bool Mounts = std::string(Version) >= "0.26";
    TAbilities_Inherent Own;
    Own.Add_Ability(5, "own", 1, 2);
    const auto Bytes = Stream_Of([&](TStream_Writer& W) {
      Write_Word(W, 1);  // count
      Write_Word(W, 7);
      Write_Byte(W, 2);
      Write_Word(W, Frigate);
      Write_String(W, "Attack Ship");  // no AI type name before 1.62
      Write_String(W, "Old");
      Write_Integer(W, 23990);
      Write_Boolean(W, false);
      Write_Boolean(W, true);
      Write_Byte(W, 3);
      for (int32_t A : {1, 2, 3}) Write_Integer(W, A);
      Write_Word(W, 2);
      Write_Word(W, Ion_Engine_I);
      if (Mounts) Write_Byte(W, 0);
      Write_Word(W, Laser);
      if (Mounts) Write_Byte(W, Heavy_Mount);
      Write_Word(W, 2);                                                    // stratagem; no type id here before 0.33
      for (int P = 1; P <= 10; ++P) Write_Integer(W, P == 3 ? 23950 : 0);  // 10 dates before 0.39
      Write_Word(W, 9);                                                    // the type id, after the dates
      Own.Write_To_Stream(W);
      for (int32_t S : {5, 1, 2}) Write_Integer(W, S);  // no Removed before 1.14
      // no changed flag before 1.03
    });
    // The reader picks its gates from this global, so it must be set before the read. The bytes
    // above were laid out by hand to suit it.
    File_Version = Version;
    TVehicle_Design_List Read;
    EXPECT_EQ(Read_Stream(Bytes, [&Read](TStream_Reader& R) { Read.Read_From_Stream(R, false, nullptr, nullptr); }), 0u)
        << Version;
    const TVehicle_Design& Design = *Read.Get_Design(1);
    // The stream says 7, but the design takes its position in the list as its number.
    EXPECT_EQ(Design.Get_Id(), 1);
    EXPECT_EQ(Design.Get_Owner(), 2);
    EXPECT_EQ(Design.Get_Name(), "Old");
    EXPECT_EQ(Design.Get_AI_Type_Name(), "");
    // Version 0.20 has no mount byte for a component, so the laser is read as plain; 0.30 keeps
    // its heavy mount.
    EXPECT_EQ(Parts_Of(Design), (TParts{{Ion_Engine_I, No_Mount}, {Laser, Mounts ? Heavy_Mount : No_Mount}}));
    EXPECT_EQ(Design.Get_Stratagem_Id(), 2);
    EXPECT_EQ(Design.Get_Type_Id(), 9);
    EXPECT_EQ(Design.Get_Known_Since(3), 23950);
    EXPECT_EQ(Design.Get_Inherent_Abilities().Get_Count(), 1);
    EXPECT_EQ(Design.Get_Statistics().Built, 5);
    EXPECT_EQ(Design.Get_Statistics().Removed, 0);
    EXPECT_EQ(Design.Get_Statistics().Kills, 2);
    EXPECT_FALSE(Design.Get_Changed());
    // The full form trusts the stored cost, even one that no hull could have. The merge of a
    // player's designs below prices them afresh instead.
    EXPECT_EQ(Amounts_Of(Design.Get_Cost()), (TResource_Amounts{1, 2, 3}));  // as stored
  }
}

namespace {

// The host's list before a player's merge: design 1 of empire 1, design 2
// of empire 2, design 3 of empire 1.
void Fill_Host_List(TVehicle_Design_List& List) {
  List.Add_Design(*Make_Design(1, Frigate, Frigate_Parts(), "Alpha"));
  List.Add_Design(*Make_Design(2, Frigate, Frigate_Parts(), "Foreign"));
  List.Add_Design(*Make_Design(1, Starbase, {}, "Gamma"));
  // The date and the built count are the host's own record. The player form does not carry them,
  // so a merge that replaced the whole design would lose them.
  List.Get_Design(1)->Set_Known_Since(2, 24001);
  List.Get_Design(1)->Get_Statistics().Add_Built(4);
  // Adding marks designs as changed. Clearing the flags leaves a list in which nothing needs
  // sending, so a player's stream holds only what a test changes afterwards.
  List.Clear_Changed_Flags();
}

std::vector<uint8_t> Player_Form_Of(const TVehicle_Design_List& List) {
  return Stream_Of([&List](TStream_Writer& W) { List.Write_To_Stream(W, true); });
}

struct TMerge_Result {
  std::vector<uint16_t> File_Numbers;
  std::vector<uint16_t> New_Numbers;
};

TMerge_Result Merge(TVehicle_Design_List& List, const std::vector<uint8_t>& Bytes) {
  TWordList File_Numbers, New_Numbers;
  Read_Stream(Bytes, [&](TStream_Reader& R) { List.Read_From_Stream(R, true, &File_Numbers, &New_Numbers); });
  return {Words(File_Numbers), Words(New_Numbers)};
}

}  // namespace

TEST_F(VehicleDesigns, PlayerFormRoundTripsThroughTheHostsMerge) {
  // The player's side: design 1 changed, design 2 (foreign) newly seen, a
  // new design 4.
  TVehicle_Design_List Player;
  Fill_Host_List(Player);
  Player.Get_Design(1)->Set_Name("Alpha Mk2");
  Player.Get_Design(1)->Set_Changed(true);
  Player.Get_Design(2)->Set_Known_Since(1, 24005);
  Player.Get_Design(2)->Set_Changed(true);
  // No flag has to be set here, since adding the design already marks it as changed.
  EXPECT_EQ(Player.Add_Design(*Make_Design(1, Frigate, Frigate_Parts(), "Beta")), 4);
  const auto Bytes = Player_Form_Of(Player);

  TVehicle_Design_List Host;
  Fill_Host_List(Host);
  // Design 1 replaces the host's slot 1, for design 2 only the date of learning is taken, and
  // design 4 is past the host's three slots and is appended.
  const TMerge_Result Result = Merge(Host, Bytes);
  EXPECT_EQ(Result.File_Numbers, std::vector<uint16_t>{4});  // design 1 kept its number
  EXPECT_EQ(Result.New_Numbers, std::vector<uint16_t>{4});
  ASSERT_EQ(Host.Get_Count(), 4);
  const TVehicle_Design& Alpha = *Host.Get_Design(1);
  EXPECT_EQ(Alpha.Get_Name(), "Alpha Mk2");
  EXPECT_EQ(Alpha.Get_Known_Since(2), 24001);  // the host's history stays
  EXPECT_EQ(Alpha.Get_Statistics().Built, 4);
  EXPECT_EQ(Host.Get_Design(2)->Get_Known_Since(1), 24005);
  EXPECT_EQ(Host.Get_Design(4)->Get_Name(), "Beta");

  // The same designs marked changed write the same bytes again.
  for (int32_t N : {1, 2, 4}) Host.Get_Design(N)->Set_Changed(true);
  EXPECT_EQ(Player_Form_Of(Host), Bytes);
}

namespace {

// A short-form design written field by field, so that a test can send what
// an honest player's program never would.
void Write_Raw_Short_Design(TStream_Writer& W, uint8_t Owner, uint16_t Hull, const std::string& Name,
                            const TResource_Amounts& Cost, const TParts& Parts) {
  // The order must follow the short form field by field, because the stream has no tags. The three
  // texts are type name, AI type name and name. Speed and cost are whatever the caller claims,
  // which lets a test check that the host works them out itself.
  Write_Word(W, 0);
  Write_Byte(W, Owner);
  Write_Word(W, Hull);
  Write_String(W, "");
  Write_String(W, "");
  Write_String(W, Name);
  Write_Integer(W, 24000);
  Write_Boolean(W, false);
  Write_Boolean(W, false);
  Write_Byte(W, 200);  // speed
  for (int32_t A : Cost) Write_Integer(W, A);
  Write_Word(W, static_cast<uint16_t>(Parts.size()));
  for (const auto& [Component, Mount] : Parts) {
    Write_Word(W, Component);
    Write_Byte(W, Mount);
  }
  // Stratagem 1 and type id 0 end the short form. The dates, abilities and statistics of the full
  // form do not follow.
  Write_Word(W, 1);
  Write_Word(W, 0);
}

}  // namespace

TEST_F(VehicleDesigns, MergeTakesOnlyThePlayersOwnDesignsAndKnowledge) {
  TVehicle_Design_List Host;
  Fill_Host_List(Host);
  const auto Bytes = Stream_Of([](TStream_Writer& W) {
    // The first part is a count, then for each design its number and its short form. The second is
    // a count, then design number, date and empire for each piece of knowledge.
    Write_Word(W, 3);
    Write_Word(W, 2);  // empire 2's design, sent by player 1
    Make_Design(2, Frigate, Frigate_Parts(), "Hijack")->Write_To_Stream(W, true);
    Write_Word(W, 9);  // a new design for empire 3
    Make_Design(3, Frigate, Frigate_Parts(), "Stray")->Write_To_Stream(W, true);
    Write_Word(W, 3);  // the player's own change
    Make_Design(1, Frigate, Frigate_Parts(), "Gamma Mk2")->Write_To_Stream(W, true);
    Write_Word(W, 2);
    Write_Word(W, 2);  // empire 2's knowledge: not the player's to give
    Write_Integer(W, 24009);
    Write_Word(W, 2);
    Write_Word(W, 2);  // the player's own
    Write_Integer(W, 24002);
    Write_Word(W, 1);
  });
  const TMerge_Result Result = Merge(Host, Bytes);
  // Both refused designs are listed with a new number of 0, so references to them in the player's
  // file can be recognised as having no design. Design 3 was replaced in place and is not listed.
  EXPECT_EQ(Result.File_Numbers, (std::vector<uint16_t>{2, 9}));
  EXPECT_EQ(Result.New_Numbers, (std::vector<uint16_t>{0, 0}));
  ASSERT_EQ(Host.Get_Count(), 3);
  EXPECT_EQ(Host.Get_Design(2)->Get_Name(), "Foreign");
  EXPECT_EQ(Host.Get_Design(2)->Get_Known_Since(2), 0);
  EXPECT_EQ(Host.Get_Design(2)->Get_Known_Since(1), 24002);
  EXPECT_EQ(Host.Find_By_Name("Stray"), 0);
  EXPECT_EQ(Host.Get_Design(3)->Get_Name(), "Gamma Mk2");
}

TEST_F(VehicleDesigns, MergeRejectsBadDesignsAndNumbersTheRest) {
  TVehicle_Design_List Host;
  Fill_Host_List(Host);
  Host.Free_Design(3);
  // The frigate's heavy laser mount needs Weapons 2, so this level is what makes "Too Advanced"
  // fail.
  Set_Levels(1, 5, 5, 1);  // heavy mounts not known
  const auto Bytes = Stream_Of([](TStream_Writer& W) {
    Write_Word(W, 6);
    Write_Word(W, 1);  // no size
    Make_Design(1, 0, {}, "Sizeless")->Write_To_Stream(W, true);
    Write_Word(W, 1);  // unknown technology
    Make_Design(1, Frigate, Frigate_Parts(), "Too Advanced")->Write_To_Stream(W, true);
    Write_Word(W, 1);  // a component the tables do not hold
    Write_Raw_Short_Design(W, 1, Starbase, "Phantom", {1, 1, 1}, {{99, 0}});
    Write_Word(W, 2);  // another empire's slot: appended
    Make_Design(1, Starbase, {}, "Into Two")->Write_To_Stream(W, true);
    Write_Word(W, 3);  // a free slot: appended
    Make_Design(1, Starbase, {}, "Into Three")->Write_To_Stream(W, true);
    Write_Word(W, 1);  // replaces slot 1, priced by the host
    Write_Raw_Short_Design(W, 1, Starbase, "Cheap", {0, 0, 0}, {{Space_Yard, 0}});
    Write_Word(W, 0);
  });
  const TMerge_Result Result = Merge(Host, Bytes);
  // The first three share number 1 and are refused without harm to slot 1, which the sixth then
  // replaces in place and so does not appear. File numbers can repeat in this list. "Into Three"
  // gets 5 because the merge appends and does not fill free slots as Add_Design does.
  EXPECT_EQ(Result.File_Numbers, (std::vector<uint16_t>{1, 1, 1, 2, 3}));
  EXPECT_EQ(Result.New_Numbers, (std::vector<uint16_t>{0, 0, 0, 4, 5}));
  ASSERT_EQ(Host.Get_Count(), 5);
  EXPECT_EQ(Host.Get_Design(4)->Get_Name(), "Into Two");
  EXPECT_EQ(Host.Get_Design(5)->Get_Name(), "Into Three");
  EXPECT_TRUE(Host.Get_Design(3)->Is_Free());
  const TVehicle_Design& Cheap = *Host.Get_Design(1);
  EXPECT_EQ(Cheap.Get_Name(), "Cheap");
  // The stream claimed a cost of 0 and a speed of 200. The host's own figures are 400/0/50, and 0
  // because a starbase has no engines per move.
  EXPECT_EQ(Amounts_Of(Cheap.Get_Cost()), (TResource_Amounts{400, 0, 50}));
  EXPECT_EQ(Cheap.Get_Speed(), 0);
}

TEST_F(VehicleDesigns, PlayerFormBefore187HasNoKnowledgePart) {
  TVehicle_Design_List Host;
  Fill_Host_List(Host);
  size_t Part_Two_End = 0;
  const auto Bytes = Stream_Of([&Part_Two_End](TStream_Writer& W) {
    Write_Word(W, 1);
    Write_Word(W, 3);
    Make_Design(1, Starbase, {}, "Gamma Mk2")->Write_To_Stream(W, true);
    // Marks where the design part ends, so the test can work out how many bytes an older reader
    // must leave alone.
    Part_Two_End = W.Position();
    Write_Word(W, 1);  // would be part 3 in a newer file
    Write_Word(W, 2);
    Write_Integer(W, 24002);
    Write_Word(W, 1);
  });
  File_Version = "1.86";
  TWordList File_Numbers, New_Numbers;
  const size_t Left =
      Read_Stream(Bytes, [&](TStream_Reader& R) { Host.Read_From_Stream(R, true, &File_Numbers, &New_Numbers); });
  // What is left is exactly the knowledge part: the reader must stop after the designs and not
  // take the next word for a count.
  EXPECT_EQ(Left, Bytes.size() - Part_Two_End);
  EXPECT_EQ(Host.Get_Design(3)->Get_Name(), "Gamma Mk2");
  EXPECT_EQ(Host.Get_Design(2)->Get_Known_Since(1), 0);
}

TEST_F(VehicleDesigns, AFailedMergeChangesNothing) {
  TVehicle_Design_List Host;
  Fill_Host_List(Host);
  auto Bytes = Stream_Of([](TStream_Writer& W) {
    Write_Word(W, 2);
    Write_Word(W, 1);
    Make_Design(1, Starbase, {}, "Replaced")->Write_To_Stream(W, true);
    Write_Word(W, 7);
    Make_Design(1, Starbase, {}, "New")->Write_To_Stream(W, true);
    Write_Word(W, 0);
  });
  // The cut removes the closing count and the last words of the second design. The first design is
  // complete by then, so its change must be held back until the whole stream has been read.
  Bytes.resize(Bytes.size() - 6);
  TWordList File_Numbers, New_Numbers;
  EXPECT_THROW(
      Read_Stream(Bytes, [&](TStream_Reader& R) { Host.Read_From_Stream(R, true, &File_Numbers, &New_Numbers); }),
      EReadError);
  EXPECT_EQ(Host.Get_Count(), 3);
  EXPECT_EQ(Host.Get_Design(1)->Get_Name(), "Alpha");
  // The number lists must stay empty as well, or a caller could renumber by a merge that did not
  // happen.
  EXPECT_EQ(File_Numbers.Count(), 0);
}

TEST_F(VehicleDesigns, EmpireDesignsRoundTripAndDropBadOnes) {
  TVehicle_Design_List Source;
  auto Good = Make_Design(1, Frigate, Frigate_Parts(), "Good");
  Good->Set_Used(true);
  Good->Set_Obsolete(true);
  Good->Set_Known_Since(2, 24000);
  Good->Get_Statistics().Add_Built(2);
  Source.Add_Design(*Good);
  Source.Add_Design(*Make_Design(2, Frigate, Frigate_Parts(), "Other Empire"));
  Source.Add_Design(*Make_Design(1, Starbase, {{Space_Yard, No_Mount}}, "Yard"));
  const auto Bytes = Stream_Of([&Source](TStream_Writer& W) { Source.Write_Empire_Designs(W, 1); });

  TVehicle_Design_List Read;
  EXPECT_EQ(Read_Stream(Bytes, [&Read](TStream_Reader& R) { Read.Read_Empire_Designs(R, 1); }), 0u);
  // Only empire 1's two designs were written. They close up to slots 1 and 2, although the yard
  // was design 3 in the source.
  ASSERT_EQ(Read.Get_Count(), 2);
  // The bytes agree even though the source design was marked used, obsolete and known to empire 2
  // and the one read back is not, so those marks are not part of what is written.
  EXPECT_EQ(Stream_Of([&Read](TStream_Writer& W) { Read.Write_Empire_Designs(W, 1); }), Bytes);
  const TVehicle_Design& Read_Good = *Read.Get_Design(1);
  EXPECT_EQ(Read_Good.Get_Name(), "Good");
  EXPECT_FALSE(Read_Good.Get_Used());
  EXPECT_FALSE(Read_Good.Get_Obsolete());
  EXPECT_EQ(Read_Good.Get_Known_Since(2), 0);
  EXPECT_EQ(Read_Good.Get_Statistics().Built, 2);

  // Read for empire 2 into a list holding its old designs: those are freed
  // and their slots reused; a design breaking the hull rules is dropped.
  TVehicle_Design_List Other;
  Other.Add_Design(*Make_Design(2, Frigate, {}, "Old"));
  Other.Add_Design(*Make_Design(3, Frigate, {}, "Third"));
  const auto With_Bad = Stream_Of([](TStream_Writer& W) {
    // This form is a count followed by full-form designs, with no separate number before each.
    Write_Word(W, 2);
    Make_Design(1, Frigate, {{Ion_Engine_I, No_Mount}}, "No Bridge")->Write_To_Stream(W, false);
    Make_Design(1, Starbase, {{Space_Yard, No_Mount}}, "Yard")->Write_To_Stream(W, false);
  });
  Read_Stream(With_Bad, [&Other](TStream_Reader& R) { Other.Read_Empire_Designs(R, 2); });
  // "No Bridge" is dropped without using up a slot, so "Yard" takes slot 1, freed from "Old", and
  // empire 3's design keeps its place.
  ASSERT_EQ(Other.Get_Count(), 2);
  EXPECT_EQ(Other.Get_Design(1)->Get_Name(), "Yard");
  // The owner comes from the call, not from the stream, where the design belongs to empire 1.
  EXPECT_EQ(Other.Get_Design(1)->Get_Owner(), 2);
  EXPECT_EQ(Other.Get_Design(2)->Get_Name(), "Third");
}

TEST_F(VehicleDesigns, EmpireFilesBefore061HoldNoDesigns) {
  TVehicle_Design_List List;
  List.Add_Design(*Make_Design(1, Frigate, {}, "Kept"));
  const auto Bytes = Stream_Of([](TStream_Writer& W) { Write_Word(W, 0); });
  // The count word must stay unread for this version. Had it been taken as a list of 0 designs,
  // empire 1's existing design would have been freed before the read.
  File_Version = "0.60";
  const size_t Left = Read_Stream(Bytes, [&List](TStream_Reader& R) { List.Read_Empire_Designs(R, 1); });
  EXPECT_GT(Left, 0u);
  EXPECT_EQ(List.Get_Design(1)->Get_Name(), "Kept");
}

TEST_F(VehicleDesigns, PicturesAreTheHullsForTheOwner) {
  std::vector<std::array<int32_t, 4>> Calls;  // x, frame, column, row
  // The hook stands in for the drawing code and records its arguments in a local list, so it must
  // not be called once this test has returned.
  Interface_Hooks().Draw_Hull_Picture = [&Calls](TCanvas*, int32_t X, int32_t, int32_t Frame, bool, int32_t Column,
                                                 int32_t Row) { Calls.push_back({X, Frame, Column, Row}); };
  Make_Design(2, Scout, {})->Draw_Picture(nullptr, 10, 20, 3, true);
  Make_Design(0, Scout, {})->Draw_Picture(nullptr, 30, 20, 3, true);  // no empire: nothing
  Make_Design(4, Scout, {})->Draw_Picture(nullptr, 50, 20, 3, true);
  TVehicle_Design().Draw_Picture(nullptr, 70, 20, 3, true);
  // One call out of four: owner 0, an owner past Empire_Count and a design without a hull draw
  // nothing. The column is the hull's number and the row the owner's.
  EXPECT_EQ(Calls, (std::vector<std::array<int32_t, 4>>{{10, 3, Scout, 2}}));

  // An empty file is enough, since only its name is checked. The name returned is in lower case
  // with backslashes, unlike the path written here, so it cannot be compared directly with the
  // path on disk.
  Tree.Write("pictures/RaceGeneric/Generic_Portrait_Scout.bmp", "");
  EXPECT_EQ(Make_Design(1, Scout, {})->Get_Portrait_File_Name(),
            Program_Folder + "pictures\\racegeneric\\generic_portrait_scout.bmp");
}
