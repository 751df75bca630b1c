// The side panels, the report windows, the race report and the population
// window driven offscreen over the movement world's real objects, with the
// real main window behind them. Screenshots of every kind go to the build
// folder's screenshots/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgPopulation.h"
#include "empires/Population.h"
#include "foundation/Abilities.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "galaxy/StellarObjects.h"
#include "interface/DialogLaunchers.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "reports/FleetReport.h"
#include "reports/GeneralReport.h"
#include "reports/OrqComponentGrid.h"
#include "reports/OrqFacilityGrid.h"
#include "reports/PlanetReport.h"
#include "reports/RaceReport.h"
#include "reports/ShipReport.h"
#include "reports/SystemReports.h"
#include "reports/UnitGroupReports.h"

namespace {

using main_window_test::Main_Window_World;
using main_window_test::Shots;
using namespace ship_test;

// A foreign ship the player's scanners read.
class TScanned_Ship : public TShip {
public:
  // Ignores which empire asks, so the tests need no scanner within reach.
  bool Is_Scanned_By(uint8_t) const override { return true; }
};

// A scanned ship whose own abilities jam the scan.
class TJammed_Ship : public TScanned_Ship {
public:
  // Is_Scanned_By still answers true through the base class, so the jammer alone makes the
  // difference to a plain scanned ship.
  TJammed_Ship() { Jammer_Abilities.Add_Ability(59, "Jammer", 1, 0); }
  // Hands out the member in place of the ship's usual abilities, so a caller finds the jammer and
  // nothing else. The pointer is good as long as the ship lives.
  TAbilities_Base* Get_Abilities() override { return &Jammer_Abilities; }

private:
  TAbilities_Inherent Jammer_Abilities;
};

// A ship whose damage text is set by the test.
class TDamage_Text_Ship : public TShip {
public:
  std::string Text;
  // Returns the text as it is at the moment of the call, so a test can change Text between two
  // drawings of one ship.
  std::string Get_Damage_Text() const override { return Text; }
};

// A foreign ship the player sees.
class TSeen_Ship : public TShip {
public:
  // Covers sight only and leaves Is_Scanned_By as it is in TShip.
  bool Is_Visible_To(uint8_t) const override { return true; }
};

// Counts the windows of type T that open, closing each.
template <class T>
class TWindow_Watch {
public:
  // The timer ticks whenever an event loop runs, also the inner loop of a modal window. That lets
  // the watch close a window while the call that opened it is still waiting; without it that call
  // would not return. The lambda keeps this, so the watch has to stay where it was built.
  TWindow_Watch() {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      if (T* Window = Ui_Test::Showing<T>()) {
        ++Opened;
        // Runs before close(), so the callback can still read the window. It may be left empty
        // when only the count matters.
        if (On_Open) On_Open(*Window);
        Window->close();
      }
    });
    Timer.start(5);
  }
  int32_t Opened = 0;
  std::function<void(T&)> On_Open;

private:
  // Declared last and so destroyed first: no tick can reach On_Open after it is gone.
  QTimer Timer;
};

// Lets pending events run first, so that layout and painting are up to date in the picture. The
// test fails if the file cannot be written; the picture itself is not compared with anything.
void Save(QWidget& Widget, const std::string& Name) {
  QApplication::processEvents();
  EXPECT_TRUE(Widget.grab().save(QString::fromStdString(Shots + Name), "PNG")) << Name;
}

class Side_Panels : public Main_Window_World {
protected:
  // Makes a colony of the player and then hands it to empire 2, so it differs from an own colony
  // in its name and its owner.
  TPlanet& Foreign_Colony(uint8_t Sector) {
    TPlanet& Planet = Own_Colony(Sector, "Far Shore");
    Planet.Get_Planet_Owner()->Set_Owner(2);
    return Planet;
  }
};

// --- the base ------------------------------------------------------------------------------------------

