/*
 * Shows a final window with a text and, when one can be loaded, a picture chosen by the kind of
 * ending. The constructor builds the frame and the OK button at a provisional size; Setup must
 * follow, as it picks the text and picture and then fits the window and button to them. Paint
 * draws from what Setup stored and chooses its layout by whether the picture is empty.
 */
#include "dialogs/DlgEnding.h"

#include <QKeyEvent>

#include "empires/Empire.h"
#include "foundation/Exception.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqTextButtons.h"
#include "reports/ReportDrawing.h"

namespace {
// The size the window takes when there is no picture to show.
constexpr int32_t Stand_In_Width = 400;
constexpr int32_t Stand_In_Height = 300;

// Kinds 2 and 3 share the victory pictures. Null, for missing settings or an unknown kind, leads
// Setup to the same text-only window as an empty list.
const std::vector<std::string>* Picture_List_Of(int32_t Kind) {
  if (!Game_Settings) return nullptr;
  switch (Kind) {
    case 0: return &Game_Settings->Finale_Human_Dead_Pictures;
    case 1: return &Game_Settings->Finale_Lose_Pictures;
    case 2:
    case 3: return &Game_Settings->Finale_Victory_Pictures;
    default: return nullptr;
  }
}
}  // namespace

TDlg_Ending::TDlg_Ending(QWidget* Owner) : TForm(Owner) {
  setFocusPolicy(Qt::StrongFocus);  // key preview
  setWindowTitle("The End");
  Set_Client_Size(Stand_In_Width + 20, Stand_In_Height + 140 + Bottom_Button_Height);
  Setup_Dialog_Form(this);
  Create_Bottom_Buttons(this, Ok_Buttons, 1, 1);
  Ok_Buttons->Set_Button_Id(1, 1, 1);
  Ok_Buttons->Set_Button_Caption(1, 1, "OK");
  Ok_Buttons->OnButtonClicked = [this](int32_t Id) {
    if (Id == 1) close();
  };
}

TDlg_Ending::~TDlg_Ending() = default;

std::string TDlg_Ending::Ending_Text_Of(int32_t Kind) {
  switch (Kind) {
    case 0:
      return "All human players have been eliminated from the galaxy. This game is over. Thank you for playing.";
    case 1: return "Your empire has been destroyed. This will be your last turn before your memory begins to fade...";
    case 2: {
      // Names whoever is the current player when the text is made, so Current_Player must already
      // be the conqueror. Without an empire the names are left blank.
      const TEmpire* Empire = Empires().Get(Current_Player);
      std::string Text = "The ";
      Text.append(Empire ? Empire->Get_Name() : std::string())
          .append(" has conquered the galaxy! Let the future revere the name of ")
          .append(Empire ? Empire->Get_Emperor_Name() : std::string())
          .append(" for untold generations. Hurrah! Hurrah!");
      return Text;
    }
    case 3:
      return "The Victory Conditions established for this game have been met. This will be the last turn. See the "
             "Scores screen for details on who won!";
    default: return std::string();
  }
}

void TDlg_Ending::Setup(int32_t Kind) {
  Ending_Text = Ending_Text_Of(Kind);
  // Drops the picture of an earlier Setup, so the tests below see an empty one unless a new one
  // loads.
  Picture.Clear(0, 0);
  const std::vector<std::string>* List = Picture_List_Of(Kind);
  if (List && !List->empty()) {
    // The upper bound is the last index: five pictures give a number from 0 to 4. The test for an
    // empty list above keeps the range from becoming 0 to -1.
    const std::string& Name = (*List)[static_cast<size_t>(Random_Range(0, static_cast<int32_t>(List->size()) - 1))];
    try {
      if (Path_Settings) Path_Settings->Load_Graphic(&Picture, Path_Settings->Get_Finale_Pictures_Folder() + Name);
    } catch (const Exception&) {
      Picture.Clear(0, 0);  // a picture that does not load: the text alone
    }
  }
  const int32_t W = Picture.Empty() ? Stand_In_Width : Picture.Width();
  const int32_t H = Picture.Empty() ? Stand_In_Height : Picture.Height();
  // Leaves 10 pixels at each side of the picture and room for text and button below. A 400 x 300
  // picture gives a width of 420 and a height of 440 plus the button's.
  Set_Client_Size(W + 20, H + 140 + Ok_Buttons->height());
  Center_On_Screen(this);
  // Must come after the resize, since the place is worked out from the new client size: at width
  // 420 the button starts at 210 - 76 = 134.
  Ok_Buttons->move(Client_Width() / 2 - 76, Client_Height() - 40);
  update();
}

void TDlg_Ending::Paint() {
  Paint_Framed_Dialog(*this);
  TCanvas& C = Canvas();
  Set_Button_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  if (Picture.Empty()) {
    // With no picture the text takes over its space too, in a box 400 high. Otherwise the text
    // starts 10 pixels below the picture, at 320 for one 300 high.
    Draw_Wrapped_Text(C, Ending_Text, Bounds(10, 10, Stand_In_Width, Stand_In_Height + 100));
    return;
  }
  C.Draw(10, 10, Picture);
  Draw_Wrapped_Text(C, Ending_Text, Bounds(10, Picture.Height() + 20, Picture.Width(), 100));
}

void TDlg_Ending::keyPressEvent(QKeyEvent* Event) {
  const int Key = Event->key();
  if (Key == Qt::Key_Escape || Key == Qt::Key_Return || Key == Qt::Key_Enter) close();
}

void Show_Ending_Window(int32_t Kind) {
  TDlg_Ending Dialog(nullptr);
  Dialog.Setup(Kind);
  Dialog.Show_Modal();
}
