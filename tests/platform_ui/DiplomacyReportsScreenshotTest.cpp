// Screenshots of the six diplomacy report dialogs, drawn with the build's
// skin pictures and written under build/screenshots/ for a person to look
// at: fourteen empires (so scores and victory conditions page), treaties of
// each kind, an events file, three turns of statistics and a few claims.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "reports/DlgBorders.h"
#include "reports/DlgComparisons.h"
#include "reports/DlgHistory.h"
#include "reports/DlgScores.h"
#include "reports/DlgTreatyGrid.h"
#include "reports/DlgVictoryConditions.h"
#include "turns/HistoryFiles.h"

namespace {

// Every dialog is drawn from global state, so SetUp fills the globals and TearDown puts the old
// values back. Player 1 is the one looking.
class DiplomacyReportsScreenshotTest : public TSkin_Picture_Test {
protected:
  void SetUp() override {
    // A fatal failure in the base returns from the base's SetUp alone; the macro makes this one
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(TSkin_Picture_Test::SetUp());
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    Saved_Date = Game_Date;
    Saved_Display = Game_Options().Score_Display;
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Victory_Conditions();
    galaxy_test::Create_Test_Empires(14);
    const TColour Colours[] = {0x3030E0, 0xE05030, 0x30C040, 0x20C0E0, 0xC040C0, 0xC0C030, 0x8080F0,
                               0xF0A060, 0x60F0A0, 0x4080FF, 0xFF80C0, 0xA0A0A0, 0x2060A0, 0x60A020};
    // Plain flags of the empires' colours in place of their race pictures.
    TBitmap& Flags = Bitmaps().Empire_Flags;
    // One strip of 20 pixels for each empire, stacked downwards: empire 3 is painted from y 40.
    Flags.Clear(100, 20 * 14);
    for (int32_t P = 1; P <= 14; ++P) {
      Empires()[P]->Set_Color(Colours[P - 1]);
      TCanvas& C = Flags.Canvas();
      C.Brush = TBrush{Colours[P - 1], TBrush_Style::Solid};
      C.Fill_Rect(Bounds(0, 20 * (P - 1), 26, 18));
      C.Fill_Rect(Bounds(26, 20 * (P - 1), 14, 10));
      C.Brush = TBrush{0xFFFFFF, TBrush_Style::Solid};
      C.Fill_Rect(Bounds(4, 20 * (P - 1) + 4, 6, 10));
      // Q starts above P, so each of the 91 pairs is set once.
      for (int32_t Q = P + 1; Q <= 14; ++Q)
        galaxy_test::Set_Treaty_Both_Ways(static_cast<uint8_t>(P), static_cast<uint8_t>(Q), Treaty_None);
    }
    const uint8_t Kinds[] = {Treaty_War, Treaty_Non_Intercourse, Treaty_Non_Aggression, Treaty_Subjugation,
                             Treaty_Protectorate, Treaty_Trade_Alliance, Treaty_Trade_And_Research,
                             Treaty_Military_Alliance, Treaty_Partnership};
    // This must follow the loop that sets None, which would wipe it out. Empire 2 gets War and
    // empire 10 Partnership, while 11 to 14 stay at None.
    for (uint8_t P = 2; P <= 10; ++P) galaxy_test::Set_Treaty_Both_Ways(1, P, Kinds[P - 2]);
    galaxy_test::Set_Treaty_Both_Ways(4, 6, Treaty_War);
    galaxy_test::Set_Treaty_Both_Ways(5, 7, Treaty_Trade_Alliance);
    Current_Player = 1;
    Game_Date = 24253;
    Game_Options().Score_Display = 3;
  }
  // The resets come first, so nothing they write can outlast the saved values.
  void TearDown() override {
    Reset_Empires();
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Victory_Conditions();
    Current_Player = Saved_Player;
    Empire_Count = Saved_Count;
    Game_Date = Saved_Date;
    Game_Options().Score_Display = Saved_Display;
    TPicture_Test::TearDown();
  }

  // grab renders the dialog without showing it. A wrong size ends this call before a file is
  // written, but the test goes on to the next dialog.
  static void Save(QWidget& Dialog, const std::string& Name) {
    const QImage Shot = Dialog.grab().toImage();
    ASSERT_EQ(Shot.size(), QSize(780, 475));
    EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path(Name))));
  }

  uint8_t Saved_Player = 0;
  uint8_t Saved_Count = 0;
  int32_t Saved_Date = 0;
  uint8_t Saved_Display = 0;
};

