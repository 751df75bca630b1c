#pragma once
// The movement orders (Move To, Move To Waypoint, Warp, Seek) and the steps
// they are built from: the next sector inside a system, the route through
// warp points, entering a sector that holds enemies, warping, and the
// hazards met on the way (sector damage, warp turbulence, mine fields and
// mine sweeping). A group moves as one: every member is placed on the new
// sector and spends one movement point per step.
//
// Warp routes are asked on every step of every mover bound for another
// system, so the answers are kept (see Find_Warp_Route) and dropped when
// what they were worked out from changes.
#include <array>
#include <cstdint>


class TSpace_Object_Pointer_List;
class TWordList;

// Result codes of Move_Step and Move_Toward.
enum : uint8_t {
  Move_Moved = 0,
  Move_Arrived = 1,
  Move_No_Movement = 2,
  Move_No_Route = 3,
  Move_Stopped = 4,
  Move_Constructing = 5,
};

// Result codes of Warp_Group.
enum : uint8_t {
  Warp_Done = 1,
  Warp_No_Movement = 2,
  Warp_Damaged = 3,
  Warp_Cannot = 4,
  Warp_Stopped_On_Arrival = 5,
  Warp_Constructing = 6,
};

// Mines swept per empire 1..20 (entry 0 unused).
using TSwept_Per_Empire = std::array<int32_t, 21>;

// Up to 51 steps toward (System, Sector); the first code that is not
// "moved" is the answer, 0 after 51 steps.
uint8_t Move_Toward(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector);
// One step toward (System, Sector), or the warp of a group standing on the
// warp point of its route.
uint8_t Move_Step(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector, bool Human, bool Show);

// The next sector from From toward To inside System. With a player, a step
// that is not the final place and looks bad (a tagged mine field avoided,
// sector damage, hostile objects seen) is replaced by random detours; a
// Radius above 0 steers around the centre of the system.
uint8_t Next_Sector_Toward(uint8_t System, uint8_t From, uint8_t To, uint8_t Final_Sector, uint8_t Final_System,
                           uint8_t Player, int32_t Radius);

// The warp point to take next from (From_System, From_Sector) toward
// (To_System, To_Sector): its sector in the low byte (170: no route) and its
// id in the high word. With route lists (both given) the whole route is
// appended as (system, sector) pairs.
uint32_t Find_Warp_Route(uint8_t From_System, uint8_t To_System, uint8_t From_Sector, bool Sweeper, bool Computer,
                         TWordList* Route_Systems, TWordList* Route_Sectors, uint8_t Player, bool Explored_Only,
                         uint8_t To_Sector);
// The same search without the kept answers and with the plain selection of
// the next system: the yardstick the fast search is checked against.
uint32_t Find_Warp_Route_Uncached(uint8_t From_System, uint8_t To_System, uint8_t From_Sector, bool Sweeper,
                                  bool Computer, uint8_t Player, bool Explored_Only, uint8_t To_Sector);
// Forgets every kept route answer.
void Drop_Warp_Route_Answers();
// Sector and warp point id of a Find_Warp_Route answer.
inline uint8_t Route_Sector(uint32_t Route) { return static_cast<uint8_t>(Route & 0xFF); }
inline uint16_t Route_Warp_Point(uint32_t Route) { return static_cast<uint16_t>(Route >> 16); }

uint8_t Warp_Group(TSpace_Object_Pointer_List& Group, uint16_t Warp_Point_Id);

bool Can_Enter_Sector(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector, bool Show);
bool Safe_To_Warp(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector);

// Hazards; each is true when it stopped or hurt the group.
bool Sector_Damage(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector, bool Show);
bool Mine_Encounter(uint8_t System, uint8_t Sector, TSpace_Object_Pointer_List& Group);
// The group's sweepers clear hostile mines of the fields in Mine_Field_Ids
// (emptied fields leave the list); gives the number of mines swept.
int32_t Sweep_Mines(uint8_t System, uint8_t Sector, TSpace_Object_Pointer_List& Group, TSwept_Per_Empire& Swept,
                    TWordList& Mine_Field_Ids);
// Turn-based play: the sector's combat at once when the group meets enemies.
bool Immediate_Combat(uint8_t System, uint8_t Sector, TSpace_Object_Pointer_List& Group);

