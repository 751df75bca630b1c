/*
 * Edits the combat strategies of the current player, one tab of settings at a time. The controls
 * of all five tabs are built once and stay hidden until Show_Page reveals those of the selected
 * tab; Draw_Detail then draws the captions and loads the selected strategy's values into them.
 * Each change goes straight from the control's handler into the strategy, so there is nothing to
 * accept or cancel on closing. Item ids are positions in the player's list, counted from 1, and
 * rows in the class lists are target class numbers.
 */
#include "dialogs/DlgStratagems.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/CombatStrategies.h"
#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgSelectAnything.h"
#include "foundation/Globals.h"
#include "foundation/Stratagems.h"
#include "interface/DialogPainting.h"
#include "interface/DlgSimpleInput.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "reports/ReportDrawing.h"

namespace {
// The detail box's inner left and width, and its top on the form: captions
// are drawn into the detail picture, 17 pixels above their control.
constexpr int32_t L = 304;
constexpr int32_t W = 262;
constexpr int32_t Detail_Top = 57;
constexpr int32_t Caption_Rise = 17;

// Draw_Detail selects a row by the text of the stored number and Number_Of turns the text back
// into one, so these must stay plain decimal digits.
const char* const Fighter_Sizes[] = {"5", "8", "10", "15", "20", "30", "40", "50"};
const char* const Drone_Counts[] = {"1", "2", "3", "5", "8", "10", "15", "20"};
const char* const Damage_Captions[] = {"Damage Percent Per Ship", "Damage Percent Per Planet",
                                       "Damage Percent Per Fighter Group", "Damage Percent Per Satellite Group"};
// Form coordinates shared by the arrow boxes and their captions. Entry Tag - 1 belongs to the same
// value here, in Damage_Captions and in Damage_Boxes.
constexpr int32_t Damage_Tops[] = {100, 148, 196, 244};

// Fetched anew at each use, so it follows Current_Player. It can be null, and the callers test for
// that.
TEmpire_Stratagem_List* Player_Strategies() { return Empire_Stratagems(Current_Player); }

TOrqComboBox* New_Text_Box(QWidget* Owner, int32_t Top, int32_t Height) {
  auto* Box = new TOrqComboBox(Owner);
  Box->Set_Edit_Visible(false);
  Box->setGeometry(L, Top, W, Height);
  Box->hide();
  return Box;
}

TOrqBoolList* New_Bool_List(QWidget* Owner, int32_t Left, int32_t Top, int32_t Height) {
  auto* List = new TOrqBoolList(Owner);
  List->setGeometry(Left, Top, W, Height);
  List->Set_Row_Height(20);
  List->hide();
  return List;
}

// The array reference fixes the number of titles at eight when compiling; a list of another length
// needs a changed signature.
TOrqOptionList* New_Option_List(QWidget* Owner, int32_t Top, const char* const (&Titles)[8]) {
  auto* List = new TOrqOptionList(Owner);
  List->setGeometry(L, Top, W, 164);
  for (const char* Title : Titles) List->Add_Option(Title);
  List->Update_Rows();
  List->hide();
  return List;
}

// The caption of the control whose top is Top on the form.
void Caption(TCanvas& C, const TRect& Rect, int32_t Top, const std::string& Text) {
  // Converts a form position into one inside the detail picture. A control at 100 gets its caption
  // at 100 - 17 - 57 = 26.
  C.Text_Out(Rect.Left + 4, Top - Caption_Rise - Detail_Top, Text);
}

// Reads the leading digits and stops at the first other character: "15" goes through 1 to 15, and
// a text without leading digits gives 0.
uint16_t Number_Of(const std::string& Text) {
  int32_t Value = 0;
  for (char Ch : Text) {
    if (Ch < '0' || Ch > '9') break;
    Value = Value * 10 + (Ch - '0');
  }
  return static_cast<uint16_t>(Value);
}
}  // namespace

