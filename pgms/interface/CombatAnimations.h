#pragma once
// Two one-shot animations over a canvas that leave what lies beneath them
// undisturbed: a strip of frames played at one place (explosions) and a
// sprite sliding along a straight line (moves, torpedoes). Each keeps a copy
// of the target area, composes every picture off-screen over that copy and
// copies only what changed to the target.
//
// Use: create, Set_Background, the frames (or start, sprite and end), Play,
// destroy. The combat windows, the replay and the system map use them.
#include <cstdint>
#include <functional>

#include "platform/Canvas.h"

class TAnimate_In_Place {
public:
  TAnimate_In_Place();
  ~TAnimate_In_Place();
  TAnimate_In_Place(const TAnimate_In_Place&) = delete;
  TAnimate_In_Place& operator=(const TAnimate_In_Place&) = delete;

  // Remembers the area and the canvas and copies that area of the canvas.
  void Set_Background(const TRect& New_Area, TCanvas& Canvas);
  // Frame k lies at (Left + k x Width, Top) of the sheet (not owned).
  void Set_Frames(const TBitmap& Sheet, int32_t Left, int32_t Top, int32_t Width, int32_t Height, int32_t Count);
  void Set_Delay(double Seconds) { Delay = Seconds; }
  // Frame_Count + 1 pictures, the last the untouched background; each
  // followed by a pause of Delay unless Fast.
  void Play(bool Fast);

  TBitmap Background;
  const TBitmap* Source = nullptr;
  int32_t Source_Left = 0;
  int32_t Source_Top = 0;
  int32_t Frame_Width = 0;
  int32_t Frame_Height = 0;
  int32_t Frame_Count = 0;
  double Delay = 0.01;
  TRect Area;
  TCanvas* Target = nullptr;
};

class TAnimate_Movement {
public:
  using TStep_Callback = std::function<void()>;

  TAnimate_Movement();
  ~TAnimate_Movement();
  TAnimate_Movement(const TAnimate_Movement&) = delete;
  TAnimate_Movement& operator=(const TAnimate_Movement&) = delete;

  // Remembers the area and the canvas; the background becomes that area of
  // the canvas (black where the area leaves the canvas).
  void Set_Background(const TRect& New_Area, TCanvas& Canvas);
  // Where the pictures go (the background may come from another canvas).
  void Set_Canvas(TCanvas& Canvas) { Target = &Canvas; }
  // Added to the area's corner when copying to the target.
  void Set_Offset(int32_t X, int32_t Y) {
    Offset_X = X;
    Offset_Y = Y;
  }
  // Rectangles in the background canvas's coordinates, kept relative to the
  // area. Set_Start also sizes the sprite to the rectangle, all black.
  void Set_Start(const TRect& R);
  void Set_End(const TRect& R);
  TCanvas& Get_Sprite_Canvas() { return Sprite.Canvas(); }
  TCanvas& Get_Background() { return Background.Canvas(); }
  // Slides the sprite (black transparent) from start to end in
  // max(|dx|, |dy|) div Divisor steps (at least one); after each step the
  // callback, then a pause of 0.001 s unless Fast. The sprite stays drawn at
  // the end.
  void Play(int32_t Divisor, bool Fast, const TStep_Callback& Step = nullptr);

  TBitmap Background;
  TBitmap Sprite;
  TRect Start_Rect;
  TRect End_Rect;
  int32_t Steps = 1;
  TRect Area;
  TCanvas* Target = nullptr;
  int32_t Offset_X = 0;
  int32_t Offset_Y = 0;
};
