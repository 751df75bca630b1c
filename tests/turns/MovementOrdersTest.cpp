/*
 * Checks how groups find their way and what happens to them as they go: single steps within a
 * system, warp routes between systems, whole move orders, and the hazards of enemies, mines and
 * damaging sectors. The route tests compare the answers kept by Find_Warp_Route with a fresh
 * search by Find_Warp_Route_Uncached while the galaxy changes between asks. The movement tests
 * place real ships, give an order and read back position, remaining movement, logs and result
 * code. Systems, empires, options and the random state are global, and after moving objects
 * directly a test has to update the systems concerned before their contents can be relied on.
 */
#include "turns/MovementOrders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Lists.h"
#include "galaxy/SystemList.h"
#include "turns/MovementWorld.h"
#include "turns/TestMovementLog.h"

namespace {

using movement_test::Movement_World;

class MovementOrdersTest : public Movement_World {};

// Packs a column and row, each 0 to 12, into one sector number, row by row. At(0, 0) is 0, the
// centre At(6, 6) is 6 + 78 = 84 and At(12, 12) is 12 + 156 = 168, the highest valid sector.
uint8_t At(int32_t X, int32_t Y) { return static_cast<uint8_t>(X + 13 * Y); }

// --- steps inside a system ------------------------------------------------------------------

TEST_F(MovementOrdersTest, GreedyStepMovesColumnAndRowOneTowardTheTarget) {
  struct Case {
    uint8_t From, To, Step;
  };
  // Column and row move independently, each by at most one, and one that already matches stays.
  // From (3, 8) to (4, 0) the first step is (4, 7): the column has arrived and only the row has
  // further to go.
  const Case Cases[] = {
      {At(0, 0), At(12, 12), At(1, 1)}, {At(5, 5), At(5, 9), At(5, 6)}, {At(9, 4), At(2, 4), At(8, 4)},
      {At(7, 7), At(7, 7), At(7, 7)},   {At(3, 8), At(4, 0), At(4, 7)},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Next_Sector_Toward(1, C.From, C.To, C.To, 1, 0, 0), C.Step) << int(C.From) << " -> " << int(C.To);
}

TEST_F(MovementOrdersTest, TaggedMineFieldsAreWalkedAroundButNeverBlockTheFinalSector) {
  TEmpire& Player = *Empires()[1];
  Player.Options->Avoid_Minefields = true;
  Player.Add_Tagged_Minefield(1, At(3, 3));
  // The straight step is tagged: a detour is drawn (row or column alone).
  for (int32_t Draw = 0; Draw < 20; ++Draw) {
    // The diagonal step to (3, 3) is tagged, so only the column or only the row may advance. Which
    // of them is drawn at random, hence the repeated draws and the two accepted answers.
    const uint8_t Step = Next_Sector_Toward(1, At(2, 2), At(6, 6), At(6, 6), 1, 1, 0);
    EXPECT_TRUE(Step == At(2, 3) || Step == At(3, 2)) << int(Step);
  }
  // The tagged sector is the target itself: taken.
  EXPECT_EQ(Next_Sector_Toward(1, At(2, 2), At(3, 3), At(3, 3), 1, 1, 0), At(3, 3));
  // Without a player, or with the option off, nothing is avoided.
  EXPECT_EQ(Next_Sector_Toward(1, At(2, 2), At(6, 6), At(6, 6), 1, 0, 0), At(3, 3));
  Player.Options->Avoid_Minefields = false;
  EXPECT_EQ(Next_Sector_Toward(1, At(2, 2), At(6, 6), At(6, 6), 1, 1, 0), At(3, 3));
}

TEST_F(MovementOrdersTest, EveryDetourBadStaysAfterTenTests) {
  TEmpire& Player = *Empires()[1];
  Player.Options->Avoid_Minefields = true;
  // From (5, 5) toward (12, 5) the straight step is (6, 5). Tagging rows 4 to 6 of column 6 closes
  // the two diagonals beside it as well.
  for (int32_t Y = 4; Y <= 6; ++Y) Player.Add_Tagged_Minefield(1, At(6, Y));
  const uint32_t Before = Random_State;
  // Makes nine draws by hand to learn the random state they lead to, after which the state is
  // wound back for the real call. Comparing the states pins down the number of draws and not just
  // the answer; one draw more or fewer would shift every later random result of a game.
  for (int32_t I = 0; I < 9; ++I) Random_Range(1, 3);
  const uint32_t After_Nine_Detours = Random_State;
  Random_State = Before;
  EXPECT_EQ(Next_Sector_Toward(1, At(5, 5), At(12, 5), At(12, 5), 1, 1, 0), At(5, 5));
  EXPECT_EQ(Random_State, After_Nine_Detours);
}

TEST_F(MovementOrdersTest, ABlockedStraightLineWithFreeDetoursNeverStandsStill) {
  TEmpire& Player = *Empires()[1];
  Player.Options->Avoid_Minefields = true;
  // The wall covers columns 3 to 9 of the row that joins start and target. From (3, 5) the greedy
  // step (4, 6) is tagged again, so a detour is needed at nearly every column until (9, 5), from
  // where (10, 6) is the target itself.
  for (int32_t X = 3; X <= 9; ++X) Player.Add_Tagged_Minefield(1, At(X, 6));
  uint8_t Here = At(2, 6);
  // The limit of 30 steps ends the loop should the walk circle without arriving; the check after
  // the loop then reports it.
  for (int32_t Step = 0; Step < 30 && Here != At(10, 6); ++Step) {
    const uint8_t Next = Next_Sector_Toward(1, Here, At(10, 6), At(10, 6), 1, 1, 0);
    ASSERT_NE(Next, Here);
    EXPECT_FALSE(Player.Is_Minefield_Tagged(1, Next));
    Here = Next;
  }
  EXPECT_EQ(Here, At(10, 6));
}

TEST_F(MovementOrdersTest, CentreAvoidanceSteersAroundTheCentre) {
  // From the left edge to the right edge along the middle row, radius 2:
  // the path never enters the 5 x 5 block around the centre.
  uint8_t Here = At(0, 6);
  std::vector<uint8_t> Path;
  for (int32_t Step = 0; Step < 40 && Here != At(12, 6); ++Step) {
    Here = Next_Sector_Toward(1, Here, At(12, 6), At(12, 6), 1, 0, 2);
    Path.push_back(Here);
  }
  ASSERT_EQ(Here, At(12, 6));
  // The distance to the centre is the larger of the column and row differences. Sector (4, 4) has
  // distance 2 and would fail, while (3, 6) has distance 3 and passes.
  for (uint8_t S : Path) EXPECT_GT(std::max(std::abs(Sector_X(S) - 6), std::abs(Sector_Y(S) - 6)), 2) << int(S);
  // Standing at the target, the best cell is where it stands.
  EXPECT_EQ(Next_Sector_Toward(1, At(12, 6), At(12, 6), At(12, 6), 1, 0, 2), At(12, 6));
}

// --- warp routes ------------------------------------------------------------------------------

class WarpRouteTest : public Movement_World {
protected:
  void SetUp() override {
    // The base set-up has to run first, since the systems and links below are added to the world
    // it prepares.
    Movement_World::SetUp();
    // 1 - 2 - 3, and a long way round 1 - 4 - 5 - 3.
    Systems(5);
    // Link returns the id of the warp point in the first system named. The two exits of system 1
    // are kept because a route is answered by the exit to take from the start system, so their ids
    // tell which way was chosen.
    Exit_1_2 = Link(1, At(12, 6), 2, At(0, 6));
    Link(2, At(12, 6), 3, At(0, 6));
    Exit_1_4 = Link(1, At(0, 6), 4, At(12, 6));
    Link(4, At(0, 0), 5, At(0, 12));
    Link(5, At(12, 12), 3, At(12, 12));
  }
  uint16_t Exit_1_2 = 0;
  uint16_t Exit_1_4 = 0;

