// What the construction queue editor and the research dialog cost to
// paint, offscreen, over the shipped rule data and the generated pictures:
// one hover step over the editor's items list (the hovered row and the
// item box repaint on every mouse move) and one repaint of the research
// dialog with four projects and their progress bars. Each should stay well
// inside a 120 Hz frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include <cstdint>
#include <memory>

#include "BenchGroups.h"
#include "dialogs/DlgConstructionQueueSet.h"
#include "dialogs/DlgResearch.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/Globals.h"
#include "foundation/PlanetSizes.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "BenchUiFolder.h"

namespace bench_queue_and_research {

void Queue_Editor_Hover_Step(benchmark::State& State) {
  TDlg_Construction_Queue_Set Dialog(nullptr);
  Dialog.show();
  Dialog.Get_Buttons().OnButtonClicked(2);  // the facilities tab
  const TWordList& Rows = Dialog.Get_Row_Ids();
  if (Rows.Count() < 2) State.SkipWithError("no facilities listed");
  int32_t Row = 0;
  for (auto _ : State) {
    Row = Row + 1 < Rows.Count() ? Row + 1 : 1;
    Dialog.Item_Hover(Row);
    Dialog.Get_Items_List()->Repaint_List();
  }
}

void Research_Dialog_Repaint(benchmark::State& State) {
  TEmpire_Research& Research = *Empires().Get(1)->Research;
  Research.Clear_Queue();
  for (uint16_t Area = 1; Area <= Tech_Area_Count() && Research.Get_Queue_Count() < 4; ++Area)
    if (Research.Is_Area_Researchable(Area)) Research.Add_To_Queue(Area);
  TDlg_Research Dialog(nullptr);
  Dialog.show();
  for (auto _ : State) benchmark::DoNotOptimize(Dialog.grab());
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  const TBench_Ui_Folder Folder("orq_bench_queue_research");
  const bool Loaded = Folder.Settings_Loaded && Load_Planet_Sizes() && Load_Tech_Areas() &&
                      Load_Component_Enhancements() && Load_Components() && Load_Facilities() && Load_Vehicle_Sizes();
  int32_t Result = 1;
  if (Loaded) {
    Reset_Empires();
    Empire_Count = 1;
    Empires().Create(1);
    Current_Player = 1;
    Empires().Get(1)->Stored_Amounts[4] = 5000;
    Run_Benchmarks();
    Reset_Empires();
    Result = 0;
  }
  return Result;
}

void Register_Group() {
  benchmark::RegisterBenchmark("Queue_Editor_Hover_Step", Queue_Editor_Hover_Step)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Research_Dialog_Repaint", Research_Dialog_Repaint)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("QueueAndResearch", Register_Group, Run_Group);

}  // namespace bench_queue_and_research
