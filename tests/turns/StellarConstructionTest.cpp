/*
 * Runs stellar construction, in which a builder ship and its materials are used up and a planet
 * object takes the place of the star. Some tests give the order through Order, which returns the
 * result for the whole group, and others call Stellar_Construction directly to see its code, where
 * 1 is success. Each test starts with a star in sector 84 of system 1. Failures must leave the
 * star and the ships in play.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "galaxy/Orders.h"
#include "turns/StellarConstruction.h"
#include "turns/StellarWorld.h"

using namespace stellar_test;

namespace {

class StellarConstruction : public Stellar_World {
 protected:
  void SetUp() override {
    Stellar_World::SetUp();
    // These two settings come back in the finished ring: 150 percent as conditions of 1.5 and
    // resource values of 150, and 250000 as the resource value when resources are finite.
    Game_Settings->Planet_Value_High_Percent = 150;
    Game_Settings->Planet_Value_High_Resources = 250000;
    Star_Id = Star(1, 84);
  }
  uint16_t Star_Id = 0;
};

std::string C(uint8_t Sector) { return Sector_Coordinates_Text(Sector); }

}  // namespace

TEST_F(StellarConstruction, MaterialsAreUsedUpAndTheRingReplacesTheStar) {
  TShip& Builder = Ship({Constructor});
  // Ids are copied now because the order removes these ships, and a reference to a removed ship
  // must not be read afterwards.
  const uint16_t Builder_Id = Builder.Id;
  const uint16_t Girder_1 = Ship({Girder}).Id;
  const uint16_t Girder_2 = Ship({Girder}).Id;
  // A ringworld takes two girders. This mothballed one must not be counted or used up, nor must
  // the one owned by empire 2.
  TShip& Spare = Ship({Girder});
  Spare.Status = Ship_Status_Mothballed;
  const uint16_t Foreign = Ship({Girder}, 2).Id;
  const uint16_t Plain = Ship({}).Id;

  EXPECT_EQ(Order(Order_Stellar_Construction, {&Builder}, Star_Id, Size_Ringworld), Stellar_Done);
  for (const uint16_t Gone : {Builder_Id, Girder_1, Girder_2, Star_Id}) EXPECT_FALSE(In_Play(Gone)) << Gone;
  for (const uint16_t Stays : {Spare.Id, Foreign, Plain}) EXPECT_TRUE(In_Play(Stays)) << Stays;

  TSpace_Object* Ring = System(1).Get_Planet_At(84);
  ASSERT_NE(Ring, nullptr);
  EXPECT_EQ(Ring->Get_Sector_Type_Index(), Ring_Rock);  // empire 1 lives on rock in oxygen
  EXPECT_EQ(Ring->Get_Name(), "Sol I");
  EXPECT_EQ(Ring->Get_Conditions(), 1.5);
  for (uint8_t R = 1; R <= 3; ++R) EXPECT_EQ(Ring->Get_Resource_Value(R), 150);
  // The ring's id is part of the log entry, so the text can only be put together after the order.
  // Empire 2 has a ship present and gets the same entry as the builder's empire.
  const std::string Text =
      "|New Stellar Construction Created|Planetary Minister: The Empire 1 has created a Ringworld "
      "at " +
      C(84) + " of the Sol system, sire.|1|" + std::to_string(Ring->Id) + "|1|1|51|4|0";
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"1|84" + Text});
  EXPECT_EQ(Log_Of(2), std::vector<std::string>{"1|84" + Text});
}

TEST_F(StellarConstruction, MissingMaterialsAndWrongAbilitiesFail) {
  struct Case {
    const char* Name;
    uint8_t Size;
    int Girders;  // own working ships with a girder
    bool Mothballed_Girder;
    uint8_t Code;
    std::string Text;  // after "Ship <name> " unless it starts with "!"
  };
  const std::string Material =
      "!A Ringworld cannot be constructed here because the required materials are not present.";
  // Code 6 means too few girders: one working and one mothballed girder still count as 1 of the 2
  // needed. Code 3 means the builder's component does not make that size, and sizes 0 and 99 end
  // there as well.
  const Case Cases[] = {
      {"one girder", Size_Ringworld, 1, false, 6, Material},
      {"mothballed girder", Size_Ringworld, 1, true, 6, Material},
      {"other ability value", Size_Sphere, 2, false, 3, "does not have the required component."},
      {"no size", 0, 2, false, 3, "does not have the required component."},
      {"size beyond the table", 99, 2, false, 3, "does not have the required component."},
  };
  for (const Case& Test : Cases) {
    SCOPED_TRACE(Test.Name);
    Reset_Space_Object_List();
    Clear_Logs();
    // Clearing the object list removed the star that SetUp placed, so each case needs a new one
    // with its new id.
    Star_Id = Star(1, 84);
    TShip& Builder = Ship({Constructor});
    for (int G = 0; G < Test.Girders; ++G) Ship({Girder});
    if (Test.Mothballed_Girder) Ship({Girder}).Status = Ship_Status_Mothballed;
    // In turn-based play the failure appears as a message box, which Messages() reads; in
    // simultaneous play it would go to the owner's log.
    Game_Options().Simultaneous_Movement = false;
    EXPECT_EQ(Stellar_Construction(&Builder, Star_Id, false, 1, 84, Test.Size), Test.Code);
    const std::string Text = Test.Text[0] == '!' ? Test.Text.substr(1) : "Ship " + Builder.Get_Name() + " " + Test.Text;
    EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Construct|" + Text});
    EXPECT_TRUE(In_Play(Star_Id));
    EXPECT_TRUE(In_Play(Builder.Id));
    EXPECT_EQ(Builder.Get_Supply(), 100);
  }
}

TEST_F(StellarConstruction, OtherFailuresAndTheyNeverWait) {
  TShip& Second = Ship({Constructor});
  Ship({Girder});
  Ship({Girder});
  // The failures are set up one after another on the same ship: cloaked gives 5, then uncloaked
  // beside a ship of empire 3 gives 4.
  Second.Cloaked = true;
  EXPECT_EQ(Stellar_Construction(&Second, Star_Id, false, 1, 84, Size_Ringworld), 5);
  Second.Cloaked = false;
  TShip& Enemy = Ship({}, 3);
  EXPECT_EQ(Stellar_Construction(&Second, Star_Id, false, 1, 84, Size_Ringworld), 4);
  Enemy.Set_Location(2, 0);
  Refresh(1);
  Refresh(2);
  Game_Options().Simultaneous_Movement = true;
  Second.Movement_Left = 0;  // no movement test here
  // No object has the id 9999, so the star is not found. Even without movement in simultaneous
  // play the order fails at once, where opening a warp point would wait.
  EXPECT_EQ(Order(Order_Stellar_Construction, {&Second}, 9999, Size_Ringworld), Stellar_Failed);
  const std::string M = "Ship " + Second.Get_Name();
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Cannot Construct|" + M + " cannot perform this action while cloaked.",
                            "Cannot Construct|" + M + " cannot construct because there are enemies present."}));
  EXPECT_EQ(Texts_Of(1), std::vector<std::string>{M + " cannot construct because there is no star at these "
                                                      "coordinates."});
  EXPECT_TRUE(In_Play(Star_Id));
}

TEST_F(StellarConstruction, TheRaceChoosesTheType) {
  struct Case {
    uint8_t Surface, Atmosphere;
    std::set<uint16_t> Types;
  };
  // The last race may get either ring type, so the test accepts both instead of relying on one
  // draw.
  const Case Cases[] = {{1, 3, {Ring_Rock}}, {2, 4, {Ring_Ice}}, {3, 5, {Ring_Rock, Ring_Ice}}};
  for (const Case& Test : Cases) {
    SCOPED_TRACE(Test.Surface);
    Reset_Space_Object_List();
    Star_Id = Star(1, 84);
    Empires()[1]->Surface = Test.Surface;
    Empires()[1]->Atmosphere = Test.Atmosphere;
    // One ship may carry the constructor and both girders, since components are counted and not
    // ships.
    TShip& Builder = Ship({Constructor, Girder, Girder});
    EXPECT_EQ(Stellar_Construction(&Builder, Star_Id, false, 1, 84, Size_Ringworld), 1);
    const std::vector<TSpace_Object*> Made = Objects_Of_Type(1, Object_Type_Planet);
    ASSERT_EQ(Made.size(), 1u);
    EXPECT_EQ(Test.Types.count(Made[0]->Get_Sector_Type_Index()), 1u);
  }
}

TEST_F(StellarConstruction, FiniteResourcesGiveTheHighResourceValue) {
  Game_Options().Finite_Resources = true;
  TShip& Builder = Ship({Constructor, Girder, Girder});
  EXPECT_EQ(Stellar_Construction(&Builder, Star_Id, false, 1, 84, Size_Ringworld), 1);
  TSpace_Object* Ring = System(1).Get_Planet_At(84);
  ASSERT_NE(Ring, nullptr);
  EXPECT_EQ(Ring->Get_Resource_Value(2), 250000);
}

TEST_F(StellarConstruction, WithoutASectorTypeTheStarAndMaterialsStillGo) {
  TShip& Builder = Ship({Sphere_Maker});
  const uint16_t Builder_Id = Builder.Id;
  Ship({}, 1, 1, 0);  // keeps the owner in the system
  // No planet can be made for this size here, yet the code is still 1 and the star and builder are
  // used up.
  EXPECT_EQ(Stellar_Construction(&Builder, Star_Id, false, 1, 84, Size_Sphere), 1);
  EXPECT_FALSE(In_Play(Star_Id));
  EXPECT_FALSE(In_Play(Builder_Id));
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Planet).size(), 0u);
  ASSERT_EQ(Log_Of(1).size(), 1u);
  // The object id in the entry is 0 because no planet was made.
  EXPECT_EQ(Log_Of(1)[0],
            "1|84|New Stellar Construction Created|Planetary Minister: The Empire 1 has created a Sphere "
            "at " +
                C(84) + " of the Sol system, sire.|1|0|1|1|51|4|0");
}
