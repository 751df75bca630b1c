#include "ai/AIPurchasing.h"

void Run_Ship_Construction_Minister(uint8_t) {}
