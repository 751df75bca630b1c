// One step of the start menu's credits scroll (the text drawn over the
// saved background into the box's bitmap, and the box copied onto the
// menu), offscreen, in both screen layouts. The scroll steps every 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchGroups.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "platform/Application.h"
#include "platform/Screen.h"
#include "setup/DlgStartMenu.h"
#include "source_music/DSMixer.h"

namespace bench_start_menu_credits {

void Credits_Step(benchmark::State& State, bool Large) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  TDlg_Start_Menu Menu;
  Menu.Skip_Intro();
  Menu.show();
  QApplication::processEvents();
  Menu.Credits();
  // Halfway: the most lines in the box.
  for (int32_t Step = 0; Step < 300; ++Step) Menu.Scroll_Credits();
  Menu.Credits_Timer.Set_Enabled(false);
  for (auto _ : State) Menu.Draw_Credits();
  if (!Menu.Is_Credits_Running()) State.SkipWithError("the credits did not run");
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("orq_bench_credits_" + std::to_string(getpid()));
  std::filesystem::create_directories(Folder);
  Program_Folder = Folder.string() + "/";
  Path_Settings = std::make_unique<TPath_Settings>();
  Game_Settings = std::make_unique<TGame_Settings>();
  Run_Benchmarks();
  Game_Settings.reset();
  Path_Settings.reset();
  std::filesystem::remove_all(Folder);
  return 0;
}

void Register_Group() {
  benchmark::RegisterBenchmark("Credits_Step/Large", Credits_Step, true)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Credits_Step/Small", Credits_Step, false)->Unit(benchmark::kMicrosecond);
}

const TBench_Group_Entry Group_Entry("StartMenuCredits", Register_Group, Run_Group);

}  // namespace bench_start_menu_credits
