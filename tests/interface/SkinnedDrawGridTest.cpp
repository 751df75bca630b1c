/*
 * Drives the list grid with synthetic mouse, key, leave and drag calls, and checks which row is
 * current, which row lies under the mouse and which handlers fire. Small helpers build Qt events
 * and send them straight to a widget, so every reaction is complete when the helper returns. The
 * fixture supplies a shown form with one configured grid, whose handlers append to a shared event
 * log that tests compare, in order, with what they expect. Some tests then change row counts,
 * heights or the top row, so their expected rows follow from those settings. Two tests build a
 * grid of their own to vary its parent.
 */
#include "interface/SkinnedDrawGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <string>
#include <vector>

namespace {

// Takes X and Y in the target's own coordinates and derives the global position from them. Held is
// the set of buttons down after the event, which is why a press and a release pass different
// values.
void Send_Mouse(QWidget* Target, QEvent::Type Type, int X, int Y, Qt::MouseButton Button = Qt::NoButton,
                Qt::MouseButtons Held = Qt::NoButton) {
  const QPointF Local(X, Y);
  QMouseEvent Event(Type, Local, Target->mapToGlobal(Local), Button, Held, Qt::NoModifier);
  QApplication::sendEvent(Target, &Event);
}

void Press(QWidget* Target, int X, int Y, Qt::MouseButton Button) {
  // The pressed button also counts as held, as Qt reports it during a press.
  Send_Mouse(Target, QEvent::MouseButtonPress, X, Y, Button, Button);
}

void Release(QWidget* Target, int X, int Y, Qt::MouseButton Button) {
  // Qt leaves the released button out of the held set, so nothing is held here.
  Send_Mouse(Target, QEvent::MouseButtonRelease, X, Y, Button, Qt::NoButton);
}

void Key(QWidget* Target, int Code, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QKeyEvent Event(QEvent::KeyPress, Code, Modifiers);
  QApplication::sendEvent(Target, &Event);
}

// A grid set up as the skinned list sets it: one column, no fixed cells,
// rows 20 pixels high, ten whole rows and a part of the eleventh in view.
class Special_Grid : public ::testing::Test {
protected:
  void SetUp() override {
    Form.setGeometry(0, 0, 300, 300);
    Grid = new TSpecialDrawGrid(&Form);
    Grid->Set_BorderStyle(TBorderStyle::bsNone);
    // A fixed count must be less than its row or column count, so zero is the only fixed column
    // count that fits the single column set below.
    Grid->Set_FixedCols(0);
    Grid->Set_FixedRows(0);
    Grid->Set_DefaultDrawing(false);
    Grid->Set_ColCount(1);
    Grid->Set_RowCount(20);
    Grid->Set_DefaultRowHeight(20);
    Grid->Set_DefaultColWidth(150);
    Grid->Set_Options(goRowSelect);
    Grid->Set_HighlightRowMouseOver(true);
    // The height of 205 is ten rows of 20 plus 5 pixels, so y 200 to 204 falls on row 10, the cut
    // one.
    Grid->setGeometry(10, 10, 150, 205);
    // Logs the current row at the moment the click fires, which shows whether the selection moved
    // before it.
    Grid->OnClick = [this](QObject*) { Events.push_back("click " + std::to_string(Grid->Row())); };
    // Left and right presses are both logged as "other"; only the middle button is told apart.
    Grid->OnMouseDown = [this](QObject*, TMouse_Button Button, TShiftState, int, int) {
      Events.push_back(std::string("down ") + (Button == TMouse_Button::Middle ? "middle" : "other"));
    };
    Grid->OnDblClick = [this](QObject*) { Events.push_back("double"); };
    Form.show();
  }

  QWidget Form;
  // Owned by Form, its Qt parent, which deletes it; the fixture must not.
  TSpecialDrawGrid* Grid = nullptr;
  std::vector<std::string> Events;
};

}  // namespace

TEST_F(Special_Grid, TheCurrentRowFollowsTheMouseWithoutScrolling) {
  EXPECT_EQ(Grid->VisibleRowCount(), 10);
  for (int Row = 0; Row < 10; ++Row) {
    Send_Mouse(Grid, QEvent::MouseMove, 40, Row * 20 + 5);
    EXPECT_EQ(Grid->Row(), Row);
    EXPECT_EQ(Grid->CurrentRowOver(), Row);
  }
  // The partly shown row below the tenth becomes current; nothing scrolls.
  Send_Mouse(Grid, QEvent::MouseMove, 40, 202);
  EXPECT_EQ(Grid->Row(), 10);
  EXPECT_EQ(Grid->Selection().Top, 10);
  EXPECT_EQ(Grid->TopRow(), 0);
  // Nor do the keys that move the current row; only Ctrl with an arrow does.
  Key(Grid, Qt::Key_Down);
  Key(Grid, Qt::Key_PageDown);
  // The two keys reach the last of the 20 rows, which is out of view while the top row is still 0.
  EXPECT_EQ(Grid->Row(), 19);
  EXPECT_EQ(Grid->TopRow(), 0);
  Key(Grid, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Grid->TopRow(), 1);
  // Nothing was clicked by moving.
  EXPECT_TRUE(Events.empty());
}

