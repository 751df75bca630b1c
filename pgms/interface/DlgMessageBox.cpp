/*
 * Builds, shows and answers modal message boxes. The routines in Message_Boxes create a box on the
 * stack, let Setup give it text, buttons and height, run it modally and read its result
 * afterwards. Buttons and keys both end in close(), and here Yes or the Y key is what sets the
 * result to true. Install_Message_Box_Hooks publishes the routines through the interface hooks, so
 * code that knows the hooks alone can open these boxes.
 */
#include "interface/DlgMessageBox.h"

#include <QKeyEvent>

#include "foundation/InterfaceHooks.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgErrorsList.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqTextButtons.h"
#include "interface/SystemMap.h"

namespace {

enum : int32_t { Id_Yes = 1, Id_No = 2, Id_Ok = 5 };

bool Run_Box(const std::string& Title, const std::string& Text, int32_t Kind, bool Wide) {
  TDlg_MessageBox Box;
  if (Wide) {
    Box.Setup_Wide(Title, Text, Kind);
  } else {
    Box.Setup(Title, Text, Kind);
  }
  Box.Show_Modal();
  return Box.Get_Result();
}

}  // namespace

TDlg_MessageBox::TDlg_MessageBox(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Message");
  Set_Client_Size(Resource_Width, Resource_Height);
  Setup_Dialog_Form(this);
}

TDlg_MessageBox::~TDlg_MessageBox() = default;

void TDlg_MessageBox::Setup(const std::string& Title_Text, const std::string& Text, int32_t Kind) {
  Title = Title_Text;
  Message = Text;
  // Only kind 4 asks; a box of any other kind gets its OK button, so no box
  // is left that nothing can close.
  const bool Yes_No = Kind == Message_Box_Yes_No;
  // Created first because the height calculation below needs the panel's height.
  Create_Bottom_Buttons(this, Buttons, 1, Yes_No ? 2 : 1);
  if (Yes_No) {
    Buttons->Set_Button_Id(1, 1, Id_Yes);
    Buttons->Set_Button_Caption(1, 1, "Yes");
    Buttons->Set_Button_Id(1, 2, Id_No);
    Buttons->Set_Button_Caption(1, 2, "No");
  } else {
    Buttons->Set_Button_Id(1, 1, Id_Ok);
    Buttons->Set_Button_Caption(1, 1, "OK");
  }
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };

  TCanvas& Measure = Canvas();
  // The font Paint uses for the message must be set before measuring, or the height would not
  // match the drawn text.
  Set_Medium_Font(Measure.Font);
  // The width less 20 leaves margins of 10 for wrapping. A text 40 high over a panel 30 high gives
  // 40 + 30 + 55 = 125; the panel then goes to 125 - 30 - 10 = 85, 10 below the end of the text,
  // which starts at 35.
  const int32_t Height = Get_Wrapped_Text_Height(Measure, Message, Client_Width() - 20) + Buttons->height() + 55;
  Set_Client_Size(Client_Width(), Height);
  Buttons->move(Buttons->x(), Height - Buttons->height() - 10);
  Center_On_Screen(this);
}

void TDlg_MessageBox::Setup_Wide(const std::string& Title_Text, const std::string& Text, int32_t Kind) {
  // Widened before Setup, which wraps and measures the text at the current client width.
  Set_Client_Size(Resource_Width * 3 / 2, Client_Height());
  Setup(Title_Text, Text, Kind);
}

void TDlg_MessageBox::Paint() {
  TCanvas& C = Canvas();
  Paint_Framed_Dialog(*this);
  Set_Button_Font(C.Font);
  C.Text_Out((Client_Width() - C.Text_Width(Title)) / 2, 10, Title);
  Set_Medium_Font(C.Font);
  // No panel exists until Setup has run, and painting must still work then.
  const int32_t Buttons_Height = Buttons ? Buttons->height() : 0;
  Draw_Wrapped_Text(C, Message, Bounds(10, 35, Client_Width() - 20, Client_Height() - Buttons_Height - 35));
}

