/*
 * Checks what space objects have in common: creation by type code, the answers of the base class,
 * copying, who can see an object, which empire record its owner number leads to, and remote
 * mining. Most tests set the fields of a probe object and compare its answers with expected
 * values. Visibility and mining also depend on tables kept by each star system, so sensors,
 * clouds, planets and miners have to be registered and their system refreshed before a question is
 * asked. Game options and the owner lookup are shared state that tests change along the way.
 */
#include <gtest/gtest.h>

#include "galaxy/GalaxyTestWorld.h"

using namespace galaxy_test;

namespace {

// Gives the tests of creation, base answers and ownership a galaxy of their own, with nothing
// added to it.
class Space_Object_Base : public Galaxy_World {};

// --- factory and free functions ----------------------------------------------------------------

TEST_F(Space_Object_Base, FactoryMakesAllTenTypesAndNothingElse) {
  for (uint8_t Code = 1; Code <= 10; ++Code) {
    std::unique_ptr<TSpace_Object> Object = Create_Space_Object(Code);
    ASSERT_NE(Object, nullptr) << int(Code);
    // The type code passed to the factory is the one the object reports, and its id stays 0
    // because it has not been registered.
    EXPECT_EQ(Object->Get_Object_Type(), Code);
    EXPECT_EQ(Object->Id, 0);
    // A new planet has conditions 1.0: only a cleared one counts as unused.
    EXPECT_EQ(Object->Is_Unused(), Code != 4) << int(Code);
    EXPECT_FALSE(Object->Changed);
  }
  EXPECT_NE(dynamic_cast<TPlanet*>(Create_Space_Object(4).get()), nullptr);
  EXPECT_NE(dynamic_cast<TShip*>(Create_Space_Object(5).get()), nullptr);
  // Code 5 is checked against TShip and its base TShipBase, since callers may rely on either type.
  EXPECT_NE(dynamic_cast<TShipBase*>(Create_Space_Object(5).get()), nullptr);
  EXPECT_NE(dynamic_cast<TMine_Field*>(Create_Space_Object(7).get()), nullptr);
  EXPECT_NE(dynamic_cast<TSatellite_Group*>(Create_Space_Object(8).get()), nullptr);
  EXPECT_NE(dynamic_cast<TFighter_Group*>(Create_Space_Object(9).get()), nullptr);
  EXPECT_NE(dynamic_cast<TUnitGroupBase*>(Create_Space_Object(10).get()), nullptr);
  // Codes outside 1 to 10 give a null pointer and no exception, so a caller must test the result.
  for (uint8_t Code : {0, 11, 12, 13, 200, 255}) EXPECT_EQ(Create_Space_Object(Code), nullptr) << int(Code);
  // Registration is stricter than creation: a code just below or just above the range 1 to 10
  // throws.
  EXPECT_THROW(Register_Space_Object_Class(0, &Make_Probe<0>), Exception);
  EXPECT_THROW(Register_Space_Object_Class(11, &Make_Probe<11>), Exception);
}

TEST(Space_Object_Functions, ObjectTypeForVehicleType) {
  // Indexed by vehicle type: types 1 and 2 both become object type 5, type 3 becomes 9, and types
  // without an object class give 0.
  const uint8_t Expected[] = {0, 5, 5, 9, 8, 7, 0, 10, 0, 0};
  for (uint8_t Vehicle_Type = 0; Vehicle_Type <= 9; ++Vehicle_Type)
    EXPECT_EQ(Get_Object_Type_For_Vehicle_Type(Vehicle_Type), Expected[Vehicle_Type]) << int(Vehicle_Type);
  // A value far past the table also has to give 0, not read beyond its end.
  EXPECT_EQ(Get_Object_Type_For_Vehicle_Type(255), 0);
}

TEST(Space_Object_Functions, MapFeaturesAreTheStellarKindsPlanetsAndType11) {
  for (uint8_t Code = 0; Code <= 12; ++Code) {
    // A probe can carry any code, including 0, 11 and 12, for which the factory makes no object.
    const TProbe Probe(Code);
    const bool Expected = Code == 1 || Code == 2 || Code == 3 || Code == 4 || Code == 6 || Code == 11;
    EXPECT_EQ(Is_Map_Feature(Probe), Expected) << int(Code);
  }
}

// --- base answers --------------------------------------------------------------------------------------

// An object that overrides only what every class must.
class TBare_Object : public TSpace_Object {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return ""; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TBare_Object>(); }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override { Assign_Place(Source, New_Id); }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

TEST_F(Space_Object_Base, BaseAnswersOfAnObjectThatOverridesNothing) {
  TBare_Object Ship;
  EXPECT_EQ(Ship.Get_Inherent_Abilities(), &Ship.Inherent_Abilities);
  // The ability list points back to the object that holds it, which matters again when objects are
  // copied.
  EXPECT_EQ(Ship.Inherent_Abilities.Get_Owner(), &Ship);
  EXPECT_EQ(Ship.Get_Abilities(), nullptr);
  EXPECT_EQ(Ship.Get_Orders(), nullptr);
  EXPECT_EQ(Ship.Get_Owner(), 0);
  EXPECT_EQ(Ship.Get_Name(), "");
  EXPECT_EQ(Ship.Get_Supply_Text(), "Never");
  // Concealment is 1 for any kind asked, with or without the flag, while detection is 0: a plain
  // object hides nothing and senses nothing.
  EXPECT_EQ(Ship.Get_Concealment(1, false), 1);
  EXPECT_EQ(Ship.Get_Concealment(5, true), 1);
  EXPECT_EQ(Ship.Get_Detection(1), 0);
  EXPECT_TRUE(Ship.Has_Target_Component_Kind(3));
  EXPECT_TRUE(Ship.Is_Weapon_Destroyed(1));
  EXPECT_TRUE(Ship.Uses_Sector_Concealment());
  EXPECT_TRUE(Ship.Is_Present());
  EXPECT_FALSE(Ship.Can_Take_Orders());
  EXPECT_FALSE(Ship.Has_Concealment());
  EXPECT_EQ(Ship.Get_Experience(), 0.0);
  EXPECT_EQ(Ship.Get_Construction_Rate(), (TResource_Amounts{0, 0, 0}));
  // Starting from 7 shows that the call writes both outputs, even when there is no cargo room to
  // report.
  int32_t Units = 7, Remainder = 7;
  Ship.Get_Free_Cargo_Units(Units, Remainder);
  EXPECT_EQ(Units, 0);
  EXPECT_EQ(Remainder, 0);
  int32_t Carried = 9;
  EXPECT_FALSE(Ship.Take_Damage(1, 100, nullptr, false, Carried, 0, 0));
  // The amounts start at 1 to show that an object unable to mine resets the result to 0 instead of
  // leaving old values in it.
  TResource_Amounts Mined{1, 1, 1};
  Ship.Mine_Remote_Resources(true, Mined);
  EXPECT_EQ(Mined, (TResource_Amounts{0, 0, 0}));
}

TEST_F(Space_Object_Base, LocationAndUnusedRule) {
  TBare_Object Ship;
  EXPECT_TRUE(Ship.Is_Unused());
  // An object is unused only when system and sector are both 0. Here sector 5 alone is enough to
  // make it used, and below system 4 alone is.
  Ship.Set_Location(0, 5);
  EXPECT_FALSE(Ship.Is_Unused());
  Ship.Set_Location(4, 0);
  EXPECT_FALSE(Ship.Is_Unused());
  EXPECT_TRUE(Ship.Is_In_System(4));
  EXPECT_FALSE(Ship.Is_In_System(3));
  EXPECT_TRUE(Ship.Is_At(4, 0));
  EXPECT_FALSE(Ship.Is_At(4, 1));
  uint8_t System = 0, Sector = 0;
  Ship.Set_Location(4, 77);
  Ship.Set_Previous_Location(1, 1);  // the base keeps no previous location
  // With no previous location stored, the base answers with the current one, 4 and 77, not the 1
  // and 1 just passed in.
  Ship.Get_Previous_Location(System, Sector);
  EXPECT_EQ(System, 4);
  EXPECT_EQ(Sector, 77);
  Ship.Changed = true;
  Ship.Clear();
  EXPECT_TRUE(Ship.Is_Unused());
  EXPECT_TRUE(Ship.Changed);  // the base clears the location only
}

TEST_F(Space_Object_Base, AssignTakesTheNewIdAndRefusesAnotherClass) {
  TPlanet Source;
  Source.Id = 9;
  Source.Set_Location(2, 30);
  Source.Changed = true;
  Source.Inherent_Abilities.Add_Ability(62, "Yard", 1, 2);
  TPlanet Copy;
  Copy.Assign(Source, 4);
  // The id comes from the second argument, so the copy gets 4 and not the source's 9, while place,
  // Changed flag and abilities come from the source.
  EXPECT_EQ(Copy.Id, 4);
  EXPECT_TRUE(Copy.Is_At(2, 30));
  EXPECT_TRUE(Copy.Changed);
  ASSERT_EQ(Copy.Inherent_Abilities.Get_Count(), 1);
  EXPECT_EQ(Copy.Inherent_Abilities.Record(1).Description, "Yard");
  // The copied ability list must belong to the copy. If it kept the source as owner, it would
  // point to an object that may be destroyed first.
  EXPECT_EQ(Copy.Inherent_Abilities.Get_Owner(), &Copy);

  TShip Ship;
  // The argument is only known as a TSpace_Object at compile time, so a class mismatch shows up at
  // run time, as an exception.
  EXPECT_THROW(Copy.Assign(Ship, 1), Exception);
  TMine_Field Mines;
  TDrone_Group Drones;
  EXPECT_THROW(Mines.Assign(Drones, 1), Exception);
  Drones.Set_Location(3, 3);
  TDrone_Group Other;
  Other.Assign(Drones, 12);
  EXPECT_EQ(Other.Id, 12);
  EXPECT_TRUE(Other.Is_At(3, 3));
}

// --- visibility ----------------------------------------------------------------------------------------------

class Space_Object_Visibility : public Galaxy_World {
protected:
  void SetUp() override {
    Galaxy_World::SetUp();
    Set_Explored(true);
  }
  // Every system explored, or none, by every empire.
  static void Set_Explored(bool Explored) {
    // Systems and empires are both counted from 1, with the last one included.
    for (int32_t S = 1; S <= System_List().Count(); ++S)
      for (uint8_t E = 1; E <= Max_Empires; ++E) System_List().Get_System(S)->Set_Explored_By(E, Explored);
  }
  // System 1 holds only empire 2's sensors of these levels (none when all
  // are 0) and an obscuration of the level in sector 40 (none for 0).
  static void Set_Levels(const TSensor_Levels& Detection, uint8_t Obscuration) {
    // Emptying the registry first keeps the sensors and clouds of an earlier case from leaking
    // into this one.
    Reset_Space_Object_List();
    if (Detection != TSensor_Levels{}) {
      TSensor_Probe Eye;
      Eye.Owner = 2;
      Eye.Levels = Detection;
      // The sensors stand in sector 100 and the object under test in sector 40, so detection works
      // across the system, while the cloud below has to share the object's sector.
      Eye.Set_Location(1, 100);
      Space_Object_List().Add_Object(Eye, true);
    }
    if (Obscuration > 0) {
      TSensor_Probe Cloud;
      Cloud.Set_Obscuration(Obscuration);
      Cloud.Set_Location(1, 40);
      Space_Object_List().Add_Object(Cloud, true);
    }
    // The system's tables are rebuilt from the registered objects, so this has to come after both
    // additions.
    System_List().Get_System(1)->Update();
  }
};

TEST_F(Space_Object_Visibility, VisibilityAndDetectionRules) {
  // One row of the rule table. Visible and Detected are separate answers: an own object in an
  // unexplored system is detected but not visible.
  struct Case {
    const char* Name;
    bool Omnipresent, Explored;
    uint8_t Owner, Viewer, System;
    TSensor_Levels Detection;
    uint8_t Obscuration;  // every kind; a system always obscures at least 1
    // Indexed by sensor kind, with entry 0 playing no part: in the row where every kind is beaten
    // it is 1, and the object still goes undetected.
    uint8_t Concealment[6];
    // Whether the obscuration of the object's sector counts towards its concealment when
    // visibility is judged.
    bool Uses_Sector;
    bool Visible, Detected;
  };
  // One kind is enough if its sensor level reaches the concealment: level 4 against 4 in kind 3
  // detects, while levels one short in every kind do not. A cloud of 3 lifts concealment 1 to 3,
  // which beats level 2. Concealment 1 counts as detected even without sensors, but is visible
  // then only with the omnipresent view.
  const Case Cases[] = {
      {"own object in an unexplored system", false, false, 2, 2, 1, {}, 0, {1, 1, 1, 1, 1, 1}, true, false, true},
      {"own object in an explored system", false, true, 2, 2, 1, {}, 0, {1, 9, 9, 9, 9, 9}, true, true, true},
      {"concealment 1, no sensors", false, true, 3, 2, 1, {}, 0, {1, 1, 1, 1, 1, 1}, true, false, true},
      {"concealment 1, kind 1 level 1", false, true, 3, 2, 1, {0, 1}, 0, {1, 1, 1, 1, 1, 1}, true, true, true},
      {"obscuration raises concealment", false, true, 3, 2, 1, {0, 2}, 3, {1, 1, 1, 1, 1, 1}, true, false, false},
      {"obscuration ignored", false, true, 3, 2, 1, {0, 2}, 3, {1, 1, 1, 1, 1, 1}, false, true, true},
      {"a later kind decides", false, true, 3, 2, 1, {0, 0, 0, 4}, 0, {1, 5, 5, 4, 5, 5}, true, true, true},
      {"every kind beaten", false, true, 3, 2, 1, {0, 4, 4, 3, 4, 4}, 0, {1, 5, 5, 4, 5, 5}, true, false, false},
      {"not placed", false, true, 3, 2, 0, {0, 9, 9, 9, 9, 9}, 0, {1, 1, 1, 1, 1, 1}, true, false, false},
      {"viewer 0 sees everything", false, false, 3, 0, 0, {}, 9, {1, 9, 9, 9, 9, 9}, true, true, true},
      {"omnipresent: unexplored but detected", true, false, 3, 2, 1, {}, 0, {1, 1, 1, 1, 1, 1}, true, true, true},
      {"omnipresent: still needs detection", true, false, 3, 2, 1, {}, 3, {1, 1, 1, 1, 1, 1}, true, false, false},
  };
  for (const Case& C : Cases) {
    Game_Options().Omnipresent_View = C.Omnipresent;
    Set_Explored(C.Explored);
    Set_Levels(C.Detection, C.Obscuration);
    // The object itself is never registered; it reads the system's tables through its location
    // alone.
    TProbe Object;
    Object.Owner = C.Owner;
    Object.Set_Location(C.System, 40);
    for (int K = 0; K <= 5; ++K) Object.Concealment[K] = C.Concealment[K];
    Object.Visible_Concealment_From_Sector = C.Uses_Sector;
    EXPECT_EQ(Object.Is_Visible_To(C.Viewer), C.Visible) << C.Name;
    EXPECT_EQ(Object.Is_Detected_By(C.Viewer), C.Detected) << C.Name;
  }
}

TEST_F(Space_Object_Visibility, ConcealmentAboveOneInSomeKindIsConcealment) {
  TProbe Object;
  EXPECT_FALSE(Object.Has_Concealment());
  // 1 is the ordinary level and does not count, so 2 in a single kind is the smallest value that
  // does.
  Object.Concealment[4] = 2;
  EXPECT_TRUE(Object.Has_Concealment());
}

TEST_F(Space_Object_Base, OwnerEmpireComesFromTheLookupOrTheEmpireArray) {
  TProbe Object;
  EXPECT_EQ(Object.Get_Owner_Empire(), nullptr);
  Object.Owner = 2;
  EXPECT_EQ(Object.Get_Owner_Empire(), Empires()[2]);
  TEmpire Simulated;
  uint8_t Asked = 0;
  // An installed lookup takes precedence over the empire array. The function refers to local
  // variables, so it has to be cleared before they go out of scope.
  Space_Object_List().Set_Owner_Lookup([&](uint8_t Owner) {
    Asked = Owner;
    return &Simulated;
  });
  EXPECT_EQ(Object.Get_Owner_Empire(), &Simulated);
  EXPECT_EQ(Asked, 2);
  TOwner_Lookup Current;
  Space_Object_List().Get_Owner_Lookup(Current);
  EXPECT_TRUE(static_cast<bool>(Current));
  Space_Object_List().Clear_Owner_Lookup();
  EXPECT_EQ(Object.Get_Owner_Empire(), Empires()[2]);
  // An owner number without an empire record gives nullptr, as owner 0 does, so callers have to
  // check.
  Object.Owner = 9;  // no record
  EXPECT_EQ(Object.Get_Owner_Empire(), nullptr);
}

// --- remote mining -----------------------------------------------------------------------------------------------

class Space_Object_Mining : public Galaxy_World {
protected:
  // Mining reads the systems' tables: each addition refreshes its system.
  static uint16_t Add(TProbe& Probe, uint8_t System, uint8_t Sector) {
    Probe.Set_Location(System, Sector);
    return Space_Object_List().Add_Object(Probe);
  }
  // A drone-like miner of empire 1 with generation 10 in every resource.
  static void Miner(TProbe& M) {
    M.Type = Object_Type_Drone_Group;
    M.Owner = 1;
    M.Has_Own_Abilities = true;
    M.Abilities.Add_Ability(103, "Remote mining", 10, 0);
    // Resources are numbered 1 to 3 here, and the first entry of a yield belongs to resource 1.
    for (int R = 1; R <= 3; ++R) M.Remote_Generation[R] = 10;
  }
  // Uncolonized defaults to true because only such planets can be mined.
  static void Planet(TProbe& P, int32_t Minerals, int32_t Organics, int32_t Radioactives, bool Uncolonized = true) {
    P.Type = Object_Type_Planet;
    P.Name = "Rock";
    P.Uncolonized = Uncolonized;
    P.Resource_Values[1] = Minerals;
    P.Resource_Values[2] = Organics;
    P.Resource_Values[3] = Radioactives;
  }
};

TEST_F(Space_Object_Mining, PercentValuesYieldRoundedSharesAndDropByOne) {
  TProbe Rock;
  Planet(Rock, 25, 35, 0);
  const uint16_t Rock_Id = Add(Rock, 2, 50);
  TProbe M;
  Miner(M);
  const uint16_t Miner_Id = Add(M, 2, 50);
  TResource_Amounts Yield{};
  // With false the call only works out the yield: the planet keeps its 25 and no supply is used.
  Probe_At(Miner_Id).Mine_Remote_Resources(false, Yield);
  EXPECT_EQ(Yield, (TResource_Amounts{2, 4, 0}));  // 2.5 rounds to the even 2
  EXPECT_EQ(Probe_At(Rock_Id).Resource_Values[1], 25);
  EXPECT_TRUE(M.Calls->Supply_Used.empty());

  Probe_At(Miner_Id).Mine_Remote_Resources(true, Yield);
  // 25 percent of 10 is 2.5 and becomes 2, 35 percent is 3.5 and becomes 4. The old content of
  // Yield is overwritten, or this would read 4 and 8.
  EXPECT_EQ(Yield, (TResource_Amounts{2, 4, 0}));
  EXPECT_EQ(Probe_At(Rock_Id).Resource_Values[1], 24);
  EXPECT_EQ(Probe_At(Rock_Id).Resource_Values[2], 34);
  EXPECT_EQ(Probe_At(Rock_Id).Resource_Values[3], 0);  // nothing to lower
  // The mining was done through the registered object, yet M sees it, because both share one call
  // record.
  EXPECT_EQ(M.Calls->Supply_Used, (std::vector<int32_t>{1030, 1040}));
}

TEST_F(Space_Object_Mining, FiniteValuesAreAmountsTakenUpToTheGeneration) {
  Game_Options().Finite_Resources = true;
  TProbe Rock;
  Planet(Rock, 7, 12, 0);
  const uint16_t Rock_Id = Add(Rock, 2, 50);
  TProbe Colony;
  Planet(Colony, 50, 50, 50, false);  // colonised: not mined
  Add(Colony, 2, 50);
  TProbe Far;
  Planet(Far, 50, 50, 50);  // another sector
  Add(Far, 2, 51);
  TProbe M;
  Miner(M);
  const uint16_t Miner_Id = Add(M, 2, 50);
  TResource_Amounts Yield{};
  Probe_At(Miner_Id).Mine_Remote_Resources(true, Yield);
  // Each yield is the smaller of stock and generation: 7 of 7, then 10 of 12, which leaves 2. The
  // third stays 0, which shows that neither the colony nor the planet in sector 51, each with 50,
  // was mined.
  EXPECT_EQ(Yield, (TResource_Amounts{7, 10, 0}));
  EXPECT_EQ(Probe_At(Rock_Id).Resource_Values[1], 0);
  EXPECT_EQ(Probe_At(Rock_Id).Resource_Values[2], 2);
}

TEST_F(Space_Object_Mining, OnlyTheFirstMinerOfASectorIsActive) {
  TProbe First;
  Miner(First);
  TProbe Second;
  Miner(Second);
  TProbe Elsewhere;
  Miner(Elsewhere);
  // The order of registration matters: of two miners in a sector, the one added first is the
  // active one.
  const uint16_t First_Id = Add(First, 3, 10);
  const uint16_t Second_Id = Add(Second, 3, 10);
  const uint16_t Elsewhere_Id = Add(Elsewhere, 3, 11);
  // No uncolonised planet in the sector yet.
  EXPECT_FALSE(Probe_At(First_Id).Is_Active_Remote_Miner());
  TProbe Rock;
  Planet(Rock, 10, 10, 10);
  Add(Rock, 3, 10);
  EXPECT_TRUE(Probe_At(First_Id).Is_Active_Remote_Miner());
  EXPECT_FALSE(Probe_At(Second_Id).Is_Active_Remote_Miner());
  // The planet is in sector 10, so the miner in sector 11 has nothing to mine, although it is the
  // first one there.
  EXPECT_FALSE(Probe_At(Elsewhere_Id).Is_Active_Remote_Miner());
  TProbe Plain;  // no remote-mining ability
  EXPECT_FALSE(Space_Object_List().Get_Object(Add(Plain, 3, 10))->Is_Active_Remote_Miner());
}

}  // namespace
