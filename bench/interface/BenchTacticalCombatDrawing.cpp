// The tactical combat window's drawing, offscreen, in both screen layouts,
// at the start of the 120-ship battle of bench/AutoCombatWorld.h: a full
// board redraw with the view where most pieces are, one square, and one
// 36 x 36 piece turned as the turn animation draws it. The hulls and the
// background are noisy pictures, as busy to copy as real ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "../AutoCombatWorld.h"
#include "BenchCombatPictures.h"
#include "combat/CmbtList.h"
#include "combat/SectorCombat.h"
#include "empires/Empire.h"
#include "interface/CombatTactical.h"
#include "interface/GameBitmaps.h"
#include "platform/Screen.h"

namespace {

using namespace auto_combat_bench;

// The window over the current combat, its view where most pieces are.
std::unique_ptr<TDlg_Tactical_Combat> Open_Window(bool Large, int64_t& In_View) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  auto Window = std::make_unique<TDlg_Tactical_Combat>(nullptr);
  Fill_Noisy_Picture(Window->Tile_Background, 432, 432, 99);
  const TCombat_List& List = *Current_Combat_List();
  In_View = Move_View_To_Most_Pieces(
      Combat_Board_Width - Window->Visible_Columns, Combat_Board_Height - Window->Visible_Rows,
      [&](int32_t X, int32_t Y) {
        Window->First_Column = X;
        Window->First_Row = Y;
      },
      [&] {
        int64_t N = 0;
        for (const auto& Piece : List.Pieces) N += Window->In_View(Piece->X, Piece->Y);
        return N;
      });
  return Window;
}

void Tactical_Board(benchmark::State& State, bool Large) {
  int64_t In_View = 0;
  auto Window = Open_Window(Large, In_View);
  for (auto _ : State) {
    Window->Draw_Board();
    benchmark::DoNotOptimize(Window->Canvas().Get_Pixel(60, 60));
  }
  State.counters["pieces"] = static_cast<double>(Current_Combat_List()->Count());
  State.counters["in_view"] = static_cast<double>(In_View);
}

void Tactical_Cell(benchmark::State& State, bool Large) {
  int64_t In_View = 0;
  auto Window = Open_Window(Large, In_View);
  const TCombat_Piece& Piece = *Current_Combat_List()->Get_Piece(1);
  TBitmap Cell(36, 36);
  for (auto _ : State) {
    Window->Draw_Cell(Piece.X, Piece.Y, Cell.Canvas(), 0, 0);
    benchmark::DoNotOptimize(Cell.Canvas().Get_Pixel(18, 18));
  }
}

void Tactical_Rotated_Sprite(benchmark::State& State, bool Large) {
  int64_t In_View = 0;
  auto Window = Open_Window(Large, In_View);
  const TCombat_Piece& Piece = *Current_Combat_List()->Get_Piece(1);
  TBitmap Frame(36, 36);
  int32_t Angle = 0;
  for (auto _ : State) {
    Angle = (Angle + 5) % 360;
    Piece.Draw(&Frame.Canvas(), 0, 0, 1, true, Angle, true);
    benchmark::DoNotOptimize(Frame.Canvas().Get_Pixel(18, 18));
  }
}

}  // namespace

BENCHMARK_CAPTURE(Tactical_Board, Large, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tactical_Board, Small, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tactical_Cell, Large, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tactical_Cell, Small, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tactical_Rotated_Sprite, Large, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tactical_Rotated_Sprite, Small, false)->Unit(benchmark::kMicrosecond);

int main(int Argc, char** Argv) {
  return Run_On_Noisy_Battle(Argc, Argv, [](const TAuto_Combat_World&, const auto& Run_Benchmarks) {
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Simultaneous_Movement = false;
    Game_Options().Play_Style = 1;
    Game_Settings->Create_Combat_Replay = false;
    // The benchmarks run where the driver shows the tactical window: the
    // board is set up, the combat not yet fought.
    TScoped_Sector_Combat_Display_Links Scope;
    Sector_Combat_Display_Links().Announce_Space_Combat = [] {};
    Sector_Combat_Display_Links().Offer_Combat_Type = [] { return true; };
    Sector_Combat_Display_Links().Show_Tactical_Combat = Run_Benchmarks;
    Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr);
  });
}
