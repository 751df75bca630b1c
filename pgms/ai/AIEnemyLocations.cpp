#include "ai/AIEnemyLocations.h"

#include <algorithm>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

TAI_Enemy_Location_Entry* TAI_Enemy_Location_List::Get_Entry(int32_t N) const {
  if (N < 1 || N > Count()) return nullptr;
  return Entries[static_cast<size_t>(N - 1)].get();
}

void TAI_Enemy_Location_List::Add_Sighting(uint8_t System, uint8_t Sector, double Value_Add, double Committed_Add,
                                           uint8_t Owner, uint16_t Distance, uint16_t Object_Id) {
  const uint32_t Key = Place_Key(System, Sector, Owner);
  if (const auto Found = By_Place.find(Key); Found != By_Place.end()) {
    TAI_Enemy_Location_Entry& E = *Entries[Found->second];
    E.Value += Value_Add;
    E.Committed += Committed_Add;
    E.Distance = Distance;
    E.Object_Id = Object_Id;
    ++E.Sightings;
    return;
  }
  auto E = std::make_unique<TAI_Enemy_Location_Entry>();
  E->System = System;
  E->Sector = Sector;
  E->Value = Value_Add;
  E->Committed = Committed_Add;
  E->Owner = Owner;
  E->Distance = Distance;
  E->Object_Id = Object_Id;
  E->Sightings = 1;
  By_Place[Key] = Entries.size();
  Entries.push_back(std::move(E));
}

namespace {

// Sorts the positions in place by Less over their positions and entries;
// positions that name no entry go last.
template <class Less>
void Sort_Positions(const TAI_Enemy_Location_List& List, TWordList& Positions, Less Is_Less) {
  std::vector<uint16_t> Items;
  for (int32_t I = 1; I <= Positions.Count(); ++I) Items.push_back(Positions.Get(I));
  std::stable_sort(Items.begin(), Items.end(), [&](uint16_t A, uint16_t B) {
    const TAI_Enemy_Location_Entry* X = List.Get_Entry(A);
    const TAI_Enemy_Location_Entry* Y = List.Get_Entry(B);
    if (!X || !Y) return X != nullptr && Y == nullptr;
    return Is_Less(A, *X, B, *Y);
  });
  Positions.Clear();
  for (uint16_t Item : Items) Positions.Add(Item);
}

int64_t Whole(double Value) { return static_cast<int64_t>(Value); }

void Sort_By_Place(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions, bool Descending) {
  // The keys of each entry, asked once.
  struct TKeys {
    int32_t People = 0;
    int64_t Planet_Key = 0;
  };
  std::vector<TKeys> Keys(static_cast<size_t>(List.Count()) + 1);
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TAI_Enemy_Location_Entry& E = *List.Get_Entry(I);
    if (const TSystem* System = System_List().Get_System(E.System)) {
      Keys[static_cast<size_t>(I)].People = System->Get_Max_Population_At(Player, E.Sector);
      if (System->Get_Planet_At(E.Sector)) Keys[static_cast<size_t>(I)].Planet_Key = 10100 - Whole(E.Value);
    }
  }
  Sort_Positions(List, Positions, [&](uint16_t P, const TAI_Enemy_Location_Entry& X, uint16_t Q,
                                      const TAI_Enemy_Location_Entry& Y) {
    if (X.Distance != Y.Distance) return X.Distance < Y.Distance;
    const TKeys& A = Keys[P];
    const TKeys& B = Keys[Q];
    if (A.People != B.People) return A.People > B.People;
    if (A.Planet_Key != B.Planet_Key) return A.Planet_Key > B.Planet_Key;
    return Descending ? Whole(X.Value) > Whole(Y.Value) : Whole(X.Value) < Whole(Y.Value);
  });
}

}  // namespace

void Sort_Enemy_Locations(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions) {
  Sort_By_Place(Player, List, Positions, false);
}

void Sort_Enemy_Locations_By(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions,
                             bool Descending) {
  Sort_By_Place(Player, List, Positions, Descending);
}

void Sort_Enemy_Locations_Simple(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions) {
  const TEmpire* Empire = Is_Empire_Number(Player) ? Empires().Get(Player) : nullptr;
  const TMinisters* Ministers = Empire ? Empire->Ministers.get() : nullptr;
  auto Anger_At = [Ministers](uint8_t Owner) -> int32_t {
    return Ministers && Owner >= 1 && Owner <= Max_Empires ? Ministers->Anger[Owner] : 0;
  };
  Sort_Positions(List, Positions, [&](uint16_t, const TAI_Enemy_Location_Entry& X, uint16_t,
                                      const TAI_Enemy_Location_Entry& Y) {
    if (X.Distance != Y.Distance) return X.Distance < Y.Distance;
    const int32_t Anger_X = Anger_At(X.Owner), Anger_Y = Anger_At(Y.Owner);
    if (Anger_X != Anger_Y) return Anger_X > Anger_Y;
    return Whole(X.Value) > Whole(Y.Value);
  });
}

namespace AI_Enemy_Locations {

void Run_Attack_Minister(uint8_t) {}

}  // namespace AI_Enemy_Locations