TEST_F(Side_Panels, TabsGridsAndTheDialogFrame) {
  TPlanet& Colony = Own_Colony(44);
  TFrm_Planet_Report Panel(nullptr);
  // The last argument marks an object of a simulation, which the panel treats differently, as the
  // test of the owner flag shows.
  Panel.Load_Object(Colony, true, false);
  TOrqFacilityGrid* Grid = Panel.Get_Facility_Grid();
  ASSERT_NE(Grid, nullptr);
  // The facility grid's tab is id 5: it shows page 2 and the grid.
  EXPECT_EQ(Panel.Get_Page_Tabs()->Get_Button_Id(2, 1), 5);
  Panel.Press_Tab(5);
  EXPECT_EQ(Panel.Get_Current_Page(), 2);
  EXPECT_FALSE(Grid->isHidden());
  EXPECT_TRUE(Panel.Get_Page(1)->isHidden());
  // Tab ids are not page numbers: id 4 leads to page 4, but id 5 led to page 2.
  Panel.Press_Tab(4);
  EXPECT_EQ(Panel.Get_Current_Page(), 4);
  EXPECT_TRUE(Grid->isHidden());
  // A new load keeps the grids made and starts on page 1.
  Panel.Load_Object(Colony, true, false);
  // Compares pointers: the same grid object has to serve the second load, so a pointer taken
  // earlier stays good.
  EXPECT_EQ(Panel.Get_Facility_Grid(), Grid);
  EXPECT_EQ(Panel.Get_Current_Page(), 1);
  EXPECT_EQ(Panel.Get_Page_Tabs()->PressedButton, 1);
  // As a dialog: 310 x 420, the tabs at 10, 340, Close centred at the bottom.
  Panel.Setup_As_Dialog();
  EXPECT_EQ(Panel.size(), QSize(310, 420));
  EXPECT_EQ(Panel.Get_Page_Tabs()->pos(), QPoint(10, 340));
  EXPECT_EQ(Panel.Get_Page(1)->pos(), QPoint(10, 10));
  ASSERT_NE(Panel.Get_Close_Buttons(), nullptr);
  // A width of 153 leaves 157 of the 310 pixels: 79 on the left and 78 on the right. 380 + 30 ends
  // 10 pixels above the bottom edge.
  EXPECT_EQ(Panel.Get_Close_Buttons()->geometry(), QRect(79, 380, 153, 30));
  // The unit groups' dialog is one pixel taller.
  const uint16_t Mine = Design("Mine", unit_test::Mine_Hull, {});
  TFrm_Minefield_Report Group(nullptr);
  Group.Load_Object(Add_Group<TMine_Field>(Mine, 2, 1, 1, 70), true, false);
  Group.Setup_As_Dialog();
  EXPECT_EQ(Group.size(), QSize(310, 421));
}

TEST_F(Side_Panels, TheOwnerFlagOpensTheRaceReportOnlyOfAnOwnerThePlayerSees) {
  TSeen_Ship Theirs;
  Theirs.Set_Default_Name(2, Frigate_Design, 1, 50, 0.0, false, 0);
  // The ship is a local object outside the object list, so it gets its id by hand.
  Theirs.Id = 999;
  TFrm_Ship_Report Panel(nullptr);
  TWindow_Watch<TFrm_Race_Report> Reports;
  uint8_t Shown = 0;
  // Tells three cases apart: 2 for a report on empire 2, 1 for a report on anyone else, and 0 if
  // none opened.
  Reports.On_Open = [&Shown](TFrm_Race_Report& Report) { Shown = Report.Get_Shown_Empire() == Empires()[2] ? 2 : 1; };
  Panel.Load_Object(Theirs, true, false);
  // (10, 10) lies on the flag. The report holds up this call until the watch has closed it, so the
  // count can be checked right after.
  Panel.Page_Mouse_Down(1, TMouse_Button::Right, 10, 10);
  EXPECT_EQ(Reports.Opened, 1);
  EXPECT_EQ(Shown, 2);
  // A left click, a click beside the flag or a simulation's ship: nothing.
  Panel.Page_Mouse_Down(1, TMouse_Button::Left, 10, 10);
  Panel.Page_Mouse_Down(1, TMouse_Button::Right, 40, 10);
  // The same visible ship, now loaded as part of a simulation, so that only this flag can keep the
  // report from opening.
  Panel.Load_Object(Theirs, true, true);
  Panel.Page_Mouse_Down(1, TMouse_Button::Right, 10, 10);
  // Unseen: nothing.
  TShip& Hidden = Frigate(2, 2, 50);
  // If player 1 could see this ship, the check below would no longer test the unseen case.
  ASSERT_FALSE(Hidden.Is_Visible_To(1));
  Panel.Load_Object(Hidden, true, false);
  Panel.Page_Mouse_Down(1, TMouse_Button::Right, 10, 10);
  // Gives the watch a chance to tick, so a report opened by mistake would be counted before the
  // check.
  QApplication::processEvents();
  EXPECT_EQ(Reports.Opened, 1);
}

