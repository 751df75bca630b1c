/*
 * Carries out the orders that change a vehicle's state or take it out of play, along with the
 * attack, sweep and sentry orders. Attack, sweep and sentry treat the group as a whole, while the
 * others act on one object per call, the first member still in use. An order that removes its
 * object first settles payment, technology and statistics, then removes it, and only then updates
 * the system and the owner's queues. Show_Order_Execution decides how a result is told: when
 * orders are shown the window is redrawn and some orders open a message box, while several write
 * their log entry only when orders are not shown.
 */
#include "turns/ShipStateOrders.h"

#include <string>

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "empires/StoredAmounts.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Lists.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "turns/MovementOrders.h"
#include "turns/OrderExecution.h"
#include "turns/OrderHelpers.h"

namespace {

// Log categories of the unit groups that count their units rather than a design.
constexpr uint8_t Fighter_Group_Category = 44;
constexpr uint8_t Mine_Field_Category = 45;
constexpr uint8_t Satellite_Group_Category = 46;
// Entries in this category carry a design number as their reference, while those in the three
// group categories carry the owner's number.
constexpr uint8_t Vehicle_Category = 40;
// Entries in this category refer to the object by its id, so they suit only orders that leave it
// in the game.
constexpr uint8_t State_Category = 36;

// 0 for objects whose statistics go to their design.
uint8_t Unit_Group_Category(const TSpace_Object& Object) {
  switch (Object.Get_Object_Type()) {
    case Object_Type_Mine_Field: return Mine_Field_Category;
    case Object_Type_Satellite_Group: return Satellite_Group_Category;
    case Object_Type_Fighter_Group: return Fighter_Group_Category;
    default: return 0;
  }
}

// A slot can be empty while still being counted, so Count() alone does not tell whether anything
// survived a battle or a minefield.
bool Has_Live_Member(TSpace_Object_Pointer_List& Group) {
  for (int32_t N = 1; N <= Group.Count(); ++N)
    if (Group.Get_Object(N) != nullptr) return true;
  return false;
}

// Takes a number rather than an object because callers use it after the object has been removed.
void Update_System_Of(uint8_t System) {
  if (TSystem* Here = System_List().Get_System(System)) Here->Update();
}

// Gives the start of a sentence that the caller completes, as in "... cannot be mothballed because
// it is cloaked."
std::string Vehicle_Words(const TSpace_Object& Object) {
  return "Our vehicle " + Object.Get_Name() + " in system " + System_Name_Of(Object);
}

// How one of the three orders that take a vehicle out of play differs from
// the others.
enum class TRemoval { Scrap, Self_Destruct, Await_Fire };

// Shared body of the scrap, self-destruct and fire-on orders. Kind selects the permission test,
// whether resources are paid back, which statistic grows and the wording of the log. A refusal
// leaves before anything has been changed.
uint8_t Remove_Vehicle(TSpace_Object_Pointer_List& Group, TRemoval Kind) {
  TSpace_Object* M = First_Member_In_Use(Group);
  if (M == nullptr) return State_Order_Not_Possible;
  const bool Allowed = Kind == TRemoval::Scrap           ? M->Can_Be_Scrapped()
                       : Kind == TRemoval::Self_Destruct ? M->Can_Self_Destruct()
                                                          : M->Can_Be_Fired_On();
  if (!Allowed) return State_Order_Not_Possible;

  const uint8_t Owner = M->Get_Owner();
  TEmpire* Empire = Empires().Get(Owner);
  // Only scrapping pays anything back, and the value has to be read while the object still exists.
  if (Kind == TRemoval::Scrap && Empire != nullptr) {
    const TResource_Amounts Value = M->Get_Scrap_Value();
    // Resource kinds count from 1 but the amounts array from 0, so kind 1 takes Value[0] and kind
    // 3 takes Value[2].
    for (int32_t Kind_Of = 1; Kind_Of <= 3; ++Kind_Of)
      Add_Stored_Amount(*Empire, Kind_Of, Value[static_cast<size_t>(Kind_Of - 1)]);
  }
  const uint8_t Category = Unit_Group_Category(*M);
  // Being fired on counts as a loss in the statistics; scrapping and self-destruction count as
  // removals.
  const bool Destroyed = Kind == TRemoval::Await_Fire;
  // A unit group passes the count on to its unit list. If it has no list nothing is counted, and
  // the design branch is not tried instead.
  if (Category != 0) {
    if (const TUnit_List* Units = M->Get_Units()) {
      if (Destroyed)
        Units->Count_As_Destroyed();
      else
        Units->Count_As_Removed();
    }
  } else if (TVehicle_Design* Design = Vehicle_Designs.Get_Design(M->Get_Design_Id())) {
    if (Destroyed)
      Design->Get_Statistics().Add_Destroyed(1);
    else
      Design->Get_Statistics().Add_Removed(1);
  }

  // The log entry is written after the object is gone, so all it needs is copied here. Nothing
  // below Remove_Object may use M.
  const uint8_t System = M->System;
  const uint8_t Sector = M->Sector;
  const uint16_t Design_Id = M->Get_Design_Id();
  const std::string Place = " in system " + System_Name_Of(*M) + " at " + Sector_Coordinates_Text(Sector);
  const std::string Name = M->Get_Name();
  Space_Object_List().Remove_Object(M->Id);
  // Runs after the removal, so that the system is updated without the object.
  Update_System_Of(System);
  Refresh_Queues_Of(Owner);
  if (Show_Order_Execution()) Redraw_Main_Window();

  const char* Minister = Kind == TRemoval::Scrap ? "Scrap Minister: " : "Demolition Minister: ";
  const char* Done = Kind == TRemoval::Scrap           ? " has been scrapped, sire."
                     : Kind == TRemoval::Self_Destruct ? " has self-destructed, sire."
                                                        : " has been fired on and destroyed by our ships, sire.";
  const char* Word = Kind == TRemoval::Scrap           ? "Scrapped"
                     : Kind == TRemoval::Self_Destruct ? "Self-Destructed"
                                                       : "Destroyed";
  // The group entry passes the owner's number where the vehicle entry passes the design number;
  // the reference must match the category that follows it.
  if (Category != 0) {
    Log_Order_Entry(Owner, System, Sector, std::string("Group ") + Word,
                    std::string(Minister) + "Our " + Name + Place + Done, Owner, Category, 1);
  } else {
    Log_Order_Entry(Owner, System, Sector, std::string("Vehicle ") + Word,
                    std::string(Minister) + "Our vehicle " + Name + Place + Done, Design_Id, Vehicle_Category, 1);
  }
  return State_Order_Done;
}

void Log_State(const TSpace_Object& M, const std::string& Title, const std::string& Text) {
  Log_Order_Entry(M.Get_Owner(), M.System, M.Sector, Title, Text, M.Id, State_Category, 7);
}

}  // namespace

