/*
 * Runs the design list dialog: it filters the shared Vehicle_Designs store by tab, groups and
 * sorts the result into a list, and paints the selected design beside it. Button_Clicked is the
 * hub, sending a click to a refill, a toggle or an action on the selection. Changes to the list's
 * contents come back through Fill_List, which ends in Update_Selection and so in the buttons,
 * portrait, component grid and repaint. The selection is held as a design id in the list, and
 * Selected turns it into a pointer when needed. View choices live in the current player's options,
 * so they outlast the dialog.
 */
#include "dialogs/DlgDesigns.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

#include "dialogs/DlgDesignAdd.h"
#include "dialogs/DlgSelectAnything.h"
#include "dialogs/DlgVehicleSelect.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireQueueTypes.h"
#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgCombatSimulator.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "reports/OrqComponentGrid.h"
#include "reports/ReportDrawing.h"

namespace {
constexpr TColour Designs_Label_Colour = 0xFF9F7D;
constexpr TColour Designs_Frame_Colour = 0xC27B61;
constexpr TColour Grey_Colour = 0xA0A0A0;
constexpr int32_t Designs_Detail_Left = 270;
// Draw_Detail sizes the upper bitmap by Upper_Height and Draw_Detail_On_Form places the lower one
// at 59 + 150 = 209, so a change here moves both together.
constexpr int32_t Upper_Top = 59;
constexpr int32_t Upper_Height = 150;
// Shared by the strategy field's position and its label in Draw_Detail, which is computed back
// from this value.
constexpr int32_t Strategy_Top = 415;

// Null when the current player has no empire; callers test for it and then treat both view options
// as off.
TEmpire_Options* Designs_Player_Options() {
  TEmpire* Empire = Empires().Get(Current_Player);
  return Empire ? Empire->Options.get() : nullptr;
}

bool Less_Ignoring_Case(const std::string& A, const std::string& B) { return Lower_Case(A) < Lower_Case(B); }

// The heading a design is listed under: its design type on the two own tabs, its owner's name on
// the enemy tabs. An owner without an empire gives an empty key.
std::string Group_Key(const TVehicle_Design& Design, int32_t Tab) {
  if (Tab <= 2) return Design.Get_Type_Name();
  const TEmpire* Owner = Empires().Get(Design.Get_Owner());
  return Owner ? Owner->Get_Name() : std::string();
}

// Puts the design's old name back when the edit does not end in a stored
// design, however it ends.
class TName_Restorer {
public:
  // The old name is taken by value, so the caller can rename the design straight afterwards. The
  // design is held by reference and must outlive this object.
  TName_Restorer(TVehicle_Design& D, std::string Old) : Design(D), Name(std::move(Old)) {}
  ~TName_Restorer() {
    if (!Kept) Design.Set_Name(Name);
  }
  // Not copyable: a second restorer would not see Keep called on the first and would put the old
  // name back over a stored edit.
  TName_Restorer(const TName_Restorer&) = delete;
  TName_Restorer& operator=(const TName_Restorer&) = delete;
  void Keep() { Kept = true; }

private:
  TVehicle_Design& Design;
  std::string Name;
  bool Kept = false;
};
}  // namespace

