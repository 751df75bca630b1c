// What a click on a component in the design editor costs: the design is
// checked again and statistics, warnings and the component grid repainted.
// Offscreen, over the shipped rule data and the build's pictures, on the
// largest hull filled with components; each click adds one component and a
// second click on the grid takes it away again.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <memory>

#include "BenchGroups.h"
#include "BenchUiFolder.h"
#include "dialogs/DlgDesignAdd.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/DataFileGroups.h"
#include "foundation/Globals.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "platform/Application.h"

namespace bench_design_editor {

void Component_Click(benchmark::State& State) {
  int32_t Hull = 0;
  for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N)
    if (Vehicle_Sizes[N].Vehicle_Type == Vehicle_Type_Ship &&
        (Hull == 0 || Vehicle_Sizes[N].Get_Tonnage() > Vehicle_Sizes[Hull].Get_Tonnage()))
      Hull = N;
  TVehicle_Design Design;
  TDlg_Design_Add Editor(nullptr);
  Editor.Setup(Design, Vehicle_Type_Ship);
  Design.Set_Vehicle_Size(static_cast<uint16_t>(Hull));
  const int32_t Offered = Editor.Get_Available().Count();
  if (Offered == 0) {
    State.SkipWithError("no components offered");
    return;
  }
  for (int32_t C = 0; Design.Get_Used_Tonnage() < Design.Get_Size_Tonnage() && C < 200; ++C)
    Editor.Available_Button_Down(TMouse_Button::Left, C % Offered + 1);
  Editor.show();
  QApplication::processEvents();
  for (auto _ : State) {
    Editor.Available_Button_Down(TMouse_Button::Left, 1);
    QApplication::processEvents();
    Editor.Design_Component_Click(Design.Get_Component_Count());
    QApplication::processEvents();
  }
  State.counters["components"] = Design.Get_Component_Count();
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  const TBench_Ui_Folder Folder("orq_bench_design_editor");
  bool Loaded = Folder.Settings_Loaded;
  for (int32_t Group = 1; Group <= Data_File_Group_Count && Loaded; ++Group) Loaded = Load_Data_File_Group(Group);
  if (!Loaded) return 1;
  Empire_Count = 1;
  Current_Player = 1;
  TEmpire& Empire = Empires().Create(1);
  Empire.Set_Race("Corvash");
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A) Empire.Research->Set_Tech_Level(A, Tech_Areas[A].Maximum_Level);
  Run_Benchmarks();
  return 0;
}

void Register_Group() {
  benchmark::RegisterBenchmark("Component_Click", Component_Click)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("DesignEditor", Register_Group, Run_Group);

}  // namespace bench_design_editor
