/*
 * Provides text, drop-down, arrow and memo boxes in the game's black style. Typing and text
 * storage are left to inner Qt edits where there is one, while frames, buttons and triangles are
 * painted here. Mouse handlers only set pressed and over flags and ask for an update; the paint
 * handlers read those flags, draw into a scratch bitmap and copy it to the screen. The button
 * rectangles are worked out once per layout and serve both painting and hit tests, so a change to
 * them moves both together.
 */
#include "interface/OrqBoxes.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "platform/QtBridge.h"

namespace {

// The time between two steps while an arrow of TOrqArrowsBox is held down.
constexpr int32_t Repeat_Milliseconds = 300;
constexpr int32_t Normal_Cursor = 998;

// The highlighted look of a button: the top-left part of the Row_Grid
// picture (black while it is not loaded).
void Fill_Row_Grid(TCanvas& Canvas, const TRect& R) {
  Canvas.Brush.Style = TBrush_Style::Solid;
  Canvas.Brush.Colour = Colours::Black;
  Canvas.Fill_Rect(R);
  if (Game_Bitmaps && !Game_Bitmaps->Row_Grid.Empty()) {
    Canvas.Copy_Rect(R, Game_Bitmaps->Row_Grid.Canvas(), TRect{0, 0, R.Width(), R.Height()});
  }
}

// Returns a new font on each call, so a paint handler can grey its own copy without touching other
// text.
TFont Medium_Font() {
  TFont Font;
  Set_Medium_Font(Font);
  return Font;
}

// The inner Qt edits: black, no frame, the medium font, white text and the
// kit's grey when disabled.
void Style_Inner_Edit(QWidget* Edit, const TFont& Font) {
  // Starting from the edit's own palette keeps the roles not set here, such as the selection
  // colours.
  QPalette Colours = Edit->palette();
  for (QPalette::ColorRole Role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
    Colours.setColor(QPalette::All, Role, Qt::black);
  }
  // Active and inactive get the same colour, so the text does not change when the window loses the
  // focus.
  Colours.setColor(QPalette::Active, QPalette::Text, To_QColor(Font.Colour));
  Colours.setColor(QPalette::Inactive, QPalette::Text, To_QColor(Font.Colour));
  Colours.setColor(QPalette::Disabled, QPalette::Text, To_QColor(Box_Colours::Disabled_Text));
  Edit->setPalette(Colours);
  Edit->setAutoFillBackground(true);
  Edit->setFont(To_QFont(Font));
  Edit->setCursor(Game_Cursor(Normal_Cursor));
}

// The opaque attribute tells Qt that the control paints its own background, so Qt does not clear
// it first. The paint handlers therefore have to fill the area they draw, which is why they begin
// with Fill_Black.
void Make_Black(QWidget* Control) {
  QPalette Black = Control->palette();
  Black.setColor(QPalette::Window, Qt::black);
  Control->setPalette(Black);
  Control->setAutoFillBackground(false);
  Control->setAttribute(Qt::WA_OpaquePaintEvent);
  Control->setCursor(Game_Cursor(Normal_Cursor));
}

// Copies a scratch bitmap onto the control at (X, Y).
void Show_Scratch(QWidget* Control, const TBitmap& Scratch, int32_t X, int32_t Y) {
  // Call this only from the control's paint handler, since Qt allows a painter on a widget only
  // there. A scratch without an image is left out before a painter is opened.
  const QImage& Image = Bitmap_Image(Scratch);
  if (Image.isNull()) return;
  QPainter Screen(Control);
  Screen.drawImage(X, Y, Image);
}

// Disabled goes before pressed, and pressed before over, so a disabled button keeps its grey even
// if a flag is still set.
TColour State_Colour(bool Enabled, bool Pressed, bool Over) {
  if (!Enabled) return Box_Colours::Disabled;
  if (Pressed) return Box_Colours::Button_Pressed;
  if (Over) return Box_Colours::Button_Over;
  return Box_Colours::Button_Normal;
}

void Fill_Black(TCanvas& Canvas, const TRect& R) {
  Canvas.Brush.Style = TBrush_Style::Solid;
  Canvas.Brush.Colour = Colours::Black;
  Canvas.Fill_Rect(R);
}

// The clear brush leaves the fill under the triangle visible.
void Outline_Triangle(TCanvas& Canvas, TColour Colour, const TPoint& A, const TPoint& B, const TPoint& C) {
  Canvas.Pen.Style = TPen_Style::Solid;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Colour = Colour;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Polygon({A, B, C});
}

// A 20 x 20 page or drop button: its fill, outline and triangle, pointing
// down, or up when Up is set.
void Draw_Triangle_Button(TCanvas& Canvas, const TRect& R, bool Up, bool Enabled, bool Pressed, bool Over) {
  // A disabled button gets plain black even with the mouse on it.
  if ((Pressed || Over) && Enabled) {
    Fill_Row_Grid(Canvas, R);
  } else {
    Fill_Black(Canvas, R);
  }
  const TColour Colour = State_Colour(Enabled, Pressed, Over);
  Draw_Colour_Rect(Canvas, R, Colour);
  // For a button from 0 to 20, Mid is 10. The upward triangle then has its tip at (9, 4) and its
  // base from (3, 16) to (15, 16), with the tip halfway between; the downward one is the same
  // turned over.
  const int32_t Mid = R.Left + (R.Right - R.Left) / 2;
  if (Up) {
    Outline_Triangle(Canvas, Colour, {Mid - 1, R.Top + 4}, {R.Right - 5, R.Bottom - 4}, {R.Left + 3, R.Bottom - 4});
  } else {
    Outline_Triangle(Canvas, Colour, {Mid - 1, R.Bottom - 4}, {R.Right - 5, R.Top + 4}, {R.Left + 3, R.Top + 4});
  }
}

// Qt reports fractional positions; the cast drops the fraction, so 19.8 is tested as 19.
int32_t Mouse_X(const QMouseEvent* Event) { return static_cast<int32_t>(Event->position().x()); }
int32_t Mouse_Y(const QMouseEvent* Event) { return static_cast<int32_t>(Event->position().y()); }

}  // namespace

