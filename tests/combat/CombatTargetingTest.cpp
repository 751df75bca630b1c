#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/CmbtList.h"
#include "combat/CombatFire.h"
#include "combat/CombatStrategies.h"
#include "combat/CombatTargeting.h"
#include "combat/CombatTestWorld.h"
#include "empires/Empire.h"
#include "empires/PlanetOwner.h"
#include "foundation/Stratagems.h"
#include "galaxy/SpaceObject_Planet.h"

namespace {

using namespace combat_test;

class CombatTargeting : public Combat_World {
protected:
  void SetUp() override {
    Combat_World::SetUp();
    // Nearest first, nothing else.
    for (int32_t Position = 1; Position <= Target_Order_Positions; ++Position)
      Stratagem.Get_Firing().Set_Order(Position, 0);
    Stratagem.Get_Firing().Set_Order(1, 1);
    Stratagem.Get_Firing().Set_Classes_First(false);
    for (int32_t Class = 1; Class <= Target_Class_Count; ++Class) Stratagem.Get_Firing().Set_Ignore_Class(Class, false);
    Chooser.Stratagem = &Stratagem;
  }

  // The chooser, empire 1's ship at (10, 10) with these weapons.
  uint16_t Add_Chooser(std::initializer_list<uint16_t> Weapons, uint8_t Kind = Piece_Ship) {
    Chooser.Weapon_Components = Weapons;
    return Add(Kind, 1, 10, 10, &Chooser);
  }
  uint16_t Choose(uint16_t Id, bool Troop_Drop = false, bool In_Range = false, bool Single = false) {
    uint16_t Target = 0xFFFF;
    Choose_Target(1, Id, Troop_Drop, In_Range, Single, Target);
    return Target;
  }
  std::vector<uint16_t> Mount_Targets(uint16_t Id) {
    std::vector<uint16_t> Result;
    for (int32_t N = 1; N <= Piece(Id).Get_Mount_Count(); ++N) Result.push_back(Piece(Id).Get_Weapon_Target(N));
    return Result;
  }

  TStratagem Stratagem;
  Fake_Object Chooser;
  Fake_Object Enemies[4];
};

// ------------------------------------------------------------------ the comparator

TEST_F(CombatTargeting, EachCriterionOrdersTwoCandidates) {
  Fake_Object Near_Object, Far_Object;
  Near_Object.Owner = 3;
  Far_Object.Owner = 3;
  Near_Object.Weapons = 1;
  const uint16_t P = Add_Chooser({});
  const uint16_t A = Add(Piece_Ship, 3, 12, 10, &Near_Object);
  const uint16_t B = Add(Piece_Ship, 3, 20, 10, &Far_Object);
  // A: near, small, half wrecked, slow, weak, armed. B the opposite.
  Piece(A).Max_Structure = 100;
  Piece(A).Structure = 50;
  Piece(A).Max_Movement = 3;
  Piece(A).Strength = 10;
  Piece(B).Max_Structure = 300;
  Piece(B).Structure = 300;
  Piece(B).Max_Movement = 5;
  Piece(B).Strength = 30;
  Choosing_Piece = &Piece(P);
  TFiring_Strategy& Firing = Stratagem.Get_Firing();
  Choosing_Firing_Strategy = &Firing;
  const uint16_t First = 2, Second = 3;  // list indices of A and B

  struct Case {
    uint8_t Criterion;
    int32_t Expected;  // -1 A first, 1 B first, 0 equal
  };
  const Case Cases[] = {{1, -1}, {2, 1},  {3, 1},  {4, -1},  {5, -1}, {6, 1},  {7, 1},
                        {8, -1}, {9, 1},  {10, -1}, {11, -1}, {12, 1}, {0, 0}, {13, 0}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "criterion " << int{C.Criterion});
    Firing.Set_Order(1, C.Criterion);
    EXPECT_EQ(Compare_Targets(First, Second, true), C.Expected < 0);
    EXPECT_EQ(Compare_Targets(First, Second, false), C.Expected > 0);
    EXPECT_EQ(Compare_Targets(Second, First, true), C.Expected > 0);
  }

  // A tie on the first position goes to the next.
  Piece(B).Set_Position(12, 12);
  Firing.Set_Order(1, 1);
  Firing.Set_Order(2, 9);
  EXPECT_TRUE(Compare_Targets(Second, First, true));

  // Classes first: the smaller priority wins before any criterion.
  Piece(A).Target_Class = 2;
  Piece(B).Target_Class = 10;
  Firing.Set_Order(1, 10);  // weakest: A
  Firing.Set_Classes_First(true);
  Firing.Set_Class_Priority(2, 5);
  Firing.Set_Class_Priority(10, 3);
  EXPECT_TRUE(Compare_Targets(Second, First, true));
  Firing.Set_Class_Priority(10, 5);  // equal priorities: the criteria decide
  EXPECT_TRUE(Compare_Targets(First, Second, true));
}

