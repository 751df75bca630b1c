// The main window's mouse, its side panel (the object list of the selected
// sector or the report of one object), the marks of Shift-click and the
// order button grid.
#include <QMouseEvent>
#include <QWheelEvent>

#include "dialogs/DlgGalaxy.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/Fleets.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "foundation/Sorting.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/FrmTactical.h"
#include "interface/GalaxyMap.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/ObjectCycling.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqList.h"
#include "interface/ReportOverlay.h"
#include "interface/SystemMap.h"
#include "interface/TacticalCommands.h"
#include "reports/HotkeyHelp.h"
#include "reports/ReportDrawing.h"

namespace {

TSpace_Object* Live_Object(uint16_t Id) { return Live_Space_Object(Id); }


// What a mark of the object covers: its whole fleet or itself.
void Mark_Set(const TSpace_Object& Object, TWordList& Ids) {
  // Marks work on whole fleets: a ship in an active fleet of the current player brings in all
  // ships of that fleet, any other object only itself.
  if (const TFleet* Fleet = Own_Active_Fleet(Object, Current_Player)) {
    Fleet->Get_Ships(Ids);
    // The object itself must be in the set even if the fleet's ship list lacks it, or a click
    // could leave the clicked row unmarked. Index_Of is negative for an id not in the list.
    if (Ids.Index_Of(Object.Id) < 0) Ids.Add(Object.Id);
  } else {
    Ids.Add(Object.Id);
  }
}

constexpr int32_t Row_Height = 40;

// For code that builds controls and cannot go on without their geometry, so it throws; the hit
// tests below answer false instead.
const TGame_Settings& Layout_Of_Window() {
  if (!Game_Settings) throw Exception("The screen layout is not set up.");
  return *Game_Settings;
}

}  // namespace

// --- hit areas --------------------------------------------------------------------------------------

bool TFrm_Tactical::On_System_View(int32_t X, int32_t Y) const {
  // Without settings there is no view to hit. Sector_At counts on this test before it dereferences
  // Game_Settings.
  if (!Game_Settings) return false;
  const TGame_Settings& S = *Game_Settings;
  // Both edges count as inside: a view at left 10 with width 100 takes x from 10 to 110.
  return X >= S.System_View_Left && X <= S.System_View_Left + S.System_View_Width && Y >= S.System_View_Top &&
         Y <= S.System_View_Top + S.System_View_Height;
}

bool TFrm_Tactical::On_Galaxy_View(int32_t X, int32_t Y) const {
  if (!Game_Settings) return false;
  const TGame_Settings& S = *Game_Settings;
  return X >= S.Galaxy_View_Left && X <= S.Galaxy_View_Left + S.Galaxy_View_Width && Y >= S.Galaxy_View_Top &&
         Y <= S.Galaxy_View_Top + S.Galaxy_View_Height;
}

uint8_t TFrm_Tactical::Sector_At(int32_t X, int32_t Y) const {
  if (!On_System_View(X, Y)) return No_Sector;
  const TGame_Settings& S = *Game_Settings;
  // Guards the two divisions below against a layout whose cell size is still zero.
  if (S.Sector_Cell_Width == 0 || S.Sector_Cell_Height == 0) return No_Sector;
  // Truncated toward zero: the few pixels before the grid count as column
  // or row 0.
  const int32_t Column = (X - S.System_View_Left - S.System_View_Margin_X) / S.Sector_Cell_Width;
  const int32_t Row = (Y - S.System_View_Top - S.System_View_Margin_Y) / S.Sector_Cell_Height;
  // The grid has 13 columns and 13 rows; points of the view beyond it belong to no sector.
  if (Column < 0 || Column > 12 || Row < 0 || Row > 12) return No_Sector;
  // Sectors are numbered row by row from 0: column 5 of row 2 is 2 * 13 + 5 = 31, and the last
  // cell, column 12 of row 12, is 168.
  return static_cast<uint8_t>(Row * 13 + Column);
}

// --- mouse ----------------------------------------------------------------------------------------------

