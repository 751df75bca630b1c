#pragma once
// The troops, transports, carriers and space yard ship ministers.
#include <cstdint>

void Run_Troops_Minister(uint8_t Player);
void Run_Transports_Minister(uint8_t Player);
void Run_Carriers_Minister(uint8_t Player);
void Run_Space_Yard_Ships_Minister(uint8_t Player);
