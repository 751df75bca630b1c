#include "ai/AIResearchMinisters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIConstructionScripts.h"
#include "ai/AIMind.h"
#include "ai/AISpendingWorld.h"
#include "ai/AITables.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/AbilityTypes.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/IntelProjects.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/TestEmpires.h"
#include "turns/EffectExecutor.h"

using namespace spending_world;

namespace {

TFields Rule(const std::string& Area, int32_t Level, int32_t Percent, const std::string& States = "Exploration") {
  return {{"Tech Area Name", Area},
          {"AI State", States},
          {"Tech Area Level", std::to_string(Level)},
          {"Tech Area Min Percent", std::to_string(Percent)}};
}

// A facility record of the current state for a colony type; entries are
// (ability name, amount) pairs, an empty amount leaving its key out.
TFields Facility_Record(const std::string& Colony_Type, const std::vector<std::pair<std::string, std::string>>& Entries,
                        const std::string& States = "Exploration") {
  TFields F = {{"AI State", States},
               {"Construction Queue Type", Colony_Type},
               {"Num Queue Entries", std::to_string(Entries.size())}};
  for (size_t I = 0; I < Entries.size(); ++I) {
    const std::string N = std::to_string(I + 1);
    F.emplace_back("Facility " + N + " Ability", Entries[I].first);
    if (!Entries[I].second.empty()) F.emplace_back("Facility " + N + " Amount", Entries[I].second);
  }
  return F;
}

class AIResearchMinistersTest : public AI_Spending_World {
protected:
  void SetUp() override {
    AI_Spending_World::SetUp();
    Empire(1).Stored_Amounts[4] = 500;
  }
  std::vector<std::string> Queued(uint8_t P) {
    std::vector<std::string> Names;
    for (int32_t I = 1; I <= Research(P).Get_Queue_Size(); ++I)
      if (const uint16_t A = Research(P).Get_Queue_Item(I)) Names.push_back(Tech_Areas[A].Name);
    return Names;
  }
  // Areas the empire could still research.
  std::set<uint16_t> Open_Areas(uint8_t P) {
    std::set<uint16_t> Open;
    for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
      if (Research(P).Is_Area_Researchable(A) && !Research(P).Is_Area_Maxed(A)) Open.insert(static_cast<uint16_t>(A));
    return Open;
  }
};

}  // namespace

// --- research ------------------------------------------------------------------------------

TEST_F(AIResearchMinistersTest, ThreeQueuedAreasAreToppedUpUntilTheirRulesAskForAHundredPercent) {
  Write_Script("_AI_Research.txt", Script_Text({Rule("Propulsion", 5, 30), Rule("Materials Science", 5, 30),
                                                Rule("Sensor Science", 5, 30), Rule("Cognitive Systems", 5, 30, "Attack"),
                                                Rule("Directed Energy", 5, 20), Rule("Applied Physics", 5, 20)}));
  for (const char* Name : {"Propulsion", "Materials Science", "Sensor Science"}) Research(1).Add_To_Queue(Area(Name));
  Research(1).Repeat_Projects = true;
  Research(1).Divide_Points_Evenly = true;
  Run_Research_Minister(1);
  // 90 percent asked for: one more area, of the current state, brings it to 110.
  EXPECT_EQ(Queued(1), (std::vector<std::string>{"Propulsion", "Materials Science", "Sensor Science", "Directed Energy"}));
  EXPECT_FALSE(Research(1).Repeat_Projects);
  EXPECT_FALSE(Research(1).Divide_Points_Evenly);
  EXPECT_FALSE(Research_Queue_Needs_More(1));

  // Four areas queued and no new level: the queue is left alone.
  Research(1).Remove_Queue_Item(4);
  Research(1).Add_To_Queue(Area("Xenobiology"));
  Run_Research_Minister(1);
  EXPECT_EQ(Queued(1).size(), 4u);
}

