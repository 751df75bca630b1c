/*
 * Lays out, paints and steers a grid of fixed and scrolling cells as a Qt widget. Its state rests
 * on three cells: the current one, the anchor at the other end of the selection, and the top-left
 * scrolling one. The geometry functions use these and the size lists to turn cells into pixels and
 * back. Mouse and key input ends in Move_Current, Move_Anchor or Move_Top_Left, which mark areas
 * for repainting; the paint event then draws into a backing image and copies the exposed part to
 * the screen. Virtual hooks are called along the way, and TSpecialDrawGrid forwards them to
 * optional callbacks.
 */
#include "interface/SkinnedDrawGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "platform/QtBridge.h"

namespace {

// How near an edge a press starts sizing.
constexpr int32_t Sizing_Margin = 3;
// Limits rows and columns separately, 16,777,216 of each, and is tested before the size lists
// grow.
constexpr int32_t Max_Cells = 1 << 24;
constexpr TColour Line_Colour = 0x808080;
constexpr TColour Selected_Colour = 0x6A240A;

}  // namespace

TSpecialCustomGrid::TSpecialCustomGrid(QWidget* Parent) : QWidget(Parent) {
  // Tells Qt not to erase the background first, which holds because paintEvent covers the whole
  // exposed area.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without this Qt sends moves only while a button is down, and the row under the pointer could
  // not be followed.
  setMouseTracking(true);
  // A click never takes the focus; Tab still may.
  setFocusPolicy(Qt::TabFocus);
  // The geometry functions index these lists straight from the counts, so each list must always
  // have exactly as many entries as its count.
  Col_Widths.assign(Col_Count, Default_Col_Width);
  Row_Heights.assign(Row_Count, Default_Row_Height);
  Backing_Image.Clear(std::max(1, width()), std::max(1, height()));
  // Drawing on the canvas outside a paint marks that part of the widget for repainting. During
  // Paint_Cells the flag blocks this; otherwise each paint would ask for the next one.
  Canvas().On_Change = [this](const TRect& Changed) {
    if (!Painting) update(Changed.Left, Changed.Top, Changed.Width(), Changed.Height());
  };
}

// The callback captures this, so it is dropped before the members it would reach are destroyed.
TSpecialCustomGrid::~TSpecialCustomGrid() { Canvas().On_Change = nullptr; }

bool TSpecialCustomGrid::SelectCell(int32_t, int32_t) { return true; }

// --- size and look -----------------------------------------------------------

void TSpecialCustomGrid::Set_ColCount(int32_t Value) {
  Value = std::max(0, Value);
  if (Value > Max_Cells) throw EInvalidGridOperation("Grid too large for operation");
  if (Value == Col_Count) return;
  // At least one scrolling column must remain beside fixed ones: with one fixed column, counts 0
  // and 1 are refused and 2 is the smallest. Without fixed columns a count of 0 is allowed.
  if (Fixed_Cols > 0 && Value <= Fixed_Cols) throw EInvalidGridOperation("Fixed column count must be less than column count");
  Col_Count = Value;
  // Columns that stay keep their own widths, new ones get the default, and the widths of removed
  // ones are lost.
  Col_Widths.resize(Value, Default_Col_Width);
  Clamp_After_Resize();
}

void TSpecialCustomGrid::Set_RowCount(int32_t Value) {
  Value = std::max(0, Value);
  if (Value > Max_Cells) throw EInvalidGridOperation("Grid too large for operation");
  if (Value == Row_Count) return;
  if (Fixed_Rows > 0 && Value <= Fixed_Rows) throw EInvalidGridOperation("Fixed row count must be less than row count");
  Row_Count = Value;
  Row_Heights.resize(Value, Default_Row_Height);
  Clamp_After_Resize();
}

void TSpecialCustomGrid::Set_FixedCols(int32_t Value) {
  if (Value < 0) throw EInvalidGridOperation("Grid index out of range");
  // A grid without columns therefore refuses even 0.
  if (Value >= Col_Count) throw EInvalidGridOperation("Fixed column count must be less than column count");
  Fixed_Cols = Value;
  // The view and the current cell start again from the first scrolling column.
  Current.X = Anchor.X = Value;
  Move_Top_Left(Value, Top_Left.Y);
  Clamp_After_Resize();
}

void TSpecialCustomGrid::Set_FixedRows(int32_t Value) {
  if (Value < 0) throw EInvalidGridOperation("Grid index out of range");
  if (Value >= Row_Count) throw EInvalidGridOperation("Fixed row count must be less than row count");
  Fixed_Rows = Value;
  Current.Y = Anchor.Y = Value;
  Move_Top_Left(Top_Left.X, Value);
  Clamp_After_Resize();
}

