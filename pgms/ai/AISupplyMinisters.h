#pragma once
// The resupply, repair, scrap and retrofit ministers: ships that cannot
// reach supply on what they carry go to resupply, badly damaged ones to a
// space yard, old ones are refitted to the newest design of their kind, and
// while maintenance is too high the ship of the oldest design is scrapped;
// every tenth date facilities that became useless are scrapped as well.
#include <cstdint>

void Run_Resupply_Minister(uint8_t Player);
void Run_Repair_Minister(uint8_t Player);
void Run_Scrap_Minister(uint8_t Player);
void Run_Retrofit_Minister(uint8_t Player);
// The ship may be refitted by the ministers now.
bool Can_Retrofit_AI_Ship(uint8_t Player, uint16_t Ship_Id);
