/*
 * Sorts lists of 16-bit numbers in place with one shared quicksort that learns the order from a
 * comparison callback. The name sorts build an upper-cased key for each number once, sort
 * positions into those keys and then write the list back. The space-object sorts look both objects
 * up at each comparison and walk the sort keys until one of them tells the two apart. A comparison
 * has to answer false both ways for equal items, since the quicksort's scans rely on that to stop.
 */
#include "foundation/Sorting.h"

#include <string>
#include <vector>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/TechAreas.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace {

// -1: A first, 0: equal, 1: B first.
template <class T>
int Ascending(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}
template <class T>
int Descending(const T& A, const T& B) {
  // Ascending gives only -1, 0 or 1, so negating it swaps the two sides and leaves ties at 0.
  return -Ascending(A, B);
}

// Sorts Low..High with Compare on the items; the one loop both quicksorts share.
template <class Compare_Items>
void Quick_Sort(TWordList& List, int32_t Low, int32_t High, const Compare_Items& Compare) {
  while (true) {
    // Held by value, because the swaps below may move the item it was taken from.
    const uint16_t Pivot = List.Get((Low + High) / 2);
    int32_t I = Low;
    int32_t J = High;
    do {
      while (Compare(List.Get(I), Pivot, true)) ++I;
      while (Compare(List.Get(J), Pivot, false)) --J;
      // Equality counts too: when both indexes meet on one item it swaps with itself, and stepping
      // past it ends the loop.
      if (I <= J) {
        const uint16_t Swapped = List.Get(I);
        List.Put(I, List.Get(J));
        List.Put(J, Swapped);
        ++I;
        --J;
      }
    } while (I <= J);
    if (Low < J) Quick_Sort(List, Low, J, Compare);
    if (I >= High) return;
    Low = I;  // the second half without another level of recursion
  }
}

// Case-blind name order with the number as tie-break: a total order, so the
// result does not depend on where the items started.
void Sort_By_Name(TWordList& List, const std::function<std::string(uint16_t)>& Name_Of) {
  if (List.Count() < 2) return;
  // Each name upper-cased once, not on every comparison.
  std::vector<std::string> Keys(static_cast<size_t>(List.Count()) + 1);
  // Positions are sorted instead of the numbers, so Compare can index Keys directly. They start at
  // 1, which leaves slot 0 of Keys unused.
  TWordList Positions;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    Keys[static_cast<size_t>(I)] = Upper_Case(Name_Of(List.Get(I)));
    Positions.Add(static_cast<uint16_t>(I));
  }
  const auto Compare = [&](uint16_t Item, uint16_t Pivot, bool Before) {
    const std::string& A = Keys[Item];
    const std::string& B = Keys[Pivot];
    int Order = A.compare(B);
    // List is not changed until the final Assign, so a position still leads to its number here.
    if (Order == 0) Order = Ascending(List.Get(Item), List.Get(Pivot));
    return Before ? Order < 0 : Order > 0;
  };
  Quick_Sort(Positions, 1, Positions.Count(), Compare);
  TWordList Sorted;
  for (int32_t I = 1; I <= Positions.Count(); ++I) Sorted.Add(List.Get(Positions.Get(I)));
  List.Assign(Sorted);
}

// A number that names no system has the name "".
std::string System_Name(int32_t System) {
  return System_List().Get_System_Name(System);
}