TEST_F(Side_Panels, TheGotoButtonMovesTheMainView) {
  TShip& Ship = Frigate(1, 2, 77);
  TFrm_Ship_Report Panel(Main);
  Panel.Load_Object(Ship, false, false);
  Panel.Set_Goto_Button_Visible(true);
  EXPECT_FALSE(Panel.Get_Goto_Button()->isHidden());
  // Both values differ from the ship's 2 and 77, so the checks can hold only if Goto_Object
  // changed system and sector.
  Current_System = 1;
  Current_Sector = 3;
  Panel.Goto_Object();
  EXPECT_EQ(Current_System, 2);
  EXPECT_EQ(Current_Sector, 77);
  // Without an object the location stays.
  TFrm_Star_Report Empty(Main);
  Empty.Goto_Object();
  EXPECT_EQ(Current_System, 2);
  // Runs whatever is still queued while the panels and the ship exist.
  QApplication::processEvents();
}

// --- planets -------------------------------------------------------------------------------------------

TEST_F(Side_Panels, PlanetsShowWhatTheirOwnerLetsThePlayerSee) {
  TPlanet Bare;
  Bare.Set_Planet(1, "Cinder", {10, 10, 10}, 1.0);
  Bare.Set_Location(1, 30);
  // Fetches the planet by the id the list gave it, so the panel is shown the list's own object. It
  // was given no owner and so counts as uncolonised.
  TPlanet& Rock = static_cast<TPlanet&>(*Space_Object_List().Get_Object(Space_Object_List().Add_Object(Bare, true)));
  TPlanet& Theirs = Foreign_Colony(31);
  TPlanet& Colony = Own_Colony(32);
  TPopulation& People = *Colony.Get_Planet_Owner()->Population;
  // Ends on the number of races, not on the race number, so the colony has six in the end however
  // many it began with.
  for (uint8_t Race = 2; People.Get_Race_Count() < 6; ++Race) People.Add(Race, 100);
  TFrm_Planet_Report Panel(nullptr);

  // Uncolonised: no tabs.
  Panel.Load_Object(Rock, true, false);
  EXPECT_TRUE(Panel.Get_Page_Tabs()->isHidden());
  Save(Panel, "panel_planet_uncolonised.png");
  // Another's colony under attack: no tabs, and its races are not the player's to see.
  Theirs.Get_Planet_Owner()->Invading_Player = 1;
  Panel.Load_Object(Theirs, true, false);
  EXPECT_TRUE(Panel.Get_Page_Tabs()->isHidden());
  Save(Panel, "panel_planet_foreign_colony.png");
  TWindow_Watch<TDlg_Population> Windows;
  // (240, 200) is where the races of a colony are shown. The same spot is used for the foreign and
  // the own colony, so the owner alone explains the different results.
  Panel.Page_Mouse_Down(1, TMouse_Button::Right, 240, 200);
  QApplication::processEvents();
  EXPECT_EQ(Windows.Opened, 0);
  // An own colony with six races: its races open the window on a right click only.
  Panel.Load_Object(Colony, true, false);
  EXPECT_FALSE(Panel.Get_Page_Tabs()->isHidden());
  Panel.Page_Mouse_Down(1, TMouse_Button::Left, 240, 200);
  QApplication::processEvents();
  EXPECT_EQ(Windows.Opened, 0);
  int32_t Rows = 0;
  // Set only now, since the watch had just to count so far. The rows are read while the window is
  // open.
  Windows.On_Open = [&Rows](TDlg_Population& Window) { Rows = Window.Get_Race_List()->Item_Count(); };
  Panel.Page_Mouse_Down(1, TMouse_Button::Right, 240, 200);
  // The total over the whole test: the clicks before this one added nothing.
  EXPECT_EQ(Windows.Opened, 1);
  EXPECT_EQ(Rows, 6);
  Save(Panel, "panel_planet_own_colony.png");
}

