#include "foundation/AbilityAggregators.h"

#include <array>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "empires/PlanetOwner.h"
#include "foundation/Lists.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"

namespace {


// A source of abilities the sequence walks, in order.
using TSource_Visitor = std::function<bool(const TAbilities_Base& Source)>;

// Ability N across the sources Visit walks: the first source whose running
// total reaches N holds it.
template <class Walk>
void Get_Ability_Across(const Walk& Walk_Sources, int32_t N, TAbility_Record& Record) {
  int32_t Before = 0;
  bool Found = false;
  Walk_Sources([&](const TAbilities_Base& Source) {
    const int32_t Count = Source.Get_Count();
    if (N > Before && N <= Before + Count) {
      Source.Get_Ability(N - Before, Record);
      Found = true;
      return false;
    }
    Before += Count;
    return true;
  });
  if (!Found) throw EAbilities_Range_Error();
}

template <class Walk>
int32_t Count_Across(const Walk& Walk_Sources) {
  int32_t Count = 0;
  Walk_Sources([&](const TAbilities_Base& Source) {
    Count += Source.Get_Count();
    return true;
  });
  return Count;
}

// The working components of a ship: position, component and mount, in
// position order, until Visit answers false.
template <class Visitor>
void Walk_Working_Components(const TShip& Ship, const Visitor& Visit) {
  const TVehicle_Design* Design = Ship.Get_Design();
  const int32_t Count = Design ? Design->Get_Component_Count() : 0;
  for (int32_t I = 1; I <= Count; ++I) {
    if (Ship.Is_Component_Destroyed(static_cast<uint16_t>(I))) continue;
    const TShip_Component* Component = Ship_Components.Find(Design->Get_Component(I));
    if (Component == nullptr) continue;
    if (!Visit(*Component, Design->Get_Mount(I))) return;
  }
}

// Appends the list of every working component, each with its family as
// stacking group and its shield points for its mount.
void Add_Working_Components(const TShip& Ship, TAbilities_List_Rec& List, int32_t Copies) {
  Walk_Working_Components(Ship, [&](const TShip_Component& Component, uint8_t Mount) {
    const int32_t First = List.Count + 1;
    Component.Abilities.Add_To_List(List, Copies, Component.Family);
    for (int32_t K = First; K <= List.Count; ++K) {
      const size_t At = static_cast<size_t>(K);
      Component.Replace_Shield_Value(Mount, List.Ability_Types[At], List.Values_1[At]);
    }
    return true;
  });
}

}  // namespace

// --- TShip_Component_Abilities ----------------------------------------------------------------------

TShip_Component_Abilities::TShip_Component_Abilities(const TShip* Ship)
    : TAbilities_Base(const_cast<TShip*>(Ship)), Ship(Ship) {}

int32_t TShip_Component_Abilities::Get_Count() const {
  int32_t Count = 0;
  Walk_Working_Components(*Ship, [&](const TShip_Component& Component, uint8_t) {
    Count += Component.Abilities.Get_Count();
    return true;
  });
  return Count;
}

void TShip_Component_Abilities::Get_Ability(int32_t N, TAbility_Record& Record) const {
  int32_t Before = 0;
  bool Found = false;
  Walk_Working_Components(*Ship, [&](const TShip_Component& Component, uint8_t Mount) {
    const int32_t Count = Component.Abilities.Get_Count();
    if (N > Before && N <= Before + Count) {
      Record = Component.Abilities.Record(N - Before);
      Component.Replace_Shield_Value(Mount, Record.Ability_Type, Record.Value_1);
      Found = true;
      return false;
    }
    Before += Count;
    return true;
  });
  if (!Found) throw EAbilities_Range_Error();
}

void TShip_Component_Abilities::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t) const {
  Add_Working_Components(*Ship, List, Copies);
}

// --- TShip_Abilities ---------------------------------------------------------------------------------

