// Travel distances through the warp network of a large galaxy (255 systems,
// about four warp points each), asked the way the nearest searches ask them:
// every ship of a turn measures its way to every candidate place. Searched
// afresh for every question, then with the answers kept between questions
// as long as no warp point opens or closes and no exploration changes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"

namespace bench_travel_distance {

constexpr int System_Count = 255;
constexpr int Ship_Count = 60;
constexpr int Place_Count = 40;

struct TPlace {
  uint8_t System;
  uint8_t Sector;
};

struct TBench_Network {
  std::vector<TPlace> Ships;
  std::vector<TPlace> Places;

  TBench_Network() {
    Reset_All_Globals();
    Reset_Space_Object_List();
    Reset_System_List();
    Empire_Count = 4;
    for (int32_t P = 1; P <= 4; ++P) Empires().Create(P);
    Random_State = 31337u;
    for (int N = 1; N <= System_Count; ++N) {
      TSystem& S = *System_List().Get_System(System_List().Append_System());
      for (uint8_t E = 1; E <= 4; ++E) S.Set_Explored_By(E, Random(4) != 0);
    }
    auto Link = [](int A, int B) {
      for (const auto& [From, To] : {std::pair{A, B}, std::pair{B, A}}) {
        TWarp_Point W;
        W.Set_Warp_Point(3, static_cast<uint8_t>(To), 0);
        W.Set_Location(static_cast<uint8_t>(From), static_cast<uint8_t>(Random(169)));
        Space_Object_List().Add_Object(W, true);
      }
    };
    // A ring, so everything is reachable, and random chords.
    for (int N = 1; N <= System_Count; ++N) Link(N, N % System_Count + 1);
    for (int N = 1; N <= System_Count; ++N) Link(N, Random_Range(1, System_Count));
    System_List().Update_All_Systems();
    auto Any_Place = [] {
      return TPlace{static_cast<uint8_t>(Random_Range(1, System_Count)), static_cast<uint8_t>(Random(169))};
    };
    for (int I = 0; I < Ship_Count; ++I) Ships.push_back(Any_Place());
    for (int I = 0; I < Place_Count; ++I) Places.push_back(Any_Place());
  }

  ~TBench_Network() {
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Empires();
    Reset_All_Globals();
  }

  // One turn's questions: every ship to every place, explored only for empire 2.
  int64_t Ask_All(bool Keep) {
    int64_t Sum = 0;
    for (const TPlace& Ship : Ships)
      for (const TPlace& Place : Places) {
        if (!Keep) System_List().Invalidate_Routes();
        Sum += System_List().Get_Travel_Distance(Ship.System, Ship.Sector, Place.System, Place.Sector, true, 2);
      }
    return Sum;
  }
};

void BM_Travel_Distances_Searched(benchmark::State& State) {
  TBench_Network World;
  for (auto _ : State) benchmark::DoNotOptimize(World.Ask_All(false));
  State.SetItemsProcessed(State.iterations() * Ship_Count * Place_Count);
}
BENCHMARK(BM_Travel_Distances_Searched)->Unit(benchmark::kMillisecond);

// The first round after a change fills the kept answers (searched once each).
void BM_Travel_Distances_Filled(benchmark::State& State) {
  TBench_Network World;
  for (auto _ : State) {
    System_List().Invalidate_Routes();
    benchmark::DoNotOptimize(World.Ask_All(true));
  }
  State.SetItemsProcessed(State.iterations() * Ship_Count * Place_Count);
}
BENCHMARK(BM_Travel_Distances_Filled)->Unit(benchmark::kMillisecond);

// Later rounds, with nothing changed, find every answer kept.
void BM_Travel_Distances_Kept(benchmark::State& State) {
  TBench_Network World;
  World.Ask_All(true);
  for (auto _ : State) benchmark::DoNotOptimize(World.Ask_All(true));
  State.SetItemsProcessed(State.iterations() * Ship_Count * Place_Count);
}
BENCHMARK(BM_Travel_Distances_Kept)->Unit(benchmark::kMillisecond);

}  // namespace bench_travel_distance
