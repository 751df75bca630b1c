/*
 * Loads the current player's note on one system into a text box and writes it back on OK.
 * Set_System chooses the system and fills the box; until then System is 0, which stands for no
 * system, and saving just closes the window. Keys reach Form_Key_Down either from the form or
 * through the event filter on the text box.
 */
#include "dialogs/DlgNotes.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "foundation/Globals.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqTextButtons.h"

TDlg_Notes::TDlg_Notes(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("System Notes");
  Set_Client_Size(335, 300);
  Setup_Dialog_Form(this);
  Create_Memo_Box(this, Notes_Box, 10, 36, Client_Width() - 20, 200, "");
  Create_Bottom_Buttons(this, Buttons, 2, 1);
  Buttons->Set_Button_Id(1, 1, Id_Ok);
  Buttons->Set_Button_Caption(1, 1, "OK");
  Buttons->Set_Button_Id(2, 1, Id_Cancel);
  Buttons->Set_Button_Caption(2, 1, "Cancel");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  // The form sees the text's keys first (key preview).
  Notes_Box->Memo()->installEventFilter(this);
  Center_On_Screen(this);
}

TDlg_Notes::~TDlg_Notes() = default;

void TDlg_Notes::Set_System(uint8_t New_System) {
  System = New_System;
  // With number 0 or an unknown system the box keeps the text it had.
  if (System != 0)
    if (const TSystem* Here = System_List().Get_System(System)) Notes_Box->SetText(Here->Get_Notes(Current_Player));
  update();
}

// The name appears only once the current player has explored the system, so the title does not
// give it away; 0 and an unknown system get the same neutral line.
std::string TDlg_Notes::Get_Heading() const {
  TSystem* Here = System != 0 ? System_List().Get_System(System) : nullptr;
  if (Here && Here->Is_Explored_By(Current_Player)) return "Notes for " + Here->Name;
  return "Notes for Unexplored System";
}

void TDlg_Notes::Save() {
  if (System != 0)
    if (TSystem* Here = System_List().Get_System(System)) {
      Here->Set_Notes(Current_Player, Notes_Box->GetText());
      // Set on every save, even when the text is the same as before.
      Here->Changed = true;
    }
  close();
}

void TDlg_Notes::Button_Click(int32_t Id) {
  if (Id == Id_Ok)
    Save();
  else if (Id == Id_Cancel)
    close();
}

void TDlg_Notes::Form_Key_Down(int32_t Key) {
  if (Key == Qt::Key_Escape)
    close();
  else if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
    Save();
}

void TDlg_Notes::keyPressEvent(QKeyEvent* Event) { Form_Key_Down(Event->key()); }

bool TDlg_Notes::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const int32_t Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Escape || Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      Form_Key_Down(Key);
      // Keeps Enter from also adding a line break to the note; other keys go on to the text box.
      return true;
    }
  }
  return TForm::eventFilter(Watched, Event);
}

void TDlg_Notes::Paint() {
  Paint_Framed_Dialog(*this);
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Text_Out(10, 10, Get_Heading());
}
