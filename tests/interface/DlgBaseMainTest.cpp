/*
 * Tests the full-size base dialog through TCounting_Dialog, which records the calls the base makes
 * to its overrides. The tests fill rows of the button column, then send keys, call the click
 * handlers or press the column with the mouse, and check the record and whether the dialog is
 * hidden. A click on id 998 goes through Before_Close and hides the dialog, other positive ids go
 * to Button_Clicked, and keys close without Before_Close. Screen size, settings and scenario state
 * are globals, so tests that change them put them back or reset them.
 */
#include "interface/DlgBaseMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>

#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Scenarios.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqTextButtons.h"
#include "platform/Screen.h"

namespace {

class TCounting_Dialog : public TDlg_Base_Main {
public:
  using TDlg_Base_Main::TDlg_Base_Main;
  int32_t Before_Close_Calls = 0;
  std::vector<int32_t> Clicked;

protected:
  void Before_Close() override {
    ++Before_Close_Calls;
    // Notes whether the dialog was already hidden when asked; false shows that Before_Close ran
    // ahead of the closing.
    Closed_When_Asked = isHidden();
  }
  void Button_Clicked(int32_t Id) override { Clicked.push_back(Id); }

public:
  // Starts as true, so a test that expects false also fails when Before_Close wasn't called at
  // all.
  bool Closed_When_Asked = true;
};

// sendEvent delivers the key at once and needs no keyboard focus, so the result can be checked on
// the next line. It doesn't take ownership, which lets the event live on the stack.
void Press_Key(QWidget& Target, int Key) {
  QKeyEvent Event(QEvent::KeyPress, Key, Qt::NoModifier);
  QCoreApplication::sendEvent(&Target, &Event);
}

// The screen and the settings a test asks for, put back afterwards.
class TScreen_Layout {
public:
  TScreen_Layout(int32_t Width, int32_t Height) : Old_Width(Screen_Width()), Old_Height(Screen_Height()) {
    Set_Screen_Size(Width, Height);
    // Moving the settings out leaves the global pointer null, so a fresh object must follow before
    // a dialog is built.
    Old_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
  }
  ~TScreen_Layout() {
    Game_Settings = std::move(Old_Settings);
    Set_Screen_Size(Old_Width, Old_Height);
  }

private:
  int32_t Old_Width, Old_Height;
  std::unique_ptr<TGame_Settings> Old_Settings;
};

TEST(DlgBaseMainTest, StartsAsAFullSizeDialogWithThirteenBlankRowsAndClose) {
  TCounting_Dialog Dialog(nullptr);
  EXPECT_EQ(Dialog.Client_Width(), 780);
  EXPECT_EQ(Dialog.Client_Height(), 475);
  TOrqTextButtons& Column = Dialog.Get_Buttons();
  // The column's height is 14 rows of 31 pixels: 434.
  EXPECT_EQ(Column.geometry(), QRect(584, 33, 183, 434));
  for (int32_t Row = 1; Row <= 13; ++Row) {
    EXPECT_EQ(Column.Get_Button_Id(1, Row), 999) << Row;
    EXPECT_TRUE(Dialog.Get_Button_Disabled(Row)) << Row;
  }
  EXPECT_EQ(Column.Get_Button_Id(1, 14), 998);
  EXPECT_EQ(Column.Get_Button_Caption(1, 14), "Close");
  EXPECT_FALSE(Dialog.Get_Button_Disabled(14));
}

TEST(DlgBaseMainTest, SetButtonKeepsDownOnlyForCheckBoxesAndSelectsADownTab) {
  TCounting_Dialog Dialog(nullptr);
  Dialog.Set_Button(1, 10, "Plain", false, false, false, true);
  Dialog.Set_Button(2, 20, "Check", false, false, true, true);
  Dialog.Set_Button(3, 30, "Tab up", false, true, false, false);
  // The down flag was passed as true for this plain row too, but only the check box keeps it.
  EXPECT_FALSE(Dialog.Get_Button_Down(1));
  EXPECT_TRUE(Dialog.Get_Button_Down(2));
  EXPECT_EQ(Dialog.Get_Selected_Tab(), 0);
  Dialog.Set_Button(4, 40, "Tab down", false, true, false, true);
  // The selected tab is given by its button id, 40, not by its row, 4; 0 above means that none is
  // selected.
  EXPECT_EQ(Dialog.Get_Selected_Tab(), 40);
}

TEST(DlgBaseMainTest, EscAndEnterFollowTheCaptionOfTheLastRow) {
  struct TCase {
    const char* Last_Caption;
    bool Esc_Closes;
    bool Enter_Closes;
  };
  // Esc works for "Close" and "Cancel", Enter only for "Close". The id stays 998 throughout, so
  // the caption alone decides.
  const TCase Cases[] = {{"Close", true, true}, {"Cancel", true, false}, {"Done", false, false}, {"OK", false, false}};
  for (const TCase& Case : Cases) {
    for (int Key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
      SCOPED_TRACE(std::string(Case.Last_Caption) + " key " + std::to_string(Key));
      TCounting_Dialog Dialog(nullptr);
      Dialog.Set_Button(14, 998, Case.Last_Caption, false, false, false, false);
      Dialog.show();
      Press_Key(Dialog, Key);
      const bool Should_Close = Key == Qt::Key_Escape ? Case.Esc_Closes : Case.Enter_Closes;
      EXPECT_EQ(Dialog.isHidden(), Should_Close);
      EXPECT_EQ(Dialog.Before_Close_Calls, 0);
    }
  }
}

TEST(DlgBaseMainTest, OtherKeysCloseNothing) {
  TCounting_Dialog Dialog(nullptr);
  Dialog.show();
  for (int Key : {int(Qt::Key_Space), int(Qt::Key_C), int(Qt::Key_N), int(Qt::Key_Tab)}) Press_Key(Dialog, Key);
  EXPECT_FALSE(Dialog.isHidden());
}

TEST(DlgBaseMainTest, CloseCallsBeforeCloseOnceAndThenCloses) {
  TCounting_Dialog Dialog(nullptr);
  Dialog.Set_Button(1, 5, "Act", false, false, false, false);
  Dialog.show();
  // Ids of zero and below are dropped: neither of these two calls shows up in Clicked.
  Dialog.Button_Column_Click(0);
  Dialog.Button_Column_Click(-3);
  Dialog.Button_Column_Click(5);
  EXPECT_EQ(Dialog.Clicked, (std::vector<int32_t>{5}));
  EXPECT_FALSE(Dialog.isHidden());
  Dialog.Button_Column_Click(998);
  EXPECT_EQ(Dialog.Before_Close_Calls, 1);
  EXPECT_FALSE(Dialog.Closed_When_Asked);
  EXPECT_TRUE(Dialog.isHidden());
  // The closing id isn't passed on to Button_Clicked, so the list still holds only 5.
  EXPECT_EQ(Dialog.Clicked, (std::vector<int32_t>{5}));
}

TEST(DlgBaseMainTest, PressingTheColumnButtonsReachesTheDialog) {
  TCounting_Dialog Dialog(nullptr);
  Dialog.Set_Button(2, 42, "Act", false, false, false, false);
  Dialog.show();
  TOrqTextButtons& Column = Dialog.Get_Buttons();
  auto Press_Row = [&](int32_t Row) {
    // Aims at the middle of a row: row 2 gives y 31 + 15 = 46, row 14 gives 403 + 15 = 418. Press
    // and release hit the same point.
    Column.MouseDown(TMouse_Button::Left, 90, (Row - 1) * 31 + 15);
    Column.MouseUp(TMouse_Button::Left, 90, (Row - 1) * 31 + 15);
  };
  Press_Row(3);  // blank and disabled
  Press_Row(2);
  EXPECT_EQ(Dialog.Clicked, (std::vector<int32_t>{42}));
  EXPECT_FALSE(Dialog.isHidden());
  Press_Row(14);
  EXPECT_EQ(Dialog.Before_Close_Calls, 1);
  EXPECT_TRUE(Dialog.isHidden());
}

TEST(DlgBaseMainTest, TheScenarioButtonShowsOnlyInScenarioGamesAndOpensThePage) {
  TScoped_Interface_Hooks Hooks;
  {
    TCounting_Dialog Dialog(nullptr);
    EXPECT_TRUE(Dialog.Get_Scenario_Button().isHidden());
  }
  int32_t Pages = 0;
  Interface_Hooks().Show_Scenario_Display = [&Pages](uint16_t Page) {
    ++Pages;
    return Page;
  };
  // The text for page 1, the page number and the active flag are all in place before the dialog is
  // built.
  Scenario_Texts.Put_Last(1, std::make_unique<TScenario_Text>());
  Scenario_Page = 1;
  Scenario_Active = true;
  TCounting_Dialog Dialog(nullptr);
  // isHidden tells whether the button itself was hidden, so it can be checked without showing the
  // dialog.
  EXPECT_FALSE(Dialog.Get_Scenario_Button().isHidden());
  EXPECT_EQ(Dialog.Get_Scenario_Button().geometry(), QRect(746, 8, 20, 20));
  // Only the argument 3 opens the page; 2 leaves the counter at zero.
  Dialog.Scenario_Button_Click(2);
  EXPECT_EQ(Pages, 0);
  Dialog.Scenario_Button_Click(3);
  EXPECT_EQ(Pages, 1);
  // The scenario state is global and would otherwise make the button appear in later tests.
  Free_Scenario_Texts();
  Reset_Scenario_State();
}

TEST(DlgBaseMainTest, TallModeOnTheLargeLayoutFillsTheScreenHeightLessAHundred) {
  {
    TScreen_Layout Small(800, 600);
    TCounting_Dialog Dialog(nullptr);
    // On the 800 by 600 layout the request is ignored and the normal height stays.
    Dialog.Set_Tall();
    EXPECT_FALSE(Dialog.Get_Tall());
    EXPECT_EQ(Dialog.Client_Height(), 475);
  }
  // Declared before the dialog, so the large screen is in force while it is built and until it is
  // destroyed.
  TScreen_Layout Large(1024, 768);
  TCounting_Dialog Dialog(nullptr);
  Dialog.Set_Tall();
  EXPECT_TRUE(Dialog.Get_Tall());
  EXPECT_EQ(Dialog.Client_Width(), 780);
  EXPECT_EQ(Dialog.Client_Height(), 668);
  // The taller dialog is centred again: 512 - 390 = 122 across and 384 - 334 = 50 down.
  EXPECT_EQ(Dialog.pos(), QPoint(1024 / 2 - 780 / 2, 768 / 2 - 668 / 2));
}

}  // namespace
