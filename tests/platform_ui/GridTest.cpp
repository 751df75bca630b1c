// The component, facility and cargo grids driven offscreen as a player
// drives them: clicks on cells and scroll buttons, the wheel (Scroll_Page,
// as the owners call it) and the panel's arrows.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "ReportTestWorld.h"
#include "empires/FacilityStorageList.h"
#include "foundation/Facilities.h"
#include "foundation/Lists.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitList.h"
#include "interface/UiTestSupport.h"
#include "reports/GeneralReport.h"
#include "reports/OrqComponentGrid.h"
#include "reports/OrqFacilityGrid.h"
#include "reports/ReplayPieceGrids.h"

namespace report_test {
namespace {

// Lets a test write its component ids in braces; the order is kept, and item 1 of a grid is the
// first entry.
TWordList Words(std::initializer_list<uint16_t> Items) {
  TWordList L;
  for (uint16_t I : Items) L.Add(I);
  return L;
}

TbyteList Bytes(std::initializer_list<uint8_t> Items) {
  TbyteList L;
  for (uint8_t I : Items) L.Add(I);
  return L;
}

// Bits count from 0 while grid items count from 1: in {false, false, true, false} bit 2 is set,
// which is item 3.
TBitList Bits(std::initializer_list<bool> Items) {
  TBitList L;
  int32_t I = 0;
  for (bool B : Items) L.Set_Bit(I++, B);
  return L;
}

// For tests that care about how many items there are and not which.
TWordList Repeated(uint16_t Id, int32_t N) {
  TWordList L;
  for (int32_t I = 0; I < N; ++I) L.Add(Id);
  return L;
}

// A left click (press and release) at (X, Y) of a control.
void Click(TGraphic_Control& Control, int32_t X, int32_t Y, TMouse_Button Button = TMouse_Button::Left) {
  // Calls the handlers directly, so the point is in the control's own coordinates and no Qt event
  // is delivered.
  Control.MouseDown(Button, X, Y);
  Control.MouseUp(Button, X, Y);
}

// What an opened general report was showing; Level is filled from the report's mount.
struct TGeneral_Report_Call {
  TGeneral_Report_Kind Kind;
  int32_t Item;
  int32_t Level;
};

// Gives each test a visible host window for its grids and a watcher that records and closes the
// general reports that clicks open.
class Grids : public Report_World {
protected:
  void SetUp() override {
    Report_World::SetUp();
    Host = std::make_unique<QWidget>();
    Host->resize(640, 480);
    Host->show();
    // Each general report that opens is noted and closed.
    QObject::connect(&Report_Watch, &QTimer::timeout, [this] {
      // The tests read Reports right after Click returns, so a report has to be noted and closed
      // while the click is still being handled. The timer does this from within the event loop
      // that runs meanwhile.
      if (auto* Report = Ui_Test::Showing<TDlg_General_Report>()) {
        Reports.push_back({static_cast<TGeneral_Report_Kind>(Report->Get_Kind()), Report->Get_Item(),
                           Report->Get_Mount()});
        Report->close();
      }
    });
    Report_Watch.start(5);
  }
  void TearDown() override {
    // The order matters: first the watcher stops, then the host takes its grids with it, and only
    // then does the base class take down the world the grids were showing.
    Report_Watch.stop();
    Host.reset();
    Report_World::TearDown();
  }

  template <class Grid>
  Grid& Make(int32_t Columns, int32_t Rows, bool Scroll_Buttons, int32_t Extra_Width = 0) {
    // Owned by the host, so the returned reference stays good until TearDown.
    auto* G = new Grid(Host.get());
    // A cell is 36 by 36 pixels: 7 columns and 1 row make 252 by 36. Tests find a cell by the same
    // measure, column C starting at x 36 * (C - 1).
    G->setGeometry(0, 0, 36 * Columns + Extra_Width, 36 * Rows);
    // Placed 4 pixels below the cells, clear of the grid.
    if (Scroll_Buttons) G->Create_Scroll_Buttons(0, 36 * Rows + 4);
    G->show();
    return *G;
  }