void TFrm_Tactical::mousePressEvent(QMouseEvent* Event) {
  TMouse_Button Button;
  // A button with no TMouse_Button counterpart is dropped here, before Button is read.
  if (!Mouse_Button_Of(Event->button(), Button)) return;
  const QPoint P = Event->position().toPoint();
  Form_Mouse_Down(Button, Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

void TFrm_Tactical::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  Form_Mouse_Move(Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

void TFrm_Tactical::wheelEvent(QWheelEvent* Event) { Mouse_Wheel(Event->angleDelta().y()); }

void TFrm_Tactical::Form_Mouse_Move(TShiftState, int32_t X, int32_t Y) {
  // Command_Running is not tested here as it is for a press, so that flag alone does not stop the
  // coordinates and the hover from following the pointer.
  if (Mouse_Busy || Is_Map_Hidden() || Turn_Running || Program_Closing) return;
  TFlag_On Busy(Mouse_Busy);
  // This branch returns before Clear_Hovered_System, so the system last hovered stays so while the
  // pointer is over the system view.
  if (On_System_View(X, Y)) {
    Update_Coordinate_Text(X, Y);
    return;
  }
  if (On_Galaxy_View(X, Y))
    Galaxy_View_Hover(X, Y);
  else
    Clear_Hovered_System();
  // Off the system view there is no sector to name, so the old coordinate text is wiped from the
  // strip.
  Refresh_Coordinate_Strip(false);
}

void TFrm_Tactical::Form_Mouse_Down(TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
  if (Mouse_Busy || Is_Map_Hidden() || Turn_Running || Command_Running || Program_Closing) return;
  TFlag_On Busy(Mouse_Busy);
  // Both flags are held until the click has been handled in full, so another press that comes in
  // meanwhile, say from a nested event loop, is ignored.
  TFlag_On Running(Command_Running);
  if (On_System_View(X, Y))
    System_View_Click(Button, X, Y);
  else if (On_Galaxy_View(X, Y))
    Galaxy_View_Click(Button);
}

void TFrm_Tactical::System_View_Click(TMouse_Button Button, int32_t X, int32_t Y) {
  const uint8_t Sector = Sector_At(X, Y);
  // No_Sector lies above Last_Sector, so this one test also turns away clicks beside the grid.
  if (Sector > Last_Sector || Current_System == 0) return;
  // A click has one taker, in this order: an order waiting for its target, a location being
  // picked, then plain selection. While one of the first two waits, other buttons are swallowed
  // and the selection stays as it is.
  if (Pending_Order_Object != 0) {
    if (Button == TMouse_Button::Left) Deliver_Target(Sector);
    return;
  }
  if (Location_Pick_Active) {
    if (Button == TMouse_Button::Left) Place_Location(Sector);
    return;
  }
  if (Button != TMouse_Button::Left) return;
  TSystem* System = System_List().Get_System(Current_System);
  // A player selects sectors only in systems his empire has explored; with Current_Player 0 that
  // limit does not apply.
  if (System && (Current_Player == 0 || System->Is_Explored_By(Current_Player))) Select_Sector(Sector);
}

void TFrm_Tactical::Update_Coordinate_Text(int32_t X, int32_t Y) {
  Hint_Text.clear();
  const uint8_t Sector = Sector_At(X, Y);
  if (Sector <= Last_Sector) {
    Hint_Text = "Coordinates " + Sector_Position_Text(Sector);
    // The range runs from Marked_Sector to the sector under the pointer. It makes sense only while
    // the system on view is the one the side panel lists, so another system shows the coordinates
    // alone.
    if (Current_System == List_System && Marked_Sector <= Last_Sector)
      Hint_Text += "   Range: " + std::to_string(TSystem_List::Get_Sector_Distance(Marked_Sector, Sector));
  }
  // True keeps the text just built; an empty one, for a point beside the grid, is passed on too
  // and replaces the old coordinates.
  Refresh_Coordinate_Strip(true);
}

void TFrm_Tactical::Refresh_Coordinate_Strip(bool Keep) {
  const TEmpire* Empire = Empires().In_Play(Current_Player);
  if (!Empire || Is_Map_Hidden()) return;
  // Each empire has its own switch for the strip. When it is off, Hint_Text is left as it was and
  // nothing is drawn.
  if (!Empire->Options || !Empire->Options->Show_Coordinates) return;
  if (!Keep) Hint_Text.clear();
  Show_Coordinate_Strip(Hint_Text);
}

void TFrm_Tactical::Galaxy_View_Hover(int32_t X, int32_t Y) {
  int32_t Column = 0, Row = 0;
  // The map conversion wants a point relative to the view's corner, not to the window.
  Galaxy_Point_To_Cell(X - Galaxy_View_Left(), Y - Galaxy_View_Top(), Column, Row);
  const uint8_t System = System_List().Find_Nearest_System(Column, Row);
  // Mouse moves come in quick succession; the galaxy is redrawn only when the nearest system
  // changes.
  if (System == Hovered_System) return;
  Hovered_System = System;
  Draw_Galaxy_View();
}

void TFrm_Tactical::Clear_Hovered_System() {
  // Zero means no system is hovered, so moves over the rest of the window cost no redraw.
  if (Hovered_System == 0) return;
  Hovered_System = 0;
  Draw_Galaxy_View();
}

// No position is passed: the click acts on Hovered_System, which the last mouse move over the view
// has set.
void TFrm_Tactical::Galaxy_View_Click(TMouse_Button Button) {
  if (Button == TMouse_Button::Left) {
    if (Hovered_System != Current_System) Select_System(Hovered_System);
  } else if (Button == TMouse_Button::Right) {
    Show_Galaxy_Dialog(this);
  }
}

void TFrm_Tactical::Select_Sector(uint8_t Sector) {
  // A new selection ends the range display, which measured from the old mark.
  Marked_Sector = No_Sector;
  const uint8_t Previous = Current_Sector;
  Current_Sector = Sector;
  // Current_Sector has already changed when the two cells are redrawn, so the old one no longer
  // counts as selected. Previous may be no sector at all, hence the test.
  if (Previous <= Last_Sector) Redraw_Sector(Previous);
  Redraw_Sector(Sector);
  Refresh_Sector_Objects();
}

// --- the side panel ---------------------------------------------------------------------------------------

void TFrm_Tactical::Create_Sector_List() {
  // The list is made once; later calls leave the existing one and its handlers alone.
  if (Sector_List) return;
  Reset_Cycling();
  Reset_Object_Overlay();
  Sector_List = new TOrqList(this);
  Sector_List->setObjectName("f_ShipList_List");
  const TGame_Settings& S = Layout_Of_Window();
  Sector_List->setGeometry(S.Object_Panel_Left, S.Object_Panel_Top, S.Object_Panel_Width, S.Object_Panel_Height);
  Sector_List->Set_Row_Height(Row_Height);
  Sector_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Sector_List_Row(Rect, Row);
  });
  Sector_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
    // The row is stored before the handler runs, because Sector_List_Mouse_Down reads
    // Sector_List_Row and gets no coordinates.
    Sector_List_Row = Sector_List->Row_At(X, Y);
    Sector_List_Mouse_Down(Button, Shift);
  });
  // The press does all the work, so the click that follows has nothing left to do.
  Sector_List->Set_On_Click([](QObject*) {});
  Sector_List->Set_Count_Reset(0);
}

