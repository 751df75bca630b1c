/*
 * Walks one player's working lists and turns supply, damage, age and upkeep into orders. Each
 * minister resolves listed numbers to objects through Live, drops those that do not qualify,
 * clears the old orders and only then adds new ones, so the new orders are the ship's whole plan.
 * The lists must be filled before a minister runs; without them it returns at once. Supply
 * distances are worked out once per resupply run and shared by fleets and lone ships. The scrap
 * minister also writes: it takes the chosen ship off the working list and removes facilities from
 * colonies directly.
 */
#include "ai/AISupplyMinisters.h"

#include <memory>
#include <vector>

#include "ai/AIEnemyLocations.h"
#include "ai/AIOrderHelpers.h"
#include "ai/AIScripts.h"
#include "ai/AITables.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/FacilityStorageList.h"
#include "empires/Fleets.h"
#include "foundation/AbilityTypes.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"

using namespace AI_Orders;

namespace {

// One warp jump counts as 13, on the same scale as supply divided by use per turn, because the two
// figures are compared directly.
constexpr int32_t Supply_Step = 13;
// Larger than any quotient a normal ship reaches, so where no supply is reachable practically
// every ship that uses supply and is not full gets sent off.
constexpr int32_t No_Supply_Distance = 999999;

// Types 9 to 11 are the ones Assign_Design_Type gives to designs that can colonize.
bool Is_Colony_Ship_Type(uint16_t Type) { return Type >= 9 && Type <= 11; }

// Per system 1..count: 13 where an own colony generates supply, 13 more per
// warp jump from the nearest such system, 999999 where none is reachable.
std::vector<int32_t> Supply_Distances(const TAI_Working_Lists& L) {
  const int32_t Count = System_List().Count();
  std::vector<int32_t> Distance(static_cast<size_t>(Count) + 1, No_Supply_Distance);
  // The step at which a system was reached: 1 for the supply systems themselves, 0 while not
  // reached. The search below spreads outward by this number.
  std::vector<int32_t> Level(static_cast<size_t>(Count) + 1, 0);
  for (int32_t I = 1; I <= L.AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Planet = Live(L.AI_Own_Colonies.Get(I));
    const TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
    // The system number is checked before it is used as an index; an object outside 1..Count would
    // write past the vectors.
    if (!Colony || Planet->System < 1 || Planet->System > Count || !Colony->Has_Supply_Generation()) continue;
    Distance[Planet->System] = Supply_Step;
    Level[Planet->System] = 1;
  }
  // A breadth-first spread: pass Step handles only the systems reached at that step and marks
  // their neighbours Step + 1. With supply in system 4 and warp links 4 to 7 and 7 to 2, the
  // passes give 13, 26 and 39. Count passes are enough, as no shortest route visits more systems
  // than exist.
  for (int32_t Step = 1; Step <= Count; ++Step) {
    for (int32_t S = 1; S <= Count; ++S) {
      if (Level[static_cast<size_t>(S)] != Step) continue;
      const TSystem* System = System_List().Get_System(S);
      for (int32_t W = 1; System && W <= System->Get_Warp_Point_Count(); ++W) {
        const uint8_t To = System->Get_Warp_Destination(W);
        if (To < 1 || To > Count) continue;
        // Strictly smaller, so a system already reached by an equal or shorter route keeps its
        // level and is not spread from again; loops of warp points therefore come to rest.
        if (Distance[static_cast<size_t>(S)] + Supply_Step < Distance[To]) {
          Distance[To] = Distance[static_cast<size_t>(S)] + Supply_Step;
          Level[To] = Step + 1;
        }
      }
    }
  }
  return Distance;
}

// System 0 or a number beyond the table reads as unreachable instead of indexing outside the
// vector.
int32_t Distance_At(const std::vector<int32_t>& Distance, uint8_t System) {
  return System >= 1 && System < Distance.size() ? Distance[System] : No_Supply_Distance;
}

// Judges each fleet on its summed supply, then lets the first ship find the way and copies its
// orders to the fleet. Ships in fleets are skipped by the lone-ship loop in Run_Resupply_Minister,
// so this is where they are served.
void Resupply_Fleets(uint8_t Player, const std::vector<int32_t>& Distance) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire || !Empire->Fleets) return;
  for (int32_t F = 1; F <= Empire->Fleets->Get_Count(); ++F) {
    if (!Empire->Fleets->Is_Fleet_Active(F)) continue;
    TFleet* Fleet = Empire->Fleets->Get_Fleet(F);
    int64_t Supply = 0, Max_Supply = 0, Use = 0;
    bool Endless = true;
    Fleet->Get_Supply_Totals(Supply, Max_Supply, Use, Endless);
    // A full fleet gains nothing at a supply point: sent there it would
    // stay tied to it whenever its tanks hold fewer turns than the distance.
    if (Endless || Use <= 0 || Supply >= Max_Supply || Supply / Use >= Distance_At(Distance, Fleet->System)) continue;
    // From here on the fleet has lost its old orders, even if the first ship turns out to be gone
    // and nothing replaces them. The clearing must precede the send, so that what is copied below
    // holds only the resupply orders.
    Fleet->Clear_Orders();
    TSpace_Object* First = Live(Fleet->Get_First_Ship());
    if (!First || !First->Get_Orders()) continue;
    Send_To_Nearest_Supply(Player, First->Id);
    // The first ship's new orders, handed to the whole fleet: taken aside
    // first so the first ship does not get them twice.
    TOrders_List New_Orders;
    New_Orders.Assign(*First->Get_Orders());
    Fleet->Clear_Orders();
    for (int32_t I = 1; I <= New_Orders.Count(); ++I) {
      const TOrder& O = *New_Orders.Get_Order(static_cast<uint16_t>(I));
      Fleet->Give_Order(O.Op, O.Target_System, O.Target_Sector, O.Param_Byte, O.Param_Word, O.Text);
    }
  }
}

}  // namespace

