/*
 * Fills word lists with the ids, positions or fixed codes that a picker can offer. The usual path
 * is to gather candidates from the global object, system, empire or rule tables, drop those that
 * fail a test, and sort what is left. Several builders just call a more general one with fixed
 * arguments. A list reflects the globals at the time of the call and does not follow later
 * changes. Designs have their own sort: Sort_Designs hands a range to Quick_Sort_Words, which asks
 * Compare_Designs, which tries the keys in turn through Compare_By_Key.
 */
#include "empires/SelectionCandidates.h"

#include <string>

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/PlanetSizes.h"
#include "foundation/ShipComponents.h"
#include "foundation/Sorting.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// Both ends are included. A Last below First adds nothing, so a count of 0 can be passed with
// First 1.
void Append_Range(TWordList& List, int32_t First, int32_t Last) {
  for (int32_t N = First; N <= Last; ++N) List.Add(static_cast<uint16_t>(N));
}

// Drops the ids of List for which Drop holds, keeping the order.
template <typename F>
void Remove_If(TWordList& List, F Drop) {
  // Collects the survivors in a second list, so no position shifts while List is being walked.
  TWordList Kept;
  for (int32_t I = 1; I <= List.Count(); ++I)
    if (!Drop(List.Get(I))) Kept.Add(List.Get(I));
  List.Assign(Kept);
}

// An id without an object counts as not visible, so the visibility filters drop it.
bool Is_Visible(uint16_t Id, uint8_t Viewer) {
  const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && Object->Is_Visible_To(Viewer);
}

// Accepts null, so the result of a table lookup can be passed in directly.
bool Has_Emergency_Ability(const TShip_Component* Component) {
  return Component && Component->Abilities.Has_Emergency_Ability();
}

// The unit cargo kinds, in vehicle-type order, of the types that have both
// a space-object type and a cargo kind.
void Append_Unit_Cargo_Types(TWordList& List, bool With_Mines) {
  for (uint8_t Type = 1; Type <= 8; ++Type) {
    if (!With_Mines && Type == Vehicle_Type_Mine) continue;
    const uint8_t Kind = Vehicle_Type_To_Cargo_Kind(Type);
    // The loop runs over vehicle types but stores the cargo kind. The result therefore follows
    // type order and need not ascend.
    if (Get_Object_Type_For_Vehicle_Type(Type) != 0 && Kind != 0) List.Add(Kind);
  }
}

// -1, 0 or 1 as A is below, equal to or above B.
template <typename T>
int32_t Order_Of(const T& A, const T& B) {
  // Uses only the less-than operator, so the same code serves numbers and strings.
  return A < B ? -1 : (B < A ? 1 : 0);
}

// A design whose owner has no empire gets an empty name, so it can still be compared.
std::string Owner_Name(const TVehicle_Design& Design) {
  const TEmpire* Owner = Empires().Get(Design.Get_Owner());
  return Owner ? Owner->Get_Name() : std::string();
}

// Obsolete designs share one key whatever their type, so they sort together as one group under
// that word.
std::string Type_Key(const TVehicle_Design& Design) {
  return Design.Get_Obsolete() ? std::string("Obsolete") : Design.Get_Type_Name();
}

// The sign of the result is for ascending order. Compare_Designs turns it into a yes or no for
// either direction.
int32_t Compare_By_Key(const TVehicle_Design& A, const TVehicle_Design& B, int32_t Key) {
  switch (Key) {
    case Design_Key_Size:
    case Design_Key_Size_Too: return Order_Of(A.Get_Vehicle_Size_Number(), B.Get_Vehicle_Size_Number());
    case Design_Key_Name: return Order_Of(Upper_Case(A.Get_Name()), Upper_Case(B.Get_Name()));
    case Design_Key_Type: return Order_Of(Type_Key(A), Type_Key(B));
    case Design_Key_Speed: return Order_Of(A.Get_Speed(), B.Get_Speed());
    case Design_Key_Owner_Name: return Order_Of(Owner_Name(A), Owner_Name(B));
    case Design_Key_Created: return Order_Of(A.Get_Date_Created(), B.Get_Date_Created());
    case Design_Key_Minerals:
    case Design_Key_Organics:
    case Design_Key_Radioactives: {
      // Turns the key into a 1-based resource index: key 9 gives 9 - 8 + 1 = 2. This relies on the
      // three resource keys having consecutive codes in the order of the cost amounts.
      const int32_t Kind = Key - Design_Key_Minerals + 1;
      return Order_Of(A.Get_Cost().Get_Amount(Kind), B.Get_Cost().Get_Amount(Kind));
    }
    case Design_Key_Vehicles: return Order_Of(A.Count_Vehicles(), B.Count_Vehicles());
    case Design_Key_Known_Since:
      // The order depends on who the current player is, so the same list can sort differently for
      // another player.
      return Order_Of(A.Get_Known_Since(Current_Player), B.Get_Known_Since(Current_Player));
    // A key that is not known reports a tie, which lets the next key decide.
    default: return 0;
  }
}

}  // namespace

