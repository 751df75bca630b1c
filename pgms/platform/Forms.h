#pragma once
// Forms: the game's borderless windows and dialogs (interface only).
//
// A form keeps its own backing image. The game draws into it at any time
// through Canvas (sector redraws, marks, animations); each drawing call
// marks the changed area, and the paint event only copies the image to the
// screen. Before copying, the paint event lets the form repaint itself
// (Paint), as a form's paint handler always did; drawing done there is not
// marked again.
//
// Modal showing runs its own event loop, so modal forms nest; the program's
// own window messages arrive as TWindow_Message events.
#include <QEvent>
#include <QWidget>

#include <cstdint>

#include "platform/Canvas.h"

class QEventLoop;

// Modal results.
enum : int32_t {
  Modal_Result_None = 0,
  Modal_Result_Ok = 1,
  Modal_Result_Cancel = 2,  // also a plain close
};

// One of the program's own window messages: a number and two values, and
// the result a synchronous send gives back.
struct TWindow_Message {
  uint32_t Message = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

class TWindow_Message_Event : public QEvent {
public:
  explicit TWindow_Message_Event(const TWindow_Message& Message);
  static QEvent::Type Event_Type();
  TWindow_Message Message;
};

// Handles the message at once and gives its result (0 when the target does
// not handle it).
intptr_t Send_Window_Message(QObject* Target, uint32_t Message, intptr_t WParam = 0, intptr_t LParam = 0);
// Queues the message; it is handled when the event loop next runs.
void Post_Window_Message(QObject* Target, uint32_t Message, intptr_t WParam = 0, intptr_t LParam = 0);

class TForm : public QWidget {
public:
  // A window of its own, owned (and freed) by Owner when there is one;
  // borderless and black, its backing image as large as it is.
  explicit TForm(QWidget* Owner = nullptr);
  ~TForm() override;

  TBitmap& Backing() { return Backing_Image; }
  TCanvas& Canvas() { return Backing_Image.Canvas(); }

  // Client size: the widget's size and its backing image's.
  void Set_Client_Size(int32_t Width, int32_t Height);
  // The client area covers the whole screen and is put back there when a
  // window manager that ignores the frameless hint frames the form and
  // moves it below its title bar.
  void Cover_Screen();
  bool Covers_Screen() const { return Covering_Screen; }
  int32_t Client_Width() const { return width(); }
  int32_t Client_Height() const { return height(); }

  // Shows the form modal to the whole program and returns when it closes,
  // with its modal result (Modal_Result_Cancel after a plain close).
  int32_t Show_Modal();
  bool Showing_Modal() const { return Modal_Loop != nullptr; }
  // A result other than None closes a modal form.
  void Set_Modal_Result(int32_t Result);
  int32_t Modal_Result() const { return Result_Value; }

protected:
  // Repaints the form into Canvas; called before each copy to the screen.
  virtual void Paint() {}
  // The program's own messages; Message.Result is given back to a sender.
  virtual void Window_Message(TWindow_Message& Message) { (void)Message; }
  // Asked before the form closes: false keeps it open.
  virtual bool Close_Query() { return true; }
  // Told when the form closes.
  virtual void Form_Close() {}

  bool event(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  TBitmap Backing_Image;
  QEventLoop* Modal_Loop = nullptr;
  int32_t Result_Value = Modal_Result_None;
  bool Painting = false;
  bool Covering_Screen = false;
  int32_t Cover_Attempts = 0;  // a manager that refuses is not asked forever
  void Keep_Covering_Screen();
};
