/*
 * Lists the current player's ships, units and fleets in one table with five sets of columns. One
 * 16-bit id covers both kinds of row: below Fleet_Row_Base it is a space object's id, from there
 * up it is the base plus a fleet number, and the drawing, sorting and click handlers branch on
 * that. Fill_List collects the ids by the three Show toggles, sorts them and then lets After_Sort
 * fit the row heights. Columns have fixed ids that do not depend on their place in a view, and
 * these ids link the header, the sort criteria and the cell drawing. The view, toggles and sort
 * keys are kept outside the dialog, so they outlast it.
 */
#include "dialogs/DlgShips.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/PlayerDialogState.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/Fleets.h"
#include "foundation/Globals.h"
#include "foundation/Sorting.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "interface/DialogLaunchers.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "reports/DlgEmpireTables.h"
#include "reports/ReportDrawing.h"

namespace {

constexpr TColour Minerals_Colour = 0xCC6546;
// The least height After_Sort gives a row; it has room for three lines of small text.
constexpr int32_t Row_Height = 36;

// Numbers are those left after subtracting Fleet_Row_Base. Null when the player or its fleet list
// is missing, so callers test the result.
TFleet* Player_Fleet(int32_t Number) {
  TEmpire* Player = Empires().Get(Current_Player);
  return Player && Player->Fleets ? Player->Fleets->Get_Fleet(Number) : nullptr;
}

// Lines of Texts in the small font, 12 pixels apart from the top.
void Draw_Lines(TCanvas& C, int32_t Left, const std::vector<std::string>& Texts) {
  Set_Small_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  // The first line starts at -1 and the third at 23. After_Sort uses the same 12 pixels per line
  // for its heights, so change both together.
  for (size_t I = 0; I < Texts.size(); ++I) C.Text_Out(Left, 12 * static_cast<int32_t>(I) - 1, Texts[I]);
}

// A missing list gives no lines, and positions without an order are skipped.
std::vector<std::string> Order_Lines(TOrders_List* Orders) {
  std::vector<std::string> Lines;
  if (!Orders) return Lines;
  for (int32_t I = 1; I <= Orders->Count(); ++I)
    if (const TOrder* Order = Orders->Get_Order(static_cast<uint16_t>(I))) Lines.push_back(Order->Get_Text());
  return Lines;
}

// Columns 15, 16 and 17 map to resource kinds 0, 1 and 2; column 16 gives kind 1, drawn in green.
// The index is not checked, so callers must pass only these three ids.
void Draw_Maintenance(TCanvas& C, const TRect& R, const TResource_Amounts& Cost, int32_t Column_Id) {
  static const TColour Colours_By_Kind[] = {Minerals_Colour, Colours::Green, Colours::Red};
  const size_t Kind = static_cast<size_t>(Column_Id - 15);
  C.Font.Colour = Colours_By_Kind[Kind];
  C.Text_Out(R.Left, 0, std::to_string(Cost[Kind]));
}

// The supply column: "supply /" over the maximum, or the text alone when it
// is empty or "Endless".
void Draw_Supply(TCanvas& C, TRect R, const std::string& Text, int64_t Supply, int64_t Max_Supply) {
  if (Text.empty() || Text == "Endless") {
    C.Draw_Wrapped_Text(R, Text, TText_Align::Left);
    return;
  }
  // Takes 15 pixels off the bottom for the first line, then moves the whole box down by 15 for the
  // second. In a box from 0 to 36 the lines get 0 to 21 and 15 to 36.
  R.Bottom -= 15;
  C.Draw_Wrapped_Text(R, std::to_string(Supply) + " /", TText_Align::Left);
  R.Top += 15;
  R.Bottom += 15;
  C.Draw_Wrapped_Text(R, std::to_string(Max_Supply), TText_Align::Left);
}

}  // namespace

