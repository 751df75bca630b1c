#pragma once
// Every test process keeps its settings stores in a folder of its own, so
// no test ever reads or writes the real user's settings, whichever unit
// loads or saves them: a test that turns a machine option off and closes a
// dialog that saves the options would otherwise leave it off for the
// player's next game. Each test program registers it once.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"

class TSettings_Store_Environment : public ::testing::Environment {
public:
  void SetUp() override {
    std::string Pattern = (std::filesystem::temp_directory_path() / "orq-store-XXXXXX").string();
    if (mkdtemp(Pattern.data()) == nullptr) FAIL() << "cannot make a temporary folder";
    Folder = Pattern;
    Set_Settings_Store_Folder(Folder);
  }
  void TearDown() override {
    Set_Settings_Store_Folder(Folder + "/ended");
    std::error_code Ec;
    std::filesystem::remove_all(Folder, Ec);
  }

private:
  std::string Folder;
};
