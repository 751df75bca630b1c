#pragma once
// The ship construction minister: what the empire buys within the turn's
// budget. Vehicles come from the vehicle purchase script of the empire's AI
// state, each on the queue that finishes it soonest; then units for full
// colonies from the unit purchase script.
#include <array>
#include <cstdint>

#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"

class TConstruction_Queue;
class TConstruction_Queue_Item;

void Run_Ship_Construction_Minister(uint8_t Player);
// The unit purchase, run at the end of the minister.
void Run_Ship_Construction_Units(uint8_t Player);

// How many of the item's design the queue completes in one turn, at least 1
// (always 1 for a design that is no unit or is a recon satellite). A unit
// that never needs more than one turn gives 65534, the most a queue item
// one larger can hold.
int32_t Count_Items_Buildable_In_One_Turn(const TConstruction_Queue_Item& Item, const TConstruction_Queue& Queue);

// The inner steps, open to the tests.
// The turn's budget: production (times the computer bonus for a computer
// empire) plus trade and tribute, less maintenance and what the colonies'
// queues spend this turn.
TResource_Amounts AI_Purchase_Budget(uint8_t Player);
void Remove_Obsolete_AI_Queue_Items(uint8_t Player);
// The design of the next entry of the vehicle purchase script to buy after
// Position (which follows the walk), 0 when none.
uint16_t Choose_AI_Vehicle_Purchase(uint8_t Player, const TDesign_Type_Counts& Totals,
                                    const TDesign_Type_Counts& Queued, int32_t& Position);
bool AI_Unit_Has_Build_Site(uint8_t Player, uint16_t Design_Id);
// Satellites, troops, drones and weapon platforms are built only at colonies.
bool Unit_Needs_Colony(uint8_t Vehicle_Type);
uint16_t Choose_AI_Colony_Ship_Type(uint8_t Player, const TDesign_Type_Counts& Queued);
// The queue object that takes the item (0 when none) and its turns to
// finish; 9999 turns when the empire has no queue object.
int32_t Choose_AI_Build_Queue(uint8_t Player, const TConstruction_Queue_Item& Item, uint16_t& Object_Id);
int32_t Choose_AI_Defense_Base_Site(uint8_t Player, uint16_t& Object_Id);