// The list, grid and strategy field must exist before Button_Clicked runs below, because filling
// the list goes on to update all three. Without player options both toggle buttons start up and
// the ship tab opens.
TDlg_Designs::TDlg_Designs(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Designs");
  setWindowTitle("Designs");
  const TEmpire_Options* Options = Designs_Player_Options();
  const bool Hide = Options && Options->Designs_Hide_Obsolete;
  const bool Stats = Options && Options->Designs_Show_Strategy;
  Set_Button(1, Ship_Tab_Id, "Ship Designs", false, true, false, false);
  Set_Button(2, Unit_Tab_Id, "Unit Designs", false, true, false, false);
  Set_Button(3, Enemy_Ship_Tab_Id, "Enemy Ship Dsgn", false, true, false, false);
  Set_Button(4, Enemy_Unit_Tab_Id, "Enemy Unit Dsgn", false, true, false, false);
  Set_Button(6, Create_Id, "Create", false, false, false, false);
  Set_Button(7, Copy_Id, "Copy", false, false, false, false);
  Set_Button(8, Edit_Id, "Edit", false, false, false, false);
  Set_Button(9, Upgrade_Id, "Upgrade", false, false, false, false);
  Set_Button(10, Obsolete_Id, "Make Obsolete", false, false, false, false);
  Set_Button(11, Hide_Obsolete_Id, "Hide Obsolete", false, false, true, Hide);
  Set_Button(12, Stats_Id, "Stats\\Strategy", false, false, true, Stats);
  Set_Button(13, Simulator_Id, "Simulator", false, false, false, false);

  List = new TOrqGroupList(this);
  List->setGeometry(16, 58, 246, 393);
  List->Radio_Mode = true;
  // Room for the three text lines of Draw_Design_Item, the lowest of which starts at 23.
  List->Item_Height = 36;
  List->Hover_All = true;
  List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Id, bool) { Draw_Design_Item(Bitmap, Id); });
  List->Set_On_Item_Mouse_Down([this](int32_t, TMouse_Button, TShiftState) { Item_Mouse_Down(); });

  Component_Grid = new TOrqComponentGrid(this);
  Component_Grid->setGeometry(276, 308, 290, 146);
  Component_Grid->Create_Scroll_Buttons(501, 274);
  Create_Combo_Box(this, Strategy_Field, 279, Strategy_Top, 288, 40, "", [this](TOrqComboBox*) { Pick_Strategy(); },
                   false);
  Strategy_Field->hide();

  int32_t Tab = Options ? Options->Dialog_State[Dialog_State_Designs_Page] : 1;
  // The stored page may be no tab at all: 0 or 5, for example, opens tab 1.
  if (Tab < Ship_Tab_Id || Tab > Enemy_Unit_Tab_Id) Tab = Ship_Tab_Id;
  // The tab is selected before the click is simulated, since the filter and the group keys read
  // the selected tab and not the id passed to Button_Clicked.
  Set_Selected_Tab(Tab);
  Button_Clicked(Tab);
  Fill_List(true);
}

// Stores the open page for the next time. The options are looked up again here, so the page goes
// to whoever is the current player at this moment.
TDlg_Designs::~TDlg_Designs() {
  if (TEmpire_Options* Options = Designs_Player_Options()) Options->Dialog_State[Dialog_State_Designs_Page] = Current_Tab();
  List = nullptr;
  Component_Grid = nullptr;
  Strategy_Field = nullptr;
}

// A selected tab outside 1..4 counts as the ship tab, so callers can rely on a valid one.
int32_t TDlg_Designs::Current_Tab() const {
  const int32_t Tab = Get_Selected_Tab();
  return Tab >= Ship_Tab_Id && Tab <= Enemy_Unit_Tab_Id ? Tab : Ship_Tab_Id;
}

bool TDlg_Designs::Stats_Shown() const {
  const TEmpire_Options* Options = Designs_Player_Options();
  return Options && Options->Designs_Show_Strategy;
}

int32_t TDlg_Designs::Get_Selected_Design() const { return List->Selected_Item; }

// Looks the design up by id afresh at each call instead of keeping a pointer, so a design freed
// meanwhile gives null. Ids start at 1, and a selection of 0 means none.
TVehicle_Design* TDlg_Designs::Selected() const {
  const int32_t Id = List->Selected_Item;
  if (Id < 1 || Id > Vehicle_Designs.Get_Count()) return nullptr;
  TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
  return Design && !Design->Is_Free() ? Design : nullptr;
}

// Applies the rules of the current tab alone; free design slots and owners out of play are sorted
// out by Fill_List before it asks here.
bool TDlg_Designs::Is_Shown(int32_t Design_Id) const {
  const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
  if (!Design) return false;
  const uint8_t Owner = Design->Get_Owner();
  const int32_t Tab = Current_Tab();
  if (Tab <= Unit_Tab_Id) {
    if (Owner != Current_Player) return false;
    if (!(Tab == Ship_Tab_Id ? Design->Is_Ship_Or_Base() : Design->Is_Unit())) return false;
    const TEmpire_Options* Options = Designs_Player_Options();
    // Hiding obsolete designs concerns the player's own tabs; the enemy tabs below list a design
    // whether obsolete or not.
    return !(Design->Get_Obsolete() && Options && Options->Designs_Hide_Obsolete);
  }
  if (Owner == Current_Player || Owner == 0) return false;
  // A known-since value below 1 for the current player keeps another empire's design off the list.
  if (Design->Get_Known_Since(Current_Player) < 1) return false;
  if (!(Tab == Enemy_Ship_Tab_Id ? Design->Is_Ship_Or_Base() : Design->Is_Unit())) return false;
  const TEmpire* Owner_Empire = Empires().Get(Owner);
  return Owner_Empire && !Owner_Empire->Eliminated;
}

