#pragma once
// What the space objects and their registry ask of the parts of the game
// built around them: colonies, unit lists and cargo. The star systems and
// the system list, game options, the empire array, the empires' event logs
// and construction-queue lists, order queues and hull records are reached
// directly (the Galaxy:: calls below).
//
// Each member stands for one operation of its owning class, named in the
// comment beside it; the owning unit fills the member when the game state
// is set up (every member is independent, so each unit fills its own). Until
// then, and in tests, the defaults are quiet: there are no colonies, and
// unit lists, cargo and hulls answer through their own classes.
// A test installs its own entries for a scope with TScoped_Galaxy_Links.
// The table is declared the engine's one way (foundation/LinkTable.h).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/LinkTable.h"
#include "galaxy/SpaceObject.h"

class TWordList;
class TEmpire;
class TOrders_List;
class TPlanet_Owner;
class TUnit_List;
class TCargo;
class TVehicle_Size;
class TAbilities_Base;

// The fields of one order that the registry reads (TOrder).
struct TOrder_Values {
  uint8_t Op = 0;
  uint8_t Target_System = 0;
  uint8_t Target_Sector = 0;
  uint8_t Param_Byte = 0;
  uint16_t Param_Word = 0;
};

// Counters by design type 1..39 (entry 0 is not used).
inline constexpr int32_t Design_Type_Count = 39;
using TDesign_Type_Counts = std::array<uint16_t, Design_Type_Count + 1>;
// Unit quantities by vehicle type 1..8 (entry 0 is not used).
inline constexpr int32_t Vehicle_Type_Count = 8;
using TVehicle_Type_Counts = std::array<int32_t, Vehicle_Type_Count + 1>;

struct TGalaxy_Links {
  // --- colonies (TPlanet_Owner) ---
  std::function<TOrders_List*(TPlanet_Owner& Colony)> Get_Colony_Orders;      // Orders
  std::function<TAbilities_Base*(TPlanet_Owner& Colony)> Get_Colony_Abilities;  // Abilities
  std::function<TUnit_List*(TPlanet_Owner& Colony)> Get_Invading_Units;       // Invading_Units

  // --- unit lists and cargo (TUnit_List, TCargo) ---
  std::function<TUnit_List*(TCargo& Cargo)> Get_Cargo_Units;           // TCargo.Get_Units
  std::function<int32_t(const TUnit_List& Units)> Get_Unit_Count;      // Get_Unit_Count
  // Count_By_Design_Type: zeroes the counters, then adds each entry's quantity by its design type.
  std::function<void(const TUnit_List& Units, TDesign_Type_Counts& Counts)> Count_By_Design_Type;
  std::function<bool(const TUnit_List& Units, uint16_t Design_Id)> Has_Design;  // Has_Design
  // Add_Quantities_By_Type: adds each entry's quantity to the counter of its vehicle type.
  std::function<void(const TUnit_List& Units, TVehicle_Type_Counts& Counts)> Add_Quantities_By_Type;

  // Every entry at its quiet default.
  static TGalaxy_Links Quiet();
};

// The one link table.
inline TGalaxy_Links& Galaxy_Links() { return Links_Of<TGalaxy_Links>(); }
// Every entry back to its quiet default.
inline void Reset_Galaxy_Links() { Reset_Links_Of<TGalaxy_Links>(); }
// Installs other entries for a scope and puts the previous table back at its end.
using TScoped_Galaxy_Links = TScoped_Links<TGalaxy_Links>;

// The calls the galaxy code makes; an entry a caller cleared acts as its default.
namespace Galaxy {
// The system list and its systems are asked directly: a number naming no
// system has the name "", only empire 0 has seen it, it holds nothing and
// needs no update.
uint8_t System_Count();
std::string Get_System_Name(uint8_t System);
bool Is_Explored_By(uint8_t System, uint8_t Empire);
// Ids emptied first, registry order as of the system's last update.
void Get_Objects_In_Sector(uint8_t System, uint8_t Sector, TWordList& Ids);
void Get_Planets_In_Sector(uint8_t System, uint8_t Sector, bool Solid_Only, TWordList& Ids);
void Update_System(uint8_t System);
void Update_All_Systems();
// The empire's levels in the system; per kind the larger of the sector's
// and the system-wide obscuration (zeros where no system is).
void Get_Empire_Detection(uint8_t System, uint8_t Empire, TSensor_Levels& Levels);
void Get_Sector_Obscuration(uint8_t System, uint8_t Sector, TSensor_Levels& Levels);
// The empire's list of queue holders is rebuilt (no link: the class exists).
void Refresh_Construction_Queues(TEmpire& Empire);
TOrders_List* Get_Colony_Orders(TPlanet_Owner& Colony);
TAbilities_Base* Get_Colony_Abilities(TPlanet_Owner& Colony);
TUnit_List* Get_Invading_Units(TPlanet_Owner& Colony);
// Order queues exist: these reach TOrders_List directly. Get_Order: false
// for a position outside 1..Count; positions outside it are ignored.
int32_t Get_Order_Count(const TOrders_List& Orders);
bool Get_Order(const TOrders_List& Orders, int32_t Position, TOrder_Values& Order);
void Set_Order_Param_Word(TOrders_List& Orders, int32_t Position, uint16_t Param_Word);
void Delete_Order(TOrders_List& Orders, int32_t Position);
void Remove_Leading_Seek(TOrders_List& Orders);
void Remove_Invalid_Target_Orders(TOrders_List& Orders, uint8_t Owner, bool Is_Drone_Group);
void Set_Orders_Done(TOrders_List& Orders, bool Done);
TUnit_List* Get_Cargo_Units(TCargo& Cargo);
int32_t Get_Unit_Count(const TUnit_List& Units);
void Count_By_Design_Type(const TUnit_List& Units, TDesign_Type_Counts& Counts);
bool Has_Design(const TUnit_List& Units, uint16_t Design_Id);
void Add_Quantities_By_Type(const TUnit_List& Units, TVehicle_Type_Counts& Counts);
// The hull table and its records are read directly.
int32_t Vehicle_Size_Count();
int32_t Get_Vehicle_Size_Id(const TVehicle_Size& Size);
bool Is_Base_Size(const TVehicle_Size& Size);
int32_t Get_Requirement_Pct_Colony_Mods(const TVehicle_Size& Size);
}  // namespace Galaxy
