/*
 * Draws the galaxy as a grid of cells and turns clicks, keys and toolbar buttons into a selected
 * cell and changes to the system list. Column and Row hold the selection, with -1 for none, and
 * System_At_Selection turns them into a system number. Redraw paints into the Map bitmap, which
 * paintEvent only copies to the screen, so a change shows up after Redraw has run.
 * Selection_Changed passes a new selection on to the system and ship list windows. Deleting a
 * system shifts the later numbers down, so references to them are rewritten in the same step.
 */
#include "FrmMapGalaxy.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "DlgMapSystem.h"
#include "FrmMapMain.h"
#include "FrmMapShipList.h"
#include "FrmMapSystem.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "platform/QtBridge.h"

namespace Map_Editor {

namespace {

constexpr TColour Grid_Colour = 0x3B2015;
constexpr TColour Link_Colour = 0xB3B0A5;

// A system counts as a start whether it is listed for a specific player or as an open one;
// Draw_Galaxy outlines both alike.
bool Is_Starting_System(uint8_t System) {
  const TSystem_List& Systems = System_List();
  for (const TWordList* List : {&Systems.Player_Start_Systems, &Systems.Open_Start_Systems})
    for (int32_t I = 1; I <= List->Count(); ++I)
      if (List->Get(I) == System) return true;
  return false;
}

// Entries of system N go; later systems drop by one. The lists are of one
// length each (specific: systems, sectors, players; common: systems,
// sectors).
void Renumber_Start_Points(TWordList& Systems, TWordList& Sectors, TbyteList* Players, int32_t N) {
  // Runs backwards so that a deletion moves only entries already handled. Deleting system 5 from
  // 3, 5, 7 first turns 7 into 6, then removes 5, then leaves 3, giving 3, 6.
  for (int32_t I = Systems.Count(); I >= 1; --I) {
    const int32_t System = Systems.Get(I);
    if (System == N) {
      Systems.Delete(I);
      Sectors.Delete(I);
      if (Players) Players->Delete(I);
    } else if (System > N) {
      Systems.Put(I, static_cast<uint16_t>(System - 1));
    }
  }
}

}  // namespace

TFrm_Map_Galaxy::TFrm_Map_Galaxy(QWidget* Owner) : TMap_Child_Window(Owner, "Frm_Map_Galaxy", "Galaxy Map") {
  QWidget* Toolbar = Make_Toolbar(
      btn_add, btn_edit, btn_delete, [this] { btn_addClick(); }, [this] { btn_editClick(); },
      [this] { btn_deleteClick(); });
  chk_sys_names = new QCheckBox("System &Names", Toolbar);
  chk_sys_names->move(204, 8);
  chk_sys_names->resize(130, 17);
  // Clicking the box leaves the keyboard focus where it was, so the arrow keys go on moving the
  // selection.
  chk_sys_names->setFocusPolicy(Qt::NoFocus);
  connect(chk_sys_names, &QCheckBox::clicked, this, [this] { Redraw(); });
  setFocusPolicy(Qt::StrongFocus);
  // Key preview: the window sees the keys of its controls first.
  for (QWidget* Child : {static_cast<QWidget*>(btn_add), static_cast<QWidget*>(btn_edit),
                         static_cast<QWidget*>(btn_delete), static_cast<QWidget*>(chk_sys_names)})
    Child->installEventFilter(this);
}

uint8_t TFrm_Map_Galaxy::System_At_Selection() const {
  const TSystem_List& Systems = System_List();
  for (int32_t N = 1; N <= Systems.Count(); ++N) {
    const TSystem* S = Systems.Get_System(N);
    if (S->Column == Column && S->Row == Row) return static_cast<uint8_t>(N);
  }
  return 0;
}

void TFrm_Map_Galaxy::Redraw() {
  ++Redraw_Calls;
  // A very small window makes these sizes negative, so they are held at 0. The bitmap is then
  // cleared to no size and the drawing is skipped.
  const int32_t Width = std::max(Map_Width(), 0), Height = std::max(Map_Height(), 0);
  Map.Clear(Width, Height);
  if (Width > 0 && Height > 0) {
    TCanvas& Canvas = Map.Canvas();
    Reset_Canvas(Canvas);
    Canvas.Brush.Colour = Colours::Black;
    Canvas.Fill_Rect(TRect{0, 0, Width, Height});
    // Cells have whole pixel sizes, and the remainder stays black at the right and bottom. A map
    // 700 wide gives cells of 10, covering 680 and leaving 20.
    Draw_Galaxy(Canvas, Width / Columns, Height / Rows);
    Draw_Place_Text(Canvas, Width, Height, Column, Row);
  }
  update();
}

// Paints in layers, later ones on top: grid, warp links, systems, names, then the frame of an
// empty selected cell. Links must come before the systems, whose filled circles cover the line
// ends at the cell centres.
void TFrm_Map_Galaxy::Draw_Galaxy(TCanvas& Canvas, int32_t Cw, int32_t Ch) {
  const TRect Area{0, 0, Map.Width(), Map.Height()};
  const TSystem_List& Systems = System_List();
  Canvas.Pen = TPen{Grid_Colour, 1, TPen_Style::Solid};
  for (int32_t I = 0; I <= Rows; ++I) {
    Canvas.Move_To(0, Ch * I);
    Canvas.Line_To(Cw * Columns, Ch * I);
  }
  for (int32_t J = 0; J <= Columns; ++J) {
    Canvas.Move_To(Cw * J, 0);
    Canvas.Line_To(Cw * J, Ch * Rows);
  }
  const auto Centre = [&](const TSystem& S) { return TPoint{S.Column * Cw + Cw / 2, S.Row * Ch + Ch / 2}; };
  // Each link once, from its lower-numbered end.
  Canvas.Pen.Colour = Link_Colour;
  for (int32_t N = 1; N <= Systems.Count(); ++N) {
    const TSystem& S = *Systems.Get_System(N);
    for (int32_t K = 1; K <= S.Get_Warp_Point_Count(); ++K) {
      const int32_t D = S.Get_Warp_Destination(K);
      // Destination 0 means none, and one past the count has no system to look up. For a link
      // between 3 and 8, the pass for 3 draws it and the pass for 8 skips it because 8 >= 3.
      if (D == 0 || N >= D || D > Systems.Count()) continue;
      const TPoint From = Centre(S), To = Centre(*Systems.Get_System(D));
      Canvas.Move_To(From.X, From.Y);
      Canvas.Line_To(To.X, To.Y);
    }
  }
  const uint8_t Selected = Column >= 0 && Row >= 0 ? System_At_Selection() : 0;
  for (int32_t N = 1; N <= Systems.Count(); ++N) {
    const TSystem& S = *Systems.Get_System(N);
    const int32_t L = S.Column * Cw, T = S.Row * Ch;
    const bool At_Selection = S.Column == Column && S.Row == Row;
    Canvas.Pen = TPen{Colours::White, 1, TPen_Style::Solid};
    // Later colours override earlier ones: a starting system is yellow, but red when it is in the
    // selected cell.
    if (Is_Starting_System(static_cast<uint8_t>(N))) Canvas.Pen.Colour = Colours::Yellow;
    if (At_Selection) Canvas.Pen.Colour = Colours::Red;
    Canvas.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    if (Rects_Overlap(TRect{L, T, L + Cw, T + Ch}, Area)) Canvas.Ellipse(TRect{L, T, L + Cw + 1, T + Ch + 1});
    // If several systems share the cell, all turn red but only the first in list order, the one
    // the buttons act on, gets the outer ring. The clear brush keeps the ring from painting over
    // the circle inside it.
    if (At_Selection && N == Selected) {
      Canvas.Brush.Style = TBrush_Style::Clear;
      Canvas.Ellipse(TRect{L - 2, T - 2, L + Cw + 3, T + Ch + 3});
    }
  }
  // A separate pass, so that no system's circle is painted over a name.
  if (chk_sys_names->isChecked()) {
    for (int32_t N = 1; N <= Systems.Count(); ++N) {
      const TSystem& S = *Systems.Get_System(N);
      Draw_System_Name(Canvas, Area, S.Column * Cw, S.Row * Ch, Cw, S.Name);
    }
  }
  if (Column >= 0 && Row >= 0 && Selected == 0) {
    Canvas.Pen = TPen{Colours::Red, 1, TPen_Style::Solid};
    Canvas.Brush.Style = TBrush_Style::Clear;
    Canvas.Rectangle(Cw * Column, Ch * Row, Cw * (Column + 1), Ch * (Row + 1));
  }
}

// Tries upper right, lower right, upper left and lower left, and takes the first place that lies
// wholly in the map. With a cell at 100, 50, width 10 and a name 40 by 12, the first place starts
// at 114, 34. If none fits, the loop ends with the lower left one, which is drawn as long as part
// of it is in the map.
void TFrm_Map_Galaxy::Draw_System_Name(TCanvas& Canvas, const TRect& Area, int32_t L, int32_t T, int32_t Cw,
                                       const std::string& Name) {
  Set_Medium_Font(Canvas.Font);
  Canvas.Font.Colour = Colours::Cyan;
  Canvas.Brush.Style = TBrush_Style::Clear;
  const TPoint Size = Canvas.Text_Extent(Name);
  const TPoint Places[] = {{L + Cw + 4, T - Size.Y - 4},
                           {L + Cw + 4, T + 4},
                           {L - Cw - Size.X - 4, T - Size.Y - 4},
                           {L - Cw - Size.X - 4, T + 4}};
  TRect Place{};
  for (const TPoint& P : Places) {
    Place = TRect{P.X, P.Y, P.X + Size.X, P.Y + Size.Y};
    if (Rect_Contains(Area, Place)) break;
  }
  if (Rects_Overlap(Place, Area)) Canvas.Text_Out(Place.Left, Place.Top, Name);
}

// The shared selection is set before the other windows are refreshed. The sector is dropped
// because it belonged to the system selected before.
void TFrm_Map_Galaxy::Selection_Changed() {
  Redraw();
  Selected_System = System_At_Selection();
  Selected_Sector = No_Sector;
  if (!Frm_Map_Main) return;
  if (TFrm_Map_System* System = Frm_Map_Main->System_Window()) System->Redraw();
  if (TFrm_Map_Ship_List* List = Frm_Map_Main->Ship_List_Window()) List->Refresh_List();
}

void TFrm_Map_Galaxy::FormMouseDown(int32_t X, int32_t Y) {
  const int32_t Cw = Map_Width() / Columns, Ch = Map_Height() / Rows;
  // A map narrower than 68 or lower than 47 pixels has cells of size 0, which would divide by zero
  // below.
  if (Cw <= 0 || Ch <= 0) return;
  // Integer division rounds toward zero; a click left of or above the map
  // is outside it.
  const int32_t Dx = X - Map_Left(), Dy = Y - Map_Top();
  Column = Dx < 0 ? -1 : Dx / Cw;
  Row = Dy < 0 ? -1 : Dy / Ch;
  // Clicks in the leftover strip give an index past the last cell and clear that coordinate. With
  // cells of 10, an offset of 685 gives column 68, which becomes -1.
  if (Column > Columns - 1) Column = -1;
  if (Row > Rows - 1) Row = -1;
  Selection_Changed();
}

bool TFrm_Map_Galaxy::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  const bool Keypad = Shift & Qt::KeypadModifier;
  // With Ctrl held only A and E are taken; other combinations, Ctrl with an arrow included, are
  // left to the caller.
  if (Shift & Qt::ControlModifier) {
    if (Key == Qt::Key_A) {
      btn_addClick();
      return true;
    }
    if (Key == Qt::Key_E) {
      btn_editClick();
      return true;
    }
    return false;
  }
  // The numeric pad's digits without Num Lock arrive as the arrows.
  const auto Is = [&](int Arrow, int Digit) { return Key == Arrow || (Keypad && Key == Digit); };
  if (Is(Qt::Key_Up, Qt::Key_8)) {
    // At an edge the selection stays put, but the key still counts as handled. With nothing
    // selected, Down leads from row -1 to row 0, while Up does nothing.
    if (Row > 0) --Row;
  } else if (Is(Qt::Key_Down, Qt::Key_2)) {
    if (Row < Rows - 1) ++Row;
  } else if (Is(Qt::Key_Right, Qt::Key_6)) {
    if (Column < Columns - 1) ++Column;
  } else if (Is(Qt::Key_Left, Qt::Key_4)) {
    if (Column > 0) --Column;
  } else {
    return false;
  }
  Selection_Changed();
  return true;
}

