#include "interface/DlgSimpleInput.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqTextButtons.h"

namespace {
enum : int32_t { Id_Input_Ok = 1, Id_Input_Cancel = 2 };
}

TDlg_Simple_Input::TDlg_Simple_Input(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Input");
  Set_Client_Size(326, 106);
  Setup_Dialog_Form(this);
  Create_Bottom_Buttons(this, Buttons, 2, 1);
  Buttons->Set_Button_Id(1, 1, Id_Input_Ok);
  Buttons->Set_Button_Caption(1, 1, "OK");
  Buttons->Set_Button_Id(2, 1, Id_Input_Cancel);
  Buttons->Set_Button_Caption(2, 1, "Cancel");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  Create_Edit_Box(this, Edit, 10, 36, Client_Width() - 20, 20, "");
  // The form sees the edit's keys first.
  Edit->Edit()->installEventFilter(this);
}

TDlg_Simple_Input::~TDlg_Simple_Input() = default;

void TDlg_Simple_Input::Set_Prompt(const std::string& Prompt_Text, const std::string& Initial_Text) {
  Prompt = Prompt_Text;
  Edit->SetText(Initial_Text);
  update();
}

void TDlg_Simple_Input::Select_Text_On_Focus() {
  Select_On_Focus = true;
  Edit->Edit()->selectAll();
}

void TDlg_Simple_Input::Button_Click(int32_t Id) {
  if (Id == Id_Input_Ok) {
    Accepted = true;
    Entered_Text = Edit->GetText();
    close();
  } else if (Id > 0) {
    close();
  }
}

void TDlg_Simple_Input::FormKeyDown(int32_t Key) {
  if (Key == Qt::Key_Escape) {
    close();
  } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    Button_Click(Id_Input_Ok);
  }
}

void TDlg_Simple_Input::keyPressEvent(QKeyEvent* Event) { FormKeyDown(Event->key()); }

void TDlg_Simple_Input::showEvent(QShowEvent* Event) {
  TForm::showEvent(Event);
  // The box takes the keyboard as the window opens, not the first control
  // the window would pick (the buttons come first).
  Edit->Edit()->setFocus(Qt::OtherFocusReason);
}

bool TDlg_Simple_Input::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::FocusIn && Select_On_Focus) Edit->Edit()->selectAll();
  if (Event->type() == QEvent::KeyPress) {
    const int32_t Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Escape || Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      FormKeyDown(Key);
      return true;
    }
  }
  return TForm::eventFilter(Watched, Event);
}

void TDlg_Simple_Input::Paint() {
  TCanvas& C = Canvas();
  Paint_Framed_Dialog(*this);
  Set_Button_Font(C.Font);
  C.Text_Out(10, 10, Prompt);
}

bool Input_Text(QWidget* Owner, const std::string& Prompt, std::string& Text, const std::string& Initial_Text) {
  TDlg_Simple_Input Dialog(Owner);
  Dialog.Set_Prompt(Prompt, Initial_Text);
  Dialog.Show_Modal();
  if (!Dialog.Get_Accepted()) return false;
  Text = Dialog.Get_Text();
  return true;
}

bool Input_Password(QWidget* Owner, const std::string& Prompt, std::string& Text) {
  TDlg_Simple_Input Dialog(Owner);
  Dialog.Set_Prompt(Prompt, "");
  Dialog.Get_Edit()->SetPasswordChar('*');
  Dialog.Show_Modal();
  if (!Dialog.Get_Accepted()) return false;
  Text = Dialog.Get_Text();
  return true;
}
