/*
 * Holds the galaxy's systems in an owning list in which system N sits at place N - 1, and answers
 * questions that span several systems: what an empire owns, how far apart two sectors are, and
 * which empires can still reach one another. Distances come from a search over the warp links and
 * are kept in a route cache, so code here that adds, removes or replaces systems ends by dropping
 * that cache. The nearest-object searches all rank their candidates by this distance. Streams
 * carry either the whole list or one player's changes, and reading builds its results aside before
 * the live list is touched.
 */
#include "galaxy/SystemList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "galaxy/SpaceObjectList.h"
#include "platform/Files.h"
#include "turns/MovementOrders.h"

namespace {

// Op code of the Warp order.
constexpr uint8_t Order_Op_Warp = 3;
// Warp points of a system a route may take; later ones are not followed.
constexpr int32_t Max_Route_Warp_Points = 10;

// A player who is not in play has no empire to look at and so counts as not eliminated.
bool Is_Eliminated(int32_t Player) {
  const TEmpire* Empire = Empires().In_Play(Player);
  return Empire != nullptr && Empire->Eliminated;
}

// Key of one kept travel distance: every argument of the search.
uint64_t Route_Key(uint8_t Target_System, uint8_t Target_Sector, uint8_t Start_System, uint8_t Start_Sector,
                   bool Explored_Only, uint8_t Empire) {
  // Each argument gets its own bits, so two different searches cannot share a key: four bytes fill
  // bits 0 to 31, the flag takes bit 32 and the empire starts at bit 33. A trip to system 2,
  // sector 5 puts 2 in the lowest byte and 5 * 256 = 1280 above it.
  return uint64_t{Target_System} | uint64_t{Target_Sector} << 8 | uint64_t{Start_System} << 16 |
         uint64_t{Start_Sector} << 24 | uint64_t{Explored_Only} << 32 | uint64_t{Empire} << 33;
}

// Only ever counts up, so a result worked out from the warp links can be told to be stale by
// comparing the number it was made under with the present one.
uint64_t Warp_Network_Changes = 0;

}  // namespace

uint64_t Warp_Network_Version() { return Warp_Network_Changes; }
void Note_Warp_Network_Change() { ++Warp_Network_Changes; }

// Building or destroying a list also counts as a change of the network, since the systems that an
// earlier answer referred to are then different ones.
TSystem_List::TSystem_List() { Note_Warp_Network_Change(); }
TSystem_List::~TSystem_List() { Note_Warp_Network_Change(); }

// --- storage -----------------------------------------------------------------------------------------

void TSystem_List::Clear() {
  // Destroys the systems but leaves the start position lists alone; Reset_System_List clears those
  // itself.
  Systems.clear();
  Invalidate_Routes();
}

// System numbers run from 1, so 0 and numbers past the end give null. The list keeps ownership;
// the pointer stays good while other systems are appended, because each system is allocated on its
// own, but not once its system is deleted or the list is replaced.
TSystem* TSystem_List::Get_System(int32_t N) const {
  if (N < 1 || N > Count()) return nullptr;
  return Systems[static_cast<size_t>(N - 1)].get();
}

void TSystem_List::Update_System(int32_t N) const {
  if (TSystem* Changed = Get_System(N)) Changed->Update();
}

std::string TSystem_List::Get_System_Name(int32_t N) const {
  const TSystem* Named = Get_System(N);
  return Named != nullptr ? Named->Name : std::string();
}

// A system that does not exist counts as explored for empire 0 and for no other.
// Search_Travel_Distance applies the same rule to its start system.
bool TSystem_List::Is_Explored_By(int32_t N, uint8_t Empire) const {
  TSystem* Explored = Get_System(N);
  return Explored != nullptr ? Explored->Is_Explored_By(Empire) : Empire == 0;
}

// The old systems go first, then N fresh ones are installed before names are drawn, because the
// drawing works on the installed list.
void TSystem_List::Create_Systems(uint8_t N) {
  Clear();
  Systems = New_Systems(N);
  Draw_System_Names(true);
  Invalidate_Routes();
}

std::vector<std::unique_ptr<TSystem>> TSystem_List::New_Systems(int32_t N) {
  std::vector<std::unique_ptr<TSystem>> Fresh;
  Fresh.reserve(static_cast<size_t>(N));
  for (int32_t I = 1; I <= N; ++I) {
    Fresh.push_back(std::make_unique<TSystem>());
    // The number given to a system must match its place in the list; Update_All_Systems and
    // Read_Full both test for this. Column and row stay 0 until someone sets them.
    Fresh.back()->Set_Position(static_cast<uint8_t>(I), 0, 0);
  }
  return Fresh;
}

int32_t TSystem_List::Append_System() {
  const int32_t N = Count() + 1;
  // System numbers are held in a byte and 0 means no system, which leaves 1 to 255. The test comes
  // before the push, so a refused call leaves the list unchanged.
  if (N > Max_Systems) throw Exception("A galaxy holds at most 255 systems");
  Systems.push_back(std::make_unique<TSystem>());
  Systems.back()->Set_Position(static_cast<uint8_t>(N), 0, 0);
  Invalidate_Routes();
  return N;
}

