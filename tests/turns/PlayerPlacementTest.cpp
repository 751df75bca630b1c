/*
 * Checks how empires get their home positions: places reserved for a player, open places offered
 * to anyone, the search over existing planets, and planets created when nothing fits. Each test
 * builds on the fixture's chain of systems and makes its empires before placing them.
 * Place_Players runs the whole placement and leaves colonised homeworlds, while
 * Choose_Home_Positions on a placement object only picks positions, which the test then reads back
 * by empire number. Systems, space objects, options and the random state are global, so a second
 * galaxy within a test needs explicit resets.
 */
#include <gtest/gtest.h>

#include "empires/EmpireOptions.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"

using namespace setup_test;

namespace {

class Player_Placement : public Setup_World {
protected:
  // Six systems in a chain 1-2-3-4-5-6.
  void SetUp() override {
    Setup_World::SetUp();
    Make_Systems(6);
    // S stops at 5 because each step links S with S + 1; the last pass makes the pair 5-6. The sum
    // is an int, hence the cast back to a byte.
    for (uint8_t S = 1; S < 6; ++S) Link(S, static_cast<uint8_t>(S + 1));
  }
  // The three lists run in parallel: one index describes one reserved place. An entry added to
  // only one of them would pair later systems with the wrong sectors or players.
  static void Add_Player_Start(uint8_t System, uint8_t Sector, uint8_t Player) {
    System_List().Player_Start_Systems.Add(System);
    System_List().Player_Start_Sectors.Add(Sector);
    System_List().Player_Start_Players.Add(Player);
  }
  static void Add_Open_Start(uint8_t System, uint8_t Sector) {
    System_List().Open_Start_Systems.Add(System);
    System_List().Open_Start_Sectors.Add(Sector);
  }
  // Every empire 1..N has a home planet it colonised as its homeworld.
  static void Expect_Homeworlds(int32_t N) {
    for (int32_t P = 1; P <= N; ++P) {
      const TEmpire& E = Empire(P);
      const TSpace_Object* Planet = System_List().Get_Planet_At(E.Home_System, E.Home_Sector);
      ASSERT_NE(Planet, nullptr) << "empire " << P;
      ASSERT_TRUE(Planet->Is_Colonized()) << "empire " << P;
      // The cast is only needed to call Get_Planet_Owner through a const pointer; the check reads
      // Owner and changes nothing.
      EXPECT_EQ(const_cast<TSpace_Object*>(Planet)->Get_Planet_Owner()->Owner, P);
      EXPECT_EQ(E.Options->View_System, E.Home_System);
      EXPECT_EQ(E.Options->View_Sector, E.Home_Sector);
    }
  }
};

}  // namespace

TEST_F(Player_Placement, MapPositionsReservedForAPlayerWinOverOpenOnes) {
  const uint16_t Reserved = Add_Planet(4, 60, Home_Types.front(), "Reserved");
  Add_Planet(2, 61, Home_Types.front(), "Open");
  Add_Player_Start(4, 60, 2);
  Add_Open_Start(4, 60);  // the same place offered to anyone: never drawn
  Add_Open_Start(2, 61);
  Add_Open_Start(5, 62);
  Make_Empires(2);
  Place_Players();
  EXPECT_EQ(Empire(2).Home_System, 4);
  EXPECT_EQ(Empire(2).Home_Sector, 60);
  // Which open place is drawn depends on the random state, so both are accepted. Place (5, 62) has
  // no planet, so if it is drawn Expect_Homeworlds also proves that one was made there.
  EXPECT_TRUE(Empire(1).Home_System == 2 || Empire(1).Home_System == 5);
  // Three open places were offered: (4, 60) goes because it is reserved, one goes to empire 1, and
  // 3 - 2 = 1 is left.
  EXPECT_EQ(System_List().Open_Start_Systems.Count(), 1);  // the one drawn is used up
  EXPECT_EQ(Object(Reserved).Get_Planet_Owner()->Owner, 2);
  Expect_Homeworlds(2);
}

