/*
 * Holds what objects in space have in common: their place, who can see them, remote mining, the
 * head of their saved record, and the table that creates them by type code. Changes of place go
 * through Place_At, which tells the registry and the warp network. Sight compares an empire's
 * detection with the object's concealment, kind by kind. Loading first picks a class through the
 * table; the object then reads its head in the same order in which it was written.
 */
#include "galaxy/SpaceObject.h"

#include <algorithm>
#include <array>

#include "empires/Empire.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"

// --- the object --------------------------------------------------------------------------------

TSpace_Object::TSpace_Object() : Inherent_Abilities(this) {}

TSpace_Object::~TSpace_Object() = default;

// Place 0, 0 is what Is_Unused tests for. Going through Place_At lets the registry hear of it.
void TSpace_Object::Clear() { Place_At(0, 0); }

bool TSpace_Object::Is_Unused() const { return System == 0 && Sector == 0; }

bool TSpace_Object::Is_In_System(uint8_t In_System) const { return Is_Present() && System == In_System; }

bool TSpace_Object::Is_At(uint8_t At_System, uint8_t At_Sector) const {
  return Is_Present() && System == At_System && Sector == At_Sector;
}

void TSpace_Object::Set_Location(uint8_t New_System, uint8_t New_Sector) { Place_At(New_System, New_Sector); }

// An object that belongs to no registry has nothing to notify.
void TSpace_Object::Report_Sight_Change() {
  if (Registry != nullptr) Registry->Note_Sight_Change(Registry_Cell);
}

void TSpace_Object::Report_First_Order_Change() {
  if (Registry != nullptr) Registry->Note_First_Order(Registry_Cell);
}

// The new place is stored before anyone is told, so a listener that reads the object sees where it
// now is. Setting the same place again reports nothing.
void TSpace_Object::Place_At(uint8_t New_System, uint8_t New_Sector) {
  const bool Moved = New_System != System || New_Sector != Sector;
  System = New_System;
  Sector = New_Sector;
  if (!Moved) return;
  if (Registry != nullptr) Registry->Note_Place(Registry_Cell);
  if (Is_Warp_Point()) Note_Warp_Network_Change();
}

// Answers with the current place; no earlier one is kept here.
void TSpace_Object::Get_Previous_Location(uint8_t& Previous_System, uint8_t& Previous_Sector) const {
  Previous_System = System;
  Previous_Sector = Sector;
}

// --- visibility ---------------------------------------------------------------------------------

bool TSpace_Object::Beats_Concealment(uint8_t Empire, bool Floor_First_Kind) const {
  // Both stay at zero when the system is not found, so only the object's own concealment then
  // counts.
  TSensor_Levels Detection{};
  TSensor_Levels Obscuration{};
  if (const TSystem* Seen = System_List().Get_System(System)) {
    Seen->Get_Empire_Detection(Empire, Detection);
    Seen->Get_Sector_Obscuration(Sector, Obscuration);
  }
  // Everyone gets at least level 1 in the first kind. An object whose concealment there is 1 or
  // less is therefore detected without any sensors.
  if (Floor_First_Kind && Detection[1] == 0) Detection[1] = 1;
  return Beats_Concealment_Of(Detection, Obscuration);
}

// Beating a single kind is enough. The larger of own concealment and sector obscuration counts,
// not their sum: detection 2 beats concealment 1, but fails once an obscuration of 3 applies.
bool TSpace_Object::Beats_Concealment_Of(const TSensor_Levels& Detection, const TSensor_Levels& Obscuration) const {
  const bool Sector_Counts = Uses_Sector_Concealment();
  for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind) {
    uint8_t Concealment = Get_Concealment(Kind, false);
    if (Sector_Counts && Obscuration[Kind] > Concealment) Concealment = Obscuration[Kind];
    if (Detection[Kind] >= Concealment) return true;
  }
  return false;
}

