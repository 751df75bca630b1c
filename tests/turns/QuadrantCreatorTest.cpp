/*
 * Checks galaxy creation at two levels. The first fixture runs the creator's steps one by one on
 * hand-made quadrant types: pick the type, choose the system count, place the systems, link them,
 * then create their contents; each step works on what the earlier ones left in the creator and the
 * system list. The second fixture calls Create_Galaxy on the shipped data and inspects the
 * finished systems and warp points. Tests fix the global random state before each run, so a
 * failing galaxy can be made again.
 */
#include "turns/QuadrantCreator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "data/ShippedData.h"
#include "foundation/Io.h"
#include "galaxy/StellarObjects.h"
#include "turns/GalaxyCreationWorld.h"

using namespace galaxy_creation_test;

namespace {

// --- the creator's steps on hand-made tables ------------------------------------------------

class Quadrant_Creator_Test : public TGalaxy_Tables {
protected:
  void SetUp() override {
    TGalaxy_Tables::SetUp();
    // The global settings are set aside and replaced by a fresh object, so a test can change
    // limits without touching what other tests use. TearDown moves the saved ones back.
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Settings->Maximum_Number_Of_Systems = 100;
  }
  void TearDown() override {
    Game_Settings = std::move(Saved_Settings);
    TGalaxy_Tables::TearDown();
  }

  // Appends a quadrant type and selects it in the game options at once. The first type added to an
  // empty table gets number 1, so a test that loops clears the table before adding the next.
  static void Add_Quadrant(int32_t Placement, int32_t Min_Distance, int32_t Max_Warp_Points = 5,
                           int32_t Min_Angle = 45) {
    auto Type = std::make_unique<TQuadrant_Type>();
    const int32_t Number = Quadrant_Types.Count() + 1;
    Type->Id = Number;
    Type->System_Placement = Placement;
    Type->Min_Distance_Between_Systems = Min_Distance;
    Type->Max_Warp_Points_Per_System = Max_Warp_Points;
    Type->Min_Angle_Between_Warp_Points = Min_Angle;
    // Ownership passes to the table here and Type is empty afterwards, so the fields have to be
    // filled in before this line.
    Quadrant_Types.Put_Last(Number, std::move(Type));
    Game_Options().Quadrant_Type = static_cast<uint16_t>(Quadrant_Types.Count());
  }

