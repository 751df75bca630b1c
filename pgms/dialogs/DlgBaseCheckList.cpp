/*
 * Lays out and runs a modal check-box list whose contents a subclass supplies. Create_Parts builds
 * the list, header and buttons from the subclass's answers and routes their events back to this
 * class, so it has to run before rows are added. Row ids are kept beside the list's ticks under
 * the same 1-based row number, which drawing and Get_Checked_Ids both rely on.
 */
#include "dialogs/DlgBaseCheckList.h"

#include <QKeyEvent>

#include "foundation/MachineOptions.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"

TDlg_Base_CheckList::TDlg_Base_CheckList(QWidget* Owner) : TForm(Owner) {}

TDlg_Base_CheckList::~TDlg_Base_CheckList() = default;

void TDlg_Base_CheckList::Create_Parts() {
  int32_t Width = 0, Height = 0;
  Get_Dialog_Size(Width, Height);
  Set_Client_Size(Width, Height);
  Setup_Dialog_Form(this);

  Check_List = new TOrqBoolList(this);
  // Each title line takes 16 pixels. With a 340 by 370 client area and one line, Top is 56, the
  // list is 320 wide and 264 high, and the buttons start at 330, leaving 10 pixels below them.
  const int32_t Top = Get_Title_Lines() * 16 + 40;
  const int32_t List_Width = Client_Width() - 20;
  const int32_t List_Height = Client_Height() - Top - 50;
  Check_List->setGeometry(10, Top, List_Width, List_Height);
  Check_List->Owner_Text = true;
  Check_List->Left_Indent = 2;
  Check_List->Fixed_Row_Height = Get_Row_Height();
  Check_List->Set_Row_Height(Get_Row_Height());
  Check_List->On_Draw_Extra = [this](TBitmap& Bitmap, int32_t, int32_t, int32_t Index, bool Hovered) {
    List_Draw_Item(Bitmap, Index, Hovered);
  };
  Check_List->On_Change = [this](int32_t Index) { Item_Toggled(Index); };
  Check_List->On_Right_Click = [this](int32_t Index) { Item_Right_Click(Index); };

  // The header is 20 pixels high and starts 20 above the list, so it ends where the rows begin.
  Create_Header(this, Header, List_Width, 20, Get_Column_Count(), 10, Top - 20);
  Header->ShowBottomBorder = false;
  Header->SetPanelButtonWidth(Get_Column_Count());
  Setup_Header();

  Create_Text_Buttons(this, Buttons, List_Width, 30, 2, 1, List_Width / 2, 30, 10, Top + List_Height + 10);
  Buttons->Set_Button_Id(1, 1, 1);
  Buttons->Set_Button_Caption(1, 1, "OK");
  Buttons->Set_Button_Id(2, 1, 2);
  Buttons->Set_Button_Caption(2, 1, "Cancel");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Clicked(Id); };
}

// The id and the tick are appended together; adding to one without the other would shift ids
// against rows. Ids are cut to 16 bits, so they have to lie in 0 to 65535.
void TDlg_Base_CheckList::Add_Item(int32_t Id, bool Ticked) {
  Item_Ids.Add(static_cast<uint16_t>(Id));
  Check_List->Add_Item("", Ticked);
  Check_List->Update_List();
  Check_List->Scroll_To_Top();
}

int32_t TDlg_Base_CheckList::Get_List_Row_Height() { return Check_List->Get_Row_Height(); }

// Both halves are emptied together to keep row numbers and ids in step.
void TDlg_Base_CheckList::Clear_Items() {
  Item_Ids.Clear();
  Check_List->Clear();
  Check_List->Update_List();
}

void TDlg_Base_CheckList::Get_Checked_Ids(TWordList& Ids) const {
  Ids.Clear();
  // Ticks left in a cancelled dialog are not handed out, so a caller can read the result without
  // testing for OK first.
  if (!Ok_Pressed) return;
  for (int32_t N = 1; N <= Item_Ids.Count(); ++N)
    if (Check_List->Get_Checked(N)) Ids.Add(Item_Ids.Get(N));
}

void TDlg_Base_CheckList::Button_Clicked(int32_t Id) {
  if (Id == 1) {
    // Set before closing, so whoever reads the result afterwards finds it. Cancel closes without
    // touching it.
    Ok_Pressed = true;
    close();
  } else if (Id == 2) {
    close();
  }
}

void TDlg_Base_CheckList::List_Draw_Item(TBitmap& Bitmap, int32_t Row, bool Hovered) {
  // Rows count from 1 here, and a row without an id draws nothing.
  if (Row < 1 || Row > Item_Ids.Count()) return;
  // Starting at the header's indent and advancing by its column widths keeps the cells under their
  // captions.
  int32_t X = Header->Indent;
  for (int32_t C = 1; C <= Get_Column_Count(); ++C) {
    Draw_Cell(Bitmap, Item_Ids.Get(Row), Header->Get_Column_Id(C), X, Hovered);
    X += Header->Get_Column_Width(C);
  }
}

void TDlg_Base_CheckList::Paint() {
  Paint_Framed_Dialog(*this);
  TCanvas& C = Canvas();
  Set_Button_Font(C.Font);
  if (Get_Title_Lines() == 1) {
    C.Text_Out(10, 10, Title_Text);
  } else {
    // Lines of 16 pixels: a title the button font wraps taller takes the
    // medium font.
    const TRect Area = Bounds(10, 10, Check_List->width(), Get_Title_Lines() * 16);
    Set_Fitting_Font(C, Title_Text, Area.Width(), Area.Height(), {Set_Button_Font, Set_Medium_Font});
    Draw_Wrapped_Text(C, Title_Text, Area);
  }
  Paint_Extra();
}

void TDlg_Base_CheckList::Form_Close() {
  if (Machine_Options.Play_Sounds) Play_Sound("close.wav", true);
}

void TDlg_Base_CheckList::keyPressEvent(QKeyEvent* Event) {
  // Esc cancels, as in the other dialogs: no ticks are handed back.
  if (Event->key() == Qt::Key_Escape) {
    Button_Clicked(2);
    return;
  }
  TForm::keyPressEvent(Event);
}
