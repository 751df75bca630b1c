// A played movement replay of the host-turn bench's game (bench/
// HostTurnGame.h): the host processes the turn (untimed), the player loads
// the next game, and Ctrl+P's replay runs over it with the animations off
// and the views drawn each day, both loads included. Compare with
// BenchHostTurn's BM_Host_Turn of the same object count.
//
// The counters split the replay: "load_ms" saves the present game and
// loads last turn's, "apply_ms" reads and applies the 30 days of the log,
// "reload_ms" loads the present game back, "draw_ms" is the views' share
// of the days (30 redraws of the system and galaxy views in the window).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <string>

#include "BenchGroups.h"
#include "../HostTurnGame.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/FrmTactical.h"
#include "interface/MovementReplay.h"
#include "platform/Screen.h"
#include "source_music/DSMixer.h"
#include "turns/GameFiles.h"

namespace bench_movement_replay {

using namespace host_turn_game;
using TClock = std::chrono::steady_clock;

double Milliseconds_Since(TClock::time_point Start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

void BM_Movement_Replay(benchmark::State& State) {
  Set_Screen_Size(1024, 768);
  // The window first: making it clears the world the game is built in.
  auto Main = std::make_unique<TFrm_Tactical>();
  THost_Folder Folder("orq_bench_replay_");
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  Main->Set_Client_Size(Screen_Width(), Screen_Height());
  Main->Setup_Screen();
  Machine_Options.Animate_Normal_Movement = false;
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  double Load = 0, Apply = 0, Reload = 0, Draw = 0;
  for (auto _ : State) {
    State.PauseTiming();
    New_Game(Folder, Objects);
    std::string Orders_Name;
    std::string Name;
    if (!Write_Orders(Orders_Name) || !Process_Simultaneous_Turn(Name, true) ||
        !Load_Game(Name, false, true, false, true, false)) {
      State.SkipWithError("the host turn failed");
      return;
    }
    Current_Player = 1;
    Current_System = Empires()[1]->Home_System;
    Main->Set_Has_Game(true);
    Main->Set_Window_Visible(true);
    State.ResumeTiming();

    // The whole played replay, as Ctrl+P runs it.
    Main->Replay_Play();

    // Its parts, again, outside the figure above.
    State.PauseTiming();
    {
      TPhase_Replay Parts;
      std::string Path;
      auto Start = TClock::now();
      if (!Parts.Load_Last_Turn(Path, true)) {
        State.SkipWithError("last turn's game did not load");
        return;
      }
      Load += Milliseconds_Since(Start);
      TPhase_Log Log;
      Start = TClock::now();
      if (!Log.Open_For_Reading(TPhase_Replay::Log_File())) {
        State.SkipWithError("the movement log did not open");
        return;
      }
      TPhase_Log_Record Record;
      while (Log.Read_Record(Record)) Parts.Apply_Record(Record);
      Apply += Milliseconds_Since(Start);
      Start = TClock::now();
      for (int32_t Day = 1; Day <= 30; ++Day) {
        Main->Draw_System_View();
        Main->Draw_Galaxy_View();
      }
      Draw += Milliseconds_Since(Start);
      Start = TClock::now();
      Parts.Restore_Current_Turn();
      Reload += Milliseconds_Since(Start);
    }
    State.ResumeTiming();
  }
  const double Runs = static_cast<double>(State.iterations());
  State.counters["load_ms"] = Load / Runs;
  State.counters["apply_ms"] = Apply / Runs;
  State.counters["reload_ms"] = Reload / Runs;
  State.counters["draw_ms"] = Draw / Runs;
  State.counters["objects"] = Space_Object_List().Count();
  Main.reset();
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
  Run_Benchmarks();
  return 0;
}

void Register_Group() {
  benchmark::RegisterBenchmark("BM_Movement_Replay", BM_Movement_Replay)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("MovementReplay", Register_Group, Run_Group);

}  // namespace bench_movement_replay
