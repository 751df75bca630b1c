#pragma once
// Orders that fight, guard or change the state of a vehicle where it stands.
// Scrap, analyse, mothball, unmothball, self-destruct, await fire and
// retrofit act on the group's first object only; the dispatcher removes the
// order from the other members as for any completed order.
#include <cstdint>

class TSpace_Object_Pointer_List;

// Sentry_Order codes.
inline constexpr uint8_t Sentry_Keep_Watching = 1;
inline constexpr uint8_t Sentry_Report = 2;

// Codes of the single-object handlers.
inline constexpr uint8_t State_Order_Done = 1;
inline constexpr uint8_t State_Order_Not_Possible = 2;

// Always 0: the combat it starts (turn-based) or the movement day's
// location check (simultaneous) is the result.
uint8_t Attack_Order(TSpace_Object_Pointer_List& Group);
// Always 1.
uint8_t Sweep_Order(TSpace_Object_Pointer_List& Group);
uint8_t Sentry_Order(TSpace_Object_Pointer_List& Group);
uint8_t Scrap_Order(TSpace_Object_Pointer_List& Group);
uint8_t Analyze_Order(TSpace_Object_Pointer_List& Group);
uint8_t Mothball_Order(TSpace_Object_Pointer_List& Group);
uint8_t Unmothball_Order(TSpace_Object_Pointer_List& Group);
uint8_t Self_Destruct_Order(TSpace_Object_Pointer_List& Group);
uint8_t Await_Fire_Order(TSpace_Object_Pointer_List& Group);
uint8_t Retrofit_Order(TSpace_Object_Pointer_List& Group, uint16_t Design_Id);