// Keeps the current cell, the anchor and the top-left cell on the grid
// after its counts changed.
void TSpecialCustomGrid::Clamp_After_Resize() {
  // With one fixed row and 5 rows, 9 becomes 4 and 0 becomes 1. An empty axis gives Low, a
  // coordinate that names no real cell, so users of the current cell have to check the counts.
  auto Clamp = [](int32_t V, int32_t Low, int32_t Count) { return std::max(Low, std::min(V, std::max(Low, Count - 1))); };
  Current = TGridCoord{Clamp(Current.X, Fixed_Cols, Col_Count), Clamp(Current.Y, Fixed_Rows, Row_Count)};
  Anchor = TGridCoord{Clamp(Anchor.X, Fixed_Cols, Col_Count), Clamp(Anchor.Y, Fixed_Rows, Row_Count)};
  Move_Top_Left(Clamp(Top_Left.X, Fixed_Cols, Col_Count), Clamp(Top_Left.Y, Fixed_Rows, Row_Count));
  if (Current_Row_Over >= Row_Count) Current_Row_Over = -1;
  update();
}

void TSpecialCustomGrid::Set_DefaultColWidth(int32_t Value) {
  Default_Col_Width = Value;
  // Also overwrites widths set for single columns.
  Col_Widths.assign(Col_Count, Value);
  update();
}

void TSpecialCustomGrid::Set_DefaultRowHeight(int32_t Value) {
  Default_Row_Height = Value;
  Row_Heights.assign(Row_Count, Value);
  update();
}

int32_t TSpecialCustomGrid::ColWidths(int32_t ACol) const {
  // Reading outside the grid gives the default, while Set_ColWidths throws for the same index.
  if (ACol < 0 || ACol >= Col_Count) return Default_Col_Width;
  return Col_Widths[ACol];
}

void TSpecialCustomGrid::Set_ColWidths(int32_t ACol, int32_t Width) {
  if (ACol < 0 || ACol >= Col_Count) throw EInvalidGridOperation("Grid index out of range");
  Col_Widths[ACol] = Width;
  update();
}

int32_t TSpecialCustomGrid::RowHeights(int32_t ARow) const {
  if (ARow < 0 || ARow >= Row_Count) return Default_Row_Height;
  return Row_Heights[ARow];
}

void TSpecialCustomGrid::Set_RowHeights(int32_t ARow, int32_t Height) {
  if (ARow < 0 || ARow >= Row_Count) throw EInvalidGridOperation("Grid index out of range");
  Row_Heights[ARow] = Height;
  update();
}

void TSpecialCustomGrid::Set_GridLineWidth(int32_t Value) {
  Grid_Line_Width = std::max(0, Value);
  update();
}

void TSpecialCustomGrid::Set_Options(TGridOptions Value) {
  Grid_Options = Value;
  update();
}

void TSpecialCustomGrid::Set_BorderStyle(TBorderStyle Value) {
  Border_Style = Value;
  update();
}

void TSpecialCustomGrid::Set_Color(TColour Value) {
  Grid_Colour = Value;
  update();
}

void TSpecialCustomGrid::Set_FixedColor(TColour Value) {
  Fixed_Colour = Value;
  update();
}

void TSpecialCustomGrid::Set_TabStop(bool Value) {
  Tab_Stop = Value;
  setFocusPolicy(Value ? Qt::TabFocus : Qt::NoFocus);
}

int32_t TSpecialCustomGrid::Horz_Line() const {
  // One spacing serves fixed and scrolling rows alike: either option alone makes the line count
  // between all rows. Layout, hit testing and painting all take it from here, which keeps them in
  // step.
  return (Grid_Options & (goHorzLine | goFixedHorzLine)) ? Grid_Line_Width : 0;
}

int32_t TSpecialCustomGrid::Vert_Line() const {
  return (Grid_Options & (goVertLine | goFixedVertLine)) ? Grid_Line_Width : 0;
}

// --- geometry ----------------------------------------------------------------

int32_t TSpecialCustomGrid::Row_Offset(int32_t ARow) const {
  // The result is the row's top pixel, or -1 for a row off the grid, scrolled out above or
  // starting below the widget. With no border, lines of 1, rows of 20, one fixed row and
  // Top_Left.Y at 5, row 6 starts at 21 + 21 = 42 and row 3 gives -1.
  if (ARow < 0 || ARow >= Row_Count) return -1;
  int32_t Y = Border();
  // Fixed rows keep their place however far the view is scrolled, and are not tested against the
  // widget's height.
  if (ARow < Fixed_Rows) {
    for (int32_t R = 0; R < ARow; ++R) Y += Row_Heights[R] + Horz_Line();
    return Y;
  }
  if (ARow < Top_Left.Y) return -1;
  for (int32_t R = 0; R < Fixed_Rows; ++R) Y += Row_Heights[R] + Horz_Line();
  for (int32_t R = Top_Left.Y; R < ARow; ++R) {
    Y += Row_Heights[R] + Horz_Line();
    // Stops at the bottom edge, so a long grid costs only its visible rows.
    if (Y >= height()) return -1;
  }
  return Y < height() ? Y : -1;
}

