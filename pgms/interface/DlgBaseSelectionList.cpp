/*
 * Runs a dialog around one list with a header above it and a Cancel button below. Items holds the
 * 16-bit values shown, in display order; Refresh_List sorts them and resets the list's row count,
 * and Draw_Row paints each row through Draw_Item_Column. The list counts rows from 0, while the
 * item hooks and Selected_Row count from 1, with 0 for no selection. Mouse and header events are
 * translated between the two and passed to overridable hooks. TDlg_Select_List uses this to let
 * the player pick one of a set of strings.
 */
#include "interface/DlgBaseSelectionList.h"

#include <QKeyEvent>

#include "foundation/MachineOptions.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"

namespace {

// The list's place: at (10, 56), 10 pixels in from the sides, 50 pixels
// above the bottom for the Cancel button.
constexpr int32_t List_Left = 10;
constexpr int32_t List_Top = 56;
constexpr int32_t Header_Height = 20;
constexpr int32_t Cancel_Height = 30;

}  // namespace

TDlg_Base_Selection_List::TDlg_Base_Selection_List(QWidget* Owner) : TForm(Owner) {}

TDlg_Base_Selection_List::~TDlg_Base_Selection_List() = default;

// Kept out of the base constructor because it calls hooks that subclasses override, and during
// base construction those calls would not reach the overrides. A subclass calls it from its own
// constructor, as TDlg_Select_List does, before anything that uses List or Header.
void TDlg_Base_Selection_List::Create_Dialog() {
  int32_t Width = 0, Height = 0;
  Get_Dialog_Size(Width, Height);
  Set_Client_Size(Width, Height);
  Setup_Dialog_Form(this);
  Selected_Row = 0;
  Option_Flag = 0;
  Items.Clear();

  List = new TOrqList(this);
  // With the default 340 x 370 the list is 320 x 264 and ends at y = 320; the Cancel button then
  // takes 330 to 360.
  List->setGeometry(List_Left, List_Top, Client_Width() - 20, Client_Height() - List_Top - 50);
  List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Row(Row, Rect);
  });
  List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    List_Mouse_Down(Button, X, Y);
  });
  List->Set_On_Mouse_Move([this](QObject*, TShiftState, int32_t X, int32_t Y) { List_Mouse_Move(X, Y); });
  List->Set_On_Drop([this](int32_t Row) { List_Drop(Row); });
  List->Set_Row_Height(Get_Row_Height());

  Create_Header(this, Header, List->width(), Header_Height, Get_Column_Count(), List->x(), List->y() - Header_Height);
  Header->ShowBottomBorder = false;
  Header->OnClick = [this] { Header_Click(Header->PressedButton); };

  // Runs when List and Header exist but before the columns are set up and the Cancel button is
  // made, so an override must not touch Cancel_Button.
  Create_Extra_Controls();
  // The count is asked again here, so the header follows if the extra controls changed it.
  Header->SetPanelButtonWidth(Get_Column_Count());
  Setup_Columns();

  // Taken before the list is fitted to whole rows, so the button's place does not depend on that
  // fit.
  const int32_t List_Bottom = List->y() + List->height();
  Create_Text_Buttons(this, Cancel_Button, List->width(), Cancel_Height, 1, 1, List->width(), Cancel_Height,
                      List_Left, List_Bottom + 10);
  Cancel_Button->Set_Button_Id(1, 1, Cancel_Button_Id);
  Cancel_Button->Set_Button_Caption(1, 1, "Cancel");
  Cancel_Button->OnButtonClicked = [this](int32_t Id) {
    if (Id == Cancel_Button_Id) close();
  };
  Fit_List_To_Whole_Rows();
}

void TDlg_Base_Selection_List::Fit_List_To_Whole_Rows() {
  // List is null until Create_Dialog has made it.
  if (List) List->Fit_To_Whole_Rows();
}

void TDlg_Base_Selection_List::Get_Dialog_Size(int32_t& Width, int32_t& Height) {
  Width = 340;
  Height = 370;
}

int32_t TDlg_Base_Selection_List::Get_Item_Height(int32_t) { return List->Get_Row_Height(); }

int32_t TDlg_Base_Selection_List::Get_Selected_Item() const {
  // Selected_Row is a position, not an item: after a new sort it stands for whatever item is now
  // in that row. Zero or a row past the end gives 0.
  if (Selected_Row < 1 || Selected_Row > Items.Count()) return 0;
  return Items.Get(Selected_Row);
}

void TDlg_Base_Selection_List::Refresh_List() {
  Fit_List_To_Whole_Rows();
  if (Items.Count() > 0) {
    TWordList Sorted;
    Sorted.Assign(Items);
    // All five sort keys are fetched before sorting, and Items keeps its old order until the
    // sorted copy is complete.
    const int32_t K1 = Get_Sort_Column(1), K2 = Get_Sort_Column(2), K3 = Get_Sort_Column(3),
                  K4 = Get_Sort_Column(4), K5 = Get_Sort_Column(5);
    Sort_Items(Sorted, K1, K2, K3, K4, K5);
    Items.Assign(Sorted);
  }
  List->Set_Count_Reset(Items.Count());
  // Single row heights are set only after the count, when the rows exist. List row 0 takes the
  // height of item row 1.
  if (Option_Flag != 0)
    for (int32_t Row = 0; Row < Items.Count(); ++Row) List->Set_Row_Height_At(Row, Get_Item_Height(Row + 1));
}

