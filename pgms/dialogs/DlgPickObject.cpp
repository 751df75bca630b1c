/*
 * Shows a list of space objects and returns the id of the one clicked. Pick_Object hands the
 * caller's ids to Set_List, runs the window and then reads Picked. Drawing and clicks both turn a
 * row into an id through Object_Ids, so they agree on which object a row stands for. Picked starts
 * at 0 and changes only on a valid click, so Cancel and Esc need do no more than close.
 */
#include "dialogs/DlgPickObject.h"

#include <QKeyEvent>
#include <QLabel>

#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"

namespace {
enum : int32_t { Id_Cancel = 1 };
}

TDlg_Pick_Object::TDlg_Pick_Object(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Pick Object");
  Set_Client_Size(248, 253);
  Setup_Dialog_Form(this);
  lbl_title = new QLabel(this);
  lbl_title->setGeometry(12, 8, 228, 21);
  TFont Medium;
  Set_Medium_Font(Medium);
  Set_Label_Font(lbl_title, Medium);

  Create_Bottom_Buttons(this, Buttons, 1, 1);
  Buttons->Set_Button_Id(1, 1, Id_Cancel);
  Buttons->Set_Button_Caption(1, 1, "Cancel");
  Buttons->OnButtonClicked = [this](int32_t Id) {
    if (Id == Id_Cancel) close();
  };

  Object_List = new TOrqList(this);
  const int32_t Top = lbl_title->y() + lbl_title->height() + 8;
  // The list fills the space between title and button, starting at 8 + 21 + 8 = 37. It reads the
  // button's position, so the buttons must be created first.
  Object_List->setGeometry(8, Top, Client_Width() - 16, Buttons->y() - 16 - Top);
  Object_List->Set_On_Draw_Cell(
      [this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) { Draw_Row(Row, Rect); });
  Object_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    List_Mouse_Down(Button, X, Y);
  });
  Object_List->Set_Row_Height(36);
  Object_List->Set_Count_Reset(0);
  Center_On_Screen(this);
}

TDlg_Pick_Object::~TDlg_Pick_Object() = default;

void TDlg_Pick_Object::Set_List(const TWordList& Ids, const std::string& Title) {
  lbl_title->setText(QString::fromStdString(Title));
  // Only the address is kept, while the row count is taken once here; ids added later would not
  // get a row without another call.
  Object_Ids = &Ids;
  Object_List->Set_Count_Reset(Ids.Count());
}

void TDlg_Pick_Object::Draw_Row(int32_t Row, const TRect& Rect) {
  // The row is composed off screen at 0, 0 and copied over in one step at the end, so the
  // half-drawn row does not flicker as the mouse moves.
  TBitmap Scratch(Rect.Width(), Rect.Height());
  TCanvas& C = Scratch.Canvas();
  const bool Valid = Object_Ids && Row >= 0 && Row < Object_Ids->Count();
  const bool Hovered = Valid && Row == Object_List->Get_Row_Over();
  // Without the loaded game bitmaps a hovered row falls back to plain black.
  if (Hovered && Game_Bitmaps) {
    C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  } else {
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  }
  if (Valid)
    if (TSpace_Object* Object = Space_Object_List().Get_Object(Object_Ids->Get(Row + 1))) {
      Object->Draw(&C, 0, 0, Hovered, 0, false, Current_Player, false);
      Set_Medium_Font(C.Font);
      C.Brush.Style = TBrush_Style::Clear;
      // Starts at 40 to clear the picture, as rows are 36 high.
      C.Text_Out(40, 0, Object->Get_Name());
    }
  Object_List->Get_Canvas().Draw(Rect.Left, Rect.Top, Scratch);
}

void TDlg_Pick_Object::List_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  if (Button != TMouse_Button::Left || !Object_Ids) return;
  const int32_t Row = Object_List->Row_At(X, Y);
  // A click outside the rows leaves the window open with nothing picked.
  if (Row < 0 || Row >= Object_Ids->Count()) return;
  Picked = Object_Ids->Get(Row + 1);
  close();
}

void TDlg_Pick_Object::Form_Key_Down(int32_t Key) {
  if (Key == Qt::Key_Escape) close();
}

void TDlg_Pick_Object::keyPressEvent(QKeyEvent* Event) { Form_Key_Down(Event->key()); }

void TDlg_Pick_Object::Paint() { Paint_Framed_Dialog(*this); }

uint16_t Pick_Object(QWidget* Owner, const TWordList& Ids, const std::string& Title) {
  TDlg_Pick_Object Dialog(Owner);
  Dialog.Set_List(Ids, Title);
  Dialog.Show_Modal();
  return Dialog.Get_Picked();
}
