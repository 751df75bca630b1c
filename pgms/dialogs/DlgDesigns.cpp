#include "dialogs/DlgDesigns.h"

#include <QShowEvent>
#include <QTimer>

#include "interface/DlgCombatSimulator.h"

TDlg_Designs::TDlg_Designs(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Designs");
  setWindowTitle("Designs");
  Set_Button(12, Simulator_Id, "Combat Simulator", false, false, false, false);
}

TDlg_Designs::~TDlg_Designs() = default;

void TDlg_Designs::Button_Clicked(int32_t Id) {
  if (Id == Simulator_Id) Open_Simulator();
}

void TDlg_Designs::Open_Simulator() {
  bool Closed = false;
  {
    TDlg_Combat_Simulator Simulator(this);
    Simulator.Show_Modal();
    Closed = Simulator.Get_Closed();
  }
  if (!Closed) return;
  Simulator_Requested = true;
  close();
}

void TDlg_Designs::showEvent(QShowEvent* Event) {
  TDlg_Base_Main::showEvent(Event);
  if (!Reopened) return;
  Reopened = false;
  // From the dialog's own modal loop, once it shows.
  QTimer::singleShot(0, this, [this] { Open_Simulator(); });
}