void TFrm_Tactical::Refresh_Sector_Objects() {
  // The panel keeps its own copy of the selection. Build_Sector_List reads only this copy, and
  // Update_Coordinate_Text compares it with the system on view.
  List_System = Current_System;
  List_Sector = Current_Sector;
  Build_Sector_List();
}

void TFrm_Tactical::Build_Sector_List() {
  // A rebuild asked for from within a rebuild ends here, so the id list is not emptied while it is
  // being filled.
  if (List_Building || Program_Closing || !Sector_List) return;
  TFlag_On Building(List_Building);
  bool Single = false;
  // The ids go before the marks: Clear_Marks may repaint the list, and its rows then find no
  // object and come out black instead of showing the old sector.
  Sector_Object_Ids.Clear();
  Clear_Marks();
  if (Is_Map_Hidden() || List_Sector > Last_Sector) {
    Close_Object_Overlay();
    Sector_List->Set_Count_Reset(0);
  } else {
    Sector_List->Set_Count_Reset(0);
    // A system number of 0 or past the count gives no system, and then neither a list nor a report
    // is built.
    TSystem* System = List_System == 0 || List_System > System_List().Count() ? nullptr
                                                                              : System_List().Get_System(List_System);
    if (System && Space_Object_List().Count() > 0) {
      TWordList Ids;
      System->Get_Visible_Objects_In_Sector(List_Sector, Current_Player, true, Ids);
      Set_Overlay_Object_Id(0);
      bool Shown = false;
      // The panel's form depends on the count: one visible object shows its report, none shows the
      // system's report, two or more show the list.
      if (Ids.Count() == 1) {
        Shown = Show_Object_Overlay(Ids.Get(1));
        Single = Shown;
      } else if (Ids.Count() == 0) {
        Shown = Show_System_Overlay();
      }
      // A single object whose report could not be shown still gets a list of one row, so it does
      // not vanish from the panel.
      if (Ids.Count() > 1 || (Ids.Count() == 1 && !Shown)) {
        Close_Object_Overlay();
        // With a list, no one object is reported, so no order buttons stay enabled for an earlier
        // one.
        Clear_Order_Enables();
        if (Ids.Count() > 1)
          Sort_Space_Objects(Ids, TSort_Keys{Sort_Key_Stellar, Sort_Key_Fleet, Sort_Key_Owner, Sort_Key_Size,
                                             Sort_Key_Name});
        for (int32_t I = 1; I <= Ids.Count(); ++I) Sector_Object_Ids.Add(Ids.Get(I));
        // The row count is set after the ids are in place, so each row drawn from now on has its
        // object.
        Sector_List->Set_Count_Reset(Sector_Object_Ids.Count());
      }
    }
  }
  // The shown path belongs to a single reported object; every other outcome takes it away.
  if (!Single) Set_Shown_Path(nullptr, nullptr, 0, 0);
}