// Stricter than Is_Detected_By: the system must be explored, even for the owner, and no minimum
// detection is granted. Empire 0 and the omnipresent view skip these conditions.
bool TSpace_Object::Is_Visible_To(uint8_t Empire) const {
  if (Game_Options().Omnipresent_View || Empire == 0) return Is_Detected_By(Empire);
  if (System == 0) return false;
  if (!System_List().Is_Explored_By(System, Empire)) return false;
  if (Get_Owner() == Empire) return true;
  return Beats_Concealment(Empire, false);
}

bool TSpace_Object::Is_Detected_By(uint8_t Empire) const {
  if (Empire == 0) return true;
  if (System == 0) return false;
  if (Get_Owner() == Empire) return true;
  return Beats_Concealment(Empire, true);
}

int32_t TSpace_Object::Get_Own_Sector_Damage() {
  const TAbilities_Base* Own = Get_Abilities();
  return Own != nullptr ? Own->Get_Sector_Damage() : 0;
}

int32_t TSpace_Object::Get_Own_Sight_Obscuration() {
  const TAbilities_Base* Own = Get_Abilities();
  return Own != nullptr ? Own->Get_Sight_Obscuration() : 0;
}

bool TSpace_Object::Has_Concealment() const {
  for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind)
    if (Get_Concealment(Kind, true) > 1) return true;
  return false;
}

TEmpire* TSpace_Object::Get_Owner_Empire() const { return Look_Up_Owner_Empire(Get_Owner()); }

// Owner 0 means no empire. A lookup installed in the registry takes precedence over the global
// table.
TEmpire* Look_Up_Owner_Empire(uint8_t Owner) {
  if (Owner == 0) return nullptr;
  const TSpace_Object_List& Registry = Space_Object_List();
  if (Registry.Has_Owner_Lookup()) return Registry.Look_Up_Owner(Owner);
  return Empires()[Owner];
}

// --- remote mining ---------------------------------------------------------------------------------

bool TSpace_Object::Is_Active_Remote_Miner() {
  // At most one miner per sector is active: the first object in the sector's list that can mine.
  // The sector must also hold something uncolonized.
  TAbilities_Base* Own = Get_Abilities();
  if (!Own || !Own->Has_Remote_Resource_Generation() || System == 0) return false;
  TWordList Ids;
  if (const TSystem* Holder = System_List().Get_System(System)) Holder->Get_Objects_In_Sector(Sector, Ids);
  const TSpace_Object_List& Registry = Space_Object_List();
  bool Uncolonized_Here = false;
  for (int32_t I = 1; I <= Ids.Count() && !Uncolonized_Here; ++I) {
    const TSpace_Object* Other = Registry.Get_Object(Ids.Get(I));
    Uncolonized_Here = Other && Other->Is_Uncolonized();
  }
  if (!Uncolonized_Here) return false;
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    TSpace_Object* Other = Registry.Get_Object(Ids.Get(I));
    if (!Other) continue;
    TAbilities_Base* Abilities = Other->Get_Abilities();
    // The first miner found settles the answer, whether it is this object or another.
    if (Abilities && Abilities->Has_Remote_Resource_Generation()) return Other->Id == Id;
  }
  return false;
}

