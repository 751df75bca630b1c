#pragma once
// The picture of the galaxy a minister pass builds for one empire (the
// working lists every minister reads) and the ministers each pass runs.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/AIEnemyLocations.h"
#include "foundation/Lists.h"

class TMinisters;

struct TAI_Working_Lists {
  uint8_t Player = 0;                 // the empire they were built for
  const TMinisters* Builder = nullptr;  // its ministers
  TWordList AI_Controlled_Vehicles;
  TWordList AI_Own_Colonies;
  TWordList AI_Colonisation_List;
  TAI_Enemy_Location_List AI_Enemy_Sightings;
  TAI_Enemy_Location_List AI_Enemy_Colonies;
  TWordList AI_Enemy_Colony_Order;
  TAI_Enemy_Location_List AI_Enemy_Minefields;
  TbyteList AI_Frontier_Systems;
  TbyteList AI_Frontier_Sectors;
  TWordList AI_Frontier_Warp_Points;
  TbyteList AI_Border_Systems;
  TbyteList AI_Border_Sectors;
  TWordList AI_Border_Warp_Points;
  TbyteList AI_Claimed_Frontier;
  // [system - 1][player 1..20]
  std::vector<std::array<double, 21>> AI_Strength_Map;
};

// The current set, nullptr when none exists.
TAI_Working_Lists* AI_Working_Lists();

// Share of units the construction ministers hold back; every orders pass
// starts it at 0.
extern int32_t AI_Unit_Reserve_Percent;

// The switch numbers of the ministers each pass runs, in their running
// order, whether their switches are on or not. Facility Construction comes
// twice in the construction pass, the first time only off the fifth dates.
std::vector<int32_t> Construction_Pass_Minister_Numbers(int32_t Date);
std::vector<int32_t> Orders_Pass_Minister_Numbers();
// Runs the minister of that switch number for Player; nothing for a number
// no pass runs (Ship Cloaking acts during movement).
void Run_Minister(uint8_t Player, int32_t Number);