void TFrm_Tactical::Repaint_Sector_List() {
  if (Sector_List) Sector_List->Repaint_List();
}

void TFrm_Tactical::Draw_Sector_List_Row(const TRect& Rect, int32_t Row) {
  if (World_Busy || Program_Closing || !Sector_List) return;
  // The row is painted on a bitmap of its own and copied to the list in one step at the end, so
  // half-drawn rows are not seen.
  TBitmap Picture(Rect.Width(), Rect.Height());
  TCanvas& C = Picture.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Picture.Width(), Picture.Height()));
  // Rows count from 0 and the id list from 1, so row 0 reads Get(1). A row past the list, or one
  // whose object is gone, stays plain black.
  TSpace_Object* Object = Row >= 0 && Row < Sector_Object_Ids.Count()
                              ? Live_Object(Sector_Object_Ids.Get(Row + 1))
                              : nullptr;
  if (Object) {
    bool Highlighted = false;
    if (Row == Sector_List->Get_Row_Over() && Game_Bitmaps) {
      C.Draw(0, 0, Game_Bitmaps->Row_Grid);
      Highlighted = true;
    }
    // With a clear brush, text does not paint a black box over the highlight grid.
    C.Brush.Style = TBrush_Style::Clear;
    // The status icons are placed by a point 20 pixels inside the right edge: 280 for a row 300
    // wide.
    const int32_t Icons_End = Picture.Width() - 20;
    // A ship in an active fleet of the player stands for its fleet: the row shows the fleet's
    // picture, name and status, not the ship's.
    if (TFleet* Fleet = Own_Active_Fleet(*Object, Current_Player)) {
      Fleet->Draw_Picture(&C, 0, 0, true, 0, false, Current_Player, false);
      C.Text_Out(40, 0, Fleet->Name);
      Draw_Fleet_Status_Icons(C, Current_Player, Fleet->Fleet_Number, Icons_End, 0, true, true, 0, false);
    } else {
      Object->Draw(&C, 0, 0, Highlighted, 0, false, Current_Player, false);
      // Object->Draw was handed the same canvas, so brush and font are set again rather than taken
      // as unchanged.
      C.Brush.Style = TBrush_Style::Clear;
      Set_Medium_Font(C.Font);
      C.Text_Out(40, 0, Object->Get_Name());
      // The design name is shown for the player's own objects only; a foreign object's row does
      // not reveal it.
      if (Object->Get_Owner() == Current_Player) {
        const std::string Design = Object->Get_Design_Name();
        if (!Design.empty()) {
          Set_Small_Font(C.Font);
          C.Text_Out(46, 16, Design + " Class");
        }
      }
      // Solid planets get status icons whoever owns them, with ownership passed along; other
      // objects get them only when they are the player's.
      if (Object->Is_Solid_Planet())
        Draw_Planet_Status_Icons(C, *Object, Icons_End, 0, true, true, Object->Get_Owner() == Current_Player, 0,
                                 false);
      else if (Object->Get_Owner() == Current_Player)
        Draw_Vehicle_Status_Icons(C, *Object, Icons_End, 0, true, true, 0, false);
    }
    // Drawn last, so the mark lies on top of the picture.
    if (Is_Marked(Object->Id)) Draw_Small_Icon_Lower(C, 3, 0, 0);
  }
  Sector_List->Get_Canvas().Draw(Rect.Left, Rect.Top, Picture);
}

