#include "ai/AIEnemyLocations.h"

#include <algorithm>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"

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

void Sort_Enemy_Locations_Simple(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions) {
  const TEmpire* Empire = Is_Empire_Number(Player) ? Empires().Get(Player) : nullptr;
  const TMinisters* Ministers = Empire ? Empire->Ministers.get() : nullptr;
  auto Anger_At = [Ministers](uint8_t Owner) -> int32_t {
    return Ministers && Owner >= 1 && Owner <= Max_Empires ? Ministers->Anger[Owner] : 0;
  };
  std::vector<uint16_t> Items;
  for (int32_t I = 1; I <= Positions.Count(); ++I) Items.push_back(Positions.Get(I));
  std::stable_sort(Items.begin(), Items.end(), [&](uint16_t A, uint16_t B) {
    const TAI_Enemy_Location_Entry* X = List.Get_Entry(A);
    const TAI_Enemy_Location_Entry* Y = List.Get_Entry(B);
    if (!X || !Y) return X != nullptr && Y == nullptr;
    if (X->Distance != Y->Distance) return X->Distance < Y->Distance;
    const int32_t Anger_X = Anger_At(X->Owner), Anger_Y = Anger_At(Y->Owner);
    if (Anger_X != Anger_Y) return Anger_X > Anger_Y;
    return static_cast<int64_t>(X->Value) > static_cast<int64_t>(Y->Value);
  });
  Positions.Clear();
  for (uint16_t Item : Items) Positions.Add(Item);
}
