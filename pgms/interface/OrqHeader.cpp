/*
 * Builds a strip of column captions in an off-screen bitmap and turns mouse positions into column
 * ids. MouseDown and MouseMove map X through Column_At and store the id they find in PressedButton
 * or HighlightedButton; Paint compares both with each column's id to choose its look. MouseUp and
 * Mouse_Leave clear the pressed id unless TabbedMode keeps it. Resize_Columns has to run before
 * Set_Column, which only fills entries that already exist.
 */
#include "interface/OrqHeader.h"

#include <algorithm>

#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"

namespace {
constexpr TColour Header_Frame_Colour = 0xC77E64;
constexpr TColour Header_Disabled_Colour = 0x2D2D2D;

enum { Header_Normal, Header_Over, Header_Pressed, Header_Disabled };

// A mark from 1 to 5 decides the colour alone, so such a caption looks the same when pressed,
// hovered or disabled. State counts only for other marks.
TColour Header_Caption_Colour(int32_t State, int32_t Mark) {
  switch (Mark) {
    case 1:
      return 0xCC6546;
    case 2:
      return Colours::Green;
    case 3:
      return Colours::Red;
    case 4:
    case 5:
      return 0xFF9F7D;
    default:
      break;
  }
  switch (State) {
    case Header_Over:
      return 0xFFA68C;
    case Header_Pressed:
      return 0xFFD1C4;
    case Header_Disabled:
      return Colours::Grey;
    default:
      return 0xFF9F7D;
  }
}
}  // namespace

TOrqHeader::TOrqHeader(QWidget* Owner) : TGraphic_Control(Owner) {}

TOrqHeader::~TOrqHeader() = default;

void TOrqHeader::SetPanelButtonWidth(int32_t Count) { Resize_Columns(Count); }

void TOrqHeader::Resize_Columns(int32_t Count) {
  // A negative count is taken as 0. Every entry starts again from its defaults, so columns must be
  // filled anew even when the count stays the same.
  Columns.assign(static_cast<size_t>(std::max(Count, 0)), TColumn{});
}

void TOrqHeader::Set_Column(int32_t Index, int32_t Id, const std::string& Caption, int32_t Width, int32_t Mark) {
  // Index counts from 1. Index 0 turns into a huge unsigned number after the subtraction, so at()
  // throws std::out_of_range for it just as it does past the end.
  TColumn& Column = Columns.at(static_cast<size_t>(Index - 1));
  Column.Id = Id;
  Column.Caption = Caption;
  Column.Width = Width;
  Column.Mark = Mark;
}

int32_t TOrqHeader::Get_Column_Width(int32_t Index) const { return Columns.at(static_cast<size_t>(Index - 1)).Width; }

int32_t TOrqHeader::Get_Column_Id(int32_t Index) const { return Columns.at(static_cast<size_t>(Index - 1)).Id; }

const std::string& TOrqHeader::Get_Column_Caption(int32_t Index) const {
  return Columns.at(static_cast<size_t>(Index - 1)).Caption;
}

int32_t TOrqHeader::Column_At(int32_t X) const {
  int32_t Left = 0;
  for (size_t I = 0; I < Columns.size(); ++I) {
    const TColumn& Column = Columns[I];
    // A column owns its left edge but not its right: with widths 100 and 50, X 99 gives 1, X 100
    // gives 2 and X 150 gives 0. A disabled column is never returned but still adds its width.
    if (Left <= X && X < Left + Column.Width && !Column.Disabled) return static_cast<int32_t>(I) + 1;
    Left += Column.Width;
  }
  return 0;
}

