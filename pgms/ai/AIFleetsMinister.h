#pragma once
// The fleets minister.
#include <cstdint>

void Run_Fleets_Minister(uint8_t Player);
