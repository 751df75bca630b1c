/*
 * Picks, builds, loads and swaps the single report panel at the side of the main window. One
 * record shared by the whole file holds the form, its kind, the object id and a busy flag. A
 * request by object id looks the object up, turns it into a report kind and passes both to
 * Show_Report_Overlay, which reloads the form or replaces it. The refresh, scroll and close
 * functions then work on whatever form the record still points at, telling the kinds apart by
 * dynamic_cast.
 */
#include "interface/ReportOverlay.h"

#include <QMouseEvent>
#include <QPointer>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceFonts.h"
#include "interface/TacticalCommands.h"
#include "reports/FleetReport.h"
#include "reports/PlanetReport.h"
#include "reports/ShipReport.h"
#include "reports/SystemReports.h"
#include "reports/UnitGroupReports.h"

namespace {

struct TOverlay_State {
  // The panel is a child of the main window and dies with it: the pointer
  // must not outlive it.
  QPointer<TForm> Overlay_Form;
  // Decides whether the next request can reuse the form. It can outlast a form that Qt deleted, so
  // Show_Report_Overlay tests the pointer as well as the kind.
  uint8_t Overlay_Kind = Report_None;
  // Keeps its last value when the panel closes or turns to a system report; Reset_Object_Overlay
  // sets it to 0 and Set_Overlay_Object_Id replaces it.
  uint16_t Overlay_Object_Id = 0;
  // Held while Show_Object_Overlay works, so a request that comes back in from the loading is
  // refused instead of swapping the form under it.
  bool Overlay_Busy = false;
};
TOverlay_State Overlay;

TSpace_Object* Object_Of(uint16_t Id) { return Live_Space_Object(Id); }

TRect Side_Panel_Rect() {
  // Before the settings exist, a 290 by 361 area in the top left corner stands in.
  // Show_Report_Overlay takes only the left and top values from the result.
  if (!Game_Settings) return Bounds(0, 0, 290, 361);
  const TGame_Settings& S = *Game_Settings;
  return Bounds(S.Object_Panel_Left, S.Object_Panel_Top, S.Object_Panel_Width, S.Object_Panel_Height);
}

// A new panel of the kind, a child of the owner.
TForm* New_Panel(QWidget* Owner, uint8_t Kind) {
  switch (Kind) {
    case Report_Planet: return new TFrm_Planet_Report(Owner);
    case Report_WarpPoint: return new TFrm_WarpPoint_Report(Owner);
    case Report_Star: return new TFrm_Star_Report(Owner);
    case Report_Ship: return new TFrm_Ship_Report(Owner);
    case Report_Storm: return new TFrm_Storm_Report(Owner);
    case Report_Fleet: return new TFrm_Fleet_Report(Owner);
    case Report_System: return new TFrm_System_Report(Owner);
    case Report_Minefield: return new TFrm_Minefield_Report(Owner);
    case Report_SatelliteGroup: return new TFrm_SatelliteGroup_Report(Owner);
    case Report_FighterGroup: return new TFrm_FighterGroup_Report(Owner);
    case Report_DroneGroup: return new TFrm_DroneGroup_Report(Owner);
    default: return nullptr;
  }
}

// Loads the object (the fleet of the object; the system Id) into the
// panel of its kind, its commands passed to the main window.
void Load_Panel(TForm& Form, uint8_t Kind, uint16_t Id) {
  // Here Id is a system number, so this branch has to come before Object_Of, which would read the
  // same number as a space object.
  if (Kind == Report_System) {
    if (auto* Panel = dynamic_cast<TFrm_System_Report*>(&Form)) Panel->Load_System(static_cast<uint8_t>(Id), false);
    return;
  }
  if (Kind == Report_Fleet) {
    if (auto* Panel = dynamic_cast<TFrm_Fleet_Report*>(&Form)) Panel->Load_Fleet_Of_Object(Id, false);
    return;
  }
  TSpace_Object* Object = Object_Of(Id);
  if (!Object) return;
  if (auto* Planet = dynamic_cast<TFrm_Planet_Report*>(&Form))
    Planet->Load_Object(*Object, false, false);
  else if (auto* Ship = dynamic_cast<TFrm_Ship_Report*>(&Form))
    Ship->Load_Object(*Object, false, false);
  else if (auto* Stellar = dynamic_cast<TFrm_Stellar_Report*>(&Form))
    Stellar->Load_Object(*Object, false);
  else if (auto* Group = dynamic_cast<TFrm_Indiv_Report_Group_Base*>(&Form))
    Group->Load_Object(*Object, false, false);
}

void Set_Panel_Goto(TForm& Form, bool Visible) {
  if (auto* Panel = dynamic_cast<TFrm_Indiv_Report_Base*>(&Form))
    Panel->Set_Goto_Button_Visible(Visible);
  else if (auto* Fleet = dynamic_cast<TFrm_Fleet_Report*>(&Form))
    Fleet->Set_Goto_Button_Visible(Visible);
  else if (auto* Group = dynamic_cast<TFrm_Indiv_Report_Group_Base*>(&Form))
    Group->Set_Goto_Button_Visible(Visible);
}

}  // namespace

