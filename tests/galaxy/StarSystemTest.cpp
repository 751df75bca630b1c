/*
 * Exercises TSystem, the star system, in a small galaxy kept in global lists of systems, space
 * objects and empires. The tests put configurable probes into the registry, which keeps copies, so
 * later changes go through the id that adding returned. Much of what a system answers comes from
 * tables it caches, so many tests change an object directly, check that the old answer still
 * stands, call Update and check the new one. Others compare a quick path with a full rebuild or a
 * plain walk over the objects, and the stream tests at the end write records and read them back
 * under several file versions. Because the state is global, the fixture clears it before and after
 * each test.
 */
#include "galaxy/StarSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/GalaxyTestWorld.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"

namespace {

using galaxy_test::All_Log_Entries;
using galaxy_test::Create_Test_Empires;
using galaxy_test::Set_Treaty_Both_Ways;
using galaxy_test::Treaty_Of;

// Ability types the tables read.
constexpr uint16_t Sight_Obscuration = 7;
constexpr uint16_t System_Long_Range_Scanner = 135;
constexpr uint16_t System_Maintenance_Reduction = 139;

// The facilities of the test colonies, one ability each.
enum : uint16_t { Spaceport_Facility = 1, Upkeep_Facility = 2, Scanner_Facility = 3 };
constexpr int32_t Spaceport_Ability = 17;

// Any kind of object: every answer the system reads is a field. Unlike the
// game's objects a probe may be copied, which keeps the tests short.
class TProbe : public TSpace_Object {
public:
  TProbe() = default;
  // The base part is built fresh and Assign copies the rest. Passing Other.Id gives the copy the
  // same number as its source, where the registry's copy gets a number of its own.
  TProbe(const TProbe& Other) : TSpace_Object() { Assign(Other, Other.Id); }

  uint8_t Type = Object_Type_Ship;
  uint8_t Owner = 0;
  std::string Name;
  TSensor_Levels Detect{};
  // Slot 0 is padding, since the sensor kinds run from 1 to 5. Level 1 in each kind is the plain,
  // unhidden state: a viewer with detection 1 in one kind sees the probe, and a foreign viewer
  // without sensors does not.
  TSensor_Levels Conceal{0, 1, 1, 1, 1, 1};
  // The levels in Detect count only while this is set. A probe with level 9 and no detector adds
  // nothing to its empire.
  bool Detector = false;
  bool Cloaked = false;
  bool Stellar = false;
  bool Solid = false;
  bool Warp = false;
  uint8_t Destination = 0;
  bool Projects = false;
  // While this is set, the obscuration of the sector hides the probe as well as its own
  // concealment. Cleared, only its own levels count, as for the beacon inside the nebula.
  bool Sector_Concealment = true;
  // Built with the address of this very probe, so a copy makes a list of its own first and then
  // takes over the entries through the list's Assign.
  TAbilities_Inherent Own_Abilities{this};
  uint16_t Fleet = 0;
  double Strength = 0.0;
  // Not owned. Copies of the probe share the same record, so the colony has to live as long as
  // anything may ask the probe for it.
  TPlanet_Owner* Colony = nullptr;
  int32_t Max_People = 0;
  bool Colonized = false;
  bool Combatant = false;
  bool Mothballed = false;
  uint8_t Speed = 0;
  bool Ship_Object = false;
  const TVehicle_Size* Hull = nullptr;
  bool Unit_Group = false;
  bool Mine = false;
  bool Ship = false;
  bool Queue = false;
  bool Orders = false;
  bool Yard = false;
  bool Asteroids_Or_Storm = false;
  bool Reports = false;  // tells the registry of its sight changes (Changed_Sight)

  uint8_t Get_Object_Type() const override { return Type; }
  bool Reports_Sight_Changes() const override { return Reports; }
  // Setting a field sends nothing by itself. A test that changes a reporting probe calls this
  // afterwards, so that the registry hears of it.
  void Changed_Sight() { Report_Sight_Change(); }
  std::string Get_Name() const override { return Name; }
  std::string Get_Kind_Name() const override { return "Probe"; }
  TAbilities_Base* Get_Abilities() override { return &Own_Abilities; }
  uint8_t Get_Owner() const override { return Owner; }
  uint8_t Get_Speed() const override { return Speed; }
  uint16_t Get_Fleet_Id() const override { return Fleet; }
  TPlanet_Owner* Get_Planet_Owner() override { return Colony; }
  int32_t Get_Max_Population() override { return Max_People; }
  // Gives a blank probe owned by the caller; the contents have to come from a later Assign.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TProbe>(); }
  // Nothing is written and nothing read, so a probe's fields do not survive a trip through a
  // stream. The registry's stream test therefore uses a real planet.
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  // The id comes from the caller and not from the source. The fields are listed one by one, so a
  // field added to the probe must be added here too, or copies fall back to its default.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const TProbe& S = Same_Class<TProbe>(Source);
    Id = New_Id;
    Place_At(S.System, S.Sector);
    Type = S.Type;
    Owner = S.Owner;
    Name = S.Name;
    Detect = S.Detect;
    Conceal = S.Conceal;
    Detector = S.Detector;
    Cloaked = S.Cloaked;
    Stellar = S.Stellar;
    Solid = S.Solid;
    Warp = S.Warp;
    Destination = S.Destination;
    Projects = S.Projects;
    Sector_Concealment = S.Sector_Concealment;
    Own_Abilities.Assign(S.Own_Abilities);
    Fleet = S.Fleet;
    Strength = S.Strength;
    Colony = S.Colony;
    Max_People = S.Max_People;
    Colonized = S.Colonized;
    Combatant = S.Combatant;
    Mothballed = S.Mothballed;
    Speed = S.Speed;
    Ship_Object = S.Ship_Object;
    Hull = S.Hull;
    Unit_Group = S.Unit_Group;
    Mine = S.Mine;
    Ship = S.Ship;
    Queue = S.Queue;
    Orders = S.Orders;
    Yard = S.Yard;
    Asteroids_Or_Storm = S.Asteroids_Or_Storm;
    Reports = S.Reports;
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}

  bool Is_Solid_Planet() const override { return Solid; }
  bool Can_Take_Orders() const override { return Orders; }
  bool Is_Warp_Point() const override { return Warp; }
  bool Is_Combatant() const override { return Combatant; }
  bool Has_Detection() const override { return Detector; }
  bool Has_Space_Yard() const override { return Yard; }
  bool Is_Stellar_Object() const override { return Stellar; }
  bool Uses_Sector_Concealment() const override { return Sector_Concealment; }
  bool Projects_Sector_Abilities() const override { return Projects; }
  bool Is_Asteroids_Or_Storm() const override { return Asteroids_Or_Storm; }
  bool Is_Mine_Field() const override { return Mine; }
  bool Is_Unit_Group() const override { return Unit_Group; }
  bool Counts_As_Ship() const override { return Ship; }
  bool Is_Ship_Object() const override { return Ship_Object; }
  bool Is_Colonized() const override { return Colonized; }
  bool Has_Construction_Queue() const override { return Queue; }
  // Kind indexes the array unchecked, so it has to stay within the six slots.
  uint8_t Get_Detection(uint8_t Kind) const override { return Detect[Kind]; }
  // The flag is ignored: a probe gives the same level whichever way it is asked.
  uint8_t Get_Concealment(uint8_t Kind, bool) const override { return Conceal[Kind]; }
  bool Is_Cloaked() const override { return Cloaked; }
  bool Is_Mothballed() const override { return Mothballed; }
  const TVehicle_Size* Get_Vehicle_Size() const override {
    return Hull;
  }
  double Get_Combat_Strength() const override { return Strength; }
  uint8_t Get_Destination_System() const override { return Destination; }
};

// A real colony of Owner holding People, over a planet body of its own that
// gives the maximum population (its defence is People / 100).
struct TTest_Colony {
  // The maximum population sits on the body and the people in the record, so the two can be set
  // independently. ColonyQueries uses this to give a colony more people than its planet's maximum.
  TTest_Colony(uint8_t Owner = 0, int32_t Max_Population = 0, int32_t People = 0, bool Spaceport = false) {
    Body.Max_People = Max_Population;
    Record.Set_Up_Colony(Owner, People, "Colony", false);
    if (Spaceport) Record.Facilities->Add_Facilities(Spaceport_Facility, 1);
  }
  TProbe Body;
  // Declared after Body because it takes its address: members are built in order of declaration
  // and destroyed in reverse, so the body is there for the record's whole life.
  TPlanet_Owner Record{&Body};
};

// One scramble table for every stream the tests write and read.
std::shared_ptr<const TEncryptionGrid> Test_Scramble_Table() {
  // A local static, filled by the lambda at the first call and then handed out again and again.
  // Writer and reader have to hold the same table, or the bytes written by one would not make
  // sense to the other.
  static std::shared_ptr<TEncryptionGrid> Table = [] {
    auto G = std::make_shared<TEncryptionGrid>();
    Fill_Scramble_Grid(*G, 3, 12345, 678);
    return G;
  }();
  return Table;
}

// Puts the five kinds at indices 1 to 5 behind an unused 0, so Levels(2, 0, 1, 0, 0) holds 2 at
// index 1 and 1 at index 3.
TSensor_Levels Levels(uint8_t A, uint8_t B, uint8_t C, uint8_t D, uint8_t E) { return {0, A, B, C, D, E}; }

// A small galaxy: systems by number, eight empires that know nobody yet, and
// the links between them and the space objects.
class StarSystemTest : public ::testing::Test {
protected:
  // Resets before it creates, because the table-driven tests call it again for each case on top of
  // the call googletest has already made.
  void SetUp() override {
    Reset_All_Globals();
    Reset_Space_Object_List();
    Create_Test_Empires(8);
    // The place in this list is the facility's number, so the order must match the enum at the
    // top: the second entry is Upkeep_Facility with a reduction of 25, the third Scanner_Facility.
    galaxy_test::Load_Test_Facilities(
        {{Spaceport_Ability, 0}, {System_Maintenance_Reduction, 25}, {System_Long_Range_Scanner, 1}});
  }

  // May run twice in a row: the table-driven tests call it at the end of each case and googletest
  // once more after the last, so each step has to cope with a world that is already empty.
  void TearDown() override {
    Reset_System_List();
    Reset_Space_Object_List();
    // Comes after the registry is emptied, since the planets in it point at these records.
    Colonies.clear();
    Clear_Facilities();
    Reset_Empires();
    Reset_All_Globals();
  }

  // Systems 1..N at the given grid points, explored by nobody yet.
  TSystem& Make_System(uint8_t Column = 0, uint8_t Row = 0) {
    // Systems are numbered from 1 in the order they are made. The tests rely on it: the first
    // Make_System gives the system that At(1, ...) places objects in.
    const int32_t N = System_List().Append_System();
    // Tests hold on to this reference while they make further systems, so the list must not move
    // the ones it already has.
    TSystem& S = *System_List().Get_System(N);
    S.Set_Position(static_cast<uint8_t>(N), Column, Row);
    return S;
  }

  // A system every empire in play has explored.
  TSystem& Make_Explored_System() {
    TSystem& S = Make_System();
    for (uint8_t E = 1; E <= Empire_Count; ++E) S.Set_Explored_By(E, true);
    return S;
  }

  // Adding through here also refreshes the object's system. Tests that want the system to stay
  // stale call Add_Object themselves with true as the second argument.
  uint16_t Add(const TSpace_Object& P) { return Space_Object_List().Add_Object(P); }
  // Reaches the registry's own copy, so a write through it changes the object in play, without
  // refreshing the system's tables. The cast is unchecked: pass only ids of probes, not of the
  // real planets, storms and warp points some tests add.
  TProbe& Probe(uint16_t Id) { return static_cast<TProbe&>(*Space_Object_List().Get_Object(Id)); }

  // The probe is not in the registry yet, so it can still be shaped freely before Add copies it.
  // Owner 0 means that it belongs to nobody.
  static TProbe At(uint8_t System, uint8_t Sector, uint8_t Owner = 0) {
    TProbe P;
    P.Set_Location(System, Sector);
    P.Owner = Owner;
    return P;
  }

  static TProbe Sensor_Ship(uint8_t System, uint8_t Sector, uint8_t Owner, const TSensor_Levels& Detect) {
    TProbe P = At(System, Sector, Owner);
    P.Detector = true;
    P.Detect = Detect;
    return P;
  }

  // Player's side of its treaty with Other.
  static void Set_Treaty(uint8_t Player, uint8_t Other, uint8_t Kind) {
    Empires()[Player]->Politics->Set_Treaty(Other, Kind, false);
  }

