/*
 * Collects places where enemies were seen, ranks them, and turns the ranking into orders for
 * single warships and fleet leaders. The sorts leave the entries alone and reorder a separate list
 * of 1-based positions, so both arguments must belong together. In an attack pass each ready ship
 * gets a goal from the empire's strategic mode, and an attack adds its strength to the chosen
 * entry's Committed figure, which steers the ships that follow. The working lists are shared and
 * hold one player's data, so they must be filled for that player first.
 */
#include "ai/AIEnemyLocations.h"

#include <algorithm>

#include "ai/AITables.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/Fleets.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

// The entry stays owned by the list and its address holds until Clear, because a growing vector
// moves only the unique_ptrs. Position 1 is index 0; position 0 gives nullptr.
TAI_Enemy_Location_Entry* TAI_Enemy_Location_List::Get_Entry(int32_t N) const {
  if (N < 1 || N > Count()) return nullptr;
  return Entries[static_cast<size_t>(N - 1)].get();
}

// Two sightings worth 100 and 50 at one place by one owner leave a single entry with Value 150 and
// Sightings 2. Distance and Object_Id are overwritten, so they describe the latest sighting alone.
void TAI_Enemy_Location_List::Add_Sighting(uint8_t System, uint8_t Sector, double Value_Add, double Committed_Add,
                                           uint8_t Owner, uint16_t Distance, uint16_t Object_Id) {
  // Two owners in the same sector get separate entries: system 3, sector 10, owner 2 gives 3 *
  // 65536 + 10 * 256 + 2 = 199170.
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
  // The size before the push is the index the new entry will take. Entries are not removed singly,
  // so the stored index holds until Clear empties both containers.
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
  // A stable sort, so places that tie on every key keep the order in which they came in.
  std::stable_sort(Items.begin(), Items.end(), [&](uint16_t A, uint16_t B) {
    const TAI_Enemy_Location_Entry* X = List.Get_Entry(A);
    const TAI_Enemy_Location_Entry* Y = List.Get_Entry(B);
    // Settles pairs with a missing entry before Is_Less is called, which lets the comparisons use
    // both entries and index tables by position. Two missing entries count as equal, as a strict
    // ordering requires.
    if (!X || !Y) return X != nullptr && Y == nullptr;
    return Is_Less(A, *X, B, *Y);
  });
  Positions.Clear();
  for (uint16_t Item : Items) Positions.Add(Item);
}

// Drops the fraction, so 12.9 and 12.1 tie when values are compared.
int64_t Whole(double Value) { return static_cast<int64_t>(Value); }

