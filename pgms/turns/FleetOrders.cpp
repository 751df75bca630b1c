/*
 * Carries out orders on a group of space objects, taking the owner and, for most orders, the
 * object acted on from the group's first member in use. Each routine makes its checks first and
 * returns a status code, so a refused order changes no ship, colony or stored amount. Joining a
 * fleet is the exception in two ways: it acts on every member in use, and it may spend a call on
 * movement alone. Abandoning and converting report their result either by redrawing the screen or
 * by a log entry, as Show_Order_Execution decides.
 */
#include "turns/FleetOrders.h"

#include <algorithm>
#include <string>

#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/FacilityStorageList.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "empires/StoredAmounts.h"
#include "foundation/Abilities.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/ShipComponents.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "turns/MovementOrders.h"
#include "turns/OrderExecution.h"
#include "turns/OrderHelpers.h"

namespace {

// Used for both log entries here, so a conversion made by a ship is filed under the same category
// as one made by a colony.
constexpr uint8_t Planet_Category = 36;

}  // namespace

// The fleet number is looked up in the empire that owns the first member in use. A fleet whose
// System is 0 has no place to be met at, so it is refused just like an inactive one.
uint8_t Join_Fleet_Order(TSpace_Object_Pointer_List& Group, uint16_t Fleet_Number) {
  const TSpace_Object* First = First_Member_In_Use(Group);
  const TEmpire* Empire = Empires().Get(First != nullptr ? First->Get_Owner() : 0);
  const TFleet* Fleet = Empire != nullptr && Empire->Fleets->Is_Fleet_Active(Fleet_Number)
                            ? Empire->Fleets->Get_Fleet(Fleet_Number)
                            : nullptr;
  if (Fleet == nullptr || Fleet->System == 0) return Join_Fleet_No_Fleet;
  // The meeting place is copied before the move, so the arrival test compares against the same
  // place the group was sent to.
  const uint8_t System = Fleet->System;
  const uint8_t Sector = Fleet->Sector;
  if (!First->Is_At(System, Sector)) {
    const uint8_t Code = Move_Toward(Group, System, Sector);
    // The first member is looked up again because it may have changed or gone during the move.
    // Short of the fleet's sector, the movement code is returned and nobody joins on this call.
    First = First_Member_In_Use(Group);
    if (First == nullptr || !First->Is_At(System, Sector)) return Code;
  }
  // Group positions run from 1 to Count() inclusive; empty places and members no longer in use are
  // passed over.
  for (int32_t N = 1; N <= Group.Count(); ++N) {
    TSpace_Object* Member = Group.Get_Object(N);
    if (Member != nullptr && !Member->Is_Unused()) Member->Set_Fleet(Fleet_Number, true, true);
  }
  return Join_Fleet_Done;
}

uint8_t Use_Component_Order(TSpace_Object_Pointer_List& Group, uint16_t Component_Position) {
  TSpace_Object* M = First_Member_In_Use(Group);
  if (M == nullptr) return Use_Not_Possible;
  const int32_t Component_Id = M->Get_Component_Id(Component_Position);
  const TShip_Component* Component = Ship_Components.Find(Component_Id);
  // A component already destroyed has nothing left to give: without this an
  // order repeated on the same position would draw its emergency reserve
  // again and again.
  if (Component == nullptr || M->Is_Component_Destroyed(Component_Position)) return Use_Not_Possible;
  const TAbilities_Base& Abilities = Component->Abilities;
  // Abilities belongs to the entry found in Ship_Components, not to the ship's own slot, so the
  // energy and supply figures can still be read after the component is destroyed.
  if (Abilities.Is_Destroyed_On_Use()) M->Destroy_Component(Component_Position);
  const int32_t Energy = Abilities.Get_Emergency_Energy();
  // An object without speed gains no movement, yet the order still goes on to the supply part and
  // ends as done.
  if (Energy > 0 && M->Get_Speed() > 0) {
    if (Turn_Based_Play())
      M->Add_Movement(Energy);
    else
      M->Add_Movement_Fraction(Energy);
  }
  const int32_t Supply = Abilities.Get_Emergency_Resupply();
  if (Supply > 0 && M->Get_Max_Supply() > 0) M->Add_Supply(Supply);
  return Use_Done;
}

// Checks that the 1-based position lies within the facility list and that the facility's type is
// known; the object itself is left unchanged.
uint8_t Use_Facility_Order(TSpace_Object_Pointer_List& Group, uint16_t Facility_Position) {
  TSpace_Object* M = First_Member_In_Use(Group);
  if (M == nullptr || !M->Has_Facility_List()) return Use_Not_Possible;
  const TFacility_Storage_List* Facilities = M->Get_Facilities();
  if (Facilities == nullptr || Facility_Position < 1 || Facility_Position > Facilities->Get_Count())
    return Use_Not_Possible;
  const TFacility_Storage* Entry = Facilities->Get_Item(Facility_Position);
  if (Entry == nullptr || Facility_Types.Find(Entry->Get_Facility_Id()) == nullptr) return Use_Not_Possible;
  return Use_Done;
}

