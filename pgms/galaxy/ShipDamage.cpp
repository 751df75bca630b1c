// The ship's working components: which are destroyed, how a hit picks and
// destroys them, what they are worth in combat, and experience.
#include <algorithm>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/Fleets.h"
#include "foundation/AbilityAggregators.h"
#include "foundation/TakenAbilities.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// Ability types the damage rules look at.
enum : int32_t {
  // Several of these are tested by their total rather than by mere presence, so an ability whose
  // total is zero does not count there.
  Ability_Master_Computer = 43,
  Ability_Emergency_Resupply = 46,
  Ability_Emergency_Energy = 47,
  Ability_Destroy_Planet_Size = 51,
  Ability_Boarding_Attack = 52,
  Ability_Boarding_Defense = 53,
  Ability_Standard_Movement = 54,
  Ability_Self_Destruct = 96,
  Ability_Armor = 101,
  Ability_Armor_Regeneration = 106,
};

// Damage types with their own target rules.
enum : uint8_t {
  Damage_Shields_Only = 2,
  Damage_Only_Engines = 4,
  Damage_Only_Weapons = 5,
  Damage_First_Planet_Only = 6,
  Damage_Last_Planet_Only = 14,
  Damage_Only_Shield_Generators = 18,
  Damage_Only_Boarding_Parties = 19,
  Damage_Only_Security_Stations = 20,
  Damage_Only_Planet_Destroyers = 21,
  Damage_Skips_Armor = 22,
  Damage_Skips_Shields_And_Armor = 23,
  Damage_Increase_Reload_Time = 25,
  Damage_Disrupt_Reload_Time = 26,
  Damage_Crew_Conversion = 27,
  Damage_Master_Computer = 29,
};

// Happiness event of an own ship lost.
constexpr uint8_t Event_Ship_Destroyed = 33;
// Add_Experience stops here. To_Hit_Figure adds the whole part of a ship's experience, so
// experience gained that way is worth at most 50 points to hit.
constexpr double Max_Ship_Experience = 50.0;

int32_t Ability_Total(const TShip_Component& Component, int32_t Type) {
  return Component.Abilities.Get_Ability_Total(Type, Select_Value_1);
}

// Whether a hit of the damage type may pick the component.
bool Is_Candidate(uint8_t Damage_Type, const TShip_Component& Component, uint8_t Enhancement) {
  switch (Damage_Type) {
    case Damage_Only_Engines: return Ability_Total(Component, Ability_Standard_Movement) > 0;
    case Damage_Only_Weapons: return Component.Weapon_Type != 0;
    case Damage_Only_Shield_Generators: return Component.Get_Shield_Points(Enhancement) > 0;
    case Damage_Only_Boarding_Parties: return Ability_Total(Component, Ability_Boarding_Attack) > 0;
    case Damage_Only_Security_Stations: return Ability_Total(Component, Ability_Boarding_Defense) > 0;
    case Damage_Only_Planet_Destroyers: return Ability_Total(Component, Ability_Destroy_Planet_Size) > 0;
    // Both types pass over armour here. When this leaves no candidate at all, Take_Damage falls
    // back to every intact component.
    case Damage_Skips_Armor:
    case Damage_Skips_Shields_And_Armor: return !Component.Abilities.Has_Ability(Ability_Armor);
    case Damage_Master_Computer: return Component.Abilities.Has_Ability(Ability_Master_Computer);
    // Types without a case of their own accept any component, including those that
    // Has_Target_Component_Kind puts conditions on, such as the reload time types.
    default: return true;
  }
}

}  // namespace

// --- component access ----------------------------------------------------------------------------------

const TShip_Component* TShip::Component_At(int32_t Position) const {
  // Positions count from 1. Damage is not looked at, so a destroyed component is found too; use
  // Get_Component where only working ones may answer.
  return Ship_Components.Find(Get_Component_Id(Position));
}