  // Every pair of systems linked by the creator's table is reachable.
  static bool All_Reachable(const TQuadrant_Creator& Creator) {
    const int32_t N = Creator.Get_Target_Count();
    // An empty galaxy counts as connected. Without this exit, Seen would have one element and
    // marking system 1 below would write past its end.
    if (N == 0) return true;
    std::vector<bool> Seen(static_cast<size_t>(N) + 1, false);
    // Breadth-first walk from system 1. Queue is both the work list and the record of systems
    // reached, so its final size is compared with N. It is read by index because push_back may
    // move its elements.
    std::vector<int32_t> Queue{1};
    Seen[1] = true;
    for (size_t Q = 0; Q < Queue.size(); ++Q)
      for (int32_t K = 1; K <= Creator.Get_Link_Count(Queue[Q]); ++K) {
        const int32_t M = Creator.Get_Link(Queue[Q], K);
        if (!Seen[static_cast<size_t>(M)]) {
          Seen[static_cast<size_t>(M)] = true;
          Queue.push_back(M);
        }
      }
    return static_cast<int32_t>(Queue.size()) == N;
  }

private:
  std::unique_ptr<TGame_Settings> Saved_Settings;
};

TEST_F(Quadrant_Creator_Test, SystemCountsBySize) {
  struct Case {
    int32_t Maximum;
    uint8_t Size;
    int32_t Low;
    int32_t High;
  };
  // The bounds come from a fifth of the maximum. With 100 that is 20: size 1 gives 20 to 39, size
  // 2 gives 40 to 79 and size 3 gives 80 to 99. Size 0 and a negative maximum give no systems.
  const Case Cases[] = {
      {100, 1, 20, 39}, {100, 2, 40, 79}, {100, 3, 80, 99}, {100, 0, 0, 0},
      // System numbers are bytes: a larger setting still gives at most 255.
      {1000, 3, 255, 255}, {-50, 2, 0, 0},
  };
  for (const Case& C : Cases)
    for (uint32_t Seed = 1; Seed <= 20; ++Seed) {
      Random_State = Seed * 7919u;
      Game_Settings->Maximum_Number_Of_Systems = C.Maximum;
      Game_Options().Quadrant_Size = C.Size;
      TQuadrant_Creator Creator;
      Creator.Choose_System_Count();
      // The plus sign turns the byte into an int, so the message shows a number and not a
      // character.
      EXPECT_GE(Creator.Get_Target_Count(), C.Low) << C.Maximum << " size " << +C.Size;
      EXPECT_LE(Creator.Get_Target_Count(), C.High) << C.Maximum << " size " << +C.Size;
      // The system list must already hold the chosen number of entries before any system has a
      // position.
      EXPECT_EQ(System_List().Count(), Creator.Get_Target_Count());
    }
}

TEST_F(Quadrant_Creator_Test, PlacementKeepsItsPatternAndDistance) {
  Game_Settings->Maximum_Number_Of_Systems = 255;
  Game_Options().Quadrant_Size = 3;  // 204..254 systems asked for
  struct Case {
    int32_t Placement;
    int32_t Min_Distance;
  };
  // The distances include 0 and -3: with no useful minimum set, two systems must still not share a
  // point.
  for (const Case C : {Case{Placement_Grid, 5}, Case{Placement_Random, 0}, Case{Placement_Clusters, 1},
                       Case{Placement_Spiral, 0}, Case{Placement_Diffuse, 0},
                       Case{Placement_Random, -3}}) {
    Clear_Quadrant_Types();
    Add_Quadrant(C.Placement, C.Min_Distance);
    Random_State = 4242;
    TQuadrant_Creator Creator;
    Creator.Set_Quadrant_Type();
    Creator.Choose_System_Count();
    Creator.Place_Systems();
    // Placement may drop systems it finds no room for. The list and the target count must then
    // shrink together, since later steps loop up to the target.
    EXPECT_EQ(System_List().Count(), Creator.Get_Target_Count());
    std::set<std::pair<int32_t, int32_t>> Points;
    for (int32_t I = 1; I <= System_List().Count(); ++I) {
      const TSystem& S = *System_List().Get_System(I);
      EXPECT_EQ(S.Index, I);
      EXPECT_GE(S.Column, 1);
      EXPECT_LE(S.Column, 67);
      EXPECT_GE(S.Row, 1);
      EXPECT_LE(S.Row, 46);
      // The second part of insert's result is false when the point is already in the set, which
      // catches two systems on one spot.
      EXPECT_TRUE(Points.insert({S.Column, S.Row}).second) << "placement " << C.Placement << " system " << I;
      if (C.Placement == Placement_Grid) {
        EXPECT_EQ(S.Column % 5, 2);
        EXPECT_EQ(S.Row % 5, 2);
      }
    }
    // The lattice has 13 x 9 points: the galaxy is cut short there.
    if (C.Placement == Placement_Grid) {
      // At least 204 systems are asked for and 13 * 9 = 117 points exist, so this case is sure to
      // run out of room.
      EXPECT_LE(Creator.Get_Target_Count(), 117);
    }
  }
}

TEST_F(Quadrant_Creator_Test, NoWarpPointsMeansNoLinks) {
  Add_Quadrant(Placement_Random, 1);
  Game_Options().No_Warp_Points = true;
  Game_Options().Quadrant_Size = 2;
  Random_State = 99;
  TQuadrant_Creator Creator;
  Creator.Set_Quadrant_Type();
  Creator.Choose_System_Count();
  Creator.Place_Systems();
  // The linking step is run on purpose: the option has to empty its result, not rely on the caller
  // leaving it out.
  Creator.Create_Warp_Links();
  Creator.Create_Systems();
  for (int32_t I = 1; I <= Creator.Get_Target_Count(); ++I) EXPECT_EQ(Creator.Get_Link_Count(I), 0);
  TWordList Warp_Points;
  // The link table being empty is not enough; the objects made by Create_Systems are searched as
  // well.
  Space_Object_List().Get_Warp_Points(Warp_Points);
  EXPECT_EQ(Warp_Points.Count(), 0);
}

TEST_F(Quadrant_Creator_Test, LinksAreSymmetricAndBounded) {
  Game_Settings->Maximum_Number_Of_Systems = 255;
  Game_Options().Quadrant_Size = 3;
  for (const bool Connected : {true, false})
    for (const int32_t Min_Angle : {0, 45}) {
      Reset_System_List();
      Clear_Quadrant_Types();
      // The type allows 12 warp points per system, above the limit of ten checked below, so the
      // limit has to hold against the data.
      Add_Quadrant(Placement_Random, 1, 12, Min_Angle);
      Game_Options().All_Warp_Points_Connected = Connected;
      // The same seed serves all four combinations, so they differ by the connection option and
      // the minimum angle and not by the starting random state.
      Random_State = 777;
      TQuadrant_Creator Creator;
      Creator.Set_Quadrant_Type();
      Creator.Choose_System_Count();
      Creator.Place_Systems();
      Creator.Create_Warp_Links();
      for (int32_t I = 1; I <= Creator.Get_Target_Count(); ++I) {
        EXPECT_LE(Creator.Get_Link_Count(I), 10);
        std::set<int32_t> Seen;
        for (int32_t K = 1; K <= Creator.Get_Link_Count(I); ++K) {
          const int32_t M = Creator.Get_Link(I, K);
          EXPECT_NE(M, I);
          EXPECT_TRUE(Seen.insert(M).second) << I << " linked twice to " << M;
          EXPECT_TRUE(Creator.Are_Linked(M, I)) << I << "-" << M;
        }
      }
      // Without the option, separate groups of systems are allowed. With it, even the 45 degree
      // rule must not leave a system cut off.
      if (Connected) {
        EXPECT_TRUE(All_Reachable(Creator)) << "angle " << Min_Angle;
      }
    }
}

TEST_F(Quadrant_Creator_Test, DistantSystemIsStillConnected) {
  // Five systems: four close together and one across the whole grid,
  // further than the candidate search looks.
  Game_Settings->Maximum_Number_Of_Systems = 5;
  Add_Quadrant(Placement_Random, 0);
  for (uint32_t Seed = 1; Seed <= 30; ++Seed) {
    Reset_System_List();
    Random_State = Seed;
    TQuadrant_Creator Creator;
    Creator.Set_Quadrant_Type();
    Game_Options().Quadrant_Size = 3;  // 4 + Random (1): four systems
    Creator.Choose_System_Count();
    ASSERT_EQ(Creator.Get_Target_Count(), 4);
    // Column and row of each system. Three sit in one corner and the fourth at (67, 46), the
    // opposite corner of the grid.
    const int32_t Points[4][2] = {{1, 1}, {3, 1}, {1, 3}, {67, 46}};
    // Positions are set by hand in place of Place_Systems, so the layout is the same for all seeds
    // and only the linking varies.
    for (int32_t I = 1; I <= 4; ++I)
      System_List().Get_System(I)->Set_Position(static_cast<uint8_t>(I), static_cast<uint8_t>(Points[I - 1][0]),
                                                static_cast<uint8_t>(Points[I - 1][1]));
    Creator.Create_Warp_Links();
    EXPECT_TRUE(All_Reachable(Creator)) << "seed " << Seed;
  }
}

// --- whole galaxies from the shipped data -------------------------------------------------------

class Shipped_Galaxy_Test : public ::testing::Test {
protected:
  // A failed load here ends SetUp, and the test body is then not run, so the tests can rely on
  // these tables being filled.
  void SetUp() override {
    Saved_Random = Random_State;
    Reset_Game_Options();
    ASSERT_TRUE(Load_Game_Settings());
    ASSERT_TRUE(Load_Planet_Sizes());
    ASSERT_TRUE(Load_Sector_Types());
  }
  void TearDown() override {
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Game_Options();
    Random_State = Saved_Random;
  }

