#include "turns/FleetOrders.h"

#include "galaxy/SpaceObjectPointerList.h"

uint8_t Join_Fleet_Order(TSpace_Object_Pointer_List&, uint16_t) { return Join_Fleet_No_Fleet; }
uint8_t Use_Component_Order(TSpace_Object_Pointer_List&, uint16_t) { return Use_Not_Possible; }
uint8_t Use_Facility_Order(TSpace_Object_Pointer_List&, uint16_t) { return Use_Not_Possible; }
uint8_t Abandon_Planet_Order(TSpace_Object_Pointer_List&, bool) { return Fleet_Order_Failed; }
uint8_t Convert_Resources_Order(TSpace_Object_Pointer_List&, uint8_t, uint8_t, uint16_t) { return Fleet_Order_Failed; }
