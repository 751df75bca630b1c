/*
 * Edits one empire through six pages of controls. Load_Empire keeps a pointer to the caller's
 * empire and fills the controls from it; Validate checks the entries and, when all pass, has
 * Store_Empire write them back. The characteristics are the exception: each arrow press changes
 * the empire at once, while ticked traits stay in their list until the store. The racial points
 * left are therefore worked out from both places. The race is held as a 1-based index into a
 * sorted list of folder names, which also gives the pictures and the name shown under them.
 */
#include "setup/DlgPlayerSetup.h"

#include <algorithm>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/Cultures.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/HappinessTypes.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "galaxy/StellarObjects.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"
#include "setup/DlgCultureCompare.h"
#include "setup/DlgGameSetup.h"
#include "setup/FittingText.h"

namespace {

// Indexed by page number less one, so the order must match the pages that Page_Controls and
// Paint_Page serve.
const char* const Setup_Page_Names[] = {"General Details",  "Environment",     "Culture",
                                  "Characteristics", "Advanced Traits", "Description"};

constexpr size_t Max_Race_Folder_Entries = 1000;
constexpr TColour Grey = 0xA0A0A0;
constexpr int32_t Style_Cell = 128;

// Endings put after "_Portrait_" by Get_Picture_File, which draws a number from 1 to 6; the count
// here and that range must change together.
const char* const Ship_Kinds[] = {"Starbase.bmp",       "Dreadnought.bmp",  "Battleship.bmp",
                                  "Battlecruiser.bmp", "FighterLarge.bmp", "Satellite.bmp"};

// Names that fail Is_Plain_Name are dropped here because the rest are later joined into file
// paths. Without path settings the list is empty, and the users of the list must cope with that.
std::vector<std::string> Race_Folders() {
  std::vector<std::string> Names;
  if (!Path_Settings) return Names;
  for (const std::string& Name : List_Sub_Folders(Path_Settings->Get_Race_Pictures_Folder(), Max_Race_Folder_Entries))
    if (Is_Plain_Name(Name)) Names.push_back(Name);
  return Names;
}

// Returns an empty list: the caller adds the options, calls Update_Rows and only then selects a
// row.
TOrqOptionList* New_Options(QWidget* Owner, int32_t Left, int32_t Top, int32_t Width, int32_t Height, bool Scroll) {
  auto* List = new TOrqOptionList(Owner);
  List->Set_No_Scroll_Bar(!Scroll);
  List->setGeometry(Left, Top, Width, Height);
  List->Arrange_Parts(Width, Height);
  return List;
}

// The picture, or nothing when the file is missing or does not load.
bool Load_Quietly(TBitmap& Picture, const std::string& File) {
  std::string Resolved = File;
  if (!Path_Settings || !Path_Settings->Resolve_File(Resolved)) return false;
  try {
    Path_Settings->Load_Graphic(&Picture, File);
  } catch (const Exception&) {
    return false;
  }
  return !Picture.Empty();
}

}  // namespace

// --- creation --------------------------------------------------------------------------------

TDlg_Player_Setup::TDlg_Player_Setup(QWidget* Owner) : TDlg_Base_Space_Menu(Owner) {
  setWindowTitle("Dlg_Player_Setup");
  // The order matters. The style panel and the minister style box come from page 1, so
  // Update_Style_Panel and Update_Option_Caption can run only after it, and the style list must be
  // read before the arrows are set from its size. Pages 4 and 5 come late because building them
  // already runs Characteristic_Changed.
  Create_Page_1();
  Create_Page_2_And_3();
  Create_Page_6();
  List_Race_Styles();
  // The index stays 1 even when no race folder was found, so each use of it as a subscript first
  // tests it against the list's size.
  Style_Index = 1;
  Update_Style_Panel();
  for (int32_t N = 1; N <= 2; ++N) Update_Option_Caption(N);
  Create_Page_4_And_5();
  Finish_Setup();
}

TDlg_Player_Setup::~TDlg_Player_Setup() = default;

