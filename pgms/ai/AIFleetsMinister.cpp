/*
 * Keeps the number of computer-run fleets near what the empire's size calls for, fills them with
 * ships and gives idle ones a task. A pass first commands each existing fleet, which tests its
 * leader, recruits, sets a strategy and reports whether the leader has no orders. The idle fleets
 * collected this way are then sent to defence, to the strategic target or to other leader tasks,
 * in that order. Only afterwards are fleets created or disbanded. Orders mark progress throughout:
 * a leader that has received one is skipped by the later steps.
 */
#include "ai/AIFleetsMinister.h"

#include "ai/AIEnemyLocations.h"
#include "ai/AIPatrolMinisters.h"
#include "ai/AIScripts.h"
#include "ai/AITables.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/Fleets.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Stratagems.h"
#include "combat/CombatStrategies.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

enum : uint16_t { Troop_Transport = 7, Carrier = 8, Boarding_Ship = 14, Drone_Carrier = 39 };
// Movement strategy of the stratagems that land troops.
constexpr uint8_t Drop_Troops_Movement = 2;
// Farther than this (in the jump count of the system list) a warship is
// not drawn into a fleet.
constexpr int32_t Fill_Reach = 3;

// Gives nullptr for an object of another owner as well, so the ship tests below reject foreign ids
// without a check of their own.
TSpace_Object* Own_Object(uint8_t Player, uint16_t Id) {
  TSpace_Object* Object = Field_Object(Id);
  return Object && Object->Get_Owner() == Player ? Object : nullptr;
}

TFleet* Fleet_Of(uint8_t Player, uint16_t Number) {
  const TEmpire* Empire = Field_Empire(Player);
  return Empire && Empire->Fleets ? Empire->Fleets->Get_Fleet(Number) : nullptr;
}

// A missing ship or order list answers false, so false does not prove that orders exist. Callers
// repeat this test after each attempt to see whether an order was given.
bool Has_Empty_Orders(TSpace_Object* Ship) {
  const TOrders_List* Orders = Ship ? Ship->Get_Orders() : nullptr;
  return Orders && Orders->Count() == 0;
}

bool Has_Op(const TOrders_List& Orders, uint8_t Op) {
  for (int32_t I = 1; I <= Orders.Count(); ++I)
    if (Orders.Get_Order(static_cast<uint16_t>(I))->Op == Op) return true;
  return false;
}

// A fleet the minister counts: its slot is in use and it has a place.
bool Is_Counted(const TEmpire& Empire, int32_t Number) {
  const TFleet* Fleet = Empire.Fleets->Get_Fleet(Number);
  return Empire.Fleets->Is_Fleet_Active(Number) && Fleet && Fleet->System != 0;
}

bool Computer_Runs(const TEmpire& Empire, const TFleet& Fleet) {
  return Empire.Computer_Controlled || Fleet.Minister_Control;
}

// Carriers and transports must be more than half full of their own kind of cargo; every other type
// passes.
bool Carrier_Fill_Holds(uint16_t Type, uint16_t Id) {
  if (Type == Carrier) return Cargo_Kind3_Over_Half(Id);
  if (Type == Drone_Carrier) return Cargo_Kind6_Over_Half(Id);
  if (Type == Troop_Transport) return Cargo_Kind2_Over_Half(Id);
  return true;
}

bool In_Object_Range(uint16_t Id) { return Id != 0 && Id <= Space_Object_List().Count(); }

void Give_Fleet(TFleet& Fleet, uint8_t Op, uint8_t System, uint8_t Sector, uint16_t Word = 0,
                const std::string& Text = "") {
  Fleet.Give_Order(Op, System, Sector, 0, Word, Text);
}

void Give_Ship(TSpace_Object& Ship, uint8_t Op, uint8_t System, uint8_t Sector, uint16_t Word = 0) {
  if (TOrders_List* Orders = Ship.Get_Orders()) Orders->Add_Order(Op, System, Sector, 0, Word, "");
}

