#pragma once
// Sorting of the number lists shown to the player: a quicksort driven by a
// comparison routine, the name orders of empires, systems and tech areas,
// and the multi-key order of space-object lists used by the report and list
// windows. None of these sorts is stable.
#include <array>
#include <cstdint>
#include <functional>

class TWordList;

// Compare (Item, Pivot, Before): with Before, whether Item must come before
// Pivot; without, whether it must come after it.
using TWord_Compare = std::function<bool(uint16_t Item, uint16_t Pivot, bool Before)>;

// Sorts the whole list when it holds 2 or more items.
void Sort_Word_List(TWordList& List, const TWord_Compare& Compare);
// Sorts items Low..High (1-based) in place.
void Quick_Sort_Words(TWordList& List, int32_t Low, int32_t High, const TWord_Compare& Compare);

// Name order, the case of letters ignored, equal names by number. Only the
// numbers given are sorted: none is added or dropped.
void Sort_Empires_By_Name(TWordList& List);
void Sort_Systems_By_Name(TWordList& List);
void Sort_Tech_Areas_By_Name(TWordList& List);

// Sort-key codes of space-object lists (0 or an unknown code: no key).
enum : int32_t {
  Sort_Key_Size = 1,             // and 2
  Sort_Key_Size_Too = 2,
  Sort_Key_Name = 3,             // upper-cased
  Sort_Key_Design_Type = 4,
  Sort_Key_Location = 5,         // sector in one system, else system name
  Sort_Key_Movement_Left = 6,    // descending
  Sort_Key_Damaged = 7,          // descending
  Sort_Key_Orders = 9,           // only when both have orders
  Sort_Key_Cargo = 10,           // only when both have cargo
  Sort_Key_Status = 11,
  Sort_Key_Owner = 12,
  Sort_Key_Supply = 13,
  Sort_Key_Fleet = 14,           // descending
  Sort_Key_Stellar = 15,         // stellar objects first
  Sort_Key_Experience = 16,
  Sort_Key_Design_Name = 17,
  Sort_Key_Used_Cargo = 18,      // descending
  Sort_Key_Cargo_Capacity = 19,  // descending
  Sort_Key_Maintenance_Minerals = 20,      // descending
  Sort_Key_Maintenance_Organics = 21,      // descending
  Sort_Key_Maintenance_Radioactives = 22,  // descending
};

// Five sort-key codes, the first deciding first.
using TSort_Keys = std::array<int32_t, 5>;

// Sorts a list of space-object ids (2 or more) by the keys.
void Sort_Space_Objects(TWordList& List, const TSort_Keys& Keys);
void Quick_Sort_Space_Objects(TWordList& List, int32_t Low, int32_t High, const TSort_Keys& Keys);
// The objects with ids A and B compared by the keys, answered as a
// TWord_Compare does; objects equal under every key (or not in the
// registry) answer false both ways.
bool Compare_Space_Objects(uint16_t A, uint16_t B, bool Before, const TSort_Keys& Keys);
