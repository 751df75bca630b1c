/*
 * Checks the shared picture sheets and the routines that copy cells out of them. Bitmaps() is one
 * global object holding the sheets, their column counts and the picture cache, and the drawing
 * routines read it, so a test prepares that state before it draws. Many tests paint a sheet whose
 * pixel colours encode their own position; after a draw, Source_At tells from the target which
 * source pixel arrived there. Messages meant for the player are read from the headless log.
 */
#include "interface/GameBitmaps.h"

#include <gtest/gtest.h>

#include <QImage>

#include "foundation/Globals.h"
#include "interface/InterfaceTestSupport.h"
#include "platform/TempFolder.h"

namespace {

// A solid 36 x 36 picture.
void Fill_Picture(TBitmap& Picture, TColour Colour) {
  // Clear gives the bitmap its size, so it must come before the fill. The size is that of one
  // cache cell.
  Picture.Clear(36, 36);
  Picture.Canvas().Brush.Colour = Colour;
  Picture.Canvas().Fill_Rect(TRect{0, 0, 36, 36});
}

using GameBitmapsTest = TPicture_Test;

}  // namespace

TEST_F(GameBitmapsTest, CacheSlotsFillRowsOfTwentyAndGrowTheSheetDownward) {
  TBitmap Picture;
  Fill_Picture(Picture, Colours::Red);
  // Takes slot 0. A slot's place is x = slot % 20 * 36 and y = slot / 20 * 36, which makes the
  // sheet 20 * 36 = 720 wide from the first picture on.
  Bitmaps().Cache_Picture(3, 2, Picture);
  int32_t X = -1, Y = -1;
  Bitmaps().Get_Cached_Picture_Pos(3, 2, X, Y);
  EXPECT_TRUE(Bitmaps().Is_Picture_Cached(3, 2));
  EXPECT_EQ(X, 0);
  EXPECT_EQ(Y, 0);
  EXPECT_EQ(Bitmaps().Picture_Cache.Width(), 720);
  EXPECT_EQ(Bitmaps().Picture_Cache.Height(), 36);

  // These nineteen use another group, so the pair cached first is not repeated; they fill slots 1
  // to 19 and complete the row.
  for (int32_t I = 1; I <= 19; ++I) Bitmaps().Cache_Picture(I, 5, Picture);
  EXPECT_EQ(Bitmaps().Picture_Cache.Height(), 36);
  Fill_Picture(Picture, Colours::Lime);
  // Slot 20 gives x = 0 and y = 36, so the sheet must grow to 72. The pixel checks below show that
  // growing keeps the first row's pictures.
  Bitmaps().Cache_Picture(4, 1, Picture);  // the 21st
  EXPECT_EQ(Bitmaps().Picture_Cache.Width(), 720);
  EXPECT_EQ(Bitmaps().Picture_Cache.Height(), 72);
  Bitmaps().Get_Cached_Picture_Pos(4, 1, X, Y);
  EXPECT_EQ(X, 0);
  EXPECT_EQ(Y, 36);
  EXPECT_EQ(Bitmaps().Picture_Cache.Canvas().Get_Pixel(35, 71), Colours::Lime);
  EXPECT_EQ(Bitmaps().Picture_Cache.Canvas().Get_Pixel(0, 0), Colours::Red);

  // Caching a pair again takes a new slot; the old picture stays in the sheet.
  Bitmaps().Cache_Picture(3, 2, Picture);
  // This is slot 21: 21 % 20 * 36 = 36 across and one row down.
  Bitmaps().Get_Cached_Picture_Pos(3, 2, X, Y);
  EXPECT_EQ(X, 36);
  EXPECT_EQ(Y, 36);
  EXPECT_EQ(Bitmaps().Picture_Cache.Canvas().Get_Pixel(0, 0), Colours::Red);

  // Nothing cached there, or indexes below 1: slot 0's position.
  for (const auto& [Index, Group] : {std::pair{7, 2}, std::pair{1, 9}, std::pair{0, 2}, std::pair{3, 0}}) {
    // A position of 0, 0 is also the true place of slot 0, so a caller must ask Is_Picture_Cached
    // to tell a missing picture from the first one.
    Bitmaps().Get_Cached_Picture_Pos(Index, Group, X, Y);
    EXPECT_FALSE(Bitmaps().Is_Picture_Cached(Index, Group)) << Index << ", " << Group;
    EXPECT_EQ(X, 0);
    EXPECT_EQ(Y, 0);
  }

  // Clearing drops the sheet, the count and the recorded pairs together, so the next picture
  // starts again at slot 0.
  Bitmaps().Clear_Picture_Cache();
  EXPECT_FALSE(Bitmaps().Is_Picture_Cached(3, 2));
  EXPECT_EQ(Bitmaps().Cache_Count, 0);
  EXPECT_TRUE(Bitmaps().Picture_Cache.Empty());
  Bitmaps().Cache_Picture(9, 9, Picture);
  Bitmaps().Get_Cached_Picture_Pos(9, 9, X, Y);
  EXPECT_EQ(X + Y, 0);
}

