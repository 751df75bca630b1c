/*
 * Shows the current player's waypoints and what is bound for the selected one. A change of
 * selection leads to Refresh, which rebuilds the two id lists, redraws the map if the system
 * differs and resets the row counts. The object lists draw straight from those id lists, so ids
 * and counts have to change together. Delete and Rename change the empire first and then refill
 * the waypoint rows and refresh, while Set only records the number and closes.
 */
#include "dialogs/DlgWaypoints.h"

#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "foundation/Globals.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/DlgSimpleInput.h"
#include "interface/GalaxyMap.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"

namespace {
constexpr TColour Waypoints_Caption_Colour = 0xFF9F7D;
// Used for both the map control and the picture drawn into it, so the two sizes agree.
constexpr int32_t Map_Left = 303;
constexpr int32_t Map_Top = 50;
constexpr int32_t Map_Width = 272;
constexpr int32_t Map_Height = 190;
constexpr int32_t Object_Row_Height = 36;

// Can be null, which the callers check before using it.
TEmpire* Waypoints_Player_Empire() { return Empires().Get(Current_Player); }
}  // namespace

TDlg_Waypoints::TDlg_Waypoints(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Waypoints");
  Set_Button(1, Id_Set, "Set", false, false, false, false);
  Set_Button(2, Id_Delete, "Delete", false, false, false, false);
  Set_Button(3, Id_Rename, "Rename", false, false, false, false);
  Waypoint_List = new TOrqOptionList(this);
  Waypoint_List->setGeometry(16, 50, 277, 190);
  Waypoint_List->Set_No_Scroll_Bar(true);
  // The callback is attached before the map and object lists exist, but the list is still empty
  // here; rows are added only after those controls are made.
  Waypoint_List->On_Change = [this](int32_t) { Refresh(); };
  Map = new TOrqPaintBox(this);
  Map->setGeometry(Map_Left, Map_Top, Map_Width, Map_Height);
  Map->OnPaint = [this](QObject*) { Draw_Map(); };
  Vehicle_List = Make_Object_List(16, 277, Vehicle_Ids);
  Yard_List = Make_Object_List(303, 272, Yard_Ids);
  Fill_Waypoints();
  Waypoint_List->Set_Selected(1);
  Refresh();
}

// Builds one object list whose callbacks hold Ids by reference and read its contents at the time
// of the call. Ids must therefore be a member that lives as long as the list, not a temporary.
TOrqList* TDlg_Waypoints::Make_Object_List(int32_t Left, int32_t Width, TWordList& Ids) {
  auto* List = new TOrqList(this);
  List->setGeometry(Left, 258, Width, 204);
  List->Set_Row_Height(Object_Row_Height);
  List->Set_On_Draw_Cell([List, &Ids](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    TBitmap Cell(Rect.Width(), Rect.Height());
    TCanvas& C = Cell.Canvas();
    const bool Hovered = Row == List->Get_Row_Over();
    if (Hovered && Game_Bitmaps) {
      C.Draw(0, 0, Game_Bitmaps->Row_Grid);
    } else {
      C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
      C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
    }
    // Rows count from 0 but the id list from 1: row 0 reads entry 1, and with 5 ids row 4 reads
    // entry 5. An id without an object leaves the row blank.
    TSpace_Object* Object = Row < Ids.Count() ? Space_Object_List().Get_Object(Ids.Get(Row + 1)) : nullptr;
    if (Object != nullptr) {
      Object->Draw(&C, 0, 0, Hovered, 0, false, Current_Player, false);
      Set_Medium_Font(C.Font);
      C.Brush.Style = TBrush_Style::Clear;
      C.Text_Out(40, 10, Object->Get_Name());
    }
    List->Get_Canvas().Draw(Rect.Left, Rect.Top, Cell);
  });
  List->Set_On_Mouse_Down([this, List, &Ids](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    const int32_t Row = List->Row_At(X, Y);
    if (Button != TMouse_Button::Right || Row < 0 || Row >= Ids.Count()) return;
    // Looked up again at the click, so an object that is gone opens no report.
    if (TSpace_Object* Object = Space_Object_List().Get_Object(Ids.Get(Row + 1)))
      Launch::Show_Object_Report(this, *Object, true, 0, 0, 0);
  });
  return List;
}

// Rewrites the rows, for example "3 - Home", and puts the selection back, because clearing the
// list would lose it. Without an empire the rows still appear, with blank names.
void TDlg_Waypoints::Fill_Waypoints() {
  const int32_t Selected = Waypoint_List->Get_Selected();
  Waypoint_List->Clear();
  const TEmpire* Empire = Waypoints_Player_Empire();
  for (int32_t N = 1; N <= Waypoint_Count; ++N) {
    std::string Name;
    uint8_t System = 0, Sector = 0;
    if (Empire != nullptr) Empire->Get_Waypoint(N, Name, System, Sector);
    Waypoint_List->Add_Option(std::to_string(N) + " - " + Name);
  }
  Waypoint_List->Set_Selected(Selected);
  Waypoint_List->Update_Rows();
}