  // The list counts from 1. The order is kept, so the comparisons check the order of a query's
  // answer as well as its contents.
  static std::vector<uint16_t> Ids_Of(const TWordList& L) {
    std::vector<uint16_t> V;
    for (int32_t I = 1; I <= L.Count(); ++I) V.push_back(L.Get(I));
    return V;
  }

  static std::vector<int32_t> Flagged(const TEmpire_Flags& F) {
    std::vector<int32_t> V;
    for (int32_t I = 0; I < Max_Empires; ++I)
      if (F[I]) V.push_back(I + 1);
    return V;
  }

  TSensor_Levels Detection_Of(const TSystem& S, uint8_t Empire) {
    // Starts from zeros, so that a call which writes nothing for an unknown empire reads as no
    // detection rather than as leftover values.
    TSensor_Levels L{};
    S.Get_Empire_Detection(Empire, L);
    return L;
  }

  TSensor_Levels Obscuration_At(const TSystem& S, uint8_t Sector) {
    TSensor_Levels L{};
    S.Get_Sector_Obscuration(Sector, L);
    return L;
  }

  // A colony of the empire at sector 0 of the system: colonies connect
  // empires over the warp network.
  void Add_Colony(uint8_t System, uint8_t Owner) {
    // Held by pointer, so the address given to the probe below stays good when the vector grows.
    Colonies.push_back(std::make_unique<TTest_Colony>(Owner));
    TProbe P = At(System, 0);
    P.Type = Object_Type_Planet;
    P.Colony = &Colonies.back()->Record;
    P.Colonized = true;
    Add(P);
  }

  std::vector<std::unique_ptr<TTest_Colony>> Colonies;
};

// --- creation and the stored data ---------------------------------------------------------------

TEST_F(StarSystemTest, NewSystemHasEmptyTablesAfterUpdate) {
  TSystem& S = Make_System();
  S.Update();
  EXPECT_TRUE(S.Empires_Can_Start_In);
  EXPECT_FALSE(S.Mask_Background_Objs);
  // Has to be checked before any question about exploration, because asking makes the list longer.
  EXPECT_EQ(S.Explored_By.Get_Size(), 0);
  TEmpire_Flags Flags{};
  for (uint8_t E = 1; E <= Max_Empires; ++E) {
    EXPECT_EQ(Detection_Of(S, E), Levels(0, 0, 0, 0, 0));
    EXPECT_EQ(S.Get_Visible_Empires(Flags, E), 0);
  }
  // The answer is the share of upkeep still to be paid, so 100 means no reduction.
  for (uint8_t E = 1; E <= Empire_Count; ++E) EXPECT_EQ(S.Get_Maintenance_Percent(E), 100);
  // Sectors run from 0 to 168, so these are the first and the last. Without any obscuring ability
  // the level is 1, not 0.
  EXPECT_EQ(Obscuration_At(S, 0), Levels(1, 1, 1, 1, 1));
  EXPECT_EQ(Obscuration_At(S, 168), Levels(1, 1, 1, 1, 1));
  EXPECT_EQ(S.Get_Warp_Point_Count(), 0);
}

TEST_F(StarSystemTest, ExploredAndClaimedBitsGrowOnDemand) {
  TSystem& S = Make_System();
  // Number 0, which is no empire, counts as having explored everything. The size of 3 below shows
  // that this question did not need a bit of its own.
  EXPECT_TRUE(S.Is_Explored_By(0));
  EXPECT_FALSE(S.Is_Explored_By(3));
  EXPECT_EQ(S.Explored_By.Get_Size(), 3);  // asking grows the list
  S.Set_Explored_By(5, true);
  // Setting bit 5 lengthens the list to exactly 5 and leaves the new bit 4 clear.
  EXPECT_EQ(S.Explored_By.Get_Size(), 5);
  EXPECT_TRUE(S.Is_Explored_By(5));
  EXPECT_FALSE(S.Is_Explored_By(4));
  // 20 is the highest empire number. Growing straight to it must leave the bits below clear, which
  // 19 stands for.
  S.Set_Claimed_By(20, true);
  EXPECT_TRUE(S.Is_Claimed_By(20));
  EXPECT_FALSE(S.Is_Claimed_By(19));
  S.Set_Notes(7, "ore here");
  EXPECT_EQ(S.Get_Notes(7), "ore here");
  EXPECT_EQ(S.Get_Notes(0), "");
  S.Set_Notes(21, "nowhere");  // no such empire: nothing stored
  EXPECT_EQ(S.Get_Notes(21), "");
}

// --- obscuration, detection, maintenance ---------------------------------------------------------

TEST_F(StarSystemTest, SectorObscurationIsTheLargerOfSectorAndSystem) {
  TSystem& S = Make_Explored_System();
  S.Inherent_Abilities.Add_Ability(Sight_Obscuration, "", 3, 0);
  // Has to follow the ability: Set_Type takes the system's level from the abilities it finds at
  // that moment, and the updates caused by adding objects do not. In the other order the level
  // would stay at 1.
  S.Set_Type("Dusty", 1, true, false, false, "");
  TProbe Storm = At(1, 40);
  Storm.Projects = true;
  Storm.Own_Abilities.Add_Ability(Sight_Obscuration, "", 5, 0);
  Add(Storm);
  TProbe Quiet = At(1, 41);  // has the ability but projects nothing
  Quiet.Own_Abilities.Add_Ability(Sight_Obscuration, "", 7, 0);
  Add(Quiet);
  // The larger level wins and they are not added: the system gives 3, the storm 5, and the answer
  // is 5 rather than 8.
  EXPECT_EQ(Obscuration_At(S, 40), Levels(5, 5, 5, 5, 5));
  // The probe's 7 does not show, because it does not project its abilities, so only the system's 3
  // is left.
  EXPECT_EQ(Obscuration_At(S, 41), Levels(3, 3, 3, 3, 3));
  EXPECT_EQ(Obscuration_At(S, 0), Levels(3, 3, 3, 3, 3));
  EXPECT_EQ(Obscuration_At(S, 170), Levels(3, 3, 3, 3, 3));  // no sector: the system's level
}

TEST_F(StarSystemTest, SystemObscurationFollowsAbilitiesOnlyWhenRefreshed) {
  TSystem& S = Make_System();
  S.Inherent_Abilities.Add_Ability(Sight_Obscuration, "", 4, 0);
  S.Update();
  EXPECT_EQ(Obscuration_At(S, 10), Levels(1, 1, 1, 1, 1));  // stale: Update leaves it
  S.Refresh_System_Obscuration();
  EXPECT_EQ(Obscuration_At(S, 10), Levels(4, 4, 4, 4, 4));
  S.Inherent_Abilities.Clear();
  // Setting the type refreshes the level too, without a call to Refresh_System_Obscuration. With
  // the abilities cleared it falls from 4 back to the floor.
  S.Set_Type("Clear", 1, true, false, false, "");
  EXPECT_EQ(Obscuration_At(S, 10), Levels(1, 1, 1, 1, 1));  // never below 1
}

TEST_F(StarSystemTest, DetectionIsTheBestSensorOfEachEmpire) {
  TSystem& S = Make_System();
  Add(Sensor_Ship(1, 3, 2, Levels(2, 0, 1, 0, 0)));
  Add(Sensor_Ship(1, 9, 2, Levels(1, 4, 0, 0, 0)));
  TProbe Blind = Sensor_Ship(1, 9, 2, Levels(9, 9, 9, 9, 9));
  Blind.Detector = false;  // levels without sensors count for nothing
  Add(Blind);
  Add(Sensor_Ship(1, 9, 0, Levels(9, 9, 9, 9, 9)));  // no owner
  Add(Sensor_Ship(2, 9, 3, Levels(9, 9, 9, 9, 9)));  // another system
  // Each kind is taken from whichever ship is best at it: (2, 0, 1) and (1, 4, 0) give (2, 4, 1),
  // which neither ship has alone. The sector does not matter, as sensors reach over the whole
  // system.
  EXPECT_EQ(Detection_Of(S, 2), Levels(2, 4, 1, 0, 0));
  EXPECT_EQ(Detection_Of(S, 3), Levels(0, 0, 0, 0, 0));
  // The ownerless probe with level 9 is not collected under number 0.
  EXPECT_EQ(Detection_Of(S, 0), Levels(0, 0, 0, 0, 0));
}

TEST_F(StarSystemTest, PartnersShareDetection) {
  struct TCase {
    const char* Name;
    // Each side of a treaty is stored with its own empire, so the two directions may differ. Here
    // 11 is the partnership that shares sensors and 10 an alliance that does not.
    uint8_t Treaty_2_To_5, Treaty_5_To_2;
    TSensor_Levels Expect_2, Expect_5;
  };
  const TSensor_Levels Two = Levels(3, 0, 1, 0, 0);
  const TSensor_Levels Five = Levels(1, 2, 0, 4, 0);
  // The side of the empire that receives decides. With 2 holding 11 and 5 holding only 10, empire
  // 2 gets the larger of (3, 0, 1, 0) and (1, 2, 0, 4), which is (3, 2, 1, 4), while 5 keeps just
  // its own levels.
  const TCase Cases[] = {
      {"both ways", 11, 11, Levels(3, 2, 1, 4, 0), Levels(3, 2, 1, 4, 0)},
      {"2's side only", 11, 10, Levels(3, 2, 1, 4, 0), Five},
      {"alliance only", 10, 10, Two, Five},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetUp();
    TSystem& S = Make_System();
    Set_Treaty(2, 5, C.Treaty_2_To_5);
    Set_Treaty(5, 2, C.Treaty_5_To_2);
    Add(Sensor_Ship(1, 1, 2, Two));
    Add(Sensor_Ship(1, 2, 5, Five));
    EXPECT_EQ(Detection_Of(S, 2), C.Expect_2);
    EXPECT_EQ(Detection_Of(S, 5), C.Expect_5);
    TearDown();
  }
}

TEST_F(StarSystemTest, SharingRunsAlongAChainOfPartners) {
  TSystem& S = Make_System();
  // The chain runs against the numbering. A single pass over empires 1, 2 and 3 in that order
  // would carry the levels from 4 to 3 and no further, so sharing has to continue until they have
  // reached 1 as well.
  Set_Treaty_Both_Ways(4, 3, 11);
  Set_Treaty_Both_Ways(3, 2, 11);
  Set_Treaty_Both_Ways(2, 1, 11);
  Add(Sensor_Ship(1, 1, 4, Levels(2, 3, 4, 5, 6)));
  for (uint8_t E = 1; E <= 4; ++E) EXPECT_EQ(Detection_Of(S, E), Levels(2, 3, 4, 5, 6)) << int(E);
  EXPECT_EQ(Detection_Of(S, 5), Levels(0, 0, 0, 0, 0));
}

TEST_F(StarSystemTest, EliminatedEmpiresNeitherGiveNorReceive) {
  TSystem& S = Make_System();
  Set_Treaty_Both_Ways(1, 2, 11);
  Set_Treaty_Both_Ways(2, 3, 11);
  // Empire 2 is the middle link, so with it out of play nothing passes between 1 and 3 either. It
  // still has the levels of its own ship, since only the sharing stops.
  Empires()[2]->Eliminated = true;
  Add(Sensor_Ship(1, 1, 1, Levels(4, 0, 0, 0, 0)));
  Add(Sensor_Ship(1, 1, 2, Levels(0, 6, 0, 0, 0)));
  Add(Sensor_Ship(1, 1, 3, Levels(0, 0, 2, 0, 0)));
  EXPECT_EQ(Detection_Of(S, 1), Levels(4, 0, 0, 0, 0));
  EXPECT_EQ(Detection_Of(S, 2), Levels(0, 6, 0, 0, 0));
  EXPECT_EQ(Detection_Of(S, 3), Levels(0, 0, 2, 0, 0));
}

// The sight tables are built at the first read after an update and then
// kept until the next update.
TEST_F(StarSystemTest, ATreatyChangeReachesDetectionAtTheNextUpdate) {
  TSystem& S = Make_System();
  Add(Sensor_Ship(1, 1, 1, Levels(5, 0, 0, 0, 0)));
  Add(Sensor_Ship(1, 1, 2, Levels(0, 0, 0, 0, 0)));
  // This read matters: it builds the table. Without it the first read after the treaty change
  // would build it with the new treaty and already give 5.
  EXPECT_EQ(Detection_Of(S, 2), Levels(0, 0, 0, 0, 0));
  Set_Treaty(2, 1, 11);
  EXPECT_EQ(Detection_Of(S, 2), Levels(0, 0, 0, 0, 0));  // stale
  S.Update();
  EXPECT_EQ(Detection_Of(S, 2), Levels(5, 0, 0, 0, 0));
}

