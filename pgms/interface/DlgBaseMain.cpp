/*
 * Builds the shared shell of the large dialogs and routes its input. The constructor creates the
 * button column with thirteen blank, disabled rows above "Close", which subclasses then fill
 * through Set_Button. A column click goes through Button_Column_Click, which closes the dialog
 * itself or hands the id to Button_Clicked. Painting runs from the background and frame over the
 * title to Paint_Contents, and last, on tall dialogs, the filler under the column.
 */
#include "interface/DlgBaseMain.h"

#include <QKeyEvent>

#include "foundation/Scenarios.h"
#include "foundation/GameSettings.h"
#include "foundation/MachineOptions.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqTextButtons.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t Dialog_Width = 780;
constexpr int32_t Dialog_Height = 475;
// The button column: 1 x 14 buttons of 183 x 31 at (584, 33).
constexpr int32_t Column_Left = 584;
constexpr int32_t Column_Top = 33;
constexpr int32_t Column_Width = 183;
// 14 rows of 31 pixels, so a change to the row count or Button_Height must be matched here; the
// column then ends at y = 33 + 434 = 467.
constexpr int32_t Column_Height = 434;
constexpr int32_t Button_Height = 31;

}  // namespace

TDlg_Base_Main::TDlg_Base_Main(QWidget* Owner) : TForm(Owner) {
  setFocusPolicy(Qt::StrongFocus);  // keys reach the form before its controls
  Set_Client_Size(Dialog_Width, Dialog_Height);
  Setup_Dialog_Form(this);

  Create_Text_Buttons(this, Buttons, Column_Width, Column_Height, 1, Column_Rows, Column_Width, Button_Height,
                      Column_Left, Column_Top);
  Buttons->BottomGap = 1;
  // Stops before row 14, which is the closing row. A blank row that is enabled but keeps id 999
  // would still reach Button_Clicked, since only ids up to 0 are dropped.
  for (int32_t Row = 1; Row < Column_Rows; ++Row) {
    Buttons->Set_Button_Id(1, Row, Blank_Button_Id);
    Buttons->Set_Button_Disabled(1, Row, true);
  }
  Buttons->Set_Button_Id(1, Column_Rows, Close_Button_Id);
  Buttons->Set_Button_Caption(1, Column_Rows, "Close");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Column_Click(Id); };

  Create_Bitmap_Button_Panel(this, Scenario_Button, 20, 20, 1, 1, 20, 20, 746, 8);
  Scenario_Button->OwnerDrawn = false;
  Scenario_Button->SourceBitmap = Game_Bitmaps ? &Game_Bitmaps->Close : nullptr;
  Scenario_Button->RowNormal = 1;
  Scenario_Button->RowOver = 2;
  Scenario_Button->RowClicked = 3;
  Scenario_Button->RowDisabled = 0;
  Scenario_Button->Set_Button_Id(1, 1, Scenario_Button_Id);
  // The handler ignores the mouse arguments and reads the id from the panel's PressedButton.
  Scenario_Button->OnMouseDown = [this](TMouse_Button, int32_t, int32_t) {
    Scenario_Button_Click(Scenario_Button->PressedButton);
  };
  Scenario_Button->setVisible(Scenario_Active);
}

TDlg_Base_Main::~TDlg_Base_Main() = default;

void TDlg_Base_Main::Set_Button(int32_t Row, int32_t Id, const std::string& Caption, bool Disabled, bool Tab,
                                bool Check, bool Down) {
  Buttons->Set_Button_Id(1, Row, Id);
  Buttons->Set_Button_Caption(1, Row, Caption);
  Buttons->Set_Button_Disabled(1, Row, Disabled);
  Buttons->Set_Button_Check(1, Row, Check);
  if (Check) Buttons->Set_Button_Down(1, Row, Down);
  Buttons->Set_Button_Tab(1, Row, Tab);
  // Tab and Down together select this id; a call with Down false leaves the former selection as it
  // is.
  if (Tab && Down) Buttons->SelectedTab = Id;
}