void TFrm_Map_Galaxy::btn_addClick() {
  if (Column < 0 || Row < 0) {
    Show_Warning("You must select a section of the quadrant map to add the system to.", "System Warning");
    return;
  }
  {
    TDlg_Map_System Dialog(this);
    Dialog.Set_Add_Position(Column, Row);
    Dialog.exec();
  }
  Redraw();
  // The position can be changed in the dialog, so the selected cell may still be empty afterwards,
  // as it may after Cancel. The shared selection then stays as it was.
  if (const uint8_t System = System_At_Selection(); System != 0) {
    Selected_System = System;
    if (Frm_Map_Main && Frm_Map_Main->System_Window()) Frm_Map_Main->System_Window()->Redraw();
  }
}

void TFrm_Map_Galaxy::btn_editClick() {
  if (const uint8_t System = System_At_Selection(); System != 0) {
    TDlg_Map_System Dialog(this);
    Dialog.Set_Edit_System(System);
    Dialog.exec();
  }
  Redraw();
  if (Frm_Map_Main && Frm_Map_Main->System_Window()) Frm_Map_Main->System_Window()->Redraw();
}

// Removes the system, then brings objects, warp destinations and start points into line with the
// shortened numbering. Deleting system 5 moves an object from system 7 to 6 and turns a warp
// destination of 9 into 8.
void TFrm_Map_Galaxy::btn_deleteClick() {
  const uint8_t N = System_At_Selection();
  if (N == 0 || !Ask_Question("Are you sure you want to delete the selected system?", "Delete System")) return;
  TSystem_List& Systems = System_List();
  TSpace_Object_List& Objects = Space_Object_List();
  Systems.Delete_System(N);
  for (TSpace_Object* X : Objects.Objects()) {
    if (X->Is_Unused()) continue;
    // The deleted system's own objects go with it.
    if (X->System == N) {
      Objects.Remove_Object(X->Id);
      continue;
    }
    // Compared with the number before the shift, and done once per object; a second pass would
    // move it one system too far.
    if (X->System > N) X->Set_Location(static_cast<uint8_t>(X->System - 1), X->Sector);
    auto* Warp = dynamic_cast<TWarp_Point*>(X);
    if (Warp == nullptr) continue;
    // The stored number: past the shortened list it already reads as none.
    if (Warp->Destination_System == N)
      Objects.Remove_Object(X->Id);
    else if (Warp->Destination_System > N)
      Warp->Set_Destination(static_cast<uint8_t>(Warp->Destination_System - 1), Warp->Destination_Sector);
  }
  Renumber_Start_Points(Systems.Player_Start_Systems, Systems.Player_Start_Sectors, &Systems.Player_Start_Players, N);
  // Open start points have no player list, hence the null.
  Renumber_Start_Points(Systems.Open_Start_Systems, Systems.Open_Start_Sectors, nullptr, N);
  // Runs once objects and start points carry their new numbers.
  Systems.Update_All_Systems();
  // A deletion is a change to keep: closing must ask before losing it.
  if (Frm_Map_Main) Frm_Map_Main->Set_Modified();
  // The old number may now name another system, so it is looked up again; another system in the
  // same cell becomes the selected one.
  Selected_System = System_At_Selection();
  Selected_Sector = No_Sector;
  Redraw();
  if (Frm_Map_Main) {
    if (TFrm_Map_System* System = Frm_Map_Main->System_Window()) System->Redraw();
    if (TFrm_Map_Ship_List* List = Frm_Map_Main->Ship_List_Window()) List->Refresh_List();
  }
}

void TFrm_Map_Galaxy::paintEvent(QPaintEvent*) {
  if (Map.Empty()) return;
  QPainter Painter(this);
  Painter.drawImage(Map_Left(), Map_Top(), Bitmap_Image(Map));
}

void TFrm_Map_Galaxy::resizeEvent(QResizeEvent* Event) {
  TMap_Child_Window::resizeEvent(Event);
  // Cell sizes follow the window size, so the bitmap has to be drawn anew.
  Redraw();
}

void TFrm_Map_Galaxy::mousePressEvent(QMouseEvent* Event) {
  FormMouseDown(static_cast<int32_t>(Event->position().x()), static_cast<int32_t>(Event->position().y()));
}

void TFrm_Map_Galaxy::keyPressEvent(QKeyEvent* Event) {
  if (!FormKeyDown(Event->key(), Event->modifiers())) TMap_Child_Window::keyPressEvent(Event);
}

bool TFrm_Map_Galaxy::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    // Returning true keeps the key from the button or check box, so an arrow moves the selection
    // instead of the focus.
    if (FormKeyDown(Key->key(), Key->modifiers())) return true;
  }
  return TMap_Child_Window::eventFilter(Watched, Event);
}

}  // namespace Map_Editor
