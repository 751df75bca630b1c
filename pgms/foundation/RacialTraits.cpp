/*
 * Reads racial trait records into Racial_Traits and answers questions about them by trait number
 * or trait type number. Loading takes two passes: Read_Record stores a trait at once but keeps the
 * names of its required and restricted traits in Pending, and End_Load turns those names into
 * numbers when the table is complete. Begin_Load therefore has to come before the records and
 * End_Load after them. The type groupings and checksums work on the numbers stored by the load.
 */
#include "foundation/RacialTraits.h"

#include <memory>

#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/PathSettings.h"
#include "foundation/TechAreas.h"
#include "galaxy/SystemList.h"

TRule_Table<TRacial_Trait> Racial_Traits;

namespace {

// The index is the number stored in Trait_Type, and the two switch statements below use the same
// numbers, so a name inserted in the middle would shift the meaning of those after it. File text
// is compared letter for letter with these spellings.
const char* const Trait_Type_Names[] = {
    "",
    "Reproduction",
    "Mineral Production",
    "Organics Production",
    "Radioactives Production",
    "Research Production",
    "Intelligence Production",
    "SY Rate",
    "Maintenance Cost",
    "Supply Cost",
    "No Plagues",
    "Luck",
    "No Spaceports",
    "Population Happiness",
    "Vehicle Speed",
    "Galaxy Seen",
    "Planet Storage Space",
    "Planetary SY Rate",
    "Troops Bonus",
    "Fighter Bonus",
    "Ship Bonus",
    "Mineral Storage",
    "Organics Storage",
    "Radioactives Storage",
    "Production",
    "Trade",
    "Space Combat",
    "Ground Combat",
    "Repair",
    "Tech Area",
    "Tollerance",
    "Ship Attack",
    "Ship Defense",
    "Population Emotionless",
};
constexpr int32_t Trait_Type_Last = 33;

const char* const General_Type_Names[] = {"", "Advantage", "Disadvantage", "Neither"};
constexpr int32_t General_Type_Last = 3;

// The number 1..Last whose name equals Text exactly, else 0.
uint8_t Find_Name(const char* const* Names, int32_t Last, const std::string& Text) {
  // Starts at 1 because slot 0 is the blank entry and 0 also means no match; "Disadvantage" among
  // the general types gives 2.
  for (int32_t I = 1; I <= Last; ++I)
    if (Text == Names[I]) return static_cast<uint8_t>(I);
  return 0;
}

// The number of the last trait named Name, 0 when none is.
uint8_t Find_Trait(const std::string& Name) {
  // Searching from the end lets the later of two equal names win: if traits 3 and 7 share a name,
  // the result is 7. The loader's limit of 255 keeps the number within a byte.
  for (int32_t I = Racial_Trait_Count(); I >= 1; --I)
    if (Racial_Traits[I].Name == Name) return static_cast<uint8_t>(I);
  return 0;
}

uint8_t Resolve_Trait_Name(const std::string& Name) {
  // A blank or "None" is settled before the search, so even a trait named "None" could not be
  // required or restricted.
  if (Name.empty() || Name == "None") return 0;
  return Find_Trait(Name);
}

}  // namespace

std::string Trait_Type_Name(int32_t Type) {
  if (Type < 1 || Type > Trait_Type_Last) return "";
  return Trait_Type_Names[Type];
}

std::string Trait_General_Type_Name(int32_t Type) {
  if (Type < 1 || Type > General_Type_Last) return "";
  return General_Type_Names[Type];
}

bool Is_Planet_Trait_Type(int32_t Type) {
  // The cases are indexes into Trait_Type_Names, such as 16 for "Planet Storage Space". Types 11,
  // 15, 18, 19, 29 and 33 are in neither this list nor the ship list, and no type is in both.
  switch (Type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7:
    case 10: case 12: case 13: case 16: case 17:
    case 21: case 22: case 23: case 24: case 25:
    case 27: case 30:
      return true;
    default:
      return false;
  }
}

bool Is_Ship_Trait_Type(int32_t Type) {
  switch (Type) {
    case 8: case 9: case 14: case 20: case 26: case 28: case 31: case 32:
      return true;
    default:
      return false;
  }
}

bool Trait_Affects_Planets(int32_t Trait) {
  // Find gives null where the index operator would raise, so trait number 0, meaning none, simply
  // yields false.
  const TRacial_Trait* Found = Racial_Traits.Find(Trait);
  return Found && Is_Planet_Trait_Type(Found->Trait_Type);
}

bool Trait_Affects_Ships(int32_t Trait) {
  const TRacial_Trait* Found = Racial_Traits.Find(Trait);
  return Found && Is_Ship_Trait_Type(Found->Trait_Type);
}

