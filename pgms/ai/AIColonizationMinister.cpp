#include "ai/AIColonizationMinister.h"

void Run_Colonization_Minister(uint8_t) {}
