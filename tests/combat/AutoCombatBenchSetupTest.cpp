// The battle the automatic-combat bench times must be a real fight: a bench
// of fleets that never shoot would measure nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "../../bench/AutoCombatWorld.h"
#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "empires/EmpireLog.h"

using namespace auto_combat_bench;

namespace {

// Both battles below start from this one seed. The comparison at the end depends on that, since
// two different seeds could give two different fights.
constexpr uint32_t Seed = 4711;

// What one battle left behind, kept so that two battles can be compared. The arrays have one slot
// more than there are sides because empires are numbered from 1, so slot 0 stays unused.
struct TBattle_Outcome {
  int32_t Pieces_At_Start = 0;
  int32_t Turns = 0;
  int32_t Ships_Left[Sides + 1] = {};
  int32_t Objects_Left[Sides + 1] = {};
};

// Reads the counts from the world as it stands, so it has to run after a fight and before the next
// New_Battle.
void Note_Survivors(TBattle_Outcome& Outcome) {
  for (uint8_t P = 1; P <= Sides; ++P) {
    Outcome.Ships_Left[P] = TAuto_Combat_World::Ships_Of(P);
    Outcome.Objects_Left[P] = TAuto_Combat_World::Objects_Of(P);
  }
}

TEST(Auto_Combat_Battle, FleetsFireLaunchAndLoseShips) {
  TAuto_Combat_World World;
  World.New_Battle(Seed);
  TBattle_Tally Tally;
  TBattle_Outcome Outcome;
  TAuto_Combat_World::Fight_Battle([&](TCombat_List& List) {
    Outcome.Pieces_At_Start = List.Count();
    const TCombat_Hooks Hooks = Tally.Hooks();
    List.Set_Computer_Control_All(true);
    // The turns are driven by hand here so that the tally can look at the board after each one.
    // The body runs before the first test for an end, so at least one turn is fought.
    do {
      Run_Combat_Turn(Hooks);
      Tally.Note_Board(List);
    } while (!Combat_Is_Over(List));
    // Taken as the counter less one in both battles, so the two figures compare like with like.
    Outcome.Turns = List.Combat_Turn - 1;
    Finish_Combat(List);
  });
  Note_Survivors(Outcome);

  EXPECT_EQ(Outcome.Pieces_At_Start, Sides * Ships_Per_Side);
  EXPECT_GT(Tally.Shots, 0);
  EXPECT_GT(Tally.Hits, 0);
  EXPECT_GT(Tally.Kills, 0);
  EXPECT_GT(Tally.Seeker_Launches, 0);
  EXPECT_GT(Tally.Seeker_Steps, 0);
  EXPECT_GT(Tally.Most_Fighter_Groups, 0);
  EXPECT_GT(Tally.Most_Drone_Groups, 0);
  int32_t Ships_Left = 0;
  for (uint8_t P = 1; P <= Sides; ++P) Ships_Left += Outcome.Ships_Left[P];
  // One ship lost on either side is enough; no side has to win.
  EXPECT_LT(Ships_Left, Sides * Ships_Per_Side);
  EXPECT_GE(Outcome.Turns, 1);
  EXPECT_LE(Outcome.Turns, Space_Combat_Turn_Limit() - 1);
  for (uint8_t P = 1; P <= Sides; ++P) {
    const TEmpire_Log_Entry_List& Log = *Empires()[P]->Log;
    ASSERT_GT(Log.Get_Count(), 0) << "empire " << int(P);
    EXPECT_EQ(Log.Get_Entry(Log.Get_Count())->Title, "Combat in Veyra") << "empire " << int(P);
  }

  // The whole-combat entry fights the same battle from the same seed: the
  // bench's two ways of timing it measure one fight.
  World.New_Battle(Seed);
  TBattle_Outcome Whole;
  TAuto_Combat_World::Fight_Battle([&](TCombat_List& List) {
    Whole.Pieces_At_Start = List.Count();
    Run_Auto_Combat();
    Whole.Turns = List.Combat_Turn - 1;
  });
  Note_Survivors(Whole);
  EXPECT_EQ(Whole.Turns, Outcome.Turns);
  for (uint8_t P = 1; P <= Sides; ++P) {
    EXPECT_EQ(Whole.Ships_Left[P], Outcome.Ships_Left[P]) << "empire " << int(P);
    EXPECT_EQ(Whole.Objects_Left[P], Outcome.Objects_Left[P]) << "empire " << int(P);
  }
}

}  // namespace
