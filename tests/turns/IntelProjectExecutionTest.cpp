/*
 * Runs single intelligence projects against a small test galaxy and checks the effect, the success
 * or failure text, and the log entries written for the acting and the victim empire. The fixture
 * fills the project type table, Run builds a project and executes it at once, and Last_Entry reads
 * back what an empire was told. Draws come from the shared random state, so tests of chance count
 * many runs and accept a range instead of one exact result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireResearch.h"
#include "turns/EffectWorld.h"
#include "turns/IntelProjectExecution.h"

namespace {

// Each value is the 1-based place of the type in the list given to Add_Project_Types in SetUp, so
// the two must change together.
enum : uint16_t { Census = 1, Tech_Theft = 2, Sabotage = 3, Guard = 4, Orphan = 5 };
enum : int32_t { Physics = 1, Lasers = 2 };

class IntelExecutionTest : public ::testing::Test {
protected:
  void SetUp() override {
    // After the name, effect and numbers come the acting empire's success texts, the victim's
    // titles and the victim's texts. The acting empire's own title is the type name, as in
    // "Census" against "Census Taken". Orphan leaves all three lists empty to exercise missing
    // texts.
    World.Add_Project_Types({
        {"Census", "Empire - Info", 0, 1, {"Our agents report, sire."}, {"Census Taken"}, {"Someone counted us."}},
        {"Tech Theft", "Research - Steal", 0, 1, {"We stole [%TechName]."}, {"Theft"}, {"Plans of [%TechName] are gone."}},
        {"Sabotage", "Ship - Lose Supply", 10, 1, {"[%VehicleName] lost [%ActualAmount] supply in [%SystemName]."}, {"Sabotage"}, {"Our ship lost supply."}},
        {"Guard", "Intelligence Defense", 10, 1, {"We stopped them."}, {"Stopped"}, {"Our project was stopped."}},
        {"Orphan", "Empire - Info", 0, 1, {}, {}, {}},
    });
  }

  static void Run(uint16_t Type, uint8_t Target_Player, int32_t Target, uint8_t Acting = 1) {
    TIntel_Proj_Specific Project(nullptr);
    Project.Set_Values(Type, Target_Player, Target);
    Execute_Intel_Project(Acting, Project);
  }
  // The log counts from 1, so its count is also the index of the newest entry. Callers dereference
  // the result directly, so use this only once the empire has an entry.
  static const TLog_Entry* Last_Entry(uint8_t Player) {
    const TEmpire_Log_Entry_List& Log = *Empires()[Player]->Log;
    return Log.Get_Entry(Log.Get_Count());
  }

  TEffect_World World;
};

}  // namespace

TEST_F(IntelExecutionTest, OnlyDefenceNeedsNoTarget) {
  EXPECT_TRUE(Intel_Project_Needs_Target(Census));
  EXPECT_FALSE(Intel_Project_Needs_Target(Guard));
  std::string Text;
  Intel_No_Target_Text(Effect_Research_Steal, Text);
  EXPECT_EQ(Text, "We were unable to find any worthwile technology.");
  Intel_No_Target_Text(Effect_Ship_Damage, Text);
  EXPECT_EQ(Text, "Our project failed.");
}

TEST_F(IntelExecutionTest, AnEmpireWideProjectRunsWithoutATargetAndTellsBothSides) {
  Random_State = 7;
  Run(Census, 2, 0);
  ASSERT_EQ(Empires()[1]->Log->Get_Count(), 1);
  const TLog_Entry& Ours = *Last_Entry(1);
  EXPECT_EQ(Ours.Title, "Census");
  // Finding the text at position 0 makes this a prefix test; what follows "generate" depends on
  // the victim's state and is left open.
  EXPECT_EQ(Ours.Text.rfind("Intelligence Minister: Our agents report, sire. They currently generate ", 0), 0u)
      << Ours.Text;
  EXPECT_EQ(Ours.Category, 17);
  EXPECT_EQ(Ours.Group, 3);
  EXPECT_EQ(Ours.Subject_Id, Census);
  EXPECT_EQ(Ours.Link_Kind, 0);
  EXPECT_FALSE(Ours.Event_Flag);

  ASSERT_EQ(Empires()[2]->Log->Get_Count(), 1);
  const TLog_Entry& Theirs = *Last_Entry(2);
  EXPECT_EQ(Theirs.Title, "Census Taken");
  EXPECT_EQ(Theirs.Text.rfind("Intelligence Minister: Someone counted us.", 0), 0u);
  EXPECT_EQ(Theirs.Category, 18);
  EXPECT_EQ(Theirs.Group, 4);
  EXPECT_TRUE(Theirs.Event_Flag);
  EXPECT_EQ(Theirs.Player, 2);
}

TEST_F(IntelExecutionTest, OneSuccessInFiveNamesTheCulprit) {
  int32_t Suspected = 0;
  const int32_t Runs = 500;
  for (int32_t N = 1; N <= Runs; ++N) {
    Run(Census, 2, 0);
    const TLog_Entry& Theirs = *Last_Entry(2);
    const bool Named = Theirs.Text.find(" We suspect the Empire 1 of this ") != std::string::npos;
    // The culprit's number may be stored only together with the sentence that names it; otherwise
    // the entry would give away what its text keeps back.
    EXPECT_EQ(Theirs.Other_Player, Named ? 1 : 0);
    Suspected += Named ? 1 : 0;
  }
  // Of 500 runs about 100 should name the empire, and 61 to 139 are accepted. That is more than
  // four standard deviations (about 9) to each side, so chance alone should hardly ever fail it.
  EXPECT_GT(Suspected, Runs / 5 - 40);
  EXPECT_LT(Suspected, Runs / 5 + 40);
}

TEST_F(IntelExecutionTest, AFixedTargetThatIsGoneFailsQuietly) {
  TEffect_Ship& Ship = World.Add_Ship(2);
  Ship.Supply = 50;
  // The id is copied before the removal, because the reference must not be used once the ship is
  // gone.
  const uint16_t Id = Ship.Id;
  Space_Object_List().Remove_Object(Id);
  Run(Sabotage, 2, Id);
  EXPECT_EQ(TColony_World::Log_Of(1), std::vector<std::string>{"Sabotage|Intelligence Minister: Our project failed."});
  EXPECT_EQ(Empires()[2]->Log->Get_Count(), 0);
}

TEST_F(IntelExecutionTest, ADrawnShipIsHitAndTheReportPointsAtIt) {
  TEffect_Ship& Ship = World.Add_Ship(2, 3, 12);
  Ship.Supply = 50;
  Run(Sabotage, 2, Intel_Any_Target);
  // The type's amount of 10 comes off the 50 supply, and the same 10 appears in the report as the
  // actual amount.
  EXPECT_EQ(Ship.Supply, 40);
  const TLog_Entry& Ours = *Last_Entry(1);
  EXPECT_EQ(Ours.Text, "Intelligence Minister: Drifter lost 10 supply in Gamma.");
  EXPECT_EQ(Ours.Link_Kind, 1);
  EXPECT_EQ(Ours.System, 3);
  EXPECT_EQ(Ours.Sector, 12);
  EXPECT_EQ(Last_Entry(2)->Link_Kind, 1);
  // A failed effect gets one of the failure texts.
  Ship.Endless = true;
  Run(Sabotage, 2, Ship.Id);
  const std::string Failed = Last_Entry(1)->Text;
  EXPECT_TRUE(Failed == "Intelligence Minister: Unfortunately, our intelligence project has failed, sire." ||
              Failed == "Intelligence Minister: Our operatives came up lacking this time, sire." ||
              Failed == "Intelligence Minister: Our efforts have proved useless in this endeavor. We shall try harder, sire.")
      << Failed;
}

TEST_F(IntelExecutionTest, RandomTechTheftFindsNothingWhenTheVictimIsBehind) {
  // At 3 against 2 the victim has nothing to offer in this area, so the draw has no candidates and
  // the "no target" text replaces a success text.
  Empires()[1]->Research->Set_Tech_Level(Physics, 3);
  Empires()[2]->Research->Set_Tech_Level(Physics, 2);
  Run(Tech_Theft, 2, Intel_Any_Target);
  EXPECT_EQ(TColony_World::Log_Of(1),
            std::vector<std::string>{"Tech Theft|Intelligence Minister: We were unable to find any worthwile technology."});
  // Ahead in one area: that one is drawn.
  Empires()[2]->Research->Set_Tech_Level(Lasers, 1);
  Run(Tech_Theft, 2, Intel_Any_Target);
  EXPECT_EQ(Empires()[1]->Research->Get_Tech_Level(Lasers), 1);
}

TEST_F(IntelExecutionTest, BadIntelligenceChanceBlocksDrawnTargets) {
  TEffect_Ship& Ship = World.Add_Ship(2, 1);
  TAbilities_Inherent& Abilities = System_List().Get_System(1)->Inherent_Abilities;
  // Counts refusals. The ship and the ability list are captured by reference, so each call sees
  // the abilities as they stand at that moment.
  const auto Blocked = [&](int32_t Runs) {
    int32_t Count = 0;
    for (int32_t N = 0; N < Runs; ++N)
      Count += Check_Intel_Target(Effect_Ship_Lose_Supply, Ship.Id, 1, Effect_Target_Ship, 2) ? 0 : 1;
    return Count;
  };
  EXPECT_EQ(Blocked(200), 0);
  Abilities.Add_Ability(82, "Spoils spying", 100, 0);
  EXPECT_EQ(Blocked(200), 0);
  Abilities.Clear();
  // An amount of 40 refuses about 400 of 1000 checks, while the 100 above refuses none, so the
  // amount cannot be read as a plain percentage over its whole range. The list is cleared first so
  // that only one such ability counts.
  Abilities.Add_Ability(82, "Spoils spying", 40, 0);
  const int32_t Count = Blocked(1000);
  EXPECT_GT(Count, 340);
  EXPECT_LT(Count, 460);
}

TEST_F(IntelExecutionTest, AStoppedProjectIsReportedToItsOwner) {
  World.Add_Empire(3);
  TIntel_Proj_Specific Hostile(nullptr);
  // Empire 3's project is aimed at empire 1, which makes it one that empire 1's Guard project can
  // stop.
  Hostile.Set_Values(Census, 1, 0);
  Empires()[3]->Intelligence->Add_Project(Hostile);
  Run(Guard, 0, 0);
  EXPECT_EQ(Empires()[3]->Intelligence->Get_Project_Count(), 0);
  const TLog_Entry& Stopped = *Last_Entry(3);
  EXPECT_EQ(Stopped.Title, "Stopped");
  EXPECT_EQ(Stopped.Category, Intel_Defense_Victim_Category);
  EXPECT_EQ(Stopped.Player, 0);  // the project named no target empire
  EXPECT_EQ(Last_Entry(1)->Title, "Guard");
}

// Without a victim empire (or without texts for it) only the acting empire hears.
TEST_F(IntelExecutionTest, NoVictimNoVictimEntry) {
  Run(Guard, 0, 0);  // nothing to stop: failed
  EXPECT_EQ(Empires()[2]->Log->Get_Count(), 0);
  Run(Orphan, 2, 0);
  // The empty success text still leaves its separating blank, hence the two spaces after the
  // colon.
  EXPECT_EQ(Last_Entry(1)->Text.rfind("Intelligence Minister:  They currently generate", 0), 0u);
  EXPECT_EQ(Empires()[2]->Log->Get_Count(), 0);
  Run(99, 2, 0);  // no such type: nothing at all
  // The two entries are the failed Guard and the Orphan report; the unknown type 99 adds none.
  EXPECT_EQ(Empires()[1]->Log->Get_Count(), 2);
}

TEST_F(IntelExecutionTest, DefeatAndCounterIntelligenceMessages) {
  Intel_Project_Defeated_Message(1, "Census", Census);
  const TLog_Entry& Defeated = *Last_Entry(1);
  EXPECT_EQ(Defeated.Title, "Census");
  EXPECT_EQ(Defeated.Category, 17);
  EXPECT_EQ(Defeated.Subject_Id, Census);
  EXPECT_EQ(Defeated.Text.rfind("Intelligence Minister: ", 0), 0u);

  Counter_Intelligence_Message(2, 1);
  const TLog_Entry& Counter = *Last_Entry(2);
  EXPECT_EQ(Counter.Title, "Counter - Intelligence");
  EXPECT_EQ(Counter.Category, 57);
  EXPECT_EQ(Counter.Subject_Id, 950);
  EXPECT_EQ(Counter.Link_Kind, 4);
  EXPECT_NE(Counter.Text.find("Empire 1"), std::string::npos);
  // Nothing is asserted here: the call passes by returning without touching an empire numbered 0.
  Counter_Intelligence_Message(0, 1);  // no defender: nothing to index
}
