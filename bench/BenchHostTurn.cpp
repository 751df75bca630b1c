// One host turn of a large simultaneous game: the largest galaxy with 20
// empires, about 2,000 to 30,000 objects (the galaxy's own plus the
// empires' ships spread over their systems, each ship bound for a sector a
// few jumps away) and repeating build queues on every colony. Empire 1 is a
// human whose orders file the host merges; the others are computer players
// set up as a new game sets them up (Create_Computer_Player: a race of the
// shipped ones, its traits and start technology, every minister on).
// Every empire has met every other; the computer players read the shipped
// AI scripts and their race's, and combat runs through its quiet seam.
//
// BM_Host_Turn_Sections times the steps of the turn one by one (manual time:
// their sum); each step's average milliseconds is a counter. BM_Host_Turn
// times the host's whole turn as the host runs it. BM_Minister_Routines
// times the strategic mind, the attack minister and the ship construction
// minister of each computer empire on its own; BM_Field_Minister_Routines
// and BM_Ship_Keeping_Ministers time its other ministers the same way.
// Every iteration starts from a freshly built game of the same seed, built
// outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgramFolder.h"
#include "HostTurnGame.h"
#include "ProcessCpuTime.h"
#include "ai/AIEnemyLocations.h"
#include "ai/AIColonizationMinister.h"
#include "ai/AIDesignCreation.h"
#include "ai/AIEnemyDesignAnalysis.h"
#include "ai/AIFleetsMinister.h"
#include "ai/AIPatrolMinisters.h"
#include "ai/AIPurchasing.h"
#include "ai/AIStellarMinister.h"
#include "ai/AISupplyMinisters.h"
#include "ai/AITransportMinisters.h"
#include "ai/AIUnitMinisters.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "platform/SettingsStore.h"
#include "turns/EmpireTurnPhases.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/MovementPhases.h"
#include "turns/PlayerPlacement.h"
#include "turns/PlayerSetup.h"
#include "turns/QuadrantCreator.h"
#include "turns/RandomEvents.h"

namespace bench_host_turn {

using namespace host_turn_game;

using TClock = std::chrono::steady_clock;

double Seconds_Since(TClock::time_point Start) {
  return std::chrono::duration<double>(TClock::now() - Start).count();
}

// A 32-bit digest of where the turn left the objects and the empires (their
// logs included): a change that claims to leave the turn as it was must
// leave this figure as it was. The saved file itself holds salted hashes.
double Game_Digest() {
  static const auto Table = [] {
    auto Grid = std::make_shared<TEncryptionGrid>();
    Fill_Scramble_Grid(*Grid, 3, 12345, 678);
    return Grid;
  }();
  TStream_Writer Writer;
  Writer.Scramble.Table = Table;
  Space_Object_List().Write_To_Stream(Writer, false, false);
  for (uint8_t P = 1; P <= Empire_Count; ++P)
    if (const TEmpire* Empire = Empires().Get(P)) Empire->Log->Write_To_Stream(Writer);
  uint32_t Hash = 2166136261u;
  for (const uint8_t Byte : Writer.Bytes()) {
    Hash ^= Byte;
    Hash *= 16777619u;
  }
  return static_cast<double>(Hash);
}

struct TPlace {
  uint16_t Id;
  uint8_t System;
  uint8_t Sector;
};

std::vector<TPlace> Ship_Places() {
  std::vector<TPlace> Places;
  for (TSpace_Object* X : Space_Object_List().Objects())
    if (X->Get_Object_Type() == Object_Type_Ship) Places.push_back({X->Id, X->System, X->Sector});
  return Places;
}

// Shows the movement did move: a bench of ships that never leave would
// measure nothing.
void Count_Moves(const std::vector<TPlace>& Before, TGame_Figures& Figures) {
  for (const TPlace& Place : Before) {
    const TSpace_Object* X = Space_Object_List().Get_Object(Place.Id);
    if (X == nullptr) continue;
    if (X->System != Place.System || X->Sector != Place.Sector) ++Figures.Moved;
    if (X->System != Place.System) ++Figures.Jumped;
  }
}

const std::vector<int64_t> Object_Counts = {2000, 3000, 5000, 10000, 20000, 30000};

void BM_Host_Turn_Sections(benchmark::State& State) {
  THost_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  const bool Computer_Players = State.range(1) != 0;
  double Merge = 0, Starts = 0, Starts_Human = 0, Movement = 0, Ends = 0, Events = 0, Save = 0;
  TGame_Figures Figures;
  double Digest = 0;
  for (auto _ : State) {
    Figures = New_Game(Folder, Objects, Computer_Players);
    std::string Orders_Name;
    if (!Write_Orders(Orders_Name)) {
      State.SkipWithError("the orders file was not written");
      return;
    }

    auto Start = TClock::now();
    Current_Player = 1;
    bool Go_On = true;
    if (!Load_Player_Changes_File(Orders_Name, Go_On, true)) {
      State.SkipWithError("the orders file was not merged");
      return;
    }
    const double Merge_Time = Seconds_Since(Start);

    Game_Date += Game_Date_Step;
    ++Turn_Counter;
    Start = TClock::now();
    double Human_Start = 0;
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      TEmpire* Empire = Empires().Get(P);
      if (Empire == nullptr || Empire->Eliminated) continue;
      Current_Player = P;
      const auto Empire_Start = TClock::now();
      Start_Empire_Turn(P);
      if (P == 1) Human_Start = Seconds_Since(Empire_Start);
    }
    const double Starts_Time = Seconds_Since(Start);
    Starts_Human += Human_Start;

    const std::vector<TPlace> Before = Ship_Places();
    Start = TClock::now();
    double Progress = 0;
    Run_Movement_Phases(Progress, 1.0);
    const double Movement_Time = Seconds_Since(Start);
    Count_Moves(Before, Figures);

    Start = TClock::now();
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      TEmpire* Empire = Empires().Get(P);
      if (Empire == nullptr || Empire->Eliminated) continue;
      Current_Player = P;
      Run_Empire_End_Of_Turn(P);
      if (!Empire->Eliminated && Empire->Is_Defeated()) Empire->Eliminate();
    }
    const double Ends_Time = Seconds_Since(Start);

