#include "turns/EmpireTurnPhases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "combat/CombatServices.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/Fleets.h"
#include "empires/StoredAmounts.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/UnitList.h"
#include "turns/EffectWorld.h"

namespace {

// A ship that costs maintenance and takes orders.
class TUpkeep_Ship : public TEffect_Ship {
public:
  TResource_Amounts Upkeep{1, 0, 0};
  bool Can_Take_Orders() const override { return true; }
  TResource_Amounts Get_Maintenance_Cost() override { return Upkeep; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TUpkeep_Ship>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TEffect_Ship::Assign(Source, New_Id);
    Upkeep = static_cast<const TUpkeep_Ship&>(Source).Upkeep;
  }
};

// A ship that trains the ships in its sector (ability 84: amount, limit).
class TTrainer_Ship : public TEffect_Ship {
public:
  int32_t Amount = 0;
  int32_t Limit = 0;
  TAbilities_Inherent Abilities{this};
  TAbilities_Base* Get_Abilities() override { return &Abilities; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TTrainer_Ship>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TEffect_Ship::Assign(Source, New_Id);
    const auto& Other = static_cast<const TTrainer_Ship&>(Source);
    Amount = Other.Amount;
    Limit = Other.Limit;
    if (Amount > 0) Abilities.Add_Ability(84, "Training", Amount, Limit);
  }
};

// A ship with abilities of its own (type, value 1, value 2), damaged
// components by group, and a record of the upkeep calls made to it.
class TPhase_Ship : public TEffect_Ship {
public:
  std::vector<std::array<int32_t, 3>> Granted;
  std::vector<std::string> Damaged;
  bool Out_Of_Supply = false;
  std::shared_ptr<std::vector<std::string>> Calls = std::make_shared<std::vector<std::string>>();
  TAbilities_Inherent Abilities{this};

