/*
 * Checks how a star system is drawn and how ships move, turn and explode on it, using probe
 * objects placed in a small world of two systems. The evidence comes from recorded Draw calls,
 * from counted colours, and from sheets whose pixels tell their own position, so a drawn pixel can
 * be traced to its source. A test adds objects, then Draw_All updates the world, clears the old
 * results and draws the system anew. The later fixtures add real colonies, and a main window on
 * which the animations play. The current player, system and options are globals that the tests set
 * to steer what is shown.
 */
#include "interface/SystemMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "empires/ColonyWorld.h"
#include "empires/FacilityStorageList.h"
#include "empires/EmpirePolitics.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "galaxy/GalaxyLinks.h"
#include "foundation/Exception.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject_Ship.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/MapTestWorld.h"
#include "interface/UiTestSupport.h"
#include "platform/Forms.h"

namespace {

using map_test::Draw_Calls;
using map_test::Empire_Colour;
using map_test::TMap_Probe_Data;

// Counts exact matches of the colour. Right and Bottom are not included, and an empty rectangle
// gives 0. Text is tested with "more than 0", since the number of lit pixels depends on the font.
int32_t Count_Colour(const TCanvas& Canvas, const TRect& R, TColour Colour) {
  int32_t N = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X) N += Canvas.Get_Pixel(X, Y) == Colour;
  return N;
}

// The world the map tests share: system Home, explored by player 1 and currently shown, and system
// Away, left unexplored so that tests can explore it when they need to.
class System_Map : public map_test::TMap_Test {
protected:
  void SetUp() override {
    TMap_Test::SetUp();
    // Flags: each pixel tells where in the sheet it came from.
    Fill_Position_Sheet(Bitmaps().Empire_Flags, 100, 20 * Max_Empires);
    System = Add_System(10, 10, "Home");
    Other = Add_System(20, 10, "Away");
    System_List().Get_System(System)->Set_Explored_By(1, true);
    Current_Player = 1;
    // Waypoints and the selection marker are judged against the current system, so it has to be
    // the one that Draw_All draws.
    Current_System = System;
  }
  // The bitmap Draw_All draws the system into.
  virtual TBitmap& Drawn_View() { return View; }
  // Draws Home from a clean start, so that neither pixels nor recorded calls of an earlier draw
  // can satisfy a check. Update comes first so that objects added since the last draw are taken
  // in.
  void Draw_All() {
    Update();
    // 652 pixels hold 13 cells of 50 and 2 more. The small layout's 13 cells of 36 need less, so
    // one size serves both.
    Drawn_View().Clear(652, 652);
    Draw_Calls().clear();
    Draw_System_Contents(Drawn_View().Canvas(), System, true, true, true);
  }
  // Gives the display record as the current player sees it, without drawing, for tests of what is
  // chosen and not of how it looks.
  TSector_Display_Info Info() {
    Update();
    TSector_Display_Info Result;
    Fill_Sector_Display(*System_List().Get_System(System), Current_Player, Result);
    return Result;
  }
  // The Draw call of an object, or null.
  const map_test::TDraw_Call* Drawn(uint16_t Id) const {
    // Returns the first call for the object. The pointer leads into the recorded list, so it must
    // not be kept across another draw, which clears that list.
    for (const auto& Call : Draw_Calls())
      if (Call.Id == Id) return &Call;
    return nullptr;
  }
  // Which player's small flag the pixel came from (0 for none).
  int32_t Flag_At(int32_t X, int32_t Y) const {
    // Small flags lie in columns 26 to 39 of the sheet, one row of 20 lines per empire: a source
    // line of 45 gives 45 / 20 + 1 = 3. A pixel that came from no sheet has a source of -1 and so
    // gives 0.
    const TPoint Source = Source_At(View.Canvas(), X, Y);
    if (Source.X < 26 || Source.X >= 40) return 0;
    return Source.Y / 20 + 1;
  }

  uint8_t System = 0, Other = 0;
  TBitmap View{652, 652};
};

// One object stands for a sector. A ship takes the place of a group whatever their weights, a
// group takes a ship's place just when it is heavier, and between equals the first found stays.
// Objects the player cannot see do not compete.
TEST_F(System_Map, TheTopObjectPrefersShipsOverGroupsThenWeight) {
  struct TCase {
    const char* Name;
    std::vector<TMap_Probe_Data> Objects;
    int32_t Top;  // index into Objects
  };
  const TCase Cases[] = {
      {"first found", {{.Owner = 1, .Tonnage = 100}, {.Owner = 1, .Tonnage = 100}}, 0},
      {"heavier later", {{.Owner = 1, .Tonnage = 100}, {.Owner = 1, .Tonnage = 300}}, 1},
      {"ship replaces a group", {{.Owner = 1, .Unit_Group = true, .Tonnage = 500}, {.Owner = 1, .Tonnage = 10}}, 1},
      {"light group kept out", {{.Owner = 1, .Tonnage = 100}, {.Owner = 1, .Unit_Group = true, .Tonnage = 50}}, 0},
      {"heavier group wins", {{.Owner = 1, .Tonnage = 100}, {.Owner = 1, .Unit_Group = true, .Tonnage = 150}}, 1},
      {"unseen left out", {{.Owner = 2, .Tonnage = 900}, {.Owner = 1, .Tonnage = 10}}, 1},
  };
  for (const TCase& C : Cases) {
    // The cases share sector 40, so the objects of the case before must be gone. Ids turns the
    // index given in a case into the id the world handed out.
    Reset_Space_Object_List();
    std::vector<uint16_t> Ids;
    for (const auto& Data : C.Objects) Ids.push_back(Add(Data, System, 40));
    const TSector_Display_Info Result = Info();
    EXPECT_EQ(Result.Top_Object[40], Ids[C.Top]) << C.Name;
  }
}