  // False both for a grid made without buttons and for one that has hidden them. isHidden tells of
  // the buttons' own state, whatever their parent's.
  static bool Buttons_Shown(const TOrq_Picture_Grid& G) {
    return G.Get_Scroll_Buttons() && !G.Get_Scroll_Buttons()->isHidden();
  }
  // Row 1 of the buttons is back and row 2 forward. Both helpers need a grid made with scroll
  // buttons, as they do not check for null.
  static bool Back_Enabled(const TOrq_Picture_Grid& G) { return !G.Get_Scroll_Buttons()->Get_Button_Disabled(1, 1); }
  static bool Forward_Enabled(const TOrq_Picture_Grid& G) {
    return !G.Get_Scroll_Buttons()->Get_Button_Disabled(1, 2);
  }
  // The items the cells of the first row hold.
  static std::vector<int32_t> Row_Of(const TOrq_Picture_Grid& G, int32_t Row = 1) {
    std::vector<int32_t> Ids;
    // Cells give item numbers counted from 1, not component or facility ids; an empty cell gives
    // 0.
    for (int32_t Col = 1; Col <= G.GetPanelButtonWidth(); ++Col) Ids.push_back(G.Get_Cell_Id(Col, Row));
    return Ids;
  }

  // A facility type of the shipped data that has a picture number; the
  // n-th such.
  static uint16_t Facility_Number(int32_t N) {
    // N goes down only for types that have a picture, because the test of Pic_Num comes first.
    // With N = 2 the first such type brings it to 1 and the second is returned.
    for (int32_t F = 1; F <= Facility_Type_Count(); ++F)
      if (Facility_Types[F].Pic_Num != 0 && --N == 0) return static_cast<uint16_t>(F);
    // Type numbers start at 1, so 0 says that there are fewer than N.
    return 0;
  }

