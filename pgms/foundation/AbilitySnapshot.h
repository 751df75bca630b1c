#pragma once
// The flattened ability list of an aggregate, taken once for a run of
// questions about an owner that does not change in between: each question
// then copies the list instead of walking the aggregate's sources again.
#include <cstdint>

#include "foundation/Abilities.h"

class TAbilities_Snapshot : public TAbilities_Base {
public:
  TAbilities_Snapshot() : TAbilities_Base(nullptr) {}
  // Takes Source's list now (the storage of the last one is reused). Source
  // must outlive the questions asked until the next Take.
  void Take(const TAbilities_Base& Source);

  // The sequence is the source's own.
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  // The taken list for a plain question; the source's for a nested one,
  // whose copies and groups the taken list does not hold.
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;

private:
  const TAbilities_Base* Source = nullptr;
  TAbilities_List_Rec Flat;
};