// The system the mind aims the fleets at; 0 when none.
uint8_t Strategic_Target(const TEmpire& Empire) {
  const TAI_Mind& Mind = Empire.Ministers->Mind;
  // The first three modes return their own system even when it is 0. Only other modes go on to the
  // sorted enemy colonies, where the owner must be at war with the empire.
  switch (Mind.Mode) {
    case AI_Mode_Secure_Holdings: return Mind.Secure_System;
    case AI_Mode_Prepare_For_Attack: return Mind.Buildup_System;
    case AI_Mode_Attack: return AI_Enemy_Locations::Attack_List_Best_System(Mind.Attack_Systems);
    default: break;
  }
  const TAI_Working_Lists* L = AI_Working_Lists();
  if (!L || L->AI_Enemy_Colony_Order.Count() == 0) return 0;
  const TAI_Enemy_Location_Entry* First = L->AI_Enemy_Colonies.Get_Entry(L->AI_Enemy_Colony_Order.Get(1));
  if (!First || !Empire.Politics || Empire.Politics->Get_Treaty(First->Owner) != Treaty_War) return 0;
  return First->System;
}

// Gives each threatened place, in sorted order, the nearest free fleet. A fleet that is used
// leaves Idle, so what remains in the list is free for the caller's next steps.
void Defend_With_Idle_Fleets(uint8_t Player, const TEmpire& Empire, TWordList& Idle) {
  TAI_Working_Lists* L = AI_Working_Lists();
  TWordList Targets;
  Defended_Sightings(Empire, Targets);
  if (!L || Targets.Count() == 0) return;
  // Must come before the search, which passes over fleets with orders; a fleet whose last order
  // was a warp becomes available again.
  Clear_Warp_Orders_Of_Fleets(Player, Idle);
  // Among places equal in the earlier keys, the larger value is served first.
  Sort_Enemy_Locations_By(Player, L->AI_Enemy_Sightings, Targets, true);
  for (int32_t T = 1; T <= Targets.Count() && Idle.Count() > 0; ++T) {
    TAI_Enemy_Location_Entry& Target = *L->AI_Enemy_Sightings.Get_Entry(Targets.Get(T));
    // A fleet out of reach (the unreachable jump count or more) is never taken.
    int32_t Fewest = Unreachable_Distance;
    int32_t Chosen = 0;
    for (int32_t I = 1; I <= Idle.Count(); ++I) {
      const uint16_t Number = Idle.Get(I);
      const TFleet* Fleet = Fleet_Of(Player, Number);
      // Fleets marked for the offensive are not drawn into defence, and neither are empty ones or
      // those already under orders.
      if (!Fleet || !Empire.Fleets->Is_Fleet_Active(Number) || Fleet->AI_Marker || Fleet->Get_Order_Count() > 0 ||
          Fleet->Get_Ship_Count() == 0)
        continue;
      const int32_t Jumps = System_List().Get_Jump_Count(Target.System, Fleet->System);
      // A strict comparison, so with 4, 2 and 2 jumps the second fleet is taken.
      if (Jumps < Fewest) {
        Fewest = Jumps;
        Chosen = I;
      }
    }
    if (Chosen == 0) continue;
    TFleet& Fleet = *Fleet_Of(Player, Idle.Get(Chosen));
    // A fleet already at the place attacks. Otherwise simultaneous movement makes it follow the
    // enemy object itself, while turn-based movement sends it to the sector.
    if (Fleet.System == Target.System && Fleet.Sector == Target.Sector) {
      Give_Fleet(Fleet, Order_Attack, Target.System, Target.Sector);
    } else if (Game_Options().Simultaneous_Movement) {
      if (TSpace_Object* Enemy = Field_Object(Target.Object_Id))
        Give_Fleet(Fleet, Order_Minister_Seek_After, Target.System, Target.Sector, Enemy->Id, Enemy->Get_Name());
    } else {
      Give_Fleet(Fleet, Order_Minister_Seek_To, Target.System, Target.Sector);
    }
    Target.Committed += Fleet.Get_Combat_Strength();
    // Removing the fleet keeps it from being given a second target in this loop.
    Idle.Delete(Chosen);
  }
}

