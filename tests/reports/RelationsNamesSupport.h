#pragma once
// Whether a relations column (the diplomacy hub's page, the composer's
// panel) shows one of its two name lines as the room it has allows: whole
// when it fits, else its start ended in "...", centred in the column.
#include <QImage>

#include <string>

#include "interface/EllipsisText.h"
#include "interface/InterfaceFonts.h"
#include "interface/TextFitSupport.h"
#include "reports/ReportDrawing.h"

namespace Relations_Names {

// The line's height in the small font, with its gap to the next.
constexpr int32_t Line_Height = 15;

// Expects Shown to hold Name in the line whose top is Top of the column
// centred on Centre.
inline void Expect_Name_Line(const QImage& Shown, int32_t Centre, int32_t Top, const std::string& Name) {
  const TRect Area{Centre - Relations_Column_Width / 2, Top, Centre + Relations_Column_Width / 2, Top + Line_Height};
  TBitmap Scratch(1, 1);
  Set_Small_Font(Scratch.Canvas().Font);
  const std::string Fitted = Ellipsis_Text(Scratch.Canvas(), Name, Relations_Name_Room);
  Text_Fit::Expect_Whole_Text(
      Shown, Area, Fitted, Colours::White, [](TCanvas& C) { Set_Small_Font(C.Font); },
      [&](TCanvas& C, const TRect& Box) {
        C.Text_Out(Box.Left + Box.Width() / 2 - C.Text_Width(Fitted) / 2, Box.Top, Fitted);
      });
}

}  // namespace Relations_Names