void Paint_Framed_Dialog(TForm& Form) {
  TCanvas& C = Form.Canvas();
  C.Reset();
  C.Fill_Rect(TRect{0, 0, Form.Client_Width(), Form.Client_Height()});
  Draw_Dialog_Frame(C, Form.Client_Width(), Form.Client_Height());
  // Text written afterwards by the calling Paint then leaves the filled background intact.
  C.Brush.Style = TBrush_Style::Clear;
}

void TDlg_MessageBox::Button_Click(int32_t Id) {
  switch (Id) {
    case Id_Yes:
      Result = true;
      close();
      break;
    case Id_No:
    case Id_Ok:
      close();
      break;
    default:
      break;
  }
}

// Gives an empty text for a row beyond the panel's last, so FormKeyDown may ask for button 2 of an
// OK box.
std::string TDlg_MessageBox::Button_Caption(int32_t Row) const {
  if (!Buttons || Row > Buttons->GetPanelButtonHeight()) return "";
  return Buttons->Get_Button_Caption(1, Row);
}

// Tells the kind of box by its captions. Y and N do nothing in an OK box, and before Setup no key
// closes the window.
void TDlg_MessageBox::FormKeyDown(int32_t Key) {
  switch (Key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter answers No in a Yes/No box.
      if (Button_Caption(1) == "OK" || Button_Caption(2) == "No") close();
      break;
    case Qt::Key_Y:
      if (Button_Caption(1) == "Yes") {
        Result = true;
        close();
      }
      break;
    case Qt::Key_N:
      if (Button_Caption(2) == "No") close();
      break;
    default:
      break;
  }
}

void TDlg_MessageBox::keyPressEvent(QKeyEvent* Event) { FormKeyDown(Event->key()); }

// --- the routines ------------------------------------------------------------------

namespace Message_Boxes {

void Show_Message_Box(const std::string& Title, const std::string& Text, int32_t Kind) {
  // Nothing reads an answer here: a message of any kind gets its OK button.
  Run_Box(Title, Text, Kind == Message_Box_Yes_No ? Message_Box_Ok : Kind, false);
}

void Show_Ok_Message(const std::string& Title, const std::string& Text) {
  Run_Box(Title, Text, Message_Box_Ok, false);
}

void Show_Ok_Message_Wide(const std::string& Title, const std::string& Text) {
  Run_Box(Title, Text, Message_Box_Ok, true);
}

bool Ask_Yes_No(const std::string& Title, const std::string& Text) {
  return Run_Box(Title, Text, Message_Box_Yes_No, false);
}

bool Ask_Yes_No_Wide(const std::string& Title, const std::string& Text) {
  return Run_Box(Title, Text, Message_Box_Yes_No, true);
}

bool Ask_Yes_No_At_Sector(const std::string& Title, const std::string& Text, uint8_t Sector) {
  TDlg_MessageBox Box;
  Box.Setup(Title, Text, Message_Box_Yes_No);
  // Comes after Setup, which sizes the box and centres it; the other way round the centring would
  // undo this placement.
  Place_Near_Sector(Sector, &Box);
  Mark_Sector(Sector);
  Box.Show_Modal();
  // Draws the sector afresh once the box is gone, as it was marked for the question.
  Main_Window::Redraw_Sector(Sector);
  return Box.Get_Result();
}

}  // namespace Message_Boxes

void Install_Message_Box_Hooks() {
  TInterface_Hooks& Hooks = Interface_Hooks();
  Hooks.Show_Message_Box = Message_Boxes::Show_Message_Box;
  Hooks.Show_Ok_Message = Message_Boxes::Show_Ok_Message;
  Hooks.Show_Ok_Message_Wide = Message_Boxes::Show_Ok_Message_Wide;
  Hooks.Ask_Yes_No = Message_Boxes::Ask_Yes_No;
  Hooks.Ask_Yes_No_Wide = Message_Boxes::Ask_Yes_No_Wide;
  Hooks.Ask_Yes_No_At_Sector = Message_Boxes::Ask_Yes_No_At_Sector;
  Hooks.Show_Data_File_Errors = [](const std::vector<std::string>& Errors, const std::string& Title) {
    Show_Data_File_Errors(nullptr, Errors, Title);
  };
}
