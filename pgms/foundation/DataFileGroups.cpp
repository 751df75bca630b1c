/*
 * Maps a group number to the loader of that group, empties all the groups in one call, and
 * installs or removes the fonts and cursors. No state is kept here: the modules called hold their
 * own data, and the caller picks the group and handles a false result. Installing fonts and
 * cursors needs Path_Settings to exist first, otherwise nothing is installed.
 */
#include "foundation/DataFileGroups.h"

#include <string>

#include "ai/AIScripts.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Cultures.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/HappinessTypes.h"
#include "foundation/IntelProjects.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/UnitLaunching.h"
#include "platform/Cursors.h"
#include "platform/Fonts.h"
#include "turns/RandomEvents.h"

// A false from one group's loader is passed on unchanged and does not block a later call for
// another group.
bool Load_Data_File_Group(int32_t Group) {
  switch (Group) {
    case 1: return Load_Planet_Sizes();
    case 2: return Load_Tech_Areas();
    case 3: return Load_Intel_Projects();
    case 4: return Load_Sector_Types();
    case 5: return Load_Component_Enhancements();
    case 6: return Load_Components();
    case 7: return Load_Facilities();
    case 8: return Load_Vehicle_Sizes();
    case 9: return Load_Racial_Traits();
    case 10: return Load_Event_Types();
    case 11: return Load_Cultures();
    case 12: return Load_Formations();
    case 13: return Load_Default_AI_Lists();
    case 14: return Load_Happiness_Types();
    // The outcome of this call is not tested, so the group counts as loaded whenever the call
    // returns.
    case 15: Create_Launch_Records(); return true;
    default: return true;
  }
}

// Follows the case order of Load_Data_File_Group; a group added there needs its clearing call
// here.
void Free_All_Data_Files() {
  Clear_Planet_Sizes();
  Clear_Tech_Areas();
  Clear_Intel_Projects();
  Clear_Sector_Types();
  Clear_Component_Enhancements();
  Clear_Components();
  Clear_Facilities();
  Clear_Vehicle_Sizes();
  Free_Racial_Traits();
  Clear_Event_Types();
  Free_Cultures();
  Free_Formations();
  Clear_Default_AI_Lists();
  Free_Happiness_Types();
  Free_Launch_Records();
}

void Load_Fonts_And_Cursors() {
  if (!Path_Settings) return;
  // Resolve_File rewrites its argument in place, so the path is copied first and the copy
  // returned.
  const TPath_Resolver Resolve = [](const std::string& Path) {
    std::string Resolved = Path;
    Path_Settings->Resolve_File(Resolved);
    return Resolved;
  };
  Load_Game_Fonts(Path_Settings->Get_Fonts_Folder(), Resolve);
  Load_Game_Cursors(Path_Settings->Get_Game_Pictures_Folder(), Resolve);
}

// The platform removes each font by the handle its installation gave, so
// a font installed from the mod folder goes as surely as one of our own.
void Unload_Fonts() { Unload_Game_Fonts(); }
