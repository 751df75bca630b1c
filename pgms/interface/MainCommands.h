#pragma once
// The main window's commands and keys: the command codes of Do_Command, the
// key table that turns a key and its one modifier into a hotkey code.
#include <cstdint>
#include <string>
#include <vector>

// Modifier flags of Key_To_Hotkey: one of them at most.
enum : uint8_t {
  Key_Flag_Shift = 1,
  Key_Flag_Alt = 2,
  Key_Flag_Ctrl = 4,
  Key_Flag_Left_Button = 8,
  Key_Flag_Right_Button = 16,
  Key_Flag_Middle_Button = 32,
  Key_Flag_Double_Click = 64,
};

// Virtual key codes the table uses.
enum : int32_t {
  VK_Backspace = 0x08,
  VK_Escape = 0x1B,
  VK_Space = 0x20,
  VK_Delete = 0x2E,
  VK_F1 = 0x70,
};

// Command codes of Do_Command.
enum : int32_t {
  Cmd_New_Game = 1,
  Cmd_Load_Game = 2,
  Cmd_Save_Game = 3,
  Cmd_Help = 5,
  Cmd_Designs = 10,
  Cmd_Construction_Queues = 14,
  Cmd_Empire_Status = 16,
  Cmd_Research = 19,
  Cmd_Log = 25,
  Cmd_Ships = 28,
  Cmd_Colonies = 29,
  Cmd_Planets = 30,
  Cmd_Empires = 31,
  Cmd_Players = 33,
  Cmd_Machine_Options = 39,
  Cmd_Next_Colony = 41,
  Cmd_Previous_Colony = 42,
  Cmd_Next_Ship = 43,
  Cmd_Previous_Ship = 44,
  Cmd_Next_Fleet = 45,
  Cmd_Previous_Fleet = 46,
  Cmd_End_Turn = 47,
  Cmd_Game_Menu = 48,
  Cmd_Save_Map = 49,
  Cmd_Delete_Game = 50,
  Cmd_Scenario_Text = 51,
  Cmd_Save_Empire = 52,
};

// The hotkey code (1..62) of a key with its modifier flag; 0 for a key
// without one. A mouse-button flag counts as no modifier.
int32_t Hotkey_Code(int32_t Key, uint8_t Flags);
// What a hotkey does: an order type (Order_Of_Hotkey) or a command code
// (Command_Of_Hotkey); 0 when it is neither.
int32_t Order_Of_Hotkey(int32_t Code);
int32_t Command_Of_Hotkey(int32_t Code);

// The flag of a shift index 1..7 (0: none).
uint8_t Shift_Index_Flag(int32_t Index);

// One command button: its id, hint name and command code (the key caption
// is Get_Command_Key_Caption of the id).
struct TCommand_Button {
  int32_t Column;
  int32_t Row;
  int32_t Id;
  const char* Hint;
  int32_t Code;
};
// The twelve command buttons in panel order; Command_Button_Of gives the
// entry of an id (null for none).
const std::vector<TCommand_Button>& Command_Button_Table();
const TCommand_Button* Command_Button_Of(int32_t Id);
// The next/previous button of id 1..6: its command code; 0 for none.
int32_t Cycle_Button_Code(int32_t Id);

