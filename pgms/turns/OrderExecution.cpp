/*
 * Carries out the queued orders of ships, unit groups and colonies, turning what each handler
 * answers into done, wait or failed. The ship and planet loops copy the current order, let
 * Execute_Object_Order gather the group that acts on it, and Execute_Order wraps Dispatch in the
 * cloaking rules. The result then edits the queue: done removes or steps past the order, wait
 * leaves it for a later call, failed empties the queue. The Done flag of the queues is shared
 * state: it must be cleared before a pass, and is set on the whole group so that no member starts
 * again in that pass.
 */
#include "turns/OrderExecution.h"

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Lists.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/FleetOrders.h"
#include "turns/MovementOrders.h"
#include "turns/ShipStateOrders.h"
#include "turns/StellarManipulation.h"
#include "turns/UnitOrders.h"

namespace {

// A queue is carried out at most this many orders per call, so a repeating
// queue of orders that finish at once cannot loop for ever.
constexpr int32_t Max_Orders_Per_Call = 21;

TEmpire* Owner_Empire(const TSpace_Object& Object) { return Empires().Get(Object.Get_Owner()); }

// An owner without an empire record counts as not computer controlled.
bool Is_Computer(uint8_t Owner) {
  const TEmpire* Empire = Empires().Get(Owner);
  return Empire != nullptr && Empire->Computer_Controlled;
}

// Null for an object without a colony record, so the result also serves as the test for a colony
// queue.
TOrders_List* Colony_Orders(TSpace_Object& Planet) {
  TPlanet_Owner* Colony = Planet.Get_Planet_Owner();
  return Colony != nullptr ? Colony->Orders.get() : nullptr;
}

// Ships and unit groups keep their own queue; a colony's sits in its colony record.
TOrders_List* Queue_Of(TSpace_Object& Object) {
  if (TOrders_List* Orders = Object.Get_Orders()) return Orders;
  return Colony_Orders(Object);
}

// The object's fleet when that fleet is active in its owner's list.
TFleet* Active_Fleet_Of(const TSpace_Object& Object) {
  // Number 0 means no fleet. A number whose fleet is no longer active also gives null, which
  // Execute_Ship_Orders uses to find and drop stale fleet numbers.
  const uint16_t Number = Object.Get_Fleet_Id();
  if (Number == 0) return nullptr;
  const TEmpire* Empire = Empires().Get(Object.Get_Owner());
  if (Empire == nullptr || !Empire->Fleets->Is_Fleet_Active(Number)) return nullptr;
  return Empire->Fleets->Get_Fleet(Number);
}

// Keeps the group free of duplicates, since the same ship can come in through its fleet and again
// through the search of the sector. Positions count from 1.
void Add_Once(TSpace_Object_Pointer_List& Group, TSpace_Object* Object) {
  for (int32_t P = 1; P <= Group.Count(); ++P)
    if (Group.Get_Object(P) == Object) return;
  Group.Add(Object);
}

// The live objects of the explicit group, by id.
std::vector<TSpace_Object*> Explicit_Members(const TExplicit_Group& Ids) {
  // Ids that no longer name an object are skipped, so the result may be shorter than the list
  // given, or empty.
  std::vector<TSpace_Object*> Members;
  for (const uint16_t Id : Ids)
    if (TSpace_Object* Object = Space_Object_List().Get_Object(Id)) Members.push_back(Object);
  return Members;
}

// Both tests are ranges over the order codes, so they depend on the order of the enumeration: a
// code inserted inside a range becomes a movement order and no longer uncloaks the group in
// Execute_Order.
bool Is_Movement_Op(uint8_t Op) {
  return (Op >= Order_Move_To && Op <= Order_Warp) || (Op >= Order_Seek_To && Op <= Order_Minister_Seek_After);
}

// Orders after which Execute_Order does not cloak the group again.
bool Only_Uncloaks_Before(uint8_t Op) {
  switch (Op) {
    case Order_Scrap:
    case Order_Deconstruct_And_Analyze:
    case Order_Mothball:
    case Order_Self_Destruct:
    case Order_Await_Fire_On_And_Destroy:
    case Order_Abandon_Planet:
      return true;
    default:
      return false;
  }
}

// Also built on ranges of codes. Dispatch asks this before its switch, so a code that falls in
// here never reaches a case of its own.
bool Is_Stellar_Manipulation_Op(uint8_t Op) {
  return (Op >= Order_Open_Warp_Point && Op <= Order_Destroy_Sun) ||
         (Op >= Order_Create_Nebulae && Op <= Order_Destroy_Black_Hole) || Op == Order_Stellar_Construction;
}

// Move_Toward's codes: no route, stopped or constructing fail the order; no
// movement left waits; a step made or arrival is done.
uint8_t Moved_Result(uint8_t Code) {
  if (Code >= 3 && Code <= 5) return Order_Failed;
  if (Code == 2) return Order_Wait;
  return Order_Done;
}

// Done means the chase is over: the group is empty, the target is gone, it belongs to the seekers'
// own empire, or it is a solid planet without a colony. Otherwise the target's present place is
// read anew at each call, so the group follows a moving target.
uint8_t Seek_After(TSpace_Object_Pointer_List& Group, const TOrder& Order) {
  if (Group.Count() == 0) return Order_Done;
  const TSpace_Object* Target = Space_Object_List().Get_Object(Order.Param_Word);
  // A target whose name differs from the one ordered is another object under a reused id.
  if (Target == nullptr || Target->Is_Unused() || (!Order.Text.empty() && Target->Get_Name() != Order.Text))
    return Order_Done;
  const TSpace_Object* First = Group.Get_Object(1);
  if (First != nullptr && Target->Get_Owner() == First->Get_Owner()) return Order_Done;
  if (Target->Is_Solid_Planet() && !Target->Is_Colonized()) return Order_Done;
  const uint8_t System = Target->System;
  const uint8_t Sector = Target->Sector;
  // Only a group with a drone seeking this place, and already standing there, attacks by itself.
  // The order waits afterwards, so whatever is left of the group judges the target again at the
  // next call.
  if (Group.Any_Drone_Seeking_At(System, Sector) && Group.Is_At(System, Sector)) {
    Group.Decloak_Drone_Groups();
    Attack_Order(Group);
    return Order_Wait;
  }
  // The code is dropped on purpose of the result below: a missing route or lack of movement does
  // not fail the chase and so does not empty the queue.
  Move_Toward(Group, System, Sector);
  if (Order.Op == Order_Seek_After) return Order_Wait;
  // The minister's chase lasts across the days of simultaneous play, but in turn-based play it is
  // finished after one call.
  return Game_Options().Simultaneous_Movement ? Order_Wait : Order_Done;
}

// The place is looked up among the waypoints of the first member's empire when the order runs, not
// when it was given. An unknown number fails the order, and with it the rest of the queue.
uint8_t Move_To_Waypoint(TSpace_Object_Pointer_List& Group, uint16_t Waypoint) {
  const TSpace_Object* First = Group.Get_Object(1);
  const TEmpire* Owner = First != nullptr ? Owner_Empire(*First) : nullptr;
  if (Owner == nullptr || Waypoint < 1 || Waypoint > Waypoint_Count || !Owner->Has_Waypoint(Waypoint))
    return Order_Failed;
  std::string Name;
  uint8_t System = 0;
  uint8_t Sector = 0;
  Owner->Get_Waypoint(Waypoint, Name, System, Sector);
  return Moved_Result(Move_Toward(Group, System, Sector));
}

// Each handler has its own result codes, so the same number can mean different things from case to
// case. Codes not named in a case count as done, as do handlers whose answer is not used.
uint8_t Dispatch(TSpace_Object_Pointer_List& Group, const TOrder& Order) {
  const bool Simultaneous = Game_Options().Simultaneous_Movement;
  if (Is_Stellar_Manipulation_Op(Order.Op)) {
    const uint8_t Code = Execute_Stellar_Manipulation(Group, Order.Op, Order.Target_System, Order.Target_Sector,
                                                      Order.Param_Byte, Order.Param_Word);
    if (Code == 2) return Order_Wait;
    return Code == 3 ? Order_Failed : Order_Done;
  }
  switch (Order.Op) {
    case Order_Move_To:
    case Order_Seek_To:
      return Moved_Result(Move_Toward(Group, Order.Target_System, Order.Target_Sector));
    case Order_Minister_Seek_To:
      // The code is ignored, so a blocked way never clears the queue. Simultaneous play keeps the
      // order for the next day; turn-based play ends it after this one attempt.
      Move_Toward(Group, Order.Target_System, Order.Target_Sector);
      return Simultaneous ? Order_Wait : Order_Done;
    case Order_Move_To_Waypoint:
      return Move_To_Waypoint(Group, Order.Param_Word);
    case Order_Warp: {
      // Warp_No_Movement (2) keeps the order until movement is available. Codes 3 to 6 fail it,
      // including Warp_Stopped_On_Arrival (5): the warp took place, but the orders behind it are
      // dropped.
      const uint8_t Code = Warp_Group(Group, Order.Param_Word);
      if (Code == 2) return Order_Wait;
      return Code >= 3 && Code <= 6 ? Order_Failed : Order_Done;
    }
    case Order_Seek_After:
    case Order_Minister_Seek_After:
      return Seek_After(Group, Order);
    case Order_Colonize: {
      // Here 5 is the code that waits, whereas the same number from Move_Toward is a failure.
      const uint8_t Code = Colonize_Order(Group, Order.Param_Word);
      if (Code == 5) return Order_Wait;
      return Code == 2 || Code == 3 || Code == 4 || Code == 6 ? Order_Failed : Order_Done;
    }
    case Order_Load:
      Load_Order(Group, Order.Param_Byte);
      return Order_Done;
    case Order_Drop: {
      const uint8_t Code = Drop_Order(Group, Order.Param_Byte, Order.Param_Word);
      return Code >= 2 && Code <= 4 ? Order_Failed : Order_Done;
    }
    case Order_Attack:
      Attack_Order(Group);
      return Order_Done;
    case Order_Scrap:
      Scrap_Order(Group);
      return Order_Done;
    case Order_Sweep_Mines:
      Sweep_Order(Group);
      return Order_Done;
    case Order_Sentry:
      // A hostile empire came, or a member runs low on supply: the watch ends.
      return Sentry_Order(Group) == 2 ? Order_Done : Order_Wait;
    case Order_Launch:
      Launch_Order(Group, Order.Param_Byte);
      return Order_Done;
    case Order_Recover:
      Recover_Order(Group, Order.Param_Byte);
      return Order_Done;
    case Order_Deconstruct_And_Analyze:
      Analyze_Order(Group);
      return Order_Done;
    case Order_Mothball:
      Mothball_Order(Group);
      return Order_Done;
    case Order_Unmothball:
      Unmothball_Order(Group);
      return Order_Done;
    case Order_Self_Destruct:
      Self_Destruct_Order(Group);
      return Order_Done;
    case Order_Await_Fire_On_And_Destroy:
      Await_Fire_Order(Group);
      return Order_Done;
    case Order_Join_Fleet:
      // The answer is read with the table of Move_Toward, so 2 waits and 3 to 5 fail.
      return Moved_Result(Join_Fleet_Order(Group, Order.Param_Word));
    case Order_Retrofit:
      Retrofit_Order(Group, Order.Param_Word);
      return Order_Done;
    case Order_Use_Component:
      Use_Component_Order(Group, Order.Param_Word);
      return Order_Done;
    case Order_Use_Facility:
      Use_Facility_Order(Group, Order.Param_Word);
      return Order_Done;
    case Order_Abandon_Planet:
      Abandon_Planet_Order(Group, Order.Param_Word == 1);
      return Order_Done;
    case Order_Convert_Resources:
      Convert_Resources_Order(Group, Order.Param_Byte, Order.Target_System, Order.Param_Word);
      return Order_Done;
    default:
      // Orders nobody carries out here are dropped when they come up.
      return Order_Done;
  }
}

// The queues an order's outcome is applied to: the fleet's members, the
// explicit group's, or the object's own.
template <class F>
void For_Each_Queue(TSpace_Object& Object, TFleet* Fleet, const std::vector<TSpace_Object*>& Explicit, F Change) {
  // Only one of the three sets is changed, and the fleet is asked first. Members without a queue
  // are passed over.
  if (Fleet != nullptr) {
    TWordList Ids;
    Fleet->Get_Ships(Ids);
    for (int32_t P = 1; P <= Ids.Count(); ++P)
      if (TSpace_Object* Member = Space_Object_List().Get_Object(Ids.Get(P)))
        if (TOrders_List* Orders = Member->Get_Orders()) Change(*Orders);
    return;
  }
  if (!Explicit.empty()) {
    for (TSpace_Object* Member : Explicit)
      if (TOrders_List* Orders = Queue_Of(*Member)) Change(*Orders);
    return;
  }
  if (TOrders_List* Orders = Queue_Of(Object)) Change(*Orders);
}

}  // namespace

