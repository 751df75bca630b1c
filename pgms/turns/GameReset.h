#pragma once
// Clearing the game in play before another is made: what the main window's
// New Game command and the start menu's new games both start from.

// Frees the designs, the space objects, the pending external events and the
// star systems and makes them anew, empties all 20 empire slots
// (Empire_Count 0), gives the victory conditions their defaults and sets the
// date and turn counter of a game's start. With_Options resets the game
// options as well; without, the options stay as the last setup left them
// (a quick start plays with them).
void Clear_Game(bool With_Options);
