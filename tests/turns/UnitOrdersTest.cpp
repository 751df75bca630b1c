// Colonising, loading and dropping cargo, recovering units and ruins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/EmpireResearch.h"
#include "foundation/TechAreas.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitLaunching.h"
#include "turns/OrdersWorld.h"
#include "turns/UnitOrders.h"

namespace orders_test {
namespace {

// Runs the colonise, load, drop, launch, recover and ruins orders on a small galaxy built afresh
// for each test. The tests place planets and ships with the world helpers, call one order
// function, then compare its return code with the state left behind: populations, cargo, ships in
// play, log entries and message boxes. Fixtures build on each other: this one adds two designs to
// the base world, and those for ruins and cargo add their own set-up on top. An order works on
// what shares the ship's sector, so the positions given to the helpers decide many results.
class Unit_Orders : public Orders_World {
protected:
  void SetUp() override {
    Orders_World::SetUp();
    Colonizer_Design = Ship_Design(1, "Settler", {Colony_Pod, Cargo_Bay});
    Escort_Design = Ship_Design(1, "Escort");
  }

  // Colonise with the group given and tell what the player saw.
  uint8_t Colonize(std::initializer_list<TSpace_Object*> Members, uint16_t Planet_Id) {
    TSpace_Object_Pointer_List Group;
    Fill(Group, Members);
    const uint8_t Code = Colonize_Order(Group, Planet_Id);
    // The list ends with this call, so its size after the order is kept in the fixture. It shows
    // whether the order took the colony ship out of the group: 2 left of 3 on success, 1 of 1 when
    // refused.
    Left_In_Group = Group.Count();
    return Code;
  }

