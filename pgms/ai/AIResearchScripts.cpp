/*
 * Loads two AI script files into process-wide record lists and gives design types the logic that
 * narrows components and hulls for a player. A load clears the list, then a loader's Read_Record
 * stores each new record before filling it from named fields, reporting names it can't resolve.
 * The design records also carry work fields: Set_Best_Components must run before
 * Build_Candidate_Components, which filters those entries by the record's abilities.
 * Build_Candidate_Hulls and Choose_Weapons check the player's research directly. Because the
 * records are shared, a later build for another player overwrites the earlier results.
 */
#include "ai/AIResearchScripts.h"

#include <algorithm>

#include "ai/AIMind.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/EmpireResearch.h"
#include "foundation/AbilityTypes.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/RuleTable.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"

namespace {

// Records numbered from 1 in file order.
template <class T>
struct TRecord_List_Holder {
  TRule_Table<T> Records;
  std::string File;  // lower-cased name of the file read last

  // The file name goes together with the records, so a later load by the same name reads the file
  // again instead of taking the list as current.
  void Clear() {
    Records.Clear();
    File.clear();
  }
};

// The function-local static is built on first use, so callers don't depend on the initialization
// order of globals in other source files.
TRecord_List_Holder<TAI_Research>& Research_Holder() {
  static TRecord_List_Holder<TAI_Research> Holder;
  return Holder;
}

TRecord_List_Holder<TAI_Design_Type_Creation>& Design_Creation_Holder() {
  static TRecord_List_Holder<TAI_Design_Type_Creation> Holder;
  return Holder;
}

// Ability types that call for a hull with a share of fighter bays, colony
// modules or cargo.
constexpr uint16_t Ability_Launch_Fighters = 32;
constexpr uint16_t Ability_Cargo_Storage = 30;
// Three consecutive ability types, 97, 98 and 99, count alike; Hull_Allowed needs a yes or no, not
// which of them it is.
bool Is_Colony_Module_Ability(uint16_t Ability) { return Ability >= 97 && Ability <= 99; }

}  // namespace

// --- research ------------------------------------------------------------------------------

void TAI_Research_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TAI_Research>();
  // The reference stays usable after the move below, because moving a unique_ptr hands over
  // ownership without changing the object's address.
  TAI_Research& R = *Created;
  Research_Holder().Records.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  // Reset first, so that a record lacking the name field doesn't carry the preceding record's
  // name.
  Set_Record_Name("");
  if (Get_Field("Tech Area Name", Value)) {
    Set_Record_Name(Value);
    R.Tech_Area = Find_Tech_Area(Value);
    // An unknown area is reported, but the record stays in the list with Tech_Area 0, so later
    // records keep their numbers.
    if (R.Tech_Area == 0) Report_Unknown_Value(Value, "Tech Area Name");
  }
  if (Get_Field("AI State", Value)) R.AI_State = Value;
  R.Tech_Level = Field_Integer(*this, "Tech Area Level", 0);
  R.Min_Percent = Field_Integer(*this, "Tech Area Min Percent", 0);
}

// --- design creation -----------------------------------------------------------------------

void TAI_Design_Type_Creation::Set_Best_Components(const std::array<uint16_t, 169>& Components) {
  // Index 0 and the two weapon entries, 169 and 170, are left as they were; Choose_Weapons sets
  // the latter on its own.
  for (int32_t T = 1; T <= Max_Ability_Type; ++T) Best_Components[static_cast<size_t>(T)] = Components[static_cast<size_t>(T)];
}

bool TAI_Design_Type_Creation::Weapon_Of_Families(const TShip_Component& Component,
                                                  const std::array<uint16_t, AI_Weapon_Family_Picks>& Families) const {
  // Both tests come before the family lookup, since Weapon may be null and is dereferenced on the
  // next line.
  if (Component.Weapon_Type == 0 || !Component.Weapon) return false;
  return std::find(Families.begin(), Families.end(), Component.Weapon->Weapon_Family) != Families.end();
}

bool TAI_Design_Type_Creation::Component_Relevant(const TShip_Component& Component) const {
  // Ability 0 means an unset script entry, so it is rejected here and can't make a component
  // relevant.
  const auto Has = [&Component](uint16_t Ability) { return Ability != 0 && Component.Abilities.Has_Ability(Ability); };
  if (Has(Majority_Ability) || Has(Secondary_Ability)) return true;
  // The weapon marker 9999 isn't a real ability type, so weapons are recognised by their family
  // being among the picks.
  if (Majority_Ability == AI_Weapon_Ability && Weapon_Of_Families(Component, Majority_Weapon_Families)) return true;
  if (Secondary_Ability == AI_Weapon_Ability && Weapon_Of_Families(Component, Secondary_Weapon_Families)) return true;
  if (std::any_of(Must_Have_Abilities.begin(), Must_Have_Abilities.end(), Has)) return true;
  return std::any_of(Misc_Abilities.begin(), Misc_Abilities.end(), Has);
}

