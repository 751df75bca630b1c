/*
 * Shows the current player's construction queues as a sortable, filtered list with empire totals
 * beside it, and starts the work done on them: editing one queue, adding items to several,
 * scrapping facilities and queuing upgrades. Fill_List copies the ids from the empire's own list,
 * drops those whose filter button is up and sorts the rest; Draw_Cell then looks each object up
 * again by id, so rows hold no pointers. The chosen view decides the middle column's caption, its
 * contents and what sorting by it means. View, filters and sort keys outlive the dialog: the
 * constructor restores them before the first full fill, and the destructor writes view and filters
 * back.
 */
#include "dialogs/DlgConstructionQueues.h"

#include <QKeyEvent>

#include <memory>
#include <vector>

#include "dialogs/DlgConstructionQueueSet.h"
#include "dialogs/PlayerDialogState.h"
#include "dialogs/DlgScrapFacility.h"
#include "dialogs/DlgSelectMount.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "foundation/InterfaceHooks.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "reports/DlgEmpireTables.h"
#include "reports/ReportDrawing.h"

namespace {

constexpr TColour ConstructionQueues_Label_Colour = 0xFF9F7D;
constexpr TColour Bottom_Line_Colour = 0xC77E64;
// Passed once for each of the three resources when upgrades are queued, so that cost does not hold
// any back. It is an ordinary large amount that still fits in 32 bits.
constexpr int32_t Unlimited_Budget = 999999999;

// Gives null for an object without a queue, so callers test the result before using it.
TConstruction_Queue* Queue_Of(TSpace_Object& Object) {
  return Object.Has_Construction_Queue() ? Object.Get_Construction_Queue() : nullptr;
}

// Widening the first term makes the whole addition 64-bit. Three amounts of 999,999,999 give
// 2,999,999,997, which a signed 32-bit sum could not hold.
int64_t Sum(const TResource_Amounts& Amounts) {
  return static_cast<int64_t>(Amounts[0]) + Amounts[1] + Amounts[2];
}

// The value of one criterion for an object; larger sorts first for the
// value criteria.
int64_t Criterion_Value(TSpace_Object& Object, int32_t Criterion) {
  TConstruction_Queue* Queue = Queue_Of(Object);
  TPlanet_Owner* Colony = Object.Get_Planet_Owner();
  switch (Criterion) {
    case TDlg_Construction_Queues::Sort_By_Rate: return Queue ? Sum(Queue->Get_Build_Rate()) : 0;
    case TDlg_Construction_Queues::Sort_By_Usage: return Queue ? Sum(Queue->Get_Spending_This_Turn()) : 0;
    case TDlg_Construction_Queues::Sort_By_Planet_Value:
      // Resource values are numbered from 1 here, unlike the amounts added in Sum, which start at
      // 0.
      return static_cast<int64_t>(Object.Get_Resource_Value(1)) + Object.Get_Resource_Value(2) +
             Object.Get_Resource_Value(3);
    case TDlg_Construction_Queues::Sort_By_Facilities:
      // An object with no colony or no facility list counts as 0, which places it after every
      // object that has facilities.
      return Colony && Colony->Facilities ? Colony->Facilities->Get_Total_Count() : 0;
    case TDlg_Construction_Queues::Sort_By_Cargo: return Colony && Colony->Cargo ? Colony->Cargo->Get_Used_Space() : 0;
    default: return 0;
  }
}

// An object with no queue or no first item yields an empty name. That compares lower than any real
// name, so idle queues gather at the top when sorting by this column.
std::string First_Item_Name(TSpace_Object& Object) {
  TConstruction_Queue* Queue = Queue_Of(Object);
  const TConstruction_Queue_Item* First = Queue ? Queue->Get_Item(1) : nullptr;
  return First ? Upper_Case(First->Get_Short_Name()) : std::string();
}

// -1 when A sorts before B by the criterion, 1 after, 0 equal.
int32_t ConstructionQueues_Compare_By(TSpace_Object& A, TSpace_Object& B, int32_t Criterion) {
  switch (Criterion) {
    case TDlg_Construction_Queues::Sort_By_Name: {
      const int32_t C = Upper_Case(A.Get_Name()).compare(Upper_Case(B.Get_Name()));
      return C < 0 ? -1 : C > 0 ? 1 : 0;
    }
    case TDlg_Construction_Queues::Sort_By_First_Item: {
      const int32_t C = First_Item_Name(A).compare(First_Item_Name(B));
      return C < 0 ? -1 : C > 0 ? 1 : 0;
    }
    case TDlg_Construction_Queues::Sort_By_Rate:
    case TDlg_Construction_Queues::Sort_By_Usage:
    case TDlg_Construction_Queues::Sort_By_Planet_Value:
    case TDlg_Construction_Queues::Sort_By_Facilities:
    case TDlg_Construction_Queues::Sort_By_Cargo: {
      // The signs are the reverse of the name comparison, so the largest value comes first: with
      // sums of 3000 for A and 2000 for B the result is -1 and A goes on top.
      const int64_t Va = Criterion_Value(A, Criterion), Vb = Criterion_Value(B, Criterion);
      return Va > Vb ? -1 : Va < Vb ? 1 : 0;
    }
    default: return 0;
  }
}

// Compares by the first criterion and moves to the next only on a tie. An unused level holds 0,
// which compares as equal and is passed over. A full tie, or an id whose object is gone, gives
// false in both directions, so Quick_Sort treats the two as equal.
bool Sorts_Before(uint16_t A_Id, uint16_t B_Id, const TDlg_Base_Map_List::TSort_Keys& Criteria) {
  TSpace_Object* A = Space_Object_List().Get_Object(A_Id);
  TSpace_Object* B = Space_Object_List().Get_Object(B_Id);
  if (!A || !B) return false;
  for (const int32_t Criterion : Criteria) {
    const int32_t C = ConstructionQueues_Compare_By(*A, *B, Criterion);
    if (C != 0) return C < 0;
  }
  return false;
}

// Sorts positions Lo to Hi in place, both inclusive and counted from 1; Lo must not exceed Hi. The
// pivot is kept as a copied id because the swaps may move its entry: for 1 to 5 it is whatever
// stood at 3. Rows that tie on every criterion may change places.
void Quick_Sort(TWordList& Ids, int32_t Lo, int32_t Hi, const TDlg_Base_Map_List::TSort_Keys& Criteria) {
  const uint16_t Pivot = Ids.Get((Lo + Hi) / 2);
  int32_t I = Lo, J = Hi;
  do {
    while (Sorts_Before(Ids.Get(I), Pivot, Criteria)) ++I;
    while (Sorts_Before(Pivot, Ids.Get(J), Criteria)) --J;
    if (I <= J) {
      const uint16_t Swap = Ids.Get(I);
      Ids.Put(I, Ids.Get(J));
      Ids.Put(J, Swap);
      ++I;
      --J;
    }
  } while (I <= J);
  if (Lo < J) Quick_Sort(Ids, Lo, J, Criteria);
  if (I < Hi) Quick_Sort(Ids, I, Hi, Criteria);
}

}  // namespace