void TDlg_Player_Setup::Create_Page_1() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top, X = PL + 190;
  using TPicker = std::string (*)(QWidget*);
  // Builds one text box with a picker behind its button. An empty result from the picker leaves
  // the box's text alone. The button's handler keeps Pick and gets the box as Sender, so one
  // lambda serves six boxes.
  const auto Combo = [this, X](TOrqComboBox*& Box, int32_t Top, TPicker Pick, bool Editable) {
    Create_Combo_Box(
        this, Box, X, Top, 180, 20, "",
        [this, Pick](TOrqComboBox* Sender) {
          const std::string Picked = Pick(this);
          if (!Picked.empty()) Sender->Set_Text(Picked);
        },
        Editable);
  };
  Combo(Empire_Name_Box, PT + 16, &Launch::Pick_Empire_Name, true);
  Combo(Empire_Type_Box, PT + 40, &Launch::Pick_Empire_Type, true);
  Combo(Emperor_Title_Box, PT + 64, &Launch::Pick_Emperor_Title, true);
  Combo(Emperor_Name_Box, PT + 88, &Launch::Pick_Emperor_Name, true);
  Create_Edit_Box(this, Password_Edit, X, PT + 112, 180, 20, "");
  Password_Edit->SetPasswordChar('*');
  Create_Edit_Box(this, Email_Edit, X, PT + 136, 180, 20, "");

  Style_Panel = new TOrqBitmapGridPanel(this);
  Style_Panel->ButtonPixelWidth = Style_Cell;
  Style_Panel->ButtonPixelHeight = Style_Cell;
  Style_Panel->ShowArrowsBig = true;
  Style_Panel->DrawGrid = true;
  Style_Panel->DrawHighlight = false;
  // The two cells take 2 * 128 = 256 pixels of the width and leave 32 over. Draw_Style_Name
  // centres the name under the first cell with fixed offsets, so it must follow a change of this
  // layout.
  Style_Panel->setGeometry(X, PT + 160, 2 * Style_Cell + 32, Style_Cell);
  Style_Panel->Resize_Cells(2, 1);
  // Only the column matters, as there is one row: 1 is the race portrait, 2 the ship with the
  // flag.
  Style_Panel->OnPaintItem = [this](TCanvas& Canvas, int32_t Col, int32_t, const TRect& Rect, int32_t, int32_t,
                                    bool) { Draw_Style_Picture(Canvas, Rect, Col); };
  Style_Panel->OnArrowDown = [this](bool Left, bool Right) { Step_Style(Left, Right); };

  // These two are not editable, so their text comes from the picker or from the loaded empire.
  Combo(Design_Name_File_Box, PT + 312, &Launch::Pick_Design_Name_File, false);
  Combo(Minister_Style_Box, PT + 336, &Launch::Pick_Minister_Style, false);

  Control_Switches = new TOrqBoolList(this);
  Control_Switches->Set_No_Scroll_Bar(true);
  Control_Switches->Set_No_Border(true);
  Control_Switches->setGeometry(X, PT + 360, 230, 54);
  Control_Switches->Arrange_Parts(230, 54);
  Control_Switches->Fixed_Row_Height = 24;
  // Both switches start without a caption; Update_Option_Caption writes it to suit the tick, first
  // from the constructor and then on each change.
  Control_Switches->Add_Item("", false);
  Control_Switches->Add_Item("", false);
  Control_Switches->Update_List();
  Control_Switches->On_Change = [this](int32_t N) { Update_Option_Caption(N); };
}

void TDlg_Player_Setup::Create_Page_2_And_3() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top, X = PL + 190;
  Atmosphere_List = New_Options(this, X, PT + 16, 180, 100, false);
  // The options are added in id order from 1, so a row number is also the atmosphere's id.
  // Load_Empire and Store_Empire rely on this and pass the number through unchanged; the surfaces
  // and cultures below work alike.
  for (int32_t Atmosphere = 1; Atmosphere <= Atmosphere_Kind_Count; ++Atmosphere)
    Atmosphere_List->Add_Option(Get_Atmosphere_Name(Atmosphere));
  Atmosphere_List->Update_Rows();
  Atmosphere_List->Set_Selected(1);
  Surface_List = New_Options(this, X, PT + 140, 180, 60, false);
  for (int32_t Surface = 1; Surface <= Surface_Kind_Count; ++Surface) Surface_List->Add_Option(Get_Surface_Name(Surface));
  Surface_List->Update_Rows();
  Surface_List->Set_Selected(1);

  Culture_List = New_Options(this, PL + 16, PT + 36, Page_Rect.Width() - 32, Page_Rect.Bottom - PT - 98, true);
  Culture_List->Description_Width = 500;
  for (int32_t Culture = 1; Culture <= Culture_Count(); ++Culture)
    Culture_List->Add_Described_Option(Cultures[Culture].Name, Cultures[Culture].Description);
  Culture_List->Update_Rows();
  // Selection 0 means that no cultures exist, and Validate then refuses the empire.
  Culture_List->Set_Selected(Culture_Count() > 0 ? 1 : 0);
  Create_Text_Buttons(this, Compare_Button, 306, 30, 1, 1, 306, 30, Culture_List->x(),
                      Culture_List->y() + Culture_List->height() + 10);
  Compare_Button->Set_Button_Id(1, 1, 1);
  Compare_Button->Set_Button_Caption(1, 1, "Compare Culture Modifiers");
  Compare_Button->OnButtonClicked = [this](int32_t Id) { Compare_Cultures(Id); };
}

