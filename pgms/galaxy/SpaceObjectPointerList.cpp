/*
 * Puts one question or one action to a group of space objects held as registry handles. Adding an
 * object turns it into a handle, and each later read goes back through the registry, so an object
 * pointer is looked up when needed and not kept in the list. The group operations walk the members
 * through Live() or Owned(); both skip members that no longer resolve, and Owned() also skips
 * those without an owner. Such stale entries still take up a position and count towards Count()
 * until they are deleted, which Remove_Gone_Objects does for the whole list.
 */
#include "galaxy/SpaceObjectPointerList.h"

#include "ai/AITables.h"
#include "empires/ConstructionQueue.h"
#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "galaxy/Orders.h"
#include "galaxy/SystemList.h"

TSpace_Object_Pointer_List::TSpace_Object_Pointer_List() : Registry(&Space_Object_List()) {}

TSpace_Object_Pointer_List::TSpace_Object_Pointer_List(TSpace_Object_List& Registry) : Registry(&Registry) {}

// --- storage -------------------------------------------------------------------------------------

TSpace_Object* TSpace_Object_Pointer_List::Get_Object(int32_t Position) const {
  if (Position < 1 || Position > Count()) return nullptr;
  return Registry->Get_Object(Items[static_cast<size_t>(Position - 1)]);
}

void TSpace_Object_Pointer_List::Add(TSpace_Object* Object) {
  TSpace_Object_Handle Handle;
  // The registry must return this very object for its Id; another object that merely carries the
  // same Id fails the test. The default handle is then appended, so Count() grows even for a null
  // or foreign object.
  if (Object && Registry->Get_Object(Object->Id) == Object) Handle = Registry->Get_Handle(Object->Id);
  Items.push_back(Handle);
}

void TSpace_Object_Pointer_List::Delete(int32_t Position) {
  if (Position < 1 || Position > Count()) return;
  Items.erase(Items.begin() + (Position - 1));
}

void TSpace_Object_Pointer_List::Remove_Object_Id(uint16_t Id) {
  // Stale entries cannot match, because the Id is read from the resolved object. The search ends
  // at the first match, so an object added twice stays listed once.
  for (int32_t P = 1; P <= Count(); ++P) {
    const TSpace_Object* X = Get_Object(P);
    if (X && X->Id == Id) {
      Delete(P);
      return;
    }
  }
}

void TSpace_Object_Pointer_List::Remove_Gone_Objects() {
  int32_t P = 1;
  while (P <= Count()) {
    const TSpace_Object* X = Get_Object(P);
    // The null test has to come first, since the tests after it read through X.
    const bool Gone = !X || X->Id == 0 || X->System == 0 || X->Is_Unused() || X->Get_Owner() == 0;
    // After a removal the member that moved up into this position is looked at next.
    if (Gone)
      Delete(P);
    else
      ++P;
  }
}

// --- questions -------------------------------------------------------------------------------------

bool TSpace_Object_Pointer_List::Is_At(uint8_t System, uint8_t Sector) const {
  // Only position 1 is asked. If that entry is stale the answer is false, even when later members
  // are at the place.
  const TSpace_Object* First = Get_Object(1);
  return First && First->Is_At(System, Sector);
}

bool TSpace_Object_Pointer_List::All_Can_Move() const {
  // One member without movement holds back the whole group, while stale members have no say.
  for (const TSpace_Object* X : Live())
    if (X->Get_Movement_Left() == 0) return false;
  return true;
}

bool TSpace_Object_Pointer_List::All_Ships_Or_Drones() const {
  for (const TSpace_Object* X : Live())
    if (!X->Is_Ship_Or_Drone()) return false;
  return true;
}

bool TSpace_Object_Pointer_List::All_Cloaked() const {
  for (const TSpace_Object* X : Live())
    if (!X->Is_Cloaked()) return false;
  return true;
}

bool TSpace_Object_Pointer_List::All_Drone_Groups() const {
  // Keeps an empty list, or one whose entries are all stale, from passing as a group of drones.
  bool Any = false;
  for (const TSpace_Object* X : Live()) {
    if (X->Get_Object_Type() != Object_Type_Drone_Group) return false;
    Any = true;
  }
  return Any;
}

void TSpace_Object_Pointer_List::Get_Owners(TEmpire_Flags& Flags) const {
  // Only the flags of empires 1 to Empire_Count are reset; later entries keep what the caller left
  // in them.
  for (int32_t E = 1; E <= Empire_Count && E <= Max_Empires; ++E) Flags[static_cast<size_t>(E - 1)] = false;
  for (const TSpace_Object* X : Live()) {
    const uint8_t Owner = X->Get_Owner();
    if (Owner >= 1 && Owner <= Empire_Count && Owner <= Max_Empires) Flags[Owner - 1u] = true;
  }
}

double TSpace_Object_Pointer_List::Get_Total_Combat_Strength() const {
  double Total = 0.0;
  for (const TSpace_Object* X : Owned()) Total += X->Get_Combat_Strength();
  return Total;
}

namespace {
int32_t Mine_Sweeping_Of(TSpace_Object& Object) {
  // An object without abilities counts as 0, so both callers can use the result without a null
  // test.
  const TAbilities_Base* Abilities = Object.Get_Abilities();
  return Abilities ? Abilities->Get_Mine_Sweeping() : 0;
}
}  // namespace

