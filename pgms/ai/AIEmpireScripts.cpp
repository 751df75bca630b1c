/*
 * Reads a computer player's empire definition from a keyed data file and keeps it in one shared
 * holder. Load_AI_Empire_Settings hands that holder to the script loading code together with the
 * loader class, whose Read_Record puts a fresh settings object into it and fills that object field
 * by field. The rest of the program then reaches the result through AI_Empire_Settings(). The
 * trait and characteristic lists are kept per option set: the reader fills all three sets, and the
 * choice among them is made at each query from the current game options.
 */
#include "ai/AIEmpireScripts.h"

#include <algorithm>
#include <memory>

#include "ai/AIScriptReading.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/Cultures.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/RacialTraits.h"
#include "foundation/RuleTable.h"
#include "foundation/SectorTypes.h"

namespace {

// The function-local static is built on the first call, so the holder exists whenever another
// function here asks for it, whatever the start-up order of other globals.
TScript_Holder<TAI_Empire_Settings>& General_Holder() {
  static TScript_Holder<TAI_Empire_Settings> Holder;
  return Holder;
}

}  // namespace

// --- the definition ------------------------------------------------------------------------

size_t TAI_Empire_Settings::Set_Index(int32_t Set) {
  // The range check must come before the subtraction: set 0 would otherwise turn into a huge
  // size_t and index far outside the arrays. Sets 1, 2 and 3 give 0, 1 and 2.
  if (Set < 1 || Set > Race_Option_Set_Count) throw ERule_Table_Error(Set);
  return static_cast<size_t>(Set - 1);
}

// Worked out anew on each call, so a changed game option takes effect without reloading the file.
// Medium is option value 3 and gives set 2; a value outside 2 to 4 gives 0, which callers must
// test before Set_Index, since that throws on 0.
int32_t TAI_Empire_Settings::Chosen_Set() {
  // Racial points Low, Medium, High are option values 2, 3, 4.
  const int32_t Points = Game_Options().New_Player_Racial_Points;
  return Points >= 2 && Points <= 4 ? Points - 1 : 0;
}

// The pointer refers to a list inside this object, so it must not be used after the object is
// gone.
const TWordList* TAI_Empire_Settings::Get_Characteristic_Types() const {
  const int32_t Set = Chosen_Set();
  return Set == 0 ? nullptr : &Characteristic_Types[Set_Index(Set)];
}

const TWordList* TAI_Empire_Settings::Get_Characteristic_Amounts() const {
  const int32_t Set = Chosen_Set();
  return Set == 0 ? nullptr : &Characteristic_Amounts[Set_Index(Set)];
}

const TWordList* TAI_Empire_Settings::Get_Advanced_Traits() const {
  const int32_t Set = Chosen_Set();
  return Set == 0 ? nullptr : &Advanced_Traits[Set_Index(Set)];
}

void TAI_Empire_Settings::Add_Characteristic_Type(int32_t Set, uint16_t Value) {
  Characteristic_Types[Set_Index(Set)].Add(Value);
}

void TAI_Empire_Settings::Add_Characteristic_Amount(int32_t Set, uint16_t Value) {
  Characteristic_Amounts[Set_Index(Set)].Add(Value);
}

void TAI_Empire_Settings::Add_Advanced_Trait(int32_t Set, uint16_t Value) {
  Advanced_Traits[Set_Index(Set)].Add(Value);
}

// Unlike the Get_ functions, this one has no "none" result: a set outside 1 to 3 throws.
const TWordList& TAI_Empire_Settings::Characteristic_Types_Of(int32_t Set) const {
  return Characteristic_Types[Set_Index(Set)];
}

const TWordList& TAI_Empire_Settings::Characteristic_Amounts_Of(int32_t Set) const {
  return Characteristic_Amounts[Set_Index(Set)];
}

const TWordList& TAI_Empire_Settings::Advanced_Traits_Of(int32_t Set) const {
  return Advanced_Traits[Set_Index(Set)];
}

// --- the reader ----------------------------------------------------------------------------

