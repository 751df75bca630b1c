/*
 * Keeps the catalogue of ship components, reads it from the data file and works out a component's
 * values with or without a mount. Read_Record stores a component and fills it in, calling
 * Read_Weapon when the weapon type is not 0, so a component without a weapon has no
 * TWeapon_Properties. Texts from the file are turned into codes or bit sets through the tables at
 * the top. Mounts are not applied at load time: the getters look them up in Component_Enhancements
 * on each call and leave the stored base values unchanged. Two checksum methods condense a
 * component and its weapon into one number.
 */
#include "foundation/ShipComponents.h"

#include <algorithm>
#include <cstdio>

#include "foundation/CompEnhancements.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"

TRule_Table<TShip_Component> Ship_Components;

namespace {

// An entry's position in Vehicle_Type_Codes is the code a component stores. Word is what the data
// file must contain, Display is what the description getter returns.
struct TVehicle_Type_Code_Entry {
  const char* Word;
  const char* Display;
  uint16_t Types;  // bit t for vehicle type t, 1..8
};

// Turns a list of numbers into a bit set with bit T for number T, so {1, 2} gives 2 + 4 = 6. Bit 0
// stays unused because the numbers start at 1, and type 8 needs bit 8, which is why a byte would
// be too small. The weapon target flags use it too.
constexpr uint16_t Types_Of(std::initializer_list<int> Types) {
  uint16_t Bits = 0;
  for (int T : Types) Bits = static_cast<uint16_t>(Bits | (1u << T));
  return Bits;
}

// Components keep the index, and it goes into their checksum, so inserting or reordering entries
// changes the meaning of stored codes. Entry 0 allows no vehicle type.
const TVehicle_Type_Code_Entry Vehicle_Type_Codes[] = {
    {"None", "None", 0},
    {"Ship", "Ship", Types_Of({1})},
    {"Base", "Base", Types_Of({2})},
    {"Fighter", "Fighter", Types_Of({3})},
    {"Satellite", "Satellite", Types_Of({4})},
    {"Mine", "Mine", Types_Of({5})},
    {"Troop", "Troop", Types_Of({6})},
    {"Drone", "Drone", Types_Of({7})},
    {"WeapPlatform", "Weapon Platform", Types_Of({8})},
    {"Ship\\Base", "Ship\\Base", Types_Of({1, 2})},
    {"Ftr\\Trp", "Fighter\\Troop", Types_Of({3, 6})},
    {"Ship\\Base\\Sat\\WeapPlat\\Drone", "Ship\\Base\\Sat\\WP\\Drone", Types_Of({1, 2, 4, 7, 8})},
    {"Ship\\Base\\Sat\\Drone", "Ship\\Base\\Sat\\Drone", Types_Of({1, 2, 4, 7})},
    {"Ship\\Base\\Sat", "Ship\\Base\\Sat", Types_Of({1, 2, 4})},
    {"Ship\\Base\\Drone", "Ship\\Base\\Drone", Types_Of({1, 2, 7})},
    {"All", "All", Types_Of({1, 2, 3, 4, 5, 6, 7, 8})},
};
// The last valid index, not the number of entries: the table has 16, from 0 to 15.
constexpr int32_t Vehicle_Type_Code_Count = 15;

// The index is the restriction code, and a limit of N per vehicle sits at N + 1: "One Per Vehicle"
// is 2 and "Ten Per Vehicle" is 11. Code 0 is left for a text that was not recognised.
const char* const Restriction_Names[] = {
    "",                "None",              "One Per Vehicle",   "Two Per Vehicle",  "Three Per Vehicle",
    "Four Per Vehicle", "Five Per Vehicle", "Six Per Vehicle",   "Seven Per Vehicle", "Eight Per Vehicle",
    "Nine Per Vehicle", "Ten Per Vehicle",
};
constexpr int32_t Restriction_Count = 11;

const char* const Display_Type_Names[] = {"", "None", "Beam", "Torp", "Seeker"};
constexpr int32_t Display_Type_Count = 4;

// Unlike a vehicle type code, the position of an entry is not kept: Read_Weapon copies the flags
// and the description into the weapon, so the order here is free.
struct TWeapon_Target_Entry {
  const char* Word;
  uint16_t Flags;  // bit f for target flag f, 1..6
  const char* Description;
};

const TWeapon_Target_Entry Weapon_Targets[] = {
    {"All", Types_Of({1, 2, 3, 4, 5, 6}), "All"},
    {"Ships", Types_Of({1}), "Ships"},
    {"Planets", Types_Of({2}), "Planets"},
    {"Ships\\Planets", Types_Of({1, 2}), "Ships\\Planets"},
    {"Ships\\Planets\\Ftr\\Sat\\Drone", Types_Of({1, 2, 4, 5, 6}), "All But Seekers"},
    {"Seekers", Types_Of({3}), "Seekers"},
    {"Ftr\\Sat\\Seekers\\Drone", Types_Of({3, 4, 5, 6}), "Ftr\\Sat\\Seekers\\Drone"},
    {"Ships\\Sat", Types_Of({1, 5}), "Ships\\Satellites"},
    {"Fighters", Types_Of({4}), "Fighters"},
    {"Satellites", Types_Of({5}), "Satellites"},
    {"Drones", Types_Of({6}), "Drones"},
    {"Ships\\Planets\\Sat", Types_Of({1, 2, 5}), "Ships\\Planets\\Sat"},
    {"Ships\\Planets\\Sat\\Drone", Types_Of({1, 2, 5, 6}), "Ships\\Planets\\Sat\\Drone"},
};

// Words of the two override keys, vehicle types 1..8 and target flags 1..6.
const char* const Vehicle_Override_Words[] = {"",      "ship",  "base",  "fighter",     "satellite",
                                              "mine",  "troop", "drone", "weapplatform"};
// Must be in lower case, because the field text is lowered before the search. The words are looked
// for as substrings, so "Ships, Drones" sets flags 1 and 6, while "Drone" sets none.
const char* const Target_Override_Words[] = {"", "ships", "planets", "seekers", "fighters", "satellites", "drones"};

// Holds a scaled value at the limits where a plain cast would wrap: 70000 becomes 65535 instead of
// 4464, and -5 becomes 0.
uint16_t Clamp_To_Word(int32_t Value) { return static_cast<uint16_t>(std::clamp<int32_t>(Value, 0, 65535)); }

}  // namespace

