#include "turns/MovementOrders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ai/AIEnemyLocations.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/Fleets.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Lists.h"
#include "foundation/MachineOptions.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "combat/CombatServices.h"
#include "turns/OrderExecution.h"
#include "turns/PhaseLog.h"

namespace {

// The members' ids, for the main window's animations.
std::vector<uint16_t> Group_Ids(const TSpace_Object_Pointer_List& Group) {
  std::vector<uint16_t> Ids;
  for (int32_t I = 1; I <= Group.Count(); ++I)
    if (const TSpace_Object* Member = Group.Get_Object(I)) Ids.push_back(Member->Id);
  return Ids;
}

constexpr uint8_t Centre = 6;
constexpr int32_t Grid = 13;
// Loop bounds of the rules: a step is retried, a route searched, mines
// drawn and swept only so often.
constexpr int32_t Move_Step_Tries = 51;
constexpr int32_t Detour_Tests = 10;
constexpr int32_t Centre_Grid_Values = 500;
constexpr int32_t Centre_Grid_Empty = 99999;
constexpr int32_t Route_Passes = 1001;
constexpr int32_t Route_Warp_Slots = 10;
constexpr uint16_t Route_Unreached = 9999;
constexpr int32_t Mine_Draws = 1001;
constexpr int32_t Sweep_Passes = 5001;
constexpr uint16_t Design_Type_Mine_Sweeper = 13;
constexpr uint8_t Damage_Normal = 1;
constexpr int32_t Swept_Field_Damage = 1000;
constexpr const char* Constructing_Reason = "A vehicle which is constructing items cannot move";

TSystem* System_Of(uint8_t System) { return System_List().Get_System(System); }

std::string System_Name(uint8_t System) {
  const TSystem* S = System_Of(System);
  return S ? S->Name : "";
}

TSpace_Object* First_Member(const TSpace_Object_Pointer_List& Group) {
  for (int32_t P = 1; P <= Group.Count(); ++P)
    if (TSpace_Object* X = Group.Get_Object(P)) return X;
  return nullptr;
}

bool Is_Computer(uint8_t Player) {
  const TEmpire* E = Empires().Get(Player);
  return E != nullptr && E->Computer_Controlled;
}

bool Movement_Logged() { return Game_Options().Simultaneous_Movement && Phase_Log; }

void Update_System(uint8_t System) {
  if (TSystem* S = System_Of(System)) S->Update();
}

int32_t Sector_Distance(uint8_t A, uint8_t B) { return TSystem_List::Get_Sector_Distance(A, B); }

int32_t Sign(int32_t V) { return (V > 0) - (V < 0); }

// The first member's name, or its fleet's when it belongs to an active one.
std::string Group_Name(TSpace_Object& First) {
  const uint16_t Fleet_Id = First.Get_Fleet_Id();
  if (Fleet_Id != 0) {
    const TEmpire* E = Empires().Get(First.Get_Owner());
    if (E != nullptr && E->Fleets->Is_Fleet_Active(Fleet_Id)) return First.Get_Fleet_Name();
  }
  return First.Get_Name();
}

// The centre-avoidance radius of a system: how far its destructive centre
// reaches; 0 without one.
int32_t Centre_Radius(uint8_t System) {
  const TSystem* S = System_Of(System);
  if (S == nullptr || S->Inherent_Abilities.Get_Destructive_Center() <= 0) return 0;
  return S->Inherent_Abilities.Get_Movement_Towards_Center();
}

// Damage of type 1 to every member; destroyed members leave the group.
void Damage_Members(TSpace_Object_Pointer_List& Group, int32_t Amount) {
  for (int32_t P = 1; P <= Group.Count(); ++P) {
    TSpace_Object* X = Group.Get_Object(P);
    if (X == nullptr) continue;
    int32_t Carried = 0;
    if (!X->Take_Damage(Damage_Normal, Amount, &Space_Object_List(), false, Carried, 0, 0)) X->Apply_Combat_Losses();
  }
  Group.Remove_Gone_Objects();
}

// Damage on the way: a message box when the player watches a turn-based
// move, an entry of the owner's log in simultaneous play.
void Report_Damage(uint8_t Owner, uint8_t System, uint8_t Sector, const std::string& Text, bool Show) {
  if (Game_Options().Turn_Based_Movement) {
    if (Show) Show_Message_Box("Damage Taken", Text + ".", 0);
    return;
  }
  if (!Game_Options().Simultaneous_Movement) return;
  if (TEmpire* E = Empires().Get(Owner))
    E->Log->Add_Entry(Owner, System, Sector, "Damage Taken", "Fleet Minister: " + Text + ", sire.", 1, 12, false, 0,
                      42, 7, 0, 0);
}

// Hostile to the group: no member belongs to the field's owner or to an
// empire with which the owner has a treaty.
bool Field_Is_Hostile(const TSpace_Object& Field, const TSpace_Object_Pointer_List& Group) {
  const uint8_t Owner = Field.Get_Owner();
  const TEmpire* Field_Owner = Empires().Get(Owner);
  for (int32_t P = 1; P <= Group.Count(); ++P) {
    const TSpace_Object* X = Group.Get_Object(P);
    if (X == nullptr) continue;
    const uint8_t O = X->Get_Owner();
    if (O == Owner) return false;
    if (Field_Owner != nullptr && O != 0 && Field_Owner->Politics->Has_Treaty(O)) return false;
  }
  return true;
}

std::string Plural(int32_t N) { return N > 1 ? "s" : ""; }

// --- the warp-route search ----------------------------------------------------------------------

// What one search reads of the game besides the network.
struct TRoute_Query {
  uint8_t From_System = 0;
  uint8_t To_System = 0;
  uint8_t From_Sector = 0;
  uint8_t To_Sector = 0;
  uint8_t Player = 0;
  bool Sweeper = false;
  bool Computer = false;
  bool Explored_Only = false;
};

// Hostile answers of one search by (system, sector), in a small table that
// stays in the cache: a slot counts only when it carries the asking
// search's stamp and key, so no search clears or allocates anything. Two
// places sharing a slot merely ask the game again, which answers the same
// while the search runs.
class TRoute_Hostile_Memo {
public:
  static TRoute_Hostile_Memo& Shared() {
    static TRoute_Hostile_Memo Memo;
    return Memo;
  }
  uint32_t Next_Stamp() {
    if (++Now == 0) {
      Slots.fill({});
      Now = 1;
    }
    return Now;
  }
  // -1 when not kept under the stamp.
  int32_t Get(uint32_t Stamp, uint16_t Key) const {
    const TSlot& S = Slots[Slot_Of(Key)];
    return S.Stamp == Stamp && S.Key == Key ? S.Hostile : -1;
  }
  void Put(uint32_t Stamp, uint16_t Key, bool Hostile) { Slots[Slot_Of(Key)] = {Stamp, Key, Hostile}; }

private:
  struct TSlot {
    uint32_t Stamp = 0;
    uint16_t Key = 0;
    uint8_t Hostile = 0;
  };
  static constexpr size_t Slot_Count = 1024;
  static size_t Slot_Of(uint16_t Key) { return (uint32_t{Key} * 40503u >> 6) & (Slot_Count - 1); }
  std::array<TSlot, Slot_Count> Slots{};
  uint32_t Now = 0;
};

// Filters a link from system M (its warp point at Sector_M) to system O
// (entered at Sector_O). Hostile tests are kept for the search.
class TRoute_Filter {
public:
  explicit TRoute_Filter(const TRoute_Query& Query)
      : Q(Query), Empire(Empires().Get(Query.Player)), Memo(TRoute_Hostile_Memo::Shared()), Stamp(Memo.Next_Stamp()) {
    Avoid_Tagged = Empire != nullptr && Empire->Options->Avoid_Minefields && !Q.Sweeper;
    Avoid_Systems = Empire != nullptr && Empire->Options->Avoid_Restricted_Systems;
  }