  // Puts the system on empire 1's avoid list, or takes it off.
  static void Toggle_Avoided(uint8_t System) {
    if (Empires()[1]->Is_System_To_Avoid(System))
      Empires()[1]->Remove_System_To_Avoid(System);
    else
      Empires()[1]->Add_System_To_Avoid(System);
  }
};

TEST_F(WarpRouteTest, TheAnswerIsTheStartSystemsWarpPointOfTheShortestWay) {
  // From (10, 6) the way through system 2 takes 2 + 12 + 6 = 20 steps and two warps. The way
  // through 4 and 5 takes 10 + 12 + 12 + 6 = 40 steps and three warps, so the first is shorter by
  // either measure.
  const uint32_t Route = Find_Warp_Route(1, 3, At(10, 6), false, false, nullptr, nullptr, 1, true, At(6, 6));
  // A route is one 32-bit value holding both the sector to head for and the warp point's id, which
  // these two functions take apart.
  EXPECT_EQ(Route_Sector(Route), At(12, 6));
  EXPECT_EQ(Route_Warp_Point(Route), Exit_1_2);
  // Avoiding system 2 takes the long way round.
  Empires()[1]->Add_System_To_Avoid(2);
  const uint32_t Round = Find_Warp_Route(1, 3, At(10, 6), false, false, nullptr, nullptr, 1, true, At(6, 6));
  EXPECT_EQ(Route_Warp_Point(Round), Exit_1_4);
  // ... unless the option is off.
  Empires()[1]->Options->Avoid_Restricted_Systems = false;
  EXPECT_EQ(Route_Warp_Point(Find_Warp_Route(1, 3, At(10, 6), false, false, nullptr, nullptr, 1, true, At(6, 6))),
            Exit_1_2);
}

TEST_F(WarpRouteTest, UnexploredSystemsAreNoRouteForExploredOnlySearches) {
  System_List().Get_System(3)->Set_Explored_By(1, false);
  // No_Sector in the sector part stands for "no route". The next line repeats the ask without the
  // explored-only demand, proving that exploration and not a missing link was the obstacle.
  EXPECT_EQ(Route_Sector(Find_Warp_Route(1, 3, 0, false, false, nullptr, nullptr, 1, true, 0)), No_Sector);
  EXPECT_NE(Route_Sector(Find_Warp_Route(1, 3, 0, false, false, nullptr, nullptr, 1, false, 0)), No_Sector);
  // An unexplored system on the way is gone round.
  System_List().Get_System(3)->Set_Explored_By(1, true);
  System_List().Get_System(2)->Set_Explored_By(1, false);
  EXPECT_EQ(Route_Warp_Point(Find_Warp_Route(1, 3, 0, false, false, nullptr, nullptr, 1, true, 0)), Exit_1_4);
}

TEST_F(WarpRouteTest, TaggedMineFieldsAtEitherEndBlockALinkExceptForSweepers) {
  Empires()[1]->Options->Avoid_Minefields = true;
  Empires()[1]->Add_Tagged_Minefield(2, At(0, 6));  // the far end of 1 -> 2
  EXPECT_EQ(Route_Warp_Point(Find_Warp_Route(1, 3, 0, false, false, nullptr, nullptr, 1, true, 0)), Exit_1_4);
  // The only difference from the ask above is the fourth argument, which marks the mover as a
  // sweeper.
  EXPECT_EQ(Route_Warp_Point(Find_Warp_Route(1, 3, 0, true, false, nullptr, nullptr, 1, true, 0)), Exit_1_2);
}

TEST_F(WarpRouteTest, RouteListsWalkEveryStepAndWarp) {
  TWordList Route_Systems;
  TWordList Route_Sectors;
  Find_Warp_Route(1, 2, At(10, 6), false, false, &Route_Systems, &Route_Sectors, 1, true, At(3, 6));
  std::vector<std::pair<int32_t, int32_t>> Places;
  for (int32_t I = 1; I <= Route_Systems.Count(); ++I) Places.emplace_back(Route_Systems.Get(I), Route_Sectors.Get(I));
  // The start sector (10, 6) is not listed. Two steps lead to the warp point, the warp adds its
  // arrival sector (0, 6), and three more steps reach the target, six entries in all.
  const std::vector<std::pair<int32_t, int32_t>> Expected{{1, At(11, 6)}, {1, At(12, 6)}, {2, At(0, 6)},
                                                          {2, At(1, 6)},  {2, At(2, 6)},  {2, At(3, 6)}};
  EXPECT_EQ(Places, Expected);
}

// The kept answers against the plain search, over a random galaxy whose
// warp points open and close and whose exploration changes between asks.
TEST_F(WarpRouteTest, KeptAnswersEqualThePlainSearchOverARandomGalaxy) {
  // Clears out the five systems and their warp points made by SetUp, so that the random galaxy
  // starts from nothing.
  Reset_Space_Object_List();
  Reset_System_List();
  constexpr int32_t N = 40;
  Systems(N);
  Random_State = 777;
  std::vector<uint16_t> Links;
  auto Random_Link = [&] {
    const auto A = static_cast<uint8_t>(Random_Range(1, N));
    const auto B = static_cast<uint8_t>(Random_Range(1, N));
    // A system is not linked to itself, so the 70 tries below may give somewhat fewer links.
    if (A == B) return;
    Links.push_back(Link(A, static_cast<uint8_t>(Random_Range(0, 168)), B, static_cast<uint8_t>(Random_Range(0, 168))));
  };
  for (int32_t I = 0; I < 70; ++I) Random_Link();
  Empires()[1]->Options->Avoid_Minefields = true;
  int32_t Routes_Found = 0;
  for (int32_t Round = 0; Round < 40; ++Round) {
    for (int32_t Ask = 0; Ask < 25; ++Ask) {
      const auto From = static_cast<uint8_t>(Random_Range(1, N));
      // A few targets, so that kept searches are asked again after changes.
      const auto To = static_cast<uint8_t>(Random_Range(1, 6));
      const auto From_Sector = static_cast<uint8_t>(Random_Range(0, 168));
      // Yields 0, 84 or 168, which are two opposite corners and the centre. With so few target
      // sectors, and few target systems above, the same search comes up again after the galaxy has
      // changed.
      const auto To_Sector = static_cast<uint8_t>(Random_Range(0, 2) * 84);
      const bool Sweeper = Random_Range(1, 4) == 1;
      const bool Explored = Random_Range(1, 2) == 1;
      const bool Computer = Random_Range(1, 5) == 1;
      // The plain search is run on the galaxy as it is now and serves as the reference. It has to
      // be repeated for each ask, because changes between rounds can alter the right answer.
      const uint32_t Plain =
          Find_Warp_Route_Uncached(From, To, From_Sector, Sweeper, Computer, 1, Explored, To_Sector);
      // Asked twice: once searched, once kept.
      for (int32_t Twice = 0; Twice < 2; ++Twice)
        ASSERT_EQ(Find_Warp_Route(From, To, From_Sector, Sweeper, Computer, nullptr, nullptr, 1, Explored, To_Sector),
                  Plain)
            << "round " << Round << " from " << int(From) << " to " << int(To);
      if (Route_Sector(Plain) != No_Sector) ++Routes_Found;
    }
    // The galaxy changes; a warp point retargeted or moved is not followed
    // by its system's update.
    switch (Random_Range(1, 7)) {
      case 1: Random_Link(); break;
      case 6:
        if (!Links.empty()) {
          // The index is drawn from 0 to size - 1, which would be an empty range without links;
          // that is why the list is tested first here and in the cases below.
          TSpace_Object* Warp = Space_Object_List().Get_Object(Links[static_cast<size_t>(Random_Range(0, static_cast<int32_t>(Links.size()) - 1))]);
          Warp->Set_Destination(static_cast<uint8_t>(Random_Range(1, N)), static_cast<uint8_t>(Random_Range(0, 168)));
        }
        break;
      case 7:
        if (!Links.empty()) {
          TSpace_Object* Warp = Space_Object_List().Get_Object(Links[static_cast<size_t>(Random_Range(0, static_cast<int32_t>(Links.size()) - 1))]);
          Warp->Set_Location(Warp->System, static_cast<uint8_t>(Random_Range(0, 168)));
        }
        break;
      case 2:
        if (!Links.empty()) {
          const size_t K = static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Links.size()))) - 1;
          const uint16_t Id = Links[K];
          // The system has to be read before the object is removed. It is then updated so that it
          // no longer counts the warp point, and the id leaves Links so that later rounds do not
          // pick an object that is gone.
          const uint8_t S = Space_Object_List().Get_Object(Id)->System;
          Space_Object_List().Remove_Object(Id);
          System_List().Get_System(S)->Update();
          Links.erase(Links.begin() + static_cast<std::ptrdiff_t>(K));
        }
        break;
      case 3: {
        TSystem* S = System_List().Get_System(Random_Range(1, N));
        S->Set_Explored_By(1, !S->Is_Explored_By(1));
        break;
      }
      case 4: Toggle_Avoided(static_cast<uint8_t>(Random_Range(1, N))); break;
      default:
        Empires()[1]->Add_Tagged_Minefield(static_cast<uint8_t>(Random_Range(1, N)),
                                           static_cast<uint8_t>(Random_Range(0, 168)));
        break;
    }
  }
  // Guards against an empty success: if nearly all of the 1000 asks had no route, equal answers
  // would prove little.
  EXPECT_GT(Routes_Found, 100);
}