// --- names ---------------------------------------------------------------------------

std::string Get_Vehicle_Type_Code(int32_t Code) {
  // The count is itself a valid index, hence the <=. Code 0 gives "None" here, whereas the
  // restriction and display type names below start at 1.
  return Code >= 0 && Code <= Vehicle_Type_Code_Count ? Vehicle_Type_Codes[Code].Word : "";
}

std::string Get_Vehicle_Type_Code_Description(int32_t Code) {
  return Code >= 0 && Code <= Vehicle_Type_Code_Count ? Vehicle_Type_Codes[Code].Display : "";
}

std::string Get_Component_Restriction_Name(int32_t Restriction) {
  return Restriction >= 1 && Restriction <= Restriction_Count ? Restriction_Names[Restriction] : "";
}

std::string Get_Weapon_Display_Type_Name(int32_t Display_Type) {
  return Display_Type >= 1 && Display_Type <= Display_Type_Count ? Display_Type_Names[Display_Type] : "";
}

// --- TWeapon_Properties ----------------------------------------------------------------

void TWeapon_Properties::Clear_Target_Override() {
  // Drops the targets taken from the Weapon Target field as well, since both sources write to the
  // same array. Until Set_Target_Allowed is called again, the weapon has no allowed target.
  Target_Allowed.fill(false);
  Target_Description.clear();
}

void TWeapon_Properties::Set_Target_Allowed(int32_t Flag) {
  // A flag outside 1 to 6 is ignored, which keeps the index within the array.
  if (Flag >= 1 && Flag <= 6) Target_Allowed[static_cast<size_t>(Flag)] = true;
}

bool TWeapon_Properties::Is_Target_Allowed(int32_t Flag) const {
  return Flag >= 1 && Flag <= 6 && Target_Allowed[static_cast<size_t>(Flag)];
}

uint8_t TWeapon_Properties::Get_Target_Mask() const {
  uint8_t Mask = 0;
  // Flag f lands on bit f - 1 here, one lower than in the Weapon_Targets table. Flags 1 and 5 give
  // 1 + 16 = 17, and the full set gives 63, which fits the byte.
  for (int32_t Flag = 1; Flag <= 6; ++Flag)
    if (Target_Allowed[static_cast<size_t>(Flag)]) Mask = static_cast<uint8_t>(Mask | (1u << (Flag - 1)));
  return Mask;
}