void TSystem_List::Delete_System(int32_t N) {
  if (N <= 0 || N > Count()) return;
  Systems.erase(Systems.begin() + (N - 1));
  // The systems behind the gap move down one place and must take new numbers, keeping their column
  // and row. Deleting system 3 of 5 turns systems 4 and 5 into 3 and 4.
  for (int32_t P = N; P <= Count(); ++P) {
    TSystem& S = *Systems[static_cast<size_t>(P - 1)];
    S.Set_Position(static_cast<uint8_t>(P), S.Column, S.Row);
  }
  Invalidate_Routes();
}

// N is the number of systems kept, not the first one deleted: with 10 systems and N = 4, systems 1
// to 4 stay and 5 to 10 go. A negative N empties the list, and an N at or above the count changes
// nothing.
void TSystem_List::Delete_Systems_From(int32_t N) {
  if (N < 0) N = 0;
  if (N >= Count()) return;
  Systems.resize(static_cast<size_t>(N));
  Invalidate_Routes();
}

void TSystem_List::Update_All_Systems() {
  // One pass over the registry hands each present object to its system; the
  // lists come out in registry order, as a per-system scan would give them.
  std::vector<TWordList> Objects(Systems.size() + 1);
  // Slot 0 stays empty so that a system number can be used directly as the index. Objects whose
  // system number lies outside the list are left out, which also keeps the index in range.
  for (const TSpace_Object* X : Space_Object_List().Objects())
    if (X->Is_Present() && X->System >= 1 && X->System <= Count()) Objects[X->System].Add(X->Id);
  for (int32_t N = 1; N <= Count(); ++N) {
    TSystem& S = *Systems[static_cast<size_t>(N - 1)];
    // A system whose Index is not its place takes its objects as its own scan would.
    if (S.Index == N) {
      S.Update_With_Objects(std::move(Objects[static_cast<size_t>(N)]));
    } else {
      S.Update();
    }
  }
}

TSpace_Object* TSystem_List::Get_Planet_At(uint8_t System, uint8_t Sector) const {
  const TSystem* S = Get_System(System);
  if (S == nullptr || Sector >= System_Sector_Count) return nullptr;
  return S->Get_Planet_At(Sector);
}

void TSystem_List::Assign_System_Names() { Draw_System_Names(true); }

// Gives the systems random names from the rule data file without using a line twice. If the file
// has fewer names than there are systems, the later systems keep the name they had; with no names
// at all the loop does not run and no random number is drawn.
void TSystem_List::Draw_System_Names(bool Show_Errors) {
  const std::string File = Rule_Data_File_Path(&TPath_Settings::Get_System_Names_File, "SystemNames.txt");
  std::vector<std::string> Lines;
  const bool Read = Read_Text_Lines(File, Lines);
  std::vector<std::string> Names;
  // Blank lines are dropped, but a kept line goes in as it was read, with any blanks around it.
  for (const std::string& Line : Lines)
    if (!Trim_Blanks(Line).empty()) Names.push_back(Line);
  if (!Read && Show_Errors)
    Show_Ok_Message("Load Error", "Unable to open system names file \"" + Shown_Path(File) + "\".");
  const int32_t N = static_cast<int32_t>(Names.size());
  std::vector<bool> Used(static_cast<size_t>(N) + 1, false);
  for (int32_t I = 1; I <= Count() && I <= N; ++I) {
    // One random number is drawn per named system; a name already taken moves on to the next free
    // one, wrapping from N to 1. With 5 names, a draw of 4 when 4 and 5 are used ends at 1. A free
    // name is certain to exist, as fewer than N are used while I <= N.
    int32_t J = Random(N) + 1;
    while (Used[static_cast<size_t>(J)]) J = J == N ? 1 : J + 1;
    Used[static_cast<size_t>(J)] = true;
    Systems[static_cast<size_t>(I - 1)]->Set_Name(Names[static_cast<size_t>(J - 1)]);
  }
}

// Returns 0 when no system stands there. If several share the position, the one with the highest
// number is returned, because the loop does not stop at a match.
uint8_t TSystem_List::Find_System_At(int32_t Column, int32_t Row) const {
  uint8_t Result = 0;
  for (int32_t N = 1; N <= Count(); ++N) {
    const TSystem& S = *Systems[static_cast<size_t>(N - 1)];
    if (S.Column == Column && S.Row == Row) Result = static_cast<uint8_t>(N);
  }
  return Result;
}

uint8_t TSystem_List::Find_Nearest_System(int32_t Column, int32_t Row) const {
  int32_t Best = 9999;
  uint8_t Result = 1;
  for (int32_t N = 1; N <= Count(); ++N) {
    const TSystem& S = *Systems[static_cast<size_t>(N - 1)];
    // Distances are rounded before they are compared, so 1.9 and 2.2 both count as 2 and the lower
    // system number wins. An empty list yields 1, so the result alone does not prove that the
    // system exists.
    const auto D = static_cast<int32_t>(Round_To_Int(Distance(S.Column, S.Row, Column, Row)));
    if (D < Best) {
      Best = D;
      Result = static_cast<uint8_t>(N);
    }
  }
  return Result;
}

void TSystem_List::Reveal_Systems(uint8_t System, uint8_t Empire) {
  if (Systems.empty() || !Is_Empire_In_Play(Empire)) return;
  // System 0 stands for the whole galaxy here; another number that names no system does nothing.
  if (System == 0) {
    for (const auto& S : Systems) S->Set_Explored_By(Empire, true);
  } else if (TSystem* S = Get_System(System)) {
    S->Set_Explored_By(Empire, true);
  }
}

