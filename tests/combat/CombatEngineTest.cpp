#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatFire.h"
#include "combat/CombatTestObject.h"
#include "combat/CombatTestWorld.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "foundation/Stratagems.h"

using namespace combat_test;

namespace {

class Combat_Engine : public Combat_World {
protected:
  void SetUp() override {
    Combat_World::SetUp();
  }
  void TearDown() override {
    Combat_World::TearDown();
  }
  // A ship of the owner at the square with the weapons, its movement full.
  uint16_t Ship(uint8_t Owner, int32_t X, int32_t Y, std::vector<uint16_t> Weapons = {}, uint8_t Speed = 4) {
    auto Object = std::make_unique<Fake_Object>();
    Object->Owner = Owner;
    Object->Name = "Ship of " + std::to_string(Owner);
    Object->Speed = Speed;
    Object->Weapon_Components = std::move(Weapons);
    const uint16_t Id = Add(Piece_Ship, Owner, X, Y, Object.get());
    Objects.push_back(std::move(Object));
    Piece(Id).Movement_Left = Speed;
    return Id;
  }
  std::vector<std::unique_ptr<Fake_Object>> Objects;
};

TEST_F(Combat_Engine, TurnLimitFollowsTheSettingKeptWithinAByte) {
  struct Case {
    int32_t Setting;
    int32_t Turns_Fought;
  };
  // The counter starts at 1 and is tested after each turn; a limit beyond
  // a byte is held at 255 so a stalemate still ends.
  for (const Case& C : {Case{30, 29}, Case{2, 1}, Case{1, 1}, Case{0, 1}, Case{-5, 1}, Case{255, 254},
                        Case{300, 254}, Case{100000, 254}}) {
    Game_Settings->Number_Of_Space_Combat_Turns = C.Setting;
    List.Clear();
    Ship(1, 10, 10);
    Ship(3, 40, 40);  // at war, no weapons: nobody can end it
    List.Combat_Turn = 1;
    Run_Auto_Combat();
    EXPECT_EQ(List.Combat_Turn - 1, C.Turns_Fought) << C.Setting;
  }
}

TEST_F(Combat_Engine, CombatWithoutHostilePairEndsAfterOneTurn) {
  Ship(1, 10, 10);
  Ship(2, 12, 10);  // allied
  Run_Auto_Combat();
  EXPECT_EQ(List.Combat_Turn, 2);

  List.Clear();
  List.Combat_Turn = 1;
  Run_Auto_Combat();  // nobody at all
  EXPECT_EQ(List.Combat_Turn, 2);
}

TEST_F(Combat_Engine, MovePieceStepsTowardTargetWithHooks) {
  const uint16_t Id = Ship(1, 10, 10);
  Piece(Id).Facing = 0;
  std::vector<std::string> Calls;
  TCombat_Hooks Hooks;
  Hooks.Hook_Before_Move = [&](uint16_t P) { Calls.push_back("before " + std::to_string(P)); };
  Hooks.Hook_Step = [&](uint16_t, int32_t OX, int32_t OY, int32_t NX, int32_t NY) {
    Calls.push_back("step " + std::to_string(OX) + "," + std::to_string(OY) + "->" + std::to_string(NX) + "," +
                    std::to_string(NY));
  };
  int32_t Turns = 0;
  Hooks.Hook_Turn = [&](uint16_t, int32_t, int32_t, uint8_t Old, uint8_t New) {
    EXPECT_NE(Old, New);
    ++Turns;
  };
  Move_Piece(Hooks, Id, 13, 12, false);
  EXPECT_EQ(Calls, (std::vector<std::string>{"before 1", "step 10,10->11,11", "step 11,11->12,12",
                                             "step 12,12->13,12"}));
  EXPECT_EQ(Piece(Id).X, 13);
  EXPECT_EQ(Piece(Id).Y, 12);
  EXPECT_EQ(Piece(Id).Movement_Left, 1);
  EXPECT_GE(Turns, 1);  // the diagonal and the straight step face differently
  EXPECT_LE(Turns, 2);

  // Out of movement: nothing moves, but the move still begins.
  Calls.clear();
  Piece(Id).Movement_Left = 0;
  Move_Piece(Hooks, Id, 30, 30, false);
  EXPECT_EQ(Calls, (std::vector<std::string>{"before 1"}));
  Move_Piece(Hooks, 99, 30, 30, false);  // no such piece: nothing at all
  EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(Combat_Engine, BlockedStepTriesSideStepsAndOtherwiseStops) {
  const uint16_t Id = Ship(1, 10, 10);
  Ship(2, 11, 10);
  Move_Piece(TCombat_Hooks{}, Id, 20, 10, false);
  // Around the blocker by one of the two diagonals, then straight on.
  EXPECT_EQ(Piece(Id).Movement_Left, 0);
  EXPECT_EQ(Piece(Id).X, 14);

  List.Clear();
  const uint16_t Boxed = Ship(1, 10, 10);
  Ship(2, 11, 9);
  Ship(2, 11, 10);
  Ship(2, 11, 11);
  Move_Piece(TCombat_Hooks{}, Boxed, 20, 10, false);
  EXPECT_EQ(Piece(Boxed).X, 10);
  EXPECT_EQ(Piece(Boxed).Y, 10);
  EXPECT_EQ(Piece(Boxed).Movement_Left, 4);

  // Ramming ignores the occupancy.
  Move_Piece(TCombat_Hooks{}, Boxed, 20, 10, true);
  EXPECT_EQ(Piece(Boxed).X, 14);
}

TEST_F(Combat_Engine, SideStepOffersTheTwoNeighbouringDirections) {
  struct Case {
    int32_t OX, OY, IX, IY;
    std::pair<int32_t, int32_t> A, B;
  };
  const Case Cases[] = {
      {10, 10, 11, 11, {11, 10}, {10, 11}},  // right and down
      {10, 10, 11, 9, {11, 10}, {10, 9}},    // right and up
      {10, 10, 9, 11, {9, 10}, {10, 11}},    // left and down
      {10, 10, 9, 9, {9, 10}, {10, 9}},      // left and up
      {10, 10, 11, 10, {11, 9}, {11, 11}},   // right
      {10, 10, 9, 10, {9, 9}, {9, 11}},      // left
      {10, 10, 10, 11, {9, 11}, {11, 11}},   // down
      {10, 10, 10, 9, {9, 9}, {11, 9}},      // up
      {10, 10, 10, 10, {10, 10}, {10, 10}},  // no step
      {0, 0, 0, -1, {0, 0}, {1, 0}},         // up from the corner, kept on the board
  };
  for (const Case& C : Cases) {
    bool Seen_A = false, Seen_B = false;
    for (uint32_t Seed = 1; Seed <= 40; ++Seed) {
      Random_State = Seed;
      int32_t X = -1, Y = -1;
      Side_Step(C.OX, C.OY, C.IX, C.IY, X, Y);
      const std::pair<int32_t, int32_t> Got{X, Y};
      ASSERT_TRUE(Got == C.A || Got == C.B) << C.IX << "," << C.IY << " gave " << X << "," << Y;
      Seen_A = Seen_A || Got == C.A;
      Seen_B = Seen_B || Got == C.B;
    }
    EXPECT_TRUE(Seen_A && Seen_B) << C.IX << "," << C.IY;
  }
}

TEST_F(Combat_Engine, EndOfTurnResetsPiecesAndAdvancesTheTurn) {
  const uint16_t Id = Ship(1, 10, 10, {Laser});
  TCombat_Piece& P = Piece(Id);
  P.Movement_Left = 0;
  P.Done_Firing = true;
  P.Set_Weapon_Target(1, 5, true);
  P.Add_Reload_Turns(1);
  P.Launched_Fighters = 3;
  P.Fired_At.Add(4);
  End_Combat_Turn(List);
  EXPECT_EQ(P.Movement_Left, P.Max_Movement);
  EXPECT_FALSE(P.Done_Firing);
  EXPECT_EQ(P.Get_Weapon_Target(1), 0);
  EXPECT_EQ(P.Launched_Fighters, 0);
  EXPECT_EQ(P.Fired_At.Count(), 0);
  EXPECT_EQ(List.Combat_Turn, 2);
}

// A piece that moves away from its target shoots first, while the target is
// still near; one that closes in shoots only when it got there. Each weapon
// fires once a turn: after the move nothing is ready any more.
TEST_F(Combat_Engine, ComputerPieceFiresBeforeMovingAwayFromItsTarget) {
  TStratagem Keep_Away;
  Keep_Away.Get_Movement().Set_Primary(1);  // "Don't Get Hurt"
  TStratagem Close_In;                      // optimal weapons range
  struct Case {
    const char* Name;
    const TStratagem* Stratagem;
    std::vector<uint16_t> Weapons;
    int32_t Enemy_X;
    bool From_Start;  // every shot from the starting square, else none from there
    bool Farther_After;
  };
  const Case Cases[] = {
      {"moving away", &Keep_Away, {Laser, Quick_Gun}, 12, true, true},
      {"closing in", &Close_In, {Quick_Gun}, 24, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    List.Clear();
    const uint16_t Shooter = Ship(1, 10, 10, C.Weapons);
    Objects.back()->Stratagem = C.Stratagem;
    const uint16_t Enemy = Ship(3, C.Enemy_X, 10, {Quick_Gun});
    Objects.back()->Structure = Objects.back()->Max_Structure = 100000;  // survives every shot
    std::vector<std::pair<int32_t, int32_t>> Shots_From;
    TCombat_Hooks Hooks;
    Hooks.Hook_Weapon_Fired = [&](const TFiring_Results& Shot) {
      if (!Shot.No_Shot && Shot.Attacker_Id == Shooter) Shots_From.emplace_back(Piece(Shooter).X, Piece(Shooter).Y);
    };
    Run_Computer_Pieces(1, nullptr, Hooks, false);
    ASSERT_NE(List.Find_Piece(Enemy), nullptr);
    EXPECT_EQ(Shots_From.size(), C.Weapons.size());
    const std::pair<int32_t, int32_t> Start{10, 10};
    for (const auto& At : Shots_From) EXPECT_EQ(At == Start, C.From_Start);
    EXPECT_EQ(Piece(Shooter).Distance_To_Piece(&Piece(Enemy)) > C.Enemy_X - 10, C.Farther_After);
    EXPECT_EQ(Piece(Shooter).Movement_Left, 0);
    EXPECT_TRUE(Piece(Shooter).Done_Firing);
    EXPECT_EQ(Piece(Shooter).Get_Weapon_Target(1), 0);  // targets cleared at the end of the phase
  }
}

// Without a stratagem of its own or of its empire that keeps weapons range,
// a piece has no way to choose targets and never fires.
TEST_F(Combat_Engine, PieceWithoutAnyFiringStrategyHoldsItsFire) {
  const uint16_t Shooter = Ship(1, 10, 10, {Laser, Quick_Gun});
  Ship(3, 12, 10, {Quick_Gun});
  int32_t Shots = 0;
  TCombat_Hooks Hooks;
  Hooks.Hook_Weapon_Fired = [&](const TFiring_Results& Shot) { Shots += !Shot.No_Shot && Shot.Attacker_Id == Shooter; };
  Run_Computer_Pieces(1, nullptr, Hooks, false);
  EXPECT_EQ(Shots, 0);
  // The empire's stratagem that keeps weapons range is enough.
  List.Get_Empire(1)->Stratagems->Add(TStratagem());
  End_Combat_Turn(List);
  Run_Computer_Pieces(1, nullptr, Hooks, false);
  EXPECT_GE(Shots, 1);
  List.Get_Empire(1)->Stratagems->Clear();
}

TEST_F(Combat_Engine, DronesOnlyPassLeavesOtherPiecesAlone) {
  const uint16_t Shooter = Ship(1, 10, 10, {Quick_Gun});
  Ship(3, 12, 10);
  Run_Computer_Moves(1, nullptr, TCombat_Hooks{});
  EXPECT_FALSE(Piece(Shooter).Done_Firing);
  Run_Computer_Pieces(1, nullptr, TCombat_Hooks{}, false);
  EXPECT_TRUE(Piece(Shooter).Done_Firing);
}

TEST_F(Combat_Engine, PointDefenseTargetsAreHostileUnitGroupsInRange) {
  Weapon(8, "Flak", Weapon_Type_Point_Defense, {6, 6, 3}, 0, {3, 4, 6});
  const uint16_t Guard = Ship(1, 10, 10, {8, Laser, 8});
  auto Fighters = [&](uint8_t Owner, int32_t X, int32_t Y, uint8_t Kind) {
    auto Object = std::make_unique<Fake_Object>();
    Object->Owner = Owner;
    Object->Object_Type = Kind == Piece_Fighters ? Object_Type_Fighter_Group : Object_Type_Drone_Group;
    Object->Weapon_Components = {Fighter_Gun};
    const uint16_t Id = Add(Kind, Owner, X, Y, Object.get());
    Objects.push_back(std::move(Object));
    return Id;
  };
  const uint16_t Near_Enemy = Fighters(3, 12, 11, Piece_Fighters);
  Fighters(2, 11, 10, Piece_Fighters);          // allied
  Fighters(3, 15, 10, Piece_Drones);            // out of reach
  const uint16_t Drones = Fighters(3, 9, 7, Piece_Drones);
  Ship(3, 10, 11);                               // a ship is no point-defence target
  TWordList Ids;
  Find_Point_Defense_Targets(List, 1, 10, 10, Piece(Guard).Get_Point_Defense_Range(), Ids);
  ASSERT_EQ(Ids.Count(), 2);
  EXPECT_EQ(Ids.Get(1), Near_Enemy);
  EXPECT_EQ(Ids.Get(2), Drones);

  Aim_Point_Defense(Piece(Guard), Near_Enemy);
  EXPECT_EQ(Piece(Guard).Get_Weapon_Target(1), Near_Enemy);
  EXPECT_EQ(Piece(Guard).Get_Weapon_Target(2), 0);  // the laser is not point defence
  EXPECT_EQ(Piece(Guard).Get_Weapon_Target(3), Near_Enemy);

  // The enemy fighters moved: the guard's other targets are dropped and its
  // flak is forced onto them.
  Piece(Guard).Set_All_Weapon_Targets(Drones);
  TWordList Shooters;
  Aim_Point_Defense_At(List, Near_Enemy, Shooters);
  ASSERT_EQ(Shooters.Count(), 1);
  EXPECT_EQ(Shooters.Get(1), Guard);
  EXPECT_EQ(Piece(Guard).Get_Weapon_Target(1), Near_Enemy);
  EXPECT_EQ(Piece(Guard).Get_Weapon_Target(2), 0);
}

TEST_F(Combat_Engine, FighterFlyingPastPointDefenseDrawsItsFire) {
  Weapon(8, "Flak", Weapon_Type_Point_Defense, {6, 6}, 0, {1, 4});
  const uint16_t Guard = Ship(1, 10, 10, {8, 8, 8, 8});
  auto Object = std::make_unique<Fake_Object>();
  Object->Owner = 3;
  Object->Object_Type = Object_Type_Fighter_Group;
  Object->Structure = 100000;
  Object->Max_Structure = 100000;
  const uint16_t Group = Add(Piece_Fighters, 3, 5, 12, Object.get());
  Piece(Group).Movement_Left = 10;
  std::vector<int32_t> Fired_At_X;
  TCombat_Hooks Hooks;
  Hooks.Hook_Weapon_Fired = [&](const TFiring_Results& Shot) {
    if (!Shot.No_Shot && Shot.Attacker_Id == Guard) Fired_At_X.push_back(Piece(Group).X);
  };
  Move_Piece(Hooks, Group, 15, 12, false);
  ASSERT_FALSE(Fired_At_X.empty());
  for (int32_t X : Fired_At_X) EXPECT_GE(X, 8);  // only within two squares
  EXPECT_FALSE(Piece(Guard).Done_Firing);       // free to fire in its own turn
  EXPECT_EQ(Piece(Guard).Get_Weapon_Target(1), 0);
}

TEST_F(Combat_Engine, FinishReportsSurvivors) {
  const uint16_t A = Ship(1, 10, 10);
  Ship(3, 20, 20);
  const uint16_t Unowned = Add(Piece_Ownerless, 0, 30, 30, nullptr);
  (void)Unowned;
  Finish_Combat(List);
  EXPECT_EQ(Piece(A).X, 0);
  EXPECT_EQ(Piece(A).Y, 0);
  EXPECT_TRUE(List.Report->Get_Took_Part(1));
  // Each side's ship is among the survivors; the ownerless piece is not.
  EXPECT_TRUE(List.Report->Is_Captured(3, "Ship of 1"));
  EXPECT_TRUE(List.Report->Is_Captured(1, "Ship of 3"));
  EXPECT_FALSE(List.Report->Is_Captured(3, "Ship of 3"));
}

}  // namespace
