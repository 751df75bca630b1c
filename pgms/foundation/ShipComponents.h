#pragma once
// Ship components (Components.txt): the parts designs are built from, with
// the weapon properties of weapon components.
//
// Most values of a component can be changed by the mount it is placed with
// in a design (CompEnhancements.h), so the getters take a mount
// number. A mount applies when its number is 1..Component_Enhancement_Count
// and the mount admits the component (Can_Have_Enhancement); mount 0 means
// none.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Abilities.h"
#include "foundation/DataFileLoader.h"
#include "foundation/Globals.h"
#include "foundation/ResourceCost.h"
#include "foundation/RuleTable.h"
#include "foundation/TechAreas.h"

class TCanvas;
class TComponent_Enhancement;

// The largest damage a weapon reports at any range, mount included.
inline constexpr uint16_t Max_Weapon_Damage = 50000;

// The data-file word of a vehicle-type code 0..15 ("Ship\Base" ...), and
// its display text ("Fighter\Troop" for "Ftr\Trp" ...); other codes give "".
std::string Get_Vehicle_Type_Code(int32_t Code);
std::string Get_Vehicle_Type_Code_Description(int32_t Code);
// Restrictions 1 "None" to 11 "Ten Per Vehicle"; restriction r of 2..11
// allows r - 1 such components on a design.
std::string Get_Component_Restriction_Name(int32_t Restriction);
// Display types 1 "None", 2 "Beam", 3 "Torp", 4 "Seeker".
std::string Get_Weapon_Display_Type_Name(int32_t Display_Type);

class TWeapon_Properties {
public:
  static constexpr int32_t Max_Range = 20;

  TWeapon_Properties() = default;
  TWeapon_Properties(const TWeapon_Properties&) = delete;
  TWeapon_Properties& operator=(const TWeapon_Properties&) = delete;

  // Target flags 1 ships, 2 planets, 3 seekers, 4 fighters, 5 satellites,
  // 6 drones; other flag numbers are never allowed.
  void Clear_Target_Override();
  void Set_Target_Allowed(int32_t Flag);
  bool Is_Target_Allowed(int32_t Flag) const;
  void Set_Target_Description(const std::string& Text) { Target_Description = Text; }
  const std::string& Get_Target_Description() const { return Target_Description; }
  // Flag 1 is bit 0 ... flag 6 is bit 5.
  uint8_t Get_Target_Mask() const;

  // "Weapon Damage At Rng": numbers separated by single spaces fill ranges
  // 1, 2, ...; numbers past the 20th are ignored; a piece that is not a
  // number (two spaces in a row make an empty one) ends the parse quietly,
  // leaving the ranges not reached at 0.
  void Parse_Damage_At_Range(const std::string& Text);

  // Plays Sound from the sounds folder the machine options choose, when
  // sounds are on (Play_Sound); a name that leads out of that folder is not
  // played.
  void Play_Sound(bool Asynchronous) const;

  int32_t Get_Checksum() const;

  std::array<uint16_t, Max_Range + 1> Damage_At_Range{};  // [range], 1..20; [0] unused, always 0
  uint8_t Damage_Type = 0;                                // 1..32
  uint8_t Reload_Rate = 0;
  uint8_t Display_Type = 0;  // 1..4
  uint8_t Display_Number = 0;
  int32_t Modifier = 0;  // to-hit modifier
  std::string Sound;
  uint16_t Weapon_Family = 0;
  uint8_t Seeker_Speed = 0;               // seekers (weapon type 2) only
  uint16_t Seeker_Damage_Resistance = 0;  // seekers only

private:
  std::array<bool, 7> Target_Allowed{};  // [flag], 1..6
  std::string Target_Description;
};

class TShip_Component {
public:
  TShip_Component() : Abilities(this) {}
  TShip_Component(const TShip_Component&) = delete;
  TShip_Component& operator=(const TShip_Component&) = delete;

  // The mount exists and admits this component's weapon type and family.
  bool Can_Have_Enhancement(uint8_t Mount) const;