// Builds every control hidden, with the list handlers attached only after the rows are in, so
// filling a list cannot write into a strategy. Show_Page and Refresh_Items come last because they
// need all the controls to exist.
TDlg_Stratagems::TDlg_Stratagems(QWidget* Owner) : TDlg_Base_Tab_List_Detail(Owner) {
  Set_Title("Strategies");
  Set_Button(1, Movement_Tab, "Movement", false, true, false, true);
  Set_Button(2, Firing_Tab, "Firing", false, true, false, false);
  Set_Button(3, Damage_Tab, "Damage", false, true, false, false);
  Set_Button(4, Launching_Tab, "Launching", false, true, false, false);
  Set_Button(5, Formation_Tab, "Formation", false, true, false, false);
  Set_Button(13, Add_Id, "Add", false, false, false, false);

  Primary_Box = New_Text_Box(this, 100, 20);
  Primary_Box->On_Click = [this](TOrqComboBox*) { Primary_Click(); };
  Secondary_Box = New_Text_Box(this, 140, 20);
  Secondary_Box->On_Click = [this](TOrqComboBox*) { Secondary_Click(); };

  Criteria_Box = New_Text_Box(this, 100, 40);
  Criteria_Box->On_Click = [this](TOrqComboBox*) { Criteria_Click(); };
  Use_Types_Check = New_Bool_List(this, 300, 140, 24);
  Use_Types_Check->Set_No_Scroll_Bar(true);
  Use_Types_Check->Set_No_Border(true);
  Use_Types_Check->Add_Item("Do Not Use Type Priorities", false);
  Use_Types_Check->Update_List();
  Use_Types_Check->On_Change = [this](int32_t) { Use_Types_Toggled(); };
  Type_Order_Box = New_Text_Box(this, 180, 80);
  Type_Order_Box->On_Click = [this](TOrqComboBox*) { Type_Order_Click(); };
  Dont_Fire_List = New_Bool_List(this, L, 280, 164);
  // Rows are added in class order, so the row number passed to the handler is the target class
  // itself. Another order would store the ticks under the wrong classes.
  for (int32_t N = 1; N <= Target_Class_Count; ++N) Dont_Fire_List->Add_Item(Target_Class_Name(N), false);
  Dont_Fire_List->Update_List();
  Dont_Fire_List->On_Change = [this](int32_t Row) { Dont_Fire_Toggled(Row); };

  Fighter_Size_List = New_Option_List(this, 100, Fighter_Sizes);
  Fighter_Size_List->On_Change = [this](int32_t) { Fighter_Size_Changed(); };
  Drones_List = New_Option_List(this, 284, Drone_Counts);
  Drones_List->On_Change = [this](int32_t) { Drones_Changed(); };

  Break_List = New_Bool_List(this, 300, 100, 244);
  // Only the first 11 classes can break formation. The row number is also the strategy's flag
  // number, and the loop in Draw_Detail must cover the same range.
  for (int32_t N = 1; N <= 11; ++N) Break_List->Add_Item(Target_Class_Name(N), false);
  Break_List->Update_List();
  Break_List->On_Change = [this](int32_t Row) { Break_Toggled(Row); };

  for (int32_t Tag = 1; Tag <= 4; ++Tag) {
    auto* Box = new TOrqArrowsBox(this);
    Box->setGeometry(304, Damage_Tops[Tag - 1], 150, 20);
    // Stands only until Draw_Detail puts in the strategy's own percentage.
    Box->Set_Text("100");
    // The four boxes share one handler, which uses this number to tell which percentage to store.
    Box->setProperty("Tag", Tag);
    Box->On_Arrow = [this](TOrqArrowsBox* Sender, bool Left, bool Right) { Damage_Arrow(Sender, Left, Right); };
    Box->hide();
    Damage_Boxes[Tag - 1] = Box;
  }
  Damage_Options = New_Bool_List(this, 300, 292, 60);
  Damage_Options->Set_Row_Height(35);
  Damage_Options->Set_No_Scroll_Bar(true);
  Damage_Options->Add_Item("Damage targets until all weapons gone", false);
  Damage_Options->Update_List();
  Damage_Options->On_Change = [this](int32_t) { Damage_Option_Toggled(); };

  Show_Page();
  Refresh_Items();
}

// The detail controls are children of the form and go with it.
TDlg_Stratagems::~TDlg_Stratagems() = default;

// Gives null when nothing is selected, the player has no list or the id lies past its end. The
// handlers change the player's strategy directly through this pointer, so each tests it first.
TStratagem* TDlg_Stratagems::Current_Strategy() const {
  const int32_t Id = Get_Current_Item();
  TEmpire_Stratagem_List* List = Player_Strategies();
  if (Id < 1 || List == nullptr || Id > List->Count()) return nullptr;
  return List->Get(Id);
}

