#pragma once
// Whether a window drew a text whole: the pixels of the text's colour in
// the text's area are those of the same text drawn alone in a box tall
// enough for it, and that text is no taller than the area.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "interface/DialogPainting.h"
#include "interface/UiTestSupport.h"
#include "platform/Canvas.h"
#include "platform/QtBridge.h"

namespace Text_Fit {

using TInk = std::set<std::pair<int32_t, int32_t>>;

// The points of Area (relative to its corner) whose colour is Colour.
inline TInk Ink(const QImage& Image, const TRect& Area, TColour Colour) {
  TInk Points;
  for (int32_t Y = Area.Top; Y < Area.Bottom; ++Y)
    for (int32_t X = Area.Left; X < Area.Right; ++X)
      if (X >= 0 && Y >= 0 && X < Image.width() && Y < Image.height() && Ui_Test::Pixel(Image, X, Y) == Colour)
        Points.insert({X - Area.Left, Y - Area.Top});
  return Points;
}

// Expects Shown to hold, in Area, Text whole: Draw draws the text into a
// canvas whose font and colour the caller's Set_Font sets, in the box it is
// given; the box here is as wide as Area and much taller.
inline void Expect_Whole_Text(const QImage& Shown, const TRect& Area, const std::string& Text, TColour Colour,
                              const std::function<void(TCanvas&)>& Set_Font,
                              const std::function<void(TCanvas&, const TRect&)>& Draw) {
  TBitmap Alone(Area.Width(), Area.Height() + 100);
  TCanvas& C = Alone.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Alone.Width(), Alone.Height()));
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Colour;
  Set_Font(C);
  C.Font.Colour = Colour;
  EXPECT_LE(Get_Wrapped_Text_Height(C, Text, Area.Width()) - 2, Area.Height()) << Text << ": taller than its area";
  Draw(C, Bounds(0, 0, Area.Width(), Alone.Height()));
  const TInk Expected = Ink(Bitmap_Image(Alone), Bounds(0, 0, Area.Width(), Alone.Height()), Colour);
  EXPECT_FALSE(Expected.empty()) << Text;
  EXPECT_EQ(Ink(Shown, Area, Colour), Expected) << Text << ": cut or drawn otherwise";
}

}  // namespace Text_Fit