  bool Explored(uint8_t System) const {
    TSystem* S = System_Of(System);
    return S != nullptr && S->Is_Explored_By(Q.Player);
  }

  bool Blocked(uint8_t M, uint8_t Sector_M, uint8_t O, uint8_t Sector_O) {
    if (Q.Explored_Only && !Explored(O)) return true;
    if (Avoid_Tagged && (Empire->Is_Minefield_Tagged(M, Sector_M) || Empire->Is_Minefield_Tagged(O, Sector_O)))
      return true;
    if (Avoid_Systems && O != Q.From_System && Empire->Is_System_To_Avoid(O)) return true;
    // The costly test last.
    return Q.Computer && Hostile_Link(M, Sector_M, O, Sector_O);
  }

  // Armed hostile objects the player sees at either end of the link.
  bool Hostile_Link(uint8_t M, uint8_t Sector_M, uint8_t O, uint8_t Sector_O) {
    return Hostile(M, Sector_M) || Hostile(O, Sector_O);
  }

private:
  bool Hostile(uint8_t System, uint8_t Sector) {
    const auto Key = static_cast<uint16_t>(System << 8 | Sector);
    const int32_t Kept = Memo.Get(Stamp, Key);
    if (Kept >= 0) return Kept != 0;
    const TSystem* S = System_Of(System);
    const bool Result = S != nullptr && S->Count_Hostile_Objects_At(Sector, Q.Player, true);
    Memo.Put(Stamp, Key, Result);
    return Result;
  }

  const TRoute_Query& Q;
  TEmpire* Empire;
  TRoute_Hostile_Memo& Memo;
  uint32_t Stamp;
  bool Avoid_Tagged = false;
  bool Avoid_Systems = false;
};

// Distances grow from the target system back to the start; the answer is
// the warp point of the start system through which the best total was
// reached. Next hops (Parent, Entry) let a caller walk the route.
struct TRoute_Search {
  std::vector<uint16_t> Dist;
  std::vector<uint8_t> Entry;
  std::vector<uint8_t> Parent;
  uint8_t Answer_Sector = No_Sector;
  uint16_t Answer_Id = 0;
  uint8_t Answer_Parent = 0;

  uint32_t Answer() const { return uint32_t{Answer_Id} << 16 | Answer_Sector; }
};

// Every improvement of a system's distance in search order: what the start
// system's answer is chosen from, whatever the start sector.
struct TRoute_Update {
  uint16_t Dist = 0;
  uint8_t Entry = 0;
  uint16_t Id = 0;
};
using TRoute_Tree = std::vector<std::vector<TRoute_Update>>;

// One warp link as the search reads it: from system M through its warp
// point at Sector_M to Dest, entered there at Sector_O (the sector of Dest's
// warp point back to M; 170 when there is none). Back_Id, that warp point's
// id, is looked up only when needed unless Back_Known.
struct TRoute_Link {
  uint8_t Dest = 0;
  uint8_t Sector_M = 0;
  uint8_t Sector_O = 0;
  bool Back_Known = false;
  uint16_t Back_Id = 0;
};

// Link K of system M read from the systems.
TRoute_Link Live_Link(const TSystem& From, uint8_t M, int32_t K) {
  TRoute_Link L;
  L.Dest = From.Get_Warp_Destination(K);
  if (L.Dest == 0) return L;
  L.Sector_M = From.Get_Warp_Point_Sector(K);
  L.Sector_O = System_Of(L.Dest)->Get_Warp_Point_Sector_To(M);
  return L;
}

uint16_t Back_Id_Of(const TRoute_Link& L, uint8_t M) {
  return L.Back_Known ? L.Back_Id : System_Of(L.Dest)->Find_Warp_Point_To(M, L.Sector_O);
}

// One relaxation of a link from M. With a tree every improvement is
// recorded and no answer is chosen.
void Relax(TRoute_Search& R, const TRoute_Query& Q, TRoute_Filter& Filter, uint8_t M, const TRoute_Link& L,
           uint16_t& Best, std::vector<uint8_t>* Improved, TRoute_Tree* Tree = nullptr) {
  const uint8_t O = L.Dest;
  if (O == 0 || R.Dist[M] >= R.Dist[O]) return;
  const auto Cost = static_cast<uint16_t>(R.Dist[M] + Sector_Distance(R.Entry[M], L.Sector_M) + 1);
  // A link that would improve nothing is not asked about: the filter only
  // reads the game.
  if (Cost >= R.Dist[O] || Filter.Blocked(M, L.Sector_M, O, L.Sector_O)) return;
  R.Dist[O] = Cost;
  R.Entry[O] = L.Sector_O;
  R.Parent[O] = M;
  if (Improved != nullptr) Improved->push_back(O);
  if (Tree != nullptr) {
    (*Tree)[O].push_back({Cost, L.Sector_O, Back_Id_Of(L, M)});
    return;
  }
  if (O != Q.From_System) return;
  const auto Total = static_cast<uint16_t>(Cost + Sector_Distance(L.Sector_O, Q.From_Sector));
  if (Total >= Best) return;
  Best = Total;
  R.Answer_Sector = L.Sector_O;
  R.Answer_Id = Back_Id_Of(L, M);
  R.Answer_Parent = M;
}

// The links of every system (its first ten warp points), read once and
// kept while the stamp of the network is unchanged.
class TRoute_Network {
public:
  const std::vector<TRoute_Link>& Links_Of(uint8_t M) const { return Links[M]; }

  // Rebuilt when the warp points or the systems changed since last time.
  void Refresh() {
    // Nothing the links are read from changed: no need to read it all.
    const uint64_t Version = Warp_Network_Version();
    if (Built && Version == Kept_Version) return;
    Kept_Version = Version;
    const uint64_t Now = Stamp();
    if (Built && Now == Kept_Stamp) return;
    Kept_Stamp = Now;
    Built = true;
    Links.assign(static_cast<size_t>(Max_Systems + 1), {});
    const int32_t N = System_List().Count();
    for (int32_t M = 1; M <= N; ++M) {
      const TSystem& From = *System_Of(static_cast<uint8_t>(M));
      const int32_t Slots = std::min(From.Get_Warp_Point_Count(), Route_Warp_Slots);
      for (int32_t K = 1; K <= Slots; ++K) {
        TRoute_Link L = Live_Link(From, static_cast<uint8_t>(M), K);
        if (L.Dest == 0) continue;
        L.Back_Id = Back_Id_Of(L, static_cast<uint8_t>(M));
        L.Back_Known = true;
        Links[static_cast<size_t>(M)].push_back(L);
      }
    }
  }
  uint64_t Get_Stamp() const { return Kept_Stamp; }
  void Drop() { Built = false; }

  static void Mix(uint64_t& H, uint64_t V) { H ^= V + 0x9E3779B97F4A7C15ULL + (H << 6) + (H >> 2); }

private:
  // Everything the links are read from, in one number: the systems, the
  // warp points each system lists, and their stored places and destinations
  // (the system count is in the stamp, so a destination past it is covered).
  static uint64_t Stamp() {
    uint64_t H = 0;
    const TSystem_List& List = System_List();
    const TSpace_Object_List& Registry = Space_Object_List();
    Mix(H, static_cast<uint64_t>(List.Count()));
    for (int32_t S = 1; S <= List.Count(); ++S) {
      const TSystem* Sys = List.Get_System(S);
      const int32_t Warps = Sys->Get_Warp_Point_Count();
      Mix(H, static_cast<uint64_t>(Warps));
      for (int32_t K = 1; K <= Warps; ++K) {
        const TSpace_Object* W = Registry.Get_Object(Sys->Get_Warp_Point_Id(K));
        const auto* Warp = W != nullptr && W->Is_Warp_Point() ? static_cast<const TWarp_Point*>(W) : nullptr;
        Mix(H, Warp == nullptr ? 0
                               : uint64_t{Warp->Id} << 24 | uint64_t{Warp->Sector} << 16 |
                                     uint64_t{Warp->Destination_System} << 8 | Warp->Destination_Sector);
      }
    }
    return H;
  }