// Order matters here: the list parts exist before anything fills them, and the toggles are
// restored before Fill_List reads them.
TDlg_Ships::TDlg_Ships(QWidget* Owner) : TDlg_Base_Map_List(Owner) {
  View = General_View;  // the header is set up for it before the stored view is known
  Create_List_Parts();
  View_Only = false;
  Set_Title("Ships\\Units");
  Set_Button(1, General_View, "General", false, true, false, true);
  Set_Button(2, Orders_View, "Orders", false, true, false, false);
  Set_Button(3, Cargo_View, "Cargo", false, true, false, false);
  Set_Button(4, Fleet_View, "Fleet", false, true, false, false);
  Set_Button(5, Maintenance_View, "Maintenance", false, true, false, false);
  Set_Button(11, Show_Ships_Id, "Show Ships", false, false, true, false);
  Set_Button(12, Show_Units_Id, "Show Units", false, false, true, false);
  Set_Button(13, Show_Fleets_Id, "Show Fleets", false, false, true, false);

  const int32_t Stored_View = Stored_Dialog_View(Dialog_State_Ships_Page, General_View, Maintenance_View);
  Set_Selected_Tab(Stored_View);
  // The toggle ids double as row numbers, so they must stay consecutive and equal to the rows
  // given to Set_Button. The three toggles use entries 1 to 3 of Ships_Show.
  for (int32_t Row = Show_Ships_Id; Row <= Show_Fleets_Id; ++Row)
    Set_Button_Down(Row, Player_Options().Ships_Show[static_cast<size_t>(Row - Show_Ships_Id + 1)]);
  Fill_List();
  // Replays a click on the stored tab. The list was filled with View still at General, so this
  // call is what brings in the stored view's columns and, for Orders and Cargo, its row heights.
  Button_Clicked(Stored_View);
}

// Saves the tab and the toggles for the next opening. The toggles are skipped when the player or
// its options are missing.
TDlg_Ships::~TDlg_Ships() {
  Store_Dialog_View(Dialog_State_Ships_Page, Get_Selected_Tab());
  if (TEmpire* Player = Empires().Get(Current_Player); Player && Player->Options)
    for (int32_t Row = Show_Ships_Id; Row <= Show_Fleets_Id; ++Row)
      Player->Options->Ships_Show[static_cast<size_t>(Row - Show_Ships_Id + 1)] = Get_Button_Down(Row);
}

// Points at the stored keys themselves, so writing through it changes the sort order that the next
// opening finds.
int32_t* TDlg_Ships::Stored_Keys() const { return Stored_Dialog_Keys(Dialog_State_Ships_Page); }

void TDlg_Ships::Button_Clicked(int32_t Id) {
  switch (Id) {
    case General_View:
    case Fleet_View:
    case Maintenance_View:
      View = Id;
      Refresh_Header();
      Item_List->Repaint_List();
      break;
    case Orders_View:
    case Cargo_View:
      View = Id;
      Refresh_Header();
      // Rows in these two views grow with their contents, so heights are computed before painting;
      // After_Sort also repaints the list.
      After_Sort();
      break;
    case Show_Ships_Id:
    case Show_Units_Id:
    case Show_Fleets_Id: Fill_List(); break;
    default: break;
  }
}

// Rebuilds the ids from the toggles, which act independently: with all three up the list is empty.
// Vehicles are fetched only if ships or units are wanted.
void TDlg_Ships::Fill_List() {
  Item_Ids.Clear();
  const bool Ships = Get_Button_Down(Show_Ships_Id);
  const bool Units = Get_Button_Down(Show_Units_Id);
  if (Ships || Units) {
    TWordList Vehicles;
    System_List().Get_Empire_Vehicles(Current_Player, Vehicles);
    for (int32_t N = 1; N <= Vehicles.Count(); ++N) {
      TSpace_Object* Object = Space_Object_List().Get_Object(Vehicles.Get(N));
      if (!Object) continue;
      // One combined test, so an object is added at most once even with both toggles down.
      if ((Ships && Object->Is_Ship_Or_Colony()) || (Units && Object->Is_Unit_Group())) Item_Ids.Add(Object->Id);
    }
  }
  if (Get_Button_Down(Show_Fleets_Id)) {
    TEmpire* Player = Empires().Get(Current_Player);
    const int32_t Slots = Player && Player->Fleets ? Player->Fleets->Get_Count() : 0;
    for (int32_t N = 1; N <= Slots; ++N) {
      const TFleet* Fleet = Player->Fleets->Get_Fleet(N);
      // Unused fleet slots are left out. Fleet 3 becomes the id Fleet_Row_Base + 3, which the
      // other methods turn back into 3.
      if (Fleet && !Fleet->Is_Unused()) Item_Ids.Add(static_cast<uint16_t>(Fleet_Row_Base + N));
    }
  }
  Sort();
  // Must follow the sort, because heights are assigned by row position and not by id.
  After_Sort();
}

