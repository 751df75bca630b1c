#pragma once
// Unit groups in space: mine fields (7), satellite groups (8), fighter
// groups (9) and drone groups (10). The units of one kind an empire puts
// into one sector fly as one object holding a unit list. TUnitGroupBase is
// their common part and is never created by itself; TMoving_Unit_Group adds
// what fighters and drones share with ships: movement, supply, facing and
// a fleet number.
#include <cstdint>
#include <memory>
#include <string>

#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObject_Moving.h"

class TUnit_List;
class TUnit_List_Abilities;
class TOrders_List;
class TFleet;

class TUnitGroupBase : public TSpace_Object {
public:
  ~TUnitGroupBase() override;

  // --- fields ---
  uint8_t Owner = 0;  // empire 1..20; 0 = the cell is free
  std::unique_ptr<TUnit_List> Units;
  std::unique_ptr<TOrders_List> Orders;
  bool Cloaked = false;
  TSensor_Levels Detection_Levels{};    // derived
  TSensor_Levels Concealment_Levels{};  // derived
  std::unique_ptr<TUnit_List_Abilities> Abilities;  // over Units, every kind of unit
  bool Minister_Control = false;

  // --- identity and owned parts ---
  // Groups stand on no sector type.
  std::string Get_Kind_Name() const override { return ""; }
  TAbilities_Base* Get_Abilities() override;
  uint8_t Get_Owner() const override { return Owner; }
  TOrders_List* Get_Orders() override { return Orders.get(); }
  TUnit_List* Get_Units() override { return Units.get(); }
  int32_t Get_Structure() const override;
  int32_t Get_Max_Structure() const override;
  int32_t Get_Tonnage() const override;
  std::string Get_Damage_Text() const override;
  // The first entry's design speed; 0 without one.
  uint8_t Get_Speed() const override;
  bool Get_Minister_Control() const override;
  void Set_Minister_Control(bool On) override { Minister_Control = On; }
  // The first entry's design type id; 0 without entries or design.
  uint16_t Get_Design_Type_Id() const override;

  // --- copies and streams ---
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Clear() override;
  bool Is_Unused() const override { return Owner == 0; }
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const override;
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override;

  // --- kind tests ---
  bool Can_Take_Orders() const override { return true; }
  bool Is_Unit_Group() const override { return true; }
  bool Is_Group() const override { return true; }

  // --- sensors and cloaking ---
  // Mine fields and satellite groups: the sensor levels only.
  void Update_Derived() override { Update_Sensor_Levels(); }
  uint8_t Get_Detection(uint8_t Sensor_Kind) const override;
  // The stored levels when Potential is set or the group is cloaked, else 1
  // (as a ship answers): an uncloaked group is in plain view.
  uint8_t Get_Concealment(uint8_t Sensor_Kind, bool Potential) const override;
  bool Can_Cloak() const override { return Has_Concealment(); }
  bool Is_Cloaked() const override { return Cloaked; }
  void Cloak() override;
  void Decloak() override;

  // --- owner, combat, figures ---
  void Set_Owner(uint8_t Empire) override;
  bool Can_Be_Fired_On() override;
  int32_t Get_Size_Sort_Key() const override;
  bool Take_Damage(uint8_t Damage_Type, int32_t Amount, TSpace_Object_List* Objects, bool Simulation,
                   int32_t& Carried_Damage, int32_t Hand_Back, int32_t Start_Structure) override;
  void Apply_Combat_Losses() override;
  int32_t Get_Weapon_Count() const override;
  int32_t Get_Weapon_Component(int32_t Weapon) const override;
  int32_t Get_Weapon_Enhancement(int32_t Weapon) const override;
  bool Is_Weapon_Destroyed(int32_t Weapon) const override;
  const TStratagem* Get_Combat_Strategy(bool Use_Fleet) override;
  int32_t Get_To_Hit_Offense() const override;
  int32_t Get_To_Hit_Defense() const override;
  int32_t Get_Multiplex_Tracking() const override;
  double Get_Combat_Strength() const override { return Get_Weapon_Count(); }
  int32_t Get_Long_Range_Scanner() const override;
  bool Is_Scanned_By(uint8_t Empire) const override;
  int32_t Get_Remote_Resource_Generation(int32_t Resource) const override;
  bool Remove_When_Empty() override;
  void Clear_Changed() override { Changed = false; }

