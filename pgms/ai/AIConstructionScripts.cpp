/*
 * Reads the four scripts that tell a computer player what to build and how to use its planets, and
 * keeps their records in program-wide lists. A Load function hands the file to a loader, whose
 * Read_Record takes one record at a time, puts a new object into the matching holder and then
 * fills it from the keys. Callers walk the lists by count and number through the accessor
 * functions. Vehicles, facilities and planet types go through Load_Script_Once, while the units
 * script is read afresh on every call and resets its reserve share, a separate global, along with
 * its records.
 */
#include "ai/AIConstructionScripts.h"

#include <algorithm>
#include <memory>

#include "ai/AIMind.h"
#include "ai/AIScriptReading.h"
#include "ai/AITables.h"
#include "ai/MinisterPasses.h"
#include "foundation/AbilityTypes.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/VehicleDesigns.h"
#include "platform/Files.h"

namespace {

// The holder is a static inside the function, so it is built at first use and does not depend on
// the order in which other files set up their globals. The loader, the accessors and the Clear
// function share this one object; the three holders below work the same way.
TScript_List_Holder<TAI_Construction_Vehicles>& Vehicles_Holder() {
  static TScript_List_Holder<TAI_Construction_Vehicles> Holder;
  return Holder;
}

TScript_List_Holder<TAI_Construction_Units>& Units_Holder() {
  static TScript_List_Holder<TAI_Construction_Units> Holder;
  return Holder;
}

TScript_List_Holder<TAI_Construction_Facilities>& Facilities_Holder() {
  static TScript_List_Holder<TAI_Construction_Facilities> Holder;
  return Holder;
}

TScript_List_Holder<TAI_Planet_Types>& Planet_Types_Holder() {
  static TScript_List_Holder<TAI_Planet_Types> Holder;
  return Holder;
}

// The "AI State" text, which from then on names the record in error lines
// (Unnamed until it is read).
std::string Read_AI_State(TData_File_Loader& Loader, const std::string& Unnamed) {
  // Set before the key is read, so that an error about "AI State" itself does not carry the name
  // of the record before it.
  Loader.Set_Record_Name(Unnamed);
  std::string Value;
  if (Loader.Get_Field("AI State", Value)) Loader.Set_Record_Name(Value);
  return Value;
}

}  // namespace

// --- vehicles ------------------------------------------------------------------------------

bool TAI_Construction_Vehicles::Matches_AI_State(int32_t State) const { return AI_State_Text_Matches(AI_State, State); }

// The record goes into the holder before its keys are read, so what was read stays even when a
// later key is bad. R is taken before the move because Created is empty afterwards; the object
// itself stays where it is on the heap.
void TAI_Construction_Vehicles_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TAI_Construction_Vehicles>();
  TAI_Construction_Vehicles& R = *Created;
  Vehicles_Holder().Records.Put_Last(Record_Number, std::move(Created));

  R.AI_State = Read_AI_State(*this, "Main");
  std::string Value;
  // This is the count the file claims, not the number of entries found; it sets how many "Entry N"
  // keys are asked for.
  R.Entry_Count = Field_Word(*this, "Num Queue Entries", 0);
  for (int32_t I = 1; I <= R.Entry_Count; ++I) {
    const std::string P = "Entry " + std::to_string(I);
    if (Get_Field(P + " Type", Value)) {
      // Name and type are added together, so the two lists stay the same length and one index
      // serves both.
      R.Entry_Names.push_back(Value);
      // An unknown design type buys nothing; it is no error.
      R.Entry_Types.Add(Value == "Colonizer" ? AI_Colonizer_Entry_Type
                                             : Last_Number_Named(Value, Design_Type_Count, Design_Type_Name));
    } else {
      // A missing type key is reported, while the two keys that follow may be absent without a
      // message.
      Report_Unknown_Value("", P + " Type");
    }
    if (Get_Field(P + " Planet Per Item", Value))
      R.Entry_Planets_Per_Item.Add(Word_Of_Text(Value));
    if (Get_Field(P + " Must Have At Least", Value))
      R.Entry_Must_Have.Add(Word_Of_Text(Value));
  }
}