namespace {

// The four sources of a ship in order; none while mothballed.
void Walk_Ship_Sources(const TShip& Ship, const TSource_Visitor& Visit) {
  if (Ship.Is_Mothballed()) return;
  const TVehicle_Design* Design = Ship.Get_Design();
  if (Design != nullptr) {
    if (const TVehicle_Size* Size = Design->Get_Vehicle_Size())
      if (!Visit(Size->Abilities)) return;
    if (!Visit(Design->Get_Inherent_Abilities())) return;
  }
  if (!Visit(Ship.Inherent_Abilities)) return;
  Visit(TShip_Component_Abilities(&Ship));
}

// The lists of the designs while a memo is open: the hull's and the design's
// abilities, and the working components', by design number.
struct TDesign_Lists {
  bool Taken = false;
  TAbilities_List_Rec Head;
  TAbilities_List_Rec Components;
  std::array<TDesign_Figure, Design_Figure_Count> Figures{};
};

struct TShip_Ability_Lists {
  std::vector<std::unique_ptr<TDesign_Lists>> By_Design;
};

thread_local TShip_Ability_Lists* Open_Memo = nullptr;
// The lists of the last memo, emptied, for the next one to fill: memos open
// and close many times a turn, and each fills lists of the same designs.
thread_local std::unique_ptr<TShip_Ability_Lists> Spare_Memo;

// A ship whose list is its design's with its own list between: not
// mothballed and every component of its design working.
bool Has_Design_List(const TShip& Ship, const TVehicle_Design& Design) {
  return !Ship.Is_Mothballed() && First_Components_Work(Ship, Design.Get_Component_Count());
}

TDesign_Lists& Design_Entry(TShip_Ability_Lists& Memo, const TShip& Ship) {
  const size_t Number = Ship.Design_Id;
  if (Number >= Memo.By_Design.size()) Memo.By_Design.resize(Number + 1);
  std::unique_ptr<TDesign_Lists>& Lists = Memo.By_Design[Number];
  if (!Lists) Lists = std::make_unique<TDesign_Lists>();
  return *Lists;
}

const TDesign_Lists& Design_Lists(TShip_Ability_Lists& Memo, const TShip& Ship, const TVehicle_Design& Design) {
  TDesign_Lists* Lists = &Design_Entry(Memo, Ship);
  if (!Lists->Taken) {
    if (const TVehicle_Size* Size = Design.Get_Vehicle_Size()) Size->Abilities.Add_To_List(Lists->Head, 1, 0);
    Design.Get_Inherent_Abilities().Add_To_List(Lists->Head, 1, 0);
    Add_Working_Components(Ship, Lists->Components, 1);
    Lists->Taken = true;
  }
  return *Lists;
}

}  // namespace

bool First_Components_Work(const TShip& Ship, int32_t Components) {
  const TBitList& Bits = Ship.Damage_Bits;
  if (Bits.Get_Size() < Components) return false;
  const int32_t Full_Words = Components / 32;
  for (int32_t W = 0; W < Full_Words; ++W)
    if (Bits.Get_Word(W) != 0) return false;
  const int32_t Rest = Components % 32;
  return Rest == 0 || (Bits.Get_Word(Full_Words) & ((uint32_t{1} << Rest) - 1u)) == 0;
}

bool Has_Design_Abilities(const TSpace_Object& Object) {
  if (typeid(Object) != typeid(TShip)) return false;
  const TShip& Ship = static_cast<const TShip&>(Object);
  if (Ship.Design_Id == 0 || Ship.Is_Mothballed() || Ship.Inherent_Abilities.Get_Count() != 0) return false;
  return First_Components_Work(Ship, Ship.Get_Component_Count());
}

TDesign_Figure* Design_Figure(const TShip& Ship, int32_t Slot) {
  if (Open_Memo == nullptr || Slot < 0 || Slot >= Design_Figure_Count) return nullptr;
  const TVehicle_Design* Design = Ship.Get_Design();
  if (Design == nullptr || !First_Components_Work(Ship, Design->Get_Component_Count())) return nullptr;
  return &Design_Entry(*Open_Memo, Ship).Figures[static_cast<size_t>(Slot)];
}

