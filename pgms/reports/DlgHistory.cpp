/*
 * Shows a player's recorded events, filtered by the empire they concern. The events are read once
 * in the constructor; the item list is derived from the empires found in them, and selecting an
 * item refills a separate grouped list with the matching events under decade headings. That list
 * holds positions into the event arrays, and each row is drawn from them on demand.
 */
#include "reports/DlgHistory.h"

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "interface/DialogPainting.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "reports/DlgEmpireTables.h"

namespace {
constexpr int32_t First_Decade = 24000;
constexpr int32_t Map_Width = 272;
constexpr int32_t Map_Height = 190;
}  // namespace

// Fill_Items reads Events and Draw_Detail fills Events_List, so both are set up before the items
// are refreshed.
TDlg_History::TDlg_History(QWidget* Owner) : TDlg_Base_Tab_List_Detail(Owner) {
  Set_Title("History");
  Read_History_Events(Current_Player, Events);
  Mini_Map = new TOrqPaintBox(this);
  Mini_Map->setGeometry(17, 272, Map_Width, Map_Height);
  Mini_Map->OnPaint = [this](QObject*) { Draw_Mini_Map(); };
  Item_List->resize(Item_List->width(), 207);
  Events_List = new TOrqGroupList(this);
  // The grouped list takes over the place of the detail box, which is then hidden.
  Events_List->setGeometry(Detail_Box->geometry());
  Events_List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Id, bool) { Draw_Event(Bitmap, Id); });
  Detail_Box->hide();
  Refresh_Items();
}

std::string TDlg_History::Decade_Heading(int32_t J) {
  std::string Text = std::to_string(J / 10);
  Text.append(" - ").append(std::to_string(J / 10 + 9));
  return Text;
}

// The flags drop duplicates and give ascending empire order, with the other events last. Numbers
// above Max_Empires are skipped, which also keeps the index in range.
void TDlg_History::Fill_Items() {
  Item_Ids.Clear();
  bool Other = false;
  std::array<bool, Max_Empires + 1> Has_Events{};
  for (uint8_t Empire : Events.Other_Empires) {
    if (Empire == 0) Other = true;
    else if (Empire <= Max_Empires) Has_Events[Empire] = true;
  }
  for (int32_t P = 1; P <= Max_Empires; ++P)
    if (Has_Events[P]) Item_Ids.Add(static_cast<uint16_t>(P));
  if (Other) Item_Ids.Add(Other_Events_Item);
}

// Item 21 lies above the empire numbers and so gets the fixed name; an empire that is not found
// gets an empty one.
void TDlg_History::Get_Item_Name(int32_t Id, std::string& Text) {
  if (Id > Empire_Count) {
    Text = "Other Events";
    return;
  }
  const TEmpire* Empire = Empires().Get(Id);
  Text = Empire ? Empire->Get_Name() : "";
}

void TDlg_History::Draw_Detail(TBitmap&, int32_t Id, bool& Copy, const TRect&) {
  // The bitmap is left undrawn, since the events go to Events_List.
  Copy = false;
  Events_List->Clear();
  int32_t J = First_Decade;
  Events_List->Add_Heading(Decade_Heading(J));
  const int32_t Wanted = Id == Other_Events_Item ? 0 : Id;
  for (size_t I = 0; I < Events.Other_Empires.size() && I < Events.Stardates.size(); ++I) {
    if (Events.Other_Empires[I] != Wanted) continue;
    // A decade is 100 tenths of a year. From 24000, an event at 24215 adds the headings 2410 and
    // 2420, so decades without events get one too. J never goes back, so the events need ascending
    // dates to fall under the right heading.
    while (J + 100 <= Events.Stardates[I]) {
      J += 100;
      Events_List->Add_Heading(Decade_Heading(J));
    }
    // Ids are positions from 1 in the whole event arrays, not in the filtered list; Draw_Event
    // subtracts 1 again.
    Events_List->Add_Item(static_cast<int32_t>(I) + 1);
  }
  Events_List->Update_List();
}

void TDlg_History::Draw_Event(TBitmap& Bitmap, int32_t Position) {
  if (Position < 1 || Position > static_cast<int32_t>(Events.Texts.size())) return;
  TCanvas& C = Bitmap.Canvas();
  Set_Small_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Table_Colours::Label;
  std::string Date = Tenths_Text(Events.Stardates[Position - 1]);
  Date.append(": ");
  C.Text_Out(10, 0, Date);
  const int32_t X = 10 + C.Text_Width(Date);
  C.Font.Colour = Colours::White;
  C.Text_Out(X, 0, Events.Texts[Position - 1]);
}

void TDlg_History::Draw_Mini_Map() {
  TBitmap Map(Map_Width, Map_Height);
  TCanvas& C = Map.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Map_Width, Map_Height});
  Draw_Galaxy_Map(C, Map_Width, Map_Height, 0, 0, TRect{0, 0, Map_Width, Map_Height}, true, false, true, false, 0, 0, 0,
                  Colours::Black, false, Current_Player);
  Draw_Line_Rect(C, TRect{0, 0, Map_Width, Map_Height});
  // The backing is sized before the finished map is copied onto it.
  Mini_Map->Backing().Set_Size(Map_Width, Map_Height);
  Mini_Map->Canvas().Draw(0, 0, Map);
}

void TDlg_History::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Label_Font(C);
  C.Text_Out(17, 40, "Empires / Events");
  C.Text_Out(296, 40, "Historical Events");
  C.Text_Out(450, 40, "Game Date:");
  C.Font.Colour = Colours::White;
  C.Text_Out(530, 40, Tenths_Text(Game_Date));
}