int32_t TSpecialCustomGrid::Col_Offset(int32_t ACol) const {
  if (ACol < 0 || ACol >= Col_Count) return -1;
  int32_t X = Border();
  if (ACol < Fixed_Cols) {
    for (int32_t C = 0; C < ACol; ++C) X += Col_Widths[C] + Vert_Line();
    return X;
  }
  // Columns between the fixed ones and the first scrolling one are out of view.
  if (ACol < Top_Left.X) return -1;
  for (int32_t C = 0; C < Fixed_Cols; ++C) X += Col_Widths[C] + Vert_Line();
  for (int32_t C = Top_Left.X; C < ACol; ++C) {
    X += Col_Widths[C] + Vert_Line();
    if (X >= width()) return -1;
  }
  return X < width() ? X : -1;
}

TRect TSpecialCustomGrid::CellRect(int32_t ACol, int32_t ARow) const {
  const int32_t X = Col_Offset(ACol);
  const int32_t Y = Row_Offset(ARow);
  // An empty rectangle stands for a cell out of view; painting and invalidation test for it. A
  // partly visible cell comes back at full size, not clipped to the widget.
  if (X < 0 || Y < 0) return TRect{};
  return Bounds(X, Y, Col_Widths[ACol], Row_Heights[ARow]);
}

// The cell along one axis that holds a position; -1 outside the cells.
int32_t TSpecialCustomGrid::Axis_At(bool Rows, int32_t Pos) const {
  const int32_t Count = Rows ? Row_Count : Col_Count;
  const int32_t Fixed = Rows ? Fixed_Rows : Fixed_Cols;
  const int32_t First = Rows ? Top_Left.Y : Top_Left.X;
  const int32_t Line = Rows ? Horz_Line() : Vert_Line();
  const int32_t Extent = Rows ? height() : width();
  const std::vector<int32_t>& Sizes = Rows ? Row_Heights : Col_Widths;
  if (Pos < Border() || Pos >= Extent) return -1;
  int32_t Edge = Border();
  // Edge moves on with each cell tried, past the grid line, so a position on a line belongs to no
  // cell. With no border, sizes of 20 and lines of 1, position 19 is in the first cell, 20 gives
  // -1 and 21 is in the second.
  auto Try = [&](int32_t Cell) {
    const int32_t End = Edge + Sizes[Cell];
    const bool Hit = Pos >= Edge && Pos < End;
    Edge = End + Line;
    return Hit;
  };
  for (int32_t C = 0; C < Fixed && C < Count; ++C)
    if (Try(C)) return C;
  // Goes on from the Edge the fixed cells left, but at the first scrolled cell, which is how the
  // cells scrolled out are left out.
  for (int32_t C = First; C < Count && Edge < Extent; ++C)
    if (Try(C)) return C;
  return -1;
}

void TSpecialCustomGrid::MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const {
  // The axes are looked up separately: a point to the right of the last column has column -1 but
  // still a valid row.
  ACol = Axis_At(false, X);
  ARow = Axis_At(true, Y);
}

TGridCoord TSpecialCustomGrid::MouseCoord(int32_t X, int32_t Y) const {
  TGridCoord Cell;
  MouseToCell(X, Y, Cell.X, Cell.Y);
  return Cell;
}

// Counts the cells that fit whole from the first scrolling one; the first
// counts even when it does not fit.
int32_t TSpecialCustomGrid::Visible_Count(bool Rows) const {
  const int32_t Count = Rows ? Row_Count : Col_Count;
  const int32_t Fixed = Rows ? Fixed_Rows : Fixed_Cols;
  const int32_t First = Rows ? Top_Left.Y : Top_Left.X;
  const int32_t Line = Rows ? Horz_Line() : Vert_Line();
  const int32_t Extent = (Rows ? height() : width()) - 2 * Border();
  const std::vector<int32_t>& Sizes = Rows ? Row_Heights : Col_Widths;
  int32_t Boundary = 0;
  for (int32_t C = 0; C < Fixed && C < Count; ++C) Boundary += Sizes[C] + Line;
  int32_t Last_Full = First;
  for (int32_t C = First; C < Count; ++C) {
    Boundary += Sizes[C] + Line;
    // The line after the last cell need not fit, hence the added Line. With rows of 20, lines of 1
    // and no fixed rows, an extent of 104 holds five rows (105 against 105), and 103 only four.
    if (Boundary > Extent + Line) break;
    Last_Full = C;
  }
  return Last_Full - First + 1;
}

int32_t TSpecialCustomGrid::VisibleRowCount() const { return Visible_Count(true); }

int32_t TSpecialCustomGrid::VisibleColCount() const { return Visible_Count(false); }

