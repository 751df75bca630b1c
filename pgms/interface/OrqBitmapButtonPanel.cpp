/*
 * Keeps a grid of ids with disabled flags, turns mouse points into cells and paints each filled
 * cell in the look that fits its state. The mouse handlers change only PressedButton and
 * HighlightedButton and then call Paint, which works out all looks afresh from those two ids, so
 * no look is stored per cell. Both grid counts must be set before ids are filled in, because
 * setting either one empties the cells. Paint and the mouse handlers do nothing without a parent
 * or once ShutDown is set.
 */
#include "interface/OrqBitmapButtonPanel.h"

#include <algorithm>

// Negative counts become 0, which leaves no cells, so Cell_At then refuses every point.
void TPanel_Cells::Resize(int32_t Cols, int32_t Rows) {
  Cols_Count = std::max(Cols, 0);
  Rows_Count = std::max(Rows, 0);
  const size_t Count = static_cast<size_t>(Cols_Count) * static_cast<size_t>(Rows_Count);
  Ids.assign(Count, 0);
  Disabled.assign(Count, 0);
}

// Whole-number division finds the cell: with 36-pixel cells X 35 is column 1 and X 36 is column 2.
// Negative points are refused first because -5 / 36 is 0 and would pass for column 1. Col and Row
// may be written even when the result is false, so test the result before using them.
bool TPanel_Cells::Cell_At(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t& Col, int32_t& Row) const {
  if (Width <= 0 || Height <= 0 || X < 0 || Y < 0) return false;
  Col = X / Width + 1;
  Row = Y / Height + 1;
  return Col <= Cols_Count && Row <= Rows_Count;
}

TOrqBitmapButtonPanel::TOrqBitmapButtonPanel(QWidget* Owner) : TGraphic_Control(Owner) {}

TOrqBitmapButtonPanel::~TOrqBitmapButtonPanel() = default;

void TOrqBitmapButtonPanel::SetPanelButtonWidth(int32_t Count) {
  Columns = Count;
  Resize_Buttons(Columns, Rows);
}

void TOrqBitmapButtonPanel::SetPanelButtonHeight(int32_t Count) {
  Rows = Count;
  Resize_Buttons(Columns, Rows);
}

void TOrqBitmapButtonPanel::Resize_Buttons(int32_t Cols, int32_t Rows_Count) { Cells.Resize(Cols, Rows_Count); }

// Col and Row must lie within the grid. Cells are stored column by column, so with 3 rows the cell
// (2, 1) is at index 3.
int32_t TOrqBitmapButtonPanel::Get_Button_Id(int32_t Col, int32_t Row) const { return Cells.Get_Id(Col, Row); }
void TOrqBitmapButtonPanel::Set_Button_Id(int32_t Col, int32_t Row, int32_t Id) { Cells.Set_Id(Col, Row, Id); }
bool TOrqBitmapButtonPanel::Get_Button_Disabled(int32_t Col, int32_t Row) const {
  return Cells.Get_Disabled(Col, Row);
}
void TOrqBitmapButtonPanel::Set_Button_Disabled(int32_t Col, int32_t Row, bool Value) {
  Cells.Set_Disabled(Col, Row, Value);
}

int32_t TOrqBitmapButtonPanel::Enabled_Id_At(int32_t X, int32_t Y) const {
  int32_t Col = 0, Row = 0;
  // The grid test stands first so that the disabled flag is read only for a real cell.
  if (!Cells.Cell_At(X, Y, ButtonPixelWidth, ButtonPixelHeight, Col, Row) || Cells.Get_Disabled(Col, Row)) return 0;
  return Cells.Get_Id(Col, Row);
}

