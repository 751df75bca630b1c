// Host turns of a small real game whose empires are played by their
// ministers, with the shipped AI scripts: both passes run for every empire,
// every orders pass before every construction pass, and the turn completes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "empires/PlanetOwner.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"

using namespace setup_test;

namespace {

// Three empires in a chain of three systems: two computer players and a
// human who sends no orders, so his ministers stand in for the turn.
class Minister_Host_Turn : public Setup_World {
protected:
  // The races' own scripts lie beside their pictures, as the build lays
  // them out.
  static void SetUpTestSuite() {
    Setup_World::SetUpTestSuite();
    const std::filesystem::path Pictures = Program_Folder + "pictures";
    std::filesystem::create_directories(Pictures);
    if (!std::filesystem::exists(Pictures / "races"))
      std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_SOURCE_DIR) / "race_ai" / "races",
                                                Pictures / "races");
  }

  void SetUp() override {
    Setup_World::SetUp();
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Temp.Path() + "store");
    Reset_Scramble_State();
    Reset_Victory_Conditions();
    Make_Systems(3);
    Link(1, 2);
    Link(2, 3);
    Make_Empires(3);
    Empire(1).Set_Race("Aumrethi");
    Empire(2).Set_Race("Corvash");
    // Computer players before their set-up, which gives them the
    // stratagems of their scripts.
    for (uint8_t P = 1; P <= 2; ++P) {
      Empire(P).Computer_Controlled = true;
      Empire(P).Ministers->Switch_All_On();
    }
    Place_Players();
    Game_Date = 24000;
    Turn_Counter = 0;
    Current_Player = 0;
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Play_Style = 2;
    Game_Options().Save_Folder = Temp.Path();
    Game_Options().Game_File_Name = "Council";
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    TMinisters::Free_Working_Lists();
    Reset_Minister_Links();
    Clear_AI_Settings();
    Clear_AI_Fleet_Settings();
    Reset_Victory_Conditions();
    Reset_Scramble_State();
    Set_Settings_Store_Folder(Saved_Store);
    Setup_World::TearDown();
  }

  // Records each minister call and each mind step as "player:what".
  void Record_Passes() {
    Minister_Links().Run_Minister = [this](uint8_t Player, int32_t Number) {
      Calls.push_back(std::to_string(Player) + ":" + std::to_string(Number));
    };
    Minister_Links().Step_Mind = [this](uint8_t Player) {
      Calls.push_back(std::to_string(Player) + ":mind");
      Settings_Files.push_back(Slash_Path(Loaded_AI_Settings_File()));
    };
  }

  TTemp_Folder Temp;
  std::string Saved_Store;
  std::vector<std::string> Calls;
  std::vector<std::string> Settings_Files;  // loaded when each mind stepped
};

// The ministers of each pass in their running order, as switch numbers.
std::vector<std::string> Orders_Pass(uint8_t Player) {
  std::vector<std::string> Calls{std::to_string(Player) + ":mind"};
  for (int32_t N : {7, 25, 13, 15, 24, 14, 20, 21, 17, 16, 18, 19, 9, 8, 10, 11, 22})
    Calls.push_back(std::to_string(Player) + ":" + std::to_string(N));
  return Calls;
}
std::vector<std::string> Construction_Pass(uint8_t Player, bool Fifth_Date) {
  std::vector<std::string> Calls;
  std::vector<int32_t> Numbers{1, 3, 4, 5, 6};
  if (!Fifth_Date) Numbers.push_back(12);
  Numbers.insert(Numbers.end(), {2, 12});
  for (int32_t N : Numbers) Calls.push_back(std::to_string(Player) + ":" + std::to_string(N));
  return Calls;
}

