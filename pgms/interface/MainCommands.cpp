/*
 * Answers the main window's questions about keys and buttons from constant tables. A key press
 * goes through Hotkey_Code to a code, and Order_Of_Hotkey and Command_Of_Hotkey turn that code
 * into an order type or a command; the button tables lead to the same command codes. Nothing here
 * changes game state, and a miss gives 0 or null.
 */
#include "interface/MainCommands.h"

#include <array>

namespace {

// One row of the key table: the code, the key and the one modifier it needs
// (0: none), and what the code does: an order type or a command code.
struct THotkey {
  int32_t Code;
  int32_t Key;
  uint8_t Flag;
  int32_t Order;
  int32_t Command;
};

// F(1) is VK_F1 itself and F(12) is 0x70 + 11 = 0x7B.
constexpr int32_t F(int32_t N) { return VK_F1 + N - 1; }

// Codes 1-6 and 61-62 are the window's own actions (the replay, the two
// toggles and the marks); the rest run an order or a command. Codes 7 and 20
// have two keys each.
constexpr std::array<THotkey, 64> Hotkeys{{
    {1, 'P', Key_Flag_Ctrl, 0, 0},
    {2, 'O', Key_Flag_Ctrl, 0, 0},
    {3, 'I', Key_Flag_Ctrl, 0, 0},
    {4, 'U', Key_Flag_Ctrl, 0, 0},
    {5, 'L', Key_Flag_Ctrl, 0, 0},
    {6, 'S', Key_Flag_Ctrl, 0, 0},
    {7, VK_Space, 0, 0, Cmd_Next_Ship},
    {7, 'N', Key_Flag_Ctrl, 0, Cmd_Next_Ship},
    {8, 'B', Key_Flag_Ctrl, 0, Cmd_Previous_Ship},
    {9, 'F', Key_Flag_Ctrl, 0, Cmd_Next_Fleet},
    {10, 'D', Key_Flag_Ctrl, 0, Cmd_Previous_Fleet},
    {11, 'C', Key_Flag_Ctrl, 0, Cmd_Next_Colony},
    {12, 'X', Key_Flag_Ctrl, 0, Cmd_Previous_Colony},
    {13, 'M', 0, 1, 0},
    {14, 'W', 0, 3, 0},
    {15, 'C', 0, 4, 0},
    {16, 'A', 0, 8, 0},
    {17, 'F', 0, 26, 0},
    {18, 'S', 0, 28, 0},
    {19, 'R', 0, 29, 0},
    {20, VK_Delete, 0, 30, 0},
    {20, VK_Backspace, 0, 30, 0},
    {21, 'Q', 0, 31, 0},
    {22, 'T', 0, 32, 0},
    {23, 'U', 0, 33, 0},
    {24, 'L', 0, 6, 0},
    {25, 'D', 0, 7, 0},
    {26, 'I', 0, 34, 0},
    {27, 'O', 0, 35, 0},
    {28, 'Y', 0, 25, 0},
    {29, 'E', 0, 5, 0},
    {30, 'P', 0, 38, 0},
    {31, 'K', 0, 39, 0},
    {32, 'B', 0, 40, 0},
    {33, 'V', 0, 36, 0},
    {34, 'G', 0, 9, 0},
    {35, 'H', 0, 41, 0},
    {36, 'N', 0, 37, 0},
    {37, 'J', 0, 48, 0},
    {38, 'Z', 0, 50, 0},
    {39, 'X', 0, 51, 0},
    {40, 'M', Key_Flag_Ctrl, 15, 0},
    {41, F(2), 0, 0, Cmd_Game_Menu},
    {42, F(3), 0, 0, Cmd_Designs},
    {43, F(4), 0, 0, Cmd_Planets},
    {44, F(5), 0, 0, Cmd_Colonies},
    {45, F(6), 0, 0, Cmd_Ships},
    {46, F(7), 0, 0, Cmd_Construction_Queues},
    {47, F(8), 0, 0, Cmd_Research},
    {48, F(9), 0, 0, Cmd_Empires},
    {49, F(10), 0, 0, Cmd_Log},
    {50, F(11), 0, 0, Cmd_Empire_Status},
    {51, F(1), 0, 0, Cmd_Help},
    {52, F(12), 0, 0, Cmd_End_Turn},
    {53, 'A', Key_Flag_Ctrl, 64, 0},
    {54, 'V', Key_Flag_Ctrl, 65, 0},
    {55, 'H', Key_Flag_Ctrl, 0, Cmd_Scenario_Text},
    {56, 'W', Key_Flag_Ctrl, 2, 0},
    {57, 'Y', Key_Flag_Ctrl, 57, 0},
    {58, 'Z', Key_Flag_Ctrl, 58, 0},
    {59, 'J', Key_Flag_Ctrl, 59, 0},
    {60, 'K', Key_Flag_Ctrl, 49, 0},
    {61, 'A', Key_Flag_Shift, 0, 0},
    {62, 'C', Key_Flag_Shift, 0, 0},
}};

// The first row wins. That is enough for codes 7 and 20, whose two rows differ in key but agree on
// order and command.
const THotkey* Hotkey_Of_Code(int32_t Code) {
  for (const THotkey& H : Hotkeys)
    if (H.Code == Code) return &H;
  return nullptr;
}

}  // namespace

