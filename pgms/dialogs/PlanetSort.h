#pragma once
// The one order of the planet lists (colonies list, planets list): up to five
// criteria over the planet and its colony record, the first deciding first.
// Each list translates its header's stored column ids into these codes.
#include <array>
#include <cstdint>

class TWordList;

enum : int32_t {
  Planet_Sort_Size = 1,  // and 2
  Planet_Sort_Size_Too = 2,
  Planet_Sort_Name = 3,      // case-blind
  Planet_Sort_Location = 4,  // sector in one system, else system name
  Planet_Sort_Used_Cargo = 5,
  Planet_Sort_Cargo_Capacity = 6,
  Planet_Sort_Owner = 7,
  Planet_Sort_Mood = 8,
  Planet_Sort_Population = 9,
  Planet_Sort_Max_Population = 10,
  Planet_Sort_Atmosphere = 11,  // byte-wise
  Planet_Sort_Facilities = 12,
  Planet_Sort_Mood_Percent = 13,
  Planet_Sort_Max_Facilities = 14,
  Planet_Sort_Production_1 = 15,  // .. 19: minerals, organics, radioactives, research, intelligence
  Planet_Sort_Value_1 = 20,       // .. 22: resources 1..3
  Planet_Sort_Conditions = 23,
  Planet_Sort_Queue_Item = 24,
  Planet_Sort_Queue_Time = 25,
  Planet_Sort_Colony_Type = 26,
};

// Criterion codes, the most significant first; 0 is no criterion.
using TPlanet_Sort_Codes = std::array<int32_t, 5>;

// Compare results of Compare_Planet_Codes.
enum : int32_t { Planet_Compare_Equal = 1, Planet_Compare_Before = 2, Planet_Compare_After = 3 };

// The result code for the planets with ids A and B (equal when either is
// not a space object).
int32_t Compare_Planet_Codes(uint16_t A, uint16_t B, const TPlanet_Sort_Codes& Codes);
// With Before: whether A sorts before B; without: whether it sorts after.
bool Compare_Planets(uint16_t A, uint16_t B, bool Before, const TPlanet_Sort_Codes& Codes);
// Sorts the whole list (nothing for fewer than two ids); not stable.
void Sort_Planets(TWordList& Ids, const TPlanet_Sort_Codes& Codes);
// Sorts items First..Last (1-based).
void Sort_Planets_Range(TWordList& Ids, int32_t First, int32_t Last, const TPlanet_Sort_Codes& Codes);
