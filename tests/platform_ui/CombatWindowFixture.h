/*
 * Each test runs against one combat list that SetUp opens and publishes as the current one. A test
 * first places pieces with Skirmish or Ship_Piece, then calls Open to build and show the window,
 * and reaches pieces through the ids kept from placing them. Options, sound player and current
 * list are global state, so TearDown undoes them for the next test.
 */
#pragma once
// The tactical combat window's test fixture, shared by the window tests:
// the three-empire combat fixture game with its pictures, flags in each
// empire's colour, the large screen layout, fast combat display and the
// sounds played recorded.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatFire.h"
#include "combat/CombatFixtureGame.h"
#include "foundation/MachineOptions.h"
#include "foundation/Scenarios.h"
#include "foundation/VehicleSizes.h"
#include "interface/CombatTactical.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"
#include "platform/Sound.h"

namespace combat_window_test {

using namespace combat_fixture;
namespace fs = std::filesystem;

class Tactical_Combat_Window : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    // Copied before the lines below change the options, so that TearDown can put them back.
    Saved_Options = Machine_Options;
    Game = std::make_unique<TCombat_Fixture_Game>(3);
    fs::create_directory_symlink(fs::path(ORQ_ASSETS_DIR) / "pictures", Game->Program_Path() / "pictures");
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Bitmaps().Load_Bitmap(Kind);
    // Index 0 is a filler because empires count from 1. Empires 1 and 3 share a race, so their
    // pictures come from the same files and the colour tells them apart.
    const char* Races[] = {"", "Aumrethi", "Corvash", "Aumrethi"};
    const TColour Colours_Of[] = {0, 0x3030E0, 0xE08030, 0x30C030};
    // Flags and the seeker cells beside them in each empire's colour.
    Bitmaps().Empire_Flags.Clear(400, 60);
    for (uint8_t E = 1; E <= 3; ++E) {
      Empires()[E]->Set_Race(Races[E]);
      Empires()[E]->Set_Color(Colours_Of[E]);
      Bitmaps().Empire_Flags.Canvas().Brush = TBrush{Colours_Of[E], TBrush_Style::Solid};
      // Each empire owns a strip 20 pixels high: empire 3 starts at (3 - 1) * 20 = 40 and ends at
      // the bitmap's height of 60.
      Bitmaps().Empire_Flags.Canvas().Fill_Rect(Bounds(0, (E - 1) * 20, 400, 20));
      const std::string Folder = Program_Folder + "pictures/races/" + Races[E] + "/" + Races[E];
      Cache_Picture_File(Frigate_Hull, E, Folder + "_Mini_Frigate.bmp");
      Cache_Picture_File(Fighter_Hull, E, Folder + "_Mini_Fighter.bmp");
    }
    Vehicle_Sizes[Frigate_Hull].Primary_Bitmap_Name = "Frigate";
    Vehicle_Sizes[Fighter_Hull].Primary_Bitmap_Name = "Fighter";
    Game_Settings->Set_Screen_Layout(1024, 768);
    Machine_Options.Fast_Tactical_Combat = true;
    Machine_Options.Animate_Combat_Movement = false;
    Machine_Options.Combat_Tactical_Center_On_Current_Ship = false;
    Machine_Options.Combat_Tactical_Show_Grid_Lines = false;
    Machine_Options.Play_Sounds = true;
    // Only the file name is kept, so tests can compare sounds without folders. The callback
    // captures this fixture and must be removed before it is destroyed.
    Set_Wave_Player([this](const std::string& Path, bool) { Sounds.push_back(File_Name_Part(Slash_Path(Path))); });
    TCombat_Fixture_Game::Open_Combat(List);
    Set_Current_Combat_List(&List);
  }
  void TearDown() override {
    Set_Wave_Player(nullptr);
    // The window goes first, while the list and game it was opened on still exist.
    Window.reset();
    Set_Current_Combat_List(nullptr);
    List.Clear();
    Game.reset();
    Machine_Options = Saved_Options;
    // A test may have switched to another size, such as 800 x 600.
    Set_Screen_Size(1024, 768);
    TPicture_Test::TearDown();
  }

  uint16_t Ship_Piece(uint16_t Design, uint8_t Owner, int32_t X, int32_t Y) {
    return TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Build(Design, Owner), X, Y);
  }
  // Two Lancers face to face, an Archer, a colony of empire 2.
  void Skirmish() {
    Lancer_1 = Ship_Piece(Game->Designs[1].Lancer, 1, 3, 3);
    Lancer_2 = Ship_Piece(Game->Designs[2].Lancer, 2, 8, 3);
    Archer = Ship_Piece(Game->Designs[3].Archer, 3, 6, 9);
    Planet = TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Colony(2, 500, "Veyra II"), 12, 2);
  }
  // The reference holds until Window is reset or Open is called again.
  TDlg_Tactical_Combat& Open() {
    Window = std::make_unique<TDlg_Tactical_Combat>(nullptr);
    Window->show();
    QApplication::processEvents();
    return *Window;
  }
  // The id must belong to a piece still in the list, as the pointer is dereferenced unchecked.
  TCombat_Piece& Piece(uint16_t Id) { return *List.Find_Piece(Id); }
  void Shot(const std::string& Name) {
    EXPECT_TRUE(Window->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path(Name))));
  }
  // The shot records the engine hands over.
  static TFiring_Results Beam(const TCombat_Piece& From, const TCombat_Piece& At, bool Hit) {
    TFiring_Results R;
    R.Attacker_Id = From.Piece_Id;
    R.Target_Id = At.Piece_Id;
    R.Target_X = At.X;
    R.Target_Y = At.Y;
    R.Target_Is_Large = At.Is_Large();
    R.Target_Width = At.Get_Width();
    R.Target_Height = At.Get_Height();
    R.Target_Owner = At.Owner;
    R.Hit = Hit;
    R.No_Shot = false;
    R.Display_Type = 2;
    R.Display_Picture = 1;
    R.Sound = "beam.wav";
    R.Mounts.Add(1);
    return R;
  }

  TMachine_Options Saved_Options;
  std::unique_ptr<TCombat_Fixture_Game> Game;
  TCombat_List List;
  std::unique_ptr<TDlg_Tactical_Combat> Window;
  std::vector<std::string> Sounds;
  // Zero until Skirmish fills them.
  uint16_t Lancer_1 = 0, Lancer_2 = 0, Archer = 0, Planet = 0;
};


}  // namespace combat_window_test