TShip_Ability_Memo::TShip_Ability_Memo() {
  if (Open_Memo != nullptr) return;
  Open_Memo = Spare_Memo ? Spare_Memo.release() : new TShip_Ability_Lists();
  Opened = true;
}

TShip_Ability_Memo::~TShip_Ability_Memo() {
  if (!Opened) return;
  // Nothing taken stays: the next memo takes every list and figure afresh.
  for (const std::unique_ptr<TDesign_Lists>& Lists : Open_Memo->By_Design) {
    if (!Lists) continue;
    Lists->Taken = false;
    Lists->Head.Clear();
    Lists->Components.Clear();
    Lists->Figures.fill(TDesign_Figure{});
  }
  Spare_Memo.reset(Open_Memo);
  Open_Memo = nullptr;
}

TShip_Abilities::TShip_Abilities(const TShip* Ship) : TAbilities_Base(const_cast<TShip*>(Ship)), Ship(Ship) {}

int32_t TShip_Abilities::Get_Count() const {
  return Count_Across([this](const TSource_Visitor& Visit) { Walk_Ship_Sources(*Ship, Visit); });
}

void TShip_Abilities::Get_Ability(int32_t N, TAbility_Record& Record) const {
  Get_Ability_Across([this](const TSource_Visitor& Visit) { Walk_Ship_Sources(*Ship, Visit); }, N, Record);
}

void TShip_Abilities::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t) const {
  if (Open_Memo != nullptr && Copies == 1) {
    const TVehicle_Design* Design = Ship->Get_Design();
    if (Design != nullptr && Has_Design_List(*Ship, *Design)) {
      const TDesign_Lists& Lists = Design_Lists(*Open_Memo, *Ship, *Design);
      List.Append(Lists.Head);
      Ship->Inherent_Abilities.Add_To_List(List, 1, 0);
      List.Append(Lists.Components);
      return;
    }
  }
  // The hull and the two lists stack with nothing; components by family.
  Walk_Ship_Sources(*Ship, [&](const TAbilities_Base& Source) {
    Source.Add_To_List(List, Copies, 0);
    return true;
  });
}

// --- TSystem_Abilities ---------------------------------------------------------------------------------

namespace {

// The abilities of the objects of the system that belong to Empire: a
// colonised planet's through its colony, any other object's its own.
void Walk_System_Sources(const TSystem& System, uint8_t Empire, const TSource_Visitor& Visit) {
  TWordList Ids;
  System.Get_Object_Ids(Ids);
  // Other owners' ships are passed over by the owner they reported, unread.
  std::vector<TSpace_Object*> Candidates;
  Space_Object_List().Get_Empire_Candidates(Ids, Empire, true, Candidates);
  for (TSpace_Object* Object : Candidates) {
    if (Object->Get_Owner() != Empire) continue;
    const TAbilities_Base* Source = nullptr;
    if (TPlanet_Owner* Colony = Object->Get_Planet_Owner()) {
      Source = Colony->Abilities.get();
    } else {
      Source = Object->Get_Abilities();
    }
    if (Source != nullptr && !Visit(*Source)) return;
  }
}

}  // namespace

TSystem_Abilities::TSystem_Abilities(const TSystem* System)
    : TAbilities_Base(const_cast<TSystem*>(System)), System(System) {}

int32_t TSystem_Abilities::Get_Count() const {
  return Count_Across([this](const TSource_Visitor& Visit) { Walk_System_Sources(*System, Empire_Number, Visit); });
}

void TSystem_Abilities::Get_Ability(int32_t N, TAbility_Record& Record) const {
  Get_Ability_Across(
      [this](const TSource_Visitor& Visit) { Walk_System_Sources(*System, Empire_Number, Visit); }, N, Record);
}

void TSystem_Abilities::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t) const {
  Walk_System_Sources(*System, Empire_Number, [&](const TAbilities_Base& Source) {
    Source.Add_To_List(List, Copies, 0);
    return true;
  });
}
