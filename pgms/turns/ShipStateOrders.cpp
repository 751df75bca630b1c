#include "turns/ShipStateOrders.h"

#include "galaxy/SpaceObjectPointerList.h"

uint8_t Attack_Order(TSpace_Object_Pointer_List&) { return 0; }
uint8_t Sweep_Order(TSpace_Object_Pointer_List&) { return 1; }
uint8_t Sentry_Order(TSpace_Object_Pointer_List&) { return Sentry_Keep_Watching; }
uint8_t Scrap_Order(TSpace_Object_Pointer_List&) { return State_Order_Not_Possible; }
uint8_t Analyze_Order(TSpace_Object_Pointer_List&) { return State_Order_Not_Possible; }
uint8_t Mothball_Order(TSpace_Object_Pointer_List&) { return State_Order_Not_Possible; }
uint8_t Unmothball_Order(TSpace_Object_Pointer_List&) { return State_Order_Not_Possible; }
uint8_t Self_Destruct_Order(TSpace_Object_Pointer_List&) { return State_Order_Not_Possible; }
uint8_t Await_Fire_Order(TSpace_Object_Pointer_List&) { return State_Order_Not_Possible; }
uint8_t Retrofit_Order(TSpace_Object_Pointer_List&, uint16_t) { return State_Order_Not_Possible; }
