/*
 * Keeps groups of units as list entries and answers questions about them by asking each entry and
 * summing. An entry holds a design id and two counts; names, costs and warheads are looked up in
 * Vehicle_Designs when asked for, while structure, shields and weapon count are worked out once by
 * Update_Derived. Designs and settings must therefore be in place before entries are set up,
 * copied or read. Take_Damage marks units destroyed and keeps unspent damage in two list-wide
 * accumulators, and Apply_Losses later drops the marked units. TUnit_List_Abilities presents the
 * same entries as one numbered run of abilities.
 */
#include "galaxy/UnitList.h"

#include <algorithm>
#include <limits>

#include "foundation/EntryTexts.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"

namespace {

const TGame_Settings& Settings() { return Current_Game_Settings(); }


// Per-unit figures times a 16-bit quantity never wrap: they are held at the
// 32-bit limits, and so are the sums over a list.
int32_t Times(int64_t Per_Unit, int64_t Quantity) { return Clamp_To_Int32(Per_Unit * Quantity); }

// Appends one design's warhead lists to the list's.
void Append_Lists(TbyteList* To, const TbyteList& From) {
  // To is null when the caller did not ask for this list; the total is still summed without it.
  if (!To) return;
  for (uint16_t I = 1; I <= From.Count(); ++I) To->Add(From.Get(I));
}
void Append_Lists(TWordList* To, const TWordList& From) {
  if (!To) return;
  for (int32_t I = 1; I <= From.Count(); ++I) To->Add(From.Get(I));
}

}  // namespace

// Has to stay the mirror of Vehicle_Type_To_Cargo_Kind: a new unit kind needs a case in both
// switches, or it will not survive a conversion there and back. Get_Quantity_Of_Kind and
// Transfer_Units pick their entries through this mapping.
uint8_t Cargo_Kind_To_Vehicle_Type(int32_t Cargo_Kind) {
  switch (Cargo_Kind) {
    case Cargo_Kind_Troops: return Vehicle_Type_Troop;
    case Cargo_Kind_Fighters: return Vehicle_Type_Fighter;
    case Cargo_Kind_Mines: return Vehicle_Type_Mine;
    case Cargo_Kind_Satellites: return Vehicle_Type_Satellite;
    case Cargo_Kind_Drones: return Vehicle_Type_Drone;
    case Cargo_Kind_Weapon_Platforms: return Vehicle_Type_Weapon_Platform;
    // Population also ends here, since it has no vehicle type of its own.
    default: return Vehicle_Type_None;
  }
}

uint8_t Vehicle_Type_To_Cargo_Kind(int32_t Vehicle_Type) {
  switch (Vehicle_Type) {
    case Vehicle_Type_Troop: return Cargo_Kind_Troops;
    case Vehicle_Type_Fighter: return Cargo_Kind_Fighters;
    case Vehicle_Type_Mine: return Cargo_Kind_Mines;
    case Vehicle_Type_Satellite: return Cargo_Kind_Satellites;
    case Vehicle_Type_Drone: return Cargo_Kind_Drones;
    case Vehicle_Type_Weapon_Platform: return Cargo_Kind_Weapon_Platforms;
    default: return Cargo_Kind_None;
  }
}

// --- TUnit ------------------------------------------------------------------------------

void TUnit::Set_Up(uint16_t New_Design_Id, uint16_t New_Quantity) {
  Design_Id = New_Design_Id;
  Quantity = New_Quantity;
  Destroyed = 0;
  Update_Derived();
}

// Copies the three stored fields and works out the rest again, so a copy takes its per-unit
// figures from the design as it is now and not from the source entry's older figures.
void TUnit::Assign(const TUnit& Other) {
  Design_Id = Other.Design_Id;
  Quantity = Other.Quantity;
  Destroyed = Other.Destroyed;
  Update_Derived();
}

// The figures are per unit, so a change of Quantity or Destroyed needs no new call; a change of
// Design_Id does.
void TUnit::Update_Derived() {
  // Zeroed first because two early returns follow: militia keep no weapons or shields, and an
  // entry without a design keeps zeros throughout.
  Weapon_Count = 0;
  Unit_Structure = 0;
  Unit_Shields = 0;
  Shield_Kind = 0;
  if (Is_Militia()) {
    Unit_Structure = Settings().Population_Defender_Hit_Points;
    return;
  }
  const TVehicle_Design* Design = Get_Design();
  if (!Design) return;
  // Held to the 16-bit field. The weapon methods divide by this count, and they test for 0 before
  // doing so.
  Weapon_Count = static_cast<uint16_t>(std::clamp(Design->Count_Weapons(), 0, 65535));
  const int32_t Shields = Design->Get_Abilities().Get_Shield_Total();
  // Summed in 64 bits so that adding the shields below cannot overflow before the clamp.
  int64_t Structure = Design->Get_Total_Structure();
  // Shields count as structure of the small craft that cannot raise them
  // apart from their hull.
  const uint8_t Type = Design->Get_Vehicle_Type();
  if (Type == Vehicle_Type_Weapon_Platform || Type == Vehicle_Type_Troop || Type == Vehicle_Type_Fighter)
    Structure += Shields;
  Unit_Structure = Clamp_To_Int32(Structure);
  Unit_Shields = Shields;
  Shield_Kind = Design->Get_Abilities().Get_Shield_Kind();
}

