// Both maps over the shipped rule data and the generated pictures, in both
// screen layouts: a large galaxy made by the game's own creator, with ships
// of three empires. The views are written under
// the build folder (screenshots/) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "foundation/GameOptions.h"
#include "turns/QuadrantCreator.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/MapTestWorld.h"
#include "interface/SystemMap.h"
#include "platform/Screen.h"

namespace {

using map_test::TMap_Probe;
using map_test::TMap_Probe_Data;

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
    Current_Sector = Planet_Sector;
  }
  void TearDown() override {
    Vehicle_Designs.Reset();
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Reset_Game_Options();
    Reset_All_Globals();
    Set_Screen_Size(1024, 768);
    TPicture_Test::TearDown();
  }

  template <class T>
  uint16_t Add(T& Object, uint8_t System, uint8_t Sector) {
    Object.Place_At(System, Sector);
    return Space_Object_List().Add_Object(Object, true);
  }

  // A large galaxy from the game's own creator, explored in part by player
  // 1, with ships of three empires in empty sectors of system 1.
  void Build_Galaxy() {
    Saved_Random = Random_State;
    Game_Settings->Maximum_Number_Of_Systems = 255;
    Game_Options().Quadrant_Size = 3;
    Random_State = 20261214;
    Create_Galaxy();
    Random_State = Saved_Random;
    TSystem_List& Systems = System_List();
    ASSERT_GT(Systems.Count(), 100);
    for (int32_t S = 1; S <= Systems.Count(); S += 2) Systems.Get_System(S)->Set_Explored_By(1, true);
    Systems.Get_System(1)->Set_Explored_By(1, true);
    Systems.Update_All_Systems();
    TSector_Display_Info Info;
    Fill_Sector_Display(*Systems.Get_System(1), 1, Info);
    for (int32_t S = 0; S <= Last_Sector; ++S) {
      TSpace_Object* Stellar = Space_Object_List().Get_Object(Info.Stellar_Object[S]);
      if (Stellar && Stellar->Is_Solid_Planet() && Info.Stellar_Count[S] == 1 && Planet_Sector == No_Sector)
        Planet_Sector = static_cast<uint8_t>(S);
      // Below the first row, where the system's name is written.
      if (!Stellar && Info.Stellar_Count[S] == 0 && S > 13 && Empty_Sectors.size() < 2)
        Empty_Sectors.push_back(static_cast<uint8_t>(S));
    }
    ASSERT_NE(Planet_Sector, No_Sector);
    ASSERT_EQ(Empty_Sectors.size(), 2u);
    // One empire alone (a real ship of a shipped hull, drawn from the hull
    // pictures its empire caches), two sharing a sector, one beside the
    // planet.
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name("Lantern");
    Draft.Set_Vehicle_Size(Ship_Hull);
    const uint16_t Design = Vehicle_Designs.Append_Design(Draft).Get_Id();
    Empires()[1]->Load_Hull_Mini_Pictures();
    ASSERT_TRUE(Bitmaps().Is_Picture_Cached(Ship_Hull, 1));
    TShip Real;
    Real.Set_Default_Name(1, Design, 1, Empty_Sectors[0], 0.0, false, 0);
    Space_Object_List().Add_Object(Real);
    for (const auto& [Owner, Sector] :
         {std::pair{2, Empty_Sectors[1]}, std::pair{3, Empty_Sectors[1]}, std::pair{2, Planet_Sector}}) {
      TMap_Probe Ship(TMap_Probe_Data{.Owner = static_cast<uint8_t>(Owner), .Tonnage = 100, .Visible_To = 0xF,
                                      .Colour = 0x40A0F0});
      Add(Ship, 1, Sector);
    }
    Systems.Update_All_Systems();
  }

  static uint16_t Info_Stellar(uint8_t Sector) {
    TSector_Display_Info Info;
    Fill_Sector_Display(*System_List().Get_System(1), 1, Info);
    return Info.Stellar_Object[Sector];
  }

  static constexpr uint16_t Ship_Hull = 3;  // a frigate
  uint8_t Planet_Sector = No_Sector;
  std::vector<uint8_t> Empty_Sectors;
  uint32_t Saved_Random = 0;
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
    // The planet comes from its picture in the planet sheet.
    const TPoint P = Sector_Picture_Pos(Planet_Sector);
    const int32_t Picture =
        Sector_Types[Space_Object_List().Get_Object(Info_Stellar(Planet_Sector))->Get_Sector_Type_Index()].Picture_Num;
    const int32_t Columns = Bitmaps().Planet_Columns;
    ASSERT_GT(Columns, 0);
    const TColour Sheet_Pixel =
        Bitmaps().Planets.Canvas().Get_Pixel(Picture % Columns * 36 + 18, Picture / Columns * 36 + 18);
    EXPECT_EQ(View.Canvas().Get_Pixel(P.X + 18, P.Y + 18), Sheet_Pixel);
    // Ships of one empire alone: the heaviest ship's hull picture from the
    // picture cache; of two: their flags.
    const TPoint Alone = Sector_Picture_Pos(Empty_Sectors[0]);
    int32_t Cache_X = 0, Cache_Y = 0;
    Bitmaps().Get_Cached_Picture_Pos(Ship_Hull, 1, Cache_X, Cache_Y);
    int32_t Same = 0, Lit = 0;
    for (int32_t Y = 0; Y < 36; ++Y)
      for (int32_t X = 0; X < 36; ++X) {
        const TColour Cached = Bitmaps().Picture_Cache.Canvas().Get_Pixel(Cache_X + X, Cache_Y + Y);
        if (Cached == Colours::Black) continue;
        ++Lit;
        Same += View.Canvas().Get_Pixel(Alone.X + X, Alone.Y + Y) == Cached;
      }
    EXPECT_GT(Lit, 100);
    EXPECT_EQ(Same, Lit);
    const TPoint Shared = Sector_Picture_Pos(Empty_Sectors[1]);
    EXPECT_EQ(View.Canvas().Get_Pixel(Shared.X + 3, Shared.Y + 3), 0x30E030u);
    EXPECT_EQ(View.Canvas().Get_Pixel(Shared.X + 3, Shared.Y + 13), 0xE08030u);
    EXPECT_EQ(Marked_Sector, Planet_Sector);
    EXPECT_TRUE(View.Save_To_Png(Shots + "system_map_" + Name + ".png"));
  }
}

}  // namespace
