#include "ai/AIFleetsMinister.h"

void Run_Fleets_Minister(uint8_t) {}
