/*
 * Works out what a ship costs to keep and gives back when scrapped, how fast it builds and what
 * can be learned from it, and refits it to another design. Amounts start from the design or the
 * ship's abilities and are scaled by percentages from the settings, the empire and the system;
 * without a design the scrap, unmothball and maintenance amounts are zero. Retrofit_To_Design is
 * the part that changes the ship: it goes through every refusal before it touches anything. The
 * analysis methods collect the tech levels the owner lacks in two parallel lists, whose length
 * gives the wording of the research potential.
 */
#include "galaxy/ShipCosts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "foundation/AbilityAggregators.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"

TResource_Amounts Get_Ship_Scrap_Value(const TSpace_Object& Ship) {
  TResource_Amounts Amounts{0, 0, 0};
  const TVehicle_Design* Design = Ship.Get_Design();
  if (!Design) return Amounts;
  // The setting is a floor: the best reclamation for the owner in the sector replaces it only when
  // larger, so 30 and 45 give 45, and 30 and 20 give 30.
  int32_t Percent = Current_Game_Settings().Scrap_Ship_Percent_Returned;
  if (TSystem* System = Ship.System != 0 ? System_List().Get_System(Ship.System) : nullptr)
    Percent = std::max(Percent, Get_Max_Resource_Reclamation(*System, Ship.Get_Owner(), Ship.Sector));
  Design->Get_Cost_Percent(Percent, Amounts);
  return Amounts;
}

// --- the ship's prices, retrofit, scanning and analysis --------------------------------------------------

namespace {

// The colonize abilities are numbered in a row, which lets Has_Colony_Module walk from the first
// to the last.
enum : int32_t {
  Ability_Space_Yard = 62,
  Ability_Colonize_First = 97,
  Ability_Colonize_Last = 99,
  Ability_Modified_Maintenance = 132,
};

// An unowned ship is kept at this share of its design's cost.
constexpr double Unowned_Maintenance_Factor = 0.3;

// Turns a number outside 1..Count into null, so callers treat a ship that is in no system as a
// plain case of their own.
TSystem* System_Of(uint8_t Number) {
  return Number >= 1 && Number <= System_List().Count() ? System_List().Get_System(Number) : nullptr;
}

int64_t Cost_Total(const TVehicle_Design& Design) {
  // Summed in 64 bits, so three large amounts cannot overflow.
  int64_t Sum = 0;
  for (int32_t K = 1; K <= 3; ++K) Sum += Design.Get_Cost().Get_Amount(K);
  return Sum;
}

bool Has_Colony_Module(const TVehicle_Design& Design) {
  for (int32_t T = Ability_Colonize_First; T <= Ability_Colonize_Last; ++T)
    if (Design.Get_Abilities().Has_Ability(T)) return true;
  return false;
}

// Adds the pair unless that exact (area, level) pair is already there.
void Add_Tech_Pair(TWordList& Areas, TWordList& Levels, uint16_t Area, uint16_t Level) {
  // Area and level are compared together: area 5 at levels 3 and 4 makes two entries. The lists
  // are parallel and must grow together.
  for (int32_t I = 1; I <= Areas.Count(); ++I)
    if (Areas.Get(I) == Area && Levels.Get(I) == Level) return;
  Areas.Add(Area);
  Levels.Add(Level);
}

void Add_Missing_Techs(const TTech_Requirements& Requirements, const TEmpire_Research& Research, TWordList& Areas,
                       TWordList& Levels) {
  for (int32_t I = 1; I <= Requirements.Get_Count(); ++I) {
    const uint16_t Area = Requirements.Get_Area(I);
    const uint16_t Level = Requirements.Get_Level(I);
    // A level the empire has already reached is skipped; only a strictly lower one counts as
    // missing.
    if (Research.Get_Tech_Level(Area) < Level) Add_Tech_Pair(Areas, Levels, Area, Level);
  }
}

}  // namespace

