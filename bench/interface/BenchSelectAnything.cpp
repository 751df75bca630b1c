// The select-anything dialog offscreen: filling the ship pick (mode 3) with
// 2,000 ships another empire owns and the viewer sees, and one scroll step
// of its list, which repaints every row that comes into view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <string>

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

namespace {

constexpr int32_t Ships = 2000;

// A ship that draws one 36 x 36 picture of the planet sheet, as the game's
// objects do, and that every empire sees.
class TBench_Ship : public TSpace_Object {
public:
  uint8_t Owner = 2;
  int32_t Picture = 0;

  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return "Ship"; }
  std::string Get_Name() const override { return "Ship " + std::to_string(Ships - Id); }
  uint8_t Get_Owner() const override { return Owner; }
  bool Is_Visible_To(uint8_t) const override { return true; }
  bool Counts_As_Ship() const override { return true; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TBench_Ship>(); }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const auto& S = Same_Class<TBench_Ship>(Source);
    Assign_Place(S, New_Id);
    Owner = S.Owner;
    Picture = S.Picture;
  }
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t, bool) override {
    Draw_Planet_Picture(*Canvas, Picture, Left, Top, Transparent);
  }
};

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
    Ship.Picture = I % 200;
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
    Top = Top + 1 < Ships - List.Get_Visible_Rows() ? Top + 1 : 0;
    List.Set_Top_Row(Top);
    List.repaint();
  }
  if (List.Get_Top_Row() != Top) State.SkipWithError("the list did not scroll");
}

}  // namespace

BENCHMARK(Fill_Ship_Pick)->Unit(benchmark::kMillisecond);
BENCHMARK(Scroll_Ship_Pick)->Unit(benchmark::kMillisecond);

int main(int Argc, char** Argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication Application(Argc, Argv);
  Build_World();
  benchmark::Initialize(&Argc, Argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Reset_Space_Object_List();
  Game_Bitmaps.reset();
  return 0;
}
