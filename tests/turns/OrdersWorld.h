#pragma once
// A small world for the order handler tests: the colony world's rules,
// planets and two empires (tests/empires/ColonyWorld.h), star systems 1
// "Alpha" and 2 "Beta" explored by both empires, and real ships built from
// the components and hulls below. Each test picks the play: turn-based with
// the show flag (the current player human), turn-based without it, or
// simultaneous.
//
// components  1 Colony Pod   colonises rock and gas (the research world's)
//             2 Engine       movement 1             8 Yard          space yard
//             3 Bridge                               9 Cloak         EM Active level 5
//             4 Crew Quarters                       10 Booster       emergency energy 2, destroyed on use
//             5 Life Support                        11 Reserve Tank  emergency resupply 100
//             6 Fuel Tank    supply 500             12 Converter     resource conversion 25
//             7 Cargo Bay    cargo 50               13 Ice Pod       colonises ice
//                                                   14 Charge        self-destruct
//                                                   15 Sensor        EM Active level 5
// hulls       1 Frigate (ship, one engine per move), 2 Station (base)
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "empires/ColonyWorld.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/ShipWorld.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/SystemList.h"
#include "turns/UnitOrders.h"

namespace orders_test {

enum : uint16_t {
  Colony_Pod = 1,
  Engine,
  Bridge,
  Crew_Quarters,
  Life_Support,
  Fuel_Tank,
  Cargo_Bay,
  Yard,
  Cloak_Device,
  Booster,
  Reserve_Tank,
  Converter,
  Ice_Pod,
  Charge,
  Sensor,
};

enum : uint16_t { Frigate_Hull = 1, Station_Hull = 2 };

// The ship world's rule builders, reached without its fixture.
struct Ship_Rules : ship_test::Ship_World {
  using Ship_World::Build;
  using Ship_World::Component;
  using Ship_World::Hull;
};

enum class TPlay { Shown, Turn_Based_Quiet, Simultaneous };

class Orders_World : public ::testing::Test {
protected:
  void SetUp() override {
    Colony = std::make_unique<TColony_World>();
    Saved_Player = Current_Player;
    Saved_System = Current_System;
    Saved_Sector = Current_Sector;
    Reset_System_List();
    Vehicle_Designs.Reset();
    const char* Names[] = {"Alpha", "Beta"};
    for (uint8_t N = 1; N <= 2; ++N) {
      TSystem& S = *System_List().Get_System(System_List().Append_System());
      S.Set_Position(N, N, 0);
      S.Set_Name(Names[N - 1]);
      for (uint8_t E = 1; E <= 2; ++E) S.Set_Explored_By(E, true);
    }
    Ship_Rules::Component(Engine, "Engine", 1, 0, {{54, 1, 0}});
    Ship_Rules::Component(Bridge, "Bridge", 2, 0, {{55, 0, 0}});
    Ship_Rules::Component(Crew_Quarters, "Crew Quarters", 3, 0, {{58, 0, 0}});
    Ship_Rules::Component(Life_Support, "Life Support", 4, 0, {{57, 0, 0}});
    Ship_Rules::Component(Fuel_Tank, "Fuel Tank", 5, 0, {{61, 500, 0}});
    Ship_Rules::Component(Cargo_Bay, "Cargo Bay", 6, 0, {{30, 50, 0}});
    Ship_Rules::Component(Yard, "Yard", 7, 0, {{62, 30, 0}});
    Ship_Rules::Component(Cloak_Device, "Cloak", 8, 0, {{44, 1, 5}});
    Ship_Rules::Component(Booster, "Booster", 9, 0, {{47, 2, 0}, {121, 0, 0}});
    Ship_Rules::Component(Reserve_Tank, "Reserve Tank", 10, 0, {{46, 100, 0}});
    Ship_Rules::Component(Converter, "Converter", 12, 0, {{89, 25, 0}});
    Ship_Rules::Component(Ice_Pod, "Ice Pod", 13, 0, {{98, 0, 0}});
    Ship_Rules::Component(Charge, "Charge", 14, 0, {{96, 0, 0}});
    Ship_Rules::Component(Sensor, "Sensor", 15, 0, {{45, 1, 5}});
    Ship_Rules::Hull(Frigate_Hull, "Frigate", Vehicle_Type_Ship, 1, 1000, {});
    Ship_Rules::Hull(Station_Hull, "Station", Vehicle_Type_Base, 0, 1000, {});
    Game_Settings->Automatic_Colonization_Population = 20;
    Play(TPlay::Shown);
    Headless_Interface_Log().Clear();
  }

