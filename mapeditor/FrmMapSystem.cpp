#include "FrmMapSystem.h"

namespace Map_Editor {

TFrm_Map_System::TFrm_Map_System(QWidget* Owner) : QWidget(Owner) {
  setObjectName("Frm_Map_System");
  setWindowTitle("System");
  setAutoFillBackground(true);
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, Qt::black);
  setPalette(Colours);
}

void TFrm_Map_System::Redraw() {
  ++Redraw_Calls;
  update();
}

}  // namespace Map_Editor
