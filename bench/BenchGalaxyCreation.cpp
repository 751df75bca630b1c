// A new game's galaxy as the player waits for it: creating the largest
// galaxy (quadrant size Large) from the shipped rule data and placing and
// setting up 20 empires in it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "empires/Empire.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"

namespace bench_galaxy_creation {

// Times New_Game, which wipes the previous galaxy and empires and builds the next from a seed. The
// rule data is loaded once, before the timing, by a folder object that stays alive for the whole
// benchmark and clears the global lists when it goes. The seed rises by one each iteration, so the
// time averages over different galaxies, while the counters describe only the last one.
constexpr int32_t Empires_In_Game = 20;

// A program folder of its own over the repository's data (the path
// settings create folders below it), with the rule data loaded.
class TGalaxy_Program_Folder {
public:
  TGalaxy_Program_Folder() {
    // The clock reading goes into the folder name to keep runs from sharing a folder.
    const auto Stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    Folder = std::filesystem::temp_directory_path() / ("orq_bench_galaxy_" + std::to_string(Stamp));
    std::filesystem::create_directories(Folder);
    const std::filesystem::path Source(ORQ_SOURCE_DIR);
    std::filesystem::create_directory_symlink(Source / "data", Folder / "data");
    std::filesystem::create_symlink(Source / "path.txt", Folder / "path.txt");
    Program_Folder = Folder.string() + "/";
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    // The chain stops at the first loader that fails and leaves Loaded false, on which the
    // benchmark skips itself before creating a game.
    Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings() && Load_Planet_Sizes() && Load_Tech_Areas() &&
             Load_Sector_Types() && Load_Component_Enhancements() && Load_Components() && Load_Facilities() &&
             Load_Vehicle_Sizes() && Load_Racial_Traits();
  }
  ~TGalaxy_Program_Folder() {
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    std::error_code Ignored;
    // The data folder and path file inside are symbolic links, and remove_all deletes links
    // without following them, so the repository's files stay. The error_code form keeps a failed
    // removal from throwing out of the destructor.
    std::filesystem::remove_all(Folder, Ignored);
  }
  // A copy would delete the same folder a second time, while the first object may still be using
  // it.
  TGalaxy_Program_Folder(const TGalaxy_Program_Folder&) = delete;
  TGalaxy_Program_Folder& operator=(const TGalaxy_Program_Folder&) = delete;

  bool Loaded = false;

private:
  std::filesystem::path Folder;
};

void New_Game(uint32_t Seed) {
  Reset_Space_Object_List();
  Reset_System_List();
  Reset_Empires();
  Random_State = Seed;
  for (int32_t P = 1; P <= Empires_In_Game; ++P) {
    TEmpire& Empire = Empires().Create(P);
    // Atmospheres run through 1 to 5 and surfaces alternate between 2 and 1: empire 4 gets 5 and
    // 1, empire 5 gets 1 and 2. The pairs repeat after ten empires, so each of the ten occurs
    // twice among the 20.
    Empire.Set_Atmosphere(static_cast<uint8_t>(1 + P % 5));
    Empire.Set_Planet_Surface(static_cast<uint8_t>(1 + P % 2));
    // Empire 1 is the only one not run by the computer.
    Empire.Set_Computer_Controlled(P > 1);
  }
  Empire_Count = Empires_In_Game;
  Create_Galaxy();
  Place_Players();
}

void BM_Create_Largest_Galaxy_And_Place_20_Empires(benchmark::State& State) {
  Reset_All_Globals();
  Reset_Game_Options();
  TGalaxy_Program_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  Game_Options().Quadrant_Size = 3;
  uint32_t Seed = 1;
  for (auto _ : State) New_Game(Seed++);
  State.counters["systems"] = System_List().Count();
  State.counters["objects"] = Space_Object_List().Count();
  int32_t Homeworlds = 0;
  for (int32_t P = 1; P <= Empires_In_Game; ++P) {
    const TEmpire& Empire = *Empires()[P];
    const TSpace_Object* Home = System_List().Get_Planet_At(Empire.Home_System, Empire.Home_Sector);
    // Counts an empire only if a planet stands at its recorded home and belongs to it, so a figure
    // below 20 shows that placement did not succeed for everyone.
    if (Home != nullptr && Home->Get_Owner() == P) ++Homeworlds;
  }
  State.counters["homeworlds"] = Homeworlds;
}
BENCHMARK(BM_Create_Largest_Galaxy_And_Place_20_Empires)->Unit(benchmark::kMillisecond);

}  // namespace bench_galaxy_creation
