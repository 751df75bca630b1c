/*
 * Checks the rules the ministers decide by: colony type names, the type given to a design,
 * cloaking, chances and factors by difficulty, and when a ship goes for repair. The fixture builds
 * a small world of blank hulls, one blank component and three empire slots, and each test adds
 * just the empires it needs. Where a rule asks about a ship, a probe with preset answers goes into
 * the space object list and the rule is called with its id. Most rules are driven by tables of
 * cases, in which neighbouring rows often differ in one value to show which condition decides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/AITables.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"

namespace {

// A registry object with just what the ministers' tests ask of a ship.
class TMinister_Probe : public TSpace_Object {
public:
  // A test sets these fields and the overrides below hand them back, so no real components, fleet
  // or combat figures are needed. The defaults describe a whole, uncloaked ship without an owner
  // that cannot cloak.
  uint8_t Owner = 0;
  bool Minister = false;
  bool Cloakable = false;
  bool Cloaked = false;
  int32_t Destroyed = 0;
  bool Crippled = false;
  double Strength = 10.0;
  uint8_t Speed = 5;
  TMinister_Probe() { Set_Location(1, 60); }
  uint16_t Fleet = 0;
  const TVehicle_Design* Design = nullptr;

  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return "Probe"; }
  uint8_t Get_Owner() const override { return Owner; }
  bool Get_Minister_Control() const override { return Minister; }
  bool Can_Cloak() const override { return Cloakable; }
  bool Is_Cloaked() const override { return Cloaked; }
  void Cloak() override { Cloaked = true; }
  void Decloak() override { Cloaked = false; }
  int32_t Get_Damaged_Component_Count() const override { return Destroyed; }
  bool Is_Crippled() const override { return Crippled; }
  double Get_Combat_Strength() const override { return Strength; }
  uint8_t Get_Speed() const override { return Speed; }
  uint16_t Get_Fleet_Id() const override { return Fleet; }
  const TVehicle_Design* Get_Design() const override { return Design; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TMinister_Probe>(); }
  // Nothing is written or read though both report success, so a probe does not keep its fields
  // through a stream.
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  // Takes the new id and copies every field of the probe. A field added to the class must be added
  // here too, or the target keeps its old value and a test case silently loses its setting.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const TMinister_Probe& O = Same_Class<TMinister_Probe>(Source);
    Id = New_Id;
    Place_At(O.System, O.Sector);
    Owner = O.Owner;
    Minister = O.Minister;
    Cloakable = O.Cloakable;
    Cloaked = O.Cloaked;
    Destroyed = O.Destroyed;
    Crippled = O.Crippled;
    Strength = O.Strength;
    Speed = O.Speed;
    Fleet = O.Fleet;
    Design = O.Design;
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

class AITablesTest : public ::testing::Test {
protected:
  // The registries are globals shared with other tests, so they are emptied here as well as in
  // TearDown, and the old empire count is put back at the end.
  void SetUp() override {
    Saved_Empire_Count = Empire_Count;
    Empire_Count = 3;
    Reset_Empires();
    Reset_Space_Object_List();
    Clear_Vehicle_Sizes();
    // Each hull is stored under a number equal to its vehicle type, which lets the tests pass a
    // vehicle type straight to Set_Vehicle_Size.
    for (uint8_t Kind = Vehicle_Type_Ship; Kind <= Vehicle_Type_Weapon_Platform; ++Kind) {
      auto Hull = std::make_unique<TVehicle_Size>();
      Hull->Vehicle_Type = Kind;
      Vehicle_Sizes.Put_Last(Kind, std::move(Hull));
    }
    // The component number 1 that the repair test adds ten times to each design.
    Ship_Components.Put_Last(1, std::make_unique<TShip_Component>());
  }
  void TearDown() override {
    Reset_Space_Object_List();
    Reset_Empires();
    Clear_Vehicle_Sizes();
    Clear_Components();
    Empire_Count = Saved_Empire_Count;
  }
  // Player is a slot from 1 to 3, as SetUp allows three empires. The reference lets a test go on
  // changing the empire, as the cloaking test does with its switches.
  static TEmpire& Make_Empire(int32_t Player, bool Computer, uint8_t Difficulty = 2) {
    TEmpire& Empire = Empires().Create(Player);
    Empire.Computer_Controlled = Computer;
    Empire.AI_Difficulty = Difficulty;
    return Empire;
  }
  uint8_t Saved_Empire_Count = 0;
};

}  // namespace

TEST_F(AITablesTest, ColonyTypeNamesAndLookups) {
  // A marker text: the numbers 0 and 10 lie just outside the range 1 to 9 and must leave the
  // string as it was.
  std::string Text = "kept";
  Get_Colony_Type_Name(0, Text);
  EXPECT_EQ(Text, "kept");
  Get_Colony_Type_Name(10, Text);
  EXPECT_EQ(Text, "kept");
  Get_Colony_Type_Name(5, Text);
  EXPECT_EQ(Text, "Resupply Base");
  for (int32_t N = 1; N <= 9; ++N) {
    Get_Colony_Type_Name(N, Text);
    EXPECT_EQ(Find_Colony_Type(Text), N);
  }
  EXPECT_EQ(Find_Colony_Type("Imperial Center"), 1);
  EXPECT_EQ(Find_Colony_Type("homeworld"), 0);  // case matters
  EXPECT_EQ(Find_Colony_Type(""), 0);
}

TEST_F(AITablesTest, DesignTypeFollowsTheFirstRuleThatHolds) {
  struct TCase {
    uint8_t Hull;
    std::vector<std::pair<uint16_t, int32_t>> Abilities;  // ability number, first value
    uint16_t Type;
  };
  // Rows with two abilities pin the order of the rules. On a base, ability 32 alone gives type 4,
  // but with 62 it gives 5; on a ship the same pair gives 8, while 62 with 30 gives 23.
  const TCase Cases[] = {
      {Vehicle_Type_Ship, {}, 1},
      {Vehicle_Type_Ship, {{30, 100}}, 6},               // a cargo hold alone: population transport
      {Vehicle_Type_Base, {{97, 1}}, 9},                 // colonising comes before everything
      {Vehicle_Type_Ship, {{99, 1}, {32, 2}}, 11},
      {Vehicle_Type_Base, {{62, 1}, {32, 2}}, 5},        // a yard base, fighters or not
      {Vehicle_Type_Base, {{32, 2}}, 4},
      {Vehicle_Type_Ship, {{32, 2}, {62, 1}}, 8},
      {Vehicle_Type_Ship, {{102, 1}}, 33},
      {Vehicle_Type_Ship, {{143, 1}}, 39},
      {Vehicle_Type_Ship, {{33, 1}}, 12},
      {Vehicle_Type_Ship, {{37, 5}}, 13},
      {Vehicle_Type_Ship, {{37, 0}}, 1},                 // sweeping of 0 is no sweeper
      {Vehicle_Type_Ship, {{52, 4}}, 14},
      {Vehicle_Type_Ship, {{62, 1}, {30, 100}}, 23},
      {Vehicle_Type_Ship, {{91, 1}}, 16},
      {Vehicle_Type_Ship, {{50, 2}}, 17},
      {Vehicle_Type_Satellite, {{45, 1}}, 35},
      {Vehicle_Type_Satellite, {}, 25},
      {Vehicle_Type_Drone, {}, 38},                      // no anti-planet warhead
      {Vehicle_Type_Fighter, {{30, 10}}, 28},
      {Vehicle_Type_Mine, {}, 24},
      {Vehicle_Type_Troop, {}, 27},
      {Vehicle_Type_Weapon_Platform, {}, 26},
  };
  for (const TCase& C : Cases) {
    TVehicle_Design Design;
    Design.Set_Vehicle_Size(C.Hull);
    for (const auto& Ability : C.Abilities)
      Design.Get_Inherent_Abilities().Add_Ability(Ability.first, "", Ability.second, 0);
    Assign_Design_Type(Design);
    // The hull is a uint8_t, which a stream would print as a character, hence the int. The check
    // for an empty list keeps the message from indexing a design without abilities.
    EXPECT_EQ(Design.Get_Type_Id(), C.Type) << "hull " << int(C.Hull) << " first ability "
                                            << (C.Abilities.empty() ? 0 : C.Abilities[0].first);
  }
}

TEST_F(AITablesTest, MinistersCloakOnlyWhatTheyControl) {
  Make_Empire(1, true);
  TEmpire& Human = Make_Empire(2, false);
  struct TCase {
    uint8_t Owner;
    bool Minister_Control;
    bool Cloaking_Switch;
    bool Cloaks;
  };
  const TCase Cases[] = {
      {1, false, false, true},   // a computer empire cloaks everything it can
      {2, true, true, true},     // a human's ship under the Ship Cloaking minister
      {2, false, true, false},   // not under minister control
      {2, true, false, false},   // the minister is off
      {0, true, true, false},    // no owner
      {3, true, true, false},    // an owner slot without an empire
  };
  for (const TCase& C : Cases) {
    // Only empire 2's switch changes. The rows for owners 0 and 3 turn it on as well, to show that
    // it does not reach ships of others.
    Human.Ministers->Switches[Minister_Ship_Cloaking] = C.Cloaking_Switch;
    TMinister_Probe Probe;
    Probe.Owner = C.Owner;
    Probe.Minister = C.Minister_Control;
    Probe.Cloakable = true;
    const uint16_t Id = Space_Object_List().Add_Object(Probe, true);
    // The rules work on the object registered under the id, so the checks look at that one and not
    // at the local Probe.
    auto& Object = static_cast<TMinister_Probe&>(*Space_Object_List().Get_Object(Id));
    // The result is 1 whether or not the ship was cloaked, and even for an unknown id below, so
    // only the Cloaked flag tells what happened.
    EXPECT_EQ(Auto_Cloak_Object(Id), 1);
    EXPECT_EQ(Object.Cloaked, C.Cloaks) << "owner " << int(C.Owner);
    // Cloaked by hand so that uncloaking has something to undo in every row. A ship the minister
    // may not touch stays cloaked, which is why the expectation is the opposite of Cloaks.
    Object.Cloaked = true;
    EXPECT_EQ(Auto_Uncloak_Object(Id), 1);
    EXPECT_EQ(Object.Cloaked, !C.Cloaks) << "owner " << int(C.Owner);
  }
  // Nothing there, or a ship that cannot cloak.
  EXPECT_EQ(Auto_Cloak_Object(60000), 1);
  // Its owner is the computer empire that cloaked its ship in the first row, so only Cloakable,
  // false by default, can hold it back.
  TMinister_Probe Plain;
  Plain.Owner = 1;
  const uint16_t Id = Space_Object_List().Add_Object(Plain, true);
  Auto_Cloak_Object(Id);
  EXPECT_FALSE(Space_Object_List().Get_Object(Id)->Is_Cloaked());
}

TEST_F(AITablesTest, ChanceAndFactorsByDifficulty) {
  Make_Empire(1, true, 0);
  Make_Empire(2, true, 1);
  Make_Empire(3, false, 2);
  // A fixed seed makes the counts the same on each run.
  Random_State = 4242;
  int32_t Yes[4] = {};
  for (int32_t I = 0; I < 2000; ++I)
    for (uint8_t P = 1; P <= 3; ++P) Yes[P] += AI_Level_Random_Chance(P) ? 1 : 0;
  // The margins are about four and a half standard deviations: some 22 for 2000 draws at 60
  // percent and 13 at 90 percent.
  EXPECT_NEAR(Yes[1], 1200, 100);  // 60 percent
  EXPECT_NEAR(Yes[2], 1800, 60);   // 90 percent
  EXPECT_EQ(Yes[3], 2000);
  EXPECT_DOUBLE_EQ(AI_Difficulty_Factor(1), 1.0);
  EXPECT_DOUBLE_EQ(AI_Difficulty_Factor(2), 1.3);
  EXPECT_DOUBLE_EQ(AI_Difficulty_Factor(3), 1.5);

  // Empire 1's own record of the scores, indexed by player. 151 against 100 is above one and a
  // half and gives exactly 1.5, not the ratio 1.51; 150 against 100 only reaches the limit and
  // gives 1.0.
  auto& Scores = Empires().Get(1)->Ministers->Scores;
  Scores[1] = 151;
  Scores[2] = 100;
  EXPECT_DOUBLE_EQ(Score_Advantage_Factor(1, 2), 1.5);
  Scores[1] = 150;
  EXPECT_DOUBLE_EQ(Score_Advantage_Factor(1, 2), 1.0);  // not above one and a half
  EXPECT_DOUBLE_EQ(Score_Advantage_Factor(1, 0), 1.0);
}

TEST_F(AITablesTest, RepairByDesignTypeAndDamage) {
  Make_Empire(1, true);
  TVehicle_Design Warship;
  Warship.Set_Vehicle_Size(Vehicle_Type_Ship);
  // Ten components make the limits easy to follow: 30 percent is 3 for the warship, and a quarter
  // is 2.5 for the satellite.
  for (int32_t K = 0; K < 10; ++K) Warship.Add_Component(1, 0);
  Warship.Set_Type_Id(AI_Design_Attack_Ship);
  TVehicle_Design Layer;
  Layer.Set_Vehicle_Size(Vehicle_Type_Ship);
  for (int32_t K = 0; K < 10; ++K) Layer.Add_Component(1, 0);
  Layer.Set_Type_Id(12);
  TVehicle_Design Other;
  Other.Set_Vehicle_Size(Vehicle_Type_Satellite);
  for (int32_t K = 0; K < 10; ++K) Other.Add_Component(1, 0);
  Other.Set_Type_Id(25);
  struct TCase {
    const TVehicle_Design* Design;
    uint8_t Owner;
    int32_t Destroyed;
    bool Crippled;
    double Strength;
    bool Needs;
  };
  // With one component of ten destroyed the warship is below its limit, so being crippled or
  // having no strength decides alone. With none destroyed, neither counts.
  const TCase Cases[] = {
      {&Warship, 1, 3, false, 10.0, false},  // 3 is not above 30 percent of 10
      {&Warship, 1, 4, false, 10.0, true},
      {&Warship, 1, 1, true, 10.0, true},    // crippled
      {&Warship, 1, 1, false, 0.0, true},    // no combat strength left
      {&Warship, 1, 0, true, 0.0, false},    // nothing destroyed
      {&Warship, 2, 5, false, 10.0, false},  // not ours
      {&Layer, 1, 1, false, 10.0, true},     // special ships always go
      {&Other, 1, 2, false, 10.0, false},    // 2.5 rounds to 2: not above
      {&Other, 1, 3, false, 10.0, true},
  };
  for (const TCase& C : Cases) {
    TMinister_Probe Probe;
    Probe.Owner = C.Owner;
    // The probe only borrows the design, which lives in the test body beyond the last repair
    // query.
    Probe.Design = C.Design;
    Probe.Destroyed = C.Destroyed;
    Probe.Crippled = C.Crippled;
    Probe.Strength = C.Strength;
    const uint16_t Id = Space_Object_List().Add_Object(Probe, true);
    EXPECT_EQ(Ship_Needs_Repair(1, Id), C.Needs)
        << "type " << C.Design->Get_Type_Id() << " destroyed " << C.Destroyed;
  }
  // An id with no object behind it needs no repair.
  EXPECT_FALSE(Ship_Needs_Repair(1, 60000));
}