// The task of an idle fleet's leader: defence, attack or a border warp
// point (a defence fleet's: defence or patrol).
void Give_Leader_Task(uint8_t Player, TFleet& Fleet) {
  TSpace_Object* Leader = Field_Object(Fleet.Get_First_Ship());
  if (!Has_Empty_Orders(Leader)) return;
  const uint16_t Id = Leader->Id;
  // An unmarked fleet led by a defence ship takes the branch at the end. All others come in here,
  // and marked ones among them skip the defence step.
  if (Leader->Get_Design_Type_Id() != AI_Design_Defense_Ship || Fleet.AI_Marker) {
    if (!Fleet.AI_Marker) Order_Ship_For_Defense(Id);
    if (Has_Empty_Orders(Leader)) AI_Enemy_Locations::Order_Ship_For_Attack(Id);
    if (!Has_Empty_Orders(Leader)) return;
    uint8_t System = 0, Sector = 0;
    uint16_t Warp_Point = 0;
    int32_t Position = 0;
    if (Find_Exploration_Target(Player, System, Sector, Warp_Point, Leader->System, Leader->Sector, Position) > 0) {
      // The move comes first because the warp has to start from the warp point's own sector.
      Give_Ship(*Leader, Order_Move_To, System, Sector);
      Give_Ship(*Leader, Order_Warp, System, Sector, Warp_Point);
      // The entry is removed by the position the search filled in, so that the same border warp
      // point is not handed to the next idle fleet.
      Remove_Border_Entry(Position);
    }
    return;
  }
  Order_Ship_For_Defense(Id);
  if (!Has_Empty_Orders(Leader)) return;
  uint8_t System = 0, Sector = 0;
  if (Find_Patrol_Target(Player, System, Sector, Leader->System, Leader->Sector) > 0)
    Give_Ship(*Leader, Order_Minister_Seek_To, System, Sector);
}

}  // namespace

// --- ship tests -------------------------------------------------------------------------------

bool Is_Attack_Fleet_Candidate(uint8_t Player, uint16_t Ship_Id) {
  // The type is checked before supply, cargo and repair. Boarding ships must in addition be
  // undamaged.
  TSpace_Object* Ship = Own_Object(Player, Ship_Id);
  if (!Ship) return false;
  const uint16_t Type = Ship->Get_Design_Type_Id();
  if (Type != AI_Design_Attack_Ship && Type != Troop_Transport && Type != Carrier && Type != Boarding_Ship &&
      Type != 34 && Type != Drone_Carrier)
    return false;
  if (Ship->Get_Status() != 0 || Ship->Is_Out_Of_Supply() || !Carrier_Fill_Holds(Type, Ship_Id)) return false;
  if (Type == Boarding_Ship && !Ship_Undamaged(Ship_Id)) return false;
  return Ship->Get_Orders() != nullptr && !Ship_Needs_Repair(Player, Ship_Id);
}

// Boarding ships and troop transports may join an attack fleet but not lead it, and a leader must
// be able to move.
bool Can_Lead_Attack_Fleet(uint8_t Player, uint16_t Ship_Id) {
  if (!In_Object_Range(Ship_Id) || !Is_Attack_Fleet_Candidate(Player, Ship_Id)) return false;
  TSpace_Object* Ship = Own_Object(Player, Ship_Id);
  const uint16_t Type = Ship->Get_Design_Type_Id();
  return Type != Boarding_Ship && Type != Troop_Transport && Ship->Get_Speed() > 0;
}

bool Is_Defense_Fleet_Candidate(uint8_t Player, uint16_t Ship_Id) {
  TSpace_Object* Ship = Own_Object(Player, Ship_Id);
  return Ship && Ship->Get_Design_Type_Id() == AI_Design_Defense_Ship && Ship->Get_Status() == 0 &&
         !Ship->Is_Out_Of_Supply() && Ship->Get_Orders() != nullptr && !Ship_Needs_Repair(Player, Ship_Id);
}

bool Can_Lead_Defense_Fleet(uint8_t Player, uint16_t Ship_Id) {
  // The speed test relies on the candidate test before it, which has already ruled out a missing
  // or foreign ship.
  return In_Object_Range(Ship_Id) && Is_Defense_Fleet_Candidate(Player, Ship_Id) &&
         Own_Object(Player, Ship_Id)->Get_Speed() > 0;
}

// --- the minister -----------------------------------------------------------------------------