TEST_F(Player_Placement, ReservedPositionsGetAPlanetOfTheRace) {
  // No planet at the position: one of the race's kind is made right there.
  Add_Player_Start(3, 70, 1);
  // A planet of the wrong air keeps its name and values and changes type.
  ASSERT_NE(Foreign_Air_Type, 0);
  const uint16_t Foreign = Add_Planet(5, 20, Foreign_Air_Type, "Foreign");
  Add_Player_Start(5, 20, 2);
  Make_Empires(2);
  TPlayer_Map_Placement Placement;
  int32_t Progress = 0;
  Placement.Choose_Home_Positions(Progress, 25);
  // The step of 25 is added once per empire: 0 + 2 * 25 = 50.
  EXPECT_EQ(Progress, 50);

  const TSpace_Object* Made = System_List().Get_Planet_At(3, 70);
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->Get_Atmosphere(), Race_Atmosphere);
  EXPECT_EQ(Made->Get_Surface(), Race_Surface);
  EXPECT_EQ(Made->Get_Name(), "Sys 3 I");
  EXPECT_EQ(Object(Foreign).Get_Atmosphere(), Race_Atmosphere);
  EXPECT_EQ(Object(Foreign).Get_Name(), "Foreign");
  // The values 10, 20 and 30 must outlive the change of type; a planet rebuilt from scratch would
  // lose them.
  for (uint8_t R = 1; R <= 3; ++R) EXPECT_EQ(Object(Foreign).Get_Resource_Value(R), R * 10);
  EXPECT_DOUBLE_EQ(Object(Foreign).Get_Conditions(), 1.0);
  EXPECT_EQ(Placement.Get_Home_System(1), 3);
  EXPECT_EQ(Placement.Get_Start_Sector(1), 70);
  EXPECT_EQ(Placement.Get_Home_System(2), 5);
}

// Only the air decides whether a reserved planet changes type. The empire's surface is altered
// after Make_Empires, and the planet's type index must still be the one it was added with.
TEST_F(Player_Placement, AWrongSurfaceAloneLeavesAReservedPlanetAsItIs) {
  const uint16_t Planet = Add_Planet(2, 20, Home_Types.front(), "Rock");
  Add_Player_Start(2, 20, 1);
  Make_Empires(1);
  Empire(1).Set_Planet_Surface(2);
  TPlayer_Map_Placement Placement;
  int32_t Progress = 0;
  Placement.Choose_Home_Positions(Progress, 50);
  EXPECT_EQ(Object(Planet).Get_Sector_Type_Index(), Home_Types.front());
}

TEST_F(Player_Placement, TheSearchKeepsEmpiresApartWhenAskedAndSizesByOption) {
  // Planets of the home size in systems 1 and 2 only.
  Add_Planet(1, 30, Home_Types.front());
  Add_Planet(2, 30, Home_Types.front());
  Make_Empires(2);
  Game_Options().Evenly_Distributed = true;
  TPlayer_Map_Placement Apart;
  int32_t Progress = 0;
  Apart.Choose_Home_Positions(Progress, 25);
  // Neighbours are too close in passes 1 and 2; pass 3 still takes them.
  EXPECT_NE(Apart.Get_Home_System(1), Apart.Get_Home_System(2));
  // Two planets plus the chain's five links, each with a warp point at both ends: 2 + 5 * 2 = 12.
  EXPECT_EQ(Space_Object_List().Count(), 12);  // no planet was created

  // Only planets of another size: with same-size homes a planet is created
  // (of the home size); without, the third pass takes one.
  if (Other_Size_Types.empty()) GTEST_SKIP() << "the rule data has one planet size for the race";
  // Both lists are emptied before rebuilding; otherwise the home-size planets of the first half
  // would still be there to be chosen.
  Reset_Space_Object_List();
  Reset_System_List();
  Make_Systems(3);
  Link(1, 2);
  Link(2, 3);
  const uint16_t Small = Add_Planet(3, 30, Other_Size_Types.front());
  Make_Empires(1);
  Game_Options().Same_Size_Home_Planets = true;
  TPlayer_Map_Placement Same;
  Same.Choose_Home_Positions(Progress, 25);
  const TSpace_Object* Made = System_List().Get_Planet_At(Same.Get_Home_System(1), Same.Get_Start_Sector(1));
  ASSERT_NE(Made, nullptr);
  EXPECT_NE(Made->Id, Small);
  EXPECT_EQ(Made->Get_Stellar_Size(), Home_Size);

  // The planet made by the first search has the home size and could be picked again, so it is
  // removed and the systems are refreshed. That leaves Small as the one planet to find.
  Space_Object_List().Remove_Object(Made->Id);
  System_List().Update_All_Systems();
  Game_Options().Same_Size_Home_Planets = false;
  TPlayer_Map_Placement Any;
  Any.Choose_Home_Positions(Progress, 25);
  EXPECT_EQ(Any.Get_Home_System(1), 3);
  EXPECT_EQ(Any.Get_Start_Sector(1), 30);
}

