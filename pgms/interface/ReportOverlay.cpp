#include "interface/ReportOverlay.h"

#include <QMouseEvent>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogLinks.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceFonts.h"
#include "interface/TacticalCommands.h"

namespace {

struct TOverlay_State {
  TForm* Overlay_Form = nullptr;
  uint8_t Overlay_Kind = Report_None;
  uint16_t Overlay_Object_Id = 0;
  bool Overlay_Busy = false;
};
TOverlay_State Overlay;

TSpace_Object* Object_Of(uint16_t Id) { return Live_Space_Object(Id); }

// The report panel a launcher makes for the kind, when one exists.
bool Has_Panel_Factory(uint8_t Kind) {
  const TDialog_Links& L = Dialog_Links();
  switch (Kind) {
    case Report_Planet: return static_cast<bool>(L.Planet_Report);
    case Report_WarpPoint: return static_cast<bool>(L.WarpPoint_Report);
    case Report_Star: return static_cast<bool>(L.Star_Report);
    case Report_Ship: return static_cast<bool>(L.Ship_Report);
    case Report_Storm: return static_cast<bool>(L.Storm_Report);
    case Report_Minefield: return static_cast<bool>(L.Minefield_Report);
    case Report_SatelliteGroup: return static_cast<bool>(L.SatelliteGroup_Report);
    case Report_FighterGroup: return static_cast<bool>(L.FighterGroup_Report);
    case Report_DroneGroup: return static_cast<bool>(L.DroneGroup_Report);
    default: return false;
  }
}

TRect Side_Panel() {
  if (!Game_Settings) return Bounds(0, 0, 290, 361);
  const TGame_Settings& S = *Game_Settings;
  return Bounds(S.Object_Panel_Left, S.Object_Panel_Top, S.Object_Panel_Width, S.Object_Panel_Height);
}

const char* Kind_Title(uint8_t Kind) {
  switch (Kind) {
    case Report_Planet: return "Planet";
    case Report_WarpPoint: return "Warp Point";
    case Report_Star: return "Star";
    case Report_Ship: return "Ship";
    case Report_Storm: return "Storm";
    case Report_Fleet: return "Fleet";
    case Report_System: return "System";
    case Report_Minefield: return "Mine Field";
    case Report_SatelliteGroup: return "Satellite Group";
    case Report_FighterGroup: return "Fighter Group";
    case Report_DroneGroup: return "Drone Group";
    default: return "";
  }
}

}  // namespace

// --- the overlay ----------------------------------------------------------------------------------------