TGridRect TSpecialCustomGrid::Selection() const {
  // Current and Anchor may lie either way round, so each side takes the smaller or larger one. All
  // four sides are inclusive.
  TGridRect R{std::min(Current.X, Anchor.X), std::min(Current.Y, Anchor.Y), std::max(Current.X, Anchor.X),
              std::max(Current.Y, Anchor.Y)};
  if (Grid_Options & goRowSelect) {
    R.Left = Fixed_Cols;
    // The inner max keeps Right from falling below Left when there is no scrolling column.
    R.Right = std::max(Fixed_Cols, Col_Count - 1);
  }
  return R;
}

// --- current cell and view -----------------------------------------------------

void TSpecialCustomGrid::Set_Col(int32_t Value) {
  if (Value < 0 || Value >= Col_Count) throw EInvalidGridOperation("Grid index out of range");
  // A refusal by SelectCell leaves the current cell where it was without an error; only an index
  // off the grid throws.
  if (Value != Current.X && SelectCell(Value, Current.Y)) Move_Current(Value, Current.Y, true);
}

void TSpecialCustomGrid::Set_Row(int32_t Value) {
  if (Value < 0 || Value >= Row_Count) throw EInvalidGridOperation("Grid index out of range");
  if (Value != Current.Y && SelectCell(Current.X, Value)) Move_Current(Current.X, Value, true);
}

// Moves the current cell (bringing it into view does nothing: the grid
// never scrolls by itself).
void TSpecialCustomGrid::Move_Current(int32_t ACol, int32_t ARow, bool Move_Anchor_Too) {
  if (ACol < 0 || ARow < 0 || ACol >= Col_Count || ARow >= Row_Count)
    throw EInvalidGridOperation("Grid index out of range");
  // Taken before the change: the cells losing the highlight need repainting as much as those
  // gaining it.
  const TGridRect Old = Selection();
  Current = TGridCoord{ACol, ARow};
  // Without goRangeSelect the anchor always follows, so the selection stays a single cell, or a
  // single row with goRowSelect.
  if (Move_Anchor_Too || !(Grid_Options & goRangeSelect)) Anchor = Current;
  Invalidate_Selection(Old);
  Invalidate_Selection(Selection());
}

void TSpecialCustomGrid::Move_Anchor(int32_t ACol, int32_t ARow) {
  // When ranges are allowed, Current stays and the selection stretches to the new anchor, without
  // asking SelectCell. Otherwise the whole current cell moves, if SelectCell agrees.
  if ((Grid_Options & goRangeSelect) && !(Grid_Options & goEditing)) {
    const TGridRect Old = Selection();
    Anchor = TGridCoord{ACol, ARow};
    Invalidate_Selection(Old);
    Invalidate_Selection(Selection());
  } else if (SelectCell(ACol, ARow)) {
    Move_Current(ACol, ARow, true);
  }
}

void TSpecialCustomGrid::Set_TopRow(int32_t Value) {
  // With one fixed row and 10 rows, 0 becomes 1 and 50 becomes 9, so even the last row can be
  // scrolled to the top.
  Move_Top_Left(Top_Left.X, std::max(Fixed_Rows, std::min(Value, std::max(Fixed_Rows, Row_Count - 1))));
}

void TSpecialCustomGrid::Set_LeftCol(int32_t Value) {
  Move_Top_Left(std::max(Fixed_Cols, std::min(Value, std::max(Fixed_Cols, Col_Count - 1))), Top_Left.Y);
}

void TSpecialCustomGrid::Move_Top_Left(int32_t ALeft, int32_t ATop) {
  // An unchanged position causes no repaint and no TopLeftChanged, so the clamping code can call
  // this freely.
  if (ALeft == Top_Left.X && ATop == Top_Left.Y) return;
  Top_Left = TGridCoord{ALeft, ATop};
  update();
  // Comes after the new position is stored, so a handler already reads the new top row and left
  // column.
  TopLeftChanged();
}

// --- painting --------------------------------------------------------------------

void TSpecialCustomGrid::Invalidate_Rect(const TRect& R) {
  // Drops the empty rectangles CellRect gives for cells out of view.
  if (R.Width() > 0 && R.Height() > 0) update(R.Left, R.Top, R.Width(), R.Height());
}

void TSpecialCustomGrid::Invalidate_Selection(const TGridRect& Area) {
  for (int32_t R = Area.Top; R <= Area.Bottom; ++R)
    for (int32_t C = Area.Left; C <= Area.Right; ++C) Invalidate_Rect(CellRect(C, R));
}

void TSpecialCustomGrid::InvalidateCell(int32_t ACol, int32_t ARow) { Invalidate_Rect(CellRect(ACol, ARow)); }

void TSpecialCustomGrid::InvalidateRow(int32_t ARow) {
  const int32_t Y = Row_Offset(ARow);
  // Covers the full width of the widget, including the space beyond the last column.
  if (Y >= 0) update(0, Y, width(), Row_Heights[ARow]);
}

void TSpecialCustomGrid::Repaint() { QWidget::repaint(); }

