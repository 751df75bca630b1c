/*
 * Shows facilities, cargo or units from private copies of the caller's lists. A load clears the
 * cells, builds the new copy, swaps it in, lays out and redraws, with Busy turning away nested
 * loads. The base layout asks Item_Count how many items there are and Cell_Id_Of_Item what to
 * store in a cell, and that stored number is what painting and clicking receive. The cargo grid
 * holds both a cargo and a unit list, and Unit_List_Mode decides which of them these methods
 * consult.
 */
#include "reports/OrqFacilityGrid.h"

#include "empires/FacilityStorageList.h"
#include "foundation/Facilities.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitList.h"
#include "interface/DialogLaunchers.h"
#include "interface/InterfaceFonts.h"

namespace {
// The components sheet's picture of a damaged facility.
constexpr int32_t Damaged_Facility_Picture = 288;
}  // namespace

// --- TOrqFacilityGrid ----------------------------------------------------------------

TOrqFacilityGrid::TOrqFacilityGrid(QWidget* Owner) : TOrq_Picture_Grid(Owner) {
  // The loads below do not reset First_Shown; this flag makes Lay_Out hold it within the new list
  // instead.
  Hold_First_Shown = true;
  OnPaintItem = [this](TCanvas& Canvas, int32_t, int32_t, const TRect& R, int32_t, int32_t Item, bool Masked) {
    Paint_Item(Canvas, R, Item, Masked);
  };
  OnButtonDown = [this](TMouse_Button Button, int32_t Item) {
    if (Button == TMouse_Button::Right && Facilities) Launch::Show_Facility_Report(parentWidget(), Get_Facility_Of_Item(Item));
  };
}

TOrqFacilityGrid::~TOrqFacilityGrid() = default;

void TOrqFacilityGrid::Set_Facilities(const TFacility_Storage_List* List, void* New_Owner, bool Damaged_Shown) {
  if (Busy) return;
  Busy = true;
  // With a null list Lay_Out is skipped, so this clearing is what empties the cells.
  Clear_Cells();
  // The copy is made before the old one goes: a refresh may hand back the
  // grid's own list.
  std::unique_ptr<TFacility_Storage_List> Copy;
  if (List) {
    Copy = std::make_unique<TFacility_Storage_List>(New_Owner);
    Copy->Assign(*List);
  }
  Facilities = std::move(Copy);
  Owner_Object = New_Owner;
  if (Facilities) {
    Show_Damaged = Damaged_Shown;
    // Item_Count reads Facilities, so the layout has to come after the swap.
    Lay_Out();
  }
  Redraw();
  Busy = false;
}

int32_t TOrqFacilityGrid::Item_Count() const { return Facilities ? Facilities->Get_Total_Count() : 0; }

uint16_t TOrqFacilityGrid::Get_Facility_Of_Item(int32_t N) const {
  return Facilities ? Facilities->Get_Facility_At(N) : 0;
}

// A damaged item gets the damaged picture in place of its type's picture, but only while
// Show_Damaged is on. A type that is not found draws nothing.
void TOrqFacilityGrid::Paint_Item(TCanvas& Canvas, const TRect& R, int32_t Item, bool Masked) {
  if (!Facilities || Item <= 0) return;
  Set_Medium_Font(Canvas.Font);
  if (Show_Damaged && Facilities->Is_Damaged_At(Item)) {
    ::Draw_Component_Picture(&Canvas, R.Left, R.Top, Masked, Damaged_Facility_Picture);
  } else if (const TFacility* Facility = Facility_Types.Find(Facilities->Get_Facility_At(Item))) {
    Facility->Draw_Picture(&Canvas, R.Left, R.Top, Masked);
  }
}

// --- TOrqCargoGrid ---------------------------------------------------------------------

