#pragma once
// Joining a fleet, spending a component's emergency abilities, using a
// facility, abandoning a colony and converting stored resources.
#include <cstdint>

class TSpace_Object_Pointer_List;

// Join_Fleet_Order answers a movement code while on the way, Join_Fleet_Done
// once joined and Join_Fleet_No_Fleet when the fleet is not active.
inline constexpr uint8_t Join_Fleet_Done = 1;
inline constexpr uint8_t Join_Fleet_No_Fleet = 3;

// Use_Component_Order and Use_Facility_Order.
inline constexpr uint8_t Use_Done = 1;
inline constexpr uint8_t Use_Not_Possible = 3;

// Abandon_Planet_Order and Convert_Resources_Order.
inline constexpr uint8_t Fleet_Order_Done = 1;
inline constexpr uint8_t Fleet_Order_Failed = 2;

uint8_t Join_Fleet_Order(TSpace_Object_Pointer_List& Group, uint16_t Fleet_Number);
uint8_t Use_Component_Order(TSpace_Object_Pointer_List& Group, uint16_t Component_Position);
uint8_t Use_Facility_Order(TSpace_Object_Pointer_List& Group, uint16_t Facility_Position);
uint8_t Abandon_Planet_Order(TSpace_Object_Pointer_List& Group, bool Scrap_Facilities);
// Resources are 1 minerals, 2 organics, 3 radioactives.
uint8_t Convert_Resources_Order(TSpace_Object_Pointer_List& Group, uint8_t From_Resource, uint8_t To_Resource,
                                uint16_t Amount);
