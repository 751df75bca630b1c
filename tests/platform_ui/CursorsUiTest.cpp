/*
 * Loads a folder holding one cursor file and checks that its hot spot, size and transparent pixels
 * survive, and that numbers without a cursor, or any asked for after unloading, give the arrow.
 */
#include "platform/Cursors.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "platform/CursorBytes.h"
#include "platform/QtBridge.h"
#include "platform/TempFolder.h"

TEST(GameCursors, CursorsKeepTheHotSpotOfTheirFile) {
  TTemp_Folder Temp;
  Temp.Write("pictures/game/normal.cur", Cross_Cursor().File());
  // The backslashes must lead to the folder written above with forward slashes.
  ASSERT_EQ(Load_Game_Cursors(Temp.Path() + "pictures\\game\\"), 1);
  const QCursor Normal = Game_Cursor(998);
  EXPECT_EQ(Normal.shape(), Qt::BitmapCursor);
  EXPECT_EQ(Normal.hotSpot(), QPoint(5, 3));
  const QImage Shape = Normal.pixmap().toImage();
  ASSERT_EQ(Shape.size(), QSize(8, 8));
  EXPECT_EQ(qAlpha(Shape.pixel(0, 0)), 0);  // the screen shows through
  EXPECT_EQ(Shape.pixel(5, 0), qRgba(255, 255, 255, 255));
  // A number without a file keeps the system's arrow.
  EXPECT_EQ(Game_Cursor(988).shape(), Qt::ArrowCursor);
  Unload_Game_Cursors();
  EXPECT_EQ(Game_Cursor(998).shape(), Qt::ArrowCursor);
}