  // The grid is built once and shared. Two snapshots must be scrambled with the same table, or
  // equal galaxies would give different bytes.
  static std::shared_ptr<const TEncryptionGrid> Table() {
    static std::shared_ptr<TEncryptionGrid> Grid = [] {
      auto G = std::make_shared<TEncryptionGrid>();
      Fill_Scramble_Grid(*G, 2, 1234, 77);
      return G;
    }();
    return Grid;
  }

  // Turns the whole galaxy, systems first and then space objects, into bytes, so two galaxies can
  // be compared in one step. Each call starts with a new writer, so nothing carries over from the
  // last snapshot.
  static std::vector<uint8_t> Galaxy_Bytes() {
    TStream_Writer Writer;
    Writer.Scramble.Table = Table();
    EXPECT_TRUE(System_List().Write_To_Stream(Writer, false, false));
    EXPECT_TRUE(Space_Object_List().Write_To_Stream(Writer, false, false));
    return Writer.Bytes();
  }

  // The warp points of a system with the ids they have.
  static std::vector<const TSpace_Object*> Warp_Points_Of(const TSystem& System) {
    // The pointers belong to the space object list and are only good until the galaxy is rebuilt.
    std::vector<const TSpace_Object*> Found;
    for (int32_t K = 1; K <= System.Get_Warp_Point_Count(); ++K)
      Found.push_back(Space_Object_List().Get_Object(System.Get_Warp_Point_Id(K)));
    return Found;
  }

