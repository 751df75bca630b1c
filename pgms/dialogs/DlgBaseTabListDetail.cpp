/*
 * Runs the list, selection and detail picture that concrete dialogs build on. Refresh_Items pulls
 * the ids from the subclass, measures the rows and picks the first item; a click or Select_Item
 * changes Current_Item later. Each of these ends in Redraw_Detail, which lets the subclass paint
 * into an off-screen picture and then shows it. List rows are painted on demand through callbacks
 * that look up Item_Ids or Sub_Ids by row, so those lists must match the row counts set on the
 * controls.
 */
#include "dialogs/DlgBaseTabListDetail.h"

#include <algorithm>

#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"

namespace {
constexpr int32_t Detail_Left = 296;
constexpr int32_t Detail_Top = 57;
constexpr int32_t Detail_Width = 278;
constexpr int32_t Detail_Height = 405;
// From top 57 this height ends at 307, while the sub list starts at 247, so the two overlap by 60
// pixels. The sub list and the full-height box both end at 462.
constexpr int32_t Detail_Height_With_Sub_List = 250;

// A black picture of the row's size, drawn by Body and copied to the list.
template <typename TBody>
void Draw_Row_Bitmap(TOrqList& List, const TRect& Rect, TBody&& Body) {
  // A row without area is skipped before a bitmap of that size is made.
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  TBitmap Row_Bitmap(Rect.Width(), Rect.Height());
  TCanvas& C = Row_Bitmap.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  // Body works in row coordinates starting at 0, 0. If it returns early, the row is still copied
  // and comes out plain black.
  Body(Row_Bitmap);
  List.Get_Canvas().Copy_Rect(Rect, C, TRect{0, 0, Rect.Width(), Rect.Height()});
}
}  // namespace

TDlg_Base_Tab_List_Detail::TDlg_Base_Tab_List_Detail(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Item_List = new TOrqList(this);
  Item_List->setGeometry(17, 57, 272, 405);
  Item_List->Set_Row_Height(16);
  Set_Medium_Font(Item_List->Get_Canvas().Font);
  Item_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Item_Row(Row, Rect);
  });
  Item_List->Set_On_Mouse_Down(
      [this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) { Item_Mouse_Down(Button, X, Y); });
  Item_List->Set_Count(0);

  Sub_List = new TOrqList(this);
  Sub_List->setGeometry(Detail_Left, 247, Detail_Width, 215);
  Sub_List->Set_Row_Height(20);
  Sub_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Sub_Row(Row, Rect);
  });
  Sub_List->Set_Count(0);
  Sub_List->hide();

  Detail_Box = new TOrqPaintBox(this);
  Detail_Box->setGeometry(Detail_Left, Detail_Top, Detail_Width, Detail_Height);
  Detail_Box->OnPaint = [this](QObject*) { Redraw_Detail(); };

  Memo = new TOrqMemoBox(this);
  // Inset by 4 pixels on each side and ending at 460, so the frame drawn around the detail box
  // stays visible.
  Memo->setGeometry(Detail_Left + 4, 215, Detail_Width - 8, 245);
  Memo->SetText("");
  Memo->Set_Show_Border(false);
  Memo->Set_Show_Buttons(true);
  Memo->Set_Buttons_At_Bottom(true);
  Memo->Set_Read_Only(true);
  Memo->hide();
}

TDlg_Base_Tab_List_Detail::~TDlg_Base_Tab_List_Detail() = default;

std::string TDlg_Base_Tab_List_Detail::Item_Name(int32_t Id) {
  std::string Text;
  Get_Item_Name(Id, Text);
  return Text;
}

void TDlg_Base_Tab_List_Detail::Refresh_Items() {
  Fill_Items();
  const int32_t Count = Item_Ids.Count();
  Item_List->Set_Count(Count);
  TCanvas& C = Item_List->Get_Canvas();
  // Set before measuring, because the wrapped height of a name depends on the font it is drawn in.
  Set_Medium_Font(C.Font);
  const int32_t Width = Item_List->Get_Grid_Width() - 15;
  for (int32_t R = 0; R < Count; ++R)
    Item_List->Set_Row_Height_At(R, Get_Wrapped_Text_Height(C, Item_Name(Item_Ids.Get(R + 1)), Width));
  Item_List->Scroll_To_Top();
  // Ids are 1-based in the list. With no items the selection is 0, and Redraw_Detail then shows
  // only the empty frame.
  Current_Item = Count > 0 ? Item_Ids.Get(1) : 0;
  Item_List->Paint_Track();
  Item_List->Repaint_List();
  Redraw_Detail();
}