// --- units ---------------------------------------------------------------------------------

void TAI_Construction_Units_Loader::Read_Record(int32_t Record_Number) {
  // The first record carries the reserve share and makes no list entry, hence the early return
  // before anything is created.
  if (Record_Number == 1) {
    AI_Unit_Reserve_Percent = Field_Integer(*this, "Percentage of Resources To Reserve For Unit Construction", 0);
    return;
  }
  auto Created = std::make_unique<TAI_Construction_Units>();
  TAI_Construction_Units& R = *Created;
  // Shifted by one for the leading record: record 2 of the file becomes record 1 of the list.
  Units_Holder().Records.Put_Last(Record_Number - 1, std::move(Created));

  // Drops the previous record's name, so an error met before "Colony Type" is read is not blamed
  // on the wrong record.
  Set_Record_Name("");
  std::string Value;
  if (Get_Field("Colony Type", Value)) {
    R.Colony_Types = Value;
    Set_Record_Name(Value);
  }
  R.Entry_Count = Field_Word(*this, "Num Queue Entries", 0);
  for (int32_t I = 1; I <= R.Entry_Count; ++I) {
    const std::string P = "Entry " + std::to_string(I);
    if (Get_Field(P + " Type", Value)) R.Entry_Names.push_back(Value);
    // The second argument caps the tonnage: 70000 in the file would be held to 65000, which still
    // fits a 16-bit word.
    if (Get_Field(P + " Maximum in kT", Value))
      R.Entry_Max_Tonnage.Add(Word_Of_Text(Value, AI_Unit_Max_Tonnage));
  }
}

// A plain substring search, so one record can serve several types: the text "Mining Colony,
// Farming Colony" is found for "farming colony". A type name that is part of a longer one matches
// the longer one too.
bool Find_AI_Construction_Units(const TAI_Construction_Units& Record, const std::string& Colony_Type) {
  // An empty name is found nowhere, not everywhere.
  const std::string Name = Lower_Case(Trim_Blanks(Colony_Type));
  return !Name.empty() && Lower_Case(Trim_Blanks(Record.Colony_Types)).find(Name) != std::string::npos;
}

// --- facilities ----------------------------------------------------------------------------

bool TAI_Construction_Facilities::Matches_AI_State(int32_t State) const { return AI_State_Text_Matches(AI_State, State); }

void TAI_Construction_Facilities_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TAI_Construction_Facilities>();
  TAI_Construction_Facilities& R = *Created;
  Facilities_Holder().Records.Put_Last(Record_Number, std::move(Created));

  R.AI_State = Read_AI_State(*this, "Main");
  std::string Value;
  // Without the key the type keeps its default 0, the same value that stands for "other".
  if (Get_Field("Construction Queue Type", Value)) R.Queue_Colony_Type = static_cast<uint16_t>(Find_Colony_Type(Value));
  R.Entry_Count = Field_Word(*this, "Num Queue Entries", 0);
  for (int32_t I = 1; I <= R.Entry_Count; ++I) {
    const std::string P = "Facility " + std::to_string(I);
    if (Get_Field(P + " Ability", Value)) {
      // An ability name that is not known gives 0; it is reported and left out of the list, unlike
      // an unknown design type, which the vehicles loader stores as 0.
      const uint16_t Ability = Ability_Type_From_Name(Value);
      if (Ability != 0)
        R.Entry_Abilities.Add(Ability);
      else
        Report_Unknown_Value(Value, P + " Ability");
    }
    if (Get_Field(P + " Amount", Value))
      R.Entry_Amounts.Add(Byte_Of_Text(Value));
  }
}

// --- planet types --------------------------------------------------------------------------

bool TAI_Planet_Types::Matches_AI_State(int32_t State) const { return AI_State_Text_Matches(AI_State, State); }

