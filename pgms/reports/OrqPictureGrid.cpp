/*
 * Scrolls a list through a fixed set of cells. First_Shown is the one scroll state: the arrows,
 * scroll buttons and page calls change it, and Lay_Out then turns it into cell ids and enables or
 * disables the arrows and buttons to match. Derived grids supply the item count and must call
 * Lay_Out after their list changes. Items, columns and rows count from 1.
 */
#include "reports/OrqPictureGrid.h"

#include <algorithm>

#include "interface/GameBitmaps.h"

namespace {
constexpr int32_t Cell_Size = 36;
enum : int32_t { Button_Back = 1, Button_Forward = 2 };
}  // namespace

TOrq_Picture_Grid::TOrq_Picture_Grid(QWidget* Owner) : TOrqBitmapGridPanel(Owner) {
  ButtonPixelWidth = Cell_Size;
  ButtonPixelHeight = Cell_Size;
  // Moves without a range check; Lay_Out sets the limits by disabling the arrows at the ends and,
  // with Hold_First_Shown, by clamping.
  OnArrowDown = [this](bool Left, bool Right) {
    if (Left) First_Shown -= 1;
    if (Right) First_Shown += 1;
    Lay_Out_And_Repaint();
  };
}

TOrq_Picture_Grid::~TOrq_Picture_Grid() = default;

void TOrq_Picture_Grid::resizeEvent(QResizeEvent* Event) {
  TOrqBitmapGridPanel::resizeEvent(Event);
  // Only whole cells count: a width of 200 gives 5 columns and leaves 20 pixels over.
  SetPanelButtonWidth(width() / Cell_Size);
  SetPanelButtonHeight(height() / Cell_Size);
  Lay_Out();
}

void TOrq_Picture_Grid::Create_Scroll_Buttons(int32_t Left, int32_t Top) {
  Scroll_Buttons = std::make_unique<TOrqBitmapButtonPanel>(parentWidget());
  TOrqBitmapButtonPanel& B = *Scroll_Buttons;
  B.setGeometry(Left, Top, 64, 34);
  B.ButtonPixelWidth = 64;
  B.ButtonPixelHeight = 17;
  // One column of two buttons, each 64 x 17, fills the 64 x 34 panel.
  B.Resize_Buttons(1, 2);
  B.SourceBitmap = Game_Bitmaps ? &Game_Bitmaps->Big_Up_Down_Arrows : nullptr;
  B.RowNormal = 1;
  B.RowOver = 2;
  B.RowClicked = 3;
  B.RowDisabled = 4;
  B.Set_Button_Id(1, 1, Button_Back);
  B.Set_Button_Id(1, 2, Button_Forward);
  B.OnMouseDown = [this](TMouse_Button, int32_t, int32_t) { Scroll_Button_Down(); };
  B.hide();
}

void TOrq_Picture_Grid::Scroll_Button_Down() {
  const int32_t Pressed = Scroll_Buttons->PressedButton;
  // A step is one row: in a grid 5 cells wide, forward from item 1 goes to item 6.
  if (Pressed == Button_Back) First_Shown -= GetPanelButtonWidth();
  if (Pressed == Button_Forward) First_Shown += GetPanelButtonWidth();
  if (Pressed == Button_Back || Pressed == Button_Forward) Lay_Out_And_Repaint();
}

void TOrq_Picture_Grid::Scroll_Page(bool Back, bool Forward) {
  if (!Scroll_Buttons || Scroll_Buttons->isHidden()) return;
  // Back is tried first; with both flags set, forward moves only when the back button is disabled.
  if (Back && !Scroll_Buttons->Get_Button_Disabled(1, 1))
    First_Shown -= GetPanelButtonWidth();
  else if (Forward && !Scroll_Buttons->Get_Button_Disabled(1, 2))
    First_Shown += GetPanelButtonWidth();
  if (Back || Forward) Lay_Out_And_Repaint();
}

void TOrq_Picture_Grid::Set_First_Cell(int32_t N) {
  // The outer max matters when all items fit: 3 items in 10 cells give an upper bound of -6, which
  // becomes 1.
  First_Shown = std::max(1, std::min(N, Item_Count() - Cell_Count() + 1));
  Lay_Out_And_Repaint();
}

void TOrq_Picture_Grid::Fit_Scroll_Position() {
  // With 23 items and 10 cells the last page starts at item 14.
  First_Shown = Item_Count() > Cell_Count() ? Item_Count() - Cell_Count() + 1 : 1;
  Lay_Out_And_Repaint();
}

void TOrq_Picture_Grid::Set_Shown(bool Flag) {
  setVisible(Flag);
  if (Flag)
    Lay_Out();
  else if (Scroll_Buttons)
    Scroll_Buttons->hide();
}

void TOrq_Picture_Grid::Clear_Cells() {
  for (int32_t Col = 1; Col <= GetPanelButtonWidth(); ++Col)
    for (int32_t Row = 1; Row <= GetPanelButtonHeight(); ++Row) Set_Cell_Id(Col, Row, 0);
}

void TOrq_Picture_Grid::Lay_Out() {
  const int32_t Cols = GetPanelButtonWidth();
  const int32_t Items = Item_Count();
  Laid_Out_Count = Items;
  const int32_t Cells = Cell_Count();
  // A grid reused for a shorter list (the next colony of a side panel)
  // must not start past it.
  if (Hold_First_Shown) First_Shown = std::max(1, std::min(First_Shown, Items - Cells + 1));
  Clear_Cells();
  // Fills row by row: with 5 columns, K = 7 lands in column 3 of row 2. Cells past the last item
  // keep the 0 from Clear_Cells.
  for (int32_t K = 0; K < Cells && First_Shown + K <= Items; ++K)
    Set_Cell_Id(K % Cols + 1, K / Cols + 1, Cell_Id_Of_Item(First_Shown + K));
  if (Cells >= Items) {
    if (Scroll_Buttons) Scroll_Buttons->hide();
    DisableRightArrow = true;
    // Even when everything fits, a grid that does not hold First_Shown may start past item 1, and
    // the left arrow then stays usable to get back.
    DisableLeftArrow = First_Shown == 1;
    return;
  }
  DisableLeftArrow = First_Shown == 1;
  // With 23 items and 10 cells this turns true from First_Shown 14 on, where the last item is in
  // view.
  DisableRightArrow = Items < Cells + First_Shown;
  if (Scroll_Buttons) {
    Scroll_Buttons->Set_Button_Disabled(1, 1, DisableLeftArrow);
    Scroll_Buttons->Set_Button_Disabled(1, 2, DisableRightArrow);
    Scroll_Buttons->setVisible(Visible());
  }
}

void TOrq_Picture_Grid::Lay_Out_And_Repaint() {
  Lay_Out();
  Redraw();
  if (Scroll_Buttons && !Scroll_Buttons->isHidden()) Scroll_Buttons->Paint();
}

// Reverses the placement done in Lay_Out. A grid without columns has no cells, so it returns false
// before the division.
bool TOrq_Picture_Grid::Cell_Of_Item(int32_t N, int32_t& Col, int32_t& Row) const {
  const int32_t K = N - First_Shown;
  if (K < 0 || K >= Cell_Count()) return false;
  Col = K % GetPanelButtonWidth() + 1;
  Row = K / GetPanelButtonWidth() + 1;
  return true;
}