void TFrm_Tactical::Sector_List_Mouse_Down(TMouse_Button Button, TShiftState Shift) {
  const int32_t Row = Sector_List_Row;
  if (Row < 0 || Row >= Sector_Object_Ids.Count()) return;
  const uint16_t Id = Sector_Object_Ids.Get(Row + 1);
  // The object may have gone since the list was built; its row then does nothing.
  if (!Live_Object(Id)) return;
  // Shift with the left button toggles the mark and leaves the list open. Any other press on a
  // row, with whatever button, opens the object's report.
  if (Button == TMouse_Button::Left && Shift.Shift) {
    if (Is_Marked(Id))
      Unmark_Object(Id);
    else
      Mark_Object(Id);
    Repaint_Sector_List();
    return;
  }
  Show_Object_Overlay(Id);
}

// --- marks ----------------------------------------------------------------------------------------------

// The object's mark set joins the marks; false for an object the player
// does not own.
bool TFrm_Tactical::Add_Marks(uint16_t Id) {
  const TSpace_Object* Object = Live_Object(Id);
  // The test for player 0 is needed besides the owner test: an object with owner 0 would otherwise
  // match and be marked.
  if (!Object || Object->Get_Owner() != Current_Player || Current_Player == 0) return false;
  TWordList Set;
  Mark_Set(*Object, Set);
  // Only missing ids are added, so marking two ships of one fleet leaves no duplicates: with 7
  // marked and a set of 4 and 7, only 4 joins.
  for (int32_t I = 1; I <= Set.Count(); ++I)
    if (Marked_Objects.Index_Of(Set.Get(I)) < 0) Marked_Objects.Add(Set.Get(I));
  return true;
}

void TFrm_Tactical::Mark_Object(uint16_t Id) {
  if (Add_Marks(Id)) Set_Enables_For_Marked();
}

void TFrm_Tactical::Unmark_Object(uint16_t Id) {
  const TSpace_Object* Object = Live_Object(Id);
  TWordList Set;
  // The whole fleet is unmarked as it was marked. If the object is gone its fleet cannot be asked
  // for, so just its own id is taken out.
  if (Object)
    Mark_Set(*Object, Set);
  else
    Set.Add(Id);
  for (int32_t I = 1; I <= Set.Count(); ++I) Marked_Objects.Remove(Set.Get(I));
  Set_Enables_For_Marked();
}

bool TFrm_Tactical::Is_Marked(uint16_t Id) const { return Marked_Objects.Index_Of(Id) > 0; }

uint16_t TFrm_Tactical::First_Marked_Object() const {
  // Id 0 stands for no object, so callers can test the result for zero.
  return Marked_Objects.Count() > 0 ? Marked_Objects.Get(1) : uint16_t{0};
}

