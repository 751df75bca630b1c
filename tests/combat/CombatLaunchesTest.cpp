// Carriers launching fighters and drones during a combat, the launched
// groups joining the board, and fighters going home at the end; on the
// fixture game's real carrier with real fighter and drone designs.
#include "combat/CombatLaunches.h"
#include "combat/CombatMovement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatBoarding.h"
#include "combat/CombatEngine.h"
#include "combat/CombatFixtureGame.h"
#include "empires/EmpireLog.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject_UnitGroup.h"

using namespace combat_fixture;

namespace {

class Combat_Launches : public ::testing::Test {
protected:
  void SetUp() override {
    TCombat_Fixture_Game::Open_Combat(List);
    Set_Current_Combat_List(&List);
  }
  void TearDown() override {
    Set_Current_Combat_List(nullptr);
    List.Clear();
  }

  // Empire 1's carrier at (10, 10) and the given number of empire 2's
  // frigates further off.
  uint16_t Carrier_Against(uint16_t Fighters, uint16_t Drones, int32_t Enemy_Ships) {
    TShip& Carrier = Game.Carrier(1, Fighters, Drones);
    const uint16_t Id = TCombat_Fixture_Game::Add_Piece(List, Carrier, 10, 10);
    for (int32_t I = 0; I < Enemy_Ships; ++I)
      TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Build(Game.Designs[2].Lancer, 2), 40, 10 + 2 * I);
    return Id;
  }
  TCombat_Piece& Piece(uint16_t Id) { return *List.Find_Piece(Id); }
  static int32_t Aboard(const TCombat_Piece& Carrier, int32_t Cargo_Kind) {
    const TUnit_List* Units = Carrier.Get_Object()->Get_Cargo()->Get_Units();
    return Units ? Units->Get_Quantity_Of_Kind(Cargo_Kind) : 0;
  }
  // The launched pieces of the launcher: "kind:count" in list order.
  std::vector<std::string> Launched_By(uint16_t Launcher) const {
    std::vector<std::string> Groups;
    for (int32_t I = 1; I <= List.Count(); ++I) {
      const TCombat_Piece& Group = *List.Get_Piece(I);
      if (Group.Launcher_Id == Launcher)
        Groups.push_back(std::to_string(Group.Kind) + ":" + std::to_string(Group.Get_Count()));
    }
    return Groups;
  }

  static constexpr int32_t Cargo_Fighters = 3;
  static constexpr int32_t Cargo_Drones = 6;

  TCombat_Fixture_Game Game{2};
  TCombat_List List;
};