  std::vector<std::vector<TRoute_Link>> Links;
  uint64_t Kept_Version = 0;
  uint64_t Kept_Stamp = 0;
  bool Built = false;
};

TRoute_Network& Route_Network() {
  static TRoute_Network Network;
  return Network;
}

// Common start; false when there is nothing to search.
bool Start_Search(TRoute_Search& R, const TRoute_Query& Q, TRoute_Filter& Filter) {
  const auto Slots = static_cast<size_t>(Max_Systems + 1);
  R.Dist.assign(Slots, Route_Unreached);
  R.Entry.assign(Slots, 0);
  R.Parent.assign(Slots, 0);
  R.Answer_Sector = No_Sector;
  R.Answer_Id = 0;
  R.Answer_Parent = 0;
  const int32_t N = System_List().Count();
  if (Q.To_System == 0 || Q.To_System > N || Q.From_System > N) return false;
  if (Q.Explored_Only && !Filter.Explored(Q.To_System)) return false;
  R.Dist[Q.To_System] = 0;
  R.Entry[Q.To_System] = Q.To_Sector;
  return true;
}

// The rules' search: each pass scans for the closest unfinished system.
TRoute_Search Plain_Search(const TRoute_Query& Q) {
  TRoute_Search R;
  TRoute_Filter Filter(Q);
  if (!Start_Search(R, Q, Filter)) return R;
  const int32_t N = System_List().Count();
  std::vector<bool> Finished(static_cast<size_t>(Max_Systems + 1), false);
  uint16_t Best = Route_Unreached;
  for (int32_t Pass = 1; Pass <= Route_Passes; ++Pass) {
    int32_t M = 0;
    for (int32_t I = 1; I <= N; ++I)
      if (!Finished[static_cast<size_t>(I)] && (M == 0 || R.Dist[static_cast<size_t>(I)] < R.Dist[static_cast<size_t>(M)]))
        M = I;
    if (M == 0 || R.Dist[static_cast<size_t>(M)] >= Best) break;
    Finished[static_cast<size_t>(M)] = true;
    const TSystem& From = *System_Of(static_cast<uint8_t>(M));
    const int32_t Slots = std::min(From.Get_Warp_Point_Count(), Route_Warp_Slots);
    for (int32_t K = 1; K <= Slots; ++K)
      Relax(R, Q, Filter, static_cast<uint8_t>(M), Live_Link(From, static_cast<uint8_t>(M), K), Best, nullptr);
  }
  return R;
}

// The buffers of the searches, kept from one search to the next.
TRoute_Search& Search_Space() {
  static TRoute_Search R;
  return R;
}

// The same search with the closest system taken from a heap ordered by
// (distance, number): the plain scan takes the lowest number among equal
// distances, and so does the heap, so both visit systems in one order.
// With a tree every improvement is recorded; no answer is chosen then, so
// nothing stops the search before every reachable system is finished.
void Heap_Search(const TRoute_Query& Q, TRoute_Filter& Filter, TRoute_Search& R, TRoute_Tree* Tree = nullptr) {
  using TEntry = std::pair<uint16_t, uint8_t>;
  static std::vector<TEntry> Open;
  static std::vector<uint8_t> Finished;
  static std::vector<uint8_t> Improved;
  if (!Start_Search(R, Q, Filter)) return;
  const auto Closer = std::greater<>();
  Open.clear();
  Finished.assign(static_cast<size_t>(Max_Systems + 1), 0);
  Open.emplace_back(0, Q.To_System);
  uint16_t Best = Route_Unreached;
  for (int32_t Pass = 1; Pass <= Route_Passes; ++Pass) {
    while (!Open.empty() && (Finished[Open.front().second] || R.Dist[Open.front().second] != Open.front().first)) {
      std::pop_heap(Open.begin(), Open.end(), Closer);
      Open.pop_back();
    }
    if (Open.empty()) break;
    const uint8_t M = Open.front().second;
    if (R.Dist[M] >= Best) break;
    std::pop_heap(Open.begin(), Open.end(), Closer);
    Open.pop_back();
    Finished[M] = 1;
    Improved.clear();
    for (const TRoute_Link& L : Route_Network().Links_Of(M)) Relax(R, Q, Filter, M, L, Best, &Improved, Tree);
    for (uint8_t O : Improved) {
      Open.emplace_back(R.Dist[O], O);
      std::push_heap(Open.begin(), Open.end(), Closer);
    }
  }
}

// The search of a computer mover, which asks the filter (where hostile
// objects stand) about a link only once that link decides something. Every
// link from a finished system into an unfinished one waits, ordered by
// (cost, system, order of relaxation), and is tested when it comes first:
// the first one of a system that passes gives the system's distance and
// entry as the search above would (the smallest cost among the links that
// pass, the first relaxed among equals), and the systems are finished in
// the same (distance, number) order. Links that never come first before
// the best total is reached are never tested, and a link costing at least
// the best total so far is not kept at all: it could only end the search.
// Links into the start are relaxed at once as above, since each
// improvement of the start may choose the answer.
//
// A link waits in the bucket of its cost. It always costs more than the
// system it leaves, so no link joins the bucket being worked through: each
// bucket is put in (system, order) order once, when its turn comes, and
// links of one bucket join it in relaxation order.
void Computer_Search(const TRoute_Query& Q, TRoute_Filter& Filter, TRoute_Search& R) {
  struct TWaiting {
    uint8_t O;
    uint8_t M;
    uint8_t Sector_M;
    uint8_t Sector_O;
    bool Tested;  // the target and improvements of the start
  };
  static std::vector<std::vector<TWaiting>> Buckets(Route_Unreached);
  static size_t Last = 0;  // the highest bucket that may hold links
  static std::vector<uint8_t> Finished;
  // Emptied here rather than at the end, so that a search cut short by an
  // error leaves nothing to the next.
  for (size_t C = 0; C <= Last; ++C) Buckets[C].clear();
  Last = 0;
  if (!Start_Search(R, Q, Filter)) return;
  Finished.assign(static_cast<size_t>(Max_Systems + 1), 0);
  uint16_t Best = Route_Unreached;
  auto Wait = [&](uint16_t Cost, const TWaiting& W) {
    if (Cost >= Best) return;
    Buckets[Cost].push_back(W);
    Last = std::max<size_t>(Last, Cost);
  };
  Wait(0, {Q.To_System, 0, 0, Q.To_Sector, true});
  int32_t Pass = 0;
  bool Stop = false;
  for (size_t Cost = 0; Cost <= Last && !Stop; ++Cost) {
    std::vector<TWaiting>& Bucket = Buckets[Cost];
    if (Bucket.empty()) continue;
    // By system, links of one system in relaxation order (the bucket is
    // small: an insertion sort, which keeps that order).
    for (size_t I = 1; I < Bucket.size(); ++I) {
      const TWaiting W = Bucket[I];
      size_t J = I;
      for (; J > 0 && Bucket[J - 1].O > W.O; --J) Bucket[J] = Bucket[J - 1];
      Bucket[J] = W;
    }
    for (const TWaiting& Top : Bucket) {
      if (Finished[Top.O]) continue;
      if (Cost >= Best) {
        Stop = true;
        break;
      }
      if (!Top.Tested && Filter.Blocked(Top.M, Top.Sector_M, Top.O, Top.Sector_O)) continue;
      if (++Pass > Route_Passes) {
        Stop = true;
        break;
      }
      const uint8_t M = Top.O;
      Finished[M] = 1;
      if (!Top.Tested) {
        R.Dist[M] = static_cast<uint16_t>(Cost);
        R.Entry[M] = Top.Sector_O;
        R.Parent[M] = Top.M;
      }
      for (const TRoute_Link& L : Route_Network().Links_Of(M)) {
        if (L.Dest == 0 || Finished[L.Dest]) continue;
        if (L.Dest == Q.From_System) {
          const uint16_t Was = R.Dist[L.Dest];
          Relax(R, Q, Filter, M, L, Best, nullptr);
          if (R.Dist[L.Dest] != Was) Wait(R.Dist[L.Dest], {L.Dest, M, L.Sector_M, L.Sector_O, true});
          continue;
        }
        const auto Next = static_cast<uint16_t>(R.Dist[M] + Sector_Distance(R.Entry[M], L.Sector_M) + 1);
        if (Next < Route_Unreached) Wait(Next, {L.Dest, M, L.Sector_M, L.Sector_O, false});
      }
    }
  }
}

// The whole search toward one target, run on until every reachable system
// is finished: the start's answer is the first of its improvements with the
// smallest total. The plain search stops once no better total can come,
// and a later improvement of the start is never strictly better, so both
// give the same answer, ties included.
TRoute_Tree Tree_Search(const TRoute_Query& Q) {
  TRoute_Tree Tree(static_cast<size_t>(Max_Systems + 1));
  TRoute_Filter Filter(Q);
  Heap_Search(Q, Filter, Search_Space(), &Tree);
  return Tree;
}

uint32_t Answer_From_Tree(const TRoute_Tree& Tree, uint8_t From_System, uint8_t From_Sector) {
  uint16_t Best = Route_Unreached;
  uint32_t Answer = No_Sector;
  for (const TRoute_Update& U : Tree[From_System]) {
    const auto Total = static_cast<uint16_t>(U.Dist + Sector_Distance(U.Entry, From_Sector));
    if (Total >= Best) continue;
    Best = Total;
    Answer = uint32_t{U.Id} << 16 | U.Entry;
  }
  return Answer;
}

// Kept searches, one per target and what filters it (player, sweeper flag,
// explored only, and the start system when it is on the player's avoid list,
// since the start is never avoided). They read only what the stamp covers:
// the warp network, the player's explored systems, tagged mine fields and
// avoid list with the options that use them. Searches of computer movers
// also read where hostile ships stand, which changes with every step; they
// are not kept.
class TRoute_Answers {
public:
  uint32_t Answer(const TRoute_Query& Q) {
    Refresh(Q.Player);
    TRoute_Query Key_Query = Q;
    const TEmpire* E = Empires().Get(Q.Player);
    const bool Exempt =
        E != nullptr && E->Options->Avoid_Restricted_Systems && E->Is_System_To_Avoid(Q.From_System);
    Key_Query.From_System = Exempt ? Q.From_System : 0;
    const uint64_t Key = Key_Of(Key_Query);
    auto Kept = Trees.find(Key);
    if (Kept == Trees.end()) {
      if (Trees.size() >= Max_Trees) Trees.clear();
      Kept = Trees.emplace(Key, Tree_Search(Key_Query)).first;
    }
    return Answer_From_Tree(Kept->second, Q.From_System, Q.From_Sector);
  }
  void Drop() {
    Trees.clear();
    Stamps.clear();
  }

private:
  static constexpr size_t Max_Trees = 1024;