// Without Apply this is a forecast: amounts are worked out, but planets and supply stay unchanged.
// Amounts starts from zero, so earlier contents are lost.
void TSpace_Object::Mine_Remote_Resources(bool Apply, TResource_Amounts& Amounts) {
  Amounts.fill(0);
  TWordList Ids;
  if (const TSystem* Holder = System_List().Get_System(System)) Holder->Get_Planets_In_Sector(Sector, false, Ids);
  const TSpace_Object_List& Registry = Space_Object_List();
  const bool Finite = Game_Options().Finite_Resources;
  static constexpr uint16_t Mining_Ability[3] = {103, 104, 105};
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    TSpace_Object* Planet = Registry.Get_Object(Ids.Get(I));
    if (!Planet || !Planet->Is_Uncolonized()) continue;
    for (uint8_t Resource = 1; Resource <= 3; ++Resource) {
      // The full generation applies to each uncolonized planet in the sector; it is not shared
      // among them.
      const int32_t Generation = Get_Remote_Resource_Generation(Resource);
      if (Generation <= 0) continue;
      const int32_t Value = Planet->Get_Resource_Value(Resource);
      int32_t Mined;
      if (Finite) {
        // A planet cannot give more than it holds: generation 800 against value 500 mines 500 and
        // leaves 0.
        Mined = std::min(Generation, Value);
        if (Apply && Value > 0) Planet->Set_Resource_Value(Resource, Value - Mined, 0);
      } else {
        // The value is a percentage of the generation.
        Mined = static_cast<int32_t>(Round_To_Int(static_cast<double>(Value) / 100 * Generation));
        if (Apply && Value >= 1) Planet->Set_Resource_Value(Resource, Value - 1, 0);
      }
      Add_To(Amounts[Resource - 1], Mined);
      // Supply is charged for each planet and resource that yielded something.
      if (Apply && Mined > 0) Use_Supply(Get_Ability_Supply_Use(Mining_Ability[Resource - 1]));
    }
  }
}

// --- record head ------------------------------------------------------------------------------------

void TSpace_Object::Write_Record_Head(TStream_Writer& Writer) const {
  // Read_Record_Head relies on this order and these widths; change both together.
  Write_Byte(Writer, Get_Object_Type());
  Write_Word(Writer, Id);
  Write_Byte(Writer, System);
  Write_Byte(Writer, Sector);
}

void TSpace_Object::Read_Record_Head(TStream_Reader& Reader) {
  Read_Byte(Reader);  // the registry has already chosen the class by it
  Id = Read_Word(Reader);
  // Read into a variable first because C++ does not fix the order in which arguments are
  // evaluated. With both reads inside the call, system and sector could be swapped.
  const uint8_t Read_System = Read_System_Number(Reader);
  Place_At(Read_System, Read_Sector_Number(Reader));
}

void TSpace_Object::Write_Record_Head_And_Abilities(TStream_Writer& Writer) const {
  Write_Record_Head(Writer);
  Inherent_Abilities.Write_To_Stream(Writer);
}

void TSpace_Object::Read_Record_Head_And_Abilities(TStream_Reader& Reader) {
  Read_Record_Head(Reader);
  Inherent_Abilities.Read_From_Stream(Reader);
}

// Takes over place and abilities but not the id, which the caller supplies.
void TSpace_Object::Assign_Place(const TSpace_Object& Other, uint16_t New_Id) {
  Id = New_Id;
  Place_At(Other.System, Other.Sector);
  Inherent_Abilities.Assign(Other.Inherent_Abilities);
}

void TSpace_Object::Write_Changed(TStream_Writer& Writer) const { Write_Boolean(Writer, Changed); }

void TSpace_Object::Read_Changed(TStream_Reader& Reader) {
  // Older records lack this flag. Nothing is read for them, so the following data stays aligned
  // and Changed keeps its value.
  if (File_Version_At_Least("1.03")) Changed = Read_Boolean(Reader);
}

// Zero passes, since it stands for no system. A number past the system count throws before the
// object is placed.
uint8_t TSpace_Object::Read_System_Number(TStream_Reader& Reader) {
  const uint8_t Value = Read_Byte(Reader);
  if (Value > System_List().Count()) throw EReadError("Invalid system number " + std::to_string(Value));
  return Value;
}

uint8_t TSpace_Object::Read_Sector_Number(TStream_Reader& Reader) {
  const uint8_t Value = Read_Byte(Reader);
  if (Value > Last_Sector) throw EReadError("Invalid sector number " + std::to_string(Value));
  return Value;
}

uint8_t TSpace_Object::Read_Owner_Number(TStream_Reader& Reader) {
  const uint8_t Value = Read_Byte(Reader);
  if (Value > Max_Empires) throw EReadError("Invalid owner number " + std::to_string(Value));
  return Value;
}

