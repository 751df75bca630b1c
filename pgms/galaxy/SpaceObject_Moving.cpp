/*
 * Keeps the movement points of ships and unit groups, and the accumulator that spreads a turn's
 * movement over several phases. Move_Step_At_Fleet_Pace fills the accumulator, Can_Move tests it
 * for a whole step and Use_Movement_Fraction takes that step off, while Use_Movement_Point counts
 * Movement_Left down separately.
 */
#include "galaxy/SpaceObject_Moving.h"

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject_UnitGroup.h"

template <class TBase>
void TMoving_Object<TBase>::Use_Movement_Point() {
  if (Movement_Left == 0) return;
  --Movement_Left;
  this->Resupply_At_Sector();
}

template <class TBase>
bool TMoving_Object<TBase>::Can_Move(uint8_t Day) {
  if (Movement_Fraction >= 1.0) return true;
  // Immobile ships and groups still carry out their orders once a turn.
  if (Day == 1 && Speed == 0) {
    const TOrders_List* Orders = this->Get_Orders();
    return Orders != nullptr && Orders->Count() >= 1;
  }
  return false;
}

template <class TBase>
void TMoving_Object<TBase>::Move_Step_At_Fleet_Pace(uint8_t Phases) {
  if (Movement_Left == 0) return;
  uint8_t Step = Movement_Left;
  const uint16_t Fleet_Number = this->Get_Fleet_Id();
  const TEmpire* Empire = this->Get_Owner_Empire();
  if (Fleet_Number != 0 && Empire != nullptr && Empire->Fleets) {
    // A fleet moves at the pace of its slowest member.
    if (const TFleet* Fleet = Empire->Fleets->Get_Fleet(Fleet_Number)) {
      uint8_t Slowest_Speed = 0;
      Fleet->Get_Min_Movement(Step, Slowest_Speed);
    }
  }
  // The cast keeps the fraction: 5 points over 10 phases add 0.5, so a step is due after two
  // calls. Phases must not be 0.
  Movement_Fraction += static_cast<double>(Step) / Phases;
}

template <class TBase>
void TMoving_Object<TBase>::Use_Movement_Fraction() {
  if (Movement_Fraction < 1.0) return;
  // Subtracting instead of clearing keeps the remainder: 1.25 leaves 0.25 towards the next step.
  Movement_Fraction -= 1.0;
  this->Resupply_At_Sector();
}

template <class TBase>
void TMoving_Object<TBase>::Limit_Movement(uint8_t N) {
  if (N <= Movement_Left) Movement_Left = N;
}

template <class TBase>
void TMoving_Object<TBase>::Set_Movement_If_Possible(uint8_t N) {
  if (N <= Speed) Movement_Left = N;
}

template <class TBase>
std::string TMoving_Object<TBase>::Get_Movement_Text() const {
  return std::to_string(Movement_Left) + "/" + std::to_string(Speed);
}

// The members are defined in this source file, so each base in use must be instantiated here.
template class TMoving_Object<TSpace_Object>;
template class TMoving_Object<TUnitGroupBase>;