uint8_t Shift_Index_Flag(int32_t Index) {
  // Index 1 gives Shift (1), 3 gives Ctrl (4) and 7 gives the double-click flag (64).
  return Index >= 1 && Index <= 7 ? static_cast<uint8_t>(1U << (Index - 1)) : 0;
}

int32_t Hotkey_Code(int32_t Key, uint8_t Flags) {
  // A key pressed while a mouse button is down counts as a plain key.
  const uint8_t Flag = Flags & (Key_Flag_Shift | Key_Flag_Alt | Key_Flag_Ctrl);
  // The modifiers must match exactly: plain M finds code 13, Ctrl+M code 40, and Ctrl with Shift
  // (4 + 1 = 5) finds no row. Letter keys are stored as capitals, so Key has to be a capital too.
  for (const THotkey& H : Hotkeys)
    if (H.Key == Key && H.Flag == Flag) return H.Code;
  return 0;
}

// An unknown code and a code of the window's own both give 0 here and in Command_Of_Hotkey, so the
// caller has to tell codes 1-6 and 61-62 apart by number.
int32_t Order_Of_Hotkey(int32_t Code) {
  const THotkey* H = Hotkey_Of_Code(Code);
  return H ? H->Order : 0;
}

int32_t Command_Of_Hotkey(int32_t Code) {
  const THotkey* H = Hotkey_Of_Code(Code);
  return H ? H->Command : 0;
}

const std::vector<TCommand_Button>& Command_Button_Table() {
  // Built on the first call and kept for the rest of the run, so entries pointed to by
  // Command_Button_Of stay valid. Ids do not follow the panel order: Designs stands second in row
  // 1 but has id 5.
  static const std::vector<TCommand_Button> Table{
      {1, 1, 1, "Game Menu", Cmd_Game_Menu},
      {2, 1, 5, "Designs", Cmd_Designs},
      {3, 1, 3, "Planets", Cmd_Planets},
      {4, 1, 2, "Colonies", Cmd_Colonies},
      {5, 1, 4, "Ships\\Units", Cmd_Ships},
      {6, 1, 10, "Construction Queues", Cmd_Construction_Queues},
      {1, 2, 7, "Research", Cmd_Research},
      {2, 2, 8, "Empires", Cmd_Empires},
      {3, 2, 9, "Log", Cmd_Log},
      {4, 2, 6, "Empire Status", Cmd_Empire_Status},
      {5, 2, 11, "Help", Cmd_Help},
      {6, 2, 12, "End Turn", Cmd_End_Turn},
  };
  return Table;
}

const TCommand_Button* Command_Button_Of(int32_t Id) {
  for (const TCommand_Button& B : Command_Button_Table())
    if (B.Id == Id) return &B;
  return nullptr;
}

int32_t Cycle_Button_Code(int32_t Id) {
  // Slot 0 is a filler that lets Id index directly; odd ids step back and even ids step forward.
  static constexpr std::array<int32_t, 7> Codes{0,           Cmd_Previous_Ship,  Cmd_Next_Ship,    Cmd_Previous_Fleet,
                                                Cmd_Next_Fleet, Cmd_Previous_Colony, Cmd_Next_Colony};
  return Id >= 1 && Id <= 6 ? Codes[static_cast<size_t>(Id)] : 0;
}

