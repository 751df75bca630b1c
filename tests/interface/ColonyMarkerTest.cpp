// Colony markers on the system map: real planets and colonies drawn through
// the interface's picture hooks, so the marker comes from the registry, the
// colony and its owner empire, not from anything the test hands in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empires/ColonyWorld.h"
#include "empires/PlanetOwner.h"
#include "foundation/InterfaceHooks.h"
#include "interface/DialogPainting.h"
#include "interface/MapTestWorld.h"
#include "interface/SystemMap.h"

namespace {

using map_test::Empire_Colour;

constexpr uint8_t Sector = 60;

class Colony_Marker : public map_test::TMap_Test {
protected:
  void SetUp() override {
    TMap_Test::SetUp();
    System = Add_System(10, 10, "Home");
    for (uint8_t E = 1; E <= 2; ++E) System_List().Get_System(System)->Set_Explored_By(E, true);
    Current_System = System;
  }

  // A planet in the test sector; a colony of Owner with Population people
  // unless Owner is 0.
  uint16_t Planet(uint8_t Owner, int32_t Population) {
    std::unique_ptr<TPlanet> Made = TColony_World::Make_Planet(Rock_Oxygen, Owner, Population);
    Made->Set_Location(System, Sector);
    return Space_Object_List().Add_Object(*Made, true);
  }

  void Draw_Map(uint8_t Viewer) {
    Current_Player = Viewer;
    System_List().Update_All_Systems();
    View.Clear(652, 652);
    Draw_System_Contents(View.Canvas(), System, false, false, false);
  }

  // The marker box sits at the picture's top right, (x + 20, y + 1) to
  // (x + 34, y + 10).
  TColour Pixel(int32_t Dx, int32_t Dy) const {
    const TPoint P = Sector_Picture_Pos(Sector);
    return View.Canvas().Get_Pixel(P.X + Dx, P.Y + Dy);
  }
  int32_t Pips(TColour Colour) const {
    int32_t N = 0;
    for (int32_t Dx : {31, 27, 23}) N += Pixel(Dx, 5) == Colour;
    return N;
  }

  TColony_World World;  // built before the map world's empires, so those keep their colours
  uint8_t System = 0;
  TBitmap View{652, 652};
};

TEST_F(Colony_Marker, AColonyShowsABoxInItsOwnersColourWithPipsForItsPopulation) {
  struct TCase {
    uint8_t Owner;
    uint8_t Viewer;
    int32_t Population;
    int32_t Pips;
  };
  const std::vector<TCase> Cases = {
      {1, 1, 0, 0}, {1, 1, 150, 1}, {1, 1, 200, 1}, {1, 1, 500, 2}, {1, 1, 999, 2}, {1, 1, 5000, 3},
      // Another empire's colony, seen from the host's view: its owner's colour.
      {2, 0, 500, 2},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE("owner " + std::to_string(Case.Owner) + ", population " + std::to_string(Case.Population));
    Reset_Space_Object_List();
    const uint16_t Id = Planet(Case.Owner, Case.Population);
    ASSERT_EQ(Space_Object_List().Get_Object(Id)->Get_Planet_Owner()->Population->Get_Total(), Case.Population);
    Draw_Map(Case.Viewer);
    const TColour Owner = Empire_Colour(Case.Owner);
    EXPECT_EQ(Pixel(20, 1), Owner);   // top left corner of the box
    EXPECT_EQ(Pixel(34, 10), Owner);  // bottom right corner
    EXPECT_NE(Pixel(35, 5), Owner);   // the box ends one pixel short of x + 36
    EXPECT_NE(Pixel(29, 5), Owner);   // gaps between the pips
    EXPECT_EQ(Pips(Owner), Case.Pips);
    // Pips fill from the right.
    if (Case.Pips == 1) {
      EXPECT_EQ(Pixel(31, 5), Owner);
    }
  }
}

TEST_F(Colony_Marker, AnUncolonizedPlanetOrAnyOtherIdHasNoMarker) {
  Planet(0, 0);
  Draw_Map(1);
  for (int32_t Dy = 0; Dy < 12; ++Dy)
    for (int32_t Dx = 20; Dx < 36; ++Dx) ASSERT_EQ(Pixel(Dx, Dy), Colours::Black) << Dx << "," << Dy;

  // Drawn straight: an empty registry cell draws nothing either.
  TBitmap Plain(60, 20);
  Draw_Population_Pips(Plain.Canvas(), 0, 0, 999);
  Draw_Population_Pips(Plain.Canvas(), 0, 0, 0);
  for (int32_t X = 0; X < 60; ++X) EXPECT_EQ(Plain.Canvas().Get_Pixel(X, 5), Colours::Black);
}

TEST_F(Colony_Marker, DrawingTheMarkerLeavesThePenAndBrushAsTheyWere) {
  const uint16_t Id = Planet(1, 500);
  TCanvas& Canvas = View.Canvas();
  Canvas.Pen.Colour = Colours::Red;
  Canvas.Brush = TBrush{Colours::Blue, TBrush_Style::Clear};
  Draw_Colony_Marker(&Canvas, 0, 0, Id);
  EXPECT_EQ(Canvas.Get_Pixel(20, 1), Empire_Colour(1));
  EXPECT_EQ(Canvas.Pen.Colour, Colours::Red);
  EXPECT_EQ(Canvas.Brush.Colour, Colours::Blue);
  EXPECT_EQ(Canvas.Brush.Style, TBrush_Style::Clear);
}

}  // namespace