uint8_t Abandon_Planet_Order(TSpace_Object_Pointer_List& Group, bool Scrap_Facilities) {
  TSpace_Object* P = First_Member_In_Use(Group);
  TPlanet_Owner* Colony = P != nullptr ? P->Get_Planet_Owner() : nullptr;
  const bool Show = Show_Order_Execution();
  if (Colony == nullptr) {
    if (Show) Redraw_Main_Window();
    return Fleet_Order_Failed;
  }
  // Read while the colony still exists: the queue refresh and the log entry need the owner after
  // Remove_Colony may have run.
  const uint8_t Owner = P->Get_Owner();
  TSystem* Here = System_List().Get_System(P->System);
  if (Scrap_Facilities && Colony->Facilities) {
    int32_t Percent = Current_Game_Settings().Scrap_Facility_Percent_Returned;
    // The better of the two rates counts: with 30 percent in the settings and 50 percent
    // reclamation in the system, 50 percent is used.
    if (Here != nullptr) Percent = std::max(Percent, Get_Max_Resource_Reclamation(*Here, Owner, P->Sector));
    Colony->Facilities->Scrap_All(Owner, Percent);
  }
  Colony->Population->Clear();
  Colony->Reset_Anger();
  // Must follow the scrapping, which can bring the count to zero. A colony with facilities left
  // stays in place without population. Colony must not be used after this line, since the colony
  // may be gone.
  if (Colony->Get_Facility_Count() == 0) P->Remove_Colony();
  if (Here != nullptr) Here->Update();
  Refresh_Queues_Of(Owner);
  if (Show) {
    Redraw_Main_Window();
  } else {
    std::string Text = "Planet Minister: Our colony on planet " + P->Get_Name() + " in system " + System_Name_Of(*P) +
                       " has been completely abandoned.";
    if (Scrap_Facilities) Text += " All facilities in the colony have been scrapped as well, sire.";
    Log_Order_Entry(Owner, P->System, P->Sector, "Planet Abandoned", Text, P->Id, Planet_Category, 7);
  }
  return Fleet_Order_Done;
}

uint8_t Convert_Resources_Order(TSpace_Object_Pointer_List& Group, uint8_t From_Resource, uint8_t To_Resource,
                                uint16_t Amount) {
  TSpace_Object* M = First_Member_In_Use(Group);
  if (M == nullptr || From_Resource < 1 || From_Resource > 3 || To_Resource < 1 || To_Resource > 3)
    return Fleet_Order_Failed;
  const uint8_t Owner = M->Get_Owner();
  TEmpire* Empire = Empires().Get(Owner);
  if (Empire == nullptr) return Fleet_Order_Failed;
  const int32_t Stored = Empire->Stored_Amounts[From_Resource];
  // Never more than is in store: asked for 500 with 300 stored, N is 300. With nothing stored, N
  // is not positive and the order fails without touching the amounts.
  const int32_t N = std::min<int32_t>(Amount, Stored);
  int64_t Gained = 0;
  TPlanet_Owner* Colony = M->Get_Planet_Owner();
  if (N > 0) {
    const TAbilities_Base* Abilities = Colony != nullptr ? Colony->Abilities.get() : M->Get_Abilities();
    const int32_t Loss = Abilities != nullptr ? Abilities->Get_Resource_Conversion() : 0;
    // Loss is a percentage, and the division drops the remainder: 33 units at a loss of 30 give 33
    // * 70 / 100 = 23. Without abilities the loss is 0 and the exchange is one for one.
    Gained = int64_t{N} * (100 - Loss) / 100;
    Add_Stored_Amount(*Empire, From_Resource, -int64_t{N});
    Add_Stored_Amount(*Empire, To_Resource, Gained);
  }
  if (Show_Order_Execution()) {
    Main_Window::Draw_Frame();
  } else if (N > 0) {
    const std::string Who = Colony != nullptr ? "Resource Minister: Our colony on " + M->Get_Name()
                                              : "Resource Minister: Our ship " + M->Get_Name();
    // System and sector are passed as 0 here, unlike in the abandon entry; the place appears only
    // in the text.
    Log_Order_Entry(Owner, 0, 0, "Resources Converted",
                    Who + " in system " + System_Name_Of(*M) + " has converted " + std::to_string(N) + " " +
                        Resource_Type_Name(From_Resource) + " to " + std::to_string(Gained) + " " +
                        Resource_Type_Name(To_Resource) + ".",
                    M->Id, Planet_Category, 7);
  }
  return N > 0 ? Fleet_Order_Done : Fleet_Order_Failed;
}