// The sector gets three stellar objects of sizes 2, 4 and 4, so the second is the largest and the
// third just ties with it. Visible_To holds one bit per player, which makes 1u << 1 visible to
// player 1.
TEST_F(System_Map, TheRecordCountsStellarObjectsAndOwners) {
  const uint16_t Small = Add({.Type = Object_Type_Storm, .Stellar = true, .Stellar_Size = 2}, System, 7);
  const uint16_t Large = Add({.Type = Object_Type_Planet, .Stellar = true, .Stellar_Size = 4}, System, 7);
  Add({.Type = Object_Type_Storm, .Stellar = true, .Stellar_Size = 4}, System, 7);  // a tie keeps the first
  Add({.Owner = 1}, System, 7);
  Add({.Owner = 1}, System, 7);
  Add({.Owner = 3, .Visible_To = 1u << 1}, System, 7);
  Add({.Owner = 4}, System, 7);  // not seen by 1
  const TSector_Display_Info Result = Info();
  EXPECT_EQ(Result.Stellar_Object[7], Large);
  EXPECT_EQ(Result.Stellar_Count[7], 3);
  // Empires 1 and 3 are counted. Empire 4 has a ship here too, but player 1 does not see it.
  EXPECT_EQ(Result.Owner_Count[7], 2);
  // The two arrays are indexed differently: Owner_Object_Count by the empire's number,
  // Owner_Present by the number minus 1. Entry 3 is empire 3 in the first and empire 4 in the
  // second.
  EXPECT_EQ(Result.Owner_Object_Count[7][1], 2);
  EXPECT_EQ(Result.Owner_Object_Count[7][3], 1);
  EXPECT_FALSE(Result.Owner_Present[7][3]);  // empire 4's entry
  EXPECT_TRUE(Result.Owner_Present[7][2]);   // empire 3's entry
  (void)Small;
}

// Compares two sectors with two ships each. With a planet, the planet is drawn and a flag with the
// count stands for the ships. Without one, the heaviest ship is drawn itself and needs no flag.
TEST_F(System_Map, OneEmpireShowsItsFlagBesideAPlanetOrItsHeaviestShipAlone) {
  const uint16_t Planet =
      Add({.Type = Object_Type_Planet, .Stellar = true, .Solid_Planet = true, .Stellar_Size = 3}, System, 14);
  Add({.Owner = 1, .Tonnage = 50}, System, 14);
  Add({.Owner = 1, .Tonnage = 80}, System, 14);
  const uint16_t Light = Add({.Owner = 1, .Tonnage = 50}, System, 15);
  const uint16_t Heavy = Add({.Owner = 1, .Tonnage = 80, .Colour = 0x00C000}, System, 15);
  Draw_All();

  const TPoint With_Planet = Sector_Picture_Pos(14);
  ASSERT_NE(Drawn(Planet), nullptr);
  EXPECT_EQ(Drawn(Planet)->Left, With_Planet.X);
  EXPECT_EQ(Flag_At(With_Planet.X + 2, With_Planet.Y + 2), 1);
  // The count "2" in the empire's colour right of the flag.
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(With_Planet.X + 14, With_Planet.Y, 12, 12), Empire_Colour(1)), 0);

  const TPoint Alone = Sector_Picture_Pos(15);
  EXPECT_EQ(Drawn(Light), nullptr);
  ASSERT_NE(Drawn(Heavy), nullptr);
  EXPECT_TRUE(Drawn(Heavy)->Transparent);
  // The ship is told to leave out its own count, because the map writes the number for the whole
  // sector, here 2, in the corner.
  EXPECT_TRUE(Drawn(Heavy)->Hide_Count);
  EXPECT_EQ(Flag_At(Alone.X + 2, Alone.Y + 2), 0);
  // The count sits in the picture's bottom-right corner.
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(Alone.X + 24, Alone.Y + 24, 12, 12), Empire_Colour(1)), 0);
}

// A fleet mark replaces the ship's picture under two conditions: the fleet belongs to the viewer
// and it exists. The other two ships each miss one of them and are drawn as themselves.
TEST_F(System_Map, TheViewersOwnFleetShowsItsFleetMark) {
  Fill_Position_Sheet(Bitmaps().Group_Pictures, 180, 36 * 4);
  TFleet Record(&Empire(1));
  Record.Set_Up("First", System, 50, false);
  const uint16_t Fleet = Empire(1).Fleets->Add_Fleet(Record);
  TFleet Foreign_Record(&Empire(2));
  Foreign_Record.Set_Up("Theirs", System, 51, false);
  const uint16_t Foreign_Fleet = Empire(2).Fleets->Add_Fleet(Foreign_Record);
  const uint16_t Member = Add({.Owner = 1, .Tonnage = 10, .Fleet = Fleet}, System, 50);
  const uint16_t Other = Add({.Owner = 2, .Tonnage = 10, .Visible_To = 1u << 1, .Fleet = Foreign_Fleet}, System, 51);
  const uint16_t Loose = Add({.Owner = 1, .Tonnage = 10, .Fleet = 7}, System, 52);  // no such fleet
  Draw_All();
  const TPoint P = Sector_Picture_Pos(50);
  EXPECT_EQ(Drawn(Member), nullptr);
  // A pixel 3 right and 4 down in the cell comes from the same place in the sheet, so the mark is
  // copied unscaled from the sheet's top left corner.
  EXPECT_EQ(Source_At(View.Canvas(), P.X + 3, P.Y + 4), (TPoint{3, 4}));  // fleet mark of row 1
  EXPECT_NE(Drawn(Other), nullptr) << "another empire's fleet shows its ship";
  EXPECT_NE(Drawn(Loose), nullptr);
}

