#include "turns/StellarManipulation.h"

uint8_t Execute_Stellar_Manipulation(TSpace_Object_Pointer_List&, uint8_t, uint8_t, uint8_t, uint8_t, uint16_t) {
  return Stellar_Nobody_Acted;
}
uint8_t Stellar_Open_Warp_Point(TSpace_Object*, uint16_t, bool, uint8_t, uint8_t) { return 6; }
uint8_t Stellar_Close_Warp_Point(TSpace_Object*, uint16_t, bool, uint8_t, uint8_t) { return 3; }
uint8_t Stellar_Create_Storm(TSpace_Object*, bool, uint8_t, uint8_t) { return 4; }
uint8_t Stellar_Destroy_Storm(TSpace_Object*, uint16_t, bool, uint8_t, uint8_t) { return 3; }
int32_t Get_Component_Supply_Use(TSpace_Object*, uint8_t) { return 0; }
void Use_Component_Supply(TSpace_Object*, uint8_t) {}
void Destroy_Used_Component(TSpace_Object*, uint8_t) {}
