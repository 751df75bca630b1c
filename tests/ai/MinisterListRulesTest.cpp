// The rules of the working lists a minister pass builds for one empire:
// which enemy objects and colonies it sees, which planets it may colonise,
// what a neutral empire looks at, the order of its planet survey, the claim
// reach its politics asks about, and when its political lists are emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/AIFieldMinisterWorld.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/EmpirePolitics.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {

using namespace galaxy_test;

std::vector<uint16_t> Ids_Of(const TWordList& List) {
  std::vector<uint16_t> Ids;
  for (int32_t I = 1; I <= List.Count(); ++I) Ids.push_back(List.Get(I));
  return Ids;
}

std::vector<uint16_t> Ids_Of(const TAI_Enemy_Location_List& List) {
  std::vector<uint16_t> Ids;
  for (int32_t I = 1; I <= List.Count(); ++I) Ids.push_back(List.Get_Entry(I)->Object_Id);
  return Ids;
}

class Minister_List_Rules : public AI_Field_World {
protected:
  void SetUp() override {
    AI_Field_World::SetUp();
    // Empire 2 is at war with empire 1, empire 3 has a non-aggression
    // treaty and empire 4 a trade alliance with it.
    Create_Test_Empires(4, {{1, 2, Treaty_War}, {1, 3, Treaty_Non_Aggression}, {1, 4, Treaty_Trade_Alliance}});
    // Difficulty 2: every random chance of the list build says yes.
    Empire(1).Set_AI_Difficulty(2);
    Empire(1).Home_System = 1;
    for (uint8_t S = 1; S <= 10; ++S) System(S).Set_Explored_By(1, true);
  }
  static TSystem& System(uint8_t S) { return *System_List().Get_System(S); }

  uint16_t Mine_Field(uint8_t Owner, uint8_t System_Number, double Strength) {
    TField_Ship Field;
    Field.Type = Object_Type_Mine_Field;
    Field.Owner = Owner;
    Field.Strength = Strength;
    const uint16_t Id = Add(Field, System_Number, 20);
    System(System_Number).Update();
    return Id;
  }
};

TEST_F(Minister_List_Rules, EnemyMineFieldsCountOnlyInClaimedSystemsAndAreNoThreat) {
  System(1).Set_Claimed_By(1, true);
  const uint16_t Enemy_Field = Mine_Field(2, 1, 7);
  Mine_Field(4, 1, 9);  // a trading partner's
  Mine_Field(2, 2, 5);  // in a system the empire does not claim
  const TAI_Working_Lists& L = Lists_Of(1);
  ASSERT_EQ(Ids_Of(L.AI_Enemy_Minefields), std::vector<uint16_t>{Enemy_Field});
  EXPECT_DOUBLE_EQ(L.AI_Enemy_Minefields.Get_Entry(1)->Value, 7.0) << "its strength, without the 1 a ship adds";
  EXPECT_EQ(L.AI_Enemy_Sightings.Count(), 0);
  EXPECT_EQ(Ministers(1).Threat_Count, 0);
}

// Uncolonised planets are passed over where an empire with a treaty of
// non-aggression or better has a colony and this empire has none.
TEST_F(Minister_List_Rules, ATreatyPartnersSystemIsLeftToItUnlessTheEmpireIsThereToo) {
  Planet(2, 5, 1, 3, "", 100);  // the partner's colony
  const uint16_t Partners = Planet(2, 6);
  Planet(3, 5, 1, 3, "", 100);
  Planet(3, 7, 1, 1, "", 100);  // both hold a colony here
  const uint16_t Shared = Planet(3, 6);
  Planet(4, 5, 1, 2, "", 100);  // an enemy's colony does not keep the empire out
  const uint16_t Enemys = Planet(4, 6);
  Planet(5, 5, 1, 4, "", 100);  // nor does a trade alliance's, better than non-aggression
  const uint16_t Allys = Planet(5, 6);
  const std::vector<uint16_t> Listed = Ids_Of(Lists_Of(1).AI_Colonisation_List);
  auto Has = [&Listed](uint16_t Id) { return std::find(Listed.begin(), Listed.end(), Id) != Listed.end(); };
  EXPECT_FALSE(Has(Partners));
  EXPECT_TRUE(Has(Shared));
  EXPECT_TRUE(Has(Enemys));
  EXPECT_FALSE(Has(Allys));
}