void TAI_Empire_Settings_Loader::Read_Record(int32_t) {
  auto Created = std::make_unique<TAI_Empire_Settings>();
  TAI_Empire_Settings& S = *Created;
  // The new object enters the holder before its fields are read, and S stays valid because moving
  // the unique_ptr does not move the object. The previous definition is let go here, so pointers
  // from AI_Empire_Settings() must not be kept across a load.
  General_Holder().Contents = std::move(Created);

  std::string Value;
  if (Get_Field("Name", Value)) S.Name = Value;
  Set_Record_Name(S.Name);
  // Reads into a local string first, so a missing key leaves the field at its default.
  const auto Text = [this](const char* Key, std::string& Field) {
    std::string Read;
    if (Get_Field(Key, Read)) Field = Read;
  };
  Text("Description", S.Description);
  Text("Empire Name", S.Empire_Name);
  Text("Empire Type", S.Empire_Type);
  Text("Emperor Name", S.Emperor_Name);
  Text("Emperor Title", S.Emperor_Title);
  Text("Biological Description", S.Biological_Description);
  Text("Society Description", S.Society_Description);
  Text("General History Description", S.History_Description);
  Text("Demeanor", S.Demeanor);
  Text("Happiness Type", S.Happiness_Type);

  // While no cultures are loaded the name is neither looked up nor reported, and Culture_Number
  // stays 0.
  if (Get_Field("Culture", Value) && Culture_Count() > 0) {
    S.Culture_Number = Last_Number_Named(Value, Culture_Count(), [](int32_t K) { return Cultures[K].Name; });
    if (S.Culture_Number == 0) Report_Unknown_Value(Value, "Culture");
  }
  if (Get_Field("Planet Type", Value)) S.Planet_Type = Surface_From_Name(Value);
  if (Get_Field("Atmosphere", Value)) S.Atmosphere = Atmosphere_From_Name(Value);
  Text("Design Name File", S.Design_Name_File);

  // Keys carry the set number and then the entry number, both from 1; the second set's first type
  // is under "Race Opt 2 Characteristic 1 Type".
  for (int32_t Set = 1; Set <= TAI_Empire_Settings::Race_Option_Set_Count; ++Set) {
    const std::string P = "Race Opt " + std::to_string(Set) + " ";
    // Negative counts read nothing; each entry needs keys of its own.
    const int32_t Characteristics = Field_Word(*this, P + "Num Characteristics", 0);
    for (int32_t I = 1; I <= Characteristics; ++I) {
      const std::string Key = P + "Characteristic " + std::to_string(I);
      if (Get_Field(Key + " Type", Value)) {
        const uint16_t Type = Last_Number_Named(Value, Racial_Characteristic_Count, Racial_Characteristic_Name);
        // 0 means that no characteristic has this name; it is reported and never enters the list.
        if (Type != 0)
          S.Add_Characteristic_Type(Set, Type);
        else
          Report_Unknown_Value(Value, Key + " Type");
      }
      if (Get_Field(Key + " Amount", Value))
        S.Add_Characteristic_Amount(Set, Word_Of_Text(Value));
    }
    const int32_t Traits = Field_Word(*this, P + "Num Advanced Traits", 0);
    for (int32_t I = 1; I <= Traits; ++I) {
      const std::string Key = P + "Adv Trait " + std::to_string(I);
      // A missing entry is skipped without ending the loop: with a count of 3 and only traits 1
      // and 3 present, both are still read.
      if (!Get_Field(Key, Value)) continue;
      const uint16_t Trait =
          Last_Number_Named(Value, Racial_Trait_Count(), [](int32_t K) { return Racial_Traits[K].Name; });
      if (Trait != 0)
        S.Add_Advanced_Trait(Set, Trait);
      else
        Report_Unknown_Value(Value, Key);
    }
  }
}

// --- holder and loader ---------------------------------------------------------------------

TAI_Empire_Settings* AI_Empire_Settings() { return General_Holder().Contents.get(); }
const std::string& Loaded_AI_Empire_Settings_File() { return General_Holder().File; }

bool Load_AI_Empire_Settings(const std::string& Name) {
  // This one title is followed by the lower-cased name.
  return Load_Script_Once<TAI_Empire_Settings_Loader>(General_Holder(), Name, "Ai General Settings Errors: ", true);
}

void Clear_AI_Empire_Settings() { General_Holder().Clear(); }
