/*
 * Saves a small world under one master password, then loads a truncated copy over freshly reset
 * options to check that the failure restores what was there before. Loading the intact file
 * afterwards shows that a successful load does replace the options.
 */
#include "turns/GameFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"

namespace {

class Game_Load_Password : public setup_test::Setup_World {
protected:
  void SetUp() override {
    Setup_World::SetUp();
    Files.emplace(Temp.Path());
    Make_Systems(2);
    Link(1, 2);
    Make_Empires(2);
    Place_Players();
  }
  void TearDown() override {
    Files.reset();
    Setup_World::TearDown();
  }
  TTemp_Folder Temp;
  // Built on Temp's path and emptied in TearDown, so it goes before the base world is torn down
  // and before the folder itself.
  std::optional<TTest_Game_File_State> Files;
};

}  // namespace

// Fresh options stand for the default password without its hash. A load that
// fails part-way puts them back so: still the default password, not none.
TEST_F(Game_Load_Password, AFailedLoadPutsBackFreshOptionsWithTheDefaultPassword) {
  Game_Options().Set_Master_Password("gate");
  std::string Good = Temp.Path() + "Good.gam";
  ASSERT_TRUE(Save_Game(false, false, Good, false)) << Last_Game_File_Error();
  const std::filesystem::path Bad = Disk_Path(Temp.Path() + "Bad.gam");
  std::filesystem::copy_file(Disk_Path(Good), Bad);
  // The copy still exists but ends early; Good stays whole for the last load.
  std::filesystem::resize_file(Bad, std::filesystem::file_size(Bad) / 2);

  // From here "gate" is only in the saved files, so a match tells loaded options from restored
  // ones.
  Game_Options().Reset();
  ASSERT_TRUE(Game_Options().Check_Master_Password(Get_Default_Master_Password()));
  EXPECT_FALSE(Load_Game(Temp.Path() + "Bad.gam", false, true, false, false, false));
  EXPECT_TRUE(Game_Options().Has_Master_Password());
  EXPECT_TRUE(Game_Options().Check_Master_Password(Get_Default_Master_Password()));
  EXPECT_FALSE(Game_Options().Check_Master_Password(""));
  // Would match if the failed load left the saved game's password behind.
  EXPECT_FALSE(Game_Options().Check_Master_Password("gate"));
  EXPECT_TRUE(Verify_Password(Game_Options().Get_Master_Password(), Get_Default_Master_Password()));

  // A load that succeeds replaces them with the game's own.
  EXPECT_TRUE(Load_Game(Good, false, true, false, false, false)) << Last_Game_File_Error();
  EXPECT_TRUE(Game_Options().Check_Master_Password("gate"));
}
