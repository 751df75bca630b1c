#pragma once
// Planets and asteroid fields (type code 4). The sector type says what the
// planet physically is (size, surface, atmosphere, picture); the planet
// keeps its name, three resource values, its conditions and, once
// colonised, its colony record, to which most questions about an owned
// planet are passed on.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "galaxy/SpaceObject.h"

class TPlanet_Size;
class TSector_Type_Planet_Details;

// Conditions run from 0.0 to this.
inline constexpr double Max_Planet_Conditions = 1.5;

class TPlanet : public TSpace_Object {
public:
  TPlanet();
  ~TPlanet() override;

  // --- fields ---
  uint16_t Sector_Type = 0;  // in the sector-type table; 0 = none
  std::string Name;
  // Resources 1..3 at [0..2]: percentages, or amounts left with finite resources.
  TResource_Amounts Resource_Values{0, 0, 0};
  double Conditions = 1.0;
  std::unique_ptr<TPlanet_Owner> Colony;

  // --- construction and copying ---
  std::unique_ptr<TSpace_Object> New_Instance() const override;
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Set_Planet(uint16_t New_Sector_Type, const std::string& New_Name, const TResource_Amounts& Values,
                  double New_Conditions) override;
  void Clear() override;
  bool Is_Unused() const override;
  void Create_Colony(const TPlanet_Owner& Record) override;
  void Remove_Colony() override;
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const override;
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override;