// --- ships ---------------------------------------------------------------------------------------------

TEST_F(Side_Panels, DamageGaugesShareFifteenCells) {
  struct TCase {
    int32_t Components, Destroyed, Cells, Filled;
  };
  // Up to 15 components have a cell each, as 10 with 3 destroyed shows. Above that the damage is
  // scaled and rounded down: 7 * 15 / 20 = 5.25 gives 5, and 16 of 16 fills all 15. No components
  // give no cells, a case in which scaling would divide by zero.
  for (const TCase& C : {TCase{20, 7, 15, 5}, TCase{10, 3, 10, 3}, TCase{0, 0, 0, 0}, TCase{16, 16, 15, 15},
                         TCase{15, 15, 15, 15}}) {
    // Starts at -1, which no case expects, so both results have to be written even when there are
    // no components.
    int32_t Cells = -1;
    int32_t Filled = -1;
    Damage_Gauge_Cells(C.Components, C.Destroyed, Cells, Filled);
    EXPECT_EQ(Cells, C.Cells) << C.Components << "/" << C.Destroyed;
    EXPECT_EQ(Filled, C.Filled) << C.Components << "/" << C.Destroyed;
  }
}

TEST_F(Side_Panels, AShipShowsItsDamagedComponentsOutOfItsDesignsOnBothPages) {
  TShip& Ship = Frigate(1, 1, 50);
  Ship.Destroy_Component(1);
  Ship.Destroy_Component(2);
  const std::string Expected = "2/" + std::to_string(Ship.Get_Design_Component_Count());
  ASSERT_EQ(Ship.Get_Damage_Text(), Expected);
  TFrm_Ship_Report Panel(nullptr);
  // The damage line of each page (the "Damage" value's row of the first,
  // the strip of the second) as the panel draws it for the ship, and for a
  // copy of it whose damage text is given: the same with the expected text,
  // not with none.
  const auto Page = [&Panel](TShip& Shown, int32_t Number) {
    Panel.Load_Object(Shown, false, false);
    TBitmap Bitmap(Panel.Get_Page(Number)->width(), Panel.Get_Page(Number)->height());
    Panel.Draw_Page_Into(Bitmap, Number);
    // Page 1 is cut to rows 125 to 139, so differences elsewhere on it do not count; page 2 is
    // compared whole. copy() gives an image with pixels of its own, which outlives the local
    // bitmap.
    return Number == 1 ? Bitmap_Image(Bitmap).copy(0, 125, Bitmap.Width(), 15) : Bitmap_Image(Bitmap).copy();
  };
  // Built as the ship was, off the registry.
  TDamage_Text_Ship Copy;
  Copy.Set_Default_Name(1, Frigate_Design, 1, 50, 0.0, false, 0);
  Copy.Reset_Damage();
  // The same two components as on the ship, so that the text is the only thing that varies in the
  // comparison.
  Copy.Destroy_Component(1);
  Copy.Destroy_Component(2);
  Copy.Restore_Movement();
  Copy.Id = 999;
  // Equality alone would also hold if neither picture showed any damage text. The second
  // comparison rules that out: with the text cleared, the picture has to change.
  for (const int32_t Number : {1, 2}) {
    const QImage Shown = Page(Ship, Number);
    Copy.Text = Expected;
    EXPECT_EQ(Shown, Page(Copy, Number)) << "page " << Number;
    Copy.Text.clear();
    EXPECT_NE(Shown, Page(Copy, Number)) << "page " << Number << " shows no damage text";
  }
  // The panel last showed the copy with its text cleared, so the real ship is loaded again for the
  // screenshot.
  Panel.Load_Object(Ship, false, false);
  Save(Panel, "panel_ship_damaged.png");
}

