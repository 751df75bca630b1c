/*
 * Draws dialog frames, pips, group numbers and the main screen onto bitmaps and checks the result
 * by reading single pixels back. Where the source of a picture matters, Fill_Position_Sheet first
 * marks the sheet, so Source_At can tell which sheet position a drawn pixel came from; the other
 * pixel checks compare colours. Some results depend on the global screen size, which TScreen_Scope
 * sets and puts back so that it doesn't reach the next test. The text and rectangle helpers are
 * checked by their return values.
 */
#include "interface/DialogPainting.h"

#include "foundation/GameSettings.h"

#include <gtest/gtest.h>

#include "interface/InterfaceFonts.h"
#include "interface/InterfaceTestSupport.h"
#include "platform/Forms.h"
#include "platform/Screen.h"

namespace {

using DialogPaintingTest = TPicture_Test;

// Puts the screen size back at the end.
class TScreen_Scope {
public:
  // The old size is read in the initialiser list, before the body changes it. Read later, it would
  // be the test's own size and the destructor would restore nothing.
  TScreen_Scope(int32_t Width, int32_t Height) : Old_Width(Screen_Width()), Old_Height(Screen_Height()) {
    Set_Screen_Size(Width, Height);
  }
  ~TScreen_Scope() { Set_Screen_Size(Old_Width, Old_Height); }

private:
  int32_t Old_Width, Old_Height;
};

}  // namespace

TEST_F(DialogPaintingTest, DialogFrameHasCornerTilesAndDoubleLinesBetweenThem) {
  // The sheet is just wide enough for the fourth corner tile, which covers x 168 to 192.
  Fill_Position_Sheet(Bitmaps().Main_Parts, 193, 125);
  TBitmap Form(100, 60);
  TCanvas& C = Form.Canvas();
  Draw_Dialog_Frame(C, 100, 60);

  // Tiles 0..3 of the first row of the corner pieces.
  EXPECT_EQ(Source_At(C, 0, 0), (TPoint{93, 1}));
  // Tiles are 25 pixels square, so on a 100 by 60 frame the right ones start at 100 - 25 = 75 and
  // the lower ones at 60 - 25 = 35.
  EXPECT_EQ(Source_At(C, 75, 0), (TPoint{118, 1}));
  EXPECT_EQ(Source_At(C, 0, 35), (TPoint{143, 1}));
  EXPECT_EQ(Source_At(C, 75, 35), (TPoint{168, 1}));
  // The last pixel of the frame is the last of the fourth tile: 168 + 24 = 192 and 1 + 24 = 25.
  EXPECT_EQ(Source_At(C, 99, 59), (TPoint{192, 25}));

  using namespace Frame_Colours;
  // Top and bottom: x 25 to 74, light outside, dark two pixels in.
  for (const int32_t X : {25, 50, 74}) {
    // The columns 25 and 74 touch the corner tiles, so a line that starts late or stops early
    // fails here.
    EXPECT_EQ(C.Get_Pixel(X, 0), Light) << X;
    EXPECT_EQ(C.Get_Pixel(X, 2), Dark) << X;
    EXPECT_EQ(C.Get_Pixel(X, 59), Light) << X;
    EXPECT_EQ(C.Get_Pixel(X, 57), Dark) << X;
    EXPECT_EQ(C.Get_Pixel(X, 1), Colours::Black) << X;
  }
  // Sides: y 25 to 34.
  for (const int32_t Y : {25, 34}) {
    EXPECT_EQ(C.Get_Pixel(0, Y), Light) << Y;
    EXPECT_EQ(C.Get_Pixel(2, Y), Dark) << Y;
    // The right side mirrors the left: light on the outermost column 99, dark two pixels in at 97.
    EXPECT_EQ(C.Get_Pixel(99, Y), Light) << Y;
    EXPECT_EQ(C.Get_Pixel(97, Y), Dark) << Y;
  }
}

TEST_F(DialogPaintingTest, FullSizeFrameReachesDownToItsBottomLine) {
  TScreen_Scope Screen(1024, 768);
  struct TCase {
    bool Tall;
    int32_t B;
  };
  // B is the y where the line at x 3 stops. The lower lines keep their distance from it in both
  // sizes: the light one lies at 432 + 38 = 470, or at 625 + 38 = 663 when tall.
  for (const TCase Case : {TCase{false, 432}, TCase{true, 768 - 143}}) {
    TBitmap Form(780, 700);
    TCanvas& C = Form.Canvas();
    Draw_Base_Dialog_Frame(C, Case.Tall);
    EXPECT_EQ(C.Get_Pixel(3, Case.B - 1), Frame_Colours::Light) << Case.Tall;
    EXPECT_EQ(C.Get_Pixel(3, Case.B), Colours::Black) << Case.Tall;  // the last point is left out
    EXPECT_EQ(C.Get_Pixel(300, Case.B + 38), Frame_Colours::Light) << Case.Tall;
    EXPECT_EQ(C.Get_Pixel(300, Case.B + 36), Frame_Colours::Dark) << Case.Tall;
    // Two neighbouring pixels pin the left edge of the dark line to x 582 exactly.
    EXPECT_EQ(C.Get_Pixel(581, Case.B + 21), Colours::Black) << Case.Tall;
    EXPECT_EQ(C.Get_Pixel(582, Case.B + 21), Frame_Colours::Dark) << Case.Tall;
  }
}

