/*
 * Spends an empire's budget for one turn by adding ships and units to its construction queues.
 * Run_Ship_Construction_Minister loads the vehicle script, deletes stale queue items and works out
 * the budget, then repeats one cycle: pick a design from the script, pick a queue for it, buy.
 * Totals, Queued and the budget live in that loop and change with a purchase, so the next pick
 * sees the earlier ones. Run_Ship_Construction_Units comes last and computes the budget afresh,
 * after the vehicle purchases are already in the queues.
 */
#include "ai/AIPurchasing.h"

#include <algorithm>
#include <vector>

#include "ai/AIConstructionScripts.h"
#include "ai/AITables.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/ResourceCost.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"

namespace {

// Queue items the minister adds in one turn at most, less one.
constexpr int32_t Max_Purchases = 1000;
// A purchase is made only on a queue that finishes it sooner.
constexpr int32_t Purchase_Turn_Limit = 5;
// The largest count whose one larger still fits an item's 16-bit quantity.
constexpr int32_t Most_In_One_Turn = 65534;
// These values are compared with a design's Get_Type_Id, so they must agree with the numbering of
// the design types.
constexpr uint16_t AI_Design_Defense_Base = 4;
constexpr uint16_t AI_Design_Recon_Satellite = 35;

// Id 0 stands for no design and gives null without a lookup.
const TVehicle_Design* Design_Of(uint16_t Id) { return Id == 0 ? nullptr : Vehicle_Designs.Get_Design(Id); }

// One exhausted resource is enough to stop the buying: 500, 0 and 900 fail just as three zeros do.
bool All_Positive(const TResource_Amounts& Amounts) { return Amounts[0] > 0 && Amounts[1] > 0 && Amounts[2] > 0; }

// The empire's queue objects that are in play, in list order.
std::vector<TSpace_Object*> Queue_Objects(const TEmpire& Empire) {
  std::vector<TSpace_Object*> Objects;
  // The list counts from 1. An id that yields no object is dropped, so callers can use the
  // returned pointers without a null check.
  const TWordList& Ids = Empire.Construction_Queues->Get_Queue_Objects();
  for (int32_t I = 1; I <= Ids.Count(); ++I)
    if (TSpace_Object* Object = Space_Object_List().Get_Object(Ids.Get(I))) Objects.push_back(Object);
  return Objects;
}

TConstruction_Queue* Queue_Of(TSpace_Object& Object) {
  return Object.Has_Construction_Queue() ? Object.Get_Construction_Queue() : nullptr;
}

// The ministers may buy for the object.
bool Commanded(const TEmpire& Empire, const TSpace_Object& Object) {
  // A computer empire's objects are open to the ministers without further condition; for other
  // empires the object's own minister switch decides.
  return Empire.Computer_Controlled || Object.Get_Minister_Control();
}

int32_t Production_Of(TSpace_Object& Object) {
  // An object that is not colonized counts as producing 0 and so ranks behind a producing colony.
  const TPlanet_Owner* Colony = Object.Is_Colonized() ? Object.Get_Planet_Owner() : nullptr;
  return Colony ? Colony->Get_Total_Resource_Production(false) : 0;
}

int32_t Total_Turns(TSpace_Object& Object) {
  // An object without a queue reports Never_Turns, which sorts it to the back and fails the test
  // against Purchase_Turn_Limit.
  const TConstruction_Queue* Queue = Queue_Of(Object);
  return Queue ? Queue->Get_Total_Turns() : Never_Turns;
}

int64_t Summed_Rate(TSpace_Object& Object) {
  const TConstruction_Queue* Queue = Queue_Of(Object);
  if (!Queue) return 0;
  const TResource_Amounts Rate = Queue->Get_Build_Rate();
  // The first term is widened so the sum runs in 64 bits; three large 32-bit rates could overflow
  // otherwise.
  return int64_t{Rate[0]} + Rate[1] + Rate[2];
}

// A queue object and the figures the choice of queue sorts it by.
struct TQueue_Candidate {
  // Turns, room and production are worked out once before the sort, not in each comparison. Room
  // is free cargo space less the item's tonnage, so it is negative where the item does not fit.
  TSpace_Object* Object;
  int32_t Turns;
  int32_t Room;
  int32_t Production;
};

// Unit mode: sooner, more room, fewer units carried, the larger undomed
// world, more production, the faster queue. Other items: sooner, then the
// faster queue.
bool Compare_AI_Build_Queues(const TQueue_Candidate& A, const TQueue_Candidate& B, bool Unit_Mode) {
  // Each test is strict, so two equal candidates are neither before the other, as std::stable_sort
  // requires.
  if (A.Turns != B.Turns) return A.Turns < B.Turns;
  if (Unit_Mode) {
    if (A.Room != B.Room) return A.Room > B.Room;
    auto Carried = [](TSpace_Object& X) {
      const TCargo* Cargo = X.Get_Cargo();
      return Cargo ? Cargo->Get_Unit_Quantity() : 0;
    };
    const int32_t Carried_A = Carried(*A.Object), Carried_B = Carried(*B.Object);
    if (Carried_A != Carried_B) return Carried_A < Carried_B;
    // The 1000 lifts an undomed world above a domed one as long as sizes stay below 1000: undomed
    // size 2 scores 1002, domed size 5 scores 5.
    auto World = [](const TSpace_Object& X) { return X.Get_Stellar_Size() + (X.Is_Domed() ? 0 : 1000); };
    if (World(*A.Object) != World(*B.Object)) return World(*A.Object) > World(*B.Object);
    if (A.Production != B.Production) return A.Production > B.Production;
  }
  return Summed_Rate(*A.Object) > Summed_Rate(*B.Object);
}

// Only these types get the long ordering and the final check for fit in Choose_AI_Build_Queue.
// Units of other types are ranked by turns and build rate alone.
bool Is_Unit_Mode_Type(uint16_t Type) { return Type == 24 || Type == 25 || Type == 26 || Type == 28; }

// The colony ship type for a surface (1 rock, 2 ice, 3 gas giant); 0 for another.
uint16_t Colony_Ship_Type(int32_t Surface) { return Surface >= 1 && Surface <= 3 ? static_cast<uint16_t>(8 + Surface) : 0; }

// The design type 1..39 whose name is exactly the text, 0 when none.
uint16_t Design_Type_Named(const std::string& Name) {
  for (int32_t Type = 1; Type <= Design_Type_Count; ++Type)
    if (Design_Type_Name(Type) == Name) return static_cast<uint16_t>(Type);
  return 0;
}

// The last loaded vehicle purchase record of the mode.
const TAI_Construction_Vehicles* Vehicle_Record_For(int32_t Mode) {
  // The loop has no early exit, so a later match replaces an earlier one: if records 2 and 5 both
  // match, 5 is used.
  const TAI_Construction_Vehicles* Found = nullptr;
  for (int32_t I = 1; I <= AI_Construction_Vehicles_Count(); ++I)
    if (const TAI_Construction_Vehicles* Record = AI_Construction_Vehicles(I); Record && Record->Matches_AI_State(Mode))
      Found = Record;
  return Found;
}

// Appends the item to the queue, takes its spending this turn off the budget.
void Buy(TConstruction_Queue& Queue, TConstruction_Queue_Item& Item, TResource_Amounts& Budget) {
  // The count is written back into the caller's item, because the vehicle loop afterwards adds
  // Item.Quantity to its totals. A count of 1 leaves the quantity as it was passed in.
  const int32_t Count = Count_Items_Buildable_In_One_Turn(Item, Queue);
  if (Count > 1) Item.Quantity = static_cast<uint16_t>(Count);
  Queue.Add_Copy(Item);
  const TResource_Amounts Spending = Queue.Get_Item_Spending(Item);
  // Subtracting as unsigned makes an overflow wrap instead of being undefined. The budget may go
  // below zero here; All_Positive then ends the buying.
  for (size_t R = 0; R < 3; ++R) Budget[R] = static_cast<int32_t>(static_cast<uint32_t>(Budget[R]) - static_cast<uint32_t>(Spending[R]));
}

}  // namespace

