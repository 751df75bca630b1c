// The strategic mind's turn: every transition of the ten modes with its
// reason, on working lists a test shapes by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/AIMind.h"
#include "ai/AIMinisterWorld.h"
#include "empires/EmpirePolitics.h"
#include "galaxy/StellarObjects.h"

namespace {

// Takes the mind through single steps from a state shaped by hand and checks the mode, reason,
// counters and targets that follow. Empire 1 is at war with empire 2 and allied with empire 3, so
// an entry's owner decides whether it is a target. TWorld gives the cases short ways to write into
// the live lists and the mind, and each TCase pairs such a change with its outcome. The table loop
// must reset, shape, step and check in that order, because all cases share one set of ministers.
class AIMindTest : public AI_Minister_World {
protected:
  void SetUp() override {
    AI_Minister_World::SetUp();
    galaxy_test::Create_Test_Empires(4, {{1, 2, Treaty_War}, {1, 3, Treaty_Trade_Alliance}});
    Empire(1).Set_Home_System(1);
    // The rows with 3 and 6 turns since the attack lie on either side of this wait.
    Settings_Of(1).Turns_To_Wait_Until_Next_Attack = 5;
  }

  // A warp point each way between two systems.
  static void Link(uint8_t A, uint8_t B) {
    for (auto [From, To] : {std::pair{A, B}, std::pair{B, A}}) {
      TWarp_Point W;
      W.Set_Warp_Point(3, To, 10);
      W.Set_Location(From, 10);
      Space_Object_List().Add_Object(W);
    }
    System_List().Get_System(A)->Update();
    System_List().Get_System(B)->Update();
  }
};

// The lists, strength map and counters a case starts from.
struct TWorld {
  // These are references, so what a case writes is what Step reads. A new TWorld is made after
  // each call of Lists_Of, as an old one would still point at the lists of before.
  TAI_Working_Lists& L;
  TMinisters& M;
  TAI_Mind& Mind;
  // Systems count from 1 and the rows of the map from 0, while players index directly: Strength(5,
  // 2, 10) writes row 4, column 2.
  void Strength(uint8_t System, uint8_t Player, double Value) { L.AI_Strength_Map[System - 1u][Player] = Value; }
  void Enemy_Colony(uint8_t System, uint8_t Owner = 2) {
    // The sector is 20 plus the count so far, so several colonies in one system get sectors 20,
    // 21, 22 and so on and stay separate places.
    L.AI_Enemy_Colonies.Add_Sighting(System, static_cast<uint8_t>(L.AI_Enemy_Colonies.Count() + 20), 5, 0, Owner, 3,
                                     0);
    L.AI_Enemy_Colony_Order.Add(static_cast<uint16_t>(L.AI_Enemy_Colonies.Count()));
  }
  // The sighting belongs to empire 2, which is at war with empire 1 at the start of each case.
  void Sighting(uint8_t System, double Value = 5) { L.AI_Enemy_Sightings.Add_Sighting(System, 30, Value, 0, 2, 3, 0); }
  // An attack on system 5 gathering at system 4.
  void Attacking() {
    Mind.Attack_Systems.Add(5);
    Mind.Buildup_System = 4;
    // In a case that adds no colony before, this is entry 1, which the rows that change the owner
    // of entry 1 rely on.
    Enemy_Colony(5);
  }
};

struct TCase {
  const char* Name;
  uint8_t Mode;
  // Runs after the loop has reset everything, so it states just what differs from the neutral
  // start.
  std::function<void(TWorld&)> Shape;
  uint8_t Expected_Mode;
  std::string Reason;
  // Left null where the mode and the reason say enough; the loop tests it before the call.
  std::function<void(const TAI_Mind&)> Check = nullptr;
};

TEST_F(AIMindTest, EveryTransitionGivesItsReason) {
  const std::vector<TCase> Cases = {
      // 1 Exploration
      {"nobody met, nothing seen", 1,
       [](TWorld&) {
         // The treaties of the fixture count as having met, so both are taken back to unknown. The
         // loop restores them for the next case.
         galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Unknown);
         galaxy_test::Set_Treaty_Both_Ways(1, 3, Treaty_Unknown);
       },
       1, ""},
      {"enemy in territory", 1, [](TWorld& W) { W.Sighting(3); }, 8, "Enemy in Territory",
       [](const TAI_Mind& M) { EXPECT_EQ(M.Defend_Systems.Count(), 1); }},
      {"disconnected", 1, [](TWorld& W) { W.M.AI_Colonisable_Count = 10; }, 10, "Disconnected"},
      {"enemy nearby", 1, [](TWorld& W) { W.L.AI_Enemy_Minefields.Add_Sighting(2, 5, 1, 0, 2, 3, 0); }, 2,
       "Enemy Nearby"},
      {"no unexplored systems", 1, [](TWorld&) {}, 2, "No Unexplored Systems"},
      {"still exploring", 1, [](TWorld& W) { W.L.AI_Claimed_Frontier.Add(1); }, 1, ""},
      // 2 Infrastructure
      {"waiting after an attack", 2, [](TWorld& W) { W.Mind.Turns_Since_Attack = 3; W.Enemy_Colony(5); }, 2, "",
       [](const TAI_Mind& M) {
         // After 3 turns of a wait of 5 the colony is not yet taken as a target, and the count
         // goes on to 4.
         EXPECT_EQ(M.Attack_Systems.Count(), 0);
         EXPECT_EQ(M.Turns_Since_Attack, 4);
       }},
      {"wait over", 2, [](TWorld& W) { W.Mind.Turns_Since_Attack = 6; W.Enemy_Colony(5); }, 3, "System to Attack",
       [](const TAI_Mind& M) { EXPECT_EQ(M.Turns_Since_Attack, 7); }},
      {"wait of one turn in team mode", 2,
       [](TWorld& W) {
         Game_Options().Team_Mode = true;
         // Two turns would be too few for the normal wait of 5, so this row passes because of team
         // mode.
         W.Mind.Turns_Since_Attack = 2;
         W.Enemy_Colony(5);
       },
       3, "System to Attack"},
      {"one system three times", 2,
       [](TWorld& W) {
         // Four colonies of one system fill a list that is expected to stop at three, with the
         // same system repeated.
         for (int32_t I = 0; I < 4; ++I) W.Enemy_Colony(6);
       },
       3, "System to Attack",
       [](const TAI_Mind& M) {
         // The count is asserted first, so that the loop does not read entries that are not there.
         ASSERT_EQ(M.Attack_Systems.Count(), 3);
         for (uint16_t I = 1; I <= 3; ++I) EXPECT_EQ(M.Attack_Systems.Get(I), 6);
       }},
      {"a friend's colony is no target", 2, [](TWorld& W) { W.Enemy_Colony(5, 3); W.M.AI_Colonisable_Count = 0; }, 10,
       "Disconnected"},
      // 3 Prepare for Attack
      {"no attack system", 3, [](TWorld& W) { W.Mind.Buildup_System = 4; }, 2, "Attack System = 0"},
      {"no buildup system", 3, [](TWorld& W) { W.Mind.Attack_Systems.Add(5); }, 2, "Buildup System = 0"},
      {"attacked while preparing", 3, [](TWorld& W) { W.Attacking(); W.Sighting(2); }, 8, "Enemy in Territory"},
      {"cannot be conquered", 3,
       [](TWorld& W) {
         W.Attacking();
         W.Strength(4, 1, 10);
         // Just more than five times the 10 in the buildup system.
         W.Strength(5, 2, 51);
       },
       2, "Target System Cannot Be Conquered", [](const TAI_Mind& M) { EXPECT_EQ(M.Turns_Since_Attack, 0); }},
      {"no ships to continue", 3,
       [](TWorld& W) {
         W.Attacking();
         // This row has no own strength in system 5 and has been preparing for five turns, and so
         // it gives up although 30 stand against 10. The row with the forces ready has 20 there
         // and is in its first turn.
         W.Mind.Turns_In_Mode = 5;
         W.Strength(4, 1, 30);
         W.Strength(5, 2, 10);
       },
       2, "No Ships to Continue Attack"},
      {"target no longer an enemy's", 3,
       [](TWorld& W) {
         W.Attacking();
         // The colony stays listed, but its new owner is the ally, so it is no longer a target.
         W.L.AI_Enemy_Colonies.Get_Entry(1)->Owner = 3;
       },
       2, "System not good to Attack"},
      {"forces ready", 3,
       [](TWorld& W) {
         W.Attacking();
         // A lead of 11 to 10 is enough here.
         W.Strength(4, 1, 11);
         W.Strength(5, 2, 10);
         W.Strength(5, 1, 20);  // at the target itself: counted as near
       },
       4, "Forces Ready to Attack"},
      {"preparing too long", 3,
       [](TWorld& W) {
         W.Attacking();
         // With 21 turns the preparation is given up. The next row starts at 20 and goes on, so
         // the limit is tested against the count before this step.
         W.Mind.Turns_In_Mode = 21;
         W.Strength(4, 1, 2);
         W.Strength(5, 1, 40);
         W.Strength(5, 2, 10);
       },
       2, "Preparing Too Long"},
      {"still preparing", 3,
       [](TWorld& W) {
         W.Attacking();
         W.Mind.Turns_In_Mode = 20;
         W.Strength(5, 1, 1);
       },
       3, "",
       [](const TAI_Mind& M) { EXPECT_EQ(M.Turns_In_Mode, 21); }},
      // 4 Attack
      {"attacking without a target", 4, [](TWorld& W) { W.Mind.Buildup_System = 4; }, 2, "Attack System = 0"},
      {"attacking from nowhere", 4, [](TWorld& W) { W.Mind.Attack_Systems.Add(5); }, 2, "Buildup System = 0"},
      {"attacked while attacking", 4, [](TWorld& W) { W.Attacking(); W.Sighting(2); }, 8, "Enemy in Territory"},
      {"attack fails", 4,
       [](TWorld& W) {
         W.Attacking();
         // A strength of 1 keeps the system from counting as conquered, and no own ships stand
         // against it. The count since the attack ends at 2, where the same reason while preparing
         // leaves it at 0.
         W.Strength(5, 2, 1);
       },
       2, "Target System Cannot Be Conquered", [](const TAI_Mind& M) { EXPECT_EQ(M.Turns_Since_Attack, 2); }},
      {"attack runs out of ships", 4,
       [](TWorld& W) {
         W.Attacking();
         // Nine turns into the attack with 10 against 10 and nothing in system 5 itself. The row
         // that goes on attacking has 100 against 10 and is in its first turn.
         W.Mind.Turns_In_Mode = 9;
         W.Strength(4, 1, 10);
         W.Strength(5, 2, 10);
       },
       2, "No Ships to Continue Attack"},
      {"conquered", 4, [](TWorld& W) { W.Attacking(); }, 5, "Attack Systems Conquered",
       [](const TAI_Mind& M) { EXPECT_EQ(M.Secure_System, 5); }},
      {"attacking too long", 4,
       [](TWorld& W) {
         W.Attacking();
         // Again 21 turns, with 100 and 40 against 10, so that it is the time and not weakness
         // that ends the attack.
         W.Mind.Turns_In_Mode = 21;
         W.Strength(4, 1, 100);
         W.Strength(5, 2, 10);
         W.Strength(5, 1, 40);
       },
       2, "Attacking Too Long", [](const TAI_Mind& M) { EXPECT_EQ(M.Turns_Since_Attack, 2); }},
      {"attacking", 4,
       [](TWorld& W) {
         W.Attacking();
         W.Strength(4, 1, 100);
         W.Strength(5, 2, 10);
       },
       4, ""},
      {"the enemy there made peace", 4,
       [](TWorld& W) {
         W.Attacking();
         W.Strength(5, 2, 10);
         W.Strength(4, 1, 100);
         // The strength of empire 2 stays on the map; the change of owner to an ally is what ends
         // the attack.
         W.L.AI_Enemy_Colonies.Get_Entry(1)->Owner = 3;
       },
       2, "System not good to Attack"},
      // 5 Secure Holdings After Attack
      {"nothing to secure", 5, [](TWorld&) {}, 2, "Secure System = 0"},
      {"attacked while securing", 5, [](TWorld& W) { W.Mind.Secure_System = 5; W.Sighting(2); }, 8,
       "Enemy in Territory"},
      {"enemy left there", 5,
       [](TWorld& W) {
         W.Mind.Secure_System = 5;
         // Any enemy strength left, here 1, sends the mind back from securing to attacking.
         W.Strength(5, 2, 1);
       },
       4, "Secure System Not Conquered",
       [](const TAI_Mind& M) {
         // The system to secure becomes both the target and the place to gather.
         ASSERT_EQ(M.Attack_Systems.Count(), 1);
         EXPECT_EQ(M.Attack_Systems.Get(1), 5);
         EXPECT_EQ(M.Buildup_System, 5);
       }},
      {"secured", 5,
       [](TWorld& W) {
         W.Mind.Secure_System = 5;
         // Just over 10, which is enough. The next row has exactly 10 and has to stay in the mode.
         W.Strength(5, 1, 10.5);
       },
       2, "System Secured", [](const TAI_Mind& M) { EXPECT_EQ(M.Turns_Since_Attack, 2); }},
      {"not yet secure", 5, [](TWorld& W) { W.Mind.Secure_System = 5; W.Strength(5, 1, 10); }, 5, ""},
      // 6 Incursion
      {"no system to raid", 6, [](TWorld&) {}, 2, "Damage System = 0"},
      {"raid too defended", 6,
       [](TWorld& W) {
         W.Mind.Damage_System = 5;
         // More than half of the 20 that empire 1 has, which stand in another system. The row that
         // goes on raiding has exactly half, 5 against 10.
         W.Strength(5, 2, 11);
         W.Strength(7, 1, 20);
       },
       2, "Damage System To Well Defended"},
      {"raid done", 6,
       [](TWorld& W) {
         W.Mind.Damage_System = 5;
         // The enemy need not be wiped out: 4 left counts as destroyed, while the next row has 5
         // left and goes on.
         W.Strength(5, 2, 4);
         W.Strength(5, 1, 9);
       },
       2, "Enemy Forces Destroyed", [](const TAI_Mind& M) { EXPECT_EQ(M.Turns_Since_Attack, 2); }},
      {"raiding", 6, [](TWorld& W) { W.Mind.Damage_System = 5; W.Strength(5, 2, 5); W.Strength(5, 1, 10); }, 6, ""},
      // 7 Prepare for Defense
      {"nothing to defend", 7, [](TWorld&) {}, 2, "Defend System = 0"},
      {"enemy arrives", 7, [](TWorld& W) { W.Mind.Defend_Systems.Add(3); W.Sighting(3); }, 8, "Enemy in Territory"},
      {"preparing defense", 7, [](TWorld& W) { W.Mind.Defend_Systems.Add(3); }, 7, ""},
      // 8 Defend (Short Term)
      {"still defending", 8, [](TWorld& W) { W.Sighting(3); }, 8, ""},
      {"gone but near", 8, [](TWorld& W) { W.L.AI_Enemy_Minefields.Add_Sighting(2, 5, 1, 0, 2, 3, 0); }, 2,
       "No Enemy in Territory & Enemy Nearby"},
      {"gone, explore again", 8, [](TWorld& W) { W.L.AI_Claimed_Frontier.Add(1); }, 1, "No Enemy in Territory"},
      {"gone, all explored", 8, [](TWorld&) {}, 2, "No Enemy in Territory & No Explored Systems"},
      // 9 Defend (Long Term)
      {"long defense", 9, [](TWorld& W) { W.Sighting(3); }, 9, ""},
      {"long defense over", 9, [](TWorld&) {}, 2, "No Enemy in Territory"},
      // 10 Not Connected
      {"still cut off", 10, [](TWorld& W) { W.M.AI_Colonisable_Count = 0; }, 10, ""},
      {"connected again", 10, [](TWorld&) {}, 2, "No longer Disconnected"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The options and treaties are not part of the working lists, so a row that changed them would
    // otherwise affect all rows after it.
    Game_Options().Team_Mode = false;
    galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_War);
    galaxy_test::Set_Treaty_Both_Ways(1, 3, Treaty_Trade_Alliance);
    TAI_Working_Lists& L = Lists_Of(1);
    TMinisters& M = Ministers(1);
    M.AI_Colonisable_Count = 11;  // not disconnected unless a case says so
    TAI_Mind& Mind = M.Mind;
    Mind.Attack_Systems.Clear();
    Mind.Defend_Systems.Clear();
    Mind.Buildup_System = Mind.Secure_System = Mind.Damage_System = 0;
    // Starts at 1 and not at 0, so that the reset on a change of mode can be seen.
    Mind.Turns_In_Mode = 1;
    Mind.Turns_Since_Attack = 0;
    // A leftover reason, so a row that expects an empty one proves that Step cleared it.
    Mind.Reason = "Earlier";
    Mind.Mode = C.Mode;
    TWorld W{L, M, Mind};
    C.Shape(W);
    Mind.Step();
    EXPECT_EQ(Mind.Mode, C.Expected_Mode);
    EXPECT_EQ(Mind.Reason, C.Reason);
    // Rows that keep their mode leave the counter to their own check.
    if (C.Expected_Mode != C.Mode) {
      EXPECT_EQ(Mind.Turns_In_Mode, 0);
    }
    if (C.Check) C.Check(Mind);
  }
}