TVehicle_Design* TUnit::Get_Design() const {
  // Militia ids are turned away before the lookup, because they stand for a player and not for a
  // place in the design list.
  if (Design_Id == 0 || Is_Militia()) return nullptr;
  return Vehicle_Designs.Get_Design(Design_Id);
}

// The comparison comes first because the fields are unsigned: with Quantity 2 and Destroyed 3, a
// plain subtraction cast to 16 bits would give 65535 instead of 0.
uint16_t TUnit::Get_Remaining() const { return Destroyed < Quantity ? static_cast<uint16_t>(Quantity - Destroyed) : 0; }

uint8_t TUnit::Get_Vehicle_Type() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Vehicle_Type() : 0;
}

int32_t TUnit::Get_Unit_Tonnage() const {
  if (Is_Militia()) return Militia_Unit_Tonnage;
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Size_Tonnage() : 0;
}

int32_t TUnit::Get_Tonnage() const { return Times(Get_Unit_Tonnage(), Quantity); }

// Differs from Get_Tonnage in militia alone: ten militia weigh 100 there and 0 here.
int32_t TUnit::Get_Design_Tonnage() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Times(Design->Get_Size_Tonnage(), Quantity) : 0;
}

int32_t TUnit::Get_Structure_Left() const { return Times(Get_Remaining(), Unit_Structure); }
int32_t TUnit::Get_Max_Structure() const { return Times(Quantity, Unit_Structure); }
int32_t TUnit::Get_Shields_Left() const { return Times(Get_Remaining(), Unit_Shields); }
int32_t TUnit::Get_Weapon_Total() const { return Times(Weapon_Count, Quantity); }

uint16_t TUnit::Get_Weapon_Component(int32_t N) const {
  const TVehicle_Design* Design = Get_Design();
  if (!Design || Weapon_Count == 0 || N <= 0) return 0;
  // Folds the entry-wide number back to a weapon of the design, 1..Weapon_Count. With 3 weapons
  // per unit, N = 5 gives 5 - 3 * (4 / 3) = 2, the second weapon of the second unit. N - 1 keeps N
  // = 3 on the first unit as its weapon 3.
  return Design->Get_Weapon_Component(N - Weapon_Count * ((N - 1) / Weapon_Count));
}

uint8_t TUnit::Get_Weapon_Enhancement(int32_t N) const {
  const TVehicle_Design* Design = Get_Design();
  if (!Design || Weapon_Count == 0 || N <= 0) return 0;
  return Design->Get_Weapon_Enhancement(N - Weapon_Count * ((N - 1) / Weapon_Count));
}

bool TUnit::Is_Weapon_Destroyed(int32_t N) const {
  if (!Get_Design() || Weapon_Count == 0 || N <= 0) return true;
  // Units are taken as destroyed from the front of the entry. With 3 weapons per unit and
  // Destroyed 1, weapons 1 to 3 belong to carrier 1 and are gone, while weapon 4 belongs to
  // carrier 2 and still works.
  const int32_t Carrier = (N - 1) / Weapon_Count + 1;
  return Carrier <= Destroyed;
}

bool TUnit::Passes_Platform_Filter(bool Filter) const {
  if (!Filter) return true;
  // Entries without a design pass too. Militia add nothing to a weapon count by this, as their
  // Weapon_Count is 0.
  return !Get_Design() || Get_Vehicle_Type() == Vehicle_Type_Weapon_Platform;
}

int32_t TUnit::Get_Attack_Strength(bool Troops_Only) const {
  // Tested before Troops_Only, so militia fight as troops whatever the flag says. The strength is
  // read from the settings at each call, unlike their hit points, which Update_Derived stores.
  if (Is_Militia()) return Settings().Population_Defender_Attack_Strength;
  const TVehicle_Design* Design = Get_Design();
  if (!Design) return 0;
  if (Troops_Only && Design->Get_Vehicle_Type() != Vehicle_Type_Troop) return 0;
  return Design->Get_Weapon_Damage_Total();
}

bool TUnit::Is_Troop() const { return Is_Militia() || Get_Vehicle_Type() == Vehicle_Type_Troop; }

int32_t TUnit::Get_Engine_Supply_Value() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Times(Design->Get_Engine_Supply_Usage(), Quantity) : 0;
}

void TUnit::Get_Cost(uint8_t /*Owner*/, int32_t Percent, TResource_Amounts& Amounts) const {
  // Cleared before the design test, so callers may pass an uninitialised array and still get zeros
  // for militia; TUnit_List::Get_Cost does so.
  Amounts.fill(0);
  const TVehicle_Design* Design = Get_Design();
  if (!Design) return;
  Design->Get_Cost_Percent(Percent, Amounts);
  for (int32_t& Amount : Amounts) Amount = Times(Amount, Quantity);
}

