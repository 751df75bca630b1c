/*
 * Puts a real TFrm_Tactical over the galaxy of the movement fixture, so that tests can click
 * sectors, build fleets and colonies, and read the resulting orders back as text. SetUp swaps the
 * program folder, path settings and machine options for test values, builds the window and the
 * world, and then shows the window; TearDown destroys the window before the world and puts the
 * saved values back. Clicks go straight to the window's press handler at points worked out from
 * Game_Settings, so they follow the layout in use. The helpers and the window share the globals
 * for the current player, system and sector.
 */
#pragma once
// The real main window over the movement tests' world: real ships and
// designs of two empires in two explored systems, the generated pictures
// of the build folder, in the large or the small screen layout. Dialogs
// and pickers answer through the command-dialog links the test sets.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "galaxy/SpaceObject_Planet.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/ObjectCycling.h"
#include "interface/ReportOverlay.h"
#include "interface/TacticalCommands.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "source_music/DSMixer.h"
#include "turns/MovementWorld.h"

namespace main_window_test {

using namespace ship_test;

inline const std::string Shots = std::string(ORQ_ASSETS_DIR) + "/screenshots/";

// The ids of a dialog's word list, in order.
inline std::vector<uint16_t> Listed(const TWordList& List) {
  std::vector<uint16_t> Out;
  for (int32_t N = 1; N <= List.Count(); ++N) Out.push_back(List.Get(N));
  return Out;
}

class Main_Window_World : public movement_test::Movement_World {
protected:
  virtual bool Large() const { return true; }

  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    Set_Screen_Size(Large() ? 1024 : 800, Large() ? 768 : 600);
    Saved_Folder = Program_Folder;
    // Moving the settings out leaves the global null until the new object is assigned.
    // Program_Folder is changed in between, so the new TPath_Settings is built with the test's
    // folder already in place.
    Saved_Paths = std::move(Path_Settings);
    Program_Folder = Executable_Folder();
    Path_Settings = std::make_unique<TPath_Settings>();
    Saved_Machine = Machine_Options;
    Machine_Options.Animate_Normal_Movement = false;
    Machine_Options.Play_Sounds = false;
    // Constructed before the world exists; sizing, Setup_Screen and showing wait until the systems
    // and picture sheets are there.
    Main = new TFrm_Tactical();
    Movement_World::SetUp();
    Install_Picture_Hooks();
    Path_Settings->Load_Path_File();
    for (int32_t Kind = 1; Kind <= 25; ++Kind) EXPECT_TRUE(Game_Bitmaps->Load_Bitmap(Kind)) << "sheet " << Kind;
    for (int32_t S = 1; S <= System_List().Count(); ++S) {
      System_List().Get_System(S)->Background_Bitmap = "starmap.bmp";
      System_List().Get_System(S)->Set_Name(S == 1 ? "Veyra" : "Oskan");
    }
    Main->Set_Client_Size(Screen_Width(), Screen_Height());
    Main->Setup_Screen();
    Current_Player = 1;
    Current_System = 1;
    Current_Sector = No_Sector;
    Cycling_State() = TCycling_State{};
    Close_Order_Prompt();
    Main->Set_Window_Visible(true);
    // Emptied after the window is shown, so a test reads just the entries that its own actions
    // cause.
    Headless_Interface_Log().Clear();
    std::filesystem::create_directories(Shots);
  }
  void TearDown() override {
    Close_Order_Prompt();
    Location_Pick_Active = false;
    delete Main;
    Main = nullptr;
    // Handles events still queued after the window's deletion while the world is still standing.
    QApplication::processEvents();
    Movement_World::TearDown();
    Machine_Options = Saved_Machine;
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
    Set_Screen_Size(1024, 768);
    TDSMixer::Set_Device_Opener(nullptr);
  }

