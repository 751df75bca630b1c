#pragma once
// The exploration, defense and patrol ministers: they move an empire's free
// warships out through the border warp points, against enemy sightings in
// the systems its mind defends, and to a colony or star to watch. Their
// single-ship steps also serve the leaders of the empire's fleets.
#include <cstdint>
#include <vector>

class TEmpire;
class TSpace_Object;
class TWordList;

// What the ministers that move ships look up: the empire in play of that
// number and the object in use of that id; null otherwise.
TEmpire* Field_Empire(uint8_t Player);
TSpace_Object* Field_Object(uint16_t Id);

void Run_Exploration_Minister(uint8_t Player);
void Run_Defense_Minister(uint8_t Player);
void Run_Patrol_Minister(uint8_t Player);

// A commanded, finished warship (or a carrier more than half full) in no
// fleet and fit enough, idle or seeking, while border warp points remain.
bool Is_Explorer(uint8_t Player, uint16_t Ship_Id);
// The nearest border warp point (through explored systems) from the ship's
// place: its place, id and position (1..) in the border lists. The travel
// distance, 0 when none is nearer than the unreachable distance.
uint16_t Find_Exploration_Target(uint8_t Player, uint8_t& System, uint8_t& Sector, uint16_t& Warp_Point_Id,
                                 uint8_t Ship_System, uint8_t Ship_Sector, int32_t& Position);
// Takes border entry Position (1..) out of the three border lists.
void Remove_Border_Entry(int32_t Position);

bool Is_Defense_Candidate(uint8_t Player, uint16_t Ship_Id);
// In a defend mode, the positions (in the working sightings) of the
// sightings in systems the mind defends; empty otherwise.
void Defended_Sightings(const TEmpire& Empire, TWordList& Targets);
// In a defend mode, sends the ship against the first sighting in a
// defended system that still lacks strength, and notes its strength there.
void Order_Ship_For_Defense(uint16_t Ship_Id);

bool Is_Patrol_Candidate(uint8_t Player, uint16_t Ship_Id);
// Per system (index 1..count) the worth of watching its star: only while
// enemies can alter stars, the minerals and research its colonies make.
using TPatrol_Values = std::vector<int64_t>;
void Gather_Patrol_Values(uint8_t Player, TPatrol_Values& Values);
// The star of the most valued system, or the least populated colony; the
// travel distance from the ship, 0 without a target. Values gathered here
// when none are given.
uint16_t Find_Patrol_Target(uint8_t Player, uint8_t& System, uint8_t& Sector, uint8_t Ship_System, uint8_t Ship_Sector,
                            const TPatrol_Values* Values = nullptr);
bool Choose_Patrol_Colony(uint8_t Player, uint8_t& System, uint8_t& Sector);
bool Choose_Patrol_Star(const TPatrol_Values& Values, uint8_t& System, uint8_t& Sector);
