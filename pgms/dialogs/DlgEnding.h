#pragma once
// The closing picture and a short text shown when the game ends for a
// player: all humans gone (kind 0), the player's empire destroyed (1), the
// galaxy conquered (2), the victory conditions met (3).
#include <cstdint>
#include <string>

#include "platform/Canvas.h"
#include "platform/Forms.h"

class QKeyEvent;
class TOrqTextButtons;

class TDlg_Ending : public TForm {
public:
  explicit TDlg_Ending(QWidget* Owner);  // FormCreate
  ~TDlg_Ending() override;

  // The kind's text and a picture drawn at random from its list. With an
  // empty list (no number is drawn) or a picture that does not load, the
  // text shows alone in a window sized as for a 400 x 300 picture.
  void Setup(int32_t Kind);

  // The text of a kind 0..3; empty for any other.
  static std::string Ending_Text_Of(int32_t Kind);

  const std::string& Get_Ending_Text() const { return Ending_Text; }
  const TBitmap& Get_Picture() const { return Picture; }
  TOrqTextButtons& Get_Buttons() const { return *Ok_Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  TOrqTextButtons* Ok_Buttons = nullptr;
  std::string Ending_Text;
  TBitmap Picture;
};

// Create (owner: the application), Setup, show modally, free.
void Show_Ending_Window(int32_t Kind);