  uint16_t Colonizer_Design = 0;
  uint16_t Escort_Design = 0;
  int32_t Left_In_Group = 0;
};

TEST_F(Unit_Orders, Colonising_Founds_The_Colony_And_Takes_The_Colony_Ship_Out_Of_Play) {
  Play(TPlay::Turn_Based_Quiet);
  TPlanet& Planet = Planet_At(Rock_Oxygen, 0, 0);
  TShip& Escort_1 = Ship_At(Escort_Design, 1);
  TShip& Settler = Ship_At(Colonizer_Design, 1);
  // The settler stands between two escorts, so the order has to find it inside the group and leave
  // both neighbours alone.
  TShip& Escort_2 = Ship_At(Escort_Design, 1);
  Settler.Get_Cargo()->Get_Population().Add(1, 6);
  // Copied before the order, because the settler leaves play and its reference should not be used
  // afterwards.
  const uint16_t Settler_Id = Settler.Id;
  const int32_t Points_Before = Empire(1).Race_Points;

  EXPECT_EQ(Colonize({&Escort_1, &Settler, &Escort_2}, Planet.Id), Colonize_Done);

  // Stops the test here if no colony was founded, since the next line dereferences the planet's
  // owner record.
  ASSERT_TRUE(Planet.Is_Colonized());
  TPlanet_Owner& Colony = *Planet.Get_Planet_Owner();
  EXPECT_EQ(Colony.Owner, 1);
  EXPECT_EQ(Colony.Population->Get_Total(), 26);  // 20 settlers plus the 6 aboard
  EXPECT_FALSE(Colony.Homeworld);
  EXPECT_FALSE(In_Play(Settler_Id));
  EXPECT_TRUE(In_Play(Escort_1.Id));
  EXPECT_TRUE(In_Play(Escort_2.Id));
  EXPECT_EQ(Left_In_Group, 2);
  EXPECT_EQ(Vehicle_Designs.Get_Design(Colonizer_Design)->Get_Statistics().Removed, 1);
  EXPECT_TRUE(System_List().Get_System(1)->Is_Claimed_By(1));
  EXPECT_EQ(Empire(1).Race_Points, Points_Before + 100);
  // Entries are numbered from 1, so the count must hold before entry 1 is read.
  ASSERT_EQ(Empire(1).Log->Get_Count(), 1);
  const TLog_Entry& Entry = *Empire(1).Log->Get_Entry(1);
  EXPECT_EQ(Entry.Title, "New Colony in Alpha");
  EXPECT_EQ(Entry.Text,
            "Colonization Minister: A new colony has been created on planet Terra in the Alpha system, sire.");
  EXPECT_EQ(Entry.Subject_Id, 1004);  // rock, oxygen
  EXPECT_EQ(Entry.Category, 2);
  EXPECT_EQ(Entry.Group, 7);
}

// With two able ships the one later in the list is spent and the earlier one stays in play, so the
// order of the group decides which ship is lost.
TEST_F(Unit_Orders, The_Later_Of_Two_Colony_Ships_Colonises) {
  TPlanet& Planet = Planet_At(Rock_Oxygen, 0, 0);
  TShip& First = Ship_At(Colonizer_Design, 1);
  TShip& Second = Ship_At(Colonizer_Design, 1);
  const uint16_t First_Id = First.Id;
  const uint16_t Second_Id = Second.Id;
  EXPECT_EQ(Colonize({&First, &Second}, Planet.Id), Colonize_Done);
  EXPECT_TRUE(In_Play(First_Id));
  EXPECT_FALSE(In_Play(Second_Id));
}

// Each case spoils one condition and expects its code and message. The shared checks at the end
// prove that a refusal leaves the ship in play, the group whole and the planet's colony state as
// it was.
TEST_F(Unit_Orders, Colonising_Checks_Everything_Before_Changing_Anything) {
  struct Case {
    const char* Name;
    uint8_t Code;
    const char* Failure;  // "" when the order waits without a word
  };
  // One code can stand for several causes: Colonize_No_Planet covers a missing planet and
  // asteroids, Colonize_No_Colonizer covers cloaking and a wrong or absent pod. The text is what
  // separates them.
  const Case Cases[] = {
      {"no such object", Colonize_No_Planet, "There is no planet here to colonize."},
      {"planet in another sector", Colonize_No_Planet, "There is no planet here to colonize."},
      {"asteroids", Colonize_No_Planet, "This planet cannot be colonized."},
      {"no movement left", Colonize_No_Movement, ""},
      {"already a colony", Colonize_Already_Colonized, "There is already a colony on this planet."},
      {"all cloaked", Colonize_No_Colonizer, "A cloaked ship cannot colonize a planet."},
      {"escort only", Colonize_No_Colonizer, "Unable to colonize a Rock planet."},
      {"home type only", Colonize_No_Colonizer, "Unable to colonize an Ice planet."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Every case needs a fresh world. The framework has already run SetUp once and will run
    // TearDown once at the end, so tearing down first keeps the calls paired.
    TearDown();
    SetUp();
    // In this mode a failure goes to the empire's log, which is where the checks below look for
    // it.
    Play(TPlay::Simultaneous);
    const std::string Name = C.Name;
    // This design carries a colony pod as well, so its refusal comes from the cloak and not from a
    // lack of equipment.
    const uint16_t Cloaked_Design = Ship_Design(1, "Shade", {Colony_Pod, Cloak_Device});
    const uint16_t Ice_Design = Ship_Design(1, "Frost", {Ice_Pod});
    // Ships stand in sector 60 unless told otherwise, so a planet in sector 61 counts as not being
    // here, with the same answer as an unknown id.
    TPlanet& Planet = Name == "asteroids"               ? Planet_At(Asteroid_Field, 0, 0)
                      : Name == "planet in another sector" ? Planet_At(Rock_Oxygen, 0, 0, 1, 61)
                      : Name == "already a colony"         ? Planet_At(Rock_Oxygen, 2, 50)
                      : Name == "home type only"           ? Planet_At(Ice_Methane, 0, 0)
                                                           : Planet_At(Rock_Oxygen, 0, 0);
    const uint16_t Design_Id = Name == "escort only"    ? Escort_Design
                               : Name == "all cloaked"  ? Cloaked_Design
                               : Name == "home type only" ? Ice_Design
                                                          : Colonizer_Design;
    TShip& Ship = Ship_At(Design_Id, 1);
    if (Name == "no movement left") Ship.Clear_Movement();
    if (Name == "all cloaked") Ship.Cloak();
    // The ship has an ice pod and the planet is ice, so the pod fits and it is this option that
    // brings the refusal.
    if (Name == "home type only") Game_Options().Home_Type_Only = true;
    // True in the case that starts with a colony of empire 2, false in the others, so one
    // comparison covers both.
    const bool Had_Colony = Planet.Is_Colonized();

    EXPECT_EQ(Colonize({&Ship}, Name == "no such object" ? 999 : Planet.Id), C.Code);

    EXPECT_TRUE(In_Play(Ship.Id));
    EXPECT_EQ(Left_In_Group, 1);
    EXPECT_EQ(Planet.Is_Colonized(), Had_Colony);
    const std::string Failure = C.Failure;
    if (Failure.empty()) {
      EXPECT_EQ(Log_Of(1), std::vector<std::string>{});
    } else {
      // Log_Of gives each entry as title and text joined by a bar.
      EXPECT_EQ(Log_Of(1), std::vector<std::string>{"Unable to Colonize|Colonization Minister: Our colonizer in system "
                                                     "Alpha failed because: " +
                                                     Failure + ", sire."});
    }
  }
}

// Counterpart of the simultaneous cases above: the same refusal is shown at once as a box, and the
// log stays empty.
TEST_F(Unit_Orders, A_Failed_Colonisation_Shows_A_Box_In_Turn_Based_Play_And_Logs_Nothing) {
  TPlanet& Planet = Planet_At(Rock_Oxygen, 2, 50);
  TShip& Ship = Ship_At(Colonizer_Design, 1);
  EXPECT_EQ(Colonize({&Ship}, Planet.Id), Colonize_Already_Colonized);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Colonize|There is already a colony on this planet."});
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Kind, Message_Kind_Confirmation);
  EXPECT_EQ(Empire(1).Log->Get_Count(), 0);
}

TEST_F(Unit_Orders, Colonists_Beyond_The_Planets_Room_Leave_With_The_Ship) {
  Game_Settings->Automatic_Colonization_Population = 995;  // room for 5 more on a planet of 1000
  TPlanet& Planet = Planet_At(Rock_Oxygen, 0, 0);
  TShip& Settler = Ship_At(Colonizer_Design, 1);
  Settler.Get_Cargo()->Get_Population().Add(1, 8);
  // Taken before the order, as the ship is gone by the time the expected box text is put together.
  const std::string Settler_Name = Settler.Get_Name();
  EXPECT_EQ(Colonize({&Settler}, Planet.Id), Colonize_Done);
  // 995 founders and 5 of the 8 aboard reach the limit of 1000; the other 3 find no place.
  EXPECT_EQ(Planet.Get_Planet_Owner()->Population->Get_Total(), 1000);
  // The second population drop finds no room and says so.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Drop Cargo|No cargo was dropped by ship " + Settler_Name +
                                              " because the location cannot hold anymore cargo."});
}