// The three outputs are written only when the answer is true. A position outside 1 to the
// component count leaves them as they were, so callers must set them beforehand.
bool TShip::Get_Component_Info(int32_t Component, uint16_t& Component_Id, uint8_t& Enhancement,
                               uint8_t& Destroyed_Bit) const {
  const int32_t Count = Get_Component_Count();
  if (Count == 0 || Component < 1 || Component > Count) return false;
  if (Damage_Bits.Get_Size() < Count) {
    // The answer is a read, but a short bit list (an old or damaged record)
    // is made whole here so later reads agree with this one.
    TBitList& Bits = const_cast<TBitList&>(Damage_Bits);
    const int32_t Old_Size = Bits.Get_Size();
    Bits.Set_Size(Count);
    // Only the added bits are cleared, so the components they stand for count as intact and damage
    // already recorded is kept.
    for (int32_t I = Old_Size; I < Count; ++I) Bits.Set_Bit(I, false);
  }
  Component_Id = static_cast<uint16_t>(Get_Component_Id(Component));
  Enhancement = Get_Component_Enhancement(Component);
  // Bits count from 0 while components count from 1, hence the minus one here and wherever a bit
  // is set.
  Destroyed_Bit = Damage_Bits.Get_Bit(Component - 1) ? 1 : 0;
  return true;
}

// A position that does not exist also gives 0, so 0 alone does not prove that a working component
// is there.
uint8_t TShip::Get_Component_Destroyed_Bit(int32_t Component) const {
  uint16_t Id = 0;
  uint8_t Enhancement = 0;
  uint8_t Destroyed = 0;
  return Get_Component_Info(Component, Id, Enhancement, Destroyed) ? Destroyed : 0;
}

int32_t TShip::Count_Intact_Components() const {
  int32_t N = 0;
  for (int32_t I = 1; I <= Get_Component_Count(); ++I)
    if (!Is_Component_Destroyed(static_cast<uint16_t>(I))) ++N;
  return N;
}

// Null covers three cases: out of range, destroyed, or an id that is not in the component list.
// The upper bound protects the cast to 16 bits; without it position 65537 would be tested as
// position 1.
const TShip_Component* TShip::Get_Component(int32_t Component) const {
  if (Component < 1 || Component > 65535 || Is_Component_Destroyed(static_cast<uint16_t>(Component))) return nullptr;
  return Component_At(Component);
}

// The limit is the size of the bit list, and a position beyond it is ignored. Update_Derived
// follows each change of a bit, so that figures kept from the components do not go stale.
void TShip::Destroy_Component(uint16_t Component) {
  if (Component < 1 || Component > Damage_Bits.Get_Size()) return;
  Damage_Bits.Set_Bit(Component - 1, true);
  Update_Derived();
}

void TShip::Repair_Component(uint16_t Component) {
  if (Component < 1 || Component > Damage_Bits.Get_Size()) return;
  Damage_Bits.Set_Bit(Component - 1, false);
  Update_Derived();
}

// Counts set bits over the whole list. Take_Damage compares this with the component count to learn
// that the ship is lost.
int32_t TShip::Get_Damaged_Component_Count() const {
  int32_t N = 0;
  for (int32_t I = 0; I < Damage_Bits.Get_Size(); ++I)
    if (Damage_Bits.Get_Bit(I)) ++N;
  return N;
}

void TShip::Get_Damaged_Components(TWordList& Components) const {
  const int32_t Count = Get_Component_Count();
  if (Count == 0) return;
  Components.Init_Zeros(Count);
  for (int32_t I = 1; I <= Count; ++I)
    if (!Is_Component_Destroyed(static_cast<uint16_t>(I)))
      Components.Put(I, static_cast<uint16_t>(Get_Component_Id(I)));
}

// Adds what is still intact, each component with its own enhancement, while Get_Max_Structure
// takes the design's total and ignores damage.
int32_t TShip::Get_Structure() const {
  int32_t Sum = 0;
  for (int32_t I = 1; I <= Get_Component_Count(); ++I)
    if (const TShip_Component* Component = Get_Component(I)) Sum += Component->Get_Structure(Get_Component_Enhancement(I));
  return Sum;
}