TDlg_Construction_Queues::TDlg_Construction_Queues(QWidget* Owner) : TDlg_Base_Map_List(Owner) {
  View = Rate_View;  // the header is set up for it before the stored view is known
  Create_List_Parts();
  Set_Title("Construction Queues");
  // Brings the empire's queue list up to date first, since Fill_List only copies it.
  if (TEmpire* Player = Empires().Get(Current_Player); Player && Player->Construction_Queues)
    Player->Construction_Queues->Refresh();

  Set_Button(1, Rate_View, "Rate", false, true, false, true);
  Set_Button(2, Usage_View, "Usage", false, true, false, false);
  Set_Button(3, Planet_Value_View, "Planet Value", false, true, false, false);
  Set_Button(4, Facilities_View, "Facilities", false, true, false, false);
  Set_Button(5, Cargo_View, "Cargo", false, true, false, false);
  Set_Button(7, Ships_Filter, "Ships", false, false, true, false);
  Set_Button(8, Planets_Filter, "Planets", false, false, true, false);
  Set_Button(9, Ship_Yards_Filter, "Ship SY", false, false, true, false);
  Set_Button(10, Planet_Yards_Filter, "Planet SY", false, false, true, false);
  Set_Button(11, Multi_Add_Id, "Multi-Add", false, false, false, false);
  Set_Button(12, Scrap_Facilities_Id, "Scrap Facilities", false, false, false, false);
  Set_Button(13, Upgrade_Facilities_Id, "Upgrade Facilities", false, false, false, false);

  const int32_t Stored_View = Stored_Dialog_View(Dialog_State_Queues_Page, Rate_View, Cargo_View);
  Set_Selected_Tab(Stored_View);
  // Run as if the user had clicked, so that View and the header follow the restored tab.
  Button_Clicked(Stored_View);

  for (int32_t Row = Ships_Filter; Row <= Planet_Yards_Filter; ++Row) {
    // The stored flags start at entry 1, so Ships_Filter maps to 1 and the last of the four
    // filters to 4. This relies on the filter ids being consecutive; the destructor uses the same
    // mapping.
    Set_Button_Down(Row, Player_Options().Queues_Show[static_cast<size_t>(Row - Ships_Filter + 1)]);
    Button_Clicked(Row);
  }
  Fill_List();
}

