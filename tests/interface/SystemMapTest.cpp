#include "interface/SystemMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/InterfaceHooks.h"
#include "interface/DialogPainting.h"
#include "interface/GalaxyMap.h"
#include "interface/MapTestWorld.h"
#include "platform/Forms.h"

namespace {

using map_test::Draw_Calls;
using map_test::Empire_Colour;
using map_test::TMap_Probe_Data;

int32_t Count_Colour(const TCanvas& Canvas, const TRect& R, TColour Colour) {
  int32_t N = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X) N += Canvas.Get_Pixel(X, Y) == Colour;
  return N;
}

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
    Current_System = System;
  }
  void Draw_All() {
    Update();
    View.Clear(652, 652);
    Draw_Calls().clear();
    Draw_System_Contents(View.Canvas(), System, true, true, true);
  }
  TSector_Display_Info Info() {
    Update();
    TSector_Display_Info Result;
    Fill_Sector_Display(*System_List().Get_System(System), Current_Player, Result);
    return Result;
  }
  // The Draw call of an object, or null.
  const map_test::TDraw_Call* Drawn(uint16_t Id) const {
    for (const auto& Call : Draw_Calls())
      if (Call.Id == Id) return &Call;
    return nullptr;
  }
  // Which player's small flag the pixel came from (0 for none).
  int32_t Flag_At(int32_t X, int32_t Y) const {
    const TPoint Source = Source_At(View.Canvas(), X, Y);
    if (Source.X < 26 || Source.X >= 40) return 0;
    return Source.Y / 20 + 1;
  }

  uint8_t System = 0, Other = 0;
  TBitmap View{652, 652};
};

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
    Reset_Space_Object_List();
    std::vector<uint16_t> Ids;
    for (const auto& Data : C.Objects) Ids.push_back(Add(Data, System, 40));
    const TSector_Display_Info Result = Info();
    EXPECT_EQ(Result.Top_Object[40], Ids[C.Top]) << C.Name;
  }
}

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
  EXPECT_EQ(Result.Owner_Count[7], 2);
  EXPECT_EQ(Result.Owner_Object_Count[7][1], 2);
  EXPECT_EQ(Result.Owner_Object_Count[7][3], 1);
  EXPECT_FALSE(Result.Owner_Present[7][3]);  // empire 4's entry
  EXPECT_TRUE(Result.Owner_Present[7][2]);   // empire 3's entry
  (void)Small;
}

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
  EXPECT_TRUE(Drawn(Heavy)->Hide_Count);
  EXPECT_EQ(Flag_At(Alone.X + 2, Alone.Y + 2), 0);
  // The count sits in the picture's bottom-right corner.
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(Alone.X + 24, Alone.Y + 24, 12, 12), Empire_Colour(1)), 0);
}

TEST_F(System_Map, SeveralEmpiresStackTheirFlags) {
  // Three empires in a 50-pixel cell: 10 apart.
  for (uint8_t E = 1; E <= 3; ++E) Add({.Owner = E, .Visible_To = 0xFFFFu}, System, 20);
  Draw_All();
  const TPoint P = Sector_Picture_Pos(20);
  for (int32_t K = 0; K < 3; ++K) EXPECT_EQ(Flag_At(P.X + 1, P.Y + K * 10 + 1), K + 1) << K;

  // Eight empires in the small layout's 36-pixel cell: 36 div 8 = 4 apart.
  Use_Layout(800, 600);
  galaxy_test::Create_Test_Empires(8);
  Current_Player = 1;
  for (uint8_t E = 4; E <= 8; ++E) Add({.Owner = E, .Visible_To = 0xFFFFu}, System, 20);
  Draw_All();
  const TPoint Q = Sector_Picture_Pos(20);
  for (int32_t K = 0; K < 8; ++K) EXPECT_EQ(Flag_At(Q.X + 1, Q.Y + K * 4), K + 1) << K;
}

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

TEST_F(System_Map, PicturesSitCentredInTheCellsOfEitherLayout) {
  const uint16_t Ship = Add({.Owner = 1}, System, 14);
  Draw_All();
  ASSERT_NE(Drawn(Ship), nullptr);
  EXPECT_EQ(Drawn(Ship)->Left, 1 * 50 + 1 + 7);
  EXPECT_EQ(Drawn(Ship)->Top, 1 * 50 + 1 + 7);
  Use_Layout(800, 600);
  Draw_All();
  ASSERT_NE(Drawn(Ship), nullptr);
  EXPECT_EQ(Drawn(Ship)->Left, 1 * 36 + 8);
  EXPECT_EQ(Drawn(Ship)->Top, 1 * 36 + 8);
  // No system: nothing.
  Draw_Calls().clear();
  Draw_System_Contents(View.Canvas(), 0, true, true, true);
  Draw_System_Contents(View.Canvas(), 9, true, true, true);
  EXPECT_TRUE(Draw_Calls().empty());
}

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
  Draw_System_Contents(View.Canvas(), Other, true, true, false);
  EXPECT_FALSE(Framed(60));
  EXPECT_TRUE(Framed(80));
  EXPECT_FALSE(Framed(70));
}