void TSpecialCustomGrid::Paint_Cells() {
  TCanvas& C = Canvas();
  Painting = true;
  C.Brush = TBrush{Grid_Colour, TBrush_Style::Solid};
  // Covers everything first, so the space beyond the last cell shows the grid colour and nothing
  // of the previous picture.
  C.Fill_Rect(TRect{0, 0, width(), height()});
  if (Border() > 0) {
    C.Pen = TPen{Colours::Black, 1, TPen_Style::Solid};
    C.Brush.Style = TBrush_Style::Clear;
    C.Rectangle(TRect{0, 0, width(), height()});
  }
  const bool Lines = Horz_Line() > 0 || Vert_Line() > 0;
  const TGridRect Selected = Selection();
  const bool Focused = hasFocus();
  auto Draw_Rows = [&](int32_t From, int32_t To) {
    for (int32_t R = From; R < To; ++R) {
      // Offsets grow downwards, so the first scrolling row without one ends the pass.
      if (Row_Offset(R) < 0) {
        if (R >= Fixed_Rows) break;
        continue;
      }
      for (int32_t Cl = 0; Cl < Col_Count; ++Cl) {
        const TRect Cell = CellRect(Cl, R);
        // Empty rectangles before Top_Left.X belong to columns scrolled out and are passed over;
        // from there on, an empty one ends the row.
        if (Cell.Width() <= 0 && Cl >= Fixed_Cols && Cl >= Top_Left.X) break;
        if (Cell.Width() <= 0) continue;
        TOrqListGridDrawState Draw_State;
        Draw_State.Fixed = R < Fixed_Rows || Cl < Fixed_Cols;
        const bool Is_Current = Cl == Current.X && R == Current.Y;
        Draw_State.Focused = Is_Current && Focused;
        // Fixed cells are never selected. The current cell with the focus reports only Focused,
        // unless goDrawFocusSelected or goRowSelect is set.
        Draw_State.Selected = !Draw_State.Fixed && R >= Selected.Top && R <= Selected.Bottom &&
                              Cl >= Selected.Left && Cl <= Selected.Right &&
                              (!Draw_State.Focused || (Grid_Options & (goDrawFocusSelected | goRowSelect)));
        if (Lines) {
          C.Brush = TBrush{Line_Colour, TBrush_Style::Solid};
          // Fills the cell together with the line strips to its right and below; painting the cell
          // over it leaves just the lines. With Default_Drawing off, DrawCell has to cover the
          // line colour itself.
          C.Fill_Rect(TRect{Cell.Left, Cell.Top, Cell.Right + Vert_Line(), Cell.Bottom + Horz_Line()});
        }
        if (Default_Drawing) {
          C.Brush = TBrush{Draw_State.Fixed ? Fixed_Colour : (Draw_State.Selected ? Selected_Colour : Grid_Colour),
                           TBrush_Style::Solid};
          C.Fill_Rect(Cell);
        }
        // Runs last for the cell, so what a handler draws lies on top of the default background.
        DrawCell(Cl, R, Cell, Draw_State);
      }
    }
  };
  Draw_Rows(0, std::min(Fixed_Rows, Row_Count));
  Draw_Rows(Top_Left.Y, Row_Count);
  Painting = false;
}

void Show_Backing_Image(QWidget* Widget, const TBitmap& Image, const QRect& Area) {
  QPainter Screen(Widget);
  // Source and target are the same rectangle, so the image must match the widget's size, which
  // resizeEvent sees to in the grid. A null image gives black.
  const QImage& Picture = Bitmap_Image(Image);
  if (Picture.isNull())
    Screen.fillRect(Area, Qt::black);
  else
    Screen.drawImage(Area, Picture, Area);
}

void TSpecialCustomGrid::paintEvent(QPaintEvent* Event) {
  // Redraws every visible cell into the image even when a small area is exposed; only the copy to
  // the screen is limited to that area.
  Paint_Cells();
  Show_Backing_Image(this, Backing_Image, Event->rect());
}

void TSpecialCustomGrid::resizeEvent(QResizeEvent* Event) {
  // Never below 1 by 1, so the canvas always has an image to draw on, even in a collapsed widget.
  Backing_Image.Set_Size(std::max(1, width()), std::max(1, height()));
  QWidget::resizeEvent(Event);
}

// --- mouse -----------------------------------------------------------------------

TShiftState Shift_State_Of(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState S;
  S.Shift = Modifiers & Qt::ShiftModifier;
  S.Ctrl = Modifiers & Qt::ControlModifier;
  S.Alt = Modifiers & Qt::AltModifier;
  S.Left = Buttons & Qt::LeftButton;
  S.Right = Buttons & Qt::RightButton;
  S.Middle = Buttons & Qt::MiddleButton;
  return S;
}

