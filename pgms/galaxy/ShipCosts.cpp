#include "galaxy/ShipCosts.h"

#include <algorithm>

#include "foundation/GameSettings.h"
#include "foundation/VehicleDesigns.h"

TShip_Cost_Links TShip_Cost_Links::Quiet() {
  TShip_Cost_Links Links;
  Links.Get_Max_Resource_Reclamation = [](uint8_t, uint8_t, uint8_t) { return 0; };
  return Links;
}

TResource_Amounts Get_Ship_Scrap_Value(const TSpace_Object& Ship) {
  TResource_Amounts Amounts{0, 0, 0};
  const TVehicle_Design* Design = Ship.Get_Design();
  if (!Design) return Amounts;
  int32_t Percent = Current_Game_Settings().Scrap_Ship_Percent_Returned;
  if (Ship.System != 0)
    Percent = std::max(Percent, Link_Of(&TShip_Cost_Links::Get_Max_Resource_Reclamation)(Ship.System, Ship.Get_Owner(),
                                                                                     Ship.Sector));
  Design->Get_Cost_Percent(Percent, Amounts);
  return Amounts;
}