  static uint64_t Key_Of(const TRoute_Query& Q) {
    return uint64_t{Q.From_System} | uint64_t{Q.To_System} << 8 | uint64_t{Q.To_Sector} << 16 |
           uint64_t{Q.Player} << 32 | uint64_t{Q.Sweeper} << 40 | uint64_t{Q.Explored_Only} << 41;
  }

  // Everything a kept search of the player depends on, in one number: the
  // network's stamp (refreshed by the caller), the player's explored
  // systems, tagged mine fields and avoid list, and the options using them.
  static uint64_t Stamp_Of(uint8_t Player) {
    uint64_t H = Route_Network().Get_Stamp();
    const auto Mix = TRoute_Network::Mix;
    const TSystem_List& List = System_List();
    for (int32_t S = 1; S <= List.Count(); ++S) Mix(H, List.Get_System(S)->Is_Explored_By(Player));
    if (const TEmpire* E = Empires().Get(Player)) {
      Mix(H, uint64_t{E->Options->Avoid_Minefields} << 1 | E->Options->Avoid_Restricted_Systems);
      for (int32_t I = 1; I <= E->Tagged_Minefield_Systems.Count(); ++I)
        Mix(H, uint64_t{E->Tagged_Minefield_Systems.Get(I)} << 8 | E->Tagged_Minefield_Sectors.Get(I));
      Mix(H, static_cast<uint64_t>(E->Tagged_Minefield_Systems.Count()));
      for (int32_t I = 1; I <= E->Avoid_Systems.Count(); ++I) Mix(H, E->Avoid_Systems.Get(I));
      Mix(H, static_cast<uint64_t>(E->Avoid_Systems.Count()));
    }
    return H;
  }

  // Drops the player's searches when what they were worked out from changed.
  void Refresh(uint8_t Player) {
    const uint64_t Now = Stamp_Of(Player);
    const auto Kept = Stamps.find(Player);
    if (Kept != Stamps.end() && Kept->second == Now) return;
    Stamps[Player] = Now;
    std::erase_if(Trees, [Player](const auto& T) { return static_cast<uint8_t>(T.first >> 32) == Player; });
  }

