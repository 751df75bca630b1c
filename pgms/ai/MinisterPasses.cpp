/*
 * Builds a picture of the galaxy for one empire and runs its ministers over it. Run_Orders_Pass
 * loads the scripts, gathers statistics, builds the shared working lists, works out income and
 * scores, then runs the ministers that give orders, and leaves the lists in place.
 * Run_Construction_Pass reuses those lists if they belong to the same player, otherwise builds its
 * own, runs its ministers and frees the lists. There is one slot for the lists, so a build for one
 * empire discards another's. Statistics must be filled before a build, because jump distances
 * start from the best system found there.
 */
#include "ai/MinisterPasses.h"

#include <algorithm>
#include <unordered_set>

#include "ai/AIColonizationMinister.h"
#include "ai/AIDesignCreation.h"
#include "ai/AIEnemyDesignAnalysis.h"
#include "ai/AIEnemyLocations.h"
#include "ai/AIFleetsMinister.h"
#include "ai/AIPatrolMinisters.h"
#include "ai/AIPoliticsMinister.h"
#include "ai/AIPoliticsScripts.h"
#include "ai/AIPurchasing.h"
#include "ai/AIResearchMinisters.h"
#include "ai/AIStellarMinister.h"
#include "ai/AISupplyMinisters.h"
#include "ai/AITransportMinisters.h"
#include "ai/AIUnitMinisters.h"
#include "ai/AIStrengthMemo.h"
#include "ai/AIScripts.h"
#include "ai/AITables.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/PlanetOwner.h"
#include "empires/VictoryConditions.h"
#include "foundation/Abilities.h"
#include "foundation/AbilityAggregators.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

int32_t AI_Unit_Reserve_Percent = 0;

