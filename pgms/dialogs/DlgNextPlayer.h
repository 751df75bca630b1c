#pragma once
// The hot-seat hand-over: between two human players at one machine, the
// next empire's ruler is greeted with the race portrait and flag and, when
// the empire keeps a password, asked for it. Four wrong entries end the
// window without handing the turn over. The typed password is never shown
// (the box hides it) and never kept beyond the check.
#include <cstdint>
#include <string>

#include "platform/Canvas.h"
#include "platform/Forms.h"

class TOrqEditBox;
class TOrqTextButtons;
class QKeyEvent;

class TDlg_Next_Player : public TForm {
public:
  static constexpr int32_t Id_Ok = 1;

  explicit TDlg_Next_Player(QWidget* Owner = nullptr);
  ~TDlg_Next_Player() override;

  void Setup(uint8_t Empire_Number);
  bool Get_Password_Ok() const { return Passed; }

  // The OK button, Enter and Esc all run this check.
  void Check_Password();
  void FormKeyDown(int32_t Key);

  bool Password_Asked() const;
  int32_t Get_Tries() const { return Tries; }
  TOrqEditBox* Get_Password_Box() const { return Password_Box; }
  TOrqTextButtons* Get_Ok_Buttons() const { return Ok_Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  TOrqTextButtons* Ok_Buttons = nullptr;
  int32_t Tries = 0;
  TOrqEditBox* Password_Box = nullptr;
  TBitmap Portrait;
  uint8_t Empire_Number = 0;
  bool Passed = false;
};

// The hand-over for the player (owner: the main window); true when the
// player may take the turn.
bool Show_Next_Player(uint8_t Player);