TEST_F(StarSystemTest, ACaptureMovesDetectionAtTheNextUpdate) {
  TSystem& S = Make_Explored_System();
  const uint16_t Ship = Add(Sensor_Ship(1, 1, 1, Levels(4, 0, 0, 0, 0)));
  EXPECT_EQ(Detection_Of(S, 1), Levels(4, 0, 0, 0, 0));
  // Written straight into the object, so nothing tells the system that the ship has changed hands.
  Probe(Ship).Owner = 2;
  EXPECT_EQ(Detection_Of(S, 1), Levels(4, 0, 0, 0, 0));  // stale
  EXPECT_EQ(Detection_Of(S, 2), Levels(0, 0, 0, 0, 0));
  S.Update();
  EXPECT_EQ(Detection_Of(S, 1), Levels(0, 0, 0, 0, 0));
  EXPECT_EQ(Detection_Of(S, 2), Levels(4, 0, 0, 0, 0));
  TEmpire_Flags F{};
  S.Get_Visible_Empires(F, 2);
  // The sight table follows the capture as well: the ship now counts for 2, and with no ship of 1
  // left, 1 is no longer there to be seen.
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{2}));
}

TEST_F(StarSystemTest, MaintenanceAndScannerComeFromObjectsAndColonies) {
  TSystem& S = Make_System();
  TProbe Depot = At(1, 5, 3);
  Depot.Own_Abilities.Add_Ability(System_Maintenance_Reduction, "", 10, 0);
  Add(Depot);
  TTest_Colony Colony(3);
  // The facilities belong to the colony record while the planet probe only points at it, so both
  // answers below must come by way of the record.
  Colony.Record.Facilities->Add_Facilities(Upkeep_Facility, 1);
  Colony.Record.Facilities->Add_Facilities(Scanner_Facility, 1);
  TProbe Planet = At(1, 6, 3);
  Planet.Colony = &Colony.Record;
  Planet.Colonized = true;
  Planet.Own_Abilities.Add_Ability(System_Maintenance_Reduction, "", 50, 0);  // the colony's count instead
  Add(Planet);
  TProbe Stray = At(1, 6, 0);
  Stray.Own_Abilities.Add_Ability(System_Long_Range_Scanner, "", 1, 0);
  Add(Stray);  // ownerless: no empire gains
  S.Update();
  // The largest reduction counts, not the sum: the depot gives 10 and the colony 25, so 100 - 25 =
  // 75 where adding them would give 65. The planet's own 50 is passed over because a colonised
  // planet answers with its colony's value.
  EXPECT_EQ(S.Get_Maintenance_Percent(3), 75);
  EXPECT_TRUE(S.Has_Long_Range_Scanner(3));
  EXPECT_EQ(S.Get_Maintenance_Percent(4), 100);
  EXPECT_FALSE(S.Has_Long_Range_Scanner(4));
  // Numbers outside the empires in play get the neutral answer, full upkeep and no scanner, rather
  // than an error.
  EXPECT_EQ(S.Get_Maintenance_Percent(0), 100);
  EXPECT_EQ(S.Get_Maintenance_Percent(9), 100);  // above Empire_Count
  EXPECT_FALSE(S.Has_Long_Range_Scanner(9));
}

// --- visibility ---------------------------------------------------------------------------------

TEST_F(StarSystemTest, VisibilityNeedsExplorationAndSensorsBeatingConcealment) {
  TSystem& S = Make_System();
  S.Set_Explored_By(1, true);
  S.Set_Explored_By(2, true);
  Add(Sensor_Ship(1, 1, 1, Levels(2, 0, 0, 0, 0)));
  Add(Sensor_Ship(1, 2, 3, Levels(0, 0, 0, 0, 0)));  // empire 3 has not explored
  // One kind is enough to reveal an object, once the viewer's detection in it reaches the
  // concealment. Empire 1 has 2 in the first kind: enough for the plain level 1, too little for
  // the 3 here.
  TProbe Hidden = At(1, 7, 2);
  Hidden.Conceal = Levels(3, 3, 3, 3, 3);
  Add(Hidden);
  TEmpire_Flags F{};
  EXPECT_EQ(S.Get_Visible_Empires(F, 1), 2);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{1, 3}));  // its own, and 3's plain ship
  S.Get_Visible_Empires(F, 2);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{2}));  // no sensors: only its own
  EXPECT_EQ(S.Get_Visible_Empires(F, 3), 0);            // unexplored: not even its own
  EXPECT_EQ(S.Get_Visible_Empires(F, 0), 3);            // viewer 0: the union
  EXPECT_EQ(S.Get_Visible_Empires(F, 25), 0);
}

TEST_F(StarSystemTest, CloakingChangesSightOnlyAfterUpdate) {
  TSystem& S = Make_Explored_System();
  Add(Sensor_Ship(1, 1, 1, Levels(2, 2, 2, 2, 2)));
  const uint16_t Ship = Add(At(1, 9, 2));
  TEmpire_Flags F{};
  // Builds the sight table before the ship hides, so that the next read can show the table being
  // kept.
  S.Get_Visible_Empires(F, 1);
  EXPECT_TRUE(F[1]);
  // Level 6 against a detection of 2 in each kind, so the ship is out of sight once the table is
  // rebuilt.
  Probe(Ship).Conceal = Levels(6, 6, 6, 6, 6);
  Probe(Ship).Cloaked = true;
  S.Get_Visible_Empires(F, 1);
  EXPECT_TRUE(F[1]);  // stale until the system is updated
  S.Update();
  S.Get_Visible_Empires(F, 1);
  EXPECT_FALSE(F[1]);
  Probe(Ship).Conceal = Levels(1, 1, 1, 1, 1);
  Probe(Ship).Cloaked = false;
  S.Update();
  S.Get_Visible_Empires(F, 1);
  EXPECT_TRUE(F[1]);
}

TEST_F(StarSystemTest, SectorObscurationHidesWhatUsesIt) {
  TSystem& S = Make_Explored_System();
  Add(Sensor_Ship(1, 1, 1, Levels(2, 0, 0, 0, 0)));
  TProbe Nebula = At(1, 50);
  Nebula.Projects = true;
  // In sector 50 the ship counts with the larger of its own 1 and the cloud's 3, which the
  // viewer's 2 does not reach. One sector further the obscuration is 1 and the same ship is seen.
  Nebula.Own_Abilities.Add_Ability(Sight_Obscuration, "", 3, 0);
  Add(Nebula);
  const uint16_t Ship = Add(At(1, 50, 2));
  TProbe Beacon = At(1, 50, 3);
  // Empire 3's probe stands in the same cloud but ignores it, so it keeps its own level of 1 and
  // is seen.
  Beacon.Sector_Concealment = false;
  Add(Beacon);
  TEmpire_Flags F{};
  S.Get_Visible_Empires(F, 1);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{1, 3}));
  Probe(Ship).Set_Location(1, 51);  // moved out of the cloud
  S.Update();
  S.Get_Visible_Empires(F, 1);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(StarSystemTest, PresentAndSectorOwners) {
  TSystem& S = Make_System();
  Add(Sensor_Ship(1, 4, 2, Levels(1, 0, 0, 0, 0)));
  Add(At(1, 4, 6));
  Add(At(1, 5, 7));
  Add(At(1, 4, 0));
  TEmpire_Flags F{};
  S.Get_Present_Empires(F, false);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{2, 6, 7}));
  // With true, only empires that have an object with sensors here count. Those of 6 and 7 have
  // none.
  S.Get_Present_Empires(F, true);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{2}));
  S.Get_Sector_Owners(4, false, F);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{2, 6}));
  S.Get_Sector_Owners(4, true, F);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{2}));
}

TEST_F(StarSystemTest, OwnerAndSectorOutsideTheTablesCountAsNone) {
  TSystem& S = Make_Explored_System();
  // Owner 25 lies past the twenty slots of the per-empire tables, so using it as an index would
  // touch memory outside them. Its sensors and its reduction have to vanish instead.
  TProbe Odd = Sensor_Ship(1, 4, 25, Levels(9, 9, 9, 9, 9));
  Odd.Own_Abilities.Add_Ability(System_Maintenance_Reduction, "", 50, 0);
  const uint16_t Id = Add(Odd);
  TProbe Off_Grid = At(1, 0, 1);
  Off_Grid.Projects = true;
  Off_Grid.Own_Abilities.Add_Ability(Sight_Obscuration, "", 9, 0);
  const uint16_t Off = Add(Off_Grid);
  // Puts the registered object at a sector beyond 168 after it was added at a regular one. Its
  // obscuration of 9 must then show in none of the real sectors.
  Probe(Off).Place_At(Probe(Off).System, 200);
  S.Update();
  TEmpire_Flags F{};
  S.Get_Present_Empires(F, false);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{1}));
  // The only empire seen is 1, which sees its own off-grid probe: a wrong sector takes an object
  // out of the sector tables but not out of the system.
  EXPECT_EQ(S.Get_Visible_Empires(F, 0), 1);
  for (uint8_t E = 1; E <= Max_Empires; ++E) EXPECT_EQ(Detection_Of(S, E), Levels(0, 0, 0, 0, 0));
  EXPECT_FALSE(S.Count_Hostile_Objects_At(4, 1, false));
  TWordList Ids;
  // An owner past the tables is listed as nobody's, so the object turns up under 0. The empire's
  // probe is not in this list.
  S.Get_Empire_Objects(0, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Id}));
  for (uint8_t Sector = 0; Sector <= 168; ++Sector) ASSERT_EQ(Obscuration_At(S, Sector), Levels(1, 1, 1, 1, 1));
}

// --- the object list as a cache ------------------------------------------------------------------

TEST_F(StarSystemTest, ObjectListIsRebuiltWhereTheRulesSay) {
  TSystem& S = Make_System();
  Make_System();
  const uint16_t A = Add(At(1, 3));  // adding refreshes the system
  TWordList Ids;
  S.Get_Object_Ids(Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{A}));

  Probe(A).Set_Location(2, 3);  // moved away: stale until updated
  S.Get_Object_Ids(Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{A}));
  S.Update();
  S.Get_Object_Ids(Ids);
  EXPECT_TRUE(Ids_Of(Ids).empty());

  Probe(A).Set_Location(1, 3);
  S.Update();
  Space_Object_List().Remove_Object(A);  // removal does not refresh
  EXPECT_EQ(S.Count_Objects_In_Sector(3), 0);  // a cleared object is no longer at the sector
  // The plain id list does not check its entries, so it still names the removed object although
  // the count by sector above already leaves it out. Callers have to be ready for ids without an
  // object in play.
  S.Get_Object_Ids(Ids);
  EXPECT_EQ(Ids.Count(), 1);
  S.Update();
  S.Get_Object_Ids(Ids);
  EXPECT_EQ(Ids.Count(), 0);
}

TEST_F(StarSystemTest, UpdateObjectListLeavesTheOtherTablesStale) {
  TSystem& S = Make_Explored_System();
  TProbe Warp = At(1, 12);
  Warp.Warp = true;
  // Leads back to its own system, the only one there is, so the destination is a valid one.
  Warp.Destination = 1;
  const uint16_t W = Space_Object_List().Add_Object(Warp, true);  // no refresh
  const uint16_t Scout =
      Space_Object_List().Add_Object(Sensor_Ship(1, 12, 1, Levels(3, 0, 0, 0, 0)), true);
  TWordList Ids;
  S.Get_Object_Ids(Ids);
  EXPECT_EQ(Ids.Count(), 0);
  S.Update_Object_List();
  S.Get_Object_Ids(Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{W, Scout}));
  EXPECT_EQ(S.Get_Warp_Point_Count(), 0);
  // This is the test's first read of the sensors, and it still gives zeros though the list now
  // names a ship that has them. Rebuilding the list does not mark the other tables for rebuilding;
  // Update does.
  EXPECT_EQ(Detection_Of(S, 1), Levels(0, 0, 0, 0, 0));
  S.Update();
  EXPECT_EQ(S.Get_Warp_Point_Count(), 1);
  EXPECT_EQ(Detection_Of(S, 1), Levels(3, 0, 0, 0, 0));
}

