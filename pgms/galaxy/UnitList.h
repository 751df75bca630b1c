#pragma once
// Units: fighters, troops, mines, satellites, drones and weapon platforms
// are not space objects of their own but counted in unit lists. A TUnit is
// one entry (so many units of one design); a TUnit_List is an ordered list
// of entries plus two damage accumulators used while the units are under
// fire. Unit lists are carried in cargo, form the unit groups in space and
// hold the enemy troops landed on a colony.
//
// Ground militia are entries too: a design id of Militia_Design_Base + n
// stands for militia of player n's race and has no design. Any other entry
// without a design (id 0, or an id past the design list) answers 0, empty
// or "none" to every design question. Design ids are looked up in
// Vehicle_Designs at each question; the derived per-unit figures are
// recomputed whenever an entry is set up, copied or read.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Abilities.h"
#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"

class TCanvas;
class TControl;
class TStream_Writer;
class TStream_Reader;
class TVehicle_Design;
class TbyteList;
class TWordList;

// Design ids from here on are militia; id - Militia_Design_Base is the
// player whose race they are (1..Max_Empires).
inline constexpr uint16_t Militia_Design_Base = 65000;
// Tonnage of one militia unit.
inline constexpr int32_t Militia_Unit_Tonnage = 10;
// Weapon damage held against a unit list never exceeds this.
inline constexpr uint16_t Max_Unit_List_Damage = 50000;
// Picks of an entry per hit.
inline constexpr int32_t Unit_Damage_Tries = 20;
// Largest quantity of one entry.
inline constexpr uint16_t Max_Unit_Quantity = 65535;

// Cargo kinds; kind 1 is held by the cargo itself, 2..7 are unit kinds.
enum : uint8_t {
  Cargo_Kind_None = 0,
  Cargo_Kind_Population = 1,
  Cargo_Kind_Troops = 2,
  Cargo_Kind_Fighters = 3,
  Cargo_Kind_Mines = 4,
  Cargo_Kind_Satellites = 5,
  Cargo_Kind_Drones = 6,
  Cargo_Kind_Weapon_Platforms = 7,
};

// Troops 6, fighters 3, mines 5, satellites 4, drones 7, weapon platforms
// 8; any other kind 0.
uint8_t Cargo_Kind_To_Vehicle_Type(int32_t Cargo_Kind);
// The reverse; 0 for vehicle types without a kind.
uint8_t Vehicle_Type_To_Cargo_Kind(int32_t Vehicle_Type);

// A bad position given to an operation that needs an entry.
class EUnit_List_Error : public Exception {
public:
  EUnit_List_Error() : Exception("List index out of bounds") {}
};

// --- one entry ---------------------------------------------------------------------

class TUnit {
public:
  TUnit() = default;
  TUnit(const TUnit&) = delete;
  TUnit& operator=(const TUnit&) = delete;

  // Both fields, Destroyed 0, the derived figures recomputed.
  void Set_Up(uint16_t Design_Id, uint16_t Quantity);
  void Set_Quantity(uint16_t N) { Quantity = N; }
  void Set_Destroyed(uint16_t N) { Destroyed = N; }
  // Design_Id, Quantity and Destroyed; the derived figures recomputed.
  void Assign(const TUnit& Other);

  // --- fields ---
  uint16_t Get_Design_Id() const { return Design_Id; }
  uint16_t Get_Quantity() const { return Quantity; }
  uint16_t Get_Destroyed() const { return Destroyed; }
  uint16_t Get_Weapon_Count() const { return Weapon_Count; }
  int32_t Get_Unit_Structure() const { return Unit_Structure; }
  int32_t Get_Unit_Shields() const { return Unit_Shields; }
  int32_t Get_Shield_Kind() const { return Shield_Kind; }

  bool Is_Militia() const { return Design_Id >= Militia_Design_Base; }
  // The player whose race militia are; 0 for other entries.
  int32_t Get_Militia_Player() const { return Is_Militia() ? Design_Id - Militia_Design_Base : 0; }
  // The entry's design; none for militia, id 0 and ids past the design list.
  TVehicle_Design* Get_Design() const;

