#pragma once
// The politics minister.
#include <cstdint>

void Run_Politics_Minister(uint8_t Player);
