/*
 * Both animations compose each picture in an off-screen bitmap from a saved copy of the target
 * area, so the target never shows a half-drawn frame. Set_Background fixes the area and fills that
 * copy, and Play then reads both. The frame strip rebuilds the whole area for each picture, while
 * the sliding sprite repairs and copies only the rectangle it has just left and entered. Source
 * and Target are plain pointers, so the sheet and the canvas must outlive Play.
 */
#include "interface/CombatAnimations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Globals.h"
#include "interface/GameBitmaps.h"

// --- frames in place -----------------------------------------------------------------------

TAnimate_In_Place::TAnimate_In_Place() = default;
TAnimate_In_Place::~TAnimate_In_Place() = default;

void TAnimate_In_Place::Set_Background(const TRect& New_Area, TCanvas& Canvas) {
  Area = New_Area;
  Target = &Canvas;
  Background.Clear(Area.Width(), Area.Height());
  Background.Canvas().Copy_Rect(Bounds(0, 0, Area.Width(), Area.Height()), Canvas, Area);
}

void TAnimate_In_Place::Set_Frames(const TBitmap& Sheet, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                                   int32_t Count) {
  Source = &Sheet;
  Source_Left = Left;
  Source_Top = Top;
  Frame_Width = Width;
  Frame_Height = Height;
  Frame_Count = Count;
}

void TAnimate_In_Place::Play(bool Fast) {
  if (!Target) return;
  const TRect Whole = Bounds(0, 0, Area.Width(), Area.Height());
  TBitmap Working(Area.Width(), Area.Height());
  // The loop runs one round more than there are frames. With Frame_Count 3, K goes 0, 1, 2, 3, and
  // round 3 draws no frame, which wipes the last one off the target.
  for (int32_t K = 0; K <= Frame_Count; ++K) {
    // Frames are drawn transparently, so without a fresh background the previous frame would show
    // through the gaps of the next.
    Working.Canvas().Copy_Rect(Whole, Background.Canvas(), Whole);
    if (K < Frame_Count && Source)
      Draw_Transparent(Working.Canvas(), Source->Canvas(), 0, 0, Source_Left + K * Frame_Width, Source_Top,
                       Frame_Width, Frame_Height);
    Target->Copy_Rect(Area, Working.Canvas(), Whole);
    if (!Fast) Delay_Seconds(Delay);
  }
}

// --- a sliding sprite -------------------------------------------------------------------------

TAnimate_Movement::TAnimate_Movement() = default;
TAnimate_Movement::~TAnimate_Movement() = default;

void TAnimate_Movement::Set_Background(const TRect& New_Area, TCanvas& Canvas) {
  Area = New_Area;
  Target = &Canvas;
  // Clear leaves the new bitmap black, so parts of the area off the canvas stay black.
  Background.Clear(Area.Width(), Area.Height());
  Background.Canvas().Copy_Rect(Bounds(0, 0, Area.Width(), Area.Height()), Canvas, Area);
}

void TAnimate_Movement::Set_Start(const TRect& R) {
  // Area is subtracted here, so Set_Background must come first. With Area.Left 100, a rectangle
  // starting at 130 is kept as 30.
  Start_Rect = TRect{R.Left - Area.Left, R.Top - Area.Top, R.Right - Area.Left, R.Bottom - Area.Top};
  Sprite.Clear(R.Width(), R.Height());
}

void TAnimate_Movement::Set_End(const TRect& R) {
  End_Rect = TRect{R.Left - Area.Left, R.Top - Area.Top, R.Right - Area.Left, R.Bottom - Area.Top};
}

void TAnimate_Movement::Play(int32_t Divisor, bool Fast, const TStep_Callback& Step) {
  Sprite.Transparent = true;
  const int32_t Dx = End_Rect.Left - Start_Rect.Left;
  const int32_t Dy = End_Rect.Top - Start_Rect.Top;
  const int32_t D = std::max(std::abs(Dx), std::abs(Dy));
  // A Divisor of 1 or less means one step per pixel of the longer axis. With Dx 10, Dy -4 and
  // Divisor 3, D is 10 and Steps 3, giving Sx 3.33 and Sy -1.33.
  Steps = Divisor > 1 ? D / Divisor : D;
  // Keeps the divisions below valid; when start and end coincide, the single step still draws the
  // sprite.
  if (Steps < 1) Steps = 1;
  double Sx = static_cast<double>(std::abs(Dx)) / Steps;
  double Sy = static_cast<double>(std::abs(Dy)) / Steps;
  if (Dx < 0) Sx = -Sx;
  if (Dy < 0) Sy = -Sy;

  TBitmap Working(Area.Width(), Area.Height());
  const TRect Whole = Bounds(0, 0, Area.Width(), Area.Height());
  Working.Canvas().Copy_Rect(Whole, Background.Canvas(), Whole);
  const int32_t W = Sprite.Width();
  const int32_t H = Sprite.Height();
  double Px = Start_Rect.Left;
  double Py = Start_Rect.Top;
  for (int32_t I = 0; I < Steps; ++I) {
    // Truncates the same Px that gave the last New_X, so the erased rectangle matches the drawn
    // one exactly.
    const int32_t Old_X = static_cast<int32_t>(std::trunc(Px));
    const int32_t Old_Y = static_cast<int32_t>(std::trunc(Py));
    Working.Canvas().Copy_Rect(Bounds(Old_X, Old_Y, W, H), Background.Canvas(), Bounds(Old_X, Old_Y, W, H));
    Px += Sx;
    Py += Sy;
    const int32_t New_X = static_cast<int32_t>(std::trunc(Px));
    const int32_t New_Y = static_cast<int32_t>(std::trunc(Py));
    Working.Canvas().Draw(New_X, New_Y, Sprite);
    // The union of both sprite places: with fractional steps the truncated
    // places can lie one pixel further apart than the whole step, and a
    // rectangle only step-wide would cut off the sprite's leading column.
    const TRect Changed{std::min(Old_X, New_X), std::min(Old_Y, New_Y), std::max(Old_X, New_X) + W,
                        std::max(Old_Y, New_Y) + H};
    // Changed is relative to the area; only the destination gets the area's corner and the offset.
    if (Target)
      Target->Copy_Rect(Bounds(Area.Left + Offset_X + Changed.Left, Area.Top + Offset_Y + Changed.Top,
                               Changed.Width(), Changed.Height()),
                        Working.Canvas(), Changed);
    if (Step) Step();
    if (!Fast) Delay_Seconds(0.001);
  }
}
