/*
 * Picks a target for one combat piece and spreads its weapon mounts over the hostile pieces.
 * Choose_Target clears the piece's old targets, stores the piece, its stratagem and its firing
 * strategy in three globals, filters the combat list into candidate indices, sorts them and hands
 * out the mounts. The globals carry the context into Compare_Targets, which receives nothing but
 * two indices and a direction, so a choice must have set them before any comparison. During the
 * hand-out, Planned_Damage on each candidate is the running tally through which one mount's
 * assignment affects the next.
 */
#include "combat/CombatTargeting.h"

#include <algorithm>

#include "combat/CmbtList.h"
#include "combat/CombatFire.h"
#include "combat/CombatLaunches.h"
#include "combat/CombatStrategies.h"
#include "empires/Empire.h"
#include "empires/PlanetOwner.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/ShipComponents.h"
#include "foundation/Sorting.h"
#include "foundation/Stratagems.h"
#include "galaxy/SpaceObject.h"

// Borrowed pointers, not owned here. They keep their values after a choice ends, until the next
// choice that finds its piece overwrites them.
TCombat_Piece* Choosing_Piece = nullptr;
const TStratagem* Choosing_Stratagem = nullptr;
const TFiring_Strategy* Choosing_Firing_Strategy = nullptr;

namespace {

constexpr uint8_t Weapon_Type_Seeking = 2;
// Planned damage at this factor of shields and structure closes a candidate
// to further mounts: a margin for misses.
constexpr double Assignment_Margin = 1.5;

// The strategy a piece fires by: its stratagem's, else that of the first
// stratagem of its empire that keeps optimal weapons range.
const TFiring_Strategy* Strategy_Without_Stratagem(const TCombat_List& List, uint8_t Empire) {
  const TEmpire* Found = List.Get_Empire(Empire);
  if (!Found || !Found->Stratagems) return nullptr;
  // Index 0 is taken as "no such stratagem"; the caller then gets null and the piece makes no
  // choice.
  const uint16_t Index = Found->Stratagems->Find_Optimal_Range();
  const TStratagem* Stratagem = Index != 0 ? Found->Stratagems->Get(Index) : nullptr;
  return Stratagem ? &Stratagem->Get_Firing() : nullptr;
}

// How far a candidate may already be damaged in this combat and still be
// chosen in the first pass.
int32_t Damage_Limit(const TStratagem* Stratagem, uint8_t Kind) {
  // A limit of 100 lifts the restriction altogether, because Within_Damage_Limit accepts a
  // candidate at once when the limit is 100 or more.
  if (!Stratagem) return 100;
  switch (Kind) {
    case Piece_Ship: return Stratagem->Get_Damage_Percent_Per_Ship();
    case Piece_Planet: return Stratagem->Get_Damage_Percent_Per_Planet();
    case Piece_Fighters: return Stratagem->Get_Damage_Percent_Per_Fighter_Group();
    case Piece_Satellites: return Stratagem->Get_Damage_Percent_Per_Satellite_Group();
    default: return 100;
  }
}

bool Within_Damage_Limit(const TCombat_Piece& Candidate) {
  const int32_t Limit = Damage_Limit(Choosing_Stratagem, Candidate.Kind);
  if (Limit >= 100 || Candidate.Get_Combat_Damage_Percent() <= Limit) return true;
  // Reached only with a limit below 100, which Damage_Limit returns only when there is a
  // stratagem, so the pointer is not null here. With a limit of 50, a candidate at 60 percent
  // damage still passes if the stratagem fires until all weapons are gone and the candidate has a
  // mount left.
  return Choosing_Stratagem->Get_Damage_Until_All_Weapons_Gone() && Candidate.Get_Mount_Count() > 0;
}

// -1: A first, 1: B first, 0: equal.
template <typename T> int32_t Smaller_First(T A, T B) { return A < B ? -1 : (B < A ? 1 : 0); }

// Criteria come in opposite pairs, the even one reversing the odd one. A result of 0 means
// undecided and lets the caller go on to the next criterion; criterion 0 and unknown numbers give
// that result too.
int32_t Compare_By(uint8_t Criterion, const TCombat_Piece& A, const TCombat_Piece& B) {
  const TCombat_Piece* Chooser = Choosing_Piece;
  auto Distance = [Chooser](const TCombat_Piece& C) { return Chooser ? Chooser->Distance_To_Cell(C.X, C.Y) : 0; };
  switch (Criterion) {
    case 1: return Smaller_First(Distance(A), Distance(B));
    case 2: return -Smaller_First(Distance(A), Distance(B));
    case 3: return -Smaller_First(A.Get_Size_Value(), B.Get_Size_Value());
    case 4: return Smaller_First(A.Get_Size_Value(), B.Get_Size_Value());
    case 5: return -Smaller_First(A.Get_Damage_Percent(), B.Get_Damage_Percent());
    case 6: return Smaller_First(A.Get_Damage_Percent(), B.Get_Damage_Percent());
    case 7: return -Smaller_First(A.Max_Movement, B.Max_Movement);
    case 8: return Smaller_First(A.Max_Movement, B.Max_Movement);
    case 9: return -Smaller_First(A.Strength, B.Strength);
    case 10: return Smaller_First(A.Strength, B.Strength);
    // Compares two booleans, with false sorting below true. If A has mounts and B has none,
    // Smaller_First gives 1 and the negation makes it -1, so the armed piece comes first.
    case 11: return -Smaller_First(A.Get_Mount_Count() > 0, B.Get_Mount_Count() > 0);
    case 12: return Smaller_First(A.Get_Mount_Count() > 0, B.Get_Mount_Count() > 0);
    default: return 0;
  }
}

// Whether mount N of the piece may be aimed at the candidate at all.
bool Mount_Fits(const TCombat_Piece& Piece, int32_t N, const TCombat_Piece& Candidate, bool In_Range, int32_t Distance) {
  const TShip_Component* Component = Piece.Get_Weapon_Component(N);
  if (!Component || !Component->Weapon) return false;
  if (!Candidate.Damage_Type_Affects(Component->Weapon->Damage_Type)) return false;
  if (!Candidate.Can_Be_Hit_By_Mask(Component->Weapon->Get_Target_Mask())) return false;
  return !In_Range || Component->Get_Max_Range(static_cast<uint8_t>(Piece.Get_Weapon_Enhancement(N))) >= Distance;
}

// The whole group fires at one candidate. The first ready mount that fits any candidate decides
// for all mounts, taking candidates in sorted order; later mounts are not consulted. No planned
// damage is recorded on this path.
void Assign_Fighter_Mounts(TCombat_List& List, TCombat_Piece& Piece, const TWordList& Candidates, bool In_Range) {
  for (int32_t N = 1; N <= Piece.Get_Mount_Count(); ++N) {
    if (!Piece.Is_Weapon_Ready(N) || !Piece.Get_Weapon_Component(N)) continue;
    for (int32_t I = 1; I <= Candidates.Count(); ++I) {
      const TCombat_Piece* Candidate = List.Get_Piece(Candidates.Get(I));
      if (Mount_Fits(Piece, N, *Candidate, In_Range, Piece.Distance_To_Piece(Candidate))) {
        Piece.Set_All_Weapon_Targets(Candidate->Piece_Id);
        return;
      }
    }
  }
}

// Targets_Per_Turn limits how many leading candidates may receive mounts, while the number of
// sweeps follows the full candidate count. With 3 targets per turn and 5 candidates, positions 1
// to 3 are visited in up to 5 sweeps. Once every mount is assigned, the remaining sweeps do
// nothing.
void Assign_Mounts(TCombat_List& List, TCombat_Piece& Piece, const TWordList& Candidates, bool In_Range) {
  const int32_t Mounts = Piece.Get_Mount_Count();
  const int32_t Candidate_Count = Candidates.Count();
  const int32_t Positions = std::min<int32_t>(Piece.Targets_Per_Turn, Candidate_Count);
  int32_t Assigned = 0;
  // Each sweep starts at the first position again: a candidate closed by a
  // target-moving weapon gets one more mount per sweep.
  const int32_t Sweeps = Candidate_Count == 1 ? 2 : Candidate_Count;
  for (int32_t Sweep = 1; Sweep <= Sweeps; ++Sweep)
    for (int32_t Position = 1; Position <= Positions && Assigned < Mounts; ++Position) {
      TCombat_Piece* Candidate = List.Get_Piece(Candidates.Get(Position));
      const int32_t Distance = Piece.Distance_To_Piece(Candidate);
      bool Closed = false;
      for (int32_t N = 1; N <= Mounts && !Closed; ++N) {
        // Choose_Target cleared all targets beforehand, so a non-zero target here means the mount
        // was already assigned in this run.
        if (!Piece.Is_Weapon_Ready(N) || Piece.Get_Weapon_Target(N) != 0 || Piece.Is_Weapon_Destroyed(N)) continue;
        if (!Mount_Fits(Piece, N, *Candidate, In_Range, Distance)) continue;
        const TShip_Component* Component = Piece.Get_Weapon_Component(N);
        const bool Seeking = Component->Weapon_Type == Weapon_Type_Seeking;
        // The test comes before the mount's own damage is added, so the mount that crosses the
        // margin is still assigned. Against 100 points of shields and structure the line is 150:
        // mounts of 60 find 0, 60 and 120 planned and are assigned, and a fourth finds 180 and is
        // skipped.
        if (Seeking ? Candidate->Is_Doomed_By_Seekers(Assignment_Margin) : Candidate->Is_Doomed(Assignment_Margin))
          continue;
        Piece.Set_Weapon_Target(N, Candidate->Piece_Id, false);
        ++Assigned;
        const int32_t Damage = Piece.Get_Mount_Damage_At_Range(Distance, N);
        Candidate->Planned_Damage += Damage;
        // Seeker damage enters both tallies; damage from other weapons enters Planned_Damage
        // alone.
        if (Seeking) Candidate->Planned_Seeker_Damage += Damage;
        Closed = Is_Target_Moving_Damage_Type(Component->Weapon->Damage_Type);
      }
    }
}

}  // namespace

