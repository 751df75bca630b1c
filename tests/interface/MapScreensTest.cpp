// Both maps over the shipped rule data and the generated pictures, in both
// screen layouts: a small galaxy of the game's own stars, planets, storms
// and warp points with ships of three empires. The views are written under
// the build folder (screenshots/) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/ShippedData.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "galaxy/GalaxyLinks.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/MapTestWorld.h"
#include "interface/SystemMap.h"
#include "platform/Screen.h"

namespace {

using map_test::TMap_Probe;
using map_test::TMap_Probe_Data;

// The first sector type of a kind.
template <class Has_Kind>
uint16_t First_Sector_Type(Has_Kind Kind) {
  for (int32_t I = 1; I <= Sector_Type_Count(); ++I)
    if (Kind(Sector_Types[I])) return static_cast<uint16_t>(I);
  return 0;
}

class MapScreens : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    ASSERT_TRUE(Folder.Load_All());
    std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_ASSETS_DIR) / "pictures",
                                              Program_Folder + "pictures");
    for (int32_t Kind = 1; Kind <= 25; ++Kind) ASSERT_TRUE(Bitmaps().Load_Bitmap(Kind)) << "kind " << Kind;
    std::filesystem::create_directories(Shots);
    Reset_Space_Object_List();
    Reset_System_List();
    // The game's warp points find their destinations through the system list.
    Install_System_Links();
    galaxy_test::Create_Test_Empires(3);
    const TColour Colours_Of[] = {0, 0x3030E0, 0x30E030, 0xE08030};
    // Plain flags in the empires' colours (no race pictures here).
    Bitmaps().Empire_Flags.Clear(100, 20 * 3);
    for (int32_t E = 1; E <= 3; ++E) {
      Empires()[E]->Set_Color(Colours_Of[E]);
      Bitmaps().Empire_Flags.Canvas().Brush = TBrush{Colours_Of[E], TBrush_Style::Solid};
      Bitmaps().Empire_Flags.Canvas().Fill_Rect(Bounds(0, (E - 1) * 20, 100, 20));
    }
    Empires()[1]->Options->Show_Planet_Names = true;
    Build_Galaxy();
    Current_Player = 1;
    Current_System = 1;
    Current_Sector = 84;
  }
  void TearDown() override {
    Reset_Galaxy_Links();
    Reset_System_Links();
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Reset_All_Globals();
    Set_Screen_Size(1024, 768);
    TPicture_Test::TearDown();
  }

  template <class T>
  uint16_t Add(T& Object, uint8_t System, uint8_t Sector) {
    Object.System = System;
    Object.Sector = Sector;
    return Space_Object_List().Add_Object(Object, true);
  }

  void Build_Galaxy() {
    Star_Type = First_Sector_Type([](const TSector_Type& T) { return T.Star_Details != nullptr; });
    Warp_Type = First_Sector_Type([](const TSector_Type& T) { return T.Warp_Point_Details != nullptr; });
    Storm_Type = First_Sector_Type([](const TSector_Type& T) { return T.Storm_Details != nullptr; });
    Planet_Type = First_Sector_Type([](const TSector_Type& T) { return T.Planet_Details != nullptr; });
    ASSERT_NE(Star_Type * Warp_Type * Storm_Type * Planet_Type, 0);
    TSystem_List& Systems = System_List();
    constexpr int32_t Count = 30;
    for (int32_t S = 1; S <= Count; ++S) {
      const auto N = static_cast<uint8_t>(Systems.Append_System());
      Systems.Get_System(N)->Set_Position(N, static_cast<uint8_t>(4 + (S * 23) % 60),
                                          static_cast<uint8_t>(3 + (S * 13) % 40));
      Systems.Get_System(N)->Set_Name("Sys " + std::to_string(S));
      if (S <= 12) Systems.Get_System(N)->Set_Explored_By(1, true);
      TStar Star;
      Star.Set_Star(Star_Type, "Sys " + std::to_string(S));
      Add(Star, N, 84);
      for (int32_t P = 0; P < 4; ++P) {
        TPlanet Planet;
        Planet.Set_Planet(Planet_Type, "Sys " + std::to_string(S) + " " + Roman_Numeral(P + 1), {50, 50, 50}, 1.0);
        Add(Planet, N, static_cast<uint8_t>(30 + P * 31));
      }
      TStorm Storm;
      Storm.Set_Storm(Storm_Type);
      Add(Storm, N, 100);
    }
    for (int32_t S = 1; S <= Count; ++S) {
      const auto From = static_cast<uint8_t>(S);
      const auto To = static_cast<uint8_t>(S % Count + 1);
      TWarp_Point Out, Back;
      Out.Set_Warp_Point(Warp_Type, To, 12);
      Back.Set_Warp_Point(Warp_Type, From, 156);
      Add(Out, From, 156);
      Add(Back, To, 12);
    }
    // Ships: one empire alone, two sharing a sector, one beside a planet.
    for (const auto& [Owner, Sector] : {std::pair{1, 40}, std::pair{1, 40}, std::pair{2, 41}, std::pair{3, 41},
                                        std::pair{2, 30}}) {
      TMap_Probe Ship(TMap_Probe_Data{.Owner = static_cast<uint8_t>(Owner), .Tonnage = 100, .Visible_To = 0xF,
                                      .Colour = 0x40A0F0});
      Add(Ship, 1, static_cast<uint8_t>(Sector));
    }
    Systems.Update_All_Systems();
  }

  uint16_t Star_Type = 0, Warp_Type = 0, Storm_Type = 0, Planet_Type = 0;
  TShipped_Program_Folder Folder;
  const std::string Shots = std::string(ORQ_ASSETS_DIR) + "/screenshots/";
};