TEST_F(Unit_Orders, The_Colony_Type_Comes_From_The_Player_Or_The_Computer) {
  TScoped_Interface_Hooks Hooks;
  // The hook stays installed for the second half too, so "Mining Colony" there, instead of
  // "Picked", shows that its answer is not used in quiet play.
  Interface_Hooks().Pick_Colony_Type = [](uint8_t, std::string& Name) {
    Name = "Picked";
    return true;
  };
  {
    TPlanet& Planet = Planet_At(Rock_Oxygen, 0, 0);
    TShip& Settler = Ship_At(Colonizer_Design, 1);
    Colonize({&Settler}, Planet.Id);
    EXPECT_EQ(Planet.Get_Planet_Owner()->Colony_Type, "Picked");
  }
  {
    Play(TPlay::Turn_Based_Quiet);
    // A different sector keeps this landing apart from the colony founded above; the settler has
    // to be placed in sector 70 as well.
    TPlanet& Planet = Planet_At(Rock_Oxygen, 0, 0, 1, 70, "Second");
    TShip& Settler = Ship_At(Colonizer_Design, 1, 1, 70);
    Colonize({&Settler}, Planet.Id);
    // No planet-type rule and no resource need: the computer's pick.
    EXPECT_EQ(Planet.Get_Planet_Owner()->Colony_Type, "Mining Colony");
  }
}

