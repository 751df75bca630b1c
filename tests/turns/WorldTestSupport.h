#pragma once
// What the tests that load the rule data and play games share: a component
// or hull by its name in the loaded rule data, and every table and list a
// new game fills back to empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "turns/RandomEvents.h"

namespace World_Test {

// The number of the loaded component of that name; a failure and 0 when
// there is none.
inline uint16_t Component_Named(const std::string& Name) {
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N)
    if (Ship_Components[N].Name == Name) return static_cast<uint16_t>(N);
  ADD_FAILURE() << "no component " << Name;
  return 0;
}

// The number of the loaded hull of that name; a failure and 0 when there
// is none.
inline uint16_t Hull_Named(const std::string& Name) {
  for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N)
    if (Vehicle_Sizes[N].Name == Name) return static_cast<uint16_t>(N);
  ADD_FAILURE() << "no hull " << Name;
  return 0;
}

// Every table and list a new game fills, back to empty.
inline void Clear_World() {
  Free_All_Data_Files();
  Reset_Space_Object_List();
  Reset_System_List();
  Reset_Empires();
  Reset_Game_Options();
  Reset_External_Events();
  Reset_Victory_Conditions();
  Vehicle_Designs.Reset();
  Reset_All_Globals();
}

}  // namespace World_Test