// Free space 53 with mass 5 gives 10 units and remainder 3. A mass of zero would divide by zero,
// so it gives no units and leaves all space as remainder.
void TSpace_Object::Split_Free_Cargo_Units(int32_t Free, int32_t& Units, int32_t& Remainder) {
  const int32_t Mass = Current_Game_Settings().Population_Mass;
  Units = Mass != 0 ? Free / Mass : 0;
  Remainder = Mass != 0 ? Free % Mass : Free;
}

void TSpace_Object::Wrong_Class_Error(const TSpace_Object& Source) {
  throw Exception("Cannot assign an object of type " + std::to_string(Source.Get_Object_Type()));
}

// --- factory -------------------------------------------------------------------------------------------

namespace {

template <class T>
std::unique_ptr<TSpace_Object> Make() {
  return std::make_unique<T>();
}

using TMaker_Table = std::array<TSpace_Object_Maker, Object_Type_Last + 1>;

// Built on first use, so a class can be registered even while other static objects are being set
// up. Codes without an entry stay null.
TMaker_Table& Makers() {
  static TMaker_Table Table = [] {
    TMaker_Table Built_In{};
    Built_In[Object_Type_Star] = &Make<TStar>;
    Built_In[Object_Type_Warp_Point] = &Make<TWarp_Point>;
    Built_In[Object_Type_Storm] = &Make<TStorm>;
    Built_In[Object_Type_Comet] = &Make<TComet>;
    Built_In[Object_Type_Planet] = &Make<TPlanet>;
    Built_In[Object_Type_Ship] = &Make<TShip>;
    Built_In[Object_Type_Mine_Field] = &Make<TMine_Field>;
    Built_In[Object_Type_Satellite_Group] = &Make<TSatellite_Group>;
    Built_In[Object_Type_Fighter_Group] = &Make<TFighter_Group>;
    Built_In[Object_Type_Drone_Group] = &Make<TDrone_Group>;
    return Built_In;
  }();
  return Table;
}

}  // namespace

// An unknown or unregistered code gives null instead of throwing, so the caller must check.
std::unique_ptr<TSpace_Object> Create_Space_Object(uint8_t Type_Code) {
  if (Type_Code == Object_Type_None || Type_Code > Object_Type_Last) return nullptr;
  const TSpace_Object_Maker Maker = Makers()[Type_Code];
  return Maker ? Maker() : nullptr;
}

// Replaces any maker already there, built-in ones included. Unlike the lookups, a code out of
// range throws.
void Register_Space_Object_Class(uint8_t Type_Code, TSpace_Object_Maker Maker) {
  if (Type_Code == Object_Type_None || Type_Code > Object_Type_Last)
    throw Exception("No space object class has type code " + std::to_string(Type_Code));
  Makers()[Type_Code] = Maker;
}

bool Is_Space_Object_Class_Registered(uint8_t Type_Code) { return Get_Space_Object_Maker(Type_Code) != nullptr; }

TSpace_Object_Maker Get_Space_Object_Maker(uint8_t Type_Code) {
  if (Type_Code == Object_Type_None || Type_Code > Object_Type_Last) return nullptr;
  return Makers()[Type_Code];
}

// Ships and bases share one class. Unknown codes get Object_Type_None, for which
// Create_Space_Object returns null.
uint8_t Get_Object_Type_For_Vehicle_Type(uint8_t Vehicle_Type) {
  switch (Vehicle_Type) {
    case 1:  // ship
    case 2:  // base
      return Object_Type_Ship;
    case 3: return Object_Type_Fighter_Group;
    case 4: return Object_Type_Satellite_Group;
    case 5: return Object_Type_Mine_Field;
    case 7: return Object_Type_Drone_Group;
    default: return Object_Type_None;  // troops and weapon platforms never stand in space alone
  }
}

bool Is_Map_Feature(const TSpace_Object& Object) {
  switch (Object.Get_Object_Type()) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 11:
      return true;
    default:
      return false;
  }
}
