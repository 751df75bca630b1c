/*
 * Steps the player's selection through ships that need orders, fleets that can move and colonies,
 * in either direction with wrap-around. State remembers between calls where each kind of cycling
 * stopped and for which player, and a change of player starts that cycling over. A hit is stored
 * in State and copied to Current_System and Current_Sector; ships and fleets are then passed to
 * the window by message, while colonies redraw the views directly.
 */
#include "interface/ObjectCycling.h"

#include <string>

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/Sorting.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/FrmTactical.h"
#include "platform/Forms.h"

namespace {

TCycling_State State;

// System 0 marks a free slot, so filling with zeros empties the list.
void Forget_Visited() { State.Visited_Locations.fill({0, 0}); }

bool Was_Visited(uint8_t System, uint8_t Sector) {
  for (const auto& [S, Sec] : State.Visited_Locations)
    if (S != 0 && S == System && Sec == Sector) return true;
  return false;
}

void Remember_Visited(uint8_t System, uint8_t Sector) {
  // With all slots taken the place is not stored, and cycling may stop there again in the same
  // round.
  for (auto& Pair : State.Visited_Locations)
    if (Pair.first == 0) {
      Pair = {System, Sector};
      return;
    }
}

const TEmpire* Current_Empire() { return Is_Empire_In_Play(Current_Player) ? Empires()[Current_Player] : nullptr; }

void Select(uint16_t Id) {
  if (Frm_Tactical) Send_Window_Message(Frm_Tactical, Msg_Select_Object, Id);
}

}  // namespace

TCycling_State& Cycling_State() { return State; }

void Reset_Cycling() {
  // Only the colony position outlives a reset; ship and fleet cycling start over.
  const uint8_t System = State.Colony_Last_System;
  const uint8_t Sector = State.Colony_Last_Sector;
  const uint8_t Player = State.Colony_Last_Player;
  State = TCycling_State{};
  State.Colony_Last_System = System;
  State.Colony_Last_Sector = Sector;
  State.Colony_Last_Player = Player;
}

void Cycle_Ships_Needing_Orders(bool Forward) {
  // 1.
  if (State.Cycling_Busy || Current_Player == 0) return;
  TFlag_On Busy(State.Cycling_Busy);
  const TSpace_Object_List& Registry = Space_Object_List();
  const int32_t N = Registry.Count();
  if (N == 0) return;
  const TEmpire* Empire = Current_Empire();
  // 2.
  if (Current_Player != State.Ship_Last_Player) State.Ship_Last_Id = 0;
  // Visited places count only for one player going one way.
  if (Current_Player != State.Ship_Last_Player || Forward != State.Ship_Last_Direction) {
    Forget_Visited();
    State.Ship_Last_Direction = Forward;
  }
  State.Ship_Last_Player = Current_Player;
  // 3.
  int32_t Pos = State.Ship_Last_Id;
  if (Pos > N) Pos = 1;
  // Standing on N makes the first forward step wrap round to id 1.
  if (Pos == 0) Pos = N;
  const bool Simultaneous = Game_Options().Simultaneous_Movement;
  // 4.
  for (int32_t Step = 1; Step <= N; ++Step) {
    // N steps try each id once, the starting one last, so a lone candidate is found again. With no
    // candidate the selection stays as it was.
    Pos += Forward ? 1 : -1;
    if (Pos > N) {
      Pos = 1;
      // Passing an end of the registry opens a new round in which each location may be stopped at
      // again.
      Forget_Visited();
    } else if (Pos < 1) {
      Pos = N;
      Forget_Visited();
    }
    TSpace_Object* Object = Registry.Get_Object(static_cast<uint16_t>(Pos));
    if (!Object || Object->Is_Unused() || Object->Get_Owner() != Current_Player) continue;
    if (Object->Get_Speed() == 0 || !Object->Can_Take_Orders()) continue;
    TOrders_List* Orders = Object->Get_Orders();
    // With simultaneous movement a ship needs orders when its order list is missing or empty;
    // otherwise movement left is what counts.
    const bool Needs = Simultaneous ? (Orders == nullptr || Orders->Count() == 0) : Object->Has_Movement_Left();
    if (!Needs) continue;
    if (Empire && Empire->Options) {
      const TEmpire_Options& O = *Empire->Options;
      if (O.Skip_Fleet_Ships && Object->Get_Fleet_Id() != 0) continue;
      if (O.Skip_Ships_Under_Construction && Object->Get_Status() == 2) continue;
      if (O.Skip_Damaged_Ships && Object->Get_Damaged_Component_Count() > 0) continue;
    }
    if (Orders && Orders->Is_Sentry()) continue;
    if (Empire && Empire->Options && Empire->Options->Stop_Once_Per_Location &&
        Was_Visited(Object->System, Object->Sector))
      continue;
    // 5.
    State.Ship_Last_Id = static_cast<uint16_t>(Pos);
    Current_System = Object->System;
    Current_Sector = Object->Sector;
    // Stored even with Stop_Once_Per_Location off, so switching it on takes effect within the
    // round.
    Remember_Visited(Object->System, Object->Sector);
    Select(Object->Id);
    return;
  }
}

