#pragma once
// The end-of-turn run of an empire's construction queues: each queue spends
// the empire's stores on its top order and, once that is paid for, builds it
// (facilities on a colony, ships and bases into space, units into storage,
// facility upgrades). Queues topped by a spaceport or a resource or supply
// generator run first, so what they produce counts from the next order on.
#include <cstdint>

class TSpace_Object;
class TConstruction_Queue_Item;

// Every construction queue of the player's empire, priority queues first.
void Run_Construction_Queues(uint8_t Player);
// One queue: spend, build when paid for, advance the build mode. The flag
// keeps "Maximum Ships Reached" to one entry per empire run.
void Run_Object_Queue(TSpace_Object& Object, bool& Max_Ships_Reported);
// Builds the item at the object; Count is how many were built. True when
// something was built.
bool Complete_Queue_Item(TSpace_Object& Object, const TConstruction_Queue_Item& Item, int32_t& Count,
                         bool& Max_Ships_Reported);
// Finds cargo room for one unit of the design at or beside the object;
// false (with a log entry) when nothing can hold it.
bool Store_Unit(uint8_t Player, TSpace_Object& Object, uint16_t Design_Id);
