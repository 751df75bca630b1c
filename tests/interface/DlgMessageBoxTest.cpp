/*
 * Exercises the message boxes, the one-line text prompt and the blank screen cover by driving real
 * widgets and checking their answers, captions and pixel layout. A call that asks a question
 * returns only once its box has closed, so a test first hands When_Showing a callback that
 * inspects the open box and presses a key or button to end it, and only then makes the call.
 * Layout tests skip that step: they set up a box directly and measure it or grab its picture. The
 * tests share global state (the No_Dialogs switch, the interface hooks, the screen size and
 * Game_Bitmaps), so whatever changes it has to put it back.
 */
#include "interface/DlgMessageBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "interface/DialogPainting.h"
#include "interface/DlgBlank.h"
#include "interface/DlgSimpleInput.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqTextButtons.h"
#include "interface/SystemMap.h"
#include "interface/UiTestSupport.h"
#include "platform/Screen.h"

using namespace Ui_Test;

namespace {

const std::string Long_Text =
    "There are enemy ships in the target sector. Do you want to enter that sector? The fleet will "
    "fight whatever waits there, and the combat may go on for several turns.";

// The text's own word-wrapped height in the medium font.
int32_t Wrapped_Height(const std::string& Text, int32_t Width) {
  // The wrap width comes from the rectangle passed to the draw call, so the tiny bitmap serves
  // only to supply a canvas with the right font.
  TBitmap Scratch(10, 10);
  Set_Medium_Font(Scratch.Canvas().Font);
  return Scratch.Canvas().Draw_Wrapped_Text(TRect{0, 0, Width, 0}, Text, TText_Align::Left, true);
}

// Presses the button in column 1, row Row of the box's bottom bar.
void Press_Button(TDlg_MessageBox* Box, int32_t Row) {
  // Rows count from 1 and are 30 pixels high, so row 1 is hit at y 15 and row 2 at y 45. The x of
  // 76 is the middle of a 153-pixel button.
  Press(Box->Get_Buttons(), 76, (Row - 1) * 30 + 15);
  Release(Box->Get_Buttons(), 76, (Row - 1) * 30 + 15);
}

class MessageBoxes : public ::testing::Test {
protected:
  void SetUp() override {
    Install_Message_Box_Hooks();
    // No_Dialogs is global and one test turns it on. Clearing it both before and after each test
    // keeps that setting from silencing boxes elsewhere.
    No_Dialogs = false;
  }
  void TearDown() override { No_Dialogs = false; }
  // As a member it is constructed before SetUp installs the hooks and destroyed after TearDown, so
  // its scope encloses the whole test.
  TScoped_Interface_Hooks Restore;
};

}  // namespace

TEST_F(MessageBoxes, HeightFollowsTheTextAndButtonsEndTenPixelsAboveTheBottom) {
  struct TCase {
    int32_t Kind;
    bool Wide;
    const std::string* Text;
    int32_t Extra;  // what the buttons and margins add to the text's height
    int32_t Rows;
  };
  const std::string Short_Text = "Saved.";
  // The two Extra values differ by exactly one button row: 87 for one row, 87 + 30 = 117 for two.
  // A change to the row height must be carried through here and in Press_Button.
  const TCase Cases[] = {
      {3, false, &Short_Text, 87, 1},
      {3, false, &Long_Text, 87, 1},
      {4, false, &Long_Text, 117, 2},
      {4, true, &Long_Text, 117, 2},
      {1, true, &Short_Text, 87, 1},
  };
  for (const TCase& Case : Cases) {
    // Packs both settings into one number for the failure message: kind 4 in the wide form shows
    // as 41, in the narrow form as 40.
    SCOPED_TRACE(Case.Kind * 10 + Case.Wide);
    TDlg_MessageBox Box;
    if (Case.Wide) {
      Box.Setup_Wide("Title", *Case.Text, Case.Kind);
    } else {
      Box.Setup("Title", *Case.Text, Case.Kind);
    }
    const int32_t Width = Case.Wide ? 463 : 309;
    EXPECT_EQ(Box.Client_Width(), Width);
    // The text is measured 20 pixels narrower than the box, at 289 or 443, which leaves 10 pixels
    // on either side.
    EXPECT_EQ(Box.Client_Height(), Wrapped_Height(*Case.Text, Width - 20) + Case.Extra);
    TOrqTextButtons* Buttons = Box.Get_Buttons();
    EXPECT_EQ(Buttons->GetPanelButtonHeight(), Case.Rows);
    EXPECT_EQ(Buttons->y() + Buttons->height(), Box.Client_Height() - 10);
    // Integer division applies to each half separately: 154 - 76 = 78 for the narrow box and 231 -
    // 76 = 155 for the wide one.
    EXPECT_EQ(Buttons->x(), Width / 2 - 153 / 2);
  }
  // The long text really wraps, so the boxes differ in height.
  TDlg_MessageBox Narrow, Wide;
  Narrow.Setup("", Long_Text, 3);
  Wide.Setup_Wide("", Long_Text, 3);
  EXPECT_GT(Narrow.Client_Height(), Wide.Client_Height());
}

