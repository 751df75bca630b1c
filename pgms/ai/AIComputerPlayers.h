#pragma once
// Computer empires set up from their race's definition, and rebel empires.
#include <cstdint>
#include <string>
#include <vector>

// Appends Count computer empires after the empires there are (never more
// than Max_Empires in all) and raises Empire_Count.
void Add_Computer_Players(int32_t Count, uint8_t Difficulty, bool Neutral);
// Sets up empire Player as a computer empire. Keep_Empire re-initialises
// the empire in the slot (its race, names, traits and design-name file
// stay); Race_Folder, when not empty, is its race.
void Create_Computer_Player(uint8_t Player, uint8_t Difficulty, bool Keep_Empire, bool Neutral,
                            const std::string& Race_Folder);
// A design-name file no empire before Player uses, drawn at random; empty
// when every one is taken.
void Choose_Design_Name_File(uint8_t Player, std::string& Name);
// The start levels of every tech area for the empire.
void Apply_Start_Tech(uint8_t Player);
// The new empire's number, 0 when none could be founded (20 empires, or no
// colony with an empire at Planet).
uint8_t Create_Rebel_Empire(uint16_t Planet);

// The "*.txt" entries of a design-names folder, lower-cased and sorted; at
// most 1000 directory entries are looked at. Empty when it cannot be listed.
std::vector<std::string> List_Design_Name_Files(const std::string& Folder);
