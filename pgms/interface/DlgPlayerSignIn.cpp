#include "interface/DlgPlayerSignIn.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "turns/SignIn.h"

namespace {

enum : int32_t { Id_Sign_In_Login = 1, Id_Sign_In_Cancel = 2 };
enum : int32_t { Column_Choice = 1, Column_Flag = 2, Column_Name = 3, Column_Emperor = 4 };

constexpr int32_t Players_Left = 10;
constexpr int32_t Players_Top = 50;
constexpr int32_t Players_Height = 350;
constexpr int32_t Players_Header_Height = 20;
constexpr int32_t Password_Gap = 26;  // from the list's bottom edge to the box
constexpr int32_t Caption_Rise = 19;  // the caption above the box
constexpr int32_t Name_Width = 135;

}  // namespace

TDlg_Player_Sign_In::TDlg_Player_Sign_In(TPlayer_Sign_In& Model, QWidget* Owner) : TForm(Owner), Model(Model) {
  setWindowTitle(Sign_In_Title);
  Set_Client_Size(Width, Height);
  Setup_Dialog_Form(this);

  List = new TOrqGroupList(this);
  List->setGeometry(Players_Left, Players_Top, Client_Width() - 20, Players_Height);
  List->Item_Height = Row_Height;
  List->Set_Row_Height(Row_Height);
  // The first column shows which entry is chosen.
  List->Radio_Mode = true;
  List->Set_On_Draw_Item([this](TBitmap& Row, int32_t Id, bool) { Draw_Item(Row, Id); });
  List->Set_On_Item_Mouse_Down([this](int32_t Id, TMouse_Button, TShiftState) {
    this->Model.Select(static_cast<uint8_t>(Id));
    List->Selected_Item = this->Model.Get_Selection();
  });

  Create_Header(this, Header, List->width(), Players_Header_Height, 4, List->x(), List->y() - Players_Header_Height);
  Header->CanBeClicked = false;
  Header->Set_Column(1, Column_Choice, "", 20, 0);
  Header->Set_Column(2, Column_Flag, "Flag", 38, 0);
  Header->Set_Column(3, Column_Name, "Empire Name", 140, 0);
  Header->Set_Column(4, Column_Emperor, "Emperor Name", 1000, 0);

  Create_Edit_Box(this, Password_Box, List->x(), List->y() + List->height() + Password_Gap, List->width(),
                  Players_Header_Height, "");
  // The form sees Enter before the box does.
  Password_Box->Edit()->installEventFilter(this);

  Create_Bottom_Buttons(this, Buttons, 2, 1);
  Buttons->Set_Button_Id(1, 1, Id_Sign_In_Login);
  Buttons->Set_Button_Caption(1, 1, "Login");
  Buttons->Set_Button_Id(2, 1, Id_Sign_In_Cancel);
  Buttons->Set_Button_Caption(2, 1, "Cancel");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };

  Fill_List();
}

TDlg_Player_Sign_In::~TDlg_Player_Sign_In() = default;

void TDlg_Player_Sign_In::Fill_List() {
  List->Clear();
  const TbyteList& Entries = Model.Get_Entries();
  for (int32_t N = 1; N <= Entries.Count(); ++N) List->Add_Item(Entries.Get(N));
  List->Selected_Item = Model.Get_Selection();
  List->Update_List();
}

void TDlg_Player_Sign_In::Players_Only() {
  Model.Players_Only();
  Fill_List();
}

bool TDlg_Player_Sign_In::Signed_In() const { return Model.Signed_In(); }

uint8_t TDlg_Player_Sign_In::Get_Selected_Player() const { return Model.Get_Selected_Player(); }

void TDlg_Player_Sign_In::Try_Login() {
  Model.Try_Login(Password_Box->GetText());
  if (Model.Signed_In()) close();
}

void TDlg_Player_Sign_In::Button_Click(int32_t Id) {
  if (Id == Id_Sign_In_Login) {
    Try_Login();
  } else if (Id == Id_Sign_In_Cancel) {
    close();
  }
}

void TDlg_Player_Sign_In::FormKeyDown(int32_t Key) {
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) Try_Login();
}

void TDlg_Player_Sign_In::keyPressEvent(QKeyEvent* Event) { FormKeyDown(Event->key()); }

bool TDlg_Player_Sign_In::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const int32_t Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      FormKeyDown(Key);
      return true;
    }
  }
  return TForm::eventFilter(Watched, Event);
}

void TDlg_Player_Sign_In::Draw_Item(TBitmap& Row, int32_t Id) {
  TCanvas& C = Row.Canvas();
  const auto Entry = static_cast<uint8_t>(Id);
  const TEmpire* Empire = Entry == Game_Master_Entry ? nullptr : Empires().Get(Entry);
  int32_t X = 0;
  for (int32_t Column = 1; Column <= Header->GetPanelButtonWidth(); ++Column) {
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    const int32_t Left = X + Header->Indent;
    const int32_t Top = (Row_Height - C.Text_Height("W")) / 2;
    switch (Header->Get_Column_Id(Column)) {
      case Column_Flag:
        if (Empire != nullptr) Empire->Draw_Flag(&C, X, 0, false);
        break;
      case Column_Name: {
        const std::string Name = TPlayer_Sign_In::Row_Name(Entry);
        const bool Cut = Empire != nullptr && !Empire->Eliminated;
        C.Text_Out(Left, Top, Cut ? Fit_Text(C, Name, Name_Width) : Name);
        break;
      }
      case Column_Emperor:
        C.Text_Out(Left, Top, TPlayer_Sign_In::Row_Emperor(Entry));
        break;
      default:
        break;
    }
    X += Header->Get_Column_Width(Column);
  }
}

void TDlg_Player_Sign_In::Paint() {
  TCanvas& C = Canvas();
  Paint_Framed_Dialog(*this);
  Set_Button_Font(C.Font);
  C.Text_Out(10, 10, Sign_In_Title);
  Set_Medium_Font(C.Font);
  C.Font.Colour = Password_Caption_Colour;
  C.Text_Out(Password_Box->x(), Password_Box->y() - Caption_Rise, "Password");
}

void Install_Sign_In_Hook() {
  Interface_Hooks().Show_Sign_In = [](TPlayer_Sign_In& Model) {
    TDlg_Player_Sign_In Dialog(Model);
    Dialog.Show_Modal();
  };
}
