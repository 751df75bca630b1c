/*
 * Holds the table of happiness types and fills it from a rule data file. Load_Happiness_Types
 * builds a loader for the configured path and hands it to Load_Data_File; Read_Record then turns
 * one record into one table entry. Event numbers tie the parts together: the same number picks a
 * name, a file key and a slot in Event_Values, and Treaty_Happiness_Event translates treaty types
 * into those numbers.
 */
#include "foundation/HappinessTypes.h"

#include <memory>

#include "foundation/PathSettings.h"

TRule_Table<THappiness_Type> Happiness_Types;

namespace {

// Indexed directly by event number, so slot 0 is a blank filler and the order must match the event
// constants in the header. The texts are also the keys looked up in the data file, so rewording
// one stops its value from being read. A missing entry would leave a null pointer at the end,
// which std::string cannot be built from.
constexpr const char* Event_Names[Happiness_Event_Count + 1] = {
    "",
    "Homeworld Lost",
    "Any Planet Lost",
    "Any Planet Colonized",
    "Any Our Planet Captured",
    "Any Enemy Planet Captured",
    "Any Ship Lost",
    "Any Ship Constructed",
    "New Treaty War",
    "New Treaty Non Intercourse",
    "New Treaty None",
    "New Treaty Non Aggression",
    "New Treaty Subjugated (Sub)",
    "New Treaty Protectorate (Sub)",
    "New Treaty Subjugated (Dom)",
    "New Treaty Protectorate (Dom)",
    "New Treaty Trade",
    "New Treaty Trade and Research",
    "New Treaty Military Alliance",
    "New Treaty Partnership",
    "Battle in System - Win",
    "Battle in System - Loss",
    "Battle in System - Stalemate",
    "Battle in Sector - Win",
    "Battle in Sector - Loss",
    "Battle in Sector - Stalemate",
    "Enemy Ship in System",
    "Enemy Ship in Sector",
    "Our Ship in Sector",
    "Our Ship in System",
    "Enemy Troops on Planet",
    "Our Troops on Planet",
    "1M Population Killed",
    "Ship Lost in System",
    "Ship Constructed",
    "Facility Constructed",
    "Planet Plagued",
    "Natural Decrease",
    "Natural Decrease for Other Races",
};

}  // namespace

int32_t THappiness_Type::Get_Event_Value(int32_t Event) const {
  if (Event < 1 || Event > Happiness_Event_Count) return 0;
  return Event_Values[static_cast<size_t>(Event)];
}

std::string Happiness_Event_Name(int32_t Event) {
  if (Event < 1 || Event > Happiness_Event_Count) return "";
  return Event_Names[Event];
}

// Only types 6 and 7 differ by side: type 6 gives 14 for the dominant party and 12 for the other.
// Type 3 has no case and gives 0.
uint8_t Treaty_Happiness_Event(int32_t Treaty_Type, bool Dominant) {
  switch (Treaty_Type) {
    case 1: return 8;
    case 2: return 9;
    case 4: return 10;
    case 5: return 11;
    case 6: return Dominant ? 14 : 12;
    case 7: return Dominant ? 15 : 13;
    case 8: return 16;
    case 9: return 17;
    case 10: return 18;
    case 11: return 19;
    default: return 0;
  }
}

void THappiness_Types_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<THappiness_Type>();
  THappiness_Type& Type = *Created;
  Type.Number = Record_Number;
  // The table takes ownership before the fields are read, so the rest of the method fills the
  // entry through the reference, not through the moved-from pointer.
  Happiness_Types.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Type.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Description", Value)) Type.Description = Value;
  if (Get_Field("Max Positive Anger Change", Value)) Type.Max_Positive_Anger_Change = Text_To_Integer(Value);
  if (Get_Field("Max Negative Anger Change", Value)) Type.Max_Negative_Anger_Change = Text_To_Integer(Value);
  // An event whose key is absent keeps its initial 0, so it causes no change of anger.
  for (int32_t Event = 1; Event <= Happiness_Event_Count; ++Event)
    if (Get_Field(Event_Names[Event], Value)) Type.Event_Values[static_cast<size_t>(Event)] = Text_To_Integer(Value);
}

bool Load_Happiness_Types() {
  THappiness_Types_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Happiness_File, "Happiness.txt"));
  return Load_Data_File(Loader, "Happiness File Errors: ");
}

void Free_Happiness_Types() { Happiness_Types.Clear(); }