  std::unordered_map<uint64_t, TRoute_Tree> Trees;
  std::unordered_map<uint8_t, uint64_t> Stamps;
};

TRoute_Answers& Route_Answers() {
  static TRoute_Answers Answers;
  return Answers;
}

// Appends the in-system steps from Sector to Target (stopping on a repeat
// or a step that does not move); gives the sector reached.
uint8_t Walk_In_System(uint8_t System, uint8_t Sector, uint8_t Target, uint8_t Player, TWordList& Systems,
                       TWordList& Sectors) {
  std::vector<bool> Seen(System_Sector_Count + 1, false);
  if (Sector <= Last_Sector) Seen[Sector] = true;
  const int32_t Radius = Centre_Radius(System);
  while (Sector != Target) {
    const uint8_t Next = Next_Sector_Toward(System, Sector, Target, Target, System, Player, Radius);
    if (Next == Sector || Next > Last_Sector || Seen[Next]) break;
    Seen[Next] = true;
    Sector = Next;
    Systems.Add(System);
    Sectors.Add(Sector);
  }
  return Sector;
}

// From the start to the target along the search's next hops.
void Walk_Route(const TRoute_Search& R, const TRoute_Query& Q, TWordList& Systems, TWordList& Sectors) {
  uint8_t System = Q.From_System;
  uint8_t Sector = Q.From_Sector;
  uint8_t Exit = R.Answer_Sector;
  uint8_t Next = R.Answer_Parent;
  for (int32_t Hop = 0; Hop <= Max_Systems; ++Hop) {
    if (System == Q.To_System) {
      Walk_In_System(System, Sector, Q.To_Sector, Q.Player, Systems, Sectors);
      return;
    }
    if (Walk_In_System(System, Sector, Exit, Q.Player, Systems, Sectors) != Exit) return;
    const TSystem* Here = System_Of(System);
    const TSpace_Object* Warp = Here ? Space_Object_List().Get_Object(Here->Find_Warp_Point_To(Next, Exit)) : nullptr;
    if (Warp == nullptr || Next == 0) return;
    System = Next;
    Sector = Warp->Get_Destination_Sector();
    Systems.Add(System);
    Sectors.Add(Sector);
    Exit = R.Entry[System];
    Next = R.Parent[System];
  }
}

// --- the centre-avoiding step -------------------------------------------------------------------

uint8_t Centre_Avoiding_Step(uint8_t From, uint8_t To, int32_t Radius, uint8_t Fallback) {
  std::array<int32_t, System_Sector_Count> Cost;
  Cost.fill(Centre_Grid_Empty);
  std::vector<std::vector<uint8_t>> With_Value(Centre_Grid_Values + 1);
  if (To > Last_Sector || From > Last_Sector) return Fallback;
  Cost[To] = 1;
  With_Value[1].push_back(To);
  for (int32_t Value = 1; Value <= Centre_Grid_Values; ++Value) {
    for (uint8_t Cell : With_Value[static_cast<size_t>(Value)]) {
      if (Cost[Cell] != Value) continue;
      const int32_t X = Sector_X(Cell);
      const int32_t Y = Sector_Y(Cell);
      for (int32_t DX = -1; DX <= 1; ++DX)
        for (int32_t DY = -1; DY <= 1; ++DY) {
          const int32_t NX = X + DX;
          const int32_t NY = Y + DY;
          if ((DX == 0 && DY == 0) || NX < 0 || NX >= Grid || NY < 0 || NY >= Grid) continue;
          const int32_t CX = NX - Centre;
          const int32_t CY = NY - Centre;
          int32_t V = Value + 1;
          if (std::max(std::abs(CX), std::abs(CY)) <= Radius) V += 1000;
          V += 30 - static_cast<int32_t>(Round_To_Int(std::sqrt(static_cast<double>(CX * CX + CY * CY))));
          const auto N = static_cast<uint8_t>(NX + Grid * NY);
          if (V >= Cost[N]) continue;
          Cost[N] = V;
          if (V <= Centre_Grid_Values) With_Value[static_cast<size_t>(V)].push_back(N);
        }
    }
  }
  const int32_t FX = Sector_X(From);
  const int32_t FY = Sector_Y(From);
  int32_t Best = Centre_Grid_Empty;
  uint8_t Step = Fallback;
  for (int32_t X = FX - 1; X <= FX + 1; ++X)
    for (int32_t Y = FY - 1; Y <= FY + 1; ++Y) {
      if (X < 0 || X >= Grid || Y < 0 || Y >= Grid) continue;
      const auto N = static_cast<uint8_t>(X + Grid * Y);
      if (Cost[N] < Best) {
        Best = Cost[N];
        Step = N;
      }
    }
  return Step;
}

// Whether moving the group from sector G of system F to another sector of F
// changes nothing in F but where its members stand: every member is there
// and none is a warp point (whose place the routes follow).
bool Moves_Inside_System_Only(const TSpace_Object_Pointer_List& Group, uint8_t F, uint8_t G) {
  for (int32_t P = 1; P <= Group.Count(); ++P) {
    const TSpace_Object* X = Group.Get_Object(P);
    if (X != nullptr && (!X->Is_At(F, G) || X->Is_Warp_Point())) return false;
  }
  return true;
}

// A step the player would rather not take.
bool Bad_Step(TSystem& System, uint8_t Sector, uint8_t Player, const TEmpire* Empire) {
  if (Empire != nullptr && Empire->Options->Avoid_Minefields && Empire->Is_Minefield_Tagged(System.Index, Sector))
    return true;
  if (Get_Objects_Sector_Damage(System, Sector) > 0) return true;
  return System.Count_Hostile_Objects_At(Sector, Player, false);
}

// --- mines ----------------------------------------------------------------------------------------

struct TMine_Report {
  bool Went_Off = false;
  int32_t Swept = 0;
  TSwept_Per_Empire Swept_Per_Empire{};
  std::array<int32_t, Max_Empires + 1> Lost{};           // ships lost per empire of the group
  std::array<int32_t, Max_Empires + 1> Killed{};         // ships killed per field owner
  std::array<bool, Max_Empires + 1> Lost_Mines{};        // field owners that lost mines
};

// One unit entry of a hostile field goes off against the group.
void Fire_Mine_Entry(TSpace_Object& Field, int32_t Entry, TSpace_Object_Pointer_List& Group, TMine_Report& Report) {
  TUnit_List* Units = Field.Get_Units();
  TUnit* Mine = Units->Get_Unit(Entry);
  TVehicle_Design* Design = Mine->Get_Design();
  TbyteList Types;
  TWordList Damages;
  Mine->Get_Warhead_Damage(&Types, &Damages);
  const uint8_t Field_Owner = Field.Get_Owner();
  const TGame_Settings& Settings = Current_Game_Settings();
  int32_t Draws = 0;
  for (int32_t Turn = 1; Turn <= Mine_Draws && Mine->Get_Quantity() > 0 && Group.Count() > 0; ++Turn) {
    // A target the mines may hit; a passed-over draw does not use the mine.
    TSpace_Object* Target = nullptr;
    while (Target == nullptr && Draws < Mine_Draws) {
      ++Draws;
      TSpace_Object* X = Group.Get_Object(Random_Range(1, Group.Count()));
      if (X == nullptr) continue;
      const uint8_t Type = X->Get_Object_Type();
      if (Type == Object_Type_Drone_Group && !Settings.Drones_Can_Be_Hit_By_Mines) continue;
      if (Type == Object_Type_Fighter_Group && !Settings.Fighters_Can_Be_Hit_By_Mines) continue;
      Target = X;
    }
    if (Target == nullptr) break;
    Report.Went_Off = true;
    Report.Lost_Mines[Field_Owner] = true;
    const uint8_t Target_Owner = Target->Get_Owner();
    const uint16_t Target_Id = Target->Id;
    const int32_t Tonnage = Target->Get_Tonnage();
    int32_t Carried = 0;
    bool Destroyed = false;
    for (int32_t W = 1; W <= Types.Count() && !Destroyed; ++W) {
      const uint8_t Type = Types.Get(W);
      if (!Target->Has_Target_Component_Kind(Type)) continue;
      int32_t Amount = Damages.Get(W);
      if (Is_Cumulative_Damage_Type(Type)) Amount += Carried;
      if (Design != nullptr && Target_Owner != 0) Design->Set_Known_Since(Target_Owner, Game_Date);
      Destroyed = Target->Take_Damage(Type, Amount, &Space_Object_List(), false, Carried, 0, 0);
      if (!Destroyed) Target->Apply_Combat_Losses();
    }
    if (Destroyed) {
      if (Design != nullptr) Design->Get_Statistics().Add_Kills(Tonnage);
      if (Target_Owner <= Max_Empires) ++Report.Lost[Target_Owner];
      ++Report.Killed[Field_Owner];
      Group.Remove_Gone_Objects();
      if (Movement_Logged()) Phase_Log->Write_Destroyed(Target_Id);
    }
    Mine->Set_Quantity(static_cast<uint16_t>(Mine->Get_Quantity() - 1));
    Mine->Add_Destroyed(1);
  }
}

void Write_Mine_Reports(uint8_t System, uint8_t Sector, const TMine_Report& Report,
                        const TEmpire_Flags& Group_Owners, bool Show) {
  const std::string Where = Sector_Coordinates_Text(Sector) + " of the " + System_Name(System) + " system";
  int32_t Lost_Total = 0;
  for (int32_t N : Report.Lost) Lost_Total += N;
  if (Show && Current_Player >= 1 && Current_Player <= Max_Empires && Group_Owners[Current_Player - 1u]) {
    std::string Text = "Our forces at " + Where + " have encountered a mine field.";
    if (Lost_Total > 0)
      Text += " We have lost " + std::to_string(Lost_Total) + " ship" + Plural(Lost_Total) + " to the mines.";
    else if (Report.Went_Off)
      Text += " Some of our ships took damage from mine explosions.";
    if (Report.Swept > 0)
      Text += " Our mine sweepers were able to remove " + std::to_string(Report.Swept) + " mine" +
              Plural(Report.Swept) + ".";
    Show_Ok_Message("Minefield", Text);
  }
  for (uint8_t E = 1; E <= Max_Empires; ++E) {
    if (!Group_Owners[E - 1u]) continue;
    TEmpire* Empire = Empires().Get(E);
    if (Empire == nullptr) continue;
    std::string Text = "Military Minister: Our forces have " +
                       std::string(Report.Went_Off ? "been damaged by " : "encountered ") + "a mine field at " +
                       Where + ", sire.";
    if (Report.Lost[E] > 0)
      Text += " We have lost " + std::to_string(Report.Lost[E]) + " ship" + Plural(Report.Lost[E]) + " to the mines.";
    if (Report.Swept > 0)
      Text += " Our mine sweepers were able to eliminate " + std::to_string(Report.Swept) + " mine" +
              Plural(Report.Swept) + ".";
    Empire->Log->Add_Entry(E, System, Sector, "Minefield Encountered", Text, 1, 9, true, 0, 20, 4, 0, 0);
  }
  uint8_t Mover = 0;
  for (uint8_t E = Max_Empires; E >= 1; --E)
    if (Group_Owners[E - 1u]) Mover = E;
  const TEmpire* Mover_Empire = Empires().Get(Mover);
  for (uint8_t E = 1; E <= Max_Empires; ++E) {
    if (!Report.Lost_Mines[E] && Report.Swept_Per_Empire[E] == 0) continue;
    TEmpire* Empire = Empires().Get(E);
    if (Empire == nullptr) continue;
    std::string Text = "Military Minister: Our mine field at " + Where + " has been encountered by the " +
                       (Mover_Empire ? Mover_Empire->Get_Name() : std::string()) + " Empire, sire.";
    if (Report.Killed[E] > 0)
      Text += " They have lost " + std::to_string(Report.Killed[E]) + " ship" + Plural(Report.Killed[E]) +
              " to our mines.";
    if (Report.Swept_Per_Empire[E] > 0)
      Text += " They have successfully swept the field of " + std::to_string(Report.Swept_Per_Empire[E]) + " mine" +
              Plural(Report.Swept_Per_Empire[E]) + ".";
    Empire->Log->Add_Entry(E, System, Sector, "Minefield Triggered", Text, 1, 9, true, 0, 20, 4, 0, 0);
  }
}

}  // namespace