TOrqCargoGrid::TOrqCargoGrid(QWidget* Owner)
    : TOrq_Picture_Grid(Owner), Cargo(std::make_unique<TCargo>()), Units(std::make_unique<TUnit_List>()) {
  Hold_First_Shown = true;
  OnPaintItem = [this](TCanvas& Canvas, int32_t, int32_t, const TRect& R, int32_t, int32_t Entry, bool Masked) {
    Paint_Item(Canvas, R, Entry, Masked);
  };
  OnButtonDown = [this](TMouse_Button Button, int32_t Entry) { Button_Down(Button, Entry); };
}

TOrqCargoGrid::~TOrqCargoGrid() = default;

// Does not leave unit-list mode: after a Set_Units call the cargo is stored, but the grid goes on
// showing the units.
void TOrqCargoGrid::Set_Cargo(const TCargo* New_Cargo) {
  if (Busy) return;
  Busy = true;
  Clear_Cells();
  auto Copy = std::make_unique<TCargo>();  // made first: the grid's own cargo may come back
  if (New_Cargo) Copy->Assign(*New_Cargo);
  Cargo = std::move(Copy);
  if (New_Cargo) Lay_Out();
  Redraw();
  Busy = false;
}

void TOrqCargoGrid::Set_Units(const TUnit_List* New_Units) {
  // Set before the Busy test, so the mode changes even when the call returns early, and before
  // Lay_Out, whose item count depends on it.
  Unit_List_Mode = true;
  if (Busy) return;
  Busy = true;
  Clear_Cells();
  auto Copy = std::make_unique<TUnit_List>();
  if (New_Units) Copy->Assign(*New_Units);
  Units = std::move(Copy);
  if (New_Units) Lay_Out();
  Redraw();
  Busy = false;
}

// Only the stored copy grows here. The cells and Laid_Out_Count stay as they are until something
// lays the grid out again.
void TOrqCargoGrid::Add_Units(const TUnit_List& More) {
  if (Unit_List_Mode) {
    for (int32_t I = 1; I <= More.Count(); ++I) Units->Add_Copy(*More.Get_Unit(I));
  } else {
    Cargo->Add_Units_From(More);
  }
}

// Has to count by the same rule that Cell_Id_Of_Item maps by, or the layout would ask for items
// that have no entry.
int32_t TOrqCargoGrid::Item_Count() const {
  if (Unit_List_Mode) return Only_Undestroyed ? Units->Count_Live_Entries() : Units->Count();
  return Only_Undestroyed ? Cargo->Get_Live_Item_Count() : Cargo->Get_Item_Count();
}

// Turns the position among live entries into the entry number in the full list. If entry 2 of 3
// holds no live units, item 2 maps to entry 3. Painting and clicks therefore work with entry
// numbers, not item numbers.
int32_t TOrqCargoGrid::Cell_Id_Of_Item(int32_t N) const {
  if (!Only_Undestroyed) return N;
  return Unit_List_Mode ? Units->Find_Live_Entry(N) : Cargo->Find_Live_Item(N);
}

void TOrqCargoGrid::Paint_Item(TCanvas& Canvas, const TRect& R, int32_t Entry, bool Masked) {
  Set_Medium_Font(Canvas.Font);
  if (!Unit_List_Mode) {
    Cargo->Draw_Item(&Canvas, R.Left, R.Top, Masked, Entry);
  } else if (const TUnit* Unit = Units->Get_Unit(Entry)) {
    Unit->Draw(&Canvas, R.Left, R.Top, Masked);
  }
}

// Only the right button does anything; it opens the report of the cargo item or unit, with no
// parent control passed.
void TOrqCargoGrid::Button_Down(TMouse_Button Button, int32_t Entry) {
  if (Button != TMouse_Button::Right) return;
  if (!Unit_List_Mode) {
    Cargo->Show_Item_In_Control(nullptr, Entry);
  } else if (const TUnit* Unit = Units->Get_Unit(Entry)) {
    Unit->Show_Report(nullptr);
  }
}
