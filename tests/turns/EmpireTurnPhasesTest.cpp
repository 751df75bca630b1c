#include "turns/EmpireTurnPhases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/CombatServices.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/StoredAmounts.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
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
  TScoped_Links<TTurn_Phase_Links> Scope;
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
    Turn_Phase_Links().Open_Empire_Log = [&] { ++Logs_Opened; };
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

}  // namespace
