// Texts a newcomer meets in his first hour that must be read whole or be
// seen to be cut: names that end in "..." short of the next text, the
// status line's names apart from the date on the small screen, a race's
// long demeanor wrapped in "Our Race", and "Loading: Complete" on a start
// menu reopened over a game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <memory>
#include <string>

#include "empires/Empire.h"
#include "foundation/GameSettings.h"
#include "interface/EllipsisText.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/InterfaceFonts.h"
#include "interface/MainWindowWorld.h"
#include "interface/UiTestSupport.h"
#include "platform/Canvas.h"
#include "reports/IndivReportBase.h"
#include "reports/RaceReport.h"
#include "setup/DlgStartMenu.h"
#include "source_music/DSMixer.h"

namespace newcomer_texts_test {

using main_window_test::Main_Window_Layouts;
using main_window_test::Main_Window_World;
using Side_Panel::Value_X;

// Pixels of the image in R that are not black.
int32_t Lit(const QImage& Image, const TRect& R) {
  int32_t Count = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X)
      if ((Image.pixel(X, Y) & 0xFFFFFF) != 0) ++Count;
  return Count;
}

TEST(Ellipsis_Texts, ATextTooWideEndsInDotsWithinItsWidth) {
  TBitmap Scratch(1, 1);
  TCanvas& C = Scratch.Canvas();
  Set_Medium_Font(C.Font);
  const std::string Name = "Tester Dominion Hegemony";
  const int32_t Whole = C.Text_Width(Name);
  struct TCase {
    int32_t Width;
    bool Cut;
  };
  for (const TCase& Case : {TCase{Whole, false}, TCase{Whole - 1, true}, TCase{Whole / 2, true}, TCase{4, true}}) {
    SCOPED_TRACE(Case.Width);
    const std::string Shown = Ellipsis_Text(C, Name, Case.Width);
    if (!Case.Cut) {
      EXPECT_EQ(Shown, Name);
      continue;
    }
    ASSERT_GE(Shown.size(), 3u);
    EXPECT_EQ(Shown.substr(Shown.size() - 3), "...");
    const std::string Kept = Shown.substr(0, Shown.size() - 3);
    EXPECT_EQ(Name.compare(0, Kept.size(), Kept), 0) << "the start of the name is kept";
    EXPECT_TRUE(Kept.empty() || Kept.back() != ' ') << "no space before the dots";
    if (!Kept.empty()) {
      EXPECT_LE(C.Text_Width(Shown), Case.Width);
    }
  }
}

// --- the status line ------------------------------------------------------------------------------

class Status_Line : public Main_Window_Layouts {};

// Long empire and emperor names end short of the emperor's name and of
// "Game Date" in both layouts, where the date label starts.
TEST_P(Status_Line, LongNamesKeepApartFromTheNextText) {
  TEmpire& Empire = *Empires()[1];
  Empire.Set_Empire_Name("Tester Dominion Hegemony of the Outer Reach", "Empire");
  Empire.Set_Emperor_Name("Aleth Morwen Valdarasinth the Elder", "Chief Surveyor");
  Main->Draw_Frame();
  QApplication::processEvents();
  const QImage Screen = Main->grab().toImage();
  const TGame_Settings& S = *Game_Settings;
  const int32_t Left = S.Status_Line_Left, Top = S.Status_Line_Top + 2;
  const int32_t Date_X = Large() ? 410 : 390;
  EXPECT_GT(Lit(Screen, TRect{Left + 220, Top, Left + 300, Top + 18}), 0) << "the emperor's name is shown";
  EXPECT_EQ(Lit(Screen, TRect{Left + 220 - 8, Top, Left + 220, Top + 18}), 0) << "the empire's name runs on";
  EXPECT_EQ(Lit(Screen, TRect{Left + Date_X - 8, Top, Left + Date_X, Top + 18}), 0)
      << "the emperor's name runs into \"Game Date\"";
  if (!Large()) {
    EXPECT_TRUE(Main->grab().save(QString::fromStdString(main_window_test::Shots + "status_line_800.png")));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Status_Line, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) { return Info.param ? "Large" : "Small"; });

// --- "Our Race" -----------------------------------------------------------------------------------

class Our_Race : public Main_Window_World {};

// A demeanor longer than its column wraps below its row, and the rows under
// it move down so that nothing is drawn over it.
TEST_F(Our_Race, ALongDemeanorWrapsAndTheRowsBelowMakeRoom) {
  Empires()[1]->Demeanor = "Cheerful and talkative, but quick to turn back at the first sign of trouble.";
  TFrm_Race_Report Report(nullptr);
  Report.Load_Empire(1, 1);
  Report.Setup_As_Dialog();
  QApplication::processEvents();
  const QImage Page = Report.Get_Page(1)->grab().toImage();
  const int32_t Column = Page.width() - Value_X - 4;
  // One line of the medium font is 14 pixels or so: below the first line
  // the text goes on, and the "Home Atmosphere" row has moved.
  EXPECT_GT(Lit(Page, TRect{Value_X, 162 + 16, Value_X + Column, 162 + 28}), 0) << "the demeanor's second line";
  EXPECT_GT(Lit(Page, TRect{Value_X, 162 + 30, Value_X + Column, 162 + 42}), 0) << "its third line";
  EXPECT_EQ(Lit(Page, TRect{4, 190, Value_X - 4, 190 + 12}), 0) << "\"Home Atmosphere\" stands where the text goes on";
  // The last row still lies on the page.
  EXPECT_GT(Lit(Page, TRect{4, 260, Value_X - 4, Page.height()}), 0) << "\"Experience Points\"";
  Page.save(QString::fromStdString(main_window_test::Shots + "our_race_long_demeanor.png"));
}

// --- the start menu reopened over a game ---------------------------------------------------------

TEST(Reopened_Start_Menu, ShowsLoadingComplete) {
  // The menu's intro music stays silent.
  TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });
  struct TRestore_Sound {
    ~TRestore_Sound() { TDSMixer::Set_Device_Opener(nullptr); }
  } Restore_Sound;
  Setup_Test::TSetup_Folder Folder;
  TDlg_Start_Menu Menu;
  Menu.Skip_Intro();
  const QImage Screen = Menu.grab().toImage();
  const int32_t X = Menu.Get_Gauge()->x(), Y = Menu.Get_Gauge()->y();
  int32_t White = 0;
  for (int32_t Row = Y; Row < Y + 14; ++Row)
    for (int32_t Column = X; Column < X + 70; ++Column)
      if ((Screen.pixel(Column, Row) & 0xFFFFFF) == 0xFFFFFF) ++White;
  EXPECT_GT(White, 40) << "\"Complete\" after \"Loading:\"";
  Screen.save(QString::fromStdString(Ui_Test::Screenshot_Path("start_menu_reopened.png")));
}

}  // namespace newcomer_texts_test
