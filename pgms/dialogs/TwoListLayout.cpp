/*
 * Draws the captions and hints around a pair of lists, placing them from the layout constants in
 * the header.
 */
#include "dialogs/TwoListLayout.h"

#include "interface/InterfaceFonts.h"
#include "platform/Canvas.h"
#include "reports/DlgEmpireTables.h"

namespace Two_Lists {

void Paint_Labels(TCanvas& C, const std::string& Left_Caption, const std::string& Right_Caption,
                  const std::string& Left_Hint, const std::string& Right_Hint) {
  constexpr TColour Label_Colour = 0xFF9F7D;
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Text_Out(Left_X, 40, Left_Caption);
  C.Text_Out(Right_X, 40, Right_Caption);
  Set_Small_Font(C.Font);
  C.Font.Colour = Label_Colour;
  // The lists end at 57 + 390 = 447, which puts the hints at y 449.
  const int32_t Below = Top + Height + 2;
  C.Text_Out(Left_X, Below, Left_Hint);
  Text_Right(C, Right_X + Right_Width, Below, Right_Hint);
}

}  // namespace Two_Lists