// Adds a planet of empire 1 with 10 people whose own ability list holds ruins, and a short way to
// read empire 1's tech levels.
class Ruins : public Unit_Orders {
protected:
  // Ability 122 is read back through Get_Ancient_Ruins and its value is a number of advances.
  // Ability 123 is read through Get_Ancient_Ruins_Unique and its value names a unique area.
  TPlanet& Ruined(uint16_t Ability, int32_t Value) {
    TPlanet& Planet = Planet_At(Rock_Oxygen, 1, 10);
    Planet.Inherent_Abilities.Add_Ability(Ability, "Ruins", Value, 0);
    return Planet;
  }
  static uint16_t Level(int32_t Area) { return Empire(1).Research->Get_Tech_Level(Area); }
};

// Three advances are on offer, but Physics takes two, from 3 to 5, and Lasers is already full. The
// third is dropped, and the ruins are still used up, so they read 0 afterwards.
TEST_F(Ruins, Advances_Stop_When_The_Only_Researchable_Area_Is_Finished) {
  Empire(1).Research->Set_Tech_Level(1, 3);  // Physics, maximum 5
  Empire(1).Research->Set_Tech_Level(2, 3);  // Lasers, at its maximum
  TPlanet& Planet = Ruined(122, 3);
  Discover_Ruins(1, Planet, 1, 60);
  EXPECT_EQ(Level(1), 5);
  EXPECT_EQ(Level(2), 3);
  EXPECT_EQ(Planet.Get_Abilities()->Get_Ancient_Ruins(), 0);
  ASSERT_GE(Empire(1).Log->Get_Count(), 1);
  EXPECT_EQ(Empire(1).Log->Get_Entry(1)->Title, "Ruins Discovered");
  EXPECT_EQ(Empire(1).Log->Get_Entry(1)->Text,
            "Colonization Minister: Our new colony has discovered advanced technology from the ruins on planet Terra, "
            "sire.");
}

TEST_F(Ruins, Unique_Ruins_Open_Their_Area) {
  TPlanet& Planet = Ruined(123, 9);
  Discover_Ruins(1, Planet, 1, 60);
  EXPECT_EQ(Level(4), 1);  // the area of unique area 9
  // Unique ruins grant no ordinary advance along with their own area.
  EXPECT_EQ(Level(1), 0);
  EXPECT_EQ(Planet.Get_Abilities()->Get_Ancient_Ruins_Unique(), 0);
}

TEST_F(Ruins, A_Planet_Without_Ruins_Tells_Nothing) {
  TPlanet& Planet = Planet_At(Rock_Oxygen, 1, 10);
  Discover_Ruins(1, Planet, 1, 60);
  EXPECT_EQ(Empire(1).Log->Get_Count(), 0);
}

class Cargo_Orders : public Unit_Orders {
protected:
  // The base set-up must run first, because the new design is added to the world it builds. Quiet
  // play is the default here, so a test that wants boxes has to switch mode itself.
  void SetUp() override {
    Unit_Orders::SetUp();
    Play(TPlay::Turn_Based_Quiet);
    Freighter_Design = Ship_Design(1, "Hauler", {Cargo_Bay});
  }
  uint16_t Freighter_Design = 0;
};

