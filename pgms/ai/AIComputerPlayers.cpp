#include "ai/AIComputerPlayers.h"

void Add_Computer_Players(int32_t, uint8_t, bool) {}
void Create_Computer_Player(uint8_t, uint8_t, bool, bool, const std::string&) {}
uint8_t Create_Rebel_Empire(uint16_t) { return 0; }
