/*
 * Draws on small bitmaps and reads single pixels back to fix the exact edges of each canvas
 * operation. New bitmaps start black, so any other colour shows where something was drawn, and the
 * fixture turns rows and columns into strings that can be compared at a glance. Text tests work
 * from measured widths and heights instead of fixed numbers, because these depend on the font.
 * Rectangles leave out their right and bottom edges throughout.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/Fonts.h"
#include "platform/QtBridge.h"
#include "platform/TempFolder.h"

namespace {

class Canvas : public ::testing::Test {
protected:
  // Fonts are loaded once for the whole suite and unloaded after its last test, since the text
  // tests measure and draw with them.
  static void SetUpTestSuite() { Load_Game_Fonts("/nonexistent/fonts/"); }
  static void TearDownTestSuite() { Unload_Game_Fonts(); }

  // The columns of row Y where the bitmap is not black, as a string of
  // '#' and '.', from X 0 to Width - 1.
  static std::string Row(const TBitmap& B, int32_t Y) {
    std::string R;
    for (int32_t X = 0; X < B.Width(); ++X) R += B.Canvas().Get_Pixel(X, Y) == Colours::Black ? '.' : '#';
    return R;
  }
  static std::string Column(const TBitmap& B, int32_t X) {
    std::string R;
    for (int32_t Y = 0; Y < B.Height(); ++Y) R += B.Canvas().Get_Pixel(X, Y) == Colours::Black ? '.' : '#';
    return R;
  }
  // Whether any pixel of R has the colour.
  static bool Any(const TBitmap& B, const TRect& R, TColour Colour) {
    // Right and Bottom are left out, as in the drawing calls, so the same rectangle can be used to
    // draw and to check.
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
      for (int32_t X = R.Left; X < R.Right; ++X)
        if (B.Canvas().Get_Pixel(X, Y) == Colour) return true;
    return false;
  }
};

}  // namespace

TEST_F(Canvas, RectanglesCoverUpToButNotTheirRightAndBottom) {
  TBitmap B(12, 8);
  TCanvas& C = B.Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  C.Pen.Colour = Colours::White;
  // Covers columns 2 to 7 and rows 1 to 4. The clear brush leaves the inside black, so only the
  // outline shows in row 2.
  C.Rectangle(2, 1, 8, 5);
  EXPECT_EQ(Row(B, 1), "..######....");
  EXPECT_EQ(Row(B, 2), "..#....#....");
  EXPECT_EQ(Row(B, 4), "..######....");
  EXPECT_EQ(Row(B, 5), "............");

  TBitmap F(12, 4);
  F.Canvas().Brush.Colour = Colours::Red;
  F.Canvas().Fill_Rect(TRect{1, 1, 4, 3});
  EXPECT_EQ(Row(F, 1), ".###........");
  EXPECT_EQ(F.Canvas().Get_Pixel(3, 2), Colours::Red);
  EXPECT_EQ(F.Canvas().Get_Pixel(4, 2), Colours::Black);
  F.Canvas().Brush.Style = TBrush_Style::Clear;
  F.Canvas().Fill_Rect(TRect{0, 0, 12, 4});  // a clear brush fills nothing
  EXPECT_EQ(Row(F, 0), "............");

  // Solid pen and brush: outline over the fill.
  TBitmap S(6, 6);
  S.Canvas().Pen.Colour = Colours::White;
  S.Canvas().Brush.Colour = Colours::Blue;
  // The outline's last pixel is (4, 4), one short of the given corner, so (5, 5) stays black.
  S.Canvas().Rectangle(0, 0, 5, 5);
  EXPECT_EQ(S.Canvas().Get_Pixel(0, 0), Colours::White);
  EXPECT_EQ(S.Canvas().Get_Pixel(2, 2), Colours::Blue);
  EXPECT_EQ(S.Canvas().Get_Pixel(4, 4), Colours::White);
  EXPECT_EQ(S.Canvas().Get_Pixel(5, 5), Colours::Black);
}

TEST_F(Canvas, LinesLeaveOutTheirLastPointAndDotsSkipEveryOther) {
  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  C.Pen.Colour = Colours::White;
  C.Move_To(1, 0);
  // Paints x 1 to 6 and leaves the pen at 7, so a following line would start on the point left out
  // here.
  C.Line_To(7, 0);
  EXPECT_EQ(Row(B, 0), ".######...");
  EXPECT_EQ(C.Pen_Pos.X, 7);
  C.Move_To(9, 8);
  // The start is painted and the end is not, whichever way the line runs: from 8 up to 2 it covers
  // y 8 to 3.
  C.Line_To(9, 2);  // upward, also without its end
  EXPECT_EQ(Column(B, 9), "...######.");
  C.Pen.Style = TPen_Style::Dot;
  C.Move_To(0, 5);
  C.Line_To(9, 5);
  EXPECT_EQ(Row(B, 5), "#.#.#.#.##");  // x 9 from the upward line
  C.Pen.Style = TPen_Style::Clear;
  C.Move_To(0, 7);
  C.Line_To(9, 7);
  EXPECT_EQ(Row(B, 7), ".........#");
  EXPECT_EQ(C.Pen_Pos.X, 9);  // the pen moves even when clear

  TBitmap P(8, 3);
  P.Canvas().Pen.Colour = Colours::White;
  // Each segment leaves out its end, which the next one paints as its start. So (3, 0) and (3, 2)
  // are drawn once each, and only the very last point, (6, 2), stays black.
  P.Canvas().Polyline({{0, 0}, {3, 0}, {3, 2}, {6, 2}});
  EXPECT_EQ(Row(P, 0), "####....");  // the corner belongs to the next segment
  EXPECT_EQ(Row(P, 1), "...#....");
  EXPECT_EQ(Row(P, 2), "...###..");
}

TEST_F(Canvas, EllipsesAndTrianglesFillWithTheBrush) {
  TBitmap B(20, 20);
  TCanvas& C = B.Canvas();
  C.Pen.Colour = Colours::White;
  C.Brush.Colour = Colours::Red;
  C.Ellipse(TRect{0, 0, 20, 20});
  EXPECT_EQ(C.Get_Pixel(10, 10), Colours::Red);
  EXPECT_EQ(C.Get_Pixel(0, 0), Colours::Black);  // outside the curve
  EXPECT_EQ(C.Get_Pixel(10, 0), Colours::White);
  // Row 20 is just past the last row, and reading outside the bitmap gives Invalid_Colour instead
  // of failing.
  EXPECT_EQ(C.Get_Pixel(10, 20), Invalid_Colour);

  TBitmap T(20, 20);
  T.Canvas().Pen.Style = TPen_Style::Clear;
  T.Canvas().Brush.Colour = Colours::Lime;
  // The slanted side runs along X + Y = 19, so (3, 3) is well inside and (17, 17) well outside.
  T.Canvas().Polygon({{0, 0}, {19, 0}, {0, 19}});
  EXPECT_EQ(T.Canvas().Get_Pixel(3, 3), Colours::Lime);
  EXPECT_EQ(T.Canvas().Get_Pixel(17, 17), Colours::Black);
  T.Canvas().Brush.Style = TBrush_Style::Clear;
  T.Canvas().Pen.Style = TPen_Style::Solid;
  T.Canvas().Pen.Colour = Colours::White;
  T.Canvas().Polygon({{5, 10}, {15, 10}, {10, 15}});
  EXPECT_EQ(T.Canvas().Get_Pixel(10, 10), Colours::White);
  EXPECT_EQ(T.Canvas().Get_Pixel(10, 12), Colours::Black);  // a clear brush leaves the inside
}

TEST_F(Canvas, TextFillsItsCellWithASolidBrushOnly) {
  TBitmap B(120, 40);
  TCanvas& C = B.Canvas();
  C.Brush.Colour = Colours::Blue;
  C.Font.Colour = Colours::White;
  C.Text_Out(5, 5, "Wx");
  const TPoint Extent = C.Text_Extent("Wx");
  EXPECT_EQ(Extent.X, C.Text_Width("Wx"));
  EXPECT_EQ(Extent.Y, C.Text_Height("Wx"));
  // Writing text moves the pen by the text's width, so further text can follow on from it.
  EXPECT_EQ(C.Pen_Pos.X, 5 + Extent.X);
  EXPECT_EQ(C.Get_Pixel(5, 5), Colours::Blue);  // the cell's corner
  EXPECT_EQ(C.Get_Pixel(5 + Extent.X - 1, 5 + Extent.Y - 1), Colours::Blue);
  EXPECT_EQ(C.Get_Pixel(5 + Extent.X, 5), Colours::Black);  // not beyond the cell
  EXPECT_EQ(C.Get_Pixel(5, 5 + Extent.Y), Colours::Black);
  EXPECT_TRUE(Any(B, Bounds(5, 5, Extent.X, Extent.Y), Colours::White));

  C.Brush.Style = TBrush_Style::Clear;
  // A line at 22 stays clear of the blue cell above only while the text is at most 17 pixels high,
  // as that cell starts at 5.
  C.Text_Out(5, 22, "Wx");
  EXPECT_FALSE(Any(B, Bounds(5, 22, Extent.X, Extent.Y), Colours::Blue));
  EXPECT_TRUE(Any(B, Bounds(5, 22, Extent.X, Extent.Y), Colours::White));

  // Clipped text fills and inks only its rectangle.
  TBitmap R(60, 30);
  R.Canvas().Brush.Colour = Colours::Blue;
  R.Canvas().Font.Colour = Colours::White;
  // The text starts at 12 and is cut at 20. The brush fills the whole rectangle and not just the
  // text's cell, which is why corners far from the letters are blue.
  R.Canvas().Text_Rect(TRect{10, 0, 20, 30}, 12, 5, "WWWWWW");
  EXPECT_EQ(R.Canvas().Get_Pixel(10, 0), Colours::Blue);
  EXPECT_EQ(R.Canvas().Get_Pixel(19, 29), Colours::Blue);
  EXPECT_FALSE(Any(R, TRect{20, 0, 60, 30}, Colours::White));
  EXPECT_FALSE(Any(R, TRect{20, 0, 60, 30}, Colours::Blue));
}

TEST_F(Canvas, WrappedTextBreaksAtSpacesAndLineFeeds) {
  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  // Measured so that the cases can sit right at the limit: two words fit in exactly this width and
  // break at one pixel less.
  const int32_t Word = C.Text_Width("word word");
  struct TCase {
    std::string Text;
    int32_t Width;
    std::vector<std::string> Lines;
  };
  // The space at a break is dropped, but a double space inside a line is kept. A line feed at the
  // very end adds no empty line, while an empty line in the middle counts. An empty text has no
  // lines at all.
  const std::vector<TCase> Cases = {
      {"", 100, {}},
      {"word word", Word, {"word word"}},
      {"word word", Word - 1, {"word", "word"}},
      {"word word word", Word, {"word word", "word"}},
      {"one\ntwo", 1000, {"one", "two"}},
      {"one\r\n\r\ntwo\n", 1000, {"one", "", "two"}},
      {"a enormouslylongword b", C.Text_Width("enormouslylongword"), {"a", "enormouslylongword", "b"}},
      // A word wider than the line breaks after its last separator that
      // fits, else after its last character that fits.
      {"a /home/player/korvane b", C.Text_Width("/home/player/k"), {"a", "/home/player/", "korvane b"}},
      {"aaaaaa", C.Text_Width("aaa"), {"aaa", "aaa"}},
      {"two  spaces", 1000, {"two  spaces"}},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(C.Wrap_Text(Case.Text, Case.Width), Case.Lines) << Case.Text;

  const int32_t Line = C.Text_Height("x");
  // One pixel too narrow for two words, so each word takes a line of its own and the height
  // returned is three lines.
  EXPECT_EQ(C.Draw_Wrapped_Text(TRect{0, 0, Word - 1, 100}, "word word word", TText_Align::Left, true), 3 * Line);
  EXPECT_EQ(C.Draw_Wrapped_Text(TRect{0, 0, 100, 100}, "", TText_Align::Left, true), 0);
}

TEST_F(Canvas, WrappedTextIsAlignedAndClippedInItsRectangle) {
  TBitmap B(200, 60);
  TCanvas& C = B.Canvas();
  C.Font.Colour = Colours::White;
  C.Brush.Style = TBrush_Style::Clear;
  const int32_t Line = C.Text_Height("x");
  const int32_t Width = C.Text_Width("III");
  // Finds the first and last column with white ink in the one-line band starting at Top, or -1 for
  // both when the band is empty.
  auto Inked_Columns = [&](int32_t Top) {
    int32_t First = -1, Last = -1;
    for (int32_t X = 0; X < B.Width(); ++X)
      if (Any(B, TRect{X, Top, X + 1, Top + Line}, Colours::White)) {
        if (First < 0) First = X;
        Last = X;
      }
    return std::make_pair(First, Last);
  };
  EXPECT_EQ(C.Draw_Wrapped_Text(TRect{100, 0, 200, Line}, "III", TText_Align::Right), Line);
  const auto Right = Inked_Columns(0);
  // Compared as a bound and not as an exact column, since a glyph need not ink the full width
  // measured for it.
  EXPECT_GE(Right.first, 200 - Width);
  EXPECT_LE(Right.second, 199);
  C.Draw_Wrapped_Text(TRect{0, Line, 100, 2 * Line}, "III", TText_Align::Centre);
  const auto Centre = Inked_Columns(Line);
  // The spare width is split evenly, so the text may begin at half of 100 - Width and must end
  // within its own width from there.
  EXPECT_GE(Centre.first, (100 - Width) / 2);
  EXPECT_LE(Centre.second, (100 - Width) / 2 + Width);
  // Lines below the rectangle are not drawn, yet count in the height.
  EXPECT_EQ(C.Draw_Wrapped_Text(TRect{0, 2 * Line, 60, 2 * Line + 2}, "one\ntwo\nthree", TText_Align::Left), 3 * Line);
  EXPECT_FALSE(Any(B, TRect{0, 2 * Line + 2, 200, 60}, Colours::White));
}

TEST_F(Canvas, CopiesStretchAndKeepBlackTransparent) {
  TBitmap Source(4, 2);
  Source.Canvas().Set_Pixel(0, 0, Colours::Red);
  Source.Canvas().Set_Pixel(1, 1, Colours::Lime);
  TBitmap B(8, 4);
  B.Canvas().Brush.Colour = Colours::Blue;
  B.Canvas().Fill_Rect(TRect{0, 0, 8, 4});
  // The 2 x 1 part is doubled each way: the red pixel covers x 0 to 1 and y 0 to 1, and the black
  // one beside it covers x 2 to 3.
  B.Canvas().Copy_Rect(TRect{0, 0, 4, 2}, Source.Canvas(), TRect{0, 0, 2, 1});  // twice as large
  EXPECT_EQ(B.Canvas().Get_Pixel(1, 1), Colours::Red);
  EXPECT_EQ(B.Canvas().Get_Pixel(2, 0), Colours::Black);  // opaque: black is copied
  EXPECT_EQ(B.Canvas().Get_Pixel(4, 0), Colours::Blue);

  // Copied at its own size, so source pixel (1, 1) lands on (5, 3), and the black (1, 0) lands on
  // (5, 2), where the blue must survive.
  B.Canvas().Copy_Transparent(4, 2, Source.Canvas(), TRect{0, 0, 4, 2});
  EXPECT_EQ(B.Canvas().Get_Pixel(4, 2), Colours::Red);
  EXPECT_EQ(B.Canvas().Get_Pixel(5, 3), Colours::Lime);
  EXPECT_EQ(B.Canvas().Get_Pixel(5, 2), Colours::Blue);  // black lets the target through

  Source.Transparent = true;
  // Only source columns 0 and 1 fit, at x 6 and 7. Column 1 is black in this row, so the bitmap's
  // Transparent setting decides whether x 7 stays blue or turns black.
  B.Canvas().Draw(6, 0, Source);  // reaches past the right edge: clipped
  EXPECT_EQ(B.Canvas().Get_Pixel(6, 0), Colours::Red);
  EXPECT_EQ(B.Canvas().Get_Pixel(7, 0), Colours::Blue);
  Source.Transparent = false;
  B.Canvas().Draw(6, 0, Source);
  EXPECT_EQ(B.Canvas().Get_Pixel(7, 0), Colours::Black);

  // Within one bitmap: the part is read before it is overwritten.
  TBitmap Self(4, 1);
  Self.Canvas().Set_Pixel(0, 0, Colours::Red);
  Self.Canvas().Set_Pixel(1, 0, Colours::Lime);
  // Source and target overlap at x 1. Copying pixel by pixel from the left would overwrite the
  // lime with red before it was read, and x 2 would turn red as well.
  Self.Canvas().Copy_Rect(TRect{1, 0, 3, 1}, Self.Canvas(), TRect{0, 0, 2, 1});
  EXPECT_EQ(Self.Canvas().Get_Pixel(1, 0), Colours::Red);
  EXPECT_EQ(Self.Canvas().Get_Pixel(2, 0), Colours::Lime);
}

TEST_F(Canvas, SizesAndLoading) {
  TBitmap B(4, 4);
  B.Canvas().Set_Pixel(1, 1, Colours::Red);
  // Set_Size keeps the part common to both sizes and makes the new area black, whereas
  // Reset_Bitmap below starts again from an empty picture.
  B.Set_Size(6, 2);
  EXPECT_EQ(B.Width(), 6);
  EXPECT_EQ(B.Canvas().Get_Pixel(1, 1), Colours::Red);  // kept
  EXPECT_EQ(B.Canvas().Get_Pixel(5, 1), Colours::Black);
  Reset_Bitmap(&B, 3, 5);
  EXPECT_EQ(B.Width(), 3);
  EXPECT_EQ(B.Height(), 5);
  EXPECT_EQ(B.Canvas().Get_Pixel(1, 1), Colours::Black);  // dropped
  Reset_Bitmap(&B, 0, 0);
  EXPECT_TRUE(B.Empty());
  B.Canvas().Fill_Rect(TRect{0, 0, 5, 5});  // drawing on nothing does nothing
  EXPECT_EQ(B.Canvas().Get_Pixel(0, 0), Invalid_Colour);

  TTemp_Folder Temp;
  QImage Picture(3, 2, QImage::Format_RGB32);
  Picture.fill(Qt::black);
  Picture.setPixel(2, 1, qRgb(0x10, 0x20, 0x30));
  // QImage does not make missing folders when saving, so they must exist first.
  Temp.Make_Folder("Pictures/Game");
  ASSERT_TRUE(Picture.save(QString::fromStdString(Temp.Path() + "Pictures/Game/General.bmp"), "BMP"));
  TBitmap Loaded;
  ASSERT_TRUE(Loaded.Load_From_File(Temp.Path() + "pictures\\game\\general.bmp"));
  EXPECT_EQ(Loaded.Width(), 3);
  // A TColour holds red in its lowest byte and blue in its third, so red 0x10, green 0x20 and blue
  // 0x30 read as 0x302010.
  EXPECT_EQ(Loaded.Canvas().Get_Pixel(2, 1), 0x302010u);
  // This makes a second, lower-case folder beside Pictures/Game. The load that relies on ignoring
  // case comes before it, because afterwards the lower-case path exists as written.
  Temp.Write("pictures/game/broken.bmp", "BM not really");
  EXPECT_FALSE(Loaded.Load_From_File(Temp.Path() + "pictures\\game\\broken.bmp"));
  EXPECT_FALSE(Loaded.Load_From_File(Temp.Path() + "pictures\\game\\missing.bmp"));
  // Neither a damaged nor a missing file disturbs the picture already loaded.
  EXPECT_EQ(Loaded.Canvas().Get_Pixel(2, 1), 0x302010u);  // unchanged
}

TEST_F(Canvas, SheetCells) {
  // A sheet of 3 x 2 cells of 2 x 2, each cell filled with its own colour.
  TBitmap Sheet(6, 4);
  for (int32_t N = 0; N < 6; ++N) {
    // Numbered from 1 so that cell 0 also gets a colour of its own, different from an undrawn
    // bitmap.
    Sheet.Canvas().Brush.Colour = static_cast<TColour>(N + 1);
    // Cells are numbered along each row first: number 5 is in column 2 of row 1, so its corner is
    // at (4, 2).
    Sheet.Canvas().Fill_Rect(Bounds(N % 3 * 2, N / 3 * 2, 2, 2));
  }
  for (int32_t N : {0, 2, 3, 5}) {
    TBitmap B(2, 2);
    Draw_Sheet_Cell(B.Canvas(), 0, 0, Sheet, 2, 2, 3, N, false);
    EXPECT_EQ(B.Canvas().Get_Pixel(1, 1), static_cast<TColour>(N + 1)) << N;
  }
  // No whole cell in a row, a sheet that failed to load, or a negative
  // number: nothing is drawn (and nothing is divided by zero).
  TBitmap Empty;
  TBitmap B(2, 2);
  // A cell 8 wide does not fit a sheet 6 wide, so the count per row is 0 and must not be used as a
  // divisor.
  Draw_Sheet_Cell(B.Canvas(), 0, 0, Sheet, 8, 2, 0, 1, false);
  Draw_Sheet_Cell(B.Canvas(), 0, 0, Empty, 2, 2, 0, 0, true);
  Draw_Sheet_Cell(B.Canvas(), 0, 0, Sheet, 2, 2, 3, -1, false);
  EXPECT_EQ(B.Canvas().Get_Pixel(0, 0), Colours::Black);
}

TEST_F(Canvas, ChangesAreReported) {
  TBitmap B(20, 20);
  std::vector<TRect> Changes;
  B.Canvas().On_Change = [&](const TRect& R) { Changes.push_back(R); };
  B.Canvas().Fill_Rect(TRect{2, 3, 5, 7});
  B.Canvas().Set_Pixel(30, 30, Colours::Red);  // outside: no change
  // Exactly one report is expected, from the fill and with its own rectangle; the pixel at (30,
  // 30) lies outside the 20 x 20 bitmap and must not add another.
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].Left, 2);
  EXPECT_EQ(Changes[0].Bottom, 7);
}