void Sort_By_Place(uint8_t Player, const TAI_Enemy_Location_List& List, TWordList& Positions, bool Descending) {
  // The keys of each entry, asked once.
  struct TKeys {
    int32_t People = 0;
    int64_t Planet_Key = 0;
  };
  // One slot more than there are entries, so that the 1-based positions can be used as indexes
  // directly.
  std::vector<TKeys> Keys(static_cast<size_t>(List.Count()) + 1);
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TAI_Enemy_Location_Entry& E = *List.Get_Entry(I);
    // An entry whose system is not found keeps both keys at 0 and is still sorted by distance and
    // value.
    if (const TSystem* System = System_List().Get_System(E.System)) {
      Keys[static_cast<size_t>(I)].People = System->Get_Max_Population_At(Player, E.Sector);
      // A planet worth 400 gets 9700 and one worth 1000 gets 9100, so the weaker one sorts first;
      // a place without a planet stays at 0 and follows both.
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
    // Two planets with equal keys also have equal whole values, so the direction matters mainly
    // between places without a planet.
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
  // An owner outside 1 to Max_Empires, or a player without ministers, counts as anger 0. That
  // keeps the index in range and leaves the choice to distance and value.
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

namespace {

TSpace_Object* Vehicle_Of(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

// An empty list and an object that has no order list both give nullptr, so callers see either one
// as idle.
const TOrder* First_Order_Of(TSpace_Object& Object) {
  const TOrders_List* Orders = Object.Get_Orders();
  return Orders && Orders->Count() > 0 ? Orders->Get_Order(1) : nullptr;
}

// Earlier orders are not cleared here, and an object without an order list gets nothing.
void Append_Order(TSpace_Object& Object, uint8_t Op, uint8_t System, uint8_t Sector) {
  if (TOrders_List* Orders = Object.Get_Orders()) Orders->Add_Order(Op, System, Sector, 0, 0, "");
}

// One unit of Kind is enough, since the space test counts cargo of every kind. With a capacity of
// 100, 51 used passes and 50 does not.
bool Cargo_Kind_Over_Half(uint16_t Vehicle_Id, int32_t Kind) {
  TSpace_Object* Vehicle = Vehicle_Of(Vehicle_Id);
  const TCargo* Cargo = Vehicle ? Vehicle->Get_Cargo() : nullptr;
  return Cargo && Cargo->Get_Amount_Of_Kind(Kind) >= 1 && Cargo->Get_Used_Space() > Vehicle->Get_Cargo_Capacity() / 2.0;
}

}  // namespace

namespace AI_Enemy_Locations {

// Serves empires without active fleets. Once there are fleets, the fleets minister calls
// Order_Ship_For_Attack for their leaders instead.
void Run_Attack_Minister(uint8_t Player) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Working_Lists* L = AI_Working_Lists();
  // The working lists may have been filled for another player, whose vehicles and targets must not
  // be used here.
  if (!Empire || !L || L->Player != Player || L->AI_Controlled_Vehicles.Count() == 0 ||
      L->AI_Enemy_Colonies.Count() == 0)
    return;
  if ((Empire->Ministers && Empire->Ministers->Changes_Forbidden()) ||
      (Empire->Fleets && Empire->Fleets->Count_Active_Fleets() > 0))
    return;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    if (Is_Attack_Candidate(Player, Id)) Order_Ship_For_Attack(Id);
  }
}

bool Is_Attack_Candidate(uint8_t Player, uint16_t Vehicle_Id) {
  TSpace_Object* Vehicle = Vehicle_Of(Vehicle_Id);
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Vehicle || !Empire || Vehicle->Get_Owner() != Player) return false;
  // In an empire not run by the computer, only ships placed under minister control are taken.
  if (!Empire->Computer_Controlled && !Vehicle->Get_Minister_Control()) return false;
  const uint16_t Type = Vehicle->Get_Design_Type_Id();
  const bool Warship = Type == 1 || Type == 3 || Type == 34 || (Type == 8 && Cargo_Kind3_Over_Half(Vehicle_Id)) ||
                       (Type == 39 && Cargo_Kind6_Over_Half(Vehicle_Id));
  if (!Warship || Vehicle->Get_Status() != Ship_Status_Normal || Vehicle->Get_Fleet_Id() != 0) return false;
  const TOrder* First = First_Order_Of(*Vehicle);
  // Tests the op as a numeric range, so the seek ops must stay together between these two.
  // Renumbering the ops would change which ships can be given a new goal.
  return !First || (First->Op >= Order_Seek_To && First->Op <= Order_Minister_Seek_After);
}

// Tries the goals of the current mode first and falls back to the first enemy colony in the sorted
// order. A mode that finds nothing to do falls through to that last step, except for securing
// holdings, which ends here once a system is set.
void Order_Ship_For_Attack(uint16_t Vehicle_Id) {
  TSpace_Object* Vehicle = Vehicle_Of(Vehicle_Id);
  const TEmpire* Empire = Vehicle ? Empires().In_Play(Vehicle->Get_Owner()) : nullptr;
  if (!Empire || !Empire->Ministers) return;
  const TAI_Mind& M = Empire->Ministers->Mind;
  const uint8_t Player = Empire->Player;
  if (M.Mode == AI_Mode_Secure_Holdings && M.Secure_System != 0) {
    const TSystem* S = System_List().Get_System(M.Secure_System);
    if (S && S->Get_Warp_Point_Count() > 0) {
      // A random warp point for each ship spreads the guards over the entrances of the system.
      const uint8_t Sector = S->Get_Warp_Point_Sector(Random_Range(1, S->Get_Warp_Point_Count()));
      if (Sector < No_Sector) Order_Buildup(Vehicle_Id, M.Secure_System, Sector);
    }
    return;
  }
  if (M.Mode == AI_Mode_Prepare_For_Attack) {
    const uint8_t Buildup = M.Buildup_System;
    const uint8_t Target = M.Attack_Systems.Count() > 0 ? M.Attack_Systems.Get(1) : 0;
    // A ship already in the buildup system, or within one jump of the target, is not sent to
    // gather and goes on to the fallback below.
    if (Vehicle->System != Buildup && System_List().Get_Jump_Count(Vehicle->System, Target) > 1 && Buildup != 0 &&
        Target != 0) {
      const TSystem* B = System_List().Get_System(Buildup);
      // The gathering sector is the strongest own colony, else the warp point leading to the
      // target, else sector 36. A buildup system that is not found also ends at 36.
      uint8_t Sector = B ? B->Get_Strongest_Colony_Sector(Player) : No_Sector;
      if (Sector > 168) Sector = B ? B->Get_Warp_Point_Sector_To(Target) : No_Sector;
      if (Sector >= No_Sector) Sector = 36;
      Order_Buildup(Vehicle_Id, Buildup, Sector);
      return;
    }
  }
  if (M.Mode == AI_Mode_Attack) {
    if (const uint8_t Best = Attack_List_Best_System(M.Attack_Systems); Best != 0) {
      Order_Attack(Vehicle_Id, Best);
      return;
    }
  }
  const TAI_Working_Lists* L = AI_Working_Lists();
  if (!L || L->AI_Enemy_Colony_Order.Count() == 0) return;
  const TAI_Enemy_Location_Entry* First = L->AI_Enemy_Colonies.Get_Entry(L->AI_Enemy_Colony_Order.Get(1));
  // The fallback attacks only an owner with whom the treaty state is war; otherwise the ship gets
  // no order.
  if (First && First->System != 0 && Empire->Politics && Empire->Politics->Get_Treaty(First->Owner) == Treaty_War)
    Order_Attack(Vehicle_Id, First->System);
}

// With a strict comparison starting from 0, a system without colonies is never picked and a tie
// goes to the one listed earlier.
uint8_t Attack_List_Best_System(const TbyteList& Systems) {
  const TAI_Working_Lists* L = AI_Working_Lists();
  if (!L) return 0;
  uint8_t Best = 0;
  int32_t Most = 0;
  for (uint16_t I = 1; I <= Systems.Count(); ++I) {
    const uint8_t System = Systems.Get(I);
    int32_t Here = 0;
    for (int32_t E = 1; E <= L->AI_Enemy_Colonies.Count(); ++E)
      if (L->AI_Enemy_Colonies.Get_Entry(E)->System == System) ++Here;
    if (Here > Most) {
      Most = Here;
      Best = System;
    }
  }
  return Best;
}

void Order_Buildup(uint16_t Vehicle_Id, uint8_t System, uint8_t Sector) {
  if (TSpace_Object* Vehicle = Vehicle_Of(Vehicle_Id)) Append_Order(*Vehicle, Order_Minister_Seek_To, System, Sector);
}

// Picks one enemy colony in the system by two passes with chance in them, then books the strength
// sent. It may end without an order: a lone colony that is already matched is passed over one time
// in four.
void Order_Attack(uint16_t Vehicle_Id, uint8_t System) {
  TSpace_Object* Vehicle = Vehicle_Of(Vehicle_Id);
  TAI_Working_Lists* L = AI_Working_Lists();
  const TEmpire* Empire = Vehicle ? Empires().In_Play(Vehicle->Get_Owner()) : nullptr;
  if (!L || !Empire || !Empire->Politics) return;
  const uint8_t Player = Empire->Player;
  TWordList Candidates;
  for (int32_t I = 1; I <= L->AI_Enemy_Colonies.Count(); ++I) {
    const TAI_Enemy_Location_Entry& E = *L->AI_Enemy_Colonies.Get_Entry(I);
    if (E.System == System && E.Owner != 0 && Empire->Politics->Is_Enemy(E.Owner))
      Candidates.Add(static_cast<uint16_t>(I));
  }
  if (Candidates.Count() >= 2) Sort_Enemy_Locations(Player, L->AI_Enemy_Colonies, Candidates);
  TAI_Enemy_Location_Entry* Chosen = nullptr;
  // Mostly a colony not yet matched by what was sent against it; a quarter
  // of the time one is passed over.
  for (int32_t I = 1; I <= Candidates.Count() && !Chosen; ++I) {
    if (Random_Range(1, 4) < 2) continue;
    TAI_Enemy_Location_Entry* E = L->AI_Enemy_Colonies.Get_Entry(Candidates.Get(I));
    // With a factor of 1.5 and a value of 200, the colony is open until more than 300 has been
    // committed. At 250 it is still chosen, and a further 100 brings it to 350 and closes it for
    // this pass.
    if (static_cast<double>(Round_To_Int(Score_Advantage_Factor(Player, E->Owner) * E->Value)) >= E->Committed)
      Chosen = E;
  }
  // When no colony was taken above, the commitment is ignored, so surplus ships can still
  // reinforce an attack.
  for (int32_t I = 1; I <= Candidates.Count() && !Chosen; ++I)
    if (Random_Range(1, 4) > 1) Chosen = L->AI_Enemy_Colonies.Get_Entry(Candidates.Get(I));
  if (!Chosen) return;
  // A fleet leader brings the whole fleet along, so the fleet's strength is what gets booked.
  const TFleet* Fleet =
      Vehicle->Get_Fleet_Id() != 0 && Empire->Fleets ? Empire->Fleets->Get_Fleet(Vehicle->Get_Fleet_Id()) : nullptr;
  const double Strength = Fleet ? Fleet->Get_Combat_Strength() : Vehicle->Get_Combat_Strength();
  const bool There = Vehicle->Is_At(Chosen->System, Chosen->Sector);
  // The :: selects the order op, because the plain name means this function inside the namespace.
  // A ship already on the spot attacks at once; others seek the place first.
  Append_Order(*Vehicle, There ? uint8_t{::Order_Attack} : uint8_t{Order_Minister_Seek_To}, Chosen->System, Chosen->Sector);
  Chosen->Committed += Strength;
}

}  // namespace AI_Enemy_Locations