void TOrqHeader::Paint() {
  if (!Has_Parent() || ShutDown) return;
  const int32_t W = width();
  const int32_t H = height();
  TBitmap Picture(W, H);
  TCanvas& C = Picture.Canvas();
  C.Brush.Style = TBrush_Style::Solid;
  C.Brush.Colour = Colours::Black;
  C.Fill_Rect(TRect{0, 0, W, H});
  const TColour Line_Colour = isEnabled() ? Header_Frame_Colour : Header_Disabled_Colour;
  C.Pen.Style = TPen_Style::Solid;
  C.Pen.Width = 1;
  C.Pen.Colour = Line_Colour;

  if (ShowTopBorder && ShowBottomBorder) {
    C.Brush.Style = TBrush_Style::Clear;
    C.Rectangle(0, 0, W, H);
  } else {
    if (ShowTopBorder) {
      C.Move_To(0, 0);
      C.Line_To(W - 1, 0);
    }
    C.Move_To(W - 1, 0);
    C.Line_To(W - 1, H);
    if (ShowBottomBorder) {
      C.Move_To(W - 1, H - 1);
      C.Line_To(0, H - 1);
    }
    C.Move_To(0, H);
    C.Line_To(0, 0);
  }

  int32_t X = 0;
  bool First = true;
  for (const TColumn& Column : Columns) {
    if (Column.Id <= 0) continue;
    // Pressed wins over highlighted, and a disabled column takes neither look.
    const int32_t State = Column.Id == PressedButton && !Column.Disabled && CanBeClicked       ? Header_Pressed
                          : Column.Id == HighlightedButton && !Column.Disabled && CanBeClicked ? Header_Over
                          : RowDisabled > 0 && Column.Disabled                                 ? Header_Disabled
                                                                                               : Header_Normal;
    TRect R = Bounds(X + 1, 1, Column.Width, H - 2);
    // Keeps a column that runs past the bar from covering the frame line on the right.
    R.Right = std::min(R.Right, W - 1);
    if ((State == Header_Over || State == Header_Pressed) && Game_Bitmaps && !Game_Bitmaps->Row_Grid.Empty()) {
      C.Copy_Rect(R, Game_Bitmaps->Row_Grid.Canvas(), TRect{0, 0, R.Width(), R.Height()});
    }
    if (!First) {
      C.Pen.Colour = Line_Colour;
      C.Move_To(R.Left, 0);
      C.Line_To(R.Left, H);
    }
    First = false;
    Set_Medium_Font(C.Font);
    C.Font.Colour = Header_Caption_Colour(State, Column.Mark);
    const int32_t Caption_X = R.Left + Indent;
    const int32_t Caption_Y = (R.Height() - C.Text_Height("W")) / 2 + 2;
    C.Brush.Style = TBrush_Style::Clear;
    C.Text_Out(Caption_X, Caption_Y, Column.Caption);
    if (Column.Mark >= 1 && Column.Mark <= 5) {
      Draw_Kind_Icon(C, Column.Mark, Caption_X + C.Text_Width(Column.Caption) + 3, Caption_Y);
    }
    X += Column.Width;
  }
  Present(Picture);
  if (OnPaintAll) OnPaintAll();
}

void TOrqHeader::MouseDown(TMouse_Button Button, int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  TGraphic_Control::MouseDown(Button, X, Y);
  const int32_t Column = Column_At(X);
  if (Column > 0) {
    PressedButton = Columns[static_cast<size_t>(Column - 1)].Id;
    Paint();
  }
}

void TOrqHeader::MouseMove(int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  TGraphic_Control::MouseMove(X, Y);
  const int32_t Old = HighlightedButton;
  const int32_t Column = Column_At(X);
  HighlightedButton = Column > 0 ? Columns[static_cast<size_t>(Column - 1)].Id : 0;
  // Moving about within one column leaves the id as it was and costs no repaint.
  if (HighlightedButton != Old) Paint();
}

void TOrqHeader::MouseUp(TMouse_Button Button, int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  TGraphic_Control::MouseUp(Button, X, Y);
  // The base handler has already run, so code called from it still finds the pressed id. Clearing
  // the id before that call would hide which column was pressed.
  if (!TabbedMode) {
    PressedButton = 0;
    Paint();
  }
}

void TOrqHeader::Mouse_Leave() {
  if (!Has_Parent() || ShutDown) return;
  HighlightedButton = 0;
  if (!TabbedMode) PressedButton = 0;
  Paint();
}
