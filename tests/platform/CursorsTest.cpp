/*
 * Feeds byte strings built by TCursor_Bytes to the cursor reader and compares the picture, size
 * and hot spot that come out. The refusal test starts from one good file and alters it, so each
 * failure can be put down to one change. The last test goes through a folder on disk and looks
 * cursors up by number, then unloads them so the loaded set does not outlive the test.
 */
#include "platform/Cursors.h"

#include <gtest/gtest.h>

#include "platform/CursorBytes.h"
#include "platform/TempFolder.h"

namespace {

// Pixels lie row by row from the top, each as 0xAARRGGBB. X and Y are not checked against the
// size.
uint32_t Pixel(const TCursor_Picture& P, int32_t X, int32_t Y) { return P.Pixels[static_cast<size_t>(Y) * P.Width + X]; }

}  // namespace

TEST(Cursors, ReadsPictureMaskAndHotSpot) {
  TCursor_Picture P;
  ASSERT_TRUE(Read_Cursor_File(Cross_Cursor().File(), P));
  EXPECT_EQ(P.Width, 8);
  EXPECT_EQ(P.Height, 8);
  EXPECT_EQ(P.Hot_X, 5);
  EXPECT_EQ(P.Hot_Y, 3);
  EXPECT_EQ(Pixel(P, 5, 0), 0xFFFFFFFFu);  // the cross, opaque white
  EXPECT_EQ(Pixel(P, 1, 1), 0xFF000000u);  // opaque black
  EXPECT_EQ(Pixel(P, 1, 7), 0xFF0000FFu);  // the bottom row is stored first
  EXPECT_EQ(Pixel(P, 0, 0), 0u);           // the screen shows through
  EXPECT_EQ(Pixel(P, 7, 7), 0u);
}

TEST(Cursors, ReadsEveryDepth) {
  for (uint16_t Bits : {1, 8, 24, 32}) {
    SCOPED_TRACE(Bits);
    TCursor_Bytes C;
    C.Bits = Bits;
    C.Width = 3;  // rows padded to four bytes
    C.Height = 2;
    C.Hot_X = 2;
    C.Hot_Y = 1;
    // Below 24 bits a pixel is a palette index, so 1 picks the second palette entry; above that it
    // is the colour itself. Both ways must read back as 0x123456. At 32 bits the stored top byte
    // is 0, yet the pixel is expected opaque, because the mask decides.
    const uint32_t Light = Bits <= 8 ? 1 : 0x123456;
    C.Palette = {0x000000, 0x123456};
    C.Pixels = {Light, 0, 0, 0, 0, Light};
    C.Screen = {false, false, true, false, false, false};
    TCursor_Picture P;
    ASSERT_TRUE(Read_Cursor_File(C.File(), P));
    EXPECT_EQ(P.Hot_X, 2);
    EXPECT_EQ(P.Hot_Y, 1);
    EXPECT_EQ(Pixel(P, 0, 0), 0xFF123456u);
    EXPECT_EQ(Pixel(P, 2, 1), 0xFF123456u);
    EXPECT_EQ(Pixel(P, 1, 1), 0xFF000000u);
    EXPECT_EQ(Pixel(P, 2, 0), 0u);
  }
}

TEST(Cursors, Refuses) {
  const std::string Good = Cross_Cursor().File();
  auto Changed = [&](size_t At, char Value) {
    std::string B = Good;
    B[At] = Value;
    return B;
  };
  // The picture starts at byte 22, after a 6-byte header and one 16-byte entry, so 22 + 8 is the
  // stored height. That is 16 for 8 rows, as it counts picture and mask together. Setting byte 5
  // to 0x10 makes the entry count 0x1001, or 4097.
  const std::vector<std::pair<const char*, std::string>> Cases = {
      {"empty", ""},
      {"an icon, not a cursor", Changed(2, 1)},
      {"no pictures", Changed(4, 0)},
      {"more entries than bytes", Changed(5, 0x10)},
      {"offset beyond the file", Changed(21, 0x40)},
      {"picture cut short", Good.substr(0, Good.size() - 1)},
      {"16 bits per pixel", Changed(22 + 14, 16)},
      {"compressed", Changed(22 + 16, 1)},
      {"odd stored height", Changed(22 + 8, 15)},
      {"zero width", Changed(22 + 4, 0)},
      {"header too short", Changed(22, 12)},
  };
  for (const auto& [Name, Bytes] : Cases) {
    TCursor_Picture P;
    P.Hot_X = 77;
    EXPECT_FALSE(Read_Cursor_File(Bytes, P)) << Name;
    EXPECT_EQ(P.Hot_X, 77) << Name;  // untouched
  }
}

TEST(Cursors, GameCursorsLoadByNumberFromThePicturesFolder) {
  TTemp_Folder Temp;
  Temp.Write("pictures/game/Normal.cur", Cross_Cursor().File());
  TCursor_Bytes Target = Cross_Cursor();
  Target.Hot_X = 1;
  Target.Hot_Y = 6;
  Temp.Write("pictures/game/target.cur", Target.File());
  Temp.Write("pictures/game/select.cur", "not a cursor");
  // Two of the three files load: the text in select.cur is refused without stopping the others.
  EXPECT_EQ(Load_Game_Cursors(Temp.Path() + "pictures\\game\\"), 2);
  ASSERT_NE(Game_Cursor_Picture(998), nullptr);
  EXPECT_EQ(Game_Cursor_Picture(998)->Hot_X, 5);
  ASSERT_NE(Game_Cursor_Picture(997), nullptr);
  EXPECT_EQ(Game_Cursor_Picture(997)->Hot_Y, 6);
  EXPECT_FALSE(Game_Cursor_Loaded(999));  // unreadable: keeps the system's
  EXPECT_FALSE(Game_Cursor_Loaded(988));  // missing
  Unload_Game_Cursors();
  EXPECT_FALSE(Game_Cursor_Loaded(998));
}
