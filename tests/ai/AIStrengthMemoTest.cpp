// The strength memo of the working-list build gives, for every object,
// exactly what the object's own strength query gives, in whatever order the
// objects are asked: whole ships of a design share a figure, and anything a
// ship has of its own (damage, mothballs, abilities, units) is asked for.
#include "ai/AIStrengthMemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "combat/CombatFixtureGame.h"

using namespace combat_fixture;

namespace {

TEST(AI_Strength_Memo, EveryObjectOfASeededGameHasItsOwnStrength) {
  TCombat_Fixture_Game Game(3);
  std::mt19937 Draw(97531);
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  // The carrier carries units whenever the draw gives it any.
  for (int32_t N = 0; N < 240; ++N) {
    const uint8_t Owner = static_cast<uint8_t>(Pick(1, 3));
    const TFixture_Designs& Own = Game.Designs[Owner];
    const uint16_t Designs[] = {Own.Lancer, Own.Archer, Own.Carrier, Own.Corsair};
    TShip& Ship = Game.Build(Designs[Pick(0, 3)], Owner, static_cast<uint8_t>(Pick(1, 3)),
                             static_cast<uint8_t>(Pick(0, 168)));
    const int32_t Components = Ship.Get_Component_Count();
    switch (Pick(0, 9)) {
      case 0: Ship.Damage_Bits.Set_Bit(Pick(0, Components - 1), true); break;
      case 1: Ship.Set_Mothballed(true); break;
      case 2: Ship.Inherent_Abilities.Add_Ability(27, "Shields", Pick(1, 40), 0); break;
      case 3: Ship.Cargo->Get_Units_Created().Add_Units(Own.Wasp, static_cast<uint16_t>(Pick(1, 4))); break;
      case 4: Ship.Cargo->Get_Units_Created(); break;  // an empty unit list
      case 5: Ship.Damage_Bits.Set_Size(Components - 1); break;  // the last one counts as destroyed
      case 6:  // bits past the components change nothing
        Ship.Damage_Bits.Set_Size(Components + 3);
        Ship.Damage_Bits.Set_Bit(Components + 1, true);
        break;
      default: break;  // whole
    }
  }
  Game.Colony(1, 50, "Sentinel", 40);

  std::vector<TSpace_Object*> Objects;
  for (TSpace_Object* Object : Space_Object_List().Objects()) Objects.push_back(Object);
  for (int32_t Round = 1; Round <= 3; ++Round) {
    std::shuffle(Objects.begin(), Objects.end(), Draw);
    TAI_Strength_Memo Memo;
    for (int32_t Pass = 1; Pass <= 2; ++Pass)
      for (const TSpace_Object* Object : Objects)
        ASSERT_EQ(Memo.Get(*Object), Object->Get_Combat_Strength())
            << "round " << Round << ", object " << Object->Id << " " << Object->Get_Name();
  }
}

// A ship of the design that is no longer whole is asked again, though
// whole ships of its design were answered from the memo.
TEST(AI_Strength_Memo, ADamagedShipIsNotTakenForItsDesign) {
  TCombat_Fixture_Game Game(2);
  TShip& Whole = Game.Build(Game.Designs[1].Lancer, 1);
  TShip& Hit = Game.Build(Game.Designs[1].Lancer, 1);
  TAI_Strength_Memo Memo;
  const double Full = Memo.Get(Whole);
  EXPECT_GT(Full, 0.0);
  EXPECT_EQ(Memo.Get(Hit), Full);
  // The beams sit last: losing one weakens the ship.
  Hit.Damage_Bits.Set_Bit(Hit.Get_Component_Count() - 1, true);
  EXPECT_LT(Hit.Get_Combat_Strength(), Full);
  EXPECT_EQ(Memo.Get(Hit), Hit.Get_Combat_Strength());
  EXPECT_EQ(Memo.Get(Whole), Full);
}

}  // namespace