void TDlg_Player_Setup::Create_Page_4_And_5() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  for (int32_t I = 1; I <= Racial_Characteristic_Count; ++I) {
    TOrqArrowsBox*& Box = Characteristic_Boxes[static_cast<size_t>(I)];
    // From the tenth box on, 30 more pixels make room for the second heading: box 9 is at 270 + 15
    // = 285 and box 10 at 300 + 45 = 345, instead of 315.
    const int32_t Top = PT + 30 * I + (I <= 9 ? 15 : 45);
    Create_Arrows_Box(this, Box, PL + 190, Top, 120, 20, "",
                      [this](TOrqArrowsBox* Sender, bool Left, bool Right) { Characteristic_Changed(Sender, Left, Right); });
    // Tells the shared handler which characteristic a box stands for. It must be set before the
    // call below, because the handler returns at once for a number outside the range.
    Box->setProperty("Tag", I);
    Box->setEnabled(true);
    // Gives the box its first text, held within the limits. As the traits list does not exist yet,
    // Show_Racial_Points returns without painting. Load_Empire later replaces the text with the
    // empire's own figure.
    Characteristic_Changed(Box, true, false);
  }

  Traits_List = new TOrqBoolList(this);
  const int32_t Width = Page_Rect.Width() - 32, Height = Page_Rect.Bottom - PT - 88;
  Traits_List->setGeometry(PL + 16, PT + 56, Width, Height);
  Traits_List->Arrange_Parts(Width, Height);
  Traits_List->Description_Width = 400;
  // The description and the cost are looked up by row when the list asks for them, so rows must
  // stay in the order of Racial_Traits.
  Traits_List->On_Get_Description = [](int32_t Index) {
    return Index >= 1 && Index <= Racial_Trait_Count() ? Racial_Traits[Index].Description : std::string();
  };
  Traits_List->On_Draw_Extra = [](TBitmap& Bitmap, int32_t, int32_t, int32_t Index, bool) {
    if (Index < 1 || Index > Racial_Trait_Count()) return;
    TCanvas& C = Bitmap.Canvas();
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    // 450 is also the width of the header's "Name" column, which keeps the figures under "Cost".
    C.Text_Out(450, 0, std::to_string(Racial_Traits[Index].Cost));
  };
  for (int32_t Trait = 1; Trait <= Racial_Trait_Count(); ++Trait) Traits_List->Add_Item(Racial_Traits[Trait].Name, false);
  Traits_List->Update_List();
  Traits_List->On_Change = [this](int32_t Index) { Trait_Toggled(Index); };
  // The header is 20 pixels high and starts 20 above the list, so it sits right on top of it.
  Create_Header(this, Traits_Header, Width, 20, 2, PL + 16, PT + 56 - 20);
  Traits_Header->ShowBottomBorder = false;
  Traits_Header->CanBeClicked = false;
  Traits_Header->Set_Column(1, 1, "Name", 450, 0);
  Traits_Header->Set_Column(2, 2, "Cost", 2000, 0);
}

void TDlg_Player_Setup::Create_Page_6() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top, X = PL + 190;
  Create_Memo_Box(this, Biology_Memo, X, PT + 16, 370, 60, "");
  Create_Memo_Box(this, Society_Memo, X, PT + 84, 370, 60, "");
  Create_Memo_Box(this, History_Memo, X, PT + 152, 370, 60, "");
  Demeanor_List = New_Options(this, X, PT + 220, 180, 160, true);
  std::vector<std::string> Demeanors;
  if (Path_Settings)
    Launch::Load_Text_Lines(Demeanors, Rule_Data_File_Path(&TPath_Settings::Get_Demeanors_File, "demeanors.txt"));
  for (const std::string& Line : Demeanors) Demeanor_List->Add_Option(Line);
  Demeanor_List->Update_Rows();
  const auto Neutral = std::find(Demeanors.begin(), Demeanors.end(), "Neutral");
  // Rows count from 1: "Neutral" on the third line has offset 2 and selects row 3. Without that
  // line the first row is taken, and an empty list gets 0.
  Demeanor_List->Set_Selected(Demeanors.empty() ? 0
                              : Neutral == Demeanors.end()
                                  ? 1
                                  : static_cast<int32_t>(Neutral - Demeanors.begin()) + 1);
  Happiness_List = New_Options(this, X, PT + 388, 370, 140, true);
  Happiness_List->Description_Width = 330;
  for (int32_t Type = 1; Type <= Happiness_Type_Count(); ++Type)
    Happiness_List->Add_Described_Option(Happiness_Types[Type].Name, Happiness_Types[Type].Description);
  Happiness_List->Update_Rows();
  Happiness_List->Set_Selected(Happiness_Type_Count() > 0 ? 1 : 0);
}

// --- the empire --------------------------------------------------------------------------------

