/*
 * Builds the common frame of the side panels and runs their paging, painting and mouse input,
 * while derived panels supply the content through Draw_Page, Fill_Ability_Lines and Page_Click. A
 * tab press goes through Tab_Click to Set_Page, which decides what is visible, and then to
 * Repaint_Pages, which draws it into off-screen bitmaps. The shown object is kept as a pointer
 * with a registry handle, and painting and clicks check the pair before they use the pointer.
 * Grids and the text list are optional and may be null throughout. The drawing helpers share one
 * canvas and set the font they need themselves.
 */
#include "reports/IndivReportBase.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObject.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"
#include "reports/OrqComponentGrid.h"
#include "reports/OrqFacilityGrid.h"
#include "reports/ReportDrawing.h"

namespace {

constexpr int32_t Panel_Width = 290;
constexpr int32_t Panel_Height = 361;
// Pages 2 to 4 start one pixel below the grid, at y 290, and are 40 high, so they end at 330,
// where the tab strip begins.
constexpr int32_t Grid_Height = 289;
constexpr int32_t Page_Height = 327;

// Takes a pointer to member so that the test for missing game bitmaps is made in one place; the
// result is then null.
const TBitmap* Sheet(TBitmap TGame_Bitmaps::*Member) {
  return Game_Bitmaps ? &(Game_Bitmaps.get()->*Member) : nullptr;
}

// Assigns the rows of the source sheet that show each state of a button; the tab strip and the
// goto button use the same layout.
void Set_Button_Rows(TOrqBitmapButtonPanel& Panel) {
  Panel.RowNormal = 1;
  Panel.RowOver = 2;
  Panel.RowClicked = 3;
  Panel.RowDisabled = 4;
}

// Accepts null, because Setup_As_Dialog also passes grids that a panel has not created.
void Move_By(QWidget* W, int32_t DX, int32_t DY) {
  if (W) W->move(W->x() + DX, W->y() + DY);
}

}  // namespace

// --- a page ---------------------------------------------------------------------------------------

TReport_Page::TReport_Page(TFrm_Indiv_Report_Base* Owner, int32_t Page)
    : TGraphic_Control(Owner), Tag(Page), Panel(Owner) {}

void TReport_Page::Paint() { Panel->Paint_Page(*this); }

void TReport_Page::MouseDown(TMouse_Button Button, int32_t X, int32_t Y) {
  TGraphic_Control::MouseDown(Button, X, Y);
  Panel->Page_Mouse_Down(Tag, Button, X, Y);
}

// --- the base ---------------------------------------------------------------------------------------

TFrm_Indiv_Report_Base::TFrm_Indiv_Report_Base(QWidget* Owner) : TForm(Owner) {
  // The size must be set first: the page widths, the tab strip's y (361 - 31 = 330) and the goto
  // button's x (290 - 33 = 257) are read back from the form.
  Set_Client_Size(Panel_Width, Panel_Height);
  Setup_Dialog_Form(this);
  for (int32_t N = 1; N <= 4; ++N) {
    auto* Page = new TReport_Page(this, N);
    if (N == 1)
      Page->setGeometry(0, 0, Client_Width(), Page_Height);
    else
      Page->setGeometry(0, Grid_Height + 1, 220, 40);
    // All four pages start hidden although Current_Page is already 1; a call of Set_Page brings
    // one up.
    Page->hide();
    Pages[static_cast<size_t>(N)] = Page;
  }
  Create_Bitmap_Button_Panel(this, Page_Tabs, 288, 30, 4, 1, 72, 30, 0, height() - 31);
  Page_Tabs->SourceBitmap = Sheet(&TGame_Bitmaps::Tab_Buttons);
  Set_Button_Rows(*Page_Tabs);
  // Ids 1 to 4 match the page numbers at first. Creating a grid can give column 2 another id,
  // which Tab_Click maps back to its page.
  for (int32_t N = 1; N <= 4; ++N) Page_Tabs->Set_Button_Id(N, 1, N);
  Page_Tabs->TabbedMode = true;
  Page_Tabs->PressedButton = 1;
  // The page changes when the button goes down, not when it is released.
  Page_Tabs->OnMouseDown = [this](TMouse_Button, int32_t, int32_t) { Tab_Click(); };
  Goto_Button = Side_Panel::Create_Goto_Button(this, width() - 33);
  Goto_Button->OnClick = [this] { Goto_Object(); };
}