TEST_F(GameBitmapsTest, LoadingSheetsRecordsColumnsAndReportsAMissingFile) {
  TProgram_Folder_Scope Folder;
  // Columns are whole cells of 36: 100 / 36 gives 2 with 28 pixels over, and the planets sheet of
  // 30 gives 0. A sheet too narrow for one cell still loads.
  Folder.Write_Picture("pictures/components/components.bmp", 100, 72);
  Folder.Write_Picture("pictures/planets/planets.bmp", 30, 36);

  EXPECT_TRUE(Bitmaps().Load_Bitmap(1));
  EXPECT_EQ(Bitmaps().Components.Width(), 100);
  EXPECT_EQ(Bitmaps().Component_Columns, 2);
  EXPECT_TRUE(Bitmaps().Load_Bitmap(3));
  EXPECT_EQ(Bitmaps().Planet_Columns, 0);

  // Kinds outside 1..25 do nothing.
  EXPECT_TRUE(Bitmaps().Load_Bitmap(26));
  EXPECT_TRUE(Bitmaps().Load_Bitmap(0));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());

  // No general sheet was written to the folder, so the load fails with one message naming the full
  // path, and the sheet stays empty.
  EXPECT_FALSE(Bitmaps().Load_Bitmap(4));
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text,
            "Unable to load \"" + Program_Folder + "pictures/game/general.bmp\".");
  EXPECT_TRUE(Bitmaps().General.Empty());
}

