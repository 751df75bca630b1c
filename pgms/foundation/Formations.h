#pragma once
// Formations (Formations.txt): named arrangements of a fleet's ships on a
// grid, one leader place and up to 100 further places, each with the design
// type meant to stand there. Fleets refer to a formation by its number.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"

class TFormation_Position {
public:
  uint8_t Xpos = 0;  // column on the formation grid, counted from 1
  uint8_t Ypos = 0;  // row, counted from 1
  std::string Design_Type;
};

class TFormation {
public:
  static constexpr int32_t Max_Positions = 100;

  TFormation() = default;
  TFormation(const TFormation&) = delete;
  TFormation& operator=(const TFormation&) = delete;

  TFormation_Position& Get_Leader_Position() { return Leader_Position; }
  const TFormation_Position& Get_Leader_Position() const { return Leader_Position; }
  // Place K, 1..100; any other K raises ERule_Table_Error.
  TFormation_Position& Get_Position(int32_t K);
  const TFormation_Position& Get_Position(int32_t K) const;

  int32_t Number = 0;  // record number, 1 for the file's first record
  std::string Name;
  std::string Description;
  TFormation_Position Leader_Position;
  uint8_t Position_Count = 0;  // places in use, 0..100
  // All 100 places exist from creation on; place K at [K - 1]. Places above
  // Position_Count stay (0, 0).
  std::array<TFormation_Position, Max_Positions> Positions;
};

extern TRule_Table<TFormation> Formations;
// An index above the count is no formation.
inline int32_t Formation_Count() { return Formations.Count(); }

class TFormation_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  // Reads a grid coordinate into Field; a number outside 0..255 is reported
  // as an unknown value and leaves Field as it was.
  void Read_Coordinate(const std::string& Key, uint8_t& Field);
};

// Loads data\Formations.txt (mod first); shows the error lines titled
// "Formation Data File Errors: " and the path, and gives false when there
// are any. Formations read before a problem stay loaded.
bool Load_Formations();
void Free_Formations();