  TAbilities_Base* Get_Abilities() override { return &Abilities; }
  bool Can_Take_Orders() const override { return true; }
  int32_t Get_Damaged_Component_Count() const override { return static_cast<int32_t>(Damaged.size()); }
  // The first damaged component of the group; any for the empty text.
  bool Repair_Component_Of_Group(const std::string& Group, bool) override {
    auto It = Group.empty() ? Damaged.begin() : std::find(Damaged.begin(), Damaged.end(), Group);
    if (It == Damaged.end()) return false;
    Calls->push_back(Name + " repairs " + *It);
    Damaged.erase(It);
    return true;
  }
  bool Is_Drone_Out_Of_Supply() const override { return Out_Of_Supply; }
  void Use_Cloak_Supply() override { Calls->push_back(Name + " cloak"); }
  void Resupply_At_Sector() override { Calls->push_back(Name + " resupply"); }
  void Add_Supply(int32_t N) override { Supply += N; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TPhase_Ship>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TEffect_Ship::Assign(Source, New_Id);
    const auto& Other = static_cast<const TPhase_Ship&>(Source);
    Granted = Other.Granted;
    for (const auto& A : Granted) Abilities.Add_Ability(static_cast<uint16_t>(A[0]), "", A[1], A[2]);
    Damaged = Other.Damaged;
    Out_Of_Supply = Other.Out_Of_Supply;
    Calls = Other.Calls;
  }
};

class Empire_Turn_Phases : public ::testing::Test, public TEffect_World {
protected:
  static TUpkeep_Ship& Add_Upkeep_Ship(const std::string& Name, int32_t Supply) {
    TUpkeep_Ship Ship;
    Ship.Owner = 1;
    Ship.Name = Name;
    Ship.Supply = Supply;
    Ship.Set_Location(1, 40);
    const uint16_t Id = Space_Object_List().Add_Object(Ship, true);
    return static_cast<TUpkeep_Ship&>(*Space_Object_List().Get_Object(Id));
  }
  // The registry's copy of a ship of empire 1 set up by Set; the system's
  // tables refreshed.
  static TPhase_Ship& Add_Phase_Ship(const std::string& Name, uint8_t System, uint8_t Sector,
                                     const std::function<void(TPhase_Ship&)>& Set = {}) {
    TPhase_Ship Ship;
    Ship.Owner = 1;
    Ship.Name = Name;
    Ship.Set_Location(System, Sector);
    if (Set) Set(Ship);
    const uint16_t Id = Space_Object_List().Add_Object(Ship, true);
    System_List().Get_System(System)->Update();
    return static_cast<TPhase_Ship&>(*Space_Object_List().Get_Object(Id));
  }
  static TFleet& Add_Fleet(uint8_t Player, uint8_t System, uint8_t Sector, double Experience) {
    TEmpire& Empire = *Empires()[Player];
    TFleet Draft(&Empire);
    Draft.Set_Up("Fleet " + std::to_string(Empire.Fleets->Get_Count() + 1), System, Sector, false);
    TFleet& Fleet = *Empire.Fleets->Get_Fleet(Empire.Fleets->Add_Fleet(Draft));
    Fleet.Experience = Experience;
    return Fleet;
  }
  // Intelligence project type 1: an empire census, cost 100.
  enum : uint16_t { Census = 1 };
  void Add_Census_Type() {
    Add_Project_Types({{"Census", "Empire - Info", 0, 1, {"Our agents report, sire."}, {"Census Taken"},
                        {"Someone counted us."}}});
  }
  static std::vector<std::string> Log_Titles(uint8_t Player) {
    std::vector<std::string> Titles;
    const TEmpire_Log_Entry_List& Log = *Empires()[Player]->Log;
    for (int32_t I = 1; I <= Log.Get_Count(); ++I) Titles.push_back(Log.Get_Entry(I)->Title);
    return Titles;
  }
  static std::vector<std::string> Ships_Left() {
    std::vector<std::string> Names;
    for (int32_t Id = 1; Id <= Space_Object_List().Count(); ++Id) {
      TSpace_Object* X = Space_Object_List().Get_Object(Id);
      if (X != nullptr && !X->Is_Unused() && X->Get_Owner() == 1) Names.push_back(X->Get_Name());
    }
    return Names;
  }
};

// Shortfall / per-dead + 1 objects go, at most the candidates; candidates are
// the unsupplied ones, or every order taker when all carry supply.
TEST_F(Empire_Turn_Phases, ShortfallAbandonsObjects) {
  struct TCase {
    const char* Name;
    int32_t Stored;
    int32_t Per_Dead;
    std::vector<int32_t> Supplies;  // of ships "S1", "S2", ...
    size_t Abandoned;
    std::vector<std::string> Must_Stay;
  };
  const std::vector<TCase> Cases{
      {"shortfall of one still abandons one", 2, 50000, {0, 0, 0}, 1, {}},
      {"a per-dead setting of 0 is taken as no division", 2, 0, {0, 0, 0}, 1, {}},
      {"all supplied: any order taker may go", 2, 50000, {5, 5, 5}, 1, {}},
      {"only the unsupplied are candidates", 0, 1, {5, 0, 5}, 1, {"S1", "S3"}},
      {"no shortfall, nothing goes", 3, 50000, {0, 0, 0}, 0, {"S1", "S2", "S3"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Reset_Space_Object_List();
    Empires()[1]->Log->Clear();
    const char* Names[] = {"S1", "S2", "S3"};
    for (size_t I = 0; I < C.Supplies.size(); ++I) Add_Upkeep_Ship(Names[I], C.Supplies[I]);
    Empires()[1]->Stored_Amounts[1] = C.Stored;
    Game_Settings->Maintenance_Cost_Amt_Per_Dead = C.Per_Dead;

    Abandon_Unmaintained_Units(1);

    const std::vector<std::string> Left = Ships_Left();
    EXPECT_EQ(Left.size(), C.Supplies.size() - C.Abandoned);
    for (const std::string& Name : C.Must_Stay)
      EXPECT_NE(std::find(Left.begin(), Left.end(), Name), Left.end()) << Name;
    EXPECT_EQ(Empires()[1]->Stored_Amounts[1], C.Abandoned ? 0 : C.Stored - 3);
    EXPECT_EQ(Empires()[1]->Log->Get_Count(), static_cast<int32_t>(C.Abandoned));
  }
}

// Abandoning many objects in several systems leaves each system's object
// list and the empire's queue holders as fresh as a refresh after every
// removal would: the batch updates each system once and refreshes once.
TEST_F(Empire_Turn_Phases, AbandoningABatchLeavesSystemsAndQueueHoldersCurrent) {
  for (int32_t N = 0; N < 18; ++N) {
    TUpkeep_Ship Ship;
    Ship.Owner = 1;
    Ship.Name = std::to_string(N);
    Ship.Yard = N % 3 == 0;
    Ship.Set_Location(static_cast<uint8_t>(1 + N % 3), static_cast<uint8_t>(10 + N));
    Space_Object_List().Add_Object(Ship, true);
  }
  System_List().Update_All_Systems();
  Empires()[1]->Construction_Queues->Refresh();
  Empires()[1]->Stored_Amounts[1] = 0;
  Game_Settings->Maintenance_Cost_Amt_Per_Dead = 2;  // 18 short: 10 go

  Abandon_Unmaintained_Units(1);

  EXPECT_EQ(Ships_Left().size(), 8u);
  for (uint8_t S = 1; S <= 3; ++S) {
    TWordList Listed;
    System_List().Get_System(S)->Get_Object_Ids(Listed);
    std::vector<uint16_t> Walked;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (X->Is_In_System(S)) Walked.push_back(X->Id);
    std::vector<uint16_t> Ids;
    for (int32_t I = 1; I <= Listed.Count(); ++I) Ids.push_back(Listed.Get(I));
    EXPECT_EQ(Ids, Walked) << "system " << int(S);
  }
  TWordList Holders;
  System_List().Get_Empire_Queue_Holders(1, Holders);
  const TWordList& Kept = Empires()[1]->Construction_Queues->Get_Queue_Objects();
  ASSERT_EQ(Kept.Count(), Holders.Count());
  for (int32_t I = 1; I <= Holders.Count(); ++I) EXPECT_EQ(Kept.Get(I), Holders.Get(I));
}

TEST_F(Empire_Turn_Phases, AbandonedShipIsLogged) {
  Add_Upkeep_Ship("Rustbucket", 0);
  Game_Settings->Maintenance_Cost_Amt_Per_Dead = 50000;
  Abandon_Unmaintained_Units(1);
  ASSERT_EQ(Empires()[1]->Log->Get_Count(), 1);
  const TLog_Entry* Entry = Empires()[1]->Log->Get_Entry(1);
  EXPECT_EQ(Entry->Title, "Ship Abandoned");
  EXPECT_EQ(Entry->Text, "Maintenance Minister: Because of our lack of funding for ship maintenance, the ship "
                         "Rustbucket at " +
                             Sector_Coordinates_Text(40) +
                             " of the Alpha system has fallen into disrepair. The crew has had to abandon it and "
                             "destroy its rotting hulk, sire.");
  EXPECT_EQ(Entry->Subject_Id, 12);
  EXPECT_EQ(Entry->Category, 24);
  EXPECT_EQ(Entry->Group, 7);
}

TEST_F(Empire_Turn_Phases, IncomeStopsAtTheStoreCap) {
  Game_Settings->Minimum_Empire_Minerals_Generation = 15;
  Empires()[1]->Stored_Amounts[1] = Stored_Amount_Cap - 10;
  Collect_Income(1);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[1], Stored_Amount_Cap);
}

// The dominant empire takes its share first; the computer bonus multiplies
// only what is left.
TEST_F(Empire_Turn_Phases, TributeIsTakenBeforeTheComputerBonus) {
  Game_Settings->Minimum_Empire_Minerals_Generation = 10;
  Game_Settings->Treaty_Subjugated_Resource_Percentage = 50;
  Game_Options().Computer_Bonus = 2;
  Empires()[1]->Computer_Controlled = true;
  Empires()[1]->Politics->Set_Treaty(2, Treaty_Subjugation, false);
  Empires()[2]->Politics->Set_Treaty(1, Treaty_Subjugation, true);
  Collect_Income(1);
  EXPECT_EQ(Empires()[2]->Stored_Amounts[1], 5);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[1], 5 * Game_Options().Get_Computer_Bonus_Multiplier());
}

TEST_F(Empire_Turn_Phases, StoresAreCappedByStorageButPointsAreNot) {
  Game_Settings->Minimum_Empire_Minerals_Generation = 0;
  Collect_Income(1);
  for (int32_t I = 1; I <= 5; ++I) Empires()[1]->Stored_Amounts[I] = 1000000;
  Cap_Stored_Resources(1);
  for (int32_t I = 1; I <= 3; ++I) EXPECT_EQ(Empires()[1]->Stored_Amounts[I], Get_Turn_Statistics(1).Storage[I]);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[4], 1000000);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[5], 1000000);
}

