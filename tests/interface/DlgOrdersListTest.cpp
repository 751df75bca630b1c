// The orders list: one line per order of a queue and a repeat line.
#include "dialogs/DlgOrdersList.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "galaxy/Orders.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"

namespace {

// Reads the rows through the dialog's own row text. Rows count from 0 here, so in a queue of N
// orders the repeat line, when there is one, has index N.
std::vector<std::string> Rows_Of(const TDlg_Orders_List& Dialog) {
  std::vector<std::string> Rows;
  for (int32_t R = 0; R < Dialog.Get_Order_List().Get_Row_Count(); ++R) Rows.push_back(Dialog.Get_Row_Text(R));
  return Rows;
}

TEST(DlgOrdersList, AnEmptyRepeatingQueueShowsOnlyTheRepeatLine) {
  TOrders_List Queue;
  Queue.Set_Repeat(true);
  TDlg_Orders_List Dialog(nullptr);
  Dialog.Set_Object(&Queue);
  EXPECT_EQ(Rows_Of(Dialog), std::vector<std::string>{"(Repeat Orders)"});
  Queue.Set_Repeat(false);
  // The queue changed after it was handed over, so Set_Object is called again before the rows are
  // read. The test promises nothing about a dialog whose queue changes behind its back.
  Dialog.Set_Object(&Queue);
  EXPECT_TRUE(Rows_Of(Dialog).empty());
  Dialog.Set_Object(nullptr);
  EXPECT_TRUE(Rows_Of(Dialog).empty());
}

TEST(DlgOrdersList, ThirtyOrdersScrollUnderAHeaderThatCannotBeClicked) {
  TOrders_List Queue;
  // 29 of one order and one of another make 30, and the repeat line makes 31 rows. The odd one
  // comes last, so finding it at index 29 shows that the queue's order is kept.
  for (int I = 0; I < 29; ++I) Queue.Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  Queue.Add_Order(Order_Cloak, 0, 0, 0, 0, "");
  Queue.Set_Repeat(true);
  TDlg_Orders_List Dialog(nullptr);
  EXPECT_EQ(Dialog.Client_Width(), 340);
  EXPECT_EQ(Dialog.Client_Height(), 370);
  Dialog.Set_Object(&Queue);
  Dialog.show();
  const std::vector<std::string> Rows = Rows_Of(Dialog);
  ASSERT_EQ(Rows.size(), 31u);
  EXPECT_EQ(Rows[0], "Sentry");
  EXPECT_EQ(Rows[29], "Cloak");
  EXPECT_EQ(Rows[30], "(Repeat Orders)");
  TOrqList& List = Dialog.Get_Order_List();
  EXPECT_EQ(List.geometry(), QRect(10, 56, 320, 264));
  EXPECT_LT(List.Get_Visible_Rows(), 31);
  List.Scroll_To_Bottom();
  EXPECT_GT(List.Get_Top_Row(), 0);

  TOrqHeader& Header = Dialog.Get_Header();
  EXPECT_EQ(Header.geometry(), QRect(10, 36, 320, 20));
  Ui_Test::Press(&Header, 20, 10);
  // Looked at while the mouse button is still down, since a highlight from a press could be gone
  // after the release.
  EXPECT_EQ(Header.HighlightedButton, 0);
  EXPECT_FALSE(Header.CanBeClicked);
  Ui_Test::Release(&Header, 20, 10);

  QApplication::processEvents();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orders_list.png")), "PNG"));
}

TEST(DlgOrdersList, EscAndCloseLeave) {
  TOrders_List Queue;
  // Both ways out get a new dialog, because the first pass ends with its dialog hidden.
  for (const bool By_Key : {true, false}) {
    TDlg_Orders_List Dialog(nullptr);
    Dialog.Set_Object(&Queue);
    Dialog.show();
    if (By_Key) Ui_Test::Key(&Dialog, Qt::Key_Escape);
    else {
      Ui_Test::Press(&Dialog.Get_Buttons(), 100, 15);
      Ui_Test::Release(&Dialog.Get_Buttons(), 100, 15);
    }
    EXPECT_FALSE(Dialog.isVisible()) << By_Key;
  }
}

}  // namespace