// --- the overlay ----------------------------------------------------------------------------------------

TSpace_Object* Live_Space_Object(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

TFleet* Own_Active_Fleet(const TSpace_Object& Object, uint8_t Player) {
  // The in-play test comes before Player is used as an index, and the fleet is fetched only after
  // its list has confirmed the id as active.
  if (Object.Get_Owner() != Player || !Is_Empire_In_Play(Player)) return nullptr;
  const TEmpire* Empire = Empires()[Player];
  if (!Empire || !Empire->Fleets || !Empire->Fleets->Is_Fleet_Active(Object.Get_Fleet_Id())) return nullptr;
  return Empire->Fleets->Get_Fleet(Object.Get_Fleet_Id());
}

uint8_t Report_Kind_Of(const TSpace_Object& Object, uint8_t Viewer) {
  // Fleet membership outranks the object's type: a ship in the viewer's own active fleet gives
  // Report_Fleet, while the same ship seen by another empire gives Report_Ship.
  if (Own_Active_Fleet(Object, Viewer)) return Report_Fleet;
  switch (Object.Get_Object_Type()) {
    case Object_Type_Planet: return Report_Planet;
    case Object_Type_Warp_Point: return Report_WarpPoint;
    case Object_Type_Star: return Report_Star;
    case Object_Type_Ship: return Report_Ship;
    case Object_Type_Storm: return Report_Storm;
    case Object_Type_Mine_Field: return Report_Minefield;
    case Object_Type_Satellite_Group: return Report_SatelliteGroup;
    case Object_Type_Fighter_Group: return Report_FighterGroup;
    case Object_Type_Drone_Group: return Report_DroneGroup;
    default: return Report_None;  // comets
  }
}

// Only forgets the panel: unlike Close_Object_Overlay it neither hides nor deletes the form.
void Reset_Object_Overlay() { Overlay = TOverlay_State{}; }

bool Show_Object_Overlay(uint16_t Id) {
  if (Overlay.Overlay_Busy) return false;
  bool Shown = false;
  {
    TFlag_On Busy(Overlay.Overlay_Busy);
    const TSpace_Object* Object = Object_Of(Id);
    if (!Object) return false;
    TSystem* Here = System_List().Get_System(Object->System);
    // Decides the Goto button: a count of 1 hides it, a count of 2 shows it.
    const bool Several = Here && Here->Count_Visible_Objects_In_Sector(Object->Sector, Current_Player, true) > 1;
    const uint8_t Kind = Report_Kind_Of(*Object, Current_Player);
    if (Kind == Report_None) return false;
    Show_Report_Overlay(Frm_Tactical, Id, Kind, Several);
    // Stored last, so a request refused above leaves the earlier object as the subject.
    Overlay.Overlay_Object_Id = Id;
    Shown = true;
  }
  return Shown;
}

bool Show_System_Overlay() {
  if (Overlay.Overlay_Busy) return false;
  // Has to come before the load: clearing afterwards would wipe the enables the new panel passes
  // to the main window.
  Clear_Order_Enables();
  Show_Report_Overlay(Frm_Tactical, Current_System, Report_System, false);
  return true;
}

void Show_Report_Overlay(QWidget* Owner, uint16_t Id, uint8_t Kind, bool Several) {
  // A message still queued while the main window closes opens no panel.
  if (Program_Closing) return;
  const TRect Panel = Side_Panel_Rect();
  TForm* Previous = nullptr;
  TForm* Form = Overlay.Overlay_Form;
  // 1.-2. A panel of the same kind is reloaded; another kind's is made
  // before the old one goes, so the side panel is never empty.
  if (!Form || Kind != Overlay.Overlay_Kind) {
    // With a ship panel up and a planet asked for, this holds the ship form until the planet form
    // is on screen; with no panel up it stays null.
    Previous = Form;
    Form = New_Panel(Owner, Kind);
    if (Form) {
      // Qt::Widget makes the form an embedded child instead of a window of its own. Changing the
      // parent also hides the form and puts it at 0,0, so the move and the later show must follow.
      if (Owner) Form->setParent(Owner, Qt::Widget);
      Form->move(Panel.Left, Panel.Top);
    }
  }
  if (Form) {
    // Loaded before it is shown, so a new panel appears already filled.
    Load_Panel(*Form, Kind, Id);
    Set_Panel_Goto(*Form, Several);
  }
  // 3.
  Overlay.Overlay_Kind = Form ? Kind : uint8_t{Report_None};
  Overlay.Overlay_Form = Form;
  if (Form) {
    Form->show();
    Form->raise();
  }
  // Deletion waits for the event loop, so a handler of the old panel that is still running can
  // return into a living object.
  if (Previous && Previous != Form) Previous->deleteLater();
}

void Refresh_Object_Report_Panel() {
  if (!Overlay.Overlay_Form || Program_Closing) return;
  TForm* Form = Overlay.Overlay_Form;
  // The first cast that fits wins, so a derived class has to be tested before its base.
  if (auto* Planet = dynamic_cast<TFrm_Planet_Report*>(Form))
    Planet->Refresh();
  else if (auto* Ship = dynamic_cast<TFrm_Ship_Report*>(Form))
    Ship->Refresh();
  else if (auto* Fleet = dynamic_cast<TFrm_Fleet_Report*>(Form))
    Fleet->Refresh();
  else if (auto* Group = dynamic_cast<TFrm_Indiv_Report_Group_Base*>(Form))
    Group->Refresh();
  else if (auto* Panel = dynamic_cast<TFrm_Indiv_Report_Base*>(Form))
    Panel->Repaint_Pages();
}

void Refresh_Object_Report_Orders() {
  if (!Overlay.Overlay_Form || Program_Closing) return;
  TForm* Form = Overlay.Overlay_Form;
  // A form that fits none of these four casts is left as it is.
  if (auto* Planet = dynamic_cast<TFrm_Planet_Report*>(Form))
    Planet->Refresh_Orders();
  else if (auto* Ship = dynamic_cast<TFrm_Ship_Report*>(Form))
    Ship->Refresh_Orders();
  else if (auto* Fleet = dynamic_cast<TFrm_Fleet_Report*>(Form))
    Fleet->Refresh_Orders();
  else if (auto* Group = dynamic_cast<TFrm_Indiv_Report_Group_Base*>(Form))
    Group->Refresh_Orders();
}

void Close_Object_Overlay() {
  if (!Overlay.Overlay_Form) return;
  Overlay.Overlay_Kind = Report_None;
  Overlay.Overlay_Form->hide();
  Overlay.Overlay_Form->deleteLater();
  // Cleared by hand because the form lives on until the event loop runs; until then the QPointer
  // would still offer the closed form for reuse.
  Overlay.Overlay_Form = nullptr;
}

uint16_t Get_Overlay_Object_Id() { return Overlay.Overlay_Object_Id; }
void Set_Overlay_Object_Id(uint16_t Id) { Overlay.Overlay_Object_Id = Id; }
uint8_t Get_Overlay_Kind() { return Overlay.Overlay_Kind; }
TForm* Get_Overlay_Form() { return Overlay.Overlay_Form; }

// With no panel up the cast yields null, so the wheel does nothing.
void Overlay_Mouse_Wheel(int32_t Wheel_Delta) {
  // The fleet report scrolls its ship list.
  if (auto* Fleet = dynamic_cast<TFrm_Fleet_Report*>(Overlay.Overlay_Form.data())) Fleet->Scroll_Ship_List(Wheel_Delta);
}