// The right and bottom edges count as inside: a rectangle from 0 to 20 accepts 0 through 20, one
// position more than its width.
bool Point_In_Rect_Inclusive(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

// --- edit box -------------------------------------------------------------------

TOrqEditBox::TOrqEditBox(QWidget* Owner) : QWidget(Owner), Edit_Control(new QLineEdit(this)) {
  Make_Black(this);
  // Qt's own frame is off because paintEvent draws the box's frame around the edit.
  Edit_Control->setFrame(false);
  Edit_Control->setTextMargins(0, 0, 0, 0);
  Style_Inner_Edit(Edit_Control, Medium_Font());
  resize(100, 20);
}

// The inner edit is a child of this widget and Qt deletes it, so there is nothing to free here.
TOrqEditBox::~TOrqEditBox() = default;

std::string TOrqEditBox::GetText() const { return From_QString(Edit_Control->text()); }

void TOrqEditBox::SetText(const std::string& Text) {
  Edit_Control->setText(To_QString(Text));
  // False moves the cursor to the end without selecting, so typing carries on after the new text.
  Edit_Control->end(false);
}

// Only zero or not zero matters to the display: a nonzero value hides the text behind the mask
// character of the Qt style, not behind Value. GetText still returns the real text.
void TOrqEditBox::SetPasswordChar(char Value) {
  Password_Char = Value;
  Edit_Control->setEchoMode(Value == 0 ? QLineEdit::Normal : QLineEdit::Password);
}

void TOrqEditBox::resizeEvent(QResizeEvent* Event) {
  // The edit stays 2 pixels inside so it does not cover the frame: a 100 x 20 box holds a 96 x 16
  // edit. A box under 4 pixels gives an edit of size 0 rather than a negative one.
  Edit_Control->setGeometry(2, 2, std::max(0, width() - 4), std::max(0, height() - 4));
  QWidget::resizeEvent(Event);
}

void TOrqEditBox::changeEvent(QEvent* Event) {
  // The frame colour depends on the enabled state, so a change needs a repaint.
  if (Event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(Event);
}

void TOrqEditBox::paintEvent(QPaintEvent*) {
  TBitmap Scratch(width(), height());
  TCanvas& Canvas = Scratch.Canvas();
  Fill_Black(Canvas, TRect{0, 0, width(), height()});
  Draw_Colour_Rect(Canvas, TRect{0, 0, width(), height()}, isEnabled() ? Box_Colours::Frame : Box_Colours::Disabled);
  Show_Scratch(this, Scratch, 0, 0);
}

// --- combo box ------------------------------------------------------------------

TOrqComboBox::TOrqComboBox(QWidget* Owner) : QWidget(Owner), Edit(new TOrqEditBox(this)) {
  Make_Black(this);
  // Without tracking Qt sends moves only while a mouse button is held, and the over look would not
  // appear.
  setMouseTracking(true);
  resize(105, 105);
  // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
  // made here to have a valid Button_Rect at once.
  Layout();
}

TOrqComboBox::~TOrqComboBox() = default;

std::string TOrqComboBox::Get_Text() const { return Edit->GetText(); }

void TOrqComboBox::Set_Text(const std::string& Text) {
  Edit->SetText(Text);
  // The repaint matters when the edit is hidden, because paintEvent then draws the text itself.
  update();
}

// A hidden edit still holds the text, so Get_Text and Set_Text work the same in both modes.
void TOrqComboBox::Set_Edit_Visible(bool Visible) {
  Edit->setVisible(Visible);
  update();
}

// Asks whether the edit itself was hidden. isVisible would also say no while the window around it
// is not shown.
bool TOrqComboBox::Edit_Visible() const { return !Edit->isHidden(); }

void TOrqComboBox::Layout() {
  // The button keeps its 20 x 20 size at the top right however tall the box is. At a width of 105
  // it starts at 85 and the edit ends at 81, which leaves a gap of 4.
  Button_Rect = Bounds(width() - 20, 0, 20, 20);
  Edit->setGeometry(0, 0, std::max(0, width() - 24), height());
}

void TOrqComboBox::resizeEvent(QResizeEvent* Event) {
  Layout();
  QWidget::resizeEvent(Event);
}

void TOrqComboBox::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(Event);
}

void TOrqComboBox::paintEvent(QPaintEvent*) {
  // With the edit shown only the button is ours to paint.
  const bool Edit_Shown = Edit_Visible();
  const TRect Area = Edit_Shown ? Button_Rect : TRect{0, 0, width(), height()};
  // The scratch covers only Area, so the button is moved into its coordinates: with the edit shown
  // it starts at 0, without it at its normal place. Show_Scratch adds Area.Left again.
  const int32_t Dx = Area.Left;
  const TRect Button{Button_Rect.Left - Dx, Button_Rect.Top, Button_Rect.Right - Dx, Button_Rect.Bottom};
  TBitmap Scratch(Area.Width(), Area.Height());
  TCanvas& Canvas = Scratch.Canvas();
  Fill_Black(Canvas, TRect{0, 0, Area.Width(), Area.Height()});
  Draw_Triangle_Button(Canvas, Button, false, isEnabled(), Pressed, Over);
  if (!Edit_Shown) {
    Canvas.Font = Medium_Font();
    if (!isEnabled()) Canvas.Font.Colour = Box_Colours::Disabled_Text;
    Canvas.Brush.Style = TBrush_Style::Clear;
    // Text stops 6 pixels short of the button: with the button at 85 it wraps at 79.
    Canvas.Draw_Wrapped_Text(TRect{2, 1, Button.Left - 4 - 2, height() - 1}, Edit->GetText(), TText_Align::Left);
  }
  Show_Scratch(this, Scratch, Area.Left, Area.Top);
}

// A press only changes the look; On_Click waits for the release.
void TOrqComboBox::mousePressEvent(QMouseEvent* Event) {
  if (Point_In_Rect_Inclusive(Button_Rect, Mouse_X(Event), Mouse_Y(Event))) {
    Pressed = true;
    update();
  }
  QWidget::mousePressEvent(Event);
}

void TOrqComboBox::mouseReleaseEvent(QMouseEvent* Event) {
  // The button is let go before On_Click runs. The click itself may end anywhere on the control,
  // not just on the button, and does not depend on Pressed.
  if (Pressed) {
    Pressed = false;
    update();
  }
  // A click: released over the control with the left button.
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) && On_Click) On_Click(this);
  QWidget::mouseReleaseEvent(Event);
}

