/*
 * Walks the objects of a star system and adds up what they yield for an empire: income, storage,
 * colonisation targets, vehicles, queue spending, combat and sector modifiers. The callers' result
 * structs are reset or overwritten before anything is added, so they can be reused from call to
 * call. Colony figures for a whole empire go through three steps that must keep their order: start
 * the totals, add one system's figures at a time, then finish with the game's minimums. Spaceport
 * and generation rules are applied in the middle step, because they differ from system to system.
 * Other empire totals reuse the per-system functions, or walk the empire's own lists of queues and
 * colonies.
 */
#include "galaxy/SystemFigures.h"

#include <algorithm>
#include <vector>

#include "ai/AITables.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/Fleets.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/PlanetOwner.h"
#include "foundation/AbilitySnapshot.h"
#include "foundation/GameSettings.h"
#include "foundation/Lists.h"
#include "foundation/ResourceCost.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// Ability type of the facility a race that needs spaceports must have.
constexpr int32_t Spaceport_Ability = 17;

// Null when the number is no empire's, so callers test the result before they use it.
TEmpire* Empire_Record(uint8_t Empire) { return Is_Empire_Number(Empire) ? Empires()[Empire] : nullptr; }

// The abilities a figure reads of an object: its colony's when it has a
// colony record, else its own.
TAbilities_Base* Colony_Or_Own_Abilities(TSpace_Object& Object) {
  // A colony record hides the planet's own abilities completely, even when its ability list is
  // null. The pointer is borrowed from the object, and callers have to test it for null.
  if (TPlanet_Owner* Colony = Object.Get_Planet_Owner()) return Colony->Abilities.get();
  return Object.Get_Abilities();
}

// A colony without a population record counts as having nobody.
int32_t Colony_Population_Total(const TPlanet_Owner& Colony) {
  return Colony.Population ? Colony.Population->Get_Total() : 0;
}

void Add_Spending(std::array<int32_t, 4>& Spending, const TResource_Amounts& Amounts) {
  // Amounts counts from 0 and Spending from 1, so amount 0 goes to entry 1. Spending has four
  // entries, so Amounts may hold three at most.
  for (size_t K = 0; K < Amounts.size(); ++K) Add_To(Spending[K + 1], Amounts[K]);
}

// One queue holder of the construction totals.
void Add_Queue_Holder(TSpace_Object& Object, TConstruction_Totals& T) {
  // A yard is counted even while its queue is on hold, but a held queue adds no spending. Each
  // yard is also counted as either a colony yard or a ship yard, so those two always add up to
  // Space_Yard_Count.
  const TConstruction_Queue* Queue = Object.Get_Construction_Queue();
  if (!Queue) return;
  if (Queue->On_Hold) ++T.Held_Queue_Count;
  if (Object.Has_Space_Yard()) {
    ++T.Space_Yard_Count;
    if (Object.Is_Colonized())
      ++T.Colony_Yard_Count;
    else
      ++T.Ship_Yard_Count;
  }
  if (!Queue->On_Hold) Add_Spending(T.Spending, Queue->Get_Spending_This_Turn());
}

// Only_System 0 stands for all systems. The walk follows the empire's queue list rather than the
// system list, so whether a system has been explored plays no part. Without an empire record or a
// queue list the totals stay 0.
void Construction_Totals_Over(uint8_t Empire, uint8_t Only_System, TConstruction_Totals& T) {
  T = TConstruction_Totals{};
  TEmpire* Record = Empire_Record(Empire);
  if (!Record || !Record->Construction_Queues) return;
  TWordList Holders;
  Record->Construction_Queues->Copy_To(Holders);
  for (TSpace_Object* X : Space_Object_List().Objects(Holders))
    if (Only_System == 0 || X->System == Only_System) Add_Queue_Holder(*X, T);
}

