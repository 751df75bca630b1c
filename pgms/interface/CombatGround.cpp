/*
 * Shows one ground combat in a window and fights it to its end once Begin is clicked. Set_Combat
 * takes the combat, which the window points to without owning, and fills the planet picture, the
 * facilities grid and the two troop grids. Run_Combat then runs turns on that combat and refreshes
 * the counter and the grids after each one. The outcome goes into Victor_Shown, which Paint_Parts
 * reads so that the victory text comes back after a repaint. While a combat is set and not yet
 * over, Close_Query refuses to close the window.
 */
#include "interface/CombatGround.h"

#include <algorithm>
#include <string>

#include "combat/GroundCombat.h"
#include "empires/PlanetOwner.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "interface/CombatAnimations.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "platform/EventLoop.h"
#include "reports/OrqFacilityGrid.h"
#include "reports/ReportDrawing.h"

namespace {
constexpr TColour Label_Colour = 0xFF9D7D;
constexpr int32_t Picture_X = 12;
constexpr int32_t Picture_Y = 40;
}  // namespace

TDlg_Ground_Combat_Strategic::TDlg_Ground_Combat_Strategic(QWidget* Owner) : TCombat_Dialog(Owner) {
  setWindowTitle("Ground Combat");
  Set_Title("Ground Combat");
  // The first number is the button's place, which Set_Button_Disabled takes, and the second is the
  // id that Button_Clicked receives, so Begin is 13 in one call and 1 in the other. Close starts
  // disabled until Run_Combat has finished.
  Set_Button(13, 1, "Begin", false, false, false, false);
  Set_Button(14, 2, "Close", true, false, false, false);
  Facilities_Grid = new TOrqFacilityGrid(this);
  Facilities_Grid->setGeometry(350, 75, 218, 146);
  Facilities_Grid->Create_Scroll_Buttons(350 + 218 - 64, 75 + 146 + 2);
  Defenders_Grid = new TOrqCargoGrid(this);
  Defenders_Grid->setGeometry(40, 279, 504, 72);
  Defenders_Grid->Set_Units(nullptr);
  Attackers_Grid = new TOrqCargoGrid(this);
  Attackers_Grid->setGeometry(40, 393, 504, 72);
  Attackers_Grid->Set_Units(nullptr);
}

TDlg_Ground_Combat_Strategic::~TDlg_Ground_Combat_Strategic() = default;

void TDlg_Ground_Combat_Strategic::Set_Combat(TPlanet_Combat* New_Combat) {
  Combat = New_Combat;
  TPlanet* Planet = Combat ? Combat->Get_Planet() : nullptr;
  // Without a combat or a planet the picture and the grids stay as they were.
  if (!Planet) return;
  const std::string File = Planet->Get_Picture_File();
  bool Loaded = false;
  try {
    // Missing path settings, a failed load and a thrown std::exception all end alike: the picture
    // becomes empty, which the drawing code tests for, and a warning names the file.
    Loaded = Path_Settings && Path_Settings->Load_Graphic(&Planet_Picture, File);
  } catch (const std::exception&) {
    Loaded = false;
  }
  if (!Loaded) {
    Planet_Picture.Clear(0, 0);
    Show_Message("Unable to load file " + File, Message_Kind_Warning);
  }
  const TPlanet_Owner* Colony = Planet->Get_Planet_Owner();
  Facilities_Grid->Set_Facilities(Colony ? Colony->Facilities.get() : nullptr, Planet, false);
  Show_Units();
}

