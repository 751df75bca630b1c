/*
 * Checks the edit, combo, arrows and memo boxes by resizing them, sending them mouse input and
 * reading their state and grabbed pixels. Their inner parts are placed from the widget's size, but
 * at different moments: the edit box follows a resize, the arrows box waits for the next Set_Text,
 * and the memo box takes up new button settings at the next resize. The order of resize and setter
 * calls in the tests is therefore part of what they check. The pixel at a button's top left corner
 * tells whether it is drawn normal or pressed.
 */
#include "interface/OrqBoxes.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <vector>

#include "interface/UiTestSupport.h"

using namespace Ui_Test;

namespace {

// Takes width and height, not right and bottom. A failure is reported at the lines in here, so the
// call has to be found from the test's name and the values.
void Expect_Rect(const TRect& R, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  EXPECT_EQ(R.Left, Left);
  EXPECT_EQ(R.Top, Top);
  EXPECT_EQ(R.Width(), Width);
  EXPECT_EQ(R.Height(), Height);
}

// Both flags of an On_Arrow call are kept, so that a test can also see that the other side was not
// set.
struct TArrow_Call {
  bool Left;
  bool Right;
};

}  // namespace

TEST(OrqBoxes, EditBoxTextCaretInnerEditAndFrame) {
  TOrqEditBox Box;
  Box.show();  // a hidden widget hears of its size only when it shows
  EXPECT_EQ(Box.width(), 100);
  EXPECT_EQ(Box.height(), 20);
  Box.resize(120, 24);
  // The frame takes 2 pixels on each side: 120 - 4 = 116 and 24 - 4 = 20.
  EXPECT_EQ(Box.Edit()->geometry(), QRect(2, 2, 116, 20));

  Box.SetText("abc");
  EXPECT_EQ(Box.GetText(), "abc");
  // Setting the text leaves the caret behind its last character.
  EXPECT_EQ(Box.Edit()->cursorPosition(), 3);

  Box.SetPasswordChar('*');
  EXPECT_EQ(Box.Edit()->echoMode(), QLineEdit::Password);
  // The password character changes only what is displayed; the text read back stays plain.
  EXPECT_EQ(Box.GetText(), "abc");

  EXPECT_EQ(Pixel(Box.grab().toImage(), 0, 0), Box_Colours::Frame);
  Box.setEnabled(false);
  EXPECT_EQ(Pixel(Box.grab().toImage(), 0, 0), Box_Colours::Disabled);
}

TEST(OrqBoxes, ComboBoxButtonMouseStatesAndClick) {
  TOrqComboBox Combo;
  Combo.show();
  Combo.resize(150, 20);
  // The button is a square as high as the box, at 150 - 20 = 130. The edit ends 4 pixels before
  // it, at 126.
  Expect_Rect(Combo.Get_Button_Rect(), 130, 0, 20, 20);
  EXPECT_EQ(Combo.Edit_Box()->geometry(), QRect(0, 0, 126, 20));

  int32_t Clicks = 0;
  Combo.On_Click = [&](TOrqComboBox* Sender) {
    EXPECT_EQ(Sender, &Combo);
    ++Clicks;
  };
  Move(&Combo, 150, 20);  // the button's far corner counts
  EXPECT_TRUE(Combo.Is_Over());
  // x 128 lies in the gap between edit and button and belongs to neither.
  Move(&Combo, 128, 5);
  EXPECT_FALSE(Combo.Is_Over());
  Press(&Combo, 140, 10);
  EXPECT_TRUE(Combo.Is_Pressed());
  EXPECT_EQ(Pixel(Combo.grab().toImage(), 130, 0), Box_Colours::Button_Pressed);
  Release(&Combo, 140, 10);
  EXPECT_FALSE(Combo.Is_Pressed());
  EXPECT_EQ(Clicks, 1);

  Move(&Combo, 140, 10);
  Leave(&Combo);
  EXPECT_FALSE(Combo.Is_Over());
  EXPECT_EQ(Pixel(Combo.grab().toImage(), 130, 0), Box_Colours::Button_Normal);

  Combo.Set_Text("Terran");
  EXPECT_EQ(Combo.Get_Text(), "Terran");
  Combo.Set_Edit_Visible(false);
  EXPECT_FALSE(Combo.Edit_Visible());
  // The text is then painted by the combo itself, left of the button.
  const QImage Shot = Combo.grab().toImage();
  // Any colour but black counts as text here, so the search stops at x 123, well short of the
  // button at 130.
  bool Text_Drawn = false;
  for (int X = 2; X < 124 && !Text_Drawn; ++X) {
    for (int Y = 1; Y < 19 && !Text_Drawn; ++Y) Text_Drawn = Pixel(Shot, X, Y) != Colours::Black;
  }
  EXPECT_TRUE(Text_Drawn);
}