// True only in turn-based play with a human as the current player; otherwise the orders run
// without touching the view or the report panel.
bool Show_Order_Execution() {
  if (Game_Options().Simultaneous_Movement) return false;
  const TEmpire* Empire = Empires().Get(Current_Player);
  return Empire != nullptr && !Empire->Computer_Controlled;
}

// The first member speaks for the whole group. An empty group, a null first member and an unowned
// one all count as human.
bool Group_Is_Human(const TSpace_Object_Pointer_List& Group) {
  if (Group.Count() == 0) return true;
  const TSpace_Object* First = Group.Get_Object(1);
  if (First == nullptr || First->Get_Owner() == 0) return true;
  return !Is_Computer(First->Get_Owner());
}

void Execute_Empire_Orders(uint8_t Player) {
  TSpace_Object_List& Registry = Space_Object_List();
  // The marks are cleared for the queues of all owners, not just this player's, before anything
  // acts; a mark left from an earlier pass would make its object sit this one out.
  for (TSpace_Object* Object : Registry.Objects())
    if (TOrders_List* Orders = Queue_Of(*Object)) Orders->Set_Done(false);
  const bool Show = Show_Order_Execution();
  // The count is taken once, so objects added behind it during the pass do not act in it. Walking
  // by id and asking the registry each time allows for orders that destroy objects further on.
  const int32_t Count = Registry.Count();
  for (int32_t Id = 1; Id <= Count; ++Id) {
    TSpace_Object* Object = Registry.Get_Object(static_cast<uint16_t>(Id));
    if (Object == nullptr || Object->Get_Owner() != Player) continue;
    TOrders_List* Own = Object->Get_Orders();
    if (Own != nullptr) {
      // Comes before the test for an empty queue, so idle ships are resupplied too.
      Object->Resupply_At_Sector();
      // Done is already set when a lower id took this object along. With ids 4 and 9 in one fleet,
      // the call for 4 moves both and marks both, and 9 is skipped here.
      if (Own->Count() == 0 || Own->Done) continue;
      if (Show) Main_Window::Select_Object_Message(Object->Id);
      Process_Messages();
      Execute_Ship_Orders(Object->Id);
      continue;
    }
    const TOrders_List* Colony = Colony_Orders(*Object);
    if (Colony == nullptr || Colony->Count() == 0 || Colony->Done) continue;
    if (Show) Main_Window::Select_Object_Message(Object->Id);
    Process_Messages();
    Execute_Planet_Orders(Object->Id);
  }
}

