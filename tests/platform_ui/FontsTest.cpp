/*
 * Checks the way from the game's font names and point sizes to real Qt fonts, and that text
 * measured on a canvas agrees with Qt's metrics. A loading test prepares a temporary folder, loads
 * from its fonts subfolder, converts a TFont and inspects what Qt resolved. The loaded faces are
 * kept behind free functions and not in an object, so the fixture unloads them after each test.
 */
#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <filesystem>

#include "platform/Canvas.h"
#include "platform/QtBridge.h"
#include "platform/TempFolder.h"

namespace {

class Fonts : public ::testing::Test {
protected:
  void TearDown() override { Unload_Game_Fonts(); }
};

TFont Font(const std::string& Face, int32_t Points) {
  TFont F;
  F.Name = Face;
  F.Set_Size(Points);
  return F;
}

}  // namespace

TEST_F(Fonts, PointsArePixelsOfA96DpiScreen) {
  // Points * 96 / 72, rounded to nearest: 10 gives 13.33 and so 13, 8 gives 10.67 and so 11. Zero
  // and negative sizes end at 1, since Qt accepts only pixel sizes above 0.
  const std::vector<std::pair<int32_t, int32_t>> Cases = {{10, 13}, {8, 11}, {6, 8}, {12, 16}, {0, 1}, {-3, 1}};
  for (const auto& [Points, Pixels] : Cases) EXPECT_EQ(Font_Pixel_Size(Points), Pixels) << Points;
}

TEST_F(Fonts, GameFacesResolveToTheReplacementAtFixedPixelSizes) {
  ASSERT_TRUE(std::filesystem::exists(Replacement_Font_File())) << "install fonts-dejavu-extra";
  TTemp_Folder Temp;
  // The folder holds no fonts, yet loading succeeds by way of the replacement.
  ASSERT_TRUE(Load_Game_Fonts(Temp.Path() + "fonts\\"));
  const std::vector<std::pair<TFont, int32_t>> Cases = {
      {Font("Futurist Medium", 10), 13},
      {Font("Futurist small", 8), 11},
      {Font("Small Fonts", 6), 8},
      {Font("Orq Text Button", 12), 16},
  };
  for (const auto& [Game_Font, Pixels] : Cases) {
    SCOPED_TRACE(Game_Font.Name);
    EXPECT_EQ(Mapped_Font_Face(Game_Font.Name), "DejaVu Sans Condensed");
    const QFont Q = To_QFont(Game_Font);
    const QFontInfo Info(Q);
    EXPECT_EQ(Info.family().toStdString(), "DejaVu Sans Condensed");
    EXPECT_EQ(Info.pixelSize(), Pixels);
    // The strategy is a set of flags, so the one bit is masked out before comparing.
    EXPECT_EQ(Q.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    // Heights are cell heights, widths advances.
    TBitmap B(1, 1);
    B.Canvas().Font = Game_Font;
    EXPECT_EQ(B.Canvas().Text_Height("Ag"), QFontMetrics(Q).height());
    EXPECT_EQ(B.Canvas().Text_Width("Ag"), QFontMetrics(Q).horizontalAdvance("Ag"));
  }
  // A face that is not the game's maps to the empty string.
  EXPECT_EQ(Mapped_Font_Face("Arial"), "");

  // A cell height asks for the largest size whose cell fits it.
  TFont Tall = Font("Orq Text Button", 12);
  // The height takes over from the 12 points, which alone would give 16 pixels. The checks below
  // close in from both sides: this size fits in 24, one pixel more does not.
  Tall.Height = 24;
  const QFont Q = To_QFont(Tall);
  EXPECT_LE(QFontMetrics(Q).height(), 24);
  QFont Larger = Q;
  Larger.setPixelSize(Q.pixelSize() + 1);
  EXPECT_GT(QFontMetrics(Larger).height(), 24);
}

TEST_F(Fonts, TheGamesOwnFontFileIsLoadedInstead) {
  TTemp_Folder Temp;
  // Created with a capital F but loaded as "fonts\\": the loader must cope with the case and the
  // backslash on a case-sensitive file system.
  Temp.Make_Folder("Fonts");
  // Any font file will do; this one's face differs from the replacement.
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", Temp.Path() + "Fonts/FutMed.fon");
  // One bad file must neither fail the load nor disturb the good one.
  Temp.Write("Fonts/orqtxbtn.fon", "not a font");
  ASSERT_TRUE(Load_Game_Fonts(Temp.Path() + "fonts\\"));
  EXPECT_EQ(Mapped_Font_Face("Futurist Medium"), "DejaVu Serif");
  EXPECT_EQ(QFontInfo(To_QFont(Font("Futurist Medium", 10))).family().toStdString(), "DejaVu Serif");
  EXPECT_EQ(Mapped_Font_Face("Orq Text Button"), "DejaVu Sans Condensed");  // unreadable: the replacement
  EXPECT_EQ(Mapped_Font_Face("Futurist small"), "DejaVu Sans Condensed");
  Unload_Game_Fonts();
  EXPECT_EQ(Mapped_Font_Face("Futurist Medium"), "");
}
