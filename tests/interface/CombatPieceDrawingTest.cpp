// Combat pieces drawn and reported through the interface's real picture
// and launcher hooks.
#include <gtest/gtest.h>

#include <QTimer>

#include <memory>
#include <vector>

#include "combat/CmbtList.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Globals.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "galaxy/SpaceObject_Planet.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogLinks.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Forms.h"
#include "reports/PlanetReport.h"

namespace {

constexpr uint16_t Seeker_Weapon = 1;
constexpr uint16_t Rocky_Type = 1;

class CombatPieceDrawingTest : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Saved_Player = Current_Player;
    Current_Player = 1;
    Fill_Position_Sheet(Bitmaps().Empire_Flags, 100, 80);
    Fill_Position_Sheet(Bitmaps().Planets, 4 * 36, 36);
    Bitmaps().Planet_Columns = 4;

    auto Weapon = std::make_unique<TShip_Component>();
    Weapon->Id = Seeker_Weapon;
    Weapon->Name = "Homing Dart";
    Weapon->Weapon_Type = 2;
    Weapon->Weapon = std::make_unique<TWeapon_Properties>();
    Weapon->Weapon->Display_Number = 1;
    Ship_Components.Put_Last(Seeker_Weapon, std::move(Weapon));

    auto Rocky = std::make_unique<TSector_Type>();
    Rocky->Physical_Type = 1;
    Rocky->Picture_Num = 2;
    Sector_Types.Put_Last(Rocky_Type, std::move(Rocky));
  }
  void TearDown() override {
    List.Clear();
    Clear_Sector_Types();
    Clear_Components();
    Current_Player = Saved_Player;
    TPicture_Test::TearDown();
  }

  TCombat_Piece& Add(uint8_t Kind, uint8_t Owner, TSpace_Object* Object) {
    TCombat_Piece Piece;
    Piece.Init(Kind, Owner, Object, 1, 1, false);
    return *List.Find_Piece(List.Add_Launched_Piece(Piece));
  }

  TCombat_List List;
  uint8_t Saved_Player = 0;
};

TEST_F(CombatPieceDrawingTest, ASeekerGroupIsItsOwnersFlagCellInsetInTheSquare) {
  TCombat_Piece& Seekers = Add(Piece_Seekers, 3, nullptr);
  Seekers.Seeker_Component = Seeker_Weapon;
  TBitmap Square(36, 36);
  Seekers.Draw(&Square.Canvas(), 0, 0, 0, true, 0, false);
  // Cell 1 of row 3 of the flag sheet: x 60..79, y 40..59, drawn at (8, 8).
  EXPECT_EQ(Source_At(Square.Canvas(), 8, 8), (TPoint{60, 40}));
  EXPECT_EQ(Source_At(Square.Canvas(), 27, 27), (TPoint{79, 59}));
  EXPECT_EQ(Source_At(Square.Canvas(), 7, 7), (TPoint{-1, -1}));
  EXPECT_EQ(Source_At(Square.Canvas(), 28, 28), (TPoint{-1, -1}));

  // In a simulation the current player's row stands for every side.
  List.Set_Simulation(true);
  Seekers.Draw(&Square.Canvas(), 0, 0, 0, true, 0, false);
  EXPECT_EQ(Source_At(Square.Canvas(), 8, 8), (TPoint{60, 0}));
}

TEST_F(CombatPieceDrawingTest, ASimulatedColonyShowsItsPictureAndItsSidesPips) {
  TPlanet Planet;
  Planet.Sector_Type = Rocky_Type;
  Planet.Colony = std::make_unique<TPlanet_Owner>(&Planet);
  Planet.Colony->Owner = 3;
  Planet.Colony->Population->Add(3, 1500);
  List.Set_Simulation(true);
  TCombat_Piece& Colony = Add(Piece_Planet, 3, &Planet);

  TBitmap Picture(36, 36);
  Colony.Draw(&Picture.Canvas(), 0, 0, 0, true, 0, false);
  const TCanvas& C = Picture.Canvas();
  // Planet picture 2 of the sheet fills the square.
  EXPECT_EQ(Source_At(C, 0, 0), (TPoint{72, 0}));
  EXPECT_EQ(Source_At(C, 35, 35), (TPoint{107, 35}));
  // The box ends at x 35 in side 3's colour, with three pips (1500 people)
  // and the picture showing between them.
  const TColour Side = Get_Group_Colour(3);
  EXPECT_EQ(C.Get_Pixel(20, 5), Side);
  EXPECT_EQ(C.Get_Pixel(34, 1), Side);
  for (int32_t X : {22, 26, 30}) EXPECT_EQ(C.Get_Pixel(X, 5), Side) << X;
  EXPECT_EQ(Source_At(C, 29, 5), (TPoint{101, 5}));
}

TEST_F(CombatPieceDrawingTest, ReportsReachTheirWindowsWithTheCombatsOwnObjects) {
  TScoped_Interface_Hooks Hooks;
  TScoped_Dialog_Links Links;
  Launch::Install_Launcher_Hooks();
  std::vector<TSpace_Object*> Planet_Panels;
  Ui_Test::When_Showing<TFrm_Planet_Report>([&](TFrm_Planet_Report* Panel) {
    Planet_Panels.push_back(Panel->Get_Shown_Object());
    Panel->close();
  });
  std::vector<TCombat_Piece*> Piece_Reports;
  Dialog_Links().Combat_Piece_Report = [&](QWidget*, TCombat_Piece* Piece, TSpace_Object*) {
    Piece_Reports.push_back(Piece);
  };

  // A simulated wreck is no object of the game's registry: the report is
  // handed the object itself.
  TPlanet Wreck;
  Wreck.Id = 4000;
  List.Set_Simulation(true);
  TCombat_Piece& Wreck_Piece = Add(Piece_Ownerless, 0, &Wreck);
  TCombat_Piece& Seekers = Add(Piece_Seekers, 2, nullptr);
  Wreck_Piece.Show_Report(nullptr);
  Seekers.Show_Report(nullptr);
  EXPECT_EQ(Planet_Panels, (std::vector<TSpace_Object*>{&Wreck}));
  EXPECT_EQ(Piece_Reports, (std::vector<TCombat_Piece*>{&Seekers}));
}

}  // namespace