// Works in a fixed order: remember scroll, selection and a fallback from the old rows, clear,
// collect and sort the designs, add headings and items, then choose the selection. The old rows
// must be read before Clear.
void TDlg_Designs::Fill_List(bool Reset) {
  const int32_t Top = List->Get_Top_Row();
  const int32_t Old = List->Selected_Item;
  // The fallback: the design listed before the selection (or before its heading).
  int32_t Fallback = 0;
  // Rows count from 1, and ids from Group_Heading_Base up are headings. With rows heading, 5, 9,
  // heading, 7 and design 7 selected, row 4 is a heading, so the fallback is 9 from row 3. With 5
  // selected nothing precedes its heading and the fallback stays 0.
  for (int32_t R = 1; R <= List->Row_Ids.Count(); ++R) {
    if (Old == 0 || List->Row_Ids.Get(R) != Old) continue;
    int32_t Before = R - 1;
    if (Before >= 1 && List->Row_Ids.Get(Before) >= Group_Heading_Base) --Before;
    if (Before >= 1 && List->Row_Ids.Get(Before) < Group_Heading_Base) Fallback = List->Row_Ids.Get(Before);
    break;
  }

  List->Clear();
  const int32_t Tab = Current_Tab();
  struct TEntry {
    std::string Key;
    std::string Name;
    int32_t Id;
  };
  std::vector<TEntry> Entries;
  for (int32_t Id = 1; Id <= Vehicle_Designs.Get_Count(); ++Id) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
    if (!Design || Design->Is_Free() || !Is_Empire_In_Play(Design->Get_Owner()) || !Is_Shown(Id)) continue;
    Entries.push_back({Group_Key(*Design, Tab), Design->Get_Name(), Id});
  }
  // Keys differing only in case form one heading, which bears the first
  // spelling met in design order; so do their designs. Owner names of
  // other empires are grouped the same way, so no design falls between
  // two spellings of one heading.
  std::vector<std::string> Keys;
  for (const TEntry& E : Entries)
    if (std::none_of(Keys.begin(), Keys.end(), [&E](const std::string& K) { return Same_Text(K, E.Key); }))
      Keys.push_back(E.Key);
  std::stable_sort(Keys.begin(), Keys.end(), Less_Ignoring_Case);
  // Entries were collected by ascending id and the sort is stable, so designs whose names differ
  // only in case stay in id order: 4 "Scout" comes before 9 "scout".
  std::stable_sort(Entries.begin(), Entries.end(),
                   [](const TEntry& A, const TEntry& B) { return Less_Ignoring_Case(A.Name, B.Name); });
  // The first design as displayed, under the first heading, which need not be the one with the
  // lowest id. It stays 0 when nothing is listed.
  int32_t First = 0;
  for (const std::string& Key : Keys) {
    List->Add_Heading(Key);
    for (const TEntry& E : Entries) {
      // Entries are sorted by name across all groups, so picking out those of one key keeps them
      // alphabetical under its heading.
      if (!Same_Text(E.Key, Key)) continue;
      List->Add_Item(E.Id);
      if (First == 0) First = E.Id;
    }
  }

  bool Listed = false;
  for (int32_t R = 1; R <= List->Row_Ids.Count(); ++R) Listed |= Old != 0 && List->Row_Ids.Get(R) == Old;
  if (Reset) {
    List->Selected_Item = First;
    List->Update_List();
  } else {
    // Preference runs from the old selection, if still listed, to its former neighbour above, then
    // to the first design. A design that has just become hidden thus hands the selection to the
    // one above it.
    List->Selected_Item = Listed ? Old : Fallback != 0 ? Fallback : First;
    List->Update_List_Keep_Top();
    List->Set_Top_Row(Top);
  }
  // Selected_Item was assigned directly, so the buttons, portrait and grid have to be brought into
  // line here.
  Update_Selection();
  List->Repaint_List();
}

