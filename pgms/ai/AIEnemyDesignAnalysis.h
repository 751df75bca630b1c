#pragma once
// What enemy designs can do, noted every twentieth turn.
#include <cstdint>

void Analyse_Enemy_Designs(uint8_t Player);
