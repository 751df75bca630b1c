#pragma once
// The resupply, repair, scrap and retrofit ministers.
#include <cstdint>

void Run_Resupply_Minister(uint8_t Player);
void Run_Repair_Minister(uint8_t Player);
void Run_Scrap_Minister(uint8_t Player);
void Run_Retrofit_Minister(uint8_t Player);