int32_t TShip::Get_Max_Structure() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Total_Structure() : 0;
}

// --- component groups ----------------------------------------------------------------------------------

bool TShip::Has_Intact_Component_Of_Group(const std::string& Group) const {
  return Count_Intact_Components_Of_Group(Group) > 0;
}

int32_t TShip::Count_Intact_Components_Of_Group(const std::string& Group) const {
  int32_t N = 0;
  for (int32_t I = 1; I <= Get_Component_Count(); ++I) {
    const TShip_Component* Component = Get_Component(I);
    if (Component != nullptr && Component->General_Group == Group) ++N;
  }
  return N;
}

// The answer is the component's id and not its position, so it cannot be handed to
// Repair_Component. Zero means no destroyed component of the group was found.
int32_t TShip::Find_Destroyed_Component_Of_Group(const std::string& Group) const {
  for (int32_t I = 1; I <= Get_Component_Count(); ++I) {
    if (!Is_Component_Destroyed(static_cast<uint16_t>(I))) continue;
    const TShip_Component* Component = Component_At(I);
    if (Component != nullptr && Component->General_Group == Group) return Get_Component_Id(I);
  }
  return 0;
}

// Repairs the first destroyed component that passes all tests and then stops, so one call restores
// at most one. An empty group name accepts every group.
bool TShip::Repair_Component_Of_Group(const std::string& Group, bool Allow_Emergency) {
  const TEmpire* Empire = Owner != 0 ? Get_Owner_Empire() : nullptr;
  for (int32_t I = 1; I <= Get_Component_Count(); ++I) {
    if (!Is_Component_Destroyed(static_cast<uint16_t>(I))) continue;
    const TShip_Component* Component = Component_At(I);
    if (Component == nullptr) continue;
    if (!Group.empty() && Component->General_Group != Group) continue;
    // The owner must meet the component's requirements to repair it. A ship without an owner, or
    // an owner without research, skips this test.
    if (Empire != nullptr && Empire->Research && !Empire->Research->Meets_Requirements(Component->Requirements))
      continue;
    // Emergency energy and resupply components stay destroyed unless the caller allows them, and
    // the search goes on to the next position.
    if (!Allow_Emergency && (Ability_Total(*Component, Ability_Emergency_Energy) > 0 ||
                             Ability_Total(*Component, Ability_Emergency_Resupply) > 0))
      continue;
    Repair_Component(static_cast<uint16_t>(I));
    return true;
  }
  return false;
}

// Losing all life support or all crew quarters is enough by itself. Control is lost only when
// bridge, auxiliary control and master computer are all missing, so any one of them keeps the ship
// in command.
bool TShip::Is_Crippled() const {
  if (Abilities->Count_Life_Support() == 0 || Abilities->Count_Crew_Quarters() == 0) return true;
  return !Abilities->Has_Bridge() && !Abilities->Has_Auxiliary_Control() && !Abilities->Has_Master_Computer();
}

// --- damage ----------------------------------------------------------------------------------------------

