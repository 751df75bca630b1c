#pragma once
// The ground combat tests' world: empire 2 owns "Terra" in system "Vega"
// (sector 40) with 100 people of its race; one militia stands per 10
// people, with 10 hit points and a strike of 5; 30 ground combat turns.
// Needs the colony and units worlds alive.
#include "empires/ColonyWorld.h"
#include "foundation/GameSettings.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

inline TPlanet* Make_Ground_Combat_World() {
  Game_Settings->Defending_Units_Per_Population = 10;
  Game_Settings->Population_Defender_Hit_Points = 10;
  Game_Settings->Population_Defender_Attack_Strength = 5;
  Game_Settings->Ground_Combat_Damage_Modifier_Percent = 10;
  Game_Settings->Number_Of_Ground_Combat_Turns = 30;
  Reset_System_List();
  System_List().Get_System(System_List().Append_System())->Name = "Vega";
  auto Made = TColony_World::Make_Planet(Rock_Oxygen, 2, 100, "Terra");
  Made->Place_At(1, 40);
  return dynamic_cast<TPlanet*>(Space_Object_List().Get_Object(Space_Object_List().Add_Object(*Made, true)));
}