namespace {

// Owns the one working set of the program. It is a static inside a function, so it is constructed
// on first use. AI_Working_Lists hands out a plain pointer to the set, which dangles after
// Free_Working_Lists or a new build, so callers should ask again instead of keeping it.
std::unique_ptr<TAI_Working_Lists>& Current_Lists() {
  static std::unique_ptr<TAI_Working_Lists> Lists;
  return Lists;
}

// Tests a range, so it depends on the seek orders standing next to each other in the order
// enumeration; an order inserted between the two ends would count as a seek too.
bool Is_Seek_Op(uint8_t Op) { return Op >= Order_Seek_To && Op <= Order_Minister_Seek_After; }

// Order lists count from 1. An object without an order list and one with an empty list both give
// nullptr.
const TOrder* First_Order(TSpace_Object& Object) {
  TOrders_List* Orders = Object.Get_Orders();
  return Orders && Orders->Count() > 0 ? Orders->Get_Order(1) : nullptr;
}

// Design type as the frontier test counts it: the rock, ice and gas colony
// ships are one kind.
uint16_t Frontier_Type(uint16_t Type) { return Type == 10 || Type == 11 ? 9 : Type; }

// Relies on the numeric order of the treaty constants: whatever stands at or below Treaty_None is
// hostile here, not war alone.
bool Is_Enemy_Treaty(uint8_t Treaty) { return Treaty <= Treaty_None; }

using TVehicle_Counts = std::array<std::array<uint16_t, Design_Type_Count + 1>, 2>;

// Adds an object of the empire to the counts per AI design type: mode 0
// (Counts [0]) counts each unit of a unit group, mode 1 (Counts [1]) each
// group once; units carried as cargo count in both.
void Count_Vehicle_By_Type(TSpace_Object& Object, TVehicle_Counts& Counts) {
  // Types outside 1 to Design_Type_Count, such as the 0 of a design without a type, are dropped,
  // which also keeps the index inside the array. Slot 0 stays 0.
  auto Add = [&Counts](int32_t Mode, uint16_t Type, int32_t Amount) {
    if (Type >= 1 && Type <= Design_Type_Count)
      Counts[Mode][Type] = static_cast<uint16_t>(Counts[Mode][Type] + static_cast<uint16_t>(Amount));
  };
  auto Add_Units = [&Add](int32_t Mode, const TUnit_List* Units) {
    if (!Units) return;
    for (int32_t I = 1; I <= Units->Count(); ++I)
      if (const TUnit* Unit = Units->Get_Unit(I)) Add(Mode, Unit->Get_Design_Type_Id(), Unit->Get_Quantity());
  };
  // A group holding stacks of 12 and 5 units of one type adds 17 to that type in mode 0, but a
  // single 1 in mode 1, under the group's own type. The early return keeps the group from being
  // counted again as a ship below.
  if (Object.Is_Unit_Group()) {
    Add_Units(0, Object.Get_Units());
    Add(1, Object.Get_Design_Type_Id(), 1);
    return;
  }
  const uint16_t Type = Object.Get_Design_Type_Id();
  TCargo* Cargo = Object.Get_Cargo();
  const TUnit_List* Carried = Cargo ? Cargo->Get_Units() : nullptr;
  // The object itself counts once in both modes, and so does its cargo by quantity: a ship
  // carrying 10 fighters adds 1 to its own type and 10 to the fighters' type in each mode.
  for (int32_t Mode = 0; Mode <= 1; ++Mode) {
    Add(Mode, Type, 1);
    Add_Units(Mode, Carried);
  }
}

// Counts afresh through the empire's own objects, for a construction pass that reuses existing
// lists. Build_Working_Lists reaches the same counts during its walk over the registry, so both
// must go through Count_Vehicle_By_Type.
void Count_Vehicles_By_Type(uint8_t Player, TVehicle_Counts& Counts) {
  for (auto& Mode : Counts) Mode.fill(0);
  std::vector<TSpace_Object*> Own;
  Space_Object_List().Get_Empire_Objects(Player, Own);
  for (TSpace_Object* Object : Own) Count_Vehicle_By_Type(*Object, Counts);
}

// Jumps from the empire's main system, each system's searched once per list
// build (the warp network does not change while the lists are built).
class TJumps_From_Main {
public:
  // Known has one slot more than there are systems because system numbers start at 1. A
  // Best_System of 0 means none was found, and the home system takes its place.
  explicit TJumps_From_Main(const TMinisters& M)
      : Main(M.Statistics.Best_System), Known(static_cast<size_t>(System_List().Count()) + 1, -1) {
    if (Main == 0 && M.Get_Owner()) Main = M.Get_Owner()->Home_System;
  }
  uint16_t operator()(uint8_t System) {
    // A number beyond the table is answered without being stored. For the others the cast to 16
    // bits keeps a stored answer at 0 or above, so it can't be mistaken for the -1 that means not
    // asked yet.
    if (System >= Known.size()) return static_cast<uint16_t>(System_List().Get_Jump_Count(Main, System));
    int32_t& Jumps = Known[System];
    if (Jumps < 0) Jumps = static_cast<uint16_t>(System_List().Get_Jump_Count(Main, System));
    return static_cast<uint16_t>(Jumps);
  }

private:
  uint8_t Main;
  std::vector<int32_t> Known;  // by system; -1 not asked yet
};

// Both parts are bytes, so two different places can't share a key: system 3, sector 7 gives 3 *
// 256 + 7 = 775.
uint32_t Place_Key(uint8_t System, uint8_t Sector) { return System * 256u + Sector; }

// How many cells ahead the walk over every object asks for the next ones.
constexpr int32_t Prefetch_Distance = 8;

// The system's claim list reaches the empire and says it does not claim it.
bool Claim_Known_Unset(const TSystem& System, uint8_t Player) {
  return Player >= 1 && System.Claimed_By.Get_Size() >= Player && !System.Claimed_By.Get_Bit(Player - 1);
}

// Strength of the objects in a sector that one empire does not own, added
// up in registry order like a walk over the whole registry.
double Foreign_Strength_At(TAI_Strength_Memo& Strengths, uint8_t Player, uint8_t System, uint8_t Sector) {
  double Sum = 0.0;
  for (TSpace_Object* Object : Space_Object_List().Objects_At(System, Sector))
    if (Object->Get_Owner() != Player) Sum += Strengths.Get(*Object);
  return Sum;
}

// Computes one key per planet before sorting, so that the costly lookups run once per planet and
// not once per comparison, then refills the list from the sorted keys. Ids whose object no longer
// exists get no key and so drop out.
void Order_Colonisation_List(const TMinisters& M, uint8_t Player, TAI_Working_Lists& L, TJumps_From_Main& Jumps) {
  const TEmpire* Empire = M.Get_Owner();
  const TEmpire_Politics* Politics = Empire ? Empire->Politics.get() : nullptr;
  // Enemy empires present, counted once per system.
  std::vector<int32_t> Enemies_In(static_cast<size_t>(System_List().Count()) + 1, -1);
  // -1 marks a system not counted yet, so 0 can be stored as a real answer. An unknown system or
  // an empire without politics gives 0 and leaves the table alone.
  auto Enemy_Present = [&](uint8_t System) -> int32_t {
    TSystem* S = System_List().Get_System(System);
    if (!S || !Politics) return 0;
    int32_t& N = Enemies_In[System];
    if (N >= 0) return N;
    TEmpire_Flags Here{};
    S->Get_Present_Empires(Here, false);
    N = 0;
    for (int32_t E = 1; E <= Max_Empires; ++E)
      if (E != Player && Here[static_cast<size_t>(E - 1)] && Politics->Is_Enemy(E)) ++N;
    return N;
  };
  struct TKey {
    uint16_t Id;
    int32_t Presence, Jumps, Ruins, Breathes, Size;
    double Resources;
  };
  std::vector<TKey> Keys;
  for (int32_t I = 1; I <= L.AI_Colonisation_List.Count(); ++I) {
    const uint16_t Id = L.AI_Colonisation_List.Get(I);
    TSpace_Object* Planet = Space_Object_List().Get_Object(Id);
    if (!Planet) continue;
    TKey K{Id, 0, 0, 0, 0, 0, 0.0};
    // Enemies in the planet's own system weigh five times those one warp away. Two enemy empires
    // here and one in a neighbouring system give 5 * 2 + 1 = 11. A neighbour reached by two warp
    // points is added twice.
    K.Presence = 5 * Enemy_Present(Planet->System);
    if (TSystem* S = System_List().Get_System(Planet->System))
      for (int32_t W = 1; W <= S->Get_Warp_Point_Count(); ++W) K.Presence += Enemy_Present(S->Get_Warp_Destination(W));
    K.Jumps = Jumps(Planet->System);
    if (const TAbilities_Base* A = Planet->Get_Abilities())
      K.Ruins = A->Get_Ancient_Ruins() > 0 || A->Get_Ancient_Ruins_Unique() > 0 ? 1 : 0;
    K.Breathes = Empire && Empire->Can_Breathe(static_cast<uint8_t>(Planet->Get_Atmosphere())) ? 1 : 0;
    K.Size = Planet->Get_Stellar_Size();
    K.Resources = Planet->Get_Total_Resource_Value();
    Keys.push_back(K);
  }
  // The keys rank strictly one after another: few enemies, then few jumps, then ruins, breathable
  // air, size and resources. A planet with ruins three jumps away still comes after a plain one
  // two jumps away if enemy presence is equal. Complete ties keep the order of the survey.
  std::stable_sort(Keys.begin(), Keys.end(), [](const TKey& A, const TKey& B) {
    if (A.Presence != B.Presence) return A.Presence < B.Presence;
    if (A.Jumps != B.Jumps) return A.Jumps < B.Jumps;
    if (A.Ruins != B.Ruins) return A.Ruins > B.Ruins;
    if (A.Breathes != B.Breathes) return A.Breathes > B.Breathes;
    if (A.Size != B.Size) return A.Size > B.Size;
    return A.Resources > B.Resources;
  });
  L.AI_Colonisation_List.Clear();
  for (const TKey& K : Keys) L.AI_Colonisation_List.Add(K.Id);
}

// The empire's speech, settings and fleet scripts. The loaders skip a file
// that is loaded already, so a pass of another empire gets its own.
void Load_Empire_Scripts(const TMinisters& M) {
  Load_AI_Speech(M.Get_Speech_File());
  Load_AI_Settings(M.Get_Settings_File());
  Load_AI_Fleet_Settings(M.Get_Fleets_File(), M.Get_Player_Number());
}

// Reads whatever settings are loaded at the moment, so Load_Empire_Scripts must have run for this
// empire first; otherwise another empire's options would be copied. Without settings or an options
// object nothing changes.
void Copy_Script_Options(TEmpire& Empire) {
  const TAI_Settings* Settings = AI_Settings();
  if (!Settings || !Empire.Options) return;
  Empire.Options->Avoid_Minefields = Settings->Ships_Avoid_Minefields;
  Empire.Options->Avoid_Restricted_Systems = Settings->Ships_Avoid_Restricted_Systems;
  Empire.Options->Clear_Orders_On_Enemy = Settings->Clear_Orders_On_Enemy;
  Empire.Options->Clear_Orders_On_Other_Empire = Settings->Clear_Orders_On_All;
}

}  // namespace

