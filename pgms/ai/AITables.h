#pragma once
// The small vocabulary and tests every minister shares: colony-type names,
// the AI design type of a design, the cloaking callbacks the movement phase
// applies to moving groups, chance by AI level, distance scores and the
// repair test.
#include <cstdint>
#include <string>

class TVehicle_Design;

// AI design types that the design rules below assign.
enum : uint16_t {
  AI_Design_Attack_Ship = 1,
  AI_Design_Defense_Ship = 2,
  AI_Design_Population_Transport = 6,
  AI_Design_Cargo_Transport = 36,
};

// "Homeworld" ... "Military Installation" for 1..9; Text is left as it was
// for other numbers.
void Get_Colony_Type_Name(int32_t Number, std::string& Text);
// The last colony type 1..9 whose name is exactly Name ("Imperial Center"
// is the homeworld); 0 for anything else.
int32_t Find_Colony_Type(const std::string& Name);

// Sets the design's AI design type from its abilities and hull.
void Assign_Design_Type(TVehicle_Design& Design);

// Cloaking by the ministers: only objects of a computer empire, or objects
// under minister control whose owner has the Ship Cloaking minister on.
// Both answer 1 (go on) for list walks.
int32_t Auto_Cloak_Object(uint16_t Id);
int32_t Auto_Uncloak_Object(uint16_t Id);

// 60 percent yes at AI difficulty 0, 90 percent at 1, always at any other.
bool AI_Level_Random_Chance(uint8_t Player);
// 1.5 when Player's score is above 1.5 times Other's, else 1.0.
double Score_Advantage_Factor(uint8_t Player, uint8_t Other);
// 1.0, 1.3 or 1.5 by AI difficulty 0, 1, other.
double AI_Difficulty_Factor(uint8_t Player);

// Player may go after the object: its race can live on the object, or its
// treaty with Owner is below Trade (war, non-intercourse, unknown).
bool AI_May_Target_Object(uint8_t Player, uint8_t Owner, uint16_t Id);
bool System_Lacks_Player(uint8_t Player, uint8_t System);

// 10000 less the jumps or the travel distance to Player's home, taken as a
// 16-bit number first (so an unreachable home scores low).
int32_t Object_Home_Distance_Score(uint8_t Player, uint16_t Id);
int32_t System_Home_Distance_Score(uint8_t Player, uint8_t System);
int32_t Object_Path_Score(uint8_t Player, uint16_t Id);
int32_t Location_Path_Score(uint8_t Player, uint8_t System, uint8_t Sector);
inline int32_t System_Home_Distance_Score_Twin(uint8_t Player, uint8_t System) {
  return System_Home_Distance_Score(Player, System);
}
inline int32_t Object_Path_Score_Twin(uint8_t Player, uint16_t Id) { return Object_Path_Score(Player, Id); }
inline int32_t Location_Path_Score_Twin(uint8_t Player, uint8_t System, uint8_t Sector) {
  return Location_Path_Score(Player, System, Sector);
}

// 1 when Player has no colony in System and an enemy empire in play has one.
int32_t Enemy_Present_Without_Us(uint8_t Player, uint8_t System);

// Far over its maintenance limit only warp-point openers may be bought;
// over it, colony ships too; a neutral empire buys no colony ship while it
// sees nothing to colonise.
bool AI_Design_Purchase_Allowed(uint8_t Player, uint16_t Design_Type);
// Over the maintenance limit of the loaded AI settings.
bool Empire_Over_Maintenance(uint8_t Player);
// A fight at this strength ratio is worth it: at least 0.8 (1.0 careful,
// 0.6 at AI difficulty 0), or forced, or the empire mines under 500.
bool AI_Strength_Ratio_Acceptable(uint8_t Player, bool Forced, bool Careful, double Ratio);

// Whether Player's ship Id should go home for repairs.
bool Ship_Needs_Repair(uint8_t Player, uint16_t Id);
