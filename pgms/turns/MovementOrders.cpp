#include "turns/MovementOrders.h"

#include "foundation/Lists.h"
#include "galaxy/SpaceObjectPointerList.h"

uint8_t Move_Toward(TSpace_Object_Pointer_List&, uint8_t, uint8_t) { return Move_Arrived; }
uint8_t Move_Step(TSpace_Object_Pointer_List&, uint8_t, uint8_t, bool, bool) { return Move_Arrived; }
uint8_t Next_Sector_Toward(uint8_t, uint8_t From, uint8_t, uint8_t, uint8_t, uint8_t, int32_t) { return From; }
uint32_t Find_Warp_Route(uint8_t, uint8_t, uint8_t, bool, bool, TWordList*, TWordList*, uint8_t, bool, uint8_t) {
  return 170;
}
uint32_t Find_Warp_Route_Uncached(uint8_t, uint8_t, uint8_t, bool, bool, uint8_t, bool, uint8_t) { return 170; }
void Drop_Warp_Route_Answers() {}
uint8_t Warp_Group(TSpace_Object_Pointer_List&, uint16_t) { return Warp_Done; }
bool Can_Enter_Sector(TSpace_Object_Pointer_List&, uint8_t, uint8_t, bool) { return true; }
bool Safe_To_Warp(TSpace_Object_Pointer_List&, uint8_t, uint8_t) { return true; }
bool Sector_Damage(TSpace_Object_Pointer_List&, uint8_t, uint8_t, bool) { return false; }
bool Mine_Encounter(uint8_t, uint8_t, TSpace_Object_Pointer_List&) { return false; }
int32_t Sweep_Mines(uint8_t, uint8_t, TSpace_Object_Pointer_List&, TSwept_Per_Empire& Swept, TWordList&) {
  Swept.fill(0);
  return 0;
}
bool Immediate_Combat(uint8_t, uint8_t, TSpace_Object_Pointer_List&) { return false; }

TMovement_Links TMovement_Links::Quiet() {
  TMovement_Links L;
  L.AI_Should_Enter_Enemy_Sector = [](TSpace_Object_Pointer_List&, uint8_t, uint8_t, bool) { return true; };
  L.Animate_Turn = [](TSpace_Object_Pointer_List&, int32_t) {};
  L.Animate_Step = [](TSpace_Object_Pointer_List&, uint8_t, uint8_t) {};
  L.Animate_Warp = [](TSpace_Object_Pointer_List&, uint16_t) {};
  L.Animate_Mine_Explosion = [](uint8_t) {};
  return L;
}
