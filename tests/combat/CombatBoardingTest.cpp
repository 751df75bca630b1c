/*
 * Checks ramming, ship capture and troop drops by setting up pieces on a combat list, making the
 * one call under test, and comparing what it left behind. The ramming and boarding tests are
 * tables: each row clears the list and the objects, builds an attacker and a target, and then
 * reads the hits the fake objects recorded, the interface messages, the explosions passed to the
 * hook and, for captures, the combat log file. The troop tests use planets held in the global
 * object list instead of fakes, because a landing changes colony state. Several inputs are
 * globals, such as the game settings, message log, turn log and current combat list, so fixtures
 * and rows set or clear them before the call that depends on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatBoarding.h"
#include "combat/CombatHooks.h"
#include "combat/CombatTestWorld.h"
#include "combat/CombtLog.h"
#include "empires/ColonyWorld.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "galaxy/UnitsWorld.h"

namespace {

using namespace combat_test;

constexpr uint16_t Self_Destruct_Ability = 96;

// Stands in for a ship whose boarding strengths are plain fields, so a row sets attack and defence
// directly and no crew or components need building. Both start at 0, which means an object left
// untouched has no boarding parties.
class Boarding_Object : public Fake_Object {
public:
  int32_t Get_Boarding_Attack() const override { return Attack; }
  int32_t Get_Boarding_Defense() const override { return Defense; }
  // Experience stops at zero instead of going negative. The capture test starts the target at 1500
  // and expects 500, so the floor is not reached there.
  void Reduce_Experience(double Amount) override { Experience = std::max(0.0, Experience - Amount); }
  int32_t Attack = 0;
  int32_t Defense = 0;
};

class CombatBoarding : public Combat_World {
protected:
  void SetUp() override {
    // The base set-up runs first, since this fixture builds on the world it prepares; tear-down
    // goes the other way and ends with the base.
    Combat_World::SetUp();
    Headless_Interface_Log().Clear();
    // The hook stores a copy of each ram result, so a test can count the explosions and inspect
    // them after the call returns. It captures the fixture, which owns both the hook table and the
    // vector.
    Hooks.Hook_Explosion = [this](const TRam_Result& Ram) { Explosions.push_back(Ram); };
  }
  void TearDown() override {
    Headless_Interface_Log().Clear();
    Combat_World::TearDown();
  }
  // Returns a reference that stays valid when more objects are made: growth of the vector moves
  // the unique pointers, not the objects they own. Tests rely on this by holding the attacker
  // while creating the target. Current and maximum structure are set equal, so the object starts
  // undamaged.
  Boarding_Object& Object(uint8_t Owner, int32_t Structure) {
    auto& Made = Objects.emplace_back(std::make_unique<Boarding_Object>());
    Made->Owner = Owner;
    Made->Structure = Made->Max_Structure = Structure;
    return *Made;
  }
  // Folds each recorded message into "Title: Text", so that one comparison with a vector checks
  // the number of messages, their order, the titles and the wording.
  std::vector<std::string> Messages() const {
    std::vector<std::string> Texts;
    for (const TRecorded_Message& M : Headless_Interface_Log().Messages) Texts.push_back(M.Title + ": " + M.Text);
    return Texts;
  }

  std::vector<std::unique_ptr<Boarding_Object>> Objects;
  TCombat_Hooks Hooks;
  std::vector<TRam_Result> Explosions;
};

using Hit_List = std::vector<std::pair<uint8_t, int32_t>>;

// ------------------------------------------------------------------ ramming

TEST_F(CombatBoarding, RamDamageBothWays) {
  // The source is the piece that rams. Each hit is a damage type followed by an amount: with
  // source structure 100 at 60 percent, the target records {1, 60}, while the source records type
  // 28 with the target's structure, 200.
  struct Case {
    const char* What;
    uint8_t Source_Kind, Target_Kind;
    int32_t Source_Structure, Target_Structure;
    Hit_List Target_Hits, Source_Hits;
    bool Source_Left, Target_Left;
    bool Explosion_Shows_Source;
    // Kept apart from the hit lists because the two can differ: the drones record a hit of 500000,
    // yet the explosion reports 1000, the structure of the ship they struck.
    int32_t Explosion_Damage;
    // Rows that omit this value run at 60 percent; the rounding row overrides it with 50.
    int32_t Source_Percent = 60;
  };
  const Case Cases[] = {
      // 60% of the rammer's 100 against all of the target's 200.
      {"into a stronger ship", Piece_Ship, Piece_Ship, 100, 200, {{1, 60}}, {{28, 200}}, false, true, true, 200},
      {"into a weaker ship", Piece_Ship, Piece_Ship, 1000, 100, {{1, 600}}, {{28, 100}}, true, false, false, 600},
      // The planet takes a quarter; the rammer is crushed.
      {"into a planet", Piece_Ship, Piece_Planet, 100, 1000, {{1, 15}}, {{28, 500000}}, false, true, true, 500000},
      {"drones into a ship", Piece_Drones, Piece_Ship, 100, 1000, {{1, 60}}, {{28, 500000}}, false, true, true,
       1000},
      // Half of 85 rounds to the even 42.
      {"rounding", Piece_Ship, Piece_Ship, 85, 5000, {{1, 42}}, {{28, 5000}}, false, true, true, 5000, 50},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // The pieces go before the objects they were made from, so the list is not left holding pieces
    // whose objects have been freed.
    List.Clear();
    Objects.clear();
    Explosions.clear();
    // Written for each row because the settings are global; otherwise the percentage used by one
    // row would carry into the next.
    Game_Settings->Ram_Ship_Source_Modifier_Percent = C.Source_Percent;
    Boarding_Object& Rammer = Object(1, C.Source_Structure);
    Boarding_Object& Target = Object(3, C.Target_Structure);
    const uint16_t S = Add(C.Source_Kind, 1, 11, 10, &Rammer);
    const uint16_t T = Add(C.Target_Kind, 3, 12, 10, &Target);
    Ram_Ship(nullptr, Hooks, S, T);
    EXPECT_EQ(Target.Hits, C.Target_Hits);
    EXPECT_EQ(Rammer.Hits, C.Source_Hits);
    EXPECT_EQ(List.Find_Piece(S) != nullptr, C.Source_Left);
    EXPECT_EQ(List.Find_Piece(T) != nullptr, C.Target_Left);
    // A fatal check, since the lines below index the first explosion. Even when one piece
    // survives, a ram reports a single explosion.
    ASSERT_EQ(Explosions.size(), 1u);
    EXPECT_EQ(Explosions[0].Piece_Id, C.Explosion_Shows_Source ? S : T);
    EXPECT_EQ(Explosions[0].Damage, C.Explosion_Damage);
    EXPECT_EQ(Explosions[0].Damage_Type, 28);
    // A planet is rammed at its middle.
    EXPECT_EQ(Explosions[0].X, C.Target_Kind == Piece_Planet ? 14 : 12);
    // The rammer that survives a kill learns from the hit and the ram.
    EXPECT_EQ(Rammer.Experience, C.Source_Left && !C.Target_Left ? 2.0 : 0.0);
  }
}

// Each row breaks one rule and meets the others: the first two stand three squares apart with
// movement left, the third is adjacent with none left, and the ally rows are adjacent with
// movement. Computer control silences the adjacency message but not the one about allies.
TEST_F(CombatBoarding, RamRefusalsAndWhoIsTold) {
  struct Case {
    const char* What;
    int32_t Target_X;
    uint8_t Target_Owner;
    uint8_t Movement;
    bool Computer;
    const char* Message;  // empty: none shown
  };
  const Case Cases[] = {
      {"not adjacent", 14, 3, 3, false, "Ram Ship: Your combat piece must be adjacent to the target to ram it."},
      {"not adjacent, computer", 14, 3, 3, true, ""},
      {"no movement", 12, 3, 0, false, "Ram Ship: Your combat piece does not have any movement left."},
      {"ally", 12, 2, 3, false, "Ram Ship: You cannot ram your allies."},
      {"ally, computer: told all the same", 12, 2, 3, true, "Ram Ship: You cannot ram your allies."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List.Clear();
    Objects.clear();
    Headless_Interface_Log().Clear();
    // Set to true or false in each row, so a computer row cannot silence the human row that
    // follows it.
    List.Set_Computer_Control(1, C.Computer);
    Boarding_Object& Rammer = Object(1, 100);
    Boarding_Object& Target = Object(C.Target_Owner, 100);
    const uint16_t S = Add(Piece_Ship, 1, 11, 10, &Rammer);
    const uint16_t T = Add(Piece_Ship, C.Target_Owner, C.Target_X, 10, &Target);
    Piece(S).Set_Movement_Left(C.Movement);
    Ram_Ship(nullptr, Hooks, S, T);
    EXPECT_TRUE(Rammer.Hits.empty());
    EXPECT_TRUE(Target.Hits.empty());
    // An empty expected string means that no message at all was recorded, not that a blank one was
    // shown, so it becomes an empty vector.
    EXPECT_EQ(Messages(), std::string(C.Message).empty() ? std::vector<std::string>{}
                                                          : std::vector<std::string>{C.Message});
  }
}

// ------------------------------------------------------------------ boarding

TEST_F(CombatBoarding, BoardingOutcomes) {
  const std::string Log_File = ::testing::TempDir() + "boarding_test_Combat.cmb";
  struct Case {
    const char* What;
    int32_t Attack, Defense;
    bool Self_Destruct;
    Hit_List Source_Hits, Target_Hits;
    uint8_t Owner_After;
    std::vector<std::string> Messages;
    // Piece 1 is the boarder and 2 the target, in the order they are added. These numbers hold
    // only if numbering starts again after the list is cleared for each row.
    std::vector<std::string> Log;  // record type: piece
  };
  const Case Cases[] = {
      {"defence equal to attack fails", 5, 5, false, {{19, 5000}}, {{20, 2}}, 3,
       {"Boarding Failed: Ship Vessel has failed to board ship Vessel."}, {}},
      {"taken over", 6, 5, false, {{19, 5000}}, {{20, 5000}}, 1,
       {"Ship Boarded: Ship Vessel has successfully boarded and taken over ship Vessel."}, {"8: 2"}},
      // The big target lives through its own blast; only the boarder is
      // gone from the replay's board.
      {"self-destruct", 6, 5, true, {{1, 10000}}, {{1, 10000}}, 3,
       {"Self-Destruct: Ship Vessel has self-destructed while boarding was in progress. Both the Vessel and the "
        "Vessel have been destroyed."},
       {"3: 1"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List.Clear();
    Objects.clear();
    Explosions.clear();
    Headless_Interface_Log().Clear();
    // Removes a log left by an earlier row or run, so the records read back below come from this
    // capture alone.
    std::filesystem::remove(Log_File);
    Set_Turn_Combat_Log(std::make_unique<TCombat_Log>());
    Turn_Combat_Log()->Open_For_Writing(Log_File, true);
    // A fixed random state makes the defenders' losses in a failed boarding repeatable.
    Random_State = 4;

    // The structures decide who survives: a boarder with 8000 lives through the 5000 of a normal
    // boarding but not the 10000 of a self-destruct, while the target's 50000 outlasts both.
    Boarding_Object& Boarder = Object(1, 8000);
    Boarder.Attack = C.Attack;
    Boarding_Object& Target = Object(3, 50000);
    Target.Defense = C.Defense;
    // The weapon, experience and order give the captured ship something to lose. Without them the
    // later checks on reload, experience and an empty order list would prove little.
    Target.Weapon_Components = {Laser};
    Target.Experience = 1500.0;
    Target.Orders.Add_Order(1, 1, 1, 0, 0, "");
    if (C.Self_Destruct) Target.Inherent_Abilities.Add_Ability(Self_Destruct_Ability, "", 0, 0);
    const uint16_t S = Add(Piece_Ship, 1, 11, 10, &Boarder);
    const uint16_t T = Add(Piece_Ship, 3, 12, 10, &Target);
    Capture_Ship(nullptr, Hooks, S, T);

    EXPECT_EQ(Boarder.Hits, C.Source_Hits);
    ASSERT_EQ(Target.Hits.size(), 1u);
    EXPECT_EQ(Target.Hits[0].first, C.Target_Hits[0].first);
    // A failed boarding costs the defenders 1 to 5.
    const bool Failed = C.Target_Hits[0].first == 20 && C.Owner_After != 1;
    // For the failed row only the hit type, 20, and the 1 to 5 range are checked, so the 2 in its
    // table entry is not compared. The takeover row also has type 20, but its owner becomes 1, so
    // its amount must be exactly 5000.
    if (Failed) {
      EXPECT_TRUE(Target.Hits[0].second >= 1 && Target.Hits[0].second <= 5);
    } else {
      EXPECT_EQ(Target.Hits[0].second, C.Target_Hits[0].second);
    }
    EXPECT_EQ(Target.Owner, C.Owner_After);
    EXPECT_EQ(Messages(), C.Messages);
    // A self-destruct shows two explosions; an ordinary boarding, won or lost, shows none.
    EXPECT_EQ(Explosions.size(), C.Self_Destruct ? 2u : 0u);

    if (C.Owner_After == 1) {
      const TCombat_Piece& Taken = Piece(T);
      EXPECT_EQ(Taken.Owner, 1);
      EXPECT_EQ(Taken.X, 12) << "a captured ship keeps its square";
      EXPECT_EQ(Taken.Get_Reload_Left(1), 5);
      EXPECT_EQ(Target.Experience, 500.0);
      EXPECT_EQ(Target.Fleet, 0);
      EXPECT_EQ(Target.Orders.Count(), 0);
    }

    // The writing log is released before the same file is opened for reading, so that the reader
    // sees the finished recording.
    Free_Turn_Combat_Log();
    TCombat_Log Reader;
    Reader.Open_For_Reading(Log_File);
    std::vector<std::string> Records;
    TCombat_Record Record;
    while (Reader.Read_Record(Record))
      Records.push_back(std::to_string(Record.Record_Type) + ": " + std::to_string(Record.Piece_Id));
    EXPECT_EQ(Records, C.Log);
  }
  std::filesystem::remove(Log_File);
}

// Here too each row fails for one reason: a single point of shields is enough to refuse, and the
// row without boarding parties has its shields down. A refusal must leave both hit lists empty and
// the owner unchanged.
TEST_F(CombatBoarding, BoardingRefusals) {
  struct Case {
    const char* What;
    uint8_t Target_Owner;
    int32_t Attack, Target_Shields;
    bool Computer;
    const char* Message;
  };
  const Case Cases[] = {
      {"own ship", 1, 6, 0, false, "Capture Ship: We cannot capture our own ship!"},
      {"no boarding parties", 3, 0, 0, false,
       "Capture Ship: Your ship does not have the ability to capture another ship."},
      {"shields up", 3, 6, 1, false, "Capture Ship: The target cannot be captured while its shields are up."},
      {"shields up, computer", 3, 6, 1, true, ""},
      {"ally, computer", 2, 6, 0, true, "Capture Ship: You cannot capture your allies."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List.Clear();
    Objects.clear();
    Headless_Interface_Log().Clear();
    List.Set_Computer_Control(1, C.Computer);
    Boarding_Object& Boarder = Object(1, 8000);
    Boarder.Attack = C.Attack;
    Boarding_Object& Target = Object(C.Target_Owner, 100);
    const uint16_t S = Add(Piece_Ship, 1, 11, 10, &Boarder);
    const uint16_t T = Add(Piece_Ship, C.Target_Owner, 12, 10, &Target);
    // Shields are set on the piece in the combat list, after it has been added, and not on the
    // object behind it.
    Piece(T).Shields = C.Target_Shields;
    Capture_Ship(nullptr, Hooks, S, T);
    EXPECT_TRUE(Boarder.Hits.empty());
    EXPECT_TRUE(Target.Hits.empty());
    EXPECT_EQ(Target.Owner, C.Target_Owner);
    EXPECT_EQ(Messages(), std::string(C.Message).empty() ? std::vector<std::string>{}
                                                          : std::vector<std::string>{C.Message});
  }
}

// The carrier is the only piece on the list, so there is no planet to find. The same call is made
// twice: a human player is told why it failed, a computer player gets just the false result.
TEST_F(CombatBoarding, DropTroopsWithNoPlanetNearby) {
  Boarding_Object& Carrier = Object(1, 100);
  const uint16_t P = Add(Piece_Ship, 1, 11, 10, &Carrier);
  EXPECT_FALSE(Drop_Troops(nullptr, P));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Drop Troops: There is no planet nearby to drop troops on."});
  Headless_Interface_Log().Clear();
  List.Set_Computer_Control(1, true);
  EXPECT_FALSE(Drop_Troops(nullptr, P));
  EXPECT_TRUE(Messages().empty());
}

// ------------------------------------------------------------------ troops

// Empire 2 holds two planets of 100 people in "Vega"; a transport of
// empire 1 carrying five Troopers stands between them.
class CombatTroops : public ::testing::Test {
protected:
  class Transport : public Fake_Object {
  public:
    // Hands out the transport's own hold, so troops loaded in the set-up are the ones a drop
    // takes, and the tests can count what is left aboard.
    TCargo* Get_Cargo() override { return &Hold; }
    TCargo Hold;
  };

  void SetUp() override {
    // Ground combat is fought inside the drop itself, so its settings are fixed here before a test
    // can trigger it.
    Game_Settings->Defending_Units_Per_Population = 10;
    Game_Settings->Population_Defender_Hit_Points = 10;
    Game_Settings->Population_Defender_Attack_Strength = 5;
    Game_Settings->Number_Of_Ground_Combat_Turns = 30;
    Reset_System_List();
    System_List().Get_System(System_List().Append_System())->Name = "Vega";
    for (const char* Name : {"Terra", "Luna"}) {
      auto Made = TColony_World::Make_Planet(Rock_Oxygen, 2, 100, Name);
      Made->Place_At(1, 40);
      // The pointer kept is the one the global object list returns for the new index, because Made
      // goes out of scope at the end of each pass.
      Planets.push_back(
          dynamic_cast<TPlanet*>(Space_Object_List().Get_Object(Space_Object_List().Add_Object(*Made, true))));
    }
    Ship.Owner = 1;
    Ship.Hold.Get_Units_Created().Add_Units(Units.Trooper, 5);
    Headless_Interface_Log().Clear();
    // The same pair, 1 and 40, is used for placing the planets and initialising the pieces. The
    // three places must be changed together, or the battle and its planets would no longer share a
    // location.
    List.Set_Location(1, 40);
    List.Set_Object_Registry(&Space_Object_List());
    Set_Current_Combat_List(&List);
    Carrier = Add(Piece_Ship, 1, 11, 10, &Ship);
    // The order of adding matters: the landing test expects the planet added last to be chosen. A
    // planet reaches to the right of its own position, as the ramming test shows by placing the
    // middle of one at X 12 at 14, so the one at 7 extends towards the carrier at 11.
    First = Add(Piece_Planet, 2, 12, 10, Planets[0]);
    Last = Add(Piece_Planet, 2, 7, 10, Planets[1]);
  }
  void TearDown() override {
    // The global pointer is dropped first, since the list it refers to is a member of this fixture
    // and dies with it. The pieces are then cleared before the planets behind them are.
    Set_Current_Combat_List(nullptr);
    List.Clear();
    Headless_Interface_Log().Clear();
    Reset_Space_Object_List();
    Reset_System_List();
  }
  uint16_t Add(uint8_t Kind, uint8_t Owner, int32_t X, int32_t Y, TSpace_Object* Object) {
    TCombat_Piece Piece;
    Piece.Init(Kind, Owner, Object, 1, 40, false);
    Piece.Set_Position(X, Y);
    return List.Add_Piece(Piece);
  }
  TPlanet_Owner& Colony(size_t N) { return *Planets[N]->Get_Planet_Owner(); }

  TColony_World Colonies;
  TUnits_World Units;
  std::vector<TPlanet*> Planets;
  Transport Ship;
  TCombat_List List;
  uint16_t Carrier = 0, First = 0, Last = 0;
};

TEST_F(CombatTroops, TroopsLandOnTheLaterOfTwoPlanetsAndFightAtOnce) {
  // Covers a whole landing: the hold ends empty, the planet added first is untouched, and no
  // message is shown.
  EXPECT_TRUE(Drop_Troops(nullptr, Carrier));
  EXPECT_EQ(Ship.Hold.Get_Units()->Get_Troop_Count(), 0);
  EXPECT_EQ(Colony(0).Invading_Player, 0) << "the first planet saw nothing";
  EXPECT_EQ(Colony(0).Owner, 2);
  // The ground combat has been fought: the piece follows the planet's owner.
  const TCombat_Piece* Planet_Piece = List.Find_Piece(Last);
  ASSERT_NE(Planet_Piece, nullptr);
  // Compares the two owners with each other instead of naming a winner, so the check holds
  // whichever side wins the ground combat.
  EXPECT_EQ(Planet_Piece->Owner, Planets[1]->Get_Owner());
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

TEST_F(CombatTroops, ATroopDropWaitsForAnotherEmpiresInvasion) {
  // The foreign invasion is put on the planet a drop would choose. The refusal must leave all five
  // troops aboard.
  Colony(1).Invading_Player = 3;
  EXPECT_FALSE(Drop_Troops(nullptr, Carrier));
  EXPECT_EQ(Ship.Hold.Get_Units()->Get_Troop_Count(), 5);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text,
            "The planet already has troops of another empire present. No other troops may be dropped.");

  // The invasion is lifted before the hold is emptied, so that the second refusal can only come
  // from having no troops.
  Colony(1).Invading_Player = 0;
  Ship.Hold.Get_Units_Created().Clear();
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Drop_Troops(nullptr, Carrier));
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text, "There are no troops to drop on this ship.");
}

}  // namespace
