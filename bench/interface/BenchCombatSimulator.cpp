// The combat simulator dialog's full redraw, offscreen, in both screen
// layouts, filled with the 120 ships of bench/SimulationBattle.h (noisy hull
// pictures, each side in its own colour): the frame, the button column, the
// three lists with their visible rows and the captions. The dialog repaints
// whole after every item added or vehicle removed.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "BenchGroups.h"
#include "../SimulationBattle.h"
#include "BenchCombatPictures.h"
#include "interface/DlgCombatSimulator.h"
#include "interface/GameBitmaps.h"
#include "platform/Screen.h"

namespace bench_combat_simulator {

using namespace auto_combat_bench;

const TAuto_Combat_World* Battle = nullptr;

void Simulator_Redraw(benchmark::State& State, bool Large) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  Set_Up_Simulated_Battle(*Battle);
  auto Dialog = std::make_unique<TDlg_Combat_Simulator>(nullptr);
  Dialog->Fill_Vehicles();
  Dialog->show();
  QApplication::processEvents();
  for (auto _ : State) {
    Dialog->repaint();
    benchmark::DoNotOptimize(Dialog->Canvas().Get_Pixel(40, 100));
  }
  State.counters["vehicles"] = Dialog->Get_Vehicle_Ids().Count();
  State.counters["items"] = Dialog->Get_Item_Designs().Count();
  Dialog.reset();  // ends the simulation
}

int Run_Group(const TRun_Benchmarks& Run_Chosen) {
  return Run_On_Noisy_Battle(Run_Chosen, [](const TAuto_Combat_World& World, const auto& Run_Benchmarks) {
    Make_Simulation_Home();
    Battle = &World;
    Run_Benchmarks();
    Battle = nullptr;
  });
}

void Register_Group() {
  benchmark::RegisterBenchmark("Simulator_Redraw/Large", Simulator_Redraw, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Simulator_Redraw/Small", Simulator_Redraw, false)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("CombatSimulator", Register_Group, Run_Group);

}  // namespace bench_combat_simulator
