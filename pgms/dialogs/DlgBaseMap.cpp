/*
 * Draws galaxy maps that follow the mouse, once as part of a dialog and once as a free-standing
 * click map. In both, a mouse position is divided down to a galaxy cell, the nearest system
 * becomes the hovered one, and a change of it redraws the picture off screen before it is copied
 * to the control. The dialog's map also remembers the marker it last drew, so list hovering can
 * share the same repaint test. The click map leaves the galaxy drawing and the reaction to a press
 * to its owner's callbacks.
 */
#include "dialogs/DlgBaseMap.h"

#include <QEvent>

#include "foundation/Globals.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/GalaxyMap.h"
#include "interface/OrqList.h"

TDlg_Base_Map::TDlg_Base_Map(QWidget* Owner) : TDlg_Base_Main(Owner) {
  pnt_Galaxy_Map = new TOrqPaintBox(this);
  pnt_Galaxy_Map->setGeometry(Map_Left, Map_Top, Map_Width, Map_Height);
  pnt_Galaxy_Map->setMouseTracking(true);
  // The map keeps its picture between paints; only the first paint draws it.
  pnt_Galaxy_Map->OnPaint = [this](QObject*) {
    if (Map_Paint_Count == 0) Paint_Map();
  };
  pnt_Galaxy_Map->OnMouseMove = [this](QObject*, TShiftState, int32_t X, int32_t Y) { Map_Mouse_Move(X, Y); };
  // A leave event for the map goes to the map control, not to the form, so the form has to watch
  // for it.
  pnt_Galaxy_Map->installEventFilter(this);
}

TDlg_Base_Map::~TDlg_Base_Map() = default;

// Compares the request with what Paint_Map last drew. The marker is asked for again because the
// subclass may have changed it while the hovered system stayed the same; a change of colour alone
// does not repaint.
void TDlg_Base_Map::Set_Hovered_System(uint8_t System) {
  uint8_t Marker = 0;
  TColour Colour = 0;
  Get_Map_Marker(Marker, Colour);
  if (System == Hovered_System && Marker == Last_Marker_System) return;
  Hovered_System = System;
  Paint_Map();
}

// The dialog closes even when there is no main window to receive the selection.
void TDlg_Base_Map::Goto_Object_And_Close(uint16_t Object_Id) {
  if (Frm_Tactical) Send_Window_Message(Frm_Tactical, Msg_Select_Object, Object_Id, 0);
  close();
}

void TDlg_Base_Map::Grid_Cell_At(int32_t X, int32_t Y, int32_t& Column, int32_t& Row) {
  // Whole-number division: at 4 pixels per cell, X from 0 to 3 is column 0 and X 271 is column 67.
  Column = X / Cell_Pixels;
  Row = Y / Cell_Pixels;
}

void TDlg_Base_Map::Map_Mouse_Move(int32_t X, int32_t Y) {
  int32_t Column = 0, Row = 0;
  Grid_Cell_At(X, Y, Column, Row);
  const uint8_t System = System_List().Find_Nearest_System(Column, Row);
  if (System != Hovered_System) Set_Hovered_System(System);
}

// Repaints without a comparison, so a leave always costs one drawing of the map.
void TDlg_Base_Map::Mouse_Leave() {
  Hovered_System = 0;
  Hovered_Item = 0;
  Paint_Map();
}

void TDlg_Base_Map::leaveEvent(QEvent* Event) {
  Mouse_Leave();
  TDlg_Base_Main::leaveEvent(Event);
}

bool TDlg_Base_Map::eventFilter(QObject* Watched, QEvent* Event) {
  // The event is observed, not consumed; the base class still decides what happens to it.
  if (Event->type() == QEvent::Leave && Watched == pnt_Galaxy_Map) Mouse_Leave();
  return TDlg_Base_Main::eventFilter(Watched, Event);
}

void TDlg_Base_Map::Paint_Map() {
  // Counted before update() below asks for a paint, so OnPaint sees a count above zero and does
  // not draw the map again in answer to it.
  ++Map_Paint_Count;
  const int32_t Width = pnt_Galaxy_Map->width();
  const int32_t Height = pnt_Galaxy_Map->height();
  TBitmap Picture(Width, Height);
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Width, Height});
  uint8_t Marker = 0;
  TColour Marker_Colour = 0;
  Get_Map_Marker(Marker, Marker_Colour);
  // Remembered for the comparison in Set_Hovered_System.
  Last_Marker_System = Marker;
  Draw_Galaxy_Map(C, Map_Width, Map_Height, 0, 0, TRect{0, 0, Width, Height}, true, false, true, false,
                  Hovered_System, 0, Marker, Marker_Colour, false, Current_Player);
  Draw_Line_Rect(C, TRect{0, 0, Width, Height});
  pnt_Galaxy_Map->Backing().Set_Size(Width, Height);
  pnt_Galaxy_Map->Canvas().Draw(0, 0, Picture);
  pnt_Galaxy_Map->update();
}

// --- TGalaxy_Click_Map -----------------------------------------------------------------------

TGalaxy_Click_Map::TGalaxy_Click_Map(QWidget* Parent, const TRect& Bounds, int32_t Cell_Size)
    : TOrqPaintBox(Parent), Cell_Size(Cell_Size) {
  setGeometry(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  setMouseTracking(true);
  // Unlike the dialog's map, this one draws its picture anew at every paint.
  OnPaint = [this](QObject*) { Redraw(); };
  OnMouseMove = [this](QObject*, TShiftState, int32_t X, int32_t Y) { Mouse_Move(X, Y); };
  OnMouseDown = [this](QObject*, TMouse_Button, TShiftState, int32_t X, int32_t Y) { Mouse_Down(X, Y); };
}

uint8_t TGalaxy_Click_Map::System_At(int32_t X, int32_t Y) const {
  // With no systems there is no nearest one, and 0 then also keeps Mouse_Down from reporting a
  // pick.
  if (System_List().Count() == 0) return 0;
  return System_List().Find_Nearest_System(X / Cell_Size, Y / Cell_Size);
}

void TGalaxy_Click_Map::Mouse_Move(int32_t X, int32_t Y) {
  const uint8_t System = System_At(X, Y);
  if (System == Hovered) return;
  Hovered = System;
  Redraw();
}

void TGalaxy_Click_Map::Mouse_Leave() {
  Hovered = 0;
  Redraw();
}

void TGalaxy_Click_Map::Mouse_Down(int32_t X, int32_t Y) {
  const uint8_t System = System_At(X, Y);
  if (System == 0 || !On_Pick) return;
  On_Pick(System);
  // Redrawn after the callback so that markers the owner changed in On_Pick show at once.
  Redraw();
}

void TGalaxy_Click_Map::leaveEvent(QEvent* Event) {
  Mouse_Leave();
  TOrqPaintBox::leaveEvent(Event);
}

void TGalaxy_Click_Map::Draw_Picture(TBitmap& Picture) const {
  const TRect Whole{0, 0, width(), height()};
  Picture.Clear(Whole.Width(), Whole.Height());
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Whole);
  // The owner draws over the black ground and under the frame; without a callback the map stays a
  // framed black box.
  if (On_Draw) On_Draw(C, Whole, Hovered);
  Draw_Line_Rect(C, Whole);
}

void TGalaxy_Click_Map::Redraw() {
  TBitmap Picture;
  Draw_Picture(Picture);
  Backing().Set_Size(width(), height());
  // The canvas asks for the repaint itself, outside a paint only: asking
  // here too would paint the map again and again.
  Canvas().Draw(0, 0, Picture);
}
