// Automatic combat movement in a crowded combat: 120 armed ships, 60 per
// empire, scattered over the board. Measured: one empire's threat map (built
// once per empire and combat turn) and one computer action (asked again and
// again each turn, once per acting piece).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../tests/combat/CombatTestObject.h"
#include "combat/CmbtList.h"
#include "combat/CombatMovement.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"

namespace bench_combat_movement {

// Times two movement routines on one fixed, two-sided board. The fixture resets the globals, seeds
// the random state, registers a single weapon component, then fills its own combat list and makes
// it the current one. The benchmarks pass the routines only an empire number and a threat map,
// never the list, so the fixture must outlive every timed call.
constexpr int Pieces_Per_Side = 60;
constexpr uint16_t Gun = 1;

struct TMovement_Bench {
  TCombat_List List;
  TStratagem Stratagem;
  std::vector<std::unique_ptr<combat_test::Fake_Object>> Objects;

  TMovement_Bench() {
    Reset_All_Globals();
    Empire_Count = 2;
    for (int32_t P = 1; P <= 2; ++P) Empires().Create(P);
    Random_State = 777u;
    auto Item = std::make_unique<TShip_Component>();
    Item->Id = Gun;
    Item->Name = "Gun";
    Item->Weapon_Type = 1;
    Item->Weapon = std::make_unique<TWeapon_Properties>();
    // Damage falls by 4 with each step of range: 36 at range 1, 24 at range 4 and 8 at range 8.
    for (size_t Range = 1; Range <= 8; ++Range)
      Item->Weapon->Damage_At_Range[Range] = static_cast<uint16_t>(40 - 4 * Range);
    Item->Weapon->Damage_Type = 1;
    Item->Weapon->Reload_Rate = 1;
    for (int32_t Flag = 1; Flag <= 6; ++Flag) Item->Weapon->Set_Target_Allowed(Flag);
    Ship_Components.Put_Last(Gun, std::move(Item));
    Stratagem.Get_Movement().Set_Primary(4);
    Set_Current_Combat_List(&List);
    for (uint8_t Owner = 1; Owner <= 2; ++Owner)
      for (int N = 0; N < Pieces_Per_Side; ++N) {
        auto Object = std::make_unique<combat_test::Fake_Object>();
        Object->Owner = Owner;
        Object->Weapon_Components = {Gun, Gun, Gun};
        Object->Stratagem = &Stratagem;
        TCombat_Piece Piece;
        Piece.Init(Piece_Ship, Owner, Object.get(), 1, 1, false);
        Piece.Set_Position(Random_Range(0, Combat_Board_Width - 1), Random_Range(0, Combat_Board_Height - 1));
        const uint16_t Id = List.Add_Piece(Piece);
        // The movement points are written to the piece held by the list, looked up by the id
        // Add_Piece returned, not to the local Piece.
        List.Find_Piece(Id)->Max_Movement = 6;
        List.Find_Piece(Id)->Movement_Left = 6;
        // The pieces were given raw pointers, so this vector owns the objects for the life of the
        // fixture. Moving the unique_ptr leaves the object's address unchanged.
        Objects.push_back(std::move(Object));
      }
  }
  // Members are destroyed in reverse order, so Objects goes before List. Emptying the list here
  // drops the pieces while their objects still exist, and the global pointer is cleared before the
  // list it points to disappears.
  ~TMovement_Bench() {
    Set_Current_Combat_List(nullptr);
    List.Clear();
  }
};

void BM_Threat_Map(benchmark::State& State) {
  TMovement_Bench Bench;
  TCombat_Map Threat{};
  for (auto _ : State) {
    Build_Threat_Map(1, Threat);
    benchmark::DoNotOptimize(Threat);
  }
}
BENCHMARK(BM_Threat_Map)->Unit(benchmark::kMicrosecond);

void BM_Computer_Action(benchmark::State& State) {
  TMovement_Bench Bench;
  TCombat_Map Threat{};
  // Built once outside the loop, so only the choice of action is timed.
  Build_Threat_Map(1, Threat);
  for (auto _ : State) {
    TComputer_Action Action = Choose_Computer_Action(1, Threat, false);
    benchmark::DoNotOptimize(Action);
  }
}
BENCHMARK(BM_Computer_Action)->Unit(benchmark::kMicrosecond);

}  // namespace bench_combat_movement