// A production figure with the system's generation modifier applied.
int32_t With_Generation_Modifier(int32_t Value, int32_t Modifier) {
  // A positive or negative percentage on top of 100: 33 with a modifier of 10 gives 33 * 110 / 100
  // = 36.3, rounded to 36. The product is taken in double because it could pass the int32 range,
  // and the result is clamped on the way back.
  if (Modifier == 0) return Value;
  return Clamp_To_Int32(Round_To_Int(static_cast<double>(Value) * (100 + Modifier) / 100));
}

}  // namespace

// --- one system ---------------------------------------------------------------------------------------

namespace {

// Get_Colony_Statistics, each colony's ability figures read from one list
// taken of it into Taken (whose storage serves every colony of a walk).
void Colony_Statistics_Of(TSystem& System, uint8_t Empire, bool Check_Depletion, TColony_Statistics& R,
                          TAbilities_Snapshot& Taken) {
  // The reset lets a caller pass the same R for system after system. Production is left raw here
  // and the modifier is stored beside it; Add_System_Figures brings the two together.
  R = TColony_Statistics{};
  R.Empire = Empire;
  TWordList Ids;
  System.Get_Empire_Colonies(Empire, Ids);
  for (TSpace_Object* Planet : Space_Object_List().Objects(Ids)) {
    TPlanet_Owner* C = Planet->Get_Planet_Owner();
    if (!C) continue;
    ++R.Colony_Count;
    const int32_t People = Colony_Population_Total(*C);
    Add_To(R.Population, People);
    if (C->Has_Enemies_Present()) ++R.Besieged_Colony_Count;
    // Moods are counted only for colonies with people, so the mood counts can add up to less than
    // Colony_Count.
    if (People > 0) {
      const uint8_t Mood = C->Get_Mood();
      if (Mood >= 1 && Mood <= Colony_Mood_Count) ++R.Mood_Counts[Mood];
    }
    // One list of the colony's abilities answers all its figures: nothing
    // below changes the colony before the depletion check.
    Taken.Take(*C->Abilities);
    // Only kinds 1 to 3 have colony storage; entries 4 and 5 stay 0 for a system.
    for (int32_t K = 1; K <= 3; ++K) Add_To(R.Storage[K], C->Get_Resource_Storage(K, Taken));
    // Made is sized by one constant and read up to the other, so the two must stay equal.
    static_assert(Point_Kind_Count == Production_Kind_Count);
    std::array<int32_t, Production_Kind_Count + 1> Made;
    C->Get_Productions(false, Made, Taken);
    for (int32_t K = 1; K <= Point_Kind_Count; ++K) {
      Add_To(R.Production[K], Made[K]);
      // The best modifier in the system counts, not the sum: colonies giving 10 and 20 leave 20.
      // The entry starts at 0, so a negative value never gets through.
      R.Generation_Modifier[K] = std::max(R.Generation_Modifier[K], Taken.Get_System_Generation_Modifier(K));
    }
    if (C->Facilities) C->Facilities->Count_By_Ability(R.Facility_Ability_Counts);
    if (C->Construction_Queue) C->Construction_Queue->Count_Queued_By_Ability(R.Queued_Ability_Counts);
    if (C->Cargo && C->Cargo->Has_Units()) C->Cargo->Get_Units()->Add_Quantities_By_Type(R.Cargo_Unit_Counts);
    R.Max_Plague_Level = std::max<int32_t>(R.Max_Plague_Level, C->Plague_Level);
    // A colony whose type is not found among 1 to Colony_Type_Count still counts in all other
    // figures, just not under a type.
    const int32_t Type = Find_Colony_Type(C->Colony_Type);
    if (Type >= 1 && Type <= Colony_Type_Count) {
      ++R.Colony_Type_Counts[Type];
      Add_To(R.Colony_Type_Facilities[Type], C->Facilities ? C->Facilities->Get_Total_Count() : 0);
    }
    // This comes last because it may change the planet: the figures above are those from before
    // the resources are spent.
    if (Check_Depletion) Planet->Check_Resources_Depleted(true);
  }
  // Either 0 or 1, so the sum over an empire is the number of explored systems in which it has
  // colonies.
  if (R.Colony_Count > 0) R.System_Count = 1;
}

}  // namespace

