#pragma once
// The research, intelligence and facility construction ministers, and the two that do nothing.
#include <cstdint>

void Run_Research_Minister(uint8_t Player);
void Run_Intelligence_Minister(uint8_t Player);
void Run_Facility_Construction_Minister(uint8_t Player);
void Run_Expenses_Minister(uint8_t Player);
void Run_Production_Output_Minister(uint8_t Player);
