#pragma once
// The pick dialogs of the player's named types: construction-queue types
// (a saved queue under a name), colony types and design types. Each lists
// the names; a click picks one, "Add Type" asks for a new name and
// "Delete Type" drags from the list onto the type to delete.
#include <cstdint>
#include <string>

#include "interface/DlgBaseSelectionList.h"

class TEmpire;

class TDlg_Type_Select_Base : public TDlg_Base_Pick_List {
public:
  static constexpr int32_t Add_Type_Id = 1;
  static constexpr int32_t Delete_Type_Id = 2;
  ~TDlg_Type_Select_Base() override;
  TOrqTextButtons& Get_Type_Buttons() const { return *Type_Buttons; }
  void Type_Button_Click(int32_t Id);
  // "Add Type" with the name already given (the prompt's answer).
  void Add_Type_Named(const std::string& Name);

protected:
  TDlg_Type_Select_Base(QWidget* Owner, const std::string& Add_Prompt, bool Header_Clickable);
  // Builds the form (the list reaches the subclass's type list, so each
  // concrete constructor calls it): the base's form, the second button
  // panel below the list, the title, then the list is loaded.
  void Create_Type_Dialog(const std::string& Dialog_Title);
  // The player's list.
  virtual int32_t Type_Count() const = 0;
  virtual std::string Type_Name(int32_t Position) const = 0;
  virtual void Add_Type(const std::string& Name) = 0;
  virtual void Delete_Type(int32_t Position) = 0;
  // The name at the picked position, empty when none.
  std::string Selected_Name() const;

  void Load_Items() override;
  int32_t Get_Column_Count() override { return 1; }
  void Setup_Columns() override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  int32_t Get_Row_Height() override { return 16; }
  void Item_Dropped(int32_t Item) override;

  static TEmpire* Player_Empire();

private:
  std::string Prompt;
  bool Clickable_Header;
  TOrqTextButtons* Type_Buttons = nullptr;
};

class TDlg_Queue_Type_Create : public TDlg_Type_Select_Base {
public:
  explicit TDlg_Queue_Type_Create(QWidget* Owner);
  void Set_Queue_Object(uint16_t Object_Id) { Queue_Object = Object_Id; }
  int32_t Get_Selected_Type() const { return Get_Selected_Item(); }

protected:
  int32_t Type_Count() const override;
  std::string Type_Name(int32_t Position) const override;
  void Add_Type(const std::string& Name) override;
  void Delete_Type(int32_t Position) override;

private:
  uint16_t Queue_Object = 0;
};

class TDlg_Colony_Type_Select : public TDlg_Type_Select_Base {
public:
  explicit TDlg_Colony_Type_Select(QWidget* Owner);
  std::string Get_Selected_Name() const { return Selected_Name(); }

protected:
  int32_t Type_Count() const override;
  std::string Type_Name(int32_t Position) const override;
  void Add_Type(const std::string& Name) override;
  void Delete_Type(int32_t Position) override;
};

class TDlg_Vehicle_Design_Type_Select : public TDlg_Type_Select_Base {
public:
  explicit TDlg_Vehicle_Design_Type_Select(QWidget* Owner);
  std::string Get_Selected_Name() const { return Selected_Name(); }

protected:
  int32_t Type_Count() const override;
  std::string Type_Name(int32_t Position) const override;
  void Add_Type(const std::string& Name) override;
  void Delete_Type(int32_t Position) override;
};
