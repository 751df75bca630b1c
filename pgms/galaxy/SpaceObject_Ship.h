#pragma once
// Ships and bases (type code 5). A base is a ship whose design's hull has
// vehicle type 2. TShipBase is the movement part (movement points, speed
// and the accumulator the movement days fill, shared with the moving unit
// groups) and is never created by itself; TShip is the ship: design, owner,
// supply, status, orders, cargo, fleet, experience, damage bits, cloak,
// construction queue and the levels derived from its working components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObject_Moving.h"

class TFleet;
class TShip_Abilities;

// The stored supply of an object that never runs dry. Endless supply is a
// property of the object (see Gives_Endless_Supply), never of the amount: a
// finite tank that holds exactly this much is merely full.
inline constexpr uint32_t Endless_Supply = 60000;

// Ship status values (no other value is used).
enum : uint8_t {
  Ship_Status_Normal = 0,
  Ship_Status_Under_Construction = 2,
  Ship_Status_Mothballed = 3,
};

// The endless-supply rule every supply-carrying object follows: a base, a
// vehicle under construction and one whose abilities give a Quantum Reactor
// never run dry. Abilities may be null.
bool Gives_Endless_Supply(bool Is_Base, bool Under_Construction, const TAbilities_Base* Abilities);
// The lost-reactor rule: an object still holding the endless amount that no
// longer gives endless supply, and whose own tank is smaller than that
// amount, lost its reactor and must start again from an empty tank.
bool Has_Lost_Endless_Supply(uint32_t Supply, bool Endless, int32_t Max_Supply);
// "Endless" for an endless object; otherwise supply "/" maximum, each above
// 100000 shown as thousands followed by "K".
std::string Get_Supply_Display_Text(uint32_t Supply, bool Endless, int32_t Max_Supply);

class TShipBase : public TMoving_Object<TSpace_Object> {
public:
  // 0 while mothballed.
  uint8_t Get_Speed() const override;
  // The hull's position in the vehicle-size table; 0 without one.
  int32_t Get_Size_Sort_Key() const override;
  // Kept to 8 bits.
  void Add_Movement(int32_t N) override;
  void Try_Move_Step(uint8_t Phases) override { Move_Step_At_Fleet_Pace(Phases); }
  void Add_Movement_Fraction(int32_t N) override { Movement_Fraction += N; }

protected:
  TShipBase() = default;
};

class TShip : public TShipBase {
public:
  TShip();
  ~TShip() override;

  // --- fields ---
  std::string Name;
  uint16_t Design_Id = 0;  // in the design list; 0 = none
  uint8_t Owner = 0;       // empire 1..20; 0 = none
  uint8_t Facing = 0;      // direction code 0..7
  uint32_t Supply = 0;
  uint8_t Status = Ship_Status_Under_Construction;
  std::unique_ptr<TOrders_List> Orders;
  std::unique_ptr<TCargo> Cargo;  // always present
  uint16_t Fleet_Id = 0;          // in the owner's fleet list; 0 = none
  double Experience = 0.0;        // 0..50
  bool Cloaked = false;
  TBitList Damage_Bits;  // bit i - 1: component i is destroyed
  std::unique_ptr<TConstruction_Queue> Construction_Queue;
  bool Minister_Control = false;
  TSensor_Levels Detection_Levels{};    // derived
  TSensor_Levels Concealment_Levels{};  // derived
  int32_t Own_Sector_Damage = 0;        // derived
  int32_t Own_Sight_Obscuration = 0;    // derived
  std::unique_ptr<TShip_Abilities> Abilities;
  uint8_t Previous_System = 0;
  uint8_t Previous_Sector = 0;
  bool Updating = false;   // Update_Derived is running; never saved
  bool Can_Build = false;  // a working space yard (derived)

  // --- construction and copying ---
  std::unique_ptr<TSpace_Object> New_Instance() const override;
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Clear() override;
  bool Is_Unused() const override;
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const override;
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override;