// ------------------------------------------------------------------ gathering

TEST_F(CombatTargeting, WithoutAStrategyNothingIsChosen) {
  Chooser.Stratagem = nullptr;
  Enemies[0].Owner = 3;
  Enemies[0].Weapons = 1;  // armed ships are not ignored by default
  const uint16_t P = Add_Chooser({Laser});
  const uint16_t E = Add(Piece_Ship, 3, 12, 10, &Enemies[0]);
  Piece(P).Set_Weapon_Target(1, E, true);
  EXPECT_EQ(Choose(P), 0);
  EXPECT_EQ(Mount_Targets(P), std::vector<uint16_t>{0});

  // The empire's first stratagem that keeps optimal range stands in.
  TStratagem Optimal;
  Empires()[1]->Stratagems->Add(Optimal);
  EXPECT_EQ(Choose(P), E);
  EXPECT_EQ(Mount_Targets(P), std::vector<uint16_t>{E});
}

TEST_F(CombatTargeting, OnlyHostileReachableAndWantedPiecesAreCandidates) {
  for (Fake_Object& E : Enemies) E.Owner = 3;
  Enemies[1].Owner = 2;
  const uint16_t P = Add_Chooser({Laser});
  const uint16_t Far = Add(Piece_Ship, 3, 30, 10, &Enemies[0]);
  Add(Piece_Ship, 2, 11, 10, &Enemies[1]);  // an ally, nearest of all
  Add(Piece_Ownerless, 0, 40, 40, &Enemies[2]);
  const uint16_t Near = Add(Piece_Ship, 3, 13, 10, &Enemies[3]);
  EXPECT_EQ(Choose(P), Near);
  // The laser's range is 5.
  Piece(Near).Set_Position(16, 10);
  EXPECT_EQ(Choose(P, false, true), 0);
  EXPECT_EQ(Choose(P, false, false), Near);
  // An ignored class is passed over.
  Piece(Near).Target_Class = 2;
  Stratagem.Get_Firing().Set_Ignore_Class(2, true);
  EXPECT_EQ(Choose(P), Far);
}

TEST_F(CombatTargeting, DamageLimitOfTheStratagemInTheFirstPass) {
  for (Fake_Object& E : Enemies) E.Owner = 3;
  const uint16_t P = Add_Chooser({Laser});
  const uint16_t Wrecked = Add(Piece_Ship, 3, 11, 10, &Enemies[0]);
  const uint16_t Fresh = Add(Piece_Ship, 3, 14, 10, &Enemies[1]);
  Piece(Wrecked).Structure = 10;  // 90 % lost in this combat, over the default 80
  EXPECT_EQ(Choose(P), Fresh);
  // Everybody over the limit: the second pass takes them all.
  Piece(Fresh).Structure = 5;
  EXPECT_EQ(Choose(P), Wrecked);
  // "until all weapons gone" keeps an armed wreck, even with its mounts destroyed.
  Piece(Fresh).Structure = 100;
  Stratagem.Set_Damage_Until_All_Weapons_Gone(true);
  EXPECT_EQ(Choose(P), Fresh);
  Enemies[0].Weapons = 1;
  List.Remove_Piece(Wrecked);
  const uint16_t Armed = Add(Piece_Ship, 3, 11, 10, &Enemies[0]);
  Piece(Armed).Structure = 10;
  ASSERT_TRUE(Piece(Armed).Is_Weapon_Destroyed(1) == false);
  Enemies[0].Destroyed_Weapons = {1};
  EXPECT_EQ(Choose(P), Armed);
}

TEST_F(CombatTargeting, InvadedAndHarmlessPlanets) {
  TPlanet Ours, Theirs;
  for (TPlanet* Planet : {&Ours, &Theirs}) {
    Planet->Colony = std::make_unique<TPlanet_Owner>(Planet);
    Planet->Colony->Owner = 3;
  }
  Ours.Colony->Invading_Player = 2;  // an ally of the chooser has landed
  const uint16_t P = Add_Chooser({Laser});
  Add(Piece_Planet, 3, 12, 10, &Ours);
  const uint16_t Other = Add(Piece_Planet, 3, 30, 30, &Theirs);
  EXPECT_EQ(Choose(P), Other);
  Ours.Colony->Invading_Player = 1;
  EXPECT_EQ(Choose(P), Other);
  Ours.Colony->Invading_Player = 3;  // the owner's own troops change nothing
  EXPECT_NE(Choose(P), Other);
  // Dropping troops: a planet without real weapons is no target.
  EXPECT_EQ(Choose(P, true), 0);
}

