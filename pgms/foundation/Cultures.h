#pragma once
// Cultures (Cultures.txt): named sets of percentage modifiers an empire
// adopts. A modifier's kind is a racial trait type, so an empire's racial
// effects add the culture's percentage for a kind to what its traits give.
#include <cstdint>
#include <string>

#include "foundation/DataFileLoader.h"
#include "foundation/Lists.h"
#include "foundation/RuleTable.h"

class TCulture_Settings {
public:
  static constexpr int32_t Max_Modifiers = 10;

  TCulture_Settings() = default;
  TCulture_Settings(const TCulture_Settings&) = delete;
  TCulture_Settings& operator=(const TCulture_Settings&) = delete;

  int32_t Modifier_Count() const { return Modifier_Kinds.Count(); }
  // Sum of the percentages of the modifiers of that kind (wrapping at 32
  // bits); 0 when there is none.
  int32_t Total_For_Type(uint8_t Kind) const;
  // "+10% to Production", "-5% to Repair"; empty unless 1 <= I <= the
  // number of modifiers.
  std::string Modifier_Text(int32_t I) const;

  std::string Name;
  std::string Description;
  // Parallel, 1-based: entry I of both is modifier I. Only non-zero
  // percentages are stored, in key order.
  TbyteList Modifier_Kinds;         // racial trait type numbers
  TLongintList Modifier_Percents;   // signed percentages
};

extern TRule_Table<TCulture_Settings> Cultures;
// Empires refer to a culture by its index; 0 is none.
inline int32_t Culture_Count() { return Cultures.Count(); }

class TCulture_Settings_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// Empties the table, then loads data\Cultures.txt (mod first); shows the
// error lines titled "Culture Settings Errors: " and the path, and gives
// false when there are any. Cultures read before a problem stay loaded.
bool Load_Cultures();
void Free_Cultures();
