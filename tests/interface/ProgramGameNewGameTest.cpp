// A new game started by the main window over the movement tests' world,
// whose component table has numbers nothing was put in: every empire is
// placed at a home and set up.
#include <gtest/gtest.h>

#include "empires/Empire.h"
#include "foundation/ShipComponents.h"
#include "interface/MainWindowWorld.h"

namespace {

using main_window_test::Main_Window_World;

TEST_F(Main_Window_World, ANewGameOverAComponentTableWithGapsPlacesEveryEmpire) {
  bool Gap = false;
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) Gap = Gap || Ship_Components.Find(N) == nullptr;
  ASSERT_TRUE(Gap) << "the world's component table has no empty number to show the fault";
  ASSERT_GE(Empire_Count, 2);
  Game_Date = 24137;
  Turn_Counter = 12;
  Game_Random_Seed = 4321;
  ASSERT_NO_THROW(Main->Start_New_Game(false, true));
  EXPECT_EQ(Game_Date, 24000);
  EXPECT_EQ(Turn_Counter, 367);
  EXPECT_EQ(Current_Player, 0);
  EXPECT_EQ(Game_Random_Seed, 4321) << "the galaxy was kept, so its seed stays";
  for (int32_t Player = 1; Player <= Empire_Count; ++Player) {
    const TEmpire* Empire = Empires().Get(Player);
    ASSERT_NE(Empire, nullptr);
    EXPECT_NE(Empire->Home_System, 0) << "empire " << Player;
  }
}

}  // namespace