TEST_F(Side_Panels, ForeignShipsShowTheirDetailsOnlyWhenScannedAndNotJammed) {
  TShip& Theirs = Frigate(2, 1, 50);
  TFrm_Ship_Report Panel(nullptr);
  Panel.Load_Object(Theirs, true, false);
  // An ordinary foreign frigate with nothing to scan it: the panel then hides its tabs and with
  // them the detail pages.
  EXPECT_FALSE(Panel.Get_Scanned());
  EXPECT_TRUE(Panel.Get_Page_Tabs()->isHidden());
  Save(Panel, "panel_ship_foreign.png");

  TScanned_Ship Scanned;
  Scanned.Set_Default_Name(2, Frigate_Design, 1, 51, 0.0, false, 0);
  Scanned.Id = 999;
  TVehicle_Design& Frigate_Record = *Vehicle_Designs.Get_Design(Frigate_Design);
  // Sets the record to old values, so that the load has something to change. Showing a scanned
  // ship also updates what the player knows of its design: the date becomes Game_Date and the
  // record is marked as changed.
  Frigate_Record.Set_Known_Since(1, 0);
  Frigate_Record.Set_Changed(false);
  Panel.Load_Object(Scanned, true, false);
  EXPECT_TRUE(Panel.Get_Scanned());
  EXPECT_FALSE(Panel.Get_Page_Tabs()->isHidden());
  EXPECT_EQ(Frigate_Record.Get_Known_Since(1), Game_Date);
  EXPECT_TRUE(Frigate_Record.Get_Changed());
  EXPECT_EQ(Panel.Get_Component_Grid()->Get_Count(), Scanned.Get_Component_Count());
  Save(Panel, "panel_ship_scanned.png");

  TJammed_Ship Jammed;
  Jammed.Set_Default_Name(2, Frigate_Design, 1, 52, 0.0, false, 0);
  Jammed.Id = 998;
  // Makes sure the ability added in the constructor is one the game takes for a scanner jammer;
  // otherwise the checks below would prove nothing.
  ASSERT_TRUE(Jammed.Get_Abilities()->Has_Scanner_Jammer());
  Panel.Load_Object(Jammed, true, false);
  EXPECT_TRUE(Panel.Get_Scan_Jammed());
  // Jamming wins over a successful scan: Is_Scanned_By is true for this ship, yet the panel
  // reports it as not scanned.
  EXPECT_FALSE(Panel.Get_Scanned());
  EXPECT_TRUE(Panel.Get_Page_Tabs()->isHidden());
  Save(Panel, "panel_ship_jammed.png");
}

// --- fleets ------------------------------------------------------------------------------------------

TEST_F(Side_Panels, FleetRowsPickTheLeaderAndAnEmptyFleetShowsItsNoShipValues) {
  TShip& A = Frigate(1, 1, 60);
  TShip& B = Frigate(1, 1, 60);
  A.Name = "Anvil";
  B.Name = "Bolt";
  TFleet& Fleet = Fleet_Of_Ships(1, {&A, &B});
  TFrm_Fleet_Report Panel(nullptr);
  Panel.resize(290, 361);
  Panel.Load_Fleet(1, Fleet.Fleet_Number, true);
  ASSERT_EQ(Panel.Get_Ship_Ids().Count(), 2);
  // Index_Of counts from 1 and the rows from 0. Looking the row up keeps the test independent of
  // the order in which the panel lists the ships.
  const int32_t Row_Of_B = Panel.Get_Ship_Ids().Index_Of(B.Id) - 1;
  // The click changes the fleet itself and not just the panel, so the result is read from the
  // fleet.
  Panel.Ship_Row_Mouse_Down(Row_Of_B, false);
  EXPECT_EQ(Fleet.Get_Lead_Ship(), B.Id);
  // Two ships give rows 0 and 1; row 7 has no ship and has to leave the leader alone.
  Panel.Ship_Row_Mouse_Down(7, false);  // past the end: nothing
  EXPECT_EQ(Fleet.Get_Lead_Ship(), B.Id);
  Save(Panel, "panel_fleet.png");
  Panel.Setup_As_Dialog();
  EXPECT_EQ(Panel.size(), QSize(310, 421));
  Save(Panel, "panel_fleet_dialog.png");

  // A free slot: a black header and no rows.
  TFleet Draft(Empires()[1]);
  Draft.Set_Up("Empty", 1, 62, false);
  const uint16_t Empty = Empires()[1]->Fleets->Add_Fleet(Draft);
  TFrm_Fleet_Report Other(nullptr);
  Other.Load_Fleet(1, Empty, true);
  // A fleet that exists but has no ships gives an empty list. The case that follows is a different
  // one: the number is kept, but its slot is cleared.
  EXPECT_EQ(Other.Get_Ship_Ids().Count(), 0);
  Empires()[1]->Fleets->Clear_Slot(Empty);
  Other.Load_Fleet(1, Empty, true);
  TBitmap Header;
  Other.Draw_Header_Into(Header);
  bool Black = true;
  // Looks at every seventh pixel in both directions, which is enough to notice a drawn header
  // without reading the whole bitmap.
  for (int32_t Y = 0; Y < Header.Height(); Y += 7)
    for (int32_t X = 0; X < Header.Width(); X += 7) Black = Black && Header.Canvas().Get_Pixel(X, Y) == Colours::Black;
  EXPECT_TRUE(Black);
}