// Must agree with the number of columns Setup_Header defines for each view. The table is indexed
// by View - 1, so the view ids have to run on from 1; any other view gets the seven General
// columns.
int32_t TDlg_Ships::Get_Column_Count() {
  static const int32_t Counts[] = {7, 4, 5, 4, 5};
  return View >= General_View && View <= Maintenance_View ? Counts[View - 1] : 7;
}

void TDlg_Ships::Init_Sort_Keys() {
  // A first key of 0 means no sort was chosen yet, so the list starts out ordered by column 2, the
  // name.
  if (Stored_Keys()[0] == 0) Stored_Keys()[0] = 2;
}

// The first argument is the place in the header, the second the fixed column id. A new or moved
// column also needs its entry in Text_Rect, Criterion_Of_Column and the two cell-drawing methods.
// Picture and name are shared by all views.
void TDlg_Ships::Setup_Header() {
  Header->Set_Column(1, 1, "Pic", 36, 0);
  Header->Set_Column(2, 2, "Name", 134, 0);
  switch (View) {
    case Orders_View:
      Header->Set_Column(3, 12, "Class", 120, 0);
      Header->Set_Column(4, 8, "Orders", 1000, 0);
      break;
    case Cargo_View:
      Header->Set_Column(3, 13, "Space", 65, 0);
      Header->Set_Column(4, 14, "Max", 65, 0);
      Header->Set_Column(5, 9, "Cargo List", 2000, 0);
      break;
    case Fleet_View:
      Header->Set_Column(3, 11, "Experience", 120, 0);
      Header->Set_Column(4, 10, "Fleet", 1000, 0);
      break;
    case Maintenance_View:
      Header->Set_Column(3, 15, "Cost", 70, 1);
      Header->Set_Column(4, 16, "Cost", 70, 2);
      Header->Set_Column(5, 17, "Cost", 1000, 3);
      break;
    default:
      Header->Set_Column(3, 3, "Size", 99, 0);
      Header->Set_Column(4, 4, "Type", 120, 0);
      Header->Set_Column(5, 5, "Move", 40, 0);
      Header->Set_Column(6, 6, "Dmg", 47, 0);
      Header->Set_Column(7, 7, "Supplies", 1000, 0);
      break;
  }
}

// The stored keys are column ids, not sort criteria; Get_Sort_Key translates them when the list is
// sorted.
void TDlg_Ships::Header_Click(int32_t Column_Id) { Shift_In_Key(Stored_Keys(), Column_Id); }

int32_t TDlg_Ships::Criterion_Of_Column(int32_t Column_Id) {
  switch (Column_Id) {
    case 1: return Sort_Key_Size;
    case 2: return Sort_Key_Name;
    case 3: return Sort_Key_Size_Too;
    case 4: return Sort_Key_Design_Type;
    case 5: return Sort_Key_Movement_Left;
    case 6: return Sort_Key_Damaged;
    case 7: return Sort_Key_Supply;
    case 8: return Sort_Key_Orders;
    case 9: return Sort_Key_Cargo;
    case 10: return Sort_Key_Fleet;
    case 11: return Sort_Key_Experience;
    case 12: return Sort_Key_Design_Name;
    case 13: return Sort_Key_Used_Cargo;
    case 14: return Sort_Key_Cargo_Capacity;
    case 15: return Sort_Key_Maintenance_Minerals;
    case 16: return Sort_Key_Maintenance_Organics;
    case 17: return Sort_Key_Maintenance_Radioactives;
    default: return 0;
  }
}

