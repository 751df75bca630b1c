#pragma once
// What a ship or base is worth and costs. The ship class answers its own
// price questions through these functions.
#include <cstdint>
#include <functional>

#include "foundation/LinkTable.h"
#include "galaxy/SpaceObject.h"

// --- what the prices ask of the system figures -------------------------------------
// Until the system figures are built the quiet default answers 0 (no
// object of the empire reclaims more than the game setting).
struct TShip_Cost_Links {
  // TSystem.Get_Max_Resource_Reclamation (empire, sector) of a system.
  std::function<int32_t(uint8_t System, uint8_t Empire, uint8_t Sector)> Get_Max_Resource_Reclamation;

  static TShip_Cost_Links Quiet();
};

inline TShip_Cost_Links& Ship_Cost_Links() { return Links_Of<TShip_Cost_Links>(); }
using TScoped_Ship_Cost_Links = TScoped_Links<TShip_Cost_Links>;

// The three resources scrapping the ship gives back: its design's cost at
// the "Scrap Ship Percent Returned" setting, or at the owner's best
// Resource Reclamation in the ship's sector when that is larger. Zeros
// without a design.
TResource_Amounts Get_Ship_Scrap_Value(const TSpace_Object& Ship);
