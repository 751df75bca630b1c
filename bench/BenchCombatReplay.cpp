// Playing back a recorded combat without effects: the 120-ship battle of
// bench/AutoCombatWorld.h fought once in a turn-based game with replays
// on, then replayed on the replay board (TCombat_Replay_Model) from its
// start record to its last turn, as the replay window plays it turn by turn.
//
// BM_Replay_To_Last_Turn  opening the file, finding the combat and every
//                         Play_To_Turn up to the end record
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AutoCombatWorld.h"
#include "combat/CmbtRepl.h"
#include "combat/CombtLog.h"

namespace bench_combat_replay {

using namespace auto_combat_bench;

constexpr uint32_t Seed = 4711;

void BM_Replay_To_Last_Turn(benchmark::State& State) {
  TAuto_Combat_World World;
  World.New_Battle(Seed, static_cast<int32_t>(State.range(0)));
  Game_Options().Turn_Based_Movement = true;
  Game_Options().Simultaneous_Movement = false;
  Game_Settings->Create_Combat_Replay = true;
  Delete_Combat_Replay_Files();
  Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr);
  int64_t Records = 0, Shots = 0, Turns = 0;
  for (auto _ : State) {
    TCombat_Log Log;
    Log.Open_For_Reading(Combat_Replay_File());
    uint8_t System = 0, Sector = 0;
    if (!Log.Seek_Combat(1, System, Sector)) {
      State.SkipWithError("the battle was not recorded");
      return;
    }
    TCombat_Replay_Model Model;
    Model.Set_Log(&Log);
    Model.Play_To_Turn(0);
    while (!Model.Replay_Ended && Model.Replay_Turn < 255) Model.Play_To_Turn(++Model.Replay_Turn);
    Turns = Model.Replay_Turn;
    benchmark::DoNotOptimize(Model.Pieces.size());
  }
  // What the file holds, counted once outside the timing.
  TCombat_Log Log;
  Log.Open_For_Reading(Combat_Replay_File());
  TCombat_Record Record;
  while (Log.Read_Record(Record)) {
    ++Records;
    Shots += Record.Record_Type == Combat_Record_Fire;
  }
  State.counters["turns"] = static_cast<double>(Turns);
  State.counters["records"] = static_cast<double>(Records);
  State.counters["shots"] = static_cast<double>(Shots);
}

BENCHMARK(BM_Replay_To_Last_Turn)->Arg(Ships_Per_Side)->Unit(benchmark::kMillisecond);

}  // namespace bench_combat_replay
