#pragma once
// The mines, satellites and drones minister: mine layers, mine sweepers and
// satellite layers get their errands, colonies launch surplus satellites,
// and drones are launched and sent after enemy ships and colonies. Only
// sweeping goes on once the empire's units in space reach the game's limit.
#include <cstdint>

class TSpace_Object;

void Run_Mines_Satellites_Drones_Minister(uint8_t Player);

namespace AI_Units {

void Order_Mine_Layer(TSpace_Object& Ship);
void Order_Mine_Sweeper(TSpace_Object& Ship);
void Order_Satellite_Layer(TSpace_Object& Ship);
void Launch_AI_Satellites(uint8_t Player);
void Manage_AI_Drones(uint8_t Player);

}  // namespace AI_Units