// The update after a step inside the system must leave every table as a
// full update would, whichever tables were read (and so built) before it.
TEST_F(StarSystemTest, AStepUpdateMatchesAFullUpdate) {
  // The fixed seed repeats the same run with the same compiler and library, so a failing step can
  // be reproduced.
  std::mt19937 Draw(97531);
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  const auto Some_Levels = [&]() {
    return Levels(static_cast<uint8_t>(Pick(0, 4)), static_cast<uint8_t>(Pick(0, 4)), 0, static_cast<uint8_t>(Pick(0, 2)),
                  0);
  };
  TSystem& S = Make_Explored_System();
  // A partnership between two of the owners, so that a step which changes the sensors of one has
  // to reach the other as well.
  Set_Treaty(2, 3, 11);
  Set_Treaty(3, 2, 11);
  std::vector<uint16_t> Movers;
  // Few objects per owner, so one object's move can hide or show its owner.
  for (int32_t N = 0; N < 16; ++N) {
    // Crowded sectors 20..27, so moves meet and leave other objects.
    TProbe P = At(1, static_cast<uint8_t>(Pick(20, 27)), static_cast<uint8_t>(Pick(0, 5)));
    P.Detector = Pick(0, 1) == 1;
    P.Detect = Some_Levels();
    P.Conceal = Levels(static_cast<uint8_t>(Pick(1, 4)), 1, 1, static_cast<uint8_t>(Pick(1, 3)), 1);
    P.Sector_Concealment = Pick(0, 3) != 0;
    P.Projects = Pick(0, 2) == 0;
    // Given without regard to Projects, so some probes carry the ability and must not obscure
    // anything, even after they move.
    if (Pick(0, 1) == 1) P.Own_Abilities.Add_Ability(Sight_Obscuration, "", Pick(1, 5), 0);
    if (Pick(0, 5) == 0) P.Own_Abilities.Add_Ability(System_Maintenance_Reduction, "", Pick(5, 30), 0);
    if (Pick(0, 7) == 0) P.Own_Abilities.Add_Ability(System_Long_Range_Scanner, "", 1, 0);
    // Added without a refresh; the single Update below takes in all sixteen at once.
    Movers.push_back(Space_Object_List().Add_Object(P, true));
  }
  S.Update();
  struct TTables {
    std::vector<TSensor_Levels> Seen;
    std::vector<std::vector<int32_t>> Visible;
    std::vector<int32_t> Upkeep;
    std::vector<bool> Scanner;
    // Compares the members one by one, so two snapshots are equal only if each table agrees.
    bool operator==(const TTables&) const = default;
  };
  // Parts chooses the tables to read: detection, obscuration, visibility, and upkeep with scanner.
  // Reading also builds them, which the random call before a step depends on. Seen holds detection
  // first and sectors after it, so only snapshots taken with the same parts can be compared.
  const auto Read = [&](const std::array<bool, 4>& Parts) {
    TTables T;
    for (uint8_t E = 1; Parts[0] && E <= 8; ++E) T.Seen.push_back(Detection_Of(S, E));
    for (uint8_t Sector = 0; Parts[1] && Sector <= Last_Sector; ++Sector) T.Seen.push_back(Obscuration_At(S, Sector));
    // Starts at viewer 0, so the union over the viewers is compared too.
    for (uint8_t V = 0; Parts[2] && V <= 8; ++V) {
      TEmpire_Flags F{};
      S.Get_Visible_Empires(F, V);
      T.Visible.push_back(Flagged(F));
    }
    for (uint8_t E = 1; Parts[3] && E <= 8; ++E) {
      T.Upkeep.push_back(S.Get_Maintenance_Percent(E));
      T.Scanner.push_back(S.Has_Long_Range_Scanner(E));
    }
    return T;
  };
  const std::array<bool, 4> All{true, true, true, true};
  for (int32_t Step = 1; Step <= 400; ++Step) {
    // Some tables built before the step, some left stale.
    Read({Pick(0, 1) == 1, Pick(0, 1) == 1, Pick(0, 1) == 1, Pick(0, 1) == 1});
    TSpace_Object& Mover = *Space_Object_List().Get_Object(Movers[static_cast<size_t>(Pick(0, 15))]);
    // Saved before Set_Location overwrites it, because the step update needs both ends of the
    // move.
    const uint8_t From = Mover.Sector;
    // One sector more than the starting range, so a mover can also reach a sector that begins
    // empty. The target may equal the start, so a step that goes nowhere is covered too.
    const auto To = static_cast<uint8_t>(Pick(20, 28));
    Mover.Set_Location(1, To);
    S.Update_After_Move(From, To);
    const TTables After_Step = Read(All);
    S.Update();
    // The Update above rebuilds the tables from the objects, so its answers are the measure for
    // the quicker step update. It also gives the next step a correct starting point.
    ASSERT_EQ(After_Step, Read(All)) << "step " << Step;
  }
}

TEST_F(StarSystemTest, ReadingTheRegistryRefreshesEverySystem) {
  File_Version = Current_File_Version;
  TSystem& S = Make_System();
  TPlanet Planet;
  Planet.Set_Location(1, 30);
  Space_Object_List().Add_Object(Planet, true);
  TStream_Writer Writer;
  Writer.Scramble.Table = Test_Scramble_Table();
  ASSERT_TRUE(Space_Object_List().Write_To_Stream(Writer, false, false));
  // Empties the registry and, with the Update below, the system's list. Otherwise the planet found
  // at the end might simply be the old entry.
  Reset_Space_Object_List();
  S.Update();
  TWordList Ids;
  S.Get_Planets(Ids, false);
  EXPECT_EQ(Ids.Count(), 0);
  TStream_Reader Reader(Writer.Bytes().data(), Writer.Bytes().size());
  Reader.Scramble.Table = Test_Scramble_Table();
  ASSERT_TRUE(Space_Object_List().Read_From_Stream(Reader, false, false));
  // There is no Update between the read and this question, so the read itself must have refreshed
  // the system.
  S.Get_Planets(Ids, false);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{1}));
}

// --- warp points and distances ------------------------------------------------------------------

TEST_F(StarSystemTest, WarpPointQueries) {
  TSystem& S = Make_System();
  Make_System();
  Make_System();
  auto Warp = [](uint8_t Sector, uint8_t To) {
    TProbe W = At(1, Sector);
    W.Warp = true;
    W.Destination = To;
    return W;
  };
  const uint16_t A = Add(Warp(10, 2));
  Add(At(1, 11));
  const uint16_t B = Add(Warp(20, 3));
  const uint16_t C = Add(Warp(30, 2));
  const uint16_t Bad = Add(Warp(40, 9));  // beyond the three systems
  EXPECT_EQ(S.Get_Warp_Point_Count(), 4);
  // Warp points are numbered from 1 in the order of the object list. The plain probe added between
  // A and B takes no number, so the second one is B.
  EXPECT_EQ(S.Get_Warp_Point_Id(2), B);
  EXPECT_EQ(S.Get_Warp_Point_Id(5), 0);
  EXPECT_EQ(S.Get_Warp_Destination(1), 2);
  EXPECT_EQ(S.Get_Warp_Destination(4), 0);  // leads nowhere where it is looked up ...
  EXPECT_EQ(Probe(Bad).Destination, 9);     // ... but keeps what it holds
  EXPECT_EQ(S.Get_Warp_Destination(5), 0);
  EXPECT_EQ(S.Get_Warp_Point_Sector(3), 30);
  // A number out of range gives 0, which is also a real sector, so the answer means something only
  // for numbers from 1 to the count. The lookup by destination further down answers No_Sector
  // instead.
  EXPECT_EQ(S.Get_Warp_Point_Sector(0), 0);
  EXPECT_TRUE(S.Has_Warp_Point_To(3));
  EXPECT_FALSE(S.Has_Warp_Point_To(9));
  EXPECT_FALSE(S.Has_Warp_Point_To(1));
  EXPECT_EQ(S.Get_Warp_Point_Sector_To(2), 30);  // the later of two
  EXPECT_EQ(S.Get_Warp_Point_Sector_To(1), No_Sector);
  EXPECT_EQ(S.Get_Warp_Point_Sector_To(9), No_Sector);
  // Destination and sector must both match. A and C lead to the same system and are told apart by
  // where they stand, and a right sector with a wrong destination finds nothing.
  EXPECT_EQ(S.Find_Warp_Point_To(2, 10), A);
  EXPECT_EQ(S.Find_Warp_Point_To(2, 30), C);
  EXPECT_EQ(S.Find_Warp_Point_To(3, 10), 0);
  EXPECT_TRUE(S.Has_Warp_Point_At(40));
  EXPECT_FALSE(S.Has_Warp_Point_At(11));
}

TEST_F(StarSystemTest, DistancesAndHeadings) {
  TSystem& S = Make_System(0, 0);
  Make_System(3, 4);
  Make_System(1, 1);
  Make_System(0, 5);
  // Three columns and four rows apart: the square root of 9 + 16 is 5.
  EXPECT_EQ(S.Get_Distance_To(2), 5);
  // The straight line is about 1.41 and comes out as the whole number 1. The scaled distance below
  // is ten times that whole number, 10, and not 14.
  EXPECT_EQ(S.Get_Distance_To(3), 1);
  EXPECT_EQ(S.Get_Scaled_Distance_To(3), 10);
  EXPECT_EQ(S.Get_Distance_To(1), 0);
  EXPECT_EQ(S.Get_Heading_To(4), Heading_Angle(0, 0, 0, 5));
  // A large distance rather than 0 stands for a system that does not exist, so it cannot pass for
  // a near one; 0 is the distance from a system to itself.
  EXPECT_EQ(S.Get_Distance_To(9), 9999);  // no such system
  EXPECT_EQ(S.Get_Heading_To(9), 0);
}

TEST_F(StarSystemTest, WithTheStellarClasses) {
  TSystem& S = Make_System();
  TSystem& Far = Make_System();
  Far.Set_Name("Kell");
  TWarp_Point Warp;
  Warp.Set_Warp_Point(1, 2, 99);
  Warp.Set_Location(1, 14);
  const uint16_t Warp_Id = Add(Warp);
  TStorm Storm;
  Storm.Set_Storm(1);
  Storm.Inherent_Abilities.Add_Ability(Sight_Obscuration, "Ion storm", 5, 0);
  Storm.Set_Location(1, 15);
  const uint16_t Storm_Id = Add(Storm);
  EXPECT_EQ(S.Get_Warp_Destination(1), 2);
  EXPECT_EQ(S.Find_Warp_Point_To(2, 14), Warp_Id);
  // No flag has to be set for this: a real storm passes its ability on to its sector, which a
  // probe does only with Projects.
  EXPECT_EQ(Obscuration_At(S, 15), Levels(5, 5, 5, 5, 5));
  EXPECT_EQ(S.Find_Asteroids_Or_Storm_At(15), Storm_Id);
  // The warp point names its destination through these systems.
  Current_Player = 3;
  EXPECT_EQ(Space_Object_List().Get_Object(Warp_Id)->Get_Name(), "Warp Point");
  // The name tells where the warp point leads only if the current player has explored the far
  // system. The name is worked out when asked, so no update is needed.
  Far.Set_Explored_By(3, true);
  EXPECT_EQ(Space_Object_List().Get_Object(Warp_Id)->Get_Name(), "Warp Point to Kell");
}

// --- object queries ---------------------------------------------------------------------------------

TEST_F(StarSystemTest, PlanetsStarsAndSectorContents) {
  TSystem& S = Make_System();
  TProbe Star = At(1, 84);
  Star.Type = Object_Type_Star;
  const uint16_t Star_Id = Add(Star);
  TProbe Planet = At(1, 20);
  Planet.Type = Object_Type_Planet;
  // Solid separates the real planet from the asteroid field below, which has the same object type.
  // Queries that ask for solid planets go by this flag and not by the type.
  Planet.Solid = true;
  const uint16_t Planet_Id = Add(Planet);
  TProbe Field = At(1, 20);
  Field.Type = Object_Type_Planet;
  Field.Asteroids_Or_Storm = true;
  const uint16_t Field_Id = Add(Field);
  TProbe Mines = At(1, 20, 2);
  Mines.Type = Object_Type_Mine_Field;
  Mines.Unit_Group = true;
  Mines.Mine = true;
  const uint16_t Mines_Id = Add(Mines);
  TWordList Ids;
  EXPECT_EQ(S.Get_Planet_At(20), Space_Object_List().Get_Object(Planet_Id));
  EXPECT_TRUE(S.Has_Planet_At(20));
  EXPECT_FALSE(S.Has_Planet_At(84));
  // With false the asteroid field is listed along with the planet, since both have the planet
  // type; with true only solid ones remain.
  S.Get_Planets(Ids, false);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Planet_Id, Field_Id}));
  S.Get_Planets(Ids, true);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Planet_Id}));
  S.Get_Planets_In_Sector(21, false, Ids);
  EXPECT_EQ(Ids.Count(), 0);
  S.Get_Objects_In_Sector(20, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Planet_Id, Field_Id, Mines_Id}));
  EXPECT_EQ(S.Count_Objects_In_Sector(20), 3);
  EXPECT_EQ(S.Find_Asteroids_Or_Storm_At(20), Field_Id);
  EXPECT_EQ(S.Find_Asteroids_Or_Storm_At(84), 0);
  S.Get_Mine_Fields_In_Sector(20, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Mines_Id}));
  EXPECT_TRUE(S.Has_Star());
  EXPECT_EQ(S.Count_Stars(), 1);
  S.Get_Stars(Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Star_Id}));

  // A star in the list that has become unused still answers Has_Star, but is
  // not counted.
  Probe(Star_Id).Set_Location(1, 0);
  Probe(Star_Id).Place_At(1, 0);
  S.Update();
  Probe(Star_Id).Place_At(0, Probe(Star_Id).Sector);  // cleared in place, list not yet updated
  EXPECT_TRUE(S.Has_Star());
  EXPECT_EQ(S.Count_Stars(), 0);
}

