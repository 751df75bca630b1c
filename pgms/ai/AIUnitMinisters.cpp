#include "ai/AIUnitMinisters.h"

void Run_Mines_Satellites_Drones_Minister(uint8_t) {}