void Run_Fleets_Minister(uint8_t Player) {
  TEmpire* Empire = Field_Empire(Player);
  const TAI_Working_Lists* L = AI_Working_Lists();
  if (!Empire || !Empire->Ministers || !Empire->Fleets || !L || L->Player != Player) return;
  // Nothing is changed at difficulty 0 or while the ministers may make no changes.
  if (Empire->AI_Difficulty == 0 || Empire->Ministers->Changes_Forbidden()) return;
  const int32_t Wanted = Fleets_For_Empire_Size(L->AI_Controlled_Vehicles.Count(), L->AI_Own_Colonies.Count());
  // Counted before any fleet is commanded, so every Command_AI_Fleet call works out its share of
  // offensive fleets from the same total, even if an earlier call disbands a fleet.
  int32_t Counted = 0;
  for (int32_t N = 1; N <= Empire->Fleets->Get_Count(); ++N)
    if (Is_Counted(*Empire, N)) ++Counted;
  TWordList Idle;
  for (int32_t N = 1; N <= Empire->Fleets->Get_Count(); ++N)
    if (Is_Counted(*Empire, N) && Computer_Runs(*Empire, *Empire->Fleets->Get_Fleet(N)))
      Command_AI_Fleet(Player, static_cast<uint16_t>(N), Counted, Idle);
  if (Idle.Count() > 0) Direct_Idle_AI_Fleets(Player, Idle);
  if (Counted < Wanted) {
    // At most one fleet is added per pass: with 5 wanted and 2 counted, the empire has 3
    // afterwards if a founder is found.
    Create_AI_Fleet(Player);
  } else if (Counted > Wanted) {
    for (int32_t N = Wanted + 1; N <= Counted; ++N) {
      TFleet* Fleet = Empire->Fleets->Get_Fleet(N);
      if (Fleet && Empire->Fleets->Is_Fleet_Active(N) && Computer_Runs(*Empire, *Fleet)) Fleet->Disband();
    }
  }
}

// Starts a fleet with one ship that can lead either kind. Further ships come when a later pass
// commands the fleet, since creation follows the command loop.
void Create_AI_Fleet(uint8_t Player) {
  TEmpire* Empire = Field_Empire(Player);
  const TAI_Working_Lists* L = AI_Working_Lists();
  if (!Empire || !Empire->Ministers || !Empire->Fleets || !L) return;
  TSpace_Object* Founder = nullptr;
  // Searches from the end of the list, so the last suitable vehicle becomes the founder.
  for (int32_t I = L->AI_Controlled_Vehicles.Count(); I >= 1 && !Founder; --I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    TSpace_Object* Vehicle = Field_Object(Id);
    if (Vehicle && Vehicle->Get_Fleet_Id() == 0 && (Can_Lead_Attack_Fleet(Player, Id) || Can_Lead_Defense_Fleet(Player, Id)))
      Founder = Vehicle;
  }
  if (!Founder) return;
  TFleet New_Fleet(Empire);
  // The name is provisional, because the number that belongs in it is known only after Add_Fleet.
  New_Fleet.Set_Up("Fleet", Founder->System, Founder->Sector, Empire->Ministers->Auto_Minister_New_Vehicles);
  if (const TAI_Fleet_Settings* Settings = AI_Fleet_Settings()) {
    New_Fleet.Set_Formation(Settings->Default_Formation);
    New_Fleet.Set_Strategy(Settings->Default_Strategy);
  }
  const uint16_t Number = Empire->Fleets->Add_Fleet(New_Fleet);
  Founder->Set_Fleet(Number, true, false);
  // New_Fleet is only a local object, so the fleet in the empire's list is fetched by its number
  // before it is renamed.
  if (TFleet* Fleet = Empire->Fleets->Get_Fleet(Number)) Fleet->Set_Name("Fleet " + std::to_string(Number));
}

