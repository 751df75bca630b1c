#pragma once
// How the combat engine tells a display what happens on the board: nine
// optional callbacks. A window fills the ones it draws; automatic combat
// leaves them all empty, and an empty callback is skipped.
//
// The records are passed by reference and are valid only during the call.
#include <cstdint>
#include <functional>

struct TFiring_Results;
struct TSeeker_Step;
struct TRam_Result;

struct TCombat_Hooks {
  std::function<void(uint16_t Piece_Id)> Hook_Before_Move;
  std::function<void(uint16_t Piece_Id, int32_t Old_X, int32_t Old_Y, int32_t New_X, int32_t New_Y)> Hook_Step;
  std::function<void(uint16_t Piece_Id, int32_t Old_X, int32_t Old_Y, uint8_t Old_Facing, uint8_t New_Facing)>
      Hook_Turn;
  std::function<void(const TSeeker_Step& Step)> Hook_Seeker_Impact;
  std::function<void(const TSeeker_Step& Step)> Hook_Seeker_Stepped;
  std::function<void(int32_t X, int32_t Y, int32_t Width, int32_t Height)> Hook_Redraw_Area;
  std::function<void(const TFiring_Results& Shot)> Hook_Weapon_Fired;
  std::function<void(const TFiring_Results& Shot)> Hook_Shot_Result;
  std::function<void(const TRam_Result& Ram)> Hook_Explosion;
};
