#pragma once
// Ability types: every rule effect of the game is an ability, a typed record
// with a description and two numbers. Types are 16-bit numbers 0..168, 0
// meaning none; each has the name by which data files write it (compared
// exactly, case counting).
#include <cstdint>
#include <string>

inline constexpr uint16_t Max_Ability_Type = 168;

// One ability. For most types Value_1 is the amount; for the others see the
// value conventions (shields, launchers, sensors, space yards, training,
// extra movement, constructed planets, maintenance).
struct TAbility_Record {
  uint16_t Ability_Type = 0;
  // May hold the token "[%ShieldPointsGenerated]".
  std::string Description;
  int32_t Value_1 = 0;
  int32_t Value_2 = 0;

  bool operator==(const TAbility_Record&) const = default;
};

// The name of a type 0..168 ("None" for 0); any other number gives "".
std::string Get_Ability_Type_Name(int32_t Ability_Type);
// The type 1..168 whose name equals the text exactly, else 0.
uint16_t Ability_Type_From_Name(const std::string& Name);

// True when an ability of type Other makes one of type Ability_Type useless:
// 129 over 35, 60 over 46 and over 61.
bool Ability_Type_Superseded_By(int32_t Ability_Type, int32_t Other);
// Emergency resupply (46) and emergency energy (47).
bool Is_Emergency_Ability_Type(int32_t Ability_Type);
// Effects covering a whole system, built once per system.
bool Is_Once_Per_System_Ability_Type(int32_t Ability_Type);