// A key the grid does not use reaches the form behind it, the way a form
// sees every key whichever control has the keyboard; the moving keys stay.
TEST_F(Special_Grid, KeysTheGridDoesNotUseGoOnToItsForm) {
  class TKey_Form : public QWidget {
  public:
    std::vector<int> Keys;

  protected:
    void keyPressEvent(QKeyEvent* Event) override { Keys.push_back(Event->key()); }
  } Keyed_Form;
  auto* Inner = new TSpecialDrawGrid(&Keyed_Form);
  Inner->Set_FixedCols(0);
  Inner->Set_FixedRows(0);
  Inner->Set_ColCount(1);
  Inner->Set_RowCount(5);
  Inner->Set_Options(goRowSelect);
  Inner->setGeometry(0, 0, 100, 100);
  for (const int Code : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_F12, Qt::Key_Down, Qt::Key_End}) Key(Inner, Code);
  // Sent by hand because the Key helper carries no text, and a typed letter does.
  QKeyEvent Letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(Inner, &Letter);
  EXPECT_EQ(Keyed_Form.Keys, (std::vector<int>{Qt::Key_Escape, Qt::Key_Return, Qt::Key_F12, Qt::Key_A}));
  // Down and End were used by the grid itself: they are missing from the form's list, and End left
  // the last of the five rows current.
  EXPECT_EQ(Inner->Row(), 4);
}

TEST_F(Special_Grid, MovingOffTheRowsOrLeavingClearsTheRowOver) {
  Grid->Set_RowCount(3);
  // y 45 lies in row 2 (40 to 59), the last of the three rows, which end at y 60.
  Send_Mouse(Grid, QEvent::MouseMove, 40, 45);
  EXPECT_EQ(Grid->CurrentRowOver(), 2);
  // Below the last row: no row over, the current row stays.
  Send_Mouse(Grid, QEvent::MouseMove, 40, 100);
  EXPECT_EQ(Grid->CurrentRowOver(), -1);
  EXPECT_EQ(Grid->Row(), 2);
  Send_Mouse(Grid, QEvent::MouseMove, 40, 5);
  Press(Grid, 40, 5, Qt::LeftButton);
  EXPECT_EQ(Grid->CurrentClickedRow(), 0);
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(Grid, &Leave);
  EXPECT_EQ(Grid->CurrentRowOver(), -1);
  // Leaving also forgets the pressed row, although no release was sent.
  EXPECT_EQ(Grid->CurrentClickedRow(), -1);
}

TEST_F(Special_Grid, LeftAndRightPressesSelectAndClickOnReleaseTheMiddleOnlyReports) {
  // y 65 / 20 gives row 3.
  Press(Grid, 40, 65, Qt::RightButton);
  EXPECT_EQ(Grid->Row(), 3);
  EXPECT_EQ(Grid->CurrentClickedRow(), 3);
  EXPECT_EQ(Grid->GridState(), TSpecialCustomGrid::TGridState::gsSelecting);
  EXPECT_EQ(Events, (std::vector<std::string>{"down other"}));
  Release(Grid, 40, 65, Qt::RightButton);
  EXPECT_EQ(Grid->CurrentClickedRow(), -1);
  EXPECT_EQ(Events, (std::vector<std::string>{"down other", "click 3"}));

  Events.clear();
  Press(Grid, 40, 105, Qt::MiddleButton);
  Release(Grid, 40, 105, Qt::MiddleButton);
  // The middle press was at y 105, in row 5, yet row 3 stays current and no click is logged.
  EXPECT_EQ(Grid->Row(), 3);
  EXPECT_EQ(Events, (std::vector<std::string>{"down middle"}));

  // A double click is only a double click.
  Events.clear();
  Send_Mouse(Grid, QEvent::MouseButtonDblClick, 40, 125, Qt::LeftButton, Qt::LeftButton);
  // The double click is reported before the press, and no "click" entry follows. Row 3 stays
  // current although y 125 lies in row 6.
  EXPECT_EQ(Events, (std::vector<std::string>{"double", "down other"}));
  EXPECT_EQ(Grid->Row(), 3);
  // A click never takes the focus.
  EXPECT_FALSE(Grid->hasFocus());
}

TEST_F(Special_Grid, APressOnAFixedCellOnlyNotesTheRow) {
  Grid->Set_FixedRows(1);
  Grid->Set_Row(4);
  // With one fixed row, y 5 hits row 0, the fixed one. It is noted as clicked, but row 4 stays
  // current and the release logs no click.
  Press(Grid, 40, 5, Qt::LeftButton);
  EXPECT_EQ(Grid->CurrentClickedRow(), 0);
  Release(Grid, 40, 5, Qt::LeftButton);
  EXPECT_EQ(Grid->Row(), 4);
  EXPECT_EQ(Events, (std::vector<std::string>{"down other"}));
}