// Ids run from 1 to the number of strategies, the positions that Current_Strategy and Draw_Detail
// look up again.
void TDlg_Stratagems::Fill_Items() {
  Item_Ids.Clear();
  const TEmpire_Stratagem_List* List = Player_Strategies();
  const int32_t Count = List ? List->Count() : 0;
  for (int32_t Id = 1; Id <= Count; ++Id) Item_Ids.Add(static_cast<uint16_t>(Id));
}

// For an id outside the list Text is left as the caller passed it.
void TDlg_Stratagems::Get_Item_Name(int32_t Id, std::string& Text) {
  const TEmpire_Stratagem_List* List = Player_Strategies();
  if (Id >= 1 && List && Id <= List->Count()) Text = List->Get(Id)->Get_Name();
}

// The tabs share the same area; five of them have a control at height 100, for example. A new
// control must therefore be shown for its own tab only. The redraw at the end is needed because
// captions and values are filled in for the selected tab alone.
void TDlg_Stratagems::Show_Page() {
  const int32_t Tab = Get_Selected_Tab();
  Primary_Box->setVisible(Tab == Movement_Tab);
  Secondary_Box->setVisible(Tab == Movement_Tab);
  for (QWidget* Control : std::initializer_list<QWidget*>{Criteria_Box, Use_Types_Check, Type_Order_Box, Dont_Fire_List})
    Control->setVisible(Tab == Firing_Tab);
  for (TOrqArrowsBox* Box : Damage_Boxes) Box->setVisible(Tab == Damage_Tab);
  Damage_Options->setVisible(Tab == Damage_Tab);
  Fighter_Size_List->setVisible(Tab == Launching_Tab);
  Drones_List->setVisible(Tab == Launching_Tab);
  Break_List->setVisible(Tab == Formation_Tab);
  Redraw_Detail();
}

// Besides drawing, this loads the strategy's values into the visible tab's controls, so a change
// of item or tab brings them up to date. Without a valid strategy it returns early and the
// controls keep their former contents.
void TDlg_Stratagems::Draw_Detail(TBitmap& Bitmap, int32_t Id, bool&, const TRect& Rect) {
  const TEmpire_Stratagem_List* List = Player_Strategies();
  if (Id < 1 || List == nullptr || Id > List->Count()) return;
  TStratagem& S = *List->Get(Id);
  TCanvas& C = Bitmap.Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  Draw_Wrapped_Text(C, S.Get_Name(), Bounds(Rect.Left + 4, Rect.Top, Rect.Width() - 8, 55));
  Set_Medium_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  switch (Get_Selected_Tab()) {
    case Movement_Tab:
      Caption(C, Rect, 100, "Primary Movement Strategy");
      Caption(C, Rect, 140, "Secondary Movement Strategy");
      Primary_Box->Set_Text(S.Get_Movement().Get_Primary_Name());
      Secondary_Box->Set_Text(S.Get_Movement().Get_Fallback_Name());
      break;
    case Firing_Tab: {
      Caption(C, Rect, 100, "Targeting Priority");
      Caption(C, Rect, 180, "Type Priority");
      Caption(C, Rect, 280, "Dont Fire On Types");
      const TFiring_Strategy& F = S.Get_Firing();
      Criteria_Box->Set_Text(F.Get_Order_Text());
      // The tick must be set before the caption is refreshed, since Show_Use_Types_Caption takes
      // its wording from the tick and not from the strategy.
      Use_Types_Check->Set_Checked(1, F.Get_Classes_First());
      Show_Use_Types_Caption();
      Type_Order_Box->Set_Text(F.Get_Class_Order_Text());
      for (int32_t N = 1; N <= Target_Class_Count; ++N) Dont_Fire_List->Set_Checked(N, F.Get_Ignore_Class(N));
      Dont_Fire_List->Repaint_List();
      break;
    }
    case Damage_Tab: {
      for (int32_t Tag = 1; Tag <= 4; ++Tag) Caption(C, Rect, Damage_Tops[Tag - 1], Damage_Captions[Tag - 1]);
      Caption(C, Rect, 292, "Damage Options");
      // The order must match the tags 1 to 4 that Damage_Arrow uses for storing: ship, planet,
      // fighter group, satellite group.
      const int32_t Values[] = {S.Get_Damage_Percent_Per_Ship(), S.Get_Damage_Percent_Per_Planet(),
                                S.Get_Damage_Percent_Per_Fighter_Group(), S.Get_Damage_Percent_Per_Satellite_Group()};
      for (int32_t Tag = 1; Tag <= 4; ++Tag) Damage_Boxes[Tag - 1]->Set_Text(std::to_string(Values[Tag - 1]));
      Damage_Options->Set_Checked(1, S.Get_Damage_Until_All_Weapons_Gone());
      Damage_Options->Repaint_List();
      break;
    }
    case Launching_Tab:
      Caption(C, Rect, 100, "Fighter Group Size");
      Caption(C, Rect, 284, "Drones Per Target");
      Fighter_Size_List->Select_Text(std::to_string(S.Get_Fighter_Group_Size()));
      Drones_List->Select_Text(std::to_string(S.Get_Drones_Per_Target()));
      Fighter_Size_List->Repaint_List();
      Drones_List->Repaint_List();
      break;
    case Formation_Tab:
      Caption(C, Rect, 100, "Types That Break Formation");
      for (int32_t N = 1; N <= 11; ++N) Break_List->Set_Checked(N, S.Get_Flag(N));
      Break_List->Repaint_List();
      break;
    default: break;
  }
}

