/*
 * Checks how a TSystem_Creator turns a system type into placed, named objects and warp point ends.
 * Each test registers the sector types, abilities and system types it needs, adds systems, and
 * runs the creator on them through Build. It then reads back the creator's slot sectors and names,
 * or the objects that landed in the system. The tables, system list and object list are global, so
 * tests that loop over cases clear them before each pass. Warp links need a second pass,
 * Finish_System, once the systems at both ends have been built.
 */
#include "turns/SystemCreator.h"

#include <gtest/gtest.h>

#include "galaxy/SpaceObject.h"
#include "galaxy/StellarObjects.h"
#include "turns/GalaxyCreationWorld.h"

using namespace galaxy_creation_test;

namespace {

// Build stops after Create_System, so a test that checks where a link's ends lead must call
// Finish_System itself.
class System_Creator_Test : public TGalaxy_Tables {
protected:
  // Builds system S from the type with the given links (no second pass).
  static void Build(TSystem_Creator& Creator, uint8_t S, int32_t Type, const std::vector<uint8_t>& Links = {}) {
    Creator.Set_System(S);
    // The count is set even for an empty list, because one creator may build several systems in
    // turn and the next may have fewer links than the last.
    Creator.Set_Link_Count(static_cast<int32_t>(Links.size()));
    // Links are numbered from 1 in the creator but from 0 in the vector.
    for (size_t K = 0; K < Links.size(); ++K) Creator.Set_Link(static_cast<int32_t>(K) + 1, Links[K]);
    Creator.Create_System(Type);
  }