TEST(OrqBoxes, ArrowsBoxTakesArrowPlacesOnlyWhenTextIsSet) {
  TOrqArrowsBox Box;
  Box.resize(100, 20);
  Box.Set_Text("5");
  Expect_Rect(Box.Get_Arrow_Rect(1), 0, 0, 20, 20);
  Expect_Rect(Box.Get_Arrow_Rect(2), 80, 0, 20, 20);

  // The resize alone leaves the right arrow at 80 with its old size. The next Set_Text makes both
  // arrows 30 pixels square and moves the right one to 200 - 30 = 170.
  Box.resize(200, 30);
  Expect_Rect(Box.Get_Arrow_Rect(2), 80, 0, 20, 20);
  Box.Set_Text("6");
  Expect_Rect(Box.Get_Arrow_Rect(1), 0, 0, 30, 30);
  Expect_Rect(Box.Get_Arrow_Rect(2), 170, 0, 30, 30);
  EXPECT_EQ(Box.Get_Text(), "6");
}

TEST(OrqBoxes, ArrowsBoxRepeatsWhileHeldAndStopsOnReleaseOrLeave) {
  TOrqArrowsBox Box;
  Box.resize(100, 20);
  Box.Set_Text("5");
  std::vector<TArrow_Call> Calls;
  Box.On_Arrow = [&](TOrqArrowsBox*, bool Left, bool Right) { Calls.push_back({Left, Right}); };

  EXPECT_EQ(Pixel(Box.grab().toImage(), 0, 0), Box_Colours::Button_Normal);
  Press(&Box, 20, 10);  // the left arrow's right edge still counts
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_TRUE(Calls[0].Left);
  EXPECT_FALSE(Calls[0].Right);
  EXPECT_TRUE(Box.Is_Pressed(1));
  EXPECT_TRUE(Box.Repeating());
  EXPECT_EQ(Pixel(Box.grab().toImage(), 0, 0), Box_Colours::Button_Pressed);
  // The timer goes on calling while the arrow is held.
  ASSERT_TRUE(Wait_Until([&] { return Calls.size() >= 3; }));
  EXPECT_TRUE(Calls.back().Left);
  Release(&Box, 20, 10);
  EXPECT_FALSE(Box.Repeating());
  EXPECT_FALSE(Box.Is_Pressed(1));
  // How many calls the timer made depends on timing, so later checks count from this number.
  const size_t Held_Calls = Calls.size();
  Box.Repeat_Tick();  // a late tick finds nothing pressed
  EXPECT_EQ(Calls.size(), Held_Calls);

  Press(&Box, 90, 10);
  EXPECT_FALSE(Calls.back().Left);
  EXPECT_TRUE(Calls.back().Right);
  Box.Repeat_Tick();
  EXPECT_TRUE(Calls.back().Right);
  // One call comes from the press and one from the tick made by hand.
  EXPECT_EQ(Calls.size(), Held_Calls + 2);
  // Leaving ends the repeat just as a release does, so an arrow cannot go on by itself once the
  // mouse is gone.
  Leave(&Box);
  EXPECT_FALSE(Box.Repeating());
  EXPECT_FALSE(Box.Is_Pressed(2));

  // A press between the arrows calls nothing and starts no timer.
  Press(&Box, 50, 10);
  EXPECT_EQ(Calls.size(), Held_Calls + 2);
  EXPECT_FALSE(Box.Repeating());

  Box.setEnabled(false);
  EXPECT_EQ(Pixel(Box.grab().toImage(), 0, 0), Box_Colours::Disabled);
}