void Choose_Target(uint8_t Empire, uint16_t Piece_Id, bool Troop_Drop, bool In_Range, bool Single, uint16_t& Target) {
  Target = 0;
  TCombat_List* List = Current_Combat_List();
  TCombat_Piece* Piece = List ? List->Find_Piece(Piece_Id) : nullptr;
  if (!Piece) return;
  // Done before the later early returns, so a piece that finds no strategy or no candidates is
  // left without targets instead of with those of an earlier choice.
  Piece->Set_All_Weapon_Targets(0);
  const int32_t Reach = Piece->Get_Max_Ready_Range();
  List->Clear_Planned_Seeker_Damage();

  Choosing_Piece = Piece;
  Choosing_Stratagem = Piece->Get_Stratagem();
  Choosing_Firing_Strategy =
      Choosing_Stratagem ? &Choosing_Stratagem->Get_Firing() : Strategy_Without_Stratagem(*List, Empire);
  const TFiring_Strategy* Strategy = Choosing_Firing_Strategy;
  if (!Strategy) return;

  TWordList Candidates;
  // The second pass drops the damage limit and runs only if the first found nobody, so pieces
  // damaged beyond the limit are chosen when nothing else qualifies.
  for (int32_t Pass = 1; Pass <= 2 && Candidates.Count() == 0; ++Pass)
    for (int32_t I = 1; I <= List->Count(); ++I) {
      TCombat_Piece* Candidate = List->Get_Piece(I);
      if (Candidate->Owner == Empire || Candidate->Owner == 0 || !List->Are_Hostile(Empire, Candidate->Owner)) continue;
      if (In_Range && Piece->Distance_To_Piece(Candidate) > Reach) continue;
      if (Candidate->Is_Friendly_Invaded_Planet(Empire)) continue;
      if (!Candidate->Class_Not_Ignored(Strategy)) continue;
      if (Troop_Drop && Candidate->Kind == Piece_Planet && Candidate->Count_Usable_Weapons(true, true) == 0) continue;
      if (Pass == 1 && !Within_Damage_Limit(*Candidate)) continue;
      // Stores the 1-based list index, not the piece id; the sort and Get_Piece work with indices,
      // and Target is translated to an id afterwards.
      Candidates.Add(static_cast<uint16_t>(I));
      if (!Single) Candidate->Planned_Damage = 0;
    }
  if (Candidates.Count() == 0) return;
  if (Candidates.Count() >= 2) Sort_Word_List(Candidates, Compare_Targets);

  Target = List->Get_Piece(Candidates.Get(1))->Piece_Id;
  if (Single) {
    // Takes the first candidate in sorted order that is not yet doomed by planned damage and that
    // the drone can attack. If none qualifies, the front-runner set above stays the target.
    for (int32_t I = 1; I <= Candidates.Count(); ++I) {
      const TCombat_Piece* Candidate = List->Get_Piece(Candidates.Get(I));
      if (!Candidate->Is_Doomed(1.0) && Drone_Can_Attack(*Piece, *Candidate)) {
        Target = Candidate->Piece_Id;
        break;
      }
    }
  }

  // Target is already set at this point, so a piece without usable weapons still reports whom it
  // chose.
  if (Piece->Count_Usable_Weapons(false, false) == 0) return;
  if (Piece->Kind == Piece_Fighters) Assign_Fighter_Mounts(*List, *Piece, Candidates, In_Range);
  else Assign_Mounts(*List, *Piece, Candidates, In_Range);
}