bool TSpace_Object_Pointer_List::Has_Mine_Sweeper() const {
  // Cloaked members count here but not in Get_Total_Mine_Sweeping, so this can be true while that
  // total is 0.
  for (TSpace_Object* X : Owned())
    if (Mine_Sweeping_Of(*X) > 0) return true;
  return false;
}

int32_t TSpace_Object_Pointer_List::Get_Total_Mine_Sweeping() const {
  int32_t Total = 0;
  for (TSpace_Object* X : Owned())
    if (!X->Is_Cloaked()) Add_To(Total, Mine_Sweeping_Of(*X));
  return Total;
}

bool TSpace_Object_Pointer_List::Any_Low_On_Supply() const {
  for (const TSpace_Object* X : Owned())
    if (X->Is_Low_On_Supply()) return true;
  return false;
}

bool TSpace_Object_Pointer_List::Any_Has_Queued_Construction() const {
  for (TSpace_Object* X : Live()) {
    if (!X->Has_Construction_Queue()) continue;
    const TConstruction_Queue* Queue = X->Get_Construction_Queue();
    if (Queue && Queue->Get_Count() > 0) return true;
  }
  return false;
}

bool TSpace_Object_Pointer_List::Any_Under_Minister_Control() const {
  for (const TSpace_Object* X : Live())
    if (X->Get_Minister_Control()) return true;
  return false;
}

bool TSpace_Object_Pointer_List::Any_Drone_Seeking_At(uint8_t System, uint8_t Sector) const {
  for (TSpace_Object* X : Live()) {
    if (X->Get_Object_Type() != Object_Type_Drone_Group) continue;
    const TOrders_List* Orders = X->Get_Orders();
    const TOrder* First = Orders ? Orders->Get_Order(1) : nullptr;
    if (!First || First->Op != Order_Seek_After) continue;
    // The order's Param_Word is the target's registry id. The target's present place is compared,
    // so a target that has moved since the order was given is matched where it is now.
    const TSpace_Object* Target = Registry->Get_Object(First->Param_Word);
    if (Target && !Target->Is_Unused() && Target->Is_At(System, Sector)) return true;
  }
  return false;
}

// --- actions -------------------------------------------------------------------------------------------

void TSpace_Object_Pointer_List::Spend_Movement_Point() {
  for (TSpace_Object* X : Live()) {
    // For moving objects this call also resupplies at the sector, so that comes before the turn's
    // supply is taken. With no movement left it does nothing there, but the supply is consumed all
    // the same.
    X->Use_Movement_Point();
    X->Consume_Turn_Supply();
  }
}

void TSpace_Object_Pointer_List::Set_Location_All(uint8_t System, uint8_t Sector) {
  for (TSpace_Object* X : Live()) X->Set_Location(System, Sector);
}

void TSpace_Object_Pointer_List::Set_Previous_Location_All(uint8_t System, uint8_t Sector) {
  for (TSpace_Object* X : Live()) X->Set_Previous_Location(System, Sector);
}

void TSpace_Object_Pointer_List::Clear_Orders_All() {
  for (TSpace_Object* X : Owned())
    if (TOrders_List* Orders = X->Get_Orders()) Orders->Clear_Orders();
}

void TSpace_Object_Pointer_List::Set_Done_All(bool Done) {
  for (TSpace_Object* X : Owned())
    if (TOrders_List* Orders = X->Get_Orders()) Orders->Set_Done(Done);
}

void TSpace_Object_Pointer_List::Auto_Cloak_All() {
  for (const TSpace_Object* X : Live())
    if (X->Id != 0) Auto_Cloak_Object(X->Id);
}

void TSpace_Object_Pointer_List::Auto_Uncloak_All() {
  for (const TSpace_Object* X : Live())
    if (X->Id != 0) Auto_Uncloak_Object(X->Id);
}

void TSpace_Object_Pointer_List::Decloak_All() {
  for (TSpace_Object* X : Live())
    if (X->Id != 0 && X->Is_Cloaked()) X->Decloak();
}

void TSpace_Object_Pointer_List::Decloak_Drone_Groups() {
  for (TSpace_Object* X : Live())
    if (X->Id != 0 && X->Get_Object_Type() == Object_Type_Drone_Group && X->Is_Cloaked()) X->Decloak();
}

void TSpace_Object_Pointer_List::Mark_System_Explored(uint8_t System) {
  TSystem* Place = System_List().Get_System(System);
  if (!Place) return;
  for (const TSpace_Object* X : Owned()) Place->Set_Explored_By(X->Get_Owner(), true);
}

bool TSpace_Object_Pointer_List::Destroy_Drones_Out_Of_Supply() {
  bool Any = false;
  // The registry is changed while the walk is under way. This works because the walk looks up each
  // member on arrival, and the list's own entries stay in place until the loop is over.
  for (TSpace_Object* X : Live()) {
    if (X->Id == 0 || !X->Is_Drone_Out_Of_Supply()) continue;
    // The log entry needs the object, so it is written before the removal; X must not be used
    // after that.
    Log_Drone_Out_Of_Supply(*X);
    Registry->Remove_Object(X->Id);
    Any = true;
  }
  // Runs even when nothing was destroyed and also drops members gone for other reasons, such as
  // having no owner, so positions the caller remembers may shift.
  Remove_Gone_Objects();
  return Any;
}
