#pragma once
// Everything that occupies a sector of a star system is a space object:
// stars, warp points, storms, planets and asteroid fields, ships and bases,
// comets, and the four kinds of unit group (mine fields, satellite, fighter
// and drone groups). TSpace_Object is their common base: identity and
// location, one wide virtual interface through which the rest of the game
// asks any object about anything without knowing its class, the default
// answer of every operation, the type codes of the save stream, the factory
// that turns a type code back into an empty object, and the visibility
// rules by which an empire sees an object.
//
// Objects live in the registry (galaxy/SpaceObjectList.h) under their id.
// They are never copied by value: the registry stores copies made with
// New_Instance and Assign, and Assign copies exactly the fields each class
// names.
//
// Texts come back as return values; results of three resource amounts come
// back as TResource_Amounts (minerals, organics, radioactives in [0..2]).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/Abilities.h"
#include "foundation/Globals.h"

class TStream_Writer;
class TStream_Reader;
class TWordList;
class TBitList;
class TCanvas;
class TOrders_List;
class TCargo;
class TConstruction_Queue;
class TFacility_Storage_List;
class TPlanet_Owner;
class TUnit_List;
class TVehicle_Size;
class TVehicle_Design;
class TShip_Component;
class TStratagem;
class TEmpire;
class TSpace_Object_List;

// Type codes, written as the first byte of every object record. 0 and
// 11..255 name no class.
enum : uint8_t {
  Object_Type_None = 0,
  Object_Type_Star = 1,
  Object_Type_Warp_Point = 2,
  Object_Type_Storm = 3,
  Object_Type_Planet = 4,
  Object_Type_Ship = 5,
  Object_Type_Comet = 6,
  Object_Type_Mine_Field = 7,
  Object_Type_Satellite_Group = 8,
  Object_Type_Fighter_Group = 9,
  Object_Type_Drone_Group = 10,
  Object_Type_Last = 10,
};

// Sectors of the 13 x 13 grid are 0..Last_Sector (row * 13 + column).
inline constexpr uint8_t Last_Sector = 168;
// The sector number that means "no sector".
inline constexpr uint8_t No_Sector = 170;
// Sensor kinds 1..5: "EM Active", "EM Passive", "Psychic", "Gravitic", "Temporal".
inline constexpr uint8_t Sensor_Kind_Count = 5;

// Levels per sensor kind, entries 1..5 (entry 0 is not used).
using TSensor_Levels = std::array<uint8_t, Sensor_Kind_Count + 1>;

// An owner number outside the per-empire tables (1..20) counts as no owner.
inline uint8_t Table_Owner(uint8_t Owner) { return Owner <= Max_Empires ? Owner : 0; }

// An object's star system or sector: reads see a plain number, and only the
// object writes it (TSpace_Object::Place_At), so every move passes one place
// and the registry's indexes by place stay true.
class TSpace_Object_List;

class TObject_Place {
public:
  constexpr operator uint8_t() const { return Value; }
  TObject_Place() = default;
  TObject_Place(const TObject_Place&) = default;
  TObject_Place& operator=(const TObject_Place&) = delete;

private:
  friend class TSpace_Object;
  TObject_Place& operator=(uint8_t New_Value) {
    Value = New_Value;
    return *this;
  }
  uint8_t Value = 0;
};

class TSpace_Object {
public:
  // Create: Id, System and Sector 0, an empty inherent list owned by this
  // object, Changed off.
  TSpace_Object();
  // Destroy: frees Inherent_Abilities with the object.
  virtual ~TSpace_Object();
  TSpace_Object(const TSpace_Object&) = delete;
  TSpace_Object& operator=(const TSpace_Object&) = delete;