// Computer movers refuse links with armed hostile objects they see at
// either end. Their answers against the plain search, over random galaxies
// whose warp points hold ships of enemies and allies, seen and cloaked,
// armed and mothballed, that move between asks. Warp points stand on a few
// sectors only, so that many ways tie.
TEST_F(WarpRouteTest, ComputerAnswersEqualThePlainSearchWithHostileShipsAtWarpPoints) {
  // Made once, outside the seed loop, and used for all three galaxies.
  const uint16_t Cloaked_Design =
      Design("Shade", ship_test::Frigate_Hull,
             {ship_test::Engine, ship_test::Bridge, ship_test::Crew_Quarters, ship_test::Life_Support,
              ship_test::Fuel_Tank, ship_test::Cloak_Device});
  int32_t Routes_Found = 0;
  int32_t Turned_Aside = 0;
  for (uint32_t Seed : {11u, 202u, 3003u}) {
    Reset_Space_Object_List();
    Reset_System_List();
    // 2 and 4 are enemies of the mover (1), 3 its ally.
    galaxy_test::Create_Test_Empires(4, {{1, 3, Treaty_Military_Alliance}});
    // The empires have just been created anew, so the setting has to be made again for each seed.
    Empires()[1]->Set_Computer_Controlled(true);
    // Each seed builds a new galaxy under the same system numbers, so answers kept from the last
    // one would look valid and yet be wrong.
    Drop_Warp_Route_Answers();
    constexpr int32_t N = 30;
    Systems(N);
    Random_State = Seed;
    // The corners and middles of the top and bottom rows, and the centre. Warp points and asks
    // share these seven sectors, which makes equal distances common and tests that ties are
    // settled the same way in both searches.
    const uint8_t Sectors[] = {0, 6, 12, 84, 156, 162, 168};
    auto Any_Sector = [&] { return Sectors[Random_Range(0, 6)]; };
    std::vector<std::pair<uint8_t, uint8_t>> Warp_Places;
    for (int32_t I = 0; I < 60; ++I) {
      const auto A = static_cast<uint8_t>(Random_Range(1, N));
      const auto B = static_cast<uint8_t>(Random_Range(1, N));
      if (A == B) continue;
      const uint8_t Sector_A = Any_Sector();
      const uint8_t Sector_B = Any_Sector();
      Link(A, Sector_A, B, Sector_B);
      // Both ends are recorded, since a hostile ship at either end can close the link.
      Warp_Places.emplace_back(A, Sector_A);
      Warp_Places.emplace_back(B, Sector_B);
    }
    // The mover sees into the systems where it has a ship of its own (a few
    // of them unexplored, so still unseen).
    for (int32_t S = 1; S <= N; ++S)
      if (Random_Range(1, 4) != 1) Frigate(1, static_cast<uint8_t>(S), 90);
    for (int32_t I = 0; I < 3; ++I) System_List().Get_System(Random_Range(1, N))->Set_Explored_By(1, false);
    std::vector<uint16_t> Ships;
    for (int32_t I = 0; I < 12; ++I) {
      const auto& Place = Warp_Places[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Warp_Places.size())) - 1)];
      const auto Owner = static_cast<uint8_t>(Random_Range(2, 4));
      TShip& Ship = Random_Range(1, 4) == 1 ? Build(Cloaked_Design, Owner, Place.first, Place.second)
                                            : Frigate(Owner, Place.first, Place.second);
      if (Ship.Get_Design_Id() == Cloaked_Design) Ship.Cloak();
      if (Random_Range(1, 5) == 1) Ship.Set_Mothballed(true);
      Ships.push_back(Ship.Id);
    }
    // The ships were cloaked and mothballed after being placed, so all systems are brought up to
    // date before the first ask.
    System_List().Update_All_Systems();
    for (int32_t Round = 0; Round < 30; ++Round) {
      for (int32_t Ask = 0; Ask < 30; ++Ask) {
        const auto From = static_cast<uint8_t>(Random_Range(1, N));
        const auto To = static_cast<uint8_t>(Random_Range(1, 8));
        const uint8_t From_Sector = Any_Sector();
        const uint8_t To_Sector = Any_Sector();
        const bool Sweeper = Random_Range(1, 4) == 1;
        const uint32_t Plain = Find_Warp_Route_Uncached(From, To, From_Sector, Sweeper, true, 1, false, To_Sector);
        ASSERT_EQ(Find_Warp_Route(From, To, From_Sector, Sweeper, true, nullptr, nullptr, 1, false, To_Sector), Plain)
            << "seed " << Seed << " round " << Round << " from " << int(From) << " to " << int(To);
        if (Route_Sector(Plain) != No_Sector) ++Routes_Found;
        // Asks the same question for a mover that is not computer-controlled. A different answer
        // means that what stood at the warp points changed the route.
        if (Plain != Find_Warp_Route(From, To, From_Sector, Sweeper, false, nullptr, nullptr, 1, false, To_Sector))
          ++Turned_Aside;
      }
      // Ships move to other warp points; now and then a treaty or the
      // mover's avoid list changes.
      for (int32_t Move = 0; Move < 3; ++Move) {
        TShip& Moved = Ship(Ships[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Ships.size())) - 1)]);
        const auto& Place = Warp_Places[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Warp_Places.size())) - 1)];
        // The old system is read before Set_Location overwrites it. Both systems need the update:
        // the old one so that it lets go of the ship, the new one so that it counts it.
        const uint8_t Left = Moved.System;
        Moved.Set_Location(Place.first, Place.second);
        System_List().Get_System(Left)->Update();
        System_List().Get_System(Place.first)->Update();
      }
      // Values 3 and 4 change nothing, so in about half of the rounds only ships move and the kept
      // answers have to notice that alone.
      switch (Random_Range(1, 4)) {
        case 1: {
          const auto Other = static_cast<uint8_t>(Random_Range(2, 4));
          const bool Enemy = Empires()[1]->Politics->Is_Enemy(Other);
          // Turns an enemy into a non-aggression partner and cancels the treaty of anyone else,
          // which can include the mover's ally, empire 3.
          galaxy_test::Set_Treaty_Both_Ways(1, Other, Enemy ? Treaty_Non_Aggression : Treaty_None);
          break;
        }
        case 2: Toggle_Avoided(static_cast<uint8_t>(Random_Range(1, N))); break;
        default: break;
      }
    }
  }
  // Three seeds with 30 rounds of 30 asks make 2700 asks, so most of them must find a route.
  EXPECT_GT(Routes_Found, 2000);
  // The hostile ships did turn movers aside.
  EXPECT_GT(Turned_Aside, 100);
}