void TFrm_Tactical::Mark_All_Own() {
  // Add_Marks passes over objects of others. The order buttons are set once after the loop instead
  // of once per object.
  for (int32_t I = 1; I <= Sector_Object_Ids.Count(); ++I) Add_Marks(Sector_Object_Ids.Get(I));
  Set_Enables_For_Marked();
  Repaint_Sector_List();
}

void TFrm_Tactical::Clear_Marks() {
  // With nothing marked, the order buttons keep their present state, since recomputing them from
  // an empty set would replace what a report has set.
  if (Marked_Objects.Count() == 0) return;
  Marked_Objects.Clear();
  Set_Enables_For_Marked();
  Repaint_Sector_List();
}

void TFrm_Tactical::Set_Enables_For_Marked() { Set_Command_Enables(Enables_For_Objects(Marked_Objects)); }

void TFrm_Tactical::Refresh_Report_Panel() {
  if (Report_Refreshing) return;
  TFlag_On Refreshing(Report_Refreshing);
  Refresh_Object_Report_Panel();
}

void TFrm_Tactical::Refresh_Report_Orders() {
  // The flag is shared with Refresh_Report_Panel, so neither refresh can start inside the other.
  if (Report_Refreshing) return;
  TFlag_On Refreshing(Report_Refreshing);
  Refresh_Object_Report_Orders();
}

void TFrm_Tactical::Go_To_Fleet(uint8_t Empire, int32_t Fleet_Number) {
  const TEmpire* Owner = Empires().In_Play(Empire);
  if (!Owner || !Owner->Fleets || !Owner->Fleets->Is_Fleet_Active(Fleet_Number)) return;
  const TFleet* Fleet = Owner->Fleets->Get_Fleet(Fleet_Number);
  // A fleet with system 0 is in no system the views could show.
  if (!Fleet || Fleet->System == 0) return;
  // The position is set directly, without Select_Sector, so both views are drawn whole below. The
  // hovered system is set too, so that the galaxy map agrees with the jump.
  Current_System = Fleet->System;
  Current_Sector = Fleet->Sector;
  Hovered_System = Fleet->System;
  Draw_System_View();
  Draw_Galaxy_View();
  if (const uint16_t First = Fleet->Get_First_Ship(); First != 0) Show_Object_Overlay(First);
}

void TFrm_Tactical::Mouse_Wheel(int32_t Wheel_Delta) { Overlay_Mouse_Wheel(Wheel_Delta); }

void TFrm_Tactical::Refresh_After_Marked_Order() {
  // Without marks the order concerned a single object, and the panel is not rebuilt here. With
  // marks, the rebuild also clears them.
  if (!Has_Marked_Objects()) return;
  Refresh_Sector_Objects();
  Draw_System_View();
}

// --- orders ---------------------------------------------------------------------------------------------

void TFrm_Tactical::Run_Tactical_Command(uint8_t Type, int32_t Value) {
  // Refuses an order given while another still runs, or while a replay is in the middle of its
  // playing. A stepped replay waiting between keys does not set Replay_Busy and is ended below; if
  // the present game cannot be loaded back, End_Replay throws and the order is not carried out.
  if (Order_Running || Replay_Busy) return;
  // Orders are given to the present game: a waiting stepped replay ends.
  if (Type < Order_Play_Log || Type > Order_Rewind_Log) End_Replay();
  TFlag_On Running(Order_Running);
  Execute_Tactical_Command(Type, Value);
  Keep_Side_Panel_On_Selection();
}

void TFrm_Tactical::Keep_Side_Panel_On_Selection() {
  // An order carried out at once may take the reported object out of the
  // selected sector, or lose it in a combat: the panel then shows what the
  // sector holds, and the order buttons follow.
  if (!Get_Overlay_Form() || Get_Overlay_Kind() == Report_System) return;
  const uint16_t Id = Get_Overlay_Object_Id();
  if (Id == 0) return;
  const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  // The report stays only while its object still exists and is in the selected sector; otherwise
  // the panel is built anew from what the sector holds.
  if (Object && !Object->Is_Unused() && Object->System == Current_System && Object->Sector == Current_Sector) return;
  Refresh_Sector_Objects();
}

