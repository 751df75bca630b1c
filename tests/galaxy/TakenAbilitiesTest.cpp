// A run of questions over taken abilities answers for the owner as it is
// when the run starts, even when the kept storage served another owner or an
// earlier state of the same one, and when runs nest.
#include "foundation/TakenAbilities.h"

#include <gtest/gtest.h>

namespace {

int32_t Taken_Boarding_Of(const TAbilities_Base& Owner) {
  return With_Taken_Abilities(Owner, [](const TAbilities_Base& Taken) { return Taken.Get_Boarding_Attack(); });
}

TEST(Taken_Abilities, EachRunAnswersForItsOwnerAsItIsNow) {
  TAbilities_Inherent A, B;
  A.Add_Ability(52, "Boarding", 7, 0);
  B.Add_Ability(52, "Boarding", 3, 0);
  B.Add_Ability(52, "Boarding", 4, 0);
  B.Add_Ability(27, "Shields", 20, 0);
  EXPECT_EQ(Taken_Boarding_Of(A), 7);
  EXPECT_EQ(Taken_Boarding_Of(B), 7);
  // The longer list of B was kept: a shorter one must not show its tail.
  EXPECT_EQ(With_Taken_Abilities(A, [](const TAbilities_Base& Taken) { return Taken.Get_Shield_Total(); }), 0);
  A.Add_Ability(52, "Boarding", 5, 0);
  EXPECT_EQ(Taken_Boarding_Of(A), 12);
}

TEST(Taken_Abilities, NestedRunsKeepEachOwnersAnswers) {
  TAbilities_Inherent Outer, Inner;
  Outer.Add_Ability(52, "Boarding", 9, 0);
  Inner.Add_Ability(52, "Boarding", 2, 0);
  With_Taken_Abilities(Outer, [&](const TAbilities_Base& Taken) {
    EXPECT_EQ(Taken.Get_Boarding_Attack(), 9);
    EXPECT_EQ(Taken_Boarding_Of(Inner), 2);
    EXPECT_EQ(Taken.Get_Boarding_Attack(), 9);
  });
}

}  // namespace
