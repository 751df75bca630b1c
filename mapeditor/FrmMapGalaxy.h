#pragma once
// The editor's child window that shows the whole galaxy, one cell per possible system position.
// It is placed by the main window and told to redraw after every
// change of the map.
#include <cstdint>

#include "MapChildWindow.h"

namespace Map_Editor {

class TFrm_Map_Galaxy : public TMap_Child_Window {
public:
  explicit TFrm_Map_Galaxy(QWidget* Owner = nullptr);

  // Redraws the window from the map.
  void Redraw();
  // How often it was told to, for tests.
  int32_t Redraw_Count() const { return Redraw_Calls; }

private:
  int32_t Redraw_Calls = 0;
};

}  // namespace Map_Editor
