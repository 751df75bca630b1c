// The combat simulator on the 120-ship battle of bench/AutoCombatWorld.h
// (bench/SimulationBattle.h).
//
// BM_Simulation_Set_Up        starting a simulation, adding the 120 ships of
//                             three sides with their carriers' units, and
//                             ending it: what the player waits for in the
//                             dialog, all clicks together
// BM_Simulation_Strategic_Run one strategic run of that set-up without a
//                             window: the fresh copy of the set-up, pieces,
//                             placement and the automatic combat, as
//                             BM_Sector_Combat runs the game's battle
//
// Every iteration starts from the same seed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "SimulationBattle.h"
#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/SectorCombat.h"
#include "foundation/InterfaceHooks.h"

namespace bench_combat_simulation {

using namespace auto_combat_bench;
using TClock = TBattle_Clock;
constexpr uint32_t Seed = Battle_Seed;

void BM_Simulation_Set_Up(benchmark::State& State) {
  TAuto_Combat_World World;
  World.New_Battle(Seed);
  Make_Simulation_Home();
  int32_t Objects = 0;
  for (auto _ : State) {
    const auto Start = TClock::now();
    Set_Up_Simulated_Battle(World);
    Objects = Simulation_Object_Count();
    End_Combat_Simulation();
    State.SetIterationTime(Seconds_Since(Start));
  }
  State.counters["objects"] = Objects;
}
BENCHMARK(BM_Simulation_Set_Up)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Simulation_Strategic_Run(benchmark::State& State) {
  TAuto_Combat_World World;
  World.New_Battle(Seed);
  Make_Simulation_Home();
  int32_t Pieces = 0, Turns = 0;
  for (auto _ : State) {
    Set_Up_Simulated_Battle(World);
    Random_State = Seed;
    // The quiet strategic display fights the combat automatically.
    TScoped_Interface_Hooks Scope;
    Interface_Hooks().Show_Strategic_Combat = [&] {
      Pieces = Current_Combat_List()->Count();
      Run_Auto_Combat();
      Turns = Current_Combat_List()->Combat_Turn - 1;
      return TCombat_Window_Answer::Fought;
    };
    const auto Start = TClock::now();
    Run_Combat_Simulation(false, true);
    State.SetIterationTime(Seconds_Since(Start));
    End_Combat_Simulation();
  }
  State.counters["pieces_at_start"] = Pieces;
  State.counters["turns"] = Turns;
}
BENCHMARK(BM_Simulation_Strategic_Run)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace bench_combat_simulation