void TDlg_Base_Tab_List_Detail::Select_Item(int32_t Id, int32_t Top_Row) {
  // The range test comes before the cast to 16 bits: 65537 would otherwise turn into 1 and select
  // item 1.
  if (Id < 0 || Id > 0xFFFF || Item_Ids.Index_Of(static_cast<uint16_t>(Id)) < 1) return;
  Current_Item = Id;
  Item_List->Set_Top_Row(Top_Row);
  Item_List->Paint_Track();
  Item_List->Repaint_List();
  Redraw_Detail();
}

int32_t TDlg_Base_Tab_List_Detail::Get_Top_Row() const { return Item_List->Get_Top_Row(); }

void TDlg_Base_Tab_List_Detail::Show_Sub_List(bool Flag) {
  Sub_List->setVisible(Flag);
  // Its top rows lie over the lower edge of the detail box: it must be in front.
  if (Flag) Sub_List->raise();
  Detail_Box->resize(Detail_Width, Flag ? Detail_Height_With_Sub_List : Detail_Height);
  Redraw_Detail();
}

// Text has to be set after this call, since showing the memo empties it as well.
void TDlg_Base_Tab_List_Detail::Show_Memo(bool Flag) {
  Memo->setVisible(Flag);
  Memo->SetText("");
}

void TDlg_Base_Tab_List_Detail::Set_Memo_Text(const std::string& Text) { Memo->SetText(Text); }

void TDlg_Base_Tab_List_Detail::Draw_Item_Row(int32_t Row, const TRect& Rect) {
  Draw_Row_Bitmap(*Item_List, Rect, [&](TBitmap& Row_Bitmap) {
    if (Row < 0 || Row >= Item_Ids.Count()) return;
    TCanvas& C = Row_Bitmap.Canvas();
    if (Row == Item_List->Get_Row_Over() && Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    const int32_t Id = Item_Ids.Get(Row + 1);
    // Icon 2 marks the selected item and icon 1 the others, so a change of Current_Item needs a
    // repaint of the list to show.
    Draw_Small_Icon(C, Id == Current_Item ? 2 : 1, 0, 0);
    Draw_Wrapped_Text(C, Item_Name(Id), Bounds(17, 0, Item_List->Get_Grid_Width() - 21, Rect.Height()));
  });
}

void TDlg_Base_Tab_List_Detail::Item_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  const int32_t Row = Item_List->Row_At(X, Y);
  if (Row < 0 || Row >= Item_Ids.Count()) return;
  if (Button != TMouse_Button::Left) return;
  Current_Item = Item_Ids.Get(Row + 1);
  Item_List->Repaint_List();
  Redraw_Detail();
}

void TDlg_Base_Tab_List_Detail::Draw_Sub_Row(int32_t Row, const TRect& Rect) {
  Draw_Row_Bitmap(*Sub_List, Rect, [&](TBitmap& Row_Bitmap) {
    if (Row < 0 || Row >= Sub_Ids.Count()) return;
    // Rect is still the cell's place in the list, whereas the bitmap starts at 0, 0. A cell lower
    // down has a Rect.Top beyond the bitmap's height.
    Draw_Sub_Item(Row_Bitmap, Sub_Ids.Get(Row + 1), Rect);
  });
}

void TDlg_Base_Tab_List_Detail::Redraw_Detail() {
  // At least 1 by 1, so the picture has an area even when the box has none.
  const int32_t Width = std::max(1, Detail_Box->width());
  const int32_t Height = std::max(1, Detail_Box->height());
  TBitmap Picture(Width, Height);
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Width, Height});
  Draw_Line_Rect(C, TRect{0, 0, Width, Height});
  // The picture is copied unless Draw_Detail clears the flag. Without a selection it stays true,
  // so the empty frame replaces the former item.
  bool Copy = true;
  // Leaves 2 pixels free on each side for the frame: a box of 278 by 405 gives the subclass 274 by
  // 401.
  if (Current_Item > 0) Draw_Detail(Picture, Current_Item, Copy, Bounds(2, 2, Width - 4, Height - 4));
  if (Copy) {
    Detail_Box->Backing().Set_Size(Width, Height);
    Detail_Box->Canvas().Draw(0, 0, Picture);
  }
  // The box's canvas asks for the box's paint; the memo over it is asked here,
  // but not from within the box's own paint, which it would follow for ever.
  if (Memo->isVisible() && !Detail_Box->Is_Painting()) Memo->update();
}