// Partners share maps: the message comes only when the partner showed
// something new, and names the first new system.
TEST_F(Empire_Turn_Phases, PartnersShareMapsAndReportOnlyNewOnes) {
  Empires()[1]->Politics->Set_Treaty(2, Treaty_Partnership, false);
  Empires()[2]->Politics->Set_Treaty(1, Treaty_Partnership, false);
  Explore(2, 2);
  Explore(3, 2);
  Apply_Treaty_Benefits(1);
  EXPECT_TRUE(Explored(2, 1));
  EXPECT_TRUE(Explored(3, 1));
  ASSERT_EQ(Empires()[1]->Log->Get_Count(), 1);
  const TLog_Entry* Entry = Empires()[1]->Log->Get_Entry(1);
  EXPECT_EQ(Entry->Title, "New System Maps Available");
  EXPECT_EQ(Entry->Text, "Politics Minister: We have received new system maps from our partner the " +
                             Empires()[2]->Get_Name() + ", sire.");
  EXPECT_EQ(Entry->System, 2);
  EXPECT_EQ(Empires()[1]->Politics->Get_Treaty_Age(2), 1);

  Apply_Treaty_Benefits(1);
  EXPECT_EQ(Empires()[1]->Log->Get_Count(), 1);
  EXPECT_EQ(Empires()[1]->Politics->Get_Treaty_Age(2), 2);
}

TEST_F(Empire_Turn_Phases, OneSidedTreatyIsDissolved) {
  Empires()[1]->Politics->Set_Treaty(2, Treaty_Partnership, false);
  Explore(2, 2);
  Apply_Treaty_Benefits(1);
  EXPECT_EQ(Empires()[1]->Politics->Get_Treaty(2), Treaty_None);
  EXPECT_EQ(Empires()[2]->Politics->Get_Treaty(1), Treaty_None);
  EXPECT_FALSE(Explored(2, 1));
}

// Landed units of the owner or of a treaty partner join the garrison; an
// enemy's fight.
TEST_F(Empire_Turn_Phases, LandedUnitsJoinOrFight) {
  TScoped_Combat_Services Scope;
  std::vector<TPlanet*> Fought;
  Combat_Services().Run_Ground_Combat = [&](TPlanet* Planet) { Fought.push_back(Planet); };
  Empires()[1]->Politics->Set_Treaty(2, Treaty_Non_Aggression, false);
  TUnit_List Troops;
  Troops.Add_Units(1, 4);
  struct TCase {
    uint8_t Invader;
    bool Fights;
  };
  for (const TCase C : {TCase{1, false}, TCase{2, false}, TCase{3, true}}) {
    SCOPED_TRACE(int(C.Invader));
    Reset_Space_Object_List();
    Fought.clear();
    TPlanet& Planet = Add_Planet(1, 500);
    System_List().Get_System(1)->Update();
    Colony_Of(Planet).Add_Invading_Units(&Troops, C.Invader, 0);
    Run_Ground_Combats(1);
    EXPECT_EQ(Fought.size(), C.Fights ? 1u : 0u);
    if (!C.Fights) {
      EXPECT_EQ(Colony_Of(Planet).Invading_Player, 0);
      EXPECT_EQ(Colony_Of(Planet).Cargo->Get_Unit_Quantity(), 4);
    }
  }
}

