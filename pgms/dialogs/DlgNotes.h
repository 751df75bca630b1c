#pragma once
// Edits the player's private notes about one star system, kept per system
// and per empire. Enter (with or without Shift or Ctrl, even inside the
// text) saves and closes, so a note is one paragraph; Esc and Cancel close
// without saving.
#include <cstdint>
#include <string>

#include "platform/Forms.h"

class TOrqMemoBox;
class TOrqTextButtons;

class TDlg_Notes : public TForm {
public:
  enum : int32_t { Id_Ok = 1, Id_Cancel = 2 };

  explicit TDlg_Notes(QWidget* Owner = nullptr);
  ~TDlg_Notes() override;

  void Set_System(uint8_t New_System);
  uint8_t Get_System() const { return System; }
  // The title line: "Notes for " and the system's name, or "Unexplored System".
  std::string Get_Heading() const;

  void Button_Click(int32_t Id);
  void Form_Key_Down(int32_t Key);

  TOrqMemoBox& Get_Notes_Box() const { return *Notes_Box; }
  TOrqTextButtons& Get_Buttons() const { return *Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void Save();

  uint8_t System = 0;
  TOrqMemoBox* Notes_Box = nullptr;
  TOrqTextButtons* Buttons = nullptr;
};
