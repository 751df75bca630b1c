/*
 * Shows a title and a list of lines in a framed modal window. Show_Data_File_Errors builds the
 * window on the stack, hands title and lines to Set_Errors, and returns once it is closed. The
 * constructor creates the button panel before the list, since the list's height is taken from the
 * panel's position. Close and Escape both simply close the window; no result is passed back.
 */
#include "interface/DlgErrorsList.h"

#include <QKeyEvent>

#include <QLabel>

#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "platform/QtBridge.h"

namespace {
enum : int32_t { Id_Close = 1 };
constexpr int32_t Label_Top = 10;
constexpr int32_t Label_Height = 35;
}  // namespace

TDlg_Errors_List::TDlg_Errors_List(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Errors");
  Set_Client_Size(411, 497);
  lbl_window_title = new QLabel(this);
  lbl_window_title->setGeometry(10, Label_Top, Client_Width() - 20, Label_Height);
  lbl_window_title->setWordWrap(true);
  lbl_window_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Setup_Dialog_Form(this);
  // The title is written in the medium font's white.
  QPalette Title_Colours = lbl_window_title->palette();
  TFont Medium;
  Set_Medium_Font(Medium);
  Title_Colours.setColor(QPalette::WindowText, To_QColor(Medium.Colour));
  lbl_window_title->setPalette(Title_Colours);

  Create_Bottom_Buttons(this, Buttons, 1, 1);
  Buttons->Set_Button_Id(1, 1, Id_Close);
  Buttons->Set_Button_Caption(1, 1, "Close");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };

  Lines = new TOrqStringList(this);
  const int32_t Top = Label_Top + Label_Height + 10;
  // The list starts at 10 + 35 + 10 = 55 and its height is the panel's top less 65, so it ends 10
  // pixels above the buttons: with the panel at 450, 55 + 385 = 440.
  Lines->setGeometry(10, Top, Client_Width() - 20, Buttons->y() - Label_Height - 30);
}

TDlg_Errors_List::~TDlg_Errors_List() = default;

void TDlg_Errors_List::Set_Errors(const std::string& Title, const std::vector<std::string>& Error_Lines) {
  lbl_window_title->setText(To_QString(Title));
  Lines->Set_Lines(Error_Lines);
}

void TDlg_Errors_List::Button_Click(int32_t Id) {
  if (Id == Id_Close) close();
}

void TDlg_Errors_List::Paint() {
  Paint_Framed_Dialog(*this);
}

void Show_Data_File_Errors(QWidget* Owner, const std::vector<std::string>& Lines, const std::string& Title) {
  TDlg_Errors_List Dialog(Owner);
  Dialog.Set_Errors(Title, Lines);
  Dialog.Show_Modal();
}

void TDlg_Errors_List::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape)
    close();
  else
    TForm::keyPressEvent(Event);
}
