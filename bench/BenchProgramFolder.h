#pragma once
// A program folder of its own over the repository's data and scripts, with
// the rule data loaded; games and settings are written below it, and it is
// removed at the end.
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>

#include "empires/Empire.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "platform/SettingsStore.h"

class TBench_Program_Folder {
public:
  // Entries: what of the repository the folder links ("data", "ai", ...).
  TBench_Program_Folder(const std::string& Prefix, std::initializer_list<const char*> Entries) {
    const auto Stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    Folder = std::filesystem::temp_directory_path() / (Prefix + std::to_string(Stamp));
    std::filesystem::create_directories(Folder / "games");
    std::filesystem::create_directories(Folder / "store");
    const std::filesystem::path Source(ORQ_SOURCE_DIR);
    for (const char* Entry : Entries) std::filesystem::create_symlink(Source / Entry, Folder / Entry);
    Program_Folder = Folder.string() + "/";
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder((Folder / "store").string());
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
  }
  ~TBench_Program_Folder() {
    Free_All_Data_Files();
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Vehicle_Designs.Reset();
    Set_Settings_Store_Folder(Saved_Store);
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
  }
  TBench_Program_Folder(const TBench_Program_Folder&) = delete;
  TBench_Program_Folder& operator=(const TBench_Program_Folder&) = delete;

  std::string Games() const { return (Folder / "games").string() + "/"; }

  // Entry (a path below the folder) made a link to Target, its parents
  // created as plain folders: the race scripts the build places among the
  // pictures, say, straight from the repository.
  void Link(const std::string& Entry, const std::filesystem::path& Target) const {
    const std::filesystem::path Place = Folder / Entry;
    std::filesystem::create_directories(Place.parent_path());
    std::filesystem::create_directory_symlink(Target, Place);
  }

  bool Loaded = false;

private:
  std::filesystem::path Folder;
  std::string Saved_Store;
};
