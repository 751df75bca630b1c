/*
 * Runs one drag at a time between widgets, using shared state and an event filter on the whole
 * application. Begin_Drag installs the filter, grabs the mouse and sets the cursor; the filter
 * then turns mouse moves, releases and Escape into Move, Drop and Cancel. Both ways of ending go
 * through Finish, which undoes that setup and reports the widget that took the object, or null.
 */
#include "platform/DragManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {

class TDrag_Filter : public QObject {
public:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

struct TDrag {
  // QPointer turns null when its widget is deleted, so a widget may vanish during a drag.
  QPointer<QWidget> Source;
  QPointer<QWidget> Target_Widget;  // last target the object was over
  TDrag_End On_End;
  TDrag_Filter Filter;
  bool Active = false;
};

TDrag& Drag() {
  static TDrag The_Drag;
  return The_Drag;
}

// The widget under a screen point that takes drags, and its target side.
QWidget* Target_At(const QPoint& Global_Pos, TDrag_Target*& Target) {
  Target = nullptr;
  // Climbing the parents lets a plain child, such as a label inside a target, count as that
  // target.
  for (QWidget* W = QApplication::widgetAt(Global_Pos); W; W = W->parentWidget()) {
    Target = dynamic_cast<TDrag_Target*>(W);
    if (Target) return W;
  }
  return nullptr;
}

void Leave_Target() {
  TDrag& D = Drag();
  if (D.Target_Widget) {
    if (TDrag_Target* Old = dynamic_cast<TDrag_Target*>(D.Target_Widget.data())) Old->Drag_Leave(D.Source);
  }
  D.Target_Widget = nullptr;
}

void Finish(QWidget* Taken_By) {
  TDrag& D = Drag();
  if (!D.Active) return;
  // Cleared first, so a Cancel or Drop made from within Drag_Leave returns at once.
  D.Active = false;
  Leave_Target();
  qApp->removeEventFilter(&D.Filter);
  if (D.Source) D.Source->releaseMouse();
  QApplication::restoreOverrideCursor();
  TDrag_End On_End = std::move(D.On_End);
  D.On_End = nullptr;
  D.Source = nullptr;
  // Called last, from a local copy, so the callback may begin a new drag without its state being
  // wiped.
  if (On_End) On_End(Taken_By);
}

bool TDrag_Filter::eventFilter(QObject*, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::MouseMove:
      Drag_Manager::Move(static_cast<QMouseEvent*>(Event)->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonRelease:
      Drag_Manager::Drop(static_cast<QMouseEvent*>(Event)->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Presses are swallowed so that widgets don't react to another button during the drag.
      return true;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        Drag_Manager::Cancel();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

namespace Drag_Manager {

void Begin_Drag(QWidget* Source, const QCursor& Cursor, TDrag_End On_End) {
  // A drag still running ends first, and its own callback gets null.
  Cancel();
  if (!Source || !qApp) return;
  TDrag& D = Drag();
  D.Source = Source;
  D.On_End = std::move(On_End);
  D.Active = true;
  qApp->installEventFilter(&D.Filter);
  Source->grabMouse();
  QApplication::setOverrideCursor(Cursor);
}

bool Dragging() { return Drag().Active; }

QWidget* Source() { return Drag().Active ? Drag().Source.data() : nullptr; }

void Move(const QPoint& Global_Pos) {
  TDrag& D = Drag();
  if (!D.Active) return;
  TDrag_Target* Target = nullptr;
  QWidget* Over = Target_At(Global_Pos, Target);
  // The old target hears Drag_Leave before the new one hears Drag_Over.
  if (Over != D.Target_Widget) Leave_Target();
  if (!Over) return;
  D.Target_Widget = Over;
  Target->Drag_Over(D.Source, Over->mapFromGlobal(Global_Pos));
}

void Drop(const QPoint& Global_Pos) {
  TDrag& D = Drag();
  if (!D.Active) return;
  TDrag_Target* Target = nullptr;
  QWidget* Over = Target_At(Global_Pos, Target);
  QWidget* Taken_By = nullptr;
  if (Over) {
    const QPoint Pos = Over->mapFromGlobal(Global_Pos);
    // The target is asked again at the release point, and only a true answer leads to Drag_Drop.
    if (Target->Drag_Over(D.Source, Pos)) {
      Target->Drag_Drop(D.Source, Pos);
      Taken_By = Over;
    }
  }
  Finish(Taken_By);
}

void Cancel() { Finish(nullptr); }

}  // namespace Drag_Manager