// ------------------------------------------------------------------ mounts

TEST_F(CombatTargeting, MountsGoToTheLeadingCandidatesUntilTheyAreDoomed) {
  for (Fake_Object& E : Enemies) {
    E.Owner = 3;
    E.Structure = 20;
    E.Max_Structure = 20;
  }
  const uint16_t P = Add_Chooser({Laser, Laser, Laser, Laser});
  const uint16_t First = Add(Piece_Ship, 3, 11, 10, &Enemies[0]);
  const uint16_t Second = Add(Piece_Ship, 3, 12, 10, &Enemies[1]);
  // One target a turn: two lasers (40) doom the first (20 x 1.5), the rest wait.
  EXPECT_EQ(Choose(P), First);
  EXPECT_EQ(Mount_Targets(P), (std::vector<uint16_t>{First, First, 0, 0}));
  EXPECT_EQ(Piece(First).Planned_Damage, 40);
  // Two targets a turn: the second gets the next two.
  Piece(P).Targets_Per_Turn = 2;
  EXPECT_EQ(Choose(P), First);
  EXPECT_EQ(Mount_Targets(P), (std::vector<uint16_t>{First, First, Second, Second}));
  EXPECT_EQ(Piece(First).Planned_Damage, 40);  // started again from 0
}

TEST_F(CombatTargeting, TargetMovingWeaponsCloseTheCandidateForTheSweep) {
  Enemies[0].Owner = 3;
  Enemies[0].Structure = 1000;
  Enemies[0].Max_Structure = 1000;
  const uint16_t P = Add_Chooser({Tractor, Tractor, Tractor});
  const uint16_t Only = Add(Piece_Ship, 3, 11, 10, &Enemies[0]);
  // One candidate still gets two sweeps: two of the three tractors.
  EXPECT_EQ(Choose(P), Only);
  EXPECT_EQ(Mount_Targets(P), (std::vector<uint16_t>{Only, Only, 0}));
}

TEST_F(CombatTargeting, SeekersStopWhenTheirPlannedDamageIsEnough) {
  Enemies[0].Owner = 3;
  Enemies[0].Structure = 20;
  Enemies[0].Max_Structure = 20;
  const uint16_t P = Add_Chooser({Missile, Missile, Laser});
  const uint16_t T = Add(Piece_Ship, 3, 12, 10, &Enemies[0]);
  EXPECT_EQ(Choose(P), T);
  // 40 planned by the first missile is over 1.5 x 20: the second stays idle,
  // and so does the laser, the target being doomed by then.
  EXPECT_EQ(Mount_Targets(P), (std::vector<uint16_t>{T, 0, 0}));
  EXPECT_EQ(Piece(T).Planned_Seeker_Damage, 40);
  // Seeker damage is planned afresh for every choice.
  Piece(T).Planned_Seeker_Damage = 1000;
  Choose(P);
  EXPECT_EQ(Piece(T).Planned_Seeker_Damage, 40);
}

TEST_F(CombatTargeting, ADroneChoiceSkipsDoomedCandidatesAndAddsItsDamage) {
  for (Fake_Object& E : Enemies) E.Owner = 3;
  const uint16_t P = Add_Chooser({Laser});
  const uint16_t Near = Add(Piece_Ship, 3, 11, 10, &Enemies[0]);
  const uint16_t Far = Add(Piece_Ship, 3, 13, 10, &Enemies[1]);
  Piece(Near).Planned_Damage = 100;  // shields 0 + structure 100: doomed at 1.0
  EXPECT_EQ(Choose(P, false, false, true), Far);
  EXPECT_EQ(Piece(Near).Planned_Damage, 120);  // a single choice adds to what others planned
  Piece(Far).Planned_Damage = 100;
  EXPECT_EQ(Choose(P, false, false, true), Near);
}

TEST_F(CombatTargeting, AFighterGroupAimsEveryMountAtTheFirstCandidateItsWeaponsFit) {
  Enemies[0].Owner = 3;
  Enemies[1].Owner = 3;
  Chooser.Supply = 10;
  const uint16_t P = Add_Chooser({Fighter_Gun, Fighter_Gun, Ship_Only_Gun}, Piece_Fighters);
  Add(Piece_Satellites, 3, 11, 10, &Enemies[0]);  // the guns cannot hit satellites
  const uint16_t Ship = Add(Piece_Ship, 3, 13, 10, &Enemies[1]);
  EXPECT_NE(Choose(P), Ship);
  EXPECT_EQ(Mount_Targets(P), (std::vector<uint16_t>{Ship, Ship, Ship}));
}

}  // namespace
