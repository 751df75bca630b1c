#pragma once
// Unattended turns of a simultaneous game on different machines: the host
// (or a script on its machine) starts the program with the game file and the
// Game Master's password and the program processes the turn and ends; a
// player starts it with the game file, his password and his number and the
// program opens on his turn.
//
//   orq GAME PASSWORD [PLAYER [MODFOLDER]] [-nd]
//
// Nothing is copied or written before the password was checked. A host run
// holds a lock on the game's lock file ("<game>.lock" beside it) from before
// loading to the end of the turn, so a second host run of the same game
// changes nothing, and removes the file when it ends. Only the game's own
// file is hosted (or an autosave of it): a renamed copy would roll the game
// back unasked.
#include <cstdint>
#include <string>
#include <vector>

// The process's exit code after a command-line run.
enum TCommand_Line_Exit : int32_t {
  Exit_Done = 0,              // turn processed (host), or no such game file
  Exit_Wrong_Host_Password = 1,
  Exit_Player_Refused = 2,    // wrong player password, or other data files
  Exit_Game_Not_Loaded = 3,   // the game file cannot be read or is not the game it names, or no such player
  Exit_Bad_Mod_Folder = 4,    // the mod folder is not an existing folder below the program folder
  Exit_Turn_Not_Saved = 5,    // the rule data did not load, or the turn was not processed and saved
  Exit_Game_Busy = 6,         // another host run is processing this game
  Exit_No_Display = 7,        // the game or a player's turn asked for, and there is no display
};

// The usage text "--help" prints on the standard output, with the exit codes.
std::string Command_Line_Help_Text();

// What a run with these parameters (without the program) is, read before
// anything loads.
enum class TCommand_Line_Kind : uint8_t {
  Game,         // no parameters: the start-up dialog and the start menu
  Help,         // "--help"
  Host,         // the host processes a turn: no display needed
  Player_Turn,  // a player's turn in the main window
  Refused,      // a player number that no game has: refused before loading
};
TCommand_Line_Kind Command_Line_Kind(const std::vector<std::string>& Parameters);
// The "nd" switch (any case, a leading minus) anywhere on the command line.
bool Has_No_Dialogs_Switch(const std::vector<std::string>& Parameters);
// The player number as given: read with its sign, "+1" is player 1, 0 and
// below (or a text that is no number) the host; a number above Max_Empires
// stays above it (capped), so that it is refused.
int32_t Command_Line_Player(const std::string& Text);

// Runs the command line (parameters 1.. as given, without the program).
// True when the program goes on interactively with a player's turn; else the
// program ends with Exit_Code.
bool Run_Command_Line(const std::vector<std::string>& Parameters, int32_t& Exit_Code);
// The same over the process's own parameters.
bool Run_Command_Line(int32_t& Exit_Code);
// Sets No_Dialogs from the process's own parameters: done first thing, so
// that errors while the rule data loads go to standard error too.
void Read_No_Dialogs_Switch();
