#pragma once
// Automatic design creation.
#include <cstdint>

void Run_Design_Minister(uint8_t Player);