// Fleets first, then the lone ships, both against the same distances. A ship carrying 100 and
// using 8 a turn has 100 / 8 = 12 whole turns; that is below 13, so it leaves for supply even from
// a system that generates it, while with 104 it gets 13 and stays.
void Run_Resupply_Minister(uint8_t Player) {
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L || !Empires().In_Play(Player)) return;
  const std::vector<int32_t> Distance = Supply_Distances(*L);
  Resupply_Fleets(Player, Distance);
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    TSpace_Object* V = Live(L->AI_Controlled_Vehicles.Get(I));
    if (!V || V->Get_Owner() != Player) continue;
    const uint8_t Kind = V->Get_Object_Type();
    if (Kind == Object_Type_Drone_Group || Kind == Object_Type_Satellite_Group || Kind == Object_Type_Mine_Field)
      continue;
    // Fleet members are left out because Resupply_Fleets has dealt with them; giving one its own
    // orders would pull it away from its fleet's plan.
    if (V->Get_Status() != 0 || V->System == 0 || V->Get_Fleet_Id() != 0) continue;
    const int32_t Use = V->Get_Supply_Use_Per_Turn();
    // Also keeps the division below from dividing by zero.
    if (Use <= 0 || V->Has_Endless_Supply()) continue;
    if (V->Get_Supply() >= V->Get_Max_Supply()) continue;  // full: nothing to gain, as for fleets
    // A ship that reports itself out of supply goes whatever the quotient says.
    if (V->Get_Supply() / Use >= Distance_At(Distance, V->System) && !V->Is_Out_Of_Supply()) continue;
    const uint16_t Type = V->Get_Design_Type_Id();
    if (Is_Colony_Ship_Type(Type) || Type == 20) continue;  // colony ships and star destroyers stay on their task
    Clear(*V);
    Send_To_Nearest_Supply(Player, V->Id);
  }
}

