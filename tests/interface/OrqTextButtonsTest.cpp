/*
 * Checks a grid of text buttons by calling its mouse handlers, or by sending Qt events, and then
 * reading its state, the reported ids and the pixels of its last picture. A press reports the
 * button's id at once and makes it the pressed one; a release or leaving the control clears that
 * again, except in tabbed mode. Check boxes, tabs and disabled buttons change what a press does.
 * The sheets are filled with position colours, so a pixel shows which part of an icon or row
 * picture was drawn.
 */
#include "interface/OrqTextButtons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <vector>

#include "interface/InterfaceTestSupport.h"

namespace {

// Counts repaints, including those the control starts itself, since Paint is virtual. That lets a
// test prove that a mouse move caused no repaint.
class TCounted_Buttons : public TOrqTextButtons {
public:
  using TOrqTextButtons::TOrqTextButtons;
  int32_t Paints = 0;
  void Paint() override {
    ++Paints;
    TOrqTextButtons::Paint();
  }
};

// Two columns of two 100 x 30 buttons, ids 1..4 column by column.
class OrqTextButtonsTest : public TControl_Test {
protected:
  void SetUp() override {
    TControl_Test::SetUp();
    Fill_Position_Sheet(Bitmaps().General, 400, 176);
    Fill_Position_Sheet(Bitmaps().Row_Grid, 400, 200);
    Buttons = new TCounted_Buttons(&Owner);
    Buttons->setGeometry(0, 0, 200, 60);
    // The counts come before the ids and captions because changing a count wipes the buttons.
    Buttons->SetPanelButtonWidth(2);
    Buttons->SetPanelButtonHeight(2);
    Buttons->ButtonPixelWidth = 100;
    Buttons->ButtonPixelHeight = 30;
    for (int32_t Col = 1; Col <= 2; ++Col)
      for (int32_t Row = 1; Row <= 2; ++Row) {
        // Numbers run down each column first: column 2, row 1 gets (2 - 1) * 2 + 1 = 3 and the
        // caption "C".
        Buttons->Set_Button_Id(Col, Row, (Col - 1) * 2 + Row);
        Buttons->Set_Button_Caption(Col, Row, std::string(1, static_cast<char>('A' + (Col - 1) * 2 + Row - 1)));
      }
    Buttons->OnButtonClicked = [this](int32_t Id) { Clicked.push_back(Id); };
  }
  // Gives the picture as last painted, so a test that sets properties directly must call Paint
  // before reading it.
  const TCanvas& Face() { return Buttons->Shown_Picture().Canvas(); }

  TCounted_Buttons* Buttons = nullptr;
  std::vector<int32_t> Clicked;
};

// Button is the one that changed and Held the ones still down. A move therefore passes NoButton
// with the left button held, and a release the reverse.
void Send_Mouse(QWidget* Target, QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Held) {
  QMouseEvent Event(Type, QPointF(At), Target->mapToGlobal(QPointF(At)), Button, Held, Qt::NoModifier);
  QApplication::sendEvent(Target, &Event);
}

}  // namespace

TEST_F(OrqTextButtonsTest, ClickIsReportedOnThePressAndCheckBoxesToggle) {
  Buttons->Set_Button_Check(2, 1, true);
  // x 150 is in the second column and y 10 in the first row, which is button 3.
  Buttons->MouseDown(TMouse_Button::Left, 150, 10);
  EXPECT_EQ(Clicked, (std::vector<int32_t>{3}));
  EXPECT_TRUE(Buttons->Get_Button_Down(2, 1));
  EXPECT_EQ(Buttons->PressedButton, 3);
  Buttons->MouseUp(TMouse_Button::Left, 150, 10);
  EXPECT_EQ(Buttons->PressedButton, 0);
  Buttons->MouseDown(TMouse_Button::Left, 150, 10);
  EXPECT_EQ(Clicked, (std::vector<int32_t>{3, 3}));
  // Each press flips the box, so the second one clears it.
  EXPECT_FALSE(Buttons->Get_Button_Down(2, 1));

  // Only the left button clicks; margins and the gap belong to their cell.
  Buttons->MouseDown(TMouse_Button::Right, 10, 10);
  // The bottom left pixel of the grid still counts as column 1, row 2, so button 2 is reported.
  Buttons->MouseDown(TMouse_Button::Left, 0, 59);
  EXPECT_EQ(Clicked, (std::vector<int32_t>{3, 3, 2}));
  // Outside the grid nothing happens.
  Buttons->setGeometry(0, 0, 300, 100);
  // The control is now larger than its 200 x 60 of buttons: x 250 is past the last column and y 70
  // past the last row.
  Buttons->MouseDown(TMouse_Button::Left, 250, 10);
  Buttons->MouseDown(TMouse_Button::Left, 10, 70);
  EXPECT_EQ(Clicked.size(), 3u);
}