bool Mouse_Button_Of(Qt::MouseButton Qt_Button, TMouse_Button& Button) {
  switch (Qt_Button) {
    case Qt::LeftButton: Button = TMouse_Button::Left; return true;
    case Qt::RightButton: Button = TMouse_Button::Right; return true;
    case Qt::MiddleButton: Button = TMouse_Button::Middle; return true;
    // Button is left unset here, so callers may use it only after a true result.
    default: return false;
  }
}

bool TSpecialCustomGrid::Sizing_Edge(int32_t X, int32_t Y, bool& Rows) const {
  auto Near_Edge = [&](bool Along_Rows, int32_t Pos) {
    // An edge is near when the cell three pixels away on either side is a different one. With rows
    // of 20, no border and no lines, the edge at 20 is caught from 17 to 22: 17 + 3 already lies
    // in the next row, 23 - 3 still in its own.
    const int32_t Cell = Axis_At(Along_Rows, Pos);
    const int32_t Cell_Before = Axis_At(Along_Rows, Pos - Sizing_Margin);
    const int32_t Cell_After = Axis_At(Along_Rows, Pos + Sizing_Margin);
    return Cell >= 0 && (Cell_Before != Cell || Cell_After != Cell);
  };
  // Sizing starts only from the fixed cells, where the edges are drawn.
  int32_t C = -1, R = -1;
  MouseToCell(X, Y, C, R);
  // Rows are tested first, so in the fixed corner a row edge wins over a column edge.
  if ((Grid_Options & goRowSizing) && C >= 0 && C < Fixed_Cols && Near_Edge(true, Y)) {
    Rows = true;
    return true;
  }
  if ((Grid_Options & goColSizing) && R >= 0 && R < Fixed_Rows && Near_Edge(false, X)) {
    Rows = false;
    return true;
  }
  return false;
}

void TSpecialCustomGrid::Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y, bool Double) {
  if (!parentWidget()) {
    // No form to work in: let the mouse go.
    if (QWidget::mouseGrabber() == this) releaseMouse();
    return;
  }
  if (Double && Button == TMouse_Button::Left) {
    DblClick();
  } else if (Button == TMouse_Button::Left || Button == TMouse_Button::Right) {
    bool Rows = false;
    if (Sizing_Edge(X, Y, Rows)) {
      // Such a press selects nothing, and because the state is not gsSelecting the release does
      // not count as a click.
      State = Rows ? TGridState::gsRowSizing : TGridState::gsColSizing;
    } else {
      const TGridCoord Cell = MouseCoord(X, Y);
      Current_Clicked_Row = Cell.Y;
      if (Cell.X >= Fixed_Cols && Cell.Y >= Fixed_Rows) {
        if (Grid_Options & goEditing) {
          if ((Cell.X != Current.X || Cell.Y != Current.Y) && SelectCell(Cell.X, Cell.Y))
            Move_Current(Cell.X, Cell.Y, true);
          // An editing grid clicks on the press; otherwise the state set below makes
          // mouseReleaseEvent send the click.
          Click();
        } else {
          // Set before SelectCell is asked, so a refused cell still gives a click on release
          // though the current cell stays.
          State = TGridState::gsSelecting;
          if (SelectCell(Cell.X, Cell.Y)) Move_Current(Cell.X, Cell.Y, true);
        }
      }
    }
  }
  // Runs after the cell has moved, so a mouse-down handler sees the new current cell. It also
  // follows a double click.
  Do_Mouse_Down(Button, Shift, X, Y);
}

void TSpecialCustomGrid::mousePressEvent(QMouseEvent* Event) {
  TMouse_Button Button;
  if (!Mouse_Button_Of(Event->button(), Button)) return;
  const QPoint P = Event->position().toPoint();
  Mouse_Down(Button, Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y(), false);
}

// Qt sends this in place of the second press, so Mouse_Down still runs once for each press.
void TSpecialCustomGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
  TMouse_Button Button;
  if (!Mouse_Button_Of(Event->button(), Button)) return;
  const QPoint P = Event->position().toPoint();
  TShiftState Shift = Shift_State_Of(Event->modifiers(), Event->buttons());
  Shift.Double = true;
  Mouse_Down(Button, Shift, P.x(), P.y(), true);
}

