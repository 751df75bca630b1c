#pragma once
// The small window long work shows while it runs ("Processing turn...",
// player placement): a line of text over a gauge from 0 to 100. It is shown
// without blocking; the work pumps messages between its steps, which is
// when a new text or position reaches the screen.
#include <cstdint>
#include <string>

#include "platform/Forms.h"

class TProgress_Gauge;

class TDlg_Progress : public TForm {
public:
  explicit TDlg_Progress(QWidget* Owner = nullptr);
  ~TDlg_Progress() override;

  // Drawn at the next paint.
  void Set_Message(const std::string& Text);
  void Set_Progress(int32_t Percent);

  const std::string& Get_Message() const { return Message; }
  int32_t Get_Progress() const;
  // The text the last paint drew.
  const std::string& Get_Painted_Message() const { return Painted_Message; }

protected:
  void Paint() override;

private:
  std::string Message;
  std::string Painted_Message;
  TProgress_Gauge* Gauge = nullptr;
};

// The one progress window the engine's hooks open (null when none is open).
TDlg_Progress* Progress_Window();

// Fills the engine's progress hooks and message pump with the window above
// (owner: the main window when there is one).
void Install_Progress_Hooks();
