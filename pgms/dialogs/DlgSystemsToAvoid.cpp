/*
 * Shows a galaxy map under four tabs and lets the current player mark systems to avoid by clicking
 * on it. The constructor builds the tabs and the map control and hooks up its draw and pick
 * callbacks. Button_Clicked changes the selected tab and redraws, and Draw_Map_Layers reads that
 * tab back to choose what goes over the galaxy, so the tab is the only view state.
 */
#include "dialogs/DlgSystemsToAvoid.h"

#include "dialogs/DlgBaseMap.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Globals.h"
#include "galaxy/SystemList.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"

namespace {
constexpr TColour Caption_Colour = 0xFF9F7D;

// The player itself and the known empires the test names.
template <typename F>
TEmpire_Flags Empires_Where(F Test) {
  // Empire numbers start at 1 and flags at 0, so empire 3 sets Flags[2]. Without a current empire
  // or its politics the set stays empty.
  TEmpire_Flags Flags{};
  const TEmpire* Own = Empires().Get(Current_Player);
  if (Own == nullptr || !Own->Politics) return Flags;
  for (int32_t P = 1; P <= Empire_Count && P <= Max_Empires; ++P)
    if (Test(*Own->Politics, P)) Flags[P - 1] = true;
  return Flags;
}
}  // namespace

TDlg_Systems_To_Avoid::TDlg_Systems_To_Avoid(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Systems To Avoid");
  Set_Button(1, Tab_Avoid, "Avoid", false, true, false, true);
  Set_Button(2, Tab_Presence, "Presence", false, true, false, false);
  Set_Button(3, Tab_Ally_Claimed, "Ally Claimed", false, true, false, false);
  Set_Button(4, Tab_Enemy_Claimed, "Enemy Claimed", false, true, false, false);
  Map = new TGalaxy_Click_Map(this, TRect{Map_Left, Map_Top, Map_Left + Map_Width, Map_Top + Map_Height}, Cell_Size);
  Map->On_Draw = [this](TCanvas& C, const TRect& Whole, uint8_t Hovered) { Draw_Map_Layers(C, Whole, Hovered); };
  // The empire is looked up again on each pick, and the selected tab plays no part, so a pick
  // toggles on all four tabs.
  Map->On_Pick = [](uint8_t System) {
    TEmpire* Own = Empires().Get(Current_Player);
    if (Own == nullptr) return;
    if (Own->Is_System_To_Avoid(System)) {
      Own->Remove_System_To_Avoid(System);
    } else {
      Own->Add_System_To_Avoid(System);
    }
  };
}

void TDlg_Systems_To_Avoid::Draw_Map_Layers(TCanvas& C, const TRect& Whole, uint8_t Hovered) const {
  const int32_t Tab = Get_Selected_Tab();
  const bool Presence = Tab == Tab_Presence;
  const uint8_t Highlight = Tab == Tab_Avoid || Presence ? Hovered : 0;
  Draw_Galaxy_Map(C, Map_Width, Map_Height, 0, 0, Whole, true, false, true, !Presence, Highlight, 0, 0, Colours::Black,
                  false, Current_Player);
  // These layers go on after the galaxy so that they lie over it. The presence tab adds none; it
  // differs only in the arguments of the galaxy call.
  if (Tab == Tab_Avoid) {
    Draw_Avoided_Systems(C, Map_Width, Map_Height, 0, 0, Whole, Current_Player);
  } else if (Tab == Tab_Ally_Claimed) {
    Draw_Galaxy_Markers(C, Map_Width, Map_Height, 0, 0, Whole, Current_Player,
                        Empires_Where([](const TEmpire_Politics& Politics, int32_t P) {
                          // The player passes before the treaty test, needing no treaty with
                          // itself. The comparison relies on the order of the treaty values.
                          return P == Current_Player ||
                                 (Politics.Is_Known_Empire(P) && Politics.Get_Treaty(P) >= Treaty_Non_Aggression);
                        }));
  } else if (Tab == Tab_Enemy_Claimed) {
    Draw_Galaxy_Markers(C, Map_Width, Map_Height, 0, 0, Whole, Current_Player,
                        Empires_Where([](const TEmpire_Politics& Politics, int32_t P) {
                          return Politics.Is_Known_Empire(P) && Politics.Is_Enemy(P);
                        }));
  }
}

void TDlg_Systems_To_Avoid::Draw_Map_Picture(TBitmap& Picture) const { Map->Draw_Picture(Picture); }

void TDlg_Systems_To_Avoid::Button_Clicked(int32_t Id) {
  // The range test needs the four tab ids to stay consecutive.
  if (Id >= Tab_Avoid && Id <= Tab_Enemy_Claimed) Set_Selected_Tab(Id);
  Map->Redraw();
}

void TDlg_Systems_To_Avoid::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Caption_Colour;
  C.Text_Out(22, 35, "Systems To Avoid");
  Set_Small_Font(C.Font);
  C.Font.Colour = Caption_Colour;
  const std::string Hint = "(click on a system to toggle whether to avoid it)";
  // Right-aligns the hint with the map's edge at 22 + 544 = 566. The small font must be set before
  // the width is measured.
  C.Text_Out(Map_Left + Map_Width - C.Text_Width(Hint), Map_Top + Map_Height + 2, Hint);
}