// Training stops at the limit and skips mothballed ships and other sectors.
TEST_F(Empire_Turn_Phases, ShipTrainingStopsAtTheLimit) {
  TTrainer_Ship Draft;
  Draft.Owner = 1;
  Draft.Amount = 3;
  Draft.Limit = 10;
  Draft.Set_Location(1, 40);
  TSpace_Object& Trainer = *Space_Object_List().Get_Object(Space_Object_List().Add_Object(Draft, true));
  TEffect_Ship& Fresh = Add_Ship(1);
  TEffect_Ship& Near_Limit = Add_Ship(1);
  Near_Limit.Experience = 8;
  TEffect_Ship& Veteran = Add_Ship(1);
  Veteran.Experience = 12;
  TEffect_Ship& Mothballed = Add_Ship(1);
  Mothballed.Mothballed = true;
  TEffect_Ship& Elsewhere = Add_Ship(1, 1, 41);
  TEffect_Ship& Foreign = Add_Ship(2);

  Apply_Turn_Abilities(1);

  EXPECT_EQ(Trainer.Get_Experience(), 3);
  EXPECT_EQ(Fresh.Experience, 3);
  EXPECT_EQ(Near_Limit.Experience, 10);
  EXPECT_EQ(Veteran.Experience, 12);
  EXPECT_EQ(Mothballed.Experience, 0);
  EXPECT_EQ(Elsewhere.Experience, 0);
  EXPECT_EQ(Foreign.Experience, 0);
}

// Income comes before maintenance: an upkeep the turn's income covers
// abandons nothing (and the empty storage then takes the rest). Eliminated
// empires and finished games run no phase at all.
TEST_F(Empire_Turn_Phases, EndOfTurnRunsOnlyForLivingEmpiresOfARunningGame) {
  Game_Settings->Minimum_Empire_Minerals_Generation = 1;
  Empires()[1]->Computer_Controlled = true;  // no history files
  struct TCase {
    const char* Name;
    bool Eliminated;
    bool Game_Over;
    int32_t Stored_Before;
    int32_t Stored_After;
  };
  for (const TCase& C : {TCase{"living", false, false, 0, 0}, TCase{"eliminated", true, false, 7, 7},
                         TCase{"game over", false, true, 7, 7}}) {
    SCOPED_TRACE(C.Name);
    Reset_Space_Object_List();
    Add_Upkeep_Ship("Upkept", 0);
    Empires()[1]->Stored_Amounts[1] = C.Stored_Before;
    Empires()[1]->Eliminated = C.Eliminated;
    Victory_Conditions().Game_Over = C.Game_Over;
    Run_Empire_End_Of_Turn(1);
    EXPECT_EQ(Ships_Left().size(), 1u);
    EXPECT_EQ(Empires()[1]->Log->Get_Count(), 0);
    EXPECT_EQ(Empires()[1]->Stored_Amounts[1], C.Stored_After);
  }
  Victory_Conditions().Game_Over = false;
  Empires()[1]->Eliminated = false;
}

// In turn-based play the empire's orders run at once and a human who asked
// for it sees the log; simultaneous play leaves both to the host's turn.
TEST_F(Empire_Turn_Phases, StartOfTurnCarriesOutOrdersAndShowsTheLog) {
  TScoped_Interface_Hooks Scope;
  struct TCase {
    const char* Name;
    bool Turn_Based;
    bool Computer;
    bool Wants_Log;
    bool Has_Entry;
    int32_t Orders_Runs;
    int32_t Logs_Opened;
  };
  for (const TCase& C : {TCase{"turn based human", true, false, true, true, 1, 1},
                         TCase{"no entries", true, false, true, false, 1, 0},
                         TCase{"log not wanted", true, false, false, true, 1, 0},
                         TCase{"computer", true, true, true, true, 1, 0},
                         TCase{"simultaneous", false, false, true, true, 0, 0}}) {
    SCOPED_TRACE(C.Name);
    int32_t Logs_Opened = 0;
    // An order nobody carries out is dropped when the queue runs.
    TOrders_List& Orders = *Colony_Of(Add_Planet(1, 500)).Orders;
    Orders.Add_Order(Order_Jettison_Cargo, 0, 0, 0, 0, "");
    Interface_Hooks().Open_Empire_Log = [&] { ++Logs_Opened; };
    Game_Options().Turn_Based_Movement = C.Turn_Based;
    Empires()[1]->Computer_Controlled = C.Computer;
    Empires()[1]->Options->Show_Log_At_Turn_Start = C.Wants_Log;
    Empires()[1]->Log->Clear();
    if (C.Has_Entry) Empires()[1]->Log->Add_Entry(1, 0, 0, "T", "X", 0, 0, false, 0, 1, 1, 0, 0);
    Start_Empire_Turn(1);
    EXPECT_EQ(Orders.Count(), 1 - C.Orders_Runs);
    EXPECT_EQ(Logs_Opened, C.Logs_Opened);
  }
}

// A growth frequency of 0 never comes due instead of dividing by zero.
TEST_F(Empire_Turn_Phases, ZeroReproductionFrequencyIsGuarded) {
  TPlanet& Planet = Add_Planet(1, 500);
  Game_Settings->Reproduction_Check_Frequency = 0;
  const int32_t Before = Colony_Of(Planet).Population->Get_Total();
  Update_Planets(1);
  EXPECT_EQ(Colony_Of(Planet).Population->Get_Total(), Before);
}

