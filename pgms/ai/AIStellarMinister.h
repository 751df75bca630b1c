#pragma once
// The stellar manipulation minister.
#include <cstdint>

void Run_Stellar_Manipulation_Minister(uint8_t Player);
