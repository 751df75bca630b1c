/*
 * Answers plain list questions from a copy flattened by Take, and passes counting, single lookups
 * and grouped or multiplied questions on to the live source.
 */
#include "foundation/AbilitySnapshot.h"

void TAbilities_Snapshot::Take(const TAbilities_Base& From) {
  Source = &From;
  // As a question builds it: one copy, no group.
  Flat.Clear();
  // Flat is cleared first because Add_To_List appends.
  From.Add_To_List(Flat, 1, 0);
}

int32_t TAbilities_Snapshot::Get_Count() const { return Source ? Source->Get_Count() : 0; }

void TAbilities_Snapshot::Get_Ability(int32_t N, TAbility_Record& Record) const {
  if (Source == nullptr) throw EAbilities_Range_Error();
  Source->Get_Ability(N, Record);
}

void TAbilities_Snapshot::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const {
  if (Copies != 1 || Group != 0) {
    if (Source) Source->Add_To_List(List, Copies, Group);
    return;
  }
  List.Append(Flat);
}
