// The main window's side panel for a crowded sector, offscreen, in both
// screen layouts: the object list of a sector holding 500 objects built and
// drawn (what a click on the sector costs), and the order enables of 100
// marked objects (what each Shift-click costs). Compare with the system
// view's full redraw of BenchMapDrawing.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchGroups.h"
#include "empires/Empire.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "BenchPictures.h"
#include "interface/OrqList.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Screen.h"
#include "source_music/DSMixer.h"

namespace bench_side_panel {

constexpr int32_t Crowd = 500;
constexpr uint8_t Crowded_Sector = 84;

void Fill_Sheets() {
  TGame_Bitmaps& Bitmaps = *Game_Bitmaps;
  Fill_Bench_Planet_Sheet(Bitmaps);
  Bitmaps.Row_Grid.Clear(290, 40);
}

// The window in the layout, over a system whose one sector holds the crowd:
// two thirds the player's, the rest another empire's.
std::unique_ptr<TFrm_Tactical> Crowded_Window(bool Large) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  auto Main = std::make_unique<TFrm_Tactical>();
  Fill_Sheets();
  Main->Set_Client_Size(Screen_Width(), Screen_Height());
  Main->Setup_Screen();
  Reset_Empires();
  for (int32_t P = 1; P <= 2; ++P) Empires().Create(P).Set_Empire_Name("Empire " + std::to_string(P), "");
  Empire_Count = 2;
  System_List().Get_System(System_List().Append_System())->Set_Explored_By(1, true);
  for (int32_t I = 0; I < Crowd; ++I) {
    TBench_Ship Ship;
    Ship.Owner = I % 3 == 2 ? 2 : 1;
    Ship.Picture = I % 200;
    Ship.Place_At(1, Crowded_Sector);
    Space_Object_List().Add_Object(Ship, true);
  }
  System_List().Update_All_Systems();
  Current_Player = 1;
  Current_System = 1;
  Current_Sector = Crowded_Sector;
  // Shown: a hidden list paints nothing.
  Main->Set_Window_Visible(true);
  QApplication::processEvents();
  return Main;
}

void Sector_List(benchmark::State& State, bool Large) {
  auto Main = Crowded_Window(Large);
  for (auto _ : State) {
    Main->Refresh_Sector_Objects();
    Main->Get_Sector_List()->Repaint_List();
    benchmark::DoNotOptimize(Main->Get_Sector_Object_Ids().Count());
  }
  if (Main->Get_Sector_Object_Ids().Count() != Crowd || !Main->Get_Sector_List()->isVisible())
    State.SkipWithError("the sector was not listed");
}

void Enables_For_Marks(benchmark::State& State, bool Large) {
  auto Main = Crowded_Window(Large);
  Main->Refresh_Sector_Objects();
  const TWordList& Ids = Main->Get_Sector_Object_Ids();
  for (int32_t I = 1; I <= Ids.Count() && Main->Get_Marked_Objects().Count() < 100; ++I) Main->Mark_Object(Ids.Get(I));
  if (Main->Get_Marked_Objects().Count() != 100) State.SkipWithError("100 objects were not marked");
  for (auto _ : State) Main->Set_Enables_For_Marked();
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("orq_bench_panel_" + std::to_string(getpid()));
  std::filesystem::create_directories(Folder);
  Program_Folder = Folder.string() + "/";
  Path_Settings = std::make_unique<TPath_Settings>();
  Run_Benchmarks();
  Path_Settings.reset();
  std::filesystem::remove_all(Folder);
  return 0;
}

void Register_Group() {
  benchmark::RegisterBenchmark("Sector_List/Large", Sector_List, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Sector_List/Small", Sector_List, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Enables_For_Marks/Large", Enables_For_Marks, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Enables_For_Marks/Small", Enables_For_Marks, false)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("SidePanel", Register_Group, Run_Group);

}  // namespace bench_side_panel
