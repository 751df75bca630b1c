/*
 * Checks the effects that strike an empire as a whole: its stores, research, treaties, messages,
 * projects, designs and what is known of its systems. Each test first prepares the state of two or
 * three empires, then fires effects through World.Apply and compares the returned result and the
 * empires' state with fixed expectations. In most calls empire 1 gains and empire 2 suffers.
 * Effects leave their changes behind for the next call in the same test, so the order of calls
 * matters, and many refusals are tested just before or after the matching success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SystemFigures.h"
#include "turns/EffectWorld.h"

namespace {

// Tech area numbers as passed to Set_Tech_Level and to the research effects. The expected texts
// spell out the areas' names, so 1 and 2 must stay matched to Physics and Lasers in the world's
// own list.
enum : int32_t { Physics = 1, Lasers = 2, Psionics = 3 };

class EffectEmpireTest : public ::testing::Test {
protected:
  TEffect_World World;
  // Members are initialised in declaration order, so World has to stay above these references:
  // they dereference entries 1 and 2 of Empires() during construction.
  TEmpire& Thief = *Empires()[1];
  TEmpire& Victim = *Empires()[2];
};

}  // namespace

// The amount applies to each resource separately and is capped by what the victim holds: asking
// for 500 takes 200 of 200 minerals, nothing of 0 organics and 500 of 900 radioactives. A resource
// that yields nothing is left out of the report.
TEST_F(EffectEmpireTest, PointsStealMovesOnlyWhatTheVictimHolds) {
  Victim.Stored_Amounts[1] = 200;
  Victim.Stored_Amounts[2] = 0;
  Victim.Stored_Amounts[3] = 900;
  Thief.Stored_Amounts[1] = 10;
  const TGeneral_Event_Result Result = World.Apply(Effect_Points_Steal, 1, 2, 0, 500);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Report_Text, "We have received 200 minerals, 500 radioactives, sire.");
  // The amount text repeats the 500 asked for, not the 700 moved in total.
  EXPECT_EQ(Result.Amount_Text, "500");
  EXPECT_EQ(Victim.Stored_Amounts[1], 0);
  EXPECT_EQ(Victim.Stored_Amounts[3], 400);
  EXPECT_EQ(Thief.Stored_Amounts[1], 210);
  EXPECT_EQ(Thief.Stored_Amounts[3], 500);
  // A random event has no thief to credit.
  EXPECT_TRUE(World.Apply(Effect_Points_Steal, 0, 2, 0, 500).Failed);
  // The refused theft must not have cost the victim anything: the balance is still 400 from the
  // first call.
  EXPECT_EQ(Victim.Stored_Amounts[3], 400);
}

TEST_F(EffectEmpireTest, PointsChangeNeverGoesBelowNothing) {
  Victim.Stored_Amounts[1] = 100;
  Victim.Stored_Amounts[2] = 5;
  Victim.Stored_Amounts[3] = 2000000000;
  // One change is applied to all three stores, and each stops at zero on its own: 100 becomes 50,
  // while 5 becomes 0 instead of -45. Running short in one resource does not make the effect fail.
  EXPECT_FALSE(World.Apply(Effect_Points_Change, 0, 2, 0, -50).Failed);
  EXPECT_EQ(Victim.Stored_Amounts[1], 50);
  EXPECT_EQ(Victim.Stored_Amounts[2], 0);
  // 2000000000 - 50 + 2000000000 is about 4 billion, beyond a signed 32-bit store, so the sum has
  // to stop at the largest value.
  World.Apply(Effect_Points_Change, 0, 2, 0, 2000000000);
  EXPECT_EQ(Victim.Stored_Amounts[3], 2147483647);  // held, not wrapped
  EXPECT_TRUE(World.Apply(Effect_Points_Change, 0, 0, 0, 5).Failed);  // no such empire
}

// A theft raises the thief by a single level, from 1 to 2, although the victim stands at 3. Having
// nothing to gain is not a failure: the result succeeds and only the report text tells the player
// why.
TEST_F(EffectEmpireTest, ResearchStealTakesOneLevelWhereTheVictimLeads) {
  Victim.Research->Set_Tech_Level(Physics, 3);
  Thief.Research->Set_Tech_Level(Physics, 1);
  TGeneral_Event_Result Result = World.Apply(Effect_Research_Steal, 1, 2, Physics, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Tech_Area, Physics);
  EXPECT_EQ(Thief.Research->Get_Tech_Level(Physics), 2);
  EXPECT_EQ(TColony_World::Log_Of(1).front(), "New Tech Level|Technology Minister: We have achieved Tech Level 2 in Physics, sire.");

  // With both sides at level 3 the victim no longer leads.
  Thief.Research->Set_Tech_Level(Physics, 3);
  Result = World.Apply(Effect_Research_Steal, 1, 2, Physics, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Report_Text, "Unfortunately, we already posses this technology.");
  // The victim's Lasers level was never raised here, which gives a different text from the case
  // where the thief already keeps up.
  Result = World.Apply(Effect_Research_Steal, 1, 2, Lasers, 0);
  EXPECT_EQ(Result.Report_Text, "Unfortunately, they posses no significant knowledge of this technology.");
  EXPECT_EQ(Thief.Research->Get_Tech_Level(Physics), 3);

  // Racial (and unique) areas cannot be stolen, however well the victim knows them.
  EXPECT_TRUE(World.Apply(Effect_Research_Steal, 1, 2, Psionics, 0).Failed);
  EXPECT_TRUE(World.Apply(Effect_Research_Steal, 1, 2, 4, 0).Failed);
  EXPECT_TRUE(World.Apply(Effect_Research_Steal, 1, 2, 99, 0).Failed);
}

TEST_F(EffectEmpireTest, TechLevelInfoListsTheKnownAreasInRandomOrder) {
  // A victim without any known area leaves nothing to report, so this call has to come before the
  // levels are set.
  EXPECT_TRUE(World.Apply(Effect_Tech_Level_Info, 1, 2, 0, 0).Failed);
  Victim.Research->Set_Tech_Level(Physics, 3);
  Victim.Research->Set_Tech_Level(Lasers, 1);
  const std::string Head = "The stolen report shows they have achieved the  following tech levels: ";
  std::vector<std::string> Orders;
  for (uint32_t Seed = 1; Seed <= 40; ++Seed) {
    // Seeding the generator explicitly makes every pass repeatable.
    Random_State = Seed;
    const TGeneral_Event_Result Result = World.Apply(Effect_Tech_Level_Info, 1, 2, 0, 0);
    ASSERT_FALSE(Result.Failed);
    const std::string& Text = Result.Report_Text;
    ASSERT_TRUE(Text == Head + "Physics (Level 3), Lasers (Level 1)." ||
                Text == Head + "Lasers (Level 1), Physics (Level 3).")
        << Text;
    if (std::find(Orders.begin(), Orders.end(), Text) == Orders.end()) Orders.push_back(Text);
  }
  // The assertion in the loop admits just two texts, so a count of two proves that both orders
  // really occur within the 40 seeds.
  EXPECT_EQ(Orders.size(), 2u);
}

TEST_F(EffectEmpireTest, SystemInfoSharesTheHighestUnknownSystem) {
  // Explore takes the system first, then the empire. The victim knows systems 1 and 3 and the
  // thief knows 3, so system 1 is the only one left to share.
  World.Explore(1, 2);
  World.Explore(3, 2);
  World.Explore(3, 1);
  TGeneral_Event_Result Result = World.Apply(Effect_System_Info, 1, 2, 0, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.System, 1);
  EXPECT_TRUE(World.Explored(1, 1));
  // Nothing left that the thief does not know.
  EXPECT_TRUE(World.Apply(Effect_System_Info, 1, 2, 0, 0).Failed);
}

TEST_F(EffectEmpireTest, ShipConcentrationsAndShipyardsCountExploredSystemsOnly) {
  EXPECT_TRUE(World.Apply(Effect_Ship_Concentrations, 1, 2, 0, 0).Failed);
  World.Add_Ship(2, 1);
  World.Add_Ship(2, 1);
  World.Add_Ship(2, 2);
  World.Add_Ship(2, 2);
  World.Add_Ship(2, 3);
  World.Add_Ship(2, 3);
  World.Add_Ship(2, 3);
  // The thief's own ship in system 1 must not be counted, or the report below would say 3 ships
  // instead of 2.
  World.Add_Ship(1, 1);
  World.Explore(1, 2);
  World.Explore(2, 2);
  // System 3 holds most, but the victim has not explored it; 1 and 2 tie.
  TGeneral_Event_Result Result = World.Apply(Effect_Ship_Concentrations, 1, 2, 0, 0);
  EXPECT_FALSE(Result.Failed);
  // Alpha and Beta hold two of the victim's ships each, and the tie goes to the lower system
  // number.
  EXPECT_EQ(Result.Report_Text, "There are 2 ships massed in the Alpha system.");
  EXPECT_TRUE(World.Apply(Effect_Ship_Construction_Info, 1, 2, 0, 0).Failed);  // no yards anywhere

  // Yards: two in Beta, one in Alpha, three in unexplored Gamma.
  for (const uint8_t System : {2, 2, 1, 3, 3, 3}) {
    TEffect_Ship& Yard = World.Add_Ship(2, System);
    Yard.Yard = true;
  }
  System_List().Update_All_Systems();
  Result = World.Apply(Effect_Ship_Construction_Info, 1, 2, 0, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Report_Text, "There are 2 construction queues operating in the Beta system.");
  // All six yards are listed, Gamma's three included: exploration limits what is reported, not
  // what the queue list holds. The seven plain ships added earlier do not appear.
  EXPECT_EQ(Victim.Construction_Queues->Get_Queue_Objects().Count(), 6);  // refreshed first
}

TEST_F(EffectEmpireTest, ReportsOnTheEmpireAsAWhole) {
  World.Add_Planet(2, 700, 1, 60);
  World.Add_Planet(2, 800, 1, 61);
  // Its 900 people must stay out of the totals below, which leaves 700 + 800 = 1500 in one system.
  World.Add_Planet(2, 900, 3, 61);  // not explored: not counted
  World.Explore(1, 2);
  System_List().Update_All_Systems();
  EXPECT_EQ(World.Apply(Effect_Planet_Locations, 1, 2, 0, 0).Report_Text,
            "The Empire 2 spans 1 star systems and contains 2 colonized worlds with a total population of " +
                Population_Text(1500) + " people.");
  TColony_Statistics Figures;
  // The production figures are computed here rather than written out, so the expected text follows
  // the colony rules if those change.
  Get_Empire_Statistics(System_List(), 2, false, Figures);
  const TGeneral_Event_Result Result = World.Apply(Effect_Empire_Info, 1, 2, 0, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Report_Text,
            "They currently generate " + std::to_string(Figures.Production[1]) + " Min. / " +
                std::to_string(Figures.Production[2]) + " Org. / " + std::to_string(Figures.Production[3]) +
                " Rad. resources per turn from their colonies. They generate 0 Min. / 0 Org. / 0 Rad. resources per "
                "turn from trade. They generate 0 Min. / 0 Org. / 0 Rad. resources per turn from tariffs. For "
                "expenses, they devote 0 Min. / 0 Org. / 0 Rad. resources per turn to pay off tariffs. Their current "
                "maintenance cost per turn is 0 Min. / 0 Org. / 0 Rad. And a final 0 Min. / 0 Org. / 0 Rad. is "
                "ear-marked for their construction yards.");
  EXPECT_TRUE(World.Apply(Effect_Empire_Info, 1, 7, 0, 0).Failed);  // no such empire
}

TEST_F(EffectEmpireTest, QueueSabotageRemovesOneEntry) {
  EXPECT_TRUE(World.Apply(Effect_Research_Delete_Project, 1, 2, 0, 0).Failed);
  Victim.Research->Add_To_Queue(Physics);
  Victim.Research->Add_To_Queue(Lasers);
  EXPECT_FALSE(World.Apply(Effect_Research_Delete_Project, 1, 2, 0, 0).Failed);
  // Only the number of remaining projects is checked, not which of the two was removed.
  EXPECT_EQ(Victim.Research->Get_Queue_Count(), 1);

  EXPECT_TRUE(World.Apply(Effect_Intel_Delete_Project, 1, 2, 0, 0).Failed);
  TIntel_Proj_Specific Project(nullptr);
  Project.Set_Values(1, 1, 0);
  Victim.Intelligence->Add_Project(Project);
  EXPECT_FALSE(World.Apply(Effect_Intel_Delete_Project, 1, 2, 0, 0).Failed);
  EXPECT_EQ(Victim.Intelligence->Get_Project_Count(), 0);
}

TEST_F(EffectEmpireTest, PoliticsNeedsTheOtherEmpire) {
  TEmpire& Third = World.Add_Empire(3);
  galaxy_test::Set_Treaty_Both_Ways(2, 3, 6);
  // The other empire is the last argument. Passing 3 as the fourth one does not name it, so this
  // call fails.
  EXPECT_TRUE(World.Apply(Effect_Politics_Treaty_Info, 1, 2, 3, 0, 0).Failed);
  TGeneral_Event_Result Result = World.Apply(Effect_Politics_Treaty_Info, 1, 2, 3, 0, 3);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Treaty, 6);

  // The forged declaration takes effect as if the victim had sent it.
  galaxy_test::Set_Treaty_Both_Ways(2, 3, Treaty_None);
  Result = World.Apply(Effect_Politics_Fake_Messages, 1, 2, 3, 0, 3);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Report_Text, "We have sent the following message: \"We declare war!\"");
  EXPECT_EQ(galaxy_test::Treaty_Of(2, 3), Treaty_War);
  EXPECT_EQ(galaxy_test::Treaty_Of(3, 2), Treaty_War);
  // The failing interception below needs logs without messages, and the final counts of zero need
  // logs without leftovers from the forged declaration.
  Victim.Log->Clear();
  Third.Log->Clear();

  // Intercepting reads what the victim received from the other empire.
  EXPECT_TRUE(World.Apply(Effect_Politics_Intercept_Messages, 1, 2, 3, 0, 3).Failed);
  TPolitics_Message_Values Message;
  // The second value is the sender and the third the recipient: this goes from empire 3 to 2 and
  // is put in the recipient's log. The reply further down swaps the two.
  Message.Set_Header(1, 3, 2, 2);
  Victim.Log->Add_Politics_Entry(2, 0, "Greetings", "Hello there.", Message);
  Result = World.Apply(Effect_Politics_Intercept_Messages, 1, 2, 3, 0, 3);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Report_Text,
            "The following message was intercepted being sent from  the Empire 3 to the Empire 2. It reads \"Hello "
            "there.\"");
  // Preventing removes the recent messages both ways.
  TPolitics_Message_Values Reply;
  Reply.Set_Header(1, 2, 3, 2);
  Third.Log->Add_Politics_Entry(3, 0, "Reply", "Hi.", Reply);
  EXPECT_FALSE(World.Apply(Effect_Politics_Prevent_Messages, 1, 2, 3, 0, 3).Failed);
  EXPECT_EQ(Victim.Log->Get_Count(), 0);
  EXPECT_EQ(Third.Log->Get_Count(), 0);
}

TEST_F(EffectEmpireTest, IntelligenceDefenseStopsOneProjectAimedAtItsOwner) {
  // The fourth value is the rating that a defence amount has to reach: 3 for project type 1, 5 for
  // type 2. The amounts tried below are 2 (neither), 4 (type 1 only) and 10 (both).
  World.Add_Project_Types({{"Spy", "Empire - Info", 0, 3, {}, {}, {}}, {"Deep Spy", "Empire - Info", 0, 5, {}, {}, {}}});
  World.Add_Empire(3);
  TIntel_Proj_Specific Project(nullptr);
  Project.Set_Values(2, 1, 0);  // aimed at empire 1
  Empires()[2]->Intelligence->Add_Project(Project);
  // The same object is refilled and added again, so the test relies on Add_Project keeping its own
  // copy.
  Project.Set_Values(1, 1, 0);
  Empires()[3]->Intelligence->Add_Project(Project);
  Project.Set_Values(1, 3, 0);  // aimed elsewhere
  Empires()[2]->Intelligence->Add_Project(Project);

  // Below every rating nothing is stopped.
  EXPECT_TRUE(World.Apply(Effect_Intelligence_Defense, 1, 0, 0, 2).Failed);
  // Rating 3 is within reach: empire 3's project goes.
  TGeneral_Event_Result Result = World.Apply(Effect_Intelligence_Defense, 1, 0, 0, 4);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Defended_Empire, 3);
  EXPECT_EQ(Empires()[3]->Intelligence->Get_Project_Count(), 0);
  EXPECT_EQ(Empires()[2]->Intelligence->Get_Project_Count(), 2);
  // Eliminated empires are not searched.
  Empires()[2]->Eliminated = true;
  EXPECT_TRUE(World.Apply(Effect_Intelligence_Defense, 1, 0, 0, 10).Failed);
  Empires()[2]->Eliminated = false;
  Result = World.Apply(Effect_Intelligence_Defense, 1, 0, 0, 10);
  EXPECT_EQ(Result.Defended_Empire, 2);
  // The project aimed at empire 1 is gone and the one aimed at empire 3 has moved up to first
  // place, untouched.
  EXPECT_EQ(Empires()[2]->Intelligence->Get_Project(1)->Target_Player, 3);
}

TEST_F(EffectEmpireTest, DesignTheftTakesTheNewestUsedBuildableUnknownDesign) {
  // Buildable: the owner's research meets the (empty) hull requirements.
  Vehicle_Designs.Reset();
  // Hull 1 is a ship and hull 2 a fighter. Hull numbers start at 1, hence the N - 1 when reading
  // this array.
  const uint8_t Hull_Types[] = {Vehicle_Type_Ship, Vehicle_Type_Fighter};
  for (int32_t N = 1; N <= 2; ++N) {
    auto Hull = std::make_unique<TVehicle_Size>();
    Hull->Vehicle_Type = Hull_Types[N - 1];
    Vehicle_Sizes.Put_Last(N, std::move(Hull));
  }
  const auto Add_Design = [](uint8_t Owner, uint16_t Hull, bool Used) {
    TVehicle_Design Design;
    Design.Set_Owner(Owner);
    Design.Set_Vehicle_Size(Hull);
    Design.Set_Used(Used);
    return Vehicle_Designs.Add_Design(Design);
  };
  const uint16_t Older = Add_Design(2, 1, true);
  const uint16_t Newest = Add_Design(2, 1, true);
  // This design and the next are newer than Newest, so the theft has to skip them for being unused
  // and for belonging to the thief.
  Add_Design(2, 1, false);  // never built
  Add_Design(1, 1, true);   // the thief's own
  // The newest design of all, but a unit: the ship theft passes over it and the unit theft finds
  // it.
  const uint16_t Fighter = Add_Design(2, 2, true);

  TGeneral_Event_Result Result = World.Apply(Effect_Ship_Designs_Steal, 1, 2, 0, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Design_Id, Newest);
  EXPECT_EQ(Vehicle_Designs.Get_Design(Newest)->Get_Known_Since(1), Game_Date);
  EXPECT_EQ(World.Apply(Effect_Ship_Designs_Steal, 1, 2, 0, 0).Design_Id, Older);  // the newest is known now
  EXPECT_TRUE(World.Apply(Effect_Ship_Designs_Steal, 1, 2, 0, 0).Failed);
  EXPECT_EQ(World.Apply(Effect_Unit_Designs_Steal, 1, 2, 0, 0).Design_Id, Fighter);
  EXPECT_TRUE(World.Apply(Effect_Unit_Designs_Steal, 0, 2, 0, 0).Failed);  // no one to learn it

  // Designs and hulls live in global tables that outlast the fixture. EXPECT failures do not end a
  // test, so this cleanup is still reached after one.
  Vehicle_Designs.Reset();
  Clear_Vehicle_Sizes();
}

TEST_F(EffectEmpireTest, DisruptTradeRestartsAnOldTradingTreaty) {
  World.Add_Empire(3);
  EXPECT_TRUE(World.Apply(Effect_Politics_Disrupt_Trade, 1, 2, 0, 0, 3).Failed);  // no treaty, no trade
  galaxy_test::Set_Treaty_Both_Ways(2, 3, 8);
  Game_Settings->Maximum_Trade_Percentage = 20;
  // Thirty steps give the treaty an age to lose, so the zero checked at the end comes from the
  // effect and not from a fresh treaty.
  for (int32_t Turn = 0; Turn < 30; ++Turn) Victim.Politics->Increment_Treaty_Age(3);
  EXPECT_FALSE(World.Apply(Effect_Politics_Disrupt_Trade, 1, 2, 0, 0, 3).Failed);
  EXPECT_EQ(Victim.Politics->Get_Treaty_Age(3), 0);
}
