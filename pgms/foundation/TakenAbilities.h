#pragma once
// A run of questions about one owner's abilities that builds the owner's
// flattened list once: the questions read a snapshot taken at the start.
// The snapshot's storage is kept for the next run, so a run allocates
// nothing once the lists have grown; a run started inside another (a
// question that asks about another owner) takes a snapshot of its own.
#include <utility>

#include "foundation/AbilitySnapshot.h"

namespace taken_abilities_detail {
// One snapshot for every kind of run, so that any run started inside
// another sees the first one busy.
struct TKept {
  TAbilities_Snapshot Snapshot;
  bool Busy = false;
};
inline TKept& Kept() {
  static thread_local TKept Held;
  return Held;
}
}  // namespace taken_abilities_detail

template <class TAsk>
auto With_Taken_Abilities(const TAbilities_Base& Source, TAsk&& Ask) {
  taken_abilities_detail::TKept& Kept = taken_abilities_detail::Kept();
  if (Kept.Busy) {
    TAbilities_Snapshot Own;
    Own.Take(Source);
    return std::forward<TAsk>(Ask)(static_cast<const TAbilities_Base&>(Own));
  }
  struct TRelease {
    bool& Busy;
    ~TRelease() { Busy = false; }
  } Release{Kept.Busy};
  Kept.Busy = true;
  Kept.Snapshot.Take(Source);
  return std::forward<TAsk>(Ask)(static_cast<const TAbilities_Base&>(Kept.Snapshot));
}
