#pragma once
// The stellar manipulation minister: each idle ship the ministers command
// that can open or close warp points, make planets, stars, black holes or
// nebulae, or destroy planets, stars, storms, black holes or nebulae, gets
// one such job in a system the empire has explored.
#include <cstdint>

class TSpace_Object;

void Run_Stellar_Manipulation_Minister(uint8_t Player);

namespace AI_Stellar {

// The ship is the player's, of design type Type, normal, in no fleet and
// without orders.
bool Is_Idle_Stellar_Ship(uint8_t Player, TSpace_Object& Ship, uint16_t Type);

void Order_Open_Warp_Point(TSpace_Object& Ship);
void Order_Close_Warp_Point(TSpace_Object& Ship);
void Order_Create_Planet(TSpace_Object& Ship);
void Order_Destroy_Planet(TSpace_Object& Ship);
void Order_Create_Star(TSpace_Object& Ship);
void Order_Destroy_Star(TSpace_Object& Ship);
void Order_Create_Storm(TSpace_Object& Ship);
void Order_Destroy_Storm(TSpace_Object& Ship);
void Order_Create_Black_Hole(TSpace_Object& Ship);
void Order_Destroy_Black_Hole(TSpace_Object& Ship);
void Order_Create_Nebulae(TSpace_Object& Ship);
void Order_Destroy_Nebulae(TSpace_Object& Ship);

}  // namespace AI_Stellar
