// Automatic combat of three empires with 40 ships each (beam ships, seeker
// ships, carriers with fighters and drones) on the combat fixture game
// (bench/AutoCombatWorld.h).
//
// BM_Auto_Combat        the whole automatic combat (Run_Auto_Combat: every
//                       turn and the end of combat), as the driver runs it
// BM_Auto_Combat_Turns  the same combat turn by turn (Run_Combat_Turn), with
//                       what happened counted through the hooks; the time of
//                       the first turn and the mean and slowest turn; the end
//                       of combat (Finish_Combat) apart, outside the time
// BM_Sector_Combat      the whole sector combat driver: pieces, placement,
//                       the combat, the results written back and logged
// BM_Battle_Threat_Map  one empire's threat map on the opening board
// BM_Battle_Action      one computer action on the opening board
//
// The argument is the number of ships per side (40; 20 and 80 show how the
// time grows). Every iteration fights a freshly built battle of the same
// seed, built outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "AutoCombatWorld.h"
#include "ProcessCpuTime.h"
#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatMovement.h"
#include "combat/SectorCombat.h"

namespace bench_auto_combat {

using namespace auto_combat_bench;
using TClock = TBattle_Clock;
constexpr uint32_t Seed = Battle_Seed;

benchmark::Counter Average(double Value) { return benchmark::Counter(Value, benchmark::Counter::kAvgIterations); }

void BM_Auto_Combat(benchmark::State& State) {
  TAuto_Combat_World World;
  const int32_t Ships = static_cast<int32_t>(State.range(0));
  double Turns = 0, Ships_Lost = 0, Cpu = 0;
  for (auto _ : State) {
    World.New_Battle(Seed, Ships);
    double Seconds = 0;
    TAuto_Combat_World::Fight_Battle([&](TCombat_List& List) {
      const auto Start = TClock::now();
      const double Cpu_Start = Process_Cpu_Seconds();
      Run_Auto_Combat();
      Seconds = Seconds_Since(Start);
      Cpu += Process_Cpu_Seconds() - Cpu_Start;
      Turns += List.Combat_Turn - 1;
    });
    State.SetIterationTime(Seconds);
    Ships_Lost += Sides * Ships - TAuto_Combat_World::Ships_Left();
  }
  State.counters["turns"] = Average(Turns);
  State.counters["ships_lost"] = Average(Ships_Lost);
  State.counters["cpu_ms"] = Average(Cpu * 1000.0);
}
BENCHMARK(BM_Auto_Combat)
    ->Arg(20)
    ->Arg(Ships_Per_Side)
    ->Arg(80)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_Auto_Combat_Turns(benchmark::State& State) {
  TAuto_Combat_World World;
  const int32_t Ships = static_cast<int32_t>(State.range(0));
  double Turns = 0, First = 0, Slowest = 0, Pieces = 0, All_Turns = 0, Finish = 0;
  TBattle_Tally Tally;
  for (auto _ : State) {
    World.New_Battle(Seed, Ships);
    double Seconds = 0;
    Tally = TBattle_Tally();
    TAuto_Combat_World::Fight_Battle([&](TCombat_List& List) {
      const TCombat_Hooks Hooks = Tally.Hooks();
      List.Set_Computer_Control_All(true);
      Pieces += List.Count();
      do {
        const auto Start = TClock::now();
        Run_Combat_Turn(Hooks);
        const double Turn = Seconds_Since(Start);
        if (List.Combat_Turn == 2) First += Turn;
        Slowest = std::max(Slowest, Turn);
        Seconds += Turn;
        Turns += 1;
        Tally.Note_Board(List);
      } while (!Combat_Is_Over(List));
      const auto Start = TClock::now();
      Finish_Combat(List);
      Finish += Seconds_Since(Start);
    });
    State.SetIterationTime(Seconds);
    All_Turns += Seconds;
  }
  State.counters["turns"] = Average(Turns);
  State.counters["mean_turn_ms"] = Turns > 0 ? All_Turns / Turns * 1000.0 : 0.0;
  State.counters["first_turn_ms"] = Average(First * 1000.0);
  State.counters["finish_ms"] = Average(Finish * 1000.0);
  State.counters["slowest_turn_ms"] = Slowest * 1000.0;
  State.counters["pieces_at_start"] = Average(Pieces);
  // The last battle's counts: every battle of the seed is the same.
  State.counters["shots"] = static_cast<double>(Tally.Shots);
  State.counters["kills"] = static_cast<double>(Tally.Kills);
  State.counters["seekers_launched"] = static_cast<double>(Tally.Seeker_Launches);
  State.counters["seeker_impacts"] = static_cast<double>(Tally.Seeker_Impacts);
  State.counters["most_fighter_groups"] = Tally.Most_Fighter_Groups;
  State.counters["most_drone_groups"] = Tally.Most_Drone_Groups;
  State.counters["ships_lost"] = Sides * Ships - TAuto_Combat_World::Ships_Left();
}
BENCHMARK(BM_Auto_Combat_Turns)
    ->Arg(20)
    ->Arg(Ships_Per_Side)
    ->Arg(80)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_Sector_Combat(benchmark::State& State) {
  TAuto_Combat_World World;
  for (auto _ : State) {
    World.New_Battle(Seed);
    // Nobody shows it: the driver resolves it automatically.
    Game_Settings->Simultaneous_Games_Show_Strategic_Combat = false;
    const auto Start = TClock::now();
    Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr);
    State.SetIterationTime(Seconds_Since(Start));
  }
}
BENCHMARK(BM_Sector_Combat)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Battle_Threat_Map(benchmark::State& State) {
  TAuto_Combat_World World;
  World.New_Battle(Seed);
  auto Threat = std::make_unique<TCombat_Map>();
  TAuto_Combat_World::Fight_Battle([&](TCombat_List& List) {
    for (auto _ : State) {
      Build_Threat_Map(1, *Threat);
      benchmark::DoNotOptimize(Threat->data());
    }
    State.counters["pieces"] = List.Count();
  });
}
BENCHMARK(BM_Battle_Threat_Map)->Unit(benchmark::kMicrosecond);

void BM_Battle_Action(benchmark::State& State) {
  TAuto_Combat_World World;
  World.New_Battle(Seed);
  auto Threat = std::make_unique<TCombat_Map>();
  TAuto_Combat_World::Fight_Battle([&](TCombat_List& List) {
    Build_Threat_Map(1, *Threat);
    // Nothing moves between calls, so each call plans the same piece again.
    for (auto _ : State) {
      TComputer_Action Action = Choose_Computer_Action(1, *Threat, false);
      benchmark::DoNotOptimize(Action);
    }
    State.counters["pieces"] = List.Count();
  });
}
BENCHMARK(BM_Battle_Action)->Unit(benchmark::kMicrosecond);

}  // namespace bench_auto_combat