// Income counts a colony's facilities once (in its production) and adds the
// points the empire's objects generate.
TEST_F(Empire_Turn_Phases, IncomeCountsAColonysFacilitiesOnce) {
  Game_Settings->Minimum_Empire_Minerals_Generation = 0;
  Explore(1, 1);
  TPlanet& Planet = Add_Planet(1, 500);
  Colony_Of(Planet).Facilities->Add_Facilities(1, 1);  // Miner I: 800 minerals
  Colony_Of(Planet).Facilities->Add_Facilities(3, 1);  // a spaceport, so the system yields
  System_List().Get_System(1)->Update();
  Add_Phase_Ship("Collector", 1, 40, [](TPhase_Ship& S) { S.Granted = {{164, 7, 0}, {167, 3, 0}}; });
  Collect_Income(1);
  EXPECT_EQ(Get_Turn_Statistics(1).Production[1], 800);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[1], 800 + 7);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[4], 3);
}


// Finished projects are carried out and the last one reported; an empire
// that knows nobody loses its queue; projects against an eliminated empire
// are dropped; with projects switched off nothing is spent.
TEST_F(Empire_Turn_Phases, IntelligenceProjectsRunOnlyAgainstKnownLivingEmpires) {
  Add_Census_Type();
  Add_Empire(3);
  struct TCase {
    const char* Name;
    bool Allowed;
    bool Knows;
    bool Two_Eliminated;
    std::vector<uint8_t> Targets;  // a Census (cost 100) against each
    int32_t Points;
    std::vector<std::string> Titles;
    int32_t Projects_Left;
    int32_t Points_Left;
  };
  const TCase Cases[] = {
      {"finished", true, true, false, {2}, 100, {"Census", "All Projects Completed"}, 0, 0},
      {"unfinished", true, true, false, {2}, 10, {}, 1, 0},
      {"knows nobody", true, false, false, {2}, 100, {}, 0, 0},
      {"target eliminated", true, true, true, {2, 3}, 0, {}, 1, 0},
      {"projects off", false, true, false, {2}, 100, {}, 1, 100},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Game_Options().Allow_Intel_Projects = C.Allowed;
    TEmpire& Empire = *Empires()[1];
    Empire.Log->Clear();
    Empire.Intelligence->Clear_Queue();
    for (uint8_t Other : {2, 3}) {
      Empire.Politics->Set_Treaty(Other, C.Knows ? Treaty_None : Treaty_Unknown, false);
      Empires()[Other]->Intelligence->Clear_Queue();
    }
    Empires()[2]->Eliminated = C.Two_Eliminated;
    for (uint8_t Target : C.Targets) {
      TIntel_Proj_Specific Project(&Empire);
      Project.Set_Values(Census, Target, 0);
      Empire.Intelligence->Add_Project(Project);
    }
    Empire.Stored_Amounts[5] = C.Points;

    Run_Intel_Projects(1);

    EXPECT_EQ(Log_Titles(1), C.Titles);
    EXPECT_EQ(Empire.Intelligence->Get_Project_Count(), C.Projects_Left);
    EXPECT_EQ(Empire.Stored_Amounts[5], C.Points_Left);
  }
  Empires()[2]->Eliminated = false;
}

// Areas already at their top level leave the queue; the points go to what
// is left, and each level reached is logged.
TEST_F(Empire_Turn_Phases, ResearchDropsFinishedAreasAndLogsNewLevels) {
  TEmpire_Research& Research = *Empires()[1]->Research;
  Research.Set_Tech_Level(1, 2);  // Physics 2 opens Lasers
  Research.Add_To_Queue(2);
  Research.Add_To_Queue(1);
  ASSERT_EQ(Research.Get_Queue_Count(), 2);
  Research.Set_Tech_Level(2, 3);  // Lasers at its top
  Empires()[1]->Stored_Amounts[4] = TEmpire_Research::Get_Level_Cost(1, 3);
  Run_Research(1);
  EXPECT_EQ(Research.Get_Tech_Level(1), 3);
  EXPECT_FALSE(Research.Is_Queued(2));
  ASSERT_GE(Empires()[1]->Log->Get_Count(), 1);
  const TLog_Entry& Entry = *Empires()[1]->Log->Get_Entry(1);
  EXPECT_EQ(Entry.Title, "New Tech Level");
  EXPECT_EQ(Entry.Text, "Technology Minister: We have achieved Tech Level 3 in Physics, sire.");
}