// The distance between flags shrinks as more empires share a sector, so that the stack stays
// within the cell. Visible_To is set for many players here, as foreign ships would otherwise not
// be seen.
TEST_F(System_Map, SeveralEmpiresStackTheirFlags) {
  // Three empires in a 50-pixel cell: 10 apart.
  for (uint8_t E = 1; E <= 3; ++E) Add({.Owner = E, .Visible_To = 0xFFFFu}, System, 20);
  Draw_All();
  const TPoint P = Sector_Picture_Pos(20);
  for (int32_t K = 0; K < 3; ++K) EXPECT_EQ(Flag_At(P.X + 1, P.Y + K * 10 + 1), K + 1) << K;

  // Eight empires in the small layout's 36-pixel cell: 36 div 8 = 4 apart.
  Use_Layout(800, 600);
  // The first three ships are still in sector 20, so five more make eight empires. The current
  // player is set again after the empires are made.
  galaxy_test::Create_Test_Empires(8);
  Current_Player = 1;
  for (uint8_t E = 4; E <= 8; ++E) Add({.Owner = E, .Visible_To = 0xFFFFu}, System, 20);
  Draw_All();
  const TPoint Q = Sector_Picture_Pos(20);
  // 36 / 8 is rounded down to 4. The first line of each flag is looked at, where it has to show
  // over the flag before it, which reaches further down than 4 lines.
  for (int32_t K = 0; K < 8; ++K) EXPECT_EQ(Flag_At(Q.X + 1, Q.Y + K * 4), K + 1) << K;
}

// Size decides between stellar objects as weight does between ships. The count of 2 goes to the
// lower left of the picture, and the second colour check shows that nothing white is written
// further right.
TEST_F(System_Map, TheLargerOfTwoStellarObjectsIsDrawnWithTheirCount) {
  const uint16_t Star = Add({.Type = Object_Type_Star, .Stellar = true, .Stellar_Size = 5}, System, 30);
  const uint16_t Storm = Add({.Type = Object_Type_Storm, .Stellar = true, .Stellar_Size = 1}, System, 30);
  Draw_All();
  EXPECT_NE(Drawn(Star), nullptr);
  EXPECT_EQ(Drawn(Storm), nullptr);
  const TPoint P = Sector_Picture_Pos(30);
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(P.X, P.Y + 24, 10, 12), Colours::White), 0);
  EXPECT_EQ(Count_Colour(View.Canvas(), Bounds(P.X + 12, P.Y, 24, 36), Colours::White), 0);
}

// The icon depends on three things: whether the empire can colonise the surface, whether it can
// breathe the atmosphere, which picks between two icons, and whether the player knows of a colony
// there.
TEST_F(System_Map, ColonizablePlanetsShowWhetherThePlayerBreathesThere) {
  Fill_Position_Sheet(Bitmaps().General, 300, 120);
  // Surface 1 can be settled and atmosphere 3 can be breathed, so in the cases below the pair 1, 3
  // is the best planet and each other pair misses one condition.
  Empire(1).Colonizable_Surfaces[1] = true;
  Empire(1).Breathable_Atmospheres[3] = true;
  struct TCase {
    const char* Name;
    TMap_Probe_Data Planet;
    int32_t Icon_X;  // in the general sheet; -1 for no icon
  };
  const TMap_Probe_Data Base{.Type = Object_Type_Planet, .Stellar = true, .Solid_Planet = true, .Stellar_Size = 3};
  // Builds a planet from the base with the given traits. Seen_By is 0 unless given, so a colonised
  // planet counts as one whose colony the player does not see, and it still shows the icon of a
  // free planet.
  const auto With = [&](int32_t Surface, int32_t Atmosphere, bool Colonized, uint32_t Seen_By = 0) {
    TMap_Probe_Data Data = Base;
    Data.Surface = Surface;
    Data.Atmosphere = Atmosphere;
    Data.Colonized = Colonized;
    Data.Visible_To = Seen_By;
    return Data;
  };
  const TCase Cases[] = {
      {"breathable", With(1, 3, false), 234},
      {"needs domes", With(1, 2, false), 258},
      {"surface not colonizable", With(2, 3, false), -1},
      {"a colony the player sees", With(1, 3, true, 1u << 1), -1},
      {"a colony hidden from the player", With(1, 3, true), 234},
  };
  for (const TCase& C : Cases) {
    Reset_Space_Object_List();
    Add(C.Planet, System, 60);
    Draw_All();
    const TPoint P = Sector_Picture_Pos(60);
    EXPECT_EQ(Source_At(View.Canvas(), P.X + 24 + 1, P.Y + 1), (C.Icon_X < 0 ? TPoint{-1, -1} : TPoint{C.Icon_X + 1, 17}))
        << C.Name;
  }
  // Nobody signed in: no icon.
  Current_Player = 0;
  // The planet of the last case is still there and did show an icon a moment ago, so its absence
  // now comes from the player being 0.
  Draw_All();
  const TPoint P = Sector_Picture_Pos(60);
  EXPECT_EQ(Source_At(View.Canvas(), P.X + 24 + 1, P.Y + 1), (TPoint{-1, -1}));
}

