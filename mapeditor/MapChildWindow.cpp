#include "MapChildWindow.h"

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

void Draw_Place_Text(TCanvas& Canvas, int32_t Width, int32_t Height, int32_t Column, int32_t Row) {
  std::ostringstream Text;
  Text << "(" << Column << " , " << Row << ")";
  Set_Medium_Font(Canvas.Font);
  Canvas.Brush.Style = TBrush_Style::Clear;
  const TPoint Size = Canvas.Text_Extent(Text.str());
  Canvas.Text_Out(Width - 4 - Size.X, Height - 4 - Size.Y, Text.str());
}

}  // namespace Map_Editor
