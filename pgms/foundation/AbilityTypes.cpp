/*
 * Turns ability type numbers into the names written in data files and back, and answers fixed
 * yes-or-no questions about particular types. One constant table, indexed by type number, serves
 * both directions of the name lookup, so a name's position is its number. The yes-or-no functions
 * do not consult the table but compare bare numbers. Inserting or moving a name therefore
 * renumbers the types after it and leaves those comparisons pointing at other effects. Nothing
 * here changes at run time, so the functions can be called in any order.
 */
#include "foundation/AbilityTypes.h"

namespace {

// Index = type number; the names are the words the data files use.
const char* const Ability_Type_Names[Max_Ability_Type + 1] = {
    "None",
    "Random",
    "Warp Point - Unstable",
    "Warp Point - Turbulence",
    "Warp Point - Periodic",
    "Warp Point - Ability Required",
    "Star - Unstable",
    "Sector - Sight Obscuration",
    "Sector - Sensor Interference",
    "Sector - Shield Disruption",
    // 10
    "Sector - Damage",
    "Sector - Ability Required",
    "Resource Generation - Minerals",
    "Resource Generation - Organics",
    "Resource Generation - Radioactives",
    "Point Generation - Research",
    "Point Generation - Intelligence",
    "Spaceport",
    "Palace",
    "Supply Generation",
    // 20
    "Planet - Change Minerals Value",
    "Planet - Change Organics Value",
    "Planet - Change Radioactives Value",
    "Planet - Change Conditions",
    "Planet - Change Population Happiness",
    "Planet - Change Ground Defense",
    "Planet - Shield Generation",
    "Shield Generation",
    "Phased Shield Generation",
    "Component Repair",
    // 30
    "Cargo Storage",
    "Drop Troops",
    "Launch/Recover Fighters",
    "Lay Mines",
    "Multiplex Tracking",
    "Combat To Hit Offense Plus",
    "Combat To Hit Defense Plus",
    "Mine Sweeping",
    "Medical Bay",
    "Resupply Pod",
    // 40
    "Movement Bonus",
    "Emissive Armor",
    "Shield Regeneration",
    "Master Computer",
    "Cloak Level",
    "Sensor Level",
    "Emergency Resupply",
    "Emergency Energy",
    "Long Range Scanner",
    "Open Warp Point Distance",
    // 50
    "Create Planet Size",
    "Destroy Planet Size",
    "Boarding Attack",
    "Boarding Defense",
    "Standard Ship Movement",
    "Ship Bridge",
    "Ship Auxiliary Control",
    "Ship Life Support",
    "Ship Crew Quarters",
    "Scanner Jammer",
    // 60
    "Quantum Reactor",
    "Supply Storage",
    "Space Yard",
    "Maximum Population",
    "Resource Storage - Mineral",
    "Resource Storage - Organics",
    "Resource Storage - Radioactives",
    "Resource Gen Modifier Planet - Minerals",
    "Resource Gen Modifier Planet - Organics",
    "Resource Gen Modifier Planet - Radioactives",
    // 70
    "Resource Gen Modifier System - Minerals",
    "Resource Gen Modifier System - Organics",
    "Resource Gen Modifier System - Radioactives",
    "Planet Point Generation Modifier - Research",
    "Planet Point Generation Modifier - Intelligence",
    "System Point Generation Modifier - Research",
    "System Point Generation Modifier - Intelligence",
    "Combat Modifier - System",
    "Damage Modifier - System",
    "Planet Value Change - System",
    // 80
    "Planet Conditions Change - System",
    "Change Bad Event Chance - System",
    "Change Bad Intelligence Chance - System",
    "Change Population Happiness - System",
    "Ship Training",
    "Fleet Training",
    "Modify Reproduction - System",
    "Change Population - System",
    "Plague Prevention - System",
    "Resource Conversion",
    // 90
    "Resource Reclamation",
    "Close Warp Point",
    "Destroy Star",
    "Create Star",
    "Destroy Storm",
    "Create Storm",
    "Self-Destruct",
    "Colonize Planet - Rock",
    "Colonize Planet - Ice",
    "Colonize Planet - Gas",
    // 100
    "Point-Defense",
    "Armor",
    "Launch/Recover Satellites",
    "Remote Resource Generation - Minerals",
    "Remote Resource Generation - Organics",
    "Remote Resource Generation - Radioactives",
    "Armor Regeneration",
    "Shield Generation From Damage",
    "System - Movement Towards Center",
    "System - Movement Random",
    // 110
    "System - Destructive Center",
    "Destroy Nebulae",
    "Create Nebulae",
    "Destroy Black Hole",
    "Create Black Hole",
    "Stop Planet Destroyer",
    "Stop Star Destroyer",
    "Stop Nebulae Creator",
    "Stop Black Hole Creator",
    "Stop Open Warp Point",
    // 120
    "Stop Close Warp Point",
    "Component Destroyed On Use",
    "Ancient Ruins",
    "Ancient Ruins Unique",
    "Combat Best Experience",
    "Combat Movement",
    "Solar Supply Generation",
    "Extra Movement Generation",
    "Planet - Change Atmosphere",
    "Weapons Always Hit",
    // 130
    "Create Constructed Planet",
    "Constructed Planet Requirements",
    "Modified Maintenance Cost",
    "Ship Training - System",
    "Fleet Training - System",
    "Long Range Scanner - System",
    "Solar Resource Generation - Minerals",
    "Solar Resource Generation - Organics",
    "Solar Resource Generation - Radioactives",
    "Reduced Maintenance Cost - System",
    // 140
    "Shield Modifier - System",
    "Combat To Hit Offense Minus",
    "Combat To Hit Defense Minus",
    "Launch Drones",
    "AI Tag 01",
    "AI Tag 02",
    "AI Tag 03",
    "AI Tag 04",
    "AI Tag 05",
    "AI Tag 06",
    // 150
    "AI Tag 07",
    "AI Tag 08",
    "AI Tag 09",
    "AI Tag 10",
    "AI Tag 11",
    "AI Tag 12",
    "AI Tag 13",
    "AI Tag 14",
    "AI Tag 15",
    "AI Tag 16",
    // 160
    "AI Tag 17",
    "AI Tag 18",
    "AI Tag 19",
    "AI Tag 20",
    "Generate Points Minerals",
    "Generate Points Organics",
    "Generate Points Radioactives",
    "Generate Points Research",
    "Generate Points Intelligence",
};

}  // namespace

