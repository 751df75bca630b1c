#pragma once
// Edits the construction queue of one planet or base: items picked from a
// grouped list on the left (ship designs, facilities, unit designs,
// facility upgrades) are appended to the queue on the right, where a click
// removes one; the queue can be reordered, cleared, filled from a saved
// queue type, and its build mode and automatic move-to set. In Multi-Add
// mode the items are collected in a temporary queue that Apply_Multi_Add
// then adds to every listed queue. The main window opens it through the
// "Build Queue" order (Launch::Show_Queue_Set).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"

class TOrqList;
class TOrqPaintBox;
class TOrqQueueItemDescr;
class TSpace_Object;
class TConstruction_Queue;
class TEmpire_Options;
class TBitmap;

class TDlg_Construction_Queue_Set : public TDlg_Base_Main {
public:
  enum : int32_t {
    Ships_Tab = 1,
    Facilities_Tab = 2,
    Units_Tab = 3,
    Upgrades_Tab = 4,
    Only_Latest_Id = 5,
    Emergency_Id = 6,
    Repeat_Id = 7,
    On_Hold_Id = 8,
    Set_Move_To_Id = 9,
    Clear_Move_To_Id = 10,
    Fill_Queue_Id = 11,
    Clear_Queue_Id = 12,
    Reorder_Id = 13,
  };
  static constexpr int32_t Heading_Base = 25000;

  explicit TDlg_Construction_Queue_Set(QWidget* Owner);
  ~TDlg_Construction_Queue_Set() override;

  void Set_Queue_Object(uint16_t Object_Id);
  void Set_Multi_Add_Objects(const TWordList& Ids);
  void Apply_Multi_Add();

  TOrqList* Get_Items_List() const { return Items_List; }
  TOrqList* Get_Queue_List() const { return Queue_List; }
  TOrqQueueItemDescr* Get_Item_Panel() const { return Item_Panel; }
  const TWordList& Get_Row_Ids() const { return Row_Ids; }
  int32_t Get_Tab() const { return Tab; }
  // The queue shown: the object's, or the temporary one in Multi-Add mode.
  TConstruction_Queue* Shown_Queue() const;

  // Row r (0-based) of either list: a press and a hover.
  void Item_Mouse_Down(int32_t Row, bool Right);
  void Item_Hover(int32_t Row);
  void Queue_Mouse_Down(int32_t Row, bool Right);
  void Queue_Hover(int32_t Row);
  void Draw_Item_Row(TBitmap& Picture, int32_t Row, bool Hovered) const;
  // Applies a reorder: entry i names the old position of the item wanted
  // at position i.
  static void Apply_Order(TConstruction_Queue& Queue, std::vector<int32_t> Old_Positions);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  TEmpire_Options& Options() const;
  uint8_t Item_Kind() const;
  void Select_Start_Tab();
  void Fill_Items();
  void Refresh_Queue();
  void Draw_Summary();
  void Draw_Status_Line();
  void Reorder_Queue();
  void Fill_Queue();
  int32_t Upgradeable_Count(uint16_t Facility) const;

  TSpace_Object* Object = nullptr;
  TWordList Multi_Add_Ids;
  std::unique_ptr<TConstruction_Queue> Temporary_Queue;
  TOrqList* Items_List = nullptr;
  TWordList Row_Ids;
  std::vector<std::string> Group_Names;
  TOrqList* Queue_List = nullptr;
  TOrqPaintBox* Summary_Box = nullptr;
  TOrqQueueItemDescr* Item_Panel = nullptr;
  int32_t Tab = Ships_Tab;
  std::string Typed_Letters;
};
