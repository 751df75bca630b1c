#pragma once
// The ability container every object answers "what can you do" through, and
// the owned ability list that rule data and space objects carry.
//
// TAbilities_Base stands over an owner and shows its abilities two ways: an
// indexed sequence (Get_Count, Get_Ability) and a flattened list built on
// demand by Add_To_List, which every query builds afresh and scans (nothing
// is cached, so an answer always reflects the owner as it is now).
// Subclasses say where the abilities come from: TAbilities_Inherent keeps
// its own list; the aggregators gather them from components, designs,
// facilities, unit lists and systems, keeping a typed pointer to their owner
// and overriding the three virtual operations.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/AbilityTypes.h"
#include "foundation/Exception.h"

class TWordList;
class TData_File_Loader;
class TStream_Writer;
class TStream_Reader;

// A bad index into an ability list, a negative or oversized count.
class EAbilities_Range_Error : public Exception {
public:
  EAbilities_Range_Error() : Exception("Range check error") {}
};

// Sums above this are held at it.
inline constexpr int32_t Ability_Total_Cap = 2000000000;
// Stacking group of vehicle-size abilities gathered from unit lists.
inline constexpr int32_t Unit_Hull_Group = 9999999;
// The saved form counts abilities in one byte.
inline constexpr int32_t Max_Ability_Records = 255;

// Value selectors of the primitives: 2 reads Value_2, anything else Value_1.
inline constexpr int32_t Select_Value_1 = 1;
inline constexpr int32_t Select_Value_2 = 2;

// The flattened list a query builds and scans. Arrays are indexed 1..Count;
// position 0 is never used. Group 0 stacks with nothing.
struct TAbilities_List_Rec {
  int32_t Count = 0;
  std::vector<uint16_t> Ability_Types{0};
  std::vector<int32_t> Values_1{0};
  std::vector<int32_t> Values_2{0};
  std::vector<int32_t> Stacking_Groups{0};

  void Clear();
  // Room for N more entries without moving them again. A total past the
  // 32-bit count raises EAbilities_Range_Error.
  void Reserve_More(int64_t N);
  void Add_Entry(uint16_t Ability_Type, int32_t Value_1, int32_t Value_2, int32_t Stacking_Group);
  // Appends every entry of Other, in order.
  void Append(const TAbilities_List_Rec& Other);
  // Value_1 or Value_2 of entry I by the selector.
  int32_t Value(int32_t I, int32_t Selector) const;
};

class TAbilities_Base {
public:
  // Owner: the object whose abilities are read; not owned, never changed.
  explicit TAbilities_Base(void* Owner) : Owner(Owner) {}
  virtual ~TAbilities_Base() = default;
  TAbilities_Base(const TAbilities_Base&) = delete;
  TAbilities_Base& operator=(const TAbilities_Base&) = delete;

  void* Get_Owner() const { return Owner; }

  // --- the sequence and the flattened list (the subclass's part) ---------
  virtual int32_t Get_Count() const = 0;
  // Ability N of the sequence, 1-based.
  virtual void Get_Ability(int32_t N, TAbility_Record& Record) const = 0;
  // Appends every ability Copies times, marked with a stacking group (a
  // subclass may put groups of its own in its place).
  virtual void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const = 0;

