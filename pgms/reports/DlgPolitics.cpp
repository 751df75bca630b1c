/*
 * Runs a modal window built from a four-cell portrait strip and, beneath it, a painted page whose
 * columns line up with the cells. Gather_Relations copies the player's politics and message state
 * into lists and arrays, and the strip, the page and the hint all work from that snapshot.
 * First_Shown, the place in Known_Empires of the leftmost cell, decides which empires they show,
 * so a change to it has to reach both controls. The snapshot must be gathered before the strip is
 * filled, and it is gathered again after the message composer has been opened.
 */
#include "reports/DlgPolitics.h"

#include <QString>

#include <memory>

#include "ai/AIPoliticsScripts.h"
#include "ai/Ministers.h"
#include "dialogs/DlgIntelligence.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/PathSettings.h"
#include "dialogs/DlgSendMessage.h"
#include "interface/DialogLaunchers.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqList.h"
#include "reports/DlgBorders.h"
#include "reports/DlgComparisons.h"
#include "reports/DlgHistory.h"
#include "reports/DlgScores.h"
#include "reports/DlgTreatyGrid.h"
#include "reports/DlgVictoryConditions.h"
#include "reports/ReportDrawing.h"

namespace {
// The strip and the page share this left edge and the width 543, which keeps each page column
// under its portrait. The strip ends at 59 + 130 = 189, and the page starts three pixels lower at
// 192.
constexpr int32_t Strip_Left = 20;
constexpr int32_t Strip_Top = 59;
constexpr int32_t Strip_Width = 543;
constexpr int32_t Strip_Height = 130;
constexpr int32_t Page_Width = 543;
constexpr int32_t Page_Height = 260;

// The centre of the page's column I (1 to 4).
constexpr int32_t Politics_Column_Centre(int32_t I) { return Relations_Column_Width * I - 48; }

// Looked up afresh at each call. The result can be null, so the users in this file test it before
// reading from it.
TEmpire* Player_Empire() { return Empires().Get(Current_Player); }

// The temporary unique_ptr lives until the end of the statement, so the dialog is destroyed once
// Show_Modal returns.
template <typename TDialog>
void Show_Sub_Dialog(QWidget* Owner) {
  std::make_unique<TDialog>(Owner)->Show_Modal();
}
}  // namespace

