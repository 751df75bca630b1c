/*
 * Draws a grid of cells through the owner's OnPaintItem, with optional arrow columns at both ends,
 * and reports presses on cells and arrows. The mouse handlers record ids and arrow flags and call
 * Paint; Redraw then builds the whole panel in a bitmap and presents it in one go. Shown arrows
 * push the cells 16 pixels to the right, and drawing and hit testing both take that shift from
 * Arrow_Shift, so they must stay in step. A press lasts only until MouseUp or Mouse_Leave.
 */
#include "interface/OrqBitmapGridPanel.h"

#include <algorithm>

#include "interface/GameBitmaps.h"

namespace {
constexpr int32_t Arrow_Width = 16;
constexpr TColour Grid_Colour = 0xC27B61;
constexpr TColour Disabled_Colour = 0x2D2D2D;

// Row of an arrow's look in its sheet: normal, over, pressed, disabled (the
// later condition wins).
int32_t Arrow_Look(bool Over, bool Pressed, bool Off, int32_t Step) {
  // With a Step of 38 the looks start at 0, 38, 76 and 114.
  int32_t Y = 0;
  if (Over) Y = Step;
  if (Pressed) Y = 2 * Step;
  if (Off) Y = 3 * Step;
  return Y;
}
}  // namespace

TOrqBitmapGridPanel::TOrqBitmapGridPanel(QWidget* Owner) : TGraphic_Control(Owner) {}

TOrqBitmapGridPanel::~TOrqBitmapGridPanel() = default;

void TOrqBitmapGridPanel::SetPanelButtonWidth(int32_t Count) {
  if (Count == Columns) return;
  Columns = Count;
  Resize_Cells(Columns, Rows);
}

void TOrqBitmapGridPanel::SetPanelButtonHeight(int32_t Count) {
  if (Count == Rows) return;
  Rows = Count;
  Resize_Cells(Columns, Rows);
}

void TOrqBitmapGridPanel::Resize_Cells(int32_t Cols, int32_t Rows_Count) { Cells.Resize(Cols, Rows_Count); }

int32_t TOrqBitmapGridPanel::Get_Cell_Id(int32_t Col, int32_t Row) const { return Cells.Get_Id(Col, Row); }
void TOrqBitmapGridPanel::Set_Cell_Id(int32_t Col, int32_t Row, int32_t Id) { Cells.Set_Id(Col, Row, Id); }
bool TOrqBitmapGridPanel::Get_Cell_Disabled(int32_t Col, int32_t Row) const { return Cells.Get_Disabled(Col, Row); }
void TOrqBitmapGridPanel::Set_Cell_Disabled(int32_t Col, int32_t Row, bool Value) {
  Cells.Set_Disabled(Col, Row, Value);
}

// With arrows shown and 36-pixel cells, X 60 becomes 44 and falls in column 2; an X below 16 turns
// negative and finds nothing. Found is kept apart from the id because an enabled empty cell is
// found yet has id 0.
int32_t TOrqBitmapGridPanel::Cell_Id_At(int32_t X, int32_t Y, bool& Found) const {
  Found = false;
  int32_t Col = 0, Row = 0;
  if (!Cells.Cell_At(X - Arrow_Shift(), Y, ButtonPixelWidth, ButtonPixelHeight, Col, Row) ||
      Cells.Get_Disabled(Col, Row))
    return 0;
  Found = true;
  return Cells.Get_Id(Col, Row);
}

void TOrqBitmapGridPanel::Paint_Cell(TCanvas& Canvas, int32_t Col, int32_t Row, const TRect& R) {
  const int32_t Id = Get_Cell_Id(Col, Row);
  const bool Off = Get_Cell_Disabled(Col, Row);
  // A disabled cell is neither pressed nor over, even when its id matches, and pressed goes before
  // over.
  const int32_t State = Id == PressedButton && !Off       ? Cell_State_Pressed
                        : Id == HighlightedButton && !Off ? Cell_State_Over
                        : Off                             ? Cell_State_Disabled
                                                          : Cell_State_Normal;
  bool Masked = false;
  if (DrawHighlight && State == Cell_State_Over && Game_Bitmaps && !Game_Bitmaps->Row_Grid.Empty()) {
    // The hover picture goes down before the owner draws, and Masked tells the owner to draw with
    // transparency so that it is not covered. Masked stays false when the picture is not loaded.
    Canvas.Copy_Rect(R, Game_Bitmaps->Row_Grid.Canvas(), TRect{0, 0, R.Width(), R.Height()});
    Masked = true;
  }
  if (OnPaintItem) OnPaintItem(Canvas, Col, Row, R, State, Id, Masked);
}