TEST_F(GameBitmapsTest, IconsComeFromTheirPlacesInTheGeneralSheet) {
  Fill_Position_Sheet(Bitmaps().General, 400, 176);
  struct TCase {
    const char* Name;
    void (*Draw)(TCanvas&);
    TPoint Source;
  };
  // The lambdas capture nothing, so they fit the plain function pointer in TCase. Kind icons do
  // not lie in number order: 4 is at x 0, 5 at 16 and 1 at 32. Status icons are 20 pixels apart;
  // 19 stands at x 360, and 20 wraps to x 0 one row lower, at y 156.
  const TCase Cases[] = {
      {"kind 1", [](TCanvas& C) { Draw_Kind_Icon(C, 1, 0, 0); }, {32, 0}},
      {"kind 4", [](TCanvas& C) { Draw_Kind_Icon(C, 4, 0, 0); }, {0, 0}},
      {"kind 5", [](TCanvas& C) { Draw_Kind_Icon(C, 5, 0, 0); }, {16, 0}},
      {"status 19", [](TCanvas& C) { Draw_Status_Icon(C, 19, 0, 0, false); }, {360, 136}},
      {"status 20", [](TCanvas& C) { Draw_Status_Icon(C, 20, 0, 0, false); }, {0, 156}},
      {"status 21", [](TCanvas& C) { Draw_Status_Icon(C, 21, 0, 0, true); }, {20, 156}},
      {"small 2", [](TCanvas& C) { Draw_Small_Icon(C, 2, 0, 0); }, {190, 0}},
      {"small lower 1", [](TCanvas& C) { Draw_Small_Icon_Lower(C, 1, 0, 0); }, {177, 15}},
      {"tiny 3", [](TCanvas& C) { Draw_Tiny_Icon(C, 3, 0, 0); }, {258, 16}},
  };
  for (const TCase& Case : Cases) {
    // A fresh target for each case, so an icon that draws nothing cannot pass on the pixels of the
    // one before.
    TBitmap Target(40, 40);
    Case.Draw(Target.Canvas());
    EXPECT_EQ(Source_At(Target.Canvas(), 0, 0), Case.Source) << Case.Name;
  }
  // Only the icon's own size is copied.
  TBitmap Target(40, 40);
  // The tiny icon is 12 x 8, so 11, 7 is its last pixel and the neighbours to the right and below
  // stay black.
  Draw_Tiny_Icon(Target.Canvas(), 1, 0, 0);
  EXPECT_TRUE(Is_Position_Colour(Target.Canvas().Get_Pixel(11, 7)));
  EXPECT_EQ(Target.Canvas().Get_Pixel(12, 7), Colours::Black);
  EXPECT_EQ(Target.Canvas().Get_Pixel(11, 8), Colours::Black);
}

TEST_F(GameBitmapsTest, SheetCellsAreFoundRowByRowAndNarrowOrMissingSheetsDrawNothing) {
  Fill_Position_Sheet(Bitmaps().Components, 108, 72);
  // Load_Bitmap would record the columns, but these sheets are painted directly, so the counts are
  // set by hand to match: 108 / 36 = 3 and 72 / 36 = 2.
  Bitmaps().Component_Columns = 3;
  Fill_Position_Sheet(Bitmaps().Planets, 72, 72);
  Bitmaps().Planet_Columns = 2;
  TBitmap Target(40, 40);
  // Number 5 is the fifth cell: 5 - 1 = 4, then 4 % 3 = 1 across and 4 / 3 = 1 down, which is 36,
  // 36.
  Draw_Component_Picture(Target.Canvas(), 0, 0, 5, false);  // counted from 1
  EXPECT_EQ(Source_At(Target.Canvas(), 0, 0), (TPoint{36, 36}));
  // Here the picture number comes before the position. Number 3 is the fourth cell: 3 % 2 = 1
  // across and 3 / 2 = 1 down.
  Draw_Planet_Picture(Target.Canvas(), 3, 0, 0, true);  // counted from 0
  EXPECT_EQ(Source_At(Target.Canvas(), 0, 0), (TPoint{36, 36}));

  // A components sheet narrower than one cell has no column: nothing is drawn.
  Fill_Position_Sheet(Bitmaps().Facilities, 30, 72);
  // With 0 columns a cell cannot be worked out by division, so the routine has to stop before
  // that.
  Bitmaps().Facility_Columns = 0;
  TBitmap Blank(40, 40);
  Draw_Facility_Picture(Blank.Canvas(), 0, 0, 1, false);
  Draw_Component_Picture(Blank.Canvas(), 0, 0, 0, false);
  // Planet_Columns is still 2, so the empty sheet itself must stop the drawing.
  Bitmaps().Planets.Clear(0, 0);
  Draw_Planet_Picture(Blank.Canvas(), 0, 0, 0, false);
  Draw_Group_Picture(Blank.Canvas(), 0, 0, false, 1, 0);
  Draw_Empire_Flag(Blank.Canvas(), 0, 0, 1, true);
  EXPECT_EQ(Blank.Canvas().Get_Pixel(0, 0), Colours::Black);
  EXPECT_EQ(Blank.Canvas().Get_Pixel(20, 20), Colours::Black);
}

