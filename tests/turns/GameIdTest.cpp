// A game cleared for the next, as the main window's New Game and the start
// menu's new games clear it, gets an id of its own: never the id of the
// game before, nor none (the host's first save would then draw it from the
// game's generator, which a new galaxy seeds from at most 9999 seeds). The
// game's generator is left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "turns/GameReset.h"

namespace game_id_test {

TEST(Game_Id, AClearedGameGetsAnIdOfItsOwnWithOrWithoutItsOptions) {
  const uint32_t Saved_State = Random_State;
  const int32_t Saved_Date = Game_Date;
  const int32_t Saved_Turn = Turn_Counter;
  constexpr int32_t Game_Before = 777;
  std::vector<int32_t> Drawn;
  for (const bool With_Options : {true, false, true, false}) {
    SCOPED_TRACE(With_Options ? "with the options" : "keeping the options");
    Game_Options().Game_Id = Game_Before;
    Random_State = 12345;
    Clear_Game(With_Options);
    const int32_t Id = Game_Options().Game_Id;
    EXPECT_NE(Id, Game_Before);
    EXPECT_GE(Id, 1);
    EXPECT_LE(Id, 999999999);
    for (const int32_t Other : Drawn) EXPECT_NE(Id, Other);
    Drawn.push_back(Id);
    EXPECT_EQ(Random_State, 12345u);
  }
  Reset_Game_Options();
  Random_State = Saved_State;
  Game_Date = Saved_Date;
  Turn_Counter = Saved_Turn;
}

}  // namespace game_id_test