  std::unique_ptr<QWidget> Host;
  std::vector<TGeneral_Report_Call> Reports;
  QTimer Report_Watch;
};

TEST_F(Grids, EightComponentsOnSevenCellsScrollByButtonsWheelAndArrows) {
  auto& G = Make<TOrqComponentGrid>(7, 1, true);
  // All eight have the same id, which shows that the row holds item numbers: 1 to 7, not seven
  // ones.
  const TWordList Eight = Repeated(1, 8);
  G.Set_Components(&Eight, nullptr, true, nullptr, nullptr);
  ASSERT_EQ(G.Get_Count(), 8);
  EXPECT_TRUE(Buttons_Shown(G));
  EXPECT_FALSE(Back_Enabled(G));
  EXPECT_TRUE(Forward_Enabled(G));
  EXPECT_TRUE(G.DisableLeftArrow);
  EXPECT_FALSE(G.DisableRightArrow);
  EXPECT_EQ(Row_Of(G), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  Click(*G.Get_Scroll_Buttons(), 30, 25);  // forward
  // A page is seven cells, so 1 becomes 8. This grid does not pull the last page back to fill it,
  // and item 8 stands alone before six empty cells.
  EXPECT_EQ(G.Get_First_Shown(), 8);
  EXPECT_EQ(Row_Of(G), (std::vector<int32_t>{8, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(Back_Enabled(G));
  EXPECT_FALSE(Forward_Enabled(G));
  // The forward button is the lower one, at y 25; back is reached at y 5.
  Click(*G.Get_Scroll_Buttons(), 30, 25);  // disabled: nothing moves
  EXPECT_EQ(G.Get_First_Shown(), 8);
  G.Scroll_Page(true, false);  // the wheel, towards the start
  EXPECT_EQ(G.Get_First_Shown(), 1);
  G.Scroll_Page(false, true);
  EXPECT_EQ(G.Get_First_Shown(), 8);
  Click(*G.Get_Scroll_Buttons(), 30, 5);  // back
  EXPECT_EQ(G.Get_First_Shown(), 1);

  // The panel's own arrows move one item.
  auto& A = Make<TOrqComponentGrid>(7, 1, false, 32);
  // The extra 32 pixels make this grid 284 wide, which leaves room for the arrows beside seven
  // full cells. The setting comes before the components so that the first layout already counts
  // the arrows.
  A.ShowArrowsSmall = true;
  A.Set_Components(&Eight, nullptr, true, nullptr, nullptr);
  ASSERT_EQ(A.GetPanelButtonWidth(), 7);
  Click(A, 5, 10);  // left arrow, disabled at the start
  EXPECT_EQ(A.Get_First_Shown(), 1);
  Click(A, A.width() - 5, 10);
  EXPECT_EQ(A.Get_First_Shown(), 2);
  // From item 2 the seven cells reach item 8, the last, so one step is all there is.
  EXPECT_TRUE(A.DisableRightArrow);
  EXPECT_FALSE(A.DisableLeftArrow);
  Click(A, 5, 10);
  EXPECT_EQ(A.Get_First_Shown(), 1);

  // Exactly as many items as cells: nothing to scroll, so the buttons go and both arrows are
  // disabled.
  const TWordList Seven = Repeated(1, 7);
  G.Set_Components(&Seven, nullptr, true, nullptr, nullptr);
  EXPECT_FALSE(Buttons_Shown(G));
  EXPECT_TRUE(G.DisableLeftArrow);
  EXPECT_TRUE(G.DisableRightArrow);
  G.Scroll_Page(false, true);  // the wheel does nothing without buttons
  EXPECT_EQ(G.Get_First_Shown(), 1);
  // Hidden, the buttons go with the grid.
  G.Set_Components(&Eight, nullptr, true, nullptr, nullptr);
  G.Set_Shown(false);
  EXPECT_FALSE(Buttons_Shown(G));
  // Eight items still need scrolling, so showing the grid brings the buttons back.
  G.Set_Shown(true);
  EXPECT_TRUE(Buttons_Shown(G));
}

TEST_F(Grids, CondensedEntriesShareACellWithTheirCount) {
  Record_Pictures();
  auto& G = Make<TOrqComponentGrid>(4, 1, false);
  // Set before the components, since the entries are merged while they are taken in.
  G.Condensed = true;
  const TWordList Ids = Words({5, 5, 7, 5});
  // Entries merge only when id and mount both match. The first two fives share a cell with count
  // 2; the last five has mount 2 and gets a cell of its own, so four entries make three cells.
  const TbyteList Mounts = Bytes({0, 0, 0, 2});
  G.Set_Components(&Ids, &Mounts, true, nullptr, nullptr);
  ASSERT_EQ(G.Get_Count(), 3);
  const std::pair<uint16_t, uint8_t> Cells[] = {{5, 0}, {7, 0}, {5, 2}};
  for (int32_t I = 1; I <= 3; ++I) {
    // Reset for each cell, so that a call which wrote nothing could not pass on the values of the
    // cell before.
    uint16_t Id = 0;
    uint8_t Mount = 0;
    G.Get_Cell(I, Id, Mount);
    EXPECT_EQ(Id, Cells[I - 1].first) << I;
    EXPECT_EQ(Mount, Cells[I - 1].second) << I;
  }
  EXPECT_EQ(G.Get_Merged_Count(1), 2);
  EXPECT_EQ(G.Get_Merged_Count(2), 1);
  // Only the count above 1 is written; the hooks drew no pictures.
  const TBitmap& Shown = G.Shown_Picture();
  // The upper right part of a cell, where the count stands. The next two checks move the same area
  // by 36 and 72 pixels.
  EXPECT_GT(Count_Of(Shown, TRect{18, 1, 35, 14}, Colours::White), 0);
  EXPECT_EQ(Count_Of(Shown, TRect{36 + 18, 1, 36 + 35, 14}, Colours::White), 0);
  EXPECT_EQ(Count_Of(Shown, TRect{72 + 18, 1, 72 + 35, 14}, Colours::White), 0);
}

TEST_F(Grids, MarksTicksPercentagesAndDestroyedItems) {
  Record_Pictures();
  auto& G = Make<TOrqComponentGrid>(4, 1, false);
  const TWordList Ids = Words({1, 1, 1, 1});
  const TbyteList Marks = Bytes({9, 0, 2, 3});
  const TBitList Destroyed = Bits({false, false, true, false});
  const TbyteList Percent = Bytes({50, 60, 70, 80});
  // Given before the components, so the first drawing already has the percentages.
  G.Set_Percentages(&Percent);
  G.Set_Components(&Ids, nullptr, true, &Marks, &Destroyed);
  const TBitmap& Shown = G.Shown_Picture();
  // Nine marks: five ticks, 4 pixels apart from the right.
  for (int32_t K = 1; K <= 5; ++K) EXPECT_EQ(Shown.Canvas().Get_Pixel(33 - 4 * (K - 1), 4), Colours::Red) << K;
  // The ticks stand at x 33, 29, 25, 21 and 17. A sixth would be at 13, so this shows that nine
  // marks still stop at five.
  EXPECT_NE(Shown.Canvas().Get_Pixel(33 - 4 * 5, 4), Colours::Red);
  // A marked item hides its percentage; an unmarked one shows it.
  EXPECT_EQ(Count_Of(Shown, TRect{1, 1, 35, 35}, Colours::White), 0);
  // The second cell has no marks, so its 60 is written; white pixels are enough to prove that
  // there is text.
  EXPECT_GT(Count_Of(Shown, TRect{37, 1, 71, 35}, Colours::White), 0);
  // The destroyed item: its stand-in picture, no ticks, no percentage.
  EXPECT_EQ(Count_Other_Than(Shown, TRect{73, 1, 107, 35}, Colours::Black), 0);
  // Checked for null first, because the next line reads through the pointer.
  ASSERT_NE(Drawn_At("component", 72, 0), nullptr);
  // Cell 3 starts at x 72. It holds component 1 like its neighbours but gets picture 288, while
  // cell 2 keeps the component's own.
  EXPECT_EQ(Drawn_At("component", 72, 0)->Picture, 288);
  EXPECT_EQ(Drawn_At("component", 36, 0)->Picture, Ship_Components[1].Pic_Num);
}

TEST_F(Grids, MarkCountsSelectionAndClicks) {
  Record_Pictures();
  auto& G = Make<TOrqComponentGrid>(7, 1, true);
  // Nine items on seven cells leave 8 and 9 off screen, which the first checks need.
  const TWordList Ids = Repeated(2, 9);
  const TbyteList Marks = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Shorter than the item list on purpose: items past its end count as intact, as the selection of
  // 5 to 8 below shows.
  const TBitList Destroyed = Bits({false, false, false, true});
  G.Set_Components(&Ids, nullptr, true, &Marks, &Destroyed);
  // Off screen: the state changes, the picture does not.
  TBitmap Before;
  // A copy of the pixels; a reference would follow the grid's picture and always compare equal.
  Before.Assign(G.Shown_Picture());
  // A count of 0 selects the item, and a count above 0 sets the marks and takes the selection
  // away. An item is never both marked and selected here.
  G.Set_Mark_Counts(Words({9}), 0);
  EXPECT_TRUE(G.Is_Selected(9));
  G.Set_Mark_Counts(Words({9}), 3);
  EXPECT_EQ(G.Get_Mark_Count(9), 3);
  EXPECT_FALSE(G.Is_Selected(9));
  EXPECT_TRUE(Same_Pixels(Before, G.Shown_Picture()));
  // On screen the cell is redrawn at once.
  G.Set_Mark_Counts(Words({2, 4}), 2);
  // The first tick of cell 2, at 36 + 33 = 69.
  EXPECT_EQ(G.Shown_Picture().Canvas().Get_Pixel(36 + 33, 4), Colours::Red);
  EXPECT_NE(G.Shown_Picture().Canvas().Get_Pixel(3 * 36 + 33, 4), Colours::Red);  // destroyed: no ticks
  EXPECT_FALSE(G.Is_Selected(4));
  // There are nine items; number 10 is refused with the list's own error.
  EXPECT_THROW(G.Set_Mark_Counts(Words({10}), 1), TbyteList::EListError);

  G.Select_Unmarked();
  TWordList Selected;
  G.Get_Selected_Indices(Selected);
  EXPECT_EQ(Selected.Count(), 6);  // 1, 3, 5, 6, 7, 8: unmarked and intact
  // The same set of items, this time with the selection removed.
  G.Select_All_Unmarked(false);
  G.Get_Selected_Indices(Selected);
  EXPECT_EQ(Selected.Count(), 0);

  // Selection mode: a left click toggles, and the cell turns teal.
  G.Selection_Mode = true;
  // x 154 lies in the fifth cell, which runs from 144 to 179. Item 5 is unmarked and intact, so it
  // can be selected.
  Click(G, 36 * 4 + 10, 10);
  EXPECT_TRUE(G.Is_Selected(5));
  EXPECT_EQ(G.Shown_Picture().Canvas().Get_Pixel(36 * 4 + 20, 20), 0x808000u);
  Click(G, 36 * 4 + 10, 10);
  EXPECT_FALSE(G.Is_Selected(5));
  // A right click asks for the component's report with its mount.
  Click(G, 10, 10, TMouse_Button::Right);
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_EQ(Reports[0].Kind, TGeneral_Report_Kind::Component);
  // The report is asked for component 2, the id, although the click was on item 1.
  EXPECT_EQ(Reports[0].Item, 2);
  // Without selection mode the owner hears of the click.
  G.Selection_Mode = false;
  int32_t Clicked = 0;
  // Writes to a local variable, so the handler is of use only until this test ends.
  G.On_Cell_Click = [&Clicked](int32_t Item) { Clicked = Item; };
  Click(G, 36 * 2 + 10, 10);
  // The owner receives the item number, 3, and not the component id, which is 2 for every item
  // here.
  EXPECT_EQ(Clicked, 3);
  // The description follows the mouse.
  TOrqComponentDescr Description(Host.get());
  // A stack object with a parent: on destruction it leaves the host's children, so the host does
  // not delete it a second time.
  G.Set_Description_Control(&Description);
  G.MouseMove(36 + 10, 10);
  EXPECT_EQ(Description.Get_Component(), 2);
}

TEST_F(Grids, SelectUnmarkedWithoutMarkCountsSelectsNothing) {
  auto& G = Make<TOrqComponentGrid>(4, 1, false);
  const TWordList Ids = Words({1, 2, 3});
  G.Set_Components(&Ids, nullptr, true, nullptr, nullptr);
  // Unmarked means a mark count of 0. The grid got no list of counts at all, so there is nothing
  // to match.
  G.Select_Unmarked();
  for (int32_t I = 1; I <= 3; ++I) EXPECT_FALSE(G.Is_Selected(I)) << I;
  TWordList Selected;
  // Even with everything selected the list of indices stays empty.
  G.Set_All_Selected(true);
  G.Get_Selected_Indices(Selected);
  EXPECT_EQ(Selected.Count(), 0);  // only items with mark counts are listed
}

TEST_F(Grids, FacilitiesShowDamagedInstancesAndOpenTheirReport) {
  Record_Pictures();
  const uint16_t Mine = Facility_Number(1), Farm = Facility_Number(2);
  // The product is 0 if either search failed, so one check covers both types.
  ASSERT_GT(Mine * Farm, 0);
  TFacility_Storage_List List;
  // Three mines of which one is damaged, then two intact farms. The grid gives each facility its
  // own cell, which makes five and leaves the sixth empty.
  List.Add_Copy(TFacility_Storage(Mine, 3, 1));
  List.Add_Copy(TFacility_Storage(Farm, 2, 0));
  auto& G = Make<TOrqFacilityGrid>(6, 1, false);
  G.Set_Facilities(&List, nullptr, true);
  ASSERT_EQ(G.Get_Count(), 5);
  EXPECT_EQ(Row_Of(G), (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));
  const int32_t Mine_Picture = Facility_Types[Mine].Pic_Num, Farm_Picture = Facility_Types[Farm].Pic_Num;
  // The damaged facilities of a kind are its first ones (the colony's
  // rule for which of them are damaged).
  const std::pair<const char*, int32_t> Expected[] = {
      {"component", 288}, {"facility", Mine_Picture}, {"facility", Mine_Picture},
      {"facility", Farm_Picture}, {"facility", Farm_Picture}};
  for (int32_t K = 0; K < 5; ++K) {
    const TDrawn_Picture* P = Drawn_At(Expected[K].first, 36 * K, 0);
    ASSERT_NE(P, nullptr) << K;
    EXPECT_EQ(P->Picture, Expected[K].second) << K;
  }
  List.Clear();  // the grid keeps its own copy
  Drawn.clear();
  // Hands the grid its own list back, which must survive being both source and destination. With
  // the last argument false, the damaged first mine is drawn with its facility picture and no
  // longer with 288. Drawn was cleared before, so the picture found is a new one.
  G.Set_Facilities(G.Get_Facilities(), nullptr, false);
  ASSERT_NE(Drawn_At("facility", 0, 0), nullptr);
  Click(G, 10, 10, TMouse_Button::Right);
  Click(G, 10, 10);  // the left button does nothing
  // One report from two clicks: only the right button opened it.
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_EQ(Reports[0].Kind, TGeneral_Report_Kind::Facility);
  EXPECT_EQ(Reports[0].Item, Mine);
  // Null empties the grid: no list, no items, and six cells that all give 0.
  G.Set_Facilities(nullptr, nullptr, false);
  EXPECT_EQ(G.Get_Facilities(), nullptr);
  EXPECT_EQ(G.Get_Count(), 0);
  EXPECT_EQ(Row_Of(G), (std::vector<int32_t>(6, 0)));
}

TEST_F(Grids, CargoShowsTheRaceFirstAndUnitsWithTheirEmpiresHull) {
  Record_Pictures();
  const auto Hull_Of = [](uint8_t Type) {
    return First_Of(Vehicle_Sizes, Vehicle_Size_Count(), [Type](const TVehicle_Size& S) { return S.Vehicle_Type == Type; });
  };
  // Search the shipped sizes for the first hull of each vehicle type, so the test does not depend
  // on fixed numbers.
  const int32_t Troop_Hull = Hull_Of(Vehicle_Type_Troop), Fighter_Hull = Hull_Of(Vehicle_Type_Fighter);
  ASSERT_GT(Troop_Hull * Fighter_Hull, 0);
  // Both designs belong to empire 2, and so does the population.
  const uint16_t Troops = Design(2, "Guard", static_cast<uint16_t>(Troop_Hull), {});
  const uint16_t Fighters = Design(2, "Wasp", static_cast<uint16_t>(Fighter_Hull), {});
  TCargo Cargo;
  Cargo.Add_Units(Troops, 4);
  Cargo.Add_Units(Fighters, 6);
  // Added last but shown first: the race takes cell 1 and the units follow in the order they were
  // added.
  Cargo.Get_Population().Add(2, 3000);
  auto& G = Make<TOrqCargoGrid>(4, 1, false);
  G.Set_Cargo(&Cargo);
  // One cell for the race and one for each design, however many units it has: 4 troops and 6
  // fighters still take two cells.
  ASSERT_EQ(G.Get_Count(), 3);
  ASSERT_NE(Drawn_At("empire", 0, 0), nullptr);
  EXPECT_EQ(Drawn_At("empire", 0, 0)->Picture, 2);
  ASSERT_NE(Drawn_At("hull", 36, 0), nullptr);
  EXPECT_EQ(Drawn_At("hull", 36, 0)->Picture, Troop_Hull);
  ASSERT_NE(Drawn_At("hull", 72, 0), nullptr);
  EXPECT_EQ(Drawn_At("hull", 72, 0)->Picture, Fighter_Hull);
  // Right clicks: the race's report, a unit's design report.
  Headless_Interface_Log().Clear();
  Click(G, 10, 10, TMouse_Button::Right);
  Click(G, 36 + 10, 10, TMouse_Button::Right);
  Click(G, 36 + 10, 10);
  const auto& Calls = Headless_Interface_Log().Calls;
  // Three clicks, two calls: the left click on the troops adds nothing.
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0], "Show_Race_Report 2 1");
  EXPECT_EQ(Calls[1], "Show_Design_Report " + std::to_string(Troops) + " 1");
}

TEST_F(Grids, UnitListsOpenNothingForMilitiaAndCountAddedUnitsAtTheNextLayout) {
  Record_Pictures();
  const uint16_t Troops = Design(1, "Guard", static_cast<uint16_t>(First_Of(Vehicle_Sizes, Vehicle_Size_Count(),
      [](const TVehicle_Size& S) { return S.Vehicle_Type == Vehicle_Type_Troop; })), {});
  TUnit_List Units;
  // An id from the militia range has no design behind it, while the troops below do.
  Units.Add_Units(Militia_Design_Base + 1, 20);
  Units.Add_Units(Troops, 3);
  auto& G = Make<TOrqCargoGrid>(4, 1, false);
  G.Set_Units(&Units);
  EXPECT_TRUE(G.Get_Unit_List_Mode());
  ASSERT_EQ(G.Get_Count(), 2);
  Headless_Interface_Log().Clear();
  Click(G, 10, 10, TMouse_Button::Right);  // militia: no design, no report
  EXPECT_TRUE(Headless_Interface_Log().Calls.empty());
  Click(G, 36 + 10, 10, TMouse_Button::Right);
  // The log was cleared before both clicks, so the one entry is from the troops.
  EXPECT_EQ(Headless_Interface_Log().Calls.size(), 1u);

  TUnit_List More;
  More.Add_Units(Troops, 2);
  G.Add_Units(More);
  // Adding changes the stored units only; count and cells stay as they were until the grid is laid
  // out again.
  EXPECT_EQ(G.Get_Count(), 2);
  EXPECT_EQ(Row_Of(G), (std::vector<int32_t>{1, 2, 0, 0}));
  G.Set_Shown(true);
  // Set_Shown brings the new layout. The added troops get a cell of their own, although the same
  // design is already in cell 2.
  EXPECT_EQ(G.Get_Count(), 3);
  EXPECT_EQ(Row_Of(G), (std::vector<int32_t>{1, 2, 3, 0}));
  // A cargo grid that once showed a unit list stays in that mode.
  TCargo Cargo;
  Cargo.Get_Population().Add(1, 500);
  G.Set_Cargo(&Cargo);
  EXPECT_TRUE(G.Get_Unit_List_Mode());
}

TEST_F(Grids, ANewColonyNeverStartsPastItsFacilities) {
  Record_Pictures();
  const uint16_t Mine = Facility_Number(1), Farm = Facility_Number(2);
  TFacility_Storage_List Large, Small;
  Large.Add_Copy(TFacility_Storage(Mine, 100, 0));
  Small.Add_Copy(TFacility_Storage(Farm, 5, 0));
  // 64 cells, so 100 facilities need scrolling and 5 do not.
  auto& G = Make<TOrqFacilityGrid>(8, 8, true);
  G.Set_Facilities(&Large, nullptr, true);
  ASSERT_EQ(G.Get_Count(), 100);
  while (Forward_Enabled(G)) G.Scroll_Page(false, true);
  // The paging ends only when forward is disabled. This grid pulls its last page back to fill it:
  // 100 - 64 + 1 = 37, and the last cell then holds 37 + 63 = 100.
  EXPECT_EQ(G.Get_First_Shown(), 37);  // the last page is full
  EXPECT_EQ(G.Get_Cell_Id(8, 8), 100);
  // A refresh of the same colony keeps its place.
  G.Set_Facilities(&Large, nullptr, true);
  EXPECT_EQ(G.Get_First_Shown(), 37);
  // The next colony is small: it shows from its start, without buttons.
  G.Set_Facilities(&Small, nullptr, true);
  // Left at 37, the grid would show nothing of a list of five.
  EXPECT_EQ(G.Get_First_Shown(), 1);
  EXPECT_EQ(Row_Of(G), (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 0, 0}));
  EXPECT_FALSE(Buttons_Shown(G));
  G.Set_Facilities(&Large, nullptr, true);
  // The old place is not remembered across another colony: the large one starts at 1 again, not at
  // 37.
  EXPECT_EQ(G.Get_First_Shown(), 1);
  EXPECT_TRUE(Buttons_Shown(G));
  EXPECT_FALSE(Back_Enabled(G));
}

TEST_F(Grids, CombatReplayShowsAPiecesComponentsOrUnits) {
  Record_Pictures();
  const uint16_t Lancer = Design(1, "Lancer", static_cast<uint16_t>(First_Of(Vehicle_Sizes, Vehicle_Size_Count(),
      [](const TVehicle_Size& S) { return S.Vehicle_Type == Vehicle_Type_Ship; })), {1, 1, 2});
  TReplay_Report_Grids Replay;
  // Creates both grids inside the host; the cargo grid starts out hidden.
  Replay.Place(Host.get(), Bounds(10, 10, 216, 289));
  ASSERT_TRUE(Replay.Components && Replay.Cargo);
  EXPECT_TRUE(Replay.Cargo->isHidden());
  Replay.Show_Components(Lancer);
  // Components 1, 1 and 2 take three cells, so equal ones are not merged here.
  EXPECT_EQ(Replay.Components->Get_Count(), 3);
  EXPECT_TRUE(Replay.Cargo->isHidden());
  TUnit_List Units;
  Units.Add_Units(Lancer, 2);
  Replay.Show_Units(Units);
  // The component grid is emptied, not hidden, when units are shown.
  EXPECT_EQ(Replay.Components->Get_Count(), 0);
  EXPECT_FALSE(Replay.Cargo->isHidden());
  // Two units of one design make one entry.
  EXPECT_EQ(Replay.Cargo->Get_Count(), 1);
  EXPECT_EQ(Replay.Choice, TReplay_Piece_Grids::TChoice::Units);
  Replay.Show_Nothing();
  EXPECT_TRUE(Replay.Cargo->isHidden());
  // The resting state is the one after Place: components visible, cargo hidden.
  EXPECT_FALSE(Replay.Components->isHidden());
}

// The grids with real pictures: selected, marked, destroyed and condensed
// cells, a damaged facility and a cargo hold.
TEST_F(Grids, Screenshots) {
  // Without real pictures the saved images would be useless, so a failed load ends the test.
  ASSERT_TRUE(Load_Empire_Pictures());
  auto& Weapons = Make<TOrqComponentGrid>(6, 1, false);
  Weapons.Selection_Mode = true;
  const TWordList Ids = Words({1, 1, 2, 3, 4, 5});
  // Together with the lists below, each cell shows a different state: plain, three ticks, the most
  // ticks, destroyed, a percentage of 40 and a single tick.
  const TbyteList Marks = Bytes({0, 3, 9, 0, 0, 1});
  const TBitList Destroyed = Bits({false, false, false, true});
  const TbyteList Percent = Bytes({100, 100, 100, 100, 40, 100});
  Weapons.Set_Percentages(&Percent);
  Weapons.Set_Components(&Ids, nullptr, true, &Marks, &Destroyed);
  Weapons.Select_All_Unmarked(true);
  Weapons.Shown_Picture().Save_To_Png(Shots + "grid_components_states.png");
  auto& Design_Grid = Make<TOrqComponentGrid>(4, 1, false);
  Design_Grid.Condensed = true;
  // With the mounts below this makes four groups for four cells: three of component 1, two of 2,
  // one of 3, and the last 1 apart because of its mount.
  const TWordList Many = Words({1, 1, 1, 2, 2, 3, 1});
  const TbyteList Mounts = Bytes({0, 0, 0, 0, 0, 0, 1});
  Design_Grid.Set_Components(&Many, &Mounts, true, nullptr, nullptr);
  Design_Grid.Shown_Picture().Save_To_Png(Shots + "grid_components_condensed.png");
  TFacility_Storage_List List;
  // Three, two and one facilities fill six of the eight cells, the first of them damaged.
  List.Add_Copy(TFacility_Storage(Facility_Number(1), 3, 1));
  List.Add_Copy(TFacility_Storage(Facility_Number(2), 2, 0));
  List.Add_Copy(TFacility_Storage(Facility_Number(3), 1, 0));
  auto& Facilities = Make<TOrqFacilityGrid>(8, 1, false);
  Facilities.Set_Facilities(&List, nullptr, true);
  Facilities.Shown_Picture().Save_To_Png(Shots + "grid_facilities_damaged.png");
  TCargo Cargo;
  Cargo.Get_Population().Add(1, 2000);
  Cargo.Get_Population().Add(2, 800);
  Cargo.Add_Units(Design(1, "Guard", static_cast<uint16_t>(First_Of(Vehicle_Sizes, Vehicle_Size_Count(),
      [](const TVehicle_Size& S) { return S.Vehicle_Type == Vehicle_Type_Troop; })), {}), 4);
  auto& Hold = Make<TOrqCargoGrid>(4, 1, false);
  ASSERT_TRUE(Load_Empire_Pictures());  // the new design's hull too
  Hold.Set_Cargo(&Cargo);
  Hold.Shown_Picture().Save_To_Png(Shots + "grid_cargo.png");
  // Two races and one design of troops.
  EXPECT_EQ(Hold.Get_Count(), 3);
}

}  // namespace
}  // namespace report_test
