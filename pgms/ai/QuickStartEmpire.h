#pragma once
// The human player's empire of a quick start: built like a computer empire
// from a ready-made race style, then handed to the player. The start menu's
// Quick Start and the scenarios' starting games (made at build time) both
// found their player this way.
#include <cstdint>
#include <string>

// Frees every empire and founds empire 1 from Style (a random style when
// empty) as the human player's, with its first designs; Empire_Count
// becomes 1 and every tech area is allowed.
void Create_Quick_Start_Player(uint8_t Difficulty, const std::string& Style);
