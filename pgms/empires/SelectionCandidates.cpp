#include "empires/SelectionCandidates.h"

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/Sorting.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace {

void Append_Ids(TWordList& List, const TWordList& Ids) {
  for (int32_t I = 1; I <= Ids.Count(); ++I) List.Add(Ids.Get(I));
}

// Owner's objects among Ids (only those Seer sees when Only_Seen), by name.
void Append_Seen(TWordList& List, const TWordList& Ids, uint8_t Seer, bool Only_Seen, bool Skip_Groups) {
  TWordList Picked;
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    const TSpace_Object* Object = Space_Object_List().Get_Object(Ids.Get(I));
    if (!Object || (Skip_Groups && Object->Is_Unit_Group())) continue;
    if (Only_Seen && !Object->Is_Visible_To(Seer)) continue;
    Picked.Add(Ids.Get(I));
  }
  Sort_Object_Ids_By_Name(Picked);
  Append_Ids(List, Picked);
}

}  // namespace

void Sort_Object_Ids_By_Name(TWordList& List) { Sort_Space_Objects(List, {Sort_Key_Name, 0, 0, 0, 0}); }

void List_All_Empires(TWordList& List) {
  List.Clear();
  for (int32_t P = 1; P <= Empire_Count; ++P) List.Add(static_cast<uint16_t>(P));
  Sort_Empires_By_Name(List);
}

void List_All_Stars(TWordList& List) { Space_Object_List().Get_Stars(List); }

void List_All_Warp_Points(TWordList& List) { Space_Object_List().Get_Warp_Points(List); }

void List_Colonies(TWordList& List) { Space_Object_List().Get_Owned_Colonies(List); }

void List_Known_Empires(TWordList& List, uint8_t Empire, uint8_t Excluded) {
  const TEmpire* Own = Empires().Get(Empire);
  if (!Own) return;
  TWordList Known;
  for (int32_t P = 1; P <= Empire_Count; ++P)
    if (P != Excluded && Own->Politics->Is_Known_Empire(P)) Known.Add(static_cast<uint16_t>(P));
  Sort_Empires_By_Name(Known);
  Append_Ids(List, Known);
}

void List_Owned_Vehicles(TWordList& List) { Space_Object_List().Get_Owned_Order_Takers(List); }

void List_Seen_Planets(TWordList& List, uint8_t Seer, uint8_t Owner, bool Only_Seen) {
  TWordList Colonies;
  System_List().Get_Empire_Colonies(Owner, Colonies);
  Append_Seen(List, Colonies, Seer, Only_Seen, false);
}

void List_Seen_Ships(TWordList& List, uint8_t Seer, uint8_t Owner, bool Only_Seen) {
  TWordList Vehicles;
  System_List().Get_Empire_Vehicles(Owner, Vehicles);
  Append_Seen(List, Vehicles, Seer, Only_Seen, true);
}

void List_Technologies(TWordList& List, uint8_t Empire, bool Only_Known) {
  const TEmpire* Own = Empires().Get(Empire);
  TWordList Areas;
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
    if (!Only_Known || (Own && Own->Research->Get_Tech_Level(A) > 0)) Areas.Add(static_cast<uint16_t>(A));
  Sort_Tech_Areas_By_Name(Areas);
  Append_Ids(List, Areas);
}
