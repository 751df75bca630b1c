#include "dialogs/DlgSystemsToAvoid.h"

#include <QEvent>

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Globals.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"

namespace {
constexpr TColour Caption_Colour = 0xFF9F7D;

// The map's paint box, which also reports the mouse leaving it.
class TAvoid_Map : public TOrqPaintBox {
public:
  explicit TAvoid_Map(QWidget* Parent) : TOrqPaintBox(Parent) { setMouseTracking(true); }
  std::function<void()> On_Leave;

protected:
  void leaveEvent(QEvent* Event) override {
    if (On_Leave) On_Leave();
    TOrqPaintBox::leaveEvent(Event);
  }
};

// The player itself and the known empires the test names.
template <typename F>
TEmpire_Flags Empires_Where(F Test) {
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
  auto* Map_Box = new TAvoid_Map(this);
  Map_Box->setGeometry(Map_Left, Map_Top, Map_Width, Map_Height);
  Map_Box->OnPaint = [this](QObject*) { Draw_Map(); };
  Map_Box->OnMouseMove = [this](QObject*, TShiftState, int32_t X, int32_t Y) { Map_Mouse_Move(X, Y); };
  Map_Box->OnMouseDown = [this](QObject*, TMouse_Button, TShiftState, int32_t X, int32_t Y) { Map_Mouse_Down(X, Y); };
  Map_Box->On_Leave = [this] { Map_Mouse_Leave(); };
  Map = Map_Box;
}

void TDlg_Systems_To_Avoid::Draw_Map_Picture(TBitmap& Picture) const {
  Picture.Clear(Map_Width, Map_Height);
  TCanvas& C = Picture.Canvas();
  const TRect Whole{0, 0, Map_Width, Map_Height};
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Whole);
  const int32_t Tab = Get_Selected_Tab();
  const bool Presence = Tab == Tab_Presence;
  const uint8_t Highlight = Tab == Tab_Avoid || Presence ? Hovered : 0;
  Draw_Galaxy_Map(C, Map_Width, Map_Height, 0, 0, Whole, true, false, true, !Presence, Highlight, 0, 0, Colours::Black,
                  false, Current_Player);
  if (Tab == Tab_Avoid) {
    Draw_Avoided_Systems(C, Map_Width, Map_Height, 0, 0, Whole, Current_Player);
  } else if (Tab == Tab_Ally_Claimed) {
    Draw_Galaxy_Markers(C, Map_Width, Map_Height, 0, 0, Whole, Current_Player,
                        Empires_Where([](const TEmpire_Politics& Politics, int32_t P) {
                          return P == Current_Player ||
                                 (Politics.Is_Known_Empire(P) && Politics.Get_Treaty(P) >= Treaty_Non_Aggression);
                        }));
  } else if (Tab == Tab_Enemy_Claimed) {
    Draw_Galaxy_Markers(C, Map_Width, Map_Height, 0, 0, Whole, Current_Player,
                        Empires_Where([](const TEmpire_Politics& Politics, int32_t P) {
                          return Politics.Is_Known_Empire(P) && Politics.Is_Enemy(P);
                        }));
  }
  Draw_Line_Rect(C, Whole);
}

void TDlg_Systems_To_Avoid::Draw_Map() {
  TBitmap Picture;
  Draw_Map_Picture(Picture);
  Map->Backing().Set_Size(Map_Width, Map_Height);
  Map->Canvas().Draw(0, 0, Picture);
  Map->update();
}

uint8_t TDlg_Systems_To_Avoid::System_At(int32_t X, int32_t Y) const {
  if (System_List().Count() == 0) return 0;
  return System_List().Find_Nearest_System(X / Cell_Size, Y / Cell_Size);
}

void TDlg_Systems_To_Avoid::Map_Mouse_Move(int32_t X, int32_t Y) {
  const uint8_t System = System_At(X, Y);
  if (System == Hovered) return;
  Hovered = System;
  Draw_Map();
}

void TDlg_Systems_To_Avoid::Map_Mouse_Leave() {
  Hovered = 0;
  Draw_Map();
}

void TDlg_Systems_To_Avoid::Map_Mouse_Down(int32_t X, int32_t Y) {
  const uint8_t System = System_At(X, Y);
  TEmpire* Own = Empires().Get(Current_Player);
  if (System == 0 || Own == nullptr) return;
  if (Own->Is_System_To_Avoid(System)) {
    Own->Remove_System_To_Avoid(System);
  } else {
    Own->Add_System_To_Avoid(System);
  }
  Draw_Map();
}

void TDlg_Systems_To_Avoid::Button_Clicked(int32_t Id) {
  if (Id >= Tab_Avoid && Id <= Tab_Enemy_Claimed) Set_Selected_Tab(Id);
  Draw_Map();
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
  C.Text_Out(Map_Left + Map_Width - C.Text_Width(Hint), Map_Top + Map_Height + 2, Hint);
}