void TDlg_Base_Selection_List::Draw_Row(int32_t Row, const TRect& Rect) {
  // The row is composed off screen and copied in one step, so it does not flicker; columns
  // therefore draw in coordinates that start at the row's own corner.
  TBitmap Scratch(Rect.Width(), Rect.Height());
  TCanvas& C = Scratch.Canvas();
  // A row cut off at the list's edge is painted empty. Item_Row_At applies the same test, so what
  // is not drawn cannot be clicked either.
  const bool Holds_Item = Row < Items.Count() && List->Row_Shown_Whole(Row);
  bool Highlighted = false;
  if (Row == List->Get_Row_Over() && Holds_Item) {
    if (Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
    Highlighted = true;
  } else {
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  }
  if (Holds_Item) {
    int32_t X = 0;
    for (int32_t Column = 1; Column <= Header->GetPanelButtonWidth(); ++Column) {
      // Font and brush are set anew for each column, so changes made by one Draw_Item_Column call
      // do not carry over to the next.
      Set_Medium_Font(C.Font);
      C.Brush.Style = TBrush_Style::Clear;
      // X sums the widths of the columns to the left: with an indent of 4 and widths of 100 and
      // 60, the columns start at 4, 104 and 164.
      Draw_Item_Column(Scratch, Row + 1, Header->Get_Column_Id(Column), Header->Indent + X, Highlighted);
      X += Header->Get_Column_Width(Column);
    }
  }
  List->Get_Canvas().Draw(Rect.Left, Rect.Top, Scratch);
}

int32_t TDlg_Base_Selection_List::Item_Row_At(int32_t X, int32_t Y) const {
  const int32_t Row = List->Row_At(X, Y);
  return Row >= 0 && Row < Items.Count() && List->Row_Shown_Whole(Row) ? Row : -1;
}

void TDlg_Base_Selection_List::List_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  const int32_t Row = Item_Row_At(X, Y);
  if (Row < 0) return;
  if (Button == TMouse_Button::Left) {
    // Set before Item_Click, so the hook can already call Get_Selected_Item. A right click leaves
    // the selection alone.
    Selected_Row = Row + 1;
    Item_Click(Row + 1);
  } else if (Button == TMouse_Button::Right) {
    Item_Right_Click(Row + 1);
  }
}

void TDlg_Base_Selection_List::List_Mouse_Move(int32_t X, int32_t Y) {
  const int32_t Row = Item_Row_At(X, Y);
  if (Row >= 0) Item_Mouse_Over(Row + 1);
}

void TDlg_Base_Selection_List::List_Drop(int32_t Row) {
  // Unlike the click hooks, Item_Dropped receives the item's value, not its row number.
  if (Row >= 0 && Row < Items.Count()) Item_Dropped(Items.Get(Row + 1));
}

void TDlg_Base_Selection_List::Header_Click(int32_t Column_Id) {
  if (Column_Id == 0) return;
  // Must come before the refresh, which reads the sort keys through Get_Sort_Column.
  Sort_By_Column(Column_Id);
  Refresh_List();
}

void TDlg_Base_Selection_List::Paint() {
  TCanvas& C = Canvas();
  Reset_Canvas(C);
  C.Fill_Rect(TRect{0, 0, Client_Width(), Client_Height()});
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  Set_Button_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(10, 10, Title);
  Paint_Extra();
}

void TDlg_Base_Selection_List::Form_Close() { Play_Sound("close.wav", true); }

// --- TDlg_Select_List --------------------------------------------------------------

TDlg_Select_List::TDlg_Select_List(QWidget* Owner) : TDlg_Base_Pick_List(Owner) { Create_Dialog(); }

void TDlg_Select_List::Set_Items(const std::vector<std::string>& New_Strings, const std::string& New_Title,
                                 const std::string& New_Column_Caption) {
  Strings = New_Strings;
  Set_Title(New_Title);
  Column_Caption = New_Column_Caption;
  // Create_Dialog already set up the column in the constructor, before this caption was known, so
  // it is done again.
  Setup_Columns();
  List->Set_Row_Height(Get_Row_Height());
  Load_Items();
}

std::string TDlg_Select_List::Get_Selected_Text() const {
  const int32_t Item = Get_Selected_Item();
  // Items are string numbers from 1, so item 3 is Strings[2]. With nothing selected the result is
  // an empty string.
  return Item >= 1 && Item <= static_cast<int32_t>(Strings.size()) ? Strings[Item - 1] : std::string();
}

void TDlg_Select_List::Load_Items() {
  Items.Clear();
  // Strings beyond the word list's capacity are left out of the list.
  for (size_t N = 1; N <= Strings.size() && N <= static_cast<size_t>(TWordList::Max_Capacity); ++N)
    Items.Add(static_cast<uint16_t>(N));
  Refresh_List();
}

void TDlg_Select_List::Setup_Columns() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, Column_Caption, 1000, 0);
}

void TDlg_Select_List::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool) {
  if (Column_Id != 1) return;
  const int32_t Item = Items.Get(Row);
  if (Item >= 1 && Item <= static_cast<int32_t>(Strings.size())) Row_Bitmap.Canvas().Text_Out(X + 4, 0, Strings[Item - 1]);
}

// A click both chooses and closes; the row stays in Selected_Row, where Get_Selected_Text finds it
// afterwards.
void TDlg_Select_List::Item_Click(int32_t) { close(); }

void TDlg_Base_Selection_List::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape)
    close();
  else
    TForm::keyPressEvent(Event);
}
