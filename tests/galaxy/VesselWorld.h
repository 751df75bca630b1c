/*
 * Fakes a vessel whose overrides mostly hand back public fields, and builds the global state it
 * lives in. A test fills in a TVessel, passes it to Add, and works from then on with the returned
 * id, which Vessel turns back into the registered object. Fleets follow the same pattern, with
 * New_Fleet giving a number that Fleet_Of resolves. All of this rests on shared globals (options,
 * object list, system list, empires), which the fixture resets before and after each test.
 */
#pragma once
// A small world of real star systems and vessels for the tests of fleets,
// object groups and system figures: empires 1..4, systems 1..3 explored by
// all of them, and a vessel class whose movement, supply, orders, cloak and
// combat answers are fields a test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"

namespace vessel_test {

class TVessel : public TSpace_Object {
public:
  explicit TVessel(uint8_t Type_Code = Object_Type_Ship) : Type(Type_Code) {}

  uint8_t Type;
  uint8_t Owner = 0;
  std::string Name;
  uint16_t Fleet = 0;
  uint8_t Movement_Left = 0;
  uint8_t Speed = 0;
  int32_t Supply = 0;
  int32_t Max_Supply = 0;
  int32_t Use_Per_Turn = 0;
  bool Tank = true;
  bool Endless = false;
  // Not worked out from Supply: a vessel with Supply 0 still answers that it is not low until a
  // test sets this. Drone_Out and Endless are just as independent.
  bool Low_Supply = false;
  bool Drone_Out = false;
  double Strength = 0.0;
  bool Cloakable = false;
  bool Cloaked = false;
  bool Minister = false;
  // None of these kind flags follows Type. A test that builds a vessel with another type code must
  // also set Ship_Or_Drone, Counted_Ship and Unit_Group to match.
  bool Ship_Or_Drone = true;
  bool Counted_Ship = false;
  bool Unit_Group = false;
  int32_t Tonnage = 0;
  uint8_t Previous_System = 0;
  uint8_t Previous_Sector = 0;
  // Counts the calls of Use_Movement_Point, including those made with no movement left. Assign
  // leaves out this counter, Turn_Supply_Used and the previous location, so they tell what
  // happened to one particular object.
  int32_t Movement_Points_Used = 0;
  int32_t Turn_Supply_Used = 0;
  TResource_Amounts Maintenance{0, 0, 0};
  TAbilities_Inherent Abilities{this};
  // Held by unique_ptr, so a vessel cannot be copied by plain assignment; Assign copies the list's
  // contents instead. Get_Orders lends out the raw pointer and the vessel keeps ownership.
  std::unique_ptr<TOrders_List> Orders = std::make_unique<TOrders_List>();

  uint8_t Get_Object_Type() const override { return Type; }
  std::string Get_Name() const override { return Name; }
  std::string Get_Kind_Name() const override { return "Vessel"; }
  TAbilities_Base* Get_Abilities() override { return &Abilities; }
  uint8_t Get_Owner() const override { return Owner; }
  uint16_t Get_Fleet_Id() const override { return Fleet; }
  uint8_t Get_Movement_Left() const override { return Movement_Left; }
  uint8_t Get_Speed() const override { return Speed; }
  int32_t Get_Supply() const override { return Supply; }
  int32_t Get_Max_Supply() const override { return Max_Supply; }
  int32_t Get_Supply_Use_Per_Turn() const override { return Use_Per_Turn; }
  bool Has_Supply_Tank() const override { return Tank; }
  bool Has_Endless_Supply() const override { return Endless; }
  bool Is_Low_On_Supply() const override { return Low_Supply; }
  bool Is_Drone_Out_Of_Supply() const override { return Drone_Out; }
  void Set_Supply(int32_t N) override { Supply = N; }
  // No clamping at either end: Supply 5 with N = -8 gives -3, and a large N may pass Max_Supply.
  void Add_Supply(int32_t N) override { Supply += N; }
  double Get_Combat_Strength() const override { return Strength; }
  bool Can_Cloak() const override { return Cloakable; }
  bool Is_Cloaked() const override { return Cloaked; }
  // Does not ask Cloakable, so code under test has to check Can_Cloak itself.
  void Cloak() override { Cloaked = true; }
  void Decloak() override { Cloaked = false; }
  bool Get_Minister_Control() const override { return Minister; }
  void Set_Minister_Control(bool On) override { Minister = On; }
  bool Is_Ship_Or_Drone() const override { return Ship_Or_Drone; }
  bool Counts_As_Ship() const override { return Counted_Ship; }
  bool Is_Unit_Group() const override { return Unit_Group; }
  int32_t Get_Tonnage() const override { return Tonnage; }
  TOrders_List* Get_Orders() override { return Orders.get(); }
  TResource_Amounts Get_Maintenance_Cost() override { return Maintenance; }
  // A value above Speed is ignored rather than cut down: with Speed 4, N = 4 is taken and N = 5
  // leaves Movement_Left as it was. At the default Speed of 0 only 0 is accepted.
  void Set_Movement_If_Possible(uint8_t N) override {
    if (N <= Speed) Movement_Left = N;
  }
  void Use_Movement_Point() override {
    ++Movement_Points_Used;
    // The test for zero keeps the unsigned byte from wrapping round to 255.
    if (Movement_Left > 0) --Movement_Left;
  }
  void Consume_Turn_Supply() override { ++Turn_Supply_Used; }
  void Set_Previous_Location(uint8_t S, uint8_t T) override {
    Previous_System = S;
    Previous_Sector = T;
  }
  // As a ship leaves its fleet: the fleet hears of it when asked to.
  void Set_Fleet(uint16_t Fleet_Id, bool Update_Fleets, bool Clear_Orders) override {
    // Saved before the field is overwritten, because the fleet to tell is the one being left. The
    // fleet being joined is not told here.
    const uint16_t Old = Fleet;
    Fleet = Fleet_Id;
    Changed = true;
    if (Clear_Orders) Orders->Clear_Orders();
    TEmpire* Empire = Get_Owner_Empire();
    // By now the number, the Changed flag and the orders are already dealt with, so a vessel
    // without an owner empire still changes its fleet number.
    if (!Update_Fleets || !Empire) return;
    // Get_Fleet's result is dereferenced at once, so the number is first checked to be an active
    // fleet.
    if (Empire->Fleets->Is_Fleet_Active(Old)) Empire->Fleets->Get_Fleet(Old)->Remove_Ship(Id);
  }
  void Clear() override {
    TSpace_Object::Clear();
    Owner = 0;
    Name.clear();
  }

