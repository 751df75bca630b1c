/*
 * Founds empire 1 through the computer player code, then hands it to a human by clearing its
 * computer control and ministers, and runs the design minister once for its first designs.
 */
#include "ai/QuickStartEmpire.h"

#include "ai/AIComputerPlayers.h"
#include "ai/AIDesignCreation.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/TechAreas.h"
#include "galaxy/StellarObjects.h"

void Create_Quick_Start_Player(uint8_t Difficulty, const std::string& Style) {
  Empires().Free_All();
  Empire_Count = 0;
  Create_Computer_Player(1, Difficulty, false, false, Style);
  // The empire counts from here: research and the design minister pass
  // over players beyond Empire_Count, so its first designs need it.
  Empire_Count = 1;
  if (TEmpire* Player = Empires().Get(1)) {
    Player->Set_Computer_Controlled(false);
    Player->Options->Clear_Orders_On_Enemy = true;
    Player->Options->Clear_Orders_On_Other_Empire = true;
    Player->Ministers->Switch_All_Off();
    // Looks up the tech area that gives the colonize ability for the player's own surface type; 0
    // means none was found, and no level is set.
    const uint16_t Area = Player->Research->Find_Ability_Tech_Area(Get_Colonize_Ability_For_Surface(Player->Surface));
    if (Area != 0) Player->Research->Set_Tech_Level(Area, 1);
    // Settings that are already loaded are kept, even when they came from another style.
    if (!AI_Settings()) Load_AI_Settings(Player->Ministers->Get_Settings_File());
    Run_Design_Minister(1);
  }
  Get_Tech_Area_Names(Game_Options().Allowed_Tech_Areas);
}
