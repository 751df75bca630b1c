/*
 * Adds a sortable, owner-drawn object list below the galaxy map. Item_Ids decides what each row
 * shows: drawing, clicks and hovering all look up the id by row and pass it to the subclass. A
 * header click changes the stored keys, after which Sort reorders the ids and resets the list.
 * List rows count from 0 while Item_Ids counts from 1, hence the Row + 1 in the lookups.
 */
#include "dialogs/DlgBaseMapList.h"

#include <algorithm>

#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/ControlFactories.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"

namespace {
constexpr int32_t List_Left = 12;
// The header occupies the 20 pixels above this, from 232, which is 4 pixels below the bottom of
// the map at 228.
constexpr int32_t List_Top = 252;
constexpr int32_t List_Width = 563;
constexpr int32_t List_Height = 210;
constexpr int32_t Row_Height = 36;
constexpr int32_t Header_Height = 20;
}  // namespace

TDlg_Base_Map_List::TDlg_Base_Map_List(QWidget* Owner) : TDlg_Base_Map(Owner) {}

TDlg_Base_Map_List::~TDlg_Base_Map_List() = default;

// Calls the subclass's virtual methods, so it must run from the subclass's constructor or later,
// not from this base's constructor.
void TDlg_Base_Map_List::Create_List_Parts() {
  Set_Tall();
  Item_List = new TOrqList(this);
  // On a large screen the list grows with the form and ends 13 pixels above its lower edge, since
  // 252 + Client_Height() - 265 is Client_Height() - 13.
  const int32_t Height = Current_Game_Settings().Large_Screen ? Client_Height() - 265 : List_Height;
  Item_List->setGeometry(List_Left, List_Top, List_Width, Height);
  Item_List->Set_On_Draw_Cell(
      [this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) { List_Draw_Cell(Row, Rect); });
  Item_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
    List_Mouse_Down(Button, Shift, X, Y);
  });
  Item_List->Set_On_Mouse_Move([this](QObject*, TShiftState, int32_t X, int32_t Y) { List_Mouse_Move(X, Y); });
  Item_List->On_Mouse_Leave = [this](QObject*) { Mouse_Leave(); };
  Item_List->Set_Row_Height(Row_Height);
  Item_List->Set_Count(0);
  Item_List->Fit_To_Whole_Rows();

  Create_Header(this, Header, List_Width, Header_Height, Get_Column_Count(), List_Left, List_Top - Header_Height);
  Header->ShowBottomBorder = false;
  Header->OnClick = [this] { Header_Clicked(); };

  // The first key has its default by the time Setup_Header runs.
  Init_Sort_Keys();
  Header->SetPanelButtonWidth(Get_Column_Count());
  Setup_Header();
}

void TDlg_Base_Map_List::Refresh_Header() {
  // The new view may have another number of columns, so the buttons are counted again before
  // Setup_Header fills them.
  Header->SetPanelButtonWidth(Get_Column_Count());
  Setup_Header();
  Header->update();
}

TCanvas& TDlg_Base_Map_List::Begin_Summary_Box() {
  constexpr TColour Label_Colour = 0xFF9F7D;
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // Same top and height as the map; the right edge at 301 stops 2 pixels short of it.
  C.Fill_Rect(TRect{17, 38, 17 + 284, 38 + 190});
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  return C;
}

// Sorts a copy of the ids and writes the result back. Levels 1 to 5 fill criteria 0 to 4. An empty
// list skips the sorting but still has its row count reset, so old rows disappear.
void TDlg_Base_Map_List::Sort() {
  if (Item_Ids.Count() > 0) {
    TWordList Sorted;
    Sorted.Assign(Item_Ids);
    TSort_Keys Criteria{};
    for (int32_t Level = 1; Level <= Sort_Levels; ++Level) Criteria[static_cast<size_t>(Level - 1)] = Get_Sort_Key(Level);
    Sort_List(Sorted, Criteria);
    Item_Ids.Clear();
    for (int32_t N = 1; N <= Sorted.Count(); ++N) Item_Ids.Add(Sorted.Get(N));
  }
  Item_List->Fit_To_Whole_Rows();
  Item_List->Set_Count_Reset(Item_Ids.Count());
}

void TDlg_Base_Map_List::Header_Clicked() {
  const int32_t Column_Id = Header->PressedButton;
  // A click that hit no column leaves the order alone.
  if (Column_Id <= 0) return;
  // The stored keys have to change first, because Sort reads them back through Get_Sort_Key.
  Header_Click(Column_Id);
  Sort();
  After_Sort();
}

// Keys must point to five values. Stored keys 3, 1, 4, 2, 5 and a click on column 7 give 7, 3, 1,
// 4, 2.
void TDlg_Base_Map_List::Shift_In_Key(int32_t* Keys, int32_t Column_Id) {
  TValue_History History{};
  std::copy(Keys, Keys + Sort_Levels, History.begin());
  Shift_In_Value(History, Column_Id);
  std::copy(History.begin(), History.end(), Keys);
}

// The row is composed in its own bitmap and copied to the list in one step. A row beyond the ids
// is painted black, which clears what stood there.
void TDlg_Base_Map_List::List_Draw_Cell(int32_t Row, const TRect& Rect) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  TBitmap Row_Bitmap(Rect.Width(), Rect.Height());
  TCanvas& C = Row_Bitmap.Canvas();
  const bool Valid = Row >= 0 && Row < Item_Ids.Count();
  const bool Hovered = Valid && Row == Item_List->Get_Row_Over();
  if (Hovered && Game_Bitmaps) {
    C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  } else {
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  }
  if (Valid) {
    const uint16_t Id = Item_Ids.Get(Row + 1);
    int32_t X = 0;
    for (int32_t Column = 1; Column <= Get_Column_Count(); ++Column) {
      // Set again for every cell, so a font or brush changed by one Draw_Cell does not carry over
      // to the next.
      Set_Medium_Font(C.Font);
      C.Brush.Style = TBrush_Style::Clear;
      Draw_Cell(Row_Bitmap, Id, Header->Get_Column_Id(Column), X, Hovered);
      X += Header->Get_Column_Width(Column);
    }
  }
  Item_List->Get_Canvas().Copy_Rect(Rect, C, TRect{0, 0, Rect.Width(), Rect.Height()});
}

void TDlg_Base_Map_List::List_Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
  const int32_t Row = Item_List->Row_At(X, Y);
  // Clicks below the last row do nothing.
  if (Row < 0 || Row >= Item_Ids.Count()) return;
  const uint16_t Id = Item_Ids.Get(Row + 1);
  if (Button == TMouse_Button::Left) {
    if (Shift.Shift) Item_Shift_Click(Id);
    else Item_Click(Id);
  } else if (Button == TMouse_Button::Right) {
    Item_Right_Click(Id);
  }
}

void TDlg_Base_Map_List::List_Mouse_Move(int32_t X, int32_t Y) {
  const int32_t Row = Item_List->Row_At(X, Y);
  // Moving off the rows inside the list keeps the last hovered item; Mouse_Leave clears it once
  // the mouse leaves the list.
  if (Row < 0 || Row >= Item_Ids.Count()) return;
  Hovered_Item = Item_Ids.Get(Row + 1);
  // Moving between two rows of the same system leaves the map unpainted unless the marker has
  // changed.
  Set_Hovered_System(Get_Item_System(Hovered_Item));
}

// An id that finds no object gives 0, so no system is circled. A subclass whose row ids are not
// space objects has to override this.
uint8_t TDlg_Base_Map_List::Get_Item_System(uint16_t Id) {
  const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object ? Object->System : 0;
}
