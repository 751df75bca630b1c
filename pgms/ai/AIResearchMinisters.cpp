#include "ai/AIResearchMinisters.h"

void Run_Research_Minister(uint8_t) {}
void Run_Intelligence_Minister(uint8_t) {}
void Run_Facility_Construction_Minister(uint8_t) {}
void Run_Expenses_Minister(uint8_t) {}
void Run_Production_Output_Minister(uint8_t) {}
