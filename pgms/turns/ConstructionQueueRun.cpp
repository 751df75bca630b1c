/*
 * Runs an empire's construction queues in a fixed order, charges each one's spending to the
 * empire's stores and turns a finished top item into facilities, upgrades, ships or stored units.
 * Control goes from Run_Construction_Queues to Run_Object_Queue for each object, then to
 * Complete_Queue_Item, which picks the builder by item kind. The queues draw on the same stores
 * one after another, so a queue that runs early can leave too little for a later one. A builder's
 * false return means no built entry is written and the item stays on top of its queue. The flag
 * for the ship limit message is passed by reference through the whole chain.
 */
#include "turns/ConstructionQueueRun.h"

#include <array>
#include <string>

#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "ai/Ministers.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {

// Ability types whose queues run ahead of the rest, in this order: a
// spaceport, the three resource generators, supply generation.
constexpr std::array<int32_t, 5> Priority_Abilities{17, 12, 13, 14, 19};

constexpr uint8_t Happiness_Event_Facility_Built = 35;
constexpr uint8_t Happiness_Event_Ship_Built = 34;
constexpr uint8_t Order_Move_To = 1;
constexpr uint8_t Category_Design_Built = 4;
constexpr uint8_t Category_Facility_Built = 5;

// Fills in the arguments shared by the entries written here: the empire's own player number and no
// link. In Add_Entry the category stands behind two fixed arguments, not directly after the
// subject id as it does here.
void Add_Log(TEmpire& Empire, uint8_t System, uint8_t Sector, const std::string& Title, const std::string& Text,
             uint16_t Subject_Id, uint8_t Category) {
  Empire.Log->Add_Entry(Empire.Player, System, Sector, Title, Text, Log_Link_None, Subject_Id, false, 0, Category, 1,
                        0, 0);
}

// Whether the queue's top order is a facility with the ability.
bool Top_Facility_Has(TSpace_Object& Object, int32_t Ability_Type) {
  if (!Object.Has_Construction_Queue()) return false;
  const TConstruction_Queue* Queue = Object.Get_Construction_Queue();
  // Queue items count from 1, so item 1 is the top order. An empty queue is expected to give null
  // here, which the next test turns into false.
  const TConstruction_Queue_Item* Top = Queue ? Queue->Get_Item(1) : nullptr;
  if (Top == nullptr || Top->Kind != Queue_Item_Facility || Top->Item_Id == 0) return false;
  const TFacility* Facility = Top->Get_Facility();
  return Facility != nullptr && Facility->Abilities.Has_Ability(Ability_Type);
}

// Called after a successful build, with the copy of the item, since the queue may drop the
// original. Upgrades use one wording whatever the count; for the rest the count picks singular or
// plural, so 3 gives "3 <name>'s constructed".
void Write_Built_Entry(TEmpire& Empire, TSpace_Object& Object, const TConstruction_Queue_Item& Item, int32_t Count) {
  const std::string Place = Object.Get_Name() + " in the " + System_List().Get_System_Name(Object.System) + " system";
  const std::string Name = Item.Get_Name();
  if (Item.Kind == Queue_Item_Upgrade) {
    Add_Log(Empire, Object.System, Object.Sector, "Facilities upgraded",
            "Production Minister: The old facilities on " + Place + " " + "have been upgraded to a " + Name + ", sire.",
            Item.Item_Id, Category_Facility_Built);
    return;
  }
  const uint8_t Category = Item.Kind == Queue_Item_Facility ? Category_Facility_Built : Category_Design_Built;
  if (Count <= 1) {
    Add_Log(Empire, Object.System, Object.Sector, Name + " constructed",
            "Production Minister: A new " + Name + " has been built at " + Place + ", sire.", Item.Item_Id, Category);
  } else {
    const std::string N = std::to_string(Count);
    Add_Log(Empire, Object.System, Object.Sector, N + " " + Name + "'s constructed",
            "Production Minister: " + N + " " + Name + "'s have been built at " + Place + ", sire.", Item.Item_Id,
            Category);
  }
}

