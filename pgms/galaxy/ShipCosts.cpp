#include "galaxy/ShipCosts.h"

#include <algorithm>

#include "foundation/GameSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"

TResource_Amounts Get_Ship_Scrap_Value(const TSpace_Object& Ship) {
  TResource_Amounts Amounts{0, 0, 0};
  const TVehicle_Design* Design = Ship.Get_Design();
  if (!Design) return Amounts;
  int32_t Percent = Current_Game_Settings().Scrap_Ship_Percent_Returned;
  if (TSystem* System = Ship.System != 0 ? System_List().Get_System(Ship.System) : nullptr)
    Percent = std::max(Percent, Get_Max_Resource_Reclamation(*System, Ship.Get_Owner(), Ship.Sector));
  Design->Get_Cost_Percent(Percent, Amounts);
  return Amounts;
}