// Sends each ship that Ship_Needs_Repair picks out towards the nearest yard, or keeps it still
// when it is already there or the yard can come to it.
void Run_Repair_Minister(uint8_t Player) {
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L) return;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    TSpace_Object* V = Live(Id);
    if (!V || V->Get_Owner() != Player || !Ship_Needs_Repair(Player, Id)) continue;
    // Orders and fleet are dropped before the speed test, so a damaged ship that cannot move also
    // stops taking part in its fleet.
    Clear(*V);
    Leave_Fleet(*V);
    if (V->Get_Speed() == 0) continue;
    uint8_t Yard_System = 0, Yard_Sector = 0, Yard_Speed = 0;
    if (!System_List().Find_Nearest_Space_Yard(Player, V->System, V->Sector, Yard_System, Yard_Sector, Yard_Speed,
                                               false))
      continue;
    if (V->Is_At(Yard_System, Yard_Sector)) {
      // At the yard no order is added: the ship stays in place and only its cloak is dropped,
      // where the ministers may change it.
      Auto_Uncloak_Object(Id);
    } else if (Yard_Speed <
               System_List().Get_Travel_Distance(Yard_System, Yard_Sector, V->System, V->Sector, true, Player)) {
      Add(*V, Order_Minister_Seek_To, Yard_System, Yard_Sector);
    } else {
      Auto_Uncloak_Object(Id);  // a mobile yard near enough comes to it
    }
  }
}

// All conditions must hold at once: a ship in play and run by the computer, with status 0, an
// empty hold and no hostile presence in its system. Run_Retrofit_Minister relies on a true result
// to mean that the ship and its design exist.
bool Can_Retrofit_AI_Ship(uint8_t Player, uint16_t Ship_Id) {
  TSpace_Object* Ship = Live(Ship_Id);
  if (!Ship || Ship->Get_Owner() != Player || Ship->System == 0) return false;
  if (!Run_By_Computer(*Ship) || Ship->Get_Status() != 0 || !Ship->Can_Be_Retrofitted()) return false;
  if (Ship->Get_Used_Cargo_Space() != 0) return false;
  const TVehicle_Design* Design = Ship->Get_Design();
  // The design must be more than 20 date steps old. If a step were 1, a design of date 100 would
  // qualify from date 121, not at 120.
  if (!Design || Design->Get_Date_Created() + 20 * Game_Date_Step >= Game_Date) return false;
  const TSystem* System = System_List().Get_System(Ship->System);
  return System && !System->Has_Hostile_Presence(Player, false);
}

namespace {

// The newest buildable design of the player with the ship design's size and
// type, newer than it; none when there is no such.
const TVehicle_Design* Retrofit_Design_For(uint8_t Player, const TVehicle_Design& Old) {
  const TVehicle_Design* Best = nullptr;
  // Starting from the old design's date means only newer designs can win. Among designs of equal
  // date the lowest number stays, since a later one must be strictly newer: with dates 120, 150
  // and 150 the first 150 is taken.
  int32_t Best_Date = Old.Get_Date_Created();
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    const TVehicle_Design* D = Vehicle_Designs.Get_Design(N);
    if (!D || D->Get_Owner() != Player || D->Get_Id() == Old.Get_Id()) continue;
    if (D->Get_Vehicle_Size_Number() != Old.Get_Vehicle_Size_Number() || D->Get_Type_Id() != Old.Get_Type_Id())
      continue;
    if (D->Get_Date_Created() > Best_Date && D->Is_Buildable()) {
      Best = D;
      Best_Date = D->Get_Date_Created();
    }
  }
  return Best;
}

}  // namespace