// The filter flags are saved only if the player's empire and its options still exist.
TDlg_Construction_Queues::~TDlg_Construction_Queues() {
  Store_Dialog_View(Dialog_State_Queues_Page, Get_Selected_Tab());
  if (TEmpire* Player = Empires().Get(Current_Player); Player && Player->Options)
    for (int32_t Row = Ships_Filter; Row <= Planet_Yards_Filter; ++Row)
      Player->Options->Queues_Show[static_cast<size_t>(Row - Ships_Filter + 1)] = Get_Button_Down(Row);
}

// Points at the stored keys themselves, so a change made through it is remembered without a
// separate save.
int32_t* TDlg_Construction_Queues::Stored_Keys() const { return Stored_Dialog_Keys(Dialog_State_Queues_Page); }

// Puts each object in exactly one class, so the four filters never overlap: a colonized planet
// with a space yard appears under Planet SY and not under Planets. Whatever is not colonized
// counts as a ship.
int32_t TDlg_Construction_Queues::Filter_Class(TSpace_Object& Object) {
  const bool Yard = Object.Has_Space_Yard();
  if (Object.Is_Colonized()) return Yard ? Planet_Yards_Filter : Planets_Filter;
  return Yard ? Ship_Yards_Filter : Ships_Filter;
}

// Starts again from the empire's full list each time, because rows removed by an earlier filter
// could not be brought back from Item_Ids.
void TDlg_Construction_Queues::Fill_List() {
  Item_Ids.Clear();
  if (TEmpire* Player = Empires().Get(Current_Player); Player && Player->Construction_Queues)
    Player->Construction_Queues->Copy_To(Item_Ids);
  bool Any_Down = false;
  for (int32_t Row = Ships_Filter; Row <= Planet_Yards_Filter; ++Row) Any_Down = Any_Down || Get_Button_Down(Row);
  if (!Any_Down) {
    Item_Ids.Clear();
  } else {
    // Runs from the end because a deletion moves the later entries down. Going forward, deleting
    // entry 3 would bring entry 4 into its place and the loop would skip it.
    for (int32_t N = Item_Ids.Count(); N >= 1; --N) {
      TSpace_Object* Object = Space_Object_List().Get_Object(Item_Ids.Get(N));
      if (!Object || !Get_Button_Down(Filter_Class(*Object))) Item_Ids.Delete(N);
    }
  }
  Sort();
}

