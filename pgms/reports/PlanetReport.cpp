/*
 * Fills and paints the side panel for one planet. Load_Object stores the planet and the simulator
 * flag first, because the ownership test and the painting read them, then builds the grids and
 * fills them for an own colony. Painting goes through Draw_Page, which takes its texts from the
 * planet at that moment, so a repaint is enough to show changed values. Page 1 has three grades of
 * detail: physical data, then the owner and warnings of a visible colony, then the figures of the
 * current player's own colony.
 */
#include "reports/PlanetReport.h"

#include <algorithm>

#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Abilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/SystemMap.h"
#include "reports/CommandEnables.h"
#include "reports/OrqFacilityGrid.h"
#include "reports/ReportDrawing.h"
#include "reports/RuleReports.h"

using namespace Side_Panel;

TFrm_Planet_Report::TFrm_Planet_Report(QWidget* Owner) : TFrm_Indiv_Report_Base(Owner) {}

// A Current_Player of 0 gives false, so an object whose owner is 0 cannot match it. A true result
// also means that Shown_Object is not null, which Page_Click relies on when it dereferences it.
bool TFrm_Planet_Report::Is_Own_Colony() const {
  return Shown_Object && Shown_Object->Is_Colonized() && Current_Player != 0 &&
         Shown_Object->Get_Owner() == Current_Player;
}

// No_Commands leaves the command buttons and the shown path untouched. Set_Page(1) comes before
// the tabs are hidden, so a planet without the further pages is shown on its first one.
void TFrm_Planet_Report::Load_Object(TSpace_Object& Planet, bool No_Commands, bool Simulator) {
  Set_Shown_Object(&Planet);
  Simulator_Flag = Simulator ? 1 : 0;
  Create_Facility_Grid();
  Create_Cargo_Grid();
  Create_Text_List();
  Set_Page(1);
  Load_Object_Picture();
  if (Is_Own_Colony()) {
    // The grids are filled just for an own colony; for another planet the tabs leading to them are
    // hidden instead.
    Facility_Grid->Set_Facilities(Planet.Get_Facilities(), &Planet, false);
    // The colony's units travel in its cargo and are listed with it.
    Cargo_Grid->Set_Cargo(Planet.Get_Cargo());
    Refresh_Text_List();
    Set_Tabs_Visible(true);
  } else {
    Set_Tabs_Visible(false);
  }
  if (!No_Commands) {
    Update_Commands();
    Set_Shown_Path(nullptr, nullptr, 0, 0);
  }
  Repaint_Pages();
}

// The shown object is checked before the repaint, since Draw_Page reads through that pointer.
void TFrm_Planet_Report::Refresh() {
  Check_Shown_Object();
  Repaint_Pages();
  Update_Commands();
}

void TFrm_Planet_Report::Update_Commands() {
  Check_Shown_Object();
  if (Shown_Object) Pass_Command_Enables(Planet_Command_Enables(*Shown_Object));
}

// Appends to what Lines already holds and returns just the number added: 3 lines before and 7
// after give 4.
int32_t TFrm_Planet_Report::Fill_Ability_Lines(std::vector<std::string>& Lines) {
  if (!Shown_Object) return 0;
  const size_t Before = Lines.size();
  if (const TAbilities_Base* Abilities = Shown_Object->Get_Abilities()) Abilities->Get_Descriptions(Lines);
  if (Simulator_Flag == 0)
    if (const TEmpire* Owner = Empires().Get(Shown_Object->Get_Owner()); Owner && Owner->Race_Traits)
      Owner->Race_Traits->List_Planet_Effects(Lines);
  if (const TPlanet_Owner* Colony = Shown_Object->Get_Planet_Owner(); Colony && Game_Settings) {
    // A colony without a population object counts as 0 people, and the population and mood
    // modifiers are still asked for.
    const int32_t Total = Colony->Population ? Colony->Population->Get_Total() : 0;
    Game_Settings->Population_Modifier_Text(Total, Lines);
    Game_Settings->Happiness_Modifier_Text(Colony->Get_Mood(), Lines);
  }
  return static_cast<int32_t>(Lines.size() - Before);
}