TFrm_Indiv_Report_Base::~TFrm_Indiv_Report_Base() {
  // The children go with the form; the references are cleared so nothing
  // reaches them while the form is taken apart.
  Close_Buttons = nullptr;
  Page_Tabs = nullptr;
  Goto_Button = nullptr;
  Component_Grid = nullptr;
  Facility_Grid = nullptr;
  Cargo_Grid = nullptr;
  Text_List = nullptr;
}

// Does nothing when the grid exists, so a panel may call it on every load. The second tab gets id
// 5 instead of 2; both lead to page 2, where this grid and the component grid occupy the same
// area.
void TFrm_Indiv_Report_Base::Create_Facility_Grid() {
  if (Facility_Grid) return;
  Facility_Grid = new TOrqFacilityGrid(this);
  Facility_Grid->setGeometry(0, 0, Panel_Width, Grid_Height);
  Facility_Grid->Create_Scroll_Buttons(226, Grid_Height);
  Facility_Grid->Set_Shown(false);
  Facility_Grid->hide();
  Page_Tabs->Set_Button_Id(2, 1, 5);
}

void TFrm_Indiv_Report_Base::Create_Component_Grid() {
  if (Component_Grid) return;
  Component_Grid = new TOrqComponentGrid(this);
  Component_Grid->setGeometry(0, 0, Panel_Width, Grid_Height);
  Component_Grid->Create_Scroll_Buttons(226, Grid_Height);
  Component_Grid->Set_Shown(false);
  Component_Grid->hide();
  Page_Tabs->Set_Button_Id(2, 1, 2);
}

void TFrm_Indiv_Report_Base::Create_Cargo_Grid() {
  if (Cargo_Grid) return;
  Cargo_Grid = new TOrqCargoGrid(this);
  Cargo_Grid->setGeometry(0, 0, Panel_Width, Grid_Height);
  Cargo_Grid->Create_Scroll_Buttons(226, Grid_Height);
  Cargo_Grid->Set_Shown(false);
  Cargo_Grid->hide();
}

// Takes the full page height rather than the grid height, so it also covers the 40 pixel strip
// where page 4 lies.
void TFrm_Indiv_Report_Base::Create_Text_List() {
  if (Text_List) return;
  Text_List = new TOrqStringList(this);
  Text_List->setGeometry(0, 0, Panel_Width, Page_Height);
  Text_List->Icon_Number = 1;
  Text_List->hide();
}

// Sets visibility only; Tab_Click repaints afterwards, and other callers must see to that
// themselves. A number outside 1 to 4 hides all pages, grids and the list.
void TFrm_Indiv_Report_Base::Set_Page(int32_t N) {
  Current_Page = N;
  // Going back to page 1 from code leaves the strip showing the old tab, so it is corrected here.
  // Other pages get no such correction; Press_Tab moves strip and page together.
  if (N == 1 && Page_Tabs->PressedButton != 1) {
    Page_Tabs->PressedButton = 1;
    Page_Tabs->Paint();
  }
  for (int32_t P = 1; P <= 4; ++P)
    if (P != N) Pages[static_cast<size_t>(P)]->hide();
  if (N >= 1 && N <= 4) Pages[static_cast<size_t>(N)]->show();
  const auto Show = [](auto* Grid, bool Flag) {
    if (!Grid) return;
    Grid->Set_Shown(Flag);
    Grid->setVisible(Flag);
  };
  Show(Component_Grid, N == 2);
  Show(Facility_Grid, N == 2);
  Show(Cargo_Grid, N == 3);
  if (Text_List) Text_List->setVisible(N == 4);
}

void TFrm_Indiv_Report_Base::Tab_Click() {
  // Ids 5 to 8 are alternatives for the same columns: 5 and 6 open page 2, 7 opens page 3 and 8
  // opens page 4.
  switch (Page_Tabs->DownButton()) {
    case 1: Set_Page(1); break;
    case 2:
    case 5:
    case 6: Set_Page(2); break;
    case 3:
    case 7: Set_Page(3); break;
    case 4:
    case 8: Set_Page(4); break;
    default: return;  // no button pressed
  }
  Repaint_Pages();
}

// Looks the id up in the strip, since a column's id can change, and sends a press and release 10
// pixels inside that column: column 3 is hit at x 154. An id not on the strip does nothing.
void TFrm_Indiv_Report_Base::Press_Tab(int32_t Id) {
  for (int32_t C = 1; C <= 4; ++C)
    if (Page_Tabs->Get_Button_Id(C, 1) == Id) {
      Page_Tabs->MouseDown(TMouse_Button::Left, (C - 1) * 72 + 10, 10);
      Page_Tabs->MouseUp(TMouse_Button::Left, (C - 1) * 72 + 10, 10);
      return;
    }
}

