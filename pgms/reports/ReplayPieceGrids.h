#pragma once
// The combat replay's component and cargo grids: one over the other below
// the piece panel, the cargo grid hidden until a piece with units is shown.
#include <cstdint>

#include "interface/CombatReplay.h"

class TOrqComponentGrid;
class TOrqCargoGrid;

class TReplay_Report_Grids : public TReplay_Piece_Grids {
public:
  // The grids become children of Owner (freed with it).
  void Place(QWidget* Owner, const TRect& Area) override;
  void Show_Components(uint16_t Design_Id) override;
  void Show_Units(const TUnit_List& Units) override;
  void Show_Nothing() override;

  TOrqComponentGrid* Components = nullptr;
  TOrqCargoGrid* Cargo = nullptr;
};
