#pragma once
// Clearing the game in play before another is made: what the main window's
// New Game command and the start menu's new games both start from.

#include <cstdint>

// Frees the designs, the space objects, the pending external events and the
// star systems and makes them anew, empties all 20 empire slots
// (Empire_Count 0), gives the victory conditions their defaults and sets the
// date and turn counter of a game's start. With_Options resets the game
// options as well; without, the options stay as the last setup left them
// (a quick start plays with them). Either way the game to come gets an id
// of its own (New_Game_Id): the id of the game before is never kept.
void Clear_Game(bool With_Options);

// Turn and game ids of a distributed game file are drawn from 1..this.
inline constexpr int32_t Max_Game_Id = 999999999;

// A new game's id, 1..999999999, from the system's generator: a player's
// saved game is replaced only by a turn of the same id, so every game made
// must have its own. The game's generator would not do: a new galaxy seeds
// it from at most 9999 seeds (and tests fix its seed), so two games could
// draw the same id, and a draw from it here would change every draw after.
int32_t New_Game_Id();