// Create needs just an own tab; the other design buttons also need a selected design. The disabled
// states set here reach the screen through Paint_Buttons in Show_Stats_View.
void TDlg_Designs::Update_Selection() {
  const int32_t Tab = Current_Tab();
  const bool Enemy = Tab >= Enemy_Ship_Tab_Id;
  TVehicle_Design* Design = Selected();
  Set_Button_Disabled(Create_Id, Enemy);
  for (const int32_t Id : {Copy_Id, Edit_Id, Upgrade_Id, Obsolete_Id, Stats_Id})
    Set_Button_Disabled(Id, Enemy || !Design);
  if (!Design) {
    // The portrait keeps its old picture in this case, but Draw_Detail returns before drawing it
    // when no design is selected.
    Component_Grid->Set_Components(nullptr, nullptr, true, nullptr, nullptr);
  } else {
    // Cleared first so that the previous design's picture cannot remain when there are no path
    // settings to load from.
    Portrait.Clear(0, 0);
    try {
      if (Path_Settings) Path_Settings->Load_Graphic(&Portrait, Design->Get_Portrait_File_Name());
    } catch (const std::exception&) {
      // A design whose race has no portrait shows an empty frame.
      Portrait.Clear(0, 0);
    }
    Component_Grid->Set_Components(&Design->Get_Component_List(), &Design->Get_Mount_List(), true, nullptr, nullptr);
    // A design already in use cannot be edited, only copied or upgraded. This must follow the loop
    // above, which has just enabled Edit for an own design.
    if (Design->Get_Used()) Set_Button_Disabled(Edit_Id, true);
    Strategy_Field->Set_Text(Design->Get_Stratagem_Name());
  }
  Show_Stats_View();
  Paint_Detail();
}

// The component grid and the strategy field share the lower part of the panel, so exactly one of
// them is made visible.
void TDlg_Designs::Show_Stats_View() {
  const bool Stats = Stats_Shown();
  Component_Grid->Set_Shown(!Stats);
  Component_Grid->setVisible(!Stats);
  Strategy_Field->setVisible(Stats);
  Set_Button_Down(Stats_Id, Stats);
  Paint_Buttons();
  Paint_Detail();
}

void TDlg_Designs::Item_Mouse_Down() {
  // A click arriving while an earlier one is still being handled is dropped, so Update_Selection
  // is not entered again from here.
  if (Busy || List->Selected_Item == 0) return;
  Busy = true;
  Update_Selection();
  Busy = false;
}

// The id is not checked against the listed rows; one out of range or freed shows as no selection,
// because Selected returns null for it.
void TDlg_Designs::Select_Design(int32_t Design_Id) {
  List->Selected_Item = Design_Id;
  List->Repaint_List();
  Item_Mouse_Down();
}

void TDlg_Designs::Draw_Design_Item(TBitmap& Bitmap, int32_t Design_Id) const {
  const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
  if (!Design) return;
  TCanvas& C = Bitmap.Canvas();
  const int32_t X = List->Get_Indent();
  Design->Draw_Picture(&C, X, 0, 0, true);
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Colours::White;
  C.Text_Out(X + 40, -2, Design->Get_Name());
  Set_Small_Font(C.Font);
  C.Font.Colour = Colours::White;
  C.Text_Out(X + 50, 12, Design->Get_Size_Name());
  // A design that has never been used is marked as a prototype, the same condition that leaves
  // Edit enabled.
  if (!Design->Get_Used()) C.Text_Out(X + 50, 23, "Prototype");
}

// --- painting -------------------------------------------------------------------------------------

void TDlg_Designs::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Designs_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(16, 39, "Designs");
  C.Text_Out(269, 39, "Design Detail");
  C.Pen = TPen{Designs_Frame_Colour, 1, TPen_Style::Solid};
  C.Rectangle(269, 58, 573, 461);
  Set_Small_Font(C.Font);
  C.Font.Colour = Designs_Label_Colour;
  C.Text_Out(16, 450, "(obsolete designs are deleted automatically)");
  Draw_Detail_On_Form();
  if (!Reopened) return;
  // Cleared before the timer is started, so further paints do not queue the simulator a second
  // time.
  Reopened = false;
  // From the dialog's own modal loop, once the paint is done.
  QTimer::singleShot(0, this, [this] { Open_Simulator(); });
}

// The form is painted whole before each copy to the screen, the detail with it.
void TDlg_Designs::Paint_Detail() { update(); }

