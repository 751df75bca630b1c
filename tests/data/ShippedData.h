#pragma once
// The shipped data folder, loaded through the game's own loaders.
//
// The repository is never written to: the path settings create folders
// below the program folder, so the program folder is a temporary one whose
// "data", "ai", "dsgnname" and "path.txt" are links to the repository's own.
//
// Shipped_Data_Loads lists every loader, in the order the start menu runs
// them (names in later files resolve against earlier ones). A new loader is
// one more line there, and its file leaves Files_Awaiting_A_Loader.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CompEnhancements.h"
#include "foundation/Cultures.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/GameSettings.h"
#include "foundation/HappinessTypes.h"
#include "foundation/Globals.h"
#include "foundation/IntelProjects.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/SystemTypes.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "platform/TempFolder.h"
#include "turns/RandomEvents.h"

struct TShipped_Load {
  const char* File;  // as named in the data folder, or "path.txt"
  // Runs the load; gives the error lines it produced. A load that reports
  // failure without a line gives one line saying so.
  std::function<std::vector<std::string>()> Run;
  // Records read, for loads that fill a table; null for the others.
  std::function<int32_t()> Count;
  // The key every record of the file starts with; counting it in the text
  // shows records the load never reached (two blank lines end the data
  // without a word).
  const char* Record_Key;
};

// Error lines shown through the interface since the log was last cleared.
inline std::vector<std::string> Shown_Error_Lines() {
  std::vector<std::string> Lines;
  for (const TRecorded_Error_List& List : Headless_Interface_Log().Error_Lists) {
    Lines.push_back(List.Title);
    Lines.insert(Lines.end(), List.Lines.begin(), List.Lines.end());
  }
  for (const TRecorded_Message& Message : Headless_Interface_Log().Messages)
    Lines.push_back(Message.Title + ": " + Message.Text);
  return Lines;
}

// A Load_ routine that shows its own error lines.
inline std::vector<std::string> Run_Shown(const std::function<bool()>& Load) {
  Headless_Interface_Log().Clear();
  const bool Loaded = Load();
  std::vector<std::string> Lines = Shown_Error_Lines();
  if (!Loaded && Lines.empty()) Lines.push_back("the load reported failure without an error line");
  if (Loaded && !Lines.empty()) Lines.push_back("the load reported success after showing error lines");
  return Lines;
}

inline const std::vector<TShipped_Load>& Shipped_Data_Loads() {
  static const std::vector<TShipped_Load> Loads = {
      {"path.txt", [] { return Run_Shown([] { return Path_Settings->Load_Path_File(); }); }, nullptr, nullptr},
      {"settings.txt", [] { return Run_Shown(Load_Game_Settings); }, nullptr, nullptr},
      {"PlanetSize.txt", [] { return Run_Shown(Load_Planet_Sizes); }, Planet_Size_Count, "Name"},
      {"TechArea.txt", [] { return Run_Shown(Load_Tech_Areas); }, Tech_Area_Count, "Name"},
      {"SectType.txt", [] { return Run_Shown(Load_Sector_Types); }, Sector_Type_Count, "Picture Num"},
      {"CompEnhancement.txt", [] { return Run_Shown(Load_Component_Enhancements); }, Component_Enhancement_Count,
       "Long Name"},
      {"Components.txt", [] { return Run_Shown(Load_Components); }, Ship_Component_Count, "Name"},
      {"Facility.txt", [] { return Run_Shown(Load_Facilities); }, Facility_Type_Count, "Name"},
      {"VehicleSize.txt", [] { return Run_Shown(Load_Vehicle_Sizes); }, Vehicle_Size_Count, "Name"},
      {"RacialTraits.txt", [] { return Run_Shown(Load_Racial_Traits); }, Racial_Trait_Count, "Name"},
      {"Cultures.txt", [] { return Run_Shown(Load_Cultures); }, [] { return Cultures.Count(); }, "Name"},
      {"Formations.txt", [] { return Run_Shown(Load_Formations); }, [] { return Formations.Count(); }, "Name"},
      {"StellarAbilityTypes.txt", [] { return Run_Shown(Load_Stellar_Ability_Types); },
       [] { return Stellar_Ability_Types.Count(); }, "Name"},
      {"SystemTypes.txt", [] { return Run_Shown(Load_System_Types); }, [] { return System_Types.Count(); }, "Name"},
      {"QuadrantTypes.txt", [] { return Run_Shown(Load_Quadrant_Types); }, [] { return Quadrant_Types.Count(); },
       "Name"},
      {"IntelProjects.txt", [] { return Run_Shown(Load_Intel_Projects); }, Intel_Project_Count, "Name"},
      {"Events.txt", [] { return Run_Shown(Load_Event_Types); }, Event_Type_Count, "Type"},
      {"Happiness.txt", [] { return Run_Shown(Load_Happiness_Types); }, Happiness_Type_Count, "Name"},
      // Strategies are read per empire; their error lines come back rather
      // than being shown.
      {"DefaultStrategies.txt",
       [] {
         TEmpire_Stratagem_List List;
         return List.Load_Default_Strategies();
       },
       [] {
         TEmpire_Stratagem_List List;
         List.Load_Default_Strategies();
         return List.Count();
       },
       "Name"},
  };
  return Loads;
}

