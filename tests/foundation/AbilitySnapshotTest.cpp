// A snapshot of an aggregate's abilities answers every question as the
// aggregate itself does, for ships of every state, colonies and the
// aggregates of whole systems in a seeded game.
#include "foundation/AbilitySnapshot.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "combat/CombatFixtureGame.h"
#include "foundation/AbilityAggregators.h"

using namespace combat_fixture;

namespace {

using TQuestion = int32_t (TAbilities_Base::*)() const;

// Member pointers let one loop put the same question to source and snapshot. A failure reports the
// position in this list counted from 0, so question 14 is Get_Shield_Total. A new question without
// arguments is covered by adding it here.
const std::vector<TQuestion> Questions = {
    &TAbilities_Base::Get_Ship_Training_Amount,        &TAbilities_Base::Get_Ship_Training_Limit,
    &TAbilities_Base::Get_Fleet_Training_Amount,       &TAbilities_Base::Get_Fleet_Training_Limit,
    &TAbilities_Base::Get_Solar_Supply_Generation,     &TAbilities_Base::Get_System_Happiness_Change,
    &TAbilities_Base::Get_System_Population_Change,    &TAbilities_Base::Get_System_Plague_Prevention,
    &TAbilities_Base::Get_System_Value_Change,         &TAbilities_Base::Get_System_Conditions_Change,
    &TAbilities_Base::Get_System_Ship_Training_Amount, &TAbilities_Base::Get_System_Ship_Training_Limit,
    &TAbilities_Base::Get_System_Fleet_Training_Amount, &TAbilities_Base::Get_System_Fleet_Training_Limit,
    &TAbilities_Base::Get_Shield_Total,                &TAbilities_Base::Get_Boarding_Attack,
    &TAbilities_Base::Get_Supply_Storage,
};

// Every question, and the indexed sequence, as the source answers them.
void Expect_Same(const TAbilities_Base& Source, TAbilities_Snapshot& Snapshot, const std::string& What) {
  // Callers pass the same snapshot each time, so this also checks that Take replaces the former
  // list and leaves nothing of it behind.
  Snapshot.Take(Source);
  for (size_t Q = 0; Q < Questions.size(); ++Q)
    EXPECT_EQ((Snapshot.*Questions[Q])(), (Source.*Questions[Q])()) << What << ", question " << Q;
  // Has to stop here on a mismatch, because the loop below reads both lists up to the source's
  // count. It leaves only this function; the caller goes on with the next source.
  ASSERT_EQ(Snapshot.Get_Count(), Source.Get_Count()) << What;
  for (int32_t N = 1; N <= Source.Get_Count(); ++N) {
    TAbility_Record Mine, Theirs;
    Snapshot.Get_Ability(N, Mine);
    Source.Get_Ability(N, Theirs);
    EXPECT_EQ(Mine.Ability_Type, Theirs.Ability_Type) << What << ", ability " << N;
    EXPECT_EQ(Mine.Value_1, Theirs.Value_1) << What << ", ability " << N;
  }
}

TEST(Abilities_Snapshot, AnswersAsTheAggregateForEveryObjectAndSystemOfASeededGame) {
  TCombat_Fixture_Game Game(3);
  std::mt19937 Draw(8642);
  // Both bounds are included, so an index into an array needs its size less one as High.
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  // Thirteen entries, matched by the Pick(0, 12) below; a kind added here is drawn only if that
  // bound grows too.
  const uint16_t Kinds[] = {84, 85, 126, 133, 134, 83, 87, 88, 79, 80, 27, 52, 61};
  for (int32_t N = 0; N < 150; ++N) {
    const uint8_t Owner = static_cast<uint8_t>(Pick(1, 3));
    const TFixture_Designs& Own = Game.Designs[Owner];
    const uint16_t Designs[] = {Own.Lancer, Own.Archer, Own.Carrier, Own.Corsair};
    TShip& Ship = Game.Build(Designs[Pick(0, 3)], Owner, static_cast<uint8_t>(Pick(1, 3)),
                             static_cast<uint8_t>(Pick(0, 168)));
    // Grants up to three extra abilities, repeats allowed. Values may be negative, so totals are
    // also compared where grants lower them.
    for (int32_t A = Pick(0, 3); A > 0; --A)
      Ship.Inherent_Abilities.Add_Ability(Kinds[Pick(0, 12)], "Granted", Pick(-20, 40), Pick(0, 50));
    if (Pick(0, 4) == 0) Ship.Damage_Bits.Set_Bit(Pick(0, Ship.Get_Component_Count() - 1), true);
    if (Pick(0, 9) == 0) Ship.Set_Mothballed(true);
  }
  Game.Colony(1, 50, "Sentinel", 40);
  // Runs after the last ship and the colony are placed, so the system aggregates are compared on
  // the final state of the game.
  for (int32_t S = 1; S <= System_List().Count(); ++S) System_List().Get_System(S)->Update();

  TAbilities_Snapshot Snapshot;
  for (TSpace_Object* Object : Space_Object_List().Objects()) {
    const TPlanet_Owner* Colony = Object->Get_Planet_Owner();
    // A colonised planet is asked through its colony's list, any other object through its own.
    // Objects without a list give null and are skipped.
    const TAbilities_Base* Source = Colony ? Colony->Abilities.get() : Object->Get_Abilities();
    if (Source != nullptr) Expect_Same(*Source, Snapshot, "object " + std::to_string(Object->Id));
  }
  for (int32_t S = 1; S <= System_List().Count(); ++S)
    for (uint8_t Empire = 0; Empire <= 3; ++Empire) {
      // Built anew for each empire, while the snapshot carries over from one to the next. Empire 0
      // stands for what belongs to nobody.
      TSystem_Abilities Source(System_List().Get_System(S));
      Source.Set_Empire(Empire);
      Expect_Same(Source, Snapshot, "system " + std::to_string(S) + " of empire " + std::to_string(Empire));
    }
}

// A snapshot keeps the list it took: a change to the source shows only
// after the next Take.
TEST(Abilities_Snapshot, KeepsWhatItTookUntilTakenAgain) {
  TCombat_Fixture_Game Game(2);
  TShip& Ship = Game.Build(Game.Designs[1].Lancer, 1);
  TAbilities_Snapshot Snapshot;
  Snapshot.Take(*Ship.Get_Abilities());
  EXPECT_EQ(Snapshot.Get_Ship_Training_Amount(), 0);
  Ship.Inherent_Abilities.Add_Ability(84, "Training", 3, 20);
  EXPECT_EQ(Ship.Get_Abilities()->Get_Ship_Training_Amount(), 3);
  // The ship itself already answers 3, yet the snapshot keeps its 0: it holds a list of its own
  // and does not look back at the source.
  EXPECT_EQ(Snapshot.Get_Ship_Training_Amount(), 0);
  Snapshot.Take(*Ship.Get_Abilities());
  EXPECT_EQ(Snapshot.Get_Ship_Training_Amount(), 3);
}

}  // namespace