// --- moving groups ------------------------------------------------------------------------------

TEST_F(MovementOrdersTest, AShipMovesAsFarAsItsMovementInOneOrder) {
  TShip& Ship = Frigate(1, 1, At(0, 0));
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  // A frigate has three movement points, so one order takes it from column 0 to column 3 of the
  // way to 6. Running out on the way is reported differently from arriving.
  EXPECT_EQ(Move_Toward(Group, 1, At(6, 0)), Move_No_Movement);
  EXPECT_EQ(Ship.Sector, At(3, 0));
  // With one point left (a movement day) it makes one step.
  Ship.Restore_Movement();
  Ship.Set_Movement_If_Possible(1);
  EXPECT_EQ(Move_Toward(Group, 1, At(6, 0)), Move_No_Movement);
  EXPECT_EQ(Ship.Sector, At(4, 0));
  Ship.Restore_Movement();
  EXPECT_EQ(Move_Toward(Group, 1, At(6, 0)), Move_Arrived);
  EXPECT_EQ(Ship.Sector, At(6, 0));
  // Bad targets give "no route".
  EXPECT_EQ(Move_Toward(Group, 0, 5), Move_No_Route);
  EXPECT_EQ(Move_Toward(Group, 1, No_Sector), Move_No_Route);
  // The test world has no system 9, and systems count from 1, which rules out the 0 above as well.
  EXPECT_EQ(Move_Toward(Group, 9, 5), Move_No_Route);
}

