/*
 * Paints small hand-built galaxies into an off-screen bitmap and checks them by counting pixels of
 * a given colour inside chosen areas. A test first fills the global system list, updates it and
 * marks what a player has explored, then draws, because the drawing routines read that shared
 * list. Most checks ask whether a colour is present or absent in a cell, so they hold without
 * fixing the exact shape of a symbol. Further tests turn screen points back into cells, and a
 * second fixture adds colonies with real facilities for the ability markers.
 */
#include "interface/GalaxyMap.h"

#include <gtest/gtest.h>

#include "empires/ColonyWorld.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "interface/MapTestWorld.h"

namespace {

using map_test::Empire_Colour;
using map_test::TMap_Probe_Data;

// Pixels of the colour inside R.
int32_t Count_Colour(const TCanvas& Canvas, const TRect& R, TColour Colour) {
  // Right and Bottom are outside the area, so a 9 x 9 rectangle checks 81 pixels and an empty one
  // gives 0.
  int32_t N = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X)
      if (Canvas.Get_Pixel(X, Y) == Colour) ++N;
  return N;
}

// Gives the tests a map of 544 x 376 pixels, which at 8 pixels a cell holds 68 columns and 47
// rows. The helpers below turn system numbers into pixel areas by the same scale, so a change of
// size must reach them too.
class Galaxy_Map : public map_test::TMap_Test {
protected:
  // The galaxy dialog's size: 8 x 8 cells.
  static constexpr int32_t Width = 544, Height = 376;
  TBitmap Map{Width, Height};
  TCanvas& Canvas() { return Map.Canvas(); }
  TRect Clip() const { return Bounds(0, 0, Width, Height); }

  // Clears the bitmap first, so pixels of an earlier draw in the same test cannot be counted.
  // Player 0 sees everything; another number limits the map to what that player knows.
  void Draw(uint8_t Player, bool Plain = false, uint8_t Current = 0, bool Grid = false) {
    Map.Clear(Width, Height);
    Draw_Galaxy_Map(Canvas(), Width, Height, 0, 0, Clip(), Grid, false, true, Plain, 0, Current, 0, Colours::Black,
                    false, Player);
  }
  // Cells lie 8 pixels apart but are taken as 9 wide, so neighbours share an edge and there is a
  // true centre at offset 4. Column 5, row 5 covers 40 to 48 both ways, with its centre at 44.
  TRect Cell(uint8_t System) const {
    const TSystem& S = *System_List().Get_System(System);
    return Bounds(S.Column * 8, S.Row * 8, 9, 9);
  }
  // A point of the line from the centre of A's cell toward B's, Fraction of the way.
  TPoint Between(uint8_t A, uint8_t B, double Fraction) const {
    // From column 5 to column 30 in row 5, a Fraction of 0.5 gives x = 40 + 4 + 100 = 144 and y =
    // 44. The cast drops any part of a pixel.
    const TRect Ra = Cell(A), Rb = Cell(B);
    return TPoint{Ra.Left + 4 + static_cast<int32_t>((Rb.Left - Ra.Left) * Fraction),
                  Ra.Top + 4 + static_cast<int32_t>((Rb.Top - Ra.Top) * Fraction)};
  }
  // Looks at a 3 x 3 block round the point, so a line that is rounded one pixel to the side still
  // counts.
  bool Warp_Line_Near(TPoint P) { return Count_Colour(Canvas(), Bounds(P.X - 1, P.Y - 1, 3, 3), Galaxy_Map_Colours::Warp_Line) > 0; }
};

TEST_F(Galaxy_Map, PlayerZeroSeesEverythingAndAnUnexploringPlayerOnlyGreyDots) {
  const uint8_t A = Add_System(5, 5), B = Add_System(30, 5), C = Add_System(30, 30);
  Connect(A, B);
  Connect(B, C);
  Update();

  Draw(0);
  for (uint8_t S : {A, B, C}) EXPECT_GT(Count_Colour(Canvas(), Cell(S), Galaxy_Map_Colours::Known), 0) << int(S);
  EXPECT_TRUE(Warp_Line_Near(Between(A, B, 0.5)));
  EXPECT_TRUE(Warp_Line_Near(Between(B, C, 0.5)));

  // No system has been explored by player 2, so the same galaxy must now lose its known systems
  // and its lines.
  Draw(2);
  for (uint8_t S : {A, B, C}) {
    EXPECT_GT(Count_Colour(Canvas(), Cell(S), Galaxy_Map_Colours::Unexplored), 0) << int(S);
    EXPECT_EQ(Count_Colour(Canvas(), Cell(S), Galaxy_Map_Colours::Known), 0) << int(S);
  }
  EXPECT_EQ(Count_Colour(Canvas(), Clip(), Galaxy_Map_Colours::Warp_Line), 0);
}

