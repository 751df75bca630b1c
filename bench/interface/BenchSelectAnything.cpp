// The select-anything dialog offscreen: filling the ship pick (mode 3) with
// 2,000 ships another empire owns and the viewer sees, and one scroll step
// of its list, which repaints every row that comes into view.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchGroups.h"
#include "BenchPictures.h"
#include "dialogs/DlgSelectAnything.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/GameBitmaps.h"
#include "interface/OrqList.h"
#include "platform/Application.h"

namespace bench_select_anything {

// Run_Group builds one world in the global stores, runs both benchmarks over it and then drops the
// ships and pictures. Each benchmark opens its own dialog on that world, so the dialog's
// construction stays outside the timed loop. After the loop each one checks the dialog's state, so
// a setup that lists or scrolls nothing is reported as an error instead of a very fast time.
constexpr int32_t Ships = 2000;

void Build_World() {
  Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
  Fill_Bench_Planet_Sheet(*Game_Bitmaps);
  Game_Bitmaps->Row_Grid.Clear(320, 40);
  Reset_Empires();
  for (int32_t P = 1; P <= 2; ++P) Empires().Create(P).Set_Empire_Name("Empire " + std::to_string(P), "");
  Empire_Count = 2;
  System_List().Append_System();
  for (int32_t I = 0; I < Ships; ++I) {
    TBench_Ship Ship;
    Ship.Owner = 2;
    Ship.Picture = I % 200;
    // Sectors run from 1 to 200, which fits the byte: ships 0, 200, 400 and so on share sector 1,
    // and each sector ends up with ten ships.
    Ship.Place_At(1, static_cast<uint8_t>(I % 200 + 1));
    Space_Object_List().Add_Object(Ship, true);
  }
  System_List().Update_All_Systems();
  Current_Player = 1;
}

void Fill_Ship_Pick(benchmark::State& State) {
  TDlg_Select_Anything Dialog(nullptr);
  Dialog.show();
  for (auto _ : State) {
    Dialog.Setup(Select_Mode_Seen_Ship, 1, 2, true, 0);
    QApplication::processEvents();
  }
  // The filled list holds one item more than there are ships, 2,001 in all.
  if (Dialog.Get_Items().Count() != Ships + 1) State.SkipWithError("the ships were not listed");
}

void Scroll_Ship_Pick(benchmark::State& State) {
  TDlg_Select_Anything Dialog(nullptr);
  Dialog.show();
  Dialog.Setup(Select_Mode_Seen_Ship, 1, 2, true, 0);
  QApplication::processEvents();
  TOrqList& List = Dialog.Get_List();
  int32_t Top = 0;
  for (auto _ : State) {
    // One row further each step, back to 0 before the last page: with 10 visible rows Top runs
    // from 0 to 1989. The check after the loop relies on the list taking each Top unchanged.
    Top = Top + 1 < Ships - List.Get_Visible_Rows() ? Top + 1 : 0;
    List.Set_Top_Row(Top);
    // repaint draws at once, inside the timed step; update would only queue the drawing.
    List.repaint();
  }
  if (List.Get_Top_Row() != Top) State.SkipWithError("the list did not scroll");
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  Build_World();
  Run_Benchmarks();
  Reset_Space_Object_List();
  Game_Bitmaps.reset();
  return 0;
}

void Register_Group() {
  benchmark::RegisterBenchmark("Fill_Ship_Pick", Fill_Ship_Pick)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Scroll_Ship_Pick", Scroll_Ship_Pick)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("SelectAnything", Register_Group, Run_Group);

}  // namespace bench_select_anything
