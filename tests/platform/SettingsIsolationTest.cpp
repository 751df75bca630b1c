// Each test starts from the same settings: what one test stores, and the
// machine options it changes, are gone for the next.
#include <gtest/gtest.h>

#include <string>

#include "foundation/MachineOptions.h"
#include "platform/ChildTestRun.h"
#include "platform/SettingsStore.h"

namespace {

// Run in a child process, in this order, by the test below.
TEST(Settings_Isolation_Child, DISABLED_SavesMachineOptions) {
  Machine_Options.Music_Volume = 37;
  Machine_Options.Last_Saved_Game_Name = "left behind";
  Save_Machine_Options();
  TSettings_Store Store("Elsewhere", "Other");
  Store.Write_Text("Left", "behind");
  ASSERT_TRUE(Store.Flush());
}

TEST(Settings_Isolation_Child, DISABLED_StartsFromTheSameSettings) {
  EXPECT_EQ(Machine_Options, TMachine_Options());
  Load_Machine_Options();
  EXPECT_EQ(Machine_Options.Music_Volume, 100) << "read back from the store";
  EXPECT_FALSE(TSettings_Store(Machine_Options_Organisation, Machine_Options_Application).Exists());
  EXPECT_FALSE(TSettings_Store("Elsewhere", "Other").Exists());
}

TEST(Settings_Isolation, ATestThatSavesMachineOptionsLeavesTheNextTestsAsTheyWere) {
  const TChild_Test_Run Run = Run_Child_Tests("Settings_Isolation_Child.*");
  EXPECT_EQ(Run.Exit_Code, 0) << Run.Output;
  EXPECT_NE(Run.Output.find("[       OK ] Settings_Isolation_Child.DISABLED_SavesMachineOptions"), std::string::npos)
      << Run.Output;
  EXPECT_NE(Run.Output.find("[       OK ] Settings_Isolation_Child.DISABLED_StartsFromTheSameSettings"),
            std::string::npos)
      << Run.Output;
}

}  // namespace