// Reads numbers separated by single spaces, the first one for range 1: "30 20 10" fills ranges 1
// to 3 and leaves the rest at 0. The parse ends quietly at the first piece that Text_To_Integer
// refuses, and the ranges stored before it keep their values.
void TWeapon_Properties::Parse_Damage_At_Range(const std::string& Text) {
  Damage_At_Range.fill(0);
  int32_t Range = 1;
  std::string Piece;
  // Stores the number collected so far; false when it is not a number.
  auto Store = [&]() {
    int32_t Value;
    // The exception is caught here so that a bad piece ends this list without ending the read of
    // the whole record.
    try {
      Value = Text_To_Integer(Piece);
    } catch (const EConvert_Error&) {
      return false;
    }
    // Numbers beyond Max_Range are still converted and counted, but not stored, so a long list
    // cannot write past the array.
    if (Range <= Max_Range) Damage_At_Range[static_cast<size_t>(Range)] = static_cast<uint16_t>(Value);
    ++Range;
    Piece.clear();
    return true;
  };
  for (char C : Text) {
    if (C != ' ') {
      Piece += C;
    } else if (!Store()) {
      return;
    }
  }
  // The last number has no space after it to trigger the store, so it is stored here.
  Store();
}

// The leading :: picks the global function; without it the name would refer to this method.
void TWeapon_Properties::Play_Sound(bool Asynchronous) const { ::Play_Sound(Sound, Asynchronous); }

int32_t TWeapon_Properties::Get_Checksum() const {
  // Summed unsigned, where overflow wraps in a defined way. A negative Modifier still works: -5
  // becomes 4294967291, and adding that lowers the sum by 5. Of the sound name just the length
  // counts.
  uint32_t Sum = 0;
  for (int32_t Range = 1; Range <= Max_Range; ++Range) Sum += Damage_At_Range[static_cast<size_t>(Range)];
  Sum += Damage_Type;
  Sum += Reload_Rate;
  Sum += Display_Type;
  Sum += Display_Number;
  Sum += static_cast<uint32_t>(Modifier);
  Sum += Weapon_Family;
  Sum += Seeker_Speed;
  Sum += Seeker_Damage_Resistance;
  Sum += static_cast<uint32_t>(Sound.size());
  return static_cast<int32_t>(Sum);
}

// --- TShip_Component: mounted values ----------------------------------------------------------

const TComponent_Enhancement* TShip_Component::Applying_Mount(uint8_t Mount) const {
  // Null covers both an unknown mount and one that does not suit this component, and tells the
  // getters below to return the unmounted value.
  return Can_Have_Enhancement(Mount) ? Component_Enhancements.Find(Mount) : nullptr;
}

bool TShip_Component::Can_Have_Enhancement(uint8_t Mount) const {
  const TComponent_Enhancement* Enhancement = Component_Enhancements.Find(Mount);
  // The mount must accept the weapon type and the family alike; an unknown number fails before
  // either is asked.
  return Enhancement && Enhancement->Allows_Weapon_Type(Weapon_Type) && Enhancement->Allows_Family(Family);
}

void TShip_Component::Get_Cost(uint8_t Mount, TResource_Amounts& Amounts) const {
  Cost.Get_Amounts(Amounts);
  if (const TComponent_Enhancement* Enhancement = Applying_Mount(Mount)) {
    // The unscaled amounts are copied because Amounts is the output as well, so Apply_Cost reads
    // its input from a separate object.
    const TResource_Amounts Base = Amounts;
    Enhancement->Apply_Cost(Base, Amounts);
  }
}

uint16_t TShip_Component::Get_Tonnage(uint8_t Mount) const {
  const TComponent_Enhancement* Enhancement = Applying_Mount(Mount);
  // The clamp is needed for the scaled value alone; the plain one is already a 16-bit number.
  return Enhancement ? Clamp_To_Word(Enhancement->Apply_Tonnage(Tonnage_Space_Taken)) : Tonnage_Space_Taken;
}

uint16_t TShip_Component::Get_Structure(uint8_t Mount) const {
  const TComponent_Enhancement* Enhancement = Applying_Mount(Mount);
  return Enhancement ? Clamp_To_Word(Enhancement->Apply_Structure(Tonnage_Structure)) : Tonnage_Structure;
}

