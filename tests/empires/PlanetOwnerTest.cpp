/*
 * Checks what a colony does with its planet, people and facilities: output, mood, growth, plague,
 * atmosphere, landings and streams. The tests set a few fields directly, call one method and
 * compare the result. Anger links many of them, since it selects the mood, which in turn changes
 * or stops production, construction and growth. Settings, options, empires and logs are reached
 * through globals, so the fixture's world has to be in place before a planet is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/ColonyWorld.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireHappiness.h"
#include "empires/PlanetOwner.h"
#include "foundation/Io.h"
#include "galaxy/UnitsWorld.h"

namespace {

// Facility type numbers as the test world's tables know them. Two of the miners give 1600 minerals
// a turn.
enum : uint16_t { Miner_I = 1, Port = 3 };

// Fixture with one rock planet with an oxygen atmosphere, owned by empire 1 and holding 100
// people.
class Colony : public ::testing::Test {
protected:
  // Members are built in this order and destroyed in reverse: the world stands before the planet
  // is made and outlives it, and C refers to the colony of the planet above it. Reordering them
  // would break this.
  TColony_World World;
  std::unique_ptr<TPlanet> Planet = TColony_World::Make_Planet(Rock_Oxygen, 1, 100);
  TPlanet_Owner& C = TColony_World::Colony_Of(*Planet);

  std::vector<uint8_t> Written(bool Partial) const {
    return Write_Stream([&](TStream_Writer& Writer) { EXPECT_TRUE(C.Write_To_Stream(Writer, Partial)); });
  }
};

}  // namespace

TEST_F(Colony, EmptyColonyProducesAndBuildsNothing) {
  C.Facilities->Add_Facilities(Miner_I, 2);
  // The miners stay, so the zeros below are due to the missing people. Even the mood has no text
  // without them.
  C.Population->Clear();
  EXPECT_EQ(C.Get_Production(1, false), 0);
  EXPECT_EQ(C.Get_Construction_Rate(), (TResource_Amounts{0, 0, 0}));
  EXPECT_EQ(C.Get_Reproduction_Rate(), 0);
  EXPECT_EQ(C.Get_Mood_Text(true), "");
}

TEST_F(Colony, ProductionByValueMoodAndFiniteResources) {
  C.Facilities->Add_Facilities(Miner_I, 2);  // 1600 minerals a turn
  // Value changes its meaning with Finite: a percentage of the output when resources are endless,
  // the amount still in the ground when they are finite.
  struct Case {
    bool Finite;
    int32_t Value;
    uint8_t Anger;
    int32_t Expected;
  };
  // Endless: 1600 * 50 / 100 = 800 and 1600 * 150 / 100 = 2400. Finite: the smaller of 1600 and
  // the amount left, so 300 gives 300 and 5000 gives 1600.
  const Case Cases[] = {
      {false, 100, 25, 1600},  // percent 100
      {false, 50, 25, 800},    // the value percent scales the output
      {false, 150, 89, 2400},  // angry, not yet rioting
      {false, 150, 90, 0},     // rioting: nothing
      {true, 300, 25, 300},    // never more than is left
      {true, 5000, 25, 1600},
  };
  for (const Case& K : Cases) {
    Game_Options().Finite_Resources = K.Finite;
    Planet->Resource_Values[0] = K.Value;
    C.Anger = K.Anger;
    EXPECT_EQ(C.Get_Production(1, false), K.Expected) << K.Finite << " " << K.Value << " " << int(K.Anger);
  }
  // The miners yield just the first resource, and the number 6 is answered with 0 as well.
  EXPECT_EQ(C.Get_Production(2, false), 0);
  EXPECT_EQ(C.Get_Production(6, false), 0);

  // The last case left the anger at 25, so this modifier applies: 1600 at a value of 100 percent
  // and a mood of 50 percent makes 800.
  Game_Settings->Mood_Modifiers[Mood_Happy] = 50;  // anger 25 is Happy
  Game_Options().Finite_Resources = false;
  Planet->Resource_Values[0] = 100;
  EXPECT_EQ(C.Get_Mood_Production_Percent(), 50);
  EXPECT_EQ(C.Get_Production(1, false), 800);
}

TEST_F(Colony, ConstructionRateWithoutSpaceYardIsTheBaseRate) {
  Game_Settings->Empire_Base_Planet_Mineral_Usage_Rate = 30;
  Game_Settings->Empire_Base_Planet_Organic_Usage_Rate = 20;
  Game_Settings->Empire_Base_Planet_Radioactive_Usage_Rate = 10;
  EXPECT_EQ(C.Get_Construction_Rate(), (TResource_Amounts{30, 20, 10}));
  Empires()[1]->Computer_Controlled = true;
  // The bonus counts here because the empire was made computer controlled just above. It doubles
  // the three base rates.
  Game_Options().Computer_Bonus = 3;  // rate factor 2
  EXPECT_EQ(C.Get_Construction_Rate(), (TResource_Amounts{60, 40, 20}));
  // Inside the rioting band, which starts at 90, so neither the base rate nor the bonus counts.
  C.Anger = 95;
  EXPECT_EQ(C.Get_Construction_Rate(), (TResource_Amounts{0, 0, 0}));
}

TEST_F(Colony, MoodsAndAnger) {
  // Both ends of each band are listed, so a limit moved by one point fails: rioting from 90, angry
  // from 60, unhappy from 45, indifferent from 30, happy from 15, jubilant below.
  const std::pair<uint8_t, const char*> Bands[] = {{100, "Rioting"}, {90, "Rioting"}, {89, "Angry"},
                                                   {60, "Angry"},    {59, "Unhappy"}, {45, "Unhappy"},
                                                   {44, "Indifferent"}, {30, "Indifferent"}, {29, "Happy"},
                                                   {15, "Happy"},  {14, "Jubilant"}, {0, "Jubilant"}};
  for (const auto& [Anger, Word] : Bands) {
    C.Anger = Anger;
    EXPECT_EQ(C.Get_Mood_Text(false), Word) << int(Anger);
  }
  EXPECT_EQ(C.Get_Mood_Text(true), "(Jubilant)");

  C.Anger = 50;
  // 50 - 80 is held at 0 and 0 + 500 at 100, so the change may be larger than the whole range.
  C.Change_Anger(-80);
  EXPECT_EQ(C.Anger, 0);
  C.Change_Anger(500);
  EXPECT_EQ(C.Anger, 100);
  C.Homeworld = true;
  // A homeworld has a ceiling of 80, and anger already above it is pulled down: 100 + 5 becomes
  // 80. That lies below the 90 at which rioting begins.
  C.Change_Anger(5);
  EXPECT_EQ(C.Anger, 80);
  C.Set_Maximum_Anger();
  EXPECT_EQ(C.Anger, 80);
  EXPECT_EQ(C.Get_Mood_Text(false), "Angry");
}

TEST_F(Colony, EmotionlessRaceStaysIndifferent) {
  Game_Settings->Empire_Starting_Percent_Reproduction = 10;
  Empires()[1]->Race_Traits->Add_Trait(Trait_Stoic);
  // The change of 60 is not added. Anger is set to 35, inside the indifferent band of 30 to 44.
  C.Change_Anger(60);
  EXPECT_EQ(C.Anger, 35);
  EXPECT_EQ(C.Get_Mood_Text(true), "(Emotionless)");
  // This call does not respect the trait and still goes to 100.
  C.Set_Maximum_Anger();
  EXPECT_EQ(C.Anger, 100);
  // The mood changes nothing in reproduction (only rioting stops it).
  C.Anger = 0;
  EXPECT_EQ(C.Get_Reproduction_Rate(), 10);
  C.Anger = 70;
  EXPECT_EQ(C.Get_Reproduction_Rate(), 10);
}

TEST_F(Colony, ReproductionByMoodAndPlague) {
  Game_Settings->Empire_Starting_Percent_Reproduction = 10;
  C.Anger = 25;  // Happy: +2
  EXPECT_EQ(C.Get_Reproduction_Rate(), 12);
  C.Anger = 0;  // Jubilant: +5
  EXPECT_EQ(C.Get_Reproduction_Rate(), 15);
  // 10 + 5 - 20 would be -5, and the rate is held at 0 instead.
  Planet->Conditions = 0.2;  // Deadly: -20
  EXPECT_EQ(C.Get_Reproduction_Rate(), 0);
  Planet->Conditions = 1.0;
  // The conditions were put back first, so the 0 that follows is the work of the plague alone,
  // even at level 1.
  C.Raise_Plague_Level(1);
  EXPECT_EQ(C.Get_Reproduction_Rate(), 0);
}

TEST_F(Colony, PlagueLevelsOnlyRise) {
  TEmpire_Happiness& Happiness = *Empires()[1]->Happiness;
  C.Raise_Plague_Level(3);
  EXPECT_EQ(C.Plague_Level, 3);
  EXPECT_EQ(Happiness.Get_Event_Count(), 1);
  EXPECT_EQ(Happiness.Event_Kinds.Get(1), 36);
  // A lower or equal level changes nothing and records no second event, so the empire's happiness
  // is charged once for the outbreak.
  C.Raise_Plague_Level(2);
  C.Raise_Plague_Level(3);
  EXPECT_EQ(C.Plague_Level, 3);
  EXPECT_EQ(Happiness.Get_Event_Count(), 1);

  // Levels 1 to 5 have a text. The values next to them, 0 and 6, give an empty one.
  const std::pair<uint8_t, const char*> Texts[] = {{0, ""}, {1, "Level 1"}, {5, "Level 5"}, {6, ""}};
  for (const auto& [Level, Text] : Texts) {
    C.Plague_Level = Level;
    EXPECT_EQ(C.Get_Plague_Level_Text(), Text);
  }

  C.Plague_Level = 2;
  // Curing drops the level straight to 0 and leaves one log entry with player 2 as well as with
  // the owner, player 1.
  C.Cure_Plague(2, true);
  EXPECT_EQ(C.Plague_Level, 0);
  EXPECT_EQ(TColony_World::Log_Of(2).size(), 1u);
  ASSERT_EQ(TColony_World::Log_Of(1).size(), 1u);
  EXPECT_EQ(TColony_World::Log_Of(1)[0], "Plague Cured|The plague on planet Terra has been cured.");
}

TEST_F(Colony, CapacitiesAndTexts) {
  // Oxygen planet, Oxygen breathers: not domed.
  EXPECT_EQ(C.Get_Max_Population(), 1000);
  EXPECT_EQ(C.Get_Max_Facilities(), 10);
  C.Facilities->Add_Facilities(Miner_I, 3);
  EXPECT_EQ(C.Get_Facilities_Text(), "3/10");
  EXPECT_EQ(C.Get_Population_Text(), "100M/1000M");
  EXPECT_EQ(C.Get_Free_Population_Room(), 900);
  // 100 + 2000 people are more than the 1000 allowed. The room is then 0, not negative.
  C.Population->Add(1, 2000);
  EXPECT_EQ(C.Get_Free_Population_Room(), 0);

  // Methane is not what the owner's race breathes, so the colony is domed and holds 200 people
  // instead of 1000, and 4 facilities instead of 10.
  auto Methane = TColony_World::Make_Planet(Ice_Methane, 1, 10);
  EXPECT_TRUE(Methane->Is_Domed());
  EXPECT_EQ(TColony_World::Colony_Of(*Methane).Get_Max_Population(), 200);
  EXPECT_EQ(TColony_World::Colony_Of(*Methane).Get_Free_Facility_Slots(), 4);
}

TEST_F(Colony, GrowthIsBoundByTheFreeRoom) {
  Game_Settings->Empire_Starting_Percent_Reproduction = 100;
  C.Population->Clear();
  // At this rate the population would about double, but there is room for just 5 more. The second
  // call finds no room and adds none.
  C.Population->Add(1, 995);
  C.Grow_Population();
  EXPECT_EQ(C.Population->Get_Total(), 1000);
  C.Grow_Population();
  EXPECT_EQ(C.Population->Get_Total(), 1000);
}

// Counter 1..Turns_Needed counts; the turn after converts.
TEST_F(Colony, AtmosphereConversionAfterTheTurnsNeeded) {
  Planet->Set_Sector_Type(Rock_None);
  for (int Turn = 1; Turn <= 3; ++Turn) {
    C.Convert_Atmosphere(3, Planet->Sector_Type);
    EXPECT_EQ(Planet->Sector_Type, Rock_None) << Turn;
  }
  EXPECT_EQ(C.Atmosphere_Turns, 3);
  // The fourth call: the first three raised the counter to the 3 turns needed, and this one
  // converts, resets the counter and tells the owner.
  C.Convert_Atmosphere(3, Planet->Sector_Type);
  EXPECT_EQ(Planet->Sector_Type, Rock_Oxygen);
  EXPECT_EQ(C.Atmosphere_Turns, 0);
  ASSERT_EQ(TColony_World::Log_Of(1).size(), 1u);
  EXPECT_EQ(TColony_World::Log_Of(1)[0],
            "Atmosphere Converted|The atmosphere on planet Terra has been converted to one that is breathable by "
            "our people, sire.");
  // Now breathable: the counter stays.
  C.Convert_Atmosphere(3, Planet->Sector_Type);
  EXPECT_EQ(C.Atmosphere_Turns, 0);
}

TEST_F(Colony, AtmosphereConversionWithoutMatchRestartsQuietly) {
  Empires()[1]->Set_Atmosphere(5);  // no rock planet of atmosphere 5
  Planet->Set_Sector_Type(Rock_None);
  // Calls one and two count. The third tries to convert, finds no matching rock planet and sets
  // the counter back to 0 without a log entry.
  for (int Turn = 1; Turn <= 3; ++Turn) C.Convert_Atmosphere(2, Planet->Sector_Type);
  EXPECT_EQ(Planet->Sector_Type, Rock_None);
  EXPECT_EQ(C.Atmosphere_Turns, 0);
  EXPECT_TRUE(TColony_World::Log_Of(1).empty());
}

// The counter stops at 200: a longer conversion completes when it passes 200.
TEST_F(Colony, LongAtmosphereConversionStillCompletes) {
  Planet->Set_Sector_Type(Rock_None);
  // 500 turns are asked for, but the counter cannot pass 200, so it could never reach them. The
  // next call completes the conversion instead.
  for (int Turn = 1; Turn <= 200; ++Turn) C.Convert_Atmosphere(500, Planet->Sector_Type);
  EXPECT_EQ(C.Atmosphere_Turns, 200);
  EXPECT_EQ(Planet->Sector_Type, Rock_None);
  C.Convert_Atmosphere(500, Planet->Sector_Type);
  EXPECT_EQ(Planet->Sector_Type, Rock_Oxygen);
  EXPECT_EQ(C.Atmosphere_Turns, 0);
}

TEST_F(Colony, MajorityRaceChoosesTheTargetAtmosphere) {
  Empires()[2]->Set_Atmosphere(1);
  // 500 people of race 2 outnumber the 100 of race 1, so the planet loses the oxygen its owner
  // breathes. With 0 turns needed the first call converts.
  C.Population->Add(2, 500);  // the majority breathes None
  Planet->Set_Sector_Type(Rock_Oxygen);
  C.Convert_Atmosphere(0, Planet->Sector_Type);
  EXPECT_EQ(Planet->Sector_Type, Rock_None);
}

TEST_F(Colony, InvadingUnits) {
  TUnit_List Units;
  Units.Add_Units(7, 3);
  // The second landing adds to the list already there. Its defender count of 99 is dropped in
  // favour of the first 40.
  C.Add_Invading_Units(&Units, 2, 40);
  C.Add_Invading_Units(&Units, 2, 99);  // the first landing set the defenders
  EXPECT_EQ(C.Invading_Units->Count(), 2);
  EXPECT_EQ(C.Defender_Count, 40);
  EXPECT_EQ(C.Invading_Player, 2);
  // Without a list the landing is wiped: units, player and defenders are cleared, and the other
  // two arguments do not count.
  C.Add_Invading_Units(nullptr, 2, 1);
  EXPECT_EQ(C.Invading_Units->Count(), 0);
  EXPECT_EQ(C.Invading_Player, 0);
  EXPECT_EQ(C.Defender_Count, 0);
}

TEST_F(Colony, StreamRoundTrips) {
  C.Colony_Type = "Mining";
  C.Anger = 61;
  C.Plague_Level = 2;
  C.Atmosphere_Turns = 7;
  C.Homeworld = true;
  C.Minister_Control = true;
  C.Invading_Player = 2;
  C.Defender_Count = 12;
  C.Facilities->Add_Facilities(Port, 1);
  C.Orders->Add_Order(3, 1, 2, 0, 0, "");
  for (bool Partial : {false, true}) {
    const std::vector<uint8_t> Bytes = Written(Partial);
    TPlanet_Owner Copy(Planet.get());
    Read_Stream(Bytes, [&](TStream_Reader& Reader) { EXPECT_TRUE(Copy.Read_From_Stream(Reader, Partial)); });
    EXPECT_EQ(Copy.Colony_Type, "Mining");
    EXPECT_EQ(Copy.Population->Get_Total(), 100);
    EXPECT_EQ(Copy.Atmosphere_Turns, 7);
    EXPECT_EQ(Copy.Facilities->Get_Total_Count(), 1);
    EXPECT_EQ(Copy.Orders->Count(), 1);
    EXPECT_TRUE(Copy.Homeworld);
    EXPECT_TRUE(Copy.Minister_Control);
    // The player part leaves out owner, mood, plague and the landed troops.
    EXPECT_EQ(Copy.Owner, Partial ? 0 : 1);
    // Fields left out of the player part keep the values a new colony starts with, because Copy
    // was made fresh for this pass.
    EXPECT_EQ(Copy.Anger, Partial ? Starting_Anger : 61);
    EXPECT_EQ(Copy.Plague_Level, Partial ? 0 : 2);
    EXPECT_EQ(Copy.Defender_Count, Partial ? 0 : 12);
    EXPECT_EQ(Copy.Detection_Levels[1], 1);
    // This writes C again, not the copy. Equal bytes show that reading a copy bound to the same
    // planet left C untouched.
    EXPECT_EQ(Written(Partial), Bytes);
  }
}

TEST_F(Colony, OldFilesAndBadOwners) {
  // A "0.44" record: owner, type, a word amount, a dropped byte, anger,
  // plague, a dropped byte, cloak, atmosphere turns, cargo, facilities, queue, invading
  // units and player, orders, minister control.
  auto Old_Record = [](uint8_t Owner, const std::string& Type) {
    return Write_Stream([&](TStream_Writer& Writer) {
      Write_Byte(Writer, Owner);
      Write_String(Writer, Type);
      // The old record has one amount and no races, so the 250 people are counted as the owner's
      // race.
      Write_Word(Writer, 250);
      Write_Byte(Writer, 9);
      Write_Byte(Writer, 40);
      Write_Byte(Writer, 0);
      Write_Byte(Writer, 9);
      Write_Boolean(Writer, false);
      Write_Byte(Writer, 0);
      TCargo().Write_To_Stream(Writer);
      TFacility_Storage_List().Write_To_Stream(Writer);
      TConstruction_Queue().Write_To_Stream(Writer);
      TUnit_List().Write_To_Stream(Writer);
      Write_Byte(Writer, 0);
      TOrders_List().Write_To_Stream(Writer);
      Write_Boolean(Writer, false);
    });
  };
  File_Version = "0.44";
  // The old layout has no homeworld flag, and it is derived from the colony type. The spelling
  // must match exactly: "Centre" does not count.
  for (const char* Type : {"Imperial Center", "Imperial Centre"}) {
    TPlanet_Owner Copy(Planet.get());
    Read_Stream(Old_Record(1, Type), [&](TStream_Reader& Reader) { EXPECT_TRUE(Copy.Read_From_Stream(Reader, false)); });
    EXPECT_EQ(Copy.Population->Get_Race_Amount(1), 250);
    EXPECT_EQ(Copy.Anger, 40);
    EXPECT_EQ(Copy.Homeworld, std::string(Type) == "Imperial Center") << Type;
  }
  TPlanet_Owner Bad(Planet.get());
  // Owner 21 is refused with an exception instead of being stored, since a bad number would be
  // used to look up an empire.
  EXPECT_THROW(
      Read_Stream(Old_Record(21, "X"), [&](TStream_Reader& Reader) { Bad.Read_From_Stream(Reader, false); }),
      EReadError);
  File_Version = Current_File_Version;
}

TEST_F(Colony, AColonyWithASpaceportAnswersForItsFacilities) {
  C.Facilities->Add_Facilities(Port, 1);
  EXPECT_EQ(C.Get_Max_Population(), 1000);
  EXPECT_TRUE(C.Has_Spaceport());
  EXPECT_FALSE(C.Has_Supply_Generation());
  EXPECT_DOUBLE_EQ(C.Get_Defense_Strength(false), 1.0);  // 100 people div 100
}

TEST_F(Colony, AbilitiesListFacilitiesThenThePlanet) {
  C.Facilities->Add_Facilities(Port, 2);
  Planet->Inherent_Abilities.Add_Ability(29, "Repair", 5, 0);
  // Two ports are listed separately and the planet's own ability comes last: 2 + 1 = 3, so number
  // 3 is the repair ability.
  EXPECT_EQ(C.Abilities->Get_Count(), 3);
  TAbility_Record Record;
  C.Abilities->Get_Ability(3, Record);
  EXPECT_EQ(Record.Description, "Repair");
  // The planet's own list is not part of the colony's totals.
  EXPECT_EQ(C.Abilities->Get_Component_Repair(), 0);
  EXPECT_TRUE(C.Has_Spaceport());
}
