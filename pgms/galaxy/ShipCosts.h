#pragma once
// What a ship or base is worth and costs. The ship class answers its own
// price questions through these functions.
#include "galaxy/SpaceObject.h"

// The three resources scrapping the ship gives back: its design's cost at
// the "Scrap Ship Percent Returned" setting, or at the owner's best
// Resource Reclamation in the ship's sector when that is larger. Zeros
// without a design.
TResource_Amounts Get_Ship_Scrap_Value(const TSpace_Object& Ship);