TEST_F(AIResearchMinistersTest, ARuleStopsAskingOnceItsAreaReachesItsLevel) {
  Write_Script("_AI_Research.txt", Script_Text({Rule("Propulsion", 3, 60), Rule("Materials Science", 3, 60)}));
  Research(1).Set_Tech_Level(Area("Propulsion"), 2);
  Run_Research_Minister(1);
  EXPECT_EQ(Queued(1), (std::vector<std::string>{"Propulsion", "Materials Science"}));

  // Propulsion at level 3: its rule no longer counts nor queues it.
  Research(1).Clear_Queue();
  Research(1).Set_Tech_Level(Area("Propulsion"), 3);
  Research(1).Add_To_Queue(Area("Propulsion"));
  EXPECT_TRUE(Research_Queue_Needs_More(1));
  Fill_Research_Queue(1);
  EXPECT_EQ(Queued(1), (std::vector<std::string>{"Propulsion", "Materials Science"}));
}

TEST_F(AIResearchMinistersTest, ARandomOpenAreaOnceTheRulesRunOutAndNothingWhenAllIsResearched) {
  Write_Script("_AI_Research.txt", Script_Text({Rule("Propulsion", 1, 100)}));
  const std::set<uint16_t> Open = Open_Areas(1);
  ASSERT_FALSE(Open.empty());
  Run_Research_Minister(1);
  ASSERT_EQ(Research(1).Get_Queue_Count(), 1);
  EXPECT_TRUE(Open.count(Research(1).Get_Queue_Item(1)));

  // Without research points nothing is queued.
  Research(1).Clear_Queue();
  Empire(1).Stored_Amounts[4] = 0;
  Run_Research_Minister(1);
  EXPECT_EQ(Research(1).Get_Queue_Count(), 0);

  // An empire that has researched everything queues nothing, and draws no
  // random number for it.
  Empire(1).Stored_Amounts[4] = 500;
  Research(1).Research_All();
  ASSERT_TRUE(Open_Areas(1).empty());
  const uint32_t Before = Random_State;
  Run_Research_Minister(1);
  EXPECT_EQ(Research(1).Get_Queue_Count(), 0);
  EXPECT_EQ(Random_State, Before);
}

TEST_F(AIResearchMinistersTest, MineSweepingResearchOnlyOnEveryFifthDateWithTaggedMinefields) {
  Write_Script("_AI_Research.txt", Script_Text({Rule("Propulsion", 1, 100)}));
  uint16_t Sweeping_Area = 0;
  uint16_t Sweeping_Level = 0;
  for (int32_t C = 1; C <= Ship_Component_Count() && Sweeping_Area == 0; ++C)
    if (Ship_Components[C].Abilities.Has_Ability(37) && Ship_Components[C].Requirements.Get_Count() > 0) {
      Sweeping_Area = Ship_Components[C].Requirements.Get_Area(1);
      Sweeping_Level = Ship_Components[C].Requirements.Get_Level(1);
    }
  ASSERT_NE(Sweeping_Area, 0);
  // Everything researched but the sweeper's area, one level short of it.
  Research(1).Research_All();
  Research(1).Set_Tech_Level(Sweeping_Area, static_cast<uint16_t>(Sweeping_Level - 1));
  ASSERT_TRUE(Research(1).Is_Area_Researchable(Sweeping_Area));

  Game_Date = 24005;
  Queue_Mine_Sweeping_Research(1);
  EXPECT_FALSE(Research(1).Is_Queued(Sweeping_Area)) << "no tagged minefield";
  Empire(1).Add_Tagged_Minefield(1, 40);
  Game_Date = 24004;
  Queue_Mine_Sweeping_Research(1);
  EXPECT_FALSE(Research(1).Is_Queued(Sweeping_Area));
  Game_Date = 24005;
  Queue_Mine_Sweeping_Research(1);
  EXPECT_TRUE(Research(1).Is_Queued(Sweeping_Area));
  Research(1).Clear_Queue();
  Research(1).Set_Tech_Level(Sweeping_Area, Sweeping_Level);
  Queue_Mine_Sweeping_Research(1);
  EXPECT_FALSE(Research(1).Is_Queued(Sweeping_Area)) << "the sweeper is researched already";
}

// --- intelligence --------------------------------------------------------------------------

