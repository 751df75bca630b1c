#pragma once
// Seeking weapons in flight: a Seeking mount that fires launches a seeker
// (joining a group of the same weapon, target and square), and each turn
// every group of an empire flies its whole movement toward its target's
// centre before the next group moves, striking when it gets there.
//
// Seeker groups have no space object; they are pieces of kind 7 named by
// id. A hit can free its target and anything flying at it, so pieces are
// looked up again after every hit.
#include <cstdint>
#include <functional>

#include "foundation/LinkTable.h"

class TCombat_List;
class TCombat_Piece;
struct TCombat_Hooks;

// One step of one seeker group, as the displays see it.
struct TSeeker_Step {
  bool Stepped = false;  // nothing else is meaningful when false
  uint16_t Seeker_Id = 0;
  uint8_t Old_X = 0, Old_Y = 0, New_X = 0, New_Y = 0;
  bool Impact = false;
  uint16_t Target_Id = 0;
  int32_t Shield_Damage = 0;  // filled by Move_Seekers after the impact
  int32_t Structure_Damage = 0;
  int32_t Target_Owner = 0;
  bool Spent = false;  // the group leaves the board after this step
  bool Destroyed = false;
  uint8_t Damage_Type = 0;
  int32_t Damage = 0;
  uint8_t Target_Mask = 0;
  uint8_t Target_X = 0, Target_Y = 0;
  bool Target_Is_Large = false;
  int32_t Target_Width = 0, Target_Height = 0;
  bool Target_Is_Seeker = false;
};


// The mount of the launcher fired its Seeking weapon: one more seeker in
// the current combat. A new group does not move in the turn it is made.
void Launch_Seeker(TCombat_Piece& Launcher, int32_t Mount);
// Id of the owner's seeker group at the square with the component and the
// target; 0 when none.
uint16_t Find_Seeker_Group(const TCombat_List& List, uint8_t Owner, int32_t X, int32_t Y, uint16_t Component,
                           uint16_t Target);
// The weapon's damage (unenhanced) at the distance flown, up to 20, times
// the seekers in the group.
int32_t Get_Seeker_Damage(const TCombat_Piece& Seeker);
// The next step of the first seeker group of the empire that can fly; the
// group's square is left as it is.
void Next_Seeker_Step(TCombat_List& List, uint8_t Empire, TSeeker_Step& Step);
// Flies every seeker group of the empire in the current combat.
void Move_Seekers(uint8_t Empire, const TCombat_Hooks& Hooks);
