/*
 * Checks what an empire's ministers do in their orders pass and construction pass, and the counts,
 * lists and rules those passes rest on. Several tests switch ministers on, run the orders pass and
 * then read the shared working lists through AI_Working_Lists(). The construction pass frees those
 * lists at its end, so their contents have to be read before it runs. Other tests set scores,
 * sightings, income or difficulty by hand and call one rule directly. The fixture supplies a
 * settings script in a temporary folder and puts the shared state back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AIMinisterWorld.h"
#include "ai/AIScripts.h"
#include "ai/AITables.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "galaxy/Cargo.h"
#include "galaxy/GalaxyTestWorld.h"
#include "galaxy/UnitList.h"
#include "galaxy/Orders.h"
#include "galaxy/TestEmpires.h"
#include "platform/TempFolder.h"

namespace {

using namespace galaxy_test;

// The fallback settings script with the keys these tests look at.
std::string Settings_Text(int32_t Maintenance_Percent) {
  // The four flags mix TRUE and FALSE, so a reader that gave every option the same value would
  // fail the movement options test.
  return "header\n*BEGIN*\n----\n\nMaximum Maintenance Percent of Revenue := " +
         std::to_string(Maintenance_Percent) +
         "\nShips don't move through minefields := TRUE\nShips don't move through restricted systems := FALSE\n"
         "Clear orders on encounter enemy := FALSE\nClear orders on encounter all := TRUE\n\n*END*\n";
}

// A colonised solid planet.
class TColony_Probe : public TMinister_Vehicle {
public:
  // Taking no orders sets the planet apart from the vehicle probe it is built on.
  TColony_Probe() { Takes_Orders = false; }
  bool Is_Solid_Planet() const override { return true; }
  // An object made through this call has to be of this class, or it would lose the solid planet
  // override.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TColony_Probe>(); }
};

// The base world is set up first and torn down last, so everything added here lives inside its
// lifetime.
class MinisterPassesTest : public Galaxy_World {
protected:
  void SetUp() override {
    Galaxy_World::SetUp();
    Saved_Program_Folder = Program_Folder;
    Program_Folder = Tree.Path();
    Tree.Write("ai/default_ai_settings.txt", Settings_Text(80));
    // Not a multiple of five, so a construction pass run on this date takes the order with
    // facility construction twice.
    Game_Date = 24006;
  }
  // The working lists and the loaded scripts are shared by the whole process. Left in place, they
  // would let the next test see this one's lists or settings.
  void TearDown() override {
    TMinisters::Free_Working_Lists();
    Clear_AI_Settings();
    Clear_AI_Fleet_Settings();
    Program_Folder = Saved_Program_Folder;
    Galaxy_World::TearDown();
  }

  static TEmpire& Empire(uint8_t P) { return *Empires()[P]; }
  static TMinisters& Ministers(uint8_t P) { return *Empire(P).Ministers; }

  // Adds a vehicle at sector 10 of the system and returns its object id. Each op becomes one order
  // aimed at that same place. Without ops the vehicle still gets a list, an empty one, so a test
  // can count its orders either way.
  uint16_t Vehicle(uint8_t Owner, uint8_t System, bool Minister, std::vector<uint8_t> Ops = {}) {
    TMinister_Vehicle V;
    V.Owner = Owner;
    V.Minister = Minister;
    // With the 1 a ship adds, an enemy built here is sighted at a value of 5.
    V.Strength = 4;
    Orders.push_back(std::make_unique<TOrders_List>());
    for (uint8_t Op : Ops) Orders.back()->Add_Order(Op, System, 10, 0, 0, "");
    V.Orders = Orders.back().get();
    return Add(V, System, 10);
  }

  TTemp_Folder Tree;
  std::string Saved_Program_Folder;
  // Owns the lists that vehicles point to. Each list is allocated on its own, so the pointers stay
  // valid when this vector grows, and the fixture's members outlive TearDown.
  std::vector<std::unique_ptr<TOrders_List>> Orders;
};

TEST_F(MinisterPassesTest, WithEveryMinisterOffNeitherPassDoesAnything) {
  Vehicle(1, 1, true, {Order_Seek_To});
  // 77 and difficulty 0 are marks. A pass that built the lists would recount the threats and raise
  // a human empire's difficulty to 2.
  Ministers(1).Threat_Count = 77;
  Empire(1).Set_AI_Difficulty(0);
  Ministers(1).Run_Orders_Pass();
  Ministers(1).Run_Construction_Pass();
  EXPECT_EQ(AI_Working_Lists(), nullptr);
  EXPECT_EQ(Ministers(1).Threat_Count, 77);
  EXPECT_EQ(Empire(1).AI_Difficulty, 0);
  EXPECT_EQ(Ministers(1).Mind.Reason, "") << "the mind is not stepped either";
}

TEST_F(MinisterPassesTest, MinistersRunInTheirPassOrder) {
  EXPECT_EQ(Orders_Pass_Minister_Numbers(),
            (std::vector<int32_t>{7, 25, 13, 15, 24, 14, 20, 21, 17, 16, 18, 19, 9, 8, 10, 11, 22}));
  // Facility construction twice off the fifth dates, once after ship
  // construction on them.
  EXPECT_EQ(Construction_Pass_Minister_Numbers(24006), (std::vector<int32_t>{1, 3, 4, 5, 6, 12, 2, 12}));
  EXPECT_EQ(Construction_Pass_Minister_Numbers(24005), (std::vector<int32_t>{1, 3, 4, 5, 6, 2, 12}));
  // With every switch off the passes would return before stepping the mind, and the reason checked
  // below would stay empty.
  Ministers(1).Switch_All_On();
  // An empire without warp links is disconnected at its first step.
  Ministers(1).Run_Orders_Pass();
  EXPECT_EQ(Ministers(1).Mind.Mode, AI_Mode_Not_Connected);
  EXPECT_EQ(Ministers(1).Mind.Reason, "Disconnected") << "the orders pass steps the mind";
  Ministers(1).Run_Construction_Pass();
  EXPECT_EQ(AI_Working_Lists(), nullptr) << "freed at the end of the construction pass";
  EXPECT_EQ(Ministers(1).Mind.Reason, "Disconnected") << "the construction pass does not step it";
}

TEST_F(MinisterPassesTest, ForbiddenChangesStillRefreshTheWorkAreaButRunNoMinister) {
  Create_Test_Empires(2, {{1, 2, Treaty_War}});
  Ministers(1).Switch_All_On();
  Ministers(1).No_AI_Changes_When_Absent = true;
  Ministers(1).AI_Takes_Over = true;
  // Starts away from 0, so the check below can only pass if the orders pass resets the count.
  Ministers(1).Turns_Since_War[2] = 5;
  const uint16_t Mine = Vehicle(1, 1, true);
  Ministers(1).Run_Orders_Pass();
  EXPECT_EQ(Ministers(1).Turns_Since_War[2], 0) << "at war: counted back to 0";
  EXPECT_EQ(Ministers(1).Mind.Reason, "Disconnected") << "the mind still steps";
  ASSERT_NE(AI_Working_Lists(), nullptr);
  EXPECT_EQ(AI_Working_Lists()->AI_Controlled_Vehicles.Index_Of(Mine), 1);
  Ministers(1).Run_Construction_Pass();
}

// The orders pass of every empire runs before any construction pass in a
// simultaneous turn: each construction pass must see its own empire.
TEST_F(MinisterPassesTest, ConstructionPassRebuildsListsLeftByAnotherEmpire) {
  Create_Test_Empires(2);
  Empire(1).Set_Computer_Controlled(true);
  Empire(2).Set_Computer_Controlled(true);
  // Empire 1 holds one colony, empire 2 two: the count a construction pass
  // leaves is the one of its own lists.
  for (uint8_t Owner : {1, 2, 2}) {
    TColony_Probe Colony;
    Colony.Owner = Owner;
    Colony.Colonized = true;
    // The owner's number doubles as the system number: empire 1's colony stands in system 1, both
    // of empire 2's in system 2.
    Add(Colony, Owner, 20);
    System_List().Get_System(Owner)->Set_Explored_By(Owner, true);
  }
  for (uint8_t P : {1, 2}) Ministers(P).Switch_All_On();
  for (uint8_t P : {1, 2}) Ministers(P).Run_Orders_Pass();
  // The test rests on this state: empire 1 starts its construction pass while the lists are still
  // those of empire 2. Used as they are, they would give empire 1 a count of 2 instead of 1.
  ASSERT_EQ(AI_Working_Lists()->Player, 2);
  for (uint8_t P : {1, 2}) Ministers(P).Run_Construction_Pass();
  EXPECT_EQ(Ministers(1).Own_Colony_Count, 1);
  EXPECT_EQ(Ministers(2).Own_Colony_Count, 2);
}

TEST_F(MinisterPassesTest, ListBuildPicksCommandedVehiclesAndClaimedEnemySightings) {
  Create_Test_Empires(3, {{1, 2, Treaty_War}, {1, 3, Treaty_Trade_Alliance}});
  System_List().Get_System(1)->Set_Claimed_By(1, true);
  const uint16_t Seeking = Vehicle(1, 1, true, {Order_Seek_To, Order_Colonize});
  const uint16_t Left_Alone = Vehicle(1, 1, false, {Order_Seek_To});
  const uint16_t Enemy = Vehicle(2, 1, false);
  Vehicle(2, 2, false);  // in a system the empire does not claim
  Vehicle(3, 1, false);  // a trading partner
  // One switched-on minister is enough for the pass to do its work.
  Ministers(1).Switches[Minister_Patrol] = true;
  Ministers(1).Run_Orders_Pass();
  const TAI_Working_Lists& L = *AI_Working_Lists();
  EXPECT_EQ(L.Player, 1);
  ASSERT_EQ(L.AI_Controlled_Vehicles.Count(), 1);
  EXPECT_EQ(L.AI_Controlled_Vehicles.Get(1), Seeking);
  EXPECT_EQ(Probe_At(Seeking).Orders->Count(), 0) << "a commanded seeker loses its orders";
  EXPECT_EQ(Probe_At(Left_Alone).Orders->Count(), 1);
  ASSERT_EQ(L.AI_Enemy_Sightings.Count(), 1);
  EXPECT_EQ(L.AI_Enemy_Sightings.Get_Entry(1)->Object_Id, Enemy);
  // Strength 4 from Vehicle plus 1 for the ship itself.
  EXPECT_DOUBLE_EQ(L.AI_Enemy_Sightings.Get_Entry(1)->Value, 5.0);
  EXPECT_EQ(Ministers(1).Threat_Count, 1);
  EXPECT_DOUBLE_EQ(L.AI_Strength_Map[0][2], 5.0);
  EXPECT_DOUBLE_EQ(L.AI_Strength_Map[1][2], 5.0);
  EXPECT_EQ(Empire(1).AI_Difficulty, 2) << "a human empire's chances always say yes";
}

// Vehicles by AI design type, two ways: each unit of a unit group, or each
// group once; units carried as cargo count in both, other empires' in none.
TEST_F(MinisterPassesTest, VehicleCountsTakeGroupsByUnitAndOnce) {
  const uint16_t Fighter = Unit_Design(Vehicle_Type_Fighter, 28);
  const uint16_t Trooper = Unit_Design(Vehicle_Type_Troop, 30);
  TUnit_List Wing;
  // Three units in one group: type 28 counts 3 in mode 0, by unit, and 1 in mode 1, by group.
  Wing.Add_Units(Fighter, 3);
  TCargo Hold;
  Hold.Add_Units(Trooper, 2);
  TProbe Group(Object_Type_Fighter_Group);
  Group.Owner = 1;
  Group.Unit_Group = true;
  Group.Units = &Wing;
  Group.Design_Type = 28;
  Add(Group, 1, 5);
  // Both ships carry the same hold. If empire 2's ship were counted, type 2 would show 2 instead
  // of 1 and type 30 would show 4 instead of 2.
  for (uint8_t Owner : {uint8_t{1}, uint8_t{2}}) {
    TProbe Ship;
    Ship.Owner = Owner;
    Ship.Design_Type = 2;
    Ship.Cargo = &Hold;
    Add(Ship, 1, 5);
  }
  Ministers(1).Switches[Minister_Patrol] = true;
  // The construction pass has to arrive at the same numbers. Adding to the counts of the orders
  // pass would make 6 fighters out of 3.
  for (int32_t Pass = 1; Pass <= 2; ++Pass) {
    SCOPED_TRACE(Pass == 1 ? "orders pass" : "construction pass");
    if (Pass == 1) Ministers(1).Run_Orders_Pass();
    else Ministers(1).Run_Construction_Pass();
    const auto& Counts = Ministers(1).Vehicle_Type_Counts;
    EXPECT_EQ(Counts[0][28], 3);
    EXPECT_EQ(Counts[1][28], 1);
    for (int32_t Mode = 0; Mode <= 1; ++Mode) {
      EXPECT_EQ(Counts[Mode][2], 1) << "mode " << Mode;
      EXPECT_EQ(Counts[Mode][30], 2) << "mode " << Mode;
    }
  }
}

TEST_F(MinisterPassesTest, ComputerEmpireTakesTheMovementOptionsOfItsSettings) {
  Empire(1).Set_Computer_Controlled(true);
  Empire(1).Set_AI_Difficulty(1);
  Ministers(1).Switches[Minister_Patrol] = true;
  Ministers(1).Run_Orders_Pass();
  ASSERT_NE(AI_Settings(), nullptr);
  const TEmpire_Options& O = *Empire(1).Options;
  EXPECT_TRUE(O.Avoid_Minefields);
  EXPECT_FALSE(O.Avoid_Restricted_Systems);
  EXPECT_FALSE(O.Clear_Orders_On_Enemy);
  EXPECT_TRUE(O.Clear_Orders_On_Other_Empire);
  // A computer empire keeps the difficulty it was given, where a human one is set to 2.
  EXPECT_EQ(Empire(1).AI_Difficulty, 1);
}

TEST_F(MinisterPassesTest, MegaEvilEmpireNeedsThresholdAndShareOfEveryScore) {
  Create_Test_Empires(3);
  // Settings of the test's own, not whatever the defaults are.
  std::unique_ptr<TGame_Settings> Saved = std::move(Game_Settings);
  Game_Settings = std::make_unique<TGame_Settings>();
  Game_Settings->AI_Uses_Mega_Evil_Empire = true;
  Game_Settings->AI_Mega_Evil_Empire_Threshold_Score_Thousands = 10;
  Game_Settings->AI_Human_Mega_Evil_Empire_Score_Percent = 150;
  Game_Settings->AI_Computer_Mega_Evil_Empire_Score_Percent = 200;
  TMinisters& M = Ministers(1);
  struct TCase {
    const char* What;
    int32_t Own, Leader, Third;
    bool Computer_Leader;
    uint8_t Expected;
  };
  // Empire 2 is the leader in each case. At 150 %, an own score of 8000 asks for 12000, which is
  // just reached, while 8001 asks for 12001.5. At 200 %, 6000 asks for 12000 and 6001 for 12002.
  // The threshold of 10 thousand has to be exceeded, but the share only has to be met.
  const TCase Cases[] = {
      {"150 % of every other score, own included", 8000, 12000, 0, false, 2},
      {"short of 150 % of its own", 8001, 12000, 0, false, 0},
      {"short of 150 % of the third's", 0, 12000, 8001, false, 0},
      {"at the threshold is not above it", 0, 10000, 0, false, 0},
      {"just above the threshold", 0, 10001, 0, false, 2},
      {"a computer leader needs 200 %", 6000, 12000, 0, true, 2},
      {"a computer leader short of 200 %", 6001, 12000, 0, true, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    M.Scores.fill(0);
    M.Scores[1] = C.Own;
    M.Scores[2] = C.Leader;
    M.Scores[3] = C.Third;
    Empire(2).Set_Computer_Controlled(C.Computer_Leader);
    EXPECT_EQ(M.Find_Mega_Evil_Empire(), C.Expected);
  }
  // Empire 3's 20000 would otherwise take the lead, and 12000 would fall short of any share of it
  // above 100 %.
  Empires()[3]->Eliminated = true;
  M.Scores = {};
  M.Scores[2] = 12000;
  M.Scores[3] = 20000;
  EXPECT_EQ(M.Find_Mega_Evil_Empire(), 2) << "an eliminated empire neither leads nor counts";
  Game_Settings->AI_Uses_Mega_Evil_Empire = false;
  EXPECT_EQ(M.Find_Mega_Evil_Empire(), 0) << "the setting off";
  // The checks above are EXPECTs, so a failed one does not skip this restore.
  Game_Settings = std::move(Saved);
}

TEST_F(MinisterPassesTest, EnemyLocationsMergeByPlaceAndOwnerAndSortSimply) {
  TAI_Enemy_Location_List List;
  // The first two sightings share system, sector and owner and become one entry: 10 + 7 = 17, with
  // the distance and object id of the second, nearer one. The third is at the same place but has
  // another owner, so it stays apart. Four sightings give three entries.
  List.Add_Sighting(1, 5, 10, 0, 2, 3, 100);
  List.Add_Sighting(1, 5, 7, 1, 2, 2, 101);
  List.Add_Sighting(1, 5, 1, 0, 3, 2, 102);
  List.Add_Sighting(2, 6, 50, 0, 2, 2, 103);
  ASSERT_EQ(List.Count(), 3);
  const TAI_Enemy_Location_Entry& Merged = *List.Get_Entry(1);
  EXPECT_DOUBLE_EQ(Merged.Value, 17);
  EXPECT_EQ(Merged.Sightings, 2);
  EXPECT_EQ(Merged.Distance, 2);
  EXPECT_EQ(Merged.Object_Id, 101);
  // Entries are numbered from 1, and a number past the end gives null.
  EXPECT_EQ(List.Get_Entry(4), nullptr);
  Ministers(1).Anger[3] = 90;
  // Holds entry numbers, not entries. The sort arranges these, so the checks below read positions
  // in List.
  TWordList Order;
  for (uint16_t I = 1; I <= 3; ++I) Order.Add(I);
  Sort_Enemy_Locations_Simple(1, List, Order);
  // All two jumps away: the angriest owner first, then the larger value.
  EXPECT_EQ(Order.Get(1), 2);
  EXPECT_EQ(Order.Get(2), 3);
  EXPECT_EQ(Order.Get(3), 1);

  // A cleared list starts afresh: an old place is a new entry again.
  List.Clear();
  // The same place and owner as the old entry worth 50. A leftover of it would show as 54 with two
  // sightings.
  List.Add_Sighting(2, 6, 4, 0, 2, 1, 104);
  List.Add_Sighting(1, 5, 2, 0, 2, 1, 105);
  ASSERT_EQ(List.Count(), 2);
  EXPECT_DOUBLE_EQ(List.Get_Entry(1)->Value, 4);
  EXPECT_EQ(List.Get_Entry(1)->Sightings, 1);
  EXPECT_EQ(List.Get_Entry(2)->Object_Id, 105);
}

TEST_F(MinisterPassesTest, StrengthRatioAndPurchaseRules) {
  struct TRatio {
    uint8_t Difficulty;
    bool Forced, Careful;
    double Ratio;
    int32_t Minerals;
    bool Expected;
  };
  // At difficulty 2 a ratio of 0.8 is just enough and 0.79 is not. Being careful refuses even 0.9
  // there, yet accepts 0.6 at difficulty 0. Forced accepts 0.1, and so does a mineral production
  // of 499 without being forced.
  for (const TRatio& C : {TRatio{2, false, false, 0.8, 1000, true}, TRatio{2, false, false, 0.79, 1000, false},
                          TRatio{2, false, true, 0.9, 1000, false}, TRatio{0, false, true, 0.6, 1000, true},
                          TRatio{2, true, false, 0.1, 1000, true}, TRatio{2, false, false, 0.1, 499, true}}) {
    Empire(1).Set_AI_Difficulty(C.Difficulty);
    Ministers(1).Statistics.Production[1] = C.Minerals;
    EXPECT_EQ(AI_Strength_Ratio_Acceptable(1, C.Forced, C.Careful, C.Ratio), C.Expected) << C.Ratio;
  }

  // No pass runs in this test to load the script, and the maintenance rules below need its 80 %.
  Load_AI_Settings(Ministers(1).Get_Settings_File());
  ASSERT_NE(AI_Settings(), nullptr);
  Ministers(1).Income = {0, 1000, 1000, 1000};
  struct TBuy {
    int32_t Limit;
    uint16_t Type;
    bool Expected;
  };
  // 80 % of an income of 1000 is 800, so a maintenance of 800 is still within the limit and 801 is
  // over it. Type 1 is refused from there. Type 10 is still allowed at 801 but not at 1001, above
  // the whole income, and type 15 is allowed even then.
  for (const TBuy& C : {TBuy{800, 1, true}, TBuy{801, 1, false}, TBuy{801, 10, true}, TBuy{801, 15, true},
                        TBuy{1001, 10, false}, TBuy{1001, 15, true}}) {
    Ministers(1).Limit_Maintenance = {C.Limit, 0, 0};
    EXPECT_EQ(AI_Design_Purchase_Allowed(1, C.Type), C.Expected) << C.Limit << " " << C.Type;
    EXPECT_EQ(Empire_Over_Maintenance(1), C.Limit > 800);
  }
  // With no maintenance to pay, the refusal below can only come from the empire being neutral.
  Ministers(1).Limit_Maintenance = {0, 0, 0};
  Empire(1).Set_Neutral(true);
  EXPECT_FALSE(AI_Design_Purchase_Allowed(1, 9)) << "a neutral empire with nothing to colonise";
  EXPECT_TRUE(AI_Design_Purchase_Allowed(1, 1));
}

TEST_F(MinisterPassesTest, OnlyTheBuilderFreesTheListsWhenDestroyed) {
  // The lists belong to the object that built them, not to the empire. Other serves the same
  // empire but built nothing, so its end leaves them alone. Reset_Empires destroys the builder,
  // and the lists go with it.
  Ministers(1).Build_Working_Lists();
  { TMinisters Other(&Empire(1)); }
  EXPECT_NE(AI_Working_Lists(), nullptr);
  Reset_Empires();
  EXPECT_EQ(AI_Working_Lists(), nullptr);
}

}  // namespace
