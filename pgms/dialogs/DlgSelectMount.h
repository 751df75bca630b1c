#pragma once
// The two small pickers on the pick-from-list base: specific space objects
// the caller has already chosen, under the caller's title and caption; and
// the weapon mounts a design of a vehicle type and size may use, as an
// empire knows them, each with its description. Both are opened only
// through their entry functions (namespace Launch), which show them
// modally and free them.
#include <cstdint>
#include <string>

#include "interface/DlgBaseSelectionList.h"

class QWidget;

class TDlg_Select_Specific_Objects : public TDlg_Base_Pick_List {
public:
  explicit TDlg_Select_Specific_Objects(QWidget* Owner);

  // Shows the ids in the caller's order; with Top_Row above 0 that row
  // (1-based) is scrolled to the top. Nothing is preselected.
  void Setup(const TWordList& Ids, const std::string& New_Title, const std::string& Caption, int32_t Top_Row);
  // The picked object id; 0 when none.
  uint16_t Get_Selected_Id() const { return static_cast<uint16_t>(Get_Selected_Item()); }

protected:
  void Load_Items() override { Refresh_List(); }
  int32_t Get_Column_Count() override { return 1; }
  void Setup_Columns() override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  void Item_Right_Click(int32_t Row) override;
  int32_t Get_Row_Height() override { return 36; }

private:
  std::string Column_Caption;
};

class TDlg_Select_Mount : public TDlg_Base_Pick_List {
public:
  explicit TDlg_Select_Mount(QWidget* Owner);

  // The vehicle type and size only store; the empire, set last, fills the list.
  void Set_Vehicle_Type(uint8_t Value) { Vehicle_Type = Value; }
  void Set_Vehicle_Size(uint16_t Value) { Vehicle_Size = Value; }
  void Set_Empire(uint8_t Value);
  // The picked mount; 0 both for the normal mount and for "Cancel".
  uint8_t Get_Selected_Mount() const { return static_cast<uint8_t>(Get_Selected_Item()); }

  // Mount 0 is "Normal Mount", "Standard sized weapons mount.".
  static std::string Mount_Name(int32_t Mount);
  static std::string Mount_Description(int32_t Mount);

protected:
  void Load_Items() override;
  int32_t Get_Column_Count() override { return 1; }
  void Setup_Columns() override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  void Item_Right_Click(int32_t Row) override;
  int32_t Get_Row_Height() override { return 16; }
  void Get_Dialog_Size(int32_t& Width, int32_t& Height) override;
  // The description wrapped at the list's width less 50, plus 32.
  int32_t Get_Item_Height(int32_t Row) override;

private:
  uint8_t Vehicle_Type = 0;
  uint16_t Vehicle_Size = 0;
  uint8_t Empire = 0;
};

namespace Launch {

// The picked object id of the list, 0 when none; Top_Row as in Setup.
uint16_t Select_Specific_Objects(QWidget* Owner, const TWordList& Ids, const std::string& Title,
                                 const std::string& Caption, int32_t Top_Row);
// The picked mount of those the empire (callers pass Current_Player) may
// use on the vehicle type and size; 0 for the normal mount or none.
uint8_t Select_Weapon_Mount(QWidget* Owner, uint8_t Vehicle_Type, uint16_t Vehicle_Size, uint8_t Empire);

}  // namespace Launch