// Levels count from 1. A level out of range, or one holding no known column, gives 0. With key 2
// stored first, level 1 yields Sort_Key_Name.
int32_t TDlg_Ships::Get_Sort_Key(int32_t Level) {
  if (Level < 1 || Level > Sort_Levels) return 0;
  return Criterion_Of_Column(Stored_Keys()[Level - 1]);
}

// Fleet ids are no space objects, so they are split off before the object sort and put back behind
// the objects in the order they came. Ids 40, Fleet_Row_Base + 2 and 12 thus end as 12 and 40 in
// sorted order, then the fleet.
void TDlg_Ships::Sort_List(TWordList& Ids, const TSort_Keys& Criteria) {
  if (Ids.Count() < 2) return;
  TWordList Objects, Fleets;
  for (int32_t N = 1; N <= Ids.Count(); ++N) (Ids.Get(N) < Fleet_Row_Base ? Objects : Fleets).Add(Ids.Get(N));
  if (Objects.Count() >= 2) Sort_Space_Objects(Objects, Criteria);
  Ids.Clear();
  for (int32_t N = 1; N <= Objects.Count(); ++N) Ids.Add(Objects.Get(N));
  for (int32_t N = 1; N <= Fleets.Count(); ++N) Ids.Add(Fleets.Get(N));
}

void TDlg_Ships::After_Sort() {
  if (View == Orders_View || View == Cargo_View) {
    for (int32_t N = 1; N <= Item_Ids.Count(); ++N) {
      const uint16_t Id = Item_Ids.Get(N);
      TSpace_Object* Object = Id < Fleet_Row_Base ? Space_Object_List().Get_Object(Id) : nullptr;
      if (!Object) continue;
      // -1 marks an object without an order list or cargo, whose height is not touched. An empty
      // list counts as 0 lines and still sets the minimum height.
      int32_t Lines = -1;
      if (View == Orders_View) {
        if (TOrders_List* Orders = Object->Get_Orders()) Lines = Orders->Count();
      } else if (TCargo* Cargo = Object->Get_Cargo()) {
        Lines = Cargo->Get_Item_Count();
      }
      // Two lines need 12 * 2 + 6 = 30 and get the minimum of 36; four lines get 54. Row positions
      // in the list count from 0, hence N - 1.
      if (Lines >= 0) Item_List->Set_Row_Height_At(N - 1, std::max(Row_Height, 12 * Lines + 6));
    }
  }
  Item_List->Repaint_List();
}

// Finds a column's width by translating its id to its place in the view that shows it. Column 10,
// for instance, is fourth in the Fleet view. Unknown ids fall back to a width of 120.
TRect TDlg_Ships::Text_Rect(TBitmap& Bitmap, int32_t Column_Id, int32_t Left) const {
  int32_t Position = 0;
  if (Column_Id >= 1 && Column_Id <= 7) Position = Column_Id;
  else if (Column_Id == 8 || Column_Id == 10 || Column_Id == 14 || Column_Id == 16) Position = 4;
  else if (Column_Id == 9 || Column_Id == 17) Position = 5;
  else if (Column_Id >= 11 && Column_Id <= 15) Position = 3;
  const int32_t Width = Position > 0 ? Header->Get_Column_Width(Position) : 120;
  const int32_t X = Left + Header->Indent;
  return TRect{X, 0, X + Width, Bitmap.Height()};
}

// Sets the font and clear background both kinds of row start from, then passes fleets on by number
// instead of by id.
void TDlg_Ships::Draw_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered) {
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  if (Id < Fleet_Row_Base)
    Draw_Object_Cell(Bitmap, Id, Column_Id, Left, Hovered);
  else
    Draw_Fleet_Cell(Bitmap, Id - Fleet_Row_Base, Column_Id, Left, Hovered);
}

