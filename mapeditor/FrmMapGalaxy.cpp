#include "FrmMapGalaxy.h"

namespace Map_Editor {

TFrm_Map_Galaxy::TFrm_Map_Galaxy(QWidget* Owner) : QWidget(Owner) {
  setObjectName("Frm_Map_Galaxy");
  setWindowTitle("Galaxy Map");
  setAutoFillBackground(true);
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, Qt::black);
  setPalette(Colours);
}

void TFrm_Map_Galaxy::Redraw() {
  ++Redraw_Calls;
  update();
}

}  // namespace Map_Editor