void TDlg_Player_Setup::Load_Empire(TEmpire* Empire) {
  // The pointer is kept, not a copy, so the empire must live as long as this screen uses it. It is
  // set first because painting and the racial points read from it. Null leaves the controls as
  // they are, and Store_Empire then does nothing.
  Edited_Empire = Empire;
  if (!Empire) return;
  Empire_Name_Box->Set_Text(Empire->Empire_Name);
  Empire_Type_Box->Set_Text(Empire->Empire_Type);
  Emperor_Title_Box->Set_Text(Empire->Emperor_Title);
  Emperor_Name_Box->Set_Text(Empire->Emperor_Name);
  // The style folders are lower case; an empire may name its race otherwise.
  for (size_t I = 0; I < Race_Styles.size(); ++I)
    if (Same_Text(Race_Styles[I], Empire->Race_Name)) Style_Index = static_cast<int32_t>(I) + 1;
  // A race without a matching folder leaves the style index where it was; the arrows are then set
  // for whichever style is current.
  Update_Style_Panel();
  Email_Edit->SetText(Empire->Get_Email());
  // The empire keeps only its password's hash: the box starts empty and an
  // empty box keeps the password on "Create Empire".
  Password_Edit->SetText("");
  Design_Name_File_Box->Set_Text(Empire->Design_Name_File);
  Minister_Style_Box->Set_Text(Empire->Ministers ? Empire->Ministers->Style : std::string());
  Control_Switches->Set_Checked(1, Empire->Computer_Controlled);
  Control_Switches->Set_Checked(2, Empire->Race_Minister_Style);
  for (int32_t N = 1; N <= 2; ++N) Update_Option_Caption(N);
  Atmosphere_List->Set_Selected(Empire->Atmosphere);
  Surface_List->Set_Selected(Empire->Surface);
  const int32_t Culture = Empire->Race_Traits ? Empire->Race_Traits->Get_Culture() : 0;
  // An empire without a culture is shown with the first one, and gets it when it is stored.
  Culture_List->Set_Selected(Culture == 0 ? 1 : Culture);
  Biology_Memo->SetText(Empire->Biological_Description);
  Society_Memo->SetText(Empire->Society_Description);
  History_Memo->SetText(Empire->General_History);
  // The empire holds its demeanor and happiness type as texts, not numbers, so these two rows are
  // found by their wording.
  Demeanor_List->Select_Text(Empire->Demeanor);
  Happiness_List->Select_Text(Empire->Happiness_Type);
  // The texts are set directly instead of through Characteristic_Changed, which would write a
  // value held to the limits back into the empire.
  if (Empire->Race_Traits) {
    for (int32_t I = 1; I <= Racial_Characteristic_Count; ++I)
      Characteristic_Boxes[static_cast<size_t>(I)]->Set_Text(std::to_string(Empire->Race_Traits->Get_Characteristic(I)) +
                                                            "%");
    for (int32_t Trait = 1; Trait <= Traits_List->Get_Count(); ++Trait)
      Traits_List->Set_Checked(Trait, Empire->Race_Traits->Has_Trait(Trait));
  }
  for (TOrqList* List : {static_cast<TOrqList*>(Atmosphere_List), static_cast<TOrqList*>(Surface_List),
                         static_cast<TOrqList*>(Culture_List), static_cast<TOrqList*>(Demeanor_List),
                         static_cast<TOrqList*>(Happiness_List), static_cast<TOrqList*>(Traits_List)})
    List->Repaint_List();
  // Comes last, so that the page is shown with the values just loaded.
  Change_Page();
}

// Takes the computer control switch out of the user's hands. Store_Empire still writes its tick,
// so the value that was loaded is kept.
void TDlg_Player_Setup::Set_Fixed_Control() {
  Control_Switches->Set_Item_Enabled(1, false);
  Control_Switches->Repaint_List();
}

// The first failed check shows its message and ends the test, so the user meets one problem at a
// time. The store comes after all the checks: a refused empire keeps its old names, traits and
// password, though its characteristics have already been changed by the arrows.
bool TDlg_Player_Setup::Validate() {
  // Points may fall below zero while editing, since neither the arrows nor the trait ticks refuse
  // a choice; the overspending is caught here.
  if (Racial_Points_Left() < 0) {
    Show_Ok_Message("Racial Points", "You have expended too many racial points.");
    return false;
  }
  if (Trim_Blanks(Empire_Name_Box->Get_Text()).empty()) {
    Show_Ok_Message("Empire Name", "You must provide an empire name.");
    return false;
  }
  if (Trim_Blanks(Emperor_Name_Box->Get_Text()).empty()) {
    Show_Ok_Message("Emperor Name", "You must provide an emperor name.");
    return false;
  }
  if (!Is_Valid_Home_Planet_Type(Atmosphere_List->Get_Selected(), Surface_List->Get_Selected())) {
    Show_Ok_Message("Planet Type", "You have selected a home atmosphere and planet type which are incompatible.");
    return false;
  }
  if (Culture_List->Get_Selected() < 1) {
    Show_Ok_Message("Culture", "You must select a culture for your empire.");
    return false;
  }
  // Over the network a seat is claimed by its password: an empire without
  // one would be anyone's.
  if (In_Network_Game() && Password_Box_Empty() && !(Edited_Empire && Edited_Empire->Has_Password())) {
    Show_Ok_Message("Password", "You must provide a password for a network game.");
    return false;
  }
  Store_Empire();
  return true;
}