// One planet for twenty empires: at least nineteen homes have to be created, spread over six
// systems without two on one sector.
TEST_F(Player_Placement, TwentyEmpiresInASmallGalaxyGetCreatedHomes) {
  Add_Planet(1, 30, Home_Types.front());
  Make_Empires(20);
  Place_Players();
  Expect_Homeworlds(20);
  // Home planets never share a place.
  for (int32_t A = 1; A <= 20; ++A)
    for (int32_t B = A + 1; B <= 20; ++B)
      EXPECT_FALSE(Empire(A).Home_System == Empire(B).Home_System && Empire(A).Home_Sector == Empire(B).Home_Sector)
          << A << " " << B;
}

TEST_F(Player_Placement, CreatedHomePlanetsFindRoomOrGiveUp) {
  Make_Empires(1);
  TPlayer_Map_Placement Placement;
  // System 6 full of planets but sector 100.
  for (int32_t S = 0; S < 169; ++S)
    if (S != 100) Add_Planet(6, static_cast<uint8_t>(S), Home_Types.front());
  // Sectors run from 0 to 168 and 168 of them are taken, so sector 100 is the only possible
  // answer. The call after this finds that one used as well and has to return 0.
  const uint16_t Id = Placement.Create_Home_Planet(1, 6, 170);
  ASSERT_NE(Id, 0);
  EXPECT_EQ(Object(Id).Sector, 100);
  EXPECT_EQ(Placement.Create_Home_Planet(1, 6, 170), 0);
}

TEST_F(Player_Placement, OneSeedGivesOnePlacement) {
  for (uint8_t S = 1; S <= 6; ++S) Add_Planet(S, static_cast<uint8_t>(20 + S), Home_Types.front());
  // The seed is set before Make_Empires, so random numbers drawn there repeat too. A home is
  // packed as system * 1000 + sector: system 4, sector 24 gives 4024, and sectors below 169 keep
  // the codes distinct.
  auto Run = [] {
    Random_State = 777;
    Make_Empires(4);
    Place_Players();
    std::vector<int32_t> Homes;
    for (int32_t P = 1; P <= 4; ++P) Homes.push_back(Empire(P).Home_System * 1000 + Empire(P).Home_Sector);
    return Homes;
  };
  const std::vector<int32_t> First = Run();
  // The same galaxy again.
  Reset_Space_Object_List();
  // The first run left colonised planets behind, so the galaxy is rebuilt in the same order as
  // before, including the links that SetUp made.
  Reset_System_List();
  Make_Systems(6);
  for (uint8_t S = 1; S < 6; ++S) Link(S, static_cast<uint8_t>(S + 1));
  for (uint8_t S = 1; S <= 6; ++S) Add_Planet(S, static_cast<uint8_t>(20 + S), Home_Types.front());
  EXPECT_EQ(Run(), First);
}