// Orders a few refits at a time, and none for an empire of difficulty 0, one over its maintenance
// limit or one whose mode is attack, incursion or short-term defence, when ships are needed where
// they are.
void Run_Retrofit_Minister(uint8_t Player) {
  const TAI_Working_Lists* L = Lists_For(Player);
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!L || !Empire || !Empire->Ministers || L->AI_Controlled_Vehicles.Count() == 0) return;
  if (Empire->AI_Difficulty == 0) return;
  if (const TAI_Settings* Settings = AI_Settings(); Settings && Settings->Maintenance_Over_Limit(Player)) return;
  const uint8_t Mode = Empire->Ministers->Mind.Get_Mode();
  if (Mode == AI_Mode_Attack || Mode == AI_Mode_Incursion || Mode == AI_Mode_Defend_Short_Term) return;

  TWordList Vehicles;
  // Counts over all the empire's vehicles, not just those the ministers control, so refits ordered
  // by other means use up the allowance too.
  System_List().Get_Empire_Vehicles(Player, Vehicles);
  int32_t Under_Way = 0;
  for (int32_t I = 1; I <= Vehicles.Count(); ++I) {
    TSpace_Object* V = Live(Vehicles.Get(I));
    const TOrders_List* Orders = V ? V->Get_Orders() : nullptr;
    if (Orders && V->System != 0 && Orders->Has_Order_Op(Order_Retrofit)) ++Under_Way;
  }
  if (Under_Way > 2) return;

  int32_t Ordered = 0;
  // Tested before each ship, so one run orders at most three refits. Two already under way do not
  // stop the run; three do.
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count() && Ordered <= 2; ++I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    if (!Can_Retrofit_AI_Ship(Player, Id)) continue;
    TSpace_Object* Ship = Live(Id);
    const TVehicle_Design* New_Design = Retrofit_Design_For(Player, *Ship->Get_Design());
    if (!New_Design) continue;
    uint8_t Yard_System = 0, Yard_Sector = 0, Yard_Speed = 0;
    if (!System_List().Find_Nearest_Space_Yard(Player, Ship->System, Ship->Sector, Yard_System, Yard_Sector, Yard_Speed,
                                               true))
      continue;
    // Counted only once both a newer design and a yard are found, so ships that cannot be refitted
    // do not use up the allowance.
    ++Ordered;
    Leave_Fleet(*Ship);
    Clear(*Ship);
    // Orders are carried in sequence: the move has to stand before the refit, and is left out for
    // a ship already at the yard.
    if (!Ship->Is_At(Yard_System, Yard_Sector)) Add(*Ship, Order_Move_To, Yard_System, Yard_Sector);
    Add(*Ship, Order_Retrofit, Yard_System, Yard_Sector, 0, New_Design->Get_Id());
  }
}

