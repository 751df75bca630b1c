/*
 * Turns Qt's paint and mouse events into a control's own virtual calls and its owner's callbacks.
 * A repaint runs Paint, which is expected to hand its picture to Present, and paintEvent then
 * copies that picture to the screen. Left_Pressed and Mouse_Gone carry a press from one event to
 * the next, so that a click and a departure are each reported once.
 */
#include "interface/GraphicControl.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/QtBridge.h"

namespace {
TMouse_Button Button_Of(Qt::MouseButton Button) {
  switch (Button) {
    case Qt::RightButton:
      return TMouse_Button::Right;
    case Qt::MiddleButton:
      return TMouse_Button::Middle;
    default:
      return TMouse_Button::Left;
  }
}
}  // namespace

TGraphic_Control::TGraphic_Control(QWidget* Owner) : QWidget(Owner) {
  setFocusPolicy(Qt::NoFocus);
  // Without tracking, Qt sends moves only while a button is held.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent has to cover it, with black while there is
  // no picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(105, 105);
}

TGraphic_Control::~TGraphic_Control() = default;

void TGraphic_Control::MouseDown(TMouse_Button Button, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(Button, X, Y);
}

void TGraphic_Control::MouseMove(int32_t X, int32_t Y) {
  if (OnMouseMove) OnMouseMove(X, Y);
}

void TGraphic_Control::MouseUp(TMouse_Button Button, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(Button, X, Y);
}

void TGraphic_Control::Present(const TBitmap& Picture) {
  Shown.Assign(Picture);
  // An update asked for from inside paintEvent would schedule repaints without end; paintEvent
  // draws Shown itself right after Paint.
  if (!In_Paint_Event) update();
}

void TGraphic_Control::paintEvent(QPaintEvent*) {
  In_Paint_Event = true;
  Paint();
  In_Paint_Event = false;
  QPainter Painter(this);
  const QImage& Image = Bitmap_Image(Shown);
  if (Image.isNull()) {
    Painter.fillRect(rect(), Qt::black);
  } else {
    Painter.drawImage(0, 0, Image);
  }
}

void TGraphic_Control::mousePressEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  if (Event->button() == Qt::LeftButton) Left_Pressed = true;
  Mouse_Gone = false;
  MouseDown(Button_Of(Event->button()), P.x(), P.y());
}

void TGraphic_Control::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  // While a button is held the control keeps the mouse; tell it once when
  // the pointer has gone.
  if (Event->buttons() != Qt::NoButton) {
    const bool Inside = rect().contains(P);
    if (!Inside && !Mouse_Gone) {
      Mouse_Gone = true;
      Mouse_Leave();
    } else if (Inside) {
      Mouse_Gone = false;
    }
  }
  MouseMove(P.x(), P.y());
}

void TGraphic_Control::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  const TMouse_Button Button = Button_Of(Event->button());
  if (Button == TMouse_Button::Left && Left_Pressed) {
    Left_Pressed = false;
    if (rect().contains(P) && OnClick) OnClick();
  }
  MouseUp(Button, P.x(), P.y());
}

void TGraphic_Control::leaveEvent(QEvent*) {
  // The departure was already reported during the hold, so Qt's own leave event after the release
  // is swallowed.
  if (Mouse_Gone) {
    Mouse_Gone = false;
    return;
  }
  Mouse_Leave();
}
