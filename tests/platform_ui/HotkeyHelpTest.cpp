// The keyboard's help lines and the buttons' key captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/MainCommands.h"
#include "platform/Canvas.h"
#include "reports/HotkeyHelp.h"

// Checks the keyboard help and the key captions of the buttons against literal tables, so a change
// to a key, a help text or a button id must be made here as well. Help lines are looked up by
// category and line, both counted from 1, then drawn as a report or split back into key and
// action. Captions are looked up by button id, and those of the command buttons are also traced
// back through the hotkey lookup to the command they trigger.
TEST(HotkeyHelp, CategoriesHaveTheirNamesAndLineCounts) {
  ASSERT_EQ(Get_Hotkey_Category_Count(), 6);
  const std::vector<std::pair<std::string, int32_t>> Expected{
      {"Main Window - Commands", 12}, {"Main Window - Orders 1", 20}, {"Main Window - Orders 2", 20},
      {"Main Window - Selection", 17}, {"Tactical Combat", 14},       {"All Windows", 4}};
  for (int32_t C = 1; C <= 6; ++C) {
    SCOPED_TRACE(C);
    EXPECT_EQ(Get_Hotkey_Category_Name(C), Expected[C - 1].first);
    EXPECT_EQ(Get_Hotkey_Line_Count(C), Expected[C - 1].second);
    // Every line is filled, none past the count.
    for (int32_t L = 1; L <= Expected[C - 1].second; ++L) EXPECT_NE(Get_Hotkey_Line(C, L), "");
    EXPECT_EQ(Get_Hotkey_Line(C, 0), "");
    EXPECT_EQ(Get_Hotkey_Line(C, Expected[C - 1].second + 1), "");
  }
}

// The dash stands at one offset per category: 19 characters in for categories 1, 2 and 4, 13 for
// category 5 and 7 for category 6, so "Y" gets six spaces to match "Escape" and its one.
TEST(HotkeyHelp, KeysArePaddedToTheirCategorysColumn) {
  EXPECT_EQ(Get_Hotkey_Line(1, 1), "F1                 - Help");
  EXPECT_EQ(Get_Hotkey_Line(1, 12), "F12                - End Turn");
  EXPECT_EQ(Get_Hotkey_Line(2, 3), "Alt 0 to 9         - Set Waypoint # in sector");
  EXPECT_EQ(Get_Hotkey_Line(4, 15), "Shift + Click      - Select Multiples in Ship List");
  EXPECT_EQ(Get_Hotkey_Line(5, 2), "Ctrl 0 to 9  - Set Group # Member");
  EXPECT_EQ(Get_Hotkey_Line(6, 1), "Escape - Close Window, Cancel Window");
  EXPECT_EQ(Get_Hotkey_Line(6, 3), "Y      - Yes");
  EXPECT_EQ(Get_Hotkey_Line(1, 6), "F6                 - Ships \\ Units");
}

TEST(HotkeyHelp, ReportMeasuresAndSplitsAtTheFirstDash) {
  TBitmap Bitmap(400, 400);
  TCanvas& C = Bitmap.Canvas();
  // Category 2 has 20 lines of 14 each below the start at 25: 25 + 280 = 305.
  EXPECT_EQ(Draw_Hotkey_Report(C, Bounds(0, 0, 300, 400), 2, 1), 305);
  EXPECT_EQ(Draw_Hotkey_Report(C, Bounds(0, 0, 300, 400), 1, 0), 25 + 14 * 12);
  // Lines start at 25 below the canvas's top, not the rectangle's.
  EXPECT_EQ(Draw_Hotkey_Report(C, Bounds(0, 50, 300, 400), 6, 0), 25 + 14 * 4);

  std::string Key, Action;
  // The padding before the dash must not end up in the key.
  EXPECT_TRUE(Split_Hotkey_Line(Get_Hotkey_Line(2, 3), Key, Action));
  EXPECT_EQ(Key, "Alt 0 to 9");
  EXPECT_EQ(Action, "Set Waypoint # in sector");
  EXPECT_TRUE(Split_Hotkey_Line("A - B - C", Key, Action));
  EXPECT_EQ(Key, "A");
  EXPECT_EQ(Action, "B - C");
  EXPECT_FALSE(Split_Hotkey_Line("no dash here", Key, Action));
}

TEST(HotkeyHelp, CommandCaptionsFollowTheButtonIds) {
  const char* Expected[] = {"Key F2", "Key F5", "Key F4", "Key F6",  "Key F3",  "Key F11",
                            "Key F8", "Key F9", "Key F10", "Key F7", "Key F1", "Key F12"};
  for (int32_t B = 1; B <= 12; ++B) EXPECT_EQ(Get_Command_Key_Caption(B), Expected[B - 1]) << B;
  // The hint of each command button names the key its command answers.
  for (const TCommand_Button& B : Command_Button_Table()) {
    const std::string Caption = Get_Command_Key_Caption(B.Id);
    // Skips the five characters of "Key F", so "Key F12" gives 12 and the key code below becomes
    // 0x70 + 11 = 0x7B.
    const int32_t F = std::stoi(Caption.substr(5));
    EXPECT_EQ(Command_Of_Hotkey(Hotkey_Code(0x70 + F - 1, 0)), B.Code) << Caption;
  }
}

TEST(HotkeyHelp, OrderCaptionsAndTheButtonsWithout) {
  const std::vector<std::pair<int32_t, std::string>> Listed{
      {1, "Key M"},   {2, "Ctrl W"},  {3, "Key C"},   {4, "Key E"},   {5, "Key A"},   {6, "Key W"},
      {7, "Key F"},   {9, "Key S"},   {10, "Key R"},  {11, "Key Del"}, {12, "Key Q"}, {13, "Key Y"},
      {14, "Key P"},  {15, "Key K"},  {16, "Key I"},  {17, "Key O"},  {19, "Key G"},  {20, "Key L"},
      {21, "Key D"},  {23, "Ctrl Y"}, {25, "Key H"},  {28, "Ctrl A"}, {30, "Key B"},  {36, "Ctrl M"},
      {37, "Ctrl Z"}, {38, "Ctrl J"}, {42, "Key J"},  {43, "Ctrl K"}, {46, "Key Z"},  {47, "Key X"},
      {49, "Key N"},  {50, "Key V"},  {51, "Ctrl V"}, {53, "Ctrl P"}, {54, "Ctrl U"}, {55, "Ctrl I"},
      {56, "Ctrl O"}, {58, "Key U"},  {59, "Key T"}};
  // Slot 0 is unused so that a button's id is its index; ids not listed stay empty and are
  // expected to have no caption.
  std::vector<std::string> All(60);
  for (const auto& [Button, Caption] : Listed) All[Button] = Caption;
  for (int32_t B = 1; B <= 59; ++B) EXPECT_EQ(Get_Order_Key_Caption(B), All[B]) << B;
  // With the 39 listed above, these 20 account for ids 1 to 59, so giving one of them a key means
  // changing both lists.
  for (int32_t B : {8, 18, 22, 24, 26, 27, 29, 31, 32, 33, 34, 35, 39, 40, 41, 44, 45, 48, 52, 57})
    EXPECT_EQ(Get_Order_Key_Caption(B), "") << B;
  // Ids just outside the range give an empty caption too.
  EXPECT_EQ(Get_Order_Key_Caption(0), "");
  EXPECT_EQ(Get_Order_Key_Caption(60), "");
}