// Count is set only on success; on a refusal it keeps the zero that Complete_Queue_Item gave it.
bool Complete_Facility(TEmpire& Empire, TSpace_Object& Object, const TConstruction_Queue_Item& Item, int32_t& Count) {
  TPlanet_Owner* Colony = Object.Is_Colonized() ? Object.Get_Planet_Owner() : nullptr;
  if (Colony == nullptr || !Colony->Has_Facility_List()) return false;
  // One test for the whole quantity: a colony one short of full takes all.
  if (Colony->Get_Facility_Count() >= Colony->Get_Max_Facilities()) return false;
  Colony->Facilities->Add_Facilities(Item.Item_Id, static_cast<uint8_t>(Item.Quantity));
  // Comes after the facilities are added, so that the object's derived values take them into
  // account.
  Object.Update_Derived();
  Count = Item.Quantity;
  Empire.Add_Race_Points(Item.Quantity);
  Empire.Happiness->Add_Event(Happiness_Event_Facility_Built, Item.Quantity, Object.System, Object.Sector);
  return true;
}

void Build_Ship(TEmpire& Empire, TSpace_Object& Object, TVehicle_Design& Design, uint16_t Design_Id) {
  TShip Ship;
  Ship.Set_Default_Name(Empire.Player, Design_Id, Object.System, Object.Sector, 0.0, false, 0);
  Ship.Reset_Damage();
  // Only a design of vehicle type 1 is sent on to the queue's waypoint. A waypoint of 0, one above
  // Waypoint_Count or one the empire has not set gives no order, and the ship stays where it was
  // built. The range test must come before Waypoints is indexed.
  if (Design.Get_Vehicle_Type() == 1 && Object.Has_Construction_Queue()) {
    const TConstruction_Queue* Queue = Object.Get_Construction_Queue();
    const uint8_t Waypoint = Queue ? Queue->Move_To_Waypoint : 0;
    if (Waypoint >= 1 && Waypoint <= Waypoint_Count && Empire.Has_Waypoint(Waypoint)) {
      const TWaypoint& Target = Empire.Waypoints[Waypoint];
      Ship.Get_Orders()->Add_Order(Order_Move_To, Target.System, Target.Sector, 0, 0, "");
    }
  }
  if (Empire.Ministers && Empire.Ministers->Auto_Minister_New_Vehicles) Ship.Set_Minister_Control(true);
  Empire.Happiness->Add_Event(Happiness_Event_Ship_Built, 1, Object.System, Object.Sector);
  Design.Get_Statistics().Add_Built(1);
  // Race points follow size, a tenth of the tonnage: a design of 400 tons earns 40. Facilities
  // earn one point each instead, in Complete_Facility.
  Empire.Add_Race_Points(Design.Get_Size_Tonnage() / 10);
  // Last step on purpose: orders and minister control are set on the local Ship before it is
  // handed to the list, and the local ends with this function.
  Space_Object_List().Add_Object(Ship);
}

bool Complete_Vehicle(TEmpire& Empire, TSpace_Object& Object, const TConstruction_Queue_Item& Item, int32_t& Count,
                      bool& Max_Ships_Reported) {
  TVehicle_Design* Design = Vehicle_Designs.Get_Design(Item.Item_Id);
  // The design is looked up by id at completion, so a slot that is free by now, or that belongs to
  // another empire, builds nothing.
  if (Design == nullptr || Design->Is_Free() || Design->Get_Owner() != Empire.Player) return false;
  // Units do not count against the ship limit, so they can still be built when the empire has
  // reached it.
  if (!Design->Is_Unit() &&
      Space_Object_List().Count_Empire_Ships(Empire.Player) >= Game_Options().Max_Ships_Per_Player) {
    if (!Max_Ships_Reported) {
      Max_Ships_Reported = true;
      Add_Log(Empire, 0, 0, "Maximum Ships Reached",
              "The maximum number of ships per player is " + std::to_string(Game_Options().Max_Ships_Per_Player) +
                  ". No more ships may be constructed " + "at this time.",
              5, 6);
    }
    return false;
  }
  Design->Set_Used(true);
  bool Result = false;
  for (int32_t N = 0; N < Item.Quantity; ++N) {
    // A ship or base goes straight into space and needs no room, while each unit has to find cargo
    // space of its own through Store_Unit.
    if (Design->Is_Ship_Or_Base()) {
      Build_Ship(Empire, Object, *Design, Item.Item_Id);
      ++Count;
      Result = true;
    } else {
      Result = Store_Unit(Empire.Player, Object, Item.Item_Id);
      if (Result) {
        Design->Get_Statistics().Add_Built(1);
        ++Count;
      }
    }
  }
  return Result;
}

