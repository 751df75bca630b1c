/*
 * Launches units from the cargo of ships and colonies into a sector and recovers them from there.
 * Set_Location fills the two lists; a click on a cargo entry launches it, and a click on a unit
 * row recovers it into the selected vehicle. Rows are resolved through parallel id lists that go
 * stale with each move, so both click handlers end by refilling everything. The selected tab sets
 * the amount, and Object_List must be set, since without it lookups give null and clicks do
 * nothing.
 */
#include "dialogs/DlgUnitsTransfer.h"

#include <algorithm>

#include "combat/CombatLaunches.h"
#include "dialogs/PlayerDialogState.h"
#include "dialogs/TwoListLayout.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitLaunching.h"
#include "galaxy/UnitList.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"

namespace {

// The four kinds of the allowance lines, in their order.
constexpr uint8_t Kind_Types[4] = {Vehicle_Type_Fighter, Vehicle_Type_Satellite, Vehicle_Type_Mine,
                                   Vehicle_Type_Drone};

TEmpire_Options* Current_Options() {
  TEmpire* Player = Empires().Get(Current_Player);
  return Player ? Player->Options.get() : nullptr;
}

// Null for a vehicle without cargo, which the callers treat as having no entries.
TUnit_List* Cargo_Units(TSpace_Object& Vehicle) {
  TCargo* Cargo = Vehicle.Get_Cargo();
  return Cargo ? Cargo->Get_Units() : nullptr;
}

}  // namespace

TDlg_Units_Transfer::TDlg_Units_Transfer(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Launch / Recover Units");
  Set_Button(1, Move_One_Id, "Move One", false, true, false, false);
  Set_Button(2, Move_Five_Id, "Move Five", false, true, false, false);
  Set_Button(3, Move_Ten_Id, "Move Ten", false, true, false, false);
  Set_Button(4, Move_All_Id, "Move All", false, true, false, true);
  // Flag 0 means no launch record is in force: launches then start from a default budget, and the
  // allowance lines show the vehicle's own rates.
  Launch_Record.Flag = 0;

  Units_List = new TOrqList(this);
  Units_List->setGeometry(Two_Lists::Right_X, Two_Lists::Top, Two_Lists::Right_Width, Two_Lists::Height);
  Units_List->Set_Row_Height(36);
  Units_List->Set_On_Draw_Cell(
      [this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) { Draw_Unit_Row(Row, Rect); });
  Units_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    Unit_Click(Units_List->Row_At(X, Y), Button);
  });
  Units_List->Set_Count(0);

  Vehicles_List = new TOrqOptionItemList(this);
  Vehicles_List->setGeometry(Two_Lists::Left_X, Two_Lists::Top, Two_Lists::Left_Width, Two_Lists::Height);
  Vehicles_List->Option_Row_Height = 74;
  // The callback's argument is ignored; the handler needs the row, not the id.
  Vehicles_List->On_Item_Click = [this](int32_t) { Vehicle_Item_Click(Vehicles_List->Get_Selected_Row()); };
  Vehicles_List->On_Draw_Item = [this](TCanvas& C, int32_t, int32_t, int32_t Text_X, int32_t Id, int32_t Index,
                                       bool Hovered, bool Is_Option) {
    // The list counts Index from 1, while Draw_Vehicle_Row takes a row counted from 0.
    Draw_Vehicle_Row(C, Text_X, Index - 1, Id, Hovered, Is_Option);
  };

  // The amount this player moved last; a stored value without a tab moves all.
  if (const TEmpire_Options* Options = Current_Options()) {
    const int32_t Stored = Options->Dialog_State[Dialog_State_Launch_Page];
    Set_Selected_Tab(Stored >= Move_One_Id && Stored <= Move_All_Id ? Stored : 0);
  }
}

TDlg_Units_Transfer::~TDlg_Units_Transfer() {
  // Writes the same slot the constructor reads, so the next dialog opens with this amount.
  Store_Dialog_View(Dialog_State_Launch_Page, Get_Selected_Tab());
}

// The location is stored before the fills because both search by it.
void TDlg_Units_Transfer::Set_Location(uint8_t System, uint8_t Sector) {
  Location_System = System;
  Location_Sector = Sector;
  Fill_Both();
}

