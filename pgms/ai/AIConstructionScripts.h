#pragma once
// What a computer player builds and how it uses its planets: the ships and
// bases to buy per AI state, the units to buy per colony type, the
// facilities to build per AI state and colony type, and the colony type a
// new colony gets. Each file is one program-wide list of records numbered
// from 1 in file order; the ministers walk them.
//
// Entry lists get a value for entry i only when that entry's own key is
// present, so a record's lists may be shorter than its entry count: a
// reader walking entries 1..count checks each list's own count.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/Lists.h"

// A design type that stands for the colony ship of whatever surface fits.
inline constexpr uint16_t AI_Colonizer_Entry_Type = 9999;
inline constexpr uint16_t AI_Unit_Max_Tonnage = 65000;

// --- vehicles ------------------------------------------------------------------------------
class TAI_Construction_Vehicles {
public:
  TAI_Construction_Vehicles() = default;
  TAI_Construction_Vehicles(const TAI_Construction_Vehicles&) = delete;
  TAI_Construction_Vehicles& operator=(const TAI_Construction_Vehicles&) = delete;

  // The name of the state occurs in the "AI State" text (case counting).
  bool Matches_AI_State(int32_t State) const;

  std::string AI_State;
  uint16_t Entry_Count = 0;
  std::vector<std::string> Entry_Names;  // entry i at [i - 1]
  TWordList Entry_Types;                 // design type 1..39, 0 unknown, 9999 colonizer
  TWordList Entry_Planets_Per_Item;
  TWordList Entry_Must_Have;
};

class TAI_Construction_Vehicles_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// --- units ---------------------------------------------------------------------------------
class TAI_Construction_Units {
public:
  TAI_Construction_Units() = default;
  TAI_Construction_Units(const TAI_Construction_Units&) = delete;
  TAI_Construction_Units& operator=(const TAI_Construction_Units&) = delete;

  std::string Colony_Types;
  uint16_t Entry_Count = 0;
  std::vector<std::string> Entry_Names;  // unit design type names; entry i at [i - 1]
  TWordList Entry_Max_Tonnage;           // at most AI_Unit_Max_Tonnage
};

// The file's first record holds the reserve share; the others are the
// records, numbered from 1.
class TAI_Construction_Units_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// The colony type name, trimmed and lower-cased, occurs in the record's
// trimmed, lower-cased "Colony Type" text; an empty name matches nothing.
bool Find_AI_Construction_Units(const TAI_Construction_Units& Record, const std::string& Colony_Type);

// --- facilities ----------------------------------------------------------------------------
class TAI_Construction_Facilities {
public:
  TAI_Construction_Facilities() = default;
  TAI_Construction_Facilities(const TAI_Construction_Facilities&) = delete;
  TAI_Construction_Facilities& operator=(const TAI_Construction_Facilities&) = delete;

  bool Matches_AI_State(int32_t State) const;

  std::string AI_State;
  uint16_t Queue_Colony_Type = 0;  // colony type 1..9, 0 other
  uint16_t Entry_Count = 0;
  TWordList Entry_Abilities;       // ability type 1..168
  TbyteList Entry_Amounts;
};

class TAI_Construction_Facilities_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// --- planet types --------------------------------------------------------------------------
class TAI_Planet_Types {
public:
  TAI_Planet_Types() = default;
  TAI_Planet_Types(const TAI_Planet_Types&) = delete;
  TAI_Planet_Types& operator=(const TAI_Planet_Types&) = delete;

  bool Matches_AI_State(int32_t State) const;

  std::string AI_State;
  int32_t Colony_Type = 0;  // colony type 1..9, 0 other
  int32_t Max_Per_System = 0;
  int32_t Percent_Of_Colonies = 0;
  int32_t Min_Planet_Size = 0;  // a planet size of physical type planet
  int32_t Mineral_Value = 0;
  int32_t Organics_Value = 0;
  int32_t Radioactives_Value = 0;
  int32_t Max_Total_In_Empire = 0;
};

class TAI_Planet_Types_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// --- holders and loaders -------------------------------------------------------------------
// Record I (1..count) of each loaded list, nullptr outside.
int32_t AI_Construction_Vehicles_Count();
TAI_Construction_Vehicles* AI_Construction_Vehicles(int32_t I);
int32_t AI_Construction_Units_Count();
TAI_Construction_Units* AI_Construction_Units(int32_t I);
int32_t AI_Construction_Facilities_Count();
TAI_Construction_Facilities* AI_Construction_Facilities(int32_t I);
int32_t AI_Planet_Types_Count();
TAI_Planet_Types* AI_Planet_Types(int32_t I);
// Lower-cased names of the files read last (the units file is read every
// time and remembers none).
const std::string& Loaded_AI_Construction_Vehicles_File();
const std::string& Loaded_AI_Construction_Facilities_File();
const std::string& Loaded_AI_Planet_Types_File();

// True when the file loaded without an error line or was loaded already;
// errors are shown once per read and what was read stays loaded.
bool Load_AI_Construction_Vehicles(const std::string& Name);
// Always reads: the reserve share is set to 0 and the records freed first.
// A missing file answers false with no message and no records.
bool Load_AI_Construction_Units(const std::string& Name);
bool Load_AI_Construction_Facilities(const std::string& Name);
bool Load_AI_Planet_Types(const std::string& Name);
void Clear_AI_Construction_Vehicles();
void Clear_AI_Construction_Units();
void Clear_AI_Construction_Facilities();
void Clear_AI_Planet_Types();