// Real colonies with facilities, for the facility abbreviations.
class System_Map_Colonies : public System_Map {
protected:
  void SetUp() override {
    System_Map::SetUp();
  }
  // The facilities and the location are set before the planet joins the list. The local planet is
  // freed on return, so its pointer must not be used later; tests work with the id or the sector.
  uint16_t Colony(uint8_t Owner, uint8_t Sector, std::initializer_list<uint16_t> Facilities) {
    std::unique_ptr<TPlanet> Planet = TColony_World::Make_Planet(Rock_Oxygen, Owner, 500);
    for (uint16_t F : Facilities) Planet->Get_Planet_Owner()->Facilities->Add_Facilities(F, 1);
    Planet->Set_Location(System, Sector);
    return Space_Object_List().Add_Object(*Planet, true);
  }
  // Pixels of the colour on the picture's bottom lines, where the
  // abbreviations go.
  int32_t Abbreviation_Pixels(uint8_t Sector, TColour Colour) {
    // Covers the lower 20 of the picture's 36 lines, which keeps colours in the upper part out of
    // the count.
    const TPoint P = Sector_Picture_Pos(Sector);
    return Count_Colour(View.Canvas(), Bounds(P.X, P.Y + 16, 36, 20), Colour);
  }
  TColony_World World;
};

// Turns one marker option on and off and changes the treaty, drawing after each step. The
// abbreviations are recognised by the owner's colour, which must be missing while the option is
// off.
TEST_F(System_Map_Colonies, FacilityAbbreviationsFollowTheToggles) {
  constexpr uint16_t Port = 3, Depot = 4;
  Colony(1, 60, {Port, Depot});
  Colony(1, 61, {});
  Draw_All();
  EXPECT_EQ(Abbreviation_Pixels(60, Empire_Colour(1)), 0) << "every toggle off";
  Empire(1).Options->Show_Facility_Markers[1] = true;
  Draw_All();
  const int32_t Both = Abbreviation_Pixels(60, Empire_Colour(1));
  EXPECT_GT(Both, 0);
  EXPECT_EQ(Abbreviation_Pixels(61, Empire_Colour(1)), 0) << "no such facility";
  // Written from the right edge leftward: the right half holds the last written.
  const TPoint P = Sector_Picture_Pos(60);
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(P.X + 28, P.Y + 16, 8, 20), Empire_Colour(1)), 0);
  // Another empire's colony: only an ally's is annotated.
  Colony(2, 62, {Depot});
  // The option for this marker is still on here, so it is the missing treaty alone that keeps the
  // foreign colony's abbreviation away.
  Draw_All();
  EXPECT_EQ(Abbreviation_Pixels(62, Empire_Colour(2)), 0);
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Military_Alliance);
  Draw_All();
  EXPECT_GT(Abbreviation_Pixels(62, Empire_Colour(2)), 0);
  // Another toggle shows nothing for these facilities.
  Empire(1).Options->Show_Facility_Markers[1] = false;
  // A different marker is turned on, so the check shows that each option stands for its own kind
  // of facility and does not switch the abbreviations as a whole.
  Empire(1).Options->Show_Facility_Markers[3] = true;
  Draw_All();
  EXPECT_EQ(Abbreviation_Pixels(60, Empire_Colour(1)), 0);
}

TEST_F(System_Map, PicturesSitCentredInTheCellsOfEitherLayout) {
  const uint16_t Ship = Add({.Owner = 1}, System, 14);
  Draw_All();
  ASSERT_NE(Drawn(Ship), nullptr);
  // Sector 14 is column 1 of row 1 in a grid 13 wide. In the large layout the 36-pixel picture has
  // (50 - 36) / 2 = 7 pixels around it and the grid starts at 1, which gives 58. In the small
  // layout cell and picture are equally large and the grid starts at 8, which gives 44.
  EXPECT_EQ(Drawn(Ship)->Left, 1 * 50 + 1 + 7);
  EXPECT_EQ(Drawn(Ship)->Top, 1 * 50 + 1 + 7);
  Use_Layout(800, 600);
  Draw_All();
  ASSERT_NE(Drawn(Ship), nullptr);
  EXPECT_EQ(Drawn(Ship)->Left, 1 * 36 + 8);
  EXPECT_EQ(Drawn(Ship)->Top, 1 * 36 + 8);
  // No system: nothing.
  Draw_Calls().clear();
  // 0 stands for no system, and 9 lies beyond the two that exist. Both have to return without
  // drawing or failing.
  Draw_System_Contents(View.Canvas(), 0, true, true, true);
  Draw_System_Contents(View.Canvas(), 9, true, true, true);
  EXPECT_TRUE(Draw_Calls().empty());
}