TResource_Amounts AI_Purchase_Budget(uint8_t Player) {
  TResource_Amounts Budget{};
  const TEmpire* Empire = Empires().In_Play(Player);
  // The zeros returned here fail All_Positive, so an empire without ministers buys nothing.
  if (!Empire || !Empire->Ministers) return Budget;
  const TMinisters& M = *Empire->Ministers;
  const double Bonus = Empire->Computer_Controlled ? Game_Options().Get_Computer_Bonus_Multiplier() : 1.0;
  TResource_Amounts Trade{}, Tribute{}, Spending{};
  if (Empire->Politics) {
    Empire->Politics->Get_Total_Trade_Income(Trade);
    Empire->Politics->Get_Total_Tribute_Received(Tribute);
  }
  Get_Empire_Colony_Spending(System_List(), Player, Spending);
  for (size_t R = 0; R < 3; ++R) {
    // Statistics.Production counts resources from 1 and the other arrays from 0, hence R + 1. The
    // bonus applies to production alone: production 1000, bonus 1.5, trade 100, tribute 0,
    // maintenance 400 and spending 600 give 1500 + 100 - 400 - 600 = 600.
    const int64_t Production = M.Statistics.Production[R + 1];
    const int64_t Own = Empire->Computer_Controlled ? Round_To_Int(Bonus * static_cast<double>(Production)) : Production;
    // Own is 64-bit, so the whole sum is too, and only the end result is clamped. It can be
    // negative when upkeep and running queues cost more than comes in.
    Budget[R] = Clamp_To_Int32(Own + Trade[R] + Tribute[R] - M.Maintenance[R] - Spending[R]);
  }
  return Budget;
}