TEST_F(MessageBoxes, YesNoBoxAnswersYesOnlyToYOrTheYesButton) {
  struct TCase {
    const char* Name;
    std::function<void(TDlg_MessageBox*)> Act;
    bool Answer;
  };
  // Closing the window without choosing counts as No, and so does Enter, so a confirmation cannot
  // be given by accident.
  const TCase Cases[] = {
      {"Esc", [](TDlg_MessageBox* B) { Key(B, Qt::Key_Escape); }, false},
      {"Enter", [](TDlg_MessageBox* B) { Key(B, Qt::Key_Return); }, false},
      {"N", [](TDlg_MessageBox* B) { Key(B, Qt::Key_N); }, false},
      {"No button", [](TDlg_MessageBox* B) { Press_Button(B, 2); }, false},
      {"closed", [](TDlg_MessageBox* B) { B->close(); }, false},
      {"Y", [](TDlg_MessageBox* B) { Key(B, Qt::Key_Y); }, true},
      {"Yes button", [](TDlg_MessageBox* B) { Press_Button(B, 1); }, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Capturing by reference is fine because the callback runs inside the Ask_Yes_No call below,
    // while Case is still alive.
    When_Showing<TDlg_MessageBox>([&](TDlg_MessageBox* Box) {
      EXPECT_EQ(Box->Get_Buttons()->Get_Button_Caption(1, 1), "Yes");
      EXPECT_EQ(Box->Get_Buttons()->Get_Button_Caption(1, 2), "No");
      Case.Act(Box);
    });
    EXPECT_EQ(Ask_Yes_No("Question", "Go on?"), Case.Answer);
  }
  When_Showing<TDlg_MessageBox>([](TDlg_MessageBox* Box) { Key(Box, Qt::Key_Y); });
  EXPECT_TRUE(Ask_Yes_No_Wide("Question", "Go on?"));
}

TEST_F(MessageBoxes, OkBoxClosesOnEnterEscAndOkButNotOnY) {
  int32_t Shown = 0;
  When_Showing<TDlg_MessageBox>([&](TDlg_MessageBox* Box) {
    ++Shown;
    EXPECT_EQ(Box->Get_Buttons()->Get_Button_Caption(1, 1), "OK");
    Key(Box, Qt::Key_Y);
    Key(Box, Qt::Key_N);
    // Neither letter may dismiss the box. The Return that follows is what ends it and lets
    // Show_Ok_Message return.
    EXPECT_TRUE(Box->isVisible());
    Key(Box, Qt::Key_Return);
  });
  Show_Ok_Message("Saved", "The game was saved.");
  When_Showing<TDlg_MessageBox>([&](TDlg_MessageBox* Box) {
    ++Shown;
    EXPECT_EQ(Box->Client_Width(), 463);
    Key(Box, Qt::Key_Escape);
  });
  Show_Ok_Message_Wide("Saved", "The game was saved.");
  When_Showing<TDlg_MessageBox>([&](TDlg_MessageBox* Box) {
    ++Shown;
    Press_Button(Box, 1);
  });
  Show_Message_Box("Load Error", "Unable to load x.gam", 1);
  // The expectations above sit inside callbacks and would be skipped silently if a box never
  // appeared; the count proves that all three did.
  EXPECT_EQ(Shown, 3);
}

TEST_F(MessageBoxes, EveryMessageKindGetsAnOkButton) {
  // A warning (0) would otherwise have no button at all, and a plain
  // message (4) a Yes/No pair whose answer nobody reads.
  for (int32_t Kind : {0, 2, 4}) {
    SCOPED_TRACE(Kind);
    // Reset for each kind, so that a box seen for one kind cannot hide a missing box for the next.
    bool Seen = false;
    When_Showing<TDlg_MessageBox>([&](TDlg_MessageBox* Box) {
      Seen = true;
      EXPECT_EQ(Box->Get_Buttons()->GetPanelButtonHeight(), 1);
      EXPECT_EQ(Box->Get_Buttons()->Get_Button_Caption(1, 1), "OK");
      Key(Box, Qt::Key_Escape);
    });
    Show_Message(Long_Text, Kind);
    EXPECT_TRUE(Seen);
  }
}

TEST_F(MessageBoxes, NoDialogsSwitchSilencesBoxesAndAnswersNo) {
  No_Dialogs = true;
  int32_t Shown = 0;
  // A box that shows anyway is counted and closed, so the test cannot hang.
  QTimer Guard;
  // The timer can fire only while an event loop is running, which here means while a box is
  // waiting for an answer. With every box silenced, the handler has no chance to run and Shown
  // stays 0.
  QObject::connect(&Guard, &QTimer::timeout, [&] {
    if (TDlg_MessageBox* Box = Showing<TDlg_MessageBox>()) {
      ++Shown;
      Key(Box, Qt::Key_Y);
    }
  });
  Guard.start(5);
  Show_Ok_Message("Title", "Text");
  Show_Ok_Message_Wide("Title", "Text");
  Show_Message_Box("Title", "Text", 2);
  EXPECT_FALSE(Ask_Yes_No("Title", "Text"));
  EXPECT_FALSE(Ask_Yes_No_Wide("Title", "Text"));
  EXPECT_FALSE(Ask_Yes_No_At_Sector("Attack Sector", "Text", 12));
  EXPECT_EQ(Shown, 0);
}

TEST_F(MessageBoxes, SectorQuestionPlacesMarksAndRedrawsTheSector) {
  std::vector<std::string> Steps;
  // Declared before Main, so it is destroyed after the window, and after Steps, so the recording
  // hook below never outlives the vector it writes to.
  TScoped_Interface_Hooks Hooks;  // the window installs its own
  TFrm_Tactical Main;
  Main.Set_Client_Size(1024, 768);
  TBitmap& Window = Main.Backing();
  // Has to follow the construction of Main, which installs hooks of its own and would overwrite
  // this one.
  Interface_Hooks().Redraw_Sector = [&](uint8_t Sector) { Steps.push_back("redraw " + std::to_string(Sector)); };
  const TRect Cell = Sector_Cell(44);
  const int32_t View_Left = Current_Game_Settings().System_View_Left;
  const int32_t View_Top = Current_Game_Settings().System_View_Top;
  When_Showing<TDlg_MessageBox>([&](TDlg_MessageBox* Box) {
    Steps.push_back("shown");
    EXPECT_EQ(Box->pos(), QPoint(View_Left + Cell.Right, View_Top + Cell.Top));
    // Reads the main window's backing bitmap while the question is still open: the sector's left
    // edge must already carry the light mark at that moment.
    EXPECT_EQ(Window.Canvas().Get_Pixel(View_Left + Cell.Left, View_Top + Cell.Top + 3), Frame_Colours::Light);
    Key(Box, Qt::Key_Y);
  });
  EXPECT_TRUE(Ask_Yes_No_At_Sector("Attack Sector",
                                   "There are enemy ships in the target sector. Do you want to enter that sector?", 44));
  // The order matters: the redraw comes once, for the sector asked about, and only after the box
  // has been shown.
  EXPECT_EQ(Steps, (std::vector<std::string>{"shown", "redraw 44"}));
}

TEST(SimpleInput, AcceptsOnOkOrEnterAndLeavesTheTextOnCancel) {
  struct TCase {
    const char* Name;
    std::function<void(TDlg_Simple_Input*)> Act;
    bool Accepted;
    std::string Result;
  };
  // Three different strings tell the outcomes apart: the edit opens with "Start", the callback
  // types "Nova", and the caller's variable holds "old". A cancel must leave "old", not the
  // initial text or the typed one.
  const TCase Cases[] = {
      {"Enter in the edit", [](TDlg_Simple_Input* D) { Key(D->Get_Edit()->Edit(), Qt::Key_Return); }, true, "Nova"},
      {"OK button", [](TDlg_Simple_Input* D) { Press(D->Get_Buttons(), 76, 15); }, true, "Nova"},
      {"Esc in the edit", [](TDlg_Simple_Input* D) { Key(D->Get_Edit()->Edit(), Qt::Key_Escape); }, false, "old"},
      {"Cancel button", [](TDlg_Simple_Input* D) { Press(D->Get_Buttons(), 229, 15); }, false, "old"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    When_Showing<TDlg_Simple_Input>([&](TDlg_Simple_Input* Dialog) {
      EXPECT_EQ(Dialog->Get_Edit()->GetText(), "Start");
      EXPECT_EQ(Dialog->Get_Edit()->geometry(), QRect(10, 36, 306, 20));
      // Two 153-pixel buttons fill the 306-pixel bar, so OK is pressed at x 76 and Cancel at 153 +
      // 76 = 229.
      EXPECT_EQ(Dialog->Get_Buttons()->geometry(), QRect(10, 66, 306, 30));
      Dialog->Get_Edit()->SetText("Nova");
      Case.Act(Dialog);
    });
    std::string Text = "old";
    EXPECT_EQ(Input_Text(nullptr, "Name of the fleet:", Text, "Start"), Case.Accepted);
    EXPECT_EQ(Text, Case.Result);
  }
}

TEST(SmallDialogs, BlankCoversTheScreen) {
  Set_Screen_Size(800, 600);
  TDlg_Blank Blank;
  EXPECT_EQ(Blank.Client_Width(), 800);
  EXPECT_EQ(Blank.Client_Height(), 600);
  // The screen size is global, so it is set back for later tests. The checks above use EXPECT,
  // which does not return early, so this line is reached even when they fail.
  Set_Screen_Size(1024, 768);
}

// A box shown before the picture sheets are loaded (a start-up error) has
// no corner tiles: its frame lines close the corners themselves. A path
// longer than a line wraps inside the box instead of running past it.
TEST_F(MessageBoxes, BeforeTheSheetsLoadTheFrameIsClosedAndLongPathsWrap) {
  struct TNo_Sheets {
    // Moving the pointer out leaves Game_Bitmaps null for the rest of the test. The destructor
    // moves it back even when an ASSERT below returns early, and Box, declared later, is gone by
    // then.
    std::unique_ptr<TGame_Bitmaps> Saved = std::move(Game_Bitmaps);
    ~TNo_Sheets() { Game_Bitmaps = std::move(Saved); }
  } No_Sheets;
  const std::string Path = "/home/player/games/korvane/pictures/systems/1024x768/a_background_that_is_missing.bmp";
  TDlg_MessageBox Box;
  const std::string Text = "Unable to load bitmap " + Path + ".";
  Box.Setup("Load Error", Text, Message_Box_Ok);
  Box.show();
  const QImage Shot = Box.grab().toImage();
  EXPECT_TRUE(Shot.save(QString::fromStdString(Screenshot_Path("message_box_before_sheets.png")), "PNG"));
  const int W = Shot.width(), H = Shot.height();
  for (const auto& [X, Y] : {std::pair{0, 0}, std::pair{W - 1, 0}, std::pair{0, H - 1}, std::pair{W - 1, H - 1}})
    EXPECT_EQ(Pixel(Shot, X, Y), Frame_Colours::Light) << X << ", " << Y;
  // Two pixels in from each corner the inner dark line must meet as well, so a gap in either line
  // of the frame is caught.
  for (const auto& [X, Y] : {std::pair{2, 2}, std::pair{W - 3, 2}, std::pair{2, H - 3}, std::pair{W - 3, H - 3}})
    EXPECT_EQ(Pixel(Shot, X, Y), Frame_Colours::Dark) << X << ", " << Y;
  // Three lines at least, and no ink in the right margin.
  TBitmap Scratch(10, 10);
  Set_Medium_Font(Scratch.Canvas().Font);
  EXPECT_GE(Wrapped_Height(Text, Box.Client_Width() - 20), 3 * Scratch.Canvas().Text_Height("x"));
  // Scans only the strip beside the text. With a width of 309 these are columns 300 to 304: right
  // of the text area, which ends at 299, and short of the frame at the edge. The rows leave out
  // the title at the top and the button at the bottom.
  for (int Y = 35; Y < H - 45; ++Y)
    for (int X = W - 9; X < W - 4; ++X) ASSERT_EQ(Pixel(Shot, X, Y), Colours::Black) << X << ", " << Y;
}

TEST(SmallDialogs, Screenshots) {
  TDlg_MessageBox Box;
  Box.Setup("Attack Sector", Long_Text, 4);
  Box.show();
  // Checks only that the picture could be written; its content is not compared with anything.
  ASSERT_TRUE(Box.grab().save(QString::fromStdString(Screenshot_Path("message_box.png")), "PNG"));
  TDlg_Simple_Input Input;
  Input.Set_Prompt("Name of the fleet:", "Home Guard");
  Input.show();
  ASSERT_TRUE(Input.grab().save(QString::fromStdString(Screenshot_Path("simple_input.png")), "PNG"));
}