// Negative puts A first, positive puts B first, and 0 passes the decision on to the next key.
int Compare_By_Key(TSpace_Object& A, TSpace_Object& B, int32_t Key) {
  switch (Key) {
    case Sort_Key_Size:
    case Sort_Key_Size_Too: return Ascending(A.Get_Size_Sort_Key(), B.Get_Size_Sort_Key());
    case Sort_Key_Name: return Ascending(Upper_Case(A.Get_Name()), Upper_Case(B.Get_Name()));
    case Sort_Key_Design_Type: return Ascending(A.Get_Design_Type_Name(), B.Get_Design_Type_Name());
    case Sort_Key_Location:
      if (A.System == B.System) return Ascending(A.Sector, B.Sector);
      // Different systems that share a name tie here, whatever their sectors.
      return Ascending(System_Name(A.System), System_Name(B.System));
    case Sort_Key_Movement_Left: return Descending(A.Get_Movement_Left(), B.Get_Movement_Left());
    case Sort_Key_Damaged: return Descending(A.Get_Damaged_Component_Count(), B.Get_Damaged_Component_Count());
    case Sort_Key_Orders: {
      const TOrders_List* Of_A = A.Get_Orders();
      const TOrders_List* Of_B = B.Get_Orders();
      // When either side has no orders list the key counts as a tie.
      return Of_A && Of_B ? Ascending(Of_A->Get_Text(), Of_B->Get_Text()) : 0;
    }
    case Sort_Key_Cargo: {
      const TCargo* Of_A = A.Get_Cargo();
      const TCargo* Of_B = B.Get_Cargo();
      return Of_A && Of_B ? Ascending(Of_A->Get_Text(), Of_B->Get_Text()) : 0;
    }
    case Sort_Key_Status: return Ascending(A.Get_Status_Text(), B.Get_Status_Text());
    case Sort_Key_Owner: return Ascending(A.Get_Owner(), B.Get_Owner());
    case Sort_Key_Supply: return Ascending(A.Get_Supply(), B.Get_Supply());
    case Sort_Key_Fleet: return Descending(A.Get_Fleet_Id(), B.Get_Fleet_Id());
    case Sort_Key_Stellar: return Descending(A.Is_Stellar_Object(), B.Is_Stellar_Object());
    case Sort_Key_Experience: return Ascending(A.Get_Experience(), B.Get_Experience());
    case Sort_Key_Design_Name: return Ascending(A.Get_Design_Name(), B.Get_Design_Name());
    case Sort_Key_Used_Cargo: return Descending(A.Get_Used_Cargo_Space(), B.Get_Used_Cargo_Space());
    case Sort_Key_Cargo_Capacity: return Descending(A.Get_Cargo_Capacity(), B.Get_Cargo_Capacity());
    case Sort_Key_Maintenance_Minerals:
    case Sort_Key_Maintenance_Organics:
    case Sort_Key_Maintenance_Radioactives: {
      // The three codes are consecutive, 20 to 22, so key 21 reads entry 1 of the cost;
      // renumbering them would break this index.
      const size_t Kind = static_cast<size_t>(Key - Sort_Key_Maintenance_Minerals);
      return Descending(A.Get_Maintenance_Cost()[Kind], B.Get_Maintenance_Cost()[Kind]);
    }
    default: return 0;
  }
}

}  // namespace

void Quick_Sort_Words(TWordList& List, int32_t Low, int32_t High, const TWord_Compare& Compare) {
  Quick_Sort(List, Low, High, Compare);
}

void Sort_Word_List(TWordList& List, const TWord_Compare& Compare) {
  if (List.Count() >= 2) Quick_Sort_Words(List, 1, List.Count(), Compare);
}

void Sort_Empires_By_Name(TWordList& List) {
  Sort_By_Name(List, [](uint16_t Player) {
    // A number without an empire is kept in the list under an empty name.
    const TEmpire* Empire = Empires().Get(Player);
    return Empire ? Empire->Get_Name() : std::string();
  });
}

void Sort_Systems_By_Name(TWordList& List) {
  Sort_By_Name(List, [](uint16_t System) { return System_Name(System); });
}

void Sort_Tech_Areas_By_Name(TWordList& List) {
  Sort_By_Name(List, [](uint16_t Area) {
    const TTech_Area* Found = Tech_Areas.Find(Area);
    return Found ? Found->Name : std::string();
  });
}

bool Compare_Space_Objects(uint16_t A, uint16_t B, bool Before, const TSort_Keys& Keys) {
  TSpace_Object* Object_A = Space_Object_List().Get_Object(A);
  TSpace_Object* Object_B = Space_Object_List().Get_Object(B);
  if (!Object_A || !Object_B) return false;
  int Order = 0;
  for (const int32_t Key : Keys) {
    Order = Compare_By_Key(*Object_A, *Object_B, Key);
    // Later keys matter only while all earlier ones tie.
    if (Order != 0) break;
  }
  return Before ? Order < 0 : Order > 0;
}

void Quick_Sort_Space_Objects(TWordList& List, int32_t Low, int32_t High, const TSort_Keys& Keys) {
  Quick_Sort(List, Low, High,
             [&Keys](uint16_t Item, uint16_t Pivot, bool Before) { return Compare_Space_Objects(Item, Pivot, Before, Keys); });
}

void Sort_Space_Objects(TWordList& List, const TSort_Keys& Keys) {
  if (List.Count() >= 2) Quick_Sort_Space_Objects(List, 1, List.Count(), Keys);
}