TEST_F(Cargo_Orders, Loading_People_Leaves_One_Behind_And_Stops_When_Full) {
  TPlanet& Tiny = Planet_At(Rock_Oxygen, 1, 1);
  TShip& Ship = Ship_At(Freighter_Design, 1);
  // A colony keeps its last person, so a planet with 1 has none to give and the answer is
  // Load_Nothing, although the hold is empty.
  EXPECT_EQ(Load_Object_Cargo(Ship, Cargo_Kind_Population), Load_Nothing);
  EXPECT_EQ(Tiny.Get_Planet_Owner()->Population->Get_Total(), 1);

  // Added after the first load, so that one met Tiny alone. Tiny is still in the sector now and
  // does not spoil the result.
  TPlanet& Big = Planet_At(Rock_Oxygen, 1, 500, 1, 60, "Big");
  EXPECT_EQ(Load_Object_Cargo(Ship, Cargo_Kind_Population), Load_Done);
  EXPECT_EQ(Ship.Get_Cargo()->Get_Population().Get_Total(), 10);  // 50 kT at 5 kT a person
  EXPECT_EQ(Big.Get_Planet_Owner()->Population->Get_Total(), 490);
  // A full hold is reported as such even though 490 people are still there to take.
  EXPECT_EQ(Load_Object_Cargo(Ship, Cargo_Kind_Population), Load_No_Room);
}

// Rich gives 3 of its 4 and Poor gives none. The hold has room for 10, so loading goes on to Poor,
// and its empty answer must not replace Load_Done.
TEST_F(Cargo_Orders, Something_Loaded_Stays_Loaded_When_A_Later_Planet_Gives_Nothing) {
  TPlanet& Rich = Planet_At(Rock_Oxygen, 1, 4, 1, 60, "Rich");
  TPlanet& Poor = Planet_At(Rock_Oxygen, 1, 1, 1, 60, "Poor");
  TShip& Ship = Ship_At(Freighter_Design, 1);
  EXPECT_EQ(Load_Object_Cargo(Ship, Cargo_Kind_Population), Load_Done);
  EXPECT_EQ(Ship.Get_Cargo()->Get_Population().Get_Total(), 3);
  EXPECT_EQ(Rich.Get_Planet_Owner()->Population->Get_Total(), 1);
  EXPECT_EQ(Poor.Get_Planet_Owner()->Population->Get_Total(), 1);
}

TEST_F(Cargo_Orders, Loading_Without_Room_Shows_Its_Box_Only_With_The_Show_Flag) {
  Play(TPlay::Shown);
  // Plenty of people are at hand, so the refusal can be put down to the ship.
  Planet_At(Rock_Oxygen, 1, 500);
  TShip& Ship = Ship_At(Escort_Design, 1);  // no cargo bay
  EXPECT_EQ(Load_Object_Cargo(Ship, Cargo_Kind_Population), Load_No_Room);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Load Cargo|No cargo was loaded by ship " + Ship.Get_Name() +
                                              " because it cannot contain any more cargo."});
  EXPECT_EQ(Current_System, 1);
}

TEST_F(Cargo_Orders, Drop_Codes) {
  struct Case {
    const char* Name;
    uint8_t Code;
  };
  const Case Cases[] = {
      {"into own colony", Drop_Done},          {"nothing aboard", Drop_Nothing_Aboard},
      {"target elsewhere", Drop_Elsewhere},    {"foreign planet, no base", Drop_Elsewhere},
      {"own colony full", Drop_No_Room},       {"into own base", Drop_Done},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    const std::string Name = C.Name;
    const uint16_t Design_Id = Ship_Design(1, "Hauler", {Cargo_Bay});
    TShip& Ship = Ship_At(Design_Id, 1);
    if (Name != "nothing aboard") Ship.Get_Cargo()->Get_Population().Add(1, 5);
    // Target 0 names no target and leaves the order to look through the sector; any other value is
    // the id of one planet or base.
    uint16_t Target = 0;
    if (Name == "into own colony" || Name == "nothing aboard") Planet_At(Rock_Oxygen, 1, 100);
    if (Name == "own colony full") Planet_At(Rock_Oxygen, 1, 1000);
    // A planet of another empire is no place to drop people, so the answer is Drop_Elsewhere and
    // not Drop_No_Room.
    if (Name == "foreign planet, no base") Planet_At(Rock_Oxygen, 2, 100);
    if (Name == "target elsewhere") Target = Planet_At(Rock_Oxygen, 1, 100, 1, 61).Id;
    if (Name == "into own base") Target = Yard_At(1).Id;

    EXPECT_EQ(Drop_Object_Cargo(Ship, Cargo_Kind_Population, Target), C.Code);
    const int32_t Left = Ship.Get_Cargo()->Get_Population().Get_Total();
    // The condition covers both ways to end with 0: a completed drop, or a hold that was empty
    // from the start. Each refusal must leave all 5 aboard.
    EXPECT_EQ(Left, C.Code == Drop_Done || Name == "nothing aboard" ? 0 : 5);
  }
}