TEST_F(StarSystemTest, EmpireObjectQueries) {
  TSystem& S = Make_System();
  TVehicle_Size Base_Hull;
  Base_Hull.Vehicle_Type = Vehicle_Type_Base;
  TVehicle_Size Ship_Hull;
  Ship_Hull.Vehicle_Type = Vehicle_Type_Ship;
  // A base in the sense of the sector query: a ship object with a base hull that cannot move. The
  // other vehicles below each differ from it in one or more of these points.
  TProbe Base = At(1, 60, 4);
  Base.Ship_Object = true;
  Base.Hull = &Base_Hull;
  Base.Ship = true;
  Base.Queue = true;
  Base.Yard = true;
  const uint16_t Base_Id = Add(Base);
  TProbe Cloaked_Base = Base;
  Cloaked_Base.Cloaked = true;
  Cloaked_Base.Yard = false;
  Cloaked_Base.Queue = false;
  const uint16_t Cloaked_Base_Id = Add(Cloaked_Base);
  TProbe Ship = At(1, 60, 4);
  Ship.Ship_Object = true;
  Ship.Hull = &Ship_Hull;
  Ship.Ship = true;
  Ship.Orders = true;
  Ship.Fleet = 7;
  const uint16_t Ship_Id = Add(Ship);
  TProbe Moving_Base = Base;
  // The hull still says base, but a speed above 0 takes it out of the base queries and leaves it
  // among the vehicles.
  Moving_Base.Speed = 2;
  Moving_Base.Orders = true;
  Moving_Base.Queue = false;
  Moving_Base.Yard = false;
  const uint16_t Moving_Id = Add(Moving_Base);
  TProbe Drones = At(1, 60, 4);
  Drones.Unit_Group = true;
  Drones.Orders = true;
  Drones.Cloaked = true;
  const uint16_t Drones_Id = Add(Drones);
  Add(At(1, 61, 4));
  Add(At(1, 60, 5));

  TWordList Ids;
  // The cloaked base is left out until it is asked for. The ship fails on its hull and the moving
  // base on its speed, whichever way the flag is set.
  S.Get_Empire_Bases_In_Sector(60, 4, false, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Base_Id}));
  S.Get_Empire_Bases_In_Sector(60, 4, true, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Base_Id, Cloaked_Base_Id}));
  // Vehicles are what counts as a ship plus the unit groups, cloaked or not. The probe of 4 in
  // sector 61 is neither, so it is missing here though the query covers the whole system.
  S.Get_Empire_Vehicles_In_System(4, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Base_Id, Cloaked_Base_Id, Ship_Id, Moving_Id, Drones_Id}));
  S.Get_Empire_Queue_Holders(4, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Base_Id}));
  S.Get_Empire_Unit_Groups_In_Sector(60, 4, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Drones_Id}));
  S.Get_Empire_Objects_In_Sector(60, 4, Ids);
  EXPECT_EQ(Ids.Count(), 5);
  S.Get_Empire_Objects(4, Ids);
  EXPECT_EQ(Ids.Count(), 6);
  EXPECT_TRUE(S.Has_Empire_Object(5, false));
  EXPECT_FALSE(S.Has_Empire_Object(5, true));
  EXPECT_TRUE(S.Has_Space_Yard_At(4, 60));
  EXPECT_FALSE(S.Has_Space_Yard_At(4, 61));
  EXPECT_FALSE(S.Has_Space_Yard_At(5, 60));

  struct TCase {
    bool Fleet_Members, Cloaked;
    std::vector<uint16_t> Expect;
  };
  // The ship belongs to fleet 7 and the drones are cloaked, so each flag lets in exactly one of
  // them. The moving base is neither and appears in each row, and the standing bases take no
  // orders at all.
  const TCase Cases[] = {
      {false, false, {Moving_Id}},
      {true, false, {Ship_Id, Moving_Id}},
      {false, true, {Moving_Id, Drones_Id}},
      {true, true, {Ship_Id, Moving_Id, Drones_Id}},
  };
  for (const TCase& C : Cases) {
    S.Get_Order_Takers_In_Sector(60, 4, Ids, C.Fleet_Members, C.Cloaked);
    EXPECT_EQ(Ids_Of(Ids), C.Expect) << C.Fleet_Members << C.Cloaked;
  }
}

TEST_F(StarSystemTest, ColonyQueries) {
  TSystem& S = Make_System();
  // Defence is people / 100, so the colonies of 3 have 2, 9 and 9. Empire 6 has 50, which must not
  // influence the answers for 3.
  TTest_Colony Weak(3, 500, 200, false);
  TTest_Colony Strong(3, 700, 900, true);
  TTest_Colony Equal(3, 100, 900, false);
  TTest_Colony Other(6, 50, 5000, false);
  TTest_Colony Empty(3, 40, 0, false);
  auto Planet = [](uint8_t Sector, TTest_Colony* C, bool Colonized) {
    TProbe P = At(1, Sector, C->Record.Owner);
    P.Type = Object_Type_Planet;
    P.Colony = &C->Record;
    P.Colonized = Colonized;
    return P;
  };
  const uint16_t Weak_Id = Add(Planet(11, &Weak, true));
  const uint16_t Strong_Id = Add(Planet(12, &Strong, true));
  const uint16_t Equal_Id = Add(Planet(13, &Equal, true));
  Add(Planet(14, &Other, true));
  const uint16_t Empty_Id = Add(Planet(12, &Empty, false));  // a record, but not colonised
  TWordList Ids;
  S.Get_Empire_Colonies(3, Ids);
  // Only colonised planets count as an empire's colonies, so the one with nothing but a record is
  // missing. The query by sector below asks just for a record and lists it.
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Weak_Id, Strong_Id, Equal_Id}));
  S.Get_Colonies_In_Sector(12, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Strong_Id, Empty_Id}));
  EXPECT_TRUE(S.Has_Colony_Of(6));
  EXPECT_FALSE(S.Has_Colony_Of(5));
  EXPECT_EQ(S.Count_Colonies_Of(3), 3);
  TEmpire_Flags F{};
  S.Get_Colony_Owners(F);
  EXPECT_EQ(Flagged(F), (std::vector<int32_t>{3, 6}));
  // The uncolonised planet in the same sector has a maximum of 40. It is not added, or the answer
  // would be 740.
  EXPECT_EQ(S.Get_Max_Population_At(3, 12), 700);
  EXPECT_EQ(S.Get_Max_Population_At(3, 14), 0);
  EXPECT_EQ(S.Get_Strongest_Colony_Sector(3), 12);  // the first of two equals
  EXPECT_EQ(S.Get_Strongest_Colony_Sector(5), No_Sector);
  EXPECT_TRUE(S.Has_Spaceport(3));
  EXPECT_FALSE(S.Has_Spaceport(6));
  // With nobody left each defence falls to 0. The search wants a value above 0, so it ends without
  // a sector instead of naming the first colony.
  Strong.Record.Population->Clear();
  Weak.Record.Population->Clear();
  Equal.Record.Population->Clear();
  EXPECT_EQ(S.Get_Strongest_Colony_Sector(3), No_Sector);  // nothing above 0
}

TEST_F(StarSystemTest, NextPlanetNumeral) {
  TSystem& S = Make_System();
  auto Body = [](uint8_t Sector, const std::string& Name, bool Solid) {
    TProbe P = At(1, Sector);
    P.Type = Object_Type_Planet;
    P.Solid = Solid;
    P.Name = Name;
    return P;
  };
  EXPECT_EQ(S.Get_Next_Planet_Numeral(), 1);
  Add(Body(1, "Tessar II", true));
  Add(Body(2, "  Tessar IV  ", true));
  Add(Body(3, "Tessar V", false));  // asteroids are not solid planets
  // The highest numeral counts and not the number of planets: IV, read in spite of the blanks
  // around the name, gives 4 + 1 = 5. Counting the asteroids' V would have given 6.
  EXPECT_EQ(S.Get_Next_Planet_Numeral(), 5);
  Add(Body(4, "Tessar XXXI", true));  // above 30: no numeral
  // Upper case is required: read as a numeral this would be 6 and the answer 7. It is not the
  // single word that rules it out, as the XXX below shows.
  Add(Body(5, "Vi", true));
  Add(Body(6, "Tessar Prime", true));
  EXPECT_EQ(S.Get_Next_Planet_Numeral(), 5);
  Add(Body(7, "XXX", true));
  // Only numerals that are read stop at 30; the answer itself is one more and may be 31.
  EXPECT_EQ(S.Get_Next_Planet_Numeral(), 31);
}

// --- sight and hostility ------------------------------------------------------------------------

TEST_F(StarSystemTest, VisibleObjectsOnePerOwnFleet) {
  TSystem& S = Make_Explored_System();
  Add(Sensor_Ship(1, 0, 1, Levels(1, 0, 0, 0, 0)));
  std::vector<uint16_t> Own, Enemy;
  for (int I = 0; I < 3; ++I) {
    TProbe Mine = At(1, 80, 1);
    Mine.Fleet = 4;
    Own.push_back(Add(Mine));
    TProbe Theirs = At(1, 80, 2);
    Theirs.Fleet = 9;
    Enemy.push_back(Add(Theirs));
  }
  TWordList Ids;
  S.Get_Visible_Objects_In_Sector(80, 1, true, Ids);
  // The flag folds the viewer's own fleets into one entry, the first member found. The three enemy
  // ships share a fleet number too, yet each is listed, because folding applies to the viewer's
  // fleets alone.
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Own[0], Enemy[0], Enemy[1], Enemy[2]}));
  EXPECT_EQ(S.Count_Visible_Objects_In_Sector(80, 1, false), 6);
  EXPECT_EQ(S.Count_Visible_Objects_In_Sector(80, 2, true), 1);  // 2 has no sensors: its own fleet, once
}

TEST_F(StarSystemTest, StellarObjectsNeedOnlyDetection) {
  TSystem& S = Make_System();  // nobody has explored it
  TProbe Star = At(1, 84);
  Star.Type = Object_Type_Star;
  Star.Stellar = true;
  const uint16_t Star_Id = Add(Star);
  // The ship shares the star's sector but stays out of the list, since 1 has neither explored the
  // system nor any sensors in it. The star is shown all the same.
  Add(At(1, 84, 3));
  TWordList Ids;
  S.Get_Visible_Objects_In_Sector(84, 1, false, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{Star_Id}));
}

TEST_F(StarSystemTest, VisibleForeignStrength) {
  TSystem& S = Make_Explored_System();
  Add(Sensor_Ship(1, 0, 1, Levels(1, 0, 0, 0, 0)));
  TProbe A = At(1, 33, 2);
  A.Strength = 12.5;
  Add(A);
  TProbe B = At(1, 33, 3);
  B.Strength = 4.0;
  Add(B);
  TProbe Own = At(1, 33, 1);
  Own.Strength = 100.0;
  Add(Own);
  TProbe Wreck = At(1, 33, 0);
  Wreck.Strength = 50.0;
  Add(Wreck);
  TProbe Hidden = At(1, 33, 4);
  Hidden.Strength = 70.0;
  Hidden.Conceal = Levels(5, 5, 5, 5, 5);
  Add(Hidden);
  // Only what is foreign, owned and seen adds up: 12.5 + 4.0. The viewer's own 100, the ownerless
  // 50 and the hidden 70, whose concealment of 5 the detection of 1 does not reach, are left out.
  EXPECT_DOUBLE_EQ(S.Get_Visible_Foreign_Strength(33, 1), 16.5);
}

