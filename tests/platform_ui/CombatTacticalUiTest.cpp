// The combat announcement and the tactical combat window offscreen: the
// announcement's size and keys through both launchers, the board's layouts,
// cell grid, large pieces, status bars, mini-map, scrolling and weapon grid,
// the display hooks in fast mode, and a whole combat of three empires fought
// through the sector combat driver with the window's hooks. Screenshots go
// to the build folder (screenshots/).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatBoarding.h"
#include "combat/CombatEngine.h"
#include "combat/CombatFire.h"
#include "combat/CombatFixtureGame.h"
#include "combat/CombatSeekers.h"
#include "combat/SectorCombat.h"
#include "foundation/MachineOptions.h"
#include "foundation/Scenarios.h"
#include "foundation/SectorTypes.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StellarObjects.h"
#include "interface/CombatAnnounce.h"
#include "interface/CombatBoardArt.h"
#include "interface/CombatTactical.h"
#include "interface/DialogLaunchers.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "platform_ui/CombatWindowFixture.h"
#include "platform/Files.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "reports/OrqComponentGrid.h"
#include "reports/TacticalWeaponGrid.h"

namespace {

using namespace combat_fixture;
using namespace combat_window_test;
namespace fs = std::filesystem;

// --- the announcement ----------------------------------------------------------------------------

TEST_F(Tactical_Combat_Window, TheAnnouncementGrowsWithItsEmpiresAndOnlyBeginCounts) {
  // Four empires: 23 x 4 + 104 pixels, the button 40 above the bottom.
  for (uint8_t E = 1; E <= 4; ++E) {
    auto Added = std::make_unique<TCombat_Piece>(&List);
    Added->Owner = E;
    List.Pieces.push_back(std::move(Added));
  }
  {
    TDlg_Select_Combat_Type Box(nullptr);
    EXPECT_EQ(Box.Client_Width(), 253);
    EXPECT_EQ(Box.Client_Height(), 150);
    // Centred on the 1024 x 768 screen at its size, and again once grown.
    EXPECT_EQ(Box.x(), 1024 / 2 - 253 / 2);
    EXPECT_EQ(Box.y(), 768 / 2 - 150 / 2);
    Box.Setup_Space_Combat();
    EXPECT_EQ(Box.Empires.Count(), 4);
    EXPECT_EQ(Box.Client_Height(), 196);
    EXPECT_EQ(Box.Get_Buttons().y(), 196 - 40);
    EXPECT_EQ(Box.y(), 768 / 2 - 196 / 2);
    EXPECT_FALSE(Box.Get_Begin_Pressed());
  }
  List.Clear();
  Skirmish();
  // Esc and Enter close the box without "Begin"; the button reports it.
  struct TCase {
    const char* Name;
    int Key;
    bool Begin;
  };
  for (const TCase& C : {TCase{"Esc", Qt::Key_Escape, false}, TCase{"Enter", Qt::Key_Return, false},
                         TCase{"Begin", 0, true}}) {
    Ui_Test::When_Showing<TDlg_Select_Combat_Type>([&](TDlg_Select_Combat_Type* Box) {
      if (C.Key != 0) {
        Ui_Test::Key(Box, C.Key);
      } else {
        TOrqTextButtons& Buttons = Box->Get_Buttons();
        Ui_Test::Press(&Buttons, 10, 10);
        Ui_Test::Release(&Buttons, 10, 10);
      }
    });
    EXPECT_EQ(Launch::Announce_Space_Combat(), C.Begin) << C.Name;
  }
  // A ground combat names its attacker and defender.
  uint8_t Shown = 0;
  int32_t Result = -1;
  Ui_Test::When_Showing<TDlg_Select_Combat_Type>([&](TDlg_Select_Combat_Type* Box) {
    Shown = static_cast<uint8_t>(Box->Empires.Count());
    EXPECT_TRUE(Box->Ground);
    EXPECT_EQ(Box->Empires.Get(1), 3);
    EXPECT_EQ(Box->Empires.Get(2), 1);
    Ui_Test::Key(Box, Qt::Key_Escape);
    Result = Box->Result;
  });
  EXPECT_FALSE(Launch::Announce_Ground_Combat(3, 1, Combat_System));
  EXPECT_EQ(Shown, 2);
  EXPECT_EQ(Result, 1);
}

TEST_F(Tactical_Combat_Window, ScreenshotsOfTheAnnouncementInBothLayouts) {
  Skirmish();
  for (const int32_t Width : {1024, 800}) {
    Set_Screen_Size(Width, Width == 1024 ? 768 : 600);
    TDlg_Select_Combat_Type Box(nullptr);
    Box.Setup_Space_Combat();
    Box.show();
    QApplication::processEvents();
    EXPECT_TRUE(Box.grab().save(QString::fromStdString(
        Ui_Test::Screenshot_Path("combat_announce_" + std::to_string(Width) + ".png"))));
    TDlg_Select_Combat_Type Ground(nullptr);
    Ground.Setup_Ground_Combat(3, 2, Combat_System);
    Ground.show();
    QApplication::processEvents();
    EXPECT_TRUE(Ground.grab().save(QString::fromStdString(
        Ui_Test::Screenshot_Path("combat_announce_ground_" + std::to_string(Width) + ".png"))));
  }
}

// --- the board -----------------------------------------------------------------------------------

TEST_F(Tactical_Combat_Window, TheLayoutFollowsTheScreenAndTheViewStaysOnTheBoard) {
  Skirmish();
  struct TCase {
    int32_t Width, Height, Columns, Rows, Last_Column, Grid_Height;
    bool Target_Panel;
  };
  // A board 800 pixels wide (a client 1056 wide) shows 22 columns.
  for (const TCase& C : {TCase{1056, 800, 22, 21, 50, 217, true}, TCase{1024, 768, 21, 20, 51, 217, true},
                         TCase{800, 600, 15, 15, 57, 181, false}}) {
    Set_Screen_Size(C.Width, C.Height);
    TDlg_Tactical_Combat& W = Open();
    const std::string Size = std::to_string(C.Width);
    EXPECT_EQ(W.Board_Rect.Width(), C.Width - 256) << Size;
    EXPECT_EQ(W.Visible_Columns, C.Columns) << Size;
    EXPECT_EQ(W.Visible_Rows, C.Rows) << Size;
    EXPECT_EQ(W.Weapon_Grid_Rect.Height(), C.Grid_Height) << Size;
    EXPECT_EQ(W.Show_Target_Panel, C.Target_Panel) << Size;
    EXPECT_EQ(W.Mini_Map_Rect.Left, C.Width - 230);
    EXPECT_EQ(W.Cell_Screen_Rect(0, 0).Left, 10 + (C.Width - 256 - C.Columns * 36) / 2 + 2) << Size;
    EXPECT_EQ(W.Cell_Screen_Rect(C.Columns, 0).Width(), 0) << Size;
    // Centring near the far corner stops at the board's edge.
    W.Center_View_On(71, 62);
    EXPECT_EQ(W.First_Column, C.Last_Column) << Size;
    EXPECT_EQ(W.First_Row, 63 - C.Rows) << Size;
    W.Center_View_On(0, 0);
    EXPECT_EQ(W.First_Column, 0);
    // Keep_In_View moves only for a piece out of view.
    W.Keep_In_View(Lancer_1);
    EXPECT_EQ(W.First_Column, 0);
    Piece(Archer).Set_Position(60, 40);
    W.Keep_In_View(Archer);
    EXPECT_EQ(W.First_Column, std::min(60 - C.Columns / 2, C.Last_Column)) << Size;
    EXPECT_EQ(W.First_Row, std::min(40 - C.Rows / 2, 63 - C.Rows)) << Size;
    Piece(Archer).Set_Position(6, 9);
    // A left click on the mini-map centres on its square (3 pixels a square).
    Ui_Test::Press(&W, W.Mini_Map_Rect.Left + 3 * 30 + 1, W.Mini_Map_Rect.Top + 3 * 30 + 2);
    EXPECT_EQ(W.First_Column, 30 - C.Columns / 2) << Size;
    EXPECT_EQ(W.First_Row, 30 - C.Rows / 2) << Size;
    W.Busy = true;
    Ui_Test::Press(&W, W.Mini_Map_Rect.Left + 1, W.Mini_Map_Rect.Top + 1);
    EXPECT_EQ(W.First_Column, 30 - C.Columns / 2) << "a busy window ignores the mini-map";
    Window.reset();
  }
}

TEST_F(Tactical_Combat_Window, SharedSquaresDrawEveryPieceInListOrder) {
  Skirmish();
  // A seeker of empire 2 over the Lancer of empire 1.
  TCombat_Piece Seeker(&List);
  Seeker.Init(Piece_Seekers, 2, nullptr, Combat_System, Combat_Sector, false);
  Seeker.Seeker_Component = Missile;
  Seeker.Seeker_Count = 2;
  Seeker.Set_Position(3, 3);
  const uint16_t Seeker_Id = List.Add_Launched_Piece(Seeker);
  // Seeker cells: a small mark in the owner's colour, the rest see-through.
  TBitmap& Flags = Bitmaps().Empire_Flags;
  Flags.Canvas().Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  Flags.Canvas().Fill_Rect(Bounds(40, 0, Flags.Width() - 40, Flags.Height()));
  Flags.Canvas().Brush = TBrush{0x30E0E0, TBrush_Style::Solid};
  for (int32_t X = 40; X < Flags.Width(); X += 20) Flags.Canvas().Fill_Rect(Bounds(X + 8, 20 + 8, 4, 4));
  TDlg_Tactical_Combat& W = Open();
  EXPECT_EQ(W.Cell_Grid[3][3], Cell_Shared);
  EXPECT_EQ(W.Cell_Grid[8][3], Lancer_2);
  for (int32_t X = 12; X < 16; ++X)
    for (int32_t Y = 2; Y < 6; ++Y) EXPECT_EQ(W.Cell_Grid[X][Y], Planet) << X << "," << Y;
  EXPECT_EQ(W.Cell_Grid[16][2], 0);

  const auto Cell_Image = [&](uint16_t Hidden) {
    W.Hidden_Piece = Hidden;
    TBitmap Cell(36, 36);
    W.Draw_Cell(3, 3, Cell.Canvas(), 0, 0);
    W.Hidden_Piece = 0;
    return Bitmap_Image(Cell).copy();
  };
  const QImage Both = Cell_Image(0), Ship_Only = Cell_Image(Seeker_Id), Seeker_Only = Cell_Image(Lancer_1);
  EXPECT_NE(Both, Ship_Only);
  EXPECT_NE(Both, Seeker_Only);
  // The seeker comes later in the list, so it lies on top of the ship: where
  // it drew, the shared square shows the seeker.
  int32_t Seeker_Pixels = 0, On_Top = 0;
  const QImage Empty = Bitmap_Image(W.Tile_Background).copy(3 * 36, 3 * 36, 36, 36);
  for (int32_t Y = 0; Y < 36; ++Y)
    for (int32_t X = 0; X < 36; ++X)
      if (((Seeker_Only.pixel(X, Y) ^ Empty.pixel(X, Y)) & 0xFFFFFF) != 0) {
        ++Seeker_Pixels;
        if (((Both.pixel(X, Y) ^ Seeker_Only.pixel(X, Y)) & 0xFFFFFF) == 0) ++On_Top;
      }
  EXPECT_GT(Seeker_Pixels, 0);
  EXPECT_EQ(On_Top, Seeker_Pixels);
}

TEST_F(Tactical_Combat_Window, LargePiecesShowTheirPictureAndPopulationUpToThirtyPictures) {
  Skirmish();
  Machine_Options.Combat_Tactical_Show_Grid_Lines = false;
  TDlg_Tactical_Combat& W = Open();
  const TBitmap* Picture = W.Large_Picture(Planet);
  ASSERT_NE(Picture, nullptr);
  EXPECT_EQ(Picture->Width(), 144);
  TBitmap Art;
  ASSERT_TRUE(Load_Combat_Picture(Art, Piece(Planet).Get_Picture_File()));
  const QImage Art_Image = Bitmap_Image(Art).convertToFormat(QImage::Format_RGB32);
  const int32_t Art_Left = (144 - Art.Width()) / 2, Art_Top = (144 - Art.Height()) / 2;
  // Planet size 3: the pips sit on square (column + 3, row); every other
  // square is the picture's part. Where the picture is empty the board's
  // own sky at that square shows (the planet stands at column 12, row 2),
  // not the sky of the board's corner, which would stand out as a block.
  int32_t Sky_Differs = 0, Wrong_Sky = 0;
  for (int32_t I = 0; I < 4; ++I)
    for (int32_t J = 0; J < 4; ++J) {
      TBitmap Cell(36, 36), Expected(36, 36), Corner_Sky(36, 36);
      W.Draw_Cell(12 + I, 2 + J, Cell.Canvas(), 0, 0);
      Expected.Canvas().Copy_Rect(Bounds(0, 0, 36, 36), W.Tile_Background.Canvas(),
                                  Bounds(((12 + I) % 12) * 36, ((2 + J) % 12) * 36, 36, 36));
      Corner_Sky.Canvas().Copy_Rect(Bounds(0, 0, 36, 36), W.Tile_Background.Canvas(), Bounds(I * 36, J * 36, 36, 36));
      if (Bitmap_Image(Expected) != Bitmap_Image(Corner_Sky)) ++Sky_Differs;
      const QImage Sky = Bitmap_Image(Expected).convertToFormat(QImage::Format_RGB32);
      const QImage Drawn = Bitmap_Image(Cell).convertToFormat(QImage::Format_RGB32);
      if (!(I == 3 && J == 0))
        for (int32_t Y = 0; Y < 36; ++Y)
          for (int32_t X = 0; X < 36; ++X) {
            const int32_t Ax = I * 36 + X - Art_Left, Ay = J * 36 + Y - Art_Top;
            const bool Empty = Ax < 0 || Ay < 0 || Ax >= Art_Image.width() || Ay >= Art_Image.height() ||
                               (Art_Image.pixel(Ax, Ay) & 0xFFFFFF) == 0;
            if (Empty && Drawn.pixel(X, Y) != Sky.pixel(X, Y)) ++Wrong_Sky;
          }
      Draw_Transparent(Expected.Canvas(), Picture->Canvas(), 0, 0, I * 36, J * 36, 36, 36);
      EXPECT_EQ(Bitmap_Image(Cell) != Bitmap_Image(Expected), I == 3 && J == 0) << I << "," << J;
    }
  EXPECT_GT(Sky_Differs, 0);  // the board's corner is another piece of sky
  EXPECT_EQ(Wrong_Sky, 0);
  Window.reset();

  // Thirty-one ownerless objects: the 31st is drawn without its picture.
  List.Clear();
  for (int32_t I = 0; I < 31; ++I) {
    auto Rock = std::make_unique<TCombat_Piece>(&List);
    Rock->Kind = Piece_Ownerless;
    Rock->Piece_Id = static_cast<uint16_t>(100 + I);
    Rock->X = static_cast<uint8_t>((I % 15) * 4);
    Rock->Y = static_cast<uint8_t>((I / 15) * 4);
    List.Pieces.push_back(std::move(Rock));
  }
  TDlg_Tactical_Combat& Many = Open();
  EXPECT_EQ(Many.Large_Pictures.size(), 30u);
  EXPECT_NE(Many.Large_Picture(129), nullptr);
  EXPECT_EQ(Many.Large_Picture(130), nullptr);
}

TEST_F(Tactical_Combat_Window, StatusBarsCountBlocksAndWriteLargeValues) {
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  struct TCase {
    int32_t Value, Blocks;
    const char* Text;
  };
  for (const TCase& C : {TCase{0, 0, "0"}, TCase{1, 1, "1"}, TCase{30, 1, "30"}, TCase{31, 2, "31"},
                         TCase{1500, 50, "1K"}, TCase{1501, 43, "1K"}, TCase{1000, 34, "1000"},
                         TCase{70000, 43, "70K"}}) {
    EXPECT_EQ(TDlg_Tactical_Combat::Status_Blocks(C.Value), C.Blocks) << C.Value;
    EXPECT_EQ(TDlg_Tactical_Combat::Status_Value_Text(C.Value), C.Text) << C.Value;
  }
  // A planet of 70 000 shield points: 43 blue blocks and the value in blue.
  TCombat_Piece& Colony = Piece(Planet);
  Colony.Max_Shields = 70000;
  Colony.Shields = 70000;
  Colony.Max_Structure = 90;
  Colony.Structure = 40;
  TBitmap Bars(220, 20);
  W.Draw_Status_Bars(Bars.Canvas(), 0, 0, Planet);
  const QImage Image = Bitmap_Image(Bars);
  const auto Is_Blue = [](TColour C) { return (C & 0xFF0000) != 0 && (C & 0x0000FF) == 0; };
  const auto Is_Red = [](TColour C) { return (C & 0x0000FF) != 0 && (C & 0xFF0000) == 0; };
  int32_t Blue = 0, Red = 0, Grey = 0;
  // The value's text lies right of block 44.
  for (int32_t I = 0; I < 45; ++I) {
    if (Is_Blue(Ui_Test::Pixel(Image, 3 + 4 * I, 5))) ++Blue;
    const TColour Structure = Ui_Test::Pixel(Image, 3 + 4 * I, 14);
    if (Is_Red(Structure)) ++Red;
    if (Structure == 0x808080) ++Grey;
  }
  EXPECT_EQ(Blue, 43);
  EXPECT_EQ(Red, 2);
  EXPECT_EQ(Grey, 1);
  int32_t Text_Pixels = 0;
  for (int32_t Y = 0; Y < 9; ++Y)
    for (int32_t X = 176; X <= 202; ++X)
      if (Is_Blue(Ui_Test::Pixel(Image, X, Y))) ++Text_Pixels;
  EXPECT_GT(Text_Pixels, 0);
}

TEST_F(Tactical_Combat_Window, TheMiniMapShowsPiecesAndOnlyOnRequestTheView) {
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  const auto Silver_Pixels = [&](bool Show) {
    Machine_Options.Combat_Tactical_Show_Viewing_Rectangle = Show;
    W.Draw_Mini_Map();
    int32_t Count = 0;
    for (int32_t Y = 0; Y < 190; ++Y)
      for (int32_t X = 0; X < 218; ++X)
        if (W.Canvas().Get_Pixel(W.Mini_Map_Rect.Left + X, W.Mini_Map_Rect.Top + Y) == 0xC0C0C0) ++Count;
    return Count;
  };
  EXPECT_GT(Silver_Pixels(true), 0);
  EXPECT_EQ(Silver_Pixels(false), 0);
  // Ships filled in their owner's colour; the planet an outline.
  const auto At = [&](int32_t X, int32_t Y) { return W.Canvas().Get_Pixel(W.Mini_Map_Rect.Left + X, W.Mini_Map_Rect.Top + Y); };
  EXPECT_EQ(At(3 * 3 + 1, 3 * 3 + 1), List.Get_Empire_Colour(1));
  EXPECT_EQ(At(6 * 3 + 1, 9 * 3 + 1), List.Get_Empire_Colour(3));
  EXPECT_EQ(At(12 * 3, 2 * 3), List.Get_Empire_Colour(2));
  EXPECT_EQ(At(12 * 3 + 6, 2 * 3 + 6), 0u);
}

TEST_F(Tactical_Combat_Window, TheWeaponGridSelectsTheReadyMounts) {
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  TCombat_Piece& Lancer = Piece(Lancer_1);
  ASSERT_EQ(Lancer.Get_Mount_Count(), 2);
  Lancer.Weapon_Reload.Put(1, 2);
  W.Select_Piece(Lancer_1, true, false, false, nullptr);
  const TTactical_Weapon_Grid& Grid = W.Get_Weapon_Grid();
  EXPECT_EQ(Grid.Components.Count(), 2);
  EXPECT_EQ(Grid.Marks.Get(1), 2);
  EXPECT_FALSE(Grid.Is_Selected(1));
  EXPECT_TRUE(Grid.Is_Selected(2));
  // The grid on screen shows the same: reload as the mark, the ready mount ticked.
  const auto* Shown = dynamic_cast<const TTactical_Report_Weapon_Grid*>(&Grid);
  ASSERT_NE(Shown, nullptr);
  ASSERT_NE(Shown->Grid, nullptr);
  EXPECT_EQ(Shown->Grid->Get_Count(), 2);
  EXPECT_EQ(Shown->Grid->Get_Mark_Count(1), 2);
  EXPECT_FALSE(Shown->Grid->Is_Selected(1));
  EXPECT_TRUE(Shown->Grid->Is_Selected(2));
  // The same piece in list mode: the listed mounts take the first one's reload.
  Lancer.Weapon_Reload.Put(2, 1);
  TWordList Fired;
  Fired.Add(2);
  W.Select_Piece(Lancer_1, true, false, true, &Fired);
  EXPECT_EQ(Grid.Marks.Get(2), 1);
  EXPECT_EQ(Grid.Marks.Get(1), 2);
  EXPECT_EQ(Shown->Grid->Get_Mark_Count(2), 1);
  EXPECT_FALSE(Shown->Grid->Is_Selected(2)) << "a reloading mount is not ready to fire";
  // The same piece without force changes nothing; no piece empties the grid.
  Lancer.Weapon_Reload.Put(2, 0);
  W.Select_Piece(Lancer_1, false, false, false, nullptr);
  EXPECT_EQ(Grid.Marks.Get(2), 1);
  W.Select_Piece(0, false, false, false, nullptr);
  EXPECT_EQ(Grid.Components.Count(), 0);
  EXPECT_EQ(Shown->Grid->Get_Count(), 0);
}

TEST_F(Tactical_Combat_Window, AnAsteroidSectorWithoutTilesKeepsTheStarMap) {
  // A storm whose combat tiles the picture folder does not hold.
  auto Type = std::make_unique<TSector_Type>();
  Type->Physical_Type = 3;
  Type->Description = "Ion Storm";
  Type->Storm_Details = std::make_unique<TSector_Type_Storm_Details>();
  Type->Storm_Details->Combat_Tile = "NoSuchStorm.bmp";
  Sector_Types.Put_Last(2, std::move(Type));
  TStorm Draft;
  Draft.Set_Storm(2);
  Draft.Set_Location(Combat_System, Combat_Sector);
  Space_Object_List().Add_Object(Draft);
  System_List().Get_System(Combat_System)->Update();
  Skirmish();

  TBitmap Star_Map;
  ASSERT_TRUE(Load_Combat_Picture(Star_Map, Path_Settings->Get_Systems_1024_Folder() + "starmap.bmp"));
  TDlg_Tactical_Combat& W = Open();
  ASSERT_FALSE(W.Tile_Background.Empty());
  const QImage Expected = Bitmap_Image(Star_Map).copy(0, 0, 432, 432);
  EXPECT_EQ(Bitmap_Image(W.Tile_Background).copy(0, 0, 432, 432), Expected);
  EXPECT_FALSE(Tile_Combat_Background(Star_Map, "NoSuchStormTile"));
}

// --- the hooks -----------------------------------------------------------------------------------

TEST_F(Tactical_Combat_Window, ABeamAtShieldsStopsShortAndTheShieldsGlow) {
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  Piece(Lancer_2).Shields = 12;
  W.Hook_Weapon_Fired(Beam(Piece(Lancer_1), Piece(Lancer_2), true));
  const TRect Target = W.Cell_Screen_Rect(8, 3);
  EXPECT_TRUE(W.Trace.Beam_Drawn);
  EXPECT_EQ(W.Trace.Shot_End.X, Target.Left + 18 - 17);
  EXPECT_EQ(W.Trace.Shot_End.Y, Target.Top + 18);
  EXPECT_GT(W.Trace.Shield_Glow_Frames, 0);
  EXPECT_EQ(W.Selected_Piece, Lancer_1);
  EXPECT_EQ(W.Target_Piece, Lancer_2);
  EXPECT_EQ(Sounds, std::vector<std::string>{"beam.wav"});
  // A miss ends 18 pixels off the centre on each axis; no glow.
  W.Hook_Weapon_Fired(Beam(Piece(Lancer_1), Piece(Lancer_2), false));
  EXPECT_EQ(std::abs(W.Trace.Shot_End.X - (Target.Left + 18)), 18);
  EXPECT_EQ(std::abs(W.Trace.Shot_End.Y - (Target.Top + 18)), 18);
  EXPECT_EQ(W.Trace.Shield_Glow_Frames, 0);
  // A diagonal hit on a shielded target stops 17 pixels short along the line.
  Piece(Archer).Shields = 5;
  W.Hook_Weapon_Fired(Beam(Piece(Lancer_1), Piece(Archer), true));
  const TRect Archer_Cell = W.Cell_Screen_Rect(6, 9);
  const double Short = std::hypot(Archer_Cell.Left + 18 - W.Trace.Shot_End.X, Archer_Cell.Top + 18 - W.Trace.Shot_End.Y);
  EXPECT_NEAR(Short, 17.0, 1.5);
}

TEST_F(Tactical_Combat_Window, AShooterOutOfViewIsSelectedAndTheExplosionStillShows) {
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  Piece(Archer).Set_Position(60, 50);
  W.Build_Cell_Grid();
  TFiring_Results Shot = Beam(Piece(Archer), Piece(Lancer_2), true);
  W.Hook_Weapon_Fired(Shot);
  EXPECT_FALSE(W.Trace.Beam_Drawn);
  EXPECT_EQ(W.Selected_Piece, Archer);
  EXPECT_EQ(W.First_Column, 0) << "the view stays where it was";
  Shot.Damage = 20;
  Shot.Structure_Damage = 20;
  W.Hook_Shot_Result(Shot);
  EXPECT_EQ(W.Trace.Explosion_Row, 2);
  EXPECT_EQ(W.Trace.Explosions, 1);
  // A shot at a removed attacker does nothing at all.
  W.Select_Piece(Lancer_1, true, false, false, nullptr);
  Shot.Attacker_Id = 999;
  W.Hook_Weapon_Fired(Shot);
  EXPECT_EQ(W.Selected_Piece, Lancer_1);
}

TEST_F(Tactical_Combat_Window, TurningTakesTheShorterWayInFiveDegreeSteps) {
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  Machine_Options.Animate_Combat_Movement = true;
  struct TCase {
    uint8_t From, To;
    int32_t Step;
  };
  // Codes 1 and 3 lie 180 degrees apart: the two ways are equal, so +5.
  for (const TCase& C : {TCase{1, 3, 5}, TCase{0, 1, 5}, TCase{1, 0, -5}}) {
    W.Hook_Turn(Lancer_1, 3, 3, C.From, C.To);
    EXPECT_EQ(W.Trace.Turn_Step, C.Step) << int(C.From) << "->" << int(C.To);
    const int32_t Degrees = (Direction_To_Angle(C.To) - Direction_To_Angle(C.From) + 360) % 360;
    EXPECT_EQ(W.Trace.Turn_Frames, (C.Step > 0 ? Degrees : 360 - Degrees) / 5);
  }
  EXPECT_EQ(W.Hidden_Piece, 0);
  // Out of view or without animation: no turn is drawn.
  W.Hook_Turn(Lancer_1, 60, 60, 1, 3);
  EXPECT_EQ(W.Trace.Turn_Frames, 0);
  Machine_Options.Animate_Combat_Movement = false;
  W.Hook_Turn(Lancer_1, 3, 3, 1, 3);
  EXPECT_EQ(W.Trace.Turn_Frames, 0);
}

TEST_F(Tactical_Combat_Window, ExplosionsFollowDamageAndDestruction) {
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  struct TCase {
    const char* Name;
    int32_t Owner;
    bool Seeker, Destroyed;
    int32_t Structure, Damage, Row;
    const char* Sound;
  };
  const TCase Cases[] = {
      {"scratch", 2, false, false, 3, 3, 1, "boom1.wav"},
      {"15", 2, false, false, 15, 15, 1, "boom2.wav"},
      {"16", 2, false, false, 16, 16, 2, "boom2.wav"},
      {"45", 2, false, false, 45, 45, 3, "boom2.wav"},
      {"60", 2, false, false, 50, 60, 4, "boom2.wav"},
      {"75", 2, false, false, 75, 75, 5, "boom2.wav"},
      {"76", 2, false, false, 76, 76, 11, "boom2.wav"},
      {"shields only", 2, false, false, 0, 30, 0, ""},
      {"seeker destroyed", 2, true, true, 10, 10, 11, "boom3.wav"},
      {"ship destroyed", 2, false, true, 10, 10, -1, "boom3.wav"},
      {"ownerless destroyed", 0, false, true, 10, 10, 11, "boom3.wav"},
  };
  for (const TCase& C : Cases) {
    Sounds.clear();
    W.Show_Explosion(8, 3, false, C.Owner, C.Seeker, 1, 1, false, C.Destroyed, C.Structure, 5, C.Damage);
    EXPECT_EQ(W.Trace.Explosion_Row, C.Row) << C.Name;
    EXPECT_EQ(W.Trace.Explosion_Sound, C.Sound) << C.Name;
    EXPECT_EQ(Sounds, C.Sound[0] ? std::vector<std::string>{C.Sound} : std::vector<std::string>{}) << C.Name;
    // A big explosion covers 72 x 72 around the square, a small one the square.
    const TRect Cell = W.Cell_Screen_Rect(8, 3);
    EXPECT_EQ(W.Trace.Explosion_Area.Left, C.Row == -1 ? Cell.Left - 18 : Cell.Left) << C.Name;
    EXPECT_EQ(W.Trace.Explosion_Area.Width(), C.Row == -1 ? 72 : 36) << C.Name;
  }
  // A large piece's big explosion is centred on its footprint.
  W.Show_Explosion(12, 2, false, 2, false, 4, 4, true, true, 10, 0, 10);
  const TRect Corner = W.Cell_Screen_Rect(12, 2);
  EXPECT_EQ(W.Trace.Explosion_Area.Left, Corner.Left + 36);
  EXPECT_EQ(W.Trace.Explosion_Area.Top, Corner.Top + 36);
  // Silent without a device: no sound is played when sounds are off.
  Machine_Options.Play_Sounds = false;
  Sounds.clear();
  W.Show_Explosion(8, 3, false, 2, false, 1, 1, false, true, 10, 0, 10);
  EXPECT_TRUE(Sounds.empty());
  // Out of view: nothing.
  W.Show_Explosion(70, 60, false, 2, false, 1, 1, false, true, 10, 0, 10);
  EXPECT_EQ(W.Trace.Explosion_Row, 0);
}

TEST_F(Tactical_Combat_Window, ScreenshotsOfTheBoardInMidCombatAndOfAnExplosion) {
  Skirmish();
  Game_Settings->Set_Screen_Layout(1024, 768);
  for (const int32_t Width : {1024, 800}) {
    Set_Screen_Size(Width, Width == 1024 ? 768 : 600);
    Game_Settings->Set_Screen_Layout(Width, Width == 1024 ? 768 : 600);
    Machine_Options.Combat_Tactical_Show_Grid_Lines = Width == 1024;
    TDlg_Tactical_Combat& W = Open();
    W.Current_Empire = 1;
    Piece(Lancer_2).Shields = 40;
    Piece(Lancer_2).Max_Shields = 60;
    W.Select_Piece(Lancer_1, true, true, false, nullptr);
    W.Set_Target_Piece(Lancer_2);
    W.Draw_Damage_Line(12, 30);
    QApplication::processEvents();
    Shot("combat_tactical_board_" + std::to_string(Width) + ".png");
    // The last frame of a big explosion stays until the board is redrawn:
    // show its middle frame.
    TBitmap Frame(72, 72);
    if (!W.Big_Explosions.Empty())
      Frame.Canvas().Copy_Rect(Bounds(0, 0, 72, 72), W.Big_Explosions.Canvas(), Bounds(4 * 72, 0, 72, 72));
    const TRect Cell = W.Cell_Screen_Rect(8, 3);
    Draw_Transparent(W.Canvas(), Frame.Canvas(), Cell.Left - 18, Cell.Top - 18, 0, 0, 72, 72);
    W.update();
    QApplication::processEvents();
    Shot("combat_tactical_explosion_" + std::to_string(Width) + ".png");
    Window.reset();
  }
}

// --- a whole combat ------------------------------------------------------------------------------

TEST_F(Tactical_Combat_Window, AThreeEmpireCombatRunsToItsEndThroughTheWindowsHooks) {
  Set_Current_Combat_List(nullptr);
  Game_Options().Turn_Based_Movement = true;
  Game_Options().Simultaneous_Movement = false;
  Game_Options().Play_Style = 1;
  Game_Settings->Create_Combat_Replay = false;
  Machine_Options.Animate_Combat_Movement = true;
  Machine_Options.Combat_Tactical_Center_On_Current_Ship = true;
  Random_State = 4711;
  std::vector<TSpace_Object_Handle> Ships;
  const auto Keep = [&](TShip& Ship) { Ships.push_back(Space_Object_List().Get_Handle(Ship.Id)); };
  Keep(TCombat_Fixture_Game::Build(Game->Designs[1].Lancer, 1));
  Keep(TCombat_Fixture_Game::Build(Game->Designs[1].Corsair, 1));
  Keep(Game->Carrier(1, 5, 10));
  Keep(TCombat_Fixture_Game::Build(Game->Designs[2].Archer, 2));
  Keep(TCombat_Fixture_Game::Build(Game->Designs[2].Lancer, 2));
  Keep(Game->Carrier(3, 5, 10));
  Keep(TCombat_Fixture_Game::Build(Game->Designs[3].Archer, 3));
  TCombat_Fixture_Game::Colony(2, 400, "Veyra II");

  TTactical_Effect_Trace Seen;
  int32_t Turns = 0;
  bool Over = false;
  TScoped_Interface_Hooks Scope;
  TInterface_Hooks& Display = Interface_Hooks();
  Display.Announce_Space_Combat = [] {};
  Display.Offer_Combat_Type = [] { return TCombat_Window_Answer::Tactical_Chosen; };
  Display.Show_Tactical_Combat = [&] {
    TCombat_List& Current = *Current_Combat_List();
    Current.Set_Computer_Control_All(true);
    TDlg_Tactical_Combat W(nullptr);
    W.show();
    TCombat_Hooks Hooks;
    W.Fill_Combat_Callbacks(Hooks);
    W.Busy = true;
    // The drones rarely live to ram here: the Corsair rams the first ship
    // of empire 2 it is put beside, through the engine's ram.
    TCombat_Piece* Rammer = nullptr;
    TCombat_Piece* Rammed = nullptr;
    for (const auto& Piece : Current.Pieces) {
      if (!Rammer && Piece->Owner == 1 && Piece->Get_Name().find("Corsair") != std::string::npos) Rammer = Piece.get();
      if (!Rammed && Piece->Owner == 2 && Piece->Kind == Piece_Ship) Rammed = Piece.get();
    }
    if (Rammer && Rammed) {
      Rammer->Set_Position(Rammed->X + 1 < Combat_Board_Width ? Rammed->X + 1 : Rammed->X - 1, Rammed->Y);
      W.Build_Cell_Grid();
      Ram_Ship(nullptr, Hooks, Rammer->Piece_Id, Rammed->Piece_Id);
    }
    while (!Combat_Is_Over(Current) && Turns < 40) {
      Run_Combat_Turn(Hooks);
      ++Turns;
    }
    Over = Combat_Is_Over(Current);
    Finish_Combat(Current);
    Seen = W.Trace;
    return TCombat_Window_Answer::Fought;
  };
  EXPECT_NO_THROW(Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr));
  EXPECT_TRUE(Over);
  EXPECT_GT(Turns, 0);
  const char* Names[] = {"before move", "step", "turn", "seeker impact", "seeker stepped",
                         "redraw area", "weapon fired", "shot result", "explosion"};
  for (size_t I = 0; I < Seen.Hook_Calls.size(); ++I) EXPECT_GT(Seen.Hook_Calls[I], 0) << Names[I];
  // The results reached the ships: some were lost or damaged.
  int32_t Lost = 0;
  for (const TSpace_Object_Handle& Handle : Ships)
    if (!TCombat_Fixture_Game::Alive(Handle)) ++Lost;
  EXPECT_GT(Lost, 0);
  EXPECT_EQ(Current_Combat_List(), nullptr);
}

}  // namespace
