#pragma once
// Runs the combat held in the current combat list turn by turn. The engine
// draws nothing: what happens on the board goes to the TCombat_Hooks a
// window fills (automatic combat passes an empty set).
//
// Turn order: every empire present acts completely (its drone groups, its
// seekers, all its pieces, then its final firing) before the next one;
// End_Combat_Turn then resets the pieces for the next turn.
#include <cstdint>
#include <functional>

#include "combat/CombatHooks.h"
#include "foundation/LinkTable.h"
#include "foundation/Lists.h"

class TCombat_List;
class TCombat_Piece;
class TControl;
class TCombat_Log;


// A piece entering the board, for the replay: its add record, and its
// carried units when it is a planet or a unit group.
void Write_Added_Piece(TCombat_Log& Log, const TCombat_Piece& Piece);

// Resolves the current combat with nobody watching: every side under
// computer control, turns until it is over, then Finish_Combat.
void Run_Auto_Combat();
// One whole turn of the current combat, every piece computer-controlled.
void Run_Combat_Turn(const TCombat_Hooks& Hooks);
// The empire's drone groups act (the tactical window calls this for its
// computer sides too).
void Run_Computer_Moves(uint8_t Empire, TControl* Form, const TCombat_Hooks& Hooks);
void Run_Computer_Pieces(uint8_t Empire, TControl* Form, const TCombat_Hooks& Hooks, bool Drones_Only);

// Moves the piece toward the square while it has movement; a blocked step
// ends the move unless Ignore_Occupancy.
void Move_Piece(const TCombat_Hooks& Hooks, uint16_t Piece_Id, int32_t Target_X, int32_t Target_Y,
                bool Ignore_Occupancy);
// The square to try when the direct step from Old to Ideal is blocked: one
// of the two neighbouring directions, chosen at random. X, Y receive it.
void Side_Step(int32_t Old_X, int32_t Old_Y, int32_t Ideal_X, int32_t Ideal_Y, int32_t& X, int32_t& Y);

// A fighter or drone group has moved: hostile point defence in reach fires
// at it.
void Point_Defense_Reacts(uint16_t Piece_Id, const TCombat_Hooks& Hooks);
// Any other piece has moved: its own point defence fires at the first
// hostile unit group or seeker in reach.
void Point_Defense_Covers(uint16_t Piece_Id, const TCombat_Hooks& Hooks);

// Pieces with a point-defence mount that can hurt the unit group, their
// targets cleared and that mount aimed at it; their ids in list order.
void Aim_Point_Defense_At(TCombat_List& List, uint16_t Piece_Id, TWordList& Shooters);
// Fighter, drone and seeker groups hostile to the empire within Range of
// the square, in list order.
void Find_Point_Defense_Targets(const TCombat_List& List, uint8_t Empire, int32_t X, int32_t Y, int32_t Range,
                                TWordList& Ids);
// Every intact point-defence mount of the piece is forced onto the target.
void Aim_Point_Defense(TCombat_Piece& Piece, uint16_t Target);

// End of a combat turn: reloads, regeneration, movement, targets and
// launch counters of every piece; the turn number advances.
void End_Combat_Turn(TCombat_List& List);
// The setting "Number Of Space Combat Turns" kept within 1..255.
int32_t Space_Combat_Turn_Limit();
// The turn limit (the setting, kept within 1..255) is reached, or no two
// empires present are hostile.
bool Combat_Is_Over(const TCombat_List& List);
// The combat's results go back to the objects: losses, armour, returning
// launched groups; survivors enter the report.
void Finish_Combat(TCombat_List& List);