void TDlg_Construction_Queues::Init_Sort_Keys() {
  // A first key of 0 means no order has been chosen yet; the list then starts sorted by column 1,
  // the name.
  if (Stored_Keys()[0] == 0) Stored_Keys()[0] = 1;
}

void TDlg_Construction_Queues::Setup_Header() {
  static const char* const Value_Captions[] = {"Rate", "Usage Per Turn", "Planet Value", "Number of Facilities",
                                               "Cargo Space"};
  // The range check also protects the caption lookup below, which uses the view number less one as
  // its index.
  const int32_t Shown = View >= Rate_View && View <= Cargo_View ? View : Rate_View;
  Header->Set_Column(1, 1, "Name", 170, 0);
  Header->Set_Column(2, 2, Value_Captions[Shown - 1], 150, 0);
  Header->Set_Column(3, 3, "Construction Queue", 1000, 0);
}

void TDlg_Construction_Queues::Header_Click(int32_t Column_Id) { Shift_In_Key(Stored_Keys(), Column_Id); }

// The stored keys are column ids and are turned into criteria only here. Column 2 therefore means
// whatever the current view shows: view 3, Planet Value, gives criterion 4. This needs the value
// criteria to stay in view order, each one above its view.
int32_t TDlg_Construction_Queues::Get_Sort_Key(int32_t Level) {
  if (Level < 1 || Level > Sort_Levels) return 0;
  switch (Stored_Keys()[Level - 1]) {
    case 1: return Sort_By_Name;
    case 2: return View >= Rate_View && View <= Cargo_View ? View + 1 : 0;
    case 3: return Sort_By_First_Item;
    default: return 0;
  }
}

void TDlg_Construction_Queues::Sort_List(TWordList& Ids, const TSort_Keys& Criteria) {
  Sort_Queue_Objects(Ids, Criteria);
}

void TDlg_Construction_Queues::Sort_Queue_Objects(TWordList& Ids, const TSort_Keys& Criteria) {
  // An empty list must not reach Quick_Sort: its pivot position would be (1 + 0) / 2 = 0, and
  // positions start at 1.
  if (Ids.Count() < 2) return;
  Quick_Sort(Ids, 1, Ids.Count(), Criteria);
}

// Marks the system that holds the hovered queue's move-to waypoint. System stays 0 when there is
// nothing to mark.
void TDlg_Construction_Queues::Get_Map_Marker(uint8_t& System, TColour& Colour) {
  System = 0;
  Colour = 0;
  TSpace_Object* Object = Hovered_Item ? Space_Object_List().Get_Object(Hovered_Item) : nullptr;
  TConstruction_Queue* Queue = Object ? Queue_Of(*Object) : nullptr;
  const TEmpire* Player = Empires().Get(Current_Player);
  if (!Queue || !Player) return;
  const uint8_t Waypoint = Queue->Move_To_Waypoint;
  // Waypoints run from 1 to 10, and the queue may name one that the empire does not have, so both
  // are checked before the lookup.
  if (Waypoint < 1 || Waypoint > 10 || !Player->Has_Waypoint(Waypoint)) return;
  std::string Name;
  uint8_t Sector = 0;
  Player->Get_Waypoint(Waypoint, Name, System, Sector);
  Colour = Colours::Yellow;
}

// A view button changes only how rows are shown, while a filter button changes which rows exist
// and so rebuilds the list.
void TDlg_Construction_Queues::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Rate_View:
    case Usage_View:
    case Planet_Value_View:
    case Facilities_View:
    case Cargo_View:
      View = Id;
      Refresh_Header();
      Item_List->Repaint_List();
      break;
    case Ships_Filter:
    case Planets_Filter:
    case Ship_Yards_Filter:
    case Planet_Yards_Filter: Fill_List(); break;
    case Multi_Add_Id: Multi_Add(); break;
    case Scrap_Facilities_Id:
      Scrap_Facilities();
      Item_List->Repaint_List();
      break;
    case Upgrade_Facilities_Id: Upgrade_Facilities(); break;
    default: break;
  }
}

