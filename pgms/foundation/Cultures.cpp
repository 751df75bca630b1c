/*
 * Reads culture records into the Cultures table and answers questions about one culture's
 * modifiers. Load_Cultures empties the table and runs the loader, whose Read_Record turns the keys
 * of Modifier_Keys into entries of two parallel lists. Total_For_Type scans those lists for a
 * kind, and Modifier_Text indexes them.
 */
#include "foundation/Cultures.h"

#include <memory>

#include "foundation/PathSettings.h"
#include "foundation/RacialTraits.h"
#include "foundation/TechAreas.h"

TRule_Table<TCulture_Settings> Cultures;

namespace {

struct TModifier_Key {
  const char* Key;
  uint8_t Kind;  // racial trait type
};

// In the order the modifiers are stored.
constexpr TModifier_Key Modifier_Keys[] = {
    {"Production", 24},   {"Research", 5},     {"Intelligence", 6}, {"Trade", 25}, {"Space Combat", 26},
    {"Ground Combat", 27}, {"Happiness", 13}, {"Maintenance", 8},  {"SY Rate", 7}, {"Repair", 28},
};

}  // namespace

int32_t TCulture_Settings::Total_For_Type(uint8_t Kind) const {
  // Summed unsigned because signed overflow is undefined: -5 is added as 4294967291 and casts back
  // to -5.
  uint32_t Total = 0;
  for (int32_t I = 1; I <= Modifier_Count(); ++I)
    if (Modifier_Kinds.Get(static_cast<uint16_t>(I)) == Kind)
      Total += static_cast<uint32_t>(Modifier_Percents.Get(I));
  return static_cast<int32_t>(Total);
}

std::string TCulture_Settings::Modifier_Text(int32_t I) const {
  if (I < 1 || I > Modifier_Count()) return "";
  const int32_t Percent = Modifier_Percents.Get(I);
  // Negative numbers bring their own sign from to_string.
  std::string Text = Percent > 0 ? "+" : "";
  Text += std::to_string(Percent) + "% to " + Trait_Type_Name(Modifier_Kinds.Get(static_cast<uint16_t>(I)));
  return Text;
}

void TCulture_Settings_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TCulture_Settings>();
  TCulture_Settings& Culture = *Created;
  // Stored before its fields are parsed, so a bad number still leaves this culture in the table
  // with what was read so far. Culture is bound first because Created gives the object up here.
  Cultures.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Set_Record_Name(Value);
    Culture.Name = Value;
  }
  if (Get_Field("Description", Value)) Culture.Description = Value;
  for (const TModifier_Key& Modifier : Modifier_Keys) {
    if (!Get_Field(Modifier.Key, Value)) continue;
    const int32_t Percent = Text_To_Integer(Value);
    // Skipping before both adds keeps the two lists in step.
    if (Percent == 0) continue;
    Culture.Modifier_Kinds.Add(Modifier.Kind);
    Culture.Modifier_Percents.Add(Percent);
  }
}

bool Load_Cultures() {
  Free_Cultures();
  TCulture_Settings_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Cultures_File, "Cultures.txt"));
  return Load_Data_File(Loader, "Culture Settings Errors: ");
}

void Free_Cultures() { Cultures.Clear(); }
