/*
 * Returns the game's global state to its starting values and stamps it with a freshly drawn random
 * id.
 */
#include "turns/GameReset.h"

#include <sodium.h>

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "turns/RandomEvents.h"

int32_t New_Game_Id() {
  // A repeated sodium_init returns 1, so only a negative result counts as failure.
  if (sodium_init() < 0) throw Exception("Unable to draw a game id");
  // The draw is 0..999999998; adding 1 keeps 0 out and still fits int32_t.
  return static_cast<int32_t>(randombytes_uniform(static_cast<uint32_t>(Max_Game_Id)) + 1);
}

void Clear_Game(bool With_Options) {
  Vehicle_Designs.Clear();
  Reset_Space_Object_List();
  Reset_External_Events();
  if (With_Options) Reset_Game_Options();
  // Set after the optional reset, so the new id stands either way.
  Game_Options().Game_Id = New_Game_Id();
  Reset_System_List();
  Reset_Empires();
  Empire_Count = 0;
  Victory_Conditions().Set_Defaults();
  Game_Date = 24000;
  Turn_Counter = 367;
}
