#include "MapChildWindow.h"

namespace Map_Editor {

TMap_Child_Window::TMap_Child_Window(QWidget* Owner, const char* Form_Name, const char* Caption) : QWidget(Owner) {
  setObjectName(Form_Name);
  setWindowTitle(Caption);
  setAutoFillBackground(true);
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, Qt::black);
  setPalette(Colours);
}

}  // namespace Map_Editor
