#include "ai/AIStellarMinister.h"

void Run_Stellar_Manipulation_Minister(uint8_t) {}
