#pragma once
// Close actions between adjacent pieces: ramming, boarding a ship to take
// it over, and dropping troops on an enemy planet (which fights the ground
// combat at once). Computer pieces reach them through the automatic
// movement, players through the tactical window; both name the pieces by
// id, and every piece is looked up again after each hit.
#include <cstdint>

class TControl;
struct TCombat_Hooks;

// The explosion the displays show for a ram or a self-destruct.
struct TRam_Result {
  uint8_t X = 0, Y = 0;   // the square shown
  uint16_t Piece_Id = 0;  // the piece shown
  int32_t Damage = 0;
  uint8_t Hit = 1;
  uint8_t Damage_Type = 28;
  int32_t Damage_Again = 0;  // the same value as Damage
  uint8_t Target_Mask = 0x3F;
  bool Is_Large = false;
  int32_t Width = 0, Height = 0;
  bool Is_Seeker = false;
  int32_t Owner = 0;
};

// Window: the tactical window, or none. Messages go to the piece's player
// only when a person commands it; the allies message always.
void Ram_Ship(TControl* Window, const TCombat_Hooks& Hooks, uint16_t Source_Id, uint16_t Target_Id);
void Capture_Ship(TControl* Window, const TCombat_Hooks& Hooks, uint16_t Source_Id, uint16_t Target_Id);
// Form: the window the ground combat is shown over, or none. True when
// troops landed.
bool Drop_Troops(TControl* Form, uint16_t Piece_Id);