TEST_F(Special_Grid, ACellTheOwnerRefusesIsNotEntered) {
  Grid->OnSelectCell = [](QObject*, int, int Row, bool& Can_Select) { Can_Select = Row != 2; };
  Send_Mouse(Grid, QEvent::MouseMove, 40, 25);
  Send_Mouse(Grid, QEvent::MouseMove, 40, 45);
  EXPECT_EQ(Grid->Row(), 1);
  // The row under the mouse is tracked even where entry is refused: y 45 gives row 2, while the
  // current row stays at 1.
  EXPECT_EQ(Grid->CurrentRowOver(), 2);
}

TEST_F(Special_Grid, ADraggedObjectMovesTheRowOverAndTheOwnerDecides) {
  QWidget Source(&Form);
  EXPECT_FALSE(Grid->Drag_Over(&Source, QPoint(20, 85)));  // no handler: refused
  EXPECT_EQ(Grid->CurrentRowOver(), 4);
  std::vector<int> Dropped;
  Grid->OnDragOver = [](QObject*, QObject*, int, int Y, bool& Accept) { Accept = Y < 100; };
  Grid->OnDragDrop = [&](QObject*, QObject*, int, int Y) { Dropped.push_back(Y); };
  EXPECT_TRUE(Grid->Drag_Over(&Source, QPoint(20, 25)));
  EXPECT_EQ(Grid->CurrentRowOver(), 1);
  // y 125 fails the handler's limit of 100, yet the row over still moves to 125 / 20 = 6.
  EXPECT_FALSE(Grid->Drag_Over(&Source, QPoint(20, 125)));
  EXPECT_EQ(Grid->CurrentRowOver(), 6);
  Grid->Drag_Drop(&Source, QPoint(20, 25));
  EXPECT_EQ(Dropped, (std::vector<int>{25}));
  Grid->Drag_Leave(&Source);
  EXPECT_EQ(Grid->CurrentRowOver(), -1);
}

TEST_F(Special_Grid, AGridWithoutAFormIgnoresPresses) {
  TSpecialDrawGrid Loose;
  bool Pressed = false;
  Loose.OnMouseDown = [&](QObject*, TMouse_Button, TShiftState, int, int) { Pressed = true; };
  const int Row_Before = Loose.Row();
  Press(&Loose, 70, 30, Qt::LeftButton);
  EXPECT_FALSE(Pressed);
  EXPECT_EQ(Loose.Row(), Row_Before);
  EXPECT_EQ(Loose.CurrentClickedRow(), -1);
}

TEST_F(Special_Grid, BadCountsAndIndexesRaiseGridErrors) {
  struct Case {
    std::function<void()> Call;
    const char* Message;
  };
  // Each call goes just past a limit, such as 20 fixed rows of 20 or index 20 where the last is
  // 19, except the last, which asks for 2^30 rows.
  const std::vector<Case> Cases = {
      {[&] { Grid->Set_FixedRows(20); }, "Fixed row count must be less than row count"},
      {[&] { Grid->Set_FixedCols(1); }, "Fixed column count must be less than column count"},
      {[&] { Grid->Set_Row(20); }, "Grid index out of range"},
      {[&] { Grid->Set_Col(-1); }, "Grid index out of range"},
      {[&] { Grid->Set_RowHeights(20, 5); }, "Grid index out of range"},
      {[&] { Grid->Set_RowCount(1 << 30); }, "Grid too large for operation"},
  };
  for (const Case& C : Cases) {
    try {
      C.Call();
      // Without this, a call that raises nothing would pass unnoticed.
      ADD_FAILURE() << "no error for " << C.Message;
    } catch (const EInvalidGridOperation& Error) {
      EXPECT_EQ(Error.Message(), C.Message);
    }
  }
  // The refused row count must leave the old one in place.
  EXPECT_EQ(Grid->RowCount(), 20);
}

TEST_F(Special_Grid, OnlyRowsInViewAreDrawnWhereTheyLie) {
  Grid->Set_RowHeights(1, 30);
  Grid->Set_TopRow(1);
  std::vector<std::pair<int, TRect>> Drawn;
  Grid->OnDrawCell = [&](QObject*, int, int Row, const TRect& Rect, TOrqListGridDrawState) {
    Drawn.push_back({Row, Rect});
  };
  Grid->Paint_Cells();
  ASSERT_FALSE(Drawn.empty());
  EXPECT_EQ(Drawn.front().first, 1);
  EXPECT_EQ(Drawn.front().second.Top, 0);
  EXPECT_EQ(Drawn.front().second.Bottom, 30);
  EXPECT_EQ(Drawn[1].second.Top, 30);
  // Rows 1..10 reach into the 205 pixels (30 + 8 x 20 = 190, the tenth cut).
  EXPECT_EQ(Drawn.back().first, 10);
  // Only whole rows count: rows 1 to 9 end at y 190, and row 10 would need to reach 210.
  EXPECT_EQ(Grid->VisibleRowCount(), 9);
  int Col = 0, Row = 0;
  Grid->MouseToCell(10, 35, Col, Row);
  EXPECT_EQ(Row, 2);
  // The only column is 150 wide, so x 160 is outside it and gives -1.
  Grid->MouseToCell(160, 35, Col, Row);
  EXPECT_EQ(Col, -1);
}
