#pragma once
// Stepping through the player's objects without the mouse: the next or
// previous ship that needs orders, fleet with movement left, or colony.
// Each step moves the main window to the object and shows its report.
#include <array>
#include <cstdint>
#include <utility>

// What the last steps chose; all but the colony's forgotten by Reset_Cycling.
struct TCycling_State {
  bool Cycling_Busy = false;
  uint16_t Ship_Last_Id = 0;
  uint8_t Ship_Last_Player = 0;
  bool Ship_Last_Direction = true;
  // (system, sector) pairs already stopped at; system 0 is a free pair.
  std::array<std::pair<uint8_t, uint8_t>, 100> Visited_Locations{};
  uint16_t Fleet_Last_Number = 0;
  uint8_t Fleet_Last_Player = 0;
  uint8_t Colony_Last_System = 0;
  uint8_t Colony_Last_Sector = 0;
  uint8_t Colony_Last_Player = 0;
};
TCycling_State& Cycling_State();

void Reset_Cycling();
void Cycle_Ships_Needing_Orders(bool Forward);
void Cycle_Fleets(bool Forward);
void Cycle_Colonies(bool Forward);
