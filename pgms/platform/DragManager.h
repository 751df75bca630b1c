#pragma once
// Dragging between the skinned lists (interface only).
//
// A drag starts at once (no mouse-move threshold) from a source widget,
// which takes the mouse; while it lasts the mouse shows the drag cursor,
// the widget under the mouse that is a TDrag_Target (or has one among its
// parents) is asked whether it would take the dragged object, and on the
// button's release it is given the drop when it would. Esc cancels.
#include <QCursor>
#include <QPoint>
#include <QWidget>

#include <functional>

class TDrag_Target {
public:
  virtual ~TDrag_Target() = default;
  // The dragged object is at Pos (the target's coordinates): true when the
  // target would take it there.
  virtual bool Drag_Over(QWidget* Source, const QPoint& Pos) = 0;
  virtual void Drag_Drop(QWidget* Source, const QPoint& Pos) = 0;
  // The drag moved away from the target or ended.
  virtual void Drag_Leave(QWidget* Source) { (void)Source; }
};

// Told when the drag ends: the target widget that took the drop, or null
// (dropped where nothing took it, or cancelled).
using TDrag_End = std::function<void(QWidget* Target)>;

namespace Drag_Manager {
// Ends any drag under way (as cancelled) and starts one.
void Begin_Drag(QWidget* Source, const QCursor& Cursor, TDrag_End On_End = nullptr);
bool Dragging();
QWidget* Source();
// What the mouse does during a drag, in screen coordinates; the manager's
// own event filter calls these.
void Move(const QPoint& Global_Pos);
void Drop(const QPoint& Global_Pos);
void Cancel();
}  // namespace Drag_Manager
