/*
 * Shows a modal list that the user rearranges one step at a time, and turns the result into
 * pairwise swaps on the caller's own data. Set_Items loads names and ids. The buttons then reach
 * Move_Item_Up and Move_Item_Down through Button_Click, and both rely on Swap_Items to keep names,
 * ids and visible rows in step. Reorder_By_Dialog numbers the items 1..n as ids, so the ids read
 * back after OK say where each item stood before. Apply_Order_By_Swaps replays that order through
 * the caller's Swap.
 */
#include "dialogs/DlgBaseOrderList.h"

#include <QKeyEvent>

#include <memory>
#include <utility>

#include "foundation/MachineOptions.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"

TDlg_Base_Order_List::TDlg_Base_Order_List(QWidget* Owner) : TForm(Owner) {
  Set_Client_Size(340, 370);
  Setup_Dialog_Form(this);
  Option_List = new TOrqOptionList(this);
  // The 146 pixels left out are 36 above the list, a gap of 10, 90 for the buttons and 10 below. A
  // client height of 370 gives a list 224 high and buttons starting at 36 + 224 + 10 = 270.
  const int32_t List_Height = Client_Height() - 146;
  Option_List->setGeometry(10, 36, Client_Width() - 20, List_Height);
  const int32_t Width = Option_List->width();
  Create_Text_Buttons(this, Buttons, Width, 90, 2, 3, Width / 2, 30, 10, 36 + List_Height + 10);
  struct TSpec {
    int32_t Col, Row, Id;
    const char* Caption;
  };
  static constexpr TSpec Specs[] = {{1, 1, Up_Id, "Move Up"},        {2, 1, Down_Id, "Move Down"},
                                    {1, 2, Top_Id, "Move To Top"},   {2, 2, Bottom_Id, "Move To Bottom"},
                                    {1, 3, Ok_Id, "OK"},             {2, 3, Cancel_Id, "Cancel"}};
  for (const TSpec& S : Specs) {
    Buttons->Set_Button_Id(S.Col, S.Row, S.Id);
    Buttons->Set_Button_Caption(S.Col, S.Row, S.Caption);
  }
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
}

TDlg_Base_Order_List::~TDlg_Base_Order_List() {
  Buttons = nullptr;
  Option_List = nullptr;
}

void TDlg_Base_Order_List::Set_Items(const std::vector<std::string>& New_Names, const TWordList& New_Ids,
                                     const std::string& New_Title) {
  Option_List->Clear();
  Names = New_Names;
  Ids.Assign(New_Ids);
  Title = New_Title;
  for (int32_t I = 1; I <= Ids.Count(); ++I)
    Option_List->Add_Option(I - 1 < static_cast<int32_t>(Names.size()) ? Names[static_cast<size_t>(I - 1)] : "");
  Option_List->Set_Selected(1);
  Option_List->Repaint_List();
}

void TDlg_Base_Order_List::Get_Items(std::vector<std::string>& Out_Names, TWordList& Out_Ids) const {
  Out_Names = Names;
  Out_Ids.Assign(Ids);
}

// A and B are 1-based and must be range-checked by the caller. Names is 0-based, hence the - 1,
// while Ids and the option rows take the positions unchanged.
void TDlg_Base_Order_List::Swap_Items(int32_t A, int32_t B) {
  std::swap(Names[static_cast<size_t>(A - 1)], Names[static_cast<size_t>(B - 1)]);
  const uint16_t Id = Ids.Get(A);
  Ids.Put(A, Ids.Get(B));
  Ids.Put(B, Id);
  Option_List->Set_Option_Text(Names[static_cast<size_t>(A - 1)], A);
  Option_List->Set_Option_Text(Names[static_cast<size_t>(B - 1)], B);
}

// Option N (1-based) is row N - 1: scroll one row at a time so that it
// stays in sight.
void TDlg_Base_Order_List::Keep_Visible(int32_t N) {
  const int32_t Row = N - 1;
  const int32_t Top = Option_List->Get_Top_Row();
  // With top row 4 and 10 visible rows, option 15 is row 14; 14 >= 4 + 10, so the top moves to 5.
  if (Row < Top) {
    Option_List->Set_Top_Row(Top - 1);
  } else if (Row >= Top + Option_List->Get_Visible_Rows()) {
    Option_List->Set_Top_Row(Top + 1);
  }
}

