/*
 * Builds controls on a bare TForm through the Create_ functions and checks the results. Each
 * factory takes the form and a pointer by reference, which starts null and is filled with the new
 * control. The tests then read back geometry, text and cell counts, or send mouse presses to see
 * that a handler was attached. Those presses use coordinates relative to the control, not the
 * form.
 */
#include "interface/ControlFactories.h"

#include <gtest/gtest.h>

#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqHeader.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "platform/Forms.h"

using namespace Ui_Test;

TEST(ControlFactories, BottomButtonsAreCentredTenPixelsAboveTheFoot) {
  struct TCase {
    int32_t Form_Width, Form_Height, Columns, Rows;
    QRect Bar;
  };
  // The bar is 153 pixels wide per column and 30 high per row. Two columns on a 326 by 106 form
  // give 306 by 30, so left is (326 - 306) / 2 = 10 and top is 106 - 30 - 10 = 66. Three columns
  // on a width of 780 leave an odd 321 pixels, and left must then be 161, not the 160 that
  // truncating the half would give.
  const TCase Cases[] = {
      {326, 106, 2, 1, QRect(10, 66, 306, 30)},
      {309, 213, 1, 2, QRect(78, 143, 153, 60)},
      {780, 475, 3, 1, QRect(161, 435, 459, 30)},
  };
  for (const TCase& Case : Cases) {
    TForm Form;
    Form.Set_Client_Size(Case.Form_Width, Case.Form_Height);
    TOrqTextButtons* Bar = nullptr;
    Create_Bottom_Buttons(&Form, Bar, Case.Columns, Case.Rows);
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->parentWidget(), &Form);
    EXPECT_EQ(Bar->geometry(), Case.Bar);
    EXPECT_EQ(Bar->GetPanelButtonWidth(), Case.Columns);
    EXPECT_EQ(Bar->GetPanelButtonHeight(), Case.Rows);
    EXPECT_EQ(Bar->ButtonPixelWidth, 153);
    EXPECT_EQ(Bar->ButtonPixelHeight, 30);
  }
}

TEST(ControlFactories, BoxesTakeTheirPlaceTextAndHandlers) {
  TForm Form;
  Form.Set_Client_Size(400, 300);

  TOrqEditBox* Edit = nullptr;
  Create_Edit_Box(&Form, Edit, 10, 20, 150, 22, "Player");
  EXPECT_EQ(Edit->parentWidget(), &Form);
  EXPECT_EQ(Edit->geometry(), QRect(10, 20, 150, 22));
  EXPECT_EQ(Edit->GetText(), "Player");

  TOrqMemoBox* Memo = nullptr;
  Create_Memo_Box(&Form, Memo, 5, 50, 200, 100, "Notes");
  EXPECT_EQ(Memo->geometry(), QRect(5, 50, 200, 100));
  EXPECT_EQ(Memo->GetText(), "Notes");

  int32_t Drops = 0;
  TOrqComboBox* Combo = nullptr;
  Create_Combo_Box(&Form, Combo, 10, 160, 180, 20, "Terran", [&](TOrqComboBox*) { ++Drops; }, false);
  EXPECT_EQ(Combo->geometry(), QRect(10, 160, 180, 20));
  EXPECT_EQ(Combo->Get_Text(), "Terran");
  EXPECT_FALSE(Combo->Edit_Visible());
  // x = 170 lies in the last 10 of the box's 180 pixels; a press and release there must call the
  // handler exactly once.
  Press(Combo, 170, 10);
  Release(Combo, 170, 10);
  EXPECT_EQ(Drops, 1);

  int32_t Lefts = 0;
  TOrqArrowsBox* Arrows = nullptr;
  // Adding the bool counts only the clicks reported as left, so a handler called for the other
  // side would leave the total at 0.
  Create_Arrows_Box(&Form, Arrows, 10, 200, 120, 20, "3", [&](TOrqArrowsBox*, bool Left, bool) { Lefts += Left; });
  EXPECT_EQ(Arrows->Get_Text(), "3");
  EXPECT_EQ(Arrows->Get_Arrow_Rect(2).Left, 100);  // placed from the factory's size
  Press(Arrows, 5, 5);
  Release(Arrows, 5, 5);
  EXPECT_EQ(Lefts, 1);

  TOrqHeader* Header = nullptr;
  // Here the size comes first, then the column count, and the position last, unlike the edit,
  // memo, combo and arrows factories, which start with the position.
  Create_Header(&Form, Header, 300, 20, 4, 10, 230);
  EXPECT_EQ(Header->geometry(), QRect(10, 230, 300, 20));
  EXPECT_EQ(Header->GetPanelButtonWidth(), 4);

  TOrqTextButtons* Buttons = nullptr;
  Create_Text_Buttons(&Form, Buttons, 183, 62, 1, 2, 183, 31, 200, 10);
  EXPECT_EQ(Buttons->geometry(), QRect(200, 10, 183, 62));
  EXPECT_EQ(Buttons->GetPanelButtonHeight(), 2);
  EXPECT_EQ(Buttons->ButtonPixelHeight, 31);

  TOrqBitmapButtonPanel* Panel = nullptr;
  Create_Bitmap_Button_Panel(&Form, Panel, 120, 40, 3, 1, 40, 40, 250, 250);
  EXPECT_EQ(Panel->geometry(), QRect(250, 250, 120, 40));
  EXPECT_EQ(Panel->GetPanelButtonWidth(), 3);
  EXPECT_EQ(Panel->GetPanelButtonHeight(), 1);
  EXPECT_EQ(Panel->ButtonPixelWidth, 40);
  EXPECT_TRUE(Panel->OwnerDrawn);
}

// No pixels are compared: the test passes once the picture is saved, and the image is there to be
// looked at. The null handlers also show that the boxes can be built and drawn without one.
TEST(ControlFactories, ScreenshotOfTheBoxes) {
  TForm Form;
  Form.Set_Client_Size(320, 200);
  TOrqEditBox* Edit = nullptr;
  Create_Edit_Box(&Form, Edit, 10, 10, 200, 20, "Player One");
  TOrqComboBox* Combo = nullptr;
  Create_Combo_Box(&Form, Combo, 10, 40, 200, 20, "Terran", nullptr, true);
  TOrqComboBox* Plain_Combo = nullptr;
  Create_Combo_Box(&Form, Plain_Combo, 10, 70, 200, 20, "Medium galaxy", nullptr, false);
  TOrqArrowsBox* Arrows = nullptr;
  Create_Arrows_Box(&Form, Arrows, 10, 100, 200, 20, "12", nullptr);
  TOrqMemoBox* Memo = nullptr;
  Create_Memo_Box(&Form, Memo, 10, 130, 300, 60, "Notes on the home system, long enough to wrap onto a second line.");
  Form.show();
  ASSERT_TRUE(Form.grab().save(QString::fromStdString(Screenshot_Path("boxes.png")), "PNG"));
}