void TFrm_Indiv_Report_Base::Repaint_Pages() {
  // A repaint requested while one is running is dropped, which prevents recursion.
  if (Repainting) return;
  TFlag_On Busy(Repainting);
  // isHidden tells only whether the widget itself was hidden, so a page set to show is drawn even
  // while the form is not yet on screen; isVisible would skip it.
  for (int32_t P = 1; P <= 4; ++P)
    if (TReport_Page* Page = Pages[static_cast<size_t>(P)]; !Page->isHidden()) Paint_Page(*Page);
  const auto Refresh = [](QWidget* W) {
    if (W && !W->isHidden()) W->update();
  };
  Refresh(Component_Grid);
  Refresh(Facility_Grid);
  Refresh(Cargo_Grid);
  if (Text_List && !Text_List->isHidden()) Text_List->update();
  // The button lies over the top right corner of page 1, so it is raised and painted after the
  // page.
  if (!Pages[1]->isHidden() && Goto_Button) {
    Goto_Button->raise();
    Goto_Button->Paint();
  }
}

// The handle is taken while the object is known to exist; later checks depend on it. An object
// outside the registry gets a null handle.
void TFrm_Indiv_Report_Base::Set_Shown_Object(TSpace_Object* Object) {
  Shown_Object = Object;
  Shown_Handle = Side_Panel::Registry_Handle(Object);
}

// Must run before Shown_Object is dereferenced, as the pointer may outlive its object. The check
// compares the pointer without reading through it.
TSpace_Object* TFrm_Indiv_Report_Base::Check_Shown_Object() {
  if (Shown_Object && !Side_Panel::Still_Shown(Shown_Object, Shown_Handle)) {
    Shown_Object = nullptr;
    Shown_Handle = {};
  }
  return Shown_Object;
}

// Page must be 1 to 4, as entry 0 of Pages stays null. The black fill gives Draw_Page a clean
// ground, so nothing of an earlier drawing remains.
void TFrm_Indiv_Report_Base::Draw_Page_Into(TBitmap& Bitmap, int32_t Page) {
  Check_Shown_Object();
  const TReport_Page* Box = Pages[static_cast<size_t>(Page)];
  Bitmap.Clear(Box->width(), Box->height());
  TCanvas& C = Bitmap.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Box->width(), Box->height()));
  Draw_Page(Bitmap, Page);
}

void TFrm_Indiv_Report_Base::Paint_Page(TReport_Page& Page) {
  // Separate from the Repainting flag, because a page's own Paint comes here without passing
  // through Repaint_Pages.
  if (Painting) return;
  TFlag_On Busy(Painting);
  TBitmap Bitmap;
  Draw_Page_Into(Bitmap, Page.Tag);
  Page.Show_Bitmap(Bitmap);
}

void TFrm_Indiv_Report_Base::Refresh_Text_List() {
  if (!Text_List) return;
  Text_List->Clear();
  std::vector<std::string> Lines;
  Fill_Ability_Lines(Lines);
  Text_List->Set_Lines(Lines);
  Text_List->Update_List();
}

void TFrm_Indiv_Report_Base::Page_Mouse_Down(int32_t Page, TMouse_Button Button, int32_t X, int32_t Y) {
  Check_Shown_Object();
  // The area is the 27 by 19 pixel corner at the top left of page 1. Shown_Object is tested before
  // it is read, and objects that are unowned, simulated or not visible to the current player open
  // no race report. Page_Click follows in every case.
  if (Page == 1 && Button == TMouse_Button::Right && X >= 0 && X <= 26 && Y >= 0 && Y <= 18 && Shown_Object &&
      Shown_Object->Get_Owner() != 0 && Simulator_Flag == 0 && Shown_Object->Is_Visible_To(Current_Player))
    Launch::Show_Race_Report(this, Shown_Object->Get_Owner(), Current_Player);
  Page_Click(Page, Button, X, Y);
}

// With no object the view's location stays as it is and only the redraw is requested; the zeros
// are then ignored.
void TFrm_Indiv_Report_Base::Goto_Object() {
  Check_Shown_Object();
  Side_Panel::Go_To_Location(Shown_Object != nullptr, Shown_Object ? Shown_Object->System : 0,
                             Shown_Object ? Shown_Object->Sector : 0);
}

