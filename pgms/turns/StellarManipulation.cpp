/*
 * Carries out stellar manipulations ordered by ships, and the same effects when an event causes
 * them. Execute_Stellar_Manipulation walks a group, passes each capable member through Run_Handler
 * to a handler and folds the codes into one result. The handlers here build a TStellar_Actor, run
 * their tests into a TStellar_State and leave with a report on failure; only then do they change
 * space objects, use the component, refresh the systems and give feedback. The shared tests and
 * the component helpers accept an actor without a ship, which lets events take the same path.
 */
#include "turns/StellarManipulation.h"

#include <memory>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/SystemTypes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "turns/OrderExecution.h"
#include "turns/StellarConstruction.h"
#include "turns/StellarNebulae.h"
#include "turns/StellarPlanets.h"
#include "turns/SystemCreator.h"

namespace {

// Ability types the handlers of this unit need.
enum : uint8_t {
  Ability_Sight_Obscuration = 7,
  Ability_Shield_Disruption = 9,
  Ability_Sector_Damage = 10,
  Ability_Open_Warp_Point = 49,
  Ability_Close_Warp_Point = 91,
  Ability_Destroy_Storm = 94,
  Ability_Create_Storm = 95,
  Ability_Stop_Open_Warp_Point = 119,
  Ability_Stop_Close_Warp_Point = 120,
};

inline constexpr uint8_t Max_Warp_Points = 10;

TSystem* System_Of(int32_t Number) { return System_List().Get_System(Number); }

// The first intact component of the ship whose record has the ability
// (and, with Used_Up, "Component Destroyed On Use"); 0 when none.
int32_t Find_Component(TSpace_Object* Ship, uint8_t Ability_Type, bool Used_Up) {
  // Component numbers start at 1, which leaves 0 free for none. If component 1 is destroyed, 2
  // lacks the ability and 3 has it, the answer is 3.
  if (!Ship) return 0;
  for (int32_t N = 1; N <= Ship->Get_Component_Count(); ++N) {
    if (Ship->Get_Component_Destroyed_Bit(N) != 0) continue;
    const TShip_Component* Record = Ship_Components.Find(Ship->Get_Component_Id(N));
    if (!Record || !Record->Abilities.Has_Ability(Ability_Type)) continue;
    if (Used_Up && !Record->Abilities.Is_Destroyed_On_Use()) continue;
    return N;
  }
  return 0;
}

// The natural warp-point type for a new link: the first usual one, else a
// drawn one; 0 when there is none.
uint16_t Opened_Warp_Point_Type(const TSystem_Creator& Creator) {
  const uint16_t Standard = Creator.Get_Standard_Warp_Point_Type();
  const TSector_Type* Type = Get_Sector_Type(Standard);
  // Only a record flagged Unusual leads to the draw. A type without a record or without warp-point
  // details is returned as it stands, 0 included, and the caller tests for 0.
  if (!(Type && Type->Warp_Point_Details && Type->Warp_Point_Details->Unusual)) return Standard;
  const TNatural_Sector_List& List = Creator.Get_Natural_Sector_List(Stellar_Kind_Warp_Point);
  return List.Types[static_cast<size_t>(Random_Range(1, List.Count))];
}

}  // namespace

// --- shared ----------------------------------------------------------------------------------------

TStellar_Actor Make_Stellar_Actor(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector) {
  TStellar_Actor Actor;
  // A missing ship counts as an event and an event drops its ship, so From_Event being false
  // guarantees a non-null Actor.Ship. The handlers rely on this when they use the ship without a
  // test.
  Actor.Ship = From_Event ? nullptr : Ship;
  Actor.From_Event = From_Event || !Ship;
  Actor.System = System;
  Actor.Sector = Sector;
  // Owner, name and id are copied so that later steps can do without the ship;
  // Stellar_Construction needs the owner after the ship may have been removed. For an event these
  // fields keep the defaults of the struct.
  if (!Actor.From_Event) {
    Actor.Owner = Ship->Get_Owner();
    Actor.Interactive = Show_Order_Execution();
    Actor.Ship_Name = Ship->Get_Name();
    Actor.Ship_Id = Ship->Id;
  }
  return Actor;
}

