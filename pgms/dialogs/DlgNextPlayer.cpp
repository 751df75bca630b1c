/*
 * Greets the next player in a modal window and reports whether the turn may pass on.
 * Show_Next_Player calls Setup before the window opens, because Setup picks the empire and shows
 * the password box if one is needed. From then on the box's hidden state stands for whether a
 * password is asked. OK, Enter and Esc all lead to Check_Password, the one place that sets Passed,
 * so a window closed in another way reports false.
 */
#include "dialogs/DlgNextPlayer.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqTextButtons.h"
#include "turns/SignIn.h"

namespace {
constexpr int32_t Box_Left = 148;
constexpr int32_t Box_Top = 118;
// Tries is raised before it is compared with this, so wrong entries 1 to 3 keep the window open
// and the fourth (4 > 3) closes it.
constexpr int32_t Allowed_Wrong_Tries = 3;
}  // namespace

TDlg_Next_Player::TDlg_Next_Player(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Next Player");
  Setup_Dialog_Form(this);
  Tries = 0;
  Passed = false;
  Set_Client_Size(276, 188);
  Create_Bottom_Buttons(this, Ok_Buttons, 1, 1);
  Ok_Buttons->Set_Button_Id(1, 1, Id_Ok);
  Ok_Buttons->Set_Button_Caption(1, 1, "OK");
  Ok_Buttons->OnButtonClicked = [this](int32_t Id) {
    if (Id == Id_Ok) Check_Password();
  };
  // With a client width of 276 the box is 276 - 158 = 118 wide and ends at 148 + 118 = 266, 10
  // short of the edge.
  Create_Edit_Box(this, Password_Box, Box_Left, Box_Top, Client_Width() - 158, 20, "");
  Password_Box->SetPasswordChar('*');
  Password_Box->hide();
  // The form sees the box's Enter and Esc first.
  Password_Box->Edit()->installEventFilter(this);
  Center_On_Screen(this);
}

TDlg_Next_Player::~TDlg_Next_Player() = default;

void TDlg_Next_Player::Setup(uint8_t Number) {
  Empire_Number = Number;
  const TEmpire* Empire = Number >= 1 ? Empires()[Number] : nullptr;
  if (Empire == nullptr) return;
  const std::string File = Empire->Get_Race_Portrait_File();
  // A portrait that fails to load is reported but does not stop the hand-over; Paint then leaves
  // the picture out.
  if (!Portrait.Load_From_File(File)) Show_Ok_Message("Load Error", "Unable to load portrait picture " + File + ".");
  // Only the check's answer is kept here; the stored password is a hash.
  if (Next_Player_Needs_Password(Number)) {
    Password_Box->show();
    Password_Box->Edit()->setFocus();
  }
  update();
}

// isHidden reflects the box's own setting, so the answer holds even before the window is on
// screen, when isVisible would still be false.
bool TDlg_Next_Player::Password_Asked() const { return !Password_Box->isHidden(); }

void TDlg_Next_Player::Check_Password() {
  if (!Password_Asked() || Check_Next_Player_Password(Empire_Number, Password_Box->GetText())) {
    Passed = true;
    close();
    return;
  }
  ++Tries;
  if (Tries > Allowed_Wrong_Tries) close();
  update();
}

void TDlg_Next_Player::FormKeyDown(int32_t Key) {
  // Escape does not cancel: it checks as OK does.
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Escape) Check_Password();
}

void TDlg_Next_Player::keyPressEvent(QKeyEvent* Event) { FormKeyDown(Event->key()); }

bool TDlg_Next_Player::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const int32_t Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Escape || Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      FormKeyDown(Key);
      // Ends the key here, so one press cannot go on to keyPressEvent and count as a second try.
      return true;
    }
  }
  return TForm::eventFilter(Watched, Event);
}

void TDlg_Next_Player::Paint() {
  TCanvas& C = Canvas();
  Reset_Canvas(C);
  C.Fill_Rect(TRect{0, 0, Client_Width(), Client_Height()});
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  if (!Portrait.Empty()) C.Draw(10, 10, Portrait);
  // Drawn after the portrait, since both start at 10, 10 and the flag has to lie on top.
  if (Empire_Number >= 1) Draw_Empire_Flag(C, 10, 10, Empire_Number, true);
  const TEmpire* Empire = Empire_Number >= 1 ? Empires()[Empire_Number] : nullptr;
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  if (Empire != nullptr) {
    Draw_Wrapped_Text(C, Empire->Get_Emperor_Name() + " your empire awaits...",
                      TRect{Box_Left, 10, Box_Left + Password_Box->width(), 10 + 128});
  }
  if (Password_Asked())
    C.Text_Out(Box_Left, Box_Top - 15, Tries == 0 ? "Password:" : "Invalid Password:");
}

bool Show_Next_Player(uint8_t Player) {
  TDlg_Next_Player Dialog(Frm_Tactical);
  Dialog.Setup(Player);
  Dialog.Show_Modal();
  return Dialog.Get_Password_Ok();
}