  // --- primitives over the flattened list -------------------------------
  bool Has_Ability(int32_t Ability_Type) const;
  bool Has_Ability_Type(int32_t Ability_Type) const { return Has_Ability(Ability_Type); }
  // Whether any of the types is there, from one build of the list.
  bool Has_Any_Ability(std::initializer_list<int32_t> Ability_Types) const;
  int32_t Count_Ability(int32_t Ability_Type) const;
  // Sum, held at Ability_Total_Cap after each addition; may end below 0.
  int32_t Get_Ability_Total(int32_t Ability_Type, int32_t Selector) const;
  // The same over the entries whose value picked by Key_Selector equals Key.
  int32_t Get_Ability_Total_Matching(int32_t Ability_Type, int32_t Selector, int32_t Key_Selector,
                                     int32_t Key) const;
  // Largest over the matching entries, starting at 0.
  int32_t Get_Ability_Max_Matching(int32_t Ability_Type, int32_t Selector, int32_t Key_Selector,
                                   int32_t Key) const;
  // Largest, starting at 0 (never below 0).
  int32_t Get_Ability_Max(int32_t Ability_Type, int32_t Selector) const;
  // Smallest, starting at 99999; still 99999 at the end gives 0.
  int32_t Get_Ability_Min(int32_t Ability_Type, int32_t Selector) const;
  // Within one positive stacking group only the largest value counts;
  // group 0 adds every value. Held at Ability_Total_Cap after each entry.
  int32_t Get_Ability_Total_Stacked(int32_t Ability_Type, int32_t Selector) const;
  // Per distinct key (compared as 16 bits) the largest amount, summed.
  int32_t Get_Ability_Total_Best_Per_Key(int32_t Ability_Type, int32_t Amount_Selector,
                                         int32_t Key_Selector) const;
  // Empties the list and appends the type of every flattened entry.
  void Get_Ability_Types(TWordList& Types) const;

  // --- over the indexed sequence ------------------------------------------
  // Adds the description of every ability of a type other than 0; returns
  // how many were added.
  int32_t Get_Descriptions(std::vector<std::string>& Descriptions) const;
  bool Has_Emergency_Ability() const;
  // Description of ability N with every "[%ShieldPointsGenerated]" replaced
  // by the number.
  std::string Get_Description_With_Shield_Points(int32_t N, int32_t Number) const;

  // --- type classes -------------------------------------------------------
  // Value 1 measures the strength of these types.
  static bool Is_Value_Rated_Ability(int32_t Ability_Type);
  static bool Is_System_Wide_Ability(int32_t Ability_Type);
  static bool Is_Cloak_Ability(int32_t Ability_Type);
  // For type 44 the total of value 2 over type-44 entries, else 0.
  int32_t Get_Cloak_Rating(int32_t Ability_Type) const;
  // False when this owner has a space yard and the type is not 62, or a
  // cloak and the type is not 44.
  bool Is_Plain_Ability_Source(int32_t Ability_Type) const;

