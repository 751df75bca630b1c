/*
 * Drives a header strip of captioned columns through its mouse and paint methods and reads back
 * the drawn picture. Setting the column count wipes the columns, so the tests set it first and
 * then fill each column with an id, caption, width and mark. Finding the column under the mouse
 * and drawing the columns follow different rules for those without an id, and the tests pin down
 * both. Sheets with positions in their colours show which part of a picture was copied where.
 */
#include "interface/OrqHeader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "interface/InterfaceFonts.h"
#include "interface/InterfaceTestSupport.h"

namespace {

class OrqHeaderTest : public TControl_Test {
protected:
  void SetUp() override {
    TControl_Test::SetUp();
    Fill_Position_Sheet(Bitmaps().Row_Grid, 400, 100);
    // Holds the icons for marked columns, while the row grid sheet above supplies the picture
    // under a highlighted column.
    Fill_Position_Sheet(Bitmaps().General, 400, 176);
    Header = new TOrqHeader(&Owner);
    Header->setGeometry(0, 0, 300, 20);
  }
  const TCanvas& Face() { return Header->Shown_Picture().Canvas(); }
  TOrqHeader* Header = nullptr;
};

// The outline and the dividers between columns share this colour.
constexpr TColour Frame = 0xC77E64;

}  // namespace

TEST_F(OrqHeaderTest, AWideColumnIsCutAtTheRightFrameEdge) {
  Header->SetPanelButtonWidth(1);
  Header->Set_Column(1, 7, "Name", 1000, 0);
  // The row picture is drawn only for the highlighted column, so the mouse has to be over it
  // before the pixels are read.
  Header->MouseMove(250, 10);
  EXPECT_EQ(Header->HighlightedButton, 7);
  // The row picture fills the column from (1, 1) to the last pixel before the frame.
  EXPECT_EQ(Source_At(Face(), 1, 1), (TPoint{0, 0}));
  // The picture starts inside the frame, at (1, 1), so each source point is one less than the
  // drawn one: 298 - 1 = 297 and 5 - 1 = 4.
  EXPECT_EQ(Source_At(Face(), 298, 5), (TPoint{297, 4}));
  EXPECT_EQ(Face().Get_Pixel(299, 5), Frame);
  EXPECT_EQ(Face().Get_Pixel(150, 0), Frame);
  EXPECT_EQ(Face().Get_Pixel(150, 19), Frame);
}

TEST_F(OrqHeaderTest, ColumnsWithoutIdTakeRoomUnderTheMouseButNotInTheDrawing) {
  Header->SetPanelButtonWidth(3);
  Header->Set_Column(1, 1, "A", 50, 0);
  Header->Set_Column(2, 0, "", 30, 0);
  Header->Set_Column(3, 3, "C", 40, 0);
  // Column_At gives the column's number, not its id. The widths add up to 0..49, 50..79 and
  // 80..119, so column 2 is found although its id is 0, and a point outside them gives 0.
  EXPECT_EQ(Header->Column_At(0), 1);
  EXPECT_EQ(Header->Column_At(49), 1);
  EXPECT_EQ(Header->Column_At(60), 2);
  EXPECT_EQ(Header->Column_At(85), 3);
  EXPECT_EQ(Header->Column_At(120), 0);
  EXPECT_EQ(Header->Column_At(-1), 0);
  EXPECT_EQ(Header->Get_Column_Width(3), 40);
  EXPECT_EQ(Header->Get_Column_Id(2), 0);

  Header->Paint();
  // Column 3 is drawn right after column 1: its divider at x 51.
  EXPECT_EQ(Face().Get_Pixel(51, 10), Frame);
  // A divider would stand here, at 1 + 50 + 30 = 81, if the column without an id took up room in
  // the drawing.
  EXPECT_EQ(Face().Get_Pixel(81, 10), Colours::Black);
  // The first column has no divider of its own.
  EXPECT_EQ(Face().Get_Pixel(1, 10), Colours::Black);
}

TEST_F(OrqHeaderTest, WithoutClickingNothingLightsButThePressIsStillKept) {
  Header->SetPanelButtonWidth(1);
  Header->Set_Column(1, 4, "Size", 100, 0);
  Header->CanBeClicked = false;
  Header->MouseMove(20, 10);
  Header->MouseDown(TMouse_Button::Right, 20, 10);
  EXPECT_EQ(Header->PressedButton, 4);
  EXPECT_EQ(Face().Get_Pixel(50, 3), Colours::Black);
  EXPECT_FALSE(Is_Position_Colour(Face().Get_Pixel(50, 3)));
}