bool TShip::Take_Damage(uint8_t Damage_Type, int32_t Amount, TSpace_Object_List* Objects, bool Simulation,
                        int32_t& Carried_Damage, int32_t, int32_t) {
  // A hit runs in three stages: collect the components the damage type may pick, draw them into a
  // random order, then destroy them from the front while the damage lasts. The answer is true when
  // the ship is lost.
  Complete_Construction();
  const int32_t Count = Get_Component_Count();
  std::vector<int32_t> Candidates;
  // Kept apart from the candidates for two uses: as the fallback for types that skip armour, and
  // to recognise a ship that had nothing intact before the hit.
  std::vector<int32_t> Intact_Positions;
  for (int32_t I = 1; I <= Count; ++I) {
    if (Is_Component_Destroyed(static_cast<uint16_t>(I))) continue;
    Intact_Positions.push_back(I);
    const TShip_Component* Component = Component_At(I);
    if (Component != nullptr && Is_Candidate(Damage_Type, *Component, Get_Component_Enhancement(I)))
      Candidates.push_back(I);
  }
  // Armour is hit once nothing else is left.
  if (Candidates.empty() && (Damage_Type == Damage_Skips_Armor || Damage_Type == Damage_Skips_Shields_And_Armor))
    Candidates = Intact_Positions;

  auto Structure_Of = [this](int32_t Position) -> int32_t {
    const TShip_Component* Component = Component_At(Position);
    return Component ? Component->Get_Structure(Get_Component_Enhancement(Position)) : 0;
  };

  // Draw the order of hits weighted by structure; armour goes to the front.
  int32_t Total = 0;
  for (int32_t Position : Candidates) Total += Structure_Of(Position);
  std::vector<int32_t> Ordered;
  // Each pass draws one component with a chance proportional to its structure. With structures 10
  // and 30, R runs from 1 to 40: 1 to 10 picks the first, 11 to 40 the second. A component of zero
  // structure is never drawn.
  while (Total > 0) {
    const int32_t R = Random_Range(1, Total);
    int32_t Sum = 0;
    for (auto It = Candidates.begin(); It != Candidates.end(); ++It) {
      const int32_t S = Structure_Of(*It);
      if (R >= Sum && Sum + S >= R) {
        const TShip_Component* Component = Component_At(*It);
        // Armour drawn later goes in front of armour drawn earlier, and all of it stays ahead of
        // the other components.
        if (Component != nullptr && Component->Abilities.Has_Ability(Ability_Armor))
          Ordered.insert(Ordered.begin(), *It);
        else
          Ordered.push_back(*It);
        // The total shrinks with the candidates so that the next draw stays within their weights.
        // The loop must be left after the erase, which makes the iterator invalid.
        Total -= S;
        Candidates.erase(It);
        break;
      }
      Sum += S;
    }
  }

  bool Destroyed = false;
  // Components fall whole or not at all. With damage 25 against structures 10, 20 and 5 the first
  // is destroyed, the remaining 15 cannot break the second, and the hit stops there without trying
  // the third.
  for (auto It = Ordered.begin(); Amount > 0 && !Destroyed && It != Ordered.end(); ++It) {
    const int32_t S = Structure_Of(*It);
    if (S > Amount) break;
    Destroy_Component(static_cast<uint16_t>(*It));
    Amount -= S;
    if (Get_Damaged_Component_Count() >= Count) Destroyed = true;
  }
  // The remainder is added to what the caller already carries, and only for cumulative types; for
  // others it is lost.
  if (Amount > 0 && Is_Cumulative_Damage_Type(Damage_Type)) Carried_Damage += Amount;
  // A ship with nothing intact at the start, or with no components at all, is lost whatever the
  // amount.
  if (Intact_Positions.empty()) Destroyed = true;
  if (!Destroyed) return false;

  // The design is taken now: leaving the list clears the ship.
  TVehicle_Design* Design = Design_Id != 0 ? Vehicle_Designs.Get_Design(Design_Id) : nullptr;
  // A simulated loss leaves happiness, unit counts and design statistics alone. Place and cargo
  // are read here, before the ship leaves the list.
  if (!Simulation) {
    if (TEmpire* Empire = Get_Owner_Empire()) {
      if (Empire->Happiness) Empire->Happiness->Add_Event(Event_Ship_Destroyed, 1, System, Sector);
      if (const TUnit_List* Units = Cargo->Get_Units()) Units->Count_As_Destroyed();
    }
  }
  // This happens in a simulation too, whenever a list is given. From here on only the design
  // fetched earlier is used.
  if (Objects != nullptr) Objects->Remove_Object(Id);
  if (!Simulation && Design != nullptr) Design->Get_Statistics().Add_Destroyed(1);
  return true;
}