TAI_Working_Lists* AI_Working_Lists() { return Current_Lists().get(); }

std::vector<int32_t> Construction_Pass_Minister_Numbers(int32_t Date) {
  std::vector<int32_t> Numbers{Minister_Design, Minister_Expenses, Minister_Production_Output, Minister_Research,
                               Minister_Intelligence};
  // On date 20 the list has seven entries and facilities come last. On date 21 it has eight, with
  // facilities also running ahead of the ships and so getting the first turn in that part of the
  // list.
  if (Date % 5 > 0) Numbers.push_back(Minister_Facility_Construction);
  Numbers.push_back(Minister_Ship_Construction);
  Numbers.push_back(Minister_Facility_Construction);
  return Numbers;
}

std::vector<int32_t> Orders_Pass_Minister_Numbers() {
  return {Minister_Politics,         Minister_Troops,   Minister_Transports,
          Minister_Colonization,     Minister_Space_Yard_Ships, Minister_Carriers,
          Minister_Mines_Satellites_Drones, Minister_Fleets, Minister_Defense,
          Minister_Attack,           Minister_Exploration, Minister_Patrol,
          Minister_Resupply,         Minister_Repair,   Minister_Scrap,
          Minister_Retrofit,         Minister_Stellar_Manipulation};
}

// Checks neither the minister's switch nor Changes_Forbidden; both passes do so before calling.
void Run_Minister(uint8_t Player, int32_t Number) {
  switch (Number) {
    case Minister_Design: Run_Design_Minister(Player); break;
    case Minister_Ship_Construction: Run_Ship_Construction_Minister(Player); break;
    case Minister_Expenses: Run_Expenses_Minister(Player); break;
    case Minister_Production_Output: Run_Production_Output_Minister(Player); break;
    case Minister_Research: Run_Research_Minister(Player); break;
    case Minister_Intelligence: Run_Intelligence_Minister(Player); break;
    case Minister_Politics: Run_Politics_Minister(Player); break;
    case Minister_Repair: Run_Repair_Minister(Player); break;
    case Minister_Resupply: Run_Resupply_Minister(Player); break;
    case Minister_Scrap: Run_Scrap_Minister(Player); break;
    case Minister_Retrofit: Run_Retrofit_Minister(Player); break;
    case Minister_Facility_Construction: Run_Facility_Construction_Minister(Player); break;
    case Minister_Transports: Run_Transports_Minister(Player); break;
    case Minister_Carriers: Run_Carriers_Minister(Player); break;
    case Minister_Colonization: Run_Colonization_Minister(Player); break;
    case Minister_Attack: Run_Attack_Minister(Player); break;
    case Minister_Defense: Run_Defense_Minister(Player); break;
    case Minister_Exploration: Run_Exploration_Minister(Player); break;
    case Minister_Patrol: Run_Patrol_Minister(Player); break;
    case Minister_Mines_Satellites_Drones: Run_Mines_Satellites_Drones_Minister(Player); break;
    case Minister_Fleets: Run_Fleets_Minister(Player); break;
    case Minister_Stellar_Manipulation: Run_Stellar_Manipulation_Minister(Player); break;
    case Minister_Space_Yard_Ships: Run_Space_Yard_Ships_Minister(Player); break;
    case Minister_Troops: Run_Troops_Minister(Player); break;
    default: break;
  }
}

