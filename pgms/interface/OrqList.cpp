/*
 * Shows a scrolling one-column list built from a draw grid, two arrow buttons and a painted track
 * that stands in for a scroll bar. The arrows, the wheel and the track all scroll by setting the
 * grid's top row, and the grid's OnTopLeftChanged then asks the track to redraw its thumb. Drawing
 * goes into backing bitmaps that the paint events copy to the screen, with a Painting flag to keep
 * drawing from asking for more painting. Arrange_Parts places the parts from a given size and must
 * run again whenever the size, the border or the scroll bar changes.
 */
#include "interface/OrqList.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "foundation/Rounding.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "platform/DragManager.h"
#include "platform/QtBridge.h"
#include "platform/Sound.h"

namespace {

constexpr TColour Disabled_Frame = 0x2D2D2D;
// Both the size of an arrow on screen and the size of its cell in the picture sheet. The 30 pixels
// that Grid_Width_For sets aside are this plus three gaps of 2, so the two must change together.
constexpr int32_t Arrow_Size = 24;

}  // namespace

// --- TSpecialButton -----------------------------------------------------------

TSpecialButton::TSpecialButton(QWidget* Parent) : QWidget(Parent) {
  // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
  // exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(30, 30);
}

TSpecialButton::~TSpecialButton() = default;

int32_t TSpecialButton::Current_Picture() const {
  if (!isEnabled()) return PicDisabled;
  // The pushed look needs the mouse over the button as well: sliding off while holding shows the
  // normal picture, and sliding back shows the pushed one.
  if (Is_Over) return Is_Pushed ? PicPushed : PicHiLight;
  return PicNormal;
}

void TSpecialButton::paintEvent(QPaintEvent* Event) {
  TBitmap Face(std::max(1, width()), std::max(1, height()));
  // A sheet not set or not loaded, or one with no picture in a row, shows
  // black rather than dividing by nothing.
  if (SourceBitmap)
    Draw_Sheet_Cell(Face.Canvas(), 0, 0, *SourceBitmap, SourceBitmapPicPixelWidth, SourceBitmapPicPixelHeight,
                    SourceBitmapPictureWidth, Current_Picture(), false);
  Show_Backing_Image(this, Face, Event->rect());
}

void TSpecialButton::Play_Button_Sound(const std::string& Name) {
  if (Name.empty()) return;
  // Sounds kept as resources of a module have no stand-in here: only
  // sound files play.
  if (SoundType == TSoundType::stFile) Play_Wave_File(Name, true);
}

void TSpecialButton::enterEvent(QEnterEvent*) {
  const bool Was = Is_Over;
  Is_Over = true;
  Play_Button_Sound(SndOver);
  if (!Was) update();
}

void TSpecialButton::leaveEvent(QEvent*) {
  const bool Was = Is_Over;
  Is_Over = false;
  if (Was) update();
}

// Runs for a real press and again for each repeat from Timer_Expired, so the push sound and
// OnMouseDown repeat while the button is held. The timer is armed only after the handler returns.
void TSpecialButton::Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
  const bool Was = Is_Pushed;
  Is_Pushed = true;
  Play_Button_Sound(SndPush);
  if (!Was) update();
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
  if (TimeBtnState & tbAllowTimer) {
    if (!Timer) Timer = std::make_unique<TTimer>();
    Timer->Set_On_Timer([this] { Timer_Expired(); });
    Timer->Set_Interval(static_cast<int32_t>(InitialRepeatPause));
    Timer->Set_Enabled(true);
  }
}

void TSpecialButton::Timer_Expired() {
  Timer->Set_Interval(static_cast<int32_t>(RepeatPause));
  // A tick that comes after the release must not step again. Holding_Mouse is set only by real
  // mouse events, while Is_Pushed is also set by the repeated Mouse_Down.
  if (!Is_Pushed || !Holding_Mouse) return;
  try {
    TShiftState None;
    Mouse_Down(TMouse_Button::Left, None, 0, 0);
  } catch (...) {
    // A handler that throws would otherwise be called again at the next tick, so the repeat ends
    // before the exception goes on.
    Timer->Set_Enabled(false);
    throw;
  }
}

void TSpecialButton::Mouse_Up(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
  // OnClick needs the release to fall on the button, while OnMouseUp below runs wherever it falls.
  // Either way the repeat timer is stopped last.
  if (X >= 0 && X < width() && Y >= 0 && Y <= height()) {
    Is_Pushed = false;
    update();
    if (OnClick) OnClick(this);
  }
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
  if (Timer) Timer->Set_Enabled(false);
}