// Changes the design's shared statistics, not the entry, which is why it can be const. Units
// already marked destroyed are left out, since Take_Damage counts its kills as they happen outside
// a simulation. Calling this twice counts the remaining units twice.
void TUnit::Count_As_Destroyed() const {
  if (TVehicle_Design* Design = Get_Design()) Design->Get_Statistics().Add_Destroyed(Get_Remaining());
}

void TUnit::Count_As_Removed() const {
  if (TVehicle_Design* Design = Get_Design()) Design->Get_Statistics().Add_Removed(Get_Remaining());
}

void TUnit::Add_Destroyed(int32_t N) const {
  if (TVehicle_Design* Design = Get_Design()) Design->Get_Statistics().Add_Destroyed(N);
}

uint16_t TUnit::Get_Design_Type_Id() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Type_Id() : 0;
}

int32_t TUnit::Get_Warhead_Damage(TbyteList* Damage_Types, TWordList* Damages) const {
  const TVehicle_Design* Design = Get_Design();
  if (!Design) {
    // The lists are emptied here as well, so a list reused from an earlier call does not keep that
    // call's warheads.
    if (Damage_Types) Damage_Types->Clear();
    if (Damages) Damages->Clear();
    return 0;
  }
  return Design->Get_Warhead_Damage(Damage_Types, Damages);
}

int32_t TUnit::Get_Warhead_Damage_Against(uint8_t Target_Kind) const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Warhead_Damage_Against(Target_Kind) : 0;
}

int32_t TUnit::Get_Warhead_Damage_Details(TbyteList* Damage_Types, TWordList* Damages, TbyteList* Target_Masks) const {
  const TVehicle_Design* Design = Get_Design();
  if (!Design) {
    if (Damage_Types) Damage_Types->Clear();
    if (Damages) Damages->Clear();
    if (Target_Masks) Target_Masks->Clear();
    return 0;
  }
  return Design->Get_Warhead_Damage_Details(Damage_Types, Damages, Target_Masks);
}

std::string TUnit::Get_Text() const {
  if (Is_Militia()) return std::to_string(Quantity) + " x Militia";
  if (const TVehicle_Design* Design = Get_Design()) return std::to_string(Quantity) + " x " + Design->Get_Name();
  return "";
}

std::string TUnit::Get_Name() const {
  if (Is_Militia()) return "Militia";
  if (const TVehicle_Design* Design = Get_Design()) return Design->Get_Name();
  return "";
}

void TUnit::Draw(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) const {
  if (Is_Militia()) {
    const int32_t Player = Get_Militia_Player();
    // The player number comes straight from the design id, so it is checked before it is used to
    // choose a race picture. The unit count below is written even when no picture was drawn.
    if (Player >= 1 && Player <= Max_Empires)
      Draw_Empire_Picture(Canvas, X, Y, Transparent, static_cast<uint8_t>(Player));
  } else if (const TVehicle_Design* Design = Get_Design()) {
    Design->Draw_Picture(Canvas, X, Y, 0, Transparent);
  }
  Write_Picture_Text(Canvas, std::to_string(static_cast<int32_t>(Quantity) - Destroyed), X + 36, Y + 36,
                     TPicture_Text_Anchor::Bottom_Right);
}

void TUnit::Show_Report(TControl* Control) const {
  if (Get_Design()) Show_Design_Report(Control, Design_Id, Current_Player);
}

// --- TUnit_List -------------------------------------------------------------------------

TUnit* TUnit_List::Get_Unit(int32_t Position) const {
  // Positions are 1-based throughout. The pointer stays owned by the list and is good until its
  // entry is removed; adding other entries does not move it, as each TUnit is allocated on its
  // own.
  if (Position < 1 || Position > Count()) return nullptr;
  return &Entry(Position);
}

// Turns a rank among live entries into a list position. With entries live, wiped out, live, N = 2
// gives position 3.
int32_t TUnit_List::Find_Live_Entry(int32_t N) const {
  if (N <= 0 || N > Count()) return 0;
  int32_t Seen = 0;
  for (int32_t I = 1; I <= Count(); ++I) {
    const TUnit& Unit = Entry(I);
    if (Unit.Destroyed < Unit.Quantity && ++Seen == N) return I;
  }
  return 0;
}

int32_t TUnit_List::Count_Live_Entries() const {
  int32_t Result = 0;
  for (const auto& Unit : Entries)
    if (Unit->Destroyed < Unit->Quantity) ++Result;
  return Result;
}

void TUnit_List::Add_Copy(const TUnit& Unit) {
  auto Copy = std::make_unique<TUnit>();
  Copy->Assign(Unit);
  Entries.push_back(std::move(Copy));
}