// Judges mostly by the ship's totals, where Take_Damage tests component by component.
bool TShip::Has_Target_Component_Kind(uint8_t Damage_Type) const {
  // None of the types from 6 to 14 finds a target on a ship.
  if (Damage_Type >= Damage_First_Planet_Only && Damage_Type <= Damage_Last_Planet_Only) return false;
  switch (Damage_Type) {
    // Get_Max_Shields gives 0 when the ship's systems do not work, while the shield generator case
    // reads the plain total. Such a ship can have generators to hit but no shields.
    case Damage_Shields_Only: return Get_Max_Shields() != 0;
    case Damage_Only_Engines: return Speed != 0;
    case Damage_Only_Weapons:
    case Damage_Disrupt_Reload_Time: return Get_Intact_Weapon_Count() != 0;
    case Damage_Only_Shield_Generators: return Abilities->Get_Shield_Total() != 0;
    case Damage_Only_Boarding_Parties: return Abilities->Get_Boarding_Attack() != 0;
    case Damage_Only_Security_Stations: return Abilities->Get_Boarding_Defense() != 0;
    case Damage_Only_Planet_Destroyers: return Abilities->Get_Destroy_Planet_Size() != 0;
    // A master computer protects against this type, but not against Damage_Disrupt_Reload_Time,
    // which only needs an intact weapon.
    case Damage_Increase_Reload_Time: return Get_Intact_Weapon_Count() != 0 && !Abilities->Has_Master_Computer();
    // The design is asked as well, so a ship designed with a master computer stays immune even
    // after its own abilities no longer show one.
    case Damage_Crew_Conversion: {
      const TVehicle_Design* Design = Get_Design();
      return !Abilities->Has_Master_Computer() &&
             !(Design != nullptr && Design->Get_Abilities().Has_Ability(Ability_Master_Computer));
    }
    case Damage_Master_Computer: return Abilities->Has_Master_Computer();
    default: return true;
  }
}

// --- weapons ----------------------------------------------------------------------------------------------

int32_t TShip::Get_Weapon_Count() const {
  // Counts the weapons of the design, destroyed ones included, and none while mothballed.
  // Get_Intact_Weapon_Count does the reverse: it leaves out destroyed weapons and ignores
  // mothballing.
  const TVehicle_Design* Design = Get_Design();
  return Design != nullptr && !Is_Mothballed() ? Design->Count_Weapons() : 0;
}

int32_t TShip::Get_Intact_Weapon_Count() const {
  int32_t N = 0;
  for (int32_t I = 1; I <= Get_Component_Count(); ++I) {
    const TShip_Component* Component = Get_Component(I);
    if (Component != nullptr && Component->Weapon_Type != 0) ++N;
  }
  return N;
}

int32_t TShip::Get_Direct_Fire_Weapon_Count() const {
  const TVehicle_Design* Design = Get_Design();
  return Design != nullptr && !Is_Mothballed() ? Design->Count_Direct_And_Seeking_Weapons() : 0;
}

int32_t TShip::Get_Weapon_Component(int32_t Weapon) const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Weapon_Component(Weapon) : 0;
}

int32_t TShip::Get_Weapon_Enhancement(int32_t Weapon) const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Weapon_Enhancement(Weapon) : 0;
}

// Weapon numbers follow component positions and include destroyed weapons, so they do not shift as
// damage mounts. With weapons at positions 3, 5 and 8, weapon 2 is position 5. A number with no
// weapon behind it counts as destroyed.
bool TShip::Is_Weapon_Destroyed(int32_t Weapon) const {
  int32_t Seen = 0;
  for (int32_t I = 1; I <= Get_Component_Count(); ++I) {
    const TShip_Component* Component = Component_At(I);
    if (Component == nullptr || Component->Weapon_Type == 0) continue;
    if (++Seen == Weapon) return Is_Component_Destroyed(static_cast<uint16_t>(I));
  }
  return true;
}