int32_t TShip_Component::Get_Supply_Usage(uint8_t Mount) const {
  const TComponent_Enhancement* Enhancement = Applying_Mount(Mount);
  return Enhancement ? Enhancement->Apply_Supply(Supply_Amount_Used) : Supply_Amount_Used;
}

int32_t TShip_Component::Scaled_Shields(int32_t Points, uint8_t Mount) const {
  const TComponent_Enhancement* Enhancement = Applying_Mount(Mount);
  return Enhancement ? Enhancement->Apply_Shields(Points) : Points;
}

int32_t TShip_Component::Get_Shield_Points(uint8_t Mount) const {
  // Scales the total in one step instead of adding the two scaled parts from the methods below.
  return Scaled_Shields(Abilities.Get_Shield_Total(), Mount);
}

int32_t TShip_Component::Get_Normal_Shield_Points(uint8_t Mount) const {
  return Scaled_Shields(Abilities.Get_Normal_Shields(), Mount);
}

int32_t TShip_Component::Get_Phased_Shield_Points(uint8_t Mount) const {
  return Scaled_Shields(Abilities.Get_Phased_Shields(), Mount);
}

// Swaps the raw value of a shield ability for the mounted one: type 27 gets the normal points,
// type 28 the phased points. For other ability types Value_1 is left as the caller passed it, so
// this can be called for any ability.
void TShip_Component::Replace_Shield_Value(uint8_t Mount, uint16_t Ability_Type, int32_t& Value_1) const {
  constexpr uint16_t Ability_Shield_Generation = 27;
  constexpr uint16_t Ability_Phased_Shield_Generation = 28;
  if (Ability_Type == Ability_Shield_Generation) {
    Value_1 = Get_Normal_Shield_Points(Mount);
  } else if (Ability_Type == Ability_Phased_Shield_Generation) {
    Value_1 = Get_Phased_Shield_Points(Mount);
  }
}

uint16_t TShip_Component::Get_Damage_At_Range(int32_t Range, uint8_t Mount) const {
  if (!Weapon) return 0;
  const TComponent_Enhancement* Enhancement = Applying_Mount(Mount);
  // The mount converts the range before the limits are tested, because the converted value is the
  // one used as index. Testing the caller's range instead would let the lookup run outside the
  // table.
  if (Enhancement) Range = Enhancement->Apply_Range(Range);
  if (Range < 1 || Range > TWeapon_Properties::Max_Range) return 0;
  int32_t Damage = Weapon->Damage_At_Range[static_cast<size_t>(Range)];
  // Scaled in 32 bits, so a large damage is held at the maximum rather
  // than wrapped to a small one.
  if (Enhancement) Damage = Enhancement->Apply_Damage(static_cast<uint16_t>(Damage));
  // The clamp also applies without a mount, so a table value above Max_Weapon_Damage is cut here
  // as well.
  return static_cast<uint16_t>(std::clamp<int32_t>(Damage, 0, Max_Weapon_Damage));
}

std::string TShip_Component::Get_Damage_At_Range_Text(int32_t Range, uint8_t Mount) const {
  const uint16_t Damage = Get_Damage_At_Range(Range, Mount);
  if (Damage == 0) return "";
  // Up to 999 the number is written in full; above that it is divided with the remainder dropped,
  // so both 1000 and 1999 give "1K".
  if (Damage <= 999) return std::to_string(Damage);
  return std::to_string(Damage / 1000) + "K";
}

int32_t TShip_Component::Get_Max_Range(uint8_t Mount) const {
  // Searching from the far end makes the first hit the answer, so gaps closer in do not matter:
  // without a mount, damages 5, 0, 7 at ranges 1 to 3 and 0 beyond give 3. Without a weapon the
  // damage is 0 throughout and so is the result.
  for (int32_t Range = TWeapon_Properties::Max_Range; Range >= 1; --Range)
    if (Get_Damage_At_Range(Range, Mount) != 0) return Range;
  return 0;
}

uint16_t TShip_Component::Get_Max_Damage(uint8_t Mount) const {
  uint16_t Largest = 0;
  // Looks at the whole table, since the highest damage need not be at range 1.
  for (int32_t Range = 1; Range <= TWeapon_Properties::Max_Range; ++Range)
    Largest = std::max(Largest, Get_Damage_At_Range(Range, Mount));
  return Largest;
}