  // --- named queries --------------------------------------------------------
  // A kind argument picks a type by its position in the query's list; any
  // other kind answers 0 or false.
  bool Can_Colonize(int32_t Planet_Kind) const;  // 1 rock, 2 ice, 3 gas
  bool Can_Colonize_Any() const;
  int32_t Get_Standard_Movement() const;
  int32_t Get_Movement_Bonus() const;
  int32_t Get_Extra_Movement() const;
  bool Has_Bridge() const;
  bool Has_Auxiliary_Control() const;
  int32_t Count_Life_Support() const;
  int32_t Count_Crew_Quarters() const;
  bool Has_Master_Computer() const;
  int32_t Get_Shield_Total() const;
  int32_t Get_Shield_Regeneration() const;
  int32_t Get_Armor_Regeneration() const;
  int32_t Get_Normal_Shields() const;
  int32_t Get_Phased_Shields() const;
  // 1 normal, 2 phased, 0 none.
  int32_t Get_Shield_Kind() const;
  int32_t Get_Supply_Storage() const;
  bool Has_Quantum_Reactor() const;
  int32_t Get_Cargo_Storage() const;
  bool Has_Armor() const;
  int32_t Get_Emissive_Armor() const;
  bool Can_Launch_Fighters() const;
  int32_t Get_Fighter_Combat_Launch() const;
  int32_t Get_Fighter_Launch_Rate() const;
  bool Can_Launch_Drones() const;
  int32_t Get_Drone_Combat_Launch() const;
  int32_t Get_Drone_Launch_Rate() const;
  int32_t Get_Mine_Sweeping() const;
  bool Can_Lay_Mines() const;
  int32_t Get_Mine_Combat_Launch() const;
  int32_t Get_Mine_Launch_Rate() const;
  bool Can_Launch_Satellites() const;
  int32_t Get_Satellite_Combat_Launch() const;
  int32_t Get_Satellite_Launch_Rate() const;
  int32_t Get_To_Hit_Offense_Bonus() const;
  int32_t Get_To_Hit_Defense_Bonus() const;
  int32_t Get_To_Hit_Offense_Penalty() const;
  int32_t Get_To_Hit_Defense_Penalty() const;
  int32_t Get_Multiplex_Tracking() const;
  bool Has_Best_Experience() const;
  int32_t Get_Boarding_Attack() const;
  int32_t Get_Boarding_Defense() const;
  int32_t Get_Cloak_Level(int32_t Sensor_Kind) const;   // sensor kind 1..5
  int32_t Get_Sensor_Level(int32_t Sensor_Kind) const;  // sensor kind 1..5
  bool Has_Sensors() const;
  int32_t Get_Emergency_Energy() const;
  int32_t Get_Emergency_Resupply() const;
  int32_t Get_Long_Range_Scanner() const;
  bool Has_Scanner_Jammer() const;
  int32_t Get_Component_Repair() const;
  int32_t Get_Medical_Bay() const;
  // Rates[r - 1]: build rate for resource r (minerals, organics, radioactives).
  void Get_Space_Yard_Rates(std::array<int32_t, 3>& Rates) const;
  bool Has_Space_Yard() const;
  int32_t Get_Happiness_Change() const;
  // Kind 1..5: minerals, organics, radioactives, research, intelligence.
  int32_t Get_Resource_Generation(int32_t Kind) const;
  int32_t Get_Planet_Generation_Modifier(int32_t Kind) const;
  int32_t Get_System_Generation_Modifier(int32_t Kind) const;
  int32_t Get_Planet_Shields() const;
  int32_t Get_Planet_Value_Change(int32_t Kind) const;  // kind 1..3
  int32_t Get_Conditions_Change() const;
  int32_t Get_Ground_Defense_Change() const;
  int32_t Get_Atmosphere_Change() const;
  int32_t Get_Resource_Storage(int32_t Kind) const;  // kind 1..3
  int32_t Get_System_Combat_Modifier() const;
  int32_t Get_System_Damage_Modifier() const;
  int32_t Get_System_Shield_Modifier() const;
  int32_t Get_Combat_Movement() const;
  bool Has_Stellar_Manipulation() const;
  int32_t Get_Open_Warp_Point_Distance() const;
  bool Can_Close_Warp_Point() const;
  int32_t Get_Create_Planet_Size() const;
  int32_t Get_Destroy_Planet_Size() const;
  bool Can_Create_Star() const;
  bool Can_Destroy_Star() const;
  bool Can_Create_Storm() const;
  bool Can_Destroy_Storm() const;
  bool Can_Create_Nebulae() const;
  bool Can_Destroy_Nebulae() const;
  bool Can_Create_Black_Hole() const;
  bool Can_Destroy_Black_Hole() const;
  bool Stops_Planet_Destroyer() const;
  bool Stops_Star_Destroyer() const;
  bool Stops_Nebulae_Creator() const;
  bool Stops_Black_Hole_Creator() const;
  bool Stops_Open_Warp_Point() const;
  bool Stops_Close_Warp_Point() const;
  bool Can_Self_Destruct() const;
  int32_t Get_Sight_Obscuration() const;
  int32_t Get_Sensor_Interference() const;
  int32_t Get_Shield_Disruption() const;
  int32_t Get_Sector_Damage() const;
  int32_t Get_Warp_Point_Turbulence() const;
  int32_t Get_Movement_Towards_Center() const;
  int32_t Get_Random_Movement() const;
  int32_t Get_Destructive_Center() const;
  int32_t Get_Ship_Training_Amount() const;
  int32_t Get_Ship_Training_Limit() const;
  int32_t Get_Fleet_Training_Amount() const;
  int32_t Get_Fleet_Training_Limit() const;
  bool Has_Remote_Resource_Generation() const;
  int32_t Get_Remote_Resource_Generation(int32_t Kind) const;  // kind 1..3
  bool Has_Generate_Points() const;
  int32_t Get_Generate_Points(int32_t Kind) const;  // kind 1..5
  bool Is_Destroyed_On_Use() const;
  int32_t Get_System_Value_Change() const;
  int32_t Get_System_Conditions_Change() const;
  int32_t Get_System_Bad_Event_Change() const;
  int32_t Get_System_Bad_Intel_Change() const;
  int32_t Get_System_Happiness_Change() const;
  int32_t Get_System_Reproduction_Modifier() const;
  int32_t Get_System_Population_Change() const;
  int32_t Get_System_Plague_Prevention() const;
  int32_t Get_Resource_Conversion() const;
  int32_t Get_Resource_Reclamation() const;
  int32_t Get_Ancient_Ruins() const;
  int32_t Get_Ancient_Ruins_Unique() const;
  int32_t Get_Solar_Supply_Generation() const;
  int32_t Get_Shield_From_Damage() const;
  bool Has_Weapons_Always_Hit() const;
  int32_t Get_Create_Constructed_Planet() const;
  // Appends value 1 (the component group) and value 2 (the tonnage) of every
  // type-131 entry to the two lists, not emptied first; true when there is one.
  bool Get_Constructed_Planet_Requirements(TWordList& Groups, TWordList& Tonnages) const;
  // Percent around 100 that maintenance costs are multiplied by.
  int32_t Get_Maintenance_Percent() const;
  int32_t Get_System_Ship_Training_Amount() const;
  int32_t Get_System_Ship_Training_Limit() const;
  int32_t Get_System_Fleet_Training_Amount() const;
  int32_t Get_System_Fleet_Training_Limit() const;
  bool Has_System_Long_Range_Scanner() const;
  int32_t Get_Solar_Resource_Generation(int32_t Kind) const;  // kind 1..3
  int32_t Get_System_Maintenance_Percent() const;
  // Get_Sight_Obscuration, Get_System_Maintenance_Percent and
  // Has_System_Long_Range_Scanner from one build of the list: a system's
  // tables ask them of each of its objects.
  void Get_System_Table_Figures(int32_t& Sight_Obscuration, int32_t& Maintenance_Percent,
                                bool& Long_Range_Scanner) const;

private:
  void* Owner;
};