void TSystem_List::Clear_All_Changed() {
  for (const auto& S : Systems) S->Changed = false;
}

// --- per-empire collections ----------------------------------------------------------------------------

namespace {

void Append(TWordList& To, const TWordList& From) {
  for (int32_t I = 1; I <= From.Count(); ++I) To.Add(From.Get(I));
}

// Every system's answer for the empire, appended in system order; nothing
// for an empire not in play.
void Collect_For_Empire(const std::vector<std::unique_ptr<TSystem>>& Systems, uint8_t Empire, TWordList& Ids,
                        void (TSystem::*Query)(uint8_t, TWordList&) const) {
  Ids.Clear();
  if (!Is_Empire_In_Play(Empire)) return;
  // Part is reused from system to system without being cleared, so a Query passed in has to
  // replace the list's contents rather than add to them, or earlier systems' ids would be appended
  // again.
  TWordList Part;
  for (const auto& S : Systems) {
    ((*S).*Query)(Empire, Part);
    Append(Ids, Part);
  }
}

}  // namespace

void TSystem_List::Get_Empire_Colonies(uint8_t Empire, TWordList& Ids) const {
  Collect_For_Empire(Systems, Empire, Ids, &TSystem::Get_Empire_Colonies);
}

// Adds to Ids without clearing it first, unlike the collections made through Collect_For_Empire,
// so what the caller had in the list stays in front.
void TSystem_List::Get_Explored_Planets(uint8_t Empire, bool Solid_Only, TWordList& Ids) const {
  TWordList Part;
  for (const auto& S : Systems) {
    if (!S->Is_Explored_By(Empire)) continue;
    S->Get_Planets(Part, Solid_Only);
    Append(Ids, Part);
  }
}

// Narrows the explored planets to those the empire detects at present. Like Get_Explored_Planets
// it adds to Ids and does not clear it.
void TSystem_List::Get_Detected_Planets(uint8_t Empire, bool Solid_Only, TWordList& Ids) const {
  TWordList Part;
  for (const auto& S : Systems) {
    if (!S->Is_Explored_By(Empire)) continue;
    S->Get_Planets(Part, Solid_Only);
    for (int32_t I = 1; I <= Part.Count(); ++I) {
      const TSpace_Object* X = Space_Object_List().Get_Object(Part.Get(I));
      if (X != nullptr && X->Is_Detected_By(Empire)) Ids.Add(Part.Get(I));
    }
  }
}

void TSystem_List::Get_Empire_Vehicles(uint8_t Empire, TWordList& Ids) const {
  Collect_For_Empire(Systems, Empire, Ids, &TSystem::Get_Empire_Vehicles_In_System);
}

void TSystem_List::Get_Empire_Queue_Holders(uint8_t Empire, TWordList& Ids) const {
  Collect_For_Empire(Systems, Empire, Ids, &TSystem::Get_Empire_Queue_Holders);
}

// Stops at the first colony with people on it. Colonies with a population of zero do not count,
// nor do those in systems the empire has not explored; empire 0 has none by definition.
bool TSystem_List::Has_Populated_Colony(uint8_t Empire) const {
  if (Empire == 0) return false;
  TWordList Colonies;
  for (const auto& S : Systems) {
    if (!S->Is_Explored_By(Empire)) continue;
    S->Get_Empire_Colonies(Empire, Colonies);
    for (int32_t I = 1; I <= Colonies.Count(); ++I) {
      TSpace_Object* X = Space_Object_List().Get_Object(Colonies.Get(I));
      TPlanet_Owner* Colony = X != nullptr ? X->Get_Planet_Owner() : nullptr;
      if (Colony != nullptr && Colony->Population->Get_Total() > 0) return true;
    }
  }
  return false;
}

// --- geometry and routes ---------------------------------------------------------------------------------

int32_t TSystem_List::Get_Search_Depth() const {
  // Takes the larger of the two so that a galaxy holding more systems than the setting allows is
  // still searched to its full depth.
  return std::max(Count(), Current_Game_Settings().Maximum_Number_Of_Systems);
}

// Must follow a change to the systems or their links, because kept distances are looked up by
// system number alone and would otherwise describe the old network. It raises the version, empties
// this list's cache and drops the answers kept outside it.
void TSystem_List::Invalidate_Routes() {
  Note_Warp_Network_Change();
  Route_Cache.clear();
  Drop_Warp_Route_Answers();
}

uint16_t TSystem_List::Get_Travel_Distance(uint8_t Target_System, uint8_t Target_Sector, uint8_t Start_System,
                                           uint8_t Start_Sector, bool Explored_Only, uint8_t Empire) {
  // Inside one system no warp is needed, so the answer is the plain sector distance; it is neither
  // cached nor made to depend on exploration.
  if (Start_System == Target_System) return static_cast<uint16_t>(Get_Sector_Distance(Start_Sector, Target_Sector));
  const uint64_t Key = Route_Key(Target_System, Target_Sector, Start_System, Start_Sector, Explored_Only, Empire);
  const auto Kept = Route_Cache.find(Key);
  if (Kept != Route_Cache.end()) return Kept->second;
  const uint16_t Result =
      Search_Travel_Distance(Target_System, Target_Sector, Start_System, Start_Sector, Explored_Only, Empire);
  // Unreachable results are kept too, so a repeated question about a cut-off place does not run
  // the whole search again.
  Route_Cache.emplace(Key, Result);
  return Result;
}

