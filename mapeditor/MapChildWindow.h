#pragma once
// What the editor's three child windows share: a black window with its
// form name and caption, made once at start and placed by the main window.
#include <QWidget>

namespace Map_Editor {

class TMap_Child_Window : public QWidget {
protected:
  TMap_Child_Window(QWidget* Owner, const char* Form_Name, const char* Caption);
};

}  // namespace Map_Editor