int32_t TShip_Component::Get_To_Hit_Modifier(uint8_t Mount) const {
  // Added as unsigned so that overflow wraps in a defined way; signed values come out right after
  // the cast back, as 10 and -30 give -20.
  uint32_t Result = Weapon ? static_cast<uint32_t>(Weapon->Modifier) : 0u;
  if (const TComponent_Enhancement* Enhancement = Component_Enhancements.Find(Mount))
    Result += static_cast<uint32_t>(Enhancement->Weapon_To_Hit_Modifier);
  return static_cast<int32_t>(Result);
}

// --- TShip_Component: vehicle types, picture, checksum -------------------------------------------

bool TShip_Component::Allowed_On_Vehicle_Type(uint8_t Vehicle_Type) const {
  // This test comes first because the type is used below as an array index and as a shift count.
  if (Vehicle_Type < 1 || Vehicle_Type > 8) return false;
  if (Vehicle_Type_Overridden) return Vehicle_Type_Allowed[Vehicle_Type];
  if (Vehicle_Type_Code > Vehicle_Type_Code_Count) return false;
  // Code 9, "Ship\Base", has Types 6: shifted by 2 it leaves 1, so a base is allowed, and shifted
  // by 3 it leaves 0, so a fighter is not.
  return (Vehicle_Type_Codes[Vehicle_Type_Code].Types >> Vehicle_Type) & 1u;
}

std::string TShip_Component::Get_Vehicle_Type_Description() const {
  // A description read from the file shows up just while an override is in force; otherwise the
  // text comes from the code.
  return Vehicle_Type_Overridden ? Vehicle_Type_Description : Get_Vehicle_Type_Code_Description(Vehicle_Type_Code);
}

void TShip_Component::Clear_Vehicle_Type_Override() {
  // Hands the decision back to Vehicle_Type_Code.
  Vehicle_Type_Overridden = false;
  Vehicle_Type_Allowed.fill(false);
  Vehicle_Type_Description.clear();
}

void TShip_Component::Set_Vehicle_Type_Allowed(uint8_t Vehicle_Type) {
  if (Vehicle_Type < 1 || Vehicle_Type > 8) return;
  // The first accepted type switches the override on. An override text without any known word
  // therefore leaves the component on its Vehicle_Type_Code.
  Vehicle_Type_Overridden = true;
  Vehicle_Type_Allowed[Vehicle_Type] = true;
}

std::string TShip_Component::Get_Picture_File_Name() const {
  char Number[16];
  // Pads to at least three digits and uses Pic_Num as it is, without adding 1: 7 gives
  // "Comp_007.bmp".
  std::snprintf(Number, sizeof Number, "%.3d", static_cast<int>(Pic_Num));
  const std::string Folder =
      Path_Settings ? Path_Settings->Get_Component_Pictures_Folder() : Program_Folder + "pictures\\components\\";
  return Folder + "Comp_" + Number + ".bmp";
}

void TShip_Component::Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, bool Plain,
                                   bool Stand_In, uint8_t Mount) const {
  if (Stand_In) {
    Draw_Component_Picture(Canvas, X, Y, Transparent, Plain ? 287 : 288);
    return;
  }
  Draw_Component_Picture(Canvas, X, Y, Transparent, Pic_Num);
  // The texts go on after the picture, which would otherwise cover them; Plain leaves both out.
  if (Plain) return;
  if (Roman_Level > 0)
    Write_Picture_Text(Canvas, Roman_Numeral(Roman_Level), X + 35, Y + 36, TPicture_Text_Anchor::Bottom_Right);
  if (Mount != 0) {
    // Indexed without a null test, so Mount has to be 0 or the number of an existing enhancement.
    const std::string& Short_Name = Component_Enhancements[Mount].Short_Name;
    Write_Picture_Text(Canvas, Short_Name, X + 1, Y, TPicture_Text_Anchor::Top_Left);
  }
}