void TMinisters::Free_Working_Lists() { Current_Lists().reset(); }

// A neutral empire deals with its home system alone. Without an owner there is no limit.
bool TMinisters::Is_System_In_Scope(uint8_t System) const {
  if (!Owner || !Owner->Neutral) return true;
  return System == Owner->Home_System;
}

// Searches outward along the warp points, with Jumps as the depth left. At 0 the system itself is
// still tested but no neighbour; the falling count ends the recursion even where warp lines form a
// loop. An unknown system number counts as unclaimed.
bool TMinisters::Claimed_Within_Jumps(uint8_t Player, uint8_t System, int32_t Jumps) {
  TSystem* S = System_List().Get_System(System);
  if (!S) return false;
  if (S->Is_Claimed_By(Player)) return true;
  if (Jumps <= 0) return false;
  for (int32_t W = 1; W <= S->Get_Warp_Point_Count(); ++W)
    if (Claimed_Within_Jumps(Player, S->Get_Warp_Destination(W), Jumps - 1)) return true;
  return false;
}

// The plain build leaves Maintenance and Limit_Maintenance as they were and feeds no score tally.
void TMinisters::Build_Working_Lists() { Build_Working_Lists(false, nullptr); }

// Works in stages that depend on each other: one walk over the registry, then the frontier, then
// the planet survey, then the sorting. The old set is freed first and the new one is stored at the
// end, so AI_Working_Lists gives nullptr during the build and code called from here can't read the
// lists through it.
void TMinisters::Build_Working_Lists(bool Sum_Maintenance, TScore_Vehicle_Tally* Tally) {
  Free_Working_Lists();
  auto Lists = std::make_unique<TAI_Working_Lists>();
  TAI_Working_Lists& L = *Lists;
  const uint8_t Player = Get_Player_Number();
  L.Player = Player;
  L.Builder = this;
  TJumps_From_Main Jumps(*this);
  const int32_t System_Count = System_List().Count();
  // One row per system, with system 1 in row 0, and 21 columns so that a player number serves as
  // the index directly; column 0 stays unused.
  L.AI_Strength_Map.assign(static_cast<size_t>(std::max(System_Count, 0)), std::array<double, 21>{});
  Threat_Count = 0;
  AI_Colonisable_Count = 0;
  const bool Computer = Owner && Owner->Computer_Controlled;
  const TEmpire_Politics* Politics = Owner ? Owner->Politics.get() : nullptr;
  auto Treaty_With = [Politics](uint8_t Other) -> uint8_t {
    return Politics ? Politics->Get_Treaty(Other) : uint8_t{Treaty_Unknown};
  };
  // Turns game numbers into a cell and gives nullptr for system 0, player 0 or anything past the
  // end, so callers test the pointer instead of the range.
  auto Strength_Cell = [&L](uint8_t System, uint8_t Who) -> double* {
    if (System < 1 || System > L.AI_Strength_Map.size() || Who < 1 || Who > Max_Empires) return nullptr;
    return &L.AI_Strength_Map[System - 1u][Who];
  };

  // Which empires own colonies in each explored system.
  std::vector<TEmpire_Flags> Colony_Owners(static_cast<size_t>(System_Count) + 1);
  // Unexplored systems keep empty flags. The survey reads these flags to see who has already
  // settled near a free planet.
  for (int32_t S = 1; S <= System_Count; ++S) {
    TSystem* System = System_List().Get_System(S);
    if (System && System->Is_Explored_By(Player)) System->Get_Colony_Owners(Colony_Owners[static_cast<size_t>(S)]);
  }

  // Nothing below changes a design or a strength.
  TAI_Strength_Memo Strengths;
  const TShip_Ability_Memo Ship_Abilities;
  // The same walk counts the empire's vehicles and sorts the solid planets
  // by system for the survey below, each system's in registry order.
  for (auto& Mode : Vehicle_Type_Counts) Mode.fill(0);
  std::vector<std::vector<TSpace_Object*>> Solid_Planets(static_cast<size_t>(std::max(System_Count, 0)) + 1);
  // Nothing the walk changes (movement, seek orders) enters the maintenance
  // or the scores' vehicles.
  TEmpire_Maintenance_Sum Maintenance_Sum(Player);
  const TSpace_Object_List& Registry = Space_Object_List();
  const int32_t Cells = Registry.Count();
  for (int32_t Id = 1; Id <= Cells; ++Id) {
    // The walk reads every object of the galaxy, each in its own block:
    // asking for one a few cells ahead overlaps the waits.
    if (Id + Prefetch_Distance <= Cells)
      __builtin_prefetch(Registry.Get_Object(static_cast<uint16_t>(Id + Prefetch_Distance)));
    TSpace_Object* Object = Registry.Get_Object(static_cast<uint16_t>(Id));
    if (Object == nullptr) continue;
    const uint8_t Who = Object->Get_Owner();
    // The tally must see objects of all owners, so it comes before the tests that skip objects.
    if (Tally) Tally->Add(*Object, Who);
    if (Who == Player) {
      if (Sum_Maintenance) Maintenance_Sum.Add(*Object);
      Count_Vehicle_By_Type(*Object, Vehicle_Type_Counts);
    }
    // The range check protects the index. A planet whose system number is out of range is left out
    // of the survey altogether.
    if (Object->Is_Solid_Planet() && Object->System >= 1 && Object->System <= System_Count)
      Solid_Planets[Object->System].push_back(Object);
    // Asked once: a sighting below needs the same figure.
    const double Strength = Who != 0 ? Strengths.Get(*Object) : 0.0;
    // The extra 1 per object lets a presence show even where the strength is 0: two objects of
    // strength 0 and 40 make the cell 42. A cell of 0 thus belongs to an empire with no object
    // seen by this walk. Sight plays no part here.
    if (Who != 0)
      if (double* Cell = Strength_Cell(Object->System, Who)) *Cell += Strength + 1;
    // Planets leave the walk at this point; they were put into Solid_Planets above and are dealt
    // with in the survey.
    if (!Object->Can_Take_Orders() || Object->Is_Solid_Planet()) continue;
    if (Who == Player) {
      // A computer empire commands its whole fleet. For a human owner just the vehicles handed to
      // the ministers get into the list, so the ministers leave the others alone.
      const bool Controlled = Computer || Object->Get_Minister_Control();
      if (Controlled) L.AI_Controlled_Vehicles.Add(Object->Id);
      // Movement is restored for all of the empire's vehicles, commanded or not.
      Object->Restore_Movement();
      const TOrder* First = First_Order(*Object);
      // The first order decides for the whole queue: if it is a seek order, everything behind it
      // is dropped too and the vehicle is free for new orders. This has to happen before the
      // frontier and colonisation loops below, which read the queues that remain.
      if (Controlled && First && Is_Seek_Op(First->Op)) Object->Get_Orders()->Clear();
      continue;
    }
    TSystem* System = System_List().Get_System(Object->System);
    if (!System || !Is_System_In_Scope(Object->System)) continue;
    // The sight test is the dear one, and most objects stand in systems the
    // empire does not claim, which the claim list tells without it. Asking
    // the claim grows a list short of the empire, so it is asked as before then.
    if (Claim_Known_Unset(*System, Player) || !Object->Is_Visible_To(Player) || !Is_Enemy_Treaty(Treaty_With(Who)) ||
        !System->Is_Claimed_By(Player))
      continue;
    // The chance is asked last, so objects that fail the other tests never get this far. Moving it
    // up would shift the later random results to other objects.
    if (!AI_Level_Random_Chance(Player)) continue;
    const uint16_t Distance = Jumps(Object->System);
    // Strength was left at 0 for an ownerless object, so its real figure is fetched here.
    const double Seen = Who != 0 ? Strength : Strengths.Get(*Object);
    // Minefields go to a list of their own with their bare strength and don't raise Threat_Count.
    // Other sightings carry 1 extra, so an unarmed intruder still has a weight.
    if (Object->Get_Object_Type() == Object_Type_Mine_Field) {
      L.AI_Enemy_Minefields.Add_Sighting(Object->System, Object->Sector, Seen, 0, Who, Distance, Object->Id);
    } else {
      L.AI_Enemy_Sightings.Add_Sighting(Object->System, Object->Sector, Seen + 1, 0, Who, Distance, Object->Id);
      ++Threat_Count;
    }
  }

  // Frontier: warp points of explored systems into unexplored ones; a
  // commanded attack ship whose first order goes to one keeps it off the
  // border.
  std::unordered_set<uint32_t> Attack_Ship_Goals;
  for (int32_t I = 1; I <= L.AI_Controlled_Vehicles.Count(); ++I) {
    TSpace_Object* Vehicle = Space_Object_List().Get_Object(L.AI_Controlled_Vehicles.Get(I));
    if (!Vehicle || Frontier_Type(Vehicle->Get_Design_Type_Id()) != AI_Design_Attack_Ship) continue;
    const TOrder* First = First_Order(*Vehicle);
    // Just the first order counts; an attack ship that would reach the warp point with a later
    // order leaves it on the border.
    if (First && (First->Op == Order_Move_To || First->Op == Order_Seek_To || First->Op == Order_Minister_Seek_To))
      Attack_Ship_Goals.insert(Place_Key(First->Target_System, First->Target_Sector));
  }
  for (int32_t S = 1; S <= System_Count; ++S) {
    TSystem* System = System_List().Get_System(S);
    const uint8_t Here = static_cast<uint8_t>(S);
    if (!System || !System->Is_Explored_By(Player) || !Is_System_In_Scope(Here)) continue;
    for (int32_t W = 1; W <= System->Get_Warp_Point_Count(); ++W) {
      const uint8_t To = System->Get_Warp_Destination(W);
      TSystem* Destination = System_List().Get_System(To);
      // For a neutral empire both ends would have to be its home system, explored as the start and
      // unexplored as the goal, which can't be, so its frontier lists stay empty.
      if (!Destination || Destination->Is_Explored_By(Player) || !Is_System_In_Scope(To)) continue;
      const uint8_t Sector = System->Get_Warp_Point_Sector(W);
      const uint16_t Warp_Id = System->Find_Warp_Point_To(To, Sector);
      // The three frontier lists run in parallel: entry N of each describes the same warp point.
      // The border lists below are built the same way, so entries must be added to all three
      // together.
      L.AI_Frontier_Systems.Add(Here);
      L.AI_Frontier_Sectors.Add(Sector);
      L.AI_Frontier_Warp_Points.Add(Warp_Id);
      if (!Attack_Ship_Goals.count(Place_Key(Here, Sector))) {
        L.AI_Border_Systems.Add(Here);
        L.AI_Border_Sectors.Add(Sector);
        L.AI_Border_Warp_Points.Add(Warp_Id);
      }
      // Adds the system once per such warp point, so a claimed system with two unexplored exits
      // stands in the list twice.
      if (System->Is_Claimed_By(Player)) L.AI_Claimed_Frontier.Add(Here);
    }
  }

  // Planets a commanded vehicle has a Colonize order for, anywhere in its queue.
  std::unordered_set<uint16_t> Colonisation_Targets;
  for (int32_t I = 1; I <= L.AI_Controlled_Vehicles.Count(); ++I) {
    TSpace_Object* Vehicle = Space_Object_List().Get_Object(L.AI_Controlled_Vehicles.Get(I));
    const TOrders_List* Orders = Vehicle ? Vehicle->Get_Orders() : nullptr;
    // A vehicle that is gone or has no order list gives a null Orders, which ends the loop at
    // once.
    for (int32_t N = 1; Orders && N <= Orders->Count(); ++N) {
      const TOrder* Order = Orders->Get_Order(static_cast<uint16_t>(N));
      if (Order && Order->Op == Order_Colonize) Colonisation_Targets.insert(Order->Param_Word);
    }
  }
  // One solid planet of an explored, in-scope system.
  auto Survey_Planet = [&](TSpace_Object* Planet, TSystem* System) {
    const uint8_t Here = Planet->System;
    const uint8_t Who = Planet->Get_Owner();
    if (!Planet->Is_Colonized() || Who == 0) {
      const TEmpire_Flags& Owners = Colony_Owners[Here];
      bool Friend_Holds = false;
      for (int32_t E = 1; E <= Max_Empires; ++E)
        if (E != Player && Owners[static_cast<size_t>(E - 1)] && Treaty_With(static_cast<uint8_t>(E)) >= Treaty_Non_Aggression)
          Friend_Holds = true;
      // A system settled by an empire with a non-aggression treaty or better is left to it, unless
      // this empire has a colony there as well.
      if (Friend_Holds && !Owners[static_cast<size_t>(Player - 1)]) return;
      // The target test stands first, so a planet some vehicle is already on its way to settle
      // uses no random chance.
      if (Colonisation_Targets.count(Planet->Id) || !AI_Level_Random_Chance(Player)) return;
      L.AI_Colonisation_List.Add(Planet->Id);
      // The list takes planets the empire can't settle yet as well; AI_Colonisable_Count counts
      // the part whose surface and atmosphere it can handle now.
      if (Owner && Owner->Can_Colonize(static_cast<uint8_t>(Planet->Get_Surface()),
                                       static_cast<uint8_t>(Planet->Get_Atmosphere())))
        ++AI_Colonisable_Count;
      return;
    }
    if (Who == Player) {
      L.AI_Own_Colonies.Add(Planet->Id);
      return;
    }
    if (Is_Enemy_Treaty(Treaty_With(Who))) {
      const TPlanet_Owner* Colony = Planet->Get_Planet_Owner();
      // An enemy colony with no people left counts as open ground and joins the colonisation list,
      // without the random chance that free planets need.
      const bool Populated = Colony && Colony->Population && Colony->Population->Get_Total() > 0;
      if (Populated) {
        if (System->Is_Claimed_By(Player) && AI_Level_Random_Chance(Player)) {
          // The planet itself is part of this sum, along with everything else in its sector that
          // this empire does not own.
          const double Foreign = Foreign_Strength_At(Strengths, Player, Here, Planet->Sector);
          L.AI_Enemy_Sightings.Add_Sighting(Here, Planet->Sector, Foreign, 0, Who, Jumps(Here),
                                            Planet->Id);
          ++Threat_Count;
        }
      } else {
        L.AI_Colonisation_List.Add(Planet->Id);
      }
    }
    // Reached for foreign colonies under whatever treaty; AI_May_Target_Object decides who may be
    // a target. The chance is asked anew, independent of the one for the sighting above, and
    // before the target test, so it is used even when that test then says no.
    if (AI_Level_Random_Chance(Player) && AI_May_Target_Object(Player, Who, Planet->Id)) {
      // The walk over the registry has already added this colony once, so a colony chosen as a
      // target weighs more in the map than one that was passed over.
      if (double* Cell = Strength_Cell(Here, Who)) *Cell += Strengths.Get(*Planet) + 1;
      const TPlanet_Owner* Colony = Planet->Get_Planet_Owner();
      // The value is the strength in the sector plus the colony's own defence; for a sector
      // strength of 300 and a defence of 50 it is 350.
      const double Value = Foreign_Strength_At(Strengths, Player, Here, Planet->Sector) +
                           (Colony ? Colony->Get_Defense_Strength(false) : 0.0);
      L.AI_Enemy_Colonies.Add_Sighting(Here, Planet->Sector, Value, 0, Who, Jumps(Here), Planet->Id);
    }
  };
  // Survey of the planets of explored systems, system by system: the
  // random chances are drawn, and the lists filled, in that order.
  for (int32_t S = 1; S <= System_Count; ++S) {
    const uint8_t Here = static_cast<uint8_t>(S);
    TSystem* System = System_List().Get_System(Here);
    if (!System || !System->Is_Explored_By(Player) || !Is_System_In_Scope(Here)) continue;
    for (TSpace_Object* Planet : Solid_Planets[Here]) Survey_Planet(Planet, System);
  }

  // Stored just when the caller asked for the sum, since the walk above fed Maintenance_Sum under
  // the same condition; otherwise the empty sum would overwrite the figures.
  if (Sum_Maintenance) {
    Maintenance = Maintenance_Sum.All;
    Limit_Maintenance = Maintenance_Sum.Without_Colony_Ships;
  }

  Order_Colonisation_List(*this, Player, L, Jumps);
  // The order list holds positions in AI_Enemy_Colonies, counted from 1, not object ids: three
  // colonies start it as 1, 2, 3 before it goes to the sort.
  for (int32_t I = 1; I <= L.AI_Enemy_Colonies.Count(); ++I) L.AI_Enemy_Colony_Order.Add(static_cast<uint16_t>(I));
  Sort_Enemy_Locations_Simple(Player, L.AI_Enemy_Colonies, L.AI_Enemy_Colony_Order);
  // Publishing comes last, so other code finds either no set or a finished one.
  Current_Lists() = std::move(Lists);
}

