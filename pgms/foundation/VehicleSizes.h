#pragma once
// Vehicle sizes (hulls): the frame of a design, read from "VehicleSize.txt",
// with the hull rules a design on it must obey.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Abilities.h"
#include "foundation/DataFileLoader.h"
#include "foundation/ResourceCost.h"
#include "foundation/RuleTable.h"
#include "foundation/TechAreas.h"

class TCanvas;
class TVehicle_Size;

// Vehicle types; 3 to 8 are units, 1 and 2 ships and bases.
enum : uint8_t {
  Vehicle_Type_None = 0,
  Vehicle_Type_Ship = 1,
  Vehicle_Type_Base = 2,
  Vehicle_Type_Fighter = 3,
  Vehicle_Type_Satellite = 4,
  Vehicle_Type_Mine = 5,
  Vehicle_Type_Troop = 6,
  Vehicle_Type_Drone = 7,
  Vehicle_Type_Weapon_Platform = 8,
};

// Unit quantities by vehicle type 1..8 (entry 0 is not used).
inline constexpr int32_t Vehicle_Type_Count = 8;
using TVehicle_Type_Counts = std::array<int32_t, Vehicle_Type_Count + 1>;

// "None", "Ship" ... "Weapon Platform" for 0..8; other numbers give "".
std::string Get_Vehicle_Type_Name(int32_t Vehicle_Type);

// What the hull rules read of a design; the design class implements it.
class THull_Rule_Design {
public:
  virtual ~THull_Rule_Design() = default;
  // Tonnage of the design's vehicle size, 0 without one.
  virtual uint16_t Get_Size_Tonnage() const = 0;
  // How many of the design's components have the ability type in their own
  // ability list, and their summed mounted tonnage.
  virtual void Get_Ability_Component_Tonnage(uint16_t Ability_Type, int32_t& Tonnage, int32_t& Count) const = 0;
};

// The hull rules of one vehicle size.
class TSize_Requirements {
public:
  explicit TSize_Requirements(TVehicle_Size* Vehicle_Size);
  TSize_Requirements(const TSize_Requirements&) = delete;
  TSize_Requirements& operator=(const TSize_Requirements&) = delete;

  // The nine "Requirement ..." keys of the loader's current record.
  void Load(TData_File_Loader& Loader);
  // Appends one message per broken rule, in the fixed rule order.
  void Check_Design(const THull_Rule_Design& Design, std::vector<std::string>& Messages) const;
  static void Get_Ability_Component_Tonnage(const THull_Rule_Design& Design, uint16_t Ability_Type, int32_t& Count,
                                            int32_t& Tonnage);
  int32_t Get_Checksum() const;

  TVehicle_Size* const Vehicle_Size;  // the owner, not owned
  bool Must_Have_Bridge = false;
  bool Can_Have_Aux_Con = false;
  int32_t Min_Life_Support = 0;
  int32_t Min_Crew_Quarters = 0;
  bool Uses_Engines = false;
  int32_t Max_Engines = 0;       // 0 = no limit
  int32_t Pct_Fighter_Bays = 0;  // percentages of the hull's tonnage, 0 = no rule
  int32_t Pct_Colony_Mods = 0;
  int32_t Pct_Cargo = 0;
};

class TVehicle_Size {
public:
  TVehicle_Size();
  ~TVehicle_Size();
  TVehicle_Size(const TVehicle_Size&) = delete;
  TVehicle_Size& operator=(const TVehicle_Size&) = delete;

  uint16_t Get_Tonnage() const { return Tonnage; }
  std::string Get_Tonnage_Text() const;
  bool Is_Base() const { return Vehicle_Type == Vehicle_Type_Base; }
  void Check_Design(const THull_Rule_Design& Design, std::vector<std::string>& Messages) const;
  // Portrait picture path for an empire, falling back to the alternate
  // bitmap name and to the generic race pictures; the last name tried comes
  // back, as resolved, whether it exists or not.
  std::string Get_Portrait_File_Name(int32_t Player) const;
  // The 36 x 36 hull picture of column Id, row Race_Row; the animation
  // frame only for hulls that use engines.
  void Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, int32_t Animation, bool Transparent,
                    int32_t Race_Row) const;
  int32_t Get_Checksum() const;

  uint16_t Id = 0;
  std::string Name;
  std::string Short_Name;
  std::string Description;
  std::string Code;
  std::string Primary_Bitmap_Name;
  std::string Alternate_Bitmap_Name;
  uint8_t Vehicle_Type = Vehicle_Type_None;
  TResource_Cost Cost;
  uint8_t Engines_Per_Move = 1;
  uint16_t Tonnage = 0;
  TTech_Requirements Requirements;
  TAbilities_Inherent Abilities;
  TSize_Requirements Size_Requirements;
};

// The global table of vehicle sizes, 1-based; designs refer to hulls by
// their number here.
extern TRule_Table<TVehicle_Size> Vehicle_Sizes;
inline int32_t Vehicle_Size_Count() { return Vehicle_Sizes.Count(); }

class TVehicle_Size_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// Empties the table, then reads data\VehicleSize.txt; shows any error lines
// and gives false when there are some (the records read stay loaded).
bool Load_Vehicle_Sizes();
void Clear_Vehicle_Sizes();
