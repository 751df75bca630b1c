// What the report grids and reports cost to paint, offscreen, over the
// shipped rule data and the generated pictures: a full 8 x 8 facility grid,
// a 9-cell component grid with marks and percentages, and a weapon's
// component report with its range table (its picture read from file each
// time, as the report does). The grids repaint on every mouse move over
// them and every scroll, so each should stay well inside a 120 Hz frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchGroups.h"
#include "empires/FacilityStorageList.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "interface/GameBitmaps.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "BenchUiFolder.h"
#include "reports/OrqComponentGrid.h"
#include "reports/OrqFacilityGrid.h"
#include "reports/RuleReports.h"

namespace bench_reports {

constexpr int32_t Report_Width = 298;

// The first weapon with a range table, else component 1.
int32_t Weapon_Component() {
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N)
    if (Ship_Components[N].Weapon_Type != 0) return N;
  return 1;
}

void Facility_Grid_Full(benchmark::State& State) {
  QWidget Host;
  Host.resize(300, 300);
  Host.show();
  auto* Grid = new TOrqFacilityGrid(&Host);
  Grid->setGeometry(0, 0, 8 * 36, 8 * 36);
  Grid->show();
  TFacility_Storage_List List;
  for (int32_t F = 1; F <= Facility_Type_Count() && List.Get_Total_Count() < 64; ++F)
    List.Add_Copy(TFacility_Storage(static_cast<uint16_t>(F), 4, F % 3 == 0 ? 1 : 0));
  Grid->Set_Facilities(&List, nullptr, true);
  if (Grid->Get_Count() < 64) State.SkipWithError("fewer than 64 facilities");
  for (auto _ : State) Grid->Redraw();
}

void Component_Grid_Nine(benchmark::State& State) {
  QWidget Host;
  Host.resize(400, 100);
  Host.show();
  auto* Grid = new TOrqComponentGrid(&Host);
  Grid->setGeometry(0, 0, 9 * 36, 36);
  Grid->Selection_Mode = true;
  Grid->show();
  TWordList Ids;
  TbyteList Marks, Percent;
  for (int32_t I = 0; I < 9; ++I) {
    Ids.Add(static_cast<uint16_t>(I % Ship_Component_Count() + 1));
    Marks.Add(static_cast<uint8_t>(I % 3));
    Percent.Add(static_cast<uint8_t>(10 * I));
  }
  Grid->Set_Percentages(&Percent);
  Grid->Set_Components(&Ids, nullptr, true, &Marks, nullptr);
  Grid->Select_All_Unmarked(true);
  for (auto _ : State) Grid->Redraw();
}

void Component_Report_With_Range_Table(benchmark::State& State) {
  const int32_t Weapon = Weapon_Component();
  TBitmap Picture(Report_Width, 900);
  for (auto _ : State)
    benchmark::DoNotOptimize(
        Draw_Component_Report(Picture.Canvas(), TRect{0, 0, Report_Width, 900}, Weapon, Report_Mode_Draw, 0));
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  const TBench_Ui_Folder Folder("orq_bench_reports");
  const bool Loaded = Folder.Settings_Loaded && Load_Planet_Sizes() && Load_Tech_Areas() &&
                      Load_Component_Enhancements() && Load_Components() && Load_Facilities() && Load_Vehicle_Sizes();
  int32_t Result = 1;
  if (Loaded) {
    Run_Benchmarks();
    Result = 0;
  }
  return Result;
}

void Register_Group() {
  benchmark::RegisterBenchmark("Facility_Grid_Full", Facility_Grid_Full)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Component_Grid_Nine", Component_Grid_Nine)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Component_Report_With_Range_Table", Component_Report_With_Range_Table)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("Reports", Register_Group, Run_Group);

}  // namespace bench_reports