void TFrm_Indiv_Report_Base::Set_Goto_Button_Visible(bool Flag) {
  // isHidden equal to Flag means that the present state is the opposite of the wanted one, so
  // setVisible runs only on a real change.
  if (Goto_Button->isHidden() == Flag) Goto_Button->setVisible(Flag);
  if (Flag) Goto_Button->raise();
  Goto_Button->Paint();
}

// Call once, after the grids and the list have been created: each call shifts the content by
// another 10 pixels, and a grid made later would sit at the unshifted position.
void TFrm_Indiv_Report_Base::Setup_As_Dialog() {
  Dialog_Mode = true;
  // Read before the strip is moved. With the strip at 330 and 30 high this gives 420, leaving room
  // below for the close button.
  const int32_t New_Height = Page_Tabs->y() + Page_Tabs->height() + 60;
  Set_Client_Size(width() + 20, New_Height);
  for (int32_t P = 1; P <= 4; ++P) Move_By(Pages[static_cast<size_t>(P)], 10, 10);
  Move_By(Component_Grid, 10, 10);
  Move_By(Facility_Grid, 10, 10);
  Move_By(Cargo_Grid, 10, 10);
  // The scroll buttons are moved apart from their grids. The casts give the three grid classes one
  // common type, which the loop's list needs.
  for (TOrq_Picture_Grid* Grid : {static_cast<TOrq_Picture_Grid*>(Component_Grid),
                                  static_cast<TOrq_Picture_Grid*>(Facility_Grid),
                                  static_cast<TOrq_Picture_Grid*>(Cargo_Grid)})
    if (Grid) Move_By(Grid->Get_Scroll_Buttons(), 10, 10);
  Move_By(Text_List, 10, 10);
  Page_Tabs->move(10, Page_Tabs->y() + 10);
  Close_Buttons = Side_Panel::Create_Close_Button(this);
  Center_On_Screen(this);
}

void TFrm_Indiv_Report_Base::keyPressEvent(QKeyEvent* Event) {
  // An embedded panel hands Escape on, since closing it would remove it from the main window.
  if (Dialog_Mode && Event->key() == Qt::Key_Escape)
    close();
  else
    TForm::keyPressEvent(Event);
}

void TFrm_Indiv_Report_Base::Paint() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, width(), height()));
  if (Dialog_Mode) Draw_Dialog_Frame(C, Client_Width(), Client_Height());
}

// Reads Shown_Object without checking it against the registry, so it belongs right after
// Set_Shown_Object.
void TFrm_Indiv_Report_Base::Load_Object_Picture() {
  if (Shown_Object) Side_Panel::Load_Picture(Picture, Picture_File, Shown_Object->Get_Picture_File());
}

void TFrm_Indiv_Report_Base::Set_Tabs_Visible(bool Flag) { Page_Tabs->setVisible(Flag); }

// --- shared drawing ------------------------------------------------------------------------------------