int32_t TDlg_Units_Transfer::Get_Amount() const {
  switch (Get_Selected_Tab()) {
    case Move_One_Id: return 1;
    case Move_Five_Id: return 5;
    case Move_Ten_Id: return 10;
    // 0 stands for all units, both for the Move All tab and for no selected tab.
    default: return 0;
  }
}

TSpace_Object* TDlg_Units_Transfer::Object(uint16_t Id) const {
  return Object_List && Id != 0 ? Object_List->Get_Object(Id) : nullptr;
}

void TDlg_Units_Transfer::Fill_Units_List() {
  Group_Ids.Clear();
  Group_Entries.Clear();
  // With given vehicles the sector is not searched, and Location_Groups keeps its contents. The
  // same list is handed to the launch and recover calls.
  if (Given_Vehicles.Count() == 0) {
    Location_Groups.Clear();
    if (TSystem* Here = System_List().Get_System(Location_System))
      Here->Get_Empire_Unit_Groups_In_Sector(Location_Sector, Current_Player, Location_Groups);
  }
  // Makes one row per entry of each group. Groups with 3 and 2 entries give five rows with entry
  // numbers 1, 2, 3, 1, 2, so row 3, counted from 0, is the second group's first entry.
  for (int32_t N = 1; N <= Location_Groups.Count(); ++N) {
    TSpace_Object* Group = Object(Location_Groups.Get(N));
    TUnit_List* Units = Group && Group->Is_Group() ? Group->Get_Units() : nullptr;
    for (int32_t K = 1; Units && K <= Units->Count(); ++K) {
      Group_Ids.Add(Group->Id);
      Group_Entries.Add(static_cast<uint16_t>(K));
    }
  }
  Units_List->Set_Count_Keep(Group_Ids.Count());
}

// Ownership is tested only for vehicles found in the sector; given ones are accepted whoever owns
// them. Cargo room is required in both cases. A colony then passes without any launch ability,
// while a ship needs at least one of the four.
bool TDlg_Units_Transfer::Is_Launcher(TSpace_Object& Candidate) const {
  if (Given_Vehicles.Count() == 0 && Candidate.Get_Owner() != Current_Player) return false;
  if (!Candidate.Is_Ship_Or_Colony() || Candidate.Get_Cargo_Capacity() <= 0) return false;
  if (Candidate.Is_Colonized()) return true;
  const TAbilities_Base* Abilities = Candidate.Get_Abilities();
  return Abilities && (Abilities->Can_Launch_Fighters() || Abilities->Can_Launch_Satellites() ||
                       Abilities->Can_Lay_Mines() || Abilities->Can_Launch_Drones());
}

void TDlg_Units_Transfer::Fill_Vehicles_List() {
  // The selection follows the vehicle, not its row: a launch that empties
  // an entry moves the rows below it up.
  const int32_t Selected = Vehicles_List->Get_Selected_Id();
  // Selection and scroll position are both read before Clear empties the list.
  const int32_t Top = Vehicles_List->Get_Top_Row();
  Vehicles_List->Clear();
  Vehicle_Ids.Clear();
  TWordList Candidates;
  if (Given_Vehicles.Count() > 0) {
    Candidates.Assign(Given_Vehicles);
  } else if (TSystem* Here = System_List().Get_System(Location_System)) {
    Here->Get_Objects_In_Sector(Location_Sector, Candidates);
  }
  int32_t Select_Row = 0;
  for (int32_t N = 1; N <= Candidates.Count(); ++N) {
    TSpace_Object* Vehicle = Object(Candidates.Get(N));
    if (!Vehicle || !Is_Launcher(*Vehicle)) continue;
    Vehicles_List->Add_Option(Vehicle->Id);
    // Headings and entries alike add an id here, so Vehicle_Ids matches the list row for row and a
    // click on either finds its vehicle.
    Vehicle_Ids.Add(Vehicle->Id);
    // The first launcher is the fallback, and a later match with the old selection replaces it. If
    // the first vehicle has two entries and the second was selected, the value goes from 1 to 4.
    // It stays 0 when there are no launchers.
    if (Select_Row == 0 || Vehicle->Id == Selected) Select_Row = Vehicles_List->Get_Count();
    if (TUnit_List* Units = Cargo_Units(*Vehicle)) {
      for (int32_t K = 1; K <= Units->Count(); ++K) {
        Vehicles_List->Add_Item(K);
        Vehicle_Ids.Add(Vehicle->Id);
      }
    }
  }
  Vehicles_List->Set_Option_Heights();
  Vehicles_List->Set_Selected(Select_Row);
  // Keeps the old scroll position unless the list became too short: top row 9 with 5 rows left
  // becomes 4, and an empty list gives 0.
  Vehicles_List->Set_Top_Row(std::min(Top, std::max(0, Vehicles_List->Get_Count() - 1)));
  Vehicles_List->Repaint_List();
}