TEST_F(Galaxy_Map, ALineIntoUnexploredSpaceIsAStubOfTwoCells) {
  // A's centre is at x 44, so a stub of 16 pixels reaches about x 60. The probe at 56 must find
  // it, while the one at 64 looks at 63 to 65 and must not.
  const uint8_t A = Add_System(5, 10), B = Add_System(45, 10), C = Add_System(5, 40);
  Connect(A, B);
  Update();
  System_List().Get_System(A)->Set_Explored_By(1, true);
  Draw(1);
  // Two cells of 8 pixels from A's centre, toward B.
  EXPECT_TRUE(Warp_Line_Near(TPoint{Cell(A).Left + 4 + 12, Cell(A).Top + 4}));
  EXPECT_FALSE(Warp_Line_Near(TPoint{Cell(A).Left + 4 + 20, Cell(A).Top + 4}));
  EXPECT_FALSE(Warp_Line_Near(Between(A, B, 0.5)));
  (void)C;

  // Both ends explored: the whole line.
  System_List().Get_System(B)->Set_Explored_By(1, true);
  Draw(1);
  EXPECT_TRUE(Warp_Line_Near(Between(A, B, 0.5)));
}

TEST_F(Galaxy_Map, SystemColoursFollowTheEmpiresThePlayerSees) {
  const uint8_t Alone = Add_System(5, 5), Shared = Add_System(20, 5), Foreign = Add_System(35, 5),
                Empty = Add_System(50, 5);
  Add(TMap_Probe_Data{.Owner = 1}, Alone, 10);
  Add(TMap_Probe_Data{.Owner = 1}, Shared, 10);
  // Visible_To is a bit mask indexed by player: 1u << 1 lets player 1 see the object.
  Add(TMap_Probe_Data{.Owner = 3, .Visible_To = 1u << 1}, Shared, 11);
  Add(TMap_Probe_Data{.Owner = 2, .Visible_To = 1u << 1}, Foreign, 11);
  Add(TMap_Probe_Data{.Owner = 4, .Visible_To = 1u << 1}, Foreign, 12);
  // Relies on the four systems being numbered 1 to 4 in the order they were added.
  for (uint8_t S = 1; S <= 4; ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
  Update();
  Draw(1);

  EXPECT_GT(Count_Colour(Canvas(), Cell(Alone), Empire_Colour(1)), 0);
  EXPECT_GT(Count_Colour(Canvas(), Cell(Empty), Galaxy_Map_Colours::Known), 0);
  // Contested: a filled triangle, the player's colour when the player is there,
  // else the highest-numbered empire's.
  const TRect Shared_Cell = Cell(Shared), Foreign_Cell = Cell(Foreign);
  // Shared holds empires 1 and 3, and the viewer's own colour wins although 3 is higher. Foreign
  // holds 2 and 4 without the viewer, so 4 wins. The probed pixel of Shared is 164, 46, low in the
  // cell where the triangle is filled.
  EXPECT_EQ(Canvas().Get_Pixel(Shared_Cell.Left + 4, Shared_Cell.Top + 6), Empire_Colour(1));
  EXPECT_EQ(Canvas().Get_Pixel(Foreign_Cell.Left + 4, Foreign_Cell.Top + 6), Empire_Colour(4));
  // Plain mode ignores the empires.
  Draw(1, true);
  EXPECT_EQ(Count_Colour(Canvas(), Shared_Cell, Empire_Colour(1)), 0);
  EXPECT_GT(Count_Colour(Canvas(), Shared_Cell, Galaxy_Map_Colours::Known), 0);
}

TEST_F(Galaxy_Map, TheCurrentSystemIsADiscWithARing) {
  const uint8_t A = Add_System(10, 10);
  Update();
  Draw(0, false, A);
  const TRect R = Cell(A);
  EXPECT_EQ(Canvas().Get_Pixel(R.Left + 4, R.Top + 4), Galaxy_Map_Colours::Known);
  // The ring two pixels outside the cell.
  EXPECT_GT(Count_Colour(Canvas(), Bounds(R.Left - 2, R.Top - 2, 13, 2), Galaxy_Map_Colours::Known), 0);
}

TEST_F(Galaxy_Map, NamesMoveAwayFromTheClipEdges) {
  // Edge starts at x 528 and its cell ends at 537, which leaves 7 of the 544 pixels for a name.
  // Top lies in row 0 and has nothing above it.
  const uint8_t Right = Add_System(66, 20, "Edge"), Top = Add_System(30, 0, "Top"), Middle = Add_System(30, 20, "Mid");
  Update();
  // The areas passed in leave out the system's own cell, so a highlighted symbol there is not
  // taken for its name.
  const auto Name_Pixels = [&](const TRect& R) { return Count_Colour(Canvas(), R, Galaxy_Map_Colours::Highlight); };
  const auto Draw_Highlighted = [&](uint8_t S) {
    Map.Clear(Width, Height);
    Draw_Galaxy_Map(Canvas(), Width, Height, 0, 0, Clip(), false, false, false, true, S, 0, 0, Colours::Black, false, 0);
  };
  // Middle: above right.
  Draw_Highlighted(Middle);
  EXPECT_GT(Name_Pixels(TRect{Cell(Middle).Right, 0, Width, Cell(Middle).Top}), 0);
  // Near the right edge: to the left.
  Draw_Highlighted(Right);
  EXPECT_GT(Name_Pixels(TRect{0, 0, Cell(Right).Left - 4, Cell(Right).Top}), 0);
  EXPECT_EQ(Name_Pixels(TRect{Cell(Right).Right + 3, 0, Width, Height}), 0);
  // At the top: below.
  Draw_Highlighted(Top);
  EXPECT_GT(Name_Pixels(TRect{Cell(Top).Right, Cell(Top).Top + 4, Width, Height}), 0);
}

TEST_F(Galaxy_Map, NarrowAreasCollapseAndPointsMapToCells) {
  const uint8_t A = Add_System(40, 20);
  Update();
  // 60 pixels wide: cell width 0, everything on the left edge.
  TBitmap Narrow(60, 376);
  Draw_Galaxy_Map(Narrow.Canvas(), 60, 376, 0, 0, Bounds(0, 0, 60, 376), true, false, true, false, 0, A, 0,
                  Colours::Black, false, 0);
  // With a cell width of 0, column 40 falls on x 0 just as column 0 would. The height is
  // unchanged, so row 20 still starts at y 160.
  EXPECT_GT(Count_Colour(Narrow.Canvas(), Bounds(0, 20 * 8 - 3, 4, 14), Galaxy_Map_Colours::Known), 0);
  EXPECT_EQ(Count_Colour(Narrow.Canvas(), Bounds(5, 0, 55, 376), Galaxy_Map_Colours::Known), 0);

  struct TCase {
    int32_t X, Y, Column, Row;
  };
  // Large layout: 342 x 235 at (0, 20), cells 5 x 5.
  for (const TCase& C : {TCase{0, 20, 0, 0}, TCase{12, 31, 2, 2}, TCase{339, 254, 67, 46}, TCase{-3, 17, 0, 0}}) {
    // For 339, 254 the cell is 339 / 5 = 67 and (254 - 20) / 5 = 46, the last of each. The point
    // -3, 17 lies just outside and must give 0, not -1. Starting from -1 shows that both results
    // are written.
    int32_t Column = -1, Row = -1;
    Galaxy_Point_To_Cell(C.X, C.Y, Column, Row);
    EXPECT_EQ(Column, C.Column) << C.X;
    EXPECT_EQ(Row, C.Row) << C.Y;
  }
  // Small layout: 272 x 190 at (7, 0), cells 4 x 4.
  Use_Layout(800, 600);
  int32_t Column = -1, Row = -1;
  Galaxy_Point_To_Cell(7 + 9, 9, Column, Row);
  EXPECT_EQ(Column, 2);
  EXPECT_EQ(Row, 2);
  // At this width a cell is 0 pixels wide, so the column must come out as 0 without a division by
  // it.
  Game_Settings->Galaxy_Map_Width = 60;
  Galaxy_Point_To_Cell(50, 9, Column, Row);
  EXPECT_EQ(Column, 0);
}

TEST_F(Galaxy_Map, OverlaysMarkClaimsAvoidedSystemsAndDistances) {
  const uint8_t None = Add_System(5, 5), One = Add_System(20, 5), Two = Add_System(35, 5);
  Update();
  // One gets a single claim and takes that empire's colour; Two gets a pair of claims and turns
  // yellow; None stays in the known colour.
  System_List().Get_System(One)->Set_Claimed_By(2, true);
  System_List().Get_System(Two)->Set_Claimed_By(2, true);
  System_List().Get_System(Two)->Set_Claimed_By(3, true);
  TEmpire_Flags Flags{};
  Flags[1] = Flags[2] = true;
  Map.Clear(Width, Height);
  Draw_Galaxy_Markers(Canvas(), Width, Height, 0, 0, Clip(), 0, Flags);
  EXPECT_GT(Count_Colour(Canvas(), Cell(None), Galaxy_Map_Colours::Known), 0);
  EXPECT_GT(Count_Colour(Canvas(), Cell(One), Empire_Colour(2)), 0);
  EXPECT_EQ(Canvas().Get_Pixel(Cell(Two).Left + 4, Cell(Two).Top + 4), Colours::Yellow);

  Empire(1).Add_System_To_Avoid(One);
  Map.Clear(Width, Height);
  Draw_Galaxy_Markers(Canvas(), Width, Height, 0, 0, Clip(), 1, Flags);
  EXPECT_EQ(Count_Colour(Canvas(), Clip(), Galaxy_Map_Colours::Known), 0) << "nothing explored by player 1";
  // The map is not cleared again here: the draw before it left no known systems, and empire 1's
  // colour can come from the avoided mark alone.
  System_List().Get_System(One)->Set_Explored_By(1, true);
  Draw_Avoided_Systems(Canvas(), Width, Height, 0, 0, Clip(), 1);
  EXPECT_GT(Count_Colour(Canvas(), Cell(One), Empire_Colour(1)), 0);

  Map.Clear(Width, Height);
  Draw_Galaxy_Distances(Canvas(), Width, Height, 0, 0, Clip(), None);
  // Above right of every cell, white.
  for (uint8_t S : {None, One, Two})
    EXPECT_GT(Count_Colour(Canvas(), Bounds(Cell(S).Left + 10, 0, 40, Cell(S).Top), Colours::White), 0) << int(S);
}

// Colonies with real facilities: green where a facility has the ability.
class Galaxy_Map_Colonies : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_Space_Object_List();
    Reset_System_List();
    for (uint8_t N = 1; N <= 3; ++N) {
      TSystem& S = *System_List().Get_System(System_List().Append_System());
      // The systems stand at columns 4, 8 and 12 of row 2, far enough apart that their cells do
      // not touch.
      S.Set_Position(N, static_cast<uint8_t>(N * 4), 2);
      S.Set_Explored_By(1, true);
    }
    Empires()[1]->Colonizable_Surfaces[1] = true;
  }
  void TearDown() override {
    Reset_Space_Object_List();
    Reset_System_List();
  }
  // Puts a planet of empire 1 with the given facilities into a system. Facilities and location are
  // set before the planet joins the list, and the systems are updated last, when the object is
  // there to be found.
  void Colony(uint8_t System, std::initializer_list<uint16_t> Facilities) {
    std::unique_ptr<TPlanet> Planet = TColony_World::Make_Planet(Rock_Oxygen, 1, 500);
    for (uint16_t F : Facilities) Planet->Get_Planet_Owner()->Facilities->Add_Facilities(F, 1);
    Planet->Set_Location(System, 20);
    Space_Object_List().Add_Object(*Planet, true);
    System_List().Update_All_Systems();
  }
  static int32_t In_Cell(const TBitmap& Map, uint8_t System, TColour Colour) {
    const TSystem& S = *System_List().Get_System(System);
    return Count_Colour(Map.Canvas(), Bounds(S.Column * 8, S.Row * 8, 9, 9), Colour);
  }

  TColony_World World;
};