// A real ship draws its empire's cached hull picture: the engine's hull
// hook is filled by the interface, and an empire's hull it has not cached
// draws nothing.
TEST_F(System_Map, AShipDrawsItsEmpiresCachedHullPicture) {
  auto Hull = std::make_unique<TVehicle_Size>();
  Hull->Id = 1;
  Hull->Name = "Frigate";
  Hull->Vehicle_Type = Vehicle_Type_Ship;
  Vehicle_Sizes.Put_Last(1, std::move(Hull));
  TVehicle_Design Draft;
  Draft.Set_Owner(1);
  Draft.Set_Name("Lantern");
  Draft.Set_Vehicle_Size(1);
  const uint16_t Design = Vehicle_Designs.Append_Design(Draft).Get_Id();
  TShip Ship;
  Ship.Set_Default_Name(1, Design, System, 15, 0.0, false, 0);
  Space_Object_List().Add_Object(Ship);
  TBitmap Other(36, 36);
  Other.Canvas().Brush = TBrush{Colours::White, TBrush_Style::Solid};
  Other.Canvas().Fill_Rect(Bounds(0, 0, 36, 36));
  TBitmap Picture;
  Fill_Position_Sheet(Picture, 36, 36);
  // The other empire's picture of the same hull is cached first, so a lookup that ignored the
  // empire would find this white one and the pixel count below would fail.
  Bitmaps().Cache_Picture(1, 2, Other);  // another empire's frigate takes slot 0
  Bitmaps().Cache_Picture(1, 1, Picture);
  Draw_All();

  const TPoint At = Sector_Picture_Pos(15);
  int32_t Own = 0;
  for (int32_t Y = 0; Y < 36; ++Y)
    for (int32_t X = 0; X < 36; ++X) {
      const TPoint Source = Source_At(View.Canvas(), At.X + X, At.Y + Y);
      Own += Source.X >= 0;
    }
  // The picture's pixels carry their position and the white one's do not. More than half of the 36
  // x 36 is asked for, which leaves room for anything the map draws on top.
  EXPECT_GT(Own, 36 * 36 / 2);

  // With an empty cache the ship is still in the sector, but its cell stays blank and nothing
  // fails.
  Bitmaps().Clear_Picture_Cache();
  Draw_All();
  EXPECT_EQ(Source_At(View.Canvas(), At.X + 18, At.Y + 18), (TPoint{-1, -1}));
  // The design and the hull were put into global lists, which later tests would otherwise find
  // filled.
  Vehicle_Designs.Reset();
  Clear_Vehicle_Sizes();
}

// Both kinds of mark use the same highlight frame but follow different rules: a waypoint needs its
// system to be the current one, a tagged mine field needs its system to be the one drawn.
TEST_F(System_Map, WaypointsOfThisSystemAndTaggedMineFieldsAreFramed) {
  Empire(1).Set_Waypoint(3, "Here", System, 50);
  Empire(1).Set_Waypoint(4, "There", Other, 60);
  Empire(1).Add_Tagged_Minefield(System, 70);
  Draw_All();
  const auto Framed = [&](int32_t Sector) {
    return Count_Colour(View.Canvas(), Sector_Cell(Sector), Galaxy_Map_Colours::Highlight) > 0;
  };
  EXPECT_TRUE(Framed(50));
  EXPECT_FALSE(Framed(60));
  EXPECT_TRUE(Framed(70));

  // Drawing the other system: its waypoint is not in Current_System, the
  // tagged mine field of the other system shows wherever it is drawn.
  Empire(1).Add_Tagged_Minefield(Other, 80);
  System_List().Get_System(Other)->Set_Explored_By(1, true);
  Update();
  View.Clear(652, 652);
  // Draw_All draws Home, so the other system is drawn by hand, with the update and the clearing
  // done first. Current_System still names Home, which is why the waypoint in sector 60 of the
  // drawn system gets no frame.
  Draw_System_Contents(View.Canvas(), Other, true, true, false);
  EXPECT_FALSE(Framed(60));
  EXPECT_TRUE(Framed(80));
  EXPECT_FALSE(Framed(70));
}

TEST_F(System_Map, NamesStackUnderTheirSectorAndWarpNamesNeedAnExploredDestination) {
  Empire(1).Options->Show_Planet_Names = true;
  Add({.Type = Object_Type_Planet, .Name = "Aa", .Stellar = true, .Stellar_Size = 3}, System, 60);
  Add({.Type = Object_Type_Planet, .Name = "Bb", .Stellar = true, .Stellar_Size = 2}, System, 60);
  Connect(System, Other);  // its warp point in sector 0
  TBitmap Measure(10, 10);
  Set_Small_Font(Measure.Canvas().Font);
  const int32_t Height = Measure.Canvas().Text_Height("Aa");
  const auto White_In = [&](int32_t Sector, int32_t Line) {
    const TRect Cell = Sector_Cell(Sector);
    // The middle of the cell, clear of the stellar count at the picture's left.
    return Count_Colour(View.Canvas(), TRect{Cell.Left + 16, Cell.Bottom + (Line - 1) * Height, Cell.Left + 34,
                                             Cell.Bottom + Line * Height},
                        Colours::White);
  };
  Draw_All();
  EXPECT_GT(White_In(60, 0), 0);
  EXPECT_GT(White_In(60, 1), 0);
  EXPECT_EQ(White_In(60, 2), 0);
  EXPECT_EQ(White_In(0, 0), 0) << "the destination is unexplored";

  System_List().Get_System(Other)->Set_Explored_By(1, true);
  // The option is switched off in the same step to show that it governs planet names and not the
  // name at the warp point, which depends on the destination being explored.
  Empire(1).Options->Show_Planet_Names = false;
  Draw_All();
  EXPECT_GT(White_In(0, 0), 0);
  EXPECT_EQ(White_In(60, 0), 0);
}

// The current sector is first an empty one, so No_Sector is expected although a sector is
// selected. Moving the selection to the ship's sector sets the marker.
TEST_F(System_Map, TheSelectionMarkerNeedsSomethingInTheSector) {
  Add({.Owner = 1}, System, 33);
  Current_Sector = 34;
  Draw_All();
  EXPECT_EQ(Marked_Sector, No_Sector);
  Current_Sector = 33;
  Draw_All();
  EXPECT_EQ(Marked_Sector, 33);
}

