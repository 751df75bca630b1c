/*
 * Implements a form as a widget that shows a bitmap: drawing through its canvas marks the changed
 * area, and paintEvent runs Paint, then copies the bitmap to the screen. Show_Modal blocks in a
 * local event loop that closeEvent or the destructor quits, with Result_Value carrying the outcome
 * of a close. Program messages travel as a custom QEvent, which event() hands to Window_Message.
 */
#include "platform/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include "platform/QtBridge.h"
#include "platform/Screen.h"

TWindow_Message_Event::TWindow_Message_Event(const TWindow_Message& Message)
    : QEvent(Event_Type()), Message(Message) {}

QEvent::Type TWindow_Message_Event::Event_Type() {
  // Registered on the first call and kept: each registerEventType call hands out a different
  // number, and event() must recognise the one the senders used.
  static const QEvent::Type Type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return Type;
}

intptr_t Send_Window_Message(QObject* Target, uint32_t Message, intptr_t WParam, intptr_t LParam) {
  if (!Target) return 0;
  TWindow_Message_Event Event(TWindow_Message{Message, WParam, LParam, 0});
  QCoreApplication::sendEvent(Target, &Event);
  // sendEvent returns only after the target has handled the event, so a Result the handler wrote
  // into this stack copy can be read here.
  return Event.Message.Result;
}

void Post_Window_Message(QObject* Target, uint32_t Message, intptr_t WParam, intptr_t LParam) {
  if (!Target) return;
  // On the heap because Qt's queue owns a posted event and deletes it after delivery.
  QCoreApplication::postEvent(Target, new TWindow_Message_Event(TWindow_Message{Message, WParam, LParam, 0}));
}

TForm::TForm(QWidget* Owner) : QWidget(Owner, Qt::Window | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  QPalette Black = palette();
  Black.setColor(QPalette::Window, Qt::black);
  setPalette(Black);
  Backing_Image.Clear(width(), height());
  Canvas().On_Change = [this](const TRect& Changed) {
    if (!Painting) update(Changed.Left, Changed.Top, Changed.Width(), Changed.Height());
  };
}

TForm::~TForm() {
  if (Modal_Loop) Modal_Loop->quit();
}

void TForm::Set_Client_Size(int32_t Width, int32_t Height) {
  resize(Width, Height);
  Backing_Image.Set_Size(Width, Height);  // at once, even while hidden
}

int32_t TForm::Show_Modal() {
  if (Modal_Loop) return Modal_Result_None;  // already showing modal
  Result_Value = Modal_Result_None;
  // The window that had the keyboard gets it back when this one closes.
  const QPointer<QWidget> Previous(QApplication::activeWindow());
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  QEventLoop Loop;
  Modal_Loop = &Loop;
  // The form may be freed while it shows (its owner closing): the loop
  // then ends and nothing of it is touched.
  QPointer<TForm> Alive(this);
  // A result set while the form was being shown found Modal_Loop null and closed nothing; entering
  // the loop then would wait for a close that was already asked for.
  if (Result_Value == Modal_Result_None) Loop.exec(QEventLoop::DialogExec);
  if (!Alive) return Modal_Result_Cancel;
  Modal_Loop = nullptr;
  hide();
  setWindowModality(Qt::NonModal);
  if (Previous && Previous != this && Previous->isVisible()) Previous->activateWindow();
  return Result_Value;
}

void TForm::Set_Modal_Result(int32_t Result) {
  Result_Value = Result;
  if (Result != Modal_Result_None && Modal_Loop) close();
}

bool TForm::event(QEvent* Event) {
  if (Event->type() == TWindow_Message_Event::Event_Type()) {
    Window_Message(static_cast<TWindow_Message_Event*>(Event)->Message);
    return true;
  }
  if (Event->type() == QEvent::Show && isWindow() && windowTitle().isEmpty()) {
    // A window manager that frames the form shows this caption, not one
    // of its own.
    setWindowTitle("Korvane");
  }
  if (Covering_Screen && (Event->type() == QEvent::Move || Event->type() == QEvent::Show)) Keep_Covering_Screen();
  return QWidget::event(Event);
}

void TForm::Cover_Screen() {
  Covering_Screen = true;
  Cover_Attempts = 0;
  // The client's own place (not the frame's): a frame goes above it, off
  // the screen.
  setGeometry(0, 0, Screen_Width(), Screen_Height());
  Backing_Image.Set_Size(Screen_Width(), Screen_Height());
}

void TForm::Keep_Covering_Screen() {
  // setGeometry can raise a Move event that leads back here: a matching geometry ends the cycle,
  // and so do three tries per Cover_Screen call when the window manager keeps moving the form.
  if (geometry() == QRect(0, 0, Screen_Width(), Screen_Height()) || Cover_Attempts >= 3) return;
  ++Cover_Attempts;
  setGeometry(0, 0, Screen_Width(), Screen_Height());
}

void TForm::paintEvent(QPaintEvent* Event) {
  Painting = true;
  Paint();
  Painting = false;
  QPainter Screen(this);
  const QImage& Image = Bitmap_Image(Backing_Image);
  if (Image.isNull()) {
    Screen.fillRect(Event->rect(), Qt::black);
    return;
  }
  Screen.drawImage(Event->rect(), Image, Event->rect());
}

void TForm::resizeEvent(QResizeEvent* Event) {
  Backing_Image.Set_Size(width(), height());
  QWidget::resizeEvent(Event);
}

void TForm::closeEvent(QCloseEvent* Event) {
  if (!Close_Query()) {
    Event->ignore();
    // Forgets the refused result: otherwise, after a refused Ok, a later plain close would find 1
    // here and return it instead of 2 (Cancel).
    if (Modal_Loop) Result_Value = Modal_Result_None;
    return;
  }
  Form_Close();
  Event->accept();
  if (Modal_Loop) {
    if (Result_Value == Modal_Result_None) Result_Value = Modal_Result_Cancel;
    Modal_Loop->quit();
  }
}