// --- systems, stars, storms and warp points ------------------------------------------------------------

TEST_F(Side_Panels, ASystemWithoutPictureKeepsThePreviousOne) {
  TFrm_System_Report Panel(nullptr);
  Panel.Load_System(1, true);
  const QImage First = Panel.grab().toImage();
  Save(Panel, "panel_system.png");
  // Leaves system 2 without a picture name, so the panel has nothing new to load for it.
  System_List().Get_System(2)->Background_Bitmap.clear();
  Panel.Load_System(2, true);
  TBitmap Page;
  Panel.Draw_Page_Into(Page, 1);
  EXPECT_NE(Page.Canvas().Get_Pixel(64, 100), Colours::Black);  // the first system's picture
  // Past the last system: a black page.
  Panel.Load_System(static_cast<uint8_t>(System_List().Count() + 1), true);
  // Draws into the same bitmap that held the picture a moment ago, so a black pixel means this
  // drawing really covered it.
  Panel.Draw_Page_Into(Page, 1);
  EXPECT_EQ(Page.Canvas().Get_Pixel(64, 100), Colours::Black);
  EXPECT_TRUE(Panel.Get_Page_Tabs()->isHidden());
  (void)First;
}

// --- windows -------------------------------------------------------------------------------------------

TEST_F(Side_Panels, TheGeneralReportGrowsWithItsContentAndAnyClickClosesIt) {
  Component(41, "Plain", 41, 0, {{54, 1, 0}});
  // Six abilities against one for the component before, which is what should make this report
  // taller. The width stays at 298 for both.
  Component(42, "Busy", 42, 0, {{54, 1, 0}, {55, 0, 0}, {57, 0, 0}, {58, 0, 0}, {61, 500, 0}, {45, 2, 4}});
  TDlg_General_Report Plain(nullptr);
  Plain.Set_Component_Report(41, 0);
  TDlg_General_Report Busy(nullptr);
  Busy.Set_Component_Report(42, 0);
  EXPECT_EQ(Plain.width(), 298);
  EXPECT_EQ(Busy.width(), 298);
  EXPECT_GT(Busy.height(), Plain.height());
  Save(Busy, "report_general.png");
  Busy.show();
  // A point in the middle of the content and not on a button, since a click anywhere is meant to
  // close the window.
  Ui_Test::Press(&Busy, 100, 100);
  EXPECT_FALSE(Busy.isVisible());
}

