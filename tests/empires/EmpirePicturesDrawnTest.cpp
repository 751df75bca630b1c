#include "empires/EmpirePictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "platform/TempFolder.h"

namespace {

class EmpirePicturesDrawn : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    Reset_Empires();
    Reset_Game_Options();
    Empire_Count = 3;
    Saved_Folder = Program_Folder;
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Tree.Write("pictures/races/Beta/Beta_Main.bmp", "");
    Tree.Write("pictures/races/Beta/Beta_Pop_Portrait.bmp", "");
  }
  void TearDown() override {
    Path_Settings.reset();
    Program_Folder = Saved_Folder;
    Reset_Empires();
    Reset_Game_Options();
    Empire_Count = 0;
  }
  TTemp_Folder Tree;
  std::string Saved_Folder;
};

}  // namespace

// A run that draws no pictures (a host turn) picks each empire's picture set
// as a drawing run does, the fallback to a free race included, and reads no
// picture file; the setting goes back when its scope ends.
TEST_F(EmpirePicturesDrawn, AnUndrawnRunPicksThePictureSetAndReadsNoPicture) {
  TEmpire& E = Empires().Create(1);
  E.Set_Race("Missing");
  {
    const TEmpire_Pictures_Drawn_Scope Undrawn(false);
    E.Load_Pictures(false);
    E.Load_Hull_Mini_Pictures();
    EXPECT_EQ(E.Race_Picture_Set, "beta");
    EXPECT_TRUE(Headless_Interface_Log().Calls.empty()) << Headless_Interface_Log().Calls.front();
  }
  EXPECT_TRUE(Empire_Pictures_Drawn());
  E.Race_Picture_Set.clear();
  E.Load_Pictures(true);
  EXPECT_EQ(E.Race_Picture_Set, "beta");
  const auto& Calls = Headless_Interface_Log().Calls;
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_NE(Calls[0].find("beta_main.bmp"), std::string::npos) << Calls[0];
}