TEST(DialogPainting, FitTextKeepsTheLongestLeadingPartThatFits) {
  TBitmap Bitmap(10, 10);
  TCanvas& C = Bitmap.Canvas();
  // The font has to be set before any width is measured, since the limits below are text widths in
  // that same font.
  Set_Medium_Font(C.Font);
  const std::string Text = "Colony ship";
  // A limit equal to the text's width still fits; one pixel less, as with "Col" below, costs the
  // last letter.
  EXPECT_EQ(Fit_Text(C, Text, C.Text_Width(Text)), Text);
  EXPECT_EQ(Fit_Text(C, Text, 1000), Text);
  EXPECT_EQ(Fit_Text(C, Text, C.Text_Width("Col")), "Col");
  EXPECT_EQ(Fit_Text(C, Text, C.Text_Width("Col") - 1), "Co");
  EXPECT_EQ(Fit_Text(C, "W", C.Text_Width("W") - 1), "");
  EXPECT_EQ(Fit_Text(C, "", 10), "");
}

TEST(DialogPainting, LevelPipsCountByValueAndRestoreTheCanvas) {
  struct TCase {
    int32_t Value;
    int32_t Pips;
  };
  // Values on both sides of the steps: 1 to 200 give one pip, 201 to 999 two, and 1000 or more
  // three.
  const TCase Cases[] = {{0, 0}, {1, 1}, {200, 1}, {201, 2}, {999, 2}, {1000, 3}, {50000, 3}};
  for (const TCase& Case : Cases) {
    TBitmap Bitmap(40, 20);
    TCanvas& C = Bitmap.Canvas();
    // Pen and brush get colours the pips don't use, so the checks at the end notice a value that
    // wasn't put back.
    C.Pen.Colour = Colours::Grey;
    C.Brush.Colour = Colours::Olive;
    C.Brush.Style = TBrush_Style::Solid;
    Draw_Level_Pips(C, 30, 0, Colours::Yellow, Case.Value);
    // The box's corners: (14, 1) to (28, 10).
    EXPECT_EQ(C.Get_Pixel(14, 1), Colours::Yellow);
    EXPECT_EQ(C.Get_Pixel(28, 10), Colours::Yellow);
    EXPECT_EQ(C.Get_Pixel(29, 11), Colours::Black);
    int32_t Pips = 0;
    // Samples one pixel inside the left edge of the three pip places, x 25, 21 and 17; a
    // comparison that holds adds 1.
    for (const int32_t P : {24, 20, 16}) Pips += C.Get_Pixel(P + 1, 5) == Colours::Yellow;
    EXPECT_EQ(Pips, Case.Pips) << Case.Value;
    // Pips fill from the right.
    if (Case.Pips == 1) {
      EXPECT_EQ(C.Get_Pixel(25, 5), Colours::Yellow);
    }
    EXPECT_EQ(C.Pen.Colour, Colours::Grey);
    EXPECT_EQ(C.Brush.Colour, Colours::Olive);
    EXPECT_EQ(C.Brush.Style, TBrush_Style::Solid);
  }
}

TEST(DialogPainting, GroupColoursAndTheirTexts) {
  const TColour Expected[] = {Colours::Black, Colours::Red,    Colours::Blue, 0x008000,       Colours::Yellow, 0x800080,
                              Colours::White, 0xFFFF00,        0x00FF00,      0x000080,       0x008080,        Colours::Black};
  for (int32_t N = 0; N <= 11; ++N) EXPECT_EQ(Get_Group_Colour(N), Expected[N]) << N;
  for (int32_t N = 1; N <= 11; ++N) {
    const bool White = N == 1 || N == 2 || N == 3 || N == 5 || N == 9 || N == 10;
    EXPECT_EQ(Get_Group_Text_Colour(N), White ? Colours::White : Colours::Black) << N;
  }
  TBitmap Bitmap(30, 20);
  TCanvas& C = Bitmap.Canvas();
  C.Brush.Colour = Colours::Cyan;
  Draw_Group_Number(C, 2, 2, 3, true);
  EXPECT_EQ(C.Get_Pixel(2, 2), 0x008000u);
  // Group 3's colour fills 26 by 18 pixels from (2, 2), so (27, 19) is the last one inside and x
  // 28 is outside.
  EXPECT_EQ(C.Get_Pixel(27, 19), 0x008000u);
  EXPECT_EQ(C.Get_Pixel(28, 19), Colours::Black);
  EXPECT_EQ(C.Brush.Colour, Colours::Cyan);
  EXPECT_EQ(C.Brush.Style, TBrush_Style::Solid);
}

