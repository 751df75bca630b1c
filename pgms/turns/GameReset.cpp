#include "turns/GameReset.h"

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "turns/RandomEvents.h"

void Clear_Game(bool With_Options) {
  Vehicle_Designs.Clear();
  Reset_Space_Object_List();
  Reset_External_Events();
  if (With_Options) Reset_Game_Options();
  Reset_System_List();
  Reset_Empires();
  Empire_Count = 0;
  Victory_Conditions().Set_Defaults();
  Game_Date = 24000;
  Turn_Counter = 367;
}
