/*
 * Sizes a form to the whole screen and opens it maximized.
 */
#include "interface/DlgBlank.h"

#include "platform/Screen.h"

TDlg_Blank::TDlg_Blank(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Blank");
  move(0, 0);
  Set_Client_Size(Screen_Width(), Screen_Height());
  setWindowState(Qt::WindowMaximized);
}