void Get_Colony_Statistics(TSystem& System, uint8_t Empire, bool Check_Depletion, TColony_Statistics& R) {
  TAbilities_Snapshot Taken;
  Colony_Statistics_Of(System, Empire, Check_Depletion, R, Taken);
}

void Get_Planet_Statistics(TSystem& System, uint8_t Empire, TPlanet_Statistics& P) {
  P = TPlanet_Statistics{};
  P.Empire = Empire;
  // Set even when the system has no planets, unlike the colony figure of the same name; summed
  // over an empire it gives the number of systems explored.
  P.System_Count = 1;
  const TEmpire* E = Empire_Record(Empire);
  TWordList Ids;
  System.Get_Planets(Ids, true);
  for (TSpace_Object* Planet : Space_Object_List().Objects(Ids)) {
    ++P.Planet_Count;
    const auto Surface = static_cast<uint8_t>(Planet->Get_Surface());
    const auto Atmosphere = static_cast<uint8_t>(Planet->Get_Atmosphere());
    // Without an empire record nothing can be colonized, and only Planet_Count grows.
    if (!E || !E->Can_Colonize(Surface, Atmosphere)) continue;
    // This includes the empire's own colonies, which go into none of the groups below, so it can
    // be larger than free, enemy, treaty and other together.
    ++P.Colonizable_Count;
    // Owner 0 means free to take, whether the planet has no colony or a colony without an owner.
    const uint8_t Owner = Planet->Is_Colonized() ? Planet->Get_Owner() : 0;
    if (Owner == 0) {
      ++P.Colonizable_Free;
      if (E->Can_Breathe(Atmosphere)) ++P.Colonizable_Free_Breathable;
    } else if (Owner == Empire) {
      // the empire's own colony
    } else if (E->Politics && E->Politics->Is_Enemy(Owner)) {
      // Enemies are tested before treaties, so an owner that met both tests would count here only.
      // With no politics record, each foreign owner falls through to Colonizable_Other.
      ++P.Colonizable_Enemy;
    } else if (E->Politics && E->Politics->Has_Treaty(Owner)) {
      ++P.Colonizable_Treaty;
    } else {
      ++P.Colonizable_Other;
    }
  }
}

void Get_Military_Counts(TSystem& System, uint8_t Empire, TMilitary_Counts& M) {
  M = TMilitary_Counts{};
  M.Empire = Empire;
  TWordList Ids;
  System.Get_Empire_Vehicles_In_System(Empire, Ids);
  for (TSpace_Object* X : Space_Object_List().Objects(Ids)) {
    if (X->Counts_As_Ship()) {
      ++M.Ship_Count;
    } else if (X->Is_Group()) {
      // A group counts by the units in it, not as one: a ship and a group of 12 give Ship_Count 1
      // and Unit_Count 12. Fleet_Count is not set here, since fleets are counted for the whole
      // empire.
      if (const TUnit_List* Units = X->Get_Units()) Add_To(M.Unit_Count, Units->Get_Total_Quantity());
    }
  }
}

void Get_Construction_Totals(TSystem& System, uint8_t Empire, TConstruction_Totals& T) {
  Construction_Totals_Over(Empire, System.Index, T);
}

