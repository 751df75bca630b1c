#include "ai/AISupplyMinisters.h"

void Run_Resupply_Minister(uint8_t) {}
void Run_Repair_Minister(uint8_t) {}
void Run_Scrap_Minister(uint8_t) {}
void Run_Retrofit_Minister(uint8_t) {}