TSpace_Object* Live_Space_Object(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

TFleet* Own_Active_Fleet(const TSpace_Object& Object, uint8_t Player) {
  if (Object.Get_Owner() != Player || !Is_Empire_In_Play(Player)) return nullptr;
  const TEmpire* Empire = Empires()[Player];
  if (!Empire || !Empire->Fleets || !Empire->Fleets->Is_Fleet_Active(Object.Get_Fleet_Id())) return nullptr;
  return Empire->Fleets->Get_Fleet(Object.Get_Fleet_Id());
}

uint8_t Report_Kind_Of(const TSpace_Object& Object, uint8_t Viewer) {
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

void Reset_Object_Overlay() { Overlay = TOverlay_State{}; }

bool Show_Object_Overlay(uint16_t Id) {
  if (Overlay.Overlay_Busy) return false;
  bool Shown = false;
  {
    TFlag_On Busy(Overlay.Overlay_Busy);
    const TSpace_Object* Object = Object_Of(Id);
    if (!Object) return false;
    TSystem* Here = System_List().Get_System(Object->System);
    const bool Several = Here && Here->Count_Visible_Objects_In_Sector(Object->Sector, Current_Player, true) > 1;
    const uint8_t Kind = Report_Kind_Of(*Object, Current_Player);
    if (Kind == Report_None) return false;
    Show_Report_Overlay(Frm_Tactical, Id, Kind, Several);
    Overlay.Overlay_Object_Id = Id;
    Shown = true;
  }
  return Shown;
}

bool Show_System_Overlay() {
  if (Overlay.Overlay_Busy) return false;
  Clear_Order_Enables();
  Show_Report_Overlay(Frm_Tactical, Current_System, Report_System, false);
  return true;
}

void Show_Report_Overlay(QWidget* Owner, uint16_t Id, uint8_t Kind, bool Several) {
  const TRect Panel = Side_Panel();
  TForm* Previous = nullptr;
  TForm* Form = Overlay.Overlay_Form;
  // 1.-2. A launcher's panel comes created and loaded; the stand-in of the
  // same kind is reused.
  if (TSpace_Object* Object = Object_Of(Id); Object && Kind != Report_Fleet && Kind != Report_System &&
                                             Has_Panel_Factory(Kind)) {
    Previous = Form;
    Form = Launch::Show_Object_Report(Owner, *Object, false, Panel.Left, Panel.Top, 0);
  } else {
    auto* Stand_In = dynamic_cast<TStand_In_Report*>(Form);
    if (!Stand_In || Kind != Overlay.Overlay_Kind) {
      Previous = Form;
      Stand_In = new TStand_In_Report(Owner, Kind);
      Stand_In->move(Panel.Left, Panel.Top);
    }
    Stand_In->Set_Goto_Button_Visible(Several);
    Stand_In->Load(Id);
    Form = Stand_In;
  }
  // 3.
  Overlay.Overlay_Kind = Kind;
  Overlay.Overlay_Form = Form;
  if (Form) {
    Form->show();
    Form->raise();
  }
  if (Previous && Previous != Form) Previous->deleteLater();
}

void Refresh_Object_Report_Panel() {
  if (!Overlay.Overlay_Form || Program_Closing) return;
  if (auto* Stand_In = dynamic_cast<TStand_In_Report*>(Overlay.Overlay_Form)) Stand_In->Refresh();
}

void Refresh_Object_Report_Orders() {
  if (!Overlay.Overlay_Form || Program_Closing) return;
  if (auto* Stand_In = dynamic_cast<TStand_In_Report*>(Overlay.Overlay_Form)) Stand_In->Refresh_Orders();
}

void Close_Object_Overlay() {
  if (!Overlay.Overlay_Form) return;
  Overlay.Overlay_Kind = Report_None;
  Overlay.Overlay_Form->hide();
  Overlay.Overlay_Form->deleteLater();
  Overlay.Overlay_Form = nullptr;
}

uint16_t Get_Overlay_Object_Id() { return Overlay.Overlay_Object_Id; }
void Set_Overlay_Object_Id(uint16_t Id) { Overlay.Overlay_Object_Id = Id; }
uint8_t Get_Overlay_Kind() { return Overlay.Overlay_Kind; }
TForm* Get_Overlay_Form() { return Overlay.Overlay_Form; }

void Overlay_Mouse_Wheel(int32_t Wheel_Delta) {
  // The fleet report scrolls its ship list; the stand-in has none.
  (void)Wheel_Delta;
}

// --- the stand-in panel -------------------------------------------------------------------------------------

TStand_In_Report::TStand_In_Report(QWidget* Owner, uint8_t Kind) : TForm(Owner), Report_Kind(Kind) {
  if (Owner) setParent(Owner, Qt::Widget);
  const TRect Panel = Side_Panel();
  Set_Client_Size(Panel.Width(), Panel.Height());
}

TRect TStand_In_Report::Goto_Button_Rect() { return Bounds(10, 320, 100, 30); }

void TStand_In_Report::Load(uint16_t Id) {
  Shown_Id = Id;
  Set_Enables();
  update();
}

void TStand_In_Report::Set_Goto_Button_Visible(bool Value) {
  Goto_Shown = Value;
  update();
}

void TStand_In_Report::Refresh() {
  Set_Enables();
  update();
}

void TStand_In_Report::Set_Enables() {
  if (!Frm_Tactical || Report_Kind == Report_System) return;
  TOrder_Enables Flags{};
  if (const TSpace_Object* Object = Object_Of(Shown_Id); Object && Object->Get_Owner() == Current_Player &&
                                                        Current_Player != 0) {
    TWordList Ids;
    if (const TFleet* Fleet = Own_Active_Fleet(*Object, Current_Player); Fleet && Report_Kind == Report_Fleet)
      Fleet->Get_Ships(Ids);
    else
      Ids.Add(Object->Id);
    Flags = Enables_For_Objects(Ids);
  }
  Frm_Tactical->Set_Command_Enables(Flags);
}

void TStand_In_Report::Paint() {
  TCanvas& C = Canvas();
  C.Reset();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, width(), height()));
  Draw_Line_Rect(C, Bounds(0, 0, width(), height()));
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  C.Text_Out(10, 6, Kind_Title(Report_Kind));
  Set_Medium_Font(C.Font);
  std::string Name;
  std::string Place;
  std::string Orders;
  if (Report_Kind == Report_System) {
    if (const TSystem* System = System_List().Get_System(static_cast<uint8_t>(Shown_Id))) Name = System->Name;
  } else if (TSpace_Object* Object = Object_Of(Shown_Id)) {
    if (TFleet* Fleet = Own_Active_Fleet(*Object, Current_Player); Fleet && Report_Kind == Report_Fleet) {
      Fleet->Draw_Picture(&C, 10, 34, true, 0, false, Current_Player, false);
      Name = Fleet->Name;
    } else {
      Object->Draw(&C, 10, 34, true, 0, false, Current_Player, false);
      Name = Object->Get_Name();
    }
    if (const TSystem* System = System_List().Get_System(Object->System))
      Place = System->Name + " " + Sector_Position_Text(Object->Sector);
    if (Object->Get_Owner() == Current_Player && Current_Player != 0) Orders = Object->Get_Orders_Text();
  }
  C.Text_Out(54, 36, Name);
  Set_Small_Font(C.Font);
  C.Text_Out(54, 54, Place);
  if (!Orders.empty()) C.Text_Out(10, 80, "Orders: " + Orders);
  if (Goto_Shown) {
    const TRect R = Goto_Button_Rect();
    Draw_Line_Rect(C, R);
    Set_Medium_Font(C.Font);
    C.Text_Out(R.Left + (R.Width() - C.Text_Width("Go To")) / 2, R.Top + 8, "Go To");
  }
}

void TStand_In_Report::mousePressEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  const TRect R = Goto_Button_Rect();
  if (Goto_Shown && Event->button() == Qt::LeftButton && P.x() >= R.Left && P.x() < R.Right && P.y() >= R.Top &&
      P.y() < R.Bottom)
    Goto_Click();
}

void TStand_In_Report::Goto_Click() {
  uint8_t System = Current_System;
  uint8_t Sector = Current_Sector;
  if (Report_Kind != Report_System)
    if (const TSpace_Object* Object = Object_Of(Shown_Id)) {
      System = Object->System;
      Sector = Object->Sector;
    }
  Current_System = System;
  Current_Sector = Sector;
  if (Frm_Tactical) Post_Window_Message(Frm_Tactical, Msg_Redraw_Views);
}