// Gives 0 on every path, whether or not a battle took place. A group that cannot move as a whole,
// or has nothing in its first slot, leaves without spending a movement point.
uint8_t Attack_Order(TSpace_Object_Pointer_List& Group) {
  if (!Group.All_Can_Move()) return 0;
  const TSpace_Object* First = Group.Get_Object(1);
  if (First == nullptr) return 0;
  // The place is copied because the first member may not outlive the combat below.
  const uint8_t System = First->System;
  const uint8_t Sector = First->Sector;
  const bool Show = Show_Order_Execution();
  if (Show) {
    Current_System = System;
    Current_Sector = Sector;
    Main_Window::Redraw_Sector(Sector);
    const TEmpire* Viewer = Empires().Get(Current_Player);
    // The option is in tenths of a second: a Movement_Pause of 5 waits 0.5 seconds, and 0 skips
    // the wait.
    if (Viewer != nullptr && Viewer->Options->Movement_Pause > 0) Delay_Seconds(Viewer->Options->Movement_Pause * 0.1);
  }
  // Spent before the combat, so the attack costs its point whether or not a battle follows.
  Group.Spend_Movement_Point();
  // The order of these tests matters. Immediate_Combat does the fighting as part of the condition,
  // so Show must stay behind it; placed earlier, it would skip the battle whenever orders are not
  // shown. The views are redrawn only if combat reports true.
  if (Has_Live_Member(Group) && Turn_Based_Play() && Immediate_Combat(System, Sector, Group) && Show) {
    Main_Window::Draw_Galaxy_View();
    Main_Window::Draw_System_View();
    Main_Window::Refresh_Sector_Objects();
  }
  return 0;
}

// The mines act first, and the movement point is then spent only if some member is left. The
// result is 1 even for a group that is empty or was wiped out.
uint8_t Sweep_Order(TSpace_Object_Pointer_List& Group) {
  if (const TSpace_Object* First = First_Member_In_Use(Group)) Mine_Encounter(First->System, First->Sector, Group);
  if (Has_Live_Member(Group)) Group.Spend_Movement_Point();
  return 1;
}