bool TDlg_Player_Setup::In_Network_Game() const {
  // The setup screen that opened this one says what game is being set up:
  // its read-only form serves only the TCP/IP windows, and a new game is a
  // TCP/IP game while its connection list is in use with host or player
  // picked. Opened by anything else, the running game's connection says.
  if (const auto* Setup = dynamic_cast<const TDlg_Game_Setup*>(parentWidget())) {
    const TOrqOptionList* Connection = Setup->Connection_List;
    // On the connection list, row 1 is the choice without a network, so a selection above 1 counts
    // as a network game.
    return Setup->Is_Read_Only() || (Connection && Connection->Get_List_Enabled() && Connection->Get_Selected() > 1);
  }
  const uint8_t Connection = Game_Options().Connection;
  return Connection == 2 || Connection == 3;
}

bool TDlg_Player_Setup::Password_Box_Empty() const {
  // In a network game the box is taken as the password's hash takes it: blanks
  // alone are no password, and would leave the seat to anyone.
  const std::string Typed = Password_Edit->GetText();
  // Validate and Store_Empire both ask this method, so a text that counts as no password in the
  // check is not stored as one either.
  return In_Network_Game() ? Normalise_Password(Typed).empty() : Typed.empty();
}

void TDlg_Player_Setup::Store_Empire() {
  TEmpire* Empire = Edited_Empire;
  if (!Empire) return;
  Empire->Set_Empire_Name(Trim_Blanks(Empire_Name_Box->Get_Text()), Trim_Blanks(Empire_Type_Box->Get_Text()));
  Empire->Set_Emperor_Name(Trim_Blanks(Emperor_Name_Box->Get_Text()), Trim_Blanks(Emperor_Title_Box->Get_Text()));
  // Without any race folder the empire keeps its race.
  if (Style_Index >= 1 && Style_Index <= static_cast<int32_t>(Race_Styles.size()))
    Empire->Set_Race(Race_Styles[static_cast<size_t>(Style_Index - 1)]);
  // An empty box keeps the stored password (the box never shows it).
  const std::string Typed = Password_Edit->GetText();
  // The email must be saved in both cases, and it is set together with the password. With an empty
  // box the stored hash is therefore handed back unchanged, through the call that takes a hash; a
  // typed text goes through the one that takes plain text.
  if (Password_Box_Empty())
    Empire->Set_Email_And_Password_Hash(Email_Edit->GetText(), Empire->Get_Password());
  else
    Empire->Set_Email_And_Password(Email_Edit->GetText(), Typed);
  Empire->Set_Design_Name_File(Design_Name_File_Box->Get_Text());
  Empire->Set_Computer_Controlled(Control_Switches->Get_Checked(1));
  Empire->Set_Race_Minister_Style(Control_Switches->Get_Checked(2));
  // With the race's style switched on, the minister style is stored blank and the text in the box
  // is dropped, so it will not be there when the empire is next loaded.
  if (Empire->Ministers)
    Empire->Ministers->Set_Style(Control_Switches->Get_Checked(2) ? std::string() : Minister_Style_Box->Get_Text());
  Empire->Set_Atmosphere(static_cast<uint8_t>(Atmosphere_List->Get_Selected()));
  Empire->Set_Planet_Surface(static_cast<uint8_t>(Surface_List->Get_Selected()));
  if (Empire->Race_Traits) Empire->Race_Traits->Set_Culture(static_cast<uint16_t>(Culture_List->Get_Selected()));
  Empire->Set_Descriptions(Trim_Blanks(Biology_Memo->GetText()), Trim_Blanks(Society_Memo->GetText()),
                           Trim_Blanks(History_Memo->GetText()), Trim_Blanks(Demeanor_List->Get_Selected_Text()),
                           Trim_Blanks(Happiness_List->Get_Selected_Text()));
  // Unticked traits are removed as well as ticked ones added, because the empire may have come
  // with traits that the user has since cleared. The characteristics need no store here:
  // Characteristic_Changed has already written them.
  if (Empire->Race_Traits)
    for (int32_t Trait = 1; Trait <= Traits_List->Get_Count(); ++Trait) {
      if (Traits_List->Get_Checked(Trait))
        Empire->Race_Traits->Add_Trait(Trait);
      else
        Empire->Race_Traits->Remove_Trait(Trait);
    }
}

// --- racial points -------------------------------------------------------------------------------

