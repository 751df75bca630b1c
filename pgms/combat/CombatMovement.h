#pragma once
// Automatic combat movement: where every computer-run piece goes each combat
// turn, and what it launches, rams or boards on the way.
//
// The turn engine builds one threat map per empire and combat turn, then
// asks for actions until none is left: each call finds the next piece of
// the empire that still acts and returns its plan; the engine carries out
// the move. All maps are [x][y] over the 72 x 63 board.
#include <array>
#include <cstdint>

#include "combat/CmbtList.h"

class TShip_Component;

using TCombat_Map = std::array<std::array<int32_t, Combat_Board_Height>, Combat_Board_Width>;

// Movement types of a movement strategy.
inline constexpr uint8_t Move_Type_Dont_Get_Hurt = 1;
inline constexpr uint8_t Move_Type_Drop_Troops = 2;
inline constexpr uint8_t Move_Type_Maximum_Range = 3;
inline constexpr uint8_t Move_Type_Optimal_Range = 4;
inline constexpr uint8_t Move_Type_Short_Range = 5;
inline constexpr uint8_t Move_Type_Point_Blank = 6;
inline constexpr uint8_t Move_Type_Board = 7;
inline constexpr uint8_t Move_Type_Ram = 8;

// Added to the threat map at the square of every hostile piece.
inline constexpr int32_t Hostile_Piece_Threat = 30;

struct TComputer_Action {
  bool Acted = false;
  uint16_t Piece_Id = 0;
  uint16_t Piece_Index = 0;  // 1-based in the combat list
  uint8_t Dest_X = 0;        // 0, 0 when no square was chosen
  uint8_t Dest_Y = 0;
  bool Fighters_Launched = false;
  bool Drones_Launched = false;
  uint8_t Spare_Flag_1 = 0;  // always 0 here
  uint8_t Spare_Flag_2 = 0;
  bool Drop_Troops = false;
  uint16_t Ram_Target = 0;
  uint16_t Board_Target = 0;
};

// --- entry points of the turn engine (all on the current combat list) ---

// How much damage the empire's enemies can bring to each square next turn,
// plus Hostile_Piece_Threat where each of them stands.
void Build_Threat_Map(uint8_t Empire, TCombat_Map& Threat);
// Finds and plans the next acting piece of the empire. Drones_Only: the
// engine's pass for drone groups.
TComputer_Action Choose_Computer_Action(uint8_t Empire, const TCombat_Map& Threat, bool Drones_Only);
// Some piece of the empire carries troops and moves to drop them.
bool Empire_Has_Troop_Droppers(uint8_t Empire);
// Every mount of every piece of the empire loses its target (end of the
// empire's computer phase).
void Clear_Weapon_Targets(uint8_t Empire);
// Some square within 10 columns and rows of the piece holds a threat above 0.
bool Is_Threat_Near(const TCombat_Piece& Piece, const TCombat_Map& Threat);

// --- the building blocks, for the engine's own tests and the bench ---

// Adds one weapon's reach around (PX, PY): rings 1..range+movement, each
// ring's damage taken at the range the movement brings nearer. Without a
// component, Damage and Range stand for it.
void Add_Weapon_Reach(TCombat_Map& Map, int32_t PX, int32_t PY, const TShip_Component* Component,
                      uint16_t Enhancement, int32_t Damage, int32_t Range, double Factor, int32_t Movement,
                      int32_t Threshold);
// Every ready, intact weapon of the piece (and its boarding parties) around
// its own square.
void Add_Piece_Weapon_Reach(TCombat_Map& Map, const TCombat_Piece& Piece, int32_t Movement);
// How much a damage type counts toward the attack map.
double Damage_Type_Weight(uint8_t Damage_Type);
// Board and ram targets of the piece; 0 when none.
uint16_t Find_Boarding_Target(const TCombat_List& List, const TCombat_Piece& Piece);
uint16_t Find_Ram_Target(const TCombat_List& List, const TCombat_Piece& Piece);

