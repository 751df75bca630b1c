/*
 * Shows a tick list whose rows are either empires or simulator sides, and records which ticks the
 * user changes. Each mode setter refills the rows through Fill_List, which picks the source and
 * the initial ticks. Item_Toggled then logs changes in two parallel lists, and Get_Changes copies
 * them out for the caller. Ticking a row alters no empire here.
 */
#include "dialogs/DlgPlayers.h"

#include "combat/CombatSimulation.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"

TDlg_Players::TDlg_Players(QWidget* Owner) : TDlg_Base_CheckList(Owner) {
  Create_Parts();
  Set_Title("Empires Under Computer Control");
  Center_On_Screen(this);
  Fill_List();
}

TDlg_Players::~TDlg_Players() = default;

void TDlg_Players::Set_Simulator_Mode(bool Flag) {
  Simulator_Mode = Flag;
  Fill_List();
}

// Refilling clears the ticks set by the constructor's first fill, so the user starts from an empty
// selection.
void TDlg_Players::Set_Password_Reset_Mode() {
  Password_Mode = true;
  Set_Title("Select Empires to have password reset");
  Fill_List();
  update();
}

void TDlg_Players::Get_Changes(TWordList& Ids, TWordList& States) const {
  Ids.Clear();
  States.Clear();
  for (int32_t N = 1; N <= Changed_Ids.Count(); ++N) {
    Ids.Add(Changed_Ids.Get(N));
    States.Add(New_States.Get(N));
  }
}

// Simulator mode is tested first and so wins if both modes are set. A missing empire still gets an
// unticked row, which keeps row ids equal to empire numbers.
void TDlg_Players::Fill_List() {
  Clear_Items();
  if (Simulator_Mode) {
    for (int32_t Side = 1; Side <= Simulator_Sides; ++Side)
      Add_Item(Side, Simulation_Side_Is_Computer(static_cast<uint8_t>(Side)));
    return;
  }
  for (int32_t N = 1; N <= Empire_Count; ++N) {
    const TEmpire* Empire = Empires().Get(N);
    Add_Item(N, Empire && Empire->Computer_Controlled && !Password_Mode);
  }
}

void TDlg_Players::Setup_Header() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "", 22, 0);
  Header->Set_Column(2, 2, "Pic", 36, 0);
  Header->Set_Column(3, 3, "Name", 2000, 0);
}

void TDlg_Players::Draw_Cell(TBitmap& Bitmap, int32_t Row_Id, int32_t Column_Id, int32_t Left, bool) {
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const TEmpire* Empire = Simulator_Mode ? nullptr : Empires().Get(Row_Id);
  if (Column_Id == 2) {
    if (Simulator_Mode) Draw_Group_Number(C, Left, 0, static_cast<uint8_t>(Row_Id), false);
    else if (Empire) Empire->Draw_Flag(&C, Left, 0, false);  // the list lights a hovered row itself
  } else if (Column_Id == 3) {
    const std::string Name =
        Simulator_Mode ? "Race " + std::to_string(Row_Id) : (Empire ? Empire->Get_Name() : std::string());
    Draw_Wrapped_Text(C, Name, Bounds(Left, 0, 2000, Bitmap.Height()));
  }
}

// Keeps one entry per id and overwrites its state on later toggles. Ticking empire 3 and unticking
// it again leaves the entry 3 with state 0; it is not removed, so callers can receive an id whose
// tick ended where it began.
void TDlg_Players::Item_Toggled(int32_t Row) {
  if (Row < 1 || Row > Item_Ids.Count()) return;
  const uint16_t Id = Item_Ids.Get(Row);
  const uint16_t State = Check_List->Get_Checked(Row) ? 1 : 0;
  const int32_t At = Changed_Ids.Index_Of(Id);
  if (At < 1) {
    Changed_Ids.Add(Id);
    New_States.Add(State);
  } else {
    New_States.Put(At, State);
  }
}

void TDlg_Players::Paint_Extra() { Set_Medium_Font(Canvas().Font); }
