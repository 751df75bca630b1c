#pragma once
// A small read-only window listing the orders of one queue, one line per
// order, with a last line that marks a repeating queue.
#include <cstdint>

#include "foundation/Lists.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"

class QKeyEvent;
class TOrqHeader;
class TOrqList;
class TOrqTextButtons;
class TOrders_List;

class TDlg_Orders_List : public TForm {
public:
  // The row id of the repeat line.
  static constexpr uint16_t Repeat_Row_Id = 9999;

  explicit TDlg_Orders_List(QWidget* Owner);  // FormCreate
  ~TDlg_Orders_List() override;

  // The queue shown (not owned); none gives an empty list.
  void Set_Object(TOrders_List* Queue);

  // The text of row Row (from 0): an order's text or "(Repeat Orders)".
  std::string Get_Row_Text(int32_t Row) const;

  TOrqList& Get_Order_List() const { return *Order_List; }
  TOrqHeader& Get_Header() const { return *Header; }
  TOrqTextButtons& Get_Buttons() const { return *Buttons; }
  const TWordList& Get_Row_Ids() const { return Row_Ids; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void Draw_Row(int32_t Row, const TRect& Rect);

  TOrqTextButtons* Buttons = nullptr;
  TOrqList* Order_List = nullptr;
  TOrqHeader* Header = nullptr;
  TWordList Row_Ids;
  TOrders_List* Orders = nullptr;
};

// Create, Set_Object, show modally, free.
void Show_Orders_List(QWidget* Owner, TOrders_List* Queue);
