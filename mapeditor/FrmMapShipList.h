#pragma once
// The editor's child window that shows the stellar objects of the selected sector.
// It is placed by the main window and told to refill after every
// change of the map.
#include <cstdint>

#include "MapChildWindow.h"

namespace Map_Editor {

class TFrm_Map_Ship_List : public TMap_Child_Window {
public:
  explicit TFrm_Map_Ship_List(QWidget* Owner = nullptr);

  // Refills the window from the map.
  void Refresh_List();
  // How often it was told to, for tests.
  int32_t Refresh_List_Count() const { return Refresh_List_Calls; }

private:
  int32_t Refresh_List_Calls = 0;
};

}  // namespace Map_Editor
