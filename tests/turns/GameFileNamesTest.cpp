// The names of a game's files are what games in progress find on disk: each
// kind pinned here for a plain name and one with two points.
#include "turns/GameFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace game_file_names_test {

struct TCase {
  const char* Game;
  std::string Turn, Orders, Last_Turn, Per_Player, Log, Combat, Lock;
};

TEST(GameFileNames, EveryKindOfFileIsNamedAfterTheGame) {
  const std::string S = "S\\";
  const TCase Cases[] = {
      {"campaign.gam", "S\\campaign.gam", "S\\campaign_0003.plr", "T\\campaign_lastturn.gam",
       "S\\campaign_3_24005.gam", "S\\campaign.gam_Log.trn", "S\\campaign.gam_Combat.cmb", "S\\campaign.lock"},
      {"x\\Orion.Test.gam", "S\\orion.gam", "S\\orion_0003.plr", "T\\orion_lastturn.gam", "S\\Orion_3_24005.gam",
       "S\\Orion.Test.gam_Log.trn", "S\\Orion.Test.gam_Combat.cmb", "S\\orion.lock"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Game);
    EXPECT_EQ(Turn_Game_File(S, C.Game), C.Turn);
    EXPECT_EQ(Orders_File(S, C.Game, 3), C.Orders);
    EXPECT_EQ(Last_Turn_File("T\\", C.Game), C.Last_Turn);
    EXPECT_EQ(Per_Player_Save_Name(S, C.Game, 3, 24005), C.Per_Player);
    EXPECT_EQ(Movement_Log_File(S, C.Game), C.Log);
    EXPECT_EQ(Turn_Combat_File(S, C.Game), C.Combat);
    EXPECT_EQ(Pending_Turn_File(C.Log), C.Log + ".next");
    EXPECT_EQ(Game_Lock_File(S, C.Game), C.Lock);
  }
  EXPECT_EQ(Autosave_Name(S, 24017), "S\\AUTOSAV7.GAM");
}

// The host replaces the turn file; every other name holding the game is a
// copy, unless it is named as an autosave.
TEST(GameFileNames, WhichFileIsTheGamesTurnFile) {
  const struct {
    const char* File;
    const char* Game;
    bool Turn_File, Autosave;
  } Cases[] = {
      {"campaign.gam", "campaign.gam", true, false},   {"x/CAMPAIGN.GAM", "campaign.gam", true, false},
      {"campaign.gam", "campaign", true, false},       {"campaign.old.gam", "campaign.gam", false, false},
      {"campaign.bak", "campaign.gam", false, false},  {"campaign", "campaign.gam", false, false},
      {"orion.gam", "Orion.Test.gam", true, false},    {"Orion.Test.gam", "Orion.Test.gam", false, false},
      {"AUTOSAV2.GAM", "campaign.gam", false, true},   {"autosav9.gam", "campaign.gam", false, true},
      {"autosav10.gam", "campaign.gam", false, false}, {"autosav2.bak", "campaign.gam", false, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.File);
    EXPECT_EQ(Is_Turn_Game_File(C.File, C.Game), C.Turn_File);
    EXPECT_EQ(Is_Autosave_Name(C.File), C.Autosave);
  }
}

// Copies beside a save: named and recognised through one prefix, in any case,
// and never another game's whose name ends in this one's.
TEST(GameFileNames, CopiesBesideASave) {
  EXPECT_EQ(Save_Copy_File("S\\Campaign.GAM", History_File_Name(1, THistory_File::Stats)),
            "S\\campaign_plr_1_stats.txt");
  EXPECT_EQ(Save_Copy_File("S/campaign.gam", History_File_Name(12, THistory_File::Events)),
            "S/campaign_plr_12_events.txt");
  EXPECT_EQ(History_File_Name(2, THistory_File::Log), "plr_2_log.txt");
  EXPECT_EQ(Save_Copy_Of("S\\campaign.gam", "CAMPAIGN_plr_1_stats.txt"), "plr_1_stats.txt");
  EXPECT_EQ(Save_Copy_Of("S\\game1.gam", "mygame1_plr_1_stats.txt"), "");
  EXPECT_EQ(Save_Copy_Of("S\\campaign.gam", "campaign_"), "");
  EXPECT_EQ(Save_Copy_Base("S\\x.gam"), "x");
  EXPECT_EQ(Save_Copy_Base("S\\.gam"), "");
}

}  // namespace game_file_names_test
