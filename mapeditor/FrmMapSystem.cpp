#include "FrmMapSystem.h"

namespace Map_Editor {

TFrm_Map_System::TFrm_Map_System(QWidget* Owner) : TMap_Child_Window(Owner, "Frm_Map_System", "System") {}

void TFrm_Map_System::Redraw() {
  ++Redraw_Calls;
  update();
}

}  // namespace Map_Editor