uint8_t Execute_Ship_Orders(uint16_t Id, const TExplicit_Group& Explicit_Group) {
  TSpace_Object_List& Registry = Space_Object_List();
  TSpace_Object* Object = Registry.Get_Object(Id);
  if (Object == nullptr) return Order_Failed;
  // The handle is taken before any order runs, because the plain id may name a different object
  // afterwards.
  const TSpace_Object_Handle Handle = Registry.Get_Handle(Id);
  const uint8_t Owner = Object->Get_Owner();
  const bool Show = Show_Order_Execution();
  TFleet* Fleet = Active_Fleet_Of(*Object);
  uint8_t Result = Order_Done;
  TOrders_List* Orders = Object->Get_Orders();
  if (Object->Can_Take_Orders() && Orders != nullptr && Orders->Count() > 0) {
    if (Show && Object->System != Current_System) {
      // The view follows the acting object.
      Current_System = Object->System;
      Current_Sector = Object->Sector;
      Main_Window::Draw_System_View();
    }
    // A queue that does not repeat loses its finished orders, so the next one is always at
    // position 1. A repeating queue keeps its orders and resumes where it stood.
    if (!Orders->Repeat) {
      if (Fleet != nullptr) Fleet->Set_Current_Order(1);
      Orders->Set_Current_Index(1);
    }
    const std::vector<TSpace_Object*> Explicit = Explicit_Members(Explicit_Group);
    for (int32_t Run = 1; Run <= Max_Orders_Per_Call; ++Run) {
      if (Orders->Current > Orders->Count()) Orders->Advance();
      const TOrder* Current = Orders->Get_Order(Orders->Current);
      if (Current == nullptr) break;
      // Works on a copy, because the handler may change or destroy the queue that Current points
      // into.
      TOrder Order;
      Order.Assign(*Current);
      Result = Execute_Object_Order(Id, Order, Explicit_Group);
      // The handler may have destroyed the object or handed its cell to another.
      Object = Registry.Get_Object(Handle);
      Orders = Object != nullptr ? Object->Get_Orders() : nullptr;
      // A changed owner ends the run as well, so a new owner's queue is not worked through or
      // edited here. This exit leaves before the clearing of the queues below.
      if (Object == nullptr || Object->Is_Unused() || Orders == nullptr || Object->Get_Owner() != Owner) {
        Result = Order_Failed;
        break;
      }
      // A ship that left its fleet while acting answers for itself alone.
      if (Fleet != nullptr && Active_Fleet_Of(*Object) != Fleet) Fleet = nullptr;
      if (Result == Order_Done) {
        if (Orders->Repeat) {
          if (Fleet != nullptr)
            Fleet->Advance_Orders();
          else
            Orders->Advance();
        } else {
          // The same position is deleted from every queue concerned, which relies on the members'
          // queues running in step. With orders A, B, C and position 1, B moves up and is what the
          // next round reads. The position is copied first because the deletion changes the queue
          // it came from.
          const uint16_t Position = Orders->Current;
          For_Each_Queue(*Object, Fleet, Explicit, [Position](TOrders_List& Queue) { Queue.Delete_Order(Position); });
        }
      }
      // One failed order discards all that follow it, for the whole fleet or explicit group, as
      // later orders may build on the failed one.
      if (Result == Order_Failed) {
        For_Each_Queue(*Object, Fleet, Explicit, [](TOrders_List& Queue) { Queue.Clear_Orders(); });
        break;
      }
      if (Orders->Count() == 0 || Result == Order_Wait) break;
    }
  }
  // Runs even when no order was carried out: an object still carrying the number of an inactive
  // fleet is released from it.
  Object = Registry.Get_Object(Handle);
  if (Object != nullptr && Object->Get_Fleet_Id() != 0 && Active_Fleet_Of(*Object) == nullptr)
    Object->Set_Fleet(0, true, false);
  if (Show) Main_Window::Refresh_Report_Panel();
  return Result;
}

