#pragma once
// The lists the pickers offer: empires, stars, warp points, colonies,
// vehicles, planets and ships seen by an empire, technologies. Engine
// queries; the picking itself belongs to the interface.
#include <cstdint>

class TWordList;

// 1..Empire_Count, in name order.
void List_All_Empires(TWordList& List);
void List_All_Stars(TWordList& List);
void List_All_Warp_Points(TWordList& List);
void List_Colonies(TWordList& List);
// Appends the empires Empire has met, except Excluded, in name order.
void List_Known_Empires(TWordList& List, uint8_t Empire, uint8_t Excluded);
void List_Owned_Vehicles(TWordList& List);
// Appends Owner's colonised planets (only those Seer sees when Only_Seen), by name.
void List_Seen_Planets(TWordList& List, uint8_t Seer, uint8_t Owner, bool Only_Seen);
// Appends Owner's vehicles in space, without unit groups (only those Seer
// sees when Only_Seen), by name.
void List_Seen_Ships(TWordList& List, uint8_t Seer, uint8_t Owner, bool Only_Seen);
// Appends the tech areas (only those Empire knows when Only_Known), by name.
void List_Technologies(TWordList& List, uint8_t Empire, bool Only_Known);

// Objects by upper-cased name (equal names in no fixed order); empires,
// systems and tech areas sort by the name orders of foundation/Sorting.h.
void Sort_Object_Ids_By_Name(TWordList& List);