TEST_F(Galaxy_Map_Colonies, MarkersShowWhetherTheColoniesHaveTheAbility) {
  constexpr uint16_t Miner_I = 1, Port = 3;
  constexpr int32_t Spaceport = 17;
  // System 1 has one facility with the ability and one without, system 2 lacks the ability, and
  // system 3 has no colony. One fitting facility is enough for green.
  Colony(1, {Miner_I, Port});
  Colony(2, {Miner_I});
  TBitmap Map(544, 376);
  Draw_Colony_Statistic_Markers(Map.Canvas(), 544, 376, 0, 0, Bounds(0, 0, 544, 376), 1, Spaceport);
  EXPECT_GT(In_Cell(Map, 1, Colours::Green), 0);
  EXPECT_EQ(In_Cell(Map, 2, Colours::Green), 0);
  EXPECT_GT(In_Cell(Map, 2, Colours::Yellow), 0);
  EXPECT_EQ(In_Cell(Map, 3, Colours::Yellow) + In_Cell(Map, 3, Colours::Green), 0) << "no colony there";
  // An entry past the ability table counts as none.
  Map.Clear(544, 376);
  Draw_Colony_Statistic_Markers(Map.Canvas(), 544, 376, 0, 0, Bounds(0, 0, 544, 376), 1, 999);
  EXPECT_EQ(In_Cell(Map, 1, Colours::Green), 0);
  EXPECT_GT(In_Cell(Map, 1, Colours::Yellow), 0);
}

}  // namespace
