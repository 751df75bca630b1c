/*
 * Checks how an empire's score is added up, when the victory conditions end the game, who may see
 * whose score, and how the conditions pass through a stream. Scores are steered through technology
 * levels, treaties and elimination flags of a small world of empires. The conditions are one
 * global object: a reference to it stays usable after a reset, and a reset leaves the empires as
 * they are. Check_Victory also moves the peace counter, so the number and order of its calls
 * matter within a test.
 */
#include <gtest/gtest.h>

#include "empires/DiplomacyWorld.h"
#include "empires/EmpireResearch.h"
#include "empires/VictoryConditions.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SystemList.h"
#include "foundation/Io.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream

using diplomacy_test::TDiplomacy_World;
using diplomacy_test::TTest_Vessel;

namespace {

// Scores of 200 a Physics level.
class VictoryConditionsTest : public ::testing::Test {
protected:
  // World is a member, so it is already built when this runs and still stands when TearDown resets
  // the conditions again.
  void SetUp() override { Reset_Victory_Conditions(); }
  void TearDown() override { Reset_Victory_Conditions(); }

  // Gives the first level to empire 1, the second to empire 2 and so on; technology 1 is Physics.
  // An empire beyond the end of the list keeps the level it has.
  void Set_Physics(std::initializer_list<uint16_t> Levels) {
    uint8_t P = 1;
    for (uint16_t Level : Levels) World.Empire(P++).Research->Set_Tech_Level(1, Level);
  }

  TDiplomacy_World World;
};

}  // namespace

TEST_F(VictoryConditionsTest, ScoreRecordSumsItsParts) {
  World.Add_Colony(1, 3, 1, "Home");
  World.Add_Colony(2, 3, 1, "Outpost");
  System_List().Get_System(1)->Set_Explored_By(1, true);
  System_List().Get_System(2)->Set_Explored_By(1, true);
  System_List().Update_All_Systems();
  Set_Physics({2});
  // Physics 2 and one level here make the 3 levels that Tech_Levels and the 200 * 3 term expect.
  World.Empire(1).Research->Set_Tech_Level(2, 1);
  // A ship hull of 100 kT and a base hull of 300 kT: 10 points a kT of each
  // vehicle that is not mothballed.
  for (int32_t N = 1; N <= 2; ++N) {
    auto Hull = std::make_unique<TVehicle_Size>();
    Hull->Id = static_cast<uint16_t>(N);
    Hull->Tonnage = static_cast<uint16_t>(N == 1 ? 100 : 300);
    Hull->Size_Requirements.Uses_Engines = N == 1;
    Vehicle_Sizes.Put_Last(N, std::move(Hull));
  }
  const uint16_t Ship = World.Add_Vessel(1, 4, 1, "Ship");
  const uint16_t Base = World.Add_Vessel(1, 5, 1, "Base");
  const uint16_t Idle = World.Add_Vessel(1, 6, 1, "Idle");
  auto Vessel_Of = [](uint16_t Id) { return static_cast<TTest_Vessel*>(Space_Object_List().Get_Object(Id)); };
  Vessel_Of(Ship)->Hull = &Vehicle_Sizes[1];
  Vessel_Of(Base)->Hull = &Vehicle_Sizes[2];
  Vessel_Of(Idle)->Hull = &Vehicle_Sizes[1];
  // If this third vessel counted, Ships would be 2 and the score 1000 higher.
  Vessel_Of(Idle)->Mothballed = true;
  Score_Record Record;
  Compute_Empire_Score(1, Record);
  // The list took over the hulls and the vessels only point at them, so the score must be computed
  // before this line.
  Clear_Vehicle_Sizes();
  EXPECT_EQ(Record.Ships, 1);
  EXPECT_EQ(Record.Bases, 1);
  EXPECT_EQ(Record.Player, 1);
  EXPECT_EQ(Record.Date, Game_Date);
  EXPECT_EQ(Record.Tech_Levels, 3);
  EXPECT_EQ(Record.Systems, 2);
  EXPECT_EQ(Record.Planets, 2);
  EXPECT_GT(Record.Population, 0);
  // The ship gives 100 * 10 = 1000 and the base 300 * 10 = 3000. Systems, planets and population
  // are recorded but have no term in the sum.
  EXPECT_EQ(Record.Score,
            Record.Resources + Record.Research_Points + Record.Intelligence_Points + 200 * 3 + 1000 + 3000);
  Score_Record Copy;
  Copy_Score_Record(Record, Copy);
  EXPECT_EQ(Copy.Population, Record.Population);
  Clear_Score_Record(Copy);
  EXPECT_EQ(Copy.Score, 0);
  EXPECT_EQ(Copy.Planets, 0);
}

