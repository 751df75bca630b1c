// The colonisation minister: which colony ship goes where, and the colony
// type a computer player gives a new colony.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIColonizationMinister.h"
#include "ai/AIConstructionScripts.h"
#include "ai/AIFieldMinisterWorld.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/TechAreas.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitList.h"

namespace {

using galaxy_test::TProbe;

// Empire 1 does the settling in these tests and empire 2 supplies foreign colonies and foreign
// settings. Planets, ships and their orders are made through the base world's helpers, and the
// minister is then run or asked directly.
class AIColonizationTest : public AI_Field_World {
protected:
  void SetUp() override {
    AI_Field_World::SetUp();
    galaxy_test::Create_Test_Empires(2);
    for (uint8_t P = 1; P <= 2; ++P) {
      Empire(P).Set_Computer_Controlled(true);
      Empire(P).Colonizable_Surfaces.fill(true);
      for (int32_t S = 1; S <= 10; ++S) System_List().Get_System(S)->Set_Explored_By(P, true);
    }
    // The links form the chain 1 - 2 - 3, which puts system 1 two jumps from 3 and system 2 one
    // jump. System 7 stays unlinked, and a later test relies on that.
    Link(1, 2);
    Link(2, 3);
    // One area left to research, so research compounds stay useful.
    auto Area = std::make_unique<TTech_Area>();
    Area->Name = "Physics";
    Area->Maximum_Level = 10;
    Tech_Areas.Put_Last(1, std::move(Area));
  }
  void TearDown() override {
    // The tech areas and the loaded planet-type rules are global, so they are cleared before the
    // base class takes its world down.
    Tech_Areas.Clear();
    Clear_AI_Planet_Types();
    AI_Field_World::TearDown();
  }