int32_t Count_Items_Buildable_In_One_Turn(const TConstruction_Queue_Item& Item, const TConstruction_Queue& Queue) {
  const TVehicle_Design* Design = Item.Get_Design();
  if (!Design || !Design->Is_Unit() || Design->Get_Type_Id() == AI_Design_Recon_Satellite) return 1;
  TConstruction_Queue_Item Copy;
  // The trial quantities go into a copy, so the search leaves the caller's item untouched.
  Copy.Assign(Item);
  auto Too_Many = [&](int32_t N) {  // N + 1 of them need more than one turn
    Copy.Quantity = static_cast<uint16_t>(N + 1);
    return Queue.Get_Item_Turns(Copy, false) > 1;
  };
  // The turns never fall as the count grows: a doubling search finds the
  // first count that is too many, as a walk from 1 would.
  int32_t Low = 0, High = 1;  // Too_Many (Low) is false (or Low is 0), Too_Many (High) unknown
  // If 5 fit in one turn, High goes 1, 2, 4, 8 and stops at 8 with Low at 4. The halving below
  // then tries 6 and 5, both too many, and returns 5. If even 2 need a second turn, High stays 1,
  // which is the smallest answer.
  while (High < Most_In_One_Turn && !Too_Many(High)) {
    Low = High;
    High = std::min(High * 2, Most_In_One_Turn);
  }
  // The doubling loop also stops on reaching the limit, without having tested it, so the test is
  // made here before the halving relies on High being too many.
  if (!Too_Many(High)) return Most_In_One_Turn;
  while (High - Low > 1) {
    const int32_t Middle = Low + (High - Low) / 2;
    if (Too_Many(Middle)) High = Middle;
    else Low = Middle;
  }
  return High;
}

void Remove_Obsolete_AI_Queue_Items(uint8_t Player) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return;
  for (TSpace_Object* Object : Queue_Objects(*Empire)) {
    TConstruction_Queue* Queue = Queue_Of(*Object);
    // The list may hold objects that are unused, belong to another player or are not under the
    // ministers' command; their queues are left alone.
    if (Object->Is_Unused() || Object->Get_Owner() != Player || !Queue || !Commanded(*Empire, *Object)) continue;
    int32_t Position = 1;
    // Get_Item returning null past the last item ends the walk. After a deletion Position stays
    // put, because the following item has moved into its place; advancing would skip it.
    while (const TConstruction_Queue_Item* Item = Queue->Get_Item(Position)) {
      const TVehicle_Design* Design = Item->Kind == Queue_Item_Vehicle ? Item->Get_Design() : nullptr;
      // The first item is spared once the queue has progress on it, so work already done is not
      // thrown away. Obsolete items further back go in any case.
      const bool Obsolete = Design && Design->Get_Obsolete() && (Position > 1 || Queue->Get_Progress_Total() == 0);
      // Each unit item is measured alone against the present free space; the items ahead of it in
      // the queue are not taken off.
      const bool No_Room = Item->Is_Unit_Item() && Object->Get_Free_Cargo_Space() < Item->Get_Tonnage();
      if (Obsolete || No_Room) Queue->Delete_Item(Position);
      else ++Position;
    }
  }
}

