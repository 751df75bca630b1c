#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatMovement.h"
#include "combat/CombatTestWorld.h"
#include "foundation/LinkTable.h"
#include "foundation/Stratagems.h"
#include "foundation/VehicleSizes.h"

namespace {

using namespace combat_test;

// Damage 9, 6, 3 at ranges 1..3: each ring's value shows which range it used.
constexpr uint16_t Stepped_Gun = 20;
constexpr uint16_t Shield_Gun = 21;  // damage type 2, weighs a fifth
constexpr uint16_t Point_Defense = 22;

class Fake_Boarder : public Fake_Object {
public:
  int32_t Get_Boarding_Attack() const override { return Boarding_Attack; }
  int32_t Get_Boarding_Defense() const override { return Boarding_Defense; }
  bool Is_Ship() const override { return true; }  // so its hull counts
  int32_t Boarding_Attack = 0;
  int32_t Boarding_Defense = 0;
};

class CombatMovement : public Combat_World {
protected:
  void SetUp() override {
    Combat_World::SetUp();
    Weapon(Stepped_Gun, "Stepped Gun", 1, {9, 6, 3}, 1, {1, 2});
    Weapon(Shield_Gun, "Shield Gun", 1, {15, 15}, 1, {1, 2}, 2);
    Weapon(Point_Defense, "Point Defense", 3, {4, 4}, 1, {1, 2, 3});
    for (int32_t Position = 1; Position <= Target_Order_Positions; ++Position)
      Stratagem.Get_Firing().Set_Order(Position, 0);
    Stratagem.Get_Firing().Set_Order(1, 1);  // nearest first
    for (int32_t Class = 1; Class <= Target_Class_Count; ++Class) {
      Stratagem.Get_Firing().Set_Ignore_Class(Class, false);
      Stratagem.Set_Flag(Class, false);
    }
  }

  // A ship of the owner at (X, Y) moving by the stratagem (type set here).
  uint16_t Ship(Fake_Boarder& Object, uint8_t Owner, int32_t X, int32_t Y, std::vector<uint16_t> Weapons,
                uint8_t Movement = 3) {
    Object.Owner = Owner;
    Object.Weapon_Components = std::move(Weapons);
    Object.Stratagem = &Stratagem;
    const uint16_t Id = Add(Piece_Ship, Owner, X, Y, &Object);
    Piece(Id).Max_Movement = Movement;
    Piece(Id).Movement_Left = Movement;
    return Id;
  }
  void Moves_By(uint8_t Type) {
    Stratagem.Get_Movement().Set_Primary(Type);
    Stratagem.Get_Movement().Set_Fallback(Type);
  }
  TComputer_Action Act(uint8_t Empire = 1, bool Drones_Only = false) {
    Build_Threat_Map(Empire, Threat);
    return Choose_Computer_Action(Empire, Threat, Drones_Only);
  }