TEST(DialogPainting, RectangleTests) {
  struct TCase {
    TRect A, B;
    bool Overlap;
  };
  // Edges count as part of a rectangle: sharing the point (10, 10) is an overlap, while starting
  // at 11 next to a right edge of 10 is not.
  const TCase Cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, true},
      {{0, 0, 10, 10}, {10, 10, 20, 20}, true},  // touching corners count
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false},
      {{0, 0, 100, 100}, {40, 40, 60, 60}, true},  // one inside the other, either way
      {{40, 40, 60, 60}, {0, 0, 100, 100}, true},
      {{0, 0, 10, 10}, {0, 20, 10, 30}, false},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Rects_Overlap(Case.A, Case.B), Case.Overlap)
        << Case.A.Left << "," << Case.A.Top << " / " << Case.B.Left << "," << Case.B.Top;
  }
  EXPECT_TRUE(Rect_Contains(TRect{0, 0, 100, 100}, TRect{0, 0, 100, 100}));
  EXPECT_TRUE(Rect_Contains(TRect{0, 0, 100, 100}, TRect{10, 10, 20, 20}));
  EXPECT_FALSE(Rect_Contains(TRect{10, 10, 20, 20}, TRect{0, 0, 100, 100}));
  // One edge outside is enough to fail: only the right side, 101 against 100, sticks out.
  EXPECT_FALSE(Rect_Contains(TRect{0, 0, 100, 100}, TRect{90, 90, 101, 95}));
}

TEST(DialogPainting, DialogFormsAreBorderlessBlackAndCentred) {
  TScreen_Scope Screen(1024, 768);
  TForm Form;
  // The size must be set before the setup call, which works out the centred position from it.
  Form.Set_Client_Size(200, 101);
  Setup_Dialog_Form(&Form);
  EXPECT_EQ(Form.x(), 412);
  // The halves are rounded down separately: 768 / 2 - 101 / 2 = 384 - 50 = 334. Halving the
  // difference, 667, would give 333.
  EXPECT_EQ(Form.y(), 334);
  EXPECT_TRUE(Form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(Form.palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(Form.Canvas().Font.Name, "Futurist Medium");
}

TEST_F(DialogPaintingTest, MainScreenPicturesGoToTheirLayoutPlacesAndANarrowFillerIsLeftOut) {
  TProgram_Folder_Scope Folder;
  TScreen_Scope Screen(1280, 1024);
  Game_Settings->Set_Screen_Layout(1280, 1024);
  Fill_Position_Sheet(Bitmaps().Middle, 50, 40);
  Fill_Position_Sheet(Bitmaps().Top_Gal, 30, 30);
  Bitmaps().Right_Filler.Clear(1, 50);
  TBitmap Screen_Picture(1280, 1024);
  TCanvas& C = Screen_Picture.Canvas();
  Draw_Main_Screen_Parts(C);
  // Centred: (a, b) = (128, 128).
  EXPECT_EQ(Source_At(C, 128 + 655, 128 + 106), (TPoint{0, 0}));
  // A point 5 right and 7 down in the picture shows sheet position (5, 7), so it is copied without
  // scaling.
  EXPECT_EQ(Source_At(C, 128 + 662 + 5, 128 + 470 + 7), (TPoint{5, 7}));
  Bitmaps().Right_Filler.Canvas().Brush.Colour = Colours::Red;
  Bitmaps().Right_Filler.Canvas().Fill_Rect(TRect{0, 0, 1, 50});
  Draw_Main_Screen_Parts(C);
  // A filler one pixel wide is skipped even when it has a colour to show; from two pixels on, as
  // below, it is drawn.
  EXPECT_NE(C.Get_Pixel(128 + 958, 128 + 107), Colours::Red);
  Bitmaps().Right_Filler.Clear(2, 50);
  Bitmaps().Right_Filler.Canvas().Brush.Colour = Colours::Red;
  Bitmaps().Right_Filler.Canvas().Fill_Rect(TRect{0, 0, 2, 50});
  Draw_Main_Screen_Parts(C);
  EXPECT_EQ(C.Get_Pixel(128 + 958, 128 + 107), Colours::Red);
}