void Get_Sector_Summary(TSystem& System, TSector_Summaries& S) {
  const uint8_t Viewer = Current_Player;
  // The cap keeps the owner numbers inside the arrays. Entries above it are neither cleared nor
  // counted, so readers should stop at the same limit.
  const int32_t Owners = std::min<int32_t>(Empire_Count, Max_Empires);
  for (TSector_Summary& Entry : S) {
    Entry.Top_Stellar_Object = nullptr;
    Entry.Stellar_Count = 0;
    Entry.Top_Vehicle = nullptr;
    Entry.Owner_Count = 0;
    for (int32_t O = 1; O <= Owners; ++O) {
      Entry.Owner_Present[O] = false;
      Entry.Owner_Object_Counts[O] = 0;
    }
  }
  TWordList Ids;
  System.Get_Object_Ids(Ids);
  for (TSpace_Object* X : Space_Object_List().Objects(Ids)) {
    // The sector is used as an index into S, so this test has to come before the entry is taken.
    if (X->System != System.Index || X->Sector > Last_Sector) continue;
    TSector_Summary& Entry = S[X->Sector];
    if (X->Is_Stellar_Object()) {
      // Stellar objects go by detection and the rest by visibility, each for the current player.
      // Stellar objects never reach the owner counts below.
      if (!X->Is_Detected_By(Viewer)) continue;
      ++Entry.Stellar_Count;
      // On equal sizes the object found first stays on top.
      if (!Entry.Top_Stellar_Object || Entry.Top_Stellar_Object->Get_Stellar_Size() < X->Get_Stellar_Size())
        Entry.Top_Stellar_Object = X;
      continue;
    }
    if (!X->Is_Visible_To(Viewer)) continue;
    const uint8_t O = X->Get_Owner();
    // An object without a valid owner can still become the top vehicle but counts for nobody.
    const bool Counted = O >= 1 && O <= Owners;
    if (Counted) ++Entry.Owner_Object_Counts[O];
    const TSpace_Object* Top = Entry.Top_Vehicle;
    if (!Top || (!X->Is_Unit_Group() && Top->Is_Unit_Group()) || Top->Get_Tonnage() < X->Get_Tonnage())
      Entry.Top_Vehicle = X;
    // Each owner raises Owner_Count once: visible objects of owners 2, 2 and 5 give Owner_Count 2
    // and Owner_Object_Counts 2 for owner 2.
    if (Counted && !Entry.Owner_Present[O]) {
      ++Entry.Owner_Count;
      Entry.Owner_Present[O] = true;
    }
  }
}

void Get_Empire_Combat_Modifiers(TSystem& System, TCombat_Modifiers& M) {
  // The system's own modifiers are the base for every empire, and each empire's objects add to its
  // entry alone. With a base of 5 and an object of empire 3 giving 10, empire 3 gets 15 and the
  // others stay at 5.
  const TAbilities_Base& Own = System.Inherent_Abilities;
  M.Combat.fill(Own.Get_System_Combat_Modifier());
  M.Damage.fill(Own.Get_System_Damage_Modifier());
  M.Shield.fill(Own.Get_System_Shield_Modifier());
  TWordList Ids;
  System.Get_Object_Ids(Ids);
  for (TSpace_Object* X : Space_Object_List().Objects(Ids)) {
    const uint8_t O = X->Get_Owner();
    // The owner is used as an index below, so objects without an owner must be dropped here.
    if (!X->Is_In_System(System.Index) || O < 1 || O > Max_Empires) continue;
    const TAbilities_Base* Abilities = Colony_Or_Own_Abilities(*X);
    if (!Abilities) continue;
    Add_To(M.Combat[O], Abilities->Get_System_Combat_Modifier());
    Add_To(M.Damage[O], Abilities->Get_System_Damage_Modifier());
    Add_To(M.Shield[O], Abilities->Get_System_Shield_Modifier());
  }
}

void Get_Sector_Combat_Effects(TSystem& System, uint8_t Sector, int32_t& Sensor_Interference,
                               int32_t& Shield_Disruption) {
  // Both results start from the system's own values, overwriting what the caller passed. The
  // objects in the sector then add theirs, whoever owns them.
  Sensor_Interference = System.Inherent_Abilities.Get_Sensor_Interference();
  Shield_Disruption = System.Inherent_Abilities.Get_Shield_Disruption();
  for (TSpace_Object* X : Space_Object_List().Objects_At(System.Index, Sector)) {
    if (const TAbilities_Base* Abilities = X->Get_Abilities()) {
      Add_To(Sensor_Interference, Abilities->Get_Sensor_Interference());
      Add_To(Shield_Disruption, Abilities->Get_Shield_Disruption());
    }
  }
}

