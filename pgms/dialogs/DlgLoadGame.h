#pragma once
// The one file dialog of the game: every load, save and delete of a saved
// game, a map, an empire file or a scenario picks its file here. It lists
// the files of one kind in one folder (by name or newest first), takes a
// click on a file, a typed new name in the save modes, or another folder
// ("Change Directory"), and hands back the full path; the caller loads,
// saves or deletes.
//
// A typed name is a plain name only: it is joined to the chosen folder and
// never reaches a shell or a command.
#include <cstdint>
#include <string>
#include <vector>

#include "interface/DlgBaseSelectionList.h"

class TDlg_Load_Game : public TDlg_Base_Selection_List {
public:
  // Ids of the button panel.
  static constexpr int32_t Id_Cancel = 1;
  static constexpr int32_t Id_New = 2;
  static constexpr int32_t Id_Change_Directory = 3;
  // Sort-key codes.
  static constexpr int32_t Key_Name = 1;
  static constexpr int32_t Key_Date = 2;

  explicit TDlg_Load_Game(QWidget* Owner);
  ~TDlg_Load_Game() override;

  void Set_Save_Game_Mode();
  void Set_Save_Map_Mode();
  void Set_Load_Map_Mode();
  void Set_Delete_Game_Mode();
  void Set_Save_Empire_Mode();
  void Set_Load_Empire_Mode();
  void Set_Load_Scenario_Mode();

  // The chosen path; empty when the dialog was left with Cancel.
  const std::string& Get_File_Path() const { return Result_Path; }

  // The panel's click (1 Cancel, 2 New, 3 Change Directory).
  void Button_Click(int32_t Id);

  // A name the player may type: plain, and a file of that name can be made
  // in the temp folder.
  static bool Is_Valid_File_Name(const std::string& Name);

  // The folder listed: the override, else the kind's own.
  std::string Get_Folder() const;
  // Shown names and dates, by file position (0-based), in listing order.
  const std::vector<std::string>& Get_File_Names() const { return File_Names; }
  const std::vector<std::string>& Get_File_Dates() const { return File_Dates; }
  const std::string& Get_Name_Caption() const { return Name_Caption; }
  // The shown name of display row Row (from 1).
  std::string Get_Row_Name(int32_t Row) const;

protected:
  void Load_Items() override;
  int32_t Get_Column_Count() override { return 2; }
  void Create_Extra_Controls() override;
  void Setup_Columns() override;
  void Sort_By_Column(int32_t Column_Id) override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  void Item_Right_Click(int32_t) override {}
  void Item_Click(int32_t Row) override;
  int32_t Get_Sort_Column(int32_t Level) override { return Level; }
  void Sort_Items(TWordList& Sorted, int32_t K1, int32_t K2, int32_t K3, int32_t K4, int32_t K5) override;
  int32_t Get_Row_Height() override { return 32; }
  void Get_Dialog_Size(int32_t& Width, int32_t& Height) override;
  void Paint_Extra() override {}

private:
  // One more row of buttons: the panel 30 higher and up, the list 30 shorter.
  void Add_Button_Row();
  // The save modes' three rows with the New button's caption.
  void Set_Save_Buttons(const std::string& New_Caption);
  void Set_Name_Caption(const std::string& Caption);
  std::string Extension() const;

  int32_t Save_Flag = 0;
  uint8_t Map_Flag = 0;
  uint8_t Empire_Flag = 0;
  uint8_t Scenario_Flag = 0;
  std::string Result_Path;
  std::vector<std::string> File_Names;
  std::vector<std::string> File_Dates;
  std::string Folder_Override;
  std::string Name_Caption = "Save Game Name";
};

// The sort keys every file dialog of the run shares, newest first.
std::array<int32_t, 5> File_Dialog_Sort_Keys();
