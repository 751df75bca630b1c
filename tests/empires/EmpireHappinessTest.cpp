#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empires/EmpireHappiness.h"
#include "empires/EmpirePolitics.h"
#include "foundation/HappinessTypes.h"
#include "turns/EventsWorld.h"

using events_test::TEvents_World;

namespace {

using Lines = std::vector<std::string>;

class EmpireHappinessTest : public ::testing::Test {
protected:
  EmpireHappinessTest() {
    auto Type = std::make_unique<THappiness_Type>();
    Type->Number = 1;
    Type->Name = "Calm";
    Type->Max_Positive_Anger_Change = 1000;
    Type->Max_Negative_Anger_Change = -1000;
    Happiness_Types.Put_Last(1, std::move(Type));
    E().Happiness_Type = "Calm";
  }
  ~EmpireHappinessTest() override { Free_Happiness_Types(); }

  static TEmpire& E() { return *Empires()[1]; }
  static THappiness_Type& Type() { return Happiness_Types[1]; }
  static void Value(int32_t Event, int32_t Tenths) { Type().Event_Values[static_cast<size_t>(Event)] = Tenths; }
  static void Run() { E().Happiness->Update_Colony_Moods(); }
  static uint8_t Anger(uint16_t Id) { return TEvents_World::Colony(Id).Anger; }

  TEvents_World World;
};

}  // namespace

// One ship lost in the colony's system: 50 tenths make 5 points, held at
// the type's bound of 30 tenths.
TEST_F(EmpireHappinessTest, ShipLostInSystemIsLimitedByTheTypesBound) {
  Value(33, 50);
  Type().Max_Positive_Anger_Change = 30;
  Type().Max_Negative_Anger_Change = -30;
  const uint16_t Colony = World.Add_Colony(1, 10, 35);
  E().Happiness->Add_Event(33, 1, 1, 40);
  Run();
  EXPECT_EQ(Anger(Colony), 38);
  EXPECT_EQ(E().Happiness->Get_Event_Count(), 0) << "the run consumes the events";

  // Nothing recorded: nothing changes.
  Run();
  EXPECT_EQ(Anger(Colony), 38);
}

TEST_F(EmpireHappinessTest, DriftFollowsMoodUnlessTheOwnRaceIsAMinority) {
  Value(37, -20);  // natural decrease: 2 points toward indifference
  Value(38, 30);   // other races: 3 points angrier
  struct TCase {
    uint8_t Anger;
    int32_t Own;
    int32_t Others;
    uint8_t Expected;
  };
  const TCase Cases[] = {
      {50, 100, 0, 48},  // unhappy
      {95, 100, 0, 93},  // rioting
      {20, 100, 0, 22},  // happy
      {5, 100, 0, 7},    // jubilant
      {35, 100, 0, 35},  // indifferent: no drift
      {35, 40, 60, 38},  // own race 40 of 100
      {20, 40, 60, 23},  // ... whatever its mood
      {35, 50, 50, 35},  // half is not a minority
  };
  std::vector<uint16_t> Ids;
  for (size_t I = 0; I < std::size(Cases); ++I)
    Ids.push_back(World.Add_Colony(1, static_cast<uint8_t>(I), Cases[I].Anger, Cases[I].Own, Cases[I].Others));
  Run();
  for (size_t I = 0; I < std::size(Cases); ++I) EXPECT_EQ(Anger(Ids[I]), Cases[I].Expected) << "case " << I;
}

TEST_F(EmpireHappinessTest, BattleInTheOwnSectorCountsForSectorAndSystem) {
  Value(20, 30);  // battle in system won
  Value(23, 50);  // battle in sector won
  const uint16_t Here = World.Add_Colony(1, 10, 35);
  const uint16_t Elsewhere = World.Add_Colony(1, 20, 35);
  const uint16_t Other_System = World.Add_Colony(2, 10, 35);
  E().Happiness->Add_Event(20, 1, 1, 10);
  Run();
  EXPECT_EQ(Anger(Here), 43);
  EXPECT_EQ(Anger(Elsewhere), 38);
  EXPECT_EQ(Anger(Other_System), 35);
}

TEST_F(EmpireHappinessTest, TreatyEventsCountOnlyOutsideTeamMode) {
  Value(8, 100);
  const uint16_t Colony = World.Add_Colony(1, 10, 35);
  Game_Options().Team_Mode = true;
  E().Happiness->Add_Event(8, 1, 0, 0);
  Run();
  EXPECT_EQ(Anger(Colony), 35);
  Game_Options().Team_Mode = false;
  E().Happiness->Add_Event(8, 1, 0, 0);
  Run();
  EXPECT_EQ(Anger(Colony), 45);
}