// Ties give false in both directions, as does a missing list, piece or strategy. With classes
// first and priorities 2 and 5, Result is -1: true when asked for before, false when asked for
// after.
bool Compare_Targets(uint16_t A, uint16_t B, bool Before) {
  const TCombat_List* List = Current_Combat_List();
  const TFiring_Strategy* Strategy = Choosing_Firing_Strategy;
  const TCombat_Piece* First = List ? List->Get_Piece(A) : nullptr;
  const TCombat_Piece* Second = List ? List->Get_Piece(B) : nullptr;
  if (!First || !Second || !Strategy) return false;
  int32_t Result = 0;
  if (Strategy->Get_Classes_First())
    Result = Smaller_First(Strategy->Get_Class_Priority(First->Target_Class),
                           Strategy->Get_Class_Priority(Second->Target_Class));
  for (int32_t Position = 1; Position <= Target_Order_Positions && Result == 0; ++Position)
    Result = Compare_By(Strategy->Get_Order(Position), *First, *Second);
  return Before ? Result < 0 : Result > 0;
}

// Class 0 cannot be ignored, and without a strategy nothing is.
bool TCombat_Piece::Class_Not_Ignored(const TFiring_Strategy* Strategy) const {
  return !Strategy || Target_Class == 0 || !Strategy->Get_Ignore_Class(Target_Class);
}

// Keeps a piece from firing on a planet where its own empire, or one it is not hostile to, is
// landing troops. Without a list the hostility test is skipped and only the empire's own invasion
// counts.
bool TCombat_Piece::Is_Friendly_Invaded_Planet(uint8_t Empire) const {
  if (Kind != Piece_Planet || !Space_Object) return false;
  const TPlanet_Owner* Colony = Space_Object->Get_Planet_Owner();
  if (!Colony || Colony->Invading_Player == 0) return false;
  const uint8_t Invader = Colony->Invading_Player;
  return Invader == Empire || (List && !List->Are_Hostile(Empire, Invader));
}
