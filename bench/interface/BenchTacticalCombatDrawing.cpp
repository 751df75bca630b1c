// The combat windows' drawing, offscreen, in both screen layouts, at the
// start of the 120-ship battle of bench/AutoCombatWorld.h: the tactical
// window's full board redraw with the view where most pieces are, its
// redraw after a command (cell grid, board, mini-map, panels), one square,
// one 36 x 36 piece turned as the turn animation draws it; the strategic
// window's full redraw over the battle, and the ground window's with 30
// troops a side. The hulls and the background are noisy pictures, as busy to
// copy as real ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "BenchGroups.h"
#include "../AutoCombatWorld.h"
#include "BenchCombatPictures.h"
#include "combat/CmbtList.h"
#include "combat/SectorCombat.h"
#include "foundation/InterfaceHooks.h"
#include "empires/Empire.h"
#include "combat/GroundCombat.h"
#include "empires/PlanetOwner.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/UnitList.h"
#include "interface/CombatGround.h"
#include "interface/CombatStrategic.h"
#include "interface/CombatTactical.h"
#include "interface/GameBitmaps.h"
#include "platform/Screen.h"

namespace bench_tactical_combat_drawing {

using namespace auto_combat_bench;

// The window over the current combat, its view where most pieces are.
std::unique_ptr<TDlg_Tactical_Combat> Open_Window(bool Large, int64_t& In_View) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  auto Window = std::make_unique<TDlg_Tactical_Combat>(nullptr);
  Fill_Noisy_Picture(Window->Tile_Background, 432, 432, 99);
  const TCombat_List& List = *Current_Combat_List();
  In_View = Move_View_To_Most_Pieces(
      Combat_Board_Width - Window->Visible_Columns, Combat_Board_Height - Window->Visible_Rows,
      [&](int32_t X, int32_t Y) {
        Window->First_Column = X;
        Window->First_Row = Y;
      },
      [&] {
        int64_t N = 0;
        for (const auto& Piece : List.Pieces) N += Window->In_View(Piece->X, Piece->Y);
        return N;
      });
  return Window;
}

void Tactical_Board(benchmark::State& State, bool Large) {
  int64_t In_View = 0;
  auto Window = Open_Window(Large, In_View);
  for (auto _ : State) {
    Window->Draw_Board();
    benchmark::DoNotOptimize(Window->Canvas().Get_Pixel(60, 60));
  }
  State.counters["pieces"] = static_cast<double>(Current_Combat_List()->Count());
  State.counters["in_view"] = static_cast<double>(In_View);
}

void Tactical_Cell(benchmark::State& State, bool Large) {
  int64_t In_View = 0;
  auto Window = Open_Window(Large, In_View);
  const TCombat_Piece& Piece = *Current_Combat_List()->Get_Piece(1);
  TBitmap Cell(36, 36);
  for (auto _ : State) {
    Window->Draw_Cell(Piece.X, Piece.Y, Cell.Canvas(), 0, 0);
    benchmark::DoNotOptimize(Cell.Canvas().Get_Pixel(18, 18));
  }
}

void Tactical_Rotated_Sprite(benchmark::State& State, bool Large) {
  int64_t In_View = 0;
  auto Window = Open_Window(Large, In_View);
  const TCombat_Piece& Piece = *Current_Combat_List()->Get_Piece(1);
  TBitmap Frame(36, 36);
  int32_t Angle = 0;
  for (auto _ : State) {
    Angle = (Angle + 5) % 360;
    Piece.Draw(&Frame.Canvas(), 0, 0, 1, true, Angle, true);
    benchmark::DoNotOptimize(Frame.Canvas().Get_Pixel(18, 18));
  }
}

// After a command the window rebuilds its cell grid and draws everything.
void Tactical_After_Command(benchmark::State& State, bool Large) {
  int64_t In_View = 0;
  auto Window = Open_Window(Large, In_View);
  Window->Select_Piece(Current_Combat_List()->Get_Piece(1)->Piece_Id, true, false, false, nullptr);
  for (auto _ : State) {
    Window->Build_Cell_Grid();
    Window->Paint_Window();
    benchmark::DoNotOptimize(Window->Canvas().Get_Pixel(60, 60));
  }
}

void Strategic_Window(benchmark::State& State, bool Large) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  TDlg_Strategic_Combat Window(nullptr);
  Window.show();
  for (auto _ : State) benchmark::DoNotOptimize(Window.grab().width());
  State.counters["rows"] = static_cast<double>(Window.Row_Empire.Count());
}

// 30 troops a side: militia of 15 races, two of each.
void Ground_Window(benchmark::State& State, bool Large) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  TPlanet& Planet = combat_fixture::TCombat_Fixture_Game::Colony(2, 500, "Bench Ground");
  TPlanet_Owner& Colony = *Planet.Get_Planet_Owner();
  if (!Colony.Cargo) Colony.Cargo = std::make_unique<TCargo>();
  TUnit_List Landed;
  for (uint16_t Race = 1; Race <= 15; ++Race) {
    Colony.Cargo->Get_Units_Created().Add_Units(static_cast<uint16_t>(Militia_Design_Base + Race), 2);
    Landed.Add_Units(static_cast<uint16_t>(Militia_Design_Base + Race), 2);
  }
  Colony.Add_Invading_Units(&Landed, 1, 0);
  TPlanet_Combat Combat;
  Combat.Setup(&Planet, false, 0);
  TDlg_Ground_Combat_Strategic Window(nullptr);
  Window.Set_Combat(&Combat);
  Window.Planet_Picture.Clear(140, 140);
  Window.show();
  for (auto _ : State) benchmark::DoNotOptimize(Window.grab().width());
  Colony.Add_Invading_Units(nullptr, 0, 0);
}

int Run_Group(const TRun_Benchmarks& Run_Chosen) {
  return Run_On_Noisy_Battle(Run_Chosen, [](const TAuto_Combat_World&, const auto& Run_Benchmarks) {
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Simultaneous_Movement = false;
    Game_Options().Play_Style = 1;
    Game_Settings->Create_Combat_Replay = false;
    // The benchmarks run where the driver shows the tactical window: the
    // board is set up, the combat not yet fought.
    TScoped_Interface_Hooks Scope;
    Interface_Hooks().Announce_Space_Combat = [] {};
    Interface_Hooks().Offer_Combat_Type = [] { return TCombat_Window_Answer::Tactical_Chosen; };
    Interface_Hooks().Show_Tactical_Combat = [&] {
      Run_Benchmarks();
      return TCombat_Window_Answer::Fought;
    };
    Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr);
  });
}

void Register_Group() {
  benchmark::RegisterBenchmark("Tactical_After_Command/Large", Tactical_After_Command, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Tactical_After_Command/Small", Tactical_After_Command, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Strategic_Window/Large", Strategic_Window, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Strategic_Window/Small", Strategic_Window, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Ground_Window/Large", Ground_Window, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Ground_Window/Small", Ground_Window, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Tactical_Board/Large", Tactical_Board, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Tactical_Board/Small", Tactical_Board, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Tactical_Cell/Large", Tactical_Cell, true)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Tactical_Cell/Small", Tactical_Cell, false)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Tactical_Rotated_Sprite/Large", Tactical_Rotated_Sprite, true)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Tactical_Rotated_Sprite/Small", Tactical_Rotated_Sprite, false)->Unit(benchmark::kMicrosecond);
}

const TBench_Group_Entry Group_Entry("TacticalCombatDrawing", Register_Group, Run_Group);

}  // namespace bench_tactical_combat_drawing
