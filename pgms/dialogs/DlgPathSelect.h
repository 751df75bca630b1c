#pragma once
// The folder chooser: a drive field, the sub-folders of the current folder
// (".." for the parent, never "."), the current folder and OK / Cancel.
// The game file dialog opens it for "Change Directory". On this system the
// drives are the file-system roots ("/").
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Forms.h"

class TOrqComboBox;
class TOrqStringList;
class TOrqEditBox;
class TOrqTextButtons;

class TDlg_Path_Select : public TForm {
public:
  static constexpr int32_t Id_Ok = 1;
  static constexpr int32_t Id_Cancel = 2;

  explicit TDlg_Path_Select(QWidget* Owner = nullptr);
  ~TDlg_Path_Select() override;

  // Goes to the folder, or to the program folder when it does not exist.
  void Set_Path(const std::string& Path);
  // The current folder, without a closing "/" except at a root.
  std::string Get_Path() const { return Current_Directory; }
  bool Get_Ok() const { return Ok_Flag != 0; }

  // The rows shown, in order.
  const std::vector<std::string>& Get_Rows() const;
  // Opens the row's folder (row from 0; a negative row does nothing).
  void Open_Directory(int32_t Row);
  // Offers the drives and goes to the one picked.
  void Select_Drive();
  void Button_Click(int32_t Id);
  // Qt key codes: Enter confirms, Esc cancels.
  void FormKeyDown(int32_t Key);

  TOrqStringList* Get_List() const { return Directory_List; }
  TOrqTextButtons* Get_Buttons() const { return Buttons; }
  TOrqComboBox* Get_Drive_Field() const { return Drive_Field; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  // Goes to the folder when it can be listed; false (nothing changed) else.
  bool Change_Directory(const std::string& Folder);
  void Refresh_Directories();
  std::string Current_Drive() const;

  TOrqComboBox* Drive_Field = nullptr;
  TOrqStringList* Directory_List = nullptr;
  TOrqEditBox* Current_Field = nullptr;
  TOrqTextButtons* Buttons = nullptr;
  uint8_t Ok_Flag = 0;
  std::string Current_Directory;
};