bool TShip::Is_At_Own_Yard() const {
  // A cloaked ship counts as being at no yard, wherever it is.
  if (Cloaked) return false;
  const TSystem* Here = System_Of(System);
  return Here != nullptr && Here->Has_Space_Yard_At(Owner, Sector);
}

TResource_Amounts TShip::Get_Scrap_Value() { return Get_Ship_Scrap_Value(*this); }

TResource_Amounts TShip::Get_Unmothball_Cost() {
  TResource_Amounts Amounts{0, 0, 0};
  if (const TVehicle_Design* Design = Get_Design()) Design->Get_Cost_Setting_Percent(Amounts);
  return Amounts;
}

TResource_Amounts TShip::Get_Maintenance_Cost() {
  TResource_Amounts Amounts{0, 0, 0};
  const TVehicle_Design* Design = Get_Design();
  if (Design == nullptr || Is_Mothballed()) return Amounts;
  const TEmpire* Empire = Get_Owner_Empire();
  const double Empire_Factor = Empire != nullptr ? Empire->Get_Maintenance_Percent() / 100.0 : Unowned_Maintenance_Factor;
  // The ability total is a change in percent: -20 gives a factor of 0.8, and 0 leaves the cost
  // alone.
  const double Ship_Factor = (100 + Abilities->Get_Ability_Total(Ability_Modified_Maintenance, Select_Value_1)) / 100.0;
  const TSystem* Here = System_Of(System);
  const double System_Factor = Here != nullptr ? Here->Get_Maintenance_Percent(Owner) / 100.0 : 1.0;
  for (int32_t K = 1; K <= 3; ++K) {
    // The fraction is cut off after each factor, so the steps must not be merged: a cost of 11 at
    // 25% gives 2, and times 1.5 gives 3, while 11 * 0.25 * 1.5 in one go would give 4.
    int64_t M = Truncate_To_Int(Design->Get_Cost().Get_Amount(K) * Empire_Factor);
    M = Truncate_To_Int(static_cast<double>(M) * Ship_Factor);
    M = Truncate_To_Int(static_cast<double>(M) * System_Factor);
    // Resources are numbered 1 to 3 in the design's cost but 0 to 2 in the result.
    Amounts[static_cast<size_t>(K - 1)] = Clamp_To_Int32(M);
  }
  return Amounts;
}

std::string TShip::Get_Maintenance_Text() {
  const TResource_Amounts M = Get_Maintenance_Cost();
  return std::to_string(M[0]) + "M / " + std::to_string(M[1]) + "O / " + std::to_string(M[2]) + "R";
}

TResource_Amounts TShip::Get_Construction_Rate() {
  TResource_Amounts Rates{0, 0, 0};
  Abilities->Get_Space_Yard_Rates(Rates);
  const TEmpire* Empire = Get_Owner_Empire();
  const int64_t Trait_Percent = Empire != nullptr && Empire->Race_Traits ? Empire->Race_Traits->Get_SY_Rate_Percent() : 100;
  for (int32_t& Rate : Rates) {
    if (Is_Mothballed()) {
      Rate = 0;
      continue;
    }
    // Multiplied in 64 bits before the division, which drops the fraction: a rate of 15 at 110%
    // gives 16. The computer players' bonus is applied to that cut value.
    int64_t R = int64_t{Rate} * Trait_Percent / 100;
    if (Empire != nullptr && Empire->Computer_Controlled)
      R = Truncate_To_Int(static_cast<double>(R) * Game_Options().Get_Computer_Bonus_Rate());
    Rate = Clamp_To_Int32(std::max<int64_t>(R, 0));
  }
  return Rates;
}