void TDlg_Construction_Queues::Item_Shift_Click(uint16_t Id) {
  // Works as a toggle: a negative result from Remove means the id was not selected, so it is
  // added. A second Shift-click takes it out again.
  if (Multi_Add_Selection.Remove(Id) < 0) Multi_Add_Selection.Add(Id);
  Item_List->Repaint_List();
}

void TDlg_Construction_Queues::Item_Click(uint16_t Id) {
  Launch::Show_Queue_Set(this, Space_Object_List().Get_Object(Id));
  // The edit may have changed the empire totals as well as this row, so both the dialog and the
  // list are redrawn.
  update();
  Item_List->Repaint_List();
}

void TDlg_Construction_Queues::Item_Right_Click(uint16_t Id) {
  if (TSpace_Object* Object = Space_Object_List().Get_Object(Id)) Launch::Show_Object_Report(this, *Object, true, 0, 0, 1);
}

void TDlg_Construction_Queues::Multi_Add() {
  if (Multi_Add_Selection.Count() == 0) {
    Show_Ok_Message("Multi-Add Construction Items",
                    "You must first select construction queues from the list by holding the Shift key and "
                    "left-clicking on them.");
    return;
  }
  {
    // The editor collects items in a temporary queue, and Apply_Multi_Add copies them to the
    // selected queues after the window closes, however it was closed. The block destroys the
    // editor before the selection is cleared.
    auto Editor = std::make_unique<TDlg_Construction_Queue_Set>(this);
    Editor->Set_Multi_Add_Objects(Multi_Add_Selection);
    Editor->Show_Modal();
    Editor->Apply_Multi_Add();
  }
  Multi_Add_Selection.Clear();
  Item_List->Repaint_List();
}

void TDlg_Construction_Queues::Scrap_Facilities() {
  TWordList Colonies;
  int32_t Above_Top = 0;
  for (int32_t N = 1; N <= Item_Ids.Count(); ++N) {
    TSpace_Object* Object = Space_Object_List().Get_Object(Item_Ids.Get(N));
    if (!Object || !Object->Get_Planet_Owner()) continue;
    Colonies.Add(Object->Id);
    // Counts the colonies that lie above the first visible row, for the picker's scroll position.
    // Rows count from 0 and N from 1: with top row 4 and one ship among the four rows above it,
    // the result is 3.
    if (N - 1 < Item_List->Get_Top_Row()) ++Above_Top;
  }
  const uint16_t Picked = Launch::Select_Specific_Objects(this, Colonies, "Select Planet", "Planets", Above_Top);
  TSpace_Object* Planet = Picked ? Space_Object_List().Get_Object(Picked) : nullptr;
  if (!Planet) return;
  TWordList Positions;
  int32_t Percent = 0;
  Launch::Select_Facilities_To_Scrap(this, Planet->Id, Positions, Percent);
  // The planet's derived values follow too: a scrapped sensor or cloak
  // must not linger until something else recomputes them.
  Scrap_Colony_Facilities(*Planet, Positions, Percent);
  update();
}

void TDlg_Construction_Queues::Upgrade_Facilities() {
  if (TEmpire* Player = Empires().Get(Current_Player); Player && Player->Construction_Queues)
    Player->Construction_Queues->Queue_Facility_Upgrades({Unlimited_Budget, Unlimited_Budget, Unlimited_Budget});
  // New upgrades can change first items and usage, and with them the sort order, so a repaint
  // alone would not do.
  Fill_List();
}