void TDlg_Ground_Combat_Strategic::Keep_Troops(const TUnit_List& Units, TUnit_List& Troops) {
  Troops.Assign(Units);
  // Entries count from 1 and are removed from the last down, so a deletion shifts only entries
  // already checked. Counting up, deleting entry 2 would move entry 3 into its place and the loop
  // would pass over it.
  for (int32_t I = Troops.Count(); I >= 1; --I) {
    const TUnit* Unit = Troops.Get_Unit(I);
    if (!Unit->Is_Militia() && Unit->Get_Vehicle_Type() != Vehicle_Type_Troop) Troops.Delete(I);
  }
  // Units the space combat around the planet destroyed stay in their entry
  // until that combat ends: the grids show the units standing, and no
  // entry of which none stands.
  Troops.Remove_Destroyed();
}

void TDlg_Ground_Combat_Strategic::Show_Units() {
  const auto Show = [](TOrqCargoGrid& Grid, const TUnit_List* Units) {
    if (!Units) {
      Grid.Set_Units(nullptr);
      return;
    }
    TUnit_List Troops;
    Keep_Troops(*Units, Troops);
    Grid.Set_Units(&Troops);
  };
  Show(*Defenders_Grid, Combat ? Combat->Get_Defending_Units() : nullptr);
  Show(*Attackers_Grid, Combat ? Combat->Get_Attacking_Units() : nullptr);
}

void TDlg_Ground_Combat_Strategic::Draw_Turn_Count() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // Blacks out the old text first, since the turn number is redrawn here without a full repaint.
  // Show_Area below names the same 184 by 16 pixels.
  C.Fill_Rect(TRect{580, 10, 764, 26});
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Label_Colour;
  C.Text_Out(580, 10, "Ground Combat Turn");
  C.Font.Colour = Colours::White;
  const std::string Count =
      std::to_string(Combat ? Combat->Turn_Count : 0) + "/" + std::to_string(Combat ? Combat->Turn_Limit : 0);
  C.Text_Out(760 - C.Text_Width(Count), 10, Count);
  Show_Area(580, 10, 184, 16);
}

void TDlg_Ground_Combat_Strategic::Paint_Parts() {
  TCanvas& C = Canvas();
  TPlanet* Planet = Combat ? Combat->Get_Planet() : nullptr;
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const auto Label = [&C](int32_t X, int32_t Y, const std::string& Text) {
    C.Font.Colour = Label_Colour;
    C.Text_Out(X, Y, Text);
  };
  const auto Value = [&C](int32_t X, int32_t Y, const std::string& Text, TColour Colour = Colours::White) {
    C.Font.Colour = Colour;
    C.Text_Out(X, Y, Text);
  };
  const TSystem* System = Planet ? System_List().Get_System(Planet->System) : nullptr;
  Label(270, 10, "System  ");
  Value(270 + C.Text_Width("System  "), 10, System ? System->Name : std::string());
  Label(450, 10, "Coordinates  ");
  Value(450 + C.Text_Width("Coordinates  "), 10, Planet ? Sector_Position_Text(Planet->Sector) : std::string());
  Draw_Turn_Count();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  if (!Planet_Picture.Empty()) C.Draw(Picture_X, Picture_Y, Planet_Picture);
  if (Planet) {
    Set_Button_Font(C.Font);
    C.Text_Out(160, 40, Planet->Get_Name());
    Set_Medium_Font(C.Font);
  }
  Label(170, 60, "Type");
  Label(170, 90, "Atmosphere");
  Label(170, 120, "Conditions");
  Label(170, 150, "Value");
  Label(170, 180, "Population");
  Label(350, 60, "Facilities");
  Label(40, 264, "Defender");
  Label(40, 378, "Attacker");
  if (Planet) {
    Value(180, 75, Planet->Get_Surface_Text() + " - " + Planet->Get_Planet_Size_Text());
    Value(180, 105, Planet->Get_Atmosphere_Text());
    Value(180, 135, Planet->Get_Conditions_Text(),
          static_cast<TColour>(Planet->Get_Conditions_Color(static_cast<int32_t>(Colours::White))));
    Draw_Resource_Texts(C, Planet->Get_Resource_Value_Text(1), Planet->Get_Resource_Value_Text(2),
                        Planet->Get_Resource_Value_Text(3), 165, 210, 50, true);
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    const TPlanet_Owner* Colony = Planet->Get_Planet_Owner();
    std::string Population = Colony ? Colony->Get_Population_Text() : std::string();
    if (Planet->Is_Domed()) Population += " (Domed)";
    Value(180, 195, Population);
  }
  if (Combat) {
    Combat->Draw_Side_Flag(&C, Combat->Get_Defender(), 120, 258, false);
    Combat->Draw_Side_Flag(&C, Combat->Get_Attacker(), 120, 372, false);
  }
  if (Victor_Shown != 0) Draw_Victory();
}