void TSpecialButton::mousePressEvent(QMouseEvent* Event) {
  TMouse_Button Button;
  if (!Mouse_Button_Of(Event->button(), Button)) return;
  Holding_Mouse = true;
  const QPoint P = Event->position().toPoint();
  Mouse_Down(Button, Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

void TSpecialButton::mouseReleaseEvent(QMouseEvent* Event) {
  TMouse_Button Button;
  if (!Mouse_Button_Of(Event->button(), Button)) return;
  // On a release Qt's buttons() no longer holds the button let go, so this clears the flag only
  // when the last held button comes up.
  if (Event->buttons() == Qt::NoButton) Holding_Mouse = false;
  const QPoint P = Event->position().toPoint();
  Mouse_Up(Button, Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

void TSpecialButton::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  if (OnMouseMove) OnMouseMove(this, Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

// --- TOrqDragObject -------------------------------------------------------------

int32_t TOrqDragObject::GetDragCursor(bool, int32_t, int32_t) const { return Cursor_Drag; }

// --- TOrqPaintBox ----------------------------------------------------------------

TOrqPaintBox::TOrqPaintBox(QWidget* Parent) : QWidget(Parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  Backing_Image.Clear(std::max(1, width()), std::max(1, height()));
  // Drawing done outside OnPaint has to reach the screen, so each change asks for an update of its
  // area. During OnPaint this is held back, or every paint would request the next one without end.
  Canvas().On_Change = [this](const TRect& Changed) {
    if (!Painting) update(Changed.Left, Changed.Top, Changed.Width(), Changed.Height());
  };
}

void TOrqPaintBox::paintEvent(QPaintEvent* Event) {
  Painting = true;
  if (OnPaint) OnPaint(this);
  Painting = false;
  Show_Backing_Image(this, Backing_Image, Event->rect());
}

void TOrqPaintBox::resizeEvent(QResizeEvent* Event) {
  // The bitmap is kept at least 1 by 1, even when the layout squeezes the box to zero height.
  Backing_Image.Set_Size(std::max(1, width()), std::max(1, height()));
  QWidget::resizeEvent(Event);
}

void TOrqPaintBox::mousePressEvent(QMouseEvent* Event) {
  TMouse_Button Button;
  if (!Mouse_Button_Of(Event->button(), Button)) return;
  const QPoint P = Event->position().toPoint();
  if (OnMouseDown) OnMouseDown(this, Button, Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

void TOrqPaintBox::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  if (OnMouseMove) OnMouseMove(this, Shift_State_Of(Event->modifiers(), Event->buttons()), P.x(), P.y());
}

// --- TOrqList ------------------------------------------------------------------------

TOrqList::TOrqList(QWidget* Owner) : QWidget(Owner) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(200, 200);
  Backing_Image.Clear(200, 200);
  Backing_Image.Canvas().On_Change = [this](const TRect& Changed) {
    if (!Painting) update(Changed.Left, Changed.Top, Changed.Width(), Changed.Height());
  };
  setCursor(Game_Cursor(Cursor_Normal));
  // The default scrolling is itself a handler in OnMouseWheel, so assigning another handler
  // replaces it rather than adding to it.
  OnMouseWheel = [this](QObject* Sender, TShiftState Shift, int32_t Delta, TPoint Pos, bool& Handled) {
    Mouse_Wheel(Sender, Shift, Delta, Pos, Handled);
  };

  The_Grid = new TSpecialDrawGrid(this);
  The_Grid->Set_BorderStyle(TBorderStyle::bsNone);
  The_Grid->Set_FixedCols(0);
  The_Grid->Set_FixedRows(0);
  The_Grid->Set_DefaultDrawing(false);
  The_Grid->Set_DefaultColWidth(1000);
  The_Grid->Set_DefaultRowHeight(36);
  The_Grid->Set_ColCount(1);
  The_Grid->Set_RowCount(50);
  // Items must follow the grid's row count from the start, because the wheel and drop code test
  // Items and not the grid.
  Items = 50;
  Set_Medium_Font(The_Grid->Canvas().Font);
  The_Grid->Set_Color(Colours::Black);
  The_Grid->Set_Options(goRowSelect);
  // The grid shows no bars of its own; the arrows and The_Track below do that work.
  The_Grid->Set_ScrollBars(TScrollStyle::ssNone);
  The_Grid->Set_HighlightRowMouseOver(true);
  The_Grid->setCursor(Game_Cursor(Cursor_Normal));
  The_Grid->OnTopLeftChanged = [this](QObject* Sender) { Grid_Top_Left_Changed(Sender); };
  The_Grid->OnDragOver = [this](QObject* Sender, QObject* Source, int32_t X, int32_t Y, bool& Accept) {
    Grid_Drag_Over(Sender, Source, X, Y, Accept);
  };
  The_Grid->OnDragDrop = [this](QObject* Sender, QObject* Source, int32_t X, int32_t Y) {
    Grid_Drag_Drop(Sender, Source, X, Y);
  };

  // The sheet's column 1 is the up arrow, column 0 the down arrow; its rows
  // are normal, over, pushed and disabled.
  auto Make_Arrow = [this](int32_t Column, std::function<void()> Step) {
    TSpecialButton* Arrow = new TSpecialButton(this);
    Arrow->SourceBitmap = Game_Bitmaps ? &Game_Bitmaps->Arrows : nullptr;
    Arrow->SourceBitmapPictureWidth = 4;
    Arrow->SourceBitmapPicPixelWidth = Arrow_Size;
    Arrow->SourceBitmapPicPixelHeight = Arrow_Size;
    // Cells are numbered along the rows, four to a row, so adding 4 moves one state down. The up
    // arrow, column 1, uses cells 1, 5, 9 and 13.
    Arrow->PicNormal = Column;
    Arrow->PicHiLight = Column + 4;
    Arrow->PicPushed = Column + 8;
    Arrow->PicDisabled = Column + 12;
    Arrow->TimeBtnState = tbAllowTimer;
    // The step hangs on the press and not on OnClick, because only OnMouseDown is called again by
    // the repeat timer.
    Arrow->OnMouseDown = [Step](QObject*, TMouse_Button, TShiftState, int32_t, int32_t) { Step(); };
    Arrow->setCursor(Game_Cursor(Cursor_Normal));
    return Arrow;
  };
  Up = Make_Arrow(1, [this] { Up_Arrow_Click(); });
  Down = Make_Arrow(0, [this] { Down_Arrow_Click(); });

  The_Track = new TOrqPaintBox(this);
  The_Track->OnPaint = [this](QObject*) { Paint_Track(); };
  The_Track->OnMouseDown = [this](QObject*, TMouse_Button, TShiftState, int32_t, int32_t Y) { Scroll_To_Track_Pos(Y); };
  The_Track->OnMouseMove = [this](QObject*, TShiftState Shift, int32_t, int32_t Y) {
    // Moving with the left button held drags the list along; a plain hover does nothing.
    if (Shift.Left) Scroll_To_Track_Pos(Y);
  };
  The_Track->setCursor(Game_Cursor(Cursor_Normal));

  Arrange_Parts(width(), height());
}

TOrqList::~TOrqList() {
  // A running drag holds a callback that captures this list, so it must end before the list is
  // gone.
  if (Drag_Manager::Source() == this) Drag_Manager::Cancel();
  // The callback captures this list too, so it is cut before the members are torn down.
  Backing_Image.Canvas().On_Change = nullptr;
}

int32_t TOrqList::Grid_Width_For(int32_t Width) const {
  const bool Bar = !Without_Scroll_Bar && !Without_Border;
  // With the bar shown, a width of 200 gives a grid of 170: the rest is the 2 pixel margin, a gap
  // of 2, the arrow of 24 and a margin of 2. Without it only the two margins go, leaving 196.
  return std::max(0, Bar ? Width - 30 : Width - 4);
}

// For 200 by 200 with the bar, the grid takes 170 by 196 at (2, 2). The arrows stand at X 174, at
// Y 2 and Y 174, and the track fills the 148 pixels between them. The size is passed in rather
// than read, so that Fit_To_Whole_Rows can try a height the widget does not have yet.
void TOrqList::Arrange_Parts(int32_t Width, int32_t Height) {
  if (!The_Grid || !Up || !Down || !The_Track) return;
  The_Grid->setGeometry(2, 2, Grid_Width_For(Width), std::max(0, Height - 4));
  const int32_t Grid_Right = 2 + The_Grid->width();
  const int32_t Grid_Bottom = 2 + The_Grid->height();
  Up->setGeometry(Grid_Right + 2, 2, Arrow_Size, Arrow_Size);
  Down->setGeometry(Grid_Right + 2, Grid_Bottom - Arrow_Size, Arrow_Size, Arrow_Size);
  The_Track->setGeometry(Grid_Right + 2, 2 + Arrow_Size, Arrow_Size, std::max(0, The_Grid->height() - 2 * Arrow_Size));
  // The single column always spans the grid, so a row has no empty strip on its right.
  The_Grid->Set_DefaultColWidth(The_Grid->width());
}

void TOrqList::resizeEvent(QResizeEvent* Event) {
  Backing_Image.Set_Size(std::max(1, width()), std::max(1, height()));
  Arrange_Parts(width(), height());
  QWidget::resizeEvent(Event);
}

// These setters hand the handler straight to the grid. OnTopLeftChanged, OnDragOver and OnDragDrop
// are used by the list itself and are not offered here; On_Drop reports a drop to the owner.
void TOrqList::Set_On_Draw_Cell(TDrawCellEvent Event) { The_Grid->OnDrawCell = std::move(Event); }
void TOrqList::Set_On_Click(TNotifyEvent Event) { The_Grid->OnClick = std::move(Event); }
void TOrqList::Set_On_Mouse_Down(TMouseEvent Event) { The_Grid->OnMouseDown = std::move(Event); }
void TOrqList::Set_On_Mouse_Move(TMouseMoveEvent Event) { The_Grid->OnMouseMove = std::move(Event); }
TCanvas& TOrqList::Get_Canvas() { return The_Grid->Canvas(); }
void TOrqList::Set_Row_Height(int32_t Height) { The_Grid->Set_DefaultRowHeight(Height); }
int32_t TOrqList::Get_Row_Height() const { return The_Grid->DefaultRowHeight(); }
void TOrqList::Set_Row_Height_At(int32_t Row, int32_t Height) { The_Grid->Set_RowHeights(Row, Height); }

void TOrqList::Set_Count(int32_t N) {
  Items = N;
  The_Grid->Set_RowCount(N);
}

void TOrqList::Set_Count_Reset(int32_t N) {
  Set_Count(N);
  Track_Changed();
  Scroll_To_Top();
  Repaint_List();
}

// Unlike Set_Count_Reset, this does not ask for a scroll to the top, which suits a list whose rows
// change while the user reads it.
void TOrqList::Set_Count_Keep(int32_t N) {
  Set_Count(N);
  Track_Changed();
  Repaint_List();
}

int32_t TOrqList::Get_Row_Count() const { return The_Grid->RowCount(); }
int32_t TOrqList::Get_Top_Row() const { return The_Grid->TopRow(); }
void TOrqList::Set_Top_Row(int32_t Row) { The_Grid->Set_TopRow(Row); }
int32_t TOrqList::Get_Visible_Rows() const { return The_Grid->VisibleRowCount(); }
int32_t TOrqList::Get_Selected_Row() const { return The_Grid->Selection().Top; }
int32_t TOrqList::Get_Row_Over() const { return The_Grid->CurrentRowOver(); }

void TOrqList::Fit_To_Whole_Rows() {
  // List_Room remembers the height given from outside, and a height equal to the last fitted one
  // is not taken as new. Otherwise fitting would start from its own result: 200 with rows of 36
  // becomes 184, and rows of 48 would then fit only three times instead of four.
  if (height() != Fitted_Height) List_Room = height();
  // Laid out now: a hidden list gets its resize events only when shown.
  Arrange_Parts(width(), List_Room);
  const int32_t Row_Height = Get_Row_Height();
  const int32_t Frame = List_Room - The_Grid->height();
  const int32_t Rows = Row_Height > 0 ? The_Grid->height() / Row_Height : 0;
  // With a room of 200 and rows of 36, the grid's 196 pixels hold 5 rows and the frame takes 4,
  // giving 184. When not even one row fits, or the row height is 0, the full room is kept.
  const int32_t Height = Rows >= 1 ? Frame + Rows * Row_Height : List_Room;
  if (Height != height()) resize(width(), Height);
  Arrange_Parts(width(), Height);
  Fitted_Height = Height;
}

bool TOrqList::Row_Shown_Whole(int32_t Row) const {
  // A list that was never fitted makes no such check and reports every row as whole. After a fit,
  // a row below the top one can still be cut off when rows have their own heights.
  if (Fitted_Height < 0) return true;
  return Row <= The_Grid->TopRow() || The_Grid->CellRect(0, Row).Bottom <= The_Grid->height();
}

int32_t TOrqList::Row_At(int32_t X, int32_t Y) const { return The_Grid->MouseCoord(X, Y).Y; }

// A hidden list is laid out only when it shows (its resize event waits
// till then): rows measured before are measured on the width it gets.
int32_t TOrqList::Get_Grid_Width() const { return The_Grid ? Grid_Width_For(width()) : 0; }

// The top row at which the last rows just fill the view: 50 rows with 5 visible give 45. Callers
// must allow for a result of 0 or less when there is nothing to scroll.
int32_t TOrqList::Last_Top_Row() const { return The_Grid->RowCount() - The_Grid->VisibleRowCount(); }

void TOrqList::Scroll_To_Top() { The_Grid->Set_TopRow(0); }

void TOrqList::Scroll_To_Bottom() {
  const int32_t Rows = The_Grid->RowCount();
  const int32_t Visible = The_Grid->VisibleRowCount();
  The_Grid->Set_TopRow(Rows > Visible ? Rows - Visible : 0);
}

void TOrqList::Repaint_List() { The_Grid->Repaint(); }

void TOrqList::Track_Changed() { The_Track->update(); }

void TOrqList::Set_No_Scroll_Bar(bool Value) {
  Without_Scroll_Bar = Value;
  Up->setVisible(!Value);
  Down->setVisible(!Value);
  The_Track->setVisible(!Value);
  Arrange_Parts(width(), height());
  update();
}

void TOrqList::Set_No_Border(bool Value) {
  Without_Border = Value;
  Up->setVisible(!Value);
  Down->setVisible(!Value);
  The_Track->setVisible(!Value);
  Arrange_Parts(width(), height());
  update();
}

// The flag is kept besides Qt's own enabled state because Paint and Paint_Track read it to choose
// the frame colour.
void TOrqList::Set_List_Enabled(bool Value) {
  List_Enabled = Value;
  Up->setEnabled(Value);
  Down->setEnabled(Value);
  The_Grid->setEnabled(Value);
  The_Track->setEnabled(Value);
}

void TOrqList::Paint() {
  TCanvas& C = Backing_Image.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, width(), height()});
  TColour Pen = Frame_Colour;
  // A black frame is invisible on the black ground and stays so when disabled; the grey would make
  // it appear.
  if (!List_Enabled && Frame_Colour != Colours::Black) Pen = Disabled_Frame;
  C.Pen = TPen{Pen, 1, TPen_Style::Solid};
  if (!Without_Border) {
    const int32_t W = width(), H = height();
    C.Pen.Width = 2;
    C.Move_To(0, 0);
    C.Line_To(W, 0);
    C.Move_To(0, 0);
    C.Line_To(0, H);
    C.Move_To(W, 0);
    C.Line_To(W, H);
    C.Move_To(0, H);
    C.Line_To(W, H);
    if (!Without_Scroll_Bar) {
      const int32_t Grid_Right = 2 + The_Grid->width();
      C.Move_To(Grid_Right, 0);
      C.Line_To(Grid_Right, H);
    }
  }
  Paint_Track();
}

void TOrqList::paintEvent(QPaintEvent* Event) {
  Painting = true;
  Paint();
  Painting = false;
  Show_Backing_Image(this, Backing_Image, Event->rect());
}

void TOrqList::Paint_Track() {
  if (Without_Scroll_Bar || Without_Border) return;
  TCanvas& C = The_Track->Canvas();
  const int32_t Track_Width = The_Track->width();
  const int32_t H = The_Track->height();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Track_Width, H});
  const int32_t V = The_Grid->VisibleRowCount();
  const int32_t R = The_Grid->RowCount();
  // N is the number of possible top rows. With 1 or fewer there is nothing to scroll, and the
  // track stays blank.
  const int32_t N = R - V + 1;
  if (N <= 1) return;
  const int32_t T = The_Grid->TopRow();
  int32_t Y, A;
  // With at least 6 pixels per position the thumb is drawn to scale: a track of 148, 20 rows, 5
  // visible and top row 10 give Y 74 and a height of 35. With 50 rows there are 46 positions at
  // about 3 pixels each, so the thumb stays 6 high and Y is spread over the other 142 pixels, 31
  // for top row 10.
  if (static_cast<double>(H) / N >= 6) {
    Y = static_cast<int32_t>(Truncate_To_Int(static_cast<double>(H) / R * T));
    A = static_cast<int32_t>(Truncate_To_Int(static_cast<double>(V) / R * (H - 6)));
  } else {
    Y = static_cast<int32_t>(Round_To_Int(static_cast<double>(T) / N * (H - 6)));
    A = 6;
  }
  // Scrolled to the bottom, the thumb reaches the end of the track.
  if (Y + A < H && T == R - V) A = H - Y;
  C.Pen = TPen{List_Enabled ? Frame_Colour : Disabled_Frame, 1, TPen_Style::Solid};
  C.Brush.Style = TBrush_Style::Clear;
  C.Rectangle(TRect{0, Y, Track_Width, Y + A});
}

void TOrqList::Scroll_To_Track_Pos(int32_t Y) {
  const int32_t H = The_Track->height();
  if (Y < 0 || Y > H || H <= 0) return;
  const int32_t N = The_Grid->RowCount() - The_Grid->VisibleRowCount() + 1;
  // Divides the track evenly among the possible top rows: on a track of 148 with 16 positions, Y
  // 74 gives row 8. Y equal to the height gives 16, one past the last top row, and the check below
  // drops it.
  const int32_t Position = static_cast<int32_t>(Truncate_To_Int(static_cast<double>(Y) / H * N));
  if (Position >= 0 && Position <= Last_Top_Row()) {
    The_Grid->Set_TopRow(Position);
    Track_Changed();
  }
}

void TOrqList::Up_Arrow_Click() {
  // No call to Track_Changed is needed here, as the grid's OnTopLeftChanged leads to it.
  if (The_Grid->TopRow() > 0) The_Grid->Set_TopRow(The_Grid->TopRow() - 1);
}

void TOrqList::Down_Arrow_Click() {
  if (The_Grid->TopRow() < Last_Top_Row()) The_Grid->Set_TopRow(The_Grid->TopRow() + 1);
}

void TOrqList::Grid_Top_Left_Changed(QObject*) { Track_Changed(); }

// Moves one row per event, whatever the size of the delta. Handled stays false for a hidden or
// empty list, and wheelEvent then ignores the event so that Qt can offer it to the parent.
void TOrqList::Mouse_Wheel(QObject*, TShiftState, int32_t WheelDelta, TPoint, bool& Handled) {
  Handled = false;
  // Only a list hidden on purpose ignores the wheel, not one whose form is
  // not shown yet.
  if ((isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) || Items <= 0) return;
  const int32_t Top = The_Grid->TopRow();
  if (WheelDelta > 0) {
    The_Grid->Set_TopRow(Top <= 1 ? 0 : Top - 1);
  } else if (WheelDelta < 0) {
    // Never above the last top row, and never below row 0 when every row
    // fits.
    The_Grid->Set_TopRow(std::min(Top + 1, std::max(0, Last_Top_Row())));
  }
  Handled = true;
}

void TOrqList::wheelEvent(QWheelEvent* Event) {
  bool Handled = false;
  if (OnMouseWheel) {
    const QPoint P = Event->position().toPoint();
    OnMouseWheel(this, Shift_State_Of(Event->modifiers(), Event->buttons()), Event->angleDelta().y(), TPoint{P.x(), P.y()},
                 Handled);
  }
  if (Handled)
    Event->accept();
  else
    Event->ignore();
}

void TOrqList::leaveEvent(QEvent* Event) {
  if (On_Mouse_Leave) On_Mouse_Leave(this);
  QWidget::leaveEvent(Event);
}

void TOrqList::Start_Drag() {
  Drag_Object = std::make_unique<TOrqDragObject>();
  const int32_t Cursor = Drag_Object->GetDragCursor(false, 0, 0);
  // The drag object has to live as long as the drag, so it is released in the callback given to
  // the drag manager and not at the end of this method.
  Drag_Manager::Begin_Drag(this, Game_Cursor(Cursor), [this](QWidget*) { Drag_Object.reset(); });
}

void TOrqList::Grid_Drag_Over(QObject*, QObject*, int32_t X, int32_t Y, bool& Accept) {
  Accept = Items > 0 && Row_At(X, Y) != -1;
}

void TOrqList::Grid_Drag_Drop(QObject*, QObject*, int32_t X, int32_t Y) {
  const int32_t Row = Row_At(X, Y);
  // The row is checked again at the drop, so On_Drop only ever gets an index from 0 to Items - 1.
  if (Items > 0 && Row >= 0 && Row < Items && On_Drop) On_Drop(Row);
}