class AIIntelligenceMinisterTest : public AIResearchMinistersTest {
protected:
  void SetUp() override {
    AIResearchMinistersTest::SetUp();
    // A third empire; everybody knows everybody and is at war.
    galaxy_test::Create_Test_Empires(3);
    for (uint8_t P = 1; P <= 3; ++P) {
      Empire(P).Ministers->Switch_All_On();
      Empire(P).Computer_Controlled = true;
      Empire(P).Research->Apply_Start_Levels();
      Empire(P).Research->Research_All();
      for (uint8_t Q = 1; Q <= 3; ++Q)
        if (P != Q) Empire(P).Politics->Set_Treaty(Q, Treaty_War, false);
    }
    Game_Options().Allow_Intel_Projects = true;
  }
  std::vector<uint8_t> Targets(uint8_t P) {
    std::vector<uint8_t> T;
    for (int32_t I = 1; I <= Empire(P).Intelligence->Get_Project_Count(); ++I)
      T.push_back(Empire(P).Intelligence->Get_Project(I)->Target_Player);
    return T;
  }
};

TEST_F(AIIntelligenceMinisterTest, ProjectsGoAgainstTheAngriestEnemyAndLeaveTreatyPartners) {
  TMinisters& M = Ministers(1);
  M.Anger[2] = 60;
  M.Anger[3] = 80;
  Empire(1).Stored_Amounts[5] = 1;
  Run_Intelligence_Minister(1);
  ASSERT_EQ(Targets(1).size(), 1u) << "one project outruns one point";
  EXPECT_EQ(Targets(1)[0], 3);
  const TIntel_Proj_Specific& First = *Empire(1).Intelligence->Get_Project(1);
  EXPECT_EQ(First.Target, Effect_Target_Kind(Intel_Projects[First.Project].Effect_Type) != 1 ? Intel_Any_Target : 0);

  // A treaty with 3 takes every project against it away; the next target is 2.
  Empire(1).Politics->Set_Treaty(3, Treaty_Non_Aggression, false);
  Run_Intelligence_Minister(1);
  EXPECT_EQ(Targets(1), (std::vector<uint8_t>{2}));

  // Anger 0 never makes a target; a tie goes to the lower player.
  Empire(1).Intelligence->Clear_Queue();
  M.Anger[2] = 0;
  Run_Intelligence_Minister(1);
  EXPECT_TRUE(Targets(1).empty());
  Empire(1).Politics->Set_Treaty(3, Treaty_War, false);
  M.Anger[2] = 80;
  Run_Intelligence_Minister(1);
  EXPECT_EQ(Targets(1), (std::vector<uint8_t>{2}));

  // Nothing without points, nor with the projects switched off.
  Empire(1).Intelligence->Clear_Queue();
  Empire(1).Stored_Amounts[5] = 0;
  Run_Intelligence_Minister(1);
  EXPECT_TRUE(Targets(1).empty());
  Empire(1).Stored_Amounts[5] = 100000000;
  Game_Options().Allow_Intel_Projects = false;
  Run_Intelligence_Minister(1);
  EXPECT_TRUE(Targets(1).empty());
}

TEST_F(AIIntelligenceMinisterTest, ProjectsStopOnceTheirCostPassesThePointsAfterTenTriesAtMost) {
  Ministers(1).Anger[2] = 90;
  // Plenty of points: ten tries, ten projects.
  Empire(1).Stored_Amounts[5] = 100000000;
  Run_Intelligence_Minister(1);
  EXPECT_EQ(Targets(1).size(), 10u);

  // Points for some: projects are queued while their sum stays within the
  // points, and the one that passes them is the last.
  Empire(1).Intelligence->Clear_Queue();
  int32_t Cheapest = 0;
  for (int32_t P = 1; P <= Intel_Project_Count(); ++P)
    if (Cheapest == 0 || Intel_Projects[P].Project_Cost < Cheapest) Cheapest = Intel_Projects[P].Project_Cost;
  Empire(1).Stored_Amounts[5] = Cheapest * 2;
  Run_Intelligence_Minister(1);
  const TEmpire_Intelligence& Queue = *Empire(1).Intelligence;
  ASSERT_GE(Queue.Get_Project_Count(), 1);
  int64_t Before_Last = 0;
  for (int32_t I = 1; I < Queue.Get_Project_Count(); ++I) Before_Last += Queue.Get_Project(I)->Get_Cost();
  EXPECT_LE(Before_Last, Cheapest * 2);
  EXPECT_GT(Before_Last + Queue.Get_Project(Queue.Get_Project_Count())->Get_Cost(), Cheapest * 2);
}

// --- facilities ----------------------------------------------------------------------------