// The colony's counterpart of Execute_Ship_Orders: the same limit, copy and repeat rules, but the
// outcome touches only the colony's own queue.
uint8_t Execute_Planet_Orders(uint16_t Id) {
  TSpace_Object_List& Registry = Space_Object_List();
  TSpace_Object* Planet = Registry.Get_Object(Id);
  if (Planet == nullptr) return Order_Failed;
  const TSpace_Object_Handle Handle = Registry.Get_Handle(Id);
  TOrders_List* Orders = Colony_Orders(*Planet);
  if (Orders == nullptr || Orders->Count() == 0) return Order_Done;
  if (!Orders->Repeat) Orders->Set_Current_Index(1);
  uint8_t Result = Order_Done;
  for (int32_t Run = 1; Run <= Max_Orders_Per_Call; ++Run) {
    if (Orders->Current > Orders->Count()) Orders->Advance();
    const TOrder* Current = Orders->Get_Order(Orders->Current);
    if (Current == nullptr) break;
    TOrder Order;
    Order.Assign(*Current);
    Result = Execute_Object_Order(Id, Order);
    Planet = Registry.Get_Object(Handle);
    // An abandoned colony takes its queue with it.
    Orders = Planet != nullptr && !Planet->Is_Unused() ? Colony_Orders(*Planet) : nullptr;
    // The answer is failed even if the handler reported done, since there is no queue left to
    // edit.
    if (Orders == nullptr) return Order_Failed;
    if (Result == Order_Done) {
      if (Orders->Repeat)
        Orders->Advance();
      else
        Orders->Delete_Order(Orders->Current);
    } else if (Result == Order_Failed) {
      Orders->Clear_Orders();
      break;
    }
    if (Orders->Count() == 0 || Result == Order_Wait) break;
  }
  return Result;
}

