#pragma once
// Facility types: the buildings of a colony, read from "Facility.txt".
// Colonies hold facilities by their number in Facility_Types.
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

enum : uint8_t {
  Facility_Restriction_None = 1,
  Facility_Restriction_One_Per_Planet = 2,
};

// "None" and "One Per Planet" for 1 and 2; other numbers give "".
std::string Get_Facility_Restriction_Name(int32_t Restriction);

class TFacility {
public:
  TFacility();
  ~TFacility();
  TFacility(const TFacility&) = delete;
  TFacility& operator=(const TFacility&) = delete;

  // Facilities picture folder + "Facil_" + Pic_Num in at least three digits + ".bmp".
  std::string Get_Picture_File_Name() const;
  // The 36 x 36 picture Pic_Num at (X, Y), with the roman numeral of
  // Roman_Level in its lower right corner when that is not 0.
  void Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) const;
  // Each cost amount x Percent / 100, rounded half to even.
  void Get_Cost_Percent(int32_t Percent, TResource_Amounts& Amounts) const;
  int32_t Get_Checksum() const;

  uint16_t Id = 0;
  std::string Name;
  std::string Description;
  std::string General_Group;  // "Facility Group"
  uint16_t Family = 0;        // versions of one facility share a family; their abilities stack within it
  uint8_t Roman_Level = 0;    // version number written on the picture
  uint8_t Restriction = 0;    // Facility_Restriction_None or _One_Per_Planet once loaded
  uint16_t Pic_Num = 0;
  TResource_Cost Cost;
  TTech_Requirements Requirements;
  TAbilities_Inherent Abilities;
};

// The global table of facility types, 1-based.
extern TRule_Table<TFacility> Facility_Types;
inline int32_t Facility_Type_Count() { return Facility_Types.Count(); }

class TFacility_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// Reads data\Facility.txt; shows any error lines and gives false when there
// are some (the records read stay loaded).
bool Load_Facilities();
void Clear_Facilities();