void Sort_Object_Ids_By_Name(TWordList& List) { Sort_Space_Objects(List, {Sort_Key_Name, 0, 0, 0, 0}); }

// --- empires -------------------------------------------------------------------------------------

void List_All_Empires(TWordList& List) {
  List.Clear();
  Append_Range(List, 1, Empire_Count);
  Sort_Empires_By_Name(List);
}

// Ids already in the list stay and are not checked for repeats. The sort runs even when Empire
// does not exist, so earlier entries still end up in name order.
void List_Known_Empires(TWordList& List, uint8_t Empire, uint8_t Excluded) {
  if (const TEmpire* Own = Empires().Get(Empire)) {
    TbyteList Known;
    Own->Politics->Get_Known_Empires(Known);
    for (int32_t I = 1; I <= Known.Count(); ++I)
      if (Known.Get(I) != Excluded) List.Add(Known.Get(I));
  }
  Sort_Empires_By_Name(List);
}

// Without game settings the list is still emptied, so no old entries remain.
void List_Players(TWordList& List) {
  List.Clear();
  if (Game_Settings) Append_Range(List, 1, static_cast<int32_t>(Game_Settings->Session_Player_Names.size()));
}

// --- space objects ---------------------------------------------------------------------------

void List_Ships_Filtered(TWordList& List, uint8_t Viewer, uint8_t Owner, bool Only_Visible, bool Drop_Groups) {
  // Gathers first, filters next and sorts last, so the sort handles only the ids that are kept.
  List.Clear();
  System_List().Get_Empire_Vehicles(Owner, List);
  if (Only_Visible) Remove_If(List, [Viewer](uint16_t Id) { return !Is_Visible(Id, Viewer); });
  if (Drop_Groups)
    Remove_If(List, [](uint16_t Id) {
      const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
      // An id without an object is not a group and stays, unlike in the visibility filter above,
      // which drops it.
      return Object && Object->Is_Unit_Group();
    });
  Sort_Object_Ids_By_Name(List);
}

// With visibility filtering off, the viewer argument has no effect; Empire is passed twice just to
// fill it.
void List_Own_Ships(TWordList& List, uint8_t Empire) { List_Ships_Filtered(List, Empire, Empire, false, true); }

void List_Seen_Ships(TWordList& List, uint8_t Viewer, uint8_t Owner, bool Only_Visible) {
  List_Ships_Filtered(List, Viewer, Owner, Only_Visible, true);
}

void List_Planets_Filtered(TWordList& List, uint8_t Viewer, uint8_t Owner, bool Only_Visible) {
  List.Clear();
  System_List().Get_Empire_Colonies(Owner, List);
  if (Only_Visible) Remove_If(List, [Viewer](uint16_t Id) { return !Is_Visible(Id, Viewer); });
  Sort_Object_Ids_By_Name(List);
}

void List_Own_Planets(TWordList& List, uint8_t Empire) { List_Planets_Filtered(List, Empire, Empire, false); }

void List_Seen_Planets(TWordList& List, uint8_t Viewer, uint8_t Owner, bool Only_Visible) {
  List_Planets_Filtered(List, Viewer, Owner, Only_Visible);
}

void List_Known_Planets(TWordList& List, uint8_t Empire) {
  List.Clear();
  System_List().Get_Explored_Planets(Empire, true, List);
  if (List.Count() > 0) Sort_Object_Ids_By_Name(List);
}

// This and the next three builders neither clear nor sort here; content and order are what the
// object list delivers.
void List_Owned_Vehicles(TWordList& List) { Space_Object_List().Get_Owned_Order_Takers(List); }

void List_Colonies(TWordList& List) { Space_Object_List().Get_Owned_Colonies(List); }

void List_All_Stars(TWordList& List) { Space_Object_List().Get_Stars(List); }

