// The scores of all empires from one walk over the objects equal each
// empire's own score, part by part, in a seeded game of ships, carriers
// with units, unit groups, mothballed ships and colonies.
#include <gtest/gtest.h>

#include <random>

#include "combat/CombatFixtureGame.h"
#include "empires/EmpireResearch.h"
#include "empires/VictoryConditions.h"
#include "galaxy/SpaceObject_UnitGroup.h"

using namespace combat_fixture;

namespace {

void Expect_Same_Record(const Score_Record& All, const Score_Record& One, int32_t Player) {
  SCOPED_TRACE("empire " + std::to_string(Player));
  EXPECT_EQ(All.Player, One.Player);
  EXPECT_EQ(All.Date, One.Date);
  EXPECT_EQ(All.Score, One.Score);
  EXPECT_EQ(All.Resources, One.Resources);
  EXPECT_EQ(All.Research_Points, One.Research_Points);
  EXPECT_EQ(All.Intelligence_Points, One.Intelligence_Points);
  EXPECT_EQ(All.Tech_Levels, One.Tech_Levels);
  EXPECT_EQ(All.Systems, One.Systems);
  EXPECT_EQ(All.Planets, One.Planets);
  EXPECT_EQ(All.Population, One.Population);
  EXPECT_EQ(All.Units, One.Units);
  EXPECT_EQ(All.Ships, One.Ships);
  EXPECT_EQ(All.Bases, One.Bases);
}

TEST(Empire_Scores, OneWalkForAllGivesEachEmpiresOwnScore) {
  TCombat_Fixture_Game Game(3);
  std::mt19937 Draw(13579);
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  for (int32_t N = 0; N < 200; ++N) {
    const uint8_t Owner = static_cast<uint8_t>(Pick(1, 3));
    const TFixture_Designs& Own = Game.Designs[Owner];
    const uint8_t Sector = static_cast<uint8_t>(Pick(0, 168));
    switch (Pick(0, 5)) {
      case 0: Game.Carrier(Owner, static_cast<uint16_t>(Pick(0, 4)), static_cast<uint16_t>(Pick(0, 3)), Sector); break;
      case 1: Game.Build(Own.Archer, Owner, 1, Sector).Set_Mothballed(true); break;
      case 2: {
        TFighter_Group Wing;
        Wing.Init_Fighter_Group(Owner);
        Wing.Set_Location(1, Sector);
        Wing.Get_Units()->Add_Units(Own.Wasp, static_cast<uint16_t>(Pick(1, 5)));
        Space_Object_List().Add_Object(Wing, true);
        break;
      }
      default: Game.Build(Pick(0, 1) ? Own.Lancer : Own.Corsair, Owner, static_cast<uint8_t>(Pick(1, 3)), Sector);
    }
  }
  Game.Colony(1, 50, "Sentinel", 40);
  Game.Colony(3, 20, "Outpost", 41);
  Empires()[2]->Research->Set_Tech_Level(1, 3);
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    System_List().Get_System(S)->Set_Explored_By(1, true);
    System_List().Get_System(S)->Set_Explored_By(3, true);
    System_List().Get_System(S)->Update();
  }

  std::array<bool, Max_Empires + 1> Wanted{};
  Wanted[1] = Wanted[2] = Wanted[3] = true;
  std::array<Score_Record, Max_Empires + 1> All;
  Compute_Empire_Scores(Wanted, All);
  for (uint8_t P = 1; P <= 3; ++P) {
    Score_Record One;
    Compute_Empire_Score(P, One);
    EXPECT_GT(One.Score, 0);
    Expect_Same_Record(All[P], One, P);
  }

  // An empire not asked for keeps the record it had.
  Wanted[2] = false;
  All[2].Score = -7;
  Compute_Empire_Scores(Wanted, All);
  EXPECT_EQ(All[2].Score, -7);
}

}  // namespace