void TDlg_Ground_Combat_Strategic::Draw_Victory() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Colours::Yellow;
  // The heights are those of the "Attacker" (378) and "Defender" (264) labels in Paint_Parts, so
  // the word lands beside the winner's label.
  C.Text_Out(190, Victor_Shown == 1 ? 378 : 264, "Victorious!");
  Show_Area(0, 0, Client_Width(), Client_Height());
}

void TDlg_Ground_Combat_Strategic::Show_Random_Explosion() {
  // Both draws are made whatever the picture, so the combat's random
  // sequence does not depend on it; a picture too small for the range (or
  // missing) puts the explosion at the range's start.
  const int32_t Right = Planet_Picture.Width() - 24;
  const int32_t Bottom = Planet_Picture.Height() + 4;
  const int32_t X = Random_Range(12, std::max(12, Right));
  const int32_t Y = Random_Range(40, std::max(40, Bottom));
  Last_Explosion = Bounds(X, Y, 36, 36);
  const TBitmap* Sheet = Game_Bitmaps ? &Game_Bitmaps->General : nullptr;
  // The eight frames lie side by side from height 64, so the sheet must be at least 288 by 100
  // pixels; with a smaller one the animation is left out.
  if (Sheet && Sheet->Width() >= 8 * 36 && Sheet->Height() >= 64 + 36) {
    TAnimate_In_Place Explosion;
    Explosion.Set_Background(Last_Explosion, Canvas());
    Explosion.Set_Frames(*Sheet, 0, 64, 36, 36, 8);
    Explosion.Set_Delay(0.1);
    Explosion.Play(false);
  }
  if (Machine_Options.Play_Sounds) Play_Sound(Random(2) == 0 ? "boom1.wav" : "boom2.wav", true);
  // Draws the picture again to cover what the explosion left on it.
  if (!Planet_Picture.Empty()) Canvas().Draw(Picture_X, Picture_Y, Planet_Picture);
  update();
}

void TDlg_Ground_Combat_Strategic::Run_Combat() {
  if (!Combat) return;
  // Begin is disabled before the loop because Pump_Messages handles input between turns, and a
  // second click must not start a run inside this one.
  Set_Button_Disabled(13, true);
  Paint_Buttons();
  do {
    // The turn is fought before the test at the end of the loop, so at least one is run.
    // Show_Units follows it to drop units that the turn destroyed.
    Combat->Run_Turn();
    Draw_Turn_Count();
    Facilities_Grid->update();
    Show_Units();
    Show_Random_Explosion();
    Pump_Messages();
  } while (!Combat->Is_Over());
  // Conquest is tested first and so wins if both tests hold. If neither holds, Victor_Shown is
  // left alone and no victory text is added.
  if (Combat->Is_Conquered())
    Victor_Shown = 1;
  else if (Combat->Attackers_Destroyed())
    Victor_Shown = 2;
  if (Victor_Shown != 0) Draw_Victory();
  Set_Button_Disabled(14, false);
  Paint_Buttons();
}

void TDlg_Ground_Combat_Strategic::Button_Clicked(int32_t Id) {
  if (Id == 1) Run_Combat();
  if (Id == 2) close();
}

bool TDlg_Ground_Combat_Strategic::Close_Query() { return !Combat || Combat->Is_Over(); }
