/*
 * Shows ready-made empires eight to a page and lets the player pick one by clicking its portrait.
 * Load_Empire_Choices turns the page number into eight style names and fills each slot's picture,
 * name and description from that style's folder; painting and hit testing then work from these
 * slots. An empty picture marks a slot that is neither drawn nor clickable. The arrows change the
 * page number and load again, while a click moves the chosen slot and repaints.
 */
#include "setup/DlgPickEmpire.h"

#include <QMouseEvent>

#include "ai/AIEmpireScripts.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"

namespace {

constexpr int32_t Arrow_Size = 24;
constexpr TColour Chosen_Frame = 0x0000FF;  // red
constexpr TColour Description_Grey = 0xA0A0A0;

// Picture becomes the id of the panel's one button; the constructor passes 2 for the previous
// arrow and 1 for the next.
TOrqBitmapButtonPanel* Make_Arrow(QWidget* Owner, int32_t Picture, int32_t X, int32_t Y) {
  TOrqBitmapButtonPanel* Arrow = nullptr;
  Create_Bitmap_Button_Panel(Owner, Arrow, Arrow_Size, Arrow_Size, 1, 1, Arrow_Size, Arrow_Size, X, Y);
  // Cut from the arrows sheet: rows normal, over, clicked, disabled.
  Arrow->OwnerDrawn = false;
  Arrow->SourceBitmap = Game_Bitmaps ? &Game_Bitmaps->Arrows : nullptr;
  Arrow->RowNormal = 1;
  Arrow->RowOver = 2;
  Arrow->RowClicked = 3;
  Arrow->RowDisabled = 4;
  Arrow->Set_Button_Id(1, 1, Picture);
  Arrow->show();
  return Arrow;
}

}  // namespace

// The slot bitmaps and both arrows must exist before Load_Empire_Choices runs, since it clears the
// bitmaps and sets the arrows' disabled state without a null test.
TDlg_Pick_Empire::TDlg_Pick_Empire(QWidget* Owner) : TDlg_Base_Space_Menu(Owner) {
  setWindowTitle("Pick Empire");
  for (auto& Picture : Slot_Pictures) Picture = std::make_unique<TBitmap>();
  Current_System = 0;
  Current_Sector = 0;
  Previous_Button = Make_Arrow(this, 2, Page_Rect.Right - 34, Page_Rect.Top + 10);
  Next_Button = Make_Arrow(this, 1, Page_Rect.Right - 34, Page_Rect.Bottom - 34);
  // Only an enabled arrow takes the press.
  Previous_Button->OnMouseDown = [this](TMouse_Button, int32_t, int32_t) {
    if (Previous_Button->PressedButton != 0) Previous_Page();
  };
  Next_Button->OnMouseDown = [this](TMouse_Button, int32_t, int32_t) {
    if (Next_Button->PressedButton != 0) Next_Page();
  };
  Finish_Setup();
  Load_Empire_Choices();
}

TDlg_Pick_Empire::~TDlg_Pick_Empire() = default;

std::string TDlg_Pick_Empire::Get_Picture_File(int32_t N) const { return Random_Sector_Picture_File(N); }

// Pages count from 0 and slots from 1: slot 3 on page 1 reads entry 1 * 8 + 2 = 10 of the style
// list.
std::string TDlg_Pick_Empire::Style_Of_Slot(int32_t N) const {
  if (!Game_Settings || N < 1 || N > Slots) return "";
  const auto& Styles = Game_Settings->Quick_Start_Styles;
  const size_t Index = static_cast<size_t>(Page_Number) * Slots + static_cast<size_t>(N - 1);
  return Index < Styles.size() ? Styles[Index] : "";
}

std::string TDlg_Pick_Empire::Get_Chosen_Empire() const { return Chosen_Slot == 0 ? "" : Style_Of_Slot(Chosen_Slot); }

void TDlg_Pick_Empire::Load_Empire_Choices() {
  for (int32_t N = 1; N <= Slots; ++N) {
    const auto I = static_cast<size_t>(N - 1);
    // Emptied first, so that a slot past the end of the styles, or one whose files fail to load,
    // keeps nothing from the page before.
    Slot_Names[I].clear();
    Slot_Descriptions[I].clear();
    Slot_Pictures[I]->Clear(0, 0);
    const std::string Style = Style_Of_Slot(N);
    if (Style.empty() || !Path_Settings) continue;
    const std::string Folder = Path_Settings->Get_Race_Pictures_Folder() + Style + "\\";
    std::string Portrait = Folder + Style + "_Race_Portrait" + ".bmp";
    if (Path_Settings->Resolve_File(Portrait)) {
      try {
        Path_Settings->Load_Graphic(Slot_Pictures[I].get(), Portrait);
      } catch (const std::exception&) {
        Slot_Pictures[I]->Clear(0, 0);  // not shown, not chosen
      }
    }
    std::string Definition = Folder + Style + "_AI_General.txt";
    // The loaded settings are read back through one shared accessor, so the texts are copied out
    // here and the settings cleared before the next slot, whether the load worked or not.
    if (Path_Settings->Resolve_File(Definition) && Load_AI_Empire_Settings(Definition)) {
      if (const TAI_Empire_Settings* Settings = AI_Empire_Settings()) {
        Slot_Names[I] = Settings->Empire_Name + " " + Settings->Empire_Type;
        Slot_Descriptions[I] = Settings->Description;
      }
    }
    Clear_AI_Empire_Settings();
  }
  const auto Style_Count = Game_Settings ? static_cast<int32_t>(Game_Settings->Quick_Start_Styles.size()) : 0;
  // With 16 styles, page 0 gives 0 + 8 >= 16, which is false, so Next works; page 1 gives 8 + 8 >=
  // 16 and Next is disabled. Without styles both arrows are disabled.
  Next_Button->Set_Button_Disabled(1, 1, Page_Number * Slots + Slots >= Style_Count);
  Previous_Button->Set_Button_Disabled(1, 1, Page_Number < 1);
  Next_Button->Paint();
  Previous_Button->Paint();
  Change_Page();
  update();
}