void TDlg_Units_Transfer::Fill_Both() {
  Fill_Units_List();
  Fill_Vehicles_List();
}

void TDlg_Units_Transfer::Vehicle_Item_Click(int32_t Row) {
  if (!Object_List || Row < 0 || Row >= Vehicle_Ids.Count()) return;
  TSpace_Object* Vehicle = Object(Vehicle_Ids.Get(Row + 1));
  if (!Vehicle || Vehicles_List->Option_Bits.Get_Bit(Row)) return;  // a heading only selects
  // For an entry row the id is its position in the vehicle's cargo, as added by
  // Fill_Vehicles_List. Ids counts from 1, while the option bits tested above count from 0.
  const int32_t Entry = Vehicles_List->Ids.Get(Row + 1);
  // A launch record in force limits the launch by what it still allows.
  Launch_Budget Budget = Launch_Record.Flag != 0 ? Budget_Of(Launch_Record) : Launch_Budget{};
  bool Warned = false;
  Launch_Cargo_Units(Vehicle->Id, Entry, Get_Amount(), *Object_List, &Location_Groups, Location_System,
                     Location_Sector, 0, true, Budget, false, Combat_Mode, Warned,
                     Object_List->Count_Empire_Units_In_Space(Vehicle->Get_Owner()));
  // Brings the budget back into the record after the launch, so that the next click and the
  // allowance lines take this launch into account.
  if (Launch_Record.Flag != 0) Take_Back(Launch_Record, Budget);
  Fill_Both();
}

void TDlg_Units_Transfer::Unit_Click(int32_t Row, TMouse_Button Button) {
  if (Button != TMouse_Button::Left || !Object_List || Row < 0 || Row >= Group_Ids.Count()) return;
  // Units need a vehicle to go into; id 0 means none is selected, and the click is ignored.
  const uint16_t Carrier = static_cast<uint16_t>(Vehicles_List->Get_Selected_Id());
  if (Carrier == 0) return;
  bool Warned = false;
  // Recovering uses no budget, so the launch record stays as it was.
  Recover_Group_Units(Group_Ids.Get(Row + 1), Group_Entries.Get(Row + 1), Carrier, Get_Amount(), *Object_List,
                      &Location_Groups, Location_System, Location_Sector, 0, true, Combat_Mode, Warned);
  Fill_Both();
}

// --- painting ----------------------------------------------------------------------------------------

std::string TDlg_Units_Transfer::Launch_Line(TSpace_Object& Vehicle, int32_t Kind) const {
  // The clamp keeps a kind outside 0 to 3 within the table. The record's counts below must stay in
  // the same order as Kind_Types.
  const uint8_t Type = Kind_Types[std::clamp(Kind, 0, 3)];
  const std::string Name = Get_Vehicle_Type_Name(Type) + "s";
  if (Launch_Record.Flag != 0) {
    const std::pair<int32_t, int32_t> Counts[4] = {
        {Launch_Record.Fighters_Capacity, Launch_Record.Fighters_Launched},
        {Launch_Record.Satellites_Capacity, Launch_Record.Satellites_Launched},
        {Launch_Record.Mines_Capacity, Launch_Record.Mines_Launched},
        {Launch_Record.Drones_Capacity, Launch_Record.Drones_Launched}};
    const auto [Capacity, Launched] = Counts[std::clamp(Kind, 0, 3)];
    // With a record only the remainder is shown: capacity 10 with 4 launched gives 6. The maximum
    // stops it from going below 0.
    return std::to_string(std::max(0, Capacity - Launched)) + " " + Name;
  }
  // Colonies have no launch rate to read, so their lines count down from this fixed number.
  int32_t Capacity = 1000;
  if (!Vehicle.Is_Colonized()) {
    const TAbilities_Base* A = Vehicle.Get_Abilities();
    Capacity = !A                               ? 0
               : Type == Vehicle_Type_Fighter   ? A->Get_Fighter_Launch_Rate()
               : Type == Vehicle_Type_Satellite ? A->Get_Satellite_Launch_Rate()
               : Type == Vehicle_Type_Mine      ? A->Get_Mine_Launch_Rate()
                                                : A->Get_Drone_Launch_Rate();
  }
  const int32_t Used = Capacity != 0 ? Get_Launched(Vehicle.Id, Type) : 0;
  // A rate of 5 with 2 launched reads 3/5. If 7 were launched, the total rises to 7 and the line
  // reads 0/7 instead of going negative. A rate of 0 skips the launched count and reads 0/0.
  const int32_t Most = std::max(Capacity, Used);
  return std::to_string(Most - Used) + "/" + std::to_string(Most) + " " + Name;
}

