/*
 * Exercises turning a star into a nebulae or a black hole, and clearing either one again. Each
 * scene is built in system 1 with the fixture's helpers, then the action runs either through Order
 * with an operation code or by a direct call to a Stellar function, which returns a numeric
 * result. The tests then compare three outputs: the state of the system and its objects, the log
 * entries of the empires, and the messages raised by a refusal. Objects must be in place before
 * the action, and ids needed afterwards are copied first, because a success removes ships, the
 * star and the storm.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "galaxy/Orders.h"
#include "turns/StellarNebulae.h"
#include "turns/StellarWorld.h"

using namespace stellar_test;

namespace {

// Star_Id and Warp_Id stay 0 until Populated_Sol has run, so a test that builds its own scene must
// use the ids it gets from the helpers.
class StellarNebulae : public Stellar_World {
 protected:
  // A star at Sol's centre with a planet, a warp point, a storm and a ship of
  // empire 2 around it; the maker of empire 1 beside the star.
  TShip& Populated_Sol(uint16_t Component) {
    Nobody_Watching();
    Star_Id = Star(1, 84);
    Planet(Rock_Medium, 1, 10, "Sol I", 2, 40);
    Warp_Id = Warp_Point(1, 5, 2, 5);
    Storm(1, 40);
    Ship({}, 2, 1, 50);
    return Ship({Component});
  }
  static std::vector<TAbility_Record> System_Abilities(uint8_t N) {
    std::vector<TAbility_Record> Out;
    // Ability records are numbered from 1, so the loop includes Record_Count itself. Copying them
    // into a vector lets a test compare count, order and contents in one step.
    for (int32_t I = 1; I <= System(N).Inherent_Abilities.Record_Count(); ++I)
      Out.push_back(System(N).Inherent_Abilities.Record(I));
    return Out;
  }
  uint16_t Star_Id = 0;
  uint16_t Warp_Id = 0;
};

}  // namespace

TEST_F(StellarNebulae, ANebulaKeepsWarpPointsAndLeavesAsteroids) {
  TShip& Maker = Populated_Sol(Nebula_Maker);
  // The id is copied before the order because the maker perishes in its own shockwave, and the
  // check below still needs the number.
  const uint16_t Maker_Id = Maker.Id;
  TSensor_Levels Before{};
  // Sector 200 holds none of the placed objects, so a change in its reading comes from the system
  // as a whole.
  System(1).Get_Sector_Obscuration(200, Before);

  EXPECT_EQ(Order(Order_Create_Nebulae, {&Maker}, Star_Id), Stellar_Done);
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Star).size(), 0u);
  EXPECT_FALSE(In_Play(Maker_Id));
  EXPECT_TRUE(In_Play(Warp_Id));
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Storm).size(), 0u);
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Ship).size(), 0u);
  const std::vector<TSpace_Object*> Fields = Objects_Of_Type(1, Object_Type_Planet);
  // This has to be an ASSERT, since the next lines index element 0.
  ASSERT_EQ(Fields.size(), 1u);
  // The rock planet has turned into an asteroid field that keeps the name "Sol I". The count of
  // one also shows that the star leaves no field of its own.
  EXPECT_FALSE(Fields[0]->Is_Solid_Planet());
  EXPECT_EQ(Fields[0]->Get_Name(), "Sol I");

  TSystem& Sol = System(1);
  EXPECT_EQ(Sol.Physical_Type, 2);
  EXPECT_EQ(Sol.Description, "A nebulae system.");
  EXPECT_FALSE(Sol.Empires_Can_Start_In);
  EXPECT_TRUE(Sol.Mask_Background_Objs);
  EXPECT_FALSE(Sol.Non_Tiled_Center_Pic);
  EXPECT_TRUE(std::regex_match(Sol.Background_Bitmap, std::regex("storm[1-5]\\.bmp"))) << Sol.Background_Bitmap;
  const std::vector<TAbility_Record> Obscuring = {{7, "This storm is opaque to most scanners.", 3, 0}};
  EXPECT_EQ(System_Abilities(1), Obscuring);
  // The new obscuration is in force at once, as after a reload.
  TSensor_Levels Now{};
  // Now must be read before the refresh. Reading it afterwards would make the two values agree
  // even if the order had not updated the obscuration.
  Sol.Get_Sector_Obscuration(200, Now);
  Sol.Refresh_System_Obscuration();
  TSensor_Levels Reloaded{};
  Sol.Get_Sector_Obscuration(200, Reloaded);
  EXPECT_EQ(Now, Reloaded);
  EXPECT_NE(Now, Before);

  const std::string Opening =
      "Planetary Minister: The Empire 1 has exploded the star in the Sol system into a massive "
      "nebulae. The resulting shockwave has destroyed all planets and ships in the system, sire.";
  // An entry starts with system, sector and title, so "1|84|" is sector 84 of system 1. The one
  // ship empire 1 lost is the maker itself, and with no colony there it gets no colony sentence.
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"1|84|Nebulae Created|" + Opening +
                                                " We lost 1 ship to the shockwave. |1|0|1|1|22|4|40"});
  // Empire 2 lost the colony of 40 and its ship in sector 50, so both sentences follow the shared
  // opening, colonies first. The trailing space belongs to the expected text.
  EXPECT_EQ(Texts_Of(2),
            std::vector<std::string>{Opening + " We had 1 colonies in the system with a total population of " +
                                     Population_Text(40) + " people. We lost 1 ship to the shockwave. "});
}

TEST_F(StellarNebulae, ABlackHoleLeavesNothingButWarpPoints) {
  TShip& Maker = Populated_Sol(Hole_Maker);
  // Called directly, the function returns 1 for success. The last two arguments are the system and
  // sector of the ship.
  EXPECT_EQ(Stellar_Create_Black_Hole(&Maker, Star_Id, false, 1, 84), 1);
  // Unlike the nebulae, a black hole leaves no asteroid field where the planet was.
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Planet).size(), 0u);
  EXPECT_TRUE(In_Play(Warp_Id));
  TSystem& Sol = System(1);
  EXPECT_EQ(Sol.Physical_Type, 3);
  EXPECT_EQ(Sol.Background_Bitmap, "blackhole.bmp");
  EXPECT_TRUE(Sol.Non_Tiled_Center_Pic);
  EXPECT_FALSE(Sol.Empires_Can_Start_In);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: it gives 0 on a match and npos otherwise.
  EXPECT_EQ(Sol.Description.rfind("Black hole system. A black hole is a star which has collapsed", 0), 0u);
  const std::vector<TAbility_Record> Hole = {
      {108, "All ships will be moved 2 sectors towards the center each turn.", 2, 0},
      {110, "The center of the blackhole will destroy any ships that enter it.", 5000, 0},
      {9, "Heavy gravitation causes all shields to be useless.", 5000, 0}};
  EXPECT_EQ(System_Abilities(1), Hole);
  ASSERT_EQ(Log_Of(1).size(), 1u);
  EXPECT_EQ(Log_Of(1)[0],
            "1|84|Black Hole Created|Planetary Minister: The Empire 1 has collapsed the star in the Sol "
            "system into a massive black hole. The resulting gravitational singularity has destroyed all "
            "planets and ships in the system, sire. We lost 1 ship to the shockwave. |1|0|1|1|22|4|47");
}

TEST_F(StellarNebulae, MakingNeedsTheStarInTheShipsSectorAndNoShield) {
  // This star exists, but in sector 20 while both ships stand in 84, so a valid star id alone is
  // not enough and the result is 3.
  const uint16_t Away = Star(1, 20);
  TShip& Nebula = Ship({Nebula_Maker});
  TShip& Hole = Ship({Hole_Maker});
  EXPECT_EQ(Stellar_Create_Nebulae(&Nebula, Away, false, 1, 84), 3);
  EXPECT_EQ(Stellar_Create_Black_Hole(&Hole, Away, false, 1, 84), 3);
  const uint16_t Here = Star(1, 84);
  // The shield ship stands in sector 0, not beside the star in 84, and still blocks both makers: a
  // star's protection reaches across its system.
  Ship({Star_Shield}, 2, 1, 0);
  EXPECT_EQ(Stellar_Create_Nebulae(&Nebula, Here, false, 1, 84), 7);
  EXPECT_EQ(Stellar_Create_Black_Hole(&Hole, Here, false, 1, 84), 7);
  const std::string N = "Ship " + Nebula.Get_Name();
  const std::string H = "Ship " + Hole.Get_Name();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot Create Nebulae|" + N +
                                                      " cannot create a nebulae because there is no star at these "
                                                      "coordinates.",
                                                  "Cannot Create Black Hole|" + H +
                                                      " cannot create a black hole because there is no star at "
                                                      "these coordinates.",
                                                  "Cannot Create Nebulae|" + N +
                                                      " cannot create a nebulae in this system because it is "
                                                      "protected against such attacks.",
                                                  "Cannot Create Black Hole|" + H +
                                                      " cannot create a black hole in this system because it "
                                                      "is protected against such attacks."}));
  // A refused attempt must leave both the system type and the star untouched.
  EXPECT_EQ(System(1).Physical_Type, 1);
  EXPECT_TRUE(In_Play(Here));
}

TEST_F(StellarNebulae, ClearingGivesBackAStandardSystemWithoutAStar) {
  // Missing holds a title, a bar and the end of a sentence. The ship's name belongs right after
  // the bar, but it is known only once the breaker has been created inside the loop.
  struct Case {
    uint16_t Maker, Breaker;
    uint8_t Op;
    const char* Title;
    std::string Done;
    uint8_t Effect_Kind;
    std::string Missing;
  };
  const Case Cases[] = {
      {Nebula_Maker, Nebula_Breaker, Order_Destroy_Nebulae, "Nebulae Destroyed",
       "has destroyed the nebulae that spanned the Sol system, sire.", 46,
       "Cannot Destroy Nebulae| cannot destroy the nebulae because there is none present in this system."},
      {Hole_Maker, Hole_Breaker, Order_Destroy_Black_Hole, "Black Hole Destroyed",
       "has collapsed the black hole in the Sol system, sire.", 48,
       "Cannot Destroy Black Hole| cannot destroy the black hole because there is none present at these coordinates."},
  };
  for (const Case& Test : Cases) {
    SCOPED_TRACE(Test.Title);
    Nobody_Watching();
    // Both passes use system 1, so the objects of the previous pass are dropped before the next
    // star is placed.
    Reset_Space_Object_List();
    Refresh(1);
    const uint16_t Target = Star(1, 84);
    TShip& Maker = Ship({Test.Maker});
    ASSERT_EQ(Order(Test.Maker == Nebula_Maker ? Order_Create_Nebulae : Order_Create_Black_Hole, {&Maker}, Target),
              Stellar_Done);
    // Drops the entry about the creation, so that the log compared below holds just the clearing.
    Clear_Logs();
    TShip& Breaker = Ship({Test.Breaker});
    EXPECT_EQ(Order(Test.Op, {&Breaker}), Stellar_Done);
    TSystem& Sol = System(1);
    EXPECT_EQ(Sol.Physical_Type, 1);
    EXPECT_EQ(Sol.Description, "Standard solar system.");
    EXPECT_TRUE(Sol.Empires_Can_Start_In);
    EXPECT_FALSE(Sol.Mask_Background_Objs);
    EXPECT_FALSE(Sol.Non_Tiled_Center_Pic);
    EXPECT_EQ(Sol.Background_Bitmap, "starmap.bmp");
    EXPECT_EQ(Sol.Inherent_Abilities.Record_Count(), 0);
    // Clearing resets the system's own properties but does not bring back the star that was used
    // up.
    EXPECT_FALSE(Sol.Has_Star());
    EXPECT_EQ(Breaker.Get_Supply(), 90);
    EXPECT_EQ(Log_Of(1),
              std::vector<std::string>{"1|84|" + std::string(Test.Title) + "|Planetary Minister: The Empire 1 " +
                                       Test.Done + "|1|0|1|1|22|4|" + std::to_string(Test.Effect_Kind)});
    // Once more: there is nothing left to clear.
    Clear_Logs();
    // Movement is supplied again so that the second refusal can come only from the missing target,
    // not from a ship unable to act.
    Breaker.Movement_Left = 1;
    Current_Player = 1;
    EXPECT_EQ(Order(Test.Op, {&Breaker}), Stellar_Failed);
    // For the first case the bar is at index 22, so the first 23 characters, "Cannot Destroy
    // Nebulae|", come before the ship's name and the rest follows it.
    const size_t Bar = Test.Missing.find('|');
    EXPECT_EQ(Messages(), std::vector<std::string>{Test.Missing.substr(0, Bar + 1) + "Ship " + Breaker.Get_Name() +
                                                   Test.Missing.substr(Bar + 1)});
  }
}

TEST_F(StellarNebulae, ClearingANormalSystemFails) {
  TShip& Breaker = Ship({Nebula_Breaker});
  EXPECT_EQ(Stellar_Destroy_Nebulae(&Breaker, false, 1, 84), 3);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Destroy Nebulae|Ship " + Breaker.Get_Name() +
                                                 " cannot destroy the nebulae because there is none present in this "
                                                 "system."});
  TShip& Other = Ship({Hole_Breaker});
  // Setting the type by hand gives a nebulae without needing a maker. The black hole call still
  // answers 3, so each clearing accepts just its own kind of system.
  System(1).Physical_Type = 2;
  EXPECT_EQ(Stellar_Destroy_Black_Hole(&Other, false, 1, 84), 3);
  EXPECT_EQ(Stellar_Destroy_Nebulae(&Other, false, 1, 84), 4);  // the wrong component
  EXPECT_EQ(System(1).Physical_Type, 2);
}
