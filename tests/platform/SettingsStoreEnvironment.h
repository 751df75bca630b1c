#pragma once
// Every test keeps its settings stores in a folder of its own, so no test
// ever reads or writes the real user's settings, whichever unit loads or
// saves them, and no test sees what another stored: a test that turns a
// machine option off and closes a dialog that saves the options would
// otherwise leave it off for the player's next game, or for the next test.
// Each test also starts from the machine options the program started with.
// Each test program registers the environment once.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "foundation/MachineOptions.h"
#include "platform/SettingsStore.h"

class TSettings_Store_Environment : public ::testing::Environment {
public:
  void SetUp() override {
    std::string Pattern = (std::filesystem::temp_directory_path() / "orq-store-XXXXXX").string();
    if (mkdtemp(Pattern.data()) == nullptr) FAIL() << "cannot make a temporary folder";
    Folder = Pattern;
    // Outside a test (another environment's set-up) stores go here.
    Set_Settings_Store_Folder(Folder + "/outside-tests");
    Starting_Options = Machine_Options;
    if (Per_Test == nullptr) {
      Per_Test = new TPer_Test(*this);
      ::testing::UnitTest::GetInstance()->listeners().Append(Per_Test);
    }
  }
  void TearDown() override {
    delete ::testing::UnitTest::GetInstance()->listeners().Release(Per_Test);
    Per_Test = nullptr;
    Set_Settings_Store_Folder(Folder + "/ended");
    std::error_code Ec;
    std::filesystem::remove_all(Folder, Ec);
  }

private:
  // Before each test: an empty folder of its own (a new name each time, so
  // that nothing cached under an old file name is read again) and the
  // starting machine options; after it, the folder is removed.
  class TPer_Test : public ::testing::EmptyTestEventListener {
  public:
    explicit TPer_Test(TSettings_Store_Environment& Environment) : Owner(Environment) {}
    void OnTestStart(const ::testing::TestInfo&) override {
      Test_Folder = Owner.Folder + "/test-" + std::to_string(++Count);
      Set_Settings_Store_Folder(Test_Folder);
      Machine_Options = Owner.Starting_Options;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
      Set_Settings_Store_Folder(Owner.Folder + "/outside-tests");
      Machine_Options = Owner.Starting_Options;
      std::error_code Ec;
      std::filesystem::remove_all(Test_Folder, Ec);
    }

  private:
    TSettings_Store_Environment& Owner;
    std::string Test_Folder;
    int32_t Count = 0;
  };

  std::string Folder;
  TMachine_Options Starting_Options;
  TPer_Test* Per_Test = nullptr;
};
