/*
 * Shows a scenario's text one page at a time in a modal dialog. Show_Page takes a record's title,
 * paragraphs and picture into the form, fits the text list around the picture and asks for a
 * repaint; Paint then draws the title, picture and page count from those fields. The buttons lead
 * back to Show_Page through Button_Click, and Update_Buttons keeps them within the page's series.
 * Until Show_Page has accepted a page, Current_Page is 0, which the button and page count code
 * treat as no page.
 */
#include "setup/DlgScenarioDisplay.h"

#include <QKeyEvent>

#include "foundation/Exception.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"

namespace {
constexpr int32_t Form_Width = 416;
constexpr int32_t Form_Height = 453;

// Scenario_Texts is indexed from 1, so this check has to pass before a page number is used as an
// index.
bool Is_Page(int32_t N) { return N >= 1 && N <= Scenario_Text_Count(); }
}  // namespace

TDlg_Scenario_Display::TDlg_Scenario_Display(QWidget* Owner) : TForm(Owner) {
  setFocusPolicy(Qt::StrongFocus);  // key preview
  Set_Client_Size(Form_Width, Form_Height);
  Setup_Dialog_Form(this);
  Text_Lines = new TOrqStringList(this);
  Text_Lines->Show_Icons = false;
  Text_Lines->setGeometry(10, 36, Client_Width() - 20, Client_Height() - 36 - 50);
  const int32_t Bar_Width = Text_Lines->width();
  // The bar is 416 - 20 = 396 wide, which gives three buttons of 132. The text ends at 36 + 367 =
  // 403, the buttons take 413 to 443, and 10 pixels remain below them.
  Create_Text_Buttons(this, Page_Buttons, Bar_Width, 30, 3, 1, Bar_Width / 3, 30, 10,
                      Text_Lines->y() + Text_Lines->height() + 10);
  Page_Buttons->Set_Button_Id(1, 1, Id_Previous);
  Page_Buttons->Set_Button_Caption(1, 1, "Previous");
  Page_Buttons->Set_Button_Id(2, 1, Id_Close);
  Page_Buttons->Set_Button_Caption(2, 1, "Close");
  Page_Buttons->Set_Button_Id(3, 1, Id_Next);
  Page_Buttons->Set_Button_Caption(3, 1, "Next");
  Page_Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  Update_Buttons();
}

TDlg_Scenario_Display::~TDlg_Scenario_Display() = default;

// A number out of range returns before anything changes, so the page on show stays complete.
void TDlg_Scenario_Display::Show_Page(int32_t N) {
  if (!Is_Page(N)) return;
  const TScenario_Text& Page = Scenario_Texts[N];
  Current_Page = N;
  Page_Title = Page.Title;
  Series_Page_Count = 0;
  for (int32_t I = 1; I <= Scenario_Text_Count(); ++I)
    if (Scenario_Texts[I].Series == Page.Series) ++Series_Page_Count;

  Text_Lines->Clear();
  for (int32_t K = 1; K <= Page.Paragraph_Count; ++K) Text_Lines->Add_Line("   " + Page.Get_Paragraph(K));

  Page_Picture.reset();
  if (!Page.Image.empty() && Page.Image != "None" && Path_Settings) {
    // Loaded into a local bitmap and kept only when it holds something, so Page_Picture is either
    // null or drawable.
    auto Picture = std::make_unique<TBitmap>();
    try {
      Path_Settings->Load_Graphic(Picture.get(), Path_Settings->Get_Scenarios_Folder() + Page.Image);
      if (!Picture->Empty()) Page_Picture = std::move(Picture);
    } catch (const Exception&) {
      // A picture that does not load leaves the page without one.
    }
  }
  // The text always ends 10 pixels above the buttons.
  const int32_t Width = Client_Width() - 20;
  // For a picture 100 high the text starts at 120 and is 453 - 170 = 283 high, ending at 403, the
  // same as 36 + 367 without a picture.
  if (Page_Picture) {
    Text_Lines->setGeometry(10, Page_Picture->Height() + 20, Width, Client_Height() - Page_Picture->Height() - 70);
  } else {
    Text_Lines->setGeometry(10, 36, Width, Client_Height() - 86);
  }
  Text_Lines->Update_List();
  Text_Lines->Scroll_To_Top();
  Update_Buttons();
  update();
}

void TDlg_Scenario_Display::Button_Click(int32_t Id) {
  switch (Id) {
    case Id_Close: close(); return;
    // Show_Page stops only at the ends of the whole list; the end of a series is kept by the
    // disabled buttons.
    case Id_Next: Show_Page(Current_Page + 1); break;
    case Id_Previous: Show_Page(Current_Page - 1); break;
    default: return;
  }
  Update_Buttons();
}

void TDlg_Scenario_Display::Update_Buttons() {
  if (!Is_Page(Current_Page)) return;
  const TScenario_Text& Page = Scenario_Texts[Current_Page];
  Page_Buttons->Set_Button_Disabled(1, 1, Page.Segment < 2);
  // The first test also guards the second: on the last record there is no Current_Page + 1 to
  // read. With series A, A, B, Next is disabled on page 2 because page 3 belongs to B.
  const bool Last = Current_Page >= Scenario_Text_Count() || Scenario_Texts[Current_Page + 1].Series != Page.Series;
  Page_Buttons->Set_Button_Disabled(3, 1, Last);
  Page_Buttons->Paint();
}

std::string TDlg_Scenario_Display::Get_Page_Count_Text() const {
  // The page's place within its series, so that n and m count alike.
  const int32_t N = Is_Page(Current_Page) ? Scenario_Texts[Current_Page].Segment : 0;
  std::string Text = "Page ";
  Text.append(std::to_string(N)).append(" of ").append(std::to_string(Series_Page_Count));
  return Text;
}

void TDlg_Scenario_Display::Paint() {
  Paint_Framed_Dialog(*this);
  TCanvas& C = Canvas();
  const int32_t Text_Width = Text_Lines->width();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // The title strip follows the list's top edge, so Show_Page must have placed the list before
  // this runs.
  C.Fill_Rect(TRect{10, 10, 10 + Text_Width, Text_Lines->y() - 12});
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  if (Page_Picture) {
    C.Draw(10, 10, *Page_Picture);
    Draw_Wrapped_Text(C, Page_Title,
                      Bounds(Page_Picture->Width() + 20, 10, Text_Width - Page_Picture->Width() - 20, 64));
  } else {
    Draw_Wrapped_Text(C, Page_Title, Bounds(10, 10, Text_Width, 16));
  }
  Set_Small_Font(C.Font);
  const std::string Count = Get_Page_Count_Text();
  C.Text_Out(Client_Width() - 10 - C.Text_Width(Count), Text_Lines->y() - 15, Count);
}

void TDlg_Scenario_Display::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) close();
}

uint16_t Show_Scenario_Display_Dialog(QWidget* Owner, uint16_t Page) {
  TDlg_Scenario_Display Dialog(Owner);
  Dialog.Show_Page(Page);
  Dialog.Show_Modal();
  // Read while the dialog still exists; if Page was out of range and no page was shown, the result
  // is 0.
  return static_cast<uint16_t>(Dialog.Get_Page());
}
