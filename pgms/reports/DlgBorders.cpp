#include "reports/DlgBorders.h"

#include "dialogs/DlgBaseMap.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Globals.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "reports/DlgEmpireTables.h"

namespace {
constexpr int32_t Map_Left = 94;
constexpr int32_t Map_Top = 52;
}  // namespace

TDlg_Borders::TDlg_Borders(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Borders");
  Set_Button(1, Id_Select_All, "Select All", false, false, false, false);
  Set_Button(2, Id_Allies, "Allies", false, false, false, false);
  Set_Button(3, Id_Enemies, "Enemies", false, false, false, false);
  Set_Button(4, Id_Us, "Us", false, false, false, false);
  Add_Player_And_Known_Empires(Border_Empires);
  Check_List =
      Create_Empire_Check_List(this, 70, Map_Height, [this](int32_t Row) { return Listed_Player(Border_Empires, Row); });
  // Only the first row starts ticked. The item text is just the row number; the callback above
  // turns a row into its player.
  for (int32_t I = 1; I <= Border_Empires.Count(); ++I) Check_List->Add_Item(std::to_string(I), I == 1);
  Check_List->Update_List();
  // The handler draws through Map, which is created only below, so no change may be reported
  // before then.
  Check_List->On_Change = [this](int32_t) { Draw_Map(); };

  Map = new TGalaxy_Click_Map(this, TRect{Map_Left, Map_Top, Map_Left + Map_Width, Map_Top + Map_Height}, Cell_Size);
  Map->On_Draw = [this](TCanvas& C, const TRect& Whole, uint8_t Hovered) {
    Draw_Galaxy_Map(C, Map_Width, Map_Height, 0, 0, Whole, true, false, true, false, Hovered, 0, 0, Colours::Black,
                    false, Current_Player);
    Draw_Galaxy_Markers(C, Map_Width, Map_Height, 0, 0, Whole, Current_Player, Get_Ticked());
  };
  Map->On_Pick = [](uint8_t S) {
    TSystem* System = System_List().Get_System(S);
    if (!System || !Is_Empire_Number(Current_Player)) return;
    // Flips the claim, so a second click on the same system takes it back. Without a system or a
    // valid player number nothing is touched, the Changed mark included.
    System->Set_Claimed_By(Current_Player, !System->Is_Claimed_By(Current_Player));
    System->Changed = true;
  };
}

TEmpire_Flags TDlg_Borders::Get_Ticked() const {
  TEmpire_Flags Flags{};
  for (int32_t I = 1; I <= Border_Empires.Count(); ++I) {
    const int32_t P = Border_Empires.Get(static_cast<uint16_t>(I));
    // Entries are player numbers from 1 and the flags count from 0: player 3 sets Flags[2]. The
    // range test keeps other numbers out of the array.
    if (P >= 1 && P <= Max_Empires && Check_List->Get_Checked(I)) Flags[P - 1] = true;
  }
  return Flags;
}

void TDlg_Borders::Draw_Map() { Map->Redraw(); }

void TDlg_Borders::Button_Clicked(int32_t Id) {
  const TEmpire* Own = Empires().Get(Current_Player);
  for (int32_t I = 1; I <= Border_Empires.Count(); ++I) {
    const int32_t P = Border_Empires.Get(static_cast<uint16_t>(I));
    bool Ticked = false;
    switch (Id) {
      case Id_Select_All: Ticked = true; break;
      // The player counts among their own allies. If the player's empire isn't found, Allies ticks
      // at most the player and Enemies ticks nobody.
      case Id_Allies: Ticked = P == Current_Player || (Own && Own->Politics->Has_Treaty(P)); break;
      case Id_Enemies: Ticked = Own && Own->Politics->Is_Enemy(P); break;
      case Id_Us: Ticked = P == Current_Player; break;
      default: return;
    }
    Check_List->Set_Checked(I, Ticked);
  }
  Check_List->Repaint_List();
  Draw_Map();
}

void TDlg_Borders::Paint_Contents() {
  TCanvas& C = Canvas();
  const int32_t Map_Bottom = Map_Top + Map_Height;
  Set_Label_Font(C);
  C.Text_Out(18, 35, "Empires");
  C.Text_Out(94, 35, "Systems claimed by Empires");
  Set_Small_Font(C.Font);
  C.Font.Colour = Table_Colours::Label;
  Text_Right(C, Map_Left + Map_Width, Map_Bottom + 2, "(click on a system to claim it for your empire)");
  Set_Label_Font(C);
  C.Text_Out(94, Map_Bottom + 5, "Legend");
  C.Brush = TBrush{Colours::Yellow, TBrush_Style::Solid};
  C.Pen = TPen{Colours::Yellow, 1, TPen_Style::Solid};
  C.Ellipse(TRect{94, Map_Bottom + 27, 102, Map_Bottom + 35});
  // The brush is cleared so that the ring, drawn around the same centre as the disc, doesn't paint
  // over it.
  C.Brush.Style = TBrush_Style::Clear;
  C.Ellipse(TRect{92, Map_Bottom + 25, 104, Map_Bottom + 37});
  C.Text_Out(114, Map_Bottom + 23, "Contested");
}