void List_All_Warp_Points(TWordList& List) { Space_Object_List().Get_Warp_Points(List); }

// --- rule items and systems ------------------------------------------------------------------

void List_Technologies(TWordList& List, uint8_t Empire, bool Only_Researchable) {
  // The empire matters only for the researchable filter. If it does not exist, that filter lets no
  // area through, while the unfiltered list is still complete.
  const TEmpire* Own = Empires().Get(Empire);
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
    if (!Only_Researchable || (Own && Own->Research->Is_Area_Researchable(A))) List.Add(static_cast<uint16_t>(A));
  Sort_Tech_Areas_By_Name(List);
}

void List_Systems(TWordList& List, uint8_t Empire, bool Only_Explored) {
  for (int32_t S = 1; S <= System_List().Count(); ++S)
    if (!Only_Explored || System_List().Is_Explored_By(S, Empire)) List.Add(static_cast<uint16_t>(S));
  Sort_Systems_By_Name(List);
}

// Empire 0 is only a filler, because the explored test is skipped when Only_Explored is false.
void List_All_Systems(TWordList& List) { List_Systems(List, 0, false); }

void List_Waypoints(TWordList& List, uint8_t Empire) {
  const TEmpire* Own = Empires().Get(Empire);
  if (!Own) return;
  for (int32_t N = 1; N <= Waypoint_Count; ++N) {
    if (!Own->Has_Waypoint(N)) continue;
    // Get_Waypoint fills all three values, but only the system decides. The list receives the
    // waypoint number, not the system.
    std::string Name;
    uint8_t System = 0, Sector = 0;
    Own->Get_Waypoint(N, Name, System, Sector);
    if (System != 0) List.Add(static_cast<uint16_t>(N));
  }
}

void List_Strategies(TWordList& List, uint8_t Empire) {
  const TEmpire* Own = Empires().Get(Empire);
  // An empire may lack a stratagem object, so the pointer is tested before its count is read.
  if (Own && Own->Stratagems) Append_Range(List, 1, Own->Stratagems->Count());
}

void List_Formations(TWordList& List) { Append_Range(List, 1, Formation_Count()); }

// The size's index in the table is stored, not the ability id that was matched.
void List_Constructions(TWordList& List, int32_t Ability_Value) {
  for (int32_t Size = 1; Size <= Planet_Size_Count(); ++Size)
    if (Planet_Sizes[Size].Special_Ability_Id == Ability_Value) List.Add(static_cast<uint16_t>(Size));
}

void List_Weapon_Mounts(TWordList& List, uint8_t Vehicle_Type, uint16_t Vehicle_Size, uint8_t Empire) {
  List.Add(0);
  // Guards the table access below: an index of 0 or past the end must not reach Vehicle_Sizes.
  // With the size unknown the tonnage cannot be tested, so no enhancement is added.
  const bool Size_Known = Vehicle_Size != 0 && Vehicle_Size <= Vehicle_Size_Count();
  for (int32_t I = 1; I <= Component_Enhancement_Count(); ++I) {
    const TComponent_Enhancement& Mount = Component_Enhancements[I];
    if (!Mount.Is_Known_By(Empire) || !Mount.Allows_Vehicle_Type(Vehicle_Type)) continue;
    if (Size_Known && Mount.Allows_Vehicle_Tonnage(Vehicle_Sizes[Vehicle_Size].Get_Tonnage()))
      List.Add(static_cast<uint16_t>(I));
  }
}

void List_Usable_Components(TWordList& List, uint16_t Object_Id) {
  const TSpace_Object* Object = Space_Object_List().Get_Object(Object_Id);
  if (!Object) return;
  // Positions tell apart two components of the same kind on one object, which ids could not do.
  // Destroyed ones are passed over before the ability is looked up.
  for (int32_t P = 1; P <= Object->Get_Component_Count(); ++P) {
    if (Object->Get_Component_Destroyed_Bit(P) != 0) continue;
    if (Has_Emergency_Ability(Ship_Components.Find(Object->Get_Component_Id(P)))) List.Add(static_cast<uint16_t>(P));
  }
}