// Shortest-path search in Dijkstra's manner over systems. Dist is the cost of arriving in a system
// and Entry the sector of arrival, from which the next leg is measured. Moving costs the sector
// distance and each warp costs 1: 4 sectors to a warp point, the jump, then 3 sectors to the
// target make 4 + 1 + 3 = 8.
uint16_t TSystem_List::Search_Travel_Distance(uint8_t Target_System, uint8_t Target_Sector, uint8_t Start_System,
                                              uint8_t Start_Sector, bool Explored_Only, uint8_t Empire) const {
  // A system number is a byte and may name no system, so the arrays have room for the highest
  // number a galaxy can hold, not just for the present count. A start that does not exist is then
  // harmless to index and simply never gets expanded.
  const auto Slots = static_cast<size_t>(std::max(Get_Search_Depth(), Max_Systems) + 1);
  std::vector<uint16_t> Dist(Slots, Unreachable_Distance);
  std::vector<uint8_t> Entry(Slots, 0);
  std::vector<bool> Done(Slots, false);
  uint16_t Best = Unreachable_Distance;

  TSystem* Start = Get_System(Start_System);
  if (Explored_Only && !(Start != nullptr ? Start->Is_Explored_By(Empire) : Empire == 0)) return Best;
  Dist[Start_System] = 0;
  Entry[Start_System] = Start_Sector;

  const int32_t N = Count();
  for (;;) {
    int32_t M = 0;
    for (int32_t I = 1; I <= N; ++I)
      if (!Done[static_cast<size_t>(I)] && Dist[static_cast<size_t>(I)] < Unreachable_Distance &&
          (M == 0 || Dist[static_cast<size_t>(I)] < Dist[static_cast<size_t>(M)]))
        M = I;
    // M is the nearest system not yet expanded. Once even M is as far away as the best complete
    // route, a route through it or the remaining systems cannot be shorter, so the search ends.
    if (M == 0 || Dist[static_cast<size_t>(M)] >= Best) break;
    Done[static_cast<size_t>(M)] = true;
    const TSystem& From = *Systems[static_cast<size_t>(M - 1)];
    const uint16_t Dist_M = Dist[static_cast<size_t>(M)];
    const int32_t Warps = std::min(From.Get_Warp_Point_Count(), Max_Route_Warp_Points);
    for (int32_t K = 1; K <= Warps; ++K) {
      const uint8_t D = From.Get_Warp_Destination(K);
      if (D == 0 || D > N) continue;
      // A system already reached at no greater distance than M cannot gain from a leg that adds at
      // least 1. This also keeps expanded systems from being altered.
      if (!(Dist_M < Dist[D])) continue;
      TSystem& To = *Systems[static_cast<size_t>(D - 1)];
      if (Explored_Only && !To.Is_Explored_By(Empire)) continue;
      const auto E = static_cast<uint16_t>(
          Get_Sector_Distance(Entry[static_cast<size_t>(M)], From.Get_Warp_Point_Sector(K)) + Dist_M + 1);
      // A tie is let through on purpose of the comparison: the distance stays the same, but Entry
      // moves to the later arrival sector.
      if (E > Dist[D]) continue;
      Dist[D] = E;
      // The route comes out at the warp point in D that leads back to M, and goes on from that
      // sector.
      Entry[D] = To.Get_Warp_Point_Sector_To(static_cast<uint8_t>(M));
      // The minimum is kept because a shorter way into the target system may end farther from the
      // target sector. Arriving at 8 with 6 sectors to go makes 14; a later arrival at 7 with 9 to
      // go makes 16, and 14 stands.
      if (D == Target_System)
        Best = std::min<uint16_t>(Best, static_cast<uint16_t>(Get_Sector_Distance(Entry[D], Target_Sector) + Dist[D]));
    }
  }
  return Best;
}

// Searches breadth first by levels, counting warps and ignoring sectors and exploration. The start
// has level 1 and the result is one above the target's level: the start itself gives 2, a direct
// neighbour 3. A bad system number gives Unreachable_Distance, while a valid but unconnected
// target gives Unreached_Jump_Count, so callers meet two different failure values.
int32_t TSystem_List::Get_Jump_Count(uint8_t From_System, uint8_t To_System) const {
  const int32_t N = Count();
  if (From_System == 0 || From_System > N || To_System == 0 || To_System > N) return Unreachable_Distance;
  std::vector<int32_t> Level(static_cast<size_t>(std::max(Get_Search_Depth(), N) + 1), 0);
  Level[From_System] = 1;
  int32_t Result = Unreached_Jump_Count;
  const int32_t Depth = Get_Search_Depth();
  for (int32_t L = 1; L <= Depth && Result == Unreached_Jump_Count; ++L) {
    for (int32_t J = 1; J <= N && Result == Unreached_Jump_Count; ++J) {
      if (Level[static_cast<size_t>(J)] != L) continue;
      const TSystem& S = *Systems[static_cast<size_t>(J - 1)];
      for (int32_t K = 1; K <= S.Get_Warp_Point_Count(); ++K) {
        const uint8_t X = S.Get_Warp_Destination(K);
        // Level 0 means not reached yet, so the first and lowest level given to a system is never
        // overwritten. Systems marked here wait for the next pass of L.
        if (X != 0 && X <= N && Level[X] == 0) Level[X] = L + 1;
      }
      if (J == To_System) Result = L + 1;
    }
  }
  return Result;
}