  // A colony ship of empire 1 that may settle the surfaces (97 rock, 98
  // ice, 99 gas giant).
  uint16_t Colony_Ship(uint8_t System, std::vector<uint16_t> Surfaces = {97}, uint16_t Type = 9) {
    // Ability numbers are 96 plus the planet's surface number, so 97 fits surface 1 and 99 fits
    // surface 3. The tests give ships with different surface sets different Type values.
    const uint16_t Id = Ship(1, System, 30, Type);
    TProbe& P = Probe_At(Id);
    P.Has_Own_Abilities = true;
    for (uint16_t A : Surfaces) P.Abilities.Add_Ability(A, "Settle", 0, 0);
    return Id;
  }
  static std::string Type_For(uint16_t Planet_Id, uint8_t Player = 1) {
    // The starting text makes it visible when Choose_AI_Colony_Type leaves the name untouched.
    std::string Name = "unset";
    Choose_AI_Colony_Type(Player, Planet_Id, Name);
    return Name;
  }
  // A planet-type script of empire 1's style with these rules.
  void Planet_Types(const std::string& Rules) {
    // The style names both the folder and the file prefix, so it has to match the path written
    // below. Rules must end in a blank line, because *END* is appended straight after them.
    Ministers(1).Set_Style("Tester");
    std::filesystem::create_directories(std::filesystem::path(Tree.Path()) / "ai" / "Tester");
    Tree.Write("ai/Tester/Tester_AI_Planet_Types.txt", "T\n*BEGIN*\n----\n\n" + Rules + "*END*\n");
    // Rules loaded earlier are dropped so that the next choice reads the file just written.
    Clear_AI_Planet_Types();
  }
};

TEST_F(AIColonizationTest, IdleColonyShipsAndWhoseColonyFreesThem) {
  Lists_Of(1);
  const uint16_t Target = Planet(2, 40);
  const uint16_t Free = Colony_Ship(1);
  EXPECT_TRUE(Is_Idle_Colony_Ship(1, Free));
  EXPECT_FALSE(Is_Idle_Colony_Ship(2, Free)) << "not the owner";
  const uint16_t Bound = Colony_Ship(1);
  // A colonise order to a planet without a colony keeps the ship busy; its last value is the
  // planet id, which is what gets checked for an owner.
  galaxy_test::Set_Orders(Orders_Of(Bound), {{Order_Move_To, 2, 40, 0, 0}, {Order_Colonize, 2, 40, 0, Target}});
  EXPECT_FALSE(Is_Idle_Colony_Ship(1, Bound)) << "the target is still free";
  const uint16_t Mine = Planet(2, 50, 1, 1, "Mining Colony");
  const uint16_t Theirs = Planet(2, 60, 1, 2, "Mining Colony");
  galaxy_test::Set_Orders(Orders_Of(Bound), {{Order_Move_To, 2, 50, 0, 0}, {Order_Colonize, 2, 50, 0, Mine}});
  EXPECT_TRUE(Is_Idle_Colony_Ship(1, Bound)) << "its own empire colonised the target: re-tasked";
  galaxy_test::Set_Orders(Orders_Of(Bound), {{Order_Move_To, 2, 60, 0, 0}, {Order_Colonize, 2, 60, 0, Theirs}});
  EXPECT_FALSE(Is_Idle_Colony_Ship(1, Bound)) << "another empire's colony: the orders run out by themselves";
  // From here each check changes one condition and puts it back before the next, so a refusal has
  // a single cause.
  Ship_At(Free).Movement_Left = 0;
  EXPECT_FALSE(Is_Idle_Colony_Ship(1, Free)) << "no movement left";
  Ship_At(Free).Movement_Left = 3;
  Ship_At(Free).Status = 1;
  EXPECT_FALSE(Is_Idle_Colony_Ship(1, Free)) << "under construction";
  Ship_At(Free).Status = 0;
  // For an empire under human control the ship's own Minister flag decides: off, the ship is left
  // alone, and on, it counts as idle like a computer's.
  Empire(1).Set_Computer_Controlled(false);
  EXPECT_FALSE(Is_Idle_Colony_Ship(1, Free)) << "a human's ship not handed over";
  Ship_At(Free).Minister = true;
  EXPECT_TRUE(Is_Idle_Colony_Ship(1, Free));
  Probe_At(Free).Design_Type = 1;
  EXPECT_FALSE(Is_Idle_Colony_Ship(1, Free)) << "no colony ship";
}

TEST_F(AIColonizationTest, ShipsGoToTheListedPlanetsNearestFirstAndOnlyWhereTheyCanSettle) {
  // The list is worked in order: the gas giant takes the only ship able to settle surface 3, the
  // rock next to it takes the remaining ship, and the third planet finds no ship left.
  TAI_Working_Lists& L = Lists_Of(1);
  const uint16_t Gas = Planet(3, 40, 3);
  const uint16_t Rock = Planet(3, 41, 1);
  const uint16_t Far_Rock = Planet(1, 42, 1);
  const uint16_t Near = Colony_Ship(2);                // rock only, one jump from 3
  const uint16_t Far = Colony_Ship(1, {97, 99}, 11);  // rock and gas, two jumps from 3
  for (uint16_t P : {Gas, Rock, Far_Rock}) L.AI_Colonisation_List.Add(P);
  Run_Colonization_Minister(1);
  // The gas giant: only the second ship can settle it, though it is farther.
  EXPECT_EQ(Seen(Orders_Of(Far)), (std::vector<TOrder_Seen>{{Order_Move_To, 3, 40, 0}, {Order_Colonize, 3, 40, Gas}}));
  // The nearer ship would have won the gas giant on distance alone, so this result also shows that
  // the ability test comes before the distance.
  EXPECT_EQ(Seen(Orders_Of(Near)), (std::vector<TOrder_Seen>{{Order_Move_To, 3, 41, 0}, {Order_Colonize, 3, 41, Rock}}));
  (void)Far_Rock;
}

TEST_F(AIColonizationTest, AShipWithoutARouteGoesOnlyWhenAloneAndLoadsPeopleFirst) {
  TAI_Working_Lists& L = Lists_Of(1);
  const uint16_t Target = Planet(3, 40);
  const uint16_t Cut_Off = Colony_Ship(7);  // system 7 has no warp link
  L.AI_Colonisation_List.Add(Target);
  // An empty hold with capacity 100 is what makes the load order appear in front of the move.
  TCargo Empty_Hold;
  Probe_At(Cut_Off).Cargo = &Empty_Hold;
  Ship_At(Cut_Off).Capacity = 100;
  Run_Colonization_Minister(1);
  EXPECT_EQ(Seen(Orders_Of(Cut_Off)), (std::vector<TOrder_Seen>{{Order_Load, 0, 0, 0},
                                                                {Order_Move_To, 3, 40, 0},
                                                                {Order_Colonize, 3, 40, Target}}));
  // The load order must ask for population, since its other fields are zero and would not tell one
  // cargo kind from another.
  EXPECT_EQ(Orders_Of(Cut_Off).Get_Order(1)->Param_Byte, Cargo_Kind_Population);
  // With a ship that has a route, the cut-off one is passed over; people
  // aboard need no load.
  Orders_Of(Cut_Off).Clear();
  // With its orders cleared the cut-off ship is idle again and competes with the connected one for
  // the same planet.
  TCargo Settlers;
  Settlers.Get_Population().Add(1, 10);
  const uint16_t Connected = Colony_Ship(2);
  Probe_At(Connected).Cargo = &Settlers;
  Ship_At(Connected).Capacity = 100;
  Run_Colonization_Minister(1);
  EXPECT_EQ(Orders_Of(Cut_Off).Count(), 0);
  EXPECT_EQ(Seen(Orders_Of(Connected)),
            (std::vector<TOrder_Seen>{{Order_Move_To, 3, 40, 0}, {Order_Colonize, 3, 40, Target}}));
  // The holds are local objects, so the ships must let go of them before the function returns;
  // otherwise they would keep pointers to dead objects during teardown.
  Probe_At(Cut_Off).Cargo = nullptr;
  Probe_At(Connected).Cargo = nullptr;
}

TEST_F(AIColonizationTest, PlanetsTheEmpireCannotSettleAreSkipped) {
  TAI_Working_Lists& L = Lists_Of(1);
  // The ship itself can settle ice through ability 98, but the empire cannot settle surface 2. The
  // ice planet comes first in the list, so it has to be skipped rather than end the search.
  Empire(1).Colonizable_Surfaces[2] = false;
  const uint16_t Ice = Planet(2, 40, 2);
  const uint16_t Rock = Planet(2, 41, 1);
  L.AI_Colonisation_List.Add(Ice);
  L.AI_Colonisation_List.Add(Rock);
  const uint16_t Settler = Colony_Ship(1, {97, 98}, 10);
  Run_Colonization_Minister(1);
  ASSERT_EQ(Orders_Of(Settler).Count(), 2);
  EXPECT_EQ(Orders_Of(Settler).Get_Order(2)->Param_Word, Rock);
}

// The colony type: resources first, then the rules of the empire's state.
TEST_F(AIColonizationTest, ColonyTypeChoices) {
  // Rules are tried from top to bottom and the first one that matches the state and passes its
  // limits wins. The order of these blocks therefore fixes the expected results below.
  Planet_Types(
      "AI State := Exploration, Infrastructure\nPlanet Type := Research Compound\n\n"
      "AI State := Infrastructure\nPlanet Type := Farming Colony\nMax Per System := 1\n\n"
      "AI State := Infrastructure\nPlanet Type := Refining Colony\nMaximum Total in Empire := 1\n\n"
      "AI State := Infrastructure\nPlanet Type := Construction Yard\nPercent Of Colonies := 50\n\n"
      "AI State := Infrastructure\nPlanet Type := Resupply Base\nMineral Value := 120\n\n"
      "AI State := Infrastructure\nPlanet Type := Military Installation\nOrganics Value := 100\n\n");
  // Mode 1 meets the rules for Exploration and mode 2 those for Infrastructure; mode 6 meets none
  // of them and ends in the default, a mining colony.
  struct TCase {
    const char* Name;
    uint8_t Mode;
    int32_t Stored_Minerals;
    int32_t Mineral_Value;
    int32_t Organics_Need;  // maintenance of organics
    std::vector<std::pair<uint8_t, const char*>> Colonies;  // (system, type) of empire 1
    int32_t Research_Cap;
    uint8_t Size;
    const char* Expected;
  };
  // Limits behave differently at their edges. A count limit of 1 blocks once one such colony
  // exists, while the percentage blocks only above its value: 2 yards of 4 colonies is 50 percent
  // and passes, 3 of 5 is 60 and fails.
  const std::vector<TCase> Cases{
      {"2000 stored minerals and value 81", 1, 2000, 81, 0, {}, 300000, 3, "Mining Colony"},
      {"2001 stored: the research rule", 1, 2001, 81, 0, {}, 300000, 3, "Research Compound"},
      {"organics needed", 1, 2001, 0, 2001, {}, 300000, 3, "Farming Colony"},
      {"research cap reached: no rule left for the state", 1, 2001, 0, 0, {}, 0, 3, "Mining Colony"},
      {"no rule for the state and no need", 6, 2001, 0, 0, {}, 300000, 3, "Mining Colony"},
      {"infrastructure: next rule after the capped research", 2, 2001, 0, 0, {}, 0, 3, "Farming Colony"},
      {"one farm in the system already", 2, 2001, 0, 0, {{2, "Farming Colony"}}, 0, 3, "Refining Colony"},
      {"a farm elsewhere does not count", 2, 2001, 0, 0, {{3, "Farming Colony"}}, 0, 3, "Farming Colony"},
      {"refinery total reached",
       2,
       2001,
       0,
       0,
       {{2, "Farming Colony"}, {3, "Refining Colony"}},
       0,
       3,
       "Construction Yard"},
      {"yards above half of the colonies",
       2,
       2001,
       0,
       0,
       {{2, "Farming Colony"}, {3, "Refining Colony"}, {3, "Construction Yard"}, {4, "Construction Yard"},
        {5, "Construction Yard"}},
       0,
       3,
       "Military Installation"},
      {"yards at exactly half still allowed",
       2,
       2001,
       0,
       0,
       {{2, "Farming Colony"}, {3, "Refining Colony"}, {3, "Construction Yard"}, {4, "Construction Yard"}},
       0,
       3,
       "Construction Yard"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The planets must drop their colony pointers while they are still in the object list and
    // before Colonies, which holds the colonies, is cleared.
    for (uint16_t Id : Colonised) Probe_At(Id).Colony = nullptr;
    Space_Object_List().Clear();
    Colonised.clear();
    Colonies.clear();
    // The systems are updated after the objects are gone, so that they do not go on listing
    // planets of the previous case.
    for (int32_t S = 1; S <= System_List().Count(); ++S) System_List().Get_System(S)->Update();
    Clear_AI_Settings();
    Ministers(1).Mind.Mode = C.Mode;
    Empire(1).Stored_Amounts[1] = C.Stored_Minerals;
    Ministers(1).Maintenance = {0, C.Organics_Need, 0};
    // The sector follows the number of planets already colonised, starting from 20, which keeps
    // the colonies apart and away from the target at 100.
    for (auto [System, Type] : C.Colonies) Planet(System, 20 + static_cast<uint8_t>(Colonised.size()), 1, 1, Type);
    Settings_Of(1).Maximum_Research_Point_Generation = C.Research_Cap;
    const uint16_t Target = Planet(2, 100);
    Probe_At(Target).Resource_Values[1] = C.Mineral_Value;
    // The organics value of 60 lies below the 100 in the last rule, yet that rule is chosen in one
    // case: a key of exactly 100 sets no minimum. The mineral key of 120 does, and a mineral value
    // of 0 fails it.
    Probe_At(Target).Resource_Values[2] = 60;
    EXPECT_EQ(Type_For(Target), C.Expected);
  }
}

// A value key above 100 is a minimum (scaled to the middle planet value
// under finite resources); the planet size bound applies too.
TEST_F(AIColonizationTest, ValueKeysAndSizeBoundOfARule) {
  Planet_Types("AI State := Exploration\nPlanet Type := Resupply Base\nRadioactives Value := 150\n\n");
  // A store of 5000 is above the 2000 at which the need for minerals would decide before the rules
  // are looked at.
  Empire(1).Stored_Amounts[1] = 5000;
  Ministers(1).Mind.Mode = AI_Mode_Exploration;
  const uint16_t Target = Planet(2, 100);
  TField_Planet& P = dynamic_cast<TField_Planet&>(Probe_At(Target));
  struct TCase {
    const char* Name;
    bool Finite;
    int32_t Value;
    int32_t Min_Size;
    const char* Expected;
  };
  // The global settings are swapped for a private set and moved back at the end, so the planet
  // value range chosen here does not leak into other tests.
  auto Saved_Settings = std::move(Game_Settings);
  Game_Settings = std::make_unique<TGame_Settings>();
  Game_Settings->Planet_Value_Low_Resources = 50;
  Game_Settings->Planet_Value_High_Resources = 151;  // middle 50 + 101 / 2 = 100
  // With finite resources the key is a percentage of the middle value: 150 percent of 100 is again
  // 150, so both kinds of game share the same edge between 149 and 150.
  for (const TCase& C : {TCase{"below the key", false, 149, 0, "Mining Colony"},
                         TCase{"at the key", false, 150, 0, "Resupply Base"},
                         TCase{"finite: 1.5 x the middle 100", true, 149, 0, "Mining Colony"},
                         TCase{"finite: at 150", true, 150, 0, "Resupply Base"},
                         TCase{"planet too small", false, 150, 4, "Mining Colony"},
                         TCase{"planet of the least size", false, 150, 3, "Resupply Base"}}) {
    SCOPED_TRACE(C.Name);
    Game_Options().Finite_Resources = C.Finite;
    P.Resource_Values[3] = C.Value;
    // The rules have to be loaded before the size bound can be changed in memory. The bound is
    // written in each pass because the loaded rules may be carried over from the case before.
    Load_AI_Planet_Types(Ministers(1).Get_Planet_Types_File());
    AI_Planet_Types(1)->Min_Planet_Size = C.Min_Size;
    EXPECT_EQ(Type_For(Target), C.Expected);
  }
  Game_Settings = std::move(Saved_Settings);
}

// Order execution runs outside the passes: the colonising empire's own
// settings give the caps, whichever empire's pass loaded its settings last.
TEST_F(AIColonizationTest, TheColonisingEmpiresOwnSettingsGiveTheCaps) {
  // Empire 1's only rule is for research, so its research cap alone decides between a research
  // compound and the default mining colony.
  Planet_Types("AI State := Exploration\nPlanet Type := Research Compound\n\n");
  Ministers(2).Set_Style("Other");
  std::filesystem::create_directories(std::filesystem::path(Tree.Path()) / "ai" / "Tester");
  std::filesystem::create_directories(std::filesystem::path(Tree.Path()) / "ai" / "Other");
  Tree.Write("ai/Tester/Tester_AI_Settings.txt",
             "S\n*BEGIN*\n----\n\nMaximum Research Point Generation := 300000\n\n*END*\n");
  Tree.Write("ai/Other/Other_AI_Settings.txt",
             "S\n*BEGIN*\n----\n\nMaximum Research Point Generation := 0\n\n*END*\n");
  Empire(1).Stored_Amounts[1] = 5000;
  Ministers(1).Mind.Mode = AI_Mode_Exploration;
  const uint16_t Target = Planet(2, 100);
  // The second empire's pass ran last.
  Load_AI_Settings(Ministers(1).Get_Settings_File());
  // Loading the second empire's settings last leaves a cap of 0 in the shared settings, under
  // which the research rule would be rejected.
  Load_AI_Settings(Ministers(2).Get_Settings_File());
  ASSERT_EQ(AI_Settings()->Maximum_Research_Point_Generation, 0);
  EXPECT_EQ(Type_For(Target), "Research Compound") << "the first empire's cap is far off";
  // The choice has a side effect: the shared settings now hold the colonising empire's values and
  // not those of the pass that ran last.
  EXPECT_EQ(AI_Settings()->Maximum_Research_Point_Generation, 300000);
}

}  // namespace
