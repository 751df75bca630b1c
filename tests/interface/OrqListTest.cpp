#include "interface/OrqList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "interface/InterfaceTestSupport.h"
#include "platform/DragManager.h"
#include "platform/Sound.h"

namespace {

void Send_Mouse(QWidget* Target, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button, Qt::MouseButtons Held) {
  QMouseEvent Event(Type, QPointF(Pos), QPointF(Target->mapToGlobal(Pos)), Button, Held, Qt::NoModifier);
  QApplication::sendEvent(Target, &Event);
}

// Gives whether the target took the wheel message.
bool Wheel(QWidget* Target, int Delta) {
  const QPointF Pos(20, 20);
  QWheelEvent Event(Pos, Target->mapToGlobal(Pos), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Target, &Event);
  return Event.isAccepted();
}

// Column 0 of the track's picture: the first and one past the last row of
// the thumb's outline; (-1, -1) for none.
std::pair<int, int> Thumb(TOrqList& List) {
  List.Paint_Track();
  const TCanvas& C = List.Track()->Canvas();
  int First = -1, Last = -1;
  for (int Y = 0; Y < List.Track()->height(); ++Y)
    if (C.Get_Pixel(0, Y) != Colours::Black) {
      if (First < 0) First = Y;
      Last = Y + 1;
    }
  return {First, Last};
}

// A list whose track is 300 pixels high with ten 34-pixel rows in view.
class Orq_List : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Fill_Position_Sheet(Bitmaps().Arrows, 96, 96);
    Form.setGeometry(0, 0, 600, 400);
    List = new TOrqList(&Form);
    List->setGeometry(10, 10, 200, 352);
    List->Set_Row_Height(34);
    Form.show();
  }
  QWidget Form;
  TOrqList* List = nullptr;
};

}  // namespace

TEST_F(Orq_List, PartsAreLaidOutBesideTheGrid) {
  EXPECT_EQ(List->Grid()->geometry(), QRect(2, 2, 170, 348));
  EXPECT_EQ(List->Up_Arrow()->geometry(), QRect(174, 2, 24, 24));
  EXPECT_EQ(List->Down_Arrow()->geometry(), QRect(174, 326, 24, 24));
  EXPECT_EQ(List->Track()->geometry(), QRect(174, 26, 24, 300));
  EXPECT_EQ(List->Grid()->DefaultColWidth(), 170);
  EXPECT_EQ(List->Item_Count(), 50);
  List->Set_No_Scroll_Bar(true);
  EXPECT_EQ(List->Get_Grid_Width(), 196);
  EXPECT_TRUE(List->Up_Arrow()->isHidden());
  EXPECT_TRUE(List->Down_Arrow()->isHidden());
  EXPECT_TRUE(List->Track()->isHidden());
  List->Set_No_Scroll_Bar(false);
  EXPECT_EQ(List->Get_Grid_Width(), 170);
  EXPECT_FALSE(List->Track()->isHidden());
}

TEST_F(Orq_List, TheThumbIsSizedByTheRowsInViewAndReachesTheEndAtTheBottom) {
  struct Case {
    int Rows, Top, First, Last;
  };
  const std::vector<Case> Cases = {
      {5, 0, -1, -1},  // every row fits: no thumb
      {10, 0, -1, -1},
      {12, 0, 0, 245},    // 300 / 3 = 100 per top row: 10 / 12 x 294 high
      {12, 1, 25, 270},   // at 300 / 12 x 1
      {12, 2, 50, 300},   // the bottom: stretched to the end
      {100, 0, 0, 6},     // 300 / 91 is below 6: a 6-pixel thumb
      {100, 45, 145, 151},  // 45 / 91 x 294 = 145.4
      {100, 90, 291, 300},  // the bottom
  };
  for (const Case& C : Cases) {
    List->Set_Count_Reset(C.Rows);
    List->Set_Top_Row(C.Top);
    EXPECT_EQ(List->Get_Visible_Rows(), std::min(C.Rows, 10));
    EXPECT_EQ(Thumb(*List), std::make_pair(C.First, C.Last)) << C.Rows << " rows from " << C.Top;
  }
  // The track shows the frame colour, or dark grey when disabled.
  List->Set_Count_Reset(100);
  List->Paint_Track();
  EXPECT_EQ(List->Track()->Canvas().Get_Pixel(0, 0), 0xC77E64u);
  List->Set_List_Enabled(false);
  List->Paint_Track();
  EXPECT_EQ(List->Track()->Canvas().Get_Pixel(0, 0), 0x2D2D2Du);
}

