#pragma once
// The phases of one empire's end of turn that run its economy and upkeep:
// income, maintenance, planet growth, storage limits and the positions the
// next turn's movement starts from. Each takes the player number and works
// on that empire only.
#include <cstdint>

#include "galaxy/SystemFigures.h"

// The start of an empire's turn: ministers' orders, in turn-based play the
// orders carried out at once and the log shown, the scenario page of the
// date, the list of construction queues refreshed.
void Start_Empire_Turn(uint8_t Player);
// Opens the log for a human who asked to see it and has entries to read.
void Show_Log_If_Entries(uint8_t Player);

// Every end-of-turn phase of one living empire, in order; nothing once the
// game is over.
void Run_Empire_End_Of_Turn(uint8_t Player);
// The once-a-turn clean-up after all empires: old replay combats, the
// turn's launch records, seek orders whose target is gone.
void Trim_Combat_Replay_File();

// History files of a human empire.
void Write_History_Files(uint8_t Player);
// Intelligence points spent; finished projects carried out, defeated ones
// reported to both sides.
void Run_Intel_Projects(uint8_t Player);
// Research points spent on the queue, with the log of levels reached.
void Run_Research(uint8_t Player);
// Production, remote mining and the points the empire's objects and
// colonies generate into the stores, less the tribute owed to a dominant
// empire. Also refreshes the ministers' copy
// of the statistics, which Cap_Stored_Resources reads.
void Collect_Income(uint8_t Player);
// Shared designs, trade income, shared maps and treaty ages of every
// treaty with a living empire.
void Apply_Treaty_Benefits(uint8_t Player);
// Pays maintenance; a shortfall abandons ships and unit groups at random.
void Abandon_Unmaintained_Units(uint8_t Player);
// Facility lists merged, population growth, periodic changes and plague.
void Update_Planets(uint8_t Player);
// Riots and moods of the empire's colonies, unless its race is immune.
void Run_Planet_Unrest(uint8_t Player);
// Damaged ships and groups repaired by the capacity where they stand, in
// the order of the empire's repair priorities.
void Repair_Ships(uint8_t Player);
// Cloak upkeep, resupply, fleets pooling supply, drones out of supply lost.
void Update_Supply(uint8_t Player);
// Stored resources held to the storage of the statistics Collect_Income took.
void Cap_Stored_Resources(uint8_t Player);
// Training, solar supply and the system-wide effects of the empire's
// abilities on its objects, fleets and colonies.
void Apply_Turn_Abilities(uint8_t Player);
void Remember_Positions(uint8_t Player);
// Units landed on the empire's colonies: friends join the garrison, anyone
// else fights the ground combat.
void Run_Ground_Combats(uint8_t Player);

// The statistics Collect_Income last computed for the player.
const TColony_Statistics& Get_Turn_Statistics(uint8_t Player);