// Readies one fleet for the pass: marks its role, checks the leader, recruits and sets the
// strategy. The number goes into Idle if the leader has no orders at the end.
void Command_AI_Fleet(uint8_t Player, uint16_t Number, int32_t Fleet_Count, TWordList& Idle) {
  TEmpire* Empire = Field_Empire(Player);
  TFleet* Fleet = Fleet_Of(Player, Number);
  if (!Empire || !Fleet) return;
  // The first odd-numbered fleets, up to the share not kept for defence,
  // go on the offensive.
  const TAI_Fleet_Settings* Settings = AI_Fleet_Settings();
  const double Defense_Percent = Settings ? Settings->Percentage_Of_Fleets_For_Defense : 70;
  // With 70 percent kept for defence and 12 fleets, the share is 3.6. Fleets 1, 3 and 5 compare as
  // 1, 2 and 3 and are marked; fleet 7 compares as 4 and is not. Even numbers are never marked.
  Fleet->AI_Marker = Number % 2 == 1 && (100 - Defense_Percent) / 100 * Fleet_Count > (Number + 1) / 2;
  const uint16_t Leader_Id = Fleet->Get_First_Ship();
  TSpace_Object* Leader = Leader_Id != 0 ? Space_Object_List().Get_Object(Leader_Id) : nullptr;
  // The leader's type decides which leader test applies and which ships are recruited,
  // independently of AI_Marker.
  const bool Defensive = Leader && Leader->Get_Design_Type_Id() == AI_Design_Defense_Ship;
  if (!Leader || Leader->Is_Unused() || Leader->Get_Owner() != Player ||
      !(Defensive ? Can_Lead_Defense_Fleet(Player, Leader_Id) : Can_Lead_Attack_Fleet(Player, Leader_Id))) {
    // A fleet whose leader fails the test is dissolved, not given another leader, and it never
    // reaches Idle.
    Fleet->Disband();
    return;
  }
  TWordList Ships;
  Fleet->Get_Ships(Ships);
  Fill_AI_Fleet(Player, Number, Empire->Fleets->Count_Active_Fleets(), Ships, Defensive);
  Set_AI_Fleet_Strategy(Player, *Fleet);
  if (Has_Empty_Orders(Leader)) Idle.Add(Number);
}

// Recruits unfleeted vehicles until the wanted number is reached, counting members, ships on their
// way and new recruits alike. Ships is extended only by those that join on the spot.
void Fill_AI_Fleet(uint8_t Player, uint16_t Number, int32_t Active_Fleets, TWordList& Ships, bool Defensive) {
  const TAI_Working_Lists* L = AI_Working_Lists();
  const TFleet* Fleet = Fleet_Of(Player, Number);
  if (!L || !Fleet) return;
  int32_t Wanted = 0;
  if (!Fleet_Needs_More_Ships(Ships.Count(), Active_Fleets, L->AI_Controlled_Vehicles.Count(), Wanted)) return;
  int32_t Count = Ships.Count();
  // Ships already flying to this fleet are counted first, or each pass would call up more. With 3
  // members, 2 on their way and 6 wanted, just one is recruited.
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    const TSpace_Object* Vehicle = Field_Object(L->AI_Controlled_Vehicles.Get(I));
    const TOrders_List* Orders = Vehicle ? const_cast<TSpace_Object*>(Vehicle)->Get_Orders() : nullptr;
    if (Orders && Vehicle->Get_Fleet_Id() == 0 && Orders->Has_Order_For_Target(Order_Join_Fleet, Number)) ++Count;
  }
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count() && Count < Wanted; ++I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    TSpace_Object* Vehicle = Field_Object(Id);
    TOrders_List* Orders = Vehicle ? Vehicle->Get_Orders() : nullptr;
    // A ship with a join order for any fleet is left alone, so that fleets do not take each
    // other's recruits.
    if (!Orders || Vehicle->Get_Fleet_Id() != 0 || Has_Op(*Orders, Order_Join_Fleet)) continue;
    if (System_List().Get_Jump_Count(Vehicle->System, Fleet->System) > Fill_Reach) continue;
    if (!(Defensive ? Is_Defense_Fleet_Candidate(Player, Id) : Is_Attack_Fleet_Candidate(Player, Id))) continue;
    ++Count;
    if (Vehicle->Is_At(Fleet->System, Fleet->Sector)) {
      Vehicle->Set_Fleet(Number, true, false);
      Ships.Add(Id);
    } else {
      // The old orders are dropped so that the ship heads for the fleet at once.
      Orders->Clear();
      Orders->Add_Order(Order_Join_Fleet, Fleet->System, Fleet->Sector, 0, Number, "");
    }
  }
}