// Looks at warp points in explored systems that lead to unexplored ones and picks the nearest. On
// equal distance the first found stays, so lower system numbers are preferred.
bool TSystem_List::Find_Nearest_Unexplored_Warp_Point(uint8_t Empire, uint8_t From_System, uint8_t From_Sector,
                                                      uint8_t& Out_System, uint8_t& Out_Sector,
                                                      uint16_t& Out_Warp_Point, bool Explored_Only) {
  Out_System = 0;
  Out_Sector = No_Sector;
  Out_Warp_Point = 0;
  uint16_t Best = Unreachable_Distance;
  bool Result = false;
  for (int32_t Y = 1; Y <= Count(); ++Y) {
    TSystem& S = *Systems[static_cast<size_t>(Y - 1)];
    if (!S.Is_Explored_By(Empire)) continue;
    for (int32_t K = 1; K <= S.Get_Warp_Point_Count(); ++K) {
      const uint8_t D = S.Get_Warp_Destination(K);
      if (D == 0 || Get_System(D)->Is_Explored_By(Empire)) continue;
      const uint8_t W = S.Get_Warp_Point_Sector(K);
      const uint16_t Id = S.Get_Warp_Point_Id(K);
      const uint16_t Dist =
          Get_Travel_Distance(From_System, From_Sector, static_cast<uint8_t>(Y), W, Explored_Only, Empire);
      // The distance test comes first so that the order lookup runs just for warp points that
      // would become the new best.
      if (Dist >= Best) continue;
      TWordList Heading_There;
      Space_Object_List().Find_Objects_With_Order(Heading_There, Empire, Order_Op_Warp, static_cast<uint8_t>(Y), W,
                                                  Id);
      // A warp point that an object of this empire already has orders to take is passed over,
      // which spreads explorers over different exits.
      if (Heading_There.Count() > 0) continue;
      Best = Dist;
      Out_System = static_cast<uint8_t>(Y);
      Out_Sector = W;
      Out_Warp_Point = Id;
      Result = true;
    }
  }
  return Result;
}

bool TSystem_List::Find_Nearest_Resupply(uint8_t Empire, uint8_t From_System, uint8_t From_Sector,
                                         uint8_t& Out_System, uint8_t& Out_Sector, bool Explored_Only,
                                         bool Avoid_Hostile) {
  Out_System = 0;
  Out_Sector = No_Sector;
  uint16_t Best = Unreachable_Distance;
  bool Result = false;

  TWordList Candidates;
  // Own colonies go in ahead of allied ones, and a later candidate must be strictly nearer, so at
  // equal distance the empire's own depot is chosen.
  Get_Empire_Colonies(Empire, Candidates);
  const TEmpire* Own = Empires().In_Play(Empire);
  if (Own != nullptr) {
    TWordList Allied;
    for (int32_t I = 1; I <= Empire_Count; ++I) {
      if (I == Empire || !Own->Politics->Is_Allied(I)) continue;
      Get_Empire_Colonies(static_cast<uint8_t>(I), Allied);
      for (int32_t P = 1; P <= Allied.Count(); ++P) {
        const TSpace_Object* X = Space_Object_List().Get_Object(Allied.Get(P));
        TSystem* S = X != nullptr ? Get_System(X->System) : nullptr;
        // An ally's colony is used only if this empire has explored its system; own colonies need
        // no such test.
        if (S != nullptr && S->Is_Explored_By(Empire)) Candidates.Add(Allied.Get(P));
      }
    }
  }

  for (int32_t P = 1; P <= Candidates.Count(); ++P) {
    TSpace_Object* X = Space_Object_List().Get_Object(Candidates.Get(P));
    if (X == nullptr || !X->Is_Colonized()) continue;
    TPlanet_Owner* Colony = X->Get_Planet_Owner();
    // Being a colony is not enough: one without supply generation is skipped before the costlier
    // hostility and distance checks.
    if (Colony == nullptr || !Colony->Has_Supply_Generation()) continue;
    const TSystem* S = Get_System(X->System);
    if (Avoid_Hostile && S != nullptr && S->Count_Hostile_Objects_At(X->Sector, Empire, true)) continue;
    const uint16_t Dist = Get_Travel_Distance(From_System, From_Sector, X->System, X->Sector, Explored_Only, Empire);
    if (Dist < Best) {
      Best = Dist;
      Out_System = X->System;
      Out_Sector = X->Sector;
      Result = true;
    }
  }
  return Result;
}

// Candidates come from the empire's construction queue holders. On failure the outputs are 0, and
// sector 0 is also a real sector, so callers must go by the return value. The yard's speed is
// handed back because a holder may be able to move.
bool TSystem_List::Find_Nearest_Space_Yard(uint8_t Empire, uint8_t From_System, uint8_t From_Sector,
                                           uint8_t& Out_System, uint8_t& Out_Sector, uint8_t& Out_Speed,
                                           bool Explored_Only) {
  Out_System = 0;
  Out_Sector = 0;
  Out_Speed = 0;
  const TEmpire* Own = Empires().In_Play(Empire);
  if (Own == nullptr || !Own->Construction_Queues) return false;
  TWordList Holders;
  Own->Construction_Queues->Copy_To(Holders);
  const TSpace_Object* Kept = nullptr;
  uint16_t Best = Unreachable_Distance;
  for (int32_t P = 1; P <= Holders.Count(); ++P) {
    const TSpace_Object* X = Space_Object_List().Get_Object(Holders.Get(P));
    if (X == nullptr || !X->Has_Space_Yard()) continue;
    const uint16_t Dist = Get_Travel_Distance(From_System, From_Sector, X->System, X->Sector, Explored_Only, Empire);
    if (Dist < Best) {
      Best = Dist;
      Kept = X;
    }
  }
  if (Kept == nullptr) return false;
  Out_System = Kept->System;
  Out_Sector = Kept->Sector;
  Out_Speed = Kept->Get_Speed();
  return true;
}