class AIFacilityMinisterTest : public AIResearchMinistersTest {
protected:
  void SetUp() override {
    AIResearchMinistersTest::SetUp();
    Research(1).Research_All();
    Game_Date = 24001;
  }
  static uint16_t Queued_Facility(const TSpace_Object& Planet) {
    TConstruction_Queue* Queue = const_cast<TSpace_Object&>(Planet).Get_Construction_Queue();
    return Queue && Queue->Get_Count() > 0 ? Queue->Get_Item(1)->Item_Id : 0;
  }
  static std::string Facility_Ability_Of(uint16_t Facility) {
    if (Facility == 0) return "none";
    const TFacility& F = Facility_Types[Facility];
    return Get_Ability_Type_Name(F.Abilities.Record(1).Ability_Type);
  }
  std::string Queued_Ability(const TSpace_Object& Planet) { return Facility_Ability_Of(Queued_Facility(Planet)); }
};

TEST_F(AIFacilityMinisterTest, OnlyColoniesWithAnEmptyQueueAndAFreeSlotGetAFacility) {
  Write_Script("_AI_Construction_Facilities.txt",
               Script_Text({Facility_Record("Mining Colony", {{"Resource Generation - Minerals", "3"}})}));
  TPlanet& Free = Colony(1, 10, 1, "Mining Colony");
  TPlanet& Busy = Colony(1, 11, 1, "Mining Colony");
  TPlanet& Full = Colony(1, 12, 1, "Mining Colony");
  TPlanet& Human = Colony(2, 10, 2, "Mining Colony");
  std::string Message;
  const uint16_t Extractor = Facility_Types.Count() > 0 ? Queued_Facility(Free) : 0;
  ASSERT_EQ(Extractor, 0);
  TBest_Facilities Best{};
  Research(1).Get_Best_Facilities(Best);
  Busy.Get_Construction_Queue()->Add_Item(Queue_Item_Facility, Best[12], 1, Message);
  // The system has its spaceport: one without gets it behind a busy
  // colony's work (a test below).
  Full.Get_Planet_Owner()->Facilities->Add_Facilities(Best[17], 1);
  while (Full.Get_Planet_Owner()->Get_Free_Facility_Slots() > 0)
    Full.Get_Planet_Owner()->Facilities->Add_Facilities(Best[13], 1);
  Empire(2).Computer_Controlled = false;
  Empire(2).Research->Research_All();

  Run_Facility_Construction_Minister(1);
  Run_Facility_Construction_Minister(2);
  EXPECT_EQ(Queued_Facility(Free), Best[12]);
  EXPECT_EQ(Busy.Get_Construction_Queue()->Get_Count(), 1);
  EXPECT_EQ(Full.Get_Construction_Queue()->Get_Count(), 0);
  EXPECT_EQ(Human.Get_Construction_Queue()->Get_Count(), 0) << "a human colony without minister control";
  Human.Set_Minister_Control(true);
  Run_Facility_Construction_Minister(2);
  EXPECT_EQ(Human.Get_Construction_Queue()->Get_Count(), 1);
}

TEST_F(AIFacilityMinisterTest, OnePerSystemFacilitiesAndTheCapsOfEachEntry) {
  Write_Script("_AI_Construction_Facilities.txt",
               Script_Text({Facility_Record("Homeworld", {{"Spaceport", "1"},
                                                          {"Supply Generation", "1"},
                                                          {"Point Generation - Research", "1"},
                                                          {"Resource Generation - Minerals", "1"},
                                                          {"Resource Generation - Radioactives", "2"},
                                                          {"Resource Generation - Organics", ""}})}));
  TPlanet& First = Colony(1, 10, 1, "Homeworld");
  TPlanet& Second = Colony(1, 11, 1, "Homeworld");
  TPlanet& Third = Colony(1, 12, 1, "Homeworld");
  // Research beyond the cap of the settings: no research facility.
  Load_AI_Settings(Ministers(1).Get_Settings_File());
  ASSERT_NE(AI_Settings(), nullptr);
  Ministers(1).Statistics.Production[4] = AI_Settings()->Maximum_Research_Point_Generation;
  // A planet without minerals under finite resources: no mineral facility.
  Game_Options().Finite_Resources = true;
  Third.Set_Resource_Value(1, 0, false);

  Run_Facility_Construction_Minister(1);
  // The first colony queues the system's spaceport; the second may not
  // queue another, and takes the supply depot, of a once-per-system kind.
  EXPECT_EQ(Queued_Ability(First), "Spaceport");
  EXPECT_EQ(Queued_Ability(Second), "Supply Generation");
  // Research is capped and the third colony has no minerals: the refinery.
  EXPECT_EQ(Queued_Ability(Third), "Resource Generation - Radioactives");

  // A colony that holds as many as the entry asks moves on; the last entry
  // lost its amount key and is passed over.
  Third.Get_Construction_Queue()->Clear();
  TBest_Facilities Best{};
  Research(1).Get_Best_Facilities(Best);
  Third.Get_Planet_Owner()->Facilities->Add_Facilities(Best[14], 2);
  Run_Facility_Construction_Minister(1);
  EXPECT_EQ(Queued_Facility(Third), 0);
  // Below the research cap, with an area still open, the laboratory comes first.
  Ministers(1).Statistics.Production[4] = 0;
  Research(1).Set_Tech_Level(Area("Propulsion"), 1);
  Run_Facility_Construction_Minister(1);
  EXPECT_EQ(Queued_Ability(Third), "Point Generation - Research");
}