namespace Side_Panel {

void Load_Picture(TBitmap& Picture, std::string& Picture_File, const std::string& File) {
  // Without path settings the name is not recorded, so a later call with the same name still tries
  // to load it.
  if (File.empty() || !Path_Settings || File == Picture_File) return;
  // Recorded before the load, so a file that fails is reported once and not again at each reload
  // of the panel.
  Picture_File = File;
  try {
    // Loading into a temporary keeps the old picture intact when Load_Graphic throws.
    TBitmap Loaded;
    Path_Settings->Load_Graphic(&Loaded, File);
    Picture.Assign(Loaded);
  } catch (const std::exception&) {
    Show_Message("Unable to load \"" + Shown_Path(File) + "\".", Message_Kind_Error);
  }
}

// An owner number for which no empire is found draws nothing.
void Draw_Owner(TCanvas& C, int32_t X, int32_t Y, uint8_t Owner, bool Simulator) {
  if (Owner == 0) return;
  if (Simulator) {
    Draw_Group_Number(C, X, Y, Owner, true);
  } else if (const TEmpire* Empire = Empires().Get(Owner)) {
    Empire->Draw_Flag(&C, X, Y, true);
  }
}

void Draw_Name(TCanvas& C, const std::string& Name, int32_t Width, int32_t D, int32_t Min_X) {
  Set_Button_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  // With Width 290 and D 40, a name 100 wide would start at 150 and is held at 120; one 180 wide
  // starts at 70. Min_X is applied last and wins, so a very long name runs further right instead
  // of over what stands to its left.
  int32_t X = std::min(120, Width - C.Text_Width(Name) - D);
  if (Min_X >= 0) X = std::max(X, Min_X);
  C.Text_Out(X, 4, Name);
  Set_Medium_Font(C.Font);
}

void Draw_Label(TCanvas& C, int32_t X, int32_t Y, const std::string& Text) {
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Report_Colours::Label;
  C.Text_Out(X, Y, Text);
}

void Draw_Value(TCanvas& C, int32_t X, int32_t Y, const std::string& Text, uint32_t Colour) {
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Colour;
  C.Text_Out(X, Y, Text);
}

// The font is set before the width is measured, or the right edge would be off. No colour is
// chosen here, so the caller sets it first, as Draw_Caption_Strip does with white.
void Draw_Value_Right(TCanvas& C, int32_t Right_X, int32_t Y, const std::string& Text) {
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(Right_X - C.Text_Width(Text), Y, Text);
}

// At a width of 290 the text wraps within 276 pixels. The medium font is put back for whatever is
// drawn next.
void Draw_Description(TCanvas& C, const std::string& Text, int32_t Width, uint32_t Colour) {
  Set_Small_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Colour;
  Draw_Wrapped_Text(C, Text, Bounds(4, 140, Width - 14, 42));
  Set_Medium_Font(C.Font);
}

void Draw_Caption_Strip(TCanvas& C, const std::string& Caption, const std::string& Text) {
  Draw_Label(C, 4, 4, Caption);
  C.Font.Colour = Colours::White;
  Draw_Value_Right(C, 200, 4, Text);
}

void Draw_Movement_Gauge(TCanvas& C, int32_t Y, int32_t Movement_Left, int32_t Speed) {
  if (Speed > 0) Draw_Segment_Bar(C, Gauge_X, Y, Movement_Left, Speed, Colours::White, Colours::Grey);
}

void Draw_Supply_Gauge(TCanvas& C, int32_t Y, double Supply, double Max_Supply) {
  // The test for less than 1 also avoids dividing by zero. A supply of 250 out of 1000 gives 3.75
  // and fills 3 cells; anything below a fifteenth shows none.
  const int32_t Filled = Max_Supply < 1 ? 0 : static_cast<int32_t>(std::trunc(Supply / Max_Supply * 15));
  Draw_Segment_Bar(C, Gauge_X, Y, Filled, 15, Colours::Blue, Colours::Grey);
}

TOrqBitmapButtonPanel* Create_Goto_Button(QWidget* Owner, int32_t Left) {
  TOrqBitmapButtonPanel* Button = nullptr;
  Create_Bitmap_Button_Panel(Owner, Button, 33, 21, 1, 1, 33, 21, Left, 0);
  Button->SourceBitmap = Sheet(&TGame_Bitmaps::Detail_Up);
  Set_Button_Rows(*Button);
  Button->Set_Button_Id(1, 1, 1);
  Button->hide();
  return Button;
}

TSpace_Object_Handle Registry_Handle(const TSpace_Object* Object) {
  // The registry must hold this very object under its id; a copy with the same id counts as
  // outside and gets a null handle.
  if (!Object || Object->Id == 0 || Space_Object_List().Get_Object(Object->Id) != Object) return {};
  return Space_Object_List().Get_Handle(Object->Id);
}

bool Still_Shown(const TSpace_Object* Object, const TSpace_Object_Handle& Handle) {
  // An object from outside the registry (a simulated combat's) lives as
  // long as the modal panel that shows it.
  return Handle.Is_Null() || Space_Object_List().Get_Object(Handle) == Object;
}

// The location is stored before the message is posted, so the redraw finds the new values. Without
// a main window only the location changes.
void Go_To_Location(bool Has_Object, uint8_t System, uint8_t Sector) {
  if (Has_Object) {
    Current_System = System;
    Current_Sector = Sector;
  }
  if (Frm_Tactical) Post_Window_Message(Frm_Tactical, Msg_Redraw_Views);
}

TOrqTextButtons* Create_Close_Button(TForm* Form) {
  TOrqTextButtons* Buttons = nullptr;
  Create_Bottom_Buttons(Form, Buttons, 1, 1);
  Buttons->Set_Button_Id(1, 1, 1);
  Buttons->Set_Button_Caption(1, 1, "Close");
  // The handler keeps the plain form pointer, so Form must exist for as long as the buttons can be
  // clicked.
  Buttons->OnButtonClicked = [Form](int32_t Id) {
    if (Id == 1) Form->close();
  };
  Buttons->show();
  return Buttons;
}

}  // namespace Side_Panel