// The click area matches the race pictures of Draw_Page_1: three columns of 20 pixels from x 230
// and two rows of 20 from y 196. Move both together.
void TFrm_Planet_Report::Page_Click(int32_t Page, TMouse_Button Button, int32_t X, int32_t Y) {
  // Only an own colony shows its races: another's are not the player's to see.
  if (Page == 1 && Button == TMouse_Button::Right && X >= 230 && X <= 290 && Y >= 196 && Y <= 236 &&
      Is_Own_Colony())
    if (const TPlanet_Owner* Colony = Shown_Object->Get_Planet_Owner(); Colony && Colony->Population)
      Launch::Show_Population(*Colony->Population);
}

// An object with Id 0 is treated like no object. Pages 2 and 3 get their caption strip here; a
// null Colony gives an empty facilities text.
void TFrm_Planet_Report::Draw_Page(TBitmap& Bitmap, int32_t Page) {
  if (!Shown_Object || Shown_Object->Id == 0) return;
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  TPlanet_Owner* Colony = Shown_Object->Get_Planet_Owner();
  switch (Page) {
    case 1: Draw_Page_1(C, Bitmap.Width(), Bitmap.Height()); break;
    case 2: Draw_Caption_Strip(C, "Facilities", Colony ? Colony->Get_Facilities_Text() : ""); break;
    case 3: Draw_Caption_Strip(C, "Cargo Space", Shown_Object->Get_Cargo_Space_Text()); break;
    default: break;
  }
}