TEST_F(Minister_List_Rules, PopulatedEnemyColoniesAreThreatsAndEmptyOnesColonisationTargets) {
  System(1).Set_Claimed_By(1, true);
  const uint16_t Populated = Planet(1, 5, 1, 2, "", 300);
  Ship(2, 1, 6, 1, 6);  // an enemy warship next to it
  const uint16_t Empty = Planet(1, 7, 1, 2, "");
  const uint16_t Unclaimed = Planet(2, 5, 1, 2, "", 300);
  const uint16_t Partners = Planet(3, 5, 1, 3, "", 300);
  const TAI_Working_Lists& L = Lists_Of(1);

  // The warship is a sighting of its own; the populated colony in the
  // claimed system is one too, valued at what stands in its sector.
  ASSERT_EQ(L.AI_Enemy_Sightings.Count(), 2);
  EXPECT_EQ(Ministers(1).Threat_Count, 2);
  const TAI_Enemy_Location_Entry* Colony_Sighting = L.AI_Enemy_Sightings.Get_Entry(2);
  EXPECT_EQ(Colony_Sighting->Object_Id, Populated) << "the warship's sighting comes first, from the object walk";
  EXPECT_EQ(Colony_Sighting->Sector, 5);
  EXPECT_EQ(Ids_Of(L.AI_Colonisation_List), std::vector<uint16_t>{Empty})
      << "an enemy colony without people is a planet to take";
  // Other empires' colonies the empire may attack: the enemy's, wherever
  // they are; a partner's only on a surface the empire can settle.
  EXPECT_EQ(Ids_Of(L.AI_Enemy_Colonies), (std::vector<uint16_t>{Populated, Empty, Unclaimed}));
  Empire(1).Colonizable_Surfaces[1] = true;
  const std::vector<uint16_t> Settleable = Ids_Of(Lists_Of(1).AI_Enemy_Colonies);
  EXPECT_NE(std::find(Settleable.begin(), Settleable.end(), Partners), Settleable.end());
}

// A neutral empire looks at its home system alone: no sighting, survey or
// frontier elsewhere.
TEST_F(Minister_List_Rules, ANeutralEmpireLooksAtItsHomeSystemOnly) {
  Link(1, 2);
  Link(2, 3);
  System(3).Set_Explored_By(1, false);
  for (uint8_t S : {1, 2}) System(S).Set_Claimed_By(1, true);
  const uint16_t Home_Planet = Planet(1, 5);
  const uint16_t Away_Planet = Planet(2, 5);
  const uint16_t Home_Enemy = Ship(2, 1, 6, 1);
  Ship(2, 2, 6, 1);
  for (const bool Neutral : {false, true}) {
    SCOPED_TRACE(Neutral ? "neutral" : "ordinary");
    Empire(1).Neutral = Neutral;
    EXPECT_TRUE(Ministers(1).Is_System_In_Scope(1));
    EXPECT_EQ(Ministers(1).Is_System_In_Scope(2), !Neutral);
    const TAI_Working_Lists& L = Lists_Of(1);
    const std::vector<uint16_t> Planets = Ids_Of(L.AI_Colonisation_List);
    EXPECT_NE(std::find(Planets.begin(), Planets.end(), Home_Planet), Planets.end());
    EXPECT_EQ(std::find(Planets.begin(), Planets.end(), Away_Planet) != Planets.end(), !Neutral);
    EXPECT_EQ(L.AI_Enemy_Sightings.Count(), Neutral ? 1 : 2);
    EXPECT_EQ(L.AI_Enemy_Sightings.Get_Entry(1)->Object_Id, Home_Enemy);
    // The frontier is system 2's warp point into unexplored system 3.
    EXPECT_EQ(L.AI_Frontier_Systems.Count(), Neutral ? 0 : 1);
  }
}