// The shipped script, in every state and for every colony type: the first
// colony of a system without a spaceport builds one, and once one stands or
// is queued there the colony goes on to its other facilities.
TEST_F(AIFacilityMinisterTest, ShippedScriptGivesEverySettledSystemASpaceport) {
  std::ifstream In(std::string(ORQ_SOURCE_DIR) + "/ai/Default_AI_Construction_Facilities.txt", std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  Write_Script("_AI_Construction_Facilities.txt", Text.str());
  ASSERT_TRUE(Load_AI_Construction_Facilities(Ministers(1).Get_Construction_Facilities_File()));
  TBest_Facilities Best{};
  Research(1).Get_Best_Facilities(Best);
  TPlanet& Planet = Colony(2, 30, 1);
  for (uint8_t State = AI_Mode_Exploration; State <= AI_Mode_Not_Connected; ++State) {
    Ministers(1).Mind.Mode = State;
    for (int32_t Type = 1; Type <= Colony_Type_Count; ++Type) {
      Get_Colony_Type_Name(Type, Planet.Get_Planet_Owner()->Colony_Type);
      SCOPED_TRACE(Planet.Get_Planet_Owner()->Colony_Type + " in state " + std::to_string(State));
      TColony_Statistics Without;
      EXPECT_EQ(Facility_Ability_Of(Choose_Facility_For_Colony(Planet, Without, Best)), "Spaceport");
      TColony_Statistics Queued;
      Queued.Queued_Ability_Counts[17] = 1;
      EXPECT_NE(Facility_Ability_Of(Choose_Facility_For_Colony(Planet, Queued, Best)), "Spaceport");
    }
  }
}

// A resource the empire already holds at its storage limit gets no more
// mines or farms: what they brought in would be lost, so the colony goes on
// to its next entry, and back to them once the store has room again.
TEST_F(AIFacilityMinisterTest, AResourceAtItsStorageLimitGetsNoMoreFacilities) {
  Write_Script("_AI_Construction_Facilities.txt",
               Script_Text({Facility_Record("Farming Colony", {{"Resource Generation - Organics", "4"},
                                                               {"Resource Generation - Minerals", "2"}})}));
  TPlanet& Farm = Colony(2, 10, 1, "Farming Colony");
  Ministers(1).Statistics.Storage[2] = 5000;
  struct TCase {
    int32_t Stored;
    const char* Ability;
  };
  for (const TCase& Case : {TCase{4999, "Resource Generation - Organics"}, TCase{5000, "Resource Generation - Minerals"},
                            TCase{7000, "Resource Generation - Minerals"}}) {
    Empire(1).Stored_Amounts[2] = Case.Stored;
    Farm.Get_Construction_Queue()->Clear();
    Run_Facility_Construction_Minister(1);
    EXPECT_EQ(Queued_Ability(Farm), Case.Ability) << Case.Stored << " organics stored";
  }
}

// A system without a spaceport whose colonies are all busy gets one behind
// the work of the first of them, once; a system that has one gets nothing.
TEST_F(AIFacilityMinisterTest, ABusySystemWithoutASpaceportQueuesOneBehindItsWork) {
  Write_Script("_AI_Construction_Facilities.txt",
               Script_Text({Facility_Record("Mining Colony", {{"Resource Generation - Minerals", "3"}})}));
  TBest_Facilities Best{};
  Research(1).Get_Best_Facilities(Best);
  TPlanet& Busy = Colony(2, 10, 1, "Mining Colony");
  TPlanet& Also_Busy = Colony(2, 11, 1, "Mining Colony");
  TPlanet& Served = Colony(1, 10, 1, "Mining Colony");
  TPlanet& Port = Colony(1, 11, 1, "Mining Colony");
  Port.Get_Planet_Owner()->Facilities->Add_Facilities(Best[17], 1);
  std::string Message;
  for (TPlanet* P : {&Busy, &Also_Busy, &Served}) P->Get_Construction_Queue()->Add_Item(Queue_Item_Facility, Best[12], 1, Message);
  Port.Get_Construction_Queue()->Add_Item(Queue_Item_Facility, Best[12], 1, Message);

  for (int32_t Run = 1; Run <= 2; ++Run) {
    Run_Facility_Construction_Minister(1);
    ASSERT_EQ(Busy.Get_Construction_Queue()->Get_Count(), 2);
    EXPECT_EQ(Facility_Ability_Of(Busy.Get_Construction_Queue()->Get_Item(2)->Item_Id), "Spaceport");
    EXPECT_EQ(Also_Busy.Get_Construction_Queue()->Get_Count(), 1);
    EXPECT_EQ(Served.Get_Construction_Queue()->Get_Count(), 1);
  }
}

TEST_F(AIFacilityMinisterTest, ColoniesWithoutATypeGetOneByHomeSystemOrRichestResource) {
  Write_Script("_AI_Construction_Facilities.txt", Script_Text({}));
  struct TCase {
    uint8_t System;
    TResource_Amounts Values;
    const char* Type;
  };
  const TCase Cases[] = {{1, {10, 10, 10}, "Homeworld"},      {2, {90, 10, 10}, "Mining Colony"},
                         {2, {10, 90, 10}, "Farming Colony"}, {2, {10, 10, 90}, "Refining Colony"},
                         {2, {90, 90, 10}, ""}};
  uint8_t Sector = 20;
  for (const TCase& Case : Cases) {
    TPlanet& P = Colony(Case.System, Sector++, 1, "", Case.Values);
    Set_Default_Colony_Type(P.Id);
    EXPECT_EQ(P.Get_Planet_Owner()->Colony_Type, Case.Type) << int(Case.Values[0]) << int(Case.Values[1]);
  }
}

TEST_F(AIFacilityMinisterTest, UpgradesAreQueuedOnEveryFifthDateWithinHalfTheSpendableAmounts) {
  Write_Script("_AI_Construction_Facilities.txt", Script_Text({}));
  TPlanet& P = Colony(1, 10, 1, "Mining Colony");
  // An old extractor the researched one replaces.
  uint16_t Old = 0;
  for (int32_t F = 1; F <= Facility_Types.Count() && Old == 0; ++F)
    if (Research(1).Get_Facility_Upgrade(static_cast<uint16_t>(F)) != 0) Old = static_cast<uint16_t>(F);
  ASSERT_NE(Old, 0);
  P.Get_Planet_Owner()->Facilities->Add_Facilities(Old, 1);
  // With the system's spaceport standing, the upgrade is all it queues.
  TBest_Facilities Best{};
  Research(1).Get_Best_Facilities(Best);
  P.Get_Planet_Owner()->Facilities->Add_Facilities(Best[17], 1);
  Empire(1).Construction_Queues->Refresh();
  Ministers(1).Spendable = {0, 100000, 100000, 100000};
  Game_Date = 24004;
  Run_Facility_Construction_Minister(1);
  EXPECT_EQ(P.Get_Construction_Queue()->Get_Count(), 0);
  Game_Date = 24005;
  Run_Facility_Construction_Minister(1);
  ASSERT_EQ(P.Get_Construction_Queue()->Get_Count(), 1);
  EXPECT_EQ(P.Get_Construction_Queue()->Get_Item(1)->Kind, Queue_Item_Upgrade);
}

TEST(AIResearchMinisters, ExpensesAndProductionOutputDoNothing) {
  Run_Expenses_Minister(1);
  Run_Production_Output_Minister(1);
}
