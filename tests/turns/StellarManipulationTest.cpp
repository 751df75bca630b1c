/*
 * Exercises the ship devices and events that open and close warp points and create or destroy
 * storms, planets, stars, nebulae and black holes. A handler called directly returns its own code,
 * with 1 for success; Order runs a group of ships through the handler and turns the codes into
 * done, failed, wait or nobody acted. In turn-based play a human player's failures appear as
 * message boxes, in simultaneous play as entries in the owner's log. Tests therefore check the
 * code, the objects left in play, the supply and the exact texts together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "galaxy/Orders.h"
#include "turns/EffectExecutor.h"
#include "turns/StellarConstruction.h"
#include "turns/StellarManipulation.h"
#include "turns/StellarNebulae.h"
#include "turns/StellarPlanets.h"
#include "turns/StellarWorld.h"
#include "turns/SystemCreator.h"

using namespace stellar_test;

namespace {

// Ships made from components alone belong to empire 1 and stand in sector 84 of system 1. The
// expected texts call system 1 Sol, 2 Vega and 3 Rigel.
class StellarManipulation : public Stellar_World {};

std::string C(uint8_t Sector) { return Sector_Coordinates_Text(Sector); }

}  // namespace

// --- the dispatcher ------------------------------------------------------------------------

TEST_F(StellarManipulation, SecondCloserOfAGroupFindsNothingAndFailsTheGroup) {
  // A warp connection is two objects, one in each system, and each holds the system and sector of
  // the other. Near leads from sector 84 to sector 20, and Far leads back.
  const uint16_t Near = Warp_Point(1, 84, 2, 20);
  const uint16_t Far = Warp_Point(2, 20, 1, 84);
  TShip& First = Ship({Closer});
  TShip& Second = Ship({Closer});
  // The ships act in turn. The first closes both ends and pays 10 of its 100 supply; the second
  // then finds nothing, pays nothing and makes the whole order fail, although the closing stands.
  EXPECT_EQ(Order(Order_Close_Warp_Point, {&First, &Second}, Near), Stellar_Failed);
  EXPECT_FALSE(In_Play(Near));
  EXPECT_FALSE(In_Play(Far));
  EXPECT_EQ(System(1).Get_Warp_Point_Count(), 0);
  EXPECT_EQ(System(2).Get_Warp_Point_Count(), 0);
  EXPECT_EQ(First.Get_Supply(), 90);
  EXPECT_EQ(Second.Get_Supply(), 100);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Close Warp Point|Ship " + Second.Get_Name() +
                                                 " cannot close the warp point because there isn't one present."});
}

TEST_F(StellarManipulation, MembersWithoutManipulationAreSkipped) {
  const uint16_t Near = Warp_Point(1, 84, 2, 20);
  TShip& Plain = Ship({});
  // A girder is a construction material and not a manipulation device, so this ship is passed over
  // just like the empty one. Skipped ships give no message.
  TShip& Other = Ship({Girder});
  EXPECT_EQ(Order(Order_Close_Warp_Point, {&Plain, &Other}, Near), Stellar_Nobody_Acted);
  EXPECT_TRUE(In_Play(Near));
  TShip& Closing = Ship({Closer});
  // One able ship is enough: those before and after it are skipped without spoiling the result.
  EXPECT_EQ(Order(Order_Close_Warp_Point, {&Plain, &Closing, &Other}, Near), Stellar_Done);
  EXPECT_FALSE(In_Play(Near));
}

TEST_F(StellarManipulation, NoMovementWaitsInSimultaneousPlayAndFailsOtherwise) {
  TShip& Opening = Ship({Opener});
  Opening.Movement_Left = 0;
  Game_Options().Simultaneous_Movement = true;
  // In simultaneous play movement may still come later, so the order stays waiting and nothing is
  // reported. The same lack in turn-based play below is a plain failure with a box.
  EXPECT_EQ(Order(Order_Open_Warp_Point, {&Opening}, 2), Stellar_Wait);
  EXPECT_TRUE(Texts_Of(1).empty());  // code 2 has no text in simultaneous play
  EXPECT_TRUE(Messages().empty());

  Game_Options().Simultaneous_Movement = false;
  EXPECT_EQ(Order(Order_Open_Warp_Point, {&Opening}, 2), Stellar_Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Open Warp Point|Ship " + Opening.Get_Name() +
                                                 " does not have any movement remaining."});
  EXPECT_EQ(System(1).Get_Warp_Point_Count(), 0);
}

TEST_F(StellarManipulation, NoMovementReplacesAnEarlierFailureAndWaits) {
  // Systems 1 and 2 are joined already, so opening must fail with code 5 once the ship can move.
  Warp_Point(1, 10, 2, 20);
  Warp_Point(2, 20, 1, 10);
  TShip& Opening = Ship({Opener});
  Opening.Movement_Left = 0;
  Game_Options().Simultaneous_Movement = true;
  // Both reasons apply here, but the lack of movement wins: code 2 hides code 5, and the order
  // waits instead of failing.
  EXPECT_EQ(Stellar_Open_Warp_Point(&Opening, 2, false, 1, 84), 2);
  EXPECT_EQ(Order(Order_Open_Warp_Point, {&Opening}, 2), Stellar_Wait);
  Opening.Movement_Left = 2;
  // This direct call and the order after it each write a failure to the log, which makes the 2
  // entries counted below. The two attempts without movement wrote none.
  EXPECT_EQ(Stellar_Open_Warp_Point(&Opening, 2, false, 1, 84), 5);
  EXPECT_EQ(Order(Order_Open_Warp_Point, {&Opening}, 2), Stellar_Failed);
  // Not interactive in simultaneous play: the failure goes to the owner's log.
  ASSERT_EQ(Log_Of(1).size(), 2u);
  EXPECT_EQ(Log_Of(1)[0], "1|84|Cannot Open Warp Point|Ship " + Opening.Get_Name() +
                              " cannot open a warp point to system Vega because there is already a warp point to that "
                              "system.|1|" +
                              std::to_string(Opening.Id) + "|0|0|36|7|0");
}

TEST_F(StellarManipulation, ComputerPlayersFailQuietlyInTurnBasedPlay) {
  Empires()[1]->Set_Computer_Controlled(true);
  TShip& Opening = Ship({Opener});
  // The destination is the ship's own system, a sure failure. For a computer player it shows
  // neither a box nor a log entry.
  EXPECT_EQ(Order(Order_Open_Warp_Point, {&Opening}, 1), Stellar_Failed);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Texts_Of(1).empty());
}

// --- opening warp points ---------------------------------------------------------------------

TEST_F(StellarManipulation, OpenedWarpPointJoinsTheShipsSectorToTheFacingRim) {
  TShip& Opening = Ship({Opener});
  Ship({}, 2, 2, 0);   // empire 2 sees Vega
  Ship({}, 1, 2, 12);  // so does the owner, who is not told twice
  // The far end belongs in the sector of system 2 chosen to face system 1. The creator is asked
  // for it before the order, so the expected place does not come from the result under test.
  const uint8_t Rim = TSystem_Creator().Choose_Warp_Point_Sector(2, 1);

  EXPECT_EQ(Order(Order_Open_Warp_Point, {&Opening}, 2), Stellar_Done);
  const std::vector<TSpace_Object*> Near = Objects_Of_Type(1, Object_Type_Warp_Point);
  const std::vector<TSpace_Object*> Far = Objects_Of_Type(2, Object_Type_Warp_Point);
  ASSERT_EQ(Near.size(), 1u);
  ASSERT_EQ(Far.size(), 1u);
  // The two ends must point at each other: the near one in sector 84 leads to Rim, and the far one
  // in Rim leads back to 84.
  EXPECT_EQ(Near[0]->Sector, 84);
  EXPECT_EQ(Near[0]->Get_Destination_System(), 2);
  EXPECT_EQ(Near[0]->Get_Destination_Sector(), Rim);
  EXPECT_EQ(Far[0]->Sector, Rim);
  EXPECT_EQ(Far[0]->Get_Destination_System(), 1);
  EXPECT_EQ(Far[0]->Get_Destination_Sector(), 84);
  EXPECT_EQ(Near[0]->Get_Sector_Type_Index(), Warp_Type);  // the usual type, not the odd one
  EXPECT_TRUE(System(1).Has_Warp_Point_To(2));
  EXPECT_TRUE(System(2).Has_Warp_Point_To(1));
  EXPECT_EQ(Opening.Get_Supply(), 90);

  // The owner has ships in both systems but gets just the entry for the origin, which names the
  // empire. Empire 2 sees only Vega, and its text does not tell who opened the warp point. Empire
  // 3 has no ship in either system and hears nothing.
  EXPECT_EQ(Log_Of(1),
            std::vector<std::string>{"1|84|Warp Point Opened|Warp Point Minister: A new warp point has been "
                                     "created at " +
                                     C(84) + " of the Sol system by the Empire 1 Empire, sire.|1|0|1|1|22|4|42"});
  EXPECT_EQ(Log_Of(2), std::vector<std::string>{"2|" + std::to_string(Rim) +
                                                "|Warp Point Opened|Warp Point Minister: A warp point has mysteriously "
                                                "opened at " +
                                                C(Rim) + " of the Vega system, sire.|1|0|1|1|22|4|42"});
  EXPECT_TRUE(Log_Of(3).empty());
}

TEST_F(StellarManipulation, OnlyUnusualWarpTypesGiveADrawnOne) {
  // With the usual type marked as unusual too, no ordinary one remains to be preferred, so the
  // type is drawn and either result is right.
  Sector_Types[Warp_Type].Warp_Point_Details->Unusual = true;
  TShip& Opening = Ship({Opener});
  EXPECT_EQ(Order(Order_Open_Warp_Point, {&Opening}, 2), Stellar_Done);
  ASSERT_EQ(Objects_Of_Type(1, Object_Type_Warp_Point).size(), 1u);
  const uint16_t Type = Objects_Of_Type(1, Object_Type_Warp_Point)[0]->Get_Sector_Type_Index();
  EXPECT_TRUE(Type == Warp_Type || Type == Odd_Warp_Type);
}

TEST_F(StellarManipulation, OpeningFailuresChangeNothing) {
  struct Case {
    const char* Name;
    uint16_t Destination;
    std::function<void(TShip&)> Setup;
    uint8_t Code;
    std::string Text;  // after "Ship <name> " unless it starts with "!"
  };
  const std::string Max = "cannot open a warp point to system ";
  const std::string Ten = " because there are already the maximum of 10 warp points in one of the two systems.";
  // Puts ten warp points into sectors 0 to 9 of one system. They lead to system 4, or to 3 when
  // system 4 itself is filled, so that systems 1 and 2 are not joined and code 5 cannot come
  // before the code for a full system.
  auto Fill = [](uint8_t In) {
    for (uint8_t N = 0; N < 10; ++N) Warp_Point(In, N, In == 4 ? 3 : 4, 0);
  };
  // A system that does not exist is reported as full, with code 6 and an empty name, which leaves
  // two blanks in a row in the text. The supply case has 9 where the opener needs 10.
  const std::vector<Case> Cases = {
      {"no such system", 9, [](TShip&) {}, 6, Max + Ten},
      {"joined already", 2, [](TShip&) { Warp_Point(1, 5, 2, 5); }, 5,
       Max + "Vega because there is already a warp point to that system."},
      {"origin full", 2, [&](TShip&) { Fill(1); }, 6, Max + "Vega" + Ten},
      {"destination full", 2, [&](TShip&) { Fill(2); }, 7, Max + "Vega" + Ten},
      {"same system", 1, [](TShip&) {}, 12, "!A warp point cannot be opened into the same system where it originates."},
      {"origin locked", 2, [](TShip&) { Ship({Warp_Lock}, 2, 1, 3); }, 11,
       "!The Sol system is protected from opening warp points."},
      {"destination locked", 2, [](TShip&) { Ship({Warp_Lock}, 2, 2, 3); }, 10,
       "!The Vega system is protected from opening warp points."},
      {"too far", 3, [](TShip&) {}, 8,
       Max + "Rigel because the distance of 50 light years is greater than the ship's open warp point capability."},
      {"enemies", 2, [](TShip&) { Ship({}, 3, 1, 84); }, 4,
       "cannot execute the device because there are enemies present in the sector."},
      {"cloaked", 2, [](TShip& S) { S.Cloaked = true; }, 9, "cannot perform this action while cloaked. "},
      {"supply", 2, [](TShip& S) { S.Supply = 9; }, 3, "does not have the required supply to power the component."},
  };
  for (const Case& Test : Cases) {
    SCOPED_TRACE(Test.Name);
    Reset_Space_Object_List();
    // Clearing the object list is followed by a refresh of all four systems, so that no case
    // starts with the warp points or locks of the one before.
    for (uint8_t S = 1; S <= 4; ++S) Refresh(S);
    Clear_Logs();
    TShip& Opening = Ship({Opener});
    Test.Setup(Opening);
    Refresh(1);
    const int32_t Supply = Opening.Get_Supply();
    // Counted after the setup, because some cases place warp points of their own: with the origin
    // full the sum is already 10 and must still be 10 afterwards.
    const int32_t Warps = System(1).Get_Warp_Point_Count() + System(2).Get_Warp_Point_Count();
    EXPECT_EQ(Stellar_Open_Warp_Point(&Opening, Test.Destination, false, 1, 84), Test.Code);
    EXPECT_EQ(System(1).Get_Warp_Point_Count() + System(2).Get_Warp_Point_Count(), Warps);
    EXPECT_EQ(Opening.Get_Supply(), Supply);
    // A leading "!" marks a text that stands alone; any other text follows the ship's name.
    const std::string Text = Test.Text[0] == '!' ? Test.Text.substr(1) : "Ship " + Opening.Get_Name() + " " + Test.Text;
    EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Open Warp Point|" + Text});
  }
}

TEST_F(StellarManipulation, ShipWithoutAnOpenerLacksTheComponent) {
  // A storm maker is a manipulation device, so this ship is not skipped as a ship with a girder
  // would be. It is tried and fails for lack of the right component.
  TShip& Other = Ship({Storm_Maker});
  EXPECT_EQ(Order(Order_Open_Warp_Point, {&Other}, 2), Stellar_Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Open Warp Point|Ship " + Other.Get_Name() +
                                                 " does not have the required component."});
  // The same for any manipulation the ship cannot do, once its target is there.
  Clear_Logs();
  EXPECT_EQ(Stellar_Create_Planet(&Other, false, 1, 84), 3);  // no asteroids: that comes first
  Star(1, 0);
  // With asteroids in the ship's sector the handler gets past its test for a target and reaches
  // the one for the component.
  Planet(Asteroids_Medium, 1, 84, "Belt");
  Clear_Logs();
  EXPECT_EQ(Order(Order_Create_Planet, {&Other}), Stellar_Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Create Planet|Ship " + Other.Get_Name() +
                                                 " does not have the required component."});
}

// --- closing warp points ------------------------------------------------------------------------

TEST_F(StellarManipulation, ClosingRemovesBothEndsAndTellsTheFarSide) {
  const uint16_t Near = Warp_Point(1, 84, 2, 20);
  const uint16_t Far = Warp_Point(2, 20, 1, 84);
  // Empire 2 has a ship in each system, so it is told of both ends in different words. The owner
  // has ships only in Sol and gets one text.
  Ship({}, 2, 1, 0);
  Ship({}, 2, 2, 0);
  TShip& Closing = Ship({Closer});
  EXPECT_EQ(Stellar_Close_Warp_Point(&Closing, Near, false, 1, 84), 1);
  EXPECT_FALSE(In_Play(Near));
  EXPECT_FALSE(In_Play(Far));
  EXPECT_FALSE(System(2).Has_Warp_Point_To(1));
  const std::string Closed = "Warp Point Minister: The warp point at " + C(84) +
                             " of the Sol system has been closed by the Empire 1 Empire, sire.";
  EXPECT_EQ(Texts_Of(1), std::vector<std::string>{Closed});
  EXPECT_EQ(Log_Of(2),
            (std::vector<std::string>{"1|84|Warp Point Closed|" + Closed + "|1|0|1|1|22|4|41",
                                      "2|20|Warp Point Closed|Warp Point Minister: The warp point at " + C(20) +
                                          " of the Vega system has mysteriously closed, sire.|1|0|1|1|22|4|41"}));
}

TEST_F(StellarManipulation, ClosingWithoutAPartnerLeavesTheFarSideAlone) {
  const uint16_t Near = Warp_Point(1, 84, 2, 20);
  // The partner must stand in the very sector Near leads to. That is 20 and this one is in 30, so
  // it stays open and nobody in system 2 is told.
  const uint16_t Elsewhere = Warp_Point(2, 30, 1, 84);  // leads back, but from another sector
  Ship({}, 2, 2, 0);
  TShip& Closing = Ship({Closer});
  EXPECT_EQ(Stellar_Close_Warp_Point(&Closing, Near, false, 1, 84), 1);
  EXPECT_FALSE(In_Play(Near));
  EXPECT_TRUE(In_Play(Elsewhere));
  EXPECT_TRUE(Texts_Of(2).empty());
}

TEST_F(StellarManipulation, ClosingFromAnEventIsSilentAndWorded) {
  const uint16_t Near = Warp_Point(1, 84, 2, 20);
  Warp_Point(2, 20, 1, 84);
  Ship({}, 1, 1, 0);
  // Without a ship, and with the event flag set, a failure still gives its code but shows no box.
  EXPECT_EQ(Stellar_Close_Warp_Point(nullptr, Near, true, 1, 83), 3);  // not at that sector
  EXPECT_TRUE(Messages().empty());
  TGeneral_Event_Result Result;
  // An event closes the warp point through the same path. The result carries the id back, and the
  // text names no empire because none did it.
  Execute_Effect(Effect_Warp_Point_Closed, 0, 0, Result, Near, 0, 0);
  EXPECT_FALSE(Result.Failed);
  EXPECT_EQ(Result.Warp_Point_Id, Near);
  EXPECT_FALSE(In_Play(Near));
  EXPECT_EQ(Log_Of(1), std::vector<std::string>{"1|84|Warp Point Closed|Warp Point Minister: The warp point at " +
                                                C(84) + " of the Sol system has closed, sire.|1|0|1|0|22|4|41"});
}

TEST_F(StellarManipulation, ClosingFailures) {
  const uint16_t Near = Warp_Point(1, 84, 2, 20);
  Warp_Point(2, 20, 1, 84);
  TShip& Closing = Ship({Closer});
  TShip& Idle = Ship({Storm_Maker});
  EXPECT_EQ(Stellar_Close_Warp_Point(&Idle, Near, false, 1, 84), 4);
  TShip& Locked = Ship({Warp_Lock}, 2, 2, 5);
  // The lock works from either system but gives a different code: 7 while it is at the far end in
  // Vega, and 8 after the same ship has moved to Sol.
  EXPECT_EQ(Stellar_Close_Warp_Point(&Closing, Near, false, 1, 84), 7);
  Locked.Set_Location(1, 5);
  Refresh(1);
  Refresh(2);
  EXPECT_EQ(Stellar_Close_Warp_Point(&Closing, Near, false, 1, 84), 8);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "Cannot Close Warp Point|Ship " + Idle.Get_Name() + " does not have the required component.",
                "Cannot Close Warp Point|The Vega system is protected from closing warp points.",
                "Cannot Close Warp Point|The Sol system is protected from closing warp points."}));
  EXPECT_TRUE(In_Play(Near));
  // Three attempts failed, and none of them took supply.
  EXPECT_EQ(Closing.Get_Supply(), 100);
}

// --- component use --------------------------------------------------------------------------------

TEST_F(StellarManipulation, SupplyComesFromTheFirstComponentAndTheUsedUpOneIsDestroyed) {
  const uint16_t Near = Warp_Point(1, 84, 2, 20);
  TShip& Closing = Ship({Closer, Closer_Once});
  // Component 1 is the sensor, 2 the closer, 3 the one-shot closer.
  EXPECT_EQ(Get_Component_Supply_Use(&Closing, 91), 10);
  // The supply of the first working component is taken, so 100 falls to 90 and the second one's 30
  // is not added. The one-shot closer is destroyed all the same, although the other device
  // supplied the cost.
  EXPECT_EQ(Stellar_Close_Warp_Point(&Closing, Near, false, 1, 84), 1);
  EXPECT_EQ(Closing.Get_Supply(), 90);
  EXPECT_EQ(Closing.Get_Component_Destroyed_Bit(2), 0);
  EXPECT_NE(Closing.Get_Component_Destroyed_Bit(3), 0);
  // With the first one destroyed the other one's supply counts.
  Closing.Destroy_Component(2);
  // Repairing the one-shot closer makes it the only working one, so the supply use rises from 10
  // to 30.
  Closing.Repair_Component(3);
  EXPECT_EQ(Get_Component_Supply_Use(&Closing, 91), 30);
  // 20 is less than the 30 needed. Supply is taken in full or not at all, so it stays at 20 and
  // never becomes negative.
  Closing.Supply = 20;
  EXPECT_TRUE(Stellar_Supply_Short(Make_Stellar_Actor(&Closing, false, 1, 84), 91));
  Use_Component_Supply(&Closing, 91);  // not enough: nothing taken
  EXPECT_EQ(Closing.Get_Supply(), 20);
  // No ship, or a ship without a component for the asked ability, gives a use of 0.
  EXPECT_EQ(Get_Component_Supply_Use(nullptr, 91), 0);
  EXPECT_EQ(Get_Component_Supply_Use(&Closing, 95), 0);
}

TEST_F(StellarManipulation, NegativeSupplyUseGivesSupply) {
  TShip& Opening = Ship({Gift_Opener});
  // The device's supply use is negative, so an empty ship is not short of supply and ends with 25.
  // It also reaches system 3, which is too far for the plain opener.
  Opening.Supply = 0;
  EXPECT_EQ(Stellar_Open_Warp_Point(&Opening, 3, false, 1, 84), 1);
  EXPECT_EQ(Opening.Get_Supply(), 25);
}

// --- storms ---------------------------------------------------------------------------------------------

TEST_F(StellarManipulation, CreatedStormCarriesOneOfTheEnabledHazards) {
  struct Case {
    int32_t Obscuration, Turbulence, Disruption;
    int32_t Ability;  // 0: none
    int32_t Value;
  };
  // Each row allows at most one hazard by giving only its setting a value above 0. A turbulence
  // limit of 150 must give ability 10 with value 150; with all three at 0 the storm is still
  // created but carries no ability.
  const Case Cases[] = {{0, 0, 0, 0, 0}, {0, 150, 0, 10, 150}, {4, 0, 0, 7, 4}, {0, 0, 99, 9, 99}};
  for (const Case& Test : Cases) {
    SCOPED_TRACE(Test.Ability);
    Reset_Space_Object_List();
    Refresh(1);
    Game_Settings->Created_Storm_Maximum_Obscuration_Level = Test.Obscuration;
    Game_Settings->Created_Storm_Maximum_Turbulence_Damage = Test.Turbulence;
    Game_Settings->Created_Storm_Maximum_Shield_Disruption = Test.Disruption;
    TShip& Maker = Ship({Storm_Maker});
    EXPECT_EQ(Order(Order_Create_Storm, {&Maker}), Stellar_Done);
    const std::vector<TSpace_Object*> Storms = Objects_Of_Type(1, Object_Type_Storm);
    ASSERT_EQ(Storms.size(), 1u);
    EXPECT_EQ(Storms[0]->Sector, 84);
    EXPECT_EQ(Storms[0]->Get_Sector_Type_Index(), Storm_Type);
    const TAbilities_Inherent& Abilities = Storms[0]->Inherent_Abilities;
    // Records count from 1, so this must hold before Record(1) is read.
    ASSERT_EQ(Abilities.Record_Count(), Test.Ability == 0 ? 0 : 1);
    if (Test.Ability != 0) {
      EXPECT_EQ(Abilities.Record(1).Ability_Type, Test.Ability);
      EXPECT_EQ(Abilities.Record(1).Value_1, Test.Value);
    }
    EXPECT_EQ(Maker.Get_Supply(), 90);
  }
}

TEST_F(StellarManipulation, DestroyingAStorm) {
  const uint16_t Storm_Id = Storm(1, 84);
  TShip& Breaker = Ship({Storm_Breaker});
  // The storm is in sector 84 but the call names 83: the id alone is not enough, the place must
  // match too.
  EXPECT_EQ(Stellar_Destroy_Storm(&Breaker, Storm_Id, false, 1, 83), 3);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Destroy Storm|Ship " + Breaker.Get_Name() +
                                                 " cannot destroy the storm because there is no storm at these "
                                                 "coordinates."});
  Breaker.Movement_Left = 0;  // not needed
  EXPECT_EQ(Order(Order_Destroy_Storm, {&Breaker}, Storm_Id), Stellar_Done);
  EXPECT_FALSE(In_Play(Storm_Id));
  EXPECT_EQ(Breaker.Get_Supply(), 90);
  EXPECT_TRUE(Texts_Of(1).empty());
  // From an event.
  const uint16_t Other = Storm(2, 7);
  TGeneral_Event_Result Result;
  Execute_Effect(Effect_Storm_Destroyed, 0, 0, Result, Other, 0, 0);
  EXPECT_FALSE(Result.Failed);
  // The storm's id comes back in Vehicle_Id, unlike a closed warp point, which has a field of its
  // own.
  EXPECT_EQ(Result.Vehicle_Id, Other);
  EXPECT_FALSE(In_Play(Other));
}

TEST_F(StellarManipulation, InteractiveSuccessPlaysAndRedraws) {
  TShip& Maker = Ship({Storm_Maker});
  EXPECT_EQ(Order(Order_Create_Storm, {&Maker}), Stellar_Done);
  std::vector<std::string> Calls(Headless_Interface_Log().Calls.begin(), Headless_Interface_Log().Calls.end());
  EXPECT_EQ(Calls, std::vector<std::string>{"Draw_System_View"});
  // Cleared so that the next check sees only the calls of the second order, which must not redraw
  // because simultaneous play is not interactive.
  Headless_Interface_Log().Clear();
  Game_Options().Simultaneous_Movement = true;
  // Gives the ship movement, so that a lack of it cannot turn this order into a wait.
  Maker.Movement_Left = 1;
  EXPECT_EQ(Order(Order_Create_Storm, {&Maker}), Stellar_Done);
  EXPECT_TRUE(Headless_Interface_Log().Calls.empty());
}

// --- the common tests, handler by handler ----------------------------------------------------------

TEST_F(StellarManipulation, EnemiesCloakAndSupplyCodesAndTexts) {
  using THandler = std::function<uint8_t(TShip&, uint16_t Target)>;
  // One row for each handler: how to place its target, how to run it, and the code and text it
  // gives for enemies, cloaking and short supply.
  struct Case {
    const char* Name;
    uint16_t Component;
    std::function<uint16_t()> Target;  // places the target; its id (0 for none)
    THandler Run;
    const char* Title;
    uint8_t Enemies;  // 1: the handler has no such test
    std::string Enemies_Text;
    uint8_t Cloaked;
    bool Trailing_Blank;
    uint8_t Supply;
  };
  // The handlers word the enemies failure differently, and the texts are compared exactly, so each
  // row names its own wording.
  const std::string Sector = "cannot execute the device because there are enemies present in the sector.";
  const std::string There = "cannot execute the device because there are enemies present at those coordinates.";
  const std::string Present = "cannot execute the device because there are enemies present.";
  auto Star_Here = [] { return Star(1, 84); };
  // Nebulae and black holes are a state of the whole system and not an object, so the target is
  // made by setting the type and there is no id to pass on.
  auto Nebula = [] {
    System(1).Physical_Type = 2;
    return uint16_t{0};
  };
  auto Hole = [] {
    System(1).Physical_Type = 3;
    return uint16_t{0};
  };
  // The codes belong to each handler and cannot be compared between rows: 5 means enemies when
  // creating a storm, short supply when creating a star and cloaking when constructing. Destroying
  // a planet has no test for enemies, so its first code is 1 for success.
  const std::vector<Case> Cases = {
      {"create storm", Storm_Maker, [] { return uint16_t{0}; },
       [](TShip& S, uint16_t) { return Stellar_Create_Storm(&S, false, 1, 84); }, "Cannot Create Storm", 5, Sector, 6,
       true, 4},
      {"destroy storm", Storm_Breaker, [] { return Storm(1, 84); },
       [](TShip& S, uint16_t T) { return Stellar_Destroy_Storm(&S, T, false, 1, 84); }, "Cannot Destroy Storm", 5,
       There, 6, true, 4},
      {"close warp point", Closer, [] { return Warp_Point(1, 84, 2, 20); },
       [](TShip& S, uint16_t T) { return Stellar_Close_Warp_Point(&S, T, false, 1, 84); }, "Cannot Close Warp Point", 5,
       Sector, 6, true, 4},
      {"create planet", Planet_Maker,
       [] {
         // The star and the asteroids give the handler what it needs, so that the condition under
         // test is the one that stops it.
         Star(1, 0);
         return Planet(Asteroids_Medium, 1, 84, "Belt").Id;
       },
       [](TShip& S, uint16_t) { return Stellar_Create_Planet(&S, false, 1, 84); }, "Cannot Create Planet", 5, There, 7,
       true, 4},
      {"destroy planet", Planet_Breaker, [] { return Planet(Rock_Medium, 1, 84, "Rock").Id; },
       [](TShip& S, uint16_t T) { return Stellar_Destroy_Planet(&S, T, false, 1, 84); }, "Cannot Destroy Planet", 1, "",
       8, false, 4},
      {"create star", Star_Maker, [] { return uint16_t{0}; },
       [](TShip& S, uint16_t) { return Stellar_Create_Star(&S, false, 1, 84); }, "Cannot Create Star", 6, There, 7,
       true, 5},
      {"destroy star", Star_Breaker, Star_Here,
       [](TShip& S, uint16_t T) { return Stellar_Destroy_Star(&S, T, false, 1, 84); }, "Cannot Destroy Star", 5,
       Present, 6, false, 4},
      {"create nebulae", Nebula_Maker, Star_Here,
       [](TShip& S, uint16_t T) { return Stellar_Create_Nebulae(&S, T, false, 1, 84); }, "Cannot Create Nebulae", 5,
       Present, 6, false, 4},
      {"destroy nebulae", Nebula_Breaker, Nebula,
       [](TShip& S, uint16_t) { return Stellar_Destroy_Nebulae(&S, false, 1, 84); }, "Cannot Destroy Nebulae", 5,
       Present, 6, false, 4},
      {"create black hole", Hole_Maker, Star_Here,
       [](TShip& S, uint16_t T) { return Stellar_Create_Black_Hole(&S, T, false, 1, 84); }, "Cannot Create Black Hole",
       5, Present, 6, false, 4},
      {"destroy black hole", Hole_Breaker, Hole,
       [](TShip& S, uint16_t) { return Stellar_Destroy_Black_Hole(&S, false, 1, 84); }, "Cannot Destroy Black Hole", 5,
       Present, 6, false, 4},
      {"construct", Sphere_Maker, Star_Here,
       [](TShip& S, uint16_t T) { return Stellar_Construction(&S, T, false, 1, 84, Size_Sphere); }, "Cannot Construct",
       4, "cannot construct because there are enemies present.", 5, false, 3},
  };
  for (const Case& Test : Cases) {
    // Twelve handlers with three conditions make 36 runs. The world is rebuilt for each run, since
    // a success, such as destroying a planet beside enemies, uses up the target.
    for (int Condition = 1; Condition <= 3; ++Condition) {
      SCOPED_TRACE(std::string(Test.Name) + " condition " + std::to_string(Condition));
      Reset_Space_Object_List();
      // The type belongs to the system, so clearing the object list does not undo the nebula or
      // black hole of an earlier row.
      System(1).Physical_Type = 1;
      for (uint8_t S = 1; S <= 4; ++S) Refresh(S);
      Clear_Logs();
      const uint16_t Target = Test.Target();
      TShip& Acting = Ship({Test.Component});
      const std::string N = "Ship " + Acting.Get_Name() + " ";
      std::vector<std::string> Expected;
      uint8_t Code = 0;
      if (Condition == 1) {
        Ship({}, 3, 1, 84);
        Code = Test.Enemies;
        // Where the handler succeeds, the expected list stays empty, so the check at the end also
        // proves that no box appeared.
        if (Code != 1) Expected.push_back(std::string(Test.Title) + "|" + N + Test.Enemies_Text);
      } else if (Condition == 2) {
        Acting.Cloaked = true;
        Code = Test.Cloaked;
        // Some handlers end this text with a blank, and the exact comparison needs it.
        Expected.push_back(std::string(Test.Title) + "|" + N + "cannot perform this action while cloaked." +
                           (Test.Trailing_Blank ? " " : ""));
      } else {
        // One less than the 10 these devices use.
        Acting.Supply = 9;
        Code = Test.Supply;
        Expected.push_back(std::string(Test.Title) + "|" + N +
                           "does not have the required supply to power the component.");
      }
      EXPECT_EQ(Test.Run(Acting, Target), Code);
      EXPECT_EQ(Messages(), Expected);
    }
  }
}
