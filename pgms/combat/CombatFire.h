#pragma once
// Weapon fire: a piece fires mount after mount at the targets given to
// them, each shot rolls against the to-hit chance, and hits go through
// TCombat_Piece::Take_Hit (declared with the piece, combat/CmbtList.h).
//
// Pieces are named by id here: a hit can free its target (and with it any
// seeker group flying at it), so nothing holds a piece across a hit.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"

class TCombat_Piece;
struct TCombat_Hooks;

// One shot as the displays and the combat log see it.
struct TFiring_Results {
  bool Hit = false;        // also set when several mounts fired together
  bool Destroyed = false;  // set by Fire_Piece
  uint16_t Attacker_Id = 0;
  uint8_t Target_X = 0;
  uint8_t Target_Y = 0;
  uint16_t Target_Id = 0;
  bool Target_Is_Large = false;
  int32_t Target_Width = 0;
  int32_t Target_Height = 0;
  uint8_t Damage_Type = 0;
  int32_t Damage = 0;  // summed over the mounts that hit
  uint8_t Target_Mask = 0;
  int32_t Shield_Damage = 0;  // set by Fire_Piece after the hit
  int32_t Structure_Damage = 0;
  int32_t Target_Owner = 0;
  bool No_Shot = true;  // no mount could fire; nothing else is meaningful
  uint8_t Weapon_Type = 0;
  uint8_t Display_Type = 0;
  uint8_t Display_Picture = 0;
  std::string Sound;
  std::string Weapon_Name;  // " x <count>" added when several mounts fired
  bool Target_Is_Seeker = false;
  TWordList Mounts;  // the mount numbers that fired
};

// The piece with this id in the current combat fires every mount that can
// fire now. Automatic: targets are chosen first (and once more when nothing
// could fire). Fired_Mounts (may be null) gets the mounts of the last shot.
void Fire_Piece(uint16_t Piece_Id, bool Automatic_Targets, const TCombat_Hooks& Hooks, TWordList* Fired_Mounts,
                bool Point_Defense_Only);

// Whether combat replays are being recorded for the combat the piece is in.
bool Combat_Replay_Recorded();
