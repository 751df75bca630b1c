#include "dialogs/DlgDesigns.h"

#include <QShowEvent>
#include <QTimer>

#include <memory>

#include "dialogs/DlgDesignAdd.h"
#include "dialogs/DlgVehicleSelect.h"
#include "foundation/VehicleDesigns.h"
#include "interface/DlgCombatSimulator.h"

TDlg_Designs::TDlg_Designs(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Designs");
  setWindowTitle("Designs");
  Set_Button(1, New_Design_Id, "New Design", false, false, false, false);
  Set_Button(12, Simulator_Id, "Combat Simulator", false, false, false, false);
}

TDlg_Designs::~TDlg_Designs() = default;

void TDlg_Designs::Button_Clicked(int32_t Id) {
  if (Id == Simulator_Id) Open_Simulator();
  if (Id == New_Design_Id) New_Design();
}

void TDlg_Designs::New_Design() {
  int32_t Vehicle_Type = 0;
  {
    auto Picker = std::make_unique<TDlg_Vehicle_Type_Select>(this);
    Picker->Show_Modal();
    Vehicle_Type = Picker->Get_Selected_Type();
  }
  if (Vehicle_Type == 0) return;
  TVehicle_Design Design;
  auto Editor = std::make_unique<TDlg_Design_Add>(this);
  Editor->Setup(Design, static_cast<uint8_t>(Vehicle_Type));
  Editor->Show_Modal();
  if (Editor->Get_Created()) Vehicle_Designs.Add_Design(Design);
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
