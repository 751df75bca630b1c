#pragma once
// Stellar manipulation of planets and stars: an asteroid field made into a
// planet, a planet blasted into an asteroid field, a star made in a system
// without one, and a star destroyed, whose shockwave sweeps its whole
// system. The sweep is shared with the nebula and black-hole handlers.
// Codes and conventions as in turns/StellarManipulation.h.
#include <array>
#include <cstdint>
#include <string>

#include "turns/SystemCreator.h"

class TSpace_Object;
class TSystem;
struct TStellar_Actor;

// Sector-type lists by stellar kind 1..7, as the natural lists are kept.
using TStellar_Kind_Lists = std::array<TNatural_Sector_List, 8>;

uint8_t Stellar_Create_Planet(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector);
uint8_t Stellar_Destroy_Planet(TSpace_Object* Ship, uint16_t Planet_Id, bool From_Event, uint8_t System,
                               uint8_t Sector);
uint8_t Stellar_Create_Star(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector);
uint8_t Stellar_Destroy_Star(TSpace_Object* Ship, uint16_t Star_Id, bool From_Event, uint8_t System, uint8_t Sector);

// Every list emptied, then the Planet list (kind 1) filled with the planet
// sector types that name a planet size (and are natural, with
// Natural_Only): of that planet size when Planet_Size_Number is not 0,
// else of the stellar size.
void List_Planet_Sector_Types(uint8_t Stellar_Size, TStellar_Kind_Lists& Lists, bool Natural_Only,
                              uint8_t Planet_Size_Number);
// Every list emptied, then the Asteroids list (kind 2) filled with the
// natural asteroid types of the stellar size.
void List_Asteroid_Sector_Types(uint8_t Stellar_Size, TStellar_Kind_Lists& Lists);

// What a swept system cost each empire, entries 1..20.
struct TStellar_Sweep_Losses {
  std::array<int32_t, 21> Colonies{};
  std::array<int64_t, 21> Population{};
  std::array<int32_t, 21> Objects{};
};

// Every planet, ship, storm, comet, star and unit group of the system
// leaves play (warp points stay); with Replace, each planet leaves an
// asteroid field of a random natural asteroid type behind. The target star
// goes too. No system refresh: the caller changes the system first.
void Stellar_Sweep_System(TSystem& System, uint16_t Star_Id, bool Replace, TStellar_Sweep_Losses& Losses);
// One entry for every empire that lost a colony or an object, at the
// star's sector: the opening text, then what it lost.
void Stellar_Report_Losses(const TStellar_Sweep_Losses& Losses, uint8_t System, uint8_t Sector,
                           const std::string& Title, const std::string& Opening, uint8_t Other_Player,
                           uint8_t Effect_Kind);
// Interactive only: the explosion's sounds, a pause, then every redraw.
void Stellar_Shockwave_Feedback(const TStellar_Actor& Actor);
