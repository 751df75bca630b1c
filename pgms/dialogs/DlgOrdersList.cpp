/*
 * Shows an order queue as rows of text that cannot be edited. Set_Object turns the queue into
 * Row_Ids, one id per row, and the list calls Draw_Row for each row, which gets its words from
 * Get_Row_Text. The ids are fixed at that moment but the texts are read from the queue at each
 * drawing, so the queue must outlive the window, and a changed number of orders needs a new
 * Set_Object.
 */
#include "dialogs/DlgOrdersList.h"

#include <QKeyEvent>

#include "galaxy/Orders.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"

TDlg_Orders_List::TDlg_Orders_List(QWidget* Owner) : TForm(Owner) {
  setFocusPolicy(Qt::StrongFocus);  // key preview: Esc reaches the form
  Set_Client_Size(340, 370);
  Setup_Dialog_Form(this);

  Order_List = new TOrqList(this);
  const int32_t List_Width = Client_Width() - 20;
  // 370 - 56 - 50 = 264, so the list ends at 320 and the 30 high button at 330 leaves 10 below it.
  // The header fills the 20 above the list, from 36 to 56.
  const int32_t List_Height = Client_Height() - 56 - 50;
  Order_List->setGeometry(10, 56, List_Width, List_Height);
  Order_List->Set_Row_Height(17);
  Order_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Row(Row, Rect);
  });
  // A click only finds the row under the mouse; nothing is chosen here.
  Order_List->Set_Count(0);

  Create_Header(this, Header, List_Width, 20, 1, 10, 56 - 20);
  Header->Set_Column(1, 1, "Orders", 1000, 0);
  Header->CanBeClicked = false;
  Header->ShowBottomBorder = false;

  Create_Text_Buttons(this, Buttons, List_Width, 30, 1, 1, List_Width, 30, 10, 56 + List_Height + 10);
  Buttons->Set_Button_Id(1, 1, 1);
  Buttons->Set_Button_Caption(1, 1, "Close");
  Buttons->OnButtonClicked = [this](int32_t Id) {
    if (Id == 1) close();
  };
}

TDlg_Orders_List::~TDlg_Orders_List() = default;

void TDlg_Orders_List::Set_Object(TOrders_List* Queue) {
  Orders = Queue;
  Row_Ids.Clear();
  if (Orders) {
    // Ids are order numbers from 1. Three orders in a repeating queue give 1, 2, 3, 9999 and so
    // four rows; order numbers have to stay below Repeat_Row_Id to be told apart from it.
    for (int32_t N = 1; N <= Orders->Count(); ++N) Row_Ids.Add(static_cast<uint16_t>(N));
    if (Orders->Repeat) Row_Ids.Add(Repeat_Row_Id);
  }
  Order_List->Set_Count_Reset(Row_Ids.Count());
}

std::string TDlg_Orders_List::Get_Row_Text(int32_t Row) const {
  if (Row < 0 || Row >= Row_Ids.Count()) return std::string();
  // Rows count from 0 but the id list from 1, so row 0 reads item 1.
  const uint16_t Id = Row_Ids.Get(Row + 1);
  if (Id == Repeat_Row_Id) return "(Repeat Orders)";
  const TOrder* Order = Orders ? Orders->Get_Order(Id) : nullptr;
  return Order ? Order->Get_Text() : std::string();
}

void TDlg_Orders_List::Draw_Row(int32_t Row, const TRect& Rect) {
  TCanvas& C = Order_List->Get_Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Rect);
  Set_Medium_Font(C.Font);
  // The solid brush was needed to wipe the row; the text is written without a background of its
  // own.
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(Rect.Left + Header->Indent, Rect.Top, Get_Row_Text(Row));
}

void TDlg_Orders_List::Paint() {
  Paint_Framed_Dialog(*this);
  Set_Button_Font(Canvas().Font);
  Canvas().Text_Out(10, 10, "Orders List");
}

void TDlg_Orders_List::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) close();
}

void Show_Orders_List(QWidget* Owner, TOrders_List* Queue) {
  TDlg_Orders_List Dialog(Owner);
  Dialog.Set_Object(Queue);
  Dialog.Show_Modal();
}