// How many lines of the data part of a shipped file (after "*BEGIN*" and
// the two lines it skips, up to "*END*") have the key, in any case.
inline int32_t Count_Key_Lines(const std::string& File, const std::string& Key) {
  std::ifstream In(std::string(ORQ_SOURCE_DIR) + "/data/" + File, std::ios::binary);
  auto Lower = [](std::string Text) {
    for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Text;
  };
  int32_t Count = 0;
  int32_t Skip = -1;  // lines still to skip; -1 before "*BEGIN*"
  for (std::string Line; std::getline(In, Line);) {
    if (Skip < 0) {
      if (Line.find("*BEGIN*") != std::string::npos) Skip = 2;
      continue;
    }
    if (Skip > 0) {
      --Skip;
      continue;
    }
    if (Line.find("*END*") != std::string::npos) break;
    const size_t Mark = Line.find(":=");
    if (Mark == std::string::npos) continue;
    std::string Name = Line.substr(0, Mark);
    Name.erase(Name.find_last_not_of(" \t\r") + 1);
    Name.erase(0, Name.find_first_not_of(" \t"));
    if (Lower(Name) == Lower(Key)) ++Count;
  }
  return Count;
}

// Files of the data folder whose loaders do not exist yet.
inline const std::vector<std::string>& Files_Awaiting_A_Loader() {
  static const std::vector<std::string> Files = {
      "SystemNames.txt",        "EmpireNames.txt",
      "EmpireTypes.txt",        "EmperorNames.txt",     "EmperorTitles.txt",       "DefaultDesignTypes.txt",
      "DefaultColonyTypes.txt", "RepairPriorities.txt", "demeanors.txt",
  };
  return Files;
}

// A temporary program folder over the repository's data, with fresh path
// settings, game settings and a clean headless log; every rule table is
// emptied and the globals come back at the end.
class TShipped_Program_Folder {
public:
  TShipped_Program_Folder() {
    Saved_Program_Folder = Program_Folder;
    Saved_Path_Settings = std::move(Path_Settings);
    Saved_Game_Settings = std::move(Game_Settings);
    const std::filesystem::path Source(ORQ_SOURCE_DIR);
    std::filesystem::create_directory_symlink(Source / "data", Tree.Path() + "data");
    std::filesystem::create_directory_symlink(Source / "ai", Tree.Path() + "ai");
    std::filesystem::create_directory_symlink(Source / "dsgnname", Tree.Path() + "dsgnname");
    std::filesystem::create_symlink(Source / "path.txt", Tree.Path() + "path.txt");
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
  }
  ~TShipped_Program_Folder() {
    Clear_Rule_Tables();
    Game_Settings = std::move(Saved_Game_Settings);
    Path_Settings = std::move(Saved_Path_Settings);
    Program_Folder = Saved_Program_Folder;
  }
  TShipped_Program_Folder(const TShipped_Program_Folder&) = delete;
  TShipped_Program_Folder& operator=(const TShipped_Program_Folder&) = delete;

  // Every load of Shipped_Data_Loads in order; false (with a failure per
  // file) when any gave an error line.
  bool Load_All() const {
    bool Clean = true;
    for (const TShipped_Load& Load : Shipped_Data_Loads()) {
      const std::vector<std::string> Lines = Load.Run();
      if (!Lines.empty()) {
        Clean = false;
        std::string Text;
        for (const std::string& Line : Lines) Text += "\n  " + Line;
        ADD_FAILURE() << Load.File << " gave error lines:" << Text;
      }
    }
    return Clean;
  }

  static void Clear_Rule_Tables() {
    Clear_Quadrant_Types();
    Clear_System_Types();
    Free_Happiness_Types();
    Clear_Event_Types();
    Clear_Intel_Projects();
    Free_Formations();
    Free_Cultures();
    Free_Racial_Traits();
    Clear_Vehicle_Sizes();
    Clear_Facilities();
    Clear_Components();
    Clear_Component_Enhancements();
    Clear_Sector_Types();
    Clear_Tech_Areas();
    Clear_Planet_Sizes();
  }

private:
  TTemp_Folder Tree;
  std::string Saved_Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings;
  std::unique_ptr<TGame_Settings> Saved_Game_Settings;
};