  void TearDown() override {
    Reset_Space_Object_List();
    Reset_System_List();
    Vehicle_Designs.Reset();
    Clear_Vehicle_Sizes();
    Colony.reset();
    Current_Player = Saved_Player;
    Current_System = Saved_System;
    Current_Sector = Saved_Sector;
    Headless_Interface_Log().Clear();
  }

  // Shown: turn-based with empire 1, a human, as the current player.
  static void Play(TPlay How) {
    Game_Options().Simultaneous_Movement = How == TPlay::Simultaneous;
    Game_Options().Turn_Based_Movement = How != TPlay::Simultaneous;
    Current_Player = How == TPlay::Shown ? 1 : 0;
  }

  // A design of the owner; its number.
  static uint16_t Design_Of(uint8_t Owner, const std::string& Name, uint16_t Hull, const std::vector<uint16_t>& Parts) {
    TVehicle_Design Draft;
    Draft.Set_Owner(Owner);
    Draft.Set_Name(Name);
    Draft.Set_Vehicle_Size(Hull);
    for (uint16_t Part : Parts) Draft.Add_Component(Part, 0);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }
  // Two engines, control, crew, supply and the parts given.
  static uint16_t Ship_Design(uint8_t Owner, const std::string& Name, std::initializer_list<uint16_t> Extra = {}) {
    std::vector<uint16_t> Parts = {Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank};
    Parts.insert(Parts.end(), Extra.begin(), Extra.end());
    return Design_Of(Owner, Name, Frigate_Hull, Parts);
  }

  // A ship of the design at the place with its movement and supply full.
  static TShip& Ship_At(uint16_t Design_Id, uint8_t Owner, uint8_t System = 1, uint8_t Sector = 60) {
    TShip& Ship = Ship_Rules::Build(Design_Id, Owner, System, Sector);
    Ship.Restore_Movement();
    Ship.Resupply();
    return Ship;
  }
  // A space yard base of the owner at the place.
  static TShip& Yard_At(uint8_t Owner, uint8_t System = 1, uint8_t Sector = 60) {
    return Ship_At(
        Design_Of(Owner, "Yard Station", Station_Hull, {Bridge, Crew_Quarters, Life_Support, Yard, Cargo_Bay}), Owner,
        System, Sector);
  }

  // The registry's copy of a planet (a colony of the owner unless 0).
  static TPlanet& Planet_At(uint16_t Sector_Type, uint8_t Owner, int32_t Population, uint8_t System = 1,
                            uint8_t Sector = 60, const std::string& Name = "Terra") {
    auto Planet = TColony_World::Make_Planet(Sector_Type, Owner, Population, Name);
    Planet->Set_Location(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(*Planet);
    return static_cast<TPlanet&>(*Space_Object_List().Get_Object(Id));
  }

  static void Fill(TSpace_Object_Pointer_List& Group, std::initializer_list<TSpace_Object*> Members) {
    Group.Clear();
    for (TSpace_Object* Member : Members) Group.Add(Member);
  }

  static bool In_Play(uint16_t Id) {
    const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
    return Object != nullptr && !Object->Is_Unused();
  }

  static TEmpire& Empire(uint8_t Player) { return *Empires()[Player]; }
  static std::vector<std::string> Log_Of(uint8_t Player) { return TColony_World::Log_Of(Player); }
  // "title|text" of every message box shown.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Lines;
    for (const TRecorded_Message& M : Headless_Interface_Log().Messages) Lines.push_back(M.Title + "|" + M.Text);
    return Lines;
  }

private:
  std::unique_ptr<TColony_World> Colony;
  uint8_t Saved_Player = 0;
  uint8_t Saved_System = 0;
  uint8_t Saved_Sector = 0;
};

}  // namespace orders_test