// Both bitmaps are built anew for each paint. An exception while drawing becomes a message here
// instead of leaving the paint code.
void TDlg_Designs::Draw_Detail_On_Form() {
  try {
    TBitmap Upper;
    TBitmap Lower;
    Draw_Detail(Upper, Lower);
    Canvas().Draw(Designs_Detail_Left, Upper_Top, Upper);
    Canvas().Draw(Designs_Detail_Left, Upper_Top + Upper_Height, Lower);
  } catch (const std::exception&) {
    Show_Message("Error", Message_Kind_Error);
  }
}

// Fills both bitmaps from the current selection and tab without touching the form, so the panel
// can also be had without painting the dialog. Other empires' designs show name, size, portrait
// and the components caption; type, date, cost, abilities and statistics are drawn for own designs
// only.
void TDlg_Designs::Draw_Detail(TBitmap& Upper, TBitmap& Lower) const {
  const bool Stats = Stats_Shown();
  Upper.Clear(302, Upper_Height);
  // In the grid view the lower bitmap ends at 209 + 99 = 308, just where the component grid
  // begins, and at 200 wide it stops short of the scroll buttons at 501. The statistics view has
  // no grid and takes 240 rows.
  if (Stats)
    Lower.Clear(302, 240);
  else
    Lower.Clear(200, 99);
  // Both are blacked out before the check for a design, so no selection gives an empty panel.
  for (TBitmap* B : {&Upper, &Lower}) {
    TCanvas& C = B->Canvas();
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(Bounds(0, 0, B->Width(), B->Height()));
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
  }
  const TVehicle_Design* Design = Selected();
  if (!Design) return;
  const int32_t Tab = Current_Tab();
  const bool Own_Tab = Tab <= Unit_Tab_Id;
  const auto Label = [](TCanvas& C, int32_t X, int32_t Y, const std::string& Text) {
    Set_Medium_Font(C.Font);
    C.Font.Colour = Designs_Label_Colour;
    C.Text_Out(X, Y, Text);
  };
  const auto Value = [](TCanvas& C, int32_t X, int32_t Y, const std::string& Text, TColour Colour = Colours::White) {
    Set_Medium_Font(C.Font);
    C.Font.Colour = Colour;
    C.Text_Out(X, Y, Text);
  };
  // Right-aligned: the font is set before measuring, as the width depends on it. A text 24 wide
  // with Right at 160 starts at 136.
  const auto Value_Right = [](TCanvas& C, int32_t Right, int32_t Y, const std::string& Text) {
    Set_Medium_Font(C.Font);
    C.Font.Colour = Colours::White;
    C.Text_Out(Right - C.Text_Width(Text), Y, Text);
  };

  TCanvas& U = Upper.Canvas();
  U.Pen = TPen{Designs_Frame_Colour, 1, TPen_Style::Solid};
  U.Rectangle(4, 4, 134, 134);
  U.Draw(5, 5, Portrait);
  Set_Button_Font(U.Font);
  U.Font.Colour = Colours::White;
  U.Brush.Style = TBrush_Style::Clear;
  Draw_Wrapped_Text(U, Design->Get_Name(), Bounds(140, 4, 160, 36));
  Label(U, 140, 40, "Size");
  const TVehicle_Size* Size = Design->Get_Vehicle_Size();
  // A design without a vehicle size shows empty brackets in place of the tonnage.
  Value(U, 152, 55, Design->Get_Size_Short_Name() + " (" + (Size ? Size->Get_Tonnage_Text() : std::string()) + ")");
  if (Own_Tab) {
    Label(U, 140, 70, "Design Type");
    Value(U, 152, 85, Design->Get_Type_Name());
    Label(U, 140, 100, "Date Created");
    Value(U, 152, 115, Tenths_Text(Design->Get_Date_Created()));
    if (Design->Get_Obsolete()) Value(U, 202, 115, "(Obsolete)", Colours::Yellow);
    Label(U, 4, 135, "Cost");
    TResource_Amounts Cost;
    Design->Get_Cost().Get_Amounts(Cost);
    Set_Medium_Font(U.Font);
    Draw_Resource_Amounts(U, Cost, 135, 160, 60, true, true);
  }

  TCanvas& L = Lower.Canvas();
  if (Own_Tab) {
    const TDesign_Abilities& Abilities = Design->Get_Abilities();
    Label(L, 4, 0, "Movement");
    Label(L, 4, 15, "Shields");
    Label(L, 4, 30, "Cargo Space");
    Label(L, 4, 45, "Supply Capacity");
    Value_Right(L, 160, 0, std::to_string(Design->Get_Speed()));
    Value_Right(L, 160, 15, std::to_string(Abilities.Get_Shield_Total()));
    Value_Right(L, 160, 30, std::to_string(Abilities.Get_Cargo_Storage()));
    Value_Right(L, 160, 45, std::to_string(Abilities.Get_Supply_Storage()));
    if (!Design->Is_Buildable()) Value(L, 4, 62, "(Insufficient technology)", Grey_Colour);
  }
  if (!Stats) {
    Label(L, 4, 82, "Components on Design");
  } else if (Own_Tab) {
    const TVehicle_Design_Statistics& S = Design->Get_Statistics();
    const std::pair<const char*, std::string> Rows[] = {
        {"Number Constructed", std::to_string(S.Built)},
        {"Number In Service", std::to_string(S.Get_In_Service())},
        {"Number Lost", std::to_string(S.Destroyed)},
        {"Number Scrapped", std::to_string(S.Removed)},
        {"Enemy Tonnage Destroyed", Tonnage_Text(S.Kills)},
    };
    // The five rows fall at 97, 112, 127, 142 and 157, below the ability lines and above the
    // strategy label.
    int32_t Y = 97;
    for (const auto& [Text, Number] : Rows) {
      Label(L, 6, Y, Text);
      Value_Right(L, 270, Y, Number);
      Y += 15;
    }
    // 415 - 150 - 76 = 189 within the lower bitmap, which lies at 209 on the form, so the label
    // lands at 398, 17 above the strategy field.
    Label(L, 6, Strategy_Top - Upper_Height - 76, "Default Strategy");
  }
}

