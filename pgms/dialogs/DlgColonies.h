#pragma once
// The current player's colonies, one row each, under the galaxy mini-map:
// nine views show different columns (general, value, production,
// facilities, cargo, construction, status, races, orders), every column
// sorts, and two buttons act on the whole empire: scrapping chosen
// facility types everywhere and setting one colony's type. The view and
// the sort keys are the player's, so they outlive the dialog.
#include <cstdint>
#include <vector>

#include "dialogs/DlgBaseMapList.h"

class TDlg_Colonies : public TDlg_Base_Map_List {
public:
  enum : int32_t {
    General_View = 1,
    Value_View,
    Production_View,
    Facilities_View,
    Cargo_View,
    Construction_View,
    Status_View,
    Races_View,
    Orders_View,
    Scrap_Types_Id = 12,
    Set_Type_Id = 13,
  };

  explicit TDlg_Colonies(QWidget* Owner);
  ~TDlg_Colonies() override;

  int32_t Get_View() const { return View; }
  // Whether the production of the colony is shown in parentheses: it is
  // blockaded or its system does not count for the income.
  bool Production_Set_Apart(uint16_t Planet_Id) const;
  void Scrap_Facility_Types();
  void Set_Colony_Type();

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
  void Item_Right_Click(uint16_t Id) override;
  int32_t Get_Sort_Key(int32_t Level) override;
  void Sort_List(TWordList& Ids, const TSort_Keys& Criteria) override;

private:
  int32_t* Stored_Keys() const;

  int32_t View = General_View;
  std::vector<bool> Counting_Systems;
};
