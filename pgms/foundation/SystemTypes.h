#pragma once
// The three tables that drive the creation of a new galaxy:
// - quadrant types (QuadrantTypes.txt): how systems are spread over the
//   galaxy grid and which system types occur with which chance;
// - system types (SystemTypes.txt): the recipe of one star system, its
//   kind, pictures, system-wide abilities and object slots;
// - stellar ability types (StellarAbilityTypes.txt): weighted lists of
//   abilities of which one is drawn for a created object.
// Unlike the other rule files they are read only while a galaxy is being
// created (or offered by the setup screen) and freed afterwards. A mod
// folder that lacks one of these files has none: there is no fallback to
// the program's own copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Abilities.h"
#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"

// Counts read from the files size tables; larger counts are refused with
// an error line (and read as 0).
inline constexpr int32_t Max_System_Type_Objects = 169;
inline constexpr int32_t Max_Stellar_Possible_Abilities = 1000;
inline constexpr int32_t Max_Quadrant_System_Types = 1000;
// Rings 1..7 fit the 13 x 13 grid (ring 7 is its border).
inline constexpr int32_t Max_Position_Ring = 7;

// Stellar object kinds, as object slots and sector types number them.
inline constexpr uint8_t Stellar_Kind_Planet = 1;
inline constexpr uint8_t Stellar_Kind_Asteroids = 2;
inline constexpr uint8_t Stellar_Kind_Storm = 3;
inline constexpr uint8_t Stellar_Kind_Star = 4;
inline constexpr uint8_t Stellar_Kind_Warp_Point = 5;
inline constexpr uint8_t Stellar_Kind_Destroyed_Star = 6;
inline constexpr uint8_t Stellar_Kind_Comet = 7;

// One object slot of a system type.
class TSystem_Type_Object_Information {
public:
  uint8_t Physical_Type = 0;  // stellar object kind 1..7
  std::string Position;       // read by the system creator
  // Kinds 1 and 2: a planet size number; others: a size 1..5; 0 none.
  uint8_t Size = 0;
  uint8_t Atmosphere = 0;   // 1..5, 0 any
  uint8_t Composition = 0;  // planet surface 1..3, 0 any
  uint8_t Age = 0;          // 1..4, 0 any
  uint8_t Color = 0;        // 1..7, 0 any
  uint8_t Luminosity = 0;   // 1..4, 0 any
  int32_t Stellar_Ability_Type = 0;  // 0 none
};

class TSystem_Type {
public:
  TSystem_Type() : Abilities(this) {}
  TSystem_Type(const TSystem_Type&) = delete;
  TSystem_Type& operator=(const TSystem_Type&) = delete;

  int32_t Object_Slot_Count() const { return Object_Slots.Count(); }

  int32_t Id = 0;
  std::string Name;
  std::string Description;
  uint8_t System_Physical_Type = 1;  // 1 Normal, 2 Nebulae, 3 Black Hole
  std::string Background_Bitmap;
  bool Empires_Can_Start_In = true;
  bool Mask_Background_Objs = false;
  bool Non_Tiled_Center_Pic = false;
  int32_t WP_Stellar_Ability_Type = 0;  // for the system's warp points; 0 none
  TAbilities_Inherent Abilities;        // of the system itself
  TRule_Table<TSystem_Type_Object_Information> Object_Slots;  // 1..count
};

class TStellar_Object_Ability_Type {
public:
  TStellar_Object_Ability_Type() = default;
  TStellar_Object_Ability_Type(const TStellar_Object_Ability_Type&) = delete;
  TStellar_Object_Ability_Type& operator=(const TStellar_Object_Ability_Type&) = delete;

  // Sizes both arrays to N entries (1..N), zeroed.
  void Set_Possible_Count(int32_t N);
  // Draws 1..1000 and walks the cumulative chances (thousandths): the first
  // ability whose band holds the draw, 0 when the chances run out first.
  int32_t Pick_Ability() const;
  int32_t Get_Chance(int32_t N) const;
  const TAbility_Record& Get_Possible_Ability(int32_t N) const;

  std::string Name;
  int32_t Possible_Count = 0;
  std::vector<int32_t> Chances{0};                   // [1..Possible_Count]
  std::vector<TAbility_Record> Possible_Abilities{{}};  // [1..Possible_Count]
};

