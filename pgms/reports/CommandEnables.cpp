/*
 * Works out which numbered commands an object's owner may use, one builder function for each sort
 * of object. A builder returns its zeroed set at once when the object is not the current player's;
 * otherwise it switches commands on group by group. Nothing is switched off again, so the order of
 * the tests matters only around the early returns. Pass_Command_Enables is a separate last step
 * that copies a finished set to the tactical window.
 */
#include "reports/CommandEnables.h"

#include <initializer_list>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/Abilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "interface/FrmTactical.h"

namespace {

// Collects the flags for one set. On only writes ones, so naming a command twice does no harm and
// a later false condition can't undo an earlier one.
struct TEnables_Builder {
  TCommand_Enables Flags{};
  void On(std::initializer_list<int32_t> Commands) {
    // Commands count from 1 and the array from 0: command 37 sets Flags[36]. The numbers aren't
    // checked here, so the lists must stay within 1 to 65.
    for (const int32_t C : Commands) Flags[static_cast<size_t>(C - 1)] = 1;
  }
  void On_If(bool Condition, std::initializer_list<int32_t> Commands) {
    if (Condition) On(Commands);
  }
};

bool Simultaneous() { return Game_Options().Simultaneous_Movement; }

bool Has_Orders(const TOrders_List* Orders) { return Orders && Orders->Count() > 0; }

int32_t Cargo_Entries(const TCargo* Cargo) { return Cargo ? Cargo->Get_Item_Count() : 0; }

// An owner for whom In_Play gives null counts as having no waypoint.
bool Owner_Has_Waypoint(uint8_t Owner) {
  const TEmpire* Empire = Empires().In_Play(Owner);
  return Empire && Empire->Has_Any_Waypoint();
}

// The test against 0 keeps ownerless objects, owner 0, from matching when no player is current.
bool Is_Own(const TSpace_Object& Object) { return Current_Player != 0 && Object.Get_Owner() == Current_Player; }

}  // namespace

void Fleet_Panel_Movement(const TFleet& Fleet, int32_t& Left, int32_t& Speed) {
  TWordList Ships;
  Fleet.Get_Ships(Ships);
  // Empty fleets are answered before the minimum is asked for. A real minimum comes back in a
  // byte, at most 255, so it can't be mistaken for 999.
  if (Ships.Count() == 0) {
    Left = No_Ship_Movement;
    Speed = No_Ship_Movement;
    return;
  }
  uint8_t Min_Left = 0;
  uint8_t Min_Speed = 0;
  Fleet.Get_Min_Movement(Min_Left, Min_Speed);
  Left = Min_Left;
  Speed = Min_Speed;
}

TCommand_Enables Planet_Command_Enables(TSpace_Object& Planet) {
  TEnables_Builder B;
  TPlanet_Owner* Colony = Planet.Get_Planet_Owner();
  // Also guards the code below, which uses Colony without further null checks.
  if (!Planet.Is_Colonized() || !Colony || !Is_Own(Planet)) return B.Flags;
  B.On({37, 32, 9, 57, 64});
  B.On_If(!Simultaneous(), {33});
  B.On_If(Has_Orders(Colony->Orders.get()), {30, 36, 39});
  // These two need something in the cargo, while 35 needs only room for it: an empty planet with
  // capacity gets 35 but neither 48 nor 34.
  B.On_If(Cargo_Entries(Planet.Get_Cargo()) > 0, {48, 34});
  B.On_If(Planet.Get_Cargo_Capacity() > 0, {35});
  B.On_If(Planet.Has_Construction_Queue(), {31});
  B.On_If(Colony->Facilities && Colony->Facilities->Get_Count() > 0, {49});
  B.On_If(Planet.Is_Cloaked(), {51});
  // Commands 50 and 51 exclude each other here: a cloaked planet gets only 51, even if Can_Cloak
  // still holds.
  B.On_If(Planet.Can_Cloak() && !Planet.Is_Cloaked(), {50});
  const TAbilities_Base* Own = Planet.Get_Abilities();
  const TAbilities_Base* Of_Colony = Colony->Abilities.get();
  B.On_If((Own && Own->Has_Emergency_Ability()) || (Of_Colony && Of_Colony->Has_Emergency_Ability()), {59});
  // The planet's own value counts first; the colony's only when the planet has none.
  int32_t Conversion = Own ? Own->Get_Resource_Conversion() : 0;
  if (Conversion <= 0 && Of_Colony) Conversion = Of_Colony->Get_Resource_Conversion();
  B.On_If(Conversion > 0, {65});
  return B.Flags;
}

