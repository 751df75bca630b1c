#pragma once
// The fleets minister: keeps an empire's number of AI fleets in line with
// its fleet script, founds fleets around fit warships and draws nearby ones
// in, chooses their combat strategy, dissolves fleets whose leader is no
// longer fit, and gives orders to fleets that have none.
#include <cstdint>

#include "foundation/Lists.h"

class TFleet;

void Run_Fleets_Minister(uint8_t Player);

// Founds a fleet around the last commanded vehicle (of the working list)
// that may lead one; nothing when none may.
void Create_AI_Fleet(uint8_t Player);
// Marks the fleet offensive or not, dissolves it when its leader is unfit,
// else fills it, sets its strategy and lists it as idle when it has no orders.
void Command_AI_Fleet(uint8_t Player, uint16_t Number, int32_t Fleet_Count, TWordList& Idle);
// Orders for the idle fleets: against sightings in the defended systems,
// toward the mind's target, else a task of their leader's.
void Direct_Idle_AI_Fleets(uint8_t Player, TWordList& Idle);
// Every listed fleet whose last order is a warp loses its orders.
void Clear_Warp_Orders_Of_Fleets(uint8_t Player, const TWordList& Fleets);
// Draws free fit warships within reach into the fleet up to its share.
void Fill_AI_Fleet(uint8_t Player, uint16_t Number, int32_t Active_Fleets, TWordList& Ships, bool Defensive);
// A fleet carrying troops takes the empire's last troop-dropping stratagem,
// any other the script's default.
void Set_AI_Fleet_Strategy(uint8_t Player, TFleet& Fleet);

bool Is_Attack_Fleet_Candidate(uint8_t Player, uint16_t Ship_Id);
bool Can_Lead_Attack_Fleet(uint8_t Player, uint16_t Ship_Id);
bool Is_Defense_Fleet_Candidate(uint8_t Player, uint16_t Ship_Id);
bool Can_Lead_Defense_Fleet(uint8_t Player, uint16_t Ship_Id);
