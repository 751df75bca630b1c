#pragma once
// Stellar manipulation: ships carrying the right components open and close
// warp points and create or destroy storms, planets, stars, nebulae and
// black holes. Order execution hands the op codes 17..24, 60..63 and 66 to
// Execute_Stellar_Manipulation; the effect executor calls four handlers
// without a ship (the event path: owner 0, target test only, silent).
//
// Every handler answers 1 when the manipulation took place, otherwise a
// reason code of its own (2 is "no movement left" except for stellar
// construction). A failure changes nothing in the galaxy.
#include <cstdint>
#include <string>

class TSpace_Object;
class TSpace_Object_Pointer_List;

// What the dispatcher answers.
enum : uint8_t {
  Stellar_Nobody_Acted = 0,
  Stellar_Done = 1,
  Stellar_Wait = 2,
  Stellar_Failed = 3,
};

// Runs the order for every member of the group that has any stellar
// manipulation ability, each where it stands (the order's target system and
// sector are not used). The result is that of the last member that acted.
uint8_t Execute_Stellar_Manipulation(TSpace_Object_Pointer_List& Group, uint8_t Op, uint8_t Target_System,
                                     uint8_t Target_Sector, uint8_t Parameter_Byte, uint16_t Parameter_Word);

// Warp points and storms. Ship is null on the event path (From_Event true);
// System and Sector are the ship's place, or the target's own for an event.
uint8_t Stellar_Open_Warp_Point(TSpace_Object* Ship, uint16_t Destination_System, bool From_Event, uint8_t System,
                                uint8_t Sector);
uint8_t Stellar_Close_Warp_Point(TSpace_Object* Ship, uint16_t Warp_Point_Id, bool From_Event, uint8_t System,
                                 uint8_t Sector);
uint8_t Stellar_Create_Storm(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector);
uint8_t Stellar_Destroy_Storm(TSpace_Object* Ship, uint16_t Storm_Id, bool From_Event, uint8_t System,
                              uint8_t Sector);

// The supply the first intact component with the ability uses (0 when none).
int32_t Get_Component_Supply_Use(TSpace_Object* Ship, uint8_t Ability_Type);
// Takes that supply when the ship has it (a negative usage gives supply).
void Use_Component_Supply(TSpace_Object* Ship, uint8_t Ability_Type);
// Destroys the first intact component with the ability that is used up.
void Destroy_Used_Component(TSpace_Object* Ship, uint8_t Ability_Type);