bool Unit_Needs_Colony(uint8_t Vehicle_Type) {
  return Vehicle_Type == Vehicle_Type_Satellite || Vehicle_Type == Vehicle_Type_Troop ||
         Vehicle_Type == Vehicle_Type_Drone || Vehicle_Type == Vehicle_Type_Weapon_Platform;
}

bool AI_Unit_Has_Build_Site(uint8_t Player, uint16_t Design_Id) {
  const TVehicle_Design* Design = Design_Of(Design_Id);
  // Designs that are no units pass without a search. For a unit the answer is found before the
  // script entry is chosen, so an entry with nowhere to go is passed over in favor of the next
  // one.
  if (!Design || !Design->Is_Unit()) return true;
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return false;
  const bool Needs_Colony = Unit_Needs_Colony(Design->Get_Vehicle_Type());
  for (TSpace_Object* Object : Queue_Objects(*Empire))
    if (Object->Has_Space_Yard() && Object->Get_Free_Cargo_Space() >= Design->Get_Size_Tonnage() &&
        (!Needs_Colony || Object->Is_Colonized()))
      return true;
  return false;
}

uint16_t Choose_AI_Colony_Ship_Type(uint8_t Player, const TDesign_Type_Counts& Queued) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return 0;
  // Works on a copy, since matching queued ships to planets uses the counts up. With targets rock,
  // ice, rock and one rock ship queued (type 9), the first rock takes that ship, the ice world
  // finds none and type 10 is returned.
  TDesign_Type_Counts Left = Queued;
  if (const TAI_Working_Lists* L = AI_Working_Lists())
    for (int32_t I = 1; I <= L->AI_Colonisation_List.Count(); ++I) {
      const TSpace_Object* Planet = Space_Object_List().Get_Object(L->AI_Colonisation_List.Get(I));
      if (!Planet || !Empire->Can_Colonize(static_cast<uint8_t>(Planet->Get_Surface()),
                                           static_cast<uint8_t>(Planet->Get_Atmosphere())))
        continue;
      const uint16_t Type = Colony_Ship_Type(Planet->Get_Surface());
      if (Type == 0) continue;
      if (Left[Type] > 0) --Left[Type];  // a queued colony ship is for this one
      else return Type;
    }
  // Reached when the queued ships cover the whole list or no target is usable; the type for the
  // empire's own surface is the fallback.
  return Colony_Ship_Type(Empire->Surface);
}

uint16_t Choose_AI_Vehicle_Purchase(uint8_t Player, const TDesign_Type_Counts& Totals,
                                    const TDesign_Type_Counts& Queued, int32_t& Position) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire || !Empire->Ministers) return 0;
  const TMinisters& M = *Empire->Ministers;
  const int32_t Mode = M.Mind.Get_Mode();
  const TAI_Construction_Vehicles* Record = Mode == 0 ? nullptr : Vehicle_Record_For(Mode);
  if (!Record) return 0;
  for (int32_t Entry = Position + 1; Entry <= Record->Entry_Count; ++Entry) {
    // Stored before the checks, so the caller knows which entry was returned and can resume below
    // it after a failed placement.
    Position = Entry;
    // An entry missing one of its keys is passed over.
    if (static_cast<size_t>(Entry) > Record->Entry_Names.size() || Entry > Record->Entry_Types.Count() ||
        Entry > Record->Entry_Planets_Per_Item.Count() || Entry > Record->Entry_Must_Have.Count())
      continue;
    std::string Name = Record->Entry_Names[static_cast<size_t>(Entry - 1)];
    uint16_t Type = Record->Entry_Types.Get(Entry);
    if (Type == 0 && Name.empty()) continue;
    if (Type == AI_Colonizer_Entry_Type) {
      // Clearing the name forces the lookup by type. With nothing to colonize the type becomes 0
      // as well, no design is found and the entry is skipped.
      Name.clear();
      Type = M.AI_Colonisable_Count > 0 ? Choose_AI_Colony_Ship_Type(Player, Queued) : 0;
    }
    // The name has precedence; the type is tried only when the name is empty or finds no design.
    uint16_t Design_Id = Name.empty() ? 0 : Vehicle_Designs.Find_Newest_Of_AI_Type(Player, Name);
    if (Design_Id == 0 && Type != 0) Design_Id = Vehicle_Designs.Find_Newest_Of_Type(Player, Type);
    const TVehicle_Design* Design = Design_Of(Design_Id);
    if (!Design) continue;
    const uint16_t AI_Type = Design->Get_Type_Id();
    int32_t Count = 0;
    // The three colony ship types share one count, so owning rock colonizers also counts against
    // an entry that asks for an ice one.
    if (AI_Type >= 9 && AI_Type <= 11) Count = Totals[9] + Totals[10] + Totals[11];
    else if (AI_Type >= 1 && AI_Type <= Design_Type_Count) Count = Totals[AI_Type];
    bool Bought = Count < Record->Entry_Must_Have.Get(Entry);
    const uint16_t Per_Item = Record->Entry_Planets_Per_Item.Get(Entry);
    // Per_Item is in tenths of a colony. A value of 25 means one per 2.5 colonies: with 10
    // colonies the limit is 4.0, so the entry buys while the count is 3 or less.
    if (!Bought && Per_Item != 0) Bought = Count < M.Statistics.Colony_Count / (Per_Item / 10.0);
    if (Bought && AI_Design_Purchase_Allowed(Player, AI_Type) && AI_Unit_Has_Build_Site(Player, Design_Id))
      return Design_Id;
  }
  return 0;
}

