#pragma once
// The empires of the game as a check list, one row per empire with its flag
// and name, in three modes: which empires the computer controls (the
// default), which players get a new password, and which of the combat
// simulator's ten sides the computer plays.
#include <cstdint>
#include <functional>

#include "dialogs/DlgBaseCheckList.h"
#include "foundation/LinkTable.h"
#include "foundation/Lists.h"

class TDlg_Players : public TDlg_Base_CheckList {
public:
  static constexpr int32_t Simulator_Sides = 10;

  explicit TDlg_Players(QWidget* Owner);
  ~TDlg_Players() override;

  void Set_Simulator_Mode(bool Flag);
  void Set_Password_Reset_Mode();
  // The ids whose tick changed, in the order first changed, with their last
  // state (1 ticked, 0 not).
  void Get_Changes(TWordList& Ids, TWordList& States) const;

protected:
  void Fill_List() override;
  int32_t Get_Column_Count() override { return 3; }
  void Setup_Header() override;
  void Draw_Cell(TBitmap& Bitmap, int32_t Row_Id, int32_t Column_Id, int32_t Left, bool Hovered) override;
  void Item_Right_Click(int32_t Row) override { (void)Row; }
  void Item_Toggled(int32_t Row) override;
  int32_t Get_Row_Height() override { return 22; }
  void Get_Dialog_Size(int32_t& Width, int32_t& Height) override {
    Width = 420;
    Height = 520;
  }
  void Paint_Extra() override;

private:
  bool Simulator_Mode = false;
  bool Password_Mode = false;
  TWordList Changed_Ids;
  TWordList New_States;
};
