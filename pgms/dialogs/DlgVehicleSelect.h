#pragma once
// The three small pickers of designing: the vehicle type of a new design,
// a hull (vehicle size) of one type, and a design name from the player's
// design-names file.
#include <cstdint>
#include <string>
#include <vector>

#include "interface/DlgBaseSelectionList.h"

class TOrqStringList;

// Vehicle types 1..8 of which the player can build at least one hull.
class TDlg_Vehicle_Type_Select : public TDlg_Base_Pick_List {
public:
  explicit TDlg_Vehicle_Type_Select(QWidget* Owner);
  // 0 when cancelled.
  int32_t Get_Selected_Type() const { return Get_Selected_Item(); }

protected:
  void Load_Items() override;
  int32_t Get_Column_Count() override { return 1; }
  void Setup_Columns() override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  int32_t Get_Row_Height() override { return 16; }
};

// The hulls of one vehicle type the player can build, with their abilities
// listed below for the row under the mouse.
class TDlg_Vehicle_Size_Select : public TDlg_Base_Pick_List {
public:
  explicit TDlg_Vehicle_Size_Select(QWidget* Owner);
  ~TDlg_Vehicle_Size_Select() override;
  void Set_Vehicle_Type(uint8_t Type);
  // The vehicle-size id, 0 when cancelled.
  int32_t Get_Selected_Size() const { return Get_Selected_Item(); }
  TOrqStringList& Get_Abilities_List() const { return *Abilities_List; }
  int32_t Get_Last_Row() const { return Last_Row; }

protected:
  void Load_Items() override;
  int32_t Get_Column_Count() override { return 6; }
  void Setup_Columns() override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  void Item_Right_Click(int32_t Row) override;
  int32_t Get_Row_Height() override { return 36; }
  void Get_Dialog_Size(int32_t& Width, int32_t& Height) override;
  void Item_Mouse_Over(int32_t Row) override;
  void Paint_Extra() override;

private:
  uint8_t Vehicle_Type = 0;
  int32_t Last_Row = 0;
  TOrqStringList* Abilities_List = nullptr;
};

// A design name from the lines of the player's design-names file.
class TDlg_Vehicle_Design_Name_Select : public TForm {
public:
  explicit TDlg_Vehicle_Design_Name_Select(QWidget* Owner);
  ~TDlg_Vehicle_Design_Name_Select() override;
  void Set_Name(const std::string& Name) { Chosen_Name = Name; }
  // The picked name, or the one set when nothing was picked.
  const std::string& Get_Name() const { return Chosen_Name; }
  const std::vector<std::string>& Get_Names() const { return Names; }
  TOrqList& Get_List() const { return *Name_List; }
  TOrqTextButtons& Get_Cancel_Button() const { return *Cancel_Button; }
  // A press on the name list: the left button on a name picks it and closes.
  void Name_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void Load_Names();
  void Draw_Name_Row(int32_t Row, const TRect& Rect);

  std::string Chosen_Name;
  TOrqTextButtons* Cancel_Button = nullptr;
  TOrqList* Name_List = nullptr;
  std::vector<std::string> Names;
  TOrqHeader* Name_Header = nullptr;
};
