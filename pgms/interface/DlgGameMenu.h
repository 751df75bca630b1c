#pragma once
// The small in-game menu of game-file and program commands. It only records
// the entry chosen; the main window carries it out once the menu is closed.
#include <cstdint>

#include "platform/Forms.h"

class TOrqTextButtons;

class TDlg_Game_Menu : public TForm {
public:
  explicit TDlg_Game_Menu(QWidget* Owner = nullptr);
  ~TDlg_Game_Menu() override;

  void Button_Click(int32_t Id);
  void FormKeyDown(int32_t Key);

  bool New_Chosen() const { return Choice == 1; }
  bool Load_Chosen() const { return Choice == 2; }
  bool Save_Game_Chosen() const { return Choice == 3; }
  bool Players_Chosen() const { return Choice == 4; }
  bool Quit_Chosen() const { return Choice == 5; }
  bool Save_Map_Chosen() const { return Choice == 7; }
  bool Options_Chosen() const { return Choice == 8; }
  bool Delete_Game_Chosen() const { return Choice == 9; }
  bool Save_Empire_Chosen() const { return Choice == 10; }
  int32_t Get_Choice() const { return Choice; }
  TOrqTextButtons* Get_Buttons() { return Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  TOrqTextButtons* Buttons = nullptr;
  int32_t Choice = 0;
};
