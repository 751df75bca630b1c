// The minister passes in a small real game (shipped rules and AI scripts):
// host turns whose empires are played by their ministers, where both passes
// run for every empire, every orders pass before every construction pass,
// and the picture and budget a pass draws of real colonies and ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/AITables.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "empires/EmpirePolitics.h"
#include "empires/PlanetOwner.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "foundation/VehicleSizes.h"
#include "foundation/ShipComponents.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SystemFigures.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/PlayerPlacement.h"
#include "ai/MinisterGameWorld.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"

using namespace setup_test;

namespace {

// Three empires in a chain of three systems: two computer players and a
// human who sends no orders, so his ministers stand in for the turn.
class Minister_Host_Turn : public Minister_Game_World {
protected:
  void SetUp() override {
    Minister_Game_World::SetUp();
    Make_Systems(3);
    Link(1, 2);
    Link(2, 3);
    Make_Empires(3);
    Empire(1).Set_Race("Aumrethi");
    Empire(2).Set_Race("Corvash");
    // Computer players before their set-up, which gives them the
    // stratagems of their scripts.
    for (uint8_t P = 1; P <= 2; ++P) {
      Empire(P).Computer_Controlled = true;
      Empire(P).Ministers->Switch_All_On();
    }
    Place_Players();
    Start_Hosted_Game("Council");
  }
};

// A plain frigate of the player: an attack ship to the ministers.
uint16_t Picket_Design(uint8_t Player) {
  auto Numbered = [](const auto& Table, const std::string& Name) {
    for (int32_t N = 1; N <= Table.Count(); ++N)
      if (Table[N].Name == Name) return static_cast<uint16_t>(N);
    return uint16_t{0};
  };
  TVehicle_Design Draft;
  Draft.Set_Owner(Player);
  Draft.Set_Name("Picket");
  Draft.Set_Turn_Created(Game_Date);
  Draft.Set_Vehicle_Size(Numbered(Vehicle_Sizes, "Frigate"));
  for (const char* Part : {"Command Bridge", "Life Support Module", "Crew Quarters", "Ion Thruster I"})
    Draft.Add_Component(Numbered(Ship_Components, Part), 0);
  Draft.Update_Cost_And_Speed();
  return Vehicle_Designs.Append_Design(Draft).Get_Id();
}

// Each queue's items as (kind, id, quantity).
using TQueue_Items = std::vector<std::array<int32_t, 3>>;
std::map<uint16_t, TQueue_Items> Queue_Contents(uint8_t Player) {
  std::map<uint16_t, TQueue_Items> Contents;
  for (TSpace_Object* X : Space_Object_List().Objects()) {
    if (X->Get_Owner() != Player || !X->Has_Construction_Queue()) continue;
    const TConstruction_Queue& Q = *X->Get_Construction_Queue();
    TQueue_Items& Items = Contents[X->Id];
    for (int32_t N = 1; N <= Q.Get_Count(); ++N)
      Items.push_back({Q.Get_Item(N)->Kind, Q.Get_Item(N)->Item_Id, Q.Get_Item(N)->Quantity});
  }
  return Contents;
}

// What the turn appended to each queue: the items after those left of the
// queue before it (the turn finishes items at the front only).
std::vector<std::pair<uint16_t, int32_t>> New_Items(const std::map<uint16_t, TQueue_Items>& Before, uint8_t Player) {
  std::vector<std::pair<uint16_t, int32_t>> Added;  // (holder, position)
  for (const auto& [Id, After] : Queue_Contents(Player)) {
    const auto Old = Before.find(Id);
    const TQueue_Items Empty;
    const TQueue_Items& Was = Old == Before.end() ? Empty : Old->second;
    size_t Kept = std::min(Was.size(), After.size());
    while (Kept > 0 && !std::equal(Was.end() - static_cast<std::ptrdiff_t>(Kept), Was.end(), After.begin())) --Kept;
    for (size_t N = Kept; N < After.size(); ++N) Added.emplace_back(Id, static_cast<int32_t>(N + 1));
  }
  return Added;
}

TEST_F(Minister_Host_Turn, TwentyTurnsPlayedByTheMinistersStayWithinTheirBudgets) {
  Random_State = 2026;
  for (uint8_t P = 1; P <= 3; ++P) Picket_Design(P);  // something to buy
  // The two computer players know each other, at war, and every system.
  for (auto [A, B] : {std::pair<uint8_t, uint8_t>{1, 2}, {2, 1}}) Empire(A).Politics->Set_Treaty(B, Treaty_War, false);
  for (uint8_t P = 1; P <= 3; ++P)
    for (int32_t S = 1; S <= 3; ++S) System_List().Get_System(S)->Set_Explored_By(P, true);
  std::array<int32_t, 4> Changes{};
  int32_t Purchases = 0;
  for (int32_t Turn = 1; Turn <= 20; ++Turn) {
    SCOPED_TRACE(Turn);
    std::array<uint16_t, 4> Turns_In_Mode{};
    std::array<uint8_t, 4> Mode{};
    std::array<std::map<uint16_t, TQueue_Items>, 4> Queues;
    for (uint8_t P = 1; P <= 3; ++P) {
      Turns_In_Mode[P] = Empire(P).Ministers->Mind.Turns_In_Mode;
      Mode[P] = Empire(P).Ministers->Mind.Mode;
      Queues[P] = Queue_Contents(P);
    }
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
    EXPECT_EQ(Game_Date, 24000 + Turn);
    EXPECT_TRUE(File_Exists(Name));

    EXPECT_EQ(AI_Working_Lists(), nullptr) << "each construction pass frees the lists";
    for (uint8_t P = 1; P <= 3; ++P) {
      SCOPED_TRACE(static_cast<int>(P));
      const TMinisters& M = *Empire(P).Ministers;
      EXPECT_GE(M.Own_Colony_Count, 1);
      EXPECT_GT(M.Income[1], 0);
      // One step of the mind a turn: a count on, or a change with its reason.
      if (M.Mind.Mode == Mode[P]) {
        EXPECT_EQ(M.Mind.Reason, "");
        EXPECT_EQ(M.Mind.Turns_In_Mode, Turns_In_Mode[P] + 1);
      } else {
        EXPECT_NE(M.Mind.Reason, "");
        EXPECT_EQ(M.Mind.Turns_In_Mode, 0);
        ++Changes[P];
      }
      // The vehicle purchases go on only while some budget is left: all of
      // them but the last take less than the empire earns less its upkeep.
      const double Bonus = Empire(P).Computer_Controlled ? Game_Options().Get_Computer_Bonus_Multiplier() : 1.0;
      TResource_Amounts Trade{}, Tribute{};
      Empire(P).Politics->Get_Total_Trade_Income(Trade);
      Empire(P).Politics->Get_Total_Tribute_Received(Tribute);
      std::array<int64_t, 3> Spent{}, Last{};
      std::set<uint16_t> Holders;
      for (const auto& [Holder, Position] : New_Items(Queues[P], P)) {
        const TConstruction_Queue& Q = *Object(Holder).Get_Construction_Queue();
        // Facilities and upgrades are the facility minister's, on a budget of its own.
        if (Q.Get_Item(Position)->Kind != Queue_Item_Vehicle) continue;
        // A second purchase on one queue waits behind the first: this turn
        // the queue's rate goes to the first one.
        if (!Holders.insert(Holder).second) continue;
        Last = {};
        const TResource_Amounts Spending = Q.Get_Item_Spending(*Q.Get_Item(Position));
        for (size_t R = 0; R < 3; ++R) {
          Spent[R] += Spending[R];
          Last[R] = Spending[R];
        }
        ++Purchases;
      }
      bool Within = true;
      for (size_t R = 0; R < 3; ++R) {
        const int64_t Earned = Round_To_Int(Bonus * M.Statistics.Production[R + 1]) + Trade[R] + Tribute[R] -
                               M.Maintenance[R];
        Within = Within && Spent[R] - Last[R] < std::max<int64_t>(Earned, 1);
      }
      EXPECT_TRUE(Within) << Spent[0] << " " << Spent[1] << " " << Spent[2];
    }
    // The absent human gets his own switches back.
    EXPECT_FALSE(Empire(3).Ministers->Any_Minister_On());
    EXPECT_FALSE(Empire(3).Ministers->AI_Takes_Over);
  }
  EXPECT_GT(Purchases, 0);
  EXPECT_GT(Changes[1] + Changes[2], 0) << "enemies at war change their minds";
  // Each empire is played by its own race's settings, the human's race
  // having none of its own by the default ones.
  auto Settings_Of = [](uint8_t P) { return Lower_Case(Slash_Path(Empires()[P]->Ministers->Get_Settings_File())); };
  EXPECT_NE(Settings_Of(1).find("races/aumrethi/aumrethi_ai_settings.txt"), std::string::npos) << Settings_Of(1);
  EXPECT_NE(Settings_Of(2).find("races/corvash/corvash_ai_settings.txt"), std::string::npos) << Settings_Of(2);
  EXPECT_NE(Settings_Of(3).find("ai/default_ai_settings.txt"), std::string::npos) << Settings_Of(3);
  EXPECT_EQ(Shown_Error_Lines(), std::vector<std::string>{});
}

// An absent player who forbade changes while away: his ministers stand in,
// bring their picture and mind up to date, and change nothing.
TEST_F(Minister_Host_Turn, AnAbsentPlayerWhoForbidsChangesOnlyHasHisMindStepped) {
  Empire(3).Ministers->No_AI_Changes_When_Absent = true;
  auto Queued = [](uint8_t Player) {
    int32_t N = 0;
    const TWordList& Ids = Empires()[Player]->Construction_Queues->Get_Queue_Objects();
    for (int32_t I = 1; I <= Ids.Count(); ++I)
      if (TSpace_Object* X = Space_Object_List().Get_Object(Ids.Get(I)))
        if (TConstruction_Queue* Q = X->Get_Construction_Queue()) N += Q->Get_Count();
    return N;
  };
  const int32_t Before = Queued(3);
  std::string Name;
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  EXPECT_EQ(Empire(3).Ministers->Mind.Turns_In_Mode + (Empire(3).Ministers->Mind.Reason.empty() ? 0 : 1), 1);
  EXPECT_GT(Empire(3).Ministers->Income[1], 0);
  EXPECT_GE(Empire(3).Ministers->Own_Colony_Count, 1);
  EXPECT_LE(Queued(3), Before) << "nothing bought for him";
}

// A free sector of the system, counting down from the last.
uint8_t Free_Sector(uint8_t System) {
  for (int32_t Sector = 168; Sector >= 0; --Sector) {
    bool Used = false;
    for (TSpace_Object* X : Space_Object_List().Objects())
      Used = Used || (X->System == System && X->Sector == Sector);
    if (!Used) return static_cast<uint8_t>(Sector);
  }
  return 170;
}

// A ship whose fighting strength is given.
class TArmed_Ship : public TShip {
public:
  double Strength = 0.0;
  double Get_Combat_Strength() const override { return Strength; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TArmed_Ship>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TShip::Assign(Source, New_Id);
    Strength = dynamic_cast<const TArmed_Ship&>(Source).Strength;
  }
};

// A finished ship of the player, of a design of that AI type.
uint16_t Armed_Ship(uint8_t Player, uint8_t System, uint8_t Sector, double Strength, uint16_t Design_Type = 0) {
  TArmed_Ship Ship;
  Ship.Owner = Player;
  Ship.Status = Ship_Status_Normal;
  TVehicle_Design Design;  // a ship is in play with a design
  Design.Set_Owner(Player);
  Design.Set_Type_Id(Design_Type);
  Ship.Design_Id = Vehicle_Designs.Append_Design(Design).Get_Id();
  Ship.Strength = Strength;
  Ship.Set_Location(System, Sector);
  return Space_Object_List().Add_Object(Ship);
}

// The same, unarmed, at the player's home.
uint16_t New_Ship(uint8_t Player, uint16_t Design_Type = 0) {
  return Armed_Ship(Player, Empires()[Player]->Home_System, Empires()[Player]->Home_Sector, 0.0, Design_Type);
}

// Position of Id in the list, 0 when absent.
int32_t Place_In(const TWordList& List, uint16_t Id) {
  for (int32_t I = 1; I <= List.Count(); ++I)
    if (List.Get(I) == Id) return I;
  return 0;
}

// Planets a vehicle the ministers command is sent to colonise stay off the
// list; a human's own ship that they do not command does not keep one off.
// Among the rest, planets where no enemy is come first, and of two alike the
// one whose air the race breathes.
TEST_F(Minister_Host_Turn, ColonisationCandidatesSkipCommandedTargetsAndPutSafeBreathableWorldsFirst) {
  for (uint8_t P : {1, 3})
    for (int32_t S = 1; S <= 3; ++S) System_List().Get_System(S)->Set_Explored_By(P, true);
  for (uint8_t P : {1, 3}) Empire(P).Set_AI_Difficulty(2);  // every random chance says yes
  const uint8_t Home = Empire(1).Home_System;
  const uint8_t Rival_Home = Empire(2).Home_System;
  const uint16_t Sent_For = Add_Planet(Home, Free_Sector(Home), Home_Types.front(), "Sent For");
  ASSERT_NE(Foreign_Air_Type, 0);
  const uint16_t Foreign = Add_Planet(Home, Free_Sector(Home), Foreign_Air_Type, "Foreign");
  const uint16_t Breathable = Add_Planet(Home, Free_Sector(Home), Home_Types.front(), "Breathable");
  const uint16_t Contested = Add_Planet(Rival_Home, Free_Sector(Rival_Home), Home_Types.front(), "Contested");
  const uint16_t Colony_Ship = New_Ship(1);
  const uint16_t Human_Ship = New_Ship(3);
  ASSERT_NE(Colony_Ship, Human_Ship);
  for (uint16_t Ship : {Colony_Ship, Human_Ship})
    Object(Ship).Get_Orders()->Add_Order(Order_Colonize, Home, Object(Sent_For).Sector, 0, Sent_For, "");

  Empire(1).Ministers->Build_Working_Lists();
  const TWordList& Computer_List = AI_Working_Lists()->AI_Colonisation_List;
  EXPECT_EQ(Place_In(Computer_List, Sent_For), 0);

  ASSERT_NE(Place_In(Computer_List, Breathable), 0);
  EXPECT_LT(Place_In(Computer_List, Breathable), Place_In(Computer_List, Foreign));
  EXPECT_LT(Place_In(Computer_List, Foreign), Place_In(Computer_List, Contested)) << "an enemy's home comes last";

  ASSERT_FALSE(Object(Human_Ship).Get_Minister_Control());
  Empire(3).Ministers->Build_Working_Lists();
  EXPECT_NE(Place_In(AI_Working_Lists()->AI_Colonisation_List, Sent_For), 0);
}

// Every warp point out of an explored system into an unexplored one is
// frontier; it is border too unless a commanded attack ship already heads
// there; a claimed system's frontier is listed once per warp point.
TEST_F(Minister_Host_Turn, FrontierWarpPointsAreBorderUnlessAnAttackShipHeadsThere) {
  const uint8_t Home = Empire(1).Home_System;
  TSystem& System = *System_List().Get_System(Home);
  for (int32_t S = 1; S <= 3; ++S) System_List().Get_System(S)->Set_Explored_By(1, S == Home);
  System.Set_Claimed_By(1, true);
  const int32_t Warps = System.Get_Warp_Point_Count();
  ASSERT_GE(Warps, 1);
  const uint8_t Watched = System.Get_Warp_Point_Sector(1);
  const uint16_t Scout = New_Ship(1, AI_Design_Attack_Ship);
  Object(Scout).Get_Orders()->Add_Order(Order_Move_To, Home, Watched, 0, 0, "");
  // Another kind of ship heading for the other one changes nothing.
  const uint16_t Escort = New_Ship(1, 2);
  if (Warps > 1) Object(Escort).Get_Orders()->Add_Order(Order_Move_To, Home, System.Get_Warp_Point_Sector(2), 0, 0, "");

  Empire(1).Ministers->Build_Working_Lists();
  const TAI_Working_Lists& L = *AI_Working_Lists();
  ASSERT_EQ(L.AI_Frontier_Systems.Count(), Warps);
  ASSERT_EQ(L.AI_Claimed_Frontier.Count(), Warps);
  ASSERT_EQ(L.AI_Border_Systems.Count(), Warps - 1);
  for (int32_t W = 1; W <= Warps; ++W) {
    EXPECT_EQ(L.AI_Frontier_Systems.Get(W), Home);
    EXPECT_EQ(L.AI_Frontier_Sectors.Get(W), System.Get_Warp_Point_Sector(W));
    const TSpace_Object* Warp = Space_Object_List().Get_Object(L.AI_Frontier_Warp_Points.Get(W));
    ASSERT_NE(Warp, nullptr);
    EXPECT_EQ(Warp->Get_Object_Type(), Object_Type_Warp_Point);
    EXPECT_EQ(Warp->Sector, System.Get_Warp_Point_Sector(W));
    EXPECT_EQ(L.AI_Claimed_Frontier.Get(W), Home);
  }
  for (int32_t B = 1; B <= L.AI_Border_Sectors.Count(); ++B) EXPECT_NE(L.AI_Border_Sectors.Get(B), Watched);
}

// Income is the production times the computer bonus plus what trading
// partners give; what is left to spend takes off maintenance and queues.
TEST_F(Minister_Host_Turn, IncomeAddsTradeWithAlliesToTheBonusedProduction) {
  Game_Options().Computer_Bonus = 3;  // times 3
  Empire(1).Politics->Set_Treaty(2, Treaty_Trade_Alliance, false);
  Empire(2).Politics->Set_Treaty(1, Treaty_Trade_Alliance, false);
  for (int32_t Turn = 1; Turn <= 10; ++Turn) Empire(1).Politics->Increment_Treaty_Age(2);
  Empire(1).Ministers->Run_Orders_Pass();
  const TMinisters& M = *Empire(1).Ministers;
  TColony_Statistics Partner;
  Get_Empire_Statistics(System_List(), 2, false, Partner);
  for (int32_t R = 1; R <= 3; ++R) {
    SCOPED_TRACE(R);
    EXPECT_EQ(M.Trade_Gains[2][R], Empire(1).Politics->Get_Trade_Amount(2, Partner.Production[R]));
    EXPECT_EQ(M.Trade_Gains[3][R], 0) << "no treaty, no trade";
    EXPECT_EQ(M.Income[R], static_cast<int32_t>(3 * M.Statistics.Production[R]) + M.Trade_Gains[2][R]);
    EXPECT_EQ(M.Spendable[R], M.Income[R] - M.Maintenance[R - 1] - M.Queue_Spending[R - 1]);
  }
  EXPECT_GT(M.Trade_Gains[2][1], 0);
}

// A rival's colony is worth the foreign strength in its sector plus its
// whole ground defence, population included, not only its troops.
TEST_F(Minister_Host_Turn, EnemyColoniesCountTheirWholeGroundDefence) {
  for (int32_t S = 1; S <= 3; ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
  Empire(1).Set_AI_Difficulty(2);  // every random chance says yes
  // Ships at the rivals' homes: theirs count, the empire's own do not, nor
  // one at the same sector number of another system.
  const uint8_t Rival_System = Empire(2).Home_System;
  const uint8_t Rival_Sector = Empire(2).Home_Sector;
  Armed_Ship(2, Rival_System, Rival_Sector, 3.5);
  Armed_Ship(3, Rival_System, Rival_Sector, 0.25);
  Armed_Ship(1, Rival_System, Rival_Sector, 100.0);
  Armed_Ship(3, Empire(1).Home_System, Rival_Sector, 40.0);
  Armed_Ship(3, Empire(3).Home_System, Empire(3).Home_Sector, 1.75);
  Empire(1).Ministers->Build_Working_Lists();
  const TAI_Working_Lists& L = *AI_Working_Lists();
  ASSERT_EQ(L.AI_Enemy_Colonies.Count(), 2);
  for (int32_t I = 1; I <= 2; ++I) {
    const auto& Entry = *L.AI_Enemy_Colonies.Get_Entry(I);
    TSpace_Object& Planet = Object(Entry.Object_Id);
    const TPlanet_Owner& Colony = *Planet.Get_Planet_Owner();
    ASSERT_GT(Colony.Population->Get_Total(), 100) << "a fixture home world has people";
    double Foreign = 0.0;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (X->Get_Owner() != 1 && X->System == Planet.System && X->Sector == Planet.Sector)
        Foreign += X->Get_Combat_Strength();
    EXPECT_DOUBLE_EQ(Entry.Value, Foreign + Colony.Get_Defense_Strength(false)) << Planet.Get_Owner();
    EXPECT_GE(Foreign, Planet.Get_Owner() == 2 ? 3.75 : 1.75);
    EXPECT_LT(Foreign, 40.0);
  }
}

// The orders and construction passes sum the maintenance and count the
// scores' vehicles on their working lists' walk: the figures are the ones
// the sums of their own give.
TEST_F(Minister_Host_Turn, PassesSumMaintenanceAndScoresAsTheirOwnWalksDo) {
  for (uint8_t P = 1; P <= 3; ++P) {
    const uint16_t Design = Picket_Design(P);
    for (int32_t N = 0; N < 6; ++N) {
      TShip Draft_Ship;
      Draft_Ship.Set_Default_Name(P, Design, Empire(static_cast<uint8_t>(1 + N % 3)).Home_System,
                                  static_cast<uint8_t>(10 * N), 0.0, false, 0);
      Draft_Ship.Reset_Damage();
      TShip& Ship = static_cast<TShip&>(Object(Space_Object_List().Add_Object(Draft_Ship)));
      if (N == 1) Ship.Set_Mothballed(true);
      if (N == 2) Ship.Damage_Bits.Set_Bit(0, true);
    }
  }
  TMinisters& M = *Empire(1).Ministers;
  TResource_Amounts All{}, Limit{};
  Space_Object_List().Get_Empire_Maintenance_Both(1, All, Limit);
  ASSERT_GT(All[0], 0);
  M.Compute_Score_Ratios();
  const auto Scores = M.Scores;
  const auto Ratios = M.Score_Ratios;
  M.Maintenance = {};
  M.Limit_Maintenance = {};
  M.Run_Orders_Pass();
  EXPECT_EQ(M.Maintenance, All);
  EXPECT_EQ(M.Limit_Maintenance, Limit);
  EXPECT_EQ(M.Scores, Scores);
  EXPECT_EQ(M.Score_Ratios, Ratios);

  TMinisters::Free_Working_Lists();  // the construction pass builds its own
  M.Maintenance = {};
  M.Limit_Maintenance = {};
  M.Run_Construction_Pass();
  EXPECT_EQ(M.Maintenance, All);
  EXPECT_EQ(M.Limit_Maintenance, Limit);
}

}  // namespace
