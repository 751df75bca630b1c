#pragma once
// What a test that saves and loads whole games changes outside its world:
// the machine's settings store points into the test's temporary folder, and
// the save scrambling and victory conditions start and end clean.
#include <string>

#include "empires/VictoryConditions.h"
#include "foundation/Io.h"
#include "platform/SettingsStore.h"

class TTest_Game_File_State {
public:
  explicit TTest_Game_File_State(const std::string& Temp_Folder) : Saved_Store(Get_Settings_Store_Folder()) {
    Set_Settings_Store_Folder(Temp_Folder + "store");
    Reset_Scramble_State();
    Reset_Victory_Conditions();
  }
  ~TTest_Game_File_State() {
    Reset_Victory_Conditions();
    Reset_Scramble_State();
    Set_Settings_Store_Folder(Saved_Store);
  }
  TTest_Game_File_State(const TTest_Game_File_State&) = delete;
  TTest_Game_File_State& operator=(const TTest_Game_File_State&) = delete;

private:
  std::string Saved_Store;
};
