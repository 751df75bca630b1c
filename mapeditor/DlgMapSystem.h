#pragma once
// The system dialog: creates a star system at a galaxy cell or edits one,
// its name, description, position, physical type, display flags,
// background picture and abilities.
#include <QDialog>

#include <array>
#include <cstdint>

#include "foundation/Abilities.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Map_Editor {

class TAbility_Group;

class TDlg_Map_System : public QDialog {
public:
  explicit TDlg_Map_System(QWidget* Owner = nullptr);  // FormCreate

  void Set_Add_Position(int32_t Column, int32_t Row);
  void Set_Edit_System(int32_t System);

  void btn_okClick();

  QComboBox* cmb_name = nullptr;
  QLineEdit* edt_description = nullptr;
  QLineEdit* edt_xpos = nullptr;
  QLineEdit* edt_ypos = nullptr;
  QComboBox* cmb_physical_type = nullptr;
  QCheckBox* chk_mask_background_objects = nullptr;
  QCheckBox* chk_center_picture = nullptr;
  QCheckBox* chk_empire_can_start_in = nullptr;
  QLineEdit* edt_background_bitmap = nullptr;
  TAbility_Group* Abilities_Group = nullptr;
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;

private:
  void Show_System();
  bool Validate();
  // False when the system could not be added (the list is full).
  bool Store_System();
  // Add mode: "Mask Background Objects" as the rule data's system types of
  // the chosen physical type give it.
  void Take_Type_Defaults();

  // Per physical type (1..3): the flag of the first system type of that
  // kind, and whether there is one.
  std::array<bool, 4> Type_Masks{};
  std::array<bool, 4> Type_Known{};

  bool Add_Mode = true;
  int32_t Column = 0;
  int32_t Row = 0;
  int32_t System_Number = 0;
  TAbilities_Inherent Abilities;
};

}  // namespace Map_Editor
