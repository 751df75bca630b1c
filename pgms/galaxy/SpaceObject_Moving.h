#pragma once
// The movement part ships and bases share with the moving unit groups
// (fighters and drones): movement points, speed and the accumulator the
// movement days fill. TBase is what moves (the space object for ships, the
// unit groups' common part for groups); it is never created by itself.
#include <cstdint>
#include <string>

#include "galaxy/SpaceObject.h"

template <class TBase>
class TMoving_Object : public TBase {
public:
  // --- fields ---
  uint8_t Movement_Left = 0;       // movement points left this turn
  uint8_t Speed = 0;               // movement points per turn (derived)
  double Movement_Fraction = 0.0;  // the movement days' accumulator; a step needs 1.0

  uint8_t Get_Movement_Left() const override { return Movement_Left; }
  uint8_t Get_Speed() const override { return Speed; }
  bool Has_Movement_Left() const override { return Movement_Left > 0; }
  void Use_Movement_Point() override;
  void Restore_Movement() override { Movement_Left = Speed; }
  // The accumulator reached 1.0; on day 1 also an immobile object with orders.
  bool Can_Move(uint8_t Day) override;
  void Use_Movement_Fraction() override;
  void Clear_Movement_Fraction() override { Movement_Fraction = 0.0; }
  void Clear_Movement() override { Movement_Left = 0; }
  void Reset_Movement() override { Movement_Left = Speed; }
  void Limit_Movement(uint8_t N) override;
  void Set_Movement_If_Possible(uint8_t N) override;
  std::string Get_Movement_Text() const override;

protected:
  TMoving_Object() = default;
  // The accumulator grows by the movement left (a fleet member's: the
  // fleet's slowest) divided by Phases.
  void Move_Step_At_Fleet_Pace(uint8_t Phases);
};

// Ships' movement; the unit groups' is declared with their common part.
extern template class TMoving_Object<TSpace_Object>;