TEST_F(OrqTextButtonsTest, DisabledCheckBoxShowsGreyAndIgnoresClicks) {
  Buttons->Set_Button_Check(1, 1, true);
  Buttons->Set_Button_Down(1, 1, true);
  Buttons->Set_Button_Disabled(1, 1, true);
  // A value other than 0 shows below that a click on a disabled button leaves the pressed button
  // alone instead of resetting it.
  Buttons->PressedButton = 4;
  Buttons->Paint();
  // Inner rectangle from (3, 3): the box from (6, 6), the tick at (7, 8).
  EXPECT_EQ(Face().Get_Pixel(6, 6), Text_Button_Colours::Disabled);
  EXPECT_EQ(Face().Get_Pixel(2, 2), Text_Button_Colours::Disabled);
  EXPECT_EQ(Source_At(Face(), 7, 8), (TPoint{216, 0}));  // small icon 4

  Buttons->MouseDown(TMouse_Button::Left, 10, 10);
  EXPECT_TRUE(Clicked.empty());
  EXPECT_TRUE(Buttons->Get_Button_Down(1, 1));
  EXPECT_EQ(Buttons->PressedButton, 4);

  Buttons->Set_Button_Disabled(1, 1, false);
  Buttons->PressedButton = 0;
  Buttons->Paint();
  EXPECT_EQ(Face().Get_Pixel(6, 6), Text_Button_Colours::Normal);
  EXPECT_EQ(Source_At(Face(), 7, 8), (TPoint{190, 0}));  // small icon 2
}

TEST_F(OrqTextButtonsTest, HoverRepaintsOnlyWhenTheButtonChanges) {
  Buttons->MouseMove(10, 10);
  EXPECT_EQ(Buttons->HighlightedButton, 1);
  EXPECT_EQ(Buttons->Paints, 1);
  Buttons->MouseMove(60, 20);
  // (60, 20) is still inside button 1, so the highlight stays and nothing is painted.
  EXPECT_EQ(Buttons->Paints, 1);
  Buttons->MouseMove(10, 40);
  EXPECT_EQ(Buttons->HighlightedButton, 2);
  EXPECT_EQ(Buttons->Paints, 2);
  // The hovered button is framed in the over colour and filled with the row picture.
  EXPECT_EQ(Face().Get_Pixel(2, 32), Text_Button_Colours::Over);
  EXPECT_EQ(Source_At(Face(), 3, 33), (TPoint{0, 0}));
  EXPECT_EQ(Face().Get_Pixel(2, 2), Text_Button_Colours::Normal);
  Buttons->Set_Button_Disabled(1, 2, true);
  Buttons->MouseMove(10, 41);
  // A disabled button cannot be highlighted, so moving over it clears the highlight it had before.
  EXPECT_EQ(Buttons->HighlightedButton, 0);
}

TEST_F(OrqTextButtonsTest, LeavingReleasesThePressUnlessTabbed) {
  Buttons->MouseDown(TMouse_Button::Left, 10, 10);
  Buttons->MouseMove(10, 10);
  Buttons->Mouse_Leave();
  EXPECT_EQ(Buttons->PressedButton, 0);
  EXPECT_EQ(Buttons->HighlightedButton, 0);
  // Leaving undoes only the pressed look; the click was already reported on the press.
  EXPECT_EQ(Clicked, (std::vector<int32_t>{1}));

  Buttons->TabbedMode = true;
  Buttons->MouseDown(TMouse_Button::Left, 150, 10);
  Buttons->MouseUp(TMouse_Button::Left, 150, 10);
  Buttons->Mouse_Leave();
  // In tabbed mode the pressed button marks the current tab, so neither the release nor leaving
  // may clear it.
  EXPECT_EQ(Buttons->PressedButton, 3);
  // Tabbed: drawn in the pressed colour without the row picture.
  EXPECT_EQ(Face().Get_Pixel(102, 2), Text_Button_Colours::Pressed);
  EXPECT_FALSE(Is_Position_Colour(Face().Get_Pixel(103, 3)));
}

TEST_F(OrqTextButtonsTest, MouseDraggedOffTheControlReleasesAtOnce) {
  Send_Mouse(Buttons, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Buttons->PressedButton, 1);
  // A point outside the control with the button still held counts as leaving, before any release
  // arrives.
  Send_Mouse(Buttons, QEvent::MouseMove, QPoint(-20, 10), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Buttons->PressedButton, 0);
  EXPECT_EQ(Buttons->HighlightedButton, 0);
  Send_Mouse(Buttons, QEvent::MouseButtonRelease, QPoint(-20, 10), Qt::LeftButton, Qt::NoButton);
  // The late release outside adds no second click.
  EXPECT_EQ(Clicked, (std::vector<int32_t>{1}));
}