TEST_F(StarSystemTest, HostileObjects) {
  TSystem& S = Make_Explored_System();
  Add(Sensor_Ship(1, 0, 1, Levels(2, 0, 0, 0, 0)));
  Set_Treaty_Both_Ways(1, 3, 5);  // non-aggression
  // No treaty is set between 1 and 2, who have not met. Strangers count as enemies, so this ship
  // is hostile from the start.
  const uint16_t Raider = Add(At(1, 70, 2));
  Add(At(1, 71, 3));
  Add(At(1, 72, 0));
  TProbe Hidden = At(1, 73, 2);
  Hidden.Conceal = Levels(4, 4, 4, 4, 4);
  Hidden.Combatant = true;
  Add(Hidden);
  EXPECT_TRUE(S.Count_Hostile_Objects_At(70, 1, false));
  EXPECT_FALSE(S.Count_Hostile_Objects_At(70, 1, true));  // not armed
  // Arms and mothballing take effect without an Update, since the hostile test works from the
  // objects' present state and not from a table kept since the last update.
  Probe(Raider).Combatant = true;
  EXPECT_TRUE(S.Count_Hostile_Objects_At(70, 1, true));
  Probe(Raider).Mothballed = true;
  EXPECT_FALSE(S.Count_Hostile_Objects_At(70, 1, true));
  EXPECT_FALSE(S.Count_Hostile_Objects_At(71, 1, false));  // treaty
  EXPECT_FALSE(S.Count_Hostile_Objects_At(72, 1, false));  // nobody's
  EXPECT_FALSE(S.Count_Hostile_Objects_At(73, 1, false));  // unseen
  // Unexplored, nothing of others is seen; with everything in view it is.
  Probe(Raider).Mothballed = false;
  // Taking exploration away also works at once: the sector is no longer in view although nothing
  // in it has changed.
  S.Set_Explored_By(1, false);
  EXPECT_FALSE(S.Count_Hostile_Objects_At(70, 1, true));
  Game_Options().Omnipresent_View = true;
  EXPECT_TRUE(S.Count_Hostile_Objects_At(70, 1, true));
  Game_Options().Omnipresent_View = false;
  S.Set_Explored_By(1, true);
  // Stays mothballed for the rest of the test, which shows that hostile presence asks for any
  // enemy object and not for an armed one.
  Probe(Raider).Mothballed = true;

  EXPECT_TRUE(S.Has_Hostile_Presence(1, true));
  // The answer follows a treaty at once, with no Update between the change and the question.
  Set_Treaty_Both_Ways(1, 2, 8);
  EXPECT_FALSE(S.Has_Hostile_Presence(1, true));
  Set_Treaty_Both_Ways(1, 2, 1);
  Probe(Raider).Conceal = Levels(4, 4, 4, 4, 4);
  S.Update();
  EXPECT_FALSE(S.Has_Hostile_Presence(1, true));  // 2 is there, but unseen
  // With false it is enough that an enemy is there; with true the empire must also see it.
  // Concealment 4 against a detection of 2 makes the difference.
  EXPECT_TRUE(S.Has_Hostile_Presence(1, false));
}

// The hostile test of armed objects reads the registry's kept summary of the
// sector; it must answer as a walk over the sector's objects after any mix of
// moves, arrivals, removals, changes the objects report (owner, mothballing,
// concealment, arms), changes of detection and treaties, and objects that
// report nothing.
TEST_F(StarSystemTest, TheArmedSummaryAnswersAsAWalk) {
  std::mt19937 Draw(24680);
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  const auto Some_Levels = [&](int32_t Low) {
    return Levels(static_cast<uint8_t>(Pick(Low, 4)), static_cast<uint8_t>(Pick(Low, 3)), static_cast<uint8_t>(Low),
                  static_cast<uint8_t>(Pick(Low, 2)), static_cast<uint8_t>(Low));
  };
  TSystem& S = Make_Explored_System();
  const auto New_Probe = [&] {
    TProbe P = At(1, static_cast<uint8_t>(Pick(20, 31)), static_cast<uint8_t>(Pick(0, 5)));
    // About a quarter of the probes do not report their changes. For these the kept summary cannot
    // be relied on, so the answer must come from asking the objects.
    P.Reports = Pick(0, 3) != 0;
    P.Combatant = Pick(0, 3) != 0;
    P.Mothballed = Pick(0, 4) == 0;
    P.Detector = Pick(0, 1) == 1;
    P.Detect = Some_Levels(0);
    P.Conceal = Some_Levels(1);
    P.Sector_Concealment = Pick(0, 5) != 0;
    P.Projects = Pick(0, 2) == 0;
    if (Pick(0, 2) == 0) P.Own_Abilities.Add_Ability(Sight_Obscuration, "", Pick(1, 4), 0);
    // Added without a refresh, so whoever calls this has to update the system afterwards.
    return Space_Object_List().Add_Object(P, true);
  };
  std::vector<uint16_t> Ids;
  for (int32_t N = 0; N < 24; ++N) Ids.push_back(New_Probe());
  S.Update();
  int32_t Hostile = 0;
  int32_t Quiet = 0;
  for (int32_t Step = 1; Step <= 600; ++Step) {
    TProbe& P = Probe(Ids[static_cast<size_t>(Pick(0, static_cast<int32_t>(Ids.size()) - 1))]);
    // Only probes that promise reports send them. The silent ones change without a word, and the
    // answers still have to be right.
    const auto Report = [&] {
      if (P.Reports) P.Changed_Sight();
    };
    switch (Pick(0, 7)) {
      case 0: {
        const uint8_t From = P.Sector;
        P.Set_Location(1, static_cast<uint8_t>(Pick(20, 31)));
        // By now P.Sector is the new sector, which is why the old one was saved before the move.
        S.Update_After_Move(From, P.Sector);
        break;
      }
      case 1:
        P.Owner = static_cast<uint8_t>(Pick(0, 5));
        // The report and the Update serve different keepers: the first tells the registry, whose
        // summary includes owners, the second rebuilds the system's own tables.
        Report();
        S.Update();
        break;
      case 2:
        // No Update here: mothballing, like the arms in case 4, plays no part in the sight tables,
        // so the report alone has to be enough.
        P.Mothballed = !P.Mothballed;
        Report();
        break;
      case 3:
        P.Conceal = Some_Levels(1);
        Report();
        S.Update();
        break;
      case 4:
        P.Combatant = !P.Combatant;
        Report();
        break;
      case 5:
        // Sensors are not among the changes that objects report, so the system's Update is the
        // only notice given.
        P.Detect = Some_Levels(0);
        S.Update();
        break;
      case 6:
        // Hostility must follow the new treaty at once, while sensors shared under 11 wait for the
        // next Update. Each way of answering reads the same kept sensor levels in the meantime, so
        // they can still be compared.
        Set_Treaty_Both_Ways(static_cast<uint8_t>(Pick(1, 5)), static_cast<uint8_t>(Pick(1, 5)), Pick(0, 1) == 1 ? 11 : 1);
        break;
      default: {
        // One leaves play, one comes.
        const size_t Gone = static_cast<size_t>(Pick(0, static_cast<int32_t>(Ids.size()) - 1));
        Space_Object_List().Remove_Object(Ids[Gone]);
        Ids[Gone] = New_Probe();
        S.Update();
        break;
      }
    }
    for (uint8_t Empire = 1; Empire <= 5; ++Empire)
      for (uint8_t Sector = 20; Sector <= 31; ++Sector) {
        // The walk asks the objects in the sector one by one and does not use the summary, which
        // makes it the measure for the quick answer.
        const bool Walked = S.Walk_Hostile_Objects_At(Sector, Empire, true);
        ASSERT_EQ(S.Count_Hostile_Objects_At(Sector, Empire, true), Walked)
            << "step " << Step << ", empire " << int{Empire} << ", sector " << int{Sector};
        ++(Walked ? Hostile : Quiet);
        // The walk passes ships over by their kept owners: any enemy object
        // seen, asked of every object.
        bool Seen = false;
        // A second measure, written out in the test itself: an object counts if it has an owner
        // other than the viewer, the viewer holds that owner for an enemy, and the viewer sees the
        // object.
        for (const TSpace_Object* X : Space_Object_List().Objects_At(S.Index, Sector)) {
          const uint8_t O = X->Get_Owner();
          if (O != 0 && O != Empire && Empires()[Empire] && Empires()[Empire]->Politics->Is_Enemy(O) &&
              X->Is_Visible_To(Empire))
            Seen = true;
        }
        ASSERT_EQ(S.Count_Hostile_Objects_At(Sector, Empire, false), Seen)
            << "step " << Step << ", empire " << int{Empire} << ", sector " << int{Sector} << ", any object";
      }
  }
  // Both answers came up often, so the comparison meant something.
  EXPECT_GT(Hostile, 2000);
  EXPECT_GT(Quiet, 2000);
}

