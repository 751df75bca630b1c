// Rebuilding the derived tables of every star system of a large game (255
// systems, 30,000 objects, 20 empires), as after loading a game or at the end
// of a turn, and of one system, as after every move in it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace bench_system_update {

constexpr int System_Count = 255;
constexpr int Object_Count = 30000;

// A ship as far as the tables look at it: owner, sensors, concealment.
class TBench_Object : public TSpace_Object {
public:
  // A field added here must also be copied in Assign, or an assigned object would keep its own
  // value for it.
  uint8_t Owner = 0;
  bool Detector = false;
  uint8_t Level = 0;
  uint8_t Concealment = 1;
  bool Warp = false;

  // Type and Is_Warp_Point both follow from Warp, so the two answers cannot disagree.
  uint8_t Get_Object_Type() const override { return Warp ? Object_Type_Warp_Point : Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return ""; }
  uint8_t Get_Owner() const override { return Owner; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TBench_Object>(); }
  // The stream functions report success without touching the stream, so these objects serve the
  // table updates and cannot be saved and read back.
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const auto& S = Same_Class<TBench_Object>(Source);
    Id = New_Id;
    Place_At(S.System, S.Sector);
    Owner = S.Owner;
    Detector = S.Detector;
    Level = S.Level;
    Concealment = S.Concealment;
    Warp = S.Warp;
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
  bool Has_Detection() const override { return Detector; }
  bool Is_Warp_Point() const override { return Warp; }
  // The argument is ignored, so one level answers for whatever is asked. Level is set even where
  // Detector is false; Has_Detection is what tells the two apart.
  uint8_t Get_Detection(uint8_t) const override { return Level; }
  uint8_t Get_Concealment(uint8_t, bool) const override { return Concealment; }
};

// Fills the global lists and leaves the updating to the benchmarks. As the state is global, only
// one may exist at a time, and the destructor clears it for the next.
struct TBench_Galaxy {

  TBench_Galaxy() {
    Reset_All_Globals();
    Reset_Space_Object_List();
    Empire_Count = 20;
    // Partners in pairs, so that sensor sharing has work to do.
    for (int32_t P = 1; P <= 20; ++P) Empires().Create(P);
    // A second loop, so that both partners exist before any treaty is set. Odd numbers pair upward
    // and even ones downward: 7 takes 8 and 8 takes 7, so each treaty is set from both sides.
    for (int32_t P = 1; P <= 20; ++P) {
      const int32_t Partner = P % 2 == 1 ? P + 1 : P - 1;
      Empires()[P]->Politics->Set_Treaty(Partner, Treaty_Partnership, false);
    }
    Random_State = 424242u;
    Reset_System_List();
    for (int N = 1; N <= System_Count; ++N) {
      TSystem& S = *System_List().Get_System(System_List().Append_System());
      S.Set_Position(static_cast<uint8_t>(N), static_cast<uint8_t>(N % 40), static_cast<uint8_t>(N / 40));
      for (uint8_t E = 1; E <= 20; ++E) S.Set_Explored_By(E, Random(3) != 0);
    }
    TSpace_Object_List& Registry = Space_Object_List();
    for (int I = 0; I < Object_Count; ++I) {
      TBench_Object X;
      X.Set_Location(static_cast<uint8_t>(Random_Range(1, System_Count)), static_cast<uint8_t>(Random(169)));
      // Every thirtieth object, 1,000 of the 30,000.
      X.Warp = I % 30 == 0;
      // The condition groups as (Warp or one draw in four), so warp points have no owner, and
      // neither has about a quarter of the ships. The others get one of the 20 empires.
      X.Owner = X.Warp || Random(4) == 0 ? 0 : static_cast<uint8_t>(Random_Range(1, 20));
      // Needs the owner set first: only owned ships can carry sensors, about one in three of them.
      X.Detector = X.Owner != 0 && Random(3) == 0;
      X.Level = static_cast<uint8_t>(Random_Range(1, 4));
      X.Concealment = static_cast<uint8_t>(Random_Range(1, 5));
      Registry.Add_Object(X, true);
    }
  }

  ~TBench_Galaxy() {
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Empires();
    Reset_All_Globals();
  }
};

void BM_Update_All_Systems(benchmark::State& State) {
  TBench_Galaxy World;
  for (auto _ : State) System_List().Update_All_Systems();
  // Counts systems as items, so the reported rate is systems per second.
  State.SetItemsProcessed(State.iterations() * System_Count);
}
BENCHMARK(BM_Update_All_Systems)->Unit(benchmark::kMillisecond);

void BM_Update_One_System(benchmark::State& State) {
  TBench_Galaxy World;
  // Fetched before the loop, so only the update is timed. Objects are spread at random, about 118
  // to a system on average.
  TSystem& S = *System_List().Get_System(101);
  for (auto _ : State) S.Update();
}
BENCHMARK(BM_Update_One_System)->Unit(benchmark::kMicrosecond);

}  // namespace bench_system_update