void TOrqBitmapButtonPanel::Paint() {
  if (!Has_Parent() || ShutDown || !Visible()) return;
  if (SourceBitmap || OwnerDrawn) {
    TBitmap Picture(width(), height());
    TCanvas& C = Picture.Canvas();
    const int32_t W = ButtonPixelWidth;
    const int32_t H = ButtonPixelHeight;
    // Pictures to a row of the sheet; a sheet narrower than one picture
    // (or not loaded) has none and draws nothing.
    const int32_t Per_Row = SourceBitmap && W > 0 ? SourceBitmap->Width() / W : 0;
    for (int32_t I = 1; I <= Cells.Columns(); ++I) {
      for (int32_t J = 1; J <= Cells.Rows(); ++J) {
        const int32_t K = Get_Button_Id(I, J);
        // Empty cells must be skipped here: PressedButton is 0 while nothing is down, and an id of
        // 0 would match it and count as pressed.
        if (K <= 0) continue;
        const TRect Destination = Bounds((I - 1) * W, (J - 1) * H, W, H);
        const bool Off = Get_Button_Disabled(I, J);
        // With 5 pictures to a row and RowOver 3, a highlighted id 4 gets Look_Row 2 and so sheet
        // cell 3 + 2 * 5 = 13.
        int32_t Look_Row = 0;  // picture rows below the first block
        int32_t State = Cell_State_Normal;
        // A look whose block is 0 falls through to the next that applies: a pressed cell without
        // RowClicked may show the over look, or else the normal one.
        if (K == PressedButton && RowClicked >= 1 && !Off) {
          Look_Row = RowClicked - 1;
        } else if (K == HighlightedButton && RowOver >= 1 && !Off) {
          Look_Row = RowOver - 1;
        } else if (RowDisabled > 0 && Off) {
          Look_Row = RowDisabled - 1;
        } else if (RowNormal > 0) {
          Look_Row = RowNormal - 1;
        }
        // State ignores which blocks the sheet has, so an owner drawing the cell still learns that
        // it is pressed when RowClicked is 0.
        if (K == PressedButton && !Off) {
          State = Cell_State_Pressed;
        } else if (K == HighlightedButton && !Off) {
          State = Cell_State_Over;
        } else if (Off) {
          State = Cell_State_Disabled;
        }
        if (OwnerDrawn && OnPaintItem) {
          OnPaintItem(C, I, J, Destination, State);
        } else if (SourceBitmap && Per_Row > 0) {
          // Block n starts n - 1 picture rows down: the same cell Per_Row x
          // (n - 1) pictures further on.
          Draw_Sheet_Cell(C, Destination.Left, Destination.Top, *SourceBitmap, W, H, Per_Row,
                          (K - 1) + Look_Row * Per_Row, false);
        }
      }
    }
    Present(Picture);
  }
  // Called even when there is neither a sheet nor owner drawing, so an owner can paint everything
  // itself.
  if (OnPaintAll) OnPaintAll();
}

void TOrqBitmapButtonPanel::MouseDown(TMouse_Button Button, int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  int32_t Col = 0, Row = 0;
  // The id is set before the base call because owners read PressedButton in OnMouseDown. An
  // enabled empty cell sets it to 0; a disabled cell or a point off the grid leaves the former id.
  if (Cells.Cell_At(X, Y, ButtonPixelWidth, ButtonPixelHeight, Col, Row) && !Cells.Get_Disabled(Col, Row)) {
    PressedButton = Cells.Get_Id(Col, Row);
    Paint();
  }
  TGraphic_Control::MouseDown(Button, X, Y);
}

void TOrqBitmapButtonPanel::MouseUp(TMouse_Button Button, int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  // The base call comes first, while PressedButton still holds the id. With TabbedMode the button
  // then stays down until another press replaces it.
  TGraphic_Control::MouseUp(Button, X, Y);
  if (!TabbedMode) {
    PressedButton = 0;
    Paint();
  }
}

void TOrqBitmapButtonPanel::MouseMove(int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  TGraphic_Control::MouseMove(X, Y);
  const int32_t Old = HighlightedButton;
  // Negative ids count as none. Repainting only on a change of id keeps moves within one button
  // from redrawing the panel.
  HighlightedButton = std::max(Enabled_Id_At(X, Y), 0);
  if (HighlightedButton != Old) Paint();
}

void TOrqBitmapButtonPanel::Mouse_Leave() {
  if (!Has_Parent() || ShutDown) return;
  HighlightedButton = 0;
  if (!TabbedMode) PressedButton = 0;
  // The owner hears of it before the repaint, so what its handler changes is painted at once.
  if (OnMouseLeave) OnMouseLeave();
  Paint();
}