void TUnit_List::Add_Units(uint16_t Design_Id, uint16_t N) {
  // Fresh units drop any damage still held against the list. This happens even when N is 0.
  Damage = 0;
  Shield_Damage = 0;
  // Searched from the back, so the newest entry of the design takes the units. Militia are merged
  // the same way, by the id of their player.
  for (auto It = Entries.rbegin(); It != Entries.rend(); ++It) {
    TUnit& Unit = **It;
    if (Unit.Design_Id != Design_Id) continue;
    // With 65000 units in the entry and N = 1000, Room is 535: the entry is filled to 65535 and
    // the other 465 go into a new entry.
    const uint16_t Room = static_cast<uint16_t>(Max_Unit_Quantity - Unit.Quantity);
    if (N <= Room) {
      // The derived figures are per unit, so raising the quantity needs no Update_Derived.
      Unit.Quantity = static_cast<uint16_t>(Unit.Quantity + N);
      return;
    }
    // The entry is full: the rest starts a new entry of the design.
    Unit.Quantity = Max_Unit_Quantity;
    N = static_cast<uint16_t>(N - Room);
    break;
  }
  auto Unit = std::make_unique<TUnit>();
  Unit->Set_Up(Design_Id, N);
  Entries.push_back(std::move(Unit));
}

void TUnit_List::Delete(int32_t Position) {
  if (Position < 1 || Position > Count()) throw EUnit_List_Error();
  // Frees the entry and moves later ones down by one position, so a loop that deletes must either
  // run backwards or stay on the same position.
  Entries.erase(Entries.begin() + (Position - 1));
}

void TUnit_List::Remove_Units(int32_t Position, int32_t N) {
  if (Position < 1 || Position > Count()) throw EUnit_List_Error();
  TUnit& Unit = Entry(Position);
  if (N >= Unit.Quantity) {
    // Unit refers to a freed entry after this call and must not be used again.
    Delete(Position);
  } else if (N > 0) {
    Unit.Quantity = static_cast<uint16_t>(Unit.Quantity - N);
  }
}

void TUnit_List::Assign(const TUnit_List& Other) {
  // Without this test, Clear would empty the very list that is about to be copied.
  if (&Other == this) return;
  Clear();
  Damage = Other.Damage;
  Shield_Damage = Other.Shield_Damage;
  for (const auto& Unit : Other.Entries) Add_Copy(*Unit);
}

// Passing the list itself doubles its total quantity. The accumulators are reset by Add_Units, so
// an empty Other leaves them as they were.
void TUnit_List::Add_Units_From(const TUnit_List& Other) {
  // Taken first: the other list may be this one.
  std::vector<std::pair<uint16_t, uint16_t>> Adds;
  Adds.reserve(Other.Entries.size());
  // Add_Units may append to Entries, which would invalidate a loop running over that same vector.
  for (const auto& Unit : Other.Entries) Adds.emplace_back(Unit->Design_Id, Unit->Quantity);
  for (const auto& [Design_Id, Quantity] : Adds) Add_Units(Design_Id, Quantity);
}

std::string TUnit_List::Get_Text() const { return Join_Entry_Texts(Entries); }

int32_t TUnit_List::Get_Total_Tonnage() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Get_Tonnage();
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Design_Tonnage() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Get_Design_Tonnage();
  return Clamp_To_Int32(Sum);
}

// Type 0 is what militia and entries without a design answer, so asking for it counts those.
int32_t TUnit_List::Get_Quantity_Of_Type(uint8_t Vehicle_Type) const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries)
    if (Unit->Get_Vehicle_Type() == Vehicle_Type) Sum += Unit->Quantity;
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Remaining_Of_Type(uint8_t Vehicle_Type) const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries)
    if (Unit->Get_Vehicle_Type() == Vehicle_Type) Sum += Unit->Get_Remaining();
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Quantity_Of_Kind(int32_t Cargo_Kind) const {
  return Get_Quantity_Of_Type(Cargo_Kind_To_Vehicle_Type(Cargo_Kind));
}

// Drops entries whose Quantity is 0. Wiped-out entries still have a quantity and stay until
// Remove_Destroyed.
void TUnit_List::Remove_Empty() {
  std::erase_if(Entries, [](const std::unique_ptr<TUnit>& Unit) { return Unit->Quantity == 0; });
}

int32_t TUnit_List::Get_Total_Quantity() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Quantity;
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Unit_Count() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Get_Remaining();
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Structure_Left() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Get_Structure_Left();
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Max_Structure() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Get_Max_Structure();
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Shields_Left() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Get_Shields_Left();
  // Shield damage is held for the list as a whole and not per entry, so it can be taken off only
  // after the sum.
  Sum -= Shield_Damage;
  return Clamp_To_Int32(std::max<int64_t>(Sum, 0));
}

