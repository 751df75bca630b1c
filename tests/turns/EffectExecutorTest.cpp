/*
 * Checks the lookup tables for effect types, then runs effects one at a time against a small game
 * world. The world tests set up a ship or planet, send an effect through World.Apply, and compare
 * the returned result record with the state left on the object itself. Both sides matter: a
 * refused effect has to report failure and also leave its target as it was. Arguments to Apply run
 * in the order effect type, source empire, target empire, target id, amount, and an optional
 * further empire, with 0 as source for a random event and 0 as target for any owner.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpirePolitics.h"
#include "empires/FacilityStorageList.h"
#include "empires/PoliticsMessageValues.h"
#include "galaxy/StellarObjects.h"
#include "turns/EffectWorld.h"
#include "turns/TestMovementLog.h"

namespace {

// Googletest builds a new fixture object for each test, so World is created before the test body
// and destroyed after it. Tests can therefore change game options without putting them back.
class EffectExecutorTest : public ::testing::Test {
protected:
  TEffect_World World;
};

}  // namespace

// --- the tables ------------------------------------------------------------------------

TEST(EffectTypes, NamesPicturesAndTargetKinds) {
  // The round trip through the name also catches two types that share a name, because a lookup can
  // give back only one number.
  for (int32_t Type = 1; Type <= Effect_Type_Count; ++Type) {
    SCOPED_TRACE(Type);
    EXPECT_EQ(Find_Effect_Type(Effect_Type_Name(Type)), Type);
    EXPECT_NE(Effect_Type_Bitmap(Type), "");
  }
  EXPECT_EQ(Effect_Type_Name(17), "Planet - Population Rebel");
  EXPECT_EQ(Effect_Type_Bitmap(16), "PlanetRiots.bmp");
  // Two types may share one picture, so a bitmap name can't be used to find its type.
  EXPECT_EQ(Effect_Type_Bitmap(51), Effect_Type_Bitmap(24));
  EXPECT_EQ(Effect_Type_Bitmap(41), "WPClosed.bmp");
  // Numbers outside the table give empty text. Both -1 and 255 are tried because -1 becomes 255
  // when it is narrowed to a byte.
  for (const int32_t Outside : {0, 53, 255, -1}) {
    EXPECT_EQ(Effect_Type_Name(Outside), "");
    EXPECT_EQ(Effect_Type_Bitmap(Outside), "");
  }
  EXPECT_EQ(Find_Effect_Type("ship - damage"), 0);  // names match exactly

  // Type 0 gives kind 1, the same answer as real types such as 8 and 52, so the kind alone doesn't
  // tell whether a type exists.
  const struct {
    int32_t Type;
    uint8_t Kind;
  } Kinds[] = {{1, 2}, {7, 2}, {10, 2}, {8, 1}, {11, 1}, {12, 3}, {20, 3}, {38, 3}, {49, 3}, {50, 3},
               {21, 1}, {24, 4}, {27, 6}, {31, 6}, {40, 8}, {41, 9}, {44, 1}, {52, 1}, {0, 1}};
  for (const auto& Case : Kinds) EXPECT_EQ(Effect_Target_Kind(Case.Type), Case.Kind) << Case.Type;
}

// The fields are first set to values a cleared record must not have. Failure is the cleared state,
// so code that leaves a cleared result untouched reports a failed effect.
TEST(EffectTypes, ClearedResultIsFailedAndEmpty) {
  TGeneral_Event_Result Result;
  Result.Failed = false;
  Result.Amount_Text = "5";
  Result.Planet_Id = 9;
  Result.Defended_Empire = 3;
  Clear_Event_Result(Result);
  EXPECT_TRUE(Result.Failed);
  EXPECT_EQ(Result.Amount_Text, "");
  EXPECT_EQ(Result.Planet_Id, 0);
  EXPECT_EQ(Result.Defended_Empire, 0);
}

// --- common rules ---------------------------------------------------------------------

TEST_F(EffectExecutorTest, MissingUnusedAndForeignTargetsAreLeftAlone) {
  TEffect_Ship& Ship = World.Add_Ship(2);
  Ship.Supply = 50;
  // The id is copied out so that the last check, after Remove_Object, needs nothing from the ship.
  const uint16_t Id = Ship.Id;
  // Named for empire 1, the ship of empire 2 is not touched.
  TGeneral_Event_Result Result = World.Apply(Effect_Ship_Lose_Supply, 0, 1, Id, 10);
  EXPECT_TRUE(Result.Failed);
  // A refused target isn't named in the result either, so the id stays 0.
  EXPECT_EQ(Result.Vehicle_Id, 0);
  EXPECT_EQ(Ship.Supply, 50);
  // Any owner (0) or the right one.
  EXPECT_FALSE(World.Apply(Effect_Ship_Lose_Supply, 0, 0, Id, 10).Failed);
  EXPECT_FALSE(World.Apply(Effect_Ship_Lose_Supply, 0, 2, Id, 10).Failed);
  // Only the two accepted calls count: 50 - 10 - 10 = 30.
  EXPECT_EQ(Ship.Supply, 30);
  // Object ids have 16 bits while the parameter has 32. Narrowed without a range check, 70000
  // would turn into 4464 and -4 into 65532, and could hit some other object.
  for (const int32_t Bad : {0, -4, 999, 70000}) EXPECT_TRUE(World.Apply(Effect_Ship_Lose_Supply, 0, 0, Bad, 10).Failed);
  Space_Object_List().Remove_Object(Id);
  EXPECT_TRUE(World.Apply(Effect_Ship_Lose_Supply, 0, 0, Id, 10).Failed);
}

TEST_F(EffectExecutorTest, TypesWithoutBehaviourAlwaysFail) {
  World.Add_Empire(3);
  TPlanet& Planet = World.Add_Planet(1, 500);
  // Each type is tried on an existing planet of the named empire and again on id 0, with a third
  // empire supplied, so the first failure can't be blamed on a missing target or empire.
  for (const int32_t Type : {0, 35, 36, 37, 39, 42, 43, 45, 46, 47, 48, 53, 200}) {
    EXPECT_TRUE(World.Apply(static_cast<uint8_t>(Type), 2, 1, Planet.Id, 10, 3).Failed) << Type;
    EXPECT_TRUE(World.Apply(static_cast<uint8_t>(Type), 2, 1, 0, 10, 3).Failed) << Type;
  }
}

// --- ships ------------------------------------------------------------------------------

TEST_F(EffectExecutorTest, DamageReportsDestructionAndLogsIt) {
  TTest_Movement_Log Movement_Log;
  Game_Options().Simultaneous_Movement = true;
  TEffect_Ship& Ship = World.Add_Ship(1, 2, 17);
  Ship.Structure = 50;
  TGeneral_Event_Result Result = World.Apply(Effect_Ship_Damage, 0, 1, Ship.Id, 30);
  EXPECT_FALSE(Result.Failed);
  EXPECT_FALSE(Result.Destroyed);
  EXPECT_EQ(Result.Amount_Text, "30");
  EXPECT_EQ(Result.System, 2);
  EXPECT_EQ(Result.Sector, 17);
  EXPECT_EQ(Result.Vehicle_Id, Ship.Id);
  // The ship survives this hit, and its losses are still applied, exactly once.
  EXPECT_EQ(Ship.Losses_Applied, 1);

  // The test ship adds up its damage: 30 is below its structure of 50, but 30 + 30 = 60 reaches
  // it, so the same amount destroys it this time.
  Result = World.Apply(Effect_Ship_Damage, 0, 1, Ship.Id, 30);
  EXPECT_TRUE(Result.Destroyed);
  // Without simultaneous movement nothing is logged.
  Game_Options().Simultaneous_Movement = false;
  // This hit must add no record, so the single one found below comes from the second hit.
  World.Apply(Effect_Ship_Damage, 0, 1, Ship.Id, 60);
  const auto Records = Movement_Log.Records();
  // An ASSERT stops the test here if the count is wrong, so Records[0] is never read from an empty
  // list.
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].Record_Type, Phase_Log_Destroyed);
  EXPECT_EQ(Records[0].Object_Id, Ship.Id);
}

// The loss is limited to the supply on board, and the amount text gives what was really taken: 20
// asked of 5 reports "5".
TEST_F(EffectExecutorTest, LoseSupplyTakesWhatIsThere) {
  TEffect_Ship& Ship = World.Add_Ship(1);
  Ship.Supply = 5;
  TGeneral_Event_Result Result = World.Apply(Effect_Ship_Lose_Supply, 0, 1, Ship.Id, 20);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Amount_Text, "5");
  EXPECT_EQ(Ship.Supply, 0);
  EXPECT_TRUE(World.Apply(Effect_Ship_Lose_Supply, 0, 1, Ship.Id, 20).Failed);  // nothing left
  // Supply is plentiful here, so the refusal can come only from the endless flag.
  Ship.Supply = 60000;
  Ship.Endless = true;
  EXPECT_TRUE(World.Apply(Effect_Ship_Lose_Supply, 0, 1, Ship.Id, 20).Failed);
  EXPECT_EQ(Ship.Supply, 60000);
  Ship.Endless = false;
  // A negative loss is refused and doesn't turn into a gain.
  EXPECT_TRUE(World.Apply(Effect_Ship_Lose_Supply, 0, 1, Ship.Id, -3).Failed);
}

TEST_F(EffectExecutorTest, LoseMovementNeedsMovementLeft) {
  TEffect_Ship& Ship = World.Add_Ship(1);
  EXPECT_TRUE(World.Apply(Effect_Ship_Lose_Movement, 0, 1, Ship.Id, 2).Failed);
  Ship.Movement = 5;
  EXPECT_FALSE(World.Apply(Effect_Ship_Lose_Movement, 0, 1, Ship.Id, 2).Failed);
  EXPECT_EQ(Ship.Movement, 3);
  // The test ship's Use_Movement_Point has no floor of its own, so ending at exactly 0 shows that
  // the effect stops after the 3 points left, however large the amount.
  EXPECT_FALSE(World.Apply(Effect_Ship_Lose_Movement, 0, 1, Ship.Id, 2000000000).Failed);
  EXPECT_EQ(Ship.Movement, 0);
}

TEST_F(EffectExecutorTest, RebelShipJoinsTheSourceEmpire) {
  TEffect_Ship& Ship = World.Add_Ship(1, 3);
  EXPECT_TRUE(World.Apply(Effect_Ship_Rebel, 0, 1, Ship.Id, 0).Failed);  // a random event has no one to join
  EXPECT_TRUE(World.Apply(Effect_Ship_Rebel, 1, 1, Ship.Id, 0).Failed);  // already its own
  // A mothballed ship can't change sides, even with a valid source empire.
  Ship.Mothballed = true;
  EXPECT_TRUE(World.Apply(Effect_Ship_Rebel, 2, 1, Ship.Id, 0).Failed);
  Ship.Mothballed = false;

  // The option is set on the joining side, because the new owner's setting decides whether a
  // minister takes over the ship.
  Empires()[2]->Ministers->Auto_Minister_New_Vehicles = true;
  Ship.Fleet = 4;
  const TGeneral_Event_Result Result = World.Apply(Effect_Ship_Rebel, 2, 1, Ship.Id, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Ship.Owner, 2);
  EXPECT_EQ(Ship.Fleet, 0);
  EXPECT_TRUE(Ship.Minister);
  // The new owner also learns the system its ship stands in, here system 3.
  EXPECT_TRUE(World.Explored(3, 2));
  EXPECT_EQ(Result.System, 3);
}

TEST_F(EffectExecutorTest, ExperienceGoesUpAndOnlyDownWhenThere) {
  TEffect_Ship& Ship = World.Add_Ship(1);
  // A ship with no experience has nothing to lose, so a negative amount fails.
  EXPECT_TRUE(World.Apply(Effect_Ship_Experience_Change, 0, 1, Ship.Id, -5).Failed);
  TGeneral_Event_Result Result = World.Apply(Effect_Ship_Experience_Change, 0, 1, Ship.Id, 8);
  EXPECT_FALSE(Result.Failed);
  EXPECT_DOUBLE_EQ(Ship.Experience, 8);
  Result = World.Apply(Effect_Ship_Experience_Change, 0, 1, Ship.Id, -5);
  EXPECT_FALSE(Result.Failed);
  // The text holds the size of the change without its sign, while the experience goes from 8 to 3.
  EXPECT_EQ(Result.Amount_Text, "5");
  EXPECT_DOUBLE_EQ(Ship.Experience, 3);
}

TEST_F(EffectExecutorTest, CargoDamageLosesTheWholeCargo) {
  TEffect_Ship& Ship = World.Add_Ship(1);
  // An empty hold makes the effect fail.
  EXPECT_TRUE(World.Apply(Effect_Ship_Cargo_Damage, 0, 1, Ship.Id, 1).Failed);
  Ship.Cargo->Get_Population().Add(1, 40);
  // The amount plays no part in how much is lost: 1 still clears all 40 people.
  EXPECT_FALSE(World.Apply(Effect_Ship_Cargo_Damage, 0, 1, Ship.Id, 1).Failed);
  EXPECT_EQ(Ship.Cargo->Get_Used_Space(), 0);
}

TEST_F(EffectExecutorTest, OrdersChangeSendsTheShipSomewhereRandom) {
  TEffect_Ship& Ship = World.Add_Ship(1);
  Ship.Fleet = 2;
  // Two orders are queued so that a count of 1 afterwards proves the list was replaced and not
  // added to.
  Ship.Orders->Add_Order(9, 1, 1, 0, 0, "");
  Ship.Orders->Add_Order(8, 1, 1, 0, 0, "");
  EXPECT_FALSE(World.Apply(Effect_Ship_Orders_Change, 0, 1, Ship.Id, 0).Failed);
  EXPECT_EQ(Ship.Fleet, 0);
  ASSERT_EQ(Ship.Orders->Count(), 1);
  const TOrder& Order = *Ship.Orders->Get_Order(1);
  EXPECT_EQ(Order.Op, 1);
  // The destination is random, so only its range is checked: one of the world's three systems and
  // a sector no higher than 168.
  EXPECT_GE(Order.Target_System, 1);
  EXPECT_LE(Order.Target_System, 3);
  EXPECT_LE(Order.Target_Sector, 168);

  Ship.Mothballed = true;
  EXPECT_TRUE(World.Apply(Effect_Ship_Orders_Change, 0, 1, Ship.Id, 0).Failed);
  Ship.Mothballed = false;
  // With this flag off the ship's Get_Orders returns null, and the effect has to fail instead of
  // using the pointer.
  Ship.With_Orders = false;
  EXPECT_TRUE(World.Apply(Effect_Ship_Orders_Change, 0, 1, Ship.Id, 0).Failed);
}

TEST_F(EffectExecutorTest, MovedShipLandsSomewhereItsOwnerNowKnows) {
  TTest_Movement_Log Movement_Log;
  Game_Options().Simultaneous_Movement = true;
  TEffect_Ship& Ship = World.Add_Ship(2, 1, 0);
  Ship.Fleet = 7;
  const TGeneral_Event_Result Result = World.Apply(Effect_Ship_Moved, 0, 2, Ship.Id, 0);
  EXPECT_FALSE(Result.Failed);
  // The landing place is random, so the result and the log record are compared with the ship's own
  // new position. Both must hold the place it arrived at, not the one it left.
  EXPECT_EQ(Result.System, Ship.System);
  EXPECT_EQ(Result.Sector, Ship.Sector);
  EXPECT_EQ(Ship.Fleet, 0);
  EXPECT_TRUE(World.Explored(Ship.System, 2));
  const auto Records = Movement_Log.Records();
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].Record_Type, Phase_Log_Move);
  EXPECT_EQ(Records[0].Object_Id, Ship.Id);
  EXPECT_EQ(Records[0].System, Ship.System);
  EXPECT_EQ(Records[0].Sector, Ship.Sector);
}

// --- planets --------------------------------------------------------------------------------

TEST_F(EffectExecutorTest, ValueChangeScalesSmallAmountsWithFiniteResources) {
  TPlanet& Planet = World.Add_Planet(0, 0);
  // With finite resources, an amount whose size is below 500 is multiplied by 1000 and a larger
  // one is used as it stands: 499 becomes 499000, but 500 stays 500. Without them, 6 stays 6.
  const struct {
    bool Finite;
    int32_t Amount;
    int32_t Change;
  } Cases[] = {{true, 600, 600}, {true, 6, 6000}, {true, -6, -6000}, {true, 500, 500}, {true, 499, 499000}, {false, 6, 6}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Amount);
    Game_Options().Finite_Resources = Case.Finite;
    // Without finite resources a value stays within its own small range.
    const int32_t Start = Case.Finite ? 10000 : 100;
    for (uint8_t R = 1; R <= 3; ++R) Planet.Set_Resource_Value(R, Start, 0);
    const TGeneral_Event_Result Result = World.Apply(Effect_Planet_Value_Change, 0, 0, Planet.Id, Case.Amount);
    EXPECT_FALSE(Result.Failed);
    EXPECT_EQ(Result.Planet_Id, Planet.Id);
    EXPECT_EQ(Result.Amount_Text, std::to_string(std::abs(Case.Change)));
    for (uint8_t R = 1; R <= 3; ++R) EXPECT_EQ(Planet.Get_Resource_Value(R), Start + Case.Change);
  }
}

TEST_F(EffectExecutorTest, PopulationChangeSpreadsByAFifth) {
  TPlanet& Planet = World.Add_Planet(1, 500);
  TPlanet_Owner& Colony = *Planet.Get_Planet_Owner();
  std::set<int32_t> Seen;
  // A change of 10 may vary by a fifth either way, giving 8 to 12. Setting the seed makes each
  // round repeatable, and the population is refilled because the round before has reduced it.
  for (uint32_t Seed = 1; Seed <= 200; ++Seed) {
    Random_State = Seed;
    Colony.Population->Clear();
    Colony.Population->Add(1, 500);
    const TGeneral_Event_Result Result = World.Apply(Effect_Planet_Population_Change, 0, 1, Planet.Id, -10);
    const int32_t Removed = 500 - Colony.Population->Get_Total();
    ASSERT_GE(Removed, 8);
    ASSERT_LE(Removed, 12);
    EXPECT_EQ(Result.Amount_Text, std::to_string(Removed));
    Seen.insert(Removed);
  }
  // Equality with the whole set shows that both ends of the range are reached and no value between
  // them is skipped.
  EXPECT_EQ(Seen, (std::set<int32_t>{8, 9, 10, 11, 12}));

  // Growth goes only to the owner's race and stops at the planet's room.
  Colony.Population->Clear();
  // Even the smallest spread of 100, which is 80, is more than the room for 10 people, so the
  // total ends at 1000 for any random draw.
  Colony.Population->Add(1, 990);
  EXPECT_FALSE(World.Apply(Effect_Planet_Population_Change, 0, 1, Planet.Id, 100).Failed);
  EXPECT_EQ(Colony.Population->Get_Total(), 1000);
  // An uncolonised planet has no people to change.
  TPlanet& Barren = World.Add_Planet(0, 0, 1, 61);
  EXPECT_TRUE(World.Apply(Effect_Planet_Population_Change, 0, 0, Barren.Id, 100).Failed);
}

TEST_F(EffectExecutorTest, AngerAndRiotsSpareEmotionlessRaces) {
  TPlanet& Planet = World.Add_Planet(1, 500);
  TPlanet_Owner& Colony = *Planet.Get_Planet_Owner();
  EXPECT_FALSE(World.Apply(Effect_Planet_Anger_Change, 0, 1, Planet.Id, 30).Failed);
  EXPECT_EQ(Colony.Anger, Starting_Anger + 30);
  // A riot sets the anger to a fixed level instead of adding to it: 100 on an ordinary colony and
  // 80 on a homeworld.
  EXPECT_FALSE(World.Apply(Effect_Planet_Riot, 0, 1, Planet.Id, 0).Failed);
  EXPECT_EQ(Colony.Anger, 100);
  Colony.Homeworld = true;
  World.Apply(Effect_Planet_Riot, 0, 1, Planet.Id, 0);
  EXPECT_EQ(Colony.Anger, 80);

  Empires()[1]->Race_Traits->Add_Trait(Trait_Stoic);
  // 35 differs from both riot levels, so any change made despite the trait would show.
  Colony.Anger = 35;
  EXPECT_TRUE(World.Apply(Effect_Planet_Anger_Change, 0, 1, Planet.Id, 30).Failed);
  EXPECT_TRUE(World.Apply(Effect_Planet_Riot, 0, 1, Planet.Id, 0).Failed);
  EXPECT_EQ(Colony.Anger, 35);
}

TEST_F(EffectExecutorTest, RebellionFromARandomEventFoundsAnEmpireWhileThereIsRoom) {
  TPlanet& Planet = World.Add_Planet(1, 500, 2, 30, Rock_Oxygen, "Vesta");
  for (uint32_t Seed = 1; Seed <= 5; ++Seed) {
    Random_State = Seed;
    // The count is read before the effect, because the new empire takes the next number and raises
    // it by one.
    const uint8_t Before = Empire_Count;
    // The round before gave the planet to a new empire, so it is handed back to empire 1 and given
    // people again.
    Planet.Get_Planet_Owner()->Owner = 1;
    Planet.Get_Planet_Owner()->Population->Add(1, 100);
    const TGeneral_Event_Result Result = World.Apply(Effect_Planet_Rebel, 0, 0, Planet.Id, 0);
    ASSERT_FALSE(Result.Failed);
    EXPECT_EQ(Result.Rebellion, 1);
    EXPECT_EQ(Empire_Count, Before + 1);
    EXPECT_EQ(Planet.Get_Owner(), Empire_Count);
    EXPECT_TRUE(Empires()[Empire_Count]->Computer_Controlled);
    EXPECT_TRUE(World.Explored(2, static_cast<uint8_t>(Empire_Count)));
    EXPECT_EQ(Result.Report_Text,
              "We have incited the people of Vesta to break away from the Empire 1 and form their own government, sire!");
    EXPECT_EQ(Result.Target_Text, "The people of planet Vesta have rebelled and formed their own government, sire!");
  }

  // With twenty empires there is no room: nothing happens.
  for (uint8_t P = static_cast<uint8_t>(Empire_Count + 1); P <= Max_Empires; ++P) TEffect_World::Add_Empire(P);
  // The refusal must leave the owner alone too, so the planet is first returned to empire 1.
  Planet.Get_Planet_Owner()->Owner = 1;
  EXPECT_TRUE(World.Apply(Effect_Planet_Rebel, 0, 0, Planet.Id, 0).Failed);
  EXPECT_EQ(Planet.Get_Owner(), 1);
}

TEST_F(EffectExecutorTest, FacilityDamageAndInfo) {
  TPlanet& Planet = World.Add_Planet(1, 500, 1, 60, Rock_Oxygen, "Ceres");
  TPlanet_Owner& Colony = *Planet.Get_Planet_Owner();
  EXPECT_EQ(World.Apply(Effect_Planet_Info, 2, 1, Planet.Id, 0).Report_Text,
            "Planet Ceres contains no facilities, and no cargo.");
  EXPECT_TRUE(World.Apply(Effect_Planet_Facility_Damage, 0, 1, Planet.Id, 3).Failed);

  Colony.Facilities->Add_Facilities(1, 2);
  Colony.Cargo->Get_Population().Add(1, 5);
  // The expected text is built from the colony's own lists, so the check covers the sentence
  // around them and not how they word their contents.
  EXPECT_EQ(World.Apply(Effect_Planet_Info, 2, 1, Planet.Id, 0).Report_Text,
            "Planet Ceres contains the facilities " + Colony.Facilities->Get_Text() + ", and has cargo " +
                Colony.Cargo->Get_Text() + ".");
  const TGeneral_Event_Result Result = World.Apply(Effect_Planet_Facility_Damage, 0, 1, Planet.Id, 5);
  EXPECT_FALSE(Result.Failed);
  // Five losses were asked for but only two facilities stood there, and the text reports the two.
  EXPECT_EQ(Result.Amount_Text, "2");
  EXPECT_EQ(Colony.Facilities->Get_Total_Count(), 0);  // the losses were applied
}

TEST_F(EffectExecutorTest, PlagueNeedsARaceThatCatchesIt) {
  TPlanet& Planet = World.Add_Planet(1, 500);
  TPlanet_Owner& Colony = *Planet.Get_Planet_Owner();
  EXPECT_FALSE(World.Apply(Effect_Planet_Plague, 0, 1, Planet.Id, 3).Failed);
  EXPECT_EQ(Colony.Plague_Level, 3);
  World.Apply(Effect_Planet_Plague, 0, 1, Planet.Id, 1);  // never lowered
  EXPECT_EQ(Colony.Plague_Level, 3);
  EXPECT_FALSE(World.Apply(Effect_Planet_Plague_Cured, 0, 1, Planet.Id, 0).Failed);
  EXPECT_EQ(Colony.Plague_Level, 0);
  // The trait is added after the cure, when the level is 0, so a plague that got through would be
  // visible.
  Empires()[1]->Race_Traits->Add_Trait(Trait_Hardy);
  EXPECT_TRUE(World.Apply(Effect_Planet_Plague, 0, 1, Planet.Id, 3).Failed);
  EXPECT_EQ(Colony.Plague_Level, 0);
}

TEST_F(EffectExecutorTest, StellarEffectsSucceedWhenTheManipulationDoes) {
  // The ship has two uses: first a target that is no star, then a witness standing in the star's
  // system when that is destroyed.
  TEffect_Ship& Object = World.Add_Ship(2, 3, 84);  // not a star: the manipulation fails
  EXPECT_TRUE(World.Apply(Effect_Star_Destroyed, 1, 1, Object.Id, 0).Failed);
  EXPECT_TRUE(World.Apply(Effect_Storm_Destroyed, 0, 0, Object.Id, 0).Failed);
  TStar Star;
  Star.Set_Location(3, 84);
  Star.Set_Star(99, "Gamma Prime");
  const uint16_t Star_Id = Space_Object_List().Add_Object(Star);
  const TGeneral_Event_Result Result = World.Apply(Effect_Star_Destroyed, 1, 1, Star_Id, 0);
  EXPECT_FALSE(Result.Failed);  // no owner test
  EXPECT_EQ(Result.Star_Id, Star_Id);
  EXPECT_EQ(Result.System, 3);
  EXPECT_EQ(Result.Sector, 84);
  // The destroyed star's entry can still be fetched by its id but is marked unused, so code that
  // holds an id has to test for that.
  EXPECT_TRUE(Space_Object_List().Get_Object(Star_Id)->Is_Unused());
  EXPECT_TRUE(Object.Is_Unused());  // swept with its system
}
