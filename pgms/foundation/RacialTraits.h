#pragma once
// Racial traits (RacialTraits.txt): the special abilities a race may buy
// with racial points or be given. Empires record which trait numbers they
// have; the rules ask the empire's race traits for the effects.
//
// Trait numbers are bytes: the table holds at most 255 traits, and a file
// with more loads the first 255 and reports the rest.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"

class TRacial_Trait {
public:
  static constexpr int32_t Max_Traits = 255;

  TRacial_Trait() = default;
  TRacial_Trait(const TRacial_Trait&) = delete;
  TRacial_Trait& operator=(const TRacial_Trait&) = delete;

  uint8_t Number = 0;  // position in the file, 1-based
  std::string Name;
  std::string Description;
  uint8_t Picture_Number = 0;  // "Pic Num"
  uint8_t General_Type = 0;    // 1 Advantage, 2 Disadvantage, 3 Neither
  int32_t Cost = 0;            // racial points
  uint8_t Trait_Type = 0;      // 1..33, see Trait_Type_Name
  int32_t Value_1 = 0;
  int32_t Value_2 = 0;
  // Trait numbers, 0 = none; slot K (1..3) at [K - 1].
  std::array<uint8_t, 3> Required_Traits{};
  std::array<uint8_t, 3> Restricted_Traits{};
};

extern TRule_Table<TRacial_Trait> Racial_Traits;
inline int32_t Racial_Trait_Count() { return Racial_Traits.Count(); }

// Names of trait types 1..33 and general types 1..3; other numbers give an
// empty text.
std::string Trait_Type_Name(int32_t Type);
std::string Trait_General_Type_Name(int32_t Type);

// The groupings of the planet and ship reports; some types are in neither.
bool Is_Planet_Trait_Type(int32_t Type);
bool Is_Ship_Trait_Type(int32_t Type);
// The same for trait number Trait; false for a number outside the table.
bool Trait_Affects_Planets(int32_t Trait);
bool Trait_Affects_Ships(int32_t Trait);

// Sum (wrapping 32-bit) of number, picture number, general type, cost, trait
// type, both values and the six required and restricted trait numbers.
int32_t Racial_Trait_Checksum(const TRacial_Trait& Trait);
// The sum of Racial_Trait_Checksum over the table, in table order (the game
// options' data checksum of the racial traits).
int32_t Total_Racial_Trait_Checksum();

class TRacial_Trait_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Begin_Load() override;
  void Read_Record(int32_t Record_Number) override;
  // Resolves the held-back required and restricted names.
  void End_Load() override;

private:
  struct TPending_Names {
    uint8_t Trait = 0;
    std::array<std::string, 3> Required;
    std::array<std::string, 3> Restricted;
  };
  std::vector<TPending_Names> Pending;
};

// Loads data\RacialTraits.txt (mod first); shows the error lines titled
// "Racial Trait Data File Errors: " and the path, and gives false when there
// are any.
bool Load_Racial_Traits();
void Free_Racial_Traits();

// When empire Empire's race has a "Galaxy Seen" trait, marks every star
// system explored by it. Called when an empire is set up for a new game.
void Apply_Galaxy_Seen_Trait(uint8_t Empire);