int32_t Get_Objects_Sector_Damage(TSystem& System, uint8_t Sector) {
  const TSpace_Object_List& Registry = Space_Object_List();
  int32_t Total = 0;
  // When a reporting object does damage here, the short way below would miss it, so every object
  // in the sector is asked.
  if (Registry.Has_Reported_Sector_Damage_At(System.Index, Sector)) {
    for (TSpace_Object* X : Registry.Objects_At(System.Index, Sector)) Add_To(Total, X->Get_Own_Sector_Damage());
    return Total;
  }
  // Every step asks this of the sector ahead, where ships crowd: those that
  // report their sight changes tell the registry whether they do damage, so
  // only the others are asked (the rest add 0).
  static std::vector<uint16_t> Cells;
  // The list is static so that its storage is kept between calls. It is shared by all calls, so
  // nothing in the loop below may lead back into this function.
  Registry.Get_Unreported_Cells_At(System.Index, Sector, Cells);
  for (const uint16_t Id : Cells) Add_To(Total, Registry.Get_Object(Id)->Get_Own_Sector_Damage());
  return Total;
}

int32_t Get_Sector_Damage_At(TSystem& System, uint8_t Sector) {
  int32_t Total = Get_Objects_Sector_Damage(System, Sector);
  // The system's inherent damage applies in each of its sectors and is not part of the objects'
  // sum.
  Add_To(Total, System.Inherent_Abilities.Get_Sector_Damage());
  return Total;
}

int32_t Get_Custom_Group_Tonnage_At(TSystem& System, uint8_t Sector, int32_t Custom_Group) {
  int32_t Total = 0;
  for (TSpace_Object* X : Space_Object_List().Objects_At(System.Index, Sector)) {
    // Mothballed objects and those without a design add nothing; ownership is not looked at.
    if (X->Is_Mothballed()) continue;
    const TVehicle_Design* Design = X->Get_Design();
    if (!Design) continue;
    int32_t Tonnage = 0;
    int32_t Count = 0;
    Design->Get_Custom_Group_Tonnage(Custom_Group, Tonnage, Count);
    Add_To(Total, Tonnage);
  }
  return Total;
}

int32_t Get_Repair_Capacity_At(TSystem& System, uint8_t Empire, uint8_t Sector) {
  int32_t Total = 0;
  TWordList Ids;
  System.Get_Empire_Objects_In_Sector(Sector, Empire, Ids);
  for (TSpace_Object* X : Space_Object_List().Objects(Ids)) {
    // Own and colony repair are both added here, whereas Colony_Or_Own_Abilities would give only
    // the colony's.
    if (const TAbilities_Base* Own = X->Get_Abilities()) Add_To(Total, Own->Get_Component_Repair());
    if (const TPlanet_Owner* Colony = X->Get_Planet_Owner())
      if (Colony->Abilities) Add_To(Total, Colony->Abilities->Get_Component_Repair());
  }
  return Total;
}

int32_t Get_Max_Resource_Reclamation(TSystem& System, uint8_t Empire, uint8_t Sector) {
  int32_t Best = 0;
  TWordList Ids;
  System.Get_Empire_Objects_In_Sector(Sector, Empire, Ids);
  for (TSpace_Object* X : Space_Object_List().Objects(Ids))
    if (const TAbilities_Base* Abilities = Colony_Or_Own_Abilities(*X))
      Best = std::max(Best, Abilities->Get_Resource_Reclamation());
  return Best;
}