// A colonised planet or an object with cargo that has room for Need tons.
bool Can_Hold(TSpace_Object& Object, int32_t Need) {
  if (Object.Is_Colonized()) return Object.Get_Free_Cargo_Space() >= Need;
  return Object.Get_Cargo() != nullptr && Object.Get_Free_Cargo_Space() >= Need;
}

}  // namespace

// Tries the object itself first, then the other objects in its sector in list order, and takes the
// first with enough room. With a 40 ton unit and 30 tons free on the planet, the planet is passed
// over and the first neighbour with 40 or more tons free gets it.
bool Store_Unit(uint8_t Player, TSpace_Object& Object, uint16_t Design_Id) {
  const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
  TEmpire* Empire = Empires().Get(Player);
  if (Design == nullptr || Empire == nullptr) return false;
  const int32_t Need = Design->Get_Size_Tonnage();
  TSpace_Object* Holder = Can_Hold(Object, Need) ? &Object : nullptr;
  if (Holder == nullptr) {
    if (const TSystem* System = System_List().Get_System(Object.System)) {
      TWordList Ids;
      System->Get_Order_Takers_In_Sector(Object.Sector, Player, Ids, true, true);
      for (int32_t I = 1; I <= Ids.Count() && Holder == nullptr; ++I) {
        TSpace_Object* Other = Space_Object_List().Get_Object(Ids.Get(I));
        if (Other != nullptr && Other != &Object && Can_Hold(*Other, Need)) Holder = Other;
      }
    }
  }
  // Can_Hold accepts a colonised planet on its free space alone, so the cargo itself is tested
  // here before it is used.
  if (Holder == nullptr || Holder->Get_Cargo() == nullptr) {
    Add_Log(*Empire, Object.System, Object.Sector, "No Storage Available",
            "Construction Minister: A new " + Design->Get_Name() + " could not be constructed at " +
                Sector_Coordinates_Text(Object.Sector) + " of the " + System_List().Get_System_Name(Object.System) +
                " system because there is" + " no storage available to contain the unit, sire.",
            14, 23);
    return false;
  }
  // Adds one unit per call, so for a larger order the room is measured again before each further
  // unit.
  Holder->Get_Cargo()->Add_Units(Design_Id, 1);
  return true;
}

bool Complete_Queue_Item(TSpace_Object& Object, const TConstruction_Queue_Item& Item, int32_t& Count,
                         bool& Max_Ships_Reported) {
  Count = 0;
  TEmpire* Empire = Empires().Get(Object.Get_Owner());
  if (Empire == nullptr) return false;
  bool Result = false;
  switch (Item.Kind) {
    case Queue_Item_Facility:
      Result = Complete_Facility(*Empire, Object, Item, Count);
      break;
    case Queue_Item_Vehicle:
      Result = Complete_Vehicle(*Empire, Object, Item, Count, Max_Ships_Reported);
      break;
    case Queue_Item_Upgrade:
      // An upgrade needs a colony with a facility list but no free slot, unlike a new facility,
      // because it replaces what already stands there.
      if (TPlanet_Owner* Colony = Object.Is_Colonized() ? Object.Get_Planet_Owner() : nullptr;
          Colony != nullptr && Colony->Has_Facility_List()) {
        Colony->Facilities->Upgrade_Facilities(Item.Item_Id, Item.Quantity);
        Count = Item.Quantity;
        Result = true;
      }
      break;
    default:
      break;
  }
  // Done whether or not the build succeeded, so the system is brought up to date after every kind
  // of item.
  if (TSystem* System = System_List().Get_System(Object.System)) System->Update();
  return Result;
}