  // Carries over only the type code; the other fields come from a following Assign.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TVessel>(Type); }
  // Both stream methods report success without touching the stream, so a vessel's fields do not
  // survive a save and load.
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  // Copies field by field. A new field that tests set needs a line here too, or a vessel filled by
  // Assign keeps its own old value.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const TVessel& O = Same_Class<TVessel>(Source);
    Assign_Place(O, New_Id);
    // Comes after Assign_Place so that the source's flag stands, whatever that call did to it.
    Changed = O.Changed;
    Type = O.Type;
    Owner = O.Owner;
    Name = O.Name;
    Fleet = O.Fleet;
    Movement_Left = O.Movement_Left;
    Speed = O.Speed;
    Supply = O.Supply;
    Max_Supply = O.Max_Supply;
    Use_Per_Turn = O.Use_Per_Turn;
    Tank = O.Tank;
    Endless = O.Endless;
    Low_Supply = O.Low_Supply;
    Drone_Out = O.Drone_Out;
    Strength = O.Strength;
    Cloakable = O.Cloakable;
    Cloaked = O.Cloaked;
    Minister = O.Minister;
    Ship_Or_Drone = O.Ship_Or_Drone;
    Counted_Ship = O.Counted_Ship;
    Unit_Group = O.Unit_Group;
    Tonnage = O.Tonnage;
    Maintenance = O.Maintenance;
    Abilities.Assign(O.Abilities);
    Orders->Assign(*O.Orders);
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

class Vessel_World : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_All_Globals();
    Reset_Game_Options();
    Reset_Space_Object_List();
    Reset_System_List();
    galaxy_test::Create_Test_Empires(4);
    for (int32_t N = 1; N <= 3; ++N) {
      TSystem& S = *System_List().Get_System(System_List().Append_System());
      S.Set_Position(static_cast<uint8_t>(N), static_cast<uint8_t>(N), 0);
      // Runs up to Empire_Count, so the empires have to be created before this loop.
      for (uint8_t E = 1; E <= Empire_Count; ++E) S.Set_Explored_By(E, true);
    }
  }

  // Systems and objects go first, while the empires they refer to still exist.
  void TearDown() override {
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Empires();
    Reset_Game_Options();
    Reset_All_Globals();
  }

  // A vessel of the owner at the place, in the registry, systems refreshed.
  uint16_t Add(TVessel& Vessel, uint8_t Owner, uint8_t System = 1, uint8_t Sector = 10) {
    Vessel.Owner = Owner;
    Vessel.Set_Location(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Vessel, true);
    System_List().Update_All_Systems();
    return Id;
  }
  // The id must belong to a registered object. One of another class makes the reference cast throw
  // std::bad_cast.
  static TVessel& Vessel(uint16_t Id) { return dynamic_cast<TVessel&>(*Space_Object_List().Get_Object(Id)); }
  static TEmpire& Empire(uint8_t Player) { return *Empires()[Player]; }

  // A new fleet of the empire at the place; its number.
  static uint16_t New_Fleet(uint8_t Player, const std::string& Name, uint8_t System = 1, uint8_t Sector = 10) {
    TFleet Fleet(&Empire(Player));
    Fleet.Set_Up(Name, System, Sector, false);
    return Empire(Player).Fleets->Add_Fleet(Fleet);
  }
  static TFleet& Fleet_Of(uint8_t Player, uint16_t Number) { return *Empire(Player).Fleets->Get_Fleet(Number); }

};

}  // namespace vessel_test