  // --- pictures ---
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
            uint8_t Viewer, bool Hide_Count) override;
  std::string Get_Picture_File() const override;
  // The owner of the first entry's design when there is one, else Owner:
  // whose race pictures are shown.
  uint8_t Get_Display_Owner() const;

protected:
  TUnitGroupBase();
  // Column of the group picture sheet and the word of the picture file.
  virtual int32_t Group_Picture_Column() const = 0;
  virtual const char* Picture_Word() const = 0;
  // Fighter and drone groups turn their picture to their facing.
  virtual int32_t Draw_Direction(int32_t, bool) const { return 0; }
  // Satellites, fighters and drones show a cloak ring.
  virtual bool Draws_Cloak_Ring() const { return true; }
  // The scrap rule of satellite and fighter groups.
  TResource_Amounts Unit_Scrap_Value() const;
  // The yard rule of satellite and fighter groups.
  bool Yard_Allows_Scrapping() const;
  void Update_Sensor_Levels();
  // Best of (design bonus - design penalty) over the entries, plus the
  // owner race's percent - 100.
  int32_t Best_To_Hit(bool Offense) const;
  // The player record: units, orders, minister flag.
  void Assign_Group(const TUnitGroupBase& Other, uint16_t New_Id);
  // Checks the stream's values before they reach the group.
  void Read_Group_Fields(TStream_Reader& Reader, bool Player_Update);
};

class TMine_Field : public TUnitGroupBase {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Mine_Field; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
  std::string Get_Name() const override { return "Minefield"; }
  std::string Get_Count_Text() const override;
  uint16_t Get_Design_Type_Id() const override { return 24; }
  bool Is_Mine_Field() const override { return true; }
  bool Can_Self_Destruct() const override { return true; }
  bool Can_Move(uint8_t Day) override;
  void Init_Mine_Field(uint8_t New_Owner) override { Owner = New_Owner; }

protected:
  int32_t Group_Picture_Column() const override { return 2; }
  const char* Picture_Word() const override { return "MineGroup"; }
  bool Draws_Cloak_Ring() const override { return false; }
};

class TSatellite_Group : public TUnitGroupBase {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Satellite_Group; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
  std::string Get_Name() const override { return "Satellite Group"; }
  std::string Get_Count_Text() const override;
  uint16_t Get_Design_Type_Id() const override { return 25; }
  bool Has_Detection() const override { return true; }
  bool Can_Self_Destruct() const override { return true; }
  bool Can_Be_Scrapped() const override { return Yard_Allows_Scrapping(); }
  TResource_Amounts Get_Scrap_Value() override { return Unit_Scrap_Value(); }
  bool Can_Move(uint8_t Day) override;
  void Init_Satellite_Group(uint8_t New_Owner) override { Owner = New_Owner; }

protected:
  int32_t Group_Picture_Column() const override { return 3; }
  const char* Picture_Word() const override { return "SatelliteGroup"; }
};

// Fighter and drone groups: they move as ships do, on fields of their own,
// and carry supply.
extern template class TMoving_Object<TUnitGroupBase>;

class TMoving_Unit_Group : public TMoving_Object<TUnitGroupBase> {
public:
  // --- fields ---
  uint32_t Supply = 0;
  uint8_t Facing = 0;
  uint16_t Fleet_Id = 0;
  uint8_t Previous_System = 0;
  uint8_t Previous_Sector = 0;

  int32_t Get_Supply() const override { return static_cast<int32_t>(Supply); }
  uint8_t Get_Facing() const override { return Facing; }
  uint16_t Get_Fleet_Id() const override { return Fleet_Id; }
  bool Has_Detection() const override { return true; }

  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const override;
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override;