// With cheat codes allowed, letters typed while Ctrl is held are collected, and the code word
// fills the progress of the player's queues. The base class handles the key first in every case.
void TDlg_Construction_Queues::keyPressEvent(QKeyEvent* Event) {
  TDlg_Base_Map_List::keyPressEvent(Event);
  if (!Game_Options().Cheat_Codes_Allowed || !(Event->modifiers() & Qt::ControlModifier)) return;
  const int Key = Event->key();
  if (Key < Qt::Key_A || Key > Qt::Key_Z) return;
  // Qt numbers the letter keys in sequence, so the distance from Key_A gives the letter: Ctrl+C
  // adds 'c'. Stray letters before the word do no harm, but one inside it breaks the match.
  Typed_Keys += static_cast<char>('a' + (Key - Qt::Key_A));
  if (Lower_Case(Typed_Keys).find("zorp") == std::string::npos) return;
  // Goes through the listed rows only, so queues hidden by a filter are left as they are.
  for (int32_t N = 1; N <= Item_Ids.Count(); ++N) {
    TSpace_Object* Object = Space_Object_List().Get_Object(Item_Ids.Get(N));
    if (!Object || Object->Is_Unused() || Object->Get_Owner() != Current_Player) continue;
    if (TConstruction_Queue* Queue = Queue_Of(*Object)) Queue->Fill_Progress();
  }
  // The search looks anywhere in the collected letters, so keeping them would trigger the effect
  // again on the next letter.
  Typed_Keys.clear();
  update();
  Item_List->Repaint_List();
}

// --- painting ----------------------------------------------------------------------------------------

void TDlg_Construction_Queues::Paint_Contents() {
  Draw_Summary();
  TCanvas& C = Canvas();
  Set_Small_Font(C.Font);
  C.Font.Colour = ConstructionQueues_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(18, 218, "(click item to change its queue)");
}

// Recomputes the totals on every paint and draws them into a separate bitmap, copied to the dialog
// in one step. Positions are relative to that bitmap: the label at (0, 86) ends up at (17, 124).
void TDlg_Construction_Queues::Draw_Summary() {
  TBitmap Box(284, 190);
  TCanvas& C = Box.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, 284, 190});
  Set_Medium_Font(C.Font);
  C.Font.Colour = ConstructionQueues_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(0, 1, "Resources Generated Per Turn");
  C.Text_Out(0, 35, "Construction Queue Usage Per Turn");
  C.Text_Out(0, 86, "Total Space Yards");
  C.Text_Out(0, 102, "Total Planetary Space Yards");
  C.Text_Out(0, 118, "Total Ship Space Yards");
  C.Text_Out(0, 134, "Number Of Queues On Hold");

  TColony_Statistics Statistics;
  Get_Empire_Statistics(System_List(), Current_Player, false, Statistics);
  // The statistics use entries 1 to 3, while the drawing routine takes a list starting at 0, hence
  // the repacking.
  Draw_Resource_Amounts(C, {Statistics.Production[1], Statistics.Production[2], Statistics.Production[3]}, 17, 50,
                        70, true, true);
  TConstruction_Totals Totals;
  Get_Empire_Construction_Totals(Current_Player, Totals);
  Draw_Resource_Amounts(C, {Totals.Spending[1], Totals.Spending[2], Totals.Spending[3]}, 52, 50, 70, true, true);
  // Set again because drawing the amounts may have changed the canvas font and brush.
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  Text_Right(C, 272, 86, std::to_string(Totals.Space_Yard_Count));
  Text_Right(C, 272, 102, std::to_string(Totals.Colony_Yard_Count));
  Text_Right(C, 272, 118, std::to_string(Totals.Ship_Yard_Count));
  Text_Right(C, 272, 134, std::to_string(Totals.Held_Queue_Count));
  Canvas().Draw(17, 38, Box);
}

