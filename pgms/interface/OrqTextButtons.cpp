/*
 * Draws a grid of text buttons into an off-screen picture and turns mouse events into a pressed,
 * hovered, selected or ticked button. Buttons sit in one vector that At addresses column by
 * column, so the column and row counts have to be set before any button is filled in. The mouse
 * handlers find a button by dividing the position by the cell size, record its id in
 * PressedButton, HighlightedButton or SelectedTab, and call Paint. Paint works out each button's
 * look afresh from those ids and the button's own flags.
 */
#include "interface/OrqTextButtons.h"

#include "foundation/MachineOptions.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"

namespace {
enum { State_Normal, State_Over, State_Pressed, State_Disabled };

TColour Button_State_Colour(int32_t State) {
  switch (State) {
    case State_Over:
      return Text_Button_Colours::Over;
    case State_Pressed:
      return Text_Button_Colours::Pressed;
    case State_Disabled:
      return Text_Button_Colours::Disabled;
    default:
      return Text_Button_Colours::Normal;
  }
}
}  // namespace

TOrqTextButtons::TOrqTextButtons(QWidget* Owner) : TGraphic_Control(Owner) {}

TOrqTextButtons::~TOrqTextButtons() = default;

// While the other count is still 0 the store stays empty: width 1 first gives no buttons, height
// 10 after it gives ten.
void TOrqTextButtons::SetPanelButtonWidth(int32_t Count) {
  Columns = Count;
  Resize_Buttons(Columns, Rows);
}

void TOrqTextButtons::SetPanelButtonHeight(int32_t Count) {
  Rows = Count;
  Resize_Buttons(Columns, Rows);
}

// Sizes only the store; the counts that At, Paint and the mouse go by are written by the two
// setters above. Clearing first matters, since a plain resize would keep old buttons under indexes
// that now mean other cells.
void TOrqTextButtons::Resize_Buttons(int32_t Cols, int32_t Rows_Count) {
  Buttons.clear();
  if (Cols <= 0 || Rows_Count <= 0) return;
  Buttons.resize(static_cast<size_t>(Cols) * static_cast<size_t>(Rows_Count));
}

// Both arguments count from 1. With 4 rows, column 2, row 3 is index (2 - 1) * 4 + 2 = 6.
TOrqTextButtons::TButton& TOrqTextButtons::At(int32_t Col, int32_t Row) {
  return Buttons[static_cast<size_t>((Col - 1) * Rows + (Row - 1))];
}

const TOrqTextButtons::TButton& TOrqTextButtons::At(int32_t Col, int32_t Row) const {
  return Buttons[static_cast<size_t>((Col - 1) * Rows + (Row - 1))];
}

void TOrqTextButtons::Set_Button_Id(int32_t Col, int32_t Row, int32_t Id) { At(Col, Row).Id = Id; }
int32_t TOrqTextButtons::Get_Button_Id(int32_t Col, int32_t Row) const { return At(Col, Row).Id; }
void TOrqTextButtons::Set_Button_Caption(int32_t Col, int32_t Row, const std::string& Text) {
  At(Col, Row).Caption = Text;
}
std::string TOrqTextButtons::Get_Button_Caption(int32_t Col, int32_t Row) const { return At(Col, Row).Caption; }
void TOrqTextButtons::Set_Button_Disabled(int32_t Col, int32_t Row, bool Value) { At(Col, Row).Disabled = Value; }
bool TOrqTextButtons::Get_Button_Disabled(int32_t Col, int32_t Row) const { return At(Col, Row).Disabled; }
void TOrqTextButtons::Set_Button_Check(int32_t Col, int32_t Row, bool Value) { At(Col, Row).Check = Value; }
void TOrqTextButtons::Set_Button_Down(int32_t Col, int32_t Row, bool Value) { At(Col, Row).Down = Value; }
bool TOrqTextButtons::Get_Button_Down(int32_t Col, int32_t Row) const { return At(Col, Row).Down; }
void TOrqTextButtons::Set_Button_Tab(int32_t Col, int32_t Row, bool Value) { At(Col, Row).Tab = Value; }

