/*
 * Brings carried fighters and drones onto the combat board, takes units back aboard, and gives
 * drone groups their targets. A launch turns the piece's launch record into a budget, lets the
 * galaxy's launching code spend it, writes the counts back and then creates a board piece for
 * every new group. The new pieces remember their launcher, which is how Recover_Units finds them
 * again. Most functions work on the current combat list and do nothing when there is none.
 */
#include "combat/CombatLaunches.h"

#include <algorithm>
#include <climits>

#include "combat/CmbtList.h"
#include "combat/CombatTargeting.h"
#include "foundation/Lists.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitLaunching.h"
#include "galaxy/UnitList.h"

namespace {

constexpr int32_t Cargo_Fighters = 3;
constexpr int32_t Cargo_Drones = 6;
constexpr uint16_t Design_Type_Anti_Planet_Drone = 37;
constexpr uint16_t Design_Type_Anti_Ship_Drone = 38;

// Only ships and planets count as carriers. For other pieces, and for carriers without a cargo
// hold, the result is null, which callers must check.
TUnit_List* Carried_Units(const TCombat_Piece& Piece) {
  if (!Piece.Space_Object || (Piece.Kind != Piece_Ship && Piece.Kind != Piece_Planet)) return nullptr;
  TCargo* Cargo = Piece.Space_Object->Get_Cargo();
  return Cargo ? Cargo->Get_Units() : nullptr;
}

bool Has_Cargo(const TCombat_Piece& Piece) {
  return Piece.Space_Object && (Piece.Kind == Piece_Ship || Piece.Kind == Piece_Planet) &&
         Piece.Space_Object->Get_Cargo() != nullptr;
}

bool Is_Human(const TCombat_List& List, uint8_t Empire) { return !List.Is_Computer_Controlled(Empire); }

// Launches everything of one cargo kind that the piece's remaining launch capacity permits, and
// returns whether any unit left. The counts are written back to the piece so that a later launch
// in the same turn starts from what is already used.
bool Launch_All(TCombat_Piece& Piece, int32_t Cargo_Kind) {
  TCombat_List* List = Current_Combat_List();
  if (!List || !List->Object_Registry || !Has_Cargo(Piece)) return false;
  TLaunch_Record Record;
  Piece.Get_Launch_Record(Record);
  Launch_Budget Budget = Budget_Of(Record);
  TWordList Ids;
  const int32_t Launched =
      Launch_All_Cargo_Units(Piece.Space_Object->Id, *List->Object_Registry, &Ids, List->Combat_System,
                             List->Combat_Sector, Cargo_Kind, Is_Human(*List, Piece.Owner), Budget, true);
  Take_Back(Record, Budget);
  Piece.Set_Launch_Record(Record);
  // The launch only creates objects in the registry; until this call they have no piece on the
  // board.
  if (Ids.Count() > 0) Add_Launched_Groups(*List, Piece.Owner, Piece.Piece_Id, Piece.X, Piece.Y);
  return Launched > 0;
}

// Launches the carried entries of the vehicle type in groups of the size
// while R lasts; each group takes Group_Amount (R) units.
template <typename Passes, typename Group_Amount>
bool Launch_In_Groups(TCombat_Piece& Piece, int32_t Group_Size, int32_t R, Passes Entry_Passes,
                      Group_Amount Amount_Of) {
  // R is the number of units still to launch. The budget is shared by all launches of the call and
  // stored in the piece only at the end. A group size of 0 or less is refused, as it is a divisor
  // below.
  TCombat_List* List = Current_Combat_List();
  if (!List || !List->Object_Registry || !Has_Cargo(Piece) || Group_Size <= 0) return false;
  TSpace_Object_List& Registry = *List->Object_Registry;
  TLaunch_Record Record;
  Piece.Get_Launch_Record(Record);
  Launch_Budget Budget = Budget_Of(Record);
  TWordList Ids;
  bool Warned = false;
  int32_t Total = 0;
  bool Restart = true;
  // Every new scan follows a launch that lowered R, so the loop ends when R is used up or when a
  // full scan launches nothing.
  while (Restart && R > 0) {
    Restart = false;
    const TUnit_List* Units = Carried_Units(Piece);
    for (int32_t Entry = 1; Units && Entry <= Units->Count() && R > 0; ++Entry) {
      const TUnit* Unit = Units->Get_Unit(Entry);
      if (!Entry_Passes(*Unit)) continue;
      // Rounds up so that a partial group counts: 23 units in groups of 10 need (23 + 9) / 10 = 3
      // launches. It is worked out before the first launch, because the entry may not outlive it.
      const int32_t Groups = (Unit->Get_Quantity() + Group_Size - 1) / Group_Size;
      int32_t From_Entry = 0;
      for (int32_t G = 1; G <= Groups && R - From_Entry > 0; ++G)
        From_Entry += Launch_Cargo_Units(Piece.Space_Object->Id, Entry, Amount_Of(R - From_Entry), Registry, &Ids,
                                         List->Combat_System, List->Combat_Sector, 0, Is_Human(*List, Piece.Owner),
                                         Budget, true, true, Warned,
                                         Registry.Count_Empire_Units_In_Space(Piece.Owner));
      if (From_Entry > 0) {
        // The entry may be gone: scan again from the first.
        R -= From_Entry;
        Total += From_Entry;
        Restart = true;
        break;
      }
    }
  }
  // With nothing launched, the piece's record, the board and the system are left untouched.
  if (Total == 0) return false;
  Take_Back(Record, Budget);
  Piece.Set_Launch_Record(Record);
  Add_Launched_Groups(*List, Piece.Owner, Piece.Piece_Id, Piece.X, Piece.Y);
  if (TSystem* System = System_List().Get_System(List->Combat_System)) System->Recalculate(true);
  return true;
}

}  // namespace