int32_t Choose_AI_Defense_Base_Site(uint8_t Player, uint16_t& Object_Id) {
  Object_Id = 0;
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return Never_Turns;
  const std::vector<TSpace_Object*> Objects = Queue_Objects(*Empire);
  if (Objects.empty()) return Never_Turns;
  struct TSite {
    TSpace_Object* Object;
    int32_t Bases;
    int32_t Capacity;
  };
  std::vector<TSite> Sites;
  // This is one figure for the whole empire and is added to each site, so a base queued anywhere
  // raises the count of all sites.
  const int32_t Queued_Bases = Empire->Construction_Queues->Count_Queued_Bases();
  for (TSpace_Object* Object : Objects) {
    if (!Object->Has_Space_Yard() || !Commanded(*Empire, *Object)) continue;
    const TPlanet_Owner* Colony = Object->Is_Colonized() ? Object->Get_Planet_Owner() : nullptr;
    Sites.push_back({Object,
                     Space_Object_List().Count_Bases_At(Player, Object->System, Object->Sector, true) + Queued_Bases,
                     Colony ? Colony->Get_Max_Facilities() : 0});
  }
  TSpace_Object* Chosen = nullptr;
  // Pass 1 wants a site without bases whose colony generates supply, pass 2 any site without
  // bases, pass 3 one base, pass 4 two. Inside a pass the largest facility capacity wins and a tie
  // keeps the earlier site. Sites without a colony have capacity 0 and cannot beat the starting
  // Best of 0.
  for (int32_t Pass = 1; Pass <= 4 && !Chosen; ++Pass) {
    const int32_t Wanted_Bases = Pass == 1 ? 0 : Pass - 2;
    int32_t Best = 0;
    for (const TSite& Site : Sites) {
      if (Site.Bases != Wanted_Bases || Site.Capacity <= Best) continue;
      if (Pass == 1) {
        const TPlanet_Owner* Colony = Site.Object->Is_Colonized() ? Site.Object->Get_Planet_Owner() : nullptr;
        if (!Colony || !Colony->Has_Supply_Generation()) continue;
      }
      Best = Site.Capacity;
      Chosen = Site.Object;
    }
  }
  // Taken when no pass finds a site, for instance once each one counts three or more bases. The
  // draw is over all queue objects, not just the sites; Random_Range is asked from 1, hence the -
  // 1.
  if (!Chosen) Chosen = Objects[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Objects.size())) - 1)];
  Object_Id = Chosen->Id;
  return Total_Turns(*Chosen);
}