  // --- movement ---
  void Set_Location(uint8_t New_System, uint8_t New_Sector) override;
  void Set_Previous_Location(uint8_t New_Previous_System, uint8_t New_Previous_Sector) override;
  void Get_Previous_Location(uint8_t& Out_System, uint8_t& Out_Sector) const override;

  // --- supply ---
  int32_t Get_Max_Supply() const override;
  bool Has_Endless_Supply() const override;
  void Resupply() override;
  void Consume_Turn_Supply() override;
  bool Is_Low_On_Supply() const override;
  bool Is_Out_Of_Supply() const override { return Supply == 0; }
  std::string Get_Supply_Text() const override;
  int32_t Get_Supply_Use_Per_Turn() const override;
  void Add_Supply(int32_t N) override;
  void Use_Supply(int32_t N) override;
  void Set_Supply(int32_t N) override;

  void Update_Derived() override;

protected:
  int32_t Draw_Direction(int32_t Direction, bool Use_Direction) const override;
  // Fighters slow down at once when their supply runs out; drones only at
  // their next Update_Derived.
  virtual bool Slows_When_Dry() const = 0;
  // After supply reached 0: decloak, and a fighter group slows down.
  void Supply_Ran_Dry();
  // Owner, Update_Derived, a full tank.
  void Init_Moving_Group(uint8_t New_Owner);
};

class TFighter_Group : public TMoving_Unit_Group {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Fighter_Group; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
  std::string Get_Name() const override { return "Fighter Group"; }
  std::string Get_Count_Text() const override;
  uint16_t Get_Design_Type_Id() const override { return 28; }
  bool Can_Be_Scrapped() const override { return Yard_Allows_Scrapping(); }
  TResource_Amounts Get_Scrap_Value() override { return Unit_Scrap_Value(); }
  bool Can_Join_Fleet() const override { return true; }
  int32_t Get_Direct_Fire_Weapon_Count() const override { return Get_Weapon_Count(); }
  void Try_Move_Step(uint8_t Phases) override { Move_Step_At_Fleet_Pace(Phases); }
  void Set_Location(uint8_t New_System, uint8_t New_Sector) override;
  void Set_Fleet(uint16_t New_Fleet_Id, bool Update_Fleets, bool Clear_Orders) override;
  std::string Get_Fleet_Name() override;
  void Use_Cloak_Supply() override;
  void Resupply_At_Sector() override;
  void Init_Fighter_Group(uint8_t New_Owner) override { Init_Moving_Group(New_Owner); }

protected:
  int32_t Group_Picture_Column() const override { return 1; }
  const char* Picture_Word() const override { return "FighterGroup"; }
  bool Slows_When_Dry() const override { return true; }

private:
  // The owner's fleet of that number when its list holds one.
  TFleet* Owner_Fleet(uint16_t Number) const;
};

class TDrone_Group : public TMoving_Unit_Group {
public:
  TDrone_Group() { Name = "Drone"; }

  std::string Name;

  uint8_t Get_Object_Type() const override { return Object_Type_Drone_Group; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
  std::string Get_Name() const override { return Name; }
  void Set_Name(const std::string& New_Name) override { Name = New_Name; }
  std::string Get_Count_Text() const override;
  // The first entry's design type id; 38 without one.
  uint16_t Get_Design_Type_Id() const override;
  bool Can_Self_Destruct() const override { return true; }
  bool Is_Ship_Or_Drone() const override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Try_Move_Step(uint8_t Phases) override;
  void Use_Cloak_Supply() override;
  bool Is_Drone_Out_Of_Supply() const override { return Supply == 0; }
  // Drones never join fleets: Set_Fleet does nothing, the fleet name is empty.
  void Set_Fleet(uint16_t, bool, bool) override {}
  std::string Get_Fleet_Name() override { return ""; }
  void Init_Drone_Group(uint8_t New_Owner) override;

protected:
  int32_t Group_Picture_Column() const override { return 4; }
  const char* Picture_Word() const override { return "Drone"; }
  bool Slows_When_Dry() const override { return false; }
};
