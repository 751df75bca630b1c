#include "ai/AIEnemyDesignAnalysis.h"

void Analyse_Enemy_Designs(uint8_t) {}
