#pragma once
// The program folder of the drawing benchmarks: a temporary folder over the
// repository's data and the build's pictures, with the path settings, the
// game settings and the interface's picture sheets loaded. Gone with the
// object.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "interface/GameBitmaps.h"
#include "platform/Files.h"

class TBench_Ui_Folder {
public:
  explicit TBench_Ui_Folder(const std::string& Name)
      : Folder(std::filesystem::temp_directory_path() / (Name + "_" + std::to_string(getpid()))) {
    const std::filesystem::path Source(ORQ_SOURCE_DIR);
    std::filesystem::create_directories(Folder);
    std::filesystem::create_directory_symlink(Source / "data", Folder / "data");
    std::filesystem::create_symlink(Source / "path.txt", Folder / "path.txt");
    std::filesystem::create_directory_symlink(std::filesystem::path(Executable_Folder()) / "pictures",
                                              Folder / "pictures");
    Program_Folder = Folder.string() + "/";
    Path_Settings = std::make_unique<TPath_Settings>();
    Path_Settings->Load_Path_File();
    Game_Settings = std::make_unique<TGame_Settings>();
    Settings_Loaded = Load_Game_Settings();
    Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
    Install_Picture_Hooks();
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Game_Bitmaps->Load_Bitmap(Kind);
  }
  ~TBench_Ui_Folder() {
    Game_Bitmaps.reset();
    Path_Settings.reset();
    std::filesystem::remove_all(Folder);
  }
  TBench_Ui_Folder(const TBench_Ui_Folder&) = delete;
  TBench_Ui_Folder& operator=(const TBench_Ui_Folder&) = delete;

  bool Settings_Loaded = false;

private:
  std::filesystem::path Folder;
};
