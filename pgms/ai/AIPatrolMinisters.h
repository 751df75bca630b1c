#pragma once
// The exploration, defense and patrol ministers.
#include <cstdint>

void Run_Exploration_Minister(uint8_t Player);
void Run_Defense_Minister(uint8_t Player);
void Run_Patrol_Minister(uint8_t Player);