bool TDlg_Base_Main::Get_Button_Down(int32_t Row) const { return Buttons->Get_Button_Down(1, Row); }
void TDlg_Base_Main::Set_Button_Down(int32_t Row, bool Down) { Buttons->Set_Button_Down(1, Row, Down); }
bool TDlg_Base_Main::Get_Button_Disabled(int32_t Row) const { return Buttons->Get_Button_Disabled(1, Row); }
void TDlg_Base_Main::Set_Button_Disabled(int32_t Row, bool Disabled) {
  Buttons->Set_Button_Disabled(1, Row, Disabled);
}
int32_t TDlg_Base_Main::Get_Selected_Tab() const { return Buttons->SelectedTab; }
void TDlg_Base_Main::Set_Selected_Tab(int32_t Id) { Buttons->SelectedTab = Id; }
void TDlg_Base_Main::Paint_Buttons() { Buttons->Paint(); }

void TDlg_Base_Main::Set_Tall() {
  if (!Current_Game_Settings().Large_Screen) return;
  Tall = true;
  // A screen 1024 pixels high gives a client height of 924. Centring comes after the resize
  // because it depends on the new size.
  Set_Client_Size(Dialog_Width, Screen_Height() - 100);
  Center_On_Screen(this);
}

void TDlg_Base_Main::Button_Column_Click(int32_t Id) {
  if (Id <= 0) return;
  if (Id == Close_Button_Id) {
    // Runs first, so a subclass can still store its state while the dialog is open.
    Before_Close();
    close();
    return;
  }
  Button_Clicked(Id);
}

void TDlg_Base_Main::Scenario_Button_Click(int32_t Id) {
  if (Id == Scenario_Button_Id) Show_Current_Scenario_Text();
}

void TDlg_Base_Main::Form_Key_Down(int Key) {
  const bool Escape = Key == Qt::Key_Escape;
  if (!Escape && Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
  if (Buttons->GetPanelButtonWidth() < 1 || Buttons->GetPanelButtonHeight() <= 13) return;
  // The caption is compared literally: a subclass that gives row 14 any other text turns off
  // closing by both keys.
  const std::string Last = Buttons->Get_Button_Caption(1, Column_Rows);
  if (Last == "Close" || (Escape && Last == "Cancel")) close();
}

void TDlg_Base_Main::keyPressEvent(QKeyEvent* Event) { Form_Key_Down(Event->key()); }

void TDlg_Base_Main::Paint() {
  TCanvas& C = Canvas();
  Reset_Canvas(C);
  // Relies on Reset_Canvas having just set a solid black brush.
  C.Fill_Rect(TRect{0, 0, Client_Width(), Client_Height()});
  Draw_Base_Dialog_Frame(C, Tall);
  Set_Button_Font(C.Font);
  // A clear brush keeps the text from painting a box behind itself. Paint_Contents starts with
  // this brush and the button font still set.
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(17, 11, Title);
  Paint_Contents();
  // The filler is drawn after Paint_Contents and so covers anything a subclass painted below the
  // column.
  if (!Tall || !Game_Bitmaps) return;
  // The room under the column is tiled with the filler picture.
  const TBitmap& Filler = Game_Bitmaps->Right_Filler;
  // From the column's end at 467 to 10 pixels above the bottom: a client height of 924 gives 447
  // pixels. The bitmap also clips the 3 x 2 tiles to the column's width.
  TBitmap Scratch(Column_Width, Client_Height() - (Column_Top + Column_Height) - 10);
  for (int32_t I = 1; I <= 3; ++I)
    for (int32_t J = 1; J <= 2; ++J) Scratch.Canvas().Draw(Filler.Width() * (I - 1), Filler.Height() * (J - 1), Filler);
  C.Draw(Column_Left, Column_Top + Column_Height, Scratch);
}

void TDlg_Base_Main::Form_Close() { Play_Sound("close.wav", true); }
