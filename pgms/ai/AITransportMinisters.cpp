#include "ai/AITransportMinisters.h"

void Run_Troops_Minister(uint8_t) {}
void Run_Transports_Minister(uint8_t) {}
void Run_Carriers_Minister(uint8_t) {}
void Run_Space_Yard_Ships_Minister(uint8_t) {}