TSpace_Object* Stellar_Target_At(uint16_t Id, uint8_t Type, uint8_t System, uint8_t Sector) {
  // The id can be out of date by the time the order runs: the object may be gone, be of another
  // type or be somewhere else. Each case gives nullptr, which the handlers report as a missing
  // target.
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  if (!Object || Object->Is_Unused() || Object->Get_Object_Type() != Type) return nullptr;
  return Object->Is_At(System, Sector) ? Object : nullptr;
}

// An event has no ship and so is not held up by movement.
bool Stellar_No_Movement(const TStellar_Actor& Actor) { return Actor.Ship && Actor.Ship->Get_Movement_Left() == 0; }

bool Stellar_Enemies_Present(const TStellar_Actor& Actor) {
  const TSystem* Here = Actor.Ship ? System_Of(Actor.Ship->System) : nullptr;
  // The count becomes a yes or no: one hostile object is enough.
  return Here && Here->Count_Hostile_Objects_At(Actor.Ship->Sector, Actor.Owner, true);
}

bool Stellar_Is_Cloaked(const TStellar_Actor& Actor) { return Actor.Ship && Actor.Ship->Is_Cloaked(); }

bool Stellar_Supply_Short(const TStellar_Actor& Actor, uint8_t Ability_Type) {
  if (!Actor.Ship) return false;
  // A ship without the component gets 0 here and so does not count as short. The handlers
  // therefore test for the component before they test the supply.
  const int32_t Use = Get_Component_Supply_Use(Actor.Ship, Ability_Type);
  // Supply equal to the use is enough: a use of 50 passes with 50 left and fails with 49. A
  // negative use is not treated as short.
  return Use >= 0 && Use > Actor.Ship->Get_Supply();
}

bool Stellar_Lacks_Ability(const TStellar_Actor& Actor, uint8_t Ability_Type) {
  if (!Actor.Ship) return false;
  // A ship without an ability record lacks the ability, while an event without a ship passed
  // above.
  const TAbilities_Base* Abilities = Actor.Ship->Get_Abilities();
  return !Abilities || !Abilities->Has_Ability(Ability_Type);
}

bool Stellar_Protected(const TSystem* System, uint8_t Sector, uint8_t Ability_Type) {
  if (!System) return false;
  TWordList Ids;
  // No_Sector widens the search from one sector to the whole system.
  if (Sector == No_Sector)
    System->Get_Object_Ids(Ids);
  else
    System->Get_Objects_In_Sector(Sector, Ids);
  for (TSpace_Object* Object : Space_Object_List().Objects(Ids)) {
    // Unowned objects give no protection, whatever abilities they have.
    if (Object->Is_Unused() || Object->Get_Owner() == 0) continue;
    const TAbilities_Base* Abilities = nullptr;
    // For a colonised planet the abilities in its owner record count, not those of the planet
    // object itself.
    if (Object->Is_Colonized() && Object->Get_Planet_Owner())
      Abilities = Object->Get_Planet_Owner()->Abilities.get();
    else
      Abilities = Object->Get_Abilities();
    if (Abilities && Abilities->Has_Ability(Ability_Type)) return true;
  }
  return false;
}

std::string Stellar_Component_Text(const TStellar_Actor& Actor) {
  return "Ship " + Actor.Ship_Name + " does not have the required component.";
}

std::string Stellar_Supply_Text(const TStellar_Actor& Actor) {
  return "Ship " + Actor.Ship_Name + " does not have the required supply to power the component.";
}

std::string Stellar_Movement_Text(const TStellar_Actor& Actor) {
  // The empty text is a signal: Stellar_Report_Failure skips it, so a ship that has to wait for
  // movement in a simultaneous game raises no message. The failure code is set all the same.
  if (Game_Options().Simultaneous_Movement) return "";
  return "Ship " + Actor.Ship_Name + " does not have any movement remaining.";
}

