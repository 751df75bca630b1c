#pragma once
// The battle of bench/AutoCombatWorld.h as a combat simulation: three sides
// of 40 ships each (26 Lancers, 8 Archers, 6 Carriers loaded with 10 Wasps
// and 4 Gnats), each side the designs of its own empire, in the fixture's
// combat sector, which is empire 1's home.
#include <cstdint>

#include "AutoCombatWorld.h"
#include "combat/CombatSimulation.h"
#include "empires/Empire.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/UnitList.h"

namespace auto_combat_bench {

// Empire 1 plays, at home in the combat sector.
inline void Make_Simulation_Home() {
  Current_Player = 1;
  Empires()[1]->Set_Home_System(Combat_System);
  Empires()[1]->Set_Start_Sector(Combat_Sector);
}

// Starts a simulation and fills the three sides.
inline void Set_Up_Simulated_Battle(const TAuto_Combat_World& World, int32_t Ships = Ships_Per_Side) {
  Start_Combat_Simulation();
  const int32_t Carriers = Ships * 3 / 20;
  const int32_t Archers = Ships / 5;
  const int32_t Lancers = Ships - Archers - Carriers;
  for (uint8_t P = 1; P <= Sides; ++P) {
    const combat_fixture::TFixture_Designs& Own = World.Designs_Of(P);
    for (int32_t N = 0; N < Ships; ++N)
      Add_Simulation_Design(N < Lancers ? Own.Lancer : N < Lancers + Archers ? Own.Archer : Own.Carrier, P);
  }
  for (TSpace_Object* Object : Get_Simulation_Registry()->Objects()) {
    const uint8_t Owner = Object->Get_Owner();
    if (Owner == 0 || Object->Get_Design_Id() != World.Designs_Of(Owner).Carrier) continue;
    TUnit_List& Units = Object->Get_Cargo()->Get_Units_Created();
    Units.Add_Units(World.Designs_Of(Owner).Wasp, Fighters_Per_Carrier);
    Units.Add_Units(World.Designs_Of(Owner).Gnat, Drones_Per_Carrier);
  }
}

}  // namespace auto_combat_bench