void TAI_Design_Type_Creation::Build_Candidate_Components() {
  Candidate_Components.Clear();
  for (int32_t T = 1; T <= Max_Ability_Type; ++T) {
    // Only the per-ability entries are scanned, so the weapons picked into 169 and 170 don't enter
    // the candidates by this route.
    const uint16_t Number = Best_Components[static_cast<size_t>(T)];
    if (Number == 0) continue;
    const TShip_Component* Component = Ship_Components.Find(Number);
    if (Component && Component_Relevant(*Component)) Candidate_Components.Add(Number);
  }
}

bool TAI_Design_Type_Creation::Hull_Allowed(const TVehicle_Size& Hull) const {
  if (Hull.Vehicle_Type != Vehicle_Type) return false;
  // Both limits are inclusive. A record without a maximum keeps 0, which rules out hulls of any
  // positive tonnage.
  if (Hull.Tonnage < Min_Tonnage || Hull.Tonnage > Max_Tonnage) return false;
  const TSize_Requirements& Rules = Hull.Size_Requirements;
  // The hull's engine limit is compared directly with the script's minimum speed: a minimum of 5
  // rejects a hull that takes at most 4 engines.
  if (Rules.Max_Engines < Minimum_Speed) return false;
  // A hull built around fighter bays, colony modules or cargo suits only the
  // design type made for that, and such a type needs such a hull.
  if ((Rules.Pct_Fighter_Bays > 0) != (Majority_Ability == Ability_Launch_Fighters)) return false;
  // Comparing two yes/no values rejects a mismatch either way. In the cargo test below, a hull
  // with 20 percent cargo passes for majority ability 30 and fails for 32, and a hull with no
  // cargo share fails for 30.
  if ((Rules.Pct_Colony_Mods > 0) != Is_Colony_Module_Ability(Majority_Ability)) return false;
  if ((Rules.Pct_Cargo > 0) != (Majority_Ability == Ability_Cargo_Storage)) return false;
  if (const TAI_Settings* Settings = AI_Settings())
    for (int32_t N = 0; N < TAI_Settings::Tonnage_Cap_Count; ++N) {
      // Each cap applies on its own, and a hull must pass all those still running. With amount 400
      // and 50 turns, Until is 24050: a 500-ton hull is refused at date 24049 and passes this cap
      // at 24050. An amount of 0 or less means no cap.
      const int32_t Amount = Settings->Max_Tonnage_Amount[static_cast<size_t>(N)];
      // The sum is made in 64 bits so that a very large turn count from the settings can't
      // overflow.
      const int64_t Until = 24000 + static_cast<int64_t>(Settings->Max_Tonnage_Num_Turns[static_cast<size_t>(N)]);
      if (Amount > 0 && Game_Date < Until && Hull.Tonnage > Amount) return false;
    }
  return true;
}

void TAI_Design_Type_Creation::Build_Candidate_Hulls(uint8_t Player) {
  Candidate_Hulls.Clear();
  for (int32_t H = 1; H <= Vehicle_Size_Count(); ++H) {
    const TVehicle_Size& Hull = Vehicle_Sizes[H];
    if (Research_Meets_Requirements(Player, Hull.Requirements) && Hull_Allowed(Hull))
      Candidate_Hulls.Add(static_cast<uint16_t>(H));
  }
}

uint16_t TAI_Design_Type_Creation::Best_Weapon_Of_Family(uint8_t Player, int32_t Family) {
  uint16_t Best = 0;
  // Starting below zero lets a weapon whose total level is 0 still be chosen.
  int32_t Best_Level = -1;
  // The upper bound of 65535 keeps the component number within the 16-bit result.
  for (int32_t C = 1; C <= Ship_Component_Count() && C <= 65535; ++C) {
    const TShip_Component& Component = Ship_Components[C];
    if (Component.Weapon_Type == 0 || !Component.Weapon || Component.Weapon->Weapon_Family != Family) continue;
    if (!Research_Meets_Requirements(Player, Component.Requirements)) continue;
    const int32_t Level = Component.Requirements.Get_Total_Level();
    // With levels 3, 5 and 5 in component order, the third weapon wins, because an equal level
    // replaces the earlier one.
    if (Level >= Best_Level) {
      Best = static_cast<uint16_t>(C);
      Best_Level = Level;
    }
  }
  return Best;
}