  // --- fields -----------------------------------------------------------------------
  uint16_t Id = 0;      // 1-based cell of the registry holding the object
  // 1-based star system; 0 = not placed. Both written only through Place_At.
  TObject_Place System;
  TObject_Place Sector;  // 0..168
  TAbilities_Inherent Inherent_Abilities;
  bool Changed = false;  // a player-side value changed: the player-update stream carries it

private:
  // The registry whose cell holds the object (none for copies outside it):
  // told of every change of system so its per-system index stays exact.
  friend class TSpace_Object_List;
  TSpace_Object_List* Registry = nullptr;
  uint16_t Registry_Cell = 0;

protected:
  // Tells the registry holding the object that its owner, sensors,
  // concealment, mothballing or sector damage may have changed: the registry
  // keeps them (Get_Reported_Sight) and compares.
  void Report_Sight_Change();

public:
  // Tells the registry holding the object that the first order of its
  // queue changed (the queue calls it for the object it was given).
  void Report_First_Order_Change();
  // --- identity and owned parts -----------------------------------------------------------
  virtual uint8_t Get_Object_Type() const = 0;
  virtual std::string Get_Name() const { return ""; }
  virtual std::string Get_Kind_Name() const = 0;
  // The object's ability aggregator; none by default.
  virtual TAbilities_Base* Get_Abilities() { return nullptr; }
  virtual TAbilities_Inherent* Get_Inherent_Abilities() final { return &Inherent_Abilities; }
  virtual uint8_t Get_Owner() const { return 0; }
  virtual int32_t Get_Structure() const { return 0; }
  virtual int32_t Get_Max_Structure() const { return 0; }
  virtual uint16_t Get_Design_Id() const { return 0; }
  virtual uint8_t Get_Movement_Left() const { return 0; }
  virtual uint8_t Get_Speed() const { return 0; }
  virtual int32_t Get_Supply() const { return 0; }
  virtual uint8_t Get_Status() const { return 0; }
  virtual int32_t Get_Design_Component_Count() const { return 0; }
  virtual int32_t Get_Damaged_Component_Count() const { return 0; }
  virtual TOrders_List* Get_Orders() { return nullptr; }
  virtual TCargo* Get_Cargo() { return nullptr; }
  virtual uint16_t Get_Fleet_Id() const { return 0; }
  virtual double Get_Experience() const { return 0.0; }
  virtual TConstruction_Queue* Get_Construction_Queue() { return nullptr; }
  virtual TBitList* Get_Damage_Bits() { return nullptr; }
  virtual TFacility_Storage_List* Get_Facilities() { return nullptr; }
  virtual uint8_t Get_Stellar_Size() const { return 0; }
  virtual uint8_t Get_Facing() const { return 0; }
  virtual int32_t Get_Resource_Value(uint8_t /*Resource*/) const { return 0; }
  virtual double Get_Conditions() const { return 0.0; }
  virtual TPlanet_Owner* Get_Planet_Owner() { return nullptr; }
  virtual int32_t Get_Atmosphere() const { return 0; }
  virtual int32_t Get_Surface() const { return 0; }
  virtual int32_t Get_Planet_Size() const { return 0; }
  virtual uint8_t Get_Star_Size() const { return 0; }
  virtual uint8_t Get_Star_Age() const { return 0; }
  virtual uint8_t Get_Star_Color() const { return 0; }
  virtual uint8_t Get_Star_Brightness() const { return 0; }
  virtual uint8_t Get_Storm_Size() const { return 0; }
  virtual uint8_t Get_Warp_Point_Size() const { return 0; }
  virtual bool Is_One_Way() const { return false; }
  virtual uint8_t Get_Comet_Size() const { return 0; }
  virtual TUnit_List* Get_Units() { return nullptr; }
  virtual bool Get_Minister_Control() const { return false; }
  virtual int32_t Get_Tonnage() const { return 0; }