void Run_Object_Queue(TSpace_Object& Object, bool& Max_Ships_Reported) {
  TEmpire* Empire = Empires().Get(Object.Get_Owner());
  TConstruction_Queue* Queue = Object.Get_Construction_Queue();
  if (Empire == nullptr || Queue == nullptr) return;
  // Must precede the count test: a queue left empty by this is then skipped instead of being
  // charged.
  Queue->Remove_Unbuildable_Items();
  if (Queue->Get_Count() > 0 && !Queue->On_Hold) {
    const TResource_Amounts Spend = Queue->Get_Spending_This_Turn();
    bool Affordable = true;
    // All or nothing: each of the three resources must cover its share before any is taken. Stores
    // of 500, 300 and 100 against a spending of 200 each fail on the third, so nothing is deducted
    // and progress stands still. Stored_Amounts counts from 1 and Spend from 0, hence the shift.
    for (int32_t I = 0; I < 3; ++I) Affordable = Affordable && Empire->Stored_Amounts[I + 1] >= Spend[I];
    if (Affordable) {
      // Progress is added before the turns left are read, so an item whose last payment is made
      // now is built in this same run.
      Queue->Add_Rate_To_Progress();
      for (int32_t I = 0; I < 3; ++I) Empire->Stored_Amounts[I + 1] -= Spend[I];
      if (Queue->Get_Turns_To_Finish() == 0) {
        // Build from a copy: building may change the queue (a ship's own
        // queue is never touched, but the top item is deleted afterwards).
        TConstruction_Queue_Item Top;
        Top.Assign(*Queue->Get_Item(1));
        // Cleared before the build is tried, so an item that is refused stays on top and starts
        // again from no progress.
        Queue->Clear_Progress();
        int32_t Count = 0;
        if (Complete_Queue_Item(Object, Top, Count, Max_Ships_Reported)) {
          Write_Built_Entry(*Empire, Object, Top, Count);
          // The item stays on top for another round only if repeat is on, it is not an upgrade and
          // the queue still allows it; otherwise it leaves and the next order moves up.
          if (!(Queue->Repeat_Build && Top.Kind != Queue_Item_Upgrade && Queue->Can_Repeat_Item(Top.Kind, Top.Item_Id)))
            Queue->Delete_Item(1);
        }
      }
    } else {
      Add_Log(*Empire, Object.System, Object.Sector, "Lack of Resources",
              "Production Minister: The construction queue on " + Object.Get_Name() +
                  " could not continue construction last month" + " because of a lack of resources, sire. ",
              Object.Id, 56);
    }
  }
  // Reached also when the queue is empty, on hold or short of resources, so the build mode moves
  // on regardless of spending.
  Queue->Advance_Build_Mode();
}

void Run_Construction_Queues(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr || !Empire->Construction_Queues) return;
  // A working copy, because queues are struck from it as they are placed; the empire's own list
  // stays whole.
  TWordList Work;
  Empire->Construction_Queues->Copy_To(Work);
  std::vector<uint16_t> Run;
  // One pass per ability, each taking its matches out of Work, so no queue is placed twice even if
  // its facility has several of the abilities. With queues A (none), B (12) and C (17), the order
  // becomes C, B, A.
  for (const int32_t Ability : Priority_Abilities) {
    for (int32_t I = 1; I <= Work.Count();) {
      TSpace_Object* Object = Space_Object_List().Get_Object(Work.Get(I));
      if (Object != nullptr && Top_Facility_Has(*Object, Ability)) {
        Run.push_back(Work.Get(I));
        // The index stays put after a deletion, because the next entry has moved into this place.
        Work.Delete(I);
      } else {
        ++I;
      }
    }
  }
  for (int32_t I = 1; I <= Work.Count(); ++I) Run.push_back(Work.Get(I));

  bool Max_Ships_Reported = false;
  for (const uint16_t Id : Run) {
    // Ids are kept instead of pointers and looked up when their turn comes, since earlier queues
    // may have added objects meanwhile. Objects that are gone, unowned or unused are passed over.
    TSpace_Object* Object = Space_Object_List().Get_Object(Id);
    if (Object != nullptr && Object->Get_Owner() != 0 && !Object->Is_Unused())
      Run_Object_Queue(*Object, Max_Ships_Reported);
  }

  TWordList Cloaked;
  Space_Object_List().Get_Empire_Cloaked_Queue_Holders(Player, Cloaked);
  for (int32_t I = 1; I <= Cloaked.Count(); ++I) {
    TSpace_Object* Object = Space_Object_List().Get_Object(Cloaked.Get(I));
    TConstruction_Queue* Queue = Object ? Object->Get_Construction_Queue() : nullptr;
    // For these holders this loop spends and builds nothing; it only moves the build mode on.
    if (Queue != nullptr) Queue->Advance_Build_Mode();
  }
}
