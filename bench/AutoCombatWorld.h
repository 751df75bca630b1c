#pragma once
// A large space battle on the combat fixture game (tests/combat/
// CombatFixtureGame.h), shared by the automatic-combat bench and the test
// that checks the battle really fights.
//
// Three empires, all at war with each other, bring 40 ships each (or
// another number in the same mix) into the fixture's combat sector, each
// side from its own neighbouring sector:
//   26 Lancers  (two beams)
//    8 Archers  (two seeker missiles and point defence)
//    6 Carriers (a beam, a launch bay and a drone bay) with 10 Wasp fighters
//               and 4 Gnat anti-ship drones each
// The turn limit is the setting's default of 30; no replay is recorded.
//
// The game is simultaneous with the strategic combat shown, so the sector
// combat driver prepares the combat (pieces, formations, placement, drone
// targets) and hands it to the strategic window's link: Fight_Battle puts
// the caller's code in that place.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>

#include "../tests/combat/CombatFixtureGame.h"
#include "combat/CmbtList.h"
#include "combat/CombatFire.h"
#include "combat/CombatHooks.h"
#include "combat/CombatSeekers.h"
#include "combat/SectorCombat.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/UnitLaunching.h"

namespace auto_combat_bench {

using combat_fixture::Combat_Sector;
using combat_fixture::Combat_System;

inline constexpr int32_t Sides = 3;
inline constexpr int32_t Ships_Per_Side = 40;
inline constexpr uint16_t Fighters_Per_Carrier = 10;
inline constexpr uint16_t Drones_Per_Carrier = 4;
inline constexpr int32_t Default_Combat_Turns = 30;
// The seed every battle of the benchmarks is fought from.
inline constexpr uint32_t Battle_Seed = 4711;

using TBattle_Clock = std::chrono::steady_clock;
inline double Seconds_Since(TBattle_Clock::time_point Start) {
  return std::chrono::duration<double>(TBattle_Clock::now() - Start).count();
}

// What the engine reports through its hooks, counted; and the most unit
// groups and seekers seen on the board at once.
struct TBattle_Tally {
  static constexpr uint8_t Seeking_Weapon = 2;

  int64_t Shots = 0;
  int64_t Hits = 0;
  int64_t Kills = 0;  // targets destroyed by weapon fire
  int64_t Seeker_Launches = 0;
  int64_t Seeker_Steps = 0;
  int64_t Seeker_Impacts = 0;
  int32_t Most_Fighter_Groups = 0;
  int32_t Most_Drone_Groups = 0;
  int32_t Most_Seeker_Groups = 0;

  TCombat_Hooks Hooks() {
    TCombat_Hooks H;
    H.Hook_Shot_Result = [this](const TFiring_Results& Shot) {
      if (Shot.No_Shot) return;
      ++Shots;
      if (Shot.Hit) ++Hits;
      if (Shot.Destroyed) ++Kills;
      if (Shot.Weapon_Type == Seeking_Weapon) ++Seeker_Launches;
    };
    H.Hook_Seeker_Stepped = [this](const TSeeker_Step&) { ++Seeker_Steps; };
    H.Hook_Seeker_Impact = [this](const TSeeker_Step&) { ++Seeker_Impacts; };
    return H;
  }
  void Note_Board(const TCombat_List& List) {
    int32_t Fighters = 0, Drones = 0, Seekers = 0;
    for (int32_t I = 1; I <= List.Count(); ++I) {
      const uint8_t Kind = List.Get_Piece(I)->Kind;
      Fighters += Kind == Piece_Fighters;
      Drones += Kind == Piece_Drones;
      Seekers += Kind == Piece_Seekers;
    }
    Most_Fighter_Groups = std::max(Most_Fighter_Groups, Fighters);
    Most_Drone_Groups = std::max(Most_Drone_Groups, Drones);
    Most_Seeker_Groups = std::max(Most_Seeker_Groups, Seekers);
  }
};

class TAuto_Combat_World {
public:
  TAuto_Combat_World() : Game(Sides) {}

  // A fresh battle from the seed: the registry holds only the three fleets,
  // every launcher starts with its full rates.
  void New_Battle(uint32_t Seed, int32_t Ships = Ships_Per_Side) {
    Reset_Space_Object_List();
    Clear_Launch_Records();
    Random_State = Seed;
    Game_Options().Combat_Count = 0;
    Game_Settings->Number_Of_Space_Combat_Turns = Default_Combat_Turns;
    Game_Settings->Create_Combat_Replay = false;
    Game_Settings->Simultaneous_Games_Show_Strategic_Combat = true;
    // Each side comes in from its own neighbouring sector: west, east, north.
    const uint8_t From[Sides + 1] = {0, Combat_Sector - 1, Combat_Sector + 1, Combat_Sector - 13};
    const int32_t Carriers = Ships * 3 / 20;
    const int32_t Archers = Ships / 5;
    const int32_t Lancers = Ships - Archers - Carriers;
    for (uint8_t P = 1; P <= Sides; ++P) {
      const combat_fixture::TFixture_Designs& Own = Game.Designs[P];
      for (int32_t N = 0; N < Ships; ++N) {
        TShip& Ship = N < Lancers             ? Game.Build(Own.Lancer, P)
                      : N < Lancers + Archers ? Game.Build(Own.Archer, P)
                                              : Game.Carrier(P, Fighters_Per_Carrier, Drones_Per_Carrier);
        Ship.Set_Previous_Location(Combat_System, From[P]);
      }
    }
  }

  // Fights the battle through the sector combat driver; Fight gets the
  // prepared combat list where the strategic window would show it.
  static void Fight_Battle(const std::function<void(TCombat_List&)>& Fight) {
    TScoped_Interface_Hooks Scope;
    Interface_Hooks().Show_Strategic_Combat = [&Fight] {
      Fight(*Current_Combat_List());
      return TCombat_Window_Answer::Fought;
    };
    Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr);
  }

  // The empire's ships, and all its objects (ships and unit groups).
  static int32_t Ships_Of(uint8_t Empire) {
    int32_t N = 0;
    for (const TSpace_Object* X : Space_Object_List().Objects())
      N += X->Get_Owner() == Empire && X->Get_Object_Type() == Object_Type_Ship;
    return N;
  }
  static int32_t Objects_Of(uint8_t Empire) {
    int32_t N = 0;
    for (const TSpace_Object* X : Space_Object_List().Objects()) N += X->Get_Owner() == Empire;
    return N;
  }
  static int32_t Ships_Left() {
    int32_t N = 0;
    for (uint8_t P = 1; P <= Sides; ++P) N += Ships_Of(P);
    return N;
  }

  const combat_fixture::TFixture_Designs& Designs_Of(uint8_t Empire) const { return Game.Designs[Empire]; }

private:
  combat_fixture::TCombat_Fixture_Game Game;
};

}  // namespace auto_combat_bench