// Adds the hit to the accumulators, then picks random entries and destroys one unit per pick whose
// cost the accumulated damage covers. Simulation spares the design statistics alone: Destroyed and
// the accumulators change all the same, so a trial run needs a copy of the list. An empty list
// returns true.
bool TUnit_List::Take_Damage(uint8_t T, int32_t A, uint8_t K, bool Hand_Back, int32_t& Carried, bool Simulation) {
  // Counts units of all types, even when K limits the hit to one, because the result tells whether
  // the whole list is gone.
  int32_t Live = Get_Unit_Count();
  if (T == 2)
    Shield_Damage = static_cast<uint16_t>(std::clamp<int64_t>(static_cast<int64_t>(Shield_Damage) + A, 0, 65535));

  const uint16_t Old_Damage = Damage;
  const bool Carries_Over = Is_Cumulative_Damage_Type(T);
  // Damage that accumulates joins what earlier hits left behind; other damage has to destroy units
  // with this hit's amount alone.
  const int64_t Held = Carries_Over ? static_cast<int64_t>(Damage) + A : A;
  Damage = static_cast<uint16_t>(std::clamp<int64_t>(Held, 0, Max_Unit_List_Damage));
  // A type 2 hit has gone into Shield_Damage above. With Damage at 0 the loop below does not run,
  // so such a hit destroys nothing itself but makes later hits cheaper.
  if (T == 2) Damage = 0;

  // Each pick uses up a try, also when it lands on a wrong type, a wiped-out entry or a unit too
  // strong to destroy. One hit thus destroys at most Unit_Damage_Tries units and may destroy none
  // although a weaker unit was present.
  for (int32_t Try = 0; Try < Unit_Damage_Tries && Damage > 0 && Live > 0; ++Try) {
    TUnit& Unit = Entry(Random_Range(1, Count()));
    const bool Skips = Damage_Type_Skips_Shields(T, static_cast<uint8_t>(Unit.Shield_Kind)) && Unit.Unit_Shields > 0;
    // A damage type that skips this kind of shield has to beat the structure alone, and stored
    // shield damage then gives it no help.
    const int64_t Need = Skips ? Unit.Unit_Structure : static_cast<int64_t>(Unit.Unit_Structure) + Unit.Unit_Shields;
    const int64_t Help = Skips ? 0 : Shield_Damage;
    if (K != 0 && Unit.Get_Vehicle_Type() != K) continue;
    if (Damage + Help < Need) continue;
    if (Unit.Get_Remaining() == 0) continue;

    ++Unit.Destroyed;
    --Live;
    auto Less = [](int64_t From, int64_t By, int64_t Limit) {
      return std::clamp<int64_t>(From > By ? From - By : 0, 0, Limit);
    };
    // Structure is paid from Damage and shields from Shield_Damage. For a unit of structure 20 and
    // shields 10, Damage 30 and Shield_Damage 15 cover the need of 30; the kill leaves 10 and 5
    // for the next try.
    if (Shield_Damage > 0) {
      Damage = static_cast<uint16_t>(Less(Damage, Unit.Unit_Structure, Max_Unit_List_Damage));
      Shield_Damage = static_cast<uint16_t>(Less(Shield_Damage, Unit.Unit_Shields, 65535));
    } else {
      Damage = static_cast<uint16_t>(Less(Damage, Need, Max_Unit_List_Damage));
    }
    if (!Simulation) Unit.Add_Destroyed(1);
  }

  // Puts back what earlier hits had built up; the unspent rest of this hit is lost.
  if (!Carries_Over) Damage = Old_Damage;
  if (Hand_Back) {
    Carried = Damage;
    Damage = 0;
  } else {
    Carried = 0;
  }
  return Live == 0;
}

// Ends a fight: besides dropping the losses it forgets damage too small to have destroyed a unit.
void TUnit_List::Apply_Losses() {
  Remove_Destroyed();
  Damage = 0;
  Shield_Damage = 0;
}

void TUnit_List::Remove_Destroyed() {
  // Runs backwards so that Delete shifts only entries already visited.
  for (int32_t I = Count(); I >= 1; --I) {
    TUnit& Unit = Entry(I);
    if (Unit.Destroyed == 0) continue;
    if (Unit.Destroyed >= Unit.Quantity) {
      Delete(I);
      continue;
    }
    // Leaves the same number remaining: 5 units with 2 destroyed become 3 with 0 destroyed.
    Unit.Quantity = static_cast<uint16_t>(Unit.Quantity - Unit.Destroyed);
    Unit.Destroyed = 0;
  }
}

int32_t TUnit_List::Get_Weapon_Total(bool Platform_Filter) const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries)
    if (Unit->Passes_Platform_Filter(Platform_Filter)) Sum += Unit->Get_Weapon_Total();
  return Clamp_To_Int32(Sum);
}

// Walks the entries and takes each one's weapons off N until N falls inside one. With totals of 6
// and 4, N = 8 yields the second entry and N = 2. Callers need that changed N for the entry's own
// weapon methods; after a null result it has no use.
const TUnit* TUnit_List::Find_Weapon(int32_t& N, bool Platform_Filter) const {
  if (N <= 0) return nullptr;
  for (const auto& Unit : Entries) {
    if (!Unit->Passes_Platform_Filter(Platform_Filter)) continue;
    const int32_t Total = Unit->Get_Weapon_Total();
    if (N <= Total) return Unit.get();
    N -= Total;
  }
  return nullptr;
}

uint16_t TUnit_List::Get_Weapon_Component(int32_t N, bool Platform_Filter) const {
  const TUnit* Unit = Find_Weapon(N, Platform_Filter);
  return Unit ? Unit->Get_Weapon_Component(N) : 0;
}