  TStratagem Stratagem;
  TCombat_Map Threat{};
  Fake_Boarder Objects[12];
};

// ------------------------------------------------------------------ reach and threat

TEST_F(CombatMovement, ThreatOfAShipInTheCornerCollectsClippedRingsOnTheEdges) {
  // Range 3 + movement 2: rings 1..5 use ranges 1, 1, 1, 2, 3.
  const uint16_t Enemy = Ship(Objects[0], 3, 0, 0, {Stepped_Gun}, 2);
  Ship(Objects[1], 2, 40, 40, {Stepped_Gun});  // allied: no threat
  Build_Threat_Map(1, Threat);
  struct Case {
    int32_t X, Y, Expected;
  };
  const Case Cases[] = {
      {0, 0, 9 + 30 + 9 + 9 + 9 + 6 + 3},  // own square, and the edge of every ring
      {1, 1, 9},                          // ring 1 only
      {2, 1, 9},                          // ring 2
      {3, 3, 9},                          // ring 3
      {4, 2, 6},                          // ring 4: range 2
      {5, 5, 3},                          // ring 5: range 3
      {3, 0, 9 + 6 + 3},                  // row 0 borders rings 3, 4 and 5
      {0, 5, 3},                          // column 0 past ring 4
      {6, 0, 0},
      {6, 6, 0},
      {40, 40, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "(" << C.X << ", " << C.Y << ")");
    EXPECT_EQ(Threat[static_cast<size_t>(C.X)][static_cast<size_t>(C.Y)], C.Expected);
  }
  // A weapon still reloading brings no reach, only the piece itself.
  Piece(Enemy).Weapon_Reload.Put(1, 2);
  Build_Threat_Map(1, Threat);
  EXPECT_EQ(Threat[0][0], Hostile_Piece_Threat);
  EXPECT_EQ(Threat[1][1], 0);
}

TEST_F(CombatMovement, SeekersMinesAndPointDefenseAddOnlyThePiece) {
  Objects[0].Owner = 3;
  Objects[0].Weapon_Components = {Stepped_Gun};
  Add(Piece_Mines, 3, 10, 10, &Objects[0]);
  const uint16_t Seeker = Add(Piece_Seekers, 3, 20, 20);
  Piece(Seeker).Seeker_Component = Missile;
  Ship(Objects[1], 3, 30, 30, {Point_Defense});
  Build_Threat_Map(1, Threat);
  int32_t Total = 0;
  for (const auto& Column : Threat)
    for (int32_t Value : Column) Total += Value;
  EXPECT_EQ(Total, 3 * Hostile_Piece_Threat);
  EXPECT_EQ(Threat[10][10], Hostile_Piece_Threat);
  EXPECT_EQ(Threat[20][20], Hostile_Piece_Threat);
  EXPECT_EQ(Threat[30][30], Hostile_Piece_Threat);
}

TEST_F(CombatMovement, ReachWithoutComponentRoundsFactorAndThreshold) {
  struct Case {
    const char* Name;
    int32_t Damage, Range, Movement, Threshold;
    double Factor;
    int32_t Centre, Ring1, Ring3, Ring4;
  };
  const Case Cases[] = {
      {"plain", 10, 3, 0, 0, 1.0, 10, 10, 10, 0},
      {"movement widens", 10, 2, 2, 0, 1.0, 10, 10, 10, 10},
      {"half to even", 5, 3, 0, 0, 0.5, 2, 2, 2, 0},      // 2.5 -> 2
      {"weight of a fifth", 15, 3, 0, 0, 0.2, 3, 3, 3, 0},  // 3.0
      {"below threshold", 10, 3, 0, 11, 1.0, 0, 0, 0, 0},
      {"negative movement", 10, 3, -1, 0, 1.0, 10, 10, 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TCombat_Map Map{};
    Add_Weapon_Reach(Map, 30, 30, nullptr, 0, C.Damage, C.Range, C.Factor, C.Movement, C.Threshold);
    EXPECT_EQ(Map[30][30], C.Centre);
    EXPECT_EQ(Map[31][29], C.Ring1);
    EXPECT_EQ(Map[27][33], C.Ring3);
    EXPECT_EQ(Map[34][30], C.Ring4);
  }
  // Damage stops beyond range 20 whatever the movement promises.
  TCombat_Map Map{};
  Add_Weapon_Reach(Map, 30, 30, nullptr, 0, 7, 20, 1.0, -5, 0);
  EXPECT_EQ(Map[45][30], 7);  // ring 15 uses range 20
  EXPECT_EQ(Map[46][30], 0);
}

TEST_F(CombatMovement, DamageTypeWeights) {
  const std::pair<uint8_t, double> Cases[] = {{1, 1.0}, {2, 0.2},  {3, 1.0},  {4, 0.2},  {15, 0.0},
                                              {16, 0.0}, {17, 0.0}, {29, 0.2}, {30, 1.0}};
  for (const auto& C : Cases) EXPECT_DOUBLE_EQ(Damage_Type_Weight(C.first), C.second) << int{C.first};
}

TEST_F(CombatMovement, ThreatNearLooksTenSquaresEachWay) {
  const uint16_t Id = Ship(Objects[0], 1, 30, 30, {});
  TCombat_Map Map{};
  EXPECT_FALSE(Is_Threat_Near(Piece(Id), Map));
  Map[40][20] = 1;
  EXPECT_TRUE(Is_Threat_Near(Piece(Id), Map));
  Map[40][20] = 0;
  Map[41][30] = 5;
  Map[30][19] = 5;
  EXPECT_FALSE(Is_Threat_Near(Piece(Id), Map));
}

// ------------------------------------------------------------------ choosing the acting piece

TEST_F(CombatMovement, DontGetHurtFleesAndStaysWithoutMovementLeft) {
  Moves_By(Move_Type_Dont_Get_Hurt);
  const uint16_t Own = Ship(Objects[0], 1, 30, 30, {}, 3);
  Ship(Objects[1], 3, 36, 30, {});
  TComputer_Action Action = Act();
  EXPECT_TRUE(Action.Acted);
  EXPECT_EQ(Action.Piece_Id, Own);
  EXPECT_EQ(Action.Piece_Index, 1);
  // Farthest from the enemy within three squares; the first of the ties.
  EXPECT_EQ(Action.Dest_X, 27);
  EXPECT_EQ(Action.Dest_Y, 27);

  // Nothing left to move: the piece is not asked.
  Piece(Own).Movement_Left = 0;
  Action = Act();
  EXPECT_FALSE(Action.Acted);
}

TEST_F(CombatMovement, DontGetHurtAloneTakesTheFirstFarthestSquare) {
  Moves_By(Move_Type_Dont_Get_Hurt);
  const uint16_t Own = Ship(Objects[0], 1, 30, 30, {}, 1);
  Ship(Objects[1], 2, 60, 50, {});  // allied: neither friend nor foe for the presence maps
  Piece(Own).Movement_Left = 1;
  const TComputer_Action Action = Act();
  // Only the piece's own square has presence; from it, every square but its
  // own is farther than 0, so the first neighbour is taken.
  EXPECT_TRUE(Action.Acted);
  EXPECT_EQ(Action.Dest_X, 29);
  EXPECT_EQ(Action.Dest_Y, 29);
}

TEST_F(CombatMovement, FormationLeadersActFirstAndDronePassSkipsShips) {
  Moves_By(Move_Type_Dont_Get_Hurt);
  Ship(Objects[0], 1, 30, 30, {});
  const uint16_t Leader = Ship(Objects[1], 1, 10, 10, {});
  Piece(Leader).Formation_Leader_Number = 1;
  Ship(Objects[2], 3, 50, 50, {});
  TComputer_Action Action = Act();
  EXPECT_EQ(Action.Piece_Id, Leader);
  EXPECT_EQ(Action.Piece_Index, 2);
  // Don't Get Hurt breaks the formation.
  EXPECT_EQ(Piece(Leader).Formation_Leader_Number, 0);

  Action = Act(1, true);
  EXPECT_FALSE(Action.Acted);
}

TEST_F(CombatMovement, BoxedInLeaderDissolvesItsFormation) {
  Moves_By(Move_Type_Optimal_Range);
  const uint16_t Leader = Ship(Objects[0], 1, 30, 30, {Laser});
  Piece(Leader).Formation_Leader_Number = 1;
  int32_t N = 1;
  for (int32_t DX = -1; DX <= 1; ++DX)
    for (int32_t DY = -1; DY <= 1; ++DY)
      if (DX != 0 || DY != 0) {
        const uint16_t Id = Ship(Objects[N++], 1, 30 + DX, 30 + DY, {});
        Piece(Id).Movement_Left = 0;
        if (N == 2) Piece(Id).Formation_Number = 1;
      }
  Ship(Objects[10], 3, 50, 30, {Laser});
  const TComputer_Action Action = Act();
  EXPECT_TRUE(Action.Acted);
  EXPECT_EQ(Action.Piece_Id, Leader);
  EXPECT_EQ(Action.Dest_X, 0);
  EXPECT_EQ(Action.Dest_Y, 0);
  EXPECT_EQ(Piece(Leader).Formation_Leader_Number, 0);
  EXPECT_EQ(Piece(2).Formation_Number, 0);
}

TEST_F(CombatMovement, WeaponsRangeNeverPicksTheOuterFrame) {
  for (uint8_t Type : {Move_Type_Maximum_Range, Move_Type_Optimal_Range, Move_Type_Short_Range}) {
    SCOPED_TRACE(int{Type});
    List.Clear();
    Moves_By(Type);
    const uint16_t Own = Ship(Objects[0], 1, 3, 3, {Laser}, 6);
    const uint16_t Enemy = Ship(Objects[1], 3, 0, 0, {Laser});
    const TComputer_Action Action = Act();
    ASSERT_TRUE(Action.Acted);
    EXPECT_GE(Action.Dest_X, 1);
    EXPECT_GE(Action.Dest_Y, 1);
    EXPECT_LE(Action.Dest_X, Combat_Board_Width - 2);
    EXPECT_LE(Action.Dest_Y, Combat_Board_Height - 2);
    // Optimal and short range stay within the laser's 5 squares; maximum
    // range, already in reach, keeps just beyond the enemy's reach (5 + 3 + 2).
    const int32_t Distance = TCombat_List::Distance(Action.Dest_X, Action.Dest_Y, Piece(Enemy).X, Piece(Enemy).Y);
    if (Type == Move_Type_Maximum_Range) EXPECT_EQ(Distance, 10);
    else EXPECT_LE(Distance, 5);
    EXPECT_EQ(Piece(Own).Get_Weapon_Target(1), Enemy);
  }
}

TEST_F(CombatMovement, OptimalRangePrefersSafeSquaresAndShortRangeTheStrongest) {
  // The enemy's gun reaches 3 + its 1 square of movement; ours reaches 5.
  Moves_By(Move_Type_Optimal_Range);
  Ship(Objects[0], 1, 20, 30, {Laser}, 10);
  const uint16_t Enemy = Ship(Objects[1], 3, 30, 30, {Stepped_Gun}, 1);
  TComputer_Action Action = Act();
  ASSERT_TRUE(Action.Acted);
  // Safe squares (no threat) with the strongest attack (range 5: 5) are at
  // distance 5 exactly; the threat reaches 4.
  EXPECT_EQ(TCombat_List::Distance(Action.Dest_X, Action.Dest_Y, 30, 30), 5);
  EXPECT_EQ(Threat[Action.Dest_X][Action.Dest_Y], 0);

  Moves_By(Move_Type_Short_Range);
  Action = Act();
  ASSERT_TRUE(Action.Acted);
  // Range 1 and 2 give 20: the strongest squares, threat decides between them.
  EXPECT_LE(TCombat_List::Distance(Action.Dest_X, Action.Dest_Y, 30, 30), 2);
  (void)Enemy;
}

TEST_F(CombatMovement, PointBlankGoesBesideTheTarget) {
  Moves_By(Move_Type_Point_Blank);
  Ship(Objects[0], 1, 20, 25, {Laser}, 10);
  Ship(Objects[1], 3, 30, 30, {Laser});
  const TComputer_Action Action = Act();
  EXPECT_EQ(Action.Dest_X, 29);
  EXPECT_EQ(Action.Dest_Y, 29);
}

TEST_F(CombatMovement, RamAndBoardTargetsByHullThenDistance) {
  TVehicle_Size Small, Large;
  Small.Id = 2;
  Large.Id = 5;
  const uint16_t Own = Ship(Objects[0], 1, 20, 20, {}, 10);
  Objects[0].Boarding_Attack = 10;
  Objects[1].Hull = &Small;
  Objects[2].Hull = &Large;
  Objects[3].Hull = &Large;
  Objects[3].Boarding_Defense = 10;  // too strong to board
  const uint16_t Near_Small = Ship(Objects[1], 3, 22, 20, {});
  const uint16_t Far_Large = Ship(Objects[2], 3, 40, 20, {});
  const uint16_t Near_Large = Ship(Objects[3], 3, 30, 20, {});
  EXPECT_EQ(Find_Ram_Target(List, Piece(Own)), Near_Large);
  EXPECT_EQ(Find_Boarding_Target(List, Piece(Own)), Far_Large);
  Piece(Far_Large).Shields = 5;  // shields up: not boardable
  EXPECT_EQ(Find_Boarding_Target(List, Piece(Own)), Near_Small);

  Moves_By(Move_Type_Board);
  TComputer_Action Action = Act();
  EXPECT_EQ(Action.Board_Target, Near_Small);
  EXPECT_EQ(Action.Ram_Target, 0);
  EXPECT_EQ(Action.Dest_X, 21);
  EXPECT_EQ(Action.Dest_Y, 20);

  Moves_By(Move_Type_Ram);
  Action = Act();
  EXPECT_EQ(Action.Ram_Target, Near_Large);
  EXPECT_EQ(Action.Board_Target, 0);
  EXPECT_EQ(Action.Dest_X, 29);  // the first free square beside it at the least distance
  EXPECT_EQ(Action.Dest_Y, 19);

  // Already touching its target, a rammer stays.
  Piece(Own).Set_Position(29, 21);
  Action = Act();
  EXPECT_EQ(Action.Dest_X, 29);
  EXPECT_EQ(Action.Dest_Y, 21);
}

TEST_F(CombatMovement, ClearWeaponTargetsOnlyForTheEmpire) {
  const uint16_t Own = Ship(Objects[0], 1, 20, 20, {Laser, Laser});
  const uint16_t Other = Ship(Objects[1], 3, 30, 20, {Laser});
  Piece(Own).Set_Weapon_Target(1, Other, true);
  Piece(Own).Set_Weapon_Target(2, Other, true);
  Piece(Other).Set_Weapon_Target(1, Own, true);
  Clear_Weapon_Targets(1);
  EXPECT_EQ(Piece(Own).Get_Weapon_Target(1), 0);
  EXPECT_EQ(Piece(Own).Get_Weapon_Target(2), 0);
  EXPECT_EQ(Piece(Other).Get_Weapon_Target(1), Own);
}

}  // namespace