void TAI_Planet_Types_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TAI_Planet_Types>();
  TAI_Planet_Types& R = *Created;
  Planet_Types_Holder().Records.Put_Last(Record_Number, std::move(Created));

  R.AI_State = Read_AI_State(*this, "");
  std::string Value;
  if (Get_Field("Planet Type", Value)) R.Colony_Type = Find_Colony_Type(Value);
  R.Max_Per_System = Field_Integer(*this, "Max Per System", 0);
  R.Percent_Of_Colonies = Field_Integer(*this, "Percent Of Colonies", 0);
  // A missing key leaves the minimum size at 0 without a message; a size name that is present but
  // not found also gives 0, and that is reported.
  if (Get_Field("Minimum Planet Size for Type", Value)) {
    // Asteroid fields share size names with planets; only planets count.
    R.Min_Planet_Size = Find_Planet_Size(Value, 1);
    if (R.Min_Planet_Size == 0) Report_Unknown_Value(Value, "Minimum Planet Size for Type");
  }
  R.Mineral_Value = Field_Integer(*this, "Mineral Value", 0);
  R.Organics_Value = Field_Integer(*this, "Organics Value", 0);
  R.Radioactives_Value = Field_Integer(*this, "Radioactives Value", 0);
  R.Max_Total_In_Empire = Field_Integer(*this, "Maximum Total in Empire", 0);
}

// --- holders and loaders -------------------------------------------------------------------

int32_t AI_Construction_Vehicles_Count() { return Vehicles_Holder().Records.Count(); }
TAI_Construction_Vehicles* AI_Construction_Vehicles(int32_t I) { return Vehicles_Holder().Records.Find(I); }
int32_t AI_Construction_Units_Count() { return Units_Holder().Records.Count(); }
// The holder keeps ownership. The pointer must not be held across Load_AI_Construction_Units,
// which frees the records even when the same file is asked for again.
TAI_Construction_Units* AI_Construction_Units(int32_t I) { return Units_Holder().Records.Find(I); }
int32_t AI_Construction_Facilities_Count() { return Facilities_Holder().Records.Count(); }
TAI_Construction_Facilities* AI_Construction_Facilities(int32_t I) { return Facilities_Holder().Records.Find(I); }
int32_t AI_Planet_Types_Count() { return Planet_Types_Holder().Records.Count(); }
TAI_Planet_Types* AI_Planet_Types(int32_t I) { return Planet_Types_Holder().Records.Find(I); }
// These three return references into the holders, so the text seen through them changes when
// another file is loaded; copy it to compare before and after.
const std::string& Loaded_AI_Construction_Vehicles_File() { return Vehicles_Holder().File; }
const std::string& Loaded_AI_Construction_Facilities_File() { return Facilities_Holder().File; }
const std::string& Loaded_AI_Planet_Types_File() { return Planet_Types_Holder().File; }

bool Load_AI_Construction_Vehicles(const std::string& Name) {
  return Load_Script_Once<TAI_Construction_Vehicles_Loader>(Vehicles_Holder(), Name, "Ai Construction Vehicles Errors: ");
}

// The share and the records are cleared before the file is looked for. Otherwise an empire without
// a units file would go on buying from the list of the empire handled before it.
bool Load_AI_Construction_Units(const std::string& Name) {
  AI_Unit_Reserve_Percent = 0;
  Clear_AI_Construction_Units();
  const std::string File = Lower_Below_Program_Folder(Name);
  // An empire without a units file buys no units and hears nothing of it.
  if (!File_Exists(File)) return false;
  TAI_Construction_Units_Loader Loader(File);
  return Run_Script_Loader(Loader, "Ai Construction Units Errors: ", Name);
}

bool Load_AI_Construction_Facilities(const std::string& Name) {
  return Load_Script_Once<TAI_Construction_Facilities_Loader>(Facilities_Holder(), Name, "Ai Construction Facilities Errors: ");
}

bool Load_AI_Planet_Types(const std::string& Name) {
  return Load_Script_Once<TAI_Planet_Types_Loader>(Planet_Types_Holder(), Name, "Ai Planet Types Errors: ");
}

void Clear_AI_Construction_Vehicles() { Vehicles_Holder().Clear(); }
void Clear_AI_Construction_Units() { Units_Holder().Clear(); }
void Clear_AI_Construction_Facilities() { Facilities_Holder().Clear(); }
void Clear_AI_Planet_Types() { Planet_Types_Holder().Clear(); }
