#pragma once
// The game's own message box, and the routines through which every
// subsystem tells the player something or asks a yes/no question. The
// engine reaches them through its interface hooks
// (foundation/InterfaceHooks.h), which also keep them silent under the
// "nd" switch; Install_Message_Box_Hooks puts them there at start-up.
#include <cstdint>
#include <string>

#include "platform/Forms.h"

class TOrqTextButtons;

// Button sets: kind 4 asks Yes (id 1) above No (id 2); every other kind
// has one OK button (id 5).
inline constexpr int32_t Message_Box_Yes_No = 4;
inline constexpr int32_t Message_Box_Ok = 3;

class TDlg_MessageBox : public TForm {
public:
  static constexpr int32_t Resource_Width = 309;
  static constexpr int32_t Resource_Height = 213;

  explicit TDlg_MessageBox(QWidget* Owner = nullptr);
  ~TDlg_MessageBox() override;

  void Setup(const std::string& Title, const std::string& Text, int32_t Kind);
  // 1.5 times the usual width (truncated), then Setup.
  void Setup_Wide(const std::string& Title, const std::string& Text, int32_t Kind);
  bool Get_Result() const { return Result; }
  const std::string& Get_Box_Title() const { return Title; }
  const std::string& Get_Message() const { return Message; }

  void Button_Click(int32_t Id);
  // Qt key codes: Esc, Enter (Return), Y and N.
  void FormKeyDown(int32_t Key);

  TOrqTextButtons* Get_Buttons() const { return Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  std::string Button_Caption(int32_t Row) const;
  TOrqTextButtons* Buttons = nullptr;
  std::string Title;
  std::string Message;
  bool Result = false;
};

// The small dialogs' background: black inside the dialog frame around the
// whole client area; leaves a clear brush for the texts drawn over it.
void Paint_Framed_Dialog(TForm& Form);

// The routines the hooks call (the owner of each box is the application;
// each box is created, shown modally and freed within the call).
namespace Message_Boxes {
void Show_Message_Box(const std::string& Title, const std::string& Text, int32_t Kind);
void Show_Ok_Message(const std::string& Title, const std::string& Text);
void Show_Ok_Message_Wide(const std::string& Title, const std::string& Text);
bool Ask_Yes_No(const std::string& Title, const std::string& Text);
bool Ask_Yes_No_Wide(const std::string& Title, const std::string& Text);
// Beside the sector of the system view, the sector marked meanwhile and
// redrawn afterwards.
bool Ask_Yes_No_At_Sector(const std::string& Title, const std::string& Text, uint8_t Sector);
}  // namespace Message_Boxes

// Fills the interface hooks for message boxes, questions and the
// data-file error list. The program calls it once at start-up.
void Install_Message_Box_Hooks();