bool AI_Should_Enter_Enemy_Sector(TSpace_Object_Pointer_List& Ships, uint8_t System, uint8_t Sector, bool Careful) {
  uint8_t Player = 0;
  // The first ship with a nonzero owner decides for whom the odds are judged.
  for (int32_t I = 1; I <= Ships.Count() && Player == 0; ++I)
    if (const TSpace_Object* Ship = Ships.Get_Object(I)) Player = Ship->Get_Owner();
  const double Own = Ships.Get_Total_Combat_Strength();
  const TSystem* S = System_List().Get_System(System);
  const double Foreign = S ? S->Get_Visible_Foreign_Strength(Sector, Player) : 0.0;
  // Own strength 300 against 200 gives 1.5. With no visible foreign strength, or an unknown
  // system, the strength itself serves as the ratio, which avoids dividing by zero.
  const double Ratio = Foreign > 0 ? Own / Foreign : Own;
  return AI_Strength_Ratio_Acceptable(Player, false, Careful, Ratio);
}

bool Cargo_Kind3_Over_Half(uint16_t Vehicle_Id) { return Cargo_Kind_Over_Half(Vehicle_Id, Cargo_Kind_Fighters); }
bool Cargo_Kind6_Over_Half(uint16_t Vehicle_Id) { return Cargo_Kind_Over_Half(Vehicle_Id, Cargo_Kind_Drones); }
bool Cargo_Kind2_Over_Half(uint16_t Vehicle_Id) { return Cargo_Kind_Over_Half(Vehicle_Id, Cargo_Kind_Troops); }

