// Combat pieces drawn and reported through the interface's real picture
// and launcher hooks.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>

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
#include "interface/DialogPainting.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Forms.h"
#include "reports/CombatPieceReport.h"
#include "reports/OrqComponentGrid.h"
#include "reports/OrqFacilityGrid.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "reports/PlanetReport.h"

namespace {

// Key of the component that SetUp registers. A seeker piece shows its weapon only once its
// Seeker_Component is set to this.
constexpr uint16_t Seeker_Weapon = 1;
constexpr uint16_t Rocky_Type = 1;

// Supplies one seeker weapon, one planet type and picture sheets whose pixels encode their own
// position, so Source_At can tell which sheet pixel landed where. Pieces live in List and tests
// work on references to them.
class CombatPieceDrawingTest : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Saved_Player = Current_Player;
    // Simulated seeker groups take their flag row from this player, so the expected row 0 depends
    // on it. TearDown puts the former player back.
    Current_Player = 1;
    Fill_Position_Sheet(Bitmaps().Empire_Flags, 100, 80);
    // Four pictures of 36 x 36 side by side, which has to agree with Planet_Columns below.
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
    // The pieces go before the sector types and components that they refer to by number.
    List.Clear();
    Clear_Sector_Types();
    Clear_Components();
    Current_Player = Saved_Player;
    TPicture_Test::TearDown();
  }

  // Returns the piece held by the list, not the local one, so later changes to its fields reach
  // what is drawn and reported. Tests keep these references while adding more pieces, so the list
  // must not move its pieces. Object may be null, as it is for seekers.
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
  // The cell is 20 pixels wide, so its last pixel falls at 8 + 19 = 27. The points at 7 and 28
  // give (-1, -1), meaning that nothing from the sheet was drawn there.
  EXPECT_EQ(Source_At(Square.Canvas(), 27, 27), (TPoint{79, 59}));
  EXPECT_EQ(Source_At(Square.Canvas(), 7, 7), (TPoint{-1, -1}));
  EXPECT_EQ(Source_At(Square.Canvas(), 28, 28), (TPoint{-1, -1}));

  // In a simulation the current player's row stands for every side.
  List.Set_Simulation(true);
  // The same piece of owner 3 now reads from y 0 instead of y 40: rows are 20 high and player 1
  // has the first.
  Seekers.Draw(&Square.Canvas(), 0, 0, 0, true, 0, false);
  EXPECT_EQ(Source_At(Square.Canvas(), 8, 8), (TPoint{60, 0}));
}

TEST_F(CombatPieceDrawingTest, ASimulatedColonyShowsItsPictureAndItsSidesPips) {
  TPlanet Planet;
  Planet.Sector_Type = Rocky_Type;
  Planet.Colony = std::make_unique<TPlanet_Owner>(&Planet);
  Planet.Colony->Owner = 3;
  Planet.Colony->Population->Add(3, 1500);
  // The pips are expected in the side's group colour, so the simulation is switched on before
  // drawing.
  List.Set_Simulation(true);
  TCombat_Piece& Colony = Add(Piece_Planet, 3, &Planet);

  TBitmap Picture(36, 36);
  Colony.Draw(&Picture.Canvas(), 0, 0, 0, true, 0, false);
  const TCanvas& C = Picture.Canvas();
  // Planet picture 2 of the sheet fills the square.
  EXPECT_EQ(Source_At(C, 0, 0), (TPoint{72, 0}));
  // Picture 2 starts at 2 * 36 = 72, so its last column is 72 + 35 = 107.
  EXPECT_EQ(Source_At(C, 35, 35), (TPoint{107, 35}));
  // The box ends at x 35 in side 3's colour, with three pips (1500 people)
  // and the picture showing between them.
  const TColour Side = Get_Group_Colour(3);
  EXPECT_EQ(C.Get_Pixel(20, 5), Side);
  EXPECT_EQ(C.Get_Pixel(34, 1), Side);
  // Pips stand 4 pixels apart. The next check reads x 29, in the gap before the last pip, and
  // finds the planet there: 72 + 29 = 101.
  for (int32_t X : {22, 26, 30}) EXPECT_EQ(C.Get_Pixel(X, 5), Side) << X;
  EXPECT_EQ(Source_At(C, 29, 5), (TPoint{101, 5}));
}

