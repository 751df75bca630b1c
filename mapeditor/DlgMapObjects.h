#pragma once
// The stellar object dialogs: create or edit a planet, an asteroid field, a
// star (also a destroyed star), a storm or a warp point of the selected
// sector. One family: add and edit modes, the position in the system, the
// picture (a sector type) chosen with the picture dialog, the "Abilities"
// group, and one store sequence; each member adds its own fields.
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Abilities.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TSpace_Object;

namespace Map_Editor {

class TAbility_Group;

// Where a member puts the parts every dialog has.
struct TObject_Dialog_Layout {
  const char* Form_Name;
  const char* Caption;
  int32_t Width, Height;
  int32_t Position_Top, Picture_Top;
  int32_t Group_Left, Group_Top;
  int32_t Buttons_Left, Buttons_Top;
  int32_t Ability_Owner_Kind;
};

class TDlg_Map_Object : public QDialog {
public:
  // The position fields show the selected sector.
  virtual void Set_Add_Mode();
  void Set_Edit_Object(uint16_t Object_Id);

  void btn_okClick();
  virtual void btn_select_picClick();

  // The chosen sector type; -1 when none.
  int32_t Get_Picture() const { return Picture; }
  // The object stored (its new id in add mode).
  uint16_t Get_Object_Id() const { return Object_Id; }

  QLineEdit* edt_xpos = nullptr;
  QLineEdit* edt_ypos = nullptr;
  QWidget* pnt_pic = nullptr;
  QPushButton* btn_select_pic = nullptr;
  TAbility_Group* Abilities_Group = nullptr;
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;

protected:
  TDlg_Map_Object(QWidget* Owner, const TObject_Dialog_Layout& Layout);

  // Label and control in the left column at that height.
  void Add_Label(const char* Caption, int32_t Top);
  QLineEdit* Add_Edit(const char* Caption, int32_t Top, int32_t Width, const char* Text = "");
  QComboBox* Add_List(const char* Caption, int32_t Top);

  // A warning titled "Validation Warning", the focus to Focus; false.
  static bool Fail(const char* Text, QWidget* Focus);
  // Column and row (non-numbers 0) within the system's 13 by 13.
  bool Position_Valid() const;
  // Opens the picture dialog of that kind and filters; its result (also
  // none) replaces the chosen picture.
  void Choose_Picture(int32_t Kind, int32_t Surface, int32_t Size, int32_t Atmosphere);

  virtual void Show_Object(const TSpace_Object& Object);
  virtual bool Validate() = 0;
  // A new object of the member's class.
  virtual std::unique_ptr<TSpace_Object> New_Object() const = 0;
  virtual void Store_Fields(TSpace_Object& Scratch) = 0;
  virtual void After_Store() {}

  bool Add_Mode = true;
  uint16_t Object_Id = 0;
  int32_t Picture = -1;
  TAbilities_Inherent Abilities;

private:
  void Store_Object();
};

class TDlg_Map_Planet : public TDlg_Map_Object {
public:
  explicit TDlg_Map_Planet(QWidget* Owner = nullptr);
  void Set_Add_Mode() override;
  void btn_select_picClick() override;

  QLineEdit* edt_name = nullptr;
  QComboBox* cmb_planet_type = nullptr;
  QComboBox* cmb_atmosphere = nullptr;
  QComboBox* cmb_size = nullptr;
  QLineEdit* edt_conditions = nullptr;
  QLineEdit* edt_min_value = nullptr;
  QLineEdit* edt_org_value = nullptr;
  QLineEdit* edt_rad_value = nullptr;

protected:
  // Asteroids: their layout, sizes and name.
  TDlg_Map_Planet(QWidget* Owner, const TObject_Dialog_Layout& Layout, int32_t Kind, int32_t Row_Shift);
  void Show_Object(const TSpace_Object& Object) override;
  bool Validate() override;
  std::unique_ptr<TSpace_Object> New_Object() const override;
  void Store_Fields(TSpace_Object& Scratch) override;

private:
  int32_t Kind;  // 1 planets, 2 asteroid fields
};

class TDlg_Map_Asteroids : public TDlg_Map_Planet {
public:
  explicit TDlg_Map_Asteroids(QWidget* Owner = nullptr);
  void Set_Add_Mode() override;
};

class TDlg_Map_Star : public TDlg_Map_Object {
public:
  explicit TDlg_Map_Star(QWidget* Owner = nullptr);
  // Destroyed-star pictures from now on.
  void Set_Destroyed() { Kind = 6; }
  void btn_select_picClick() override;

  QLineEdit* edt_name = nullptr;

protected:
  void Show_Object(const TSpace_Object& Object) override;
  bool Validate() override;
  std::unique_ptr<TSpace_Object> New_Object() const override;
  void Store_Fields(TSpace_Object& Scratch) override;

private:
  int32_t Kind = 4;
};

class TDlg_Map_Storm : public TDlg_Map_Object {
public:
  explicit TDlg_Map_Storm(QWidget* Owner = nullptr);
  void btn_select_picClick() override;

protected:
  bool Validate() override;
  std::unique_ptr<TSpace_Object> New_Object() const override;
  void Store_Fields(TSpace_Object& Scratch) override;
};

class TDlg_Map_WarpPoint : public TDlg_Map_Object {
public:
  explicit TDlg_Map_WarpPoint(QWidget* Owner = nullptr);
  void btn_select_picClick() override;

  QComboBox* cmb_dest_sys = nullptr;
  QLineEdit* edt_dest_coord_x = nullptr;
  QLineEdit* edt_dest_coord_y = nullptr;

protected:
  void Show_Object(const TSpace_Object& Object) override;
  bool Validate() override;
  std::unique_ptr<TSpace_Object> New_Object() const override;
  void Store_Fields(TSpace_Object& Scratch) override;
  void After_Store() override;
};

}  // namespace Map_Editor
