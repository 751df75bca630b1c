#pragma once
// A run of questions about one owner's abilities that builds the owner's
// flattened list once: the questions read a snapshot taken at the start.
// The snapshot's storage is kept for the next run, so a run allocates
// nothing once the lists have grown; a run started inside another (a
// question that asks about another owner) takes a snapshot of its own.
#include <utility>

#include "foundation/AbilitySnapshot.h"

template <class TAsk>
auto With_Taken_Abilities(const TAbilities_Base& Source, TAsk&& Ask) {
  static thread_local TAbilities_Snapshot Kept;
  static thread_local bool Busy = false;
  if (Busy) {
    TAbilities_Snapshot Own;
    Own.Take(Source);
    return std::forward<TAsk>(Ask)(static_cast<const TAbilities_Base&>(Own));
  }
  struct TRelease {
    ~TRelease() { Busy = false; }
  } Release;
  Busy = true;
  Kept.Take(Source);
  return std::forward<TAsk>(Ask)(static_cast<const TAbilities_Base&>(Kept));
}