std::string Stellar_Cloaked_Text(const TStellar_Actor& Actor, bool Trailing_Blank) {
  return "Ship " + Actor.Ship_Name + " cannot perform this action while cloaked." + (Trailing_Blank ? " " : "");
}

std::string Stellar_Enemies_Text(const TStellar_Actor& Actor, const std::string& Ending) {
  return "Ship " + Actor.Ship_Name + " cannot execute the device because " + Ending;
}

// Code 2 is an agreement with Execute_Stellar_Manipulation, which in simultaneous games takes it
// as a reason to wait, not as a failure. A handler that returns 2 for another reason needs an
// exception there, as Stellar_Construction has.
void Stellar_Test_Movement(const TStellar_Actor& Actor, TStellar_State& State, bool Always) {
  if (!Stellar_No_Movement(Actor)) return;
  if (Always)
    State.Fail_Always(2, Stellar_Movement_Text(Actor));
  else
    State.Fail(2, Stellar_Movement_Text(Actor));
}

void Stellar_Test_Supply(const TStellar_Actor& Actor, TStellar_State& State, uint8_t Ability_Type, uint8_t Code) {
  // Runs only while no earlier test has failed, so the reason found first is kept. The handlers
  // pass the same code as for a missing component, for example 4 when closing a warp point; only
  // the text tells the two apart.
  if (State.Ok() && Stellar_Supply_Short(Actor, Ability_Type)) State.Fail(Code, Stellar_Supply_Text(Actor));
}

void Stellar_Use_Component(const TStellar_Actor& Actor, uint8_t Ability_Type) {
  if (!Actor.Ship) return;
  // Supply is charged first because a destroyed component is passed over by Find_Component; in the
  // other order the use could no longer be looked up.
  Use_Component_Supply(Actor.Ship, Ability_Type);
  Destroy_Used_Component(Actor.Ship, Ability_Type);
}

void Stellar_Notify_Empire(uint8_t Empire, uint8_t Log_System, uint8_t Log_Sector, const std::string& Title,
                           const std::string& Text, uint8_t Other_Player, uint8_t Effect_Kind) {
  if (!Is_Empire_In_Play(Empire)) return;
  if (TEmpire* Record = Empires()[Empire])
    Record->Log->Add_Entry(Empire, Log_System, Log_Sector, Title, Text, 1, 0, true, Other_Player, 22, 4, Effect_Kind,
                           0);
}

// In_System decides who is told, by presence there; Log_System and Log_Sector are only the place
// written into the entry.
void Stellar_Notify(uint8_t In_System, uint8_t Log_System, uint8_t Log_Sector, const std::string& Title,
                    const std::string& Text, uint8_t Other_Player, uint8_t Effect_Kind, uint8_t Except) {
  const TSystem* Concerned = System_Of(In_System);
  if (!Concerned) return;
  for (int32_t E = 1; E <= Empire_Count; ++E) {
    // Except leaves one empire out. Opening or closing a warp point passes the acting owner for
    // the far end, since the notice for the near end is the one meant for him.
    if (E == Except || !Concerned->Has_Empire_Object(static_cast<uint8_t>(E), true)) continue;
    Stellar_Notify_Empire(static_cast<uint8_t>(E), Log_System, Log_Sector, Title, Text, Other_Player, Effect_Kind);
  }
}

void Stellar_Report_Failure(const TStellar_Actor& Actor, const TStellar_State& State, const std::string& Title) {
  // Events have nobody to report to, and an empty text marks a failure that is to stay silent.
  if (Actor.From_Event || State.Ok() || State.Text.empty()) return;
  // An order the player is watching answers with a message box and writes no log entry.
  if (Actor.Interactive) {
    Show_Ok_Message(Title, State.Text);
    return;
  }
  // An unwatched failure reaches the log only in simultaneous play; in a turn-based game it stays
  // silent.
  if (!Game_Options().Simultaneous_Movement || !Is_Empire_In_Play(Actor.Owner)) return;
  if (TEmpire* Owner = Empires()[Actor.Owner])
    Owner->Log->Add_Entry(Actor.Owner, Actor.System, Actor.Sector, Title, State.Text, 1, Actor.Ship_Id, false, 0, 36, 7,
                          0, 0);
}