TEST_F(Side_Panels, TheDesignReportShowsCostsOnlyToItsOwner) {
  TVehicle_Design& Record = *Vehicle_Designs.Get_Design(Frigate_Design);
  TDlg_Design_Report Own(nullptr);
  // The second argument is the empire that looks at the design: 1 owns it, 2 does not.
  Own.Set_Design(Frigate_Design, 1);
  TDlg_Design_Report Theirs(nullptr);
  Theirs.Set_Design(Frigate_Design, 2);
  EXPECT_EQ(Own.Get_Component_Grid()->Get_Count(), Record.Get_Component_Count());
  TBitmap Mine;
  TBitmap Other;
  Own.Draw_Content(Mine);
  Theirs.Draw_Content(Other);
  // The owner's table fills rows 135 .. 215; another empire sees them empty.
  bool Owner_Rows = false;
  bool Other_Rows = false;
  // One pixel that is not black is enough to count the rows as filled. The same area is read in
  // both bitmaps, so the two results differ only through the viewer.
  for (int32_t Y = 135; Y < 220; ++Y)
    for (int32_t X = 4; X < 160; ++X) {
      Owner_Rows = Owner_Rows || Mine.Canvas().Get_Pixel(X, Y) != Colours::Black;
      Other_Rows = Other_Rows || Other.Canvas().Get_Pixel(X, Y) != Colours::Black;
    }
  EXPECT_TRUE(Owner_Rows);
  EXPECT_FALSE(Other_Rows);
  // An obsolete design says so in yellow after its date.
  Record.Set_Obsolete(true);
  // Drawn again without another Set_Design: the report reads the design record as it draws, so the
  // change shows at once.
  Own.Draw_Content(Mine);
  bool Yellow = false;
  for (int32_t Y = 115; Y < 130; ++Y)
    for (int32_t X = 202; X < 300; ++X) Yellow = Yellow || Mine.Canvas().Get_Pixel(X, Y) == Colours::Yellow;
  EXPECT_TRUE(Yellow);
  Save(Own, "report_design.png");
  Own.show();
  Ui_Test::Key(&Own, Qt::Key_Escape);
  EXPECT_FALSE(Own.isVisible());
}

TEST_F(Side_Panels, TheRaceReportOfTheViewersOwnRaceAndOfAnother) {
  TFrm_Race_Report Own(nullptr);
  // The first argument is the empire shown, the second the one looking.
  Own.Load_Empire(1, 1);
  Own.Setup_As_Dialog();
  // The second tab has id 6 here, where the planet panel has 5. Ids 6, 7 and 8 lead to pages 2, 3
  // and 4.
  EXPECT_EQ(Own.Get_Page_Tabs()->Get_Button_Id(2, 1), 6);
  EXPECT_EQ(Own.Get_Page(2)->geometry(), QRect(10, 10, 290, 327));
  Save(Own, "race_page_1_own.png");
  Own.Press_Tab(6);
  EXPECT_EQ(Own.Get_Current_Page(), 2);
  EXPECT_FALSE(Own.Get_Description_Box(1)->isHidden());
  Save(Own, "race_page_2.png");
  Own.Press_Tab(7);
  EXPECT_EQ(Own.Get_Current_Page(), 3);
  // The description boxes belong to page 2 and have to be hidden again when another page comes up.
  EXPECT_TRUE(Own.Get_Description_Box(1)->isHidden());
  Save(Own, "race_page_3.png");
  Own.Press_Tab(8);
  EXPECT_EQ(Own.Get_Current_Page(), 4);
  EXPECT_FALSE(Own.Get_Tech_List()->isHidden());
  Save(Own, "race_page_4.png");

  TFrm_Race_Report Other(nullptr);
  Other.Load_Empire(2, 1);
  Other.Setup_As_Dialog();
  EXPECT_EQ(Other.Get_Shown_Empire(), Empires()[2]);
  Save(Other, "race_page_1_foreign.png");
}