std::string Get_Ability_Type_Name(int32_t Ability_Type) {
  // The argument is a signed 32-bit number, so both ends are checked before it is used as an
  // index. Type 168 is the last valid slot; -1 and 169 both give the empty string.
  if (Ability_Type < 0 || Ability_Type > Max_Ability_Type) return "";
  return Ability_Type_Names[Ability_Type];
}

// Searches the table from the front and returns the index of the first exact match. The result can
// be passed straight to Get_Ability_Type_Name, which gives the same text back.
uint16_t Ability_Type_From_Name(const std::string& Name) {
  // Starting at 1 leaves out the "None" entry, so that word and an unknown name both end in the 0
  // below. A caller cannot tell the two apart from the result alone.
  for (uint16_t Type = 1; Type <= Max_Ability_Type; ++Type) {
    if (Name == Ability_Type_Names[Type]) return Type;
  }
  return 0;
}

// The relation runs one way: type 46 is superseded by 60, but asking about 60 with 46 as Other
// gives false. A type never supersedes itself.
bool Ability_Type_Superseded_By(int32_t Ability_Type, int32_t Other) {
  // "Weapons Always Hit" (129) leaves nothing for "Combat To Hit Offense Plus" (35) to improve.
  if (Ability_Type == 35) return Other == 129;
  // "Quantum Reactor" (60) stands over both "Emergency Resupply" (46) and "Supply Storage" (61).
  if (Ability_Type == 46 || Ability_Type == 61) return Other == 60;
  return false;
}

bool Is_Emergency_Ability_Type(int32_t Ability_Type) { return Ability_Type == 46 || Ability_Type == 47; }

// Tests the number against a fixed set of ranges, both ends included. A new system-wide type has
// to be added here by hand, since the word "System" in its name is not looked at. Numbers outside
// 0..168 simply match no range and give false.
bool Is_Once_Per_System_Ability_Type(int32_t Ability_Type) {
  const int32_t T = Ability_Type;
  // The gaps are deliberate boundaries between effects: 73 and 74 modify a single planet's points,
  // so they fall between 70..72 and 75..89. Likewise 115, "Stop Planet Destroyer", fails every
  // test and gives false, while 116, "Stop Star Destroyer", gives true.
  return (T >= 17 && T <= 19) || (T >= 70 && T <= 72) || (T >= 75 && T <= 89) || (T >= 116 && T <= 120) ||
         (T >= 133 && T <= 135) || T == 139 || T == 140;
}