// Carries the piece's counts and capacities into the form the launching code works with. Take_Back
// is its counterpart and must follow the launch, or the units launched would not be charged to the
// piece.
Launch_Budget Budget_Of(const TLaunch_Record& Record) {
  Launch_Budget Budget;
  Budget.In_Use = true;
  Budget.Fighters_Launched = Record.Fighters_Launched;
  Budget.Fighters_Max = Record.Fighters_Capacity;
  Budget.Satellites_Launched = Record.Satellites_Launched;
  Budget.Satellites_Max = Record.Satellites_Capacity;
  Budget.Mines_Launched = Record.Mines_Launched;
  Budget.Mines_Max = Record.Mines_Capacity;
  Budget.Drones_Launched = Record.Drones_Launched;
  Budget.Drones_Max = Record.Drones_Capacity;
  return Budget;
}

// Copies only the launched counts, because a launch uses up capacity without changing its limits.
void Take_Back(TLaunch_Record& Record, const Launch_Budget& Budget) {
  Record.Fighters_Launched = Budget.Fighters_Launched;
  Record.Satellites_Launched = Budget.Satellites_Launched;
  Record.Mines_Launched = Budget.Mines_Launched;
  Record.Drones_Launched = Budget.Drones_Launched;
}

// ================================================================== launching

bool Carries_Fighters(const TCombat_Piece& Piece) {
  const TUnit_List* Units = Carried_Units(Piece);
  return Units && Units->Get_Quantity_Of_Kind(Cargo_Fighters) > 0;
}

bool Carries_Drones(const TCombat_Piece& Piece) {
  const TUnit_List* Units = Carried_Units(Piece);
  return Units && Units->Get_Quantity_Of_Kind(Cargo_Drones) > 0;
}

bool Launch_All_Fighters(TCombat_Piece& Piece) { return Launch_All(Piece, Cargo_Fighters); }
bool Launch_All_Drones(TCombat_Piece& Piece) { return Launch_All(Piece, Cargo_Drones); }

