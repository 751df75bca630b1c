/*
 * Checks how a drag travels over neighbouring widgets: mouse events sent to the source come out as
 * over, leave and drop calls on the target under the pointer. The fixture sets a source and two
 * lists side by side, each list writing its calls to the shared Events log, while the end callback
 * fills Ended. A test begins a drag, sends events through Mouse and compares both logs. Events is
 * global and is cleared before each test, and TearDown cancels a drag that a failed test may have
 * left running.
 */
#include "platform/DragManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Events;

// A list stand-in: takes drops in its upper half only.
class TList : public QWidget, public TDrag_Target {
public:
  TList(const std::string& Name, QWidget* Parent) : QWidget(Parent), Name(Name) {}
  bool Drag_Over(QWidget*, const QPoint& Pos) override {
    Events.push_back(Name + " over " + std::to_string(Pos.x()) + "," + std::to_string(Pos.y()));
    // The lists are 100 high, so y 30 is taken and y 80 refused; y 50 itself is already refused.
    return Pos.y() < height() / 2;
  }
  void Drag_Drop(QWidget*, const QPoint& Pos) override {
    Events.push_back(Name + " drop " + std::to_string(Pos.x()) + "," + std::to_string(Pos.y()));
  }
  void Drag_Leave(QWidget*) override { Events.push_back(Name + " leave"); }
  std::string Name;
};

class Drag : public ::testing::Test {
protected:
  void SetUp() override {
    Events.clear();
    Window.setGeometry(100, 100, 300, 100);
    Source = new QWidget(&Window);
    Source->setGeometry(0, 0, 100, 100);
    Left = new TList("left", &Window);
    Left->setGeometry(100, 0, 100, 100);
    Right = new TList("right", &Window);
    Right->setGeometry(200, 0, 100, 100);
    // A child widget inside a list (its grid) finds the list as its target.
    Grid = new QWidget(Right);
    // Window position (230, 20) is (20, 10) in the grid but (30, 20) in the list. The log must
    // show the second, as positions are given in the target's own coordinates.
    Grid->setGeometry(10, 10, 80, 80);
    Window.show();
  }
  void TearDown() override { Drag_Manager::Cancel(); }

  // Mouse events as the window system delivers them during a drag: to the
  // widget holding the mouse.
  void Mouse(QEvent::Type Type, const QPoint& Window_Pos) {
    // Goes through screen coordinates, because the event needs both the global position and the
    // one relative to the source, even when the pointer is far outside it.
    const QPoint Global = Window.mapToGlobal(Window_Pos);
    QMouseEvent Event(Type, Source->mapFromGlobal(Global), Global, Qt::LeftButton,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Source, &Event);
  }

  // Owns the widgets below as their Qt parent, so the plain pointers are never deleted by hand.
  QWidget Window;
  QWidget* Source = nullptr;
  TList* Left = nullptr;
  TList* Right = nullptr;
  QWidget* Grid = nullptr;
  // One entry for each ended drag: the widget that took the object, or null.
  std::vector<QWidget*> Ended;
};

}  // namespace

TEST_F(Drag, TheObjectIsOfferedToTheTargetsItPassesAndDroppedOnTheOneThatTakesIt) {
  Drag_Manager::Begin_Drag(Source, QCursor(Qt::CrossCursor), [&](QWidget* Target) { Ended.push_back(Target); });
  EXPECT_TRUE(Drag_Manager::Dragging());
  EXPECT_EQ(Drag_Manager::Source(), Source);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  Mouse(QEvent::MouseMove, QPoint(50, 50));  // over the source: no target
  Mouse(QEvent::MouseMove, QPoint(120, 30));
  Mouse(QEvent::MouseMove, QPoint(230, 20));  // over the grid inside the right list
  Mouse(QEvent::MouseButtonRelease, QPoint(230, 20));
  // The release asks the target once more before dropping, hence the second "right over". The
  // leave call comes even after a drop.
  EXPECT_EQ(Events, (std::vector<std::string>{"left over 20,30", "left leave", "right over 30,20", "right over 30,20",
                                              "right drop 30,20", "right leave"}));
  ASSERT_EQ(Ended.size(), 1u);
  EXPECT_EQ(Ended[0], Right);
  EXPECT_FALSE(Drag_Manager::Dragging());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Drag, NothingIsDroppedWhereItIsRefusedOrWhenCancelled) {
  Drag_Manager::Begin_Drag(Source, QCursor(Qt::CrossCursor), [&](QWidget* Target) { Ended.push_back(Target); });
  // No move comes first: the release alone must find the target and ask it.
  Mouse(QEvent::MouseButtonRelease, QPoint(150, 80));  // the lower half refuses
  ASSERT_EQ(Ended.size(), 1u);
  EXPECT_EQ(Ended[0], nullptr);

  // The refused release has left its own entries in the log.
  Events.clear();
  Drag_Manager::Begin_Drag(Source, QCursor(Qt::CrossCursor), [&](QWidget* Target) { Ended.push_back(Target); });
  Mouse(QEvent::MouseMove, QPoint(150, 10));
  QKeyEvent Escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(Source, &Escape);
  EXPECT_FALSE(Drag_Manager::Dragging());
  // A cancelled drag still sends the leave call, so a target can remove its highlight.
  EXPECT_EQ(Events, (std::vector<std::string>{"left over 50,10", "left leave"}));
  ASSERT_EQ(Ended.size(), 2u);
  EXPECT_EQ(Ended[1], nullptr);
  // Once ended, the mouse is the widgets' own again.
  Mouse(QEvent::MouseButtonRelease, QPoint(150, 10));
  EXPECT_EQ(Ended.size(), 2u);
}