int32_t Get_Scrap_Return_Percent(TSpace_Object& Planet) {
  // The setting is the floor: with 30 set, a reclamation of 50 returns 50 and one of 20 returns
  // 30. It also stands alone when the planet's system is not found.
  int32_t Percent = Current_Game_Settings().Scrap_Facility_Percent_Returned;
  if (TSystem* System = System_List().Get_System(Planet.System))
    Percent = std::max(Percent, Get_Max_Resource_Reclamation(*System, Planet.Get_Owner(), Planet.Sector));
  return Percent;
}

// --- all systems ----------------------------------------------------------------------------------------

namespace {

// An empire's running totals over the systems it explored.
struct TEmpire_Figures_Sum {
  bool Needs_Spaceports = false;
  uint8_t Home = 0;
  int64_t Best = 0;  // raw production of the best system so far
};

TEmpire_Figures_Sum Start_Empire_Figures(uint8_t Empire, TColony_Statistics& T) {
  // Clears the totals, so it has to run before the first system is added. Without an empire record
  // there is no spaceport rule and the home system is 0, which matches no system number.
  T = TColony_Statistics{};
  T.Empire = Empire;
  const TEmpire* E = Empire_Record(Empire);
  TEmpire_Figures_Sum Sum;
  Sum.Needs_Spaceports = E && E->Race_Traits && E->Race_Traits->Needs_Spaceports();
  Sum.Home = E ? E->Home_System : 0;
  return Sum;
}

// Adds the figures R of system Y. A system without a colony of the empire
// adds nothing.
void Add_System_Figures(TColony_Statistics& T, TEmpire_Figures_Sum& Sum, int32_t Y, const TColony_Statistics& R) {
  const TGame_Settings& Settings = Current_Game_Settings();
  T.System_Count = static_cast<uint8_t>(T.System_Count + R.System_Count);
  T.Colony_Count = static_cast<uint16_t>(T.Colony_Count + R.Colony_Count);
  T.Besieged_Colony_Count = static_cast<uint16_t>(T.Besieged_Colony_Count + R.Besieged_Colony_Count);
  Add_To(T.Population, R.Population);
  for (int32_t K = 1; K <= Colony_Mood_Count; ++K)
    T.Mood_Counts[K] = static_cast<uint16_t>(T.Mood_Counts[K] + R.Mood_Counts[K]);
  // Storage is added before the spaceport rule and is not subject to it: a system cut off from
  // income still stores.
  for (int32_t K = 1; K <= Point_Kind_Count; ++K) Add_To(T.Storage[K], R.Storage[K]);
  for (int32_t K = 1; K <= Colony_Type_Count; ++K) {
    T.Colony_Type_Counts[K] = static_cast<uint16_t>(T.Colony_Type_Counts[K] + R.Colony_Type_Counts[K]);
    Add_To(T.Colony_Type_Facilities[K], R.Colony_Type_Facilities[K]);
  }

  // A race that needs spaceports draws nothing from a system without one,
  // except a share of its home system's production.
  int64_t Raw = 0;
  const bool Without_Spaceport = R.Facility_Ability_Counts[Spaceport_Ability] == 0 && Sum.Needs_Spaceports;
  if (!Without_Spaceport || Y == Sum.Home) {
    for (int32_t K = 1; K <= Point_Kind_Count; ++K) {
      // The modifier belongs to this one system, so it is applied before the sum. If production is
      // 200, the modifier 10 and the no-spaceport share 25, the home system gives 220 and then 55;
      // with a spaceport it gives the full 220.
      int32_t V = With_Generation_Modifier(R.Production[K], R.Generation_Modifier[K]);
      if (Without_Spaceport)
        V = Clamp_To_Int32(
            Truncate_To_Int(static_cast<double>(V) * Settings.Home_System_Percentage_Value_With_No_Spaceport / 100));
      Add_To(T.Production[K], V);
      // Raw leaves out both the modifier and the home share, so the best system is judged on plain
      // production over all kinds. It is 64 bits wide because five int32 values may not fit in 32.
      Raw += R.Production[K];
    }
  }
  // A tie keeps the lower system number, since systems are added in rising order. A system that is
  // cut off and not the home has Raw 0 and cannot win.
  if (Raw > Sum.Best) {
    Sum.Best = Raw;
    T.Best_System = static_cast<uint8_t>(Y);
  }
  // The worst level anywhere in the empire, not a sum.
  T.Max_Plague_Level = std::max(T.Max_Plague_Level, R.Max_Plague_Level);
  // The size of the facility counts bounds both arrays, so the queued counts must be at least as
  // long. Entry 0 is not used.
  for (size_t A = 1; A < T.Facility_Ability_Counts.size(); ++A) {
    Add_To(T.Facility_Ability_Counts[A], R.Facility_Ability_Counts[A]);
    Add_To(T.Queued_Ability_Counts[A], R.Queued_Ability_Counts[A]);
  }
  for (int32_t K = 1; K <= Vehicle_Type_Count; ++K) Add_To(T.Cargo_Unit_Counts[K], R.Cargo_Unit_Counts[K]);
}

// The minimum figures, and the home system for best when none produced.
void Finish_Empire_Figures(TColony_Statistics& T, const TEmpire_Figures_Sum& Sum) {
  const TGame_Settings& Settings = Current_Game_Settings();
  // The minimum replaces only a production of exactly 0: with a minimum of 10, a production of 3
  // stays 3. Kinds 4 and 5 have none.
  if (T.Production[1] == 0) T.Production[1] = Settings.Minimum_Empire_Minerals_Generation;
  if (T.Production[2] == 0) T.Production[2] = Settings.Minimum_Empire_Organics_Generation;
  if (T.Production[3] == 0) T.Production[3] = Settings.Minimum_Empire_Radioactives_Generation;
  // Added in every case, not only at 0, so this step may run just once per empire. For kinds 4 and
  // 5 it is the whole storage.
  for (int32_t K = 1; K <= Point_Kind_Count; ++K) Add_To(T.Storage[K], Settings.Minimum_Empire_Point_Storage);
  if (T.Best_System == 0) T.Best_System = Sum.Home;
}

// The figures Get gives of each system the empire has explored, handed to
// Add with the system's number: a figure of the whole empire is their sum.
template <class TFigures, class TGet, class TAdd>
void Sum_Over_Explored_Systems(TSystem_List& Systems, uint8_t Empire, TGet Get, TAdd Add) {
  // System numbers start at 1 and run up to and including Count.
  for (int32_t Y = 1; Y <= Systems.Count(); ++Y) {
    TSystem& System = *Systems.Get_System(Y);
    if (!System.Is_Explored_By(Empire)) continue;
    TFigures R;
    Get(System, R);
    Add(Y, R);
  }
}

}  // namespace

