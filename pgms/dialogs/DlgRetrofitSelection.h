#pragma once
// Picks the design a group of ships of one design is refitted into: the
// player's other buildable, current designs of the same hull, in
// design-list order, with what the refit costs.
#include <cstdint>

#include "interface/DlgBaseSelectionList.h"

class TDlg_Retrofit_Selection : public TDlg_Base_Pick_List {
public:
  explicit TDlg_Retrofit_Selection(QWidget* Owner);

  void Setup(uint16_t New_Vehicle_Size, uint16_t New_Current_Design);
  // The picked design id, 0 when none was clicked.
  uint16_t Get_Selected_Design() const { return static_cast<uint16_t>(Get_Selected_Item()); }

protected:
  void Load_Items() override;
  int32_t Get_Column_Count() override { return 6; }
  void Setup_Columns() override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  void Item_Right_Click(int32_t Row) override;
  int32_t Get_Row_Height() override { return 36; }
  void Get_Dialog_Size(int32_t& Width, int32_t& Height) override;

private:
  uint16_t Vehicle_Size = 0;
  uint16_t Current_Design = 0;
};