// A single ship carrying troops is enough to make the whole fleet use a troop-landing strategy.
// Since this runs whenever the fleet is commanded, it follows changes in cargo.
void Set_AI_Fleet_Strategy(uint8_t Player, TFleet& Fleet) {
  const TEmpire* Empire = Field_Empire(Player);
  if (!Empire) return;
  TWordList Ships;
  Fleet.Get_Ships(Ships);
  bool Troops = false;
  for (int32_t I = 1; I <= Ships.Count() && !Troops; ++I) {
    TSpace_Object* Ship = Field_Object(Ships.Get(I));
    const TCargo* Cargo = Ship ? Ship->Get_Cargo() : nullptr;
    Troops = Cargo && Cargo->Get_Amount_Of_Kind(Cargo_Kind_Troops) > 0;
  }
  if (Troops) {
    // The last such stratagem; none: the strategy stays as it is.
    const TEmpire_Stratagem_List* List = Empire->Stratagems.get();
    // Strategy numbers are positions in the stratagem list, and a missing list gives a start of 0,
    // which skips the loop.
    for (int32_t I = List ? List->Count() : 0; I >= 1; --I)
      if (const TStratagem* S = List->Get(I); S && S->Get_Movement().Get_Primary() == Drop_Troops_Movement) {
        Fleet.Set_Strategy(static_cast<uint16_t>(I));
        return;
      }
    return;
  }
  // A default of 0 or missing settings leave the present strategy in place.
  if (const TAI_Fleet_Settings* Settings = AI_Fleet_Settings(); Settings && Settings->Default_Strategy > 0)
    Fleet.Set_Strategy(Settings->Default_Strategy);
}

// Only the last order counts: a fleet with a move followed by a warp is cleared, while one with a
// warp followed by a move keeps its orders.
void Clear_Warp_Orders_Of_Fleets(uint8_t Player, const TWordList& Fleets) {
  const TEmpire* Empire = Field_Empire(Player);
  if (!Empire || !Empire->Fleets) return;
  for (int32_t I = 1; I <= Fleets.Count(); ++I) {
    const uint16_t Number = Fleets.Get(I);
    TFleet* Fleet = Empire->Fleets->Get_Fleet(Number);
    if (!Fleet || !Empire->Fleets->Is_Fleet_Active(Number) || Fleet->Get_Ship_Count() == 0) continue;
    const TOrders_List* Orders = Fleet->Get_Orders();
    if (Orders && Orders->Count() > 0 && Orders->Get_Order(static_cast<uint16_t>(Orders->Count()))->Op == Order_Warp)
      Fleet->Clear_Orders();
  }
}

// Hands out work in order of urgency. Defence comes first and takes fleets out of Idle, then the
// strategic target, then the leader tasks for those still without orders.
void Direct_Idle_AI_Fleets(uint8_t Player, TWordList& Idle) {
  TEmpire* Empire = Field_Empire(Player);
  if (!Empire || !Empire->Ministers || !Empire->Fleets) return;
  Defend_With_Idle_Fleets(Player, *Empire, Idle);
  // The system serves only as a sign that there is a target; Order_Ship_For_Attack works out each
  // leader's own destination from the same mode.
  if (Strategic_Target(*Empire) != 0) {
    Clear_Warp_Orders_Of_Fleets(Player, Idle);
    for (int32_t I = 1; I <= Idle.Count(); ++I)
      if (const TFleet* Fleet = Fleet_Of(Player, Idle.Get(I))) {
        TSpace_Object* Leader = Field_Object(Fleet->Get_First_Ship());
        if (Has_Empty_Orders(Leader)) AI_Enemy_Locations::Order_Ship_For_Attack(Leader->Id);
      }
  }
  // Leaders that were given an order above are still in Idle, but Give_Leader_Task returns at once
  // for them.
  for (int32_t I = 1; I <= Idle.Count(); ++I)
    if (TFleet* Fleet = Fleet_Of(Player, Idle.Get(I))) Give_Leader_Task(Player, *Fleet);
}
