/*
 * Keeps two grids on the same area of the replay, of which one is seen at a time. Place has to run
 * before the grids can show anything; until then the Show methods do just the base class's part.
 * For units the component grid is emptied and the cargo grid raised over it, while the other two
 * methods hide the cargo grid again.
 */
#include "reports/ReplayPieceGrids.h"

#include "foundation/VehicleDesigns.h"
#include "reports/OrqComponentGrid.h"
#include "reports/OrqFacilityGrid.h"

void TReplay_Report_Grids::Place(QWidget* Owner, const TRect& Area) {
  // On the first call both pointers are null and delete does nothing; a later call removes the old
  // pair before building the new one.
  delete Components;
  delete Cargo;
  Components = new TOrqComponentGrid(Owner);
  Components->setGeometry(Area.Left, Area.Top, Area.Width(), Area.Height());
  Cargo = new TOrqCargoGrid(Owner);
  Cargo->setGeometry(Area.Left, Area.Top, Area.Width(), Area.Height());
  Cargo->Set_Shown(false);
}

void TReplay_Report_Grids::Show_Components(uint16_t Design_Id) {
  TReplay_Piece_Grids::Show_Components(Design_Id);
  // Place creates both grids together, so testing one pointer covers both.
  if (!Components) return;
  const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
  // A design that is not found empties the grid instead of leaving the previous piece's
  // components.
  Components->Set_Components(Design ? &Design->Get_Component_List() : nullptr,
                             Design ? &Design->Get_Mount_List() : nullptr, true, nullptr, nullptr);
  Components->raise();
  Components->Set_Shown(true);
  Cargo->Set_Shown(false);
}

void TReplay_Report_Grids::Show_Units(const TUnit_List& Units) {
  TReplay_Piece_Grids::Show_Units(Units);
  if (!Cargo) return;
  Components->Set_Components(nullptr, nullptr, true, nullptr, nullptr);
  Cargo->Set_Units(&Units);
  Cargo->raise();
  Cargo->Set_Shown(true);
}

void TReplay_Report_Grids::Show_Nothing() {
  TReplay_Piece_Grids::Show_Nothing();
  if (!Components) return;
  Components->Set_Components(nullptr, nullptr, true, nullptr, nullptr);
  Components->Set_Shown(true);
  Cargo->Set_Shown(false);
}