TEST_F(MovementOrdersTest, AGroupOnItsRoutesWarpPointWarpsAndGoesOn) {
  Systems(2);
  const uint16_t Exit = Link(1, At(4, 0), 2, At(8, 8));
  TShip& Ship = Frigate(1, 1, At(3, 0));
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  // The warp costs one point like a step: (3, 0) to (4, 0), through to (8, 8), then on to (9, 9)
  // uses exactly the three points available.
  EXPECT_EQ(Move_Toward(Group, 2, At(9, 9)), Move_Arrived);  // a step, the warp, a step: speed 3
  EXPECT_EQ(Ship.System, 2);
  EXPECT_EQ(Ship.Sector, At(9, 9));
  // Nobody marked the system here; the mover's own arrival must leave it explored.
  EXPECT_TRUE(System_List().Get_System(2)->Is_Explored_By(1));
  (void)Exit;
}

TEST_F(MovementOrdersTest, TurbulenceDamagesButTheWarpStillHappens) {
  Systems(2);
  const uint16_t Exit = Link(1, At(4, 0), 2, At(8, 8));
  Space_Object_List().Get_Object(Exit)->Inherent_Abilities.Add_Ability(3, "Warp Point - Turbulence", 1, 0);
  bool Damaged = false;
  // Damage is a matter of chance, so fresh frigates are sent through until one is hit. The ship
  // has to arrive in system 2 on each try, whichever of the two results comes back.
  for (int32_t Try = 0; Try < 20 && !Damaged; ++Try) {
    TShip& Ship = Frigate(1, 1, At(4, 0));
    TSpace_Object_Pointer_List Group;
    Group.Add(&Ship);
    const uint8_t Result = Warp_Group(Group, Exit);
    ASSERT_TRUE(Result == Warp_Damaged || Result == Warp_Done) << int(Result);
    EXPECT_EQ(Ship.System, 2);
    Damaged = Result == Warp_Damaged;
  }
  EXPECT_TRUE(Damaged);
}

TEST_F(MovementOrdersTest, WarpRefusals) {
  Systems(2);
  const uint16_t Exit = Link(1, At(4, 0), 2, At(8, 8));
  TShip& Ship = Frigate(1, 1, At(3, 0));
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  EXPECT_EQ(Warp_Group(Group, Exit), Warp_Cannot);  // not on the warp point
  Ship.Set_Location(1, At(4, 0));
  System_List().Get_System(1)->Update();
  // Only through the warp point it stands on.
  const uint16_t Elsewhere = Link(1, At(9, 9), 2, At(1, 1));
  EXPECT_EQ(Warp_Group(Group, Elsewhere), Warp_Cannot);
  EXPECT_EQ(Ship.System, 1);
  Empires()[1]->Set_Neutral(true);
  EXPECT_EQ(Warp_Group(Group, Exit), Warp_Cannot);
  // Neutrality has to be lifted again, or it would still be the reason for refusal and the
  // movement check below would not be reached.
  Empires()[1]->Set_Neutral(false);
  Ship.Set_Movement_If_Possible(0);
  // Three uses match the frigate's speed of 3, so no point is left for the warp although the ship
  // stands on the right warp point.
  Ship.Use_Movement_Point();
  Ship.Use_Movement_Point();
  Ship.Use_Movement_Point();
  EXPECT_EQ(Warp_Group(Group, Exit), Warp_No_Movement);
  EXPECT_EQ(Ship.System, 1);
}