void Stellar_Feedback(const TStellar_Actor& Actor, const std::string& Sound, bool Wait_For_Sound, uint8_t Redraws) {
  if (!Actor.Interactive) return;
  if (!Sound.empty()) Play_Sound(Sound, !Wait_For_Sound);
  // Redraws is a set of bits, so one call can refresh several views.
  if (Redraws & Stellar_Redraw_System) Main_Window::Draw_System_View();
  if (Redraws & Stellar_Redraw_Galaxy) Main_Window::Draw_Galaxy_View();
  if (Redraws & Stellar_Redraw_Sector_Objects) Main_Window::Refresh_Sector_Objects();
}

std::string Stellar_Empire_Name(uint8_t Empire, bool Short_Name) {
  const TEmpire* Record = Is_Empire_Number(Empire) ? Empires()[Empire] : nullptr;
  if (!Record) return "";
  return Short_Name ? Record->Get_Empire_Name() : Record->Get_Name();
}

// --- component use -----------------------------------------------------------------------------------

int32_t Get_Component_Supply_Use(TSpace_Object* Ship, uint8_t Ability_Type) {
  const int32_t N = Find_Component(Ship, Ability_Type, false);
  if (N == 0) return 0;
  // The record needs no null test: Find_Component has just found it under the same id.
  return Ship_Components.Find(Ship->Get_Component_Id(N))->Get_Supply_Usage(Ship->Get_Component_Enhancement(N));
}

void Use_Component_Supply(TSpace_Object* Ship, uint8_t Ability_Type) {
  // Needed because a use of 0 can mean either no component or one that costs nothing.
  if (Find_Component(Ship, Ability_Type, false) == 0) return;
  const int32_t Use = Get_Component_Supply_Use(Ship, Ability_Type);
  // The charge is all or nothing: a use of 30 with 20 left takes nothing. A negative use skips the
  // comparison and goes to Use_Supply as it is.
  if (Use < 0 || Use <= Ship->Get_Supply()) Ship->Use_Supply(Use);
}

void Destroy_Used_Component(TSpace_Object* Ship, uint8_t Ability_Type) {
  // Searches again for a component that is also spent by use. When none is found, the component
  // that did the work stays on the ship.
  const int32_t N = Find_Component(Ship, Ability_Type, true);
  if (N > 0) Ship->Destroy_Component(static_cast<uint16_t>(N));
}

// --- the dispatcher ----------------------------------------------------------------------------------

namespace {

// Each member acts at its own position, read from the ship and not from the order's target. The
// false in each call marks a ship's order as opposed to an event. Parameter_Word depends on the
// order: a destination system for opening a warp point, an object id for closing one or for
// destroying a storm.
uint8_t Run_Handler(uint8_t Op, TSpace_Object* Ship, uint8_t Parameter_Byte, uint16_t Parameter_Word) {
  const uint8_t System = Ship->System;
  const uint8_t Sector = Ship->Sector;
  switch (Op) {
    case Order_Open_Warp_Point:
      return Stellar_Open_Warp_Point(Ship, Parameter_Word, false, System, Sector);
    case Order_Close_Warp_Point:
      return Stellar_Close_Warp_Point(Ship, Parameter_Word, false, System, Sector);
    case Order_Create_Storm:
      return Stellar_Create_Storm(Ship, false, System, Sector);
    case Order_Destroy_Storm:
      return Stellar_Destroy_Storm(Ship, Parameter_Word, false, System, Sector);
    case Order_Create_Planet:
      return Stellar_Create_Planet(Ship, false, System, Sector);
    case Order_Destroy_Planet:
      return Stellar_Destroy_Planet(Ship, Parameter_Word, false, System, Sector);
    case Order_Create_Sun:
      return Stellar_Create_Star(Ship, false, System, Sector);
    case Order_Destroy_Sun:
      return Stellar_Destroy_Star(Ship, Parameter_Word, false, System, Sector);
    case Order_Create_Nebulae:
      return Stellar_Create_Nebulae(Ship, Parameter_Word, false, System, Sector);
    case Order_Destroy_Nebulae:
      return Stellar_Destroy_Nebulae(Ship, false, System, Sector);
    case Order_Create_Black_Hole:
      return Stellar_Create_Black_Hole(Ship, Parameter_Word, false, System, Sector);
    case Order_Destroy_Black_Hole:
      return Stellar_Destroy_Black_Hole(Ship, false, System, Sector);
    case Order_Stellar_Construction:
      return Stellar_Construction(Ship, Parameter_Word, false, System, Sector, Parameter_Byte);
    default:
      return 0;  // not a manipulation: counts as a failure
  }
}

}  // namespace