TEST_F(CombatPieceDrawingTest, ReportsReachTheirWindowsWithTheCombatsOwnObjects) {
  // Declared before the launcher hooks are installed, so that the installation falls within its
  // scope.
  TScoped_Interface_Hooks Hooks;
  Launch::Install_Launcher_Hooks();
  std::vector<TSpace_Object*> Planet_Panels;
  // Notes the object the window was given and closes the window again. The pointers are compared
  // at the end, so an equal copy of the object would not pass.
  Ui_Test::When_Showing<TFrm_Planet_Report>([&](TFrm_Planet_Report* Panel) {
    Planet_Panels.push_back(Panel->Get_Shown_Object());
    Panel->close();
  });
  std::vector<TCombat_Piece*> Piece_Reports;
  Ui_Test::When_Showing<TFrm_Combat_Piece_Report>([&](TFrm_Combat_Piece_Report* Panel) {
    Piece_Reports.push_back(Panel->Get_Piece());
    Panel->close();
  });

  // A simulated wreck is no object of the game's registry: the report is
  // handed the object itself.
  TPlanet Wreck;
  Wreck.Id = 4000;
  List.Set_Simulation(true);
  // The two pieces take different routes: one with a planet object opens the planet report, one
  // without an object opens the piece report.
  TCombat_Piece& Wreck_Piece = Add(Piece_Ownerless, 0, &Wreck);
  TCombat_Piece& Seekers = Add(Piece_Seekers, 2, nullptr);
  Wreck_Piece.Show_Report(nullptr);
  Seekers.Show_Report(nullptr);
  EXPECT_EQ(Planet_Panels, (std::vector<TSpace_Object*>{&Wreck}));
  EXPECT_EQ(Piece_Reports, (std::vector<TCombat_Piece*>{&Seekers}));
}