// A pick of 0 or less leaves the strategy as it is. Otherwise the value is stored first, and the
// box then shows the name the strategy reports for it.
void TDlg_Stratagems::Pick_Movement(bool Primary) {
  TStratagem* S = Current_Strategy();
  if (S == nullptr) return;
  const int32_t Pick = Launch::Select_Movement_Strategy(this);
  if (Pick <= 0) return;
  TMovement_Strategy& M = S->Get_Movement();
  if (Primary) {
    M.Set_Primary(static_cast<uint8_t>(Pick));
    Primary_Box->Set_Text(M.Get_Primary_Name());
  } else {
    M.Set_Fallback(static_cast<uint8_t>(Pick));
    Secondary_Box->Set_Text(M.Get_Fallback_Name());
  }
}

void TDlg_Stratagems::Primary_Click() { Pick_Movement(true); }
void TDlg_Stratagems::Secondary_Click() { Pick_Movement(false); }

// Asks for one priority per level and stores them only when all have been chosen. Giving up at a
// later level thus leaves the old order whole, not half replaced.
void TDlg_Stratagems::Criteria_Click() {
  TStratagem* S = Current_Strategy();
  if (S == nullptr) return;
  uint8_t Picks[Target_Order_Positions] = {};
  for (int32_t Level = 1; Level <= Target_Order_Positions; ++Level) {
    const int32_t Pick = Launch::Select_Targeting_Priority(this, static_cast<uint8_t>(Level));
    if (Pick <= 0) return;
    Picks[Level - 1] = static_cast<uint8_t>(Pick);
  }
  TFiring_Strategy& F = S->Get_Firing();
  for (int32_t Position = 1; Position <= Target_Order_Positions; ++Position) F.Set_Order(Position, Picks[Position - 1]);
  Criteria_Box->Set_Text(F.Get_Order_Text());
}

void TDlg_Stratagems::Use_Types_Toggled() {
  TStratagem* S = Current_Strategy();
  if (S == nullptr) return;
  S->Get_Firing().Set_Classes_First(Use_Types_Check->Get_Checked(1));
  Show_Use_Types_Caption();
}

// The caption of this single row states what the present setting means, so it has to be renewed
// whenever the tick changes, by the player or by Draw_Detail.
void TDlg_Stratagems::Show_Use_Types_Caption() {
  const bool Ticked = Use_Types_Check->Get_Checked(1);
  Use_Types_Check->Set_Caption(1, Ticked ? "Use Type Before Targeting Priorities" : "Do Not Use Type Priorities");
  Use_Types_Check->Repaint_List();
}

