#pragma once
// A one-line text input under a prompt, with OK and Cancel.
#include <cstdint>
#include <string>

#include "platform/Forms.h"

class TOrqEditBox;
class TOrqTextButtons;

class TDlg_Simple_Input : public TForm {
public:
  explicit TDlg_Simple_Input(QWidget* Owner = nullptr);
  ~TDlg_Simple_Input() override;

  void Set_Prompt(const std::string& Prompt_Text, const std::string& Initial_Text);
  std::string Get_Text() const { return Entered_Text; }
  const std::string& Get_Prompt() const { return Prompt; }
  bool Get_Accepted() const { return Accepted; }

  void Button_Click(int32_t Id);
  // Qt key codes: Esc closes, Enter acts as OK.
  void FormKeyDown(int32_t Key);

  // The box's text is selected whenever the box gets the focus, so that
  // typing replaces a proposal rather than adding to it.
  void Select_Text_On_Focus();

  TOrqEditBox* Get_Edit() const { return Edit; }
  TOrqTextButtons* Get_Buttons() const { return Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  TOrqTextButtons* Buttons = nullptr;
  TOrqEditBox* Edit = nullptr;
  std::string Prompt;
  std::string Entered_Text;
  bool Accepted = false;
  bool Select_On_Focus = false;
};

// True and Text set when the player accepts (OK or Enter); false and Text
// unchanged when cancelled (Cancel or Esc).
bool Input_Text(QWidget* Owner, const std::string& Prompt, std::string& Text, const std::string& Initial_Text);
// The same with the typed text hidden behind "*" and the box starting empty.
bool Input_Password(QWidget* Owner, const std::string& Prompt, std::string& Text);