TEST_F(MovementOrdersTest, ArrivalAmongEnemiesClearsOrdersWhenTheOptionSaysSo) {
  Systems(2);
  const uint16_t Exit = Link(1, At(4, 0), 2, At(8, 8));
  // The enemy waits at (1, 1) while the warp ends at (8, 8): an enemy elsewhere in the system is
  // enough to stop the group.
  Frigate(2, 2, At(1, 1));
  TShip& Ship = Frigate(1, 1, At(4, 0));
  Ship.Get_Orders()->Add_Order(Order_Move_To, 2, At(1, 1), 0, 0, "");
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  int32_t Cleared = 0;
  for (int32_t Try = 0; Try < 10; ++Try) {
    Ship.Set_Location(1, At(4, 0));
    Ship.Restore_Movement();
    // A stopped arrival empties the order list, so each try needs a new order for the clearing to
    // be visible.
    if (Ship.Get_Orders()->Count() == 0) Ship.Get_Orders()->Add_Order(Order_Move_To, 2, At(1, 1), 0, 0, "");
    System_List().Update_All_Systems();
    if (Warp_Group(Group, Exit) == Warp_Stopped_On_Arrival) {
      ++Cleared;
      EXPECT_EQ(Ship.Get_Orders()->Count(), 0);
    }
  }
  // All ten tries must stop, so this rule does not depend on chance.
  EXPECT_EQ(Cleared, 10);
  Empires()[1]->Options->Clear_Orders_On_Enemy = false;
  Ship.Set_Location(1, At(4, 0));
  Ship.Restore_Movement();
  System_List().Update_All_Systems();
  EXPECT_EQ(Warp_Group(Group, Exit), Warp_Done);
}

TEST_F(MovementOrdersTest, NoRouteToAnUnexploredSystemOfAHumanPlayer) {
  Systems(2);
  Link(1, At(4, 0), 2, At(8, 8));
  System_List().Get_System(2)->Set_Explored_By(1, false);
  TShip& Ship = Frigate(1, 1, At(2, 0));
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  EXPECT_EQ(Move_Toward(Group, 2, At(9, 9)), Move_No_Route);
  EXPECT_EQ(Ship.Sector, At(2, 0));
}

// --- entering enemy sectors ---------------------------------------------------------------------

TEST_F(MovementOrdersTest, EnteringAnEnemySector) {
  TShip& Enemy = Frigate(2, 1, At(5, 5));
  TShip& Ship = Frigate(1, 1, At(4, 4));
  (void)Enemy;
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  // The question log may already hold entries, so the test compares with the count taken
  // beforehand.
  const size_t Asked = Headless_Interface_Log().Questions.size();
  // A shown human move asks; headless, the answer is No.
  EXPECT_FALSE(Can_Enter_Sector(Group, 1, At(5, 5), true));
  EXPECT_EQ(Headless_Interface_Log().Questions.size(), Asked + 1);
  // Unshown, nobody is asked and the group goes.
  EXPECT_TRUE(Can_Enter_Sector(Group, 1, At(5, 5), false));
}

// A computer group enters an enemy sector when its strength against what it
// sees there is a ratio its empire accepts: 0.8, or 1.0 when all its ships
// are cloaked (careful); an empire mining under 500 always goes.
TEST_F(MovementOrdersTest, AComputerGroupWeighsTheEnemyBeforeEnteringItsSector) {
  Component(30, "Marines", 30, 0, {{52, 10, 0}});
  const uint16_t Raider = Design("Raider", ship_test::Frigate_Hull,
                                 {ship_test::Engine, ship_test::Bridge, ship_test::Crew_Quarters,
                                  ship_test::Life_Support, ship_test::Fuel_Tank, 30});
  const uint16_t Shade = Design("Shade", ship_test::Frigate_Hull,
                                {ship_test::Engine, ship_test::Bridge, ship_test::Crew_Quarters,
                                 ship_test::Life_Support, ship_test::Fuel_Tank, ship_test::Cloak_Device, 30});
  for (int32_t N = 0; N < 5; ++N) Build(Raider, 2, 1, At(5, 5));
  Empires()[1]->Set_Computer_Controlled(true);
  // Exactly 500 is the lowest production at which the empire still weighs the odds; the 499 set
  // further down switches that off.
  Empires()[1]->Ministers->Statistics.Production[1] = 500;
  struct TCase {
    bool Cloaked;
    int32_t Ships;
    bool Enters;
  };
  // Four against five is a ratio of 0.8.
  for (const TCase& C : {TCase{false, 4, true}, TCase{false, 3, false}, TCase{true, 4, false}, TCase{true, 5, true}}) {
    SCOPED_TRACE(std::to_string(C.Ships) + (C.Cloaked ? " cloaked" : ""));
    TSpace_Object_Pointer_List Group;
    for (int32_t N = 0; N < C.Ships; ++N) {
      TShip& Ship = Build(C.Cloaked ? Shade : Raider, 1, 1, At(4, 4));
      if (C.Cloaked) Ship.Cloak();
      Group.Add(&Ship);
    }
    System_List().Get_System(1)->Update();
    // With no strength on the group's side the ratio would be zero whatever its size, and the
    // cases would no longer test the limits.
    ASSERT_GT(Group.Get_Total_Combat_Strength(), 0.0);
    EXPECT_EQ(Can_Enter_Sector(Group, 1, At(5, 5), false), C.Enters);
    EXPECT_EQ(Group.All_Cloaked(), C.Cloaked && !C.Enters) << "a group that goes shows itself";
    // Takes the ships out of the sector so that the next case starts with only its own group
    // there. The group holds plain pointers and is not used after this.
    for (int32_t N = 1; N <= Group.Count(); ++N) Space_Object_List().Remove_Object(Group.Get_Object(N)->Id);
  }
  Empires()[1]->Ministers->Statistics.Production[1] = 499;
  TSpace_Object_Pointer_List Lone;
  Lone.Add(&Build(Raider, 1, 1, At(4, 4)));
  // One raider against five is a ratio of 0.2, far below the limit, so only the low production can
  // explain the entry.
  EXPECT_TRUE(Can_Enter_Sector(Lone, 1, At(5, 5), false));
}

TEST_F(MovementOrdersTest, ACloakedHumanShipEntersWithoutBeingAsked) {
  Frigate(2, 1, At(5, 5));
  const uint16_t Cloaked_Design =
      Design("Shade", ship_test::Frigate_Hull,
             {ship_test::Engine, ship_test::Bridge, ship_test::Crew_Quarters, ship_test::Life_Support,
              ship_test::Fuel_Tank, ship_test::Cloak_Device});
  TShip& Ship = Build(Cloaked_Design, 1, 1, At(4, 4));
  Ship.Cloak();
  ASSERT_TRUE(Ship.Is_Cloaked());
  System_List().Get_System(1)->Update();
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  const size_t Asked = Headless_Interface_Log().Questions.size();
  EXPECT_TRUE(Can_Enter_Sector(Group, 1, At(5, 5), true));
  EXPECT_EQ(Headless_Interface_Log().Questions.size(), Asked);
  // Unlike a computer group that goes in, the human player's ship keeps its cloak.
  EXPECT_TRUE(Ship.Is_Cloaked());
}

