#include "ai/AIPatrolMinisters.h"

void Run_Exploration_Minister(uint8_t) {}
void Run_Defense_Minister(uint8_t) {}
void Run_Patrol_Minister(uint8_t) {}
