// Saving and loading the whole space-object registry of a large game (255
// systems, 30,000 objects), as every saved game and every turn does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/StellarObjects.h"

namespace bench_registry {

// The largest number a uint8_t holds, and system numbers are cast to that type. The loops count in
// int, because a uint8_t counter would wrap from 255 to 0 and never end.
constexpr int System_Count = 255;
constexpr int Object_Count = 30000;

uint8_t Any_Sector() { return static_cast<uint8_t>(Random(169)); }

// Builds the galaxy in global state, so only one may exist at a time; the destructor resets that
// state for the next benchmark.
struct TLarge_Registry {

  TLarge_Registry() {
    Reset_All_Globals();
    Reset_Space_Object_List();
    Reset_Scramble_State();
    Empire_Count = 20;
    File_Version = Current_File_Version;
    // Seeded before the first draw, so each construction asks for the same sequence of objects.
    Random_State = 777u;
    Reset_System_List();
    for (int N = 1; N <= System_Count; ++N) {
      // Rows of 40 give each system its own position: number 255 lands at 15, 6.
      System_List().Get_System(System_List().Append_System())->Set_Position(static_cast<uint8_t>(N), static_cast<uint8_t>(N % 40), static_cast<uint8_t>(N / 40));
    }
    TSpace_Object_List& Registry = Space_Object_List();
    int Added = 0;
    // Counts each object added, since the fill loop below takes both its end and its mix from
    // Added.
    auto Add = [&](TSpace_Object& X, uint8_t System) {
      X.Set_Location(System, Any_Sector());
      Registry.Add_Object(X, true);
      ++Added;
    };
    for (int N = 1; N <= System_Count; ++N) {
      const auto S = static_cast<uint8_t>(N);
      TStar Star;
      Star.Set_Star(static_cast<uint16_t>(Random_Range(1, 20)), "Star " + std::to_string(S));
      Add(Star, S);
      for (int W = 0; W < 4; ++W) {
        TWarp_Point Warp;
        Warp.Set_Warp_Point(3, static_cast<uint8_t>(Random_Range(1, System_Count)), Any_Sector());
        Add(Warp, S);
      }
      TStorm Storm;
      Storm.Set_Storm(5);
      Add(Storm, S);
    }
    // The loop above adds six objects per system, 1,530 in all. The remaining 28,470 go one planet
    // to two ships: 9,490 planets and 18,980 ships.
    while (Added < Object_Count) {
      const uint8_t S = static_cast<uint8_t>(Random_Range(1, System_Count));
      if (Added % 3 == 0) {
        TPlanet Planet;
        Planet.Inherent_Abilities.Add_Ability(12, "Mineral bonus", 10, 0);
        Add(Planet, S);
      } else {
        TShip Ship;
        Add(Ship, S);
      }
    }
  }

  ~TLarge_Registry() {
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_All_Globals();
  }
};

// Header, body and end are written in the order in which BM_Registry_Load reads them back; change
// both together.
std::vector<uint8_t> Save(const TSpace_Object_List& Registry) {
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  Registry.Write_To_Stream(Writer, false, false);
  End_Scramble_Write(Writer);
  return Writer.Bytes();
}

void BM_Registry_Save(benchmark::State& State) {
  TLarge_Registry World;
  size_t Bytes = 0;
  for (auto _ : State) Bytes = Save(Space_Object_List()).size();
  State.counters["bytes"] = static_cast<double>(Bytes);
  State.counters["objects"] = Object_Count;
}
BENCHMARK(BM_Registry_Save)->Unit(benchmark::kMillisecond);

// Reading includes the refresh of every system that ends a registry read.
void BM_Registry_Load(benchmark::State& State) {
  TLarge_Registry World;
  // Saved once before the loop, so the timing covers reading alone and each pass reads the same
  // bytes.
  const std::vector<uint8_t> File = Save(Space_Object_List());
  for (auto _ : State) {
    TStream_Reader Reader(File.data(), File.size());
    Read_Scramble_Header(Reader);
    if (!Space_Object_List().Read_From_Stream(Reader, false, false)) {
      // SkipWithError marks the run as failed but does not leave the loop, hence the break.
      State.SkipWithError(Space_Object_List().Get_Read_Error().c_str());
      break;
    }
    End_Scramble_Read(Reader);
  }
  State.counters["objects"] = Object_Count;
}
BENCHMARK(BM_Registry_Load)->Unit(benchmark::kMillisecond);

}  // namespace bench_registry