// Names and Classes are parallel lists that go into the order dialog and come back rearranged
// together. The new order is stored only after Ok; otherwise the box just gets its present text
// again.
void TDlg_Stratagems::Type_Order_Click() {
  TStratagem* S = Current_Strategy();
  if (S == nullptr) return;
  TFiring_Strategy& F = S->Get_Firing();
  std::vector<std::string> Names;
  TWordList Classes;
  F.Fill_Class_List(Names, Classes);
  TDlg_Base_Order_List Order(this);
  Order.Set_Items(Names, Classes, "Target Type Order");
  Order.Show_Modal();
  if (Order.Ok_Pressed) {
    Order.Get_Items(Names, Classes);
    F.Set_Class_Order(Names, Classes);
  }
  Type_Order_Box->Set_Text(F.Get_Class_Order_Text());
}

void TDlg_Stratagems::Dont_Fire_Toggled(int32_t Target_Class) {
  if (TStratagem* S = Current_Strategy())
    S->Get_Firing().Set_Ignore_Class(Target_Class, Dont_Fire_List->Get_Checked(Target_Class));
}

void TDlg_Stratagems::Fighter_Size_Changed() {
  if (TStratagem* S = Current_Strategy()) S->Set_Fighter_Group_Size(Number_Of(Fighter_Size_List->Get_Selected_Text()));
}

void TDlg_Stratagems::Drones_Changed() {
  if (TStratagem* S = Current_Strategy()) S->Set_Drones_Per_Target(Number_Of(Drones_List->Get_Selected_Text()));
}

void TDlg_Stratagems::Break_Toggled(int32_t Target_Class) {
  if (TStratagem* S = Current_Strategy()) S->Set_Flag(Target_Class, Break_List->Get_Checked(Target_Class));
}

// The starting value is read from the box, not from the strategy, so the box must show the stored
// percentage before an arrow is used. The new value goes back to both.
void TDlg_Stratagems::Damage_Arrow(TOrqArrowsBox* Box, bool Left, bool Right) {
  TStratagem* S = Current_Strategy();
  if (S == nullptr || Box == nullptr) return;
  int32_t Value = Number_Of(Box->Get_Text());
  if (Left) Value -= 10;
  if (Right) Value += 10;
  // Keeps the steps of ten within 10 to 100: right at 95 gives 105 and is cut to 100, left at 15
  // gives 5 and is raised to 10. The range also fits the 8-bit percentage.
  Value = std::clamp(Value, 10, 100);
  Box->Set_Text(std::to_string(Value));
  Box->update();
  const auto Percent = static_cast<uint8_t>(Value);
  switch (Box->property("Tag").toInt()) {
    case 1: S->Set_Damage_Percent_Per_Ship(Percent); break;
    case 2: S->Set_Damage_Percent_Per_Planet(Percent); break;
    case 3: S->Set_Damage_Percent_Per_Fighter_Group(Percent); break;
    case 4: S->Set_Damage_Percent_Per_Satellite_Group(Percent); break;
    default: break;
  }
}

void TDlg_Stratagems::Damage_Option_Toggled() {
  if (TStratagem* S = Current_Strategy()) S->Set_Damage_Until_All_Weapons_Gone(Damage_Options->Get_Checked(1));
}

// Without a list, or when the name input is given up, nothing is added. The new strategy has only
// its name set here, with TStratagem's initial values for the rest, and the refresh makes it
// selectable.
void TDlg_Stratagems::Add_Strategy() {
  TEmpire_Stratagem_List* List = Player_Strategies();
  std::string Name;
  if (List == nullptr || !Input_Text(this, "Enter Strategy Name", Name, "")) return;
  TStratagem Strategy;
  Strategy.Set_Name(Name);
  List->Add(Strategy);
  Refresh_Items();
}

// Show_Page asks for the selected tab and ignores Id, so the tab must already have changed when
// this is called. The range test needs the tab ids from Movement_Tab to Formation_Tab to be
// consecutive.
void TDlg_Stratagems::Button_Clicked(int32_t Id) {
  if (Id >= Movement_Tab && Id <= Formation_Tab) Show_Page();
  else if (Id == Add_Id) Add_Strategy();
}

void TDlg_Stratagems::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Label_Font(C);
  C.Text_Out(17, 40, "Strategies");
  C.Text_Out(296, 40, "Strategy Details");
}

// No result is returned, because the edits have already been written when the dialog closes.
void Show_Stratagems(QWidget* Owner) {
  TDlg_Stratagems Dialog(Owner);
  Dialog.Show_Modal();
}
