// The enemy design analysis: what designs learned in the last twenty dates
// can do, noted on every twentieth date only.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIEnemyDesignAnalysis.h"
#include "ai/AIMinisterWorld.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"

namespace {

// Feeds hand-built components and designs to Analyse_Enemy_Designs and compares the capability
// flags it leaves for empire 1 with the expected numbers. Component puts a part into the component
// table, Design wraps parts in a design of empire 2 and dates when empire 1 learned of it, and
// Flags_Set turns the flag array into a list. A part must exist before a design names it, and
// Game_Date must be set before the analysis, since the result depends on both dates.
struct TAbility {
  uint16_t Type;
  int32_t Value_1, Value_2;
};

class AIEnemyDesignAnalysisTest : public AI_Minister_World {
protected:
  void SetUp() override {
    AI_Minister_World::SetUp();
    Ship_Components.Clear();
    auto Hull = std::make_unique<TVehicle_Size>();
    Hull->Id = 1;
    Hull->Name = "Hull";
    Hull->Vehicle_Type = Vehicle_Type_Ship;
    Hull->Tonnage = 1000;
    Vehicle_Sizes.Put_Last(1, std::move(Hull));
  }
  void TearDown() override {
    Ship_Components.Clear();
    AI_Minister_World::TearDown();
  }

  // A component of its own number: a weapon of the weapon and damage type
  // when the weapon type is not 0, with the abilities given.
  static uint16_t Component(uint8_t Weapon_Type, uint8_t Damage_Type, std::initializer_list<TAbility> Abilities = {}) {
    auto Item = std::make_unique<TShip_Component>();
    // Numbers run on from the count, so the first part after a Clear is number 1 again.
    const uint16_t Number = static_cast<uint16_t>(Ship_Components.Count() + 1);
    Item->Id = Number;
    Item->Name = "Part " + std::to_string(Number);
    Item->Weapon_Type = Weapon_Type;
    // With weapon type 0 no weapon record is made and the damage type is dropped.
    if (Weapon_Type != 0) {
      Item->Weapon = std::make_unique<TWeapon_Properties>();
      Item->Weapon->Damage_Type = Damage_Type;
    }
    for (const TAbility& A : Abilities) Item->Abilities.Add_Ability(A.Type, Item->Name, A.Value_1, A.Value_2);
    Ship_Components.Put_Last(Number, std::move(Item));
    return Number;
  }
  // A design of empire 2 with the components, known to empire 1 since the date.
  static void Design(std::initializer_list<uint16_t> Components, int32_t Known_By_1) {
    TVehicle_Design Draft;
    Draft.Set_Owner(2);
    Draft.Set_Name("Design " + std::to_string(Vehicle_Designs.Get_Count() + 1));
    Draft.Set_Vehicle_Size(1);
    for (uint16_t C : Components) Draft.Add_Component(C, 0);
    // The date goes on the stored design that the table returns, not on the draft.
    TVehicle_Design& Added = Vehicle_Designs.Append_Design(Draft);
    Added.Set_Known_Since(1, Known_By_1);
  }
  static std::vector<int32_t> Flags_Set() {
    std::vector<int32_t> Set;
    // Capabilities count from 1, so index 0 is not read.
    for (int32_t K = 1; K <= Enemy_Capability_Count; ++K)
      if (Ministers(1).Enemy_Capabilities[K]) Set.push_back(K);
    return Set;
  }
};

TEST_F(AIEnemyDesignAnalysisTest, OnlyTwentiethDatesLookAndOnlyAtDesignsLearnedWithinTwentyDates) {
  const uint16_t Seeker = Component(2, 1);
  Design({Seeker}, 24000);
  const uint16_t Mines = Component(0, 0, {{33, 1, 1}});
  Design({Mines}, 23999);
  Design({Component(0, 0, {{32, 1, 1}})}, 0);  // not known at all
  // 24020 is a multiple of 20. The seeker was learned 20 dates ago and still counts, the mines 21
  // dates ago.
  Game_Date = 24020;
  Analyse_Enemy_Designs(1);
  EXPECT_EQ(Flags_Set(), std::vector<int32_t>{1}) << "known since 24000 counts, since 23999 does not";
  // The flags of the last call are still set here, so an empty list shows that this call cleared
  // them.
  Game_Date = 24013;
  Analyse_Enemy_Designs(1);
  EXPECT_EQ(Flags_Set(), std::vector<int32_t>{}) << "every other date clears them";
  Game_Date = 24000;
  Analyse_Enemy_Designs(1);
  EXPECT_EQ(Flags_Set(), (std::vector<int32_t>{1, 3}));
}

TEST_F(AIEnemyDesignAnalysisTest, WhatEachCapabilityNeeds) {
  struct TCase {
    const char* Name;
    uint8_t Weapon_Type, Damage_Type;
    std::vector<TAbility> Abilities;
    std::vector<int32_t> Flags;
  };
  // The rows probe limits: damage types 6 and 10 raise flag 8 but 11 does not, and five cloaks of
  // level 1 raise nothing where one of level 2 does.
  const std::vector<TCase> Cases{
      {"seeking plague", 2, 8, {}, {1, 8}},
      {"point defence of normal damage", 3, 1, {}, {}},
      {"skips normal shields", 1, 3, {}, {5}},
      {"skips all shields", 4, 28, {}, {5}},
      {"plague level 1 and 5", 1, 6, {}, {8}},
      {"plague level 5", 1, 10, {}, {8}},
      {"damage type 11", 1, 11, {}, {}},
      {"fighters", 0, 0, {{32, 1, 1}}, {2}},
      {"cloak of level 1 against every sensor",
       0,
       0,
       {{44, 1, 1}, {44, 2, 1}, {44, 3, 1}, {44, 4, 1}, {44, 5, 1}},
       {}},
      {"cloak of level 2 against temporal sensors", 0, 0, {{44, 5, 2}}, {4}},
      {"planet destroyer", 0, 0, {{51, 1, 0}}, {6}},
      {"star destroyer", 0, 0, {{92, 0, 0}}, {7}},
      {"nebula maker", 0, 0, {{112, 0, 0}}, {7}},
      {"black hole maker", 0, 0, {{114, 0, 0}}, {7}},
  };
  Game_Date = 24040;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Both tables are emptied so that no part or design of an earlier case can raise a flag.
    Vehicle_Designs.Reset();
    Ship_Components.Clear();
    const uint16_t Part = Component(C.Weapon_Type, C.Damage_Type);
    // The abilities of a case sit in a vector, which the initializer list parameter of Component
    // cannot take, so they are added afterwards.
    for (const TAbility& A : C.Abilities) Ship_Components.Find(Part)->Abilities.Add_Ability(A.Type, "A", A.Value_1, A.Value_2);
    Design({Part}, 24030);
    // Starts at 1 so that a change to 0 shows, and so that the other cases can prove it was left
    // alone.
    Ministers(1).Reserved_Bytes[5] = 1;
    Analyse_Enemy_Designs(1);
    EXPECT_EQ(Flags_Set(), C.Flags);
    // Star alteration seen: the fifth reserved byte goes to 0.
    const bool Stars = std::find(C.Flags.begin(), C.Flags.end(), 7) != C.Flags.end();
    EXPECT_EQ(Ministers(1).Reserved_Bytes[5], Stars ? 0 : 1);
  }
}

}  // namespace