void TDlg_Waypoints::Select_Waypoint(int32_t N) {
  Waypoint_List->Set_Selected(N);
  Waypoint_List->Update_Rows();
  Refresh();
}

// Clears the ids first, so with no valid selection or no empire both lists end up empty and the
// system is 0.
void TDlg_Waypoints::Refresh() {
  Vehicle_Ids.Clear();
  Yard_Ids.Clear();
  const int32_t W = Waypoint_List->Get_Selected();
  TEmpire* Empire = Waypoints_Player_Empire();
  uint8_t System = 0;
  if (Empire != nullptr && W >= 1 && W <= Waypoint_Count) {
    // Once per order: a vehicle with two such orders shows twice.
    Space_Object_List().Find_Objects_With_Order(Vehicle_Ids, Current_Player, Order_Move_To_Waypoint, 0, 0,
                                                static_cast<uint16_t>(W));
    if (Empire->Construction_Queues)
      Empire->Construction_Queues->Get_Objects_With_Waypoint(Yard_Ids, static_cast<uint8_t>(W));
    std::string Name;
    uint8_t Sector = 0;
    Empire->Get_Waypoint(W, Name, System, Sector);
  }
  // The map depends only on the system here: moving between two waypoints in system 12 skips the
  // redraw, while the lists below are still reset. Shown_System is stored first because Draw_Map
  // reads it.
  if (System != Shown_System) {
    Shown_System = System;
    Draw_Map();
  }
  Vehicle_List->Set_Count_Reset(Vehicle_Ids.Count());
  Yard_List->Set_Count_Reset(Yard_Ids.Count());
}

// Runs both from the control's paint callback and from Refresh. The map is composed in a separate
// picture, and the backing is sized before the picture is copied in.
void TDlg_Waypoints::Draw_Map() {
  TBitmap Picture(Map_Width, Map_Height);
  TCanvas& C = Picture.Canvas();
  const TRect Whole{0, 0, Map_Width, Map_Height};
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Whole);
  Draw_Galaxy_Map(C, Map_Width, Map_Height, 0, 0, Whole, true, false, true, true, Shown_System, 0, 0, Colours::Black,
                  false, Current_Player);
  Draw_Line_Rect(C, Whole);
  Map->Backing().Set_Size(Map_Width, Map_Height);
  Map->Canvas().Draw(0, 0, Picture);
}

void TDlg_Waypoints::Button_Clicked(int32_t Id) {
  const int32_t W = Waypoint_List->Get_Selected();
  TEmpire* Empire = Waypoints_Player_Empire();
  if (W < 1 || W > Waypoint_Count || Empire == nullptr) return;
  switch (Id) {
    case Id_Set:
      // Nothing in the empire changes here. Closing in another way leaves the value at 0.
      Waypoint_To_Set = W;
      close();
      return;
    case Id_Delete:
      Empire->Clear_Waypoint(W);
      // The queues hold the waypoint number themselves, so it is cleared there as well; otherwise
      // yards would still refer to the deleted waypoint.
      if (Empire->Construction_Queues) Empire->Construction_Queues->Clear_Waypoint(static_cast<uint8_t>(W));
      break;
    case Id_Rename: {
      std::string Name;
      if (!Input_Text(this, "New Waypoint Name", Name, "")) return;
      std::string Old_Name;
      uint8_t System = 0, Sector = 0;
      // Set_Waypoint writes name and place together, so the present system and sector are read
      // first and passed back unchanged.
      Empire->Get_Waypoint(W, Old_Name, System, Sector);
      Empire->Set_Waypoint(W, Name, System, Sector);
      break;
    }
    default:
      return;
  }
  // Refilled before Refresh, which reads the selection that Fill_Waypoints restores.
  Fill_Waypoints();
  Refresh();
}

// Captions are placed from the controls' own positions, 16 pixels above each, so they follow if a
// control is moved.
void TDlg_Waypoints::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Waypoints_Caption_Colour;
  C.Text_Out(Waypoint_List->x(), Waypoint_List->y() - 16, "Existing Waypoints");
  C.Text_Out(Map->x(), Map->y() - 16, "Quadrant");
  C.Text_Out(Vehicle_List->x(), Vehicle_List->y() - 16, "Vehicles Enroute to Waypoint");
  C.Text_Out(Yard_List->x(), Yard_List->y() - 16, "Space Yards with Automatic Moveto");
}
