/*
 * Tests seeking weapons and drone groups on a small combat board, with fake objects standing
 * behind the pieces. A launch puts a seeker group on the board, Fly gives it movement and moves
 * it, and the hooks note every step and redraw so that a test can read the flight afterwards.
 * Damage is checked on the fake objects, which the fixture keeps after their pieces are gone. The
 * drone tests build on the same fixture and add a unit list and vehicle designs, which decide what
 * a group may attack and how it chooses a target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatFire.h"
#include "combat/CombatHooks.h"
#include "combat/CombatLaunches.h"
#include "combat/CombatSeekers.h"
#include "combat/CombatTargeting.h"
#include "combat/CombatTestWorld.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/UnitList.h"

namespace {

using namespace combat_test;

// A seeking weapon: damage 30 25 20 15 10 at ranges 1..5 and none beyond.
constexpr uint16_t Torpedo = 20;

// Empire 1 launches, empire 3 is the enemy and empire 2 an ally. Tests reach the fake objects by
// the order of creation, so a target made first is Objects[0] and its launcher Objects[1].
class CombatSeekers : public Combat_World {
protected:
  void SetUp() override {
    Combat_World::SetUp();
    Weapon(Torpedo, "Torpedo", 2, {30, 25, 20, 15, 10}, 3, {1, 2});
    // The cast gives both entries one type, without which the list in the loop would not compile.
    for (uint16_t Id : {Torpedo, static_cast<uint16_t>(Missile)}) {
      // Three squares a turn: a target 3 away is reached in the first turn of flight, one 4 away
      // in the second.
      Ship_Components.Find(Id)->Weapon->Seeker_Speed = 3;
      Ship_Components.Find(Id)->Weapon->Seeker_Damage_Resistance = 10;
    }
    Hooks.Hook_Seeker_Stepped = [this](const TSeeker_Step& Step) { Steps.push_back(Step); };
    Hooks.Hook_Redraw_Area = [this](int32_t X, int32_t Y, int32_t W, int32_t H) {
      Redraws.push_back({X, Y, W, H});
    };
  }

  // A ship of empire 1 at (X, Y) with the seeking mounts, aimed at Target.
  uint16_t Launcher(int32_t X, int32_t Y, std::vector<uint16_t> Mounts, uint16_t Target) {
    // The piece gets the plain pointer, which stays good when the vector grows because the object
    // itself does not move. The reference Object does not survive another emplace_back.
    auto& Object = Objects.emplace_back(std::make_unique<Fake_Object>());
    Object->Weapon_Components = std::move(Mounts);
    const uint16_t Id = Add(Piece_Ship, 1, X, Y, Object.get());
    Piece(Id).Set_All_Weapon_Targets(Target);
    return Id;
  }
  uint16_t Enemy_Ship(int32_t X, int32_t Y, int32_t Structure = 1000) {
    auto& Object = Objects.emplace_back(std::make_unique<Fake_Object>());
    Object->Owner = 3;
    Object->Structure = Object->Max_Structure = Structure;
    return Add(Piece_Ship, 3, X, Y, Object.get());
  }
  // Returns ids and not pointers, since groups leave the list when they are spent. The list counts
  // from 1.
  std::vector<uint16_t> Seeker_Groups() const {
    std::vector<uint16_t> Ids;
    for (int32_t I = 1; I <= List.Count(); ++I)
      if (List.Get_Piece(I)->Kind == Piece_Seekers) Ids.push_back(List.Get_Piece(I)->Piece_Id);
    return Ids;
  }
  // One combat turn of empire 1's seekers after the turn they were fired.
  void Fly() {
    // A new group has no movement left, so without this it would stay where it was launched.
    for (uint16_t Id : Seeker_Groups()) Piece(Id).Restore_Movement();
    Move_Seekers(1, Hooks);
  }

  std::vector<std::unique_ptr<Fake_Object>> Objects;
  TCombat_Hooks Hooks;
  std::vector<TSeeker_Step> Steps;
  std::vector<std::vector<int32_t>> Redraws;
};

TEST_F(CombatSeekers, TwoMountsAtOneTargetFlyAsOneGroupWithDoubleDamage) {
  const uint16_t Target = Enemy_Ship(13, 10);
  const uint16_t Ship = Launcher(10, 10, {Missile, Missile}, Target);
  Fire_Piece(Ship, false, Hooks, nullptr, false);

  ASSERT_EQ(Seeker_Groups().size(), 1u);
  // This reference is good only until Fly, which takes the spent group off the board.
  const TCombat_Piece& Group = Piece(Seeker_Groups()[0]);
  EXPECT_EQ(Group.Seeker_Count, 2);
  EXPECT_EQ(Group.Movement_Left, 0) << "a new group waits for the next turn";
  EXPECT_EQ(Group.Max_Movement, 3);
  // The resistance of one seeker, not of two: a larger group raises Seeker_Count and leaves
  // Structure at 10.
  EXPECT_EQ(Group.Structure, 10);
  EXPECT_EQ(Group.Launcher_Id, Ship);
  EXPECT_EQ(Group.Target_Id, Target);

  Fly();
  ASSERT_EQ(Steps.size(), 3u);
  EXPECT_FALSE(Steps[1].Impact);
  EXPECT_TRUE(Steps[2].Impact);
  EXPECT_TRUE(Steps[2].Spent);
  // Two seekers at 40 each for range 3. The target loses the full 80, from 1000 to 920.
  EXPECT_EQ(Steps[2].Damage, 80);
  EXPECT_EQ(Steps[2].Structure_Damage, 80);
  EXPECT_FALSE(Steps[2].Destroyed);
  EXPECT_EQ(Objects[0]->Structure, 920);
  EXPECT_TRUE(Seeker_Groups().empty());
}

TEST_F(CombatSeekers, DamageFollowsTheDistanceFlown) {
  struct Case {
    const char* What;
    int32_t Target_X;
    int32_t Turns;
    size_t Steps;
    bool Impact;
    int32_t Damage;
  };
  // The damage is the table entry for the squares flown: the fourth gives 15, the fifth 10.
  // Against the target at 14 the first turn covers 11 to 13 and the second strikes. For the one at
  // 20 the table has run out at the sixth square, X 16, so the group is spent there in turn 2 and
  // the third turn finds nothing to move.
  const Case Cases[] = {
      {"launched at range 1: strikes after one step", 11, 1, 1, true, 30},
      {"range 4: strikes on the fourth square", 14, 2, 4, true, 15},
      {"range 5: last square with damage", 15, 2, 5, true, 10},
      {"beyond range 5: spent on the sixth square", 20, 3, 6, false, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // The pieces point at the fake objects, so the list is cleared before the objects are freed.
    List.Clear();
    Objects.clear();
    Steps.clear();
    Redraws.clear();
    // Made before the launcher, so that Objects[0] below is the target.
    const uint16_t Target = Enemy_Ship(C.Target_X, 10);
    // Launched as a Seeking mount launches when it fires.
    Launch_Seeker(Piece(Launcher(10, 10, {Torpedo}, Target)), 1);
    for (int32_t T = 1; T <= C.Turns; ++T) Fly();
    ASSERT_EQ(Steps.size(), C.Steps);
    const TSeeker_Step& Last = Steps.back();
    EXPECT_TRUE(Last.Spent);
    EXPECT_EQ(Last.Impact, C.Impact);
    EXPECT_EQ(Last.New_X, 10 + static_cast<int32_t>(C.Steps));
    EXPECT_TRUE(Seeker_Groups().empty());
    EXPECT_EQ(Objects[0]->Structure, 1000 - C.Damage);
    if (!C.Impact) {
      // Without an impact the square to redraw is the one where the group vanished, not that of
      // the target.
      EXPECT_EQ(Redraws.back(), (std::vector<int32_t>{16, 10, 1, 1}));
    }
  }
}

TEST_F(CombatSeekers, ImpactThatDestroysCreditsTheLauncherDesignButNoExperience) {
  // Structure 25 is less than the 30 dealt at range 1, so the damage reported is cut to 25.
  const uint16_t Target = Enemy_Ship(11, 10, 25);
  const uint16_t Ship = Launcher(10, 10, {Torpedo}, Target);
  Fire_Piece(Ship, false, Hooks, nullptr, false);
  Fly();
  ASSERT_EQ(Steps.size(), 1u);
  EXPECT_TRUE(Steps[0].Destroyed);
  EXPECT_EQ(Steps[0].Structure_Damage, 25) << "a destroyed target reports what it had";
  EXPECT_EQ(List.Find_Piece(Target), nullptr);
  // Objects[1] is the launcher.
  EXPECT_EQ(Objects[1]->Experience, 0.0);
  EXPECT_EQ(Redraws.back(), (std::vector<int32_t>{11, 10, 1, 1}));
}

TEST_F(CombatSeekers, GroupsPassOverTargetsGoneOrNoLongerHostile) {
  const uint16_t Target = Enemy_Ship(15, 10);
  Fire_Piece(Launcher(10, 10, {Torpedo}, Target), false, Hooks, nullptr, false);
  const uint16_t Group = Seeker_Groups()[0];
  // Only the piece changes sides, its object still says 3; the group holds back all the same, so
  // the owner of the piece decides.
  Piece(Target).Owner = 2;  // an ally of empire 1 now
  Fly();
  EXPECT_TRUE(Steps.empty());
  EXPECT_EQ(Piece(Group).X, 10);
  // Its target leaving takes the group off the board with it.
  List.Remove_Piece(Target);
  EXPECT_TRUE(Seeker_Groups().empty());
}

// ------------------------------------------------------------------ drones

class CombatDrones : public CombatSeekers {
protected:
  // Carries a unit list of its own, through which the group's design and number of units can be
  // found.
  class Drone_Object : public Fake_Object {
  public:
    TUnit_List* Get_Units() override { return &Units; }
    TUnit_List Units;
  };

  void SetUp() override {
    CombatSeekers::SetUp();
    Vehicle_Designs.Reset();
  }
  void TearDown() override {
    // The design table is shared by all tests in the program, so it is emptied on the way out as
    // well as on the way in.
    Vehicle_Designs.Reset();
    CombatSeekers::TearDown();
  }
  uint16_t Design_Of_Type(uint16_t Type) {
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name("Drone " + std::to_string(Type));
    Draft.Set_Type_Id(Type);
    // The id has to come from the design that was appended; the draft has not been given one. Each
    // call adds a design, even for a type used before.
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }
  // Makes a group of three units for empire 1 at (5, 5). Its object goes to the end of Objects,
  // where tests reach it with back() to give it orders or a stratagem, so that must happen before
  // anything else is added.
  uint16_t Drones(uint16_t Design_Type, std::vector<uint16_t> Weapons = {}) {
    auto Object = std::make_unique<Drone_Object>();
    Object->Object_Type = Object_Type_Drone_Group;
    Object->Weapon_Components = std::move(Weapons);
    Object->Units.Add_Units(Design_Of_Type(Design_Type), 3);
    const uint16_t Id = Add(Piece_Drones, 1, 5, 5, Object.get());
    Objects.push_back(std::move(Object));
    return Id;
  }
};

TEST_F(CombatDrones, WhatADroneGroupMayAttack) {
  const uint8_t Kinds[] = {Piece_Ship, Piece_Planet, Piece_Fighters, Piece_Mines, Piece_Satellites,
                           Piece_Drones, Piece_Seekers, Piece_Ownerless};
  struct Case {
    const char* What;
    uint16_t Design_Type;
    bool Armed;
    const char* Allowed;  // one flag per kind 1..8
  };
  // The flags follow the order of Kinds, so "10001000" allows ships and satellites. A weapon lifts
  // the limit of the anti-planet type: armed, 37 gets the same flags as the other drones.
  const Case Cases[] = {
      {"anti-planet drones", 37, false, "01000000"},
      {"anti-ship drones", 38, false, "10001000"},
      {"other drones", 12, false, "11001000"},
      {"armed anti-planet drones", 37, true, "11001000"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const uint16_t Id = Drones(C.Design_Type, C.Armed ? std::vector<uint16_t>{Laser} : std::vector<uint16_t>{});
    for (int32_t K = 0; K < 8; ++K) {
      // The target has no object behind it, so the rule must manage with its kind alone. It is
      // also asked with the roles swapped, where a target of kind Piece_Drones is called too but
      // may answer either way.
      TCombat_Piece Target;
      Target.Init(Kinds[K], 3, nullptr, 1, 1, false);
      EXPECT_EQ(Drone_Can_Attack(Piece(Id), Target), C.Allowed[K] == '1') << "kind " << int(Kinds[K]);
      // Other pieces are never restricted.
      EXPECT_TRUE(Drone_Can_Attack(Target, Piece(Id)) || Kinds[K] == Piece_Drones);
    }
  }
}

// A single target choice takes the first candidate the drones may attack
// and that is not doomed; drones that may attack none of them fall back on
// the first.
TEST_F(CombatDrones, TargetChoiceAsksTheDronesRule) {
  const uint16_t Near = Enemy_Ship(20, 20);
  const uint16_t Far = Enemy_Ship(30, 30);
  Piece(Near).Planned_Damage = 100000;  // doomed
  // Nearest first, nothing else.
  TStratagem Nearest;
  // Every position is cleared first, so that the single order set next is the only one that
  // counts.
  for (int32_t Position = 1; Position <= Target_Order_Positions; ++Position) Nearest.Get_Firing().Set_Order(Position, 0);
  Nearest.Get_Firing().Set_Order(1, 1);
  Nearest.Get_Firing().Set_Classes_First(false);
  for (int32_t Class = 1; Class <= Target_Class_Count; ++Class) Nearest.Get_Firing().Set_Ignore_Class(Class, false);
  // Type 38 may attack ships, passes over the doomed near one and takes the far one. Type 37 may
  // attack neither ship, so it falls back on the first candidate, the near one, doomed or not.
  for (const auto& [Design_Type, Expected] : {std::pair{38, Far}, std::pair{37, Near}}) {
    SCOPED_TRACE(Design_Type);
    const uint16_t Id = Drones(static_cast<uint16_t>(Design_Type));
    Objects.back()->Stratagem = &Nearest;
    // Starts at an id that no piece here has, so a match proves that a target was written.
    uint16_t Target = 0xFFFF;
    Choose_Target(1, Id, false, false, true, Target);
    EXPECT_EQ(Target, Expected);
  }
}

TEST_F(CombatDrones, SeekAfterOrderPicksTheTargetAndChangesOfSideRetarget) {
  const uint16_t Ship = Enemy_Ship(20, 20);
  const uint16_t Id = Drones(38);
  Objects.back()->Orders.Add_Order(Order_Seek_After, 1, 1, 0, 4242, "");
  // The order names an object, not a piece, and its id is returned before any object carries it.
  EXPECT_EQ(Get_Drone_Seek_Object(Piece(Id)), 4242);
  // Gives the enemy ship the id sought. Choosing then has to turn object 4242 into the piece id
  // that Target_Id holds.
  Objects[0]->Id = 4242;
  Choose_Drone_Targets(List);
  EXPECT_EQ(Piece(Id).Target_Id, Ship);

  Piece(Id).Target_Id = 0;
  Retarget_Drones(999);
  EXPECT_EQ(Piece(Id).Target_Id, 0) << "only drones seeking that object choose again";
  Retarget_Drones(4242);
  EXPECT_EQ(Piece(Id).Target_Id, Ship);
}

TEST_F(CombatDrones, CountsForTheDroneLaunchLimit) {
  Enemy_Ship(20, 20);
  Enemy_Ship(22, 20);
  auto& Allied = Objects.emplace_back(std::make_unique<Fake_Object>());
  // The ally's ship must not be counted as hostile, which leaves the two of empire 3.
  Add(Piece_Ship, 2, 30, 30, Allied.get());
  Drones(12);
  Drones(38);
  EXPECT_EQ(Count_Hostile_Ships(List, 1), 2);
  // Counts units and not groups: two groups of three make 6.
  EXPECT_EQ(Count_Drone_Units(List, 1), 6);
  EXPECT_EQ(Count_Drone_Units(List, 3), 0);
}

}  // namespace
