#pragma once
// The road of a turn. End Turn picks one of three flows from the game
// options: turn-based play (the empires one after another, hot seat or a
// saved game passed from player to player), simultaneous play on one
// machine (each human gives orders in turn, then the machine processes the
// turn) and simultaneous play on different machines (players save orders
// files, a host merges them and writes the next turn's game file).
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/LinkTable.h"

// The End Turn command. Save only reaches the different-machines flow
// alone. True tells the main window to end the program.
bool End_Turn(bool Save_Only);
// Ends the current empire's turn and runs on to the next human. True: stop.
bool End_Turn_Turn_Based();
bool End_Turn_Same_Machine();
bool Next_Simultaneous_Player();
bool End_Turn_Different_Machines(bool Quiet, bool Save_Only);

// The host's game file of the turn without processing. File_Name receives
// the name written. False when the save failed.
bool Save_Distribution_Game(std::string& File_Name, bool Quiet);
// Current_Player's orders file; File_Name receives its name.
bool Save_Player_Changes(std::string& File_Name, bool Quiet);
// The host: merges every orders file, processes the turn and saves the next
// game file (File_Name receives its name). False when the host declined to
// go on after a missing or refused orders file, or when the next game could
// not be saved; the orders files are deleted only after a good save.
bool Process_Simultaneous_Turn(std::string& File_Name, bool Quiet);
// The same, under the name the network host calls.
bool Run_Host_Turn(std::string& File_Name, bool Quiet);

// Redraws and shows the main window for Current_Player; unless No_Log, opens
// the empire's log when it asked for it.
void Show_Current_Player(bool No_Log);
// After a game was loaded or handed over: chooses who plays and starts his
// turn display. False when nobody signed in (or the network host takes over
// with true).
bool Resume_Game(bool Named_Save, bool Autosave, bool Players_Only, bool Ask_Tcp_Ip, bool No_Close);
// System view, galaxy view and sector object list.
void Refresh_Main_Views();

// Set when the last human left alive chose to play on alone; never saved.
bool& Keep_Playing_Alone();

// The screens of a turn hand-over, shown by the interface. Headless: the
// next player signs in at once and the main window calls do nothing.
struct TEnd_Turn_Display {
  // The Next Player window for the player; false after three wrong passwords.
  std::function<bool(uint8_t Player)> Show_Next_Player;
  // The wait cursor on, or the arrow cursor back.
  std::function<void(bool Wait)> Set_Wait_Cursor;
  std::function<void(bool Visible)> Set_Main_Window_Visible;
  // Closes the main window without asking.
  std::function<void()> Close_Main_Window;
  static TEnd_Turn_Display Quiet() {
    return {[](uint8_t) { return true; }, [](bool) {}, [](bool) {}, [] {}};
  }
};
inline TEnd_Turn_Display& End_Turn_Display() { return Links_Of<TEnd_Turn_Display>(); }

