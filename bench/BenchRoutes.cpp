// Warp routes as movers ask them: in a large galaxy (255 systems, about
// four warp points each) 300 ships bound for other systems ask for their
// route on every step of a turn. Answered by the plain search the rules
// describe, then by the kept searches (human movers; from nothing kept,
// and once every target's search is kept), then as computer movers ask
// (searched every time, since hostile ships move).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "turns/MovementOrders.h"

namespace bench_routes {

constexpr int Galaxy_Systems = 255;
constexpr int Movers = 300;
constexpr int Steps_Per_Mover = 12;

struct TQuestion {
  uint8_t From_System;
  uint8_t From_Sector;
  uint8_t To_System;
  uint8_t To_Sector;
};

struct TRoute_Bench {
  std::vector<TQuestion> Questions;

  TRoute_Bench() {
    Reset_All_Globals();
    Reset_Space_Object_List();
    Reset_System_List();
    Empire_Count = 2;
    for (int32_t P = 1; P <= 2; ++P) Empires().Create(P);
    Random_State = 4242u;
    for (int N = 1; N <= Galaxy_Systems; ++N) {
      TSystem& S = *System_List().Get_System(System_List().Append_System());
      S.Set_Explored_By(1, Random_Range(1, 5) != 1);
    }
    auto Warp = [](int From, int To, int Sector, int To_Sector) {
      TWarp_Point W;
      W.Set_Warp_Point(3, static_cast<uint8_t>(To), static_cast<uint8_t>(To_Sector));
      W.Set_Location(static_cast<uint8_t>(From), static_cast<uint8_t>(Sector));
      Space_Object_List().Add_Object(W, true);
    };
    auto Link = [&](int A, int B) {
      const int Sector_A = Random_Range(0, 168);
      const int Sector_B = Random_Range(0, 168);
      Warp(A, B, Sector_A, Sector_B);
      Warp(B, A, Sector_B, Sector_A);
    };
    for (int N = 1; N <= Galaxy_Systems; ++N) Link(N, N % Galaxy_Systems + 1);
    for (int N = 1; N <= Galaxy_Systems; ++N) Link(N, Random_Range(1, Galaxy_Systems));
    System_List().Update_All_Systems();

    // Each mover walks toward the warp point of its route, one step a day.
    for (int M = 0; M < Movers; ++M) {
      TQuestion Q{static_cast<uint8_t>(Random_Range(1, Galaxy_Systems)), static_cast<uint8_t>(Random_Range(0, 168)),
                  static_cast<uint8_t>(Random_Range(1, Galaxy_Systems)), static_cast<uint8_t>(Random_Range(0, 168))};
      for (int Step = 0; Step < Steps_Per_Mover; ++Step) {
        Questions.push_back(Q);
        const uint8_t Exit =
            Route_Sector(Find_Warp_Route_Uncached(Q.From_System, Q.To_System, Q.From_Sector, false, false, 1, false,
                                                  Q.To_Sector));
        if (Exit == 170 || Exit == Q.From_Sector) break;
        Q.From_Sector = Next_Sector_Toward(Q.From_System, Q.From_Sector, Exit, Exit, Q.From_System, 0, 0);
      }
    }
  }

  ~TRoute_Bench() {
    Drop_Warp_Route_Answers();
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Empires();
    Reset_All_Globals();
  }
};

// Every question of the turn answered by Ask; Fresh drops the kept
// searches before each turn.
template <class F>
void Ask_All(benchmark::State& State, F Ask, bool Fresh = false) {
  TRoute_Bench Bench;
  for (auto _ : State) {
    if (Fresh) Drop_Warp_Route_Answers();
    int64_t Sum = 0;
    for (const TQuestion& Q : Bench.Questions) Sum += Ask(Q);
    benchmark::DoNotOptimize(Sum);
  }
  State.counters["questions"] = static_cast<double>(Bench.Questions.size());
}

uint32_t Plain(const TQuestion& Q, bool Computer) {
  return Find_Warp_Route_Uncached(Q.From_System, Q.To_System, Q.From_Sector, false, Computer, 1, false, Q.To_Sector);
}
uint32_t Kept(const TQuestion& Q, bool Computer) {
  return Find_Warp_Route(Q.From_System, Q.To_System, Q.From_Sector, false, Computer, nullptr, nullptr, 1, false,
                         Q.To_Sector);
}

void BM_Routes_Plain_Search(benchmark::State& State) {
  Ask_All(State, [](const TQuestion& Q) { return Plain(Q, false); });
}
BENCHMARK(BM_Routes_Plain_Search)->Unit(benchmark::kMillisecond);

// A turn starts with nothing kept.
void BM_Routes_Kept(benchmark::State& State) {
  Ask_All(State, [](const TQuestion& Q) { return Kept(Q, false); }, true);
}
BENCHMARK(BM_Routes_Kept)->Unit(benchmark::kMillisecond);

// Every search already kept: what a question costs once its target is known.
void BM_Routes_Kept_Warm(benchmark::State& State) {
  Ask_All(State, [](const TQuestion& Q) { return Kept(Q, false); });
}
BENCHMARK(BM_Routes_Kept_Warm)->Unit(benchmark::kMillisecond);

void BM_Routes_Computer_Movers(benchmark::State& State) {
  Ask_All(State, [](const TQuestion& Q) { return Kept(Q, true); });
}
BENCHMARK(BM_Routes_Computer_Movers)->Unit(benchmark::kMillisecond);

void BM_Routes_Computer_Movers_Plain(benchmark::State& State) {
  Ask_All(State, [](const TQuestion& Q) { return Plain(Q, true); });
}
BENCHMARK(BM_Routes_Computer_Movers_Plain)->Unit(benchmark::kMillisecond);

}  // namespace bench_routes

