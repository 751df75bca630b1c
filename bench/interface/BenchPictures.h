#pragma once
// Pictures of the drawing benchmarks: the planet sheet filled with noisy
// 36 x 36 discs on black, as busy to copy as real pictures.
#include <cstdint>

#include "interface/GameBitmaps.h"

inline void Fill_Bench_Planet_Sheet(TGame_Bitmaps& Bitmaps) {
  Bitmaps.Planets.Clear(36 * 20, 36 * 10);
  uint32_t Noise = 12345;
  for (int32_t Y = 0; Y < Bitmaps.Planets.Height(); ++Y)
    for (int32_t X = 0; X < Bitmaps.Planets.Width(); ++X) {
      Noise = Noise * 1103515245u + 12345u;
      const int32_t Cx = X % 36 - 18, Cy = Y % 36 - 18;
      if (Cx * Cx + Cy * Cy < 16 * 16) Bitmaps.Planets.Canvas().Set_Pixel(X, Y, (Noise >> 8) & 0xFFFFFF);
    }
  Bitmaps.Planet_Columns = 20;
}