// The colony comes before the bases: of 8 people 3 bring it from 997 to 1000, and the remaining 5
// go to the yard, which empties the ship.
TEST_F(Cargo_Orders, Dropping_Without_A_Target_Fills_The_Colony_Then_The_Bases) {
  TPlanet& Planet = Planet_At(Rock_Oxygen, 1, 997);  // room for 3
  TShip& Base = Yard_At(1);
  TShip& Ship = Ship_At(Freighter_Design, 1);
  Ship.Get_Cargo()->Get_Population().Add(1, 8);
  EXPECT_EQ(Drop_Object_Cargo(Ship, Cargo_Kind_Population, 0), Drop_Done);
  EXPECT_EQ(Planet.Get_Planet_Owner()->Population->Get_Total(), 1000);
  EXPECT_EQ(Base.Get_Cargo()->Get_Population().Get_Total(), 5);
  EXPECT_EQ(Ship.Get_Cargo()->Get_Population().Get_Total(), 0);
}

// A colony that drops people hands on its own population, keeping one
// person, once its cargo holds some.
TEST_F(Cargo_Orders, A_Colony_Hands_On_Its_Own_People) {
  TPlanet& From = Planet_At(Rock_Oxygen, 1, 100, 1, 60, "From");
  TPlanet& To = Planet_At(Rock_Oxygen, 1, 950, 1, 60, "To");
  TShip& Ship = Ship_At(Freighter_Design, 1);
  // One person in the colony's cargo is what makes the drop possible; the people moved come out of
  // the population.
  From.Get_Cargo()->Get_Population().Add(1, 1);

  EXPECT_EQ(Drop_Object_Cargo(From, Cargo_Kind_Population, To.Id), Drop_Done);
  // To has room for 50, so From falls from 100 to 50. The ship then takes 10, its full hold, which
  // leaves 40.
  EXPECT_EQ(To.Get_Planet_Owner()->Population->Get_Total(), 1000);
  EXPECT_EQ(From.Get_Planet_Owner()->Population->Get_Total(), 50);

  EXPECT_EQ(Drop_Object_Cargo(From, Cargo_Kind_Population, Ship.Id), Drop_Done);
  EXPECT_EQ(Ship.Get_Cargo()->Get_Population().Get_Total(), 10);
  EXPECT_EQ(From.Get_Planet_Owner()->Population->Get_Total(), 40);
  // The person put in the cargo at the start is still there after both drops.
  EXPECT_EQ(From.Get_Cargo()->Get_Population().Get_Total(), 1);
}

TEST_F(Cargo_Orders, The_Group_Handler_Answers_For_Its_Last_Member) {
  Planet_At(Rock_Oxygen, 1, 500);
  TShip& Full = Ship_At(Freighter_Design, 1);
  TShip& Empty = Ship_At(Freighter_Design, 1);
  Full.Get_Cargo()->Get_Population().Add(1, 10);
  TSpace_Object_Pointer_List Group;
  // Full goes last on purpose: its Load_No_Room is the answer for the group, although Empty,
  // handled as well, takes on 10 people.
  Fill(Group, {&Empty, &Full});
  EXPECT_EQ(Load_Order(Group, Cargo_Kind_Population), Load_No_Room);
  EXPECT_EQ(Empty.Get_Cargo()->Get_Population().Get_Total(), 10);
  Group.Clear();
  // With no member to answer, the result is 0.
  EXPECT_EQ(Load_Order(Group, Cargo_Kind_Population), 0);
}