// An active fleet's strategy wins when asked for. A missing or inactive fleet, or one without a
// strategy, falls through to the design's; without a design the answer is null.
const TStratagem* TShip::Get_Combat_Strategy(bool Use_Fleet) {
  if (Use_Fleet && Fleet_Id != 0) {
    if (const TEmpire* Empire = Get_Owner_Empire(); Empire != nullptr && Empire->Fleets) {
      const TFleet* Fleet = Empire->Fleets->Get_Fleet(Fleet_Id);
      if (Fleet != nullptr && Empire->Fleets->Is_Fleet_Active(Fleet_Id))
        if (const TStratagem* Strategy = Fleet->Get_Strategy()) return Strategy;
    }
  }
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Stratagem() : nullptr;
}

// --- defence and repair -----------------------------------------------------------------------------------

int32_t TShip::Get_Max_Shields() const { return Has_Working_Systems() ? Abilities->Get_Shield_Total() : 0; }

// Like the other defence figures here, this falls to 0 when the ship has no working systems,
// whatever its components offer.
int32_t TShip::Get_Shield_Regeneration() const {
  return Has_Working_Systems() ? Abilities->Get_Shield_Regeneration() : 0;
}

int32_t TShip::Get_Armor_Regeneration() const {
  return Has_Working_Systems() ? Abilities->Get_Armor_Regeneration() : 0;
}

// Points is spent as components are restored, and the rest goes back to the caller. The result
// adds the structure of each destroyed regenerating component reached, affordable or not. With 25
// points against 20, 10 and 5, the first and third return, Points ends at 0 and the result is 35.
int32_t TShip::Regenerate_Components(int32_t& Points) {
  int32_t Met = 0;
  for (int32_t I = 1; I <= Get_Component_Count() && Points > 0; ++I) {
    const TShip_Component* Component = Component_At(I);
    if (Component == nullptr || Ability_Total(*Component, Ability_Armor_Regeneration) <= 0) continue;
    if (!Is_Component_Destroyed(static_cast<uint16_t>(I))) continue;
    const int32_t S = Component->Get_Structure(Get_Component_Enhancement(I));
    Met += S;
    if (S <= Points) {
      Points -= S;
      // The bit is cleared directly instead of through Repair_Component, so that Update_Derived
      // runs once after the loop and not for each component.
      Damage_Bits.Set_Bit(I - 1, false);
    }
  }
  Update_Derived();
  return Met;
}

int32_t TShip::Get_Emissive_Armor() const { return Has_Working_Systems() ? Abilities->Get_Emissive_Armor() : 0; }

int32_t TShip::Get_Mine_Sweeping() const { return Has_Working_Systems() ? Abilities->Get_Mine_Sweeping() : 0; }

// --- attack -----------------------------------------------------------------------------------------------

int32_t TShip::To_Hit_Figure(int32_t Plus, int32_t Minus, int32_t Race_Percent) const {
  // Fractions of experience are cut off separately for ship and fleet. Bonus 20, penalty 5,
  // experience 12.7, race 110 percent and fleet experience 3.9 give 15 + 12 + 10 + 3 = 40.
  int32_t Figure = Plus - Minus + static_cast<int32_t>(Experience);
  if (Get_Owner_Empire() != nullptr) Figure += Race_Percent - 100;
  if (Fleet_Id != 0)
    if (const TFleet* Fleet = Active_Fleet(Fleet_Id)) Figure += static_cast<int32_t>(Fleet->Experience);
  return Figure;
}

int32_t TShip::Get_To_Hit_Offense() const {
  const TEmpire* Empire = Get_Owner_Empire();
  // 100 percent is neutral, since To_Hit_Figure adds only the difference from 100.
  const int32_t Race = Empire != nullptr && Empire->Race_Traits ? Empire->Race_Traits->Get_Ship_Attack_Percent() : 100;
  return To_Hit_Figure(Abilities->Get_To_Hit_Offense_Bonus(), Abilities->Get_To_Hit_Offense_Penalty(), Race);
}

int32_t TShip::Get_To_Hit_Defense() const {
  const TEmpire* Empire = Get_Owner_Empire();
  const int32_t Race =
      Empire != nullptr && Empire->Race_Traits ? Empire->Race_Traits->Get_Ship_Defense_Percent() : 100;
  return To_Hit_Figure(Abilities->Get_To_Hit_Defense_Bonus(), Abilities->Get_To_Hit_Defense_Penalty(), Race);
}