// Launches no more than the free launch capacity and the fighters aboard: capacity 20 with 5
// already launched and 30 aboard gives 15. Zero or less makes Launch_In_Groups return false.
bool Launch_Fighters(TCombat_Piece& Piece, int32_t Group_Size) {
  const TUnit_List* Units = Carried_Units(Piece);
  if (!Units) return false;
  const int32_t R = std::min(Piece.Get_Fighter_Launch_Capacity() - Piece.Launched_Fighters,
                             Units->Get_Quantity_Of_Kind(Cargo_Fighters));
  return Launch_In_Groups(
      Piece, Group_Size, R, [](const TUnit& Unit) { return Unit.Get_Vehicle_Type() == Vehicle_Type_Fighter; },
      [Group_Size](int32_t) { return Group_Size; });
}

bool Launch_Drones(TCombat_Piece& Piece, int32_t Group_Size) {
  TCombat_List* List = Current_Combat_List();
  const TUnit_List* Units = Carried_Units(Piece);
  if (!List || !Units) return false;
  // Aims at one group for each hostile ship, less the drones already flying. Groups of 5 against 4
  // ships with 12 drones out leave 20 - 12 = 8 wanted. The product is taken in 64 bits, and a
  // surplus of drones counts as 0 wanted.
  const int64_t Wanted = static_cast<int64_t>(Group_Size) * Count_Hostile_Ships(*List, Piece.Owner) -
                         Count_Drone_Units(*List, Piece.Owner);
  const int32_t R = static_cast<int32_t>(
      std::min<int64_t>({Piece.Get_Drone_Launch_Capacity() - Piece.Launched_Drones,
                         Units->Get_Quantity_Of_Kind(Cargo_Drones), std::max<int64_t>(0, Wanted)}));
  return Launch_In_Groups(
      Piece, Group_Size, R,
      [](const TUnit& Unit) {
        // The number wanted is based on hostile ships, so drones built against planets stay
        // aboard.
        return Unit.Get_Vehicle_Type() == Vehicle_Type_Drone &&
               Unit.Get_Design_Type_Id() != Design_Type_Anti_Planet_Drone;
      },
      [Group_Size](int32_t Left) { return std::min(Group_Size, Left); });
}

// Finds new groups by comparison instead of being told about them: any object of this owner in the
// combat's sector that no piece stands for gets one. Objects already on the board are passed over,
// so calling it again adds nothing twice.
void Add_Launched_Groups(TCombat_List& List, uint8_t Owner, uint16_t Launcher_Id, int32_t X, int32_t Y) {
  if (!List.Object_Registry) return;
  auto Has_Piece = [&List](const TSpace_Object* Object) {
    for (int32_t I = 1; I <= List.Count(); ++I)
      if (List.Get_Piece(I)->Space_Object == Object) return true;
    return false;
  };
  for (TSpace_Object* Object : List.Object_Registry->Objects()) {
    if (Object->Get_Owner() != Owner || !Object->Is_At(List.Combat_System, List.Combat_Sector) || Has_Piece(Object))
      continue;
    uint8_t Kind = 0;
    switch (Object->Get_Object_Type()) {
      case Object_Type_Mine_Field: Kind = Piece_Mines; break;
      case Object_Type_Satellite_Group: Kind = Piece_Satellites; break;
      case Object_Type_Fighter_Group: Kind = Piece_Fighters; break;
      case Object_Type_Drone_Group: Kind = Piece_Drones; break;
      default: break;
    }
    Add_Launched_Group(List, Kind, Owner, Object, Launcher_Id, X, Y);
  }
}

