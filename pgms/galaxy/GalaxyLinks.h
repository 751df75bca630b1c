#pragma once
// The calls the galaxy code makes into the parts of the game around it: the
// star systems and the system list, order queues, the empires' construction
// queue lists and the hull table. Every class these reach exists, so each
// call goes to it directly (no link table remains); colonies, unit lists
// and cargo are called through their own classes.
#include <array>
#include <cstdint>
#include <string>

#include "galaxy/SpaceObject.h"

class TWordList;
class TEmpire;
class TOrders_List;
class TVehicle_Size;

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
// Order queues exist: these reach TOrders_List directly. Get_Order: false
// for a position outside 1..Count; positions outside it are ignored.
int32_t Get_Order_Count(const TOrders_List& Orders);
bool Get_Order(const TOrders_List& Orders, int32_t Position, TOrder_Values& Order);
void Set_Order_Param_Word(TOrders_List& Orders, int32_t Position, uint16_t Param_Word);
void Delete_Order(TOrders_List& Orders, int32_t Position);
void Remove_Leading_Seek(TOrders_List& Orders);
void Remove_Invalid_Target_Orders(TOrders_List& Orders, uint8_t Owner, bool Is_Drone_Group);
void Set_Orders_Done(TOrders_List& Orders, bool Done);
// The hull table and its records are read directly.
int32_t Vehicle_Size_Count();
int32_t Get_Vehicle_Size_Id(const TVehicle_Size& Size);
bool Is_Base_Size(const TVehicle_Size& Size);
int32_t Get_Requirement_Pct_Colony_Mods(const TVehicle_Size& Size);
// A number that changes whenever anything the warp network is read from
// may have changed: a warp point's place or destination, a warp point made
// or destroyed, the systems' lists of warp points, the list of systems. A
// reader of the network that kept this number knows it need not look again.
uint64_t Warp_Network_Version();
void Note_Warp_Network_Change();
}  // namespace Galaxy
