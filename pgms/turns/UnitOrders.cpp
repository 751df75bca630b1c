#include "turns/UnitOrders.h"

#include "galaxy/SpaceObjectPointerList.h"

uint8_t Colonize_Order(TSpace_Object_Pointer_List&, uint16_t) { return Colonize_Done; }
void Discover_Ruins(uint8_t, TSpace_Object&, uint8_t, uint8_t) {}
uint8_t Load_Order(TSpace_Object_Pointer_List&, uint8_t) { return 0; }
uint8_t Load_Object_Cargo(TSpace_Object&, uint8_t) { return Load_Nothing; }
uint8_t Drop_Order(TSpace_Object_Pointer_List&, uint8_t, uint16_t) { return 0; }
uint8_t Drop_Object_Cargo(TSpace_Object&, uint8_t, uint16_t) { return Drop_Nothing_Aboard; }
uint8_t Launch_Order(TSpace_Object_Pointer_List&, uint8_t) { return 0; }
uint8_t Launch_Object_Units(TSpace_Object&, uint8_t) { return Units_Failed; }
uint8_t Recover_Order(TSpace_Object_Pointer_List&, uint8_t) { return 0; }
uint8_t Recover_Object_Units(TSpace_Object&, uint8_t) { return Units_Done; }