void TDlg_Construction_Queues::Draw_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  if (!Object) return;
  TCanvas& C = Bitmap.Canvas();
  // May be null; the name column is still drawn then, while the other two stay blank.
  TConstruction_Queue* Queue = Queue_Of(*Object);
  switch (Column_Id) {
    case 1:
      Set_Medium_Font(C.Font);
      Object->Draw(&C, Left, 0, true, 0, false, Current_Player, false);
      C.Brush.Style = TBrush_Style::Clear;
      C.Text_Out(Left + 40, 0, std::string(" ").append(Object->Get_Name()));
      if (Object->Is_Colonized())
        Draw_Planet_Status_Icons(C, *Object, Left + 40, 15, Hovered, false, true, 0, false);
      else
        Draw_Vehicle_Status_Icons(C, *Object, Left + 40, 15, Hovered, false, 0, false);
      // Index_Of counts from 1, so a result of 1 or more means the row is selected for Multi-Add.
      if (Multi_Add_Selection.Index_Of(Id) >= 1) Draw_Small_Icon_Lower(C, 3, Left, 0);
      break;
    case 2: {
      if (!Queue) break;
      switch (View) {
        case Rate_View: Draw_Resource_Amounts(C, Queue->Get_Build_Rate(), 0, Left + 30, 50, true, true); break;
        case Usage_View: Draw_Resource_Amounts(C, Queue->Get_Spending_This_Turn(), 0, Left + 30, 50, true, true); break;
        case Planet_Value_View:
          Draw_Resource_Texts(C, Object->Get_Resource_Value_Text(1), Object->Get_Resource_Value_Text(2),
                              Object->Get_Resource_Value_Text(3), 0, Left + 30, 50, true);
          break;
        case Facilities_View:
          if (TPlanet_Owner* Colony = Object->Get_Planet_Owner()) {
            Set_Medium_Font(C.Font);
            C.Text_Out(Left, 0, Colony->Get_Facilities_Text());
          }
          break;
        case Cargo_View:
          Set_Medium_Font(C.Font);
          C.Text_Out(Left, 0, Object->Get_Cargo_Space_Text());
          break;
        default: break;
      }
      const std::string Mode = Queue->Get_Build_Mode_Short_Text();
      if (!Mode.empty()) {
        Set_Small_Font(C.Font);
        C.Font.Colour = Colours::Yellow;
        C.Brush.Style = TBrush_Style::Clear;
        C.Text_Out(Left + 10, 15, Mode);
      }
      break;
    }
    case 3: {
      if (!Queue) break;
      Set_Small_Font(C.Font);
      C.Brush.Style = TBrush_Style::Clear;
      // At most three items fit in a row, at heights -1, 11 and 23.
      for (int32_t I = 1; I <= 3 && I <= Queue->Get_Count(); ++I) {
        const TConstruction_Queue_Item& Item = *Queue->Get_Item(I);
        std::string Text = Item.Get_Short_Name();
        if (Item.Quantity > 1) Text += " x " + std::to_string(Item.Quantity);
        C.Text_Out(Left, 12 * I - 13, Text);
      }
      const int32_t Right = Bitmap.Width() - 2;
      if (Queue->Get_Count() > 0) {
        std::string Time = "(";
        Time += Queue->Get_Time_Text();
        Time += ")";
        // Compares the finished text, brackets included, so the yellow warning depends on the
        // exact wording that Get_Time_Text returns.
        C.Font.Colour = Time == "(Never)" || Time == "(On Hold)" ? Colours::Yellow : Colours::White;
        Text_Right(C, Right, 0, Time);
        if (Queue->Repeat_Build) {
          C.Font.Colour = Colours::White;
          Text_Right(C, Right, 12, "(Repeat)");
        }
      }
      // The line starts at 0 rather than Left and so runs under the whole bitmap, not just this
      // column. A row without a queue has left the case earlier and gets no line.
      C.Pen.Colour = Bottom_Line_Colour;
      C.Move_To(0, Bitmap.Height() - 1);
      C.Line_To(Bitmap.Width(), Bitmap.Height() - 1);
      break;
    }
    default: break;
  }
}