void TDlg_Ships::Draw_Object_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  // An id whose object no longer exists leaves the cell blank.
  if (!Object) return;
  TCanvas& C = Bitmap.Canvas();
  const TRect R = Text_Rect(Bitmap, Column_Id, Left);
  switch (Column_Id) {
    // The picture starts at Left itself, while text uses the rectangle that Text_Rect moves in by
    // the header's indent.
    case 1: Object->Draw(&C, Left, 0, true, 0, false, Current_Player, Hovered); break;
    case 2:
      C.Draw_Wrapped_Text(R, Object->Get_Name(), TText_Align::Left);
      Draw_Vehicle_Status_Icons(C, *Object, R.Left + 4, 16, true, false, 0, false);
      break;
    case 3: C.Draw_Wrapped_Text(R, Object->Get_Count_Text(), TText_Align::Left); break;
    case 4:
      if (Object->Is_Group()) {
        std::vector<std::string> Lines;
        if (TUnit_List* Units = Object->Get_Units())
          for (int32_t I = 1; I <= 3 && I <= Units->Count(); ++I)
            if (const TUnit* Unit = Units->Get_Unit(I))
              Lines.push_back(Unit->Get_Name() + " - " + std::to_string(Unit->Get_Quantity()));
        Draw_Lines(C, R.Left, Lines);
      } else {
        C.Draw_Wrapped_Text(R, Object->Get_Design_Type_Name(), TText_Align::Left);
      }
      break;
    case 5: C.Draw_Wrapped_Text(R, Object->Get_Movement_Text(), TText_Align::Left); break;
    case 6:
      if (!Object->Is_Unit_Group()) C.Draw_Wrapped_Text(R, Object->Get_Damage_Text(), TText_Align::Left);
      break;
    case 7: Draw_Supply(C, R, Object->Get_Supply_Text(), Object->Get_Supply(), Object->Get_Max_Supply()); break;
    case 8: Draw_Lines(C, R.Left, Order_Lines(Object->Get_Orders())); break;
    case 9:
      if (TCargo* Cargo = Object->Get_Cargo()) {
        std::vector<std::string> Lines;
        // One line per cargo item, the same count After_Sort used to set the row's height.
        for (int32_t I = 1; I <= Cargo->Get_Item_Count(); ++I)
          Lines.push_back(Cargo->Get_Item_Name(I) + " - " + std::to_string(Cargo->Get_Item_Amount(I)));
        Draw_Lines(C, R.Left, Lines);
      }
      break;
    case 10: C.Text_Out(R.Left, 0, Object->Get_Fleet_Name()); break;
    case 11: C.Text_Out(R.Left, 0, Object->Get_Experience_Text()); break;
    case 12: C.Text_Out(R.Left, 0, Object->Get_Design_Name()); break;
    case 13: C.Text_Out(R.Left, 0, std::to_string(Object->Get_Used_Cargo_Space())); break;
    case 14: C.Text_Out(R.Left, 0, std::to_string(Object->Get_Cargo_Capacity())); break;
    case 15:
    case 16:
    case 17: Draw_Maintenance(C, R, Object->Get_Maintenance_Cost(), Column_Id); break;
    default: break;
  }
}

