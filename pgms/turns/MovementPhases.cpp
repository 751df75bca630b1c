#include "turns/MovementPhases.h"

#include "combat/CombatServices.h"

std::unique_ptr<TCombat_Log> Turn_Combat_Log;

void Run_Movement_Phases(double&, double) {}
void Run_Movement_Day(uint8_t) {}
void Add_Day_Movement() {}
void Check_Location_Combat(uint8_t, uint8_t) {}
void Check_Sector_Combat(uint8_t, uint8_t) {}
std::string Day_Text(uint8_t Day) { return "Day " + std::to_string(Day); }
int32_t Combat_Memory_Count() { return 0; }