// Step 1 is the start, so with 3 moves left this turn steps 1 to 4 belong to turn 0. After that
// each turn takes Per_Turn steps: 5 and 6 are turn 1, and 7 is turn 2. A Per_Turn of 0 or less
// gives turn 0, which also avoids dividing by zero.
TEST_F(System_Map, PathStepsCountTurns) {
  struct TCase {
    int32_t Step, First, Per_Turn, Turn;
  };
  for (const TCase& C : {TCase{1, 3, 2, 0}, TCase{4, 3, 2, 0}, TCase{5, 3, 2, 1}, TCase{6, 3, 2, 1},
                         TCase{7, 3, 2, 2}, TCase{9, 0, 0, 0}, TCase{9, 0, -1, 0}, TCase{2, 0, 1, 1}})
    EXPECT_EQ(Path_Step_Turn(C.Step, C.First, C.Per_Turn), C.Turn) << C.Step << " " << C.First << " " << C.Per_Turn;
}

TEST_F(System_Map, TheShownPathRedrawsOnlyWhenItChanges) {
  Create_Path_Lists();
  Machine_Options.Show_Ship_Movement_Lines = true;
  TWordList Systems, Sectors;
  for (uint16_t S : {14, 15, 16}) {
    Systems.Add(System);
    Sectors.Add(S);
  }
  Headless_Interface_Log().Clear();
  // The headless interface logs its calls by name, so the number of view redraws asked for can be
  // counted without a window. The count runs on through the test.
  const auto Redraws = [] {
    int32_t N = 0;
    for (const std::string& Call : Headless_Interface_Log().Calls) N += Call == "Draw_System_View";
    return N;
  };
  Set_Shown_Path(&Systems, &Sectors, 1, 1);
  EXPECT_EQ(Redraws(), 1);
  Set_Shown_Path(&Systems, &Sectors, 1, 1);
  EXPECT_EQ(Redraws(), 1);
  // The same two list objects are passed again with one entry changed. The change can be noticed
  // just because the shown path is kept apart from the caller's lists; comparing the lists with
  // themselves would find no difference.
  Sectors.Put(3, 17);
  Set_Shown_Path(&Systems, &Sectors, 1, 1);
  EXPECT_EQ(Redraws(), 2);

  // Drawn: blue circles from the second step on, and lines between them.
  Draw_All();
  const TPoint Second = Sector_Picture_Pos(15);
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(Second.X + 14, Second.Y + 14, 9, 9), Colours::Blue), 0);
  const TPoint First = Sector_Picture_Pos(14);
  // Sectors 14 and 15 are neighbours in one row, so the line leaves the first picture's middle to
  // the right. The strip is 20 wide and 3 high around that middle line.
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(First.X + 18, First.Y + 17, 20, 3), Colours::Blue), 0);

  // Clearing a shown path is a change and redraws once. Clearing when nothing is shown is not, so
  // the count stays at 3.
  Set_Shown_Path(nullptr, nullptr, 0, 0);
  EXPECT_EQ(Redraws(), 3);
  Set_Shown_Path(nullptr, nullptr, 0, 0);
  EXPECT_EQ(Redraws(), 3);
  Free_Path_Lists();
}

// Turns go in steps of 5 degrees, leaving out the starting angle and including the last. From
// direction 1 at 90 degrees to direction 5 at 315 the way down through 0 is 135 degrees, or 27
// steps, while the way up would be 225.
TEST_F(System_Map, TurnsTakeTheShorterArc) {
  std::vector<int32_t> Expected;
  for (int32_t A = 85; A >= 0; A -= 5) Expected.push_back(A);
  for (int32_t A = 355; A >= 315; A -= 5) Expected.push_back(A);
  EXPECT_EQ(Turn_Angles(1, 5), Expected);
  EXPECT_EQ(Expected.size(), 27u);
  // Opposite directions turn upward.
  const std::vector<int32_t> Half = Turn_Angles(1, 3);
  ASSERT_EQ(Half.size(), 36u);
  // From 90 to 270 both ways are 180 degrees, so a rule has to choose. The first angle is 95, and
  // 180 / 5 gives the 36 steps.
  EXPECT_EQ(Half.front(), 95);
  EXPECT_EQ(Half.back(), 270);
  EXPECT_EQ(Turn_Angles(0, 4), (std::vector<int32_t>{5, 10, 15, 20, 25, 30, 35, 40, 45}));
}

// The main window: its screen, its system view and the view's background.
// Made before the map's world, which making it would clear.
class System_Map_Window : public System_Map {
protected:
  void SetUp() override {
    System_Map::SetUp();
    Main->Set_Client_Size(1024, 768);
    Reset_Bitmap(&Background, 652, 652);
    // The background gets a colour the tests use for nothing else, so a pixel of it in a cell
    // shows that the cell was redrawn with no object on it.
    Background.Canvas().Brush = TBrush{0x300000, TBrush_Style::Solid};
    Background.Canvas().Fill_Rect(Bounds(0, 0, 652, 652));
    Machine_Options.Play_Sounds = false;
  }
  void TearDown() override {
    // The window goes before the world it shows is taken down. Window and Background refer to
    // bitmaps of Main and must not be used after this.
    Main.reset();
    System_Map::TearDown();
  }
  // Sends Draw_All to the main window's own view bitmap, which is the one the animations work
  // with.
  TBitmap& Drawn_View() override { return *Main->Get_System_View_Bitmap(); }
  // A ship of a probe class of the owner 1, alone in its group, at the sector.
  template <class T>
  uint16_t Place_Group(TWordList& Group, uint8_t Sector) {
    // The probe is a local object, while the list works with an instance of its own. Tests
    // therefore reach the placed ship by the returned id, and the probe classes keep what they
    // record in static members.
    T Probe(TMap_Probe_Data{.Owner = 1});
    Probe.Place_At(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Probe, true);
    Update();
    Group.Add(Id);
    return Id;
  }