  // Quantity - Destroyed, 0 when Destroyed is not below Quantity.
  uint16_t Get_Remaining() const;
  // The design's vehicle type; 0 without a design.
  uint8_t Get_Vehicle_Type() const;
  // Militia 10, else the design's hull tonnage; 0 without a design.
  int32_t Get_Unit_Tonnage() const;
  int32_t Get_Tonnage() const;
  // The design's hull tonnage x Quantity; militia count 0.
  int32_t Get_Design_Tonnage() const;
  int32_t Get_Structure_Left() const;
  int32_t Get_Max_Structure() const;
  int32_t Get_Shields_Left() const;
  int32_t Get_Weapon_Total() const;
  // Weapons are numbered through the units of the entry, Weapon_Count per
  // unit. An entry without weapons has none: 0, 0 and destroyed.
  uint16_t Get_Weapon_Component(int32_t N) const;
  uint8_t Get_Weapon_Enhancement(int32_t N) const;
  bool Is_Weapon_Destroyed(int32_t N) const;
  // With the filter on only weapon platforms (and entries without a design)
  // pass.
  bool Passes_Platform_Filter(bool Filter) const;
  // Per unit: militia the "Population Defender Attack Strength"; else the
  // design's weapon damage total, unless Troops_Only and the entry is not
  // a troop entry.
  int32_t Get_Attack_Strength(bool Troops_Only) const;
  // Militia, or vehicle type 6.
  bool Is_Troop() const;
  int32_t Get_Engine_Supply_Value() const;
  // The design's cost at the percent x Quantity; zeros without a design.
  void Get_Cost(uint8_t Owner, int32_t Percent, TResource_Amounts& Amounts) const;
  // The remaining units go to the design's destroyed or removed counter.
  void Count_As_Destroyed() const;
  void Count_As_Removed() const;
  void Add_Destroyed(int32_t N) const;
  uint16_t Get_Design_Type_Id() const;
  // The design's warhead figures (the design's own sums, not multiplied
  // by the quantity); 0 without a design. The lists, when given, are
  // emptied and filled by the design.
  int32_t Get_Warhead_Damage(TbyteList* Damage_Types = nullptr, TWordList* Damages = nullptr) const;
  int32_t Get_Warhead_Damage_Against(uint8_t Target_Kind) const;
  int32_t Get_Warhead_Damage_Details(TbyteList* Damage_Types, TWordList* Damages, TbyteList* Target_Masks) const;

  // "3 x Wasp", "10 x Militia"; empty for an entry without a design.
  std::string Get_Text() const;
  // The design's name, "Militia", or empty.
  std::string Get_Name() const;
  // The design's picture (militia: the race picture) at (X, Y), with the
  // number of units left written at its bottom right corner.
  void Draw(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) const;
  // The design report for Current_Player; nothing without a design.
  void Show_Report(TControl* Control) const;

private:
  friend class TUnit_List;
  void Update_Derived();

  uint16_t Design_Id = 0;
  uint16_t Quantity = 0;
  uint16_t Destroyed = 0;
  uint16_t Weapon_Count = 0;
  int32_t Unit_Structure = 0;
  int32_t Unit_Shields = 0;
  int32_t Shield_Kind = 0;
};

// --- the list ----------------------------------------------------------------------

class TUnit_List {
public:
  TUnit_List() = default;
  ~TUnit_List() = default;
  TUnit_List(const TUnit_List&) = delete;
  TUnit_List& operator=(const TUnit_List&) = delete;

  void Clear() { Entries.clear(); }
  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
  // None outside 1..Count.
  TUnit* Get_Unit(int32_t Position) const;
  uint16_t Get_Damage() const { return Damage; }
  uint16_t Get_Shield_Damage() const { return Shield_Damage; }

  // Position of the N-th entry with units not destroyed; 0 when there is
  // none.
  int32_t Find_Live_Entry(int32_t N) const;
  int32_t Count_Live_Entries() const;

  void Add_Copy(const TUnit& Unit);
  // Resets both accumulators. Adds to the last entry of the design; what
  // does not fit its 16-bit quantity goes into a new entry of the design.
  // Without an entry of the design a new one is appended.
  void Add_Units(uint16_t Design_Id, uint16_t N);
  // Raises EUnit_List_Error outside 1..Count.
  void Delete(int32_t Position);
  // N at least the entry's quantity deletes it, else the quantity drops by
  // N. Raises EUnit_List_Error outside 1..Count.
  void Remove_Units(int32_t Position, int32_t N);
  // Copies the accumulators and every entry.
  void Assign(const TUnit_List& Other);
  // Add_Units for each entry of the other list.
  void Add_Units_From(const TUnit_List& Other);

  // "None" when empty, else the entries' texts joined by ", ".
  std::string Get_Text() const;

  // --- totals (summed in 32 bits, held at the 32-bit limits) ---
  int32_t Get_Total_Tonnage() const;
  int32_t Get_Design_Tonnage() const;
  int32_t Get_Quantity_Of_Type(uint8_t Vehicle_Type) const;
  int32_t Get_Remaining_Of_Type(uint8_t Vehicle_Type) const;
  int32_t Get_Quantity_Of_Kind(int32_t Cargo_Kind) const;
  void Remove_Empty();
  int32_t Get_Total_Quantity() const;
  // Units not destroyed.
  int32_t Get_Unit_Count() const;
  int32_t Get_Structure_Left() const;
  int32_t Get_Max_Structure() const;
  // Shields of the units left minus Shield_Damage, at least 0.
  int32_t Get_Shields_Left() const;

