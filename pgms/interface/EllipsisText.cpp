#include "interface/EllipsisText.h"

#include "interface/InterfaceFonts.h"
#include "platform/Canvas.h"

std::string Ellipsis_Text(TCanvas& Canvas, const std::string& Text, int32_t Width) {
  if (Canvas.Text_Width(Text) <= Width) return Text;
  // The widths grow with the length: the longest start that fits is found
  // by halving.
  size_t Low = 0, High = Text.size();
  while (Low < High) {
    const size_t Middle = (Low + High + 1) / 2;
    if (Canvas.Text_Width(Text.substr(0, Middle) + Ellipsis) <= Width) Low = Middle;
    else High = Middle - 1;
  }
  std::string Cut = Text.substr(0, Low);
  // No space before the mark: "Tester Dominion..." rather than "Tester ...".
  while (!Cut.empty() && Cut.back() == ' ') Cut.pop_back();
  return Cut + Ellipsis;
}

bool Draw_Text_Within(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text, int32_t Width) {
  if (Canvas.Text_Width(Text) <= Width) {
    Canvas.Text_Out(X, Y, Text);
    return true;
  }
  const TFont Kept = Canvas.Font;
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Colour = Kept.Colour;
  const std::string Shown = Ellipsis_Text(Canvas, Text, Width);
  Canvas.Text_Out(X, Y, Shown);
  Canvas.Font = Kept;
  return Shown == Text;
}
