#pragma once
// The fixture of the AI script tests: a temporary program folder with its
// own path settings, every script holder emptied before and after, the
// empires reset, and the date, empire count, random state and Team Mode put
// back as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "ai/AIScripts.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "platform/TempFolder.h"

class TAI_Script_Test : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Program_Folder = Program_Folder;
    Saved_Path_Settings = std::move(Path_Settings);
    Saved_Date = Game_Date;
    Saved_Empire_Count = Empire_Count;
    Saved_Random = Random_State;
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    Clear_Default_AI_Lists();
    Reset_Empires();
    Game_Options().Team_Mode = false;
  }
  void TearDown() override {
    Reset_Interface_Hooks();  // a test's recording hook must not outlive its captures
    Clear_Default_AI_Lists();
    Reset_Empires();
    Game_Options().Team_Mode = false;
    Random_State = Saved_Random;
    Empire_Count = Saved_Empire_Count;
    Game_Date = Saved_Date;
    Path_Settings = std::move(Saved_Path_Settings);
    Program_Folder = Saved_Program_Folder;
  }
  // A file of the AI folder, written as the game writes names.
  std::string Ai(const std::string& Name) const { return Program_Folder + "ai\\" + Name; }
  static const std::deque<TRecorded_Error_List>& Shown() { return Headless_Interface_Log().Error_Lists; }

  TTemp_Folder Tree;

private:
  std::string Saved_Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings;
  int32_t Saved_Date = 0;
  uint8_t Saved_Empire_Count = 0;
  uint32_t Saved_Random = 0;
};