int32_t TShip_Component::Get_Checksum() const {
  TResource_Amounts Amounts;
  Cost.Get_Amounts(Amounts);
  uint32_t Sum = 0;
  Sum += Id;
  Sum += Pic_Num;
  // The different weights make an exchange of the two values visible: space 10 and structure 20
  // give 30 + 100 = 130, the reverse gives 60 + 50 = 110.
  Sum += 3u * Tonnage_Space_Taken;
  Sum += 5u * Tonnage_Structure;
  Sum += static_cast<uint32_t>(Weighted_Resource_Sum(Amounts));
  Sum += Vehicle_Type_Code;
  Sum += static_cast<uint32_t>(Supply_Amount_Used);
  Sum += Restriction;
  Sum += Family;
  Sum += static_cast<uint32_t>(Roman_Level);
  Sum += static_cast<uint32_t>(Custom_Group);
  Sum += static_cast<uint32_t>(Requirements.Get_Checksum());
  Sum += static_cast<uint32_t>(Abilities.Get_Checksum());
  // Texts enter by length alone, so a change that keeps the length leaves the sum as it was.
  Sum += static_cast<uint32_t>(Name.size());
  Sum += static_cast<uint32_t>(Description.size());
  Sum += static_cast<uint32_t>(General_Group.size());
  Sum += Weapon_Type;
  if (Weapon_Type != 0 && Weapon) Sum += static_cast<uint32_t>(Weapon->Get_Checksum());
  return static_cast<int32_t>(Sum);
}

// --- loading Components.txt ---------------------------------------------------------------

void TComponent_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto New_Component = std::make_unique<TShip_Component>();
  TShip_Component& Component = *New_Component;
  Component.Id = static_cast<uint16_t>(Record_Number);
  // The component is stored before its fields are read, so a conversion that throws further down
  // leaves it in the table with defaults in the fields not reached. The reference was taken
  // earlier because New_Component is empty after the move.
  Ship_Components.Put_Last(Record_Number, std::move(New_Component));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Component.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Description", Value)) Component.Description = Value;
  if (Get_Field("Pic Num", Value)) Component.Pic_Num = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Tonnage Space Taken", Value))
    Component.Tonnage_Space_Taken = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Tonnage Structure", Value))
    Component.Tonnage_Structure = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Vehicle Type", Value)) {
    // The search begins at 1 so that 0 can stand for no match in the test below.
    for (int32_t Code = 1; Code <= Vehicle_Type_Code_Count; ++Code)
      if (Value == Vehicle_Type_Codes[Code].Word) Component.Vehicle_Type_Code = static_cast<uint8_t>(Code);
    if (Component.Vehicle_Type_Code == 0) Report_Unknown_Value(Value, "Vehicle Type");
  }
  // The key is looked up in exactly this spelling, so data files have to write it the same way.
  if (Get_Optional_Field("Vechicle List Type Override", Value)) {
    const std::string Lower = Lower_Case(Value);
    // Clearing first makes the types found now the complete list. A text such as "Ship, Fighter"
    // then allows types 1 and 3, whatever the Vehicle Type field said.
    Component.Clear_Vehicle_Type_Override();
    for (uint8_t Type = 1; Type <= 8; ++Type)
      if (Lower.find(Vehicle_Override_Words[Type]) != std::string::npos) Component.Set_Vehicle_Type_Allowed(Type);
  }
  if (Get_Optional_Field("Vehicle List Type Description", Value)) Component.Set_Vehicle_Type_Description(Value);
  if (Get_Field("Supply Amount Used", Value)) Component.Supply_Amount_Used = Text_To_Integer(Value);
  if (Get_Field("Restrictions", Value)) {
    for (int32_t Restriction = 1; Restriction <= Restriction_Count; ++Restriction)
      if (Value == Restriction_Names[Restriction]) Component.Restriction = static_cast<uint8_t>(Restriction);
    if (Component.Restriction == 0) Report_Unknown_Value(Value, "Restrictions");
  }
  if (Get_Field("General Group", Value)) Component.General_Group = Value;
  if (Get_Field("Family", Value)) Component.Family = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Roman Numeral", Value)) Component.Roman_Level = Text_To_Integer(Value);
  if (Get_Field("Custom Group", Value)) Component.Custom_Group = Text_To_Integer(Value);
  if (Get_Field("Weapon Type", Value)) {
    // Type 0 is a valid name here, so a separate flag is needed to tell it from a text that
    // matched nothing.
    bool Found = false;
    for (int32_t Type = 0; Type <= 5; ++Type)
      if (Value == Weapon_Type_Name(Type)) {
        Component.Weapon_Type = static_cast<uint8_t>(Type);
        Found = true;
      }
    if (!Found) Report_Unknown_Value(Value, "Weapon Type");
  }
  Read_Cost_Fields(Component.Cost, *this);
  Component.Requirements.Load(true, *this);
  Component.Abilities.Load(*this);
  // Depends on the Weapon Type read above; with type 0 the Weapon pointer stays null, which the
  // damage getters treat as no damage.
  if (Component.Weapon_Type != 0) Read_Weapon(Component);
}