int32_t Racial_Trait_Checksum(const TRacial_Trait& Trait) {
  // Unsigned arithmetic wraps by definition, while signed overflow would be undefined. A Cost of
  // -5 still lowers the sum by 5 after the cast. Name and Description are left out, so rewording
  // them does not change the checksum.
  uint32_t Sum = Trait.Number;
  Sum += Trait.Picture_Number;
  Sum += Trait.General_Type;
  Sum += static_cast<uint32_t>(Trait.Cost);
  Sum += Trait.Trait_Type;
  Sum += static_cast<uint32_t>(Trait.Value_1);
  Sum += static_cast<uint32_t>(Trait.Value_2);
  for (uint8_t Required : Trait.Required_Traits) Sum += Required;
  for (uint8_t Restricted : Trait.Restricted_Traits) Sum += Restricted;
  return static_cast<int32_t>(Sum);
}

int32_t Total_Racial_Trait_Checksum() {
  uint32_t Sum = 0;
  for (int32_t I = 1; I <= Racial_Trait_Count(); ++I)
    Sum += static_cast<uint32_t>(Racial_Trait_Checksum(Racial_Traits[I]));
  return static_cast<int32_t>(Sum);
}

void TRacial_Trait_Data_File_Loader::Begin_Load() { Pending.clear(); }

void TRacial_Trait_Data_File_Loader::Read_Record(int32_t Record_Number) {
  // Returns before the table is touched, so the first 255 traits stay. Only record 256 adds the
  // line: a file of 300 records reports once, not 45 times.
  if (Record_Number > TRacial_Trait::Max_Traits) {
    // A trait number is a byte: record 256 would become trait 0.
    if (Record_Number == TRacial_Trait::Max_Traits + 1)
      Add_Error("More than 255 racial traits: record " + std::to_string(Record_Number) +
                " and the records after it were not loaded.");
    return;
  }
  auto Created = std::make_unique<TRacial_Trait>();
  TRacial_Trait& Trait = *Created;
  Trait.Number = static_cast<uint8_t>(Record_Number);
  // Put_Last cuts the table to this length, so record 1 of a new load drops the traits of an
  // earlier one. Created is empty after the move, but the reference Trait stays valid because the
  // record itself does not move.
  Racial_Traits.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) Trait.Name = Value;
  if (Get_Field("Description", Value)) Trait.Description = Value;
  if (Get_Field("Pic Num", Value)) Trait.Picture_Number = static_cast<uint8_t>(Text_To_Integer(Value));
  if (Get_Field("General Type", Value)) {
    Trait.General_Type = Find_Name(General_Type_Names, General_Type_Last, Value);
    if (Trait.General_Type == 0) Report_Unknown_Value(Value, "General Type");
  }
  if (Get_Field("Cost", Value)) Trait.Cost = Text_To_Integer(Value);
  if (Get_Field("Trait Type", Value)) {
    Trait.Trait_Type = Find_Name(Trait_Type_Names, Trait_Type_Last, Value);
    if (Trait.Trait_Type == 0) Report_Unknown_Value(Value, "Trait Type");
  }
  if (Get_Field("Value 1", Value)) Trait.Value_1 = Text_To_Integer(Value);
  if (Get_Field("Value 2", Value)) Trait.Value_2 = Text_To_Integer(Value);

  // Names may point at traits further down the file: resolved at the end.
  TPending_Names Names;
  Names.Trait = Trait.Number;
  // K counts from 0 while the keys count from 1: "Required Trait 1" fills slot 0. A missing key
  // leaves the name empty, which later resolves to 0.
  for (size_t K = 0; K < 3; ++K)
    if (Get_Field("Required Trait " + std::to_string(K + 1), Value)) Names.Required[K] = Value;
  for (size_t K = 0; K < 3; ++K)
    if (Get_Field("Restricted Trait " + std::to_string(K + 1), Value)) Names.Restricted[K] = Value;
  Pending.push_back(std::move(Names));
}

void TRacial_Trait_Data_File_Loader::End_Load() {
  for (const TPending_Names& Names : Pending) {
    TRacial_Trait* Trait = Racial_Traits.Find(Names.Trait);
    if (!Trait) continue;
    // Every stored trait can be found by now, so trait 2 may name trait 9.
    for (size_t K = 0; K < 3; ++K) Trait->Required_Traits[K] = Resolve_Trait_Name(Names.Required[K]);
    for (size_t K = 0; K < 3; ++K) Trait->Restricted_Traits[K] = Resolve_Trait_Name(Names.Restricted[K]);
  }
  Pending.clear();
}

bool Load_Racial_Traits() {
  TRacial_Trait_Data_File_Loader Loader(
      Rule_Data_File_Path(&TPath_Settings::Get_Racial_Traits_File, "RacialTraits.txt"));
  return Load_Data_File(Loader, "Racial Trait Data File Errors: ");
}

void Free_Racial_Traits() { Racial_Traits.Clear(); }

void Apply_Galaxy_Seen_Trait(uint8_t Empire) {
  const TEmpire* Owner = Empires()[Empire];
  // An empire number without an empire is passed over. Race_Traits is followed without a test, so
  // an existing empire must have it set before this call.
  if (!Owner || !Owner->Race_Traits->Has_Galaxy_Seen()) return;
  System_List().Reveal_Systems(0, Empire);
}