  void Get_Cost(uint8_t Mount, TResource_Amounts& Amounts) const;
  // Tonnage and structure stay 16-bit values: a mount's scaling is held
  // within 0..65535.
  uint16_t Get_Tonnage(uint8_t Mount) const;
  uint16_t Get_Structure(uint8_t Mount) const;
  int32_t Get_Supply_Usage(uint8_t Mount) const;
  // Shield total (abilities 27 + 28 + 26), normal (27) and phased (28)
  // shield points, scaled by the mount's shield percent when it applies.
  int32_t Get_Shield_Points(uint8_t Mount) const;
  int32_t Get_Normal_Shield_Points(uint8_t Mount) const;
  int32_t Get_Phased_Shield_Points(uint8_t Mount) const;
  // A shield-generation ability (27 or 28) of this component reports the
  // component's shield points for the mount in value 1; others stay.
  void Replace_Shield_Value(uint8_t Mount, uint16_t Ability_Type, int32_t& Value_1) const;

  // Damage at range 1..20 (0 outside, and 0 without a weapon part); a mount
  // shifts the range and scales the damage; never above Max_Weapon_Damage.
  uint16_t Get_Damage_At_Range(int32_t Range, uint8_t Mount) const;
  // "" for 0, the number up to 999, above that thousands and "K".
  std::string Get_Damage_At_Range_Text(int32_t Range, uint8_t Mount) const;
  // The highest range with damage, 0 when none.
  int32_t Get_Max_Range(uint8_t Mount) const;
  uint16_t Get_Max_Damage(uint8_t Mount) const;
  // The weapon's modifier plus the to-hit modifier of any existing mount.
  int32_t Get_To_Hit_Modifier(uint8_t Mount) const;

  // Vehicle type 1..8: the override's flags when overridden, else those the
  // vehicle-type code admits.
  bool Allowed_On_Vehicle_Type(uint8_t Vehicle_Type) const;
  std::string Get_Vehicle_Type_Description() const;
  void Clear_Vehicle_Type_Override();
  void Set_Vehicle_Type_Allowed(uint8_t Vehicle_Type);
  void Set_Vehicle_Type_Description(const std::string& Text) { Vehicle_Type_Description = Text; }

  // Components picture folder + "Comp_" + Pic_Num in three digits + ".bmp".
  std::string Get_Picture_File_Name() const;
  // The 36 x 36 picture at (X, Y). Stand_In: picture 287 (Plain set) or 288
  // in its place and nothing more. Plain alone: the picture and nothing
  // more. Otherwise the roman numeral of Roman_Level at the lower right and
  // the short name of a mount other than 0 at the upper left are written
  // over it.
  void Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, bool Plain, bool Stand_In,
                    uint8_t Mount) const;

  int32_t Get_Checksum() const;

  uint16_t Id = 0;
  std::string Name;
  std::string Description;
  uint16_t Pic_Num = 0;
  uint16_t Tonnage_Space_Taken = 0;
  uint16_t Tonnage_Structure = 0;
  TResource_Cost Cost;
  uint8_t Vehicle_Type_Code = 0;  // 1..15
  int32_t Supply_Amount_Used = 0;
  uint8_t Restriction = 0;  // 1..11
  std::string General_Group;
  uint16_t Family = 0;
  int32_t Roman_Level = 0;
  int32_t Custom_Group = 0;
  TTech_Requirements Requirements;
  TAbilities_Inherent Abilities;  // owner: this component
  uint8_t Weapon_Type = 0;        // 0 not a weapon, 1..5
  std::unique_ptr<TWeapon_Properties> Weapon;  // present exactly when Weapon_Type is not 0
  bool Vehicle_Type_Overridden = false;
  std::array<bool, 9> Vehicle_Type_Allowed{};  // [vehicle type], 1..8
  std::string Vehicle_Type_Description;

private:
  // The mount when it applies to this component, else null.
  const TComponent_Enhancement* Applying_Mount(uint8_t Mount) const;
  int32_t Scaled_Shields(int32_t Points, uint8_t Mount) const;
};

extern TRule_Table<TShip_Component> Ship_Components;
inline int32_t Ship_Component_Count() { return Ship_Components.Count(); }

class TComponent_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  void Read_Weapon(TShip_Component& Component);
};

// Loads data\Components.txt (mod first), shows its error lines and gives
// false when there are any.
bool Load_Components();
void Clear_Components();

// --- seam to the interface ------------------------------------------------------

// Roman numerals and mount names are written with Write_Picture_Text of the
// interface hooks.

