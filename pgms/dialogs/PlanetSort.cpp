/*
 * Orders lists of space object ids by a row of criterion codes. Sort_Planets passes the list to
 * Quick_Sort_Words, whose callback asks Compare_Planets a yes-or-no question about one direction;
 * that answer comes from the three-way result of Compare_Planet_Codes. Codes are tried from the
 * front until one tells the two objects apart. Compare_By_Code settles the criteria read from the
 * object itself and hands the other codes to Compare_Colonies, which reads the colony records.
 */
#include "dialogs/PlanetSort.h"

#include <string>

#include "empires/ConstructionQueue.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/Sorting.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace {

// -1 before, 0 equal, 1 after.
template <typename T>
int Ascending(const T& A, const T& B) {
  return A < B ? -1 : B < A ? 1 : 0;
}
// Turns the sign round so that the larger value comes first: Descending(5, 3) gives -1.
template <typename T>
int Descending(const T& A, const T& B) {
  return -Ascending(A, B);
}

std::string Mood_Word(const TPlanet_Owner& Colony) { return Colony.Get_Mood_Text(false); }

int Compare_Colonies(const TPlanet_Owner* A, const TPlanet_Owner* B, int32_t Code) {
  // Without both colony records the criterion ties, and the next code decides.
  if (!A || !B) return 0;
  switch (Code) {
    case Planet_Sort_Mood: return Ascending(Mood_Word(*A), Mood_Word(*B));
    case Planet_Sort_Population:
      return A->Population && B->Population ? Descending(A->Population->Get_Total(), B->Population->Get_Total()) : 0;
    case Planet_Sort_Max_Population: return Descending(A->Get_Max_Population(), B->Get_Max_Population());
    case Planet_Sort_Facilities:
      return A->Facilities && B->Facilities ? Descending(A->Facilities->Get_Total_Count(), B->Facilities->Get_Total_Count())
                                            : 0;
    case Planet_Sort_Mood_Percent: return Descending(A->Get_Mood_Production_Percent(), B->Get_Mood_Production_Percent());
    case Planet_Sort_Max_Facilities: return Descending(A->Get_Max_Facilities(), B->Get_Max_Facilities());
    case Planet_Sort_Queue_Item:
      return A->Construction_Queue && B->Construction_Queue
                 ? Descending(A->Construction_Queue->Get_Current_Item_Text(), B->Construction_Queue->Get_Current_Item_Text())
                 : 0;
    // Compared as text: "On Hold" comes ahead of "Never", and the empty text of an empty queue
    // comes last.
    case Planet_Sort_Queue_Time:
      return A->Construction_Queue && B->Construction_Queue
                 ? Descending(A->Construction_Queue->Get_Time_Text(), B->Construction_Queue->Get_Time_Text())
                 : 0;
    case Planet_Sort_Colony_Type: return Ascending(A->Colony_Type, B->Colony_Type);
    default:
      // Code 17 gives Kind 17 - 15 + 1 = 3.
      if (Code >= Planet_Sort_Production_1 && Code < Planet_Sort_Production_1 + 5) {
        const int32_t Kind = Code - Planet_Sort_Production_1 + 1;
        return Descending(A->Get_Production(Kind, false), B->Get_Production(Kind, false));
      }
      // Code 0, an unfilled criterion, ends here and leaves the decision to the others.
      return 0;
  }
}

int Compare_By_Code(TSpace_Object& A, TSpace_Object& B, int32_t Code) {
  switch (Code) {
    case Planet_Sort_Size:
    case Planet_Sort_Size_Too: return Ascending(A.Get_Planet_Size(), B.Get_Planet_Size());
    case Planet_Sort_Name: return Ascending(Upper_Case(A.Get_Name()), Upper_Case(B.Get_Name()));
    case Planet_Sort_Location:
      // Sector numbers are compared within one system; across systems the names decide.
      if (A.System == B.System) return Ascending(A.Sector, B.Sector);
      return Ascending(System_List().Get_System_Name(A.System), System_List().Get_System_Name(B.System));
    case Planet_Sort_Used_Cargo: return Descending(A.Get_Used_Cargo_Space(), B.Get_Used_Cargo_Space());
    case Planet_Sort_Cargo_Capacity: return Descending(A.Get_Cargo_Capacity(), B.Get_Cargo_Capacity());
    case Planet_Sort_Owner: return Ascending(A.Get_Owner(), B.Get_Owner());
    case Planet_Sort_Atmosphere: return Ascending(A.Get_Atmosphere_Text(), B.Get_Atmosphere_Text());
    case Planet_Sort_Value_1:
    case Planet_Sort_Value_1 + 1:
    case Planet_Sort_Value_1 + 2: {
      // Resources count from 1, so code 21 asks for resource 2.
      const auto Resource = static_cast<uint8_t>(Code - Planet_Sort_Value_1 + 1);
      return Descending(A.Get_Resource_Value(Resource), B.Get_Resource_Value(Resource));
    }
    case Planet_Sort_Conditions: return Descending(A.Get_Conditions(), B.Get_Conditions());
    default: return Compare_Colonies(A.Get_Planet_Owner(), B.Get_Planet_Owner(), Code);
  }
}

}  // namespace

int32_t Compare_Planet_Codes(uint16_t A_Id, uint16_t B_Id, const TPlanet_Sort_Codes& Codes) {
  TSpace_Object* A = Space_Object_List().Get_Object(A_Id);
  TSpace_Object* B = Space_Object_List().Get_Object(B_Id);
  if (!A || !B) return Planet_Compare_Equal;
  for (const int32_t Code : Codes) {
    const int C = Compare_By_Code(*A, *B, Code);
    // The first difference ends the search, so later codes matter just for ties.
    if (C != 0) return C < 0 ? Planet_Compare_Before : Planet_Compare_After;
  }
  return Planet_Compare_Equal;
}

bool Compare_Planets(uint16_t A, uint16_t B, bool Before, const TPlanet_Sort_Codes& Codes) {
  // A tie answers false whichever way Before is set.
  return Compare_Planet_Codes(A, B, Codes) == (Before ? Planet_Compare_Before : Planet_Compare_After);
}

void Sort_Planets_Range(TWordList& Ids, int32_t First, int32_t Last, const TPlanet_Sort_Codes& Codes) {
  if (First >= Last) return;
  // The sort hands over an item and its pivot; Before says on which side of the pivot the item is
  // being tested.
  Quick_Sort_Words(Ids, First, Last,
                   [&Codes](uint16_t Item, uint16_t Pivot, bool Before) { return Compare_Planets(Item, Pivot, Before, Codes); });
}

void Sort_Planets(TWordList& Ids, const TPlanet_Sort_Codes& Codes) {
  // List positions count from 1, so the last one equals Count.
  if (Ids.Count() >= 2) Sort_Planets_Range(Ids, 1, Ids.Count(), Codes);
}
