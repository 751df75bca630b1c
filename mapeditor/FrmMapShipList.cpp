#include "FrmMapShipList.h"

namespace Map_Editor {

TFrm_Map_Ship_List::TFrm_Map_Ship_List(QWidget* Owner) : TMap_Child_Window(Owner, "Frm_Map_Ship_List", "Space Object List") {}

void TFrm_Map_Ship_List::Refresh_List() {
  ++Refresh_List_Calls;
  update();
}

}  // namespace Map_Editor
