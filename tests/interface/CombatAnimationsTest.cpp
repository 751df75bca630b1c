/*
 * Plays the frame animation and the sliding sprite on bitmaps in memory and judges both by their
 * pixels. The recording target paints itself in one flat colour and listens to its canvas's
 * On_Change, so a test can look at the picture at each copy as well as at the end. For a movement
 * the tests set the background first, then the start, the sprite's painting and the end, and only
 * then call Play.
 */
#include "interface/CombatAnimations.h"

#include <gtest/gtest.h>

#include <vector>

#include "interface/InterfaceTestSupport.h"

namespace {

// Differs from Ship, from black and from the frame colours, so counting one colour never picks up
// another.
constexpr TColour Ground = 0x204060;
constexpr TColour Ship = 0x00C000;

// A target of Ground with a copy of every picture the animation showed.
struct TRecording_Target {
  TBitmap Bitmap{200, 100};
  std::vector<TRect> Copies;
  // The hook is set after the fill, so the fill is not recorded in Copies. It captures this, so a
  // target must stay where it was built and not be copied or moved.
  TRecording_Target() {
    Bitmap.Canvas().Brush = TBrush{Ground, TBrush_Style::Solid};
    Bitmap.Canvas().Fill_Rect(Bounds(0, 0, 200, 100));
    Bitmap.Canvas().On_Change = [this](const TRect& R) { Copies.push_back(R); };
  }
  TCanvas& Canvas() { return Bitmap.Canvas(); }
};

// Right and Bottom are excluded, so a 10 x 10 rectangle gives at most 100.
int32_t Count_Colour(const TCanvas& Canvas, const TRect& R, TColour Colour) {
  int32_t N = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X) N += Canvas.Get_Pixel(X, Y) == Colour;
  return N;
}

TEST(Animate_In_Place, PlaysEveryFrameThenLeavesTheAreaAsItWas) {
  TRecording_Target Target;
  // Eight 10 x 10 frames: frame k shows its own colour in its top-left pixel
  // only, black elsewhere (transparent).
  TBitmap Sheet(80, 20);
  // The frames lie in the sheet's lower half, at y 10, which matches the origin 0, 10 given to
  // Set_Frames. Adding 1 to K keeps frame 0 from being black and so transparent.
  for (int32_t K = 0; K < 8; ++K) Sheet.Canvas().Set_Pixel(K * 10, 10, 0x010101u * static_cast<TColour>(K + 1));
  TAnimate_In_Place Explosion;
  EXPECT_DOUBLE_EQ(Explosion.Delay, 0.01);
  Explosion.Set_Background(Bounds(50, 20, 10, 10), Target.Canvas());
  Explosion.Set_Frames(Sheet, 0, 10, 10, 10, 8);
  Explosion.Set_Delay(0.1);
  std::vector<TColour> Seen;
  // Replaces the recorder set by the target, so Copies stays empty here and Seen takes its place.
  Target.Canvas().On_Change = [&](const TRect& R) {
    EXPECT_EQ(R.Left, 50);
    EXPECT_EQ(R.Top, 20);
    Seen.push_back(Target.Canvas().Get_Pixel(50, 20));
  };
  Explosion.Play(true);
  // Eight frames plus the final copy that puts the background back.
  ASSERT_EQ(Seen.size(), 9u);
  for (int32_t K = 0; K < 8; ++K) EXPECT_EQ(Seen[K], 0x010101u * static_cast<TColour>(K + 1)) << K;
  EXPECT_EQ(Seen[8], Ground);
  EXPECT_EQ(Count_Colour(Target.Canvas(), Bounds(50, 20, 10, 10), Ground), 100);
}

struct TMove_Case {
  TRect Start, End;
  int32_t Divisor;
  int32_t Steps;
};

