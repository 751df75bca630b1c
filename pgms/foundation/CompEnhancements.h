#pragma once
// Component enhancements ("mounts", CompEnhancement.txt): a modifier chosen
// per component of a design that scales its cost, tonnage, structure,
// damage, shields and supply use, shifts weapon range and to-hit, and is
// limited to some weapon types, component families, hull tonnages and
// vehicle types. Designs store a mount number per component as a byte,
// 0 meaning none, so there are at most 255 mounts.
#include <cstdint>
#include <string>

#include "foundation/DataFileLoader.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/RuleTable.h"
#include "foundation/TechAreas.h"

class TComponent_Enhancement {
public:
  static constexpr int32_t Max_Records = 255;  // mount numbers are bytes

  TComponent_Enhancement() = default;
  TComponent_Enhancement(const TComponent_Enhancement&) = delete;
  TComponent_Enhancement& operator=(const TComponent_Enhancement&) = delete;

  // Every scaling multiplies by percent / 100 in floating point and rounds
  // halves to even. Results are whole 32-bit values, held at the ends of
  // the 32-bit range rather than wrapped; callers with narrower results
  // (16-bit tonnage and structure, the damage maximum) clamp them.
  void Apply_Cost(const TResource_Amounts& Amounts, TResource_Amounts& Result) const;
  int32_t Apply_Tonnage(uint16_t Tonnage) const;
  int32_t Apply_Structure(uint16_t Structure) const;
  int32_t Apply_Damage(uint16_t Damage) const;
  int32_t Apply_Shields(int32_t Points) const;
  int32_t Apply_Supply(int32_t Amount) const;
  // Range - Range_Modifier, held within 1..20.
  int32_t Apply_Range(int32_t Range) const;

  bool Allows_Weapon_Type(uint8_t Weapon_Type) const;
  bool Allows_Family(uint16_t Family) const;
  bool Allows_Vehicle_Tonnage(uint16_t Tonnage) const;
  // Vehicle type 0..8 by its name in Vehicle_Types (case counts), or every
  // type when Vehicle_Types is "any" in any case.
  bool Allows_Vehicle_Type(uint8_t Vehicle_Type) const;
  // Whether the empire exists and its research meets Requirements.
  bool Is_Known_By(uint8_t Player) const;

  int32_t Get_Checksum() const;

  uint8_t Id = 0;
  std::string Long_Name;
  std::string Short_Name;  // written on component pictures
  std::string Description;
  std::string Code;
  int32_t Cost_Percent = 100;
  int32_t Tonnage_Percent = 100;
  int32_t Tonnage_Structure_Percent = 100;
  int32_t Damage_Percent = 100;
  int32_t Shield_Percent = 100;
  int32_t Supply_Percent = 100;
  int32_t Range_Modifier = 0;
  int32_t Weapon_To_Hit_Modifier = 0;
  uint16_t Vehicle_Size_Minimum = 0;
  uint16_t Vehicle_Size_Maximum = 0;  // 0: no upper limit
  uint8_t Weapon_Type_Requirement = 0;
  std::string Vehicle_Types;
  TWordList Family_Requirements;  // empty: every family
  TTech_Requirements Requirements;
};

extern TRule_Table<TComponent_Enhancement> Component_Enhancements;
inline int32_t Component_Enhancement_Count() { return Component_Enhancements.Count(); }

// "Comp Family Requirement": comma-separated family numbers into List; any
// piece that is not a number leaves the list empty.
void Parse_Family_Requirements(const std::string& Text, TWordList& List);

class TComponent_Enhancements_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// Loads data\CompEnhancement.txt (mod first), shows its error lines and
// gives false when there are any.
bool Load_Component_Enhancements();
void Clear_Component_Enhancements();