  static std::vector<TSpace_Object*> Warp_Points_In(uint8_t S) {
    std::vector<TSpace_Object*> Found;
    for (TSpace_Object* Object : Objects_In(S))
      if (Object->Is_Warp_Point()) Found.push_back(Object);
    return Found;
  }
};

TEST_F(System_Creator_Test, SlotsAreNamedAsPlanetsMoonsAndBelts) {
  Add_Sector_Type(Star);
  Add_Sector_Type(Planet);
  Add_Sector_Type(Asteroids);
  const int32_t Type = Add_System_Type("Family", {{Star, "Ring 1"},
                                                  {Planet, "Ring 2"},
                                                  {Planet, "Same As 2"},
                                                  {Asteroids, "Ring 3"},
                                                  {Planet, "Ring 4"},
                                                  {Planet, "Ring 1"}});
  const uint8_t S = Add_System(5, 5);
  TSystem_Creator Creator;
  Build(Creator, S, Type);

  EXPECT_EQ(Creator.Get_Slot_Sector(1), 84);
  EXPECT_EQ(Creator.Get_Slot_Sector(3), Creator.Get_Slot_Sector(2));
  // A second slot on ring 1 gives up after its retries and shares the centre.
  EXPECT_EQ(Creator.Get_Slot_Sector(6), 84);
  // A slot that shares a sector takes the name of the object already there plus a letter: slot 3
  // sits on slot 2, "Sol1 I", and becomes "Sol1 I A", and the planet in slot 6 sits on the star
  // and becomes "Sol1 Star A". Belts have their own numerals, so the planet after the belt is II,
  // not III.
  const std::vector<std::string> Expected = {"Sol1 Star", "Sol1 I", "Sol1 I A", "Sol1 Asteroid Belt I", "Sol1 II",
                                             "Sol1 Star A"};
  for (int32_t Slot = 1; Slot <= 6; ++Slot) EXPECT_EQ(Creator.Get_Slot_Name(Slot), Expected[Slot - 1]) << Slot;
  EXPECT_EQ(Objects_In(S).size(), 6u);
  TSystem& System = *System_List().Get_System(S);
  EXPECT_EQ(System.Description, "Family description");
  EXPECT_EQ(System.Count_Objects_In_Sector(84), 2);
}

TEST_F(System_Creator_Test, PositionsStayOnTheGrid) {
  Add_Sector_Type(Storm);
  struct Case {
    const char* Position;
    int32_t Sector;  // -1: on the border ring
  };
  // A sector number is column + 13 * row, both from 0 to 12. "Coord 4,2" gives 4 + 2 * 13 = 30,
  // the centre (6, 6) gives 84, and column 15 is held at 12, which gives 12 + 3 * 13 = 51.
  const Case Cases[] = {
      {"Coord 4,2", 30},
      {"Coord 15,3", 12 + 3 * 13},  // off the grid: held at its edge
      {"Circle Radius 0", 84},
      {"Ring 9", -1},  // past the grid: the border ring
      {"Ring 7", -1},
  };
  for (const Case& C : Cases) {
    Clear_System_Types();
    Reset_System_List();
    Reset_Space_Object_List();
    const int32_t Type = Add_System_Type("One", {{Storm, C.Position}});
    const uint8_t S = Add_System(5, 5);
    TSystem_Creator Creator;
    Build(Creator, S, Type);
    const int32_t Sector = Creator.Get_Slot_Sector(1);
    if (C.Sector >= 0) {
      EXPECT_EQ(Sector, C.Sector) << C.Position;
    } else {
      // A ring leaves the exact sector open, so the check is only that the column or the row lies
      // on an edge of the grid.
      const int32_t X = Sector_X(Sector);
      const int32_t Y = Sector_Y(Sector);
      EXPECT_TRUE(X == 0 || X == 12 || Y == 0 || Y == 12) << C.Position << " gave " << Sector;
    }
  }
}

TEST_F(System_Creator_Test, NoRuinsDropsRuinAbilitiesOnly) {
  Add_Sector_Type(Planet);
  const int32_t Ruins = Add_Certain_Ability(122, "Ruins");
  const int32_t Unique = Add_Certain_Ability(123, "Vault");
  const int32_t Rich = Add_Certain_Ability(100, "Rich");
  const int32_t Type =
      Add_System_Type("Ruined", {{Planet, "Ring 2", Ruins}, {Planet, "Ring 3", Unique}, {Planet, "Ring 4", Rich}});
  // The abilities and the system type stay in place for both passes; only the systems and objects
  // are rebuilt, so the option is the one thing that differs.
  for (const bool No_Ruins : {false, true}) {
    Reset_System_List();
    Reset_Space_Object_List();
    Game_Options().No_Ruins = No_Ruins;
    const uint8_t S = Add_System(5, 5);
    TSystem_Creator Creator;
    Build(Creator, S, Type);
    int32_t Ruin_Count = 0;
    int32_t Other_Count = 0;
    for (TSpace_Object* Object : Objects_In(S)) {
      const TAbilities_Inherent& Abilities = *Object->Get_Inherent_Abilities();
      // The conditional picks which counter the increment applies to. Types 122 and 123 both count
      // as ruins, so the expected counts are 2 and 1 without the option, 0 and 1 with it.
      for (int32_t N = 1; N <= Abilities.Record_Count(); ++N)
        (Abilities.Record(N).Ability_Type == 122 || Abilities.Record(N).Ability_Type == 123 ? Ruin_Count
                                                                                              : Other_Count)++;
    }
    EXPECT_EQ(Ruin_Count, No_Ruins ? 0 : 2);
    EXPECT_EQ(Other_Count, 1);
  }
}

TEST_F(System_Creator_Test, WarpPointEndsShareTheirTypeAndPointAtEachOther) {
  // The unusual type is registered first, so a creator that simply took the first warp point type
  // would fail the standard type check at the end.
  const uint16_t Unusual = Add_Sector_Type(Warp_Point, 1, true);
  const uint16_t Standard = Add_Sector_Type(Warp_Point, 1, false);
  const int32_t Wild = Add_Certain_Ability(150, "Turbulence");
  const int32_t Wild_Type = Add_System_Type("Wild", {}, Wild);
  const int32_t Calm_Type = Add_System_Type("Calm", {});
  const uint8_t A = Add_System(10, 10);
  const uint8_t B = Add_System(20, 10);  // due east
  const uint8_t C = Add_System(10, 20);  // due south, links only to A

  TSystem_Creator Creator;
  Build(Creator, A, Wild_Type, {B, C});
  Build(Creator, B, Calm_Type, {A});
  Build(Creator, C, Calm_Type, {});  // no end back to A
  // B has no end yet when A is built, so the sector A's end leads to can't be known then. That is
  // why all three systems are built before the first is finished.
  for (const uint8_t S : {A, B, C}) {
    Creator.Set_System(S);
    Creator.Finish_System();
  }

  const auto A_Ends = Warp_Points_In(A);
  const auto B_Ends = Warp_Points_In(B);
  ASSERT_EQ(A_Ends.size(), 2u);
  ASSERT_EQ(B_Ends.size(), 1u);
  EXPECT_TRUE(Warp_Points_In(C).empty());
  // The ends are told apart by destination, so the test does not depend on the order in which they
  // were created.
  const TSpace_Object* To_B = Destination_Of(*A_Ends[0]) == B ? A_Ends[0] : A_Ends[1];
  const TSpace_Object* To_C = To_B == A_Ends[0] ? A_Ends[1] : A_Ends[0];
  // The first end drew an ability and so an unusual type; the second end,
  // in a system without warp-point abilities, copied both.
  EXPECT_EQ(To_B->Get_Sector_Type_Index(), Unusual);
  EXPECT_EQ(B_Ends[0]->Get_Sector_Type_Index(), Unusual);
  ASSERT_EQ(B_Ends[0]->Inherent_Abilities.Record_Count(), 1);
  EXPECT_EQ(B_Ends[0]->Inherent_Abilities.Record(1).Ability_Type, 150);
  EXPECT_EQ(Sector_X(To_B->Sector), 12);  // east border
  EXPECT_EQ(Sector_X(B_Ends[0]->Sector), 0);
  EXPECT_EQ(To_B->Get_Destination_Sector(), B_Ends[0]->Sector);
  EXPECT_EQ(B_Ends[0]->Get_Destination_Sector(), To_B->Sector);
  // With no end in C to point at, the destination sector is 170, which is past the last grid
  // sector, 12 + 12 * 13 = 168.
  EXPECT_EQ(To_C->Get_Destination_Sector(), 170);

  // A system type without warp-point abilities gets the standard type.
  Reset_System_List();
  // The end pointers gathered above refer to objects of this list and must not be used after the
  // reset.
  Reset_Space_Object_List();
  const uint8_t D = Add_System(10, 10);
  const uint8_t E = Add_System(10, 30);
  Build(Creator, D, Calm_Type, {E});
  ASSERT_EQ(Warp_Points_In(D).size(), 1u);
  EXPECT_EQ(Warp_Points_In(D)[0]->Get_Sector_Type_Index(), Standard);
  EXPECT_EQ(Creator.Get_Standard_Warp_Point_Type(), Standard);
}

TEST_F(System_Creator_Test, WarpPointsAnywhereAvoidOccupiedSectors) {
  Add_Sector_Type(Warp_Point);
  Add_Sector_Type(Storm);
  Game_Options().Warp_Points_Anywhere = true;
  // Toward the south the border point is (6, 12) and the inward candidates
  // are (6, 12) .. (6, 8).
  struct Case {
    std::vector<int32_t> Taken_Rows;  // of column 6
    int32_t Expected;                 // -1: any free candidate
  };
  // In the first case only row 10 is left free. In the last, four free sectors touch (6, 12) if a
  // diagonal counts as one step: (5, 11), (7, 11), (5, 12) and (7, 12). The expected one has the
  // lowest column and row.
  const Case Cases[] = {
      {{12, 11, 9, 8}, Sector_Index(6, 10)},
      {{12, 10}, -1},
      // All five taken: the free sector nearest the border point.
      {{12, 11, 10, 9, 8}, Sector_Index(5, 11)},
  };
  for (const Case& C : Cases) {
    // The choice among free candidates may vary with the random state, so each case must hold for
    // several seeds.
    for (uint32_t Seed = 1; Seed <= 5; ++Seed) {
      Random_State = Seed;
      Clear_System_Types();
      Reset_System_List();
      Reset_Space_Object_List();
      std::vector<Slot> Storms;
      for (const int32_t Row : C.Taken_Rows) Storms.push_back({Storm, "Coord 6," + std::to_string(Row)});
      const int32_t Type = Add_System_Type("Stormy", Storms);
      const uint8_t A = Add_System(10, 10);
      const uint8_t B = Add_System(10, 30);
      TSystem_Creator Creator;
      Build(Creator, A, Type, {B});
      const auto Ends = Warp_Points_In(A);
      ASSERT_EQ(Ends.size(), 1u);
      const int32_t Sector = Ends[0]->Sector;
      // The storms fill the taken rows, so a count of 1 shows that the warp point did not land on
      // one of them.
      EXPECT_EQ(System_List().Get_System(A)->Count_Objects_In_Sector(static_cast<uint8_t>(Sector)), 1);
      if (C.Expected >= 0) {
        EXPECT_EQ(Sector, C.Expected);
      } else {
        // Here rows 11, 9 and 8 are free and any of them will do; the count above has already
        // ruled out the taken ones.
        EXPECT_EQ(Sector_X(Sector), 6);
        EXPECT_GE(Sector_Y(Sector), 8);
      }
    }
  }
}

TEST_F(System_Creator_Test, SlotsWithoutAFittingSectorType) {
  const uint16_t Small_Rock = Add_Sector_Type(Planet, 1);
  const int32_t Type = Add_System_Type("Odd", {{Planet, "Ring 2"}, {Storm, "Ring 3"}});
  // A size no planet type has: the slot still gets a planet of its kind.
  System_Types[Type].Object_Slots[1].Size = 4;
  const uint8_t S = Add_System(5, 5);
  TSystem_Creator Creator;
  EXPECT_EQ(Creator.Pick_Sector_Type(Planet, 1, 0, 0, 0, 0, 0), Small_Rock);
  // A result of 0 means that no sector type of that kind exists.
  EXPECT_EQ(Creator.Pick_Sector_Type(Storm, 0, 0, 0, 0, 0, 0), 0);
  Build(Creator, S, Type);
  const auto Objects = Objects_In(S);
  // No storm type at all: the storm slot only keeps its sector.
  ASSERT_EQ(Objects.size(), 1u);
  EXPECT_EQ(Objects[0]->Get_Sector_Type_Index(), Small_Rock);
  // The storm slot is given a sector even though no object is made for it, so a slot's sector does
  // not prove that an object is there.
  EXPECT_NE(Creator.Get_Slot_Sector(2), 0);
}

}  // namespace