  // --- copies and streams -----------------------------------------------------------------------
  // A new empty object of the same class.
  virtual std::unique_ptr<TSpace_Object> New_Instance() const = 0;
  // The object's record. Map_Only: a map file; Player_Update: the part a
  // player sends back. True when written.
  virtual bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const = 0;
  // True when read without error.
  virtual bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) = 0;
  // Takes New_Id and the fields the class names from Source, an object of
  // the same class (another class raises Exception).
  virtual void Assign(const TSpace_Object& Source, uint16_t New_Id) = 0;
  virtual void Clear();
  virtual bool Is_Unused() const;
  virtual bool Is_Present() const final { return true; }

  // --- kind tests ------------------------------------------------------------------------------------
  virtual bool Is_Solid_Planet() const { return false; }
  virtual bool Is_Uncolonized() const { return false; }
  virtual bool Can_Take_Orders() const { return false; }
  virtual bool Can_Have_Construction() const { return false; }
  virtual bool Is_Warp_Point() const { return false; }
  virtual bool Is_Combatant() const { return false; }
  virtual bool Has_Detection() const { return false; }
  virtual bool Has_Space_Yard() const { return false; }
  virtual bool Is_Stellar_Object() const { return false; }
  virtual bool Uses_Sector_Concealment() const { return true; }
  virtual bool Projects_Sector_Abilities() const { return false; }
  virtual bool Is_Asteroids_Or_Storm() const { return false; }
  virtual bool Can_Be_Scrapped() const { return false; }
  virtual bool Can_Be_Mothballed() const { return false; }
  virtual bool Can_Be_Unmothballed() const { return false; }
  virtual bool Can_Be_Analyzed() const { return false; }
  virtual bool Can_Be_Retrofitted() const { return false; }
  virtual bool Is_Mine_Field() const { return false; }
  virtual bool Is_Unit_Group() const { return false; }
  virtual bool Is_Ship() const { return false; }
  virtual bool Is_Ship_Or_Drone() const { return false; }
  virtual bool Can_Join_Fleet() const { return false; }
  virtual bool Has_Supply_Tank() const { return false; }
  virtual bool Is_Ship_Or_Colony() const { return false; }
  virtual bool Counts_As_Ship() const { return false; }
  virtual bool Is_Ship_Object() const { return false; }
  virtual bool Is_Colonized() const { return false; }
  // The object holds a usable construction queue (test before Get_Construction_Queue).
  virtual bool Has_Construction_Queue() const { return false; }
  // The object holds a facility list (test before Get_Facilities).
  virtual bool Has_Facility_List() const { return false; }
  virtual bool Is_Group() const { return false; }
  virtual void Update_Derived() {}

  // --- sensors and cloaking ------------------------------------------------------------------------
  virtual uint8_t Get_Detection(uint8_t /*Sensor_Kind*/) const { return 0; }
  // The sector damage and sight obscuration of the object's own abilities
  // (0 without abilities): what its sector's hazards and cover add up.
  virtual int32_t Get_Own_Sector_Damage();
  virtual int32_t Get_Own_Sight_Obscuration();
  // Potential: the level the object would have when cloaked.
  virtual uint8_t Get_Concealment(uint8_t /*Sensor_Kind*/, bool /*Potential*/) const { return 1; }
  virtual bool Is_Visible_To(uint8_t Empire) const;
  // True for kinds whose Is_Visible_To is not the rule above (explored, own,
  // or concealment beaten): a system's sight tables then ask the object
  // instead of reading its concealment.
  virtual bool Has_Own_Sight_Rule() const { return false; }
  // The concealment step of Is_Visible_To against a viewer's detection
  // levels and the obscuration of the object's sector, as read from its
  // system: a caller asking about many objects of one sector reads those
  // tables once.
  bool Beats_Concealment_Of(const TSensor_Levels& Detection, const TSensor_Levels& Obscuration) const;
  // True for kinds that tell their registry of every change of owner,
  // sensors, concealment, mothballing and sector damage
  // (Report_Sight_Change): the registry's per-sector summaries and the star
  // systems' sight tables read what the registry keeps of them; other kinds
  // are looked at on every question.
  virtual bool Reports_Sight_Changes() const { return false; }
  virtual bool Can_Cloak() const { return false; }
  virtual bool Is_Cloaked() const { return false; }
  virtual void Cloak() {}
  virtual void Decloak() {}

  // --- location -----------------------------------------------------------------------------------------
  virtual bool Is_In_System(uint8_t In_System) const final;
  virtual bool Is_At(uint8_t At_System, uint8_t At_Sector) const final;
  virtual void Set_Location(uint8_t New_System, uint8_t New_Sector);
  // Writes System and Sector and nothing else: the one raw write of a
  // location, where Set_Location's extra work is not wanted.
  void Place_At(uint8_t New_System, uint8_t New_Sector);
  virtual void Set_Previous_Location(uint8_t /*Previous_System*/, uint8_t /*Previous_Sector*/) {}
  virtual void Get_Previous_Location(uint8_t& Previous_System, uint8_t& Previous_Sector) const;

  // --- construction, costs and state ----------------------------------------------------------------------
  // Appends descriptions; gives the number of lines added.
  virtual int32_t Get_Ability_Descriptions(std::vector<std::string>& /*Lines*/) { return 0; }
  virtual TResource_Amounts Get_Construction_Rate() { return {0, 0, 0}; }
  // The construction queue may hold items of ship or base designs.
  virtual bool Can_Queue_Ships() const { return false; }
  // ... of unit designs.
  virtual bool Can_Queue_Units() const { return false; }
  // ... facility items.
  virtual bool Can_Queue_Facilities() const { return false; }
  // ... facility-upgrade items.
  virtual bool Can_Queue_Facility_Upgrades() const { return false; }
  virtual TResource_Amounts Get_Scrap_Value() { return {0, 0, 0}; }
  virtual TResource_Amounts Get_Unmothball_Cost() { return {0, 0, 0}; }
  virtual bool Is_Mothballed() const { return false; }
  virtual void Set_Mothballed(bool /*On*/) {}
  virtual bool Can_Self_Destruct() const { return false; }
  virtual bool Can_Be_Fired_On() { return false; }
  virtual void Set_Minister_Control(bool /*On*/) {}
  virtual int32_t Get_Size_Sort_Key() const { return 0; }
  virtual void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction,
                    bool Use_Direction, uint8_t Viewer, bool Hide_Count) = 0;
  virtual std::string Get_Picture_File() const { return ""; }
  virtual void Set_Name(const std::string& /*Name*/) {}

  // --- combat ------------------------------------------------------------------------------------------------
  // True when the object is destroyed. Objects: the registry combat works
  // in; Carried_Damage receives damage left over; Hand_Back and
  // Start_Structure are used by the classes that need them.
  virtual bool Take_Damage(uint8_t /*Damage_Type*/, int32_t /*Amount*/, TSpace_Object_List* /*Objects*/,
                           bool /*Simulation*/, int32_t& /*Carried_Damage*/, int32_t /*Hand_Back*/,
                           int32_t /*Start_Structure*/) {
    return false;
  }
  virtual void Apply_Combat_Losses() {}
  virtual bool Has_Target_Component_Kind(uint8_t /*Damage_Type*/) const { return true; }
  virtual int32_t Get_Weapon_Count() const { return 0; }
  virtual int32_t Get_Intact_Weapon_Count() const { return 0; }
  virtual int32_t Get_Direct_Fire_Weapon_Count() const { return 0; }
  virtual int32_t Get_Weapon_Component(int32_t /*Weapon*/) const { return 0; }
  virtual int32_t Get_Weapon_Enhancement(int32_t /*Weapon*/) const { return 0; }
  virtual bool Is_Weapon_Destroyed(int32_t /*Weapon*/) const { return true; }
  virtual const TStratagem* Get_Combat_Strategy(bool /*Use_Fleet*/) { return nullptr; }

  // --- movement --------------------------------------------------------------------------------------------
  virtual bool Has_Movement_Left() const { return false; }
  virtual void Use_Movement_Point() {}
  virtual void Restore_Movement() {}
  virtual void Add_Movement(int32_t /*N*/) {}
  virtual bool Can_Move(uint8_t /*Day*/) { return false; }
  virtual void Try_Move_Step(uint8_t /*Phases*/) {}
  virtual void Add_Movement_Fraction(int32_t /*N*/) {}
  virtual void Use_Movement_Fraction() {}
  virtual void Clear_Movement_Fraction() {}
  virtual void Clear_Movement() {}
  virtual void Reset_Movement() {}
  virtual void Limit_Movement(uint8_t /*N*/) {}
  virtual void Set_Movement_If_Possible(uint8_t /*N*/) {}

  // --- design, owner, fleet ---------------------------------------------------------------------------------
  virtual void Set_Design(uint16_t /*Design_Id*/) {}
  virtual void Set_Default_Name(uint8_t /*Owner*/, uint16_t /*Design_Id*/, uint8_t /*In_System*/,
                                uint8_t /*In_Sector*/, double /*Experience*/, bool /*Use_Number*/,
                                int32_t /*Number*/) {}
  virtual void Set_Owner(uint8_t /*Empire*/) {}
  virtual void Set_Fleet(uint16_t /*Fleet_Id*/, bool /*Update_Fleets*/, bool /*Clear_Orders*/) {}
  virtual std::string Get_Fleet_Name() { return ""; }
  virtual const TVehicle_Size* Get_Vehicle_Size() const { return nullptr; }
  virtual const TVehicle_Design* Get_Design() const { return nullptr; }
  virtual bool Has_Intact_Component_Of_Group(const std::string& /*Group*/) const { return false; }
  virtual int32_t Count_Intact_Components_Of_Group(const std::string& /*Group*/) const { return 0; }

  // --- texts ----------------------------------------------------------------------------------------------------
  virtual std::string Get_Status_Text() const { return ""; }
  virtual int32_t Get_Mine_Sweeping() const { return 0; }
  virtual std::string Get_Movement_Text() const { return ""; }
  virtual std::string Get_Count_Text() const { return ""; }
  virtual std::string Get_Design_Name() const { return ""; }
  virtual std::string Get_Design_Type_Name() const { return ""; }
  virtual std::string Get_Damage_Text() const { return ""; }
  virtual std::string Get_Maintenance_Text() { return ""; }
  virtual std::string Get_Orders_Text() { return ""; }
  virtual std::string Get_Cargo_Text() { return ""; }
  virtual std::string Get_Cargo_Space_Text() { return ""; }
  virtual std::string Get_Experience_Text() const { return ""; }

  // --- components ---------------------------------------------------------------------------------------------------
  virtual int32_t Get_Component_Count() const { return 0; }
  virtual int32_t Count_Intact_Components() const { return 0; }
  virtual int32_t Get_Component_Id(int32_t /*Component*/) const { return 0; }
  virtual uint8_t Get_Component_Enhancement(int32_t /*Component*/) const { return 0; }
  virtual uint8_t Get_Component_Destroyed_Bit(int32_t /*Component*/) const { return 0; }
  virtual bool Get_Component_Info(int32_t /*Component*/, uint16_t& /*Component_Id*/, uint8_t& /*Enhancement*/,
                                  uint8_t& /*Destroyed_Bit*/) const {
    return false;
  }
  virtual void Destroy_Component(uint16_t /*Component*/) {}
  virtual void Repair_Component(uint16_t /*Component*/) {}
  virtual bool Is_Component_Destroyed(uint16_t /*Component*/) const { return false; }
  virtual void Get_Damaged_Components(TWordList& /*Components*/) const {}
  virtual bool Repair_Component_Of_Group(const std::string& /*Group*/, bool /*Flag*/) { return false; }
  virtual int32_t Find_Destroyed_Component_Of_Group(const std::string& /*Group*/) const { return 0; }
  virtual bool Is_Crippled() const { return false; }
  virtual void Reset_Damage() {}
  virtual const TShip_Component* Get_Component(int32_t /*Component*/) const { return nullptr; }
  virtual int32_t Get_Max_Shields() const { return 0; }
  virtual int32_t Get_Shield_Regeneration() const { return 0; }
  virtual int32_t Get_Armor_Regeneration() const { return 0; }
  virtual int32_t Regenerate_Components(int32_t& /*Points*/) { return 0; }

  // --- cargo ----------------------------------------------------------------------------------------------------------
  virtual int32_t Get_Cargo_Capacity() { return 0; }
  virtual int32_t Get_Free_Cargo_Space() { return 0; }
  virtual int32_t Get_Used_Cargo_Space() { return 0; }
  virtual void Get_Free_Cargo_Units(int32_t& Units, int32_t& Remainder) {
    Units = 0;
    Remainder = 0;
  }
  virtual void Complete_Construction() {}
  // Free cargo space as whole population units (the game setting
  // "Population Mass") and the space left over; all of it is left over when
  // the setting is 0.
  static void Split_Free_Cargo_Units(int32_t Free, int32_t& Units, int32_t& Remainder);

  // --- supply ---------------------------------------------------------------------------------------------------------
  virtual void Resupply() {}
  virtual int32_t Get_Max_Supply() const { return 0; }
  virtual bool Has_Endless_Supply() const { return false; }
  virtual void Consume_Turn_Supply() {}
  virtual void Use_Cloak_Supply() {}
  virtual bool Is_Low_On_Supply() const { return false; }
  virtual bool Is_Out_Of_Supply() const { return false; }
  virtual void Resupply_At_Sector() {}
  virtual std::string Get_Supply_Text() const { return "Never"; }
  virtual int32_t Get_Supply_Use_Per_Turn() const { return 0; }
  virtual void Add_Supply(int32_t /*N*/) {}
  virtual void Use_Supply(int32_t /*N*/) {}
  virtual void Set_Supply(int32_t /*N*/) {}
  virtual int32_t Get_Ability_Supply_Use(uint16_t /*Ability_Type*/) const { return 0; }
  virtual bool Is_Drone_Out_Of_Supply() const { return false; }

  // --- experience and combat figures ------------------------------------------------------------------------------------
  virtual void Add_Experience(bool /*To_Fleet*/, double /*Amount*/) {}
  virtual void Reduce_Experience(double /*Amount*/) {}
  virtual int32_t Get_To_Hit_Offense() const { return 0; }
  virtual int32_t Get_To_Hit_Defense() const { return 0; }
  virtual int32_t Get_Multiplex_Tracking() const { return 0; }
  virtual uint16_t Get_Design_Type_Id() const { return 0; }
  virtual double Get_Combat_Strength() const { return 0.0; }
  virtual TResource_Amounts Get_Maintenance_Cost() { return {0, 0, 0}; }
  // A message text for the player; empty when there is nothing to say.
  virtual std::string Retrofit_To_Design(int32_t /*Design_Id*/) { return ""; }
  virtual int32_t Get_Long_Range_Scanner() const { return 0; }
  virtual bool Is_Scanned_By(uint8_t /*Empire*/) const { return false; }
  virtual int32_t Get_Boarding_Attack() const { return 0; }
  virtual int32_t Get_Boarding_Defense() const { return 0; }
  virtual void Get_Analysis_Techs(TWordList& /*Tech_Areas*/, TWordList& /*Levels*/) const {}
  virtual std::string Get_Research_Potential_Text() const { return ""; }
  virtual bool Remove_When_Empty() { return false; }
  virtual int32_t Get_Emissive_Armor() const { return 0; }
  virtual int32_t Get_Remote_Resource_Generation(int32_t /*Resource*/) const { return 0; }
  virtual void Clear_Changed() {}

  // --- class-specific setters and getters, reachable through any object ------------------------------------------
  // Planets.
  virtual void Set_Planet(uint16_t /*Sector_Type*/, const std::string& /*Name*/, const TResource_Amounts& /*Values*/,
                          double /*Conditions*/) {}
  virtual void Remove_Colony() {}
  virtual void Create_Colony(const TPlanet_Owner& /*Colony*/) {}
  virtual void Set_Sector_Type(uint16_t /*Sector_Type*/) {}
  virtual uint16_t Get_Sector_Type_Index() const { return 0; }
  virtual void Set_Resource_Value(uint8_t /*Resource*/, int32_t /*Value*/, int32_t /*With_Message*/) {}
  virtual double Get_Total_Resource_Value() { return 0.0; }
  virtual int32_t Get_Max_Facilities() { return 0; }
  virtual int32_t Get_Max_Population() { return 0; }
  virtual bool Is_Domed() const { return false; }
  virtual std::string Get_Description_Name() const { return ""; }
  virtual uint8_t Get_Hostile_Owner(uint8_t /*Empire*/) { return 0; }
  virtual std::string Get_Resource_Value_Text(uint8_t /*Resource*/) const { return ""; }
  virtual std::string Get_Conditions_Text() const { return ""; }
  virtual int32_t Get_Conditions_Color(int32_t /*Colour*/) const { return 0; }
  virtual int32_t Get_Atmosphere_Code() const { return 0; }
  virtual std::string Get_Atmosphere_Text() const { return ""; }
  virtual std::string Get_Surface_Text() const { return ""; }
  virtual std::string Get_Planet_Size_Text() const { return ""; }
  virtual void Apply_Plague() {}
  virtual int32_t Get_Conditions_Modifier() { return 0; }
  virtual void Apply_Periodic_Changes() {}
  virtual void Scale_Conditions(int32_t /*Percent*/, bool /*With_Message*/) {}
  virtual void Deplete_Resources(int32_t /*Percent*/, bool /*With_Message*/) {}
  virtual void Check_Colony_Population(bool /*Quiet*/) {}
  virtual void Set_Conditions(bool /*With_Message*/, double /*Conditions*/) {}
  virtual void Check_Resources_Depleted(bool /*With_Message*/) {}
  // Stars, storms, warp points, comets.
  virtual void Set_Star(uint16_t /*Sector_Type*/, const std::string& /*Name*/) {}
  virtual std::string Get_Star_Size_Text() const { return ""; }
  virtual std::string Get_Star_Age_Text() const { return ""; }
  virtual std::string Get_Star_Color_Text() const { return ""; }
  virtual std::string Get_Star_Brightness_Text() const { return ""; }
  virtual void Set_Storm(uint16_t /*Sector_Type*/) {}
  virtual std::string Get_Storm_Size_Text() const { return ""; }
  virtual void Set_Warp_Point(uint16_t /*Sector_Type*/, uint8_t /*Destination_System*/,
                              uint8_t /*Destination_Sector*/) {}
  virtual void Set_Destination(uint8_t /*Destination_System*/, uint8_t /*Destination_Sector*/) {}
  virtual uint8_t Get_Destination_System() const { return 0; }
  virtual uint8_t Get_Destination_Sector() const { return 0; }
  virtual std::string Get_Destination_Name() const { return ""; }
  virtual std::string Get_Warp_Point_Size_Text() const { return ""; }
  virtual std::string Get_One_Way_Text() const { return ""; }
  virtual void Set_Comet(uint16_t /*Sector_Type*/) {}
  // Unit groups.
  virtual void Init_Mine_Field(uint8_t /*Owner*/) {}
  virtual void Init_Satellite_Group(uint8_t /*Owner*/) {}
  virtual void Init_Fighter_Group(uint8_t /*Owner*/) {}
  virtual void Init_Drone_Group(uint8_t /*Owner*/) {}

  // --- non-virtual -------------------------------------------------------------------------------------------------
  // Whether empire V's sensors beat the object's concealment (no
  // exploration rule; V always has level 1 at least in the first kind).
  bool Is_Detected_By(uint8_t Empire) const;
  // Whether a sector's list shows the object to the empire: a stellar
  // object once its sensors beat the concealment, anything else by its
  // own sight rule.
  bool Is_Listed_For(uint8_t Empire) const {
    return Is_Stellar_Object() ? Is_Detected_By(Empire) : Is_Visible_To(Empire);
  }
  // Some sensor kind has a potential concealment above 1.
  bool Has_Concealment() const;
  // The owner's empire record through the global registry's owner lookup,
  // else the empire array; none for owner 0.
  TEmpire* Get_Owner_Empire() const;
  // This object is the one that mines its sector remotely.
  bool Is_Active_Remote_Miner();
  // What remote mining in this sector yields; with Apply the planets are
  // depleted and supply is spent.
  void Mine_Remote_Resources(bool Apply, TResource_Amounts& Amounts);

