#pragma once
// The empire definition of a computer player ("_AI_General.txt"): names and
// description texts, home planet type and atmosphere, culture, design-name
// file, and three alternative sets of racial characteristics and advanced
// traits, one for each racial-points setting of the game (Low, Medium,
// High). One program-wide object: whichever empire loaded its file last
// owns what is there.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/DataFileLoader.h"
#include "foundation/Lists.h"

class TAI_Empire_Settings {
public:
  static constexpr int32_t Race_Option_Set_Count = 3;

  TAI_Empire_Settings() = default;
  TAI_Empire_Settings(const TAI_Empire_Settings&) = delete;
  TAI_Empire_Settings& operator=(const TAI_Empire_Settings&) = delete;

  // The lists of the set the game's racial points choose (Low 1, Medium 2,
  // High 3); nullptr for None.
  const TWordList* Get_Characteristic_Types() const;
  const TWordList* Get_Characteristic_Amounts() const;
  const TWordList* Get_Advanced_Traits() const;

  // Append Value to the list of set 1..3; any other set raises
  // ERule_Table_Error.
  void Add_Characteristic_Type(int32_t Set, uint16_t Value);
  void Add_Characteristic_Amount(int32_t Set, uint16_t Value);
  void Add_Advanced_Trait(int32_t Set, uint16_t Value);

  // The lists of set 1..3 whatever the game's racial points.
  const TWordList& Characteristic_Types_Of(int32_t Set) const;
  const TWordList& Characteristic_Amounts_Of(int32_t Set) const;
  const TWordList& Advanced_Traits_Of(int32_t Set) const;

  std::string Name;
  std::string Description;
  std::string Empire_Name;
  std::string Empire_Type;
  std::string Emperor_Name;
  std::string Emperor_Title;
  std::string Biological_Description;
  std::string Society_Description;
  std::string History_Description;
  std::string Demeanor;
  std::string Happiness_Type;
  uint16_t Culture_Number = 0;  // 0: none
  uint8_t Planet_Type = 0;      // 1 Rock, 2 Ice, 3 Gas Giant; 0 other
  uint8_t Atmosphere = 0;       // 1 None ... 5 Carbon Dioxide; 0 other
  std::string Design_Name_File;

private:
  static size_t Set_Index(int32_t Set);
  // The set the game's racial points choose, 0 for None.
  static int32_t Chosen_Set();

  // Set N at [N - 1].
  std::array<TWordList, Race_Option_Set_Count> Characteristic_Types;
  std::array<TWordList, Race_Option_Set_Count> Characteristic_Amounts;
  std::array<TWordList, Race_Option_Set_Count> Advanced_Traits;
};

class TAI_Empire_Settings_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// The loaded definition, nullptr while none is loaded, and the lower-cased
// name of its file (empty when none).
TAI_Empire_Settings* AI_Empire_Settings();
const std::string& Loaded_AI_Empire_Settings_File();

// True when the file loaded without an error line or was loaded already.
bool Load_AI_Empire_Settings(const std::string& Name);
void Clear_AI_Empire_Settings();