// A hostile presence in the system of the first slot's object ends the watch at once. Otherwise,
// or when that slot is empty, supply alone decides, and one member running low is enough to
// report.
uint8_t Sentry_Order(TSpace_Object_Pointer_List& Group) {
  const TSpace_Object* First = Group.Get_Object(1);
  if (First != nullptr) {
    const TSystem* Here = System_List().Get_System(First->System);
    if (Here != nullptr && Here->Has_Hostile_Presence(First->Get_Owner(), true)) return Sentry_Report;
  }
  return Group.Any_Low_On_Supply() ? Sentry_Report : Sentry_Keep_Watching;
}

uint8_t Scrap_Order(TSpace_Object_Pointer_List& Group) { return Remove_Vehicle(Group, TRemoval::Scrap); }

uint8_t Self_Destruct_Order(TSpace_Object_Pointer_List& Group) {
  return Remove_Vehicle(Group, TRemoval::Self_Destruct);
}

uint8_t Await_Fire_Order(TSpace_Object_Pointer_List& Group) { return Remove_Vehicle(Group, TRemoval::Await_Fire); }

// Turns the object into research: its technologies are credited to the owner, then it is removed
// as in Remove_Vehicle. The technologies and the design must be read before the removal.
uint8_t Analyze_Order(TSpace_Object_Pointer_List& Group) {
  TSpace_Object* M = First_Member_In_Use(Group);
  if (M == nullptr || !M->Can_Be_Analyzed()) return State_Order_Not_Possible;
  const uint8_t Owner = M->Get_Owner();
  TEmpire* Empire = Empires().Get(Owner);
  TWordList Areas;
  TWordList Levels;
  M->Get_Analysis_Techs(Areas, Levels);
  if (Empire != nullptr) {
    // Each listed area is advanced on its own, and an area listed twice advances twice. The fresh
    // Advances in every pass keeps one area's results out of the next one's log entry.
    for (int32_t N = 1; N <= Areas.Count(); ++N) {
      TResearch_Advances Advances;
      Empire->Research->Advance_Area(Advances, Areas.Get(N));
      Empire->Research->Log_Tech_Advances(Advances, false);
    }
  }
  if (TVehicle_Design* Design = Vehicle_Designs.Get_Design(M->Get_Design_Id())) Design->Get_Statistics().Add_Removed(1);
  const uint8_t System = M->System;
  Space_Object_List().Remove_Object(M->Id);
  Update_System_Of(System);
  Refresh_Queues_Of(Owner);
  if (Show_Order_Execution()) Redraw_Main_Window();
  return State_Order_Done;
}

uint8_t Mothball_Order(TSpace_Object_Pointer_List& Group) {
  TSpace_Object* M = First_Member_In_Use(Group);
  if (M == nullptr) return State_Order_Not_Possible;
  // Box and Reason are set together, the first for the message box and the second for the log.
  // Both staying null means the order is allowed.
  const char* Box = nullptr;
  const char* Reason = nullptr;
  // The first failing test gives the message, so a cloaked ship with cargo is told only about the
  // cargo.
  if (M->Get_Used_Cargo_Space() >= 1) {
    Box = "You cannot mothball a ship which is carrying cargo.";
    Reason = "because it is carrying cargo.";
  } else if (M->Is_Cloaked()) {
    Box = "You cannot mothball a ship which is cloaked.";
    Reason = "because it is cloaked.";
  } else if (!M->Can_Be_Mothballed()) {
    Box = "You can only mothball ships at a spaceyard.";
    Reason = "because it is not in a sector with a spaceyard.";
  }
  const bool Show = Show_Order_Execution();
  if (Box != nullptr) {
    if (Show)
      Show_Ok_Message("Cannot Mothball", Box);
    else
      Log_State(*M, "Cannot Mothball", "Mothball Minister: " + Vehicle_Words(*M) + " cannot be mothballed " + Reason);
    return State_Order_Not_Possible;
  }
  M->Set_Mothballed(true);
  Refresh_Queues_Of(M->Get_Owner());
  if (Show)
    Redraw_Main_Window();
  else
    Log_State(*M, "Ship Mothballed", "Mothball Minister: " + Vehicle_Words(*M) + " was successfully mothballed.");
  return State_Order_Done;
}