TDlg_Politics::TDlg_Politics(QWidget* Owner) : TDlg_Base_Main(Owner) {
  // The composer writes in the player race's words.
  if (const TEmpire* Empire = Player_Empire()) Load_AI_Speech(Empire->Ministers->Get_Speech_File());
  Set_Title("Empires");
  Set_Button(1, Treaty_Tab, "Treaty", false, true, false, true);
  Set_Button(2, Trade_Tab, "Trade", false, true, false, false);
  Set_Button(3, Tariff_Tab, "Tariff", false, true, false, false);
  Set_Button(5, History_Id, "History", false, false, false, false);
  Set_Button(6, Treaty_Grid_Id, "Treaty Grid", false, false, false, false);
  Set_Button(7, Intelligence_Id, "Intelligence", false, false, false, false);
  Set_Button(8, Borders_Id, "Borders", false, false, false, false);
  Set_Button(9, Scores_Id, "Scores", false, false, false, false);
  Set_Button(10, Victory_Conditions_Id, "Victory Conditions", false, false, false, false);
  Set_Button(11, Comparisons_Id, "Comparisons", false, false, false, false);
  Set_Button(13, Our_Race_Id, "Our Race", false, false, false, false);

  Strip = new TOrqBitmapGridPanel(this);
  Strip->ButtonPixelWidth = 128;
  Strip->ButtonPixelHeight = 128;
  Strip->ShowArrowsBig = true;
  Strip->DrawHighlight = true;
  Strip->SetBigArrowHeight(Strip_Height);
  Strip->setGeometry(Strip_Left, Strip_Top, Strip_Width, Strip_Height);
  Strip->SetPanelButtonWidth(Strip_Cells);
  Strip->SetPanelButtonHeight(1);
  Strip->OnPaintItem = [this](TCanvas& C, int32_t, int32_t, const TRect& Rect, int32_t, int32_t Id, bool Masked) {
    Paint_Portrait(C, Rect, Id, Masked);
  };
  Strip->OnButtonDown = [this](TMouse_Button Button, int32_t Id) { Portrait_Down(Button, Id); };
  Strip->OnArrowDown = [this](bool Left, bool Right) { Arrow_Down(Left, Right); };

  Page = new TOrqPaintBox(this);
  Page->setGeometry(Strip_Left, 192, Page_Width, Page_Height);
  Page->OnPaint = [this](QObject*) { Draw_Page(); };
  Page->setMouseTracking(true);
  Page->OnMouseMove = [this](QObject*, TShiftState, int32_t X, int32_t Y) { Show_Names_Hint(X, Y); };

  // Must run before the next steps: the Intelligence button and the strip both depend on the count
  // of known empires.
  Gather_Relations();
  Set_Button_Disabled(7, Known_Empires.Count() == 0 || !Game_Options().Allow_Intel_Projects);
  First_Shown = 1;
  Fill_Portraits();

  // The page left open last time comes back from the player's options. A stored value outside 1 to
  // 3, such as 0 or 7, falls back to the treaty page.
  int32_t Tab = Treaty_Tab;
  if (const TEmpire* Empire = Player_Empire()) Tab = Empire->Options->Dialog_State[Dialog_State_Diplomacy_Page];
  if (Tab < Treaty_Tab || Tab > Tariff_Tab) Tab = Treaty_Tab;
  // The tab is selected first because Draw_Page asks for the selected tab when the repaint
  // requested by Button_Clicked arrives.
  Set_Selected_Tab(Tab);
  Button_Clicked(Tab);
}

TDlg_Politics::~TDlg_Politics() {
  if (TEmpire* Empire = Player_Empire()) Empire->Options->Dialog_State[Dialog_State_Diplomacy_Page] = Get_Selected_Tab();
}

std::string TDlg_Politics::Known_Empires_Text(int32_t Count) {
  return std::to_string(Count) + (Count == 1 ? " Known Empire" : " Known Empires");
}

// The size test makes an empire number beyond the list read as "not sent" instead of reaching past
// the bits.
bool TDlg_Politics::Get_Message_Sent(uint8_t Empire) const {
  return Empire < Messages_Sent.Get_Size() && Messages_Sent.Get_Bit(Empire);
}

// Rebuilds the whole snapshot. Proposed_Treaties and Offered_Packages run parallel to
// Known_Empires and are read by position, while Messages_Sent and the amount arrays are read by
// empire number. Mixing the two indexes would show one empire's data under another's portrait.
void TDlg_Politics::Gather_Relations() {
  Proposed_Treaties.Clear();
  Offered_Packages.Clear();
  Known_Empires.Clear();
  // One extra bit lets an empire number serve directly as the index; bit 0 belongs to no listed
  // empire.
  Messages_Sent.Set_Size(Empire_Count + 1);
  for (int32_t E = 0; E <= Empire_Count; ++E) Messages_Sent.Set_Bit(E, false);
  const TEmpire* Player = Player_Empire();
  // Without a player the lists stay empty, so the strip and the page simply have nothing to show.
  if (Player == nullptr) return;
  TbyteList Known;
  Player->Politics->Get_Known_Empires(Known);
  for (int32_t I = 1; I <= Known.Count(); ++I) {
    const TEmpire* Other = Empires().Get(Known.Get(I));
    // Eliminated empires are dropped here, which keeps them out of the strip, the page and the
    // count in the caption.
    if (Other != nullptr && !Other->Eliminated) Known_Empires.Add(Known.Get(I));
  }
  for (int32_t I = 1; I <= Known_Empires.Count(); ++I) {
    const uint8_t E = Known_Empires.Get(I);
    const TPolitics_Message_Values* Message = Player->Log->Find_Politics_Message(E, false, false);
    const uint8_t Proposed = Message ? Message->Get_Proposed_Treaty() : 0;
    // A proposal for the treaty already in force counts as none. With treaty 3 in force, a
    // proposed 3 is stored as 0 and a proposed 5 stays 5. A 0 is still added, because each known
    // empire needs an entry to keep the lists parallel.
    Proposed_Treaties.Add(Proposed == Player->Politics->Get_Treaty(E) ? 0 : Proposed);
    // The mark comes from the other empire's log, which is searched for a message of today from
    // the current player.
    Messages_Sent.Set_Bit(E, Empires().Get(E)->Log->Has_Message_From_Today(Current_Player));
    Offered_Packages.Add(Message ? Message->Get_Package_Offer_Type() : 0);
    Player->Politics->Get_Trade_Income(E, Trade_Income[E]);
    Research_Gained[E] = Player->Politics->Get_Research_Trade(E);
    Intelligence_Gained[E] = Player->Politics->Get_Intelligence_Trade(E);
    Player->Politics->Get_Tribute_Received(E, Tribute_Received[E]);
    Player->Politics->Get_Tribute_Paid(E, Tribute_Paid[E]);
  }
}