uint8_t TUnit_List::Get_Weapon_Enhancement(int32_t N, bool Platform_Filter) const {
  const TUnit* Unit = Find_Weapon(N, Platform_Filter);
  return Unit ? Unit->Get_Weapon_Enhancement(N) : 0;
}

bool TUnit_List::Is_Weapon_Destroyed(int32_t N, bool Platform_Filter) const {
  const TUnit* Unit = Find_Weapon(N, Platform_Filter);
  return Unit ? Unit->Is_Weapon_Destroyed(N) : true;
}

// Type 0 matches militia and entries without a design, so passing it removes those.
void TUnit_List::Remove_Vehicle_Type(uint8_t Vehicle_Type) {
  std::erase_if(
      Entries, [Vehicle_Type](const std::unique_ptr<TUnit>& Unit) { return Unit->Get_Vehicle_Type() == Vehicle_Type; });
}

void TUnit_List::Add_Quantities_By_Type(TVehicle_Type_Counts& Counts) const {
  for (const auto& Unit : Entries) {
    const uint8_t Type = Unit->Get_Vehicle_Type();
    // The type is used directly as an index, so anything beyond the array is skipped. Unlike
    // Count_By_Design_Type, this adds to what the caller already has, so several lists can be
    // summed into one array.
    if (Type == 0 || Type >= Counts.size()) continue;
    Counts[Type] = Clamp_To_Int32(static_cast<int64_t>(Counts[Type]) + Unit->Quantity);
  }
}

double TUnit_List::Get_Weapon_Strength(uint8_t Vehicle_Type) const {
  double Sum = 0.0;
  for (const auto& Unit : Entries) {
    const TVehicle_Design* Design = Unit->Get_Design();
    if (Design && Unit->Get_Vehicle_Type() == Vehicle_Type)
      Sum += Design->Get_Weapon_Damage_Total_Real() * Unit->Quantity;
  }
  return Sum;
}

double TUnit_List::Get_Total_Weapon_Strength() const {
  double Sum = 0.0;
  for (const auto& Unit : Entries)
    if (const TVehicle_Design* Design = Unit->Get_Design())
      Sum += Design->Get_Weapon_Damage_Total_Real() * Unit->Quantity;
  return Sum;
}

int32_t TUnit_List::Get_Engine_Supply_Value() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Get_Engine_Supply_Value();
  return Clamp_To_Int32(Sum);
}

void TUnit_List::Get_Cost(uint8_t Owner, int32_t Percent, TResource_Amounts& Amounts) const {
  std::array<int64_t, 3> Sums{};
  for (const auto& Unit : Entries) {
    // Left uninitialised because TUnit::Get_Cost clears it before anything else.
    TResource_Amounts Of_Entry;
    Unit->Get_Cost(Owner, Percent, Of_Entry);
    for (size_t K = 0; K < 3; ++K) Sums[K] += Of_Entry[K];
  }
  for (size_t K = 0; K < 3; ++K) Amounts[K] = Clamp_To_Int32(Sums[K]);
}

void TUnit_List::Remove_Militia() {
  std::erase_if(Entries, [](const std::unique_ptr<TUnit>& Unit) { return Unit->Is_Militia(); });
}

int32_t TUnit_List::Get_Militia_Count() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries)
    if (Unit->Is_Militia()) Sum += Unit->Get_Remaining();
  return Clamp_To_Int32(Sum);
}

bool TUnit_List::Has_Design(uint16_t Design_Id) const {
  return std::any_of(Entries.begin(), Entries.end(),
                     [Design_Id](const std::unique_ptr<TUnit>& Unit) { return Unit->Design_Id == Design_Id; });
}

bool TUnit_List::Has_Design_Type(uint16_t Type_Id) const {
  return std::any_of(Entries.begin(), Entries.end(),
                     [Type_Id](const std::unique_ptr<TUnit>& Unit) { return Unit->Get_Design_Type_Id() == Type_Id; });
}

int32_t TUnit_List::Get_Tonnage_Of_Design_Type(uint16_t Type_Id) const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries)
    if (Unit->Get_Design_Type_Id() == Type_Id) Sum += Unit->Get_Tonnage();
  return Clamp_To_Int32(Sum);
}

void TUnit_List::Update_Design_Statistics(uint8_t Player, int32_t Date) const {
  for (const auto& Unit : Entries)
    if (TVehicle_Design* Design = Unit->Get_Design()) Design->Set_Known_Since(Player, Date);
}

void TUnit_List::Count_By_Design_Type(TDesign_Type_Counts& Counts) const {
  // Counters are indexed by the type id itself, so the array must have a slot numbered
  // Design_Type_Count, and slot 0 stays zero.
  Counts.fill(0);
  for (const auto& Unit : Entries) {
    const uint16_t Type = Unit->Get_Design_Type_Id();
    if (Type < 1 || Type > Design_Type_Count) continue;
    // The sum is formed as an int, at most 131070, and is cut to 65535 before it is narrowed.
    Counts[Type] = static_cast<uint16_t>(std::min<int32_t>(Counts[Type] + Unit->Quantity, 65535));
  }
}

void TUnit_List::Count_As_Destroyed() const {
  for (const auto& Unit : Entries) Unit->Count_As_Destroyed();
}

