/*
 * Lays out a full-screen set-up screen round a fixed-size layout and runs its page tabs and its
 * accept and cancel buttons. The constructor only works out positions; a subclass calls
 * Finish_Setup once its own controls exist, and that loads the pictures, builds both button bars
 * from the subclass's answers and shows the start page. A tab click leads to Change_Page, which
 * repaints the page area between hiding the old controls and showing the new ones. An accept click
 * closes the form only when Validate agrees. Two free helpers pick a random sector picture and fit
 * a text into a width.
 */
#include "setup/DlgBaseSpaceMenu.h"
#include "setup/FittingText.h"

#include <vector>

#include "foundation/Exception.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/SectorTypes.h"
#include "foundation/Globals.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t Tab_Width = 206;
constexpr int32_t Tab_Height = 30;

}  // namespace

TDlg_Base_Space_Menu::TDlg_Base_Space_Menu(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Dlg_Base_Space_Menu");
  Setup_Dialog_Form(this);
  Set_Client_Size(Screen_Width(), Screen_Height());
  move(0, 0);
  // Centres the layout: a 1024 x 768 screen gives 112 and 84. A screen smaller than the layout
  // gives negative origins.
  Origin_X = (Client_Width() - Layout_Width) / 2;
  Origin_Y = (Client_Height() - Layout_Height) / 2;
  // 216 + 584 reaches the layout's right edge at 800. The 206 pixel tabs end 10 short of the area,
  // and the button row at 560 starts 10 below it.
  Page_Rect = Bounds(Origin_X + 216, Origin_Y, 584, 550);
}

TDlg_Base_Space_Menu::~TDlg_Base_Space_Menu() = default;

void TDlg_Base_Space_Menu::Finish_Setup() {
  Load_Pictures();

  Create_Text_Buttons(this, Accept_Buttons, 306, 30, 2, 1, 153, 30, Origin_X + 494, Origin_Y + 560);
  Accept_Buttons->Set_Button_Id(1, 1, 1);
  Accept_Buttons->Set_Button_Caption(1, 1, Get_Accept_Caption());
  Accept_Buttons->Set_Button_Id(2, 1, 2);
  Accept_Buttons->Set_Button_Caption(2, 1, "Cancel");
  Accept_Buttons->OnButtonClicked = [this](int32_t Id) { Accept_Cancel_Click(Id); };

  const int32_t Pages = Get_Page_Count();
  Create_Text_Buttons(this, Page_Tabs, Tab_Width, Tab_Height * Pages, 1, Pages, Tab_Width, Tab_Height, Origin_X,
                      Origin_Y + 20);
  for (int32_t Page = 1; Page <= Pages; ++Page) {
    Page_Tabs->Set_Button_Id(1, Page, Page);
    Page_Tabs->Set_Button_Caption(1, Page, Get_Page_Name(Page));
    Page_Tabs->Set_Button_Disabled(1, Page, false);
    Page_Tabs->Set_Button_Tab(1, Page, true);
  }
  Page_Tabs->OnButtonClicked = [this](int32_t Id) { Page_Button_Click(Id); };
  Page_Tabs->SelectedTab = Get_Start_Page();

  Change_Page();
}

void TDlg_Base_Space_Menu::Load_Pictures() {
  for (int32_t N = 1; N <= 2; ++N) {
    std::unique_ptr<TBitmap>& Picture = N == 1 ? Picture_1 : Picture_2;
    std::string File = Get_Picture_File(N);
    std::string Resolved = File;
    // Resolved only tests whether the file can be found; the load below gets the name as given. A
    // missing file is passed over silently, while one that is found but fails to load brings up a
    // message.
    if (File.empty() || !Path_Settings || !Path_Settings->Resolve_File(Resolved)) continue;
    Picture = std::make_unique<TBitmap>();
    try {
      Path_Settings->Load_Graphic(Picture.get(), File);
      Picture->Transparent = true;
    } catch (const Exception&) {
      Picture->Clear(0, 0);
      Show_Message_Box("Load Error", "Unable to load \"" + Shown_Path(File) + "\".", Message_Kind_Error);
    }
  }
}

