#pragma once
// Clicks on the parts of the command dialogs: a row of the full-size
// dialogs' button column and a row of a skinned list.
#include <QApplication>
#include <QMouseEvent>

#include "interface/DlgBaseMain.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/SkinnedDrawGrid.h"
#include "interface/UiTestSupport.h"

namespace Dialog_Test {

// Row 1..14 of the column (31 pixels a row).
inline void Click_Column_Row(TDlg_Base_Main& Dialog, int Row) {
  const int Y = (Row - 1) * 31 + 15;
  Ui_Test::Press(&Dialog.Get_Buttons(), 90, Y);
  Ui_Test::Release(&Dialog.Get_Buttons(), 90, Y);
}

// A left click at height Y of the list's grid.
inline void Click_List_At(TOrqList& List, int Y, int X = 30) {
  QWidget* Grid = List.Grid();
  const QPointF Pos(X, Y);
  QMouseEvent Down(QEvent::MouseButtonPress, Pos, Grid->mapToGlobal(Pos), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Grid, &Down);
  QMouseEvent Up(QEvent::MouseButtonRelease, Pos, Grid->mapToGlobal(Pos), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(Grid, &Up);
}

// The top of row Row (from 0) of the list's grid, scrolled into view.
inline int Row_Top(TOrqList& List, int Row) {
  if (Row < List.Get_Top_Row() || Row >= List.Get_Top_Row() + List.Get_Visible_Rows()) List.Set_Top_Row(Row);
  int Y = 0;
  for (int R = List.Get_Top_Row(); R < Row; ++R) Y += List.Grid()->RowHeights(R);
  return Y;
}

inline void Click_List_Row(TOrqList& List, int Row) { Click_List_At(List, Row_Top(List, Row) + 2); }

}  // namespace Dialog_Test
