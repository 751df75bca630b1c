#pragma once
// The world of the minister tests: the galaxy test world (ten systems, four
// empires, probes), a program folder whose AI folder holds the shipped
// scripts, and
// the working lists of one empire that a test builds and then shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ai/AIConstructionScripts.h"
#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/GalaxyTestWorld.h"
#include "platform/TempFolder.h"

class AI_Minister_World : public galaxy_test::Galaxy_World {
protected:
  void SetUp() override {
    Galaxy_World::SetUp();
    Saved_Program_Folder = Program_Folder;
    Program_Folder = Tree.Path();
    // The shipped scripts, file by file, so a test may add a style folder.
    const std::filesystem::path Ai = std::filesystem::path(Tree.Path()) / "ai";
    std::filesystem::create_directory(Ai);
    for (const auto& File : std::filesystem::directory_iterator(std::filesystem::path(ORQ_SOURCE_DIR) / "ai"))
      if (File.is_regular_file()) std::filesystem::create_symlink(File.path(), Ai / File.path().filename());
    Game_Date = 24006;
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    TMinisters::Free_Working_Lists();
    Clear_AI_Settings();
    Clear_AI_Fleet_Settings();
    Clear_AI_Construction_Vehicles();
    Clear_AI_Construction_Units();
    Program_Folder = Saved_Program_Folder;
    Galaxy_World::TearDown();
  }

  static TEmpire& Empire(uint8_t P) { return *Empires()[P]; }
  static TMinisters& Ministers(uint8_t P) { return *Empire(P).Ministers; }
  // The player's working lists, built afresh from the world.
  static TAI_Working_Lists& Lists_Of(uint8_t P) {
    Ministers(P).Build_Working_Lists();
    return *AI_Working_Lists();
  }
  // The player's shipped settings script, loaded.
  static TAI_Settings& Settings_Of(uint8_t P) {
    Load_AI_Settings(Ministers(P).Get_Settings_File());
    return *AI_Settings();
  }

  TTemp_Folder Tree;

private:
  std::string Saved_Program_Folder;
};