const TOrqTextButtons::TButton* TOrqTextButtons::Enabled_Button_At(int32_t X, int32_t Y) const {
  // Negative positions must go before the division: it rounds towards zero, so X = -5 would
  // otherwise land in column 1.
  if (ButtonPixelWidth <= 0 || ButtonPixelHeight <= 0 || X < 0 || Y < 0) return nullptr;
  const int32_t Col = X / ButtonPixelWidth + 1;
  const int32_t Row = Y / ButtonPixelHeight + 1;
  if (Col < 1 || Col > Columns || Row < 1 || Row > Rows || Buttons.empty()) return nullptr;
  const TButton& Button = At(Col, Row);
  return Button.Disabled ? nullptr : &Button;
}

// The picture is built complete and handed over once by Present, so a half-drawn grid is not
// shown. It needs a parent and does nothing after ShutDown.
void TOrqTextButtons::Paint() {
  if (!Has_Parent() || ShutDown) return;
  TBitmap Picture(width(), height());
  TCanvas& C = Picture.Canvas();
  if (BlackBackground) {
    C.Brush.Style = TBrush_Style::Solid;
    C.Brush.Colour = Colours::Black;
    C.Fill_Rect(TRect{0, 0, width(), height()});
  } else if (BackgroundCanvas) {
    C.Copy_Rect(TRect{0, 0, width(), height()}, *BackgroundCanvas, Bounds(x(), y(), width(), height()));
  }
  if (!Buttons.empty()) {
    for (int32_t Col = 1; Col <= Columns; ++Col) {
      for (int32_t Row = 1; Row <= Rows; ++Row) {
        const TButton& B = At(Col, Row);
        // Pressed wins over hovered, and a disabled button takes neither look even if its id is
        // still held in one of them.
        const int32_t State = B.Id == PressedButton && !B.Disabled       ? State_Pressed
                              : B.Id == HighlightedButton && !B.Disabled ? State_Over
                              : B.Disabled                               ? State_Disabled
                                                                         : State_Normal;
        const TColour Colour = Button_State_Colour(State);
        // Two pixels stay free on each side of the cell. For cells of 311 x 31 with BottomGap 1,
        // the second row's frame starts at 33 and is 307 wide and 26 high.
        const TRect R = Bounds((Col - 1) * ButtonPixelWidth + 2, (Row - 1) * ButtonPixelHeight + 2,
                               ButtonPixelWidth - 4, ButtonPixelHeight - BottomGap - 4);
        Set_Button_Font_Blue(C.Font);
        C.Font.Colour = Colour;
        C.Pen.Colour = Colour;
        C.Pen.Style = TPen_Style::Solid;
        C.Pen.Width = 1;
        C.Brush.Style = TBrush_Style::Clear;

        if (B.Tab) {
          // A tab's frame has its top right corner cut off by a slanted edge, 9 pixels each way.
          C.Polyline({{R.Right - 1, R.Top + 9},
                      {R.Right - 10, R.Top},
                      {R.Left, R.Top},
                      {R.Left, R.Bottom - 1},
                      {R.Right - 1, R.Bottom - 1},
                      {R.Right - 1, R.Top + 9}});
        } else {
          C.Rectangle(R);
        }
        const TRect I{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};

        // In tabbed mode the pressed page is marked by its colour alone, without the grid texture,
        // even while the mouse is over it.
        if (State == State_Over || (State == State_Pressed && !TabbedMode)) {
          if (Game_Bitmaps && !Game_Bitmaps->Row_Grid.Empty()) {
            if (BlackBackground) {
              C.Copy_Rect(I, Game_Bitmaps->Row_Grid.Canvas(), TRect{0, 0, I.Width(), I.Height()});
            } else {
              Draw_Transparent(C, Game_Bitmaps->Row_Grid.Canvas(), I.Left, I.Top, 0, 0, I.Width(), I.Height());
            }
          }
          if (B.Tab) {
            // The texture has just covered the slanted edge, so it is drawn again between the same
            // two points, and the corner outside it is blacked out. The pen is put back to the
            // state colour afterwards.
            C.Move_To(I.Right, I.Top + 8);
            C.Line_To(I.Right - 9, I.Top - 1);
            const TPen Old_Pen = C.Pen;
            C.Pen.Colour = Colours::Black;
            C.Brush.Style = TBrush_Style::Solid;
            C.Brush.Colour = Colours::Black;
            C.Polygon({{I.Right, I.Top + 7}, {I.Right - 8, I.Top - 1}, {I.Right, I.Top}});
            C.Pen = Old_Pen;
            C.Brush.Style = TBrush_Style::Clear;
          }
        }

        // Measuring "W" rather than the caption gives captions the same height in every button,
        // whatever letters they hold.
        const int32_t H = C.Text_Height("W");
        int32_t X = I.Left + (I.Width() - C.Text_Width(B.Caption)) / 2;
        const int32_t Y = I.Top + (I.Height() - H) / 2 + 2;
        // The check box reaches to I.Left + 19, so a centred caption that would run into it starts
        // at I.Left + 21 instead. With I.Left = 3, a caption centred at 13 moves to 24.
        if (B.Check && X < I.Left + 19) X = I.Left + 21;

        if (B.Tab && B.Id == SelectedTab) {
          Draw_Small_Icon(C, 2, X - 15, Y + (H - 13) / 2 - 1);
        } else if (B.Check) {
          // The mark shows only when the button is down, while the box around it is drawn either
          // way.
          if (B.Down) Draw_Small_Icon(C, B.Disabled ? 4 : 2, I.Left + 4, I.Top + 5);
          C.Pen.Colour = B.Disabled ? Text_Button_Colours::Disabled : Text_Button_Colours::Normal;
          C.Brush.Style = TBrush_Style::Clear;
          C.Rectangle(I.Left + 3, I.Top + 3, I.Left + 19, I.Top + 20);
        }
        C.Brush.Style = TBrush_Style::Clear;
        C.Text_Out(X, Y, B.Caption);
      }
    }
  }
  Present(Picture);
}