  // --- identity, kind and display ---
  uint8_t Get_Object_Type() const override { return Object_Type_Planet; }
  std::string Get_Name() const override { return Name; }
  void Set_Name(const std::string& New_Name) override { Name = New_Name; }
  std::string Get_Kind_Name() const override;
  std::string Get_Description_Name() const override;
  void Set_Sector_Type(uint16_t New_Sector_Type) override { Sector_Type = New_Sector_Type; }
  uint16_t Get_Sector_Type_Index() const override { return Sector_Type; }
  int32_t Get_Planet_Size() const override;
  int32_t Get_Surface() const override;
  int32_t Get_Atmosphere() const override;
  int32_t Get_Atmosphere_Code() const override { return Get_Atmosphere(); }
  std::string Get_Planet_Size_Text() const override;
  std::string Get_Surface_Text() const override;
  std::string Get_Atmosphere_Text() const override;
  uint8_t Get_Stellar_Size() const override;
  std::string Get_Picture_File() const override;
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
            uint8_t Viewer, bool Hide_Count) override;
  int32_t Get_Resource_Value(uint8_t Resource) const override;
  std::string Get_Resource_Value_Text(uint8_t Resource) const override;
  double Get_Conditions() const override { return Conditions; }
  std::string Get_Conditions_Text() const override;
  int32_t Get_Conditions_Color(int32_t Colour) const override;
  int32_t Get_Conditions_Modifier() override;
  double Get_Total_Resource_Value() override;
  TAbilities_Base* Get_Abilities() override { return &Inherent_Abilities; }
  int32_t Get_Ability_Descriptions(std::vector<std::string>& Lines) override;

  // --- kind tests ---
  bool Is_Solid_Planet() const override;
  bool Is_Asteroids_Or_Storm() const override;
  bool Is_Uncolonized() const override { return Colony == nullptr; }
  bool Is_Colonized() const override { return Colony != nullptr; }
  bool Is_Ship_Or_Colony() const override { return Colony != nullptr; }
  bool Can_Take_Orders() const override { return false; }
  bool Can_Have_Construction() const override { return true; }
  bool Is_Combatant() const override { return true; }
  bool Projects_Sector_Abilities() const override { return true; }
  bool Is_Stellar_Object() const override { return true; }
  bool Can_Queue_Units() const override { return true; }
  bool Can_Queue_Facilities() const override { return true; }
  bool Can_Queue_Facility_Upgrades() const override { return true; }
  bool Has_Detection() const override { return Colony != nullptr; }
  bool Can_Queue_Ships() const override { return Has_Space_Yard(); }

  // --- passed on to the colony ---
  uint8_t Get_Owner() const override;
  TPlanet_Owner* Get_Planet_Owner() override { return Colony.get(); }
  TCargo* Get_Cargo() override;
  TConstruction_Queue* Get_Construction_Queue() override;
  TFacility_Storage_List* Get_Facilities() override;
  bool Get_Minister_Control() const override;
  void Set_Minister_Control(bool On) override;
  uint8_t Get_Detection(uint8_t Sensor_Kind) const override;
  uint8_t Get_Concealment(uint8_t Sensor_Kind, bool Potential) const override;
  bool Can_Cloak() const override;
  bool Is_Cloaked() const override;
  void Cloak() override;
  void Decloak() override;
  void Update_Derived() override;
  bool Has_Construction_Queue() const override;
  bool Has_Facility_List() const override;
  TResource_Amounts Get_Construction_Rate() override;
  bool Has_Space_Yard() const override;
  bool Can_Move(uint8_t Day) override;

  // --- capacity and figures ---
  int32_t Get_Max_Facilities() override;
  int32_t Get_Max_Population() override;
  bool Is_Domed() const override;
  int32_t Get_Cargo_Capacity() override;
  int32_t Get_Used_Cargo_Space() override;
  int32_t Get_Free_Cargo_Space() override;
  // Units: free space div "Population Mass"; Remainder: what is left over.
  void Get_Free_Cargo_Units(int32_t& Units, int32_t& Remainder) override;
  std::string Get_Cargo_Space_Text() override;
  int32_t Get_Structure() const override;
  int32_t Get_Max_Structure() const override;
  int32_t Get_Weapon_Count() const override;
  int32_t Get_Weapon_Component(int32_t Weapon) const override;
  int32_t Get_Weapon_Enhancement(int32_t Weapon) const override;
  bool Is_Weapon_Destroyed(int32_t Weapon) const override;
  void Apply_Combat_Losses() override;
  uint8_t Get_Hostile_Owner(uint8_t Empire) override;
  void Clear_Changed() override { Changed = false; }

  // --- values, conditions and events ---
  void Set_Resource_Value(uint8_t Resource, int32_t Value, int32_t With_Message) override;
  void Deplete_Resources(int32_t Percent, bool With_Message) override;
  void Check_Resources_Depleted(bool With_Message) override;
  void Set_Conditions(bool With_Message, double X) override;
  void Scale_Conditions(int32_t Percent, bool With_Message) override;
  void Apply_Periodic_Changes() override;
  void Apply_Plague() override;
  void Check_Colony_Population(bool Quiet) override;
  bool Take_Damage(uint8_t Damage_Type, int32_t Amount, TSpace_Object_List* Objects, bool Simulation,
                   int32_t& Carried_Damage, int32_t Hand_Back, int32_t Start_Structure) override;

private:
  // The planet size record of the sector type; null when there is none.
  const TPlanet_Size* Size_Record() const;
  // A limit of the planet size, the domed one when the colony lives under
  // domes; 0 without a valid size.
  int32_t Size_Limit(int32_t TPlanet_Size::*Open, int32_t TPlanet_Size::*Domed) const;
  const TSector_Type_Planet_Details* Planet_Details() const;
  // The sector type is valid and of physical type 2 (an asteroid field).
  bool Is_Asteroid_Field() const;
  // A log entry for the colony owner at this planet (see the rules of each caller).
  void Log_To_Owner(const std::string& Title, const std::string& Text, uint16_t Subject_Id, bool Event_Flag,
                    uint8_t Category, uint8_t Group, uint8_t Effect_Kind, bool Even_If_Eliminated);
  // Removes N people and records the happiness event of the loss.
  void Kill_Population(int32_t N, bool Simulation);
};

// The band text of a conditions value ("Deadly" .. "Optimal").
std::string Get_Conditions_Band_Text(double Conditions);
// The band's modifier (-20 .. 5).
int32_t Get_Conditions_Band_Modifier(double Conditions);