// A ship without the ability still tracks one target.
int32_t TShip::Get_Multiplex_Tracking() const {
  const int32_t Tracking = Abilities->Get_Multiplex_Tracking();
  return Tracking == 0 ? 1 : Tracking;
}

// Maximum damage of intact weapons plus boarding attack, with half the shields on top. Weapons 60,
// boarding 10 and shields 50 give 95. Shields count for nothing when weapons and boarding are both
// zero.
double TShip::Get_Combat_Strength() const {
  double Weapons = 0.0;
  for (int32_t I = 1; I <= Get_Component_Count(); ++I) {
    const TShip_Component* Component = Get_Component(I);
    if (Component != nullptr && Component->Weapon_Type != 0)
      Weapons += Component->Get_Max_Damage(Get_Component_Enhancement(I));
  }
  // Four totals of one list: the components are walked once.
  const double Shields = With_Taken_Abilities(*Abilities, [&](const TAbilities_Base& Taken) {
    // This changes Weapons from inside the call, so Strength can only be worked out afterwards.
    Weapons += Taken.Get_Boarding_Attack();
    return Taken.Get_Shield_Total() / 2.0;
  });
  double Strength = Weapons > 0 ? Weapons + Shields : 0.0;
  // Carried fighters add their strength even when the ship itself is unarmed.
  if (const TUnit_List* Units = Cargo->Get_Units()) Strength += Units->Get_Weapon_Strength(Vehicle_Type_Fighter);
  return Strength;
}

int32_t TShip::Get_Boarding_Attack() const { return Abilities->Get_Boarding_Attack(); }

// Each crew quarters is worth 4 points, and boarding parties defend as well: 10 defence, 3
// quarters and 5 attack give 27.
int32_t TShip::Get_Boarding_Defense() const {
  const int32_t Defense =
      Abilities->Get_Boarding_Defense() + 4 * Abilities->Count_Crew_Quarters() + Abilities->Get_Boarding_Attack();
  // Only the low 16 bits are kept, so a sum of 65540 comes out as 4.
  return static_cast<uint16_t>(static_cast<uint32_t>(Defense));
}

// --- other ------------------------------------------------------------------------------------------------

bool TShip::Can_Self_Destruct() const { return Abilities->Has_Ability(Ability_Self_Destruct); }

// Needs an uncloaked ship in a known system and at least one other object found in its sector with
// direct fire weapons.
bool TShip::Can_Be_Fired_On() {
  if (Cloaked) return false;
  const TSystem* Here = System != 0 ? System_List().Get_System(System) : nullptr;
  if (Here == nullptr) return false;
  TWordList Ids;
  Here->Get_Order_Takers_In_Sector(Sector, Owner, Ids, true, true);
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    // The ship's own weapons must not count as a threat to itself.
    if (Ids.Get(I) == Id) continue;
    const TSpace_Object* Other = Space_Object_List().Get_Object(Ids.Get(I));
    if (Other != nullptr && Other->Get_Direct_Fire_Weapon_Count() > 0) return true;
  }
  return false;
}

// The ship's gain is capped. The fleet gains a fixed 0.1 in one call out of four on average,
// whatever the amount.
void TShip::Add_Experience(bool To_Fleet, double Amount) {
  Experience = Experience + Amount >= Max_Ship_Experience ? Max_Ship_Experience : Experience + Amount;
  if (!To_Fleet || Fleet_Id == 0) return;
  const TEmpire* Empire = Get_Owner_Empire();
  if (Empire == nullptr || !Empire->Fleets) return;
  TFleet* Fleet = Empire->Fleets->Get_Fleet(Fleet_Id);
  if (Fleet != nullptr && Random_Range(1, 4) == 4) Fleet->Add_Experience(0.1);
}

// Experience never drops below zero here.
void TShip::Reduce_Experience(double Amount) { Experience = Experience - Amount > 0 ? Experience - Amount : 0.0; }
