#pragma once
// Ability editing shared by the system dialog and the stellar object
// dialogs: which ability types each owner may hold, the ability dialog, the
// viewer of the abilities description file, and the "Abilities" group (a
// list and its three buttons) that edits a dialog's scratch ability list.
#include <QDialog>
#include <QGroupBox>

#include <cstdint>

#include "foundation/Abilities.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace Map_Editor {

// Owner kinds of stellar object abilities.
enum : int32_t {
  Ability_Owner_Star = 1,
  Ability_Owner_Warp_Point = 2,
  Ability_Owner_Storm = 3,
  Ability_Owner_Planet = 4,  // planets and asteroid fields
};

// The editor adds no more than the game's data files allow one record.
inline constexpr int32_t Max_Editor_Abilities = 20;

bool System_Ability_Kind_Allowed(int32_t Ability_Type);
bool Ability_Kind_Allowed(int32_t Owner_Kind, int32_t Ability_Type);

// One line per ability: the type's name, ": " and the description.
void Fill_Ability_List(const TAbilities_Inherent& Abilities, QListWidget* List);
void Add_Ability_By_Dialog(TAbilities_Inherent& Abilities, QListWidget* List, QWidget* Owner, bool System,
                           int32_t Owner_Kind);
void Edit_Ability_By_Dialog(TAbilities_Inherent& Abilities, QListWidget* List, QWidget* Owner, bool System,
                            int32_t Owner_Kind);
void Delete_Selected_Ability(TAbilities_Inherent& Abilities, QListWidget* List, QWidget* Owner);

class TDlg_Map_Abilities : public QDialog {
public:
  explicit TDlg_Map_Abilities(QWidget* Owner = nullptr);

  void Fill_Kinds(int32_t Owner_Kind, bool System);
  void Set_Ability(const TAbility_Record& Record);
  // True only after OK.
  bool Get_Ability(TAbility_Record& Record) const;

  void btn_okClick();
  void btn_viewClick();

  QComboBox* cmb_type = nullptr;
  QLineEdit* edt_description = nullptr;
  QLineEdit* edt_value1 = nullptr;
  QLineEdit* edt_value2 = nullptr;
  QPushButton* btn_view = nullptr;
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;

private:
  void Show_Ability();
  bool Validate();
  // False when a value is not an integer (reported; the dialog stays).
  bool Store_Ability();

  TAbility_Record Ability;
  bool Ok = false;
};

// The abilities description file, read only.
class TDlg_Map_View_File : public QDialog {
public:
  explicit TDlg_Map_View_File(QWidget* Owner = nullptr);

  QPlainTextEdit* Memo = nullptr;
  QWidget* Bottom_Panel = nullptr;
  QPushButton* btn_close = nullptr;

protected:
  void resizeEvent(QResizeEvent* Event) override;
};

// The "Abilities" group of a dialog: the list and "&Add...", "&Edit...",
// "&Delete" over the dialog's scratch list.
class TAbility_Group : public QGroupBox {
public:
  TAbility_Group(QWidget* Owner, TAbilities_Inherent& Abilities, bool System, int32_t Owner_Kind);

  // Lists the scratch list anew.
  void Refill();

  QListWidget* lst_abilities = nullptr;
  QPushButton* btn_ability_add = nullptr;
  QPushButton* btn_ability_edit = nullptr;
  QPushButton* btn_ability_delete = nullptr;

private:
  TAbilities_Inherent& Abilities;
  bool System;
  int32_t Owner_Kind;
};

// A text as an integer; Otherwise when it is not one.
int32_t Integer_Or(const QString& Text, int32_t Otherwise);

}  // namespace Map_Editor
