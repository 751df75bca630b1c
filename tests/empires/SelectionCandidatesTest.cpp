/*
 * Checks the functions that fill a TWordList with the ids or positions offered in a selection,
 * such as empires, ships, planets, designs or weapon mounts. Each test puts objects into a
 * TSelection_World, runs a builder and compares the resulting numbers in order, so both the choice
 * and the sorting are covered. Names are picked so that sorting by name differs from sorting by
 * id. The last test covers Sort_Designs and Compare_Designs, which order designs by a row of keys.
 */
#include "empires/SelectionCandidates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/SelectionWorld.h"
#include "foundation/PlanetSizes.h"
#include "foundation/TechAreas.h"

using diplomacy_test::Words_Of;
using selection_test::TSelection_World;

namespace {

using TIds = std::vector<int32_t>;

// Names: empires 3 "Alpha", 2 "Mirra", 1 "Zarn"; systems Rigel (3), Sol
// (1), Vega (2); empire 1 has explored Sol and Vega and knows 2 and 3.
class SelectionCandidatesTest : public ::testing::Test {
protected:
  // The empire names run against the ids: Alpha is 3, Mirra 2 and Zarn 1. A list left in id order
  // therefore fails. Rigel stays unexplored by empire 1, which separates the explored lists from
  // the full ones.
  SelectionCandidatesTest() {
    Empires()[1]->Set_Empire_Name("Zarn", "");
    Empires()[2]->Set_Empire_Name("Mirra", "");
    Empires()[3]->Set_Empire_Name("Alpha", "");
    System_List().Get_System(1)->Set_Explored_By(1, true);
    System_List().Get_System(2)->Set_Explored_By(1, true);
  }
  TSelection_World World;
};

TEST_F(SelectionCandidatesTest, BuildersReplaceOrAppendAsTheirTableSays) {
  // By plain character codes "Zeta" would come before "beta". The expected order Beta, Zeta shows
  // that case is ignored, and "arrow" before "Zephyr" does the same for ships.
  const uint16_t Zeta = World.Add_Colony(1, 3, 2, "Zeta");
  const uint16_t Beta = World.Add_Colony(1, 4, 2, "beta");
  const uint16_t Own_Colony = World.Add_Colony(2, 1, 1, "Home");
  const uint16_t Rigel_Colony = World.Add_Colony(3, 1, 2, "Far");  // in a system 1 never explored
  // The mask has bit 1 set for empire 1. Crow has no such bit, so it appears in the list of all
  // ships of empire 2 but not in the list limited to visible ones.
  const uint16_t Hawk = World.Add_Ship(1, 6, 2, "Hawk", 1U << 1);
  const uint16_t Crow = World.Add_Ship(1, 7, 2, "Crow");
  const uint16_t Swarm = World.Add_Ship(1, 8, 2, "Swarm", 1U << 1, true);  // a unit group: never a ship
  const uint16_t Arrow = World.Add_Ship(2, 2, 1, "arrow");
  const uint16_t Zephyr = World.Add_Ship(2, 2, 1, "Zephyr");
  System_List().Update_All_Systems();
  (void)Rigel_Colony;

  // The expected list is 2, 7: waypoints come by number. By name, "Edge" at 7 would stand before
  // "Home" at 2.
  World.Empire(1).Set_Waypoint(2, "Home", 1, 4);
  World.Empire(1).Set_Waypoint(3, "Lost", 0, 4);  // system 0: skipped
  World.Empire(1).Set_Waypoint(7, "Edge", 2, 9);
  // Empire 1 gets two stratagems and empire 2 none, which gives the strategy lists {0, 1, 2} and
  // {0}.
  World.Empire(1).Stratagems->Add(TStratagem());
  World.Empire(1).Stratagems->Add(TStratagem());
  World.Add_Formation("Wedge");
  // List_Constructions is later asked for ability 7 and must find this size under its number, 2.
  auto Special = std::make_unique<TPlanet_Size>();
  Special->Name = "Ring";
  Special->Special_Ability_Id = 7;
  Planet_Sizes.Put_Last(2, std::move(Special));
  Game_Settings->Session_Player_Names = {"ann", "bob"};

  // Builder is a label for the failure message; a suffix such as "excluded" tells apart several
  // cases of one function.
  struct TCase {
    const char* Builder;
    std::function<void(TWordList&)> Build;
    TIds Expected;  // after the list held the single id 0
  };
  // Own_Colony lies in system 2 and belongs to empire 1, so it is in the own and known lists but
  // not in the one of empire 2's planets. Rigel_Colony shows up among empire 2's planets yet is
  // missing from the known ones. The cargo lists keep a fixed order, 3, 5, 4, 6, and the variant
  // without mines drops the 4. In the last case the first 0 is the earlier entry and the second is
  // the normal mount.
  const std::vector<TCase> Cases = {
      {"List_All_Empires", [](TWordList& L) { List_All_Empires(L); }, {3, 2, 1}},
      {"List_Known_Empires", [](TWordList& L) { List_Known_Empires(L, 1, 0); }, {0, 3, 2}},
      {"List_Known_Empires excluded", [](TWordList& L) { List_Known_Empires(L, 1, 3); }, {0, 2}},
      {"List_Players", [](TWordList& L) { List_Players(L); }, {1, 2}},
      {"List_Own_Ships", [](TWordList& L) { List_Own_Ships(L, 1); }, {Arrow, Zephyr}},
      {"List_Seen_Ships all", [](TWordList& L) { List_Seen_Ships(L, 1, 2, false); }, {Crow, Hawk}},
      {"List_Seen_Ships visible", [](TWordList& L) { List_Seen_Ships(L, 1, 2, true); }, {Hawk}},
      {"List_Ships_Filtered groups kept",
       [](TWordList& L) { List_Ships_Filtered(L, 1, 2, true, false); },
       {Hawk, Swarm}},
      {"List_Own_Planets", [](TWordList& L) { List_Own_Planets(L, 1); }, {Own_Colony}},
      {"List_Seen_Planets", [&](TWordList& L) { List_Seen_Planets(L, 1, 2, false); }, {Beta, Rigel_Colony, Zeta}},
      {"List_Known_Planets", [&](TWordList& L) { List_Known_Planets(L, 1); }, {Beta, Own_Colony, Zeta}},
      {"List_Systems explored", [](TWordList& L) { List_Systems(L, 1, true); }, {0, 1, 2}},
      {"List_Systems", [](TWordList& L) { List_Systems(L, 1, false); }, {0, 3, 1, 2}},
      {"List_All_Systems", [](TWordList& L) { List_All_Systems(L); }, {0, 3, 1, 2}},
      {"List_Resource_Types", [](TWordList& L) { List_Resource_Types(L); }, {0, 1, 2, 3}},
      {"List_Treaty_Types", [](TWordList& L) { List_Treaty_Types(L); }, {0, 2, 5, 6, 7, 8, 9, 10, 11}},
      {"List_Cargo_Types", [](TWordList& L) { List_Cargo_Types(L); }, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"List_Unit_Cargo_Types", [](TWordList& L) { List_Unit_Cargo_Types(L); }, {0, 3, 5, 4, 6}},
      {"List_Unit_Cargo_Types_No_Mines", [](TWordList& L) { List_Unit_Cargo_Types_No_Mines(L); }, {0, 3, 5, 6}},
      {"List_Waypoints", [](TWordList& L) { List_Waypoints(L, 1); }, {0, 2, 7}},
      {"List_Simulator_Races", [](TWordList& L) { List_Simulator_Races(L); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"List_Movement_Strategies", [](TWordList& L) { List_Movement_Strategies(L); }, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"List_Targeting_Priorities",
       [](TWordList& L) { List_Targeting_Priorities(L); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"List_Formations", [](TWordList& L) { List_Formations(L); }, {0, 1}},
      {"List_Strategies", [](TWordList& L) { List_Strategies(L, 1); }, {0, 1, 2}},
      {"List_Strategies none", [](TWordList& L) { List_Strategies(L, 2); }, {0}},
      {"List_Combat_Groups", [](TWordList& L) { List_Combat_Groups(L); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"List_Constructions", [](TWordList& L) { List_Constructions(L, 7); }, {0, 2}},
      {"List_Weapon_Mounts", [](TWordList& L) { List_Weapon_Mounts(L, 1, 0, 1); }, {0, 0}},
  };
  for (const TCase& Case : Cases) {
    TWordList List;
    // The 0 put in beforehand tells replacing from appending: List_Players leaves {1, 2}, while
    // List_Waypoints keeps it and leaves {0, 2, 7}.
    List.Add(0);
    Case.Build(List);
    EXPECT_EQ(Words_Of(List), Case.Expected) << Case.Builder;
  }
}

// Treaty_Unknown marks an empire as not met, so 2 drops out and 3 remains. Excluding 3 as well
// leaves nothing.
TEST_F(SelectionCandidatesTest, KnownEmpiresAreThoseMetThatStillExist) {
  TWordList List;
  World.Empire(1).Politics->Set_Treaty(2, Treaty_Unknown, false);
  List_Known_Empires(List, 1, 0);
  EXPECT_EQ(Words_Of(List), (TIds{3}));
  List.Clear();
  List_Known_Empires(List, 1, 3);  // the excluded one stays out though met
  EXPECT_EQ(List.Count(), 0);
  // Treaty_None counts as met, unlike Treaty_Unknown, so 2 returns. Empire 3 drops out once it is
  // eliminated, although the treaty with it is unchanged.
  World.Empire(1).Politics->Set_Treaty(2, Treaty_None, false);
  World.Empire(3).Eliminated = true;
  List_Known_Empires(List, 1, 0);
  EXPECT_EQ(Words_Of(List), (TIds{2}));
}

TEST_F(SelectionCandidatesTest, TechnologiesAreTheResearchableAreasByName) {
  TWordList All, Researchable;
  List_Technologies(All, 1, false);
  ASSERT_EQ(All.Count(), Tech_Area_Count());
  // Starts at 2 because each name is compared with the one before it. Equal names are allowed.
  for (int32_t I = 2; I <= All.Count(); ++I)
    EXPECT_LE(Lower_Case(Tech_Areas[All.Get(I - 1)].Name), Lower_Case(Tech_Areas[All.Get(I)].Name));
  List_Technologies(Researchable, 1, true);
  // Index_Of gives a position from 1 when the id is found. Comparing it with Is_Area_Researchable
  // for each area catches both missing and surplus entries.
  for (int32_t I = 1; I <= All.Count(); ++I)
    EXPECT_EQ(Researchable.Index_Of(All.Get(I)) > 0, World.Empire(1).Research->Is_Area_Researchable(All.Get(I)))
        << All.Get(I);
}

TEST_F(SelectionCandidatesTest, WeaponMountsStartWithTheNormalMountAndFitTheHull) {
  World.Add_Mount("Heavy Mount", 100);
  World.Add_Mount("Huge Mount", 500);
  // The frigate takes the mount added with 100 but not the one added with 500. Sizes 0 and 99 and
  // the mine hull are left with mount 0, the normal one, so the list is not empty even then.
  const struct {
    uint16_t Size;
    TIds Expected;
  } Cases[] = {{selection_test::Hull_Frigate, {0, 1}}, {0, {0}}, {99, {0}}, {selection_test::Hull_Mine, {0}}};
  for (const auto& Case : Cases) {
    TWordList List;
    List_Weapon_Mounts(List, Vehicle_Type_Ship, Case.Size, 1);
    EXPECT_EQ(Words_Of(List), Case.Expected) << Case.Size;
  }
  TWordList List;
  List_Weapon_Mounts(List, Vehicle_Type_Ship, selection_test::Hull_Frigate, 9);  // no such empire knows any
  EXPECT_EQ(Words_Of(List), (TIds{0}));
}

TEST_F(SelectionCandidatesTest, UsableComponentsAndFacilitiesArePositionsOfEmergencyItems) {
  const uint16_t Plain = World.Add_Component("Hull Plate", false);
  const uint16_t Reserve = World.Add_Component("Reserve Cells", true);
  const uint16_t Ship = World.Add_Ship(1, 1, 1, "Hawk");
  // Parts and Destroyed run in parallel. Both Reserve parts are emergency items, but the one at
  // position 2 is destroyed, which leaves position 3.
  World.Ship(Ship).Parts = {Plain, Reserve, Reserve, Plain};
  World.Ship(Ship).Destroyed = {0, 1, 0, 0};
  TWordList List;
  List_Usable_Components(List, Ship);
  EXPECT_EQ(Words_Of(List), (TIds{3}));  // the position, not the id 2
  List.Clear();
  List_Usable_Components(List, 999);
  EXPECT_EQ(List.Count(), 0);

  const uint16_t Store = World.Add_Facility("Store", false);
  const uint16_t Depot = World.Add_Facility("Emergency Depot", true);
  const uint16_t Planet = World.Add_Colony(1, 2, 1, "Terra");
  TFacility_Storage_List& Facilities = *Space_Object_List().Get_Object(Planet)->Get_Facilities();
  // Store takes position 1 and Depot position 2. Only the Depot is an emergency facility, so the
  // list holds 2.
  Facilities.Add_Copy(TFacility_Storage(Store, 2));
  Facilities.Add_Copy(TFacility_Storage(Depot, 1));
  List_Usable_Facilities(List, Planet);
  EXPECT_EQ(Words_Of(List), (TIds{2}));
  List.Clear();
  // A ship id and an id without an object are both accepted and add nothing.
  List_Usable_Facilities(List, Ship);  // no facility list
  List_Usable_Facilities(List, 999);
  EXPECT_EQ(List.Count(), 0);
}

// The mine and troop designs belong to empire 1 and are still left out, because their hulls are
// not offered to the simulator. Empire 1's own designs need no Set_Known_Since, while those of
// others do.
TEST_F(SelectionCandidatesTest, SimulatorDesignsLeaveOutEliminatedEmpiresAndOwnObsoleteOnRequest) {
  const uint16_t Zed = World.Add_Design(1, "Zed");
  const uint16_t Able = World.Add_Design(1, "able", selection_test::Hull_Frigate, true);
  const uint16_t Bolt = World.Add_Design(2, "Bolt");
  World.Add_Design(2, "Hidden");  // not known to 1
  World.Add_Design(1, "Mine", selection_test::Hull_Mine);
  World.Add_Design(1, "Troop", selection_test::Hull_Troops);
  const uint16_t Old_Bolt = World.Add_Design(2, "Anvil", selection_test::Hull_Frigate, true);
  const uint16_t Cinder = World.Add_Design(3, "Cinder");
  // Makes the three foreign designs known to empire 1. "Hidden" does not get this call and so
  // stays out of the lists.
  Vehicle_Designs.Get_Design(Bolt)->Set_Known_Since(1, 5);
  Vehicle_Designs.Get_Design(Old_Bolt)->Set_Known_Since(1, 5);
  Vehicle_Designs.Get_Design(Cinder)->Set_Known_Since(1, 5);

  TWordList List;
  // Cinder is Alpha's, Anvil and Bolt are Mirra's, and able and Zed are Zarn's. The owner's name
  // decides first and the design name second, ignoring case.
  List_Simulator_Designs(List, 1, false);  // Alpha, Mirra, Zarn; then by name
  EXPECT_EQ(Words_Of(List), (TIds{Cinder, Old_Bolt, Bolt, Able, Zed}));
  List.Clear();
  // The flag removes Able, which is empire 1's own obsolete design. Anvil is obsolete too but
  // belongs to empire 2.
  List_Simulator_Designs(List, 1, true);  // other empires' obsolete designs stay
  EXPECT_EQ(Words_Of(List), (TIds{Cinder, Old_Bolt, Bolt, Zed}));

  World.Empire(3).Eliminated = true;
  List.Clear();
  List_Simulator_Designs(List, 1, false);
  EXPECT_EQ(Words_Of(List), (TIds{Old_Bolt, Bolt, Able, Zed}));
  List.Clear();
  // Empire 3 is the one asking and is itself eliminated, so Cinder is dropped, and no other design
  // is known to it.
  List_Simulator_Designs(List, 3, false);  // not even its own
  EXPECT_EQ(List.Count(), 0);
}

// A key of 0 is an unused place in the row; a later key decides when the earlier ones are equal.
TEST_F(SelectionCandidatesTest, DesignsSortByTheirKeysInTurn) {
  const uint16_t A = World.Add_Design(2, "Bolt");
  const uint16_t B = World.Add_Design(1, "anvil");
  const uint16_t C = World.Add_Design(1, "Crux");
  const uint16_t D = World.Add_Design(3, "Dart", selection_test::Hull_Mine);
  Vehicle_Designs.Get_Design(A)->Set_Turn_Created(30);
  Vehicle_Designs.Get_Design(C)->Set_Turn_Created(10);
  TWordList List;
  for (uint16_t Id : {A, B, C, D}) List.Add(Id);

  // Owners in name order are Alpha with D, Mirra with A and Zarn with B and C. The name key then
  // puts "anvil" before "Crux".
  Sort_Designs(List, {Design_Key_Owner_Name, Design_Key_Name, 0, 0, 0});
  EXPECT_EQ(Words_Of(List), (TIds{D, A, B, C}));
  // A, B and C share the default hull, so the turn decides: B has no turn set here and comes
  // first, then C with 10 and A with 30. The mine hull of D sorts last.
  Sort_Designs(List, {Design_Key_Size, Design_Key_Created, 0, 0, 0});  // by size, then by turn created
  EXPECT_EQ(Words_Of(List), (TIds{B, C, A, D}));

  // The last argument gives the direction: true asks whether the first design comes earlier in
  // ascending order, and false turns the order round, so the same pair gives opposite answers.
  EXPECT_TRUE(Compare_Designs(B, A, {Design_Key_Name, 0, 0, 0, 0}, true));  // names ignore case
  EXPECT_FALSE(Compare_Designs(B, A, {Design_Key_Name, 0, 0, 0, 0}, false));
  // Without keys the designs tie, and a tie must answer false in both directions, as a strict
  // ordering requires.
  EXPECT_FALSE(Compare_Designs(B, C, {0, 0, 0, 0, 0}, true));
  EXPECT_FALSE(Compare_Designs(B, C, {0, 0, 0, 0, 0}, false));
  Vehicle_Designs.Get_Design(B)->Set_Obsolete(true);
  Vehicle_Designs.Get_Design(C)->Set_Type_Name("Warship");
  EXPECT_TRUE(Compare_Designs(B, C, {Design_Key_Type, 0, 0, 0, 0}, true));  // "Obsolete" < "Warship"

  // With no keys the order is left open, so the ids are sorted before comparing. This still shows
  // that none is lost or doubled.
  Sort_Designs(List, {0, 0, 0, 0, 0});  // any order, the same ids
  TIds Sorted = Words_Of(List);
  std::sort(Sorted.begin(), Sorted.end());
  EXPECT_EQ(Sorted, (TIds{A, B, C, D}));
  // A list with a single entry has nothing to compare and must come back unchanged.
  TWordList One;
  One.Add(C);
  Sort_Designs(One, {Design_Key_Name, 0, 0, 0, 0});
  EXPECT_EQ(Words_Of(One), (TIds{C}));
}

}  // namespace
