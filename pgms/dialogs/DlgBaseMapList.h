#pragma once
// The base of the management lists that show one row per object (ships,
// fleets, colonies, planets, construction queues) under the galaxy mini-map
// of TDlg_Base_Map: a skinned list of owner-drawn 36-pixel rows, a
// clickable column header and the row ids. A header click puts its column
// first among the subclass's five stored sort keys and sorts again;
// hovering a row circles the row's system on the map; a click goes to the
// object, a Shift+click and a right click are the subclass's.
//
// The subclass owns the columns, the cells, the sort criteria and where the
// keys are stored (its player's empire options, so the order outlives the
// dialog). What a row id means is its business too.
//
// Building order: the parts are sized and the header set up through the
// subclass's answers, which a C++ base cannot ask for while it is being
// constructed. A subclass therefore chooses its current view, then calls
// Create_List_Parts, then does its own set-up and finally Fill_List.
#include <array>
#include <cstdint>

#include "dialogs/DlgBaseMap.h"
#include "foundation/Lists.h"
#include "interface/SkinnedDrawGrid.h"

class TOrqList;
class TOrqHeader;

class TDlg_Base_Map_List : public TDlg_Base_Map {
public:
  static constexpr int32_t Sort_Levels = 5;
  using TSort_Keys = std::array<int32_t, Sort_Levels>;

  explicit TDlg_Base_Map_List(QWidget* Owner);
  ~TDlg_Base_Map_List() override;

  // Reorders the rows by the five sort keys (when there are any) and shows
  // them from the top.
  void Sort();

  // The parts' events, public for their owners and tests. Rows count from 0.
  void Header_Clicked();
  void List_Draw_Cell(int32_t Row, const TRect& Rect);
  void List_Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y);
  void List_Mouse_Move(int32_t X, int32_t Y);

  TOrqList& Get_Item_List() const { return *Item_List; }
  TOrqHeader& Get_Header() const { return *Header; }
  const TWordList& Get_Item_Ids() const { return Item_Ids; }

protected:
  // Makes the list, the ids and the header; see the building order above.
  void Create_List_Parts();

  // Fills Item_Ids, then calls Sort.
  virtual void Fill_List() = 0;
  virtual int32_t Get_Column_Count() = 0;
  // Gives the first stored key its default when it is empty (0).
  virtual void Init_Sort_Keys() = 0;
  // Sets each header column (id, mark, width, caption) for the current view.
  virtual void Setup_Header() = 0;
  // Puts the column id first among the stored keys.
  virtual void Header_Click(int32_t Column_Id) = 0;
  virtual void After_Sort() {}
  virtual void Draw_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered) = 0;
  virtual void Item_Shift_Click(uint16_t Id) { (void)Id; }
  virtual void Item_Click(uint16_t Id) { Goto_Object_And_Close(Id); }
  virtual void Item_Right_Click(uint16_t Id) = 0;
  // The criterion code of sort level 1..5; 0 sorts nothing.
  virtual int32_t Get_Sort_Key(int32_t Level) = 0;
  virtual void Sort_List(TWordList& Ids, const TSort_Keys& Criteria) = 0;
  // The system of the space object Id (0 for none).
  virtual uint8_t Get_Item_System(uint16_t Id);

  // Shifts a header column id into the front of stored keys (the stored
  // form of every member): the others move down one, the fifth is dropped.
  static void Shift_In_Key(int32_t* Keys, int32_t Column_Id);
  // A subclass that changes its view shows the new header through this.
  void Refresh_Header();
  // Paints the black summary box at the upper left and readies the
  // form's canvas for its labels (medium font, label colour, no fill).
  TCanvas& Begin_Summary_Box();

  TOrqList* Item_List = nullptr;
  TWordList Item_Ids;
  TOrqHeader* Header = nullptr;
};