int32_t TDlg_Player_Setup::Racial_Points_Left() const {
  // The traits are counted from the ticks, because the empire does not get them before the store.
  // With a budget of 100, ticked traits costing 20 and 30, and 60 reported by Get_Points_Spent,
  // the result is 100 - 50 - 60 = -10, which Validate refuses.
  int32_t Left = Racial_Budget;
  if (Traits_List)
    for (int32_t Trait = 1; Trait <= Traits_List->Get_Count() && Trait <= Racial_Trait_Count(); ++Trait)
      if (Traits_List->Get_Checked(Trait)) Left -= Racial_Traits[Trait].Cost;
  if (Edited_Empire && Edited_Empire->Race_Traits) Left -= Edited_Empire->Race_Traits->Get_Points_Spent();
  return Left;
}

void TDlg_Player_Setup::Show_Racial_Points() {
  if (!Traits_List) return;
  TCanvas& C = Canvas();
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  const std::string Label = "Racial Points Available: ";
  const std::string Text = std::to_string(Racial_Points_Left()) + "/" + std::to_string(Racial_Budget);
  // The traits list's right edge places the figure on page 4 too, where the list itself is not
  // among the page's controls, so it stands in the same place on both pages.
  const int32_t Right = Traits_List->x() + Traits_List->width();
  // Never under the figure's box, whatever the font's width.
  C.Text_Out(std::min(PL + 356, Right - 80 - C.Text_Width(Label)), PT + 16, Label);
  // The figure is also redrawn without the rest of the page, so the old digits are blacked out
  // first. The label's text does not change and can be drawn over itself.
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(Right - 80, PT + 16, 80, 16));
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(Right - C.Text_Width(Text), PT + 16, Text);
  update();
}

void TDlg_Player_Setup::Characteristic_Changed(TOrqArrowsBox* Box, bool Left, bool Right) {
  const int32_t I = Box ? Box->property("Tag").toInt() : 0;
  if (I < 1 || I > Racial_Characteristic_Count) return;
  TEmpire_Race_Traits* Traits = Edited_Empire ? Edited_Empire->Race_Traits.get() : nullptr;
  // The step starts from the empire's value, not from the text in the box. Before an empire is
  // loaded, 100 stands in for it.
  int32_t Value = Traits ? Traits->Get_Characteristic(I) : 100;
  if (Left) --Value;
  if (Right) ++Value;
  const TCharacteristic_Limits& Limits = Current_Game_Settings().Characteristic_Limits[static_cast<size_t>(I)];
  // At a limit the arrow has no effect: with a maximum of 120, a right press at 120 gives 121,
  // which is brought back to 120.
  if (Value > Limits.Max_Pct) Value = Limits.Max_Pct;
  if (Value < Limits.Min_Pct) Value = Limits.Min_Pct;
  // Written at once, so that the points left and the level and effect texts, which are read from
  // the empire's traits, already show the new value below.
  if (Traits) Traits->Set_Characteristic(I, Value);
  Box->Set_Text(std::to_string(Value) + "%");
  Box->update();
  Show_Racial_Points();
  // The level and effect texts beside the boxes are painted on the page and not by the box, so the
  // page has to be drawn again.
  if (Selected_Page() == 4) Paint_Page_Area();
}

void TDlg_Player_Setup::Trait_Toggled(int32_t) {
  // The tick stays in the list until Store_Empire, so only the points figure needs drawing.
  Show_Racial_Points();
}

// --- race styles ---------------------------------------------------------------------------------

void TDlg_Player_Setup::List_Race_Styles() {
  // Style_Index counts positions in this sorted order. Lowering the case first keeps the sorting
  // independent of how the folders are written.
  Race_Styles.clear();
  for (const std::string& Name : Race_Folders()) Race_Styles.push_back(Lower_Case(Name));
  std::sort(Race_Styles.begin(), Race_Styles.end());
}

void TDlg_Player_Setup::Update_Style_Panel() {
  Style_Panel->Set_Cell_Id(1, 1, 1);
  Style_Panel->Set_Cell_Id(2, 1, 1);
  const int32_t Count = static_cast<int32_t>(Race_Styles.size());
  // The arrows stop at both ends instead of wrapping round: with three styles the left one is off
  // at 1 and the right one at 3. With no styles both are off.
  Style_Panel->DisableLeftArrow = Count == 0 || Style_Index <= 1;
  Style_Panel->DisableRightArrow = Count == 0 || Style_Index >= Count;
}

// The style's name is both the folder and the start of the file name: style "abc" with "_Main.bmp"
// gives "abc\abc_Main.bmp" under the race pictures folder. When the index has no style the result
// is empty.
std::string TDlg_Player_Setup::Race_File(const std::string& Suffix) const {
  if (!Path_Settings || Style_Index < 1 || Style_Index > static_cast<int32_t>(Race_Styles.size())) return "";
  const std::string& Style = Race_Styles[static_cast<size_t>(Style_Index - 1)];
  return Path_Settings->Get_Race_Pictures_Folder() + Style + "\\" + Style + Suffix;
}