void TDlg_Units_Transfer::Draw_Vehicle_Row(TCanvas& C, int32_t Text_X, int32_t Row, int32_t Id, bool Hovered,
                                           bool Is_Option) {
  TSpace_Object* Vehicle = Row >= 0 && Row < Vehicle_Ids.Count() ? Object(Vehicle_Ids.Get(Row + 1)) : nullptr;
  if (!Vehicle) return;
  C.Brush.Style = TBrush_Style::Clear;
  if (!Is_Option) {
    // For an entry row Id is the position in the cargo. It is looked up at each draw, and nothing
    // is drawn if the entry no longer exists.
    TUnit_List* Units = Cargo_Units(*Vehicle);
    const TUnit* Entry = Units ? Units->Get_Unit(Id) : nullptr;
    if (!Entry) return;
    Entry->Draw(&C, Text_X, 0, Hovered);
    Set_Medium_Font(C.Font);
    C.Text_Out(Text_X + 40, 10, Entry->Get_Name());
    return;
  }
  Vehicle->Draw(&C, Text_X, 0, true, 0, false, Current_Player, false);
  Set_Medium_Font(C.Font);
  C.Text_Out(Text_X + 40, 0, Vehicle->Get_Name());
  Set_Small_Font(C.Font);
  C.Font.Colour = 0xA0A0A0;
  C.Text_Out(Text_X + 44, 14, "Can Launch: ");
  // The four lines start at 26, 38, 50 and 62, so the last one ends within the 74 pixel heading
  // row set in the constructor. A fifth line would need a taller row.
  for (int32_t Kind = 0; Kind < 4; ++Kind) C.Text_Out(Text_X + 48, 26 + 12 * Kind, Launch_Line(*Vehicle, Kind));
}

void TDlg_Units_Transfer::Draw_Unit_Row(int32_t Row, const TRect& Rect) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  // The row is composed in a bitmap of its own and copied over in one step, so half-drawn states
  // don't show on screen.
  TBitmap Picture(Rect.Width(), Rect.Height());
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  // A row without data still gets its black background, which covers whatever was drawn there
  // before.
  const bool Valid = Row >= 0 && Row < Group_Ids.Count();
  const bool Hovered = Valid && Row == Units_List->Get_Row_Over();
  // Drawn before the unit and its name so that both lie over the grid.
  if (Hovered && Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  TSpace_Object* Group = Valid ? Object(Group_Ids.Get(Row + 1)) : nullptr;
  TUnit_List* Units = Group ? Group->Get_Units() : nullptr;
  if (const TUnit* Entry = Units ? Units->Get_Unit(Group_Entries.Get(Row + 1)) : nullptr) {
    Entry->Draw(&C, 0, 0, Hovered);
    C.Brush.Style = TBrush_Style::Clear;
    Set_Medium_Font(C.Font);
    C.Text_Out(40, 10, Entry->Get_Name());
  }
  Units_List->Get_Canvas().Copy_Rect(Rect, C, TRect{0, 0, Rect.Width(), Rect.Height()});
}

void TDlg_Units_Transfer::Paint_Contents() {
  Two_Lists::Paint_Labels(Canvas(), "Vehicles in sector", "Units in sector", "(click item to launch it into space)",
                          "(click item to recover it into selected vehicle)");
}