// The carrier launches 5 fighters and 4 drones a combat turn.
TEST_F(Combat_Launches, LaunchesKeepWithinTheTurnsCapacityAndTheGroupSize) {
  struct Case {
    const char* Name;
    uint16_t Fighters, Drones;
    int32_t Enemy_Ships;
    bool Drones_Wanted;  // else fighters
    int32_t Group_Size;  // 0: launch all; -1: by groups of 0
    bool Launched;
    int32_t Left_Aboard;
    std::vector<std::string> Groups;
  };
  const std::vector<std::string> Four_Drones(4, "6:1");  // drones go out one to a group
  const Case Cases[] = {
      {"all fighters, within the capacity", 12, 0, 1, false, 0, true, 7, {"3:5"}},
      {"all fighters, fewer than the capacity", 3, 0, 1, false, 0, true, 0, {"3:3"}},
      {"fighters by twos: the third group takes what is left", 12, 0, 1, false, 2, true, 7, {"3:2", "3:2", "3:1"}},
      {"fighters in groups larger than the capacity", 12, 0, 1, false, 8, true, 7, {"3:5"}},
      {"no fighters aboard", 0, 6, 1, false, 2, false, 0, {}},
      {"group size 0 launches nothing", 12, 0, 1, false, -1, false, 12, {}},
      {"all drones, within the capacity", 0, 10, 1, true, 0, true, 6, Four_Drones},
      {"one drone per hostile ship", 0, 10, 2, true, 1, true, 8, {"6:1", "6:1"}},
      {"three per ship, held to the capacity", 0, 10, 2, true, 3, true, 6, Four_Drones},
      {"two per ship, one ship", 0, 10, 1, true, 2, true, 8, {"6:1", "6:1"}},
      {"no hostile ships: no drones", 0, 10, 0, true, 2, false, 10, {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    List.Clear();
    Reset_Space_Object_List();
    const uint16_t Carrier = Carrier_Against(C.Fighters, C.Drones, C.Enemy_Ships);
    bool Launched = false;
    if (C.Group_Size == 0)
      Launched = C.Drones_Wanted ? Launch_All_Drones(Piece(Carrier)) : Launch_All_Fighters(Piece(Carrier));
    else
      Launched = C.Drones_Wanted ? Launch_Drones(Piece(Carrier), std::max(C.Group_Size, 0))
                                 : Launch_Fighters(Piece(Carrier), std::max(C.Group_Size, 0));
    EXPECT_EQ(Launched, C.Launched);
    EXPECT_EQ(Aboard(Piece(Carrier), C.Drones_Wanted ? Cargo_Drones : Cargo_Fighters), C.Left_Aboard);
    EXPECT_EQ(Launched_By(Carrier), C.Groups);
    int32_t Out = 0;
    for (const std::string& G : C.Groups) Out += std::stoi(G.substr(2));
    EXPECT_EQ(C.Drones_Wanted ? Piece(Carrier).Launched_Drones : Piece(Carrier).Launched_Fighters, Out);
  }
}

TEST_F(Combat_Launches, ASecondLaunchInTheSameTurnUsesWhatCapacityIsLeft) {
  const uint16_t Carrier = Carrier_Against(12, 10, 3);
  ASSERT_TRUE(Launch_Fighters(Piece(Carrier), 3));  // 3 and 2
  EXPECT_FALSE(Launch_Fighters(Piece(Carrier), 3));
  EXPECT_FALSE(Launch_All_Fighters(Piece(Carrier)));
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Fighters), 7);

  // Two drones per hostile ship is 6, held to the 4 of the turn; the drones
  // already out count against the 6.
  ASSERT_TRUE(Launch_Drones(Piece(Carrier), 2));
  EXPECT_EQ(Piece(Carrier).Launched_Drones, 4);
  EXPECT_FALSE(Launch_Drones(Piece(Carrier), 2));

  // A new turn: the capacity is back, but 4 of the 6 drones wanted are out.
  End_Combat_Turn(List);
  ASSERT_TRUE(Launch_Drones(Piece(Carrier), 2));
  EXPECT_EQ(Piece(Carrier).Launched_Drones, 2);
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Drones), 4);
  EXPECT_EQ(Count_Drone_Units(List, 1), 6);
  ASSERT_TRUE(Launch_Fighters(Piece(Carrier), 5));
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Fighters), 2);
}

TEST_F(Combat_Launches, AntiPlanetDronesStayAboardWhenDronesGoOutByGroups) {
  const uint16_t Planet_Drone =
      TCombat_Fixture_Game::Design(1, "Mole", Drone_Hull, {Engine, Engine, Warhead}, 37);
  TShip& Carrier = Game.Carrier(1, 0, 0);
  Carrier.Cargo->Get_Units_Created().Add_Units(Planet_Drone, 3);
  Carrier.Cargo->Get_Units_Created().Add_Units(Game.Designs[1].Gnat, 2);
  const uint16_t Id = TCombat_Fixture_Game::Add_Piece(List, Carrier, 10, 10);
  TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Build(Game.Designs[2].Lancer, 2), 40, 10);
  ASSERT_TRUE(Launch_Drones(Piece(Id), 4));
  EXPECT_EQ(Launched_By(Id), (std::vector<std::string>{"6:1", "6:1"}));
  EXPECT_EQ(Aboard(Piece(Id), Cargo_Drones), 3);
  // Launching all takes them regardless of their type.
  End_Combat_Turn(List);
  ASSERT_TRUE(Launch_All_Drones(Piece(Id)));
  EXPECT_EQ(Aboard(Piece(Id), Cargo_Drones), 0);
}

TEST_F(Combat_Launches, LaunchedGroupsJoinBesideTheirLauncher) {
  const uint16_t Carrier = Carrier_Against(4, 2, 1);
  const uint16_t Enemy = List.Get_Piece(2)->Piece_Id;
  const int32_t Before = List.Count();
  ASSERT_TRUE(Launch_All_Fighters(Piece(Carrier)));
  ASSERT_TRUE(Launch_All_Drones(Piece(Carrier)));
  ASSERT_EQ(List.Count(), Before + 3);
  for (int32_t I = Before + 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Group = *List.Get_Piece(I);
    EXPECT_EQ(Group.Kind, I == Before + 1 ? Piece_Fighters : Piece_Drones);
    EXPECT_EQ(Group.Owner, 1);
    EXPECT_EQ(Group.Launcher_Id, Carrier);
    EXPECT_EQ(Group.Distance_To_Cell(10, 10), 1);  // the carrier's own square is taken
    ASSERT_NE(Group.Get_Object(), nullptr);
    EXPECT_EQ(Group.Get_Object()->Get_Owner(), 1);
    if (Group.Kind == Piece_Drones) {
      EXPECT_EQ(Group.Target_Id, Enemy);  // the only ship they may attack
      EXPECT_GT(Group.Max_Movement, 0);
      EXPECT_EQ(Group.Movement_Left, Group.Max_Movement);
    }
  }
  // Each drone booked its warhead on the target.
  EXPECT_EQ(Piece(Enemy).Planned_Damage, 2 * 60);
  // Launched groups are no participants of the report.
  EXPECT_EQ(List.Report->Ship_Names[1].size(), 1u);
}