// The owned, editable ability list of rule data and space objects. It reads
// nothing from its owner. At most Max_Ability_Records abilities: the saved
// form counts them in one byte.
class TAbilities_Inherent : public TAbilities_Base {
public:
  explicit TAbilities_Inherent(void* Owner = nullptr) : TAbilities_Base(Owner) {}

  int32_t Get_Count() const override { return Record_Count(); }
  // N must lie in 1..count, else EAbilities_Range_Error.
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;

  int32_t Record_Count() const { return static_cast<int32_t>(Records.size()); }
  // Read access to record N (1-based), same index rule as Get_Ability.
  const TAbility_Record& Record(int32_t N) const;

  // Resizes to N records, the new ones zero. A negative N or one above
  // Max_Ability_Records raises EAbilities_Range_Error.
  void Set_Count(int32_t N);
  void Clear();
  // A copy of any ability container (an aggregator is flattened through its
  // sequence). A source of more than Max_Ability_Records abilities raises
  // EAbilities_Range_Error and leaves this list unchanged.
  void Assign(const TAbilities_Base& Source);
  // Appends one record; false (and nothing added) when the list is full.
  bool Add_Ability(uint16_t Ability_Type, const std::string& Description, int32_t Value_1, int32_t Value_2);
  // Overwrites record N (1-based, same index rule as Get_Ability).
  void Set_Ability(int32_t N, uint16_t Ability_Type, const std::string& Description, int32_t Value_1,
                   int32_t Value_2);
  // Removes record N (same index rule); the later ones move up one place.
  void Delete_Ability(int32_t N);
  // Removes every record of the type; the others keep their order.
  void Remove_Ability_Type(uint16_t Ability_Type);

  // Reads the list from the loader's current record: "Number of Abilities"
  // (at most 20 are read), then "Ability N Type", "Ability N Descr",
  // "Ability N Val 1" and "Ability N Val 2". A count that is not a number or
  // is negative raises, which ends the load of the whole file.
  void Load(TData_File_Loader& Loader);

  // Sum of type + description length + both values over all records,
  // wrapping in 32 bits.
  int32_t Get_Checksum() const;

  // Count (byte), then per record: type (word), description (string),
  // value 1 and value 2 (integers). A list of more than 255 records is
  // refused with EWriteError before anything is written.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Replaces the list only when the whole list was read; a read error
  // leaves it as it was.
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  std::vector<TAbility_Record> Records;
};