TEST_F(Orq_List, WheelArrowsAndTrackScrollOneRowAndStopAtTheEnds) {
  List->Set_Count_Reset(20);
  // The grid leaves wheel messages to the list; one row each.
  EXPECT_FALSE(Wheel(List->Grid(), -120));
  EXPECT_EQ(List->Get_Top_Row(), 0);
  EXPECT_TRUE(Wheel(List, -360));
  EXPECT_EQ(List->Get_Top_Row(), 1);
  for (int I = 0; I < 15; ++I) Wheel(List, -120);
  EXPECT_EQ(List->Get_Top_Row(), 10);
  Wheel(List, 120);
  EXPECT_EQ(List->Get_Top_Row(), 9);
  List->Set_Top_Row(1);
  Wheel(List, 120);
  EXPECT_EQ(List->Get_Top_Row(), 0);

  // The arrows act on the press and stop at the ends.
  auto Press = [](QWidget* Arrow) {
    Send_Mouse(Arrow, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  };
  auto Release = [](QWidget* Arrow) {
    Send_Mouse(Arrow, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  };
  Press(List->Up_Arrow());
  Release(List->Up_Arrow());
  EXPECT_EQ(List->Get_Top_Row(), 0);
  Press(List->Down_Arrow());
  EXPECT_EQ(List->Get_Top_Row(), 1);
  // Held down, the arrow repeats on its timer.
  List->Down_Arrow()->Timer_Expired();
  List->Down_Arrow()->Timer_Expired();
  EXPECT_EQ(List->Get_Top_Row(), 3);
  Release(List->Down_Arrow());
  List->Down_Arrow()->Timer_Expired();
  EXPECT_EQ(List->Get_Top_Row(), 3);
  List->Scroll_To_Bottom();
  Press(List->Down_Arrow());
  Release(List->Down_Arrow());
  EXPECT_EQ(List->Get_Top_Row(), 10);

  // A press on the track goes to its share of the possible top rows.
  Send_Mouse(List->Track(), QEvent::MouseButtonPress, QPoint(5, 150), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(List->Get_Top_Row(), 5);  // 150 / 300 x 11
  Send_Mouse(List->Track(), QEvent::MouseMove, QPoint(5, 299), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(List->Get_Top_Row(), 10);
}

TEST_F(Orq_List, TheWheelNeverGoesAboveTheFirstRowAndSkipsEmptyOrHiddenLists) {
  // Rows all in view: wheel down stays at row 0.
  List->Set_Count_Reset(4);
  Wheel(List, -120);
  EXPECT_EQ(List->Get_Top_Row(), 0);
  // An owner whose count runs ahead of the rows: the rows less the visible
  // ones would be negative; the top row stays 0.
  List->Set_Count(5);
  List->Grid()->Set_RowCount(0);
  bool Handled = false;
  List->Mouse_Wheel(List, TShiftState{}, -120, TPoint{}, Handled);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(List->Get_Top_Row(), 0);

  List->Set_Count_Reset(0);
  List->Mouse_Wheel(List, TShiftState{}, -120, TPoint{}, Handled);
  EXPECT_FALSE(Handled);
  List->Set_Count_Reset(30);
  List->hide();
  List->Mouse_Wheel(List, TShiftState{}, -120, TPoint{}, Handled);
  EXPECT_FALSE(Handled);
  EXPECT_EQ(List->Get_Top_Row(), 0);
}

TEST_F(Orq_List, CountsResetOrKeepTheTopRow) {
  List->Set_Count_Reset(40);
  List->Set_Top_Row(12);
  List->Set_Count_Keep(41);
  EXPECT_EQ(List->Get_Top_Row(), 12);
  List->Set_Count_Reset(41);
  EXPECT_EQ(List->Get_Top_Row(), 0);
  List->Scroll_To_Bottom();
  EXPECT_EQ(List->Get_Top_Row(), 31);
  List->Set_Count_Reset(3);
  List->Scroll_To_Bottom();
  EXPECT_EQ(List->Get_Top_Row(), 0);
}

TEST_F(Orq_List, ADisabledListGreysItsFrameAndArrowsButNotABlackFrame) {
  List->Paint();
  EXPECT_EQ(List->Backing().Canvas().Get_Pixel(0, 100), 0xC77E64u);
  EXPECT_EQ(List->Up_Arrow()->Current_Picture(), 1);
  EXPECT_EQ(List->Down_Arrow()->Current_Picture(), 0);
  List->Set_List_Enabled(false);
  List->Paint();
  EXPECT_EQ(List->Backing().Canvas().Get_Pixel(0, 100), 0x2D2D2Du);
  EXPECT_EQ(List->Up_Arrow()->Current_Picture(), 13);
  EXPECT_EQ(List->Down_Arrow()->Current_Picture(), 12);
  // The disabled down arrow shows the sheet's cell 12: column 0, row 3.
  const QImage Face = List->Down_Arrow()->grab().toImage();
  EXPECT_EQ(Position_Of(From_QRgb(Face.pixel(0, 0))), (TPoint{0, 72}));
  EXPECT_TRUE(List->isEnabled());
  List->Frame_Colour = Colours::Black;
  List->Paint();
  EXPECT_EQ(List->Backing().Canvas().Get_Pixel(0, 100), Colours::Black);
}

TEST(Special_Button, PressActsAtOnceAndTheClickNeedsTheReleaseOnTheButton) {
  QWidget Form;
  TSpecialButton* Button = new TSpecialButton(&Form);
  Button->SoundType = TSoundType::stFile;
  Button->SndPush = "sounds\\push.wav";
  std::vector<std::string> Played;
  Set_Wave_Player([&](const std::string& Path, bool) { Played.push_back(Path); });
  std::vector<std::string> Events;
  Button->OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) { Events.push_back("down"); };
  Button->OnClick = [&](QObject*) { Events.push_back("click"); };
  Form.show();
  Send_Mouse(Button, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Events, (std::vector<std::string>{"down"}));
  EXPECT_TRUE(Button->Pushed());
  Send_Mouse(Button, QEvent::MouseButtonRelease, QPoint(40, 3), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Events, (std::vector<std::string>{"down"}));  // released outside: no click
  EXPECT_TRUE(Button->Pushed());
  Send_Mouse(Button, QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton, Qt::RightButton);
  Send_Mouse(Button, QEvent::MouseButtonRelease, QPoint(3, 30), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(Events, (std::vector<std::string>{"down", "down", "click"}));
  EXPECT_FALSE(Button->Pushed());
  EXPECT_EQ(Played, (std::vector<std::string>{"sounds\\push.wav", "sounds\\push.wav"}));
  Set_Wave_Player(nullptr);
}

namespace {

// Two lists side by side; the left one drags its pressed row.
class Orq_List_Drag : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Form.setGeometry(100, 100, 500, 300);
    Source = new TOrqList(&Form);
    Source->setGeometry(0, 0, 200, 200);
    Target = new TOrqList(&Form);
    Target->setGeometry(250, 0, 200, 200);
    for (TOrqList* L : {Source, Target}) L->Set_Row_Height(20);
    Source->Set_Count_Reset(5);
    Target->Set_Count_Reset(3);
    Source->Set_On_Mouse_Down([this](QObject*, TMouseButton, TShiftState, int, int) {
      Dragged_Row = Source->Get_Selected_Row();
      Source->Start_Drag();
    });
    Target->Set_On_Drop([this](int Row) { Drops.push_back(Row); });
    Form.show();
  }
  void TearDown() override {
    Drag_Manager::Cancel();
    TPicture_Test::TearDown();
  }
  // Mouse events as the window system sends them while the source holds
  // the mouse; Pos is in the form's coordinates.
  void Mouse(QEvent::Type Type, QPoint Pos) {
    const QPoint Global = Form.mapToGlobal(Pos);
    QMouseEvent Event(Type, QPointF(Source->mapFromGlobal(Global)), QPointF(Global), Qt::LeftButton,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Source, &Event);
  }
  void Press_Source_Row(int Row) {
    Send_Mouse(Source->Grid(), QEvent::MouseButtonPress, QPoint(20, Row * 20 + 5), Qt::LeftButton, Qt::LeftButton);
  }

  QWidget Form;
  TOrqList* Source = nullptr;
  TOrqList* Target = nullptr;
  int Dragged_Row = -1;
  std::vector<int> Drops;
};

}  // namespace

TEST_F(Orq_List_Drag, ARowDraggedOntoAnotherListIsDroppedOnTheRowUnderThePoint) {
  Press_Source_Row(2);
  EXPECT_EQ(Dragged_Row, 2);
  ASSERT_TRUE(Drag_Manager::Dragging());
  EXPECT_EQ(Drag_Manager::Source(), Source);
  // The target's grid lies at (252, 2) in the form: its row 1 is at y 22..41.
  Mouse(QEvent::MouseMove, QPoint(270, 30));
  EXPECT_EQ(Target->Get_Row_Over(), 1);
  Mouse(QEvent::MouseMove, QPoint(270, 50));
  EXPECT_EQ(Target->Get_Row_Over(), 2);
  Mouse(QEvent::MouseButtonRelease, QPoint(270, 50));
  EXPECT_EQ(Drops, (std::vector<int>{2}));
  EXPECT_FALSE(Drag_Manager::Dragging());
}

TEST_F(Orq_List_Drag, DropsBelowTheRowsOrOnAnEmptyListAreIgnored) {
  Press_Source_Row(0);
  Mouse(QEvent::MouseMove, QPoint(270, 120));  // below the target's three rows
  EXPECT_EQ(Target->Get_Row_Over(), -1);
  Mouse(QEvent::MouseButtonRelease, QPoint(270, 120));
  EXPECT_TRUE(Drops.empty());

  Target->Set_Count_Reset(0);
  Target->Grid()->Set_RowCount(3);  // rows drawn, but the owner holds no item
  Press_Source_Row(1);
  Mouse(QEvent::MouseButtonRelease, QPoint(270, 10));
  EXPECT_TRUE(Drops.empty());
}