TEST_F(Combat_Launches, AddLaunchedGroupsTakesTheOwnersObjectsNotYetOnTheBoard) {
  const uint16_t Carrier = Carrier_Against(6, 0, 1);
  // Fighter groups of empires 1 and 2 already in the sector but not
  // fighting: only the launcher's owner's joins.
  TShip& Other_Carrier = Game.Carrier(1, 2, 0);
  TShip& Their_Carrier = Game.Carrier(2, 2, 0);
  TCombat_Fixture_Game::Add_Piece(List, Other_Carrier, 20, 20);
  TCombat_Fixture_Game::Add_Piece(List, Their_Carrier, 30, 20);
  TWordList Ids;
  Launch_Budget Budget;
  bool Warned = false;
  for (TShip* From : {&Other_Carrier, &Their_Carrier})
    ASSERT_EQ(Launch_Cargo_Units(From->Id, 1, 2, Space_Object_List(), &Ids, Combat_System, Combat_Sector, 0, false,
                                 Budget, true, true, Warned,
                                 Space_Object_List().Count_Empire_Units_In_Space(From->Get_Owner())),
              2);
  const int32_t Before = List.Count();
  Add_Launched_Groups(List, 1, Carrier, 10, 10);
  ASSERT_EQ(List.Count(), Before + 1);
  EXPECT_EQ(List.Get_Piece(Before + 1)->Get_Object()->Get_Owner(), 1);
  EXPECT_EQ(List.Get_Piece(Before + 1)->Launcher_Id, Carrier);
  Add_Launched_Groups(List, 1, Carrier, 10, 10);  // nothing new
  EXPECT_EQ(List.Count(), Before + 1);
}

// A ship boarded by the drones' own side is no target of theirs any more:
// they choose again instead of trying to ram a friend, also when an order
// sent them after it.
TEST_F(Combat_Launches, DronesAimedAtAShipTheirSideCapturesChooseAgain) {
  for (const bool Other_Enemy : {true, false}) {
    SCOPED_TRACE(Other_Enemy ? "another enemy ship" : "no other enemy");
    List.Clear();
    Reset_Space_Object_List();
    const uint16_t Carrier = Carrier_Against(0, 1, 0);
    const uint16_t Prize =
        TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Build(Game.Designs[2].Lancer, 2), 30, 10);
    const uint16_t Corsair =
        TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Build(Game.Designs[1].Corsair, 1), 31, 10);
    ASSERT_TRUE(Launch_All_Drones(Piece(Carrier)));
    const uint16_t Drones = List.Get_Piece(List.Count())->Piece_Id;
    ASSERT_EQ(Piece(Drones).Target_Id, Prize);  // the only ship of theirs
    Piece(Drones).Get_Object()->Get_Orders()->Add_Order(Order_Seek_After, Combat_System, Combat_Sector, 0,
                                                        Piece(Prize).Get_Object_Id(), "");
    const uint16_t Other =
        Other_Enemy
            ? TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Build(Game.Designs[2].Lancer, 2), 50, 10)
            : 0;
    Capture_Ship(nullptr, TCombat_Hooks{}, Corsair, Prize);
    ASSERT_EQ(Piece(Prize).Owner, 1);
    EXPECT_EQ(Piece(Drones).Target_Id, Other);
  }
}

TEST_F(Combat_Launches, PiecesWithoutCargoLaunchNothing) {
  const uint16_t Frigate =
      TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Build(Game.Designs[1].Lancer, 1), 10, 10);
  TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Build(Game.Designs[2].Lancer, 2), 40, 10);
  EXPECT_FALSE(Carries_Fighters(Piece(Frigate)));
  EXPECT_FALSE(Launch_All_Fighters(Piece(Frigate)));
  EXPECT_FALSE(Launch_Fighters(Piece(Frigate), 2));
  EXPECT_FALSE(Launch_Drones(Piece(Frigate), 2));
  EXPECT_FALSE(Recover_Units(Piece(Frigate)));
}

