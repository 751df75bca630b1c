#pragma once
// Gives every empire of a new game its home system and home planet once the
// galaxy exists (generated or read from a map), then sets each empire up
// there (PlayerSetup.h). Start positions a map defines are honoured first;
// every other empire gets a planet found by a search that prefers planets
// of its race and, by option, keeps empires apart; as a last resort a
// planet of the race is created.
#include <array>
#include <cstdint>

#include "foundation/Globals.h"

class TPlayer_Map_Placement {
public:
  TPlayer_Map_Placement() = default;
  TPlayer_Map_Placement(const TPlayer_Map_Placement&) = delete;
  TPlayer_Map_Placement& operator=(const TPlayer_Map_Placement&) = delete;

  // The whole placement, with progress shown through the interface hooks.
  void Place_All();
  // Home positions of empires 1..Empire_Count: the map's start positions,
  // then the search; Progress advances by Step per searched empire.
  void Choose_Home_Positions(int32_t& Progress, int32_t Step);
  // Stores every home in its empire, then sets each empire up.
  void Set_Up_All_Empires(int32_t& Progress, int32_t Step);
  // A new planet of the empire's race at (System, Sector); a Sector of 170
  // or more means any sector without a planet. Its object id, or 0 when the
  // system has no room or the rule data no planet type at all.
  uint16_t Create_Home_Planet(uint8_t Empire, uint8_t System, uint8_t Sector);

  uint8_t Get_Home_System(uint8_t Empire) const { return Home_Systems[Empire]; }
  uint8_t Get_Start_Sector(uint8_t Empire) const { return Start_Sectors[Empire]; }

private:
  bool Is_Home_System(uint8_t System) const;
  // Another empire's home planet is at (System, Sector).
  bool Is_Other_Home_Planet(uint8_t Empire, uint8_t System, uint8_t Sector) const;
  void Take_Map_Positions();
  void Search_Home(uint8_t Empire);
  // A planet at a map position that the race cannot breathe is retyped;
  // where none lies, one is created.
  void Prepare_Map_Home(uint8_t Empire);

  std::array<uint8_t, Max_Empires + 1> Home_Systems{};   // [1..20]; 0 = not chosen
  std::array<uint8_t, Max_Empires + 1> Start_Sectors{};  // [1..20]
};

// Creates a placement, runs Place_All and frees it (the new-game step).
void Place_Players();
