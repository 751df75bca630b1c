#pragma once
// The lists the pickers offer: the ids of empires, ships, planets, systems,
// tech areas, designs, mounts, components, facilities and small fixed
// enumerations, in the order they are shown. Engine queries; the picking
// itself belongs to the interface (dialogs/DlgSelectAnything.h).
//
// Every builder takes the output list first. A builder marked "replaces"
// empties the list first; every other one appends to what it holds. A
// builder that sorts sorts the whole list, what was there before included.
#include <array>
#include <cstdint>

class TWordList;

// --- empires -------------------------------------------------------------------------------------

// Replaces: 1..Empire_Count, in name order.
void List_All_Empires(TWordList& List);
// Appends the empires Empire has met that still exist, except Excluded;
// then the whole list in name order.
void List_Known_Empires(TWordList& List, uint8_t Empire, uint8_t Excluded);
// Replaces: 1..the number of network player names of the game settings.
void List_Players(TWordList& List);

// --- space objects ---------------------------------------------------------------------------

// Replaces: Owner's ships and unit groups; with Only_Visible only those
// Viewer sees, with Drop_Groups without unit groups; by name.
void List_Ships_Filtered(TWordList& List, uint8_t Viewer, uint8_t Owner, bool Only_Visible, bool Drop_Groups);
// Replaces: the empire's own ships, unit groups dropped, by name.
void List_Own_Ships(TWordList& List, uint8_t Empire);
// Replaces: Owner's ships (only those Viewer sees when Only_Visible),
// unit groups dropped, by name.
void List_Seen_Ships(TWordList& List, uint8_t Viewer, uint8_t Owner, bool Only_Visible);
// Replaces: Owner's colonised planets (only those Viewer sees when
// Only_Visible), by name.
void List_Planets_Filtered(TWordList& List, uint8_t Viewer, uint8_t Owner, bool Only_Visible);
void List_Own_Planets(TWordList& List, uint8_t Empire);
void List_Seen_Planets(TWordList& List, uint8_t Viewer, uint8_t Owner, bool Only_Visible);
// Replaces: the solid planets of every system the empire has explored, by name.
void List_Known_Planets(TWordList& List, uint8_t Empire);
// Replace, in id order: every owned object that takes orders; every
// colonised planet with an owner; every star; every warp point.
void List_Owned_Vehicles(TWordList& List);
void List_Colonies(TWordList& List);
void List_All_Stars(TWordList& List);
void List_All_Warp_Points(TWordList& List);

// --- rule items and systems (all append) ---------------------------------------------------

// The tech areas (only those the empire can research when Only_Researchable);
// then the whole list by area name.
void List_Technologies(TWordList& List, uint8_t Empire, bool Only_Researchable);
// The systems (only those the empire explored when Only_Explored); then the
// whole list by system name.
void List_Systems(TWordList& List, uint8_t Empire, bool Only_Explored);
// Every system; then the whole list by system name.
void List_All_Systems(TWordList& List);
// Waypoints 1..10 the empire has set in a system (system 0 skipped).
void List_Waypoints(TWordList& List, uint8_t Empire);
// Strategies 1..the empire's stratagem count.
void List_Strategies(TWordList& List, uint8_t Empire);
// Formations 1..the formation count.
void List_Formations(TWordList& List);
// Planet sizes whose special ability id equals the value.
void List_Constructions(TWordList& List, int32_t Ability_Value);

// Mount 0 (the normal mount), then the enhancements the empire knows that
// allow the vehicle type and the tonnage of vehicle size Vehicle_Size;
// vehicle size 0 (or one past the table) gives mount 0 only.
void List_Weapon_Mounts(TWordList& List, uint8_t Vehicle_Type, uint16_t Vehicle_Size, uint8_t Empire);
// Positions (not ids) of the object's intact components that have an
// emergency ability; nothing for an object that does not exist.
void List_Usable_Components(TWordList& List, uint16_t Object_Id);
// Positions in the planet's facility list of facilities with an emergency
// ability; nothing for an object that does not exist.
void List_Usable_Facilities(TWordList& List, uint16_t Planet_Id);

// --- combat simulator ------------------------------------------------------------------------

// The designs of space-object vehicle types (mines, troops and weapon
// platforms left out) that the empire owns or knows, except those of
// eliminated empires and, with Hide_Own_Obsolete, its own obsolete ones;
// then the whole list by owner's empire name, then design name.
void List_Simulator_Designs(TWordList& List, uint8_t Empire, bool Hide_Own_Obsolete);
// 1..10.
void List_Simulator_Races(TWordList& List);

// --- small enumerations (all append) ---------------------------------------------------------

void List_Resource_Types(TWordList& List);         // 1, 2, 3
void List_Treaty_Types(TWordList& List);           // 2, 5..11: never war, unknown or none
void List_Cargo_Types(TWordList& List);            // 1..7
void List_Unit_Cargo_Types(TWordList& List);       // fighters, satellites, mines, drones: 3, 5, 4, 6
void List_Unit_Cargo_Types_No_Mines(TWordList& List);  // 3, 5, 6
void List_Movement_Strategies(TWordList& List);    // 1..8
void List_Targeting_Priorities(TWordList& List);   // 1..12
void List_Combat_Groups(TWordList& List);          // 1..9

// --- sorting ---------------------------------------------------------------------------------

// Objects by upper-cased name (equal names in no fixed order); empires,
// systems and tech areas sort by the name orders of foundation/Sorting.h.
void Sort_Object_Ids_By_Name(TWordList& List);

// Design sort keys, each ascending; 0 or an unknown code: no key.
enum : int32_t {
  Design_Key_Size = 1,  // and 2: vehicle size index
  Design_Key_Size_Too = 2,
  Design_Key_Name = 3,          // upper-cased
  Design_Key_Type = 4,          // type name, "Obsolete" for obsolete designs
  Design_Key_Speed = 5,
  Design_Key_Owner_Name = 6,    // the owner's empire name
  Design_Key_Created = 7,       // turn created
  Design_Key_Minerals = 8,      // cost in each resource
  Design_Key_Organics = 9,
  Design_Key_Radioactives = 10,
  Design_Key_Vehicles = 11,     // vehicles of the design in play
  Design_Key_Known_Since = 12,  // for Current_Player
};
using TDesign_Sort_Keys = std::array<int32_t, 5>;

// Sorts the design ids in place (not stable); fewer than two stay as they are.
void Sort_Designs(TWordList& List, const TDesign_Sort_Keys& Keys);
// Sorts positions First..Last (1-based).
void Sort_Designs_Range(TWordList& List, int32_t First, int32_t Last, const TDesign_Sort_Keys& Keys);
// With Before, whether design A sorts before design B; without, whether
// after it. Keys are taken in order up to the first that tells them apart.
bool Compare_Designs(uint16_t A, uint16_t B, const TDesign_Sort_Keys& Keys, bool Before);
