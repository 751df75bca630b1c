#pragma once
// The designs dialog as far as the designs command needs it: a page with
// the "Combat Simulator" button, which opens the simulator. When the
// simulator closes to run a tactical combat, this dialog closes too with
// Get_Simulator_Requested set, the main window runs the combat and opens
// the dialog again with Set_Reopened, and the reopened dialog shows the
// simulator at once, its set-up still in place. The design list and editor
// come with the designs dialog's own work.
#include <cstdint>

#include "interface/DlgBaseMain.h"

class QShowEvent;

class TDlg_Designs : public TDlg_Base_Main {
public:
  enum : int32_t { New_Design_Id = 1, Simulator_Id = 12 };

  explicit TDlg_Designs(QWidget* Owner);
  ~TDlg_Designs() override;

  // The dialog was closed to run the combat simulator's tactical combat.
  bool Get_Simulator_Requested() const { return Simulator_Requested; }
  // Shown again after a tactical simulation: the simulator opens at once.
  void Set_Reopened() { Reopened = true; }

  // The combat simulator, modal.
  void Open_Simulator();
  // "New Design": a vehicle type, then the design editor on a new design,
  // which joins the design list when the editor created it.
  void New_Design();

protected:
  void Button_Clicked(int32_t Id) override;
  void showEvent(QShowEvent* Event) override;

private:
  bool Simulator_Requested = false;
  bool Reopened = false;
};
