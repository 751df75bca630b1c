// The editor's main road: a map generated and saved by the editor, with
// specific and common starting points, loads unchanged in a fresh editor
// and in the game, each in a fresh process; a new game set up on it
// through the start menu's New Game and the game's setup screen places the
// empires on its starting points; and the map the game's setup screen
// saves loads in the editor.
//
// The fresh processes are this test program run again on one disabled test
// each (Map_Editor_Road_Child), over the program folder the parent made.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MapEditorTestSupport.h"
#include "dialogs/FileDialogDriving.h"
#include "empires/Empire.h"
#include "galaxy/SpaceObject.h"
#include "interface/FrmTactical.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/ProgramMain.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "source_music/DSMixer.h"

namespace {

using namespace Map_Editor_Test;

constexpr const char* Folder_Variable = "ORQMAP_ROAD_FOLDER";

// The places the parent sets: player 1 and player 2 each a specific
// starting point, and one common point.
struct TPlace {
  uint8_t System;
  uint8_t Sector;
};
constexpr TPlace Player_1_Place{2, 30};
constexpr TPlace Player_2_Place{3, 100};
constexpr TPlace Common_Place{4, 60};

// Runs one disabled test of this program in a fresh process over Folder.
int Run_Child(const std::string& Test, const std::string& Folder, std::string& Output) {
  return Map_Editor_Test::Run_Child("Map_Editor_Road_Child", Test, Folder_Variable, Folder, Output);
}

std::string Road_Folder() { return Child_Folder(Folder_Variable); }

void Set_Point(TFrm_Map_Main& Main, TPlace Place, int32_t Player) {
  Selected_System = Place.System;
  Selected_Sector = Place.Sector;
  if (Player == 0) {
    Main.Mnu_File_Starting_Points_CommonClick();
    return;
  }
  Ui_Test::When_Showing<TDlg_Select_Player>([Player](TDlg_Select_Player* Dialog) {
    Dialog->lst_players->setCurrentRow(Player - 1);
    Click(Dialog->btn_ok);
  });
  Main.Mnu_File_Starting_Points_SpecificClick();
}

TEST(Map_Editor_Road, TheEditorsMapLoadsInAFreshEditorAndTheGamePlaysIt) {
  TEditor_World World;
  TScripted_Boxes Boxes;
  TFrm_Map_Main& Main = World.Open();
  Random_State = 11;
  Generate(Main, 1);
  ASSERT_GE(System_List().Count(), 4);
  Set_Point(Main, Player_1_Place, 1);
  Set_Point(Main, Player_2_Place, 2);
  Set_Point(Main, Common_Place, 0);
  ASSERT_EQ(System_List().Player_Start_Systems.Count(), 2);
  ASSERT_EQ(System_List().Open_Start_Systems.Count(), 1);
  Boxes.File(World.Map_Path("road.map"));
  Main.Mnu_File_SaveClick();
  ASSERT_FALSE(Main.Is_Modified());
  const std::string Digest = Map_Digest();
  std::ofstream(World.Tree.Path() + "road.digest", std::ios::binary) << Digest;

  std::string Output;
  EXPECT_EQ(Run_Child("Fresh_Editor_Loads_The_Map", World.Tree.Path(), Output), 0) << Output;
  EXPECT_EQ(Run_Child("Game_Plays_The_Map", World.Tree.Path(), Output), 0) << Output;

  // The map the game's setup screen saved loads in the editor.
  Boxes.Seen.clear();
  Main.Mnu_File_ClearClick();
  ASSERT_TRUE(File_Exists(World.Map_Path("game.map")));
  Boxes.File(World.Map_Path("game.map"));
  Main.Mnu_File_LoadClick();
  EXPECT_EQ(Map_Digest(), Digest);
  ASSERT_EQ(Boxes.Seen.size(), 1u) << "nothing went wrong";
}

// --- the fresh processes -------------------------------------------------------------------------

TEST(Map_Editor_Road_Child, DISABLED_Fresh_Editor_Loads_The_Map) {
  const std::string Folder = Road_Folder();
  ASSERT_FALSE(Folder.empty());
  TScripted_Boxes Boxes;
  std::string Loaded;
  int32_t Exit_Code = -1;
  EXPECT_TRUE(Run_And_Look(
      Folder,
      [&](TFrm_Map_Main& Main) {
        EXPECT_EQ(System_List().Count(), 0);
        Boxes.File(Folder + "maps/road.map");
        Main.Mnu_File_LoadClick();
        Loaded = Map_Digest();
        EXPECT_FALSE(Main.Is_Modified());
      },
      Exit_Code));
  EXPECT_EQ(Exit_Code, 0);
  EXPECT_EQ(Loaded, Read_File(Folder + "road.digest"));
  ASSERT_EQ(Boxes.Seen.size(), 1u) << "only the file choice";
}

TEST(Map_Editor_Road_Child, DISABLED_Game_Plays_The_Map) {
  const std::string Folder = Road_Folder();
  ASSERT_FALSE(Folder.empty());
  Quiet_Game_Process(Folder);
  File_Dialog_Test::TFile_Dialog_Answers Answers([&Folder](const std::string& Title) {
    if (Title == "Load Map") return Folder + "maps/road.map";
    if (Title == "Save Map") return Folder + "maps/game.map";
    return std::string();
  });
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Setup_Test::Choose_In_Start_Menu(TDlg_Start_Menu::Btn_New_Game);
  std::string Loaded;
  Setup_Test::Begin_When_Setup_Shows([&](TDlg_Game_Setup& Setup) {
    Setup_Test::Click_Button(Setup.Get_Page_Tabs(), 1, 1);
    Setup_Test::Click_Button(Setup.Map_Buttons, 2, 1);  // Load Map
    EXPECT_FALSE(Setup.Map_Pending());
    Loaded = Map_Digest();
    Setup_Test::Click_Button(Setup.Map_Buttons, 3, 1);  // Save Map
  });
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [&Folder] { return Program_Main(Folder); },
      [](TFrm_Tactical& Main) {
        // Computer empires join the human: more empires than points.
        ASSERT_GE(Empire_Count, 4);
        const auto Home_Of = [](int32_t Player) { return Empires().Get(Player)->Home_System; };
        const auto Home_Planet_At = [](int32_t Player, TPlace Place) {
          const TSpace_Object* Planet = System_List().Get_Planet_At(Place.System, Place.Sector);
          return Planet != nullptr && Planet->Get_Owner() == Player;
        };
        // A specific point for players 1 and 2, the one common point for the
        // first without one, and none left for the next.
        EXPECT_EQ(Home_Of(1), Player_1_Place.System);
        EXPECT_TRUE(Home_Planet_At(1, Player_1_Place));
        EXPECT_EQ(Home_Of(2), Player_2_Place.System);
        EXPECT_TRUE(Home_Planet_At(2, Player_2_Place));
        EXPECT_EQ(Home_Of(3), Common_Place.System);
        EXPECT_TRUE(Home_Planet_At(3, Common_Place));
        for (int32_t Player = 4; Player <= Empire_Count; ++Player) {
          EXPECT_NE(Home_Of(Player), 0) << "empire " << Player << " placed";
          EXPECT_FALSE(Home_Planet_At(Player, Common_Place));
        }
        EXPECT_EQ(Current_System, Player_1_Place.System);
        EXPECT_FALSE(Main.Is_Map_Hidden());
        EXPECT_TRUE(Main.Backing().Save_To_Png(Ui_Test::Screenshot_Path("orqmap_map_in_game.png")));
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
  EXPECT_EQ(Loaded, Read_File(Folder + "road.digest"));
  TDSMixer::Set_Device_Opener(nullptr);
}

}  // namespace