// --- the buttons ----------------------------------------------------------------------------------

void TDlg_Designs::Button_Clicked(int32_t Id) {
  TEmpire_Options* Options = Designs_Player_Options();
  switch (Id) {
    case Ship_Tab_Id:
    case Unit_Tab_Id: Fill_List(true); break;
    case Enemy_Ship_Tab_Id:
    case Enemy_Unit_Tab_Id:
      // The statistics button is disabled on enemy tabs, so the view is switched off here. It is
      // the stored option that changes, so the own tabs also show components afterwards until it
      // is switched on again.
      if (Options) Options->Designs_Show_Strategy = false;
      Fill_List(true);
      break;
    case Create_Id: Create_Design(); break;
    case Copy_Id: Copy_Design(false); break;
    case Edit_Id: Edit_Design(); break;
    case Upgrade_Id: Copy_Design(true); break;
    case Obsolete_Id: Toggle_Obsolete(); break;
    case Hide_Obsolete_Id:
      if (Options) Options->Designs_Hide_Obsolete = !Options->Designs_Hide_Obsolete;
      // The button follows the option as it now stands, so without player options it stays up.
      Set_Button_Down(Hide_Obsolete_Id, Options && Options->Designs_Hide_Obsolete);
      Fill_List(false);
      break;
    case Stats_Id:
      if (Options) Options->Designs_Show_Strategy = !Options->Designs_Show_Strategy;
      Show_Stats_View();
      break;
    case Simulator_Id: Open_Simulator(); break;
    default: break;
  }
  Paint_Detail();
}

// The editor works directly on the design passed in, which may be altered even when false comes
// back. Callers therefore pass a local design or a copy, not the stored one.
bool TDlg_Designs::Run_Editor(TVehicle_Design& Design, uint8_t Vehicle_Type) {
  auto Editor = std::make_unique<TDlg_Design_Add>(this);
  Editor->Setup(Design, Vehicle_Type);
  Editor->Show_Modal();
  return Editor->Get_Created();
}

void TDlg_Designs::Create_Design() {
  int32_t Vehicle_Type = 0;
  {
    auto Picker = std::make_unique<TDlg_Vehicle_Type_Select>(this);
    Picker->Show_Modal();
    Vehicle_Type = Picker->Get_Selected_Type();
  }
  // Type 0 means that no vehicle type was picked, and nothing is created.
  if (Vehicle_Type == 0) return;
  TVehicle_Design Design;
  if (!Run_Editor(Design, static_cast<uint8_t>(Vehicle_Type))) return;
  Vehicle_Designs.Add_Design(Design);
  // The refill keeps the earlier selection if it is still listed; the new design is not selected
  // for the player.
  Fill_List(false);
}