void TAI_Design_Type_Creation::Choose_Weapons(uint8_t Player) {
  const auto First_Yielding = [Player](const std::array<uint16_t, AI_Weapon_Family_Picks>& Families) -> uint16_t {
    // Picks are in order of preference, not compared by level. With picks 4 and 7, family 7 is
    // consulted only if no weapon of family 4 is researched, even when 7 has a higher-level
    // weapon.
    for (uint16_t Family : Families)
      if (Family != 0)
        if (const uint16_t Weapon = Best_Weapon_Of_Family(Player, Family)) return Weapon;
    return 0;
  };
  // Both entries are zeroed first, so a choice from an earlier call doesn't survive when the
  // ability isn't a weapon or no family yields one.
  Best_Components[Best_Majority_Weapon] = 0;
  Best_Components[Best_Secondary_Weapon] = 0;
  if (Majority_Ability == AI_Weapon_Ability) Best_Components[Best_Majority_Weapon] = First_Yielding(Majority_Weapon_Families);
  if (Secondary_Ability == AI_Weapon_Ability)
    Best_Components[Best_Secondary_Weapon] = First_Yielding(Secondary_Weapon_Families);
}

TAI_Design_Creation_Loader::TAI_Design_Creation_Loader(const std::string& File_Name, uint8_t Player)
    : TData_File_Loader(File_Name), Player(Player) {}

// "Weapon" stands for any weapon; otherwise an ability type by exact name,
// 0 (and, when Report, the bad-value error) for none.
uint16_t TAI_Design_Creation_Loader::Ability_By_Name(const std::string& Key, bool Report) {
  std::string Value;
  // A missing field gives 0 without a report, whatever Report says; only a name that is present
  // but unknown can be reported.
  if (!Get_Field(Key, Value)) return 0;
  if (Value == "Weapon") return AI_Weapon_Ability;
  const uint16_t Type = Ability_Type_From_Name(Value);
  if (Type == 0 && Report) Report_Unknown_Value(Value, Key);
  return Type;
}