struct TQuadrant_System_Type_Information {
  std::string System_Type_Name;
  double Chance = 0.0;  // percent
};

class TQuadrant_Type {
public:
  TQuadrant_Type() = default;
  TQuadrant_Type(const TQuadrant_Type&) = delete;
  TQuadrant_Type& operator=(const TQuadrant_Type&) = delete;

  // Sizes the entries to N (1..N), empty names and chance 0.
  void Set_Weighted_Type_Count(int32_t N);
  // Entry N when N is 1..Weighted_Type_Count; otherwise nothing.
  void Set_System_Type_Name(int32_t N, const std::string& Name);
  void Set_System_Type_Chance(int32_t N, double Chance);
  const TQuadrant_System_Type_Information& Get_Entry(int32_t N) const;

  int32_t Id = 0;
  std::string Name;
  std::string Description;
  int32_t Min_Distance_Between_Systems = 0;
  int32_t System_Placement = 1;  // 1 Random, 2 Clusters, 3 Spiral, 4 Diffuse, 5 Grid
  int32_t Max_Warp_Points_Per_System = 5;
  int32_t Min_Angle_Between_Warp_Points = 45;  // degrees
  int32_t Weighted_Type_Count = 0;
  std::vector<TQuadrant_System_Type_Information> System_Type_Entries{{}};  // [1..count]
};

extern TRule_Table<TSystem_Type> System_Types;
extern TRule_Table<TStellar_Object_Ability_Type> Stellar_Ability_Types;
extern TRule_Table<TQuadrant_Type> Quadrant_Types;

// System placement styles.
inline constexpr int32_t Placement_Random = 1;
inline constexpr int32_t Placement_Clusters = 2;
inline constexpr int32_t Placement_Spiral = 3;
inline constexpr int32_t Placement_Diffuse = 4;
inline constexpr int32_t Placement_Grid = 5;

// "Any" gives 0; a text beginning "Ring" gives the digit at its sixth
// character alone ("Ring 12" is ring 1); anything else 0.
int32_t Parse_Ring_Position(const std::string& Text);
// The text after "Coord " holds "x,y": gives x + 13 y with x and y held in
// 0..12; 0 when there is no comma. A number that is not one counts as 0.
int32_t Parse_Coord_Position(const std::string& Text);
// True when the text after "Coord " holds two whole numbers 0..12 around a
// comma (the loader reports any other coordinate).
bool Is_Valid_Coord_Position(const std::string& Text);
// "Random" 1, "Clusters" 2, "Spiral" 3, "Diffuse" 4, "Grid" 5, else 1.
int32_t Get_System_Placement(const std::string& Text);
std::string Get_System_Placement_Name(int32_t Placement);
// The system type number drawn by the quadrant type's weighted list (1 when
// nothing is drawn or the drawn name matches no system type).
int32_t Pick_System_Type(const TQuadrant_Type& Quadrant_Type);
// The number of the stellar ability type with that name exactly, 0 none.
int32_t Find_Stellar_Ability_Type(const std::string& Name);

class TSystem_Type_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  // The code 1..Last whose name equals the key's value, 0 for "Any" (when
  // Any_Allowed); else an "Unknown value" line and 0.
  uint8_t Read_Named(const std::string& Key, std::string (*Name_Of)(int32_t), int32_t Last, bool Any_Allowed);
  int32_t Read_Stellar_Ability_Type(const std::string& Key);
  void Check_Position(const std::string& Key, const std::string& Position);
};

class TStellar_Object_Ability_Type_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

class TQuadrant_Type_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// Load_Stellar_Ability_Types, then data\SystemTypes.txt; error title
// "System Types Data File Errors: " + path. False when either file had
// error lines; the records read stay loaded.
bool Load_System_Types();
// data\StellarAbilityTypes.txt; "Stellar Ability Types Data File Errors: ".
bool Load_Stellar_Ability_Types();
// Frees the system types and the stellar ability types.
void Clear_System_Types();
// data\QuadrantTypes.txt; "Quadrant Type Data File Errors: ".
bool Load_Quadrant_Types();
void Clear_Quadrant_Types();