  // Members are made before SetUp runs, which gives the order the world needs. Main has to stay
  // the first of these three, because the two references below are bound to its bitmaps.
  std::unique_ptr<TFrm_Tactical> Main = std::make_unique<TFrm_Tactical>();
  TBitmap& Window = Main->Backing();
  TBitmap& Background = *Main->Get_Background_Bitmap();
};

TEST_F(System_Map_Window, AMoveSlidesTheShipAndPutsEveryObjectBack) {
  const uint16_t Lead = Add({.Owner = 1, .Colour = 0x00C000}, System, 14);
  const uint16_t Wing = Add({.Owner = 1}, System, 14);
  Draw_All();
  TWordList Group;
  Group.Add(Lead);
  Group.Add(Wing);
  bool Lead_Drawn = false;
  Draw_Calls().clear();
  Animate_Move(Group, System, 14, 16);
  // During the move the leading ship is drawn as a sprite, not transparent. That tells this call
  // from the map's own drawing of a sector, which is transparent.
  for (const auto& Call : Draw_Calls()) Lead_Drawn = Lead_Drawn || (Call.Id == Lead && !Call.Transparent);
  EXPECT_TRUE(Lead_Drawn);
  // The sprite ends at the end cell, at the view's place on the window.
  const TPoint End = Sector_Picture_Pos(16);
  const int32_t Left = Current_Game_Settings().System_View_Left, Top = Current_Game_Settings().System_View_Top;
  EXPECT_EQ(Window.Canvas().Get_Pixel(Left + End.X + 18, Top + End.Y + 18), 0x00C000u);
  EXPECT_FALSE(Is_Map_Animation_Running());
  for (uint16_t Id : {Lead, Wing}) {
    // The animation is just a picture of the move: the ships are back in sector 14 afterwards, and
    // changing their real place is left to the caller.
    EXPECT_EQ(Space_Object_List().Get_Object(Id)->System, System);
    EXPECT_EQ(Space_Object_List().Get_Object(Id)->Sector, 14);
  }
  // The start cell of the view was redrawn without the group.
  const TPoint Start = Sector_Picture_Pos(14);
  // The view does not yet show the returned ships in their old cell. The background colour there
  // shows that the cell was drawn while they were off the map.
  EXPECT_EQ(Drawn_View().Canvas().Get_Pixel(Start.X + 18, Start.Y + 18), 0x300000u);

  // Switched off: nothing moves.
  Machine_Options.Animate_Normal_Movement = false;
  Draw_Calls().clear();
  Animate_Move(Group, System, 14, 16);
  EXPECT_TRUE(Draw_Calls().empty());
}

// A ship whose picture cannot be drawn.
class TFailing_Probe : public map_test::TMap_Probe {
public:
  using TMap_Probe::TMap_Probe;
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {
    // Both values are noted before the throw, as they are the state during the animation and are
    // put back by the time the test can look.
    Seen_Busy = Is_Map_Animation_Running();
    Seen_System = System;
    throw Exception("no picture");
  }
  // Gives an object of this same class, so that an instance made through it keeps the Draw that
  // throws. The inherited version would give a plain probe.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TFailing_Probe>(); }
  static inline bool Seen_Busy = false;
  static inline uint8_t Seen_System = 99;
};

TEST_F(System_Map_Window, AnimationsPutObjectsBackWhenDrawingFails) {
  TWordList Group;
  const uint16_t Id = Place_Group<TFailing_Probe>(Group, 40);
  EXPECT_THROW(Animate_Move(Group, System, 40, 41), Exception);
  EXPECT_TRUE(TFailing_Probe::Seen_Busy);
  // System 0 means the ship is taken off the map while the animation draws it. The recorder starts
  // at 99, so the 0 must have come from a Draw call.
  EXPECT_EQ(TFailing_Probe::Seen_System, 0);
  EXPECT_FALSE(Is_Map_Animation_Running());
  // The exception passes through to the caller, but the ship's place and the running flag are
  // restored first. Otherwise a failed picture would leave the ship in no system and input
  // blocked.
  EXPECT_EQ(Space_Object_List().Get_Object(Id)->System, System);
  EXPECT_EQ(Space_Object_List().Get_Object(Id)->Sector, 40);

  EXPECT_THROW(Animate_Turn(Group, 0, 1, 2), Exception);
  EXPECT_FALSE(Is_Map_Animation_Running());
  EXPECT_EQ(Space_Object_List().Get_Object(Id)->Sector, 40);
}

// A ship that runs a test's check whenever it is drawn.
class TPeeking_Probe : public map_test::TMap_Probe {
public:
  using TMap_Probe::TMap_Probe;
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Angle, bool Use_Angle,
            uint8_t Viewer, bool Hide_Count) override {
    // The check is empty outside the test that sets it, and calling an empty std::function would
    // throw.
    if (On_Draw) On_Draw();
    TMap_Probe::Draw(Canvas, Left, Top, Transparent, Angle, Use_Angle, Viewer, Hide_Count);
  }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TPeeking_Probe>(); }
  static inline std::function<void()> On_Draw;
};