// Places the group on the given square, or on a free square near it if its area is taken there.
// Returns the id of the new piece and not a pointer, since the list holds its own piece and Group
// is only a local.
uint16_t Add_Launched_Group(TCombat_List& List, uint8_t Kind, uint8_t Owner, TSpace_Object* Object,
                            uint16_t Launcher_Id, int32_t X, int32_t Y) {
  TCombat_Piece Group;
  Group.Init(Kind, Owner, Object, List.Combat_System, List.Combat_Sector, false);
  int32_t PX = X, PY = Y;
  TOccupancy_Grid Grid;
  List.Build_Occupancy(Grid);
  if (TCombat_List::Is_Area_Occupied(X, Y, Group.Get_Width(), Group.Get_Height(), Grid))
    Group.Find_Free_Cell_Near(X, Y, PX, PY, Grid);
  Group.Set_Position(PX, PY);
  // Recover_Units compares this id, so it must be set before the piece is handed to the list.
  Group.Launcher_Id = Launcher_Id;
  const uint16_t Id = List.Add_Launched_Piece(Group);
  TCombat_Piece& Added = *List.Find_Piece(Id);
  // The target is chosen once the group is in the list, because Choose_Drone_Target finds the
  // piece there by its id. The piece is then looked up afresh before its movement is restored.
  if (Added.Kind == Piece_Drones) {
    Choose_Drone_Target(Added);
    if (TCombat_Piece* Drones = List.Find_Piece(Id)) Drones->Restore_Movement();
  }
  return Id;
}

// Takes back fighter and satellite groups that this piece launched and that still belong to its
// owner; mines and drones stay out. Returns true if at least one unit came aboard. Emptied groups
// keep their place in the list, so the index stays valid during the loop.
bool Recover_Units(TCombat_Piece& Piece) {
  TCombat_List* List = Current_Combat_List();
  if (!List || !List->Object_Registry || !Has_Cargo(Piece)) return false;
  TSpace_Object_List& Registry = *List->Object_Registry;
  bool Any = false;
  for (int32_t I = 1; I <= List->Count(); ++I) {
    TCombat_Piece& Group = *List->Get_Piece(I);
    if (Group.Launcher_Id != Piece.Piece_Id || (Group.Kind != Piece_Fighters && Group.Kind != Piece_Satellites) ||
        Group.Owner != Piece.Owner || !Group.Space_Object)
      continue;
    // Id and handle are taken while the group certainly exists. After the recovery the handle
    // tells whether the object is still the same one, without touching the object itself.
    const uint16_t Group_Object = Group.Space_Object->Id;
    const TSpace_Object_Handle Handle = Registry.Get_Handle(Group_Object);
    if (Recover_All_Group_Units(Group_Object, Piece.Space_Object->Id, Registry, nullptr, List->Combat_System,
                                List->Combat_Sector, 0, Is_Human(*List, Piece.Owner), true) > 0)
      Any = true;
    // A group emptied into its carrier is freed with its registry cell:
    // the piece must not keep pointing at it.
    if (!Registry.Is_Current(Handle)) Group.Clear_Object();
  }
  return Any;
}

// ================================================================== drones

uint16_t Get_Drone_Seek_Object(const TCombat_Piece& Drones) {
  // Only the first order counts; a seek order further down the list is ignored. A result of 0
  // means that the drones were not sent after anything in particular.
  if (!Drones.Space_Object) return 0;
  const TOrders_List* Orders = Drones.Space_Object->Get_Orders();
  const TOrder* First = Orders && Orders->Count() > 0 ? Orders->Get_Order(1) : nullptr;
  return First && First->Op == Order_Seek_After ? First->Param_Word : 0;
}

// An ordered target comes first if it is on the board and hostile; otherwise the general target
// choice decides. If that finds nothing, Target_Id becomes 0 and any earlier target is dropped.
void Choose_Drone_Target(TCombat_Piece& Drones) {
  TCombat_List* List = Current_Combat_List();
  if (!List) return;
  // The object the drones were sent after, unless it has come over to
  // their side: drones never aim at a friend.
  if (const uint16_t Seek = Get_Drone_Seek_Object(Drones))
    for (int32_t I = 1; I <= List->Count(); ++I) {
      const TCombat_Piece& Sought = *List->Get_Piece(I);
      if (Sought.Space_Object && Sought.Get_Object_Id() == Seek && List->Are_Hostile(Drones.Owner, Sought.Owner)) {
        Drones.Target_Id = Sought.Piece_Id;
        return;
      }
    }
  const uint16_t Id = Drones.Piece_Id;
  uint16_t Chosen = 0;
  Choose_Target(Drones.Owner, Id, false, false, true, Chosen);
  // Both pieces are fetched by id after the choice, and the reference passed in is not used beyond
  // this point.
  TCombat_Piece* Own = List->Find_Piece(Id);
  if (!Own) return;
  Own->Target_Id = Chosen;
  TCombat_Piece* Target = List->Find_Piece(Chosen);
  const TUnit_List* Units = Own->Space_Object ? Own->Space_Object->Get_Units() : nullptr;
  // Adds the group's warhead damage to what is already planned against the target, stopping at
  // INT32_MAX. Targets taken from an order are not counted here, as that path returns earlier.
  if (Target && Units)
    Target->Planned_Damage =
        static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(Target->Planned_Damage) +
                                                              Units->Get_Warhead_Damage()));
}