// Answers an empty text when the refit was done, otherwise the reason it was refused. The checks
// run in a fixed order and the first that fails decides the text.
std::string TShip::Retrofit_To_Design(int32_t New_Design_Id) {
  TVehicle_Design* Old = Design_Id != 0 ? Vehicle_Designs.Get_Design(Design_Id) : nullptr;
  TVehicle_Design* New = New_Design_Id >= 1 && New_Design_Id <= Vehicle_Designs.Get_Count()
                             ? Vehicle_Designs.Get_Design(New_Design_Id)
                             : nullptr;
  const std::string New_Name = New ? New->Get_Name() : "";
  TResource_Amounts Cost{0, 0, 0};
  if (Old != nullptr) Old->Get_Retrofit_Cost(static_cast<uint16_t>(New_Design_Id), Cost);
  const TGame_Settings& Settings = Current_Game_Settings();
  TEmpire* Empire = Get_Owner_Empire();

  if (int64_t{Cost[0]} + Cost[1] + Cost[2] == 0) return "Design " + New_Name + " is identical to the current design.";
  const TSystem* Here = System_Of(System);
  if (Here == nullptr || !Here->Has_Space_Yard_At(Owner, Sector))
    return "Ship " + Name + " is not in a sector with a Space Yard.";
  // Past this test both designs are known to exist, which the checks and changes below rely on.
  if (Old == nullptr || New == nullptr || Old->Get_Vehicle_Size_Number() != New->Get_Vehicle_Size_Number())
    return "The sizes of the two designs must be identical.";
  if (Cargo->Get_Item_Count() >= 1) return "You cannot retrofit " + Name + " because it contains cargo.";
  // A ship without an owner empire has nobody to pay and is refused here. Stored amounts are
  // indexed from 1, the cost from 0.
  bool Affordable = Empire != nullptr;
  for (int32_t K = 1; Affordable && K <= 3; ++K)
    if (Empire->Stored_Amounts[static_cast<size_t>(K)] < Cost[static_cast<size_t>(K - 1)]) Affordable = false;
  if (!Affordable) return "You do not have enough resources to finance this retrofit.";
  // Only gaining a yard is barred; a ship whose old design already has one may keep it.
  if (Settings.No_Retrofit_Adding_Of_Spaceyards && !Old->Get_Abilities().Has_Ability(Ability_Space_Yard) &&
      New->Get_Abilities().Has_Ability(Ability_Space_Yard))
    return "You cannot retrofit from a design which does not have a spaceyard to one that does.";
  if (Settings.No_Retrofit_Adding_Of_Colony_Module && !Has_Colony_Module(*Old) && Has_Colony_Module(*New))
    return "You cannot retrofit from a design which does not have a colony module to one that does.";
  const int32_t Max_Difference = Settings.Retrofit_Max_Percent_Difference_In_Cost;
  // With a setting of 50 and an old design costing 1000 in all, the new one may cost up to 1500.
  // There is no lower limit.
  if (static_cast<double>(Cost_Total(*New)) > (100 + Max_Difference) / 100.0 * static_cast<double>(Cost_Total(*Old)))
    return "There can only be a maximum difference of " + std::to_string(Max_Difference) +
           "% in the cost of the original ship and the new design. We cannot construct a new ship completely!";

  // From here on the ship and the designs' figures are changed, so a new refusal belongs above
  // this line.
  Design_Id = static_cast<uint16_t>(New_Design_Id);
  New->Set_Used(true);
  Old->Get_Statistics().Add_Removed(1);
  New->Get_Statistics().Add_Built(1);

  // The old components, each matched at most once by an equal component
  // (same id and enhancement) of the new design, which keeps its state.
  struct TOld_Entry {
    uint16_t Component;
    uint8_t Enhancement;
    bool Destroyed;
  };
  // The old states are copied out before Damage_Bits is resized for the new design below. A
  // component with no bit of its own counts as intact.
  std::vector<TOld_Entry> Old_Entries;
  for (int32_t I = 1; I <= Old->Get_Component_Count(); ++I)
    Old_Entries.push_back({Old->Get_Component(I), Old->Get_Mount(I), I <= Damage_Bits.Get_Size() && Damage_Bits.Get_Bit(I - 1)});
  const int32_t New_Count = New->Get_Component_Count();
  Damage_Bits.Set_Size(New_Count);
  int32_t Added = 0;
  for (int32_t E = 1; E <= New_Count; ++E) {
    const uint16_t K = New->Get_Component(E);
    const uint8_t H = New->Get_Mount(E);
    // If the old design has component 7 twice, the first destroyed, and the new one has it three
    // times with equal enhancements, the first stays destroyed, the second stays intact, and the
    // third finds no entry left and counts as added.
    auto Match = std::find_if(Old_Entries.begin(), Old_Entries.end(),
                              [&](const TOld_Entry& Entry) { return Entry.Component == K && Entry.Enhancement == H; });
    if (Match != Old_Entries.end()) {
      Damage_Bits.Set_Bit(E - 1, Match->Destroyed);
      // Taking the entry out keeps one old component from passing its state to two new ones.
      Old_Entries.erase(Match);
    } else {
      // An added component has to be built by repair.
      Destroy_Component(static_cast<uint16_t>(E));
      ++Added;
    }
  }
  // Called once the design id and every damage bit describe the new design.
  Update_Derived();
  // The price is taken only when at least one component was added; a refit that merely drops
  // components is free, though the stock had to cover the price above.
  if (Added > 0 && Empire != nullptr)
    for (int32_t K = 1; K <= 3; ++K)
      Empire->Stored_Amounts[static_cast<size_t>(K)] = Clamp_To_Int32(
          int64_t{Empire->Stored_Amounts[static_cast<size_t>(K)]} - Cost[static_cast<size_t>(K - 1)]);
  return "";
}

