#pragma once
// What the editor's three child windows share: a black window with its
// form name and caption, made once at start and placed by the main window.
#include <QWidget>

class QPushButton;

#include <cstdint>
#include <functional>

#include "platform/Canvas.h"

namespace Map_Editor {

class TMap_Child_Window : public QWidget {
protected:
  TMap_Child_Window(QWidget* Owner, const char* Form_Name, const char* Caption);

  // The 33-pixel toolbar panel at the top with "&Add", "&Edit" and
  // "&Delete", each running its command.
  QWidget* Make_Toolbar(QPushButton*& Add, QPushButton*& Edit, QPushButton*& Delete,
                        const std::function<void()>& On_Add, const std::function<void()>& On_Edit,
                        const std::function<void()>& On_Delete);
};

// "(column , row)" in the medium font at the bottom right of a Width by
// Height area, 4 pixels from both edges.
void Draw_Place_Text(TCanvas& Canvas, int32_t Width, int32_t Height, int32_t Column, int32_t Row);

}  // namespace Map_Editor
