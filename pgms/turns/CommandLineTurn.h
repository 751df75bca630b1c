#pragma once
// Unattended turns of a simultaneous game on different machines: the host
// (or a script on its machine) starts the program with the game file and the
// Game Master's password and the program processes the turn and ends; a
// player starts it with the game file, his password and his number and the
// program opens on his turn.
//
//   orq GAME PASSWORD [PLAYER [MODFOLDER]] [-nd]
//
// Nothing is copied or written before the password was checked.
#include <cstdint>
#include <string>
#include <vector>


// The process's exit code after a command-line run.
enum TCommand_Line_Exit : int32_t {
  Exit_Done = 0,              // turn processed (host), or no such game file
  Exit_Wrong_Host_Password = 1,
  Exit_Player_Refused = 2,    // wrong player password, or other data files
  Exit_Game_Not_Loaded = 3,   // the game file exists but cannot be read, or names no such player
  Exit_Bad_Mod_Folder = 4,    // the mod folder is not a folder below the program folder
  Exit_Turn_Not_Saved = 5,    // the host could not process the turn or save the next game
};

// The usage text "--help" prints on the standard output, with the exit codes.
std::string Command_Line_Help_Text();

// Runs the command line (parameters 1.. as given, without the program).
// True when the program goes on interactively with a player's turn; else the
// program ends with Exit_Code.
bool Run_Command_Line(const std::vector<std::string>& Parameters, int32_t& Exit_Code);
// The same over the process's own parameters.
bool Run_Command_Line(int32_t& Exit_Code);
