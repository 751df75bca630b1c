/*
 * Loads one combat piece into a report dialog and draws its first page. Load_Piece sorts the piece
 * into seekers, planet, unit group, single object or no object, builds the grids for that case and
 * ends with a repaint. Draw_Page then asks Page_1_Texts for label and value pairs, read from the
 * piece at that moment, and lays them over the picture. The piece is kept as a plain pointer, so
 * it has to stay alive as long as the report can draw.
 */
#include "reports/CombatPieceReport.h"

#include <algorithm>

#include "combat/CmbtList.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Formations.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "reports/OrqComponentGrid.h"
#include "reports/OrqFacilityGrid.h"

using namespace Side_Panel;

namespace {
constexpr int32_t Group_Grid_Top = 253;
constexpr int32_t Group_Grid_Height = 108;
constexpr int32_t First_Label_Y = 20;
constexpr int32_t Line_Step = 30;
constexpr const char* Conditions_Label = "Conditions";

// The leader number wins: leader number 2 gives "Group 2 - Leader" whatever Formation_Number
// holds, while leader number 0 with formation number 2 gives "Group 2 - Wingman".
std::string Combat_Group_Text(const TCombat_Piece& Piece) {
  if (Piece.Formation_Leader_Number != 0)
    return "Group " + std::to_string(Piece.Formation_Leader_Number) + " - Leader";
  if (Piece.Formation_Number != 0) return "Group " + std::to_string(Piece.Formation_Number) + " - Wingman";
  return "None";
}
}  // namespace

TFrm_Combat_Piece_Report::TFrm_Combat_Piece_Report(QWidget* Owner) : TFrm_Indiv_Report_Base(Owner) {}

void TFrm_Combat_Piece_Report::Load_Piece(TCombat_Piece* New_Piece, TSpace_Object* Object) {
  Piece = New_Piece;
  Set_Shown_Object(Object);
  const TCombat_List* List = Piece ? Piece->Get_List() : nullptr;
  // A piece without a combat list counts as not simulated. Set before the early return, so a null
  // piece clears the flag too.
  Simulator_Flag = List && List->Simulation ? 1 : 0;
  // A null piece ends the load here: tabs, page and grids stay as they were and no repaint
  // follows.
  if (!Piece) return;
  // Set for planets and single objects, which share the closing steps below. Both branches have
  // tested Object, so the closing block can use it without another null check.
  bool Tail = false;
  // Tested before Object, because seekers have none; their picture comes from the component that
  // fired them, and an unknown component leaves the picture alone.
  if (Piece->Kind == Piece_Seekers) {
    const TShip_Component* Component = Ship_Components.Find(Piece->Seeker_Component);
    if (Component) Load_Picture(Picture, Picture_File, Component->Get_Picture_File_Name());
    Set_Tabs_Visible(false);
    Set_Page(1);
  } else if (Piece->Kind == Piece_Planet && Object) {
    Load_Object_Picture();
    Create_Facility_Grid();
    Facility_Grid->Set_Facilities(Object->Get_Facilities(), Object, true);
    Tail = true;
  } else if (Object) {
    Load_Object_Picture();
    if (Object->Is_Group()) {
      Create_Cargo_Grid();
      Cargo_Grid->setGeometry(0, Group_Grid_Top, Client_Width(), Group_Grid_Height);
      Cargo_Grid->Set_Units(Object->Get_Units());
      Set_Tabs_Visible(false);
      // The page is cut to end 4 pixels above the grid, at 253 - 4 = 249. This reads the grid's y,
      // so it has to follow setGeometry.
      Get_Page(1)->resize(Get_Page(1)->width(), Cargo_Grid->y() - 4);
      Set_Page(1);
      // Page 1 hides the cargo page's grid; here the grid belongs to page 1.
      Cargo_Grid->Set_Shown(true);
      Cargo_Grid->show();
    } else {
      // Design id 0 means no design. The component list comes from the design, which its ships
      // share, but the damage bits come from this one object.
      if (Piece->Get_Design_Id() != 0)
        if (const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Piece->Get_Design_Id())) {
          Create_Component_Grid();
          Component_Grid->Set_Draw_Mode(0);
          Component_Grid->Set_Components(&Design->Get_Component_List(), &Design->Get_Mount_List(), false, nullptr,
                                         Object->Get_Damage_Bits());
        }
      Tail = true;
    }
  } else {
    Set_Tabs_Visible(false);
    Set_Page(1);
  }
  if (Tail) {
    if (Object->Is_Ship_Or_Colony()) {
      Create_Cargo_Grid();
      Cargo_Grid->Only_Undestroyed = true;
      Cargo_Grid->Set_Cargo(Object->Get_Cargo());
    }
    Create_Text_List();
    Refresh_Text_List();
    Set_Tabs_Visible(true);
    Set_Page(1);
  }
  Repaint_Pages();
}