// The survey goes system by system, each system's planets in registry
// order, whatever the planets' ids across systems.
TEST_F(Minister_List_Rules, ThePlanetSurveyWalksSystemBySystem) {
  const uint16_t In_Three = Planet(3, 5, 1, 1, "", 100);
  const uint16_t In_One = Planet(1, 5, 1, 1, "", 100);
  const uint16_t In_Two = Planet(2, 5, 1, 1, "", 100);
  const uint16_t Also_In_One = Planet(1, 9, 1, 1, "", 100);
  ASSERT_LT(In_Three, In_One);
  EXPECT_EQ(Ids_Of(Lists_Of(1).AI_Own_Colonies), (std::vector<uint16_t>{In_One, Also_In_One, In_Two, In_Three}));

  // At the lowest difficulty each planet draws its chance in that order too:
  // the same seed picks the same planets whatever ids they were given.
  auto Picked = [this](const std::vector<uint8_t>& Systems_In_Id_Order) {
    Reset_Space_Object_List();
    for (uint8_t S = 1; S <= 10; ++S) System(S).Update();
    std::vector<uint16_t> Ids(11);
    for (uint8_t S : Systems_In_Id_Order) Ids[S] = Planet(S, 5);
    Empire(1).Set_AI_Difficulty(0);
    Random_State = 4242;
    std::vector<uint8_t> Systems;
    const TAI_Working_Lists& L = Lists_Of(1);
    for (int32_t I = 1; I <= L.AI_Colonisation_List.Count(); ++I)
      Systems.push_back(Space_Object_List().Get_Object(L.AI_Colonisation_List.Get(I))->System);
    std::sort(Systems.begin(), Systems.end());
    return Systems;
  };
  for (uint16_t Id : Colonised) Probe_At(Id).Colony = nullptr;
  Colonies.clear();
  Colonised.clear();
  const std::vector<uint8_t> Ascending = Picked({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(Picked({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), Ascending);
  EXPECT_GT(Ascending.size(), 0u);
  EXPECT_LT(Ascending.size(), 10u) << "the chance says no to some";
}

TEST_F(Minister_List_Rules, ClaimedWithinJumpsFollowsTheWarpLinks) {
  // A chain 1 - 2 - 3 - 4, empire 1 claiming system 4 only.
  Link(1, 2);
  Link(2, 3);
  Link(3, 4);
  System(4).Set_Claimed_By(1, true);
  struct TCase {
    uint8_t Player, System;
    int32_t Jumps;
    bool Expected;
  };
  for (const TCase& C : {TCase{1, 4, 0, true}, TCase{1, 3, 0, false}, TCase{1, 3, 1, true}, TCase{1, 1, 2, false},
                         TCase{1, 1, 3, true}, TCase{1, 1, 9, true}, TCase{1, 5, 9, false}, TCase{2, 4, 9, false},
                         TCase{1, 0, 9, false}, TCase{1, 200, 9, false}, TCase{1, 4, -1, true}})
    EXPECT_EQ(TMinisters::Claimed_Within_Jumps(C.Player, C.System, C.Jumps), C.Expected)
        << "player " << int(C.Player) << " system " << int(C.System) << " jumps " << C.Jumps;
}

// The political lists are emptied by the orders pass of a date ending in 0
// (tenths of a year: every year), before any minister runs.
TEST_F(Minister_List_Rules, PoliticalListsAreEmptiedOnDatesEndingInZero) {
  TMinisters& M = Ministers(1);
  M.Switch_All_On();
  // No minister runs; the pass still does its own work.
  M.No_AI_Changes_When_Absent = true;
  M.AI_Takes_Over = true;
  for (const int32_t Date : {24009, 24010, 24011, 24020}) {
    SCOPED_TRACE(Date);
    for (int32_t I = 1; I <= Political_List_Count; ++I) M.Political_Lists[I].Add(static_cast<uint8_t>(I));
    Game_Date = Date;
    M.Run_Orders_Pass();
    for (int32_t I = 1; I <= Political_List_Count; ++I)
      EXPECT_EQ(M.Political_Lists[I].Count(), Date % 10 == 0 ? 0 : 1) << "list " << I;
    for (int32_t I = 1; I <= Political_List_Count; ++I) M.Political_Lists[I].Clear();
  }
}

}  // namespace