// A cell's id is a position in Known_Empires, not an empire number, and 0 marks an empty cell.
// With six known empires and First_Shown at 3, the cells get 3, 4, 5 and 6.
void TDlg_Politics::Fill_Portraits() {
  for (int32_t Col = 1; Col <= Strip_Cells; ++Col) Strip->Set_Cell_Id(Col, 1, 0);
  const int32_t Count = Known_Empires.Count();
  for (int32_t Col = 1, P = First_Shown; Col <= Strip_Cells && P <= Count; ++Col, ++P) Strip->Set_Cell_Id(Col, 1, P);
  Strip->DisableLeftArrow = First_Shown < 2;
  // With six empires the right arrow works at positions 1 and 2 and stops at 3, since 3 > 6 - 4.
  // With four or fewer it is disabled from the start.
  Strip->DisableRightArrow = First_Shown > Count - Strip_Cells;
  Strip->Redraw();
  Page->update();
}

void TDlg_Politics::Paint_Portrait(TCanvas& C, const TRect& Rect, int32_t Position, bool Masked) {
  if (Position < 1 || Position > Known_Empires.Count() || Path_Settings == nullptr) return;
  const uint8_t Number = Known_Empires.Get(Position);
  const TEmpire* Empire = Empires().Get(Number);
  if (Empire == nullptr) return;
  // Indexing the map creates a null entry on first use. Null means not tried yet, while an empty
  // bitmap means the load failed, so a missing file is not looked for at every repaint.
  std::unique_ptr<TBitmap>& Portrait = Portraits[Number];
  if (!Portrait) {
    Portrait = std::make_unique<TBitmap>();
    try {
      Path_Settings->Load_Graphic(Portrait.get(), Empire->Get_Race_Portrait_File());
    } catch (const std::exception&) {
      Portrait = std::make_unique<TBitmap>();  // an empire without a portrait shows an empty cell
    }
  }
  if (Portrait->Width() == 0 || Portrait->Height() == 0) return;
  const TRect Whole{0, 0, Portrait->Width(), Portrait->Height()};
  if (Masked) C.Copy_Transparent(Rect.Left, Rect.Top, Portrait->Canvas(), Whole);
  else C.Copy_Rect(Rect, Portrait->Canvas(), Whole);
}

void TDlg_Politics::Arrow_Down(bool Left, bool Right) {
  if (Left) --First_Shown;
  if (Right) ++First_Shown;
  Fill_Portraits();
}

void TDlg_Politics::Portrait_Down(TMouse_Button Button, int32_t Position) {
  // Also turns away the id 0 of an empty cell.
  if (Position < 1 || Position > Known_Empires.Count()) return;
  const uint8_t E = Known_Empires.Get(Position);
  if (Button == TMouse_Button::Left) Open_Message(E);
  else if (Button == TMouse_Button::Right) Launch::Show_Race_Report(this, E, Current_Player);
}