void TOrqComboBox::mouseMoveEvent(QMouseEvent* Event) {
  const bool Now_Over = Point_In_Rect_Inclusive(Button_Rect, Mouse_X(Event), Mouse_Y(Event));
  // Tracking delivers every move, so a repaint is asked for only when the mouse enters or leaves
  // the button.
  if (Now_Over != Over) {
    Over = Now_Over;
    update();
  }
  QWidget::mouseMoveEvent(Event);
}

void TOrqComboBox::leaveEvent(QEvent* Event) {
  // No further move arrives once the mouse is outside, so the flags have to be reset here or the
  // button would stay lit.
  Over = false;
  Pressed = false;
  update();
  QWidget::leaveEvent(Event);
}

// --- arrows box -----------------------------------------------------------------

TOrqArrowsBox::TOrqArrowsBox(QWidget* Owner) : QWidget(Owner) {
  Make_Black(this);
  setMouseTracking(true);
  resize(105, 105);
  // The timer stays off until a press on an arrow starts it.
  Repeat_Timer.Set_Enabled(false);
  Repeat_Timer.Set_Interval(Repeat_Milliseconds);
  Repeat_Timer.Set_On_Timer([this] { Repeat_Tick(); });
}

TOrqArrowsBox::~TOrqArrowsBox() = default;

