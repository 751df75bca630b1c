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
#include <functional>
#include <string>
#include <vector>

#include "foundation/LinkTable.h"

// The process's exit code after a command-line run.
enum TCommand_Line_Exit : int32_t {
  Exit_Done = 0,              // turn processed (host), or no such game file
  Exit_Wrong_Host_Password = 1,
  Exit_Player_Refused = 2,    // wrong player password, or other data files
  Exit_Game_Not_Loaded = 3,   // the game file exists but cannot be read, or names no such player
  Exit_Bad_Mod_Folder = 4,    // the mod folder is not a folder below the program folder
  Exit_Turn_Not_Saved = 5,    // the host could not process the turn or save the next game
};

// The usage text "--help" prints, with the exit codes.
std::string Command_Line_Help_Text();

// Runs the command line (parameters 1.. as given, without the program).
// True when the program goes on interactively with a player's turn; else the
// program ends with Exit_Code.
bool Run_Command_Line(const std::vector<std::string>& Parameters, int32_t& Exit_Code);
// The same over the process's own parameters.
bool Run_Command_Line(int32_t& Exit_Code);

// What the command line asks of the turn sequence and the main window. The
// quiet defaults process nothing (false) and open no window.
struct TCommand_Line_Links {
  // The host's processing of one simultaneous turn (quiet: every question
  // takes its default) and the save of the next game; false when it failed.
  std::function<bool(std::string& File_Name, bool Quiet)> Process_Simultaneous_Turn;
  // Opens Current_Player's turn in the main window: the pending-order state
  // cleared, corner buttons, background music, the window shown and the
  // player's turn shown.
  std::function<void()> Open_Player_Turn;
  // Writes the help text where the user sees it.
  std::function<void(const std::string& Text)> Print;
  static TCommand_Line_Links Quiet();
};
inline TCommand_Line_Links& Command_Line_Links() { return Links_Of<TCommand_Line_Links>(); }
using TScoped_Command_Line_Links = TScoped_Links<TCommand_Line_Links>;