// Goes through the groups in list order, so a later group chooses with the damage planned by
// earlier ones already entered.
void Choose_Drone_Targets(TCombat_List& List) {
  for (int32_t I = 1; I <= List.Count(); ++I)
    if (List.Get_Piece(I)->Kind == Piece_Drones) Choose_Drone_Target(*List.Get_Piece(I));
}

// Called after an object has changed sides, and the owner of its piece must already be updated.
// Besides drones that now aim at a friend, it covers drones ordered after this object: if it has
// just become hostile to them, they can take up that order.
void Retarget_Drones(uint16_t Object_Id) {
  TCombat_List* List = Current_Combat_List();
  if (!List) return;
  for (int32_t I = 1; I <= List->Count(); ++I) {
    TCombat_Piece& Piece = *List->Get_Piece(I);
    if (Piece.Kind != Piece_Drones) continue;
    // Drones aimed at the object's piece choose again once it is on their
    // side: they would ram a friend.
    const TCombat_Piece* Target = List->Find_Piece(Piece.Target_Id);
    const bool Aimed_At_Friend = Target && Target->Space_Object && Target->Get_Object_Id() == Object_Id &&
                                 !List->Are_Hostile(Piece.Owner, Target->Owner);
    if (Aimed_At_Friend || Get_Drone_Seek_Object(Piece) == Object_Id) Choose_Drone_Target(Piece);
  }
}

// Pieces other than drones are not restricted. Drones can attack ships, planets and satellites
// only, which rules out fighters, mines, seekers and other drones.
bool Drone_Can_Attack(const TCombat_Piece& Drones, const TCombat_Piece& Target) {
  if (Drones.Kind != Piece_Drones) return true;
  const uint8_t Kind = Target.Kind;
  if (Kind != Piece_Ship && Kind != Piece_Planet && Kind != Piece_Satellites) return false;
  const TUnit_List* Units = Drones.Space_Object ? Drones.Space_Object->Get_Units() : nullptr;
  // Without usable weapons, the design type of the first unit decides for the whole group.
  // Anti-ship drones refuse planets but accept satellites as well as ships. A group that still has
  // usable weapons may attack all three kinds.
  if (Drones.Count_Usable_Weapons(true, true) == 0 && Units && Units->Count() > 0) {
    switch (Units->Get_Unit(1)->Get_Design_Type_Id()) {
      case Design_Type_Anti_Planet_Drone: return Kind == Piece_Planet;
      case Design_Type_Anti_Ship_Drone: return Kind != Piece_Planet;
      default: break;
    }
  }
  return true;
}

// Counts ship pieces only, so hostile planets and unit groups do not raise the number of drones
// that Launch_Drones wants.
int32_t Count_Hostile_Ships(const TCombat_List& List, uint8_t Empire) {
  int32_t N = 0;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Piece = *List.Get_Piece(I);
    if (Piece.Kind == Piece_Ship && List.Are_Hostile(Empire, Piece.Owner)) ++N;
  }
  return N;
}

// Adds up units and not groups: two groups of 5 and 3 drones give 8. Launch_Drones needs this
// because its target number is in units too.
int32_t Count_Drone_Units(const TCombat_List& List, uint8_t Empire) {
  int32_t N = 0;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Piece = *List.Get_Piece(I);
    if (Piece.Kind == Piece_Drones && Piece.Owner == Empire) N += Piece.Get_Count();
  }
  return N;
}