void TDlg_Base_Order_List::Move_Item_Up(int32_t N) {
  if (N <= 1 || N > Ids.Count()) return;
  Swap_Items(N, N - 1);
  Option_List->Set_Selected(N - 1);
  Keep_Visible(N - 1);
  Option_List->Repaint_List();
}

void TDlg_Base_Order_List::Move_Item_Down(int32_t N) {
  if (N <= 0 || N >= Option_List->Get_Row_Count() || N >= Ids.Count()) return;
  Swap_Items(N, N + 1);
  Option_List->Set_Selected(N + 1);
  Keep_Visible(N + 1);
  Option_List->Repaint_List();
}

void TDlg_Base_Order_List::Button_Click(int32_t Id) {
  // A click that arrives while another is still being handled is dropped, so moves never
  // interleave.
  if (Busy) return;
  Busy = true;
  const int32_t N = Option_List->Get_Selected();
  switch (Id) {
    case Ok_Id:
      // Set before close(), because the caller decides by this flag once Show_Modal returns.
      Ok_Pressed = true;
      close();
      break;
    case Cancel_Id: close(); break;
    case Up_Id: Move_Item_Up(N); break;
    case Down_Id: Move_Item_Down(N); break;
    case Top_Id:
      // Repeated single steps keep the other items in their relative order: from N = 3 the item
      // goes to 2, then to 1. With N = 0 or 1 the loop does not run.
      for (int32_t I = N; I >= 2; --I) Move_Item_Up(I);
      break;
    case Bottom_Id:
      // Without this test, N = 0 would be refused by Move_Item_Down at first, but the loop would
      // go on with 1 and carry the first item to the bottom.
      if (N > 0)
        for (int32_t I = N; I < Ids.Count(); ++I) Move_Item_Down(I);
      break;
    default: break;
  }
  Busy = false;
}

void TDlg_Base_Order_List::Paint() {
  Paint_Framed_Dialog(*this);
  TCanvas& C = Canvas();
  Set_Button_Font(C.Font);
  C.Text_Out(10, 10, Title);
}

void TDlg_Base_Order_List::Form_Close() {
  if (Machine_Options.Play_Sounds) Play_Sound("close.wav", true);
}

// The vector is taken by value because it is rewritten on the way. For {3, 1, 2} over a, b, c:
// Swap(1, 3) gives c, b, a and the later entry 1 becomes 3; Swap(2, 3) then gives c, a, b.
void Apply_Order_By_Swaps(std::vector<int32_t> Old_Positions, const std::function<void(int32_t, int32_t)>& Swap) {
  const int32_t Count = static_cast<int32_t>(Old_Positions.size());
  for (int32_t I = 1; I <= Count; ++I) {
    const int32_t B = Old_Positions[static_cast<size_t>(I - 1)];
    if (B <= I) continue;
    Swap(I, B);
    // The item that stood at I now stands at B.
    for (int32_t J = I + 1; J <= Count; ++J)
      if (Old_Positions[static_cast<size_t>(J - 1)] == I) Old_Positions[static_cast<size_t>(J - 1)] = B;
  }
}

bool Reorder_By_Dialog(QWidget* Owner, const std::vector<std::string>& Names, const std::string& Title,
                       const std::function<void(int32_t, int32_t)>& Swap) {
  std::vector<std::string> Shown = Names;
  TWordList Ids;
  for (size_t P = 1; P <= Names.size(); ++P) Ids.Add(static_cast<uint16_t>(P));
  auto Dialog = std::make_unique<TDlg_Base_Order_List>(Owner);
  Dialog->Set_Items(Shown, Ids, Title);
  Dialog->Show_Modal();
  // Leaving by any way but OK returns here, before Swap has been called even once.
  if (!Dialog->Ok_Pressed) return false;
  Dialog->Get_Items(Shown, Ids);
  std::vector<int32_t> Old_Positions;
  for (int32_t I = 1; I <= Ids.Count(); ++I) Old_Positions.push_back(Ids.Get(I));
  Apply_Order_By_Swaps(std::move(Old_Positions), Swap);
  return true;
}

void TDlg_Base_Order_List::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape)
    close();
  else
    TForm::keyPressEvent(Event);
}