// Cost is tested before the spaceyard, so a ship failing both is reported as short of resources.
// Payment is taken only after both tests pass, which means a refusal costs nothing.
uint8_t Unmothball_Order(TSpace_Object_Pointer_List& Group) {
  TSpace_Object* M = First_Member_In_Use(Group);
  if (M == nullptr) return State_Order_Not_Possible;
  const uint8_t Owner = M->Get_Owner();
  TEmpire* Empire = Empires().Get(Owner);
  const TResource_Amounts Cost = M->Get_Unmothball_Cost();
  // A missing empire counts as unable to pay, which keeps the payment below from dereferencing
  // null.
  bool Affordable = Empire != nullptr;
  // Stops at the first shortage; holding exactly the cost is enough. Stored_Amounts is indexed by
  // the kind itself but Cost from 0, so kind 2 compares Stored_Amounts[2] with Cost[1].
  for (int32_t Kind = 1; Kind <= 3 && Affordable; ++Kind)
    Affordable = Empire->Stored_Amounts[static_cast<size_t>(Kind)] >= Cost[static_cast<size_t>(Kind - 1)];
  const bool Show = Show_Order_Execution();
  const std::string Refused = "Mothball Minister: " + Vehicle_Words(*M) + " cannot be unmothballed ";
  if (!Affordable) {
    if (!Show) Log_State(*M, "Cannot Unmothball", Refused + "because we do not have enough resources.");
    return State_Order_Not_Possible;
  }
  if (!M->Can_Be_Unmothballed()) {
    if (!Show) Log_State(*M, "Cannot Unmothball", Refused + "because there is no spaceyard present.");
    return State_Order_Not_Possible;
  }
  // A ship that is not mothballed pays nothing and changes nothing, yet the order still counts as
  // done.
  if (M->Is_Mothballed()) {
    // Payment is a negative addition: a cost of 500 is added as -500, widened to 64 bits before
    // the sign is changed.
    for (int32_t Kind = 1; Kind <= 3; ++Kind)
      Add_Stored_Amount(*Empire, Kind, -int64_t{Cost[static_cast<size_t>(Kind - 1)]});
    M->Set_Mothballed(false);
    Refresh_Queues_Of(Owner);
  }
  if (Show) Redraw_Main_Window();
  return State_Order_Done;
}

uint8_t Retrofit_Order(TSpace_Object_Pointer_List& Group, uint16_t Design_Id) {
  TSpace_Object* M = First_Member_In_Use(Group);
  if (M == nullptr) return State_Order_Not_Possible;
  const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
  // The new design must exist and belong to the vehicle's owner. These tests refuse without any
  // message.
  if (Design_Id < 1 || Design == nullptr || Design->Get_Owner() != M->Get_Owner() || !M->Can_Be_Retrofitted())
    return State_Order_Not_Possible;
  // Read before the retrofit, which may change them: a failure is logged under the old design
  // number, a success under the new one.
  const uint16_t Old_Design = M->Get_Design_Id();
  const std::string Name = M->Get_Name();
  const std::string Words = Vehicle_Words(*M);
  // An empty message means success; any other text is the reason for the failure and is passed on
  // to the player.
  const std::string Message = M->Retrofit_To_Design(Design_Id);
  const bool Show = Show_Order_Execution();
  uint8_t Code = State_Order_Done;
  if (!Message.empty()) {
    if (Show)
      Show_Ok_Message("Retrofit Problem", Message);
    else
      Log_Order_Entry(M->Get_Owner(), M->System, M->Sector, "Vehicle Retrofit",
                      "Retrofit Minister: " + Words + " has not been retrofit, sire. " + Message, Old_Design,
                      Vehicle_Category, 1);
    Code = State_Order_Not_Possible;
  } else {
    if (Show)
      Show_Ok_Message("Retrofit Successful", "The retrofit of " + Name + " has been completed. " +
                                                 "The vehicle now needs to have its new components repaired.");
    else
      Log_Order_Entry(M->Get_Owner(), M->System, M->Sector, "Vehicle Retrofit",
                      "Retrofit Minister: " + Words + " has been retrofit. " +
                          "The vehicle now needs to have its new components repaired, sire.",
                      Design_Id, Vehicle_Category, 1);
    // Only a completed retrofit refreshes the queues, while the redraw below follows either
    // outcome.
    Refresh_Queues_Of(M->Get_Owner());
  }
  if (Show) Redraw_Main_Window();
  return Code;
}