  // --- damage ---
  // A hit of damage type T and amount A on units of vehicle type K (0 any).
  // With Hand_Back the damage left over is given back in Carried and the
  // list keeps none; otherwise Carried is 0. Unless Simulation, each kill
  // counts in its design's statistics. True when no unit is left standing.
  bool Take_Damage(uint8_t T, int32_t A, uint8_t K, bool Hand_Back, int32_t& Carried, bool Simulation);
  // Remove_Destroyed, then both accumulators 0.
  void Apply_Losses();
  // Each entry loses its destroyed units (going when none is left).
  void Remove_Destroyed();

  // --- weapons (counted through the entries that pass the filter) ---
  int32_t Get_Weapon_Total(bool Platform_Filter) const;
  // 0, 0 and true when N is past the last weapon.
  uint16_t Get_Weapon_Component(int32_t N, bool Platform_Filter) const;
  uint8_t Get_Weapon_Enhancement(int32_t N, bool Platform_Filter) const;
  bool Is_Weapon_Destroyed(int32_t N, bool Platform_Filter) const;

  void Remove_Vehicle_Type(uint8_t Vehicle_Type);
  // Adds each entry's quantity to the counter of its vehicle type (entries
  // without one are skipped); counters are held at the 32-bit limit.
  void Add_Quantities_By_Type(TVehicle_Type_Counts& Counts) const;
  // Design weapon damage total x quantity over the entries of the type
  // with a design, or over every entry.
  double Get_Weapon_Strength(uint8_t Vehicle_Type) const;
  double Get_Total_Weapon_Strength() const;
  int32_t Get_Engine_Supply_Value() const;
  void Get_Cost(uint8_t Owner, int32_t Percent, TResource_Amounts& Amounts) const;
  void Remove_Militia();
  int32_t Get_Militia_Count() const;
  bool Has_Design(uint16_t Design_Id) const;
  bool Has_Design_Type(uint16_t Type_Id) const;
  int32_t Get_Tonnage_Of_Design_Type(uint16_t Type_Id) const;
  // The designs of the entries become known to Player since Date.
  void Update_Design_Statistics(uint8_t Player, int32_t Date) const;
  // Zeroes the counters, then adds each entry's quantity to the counter of
  // its design type (1..Design_Type_Count; others are skipped). Counters
  // are held at 65535.
  void Count_By_Design_Type(TDesign_Type_Counts& Counts) const;
  void Count_As_Destroyed() const;
  void Count_As_Removed() const;
  int32_t Get_Troop_Count() const;
  // The entries' warhead figures summed. The lists, when given, are
  // emptied and get every entry's warheads in order.
  int32_t Get_Warhead_Damage(TbyteList* Damage_Types = nullptr, TWordList* Damages = nullptr) const;
  int32_t Get_Warhead_Damage_Against(uint8_t Target_Kind) const;
  int32_t Get_Warhead_Damage_Details(TbyteList* Damage_Types, TWordList* Damages, TbyteList* Target_Masks) const;

  // Moves units of the cargo kind's vehicle type (of design F when not 0)
  // from Source into this list one at a time while they fit in Space, at
  // most M when M is not 0. Returns how many moved.
  int32_t Transfer_Units(TUnit_List& Source, int32_t Cargo_Kind, uint16_t F, int32_t M, int32_t Space);

  // Count (word), then per entry Design_Id, Quantity, Destroyed (words).
  // The accumulators are not saved.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Replaces the entries only when the whole list was read. A militia id
  // whose player is not 1..Max_Empires fails the read with EReadError.
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  TUnit& Entry(int32_t Position) const { return *Entries[static_cast<size_t>(Position - 1)]; }
  // The entry holding weapon N among those passing the filter, with N made
  // relative to it; null past the last weapon.
  const TUnit* Find_Weapon(int32_t& N, bool Platform_Filter) const;

  std::vector<std::unique_ptr<TUnit>> Entries;
  uint16_t Damage = 0;
  uint16_t Shield_Damage = 0;
};

// --- abilities of a unit list ----------------------------------------------------------

// The abilities of the units with a design (militia and entries without a
// design are skipped; with Troops_Only also every entry that is not a
// troop entry). Per entry: the hull's abilities once, then the design's
// abilities once per unit.
class TUnit_List_Abilities : public TAbilities_Base {
public:
  explicit TUnit_List_Abilities(const TUnit_List* Units);
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  // The hull's abilities in group Unit_Hull_Group, the design's with
  // copies multiplied by the entry's quantity.
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;
  void Set_Troops_Only(bool Flag) { Troops_Only = Flag; }

private:
  const TVehicle_Design* Design_Of(const TUnit& Unit) const;

  const TUnit_List* Units;
  bool Troops_Only = false;
};