// Clears the whole table first, so a partner lost through war or elimination brings nothing this
// turn. The gain is worked out from the partner's production, not from the empire's own.
void TMinisters::Compute_Trade_Gains() {
  for (auto& Row : Trade_Gains) Row.fill(0);
  const uint8_t Player = Get_Player_Number();
  if (!Owner || !Owner->Politics) return;
  for (uint8_t P = 1; P <= Empire_Count && P <= Max_Empires; ++P) {
    const TEmpire* Other = Empires().Get(P);
    if (P == Player || !Other || Other->Eliminated || Owner->Politics->Get_Treaty(P) < Treaty_Trade_Alliance)
      continue;
    TColony_Statistics Theirs;
    Get_Empire_Statistics(System_List(), P, false, Theirs);
    for (int32_t R = 1; R <= 3; ++R) Trade_Gains[P][R] = Owner->Politics->Get_Trade_Amount(P, Theirs.Production[R]);
  }
}

// Adds before it resets, so the counter reads 0 during a war and 1 at the first orders pass after
// it. Meant to run once per orders pass; a second call would age the counters twice.
void TMinisters::Age_Contact_Counters() {
  const uint8_t Player = Get_Player_Number();
  for (uint8_t P = 1; P <= Empire_Count && P <= Max_Empires; ++P) {
    if (P == Player) continue;
    Turns_Since_War[P] = static_cast<uint16_t>(Turns_Since_War[P] + 1);
    if (Owner && Owner->Politics && Owner->Politics->Get_Treaty(P) == Treaty_War) Turns_Since_War[P] = 0;
  }
}

