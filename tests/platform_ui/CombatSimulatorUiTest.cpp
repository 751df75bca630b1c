// A simulated combat in the tactical combat window, offscreen: the sides
// drawn by number in their group colours, the simulated colony by its
// sector type, a few turns fought through the window's hooks; and the
// game's own objects untouched. Screenshots go to the build folder
// (screenshots/).
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "combat/CombatWindowStandIn.h"
#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatFixtureGame.h"
#include "combat/CombatSimulation.h"
#include "combat/SectorCombat.h"
#include "foundation/MachineOptions.h"
#include "interface/CombatTactical.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"

namespace {

using namespace combat_fixture;
namespace fs = std::filesystem;

// Fixture that puts a three-empire game, its race pictures and quiet, fast combat options in place
// before each test, then takes them down again. Machine options, the current combat list and the
// screen size are global, so whatever a test changes there must be put back in TearDown.
class Simulated_Tactical_Combat : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Saved_Options = Machine_Options;
    Game = std::make_unique<TCombat_Fixture_Game>(3);
    // Linked before the loads below, which read their files from pictures/ under the program
    // folder.
    fs::create_directory_symlink(fs::path(ORQ_ASSETS_DIR) / "pictures", Game->Program_Path() / "pictures");
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Bitmaps().Load_Bitmap(Kind);
    // Slot 0 is blank so that the empire number indexes directly; empires 1 and 3 share a race and
    // so the same hull pictures.
    const char* Races[] = {"", "Aumrethi", "Corvash", "Aumrethi"};
    for (uint8_t E = 1; E <= 3; ++E) {
      Empires()[E]->Set_Race(Races[E]);
      const std::string Folder = Program_Folder + "pictures/races/" + Races[E] + "/" + Races[E];
      Cache_Picture_File(Frigate_Hull, E, Folder + "_Mini_Frigate.bmp");
      Cache_Picture_File(Fighter_Hull, E, Folder + "_Mini_Fighter.bmp");
    }
    Vehicle_Sizes[Frigate_Hull].Primary_Bitmap_Name = "Frigate";
    Vehicle_Sizes[Fighter_Hull].Primary_Bitmap_Name = "Fighter";
    Machine_Options.Fast_Tactical_Combat = true;
    Machine_Options.Animate_Combat_Movement = false;
    Machine_Options.Combat_Tactical_Center_On_Current_Ship = false;
    Machine_Options.Play_Sounds = false;
    Empires()[1]->Set_Home_System(Combat_System);
    Empires()[1]->Set_Start_Sector(Combat_Sector);
    Current_Player = 1;
  }
  void TearDown() override {
    // The simulation and the current list go while the game still exists; the options return only
    // after it is destroyed.
    End_Combat_Simulation();
    Set_Current_Combat_List(nullptr);
    Game.reset();
    Machine_Options = Saved_Options;
    // The test's last pass leaves the screen at 800 x 600.
    Set_Screen_Size(1024, 768);
    TPicture_Test::TearDown();
  }

  TMachine_Options Saved_Options;
  std::unique_ptr<TCombat_Fixture_Game> Game;
};

TEST_F(Simulated_Tactical_Combat, TheWindowShowsTheSidesByNumberAndFightsThroughItsHooks) {
  TPlanet& Home = TCombat_Fixture_Game::Colony(1, 500, "Hearth");
  Start_Combat_Simulation();
  Add_Simulation_Object(Home.Id, 4);
  // Every side gets one design from each empire, nine in all, so a piece's side is independent of
  // the empire that designed it.
  for (uint8_t Side : {1, 2, 3})
    for (uint16_t Design : {Game->Designs[1].Lancer, Game->Designs[2].Archer, Game->Designs[3].Lancer})
      Add_Simulation_Design(Design, Side);
  for (uint8_t Side = 1; Side <= 10; ++Side) Set_Simulation_Side_Computer(Side, true);

  int32_t Turns = 0;
  TScoped_Interface_Hooks Scope;
  Interface_Hooks().Show_Tactical_Combat = Window_Stand_In([&] {
    TCombat_List& List = *Current_Combat_List();
    // A failed ASSERT leaves only this lambda; Turns then stays 0 and the check after the run
    // fails too.
    ASSERT_TRUE(List.Simulation);
    EXPECT_EQ(List.Get_Empire_Name(4), "Race 4");
    EXPECT_EQ(List.Get_Empire_Colour(2), Get_Group_Colour(2));
    // Both passes continue the same combat: up to three turns at 1024, then up to three more at
    // 800, so Turns reaches six at most. If the combat ends early, the later pass still draws its
    // screenshot.
    for (const int32_t Width : {1024, 800}) {
      Set_Screen_Size(Width, Width == 1024 ? 768 : 600);
      Game_Settings->Set_Screen_Layout(Width, Width == 1024 ? 768 : 600);
      TDlg_Tactical_Combat Window(nullptr);
      Window.show();
      TCombat_Hooks Hooks;
      Window.Fill_Combat_Callbacks(Hooks);
      Window.Busy = true;
      for (int32_t I = 0; I < 3 && !Combat_Is_Over(List); ++I, ++Turns) Run_Combat_Turn(Hooks);
      Window.Busy = false;
      Window.Current_Empire = 1;
      // The view on the colony, where the sides meet.
      const TCombat_Piece& Colony = *List.Get_Piece(1);
      // Two squares in from the corner is the middle of a four-square-wide planet: a corner at
      // 12,2 centres on 14,4.
      Window.Center_View_On(Colony.X + 2, Colony.Y + 2);
      Window.Select_Piece(Colony.Piece_Id, true, true, false, nullptr);
      Window.Draw_Turn_Number();
      QApplication::processEvents();
      EXPECT_TRUE(Window.grab().save(QString::fromStdString(
          Ui_Test::Screenshot_Path("combat_simulated_tactical_" + std::to_string(Width) + ".png"))));
    }
    // Finished once, after the loop, because both windows share this list.
    Finish_Combat(List);
  });
  Run_Combat_Simulation(true, false);
  // Still 0 if the window's hook was never called.
  EXPECT_GT(Turns, 0);
  // The game's colony is as it was.
  EXPECT_EQ(Home.Get_Owner(), 1);
  EXPECT_EQ(Home.Get_Planet_Owner()->Population->Get_Total(), 500);
}

}  // namespace