protected:
  // The head of every full record: type code, Id, System, Sector.
  void Write_Record_Head(TStream_Writer& Writer) const;
  // Reads the head; the type byte is dropped. System and Sector are checked
  // like every location read from a file (Read_System_Number,
  // Read_Sector_Number).
  void Read_Record_Head(TStream_Reader& Reader);
  // The head followed by the inherent abilities, as the classes that carry
  // abilities begin their records.
  void Write_Record_Head_And_Abilities(TStream_Writer& Writer) const;
  void Read_Record_Head_And_Abilities(TStream_Reader& Reader);
  // Id := New_Id; the location and the inherent abilities of Other.
  void Assign_Place(const TSpace_Object& Other, uint16_t New_Id);

  // The changed flag as every class stores it; files before "1.03" have
  // none and leave the flag as it was.
  void Write_Changed(TStream_Writer& Writer) const;
  void Read_Changed(TStream_Reader& Reader);

  // Numbers that index tables, read with their range checked: a value no
  // table holds raises EReadError, so a damaged file fails to load instead
  // of reaching past a table later.
  // A system 0 (not placed) .. the number of systems.
  static uint8_t Read_System_Number(TStream_Reader& Reader);
  // A sector 0..168.
  static uint8_t Read_Sector_Number(TStream_Reader& Reader);
  // An empire 0 (none) .. 20.
  static uint8_t Read_Owner_Number(TStream_Reader& Reader);

  // Source as T (a class this object belongs to), or Exception when Source
  // is not of exactly this object's class.
  template <class T>
  const T& Same_Class(const TSpace_Object& Source) const {
    if (typeid(Source) != typeid(*this)) Wrong_Class_Error(Source);
    return static_cast<const T&>(Source);
  }