// Picks the highest score above the threshold among the other living empires, then lets the rest
// veto it; 0 means there is none. Reads Scores, so Compute_Score_Ratios must have run before.
uint8_t TMinisters::Find_Mega_Evil_Empire() const {
  const TGame_Settings& Settings = Current_Game_Settings();
  if (!Settings.AI_Uses_Mega_Evil_Empire) return 0;
  const uint8_t Player = Get_Player_Number();
  const int64_t Threshold = static_cast<int64_t>(Settings.AI_Mega_Evil_Empire_Threshold_Score_Thousands) * 1000;
  auto Living = [](uint8_t P) {
    const TEmpire* E = Empires().Get(P);
    return E && !E->Eliminated;
  };
  uint8_t Candidate = 0;
  for (uint8_t P = 1; P <= Empire_Count && P <= Max_Empires; ++P) {
    if (P == Player || !Living(P) || Scores[P] <= Threshold) continue;
    // A tie keeps the lower player number, because a later empire must score strictly more.
    if (Candidate == 0 || Scores[P] > Scores[Candidate]) Candidate = P;
  }
  if (Candidate == 0) return 0;
  const bool Computer = Empires().Get(Candidate)->Computer_Controlled;
  const int32_t Percent = Computer ? Settings.AI_Computer_Mega_Evil_Empire_Score_Percent
                                   : Settings.AI_Human_Mega_Evil_Empire_Score_Percent;
  for (uint8_t J = 1; J <= Empire_Count && J <= Max_Empires; ++J) {
    if (J == Candidate || !Living(J)) continue;
    // The living empires compared here include this one. At 150 percent an empire with 400000
    // points demands at least 600000 from the candidate; with 599999 the result is 0.
    if (Scores[Candidate] < Round_To_Int(static_cast<double>(Scores[J]) * Percent / 100)) return 0;
  }
  return Candidate;
}