TEST_F(VictoryConditionsTest, ConditionsAreAlternativesAfterTheDelay) {
  TVictory_Conditions& V = Victory_Conditions();
  Set_Physics({5, 4, 1});  // 1000, 800, 200
  V.Date_On = true;
  // One condition that is met is enough, even while another that is switched on is not.
  V.Date_Value = 10;  // met: the date is 24010
  V.Ratio_On = true;  // not met: 1000 < 150% of 800
  EXPECT_TRUE(V.Check_Victory());

  Reset_Victory_Conditions();
  V.Ratio_On = true;
  EXPECT_FALSE(V.Check_Victory());
  // Every rival eliminated: the ratio holds.
  World.Empire(2).Eliminated = true;
  World.Empire(3).Eliminated = true;
  EXPECT_TRUE(Score_Exceeds_Others_By_Percent(1, 150));
  EXPECT_TRUE(V.Check_Victory());

  Reset_Victory_Conditions();
  V.Score_On = true;
  // Empire 1 passes with 1000. Once it is eliminated, the best living score is the 800 of empire
  // 2, which is too low.
  V.Score_Value = 900;
  World.Empire(2).Eliminated = false;
  EXPECT_TRUE(V.Check_Victory());
  World.Empire(1).Eliminated = true;  // only living empires count
  EXPECT_FALSE(V.Check_Victory());
}

TEST_F(VictoryConditionsTest, PeaceCountsOnlyAfterTheDelayAndOnlyBetweenLivingEmpires) {
  TVictory_Conditions& V = Victory_Conditions();
  V.Delay_On = true;
  V.Delay_Turns = 50;
  V.Peace_On = true;
  V.Peace_Turns = 2;
  V.Date_On = true;
  V.Date_Value = 0;
  // A treaty is kept by each side, so peace among three empires takes six entries.
  for (uint8_t A = 1; A <= 3; ++A)
    for (uint8_t B = 1; B <= 3; ++B)
      if (A != B) World.Empire(A).Politics->Set_Treaty(B, Treaty_Non_Aggression, false);
  // One turn before the delay of 50 ends. The date condition would be met, yet nothing wins and
  // the peace counter stands still.
  Game_Date = 24049;
  EXPECT_FALSE(V.Check_Victory());
  EXPECT_EQ(V.Peace_Counter, 0);
  Game_Date = 24050;
  // Switched off because a met date would win here and hide what the peace condition does.
  V.Date_On = false;
  EXPECT_FALSE(V.Check_Victory());
  EXPECT_EQ(V.Peace_Counter, 1);
  // One side without a treaty breaks the peace; an eliminated empire does not.
  World.Empire(3).Politics->Set_Treaty(1, Treaty_None, false);
  EXPECT_FALSE(V.Check_Victory());
  EXPECT_EQ(V.Peace_Counter, 0);
  // The broken peace set the counter back to 0, so two more checks are needed: the first makes it
  // 1, the second reaches Peace_Turns.
  World.Empire(3).Eliminated = true;
  EXPECT_FALSE(V.Check_Victory());
  EXPECT_TRUE(V.Check_Victory());
  EXPECT_EQ(V.Peace_Counter, 2);
}

TEST_F(VictoryConditionsTest, WhoSeesWhichScore) {
  World.Empire(1).Politics->Set_Treaty(2, Treaty_Non_Aggression, false);
  World.Empire(1).Politics->Set_Treaty(3, Treaty_War, false);
  // At 2 an empire sees its own score and that of a treaty partner, but not that of an enemy.
  Game_Options().Score_Display = 2;
  EXPECT_TRUE(Can_See_Score(1, 1));
  EXPECT_TRUE(Can_See_Score(1, 2));
  EXPECT_FALSE(Can_See_Score(1, 3));
  Game_Options().Score_Display = 1;
  EXPECT_FALSE(Can_See_Score(1, 2));
  // The end of the game opens the scores whatever the display option says, except that of an
  // eliminated empire.
  Victory_Conditions().Game_Over = true;
  EXPECT_TRUE(Can_See_Score(1, 3));
  World.Empire(3).Eliminated = true;
  EXPECT_FALSE(Can_See_Score(1, 3));
}

TEST_F(VictoryConditionsTest, StreamRoundTripsTheGlobalConditions) {
  TVictory_Conditions& V = Victory_Conditions();
  // The values sit where a wrong width or sign would show: a negative score, a percentage above
  // the signed 32-bit range and a full 16-bit one.
  V.Score_On = true;
  V.Score_Value = -7;
  V.Ratio_Percent = 4000000000u;
  V.Tech_Percent = 65535;
  V.Peace_Counter = 12;
  V.Game_Over = true;
  const auto Bytes = Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(V.Write_To_Stream(W)); });
  Reset_Victory_Conditions();
  Read_Stream(Bytes, [&](TStream_Reader& R) { EXPECT_TRUE(V.Read_From_Stream(R)); });
  EXPECT_TRUE(V.Score_On);
  EXPECT_EQ(V.Score_Value, -7);
  EXPECT_EQ(V.Ratio_Percent, 4000000000u);
  EXPECT_EQ(V.Tech_Percent, 65535);
  EXPECT_EQ(V.Peace_Counter, 12);
  EXPECT_TRUE(V.Game_Over);
  // A short stream leaves the conditions as they were.
  const std::vector<uint8_t> Short(Bytes.begin(), Bytes.begin() + 6);
  // Score_On is true in the stream and false after this reset, so a read that stored it before
  // failing would be noticed.
  Reset_Victory_Conditions();
  EXPECT_ANY_THROW(Read_Stream(Short, [&](TStream_Reader& R) { V.Read_From_Stream(R); }));
  EXPECT_FALSE(V.Score_On);
}