TEST_F(DiplomacyReportsScreenshotTest, SixDialogs) {
  {
    TDlg_Scores Scores(nullptr);
    Save(Scores, "dlg_scores.png");
    Scores.Set_Selected_Tab(2);  // as a click on the tab selects it first
    // The second page starts with the eleventh position, so it holds the last four of the fourteen
    // empires.
    Scores.Button_Column_Click(2);
    Save(Scores, "dlg_scores_page_2.png");
  }
  {
    // The date stands 253 turns after 24000: a delay of 100 is over, 500 turns are not reached,
    // and a score of 0 is met from the start. The page thus has both marked and unmarked rows.
    TVictory_Conditions& V = Victory_Conditions();
    V.Score_On = true;
    V.Score_Value = 0;
    V.Date_On = true;
    V.Date_Value = 500;
    V.Delay_On = true;
    V.Delay_Turns = 100;
    TDlg_Victory_Conditions Victory(nullptr);
    Save(Victory, "dlg_victory_conditions.png");
    Victory.Set_Selected_Tab(2);
    Victory.Button_Column_Click(2);
    Save(Victory, "dlg_victory_conditions_page_2.png");
  }
  {
    TDlg_Treaty_Grid Grid(nullptr);
    Save(Grid, "dlg_treaty_grid.png");
  }
  {
    for (uint8_t S = 1; S <= 12; ++S) {
      const int32_t N = System_List().Append_System();
      TSystem& System = *System_List().Get_System(N);
      // 23 shares no factor with 60 nor 17 with 40, so the twelve systems get different columns
      // and rows. System 3 lands at column 5 + 69 % 60 = 14 and row 4 + 51 % 40 = 15.
      System.Set_Position(static_cast<uint8_t>(N), static_cast<uint8_t>(5 + (S * 23) % 60),
                          static_cast<uint8_t>(4 + (S * 17) % 40));
      System.Set_Explored_By(1, true);
    }
    std::ofstream Events(Disk_Path(History_Events_File(1)));
    Events << History_Event_Line(24003, 2, "Contact established.") << "\n"
           << History_Event_Line(24012, 2, "War breaks out.") << "\n"
           << History_Event_Line(24040, 4, "Contact established.") << "\n"
           << History_Event_Line(24122, 2, "Treaty broken.") << "\n"
           << History_Event_Line(24250, 4, "Non-Aggression established.") << "\n"
           << History_Event_Line(24100, 0, "Empire destroyed.") << "\n";
    // Closing flushes the lines to disk before the dialog reads the file.
    Events.close();
    TDlg_History History(nullptr);
    Save(History, "dlg_history.png");
  }
  {
    std::ofstream Stats(Disk_Path(History_Stats_File(1)));
    const int32_t Saved = Game_Date;
    for (int32_t T = 0; T < 12; ++T) {
      // History_Stats_Line is given no date, so the global date is moved for each turn, from 24242
      // to 24253, and put back before the dialog opens.
      Game_Date = 24242 + T;
      for (uint8_t P = 1; P <= 4; ++P) {
        Score_Record Record;
        Record.Player = P;
        // Lower numbers start lower but grow faster, so the lines cross: empire 1 goes from 1000
        // to 8000, empire 4 from 4000 to 6050.
        Record.Score = 1000 * P + T * 150 * (5 - P) + (T % 3) * 200;
        Stats << History_Stats_Line(Record) << "\n";
      }
    }
    Game_Date = Saved;
    Stats.close();
    TDlg_Comparisons Comparisons(nullptr);
    Save(Comparisons, "dlg_comparisons.png");
  }
  for (uint8_t S = 1; S <= 12; ++S) {
    TSystem& System = *System_List().Get_System(S);
    // System 4 is claimed by both 1 and 2, which gives the map a contested cell; 7 and 8 are
    // claimed by nobody.
    System.Set_Claimed_By(1, S <= 4);
    System.Set_Claimed_By(2, S >= 4 && S <= 6);
    System.Set_Claimed_By(5, S >= 9);
  }
  TDlg_Borders Borders(nullptr);
  Borders.Button_Column_Click(TDlg_Borders::Id_Select_All);
  Save(Borders, "dlg_borders.png");
}

}  // namespace
