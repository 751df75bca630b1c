#pragma once
// The empire-wide overview of building: one row per planet or ship of the
// current player that owns a construction queue, a summary of the empire's
// production, spending and yards above the list and the galaxy mini-map
// beside it. Five views choose the value column (rate, usage, planet value,
// facilities, cargo); four filters choose which kinds of queue holders are
// listed. From here the player edits a queue (click), adds the same items
// to several queues (Shift+click them, then Multi-Add), scraps facilities on
// a colony and queues every possible facility upgrade.
//
// The view, the five sort keys and the filters are the current player's
// (his empire options), so they survive the dialog and the saved game.
#include <cstdint>
#include <string>

#include "dialogs/DlgBaseMapList.h"
#include "foundation/Lists.h"

class TSpace_Object;

class TDlg_Construction_Queues : public TDlg_Base_Map_List {
public:
  enum : int32_t {
    Rate_View = 1,
    Usage_View = 2,
    Planet_Value_View = 3,
    Facilities_View = 4,
    Cargo_View = 5,
    Ships_Filter = 7,
    Planets_Filter = 8,
    Ship_Yards_Filter = 9,
    Planet_Yards_Filter = 10,
    Multi_Add_Id = 11,
    Scrap_Facilities_Id = 12,
    Upgrade_Facilities_Id = 13,
  };
  // Sort criteria of Sort_Queue_Objects.
  enum : int32_t {
    Sort_By_Name = 1,
    Sort_By_Rate = 2,
    Sort_By_Usage = 3,
    Sort_By_Planet_Value = 4,
    Sort_By_Facilities = 5,
    Sort_By_Cargo = 6,
    Sort_By_First_Item = 7,
  };

  explicit TDlg_Construction_Queues(QWidget* Owner);
  ~TDlg_Construction_Queues() override;

  int32_t Get_View() const { return View; }
  const TWordList& Get_Multi_Add_Selection() const { return Multi_Add_Selection; }
  // The filter button (7..10) whose class the object falls in.
  static int32_t Filter_Class(TSpace_Object& Object);
  // Reorders Ids by up to five criteria, the first deciding.
  static void Sort_Queue_Objects(TWordList& Ids, const TSort_Keys& Criteria);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  void Get_Map_Marker(uint8_t& System, TColour& Colour) override;
  void Fill_List() override;
  int32_t Get_Column_Count() override { return 4; }
  void Init_Sort_Keys() override;
  void Setup_Header() override;
  void Header_Click(int32_t Column_Id) override;
  void Draw_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered) override;
  void Item_Shift_Click(uint16_t Id) override;
  void Item_Click(uint16_t Id) override;
  void Item_Right_Click(uint16_t Id) override;
  int32_t Get_Sort_Key(int32_t Level) override;
  void Sort_List(TWordList& Ids, const TSort_Keys& Criteria) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  int32_t* Stored_Keys() const;
  void Draw_Summary();
  void Multi_Add();
  void Scrap_Facilities();
  void Upgrade_Facilities();

  int32_t View = Rate_View;
  TWordList Multi_Add_Selection;
  std::string Typed_Keys;
};
