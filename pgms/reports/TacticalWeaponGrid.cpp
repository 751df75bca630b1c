/*
 * Mirrors the weapon slot's state into a visible component grid. Each override first lets the base
 * class update its own record and then passes the change to the grid, if Place has made one.
 * Without a grid the calls still keep the record current.
 */
#include "reports/TacticalWeaponGrid.h"

#include "reports/OrqComponentGrid.h"

// An earlier grid is deleted and replaced. The new one is not filled from the record, so Load has
// to follow for the weapons to appear.
void TTactical_Report_Weapon_Grid::Place(QWidget* Owner, const TRect& Area) {
  delete Grid;
  Grid = new TOrqComponentGrid(Owner);
  Grid->setGeometry(Area.Left, Area.Top, Area.Width(), Area.Height());
  // The player ticks and unticks the weapons to fire.
  Grid->Selection_Mode = true;
  Grid->Set_Shown(true);
}

void TTactical_Report_Weapon_Grid::Clear() {
  TTactical_Weapon_Grid::Clear();
  if (Grid) Grid->Set_Components(nullptr, nullptr, false, nullptr, nullptr);
}

void TTactical_Report_Weapon_Grid::Load(const TWordList& New_Components, const TWordList& New_Enhancements,
                                        const std::vector<bool>& New_Destroyed, const TbyteList& Reloads) {
  TTactical_Weapon_Grid::Load(New_Components, New_Enhancements, New_Destroyed, Reloads);
  if (!Grid) return;
  // Mounts are kept as bytes by the grid; a mount number past 255 names none.
  TbyteList Mounts;
  // Mount 300 becomes 0 here, where a plain cast would turn it into mount 44.
  for (int32_t I = 1; I <= New_Enhancements.Count(); ++I) {
    const uint16_t Mount = New_Enhancements.Get(I);
    Mounts.Add(static_cast<uint8_t>(Mount <= 255 ? Mount : 0));
  }
  while (Mounts.Count() < New_Components.Count()) Mounts.Add(0);
  // Bits count from 0 and the lists from 1, so bit 0 belongs to component 1. Components beyond the
  // end of New_Destroyed count as intact, and those beyond Reloads get mark 0.
  TBitList Destroyed;
  Destroyed.Set_Size(New_Components.Count());
  for (int32_t I = 0; I < New_Components.Count(); ++I)
    Destroyed.Set_Bit(I, static_cast<size_t>(I) < New_Destroyed.size() && New_Destroyed[static_cast<size_t>(I)]);
  TbyteList Marks;
  for (int32_t I = 1; I <= New_Components.Count(); ++I) Marks.Add(I <= Reloads.Count() ? Reloads.Get(I) : 0);
  Grid->Set_Components(&New_Components, &Mounts, false, &Marks, &Destroyed);
  Grid->Set_All_Selected(false);
}

void TTactical_Report_Weapon_Grid::Select(int32_t Mount, bool On) {
  TTactical_Weapon_Grid::Select(Mount, On);
  if (Grid) Grid->Set_Item_Selected(Mount, On);
}

void TTactical_Report_Weapon_Grid::Set_Mark_Counts(const TWordList& Mounts, uint8_t Count) {
  TTactical_Weapon_Grid::Set_Mark_Counts(Mounts, Count);
  if (!Grid) return;
  // Numbers outside 1 to the grid's count are dropped for the display, while the base record has
  // received the full list.
  TWordList Within;
  for (int32_t I = 1; I <= Mounts.Count(); ++I)
    if (Mounts.Get(I) >= 1 && Mounts.Get(I) <= Grid->Get_Count()) Within.Add(Mounts.Get(I));
  Grid->Set_Mark_Counts(Within, Count);
}

void TTactical_Report_Weapon_Grid::Show_Chances(const TbyteList& New_Chances) {
  TTactical_Weapon_Grid::Show_Chances(New_Chances);
  // An empty list is passed as null, which stands for no percentages.
  if (Grid) Grid->Set_Percentages(New_Chances.Count() > 0 ? &New_Chances : nullptr);
}

void TTactical_Report_Weapon_Grid::Redraw() {
  TTactical_Weapon_Grid::Redraw();
  if (Grid) Grid->Redraw();
}

void TTactical_Report_Weapon_Grid::Page(bool Back) {
  TTactical_Weapon_Grid::Page(Back);
  if (Grid) Grid->Scroll_Page(Back, !Back);
}