void List_Usable_Facilities(TWordList& List, uint16_t Planet_Id) {
  TSpace_Object* Planet = Space_Object_List().Get_Object(Planet_Id);
  // Both a missing object and one without a facility list end up as null here, so one test covers
  // the two cases.
  const TFacility_Storage_List* Facilities = Planet ? Planet->Get_Facilities() : nullptr;
  if (!Facilities) return;
  for (int32_t P = 1; P <= Facilities->Get_Count(); ++P) {
    const TFacility* Facility = Facility_Types.Find(Facilities->Get_Item(P)->Get_Facility_Id());
    // A facility id that is not in the table is skipped, but its position still counts, so later
    // positions stay correct.
    if (Facility && Facility->Abilities.Has_Emergency_Ability()) List.Add(static_cast<uint16_t>(P));
  }
}

// --- combat simulator ------------------------------------------------------------------------

void List_Simulator_Designs(TWordList& List, uint8_t Empire, bool Hide_Own_Obsolete) {
  // Ids run over the whole design table, and an empty slot is skipped rather than ending the loop.
  for (int32_t Id = 1; Id <= Vehicle_Designs.Get_Count(); ++Id) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
    if (!Design) continue;
    const uint8_t Object_Type = Get_Object_Type_For_Vehicle_Type(Design->Get_Vehicle_Type());
    if (Object_Type == 0 || Object_Type == Object_Type_Mine_Field) continue;
    const bool Own = Design->Get_Owner() == Empire;
    // Own designs pass without a known-since entry; those of others need a value above 0.
    if (!Own && Design->Get_Known_Since(Empire) <= 0) continue;
    const TEmpire* Owner = Empires().Get(Design->Get_Owner());
    if (!Owner || Owner->Eliminated) continue;
    // Only the empire's own obsolete designs are hidden. Foreign ones stay in the list even when
    // marked obsolete.
    if (Hide_Own_Obsolete && Own && Design->Get_Obsolete()) continue;
    List.Add(static_cast<uint16_t>(Id));
  }
  if (List.Count() > 0) Sort_Designs(List, {Design_Key_Owner_Name, Design_Key_Name, 0, 0, 0});
}

void List_Simulator_Races(TWordList& List) { Append_Range(List, 1, 10); }

// --- small enumerations ----------------------------------------------------------------------

void List_Resource_Types(TWordList& List) { Append_Range(List, 1, 3); }

void List_Treaty_Types(TWordList& List) {
  List.Add(2);
  // The codes are not one run: 3 and 4 are left out between the single 2 and the range.
  Append_Range(List, 5, 11);
}

void List_Cargo_Types(TWordList& List) { Append_Range(List, 1, 7); }

void List_Unit_Cargo_Types(TWordList& List) { Append_Unit_Cargo_Types(List, true); }

void List_Unit_Cargo_Types_No_Mines(TWordList& List) { Append_Unit_Cargo_Types(List, false); }

void List_Movement_Strategies(TWordList& List) { Append_Range(List, 1, 8); }

void List_Targeting_Priorities(TWordList& List) { Append_Range(List, 1, 12); }

void List_Combat_Groups(TWordList& List) { Append_Range(List, 1, 9); }

// --- design sort -----------------------------------------------------------------------------

bool Compare_Designs(uint16_t A, uint16_t B, const TDesign_Sort_Keys& Keys, bool Before) {
  const TVehicle_Design* First = Vehicle_Designs.Get_Design(A);
  const TVehicle_Design* Second = Vehicle_Designs.Get_Design(B);
  // A missing design answers false in both directions, so the sort treats it as equal to whatever
  // it is compared with.
  if (!First || !Second) return false;
  int32_t Result = 0;
  for (int32_t Key : Keys) {
    Result = Compare_By_Key(*First, *Second, Key);
    // Later keys matter only for ties: with owner name then design name, two designs of one owner
    // are ordered by their own names.
    if (Result != 0) break;
  }
  // A full tie gives false for both values of Before, so equal designs are neither before nor
  // after each other.
  return Before ? Result < 0 : Result > 0;
}

void Sort_Designs_Range(TWordList& List, int32_t First, int32_t Last, const TDesign_Sort_Keys& Keys) {
  // An empty range or a single position needs no sorting.
  if (First >= Last) return;
  // Before is chosen by the sort, which asks for both sides of the pivot. Keys is captured by
  // reference, which holds because it outlives this call.
  Quick_Sort_Words(List, First, Last,
                   [&Keys](uint16_t Item, uint16_t Pivot, bool Before) { return Compare_Designs(Item, Pivot, Keys, Before); });
}

void Sort_Designs(TWordList& List, const TDesign_Sort_Keys& Keys) {
  if (List.Count() >= 2) Sort_Designs_Range(List, 1, List.Count(), Keys);
}
