#include "ai/AIStrengthMemo.h"

#include <typeinfo>

#include "foundation/AbilityAggregators.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/UnitList.h"

namespace {

// Whether the ship's strength is its design's: nothing of the ship's own
// (damage, mothballs, abilities, units) enters the figure.
bool Has_Design_Strength(const TShip& Ship) {
  if (!Has_Design_Abilities(Ship)) return false;
  const TUnit_List* Units = Ship.Cargo ? Ship.Cargo->Get_Units() : nullptr;
  return Units == nullptr || Units->Count() == 0;
}

}  // namespace

double TAI_Strength_Memo::Get(const TSpace_Object& Object) {
  // Exactly a ship: a kind derived from it may count strength its own way.
  if (typeid(Object) != typeid(TShip)) return Object.Get_Combat_Strength();
  const TShip& Ship = static_cast<const TShip&>(Object);
  if (!Has_Design_Strength(Ship)) return Ship.Get_Combat_Strength();
  if (Ship.Design_Id >= By_Design.size()) By_Design.resize(Ship.Design_Id + 1u);
  std::optional<double>& Known = By_Design[Ship.Design_Id];
  if (!Known) Known = Ship.Get_Combat_Strength();
  return *Known;
}