// Fleets reuse the object columns where they have something comparable: column 3 shows the number
// of ships and column 4 the formation. Columns with no case here, such as damage and cargo, stay
// blank.
void TDlg_Ships::Draw_Fleet_Cell(TBitmap& Bitmap, int32_t Fleet_Number, int32_t Column_Id, int32_t Left,
                                 bool Hovered) {
  const TFleet* Fleet = Player_Fleet(Fleet_Number);
  if (!Fleet) return;
  TCanvas& C = Bitmap.Canvas();
  const TRect R = Text_Rect(Bitmap, Column_Id, Left);
  switch (Column_Id) {
    case 1: Fleet->Draw_Picture(&C, Left, 0, true, 0, false, Current_Player, Hovered); break;
    case 2: C.Draw_Wrapped_Text(R, Fleet->Name, TText_Align::Left); break;
    case 3: C.Text_Out(R.Left, 0, std::to_string(Fleet->Get_Ship_Count())); break;
    case 4: C.Draw_Wrapped_Text(R, Fleet->Get_Formation_Name(), TText_Align::Left); break;
    case 5: C.Draw_Wrapped_Text(R, Fleet->Get_Movement_Text(), TText_Align::Left); break;
    case 7: {
      const std::string Text = Fleet->Get_Supply_Text();
      int64_t Supply = 0, Max_Supply = 0, Use = 0;
      bool Endless = false;
      Fleet->Get_Supply_Totals(Supply, Max_Supply, Use, Endless);
      // Endless supply replaces the text, so Draw_Supply prints that one word instead of current
      // over maximum. Use is only there because the call fills it.
      Draw_Supply(C, R, Endless ? std::string("Endless") : Text, Supply, Max_Supply);
      break;
    }
    case 8: Draw_Lines(C, R.Left, Order_Lines(Fleet->Get_Orders())); break;
    case 11: C.Text_Out(R.Left, 0, Fleet->Get_Experience_Text()); break;
    case 15:
    case 16:
    case 17: Draw_Maintenance(C, R, Fleet->Get_Maintenance_Cost(), Column_Id); break;
    default: break;
  }
}

// Leads to the item on the map and closes the dialog; in view-only mode the click does nothing. A
// fleet row closes it even when there is no tactical window to move.
void TDlg_Ships::Item_Click(uint16_t Id) {
  if (View_Only) return;
  if (Id < Fleet_Row_Base) {
    Goto_Object_And_Close(Id);
    return;
  }
  if (Frm_Tactical) Frm_Tactical->Go_To_Fleet(Current_Player, Id - Fleet_Row_Base);
  close();
}

// Opens a report and leaves the list open, in view-only mode too. An object that is gone is
// ignored.
void TDlg_Ships::Item_Right_Click(uint16_t Id) {
  if (Id >= Fleet_Row_Base) {
    Launch::Show_Fleet_Report(this, static_cast<uint16_t>(Id - Fleet_Row_Base), Current_Player);
    return;
  }
  if (TSpace_Object* Object = Space_Object_List().Get_Object(Id)) Launch::Show_Object_Report(this, *Object, true, 0, 0, 1);
}

// The base class looks up objects by id, so fleet rows must be caught here first. A fleet that
// cannot be found gives system 0.
uint8_t TDlg_Ships::Get_Item_System(uint16_t Id) {
  if (Id < Fleet_Row_Base) return TDlg_Base_Map_List::Get_Item_System(Id);
  const TFleet* Fleet = Player_Fleet(Id - Fleet_Row_Base);
  return Fleet ? Fleet->System : 0;
}

void TDlg_Ships::Paint_Contents() {
  TCanvas& C = Begin_Summary_Box();
  C.Text_Out(18, 40, "Total Ships");
  C.Text_Out(18, 56, "Total Units in Space");
  C.Text_Out(18, 72, "Total Fleets");
  C.Text_Out(18, 104, "Total Maintenance Cost Per Turn");
  TMilitary_Counts Totals;
  // Totals cover the whole empire and are gathered at each paint, so the Show toggles do not
  // change them.
  Get_Empire_Military_Totals(System_List(), Current_Player, Totals);
  Text_Right(C, 289, 40, std::to_string(Totals.Ship_Count));
  Text_Right(C, 289, 56, std::to_string(Totals.Unit_Count));
  Text_Right(C, 289, 72, std::to_string(Totals.Fleet_Count));
  TResource_Amounts Upkeep{};
  Space_Object_List().Get_Empire_Maintenance(Current_Player, Upkeep);
  Draw_Resource_Amounts(C, Upkeep, 120, 68, 70, true, true);
}