TEST_F(OrqTextButtonsTest, TabsKeepTheSelectedTabAndShowItsTick) {
  Buttons->Set_Button_Tab(1, 1, true);
  Buttons->Set_Button_Tab(2, 1, true);
  Buttons->MouseDown(TMouse_Button::Left, 150, 10);
  Buttons->MouseUp(TMouse_Button::Left, 150, 10);
  // The choice among tabs is kept in SelectedTab, apart from PressedButton, which the release
  // clears as usual.
  EXPECT_EQ(Buttons->SelectedTab, 3);
  EXPECT_EQ(Buttons->PressedButton, 0);
  // The cut corner: the outline runs diagonally, the corner stays black.
  EXPECT_EQ(Face().Get_Pixel(101, 2), Colours::Black);
  EXPECT_EQ(Face().Get_Pixel(2, 2), Text_Button_Colours::Normal);
  // On the first tab the top edge still runs at x 88 but is gone at 96, and the right edge is back
  // at y 11, so the corner is cut between them.
  EXPECT_EQ(Face().Get_Pixel(96, 2), Colours::Black);
  EXPECT_EQ(Face().Get_Pixel(88, 2), Text_Button_Colours::Normal);
  EXPECT_EQ(Face().Get_Pixel(97, 11), Text_Button_Colours::Normal);
  int32_t Ticks = 0;
  for (int32_t Y = 0; Y < 30; ++Y)
    for (int32_t X = 100; X < 200; ++X) Ticks += Source_At(Face(), X, Y) == TPoint{190, 0};
  // (190, 0) is the first pixel of small icon 2. Finding it exactly once in the second column's
  // top cell proves one tick without fixing its place, which depends on the tab.
  EXPECT_EQ(Ticks, 1);
}

TEST_F(OrqTextButtonsTest, CountsWipeButtonsAndAnEmptyGridIgnoresClicks) {
  Buttons->SetPanelButtonHeight(3);
  EXPECT_EQ(Buttons->Get_Button_Caption(1, 1), "");
  EXPECT_EQ(Buttons->Get_Button_Id(2, 3), 0);

  // With no columns there is no cell to hit, so clicks and moves do nothing and Paint leaves only
  // the black background.
  Buttons->SetPanelButtonWidth(0);
  Buttons->MouseDown(TMouse_Button::Left, 10, 10);
  Buttons->MouseMove(10, 10);
  EXPECT_TRUE(Clicked.empty());
  EXPECT_EQ(Buttons->PressedButton, 0);
  Buttons->Paint();
  EXPECT_EQ(Face().Get_Pixel(2, 2), Colours::Black);
}

TEST_F(OrqTextButtonsTest, ButtonWithIdZeroLooksPressedWhileNothingIs) {
  // PressedButton is 0 while nothing is pressed, so an id of 0 matches it. Ids of real buttons
  // should start at 1.
  Buttons->Set_Button_Id(1, 1, 0);
  Buttons->Paint();
  EXPECT_EQ(Face().Get_Pixel(2, 2), Text_Button_Colours::Pressed);
  EXPECT_EQ(Face().Get_Pixel(2, 32), Text_Button_Colours::Normal);
}

TEST_F(OrqTextButtonsTest, WithoutParentOrWhenShutDownNothingHappens) {
  Buttons->ShutDown = true;
  Buttons->MouseDown(TMouse_Button::Left, 10, 10);
  Buttons->MouseMove(10, 10);
  Buttons->Paint();
  EXPECT_TRUE(Clicked.empty());
  EXPECT_EQ(Buttons->HighlightedButton, 0);
  // SetUp paints nothing, so an empty picture shows that Paint stopped before drawing.
  EXPECT_TRUE(Buttons->Shown_Picture().Empty());

  // Has its counts, size and id set, so the lack of a parent is what stops the click.
  TOrqTextButtons Orphan;
  Orphan.SetPanelButtonWidth(1);
  Orphan.SetPanelButtonHeight(1);
  Orphan.ButtonPixelWidth = Orphan.ButtonPixelHeight = 50;
  Orphan.Set_Button_Id(1, 1, 1);
  Orphan.MouseDown(TMouse_Button::Left, 5, 5);
  EXPECT_EQ(Orphan.PressedButton, 0);
}

TEST_F(OrqTextButtonsTest, OnAPictureBackgroundTheButtonsSitOnWhatIsBehind) {
  TBitmap Behind;
  Fill_Position_Sheet(Behind, 400, 200);
  Buttons->move(50, 20);
  Buttons->BlackBackground = false;
  Buttons->BackgroundCanvas = &Behind.Canvas();
  Buttons->Paint();
  // The background is taken from the control's position in the parent: its pixel (0, 0) shows (50,
  // 20), and (60, 1), above the button outline, shows (110, 21).
  EXPECT_EQ(Source_At(Face(), 0, 0), (TPoint{50, 20}));
  EXPECT_EQ(Source_At(Face(), 60, 1), (TPoint{110, 21}));
}
