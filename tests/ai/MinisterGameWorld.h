#pragma once
// A small real game for the minister host-turn checks: the shipped rules and
// AI scripts, the races' own scripts beside their pictures (as the build
// lays them out), a save folder, and the options of a host turn of
// simultaneous play.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/VehicleDesigns.h"
#include "platform/TempFolder.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"

class Minister_Game_World : public setup_test::Setup_World {
protected:
  static void SetUpTestSuite() {
    Setup_World::SetUpTestSuite();
    const std::filesystem::path Pictures = Program_Folder + "pictures";
    std::filesystem::create_directories(Pictures);
    if (!std::filesystem::exists(Pictures / "races"))
      std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_SOURCE_DIR) / "race_ai" / "races",
                                                Pictures / "races");
  }
  void SetUp() override {
    Setup_World::SetUp();
    Files.emplace(Temp.Path());
  }
  void TearDown() override {
    Vehicle_Designs.Reset();
    TMinisters::Free_Working_Lists();
    Clear_AI_Settings();
    Clear_AI_Fleet_Settings();
    Files.reset();
    Setup_World::TearDown();
  }
  // Empires 1 and 2 of the two test races, computer players with every
  // minister on, placed over a chain of Systems linked systems.
  void Two_Computer_Empires(uint8_t Systems) {
    Make_Systems(Systems);
    for (uint8_t S = 1; S < Systems; ++S) Link(S, static_cast<uint8_t>(S + 1));
    Make_Empires(2);
    Empire(1).Set_Race("Aumrethi");
    Empire(2).Set_Race("Corvash");
    for (uint8_t P = 1; P <= 2; ++P) {
      Empire(P).Computer_Controlled = true;
      Empire(P).Ministers->Switch_All_On();
    }
    Place_Players();
  }
  // The game at its first date, hosted in simultaneous play and saved under Name.
  void Start_Hosted_Game(const std::string& Name) {
    Game_Date = 24000;
    Turn_Counter = 0;
    Current_Player = 0;
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Play_Style = 2;
    Game_Options().Save_Folder = Temp.Path();
    Game_Options().Game_File_Name = Name;
    Headless_Interface_Log().Clear();
  }

  TTemp_Folder Temp;
  std::optional<TTest_Game_File_State> Files;
};