TEST_F(AIMindTest, CountersWrapAtSixtyThousand) {
  TMinisters& M = Ministers(1);
  // A claimed frontier leaves something to explore, so the mode stays and the counter is counted
  // on instead of reset.
  Lists_Of(1).AI_Claimed_Frontier.Add(1);
  M.AI_Colonisable_Count = 11;
  M.Mind.Turns_In_Mode = 60000;
  M.Mind.Mode = AI_Mode_Exploration;
  M.Mind.Step();
  // The count goes back to 1000 rather than 0, so it still reads as a long time in the mode.
  EXPECT_EQ(M.Mind.Turns_In_Mode, 1000);
  EXPECT_EQ(M.Mind.Reason, "");
  // A change of mode sets it to 0 even then.
  M.Mind.Turns_In_Mode = 60000;
  // With no enemy sighted the long defence ends in this step, which gives the change of mode that
  // the check needs.
  M.Mind.Mode = AI_Mode_Defend_Long_Term;
  M.Mind.Step();
  EXPECT_EQ(M.Mind.Mode, AI_Mode_Infrastructure);
  EXPECT_EQ(M.Mind.Turns_In_Mode, 0);
  M.Mind.Turns_Since_Attack = 60000;
  M.Mind.Mode = AI_Mode_Attack;  // without a target: back to Infrastructure, still counting
  M.Mind.Step();
  EXPECT_EQ(M.Mind.Turns_Since_Attack, 0) << "the attack modes stop the count";
  // Set again because the step before took it to 0 and left the mind in Infrastructure.
  M.Mind.Turns_Since_Attack = 60000;
  M.Mind.Turns_In_Mode = 0;
  M.Mind.Step();  // Infrastructure keeps it counting
  EXPECT_EQ(M.Mind.Turns_Since_Attack, 1000);
}

