// A colony's production of all kinds at once equals its production asked
// kind by kind, for the shipped homeworlds in every mood, with and without
// solar generation, finite resources and stars, and under enemy guns.
#include <gtest/gtest.h>

#include <array>

#include "empires/PlanetOwner.h"
#include "galaxy/SpaceObject_Ship.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"

using namespace setup_test;

namespace {

class Colony_Productions : public Setup_World {};

TEST_F(Colony_Productions, AllKindsAtOnceEqualEachKindAlone) {
  Make_Systems(3);
  Make_Empires(3);
  Place_Players();
  // A star beside the first homeworld; a ship of another empire on the second.
  TStar Star;
  Star.Name = "Sol";
  Star.Set_Location(Empire(1).Home_System, 0);
  Space_Object_List().Add_Object(Star, true);
  TShip Intruder;
  Intruder.Set_Default_Name(1, 0, Empire(2).Home_System, Empire(2).Home_Sector, 0.0, false, 0);
  Space_Object_List().Add_Object(Intruder, true);
  System_List().Update_All_Systems();

  int32_t Compared = 0;
  for (uint8_t P = 1; P <= 3; ++P)
    for (const uint16_t Id : Colonies_Of(P)) {
      TPlanet_Owner& Colony = *Object(Id).Get_Planet_Owner();
      for (const uint8_t Anger : {0, 50, 95})
        for (const bool Finite : {false, true})
          for (const bool Without_Solar : {false, true}) {
            SCOPED_TRACE("empire " + std::to_string(P) + ", anger " + std::to_string(Anger) +
                         (Finite ? ", finite" : "") + (Without_Solar ? ", without solar" : ""));
            Colony.Anger = Anger;
            Game_Options().Finite_Resources = Finite;
            std::array<int32_t, Production_Kind_Count + 1> All;
            Colony.Get_Productions(Without_Solar, All);
            for (int32_t Kind = 1; Kind <= Production_Kind_Count; ++Kind) {
              EXPECT_EQ(All[Kind], Colony.Get_Production(Kind, Without_Solar)) << "kind " << Kind;
              if (All[Kind] != 0) ++Compared;
            }
          }
    }
  EXPECT_GT(Compared, 20);
}

}  // namespace