// --- moves ------------------------------------------------------------------------------------------

uint8_t Move_Toward(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector) {
  for (int32_t Try = 1; Try <= Move_Step_Tries; ++Try) {
    uint8_t Result = Move_No_Route;
    if (System >= 1 && System <= System_List().Count() && Sector < No_Sector) {
      if (First_Member(Group) == nullptr)
        Result = Move_No_Movement;
      else if (Group.Is_At(System, Sector))
        Result = Move_Arrived;
      else if (Group.All_Can_Move())
        Result = Move_Step(Group, System, Sector, Group_Is_Human(Group), Show_Order_Execution());
      else
        Result = Move_No_Movement;
    }
    if (Result != Move_Moved) return Result;
  }
  return Move_Moved;
}

uint8_t Move_Step(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector, bool Human, bool Show) {
  TSpace_Object* First = First_Member(Group);
  if (First == nullptr) return Move_No_Movement;
  const uint8_t Owner = First->Get_Owner();
  const uint8_t F = First->System;
  const uint8_t G = First->Sector;

  // 1.
  if (F == System && G == Sector) return Move_Arrived;
  if (Group.Any_Has_Queued_Construction()) {
    if (Game_Options().Turn_Based_Movement) {
      if (Show) Show_Message_Box("Move", std::string(Constructing_Reason) + ".", 0);
    } else if (Game_Options().Simultaneous_Movement) {
      if (TEmpire* E = Empires().Get(Owner))
        E->Log->Add_Entry(Owner, F, G, "Unable to Move",
                          "Fleet Minister: " + Group_Name(*First) + " in system " + System_Name(F) +
                              " cannot move because: " + Constructing_Reason + ", sire.",
                          1, First->Id, false, 0, 36, 7, 0, 0);
    }
    return Move_Constructing;
  }

  // 2.
  uint8_t T = Sector;
  uint16_t Warp_Id = 0;
  if (System != F) {
    const uint32_t Route =
        Find_Warp_Route(F, System, G, First->Get_Design_Type_Id() == Design_Type_Mine_Sweeper, Is_Computer(Owner),
                        nullptr, nullptr, Current_Player, Human, Sector);
    T = Route_Sector(Route);
    Warp_Id = Route_Warp_Point(Route);
  }
  if (T == No_Sector) return Move_No_Route;

  // 3.
  if (System != F && G == T) {
    switch (Warp_Group(Group, Warp_Id)) {
      case Warp_No_Movement: return Move_No_Movement;
      case Warp_Damaged: return Move_Stopped;
      case Warp_Cannot:
      case Warp_Stopped_On_Arrival: return Move_No_Route;
      case Warp_Constructing: return Move_Constructing;
      default: return Move_Moved;
    }
  }

  // 4.-5.
  const uint8_t W = Next_Sector_Toward(F, G, T, T, F, Owner, Centre_Radius(F));
  if (W == G) return Move_No_Route;
  if (!Can_Enter_Sector(Group, F, W, Show)) return Move_Stopped;

  // 6.
  if (Show) Main_Window::Animate_Turn(Group_Ids(Group), Heading_Angle(Sector_X(G), Sector_Y(G), Sector_X(W), Sector_Y(W)));
  const bool Inside_System_Only = Moves_Inside_System_Only(Group, F, G);
  Group.Set_Location_All(F, W);
  if (Show) {
    Main_Window::Animate_Move(Group_Ids(Group), F, G, W);
    if (Machine_Options.Animate_Normal_Movement)
      Delay_Seconds(Current_Game_Settings().System_Ship_Movement_Delay_Milliseconds / 1000.0);
  }
  if (Movement_Logged()) Phase_Log->Write_Moves(Group, F, W);
  Group.Spend_Movement_Point();
  if (TSystem* Here = System_Of(F); Here != nullptr && Inside_System_Only)
    Here->Update_After_Move(G, W);
  else
    Update_System(F);
  if (Show) {
    Current_System = F;
    Main_Window::Redraw_Sector(G);
    Main_Window::Redraw_Sector(W);
  }
  Group.Destroy_Drones_Out_Of_Supply();

  // 7.
  uint8_t Result = Move_Moved;
  if (Sector_Damage(Group, F, W, Show)) Result = Move_Stopped;
  if (Mine_Encounter(F, W, Group)) Result = Move_Stopped;
  if (Immediate_Combat(F, W, Group)) Result = Move_Stopped;
  if (Result == Move_Moved && System == F && W == Sector) Result = Move_Arrived;
  return Result;
}