void TComponent_Data_File_Loader::Read_Weapon(TShip_Component& Component) {
  Component.Weapon = std::make_unique<TWeapon_Properties>();
  TWeapon_Properties& Weapon = *Component.Weapon;
  std::string Value;

  Get_Field("Weapon Target", Value);
  const TWeapon_Target_Entry* Target = nullptr;
  for (const TWeapon_Target_Entry& Entry : Weapon_Targets)
    if (Value == Entry.Word) Target = &Entry;
  // Spreads the entry's bits over the weapon's flags: "Ships\Sat" has bits 1 and 5 set, so flags 1
  // and 5 become allowed.
  if (Target) {
    for (int32_t Flag = 1; Flag <= 6; ++Flag)
      if ((Target->Flags >> Flag) & 1u) Weapon.Set_Target_Allowed(Flag);
    Weapon.Set_Target_Description(Target->Description);
  } else {
    Report_Unknown_Value(Value, "Weapon Target");
  }
  // Has to come after the Weapon Target field, whose flags and description it replaces rather than
  // extends.
  if (Get_Optional_Field("Weapon List Target Override", Value)) {
    const std::string Lower = Lower_Case(Value);
    Weapon.Clear_Target_Override();
    for (int32_t Flag = 1; Flag <= 6; ++Flag)
      if (Lower.find(Target_Override_Words[Flag]) != std::string::npos) Weapon.Set_Target_Allowed(Flag);
  }
  // Read after the override, because Clear_Target_Override would erase a description set earlier.
  if (Get_Optional_Field("Weapon List Target Description", Value)) Weapon.Set_Target_Description(Value);

  if (Get_Field("Weapon Damage At Rng", Value)) Weapon.Parse_Damage_At_Range(Value);
  Get_Field("Weapon Damage Type", Value);
  for (int32_t Type = 1; Type <= 32; ++Type)
    if (Value == Damage_Type_Name(Type)) Weapon.Damage_Type = static_cast<uint8_t>(Type);
  // Codes start at 1, so 0 still standing after the search means that no name matched.
  if (Weapon.Damage_Type == 0) Report_Unknown_Value(Value, "Weapon Damage Type");
  if (Get_Field("Weapon Reload Rate", Value)) Weapon.Reload_Rate = static_cast<uint8_t>(Text_To_Integer(Value));
  if (Get_Field("Weapon Display Type", Value)) {
    for (int32_t Type = 1; Type <= Display_Type_Count; ++Type)
      if (Value == Display_Type_Names[Type]) Weapon.Display_Type = static_cast<uint8_t>(Type);
    if (Weapon.Display_Type == 0) Report_Unknown_Value(Value, "Weapon Display Type");
  }
  if (Get_Field("Weapon Display", Value)) Weapon.Display_Number = static_cast<uint8_t>(Text_To_Integer(Value));
  if (Get_Field("Weapon Modifier", Value)) Weapon.Modifier = Text_To_Integer(Value);
  // Kept as written, so a mod with an odd name still loads; the sound call
  // refuses a name that leads out of the sounds folder.
  if (Get_Field("Weapon Sound", Value)) Weapon.Sound = Value;
  if (Get_Field("Weapon Family", Value)) Weapon.Weapon_Family = static_cast<uint16_t>(Text_To_Integer(Value));
  // The seeker fields are asked for with weapon type 2 alone; other weapons keep the defaults of
  // these members.
  if (Component.Weapon_Type == 2) {
    if (Get_Field("Weapon Seeker Speed", Value)) Weapon.Seeker_Speed = static_cast<uint8_t>(Text_To_Integer(Value));
    if (Get_Field("Weapon Seeker Dmg Res", Value))
      Weapon.Seeker_Damage_Resistance = static_cast<uint16_t>(Text_To_Integer(Value));
  }
}

bool Load_Components() {
  TComponent_Data_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Components_File, "Components.txt"));
  // Nothing is derived from the finished table, so the loader's result can be returned directly.
  return Load_Data_File(Loader, "Components Data File Errors: ");
}

void Clear_Components() { Ship_Components.Clear(); }