bool TSystem_List::Find_Nearest_Repair_Object(uint8_t Empire, uint8_t From_System, uint8_t From_Sector,
                                              uint8_t& Out_System, uint8_t& Out_Sector, bool Explored_Only) {
  Out_System = 0;
  Out_Sector = 0;
  TWordList Repairers;
  Space_Object_List().Get_Empire_Repair_Objects(Empire, Repairers);
  // The first pass takes repairers with speed 0, the second those that can move. A reachable fixed
  // one therefore wins even when a mobile one is nearer; the second pass runs only if the empire
  // has no fixed repairer.
  for (const bool Immobile : {true, false}) {
    bool Any_Candidate = false;
    const TSpace_Object* Kept = nullptr;
    uint16_t Best = Unreachable_Distance;
    for (int32_t P = 1; P <= Repairers.Count(); ++P) {
      const TSpace_Object* X = Space_Object_List().Get_Object(Repairers.Get(P));
      if (X == nullptr || (X->Get_Speed() == 0) != Immobile) continue;
      Any_Candidate = true;
      const uint16_t Dist =
          Get_Travel_Distance(From_System, From_Sector, X->System, X->Sector, Explored_Only, Empire);
      if (Dist < Best) {
        Best = Dist;
        Kept = X;
      }
    }
    if (Kept != nullptr) {
      Out_System = Kept->System;
      Out_Sector = Kept->Sector;
      return true;
    }
    // Fixed repair places that cannot be reached are not replaced by mobile ones.
    if (Any_Candidate) return false;
  }
  return false;
}

// --- empires --------------------------------------------------------------------------------------------

void TSystem_List::Flood_From_Colonies(uint8_t Empire, std::vector<bool>& Reached) const {
  const int32_t N = Count();
  Reached.assign(static_cast<size_t>(N) + 1, false);
  std::vector<bool> Expanded(static_cast<size_t>(N) + 1, false);
  for (int32_t I = 1; I <= N; ++I)
    if (Systems[static_cast<size_t>(I - 1)]->Has_Colony_Of(Empire)) Reached[static_cast<size_t>(I)] = true;
  // Passes repeat because a link may lead back to a lower number the scan has gone by. With a
  // colony in 3 and links 3 to 1 and 1 to 2, the first pass expands 3, the second 1 and 2, and the
  // third finds nothing and stops.
  for (bool Grew = true; Grew;) {
    Grew = false;
    for (int32_t I = 1; I <= N; ++I) {
      if (!Reached[static_cast<size_t>(I)] || Expanded[static_cast<size_t>(I)]) continue;
      Expanded[static_cast<size_t>(I)] = true;
      Grew = true;
      const TSystem& S = *Systems[static_cast<size_t>(I - 1)];
      for (int32_t K = 1; K <= S.Get_Warp_Point_Count(); ++K) {
        const uint8_t D = S.Get_Warp_Destination(K);
        if (D != 0 && D <= N) Reached[D] = true;
      }
    }
  }
}

// An empire is connected to itself even without colonies. Otherwise the flood starts from A alone,
// and an eliminated A reaches nobody.
bool TSystem_List::Empires_Connected(uint8_t A, uint8_t B) const {
  if (A == B) return true;
  if (Is_Eliminated(A)) return false;
  std::vector<bool> Reached;
  Flood_From_Colonies(A, Reached);
  for (int32_t I = 1; I <= Count(); ++I)
    if (Reached[static_cast<size_t>(I)] && Systems[static_cast<size_t>(I - 1)]->Has_Colony_Of(B)) return true;
  return false;
}