void TUnit_List::Count_As_Removed() const {
  for (const auto& Unit : Entries) Unit->Count_As_Removed();
}

int32_t TUnit_List::Get_Troop_Count() const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries)
    if (Unit->Is_Troop()) Sum += Unit->Get_Remaining();
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Warhead_Damage(TbyteList* Damage_Types, TWordList* Damages) const {
  if (Damage_Types) Damage_Types->Clear();
  if (Damages) Damages->Clear();
  int64_t Sum = 0;
  for (const auto& Unit : Entries) {
    // Each entry fills lists of its own, because TUnit::Get_Warhead_Damage empties what it is
    // given when there is no design; handing over the caller's lists would lose the warheads of
    // earlier entries.
    TbyteList Types;
    TWordList Amounts;
    Sum += Unit->Get_Warhead_Damage(Damage_Types ? &Types : nullptr, Damages ? &Amounts : nullptr);
    Append_Lists(Damage_Types, Types);
    Append_Lists(Damages, Amounts);
  }
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Warhead_Damage_Against(uint8_t Target_Kind) const {
  int64_t Sum = 0;
  for (const auto& Unit : Entries) Sum += Unit->Get_Warhead_Damage_Against(Target_Kind);
  return Clamp_To_Int32(Sum);
}

int32_t TUnit_List::Get_Warhead_Damage_Details(TbyteList* Damage_Types, TWordList* Damages,
                                               TbyteList* Target_Masks) const {
  if (Damage_Types) Damage_Types->Clear();
  if (Damages) Damages->Clear();
  if (Target_Masks) Target_Masks->Clear();
  int64_t Sum = 0;
  for (const auto& Unit : Entries) {
    TbyteList Types;
    TWordList Amounts;
    TbyteList Masks;
    Sum += Unit->Get_Warhead_Damage_Details(Damage_Types ? &Types : nullptr, Damages ? &Amounts : nullptr,
                                            Target_Masks ? &Masks : nullptr);
    Append_Lists(Damage_Types, Types);
    Append_Lists(Damages, Amounts);
    Append_Lists(Target_Masks, Masks);
  }
  return Clamp_To_Int32(Sum);
}

// Walks Source once and hands the units over through Add_Units, so they join existing entries of
// their design here and this list's accumulators are reset. Entries of quantity 0 met on the way
// are deleted, whatever their type.
int32_t TUnit_List::Transfer_Units(TUnit_List& Source, int32_t Cargo_Kind, uint16_t F, int32_t M, int32_t Space) {
  // A list cannot feed itself: Add_Units would change the entries being walked.
  if (&Source == this || Space <= 0 || Source.Count() == 0) return 0;
  const uint8_t Type = Cargo_Kind_To_Vehicle_Type(Cargo_Kind);
  int64_t Space_Left = Space;
  int32_t Moved = 0;
  int32_t I = 1;
  while (I <= Source.Count()) {
    TUnit& Unit = Source.Entry(I);
    if (Unit.Quantity == 0) {
      Source.Delete(I);
      continue;
    }
    if (Unit.Get_Vehicle_Type() != Type || (F != 0 && Unit.Design_Id != F)) {
      ++I;
      continue;
    }
    // One unit at a time while it fits and the limit allows, taken here in
    // one step: the same units move and land in the same entries.
    const int32_t Per_Unit = Unit.Get_Unit_Tonnage();
    int64_t Take = Unit.Quantity;
    // 10 units of 5 tons with 32 of space give min(10, 32 / 5) = 6, leaving 2 of space and 4 units
    // in Source. The walk goes on after a poor fit, as a later entry may hold lighter units. Units
    // of no tonnage are not limited by space.
    if (Per_Unit > 0) Take = std::min<int64_t>(Take, Space_Left / Per_Unit);
    // M limits the whole call and not one entry, so what has already moved is taken off first.
    if (M != 0) Take = std::min<int64_t>(Take, std::max<int64_t>(static_cast<int64_t>(M) - Moved, 0));
    if (Take > 0) {
      Add_Units(Unit.Design_Id, static_cast<uint16_t>(Take));
      Unit.Quantity = static_cast<uint16_t>(Unit.Quantity - Take);
      Space_Left -= Take * Per_Unit;
      Moved += static_cast<int32_t>(Take);
    }
    if (Unit.Quantity == 0) {
      Source.Delete(I);
    } else {
      ++I;
    }
  }
  return Moved;
}

bool TUnit_List::Write_To_Stream(TStream_Writer& Writer) const {
  // The count is stored as a word, so a longer list is refused before anything is written.
  if (Count() > 65535) throw EWriteError("Too many unit entries to save");
  Write_Word(Writer, static_cast<uint16_t>(Count()));
  for (const auto& Unit : Entries) {
    Write_Word(Writer, Unit->Design_Id);
    Write_Word(Writer, Unit->Quantity);
    Write_Word(Writer, Unit->Destroyed);
  }
  return true;
}

bool TUnit_List::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Entry_Count = Read_Word(Reader);
  // Six bytes are the three words that Write_To_Stream puts out for one entry; the two must change
  // together.
  Reader.Check_Count(Entry_Count, 6);
  std::vector<std::unique_ptr<TUnit>> Read;
  Read.reserve(Entry_Count);
  for (uint16_t I = 0; I < Entry_Count; ++I) {
    TUnit Fresh;
    Fresh.Design_Id = Read_Word(Reader);
    Fresh.Quantity = Read_Word(Reader);
    Fresh.Destroyed = Read_Word(Reader);
    // An id of exactly Militia_Design_Base gives player 0 and is refused as well. Ids below that
    // base are accepted even when no such design exists.
    if (Fresh.Is_Militia() && (Fresh.Get_Militia_Player() < 1 || Fresh.Get_Militia_Player() > Max_Empires))
      throw EReadError("Militia of player " + std::to_string(Fresh.Get_Militia_Player()) + " in unit entry " +
                       std::to_string(I + 1));
    auto Copy = std::make_unique<TUnit>();
    // Assign also works out the derived figures, so entries read before their designs are loaded
    // would keep zero structure and no weapons.
    Copy->Assign(Fresh);
    Read.push_back(std::move(Copy));
  }
  // Swapped in last: if a read above throws, the list still has its old entries.
  Entries.swap(Read);
  return true;
}

