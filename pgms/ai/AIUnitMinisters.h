#pragma once
// The mines, satellites and drones minister.
#include <cstdint>

void Run_Mines_Satellites_Drones_Minister(uint8_t Player);
