#pragma once
// Helpers of the interface tests: mouse and key events sent straight to a
// widget, waiting on the event loop, and screenshots.
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/QtBridge.h"

namespace Ui_Test {

inline void Mouse(QWidget* Target, QEvent::Type Type, int X, int Y, Qt::MouseButton Button = Qt::LeftButton) {
  const QPointF Local(X, Y);
  const QPointF Global = Target->mapToGlobal(Local);
  const Qt::MouseButtons Held = Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Button) : Qt::NoButton;
  QMouseEvent Event(Type, Local, Global, Type == QEvent::MouseMove ? Qt::NoButton : Button, Held, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Event);
}
inline void Press(QWidget* Target, int X, int Y) { Mouse(Target, QEvent::MouseButtonPress, X, Y); }
inline void Release(QWidget* Target, int X, int Y) { Mouse(Target, QEvent::MouseButtonRelease, X, Y); }
inline void Move(QWidget* Target, int X, int Y) { Mouse(Target, QEvent::MouseMove, X, Y); }
inline void Leave(QWidget* Target) {
  QEvent Event(QEvent::Leave);
  QCoreApplication::sendEvent(Target, &Event);
}
inline void Key(QWidget* Target, int Key_Code) {
  QKeyEvent Event(QEvent::KeyPress, Key_Code, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Event);
}

// Runs the event loop until Done holds, for at most Seconds (a safety net
// only: no test depends on how long anything takes).
template <typename T>
bool Wait_Until(T Done, int Seconds = 10) {
  QEventLoop Loop;
  QTimer Poll, Give_Up;
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    if (Done()) Loop.quit();
  });
  QObject::connect(&Give_Up, &QTimer::timeout, &Loop, &QEventLoop::quit);
  Poll.start(5);
  Give_Up.start(Seconds * 1000);
  if (!Done()) Loop.exec();
  return Done();
}

// Whether Target, once painted, goes on painting with nothing changed: ten
// more paints within a second. A box that asks for a paint from within its
// own paint does that for as long as it shows, and keeps a processor busy.
inline bool Keeps_Painting(QWidget* Target) {
  struct TPaint_Counter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* Event) override {
      if (Event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  } Counter;
  Target->installEventFilter(&Counter);
  Target->update();
  const bool Painted = Wait_Until([&] { return Counter.Paints > 0; });
  Counter.Paints = 0;
  const bool Again = Painted && Wait_Until([&] { return Counter.Paints >= 10; }, 1);
  Target->removeEventFilter(&Counter);
  return !Painted || Again;
}

// What the screen shows of a control now: its window's last picture on the
// screen, once the paints already asked for have run, with no new paint
// asked for (a grab would paint the control afresh and show what it would
// draw, not what it drew).
inline QImage On_Screen(QWidget& Control, const QRect& Area) {
  QCoreApplication::processEvents();
  QWidget* Window = Control.window();
  const QPoint At = Control.mapTo(Window, Area.topLeft());
  QScreen* Screen = Window->screen();
  if (!Screen) return QImage();
  return Screen->grabWindow(Window->winId(), At.x(), At.y(), Area.width(), Area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}
inline QImage On_Screen(QWidget& Control) { return On_Screen(Control, Control.rect()); }
// What the control draws when painted afresh now.
inline QImage Drawn_Afresh(QWidget& Control) { return Control.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The first visible top-level form of type T (a modal box showing).
template <typename T>
T* Showing() {
  for (QWidget* Widget : QApplication::topLevelWidgets()) {
    if (auto* Form = dynamic_cast<T*>(Widget); Form && Form->isVisible()) return Form;
  }
  return nullptr;
}

// Handlers armed to act once something shows: each is a polling timer
// owned by one object, so that whatever a test left armed can be found and
// removed when the test ends. A handler left armed would otherwise act on
// a later test's window, and through the references it captured write
// into a test that has ended.
inline QObject& Armed_Handlers() {
  static QObject* const Owner = new QObject;  // outlives the application
  return *Owner;
}

// Once Found gives a non-null pointer, Act runs on it (from the event loop
// or a modal loop) and the handler is spent. What names it in the failure
// of a test that ends with it still armed.
template <typename Find, typename F>
void When_Found(const std::string& What, Find Found, F Act) {
  auto* Poll = new QTimer(&Armed_Handlers());
  Poll->setObjectName(QString::fromStdString(What));
  QObject::connect(Poll, &QTimer::timeout, [Poll, Found, Act] {
    if (auto* Thing = Found()) {
      Poll->stop();
      Poll->deleteLater();
      Act(Thing);
    }
  });
  Poll->start(5);
}

// The readable name of T (for the failure of a handler left armed).
template <typename T>
std::string Type_Name() {
  int Status = 0;
  char* Name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &Status);
  std::string Result = Status == 0 && Name != nullptr ? Name : typeid(T).name();
  std::free(Name);
  return Result;
}

// Once a form of type T shows, Act runs on it (from the modal loop).
template <typename T, typename F>
void When_Showing(F Act) {
  When_Found("When_Showing<" + Type_Name<T>() + ">", [] { return Showing<T>(); }, Act);
}

// Removes every handler still armed; gives the names of those that had
// not acted (a spent one may wait for its deferred deletion).
inline std::vector<std::string> Disarm_Handlers() {
  std::vector<std::string> Armed;
  const QList<QTimer*> Polls = Armed_Handlers().findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
  for (QTimer* Poll : Polls) {
    if (Poll->isActive()) Armed.push_back(Poll->objectName().toStdString());
    delete Poll;
  }
  return Armed;
}

inline TColour Pixel(const QImage& Image, int X, int Y) { return From_QRgb(Image.pixel(X, Y)); }

// Where a screenshot named Name goes: under the build folder
// (screenshots/), never the working folder.
inline std::string Screenshot_Path(const std::string& Name) {
  const std::string Folder = std::string(ORQ_ASSETS_DIR) + "/screenshots/";
  std::filesystem::create_directories(Folder);
  return Folder + Name;
}

}  // namespace Ui_Test
