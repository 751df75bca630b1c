#pragma once
// The ministers that spend an empire's research points, intelligence points
// and colony build capacity: research keeps the research queue filled from
// the AI research rules, intelligence queues projects against the most
// hated enemy, and facility construction queues one facility at a time on
// colonies with an empty queue (and facility upgrades every fifth date).
// Expenses and production output are ministers that do nothing.
#include <cstdint>

#include "empires/EmpireResearch.h"

struct TColony_Statistics;
class TSpace_Object;

void Run_Research_Minister(uint8_t Player);
void Fill_Research_Queue(uint8_t Player);
bool Research_Queue_Needs_More(uint8_t Player);
void Queue_Mine_Sweeping_Research(uint8_t Player);

void Run_Intelligence_Minister(uint8_t Player);

void Run_Facility_Construction_Minister(uint8_t Player);
// The facility a colony should build next by the last facility record of its
// colony type and the empire's AI state; 0 for none. Statistics are the
// owner's colony figures of the planet's system.
uint16_t Choose_Facility_For_Colony(TSpace_Object& Planet, const TColony_Statistics& Statistics,
                                    const TBest_Facilities& Best);
// A colony without a colony type gets the homeworld type in its empire's
// home system, else the type of its richest resource when one exceeds both others.
void Set_Default_Colony_Type(uint16_t Planet_Id);

void Run_Expenses_Minister(uint8_t Player);
void Run_Production_Output_Minister(uint8_t Player);