TCommand_Enables Ship_Command_Enables(TSpace_Object& Ship, bool Simulator) {
  TEnables_Builder B;
  if (!Is_Own(Ship)) return B.Flags;
  const bool Orders = Has_Orders(Ship.Get_Orders());
  B.On({9});
  B.On_If(Orders, {30, 36});
  // Commands 9, 30 and 36 are set above this return because a mothballed ship keeps them; whatever
  // is added below is lost to it.
  if (Ship.Get_Status() == 3) return B.Flags;  // mothballed
  B.On({37, 26, 7, 32, 57});
  B.On_If(Orders, {39});
  B.On_If(Ship.Get_Fleet_Id() != 0, {27});
  if (Ship.Get_Speed() > 0) {
    B.On({1, 5, 28, 29, 38, 8});
    B.On_If(Ship.Is_Ship_Or_Drone(), {3});
    // In the simulator command 2 stays off without the owner's waypoints being looked up.
    B.On_If(!Simulator && Owner_Has_Waypoint(Ship.Get_Owner()), {2});
  }
  const TAbilities_Base* Abilities = Ship.Get_Abilities();
  B.On_If(Abilities && Abilities->Can_Colonize_Any(), {4});
  B.On_If(Ship.Has_Construction_Queue(), {31});
  B.On_If(Ship.Get_Used_Cargo_Space() > 0, {34});
  B.On_If(Abilities && Abilities->Get_Mine_Sweeping() > 0, {15});
  B.On_If(Ship.Get_Cargo_Capacity() > 0, {6, 35});
  B.On_If(!Ship.Is_Low_On_Supply(), {25});
  B.On_If(Abilities && Abilities->Has_Stellar_Manipulation(), {40});
  B.On_If(Cargo_Entries(Ship.Get_Cargo()) > 0, {48});
  B.On_If(Ship.Is_Cloaked(), {51});
  B.On_If(Ship.Can_Cloak() && !Ship.Is_Cloaked(), {50});
  B.On_If(Abilities && Abilities->Has_Emergency_Ability(), {58});
  B.On_If(!Simultaneous(), {33});
  return B.Flags;
}

TCommand_Enables Fleet_Command_Enables(const TFleet* Fleet) {
  TEnables_Builder B;
  if (!Fleet || Current_Player == 0 || Fleet->Get_Owner() != Current_Player) return B.Flags;
  // Unlike a single ship, a fleet gets 6, 25, 27, 34 and 35 without any test of cargo, supply or
  // membership.
  B.On({37, 26, 27, 41, 9, 7, 6, 32, 25, 34, 35, 57});
  int32_t Left = 0;
  int32_t Speed = 0;
  Fleet_Panel_Movement(*Fleet, Left, Speed);
  // Speed decides, not the movement left, so a fleet that has used up its movement still offers
  // these commands.
  if (Speed > 0) {
    B.On({1, 3, 5, 28, 29, 38, 8});
    B.On_If(Owner_Has_Waypoint(Fleet->Get_Owner()), {2});
  }
  B.On_If(Fleet->Can_Colonize(), {4});
  B.On_If(Has_Orders(Fleet->Get_Orders()), {30, 36, 39});
  // The two cloak questions are asked separately, so a fleet with some ships cloaked and others
  // able to cloak can have 50 and 51 on together.
  B.On_If(Fleet->Can_Cloak_Any(), {50});
  B.On_If(Fleet->Is_Any_Cloaked(), {51});
  B.On_If(!Simultaneous(), {33});
  return B.Flags;
}

TCommand_Enables Group_Command_Enables(TSpace_Object& Group, bool Simulator) {
  TEnables_Builder B;
  if (!Is_Own(Group)) return B.Flags;
  const bool Orders = Has_Orders(Group.Get_Orders());
  const bool Cloaked = Group.Is_Cloaked();
  const bool Can_Cloak = Group.Can_Cloak() && !Cloaked;
  switch (Group.Get_Object_Type()) {
    case Object_Type_Mine_Field:
      B.On({9, 57});
      B.On_If(Orders, {30, 36});
      break;
    case Object_Type_Satellite_Group:
      B.On({9, 57});
      B.On_If(Orders, {30, 36});
      B.On_If(Cloaked, {51});
      B.On_If(Can_Cloak, {50});
      break;
    case Object_Type_Fighter_Group:
      B.On({26, 9, 57});
      B.On_If(Orders, {30, 36, 39});
      B.On_If(Group.Get_Fleet_Id() != 0, {27});
      if (Group.Get_Speed() > 0) {
        // No warp: a fighter group is no ship or drone.
        B.On({1, 5, 28, 29, 38, 8});
        B.On_If(!Simulator && Owner_Has_Waypoint(Group.Get_Owner()), {2});
      }
      B.On_If(!Group.Is_Low_On_Supply(), {25});
      B.On_If(Cloaked, {51});
      B.On_If(Can_Cloak, {50});
      break;
    // Drone groups get 8 without a speed test, and having orders adds only 36, not 30 or 39 as for
    // fighters.
    case Object_Type_Drone_Group:
      B.On({9, 57, 8});
      B.On_If(Orders, {36});
      B.On_If(Cloaked, {51});
      B.On_If(Can_Cloak, {50});
      break;
    // An object of another type keeps every command off, even when it is the player's own.
    default: break;
  }
  return B.Flags;
}

void Pass_Command_Enables(const TCommand_Enables& Flags) {
  if (!Frm_Tactical) return;
  TOrder_Enables Orders{};
  // The window's table is indexed by the command number itself, so command 1 moves from Flags[0]
  // to Orders[1] and slot 0 keeps its initial value.
  for (int32_t K = 1; K <= Command_Enable_Count; ++K) Orders[static_cast<size_t>(K)] = Command_Enabled(Flags, K);
  Frm_Tactical->Set_Command_Enables(Orders);
}
