// The ministers that spend an empire's points and design its ships, per
// computer empire of a new largest galaxy with 20 placed empires on the
// shipped rules and AI scripts, on a tenth date (the design minister
// examines every design-type record, the facility minister queues
// upgrades too). Each counter is the average milliseconds per empire:
// design_first_ms for the first pass (every design made), design_ms for a
// pass ten dates later at the same technology (every record examined,
// none due), and research_ms, intelligence_ms and facility_ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchProgramFolder.h"
#include "ai/AIDesignCreation.h"
#include "ai/AIResearchMinisters.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "platform/SettingsStore.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"

namespace bench_research_design_ministers {

constexpr uint8_t Empires_In_Game = 20;
using TClock = std::chrono::steady_clock;

// Computer empires 2..20 that have met, with points to spend.
void New_Game() {
  Reset_All_Globals();
  Reset_Game_Options();
  Reset_Space_Object_List();
  Reset_System_List();
  Reset_Empires();
  Vehicle_Designs.Reset();
  Random_State = 77;
  Game_Options().Quadrant_Size = 3;
  for (uint8_t P = 1; P <= Empires_In_Game; ++P) {
    TEmpire& Empire = Empires().Create(P);
    Empire.Set_Atmosphere(static_cast<uint8_t>(1 + P % 5));
    Empire.Set_Planet_Surface(static_cast<uint8_t>(1 + P % 2));
    Empire.Set_Computer_Controlled(P > 1);
    Empire.Design_Name_File = "Default.txt";
  }
  Empire_Count = Empires_In_Game;
  Create_Galaxy();
  Place_Players();
  for (uint8_t P = 1; P <= Empires_In_Game; ++P) {
    TEmpire& Empire = *Empires().Get(P);
    Empire.Ministers->Switch_All_On();
    Empire.Stored_Amounts[4] = 5000;
    Empire.Stored_Amounts[5] = 5000;
    Empire.Ministers->Spendable = {0, 10000, 10000, 10000};
    for (uint8_t Q = 1; Q <= Empires_In_Game; ++Q)
      if (P != Q) Empire.Politics->Set_Treaty(Q, Treaty_None, false);
  }
  Game_Date = 24010;
}

double Time_Each_Empire(void (*Minister)(uint8_t)) {
  double Seconds = 0;
  for (uint8_t P = 2; P <= Empires_In_Game; ++P) {
    Load_AI_Settings(Empires().Get(P)->Ministers->Get_Settings_File());
    const auto Start = TClock::now();
    Minister(P);
    Seconds += std::chrono::duration<double>(TClock::now() - Start).count();
  }
  return Seconds;
}

void BM_Research_Design_Ministers(benchmark::State& State) {
  TBench_Program_Folder Folder("orq_bench_ministers_", {"data", "ai", "dsgnname", "path.txt"});
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  double First = 0, Design = 0, Research = 0, Intelligence = 0, Facility = 0;
  int64_t Designs = 0;
  for (auto _ : State) {
    State.PauseTiming();
    New_Game();
    State.ResumeTiming();
    First += Time_Each_Empire(Run_Design_Minister);
    Designs += Vehicle_Designs.Get_Count();
    Research += Time_Each_Empire(Run_Research_Minister);
    Intelligence += Time_Each_Empire(Run_Intelligence_Minister);
    Facility += Time_Each_Empire(Run_Facility_Construction_Minister);
    Game_Date += 10;
    Design += Time_Each_Empire(Run_Design_Minister);
  }
  const auto Per_Empire_Ms = [](double Seconds) {
    return benchmark::Counter(Seconds * 1000.0 / (Empires_In_Game - 1), benchmark::Counter::kAvgIterations);
  };
  State.counters["design_first_ms"] = Per_Empire_Ms(First);
  State.counters["design_ms"] = Per_Empire_Ms(Design);
  State.counters["research_ms"] = Per_Empire_Ms(Research);
  State.counters["intelligence_ms"] = Per_Empire_Ms(Intelligence);
  State.counters["facility_ms"] = Per_Empire_Ms(Facility);
  State.counters["designs"] = benchmark::Counter(static_cast<double>(Designs), benchmark::Counter::kAvgIterations);
  Clear_Default_AI_Lists();
}
BENCHMARK(BM_Research_Design_Ministers)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace bench_research_design_ministers
