#pragma once
// The order in which damaged components are repaired: the left list offers
// the component groups not yet in the empire's priority list, the right
// list shows that list in order; a click moves a group across and changes
// the empire's list at once.
#include <cstdint>
#include <string>
#include <vector>

#include "interface/DlgBaseMain.h"

class TOrqStringList;

class TDlg_Repair_Priorities : public TDlg_Base_Main {
public:
  static constexpr int32_t Id_Remove_All = 1;

  explicit TDlg_Repair_Priorities(QWidget* Owner);

  // Line Row (from 0) of each list clicked.
  void Left_Click(int32_t Row);
  void Right_Click(int32_t Row);
  void Button_Clicked(int32_t Id) override;

  TOrqStringList* Get_Left_List() const { return Left_List; }
  TOrqStringList* Get_Right_List() const { return Right_List; }

protected:
  void Paint_Contents() override;

private:
  void Fill();

  TOrqStringList* Left_List = nullptr;
  TOrqStringList* Right_List = nullptr;
};