// Ends relations between empires whose colonies no longer have a warp path between them. Each
// empire is flooded once and the owners met are noted, which saves a separate flood for each pair.
void TSystem_List::Check_Lost_Contact() {
  const int32_t Players = std::min<int32_t>(Empire_Count, Max_Empires);
  std::vector<bool> Reached;
  for (int32_t I = 1; I <= Players; ++I) {
    TEmpire* Empire_I = Empires().In_Play(I);
    if (Empire_I == nullptr || Empire_I->Eliminated) continue;
    Flood_From_Colonies(static_cast<uint8_t>(I), Reached);
    std::array<bool, Max_Empires + 1> Connected{};
    for (int32_t S = 1; S <= Count(); ++S) {
      if (!Reached[static_cast<size_t>(S)]) continue;
      TEmpire_Flags Owners{};
      Systems[static_cast<size_t>(S - 1)]->Get_Colony_Owners(Owners);
      // Owners is indexed from 0 and Connected from 1, so empire K is read at K - 1.
      for (int32_t K = 1; K <= Max_Empires; ++K)
        if (K != I && Owners[static_cast<size_t>(K - 1)]) Connected[static_cast<size_t>(K)] = true;
    }
    for (int32_t K = 1; K <= Players; ++K) {
      if (K == I || Connected[static_cast<size_t>(K)]) continue;
      const TEmpire* Empire_K = Empires().In_Play(K);
      // A pair that has no contact is skipped. Since the step below sets the treaty to that same
      // state, a lasting separation is reported once and not at each call.
      if (Empire_K == nullptr || Empire_I->Politics->Get_Treaty(K) == Treaty_Unknown) continue;
      // Only this empire's side is changed here; the other side gets its own change and log entry
      // when the outer loop comes to it, if it is in play and not eliminated.
      Empire_I->Politics->Set_Treaty(K, Treaty_Unknown, false);
      Empire_I->Intelligence->Remove_Projects_Against(static_cast<uint8_t>(K));
      const std::string Name = Empire_K->Get_Name();
      Empire_I->Log->Add_Entry(static_cast<uint8_t>(I), 0, 0, "Lost Contact with " + Name,
                               "Political Minister: We have lost contact with the " + Name + ", sire.", 7, 0, false,
                               static_cast<uint8_t>(K), 35, 4, 0, 0);
    }
  }
}

// --- streams -------------------------------------------------------------------------------------------------

bool TSystem_List::Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const {
  bool Result = true;
  if (Player_Update) {
    uint16_t Changed = 0;
    // The count stands ahead of the records in the stream, so the changed systems are counted in a
    // pass of their own.
    for (const auto& S : Systems)
      if (S->Changed) ++Changed;
    Write_Word(Writer, Changed);
    for (const auto& S : Systems) {
      if (!S->Changed) continue;
      Write_Byte(Writer, S->Index);
      // The write stands to the left of && so that it still happens after an earlier system has
      // failed; the other way round would skip records the count has promised.
      Result = S->Write_To_Stream(Writer, false, true) && Result;
    }
    return Result;
  }
  Write_Byte(Writer, static_cast<uint8_t>(Count()));
  for (const auto& S : Systems) Result = S->Write_To_Stream(Writer, Map_Only, false) && Result;
  Write_Word(Writer, static_cast<uint16_t>(Player_Start_Systems.Count()));
  for (int32_t I = 1; I <= Player_Start_Systems.Count(); ++I) {
    Write_Word(Writer, Player_Start_Systems.Get(I));
    Write_Word(Writer, Player_Start_Sectors.Get(I));
    Write_Byte(Writer, Player_Start_Players.Get(static_cast<uint16_t>(I)));
  }
  Write_Word(Writer, static_cast<uint16_t>(Open_Start_Systems.Count()));
  for (int32_t I = 1; I <= Open_Start_Systems.Count(); ++I) {
    Write_Word(Writer, Open_Start_Systems.Get(I));
    Write_Word(Writer, Open_Start_Sectors.Get(I));
  }
  return Result;
}

// Turns exceptions into a false result with the message in Read_Error. In a full read, a system
// that returns false without throwing also makes the result false, but then the new list has been
// installed and Read_Error stays empty.
bool TSystem_List::Read_From_Stream(TStream_Reader& Reader, bool Map_Only, bool Player_Update) {
  Read_Error.clear();
  try {
    if (!Player_Update) return Read_Full(Reader, Map_Only);
    // Each update is read into a stand-in and applied only when all were read.
    Apply_Player_Update(Current_Player, Read_Player_Update(Reader, Current_Player));
    return true;
  } catch (const Exception& Error) {
    Read_Error = Error.Message();
    return false;
  }
}

bool TSystem_List::Read_Full(TStream_Reader& Reader, bool Map_Only) {
  const uint8_t N = Read_Byte(Reader);
  Reader.Check_Count(N, 1);
  // New systems draw their names as a new galaxy's do: later draws of the
  // game depend on them. The names read replace them, so nothing is shown.
  std::vector<std::unique_ptr<TSystem>> Fresh = New_Systems(N);
  // Names are drawn into whatever Systems holds, so the new list takes its place for the draw and
  // is then put back aside. The old galaxy thus stays in place while the stream is read.
  std::swap(Fresh, Systems);
  Draw_System_Names(false);
  std::swap(Fresh, Systems);

  bool Result = true;
  for (int32_t I = 1; I <= N; ++I) {
    TSystem& S = *Fresh[static_cast<size_t>(I - 1)];
    try {
      Result = S.Read_From_Stream(Reader, Map_Only, false) && Result;
    } catch (const Exception& Error) {
      throw EReadError("system " + std::to_string(I) + ": " + Error.Message());
    }
    // The number read from the stream must equal the place, since lookups go by place while other
    // code goes by Index.
    if (S.Index != I)
      throw EReadError("system " + std::to_string(I) + ": has number " + std::to_string(S.Index));
  }

  TWordList Player_Systems;
  TWordList Player_Sectors;
  TbyteList Player_Numbers;
  TWordList Open_Systems;
  TWordList Open_Sectors;
  // Files older than this hold no start positions; the local lists then stay empty and replace
  // whatever the galaxy had.
  if (File_Version_At_Least("1.33")) {
    const uint16_t P = Read_Word(Reader);
    Reader.Check_Count(P, 3);
    for (int32_t I = 1; I <= P; ++I) {
      const uint16_t System = Read_Word(Reader);
      const uint16_t Sector = Read_Word(Reader);
      const uint8_t Player = Read_Byte(Reader);
      Check_Start_Position("player start position", I, System, Sector, N);
      if (!Is_Empire_Number(Player))
        throw EReadError("player start position " + std::to_string(I) + ": bad player " + std::to_string(Player));
      Player_Systems.Add(System);
      Player_Sectors.Add(Sector);
      Player_Numbers.Add(Player);
    }
    const uint16_t Q = Read_Word(Reader);
    Reader.Check_Count(Q, 2);
    for (int32_t I = 1; I <= Q; ++I) {
      const uint16_t System = Read_Word(Reader);
      const uint16_t Sector = Read_Word(Reader);
      Check_Start_Position("open start position", I, System, Sector, N);
      Open_Systems.Add(System);
      Open_Sectors.Add(Sector);
    }
  }

  // From here on nothing more is read, so a broken stream has thrown before this point and left
  // the old systems and start positions whole. Routes are dropped last, once the new systems are
  // in.
  Systems.swap(Fresh);
  Player_Start_Systems = std::move(Player_Systems);
  Player_Start_Sectors = std::move(Player_Sectors);
  Player_Start_Players = std::move(Player_Numbers);
  Open_Start_Systems = std::move(Open_Systems);
  Open_Start_Sectors = std::move(Open_Sectors);
  Remove_Repeated_Start_Positions();
  Invalidate_Routes();
  return Result;
}

