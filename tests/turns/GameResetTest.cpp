// Clearing a game before the next: every part of the old game goes, the
// victory conditions are back to their defaults, and the game options go
// only when asked.
#include <gtest/gtest.h>

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "turns/GameReset.h"
#include "turns/RandomEvents.h"

namespace game_reset_test {

class Game_Reset : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    Saved_Date = Game_Date;
    Saved_Turn = Turn_Counter;
  }
  void TearDown() override {
    Clear_Game(true);
    Game_Date = Saved_Date;
    Turn_Counter = Saved_Turn;
  }

  // A game well under way: a design, a system with a star, two empires, a
  // pending event, a victory already won with every condition changed, a
  // late date and the options of its setup.
  void Play_A_Game() {
    TVehicle_Design Design;
    Design.Set_Owner(1);
    Design.Set_Name("Old Scout");
    Vehicle_Designs.Add_Design(Design);
    System_List().Create_Systems(2);
    TStar Star;
    Star.Set_Location(1, 84);
    Space_Object_List().Add_Object(Star);
    Empires().Create(1);
    Empires().Create(2);
    Empire_Count = 2;
    ASSERT_TRUE(External_Events().Add_Pending_Event(3, 24100, 1, 0, 84, 1));
    TVictory_Conditions& V = Victory_Conditions();
    V.Score_On = V.Date_On = V.Ratio_On = V.Tech_On = V.Peace_On = V.Delay_On = true;
    V.Score_Value = 5;
    V.Date_Value = 6;
    V.Ratio_Percent = 7;
    V.Tech_Percent = 8;
    V.Peace_Turns = 9;
    V.Peace_Counter = 4;
    V.Delay_Turns = 3;
    V.Game_Over = true;
    Game_Date = 24531;
    Turn_Counter = 898;
    Game_Options().Computer_Difficulty = 3;
    Game_Options().Game_File_Name = "old_campaign";
  }

  int32_t Saved_Date = 0;
  int32_t Saved_Turn = 0;
};

TEST_P(Game_Reset, NothingOfTheOldGameStaysAndTheOptionsGoOnlyWhenAsked) {
  const bool With_Options = GetParam();
  Play_A_Game();
  ASSERT_FALSE(HasFatalFailure());
  Clear_Game(With_Options);

  EXPECT_EQ(Vehicle_Designs.Get_Count(), 0);
  EXPECT_EQ(Space_Object_List().Count(), 0);
  EXPECT_EQ(System_List().Count(), 0);
  EXPECT_EQ(Empire_Count, 0);
  for (int32_t P = 1; P <= Max_Empires; ++P) EXPECT_EQ(Empires()[P], nullptr) << P;
  EXPECT_EQ(External_Events().Count_Busy_Slots(), 0);
  EXPECT_EQ(Game_Date, 24000);
  EXPECT_EQ(Turn_Counter, 367);

  const TVictory_Conditions& V = Victory_Conditions();
  const TVictory_Conditions Defaults;
  EXPECT_FALSE(V.Game_Over);
  EXPECT_FALSE(V.Score_On || V.Date_On || V.Ratio_On || V.Tech_On || V.Peace_On || V.Delay_On);
  EXPECT_EQ(V.Score_Value, Defaults.Score_Value);
  EXPECT_EQ(V.Date_Value, Defaults.Date_Value);
  EXPECT_EQ(V.Ratio_Percent, Defaults.Ratio_Percent);
  EXPECT_EQ(V.Tech_Percent, Defaults.Tech_Percent);
  EXPECT_EQ(V.Peace_Turns, Defaults.Peace_Turns);
  EXPECT_EQ(V.Peace_Counter, 0);
  EXPECT_EQ(V.Delay_Turns, Defaults.Delay_Turns);

  if (With_Options) {
    EXPECT_EQ(Game_Options().Computer_Difficulty, 2);
    EXPECT_EQ(Game_Options().Game_File_Name, "");
  } else {
    EXPECT_EQ(Game_Options().Computer_Difficulty, 3);
    EXPECT_EQ(Game_Options().Game_File_Name, "old_campaign");
  }
}

INSTANTIATE_TEST_SUITE_P(Options, Game_Reset, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "AndOptions" : "KeepingOptions"; });

}  // namespace game_reset_test
