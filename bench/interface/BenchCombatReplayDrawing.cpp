// A full redraw of the combat replay window (frame, title bar, piece panel,
// overview map and board), offscreen, in both screen layouts, at the start
// of the 120-ship battle of bench/AutoCombatWorld.h recorded in a
// turn-based game. The view is moved to where most pieces are, the hulls and the background are noisy pictures, as busy to copy as real ones.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchGroups.h"
#include "../AutoCombatWorld.h"
#include "BenchCombatPictures.h"
#include "combat/CmbtRepl.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "interface/CombatReplay.h"
#include "interface/GameBitmaps.h"
#include "platform/Screen.h"

namespace bench_combat_replay_drawing {

using namespace auto_combat_bench;

void Replay_Window(benchmark::State& State, bool Large) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  TCombat_Log Log;
  Log.Open_For_Reading(Combat_Replay_File());
  uint8_t System = 0, Sector = 0;
  if (!Log.Seek_Combat(1, System, Sector)) {
    State.SkipWithError("the battle was not recorded");
    return;
  }
  TDlg_Combat_Replay Window(nullptr, &Log);
  Window.Set_Location(System, Sector);
  Fill_Noisy_Picture(Window.Background, 432, 432, 99);
  const int64_t Pieces_In_View = Move_View_To_Most_Pieces(
      Replay_Board_Columns - Window.View_Columns, Replay_Board_Rows - Window.View_Rows,
      [&](int32_t X, int32_t Y) {
        Window.Origin_X = X;
        Window.Origin_Y = Y;
      },
      [&] {
        int64_t N = 0;
        for (const auto& Piece : Window.Pieces) N += Window.In_View(Piece->X, Piece->Y);
        return N;
      });
  for (auto _ : State) {
    Window.Paint_Window();
    benchmark::DoNotOptimize(Window.Canvas().Get_Pixel(20, 50));
  }
  State.counters["pieces"] = static_cast<double>(Window.Pieces.size());
  State.counters["in_view"] = static_cast<double>(Pieces_In_View);
}

int Run_Group(const TRun_Benchmarks& Run_Chosen) {
  return Run_On_Noisy_Battle(Run_Chosen, [](const TAuto_Combat_World&, const auto& Run_Benchmarks) {
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Simultaneous_Movement = false;
    Game_Settings->Create_Combat_Replay = true;
    Delete_Combat_Replay_Files();
    Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr);
    Run_Benchmarks();
  });
}

void Register_Group() {
  benchmark::RegisterBenchmark("Replay_Window/Large", Replay_Window, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Replay_Window/Small", Replay_Window, false)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("CombatReplayDrawing", Register_Group, Run_Group);

}  // namespace bench_combat_replay_drawing
