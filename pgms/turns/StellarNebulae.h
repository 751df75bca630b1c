#pragma once
// Stellar manipulation of whole systems: a star exploded into a nebula or
// collapsed into a black hole (the system is swept and takes the new kind's
// description, background and abilities), and a nebula or black hole
// cleared back into a standard system without a star. Order path only.
// Codes and conventions as in turns/StellarManipulation.h.
#include <cstdint>

class TSpace_Object;

uint8_t Stellar_Create_Nebulae(TSpace_Object* Ship, uint16_t Star_Id, bool From_Event, uint8_t System, uint8_t Sector);
uint8_t Stellar_Destroy_Nebulae(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector);
uint8_t Stellar_Create_Black_Hole(TSpace_Object* Ship, uint16_t Star_Id, bool From_Event, uint8_t System,
                                  uint8_t Sector);
uint8_t Stellar_Destroy_Black_Hole(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector);