TEST_F(OrqHeaderTest, BordersFollowTheirSwitches) {
  Header->SetPanelButtonWidth(1);
  Header->Set_Column(1, 1, "A", 50, 0);
  Header->ShowBottomBorder = false;
  Header->Paint();
  EXPECT_EQ(Face().Get_Pixel(150, 19), Colours::Black);
  EXPECT_EQ(Face().Get_Pixel(150, 0), Frame);
  // The bottom corners belong to the side lines, so they keep the frame colour when the bottom
  // line is off.
  EXPECT_EQ(Face().Get_Pixel(0, 19), Frame);
  EXPECT_EQ(Face().Get_Pixel(299, 19), Frame);
  Header->ShowTopBorder = false;
  Header->ShowBottomBorder = true;
  Header->Paint();
  EXPECT_EQ(Face().Get_Pixel(150, 0), Colours::Black);
  EXPECT_EQ(Face().Get_Pixel(150, 19), Frame);
}

TEST_F(OrqHeaderTest, MarksColourTheCaptionAndAddTheirKindIcon) {
  Header->SetPanelButtonWidth(1);
  Header->Set_Column(1, 1, "Name", 200, 4);
  Header->Paint();
  // Kind 4 is the first icon of the general sheet.
  TPoint Icon{-1, -1};
  // The mouse is kept away in this test, since the corner of the row picture would also read as
  // (0, 0). If no icon is drawn, Icon stays at -1 and the checks below fail.
  for (int32_t Y = 0; Y < 20; ++Y)
    for (int32_t X = 0; X < 300; ++X)
      if (Source_At(Face(), X, Y) == TPoint{0, 0}) Icon = TPoint{X, Y};
  // The caption is measured in the same font on a scratch bitmap, so the expected place follows
  // the font actually in use.
  TBitmap Measure(10, 10);
  Set_Medium_Font(Measure.Canvas().Font);
  // The terms are the frame, the caption's left margin, the caption and a gap of 3 pixels.
  EXPECT_EQ(Icon.X, 1 + 4 + Measure.Canvas().Text_Width("Name") + 3);
  // The 18 is the height of 20 without the two frame lines. A "W" 14 pixels high, for example,
  // gives (18 - 14) / 2 + 2 = 4.
  EXPECT_EQ(Icon.Y, (18 - Measure.Canvas().Text_Height("W")) / 2 + 2);
  bool Caption_Coloured = false;
  for (int32_t Y = 0; Y < 20; ++Y)
    for (int32_t X = 5; X < Icon.X; ++X) Caption_Coloured |= Face().Get_Pixel(X, Y) == 0xFF9F7Du;
  EXPECT_TRUE(Caption_Coloured);
}

TEST_F(OrqHeaderTest, PressedColumnIsHeldWhileTheOwnerHearsOfTheClick) {
  Header->SetPanelButtonWidth(2);
  Header->Set_Column(1, 11, "A", 100, 0);
  Header->Set_Column(2, 12, "B", 100, 0);
  // Both callbacks note the pressed id while they run. It must still be 12 in each and be cleared
  // only afterwards, or the owner could not tell which column was clicked.
  int32_t Seen_On_Click = -1, Seen_On_Up = -1;
  Header->OnClick = [&] { Seen_On_Click = Header->PressedButton; };
  Header->OnMouseUp = [&](TMouse_Button, int32_t, int32_t) { Seen_On_Up = Header->PressedButton; };
  const QPoint At(150, 10);
  QMouseEvent Press(QEvent::MouseButtonPress, QPointF(At), Header->mapToGlobal(QPointF(At)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Header, &Press);
  // The button is named as the cause of the event but no longer as held, which is how Qt reports a
  // release.
  QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(At), Header->mapToGlobal(QPointF(At)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Header, &Release);
  EXPECT_EQ(Seen_On_Click, 12);
  EXPECT_EQ(Seen_On_Up, 12);
  EXPECT_EQ(Header->PressedButton, 0);

  // In tabbed mode the pressed column marks the chosen tab, so neither the release nor leaving
  // clears it.
  Header->TabbedMode = true;
  Header->MouseDown(TMouse_Button::Left, 10, 10);
  Header->MouseUp(TMouse_Button::Left, 10, 10);
  Header->Mouse_Leave();
  EXPECT_EQ(Header->PressedButton, 11);
}

// Even writing the same count wipes the columns, unlike in the grid panel, where an unchanged
// count keeps the cells. With the width back at 0, no point finds a column.
TEST_F(OrqHeaderTest, ChangingTheCountWipesTheColumns) {
  Header->SetPanelButtonWidth(2);
  Header->Set_Column(1, 1, "A", 100, 2);
  Header->SetPanelButtonWidth(2);
  EXPECT_EQ(Header->Get_Column_Id(1), 0);
  EXPECT_EQ(Header->Get_Column_Width(1), 0);
  EXPECT_EQ(Header->Column_At(10), 0);
}