  // --- identity and texts ---
  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Name() const override { return Name; }
  std::string Get_Kind_Name() const override { return Name; }
  void Set_Name(const std::string& New_Name) override { Name = New_Name; }
  uint16_t Get_Design_Id() const override { return Design_Id; }
  uint8_t Get_Owner() const override { return Owner; }
  int32_t Get_Supply() const override { return static_cast<int32_t>(Supply); }
  uint8_t Get_Status() const override { return Status; }
  TOrders_List* Get_Orders() override { return Orders.get(); }
  TCargo* Get_Cargo() override { return Cargo.get(); }
  uint16_t Get_Fleet_Id() const override { return Fleet_Id; }
  double Get_Experience() const override { return Experience; }
  TAbilities_Base* Get_Abilities() override;
  TConstruction_Queue* Get_Construction_Queue() override { return Construction_Queue.get(); }
  TBitList* Get_Damage_Bits() override { return &Damage_Bits; }
  uint8_t Get_Facing() const override { return Facing; }
  const TVehicle_Design* Get_Design() const override;
  const TVehicle_Size* Get_Vehicle_Size() const override;
  std::string Get_Count_Text() const override;
  std::string Get_Design_Name() const override;
  std::string Get_Design_Type_Name() const override;
  std::string Get_Status_Text() const override;
  std::string Get_Supply_Text() const override;
  std::string Get_Orders_Text() override;
  std::string Get_Cargo_Text() override;
  std::string Get_Cargo_Space_Text() override;
  std::string Get_Experience_Text() const override;
  // Damaged components "/" the design's components, e.g. "2/9".
  std::string Get_Damage_Text() const override;
  std::string Get_Picture_File() const override;
  int32_t Get_Ability_Descriptions(std::vector<std::string>& Lines) override;
  int32_t Get_Tonnage() const override;
  bool Get_Minister_Control() const override;
  void Set_Minister_Control(bool On) override { Minister_Control = On; }
  void Clear_Changed() override { Changed = false; }

  // --- kind tests ---
  bool Can_Take_Orders() const override { return true; }
  bool Can_Have_Construction() const override { return true; }
  bool Is_Combatant() const override { return true; }
  bool Has_Detection() const override { return true; }
  bool Projects_Sector_Abilities() const override { return true; }
  bool Is_Ship() const override { return true; }
  bool Is_Ship_Or_Drone() const override { return true; }
  bool Has_Supply_Tank() const override { return true; }
  bool Is_Ship_Or_Colony() const override { return true; }
  bool Counts_As_Ship() const override { return true; }
  bool Is_Ship_Object() const override { return true; }
  bool Can_Queue_Ships() const override { return true; }
  bool Can_Queue_Units() const override { return true; }
  bool Can_Queue_Facility_Upgrades() const override { return true; }
  bool Can_Queue_Facilities() const override { return false; }
  bool Has_Space_Yard() const override;
  bool Has_Construction_Queue() const override;
  bool Can_Join_Fleet() const override;
  bool Can_Be_Mothballed() const override;
  bool Can_Be_Unmothballed() const override;
  bool Is_Mothballed() const override { return Status == Ship_Status_Mothballed; }
  bool Can_Cloak() const override;
  bool Is_Cloaked() const override { return Cloaked; }
  // Every writer of the owner, status, cloak, sensor levels and sector
  // damage calls Report_Sight_Change.
  bool Reports_Sight_Changes() const override { return true; }
  // A base: its design's hull has vehicle type 2.
  bool Is_Base() const;

  // --- location ---
  void Set_Location(uint8_t New_System, uint8_t New_Sector) override;
  void Set_Previous_Location(uint8_t New_Previous_System, uint8_t New_Previous_Sector) override;
  void Get_Previous_Location(uint8_t& Out_System, uint8_t& Out_Sector) const override;