private:
  [[noreturn]] static void Wrong_Class_Error(const TSpace_Object& Source);
  // Shared by the two visibility tests from the detection step on.
  bool Beats_Concealment(uint8_t Empire, bool Floor_First_Kind) const;
};

// --- factory and free functions -------------------------------------------------------------------------

// Makes an empty object of one class.
using TSpace_Object_Maker = std::unique_ptr<TSpace_Object> (*)();

// A new empty object of the class of the type code; none for codes that
// name no class (0, 11..255) and for a class not registered yet.
std::unique_ptr<TSpace_Object> Create_Space_Object(uint8_t Type_Code);

// Installs the maker of a type code 1..10 (another code raises Exception).
// Planets, ships and the unit groups are built in; the stellar classes
// (1 star, 2 warp point, 3 storm, 6 comet) are registered by their own
// unit. A null maker removes the class.
void Register_Space_Object_Class(uint8_t Type_Code, TSpace_Object_Maker Maker);
bool Is_Space_Object_Class_Registered(uint8_t Type_Code);
// The maker installed for a type code; none for codes that name no class.
TSpace_Object_Maker Get_Space_Object_Maker(uint8_t Type_Code);

// The object type that holds vehicles of a vehicle type: 1 Ship and 2 Base
// give 5, 3 Fighter 9, 4 Satellite 8, 5 Mine 7, 7 Drone 10; every other
// value (troops, weapon platforms, none) gives 0.
uint8_t Get_Object_Type_For_Vehicle_Type(uint8_t Vehicle_Type);

// The empire record of an owner number as objects find it: through the
// global registry's owner lookup, else the empire array; none for owner 0.
TEmpire* Look_Up_Owner_Empire(uint8_t Owner);

// The objects a map-only save keeps: types 1, 2, 3, 4, 6 and 11.
bool Is_Map_Feature(const TSpace_Object& Object);