// --- hazards --------------------------------------------------------------------------------------

TEST_F(MovementOrdersTest, SectorDamageHitsOnHalfTheDrawsAndIsReported) {
  Game_Options().Turn_Based_Movement = false;
  Game_Options().Simultaneous_Movement = true;
  System_List().Get_System(1)->Inherent_Abilities.Add_Ability(10, "Sector - Damage", 1, 0);
  int32_t Hits = 0;
  for (int32_t Try = 0; Try < 40; ++Try) {
    // A fresh frigate for each try keeps damage from adding up over the 40 draws.
    TShip& Ship = Frigate(1, 1, At(4, 4));
    TSpace_Object_Pointer_List Group;
    Group.Add(&Ship);
    if (Sector_Damage(Group, 1, At(4, 4), false)) ++Hits;
  }
  // About 20 hits are expected with a standard deviation near 3, so 6 to 34 leaves ample room for
  // chance.
  EXPECT_GT(Hits, 5);
  EXPECT_LT(Hits, 35);
  const TEmpire_Log_Entry_List& Log = *Empires()[1]->Log;
  // One entry per hit: draws that miss must stay out of the log.
  ASSERT_EQ(Log.Get_Count(), Hits);
  EXPECT_EQ(Log.Get_Entry(1)->Title, "Damage Taken");
  EXPECT_EQ(Log.Get_Entry(1)->Text, "Fleet Minister: Our ships have taken damage while moving through " +
                                        Sector_Coordinates_Text(At(4, 4)) + " of the  system, sire.");
  EXPECT_EQ(Log.Get_Entry(1)->Category, 42);
}

TEST_F(MovementOrdersTest, ImmediateCombatRunsOnlyInTurnBasedPlay) {
  Frigate(2, 1, At(5, 5));
  TShip& Ship = Frigate(1, 1, At(5, 5));
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  TScoped_Combat_Services Saved;
  int32_t Fought = 0;
  Combat_Services().Run_Sector_Combat = [&](uint8_t, uint8_t, TCombat_Message_Values*) { ++Fought; };
  EXPECT_TRUE(Immediate_Combat(1, At(5, 5), Group));
  EXPECT_FALSE(Immediate_Combat(1, At(7, 7), Group));
  Game_Options().Turn_Based_Movement = false;
  EXPECT_FALSE(Immediate_Combat(1, At(5, 5), Group));
  // Only the first call fights. At (7, 7) there is no enemy, and the last call is held back by the
  // changed movement option although the enemy is still there.
  EXPECT_EQ(Fought, 1);
}

TEST_F(MovementOrdersTest, MinesThatMayNotHitDronesAreNotUsed) {
  const uint16_t Mine_Design = Design("Mine", unit_test::Mine_Hull, {});
  const uint16_t Drone_Design = Design("Drone", unit_test::Drone_Hull, {ship_test::Engine});
  auto& Field = Add_Group<TMine_Field>(Mine_Design, 5000, 2, 1, At(5, 5));
  auto& Drones = Add_Group<TDrone_Group>(Drone_Design, 1, 1, 1, At(5, 5));
  System_List().Get_System(1)->Update();
  Game_Settings->Drones_Can_Be_Hit_By_Mines = false;
  TSpace_Object_Pointer_List Group;
  Group.Add(&Drones);
  EXPECT_FALSE(Mine_Encounter(1, At(5, 5), Group));
  // An untouched quantity shows that the whole encounter is skipped, as opposed to mines being
  // spent without effect.
  EXPECT_EQ(Field.Units->Get_Unit(1)->Get_Quantity(), 5000);
  EXPECT_EQ(Group.Count(), 1);
  EXPECT_EQ(Empires()[1]->Log->Get_Count(), 0);
}

TEST_F(MovementOrdersTest, SweepersClearHostileMinesAndEmptiedFieldsGo) {
  const uint16_t Mine_Design = Design("Mine", unit_test::Mine_Hull, {});
  auto& Field = Add_Group<TMine_Field>(Mine_Design, 3, 2, 1, At(5, 5));
  // The ids are kept because an emptied field is given up during the sweep; its slot can still be
  // looked up by id and then reports itself as unused.
  const uint16_t Field_Id = Field.Id;
  auto& Friendly = Add_Group<TMine_Field>(Mine_Design, 4, 1, 1, At(5, 5));
  const uint16_t Friendly_Id = Friendly.Id;
  Component(40, "Sweeper", 40, 0, {{37, 10, 0}});
  const uint16_t Sweeper_Design = Design("Sweeper", ship_test::Frigate_Hull,
                                         {ship_test::Engine, ship_test::Bridge, ship_test::Crew_Quarters,
                                          ship_test::Life_Support, ship_test::Fuel_Tank, 40});
  TShip& Ship = Build(Sweeper_Design, 1, 1, At(5, 5));
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);
  if (Group.Get_Total_Mine_Sweeping() == 0) GTEST_SKIP() << "no sweeping ability in this rule set";
  TWordList Fields;
  System_List().Get_System(1)->Get_Mine_Fields_In_Sector(At(5, 5), Fields);
  TSwept_Per_Empire Swept{};
  // The sweeping ability of 10 exceeds what is there, so the result is limited to the field's
  // three mines. The four mines of the mover's own empire are not counted.
  EXPECT_EQ(Sweep_Mines(1, At(5, 5), Group, Swept, Fields), 3);
  // The tally is indexed by the empire that owned the mines, not by the sweeper.
  EXPECT_EQ(Swept[2], 3);
  EXPECT_TRUE(Space_Object_List().Get_Object(Field_Id)->Is_Unused());
  EXPECT_FALSE(Space_Object_List().Get_Object(Friendly_Id)->Is_Unused());
  // The list started with both fields; the emptied one must be taken out so that a caller going on
  // with it meets only the friendly field.
  EXPECT_EQ(Fields.Count(), 1);
}

