#pragma once
// Happiness types (Happiness.txt): how a race's people feel about what
// happens in the game. For each of the 38 happiness events a type gives the
// change of anger one occurrence causes, in tenths of an anger point, and it
// bounds the total change of one turn. Empires name their type; the
// empire's happiness weighs the turn's events with it.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"

// Happiness events 1..38 (names in Happiness_Event_Name).
inline constexpr int32_t Happiness_Event_Count = 38;

enum : uint8_t {
  Happiness_Homeworld_Lost = 1,
  Happiness_Any_Planet_Lost = 2,
  Happiness_Any_Planet_Colonized = 3,
  Happiness_Any_Our_Planet_Captured = 4,
  Happiness_Any_Enemy_Planet_Captured = 5,
  Happiness_Any_Ship_Lost = 6,
  Happiness_Any_Ship_Constructed = 7,
  Happiness_New_Treaty_War = 8,
  Happiness_New_Treaty_Partnership = 19,
  Happiness_Battle_In_System_Win = 20,
  Happiness_Battle_In_System_Loss = 21,
  Happiness_Battle_In_System_Stalemate = 22,
  Happiness_Battle_In_Sector_Win = 23,
  Happiness_Battle_In_Sector_Loss = 24,
  Happiness_Battle_In_Sector_Stalemate = 25,
  Happiness_Enemy_Ship_In_System = 26,
  Happiness_Enemy_Ship_In_Sector = 27,
  Happiness_Our_Ship_In_Sector = 28,
  Happiness_Our_Ship_In_System = 29,
  Happiness_Enemy_Troops_On_Planet = 30,
  Happiness_Our_Troops_On_Planet = 31,
  Happiness_Population_Killed = 32,
  Happiness_Ship_Lost_In_System = 33,
  Happiness_Ship_Constructed = 34,
  Happiness_Facility_Constructed = 35,
  Happiness_Planet_Plagued = 36,
  Happiness_Natural_Decrease = 37,
  Happiness_Natural_Decrease_Other_Races = 38,
};

class THappiness_Type {
public:
  THappiness_Type() = default;
  THappiness_Type(const THappiness_Type&) = delete;
  THappiness_Type& operator=(const THappiness_Type&) = delete;

  // Event 1..38; 0 for any other number.
  int32_t Get_Event_Value(int32_t Event) const;

  int32_t Number = 0;
  std::string Name;
  std::string Description;
  int32_t Max_Positive_Anger_Change = 0;
  int32_t Max_Negative_Anger_Change = 0;
  std::array<int32_t, Happiness_Event_Count + 1> Event_Values{};  // [1..38]
};

extern TRule_Table<THappiness_Type> Happiness_Types;
inline int32_t Happiness_Type_Count() { return Happiness_Types.Count(); }

// The name (and file key) of event 1..38; empty for any other number.
std::string Happiness_Event_Name(int32_t Event);
// The event a newly made treaty of the type raises for the first party
// (Dominant false) or the dominant second party; 0 for a type without one.
uint8_t Treaty_Happiness_Event(int32_t Treaty_Type, bool Dominant);

class THappiness_Types_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// Loads data\Happiness.txt (mod first); shows the error lines titled
// "Happiness File Errors: " and the path, and gives false when there are
// any. Types read before a problem stay loaded; types loaded before the
// call are not freed first.
bool Load_Happiness_Types();
void Free_Happiness_Types();