// The force gathers in the claimed system nearest the first target; a
// sighting list longer than the settings allow defends the nearest first.
TEST_F(AIMindTest, TargetsGatherNearestAndDefenceTakesTheNearestSightings) {
  // The links form the chain 1, 2, 3, 5, so of the three claimed systems 3 is one warp from the
  // target, 2 is two and 1 is three.
  Link(1, 2);
  Link(2, 3);
  Link(3, 5);
  for (uint8_t S : {1, 2, 3}) System_List().Get_System(S)->Set_Claimed_By(1, true);
  TAI_Working_Lists& L = Lists_Of(1);
  TMinisters& M = Ministers(1);
  M.AI_Colonisable_Count = 11;
  TWorld W{L, M, M.Mind};
  W.Enemy_Colony(5);
  M.Mind.Mode = AI_Mode_Infrastructure;
  M.Mind.Step();
  EXPECT_EQ(M.Mind.Mode, AI_Mode_Prepare_For_Attack);
  EXPECT_EQ(M.Mind.Buildup_System, 3);

  // Four sightings in three systems are about to compete for two places.
  Settings_Of(1).Maximum_Systems_To_Defend = 2;
  // The farthest is added first, so the order of adding cannot give the right answer. Systems 7
  // and 8 are both at distance 2, and 8 leads with its value of 9 against 5. System 6 at distance
  // 4 falls outside the limit.
  L.AI_Enemy_Sightings.Add_Sighting(6, 30, 5, 0, 2, 4, 0);
  L.AI_Enemy_Sightings.Add_Sighting(7, 30, 5, 0, 2, 2, 0);
  L.AI_Enemy_Sightings.Add_Sighting(8, 30, 9, 0, 2, 2, 0);
  L.AI_Enemy_Sightings.Add_Sighting(7, 31, 5, 0, 2, 2, 0);
  // Nothing is reset in between: the mind goes on from the preparation that the first step began,
  // and the sightings break it off.
  M.Mind.Step();
  EXPECT_EQ(M.Mind.Mode, AI_Mode_Defend_Short_Term);
  ASSERT_EQ(M.Mind.Defend_Systems.Count(), 2);
  EXPECT_EQ(M.Mind.Defend_Systems.Get(1), 8) << "nearer first, then the larger value";
  EXPECT_EQ(M.Mind.Defend_Systems.Get(2), 7);
}

}  // namespace