// A start position names a system of the file and a sector of its grid:
// player placement indexes both.
void TSystem_List::Check_Start_Position(const std::string& What, int32_t Entry, uint16_t System, uint16_t Sector,
                                        int32_t Systems_Read) {
  if (System < 1 || System > Systems_Read || Sector > Last_Sector)
    throw EReadError(What + " " + std::to_string(Entry) + ": no sector " + std::to_string(Sector) + " of system " +
                     std::to_string(System));
}

// Changes nothing in the galaxy. The whole record has to be read to bring the reader to the next
// one, but only the player's claim and notes are taken from it, so the rest of a player's record
// cannot overwrite the galaxy.
std::vector<TSystem_Player_Update> TSystem_List::Read_Player_Update(TStream_Reader& Reader, uint8_t Player) const {
  const uint16_t M = Read_Word(Reader);
  Reader.Check_Count(M, 2);
  std::vector<TSystem_Player_Update> Updates;
  for (int32_t I = 1; I <= M; ++I) {
    const uint8_t Index = Read_Byte(Reader);
    // Checked here so that Apply_Player_Update can use each system without testing for null.
    if (Get_System(Index) == nullptr)
      throw EReadError("system update " + std::to_string(I) + ": no system " + std::to_string(Index));
    TSystem Stand_In;
    Stand_In.Read_From_Stream(Reader, false, true);
    Updates.push_back({Index, Stand_In.Is_Claimed_By(Player), Stand_In.Get_Notes(Player)});
  }
  return Updates;
}

// Expects updates from Read_Player_Update, applied to the same list of systems. If a system occurs
// twice, the later entry wins.
void TSystem_List::Apply_Player_Update(uint8_t Player, const std::vector<TSystem_Player_Update>& Updates) {
  for (const TSystem_Player_Update& Update : Updates) {
    TSystem& Target = *Get_System(Update.System);
    Target.Set_Claimed_By(Player, Update.Claimed);
    Target.Set_Notes(Player, Update.Notes);
  }
}

// Keeps the first of equal entries. Going from the back means a deletion moves only entries
// already examined: for A, B, A the third matches the first and goes, leaving A, B. Player
// positions are equal only if the player matches too, so two players may share a sector.
void TSystem_List::Remove_Repeated_Start_Positions() {
  for (int32_t I = Player_Start_Systems.Count(); I >= 2; --I) {
    for (int32_t J = 1; J < I; ++J) {
      if (Player_Start_Systems.Get(J) == Player_Start_Systems.Get(I) &&
          Player_Start_Sectors.Get(J) == Player_Start_Sectors.Get(I) &&
          Player_Start_Players.Get(static_cast<uint16_t>(J)) == Player_Start_Players.Get(static_cast<uint16_t>(I))) {
        Player_Start_Systems.Delete(I);
        Player_Start_Sectors.Delete(I);
        Player_Start_Players.Delete(static_cast<uint16_t>(I));
        break;
      }
    }
  }
  for (int32_t I = Open_Start_Systems.Count(); I >= 2; --I) {
    for (int32_t J = 1; J < I; ++J) {
      if (Open_Start_Systems.Get(J) == Open_Start_Systems.Get(I) &&
          Open_Start_Sectors.Get(J) == Open_Start_Sectors.Get(I)) {
        Open_Start_Systems.Delete(I);
        Open_Start_Sectors.Delete(I);
        break;
      }
    }
  }
}

// --- the global list --------------------------------------------------------------------------------------

TSystem_List& System_List() {
  static TSystem_List List;
  return List;
}

void Reset_System_List() {
  TSystem_List& List = System_List();
  // Clear covers the systems and routes; the start positions would otherwise outlive the galaxy
  // they refer to.
  List.Clear();
  List.Player_Start_Systems.Clear();
  List.Player_Start_Sectors.Clear();
  List.Player_Start_Players.Clear();
  List.Open_Start_Systems.Clear();
  List.Open_Start_Sectors.Clear();
}