// Neither this nor Next_Page tests the range: the disabled arrows set by Load_Empire_Choices keep
// clicks from leaving the list.
void TDlg_Pick_Empire::Previous_Page() {
  --Page_Number;
  Load_Empire_Choices();
}

void TDlg_Pick_Empire::Next_Page() {
  ++Page_Number;
  Load_Empire_Choices();
}

// Slots 1 to 4 run down the left column, 5 to 8 down the right. Slot 6 has row 1, so it lies at
// Left + 290 and Top + 14 + 132 = Top + 146.
TRect TDlg_Pick_Empire::Slot_Rect(int32_t N) const {
  const int32_t Row = (N - 1) % 4;
  const int32_t X = Page_Rect.Left + (N <= 4 ? 14 : 290);
  const int32_t Y = Page_Rect.Top + 14 + 132 * Row;
  return Bounds(X, Y, Portrait_Size, Portrait_Size);
}

void TDlg_Pick_Empire::Paint_Page(int32_t) {
  const int32_t Left = Page_Rect.Left + 8;
  const int32_t Top = Page_Rect.Top + 8;
  // The slots are drawn off screen, in coordinates relative to Left and Top. The bitmap ends at
  // Page_Rect.Right - 34, just where the arrows begin, so copying it to the screen does not cover
  // them.
  TBitmap Page(Page_Rect.Right - Page_Rect.Left - 42, Page_Rect.Bottom - Page_Rect.Top - 16);
  TCanvas& P = Page.Canvas();
  P.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  P.Fill_Rect(Bounds(0, 0, Page.Width(), Page.Height()));
  P.Brush.Style = TBrush_Style::Clear;
  for (int32_t N = 1; N <= Slots; ++N) {
    const TBitmap& Portrait = Slot_Picture(N);
    if (Portrait.Empty()) continue;
    const TRect Screen_Rect = Slot_Rect(N);
    const int32_t X = Screen_Rect.Left - Left;
    const int32_t Y = Screen_Rect.Top - Top;
    P.Copy_Rect(Bounds(X, Y, Portrait_Size, Portrait_Size), Portrait.Canvas(),
                Bounds(0, 0, Portrait.Width(), Portrait.Height()));
    const bool Chosen = N == Chosen_Slot;
    Draw_Colour_Rect(P, Bounds(X, Y, Portrait_Size, Portrait_Size), Chosen ? Chosen_Frame : Frame_Colours::Light);
    if (Chosen) Draw_Colour_Rect(P, Bounds(X + 2, Y + 2, Portrait_Size - 4, Portrait_Size - 4), Chosen_Frame);
    Set_Medium_Font(P.Font);
    P.Font.Colour = Label_Colour;
    // The height the name took places the description, so a name that wraps pushes it down.
    const int32_t Name_Height =
        P.Draw_Wrapped_Text(Bounds(X + 134, Y, Portrait_Size, 30), Slot_Name(N), TText_Align::Left);
    Set_Small_Font(P.Font);
    P.Font.Colour = Description_Grey;
    P.Draw_Wrapped_Text(Bounds(X + 134, Y + Name_Height, Portrait_Size, Portrait_Size), Slot_Description(N),
                        TText_Align::Left);
  }
  TCanvas& C = Canvas();
  C.Draw(Left, Top, Page);
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Draw_Wrapped_Text(Bounds(Origin_X, Origin_Y + 40, 200, 200),
                      "Select an empire to play by left-clicking on its portrait.", TText_Align::Left);
}

// A press outside the filled portraits leaves the earlier choice as it was.
void TDlg_Pick_Empire::FormMouseDown(int32_t X, int32_t Y) {
  for (int32_t N = 1; N <= Slots; ++N) {
    if (Slot_Picture(N).Empty()) continue;
    const TRect R = Slot_Rect(N);
    // The frame's own pixels count as the portrait's.
    if (X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom) {
      Chosen_Slot = N;
      Paint_Page_Area();
      update();
      return;
    }
  }
}

void TDlg_Pick_Empire::mousePressEvent(QMouseEvent* Event) {
  Event->accept();
  FormMouseDown(Event->position().toPoint().x(), Event->position().toPoint().y());
}
