#pragma once
// The colonisation minister.
#include <cstdint>

void Run_Colonization_Minister(uint8_t Player);