TEST_F(EmpireHappinessTest, ShipsNearTheColonyBySectorElseBySystem) {
  Value(26, 10);   // enemy in system
  Value(27, 40);   // enemy in sector
  Value(28, -10);  // ours in sector
  Value(29, -20);  // ours in system
  const uint16_t Crowded = World.Add_Colony(1, 10, 50);
  const uint16_t Quiet = World.Add_Colony(1, 30, 50);
  World.Add_Ship(2, 1, 10);
  World.Add_Ship(2, 1, 10);
  World.Add_Ship(1, 1, 10);
  World.Add_Ship(2, 1, 11);
  // Neither a cloaked nor a mothballed ship nor a non-ship counts.
  events_test::TEvents_World::Ship(World.Add_Ship(2, 1, 30)).Cloaked = true;
  events_test::TEvents_World::Ship(World.Add_Ship(2, 1, 30)).Mothballed = true;
  events_test::TEvents_World::Ship(World.Add_Ship(2, 1, 30)).Ship = false;
  Run();
  // Two enemies in the sector (+8), our one (-1).
  EXPECT_EQ(Anger(Crowded), 57);
  // Three enemies in the system (+3), our one in the system (-2).
  EXPECT_EQ(Anger(Quiet), 51);

  // An empire at non-aggression or better counts as friendly.
  E().Politics->Set_Treaty(2, Treaty_Non_Aggression, false);
  Run();
  EXPECT_EQ(Anger(Crowded), 57 - 3);  // three friends in the sector
  EXPECT_EQ(Anger(Quiet), 51 - 8);    // four friends in the system
}

TEST_F(EmpireHappinessTest, TroopsPlagueAndAbilitiesChangeTheColony) {
  Value(30, 50);
  Value(36, 70);
  const uint16_t Invaded = World.Add_Colony(1, 10, 35);
  TEvents_World::Colony(Invaded).Invading_Player = 2;
  TEvents_World::Colony(Invaded).Plague_Level = 2;
  Run();
  EXPECT_EQ(Anger(Invaded), 35 + 5 + 7);
}

TEST_F(EmpireHappinessTest, EmpireReportsStartAboveTwentyPoints) {
  Value(1, 205);
  E().Happiness->Add_Event(1, 1, 0, 0);
  Run();
  EXPECT_EQ(TEvents_World::Log_Of(1), Lines{}) << "205 tenths are 20 points: no message";

  Value(1, 210);
  Value(5, -300);
  E().Happiness->Add_Event(1, 1, 0, 0);
  E().Happiness->Add_Event(5, 1, 0, 0);
  Run();
  EXPECT_EQ(TEvents_World::Log_Of(1),
            (Lines{"Population Growing Unhappy|Planetary Minister: Our general population is growing unhappy because "
                   "of the loss of our homeworld, sire.",
                   "Population Growing Happier|Planetary Minister: Our general population has grown happier because "
                   "of the planets we have captured, sire."}));
  const TLog_Entry& Unhappy = *E().Log->Get_Entry(1);
  EXPECT_EQ(Unhappy.Subject_Id, 201);
  EXPECT_EQ(Unhappy.Category, 49);
  EXPECT_EQ(Unhappy.Group, 5);
  EXPECT_EQ(Unhappy.System, 0);
  EXPECT_EQ(E().Log->Get_Entry(2)->Subject_Id, 200);
  EXPECT_EQ(E().Log->Get_Entry(2)->Category, 48);
}

TEST_F(EmpireHappinessTest, SystemReportsOnlyForSystemsWhoseMoodChanged) {
  Value(33, 250);
  World.Add_Colony(1, 10, 35);
  const uint16_t Maxed = World.Add_Colony(2, 10, 80);
  TEvents_World::Colony(Maxed).Homeworld = true;  // held at 80
  E().Happiness->Add_Event(33, 1, 1, 5);
  E().Happiness->Add_Event(33, 1, 2, 5);
  Run();
  EXPECT_EQ(TEvents_World::Log_Of(1),
            Lines{"Population Growing Unhappy|Planetary Minister: The population of system Alpha is growing unhappy "
                  "because of our recent ship losses, sire."});
  EXPECT_EQ(E().Log->Get_Entry(1)->System, 1);
  EXPECT_EQ(Anger(Maxed), 80) << "already at its limit: no change, no report";
}

TEST_F(EmpireHappinessTest, RiotingColonyIsReportedOnlyWithPeople) {
  Value(36, 100);
  World.Add_Colony(1, 10, 85, 100, 0, 1, "Ember");
  World.Add_Colony(1, 11, 85, 0, 0, 1, "Husk");
  E().Happiness->Add_Event(36, 1, 1, 10);
  E().Happiness->Add_Event(36, 1, 1, 11);
  Run();
  const Lines Log = TEvents_World::Log_Of(1);
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_EQ(Log[0], "Planet Rioting|Planetary Minister: The population of planet Ember is rioting, sire.");
  const TLog_Entry& Entry = *E().Log->Get_Entry(1);
  EXPECT_EQ(Entry.Category, 22);
  EXPECT_EQ(Entry.Group, 7);
  EXPECT_EQ(Entry.Effect_Kind, 16);
  EXPECT_TRUE(Entry.Event_Flag);
  EXPECT_EQ(Entry.Sector, 10);
}

TEST(MoodChangeReason, KindsShareTheirReasons) {
  EXPECT_EQ(Mood_Change_Reason(6), Mood_Change_Reason(33));
  EXPECT_EQ(Mood_Change_Reason(7), Mood_Change_Reason(34));
  EXPECT_EQ(Mood_Change_Reason(21), Mood_Change_Reason(24));
  EXPECT_EQ(Mood_Change_Reason(26), "the enemy ships near our colonies");
  EXPECT_EQ(Mood_Change_Reason(37), "our natural happiness");
  EXPECT_EQ(Mood_Change_Reason(38), "");
  EXPECT_EQ(Mood_Change_Reason(0), "");
}