void TSpecialCustomGrid::mouseReleaseEvent(QMouseEvent* Event) {
  TMouse_Button Button;
  const bool Known = Mouse_Button_Of(Event->button(), Button);
  const QPoint P = Event->position().toPoint();
  Current_Clicked_Row = -1;
  const TGridState Was = State;
  // Back to normal before Click, so a handler does not find the grid still selecting.
  State = TGridState::gsNormal;
  if (Was == TGridState::gsSelecting) Click();
  // Qt leaves the released button out of buttons(), so Shift.Left is false when the left button
  // comes up; the handler learns which one it was from Button.
  if (Known) Do_Mouse_Up(Button, Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

void TSpecialCustomGrid::Track_Row_Over(int32_t X, int32_t Y) {
  if (!Highlight_Row_Mouse_Over) return;
  const int32_t Old = Current_Row_Over;
  Current_Row_Over = MouseCoord(X, Y).Y;
  // Moves within one row end here, so only a change of row costs repaints, and then only of the
  // row left and the row entered.
  if (Old == Current_Row_Over) return;
  if (Old >= 0 && Old < Row_Count) InvalidateRow(Old);
  if (Current_Row_Over >= 0) InvalidateRow(Current_Row_Over);
}

void TSpecialCustomGrid::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  const TGridCoord Cell = MouseCoord(P.x(), P.y());
  // The partly shown cell just past the last whole one still counts.
  const int32_t Last_Col = Top_Left.X + VisibleColCount();
  const int32_t Last_Row = Top_Left.Y + VisibleRowCount();
  if (Cell.X >= Fixed_Cols && Cell.Y >= Fixed_Rows && Cell.X <= Last_Col && Cell.Y <= Last_Row &&
      (Cell.X != Anchor.X || Cell.Y != Anchor.Y))
    Move_Anchor(Cell.X, Cell.Y);
  Track_Row_Over(P.x(), P.y());
  Do_Mouse_Move(Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

void TSpecialCustomGrid::leaveEvent(QEvent*) {
  if (Highlight_Row_Mouse_Over) {
    const int32_t Old = Current_Row_Over;
    Current_Row_Over = -1;
    if (Old >= 0 && Old < Row_Count) InvalidateRow(Old);
  }
  const int32_t Old_Clicked = Current_Clicked_Row;
  Current_Clicked_Row = -1;
  // The pressed row is forgotten when the pointer leaves, and redrawn in case its drawing depends
  // on it.
  if (Old_Clicked >= 0 && Old_Clicked < Row_Count) InvalidateRow(Old_Clicked);
}

void TSpecialCustomGrid::Do_Mouse_Down(TMouse_Button, TShiftState, int32_t, int32_t) {}
void TSpecialCustomGrid::Do_Mouse_Move(TShiftState, int32_t, int32_t) {}
void TSpecialCustomGrid::Do_Mouse_Up(TMouse_Button, TShiftState, int32_t, int32_t) {}

// --- dragged objects ----------------------------------------------------------------

bool TSpecialCustomGrid::Do_Drag_Over(QObject*, int32_t, int32_t) { return false; }
void TSpecialCustomGrid::Do_Drag_Drop(QObject*, int32_t, int32_t) {}

bool TSpecialCustomGrid::Drag_Over(QWidget* Source, const QPoint& Pos) {
  // The answer does not affect the tracking: the row under the pointer is followed even when the
  // drop is refused.
  const bool Accept = Do_Drag_Over(Source, Pos.x(), Pos.y());
  Track_Row_Over(Pos.x(), Pos.y());
  return Accept;
}

void TSpecialCustomGrid::Drag_Drop(QWidget* Source, const QPoint& Pos) { Do_Drag_Drop(Source, Pos.x(), Pos.y()); }

// The position -1,-1 lies on no cell, so this clears the tracked row.
void TSpecialCustomGrid::Drag_Leave(QWidget*) { Track_Row_Over(-1, -1); }

// --- keys --------------------------------------------------------------------------

void TSpecialCustomGrid::Do_Key_Down(int32_t&, TShiftState) {}
void TSpecialCustomGrid::Do_Key_Press(char&) {}
void TSpecialCustomGrid::Do_Key_Up(int32_t&, TShiftState) {}

void TSpecialCustomGrid::keyPressEvent(QKeyEvent* Event) {
  // A key the grid does not use goes on to its form (Esc, Enter, hotkeys),
  // which sees every key whichever of its controls has the keyboard.
  Event->ignore();
  int32_t Key = Event->key();
  const TShiftState Shift = Shift_State_Of(Event->modifiers(), Qt::NoButton);
  // Key is passed by reference: a handler sets it to 0 to use the key up, or to another key, which
  // the moves below then follow.
  Do_Key_Down(Key, Shift);
  if (Key == 0) {
    Event->accept();
    return;
  }
  const QByteArray Text = Event->text().toLatin1();
  if (!Text.isEmpty()) {
    char Ch = Text[0];
    Do_Key_Press(Ch);
    // Only a character set to 0 counts as used; the moves below go by Key, not by this character.
    if (Ch == 0) {
      Event->accept();
      return;
    }
    // There is no editor for Enter to show.
    if (Ch == 13 && !(Grid_Options & goAlwaysShowEditor)) return;
  }
  // Without a scrolling cell there is nowhere to move, and the key goes on to the form.
  if (Row_Count <= Fixed_Rows || Col_Count <= Fixed_Cols) return;
  int32_t C = Current.X, R = Current.Y;
  const int32_t Page = VisibleRowCount();
  Event->accept();  // a moving key below; the others give the key back
  if (Shift.Ctrl) {
    // The view-scrolling keys: the only keys that move the top-left cell.
    switch (Key) {
      // The view keys return at once, so the current cell stays and SelectCell is not asked.
      case Qt::Key_Up: Set_TopRow(Top_Left.Y - 1); return;
      case Qt::Key_Down: Set_TopRow(Top_Left.Y + 1); return;
      case Qt::Key_Left: Set_LeftCol(Top_Left.X - 1); return;
      case Qt::Key_Right: Set_LeftCol(Top_Left.X + 1); return;
      case Qt::Key_Home: R = Fixed_Rows; C = Fixed_Cols; break;
      case Qt::Key_End: R = Row_Count - 1; C = Col_Count - 1; break;
      default: Event->ignore(); return;
    }
  } else {
    const bool Row_Select = Grid_Options & goRowSelect;
    switch (Key) {
      case Qt::Key_Up: --R; break;
      case Qt::Key_Down: ++R; break;
      case Qt::Key_Left: --C; break;
      case Qt::Key_Right: ++C; break;
      case Qt::Key_PageUp: R -= Page; break;
      case Qt::Key_PageDown: R += Page; break;
      // With goRowSelect Home and End move between rows, since a column means nothing there;
      // otherwise they move within the row.
      case Qt::Key_Home: (Row_Select ? R : C) = Row_Select ? Fixed_Rows : Fixed_Cols; break;
      case Qt::Key_End: (Row_Select ? R : C) = Row_Select ? Row_Count - 1 : Col_Count - 1; break;
      case Qt::Key_Tab:
        if (!(Grid_Options & goTabs)) {
          Event->ignore();
          return;
        }
        // Past the last column Tab goes on to the first scrolling cell of the next row; in the
        // last row the limits below keep it in that row.
        if (++C >= Col_Count) {
          C = Fixed_Cols;
          ++R;
        }
        break;
      case Qt::Key_Backtab:
        if (!(Grid_Options & goTabs)) {
          Event->ignore();
          return;
        }
        if (--C < Fixed_Cols) {
          C = Col_Count - 1;
          --R;
        }
        break;
      default: Event->ignore(); return;
    }
  }
  // Steps may overshoot freely because they are cut back here: with 20 rows, page down by 8 from
  // row 15 gives 23, then 19.
  C = std::max(Fixed_Cols, std::min(C, Col_Count - 1));
  R = std::max(Fixed_Rows, std::min(R, Row_Count - 1));
  // Holding Shift leaves the anchor behind, which stretches the selection if goRangeSelect is set.
  if ((C != Current.X || R != Current.Y) && SelectCell(C, R)) Move_Current(C, R, !Shift.Shift);
}

void TSpecialCustomGrid::keyReleaseEvent(QKeyEvent* Event) {
  // A local copy: changes a handler makes to it have no effect.
  int32_t Key = Event->key();
  Do_Key_Up(Key, Shift_State_Of(Event->modifiers(), Qt::NoButton));
}

void TSpecialCustomGrid::focusInEvent(QFocusEvent*) { Do_Enter(); }

void TSpecialCustomGrid::focusOutEvent(QFocusEvent*) {
  // The focus is part of the draw state, so the selected cells must be drawn again. The repaint is
  // only queued, so changes made by the exit handler appear in it too.
  Invalidate_Selection(Selection());
  Do_Exit();
}

// --- the published events -------------------------------------------------------------

void TSpecialDrawGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect& Rect, TOrqListGridDrawState State) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, Rect, State);
}