void TDlg_Player_Setup::Draw_Style_Picture(TCanvas& Canvas, const TRect& Rect, int32_t Col) {
  TBitmap Picture;
  if (Col == 1) {
    if (Load_Quietly(Picture, Race_File("_Race_Portrait.bmp"))) Canvas.Draw(Rect.Left, Rect.Top, Picture);
    return;
  }
  // Column 2 shows the ship first and then lays the flag over its top left corner, so the order
  // counts. Each picture is tried on its own: a missing ship does not keep the flag from showing.
  if (Load_Quietly(Picture, Race_File("_Portrait_BattleCruiser.bmp"))) Canvas.Draw(Rect.Left, Rect.Top, Picture);
  TBitmap Flag;
  if (Load_Quietly(Flag, Race_File("_Main.bmp")))
    Canvas.Copy_Rect(Bounds(Rect.Left, Rect.Top, 26, 18), Flag.Canvas(), Bounds(0, 0, 26, 18));
}

void TDlg_Player_Setup::Draw_Style_Name() {
  TCanvas& C = Canvas();
  const int32_t X = Page_Rect.Left + 190, PT = Page_Rect.Top;
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // Step_Style redraws the name without repainting the page, so the old one must be wiped here.
  C.Fill_Rect(Bounds(X + 15, PT + 288, 200, 20));
  const std::string Name = Style_Index >= 1 && Style_Index <= static_cast<int32_t>(Race_Styles.size())
                               ? Race_Styles[static_cast<size_t>(Style_Index - 1)]
                               : std::string();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Grey;
  C.Brush.Style = TBrush_Style::Clear;
  std::string Text(1, '(');
  Text += Name;
  Text += ')';
  // Centred on X + 79, the wiped strip's left edge of 15 plus half a cell of 128: a text 40 pixels
  // wide starts at X + 59.
  C.Text_Out(X + 79 - C.Text_Width(Text) / 2, PT + 292, Text);
  update();
}

void TDlg_Player_Setup::Step_Style(bool Left, bool Right) {
  const int32_t Count = static_cast<int32_t>(Race_Styles.size());
  if (Left && Style_Index > 1) --Style_Index;
  if (Right && Style_Index < Count) ++Style_Index;
  // The arrows' state is set before the redraw so that reaching either end shows at once. The name
  // is drawn separately because it lies on the page, below the panel.
  Update_Style_Panel();
  Style_Panel->Redraw();
  Draw_Style_Name();
}

void TDlg_Player_Setup::Update_Option_Caption(int32_t N) {
  if (N == 1)
    Control_Switches->Set_Caption(1, Control_Switches->Get_Checked(1) ? "Controlled by Computer" : "Controlled by Player");
  if (N == 2) {
    const bool Race_Style = Control_Switches->Get_Checked(2);
    Control_Switches->Set_Caption(2, Race_Style ? "Using Style from Race" : "Using Selected Style");
    // The minister style box is of use only while the race's own style is off, so it is enabled
    // and disabled with the tick.
    Minister_Style_Box->setEnabled(!Race_Style);
    Minister_Style_Box->update();
  }
  Control_Switches->Repaint_List();
}

void TDlg_Player_Setup::Compare_Cultures(int32_t Id) {
  if (Id != 1) return;
  auto Compare = std::make_unique<TDlg_Culture_Compare>(this);
  Compare->Show_Modal();
}

std::string TDlg_Player_Setup::Get_Picture_File(int32_t N) const {
  if (N == 1) return Random_Sector_Picture_File(2);
  // The folders are listed again on each call, and a race and a ship kind are drawn at random, so
  // repeated calls can give different pictures. The empty test must come first, as the range 0 to
  // size - 1 has no valid index without folders.
  const std::vector<std::string> Folders = Race_Folders();
  if (Folders.empty() || !Path_Settings) return "";
  const std::string& Race = Folders[static_cast<size_t>(Random_Range(0, static_cast<int32_t>(Folders.size()) - 1))];
  const char* Kind = Ship_Kinds[Random_Range(1, 6) - 1];
  return Path_Settings->Get_Race_Pictures_Folder() + Race + "\\" + Race + "_Portrait_" + Kind;
}

// --- pages -----------------------------------------------------------------------------------------

std::string TDlg_Player_Setup::Get_Page_Name(int32_t Page) const {
  return Page >= 1 && Page <= 6 ? Setup_Page_Names[Page - 1] : "";
}

// A new control must be entered under its page here, or it would be passed over when the page's
// controls are shown or hidden.
std::vector<QWidget*> TDlg_Player_Setup::Page_Controls(int32_t Page) const {
  switch (Page) {
    case 1:
      return {Empire_Name_Box, Empire_Type_Box,      Emperor_Title_Box,  Emperor_Name_Box, Password_Edit,
              Email_Edit,      Style_Panel,          Design_Name_File_Box, Minister_Style_Box, Control_Switches};
    case 2: return {Atmosphere_List, Surface_List};
    case 3: return {Culture_List, Compare_Button};
    case 4: {
      std::vector<QWidget*> Boxes;
      for (int32_t I = 1; I <= Racial_Characteristic_Count; ++I) Boxes.push_back(Characteristic_Boxes[static_cast<size_t>(I)]);
      return Boxes;
    }
    case 5: return {Traits_List, Traits_Header};
    case 6: return {Biology_Memo, Society_Memo, History_Memo, Demeanor_List, Happiness_List};
    default: return {};
  }
}