// Gathers who acts, with an explicit group going before the fleet and the fleet before the lone
// object, then adds like-minded company and runs the order once for all of them.
uint8_t Execute_Object_Order(uint16_t Id, const TOrder& Order, const TExplicit_Group& Explicit_Group) {
  TSpace_Object_List& Registry = Space_Object_List();
  TSpace_Object* Object = Registry.Get_Object(Id);
  if (Object == nullptr) return Order_Failed;
  TSpace_Object_Pointer_List Group(Registry);
  // An object in system 0 is not looked up in a fleet and acts without it.
  const TFleet* Fleet = Object->System != 0 ? Active_Fleet_Of(*Object) : nullptr;
  if (!Explicit_Group.empty()) {
    for (TSpace_Object* Member : Explicit_Members(Explicit_Group)) Add_Once(Group, Member);
  } else if (Fleet != nullptr) {
    TWordList Ids;
    Fleet->Get_Ships(Ids);
    for (int32_t P = 1; P <= Ids.Count(); ++P)
      if (TSpace_Object* Member = Registry.Get_Object(Ids.Get(P))) Add_Once(Group, Member);
  } else {
    Group.Add(Object);
  }

  const uint8_t Owner = Object->Get_Owner();
  const TSystem* Place = System_List().Get_System(Object->System);
  const bool Computer = Is_Computer(Owner);
  const bool Drones = Object->Get_Object_Type() == Object_Type_Drone_Group;
  // Nearly always nobody there shares the order: the registry tells so
  // without a walk over the owner's crowd in the sector.
  if (Place != nullptr && (Computer || Drones) && Registry.Get_Object(Id) == Object &&
      Registry.May_Have_Like_Minded(Id, Owner, TOrders_List::Head_Of(Order))) {
    TWordList Ids;
    Place->Get_Order_Takers_In_Sector(Object->Sector, Owner, Ids, true, true);
    for (int32_t P = 1; P <= Ids.Count(); ++P) {
      TSpace_Object* Other = Registry.Get_Object(Ids.Get(P));
      if (Other == nullptr || Other == Object) continue;
      // Computer ships go together with every like-minded order taker;
      // drones with the other drone groups of their owner.
      if (!Computer && Other->Get_Object_Type() != Object_Type_Drone_Group) continue;
      const TOrders_List* Orders = Other->Get_Orders();
      // The registry's answer was only a "may have"; this comparison with the other's first order
      // decides. Fleet members standing in the sector turn up here again, hence Add_Once.
      if (Orders != nullptr && Orders->First_Order_Equals(Order)) Add_Once(Group, Other);
    }
  }

  // Happens when none of the explicit ids names an object any more and no one else joined.
  if (Group.Count() == 0) return Order_Failed;
  // Marked before the order runs, while the members are still known to exist, and whatever the
  // outcome: a waiting or failed group has had its turn too. The caller's loop does not look at
  // the mark, so the acting object can still go on to its next order.
  for (int32_t P = 1; P <= Group.Count(); ++P) {
    TSpace_Object* Member = Group.Get_Object(P);
    if (Member == nullptr || Member->Get_Owner() == 0) continue;
    if (TOrders_List* Orders = Queue_Of(*Member)) Orders->Set_Done(true);
  }
  return Execute_Order(Group, Order);
}

// The two flags give four patterns: an attack uncloaks first and cloaks afterwards, scrapping only
// uncloaks, movement and unmothballing only cloak afterwards, and joining a fleet does neither.
uint8_t Execute_Order(TSpace_Object_Pointer_List& Group, const TOrder& Order) {
  const uint8_t Op = Order.Op;
  const bool Uncloak = Op != Order_Join_Fleet && Op != Order_Unmothball && !Is_Movement_Op(Op);
  const bool Cloak = Op != Order_Join_Fleet && !Only_Uncloaks_Before(Op);
  if (Uncloak) Group.Auto_Uncloak_All();
  const uint8_t Result = Dispatch(Group, Order);
  if (Cloak) Group.Auto_Cloak_All();
  return Result;
}