uint8_t Next_Sector_Toward(uint8_t System, uint8_t From, uint8_t To, uint8_t Final_Sector, uint8_t Final_System,
                           uint8_t Player, int32_t Radius) {
  const int32_t FX = Sector_X(From);
  const int32_t FY = Sector_Y(From);
  const int32_t SX = Sign(Sector_X(To) - FX);
  const int32_t SY = Sign(Sector_Y(To) - FY);
  auto At = [](int32_t X, int32_t Y) {
    return static_cast<uint8_t>(std::clamp(X, 0, Grid - 1) + Grid * std::clamp(Y, 0, Grid - 1));
  };
  uint8_t Step = At(FX + SX, FY + SY);

  TSystem* Here = System_Of(System);
  if (Player != 0 && Here != nullptr && Step != From && !(Step == Final_Sector && System == Final_System)) {
    const TEmpire* Empire = Empires().Get(Player);
    for (int32_t Test = 1;; ++Test) {
      if (!Bad_Step(*Here, Step, Player, Empire)) break;
      if (Test == Detour_Tests) {
        Step = From;
        break;
      }
      if (SX != 0 && SY != 0)
        Step = Random_Range(1, 2) == 1 ? At(FX, FY + SY) : At(FX + SX, FY);
      else if (SX != 0)
        Step = At(FX + SX, FY + Random_Range(1, 3) - 2);
      else
        Step = At(FX + Random_Range(1, 3) - 2, FY + SY);
    }
  }
  if (Radius > 0) Step = Centre_Avoiding_Step(From, To, Radius, Step);
  return Step;
}

// --- routes ------------------------------------------------------------------------------------------

uint32_t Find_Warp_Route(uint8_t From_System, uint8_t To_System, uint8_t From_Sector, bool Sweeper, bool Computer,
                         TWordList* Route_Systems, TWordList* Route_Sectors, uint8_t Player, bool Explored_Only,
                         uint8_t To_Sector) {
  const TRoute_Query Q{From_System, To_System, From_Sector, To_Sector, Player, Sweeper, Computer, Explored_Only};
  if (From_System == 0 || From_System > System_List().Count()) return No_Sector;
  const bool Walk = Route_Systems != nullptr && Route_Sectors != nullptr;
  Route_Network().Refresh();
  if (!Computer && !Walk) return Route_Answers().Answer(Q);
  TRoute_Filter Filter(Q);
  TRoute_Search& R = Search_Space();
  if (!Walk) {
    Computer_Search(Q, Filter, R);
    return R.Answer();
  }
  Heap_Search(Q, Filter, R);
  if (Walk && R.Answer_Sector != No_Sector) Walk_Route(R, Q, *Route_Systems, *Route_Sectors);
  return R.Answer();
}

uint32_t Find_Warp_Route_Uncached(uint8_t From_System, uint8_t To_System, uint8_t From_Sector, bool Sweeper,
                                  bool Computer, uint8_t Player, bool Explored_Only, uint8_t To_Sector) {
  const TRoute_Query Q{From_System, To_System, From_Sector, To_Sector, Player, Sweeper, Computer, Explored_Only};
  if (From_System == 0 || From_System > System_List().Count()) return No_Sector;
  return Plain_Search(Q).Answer();
}

void Drop_Warp_Route_Answers() {
  Route_Answers().Drop();
  Route_Network().Drop();
}

// --- warps ---------------------------------------------------------------------------------------------

uint8_t Warp_Group(TSpace_Object_Pointer_List& Group, uint16_t Warp_Point_Id) {
  // 1.
  if (!Group.All_Can_Move()) return Warp_No_Movement;
  TSpace_Object* First = First_Member(Group);
  if (First == nullptr) return Warp_Cannot;
  const uint8_t Owner = First->Get_Owner();
  const uint8_t F = First->System;
  const uint8_t G = First->Sector;
  TSystem* Here = System_Of(F);
  if (!Group.All_Ships_Or_Drones() || Here == nullptr || !Here->Has_Warp_Point_At(G)) return Warp_Cannot;
  if (Group.Any_Has_Queued_Construction()) return Warp_Constructing;
  TEmpire* Empire = Empires().Get(Owner);
  if (Empire != nullptr && Empire->Neutral) return Warp_Cannot;

  // 2.
  TSpace_Object* Warp = Space_Object_List().Get_Object(Warp_Point_Id);
  // Only the warp point the group stands on: an order naming another one
  // (an edited orders file, say) must not carry ships across the galaxy.
  if (Warp == nullptr || Warp->Is_Unused() || !Warp->Is_Warp_Point() || !Warp->Is_At(F, G)) return Warp_Cannot;
  const uint8_t D = Warp->Get_Destination_System();
  const uint8_t D_Sector = Warp->Get_Destination_Sector();
  if (D == 0 || D > System_List().Count()) return Warp_Cannot;

  // 3.
  const bool Show = Show_Order_Execution();
  if (!Show && Group.Any_Under_Minister_Control() && Is_Computer(Owner) && !Safe_To_Warp(Group, D, D_Sector))
    return Warp_Cannot;

  // 4.
  uint8_t Result = 0;
  if (Show) Main_Window::Animate_Warp(Group_Ids(Group), Warp_Point_Id);
  if (Random_Range(1, 2) == 1) {
    const TAbilities_Base* Abilities = Warp->Get_Abilities();
    if (Abilities == nullptr) Abilities = Warp->Get_Inherent_Abilities();
    const int32_t C = Abilities->Get_Warp_Point_Turbulence();
    if (C > 0) {
      const std::string Name = Warp->Get_Name();
      Damage_Members(Group, C);
      Report_Damage(Owner, D, D_Sector, "Our ships have taken damage while moving through " + Name, Show);
      Result = Warp_Damaged;
    }
  }

  // 5.
  Group.Set_Location_All(D, D_Sector);
  Group.Mark_System_Explored(D);
  Update_System(F);
  Update_System(D);
  if (Movement_Logged()) Phase_Log->Write_Warps(Group, D, D_Sector);
  Group.Spend_Movement_Point();
  if (TSystem* There = System_Of(D)) There->Check_First_Contact();
  if (Show) {
    Current_System = D;
    Current_Sector = D_Sector;
    Main_Window::Draw_System_View();
    if (Empire != nullptr && Empire->Options->Movement_Pause > 0) Delay_Seconds(Empire->Options->Movement_Pause * 0.1);
  }

  // 6.
  Group.Destroy_Drones_Out_Of_Supply();
  if (Mine_Encounter(D, D_Sector, Group)) Result = Warp_Damaged;
  if (Immediate_Combat(D, D_Sector, Group)) Result = Warp_Damaged;

  // 7.
  if (Result != 0) return Result;
  if (Group.All_Drone_Groups() || Empire == nullptr) return Warp_Done;
  TSystem* There = System_Of(D);
  bool Clear = Empire->Options->Clear_Orders_On_Enemy && There->Has_Hostile_Presence(Owner, true);
  if (!Clear && Empire->Options->Clear_Orders_On_Other_Empire) {
    TEmpire_Flags Seen{};
    There->Get_Visible_Empires(Seen, Owner);
    for (int32_t E = 1; E <= Max_Empires; ++E)
      if (E != Owner && Seen[static_cast<size_t>(E - 1)]) Clear = true;
  }
  if (!Clear) return Warp_Done;
  Group.Clear_Orders_All();
  return Warp_Stopped_On_Arrival;
}

// --- entering sectors ------------------------------------------------------------------------------------

bool Can_Enter_Sector(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector, bool Show) {
  TSystem* Here = System_Of(System);
  if (Here == nullptr) return true;
  TEmpire_Flags Owners{};
  Group.Get_Owners(Owners);
  bool Enter = true;
  if (Here->Group_Detects_Enemy_At(Sector, Owners)) {
    const bool Cloaked = Group.All_Cloaked();
    bool Any_Human = false;
    bool Cloaking_Minister = false;
    for (int32_t P = 1; P <= Group.Count(); ++P) {
      const TSpace_Object* X = Group.Get_Object(P);
      if (X == nullptr) continue;
      const TEmpire* E = Empires().Get(X->Get_Owner());
      if (E != nullptr && !E->Computer_Controlled) Any_Human = true;
      if (E != nullptr && X->Get_Minister_Control() && E->Ministers->Switches[Minister_Ship_Cloaking])
        Cloaking_Minister = true;
    }
    const bool By_Computer = !Any_Human || (Cloaked && Show && Cloaking_Minister);
    if (!Group.All_Drone_Groups()) {
      if (By_Computer) {
        Enter = AI_Should_Enter_Enemy_Sector(Group, System, Sector, Cloaked);
        if (Enter) Group.Decloak_All();
      } else if (!Cloaked && Show) {
        Enter = Ask_Yes_No_At_Sector("Attack Sector",
                                     "There are enemy ships in the target sector. Do you want to enter that sector?",
                                     Sector);
      }
    }
  }
  if (Enter && Group.Any_Drone_Seeking_At(System, Sector)) Group.Decloak_Drone_Groups();
  return Enter;
}

