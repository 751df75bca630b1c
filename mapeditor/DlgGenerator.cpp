/*
 * Gathers the settings for a new galaxy and builds it on OK. The constructor fills both lists in
 * number order, so a row plus one is the number stored in the options. OK checks both lists before
 * it writes anything, then fills the game options, runs the build and closes the dialog. Cancel
 * leaves the options and the current map as they were.
 */
#include "DlgGenerator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "FrmMapMain.h"
#include "MapEditorHooks.h"
#include "foundation/GameOptions.h"
#include "foundation/SystemTypes.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"
#include "turns/QuadrantCreator.h"

namespace Map_Editor {

TDlg_Generator::TDlg_Generator(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Dlg_Generator");
  setWindowTitle("Map Generator");
  setFixedSize(445, 231);
  move((Screen_Width() - width()) / 2, (Screen_Height() - height()) / 2);
  (new QLabel("Quadrant Type", this))->move(8, 16);
  (new QLabel("Quadrant Size", this))->move(8, 40);
  cmb_type = new QComboBox(this);
  cmb_type->setGeometry(200, 12, 237, 21);
  cmb_size = new QComboBox(this);
  cmb_size->setGeometry(200, 36, 237, 21);
  const char* Captions[] = {"All Warp Points Connected", "No Warp Points", "Warp Points Allowed Anywhere",
                            "Finite Resources", "No Ruins"};
  for (size_t N = 0; N < Switches.size(); ++N) {
    Switches[N] = new QCheckBox(Captions[N], this);
    Switches[N]->setGeometry(8, 60 + 20 * static_cast<int>(N), 300, 17);
  }
  Switches[0]->setChecked(true);
  btn_ok = new QPushButton("&OK", this);
  btn_ok->setGeometry(276, 196, 75, 25);
  btn_ok->setDefault(true);
  btn_cancel = new QPushButton("Cancel", this);
  btn_cancel->setGeometry(362, 196, 75, 25);
  connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);

  Load_Quadrant_Types();
  for (int32_t Type = 1; Type <= Quadrant_Types.Count(); ++Type) cmb_type->addItem(To_QString(Quadrant_Types[Type].Name));
  // With no types loaded the row is -1, which makes OK stop at its first check.
  cmb_type->setCurrentIndex(Quadrant_Types.Count() > 0 ? 0 : -1);
  // Must follow the loop and the count above; the combo box keeps its own copies of the names.
  Clear_Quadrant_Types();
  cmb_size->addItems({"Small", "Medium", "Large"});
  cmb_size->setCurrentIndex(1);
}

void TDlg_Generator::btn_okClick() {
  if (cmb_type->currentIndex() < 0) {
    Show_Warning("Invalid quadrant type.", "Validation Warning");
    cmb_type->setFocus();
    return;
  }
  if (cmb_size->currentIndex() < 0) {
    Show_Warning("Invalid quadrant size.", "Validation Warning");
    cmb_size->setFocus();
    return;
  }
  TGame_Options& Options = Game_Options();
  // Rows count from 0 and the stored numbers from 1: "Large" is row 2 and is stored as size 3.
  Options.Quadrant_Type = static_cast<uint16_t>(cmb_type->currentIndex() + 1);
  Options.Quadrant_Size = static_cast<uint8_t>(cmb_size->currentIndex() + 1);
  Options.All_Warp_Points_Connected = Switches[0]->isChecked();
  Options.No_Warp_Points = Switches[1]->isChecked();
  Options.Warp_Points_Anywhere = Switches[2]->isChecked();
  Options.Finite_Resources = Switches[3]->isChecked();
  Options.No_Ruins = Switches[4]->isChecked();
  {
    // The inner block ends the progress owner's life as soon as the build returns, before the
    // dialog is closed.
    TScoped_Progress_Owner Owner(this);
    Create_Galaxy();
  }
  // The main form may not exist, so it is tested before it is told of the change.
  if (Frm_Map_Main) Frm_Map_Main->Set_Modified();
  accept();
}

}  // namespace Map_Editor
