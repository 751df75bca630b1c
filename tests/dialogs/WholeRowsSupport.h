#pragma once
// Whether a list shows whole rows only: its grid holds a whole number of
// default-height rows within the room its dialog gave it, and a row of its
// own height that the grid's bottom cuts is drawn blank, wherever the list
// is scrolled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <algorithm>

#include "interface/OrqList.h"
#include "interface/SkinnedDrawGrid.h"
#include "interface/UiTestSupport.h"

namespace Whole_Rows {

// Non-black pixels of the grid's picture from row Top down to its bottom.
inline int32_t Ink_Below(const QImage& Grid, int32_t Top) {
  int32_t Count = 0;
  for (int32_t Y = std::max(0, Top); Y < Grid.height(); ++Y)
    for (int32_t X = 0; X < Grid.width(); ++X)
      if ((Grid.pixel(X, Y) & 0xFFFFFF) != 0) ++Count;
  return Count;
}

// The rows from the list's top row as it shows them now: the first one the
// grid's bottom cuts (it must show nothing) and all above it (whole).
inline void Expect_No_Cut_Row_Shown(TOrqList& List) {
  QApplication::processEvents();
  const QImage Grid = List.Grid()->grab().toImage();
  const int32_t Bottom = List.Grid()->height();
  for (int32_t Row = List.Get_Top_Row(); Row < List.Get_Row_Count(); ++Row) {
    const TRect Cell = List.Grid()->CellRect(0, Row);
    if (Cell.Bottom <= Bottom) continue;
    if (Row == List.Get_Top_Row()) return;  // a top row taller than the list
    EXPECT_EQ(Ink_Below(Grid, Cell.Top), 0) << "row " << Row << " from " << Cell.Top << " is cut at " << Bottom
                                            << " with the list's top at row " << List.Get_Top_Row();
    return;
  }
}

// Expects List, given Room pixels of height by its dialog, to end at the
// bottom of its last whole default-height row, and to show no cut row from
// the top to the bottom of its scrolling.
inline void Expect_Whole_Rows(TOrqList& List, int32_t Room) {
  const int32_t Row_Height = List.Get_Row_Height();
  ASSERT_GT(Row_Height, 0);
  EXPECT_EQ(List.Grid()->height() % Row_Height, 0) << "the grid's height " << List.Grid()->height();
  EXPECT_LE(List.height(), Room) << "the list keeps within its room";
  EXPECT_GT(List.height() + Row_Height, Room) << "no room for a whole row is lost";
  List.Scroll_To_Top();
  Expect_No_Cut_Row_Shown(List);
  for (int32_t Step = 0; Step < List.Get_Row_Count(); ++Step) {
    const int32_t Top = List.Get_Top_Row();
    bool Handled = false;
    List.Mouse_Wheel(&List, TShiftState{}, -120, TPoint{0, 0}, Handled);
    if (List.Get_Top_Row() == Top) break;
    Expect_No_Cut_Row_Shown(List);
  }
  List.Scroll_To_Top();
}

}  // namespace Whole_Rows