    Start = TClock::now();
    External_Events().Run_Turn();
    const double Events_Time = Seconds_Since(Start);

    Start = TClock::now();
    std::string Name = Folder.Games() + "bench_next.gam";
    if (!Save_Game(false, false, Name, false)) {
      State.SkipWithError("the game was not saved");
      return;
    }
    const double Save_Time = Seconds_Since(Start);
    Digest = Game_Digest();

    State.SetIterationTime(Merge_Time + Starts_Time + Movement_Time + Ends_Time + Events_Time + Save_Time);
    Merge += Merge_Time;
    Starts += Starts_Time;
    Movement += Movement_Time;
    Ends += Ends_Time;
    Events += Events_Time;
    Save += Save_Time;
  }
  const auto Ms = [](double Seconds) {
    return benchmark::Counter(Seconds * 1000.0, benchmark::Counter::kAvgIterations);
  };
  State.counters["merge_ms"] = Ms(Merge);
  State.counters["starts_ms"] = Ms(Starts);
  State.counters["start1_ms"] = Ms(Starts_Human);  // empire 1's share
  State.counters["movement_ms"] = Ms(Movement);
  State.counters["ends_ms"] = Ms(Ends);
  State.counters["events_ms"] = Ms(Events);
  State.counters["save_ms"] = Ms(Save);
  State.counters["objects"] = Space_Object_List().Count();
  State.counters["ships"] = Figures.Ships;
  State.counters["queues"] = Figures.Queues;
  State.counters["moved"] = Figures.Moved;
  State.counters["jumped"] = Figures.Jumped;
  State.counters["digest"] = Digest;
}
// The second argument 0 makes every empire human: the difference is what
// the computer players' orders and routes cost.
BENCHMARK(BM_Host_Turn_Sections)
    ->ArgsProduct({Object_Counts, {1}})
    ->Args({10000, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Host_Turn(benchmark::State& State) {
  THost_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  double Cpu = 0;
  for (auto _ : State) {
    New_Game(Folder, Objects);
    std::string Orders_Name;
    if (!Write_Orders(Orders_Name)) {
      State.SkipWithError("the orders file was not written");
      return;
    }
    const auto Start = TClock::now();
    const double Cpu_Start = Process_Cpu_Seconds();
    std::string Name;
    if (!Process_Simultaneous_Turn(Name, true)) {
      State.SkipWithError("the host turn failed");
      return;
    }
    State.SetIterationTime(Seconds_Since(Start));
    Cpu += Process_Cpu_Seconds() - Cpu_Start;
  }
  State.counters["objects"] = Space_Object_List().Count();
  State.counters["cpu_ms"] = benchmark::Counter(Cpu * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Host_Turn)->ArgsProduct({Object_Counts})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Each computer empire's mind step and attack minister on the working lists
// of its orders pass, the build of the construction pass's working lists,
// and its ship construction and design ministers on those; the counters are
// milliseconds per empire.
void BM_Minister_Routines(benchmark::State& State) {
  THost_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  double Step = 0, Attack = 0, Lists = 0, Purchase = 0, Design = 0;
  int32_t Runs = 0;
  for (auto _ : State) {
    New_Game(Folder, Objects);
    double Timed = 0;
    for (uint8_t P = 2; P <= Empire_Count; ++P) {
      TEmpire* Empire = Empires().Get(P);
      if (Empire == nullptr || Empire->Eliminated) continue;
      Current_Player = P;
      TMinisters& M = *Empire->Ministers;
      M.Switch_All_On();
      // The orders pass as far as the ministers, then the two routines.
      M.Switches.fill(false);
      M.Switches[Minister_Patrol] = true;
      M.Run_Orders_Pass();
      auto Start = TClock::now();
      M.Mind.Step();
      const double Step_Time = Seconds_Since(Start);
      Start = TClock::now();
      Run_Attack_Minister(P);
      const double Attack_Time = Seconds_Since(Start);
      // The construction pass's picture, then the purchases.
      M.Switches.fill(false);
      M.Switches[Minister_Expenses] = true;
      M.Run_Construction_Pass();
      Start = TClock::now();
      M.Build_Working_Lists(true, nullptr);
      const double Lists_Time = Seconds_Since(Start);
      Start = TClock::now();
      Run_Ship_Construction_Minister(P);
      const double Purchase_Time = Seconds_Since(Start);
      Start = TClock::now();
      Run_Design_Minister(P);
      const double Design_Time = Seconds_Since(Start);
      TMinisters::Free_Working_Lists();
      M.Switch_All_On();
      Step += Step_Time;
      Attack += Attack_Time;
      Lists += Lists_Time;
      Purchase += Purchase_Time;
      Design += Design_Time;
      Timed += Step_Time + Attack_Time + Lists_Time + Purchase_Time + Design_Time;
      ++Runs;
    }
    State.SetIterationTime(Timed);
  }
  const auto Per_Empire = [Runs](double Seconds) { return benchmark::Counter(Runs ? Seconds * 1000.0 / Runs : 0.0); };
  State.counters["step_ms"] = Per_Empire(Step);
  State.counters["attack_ms"] = Per_Empire(Attack);
  State.counters["lists_ms"] = Per_Empire(Lists);
  State.counters["purchase_ms"] = Per_Empire(Purchase);
  State.counters["design_ms"] = Per_Empire(Design);
  State.counters["objects"] = Space_Object_List().Count();
}
BENCHMARK(BM_Minister_Routines)
    ->ArgsProduct({{10000, 30000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

struct TTimed_Routine {
  const char* Counter;
  void (*Run)(uint8_t);
  double Seconds = 0;
};

// Each computer empire's routines on the working lists of its orders pass,
// one after the other in the order given; the enemy design analysis on a
// date that is a multiple of 20 (the only dates it looks at designs). The
// counters are milliseconds per empire.
void Time_Orders_Pass_Routines(benchmark::State& State, std::vector<TTimed_Routine> Routines) {
  THost_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  int32_t Runs = 0;
  for (auto _ : State) {
    New_Game(Folder, Objects);
    const int32_t Saved_Date = Game_Date;
    double Timed = 0;
    for (uint8_t P = 2; P <= Empire_Count; ++P) {
      TEmpire* Empire = Empires().Get(P);
      if (Empire == nullptr || Empire->Eliminated) continue;
      Current_Player = P;
      TMinisters& M = *Empire->Ministers;
      // The orders pass as far as the ministers (the cloaking switch runs
      // none of them), then the routines in their pass order.
      M.Switches.fill(false);
      M.Switches[Minister_Ship_Cloaking] = true;
      M.Run_Orders_Pass();
      for (TTimed_Routine& R : Routines) {
        Game_Date = R.Run == Analyse_Enemy_Designs ? (Saved_Date / 20 + 1) * 20 : Saved_Date;
        const auto Start = TClock::now();
        R.Run(P);
        const double Seconds = Seconds_Since(Start);
        R.Seconds += Seconds;
        Timed += Seconds;
      }
      Game_Date = Saved_Date;
      TMinisters::Free_Working_Lists();
      M.Switch_All_On();
      ++Runs;
    }
    State.SetIterationTime(Timed);
  }
  for (const TTimed_Routine& R : Routines)
    State.counters[R.Counter] = benchmark::Counter(Runs ? R.Seconds * 1000.0 / Runs : 0.0);
  State.counters["objects"] = Space_Object_List().Count();
}

// The colonisation, fleets, defence, exploration and patrol ministers and
// the enemy design analysis.
void BM_Field_Minister_Routines(benchmark::State& State) {
  Time_Orders_Pass_Routines(State, {{"analysis_ms", Analyse_Enemy_Designs},
                                    {"colonisation_ms", Run_Colonization_Minister},
                                    {"fleets_ms", Run_Fleets_Minister},
                                    {"defense_ms", Run_Defense_Minister},
                                    {"exploration_ms", Run_Exploration_Minister},
                                    {"patrol_ms", Run_Patrol_Minister}});
}
BENCHMARK(BM_Field_Minister_Routines)
    ->ArgsProduct({{10000, 30000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The ten ministers that keep the ships busy.
void BM_Ship_Keeping_Ministers(benchmark::State& State) {
  Time_Orders_Pass_Routines(State, {{"troops_ms", Run_Troops_Minister},
                                    {"transports_ms", Run_Transports_Minister},
                                    {"space_yards_ms", Run_Space_Yard_Ships_Minister},
                                    {"carriers_ms", Run_Carriers_Minister},
                                    {"mines_satellites_drones_ms", Run_Mines_Satellites_Drones_Minister},
                                    {"resupply_ms", Run_Resupply_Minister},
                                    {"repair_ms", Run_Repair_Minister},
                                    {"scrap_ms", Run_Scrap_Minister},
                                    {"retrofit_ms", Run_Retrofit_Minister},
                                    {"stellar_ms", Run_Stellar_Manipulation_Minister}});
}
BENCHMARK(BM_Ship_Keeping_Ministers)
    ->ArgsProduct({{10000, 30000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace bench_host_turn
