#include "FrmMapGalaxy.h"

namespace Map_Editor {

TFrm_Map_Galaxy::TFrm_Map_Galaxy(QWidget* Owner) : TMap_Child_Window(Owner, "Frm_Map_Galaxy", "Galaxy Map") {}

void TFrm_Map_Galaxy::Redraw() {
  ++Redraw_Calls;
  update();
}

}  // namespace Map_Editor
