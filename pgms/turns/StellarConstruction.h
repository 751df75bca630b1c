#pragma once
// Stellar construction: a ship with a "Create Constructed Planet" component
// builds a constructed planet of a chosen planet size in place of a star,
// using up the owner's ships at the sector that bring the required
// component groups (and itself). Codes: 1 built, 2 no star, 3 component or
// supply, 4 enemies, 5 cloaked, 6 materials missing.
#include <cstdint>

class TSpace_Object;

uint8_t Stellar_Construction(TSpace_Object* Ship, uint16_t Star_Id, bool From_Event, uint8_t System, uint8_t Sector,
                             uint8_t Planet_Size_Number);