int32_t TShip::Get_Long_Range_Scanner() const { return Abilities->Get_Long_Range_Scanner(); }

bool TShip::Is_Scanned_By(uint8_t Empire) const {
  const TSystem* Here = System_Of(System);
  if (Here == nullptr) return false;
  if (Here->Has_Long_Range_Scanner(Empire)) return true;
  TWordList Ids;
  Here->Get_Empire_Vehicles_In_System(Empire, Ids);
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    const TSpace_Object* Other = Space_Object_List().Get_Object(Ids.Get(I));
    // The scanner value is a reach in sectors: 4 covers a ship 4 sectors away but not one 5 away.
    if (Other != nullptr && Other->Get_Long_Range_Scanner() >= TSystem_List::Get_Sector_Distance(Other->Sector, Sector))
      return true;
  }
  return false;
}

void TShip::Get_Analysis_Techs(TWordList& Tech_Areas, TWordList& Levels) const {
  // Both lists are emptied before the early return, so a ship without a hull size or an owner with
  // research gives empty lists, not stale ones.
  Tech_Areas.Clear();
  Levels.Clear();
  const TVehicle_Size* Size = Get_Vehicle_Size();
  const TEmpire* Empire = Owner != 0 ? Get_Owner_Empire() : nullptr;
  if (Size == nullptr || Empire == nullptr || !Empire->Research) return;
  for (int32_t I = 1; I <= Get_Component_Count(); ++I)
    if (const TShip_Component* Component = Get_Component(I))
      Add_Missing_Techs(Component->Requirements, *Empire->Research, Tech_Areas, Levels);
  // The hull's own requirements go into the same lists, so a pair already found on a component is
  // not counted again.
  Add_Missing_Techs(Size->Requirements, *Empire->Research, Tech_Areas, Levels);
}

std::string TShip::Get_Research_Potential_Text() const {
  TWordList Areas;
  TWordList Levels;
  Get_Analysis_Techs(Areas, Levels);
  // The count is of distinct area and level pairs, so two levels of one area already read
  // "Moderate"; four or more read "Major".
  switch (Areas.Count()) {
    case 0: return "None";
    case 1: return "Minor";
    case 2: return "Moderate";
    case 3: return "Sizable";
    default: return "Major";
  }
}

int32_t TShip::Get_Remote_Resource_Generation(int32_t Resource) const {
  return Is_Mothballed() ? 0 : Abilities->Get_Remote_Resource_Generation(Resource);
}

uint16_t TShip::Get_Design_Type_Id() const {
  const TVehicle_Design* Design = Get_Design();
  // 0 stands for no design, as the design types start at 1.
  return Design ? Design->Get_Type_Id() : 0;
}