TEST_F(MapScreens, BothViewsDrawTheGalaxyInBothLayouts) {
  for (const bool Large : {true, false}) {
    SCOPED_TRACE(Large ? "large" : "small");
    Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
    Game_Settings = std::make_unique<TGame_Settings>();
    const TGame_Settings& Layout = *Game_Settings;
    const std::string Name = Large ? "1024x768" : "800x600";

    TBitmap Galaxy(Layout.Galaxy_View_Width, Layout.Galaxy_View_Height);
    const TRect Clip = Bounds(0, 0, Galaxy.Width(), Galaxy.Height());
    Draw_Galaxy_Map(Galaxy.Canvas(), Layout.Galaxy_Map_Width, Layout.Galaxy_Map_Height, Layout.Galaxy_Map_Offset_X,
                    Layout.Galaxy_Map_Offset_Y, Clip, true, false, true, false, 2, Current_System, 0, Colours::Black,
                    false, Current_Player);
    const TSystem& Home = *System_List().Get_System(1);
    const int32_t Cw = Layout.Galaxy_Map_Width / 68, Ch = Layout.Galaxy_Map_Height / 47;
    // The current system: a disc in its empire's colour (player 1 is alone there).
    EXPECT_EQ(Galaxy.Canvas().Get_Pixel(Layout.Galaxy_Map_Offset_X + Home.Column * Cw + Cw / 2,
                                        Layout.Galaxy_Map_Offset_Y + Home.Row * Ch + Ch / 2),
              0x3030E0u);
    EXPECT_TRUE(Galaxy.Save_To_Png(Shots + "galaxy_map_" + Name + ".png"));

    TBitmap View(Layout.System_View_Width, Layout.System_View_Height);
    Draw_System_Contents(View.Canvas(), 1, true, true, true);
    // The planet in sector 30 comes from its picture in the planet sheet.
    const TPoint P = Sector_Picture_Pos(30);
    const int32_t Picture = Sector_Types[Planet_Type].Picture_Num;
    const int32_t Columns = Bitmaps().Planet_Columns;
    ASSERT_GT(Columns, 0);
    const TColour Sheet_Pixel = Bitmaps().Planets.Canvas().Get_Pixel(Picture % Columns * 36 + 18, Picture / Columns * 36 + 18);
    EXPECT_EQ(View.Canvas().Get_Pixel(P.X + 18, P.Y + 18), Sheet_Pixel);
    // Ships of one empire alone: the ship picture; of two: their flags.
    const TPoint Alone = Sector_Picture_Pos(40);
    EXPECT_EQ(View.Canvas().Get_Pixel(Alone.X + 5, Alone.Y + 18), 0x40A0F0u);
    EXPECT_NE(View.Canvas().Get_Pixel(Sector_Picture_Pos(41).X + 18, Sector_Picture_Pos(41).Y + 18), 0x40A0F0u);
    EXPECT_EQ(Marked_Sector, 84);
    EXPECT_TRUE(View.Save_To_Png(Shots + "system_map_" + Name + ".png"));
  }
}

}  // namespace