void TFrm_Tactical::Deliver_Target(uint8_t Sector) { Apply_Order_Target(Current_System, Sector); }

void TFrm_Tactical::Place_Location(uint8_t Sector) { Apply_Location_Prompt(Current_System, Sector); }

void TFrm_Tactical::Set_Command_Enables_Quiet(const TOrder_Enables& Flags) {
  // Order types start at 1, so Flags[0] is never read. The buttons are not redrawn here;
  // Set_Command_Enables does that.
  for (int32_t Type = 1; Type <= Order_Enable_Count; ++Type) Set_Order_Enable(Type, Flags[static_cast<size_t>(Type)]);
}

void TFrm_Tactical::Set_Command_Enables(const TOrder_Enables& Flags) {
  Set_Command_Enables_Quiet(Flags);
  Update_Command_Buttons();
}

void TFrm_Tactical::Create_Order_Grid() {
  const TGame_Settings& S = Layout_Of_Window();
  Order_Rows = 2;
  // A large screen shows all order buttons at once in two rows; a smaller one shows pages of 5 by
  // 2, turned with the arrows.
  Order_Columns = S.Large_Screen ? Order_Button_Count / 2 : 5;
  Order_First_Position = 1;
  Order_Buttons = new TOrqBitmapGridPanel(this);
  Order_Buttons->ButtonPixelWidth = 34;
  Order_Buttons->ButtonPixelHeight = 34;
  Order_Buttons->ShowArrowsBig = true;
  Order_Buttons->DrawGrid = false;
  Order_Buttons->SetBigArrowHeight(Order_Rows * 34 - 1);
  Order_Buttons->SetBigArrowTopOffset(1);
  // The width is the cells plus 32 pixels: 5 columns give 5 * 34 + 32 = 202, and two rows give a
  // height of 68.
  Order_Buttons->setGeometry(S.Command_Bar_Left + 219, S.Command_Bar_Top + 2, Order_Columns * 34 + 32,
                             Order_Rows * 34);
  Order_Buttons->OnPaintItem = [this](TCanvas& Canvas, int32_t, int32_t, const TRect& Rect, int32_t State,
                                      int32_t Id, bool) { Draw_Order_Cell(Canvas, Rect, State, Id); };
  Order_Buttons->OnButtonDown = [this](TMouse_Button Button, int32_t Id) { Order_Button_Down(Button, Id); };
  Order_Buttons->OnArrowDown = [this](bool Left, bool Right) { Order_Arrow_Down(Left, Right); };
  // The position is not needed: the hint reads the grid's own HighlightedButton, on leaving as on
  // moving.
  Order_Buttons->OnMouseMove = [this](int32_t, int32_t) { Show_Order_Button_Hint(); };
  Order_Buttons->OnMouseLeave = [this] { Show_Order_Button_Hint(); };
  Fill_Order_Grid();
}

void TFrm_Tactical::Fill_Order_Grid() {
  if (!Order_Buttons) return;
  Order_Buttons->SetPanelButtonWidth(Order_Columns);
  Order_Buttons->SetPanelButtonHeight(Order_Rows);
  for (int32_t C = 1; C <= Order_Columns; ++C)
    for (int32_t R = 1; R <= Order_Rows; ++R) Order_Buttons->Set_Cell_Id(C, R, 0);
  int32_t Position = Order_First_Position;
  // Buttons run down each column before the next: from position 1, the first column holds 1 and 2,
  // the second 3 and 4, and a page of 5 columns ends at 10.
  for (int32_t C = 1; C <= Order_Columns; ++C)
    for (int32_t R = 1; R <= Order_Rows; ++R) Order_Buttons->Set_Cell_Id(C, R, Order_Button_Picture(Position++));
  const bool Fits = Order_Columns == Order_Button_Count / 2;
  Order_Buttons->DisableLeftArrow = Fits;
  Order_Buttons->DisableRightArrow = Fits;
  Update_Command_Buttons();
  // Painted in any case, since Update_Command_Buttons paints only when a cell's disabled state
  // changes, and a new page may change nothing but the pictures.
  Order_Buttons->Paint();
}

