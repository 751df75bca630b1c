#pragma once
// Tech areas (TechArea.txt) and the tech requirement lists that every
// buildable rule item owns.
//
// A requirement names a tech area by its name in the data files and is held
// as the area's number in Tech_Areas. Names in TechArea.txt itself may point
// at areas further down the file: they are resolved once the whole file is
// read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/Exception.h"
#include "foundation/RuleTable.h"

class TPath_Settings;

// A count or position outside what a list allows.
class ERequirement_Range_Error : public Exception {
public:
  using Exception::Exception;
};

// How an item's loader looks its requirement keys up: required lookups add
// the loader's "Could not find field" line for a missing key.
enum class TLookup_Kind { Required, Optional };

class TTech_Requirements {
public:
  static constexpr int32_t Max_Entries = 20;  // "Number of Tech Req" is cut to this

  TTech_Requirements() = default;
  TTech_Requirements(const TTech_Requirements&) = delete;
  TTech_Requirements& operator=(const TTech_Requirements&) = delete;

  int32_t Get_Count() const { return static_cast<int32_t>(Entries.size()); }
  // N entries, new ones (0, 0); a negative N raises ERequirement_Range_Error.
  void Set_Count(int32_t N);
  // Entry I, 1-based; I outside 1..count raises ERequirement_Range_Error.
  uint16_t Get_Area(int32_t I) const;
  uint16_t Get_Level(int32_t I) const;
  // Grows the list to I entries first when it is shorter.
  void Set_Area(int32_t I, uint16_t Area);

  // Reads "Number of Tech Req", "Tech Area Req N" and "Tech Level Req N" of
  // the loader's current record. With Reporting, an area name that matches
  // no tech area adds an "Unknown value" line.
  void Load(bool Reporting, TData_File_Loader& Loader, TLookup_Kind Lookup = TLookup_Kind::Required);

  // Sum of area x 4 + level x 7, wrapping at 32 bits.
  int32_t Get_Checksum() const;
  // Sum of the levels of the entries naming an area, wrapping at 16 bits.
  uint16_t Get_Total_Level() const;

private:
  struct TEntry {
    uint16_t Area = 0;
    uint16_t Level = 0;
  };
  const TEntry& Entry(int32_t I) const;
  std::vector<TEntry> Entries;  // entry I at [I - 1]
};

class TTech_Area {
public:
  TTech_Area() = default;
  TTech_Area(const TTech_Area&) = delete;
  TTech_Area& operator=(const TTech_Area&) = delete;

  int32_t Get_Checksum() const;

  uint16_t Id = 0;
  std::string Name;
  std::string Description;
  uint16_t Maximum_Level = 0;
  int32_t Level_Cost = 0;
  uint16_t Start_Level = 0;
  uint16_t Raise_Level = 0;
  TTech_Requirements Requirements;
  std::string Group;
  uint16_t Racial_Area = 0;
  uint16_t Unique_Area = 0;
  bool Can_Be_Removed = false;
};

extern TRule_Table<TTech_Area> Tech_Areas;
inline int32_t Tech_Area_Count() { return Tech_Areas.Count(); }

// The number of the last tech area whose name equals Name exactly, 0 when
// none does.
uint16_t Find_Tech_Area(const std::string& Name);

class TGame_Tech_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Begin_Load() override;
  void Read_Record(int32_t Record_Number) override;
  void End_Load() override;

private:
  // Per tech area number, the texts of its "Tech Area Req N" keys (N - 1 in
  // the vector), kept until the end of the load.
  std::map<int32_t, std::vector<std::string>> Pending_Requirement_Names;
};

// Loads data\TechArea.txt (mod first), shows its error lines and gives
// false when there are any; then refills the game options' allowed list.
bool Load_Tech_Areas();
// Empties Names and fills it with every tech area name, sorted, each name
// once (names are compared without regard to case, as the allowed list is).
void Get_Tech_Area_Names(std::vector<std::string>& Names);
void Clear_Tech_Areas();

// --- shared by the rule-data loaders ------------------------------------------

