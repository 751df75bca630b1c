// The construction queue editor's item box over the movement world's real
// designs and a colony of the player.
#include <gtest/gtest.h>

#include "empires/ConstructionQueue.h"
#include "foundation/VehicleDesigns.h"
#include "interface/MainWindowWorld.h"
#include "reports/OrqQueueItemDescr.h"
#include "reports/ReportDrawing.h"

namespace {

using main_window_test::Shots;
using namespace ship_test;

class Queue_Item_Box : public main_window_test::Main_Window_World {
protected:
  // True when some pixel of the rows Top..Bottom (inside the frame) is not black.
  static bool Drawn_Between(const TBitmap& Picture, int32_t Top, int32_t Bottom) {
    for (int32_t Y = Top; Y < Bottom; ++Y)
      for (int32_t X = 2; X < Picture.Width() - 2; ++X)
        if (Picture.Canvas().Get_Pixel(X, Y) != Colours::Black) return true;
    return false;
  }
  static bool Same(const TBitmap& A, const TBitmap& B) {
    for (int32_t Y = 0; Y < A.Height(); ++Y)
      for (int32_t X = 0; X < A.Width(); ++X)
        if (A.Canvas().Get_Pixel(X, Y) != B.Canvas().Get_Pixel(X, Y)) return false;
    return true;
  }
};

TEST_F(Queue_Item_Box, TheTimeLineOnlyWithALocationAndADisabledBoxShowsOnlyItsFrame) {
  TPlanet& Colony = Own_Colony(44);
  ASSERT_NE(Colony.Get_Construction_Queue(), nullptr);
  TOrqQueueItemDescr Box(Main);
  EXPECT_EQ(Box.width(), 200);
  EXPECT_EQ(Box.height(), 120);
  Box.Show_Item(Queue_Item_Vehicle, Frigate_Design, 1, false);
  TBitmap Without(200, 120);
  Box.Draw(Without);
  EXPECT_TRUE(Drawn_Between(Without, 4, 40));
  EXPECT_FALSE(Drawn_Between(Without, 100, 117));
  Box.Set_Location(&Colony);
  TBitmap With(200, 120);
  Box.Draw(With);
  EXPECT_TRUE(Drawn_Between(With, 100, 117));
  EXPECT_TRUE(With.Save_To_Png(Shots + "queue_item_box.png"));

  // disabled: the dark frame alone, as an empty disabled box
  Box.setEnabled(false);
  TBitmap Disabled(200, 120);
  Box.Draw(Disabled);
  EXPECT_EQ(Disabled.Canvas().Get_Pixel(0, 60), Report_Colours::Disabled_Frame);
  EXPECT_FALSE(Drawn_Between(Disabled, 2, 118));
  // an empty enabled box: frame only too
  Box.setEnabled(true);
  Box.Show_Item(Queue_Item_Vehicle, 0, 0, false);
  TBitmap Empty(200, 120);
  Box.Draw(Empty);
  EXPECT_EQ(Empty.Canvas().Get_Pixel(0, 60), Report_Colours::Frame);
  EXPECT_FALSE(Drawn_Between(Empty, 2, 118));
}

TEST_F(Queue_Item_Box, TimeTexts) {
  EXPECT_EQ(Get_Turns_Text(0), "0.1 years");
  EXPECT_EQ(Get_Turns_Text(9999), "Never");
  EXPECT_EQ(Get_Turns_Text(20000), "Never");
}

TEST_F(Queue_Item_Box, ADesignTheEmpireCannotBuildSaysSo) {
  // owned by an empire outside the game: nothing it needs is researched
  TVehicle_Design Draft;
  Draft.Set_Owner(static_cast<uint8_t>(Empire_Count + 1));
  Draft.Set_Name("Dream");
  Draft.Set_Vehicle_Size(Frigate_Hull);
  const uint16_t Dream = Vehicle_Designs.Append_Design(Draft).Get_Id();
  TOrqQueueItemDescr Box(Main);
  Box.Show_Item(Queue_Item_Vehicle, Frigate_Design, 1, false);
  TBitmap Buildable(200, 120);
  Box.Draw(Buildable);
  ASSERT_TRUE(Vehicle_Designs.Get_Design(Frigate_Design)->Is_Buildable());
  EXPECT_FALSE(Drawn_Between(Buildable, 50, 62));
  ASSERT_FALSE(Vehicle_Designs.Get_Design(Dream)->Is_Buildable());
  Box.Show_Item(Queue_Item_Vehicle, Dream, 1, false);
  TBitmap Unbuildable(200, 120);
  Box.Draw(Unbuildable);
  EXPECT_TRUE(Drawn_Between(Unbuildable, 50, 62));
}

}  // namespace
