#pragma once
// Computer empires set up from their race's definition, and rebel empires.
#include <cstdint>
#include <string>

void Add_Computer_Players(int32_t Count, uint8_t Difficulty, bool Neutral);
void Create_Computer_Player(uint8_t Player, uint8_t Difficulty, bool Keep_Empire, bool Neutral,
                            const std::string& Race_Folder);
// The new empire's number, 0 when none could be founded.
uint8_t Create_Rebel_Empire(uint16_t Planet);