// Finding nothing to recover counts as success, whereas launching with nothing aboard fails.
TEST_F(Cargo_Orders, Recovering_With_No_Group_In_The_Sector_Succeeds_Doing_Nothing) {
  TShip& Carrier = Ship_At(Freighter_Design, 1);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Carrier});
  EXPECT_EQ(Recover_Order(Group, Cargo_Kind_Fighters), Units_Done);
  EXPECT_EQ(Carrier.Get_Cargo()->Get_Used_Space(), 0);
}

TEST_F(Cargo_Orders, Satellites_Launched_Into_Space_Come_Back_Aboard) {
  // The launch needs these records, and they are freed at the end of the test. The checks in
  // between are EXPECTs, which do not leave the test early, so the release is reached.
  Create_Launch_Records();
  Game_Options().Max_Units_Per_Player = 1000;
  // Ids under which this test registers its own hull and component; the designs below refer to
  // them, so both must be registered first.
  enum : uint16_t { Satellite_Hull = 3, Satellite_Bay = 16 };
  Ship_Rules::Hull(Satellite_Hull, "Sat Hull", Vehicle_Type_Satellite, 0, 5, {});
  Ship_Rules::Component(Satellite_Bay, "Sat Bay", 31, 0, {{102, 0, 5}});
  const uint16_t Eye = Design_Of(1, "Eye", Satellite_Hull, {});
  TShip& Carrier = Ship_At(Ship_Design(1, "Tender", {Cargo_Bay, Satellite_Bay}), 1);
  Carrier.Get_Cargo()->Add_Units(Eye, 3);
  TSpace_Object_Pointer_List Group;
  Fill(Group, {&Carrier});

  EXPECT_EQ(Launch_Order(Group, Cargo_Kind_Satellites), Units_Done);
  EXPECT_EQ(Carrier.Get_Cargo()->Get_Amount_Of_Kind(Cargo_Kind_Satellites), 0);
  TWordList Ids;
  // The system is updated before its sector is read, so that the new group is among the objects
  // counted.
  System_List().Get_System(1)->Update();
  System_List().Get_System(1)->Get_Objects_In_Sector(60, Ids);
  int32_t Groups = 0;
  // The sector also holds the carrier, so objects are filtered by type. The list counts from 1,
  // hence the inclusive upper bound.
  for (int32_t N = 1; N <= Ids.Count(); ++N)
    Groups += Space_Object_List().Get_Object(Ids.Get(N))->Get_Object_Type() == Object_Type_Satellite_Group ? 1 : 0;
  // The three satellites launched together form one group, not three.
  EXPECT_EQ(Groups, 1);
  EXPECT_EQ(Launch_Order(Group, Cargo_Kind_Satellites), Units_Failed);  // nothing left to launch

  // The same group list serves all three orders, and the hold emptied by the launch gets all 3
  // satellites back.
  EXPECT_EQ(Recover_Order(Group, Cargo_Kind_Satellites), Units_Done);
  EXPECT_EQ(Carrier.Get_Cargo()->Get_Amount_Of_Kind(Cargo_Kind_Satellites), 3);
  Free_Launch_Records();
}

// Calls the launch for a single object, without a group, and expects the same failure as the group
// order gives for an empty hold.
TEST_F(Cargo_Orders, Launching_From_An_Empty_Hold_Fails) {
  TShip& Carrier = Ship_At(Freighter_Design, 1);
  EXPECT_EQ(Launch_Object_Units(Carrier, Cargo_Kind_Fighters), Units_Failed);
}

}  // namespace
}  // namespace orders_test
