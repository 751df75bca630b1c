#pragma once
// The small box that announces a coming combat: the system, the flag and
// name of every empire taking part (attacker and defender of a ground
// combat), and one "Begin" button. The announcement launchers open it.
#include <cstdint>

#include "foundation/Lists.h"
#include "platform/Forms.h"

class QKeyEvent;
class TOrqTextButtons;

class TDlg_Select_Combat_Type : public TForm {
public:
  static constexpr int32_t Begin_Button_Id = 1;

  explicit TDlg_Select_Combat_Type(QWidget* Owner);
  ~TDlg_Select_Combat_Type() override;

  void Setup_Ground_Combat(uint8_t Attacker, uint8_t Defender, uint8_t Ground_System);
  // The current combat's empires; the box grows with them.
  void Setup_Space_Combat();
  bool Get_Begin_Pressed() const { return Result == 2; }
  void FormKeyDown(int32_t Key);
  TOrqTextButtons& Get_Buttons() const { return *Buttons; }

  TOrqTextButtons* Buttons = nullptr;
  int32_t Result = 0;  // 0 open, 2 closed by "Begin", 1 closed by a key
  bool Ground = false;
  uint8_t System = 0;
  TbyteList Empires;

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;
};
