#pragma once
// The facility types the player may scrap on every colony at once: one
// row per facility type present on any of his colonies, by name. The dialog
// only hands back the ticked facility ids; the colonies list scraps them.
#include "dialogs/DlgBaseCheckList.h"

class TDlg_Scrap_All_Facilities : public TDlg_Base_CheckList {
public:
  explicit TDlg_Scrap_All_Facilities(QWidget* Owner);

protected:
  void Fill_List() override;
  int32_t Get_Column_Count() override { return 3; }
  void Setup_Header() override;
  void Draw_Cell(TBitmap& Bitmap, int32_t Row_Id, int32_t Column_Id, int32_t Left, bool Hovered) override;
  void Item_Right_Click(int32_t Row) override;
  int32_t Get_Row_Height() override { return 36; }
  void Get_Dialog_Size(int32_t& Width, int32_t& Height) override {
    Width = 420;
    Height = 520;
  }
  int32_t Get_Title_Lines() override { return 2; }
  void Paint_Extra() override;
};
