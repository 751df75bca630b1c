#pragma once
// The 30 movement days of a simultaneous turn. Each day every object that
// is due carries out its orders, and combat is fought wherever objects
// acted. Who is due follows from each object's movement fraction: fast
// objects act on more days than slow ones. The movement log and, when
// replays are wanted, the turn's combat log (Turn_Combat_Log) record the
// days.
#include <cstdint>
#include <string>

#include "turns/GameFileNames.h"

// The whole movement of a turn. Position advances by Step each day and is
// shown (truncated) in the progress window. The movement log and the combat
// file are written under their pending names; an error writing them
// escapes.
void Run_Movement_Phases(double& Progress_Position, double Step);

// The turn's movement log and combat file (Movement_Log_File,
// Turn_Combat_File) are written under their pending names (Pending_Turn_File)
// beside the old ones; Commit_Turn_Files puts them in place once the next
// game is saved, Drop_Turn_Files throws them away when it was not, so the
// previous turn's stay.
void Commit_Turn_Files();
void Drop_Turn_Files();
// Day 1..30: every object due carries out its orders, then combat where
// they acted.
void Run_Movement_Day(uint8_t Day);
// Every object in use adds a day's share of its movement to its fraction.
void Add_Day_Movement();
// Combat at a location where it is possible.
void Check_Location_Combat(uint8_t System, uint8_t Sector);
// Combat at the location unless the same unhurt pieces fought there
// earlier this turn.
void Check_Sector_Combat(uint8_t System, uint8_t Sector);
// "Day " + the number.
std::string Day_Text(uint8_t Day);
// Number of entries in the day's combat memory (void ones included).
int32_t Combat_Memory_Count();
// Forgets the combats of the turn (the phases do it at their start and end).
void Clear_Combat_Memory();
