/*
 * Builds a small form listing the races of one population, with a header above and a Close button
 * below. The constructor lays out an empty list, and Set_Population supplies the data and the row
 * count. Drawing and mouse presses then reach Draw_Row and Row_Mouse_Down through the list's
 * callbacks, and both read the same borrowed population.
 */
#include "dialogs/DlgPopulation.h"

#include <QKeyEvent>

#include "empires/Empire.h"
#include "empires/Population.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"

TDlg_Population::TDlg_Population(QWidget* Owner) : TForm(Owner) {
  Set_Client_Size(340, 370);
  Setup_Dialog_Form(this);
  Race_List = new TOrqList(this);
  // In the 340 by 370 client area this gives a list 320 wide and 264 high. The header fills the 20
  // pixels above it, and the button starts 10 pixels below it, at y = 330.
  Race_List->setGeometry(10, 56, Client_Width() - 20, Client_Height() - 56 - 50);
  Race_List->Set_Row_Height(36);
  Race_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    // Each row is drawn in its own bitmap and then copied, so Draw_Row can work from (0, 0)
    // wherever the row stands.
    TBitmap Picture(Rect.Width(), Rect.Height());
    Draw_Row(Picture, Row, Row == Race_List->Get_Row_Over());
    Race_List->Get_Canvas().Draw(Rect.Left, Rect.Top, Picture);
  });
  Race_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    Row_Mouse_Down(Race_List->Row_At(X, Y), Button == TMouse_Button::Right);
  });
  Race_List->Set_Count_Reset(0);
  Create_Header(this, Header, Race_List->width(), 20, 3, Race_List->x(), Race_List->y() - 20);
  Header->ShowBottomBorder = false;
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "Race", 50, 0);
  Header->Set_Column(2, 2, "Name", 150, 0);
  Header->Set_Column(3, 3, "Population", 1000, 0);
  Create_Text_Buttons(this, Close_Buttons, Race_List->width(), 30, 1, 1, Race_List->width(), 30, Race_List->x(),
                      Race_List->y() + Race_List->height() + 10);
  Close_Buttons->Set_Button_Id(1, 1, 1);
  Close_Buttons->Set_Button_Caption(1, 1, "Close");
  Close_Buttons->OnButtonClicked = [this](int32_t Id) {
    if (Id == 1) close();
  };
}

TDlg_Population::~TDlg_Population() {
  Close_Buttons = nullptr;
  Race_List = nullptr;
  Header = nullptr;
}

// Keeps a pointer, not a copy: the population must outlive the dialog or be replaced by another
// call. The row count is taken here, so a race added later needs a new call to get a row.
void TDlg_Population::Set_Population(const TPopulation& Population) {
  Shown_Population = &Population;
  Race_List->Set_Count_Reset(Population.Get_Race_Count());
}

void TDlg_Population::Draw_Row(TBitmap& Bitmap, int32_t Row, bool Hovered) {
  TCanvas& C = Bitmap.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // The black fill comes before the entry check, so a row past the last race, or one drawn before
  // a population is set, comes out blank.
  C.Fill_Rect(Bounds(0, 0, Bitmap.Width(), Bitmap.Height()));
  const bool Entry = Shown_Population && Row >= 0 && Row < Shown_Population->Get_Race_Count();
  const bool Highlighted = Entry && Hovered && Game_Bitmaps;
  if (Highlighted) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  if (!Entry) return;
  // List rows count from 0, population positions from 1: row 0 shows position 1.
  const int32_t Position = Row + 1;
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  int32_t X = 0;
  Shown_Population->Draw_Race(&C, X, 0, Highlighted, Position, false);
  X += Header->Get_Column_Width(1);
  const uint8_t Race = Shown_Population->Get_Race(Position);
  // The race number doubles as an empire number. If that empire is in play its name goes before
  // "Population"; otherwise the word stands alone.
  const TEmpire* Empire = Is_Empire_In_Play(Race) ? Empires().Get(Race) : nullptr;
  C.Text_Out(X, 10, Empire ? Empire->Get_Empire_Name() + " Population" : "Population");
  X += Header->Get_Column_Width(2);
  C.Text_Out(X, 10, Population_Text(Shown_Population->Get_Amount(Position)));
}

void TDlg_Population::Row_Mouse_Down(int32_t Row, bool Right) {
  // Left presses and presses outside the filled rows are ignored, as is any press before a
  // population is set.
  if (!Right || !Shown_Population || Row < 0 || Row >= Shown_Population->Get_Race_Count()) return;
  Launch::Show_Race_Report(this, Shown_Population->Get_Race(Row + 1), Current_Player);
}

void TDlg_Population::Paint() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, width(), height()));
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  Set_Button_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(10, 10, "Races On Planet");
}

void TDlg_Population::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) close();
}

void TDlg_Population::Form_Close() {
  if (Machine_Options.Play_Sounds) Play_Sound("close.wav", true);
}