// Mines strike a frigate whose parts hold 60 points: a 500 warhead destroys
// it; both sides are told, the place becomes tagged, the kill is counted.
TEST_F(MovementOrdersTest, AMineStrikeDestroysAShipAndBothSidesAreTold) {
  Game_Options().Turn_Based_Movement = false;
  Game_Options().Simultaneous_Movement = true;
  // Set up before the encounter, because it has to be in place when the destruction is recorded.
  TTest_Movement_Log Movement_Log;
  for (uint16_t C : {ship_test::Engine, ship_test::Bridge, ship_test::Crew_Quarters, ship_test::Life_Support,
                     ship_test::Fuel_Tank})
    Ship_Components[C].Tonnage_Structure = 10;
  Component(41, "Warhead", 41, 0, {});
  Ship_Components[41].Weapon_Type = 4;
  // The component owns its weapon data, which must exist before the damage table can be parsed
  // into it.
  Ship_Components[41].Weapon = std::make_unique<TWeapon_Properties>();
  Ship_Components[41].Weapon->Parse_Damage_At_Range("500");
  Ship_Components[41].Weapon->Damage_Type = 1;
  const uint16_t Mine_Design = Design("Mine", unit_test::Mine_Hull, {41});
  auto& Field = Add_Group<TMine_Field>(Mine_Design, 2, 2, 1, At(5, 5));
  TShip& Ship = Frigate(1, 1, At(5, 5));
  const uint16_t Ship_Id = Ship.Id;
  TSpace_Object_Pointer_List Group;
  Group.Add(&Ship);

  EXPECT_TRUE(Mine_Encounter(1, At(5, 5), Group));
  EXPECT_TRUE(Space_Object_List().Get_Object(Ship_Id)->Is_Unused());
  // The destroyed ship must leave the group as well, or the caller would go on moving a pointer to
  // a ship that is gone.
  EXPECT_EQ(Group.Count(), 0);
  EXPECT_EQ(Field.Units->Get_Unit(1)->Get_Quantity(), 1);  // the group was gone after one mine
  EXPECT_EQ(Vehicle_Designs.Get_Design(Mine_Design)->Get_Statistics().Kills, 300);
  EXPECT_TRUE(Empires()[1]->Is_Minefield_Tagged(1, At(5, 5)));

  // The test system's name adds nothing to the message, which leaves two blanks before "system".
  const std::string Where = Sector_Coordinates_Text(At(5, 5)) + " of the  system";
  ASSERT_EQ(Empires()[1]->Log->Get_Count(), 1);
  EXPECT_EQ(Empires()[1]->Log->Get_Entry(1)->Title, "Minefield Encountered");
  EXPECT_EQ(Empires()[1]->Log->Get_Entry(1)->Text, "Military Minister: Our forces have been damaged by a mine field at " +
                                                       Where + ", sire. We have lost 1 ship to the mines.");
  ASSERT_EQ(Empires()[2]->Log->Get_Count(), 1);
  EXPECT_EQ(Empires()[2]->Log->Get_Entry(1)->Title, "Minefield Triggered");
  EXPECT_EQ(Empires()[2]->Log->Get_Entry(1)->Text, "Military Minister: Our mine field at " + Where +
                                                       " has been encountered by the Empire 1 Empire, sire. They "
                                                       "have lost 1 ship to our mines.");
  const auto Records = Movement_Log.Records();
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].Record_Type, Phase_Log_Destroyed);
  EXPECT_EQ(Records[0].Object_Id, Ship_Id);
}

TEST_F(MovementOrdersTest, SimultaneousMovesAndWarpsGoToTheMovementLog) {
  Game_Options().Turn_Based_Movement = false;
  Game_Options().Simultaneous_Movement = true;
  Systems(2);
  const uint16_t Exit = Link(1, At(4, 0), 2, At(8, 8));
  TTest_Movement_Log Movement_Log;
  TShip& A = Frigate(1, 1, At(3, 0));
  TShip& B = Frigate(1, 1, At(3, 0));
  TSpace_Object_Pointer_List Group;
  Group.Add(&A);
  Group.Add(&B);
  // The first call only steps from (3, 0) onto the warp point at (4, 0); the second one makes the
  // warp. Move_Step does one of these at a time.
  EXPECT_EQ(Move_Step(Group, 2, At(8, 8), true, false), Move_Moved);
  // The warp lands on the target, but a warp step reports "moved".
  EXPECT_EQ(Move_Step(Group, 2, At(8, 8), true, false), Move_Moved);
  EXPECT_TRUE(Group.Is_At(2, At(8, 8)));
  // One step and one warp come off the speed of 3, for each ship of the group separately.
  EXPECT_EQ(A.Get_Movement_Left(), 1);
  EXPECT_EQ(B.Get_Movement_Left(), 1);
  const auto Records = Movement_Log.Records();
  // Two actions by two ships give four records, in order of action and then of the group. A warp
  // record carries the place of arrival, system 2 and sector (8, 8), not the warp point that was
  // left.
  ASSERT_EQ(Records.size(), 4u);
  EXPECT_EQ(Records[0].Record_Type, Phase_Log_Move);
  EXPECT_EQ(Records[0].Object_Id, A.Id);
  EXPECT_EQ(Records[1].Object_Id, B.Id);
  EXPECT_EQ(Records[2].Record_Type, Phase_Log_Warp);
  EXPECT_EQ(Records[2].System, 2);
  EXPECT_EQ(Records[3].Sector, At(8, 8));
  (void)Exit;
}

}  // namespace