namespace {

// Picks by the date of the design, not of the ship itself, and scraps at most one ship per call.
// Colony ships are spared.
void Scrap_Oldest_Ship(uint8_t Player, TAI_Working_Lists& L) {
  TSpace_Object* Oldest = nullptr;
  int32_t Oldest_Date = 99999;
  for (int32_t I = 1; I <= L.AI_Controlled_Vehicles.Count(); ++I) {
    TSpace_Object* V = Live(L.AI_Controlled_Vehicles.Get(I));
    const TVehicle_Design* Design = V ? V->Get_Design() : nullptr;
    if (!Design || Is_Colony_Ship_Type(Design->Get_Type_Id())) continue;
    const TSystem* System = System_List().Get_System(V->System);
    // A ship that cannot move can be scrapped only where it stands, so it counts only if the
    // player has a yard in its sector.
    if (V->Get_Speed() == 0 && !(System && System->Has_Space_Yard_At(Player, V->Sector))) continue;
    if (Design->Get_Date_Created() < Oldest_Date) {
      Oldest_Date = Design->Get_Date_Created();
      Oldest = V;
    }
  }
  if (!Oldest) return;
  Clear(*Oldest);
  uint8_t Yard_System = 0, Yard_Sector = 0, Yard_Speed = 0;
  if (!System_List().Find_Nearest_Space_Yard(Player, Oldest->System, Oldest->Sector, Yard_System, Yard_Sector,
                                             Yard_Speed, false))
    return;
  if (Oldest->Get_Speed() > 0 && !Oldest->Is_At(Yard_System, Yard_Sector))
    Add(*Oldest, Order_Move_To, Yard_System, Yard_Sector);
  Add(*Oldest, Order_Scrap, Yard_System, Yard_Sector);
  // Taken off the list so that whatever walks it later does not give the ship orders that replace
  // the scrapping.
  L.AI_Controlled_Vehicles.Remove(Oldest->Id);
}

// The facility no longer serves the colony: it draws on a resource the
// planet has run out of, or it changes an atmosphere that already suits the
// colony's people (or there are none).
bool Facility_Useless(const TFacility& Facility, TSpace_Object& Planet, const TPlanet_Owner& Colony) {
  const TAbilities_Inherent& A = Facility.Abilities;
  if (Game_Options().Finite_Resources) {
    // For resource R the abilities asked are 11 + R and 66 + R: an exhausted resource 2 makes
    // facilities with ability 13 or 68 useless, and the loop covers 12 to 14 and 67 to 69.
    for (uint8_t R = 1; R <= 3; ++R)
      if (Planet.Get_Resource_Value(R) == 0 && (A.Has_Ability(11 + R) || A.Has_Ability(66 + R))) return true;
  }
  if (!A.Has_Ability(128)) return false;
  const TPopulation* People = Colony.Population.get();
  if (!People || People->Get_Total() <= 0) return true;
  // The majority race decides for a mixed population. If that race is no longer in play the
  // facility is kept.
  const TEmpire* Race = Empires().In_Play(People->Get_Majority_Race());
  return Race && Race->Atmosphere == Planet.Get_Atmosphere();
}

void Scrap_Useless_Facilities(uint8_t Player, const TAI_Working_Lists& L) {
  for (int32_t I = 1; I <= L.AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Planet = Live(L.AI_Own_Colonies.Get(I));
    TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
    if (!Colony || Colony->Owner != Player || !Colony->Facilities) continue;
    TFacility_Storage_List& Facilities = *Colony->Facilities;
    const int32_t Percent = Get_Scrap_Return_Percent(*Planet);
    // Each scrap starts the walk again; each removes at least one facility,
    // so the walk ends.
    int32_t Position = 1;
    while (Position <= Facilities.Get_Count()) {
      const TFacility_Storage* Entry = Facilities.Get_Item(Position);
      const uint16_t Facility_Id = Entry ? Entry->Get_Facility_Id() : 0;
      if (Facility_Id >= 1 && Facility_Id <= Facility_Type_Count() &&
          Facility_Useless(Facility_Types[Facility_Id], *Planet, *Colony)) {
        const int32_t Before = Facilities.Get_Total_Count();
        Facilities.Scrap_Facility(Position, Player, Percent);
        // A scrap that removes nothing leaves the total unchanged; the walk then moves on instead
        // of trying the same entry for ever.
        if (Facilities.Get_Total_Count() < Before) {
          Position = 1;
          continue;
        }
      }
      ++Position;
    }
    // Done for each colony with a queue, even when nothing was scrapped on it.
    if (Colony->Construction_Queue) Colony->Construction_Queue->Remove_Unbuildable_Items();
  }
}

}  // namespace

// Changes_Forbidden stops both kinds of scrapping. Difficulty 0 spares the ships only; its useless
// facilities still go on dates divisible by 10.
void Run_Scrap_Minister(uint8_t Player) {
  TAI_Working_Lists* L = Lists_For(Player);
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!L || !Empire || !Empire->Ministers) return;
  const bool Forbidden = Empire->Ministers->Changes_Forbidden();
  if (Empire_Over_Maintenance(Player) && Empire->AI_Difficulty != 0 && !Forbidden) Scrap_Oldest_Ship(Player, *L);
  if (!Forbidden && Game_Date % 10 == 0) Scrap_Useless_Facilities(Player, *L);
}