  // Warp points come in pairs that point at each other and share their
  // look, at most ten per system; with Connected every system reaches
  // every other.
  static void Check_Warp_Network(bool Connected, const std::string& What) {
    // Works in two passes: first each warp point is matched with its partner, then a walk from
    // system 1 counts the systems reached. The second pass indexes by destination, so it relies on
    // the range check of the first.
    const int32_t N = System_List().Count();
    for (int32_t S = 1; S <= N; ++S) {
      const TSystem& System = *System_List().Get_System(S);
      EXPECT_LE(System.Get_Warp_Point_Count(), 10) << What;
      std::set<int32_t> Destinations;
      for (const TSpace_Object* Here : Warp_Points_Of(System)) {
        const uint8_t D = Destination_Of(*Here);
        // Has to come before D is used to look up a system. A failure returns from this helper
        // only, and the calling test goes on.
        ASSERT_TRUE(D >= 1 && D <= N) << What << " system " << S;
        EXPECT_NE(D, S);
        // A destination may appear once per system, which also means that at most one way back can
        // match in the search below.
        EXPECT_TRUE(Destinations.insert(D).second) << What;
        const TSpace_Object* Back = nullptr;
        for (const TSpace_Object* There : Warp_Points_Of(*System_List().Get_System(D)))
          if (Destination_Of(*There) == S) Back = There;
        ASSERT_NE(Back, nullptr) << What << ": no way back from " << +D << " to " << S;
        // Each end stores the sector of the other: if the point here lies in sector 5 and its
        // partner in 90, this one stores 90 and the partner stores 5.
        EXPECT_EQ(Here->Get_Destination_Sector(), Back->Sector) << What;
        EXPECT_EQ(Back->Get_Destination_Sector(), Here->Sector) << What;
        EXPECT_EQ(Back->Get_Sector_Type_Index(), Here->Get_Sector_Type_Index()) << What;
      }
    }
    std::vector<bool> Seen(static_cast<size_t>(N) + 1, false);
    std::vector<int32_t> Queue;
    if (N > 0) {
      Queue.push_back(1);
      Seen[1] = true;
    }
    // The list of warp points is fetched before the inner loop starts, so Queue may grow inside
    // it.
    for (size_t Q = 0; Q < Queue.size(); ++Q)
      for (const TSpace_Object* Here : Warp_Points_Of(*System_List().Get_System(Queue[Q]))) {
        const uint8_t D = Destination_Of(*Here);
        if (!Seen[D]) {
          Seen[D] = true;
          Queue.push_back(D);
        }
      }
    if (Connected) {
      EXPECT_EQ(static_cast<int32_t>(Queue.size()), N) << What << ": not every system is reached";
    }
  }

