#pragma once
// The empire-wide list of the current player's ships, unit groups in space
// and fleets ("Ships\Units"), under the galaxy mini-map with a summary of
// counts and upkeep. Five views choose the columns; three filters choose
// which kinds are listed. A click goes to the ship or fleet on the main map
// and closes; a right click opens its report. Fleets always follow the
// objects, in fleet-number order, whatever the sort keys.
//
// Row ids: a space-object id for ships and unit groups, Fleet_Row_Base + n
// for fleet n of the player. The view, the filters and the sort keys are
// the player's (his empire options).
#include <cstdint>

#include "dialogs/DlgBaseMapList.h"

class TDlg_Ships : public TDlg_Base_Map_List {
public:
  enum : int32_t {
    General_View = 1,
    Orders_View = 2,
    Cargo_View = 3,
    Fleet_View = 4,
    Maintenance_View = 5,
    Show_Ships_Id = 11,
    Show_Units_Id = 12,
    Show_Fleets_Id = 13,
  };
  static constexpr uint16_t Fleet_Row_Base = 60000;

  explicit TDlg_Ships(QWidget* Owner);
  ~TDlg_Ships() override;

  // A left click on a row does nothing; a right click still reports.
  void Set_View_Only(bool Value) { View_Only = Value; }
  int32_t Get_View() const { return View; }
  // The criterion of Sort_Space_Objects for a column id; 0 for none.
  static int32_t Criterion_Of_Column(int32_t Column_Id);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  void Fill_List() override;
  int32_t Get_Column_Count() override;
  void Init_Sort_Keys() override;
  void Setup_Header() override;
  void Header_Click(int32_t Column_Id) override;
  void After_Sort() override;
  void Draw_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered) override;
  void Item_Click(uint16_t Id) override;
  void Item_Right_Click(uint16_t Id) override;
  int32_t Get_Sort_Key(int32_t Level) override;
  void Sort_List(TWordList& Ids, const TSort_Keys& Criteria) override;
  uint8_t Get_Item_System(uint16_t Id) override;

private:
  int32_t* Stored_Keys() const;
  void Draw_Object_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered);
  void Draw_Fleet_Cell(TBitmap& Bitmap, int32_t Fleet_Number, int32_t Column_Id, int32_t Left, bool Hovered);
  TRect Text_Rect(TBitmap& Bitmap, int32_t Column_Id, int32_t Left) const;

  int32_t View = General_View;
  bool View_Only = false;
};