void TDlg_Player_Setup::Paint_Page(int32_t Page) {
  TCanvas& C = Canvas();
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top, X = PL + 190;
  // The labels are placed by offsets from the page's top that repeat those used when the controls
  // were created; moving a control means moving its label here as well.
  const auto Label = [&C, PL](int32_t Y, const char* Text) { C.Text_Out(PL + 16, Y, Text); };
  switch (Page) {
    case 1: {
      const std::pair<int32_t, const char*> Labels[] = {
          {16, "Empire Name"},  {40, "Empire Type"},  {64, "Emperor Title"},   {88, "Emperor Name"},
          {112, "Password"},    {136, "Email"},       {160, "Race Portrait \\ Ship Style"},
          {312, "Design Name File"}, {336, "Minister Style"}, {360, "Computer Controlled"},
          {384, "Use Race Minister Style"}, {432, "Experience Points"}, {456, "Race Age"}};
      for (const auto& [Y, Text] : Labels) Label(PT + Y, Text);
      if (Edited_Empire) {
        // The white is for these two figures only, so the former colour is put back after them.
        const TColour Saved = C.Font.Colour;
        C.Font.Colour = Colours::White;
        C.Text_Out(X, PT + 432, std::to_string(Edited_Empire->Race_Points));
        C.Text_Out(X, PT + 456, Edited_Empire->Get_Race_Age_Text());
        C.Font.Colour = Saved;
      }
      Draw_Style_Name();
      break;
    }
    case 2:
      // These labels take their height from the lists themselves and so follow them when they are
      // moved.
      C.Text_Out(PL + 16, Atmosphere_List->y(), "Atmosphere Breathed");
      C.Text_Out(PL + 16, Surface_List->y(), "Home Planet Type");
      break;
    case 3: Label(PT + 16, "Culture"); break;
    case 4: {
      const int32_t Page_Right = Page_Rect.Right;
      const TEmpire_Race_Traits* Traits = Edited_Empire ? Edited_Empire->Race_Traits.get() : nullptr;
      for (int32_t I = 1; I <= Racial_Characteristic_Count; ++I) {
        const TOrqArrowsBox* Box = Characteristic_Boxes[static_cast<size_t>(I)];
        const int32_t Box_Right = Box->x() + Box->width();
        C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
        // Each arrow press repaints this page, so the strip beside the box is cleared before the
        // new texts are drawn. It ends 10 pixels short of the page's edge, where the effect text
        // also ends.
        C.Fill_Rect(TRect{Box_Right + 2, Box->y(), Page_Right - 10, Box->y() + 20});
        C.Brush.Style = TBrush_Style::Clear;
        Set_Medium_Font(C.Font);
        if (Traits) {
          // The name starts 150 pixels left of the box and may take 146, which leaves a gap of 4
          // before the box.
          Draw_Fitting_Text(C, Box->x() - 150, Box->y(), TEmpire_Race_Traits::Get_Characteristic_Name(I), 146);
          C.Text_Out(Box_Right + 30, Box->y(), Traits->Get_Level_Text(I));
          Set_Small_Font(C.Font);
          C.Font.Colour = Grey;
          std::string Effect(1, '(');
          Effect += Traits->Get_Effect_Text(I);
          Effect += ')';
          C.Text_Out(Page_Right - 10 - C.Text_Width(Effect), Box->y(), Effect);
        }
      }
      // The loop can end with the small grey font of the effect text, so the font and colour are
      // set again for the headings.
      Set_Medium_Font(C.Font);
      C.Font.Colour = Label_Colour;
      C.Brush.Style = TBrush_Style::Clear;
      const TOrqArrowsBox* First = Characteristic_Boxes[1];
      // The second heading stands above box 10, in the wider gap that Create_Page_4_And_5 leaves
      // there.
      const TOrqArrowsBox* Tenth = Characteristic_Boxes[10];
      C.Text_Out(First->x() - 170, First->y() - 30, "Physical Characteristics");
      C.Text_Out(Tenth->x() - 170, Tenth->y() - 30, "Vocational Aptitudes");
      Show_Racial_Points();
      break;
    }
    case 5:
      Label(PT + 16, "Racial Traits");
      Show_Racial_Points();
      break;
    case 6: {
      const std::pair<int32_t, const char*> Labels[] = {{16, "Biological Description"},
                                                         {84, "Society Description"},
                                                         {152, "General History"},
                                                         {220, "Demeanor"},
                                                         {388, "Happiness Type"}};
      for (const auto& [Y, Text] : Labels) Label(PT + Y, Text);
      break;
    }
    default: break;
  }
}