bool Ship_Undamaged(uint16_t Vehicle_Id) {
  const TSpace_Object* Vehicle = Vehicle_Of(Vehicle_Id);
  return Vehicle && Vehicle->Get_Damaged_Component_Count() == 0;
}

void Send_To_Nearest_Supply(uint8_t Player, uint16_t Vehicle_Id) {
  TSpace_Object* Vehicle = Vehicle_Of(Vehicle_Id);
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Vehicle || !Empire) return;
  uint8_t System = 0, Sector = No_Sector;
  // The search fills in System and Sector when it succeeds; the fallbacks below set them only when
  // it fails.
  if (!System_List().Find_Nearest_Resupply(Player, Vehicle->System, Vehicle->Sector, System, Sector, true, false)) {
    const TAI_Working_Lists* L = AI_Working_Lists();
    if (!L || L->AI_Own_Colonies.Count() == 0) {
      // With no colony listed, the home position is used without checking the distance.
      System = Empire->Home_System;
      Sector = Empire->Home_Sector;
    } else {
      uint16_t Best = Unreachable_Distance;
      for (int32_t I = 1; I <= L->AI_Own_Colonies.Count(); ++I) {
        const TSpace_Object* Colony = Vehicle_Of(L->AI_Own_Colonies.Get(I));
        if (!Colony) continue;
        const uint16_t Distance = System_List().Get_Travel_Distance(Colony->System, Colony->Sector, Vehicle->System,
                                                                    Vehicle->Sector, true, Player);
        // A colony at Unreachable_Distance or more is never taken, and of equally distant ones the
        // first listed wins.
        if (Distance < Best) {
          Best = Distance;
          System = Colony->System;
          Sector = Colony->Sector;
        }
      }
      if (System == 0) return;  // no colony within reach
    }
  }
  Append_Order(*Vehicle, Order_Move_To, System, Sector);
  if (Vehicle->Is_At(System, Sector)) Auto_Uncloak_Object(Vehicle_Id);
}