void TDlg_Politics::Open_Message(uint8_t Empire) {
  // One message per empire per turn.
  if (Get_Message_Sent(Empire)) return;
  Launch::Send_Message(this, Empire);
  // Whether a message really went out is read back from the logs, not taken from the composer, so
  // a cancelled one leaves the empire open for another try.
  Gather_Relations();
  Page->update();
}

// Paints the selected tab's columns into an off-screen picture and copies it over in one step, so
// the half-drawn page is not seen.
void TDlg_Politics::Draw_Page() {
  TBitmap Picture(Page_Width, Page_Height);
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Page_Width, Page_Height});
  const int32_t Tab = Get_Selected_Tab();
  for (int32_t I = 1; I <= Strip_Cells; ++I) {
    const int32_t Position = First_Shown + I - 1;
    if (Position < 1 || Position > Known_Empires.Count()) continue;
    const uint8_t E = Known_Empires.Get(Position);
    const int32_t X = Politics_Column_Centre(I);
    switch (Tab) {
      case Treaty_Tab:
        Draw_Empire_Relations(C, X, 0, E, Get_Message_Sent(E), Offered_Packages.Get(Position),
                              Proposed_Treaties.Get(Position));
        break;
      case Trade_Tab: Draw_Trade_Amounts(C, X, 0, E, Trade_Income[E], Research_Gained[E], Intelligence_Gained[E]); break;
      case Tariff_Tab: Draw_Tariffs(C, X, 0, E, Tribute_Received[E], Tribute_Paid[E]); break;
      default: break;
    }
  }
  Page->Backing().Set_Size(Page_Width, Page_Height);
  Page->Canvas().Draw(0, 0, Picture);
}

void TDlg_Politics::Show_Names_Hint(int32_t X, int32_t Y) {
  std::string Hint;
  for (int32_t I = 1; I <= Strip_Cells; ++I) {
    const int32_t Position = First_Shown + I - 1;
    if (Position < 1 || Position > Known_Empires.Count()) continue;
    const TRect Area = Relations_Names_Area(Politics_Column_Centre(I), 0);
    if (X >= Area.Left && X < Area.Right && Y >= Area.Top && Y < Area.Bottom)
      Hint = Relations_Names_Hint(Known_Empires.Get(Position));
  }
  const QString Text = QString::fromStdString(Hint);
  // This runs at every mouse move, so the tooltip is touched only when its text changes. Outside
  // the name areas the hint is empty, which removes the old one.
  if (Page->toolTip() != Text) Page->setToolTip(Text);
}

void TDlg_Politics::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Treaty_Tab:
    case Trade_Tab:
    case Tariff_Tab:
      Page->update();  // its paint draws the tab's page
      break;
    case History_Id: Show_Sub_Dialog<TDlg_History>(this); break;
    case Treaty_Grid_Id: Show_Sub_Dialog<TDlg_Treaty_Grid>(this); break;
    case Intelligence_Id: Show_Sub_Dialog<TDlg_Intelligence>(this); break;
    case Borders_Id: Show_Sub_Dialog<TDlg_Borders>(this); break;
    case Scores_Id: Show_Sub_Dialog<TDlg_Scores>(this); break;
    case Victory_Conditions_Id: Show_Sub_Dialog<TDlg_Victory_Conditions>(this); break;
    case Comparisons_Id: Show_Sub_Dialog<TDlg_Comparisons>(this); break;
    case Our_Race_Id: Launch::Show_Race_Report(this, Current_Player, Current_Player); break;
    default: break;
  }
}

void TDlg_Politics::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Label_Font(C);
  C.Text_Out(20, 42, Known_Empires_Text(Known_Empires.Count()));
  Set_Small_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  const std::string Hint = "(click on a portrait to communicate with empire)";
  // Right-aligned by measuring the text: it ends at 20 + 543 = 563, the strip's right edge.
  C.Text_Out(Strip_Left + Strip_Width - C.Text_Width(Hint), 46, Hint);
}

void Show_Politics(QWidget* Owner) {
  TDlg_Politics Dialog(Owner);
  Dialog.Show_Modal();
}
