#pragma once
// The ship world with unit hulls and launcher components added, for the
// unit-group and launching tests.
//
// components 30 Launch Bay  fighters, rate 4     34 Tracker      tracks 2 targets
//            31 Sat Bay     satellites, rate 5   35 Long Scanner range 3
//            32 Mine Layer  mines, rate 3        36 Gun          one direct-fire weapon
//            33 Drone Bay   drones, rate 2
// hulls      3 Fighter Hull  fighter, 1 engine per move, 5 kT
//            4 Sat Hull      satellite, 5 kT
//            5 Mine Hull     mine, 5 kT
//            6 Drone Hull    drone, 1 engine per move, 5 kT
#include "galaxy/ShipWorld.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "galaxy/UnitList.h"

namespace unit_test {

using namespace ship_test;

enum : uint16_t { Launch_Bay = 30, Satellite_Bay, Mine_Layer, Drone_Bay, Tracker, Long_Scanner };
enum : uint16_t { Fighter_Hull = 3, Satellite_Hull, Mine_Hull, Drone_Hull };

class Unit_World : public Ship_World {
protected:
  void SetUp() override {
    Ship_World::SetUp();
    Component(Launch_Bay, "Launch Bay", 30, 0, {{32, 0, 4}});
    Component(Satellite_Bay, "Sat Bay", 31, 0, {{102, 0, 5}});
    Component(Mine_Layer, "Mine Layer", 32, 0, {{33, 0, 3}});
    Component(Drone_Bay, "Drone Bay", 33, 0, {{143, 0, 2}});
    Component(Tracker, "Tracker", 34, 0, {{34, 2, 0}});
    Component(Long_Scanner, "Long Scanner", 35, 0, {{48, 3, 0}});
    Hull(Fighter_Hull, "Fighter Hull", Vehicle_Type_Fighter, 1, 5, {});
    Hull(Satellite_Hull, "Sat Hull", Vehicle_Type_Satellite, 0, 5, {});
    Hull(Mine_Hull, "Mine Hull", Vehicle_Type_Mine, 0, 5, {});
    Hull(Drone_Hull, "Drone Hull", Vehicle_Type_Drone, 1, 5, {});
  }

  // A group of the class in the registry: N units of the design, owner 1,
  // initialised as a launch makes it.
  template <class Group>
  static Group& Add_Group(uint16_t Design_Id, uint16_t N, uint8_t Owner = 1, uint8_t System = 1,
                          uint8_t Sector = 84) {
    Group Draft;
    Draft.Set_Location(System, Sector);
    Draft.Units->Add_Units(Design_Id, N);
    Draft.Owner = Owner;
    Draft.Update_Derived();
    Draft.Resupply();
    const uint16_t Id = Space_Object_List().Add_Object(Draft);
    return static_cast<Group&>(*Space_Object_List().Get_Object(Id));
  }
};

}  // namespace unit_test