  // A window point at the centre of a sector of the system view.
  QPoint Sector_Point(uint8_t Sector) const {
    const TGame_Settings& S = *Game_Settings;
    // Sectors run row by row, 13 to a row: sector 30 is column 30 % 13 = 4 and row 30 / 13 = 2.
    // Half a cell is added each way to reach the centre.
    return QPoint(S.System_View_Left + S.System_View_Margin_X + (Sector % 13) * S.Sector_Cell_Width +
                      S.Sector_Cell_Width / 2,
                  S.System_View_Top + S.System_View_Margin_Y + (Sector / 13) * S.Sector_Cell_Height +
                      S.Sector_Cell_Height / 2);
  }
  void Click(const QPoint& P, TMouse_Button Button = TMouse_Button::Left, bool Shift = false) {
    TShiftState State;
    State.Shift = Shift;
    Main->Form_Mouse_Down(Button, State, P.x(), P.y());
  }
  void Click_Sector(uint8_t Sector, TMouse_Button Button = TMouse_Button::Left) { Click(Sector_Point(Sector), Button); }
  // Selects the sector as a click on it does.
  void Select(uint8_t System, uint8_t Sector) {
    Current_System = System;
    Main->Draw_System_View();
    Click_Sector(Sector);
  }

  // An active fleet of the player at the place, the ships joined.
  static TFleet& Fleet_Of_Ships(uint8_t Player, std::initializer_list<TShip*> Ships) {
    // The list must hold at least one ship, because the first is dereferenced to give the fleet
    // its place. The places of the others are not compared with it.
    TEmpire& Empire = *Empires()[Player];
    TFleet Draft(&Empire);
    TShip& First = **Ships.begin();
    Draft.Set_Up("Fleet " + std::to_string(Empire.Fleets->Get_Count() + 1), First.System, First.Sector, false);
    // The stored fleet is reached through this number; Draft is a local and ends with the
    // function, so no reference to it may be returned.
    const uint16_t Number = Empire.Fleets->Add_Fleet(Draft);
    for (TShip* Ship : Ships) Ship->Set_Fleet(Number, true, false);
    if (TSystem* Here = System_List().Get_System(First.System)) Here->Update();
    return *Empire.Fleets->Get_Fleet(Number);
  }

  // A colony of empire 1 on a new planet of system 1.
  static TPlanet& Own_Colony(uint8_t Sector, const std::string& Name = "Harbour") {
    TPlanet Planet;
    Planet.Set_Planet(1, Name, {10, 10, 10}, 1.0);
    TPlanet_Owner Record(&Planet);
    Record.Set_Up_Colony(1, 10, "Colony", false);
    Planet.Create_Colony(Record);
    Planet.Set_Location(1, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Planet, true);
    System_List().Update_All_Systems();
    return static_cast<TPlanet&>(*Space_Object_List().Get_Object(Id));
  }

  // Takes the object's own order list, or its planet owner's if it has none; with neither, the
  // result is empty, just as for an empty list. Operation 3 to system 1, sector 30 with parameters
  // 0 and 7 reads "3 1:30 b0 w7".
  static std::vector<std::string> Orders_Of(TSpace_Object& Object) {
    std::vector<std::string> Lines;
    TOrders_List* Orders = Object.Get_Orders();
    if (!Orders && Object.Get_Planet_Owner()) Orders = Object.Get_Planet_Owner()->Orders.get();
    if (!Orders) return Lines;
    for (int32_t I = 1; I <= Orders->Count(); ++I) {
      const TOrder& O = *Orders->Get_Order(static_cast<uint16_t>(I));
      Lines.push_back(std::to_string(O.Op) + " " + std::to_string(O.Target_System) + ":" + std::to_string(O.Target_Sector) + " b" +
                      std::to_string(O.Param_Byte) + " w" + std::to_string(O.Param_Word));
    }
    return Lines;
  }

  void Keep_Screenshot(const std::string& Name) {
    QApplication::processEvents();
    EXPECT_TRUE(Main->grab().save(QString::fromStdString(Shots + Name), "PNG"));
  }

  TScoped_Interface_Hooks Saved_Hooks;
  TFrm_Tactical* Main = nullptr;

private:
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  TMachine_Options Saved_Machine;
};

// The same world in either layout.
class Main_Window_Layouts : public Main_Window_World, public ::testing::WithParamInterface<bool> {
protected:
  // SetUp calls this to pick the size: true gives 1024x768, false 800x600. Tests on this fixture
  // need an INSTANTIATE_TEST_SUITE_P that supplies the booleans.
  bool Large() const override { return GetParam(); }
};

}  // namespace main_window_test