// The expected steps are the longer distance divided by the divisor, and at least 1. A move of 36
// with divisor 4 gives 9; a move of 2 with divisor 4 would give 0 and becomes 1, as does no move
// at all. Divisor 0 counts as 1: the distances 90 and 20 give 90 steps.
TEST(Animate_Movement, StepsFollowTheLongerAxisAndTheDivisor) {
  const TMove_Case Cases[] = {
      {Bounds(10, 10, 20, 20), Bounds(46, 10, 20, 20), 1, 36},
      {Bounds(10, 10, 20, 20), Bounds(46, 10, 20, 20), 4, 9},
      {Bounds(10, 10, 20, 20), Bounds(10, 10, 20, 20), 1, 1},
      {Bounds(100, 50, 20, 20), Bounds(10, 30, 20, 20), 0, 90},
      {Bounds(10, 10, 20, 20), Bounds(12, 10, 20, 20), 4, 1},
  };
  for (const TMove_Case& C : Cases) {
    TRecording_Target Target;
    TAnimate_Movement Move;
    EXPECT_EQ(Move.Steps, 1);
    Move.Set_Background(Bounds(0, 0, 200, 100), Target.Canvas());
    Move.Set_Start(C.Start);
    Move.Get_Sprite_Canvas().Brush = TBrush{Ship, TBrush_Style::Solid};
    Move.Get_Sprite_Canvas().Fill_Rect(Bounds(0, 0, 20, 20));
    Move.Set_End(C.End);
    int32_t Calls = 0;
    Move.Play(C.Divisor, true, [&] { ++Calls; });
    EXPECT_EQ(Move.Steps, C.Steps) << C.End.Left << " / " << C.Divisor;
    EXPECT_EQ(Calls, C.Steps);
    // The sprite ends drawn at the end, nothing of it left elsewhere.
    EXPECT_EQ(Count_Colour(Target.Canvas(), C.End, Ship), 400);
    EXPECT_EQ(Count_Colour(Target.Canvas(), Bounds(0, 0, 200, 100), Ship), 400);
  }
}

TEST(Animate_Movement, EveryCopiedRectangleHoldsTheSpriteWholeInBothDirections) {
  // 5 pixels in 2 steps of 2.5: the truncated places move 2 and 3 pixels
  // (3 and 2 to the left), more than a whole step.
  for (const bool Left : {true, false}) {
    // Rightwards the sprite goes from 40 to 42 (42.5 cut) and then 45; leftwards from 90 to 87
    // (87.5 cut) and then 85.
    TRecording_Target Target;
    TAnimate_Movement Move;
    Move.Set_Background(Bounds(20, 10, 150, 60), Target.Canvas());
    Move.Set_Offset(5, 3);
    const TRect From = Bounds(Left ? 90 : 40, 30, 16, 16), To = Bounds(Left ? 85 : 45, 30, 16, 16);
    Move.Set_Start(From);
    Move.Get_Sprite_Canvas().Brush = TBrush{Ship, TBrush_Style::Solid};
    Move.Get_Sprite_Canvas().Fill_Rect(Bounds(0, 0, 16, 16));
    Move.Set_End(To);
    std::vector<int32_t> Sprite_Pixels;
    Move.Play(2, true, [&] {
      // The latest copy at the time of the callback. A rectangle too small for the sprite would
      // show fewer than its 16 x 16 = 256 pixels.
      const TRect Last = Target.Copies.back();
      Sprite_Pixels.push_back(Count_Colour(Target.Canvas(), Last, Ship));
    });
    ASSERT_EQ(Sprite_Pixels.size(), 2u);
    for (int32_t N : Sprite_Pixels) EXPECT_EQ(N, 256) << (Left ? "left" : "right");
    // Drawn at the area's place plus the offset, nothing left behind.
    EXPECT_EQ(Count_Colour(Target.Canvas(), Bounds(To.Left + 5, To.Top + 3, 16, 16), Ship), 256);
    EXPECT_EQ(Count_Colour(Target.Canvas(), Bounds(0, 0, 200, 100), Ship), 256);
  }
}

TEST(Animate_Movement, TheBackgroundMayBeComposedBeforePlaying) {
  TRecording_Target Target;
  TBitmap View(100, 60);
  TAnimate_Movement Move;
  Move.Set_Background(Bounds(0, 0, 100, 60), View.Canvas());
  // Splits source from destination: the background comes from View, while the copies go to Target.
  Move.Set_Canvas(Target.Canvas());
  Move.Get_Background().Brush = TBrush{0x0000C0, TBrush_Style::Solid};
  Move.Get_Background().Fill_Rect(Bounds(0, 0, 100, 60));
  Move.Set_Start(Bounds(0, 0, 10, 10));
  Move.Set_End(Bounds(50, 0, 10, 10));
  Move.Play(10, true);
  // What was copied shows the composed background, not the view's black.
  EXPECT_EQ(Target.Canvas().Get_Pixel(3, 3), 0x0000C0u);
  EXPECT_EQ(View.Canvas().Get_Pixel(3, 3), Colours::Black);
}

}  // namespace