int32_t TDlg_Base_Space_Menu::Selected_Page() const {
  // A screen without tabs shows its start page as its one page.
  if (!Page_Tabs || Get_Page_Count() <= 0) return Get_Start_Page();
  return Page_Tabs->SelectedTab;
}

void TDlg_Base_Space_Menu::Change_Page() {
  Hide_Page_Controls();
  Paint_Page_Area();
  // The page comes from the tab bar's own state, so SelectedTab must already hold the new page
  // when this method runs.
  Show_Page_Controls(Selected_Page());
}

void TDlg_Base_Space_Menu::Hide_Page_Controls() {
  for (int32_t Page = 1; Page <= Get_Page_Count(); ++Page)
    for (QWidget* Control : Page_Controls(Page))
      if (Control) Control->hide();
}

void TDlg_Base_Space_Menu::Show_Page_Controls(int32_t Page) {
  for (QWidget* Control : Page_Controls(Page))
    if (Control) Control->show();
}

void TDlg_Base_Space_Menu::Paint_Page_Area() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Page_Rect);
  Draw_Frame_Rect(C, Page_Rect);
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  Paint_Page(Selected_Page());
}

void TDlg_Base_Space_Menu::Paint() {
  TCanvas& C = Canvas();
  Reset_Canvas(C);
  C.Fill_Rect(TRect{0, 0, Client_Width(), Client_Height()});
  // Without a picture to tile the screen stays black behind the layout.
  if (Background && !Background->Empty()) {
    const int32_t W = Background->Width();
    const int32_t H = Background->Height();
    // The extra column and row cover the remainder of the division: 1024 pixels with a 300 pixel
    // tile give columns 0 to 4, the last ones running off the edge.
    for (int32_t Column = 0; Column <= Client_Width() / W + 1; ++Column)
      for (int32_t Row = 0; Row <= Client_Height() / H + 1; ++Row) C.Draw(Column * W, Row * H, *Background);
  }
  if (Picture_1 && !Picture_1->Empty()) C.Draw(Origin_X, Origin_Y + 280, *Picture_1);
  if (Picture_2 && !Picture_2->Empty()) C.Draw(Origin_X + 70, Origin_Y + 390, *Picture_2);
  Set_Button_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(Origin_X, Origin_Y, Get_Title());
  Paint_Page_Area();
}

void TDlg_Base_Space_Menu::Accept_Cancel_Click(int32_t Id) {
  if (Id == 1) {
    if (!Validate()) return;
    // Set before close(), so the flag already holds while the form closes; a failed Validate
    // returns earlier and leaves the screen open.
    Accepted_Flag = true;
    close();
  } else if (Id == 2) {
    close();
  }
}

void TDlg_Base_Space_Menu::Page_Button_Click(int32_t Id) {
  if (Id > 0) Change_Page();
}

void TDlg_Base_Space_Menu::Form_Close() { Play_Sound("close.wav", true); }

std::string Random_Sector_Picture_File(int32_t N) {
  const uint8_t Wanted = N == 1 ? 4 : 1;  // a star, a planet
  std::vector<int32_t> Candidates;
  for (int32_t Type = 1; Type <= Sector_Type_Count(); ++Type)
    if (Sector_Types[Type].Physical_Type == Wanted) Candidates.push_back(Type);
  if (Candidates.empty()) return "";
  // Pick counts from 1, hence the - 1 at the lookup. Each call draws anew, so two calls may return
  // different pictures.
  const int32_t Pick = Random_Range(1, static_cast<int32_t>(Candidates.size()));
  return Sector_Types[Candidates[static_cast<size_t>(Pick - 1)]].Get_Picture_File_Name();
}

void Draw_Fitting_Text(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text, int32_t Width) {
  if (Canvas.Text_Width(Text) <= Width) {
    Canvas.Text_Out(X, Y, Text);
    return;
  }
  // The small font would bring its own colour, so the caller's colour is carried over, and the
  // whole font is put back afterwards for the texts that follow.
  const TFont Kept = Canvas.Font;
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Colour = Kept.Colour;
  Canvas.Text_Out(X, Y, Fit_Text(Canvas, Text, Width));
  Canvas.Font = Kept;
}
