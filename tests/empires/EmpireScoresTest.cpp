// The scores of all empires from one walk over the objects equal each
// empire's own score, part by part, in a seeded game of ships, carriers
// with units, unit groups, mothballed ships and colonies.
#include <gtest/gtest.h>

#include <random>

#include "combat/CombatFixtureGame.h"
#include "empires/EmpireResearch.h"
#include "empires/VictoryConditions.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "galaxy/SystemFigures.h"

using namespace combat_fixture;

namespace {

// EXPECT is used throughout, so a mismatch in one field does not hide the others, and the trace
// names the empire because the caller runs this in a loop. The fields are written out by hand: one
// added to Score_Record is not compared until it gets its own line here.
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
  // The seed is fixed, so each run on one standard library builds the same game. The C++ standard
  // sets the engine's numbers but not how uniform_int_distribution maps them, so another library
  // may draw a different mix; no expectation below names a drawn value.
  std::mt19937 Draw(13579);
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  for (int32_t N = 0; N < 200; ++N) {
    const uint8_t Owner = static_cast<uint8_t>(Pick(1, 3));
    const TFixture_Designs& Own = Game.Designs[Owner];
    const uint8_t Sector = static_cast<uint8_t>(Pick(0, 168));
    // Draws 3 to 5 have no case of their own and reach default, so about half of the 200 objects
    // are plain ships.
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
  // Empires 1 and 3 get a colony here and empire 2 a raised tech level, so the three records are
  // built from different parts.
  Game.Colony(1, 50, "Sentinel", 40);
  Game.Colony(3, 20, "Outpost", 41);
  Empires()[2]->Research->Set_Tech_Level(1, 3);
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    System_List().Get_System(S)->Set_Explored_By(1, true);
    System_List().Get_System(S)->Set_Explored_By(3, true);
    // Update comes after the objects, the colonies and this system's explored flags are in place.
    System_List().Get_System(S)->Update();
  }

  // The arrays are indexed by empire number, hence the extra element; slot 0 stays false and is
  // not asked for.
  std::array<bool, Max_Empires + 1> Wanted{};
  Wanted[1] = Wanted[2] = Wanted[3] = true;
  std::array<Score_Record, Max_Empires + 1> All;
  Compute_Empire_Scores(Wanted, All);
  for (uint8_t P = 1; P <= 3; ++P) {
    Score_Record One;
    Compute_Empire_Score(P, One);
    // Without this, two records both left at zero would pass as equal.
    EXPECT_GT(One.Score, 0);
    Expect_Same_Record(All[P], One, P);
  }

  // An empire not asked for keeps the record it had.
  Wanted[2] = false;
  // Empire 2's score was just found to be above zero, so -7 could not survive a recomputation.
  All[2].Score = -7;
  Compute_Empire_Scores(Wanted, All);
  EXPECT_EQ(All[2].Score, -7);
}

// The colony figures of all empires from one walk over the systems equal
// each empire's own, field by field, whatever systems each has explored.
TEST(Empire_Scores, OneWalkOverTheSystemsGivesEachEmpiresStatistics) {
  TCombat_Fixture_Game Game(3);
  std::mt19937 Draw(24680);
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  for (int32_t N = 0; N < 18; ++N) {
    TPlanet& Planet = Game.Colony(static_cast<uint8_t>(Pick(1, 3)), Pick(0, 80), "Colony " + std::to_string(N),
                                  static_cast<uint8_t>(Pick(0, 168)));
    // Passing the planet's own sector back changes the system alone, which spreads the colonies
    // over systems 1 to 3.
    Planet.Set_Location(static_cast<uint8_t>(Pick(1, 3)), Planet.Sector);
    Planet.Get_Planet_Owner()->Plague_Level = static_cast<uint8_t>(Pick(0, 2));
    Planet.Get_Planet_Owner()->Anger = static_cast<uint8_t>(Pick(0, 100));
  }
  for (int32_t N = 0; N < 30; ++N)
    Game.Carrier(static_cast<uint8_t>(Pick(1, 3)), static_cast<uint16_t>(Pick(0, 3)), 0,
                 static_cast<uint8_t>(Pick(0, 168)));
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    // Each pair of system and empire is drawn separately and is explored with a chance of two in
    // three, so an empire can own a colony in a system it has not explored.
    for (uint8_t P = 1; P <= 3; ++P) System_List().Get_System(S)->Set_Explored_By(P, Pick(0, 2) != 0);
    System_List().Get_System(S)->Update();
  }

  std::array<bool, Max_Empires + 1> Wanted{};
  Wanted[1] = Wanted[2] = Wanted[3] = true;
  std::array<TColony_Statistics, Max_Empires + 1> All;
  Get_Empires_Statistics(System_List(), Wanted, All);
  for (uint8_t P = 1; P <= 3; ++P) {
    SCOPED_TRACE("empire " + std::to_string(P));
    TColony_Statistics One;
    Get_Empire_Statistics(System_List(), P, false, One);
    const TColony_Statistics& Mine = All[P];
    EXPECT_EQ(Mine.Empire, One.Empire);
    EXPECT_EQ(Mine.System_Count, One.System_Count);
    EXPECT_EQ(Mine.Colony_Count, One.Colony_Count);
    EXPECT_EQ(Mine.Besieged_Colony_Count, One.Besieged_Colony_Count);
    EXPECT_EQ(Mine.Population, One.Population);
    EXPECT_EQ(Mine.Mood_Counts, One.Mood_Counts);
    EXPECT_EQ(Mine.Storage, One.Storage);
    EXPECT_EQ(Mine.Production, One.Production);
    EXPECT_EQ(Mine.Generation_Modifier, One.Generation_Modifier);
    EXPECT_EQ(Mine.Facility_Ability_Counts, One.Facility_Ability_Counts);
    EXPECT_EQ(Mine.Queued_Ability_Counts, One.Queued_Ability_Counts);
    EXPECT_EQ(Mine.Cargo_Unit_Counts, One.Cargo_Unit_Counts);
    EXPECT_EQ(Mine.Best_System, One.Best_System);
    EXPECT_EQ(Mine.Max_Plague_Level, One.Max_Plague_Level);
    EXPECT_EQ(Mine.Colony_Type_Counts, One.Colony_Type_Counts);
    EXPECT_EQ(Mine.Colony_Type_Facilities, One.Colony_Type_Facilities);
  }
}

}  // namespace