// Designs that already have a type are left alone. Runs before the construction ministers, so they
// meet the empire's designs with a type assigned where one could be found.
void TMinisters::Assign_Missing_Design_Types() {
  const uint8_t Player = Get_Player_Number();
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    TVehicle_Design* Design = Vehicle_Designs.Get_Design(N);
    if (Design && Design->Get_Owner() == Player && Design->Get_Type_Id() == 0) Assign_Design_Type(*Design);
  }
}

// Refreshes the empire's figures, runs the ministers that are switched on and drops the lists at
// the end, so the next pass can't read a stale set. With all switches off it returns before
// touching anything, the lists included.
void TMinisters::Run_Construction_Pass() {
  if (!Any_Minister_On()) return;
  const uint8_t Player = Get_Player_Number();
  // Comes before a possible build, which takes Best_System from these statistics.
  Get_Empire_Statistics(System_List(), Player, false, Statistics);
  // Lists left by this empire's orders pass are used as they are; a set
  // built for another empire is never read as this one's.
  // A build counts the vehicles as it goes.
  const TAI_Working_Lists* Lists = AI_Working_Lists();
  if (!Lists || Lists->Player != Player) {
    Build_Working_Lists(true, nullptr);  // sums the maintenance too
  } else {
    // Reused lists may be older than the empire's present fleet, so the vehicle counts and the
    // maintenance are taken again here.
    Count_Vehicles_By_Type(Player, Vehicle_Type_Counts);
    Space_Object_List().Get_Empire_Maintenance_Both(Player, Maintenance, Limit_Maintenance);
  }
  // Always the empire's own scripts: whatever another empire's pass loaded
  // since is replaced.
  Load_Empire_Scripts(*this);
  Assign_Missing_Design_Types();
  // Forbidden changes stop the ministers alone; statistics, counts and design types above are
  // still brought up to date.
  if (!Changes_Forbidden())
    for (int32_t Number : Construction_Pass_Minister_Numbers(Game_Date))
      if (Switches[Number]) Run_Minister(Player, Number);
  // The pointer is fetched again because the earlier one is null or stale after a build. The
  // colony count must be taken before the lists are freed and remains available afterwards.
  const TAI_Working_Lists* Now = AI_Working_Lists();
  Own_Colony_Count = Now ? Now->AI_Own_Colonies.Count() : 0;
  Free_Working_Lists();
}

