#pragma once
// The texts that document the keyboard: six categories of help lines for
// the help browser's Hotkeys tab, and the key captions the main window puts
// beside a command or order button's name in its hint. All constant data
// behind small lookups; Draw_Hotkey_Report is the one drawing routine.
#include <cstdint>
#include <string>

#include "platform/Canvas.h"

int32_t Get_Hotkey_Category_Count();
// Category 1..6 (callers pass only these).
std::string Get_Hotkey_Category_Name(int32_t Category);
int32_t Get_Hotkey_Line_Count(int32_t Category);
// The key padded with blanks to the category's column, "- ", the action;
// empty for a line outside the category.
std::string Get_Hotkey_Line(int32_t Category, int32_t Line);

// Command button 1..12; order button 1..59 (empty for a button without a key).
std::string Get_Command_Key_Caption(int32_t Button);
std::string Get_Order_Key_Caption(int32_t Button);

// The part before the first "-" and the part after, both trimmed of blanks;
// false for a line without "-".
bool Split_Hotkey_Line(const std::string& Line, std::string& Key, std::string& Action);

// Mode 0 draws, 1 measures; gives 25 + 14 x the category's line count.
int32_t Draw_Hotkey_Report(TCanvas& Canvas, const TRect& R, int32_t Category, int32_t Mode);