int32_t Choose_AI_Build_Queue(uint8_t Player, const TConstruction_Queue_Item& Item, uint16_t& Object_Id) {
  Object_Id = 0;
  const TEmpire* Empire = Empires().In_Play(Player);
  const TVehicle_Design* Design = Item.Get_Design();
  if (!Empire || !Design) return Never_Turns;
  const uint16_t AI_Type = Design->Get_Type_Id();
  if (AI_Type == AI_Design_Defense_Base) return Choose_AI_Defense_Base_Site(Player, Object_Id);
  const std::vector<TSpace_Object*> Objects = Queue_Objects(*Empire);
  // Nowhere to build, though trade and tribute may leave a budget.
  if (Objects.empty()) return Never_Turns;
  auto Answer = [&Object_Id](TSpace_Object& Object) {
    Object_Id = Object.Id;
    return Total_Turns(Object);
  };
  // With a single queue object there is nothing to rank, so the filters and the fit check below
  // are skipped.
  if (Objects.size() == 1) return Answer(*Objects.front());
  const bool Unit = Item.Is_Unit_Item();
  const bool Needs_Colony = Unit_Needs_Colony(Design->Get_Vehicle_Type());
  const int32_t Space = Item.Get_Tonnage();
  std::vector<TQueue_Candidate> Candidates;
  for (TSpace_Object* Object : Objects) {
    if (!(Unit || Object->Has_Space_Yard()) || !Commanded(*Empire, *Object)) continue;
    TQueue_Candidate C{Object, Total_Turns(*Object), Object->Get_Free_Cargo_Space() - Space, Production_Of(*Object)};
    // The object stays in the list but with the worst possible turns, so it is taken only if no
    // candidate does better.
    if (Needs_Colony && !Object->Is_Colonized()) {
      C.Room = 0;
      C.Turns = Never_Turns;
    }
    Candidates.push_back(C);
  }
  if (Candidates.empty()) return Answer(*Objects.front());
  const bool Unit_Mode = Is_Unit_Mode_Type(AI_Type);
  // The sort is stable, so candidates that tie on all tests keep the order of the empire's queue
  // list.
  std::stable_sort(Candidates.begin(), Candidates.end(), [Unit_Mode](const TQueue_Candidate& A, const TQueue_Candidate& B) {
    return Compare_AI_Build_Queues(A, B, Unit_Mode);
  });
  TSpace_Object& Taken = *Candidates.front().Object;
  // The front candidate can still be unusable when none was good. Object_Id is then still 0, which
  // together with Never_Turns makes the caller treat the entry as failed.
  if (Unit_Mode && ((Needs_Colony && !Taken.Is_Colonized()) || Taken.Get_Free_Cargo_Space() < Space))
    return Never_Turns;
  return Answer(Taken);
}

void Run_Ship_Construction_Minister(uint8_t Player) {
  TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire || !Empire->Ministers) return;
  const TMinisters& M = *Empire->Ministers;
  Load_AI_Construction_Vehicles(M.Get_Construction_Vehicles_File());
  Empire->Construction_Queues->Refresh();
  TDesign_Type_Counts Queued{}, Totals{};
  Empire->Construction_Queues->Count_By_Design_Type(Queued);
  for (int32_t Type = 1; Type <= Design_Type_Count; ++Type)
    Totals[static_cast<size_t>(Type)] = static_cast<uint16_t>(M.Vehicle_Type_Counts[0][static_cast<size_t>(Type)] + Queued[static_cast<size_t>(Type)]);
  // Must come before the budget, which subtracts what the queues spend: an item deleted here no
  // longer costs anything this turn.
  Remove_Obsolete_AI_Queue_Items(Player);

  TResource_Amounts Budget_Amounts = AI_Purchase_Budget(Player);
  TResource_Cost Reserve;
  for (int32_t R = 1; R <= 3; ++R) Reserve.Set_Amount(R, Budget_Amounts[static_cast<size_t>(R - 1)]);
  // Only the vehicle loop works with the reduced budget. Run_Ship_Construction_Units computes the
  // full one again, so the share held back here is left for units.
  Reserve.Reduce_By_Percent(AI_Unit_Reserve_Percent);
  Reserve.Get_Amounts(Budget_Amounts);

  int32_t Added = 0, Position = 0, First_Failed = 0;
  bool Go_On = false;
  do {
    Go_On = false;
    // A chosen design moves Position to its entry; 0 means the money or the script has run out and
    // ends the loop.
    const uint16_t Design_Id = All_Positive(Budget_Amounts) ? Choose_AI_Vehicle_Purchase(Player, Totals, Queued, Position) : 0;
    if (Design_Id == 0) break;
    TConstruction_Queue_Item Item(Queue_Item_Vehicle, Design_Id, 1);
    uint16_t Object_Id = 0;
    const int32_t Turns = Choose_AI_Build_Queue(Player, Item, Object_Id);
    TSpace_Object* Object = Object_Id ? Space_Object_List().Get_Object(Object_Id) : nullptr;
    TConstruction_Queue* Queue = Object ? Queue_Of(*Object) : nullptr;
    if (Turns < Purchase_Turn_Limit && Queue) {
      Buy(*Queue, Item, Budget_Amounts);
      const uint16_t Type = Design_Of(Design_Id)->Get_Type_Id();
      if (Type >= 1 && Type <= Design_Type_Count) {
        // Totals grows by the units bought, Queued by one item whatever its quantity. Without
        // these updates the restarted search would find the same entry still short and buy it
        // again.
        Totals[Type] = static_cast<uint16_t>(Totals[Type] + Item.Quantity);
        Queued[Type] = static_cast<uint16_t>(Queued[Type] + 1);
      }
      ++Added;
      Go_On = All_Positive(Budget_Amounts);
      Position = 0;  // the next search starts at the top of the script
    } else {
      // Passed over: the search goes on below it, and ends when the same
      // entry fails again.
      Go_On = true;
      // First_Failed keeps the first failing entry for the whole run, even across purchases. If
      // entry 2 fails, entry 3 is bought and the search restarts, a second failure at entry 2 ends
      // the loop instead of circling on.
      if (First_Failed == 0) First_Failed = Position;
      else if (First_Failed == Position) Go_On = false;
    }
  } while (Go_On && Added <= Max_Purchases);
  Run_Ship_Construction_Units(Player);
}

