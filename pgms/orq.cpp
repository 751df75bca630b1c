// The game. Until the interface exists it runs without a window: it starts
// up as the game does (paths, options, settings) and loads the rule data of
// the program folder (or the mod folder), reporting every data-file error.
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CompEnhancements.h"
#include "foundation/Cultures.h"
#include "foundation/Exception.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "platform/Files.h"

namespace {

void Print_Usage() {
  std::cout << "Korvane - turn-based space strategy\n"
               "Usage: orq            start up and load the rule data of the program folder\n"
               "       orq --help     this text\n";
}

// Without a window, messages and data-file error lists go to standard error.
void Use_Console_Hooks() {
  Interface_Hooks().Show_Message_Box = [](const std::string& Title, const std::string& Text, int32_t) {
    std::cerr << (Title.empty() ? "" : Title + ": ") << Text << '\n';
  };
  Interface_Hooks().Show_Ok_Message = [](const std::string& Title, const std::string& Text) {
    std::cerr << (Title.empty() ? "" : Title + ": ") << Text << '\n';
  };
  Interface_Hooks().Show_Data_File_Errors = [](const std::vector<std::string>& Errors, const std::string& Title) {
    std::cerr << Title << '\n';
    for (const std::string& Line : Errors) std::cerr << "  " << Line << '\n';
  };
}

struct TRule_Load {
  const char* What;
  std::function<bool()> Load;
  std::function<int32_t()> Count;
};

int Start_Up() {
  Program_Folder = Executable_Folder();
  Reset_Game_Globals();
  Randomize();  // a new start draws a new sequence
  Use_Console_Hooks();
  Path_Settings = std::make_unique<TPath_Settings>();
  Reset_Game_Options();
  Game_Settings = std::make_unique<TGame_Settings>();
  TEmpire_Stratagem_List Default_Strategies;

  const std::vector<TRule_Load> Loads = {
      {"path settings", [] { return Path_Settings->Load_Path_File(); }, nullptr},
      {"game settings", Load_Game_Settings, nullptr},
      {"planet sizes", Load_Planet_Sizes, Planet_Size_Count},
      {"tech areas", Load_Tech_Areas, Tech_Area_Count},
      {"sector types", Load_Sector_Types, Sector_Type_Count},
      {"component enhancements", Load_Component_Enhancements, Component_Enhancement_Count},
      {"components", Load_Components, Ship_Component_Count},
      {"facilities", Load_Facilities, Facility_Type_Count},
      {"vehicle sizes", Load_Vehicle_Sizes, Vehicle_Size_Count},
      {"racial traits", Load_Racial_Traits, Racial_Trait_Count},
      {"cultures", Load_Cultures, [] { return Cultures.Count(); }},
      {"formations", Load_Formations, [] { return Formations.Count(); }},
      {"default strategies",
       [&Default_Strategies] { return Default_Strategies.Load_Default_Strategies().empty(); },
       [&Default_Strategies] { return Default_Strategies.Count(); }},
  };
  bool All_Loaded = true;
  for (const TRule_Load& Step : Loads) {
    const bool Loaded = Step.Load();
    All_Loaded = All_Loaded && Loaded;
    std::cout << (Loaded ? "Loaded " : "Failed to load ") << Step.What;
    if (Step.Count) std::cout << ": " << Step.Count();
    std::cout << '\n';
    if (!Loaded) break;  // later files name records of earlier ones
  }
  if (Path_Settings->Get_Mod_Active()) std::cout << "Mod folder: " << Path_Settings->Get_Mod_Folder() << '\n';
  return All_Loaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Set_Program_Arguments(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Print_Usage();
      return 0;
    }
  }
  if (argc > 1) {
    Print_Usage();
    return 2;
  }
  try {
    return Start_Up();
  } catch (const Exception& E) {
    std::cerr << E.Message() << '\n';
    return 1;
  }
}
