#pragma once
// A small hand-built world for the ship and aggregator tests: components and
// two hulls made in code, designs of empire 1, two real empires, fixed game
// settings and two star systems, explored by both empires, with their links. Everything it changes comes
// back at the end.
//
// components  1 Engine       movement 1, supply 2        9 Sensor Array  EM Passive (2) level 4
//             2 Bridge                                  10 Master Computer
//             3 Crew Quarters                           11 Cargo Bay     cargo 50
//             4 Life Support                            12 Big Tank      supply storage 60000
//             5 Fuel Tank    supply storage 500         13 Medical Bay   level 3
//             6 Reactor      quantum reactor            14 Sight A       offense +10, family 20
//             7 Yard         space yard                 15 Sight B       offense +20, family 20
//             8 Cloak        EM Active (1) level 5,     16 Sight C       offense +20, family 21
//                            supply 10                  17 Shroud        sight obscuration 3,
//                                                                        sector damage 25
// hulls       1 Frigate      ship, 1 engine per move, 300 kT, ability "Hull Plating" (type 24)
//             2 Station      base, no engines, 1000 kT
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream

namespace ship_test {

enum : uint16_t {
  Engine = 1,
  Bridge,
  Crew_Quarters,
  Life_Support,
  Fuel_Tank,
  Reactor,
  Yard,
  Cloak_Device,
  Sensor_Array,
  Master_Computer,
  Cargo_Bay,
  Big_Tank,
  Medical_Bay,
  Sight_A,
  Sight_B,
  Sight_C,
  Shroud,
};

enum : uint16_t { Frigate_Hull = 1, Station_Hull = 2 };

struct Ability_Init {
  uint16_t Type;
  int32_t Value_1;
  int32_t Value_2;
};

// Writes with a fixed scramble header, so equal values give equal bytes.
template <class Body>
std::vector<uint8_t> Stream_Of(Body&& Write_Body) {
  return Write_Stream(std::forward<Body>(Write_Body));
}

// Reads what Stream_Of wrote; the body's answer, false when it raised.
template <class Body>
bool Read_Back(const std::vector<uint8_t>& Bytes, Body&& Read_Body) {
  bool Result = false;
  try {
    Read_Stream(Bytes, [&](TStream_Reader& Reader) { Result = Read_Body(Reader); });
  } catch (const Exception&) {
    Result = false;
  }
  return Result;
}

class Ship_World : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Saved_Empire_Count = Empire_Count;
    Saved_Current_Player = Current_Player;
    Saved_Random = Random_State;
    Saved_Version = File_Version;
    File_Version = Current_File_Version;
    Current_Player = 1;
    Reset_Space_Object_List();
    Reset_System_List();
    Vehicle_Designs.Reset();

    Component(Engine, "Engine", 1, 2, {{54, 1, 0}});
    Component(Bridge, "Bridge", 2, 0, {{55, 0, 0}});
    Component(Crew_Quarters, "Crew Quarters", 3, 0, {{58, 0, 0}});
    Component(Life_Support, "Life Support", 4, 0, {{57, 0, 0}});
    Component(Fuel_Tank, "Fuel Tank", 5, 0, {{61, 500, 0}});
    Component(Reactor, "Reactor", 6, 0, {{60, 0, 0}});
    Component(Yard, "Yard", 7, 0, {{62, 30, 0}});
    Component(Cloak_Device, "Cloak", 8, 10, {{44, 1, 5}});
    Component(Sensor_Array, "Sensor Array", 9, 0, {{45, 2, 4}});
    Component(Master_Computer, "Master Computer", 10, 0, {{43, 0, 0}});
    Component(Cargo_Bay, "Cargo Bay", 11, 0, {{30, 50, 0}});
    Component(Big_Tank, "Big Tank", 12, 0, {{61, 60000, 0}});
    Component(Medical_Bay, "Medical Bay", 13, 0, {{38, 3, 0}});
    Component(Sight_A, "Sight A", 20, 0, {{35, 10, 0}});
    Component(Sight_B, "Sight B", 20, 0, {{35, 20, 0}});
    Component(Sight_C, "Sight C", 21, 0, {{35, 20, 0}});
    Component(Shroud, "Shroud", 22, 0, {{7, 3, 0}, {10, 25, 0}});
    Hull(Frigate_Hull, "Frigate", Vehicle_Type_Ship, 1, 300, {{24, 7, 0}});
    Hull(Station_Hull, "Station", Vehicle_Type_Base, 0, 1000, {});