uint8_t Execute_Stellar_Manipulation(TSpace_Object_Pointer_List& Group, uint8_t Op, uint8_t /*Target_System*/,
                                     uint8_t /*Target_Sector*/, uint8_t Parameter_Byte, uint16_t Parameter_Word) {
  // This value survives only when no member is able to act. Otherwise the last member that acted
  // decides: done followed by failed gives Stellar_Failed.
  uint8_t Result = Stellar_Nobody_Acted;
  for (int32_t N = 1; N <= Group.Count(); ++N) {
    // A member an earlier one swept away reads as none.
    TSpace_Object* Member = Group.Get_Object(N);
    if (!Member || Member->Is_Unused()) continue;
    const TAbilities_Base* Abilities = Member->Get_Abilities();
    if (!Abilities || !Abilities->Has_Stellar_Manipulation()) continue;
    const uint8_t Handler_Result = Run_Handler(Op, Member, Parameter_Byte, Parameter_Word);
    // A handler's code 2 gives Stellar_Wait in simultaneous play and Stellar_Failed in turn-based
    // play. For Stellar_Construction 2 means there is no star, which waiting would not cure, so it
    // fails in both.
    if (Handler_Result == 1)
      Result = Stellar_Done;
    else if (Op != Order_Stellar_Construction && Handler_Result == 2 && Game_Options().Simultaneous_Movement)
      Result = Stellar_Wait;
    else
      Result = Stellar_Failed;
  }
  return Result;
}

// --- warp points --------------------------------------------------------------------------------------