void Get_Empire_Statistics(TSystem_List& Systems, uint8_t Empire, bool Check_Depletion, TColony_Statistics& T) {
  TEmpire_Figures_Sum Sum = Start_Empire_Figures(Empire, T);
  // One snapshot serves the whole walk, so its storage is not set up anew for each system.
  TAbilities_Snapshot Taken;
  Sum_Over_Explored_Systems<TColony_Statistics>(
      Systems, Empire,
      [&](TSystem& System, TColony_Statistics& R) { Colony_Statistics_Of(System, Empire, Check_Depletion, R, Taken); },
      [&](int32_t Y, const TColony_Statistics& R) { Add_System_Figures(T, Sum, Y, R); });
  Finish_Empire_Figures(T, Sum);
}

void Get_Empires_Statistics(TSystem_List& Systems, const std::array<bool, Max_Empires + 1>& Wanted,
                            std::array<TColony_Statistics, Max_Empires + 1>& All) {
  // Each wanted empire has its own running sum, because the best system and the spaceport rule are
  // per empire while the systems are walked once.
  std::array<TEmpire_Figures_Sum, Max_Empires + 1> Sums{};
  for (uint8_t P = 1; P <= Max_Empires; ++P)
    if (Wanted[P]) Sums[P] = Start_Empire_Figures(P, All[P]);
  TEmpire_Flags Owners{};
  TColony_Statistics R;
  TAbilities_Snapshot Taken;
  for (int32_t Y = 1; Y <= Systems.Count(); ++Y) {
    TSystem& System = *Systems.Get_System(Y);
    // Owners counts from 0 and Wanted from 1, hence the P - 1 below. Passing over systems without
    // a colony leaves the result the same, since their figures are all 0.
    System.Get_Colony_Owners(Owners);
    for (uint8_t P = 1; P <= Max_Empires; ++P) {
      // Only systems with colonies of the empire add anything.
      if (!Wanted[P] || !Owners[P - 1u] || !System.Is_Explored_By(P)) continue;
      Colony_Statistics_Of(System, P, false, R, Taken);
      Add_System_Figures(All[P], Sums[P], Y, R);
    }
  }
  for (uint8_t P = 1; P <= Max_Empires; ++P)
    if (Wanted[P]) Finish_Empire_Figures(All[P], Sums[P]);
}