void TMinisters::Run_Orders_Pass() {
  if (!Any_Minister_On()) return;
  const uint8_t Player = Get_Player_Number();
  Load_Empire_Scripts(*this);
  if (Owner) {
    // A human owner's ministers run at difficulty 2. Script options are copied for computer
    // empires alone, so a human player's own settings are not overwritten.
    if (!Owner->Computer_Controlled) Owner->Set_AI_Difficulty(2);
    else Copy_Script_Options(*Owner);
  }
  Get_Empire_Statistics(System_List(), Player, false, Statistics);
  // One walk counts the vehicles, sums the maintenance and counts every
  // empire's vehicles for the scores.
  TScore_Vehicle_Tally Score_Vehicles(Living_Empires());
  Build_Working_Lists(true, &Score_Vehicles);
  AI_Unit_Reserve_Percent = 0;

  Get_Empire_Construction_Totals(Player, Construction_Totals);
  Get_Empire_Colony_Spending(System_List(), Player, Queue_Spending);

  Compute_Trade_Gains();
  const double Bonus = Game_Options().Get_Computer_Bonus_Multiplier();
  // Resources run from 1 to 3 here but from 0 to 2 in Maintenance and Queue_Spending, hence R - 1.
  // With a bonus of 1.5, production 1000 and trade 200, Income is 1700; less maintenance 300 and
  // queues 400, Spendable is 1000. It can go below 0. The sum stays in 64 bits until it is
  // clamped.
  for (int32_t R = 1; R <= 3; ++R) {
    int64_t Amount = Round_To_Int(Bonus * Statistics.Production[R]);
    for (int32_t P = 1; P <= Max_Empires; ++P) Amount += Trade_Gains[P][R];
    Income[R] = Clamp_To_Int32(Amount);
    Spendable[R] = Clamp_To_Int32(Amount - Maintenance[R - 1] - Queue_Spending[R - 1]);
  }
  // The scores must be in place before Find_Mega_Evil_Empire two steps further down, which
  // compares them.
  Compute_Score_Ratios(Score_Vehicles);
  Age_Contact_Counters();
  Mega_Evil_Empire = Find_Mega_Evil_Empire();
  Analyse_Enemy_Designs(Player);
  Mind.Step();
  // Political_Lists are emptied on every tenth date and otherwise carry over from pass to pass.
  if (Game_Date % 10 == 0)
    for (int32_t I = 1; I <= Political_List_Count; ++I) Political_Lists[I].Clear();
  // By now the lists, income, scores and counters are up to date; just the ministers are held
  // back. The working lists stay for the construction pass to pick up.
  if (Changes_Forbidden()) return;
  for (int32_t Number : Orders_Pass_Minister_Numbers())
    if (Switches[Number]) Run_Minister(Player, Number);
}