uint8_t Stellar_Open_Warp_Point(TSpace_Object* Ship, uint16_t Destination_System, bool From_Event, uint8_t System,
                                uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TSystem* A = Actor.Ship ? System_Of(Actor.Ship->System) : System_Of(System);
  // The parameter has 16 bits but a system number fits in 8, so a value above 255 names no system.
  TSystem* B = Destination_System <= 255 ? System_Of(Destination_System) : nullptr;
  const std::string T = B ? B->Name : "";
  const std::string Opening = "Ship " + Actor.Ship_Name + " cannot open a warp point to system " + T;
  const std::string Maximum = Opening + " because there are already the maximum of " + std::to_string(Max_Warp_Points) +
                              " warp points in one of the two systems.";
  TStellar_State State;
  // A missing system at either end fails here, so wherever State.Ok() holds below, both A and B
  // can be used.
  if (!A || !B)
    State.Fail(6, Maximum);
  else {
    if (A->Has_Warp_Point_To(B->Index))
      State.Fail(5, Opening + " because there is already a warp point to that system.");
    // A new link puts one warp point into each system, so both need a free place: 9 here and 10
    // there is refused.
    if (A->Get_Warp_Point_Count() == Max_Warp_Points) State.Fail(6, Maximum);
    if (B->Get_Warp_Point_Count() == Max_Warp_Points) State.Fail(7, Maximum);
    if (B == A) State.Fail(12, "A warp point cannot be opened into the same system where it originates.");
    // Protection counts anywhere in either system, not just in the sector. These tests stand
    // outside the ship block below, so they bind events too.
    if (State.Ok() && Stellar_Protected(A, No_Sector, Ability_Stop_Open_Warp_Point))
      State.Fail(11, "The " + A->Name + " system is protected from opening warp points.");
    if (State.Ok() && Stellar_Protected(B, No_Sector, Ability_Stop_Open_Warp_Point))
      State.Fail(10, "The " + T + " system is protected from opening warp points.");
  }
  if (!Actor.From_Event) {
    Stellar_Test_Movement(Actor, State, true);
    // Reach 0 stands both for a ship without an ability record and for one without the component.
    const int32_t Reach = Actor.Ship->Get_Abilities() ? Actor.Ship->Get_Abilities()->Get_Open_Warp_Point_Distance() : 0;
    if (State.Ok() && Reach == 0) State.Fail(3, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(4, Stellar_Enemies_Text(Actor, "there are enemies present in the sector."));
    // Reach is compared with the plain distance, and an equal distance passes. The scaled distance
    // is for the message only and must not be mixed into the test.
    if (State.Ok() && Reach < A->Get_Distance_To(B->Index))
      State.Fail(8, Opening + " because the distance of " + std::to_string(A->Get_Scaled_Distance_To(B->Index)) +
                        " light years is greater than the ship's open warp point capability.");
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(9, Stellar_Cloaked_Text(Actor, true));
    Stellar_Test_Supply(Actor, State, Ability_Open_Warp_Point, 3);
  }
  // Last exit before anything changes; below this point the handler runs through to success.
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Open Warp Point");
    return State.Code;
  }

  const uint8_t Near = Actor.Ship ? Actor.Ship->Sector : Sector;
  const TSystem_Creator Creator;
  // Each end stores the sector of the other, so Far has to be chosen before either end is built.
  const uint8_t Far = Creator.Choose_Warp_Point_Sector(B->Index, A->Index);
  const uint16_t Type = Opened_Warp_Point_Type(Creator);
  if (Type != 0) {
    // The ends mirror each other. With A as system 3, Near 12, B as system 7 and Far 40, the first
    // lies at 3/12 and leads to 7/40, the second lies at 7/40 and leads to 3/12.
    TWarp_Point Near_End;
    Near_End.Set_Location(A->Index, Near);
    Near_End.Set_Warp_Point(Type, B->Index, Far);
    Space_Object_List().Add_Object(Near_End, true);
    TWarp_Point Far_End;
    Far_End.Set_Location(B->Index, Far);
    Far_End.Set_Warp_Point(Type, A->Index, Near);
    Space_Object_List().Add_Object(Far_End, true);
  }
  Stellar_Use_Component(Actor, Ability_Open_Warp_Point);
  // Both systems gained an object, so both are refreshed before the notices go out.
  A->Update();
  B->Update();

  Stellar_Notify(A->Index, A->Index, Near, "Warp Point Opened",
                 "Warp Point Minister: A new warp point has been created at " + Sector_Coordinates_Text(Near) +
                     " of the " + A->Name + " system by the " + Stellar_Empire_Name(Actor.Owner, true) +
                     " Empire, sire.",
                 Actor.Owner, 42);
  // The text at the far end names no empire, and the acting owner is left out of this round.
  Stellar_Notify(B->Index, B->Index, Far, "Warp Point Opened",
                 "Warp Point Minister: A warp point has mysteriously opened at " + Sector_Coordinates_Text(Far) +
                     " of the " + B->Name + " system, sire.",
                 Actor.Owner, 42, Actor.Owner);
  Stellar_Feedback(Actor, "openwp.wav", false, Stellar_Redraw_All);
  return 1;
}

