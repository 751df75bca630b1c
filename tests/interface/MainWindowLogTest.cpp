// A player's checks of the empire log in the real main window: the log that
// opens by itself when a human player's turn starts with unread entries,
// and Goto on a combat entry that shows the battle's sector.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "interface/MainWindowWorld.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "reports/DlgLog.h"
#include "turns/EmpireTurnPhases.h"

namespace {

// Drives the empire log window inside the real main window, with turn-based, non-simultaneous
// movement set for each test. Both tests empty empire 1's log and add a single entry, so what the
// window shows can only come from that entry. A handler set up beforehand acts on the log window
// when it appears, and the checks afterwards read what it recorded.
class Main_Window_Log : public main_window_test::Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Simultaneous_Movement = false;
  }
};

TEST_F(Main_Window_Log, AHumansTurnStartsWithTheLogWhenHeAskedForIt) {
  TEmpire& Empire = *Empires()[1];
  struct TCase {
    bool Wanted;
    int32_t Shown;
  };
  // With true the log must appear once, listing one entry and leaving none unread; with false
  // Shown must stay 0.
  for (const TCase C : {TCase{true, 1}, TCase{false, 0}}) {
    SCOPED_TRACE(C.Wanted);
    Empire.Log->Clear();
    Empire.Log->Add_Entry(1, 1, 20, "Shipyard done", "The yard is ready.", 0, 0, false, 0, 1, Log_Group_Construction,
                          0, 0);
    Empire.Options->Show_Log_At_Turn_Start = C.Wanted;
    int32_t Shown = 0;
    int32_t Listed = 0;
    {
      // The inner block ends Close's lifetime before the checks, so one case's watcher can't act
      // in the next.
      Ui_Test::TClose_Showing<TDlg_Log> Close([&](TDlg_Log& Log) {
        ++Shown;
        Listed = Log.Get_Item_Ids().Count();
        EXPECT_EQ(Log.parentWidget(), Main);
      });
      Start_Empire_Turn(1);
      Ui_Test::Wait_Until([&] { return Shown > 0; }, 1);
    }
    EXPECT_EQ(Shown, C.Shown);
    if (C.Wanted) {
      EXPECT_EQ(Listed, 1);
      EXPECT_FALSE(Empire.Log->Has_Unread_Entries());
    }
  }
}

TEST_F(Main_Window_Log, GotoOnACombatEntryShowsItsSector) {
  TCombat_Message_Values Report;
  Report.Took_Part[1] = Report.Took_Part[2] = true;
  Report.Add_Piece(1, "Lance", "DD", 1);
  Report.Add_Survivor(1, "Lance", 10);
  Empires()[1]->Log->Clear();
  Empires()[1]->Log->Add_Combat_Entry(1, 2, 30, "Battle", "", Report);
  // Starts in a system other than the entry's, so the later 2 proves that Goto moved the view.
  Current_System = 1;
  bool Shown = false;
  // Must be armed before F10 is sent, because Shown is checked as soon as sendEvent returns.
  Ui_Test::When_Showing<TDlg_Log>([&](TDlg_Log* Log) {
    Shown = true;
    Log->Button_Column_Click(TDlg_Log::Goto_Id);
  });
  QKeyEvent F10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
  QCoreApplication::sendEvent(Main, &F10);
  ASSERT_TRUE(Shown);
  EXPECT_EQ(Current_System, 2);
  EXPECT_EQ(Current_Sector, 30);
  EXPECT_EQ(Ui_Test::Showing<TDlg_Log>(), nullptr);
}

}  // namespace
