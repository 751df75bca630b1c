#pragma once
// Pictures of the combat window benchmarks: noisy hulls, each side in its
// own colour, on the 120-ship battle of bench/AutoCombatWorld.h.
#include <cstdint>

#include "../AutoCombatWorld.h"
#include "empires/Empire.h"
#include "foundation/InterfaceHooks.h"
#include "interface/GameBitmaps.h"

// Noise on black: the whole picture when wider than a square, else a disc
// in each 36 x 36 square.
inline void Fill_Noisy_Picture(TBitmap& Picture, int32_t Width, int32_t Height, uint32_t Seed) {
  Picture.Clear(Width, Height);
  for (int32_t Y = 0; Y < Height; ++Y)
    for (int32_t X = 0; X < Width; ++X) {
      Seed = Seed * 1103515245u + 12345u;
      const int32_t Cx = X % 36 - 18, Cy = Y % 36 - 18;
      if (Width > 36 || Cx * Cx + Cy * Cy < 14 * 14) Picture.Canvas().Set_Pixel(X, Y, (Seed >> 8) & 0xFFFFFF);
    }
}

// Every side's colour, flag row and hull pictures.
inline void Cache_Noisy_Side_Pictures() {
  using namespace auto_combat_bench;
  Game_Bitmaps->Empire_Flags.Clear(100, 20 * Sides);
  for (uint8_t P = 1; P <= Sides; ++P) {
    Empires()[P]->Set_Color(0x402010u * P);
    for (uint16_t Hull = combat_fixture::Frigate_Hull; Hull <= combat_fixture::Drone_Hull; ++Hull) {
      TBitmap Picture;
      Fill_Noisy_Picture(Picture, 36, 36, Hull * 31u + P);
      Cache_Picture(Hull, P, &Picture);
    }
  }
}
