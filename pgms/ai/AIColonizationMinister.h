#pragma once
// The colonisation minister: sends idle colony ships to the planets the
// working lists name, and names the colony type of a planet a computer
// player (or a player who does not ask) has just colonised.
#include <cstdint>
#include <string>

void Run_Colonization_Minister(uint8_t Player);
// A commanded colony ship of Player that is free for a new target: no
// orders, or a move and colonise toward a planet its own empire holds now.
bool Is_Idle_Colony_Ship(uint8_t Player, uint16_t Id);
// The colony type name for Player's new colony on the planet: "Mining
// Colony" unless a resource need or a planet-type rule gives another.
void Choose_AI_Colony_Type(uint8_t Player, uint16_t Planet_Id, std::string& Name);