bool TSpecialDrawGrid::SelectCell(int32_t ACol, int32_t ARow) {
  // Starts as true, so a handler has to refuse a cell explicitly, and without a handler every cell
  // can be selected.
  bool Can_Select = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, Can_Select);
  return Can_Select;
}

void TSpecialDrawGrid::Click() {
  if (OnClick) OnClick(this);
}

void TSpecialDrawGrid::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TSpecialDrawGrid::TopLeftChanged() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TSpecialDrawGrid::Do_Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TSpecialDrawGrid::Do_Mouse_Move(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TSpecialDrawGrid::Do_Mouse_Up(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool TSpecialDrawGrid::Do_Drag_Over(QObject* Source, int32_t X, int32_t Y) {
  // Without a handler the drop is refused, yet once a handler is set the answer starts as true and
  // it must clear Accept to refuse.
  if (!OnDragOver) return false;
  bool Accept = true;
  OnDragOver(this, Source, X, Y, Accept);
  return Accept;
}

void TSpecialDrawGrid::Do_Drag_Drop(QObject* Source, int32_t X, int32_t Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TSpecialDrawGrid::Do_Key_Down(int32_t& Key, TShiftState Shift) {
  // The reference goes straight through, so the handler's change to Key reaches keyPressEvent.
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TSpecialDrawGrid::Do_Key_Press(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TSpecialDrawGrid::Do_Key_Up(int32_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TSpecialDrawGrid::Do_Enter() {
  if (OnEnter) OnEnter(this);
}

void TSpecialDrawGrid::Do_Exit() {
  if (OnExit) OnExit(this);
}