TEST_F(Minister_Host_Turn, EveryOrdersPassRunsBeforeEveryConstructionPassAndTheTurnCompletes) {
  Record_Passes();
  for (int32_t Turn = 1; Turn <= 5; ++Turn) {
    SCOPED_TRACE(Turn);
    Calls.clear();
    Settings_Files.clear();
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
    EXPECT_EQ(Game_Date, 24000 + Turn);
    EXPECT_TRUE(File_Exists(Name));

    std::vector<std::string> Expected;
    for (uint8_t P = 1; P <= 3; ++P) {
      const std::vector<std::string> Pass = Orders_Pass(P);
      Expected.insert(Expected.end(), Pass.begin(), Pass.end());
    }
    for (uint8_t P = 1; P <= 3; ++P) {
      const std::vector<std::string> Pass = Construction_Pass(P, Game_Date % 5 == 0);
      Expected.insert(Expected.end(), Pass.begin(), Pass.end());
    }
    EXPECT_EQ(Calls, Expected);

    EXPECT_EQ(AI_Working_Lists(), nullptr) << "each construction pass frees the lists";
    for (uint8_t P = 1; P <= 3; ++P) {
      const TMinisters& M = *Empire(P).Ministers;
      EXPECT_GE(M.Own_Colony_Count, 1) << P;
      EXPECT_GT(M.Income[1], 0) << P;
    }
    // Each empire played by its own race's settings, the human's race
    // having none of its own by the default ones.
    ASSERT_EQ(Settings_Files.size(), 3u);
    EXPECT_NE(Settings_Files[0].find("races/aumrethi/aumrethi_ai_settings.txt"), std::string::npos) << Settings_Files[0];
    EXPECT_NE(Settings_Files[1].find("races/corvash/corvash_ai_settings.txt"), std::string::npos) << Settings_Files[1];
    EXPECT_NE(Settings_Files[2].find("ai/default_ai_settings.txt"), std::string::npos) << Settings_Files[2];
    // The absent human gets his own switches back.
    EXPECT_FALSE(Empire(3).Ministers->Any_Minister_On());
    EXPECT_FALSE(Empire(3).Ministers->AI_Takes_Over);
  }
  EXPECT_EQ(Shown_Error_Lines(), std::vector<std::string>{});
}

// An absent player who forbade changes while away: his ministers stand in,
// bring their picture and mind up to date, and change nothing.
TEST_F(Minister_Host_Turn, AnAbsentPlayerWhoForbidsChangesOnlyHasHisMindStepped) {
  Empire(3).Ministers->No_AI_Changes_When_Absent = true;
  Record_Passes();
  std::string Name;
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  std::vector<std::string> Expected;
  for (uint8_t P = 1; P <= 2; ++P) {
    const std::vector<std::string> Pass = Orders_Pass(P);
    Expected.insert(Expected.end(), Pass.begin(), Pass.end());
  }
  Expected.push_back("3:mind");
  for (uint8_t P = 1; P <= 2; ++P) {
    const std::vector<std::string> Pass = Construction_Pass(P, false);
    Expected.insert(Expected.end(), Pass.begin(), Pass.end());
  }
  EXPECT_EQ(Calls, Expected);
  EXPECT_GT(Empire(3).Ministers->Income[1], 0);
  EXPECT_GE(Empire(3).Ministers->Own_Colony_Count, 1);
}

// A rival's colony is worth the foreign strength in its sector plus its
// whole ground defence, population included, not only its troops.
TEST_F(Minister_Host_Turn, EnemyColoniesCountTheirWholeGroundDefence) {
  for (int32_t S = 1; S <= 3; ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
  Empire(1).Set_AI_Difficulty(2);  // every random chance says yes
  Empire(1).Ministers->Build_Working_Lists();
  const TAI_Working_Lists& L = *AI_Working_Lists();
  ASSERT_EQ(L.AI_Enemy_Colonies.Count(), 2);
  for (int32_t I = 1; I <= 2; ++I) {
    const auto& Entry = *L.AI_Enemy_Colonies.Get_Entry(I);
    TSpace_Object& Planet = Object(Entry.Object_Id);
    const TPlanet_Owner& Colony = *Planet.Get_Planet_Owner();
    ASSERT_GT(Colony.Population->Get_Total(), 100) << "a fixture home world has people";
    double Foreign = 0.0;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (X->Get_Owner() != 1 && X->System == Planet.System && X->Sector == Planet.Sector)
        Foreign += X->Get_Combat_Strength();
    EXPECT_DOUBLE_EQ(Entry.Value, Foreign + Colony.Get_Defense_Strength(false)) << Planet.Get_Owner();
  }
}

}  // namespace
