#pragma once
// The ship construction minister: what the empire buys within the turn's budget.
#include <cstdint>

void Run_Ship_Construction_Minister(uint8_t Player);
