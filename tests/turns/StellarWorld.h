#pragma once
// A small world for the stellar manipulation tests: rule data made in code,
// four star systems explored by every empire, three empires (1 and 2 at
// peace, 3 at war with both) and real ships built from designs whose
// components carry one manipulation ability each. Everything it changes
// comes back at the end.
//
// systems       1 "Sol" (0,0)  2 "Vega" (4,0)  3 "Rigel" (5,0)  4 "Deneb" (0,1)
// planet sizes  1 Small, 2 Medium, 3 Huge (planets, stellar 2, 3, 5)
//               4 Small, 5 Medium, 6 Huge (asteroid fields, stellar 2, 3, 5)
//               7 Ringworld (constructed, ability value 1), 8 Sphere (value 2)
// sector types  1 Rock Small  2 Rock Medium  3 Ice Medium  4 Gas Huge
//               5..7 Asteroids Small, Medium, Huge
//               8 Ring Rock (rock, oxygen)  9 Ring Ice (ice, methane)
//               10 Storm  11 Yellow Star  12 Warp Point  13 Odd Warp Point (unusual)
// components    see the enum below; every one but Girder and Sensor has supply use 10
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "turns/StellarManipulation.h"

namespace stellar_test {

enum : uint16_t {
  Sensor = 1,      // EM Passive 4: lets its owner see what is in the system
  Opener,          // "Open Warp Point Distance" 4
  Closer,          // "Close Warp Point"
  Closer_Once,     // "Close Warp Point", destroyed on use, supply 30
  Storm_Maker,     // "Create Storm"
  Storm_Breaker,   // "Destroy Storm"
  Planet_Maker,    // "Create Planet Size" 3
  Planet_Breaker,  // "Destroy Planet Size" 6
  Star_Maker,      // "Create Star"
  Star_Breaker,    // "Destroy Star"
  Nebula_Maker,    // "Create Nebulae"
  Nebula_Breaker,  // "Destroy Nebulae"
  Hole_Maker,      // "Create Black Hole"
  Hole_Breaker,    // "Destroy Black Hole"
  Constructor,     // "Create Constructed Planet" 1, needs 500 kT of group 4
  Girder,          // custom group 4, 300 kT
  Warp_Lock,       // "Stop Open Warp Point" and "Stop Close Warp Point"
  Planet_Shield,   // "Stop Planet Destroyer"
  Star_Shield,     // "Stop Star Destroyer", "Stop Nebulae Creator", "Stop Black Hole Creator"
  Gift_Opener,     // "Open Warp Point Distance" 9 with supply use -25
  Sphere_Maker,    // "Create Constructed Planet" 2, no requirements
};

enum : uint16_t {
  Rock_Small = 1,
  Rock_Medium,
  Ice_Medium,
  Gas_Huge,
  Asteroids_Small,
  Asteroids_Medium,
  Asteroids_Huge,
  Ring_Rock,
  Ring_Ice,
  Storm_Type,
  Star_Type,
  Warp_Type,
  Odd_Warp_Type,
};

enum : uint8_t { Size_Ringworld = 7, Size_Sphere = 8 };

struct Ability_Init {
  uint16_t Type;
  int32_t Value_1;
  int32_t Value_2;
};

// One entry of an empire's log, fields joined by "|": system, sector,
// title, text, link kind, subject, event flag, other player, category,
// group, effect kind.
inline std::vector<std::string> Log_Of(uint8_t Player) {
  std::vector<std::string> Lines;
  const TEmpire_Log_Entry_List& Log = *Empires()[Player]->Log;
  for (int32_t I = 1; I <= Log.Get_Count(); ++I) {
    const TLog_Entry& E = *Log.Get_Entry(I);
    Lines.push_back(std::to_string(E.System) + "|" + std::to_string(E.Sector) + "|" + E.Title + "|" + E.Text + "|" +
                    std::to_string(E.Link_Kind) + "|" + std::to_string(E.Subject_Id) + "|" +
                    std::to_string(E.Event_Flag) + "|" + std::to_string(E.Other_Player) + "|" +
                    std::to_string(E.Category) + "|" + std::to_string(E.Group) + "|" + std::to_string(E.Effect_Kind));
  }
  return Lines;
}

inline std::vector<std::string> Texts_Of(uint8_t Player) {
  std::vector<std::string> Texts;
  const TEmpire_Log_Entry_List& Log = *Empires()[Player]->Log;
  for (int32_t I = 1; I <= Log.Get_Count(); ++I) Texts.push_back(Log.Get_Entry(I)->Text);
  return Texts;
}

class Stellar_World : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Saved_Options = std::make_unique<TGame_Options>();
    Saved_Options->Assign(Game_Options());
    Saved_Empire_Count = Empire_Count;
    Saved_Current_Player = Current_Player;
    Saved_Random = Random_State;
    Saved_Version = File_Version;
    Saved_No_Dialogs = No_Dialogs;
    File_Version = Current_File_Version;
    Random_State = 1234;
    No_Dialogs = false;
    Current_Player = 1;
    Game_Options().Simultaneous_Movement = false;
    Reset_Space_Object_List();
    Reset_System_List();
    Vehicle_Designs.Reset();
    Headless_Interface_Log().Clear();

