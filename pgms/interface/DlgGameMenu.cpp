/*
 * Shows ten commands as a column of buttons and keeps the id of the one pressed in Choice, which
 * callers read after the menu closes. Choice starts at 0 and stays so if the window goes away
 * without a button or Escape.
 */
#include "interface/DlgGameMenu.h"

#include <QKeyEvent>

#include "foundation/GameOptions.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/OrqTextButtons.h"

namespace {
struct TEntry {
  int32_t Id;
  const char* Caption;
};
// Listed in display order, which is not id order: row 4 is Save Map with id 7.
constexpr TEntry Entries[10] = {{1, "New"},     {2, "Load"},    {3, "Save Game"}, {7, "Save Map"},    {10, "Save Empire"},
                                {4, "Players"}, {8, "Options"}, {9, "Delete Game"}, {5, "Quit"}, {6, "Close"}};
// A row, not an id; it must follow the table when entries move.
constexpr int32_t Save_Map_Row = 4;
constexpr int32_t Close_Id = 6;
}  // namespace

TDlg_Game_Menu::TDlg_Game_Menu(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Game Menu");
  Set_Client_Size(173, 320);
  Setup_Dialog_Form(this);
  Create_Bottom_Buttons(this, Buttons, 1, 10);
  for (int32_t Row = 1; Row <= 10; ++Row) {
    Buttons->Set_Button_Id(1, Row, Entries[Row - 1].Id);
    Buttons->Set_Button_Caption(1, Row, Entries[Row - 1].Caption);
  }
  Buttons->Set_Button_Disabled(1, Save_Map_Row, !Game_Options().Save_Map_In_Game);
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  Choice = 0;
}

TDlg_Game_Menu::~TDlg_Game_Menu() = default;

void TDlg_Game_Menu::Paint() { Draw_Dialog_Frame(Canvas(), Client_Width(), Client_Height()); }

void TDlg_Game_Menu::Button_Click(int32_t Id) {
  if (Id <= 0) return;
  Choice = Id;
  close();
}

void TDlg_Game_Menu::FormKeyDown(int32_t Key) {
  if (Key != Qt::Key_Escape) return;
  // Escape counts as the Close entry.
  Choice = Close_Id;
  close();
}

void TDlg_Game_Menu::keyPressEvent(QKeyEvent* Event) { FormKeyDown(Event->key()); }
