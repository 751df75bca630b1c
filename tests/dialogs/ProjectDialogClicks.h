#pragma once
// Clicks a player makes on the research and intelligence dialogs: a row
// of the group list by its item id, a cell of the projects panel, a row
// of the button column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "interface/DlgBaseMain.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"

namespace Ui_Test {

// A left or right click on the row of the item, scrolled into sight.
inline void Click_Group_Item(TOrqGroupList& List, int32_t Id, Qt::MouseButton Button = Qt::LeftButton) {
  int32_t Row = -1;
  for (int32_t R = 1; R <= List.Row_Ids.Count(); ++R)
    if (List.Row_Ids.Get(R) == Id) Row = R - 1;
  ASSERT_GE(Row, 0) << "item " << Id << " not listed";
  List.Set_Top_Row(std::max(0, Row - 2));
  for (int32_t Y = 0; Y < List.Grid()->height(); ++Y)
    if (List.Row_At(20, Y) == Row) {
      Mouse(List.Grid(), QEvent::MouseButtonPress, 20, Y + 2, Button);
      Mouse(List.Grid(), QEvent::MouseButtonRelease, 20, Y + 2, Button);
      return;
    }
  FAIL() << "row " << Row << " not in sight";
}

// A click on column Col (from 1) of a projects panel of 140-pixel cells.
inline void Click_Project_Cell(TOrqBitmapButtonPanel& Panel, int32_t Col, Qt::MouseButton Button = Qt::LeftButton) {
  Mouse(&Panel, QEvent::MouseButtonPress, (Col - 1) * 140 + 70, 65, Button);
  Mouse(&Panel, QEvent::MouseButtonRelease, (Col - 1) * 140 + 70, 65, Button);
}

// A click on row Row of the dialog's button column.
inline void Click_Column_Row(TDlg_Base_Main& Dialog, int32_t Row) {
  TOrqTextButtons& B = Dialog.Get_Buttons();
  const int32_t H = B.height() / TDlg_Base_Main::Column_Rows;
  Press(&B, B.width() / 2, (Row - 1) * H + H / 2);
  Release(&B, B.width() / 2, (Row - 1) * H + H / 2);
}

}  // namespace Ui_Test