TEST_F(System_Map, TheSelectionMarkerNeedsSomethingInTheSector) {
  Add({.Owner = 1}, System, 33);
  Current_Sector = 34;
  Draw_All();
  EXPECT_EQ(Marked_Sector, No_Sector);
  Current_Sector = 33;
  Draw_All();
  EXPECT_EQ(Marked_Sector, 33);
}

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
  const auto Redraws = [] {
    int32_t N = 0;
    for (const std::string& Call : Headless_Interface_Log().Calls) N += Call == "Draw_System_View";
    return N;
  };
  Set_Shown_Path(&Systems, &Sectors, 1, 1);
  EXPECT_EQ(Redraws(), 1);
  Set_Shown_Path(&Systems, &Sectors, 1, 1);
  EXPECT_EQ(Redraws(), 1);
  Sectors.Put(3, 17);
  Set_Shown_Path(&Systems, &Sectors, 1, 1);
  EXPECT_EQ(Redraws(), 2);

  // Drawn: blue circles from the second step on, and lines between them.
  Draw_All();
  const TPoint Second = Sector_Picture_Pos(15);
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(Second.X + 14, Second.Y + 14, 9, 9), Colours::Blue), 0);
  const TPoint First = Sector_Picture_Pos(14);
  EXPECT_GT(Count_Colour(View.Canvas(), Bounds(First.X + 18, First.Y + 17, 20, 3), Colours::Blue), 0);

  Set_Shown_Path(nullptr, nullptr, 0, 0);
  EXPECT_EQ(Redraws(), 3);
  Set_Shown_Path(nullptr, nullptr, 0, 0);
  EXPECT_EQ(Redraws(), 3);
  Free_Path_Lists();
}

TEST_F(System_Map, TurnsTakeTheShorterArc) {
  std::vector<int32_t> Expected;
  for (int32_t A = 85; A >= 0; A -= 5) Expected.push_back(A);
  for (int32_t A = 355; A >= 315; A -= 5) Expected.push_back(A);
  EXPECT_EQ(Turn_Angles(1, 5), Expected);
  EXPECT_EQ(Expected.size(), 27u);
  // Opposite directions turn upward.
  const std::vector<int32_t> Half = Turn_Angles(1, 3);
  ASSERT_EQ(Half.size(), 36u);
  EXPECT_EQ(Half.front(), 95);
  EXPECT_EQ(Half.back(), 270);
  EXPECT_EQ(Turn_Angles(0, 4), (std::vector<int32_t>{5, 10, 15, 20, 25, 30, 35, 40, 45}));
}

// A main window of the tests: its screen and its system view.
class System_Map_Window : public System_Map {
protected:
  void SetUp() override {
    System_Map::SetUp();
    Reset_Bitmap(&Window, 1024, 768);
    Reset_Bitmap(&Background, 652, 652);
    Background.Canvas().Brush = TBrush{0x300000, TBrush_Style::Solid};
    Background.Canvas().Fill_Rect(Bounds(0, 0, 652, 652));
    System_Map_Window_Links().Get_Window_Canvas = [this] { return &Window.Canvas(); };
    System_Map_Window_Links().Get_System_View_Bitmap = [this] { return &View; };
    System_Map_Window_Links().Get_Background_Bitmap = [this] { return &Background; };
    Machine_Options.Play_Sounds = false;
  }
  TScoped_System_Map_Window_Links Links;
  TBitmap Window;
  TBitmap Background;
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
  for (const auto& Call : Draw_Calls()) Lead_Drawn = Lead_Drawn || (Call.Id == Lead && !Call.Transparent);
  EXPECT_TRUE(Lead_Drawn);
  // The sprite ends at the end cell, at the view's place on the window.
  const TPoint End = Sector_Picture_Pos(16);
  const int32_t Left = Current_Game_Settings().System_View_Left, Top = Current_Game_Settings().System_View_Top;
  EXPECT_EQ(Window.Canvas().Get_Pixel(Left + End.X + 18, Top + End.Y + 18), 0x00C000u);
  EXPECT_FALSE(Is_Map_Animation_Running());
  for (uint16_t Id : {Lead, Wing}) {
    EXPECT_EQ(Space_Object_List().Get_Object(Id)->System, System);
    EXPECT_EQ(Space_Object_List().Get_Object(Id)->Sector, 14);
  }
  // The start cell of the view was redrawn without the group.
  const TPoint Start = Sector_Picture_Pos(14);
  EXPECT_EQ(View.Canvas().Get_Pixel(Start.X + 18, Start.Y + 18), 0x300000u);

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
    Seen_Busy = Is_Map_Animation_Running();
    Seen_System = System;
    throw Exception("no picture");
  }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TFailing_Probe>(); }
  static inline bool Seen_Busy = false;
  static inline uint8_t Seen_System = 99;
};

TEST_F(System_Map_Window, AnimationsPutObjectsBackWhenDrawingFails) {
  TFailing_Probe Probe(TMap_Probe_Data{.Owner = 1});
  Probe.System = System;
  Probe.Sector = 40;
  const uint16_t Id = Space_Object_List().Add_Object(Probe, true);
  Update();
  TWordList Group;
  Group.Add(Id);
  EXPECT_THROW(Animate_Move(Group, System, 40, 41), Exception);
  EXPECT_TRUE(TFailing_Probe::Seen_Busy);
  EXPECT_EQ(TFailing_Probe::Seen_System, 0);
  EXPECT_FALSE(Is_Map_Animation_Running());
  EXPECT_EQ(Space_Object_List().Get_Object(Id)->System, System);
  EXPECT_EQ(Space_Object_List().Get_Object(Id)->Sector, 40);

  EXPECT_THROW(Animate_Turn(Group, 0, 1, 2), Exception);
  EXPECT_FALSE(Is_Map_Animation_Running());
  EXPECT_EQ(Space_Object_List().Get_Object(Id)->Sector, 40);
}

TEST_F(System_Map_Window, ATurnDrawsEveryAngleInTheObjectsOwnCell) {
  const uint16_t Ship = Add({.Owner = 1, .Colour = 0x00C000}, System, 27);
  Update();
  TWordList Group;
  Group.Add(Ship);
  Draw_Calls().clear();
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
  EXPECT_EQ(Form.y(), Screen_Height() - 300);
}

}  // namespace
