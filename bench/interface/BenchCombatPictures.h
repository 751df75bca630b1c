#pragma once
// Pictures and set-up of the combat window benchmarks: noisy hulls, each
// side in its own colour, on the 120-ship battle of bench/AutoCombatWorld.h.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "../AutoCombatWorld.h"
#include "BenchGroups.h"
#include "BenchPictures.h"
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

// The group of a combat window benchmark: the planet sheet and the picture
// hooks in place, the battle of the benchmarks' seed set up and seen by
// empire 1, every side's pictures noisy; Fight(World, Run_Benchmarks) then
// does the rest, calling Run_Benchmarks where the benchmarks are to run.
template <class TFight>
int Run_On_Noisy_Battle(const TRun_Benchmarks& Run_Benchmarks, TFight&& Fight) {
  using namespace auto_combat_bench;
  Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
  Install_Picture_Hooks();
  Fill_Bench_Planet_Sheet(*Game_Bitmaps);
  {
    TAuto_Combat_World World;
    World.New_Battle(Battle_Seed);
    Current_Player = 1;
    Cache_Noisy_Side_Pictures();
    Fight(World, Run_Benchmarks);
  }
  Game_Bitmaps.reset();
  return 0;
}

// Moves a combat view to where it shows the most pieces: Place(X, Y) puts
// its top left at board square (X, Y), Count() counts the pieces it then
// shows; rows are tried top first, each left first, and the first best
// kept. Gives the count there.
template <class TPlace, class TCount>
int64_t Move_View_To_Most_Pieces(int32_t Last_X, int32_t Last_Y, TPlace&& Place, TCount&& Count) {
  int64_t Most = -1;
  int32_t Best_X = 0, Best_Y = 0;
  for (int32_t Y = 0; Y <= Last_Y; ++Y)
    for (int32_t X = 0; X <= Last_X; ++X) {
      Place(X, Y);
      const int64_t N = Count();
      if (N > Most) {
        Most = N;
        Best_X = X;
        Best_Y = Y;
      }
    }
  Place(Best_X, Best_Y);
  return Most;
}