TEST_F(StarSystemTest, CombatPossibleAt) {
  struct TCase {
    const char* Name;
    uint8_t Type_A;
    bool Cloaked_A;
    uint8_t Treaty;
    bool Expect;
  };
  // Only the object of 1 varies. Empire 2 has an uncloaked ship with sensors in each row, so it
  // can open fire itself, and a cloaked ship or a planet is still a target. A mine field does not
  // count as a side, which leaves 2 alone.
  const TCase Cases[] = {
      {"two warships", Object_Type_Ship, false, 1, true},
      {"at peace", Object_Type_Ship, false, 5, false},
      {"against a cloaked ship", Object_Type_Ship, true, 1, true},
      {"against a planet", Object_Type_Planet, false, 1, true},
      {"mine fields do not count", Object_Type_Mine_Field, false, 1, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetUp();
    TSystem& S = Make_Explored_System();
    Set_Treaty_Both_Ways(1, 2, C.Treaty);
    TProbe A = Sensor_Ship(1, 90, 1, Levels(3, 0, 0, 0, 0));
    A.Type = C.Type_A;
    A.Cloaked = C.Cloaked_A;
    Add(A);
    Add(Sensor_Ship(1, 90, 2, Levels(3, 0, 0, 0, 0)));
    EXPECT_EQ(S.Combat_Possible_At(90), C.Expect);
    TearDown();
  }
}

TEST_F(StarSystemTest, CombatNeedsAnActiveSideThatSeesItsEnemy) {
  TSystem& S = Make_Explored_System();
  // 1 has only a cloaked ship, 2 only a planet: neither can open fire.
  TProbe Cloaked = Sensor_Ship(1, 90, 1, Levels(3, 0, 0, 0, 0));
  Cloaked.Cloaked = true;
  Add(Cloaked);
  TProbe Planet = Sensor_Ship(1, 90, 2, Levels(3, 0, 0, 0, 0));
  Planet.Type = Object_Type_Planet;
  Add(Planet);
  EXPECT_FALSE(S.Combat_Possible_At(90));
  // A blind, hidden warship of 3 is active but sees nobody.
  TProbe Blind = At(1, 90, 3);
  // Hidden at level 9 from the detection of 3 that the others have, so it gives them no target
  // either. It is the one object free to attack, and it has no sensors to find anybody with.
  Blind.Conceal = Levels(9, 9, 9, 9, 9);
  Add(Blind);
  EXPECT_FALSE(S.Combat_Possible_At(90));
  // Probes are numbered from 1 in the order added, so 3 is the blind warship. Given sensors, it
  // becomes a side that both sees an enemy and can attack.
  Probe(3).Conceal = Levels(1, 1, 1, 1, 1);
  Probe(3).Detector = true;
  Probe(3).Detect = Levels(3, 0, 0, 0, 0);
  S.Update();
  EXPECT_TRUE(S.Combat_Possible_At(90));
}

TEST_F(StarSystemTest, GroupSightTests) {
  TSystem& S = Make_Explored_System();
  Set_Treaty_Both_Ways(1, 2, 11);
  Set_Treaty_Both_Ways(1, 3, 1);
  Set_Treaty_Both_Ways(2, 3, 1);
  // The moving group is empires 1 and 2; 3 waits in the sector.
  TProbe Mover = At(1, 100, 1);
  // Out of reach for the guard's detection of 2, so it is only the ship of 2, at level 1, that
  // gives the group away. One member seen is enough.
  Mover.Conceal = Levels(4, 4, 4, 4, 4);
  Add(Mover);
  Add(At(1, 100, 2));
  const uint16_t Guard = Add(Sensor_Ship(1, 100, 3, Levels(2, 0, 0, 0, 0)));
  TEmpire_Flags Group{};
  Group[0] = true;
  Group[1] = true;
  EXPECT_TRUE(S.Group_Is_Seen_By_Enemy_At(100, Group));  // 2's ship is seen
  EXPECT_FALSE(S.Group_Sees_Enemy_At(100, Group));      // no sensors in the group
  EXPECT_TRUE(S.Group_Detects_Enemy_At(100, Group));    // kind 1 always detects level 1
  // Cloaking acts here without an Update: the test asks the watching object itself for its state.
  Probe(Guard).Cloaked = true;
  EXPECT_FALSE(S.Group_Is_Seen_By_Enemy_At(100, Group));  // a cloaked watcher does not count
  Probe(Guard).Cloaked = false;
  // Without sensors the group reaches level 1 and no more, so 2 is already out of its reach.
  Probe(Guard).Conceal = Levels(2, 2, 2, 2, 2);
  EXPECT_FALSE(S.Group_Detects_Enemy_At(100, Group));
  // Detection belongs to the whole system and not to a sector, so a sensor in sector 5 lets the
  // group see in sector 100. Adding the ship also refreshes the tables.
  Add(Sensor_Ship(1, 5, 1, Levels(2, 0, 0, 0, 0)));  // a sensor elsewhere in the system
  EXPECT_TRUE(S.Group_Sees_Enemy_At(100, Group));
  EXPECT_TRUE(S.Group_Detects_Enemy_At(100, Group));
  // Neither member of the group has an enemy left, so seeing and being seen no longer matter,
  // although the guard still stands there in plain view.
  Set_Treaty_Both_Ways(1, 3, 5);
  Set_Treaty_Both_Ways(2, 3, 5);
  EXPECT_FALSE(S.Group_Sees_Enemy_At(100, Group));
  EXPECT_FALSE(S.Group_Is_Seen_By_Enemy_At(100, Group));
}

// --- first contact -------------------------------------------------------------------------------

TEST_F(StarSystemTest, FirstContactNeedsMutualSightAndAConnection) {
  TSystem& S = Make_Explored_System();
  Add(Sensor_Ship(1, 10, 1, Levels(1, 0, 0, 0, 0)));
  Add(Sensor_Ship(1, 11, 2, Levels(1, 0, 0, 0, 0)));
  TProbe Shy = Sensor_Ship(1, 12, 3, Levels(1, 0, 0, 0, 0));
  Shy.Conceal = Levels(5, 5, 5, 5, 5);  // sees the others, is not seen
  Add(Shy);

  S.Check_First_Contact();  // no colonies connect anybody yet
  EXPECT_TRUE(All_Log_Entries().empty());
  // Treaty kind 3 is the state of strangers; a first contact turns it into 4, met but without a
  // treaty.
  EXPECT_EQ(Treaty_Of(1, 2), 3);

  // Colonies of all three share a far system.
  Make_System();
  // Empire 3 gets a colony as well, so that a missing connection cannot be the reason why it makes
  // no contact. What is left is that the others do not see it.
  for (uint8_t Owner : {1, 2, 3}) Add_Colony(2, Owner);
  S.Check_First_Contact();
  EXPECT_EQ(Treaty_Of(1, 2), 4);
  EXPECT_EQ(Treaty_Of(2, 1), 4);
  EXPECT_EQ(Treaty_Of(1, 3), 3);
  EXPECT_EQ(Treaty_Of(3, 1), 3);
  // One entry for each side of the meeting, the lower number first. Empire 3 gets none although it
  // sees both others, since sight has to be mutual.
  ASSERT_EQ(All_Log_Entries().size(), 2u);
  const TLog_Entry& E = *All_Log_Entries()[0];
  EXPECT_EQ(E.Player, 1);
  EXPECT_EQ(E.System, 1);
  // The contact belongs to the system as a whole, so no sector is given.
  EXPECT_EQ(E.Sector, No_Sector);
  EXPECT_EQ(E.Title, "First Contact");
  EXPECT_EQ(E.Text, "Political Minister: We have encountered a new race called the Empire 2, sire.");
  EXPECT_EQ(E.Link_Kind, 1);
  EXPECT_EQ(E.Subject_Id, 0);
  EXPECT_FALSE(E.Event_Flag);
  EXPECT_EQ(E.Other_Player, 2);
  EXPECT_EQ(E.Category, 34);
  EXPECT_EQ(E.Group, 4);
  EXPECT_EQ(E.Effect_Kind, 0);
  EXPECT_EQ(E.Extra_Id, 0);
  EXPECT_EQ(All_Log_Entries()[1]->Player, 2);
  EXPECT_EQ(All_Log_Entries()[1]->Other_Player, 1);

  S.Check_First_Contact();  // met already: nothing more
  EXPECT_EQ(All_Log_Entries().size(), 2u);
}

TEST_F(StarSystemTest, FirstContactSkipsEliminatedAndOneSidedKnowledge) {
  TSystem& S = Make_Explored_System();
  Add(Sensor_Ship(1, 10, 1, Levels(1, 0, 0, 0, 0)));
  Add(Sensor_Ship(1, 11, 2, Levels(1, 0, 0, 0, 0)));
  Add(Sensor_Ship(1, 12, 4, Levels(1, 0, 0, 0, 0)));
  Make_System();
  for (uint8_t Owner : {1, 2, 4}) Add_Colony(2, Owner);
  // Empire 4 has sensors, an unhidden ship and a colony, so being eliminated is the only thing
  // that keeps it out.
  Empires()[4]->Eliminated = true;
  // The two directions are handled apart: 1 gets its entry and moves from 3 to 4, while 2 gets no
  // entry and keeps its treaty of 8 instead of being set back to 4.
  Set_Treaty(2, 1, 8);  // 2 already knows 1; 1 has not met 2
  S.Check_First_Contact();
  ASSERT_EQ(All_Log_Entries().size(), 1u);
  EXPECT_EQ(All_Log_Entries()[0]->Player, 1);
  EXPECT_EQ(Treaty_Of(1, 2), 4);
  EXPECT_EQ(Treaty_Of(2, 1), 8);
  EXPECT_EQ(Treaty_Of(1, 4), 3);
}

// Hostile presence and first contact give the same answers whether the
// sight table was built before they ask or is built by their asking; over
// random systems of eight empires, seen and hidden, met and strangers.
TEST_F(StarSystemTest, HostilePresenceAndFirstContactAgreeWithAndWithoutTheSightTable) {
  TSystem& S = Make_Explored_System();
  Make_System();
  std::mt19937 Draw(4242);
  auto Pick = [&Draw](int32_t Low, int32_t High) {
    return std::uniform_int_distribution<int32_t>(Low, High)(Draw);
  };
  // Treaties of peace often, so that the enemies seen are few; every
  // other round nobody has met another without a treaty.
  constexpr uint8_t Kinds[] = {1, Treaty_Unknown, Treaty_Unknown, 8, 8, Treaty_None};
  int32_t Hostile = 0;
  int32_t Contacts = 0;
  for (int32_t Round = 0; Round < 60; ++Round) {
    // The registry goes first, as its planets still point at the colony records that the next line
    // destroys.
    Reset_Space_Object_List();
    Colonies.clear();
    for (uint8_t Owner = 1; Owner <= 8; ++Owner)
      if (Pick(0, 1) == 1) Add_Colony(2, Owner);
    for (int32_t I = Pick(0, 8); I > 0; --I) {
      const auto Level = static_cast<uint8_t>(Pick(0, 3));
      TProbe P = Sensor_Ship(1, static_cast<uint8_t>(Pick(0, 168)), static_cast<uint8_t>(Pick(0, 8)),
                             Levels(Level, Level, Level, Level, Level));
      const auto Hidden = static_cast<uint8_t>(Pick(1, 4));
      P.Conceal = Levels(Hidden, Hidden, Hidden, Hidden, Hidden);
      P.Cloaked = Pick(0, 3) == 0;
      Add(P);
    }
    for (uint8_t A = 1; A <= 8; ++A)
      for (uint8_t B = 1; B <= 8; ++B)
        if (A != B) Set_Treaty(A, B, Kinds[Pick(0, Round % 2 == 0 ? 4 : 5)]);
    // Some viewers have not explored the system and see nothing in it.
    for (uint8_t E = 1; E <= 8; ++E) S.Set_Explored_By(E, Pick(0, 3) != 0);
    S.Update();
    // Adding an object refreshes only the system it goes to. In a round without colonies this list
    // would otherwise keep the ids of the round before.
    System_List().Get_System(2)->Update();

    // Viewer 0 (all of them) reads the table: asked last.
    std::array<bool, 11> Asked{};
    // Counts down to and including 0: after 0 the unsigned byte wraps to 255, which ends the loop.
    // Going upwards would ask 0 first and build the table before the others are asked. 9 and 10
    // are above the number of empires in play.
    for (uint8_t E = 10; E <= 10; --E) Asked[E] = S.Has_Hostile_Presence(E, true);
    TEmpire_Flags Seen{};
    S.Get_Visible_Empires(Seen, 1);  // the table is built now
    // The table against the objects' own answers.
    for (uint8_t V = 1; V <= 8; ++V) {
      TEmpire_Flags Expected{};
      for (uint16_t Id = 1; Id <= Space_Object_List().Count(); ++Id) {
        // Ids may have gaps, so the pointer is checked before the object is used.
        const TSpace_Object* X = Space_Object_List().Get_Object(Id);
        if (X != nullptr && X->System == 1 && X->Get_Owner() != 0 && X->Is_Visible_To(V))
          Expected[X->Get_Owner() - 1u] = true;
      }
      S.Get_Visible_Empires(Seen, V);
      EXPECT_EQ(Flagged(Seen), Flagged(Expected)) << "round " << Round << " viewer " << int(V);
    }
    for (uint8_t E = 0; E <= 10; ++E) {
      // The same questions as before, but now with the table built. The result must not depend on
      // that.
      EXPECT_EQ(S.Has_Hostile_Presence(E, true), Asked[E]) << "round " << Round << " empire " << int(E);
      if (Asked[E]) ++Hostile;
    }

    // First contact once from a stale table and once from a built one.
    std::array<std::array<uint8_t, 9>, 9> Before{};
    for (uint8_t A = 1; A <= 8; ++A)
      for (uint8_t B = 1; B <= 8; ++B) Before[A][B] = Treaty_Of(A, B);
    std::array<std::array<uint8_t, 9>, 9> After_Stale{};
    // Makes the sight table stale, so that the contact check has to get its answers by itself.
    S.Update();
    S.Check_First_Contact();
    for (uint8_t A = 1; A <= 8; ++A)
      for (uint8_t B = 1; B <= 8; ++B) {
        After_Stale[A][B] = Treaty_Of(A, B);
        // Puts the treaty back once the outcome is noted. A contact changes the treaty, so without
        // this the second run would find the empires already met and prove nothing.
        if (A != B) Set_Treaty(A, B, Before[A][B]);
        if (After_Stale[A][B] != Before[A][B]) ++Contacts;
      }
    S.Update();
    // The answer itself is not used: reading builds the table, which is all that sets this run
    // apart from the first.
    S.Get_Visible_Empires(Seen, 1);
    S.Check_First_Contact();
    for (uint8_t A = 1; A <= 8; ++A)
      for (uint8_t B = 1; B <= 8; ++B)
        EXPECT_EQ(Treaty_Of(A, B), After_Stale[A][B]) << "round " << Round << " " << int(A) << "-" << int(B);
  }
  // Guards against a random world in which nothing ever happens, where the comparisons would hold
  // without testing anything.
  EXPECT_GT(Hostile, 20);
  EXPECT_GT(Contacts, 5);
}

// --- streams --------------------------------------------------------------------------------------

class StarSystemStreamTest : public StarSystemTest {
protected:
  static void Fill(TSystem& S) {
    S.Set_Name("Orrin");
    // The number 7 differs from the system's place in the list, so a reader that took the place
    // instead of the stored number would be noticed.
    S.Set_Position(7, 12, 33);
    S.Set_Type("A quiet yellow star", 2, false, true, true, "bg_nebula.bmp");
    // Added after Set_Type, so the source's own obscuration level is not refreshed. The level 2
    // found in the copy can then only come from the read.
    S.Inherent_Abilities.Add_Ability(Sight_Obscuration, "Thick dust", 2, 0);
    S.Inherent_Abilities.Add_Ability(System_Long_Range_Scanner, "Scanner", 1, 5);
    S.Set_Explored_By(3, true);
    S.Set_Explored_By(17, true);
    S.Set_Claimed_By(2, true);
    // Notes at both ends of the range, 1 and 20, so a loop that starts late or stops early loses
    // one of them.
    S.Set_Notes(1, "first");
    S.Set_Notes(20, "last");
    // A player update is written only for a changed system, so without this that form would be
    // empty.
    S.Changed = true;
  }

  static std::vector<uint8_t> Write(const TSystem& S, bool Map_Only, bool Player_Update) {
    TStream_Writer W;
    W.Scramble.Table = Fixed_Table();
    S.Write_To_Stream(W, Map_Only, Player_Update);
    return W.Bytes();
  }

  static void Read(TSystem& S, const std::vector<uint8_t>& Bytes, bool Map_Only, bool Player_Update) {
    TStream_Reader R(Bytes.data(), Bytes.size());
    R.Scramble.Table = Fixed_Table();
    // An assertion of this kind returns from the function it stands in, which works only in one
    // without a return value. This is why the system is filled through a reference.
    ASSERT_TRUE(S.Read_From_Stream(R, Map_Only, Player_Update));
    // A record must be used up to its last byte. If reader and writer disagree about a field, it
    // shows here even where the values happen to fit.
    EXPECT_EQ(R.Bytes_Left(), 0u);
  }

  static std::shared_ptr<const TEncryptionGrid> Fixed_Table() { return Test_Scramble_Table(); }

  // The full record as an older version wrote it, field by field.
  static std::vector<uint8_t> Old_Record(const std::string& Version, uint8_t Notes) {
    TStream_Writer W;
    W.Scramble.Table = Fixed_Table();
    // True from the given version on, so each optional field below is written by exactly the
    // versions that have it. The order of the writes is the layout of the record and must not
    // change.
    auto Has = [&](const char* Since) { return Compare_Version_Text(Version, Since) >= 0; };
    Write_String(W, "Old");
    Write_Byte(W, 4);
    Write_Byte(W, 5);
    Write_Byte(W, 6);
    Write_String(W, "Old type");
    if (Has("0.30")) Write_Byte(W, 3);
    if (Has("1.17")) Write_Boolean(W, false);
    Write_Boolean(W, true);
    if (Has("0.29")) Write_Boolean(W, true);
    Write_String(W, "old.bmp");
    if (Has("1.03")) Write_Boolean(W, true);
    TAbilities_Inherent None;
    None.Write_To_Stream(W);
    TBitList Bits;
    // Bits count from 0, so bit 1 belongs to empire 2.
    Bits.Set_Bit(1, true);
    Write_Bit_List(W, Bits);
    Write_Bit_List(W, Bits);
    for (uint8_t E = 1; E <= Notes; ++E) Write_String(W, "note " + std::to_string(E));
    return W.Bytes();
  }

  static std::unique_ptr<TStream_Reader> Reader_Of(const std::vector<uint8_t>& Bytes) {
    auto R = std::make_unique<TStream_Reader>(Bytes.data(), Bytes.size());
    // The reader is given a pointer into Bytes, so the caller should keep the vector alive for as
    // long as it reads.
    R->Scramble.Table = Fixed_Table();
    return R;
  }
};

TEST_F(StarSystemStreamTest, EveryFormRoundTripsByteForByte) {
  File_Version = Current_File_Version;
  // The player update form holds the part of one player only and needs to know which, both when
  // writing and when reading.
  Current_Player = 2;
  TSystem& Source = Make_System();
  Fill(Source);
  for (bool Map_Only : {false, true}) {
    for (bool Player_Update : {false, true}) {
      SCOPED_TRACE(testing::Message() << "map only " << Map_Only << ", player update " << Player_Update);
      const std::vector<uint8_t> First = Write(Source, Map_Only, Player_Update);
      TSystem Copy;
      Read(Copy, First, Map_Only, Player_Update);
      Copy.Changed = true;  // a player update is written only for a changed system
      // Comparing bytes works for each of the four forms, whichever fields it carries: what the
      // form leaves out of the copy is left out of the second record too.
      EXPECT_EQ(Write(Copy, Map_Only, Player_Update), First);
    }
  }
  TSystem Copy;
  Read(Copy, Write(Source, false, false), false, false);
  EXPECT_EQ(Copy.Name, "Orrin");
  EXPECT_EQ(Copy.Index, 7);
  EXPECT_EQ(Copy.Column, 12);
  EXPECT_EQ(Copy.Row, 33);
  EXPECT_EQ(Copy.Physical_Type, 2);
  EXPECT_FALSE(Copy.Empires_Can_Start_In);
  EXPECT_TRUE(Copy.Non_Tiled_Center_Pic);
  EXPECT_EQ(Copy.Background_Bitmap, "bg_nebula.bmp");
  EXPECT_EQ(Copy.Inherent_Abilities.Get_Count(), 2);
  EXPECT_TRUE(Copy.Is_Explored_By(17));
  EXPECT_EQ(Copy.Get_Notes(20), "last");
  EXPECT_EQ(Obscuration_At(Copy, 0), Levels(2, 2, 2, 2, 2));  // refreshed by the read
}

TEST_F(StarSystemStreamTest, MapOnlyLeavesThePlayersPartAlone) {
  File_Version = Current_File_Version;
  TSystem& Source = Make_System();
  Fill(Source);
  TSystem Target;
  Target.Set_Explored_By(1, true);
  Target.Set_Notes(4, "mine");
  Read(Target, Write(Source, true, false), true, false);
  EXPECT_EQ(Target.Name, "Orrin");
  EXPECT_TRUE(Target.Is_Explored_By(1));
  // The source has 3 among its explorers. The map form must neither bring that along nor clear the
  // target's own bit for 1.
  EXPECT_FALSE(Target.Is_Explored_By(3));
  EXPECT_EQ(Target.Get_Notes(4), "mine");
}

TEST_F(StarSystemStreamTest, PlayerUpdateCarriesOnlyTheCurrentPlayersPart) {
  File_Version = Current_File_Version;
  TSystem& Source = Make_System();
  Fill(Source);
  Current_Player = 7;
  Source.Set_Claimed_By(7, true);
  Source.Set_Notes(7, "claimed");
  Source.Changed = false;
  EXPECT_TRUE(Write(Source, false, true).empty());  // unchanged: nothing
  Source.Changed = true;
  TSystem Target;
  Target.Set_Claimed_By(3, false);  // three bits
  Target.Set_Notes(2, "kept");
  Read(Target, Write(Source, false, true), false, true);
  // The list had three bits and grows just far enough to hold the player of the update.
  EXPECT_EQ(Target.Claimed_By.Get_Size(), 7);
  EXPECT_TRUE(Target.Is_Claimed_By(7));
  // The source is also claimed by 2, but that is another player's part and does not travel.
  EXPECT_FALSE(Target.Is_Claimed_By(2));
  EXPECT_EQ(Target.Get_Notes(7), "claimed");
  EXPECT_EQ(Target.Get_Notes(2), "kept");
  EXPECT_EQ(Target.Name, "");

  // A claim list shorter than the player writes "not claimed".
  TSystem Short;
  Short.Changed = true;
  TSystem Back;
  // Set beforehand, so the read has to clear the bit and cannot pass by leaving it as it was.
  Back.Set_Claimed_By(7, true);
  Read(Back, Write(Short, false, true), false, true);
  EXPECT_FALSE(Back.Is_Claimed_By(7));
}

TEST_F(StarSystemStreamTest, PlayerUpdateNeedsACurrentPlayer) {
  TSystem& S = Make_System();
  S.Changed = true;
  Current_Player = 0;
  TStream_Writer W;
  EXPECT_THROW(S.Write_To_Stream(W, false, true), EWriteError);
  const std::vector<uint8_t> Bytes(20, 0);
  EXPECT_THROW(S.Read_From_Stream(*Reader_Of(Bytes), false, true), EReadError);
  // One past the highest empire number, so the upper end of the range is checked as well as 0.
  Current_Player = 21;
  EXPECT_THROW(S.Write_To_Stream(W, false, true), EWriteError);
}

TEST_F(StarSystemStreamTest, OlderVersionsReadTheirOwnFields) {
  // The rows stand on either side of the changes in the format: 0.29 adds the picture flag, 0.30
  // the physical type, 0.46 a fixed twenty notes, 1.03 the changed flag and 1.17 the start flag.
  // In the rows the type 3 comes from the file and the 9 from the target.
  struct TCase {
    const char* Version;
    uint8_t Notes;
    uint8_t Physical_Type;
    bool Can_Start, Non_Tiled, Changed;
  };
  // Fields a version lacks keep the target's values (2, true, false ...),
  // except the start flag, which older files take as true.
  const TCase Cases[] = {
      {"0.28", 6, 9, true, false, false},  {"0.29", 6, 9, true, true, false},
      {"0.30", 6, 3, true, true, false},   {"0.45", 6, 3, true, true, false},
      {"0.46", 20, 3, true, true, false},  {"1.03", 20, 3, true, true, true},
      {"1.17", 20, 3, false, true, true},  {Current_File_Version, 20, 3, false, true, true},
  };
  // Files before 0.46 hold one note for each empire in play, so the reader needs this number to
  // know where the record ends.
  Empire_Count = 6;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Version);
    const std::vector<uint8_t> Rec = Old_Record(C.Version, C.Notes);
    // The record does not carry its own version; the reader goes by this global, which therefore
    // has to be set before the read.
    File_Version = C.Version;
    TSystem S;
    // Differs from the 3 in the file, so the result tells whether the value was read or kept.
    S.Physical_Type = 9;
    S.Empires_Can_Start_In = false;
    S.Set_Notes(7, "kept");
    auto R = Reader_Of(Rec);
    ASSERT_TRUE(S.Read_From_Stream(*R, false, false));
    EXPECT_EQ(R->Bytes_Left(), 0u);
    EXPECT_EQ(S.Name, "Old");
    EXPECT_EQ(S.Physical_Type, C.Physical_Type);
    EXPECT_EQ(S.Empires_Can_Start_In, C.Can_Start);
    EXPECT_TRUE(S.Mask_Background_Objs);
    EXPECT_EQ(S.Non_Tiled_Center_Pic, C.Non_Tiled);
    EXPECT_EQ(S.Changed, C.Changed);
    EXPECT_EQ(S.Get_Notes(6), "note 6");
    // A file with six notes leaves the seventh as it was; one with twenty overwrites it.
    EXPECT_EQ(S.Get_Notes(7), C.Notes == 20 ? "note 7" : "kept");
    EXPECT_TRUE(S.Is_Claimed_By(2));
  }
}