void TOrqTextButtons::MouseDown(TMouse_Button Button, int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  // The sound and the inherited handler come before the tests below, so they also run for other
  // mouse buttons and over disabled buttons.
  Play_Sound("button.wav", true);
  TGraphic_Control::MouseDown(Button, X, Y);
  if (Button != TMouse_Button::Left) return;
  if (ButtonPixelWidth <= 0 || ButtonPixelHeight <= 0 || X < 0 || Y < 0) return;
  const int32_t Col = X / ButtonPixelWidth + 1;
  const int32_t Row = Y / ButtonPixelHeight + 1;
  if (Col > Columns || Row > Rows || Buttons.empty()) return;
  TButton& B = At(Col, Row);
  if (B.Disabled) return;
  // State and picture are brought up to date before the callback, so a handler that asks
  // Get_Button_Down gets the new tick. The callback stays last because it may close the dialog
  // that holds the control.
  PressedButton = B.Id;
  if (B.Tab) SelectedTab = B.Id;
  if (B.Check) B.Down = !B.Down;
  Paint();
  if (OnButtonClicked) OnButtonClicked(PressedButton);
}

void TOrqTextButtons::MouseUp(TMouse_Button Button, int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  TGraphic_Control::MouseUp(Button, X, Y);
  // In tabbed mode PressedButton doubles as the current page, so the release must not clear it.
  if (!TabbedMode) {
    PressedButton = 0;
    Paint();
  }
}

void TOrqTextButtons::MouseMove(int32_t X, int32_t Y) {
  if (!Has_Parent() || ShutDown) return;
  TGraphic_Control::MouseMove(X, Y);
  // Comparing the old and new id saves a repaint for every move inside one button. Ids of 0 or
  // less are not highlighted, since 0 means none.
  const int32_t Old = HighlightedButton;
  HighlightedButton = 0;
  const TButton* B = Enabled_Button_At(X, Y);
  if (B && B->Id > 0) HighlightedButton = B->Id;
  if (HighlightedButton != Old) Paint();
}

void TOrqTextButtons::Mouse_Leave() {
  if (!Has_Parent() || ShutDown) return;
  HighlightedButton = 0;
  if (!TabbedMode) PressedButton = 0;
  Paint();
}