// --- TUnit_List_Abilities ---------------------------------------------------------------

TUnit_List_Abilities::TUnit_List_Abilities(const TUnit_List* Units)
    : TAbilities_Base(const_cast<TUnit_List*>(Units)), Units(Units) {}

// The one place that decides which entries take part. Get_Count, Get_Ability and Add_To_List all
// go through it, so their results cover the same entries.
const TVehicle_Design* TUnit_List_Abilities::Design_Of(const TUnit& Unit) const {
  const TVehicle_Design* Design = Unit.Get_Design();
  if (!Design) return nullptr;
  if (Troops_Only && Design->Get_Vehicle_Type() != Vehicle_Type_Troop) return nullptr;
  return Design;
}

// With 2 hull abilities, 3 design abilities and 4 units, an entry counts 2 + 3 * 4 = 14.
// Get_Ability must step through entries by the same sums, or numbers up to this count would miss.
int32_t TUnit_List_Abilities::Get_Count() const {
  int64_t Count = 0;
  for (int32_t I = 1; I <= Units->Count(); ++I) {
    const TUnit& Unit = *Units->Get_Unit(I);
    const TVehicle_Design* Design = Design_Of(Unit);
    if (!Design) continue;
    if (const TVehicle_Size* Size = Design->Get_Vehicle_Size()) Count += Size->Abilities.Get_Count();
    Count += static_cast<int64_t>(Design->Get_Abilities().Get_Count()) * Unit.Get_Quantity();
  }
  return Clamp_To_Int32(Count);
}

// Takes whole blocks off N until it falls inside one. For the entry of 2 hull and 3 design
// abilities with 4 units, N = 9 leaves 7 after the hull, and (7 - 1) % 3 + 1 = 1 is the first
// design ability, on the third unit. Numbers below 1 or past the end throw.
void TUnit_List_Abilities::Get_Ability(int32_t N, TAbility_Record& Record) const {
  int64_t Left = N;
  if (Left >= 1) {
    for (int32_t I = 1; I <= Units->Count(); ++I) {
      const TUnit& Unit = *Units->Get_Unit(I);
      const TVehicle_Design* Design = Design_Of(Unit);
      if (!Design) continue;
      if (const TVehicle_Size* Size = Design->Get_Vehicle_Size()) {
        const int32_t Hull = Size->Abilities.Get_Count();
        if (Left <= Hull) {
          Size->Abilities.Get_Ability(static_cast<int32_t>(Left), Record);
          return;
        }
        Left -= Hull;
      }
      const int32_t Per_Unit = Design->Get_Abilities().Get_Count();
      const int64_t Of_Entry = static_cast<int64_t>(Per_Unit) * Unit.Get_Quantity();
      // Left is at least 1 here, so an entry with no design abilities or no units fails this test
      // and the remainder below cannot divide by zero.
      if (Left <= Of_Entry) {
        Design->Get_Abilities().Get_Ability(static_cast<int32_t>((Left - 1) % Per_Unit + 1), Record);
        return;
      }
      Left -= Of_Entry;
    }
  }
  throw EAbilities_Range_Error();
}

void TUnit_List_Abilities::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const {
  for (int32_t I = 1; I <= Units->Count(); ++I) {
    const TUnit& Unit = *Units->Get_Unit(I);
    const TVehicle_Design* Design = Design_Of(Unit);
    if (!Design) continue;
    if (const TVehicle_Size* Size = Design->Get_Vehicle_Size())
      Size->Abilities.Add_To_List(List, Copies, Unit_Hull_Group);
    // The quantity is passed on as a number of copies instead of adding the abilities once per
    // unit. The hull above gets the plain Copies, matching its single share in Get_Count.
    Design->Get_Abilities().Add_To_List(List, Times(Copies, Unit.Get_Quantity()), Group);
  }
}