  // A member, so it is constructed before SetUp loads the data files.
  TShipped_Program_Folder Folder;
  uint32_t Saved_Random = 0;
};

TEST_F(Shipped_Galaxy_Test, GalaxyTablesLoadClean) {
  EXPECT_TRUE(Load_System_Types());
  EXPECT_TRUE(Load_Quadrant_Types());
  EXPECT_GT(System_Types.Count(), 0);
  EXPECT_GT(Stellar_Ability_Types.Count(), 0);
  EXPECT_GT(Quadrant_Types.Count(), 0);
  EXPECT_TRUE(Shown_Error_Lines().empty());
  // Every system type a quadrant names exists, and the chances add to 100%.
  for (int32_t Q = 1; Q <= Quadrant_Types.Count(); ++Q) {
    double Sum = 0;
    for (int32_t E = 1; E <= Quadrant_Types[Q].Weighted_Type_Count; ++E) {
      const TQuadrant_System_Type_Information& Entry = Quadrant_Types[Q].Get_Entry(E);
      Sum += Entry.Chance;
      bool Found = false;
      // Quadrant types refer to system types by name, so a misspelt name in the data shows up here
      // as not found.
      for (int32_t T = 1; T <= System_Types.Count(); ++T) Found = Found || System_Types[T].Name == Entry.System_Type_Name;
      EXPECT_TRUE(Found) << Quadrant_Types[Q].Name << " names " << Entry.System_Type_Name;
    }
    // The chances are summed as doubles; this comparison allows for tiny rounding errors but not
    // for a missing percent.
    EXPECT_DOUBLE_EQ(Sum, 100.0) << Quadrant_Types[Q].Name;
  }
  // These two tables are loaded by this test itself and TearDown does not clear them.
  Clear_System_Types();
  Clear_Quadrant_Types();
}

TEST_F(Shipped_Galaxy_Test, OneSeedGivesTheSameGalaxy) {
  Game_Options().Quadrant_Size = 2;
  Random_State = 20261214;
  Create_Galaxy();
  const std::vector<uint8_t> First = Galaxy_Bytes();
  // Creating a galaxy uses up random numbers, so the seed has to be set again. The first galaxy is
  // not cleared by hand: Create_Galaxy must replace it completely for the bytes to match.
  Random_State = 20261214;
  Create_Galaxy();
  EXPECT_EQ(Galaxy_Bytes(), First);
  Random_State = 20261215;
  Create_Galaxy();
  EXPECT_NE(Galaxy_Bytes(), First);
  // The tables live only while the creator does.
  EXPECT_EQ(System_Types.Count(), 0);
  EXPECT_EQ(Quadrant_Types.Count(), 0);
  EXPECT_TRUE(Shown_Error_Lines().empty());
}

TEST_F(Shipped_Galaxy_Test, EveryQuadrantTypeAndSizeMakesAValidGalaxy) {
  // Loaded only to learn how many types there are, and cleared again because Create_Galaxy fills
  // and empties the table itself.
  ASSERT_TRUE(Load_Quadrant_Types());
  const int32_t Quadrant_Count = Quadrant_Types.Count();
  Clear_Quadrant_Types();
  const int32_t Maximum = Current_Game_Settings().Maximum_Number_Of_Systems;
  for (int32_t Q = 1; Q <= Quadrant_Count; ++Q)
    for (uint8_t Size = 1; Size <= 3; ++Size) {
      // Alternates over type and size, so each quadrant type is made both with and without full
      // connection: type 1 is connected at sizes 1 and 3, type 2 at size 2.
      const bool Connected = (Q + Size) % 2 == 0;
      Game_Options().Quadrant_Type = static_cast<uint16_t>(Q);
      Game_Options().Quadrant_Size = Size;
      Game_Options().All_Warp_Points_Connected = Connected;
      Game_Options().Warp_Points_Anywhere = Q == 2;
      Random_State = static_cast<uint32_t>(Q * 100 + Size);
      Create_Galaxy();
      std::ostringstream What;
      What << "quadrant " << Q << " size " << +Size;
      const int32_t N = System_List().Count();
      const int32_t F = Maximum / 5;
      // The same fifths as in the count test. For a maximum of 100, F is 20 and size 2 expects 40
      // to 79.
      const int32_t Low = Size == 1 ? F : Size == 2 ? 2 * F : 4 * F;
      const int32_t High = Size == 1 ? 2 * F - 1 : Size == 2 ? 4 * F - 1 : 5 * F - 1;
      EXPECT_LE(N, High) << What.str();
      // Placement may cut a crowded galaxy short, never to nothing.
      EXPECT_GE(N, std::min(Low, 20)) << What.str();
      Check_Warp_Network(Connected, What.str());
      for (int32_t S = 1; S <= N; ++S) {
        const TSystem& System = *System_List().Get_System(S);
        EXPECT_NE(System.Physical_Type, 0) << What.str() << " system " << S;
        EXPECT_FALSE(System.Name.empty()) << What.str();
      }
      // Every created object has its sector type.
      for (TSpace_Object* Object : Space_Object_List().Objects())
        if (!Object->Is_Unused()) {
          EXPECT_NE(Object->Get_Sector_Type_Index(), 0) << What.str() << " " << Object->Get_Name();
        }
    }
  EXPECT_TRUE(Shown_Error_Lines().empty());
}

}  // namespace