// Counts the clicks and keys that reach it.
class TInput_Counter : public QWidget {
public:
  int32_t Clicks = 0, Keys = 0;

protected:
  void mousePressEvent(QMouseEvent*) override { ++Clicks; }
  void keyPressEvent(QKeyEvent*) override { ++Keys; }
};

TEST_F(System_Map_Window, ClicksAndKeysAreDroppedWhileObjectsAreOffTheMap) {
  TWordList Group;
  Place_Group<TPeeking_Probe>(Group, 40);
  TInput_Counter Target;
  int32_t Draws = 0;
  TPeeking_Probe::On_Draw = [&] {
    // Ordinary drawing may come while no animation runs, and input is allowed then, so clicks and
    // keys sent at such a time would spoil the counts.
    if (!Is_Map_Animation_Running()) return;
    ++Draws;
    Ui_Test::Press(&Target, 5, 5);
    Ui_Test::Key(&Target, Qt::Key_Space);
  };
  Animate_Move(Group, System, 40, 42);
  Animate_Turn(Group, 40, 1, 2);
  // The stored function refers to local variables of this test and is static, so it has to be
  // cleared before they go out of scope.
  TPeeking_Probe::On_Draw = nullptr;
  // Without this check the two zeros below could just mean that no click was ever sent.
  EXPECT_GT(Draws, 1);
  EXPECT_EQ(Target.Clicks, 0);
  EXPECT_EQ(Target.Keys, 0);
  // Afterwards input flows again.
  Ui_Test::Press(&Target, 5, 5);
  Ui_Test::Key(&Target, Qt::Key_Space);
  EXPECT_EQ(Target.Clicks, 1);
  EXPECT_EQ(Target.Keys, 1);
}

TEST_F(System_Map_Window, ATurnDrawsEveryAngleInTheObjectsOwnCell) {
  const uint16_t Ship = Add({.Owner = 1, .Colour = 0x00C000}, System, 27);
  Update();
  TWordList Group;
  Group.Add(Ship);
  Draw_Calls().clear();
  // The second argument is 0 although the ship is in sector 27, and the turn is still drawn in
  // cell 27: the place comes from the object itself. Filtering by Use_Angle below leaves out plain
  // draws.
  Animate_Turn(Group, 0, 1, 4);
  std::vector<int32_t> Angles;
  for (const auto& Call : Draw_Calls())
    if (Call.Id == Ship && Call.Use_Angle) Angles.push_back(Call.Angle);
  EXPECT_EQ(Angles, Turn_Angles(1, 4));
  const TPoint P = Sector_Picture_Pos(27);
  const int32_t Left = Current_Game_Settings().System_View_Left, Top = Current_Game_Settings().System_View_Top;
  EXPECT_EQ(Window.Canvas().Get_Pixel(Left + P.X + 18, Top + P.Y + 18), 0x00C000u);
  EXPECT_EQ(Space_Object_List().Get_Object(Ship)->Sector, 27);
}

TEST_F(System_Map_Window, AnExplosionPlaysOverTheSectorAndRedrawsIt) {
  // Frames whose pixels name their place in the general sheet.
  Fill_Position_Sheet(Bitmaps().General, 300, 140);
  const TPoint P = Sector_Picture_Pos(20);
  const int32_t Left = Current_Game_Settings().System_View_Left + P.X;
  const int32_t Top = Current_Game_Settings().System_View_Top + P.Y;
  std::vector<TPoint> Seen;
  // Runs after each change of the window, so it samples the explosion frame by frame. It also
  // checks that each change starts at the sector's picture and nowhere else.
  Window.Canvas().On_Change = [&](const TRect& R) {
    EXPECT_EQ(R.Left, Left);
    EXPECT_EQ(R.Top, Top);
    Seen.push_back(Source_At(Window.Canvas(), Left + 1, Top + 1));
  };
  TScoped_Interface_Hooks Hooks;
  std::vector<int32_t> Redrawn;
  Interface_Hooks().Redraw_Sector = [&Redrawn](uint8_t Sector) { Redrawn.push_back(Sector); };
  Animate_Explosion(true, 20);
  ASSERT_EQ(Seen.size(), 9u);
  for (int32_t K = 0; K < 8; ++K) EXPECT_EQ(Seen[K], (TPoint{K * 36 + 1, 101})) << K;
  EXPECT_EQ(Seen[8], (TPoint{-1, -1}));
  EXPECT_EQ(Redrawn, (std::vector<int32_t>{20}));
}

// Sector places are relative to the system view, so its left and top must be added to get places
// on the window and on the screen.
TEST_F(System_Map_Window, MarksAndPlacesBesideASector) {
  Mark_Sector(14);
  const TRect Cell = Sector_Cell(14);
  const int32_t Left = Current_Game_Settings().System_View_Left, Top = Current_Game_Settings().System_View_Top;
  EXPECT_EQ(Window.Canvas().Get_Pixel(Left + Cell.Left, Top + Cell.Top + 5), Frame_Colours::Light);

  TForm Form;
  Form.resize(200, 300);
  Place_Near_Sector(14, &Form);
  EXPECT_EQ(Form.x(), Left + Cell.Right);
  EXPECT_EQ(Form.y(), Top + Cell.Top);
  // Near the bottom the form moves up to end at the screen's bottom.
  Place_Near_Sector(12 * 13 + 1, &Form);
  // Sector 157 is column 1 of the last row, whose cell begins at least 600 pixels down. A form 300
  // high would reach beyond a 768-line screen, so its top is moved up to 468.
  EXPECT_EQ(Form.y(), Screen_Height() - 300);
}

}  // namespace
