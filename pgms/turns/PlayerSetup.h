#pragma once
// Turns a fresh empire into a playable one once its home system and home
// planet sector are known: starting technology, what it knows of the
// galaxy, first contacts, its starting planets (the home planet and, by the
// game option, more nearby) each with a full homeworld colony, ready-built
// facilities and resource values, its starting stockpile and its default
// design types, colony types and strategies.
//
// Player placement (PlayerPlacement.h) runs Setup_Empire once per empire
// after every empire's home is known.
#include <cstdint>
#include <vector>

class TWordList;

class TPlayer_Setup {
public:
  TPlayer_Setup() = default;
  TPlayer_Setup(const TPlayer_Setup&) = delete;
  TPlayer_Setup& operator=(const TPlayer_Setup&) = delete;

  // The whole setup of empire Empire at (Home_System, Start_Sector).
  void Setup_Empire(uint8_t Empire, uint8_t Home_System, uint8_t Start_Sector);
  // The starting planets: the home planet first, then existing or created
  // planets of the race in the systems near home.
  void Setup_Home_Planets();

  // Appends, Depth times, the destination of every warp point of every
  // system listed at the start of the step (systems already listed are
  // skipped).
  static void Expand_Systems_By_Jumps(TWordList& Systems, int32_t Depth);
  // A new planet of the empire's race in a free inner sector of the system;
  // its object id, or 0 when the system has no room or the rule data no
  // planet type for the race.
  static uint16_t Create_Extra_Home_Planet(uint8_t Empire, uint8_t System);

private:
  uint8_t Player = 0;
};

// In data order: every natural sector type of kind Planet with a planet
// size, the given atmosphere and surface and, for a Stellar_Size other than
// 0, a planet size of that stellar size. Placement uses it too.
std::vector<uint16_t> Collect_Home_Planet_Types(uint8_t Atmosphere, uint8_t Surface, uint8_t Stellar_Size);

// A sector type for a planet made for a race: one drawn from the matching
// types; when none match the wanted size, from the race's types of any
// size. 0 when the rule data has none for the race's atmosphere and surface.
uint16_t Draw_Home_Planet_Type(uint8_t Atmosphere, uint8_t Surface, uint8_t Stellar_Size);

// A new planet at (System, Sector) of the sector type, named after the
// system and its planet count, with resource values and conditions drawn as
// for a generated planet, added to the registry; gives its id.
uint16_t Add_Created_Planet(uint8_t System, uint8_t Sector, uint16_t Sector_Type);

// The stellar size a race's home planet must have: the game's home-planet
// size when home planets are the same size, else 0 (any).
uint8_t Wanted_Home_Planet_Size(uint8_t Empire);