void TOrqBitmapGridPanel::Draw_Small_Arrows(TCanvas& Canvas) {
  if (!Game_Bitmaps || Game_Bitmaps->Small_Left_Right_Arrows.Empty()) return;
  const TCanvas& Sheet = Game_Bitmaps->Small_Left_Right_Arrows.Canvas();
  // The sheet holds the left arrow at x 0 and the right one at x 16, with the looks below each
  // other in steps of 38 pixels.
  const int32_t Left_Y = Arrow_Look(Left_Over, Left_Pressed, DisableLeftArrow, 38);
  const int32_t Right_Y = Arrow_Look(Right_Over, Right_Pressed, DisableRightArrow, 38);
  Canvas.Copy_Rect(Bounds(0, 0, Arrow_Width, 38), Sheet, Bounds(0, Left_Y, Arrow_Width, 38));
  Canvas.Copy_Rect(Bounds(width() - Arrow_Width, 0, Arrow_Width, 38), Sheet, Bounds(16, Right_Y, Arrow_Width, 38));
}

// A is the height in which the arrow picture is centred and also the bottom edge of the frame,
// whose top is at Offset.
void TOrqBitmapGridPanel::Draw_Big_Arrows(TCanvas& Canvas, int32_t A) {
  const int32_t W = width();
  const int32_t Offset = Big_Arrow_Top_Offset;
  struct TSide {
    int32_t Frame_X, Picture_X, Sheet_X;
    bool Over, Pressed, Off;
  };
  // Each frame is 16 pixels wide and its 14-pixel picture sits one pixel inside, hence x 1 on the
  // left and W - 15 on the right.
  const TSide Sides[2] = {{0, 1, 0, Left_Over, Left_Pressed, DisableLeftArrow},
                          {W - Arrow_Width, W - 15, 14, Right_Over, Right_Pressed, DisableRightArrow}};
  for (const TSide& Side : Sides) {
    if ((Side.Over || Side.Pressed) && !Side.Off && Game_Bitmaps && !Game_Bitmaps->Row_Grid.Empty()) {
      Canvas.Copy_Rect(Bounds(Side.Frame_X, Offset, Arrow_Width, A), Game_Bitmaps->Row_Grid.Canvas(),
                       Bounds(0, 0, Arrow_Width, A - Offset));
    }
    if (Game_Bitmaps && !Game_Bitmaps->Big_Left_Right_Arrows.Empty()) {
      // An A of 150 puts the 50-pixel picture at y 50. It is drawn with transparency so that the
      // hover picture beneath shows through.
      Draw_Transparent(Canvas, Game_Bitmaps->Big_Left_Right_Arrows.Canvas(), Side.Picture_X, (A - 50) / 2,
                       Side.Sheet_X, Arrow_Look(Side.Over, Side.Pressed, Side.Off, 50), 14, 50);
    }
    Canvas.Pen.Style = TPen_Style::Solid;
    Canvas.Pen.Width = 1;
    // With grid lines on, a disabled arrow keeps the grid colour so its frame matches the other
    // lines; without them it goes dark.
    Canvas.Pen.Colour = Side.Off && !DrawGrid ? Disabled_Colour : Grid_Colour;
    Canvas.Brush.Style = TBrush_Style::Clear;
    Canvas.Rectangle(Side.Frame_X, Offset, Side.Frame_X + Arrow_Width, A);
  }
}

// The order matters: cells first, grid lines over their edges, and arrows last so that nothing
// covers them.
void TOrqBitmapGridPanel::Redraw() {
  if (!Visible()) return;
  const int32_t W = width();
  const int32_t H = height();
  TBitmap Picture(W, H);
  TCanvas& C = Picture.Canvas();
  const int32_t A = Big_Arrow_Height > 0 ? Big_Arrow_Height : H;
  const int32_t Shift = Arrow_Shift();
  for (int32_t I = 1; I <= Cells.Columns(); ++I) {
    for (int32_t J = 1; J <= Cells.Rows(); ++J) {
      // An id of 0 must not reach Paint_Cell, since it would equal a PressedButton of 0 and be
      // given the pressed state.
      if (Get_Cell_Id(I, J) <= 0) continue;
      Paint_Cell(C, I, J,
                 Bounds((I - 1) * ButtonPixelWidth + Shift, (J - 1) * ButtonPixelHeight, ButtonPixelWidth,
                        ButtonPixelHeight));
    }
  }
  if (DrawGrid) {
    C.Pen.Style = TPen_Style::Solid;
    C.Pen.Width = 1;
    C.Pen.Colour = Grid_Colour;
    // The brush must be clear, or the outer rectangle would fill over the cells just drawn.
    C.Brush.Style = TBrush_Style::Clear;
    C.Rectangle(0, 0, W, H);
    // With arrows the vertical lines move by 15, not 16, so each falls just left of its column:
    // for 36-pixel cells the second line is at 51 and the second column starts at 52.
    const int32_t Line_Shift = Arrows_Shown() ? 15 : 0;
    for (int32_t I = 1; I <= Columns; ++I) {
      C.Move_To((I - 1) * ButtonPixelWidth + Line_Shift, 0);
      C.Line_To((I - 1) * ButtonPixelWidth + Line_Shift, H);
    }
    for (int32_t J = 1; J <= Rows; ++J) {
      C.Move_To(Shift, (J - 1) * ButtonPixelHeight);
      C.Line_To(W - Shift, (J - 1) * ButtonPixelHeight);
    }
  }
  // Small arrows win when both kinds are switched on.
  if (ShowArrowsSmall) {
    Draw_Small_Arrows(C);
  } else if (ShowArrowsBig) {
    Draw_Big_Arrows(C, A);
  }
  Present(Picture);
}