void TFrm_Tactical::Order_Arrow_Down(bool Left, bool Right) {
  const int32_t Page = Order_Columns * Order_Rows;
  if (Left) {
    // Pages wrap around: with 60 buttons and a page of 10, left from 1 goes to 51 and right from
    // 51 back to 1. The ends are found by exact equality, so the button count must be a multiple
    // of the page.
    Order_First_Position = Order_First_Position == 1 ? Order_Button_Count - Page + 1 : Order_First_Position - Page;
  } else if (Right) {
    Order_First_Position = Order_First_Position == Order_Button_Count - Page + 1 ? 1 : Order_First_Position + Page;
  }
  Fill_Order_Grid();
}

void TFrm_Tactical::Update_Command_Buttons() {
  // A call made from within an update returns at once, as does one made before the grid exists.
  if (Enables_Updating || !Order_Buttons) return;
  TFlag_On Updating(Enables_Updating);
  const bool Hidden = Is_Map_Hidden();
  bool Changed = false;
  for (int32_t C = 1; C <= Order_Buttons->GetPanelButtonWidth(); ++C)
    for (int32_t R = 1; R <= Order_Buttons->GetPanelButtonHeight(); ++R) {
      const int32_t Order = Order_Of_Picture(Order_Buttons->Get_Cell_Id(C, R));
      // A cell is live only if its picture stands for an order, that order is enabled and the map
      // is not hidden.
      const bool Disabled = Order == 0 || !Is_Order_Enabled(Order) || Hidden;
      // Only real changes are written, so frequent calls with the same flags cause no repaint.
      if (Disabled != Order_Buttons->Get_Cell_Disabled(C, R)) {
        Order_Buttons->Set_Cell_Disabled(C, R, Disabled);
        Changed = true;
      }
    }
  if (Changed) Order_Buttons->Paint();
}

void TFrm_Tactical::Draw_Order_Cell(TCanvas& Canvas, const TRect& Rect, int32_t State, int32_t Id) {
  Set_Medium_Font(Canvas.Font);
  if (Id <= 0 || !Game_Bitmaps || Game_Bitmaps->Orders.Empty()) return;
  const int32_t P = Id - 1;
  // The sheet holds 24 pictures across, each a stack of four 34 pixel states, 136 high. Id 26 in
  // state 2 gives P = 25, X = 34 and Y = 136 + 68 = 204.
  const int32_t X = (P % 24) * 34;
  const int32_t Y = (P / 24) * 136 + State * 34;
  Canvas.Copy_Rect(Bounds(Rect.Left, Rect.Top, 34, 34), Game_Bitmaps->Orders.Canvas(), Bounds(X, Y, 34, 34));
}

void TFrm_Tactical::Order_Button_Down(TMouse_Button Button, int32_t Id) {
  if (Button != TMouse_Button::Left || Id <= 0 || Turn_Running) return;
  if (Machine_Options.Play_Sounds) Play_Sound("ordbtn.wav", true);
  // Id is a picture number, not an order type, so it is translated before the order runs.
  Run_Tactical_Command(static_cast<uint8_t>(Order_Of_Picture(Id)), 0);
}

void TFrm_Tactical::Show_Order_Button_Hint() {
  // While an order waits for its target the hint is left alone, so moving over the buttons does
  // not overwrite it.
  if (Pending_Order_Type != 0 || !Order_Buttons) return;
  const int32_t Id = Order_Buttons->HighlightedButton;
  const int32_t Order = Order_Of_Picture(Id);
  if (Id >= 1 && Id <= 59 && Order > 0) {
    const std::string Caption = Get_Order_Key_Caption(Id);
    // An order without a key gets an empty second text instead of a bare pair of brackets.
    Show_Button_Hint(Order_Type_Name(Order), Caption.empty() ? std::string() : "(" + Caption + ")");
  } else {
    Show_Button_Hint("", "");
  }
}
