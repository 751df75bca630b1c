#pragma once
// Small steps the ship-keeping ministers share: finding a live vehicle and
// its empire, adding orders, taking a ship out of its fleet, and sending a
// ship to load cargo at the nearest colony that holds it.
#include <cstdint>
#include <string>

#include "ai/MinisterPasses.h"
#include "empires/Empire.h"
#include "empires/PlanetOwner.h"
#include "foundation/Globals.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace AI_Orders {


inline TSpace_Object* Live(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

// The working lists when they were built for Player.
inline TAI_Working_Lists* Lists_For(uint8_t Player) {
  TAI_Working_Lists* L = AI_Working_Lists();
  return L && L->Player == Player ? L : nullptr;
}

inline void Add(TSpace_Object& Object, uint8_t Op, uint8_t System, uint8_t Sector, uint8_t Byte = 0, uint16_t Word = 0,
                const std::string& Text = "") {
  if (TOrders_List* Orders = Object.Get_Orders()) Orders->Add_Order(Op, System, Sector, Byte, Word, Text);
}

inline void Clear(TSpace_Object& Object) {
  if (TOrders_List* Orders = Object.Get_Orders()) Orders->Clear_Orders();
}

inline int32_t Order_Count(TSpace_Object& Object) {
  const TOrders_List* Orders = Object.Get_Orders();
  return Orders ? Orders->Count() : 0;
}

// Order N (1-based), none past the end.
inline const TOrder* Order_At(TSpace_Object& Object, int32_t N) {
  const TOrders_List* Orders = Object.Get_Orders();
  return Orders && N >= 1 && N <= Orders->Count() ? Orders->Get_Order(static_cast<uint16_t>(N)) : nullptr;
}

inline void Leave_Fleet(TSpace_Object& Object) {
  if (Object.Get_Fleet_Id() != 0) Object.Set_Fleet(0, true, false);
}

// The computer runs it: its empire is computer-controlled or it is under
// minister control.
inline bool Run_By_Computer(const TSpace_Object& Object) {
  const TEmpire* Empire = Empires().In_Play(Object.Get_Owner());
  return Empire && (Empire->Computer_Controlled || Object.Get_Minister_Control());
}

inline int32_t Cargo_Amount(TSpace_Object& Object, int32_t Kind) {
  const TCargo* Cargo = Object.Get_Cargo();
  return Cargo ? Cargo->Get_Amount_Of_Kind(Kind) : 0;
}

// The colony's own cargo, none for a planet without a colony.
inline TCargo* Colony_Cargo(TSpace_Object& Planet) {
  TPlanet_Owner* Colony = Planet.Get_Planet_Owner();
  return Colony ? Colony->Cargo.get() : nullptr;
}

// Of Player's colonies whose cargo holds Kind, the nearest to the ship by
// travel distance through explored systems (the earlier on a tie).
inline TSpace_Object* Nearest_Colony_Holding(uint8_t Player, TSpace_Object& Ship, int32_t Kind) {
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L) return nullptr;
  TSpace_Object* Best = nullptr;
  uint16_t Best_Distance = 9999;
  for (int32_t I = 1; I <= L->AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Colony = Live(L->AI_Own_Colonies.Get(I));
    const TCargo* Cargo = Colony ? Colony_Cargo(*Colony) : nullptr;
    if (!Cargo || Colony->Get_Owner() != Player || Cargo->Get_Amount_Of_Kind(Kind) < 1) continue;
    const uint16_t Distance =
        System_List().Get_Travel_Distance(Colony->System, Colony->Sector, Ship.System, Ship.Sector, true, Player);
    if (Distance < Best_Distance) {
      Best_Distance = Distance;
      Best = Colony;
    }
  }
  return Best;
}

// Out of its fleet, orders cleared, to the nearest colony holding Kind to
// load it; nothing when no colony holds any.
inline void Send_To_Load(uint8_t Player, TSpace_Object& Ship, uint8_t Kind) {
  TSpace_Object* Colony = Nearest_Colony_Holding(Player, Ship, Kind);
  if (!Colony) return;
  Leave_Fleet(Ship);
  Clear(Ship);
  Add(Ship, Order_Move_To, Colony->System, Colony->Sector);
  Add(Ship, Order_Load, Colony->System, Colony->Sector, Kind);
}

}  // namespace AI_Orders