  // --- design, owner, fleet ---
  // Every component starts destroyed: the builder calls Reset_Damage.
  void Set_Design(uint16_t New_Design_Id) override;
  void Set_Default_Name(uint8_t New_Owner, uint16_t New_Design_Id, uint8_t In_System, uint8_t In_Sector,
                        double Unused_Experience, bool Use_Number, int32_t Number) override;
  void Set_Owner(uint8_t Empire) override;
  void Set_Fleet(uint16_t New_Fleet_Id, bool Update_Fleets, bool Clear_Orders) override;
  // "None" (and Fleet_Id 0) when the fleet is gone.
  std::string Get_Fleet_Name() override;

  // --- supply and status ---
  int32_t Get_Max_Supply() const override;
  bool Has_Endless_Supply() const override;
  void Resupply() override;
  void Complete_Construction() override;
  void Consume_Turn_Supply() override;
  void Use_Cloak_Supply() override;
  int32_t Get_Supply_Use_Per_Turn() const override;
  int32_t Get_Ability_Supply_Use(uint16_t Ability_Type) const override;
  void Add_Supply(int32_t N) override;
  void Use_Supply(int32_t N) override;
  void Set_Supply(int32_t N) override;
  bool Is_Low_On_Supply() const override;
  bool Is_Out_Of_Supply() const override;
  void Resupply_At_Sector() override;
  void Set_Mothballed(bool On) override;
  void Cloak() override;
  void Decloak() override;
  void Update_Derived() override;

  // --- sensors ---
  uint8_t Get_Detection(uint8_t Sensor_Kind) const override;
  int32_t Get_Own_Sector_Damage() override { return Own_Sector_Damage; }
  int32_t Get_Own_Sight_Obscuration() override { return Own_Sight_Obscuration; }
  // The levels when Potential is set or the ship is cloaked, else 1.
  uint8_t Get_Concealment(uint8_t Sensor_Kind, bool Potential) const override;