// Fighters come home, drones do not; a recovered group's piece keeps no
// pointer to the object that went back into the hold.
TEST_F(Combat_Launches, RecoveryBringsFightersHomeAndForgetsTheirObjects) {
  const uint16_t Carrier = Carrier_Against(8, 3, 1);
  ASSERT_TRUE(Launch_Fighters(Piece(Carrier), 2));  // 2, 2, 1
  ASSERT_TRUE(Launch_All_Drones(Piece(Carrier)));
  EXPECT_TRUE(Carries_Fighters(Piece(Carrier)));
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Fighters), 3);
  std::vector<uint16_t> Fighter_Pieces;
  for (int32_t I = 1; I <= List.Count(); ++I)
    if (List.Get_Piece(I)->Kind == Piece_Fighters) Fighter_Pieces.push_back(List.Get_Piece(I)->Piece_Id);
  ASSERT_EQ(Fighter_Pieces.size(), 3u);

  EXPECT_TRUE(Recover_Units(Piece(Carrier)));
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Fighters), 8);
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Drones), 0);
  for (uint16_t Id : Fighter_Pieces) {
    ASSERT_NE(List.Find_Piece(Id), nullptr);  // the pieces stay
    EXPECT_EQ(Piece(Id).Get_Object(), nullptr);
  }
  EXPECT_EQ(Space_Object_List().Count_Units_At(1, Combat_System, Combat_Sector, Object_Type_Fighter_Group), 0);
  EXPECT_EQ(Space_Object_List().Count_Units_At(1, Combat_System, Combat_Sector, Object_Type_Drone_Group), 3);
  EXPECT_FALSE(Recover_Units(Piece(Carrier)));  // nothing more to take back
}

TEST_F(Combat_Launches, RecoveryTakesOnlyTheCarriersOwnGroups) {
  const uint16_t Carrier = Carrier_Against(4, 0, 1);
  const uint16_t Second = TCombat_Fixture_Game::Add_Piece(List, Game.Carrier(1, 4, 0), 12, 10);
  ASSERT_TRUE(Launch_All_Fighters(Piece(Carrier)));
  ASSERT_TRUE(Launch_All_Fighters(Piece(Second)));
  EXPECT_TRUE(Recover_Units(Piece(Second)));
  EXPECT_EQ(Aboard(Piece(Second), Cargo_Fighters), 4);
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Fighters), 0);
  EXPECT_TRUE(Recover_Units(Piece(Carrier)));
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Fighters), 4);
}

// At the end of the combat the fighters are back aboard and only real
// survivors are reported: the recovered groups are gone from the registry.
TEST_F(Combat_Launches, FinishingTheCombatReturnsFightersAndReportsOnlySurvivors) {
  const uint16_t Carrier = Carrier_Against(6, 0, 1);
  ASSERT_TRUE(Launch_Fighters(Piece(Carrier), 3));
  std::string Group_Name;
  for (int32_t I = 1; I <= List.Count(); ++I)
    if (List.Get_Piece(I)->Kind == Piece_Fighters) Group_Name = List.Get_Piece(I)->Get_Name();
  ASSERT_FALSE(Group_Name.empty());
  Finish_Combat(List);
  EXPECT_EQ(Aboard(Piece(Carrier), Cargo_Fighters), 6);
  const std::vector<std::string>& Names = List.Report->Ship_Names[1];
  EXPECT_EQ(std::count(Names.begin(), Names.end(), Group_Name), 0);
  EXPECT_EQ(std::count(Names.begin(), Names.end(), Piece(Carrier).Get_Name()), 1);
}

// A computer's carrier launches before anything of its side moves: the
// first carrier to launch ends the walk over the pieces, and a stratagem
// without a group size launches all it can this turn.
TEST_F(Combat_Launches, AComputerCarrierLaunchesBeforeItsSideMoves) {
  const uint16_t Carrier = Carrier_Against(12, 0, 1);
  TCombat_Map Threat{};
  Build_Threat_Map(1, Threat);
  const TComputer_Action Action = Choose_Computer_Action(1, Threat, false);
  EXPECT_TRUE(Action.Fighters_Launched);
  EXPECT_FALSE(Action.Drones_Launched);
  EXPECT_EQ(Launched_By(Carrier), (std::vector<std::string>{std::to_string(Piece_Fighters) + ":5"}));
  // Without movement the carrier is not asked again; its fighters move.
  Piece(Carrier).Movement_Left = 0;
  const TComputer_Action Next = Choose_Computer_Action(1, Threat, false);
  EXPECT_NE(Next.Piece_Id, Carrier);
  EXPECT_FALSE(Next.Fighters_Launched);  // this turn's capacity is used
}

}  // namespace