TEST_F(GameBitmapsTest, RotationSamplesTheSourceAsTurnedAboutTheCentre) {
  TBitmap Source;
  Fill_Position_Sheet(Source, 80, 40);
  // The part starts away from 0, 0, so a routine that ignored the offset would read the wrong
  // pixels. It spans x 40 to 75 and y 4 to 39.
  const int32_t Sx = 40, Sy = 4;  // a 36 x 36 part away from the sheet's corner
  struct TCase {
    int32_t Angle;
    TPoint (*Expected)(int32_t Px, int32_t Py);
  };
  // Each function gives the source pixel for a target pixel, turned about the centre at 17.5. At
  // 90 degrees the target's 35, 0 comes from 0, 0, so positive angles turn clockwise. At 180
  // degrees 7, 30 comes from 28, 5.
  const TCase Cases[] = {
      {0, [](int32_t Px, int32_t Py) { return TPoint{Px, Py}; }},
      {180, [](int32_t Px, int32_t Py) { return TPoint{35 - Px, 35 - Py}; }},
      {90, [](int32_t Px, int32_t Py) { return TPoint{Py, 35 - Px}; }},
      {-90, [](int32_t Px, int32_t Py) { return TPoint{35 - Py, Px}; }},
  };
  for (const TCase& Case : Cases) {
    TBitmap Target(36, 36);
    Draw_Rotated(Source, Sx, Sy, 36, 36, Target.Canvas(), 0, 0, Case.Angle, false);
    for (const auto& [Px, Py] : {std::pair{0, 0}, std::pair{35, 0}, std::pair{7, 30}, std::pair{18, 18}}) {
      const TPoint E = Case.Expected(Px, Py);
      EXPECT_EQ(Source_At(Target.Canvas(), Px, Py), (TPoint{Sx + E.X, Sy + E.Y}))
          << "angle " << Case.Angle << " at " << Px << ", " << Py;
    }
  }
  // 45 degrees: the corners fall outside the source and turn black.
  TBitmap Target(36, 36);
  // A corner is about 24.7 pixels from the centre, and at 45 degrees it falls on an axis, where
  // the source reaches just 18. The centre pixel still has a source.
  Draw_Rotated(Source, Sx, Sy, 36, 36, Target.Canvas(), 0, 0, 45, false);
  EXPECT_EQ(Target.Canvas().Get_Pixel(0, 0), Colours::Black);
  EXPECT_TRUE(Is_Position_Colour(Target.Canvas().Get_Pixel(18, 18)));
}

TEST_F(GameBitmapsTest, CachedPicturesDrawPlainOrTurned) {
  TBitmap Picture;
  Fill_Position_Sheet(Picture, 36, 36);
  Bitmaps().Cache_Picture(1, 1, Picture);
  // Both pictures are alike, and their colours encode places within the picture, not within the
  // cache sheet. Turned by 180 degrees, 5, 6 therefore reads 35 - 5 = 30 and 35 - 6 = 29.
  Bitmaps().Cache_Picture(2, 1, Picture);
  TBitmap Target(36, 36);
  Draw_Cached_Picture(Target.Canvas(), 0, 0, 1, 2, false, 0);
  EXPECT_EQ(Source_At(Target.Canvas(), 5, 6), (TPoint{5, 6}));
  Draw_Cached_Picture(Target.Canvas(), 0, 0, 1, 2, false, 180);
  EXPECT_EQ(Source_At(Target.Canvas(), 5, 6), (TPoint{30, 29}));
}

