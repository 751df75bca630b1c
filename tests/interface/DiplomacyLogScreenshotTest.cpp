// Screenshots of the diplomacy hub, the options list, the stratagems editor
// and the empire log over the main window's world with its generated
// pictures, for a person to look at (build/screenshots/).
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "dialogs/DlgEmpireOptions.h"
#include "dialogs/DlgStratagems.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/Globals.h"
#include "foundation/Stratagems.h"
#include "galaxy/TestEmpires.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqTextButtons.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/UiTestSupport.h"
#include "reports/DlgLog.h"
#include "reports/DlgPolitics.h"

namespace {

// Adds a screenshot helper to the main window's world. The pictures are for the eye: the test
// itself checks only that they could be saved, not what they show.
class Diplomacy_Log_Screens : public main_window_test::Main_Window_World {
protected:
  template <typename TDialog>
  void Shoot(TDialog& Dialog, const std::string& Name) {
    // The dialog is shown and repainted, and waiting events are handled, before the grab, so the
    // picture holds the state after the latest click or selection.
    Dialog.show();
    Dialog.repaint();
    QApplication::processEvents();
    EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path(Name)), "PNG")) << Name;
  }
};

TEST_F(Diplomacy_Log_Screens, HubOptionsStratagemsAndLog) {
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
  Empires()[1]->Set_Race("Corvash");
  Empires()[2]->Set_Race("Quessari");
  TPolitics_Message_Values Proposal;
  Proposal.Sender = 2;
  Proposal.Set_Message_Type(2);
  Proposal.Treaty = Treaty_Trade_Alliance;
  // The log is emptied first so that the three entries added below get the numbers 1, 2 and 3. The
  // Get_Entry calls and the last loop rely on this order.
  Empires()[1]->Log->Clear();
  Empires()[1]->Log->Add_Entry(1, 1, 40, "Maximum units reached",
                               "No more units can be built: the empire has as many as it may keep.", 0, 0, false, 0,
                               58, Log_Group_Misc, 0, 0);
  Empires()[1]->Log->Add_Politics_Entry(1, 0, "Message from " + Empires()[2]->Get_Name(),
                                        "We propose a trade alliance between our peoples.\nLet our merchants sail "
                                        "freely between our stars, and both empires will prosper.",
                                        Proposal);
  // The call that adds a politics entry takes no group, so it is set on the stored entry
  // afterwards; the combat entry gets the same treatment.
  Empires()[1]->Log->Get_Entry(2)->Group = Log_Group_Politics;
  TCombat_Message_Values Report;
  Report.Took_Part[1] = Report.Took_Part[2] = true;
  Report.Add_Piece(1, "Lance", "DD", 1);
  Report.Add_Piece(1, "Spear", "FF", 2);
  Report.Add_Piece(2, "Warden", "CA", 3);
  Report.Add_Survivor(1, "Lance", 35);
  Report.Add_Survivor(1, "Warden", 80);
  Empires()[1]->Log->Add_Combat_Entry(1, 2, 30, "Battle", "", Report);
  Empires()[1]->Log->Get_Entry(3)->Group = Log_Group_Combat;
  {
    // The block destroys this dialog before the next one is built, so the dialogs don't exist side
    // by side.
    TDlg_Politics Hub(Main);
    for (int32_t Tab = 1; Tab <= 3; ++Tab) {
      Dialog_Test::Click_Column_Row(Hub, Tab);
      Shoot(Hub, "hub_page_" + std::to_string(Tab) + ".png");
    }
  }
  {
    TDlg_Empire_Options Options(Main);
    Shoot(Options, "empire_options.png");
  }
  {
    TStratagem S;
    S.Set_Name("Close Escort");
    // Added before the editor is built, so empire 1 already has a named stratagem when the tabs
    // are drawn.
    Empires()[1]->Stratagems->Add(S);
    TDlg_Stratagems Editor(Main);
    for (int32_t Tab = 1; Tab <= 5; ++Tab) {
      Dialog_Test::Click_Column_Row(Editor, Tab);
      Shoot(Editor, "stratagems_tab_" + std::to_string(Tab) + ".png");
    }
  }
  {
    TDlg_Log Log(Main);
    for (int32_t Entry = 1; Entry <= 3; ++Entry) {
      // One picture for each entry added above, so the plain, politics and combat entries are all
      // shown.
      Log.Select_Item(Entry, 0);
      Shoot(Log, "log_entry_" + std::to_string(Entry) + ".png");
    }
  }
}

}  // namespace
