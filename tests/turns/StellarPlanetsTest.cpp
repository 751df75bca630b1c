/*
 * Exercises the listing of planet and asteroid types, and the creation and destruction of planets
 * and stars by ships and by events. Each test places objects in system 1, acts through Order, a
 * direct Stellar call or Execute_Effect, and then checks which objects are left, what supply was
 * spent and what each empire was told. Direct calls return 1 on success and a distinct code for
 * each kind of refusal; refusals raise a message, while successes write to the logs. Several tests
 * reuse one ship for a series of calls, so its movement, cloak and surroundings must be reset
 * between them for the intended check to be reached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "empires/FacilityStorageList.h"
#include "foundation/Facilities.h"
#include "galaxy/Orders.h"
#include "turns/EffectExecutor.h"
#include "turns/StellarPlanets.h"
#include "turns/StellarWorld.h"

using namespace stellar_test;

namespace {

class StellarPlanets : public Stellar_World {};

// Expected texts take their coordinates from the same formatter as the game, so they do not depend
// on how a sector number is written out.
std::string C(uint8_t Sector) { return Sector_Coordinates_Text(Sector); }

}  // namespace

// --- sector-type lists --------------------------------------------------------------------------

TEST_F(StellarPlanets, SectorTypeListsBySizeAndNature) {
  // Lists[1] receives planet types and Lists[2] asteroid types. Entries start at index 1 and Count
  // is the last valid index.
  TStellar_Kind_Lists Lists;
  // The lambda captures Lists by reference, so each call reads whatever the latest listing left
  // there.
  auto Planets = [&] {
    std::vector<uint16_t> Out;
    for (int32_t N = 1; N <= Lists[1].Count; ++N) Out.push_back(Lists[1].Types[static_cast<size_t>(N)]);
    return Out;
  };
  // The third argument restricts the result to natural types. For size 5, true gives the gas giant
  // alone, while false adds the two ringworlds.
  List_Planet_Sector_Types(3, Lists, true, 0);
  EXPECT_EQ(Planets(), (std::vector<uint16_t>{Rock_Medium, Ice_Medium}));
  List_Planet_Sector_Types(5, Lists, true, 0);
  EXPECT_EQ(Planets(), std::vector<uint16_t>{Gas_Huge});  // the rings are not natural
  List_Planet_Sector_Types(5, Lists, false, 0);
  EXPECT_EQ(Planets(), (std::vector<uint16_t>{Gas_Huge, Ring_Rock, Ring_Ice}));
  // Here the size is 0 and the last argument does the selecting, which yields the ringworlds
  // without the gas giant of the same stellar size.
  List_Planet_Sector_Types(0, Lists, false, Size_Ringworld);
  EXPECT_EQ(Planets(), (std::vector<uint16_t>{Ring_Rock, Ring_Ice}));
  EXPECT_EQ(Lists[2].Count, 0);
  List_Asteroid_Sector_Types(3, Lists);
  // The previous listing left two planet types in Lists[1], so a count of 0 proves that the
  // asteroid listing clears the other list too.
  EXPECT_EQ(Lists[1].Count, 0);
  ASSERT_EQ(Lists[2].Count, 1);
  EXPECT_EQ(Lists[2].Types[1], Asteroids_Medium);
}

// --- creating planets ---------------------------------------------------------------------------

TEST_F(StellarPlanets, CreatedPlanetTakesTheSmallerSizeTheValuesAndTheNextNumeral) {
  struct Case {
    uint16_t Field;
    std::set<uint16_t> Types;
  };
  // A huge field gives a medium planet, rock or ice, and a small field gives the small rock. More
  // than one type can fit, so the result is checked for membership in a set.
  const Case Cases[] = {{Asteroids_Huge, {Rock_Medium, Ice_Medium}}, {Asteroids_Small, {Rock_Small}}};
  for (const Case& Test : Cases) {
    SCOPED_TRACE(Test.Field);
    Reset_Space_Object_List();
    Refresh(1);
    Clear_Logs();
    Star(1, 0);
    Planet(Rock_Small, 1, 10, "Sol I");
    Planet(Rock_Small, 1, 11, "Sol III");
    const uint16_t Field = Planet(Test.Field, 1, 84, "Belt", 0, 0, {7, 8, 9}).Id;
    TShip& Maker = Ship({Planet_Maker});
    EXPECT_EQ(Order(Order_Create_Planet, {&Maker}), Stellar_Done);
    EXPECT_FALSE(In_Play(Field));
    TSpace_Object* Made = System(1).Get_Planet_At(84);
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Test.Types.count(Made->Get_Sector_Type_Index()), 1u);
    EXPECT_EQ(Made->Get_Name(), "Sol IV");
    EXPECT_EQ(Made->Get_Resource_Value(1), 7);
    EXPECT_EQ(Made->Get_Resource_Value(3), 9);
    // Conditions must lie between 0.5 and 1.5 in steps of a tenth, so ten times the value has to
    // be a whole number: 0.7 gives 7. The tolerance is there because a double cannot hold most
    // tenths exactly.
    const double Tenths = Made->Get_Conditions() * 10;
    EXPECT_GE(Made->Get_Conditions(), 0.5);
    EXPECT_LE(Made->Get_Conditions(), 1.5);
    EXPECT_NEAR(Tenths, std::round(Tenths), 1e-9);
    // One use costs 10 of the ship's 100 supply.
    EXPECT_EQ(Maker.Get_Supply(), 90);
    EXPECT_EQ(Log_Of(1),
              std::vector<std::string>{"1|84|New Planet Created|Planetary Minister: The Empire 1 has created "
                                       "a new planet at " +
                                       C(84) + " of the Sol system, sire.|1|0|1|1|22|4|37"});
  }
}

TEST_F(StellarPlanets, CreatingAPlanetNeedsFreeAsteroidsAndAStar) {
  TShip& Maker = Ship({Planet_Maker});
  const std::string N = "Ship " + Maker.Get_Name();
  // The system has neither asteroids nor a star at this point, and the answer is 3, so the
  // asteroids are checked before the star.
  EXPECT_EQ(Stellar_Create_Planet(&Maker, false, 1, 84), 3);
  // A colonised field does not count, and the refusal is worded as if the sector held no
  // asteroids.
  Planet(Asteroids_Medium, 1, 84, "Belt", 2, 10);  // colonised
  EXPECT_EQ(Stellar_Create_Planet(&Maker, false, 1, 84), 3);
  // The free field shares the sector with the colonised one and is still found, which lets the
  // call get as far as the missing star and return 6.
  const uint16_t Free = Planet(Asteroids_Medium, 1, 84, "Loose").Id;
  EXPECT_EQ(Stellar_Create_Planet(&Maker, false, 1, 84), 6);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot Create Planet|" + N +
                                                      " cannot create a planet unless there are asteroids at those "
                                                      "coordinates.",
                                                  "Cannot Create Planet|" + N +
                                                      " cannot create a planet unless there are asteroids at those "
                                                      "coordinates.",
                                                  "Cannot Create Planet|" + N +
                                                      " cannot create a new planet because there is no star in this "
                                                      "solar system."}));
  EXPECT_TRUE(In_Play(Free));
  EXPECT_EQ(Maker.Get_Supply(), 100);
}

TEST_F(StellarPlanets, AFieldIsUsedUpEvenWhenNoPlanetTypeFits) {
  Star(1, 0);
  // Moving this size from 3 to 4 leaves the medium field without a matching planet type.
  Planet_Sizes[2].Stellar_Size = 4;  // no planet of stellar size 3 is left
  const uint16_t Field = Planet(Asteroids_Medium, 1, 84, "Belt").Id;
  TShip& Maker = Ship({Planet_Maker});
  // The call still reports success: the field is gone and supply is spent although no planet
  // appears.
  EXPECT_EQ(Stellar_Create_Planet(&Maker, false, 1, 84), 1);
  EXPECT_FALSE(In_Play(Field));
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Planet).size(), 0u);
  EXPECT_EQ(Maker.Get_Supply(), 90);
}

// --- destroying planets --------------------------------------------------------------------------

TEST_F(StellarPlanets, DestroyedAsteroidFieldBecomesAnotherOfTheSameSize) {
  // The id is kept because destruction replaces the field by a new object. Type, name and resource
  // values carry over, but the old id goes out of play.
  const uint16_t Field = Planet(Asteroids_Medium, 1, 84, "Belt", 0, 0, {1, 2, 3}).Id;
  TShip& Breaker = Ship({Planet_Breaker});
  EXPECT_EQ(Order(Order_Destroy_Planet, {&Breaker}, Field), Stellar_Done);
  EXPECT_FALSE(In_Play(Field));
  const std::vector<TSpace_Object*> Left = Objects_Of_Type(1, Object_Type_Planet);
  ASSERT_EQ(Left.size(), 1u);
  EXPECT_EQ(Left[0]->Get_Sector_Type_Index(), Asteroids_Medium);
  EXPECT_EQ(Left[0]->Get_Name(), "Belt");
  EXPECT_EQ(Left[0]->Get_Resource_Value(2), 2);
  EXPECT_EQ(Left[0]->Get_Conditions(), 1.0);
  EXPECT_EQ(Breaker.Get_Supply(), 90);
}

TEST_F(StellarPlanets, TheColonyOwnerReadsWhatItLost) {
  TPlanet& Target = Planet(Rock_Medium, 1, 84, "Terra", 2, 120);
  const uint16_t Target_Id = Target.Id;
  TShip& Breaker = Ship({Planet_Breaker});
  // Confirms the starting population, since the owner's message below quotes it as 120M.
  ASSERT_EQ(Target.Get_Planet_Owner()->Population->Get_Total(), 120);
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Target_Id, false, 1, 84), 1);
  const std::string Main = "Planetary Minister: The Empire 1 has destroyed the planet Terra which resided at " + C(84) +
                           " of the Sol system, sire.";
  // The attacker's entry has just the shared sentence. The colony sentence goes to the owner
  // alone, and empire 3, with nothing in the system, hears nothing.
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"1|84|Planet Destroyed|" + Main + "|1|0|1|1|22|4|38"});
  // Empire 2 had nothing else in the system and is told all the same.
  EXPECT_EQ(Texts_Of(2), std::vector<std::string>{Main + " We had a colony of 120M on the planet."});
  EXPECT_TRUE(Texts_Of(3).empty());
}

TEST_F(StellarPlanets, DestroyingAPlanetFromAnEvent) {
  const uint16_t Target = Planet(Rock_Medium, 1, 20, "Terra", 1, 50).Id;
  // This ship gives empire 2 a presence in the system, which is why it gets an entry about a
  // planet that belonged to empire 1.
  Ship({}, 2, 1, 3);
  TGeneral_Event_Result Result;
  // An event has no acting ship, just the id of its target, so system and sector in the log come
  // from the planet. The text names no empire, and the fourth number after the text is 0 where a
  // ship's order gives 1.
  Execute_Effect(Effect_Planet_Destroyed, 0, 0, Result, Target, 0, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_FALSE(In_Play(Target));
  const std::string Main =
      "Planetary Minister: Planet Terra which resided in the Sol system has been utterly "
      "destroyed, sire.";
  EXPECT_EQ(Log_Of(2), std::vector<std::string>{"1|20|Planet Destroyed|" + Main + "|1|0|1|0|22|4|38"});
  EXPECT_EQ(Texts_Of(1), std::vector<std::string>{Main + " We had a colony of 50M on the planet."});
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StellarPlanets, DestroyingPlanetFailures) {
  // Ring and rock share sector 84, so the id decides which one is attacked. The ring is beyond
  // this component's size limit and gives 5.
  const uint16_t Ring = Planet(Ring_Rock, 1, 84, "Ring").Id;
  const uint16_t Rock = Planet(Rock_Medium, 1, 84, "Rock").Id;
  TShip& Breaker = Ship({Planet_Breaker});
  const std::string N = "Ship " + Breaker.Get_Name();
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Ring, false, 1, 84), 5);
  // The rock exists but lies in 84, not in the 83 passed here, so it counts as not present.
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Rock, false, 1, 83), 3);
  Breaker.Cloaked = true;
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Rock, false, 1, 84), 8);
  // The cloak has to come off, or the next call would be refused for it and never reach the shield
  // check.
  Breaker.Cloaked = false;
  TShip& Shield = Ship({Planet_Shield}, 2, 1, 84);
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Rock, false, 1, 84), 7);
  // No movement replaces the missing target.
  Breaker.Movement_Left = 0;
  // Two things are wrong here, no movement and the wrong sector. The result is 2 and not 3, so
  // movement outranks the missing target.
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Rock, false, 1, 83), 2);
  Shield.Set_Location(1, 0);  // protection holds only in the planet's sector
  Refresh(1);
  Breaker.Movement_Left = 1;
  // The messages are compared in call order, before the last call, which succeeds and should add
  // none.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Cannot Destroy Planet|" + N +
                                          " cannot destroy the specified planet because its size "
                                          "exceeds the destroy planet capabilities of the ship.",
                                      "Cannot Destroy Planet|" + N +
                                          " cannot destroy the planet because there is no planet "
                                          "present.",
                                      "Cannot Destroy Planet|" + N + " cannot perform this action while cloaked.",
                                      "Cannot Destroy Planet|" + N +
                                          " cannot destroy the specified planet because it is "
                                          "protected against planet destroying weapons.",
                                      "Cannot Destroy Planet|" + N + " does not have any movement remaining."}));
  EXPECT_TRUE(In_Play(Ring));
  EXPECT_TRUE(In_Play(Rock));
  // Five refusals have cost no supply; the ship pays only when the action is carried out.
  EXPECT_EQ(Breaker.Get_Supply(), 100);
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Rock, false, 1, 84), 1);
}

TEST_F(StellarPlanets, AColonyIsProtectedByItsFacilitiesAndOnlyOwnedThingsProtect) {
  auto Shield = std::make_unique<TFacility>();
  Shield->Id = 1;
  Shield->Name = "Planet Shield";
  Shield->Abilities.Add_Ability(115, "Planet Shield", 0, 0);
  // Ownership of the facility type moves into the list here, so Shield must not be used
  // afterwards.
  Facility_Types.Put_Last(1, std::move(Shield));
  TPlanet& Guarded = Planet(Rock_Medium, 1, 84, "Guarded", 2, 30);
  TPlanet& Bare = Planet(Rock_Small, 1, 20, "Bare");
  // The ability sits on the planet itself, but without an owner it gives no protection, and the
  // last call of this test destroys the planet.
  Bare.Inherent_Abilities.Add_Ability(115, "Planet Shield", 0, 0);  // nobody owns it
  TShip& Breaker = Ship({Planet_Breaker});
  TShip& Far = Ship({Planet_Breaker}, 1, 1, 20);
  // The facility type exists, but this colony has not built it, so the planet falls. Guarded must
  // not be used after this call.
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Guarded.Id, false, 1, 84), 1);  // no facility yet
  TPlanet& Again = Planet(Rock_Medium, 1, 84, "Again", 2, 30);
  Again.Get_Planet_Owner()->Facilities->Add_Facilities(1, 1);
  // The breaker has already acted once. With movement supplied again, the result can be 7 for the
  // facility and not 2 for lack of movement.
  Breaker.Movement_Left = 1;
  EXPECT_EQ(Stellar_Destroy_Planet(&Breaker, Again.Id, false, 1, 84), 7);
  EXPECT_EQ(Stellar_Destroy_Planet(&Far, Bare.Id, false, 1, 20), 1);
}

// --- creating stars -------------------------------------------------------------------------------

TEST_F(StellarPlanets, CreatingAStar) {
  // This ship puts empire 2 in the system, so it receives the very same log entry as the maker of
  // the star.
  Ship({}, 2, 1, 0);
  TShip& Maker = Ship({Star_Maker}, 1, 1, 30);
  // No target is passed: the star appears in the ship's own sector, 30, and is named after the
  // system.
  EXPECT_EQ(Order(Order_Create_Sun, {&Maker}), Stellar_Done);
  const std::vector<TSpace_Object*> Stars = Objects_Of_Type(1, Object_Type_Star);
  ASSERT_EQ(Stars.size(), 1u);
  EXPECT_EQ(Stars[0]->Sector, 30);
  EXPECT_EQ(Stars[0]->Get_Name(), "Sol Star");
  EXPECT_EQ(Stars[0]->Get_Sector_Type_Index(), Star_Type);
  EXPECT_EQ(Maker.Get_Supply(), 90);
  const std::string Entry = "1|30|Star Created|Planetary Minister: The Empire 1 has created a new star at " + C(30) +
                            " of the Sol system, sire.|1|0|1|1|22|4|39";
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{Entry});
  EXPECT_EQ(Log_Of(2), std::vector<std::string>{Entry});
  // Copied into a vector so that the order counts as well: the system view is drawn first, then
  // the sector's objects are refreshed.
  std::vector<std::string> Calls(Headless_Interface_Log().Calls.begin(), Headless_Interface_Log().Calls.end());
  EXPECT_EQ(Calls, (std::vector<std::string>{"Draw_System_View", "Refresh_Sector_Objects"}));
}

TEST_F(StellarPlanets, CreatingAStarFailures) {
  struct Case {
    const char* Name;
    uint8_t Physical_Type;
    bool With_Star;
    bool With_Ring;
    uint8_t Code;
    std::string Ending;
  };
  // The mixed rows fix which reason wins. A ring together with a star reports the ring, 8, and a
  // nebulae with a star reports the nebulae, 9; the star's own code 3 shows up only when nothing
  // else is in the way.
  const Case Cases[] = {
      {"star", 1, true, false, 3, "is already one in the system."},
      {"ring", 1, false, true, 8, "is a construction around a star already present."},
      {"ring after star", 1, true, true, 8, "is a construction around a star already present."},
      {"nebula", 2, false, false, 9, "is a nebulae in the system."},
      {"nebula with star", 2, true, false, 9, "is a nebulae in the system."},
      {"black hole", 3, false, false, 10, "is a black hole in the system."},
  };
  for (const Case& Test : Cases) {
    SCOPED_TRACE(Test.Name);
    Reset_Space_Object_List();
    Clear_Logs();
    // Set on every pass, including to 1, so that the type from an earlier row cannot decide a
    // later one.
    System(1).Physical_Type = Test.Physical_Type;
    if (Test.With_Star) Star(1, 0);
    if (Test.With_Ring) Planet(Ring_Rock, 1, 5, "Ring");
    // The refresh comes after the star and ring are placed, so that the system's derived state
    // includes them when the maker acts.
    Refresh(1);
    TShip& Maker = Ship({Star_Maker}, 1, 1, 30);
    EXPECT_EQ(Stellar_Create_Star(&Maker, false, 1, 30), Test.Code);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Create Star|Ship " + Maker.Get_Name() +
                                                   " cannot create a star if there " + Test.Ending});
    // The count is unchanged from the setup, so a refusal neither adds a star nor removes the one
    // already there.
    EXPECT_EQ(Objects_Of_Type(1, Object_Type_Star).size(), Test.With_Star ? 1u : 0u);
  }
}

// --- destroying stars ---------------------------------------------------------------------------

TEST_F(StellarPlanets, DestroyedStarSweepsItsSystem) {
  Nobody_Watching();
  // The star comes first, so its cell is the first one a replacement asteroid field takes.
  const uint16_t Target = Star(1, 84);
  Planet(Rock_Medium, 1, 10, "Sol I", 2, 50);
  Planet(Ice_Medium, 1, 20, "Sol II", 2, 70);
  Planet(Gas_Huge, 1, 30, "Sol III");
  const uint16_t Warp = Warp_Point(1, 5, 2, 5);
  const uint16_t Storm_Id = Storm(1, 40);
  const uint16_t Stranger = Ship({}, 2, 1, 50).Id;
  // The same owner and sector but in system 2, to show that the shockwave stops at the system's
  // edge.
  const uint16_t Elsewhere = Ship({}, 2, 2, 50).Id;
  TShip& Breaker = Ship({Star_Breaker});
  const uint16_t Breaker_Id = Breaker.Id;

  EXPECT_EQ(Order(Order_Destroy_Sun, {&Breaker}, Target), Stellar_Done);
  // In_Play would mislead here, because the star's id is in use again for a different object. The
  // object's type is checked instead.
  EXPECT_NE(Object(Target)->Get_Object_Type(), Object_Type_Star);  // its cell holds an asteroid field now
  EXPECT_FALSE(In_Play(Storm_Id));
  EXPECT_FALSE(In_Play(Stranger));
  EXPECT_FALSE(In_Play(Breaker_Id));
  EXPECT_TRUE(In_Play(Warp));
  EXPECT_TRUE(In_Play(Elsewhere));
  std::set<std::string> Names;
  // Asteroid fields also have the planet object type, so this finds what replaced the three
  // planets. Each must have lost its colony but kept its name.
  for (TSpace_Object* Field : Objects_Of_Type(1, Object_Type_Planet)) {
    EXPECT_FALSE(Field->Is_Solid_Planet());
    EXPECT_FALSE(Field->Is_Colonized());
    Names.insert(Field->Get_Name());
  }
  EXPECT_EQ(Names, (std::set<std::string>{"Sol I", "Sol II", "Sol III"}));
  // The set of names would hide a duplicate, so the number of fields is checked separately.
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Planet).size(), 3u);
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Star).size(), 0u);

  const std::string Opening =
      "Planetary Minister: The Empire 1 has destroyed the star in the Sol system. The resulting "
      "shockwave has destroyed all planets and ships in the system, sire.";
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"1|84|Star Destroyed|" + Opening +
                                                " We lost 1 ship to the shockwave. |1|0|1|1|22|4|40"});
  // The two colonies of 50 and 70 are added up to 120. One ship is counted as lost, since the one
  // in system 2 survives.
  EXPECT_EQ(Texts_Of(2),
            std::vector<std::string>{Opening + " We had 2 colonies in the system with a total population of " +
                                     Population_Text(120) + " people. We lost 1 ship to the shockwave. "});
  EXPECT_TRUE(Texts_Of(3).empty());
}

TEST_F(StellarPlanets, StarDestroyedByAnEvent) {
  const uint16_t Target = Star(1, 84);
  // Two ships of one empire make the text use the plural, "2 ships", where the tests above expect
  // "1 ship".
  Ship({}, 2, 1, 50);
  Ship({}, 2, 1, 51);
  TGeneral_Event_Result Result;
  Execute_Effect(Effect_Star_Destroyed, 0, 0, Result, Target, 0, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Log_Of(2),
            std::vector<std::string>{"1|84|Star Destroyed|Planetary Minister: The star in the Sol system has "
                                     "exploded. The resulting shockwave has destroyed all planets and ships "
                                     "in the system, sire. We lost 2 ships to the shockwave. |1|0|1|0|22|4|40"});
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StellarPlanets, DestroyingStarFailures) {
  const uint16_t Target = Star(1, 84);
  TShip& Breaker = Ship({Star_Breaker});
  const std::string N = "Ship " + Breaker.Get_Name();
  // The shield ship is in sector 0 and the star in 84. This is enough to protect a star, whereas a
  // planet needs the shield in its own sector.
  Ship({Star_Shield}, 2, 1, 0);
  EXPECT_EQ(Stellar_Destroy_Star(&Breaker, Target, false, 1, 84), 7);
  Breaker.Movement_Left = 0;
  // The sector is wrong as well, but lack of movement is reported first, as it is for planets.
  EXPECT_EQ(Stellar_Destroy_Star(&Breaker, Target, false, 1, 83), 2);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Cannot Destroy Star|" + N +
                                          " cannot destroy the specified star because it is protected "
                                          "against such attacks.",
                                      "Cannot Destroy Star|" + N + " does not have any movement remaining."}));
  EXPECT_TRUE(In_Play(Target));
  // Refusals appear as messages and leave no trace in the empire's log.
  EXPECT_TRUE(Texts_Of(1).empty());
}
