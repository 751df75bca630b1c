#pragma once
// Two script files of the computer players: which tech areas to pursue in
// which strategic state (research), and the design types the design
// minister builds designs for (design creation): hull range, required
// abilities, speeds, weapon families and component mixes.
//
// Both are program-wide lists of records numbered from 1 in file order.
// The research list stays loaded while its file name is unchanged; the
// design-creation list names stratagems of the loading player, so it is
// read again at every load.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIScriptReading.h"
#include "foundation/DataFileLoader.h"
#include "foundation/Lists.h"

class TVehicle_Size;
class TShip_Component;

// Ability number standing for "any weapon" in the design-type scripts.
inline constexpr uint16_t AI_Weapon_Ability = 9999;
inline constexpr int32_t AI_Weapon_Family_Picks = 5;
// Best_Components: 1..168 per ability type, then the chosen weapons.
inline constexpr int32_t Best_Majority_Weapon = 169;
inline constexpr int32_t Best_Secondary_Weapon = 170;

// --- research ------------------------------------------------------------------------------
class TAI_Research {
public:
  TAI_Research() = default;
  TAI_Research(const TAI_Research&) = delete;
  TAI_Research& operator=(const TAI_Research&) = delete;

  bool Matches_AI_State(int32_t State) const { return AI_State_Text_Matches(AI_State, State); }

  uint16_t Tech_Area = 0;
  std::string AI_State;
  int32_t Tech_Level = 0;
  int32_t Min_Percent = 0;
};

class TAI_Research_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// --- design creation -----------------------------------------------------------------------
class TAI_Design_Type_Creation {
public:
  TAI_Design_Type_Creation() = default;
  TAI_Design_Type_Creation(const TAI_Design_Type_Creation&) = delete;
  TAI_Design_Type_Creation& operator=(const TAI_Design_Type_Creation&) = delete;

  // Entries 1..168 of Best_Components from Components[1..168] (index 0 unused).
  void Set_Best_Components(const std::array<uint16_t, 169>& Components);
  // The non-zero best components of ability types 1..168, in order, that
  // matter to this design type (a component may appear more than once).
  void Build_Candidate_Components();
  // The vehicle sizes the player's research allows that this type may use.
  void Build_Candidate_Hulls(uint8_t Player);
  // Entries 169 and 170: the best weapon of the first majority (secondary)
  // family that yields one, when the majority (secondary) ability is a weapon.
  void Choose_Weapons(uint8_t Player);
  // The researched weapon of family Family with the highest total tech
  // level (the later component on a tie); 0 when none.
  static uint16_t Best_Weapon_Of_Family(uint8_t Player, int32_t Family);
  bool Component_Relevant(const TShip_Component& Component) const;
  bool Hull_Allowed(const TVehicle_Size& Hull) const;

  // --- script fields ---
  std::string Name;
  int32_t Design_Type = 0;   // 1..39
  int32_t Vehicle_Type = 0;  // 1..8
  int32_t Default_Strategy = 0;  // number in the loading player's stratagem list
  int32_t Min_Tonnage = 0;
  int32_t Max_Tonnage = 0;
  int32_t Must_Have_Count = 0;
  std::vector<uint16_t> Must_Have_Abilities;  // entry i at [i - 1]; 0 imposes nothing
  int32_t Minimum_Speed = 0;
  int32_t Desired_Speed = 0;
  std::array<uint16_t, AI_Weapon_Family_Picks> Majority_Weapon_Families{};   // pick i at [i - 1]
  std::array<uint16_t, AI_Weapon_Family_Picks> Secondary_Weapon_Families{};  // pick i at [i - 1]
  int32_t Shield_Spaces_Per_One = 0;
  int32_t Armor_Spaces_Per_One = 0;
  int32_t Majority_Spaces_Per_One = 0;
  uint16_t Majority_Ability = 0;  // AI_Weapon_Ability for any weapon
  int32_t Secondary_Spaces_Per_One = 0;
  uint16_t Secondary_Ability = 0;
  int32_t Misc_Count = 0;
  std::vector<uint16_t> Misc_Abilities;      // entry i at [i - 1]
  std::vector<int32_t> Misc_Spaces_Per_One;  // entry i at [i - 1]

  // --- work fields of the design minister ---
  std::array<uint16_t, Best_Secondary_Weapon + 1> Best_Components{};  // 1..170
  TWordList Candidate_Components;
  TWordList Candidate_Hulls;

private:
  bool Weapon_Of_Families(const TShip_Component& Component,
                          const std::array<uint16_t, AI_Weapon_Family_Picks>& Families) const;
};

class TAI_Design_Creation_Loader : public TData_File_Loader {
public:
  TAI_Design_Creation_Loader(const std::string& File_Name, uint8_t Player);

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  uint16_t Ability_By_Name(const std::string& Key, bool Report);
  uint8_t Player;
};

// --- holders and loaders -------------------------------------------------------------------
// Records 1..count; an index outside raises ERule_Table_Error.
int32_t AI_Research_Count();
TAI_Research& AI_Research(int32_t Index);
int32_t AI_Design_Creation_Count();
TAI_Design_Type_Creation& AI_Design_Creation(int32_t Index);
// Lower-cased name of the research file loaded last; empty when none.
const std::string& Loaded_AI_Research_File();

// True when the records were loaded without an error line (or, for the
// research file, were loaded already); errors are shown once per read and
// what was read stays loaded.
bool Load_AI_Research(const std::string& Name);
bool Load_AI_Design_Creation(const std::string& Name, uint8_t Player);
void Clear_AI_Research();
void Clear_AI_Design_Creation();