void Cycle_Fleets(bool Forward) {
  if (State.Cycling_Busy || Current_Player == 0) return;
  TFlag_On Busy(State.Cycling_Busy);
  const TSpace_Object_List& Registry = Space_Object_List();
  if (Registry.Count() == 0) return;
  if (Current_Player != State.Fleet_Last_Player) State.Fleet_Last_Number = 0;
  State.Fleet_Last_Player = Current_Player;
  // 3. Each fleet by its lowest-numbered member with movement left.
  std::array<uint16_t, 101> Members{};
  // Ids rise, so the first hit stays: with ships 12 and 40 in fleet 7, Members[7] is 12. Slot 0 is
  // left empty so that fleet numbers index directly.
  for (int32_t Id = 1; Id <= Registry.Count(); ++Id) {
    const TSpace_Object* Object = Registry.Get_Object(static_cast<uint16_t>(Id));
    if (!Object || Object->Is_Unused() || Object->Get_Owner() != Current_Player || !Object->Has_Movement_Left())
      continue;
    const uint16_t Fleet = Object->Get_Fleet_Id();
    if (Fleet >= 1 && Fleet <= 100 && Members[Fleet] == 0) Members[Fleet] = static_cast<uint16_t>(Id);
  }
  // 4.
  int32_t D = State.Fleet_Last_Number;
  if (D > 100) D = 1;
  if (D == 0) D = 100;
  // One turn of 100 steps comes back to the starting fleet, so a player with only fleet 7 gets it
  // again.
  for (int32_t Step = 1; Step <= 101; ++Step) {
    D += Forward ? 1 : -1;
    if (D > 100) D = 1;
    if (D < 1) D = 100;
    if (Members[static_cast<size_t>(D)] == 0) continue;
    // 5.
    const TSpace_Object* Member = Registry.Get_Object(Members[static_cast<size_t>(D)]);
    State.Fleet_Last_Number = static_cast<uint16_t>(D);
    Current_System = Member->System;
    Current_Sector = Member->Sector;
    Select(Member->Id);
    return;
  }
}

void Cycle_Colonies(bool Forward) {
  if (Current_Player == 0) return;
  TWordList Colonies;
  System_List().Get_Empire_Colonies(Current_Player, Colonies);
  const int32_t Count = Colonies.Count();
  if (Count == 0) return;
  // 2. Names by exact character codes.
  const TSpace_Object_List& Registry = Space_Object_List();
  const auto Name_Of = [&Registry](uint16_t Id) {
    const TSpace_Object* Object = Registry.Get_Object(Id);
    return Object ? Object->Get_Name() : std::string();
  };
  if (Count > 1)
    Sort_Word_List(Colonies, [&Name_Of](uint16_t Item, uint16_t Pivot, bool Before) {
      // Equal names answer false both ways, so neither counts as before or after the other.
      return Before ? Name_Of(Item) < Name_Of(Pivot) : Name_Of(Pivot) < Name_Of(Item);
    });
  // 3.
  int32_t Position = 0;
  // The place is remembered rather than the list index, because the list is rebuilt and sorted on
  // each call. For a new player, or when that colony is gone, Position stays 0, which leads
  // forward to 1 and backward to Count.
  if (Current_Player == State.Colony_Last_Player) {
    for (int32_t I = 1; I <= Count; ++I) {
      const TSpace_Object* Colony = Registry.Get_Object(Colonies.Get(I));
      if (Colony && Colony->System == State.Colony_Last_System && Colony->Sector == State.Colony_Last_Sector)
        Position = I;
    }
  }
  State.Colony_Last_Player = Current_Player;
  // 4.
  if (Forward)
    Position = Position < Count ? Position + 1 : 1;
  else
    Position = Position < 2 ? Count : Position - 1;
  // 5.
  const TSpace_Object* Colony = Registry.Get_Object(Colonies.Get(Position));
  if (!Colony) return;
  State.Colony_Last_System = Colony->System;
  State.Colony_Last_Sector = Colony->Sector;
  Current_System = Colony->System;
  Current_Sector = Colony->Sector;
  if (Frm_Tactical) {
    Frm_Tactical->Draw_System_View();
    Frm_Tactical->Draw_Galaxy_View();
    Frm_Tactical->Refresh_Sector_Objects();
  }
}