    galaxy_test::Create_Test_Empires(2);
    const int32_t N = System_List().Append_System();
    System_List().Get_System(N)->Set_Position(static_cast<uint8_t>(N), 0, 0);
    System_List().Append_System();
    System_List().Get_System(2)->Set_Position(2, 5, 5);
    for (int32_t S = 1; S <= 2; ++S)
      for (uint8_t E = 1; E <= 2; ++E) System_List().Get_System(S)->Set_Explored_By(E, true);
  }

  void TearDown() override {
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Vehicle_Designs.Reset();
    Clear_Vehicle_Sizes();
    Clear_Components();
    Game_Settings = std::move(Saved_Settings);
    Empire_Count = Saved_Empire_Count;
    Current_Player = Saved_Current_Player;
    Random_State = Saved_Random;
    File_Version = Saved_Version;
  }

  static void Component(uint16_t Number, const std::string& Name, uint16_t Family, int32_t Supply_Use,
                        std::initializer_list<Ability_Init> Abilities) {
    auto Item = std::make_unique<TShip_Component>();
    Item->Id = Number;
    Item->Name = Name;
    Item->Family = Family;
    Item->Supply_Amount_Used = Supply_Use;
    for (const Ability_Init& A : Abilities) Item->Abilities.Add_Ability(A.Type, Name, A.Value_1, A.Value_2);
    Ship_Components.Put_Last(Number, std::move(Item));
  }

  static void Hull(uint16_t Number, const std::string& Name, uint8_t Vehicle_Type, uint8_t Engines_Per_Move,
                   uint16_t Tonnage, std::initializer_list<Ability_Init> Abilities) {
    auto Item = std::make_unique<TVehicle_Size>();
    Item->Id = Number;
    Item->Name = Name;
    Item->Vehicle_Type = Vehicle_Type;
    Item->Engines_Per_Move = Engines_Per_Move;
    Item->Tonnage = Tonnage;
    for (const Ability_Init& A : Abilities) Item->Abilities.Add_Ability(A.Type, Name, A.Value_1, A.Value_2);
    Vehicle_Sizes.Put_Last(Number, std::move(Item));
  }

  // A design of empire 1; its number.
  static uint16_t Design(const std::string& Name, uint16_t Hull_Number, std::initializer_list<uint16_t> Components) {
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name(Name);
    Draft.Set_Vehicle_Size(Hull_Number);
    for (uint16_t C : Components) Draft.Add_Component(C, 0);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }

  // A finished ship of the design in the registry, the way the builder
  // makes one; the system's tables follow.
  static TShip& Build(uint16_t Design_Id, uint8_t Owner = 1, uint8_t System = 1, uint8_t Sector = 84) {
    TShip Draft;
    Draft.Set_Default_Name(Owner, Design_Id, System, Sector, 0.0, false, 0);
    Draft.Reset_Damage();
    const uint16_t Id = Space_Object_List().Add_Object(Draft);
    if (TSystem* Here = System_List().Get_System(System)) Here->Update();
    return Ship(Id);
  }

  static TShip& Ship(uint16_t Id) { return static_cast<TShip&>(*Space_Object_List().Get_Object(Id)); }

  // Three engines, full control and crew, a 500 tank: speed 3.
  static uint16_t Standard_Frigate() {
    return Design("Frigate", Frigate_Hull, {Engine, Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank});
  }

private:
  std::unique_ptr<TGame_Settings> Saved_Settings;
  uint8_t Saved_Empire_Count = 0;
  uint8_t Saved_Current_Player = 0;
  uint32_t Saved_Random = 0;
  std::string Saved_Version;
};

}  // namespace ship_test