// Builds the cell in a bitmap of its own and copies it over whole. Only the left and top grid
// lines are drawn; the other two sides belong to the neighbouring cells. With arrows and 36-pixel
// cells, column 3 lands at X0 + 72 + 16.
void TOrqBitmapGridPanel::Redraw_Cell(int32_t Col, int32_t Row, TCanvas& Canvas, int32_t X0, int32_t Y0) {
  const int32_t W = ButtonPixelWidth;
  const int32_t H = ButtonPixelHeight;
  if (W <= 0 || H <= 0) return;
  TBitmap Picture(W, H);
  TCanvas& C = Picture.Canvas();
  Paint_Cell(C, Col, Row, TRect{0, 0, W, H});
  if (DrawGrid) {
    C.Pen.Style = TPen_Style::Solid;
    C.Pen.Width = 1;
    C.Pen.Colour = Grid_Colour;
    C.Move_To(0, H);
    C.Line_To(0, 0);
    C.Line_To(W, 0);
  }
  Canvas.Draw(X0 + (Col - 1) * W + Arrow_Shift(), Y0 + (Row - 1) * H, Picture);
}

void TOrqBitmapGridPanel::Paint() {
  if (!Has_Parent() || ShutDown || !Visible()) return;
  Redraw();
}

void TOrqBitmapGridPanel::MouseDown(TMouse_Button Button, int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  // The arrow columns are tested before the cells, and a disabled arrow swallows the press rather
  // than passing it on to a cell.
  if (Arrows_Shown() && X <= Arrow_Width) {
    if (!DisableLeftArrow) {
      Left_Pressed = true;
      // The pressed look is painted before the owner is told, so it shows while the owner handles
      // the step.
      Paint();
      if (OnArrowDown) OnArrowDown(true, false);
    }
  } else if (Arrows_Shown() && X >= width() - Arrow_Width) {
    if (!DisableRightArrow) {
      Right_Pressed = true;
      Paint();
      if (OnArrowDown) OnArrowDown(false, true);
    }
  } else {
    bool Found = false;
    const int32_t Id = Cell_Id_At(X, Y, Found);
    // An enabled empty cell clears PressedButton but raises no OnButtonDown; a disabled cell
    // changes nothing.
    if (Found) {
      PressedButton = Id;
      Paint();
      if (Id > 0 && OnButtonDown) OnButtonDown(Button, Id);
    }
  }
  TGraphic_Control::MouseDown(Button, X, Y);
}

void TOrqBitmapGridPanel::MouseUp(TMouse_Button Button, int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  // The base call runs while PressedButton still holds the id; everything is released afterwards,
  // wherever the mouse is.
  TGraphic_Control::MouseUp(Button, X, Y);
  PressedButton = 0;
  Left_Pressed = false;
  Right_Pressed = false;
  Paint();
}

void TOrqBitmapGridPanel::MouseMove(int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  TGraphic_Control::MouseMove(X, Y);
  if (Arrows_Shown() && X <= Arrow_Width) {
    // The cell highlight is dropped so that a cell does not stay lit while the mouse is on an
    // arrow.
    HighlightedButton = 0;
    Left_Over = true;
    Right_Over = false;
    Paint();
  } else if (Arrows_Shown() && X >= width() - Arrow_Width) {
    HighlightedButton = 0;
    Right_Over = true;
    Left_Over = false;
    Paint();
  } else {
    // Leaving an arrow for the cells repaints too, so the arrow does not
    // stay lit.
    const bool Was_On_Arrow = Left_Over || Right_Over;
    Left_Over = false;
    Right_Over = false;
    const int32_t Old = HighlightedButton;
    bool Found = false;
    const int32_t Id = Cell_Id_At(X, Y, Found);
    HighlightedButton = Found && Id > 0 ? Id : 0;
    if (HighlightedButton != Old || Was_On_Arrow) Paint();
  }
}

void TOrqBitmapGridPanel::Mouse_Leave() {
  if (!Has_Parent() || ShutDown) return;
  HighlightedButton = 0;
  PressedButton = 0;
  Left_Over = Right_Over = Left_Pressed = Right_Pressed = false;
  // The flags are already cleared when the owner is told, and the repaint afterwards shows
  // whatever its handler changed.
  if (OnMouseLeave) OnMouseLeave();
  Paint();
}