void Get_Empire_Planet_Statistics(TSystem_List& Systems, uint8_t Empire, TPlanet_Statistics& P) {
  P = TPlanet_Statistics{};
  P.Empire = Empire;
  Sum_Over_Explored_Systems<TPlanet_Statistics>(
      Systems, Empire, [Empire](TSystem& System, TPlanet_Statistics& R) { Get_Planet_Statistics(System, Empire, R); },
      [&P](int32_t, const TPlanet_Statistics& R) {
    Add_To(P.System_Count, R.System_Count);
    Add_To(P.Planet_Count, R.Planet_Count);
    Add_To(P.Colonizable_Count, R.Colonizable_Count);
    Add_To(P.Colonizable_Enemy, R.Colonizable_Enemy);
    Add_To(P.Colonizable_Treaty, R.Colonizable_Treaty);
    Add_To(P.Colonizable_Other, R.Colonizable_Other);
    Add_To(P.Colonizable_Free, R.Colonizable_Free);
    Add_To(P.Colonizable_Free_Breathable, R.Colonizable_Free_Breathable);
  });
}

void Get_Empire_Military_Totals(TSystem_List& Systems, uint8_t Empire, TMilitary_Counts& M) {
  M = TMilitary_Counts{};
  M.Empire = Empire;
  const TEmpire* E = Empire_Record(Empire);
  // Taken once from the empire's record; the per-system Fleet_Count added below is 0, so no fleet
  // is counted twice.
  if (E && E->Fleets) M.Fleet_Count = E->Fleets->Count_Active_Fleets();
  Sum_Over_Explored_Systems<TMilitary_Counts>(
      Systems, Empire, [Empire](TSystem& System, TMilitary_Counts& R) { Get_Military_Counts(System, Empire, R); },
      [&M](int32_t, const TMilitary_Counts& R) {
    Add_To(M.Ship_Count, R.Ship_Count);
    Add_To(M.Unit_Count, R.Unit_Count);
    Add_To(M.Fleet_Count, R.Fleet_Count);
  });
}

void Get_Empire_Construction_Totals(uint8_t Empire, TConstruction_Totals& T) { Construction_Totals_Over(Empire, 0, T); }

void Get_Empire_Colony_Spending(TSystem_List& Systems, uint8_t Empire, TResource_Amounts& Amounts) {
  // Only queues held by colony records are summed, so ships with queues are left out, unlike in
  // the construction totals. Amounts is written once, at the end.
  TResource_Cost Total;
  TWordList Ids;
  Systems.Get_Empire_Colonies(Empire, Ids);
  for (TSpace_Object* X : Space_Object_List().Objects(Ids)) {
    const TPlanet_Owner* Colony = X->Get_Planet_Owner();
    if (Colony && Colony->Construction_Queue) Total.Add_Amounts(Colony->Construction_Queue->Get_Spending_This_Turn());
  }
  Total.Get_Amounts(Amounts);
}