int32_t TFrm_Combat_Piece_Report::Fill_Ability_Lines(std::vector<std::string>& Lines) {
  Check_Shown_Object();
  return Shown_Object ? Shown_Object->Get_Ability_Descriptions(Lines) : 0;
}

// The order of the pairs is the order on the page, since Draw_Page derives each height from the
// index. The list varies in length: drones get one target row where other pieces get two group
// rows.
std::vector<std::pair<std::string, std::string>> TFrm_Combat_Piece_Report::Page_1_Texts() const {
  std::vector<std::pair<std::string, std::string>> Texts;
  if (!Piece) return Texts;
  const TCombat_Piece& P = *Piece;
  TSpace_Object* Object = Shown_Object;
  const bool Planet = P.Kind == Piece_Planet;
  const bool Drones = P.Kind == Piece_Drones;
  TPlanet_Owner* Colony = Object ? Object->Get_Planet_Owner() : nullptr;
  if (Planet) {
    const int32_t Total = Colony && Colony->Population ? Colony->Population->Get_Total() : 0;
    Texts.emplace_back("Population", Population_Text(Total));
  } else {
    Texts.emplace_back("Movement", P.Get_Movement_Text());
  }
  Texts.emplace_back("Shields", std::to_string(P.Shields) + "/" + std::to_string(P.Max_Shields));
  // Damage is structure lost over the maximum: 150 left of 200 shows "50/200". Structure above the
  // maximum shows 0, not a negative number.
  Texts.emplace_back("Damage",
                     std::to_string(std::max(0, P.Max_Structure - P.Structure)) + "/" + std::to_string(P.Max_Structure));
  Texts.emplace_back("Supply", Object ? Object->Get_Supply_Text() : "None");
  Texts.emplace_back("Max Targets", std::to_string(P.Targets_Per_Turn));
  if (Drones) {
    const TCombat_List* List = P.Get_List();
    // Target id 0 means no target; an id the list can't find also ends up as "None".
    const TCombat_Piece* Target = List && P.Target_Id != 0 ? List->Find_Piece(P.Target_Id) : nullptr;
    Texts.emplace_back("Target", Target ? Target->Get_Name() : "None");
  } else {
    Texts.emplace_back("Combat Group", Combat_Group_Text(P));
    // Formation ids count from 1. The range test comes before the table is indexed, so id 0 or one
    // past the count reads "None".
    const bool Known = P.Formation_Id >= 1 && P.Formation_Id <= Formation_Count();
    Texts.emplace_back("Formation", Known ? Formations[P.Formation_Id].Name : "None");
  }
  if (Colony && !Colony->Get_Plague_Level_Text().empty())
    Texts.emplace_back(Conditions_Label, "Plague " + Colony->Get_Plague_Level_Text());
  return Texts;
}

void TFrm_Combat_Piece_Report::Draw_Page(TBitmap& Bitmap, int32_t Page) {
  if (!Piece || Page != 1) return;
  TCanvas& C = Bitmap.Canvas();
  C.Draw(0, 0, Picture);
  if (Piece->Owner != 0) {
    if (const TCombat_List* List = Piece->Get_List())
      List->Draw_Owner_Flag(&C, 0, 0, Piece->Owner, true);
    else
      Draw_Owner(C, 0, 0, Piece->Owner, false);
  }
  Draw_Name(C, Piece->Get_Name(), Bitmap.Width(), 10, -1);
  const auto Texts = Page_1_Texts();
  // Row K stands at 20 + K * 30 with its value 15 pixels lower, so row 2 has its label at 80 and
  // its value at 95. Conditions are fixed at 20 + 7 * 30 = 230, even when fewer than seven rows
  // come before.
  for (size_t K = 0; K < Texts.size(); ++K) {
    const auto& [Label, Value] = Texts[K];
    // The conditions line keeps its place under the formation line.
    const int32_t Y = Label == Conditions_Label ? First_Label_Y + 7 * Line_Step
                                                : First_Label_Y + static_cast<int32_t>(K) * Line_Step;
    Draw_Label(C, Label_X, Y, Label);
    uint32_t Colour = Colours::White;
    if (Label == Conditions_Label && Shown_Object)
      Colour = static_cast<uint32_t>(Shown_Object->Get_Conditions_Color(static_cast<int32_t>(Colours::White)));
    Draw_Value(C, Value_X, Y + 15, Value, Colour);
  }
}
