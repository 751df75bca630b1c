/*
 * Checks what Setup_Empire does to one empire and its home planet: colony, facilities, stores,
 * research, explored systems, extra starting planets and first contacts. The fixture provides a
 * small galaxy with a suitable home planet and two empires; a test then changes game options or
 * adds planets, calls Setup_Empire with the empire, system and sector, and reads the result from
 * the global lists. Options and extra planets must be in place before that call, since it acts on
 * the state it finds. The last tests call the static helpers for extra planets and jump ranges
 * directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/TechAreas.h"
#include "turns/SetupWorld.h"

using namespace setup_test;

namespace {

// Walks the colony's facility list, whose positions start at 1, and stops at the first match.
// Entries without a facility are passed over, and an empty list gives false. The colony must have
// a facility list, as it is dereferenced unchecked.
bool Has_Facility_With_Ability(const TPlanet_Owner& Colony, int32_t Ability) {
  const TFacility_Storage_List& List = *Colony.Facilities;
  for (int32_t P = 1; P <= List.Get_Count(); ++P) {
    const TFacility* Facility = List.Get_Item(P)->Get_Facility();
    if (Facility != nullptr && Facility->Abilities.Has_Ability(Ability)) return true;
  }
  return false;
}

class Player_Setup : public Setup_World {
protected:
  // Two systems joined by a warp point: the home planet in system 1 at
  // sector 40; empires 1 and 2 of the test race.
  void SetUp() override {
    Setup_World::SetUp();
    // System 3 is made but not linked, so tests can show that set-up does not spread to systems
    // out of reach.
    Make_Systems(3);
    Link(1, 2);
    Home = Add_Planet(1, 40, Home_Types.front(), "Home");
    Make_Empires(2);
  }
  // Only for colonised planets: the owner pointer is dereferenced at once, so a test asserts
  // Is_Colonized first where that is in doubt.
  TPlanet_Owner& Colony(uint16_t Id) { return *Object(Id).Get_Planet_Owner(); }
  uint16_t Home = 0;
};

}  // namespace

TEST_F(Player_Setup, TheHomePlanetBecomesAFullHomeworldWithFacilitiesAndStores) {
  // The ruins are added before set-up so that the later count of 0 shows a removal and not just a
  // planet that had none.
  Object(Home).Inherent_Abilities.Add_Ability(122, "Ancient Ruins", 1, 0);
  Object(Home).Inherent_Abilities.Add_Ability(123, "Ancient Ruins Unique", 1, 0);
  Game_Options().Starting_Resources = 1;
  TPlayer_Setup().Setup_Empire(1, 1, 40);

  TEmpire& E = Empire(1);
  EXPECT_EQ(E.Home_System, 1);
  EXPECT_EQ(E.Home_Sector, 40);
  TSystem& System = *System_List().Get_System(1);
  EXPECT_TRUE(System.Is_Claimed_By(1));
  EXPECT_TRUE(System.Is_Explored_By(1));
  EXPECT_FALSE(System_List().Get_System(2)->Is_Explored_By(1));  // one starting planet: nothing else searched

  ASSERT_TRUE(Object(Home).Is_Colonized());
  TPlanet_Owner& C = Colony(Home);
  EXPECT_EQ(C.Owner, 1);
  EXPECT_EQ(C.Colony_Type, "Homeworld");
  EXPECT_TRUE(C.Homeworld);
  EXPECT_EQ(C.Anger, 25);
  EXPECT_EQ(C.Population->Get_Total(), Object(Home).Get_Max_Population());
  EXPECT_EQ(Object(Home).Inherent_Abilities.Get_Count(), 0);  // the ruins are gone
  // Set-up fills the planet to its limit; the three ability checks that follow make sure the mix
  // holds certain kinds and is not one facility repeated.
  EXPECT_EQ(C.Get_Facility_Count(), Object(Home).Get_Max_Facilities());
  EXPECT_TRUE(Has_Facility_With_Ability(C, 62));
  EXPECT_TRUE(Has_Facility_With_Ability(C, 12));
  EXPECT_TRUE(Has_Facility_With_Ability(C, 15));
  // Percent values: the medium setting plus -4..5.
  const int32_t Medium = Current_Game_Settings().Plr_Planet_Value_Medium_Percent;
  for (uint8_t R = 1; R <= 3; ++R) {
    EXPECT_GE(Object(Home).Get_Resource_Value(R), std::min(Medium - 4, 0)) << int(R);
    EXPECT_LE(Object(Home).Get_Resource_Value(R), Medium + 5) << int(R);
  }
  // Stores: the starting amount plus the generation; intelligence always 0.
  EXPECT_GE(E.Stored_Amounts[4], 5000);
  EXPECT_EQ(E.Stored_Amounts[5], 0);
  EXPECT_GT(E.Design_Types->Get_Count(), 0);
  EXPECT_GT(E.Colony_Types->Get_Count(), 0);
  EXPECT_GT(E.Stratagems->Count(), 0);
}

TEST_F(Player_Setup, FiniteResourcesTakeTheChosenPlayerValue) {
  Game_Options().Finite_Resources = true;
  Game_Options().Home_Planet_Value = 3;
  TPlayer_Setup().Setup_Empire(1, 1, 40);
  const int32_t High = Current_Game_Settings().Plr_Planet_Value_High_Resources;
  // With finite resources the option value 3 selects the high setting, and it is taken exactly,
  // without the random spread of the percent case.
  for (uint8_t R = 1; R <= 3; ++R) EXPECT_EQ(Object(Home).Get_Resource_Value(R), High) << int(R);
}

TEST_F(Player_Setup, APlanetColonisedByAnotherEmpireIsTakenOver) {
  {
    // Record is gone at the end of this block, before set-up runs, so the colony on the planet
    // must not depend on it.
    TPlanet_Owner Record(&Object(Home));
    Record.Set_Up_Colony(2, 10, "Mining Colony", false);
    Object(Home).Create_Colony(Record);
  }
  TPlayer_Setup().Setup_Empire(1, 1, 40);
  EXPECT_EQ(Colony(Home).Owner, 1);
  // Changing the owner is not enough: the population of race 2 has to be gone as well.
  EXPECT_EQ(Colony(Home).Population->Get_Race_Amount(2), 0);
  EXPECT_EQ(Colony(Home).Colony_Type, "Homeworld");
}

TEST_F(Player_Setup, EveryStartingPlanetIsAHomeworldAndExistingPlanetsComeFirst) {
  Game_Options().Starting_Planets = 2;  // three planets
  const uint16_t Near = Add_Planet(2, 30, Home_Types.front(), "Near");
  // The rule data may hold no planet type with foreign air. The id is then 0 and the matching
  // check below is skipped.
  const uint16_t Wrong_Air = Foreign_Air_Type != 0 ? Add_Planet(2, 31, Foreign_Air_Type, "Foreign") : 0;
  const uint16_t Far = Add_Planet(3, 30, Home_Types.front(), "Far");  // not linked to home
  TPlayer_Setup().Setup_Empire(1, 1, 40);

  const std::vector<uint16_t> Colonies = Colonies_Of(1);
  ASSERT_EQ(Colonies.size(), 3u);
  // The order matters: the home planet first, then the fitting planet one jump away. Far would fit
  // too, but no warp line leads to system 3.
  EXPECT_EQ(Colonies[0], Home);
  EXPECT_EQ(Colonies[1], Near);
  if (Wrong_Air != 0) {
    EXPECT_FALSE(Object(Wrong_Air).Is_Colonized());
  }
  EXPECT_FALSE(Object(Far).Is_Colonized());
  // The third was created in a candidate system, inside the outer ring.
  TSpace_Object& Created = Object(Colonies[2]);
  // A sector is row * 13 + column, so sector 30 is row 2, column 4. Rows and columns run from 0 to
  // 12, and 1 to 11 leaves out the edge.
  EXPECT_TRUE(Created.System == 1 || Created.System == 2);
  EXPECT_GE(Created.Sector % 13, 1);
  EXPECT_LE(Created.Sector % 13, 11);
  EXPECT_GE(Created.Sector / 13, 1);
  EXPECT_LE(Created.Sector / 13, 11);
  EXPECT_EQ(Created.Get_Atmosphere(), Race_Atmosphere);
  EXPECT_EQ(Created.Get_Surface(), Race_Surface);
  for (uint16_t Id : Colonies) {
    EXPECT_EQ(Colony(Id).Colony_Type, "Homeworld") << Id;
    EXPECT_TRUE(Colony(Id).Homeworld) << Id;
    EXPECT_TRUE(Has_Facility_With_Ability(Colony(Id), 62)) << Id;
  }
  EXPECT_TRUE(System_List().Get_System(2)->Is_Explored_By(1));
  EXPECT_TRUE(System_List().Get_System(2)->Is_Claimed_By(1));
  EXPECT_FALSE(System_List().Get_System(3)->Is_Explored_By(1));
}

TEST_F(Player_Setup, ANeutralEmpireGetsOnePlanetAndOtherHomesAreLeftAlone) {
  Game_Options().Starting_Planets = 4;  // ten
  Add_Planet(2, 30, Home_Types.front(), "Near");
  Empire(1).Set_Neutral(true);
  TPlayer_Setup().Setup_Empire(1, 1, 40);
  // The option asks for ten planets, and Near would be a fitting second one, yet a neutral empire
  // keeps to its home.
  EXPECT_EQ(Colonies_Of(1), (std::vector<uint16_t>{Home}));

  // Empire 2 lives in system 2: empire 1's extra planets stay out of it.
  Empire(1).Set_Neutral(false);
  const uint16_t Other_Home = Add_Planet(2, 50, Home_Types.front(), "Other");
  // Empire 2 has only its home position stored and no colony yet, so system 2 must be ruled out by
  // that position and not by ownership.
  Empire(2).Set_Home_System(2);
  Empire(2).Set_Start_Sector(50);
  Game_Options().Starting_Planets = 2;
  TPlayer_Setup().Setup_Empire(1, 1, 40);
  EXPECT_FALSE(Object(Other_Home).Is_Colonized());
  for (uint16_t Id : Colonies_Of(1)) EXPECT_EQ(Object(Id).System, 1) << Id;
  // System 2 is barred and system 3 is not linked, so both extra planets must be created beside
  // the home: 1 + 2 = 3.
  EXPECT_EQ(Colonies_Of(1).size(), 3u);
}

TEST_F(Player_Setup, WithEverythingResearchedNoResearchFacilityIsBuilt) {
  Game_Options().New_Player_Tech_Level = 3;
  TPlayer_Setup().Setup_Empire(1, 1, 40);
  // Confirms the premise first: without full research the missing facility below would prove
  // nothing.
  ASSERT_GE(Empire(1).Research->Get_Total_Levels(), Empire(1).Research->Get_Max_Total_Levels());
  EXPECT_FALSE(Has_Facility_With_Ability(Colony(Home), 15));
  EXPECT_TRUE(Has_Facility_With_Ability(Colony(Home), 12));
  // The place a research facility would have used goes to something else; the planet is still
  // full.
  EXPECT_EQ(Colony(Home).Get_Facility_Count(), Object(Home).Get_Max_Facilities());
}

TEST_F(Player_Setup, StartLevelsMediumRaisesAndTheColonizeAreaIsKnown) {
  Game_Options().New_Player_Tech_Level = 2;
  TPlayer_Setup().Setup_Empire(1, 1, 40);
  const TEmpire_Research& R = *Empire(1).Research;
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (R.Is_Area_Available(Area) && Game_Options().Tech_Area_Allowed(Area)) {
      EXPECT_GE(R.Get_Tech_Level(Area), Tech_Areas[Area].Raise_Level) << Area;
    }
  const uint16_t Colonize = R.Find_Ability_Tech_Area(97);
  // Area 0 means that no tech area gives the ability, so there is no level to compare.
  if (Colonize != 0) {
    EXPECT_GE(R.Get_Tech_Level(Colonize), 1);
  }
}

TEST_F(Player_Setup, EmpiresSeenAtHomeAreMetOnThisSideOnly) {
  // Empire 2 has a colony in system 1 already.
  const uint16_t Outpost = Add_Planet(1, 80, Home_Types.front(), "Outpost");
  {
    TPlanet_Owner Record(&Object(Outpost));
    Record.Set_Up_Colony(2, 10, "Mining Colony", false);
    Object(Outpost).Create_Colony(Record);
  }
  // Brings the systems up to date with the new colony before set-up looks for empires present in
  // system 1.
  System_List().Update_All_Systems();
  TPlayer_Setup().Setup_Empire(1, 1, 40);
  // Treaty_None is the state after a meeting. The other direction must still hold a different
  // value, which shows that only one of the two records was written.
  EXPECT_EQ(galaxy_test::Treaty_Of(1, 2), Treaty_None);
  EXPECT_NE(galaxy_test::Treaty_Of(2, 1), Treaty_None);
}

TEST_F(Player_Setup, ExtraPlanetsNeedAFreeInnerSectorAndAPlanetType) {
  // System 3: every inner sector but one holds an object (not a planet).
  uint8_t Free = 0;
  for (int32_t Row = 1; Row <= 11; ++Row)
    for (int32_t Column = 1; Column <= 11; ++Column) {
      const auto Sector = static_cast<uint8_t>(Row * 13 + Column);
      if (Row == 7 && Column == 3) {
        Free = Sector;
        continue;
      }
      // Any object blocks a sector, not only a planet, so warp points serve as filler. Of 11 * 11
      // = 121 inner sectors 120 are filled, leaving 7 * 13 + 3 = 94. The outer ring stays empty,
      // so a planet placed there would be noticed.
      TWarp_Point Filler;
      Filler.Set_Warp_Point(0, 1, 0);
      Filler.Set_Location(3, Sector);
      Space_Object_List().Add_Object(Filler, true);
    }
  System_List().Update_All_Systems();
  const uint16_t Id = TPlayer_Setup::Create_Extra_Home_Planet(1, 3);
  ASSERT_NE(Id, 0);
  EXPECT_EQ(Object(Id).Sector, Free);
  EXPECT_EQ(Object(Id).Get_Name(), "Sys 3 I");
  // Now full: no planet, and the draws end.
  EXPECT_EQ(TPlayer_Setup::Create_Extra_Home_Planet(1, 3), 0);
  // A race no planet type fits gets none.
  Empire(1).Set_Atmosphere(99);
  // System 2 has plenty of room, so the 0 can only come from the race's air.
  EXPECT_EQ(TPlayer_Setup::Create_Extra_Home_Planet(1, 2), 0);
}

TEST_F(Player_Setup, JumpsExpandInSteps) {
  Link(2, 3);
  TWordList Systems;
  Systems.Add(1);
  // The list is widened in place. One jump from {1} adds 2 but not 3: systems found during a jump
  // are not expanded until the next one.
  TPlayer_Setup::Expand_Systems_By_Jumps(Systems, 1);
  EXPECT_EQ(Systems.Count(), 2);
  TPlayer_Setup::Expand_Systems_By_Jumps(Systems, 1);
  ASSERT_EQ(Systems.Count(), 3);
  EXPECT_EQ(Systems.Get(3), 3);
  TPlayer_Setup::Expand_Systems_By_Jumps(Systems, 2);
  EXPECT_EQ(Systems.Count(), 3);  // nothing listed twice
}