TEST(OrqBoxes, MemoBoxLayoutFollowsButtonSettingsAtTheNextResize) {
  TOrqMemoBox Memo;
  Memo.show();
  Memo.resize(200, 100);
  EXPECT_EQ(Memo.Memo()->geometry(), QRect(2, 2, 196, 96));

  Memo.Set_Show_Buttons(true);
  EXPECT_EQ(Memo.Memo()->geometry(), QRect(2, 2, 196, 96));  // not before a resize
  // Qt sends no resize event for an unchanged size, so the height changes by one pixel to have the
  // layout done again.
  Memo.resize(200, 101);
  // The buttons stand around the middle, 101 / 2 = 50: the upper one starts at 50 - 22 = 28 and
  // the lower one at 50 + 2 = 52, 4 pixels apart.
  Expect_Rect(Memo.Get_Up_Rect(), 180, 28, 20, 20);
  Expect_Rect(Memo.Get_Down_Rect(), 180, 52, 20, 20);
  EXPECT_EQ(Memo.Memo()->geometry(), QRect(2, 2, 172, 97));

  Memo.Set_Buttons_At_Bottom(true);
  Memo.resize(200, 100);
  // At the bottom the gaps are 2 pixels: 100 - 2 - 20 = 78 for the lower button and 78 - 2 - 20 =
  // 56 for the upper.
  Expect_Rect(Memo.Get_Up_Rect(), 180, 56, 20, 20);
  Expect_Rect(Memo.Get_Down_Rect(), 180, 78, 20, 20);
}

TEST(OrqBoxes, MemoBoxPagesWithItsButtonsOnly) {
  TOrqMemoBox Memo;
  Memo.show();
  Memo.resize(200, 100);
  std::string Text;
  // Sixty lines are far more than the box can show, so there is something to page through.
  for (int I = 1; I <= 60; ++I) Text += "Line " + std::to_string(I) + "\n";
  Memo.SetText(Text);
  QScrollBar* Bar = Memo.Memo()->verticalScrollBar();
  Bar->setValue(0);

  // Without buttons a click at the right edge does nothing.
  Press(&Memo, 190, 40);
  Release(&Memo, 190, 40);
  EXPECT_EQ(Bar->value(), 0);
  const QImage Plain = Memo.grab().toImage();
  EXPECT_EQ(Pixel(Plain, 0, 0), Box_Colours::Frame);
  // This is where the upper button's corner would be if the buttons were shown.
  EXPECT_EQ(Pixel(Plain, 180, 28), Colours::Black);

  Memo.Set_Show_Buttons(true);
  // Showing the buttons needs this resize before they have their places for the clicks below.
  Memo.resize(200, 101);
  Bar->setValue(0);
  Press(&Memo, 190, 60);  // down button
  EXPECT_GT(Bar->value(), 0);
  EXPECT_EQ(Pixel(Memo.grab().toImage(), 180, 52), Box_Colours::Button_Pressed);
  Release(&Memo, 190, 60);
  Press(&Memo, 190, 30);  // up button
  Release(&Memo, 190, 30);
  // One page up undoes the one page down, which brings the bar back to the top.
  EXPECT_EQ(Bar->value(), 0);
  EXPECT_EQ(Pixel(Memo.grab().toImage(), 180, 52), Box_Colours::Button_Normal);

  Memo.Set_Show_Border(false);
  EXPECT_EQ(Pixel(Memo.grab().toImage(), 0, 0), Colours::Black);
  Memo.Set_Read_Only(true);
  EXPECT_TRUE(Memo.Get_Read_Only());
}
