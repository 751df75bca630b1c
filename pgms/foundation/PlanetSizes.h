#pragma once
// Planet sizes (PlanetSize.txt): the limits of each size of planet or
// asteroid field on facilities, population and cargo, with and without
// domes. Sector types name them; planets reach them through their sector
// type.
//
// Planet size numbers are bytes: the table holds at most 255 sizes, and a
// file with more loads the first 255 and reports the rest.
#include <cstdint>
#include <string>

#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"

class TPlanet_Size {
public:
  static constexpr int32_t Max_Sizes = 255;

  TPlanet_Size() = default;
  TPlanet_Size(const TPlanet_Size&) = delete;
  TPlanet_Size& operator=(const TPlanet_Size&) = delete;

  // Sum (wrapping 32-bit) of Id, Physical_Type, Stellar_Size and the limits
  // but Max_Population_Domed, plus Special_Ability_Id. Name,
  // Max_Population_Domed and Constructed are not part of it.
  int32_t Get_Checksum() const;

  uint8_t Id = 0;             // the record's number
  uint8_t Physical_Type = 0;  // stellar object kind 1..7
  std::string Name;
  uint8_t Stellar_Size = 0;   // 1 Tiny .. 5 Huge, 0 when the text matched none
  int32_t Max_Facilities = 0;
  int32_t Max_Population = 0;
  int32_t Max_Cargo_Spaces = 0;
  // For planets colonised under domes.
  int32_t Max_Facilities_Domed = 0;
  int32_t Max_Population_Domed = 0;
  int32_t Max_Cargo_Spaces_Domed = 0;
  // Made by a "Create Constructed Planet" ability whose value 1 equals
  // Special_Ability_Id.
  bool Constructed = false;
  int32_t Special_Ability_Id = 0;
};

extern TRule_Table<TPlanet_Size> Planet_Sizes;
inline int32_t Planet_Size_Count() { return Planet_Sizes.Count(); }

// The number of the last planet size whose Name equals Name exactly and
// whose Physical_Type is Physical_Type; 0 when none.
uint8_t Find_Planet_Size(const std::string& Name, uint8_t Physical_Type);

// The sum of Get_Checksum over the table, in table order (the game options'
// data checksum of the planet sizes).
int32_t Total_Planet_Size_Checksum();

// The stellar object kind 1..7 whose name equals Text exactly, else 0.
uint8_t Stellar_Object_Kind_From_Name(const std::string& Text);

class TPlanet_Size_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// Loads data\PlanetSize.txt (mod first); shows the error lines titled
// "Planet Size Data File Errors: " and the path, and gives false when there
// are any. Records read before a problem stay loaded.
bool Load_Planet_Sizes();
void Clear_Planet_Sizes();