void TAI_Design_Creation_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TAI_Design_Type_Creation>();
  TAI_Design_Type_Creation& D = *Created;
  Design_Creation_Holder().Records.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  Set_Record_Name("");
  if (Get_Field("Name", Value)) {
    D.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Design Type", Value)) {
    D.Design_Type = Last_Number_Named(Value, Design_Type_Count, [](int32_t K) { return Design_Type_Name(K); });
    if (D.Design_Type == 0) Report_Unknown_Value(Value, "Design Type");
  }
  if (Get_Field("Vehicle Type", Value)) {
    D.Vehicle_Type = Last_Number_Named(Value, Vehicle_Type_Weapon_Platform,
                                       [](int32_t K) { return Get_Vehicle_Type_Name(K); });
    if (D.Vehicle_Type == 0) Report_Unknown_Value(Value, "Vehicle Type");
  }
  if (Get_Field("Default Strategy", Value)) {
    const TEmpire_Stratagem_List* List = Empire_Stratagems(Player);
    // A player without a stratagem list gets a count of 0, leaving no numbers to look up, so the
    // lambda has no reason to touch the null pointer.
    const int32_t Count = List ? List->Count() : 0;
    const auto Named = [List, Count](const std::string& Name) {
      return Last_Number_Named(Name, Count, [List](int32_t K) { return List->Get(K)->Get_Name(); });
    };
    // The name is tried as written first, so a stratagem really called "Ram" takes precedence over
    // the fallback.
    D.Default_Strategy = Named(Value);
    // Older scripts call the ramming stratagem "Ram".
    if (D.Default_Strategy == 0 && Value == "Ram") D.Default_Strategy = Named("Kamikaze");
    if (D.Default_Strategy == 0) Report_Unknown_Value(Value, "Default Strategy");
  }
  D.Min_Tonnage = Field_Integer(*this, "Size Minimum Tonnage", 0);
  D.Max_Tonnage = Field_Integer(*this, "Size Maximum Tonnage", 0);
  D.Must_Have_Count = Field_Count(*this, "Num Must Have At Least 1 Ability");
  // Sized and zero-filled before the loop writes by index. Script keys count from 1 and slots from
  // 0, so "Must Have Ability 1" lands in slot 0.
  D.Must_Have_Abilities.assign(static_cast<size_t>(D.Must_Have_Count), 0);
  for (int32_t I = 1; I <= D.Must_Have_Count; ++I)
    D.Must_Have_Abilities[static_cast<size_t>(I - 1)] = Ability_By_Name("Must Have Ability " + std::to_string(I), true);
  D.Minimum_Speed = Field_Integer(*this, "Minimum Speed", 0);
  D.Desired_Speed = Field_Integer(*this, "Desired Speed", 0);
  for (int32_t I = 1; I <= AI_Weapon_Family_Picks; ++I)
    D.Majority_Weapon_Families[static_cast<size_t>(I - 1)] =
        static_cast<uint16_t>(Field_Integer(*this, "Majority Weapon Family Pick " + std::to_string(I), 0));
  for (int32_t I = 1; I <= AI_Weapon_Family_Picks; ++I)
    D.Secondary_Weapon_Families[static_cast<size_t>(I - 1)] =
        static_cast<uint16_t>(Field_Integer(*this, "Secondary Weapon Family Pick " + std::to_string(I), 0));
  D.Shield_Spaces_Per_One = Field_Integer(*this, "Shields Spaces Per One", 0);
  D.Armor_Spaces_Per_One = Field_Integer(*this, "Armor Spaces Per One", 0);
  D.Majority_Spaces_Per_One = Field_Integer(*this, "Majority Comp Spaces Per One", 0);
  // Unlike the must-have abilities, an unknown name here and for the secondary ability leaves 0
  // with no error line.
  D.Majority_Ability = Ability_By_Name("Majority Comp Ability", false);
  D.Secondary_Spaces_Per_One = Field_Integer(*this, "Secondary Comp Spaces Per One", 0);
  D.Secondary_Ability = Ability_By_Name("Secondary Comp Ability", false);
  D.Misc_Count = Field_Count(*this, "Num Misc Abilities");
  D.Misc_Abilities.assign(static_cast<size_t>(D.Misc_Count), 0);
  D.Misc_Spaces_Per_One.assign(static_cast<size_t>(D.Misc_Count), 0);
  for (int32_t I = 1; I <= D.Misc_Count; ++I) {
    const std::string Key = "Misc Ability " + std::to_string(I);
    if (Get_Field(Key + " Name", Value)) {
      const uint16_t Type = Ability_Type_From_Name(Value);
      if (Type == 0) Report_Unknown_Value(Value, Key + " Name");
      D.Misc_Abilities[static_cast<size_t>(I - 1)] = Type;
    }
    // Read even when the name is missing or unknown, so both lists stay aligned: "Misc Ability 2
    // Name" and "Misc Ability 2 Spaces Per One" both fill slot 1.
    D.Misc_Spaces_Per_One[static_cast<size_t>(I - 1)] = Field_Integer(*this, Key + " Spaces Per One", 0);
  }
}

// --- holders and loaders -------------------------------------------------------------------

int32_t AI_Research_Count() { return Research_Holder().Records.Count(); }
// The reference leads into the shared list, so don't hold it across a load or a clear.
TAI_Research& AI_Research(int32_t Index) { return Research_Holder().Records[Index]; }
int32_t AI_Design_Creation_Count() { return Design_Creation_Holder().Records.Count(); }
TAI_Design_Type_Creation& AI_Design_Creation(int32_t Index) { return Design_Creation_Holder().Records[Index]; }
const std::string& Loaded_AI_Research_File() { return Research_Holder().File; }

bool Load_AI_Research(const std::string& Name) {
  auto& Holder = Research_Holder();
  const std::string File = Lower_Below_Program_Folder(Name);
  // The count test means a file that gave no records is read again at the next call, while one
  // that gave some counts as loaded even if it had errors.
  if (Holder.Records.Count() > 0 && Holder.File == File) return true;
  Holder.Clear();
  // Must follow Clear, which empties the name. It is set before reading, so the name is remembered
  // even when the read reports errors.
  Holder.File = File;
  TAI_Research_Loader Loader(File);
  return Run_Script_Loader(Loader, "Errors in Ai Research: ", File);
}

bool Load_AI_Design_Creation(const std::string& Name, uint8_t Player) {
  auto& Holder = Design_Creation_Holder();
  // Cleared on each call, because Default_Strategy holds numbers from one player's list. The list
  // therefore serves only the player loaded last, and work fields built on the old records are
  // gone.
  Holder.Clear();
  const std::string File = Lower_Below_Program_Folder(Name);
  TAI_Design_Creation_Loader Loader(File, Player);
  return Run_Script_Loader(Loader, "Ai Design Creation Errors: ", Name);
}

void Clear_AI_Research() { Research_Holder().Clear(); }
void Clear_AI_Design_Creation() { Design_Creation_Holder().Clear(); }