  // --- cargo ---
  int32_t Get_Cargo_Capacity() override;
  int32_t Get_Used_Cargo_Space() override;
  // Capacity minus what the cargo uses, as a planet answers (not cut at 0).
  int32_t Get_Free_Cargo_Space() override;
  void Get_Free_Cargo_Units(int32_t& Units, int32_t& Remainder) override;

  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
            uint8_t Viewer, bool Hide_Count) override;

  // The design's component count; 0 without a design.
  int32_t Get_Component_Count() const override;
  // Component number at a position 1..count; 0 outside.
  int32_t Get_Component_Id(int32_t Component) const override;
  uint8_t Get_Component_Enhancement(int32_t Component) const override;
  bool Is_Component_Destroyed(uint16_t Component) const override;
  // Every component whole again (the builder's last step).
  void Reset_Damage() override;

  // --- components, damage and combat figures (ShipDamage.cpp) ---
  int32_t Get_Design_Component_Count() const override { return Get_Component_Count(); }
  // False without a design or outside 1..count; a short bit list is grown
  // first, the new positions intact.
  bool Get_Component_Info(int32_t Component, uint16_t& Component_Id, uint8_t& Enhancement,
                          uint8_t& Destroyed_Bit) const override;
  uint8_t Get_Component_Destroyed_Bit(int32_t Component) const override;
  int32_t Count_Intact_Components() const override;
  // None without a design or when the position is destroyed.
  const TShip_Component* Get_Component(int32_t Component) const override;
  void Destroy_Component(uint16_t Component) override;
  void Repair_Component(uint16_t Component) override;
  int32_t Get_Damaged_Component_Count() const override;
  void Get_Damaged_Components(TWordList& Components) const override;
  int32_t Get_Structure() const override;
  int32_t Get_Max_Structure() const override;
  bool Has_Intact_Component_Of_Group(const std::string& Group) const override;
  int32_t Count_Intact_Components_Of_Group(const std::string& Group) const override;
  int32_t Find_Destroyed_Component_Of_Group(const std::string& Group) const override;
  // An empty group takes any group.
  bool Repair_Component_Of_Group(const std::string& Group, bool Allow_Emergency) override;
  bool Is_Crippled() const override;

  bool Take_Damage(uint8_t Damage_Type, int32_t Amount, TSpace_Object_List* Objects, bool Simulation,
                   int32_t& Carried_Damage, int32_t Hand_Back, int32_t Start_Structure) override;
  bool Has_Target_Component_Kind(uint8_t Damage_Type) const override;
  int32_t Get_Weapon_Count() const override;
  int32_t Get_Intact_Weapon_Count() const override;
  int32_t Get_Direct_Fire_Weapon_Count() const override;
  int32_t Get_Weapon_Component(int32_t Weapon) const override;
  int32_t Get_Weapon_Enhancement(int32_t Weapon) const override;
  bool Is_Weapon_Destroyed(int32_t Weapon) const override;
  const TStratagem* Get_Combat_Strategy(bool Use_Fleet) override;

  int32_t Get_Max_Shields() const override;
  int32_t Get_Shield_Regeneration() const override;
  int32_t Get_Armor_Regeneration() const override;
  // Repairs destroyed regenerating components in position order while
  // Points lasts; the structure of every such component met.
  int32_t Regenerate_Components(int32_t& Points) override;
  int32_t Get_Emissive_Armor() const override;
  int32_t Get_Mine_Sweeping() const override;
  int32_t Get_To_Hit_Offense() const override;
  int32_t Get_To_Hit_Defense() const override;
  int32_t Get_Multiplex_Tracking() const override;
  double Get_Combat_Strength() const override;
  int32_t Get_Boarding_Attack() const override;
  int32_t Get_Boarding_Defense() const override;
  bool Can_Self_Destruct() const override;
  bool Can_Be_Fired_On() override;
  void Add_Experience(bool To_Fleet, double Amount) override;
  void Reduce_Experience(double Amount) override;

  // --- costs, retrofit, scanning and analysis (ShipCosts.cpp) ---
  // Each needs the owner's usable space yard in the ship's sector; never
  // while cloaked.
  bool Can_Be_Scrapped() const override { return Is_At_Own_Yard(); }
  bool Can_Be_Analyzed() const override { return Is_At_Own_Yard(); }
  bool Can_Be_Retrofitted() const override { return Is_At_Own_Yard(); }
  TResource_Amounts Get_Scrap_Value() override;
  TResource_Amounts Get_Unmothball_Cost() override;
  TResource_Amounts Get_Maintenance_Cost() override;
  // "10M / 5O / 0R".
  std::string Get_Maintenance_Text() override;
  TResource_Amounts Get_Construction_Rate() override;
  // Empty after a retrofit; otherwise the first reason it was refused.
  std::string Retrofit_To_Design(int32_t New_Design_Id) override;
  int32_t Get_Long_Range_Scanner() const override;
  bool Is_Scanned_By(uint8_t Empire) const override;
  // The (area, level) pairs the owner lacks, each pair once.
  void Get_Analysis_Techs(TWordList& Tech_Areas, TWordList& Levels) const override;
  std::string Get_Research_Potential_Text() const override;
  int32_t Get_Remote_Resource_Generation(int32_t Resource) const override;
  uint16_t Get_Design_Type_Id() const override;

private:
  // Update_Derived step 11: a working space yard gives a queue.
  void Update_Construction_State();
  // Update_Derived step 14.
  void Update_Sensor_Levels();
  // Sum of the enhanced supply usage of the intact components that Counts.
  int32_t Intact_Component_Supply_Use(const std::function<bool(const TShip_Component&)>& Counts) const;
  bool Every_Component_Destroyed() const;
  bool Any_Component_Destroyed() const;
  bool Is_At_Own_Yard() const;
  // The component record of a position whatever its state; null outside
  // the design or for an unknown component.
  const TShip_Component* Component_At(int32_t Position) const;
  // Defence and repair figures are 0 without supply or while mothballed.
  bool Has_Working_Systems() const { return Supply != 0 && !Is_Mothballed(); }
  // The to-hit figure: Plus - Minus + experience, the race's percent
  // over 100, and the active fleet's experience.
  int32_t To_Hit_Figure(int32_t Plus, int32_t Minus, int32_t Race_Percent) const;
  // The owner's fleet Fleet_Id when the owner's list holds it as active.
  TFleet* Active_Fleet(uint16_t Number) const;
};
