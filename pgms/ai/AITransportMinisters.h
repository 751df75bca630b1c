#pragma once
// The troops, transports, carriers and space yard ship ministers: troop
// transports and carriers are kept loaded, boarding ships parked at supply,
// population moved from crowded colonies to ones with room, medical ships
// sent to plague worlds and mobile space yards to damaged slow ships.
#include <cstdint>

class TSpace_Object;

void Run_Troops_Minister(uint8_t Player);
void Run_Transports_Minister(uint8_t Player);
void Run_Carriers_Minister(uint8_t Player);
void Run_Space_Yard_Ships_Minister(uint8_t Player);

namespace AI_Transports {

bool Is_AI_Troop_Transport(uint8_t Player, TSpace_Object& Ship);
bool Is_AI_Boarding_Ship(uint8_t Player, TSpace_Object& Ship);
bool Is_AI_Carrier(uint8_t Player, TSpace_Object& Ship);
bool Is_AI_Drone_Carrier(uint8_t Player, TSpace_Object& Ship);
bool Is_AI_Population_Transport(uint8_t Player, TSpace_Object& Ship);
bool Is_AI_Medical_Ship(uint8_t Player, TSpace_Object& Ship);
bool Is_AI_Space_Yard_Ship(uint8_t Player, TSpace_Object& Ship);

// Orders the trip to the nearest colony with people to spare; true when
// the ship stands there and was told to load now.
bool Order_Transport_Pickup(uint8_t Player, TSpace_Object& Ship, bool& Orders_Given);
// Orders the trip to the colony with room that has the fewest people;
// always false.
bool Order_Transport_Dropoff(uint8_t Player, TSpace_Object& Ship, bool& Orders_Given);
void Order_Medical_Aid(TSpace_Object& Ship);
// The nearest damaged slow ship of the ministers not at a space yard other
// than the yard ship Yard_Ship itself; false when none.
bool Find_Ship_To_Repair(uint8_t Player, uint8_t& System, uint8_t& Sector, uint8_t Yard_System, uint8_t Yard_Sector,
                         uint16_t Yard_Ship = 0);

}  // namespace AI_Transports