// Also places the arrows, as squares of the control's height at both ends, so the size must be set
// before the text. A 105 x 20 box gets arrows at 0 to 20 and 85 to 105.
void TOrqArrowsBox::Set_Text(const std::string& Value) {
  Text = Value;
  const int32_t H = height();
  Arrow_Rect[0] = Bounds(0, 0, H, H);
  Arrow_Rect[1] = Bounds(width() - H, 0, H, H);
  update();
}

// Index 0 is the left arrow and 1 the right. Each tick reports the held arrow again, just as the
// press did, until the release or leave handler stops the timer.
void TOrqArrowsBox::Repeat_Tick() {
  for (int32_t I = 0; I < 2; ++I) {
    if (!Pressed[I]) continue;
    if (On_Arrow) On_Arrow(this, I == 0, I == 1);
    update();
  }
}

void TOrqArrowsBox::paintEvent(QPaintEvent*) {
  TBitmap Scratch(width(), height());
  TCanvas& Canvas = Scratch.Canvas();
  Fill_Black(Canvas, TRect{0, 0, width(), height()});
  // The frame keeps 4 pixels from each arrow: for a 105 x 20 box it runs from 24 to 81.
  const TRect Frame{Arrow_Rect[0].Right + 4, 0, Arrow_Rect[1].Left - 4, height()};
  Draw_Colour_Rect(Canvas, Frame, isEnabled() ? Box_Colours::Frame : Box_Colours::Disabled);

  for (int32_t I = 0; I < 2; ++I) {
    const TRect& R = Arrow_Rect[I];
    const TRect Inner{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    if (Pressed[I] || Over[I]) Fill_Row_Grid(Canvas, Inner);
    const TColour Colour = State_Colour(isEnabled(), Pressed[I], Over[I]);
    Draw_Colour_Rect(Canvas, R, Colour);
    // With arrows 20 pixels high Mid is 10, and the left triangle has its tip at (4, 10) and its
    // base from (16, 4) to (16, 16).
    const int32_t Mid = (R.Bottom - R.Top) / 2;
    if (I == 0) {
      Outline_Triangle(Canvas, Colour, {R.Right - 4, R.Top + 4}, {R.Right - 4, R.Bottom - 4}, {R.Left + 4, R.Top + Mid});
    } else {
      Outline_Triangle(Canvas, Colour, {R.Left + 4, R.Top + 4}, {R.Left + 4, R.Bottom - 4}, {R.Right - 4, R.Top + Mid});
    }
  }

  Canvas.Font = Medium_Font();
  if (!isEnabled()) Canvas.Font.Colour = Box_Colours::Disabled_Text;
  Canvas.Brush.Style = TBrush_Style::Clear;
  const TRect Space{Frame.Left + 2, Frame.Top + 1, Frame.Right - 2, Frame.Bottom - 1};
  // Centres the text in the space inside the frame: a frame from 24 to 81 leaves 26 to 79, so text
  // 33 wide starts at 36. The height is measured on a fixed letter, which keeps the line at the
  // same level whatever the text.
  const int32_t X = Space.Left + (Space.Width() - Canvas.Text_Width(Text)) / 2;
  const int32_t Y = Space.Top + (Space.Height() - Canvas.Text_Height("W")) / 2;
  Canvas.Text_Rect(Space, X, Y, Text);
  Show_Scratch(this, Scratch, 0, 0);
}

void TOrqArrowsBox::mousePressEvent(QMouseEvent* Event) {
  for (int32_t I = 0; I < 2; ++I) {
    if (!Point_In_Rect_Inclusive(Arrow_Rect[I], Mouse_X(Event), Mouse_Y(Event))) continue;
    Pressed[I] = true;
    // The first step comes at once with the press; the timer adds the next ones every 300
    // milliseconds.
    if (On_Arrow) On_Arrow(this, I == 0, I == 1);
    update();
    Repeat_Timer.Set_Enabled(true);
  }
  QWidget::mousePressEvent(Event);
}

void TOrqArrowsBox::mouseReleaseEvent(QMouseEvent* Event) {
  // A release anywhere ends the repeat, even if the mouse has moved off the arrow.
  Repeat_Timer.Set_Enabled(false);
  Pressed[0] = Pressed[1] = false;
  update();
  QWidget::mouseReleaseEvent(Event);
}

void TOrqArrowsBox::mouseMoveEvent(QMouseEvent* Event) {
  bool Changed = false;
  for (int32_t I = 0; I < 2; ++I) {
    const bool Now_Over = Point_In_Rect_Inclusive(Arrow_Rect[I], Mouse_X(Event), Mouse_Y(Event));
    // Changed gathers the result of both arrows, because the loop must go on to bring both flags
    // up to date when the mouse passes from one to the other.
    Changed = Changed || Now_Over != Over[I];
    Over[I] = Now_Over;
  }
  if (Changed) update();
  QWidget::mouseMoveEvent(Event);
}

void TOrqArrowsBox::leaveEvent(QEvent* Event) {
  // The repeat must stop here as well, or the value would go on stepping after the mouse has left.
  Repeat_Timer.Set_Enabled(false);
  Over[0] = Over[1] = Pressed[0] = Pressed[1] = false;
  update();
  QWidget::leaveEvent(Event);
}

// --- memo box -------------------------------------------------------------------

TOrqMemoBox::TOrqMemoBox(QWidget* Owner)
    : QWidget(Owner), Memo_Control(new QPlainTextEdit(this)), Memo_Font(Medium_Font()) {
  Make_Black(this);
  setMouseTracking(true);
  Memo_Control->setFrameStyle(QFrame::NoFrame);
  Memo_Control->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The scroll bars are hidden but still keep the position; the page buttons work through the
  // vertical one.
  Memo_Control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo_Control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo_Control->document()->setDocumentMargin(0);
  Style_Inner_Edit(Memo_Control, Memo_Font);
  // The viewport is a widget of its own that shows the text, so it needs the same palette and
  // cursor as the edit around it.
  Style_Inner_Edit(Memo_Control->viewport(), Memo_Font);
  resize(100, 20);
}

TOrqMemoBox::~TOrqMemoBox() = default;

// The font's colour becomes the text colour too, and both the edit and its viewport have to be
// styled again.
void TOrqMemoBox::Set_Font(const TFont& Font) {
  Memo_Font = Font;
  Style_Inner_Edit(Memo_Control, Memo_Font);
  Style_Inner_Edit(Memo_Control->viewport(), Memo_Font);
}

std::string TOrqMemoBox::GetText() const { return From_QString(Memo_Control->toPlainText()); }

void TOrqMemoBox::SetText(const std::string& Text) {
  Memo_Control->setPlainText(To_QString(Text));
  // Moves the cursor to the end, and the view follows it, so long text shows its last lines.
  Memo_Control->moveCursor(QTextCursor::End);
}

// Needs no new layout, since the edit stays 2 pixels inside with or without the border.
void TOrqMemoBox::Set_Show_Border(bool Value) {
  Show_Border = Value;
  update();
}

bool TOrqMemoBox::Get_Read_Only() const { return Memo_Control->isReadOnly(); }

void TOrqMemoBox::Set_Read_Only(bool Value) { Memo_Control->setReadOnly(Value); }

void TOrqMemoBox::Layout() {
  const int32_t W = width();
  const int32_t H = height();
  // The button rectangles keep their former values here, so code using them has to check
  // Show_Buttons first.
  if (!Show_Buttons) {
    Memo_Control->setGeometry(2, 2, std::max(0, W - 4), std::max(0, H - 4));
    return;
  }
  // In a box 200 high the buttons sit at 156 and 178 when at the bottom, and otherwise at 78 and
  // 102, on either side of the middle.
  if (Buttons_At_Bottom) {
    Up_Rect = Bounds(W - 20, H - 44, 20, 20);
    Down_Rect = Bounds(W - 20, H - 22, 20, 20);
  } else {
    Up_Rect = Bounds(W - 20, H / 2 - 22, 20, 20);
    Down_Rect = Bounds(W - 20, H / 2 + 2, 20, 20);
  }
  // In a box 200 wide the buttons start at 180 and the edit is 172 wide from x 2, which leaves 6
  // pixels between them.
  Memo_Control->setGeometry(2, 2, std::max(0, Up_Rect.Left - 8), std::max(0, H - 4));
}

void TOrqMemoBox::resizeEvent(QResizeEvent* Event) {
  Layout();
  QWidget::resizeEvent(Event);
}

void TOrqMemoBox::paintEvent(QPaintEvent*) {
  TBitmap Scratch(width(), height());
  TCanvas& Canvas = Scratch.Canvas();
  Fill_Black(Canvas, TRect{0, 0, width(), height()});
  if (Show_Border) Draw_Line_Rect(Canvas, TRect{0, 0, width(), height()});
  if (Show_Buttons) {
    Draw_Triangle_Button(Canvas, Up_Rect, true, isEnabled(), Pressed_Up, Over_Up);
    Draw_Triangle_Button(Canvas, Down_Rect, false, isEnabled(), Pressed_Down, Over_Down);
  }
  Show_Scratch(this, Scratch, 0, 0);
}

void TOrqMemoBox::mousePressEvent(QMouseEvent* Event) {
  // Without buttons their old places are not live.
  if (Show_Buttons) {
    const int32_t X = Mouse_X(Event);
    const int32_t Y = Mouse_Y(Event);
    if (Point_In_Rect_Inclusive(Up_Rect, X, Y)) {
      Pressed_Up = true;
      // Steps the hidden scroll bar by one page, and the edit follows it. The bar stops at its
      // ends, so no range check is needed. A held button does not repeat.
      Memo_Control->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      update();
    } else if (Point_In_Rect_Inclusive(Down_Rect, X, Y)) {
      Pressed_Down = true;
      Memo_Control->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      update();
    }
  }
  QWidget::mousePressEvent(Event);
}

void TOrqMemoBox::mouseReleaseEvent(QMouseEvent* Event) {
  // Noted before the flags are cleared, so a release that ends no button press causes no repaint.
  const bool Was_Pressed = Pressed_Up || Pressed_Down;
  Pressed_Up = Pressed_Down = false;
  if (Was_Pressed) update();
  QWidget::mouseReleaseEvent(Event);
}

void TOrqMemoBox::mouseMoveEvent(QMouseEvent* Event) {
  const int32_t X = Mouse_X(Event);
  const int32_t Y = Mouse_Y(Event);
  // Testing Show_Buttons first keeps the over flags false while there are no buttons, whatever the
  // old rectangles hold.
  const bool Up = Show_Buttons && Point_In_Rect_Inclusive(Up_Rect, X, Y);
  const bool Down = Show_Buttons && Point_In_Rect_Inclusive(Down_Rect, X, Y);
  if (Up != Over_Up || Down != Over_Down) {
    Over_Up = Up;
    Over_Down = Down;
    update();
  }
  QWidget::mouseMoveEvent(Event);
}

void TOrqMemoBox::leaveEvent(QEvent* Event) {
  // Clears the pressed flags along with the over flags, so neither button is still drawn lit after
  // the mouse has gone.
  Over_Up = Pressed_Up = Over_Down = Pressed_Down = false;
  update();
  QWidget::leaveEvent(Event);
}