void TFrm_Planet_Report::Draw_Page_1(TCanvas& C, int32_t Width, int32_t Height) {
  TSpace_Object& Planet = *Shown_Object;
  TPlanet_Owner* Colony = Planet.Get_Planet_Owner();
  const bool Simulator = Simulator_Flag != 0;
  // Visible_Colony and Own both include the null test of Colony, so the blocks under either may
  // dereference it without asking again.
  const bool Visible_Colony = Planet.Is_Colonized() && Colony && Planet.Is_Visible_To(Current_Player);
  const bool Own = Is_Own_Colony() && Colony;
  const uint8_t Owner = Planet.Get_Owner();
  // 1.-2.
  C.Draw(0, 0, Picture);
  // An invader's mark goes 18 pixels below the owner's, so both can be read during a conquest.
  if (Visible_Colony && Owner != 0) {
    Draw_Owner(C, 0, 0, Owner, Simulator);
    if (Colony->Invading_Player != 0) Draw_Owner(C, 0, 18, Colony->Invading_Player, Simulator);
  }
  // 3.-4.
  Draw_Planet_Status_Icons(C, Planet, 4, 114, true, false, Own, 6, false);
  Draw_Name(C, Planet.Get_Name(), Width, 37, 28);
  // 5.
  Draw_Label(C, Label_X, 20, "Type");
  Draw_Label(C, Label_X, 50, "Atmosphere");
  Draw_Label(C, Label_X, 80, "Conditions");
  Draw_Label(C, Label_X, 110, "Value");
  Draw_Value(C, Value_X, 35, Planet.Get_Surface_Text() + " - " + Planet.Get_Planet_Size_Text());
  Draw_Value(C, Value_X, 65, Planet.Get_Atmosphere_Text());
  Draw_Value(C, Value_X, 95, Planet.Get_Conditions_Text(),
             static_cast<uint32_t>(Planet.Get_Conditions_Color(static_cast<int32_t>(Colours::White))));
  Set_Medium_Font(C.Font);
  // The numbers end at x 170, 222 and 274, with the icon of their resource directly behind.
  Draw_Resource_Texts(C, Planet.Get_Resource_Value_Text(1), Planet.Get_Resource_Value_Text(2),
                      Planet.Get_Resource_Value_Text(3), 125, 170, 52, true);
  // 6.
  std::string Description = Planet.Get_Kind_Name();
  // The description starts as the planet's kind; a blockade replaces it, and an invasion outranks
  // the blockade.
  TColour Description_Colour = Report_Colours::Dim;
  if (Visible_Colony && Owner != 0) {
    const uint8_t Attacker = Colony->Invading_Player;
    const bool Blockaded = Colony->Has_Enemies_Present();
    if (Attacker != 0) {
      const TEmpire* Empire = Empires().Get(Attacker);
      Description = Simulator ? "Forces of Race " + std::to_string(Attacker) + " are attempting to conquer the planet."
                              : "Forces of the " + (Empire ? Empire->Get_Name() : std::string()) +
                                    " are attempting to conquer the planet.";
      if (Blockaded) Description += "The planet is also blockaded.";
      Description_Colour = Colours::Red;
    } else if (Blockaded) {
      Description = "Blockaded";
      Description_Colour = Colours::Red;
    }
  }
  Draw_Description(C, Description, Width, Description_Colour);
  // O is the y of the last row above the ability text: 168 without the population row, 182 with
  // it.
  int32_t O = 168;
  // 7.
  if (Visible_Colony && !Own) {
    Draw_Label(C, 4, 182, "Population");
    Draw_Value(C, Value_X, 182, Population_Text(Colony->Population ? Colony->Population->Get_Total() : 0));
    O = 182;
  }
  // 8.
  if (Own) {
    Draw_Label(C, 4, 182, "Colony Type");
    Draw_Label(C, 4, 196, "Population");
    Draw_Label(C, 4, 210, "Reproduction");
    Draw_Label(C, 4, 224, "Mood");
    Draw_Label(C, 4, 246, "Resource Production");
    Draw_Label(C, 4, 260, "Research");
    Draw_Label(C, 4, 274, "Intelligence");
    // The pointer is kept for the whole block: the labels here and the values further down depend
    // on the same test, so neither appears without the other.
    TConstruction_Queue* Queue = Planet.Get_Construction_Queue();
    if (Queue) {
      Draw_Label(C, 4, 296, "Under Construction");
      Draw_Label(C, 4, 310, "Time Remaining");
    }
    Draw_Value(C, Value_X, 182, Colony->Colony_Type);
    Draw_Value(C, Value_X, 196, Colony->Get_Population_Text());
    Draw_Value(C, Value_X, 210,
               std::to_string(static_cast<uint8_t>(Colony->Get_Reproduction_Rate())) + "% per year");
    Draw_Value(C, Value_X, 224, Colony->Get_Mood_Text(false));
    int32_t X = 230;
    // The dome icon takes the first place of the race pictures, which then start one column
    // further right.
    if (Planet.Is_Domed()) {
      Draw_Status_Icon(C, 18, 230, 196, true);
      X = 250;
    }
    int32_t Y = 196;
    if (const TPopulation* Population = Colony->Population.get()) {
      // At most six races are drawn. Without a dome, races 1 to 3 stand at x 230, 250 and 270 on
      // the first row and 4 to 6 below them; with one, the first row ends after two races.
      const int32_t Races = std::min(Population->Get_Race_Count(), 6);
      for (int32_t R = 1; R <= Races; ++R) {
        Draw_Empire_Mini(C, X, Y, Population->Get_Race(R), true);
        if (X == 270 && Y == 196) {
          X = 230;
          Y = 216;
        } else {
          X += 20;
        }
      }
    }
    TResource_Amounts Production{Colony->Get_Production(1, false), Colony->Get_Production(2, false),
                                 Colony->Get_Production(3, false)};
    Set_Medium_Font(C.Font);
    Draw_Resource_Amounts(C, Production, 246, 168, 52, true, true);
    // Draw_Resource_Amounts leaves the font in the colour of the last resource, so white is set
    // again for the next figures.
    C.Font.Colour = Colours::White;
    // The right edge 168 is also that of the first resource number in the row above, which keeps
    // the column aligned.
    Draw_Value_Right(C, 168, 260, std::to_string(Colony->Get_Production(4, false)));
    Draw_Value_Right(C, 168, 274, std::to_string(Colony->Get_Production(5, false)));
    Draw_Kind_Icon(C, 4, 170, 261);
    Draw_Kind_Icon(C, 5, 170, 275);
    if (Queue) {
      Draw_Value(C, Value_X, 296, Queue->Get_Current_Item_Text());
      Draw_Value(C, Value_X, 310, Queue->Get_Time_Text());
    }
  } else {
    // 9.
    Set_Medium_Font(C.Font);
    // The box moves with O but its foot stays at Height - 14: O 168 gives a top of 196 and O 182 a
    // top of 210, with the height reduced by the same 14 pixels.
    Draw_Abilities(C, Bounds(4, O + 28, Width - 8, Height - O - 42), Planet.Get_Abilities(), false, 0);
  }
}
