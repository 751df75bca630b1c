#pragma once
// A world for the movement tests: the unit world's real ships, unit
// groups, hulls and two empires (tests/galaxy/UnitGroupWorld.h), game options of turn-based play,
// no pauses while the moves are shown, and helpers for warp links between
// systems, mine fields and order queues. Everything comes back at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/Orders.h"
#include "galaxy/ShipWorld.h"
#include "galaxy/UnitGroupWorld.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/UnitList.h"
#include "turns/MovementOrders.h"

namespace movement_test {

class Movement_World : public unit_test::Unit_World {
protected:
  void SetUp() override {
    Unit_World::SetUp();
    Saved_Options = std::make_unique<TGame_Options>();
    Saved_Options->Assign(Game_Options());
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Simultaneous_Movement = false;
    for (uint8_t E = 1; E <= 2; ++E) Empires()[E]->Options->Movement_Pause = 0;
    Drop_Warp_Route_Answers();
    Random_State = 12345;
    Frigate_Design = Standard_Frigate();
  }
  void TearDown() override {
    Drop_Warp_Route_Answers();
    Game_Options().Assign(*Saved_Options);
    Unit_World::TearDown();
  }

  // Systems up to N, explored by both empires.
  static void Systems(int32_t N) {
    while (System_List().Count() < N) System_List().Append_System();
    for (int32_t S = 1; S <= N; ++S)
      for (uint8_t E = 1; E <= 2; ++E) System_List().Get_System(S)->Set_Explored_By(E, true);
  }

  static uint16_t Warp(uint8_t From, uint8_t Sector, uint8_t To, uint8_t To_Sector) {
    TWarp_Point W;
    W.Set_Warp_Point(3, To, To_Sector);
    W.Set_Location(From, Sector);
    return Space_Object_List().Add_Object(W);
  }
  // A warp point each way; the id of the one in A.
  static uint16_t Link(uint8_t A, uint8_t Sector_A, uint8_t B, uint8_t Sector_B) {
    const uint16_t Id = Warp(A, Sector_A, B, Sector_B);
    Warp(B, Sector_B, A, Sector_A);
    return Id;
  }

  // A frigate of the owner with its full movement (speed 3).
  TShip& Frigate(uint8_t Owner, uint8_t System, uint8_t Sector) {
    TShip& S = Build(Frigate_Design, Owner, System, Sector);
    S.Restore_Movement();
    return S;
  }

  static void Group_Of(TSpace_Object_Pointer_List& Group, std::initializer_list<TSpace_Object*> Members) {
    Group.Clear();
    for (TSpace_Object* X : Members) Group.Add(X);
  }

  uint16_t Frigate_Design = 0;

private:
  std::unique_ptr<TGame_Options> Saved_Options;
};

}  // namespace movement_test