// The piece panel over one piece of each kind: the values of page 1 by
// label, and which tabs and grids the panel carries.
TEST_F(CombatPieceDrawingTest, ThePiecePanelShowsEachKindsValuesAndParts) {
  TProgram_Folder_Scope Folder;
  // Starts from an empty design table, so designs left by other tests cannot interfere.
  Vehicle_Designs.Reset();
  TVehicle_Design Design;
  Design.Set_Owner(2);
  Design.Set_Name("Lancer");
  auto Hull = std::make_unique<TVehicle_Size>();
  Hull->Vehicle_Type = Vehicle_Type_Ship;
  // The size has to be in the table before the design refers to it by number 1 just below.
  Vehicle_Sizes.Put_Last(1, std::move(Hull));
  Design.Set_Vehicle_Size(1);
  Design.Add_Component(Seeker_Weapon, 0);
  // The ship finds its design through this number, and the component grid checked later is filled
  // from that design.
  const uint16_t Design_Id = Vehicle_Designs.Add_Design(Design);
  TShip Ship;
  Ship.Name = "Lancer 1";
  Ship.Owner = 2;
  Ship.Design_Id = Design_Id;
  TPlanet Plagued;
  Plagued.Name = "Ossa";
  Plagued.Sector_Type = Rocky_Type;
  Plagued.Colony = std::make_unique<TPlanet_Owner>(&Plagued);
  Plagued.Colony->Owner = 2;
  Plagued.Colony->Population->Add(2, 1500);
  Plagued.Colony->Plague_Level = 2;
  TPlanet Bare;
  Bare.Name = "Pelion";
  Bare.Sector_Type = Rocky_Type;
  TFighter_Group Fighters;
  TDrone_Group Drones;

  // Neither seeker piece gets a Seeker_Component, so their names fall back to the general ones.
  // The count of 4 makes the second a group.
  TCombat_Piece& Seeker = Add(Piece_Seekers, 2, nullptr);
  TCombat_Piece& Seeker_Group = Add(Piece_Seekers, 2, nullptr);
  Seeker_Group.Seeker_Count = 4;
  TCombat_Piece& Ship_Piece = Add(Piece_Ship, 2, &Ship);
  Ship_Piece.Max_Structure = 40;
  // Damage is shown as what is lost over the full value: 40 - 30 = 10 gives "10/40".
  Ship_Piece.Structure = 30;
  Ship_Piece.Shields = 5;
  Ship_Piece.Max_Shields = 8;
  // A leader is known by Formation_Leader_Number and a wingman by Formation_Number. Both are 2
  // here, so the two ships show as parts of the same "Group 2".
  Ship_Piece.Formation_Leader_Number = 2;
  Ship_Piece.Formation_Id = 99;  // outside the formation table
  TCombat_Piece& Wingman = Add(Piece_Ship, 2, &Ship);
  Wingman.Formation_Number = 2;
  Wingman.Max_Structure = 10;
  // The difference would be 10 - 12 = -2, and the expected text is "0/10".
  Wingman.Structure = 12;  // above the full value: nothing lost
  TCombat_Piece& Colony = Add(Piece_Planet, 2, &Plagued);
  TCombat_Piece& No_Colony = Add(Piece_Planet, 0, &Bare);
  TCombat_Piece& Fighter_Piece = Add(Piece_Fighters, 2, &Fighters);
  TCombat_Piece& Drone_Piece = Add(Piece_Drones, 2, &Drones);
  TCombat_Piece& Idle_Drones = Add(Piece_Drones, 2, &Drones);
  // Set on one of two otherwise equal drone pieces. The panel has to follow the piece id to the
  // ship's name, "Lancer 1", while the other shows "None".
  Drone_Piece.Target_Id = Ship_Piece.Piece_Id;
  TCombat_Piece& Ownerless = Add(Piece_Ownerless, 0, nullptr);

  using TTexts = std::vector<std::pair<std::string, std::string>>;
  // One panel to check. What labels a failure and also names the screenshot; Tabs tells whether
  // the row of page tabs should appear.
  struct TCase {
    const char* What;
    TCombat_Piece* Piece;
    TSpace_Object* Object;
    bool Tabs;
    TTexts Expected;  // the lines checked, by label
  };
  const TCase Cases[] = {
      {"seeker", &Seeker, nullptr, false, {{"Supply", "None"}, {"Formation", "None"}, {"Combat Group", "None"}}},
      {"seeker group", &Seeker_Group, nullptr, false, {{"Supply", "None"}}},
      {"ship", &Ship_Piece, &Ship, true,
       {{"Shields", "5/8"}, {"Damage", "10/40"}, {"Combat Group", "Group 2 - Leader"}, {"Formation", "None"}}},
      {"wingman", &Wingman, &Ship, true, {{"Damage", "0/10"}, {"Combat Group", "Group 2 - Wingman"}}},
      {"plagued colony", &Colony, &Plagued, true,
       {{"Population", Population_Text(1500)}, {"Conditions", "Plague " + Plagued.Colony->Get_Plague_Level_Text()}}},
      {"planet without colony", &No_Colony, &Bare, true, {{"Population", "0M"}}},
      {"fighter group", &Fighter_Piece, &Fighters, false, {{"Combat Group", "None"}}},
      {"drones with a target", &Drone_Piece, &Drones, false, {{"Target", "Lancer 1"}}},
      {"drones without a target", &Idle_Drones, &Drones, false, {{"Target", "None"}}},
      {"ownerless object", &Ownerless, nullptr, false, {{"Supply", "None"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TFrm_Combat_Piece_Report Panel(nullptr);
    Panel.Load_Piece(C.Piece, C.Object);
    Panel.Setup_As_Dialog();
    // The panel is never shown, so isVisible would be false throughout. isVisibleTo asks whether
    // the tabs would appear if the panel did.
    EXPECT_EQ(Panel.Get_Page_Tabs()->isVisibleTo(&Panel), C.Tabs);
    std::filesystem::create_directories(std::string(ORQ_ASSETS_DIR) + "/screenshots");
    std::string File = std::string(ORQ_ASSETS_DIR) + "/screenshots/combat_piece_" + C.What + ".png";
    std::replace(File.begin(), File.end(), ' ', '_');
    // The result is not checked, so a picture that cannot be written does not fail the test.
    Panel.grab().save(QString::fromStdString(File));
    const TTexts Texts = Panel.Page_1_Texts();
    for (const auto& [Label, Value] : C.Expected) {
      const auto Found = std::find_if(Texts.begin(), Texts.end(), [&](const auto& T) { return T.first == Label; });
      // Ends the test here if the label is missing, because the next line dereferences Found.
      ASSERT_NE(Found, Texts.end()) << Label;
      EXPECT_EQ(Found->second, Value) << Label;
    }
    // Two rules checked over the whole table: every kind but drones has a "Formation" line, and
    // only the plagued colony has a "Conditions" line.
    const bool Drone_Group = C.Piece->Kind == Piece_Drones;
    EXPECT_EQ(std::any_of(Texts.begin(), Texts.end(), [](const auto& T) { return T.first == "Formation"; }),
              !Drone_Group);
    EXPECT_EQ(std::any_of(Texts.begin(), Texts.end(), [](const auto& T) { return T.first == "Conditions"; }),
              C.Piece == &Colony);
  }
  // Seekers are named by their count when their component is unknown.
  EXPECT_EQ(Seeker.Get_Name(), "Seeker");
  EXPECT_EQ(Seeker_Group.Get_Name(), "Seeker Group");

  // The ship's design components in their tab, the colony's facilities under tab 5.
  {
    // A fresh panel that only loads the piece: the grids must exist without Setup_As_Dialog.
    TFrm_Combat_Piece_Report Panel(nullptr);
    Panel.Load_Piece(&Ship_Piece, &Ship);
    ASSERT_NE(Panel.Get_Component_Grid(), nullptr);
    EXPECT_EQ(Panel.Get_Component_Grid()->Get_Count(), 1);
    EXPECT_NE(Panel.Get_Cargo_Grid(), nullptr);
    // The second button carries the id of the page it opens, not its place in the row: 2 for a
    // ship, but 5 for the colony below.
    EXPECT_EQ(Panel.Get_Page_Tabs()->Get_Button_Id(2, 1), 2);
  }
  {
    TFrm_Combat_Piece_Report Panel(nullptr);
    Panel.Load_Piece(&Colony, &Plagued);
    EXPECT_NE(Panel.Get_Facility_Grid(), nullptr);
    EXPECT_EQ(Panel.Get_Page_Tabs()->Get_Button_Id(2, 1), 5);
  }
  // A fighter group's units sit under a shortened page 1.
  {
    TFrm_Combat_Piece_Report Panel(nullptr);
    Panel.Load_Piece(&Fighter_Piece, &Fighters);
    ASSERT_NE(Panel.Get_Cargo_Grid(), nullptr);
    EXPECT_EQ(Panel.Get_Page(1)->height(), 249);
    // Four pixels below the end of page 1, which is 249 high. A change of the page's height has to
    // move the grid as well.
    EXPECT_EQ(Panel.Get_Cargo_Grid()->y(), 253);
    EXPECT_TRUE(Panel.Get_Cargo_Grid()->isVisibleTo(&Panel));
  }
  // In a simulation the owner is drawn as its numbered box, not its flag.
  const auto Corner = [&] {
    TFrm_Combat_Piece_Report Panel(nullptr);
    Panel.Load_Piece(&Ship_Piece, &Ship);
    TBitmap Page;
    Panel.Draw_Page_Into(Page, 1);
    return Page.Canvas().Get_Pixel(5, 5);
  };
  // Has to be taken before the simulation is switched on, as it is the picture the second call
  // must differ from.
  const TColour Flag = Corner();
  List.Set_Simulation(true);
  EXPECT_NE(Corner(), Flag);
  // The design and size tables were filled by this test alone, and the fixture's own TearDown code
  // does not clear them.
  Vehicle_Designs.Reset();
  Clear_Vehicle_Sizes();
}

}  // namespace
