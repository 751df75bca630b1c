#pragma once
// What a computer player knows of enemy forces and colonies: places
// (system, sector, owner) with a summed value and a count of sightings.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/Lists.h"

struct TAI_Enemy_Location_Entry {
  uint8_t System = 0;
  uint8_t Sector = 0;
  double Value = 0.0;
  double Committed = 0.0;  // strength already sent against it this pass
  uint8_t Owner = 0;
  uint16_t Distance = 0;  // jumps from the observer's main system, last sighting
  uint16_t Object_Id = 0;
  uint16_t Sightings = 0;
};

class TAI_Enemy_Location_List {
public:
  void Clear() {
    Entries.clear();
    By_Place.clear();
  }
  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
  // Entry N (1..Count); nullptr otherwise.
  TAI_Enemy_Location_Entry* Get_Entry(int32_t N) const;
  // Merges into the last entry of the same place and owner, else appends.
  // An entry's place and owner are never changed after it is added.
  void Add_Sighting(uint8_t System, uint8_t Sector, double Value_Add, double Committed_Add, uint8_t Owner,
                    uint16_t Distance, uint16_t Object_Id);

private:
  static uint32_t Place_Key(uint8_t System, uint8_t Sector, uint8_t Owner) {
    return (uint32_t{System} << 16) | (uint32_t{Sector} << 8) | Owner;
  }

  std::vector<std::unique_ptr<TAI_Enemy_Location_Entry>> Entries;
  // Position (0-based) of the entry of each place and owner: a list build
  // adds a sighting per enemy object, and a search per sighting would cost
  // the square of them.
  std::unordered_map<uint32_t, size_t> By_Place;
};

// Orders Positions (entries of List): nearer first, then the owner Player
// is angriest with, then the larger whole value.
void Sort_Enemy_Locations_Simple(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions);
// Orders Positions (of the enemy colonies): nearer first, then where more of
// Player's own people may live, then weaker places at a planet first, then
// the smaller whole value.
void Sort_Enemy_Locations(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions);
// The same for the sightings, the last key descending when asked.
void Sort_Enemy_Locations_By(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions,
                             bool Descending);

// The Attack minister and its steps. They live in this namespace because
// Order_Attack is also the name of the attack order's op.
namespace AI_Enemy_Locations {

// Sends the empire's unfleeted warships to gather and to attack as its
// strategic mind says; nothing while any fleet of the empire is active.
void Run_Attack_Minister(uint8_t Player);
// A commanded, finished warship (or a carrier more than half full of
// fighters or drones) in no fleet, idle or seeking.
bool Is_Attack_Candidate(uint8_t Player, uint16_t Vehicle_Id);
void Order_Ship_For_Attack(uint16_t Vehicle_Id);
// The system of Systems holding the most enemy colonies; 0 when none holds one.
uint8_t Attack_List_Best_System(const TbyteList& Systems);
// A seek order to the place where the attack force gathers.
void Order_Buildup(uint16_t Vehicle_Id, uint8_t System, uint8_t Sector);
// Sends the vehicle against an enemy colony of the system (mostly one not
// yet matched by the strength sent against it) and notes its strength
// there.
void Order_Attack(uint16_t Vehicle_Id, uint8_t System);

}  // namespace AI_Enemy_Locations

using AI_Enemy_Locations::Run_Attack_Minister;

class TSpace_Object_Pointer_List;

// Whether ships of a computer player (or under its cloaking minister) move
// into a sector where enemies are: their strength against what stands
// there must be a ratio the empire accepts (Careful: the ships are all cloaked).
bool AI_Should_Enter_Enemy_Sector(TSpace_Object_Pointer_List& Ships, uint8_t System, uint8_t Sector, bool Careful);
// The vehicle carries fighters (drones, troops) and is more than half full.
bool Cargo_Kind3_Over_Half(uint16_t Vehicle_Id);
bool Cargo_Kind6_Over_Half(uint16_t Vehicle_Id);
bool Cargo_Kind2_Over_Half(uint16_t Vehicle_Id);
// No component of the vehicle is destroyed.
bool Ship_Undamaged(uint16_t Vehicle_Id);
// Moves the vehicle to the nearest supply point, else to the nearest own
// colony, else home; uncloaks it when it is there already.
void Send_To_Nearest_Supply(uint8_t Player, uint16_t Vehicle_Id);
