/*
 * Checks a planet's condition bands, resource values, cargo space, plague, damage and stream form,
 * with and without a colony. The fixture builds a small world and one colonised planet named
 * Terra, owned by empire 1 with 100 people. Tests change the planet or its colony directly, call
 * one operation, and read the result from the planet and from the messages in the empire's log.
 * Many results depend on the global option for finite resources, which therefore has to be set
 * before the values it governs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/ColonyWorld.h"
#include "empires/EmpireHappiness.h"
#include "foundation/Io.h"
#include "galaxy/UnitsWorld.h"

namespace {

// Fixture holding the world and the colonised planet that most tests start from; tests that need a
// planet without a colony make their own.
class Planet : public ::testing::Test {
protected:
  // Declared before the planet because members are built in this order: the world has to be in
  // place when Make_Planet runs, and it is destroyed after the planet.
  TColony_World World;
  std::unique_ptr<TPlanet> P = TColony_World::Make_Planet(Rock_Oxygen, 1, 100);

  // The two flags choose the form of the record: map only, which leaves out the colony, or an
  // update for a player.
  static std::vector<uint8_t> Written(const TPlanet& Planet, bool Map_Only, bool Player_Update) {
    return Write_Stream(
        [&](TStream_Writer& Writer) { EXPECT_TRUE(Planet.Write_To_Stream(Writer, Map_Only, Player_Update)); });
  }
  // Returns the planet's own verdict. It starts as false, so a read that never reaches the planet
  // counts as failed.
  static bool Read_Into(TPlanet& Planet, const std::vector<uint8_t>& Bytes, bool Player_Update) {
    bool Result = false;
    Read_Stream(Bytes, [&](TStream_Reader& Reader) { Result = Planet.Read_From_Stream(Reader, Player_Update); });
    return Result;
  }
};

}  // namespace

// Each band includes its lower bound: 0.29 is still "Deadly" while 0.3 is already "Harsh".
TEST_F(Planet, ConditionsBands) {
  const std::tuple<double, const char*, int32_t> Bands[] = {
      {0.0, "Deadly", -20}, {0.29, "Deadly", -20}, {0.3, "Harsh", -5}, {0.5, "Unpleasant", -2},
      {1.0, "Mild", 0},     {1.3, "Good", 2},      {1.5, "Optimal", 5}};
  auto Bare = TColony_World::Make_Planet(Rock_Oxygen, 0, 0);
  EXPECT_EQ(TPlanet().Get_Conditions_Text(), "Mild");
  for (const auto& [Value, Text, Modifier] : Bands) {
    Bare->Conditions = Value;
    EXPECT_EQ(Bare->Get_Conditions_Text(), Text) << Value;
    EXPECT_EQ(Bare->Get_Conditions_Modifier(), Modifier) << Value;
  }
  // A plague adds its level to the text and replaces the caller's colour with 255; a planet
  // without one returns the colour it was given.
  TColony_World::Colony_Of(*P).Plague_Level = 2;
  EXPECT_EQ(P->Get_Conditions_Text(), "MildPlague Level 2");
  EXPECT_EQ(P->Get_Conditions_Color(7), 255);
  EXPECT_EQ(Bare->Get_Conditions_Color(7), 7);
}

// Conditions are held between 0 and 1.5, so 2.0 is stored as 1.5 and -1 as 0. After both attempts
// to go beyond the maximum the log holds just one message.
TEST_F(Planet, SettingAndScalingConditions) {
  P->Set_Conditions(true, 2.0);
  EXPECT_EQ(P->Conditions, 1.5);
  P->Set_Conditions(false, 2.0);
  ASSERT_EQ(TColony_World::Log_Of(1).size(), 1u);
  EXPECT_EQ(TColony_World::Log_Of(1)[0],
            "Terra Conditions at Maximum|Planetary Minister: The conditions of planet Terra have reached maximum and "
            "cannot be increased any further, sire.");
  P->Set_Conditions(true, -1);
  EXPECT_EQ(P->Conditions, 0.0);
  // Half of zero would be zero, and no later scaling could raise it again. The result is 0.1
  // instead, which the next call doubles to 0.2.
  P->Scale_Conditions(50, false);
  EXPECT_EQ(P->Conditions, 0.1);
  P->Scale_Conditions(200, false);
  EXPECT_DOUBLE_EQ(P->Conditions, 0.2);
}

TEST_F(Planet, ResourceValuesAndTexts) {
  struct Case {
    bool Finite;
    int32_t Value;
    int32_t Stored;
    const char* Text;
  };
  // Without finite resources a value is a percentage held between 0 and 250. With them it is an
  // amount capped at 999000000. Texts round halves upwards, so 1500 becomes "2kT" and 2500000
  // becomes "3mT".
  const Case Cases[] = {
      {false, 300, 250, "250%"}, {false, -5, 0, "0%"},          {false, 40, 40, "40%"},
      {true, 1500, 1500, "2kT"}, {true, 2500000, 2500000, "3mT"}, {true, 999000, 999000, "999kT"},
      {true, 1000000000, 999000000, "999mT"},
  };
  for (const Case& K : Cases) {
    // The option must be set first, as both the limit applied when storing and the unit in the
    // text follow from it.
    Game_Options().Finite_Resources = K.Finite;
    P->Set_Resource_Value(2, K.Value, 0);
    EXPECT_EQ(P->Get_Resource_Value(2), K.Stored) << K.Value;
    EXPECT_EQ(P->Get_Resource_Value_Text(2), K.Text) << K.Value;
  }
}

TEST_F(Planet, ValueAtMaximumIsLoggedOnlyWhenAllThreeAre) {
  P->Set_Resource_Value(1, 250, 1);
  P->Set_Resource_Value(2, 250, 1);
  EXPECT_TRUE(TColony_World::Log_Of(1).empty());
  // 400 lies above the limit and is cut to 250, which makes the third value reach the maximum and
  // triggers the message.
  P->Set_Resource_Value(3, 400, 1);
  ASSERT_EQ(TColony_World::Log_Of(1).size(), 1u);
  // The title ends at the bar; comparing 25 characters covers it and the start of the message
  // body.
  EXPECT_EQ(TColony_World::Log_Of(1)[0].substr(0, 25), "Terra Value at Maximum|Pl");
}

TEST_F(Planet, DepletionAndPeriodicChanges) {
  // The same call means two things. For percentages, 90 takes off the missing 10 points, 100 to
  // 90; for finite amounts, 50 leaves half of each, 1000 to 500.
  P->Deplete_Resources(90, false);  // percents: 10 points less
  EXPECT_EQ(P->Resource_Values, (TResource_Amounts{90, 90, 90}));
  Game_Options().Finite_Resources = true;
  P->Resource_Values = {1000, 10, 0};
  P->Deplete_Resources(50, false);
  EXPECT_EQ(P->Resource_Values, (TResource_Amounts{500, 5, 0}));

  TPlanet_Owner& C = TColony_World::Colony_Of(*P);
  C.Facilities->Add_Facilities(1, 1);  // 800 minerals
  // The facility uses more minerals than the 500 left, so the value stops at 0 and does not turn
  // negative. The third value was 0 before and is not named in the message.
  P->Check_Resources_Depleted(true);
  EXPECT_EQ(P->Resource_Values[0], 0);
  ASSERT_EQ(TColony_World::Log_Of(1).size(), 1u);
  EXPECT_EQ(TColony_World::Log_Of(1)[0],
            "Terra Resources Depleted|Planetary Minister: The value of planet Terra has reached zero in Minerals, "
            "sire.");
}

TEST_F(Planet, KindsSizesAndCapacity) {
  // Asteroids are no solid planet, and their description is the bare name without the word
  // "planet" in front.
  auto Rocks = TColony_World::Make_Planet(Asteroid_Field, 0, 0, "Belt");
  EXPECT_TRUE(Rocks->Is_Asteroids_Or_Storm());
  EXPECT_FALSE(Rocks->Is_Solid_Planet());
  EXPECT_EQ(Rocks->Get_Description_Name(), "Belt");
  EXPECT_EQ(P->Get_Description_Name(), "planet Terra");
  EXPECT_TRUE(P->Is_Solid_Planet());
  EXPECT_EQ(P->Get_Kind_Name(), "Rock (Oxygen)");
  EXPECT_EQ(P->Get_Planet_Size_Text(), "Medium");
  EXPECT_EQ(P->Get_Stellar_Size(), 3);
  EXPECT_EQ(P->Get_Atmosphere(), 3);

  TPlanet Nowhere;
  // 99 is no known sector type. The planet still counts as solid, but sizes and capacities come
  // out as 0 and the kind as an empty name.
  Nowhere.Set_Sector_Type(99);
  EXPECT_TRUE(Nowhere.Is_Solid_Planet());
  EXPECT_EQ(Nowhere.Get_Planet_Size(), 0);
  EXPECT_EQ(Nowhere.Get_Max_Population(), 0);
  EXPECT_EQ(Nowhere.Get_Cargo_Capacity(), 0);
  EXPECT_EQ(Nowhere.Get_Kind_Name(), "");

  EXPECT_EQ(P->Get_Cargo_Capacity(), 50);
  // The ability adds its 10 to the 50 the planet has by itself.
  P->Inherent_Abilities.Add_Ability(30, "Storage", 10, 0);
  EXPECT_EQ(P->Get_Cargo_Capacity(), 60);
  // Four people of mass 5 fill 20 of the 60, which leaves 40, or room for eight more.
  TColony_World::Colony_Of(*P).Cargo->Get_Population().Add(1, 4);  // stored people of mass 5
  EXPECT_EQ(P->Get_Cargo_Space_Text(), "20kT/60kT");
  EXPECT_EQ(P->Get_Free_Cargo_Space(), 40);
  int32_t Units = 0, Remainder = 0;
  P->Get_Free_Cargo_Units(Units, Remainder);
  EXPECT_EQ(Units, 8);
  EXPECT_EQ(TColony_World::Make_Planet(Rock_Oxygen, 0, 0)->Get_Cargo_Space_Text(), "0kT/50kT");
  EXPECT_EQ(TColony_World::Make_Planet(Ice_Methane, 1, 10)->Get_Cargo_Capacity(), 20);  // domed
}

TEST_F(Planet, PlagueKillsAndMayEndTheColony) {
  TPlanet_Owner& C = TColony_World::Colony_Of(*P);
  // The population is emptied and filled again to get an exact number to count the deaths from.
  C.Population->Clear();
  C.Population->Add(1, 1000);
  C.Raise_Plague_Level(2);  // 50..60 deaths
  P->Apply_Plague();
  const int32_t Left = C.Population->Get_Total();
  // The toll is random within its range, so the test accepts 940 to 950 survivors and derives the
  // number in the message from what is left.
  EXPECT_GE(Left, 940);
  EXPECT_LE(Left, 950);
  ASSERT_EQ(TColony_World::Log_Of(1).size(), 1u);
  EXPECT_EQ(TColony_World::Log_Of(1)[0], "Plague Damage|Planetary Minister: " + std::to_string(1000 - Left) +
                                             "M people have died on planet Terra from the plague, sire.");

  C.Population->Clear();
  // Thirty people are fewer than the smallest toll at this level, so nobody survives and the
  // colony ends with a message of its own.
  C.Population->Add(1, 30);
  P->Apply_Plague();
  EXPECT_FALSE(P->Is_Colonized());
  EXPECT_EQ(TColony_World::Log_Of(1).back(),
            "Plague Damage|Planetary Minister: The population of planet Terra has expired from the plague, sire.");
}

TEST_F(Planet, RaceWithoutPlaguesIsCuredWithoutDeaths) {
  // The trait belongs to the race of empire 1, so it has to be added before the plague is applied.
  Empires()[1]->Race_Traits->Add_Trait(Trait_Hardy);
  TPlanet_Owner& C = TColony_World::Colony_Of(*P);
  C.Plague_Level = 5;
  P->Apply_Plague();
  EXPECT_EQ(C.Plague_Level, 0);
  EXPECT_EQ(C.Population->Get_Total(), 100);
  EXPECT_TRUE(TColony_World::Log_Of(1).empty());
}

TEST_F(Planet, ColonyDeathLowersTheValues) {
  P->Resource_Values = {100, 20, 40};
  TColony_World::Colony_Of(*P).Population->Clear();
  // With no people left the check removes the colony and lowers the planet's values by 30 points,
  // stopping at 0: 100 becomes 70 and 20 becomes 0.
  P->Check_Colony_Population(false);
  EXPECT_FALSE(P->Is_Colonized());
  EXPECT_EQ(P->Resource_Values, (TResource_Amounts{70, 0, 10}));  // 30 points each, never below 0
  EXPECT_EQ(Empires()[1]->Happiness->Event_Kinds.Get(1), 2);

  Game_Options().Finite_Resources = true;
  // For finite amounts the loss is 30 percent, not 30 points: 1000 becomes 700 and 10 becomes 7.
  // The colony is created with nobody in it, so the check ends it at once.
  auto Rich = TColony_World::Make_Planet(Rock_Oxygen, 1, 0);
  Rich->Resource_Values = {1000, 10, 0};
  Rich->Check_Colony_Population(true);
  EXPECT_EQ(Rich->Resource_Values, (TResource_Amounts{700, 7, 0}));
}

TEST_F(Planet, DamageToPopulationAndConditions) {
  // Ten points kill one person. 95 points kill nine, since the remainder does not count, and 100
  // people become 91.
  Game_Settings->Damage_Points_To_Kill_One_Population = 10;
  int32_t Carried = 0;
  EXPECT_FALSE(P->Take_Damage(11, 95, nullptr, false, Carried, 0, 0));
  EXPECT_EQ(TColony_World::Colony_Of(*P).Population->Get_Total(), 91);
  EXPECT_FALSE(P->Take_Damage(11, 3, nullptr, false, Carried, 0, 0));  // at least one
  EXPECT_EQ(TColony_World::Colony_Of(*P).Population->Get_Total(), 90);
  // This damage type lowers the conditions. A larger hit then stops at 0 and does not make them
  // negative.
  EXPECT_FALSE(P->Take_Damage(12, 4, nullptr, false, Carried, 0, 0));
  EXPECT_DOUBLE_EQ(P->Conditions, 0.6);
  EXPECT_FALSE(P->Take_Damage(12, 40, nullptr, false, Carried, 0, 0));
  EXPECT_EQ(P->Conditions, 0.0);
  // The result turns true here, where the last people die and the colony is gone; the earlier hits
  // returned false.
  EXPECT_TRUE(P->Take_Damage(1, 100000, nullptr, false, Carried, 0, 0));  // every last one
  EXPECT_FALSE(P->Is_Colonized());
}

TEST_F(Planet, StreamRoundTripsAndMapFiles) {
  // Distinct values are set so that a field lost or swapped in the stream would be noticed.
  P->Id = 12;
  P->Set_Location(0, 44);
  P->Conditions = 0.7;
  P->Resource_Values = {5, 6, 7};
  P->Inherent_Abilities.Add_Ability(30, "Storage", 10, 0);
  TColony_World::Colony_Of(*P).Colony_Type = "Mining";

  const std::vector<uint8_t> Full = Written(*P, false, false);
  TPlanet Copy;
  EXPECT_TRUE(Read_Into(Copy, Full, false));
  EXPECT_EQ(Copy.Id, 12);
  EXPECT_EQ(Copy.Sector, 44);
  EXPECT_EQ(Copy.Sector_Type, Rock_Oxygen);
  EXPECT_EQ(Copy.Name, "Terra");
  EXPECT_EQ(Copy.Conditions, 0.7);
  EXPECT_EQ(Copy.Resource_Values, (TResource_Amounts{5, 6, 7}));
  EXPECT_EQ(Copy.Inherent_Abilities.Get_Count(), 1);
  ASSERT_TRUE(Copy.Is_Colonized());
  EXPECT_EQ(Copy.Get_Planet_Owner()->Colony_Type, "Mining");
  // The colony read from the stream must point to the planet that now holds it, not to the one
  // that was written.
  EXPECT_EQ(Copy.Get_Planet_Owner()->Planet, &Copy);
  // Writing the copy again and comparing all bytes also covers fields not checked one by one
  // above.
  EXPECT_EQ(Written(Copy, false, false), Full);

  // A map keeps the planet but no colony.
  TPlanet From_Map;
  EXPECT_TRUE(Read_Into(From_Map, Written(*P, true, false), false));
  EXPECT_EQ(From_Map.Name, "Terra");
  EXPECT_FALSE(From_Map.Is_Colonized());

  // A player update without a colony keeps the colony there is.
  TPlanet Bare;
  Bare.Name = "Terra";
  EXPECT_TRUE(Read_Into(Copy, Written(Bare, false, true), true));
  EXPECT_TRUE(Copy.Is_Colonized());
}

TEST_F(Planet, BadRecordLeavesThePlanetAsItWas) {
  P->Id = 3;
  // Taken while the owner is still valid, so that in the second half the missing end is the only
  // thing wrong with the record.
  std::vector<uint8_t> Bytes = Written(*P, false, false);
  TPlanet Copy;
  Copy.Name = "Before";
  // An owner byte past the empires: find the colony's owner (the byte after
  // the colony flag) by writing the same record with owner 21.
  TColony_World::Colony_Of(*P).Owner = 21;
  EXPECT_FALSE(Read_Into(Copy, Written(*P, false, false), false));
  EXPECT_EQ(Copy.Name, "Before");
  EXPECT_FALSE(Copy.Is_Colonized());

  Bytes.resize(Bytes.size() - 6);  // cut short
  // A short record is reported through the result. Name was set beforehand to show that nothing
  // read before the end was kept.
  EXPECT_FALSE(Read_Into(Copy, Bytes, false));
  EXPECT_EQ(Copy.Name, "Before");
}

TEST_F(Planet, AssignCopiesTheColony) {
  P->Id = 5;
  TColony_World::Colony_Of(*P).Anger = 70;
  TPlanet Copy;
  // The copy takes the id given here, not the 5 of its source, and its colony refers to the copy.
  Copy.Assign(*P, 9);
  EXPECT_EQ(Copy.Id, 9);
  EXPECT_EQ(Copy.Name, "Terra");
  ASSERT_TRUE(Copy.Is_Colonized());
  EXPECT_EQ(Copy.Get_Planet_Owner()->Anger, 70);
  EXPECT_EQ(Copy.Get_Planet_Owner()->Planet, &Copy);
  EXPECT_EQ(Copy.Get_Owner(), 1);
  // A copy of an uncolonised planet keeps the colony it has.
  Copy.Assign(*TColony_World::Make_Planet(Rock_None, 0, 0), 9);
  EXPECT_TRUE(Copy.Is_Colonized());
  // The sector type is taken over although the colony stays.
  EXPECT_EQ(Copy.Sector_Type, Rock_None);
}

// Without a colony the planet answers with fixed defaults, such as owner 0 and no cargo. With one
// the answers come from the colony.
TEST_F(Planet, QuestionsPassToTheColony) {
  auto Bare = TColony_World::Make_Planet(Rock_Oxygen, 0, 0);
  EXPECT_EQ(Bare->Get_Owner(), 0);
  EXPECT_EQ(Bare->Get_Cargo(), nullptr);
  EXPECT_EQ(Bare->Get_Concealment(1, true), 1);
  EXPECT_FALSE(Bare->Has_Detection());
  EXPECT_FALSE(Bare->Can_Move(1));
  EXPECT_EQ(Bare->Get_Hostile_Owner(2), 0);

  TPlanet_Owner& C = TColony_World::Colony_Of(*P);
  EXPECT_EQ(P->Get_Owner(), 1);
  EXPECT_EQ(P->Get_Cargo(), C.Cargo.get());
  EXPECT_EQ(P->Get_Detection(1), 1);  // a colony always sees at level 1
  EXPECT_FALSE(P->Can_Move(1));
  // The colony can move only once it has an order, and only for its own empire: empire 2 still
  // gets false.
  C.Orders->Add_Order(3, 1, 2, 0, 0, "");
  EXPECT_TRUE(P->Can_Move(1));
  EXPECT_FALSE(P->Can_Move(2));
  EXPECT_FALSE(P->Has_Space_Yard());
  EXPECT_FALSE(P->Can_Queue_Ships());
  EXPECT_EQ(P->Get_Hostile_Owner(1), 0);
  // Hostility depends on the treaty between the two empires. Under a partnership empire 2 gets 0,
  // and at war it gets the owner's number, 1.
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Partnership);
  EXPECT_EQ(P->Get_Hostile_Owner(2), 0);
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_War);
  EXPECT_EQ(P->Get_Hostile_Owner(2), 1);
}