uint8_t Stellar_Close_Warp_Point(TSpace_Object* Ship, uint16_t Warp_Point_Id, bool From_Event, uint8_t System,
                                 uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TStellar_State State;
  // The target is looked up at the passed position, which for an order is the ship's own, as set
  // by Run_Handler.
  TSpace_Object* W = Stellar_Target_At(Warp_Point_Id, Object_Type_Warp_Point, System, Sector);
  if (!W) State.Fail(3, "Ship " + Actor.Ship_Name + " cannot close the warp point because there isn't one present.");
  TSystem* A = W ? System_Of(W->System) : nullptr;
  TSystem* B = W ? System_Of(W->Get_Destination_System()) : nullptr;
  if (!Actor.From_Event) {
    Stellar_Test_Movement(Actor, State, false);
    // A warp point the owner cannot see is reported in the same words as a missing one, so the
    // message does not give it away. W is non-null here because a missing one has already failed.
    if (State.Ok() && !W->Is_Visible_To(Actor.Owner))
      State.Fail(3, "Ship " + Actor.Ship_Name + " cannot close the warp point because there isn't one present.");
    if (State.Ok() && Stellar_Lacks_Ability(Actor, Ability_Close_Warp_Point))
      State.Fail(4, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(5, Stellar_Enemies_Text(Actor, "there are enemies present in the sector."));
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(6, Stellar_Cloaked_Text(Actor, true));
    Stellar_Test_Supply(Actor, State, Ability_Close_Warp_Point, 4);
    // Stellar_Protected answers false for a null system, so the names are read only from systems
    // that exist. Unlike in opening, these tests lie inside the ship block and do not hold back an
    // event.
    if (State.Ok() && Stellar_Protected(A, No_Sector, Ability_Stop_Close_Warp_Point))
      State.Fail(8, "The " + A->Name + " system is protected from closing warp points.");
    if (State.Ok() && Stellar_Protected(B, No_Sector, Ability_Stop_Close_Warp_Point))
      State.Fail(7, "The " + B->Name + " system is protected from closing warp points.");
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Close Warp Point");
    return State.Code;
  }

  // Far and Partner keep these values unless a return point is found; the removal and the notice
  // at the far end both depend on them.
  uint8_t Far = No_Sector;
  uint16_t Partner = 0;
  // A one-way point has no counterpart. For others, B is searched for the point that leads back to
  // A, using the destination sector stored in W.
  if (!W->Is_One_Way() && A && B) {
    Partner = B->Find_Warp_Point_To(A->Index, W->Get_Destination_Sector());
    if (TSpace_Object* Other = Space_Object_List().Get_Object(Partner); Other && Partner != 0)
      Far = Other->Sector;
    else
      Partner = 0;
  }
  // The destination and the one-way flag have been read by now; W must not be used after this
  // call.
  Space_Object_List().Remove_Object(W->Id);
  if (A) A->Update();
  // B needs no test here: Partner is set only in the branch that has checked it.
  if (Partner != 0) {
    Space_Object_List().Remove_Object(Partner);
    B->Update();
  }
  Stellar_Use_Component(Actor, Ability_Close_Warp_Point);

  const std::string S = A ? A->Name : "";
  const std::string Near_Text = Actor.From_Event
                                    ? "Warp Point Minister: The warp point at " + Sector_Coordinates_Text(Sector) +
                                          " of the " + S + " system has closed, sire."
                                    : "Warp Point Minister: The warp point at " + Sector_Coordinates_Text(Sector) +
                                          " of the " + S + " system has been closed by the " +
                                          Stellar_Empire_Name(Actor.Owner, true) + " Empire, sire.";
  if (A) Stellar_Notify(A->Index, System, Sector, "Warp Point Closed", Near_Text, Actor.Owner, 41);
  // Without a removed partner nothing changed at the far end, so nobody there is told.
  if (B && Far != No_Sector)
    Stellar_Notify(B->Index, B->Index, Far, "Warp Point Closed",
                   "Warp Point Minister: The warp point at " + Sector_Coordinates_Text(Far) + " of the " + B->Name +
                       " system has mysteriously closed, sire.",
                   Actor.Owner, 41, Actor.Owner);
  Stellar_Feedback(Actor, "closewp.wav", false, Stellar_Redraw_All);
  return 1;
}

// --- storms --------------------------------------------------------------------------------------------

uint8_t Stellar_Create_Storm(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TStellar_State State;
  if (!Actor.From_Event) {
    Stellar_Test_Movement(Actor, State, false);
    if (State.Ok() && Stellar_Lacks_Ability(Actor, Ability_Create_Storm)) State.Fail(4, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(5, Stellar_Enemies_Text(Actor, "there are enemies present in the sector."));
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(6, Stellar_Cloaked_Text(Actor, true));
    // Comes after the component test, because a ship without the component would not be found
    // short of supply.
    Stellar_Test_Supply(Actor, State, Ability_Create_Storm, 4);
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Create Storm");
    return State.Code;
  }

  const TSystem_Creator Creator;
  const TNatural_Sector_List& Storms = Creator.Get_Natural_Sector_List(Stellar_Kind_Storm);
  if (Storms.Count > 0) {
    TStorm Storm;
    Storm.Set_Location(System, Sector);
    Storm.Set_Storm(Storms.Types[static_cast<size_t>(Random_Range(1, Storms.Count))]);
    // Position 0 is a filler, so that the drawn K from 1 to 3 serves directly as the index.
    const int32_t Maxima[4] = {0, Game_Settings->Created_Storm_Maximum_Obscuration_Level,
                               Game_Settings->Created_Storm_Maximum_Turbulence_Damage,
                               Game_Settings->Created_Storm_Maximum_Shield_Disruption};
    // This guard also protects the loop below: with all three maxima at 0 it would not end.
    if (Maxima[1] > 0 || Maxima[2] > 0 || Maxima[3] > 0) {
      int32_t K = 0;
      // Draws again until a kind with a positive maximum comes up; with maxima 0, 50 and 0 only K
      // = 2 ends the loop.
      do K = Random_Range(1, 3);
      while (Maxima[K] <= 0);
      // The storm gets exactly one extra ability, and at the full setting, not at a drawn share of
      // it.
      switch (K) {
        case 1:
          Storm.Inherent_Abilities.Add_Ability(Ability_Sight_Obscuration, "This storm is opaque to most scanners.",
                                               Maxima[1], 0);
          break;
        case 2:
          Storm.Inherent_Abilities.Add_Ability(Ability_Sector_Damage, "Turbulence causes damage to space vehicles.",
                                               Maxima[2], 0);
          break;
        default:
          Storm.Inherent_Abilities.Add_Ability(Ability_Shield_Disruption, "Ion radiation renders all shields useless.",
                                               Maxima[3], 0);
          break;
      }
    }
    Space_Object_List().Add_Object(Storm, true);
  }
  Stellar_Use_Component(Actor, Ability_Create_Storm);
  // An event's system number comes from the caller and may name no system, hence the test.
  if (TSystem* Here = System_Of(System)) Here->Update();
  Stellar_Feedback(Actor, "crtestrm.wav", false, Stellar_Redraw_System);
  return 1;
}

uint8_t Stellar_Destroy_Storm(TSpace_Object* Ship, uint16_t Storm_Id, bool From_Event, uint8_t System, uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TStellar_State State;
  const std::string Missing =
      "Ship " + Actor.Ship_Name + " cannot destroy the storm because there is no storm at these coordinates.";
  TSpace_Object* Storm = Stellar_Target_At(Storm_Id, Object_Type_Storm, System, Sector);
  if (!Storm) State.Fail(3, Missing);
  if (!Actor.From_Event) {
    // Movement is not tested for this order, so a ship with none left can still carry it out, and
    // the dispatcher gets no code 2 from here. A storm the owner cannot see counts as missing.
    if (State.Ok() && !Storm->Is_Visible_To(Actor.Owner)) State.Fail(3, Missing);
    if (State.Ok() && Stellar_Lacks_Ability(Actor, Ability_Destroy_Storm)) State.Fail(4, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(5, Stellar_Enemies_Text(Actor, "there are enemies present at those coordinates."));
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(6, Stellar_Cloaked_Text(Actor, true));
    Stellar_Test_Supply(Actor, State, Ability_Destroy_Storm, 4);
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Destroy Storm");
    return State.Code;
  }
  // From here on Storm must not be used; the remaining steps work with the actor and the passed
  // position.
  Space_Object_List().Remove_Object(Storm->Id);
  Stellar_Use_Component(Actor, Ability_Destroy_Storm);
  if (TSystem* Here = System_Of(System)) Here->Update();
  Stellar_Feedback(Actor, "deststrm.wav", false, Stellar_Redraw_System);
  return 1;
}