TEST_F(StarSystemStreamTest, ADamagedRecordChangesNothing) {
  File_Version = Current_File_Version;
  TSystem& Source = Make_System();
  Fill(Source);
  const std::vector<uint8_t> Full = Write(Source, false, false);
  TSystem Target;
  Target.Set_Name("Before");
  Target.Set_Notes(1, "old note");
  Target.Set_Explored_By(9, true);
  // Cut inside the name, in the middle and one byte before the end. The last case shows that the
  // whole record must have been read before anything in the target changes. The same target serves
  // all three, so damage from one cut would show in the next.
  for (size_t Cut : {size_t{3}, Full.size() / 2, Full.size() - 1}) {
    std::vector<uint8_t> Part(Full.begin(), Full.begin() + static_cast<std::ptrdiff_t>(Cut));
    TStream_Reader R(Part.data(), Part.size());
    R.Scramble.Table = Fixed_Table();
    EXPECT_THROW(Target.Read_From_Stream(R, false, false), EReadError) << Cut;
    EXPECT_EQ(Target.Name, "Before");
    EXPECT_EQ(Target.Get_Notes(1), "old note");
    EXPECT_TRUE(Target.Is_Explored_By(9));
    EXPECT_EQ(Target.Inherent_Abilities.Get_Count(), 0);
  }
}

TEST_F(StarSystemStreamTest, TooManyOldNotesFailTheRead) {
  const std::vector<uint8_t> Rec = Old_Record("0.40", 21);
  File_Version = "0.40";
  // In files of this age the number of empires is also the number of notes. With 21 there is one
  // more than a system can hold, so the read has to fail rather than store it.
  Empire_Count = 21;
  TSystem S;
  auto R = Reader_Of(Rec);
  EXPECT_THROW(S.Read_From_Stream(*R, false, false), EReadError);
  EXPECT_EQ(S.Name, "");
}

TEST_F(StarSystemStreamTest, BitsGrownAfterAReadStartClear) {
  // A damaged file may hold set bits past a list's size in its last word.
  TStream_Writer W;
  W.Scramble.Table = Fixed_Table();
  TSystem& Source = Make_System();
  // The map form is the first part of a full record, so the player's part can be added by hand
  // with a content that the normal writer would not produce.
  Source.Write_To_Stream(W, true, false);
  Write_Word(W, 2);
  // The list says it has 2 bits, but all 32 of its word are set. The 30 behind the end must not
  // come to life when the list grows.
  Write_Cardinal(W, 0xFFFFFFFFu);
  // An empty claim list, with no words after its size; the twenty notes follow directly.
  Write_Word(W, 0);
  for (int E = 1; E <= 20; ++E) Write_String(W, "");
  File_Version = Current_File_Version;
  TSystem S;
  TStream_Reader R(W.Bytes().data(), W.Bytes().size());
  R.Scramble.Table = Fixed_Table();
  ASSERT_TRUE(S.Read_From_Stream(R, false, false));
  EXPECT_TRUE(S.Is_Explored_By(2));
  EXPECT_FALSE(S.Is_Explored_By(5));  // grown: the new bits are clear
  EXPECT_FALSE(S.Is_Explored_By(3));
  // The list may grow through setting as well as through asking, and the bits in between have to
  // be clear in either case.
  S.Set_Explored_By(8, true);
  EXPECT_FALSE(S.Is_Explored_By(6));
}

}  // namespace
