#include "FrmMapShipList.h"

namespace Map_Editor {

TFrm_Map_Ship_List::TFrm_Map_Ship_List(QWidget* Owner) : QWidget(Owner) {
  setObjectName("Frm_Map_Ship_List");
  setWindowTitle("Space Object List");
  setAutoFillBackground(true);
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, Qt::black);
  setPalette(Colours);
}

void TFrm_Map_Ship_List::Refresh_List() {
  ++Refresh_List_Calls;
  update();
}

}  // namespace Map_Editor