void Run_Ship_Construction_Units(uint8_t Player) {
  TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire || !Empire->Ministers) return;
  if (!Load_AI_Construction_Units(Empire->Ministers->Get_Construction_Units_File())) {
    Clear_AI_Construction_Units();
    return;
  }
  TResource_Amounts Budget = AI_Purchase_Budget(Player);
  for (TSpace_Object* Object : Queue_Objects(*Empire)) {
    TConstruction_Queue* Queue = Queue_Of(*Object);
    TPlanet_Owner* Colony = Object->Is_Colonized() ? Object->Get_Planet_Owner() : nullptr;
    TCargo* Cargo = Object->Get_Cargo();
    // Units are bought only where they displace nothing: the queue is idle and the facility slots
    // are full. The budget is tested per colony because Buy lowers it as the loop goes on.
    if (!Colony || !Cargo || !Queue || Queue->Get_Count() > 0 || Colony->Get_Free_Facility_Slots() != 0 ||
        !All_Positive(Budget))
      continue;
    const TAI_Construction_Units* Record = nullptr;
    for (int32_t I = 1; I <= AI_Construction_Units_Count(); ++I)
      if (const TAI_Construction_Units* R = AI_Construction_Units(I); R && Find_AI_Construction_Units(*R, Colony->Colony_Type))
        Record = R;
    if (!Record) continue;
    for (int32_t Entry = 1; Entry <= Record->Entry_Count; ++Entry) {
      if (static_cast<size_t>(Entry) > Record->Entry_Names.size() || Entry > Record->Entry_Max_Tonnage.Count()) continue;
      const uint16_t Type = Design_Type_Named(Record->Entry_Names[static_cast<size_t>(Entry - 1)]);
      // The limit is on tonnage already in the colony's cargo, so an entry that has reached it
      // gives way to the next.
      if (Type == 0 || Cargo->Get_Tonnage_Of_Design_Type(Type) >= Record->Entry_Max_Tonnage.Get(Entry)) continue;
      const uint16_t Design_Id = Vehicle_Designs.Find_Newest_Of_Type(Player, Type);
      const TVehicle_Design* Design = Design_Of(Design_Id);
      // The comparison is strict: a design that would fill the free space exactly is passed over.
      if (!Design || Design->Get_Size_Tonnage() >= Object->Get_Free_Cargo_Space()) continue;
      TConstruction_Queue_Item Item(Queue_Item_Vehicle, Design_Id, 1);
      Buy(*Queue, Item, Budget);
      // One purchase per colony and turn; the first entry that qualifies wins, so the script's
      // order is its priority.
      break;
    }
  }
  Clear_AI_Construction_Units();
}