    Make_Rules();
    galaxy_test::Create_Test_Empires(3, {{1, 2, Treaty_Non_Aggression}});
    const char* Names[] = {"Sol", "Vega", "Rigel", "Deneb"};
    const uint8_t Places[][2] = {{0, 0}, {4, 0}, {5, 0}, {0, 1}};
    System_List().Create_Systems(4);
    for (uint8_t S = 1; S <= 4; ++S) {
      TSystem& System = *System_List().Get_System(S);
      System.Set_Position(S, Places[S - 1][0], Places[S - 1][1]);
      System.Set_Name(Names[S - 1]);
      System.Set_Type("Standard solar system.", 1, true, false, false, "starmap.bmp");
      for (uint8_t E = 1; E <= 3; ++E) System.Set_Explored_By(E, true);
    }
  }

  void TearDown() override {
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Vehicle_Designs.Reset();
    Clear_Vehicle_Sizes();
    Clear_Components();
    Clear_Sector_Types();
    Clear_Planet_Sizes();
    Clear_Facilities();
    Game_Settings = std::move(Saved_Settings);
    Game_Options().Assign(*Saved_Options);
    Empire_Count = Saved_Empire_Count;
    Current_Player = Saved_Current_Player;
    Random_State = Saved_Random;
    File_Version = Saved_Version;
    No_Dialogs = Saved_No_Dialogs;
    Headless_Interface_Log().Clear();
  }

  // --- rule data ---
  static void Make_Rules() {
    Component(Sensor, "Sensor", 0, {{45, 2, 4}, {61, 1000, 0}});
    Component(Opener, "Opener", 10, {{49, 4, 0}});
    Component(Closer, "Closer", 10, {{91, 0, 0}});
    Component(Closer_Once, "Closer Once", 30, {{91, 0, 0}, {121, 0, 0}});
    Component(Storm_Maker, "Storm Maker", 10, {{95, 0, 0}});
    Component(Storm_Breaker, "Storm Breaker", 10, {{94, 0, 0}});
    Component(Planet_Maker, "Planet Maker", 10, {{50, 3, 0}});
    Component(Planet_Breaker, "Planet Breaker", 10, {{51, 6, 0}});
    Component(Star_Maker, "Star Maker", 10, {{93, 0, 0}});
    Component(Star_Breaker, "Star Breaker", 10, {{92, 0, 0}});
    Component(Nebula_Maker, "Nebula Maker", 10, {{112, 0, 0}});
    Component(Nebula_Breaker, "Nebula Breaker", 10, {{111, 0, 0}});
    Component(Hole_Maker, "Hole Maker", 10, {{114, 0, 0}});
    Component(Hole_Breaker, "Hole Breaker", 10, {{113, 0, 0}});
    Component(Constructor, "Constructor", 10, {{130, 1, 0}, {131, 4, 500}});
    Component(Girder, "Girder", 0, {});
    Ship_Components[Girder].Custom_Group = 4;
    Ship_Components[Girder].Tonnage_Space_Taken = 300;
    Component(Warp_Lock, "Warp Lock", 0, {{119, 0, 0}, {120, 0, 0}});
    Component(Planet_Shield, "Planet Shield", 0, {{115, 0, 0}});
    Component(Star_Shield, "Star Shield", 0, {{116, 0, 0}, {117, 0, 0}, {118, 0, 0}});
    Component(Gift_Opener, "Gift Opener", -25, {{49, 9, 0}});
    Component(Sphere_Maker, "Sphere Maker", 10, {{130, 2, 0}});

    auto Hull = std::make_unique<TVehicle_Size>();
    Hull->Id = 1;
    Hull->Name = "Hull";
    Hull->Vehicle_Type = Vehicle_Type_Ship;
    Hull->Tonnage = 2000;
    Vehicle_Sizes.Put_Last(1, std::move(Hull));

    Planet_Size(1, 1, "Small", 2);
    Planet_Size(2, 1, "Medium", 3);
    Planet_Size(3, 1, "Huge", 5);
    Planet_Size(4, 2, "Small", 2);
    Planet_Size(5, 2, "Medium", 3);
    Planet_Size(6, 2, "Huge", 5);
    Planet_Size(Size_Ringworld, 1, "Ringworld", 5, 1);
    Planet_Size(Size_Sphere, 1, "Sphere", 5, 2);

    Planet_Type("Rock Small", 1, 1, 1, 3);
    Planet_Type("Rock Medium", 1, 2, 1, 3);
    Planet_Type("Ice Medium", 1, 2, 2, 4);
    Planet_Type("Gas Huge", 1, 3, 3, 5);
    Planet_Type("Asteroids Small", 2, 4, 1, 1);
    Planet_Type("Asteroids Medium", 2, 5, 1, 1);
    Planet_Type("Asteroids Huge", 2, 6, 1, 1);
    Planet_Type("Ring Rock", 1, Size_Ringworld, 1, 3);
    Planet_Type("Ring Ice", 1, Size_Ringworld, 2, 4);
    auto Storm = Sector_Type("Storm", 3);
    Storm->Storm_Details = std::make_unique<TSector_Type_Storm_Details>();
    Put(std::move(Storm));
    auto Star = Sector_Type("Yellow Star", 4);
    Star->Star_Details = std::make_unique<TSector_Type_Star_Details>();
    Put(std::move(Star));
    for (const bool Unusual : {false, true}) {
      auto Warp = Sector_Type(Unusual ? "Odd Warp Point" : "Warp Point", 5);
      Warp->Warp_Point_Details = std::make_unique<TSector_Type_Warp_Point_Details>();
      Warp->Warp_Point_Details->Unusual = Unusual;
      Put(std::move(Warp));
    }
  }

  static void Component(uint16_t Number, const std::string& Name, int32_t Supply_Use,
                        std::initializer_list<Ability_Init> Abilities) {
    auto Item = std::make_unique<TShip_Component>();
    Item->Id = Number;
    Item->Name = Name;
    Item->Family = Number;
    Item->Supply_Amount_Used = Supply_Use;
    Item->Tonnage_Space_Taken = 10;
    for (const Ability_Init& A : Abilities) Item->Abilities.Add_Ability(A.Type, Name, A.Value_1, A.Value_2);
    Ship_Components.Put_Last(Number, std::move(Item));
  }

  static void Planet_Size(uint8_t Number, uint8_t Physical_Type, const std::string& Name, uint8_t Stellar_Size,
                          int32_t Special = 0) {
    auto Size = std::make_unique<TPlanet_Size>();
    Size->Id = Number;
    Size->Physical_Type = Physical_Type;
    Size->Name = Name;
    Size->Stellar_Size = Stellar_Size;
    Size->Max_Facilities = 10;
    Size->Max_Population = 1000;
    Size->Max_Cargo_Spaces = 50;
    Size->Constructed = Special != 0;
    Size->Special_Ability_Id = Special;
    Planet_Sizes.Put_Last(Number, std::move(Size));
  }

  static std::unique_ptr<TSector_Type> Sector_Type(const std::string& Description, uint8_t Physical_Type) {
    auto Type = std::make_unique<TSector_Type>();
    Type->Physical_Type = Physical_Type;
    Type->Description = Description;
    return Type;
  }
  static void Put(std::unique_ptr<TSector_Type> Type) {
    Sector_Types.Put_Last(Sector_Type_Count() + 1, std::move(Type));
  }
  static void Planet_Type(const std::string& Description, uint8_t Physical_Type, uint8_t Size, uint8_t Surface,
                          uint8_t Atmosphere) {
    auto Type = Sector_Type(Description, Physical_Type);
    Type->Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
    Type->Planet_Details->Planet_Size_Number = Size;
    Type->Planet_Details->Surface = Surface;
    Type->Planet_Details->Atmosphere = Atmosphere;
    Put(std::move(Type));
  }

  // --- objects ---
  // A design of Owner with a sensor and the components; its number.
  static uint16_t Design(std::initializer_list<uint16_t> Components, uint8_t Owner = 1) {
    TVehicle_Design Draft;
    Draft.Set_Owner(Owner);
    Draft.Set_Name("Design " + std::to_string(Vehicle_Designs.Get_Count() + 1));
    Draft.Set_Vehicle_Size(1);
    Draft.Add_Component(Sensor, 0);
    for (uint16_t C : Components) Draft.Add_Component(C, 0);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }

  // A working ship of a new design with the components, movement 3 and
  // supply 100, in the registry; the system's tables follow.
  static TShip& Ship(std::initializer_list<uint16_t> Components, uint8_t Owner = 1, uint8_t System = 1,
                     uint8_t Sector = 84) {
    TShip Draft;
    Draft.Set_Default_Name(Owner, Design(Components, Owner), System, Sector, 0.0, false, 0);
    Draft.Reset_Damage();
    Draft.Status = Ship_Status_Normal;
    const uint16_t Id = Space_Object_List().Add_Object(Draft);
    TShip& Made = static_cast<TShip&>(*Space_Object_List().Get_Object(Id));
    Made.Update_Derived();
    Made.Movement_Left = 3;
    Made.Supply = 100;
    Refresh(System);
    return Made;
  }

  static uint16_t Star(uint8_t System, uint8_t Sector = 84) {
    TStar Draft;
    Draft.Set_Location(System, Sector);
    Draft.Set_Star(Star_Type, System_List().Get_System(System)->Name + " Prime");
    return Add(Draft);
  }

  static uint16_t Storm(uint8_t System, uint8_t Sector) {
    TStorm Draft;
    Draft.Set_Location(System, Sector);
    Draft.Set_Storm(Storm_Type);
    return Add(Draft);
  }

  // One end of a warp link, leading to (Destination, Destination_Sector).
  static uint16_t Warp_Point(uint8_t System, uint8_t Sector, uint8_t Destination, uint8_t Destination_Sector) {
    TWarp_Point Draft;
    Draft.Set_Location(System, Sector);
    Draft.Set_Warp_Point(Warp_Type, Destination, Destination_Sector);
    return Add(Draft);
  }

  // A planet or asteroid field of the sector type, with a colony of Owner
  // holding Population (none for owner 0).
  static TPlanet& Planet(uint16_t Type, uint8_t System, uint8_t Sector, const std::string& Name, uint8_t Owner = 0,
                         int32_t Population = 0, TResource_Amounts Values = {100, 200, 300}) {
    TPlanet Draft;
    Draft.Set_Location(System, Sector);
    Draft.Set_Planet(Type, Name, Values, 1.0);
    if (Owner != 0) {
      TPlanet_Owner Record(&Draft);
      Record.Set_Up_Colony(Owner, Population, "Colony", false);
      Draft.Create_Colony(Record);
    }
    const uint16_t Id = Add(Draft);
    return static_cast<TPlanet&>(*Space_Object_List().Get_Object(Id));
  }

  static uint16_t Add(const TSpace_Object& Draft) {
    const uint16_t Id = Space_Object_List().Add_Object(Draft, true);
    Refresh(Draft.System);
    return Id;
  }
  static void Refresh(uint8_t System) {
    if (TSystem* Here = System_List().Get_System(System)) Here->Update();
  }

  static TSpace_Object* Object(uint16_t Id) { return Space_Object_List().Get_Object(Id); }
  static bool In_Play(uint16_t Id) { return Object(Id) && !Object(Id)->Is_Unused(); }
  static TSystem& System(uint8_t N) { return *System_List().Get_System(N); }

  // The in-use objects of a system by type code.
  static std::vector<TSpace_Object*> Objects_Of_Type(uint8_t System_Number, uint8_t Type) {
    std::vector<TSpace_Object*> Found;
    TWordList Ids;
    System(System_Number).Get_Object_Ids(Ids);
    for (TSpace_Object* X : Space_Object_List().Objects(Ids))
      if (!X->Is_Unused() && X->Get_Object_Type() == Type) Found.push_back(X);
    return Found;
  }

  // Runs the order for a group of the ships, in the given order.
  static uint8_t Order(uint8_t Op, std::initializer_list<TSpace_Object*> Members, uint16_t Word = 0, uint8_t Byte = 0) {
    TSpace_Object_Pointer_List Group;
    for (TSpace_Object* M : Members) Group.Add(M);
    return Execute_Stellar_Manipulation(Group, Op, 0, 0, Byte, Word);
  }

  // Message boxes shown, as "title|text".
  static std::vector<std::string> Messages() {
    std::vector<std::string> Out;
    for (const TRecorded_Message& M : Headless_Interface_Log().Messages) Out.push_back(M.Title + "|" + M.Text);
    return Out;
  }

  // Nobody at the screen: order execution shows nothing, so a shockwave
  // plays no sounds and makes no pause.
  static void Nobody_Watching() { Current_Player = 0; }

  static void Clear_Logs() {
    for (uint8_t P = 1; P <= Empire_Count; ++P) Empires()[P]->Log->Clear();
    Headless_Interface_Log().Clear();
  }

 private:
  std::unique_ptr<TGame_Settings> Saved_Settings;
  std::unique_ptr<TGame_Options> Saved_Options;
  uint8_t Saved_Empire_Count = 0;
  uint8_t Saved_Current_Player = 0;
  uint32_t Saved_Random = 0;
  std::string Saved_Version;
  bool Saved_No_Dialogs = false;
};

}  // namespace stellar_test
