/*
 * Free functions through which other code reaches systems, order lists and hull data by number or
 * reference. Most of them forward a single call. Those that look up a system turn a null result
 * into a neutral answer, so callers need not test for it. A counter of warp network changes is
 * kept here as well.
 */
#include "galaxy/GalaxyLinks.h"

#include <algorithm>

#include "galaxy/Orders.h"

#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "foundation/Lists.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace Galaxy {

// Capped while still a wide number, since narrowing first could wrap a large count to a small one.
uint8_t System_Count() { return static_cast<uint8_t>(std::min(System_List().Count(), Max_Systems)); }
std::string Get_System_Name(uint8_t System) {
  const TSystem* Named = System_List().Get_System(System);
  return Named != nullptr ? Named->Name : std::string();
}
bool Is_Explored_By(uint8_t System, uint8_t Empire) {
  TSystem* Explored = System_List().Get_System(System);
  // For a system that does not exist, only empire 0 gets true.
  return Explored != nullptr ? Explored->Is_Explored_By(Empire) : Empire == 0;
}
void Get_Empire_Detection(uint8_t System, uint8_t Empire, TSensor_Levels& Levels) {
  if (const TSystem* Seen = System_List().Get_System(System)) {
    Seen->Get_Empire_Detection(Empire, Levels);
  } else {
    // Zeroed so that levels left in the caller's array from an earlier query are not taken for
    // this system's.
    Levels.fill(0);
  }
}
void Get_Sector_Obscuration(uint8_t System, uint8_t Sector, TSensor_Levels& Levels) {
  if (const TSystem* Seen = System_List().Get_System(System)) {
    Seen->Get_Sector_Obscuration(Sector, Levels);
  } else {
    Levels.fill(0);
  }
}
void Get_Objects_In_Sector(uint8_t System, uint8_t Sector, TWordList& Ids) {
  if (const TSystem* Holder = System_List().Get_System(System)) {
    Holder->Get_Objects_In_Sector(Sector, Ids);
  } else {
    // Emptied for the same reason: the list may still hold ids from another sector.
    Ids.Clear();
  }
}
void Get_Planets_In_Sector(uint8_t System, uint8_t Sector, bool Solid_Only, TWordList& Ids) {
  if (const TSystem* Holder = System_List().Get_System(System)) {
    Holder->Get_Planets_In_Sector(Sector, Solid_Only, Ids);
  } else {
    Ids.Clear();
  }
}
void Update_System(uint8_t System) {
  if (TSystem* Changed = System_List().Get_System(System)) Changed->Update();
}
void Update_All_Systems() { System_List().Update_All_Systems(); }
void Refresh_Construction_Queues(TEmpire& Empire) { Empire.Construction_Queues->Refresh(); }
int32_t Get_Order_Count(const TOrders_List& Orders) { return Orders.Count(); }
bool Get_Order(const TOrders_List& Orders, int32_t Position, TOrder_Values& Values) {
  // Checked in 32 bits before the cast below, where a position of 65537 would turn into 1. On
  // false, Values is left untouched.
  if (Position < 1 || Position > Orders.Count()) return false;
  const TOrder& Order = *Orders.Get_Order(static_cast<uint16_t>(Position));
  // Values is a copy, so changing it does not alter the order; Set_Order_Param_Word writes to the
  // order itself.
  Values.Op = Order.Op;
  Values.Target_System = Order.Target_System;
  Values.Target_Sector = Order.Target_Sector;
  Values.Param_Byte = Order.Param_Byte;
  Values.Param_Word = Order.Param_Word;
  return true;
}
void Set_Order_Param_Word(TOrders_List& Orders, int32_t Position, uint16_t Param_Word) {
  if (Position >= 1 && Position <= Orders.Count())
    Orders.Get_Order(static_cast<uint16_t>(Position))->Param_Word = Param_Word;
}
void Delete_Order(TOrders_List& Orders, int32_t Position) {
  if (Position >= 1 && Position <= Orders.Count()) Orders.Delete_Order(static_cast<uint16_t>(Position));
}
void Remove_Leading_Seek(TOrders_List& Orders) { Orders.Remove_Leading_Seek(); }
void Remove_Invalid_Target_Orders(TOrders_List& Orders, uint8_t Owner, bool Is_Drone_Group) {
  Orders.Remove_Invalid_Target_Orders(Owner, Is_Drone_Group);
}
void Set_Orders_Done(TOrders_List& Orders, bool Done) { Orders.Set_Done(Done); }
// The leading :: picks the global function. Without it the name would find this one and call
// itself without end.
int32_t Vehicle_Size_Count() { return ::Vehicle_Size_Count(); }
int32_t Get_Vehicle_Size_Id(const TVehicle_Size& Size) { return int32_t{Size.Id}; }
bool Is_Base_Size(const TVehicle_Size& Size) { return Size.Is_Base(); }
int32_t Get_Requirement_Pct_Colony_Mods(const TVehicle_Size& Size) { return Size.Size_Requirements.Pct_Colony_Mods; }

namespace {
// Counts up from 0 and is changed only by Note_Warp_Network_Change. The number matters only by
// comparison: a version that differs from one noted earlier means the network has changed since.
uint64_t Warp_Network_Changes = 0;
}  // namespace

uint64_t Warp_Network_Version() { return Warp_Network_Changes; }
void Note_Warp_Network_Change() { ++Warp_Network_Changes; }

}  // namespace Galaxy
