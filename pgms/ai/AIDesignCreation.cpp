#include "ai/AIDesignCreation.h"

void Run_Design_Minister(uint8_t) {}
