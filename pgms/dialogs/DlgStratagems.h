#pragma once
// The current player's combat strategies: the list on the left, the
// selected strategy's settings on the right, one page per tab (movement,
// firing, damage, launching, formation). Every edit goes straight into the
// strategy, so there is nothing to cancel; strategies are only added here,
// never removed or renamed.
#include <cstdint>
#include <string>

#include "dialogs/DlgBaseTabListDetail.h"

class QWidget;
class TOrqComboBox;
class TOrqBoolList;
class TOrqOptionList;
class TOrqArrowsBox;
class TStratagem;

class TDlg_Stratagems : public TDlg_Base_Tab_List_Detail {
public:
  enum : int32_t {
    Movement_Tab = 1,
    Firing_Tab = 2,
    Damage_Tab = 3,
    Launching_Tab = 4,
    Formation_Tab = 5,
    Add_Id = 6,
  };

  explicit TDlg_Stratagems(QWidget* Owner);
  ~TDlg_Stratagems() override;

  // The controls' events, public for tests.
  void Primary_Click();
  void Secondary_Click();
  void Criteria_Click();
  void Use_Types_Toggled();
  void Type_Order_Click();
  void Dont_Fire_Toggled(int32_t Target_Class);
  void Fighter_Size_Changed();
  void Drones_Changed();
  void Break_Toggled(int32_t Target_Class);
  void Damage_Arrow(TOrqArrowsBox* Box, bool Left, bool Right);
  void Damage_Option_Toggled();
  void Add_Strategy();

  TOrqComboBox& Get_Primary_Box() const { return *Primary_Box; }
  TOrqComboBox& Get_Secondary_Box() const { return *Secondary_Box; }
  TOrqComboBox& Get_Criteria_Box() const { return *Criteria_Box; }
  TOrqBoolList& Get_Use_Types_Check() const { return *Use_Types_Check; }
  TOrqComboBox& Get_Type_Order_Box() const { return *Type_Order_Box; }
  TOrqBoolList& Get_Dont_Fire_List() const { return *Dont_Fire_List; }
  TOrqOptionList& Get_Fighter_Size_List() const { return *Fighter_Size_List; }
  TOrqOptionList& Get_Drones_List() const { return *Drones_List; }
  TOrqBoolList& Get_Break_List() const { return *Break_List; }
  TOrqArrowsBox& Get_Damage_Box(int32_t Tag) const { return *Damage_Boxes[Tag - 1]; }
  TOrqBoolList& Get_Damage_Options() const { return *Damage_Options; }

protected:
  void Fill_Items() override;
  void Get_Item_Name(int32_t Id, std::string& Text) override;
  void Draw_Detail(TBitmap& Bitmap, int32_t Id, bool& Copy, const TRect& Rect) override;
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  void Show_Page();
  // The strategy being edited, null without one.
  TStratagem* Current_Strategy() const;
  void Pick_Movement(bool Primary);
  // The tick box's caption as its tick says.
  void Show_Use_Types_Caption();

  TOrqComboBox* Primary_Box = nullptr;
  TOrqComboBox* Secondary_Box = nullptr;
  TOrqComboBox* Criteria_Box = nullptr;
  TOrqBoolList* Use_Types_Check = nullptr;
  TOrqComboBox* Type_Order_Box = nullptr;
  TOrqBoolList* Dont_Fire_List = nullptr;
  TOrqOptionList* Fighter_Size_List = nullptr;
  TOrqOptionList* Drones_List = nullptr;
  TOrqBoolList* Break_List = nullptr;
  TOrqArrowsBox* Damage_Boxes[4] = {};
  TOrqBoolList* Damage_Options = nullptr;
};

// Opens the editor modally over Owner for the current player, then frees it.
void Show_Stratagems(QWidget* Owner);
