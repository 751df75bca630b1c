#include "ai/AIPoliticsMinister.h"

void Run_Politics_Minister(uint8_t) {}