bool Safe_To_Warp(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector) {
  TSystem* There = System_Of(System);
  if (There == nullptr) return true;
  TEmpire_Flags Owners{};
  Group.Get_Owners(Owners);
  if (!There->Group_Detects_Enemy_At(Sector, Owners)) return true;
  return AI_Should_Enter_Enemy_Sector(Group, System, Sector, Group.All_Cloaked());
}

// --- hazards ---------------------------------------------------------------------------------------------

bool Sector_Damage(TSpace_Object_Pointer_List& Group, uint8_t System, uint8_t Sector, bool Show) {
  if (Random_Range(1, 2) != 1) return false;
  TSystem* Here = System_Of(System);
  if (Here == nullptr) return false;
  const int32_t C = Get_Sector_Damage_At(*Here, Sector);
  if (C < 1) return false;
  const TSpace_Object* First = First_Member(Group);
  const uint8_t Owner = First != nullptr ? First->Get_Owner() : 0;
  Damage_Members(Group, C);
  Here->Update();
  Report_Damage(Owner, System, Sector,
                "Our ships have taken damage while moving through " + Sector_Coordinates_Text(Sector) + " of the " +
                    Here->Name + " system",
                Show);
  return true;
}

bool Immediate_Combat(uint8_t System, uint8_t Sector, TSpace_Object_Pointer_List& Group) {
  if (!Game_Options().Turn_Based_Movement) return false;
  TSystem* Here = System_Of(System);
  if (Here == nullptr || First_Member(Group) == nullptr) return false;
  TEmpire_Flags Owners{};
  Group.Get_Owners(Owners);
  const bool Enemies = Group.All_Cloaked() ? Here->Group_Is_Seen_By_Enemy_At(Sector, Owners)
                                           : Here->Group_Sees_Enemy_At(Sector, Owners);
  if (!Enemies) return false;
  Run_Sector_Combat(System, Sector, nullptr);
  Group.Remove_Gone_Objects();
  Here->Update();
  return true;
}

bool Mine_Encounter(uint8_t System, uint8_t Sector, TSpace_Object_Pointer_List& Group) {
  TSystem* Here = System_Of(System);
  if (Here == nullptr) return false;
  TEmpire_Flags Group_Owners{};
  Group.Get_Owners(Group_Owners);
  TWordList Fields;
  Here->Get_Mine_Fields_In_Sector(Sector, Fields);
  TMine_Report Report;
  if (Fields.Count() > 0) {
    // 2.
    Report.Swept = Sweep_Mines(System, Sector, Group, Report.Swept_Per_Empire, Fields);
    // 3.
    for (int32_t I = 1; I <= Fields.Count() && Group.Count() > 0; ++I) {
      TSpace_Object* Field = Space_Object_List().Get_Object(Fields.Get(I));
      if (Field == nullptr || Field->Get_Units() == nullptr || !Field_Is_Hostile(*Field, Group)) continue;
      TUnit_List* Units = Field->Get_Units();
      for (int32_t Entry = 1; Entry <= std::min(Units->Count(), Mine_Draws) && Group.Count() > 0; ++Entry)
        Fire_Mine_Entry(*Field, Entry, Group, Report);
      Units->Remove_Empty();
      if (Units->Count() == 0) {
        const uint16_t Id = Field->Id;
        Space_Object_List().Remove_Object(Id);
      }
    }
    // 4.
    if (Report.Went_Off || Report.Swept > 0) {
      const bool Show = Show_Order_Execution();
      if (Report.Went_Off && Show) Main_Window::Animate_Mine_Explosion(Sector);
      Here->Update();
      for (uint8_t E = 1; E <= Max_Empires; ++E)
        if (Group_Owners[E - 1u])
          if (TEmpire* Empire = Empires().Get(E)) Empire->Add_Tagged_Minefield(System, Sector);
      Write_Mine_Reports(System, Sector, Report, Group_Owners, Show);
    }
  }
  // 5. Without fields at first nothing has happened here since.
  if (Fields.Count() > 0) Here->Get_Mine_Fields_In_Sector(Sector, Fields);
  if (Fields.Count() == 0)
    for (uint8_t E = 1; E <= Max_Empires; ++E)
      if (Group_Owners[E - 1u])
        if (TEmpire* Empire = Empires().Get(E)) Empire->Remove_Tagged_Minefield(System, Sector);
  // 6.
  Group.Remove_Gone_Objects();
  return Report.Went_Off;
}

int32_t Sweep_Mines(uint8_t System, uint8_t Sector, TSpace_Object_Pointer_List& Group, TSwept_Per_Empire& Swept,
                    TWordList& Mine_Field_Ids) {
  Swept.fill(0);
  const TSpace_Object* First = First_Member(Group);
  if (First == nullptr) return 0;
  const TEmpire* Owner = Empires().Get(First->Get_Owner());
  if (Group.Has_Mine_Sweeper() && Owner != nullptr && Owner->Is_Minefield_Tagged(System, Sector)) Group.Decloak_All();
  int32_t Capacity = Group.Get_Total_Mine_Sweeping();
  int32_t Total = 0;
  for (int32_t Pass = 1; Pass <= Sweep_Passes && Capacity > 0 && Mine_Field_Ids.Count() > 0; ++Pass) {
    const int32_t Before = Capacity;
    for (int32_t I = 1; I <= Mine_Field_Ids.Count() && Capacity > 0;) {
      TSpace_Object* Field = Space_Object_List().Get_Object(Mine_Field_Ids.Get(I));
      if (Field == nullptr || Field->Get_Units() == nullptr || !Field_Is_Hostile(*Field, Group)) {
        ++I;
        continue;
      }
      TUnit_List* Units = Field->Get_Units();
      const uint8_t Field_Owner = Field->Get_Owner();
      for (int32_t Entry = 1; Entry <= Units->Count() && Capacity > 0; ++Entry) {
        TUnit* Mine = Units->Get_Unit(Entry);
        const int32_t N = std::min<int32_t>(Capacity, Mine->Get_Quantity());
        if (N <= 0) continue;
        Mine->Set_Quantity(static_cast<uint16_t>(Mine->Get_Quantity() - N));
        Mine->Add_Destroyed(N);
        Capacity -= N;
        Total += N;
        if (Field_Owner <= Max_Empires) Swept[Field_Owner] += N;
      }
      Units->Remove_Empty();
      if (Units->Count() > 0) {
        ++I;
        continue;
      }
      // An emptied field is destroyed and leaves the list.
      const uint16_t Id = Field->Id;
      Mine_Field_Ids.Delete(I);
      int32_t Carried = 0;
      Field->Take_Damage(Damage_Normal, Swept_Field_Damage, &Space_Object_List(), false, Carried, 0, 0);
      // A field without units takes no damage: it goes all the same.
      TSpace_Object* Left = Space_Object_List().Get_Object(Id);
      if (Left != nullptr && !Left->Is_Unused()) {
        Left->Apply_Combat_Losses();
        Space_Object_List().Remove_Object(Id);
      }
      if (Movement_Logged()) Phase_Log->Write_Destroyed(Id);
    }
    if (Capacity == Before) break;
  }
  return Total;
}

