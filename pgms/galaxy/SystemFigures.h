#pragma once
// Figures summed over the colonies, planets, vehicles and construction
// queues of one star system or of a whole empire: colony statistics (income,
// storage, facilities, moods), planet statistics (colonisation targets),
// military counts, construction totals, the per-sector summary the system
// map draws, and the combat and sector modifiers of a system. Everything is
// computed on demand from the objects as they are now; nothing is kept.
//
// The per-system figures take the system they are asked of; the empire
// totals walk the system list and add up only systems the empire has
// explored.
#include <array>
#include <cstdint>
#include <string>

#include "empires/ConstructionQueue.h"
#include "empires/FacilityStorageList.h"
#include "foundation/Globals.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SystemList.h"

class TSystem;
class TSystem_List;
class TSpace_Object;

// Colony moods 1..6, point kinds 1..5 (minerals, organics, radioactives,
// research, intelligence), colony types 1..9; entry 0 is never used.
inline constexpr int32_t Colony_Mood_Count = 6;
inline constexpr int32_t Point_Kind_Count = 5;
inline constexpr int32_t Colony_Type_Count = 9;

struct TColony_Statistics {
  uint8_t Empire = 0;
  uint8_t System_Count = 0;
  uint16_t Colony_Count = 0;
  uint16_t Besieged_Colony_Count = 0;
  int32_t Population = 0;
  std::array<uint16_t, Colony_Mood_Count + 1> Mood_Counts{};
  std::array<int32_t, Point_Kind_Count + 1> Storage{};
  std::array<int32_t, Point_Kind_Count + 1> Production{};
  std::array<int32_t, Point_Kind_Count + 1> Generation_Modifier{};
  TFacility_Ability_Counts Facility_Ability_Counts{};
  TQueue_Ability_Counts Queued_Ability_Counts{};
  TVehicle_Type_Counts Cargo_Unit_Counts{};
  uint8_t Best_System = 0;
  int32_t Max_Plague_Level = 0;
  std::array<uint16_t, Colony_Type_Count + 1> Colony_Type_Counts{};
  std::array<int32_t, Colony_Type_Count + 1> Colony_Type_Facilities{};
};

struct TPlanet_Statistics {
  int32_t Empire = 0;
  int32_t System_Count = 0;
  int32_t Planet_Count = 0;
  int32_t Colonizable_Count = 0;
  int32_t Colonizable_Enemy = 0;
  int32_t Colonizable_Treaty = 0;
  int32_t Colonizable_Other = 0;
  int32_t Colonizable_Free = 0;
  int32_t Colonizable_Free_Breathable = 0;
};

struct TMilitary_Counts {
  int32_t Empire = 0;
  int32_t Ship_Count = 0;
  int32_t Unit_Count = 0;
  int32_t Fleet_Count = 0;
};

struct TConstruction_Totals {
  std::array<int32_t, 4> Spending{};  // [1..3] minerals, organics, radioactives
  int32_t Space_Yard_Count = 0;
  int32_t Colony_Yard_Count = 0;
  int32_t Ship_Yard_Count = 0;
  int32_t Held_Queue_Count = 0;
};

// What the system map shows for one sector, seen by the current player.
struct TSector_Summary {
  TSpace_Object* Top_Stellar_Object = nullptr;
  int32_t Stellar_Count = 0;
  TSpace_Object* Top_Vehicle = nullptr;
  std::array<bool, Max_Empires + 1> Owner_Present{};          // [1..20]
  std::array<int32_t, Max_Empires + 1> Owner_Object_Counts{};  // [1..20]
  int32_t Owner_Count = 0;
};
using TSector_Summaries = std::array<TSector_Summary, 169>;  // sectors 0..168

// Combat, damage and shield modifiers per empire [1..20] in a system.
struct TCombat_Modifiers {
  std::array<int32_t, Max_Empires + 1> Combat{};
  std::array<int32_t, Max_Empires + 1> Damage{};
  std::array<int32_t, Max_Empires + 1> Shield{};
};

// --- one system ---------------------------------------------------------------------------------
// With Check_Depletion each colony's planet also spends its finite resources
// (and says so to its owner).
void Get_Colony_Statistics(TSystem& System, uint8_t Empire, bool Check_Depletion, TColony_Statistics& R);
void Get_Planet_Statistics(TSystem& System, uint8_t Empire, TPlanet_Statistics& P);
void Get_Military_Counts(TSystem& System, uint8_t Empire, TMilitary_Counts& M);
// Over the empire's queue holders in this system.
void Get_Construction_Totals(TSystem& System, uint8_t Empire, TConstruction_Totals& T);
void Get_Sector_Summary(TSystem& System, TSector_Summaries& S);
void Get_Empire_Combat_Modifiers(TSystem& System, TCombat_Modifiers& M);
void Get_Sector_Combat_Effects(TSystem& System, uint8_t Sector, int32_t& Sensor_Interference,
                               int32_t& Shield_Disruption);
int32_t Get_Objects_Sector_Damage(TSystem& System, uint8_t Sector);
// The objects' sector damage and the system's own.
int32_t Get_Sector_Damage_At(TSystem& System, uint8_t Sector);
// Tonnage of the components of a custom group on the designed, active objects at the sector.
int32_t Get_Custom_Group_Tonnage_At(TSystem& System, uint8_t Sector, int32_t Custom_Group);
int32_t Get_Repair_Capacity_At(TSystem& System, uint8_t Empire, uint8_t Sector);
int32_t Get_Max_Resource_Reclamation(TSystem& System, uint8_t Empire, uint8_t Sector);
// The percent of a facility's cost that scrapping returns on the planet:
// the game's setting, or the largest Resource Reclamation of the owner's
// objects in the planet's sector when that is larger.
int32_t Get_Scrap_Return_Percent(TSpace_Object& Planet);


// --- all systems ----------------------------------------------------------------------------------
void Get_Empire_Statistics(TSystem_List& Systems, uint8_t Empire, bool Check_Depletion, TColony_Statistics& T);
// Get_Empire_Statistics (without the depletion check) of each empire P with
// Wanted [P], the systems walked once for all; the others are left alone.
void Get_Empires_Statistics(TSystem_List& Systems, const std::array<bool, Max_Empires + 1>& Wanted,
                            std::array<TColony_Statistics, Max_Empires + 1>& All);
void Get_Empire_Planet_Statistics(TSystem_List& Systems, uint8_t Empire, TPlanet_Statistics& P);
void Get_Empire_Military_Totals(TSystem_List& Systems, uint8_t Empire, TMilitary_Counts& M);
void Get_Empire_Construction_Totals(uint8_t Empire, TConstruction_Totals& T);
// What all the empire's colony queues take this turn, held ones included.
void Get_Empire_Colony_Spending(TSystem_List& Systems, uint8_t Empire, TResource_Amounts& Amounts);

