/*
 * Gives the child windows their black background, their row of command buttons and the text that
 * names a place. The constructor blackens the palette, which Make_Toolbar has to undo for its
 * panel, while Draw_Place_Text works on any canvas handed to it.
 */
#include "MapChildWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

#include <sstream>

#include "interface/InterfaceFonts.h"

namespace Map_Editor {

TMap_Child_Window::TMap_Child_Window(QWidget* Owner, const char* Form_Name, const char* Caption) : QWidget(Owner) {
  setObjectName(Form_Name);
  setWindowTitle(Caption);
  setAutoFillBackground(true);
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, Qt::black);
  setPalette(Colours);
}

QWidget* TMap_Child_Window::Make_Toolbar(QPushButton*& Add, QPushButton*& Edit, QPushButton*& Delete,
                                        const std::function<void()>& On_Add, const std::function<void()>& On_Edit,
                                        const std::function<void()>& On_Delete) {
  auto* Toolbar = new QWidget(this);
  // Far wider than the window, which clips it, so the panel need not follow a resize.
  Toolbar->setGeometry(0, 0, 4000, 33);
  // A plain panel on the black window.
  Toolbar->setAutoFillBackground(true);
  Toolbar->setPalette(QApplication::style()->standardPalette());
  const auto Button = [Toolbar](const char* Caption, int32_t Left, const std::function<void()>& Command) {
    auto* Result = new QPushButton(Caption, Toolbar);
    Result->setGeometry(Left, 4, 57, 25);
    // The window keeps the keys: arrows and Ctrl keys are its own.
    Result->setFocusPolicy(Qt::NoFocus);
    // The toolbar is the connection's context, so the command is dropped when the toolbar goes.
    QObject::connect(Result, &QPushButton::clicked, Toolbar, Command);
    return Result;
  };
  Add = Button("&Add", 4, On_Add);
  Edit = Button("&Edit", 68, On_Edit);
  Delete = Button("&Delete", 132, On_Delete);
  return Toolbar;
}

void Draw_Place_Text(TCanvas& Canvas, int32_t Width, int32_t Height, int32_t Column, int32_t Row) {
  std::ostringstream Text;
  Text << "(" << Column << " , " << Row << ")";
  Set_Medium_Font(Canvas.Font);
  Canvas.Brush.Style = TBrush_Style::Clear;
  // Measured after the font is set, as the position depends on it. In a 468 by 468 area, a text of
  // 60 by 14 starts at (404, 450).
  const TPoint Size = Canvas.Text_Extent(Text.str());
  Canvas.Text_Out(Width - 4 - Size.X, Height - 4 - Size.Y, Text.str());
}

}  // namespace Map_Editor
