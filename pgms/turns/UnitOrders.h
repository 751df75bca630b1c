#pragma once
// Orders that hand things between a ship and a planet or another object:
// colonising (with the discovery of ancient ruins on the new colony),
// loading and dropping cargo, launching and recovering units. The group
// handlers answer their own codes; order execution maps them to wait, done
// or failed.
#include <cstdint>

class TSpace_Object;
class TSpace_Object_Pointer_List;

// Colonize_Order codes.
inline constexpr uint8_t Colonize_Done = 1;
inline constexpr uint8_t Colonize_No_Planet = 2;
inline constexpr uint8_t Colonize_No_Colonizer = 3;
inline constexpr uint8_t Colonize_No_Movement = 5;
inline constexpr uint8_t Colonize_Already_Colonized = 6;

// Drop_Object_Cargo codes.
inline constexpr uint8_t Drop_Done = 1;
inline constexpr uint8_t Drop_Elsewhere = 2;
inline constexpr uint8_t Drop_Nothing_Aboard = 3;
inline constexpr uint8_t Drop_No_Room = 4;

// Load_Object_Cargo codes.
inline constexpr uint8_t Load_Done = 1;
inline constexpr uint8_t Load_Nothing = 2;
inline constexpr uint8_t Load_No_Room = 3;

// Launch and recover codes.
inline constexpr uint8_t Units_Done = 1;
inline constexpr uint8_t Units_Failed = 2;

uint8_t Colonize_Order(TSpace_Object_Pointer_List& Group, uint16_t Planet_Id);

// Ancient ruins on planet Planet raise Player's research; the ruins
// abilities are taken off the planet once used.
void Discover_Ruins(uint8_t Player, TSpace_Object& Planet, uint8_t System, uint8_t Sector);

// The group handlers call the per-object operation for every member in use,
// in group order, and answer the last member's code (0 for no member).
uint8_t Load_Order(TSpace_Object_Pointer_List& Group, uint8_t Cargo_Kind);
uint8_t Load_Object_Cargo(TSpace_Object& Object, uint8_t Cargo_Kind);

uint8_t Drop_Order(TSpace_Object_Pointer_List& Group, uint8_t Cargo_Kind, uint16_t Target_Id);
uint8_t Drop_Object_Cargo(TSpace_Object& Object, uint8_t Cargo_Kind, uint16_t Target_Id);

uint8_t Launch_Order(TSpace_Object_Pointer_List& Group, uint8_t Cargo_Kind);
uint8_t Launch_Object_Units(TSpace_Object& Object, uint8_t Cargo_Kind);

uint8_t Recover_Order(TSpace_Object_Pointer_List& Group, uint8_t Cargo_Kind);
uint8_t Recover_Object_Units(TSpace_Object& Carrier, uint8_t Cargo_Kind);