// The repair capacity of a sector is shared by the damaged ships there, in
// the order of the repair priorities and then anything; without priority
// lines nothing is repaired.
TEST_F(Empire_Turn_Phases, RepairFollowsThePrioritiesWithinTheSectorsCapacity) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Priorities;
    std::vector<std::string> Repairs;
  };
  const TCase Cases[] = {
      {"no priorities", {}, {}},
      {"armour first", {"Armor"}, {"Hulk repairs Armor", "Hulk repairs Armor", "Hulk repairs Weapon"}},
      {"engines, then armour", {"Engine", "Armor"}, {"Hulk repairs Engine", "Hulk repairs Armor", "Hulk repairs Armor"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Reset_Space_Object_List();
    auto Calls = std::make_shared<std::vector<std::string>>();
    auto Damage = [&Calls](std::vector<std::string> Groups) {
      return [Calls, Groups](TPhase_Ship& S) {
        S.Damaged = Groups;
        S.Calls = Calls;
      };
    };
    Add_Phase_Ship("Dock", 1, 40, [](TPhase_Ship& S) { S.Granted = {{29, 3, 0}}; });
    Add_Phase_Ship("Hulk", 1, 40, Damage({"Weapon", "Armor", "Armor", "Engine"}));
    Add_Phase_Ship("Wreck", 1, 40, Damage({"Engine"}));  // the points are spent before its turn
    Add_Phase_Ship("Stray", 1, 41, Damage({"Armor"}));   // no capacity in its sector
    Empires()[1]->Repair_Priorities = C.Priorities;
    Repair_Ships(1);
    EXPECT_EQ(*Calls, C.Repairs);
  }
}

// Repair groups the ships of a place and training reaches the objects of a
// place through an index: over a seeded world of ships interleaved in many
// places, both give what the walk over every object gave. The reference
// below is that walk.
TEST_F(Empire_Turn_Phases, RepairAndTrainingByPlaceMatchAWalkOverEveryObject) {
  std::mt19937 Draw(112358);
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  auto Calls = std::make_shared<std::vector<std::string>>();
  const char* Groups[] = {"Armor", "Engine", "Weapon"};
  for (int32_t N = 0; N < 60; ++N) {
    const uint8_t System = static_cast<uint8_t>(Pick(1, 2));
    const uint8_t Sector = static_cast<uint8_t>(40 + Pick(0, 2));
    Add_Phase_Ship(std::to_string(N), System, Sector, [&](TPhase_Ship& S) {
      S.Calls = Calls;
      S.Experience = Pick(0, 12);
      S.Mothballed = Pick(0, 9) == 0;
      if (Pick(0, 3) == 0) S.Granted.push_back({29, Pick(1, 4), 0});        // repairs
      if (Pick(0, 5) == 0) S.Granted.push_back({84, Pick(1, 3), Pick(5, 15)});  // trains its place
      for (int32_t D = Pick(0, 3); D > 0; --D) S.Damaged.push_back(Groups[Pick(0, 2)]);
    });
  }
  Empires()[1]->Repair_Priorities = {"Engine", "Armor"};

  // Repairs as the walk did them: the first left ship's place, all its ships.
  std::vector<TSpace_Object*> Objects;
  for (TSpace_Object* X : Space_Object_List().Objects())
    if (X->Get_Owner() == 1) Objects.push_back(X);
  std::vector<std::string> Expected_Repairs;
  {
    std::vector<TPhase_Ship*> Work;
    for (TSpace_Object* X : Objects)
      if (X->Get_Damaged_Component_Count() > 0) Work.push_back(static_cast<TPhase_Ship*>(X));
    std::vector<std::vector<std::string>> Damage;  // what each work ship has left, in the model
    for (TPhase_Ship* X : Work) Damage.push_back(X->Damaged);
    std::vector<bool> Done(Work.size(), false);
    for (size_t First = 0; First < Work.size(); ++First) {
      if (Done[First]) continue;
      const uint8_t System = Work[First]->System;
      const uint8_t Sector = Work[First]->Sector;
      int64_t Points = Get_Repair_Capacity_At(*System_List().Get_System(System), 1, Sector);
      bool Spent = false;
      for (size_t I = First; I < Work.size(); ++I) {
        if (Done[I] || !Work[I]->Is_At(System, Sector)) continue;
        Done[I] = true;
        if (Spent) continue;
        for (const std::string& Line : {std::string("Engine"), std::string("Armor"), std::string()}) {
          while (Points > 0) {
            auto It = Line.empty() ? Damage[I].begin() : std::find(Damage[I].begin(), Damage[I].end(), Line);
            if (It == Damage[I].end()) break;
            Expected_Repairs.push_back(Work[I]->Name + " repairs " + *It);
            Damage[I].erase(It);
            --Points;
          }
        }
        if (Points <= 0) Spent = true;
      }
    }
  }
  ASSERT_GT(Expected_Repairs.size(), 10u);
  Repair_Ships(1);
  EXPECT_EQ(*Calls, Expected_Repairs);

  // Training as the walk handed it out: each trainer in turn, every object of
  // the empire at its place in registry order.
  std::vector<double> Expected_Experience;
  for (TSpace_Object* X : Objects) Expected_Experience.push_back(X->Get_Experience());
  for (TSpace_Object* Trainer : Objects) {
    const int32_t Amount = Trainer->Get_Abilities()->Get_Ship_Training_Amount();
    const int32_t Limit = Trainer->Get_Abilities()->Get_Ship_Training_Limit();
    if (Amount <= 0) continue;
    for (size_t I = 0; I < Objects.size(); ++I) {
      double& Experience = Expected_Experience[I];
      if (Objects[I]->Is_Mothballed() || !Objects[I]->Is_At(Trainer->System, Trainer->Sector) ||
          Experience >= Limit)
        continue;
      Experience = std::min(50.0, Experience + (Experience + Amount > Limit ? Limit - Experience : Amount));
    }
  }
  int32_t Trained = 0;
  for (size_t I = 0; I < Objects.size(); ++I) Trained += Expected_Experience[I] != Objects[I]->Get_Experience();
  ASSERT_GT(Trained, 10);
  Apply_Turn_Abilities(1);
  for (size_t I = 0; I < Objects.size(); ++I)
    EXPECT_EQ(Objects[I]->Get_Experience(), Expected_Experience[I]) << Objects[I]->Get_Name();
}

// Each object pays its cloak and takes supply where it stands; a drone
// group out of supply is lost with a log entry.
TEST_F(Empire_Turn_Phases, SupplyIsTakenAndDronesOutOfSupplyAreLost) {
  auto Calls = std::make_shared<std::vector<std::string>>();
  Add_Phase_Ship("Scout", 1, 40, [&](TPhase_Ship& S) { S.Calls = Calls; });
  Add_Phase_Ship("Swarm", 1, 42, [&](TPhase_Ship& S) {
    S.Calls = Calls;
    S.Out_Of_Supply = true;
  });
  Add_Phase_Ship("Alien", 1, 40, [&](TPhase_Ship& S) {
    S.Calls = Calls;
    S.Owner = 2;
  });
  Update_Supply(1);
  EXPECT_EQ(*Calls, (std::vector<std::string>{"Scout cloak", "Scout resupply", "Swarm cloak", "Swarm resupply"}));
  EXPECT_EQ(Ships_Left(), (std::vector<std::string>{"Scout"}));
  EXPECT_EQ(Log_Of(1), (std::vector<std::string>{"Swarm Destroyed|Supply Minister: Swarm at " +
                                                  Sector_Coordinates_Text(42) +
                                                  " of the Alpha has run out of supply and has been destroyed, sire. "}));
}

// Fleet training, solar supply and the system-wide abilities: happiness,
// population, plague prevention, value and conditions (every tenth year),
// ship and fleet training across the system.
TEST_F(Empire_Turn_Phases, TurnAbilitiesReachFleetsSystemsAndColonies) {
  ASSERT_EQ(Game_Date % 10, 0);
  Game_Settings->Maximum_Planet_Percent_Value = 200;
  Explore(1, 1);
  for (uint8_t Sector : {0, 84}) {
    TStar Star;
    Star.Name = "Sol";
    Star.Set_Location(1, Sector);
    Space_Object_List().Add_Object(Star, true);
  }
  TPlanet& Planet = Add_Planet(1, 500);
  TPlanet_Owner& Colony = Colony_Of(Planet);
  Colony.Plague_Level = 2;
  Colony.Anger = 50;
  const double Conditions = Planet.Get_Conditions();
  TPhase_Ship& Source = Add_Phase_Ship("Source", 1, 40, [](TPhase_Ship& S) {
    S.Granted = {{85, 4, 10},  {126, 5, 0},  {83, 5, 0},   {87, 50, 0},  {88, 2, 0},
                 {79, 10, 0},  {80, 20, 0},  {133, 3, 10}, {134, 2, 10}};
  });
  TPhase_Ship& Same_System = Add_Phase_Ship("Picket", 1, 100, [](TPhase_Ship& S) { S.Experience = 9.5; });
  TPhase_Ship& Other_System = Add_Phase_Ship("Far", 2, 40);
  TFleet& Here = Add_Fleet(1, 1, 40, 0);
  TFleet& Near_Limit = Add_Fleet(1, 1, 40, 8.5);
  TFleet& Same_System_Fleet = Add_Fleet(1, 1, 100, 0);
  TFleet& Elsewhere = Add_Fleet(1, 2, 40, 0);
  TFleet& Foreign = Add_Fleet(2, 1, 40, 0);

  Apply_Turn_Abilities(1);

  // Fleets in the sector: 4, or up to the limit from the truncated
  // experience; then 2 more (system training) for every fleet in the system.
  EXPECT_EQ(Here.Experience, 4 + 2);
  EXPECT_EQ(Near_Limit.Experience, 10.5);  // 8.5 + (10 - 8); then at the limit
  EXPECT_EQ(Same_System_Fleet.Experience, 2);
  EXPECT_EQ(Elsewhere.Experience, 0);
  EXPECT_EQ(Foreign.Experience, 0);
  EXPECT_EQ(Source.Supply, 5 * 2);  // two stars
  EXPECT_EQ(Colony.Anger, 45);
  EXPECT_EQ(Colony.Population->Get_Total(), 550);
  EXPECT_EQ(Colony.Plague_Level, 0);
  EXPECT_EQ(Planet.Get_Resource_Value(1), 110);
  EXPECT_DOUBLE_EQ(Planet.Get_Conditions(), Conditions * 120 / 100);
  EXPECT_EQ(Source.Experience, 3);
  EXPECT_EQ(Same_System.Experience, 10.5);  // 9 (truncated) + 3 passes the limit: 1 more
  EXPECT_EQ(Other_System.Experience, 0);
}

// One empire's whole end of turn on a small world: the phases' log entries
// come in phase order (intelligence, research, treaties, maintenance,
// construction, supply), the stores show income, upkeep, spending and the
// storage cap, the queue has built its facility and old log entries are gone.
TEST_F(Empire_Turn_Phases, OneEndOfTurnRunsThePhasesInOrder) {
  Clear_Facilities();
  {
    TFacility_Data_File_Loader Loader("data\\Facility.txt");
    Loader.Load_From_Text(
        "F\n*BEGIN*\n----\n\nName := Mine\nDescription := D\nFacility Group := G\nFacility Family := 11\n"
        "Roman Numeral := 0\nRestrictions := None\nPic Num := 1\nCost Minerals := 10\nCost Organics := 10\n"
        "Cost Radioactives := 0\nNumber of Tech Req := 0\nNumber of Abilities := 1\n"
        "Ability 1 Type := Resource Generation - Minerals\nAbility 1 Descr := A\nAbility 1 Val 1 := 100\n"
        "Ability 1 Val 2 := 0\n\nName := Port\nDescription := D\nFacility Group := G\nFacility Family := 3\n"
        "Roman Numeral := 0\nRestrictions := None\nPic Num := 1\nCost Minerals := 10\nCost Organics := 10\n"
        "Cost Radioactives := 0\nNumber of Tech Req := 0\nNumber of Abilities := 1\nAbility 1 Type := Spaceport\n"
        "Ability 1 Descr := A\nAbility 1 Val 1 := 0\nAbility 1 Val 2 := 0\n\n*END*\n");
    ASSERT_EQ(Loader.Get_Errors(), std::vector<std::string>{});
  }
  Add_Census_Type();
  Game_Settings->Minimum_Empire_Minerals_Generation = 0;
  Game_Settings->Minimum_Empire_Organics_Generation = 0;
  Game_Settings->Minimum_Empire_Radioactives_Generation = 0;
  Game_Settings->Minimum_Empire_Point_Storage = 5000;
  Game_Settings->Empire_Base_Planet_Mineral_Usage_Rate = 20;
  Game_Settings->Empire_Base_Planet_Organic_Usage_Rate = 20;
  Game_Settings->Empire_Base_Planet_Radioactive_Usage_Rate = 20;
  Game_Settings->Maintenance_Cost_Amt_Per_Dead = 1000;
  Game_Settings->Reproduction_Check_Frequency = 3;  // not due this turn
  Game_Options().Allow_Intel_Projects = true;
  Game_Options().Computer_Bonus = 1;  // a computer empire: no history files, no bonus
  TEmpire& Empire = *Empires()[1];
  Empire.Computer_Controlled = true;
  Empire.Politics->Set_Treaty(2, Treaty_Partnership, false);
  Empires()[2]->Politics->Set_Treaty(1, Treaty_Partnership, false);
  Explore(1, 1);
  Explore(2, 2);

  TPlanet& Planet = Add_Planet(1, 500);
  TPlanet_Owner& Colony = Colony_Of(Planet);
  Colony.Facilities->Add_Facilities(1, 1);
  Colony.Facilities->Add_Facilities(2, 1);  // a spaceport, so the system yields
  Colony.Construction_Queue->Add_Copy(TConstruction_Queue_Item(Queue_Item_Facility, 1, 1));
  TUpkeep_Ship& Rustbucket = Add_Upkeep_Ship("Rustbucket", 0);
  Rustbucket.Upkeep = {0, 0, 150};
  Add_Phase_Ship("Swarm", 1, 42, [](TPhase_Ship& S) { S.Out_Of_Supply = true; });
  System_List().Get_System(1)->Update();

  TIntel_Proj_Specific Project(&Empire);
  Project.Set_Values(Census, 2, 0);
  Empire.Intelligence->Add_Project(Project);
  Empire.Research->Add_To_Queue(1);
  Empire.Stored_Amounts = {0, 4950, 500, 100, TEmpire_Research::Get_Level_Cost(1, 1), 100};
  Game_Date -= 2;
  Empire.Log->Add_Entry(1, 0, 0, "Old News", "X", 0, 0, false, 0, 1, 1, 0, 0);
  Game_Date += 2;

  Run_Empire_End_Of_Turn(1);

  // The intelligence and research ministers each report an empty queue.
  EXPECT_EQ(Log_Titles(1),
            (std::vector<std::string>{"Census", "All Projects Completed", "New Tech Level",
                                      "Intelligence Project - Census developed", "All Projects Completed",
                                      "New System Maps Available", "Ship Abandoned", "Mine constructed",
                                      "Swarm Destroyed"}));
  EXPECT_EQ(Log_Of(1)[4], "All Projects Completed|Technology Minister: We have completed all of our research "
                          "projects. Please specify new ones, sire.");
  EXPECT_EQ(Log_Of(1)[7], "Mine constructed|Production Minister: A new Mine has been built at Terra in the Alpha "
                          "system, sire.");
  // Minerals: 4950 + 100 income - 10 spent, held to the storage of 5000;
  // organics: 500 - 10; radioactives: 100 against an upkeep of 150, the
  // ship abandoned; research and intelligence points spent.
  EXPECT_EQ(Empire.Stored_Amounts[1], 5000);
  EXPECT_EQ(Empire.Stored_Amounts[2], 490);
  EXPECT_EQ(Empire.Stored_Amounts[3], 0);
  EXPECT_EQ(Empire.Stored_Amounts[4], 0);
  EXPECT_EQ(Empire.Stored_Amounts[5], 0);
  EXPECT_EQ(Colony.Get_Facility_Count(), 3);
  EXPECT_EQ(Colony.Construction_Queue->Get_Count(), 0);
  EXPECT_EQ(Empire.Research->Get_Tech_Level(1), 1);
  EXPECT_TRUE(Explored(2, 1));
  EXPECT_EQ(Ships_Left(), std::vector<std::string>{"Terra"});
}

}  // namespace