TEST_F(Side_Panels, ThePopulationWindowListsTheRacesAndOpensTheirReports) {
  TPopulation People;
  People.Add(1, 400);
  People.Add(2, 250);
  TDlg_Population Window(nullptr);
  Window.Set_Population(People);
  EXPECT_EQ(Window.Get_Race_List()->Item_Count(), 2);
  Save(Window, "population_window.png");
  TWindow_Watch<TFrm_Race_Report> Reports;
  uint8_t Shown = 0;
  Reports.On_Open = [&Shown](TFrm_Race_Report& Report) { Shown = Report.Get_Shown_Empire() == Empires()[2] ? 2 : 1; };
  // Rows count from 0, so row 1 is the second race. With false for the flag a valid row opens
  // nothing, and in the next line true on a row past the end opens nothing either.
  Window.Row_Mouse_Down(1, false);
  Window.Row_Mouse_Down(5, true);
  QApplication::processEvents();
  EXPECT_EQ(Reports.Opened, 0);
  Window.Row_Mouse_Down(1, true);
  EXPECT_EQ(Reports.Opened, 1);
  // Shows that the report is about the race of the clicked row and not about the first in the
  // list.
  EXPECT_EQ(Shown, 2);
  // Escape and Close both close it.
  Window.show();
  Ui_Test::Key(&Window, Qt::Key_Escape);
  EXPECT_FALSE(Window.isVisible());
  Window.show();
  // Calls the button's handler directly with id 1, the Close button, instead of aiming a click at
  // it.
  Window.Get_Close_Buttons()->OnButtonClicked(1);
  EXPECT_FALSE(Window.isVisible());
}

// --- screenshots of the rest --------------------------------------------------------------------------

TEST_F(Side_Panels, EveryPanelKindEmbeddedAndAsADialog) {
  TShip& Ship = Frigate(1, 1, 40);
  TPlanet& Colony = Own_Colony(44);
  const uint16_t Mine = Design("Mine", unit_test::Mine_Hull, {});
  const uint16_t Eye = Design("Eye", unit_test::Satellite_Hull, {});
  const uint16_t Wasp = Design("Wasp", unit_test::Fighter_Hull, {Engine});
  const uint16_t Hornet = Design("Hornet", unit_test::Drone_Hull, {Engine});
  std::vector<std::pair<std::string, TSpace_Object*>> Objects{
      {"ship", &Ship},
      {"planet", &Colony},
      {"minefield", &Add_Group<TMine_Field>(Mine, 3, 1, 1, 70)},
      {"satellites", &Add_Group<TSatellite_Group>(Eye, 3, 1, 1, 71)},
      {"fighters", &Add_Group<TFighter_Group>(Wasp, 3, 1, 1, 72)},
      {"drones", &Add_Group<TDrone_Group>(Hornet, 3, 1, 1, 73)},
  };
  TStar Star;
  // The star, the storm and the warp point are local objects outside the object list, so they get
  // ids of their own by hand, counting down from 997.
  Star.Id = 997;
  Objects.push_back({"star", &Star});
  TStorm Storm;
  Storm.Id = 996;
  Objects.push_back({"storm", &Storm});
  TWarp_Point Warp_Point;
  Warp_Point.Id = 995;
  Objects.push_back({"warp_point", &Warp_Point});
  for (auto& [Name, Object] : Objects) {
    SCOPED_TRACE(Name);
    // Asked for an embedded panel, the call returns the form at once. The test owns it and frees
    // it at the end of the round.
    std::unique_ptr<TForm> Panel(Launch::Show_Object_Report(Main, *Object, false, 0, 0, 0));
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Panel->size(), QSize(290, 361));
    Save(*Panel, "panel_" + Name + "_embedded.png");
    bool Framed = false;
    QTimer Watch;
    // The framed call below waits until its window is closed, so the closing has to be set up
    // beforehand. TWindow_Watch does not fit here, because it looks for one window type and the
    // type changes with the object.
    QObject::connect(&Watch, &QTimer::timeout, [&] {
      for (QWidget* Widget : QApplication::topLevelWidgets())
        if (auto* Form = dynamic_cast<TForm*>(Widget); Form && Form->Showing_Modal()) {
          Framed = true;
          Save(*Form, "panel_" + Name + "_dialog.png");
          Form->close();
          // Stops after the first form, as closing it may change the set of windows that the loop
          // is walking through.
          return;
        }
    });
    Watch.start(5);
    // Returns only once the timer has closed the window, so Framed is settled when it is checked.
    Launch::Show_Object_Report(nullptr, *Object, true, 0, 0, 0);
    EXPECT_TRUE(Framed);
  }
}

}  // namespace