void TDlg_Designs::Copy_Design(bool Upgrade) {
  const TVehicle_Design* Source = Selected();
  if (!Source) return;
  // The editor's creation clears the copy's history: it starts unused,
  // with no statistics and known to no other empire.
  TVehicle_Design Copy;
  Copy.Assign(*Source, 0);
  // Done before the editor opens, so the player sees the upgraded components and can still change
  // or cancel them.
  if (Upgrade) Copy.Upgrade_Components();
  if (!Run_Editor(Copy, Source->Get_Vehicle_Type())) return;
  // The new design starts current even when its source was obsolete.
  Copy.Set_Obsolete(false);
  Vehicle_Designs.Add_Design(Copy);
  Fill_List(false);
  if (Upgrade) Update_Selection();
}

// The player edits a copy, and the stored design takes it over only on success. Until then the
// stored design changes in its name alone, which the restorer puts back on cancelling.
void TDlg_Designs::Edit_Design() {
  TVehicle_Design* Design = Selected();
  if (!Design) return;
  const TEmpire* Empire = Empires().Get(Current_Player);
  if (Empire && Empire->Construction_Queues && Empire->Construction_Queues->Has_Design_Queued(Design->Get_Id())) {
    Show_Ok_Message("Cannot Edit Design", "You cannot edit a design once it has been added to a construction queue.");
    return;
  }
  TVehicle_Design Copy;
  // Copied before the stored design gets its temporary name, so the editor opens with the real
  // one.
  Copy.Assign(*Design, 0);
  // Kept from before the edit, to tell afterwards whether the design belongs under another
  // heading.
  const std::string Old_Type = Design->Get_Type_Name();
  bool Created = false;
  {
    // The enclosing block ends the restorer's life before the refresh below, so after a cancelled
    // edit the panel is painted with the old name and not the temporary one.
    TName_Restorer Restorer(*Design, Design->Get_Name());
    Design->Set_Name(Edit_Name);
    Created = Run_Editor(Copy, Design->Get_Vehicle_Type());
    if (Created) {
      // The design keeps its own history: the editor cleared the copy's.
      Design->Assign(Copy, 1);
      Design->Set_Changed(true);
      Design->Set_Obsolete(false);
      // From here the name that came with the copy stays.
      Restorer.Keep();
    }
  }
  if (Created && Old_Type != Design->Get_Type_Name()) Fill_List(false);
  Update_Selection();
}

// With obsolete designs hidden, one just made obsolete must leave the list, so it is refilled and
// the selection moves to a neighbour. Otherwise the rows stay the same and a repaint is enough.
void TDlg_Designs::Toggle_Obsolete() {
  TVehicle_Design* Design = Selected();
  if (!Design) return;
  Design->Set_Obsolete(!Design->Get_Obsolete());
  Design->Set_Changed(true);
  const TEmpire_Options* Options = Designs_Player_Options();
  if (Options && Options->Designs_Hide_Obsolete)
    Fill_List(false);
  else
    List->Repaint_List();
}

// The inner block destroys the simulator before this dialog closes. A simulator that reports
// Closed takes this dialog down with it; otherwise the player is back in the design list.
void TDlg_Designs::Open_Simulator() {
  Simulator_Requested = false;
  Reopened = false;
  bool Closed = false;
  {
    TDlg_Combat_Simulator Simulator(this);
    Simulator.Show_Modal();
    Closed = Simulator.Get_Closed();
  }
  // Set before close, so that whoever ran the dialog finds the request when it returns.
  Simulator_Requested = Closed;
  if (Closed) close();
}

void TDlg_Designs::Pick_Strategy() {
  TVehicle_Design* Design = Selected();
  if (!Design) return;
  const int32_t Strategy = Launch::Select_Strategy(this, Current_Player);
  // 0 means no strategy was chosen, and the design keeps the one it has.
  if (Strategy == 0) return;
  Design->Set_Stratagem(static_cast<uint16_t>(Strategy));
  Design->Set_Changed(true);
  Strategy_Field->Set_Text(Design->Get_Stratagem_Name());
  QCoreApplication::processEvents();
  update();
}