TEST_F(GameBitmapsTest, EmpireSheetsTakeLoadedPicturesAndGiveTheFlagColour) {
  TTemp_Folder Files;
  const std::string Path = Files.Path() + "group.bmp";
  QImage Image(36, 36, QImage::Format_RGB32);
  Image.fill(QColor(10, 20, 30));
  ASSERT_TRUE(Image.save(QString::fromStdString(Path), "BMP"));

  // The group sheet grows to hold the player's row.
  Load_Empire_Picture(TEmpire_Sheet::Group_Small_Pictures, 3, 4, Path);
  EXPECT_EQ(Bitmaps().Group_Pictures.Width(), 180);
  EXPECT_EQ(Bitmaps().Group_Pictures.Height(), 108);
  TBitmap Target(36, 36);
  Draw_Group_Picture(Target.Canvas(), 0, 0, false, 3, 4);
  EXPECT_EQ(Target.Canvas().Get_Pixel(35, 35), From_QRgb(QColor(10, 20, 30).rgb()));
  // A missing file throws here, unlike Load_Bitmap, which returns false and shows a message.
  EXPECT_THROW(Load_Empire_Picture(TEmpire_Sheet::Portraits, 1, 0, Files.Path() + "missing.bmp"), Exception);

  Bitmaps().Empire_Flags.Clear(100, 40);
  // Empire 2's row of the flag sheet covers y 20 to 39, so this pixel is 28 across and 13 down in
  // it. The result adds 0x2000000 to the pixel, which is why the untouched black of empire 1 gives
  // 0x2000000 and not 0.
  Bitmaps().Empire_Flags.Canvas().Set_Pixel(28, 33, 0x123456);
  EXPECT_EQ(Get_Empire_Flag_Colour(2), 0x2123456u);
  EXPECT_EQ(Get_Empire_Flag_Colour(1), 0x2000000u);
  EXPECT_EQ(Get_Empire_Sheet(TEmpire_Sheet::Main_Pictures), &Bitmaps().Empire_Flags);
}

TEST_F(GameBitmapsTest, EmpireCellsWriteTheirCountAndLeaveTheMediumFont) {
  Fill_Position_Sheet(Bitmaps().Empire_Flags, 100, 40);
  TBitmap Target(20, 20);
  // The last argument is the count. A count of 1 leaves the bare picture; 7 below is written in
  // white. Empire 2's cell comes from its row at y 20.
  Draw_Empire_Cell(Target.Canvas(), 0, 0, 2, false, 1, 0, 1);
  EXPECT_EQ(Source_At(Target.Canvas(), 0, 0), (TPoint{60, 20}));
  // Holds Target by reference, so it can be called after each draw. The first count of 0 also
  // shows that the sheet's own colours bring no white into the later count.
  const auto White_Pixels = [&] {
    int32_t Count = 0;
    for (int32_t Y = 0; Y < 20; ++Y)
      for (int32_t X = 0; X < 20; ++X) Count += Target.Canvas().Get_Pixel(X, Y) == Colours::White;
    return Count;
  };
  EXPECT_EQ(White_Pixels(), 0);
  Draw_Empire_Cell(Target.Canvas(), 0, 0, 2, false, 1, 0, 7);
  EXPECT_GT(White_Pixels(), 0);
  EXPECT_EQ(Target.Canvas().Font.Name, "Futurist Medium");
  EXPECT_EQ(Source_At(Target.Canvas(), 0, 0), (TPoint{60, 20}));
}

TEST(ColourDepth, BelowSixteenBitsTheGameRefusesToStart) {
  // This test has no fixture, so it clears the shared log itself before counting messages.
  Headless_Interface_Log().Clear();
  EXPECT_FALSE(Check_Colour_Depth(16));
  EXPECT_FALSE(Check_Colour_Depth(32));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  // True means the game must not start. Depths of 16 and more pass silently, while a refusal shows
  // exactly one message.
  EXPECT_TRUE(Check_Colour_Depth(8));
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text,
            "Korvane cannot be run in less than 16 bit color. You must reset your display to 16 bit color (or more) "
            "in your desktop's display settings.");
  EXPECT_GE(Get_Colour_Depth(), 16);
}
