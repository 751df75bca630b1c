// The shared report routines: tonnage format, status icon rows, the segment
// bar, the relation columns, the queue summaries, and the rule-item reports
// in draw and measure mode, drawn onto canvases over images.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "ReportTestWorld.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "empires/Fleets.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/IntelProjects.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObject_Ship.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "galaxy/TestEmpires.h"
#include "interface/OrqList.h"
#include "reports/DlgPolitics.h"
#include "reports/ReportDrawing.h"

namespace report_test {
namespace {

// Draws the shared report routines onto small bitmaps and checks two results: the pixels left
// behind and the number the routine returns, a row width for status icons and a bottom y or height
// for reports. Expected heights are built as sums of row heights, so changing one row's size moves
// several tests. Fresh bitmaps count as black, and "nothing drawn" means no pixel differs from
// that. Several tests change the global component, mount or picture tables before drawing, so that
// setup has to stay ahead of the draw call. PNG shots are saved along the way for viewing and take
// no part in the checks.
constexpr int32_t Report_Width = 298;

// A space object whose status checks the test sets directly.
class TStatus_Object : public TSpace_Object {
public:
  // These flags back the overrides below. They start out false, so a test sets just the conditions
  // whose icons it expects, and any further icon in the row is an error.
  bool Out = false, Low = false, Yard = false, Cloaked = false, Minister = false, Mothballed = false;
  bool Colonized = false;
  int32_t Damaged = 0;
  // Bound to this object, so abilities a test adds here are the ones the report routines find
  // through Get_Abilities.
  TAbilities_Inherent Own_Abilities{this};
  TOrders_List Own_Orders;
  // Chooses between a null order list and Own_Orders. The early vehicle rows are drawn with it
  // false, which also covers an object that has no orders at all.
  bool Has_Orders = false;

  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return "Ship"; }
  std::string Get_Name() const override { return "Status Test"; }
  uint8_t Get_Owner() const override { return 1; }
  bool Is_Out_Of_Supply() const override { return Out; }
  bool Is_Low_On_Supply() const override { return Low; }
  bool Has_Space_Yard() const override { return Yard; }
  bool Is_Cloaked() const override { return Cloaked; }
  bool Get_Minister_Control() const override { return Minister; }
  bool Is_Mothballed() const override { return Mothballed; }
  bool Is_Colonized() const override { return Colonized; }
  int32_t Get_Damaged_Component_Count() const override { return Damaged; }
  TAbilities_Base* Get_Abilities() override { return &Own_Abilities; }
  TOrders_List* Get_Orders() override { return Has_Orders ? &Own_Orders : nullptr; }
  // A fixed text, so the cargo line of the queue summary has something to draw without a real
  // cargo bay behind it.
  std::string Get_Cargo_Space_Text() override { return "10kT / 50kT"; }
  bool Is_Unused() const override { return false; }  // placed nowhere, yet in play
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TStatus_Object>(); }
  // Both stream methods report success without touching the stream, so none of the flags would
  // survive a save and load.
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const auto& S = Same_Class<TStatus_Object>(Source);
    Assign_Place(S, New_Id);
    // Colonized is the one test flag carried over; the others keep the values of the object
    // assigned to. A test that reads another flag from an assigned object must add it here.
    Colonized = S.Colonized;
  }
  // Draws nothing, so the object adds no pixels of its own to a summary that calls it.
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

// Status icon N of the general sheet filled with the colour N, so the
// drawn icons can be read back.
void Number_Status_Icons() {
  TBitmap& General = Game_Bitmaps->General;
  General.Clear(400, 180);
  // Icons 1 to 19 lie in the row at y 136 and 20 to 38 in the row at y 156, both from x 0. Icon
  // 34, for example, is painted at x 20 * (34 - 20) = 280, y 156. Numbering starts at 1 because
  // colour 0 is black, the value Icons_In_Row reads as an empty slot.
  for (int32_t N = 1; N <= 38; ++N) {
    General.Canvas().Brush.Colour = static_cast<TColour>(N);
    General.Canvas().Brush.Style = TBrush_Style::Solid;
    General.Canvas().Fill_Rect(Bounds(N >= 20 ? 20 * (N - 20) : 20 * (N - 1), N >= 20 ? 156 : 136, 20, 20));
  }
}

// The icon number at each 20-pixel slot of a row from X (leftward when
// asked); 0 for an empty slot.
std::vector<int32_t> Icons_In_Row(const TBitmap& B, int32_t X, int32_t Y, int32_t Slots, bool Leftward = false) {
  std::vector<int32_t> Icons;
  for (int32_t K = 0; K < Slots; ++K) {
    // X is the left edge of the first slot in both directions. Going leftward from 160, the slots
    // start at 160, 140 and 120.
    const int32_t Slot_X = Leftward ? X - 20 * K : X + 20 * K;
    // Samples the middle of the 20-pixel slot, so a routine that is a pixel or two off still gives
    // the right number; this checks which icon was drawn, not its exact edge.
    Icons.push_back(static_cast<int32_t>(B.Canvas().Get_Pixel(Slot_X + 10, Y + 10)));
  }
  return Icons;
}

// Adds nothing to Report_World; it gives these tests a suite name of their own while the base
// supplies the empires and pictures.
class Report_Drawing : public Report_World {};

TEST(Report_Format, TonnageAsThePlayerReadsIt) {
  // The unit is chosen from the raw number and the value is rounded afterwards. So 99999999 is
  // still below the mT limit and rounds up to 100000kT, while one more gives 100mT. 12500 shows
  // that a half rounds up to 13, not to the even 12.
  const std::pair<int32_t, const char*> Cases[] = {{9999, "9999"},        {10000, "10kT"},       {12500, "13kT"},
                                                   {99999999, "100000kT"}, {100000000, "100mT"}, {150000500, "150mT"},
                                                   {0, "0"}};
  for (const auto& [N, Text] : Cases) EXPECT_EQ(Format_Tonnage(N), Text) << N;
}

TEST_F(Report_Drawing, VehicleStatusRowsTakeTheFirstCheckThatAppliesAndCountEveryIcon) {
  Number_Status_Icons();
  TStatus_Object Ship;
  // This ability alone would give icon 12. It stays on the ship through the whole test, so the
  // blocks with a space yard also show that icon 1 takes its place.
  Ship.Own_Abilities.Add_Ability(29, "Component Repair", 2, 0);
  {
    TBitmap B(200, 60);
    Ship.Out = Ship.Low = true;
    Ship.Yard = true;
    // The return value is the width of the row: two icons of 20 pixels. Being both out of and low
    // on supply yields one icon, not two.
    EXPECT_EQ(Draw_Vehicle_Status_Icons(B.Canvas(), Ship, 0, 0, false, false, 0, false), 40);
    EXPECT_EQ(Icons_In_Row(B, 0, 0, 3), (std::vector<int32_t>{6, 1, 0}));  // never 5, never 12
  }
  {
    TBitmap B(200, 60);
    // Low is still true from the block above, so clearing Out lets icon 5 through, and clearing
    // Yard does the same for icon 12.
    Ship.Out = false;
    Ship.Yard = false;
    EXPECT_EQ(Draw_Vehicle_Status_Icons(B.Canvas(), Ship, 0, 0, false, false, 0, false), 40);
    EXPECT_EQ(Icons_In_Row(B, 0, 0, 3), (std::vector<int32_t>{5, 12, 0}));
  }
  // Eight icons, three a row: two rows of three, the last two counted only.
  Ship.Out = true;
  // Together with Out, the settings from here on give eight conditions: damage, orders, repeating
  // orders, cloak, yard, minister and mothballed. Low is still set as well but adds nothing,
  // because Out comes first.
  Ship.Damaged = 2;
  Ship.Has_Orders = true;
  Ship.Own_Orders.Add_Order(25, 0, 0, 0, 0, "");
  Ship.Own_Orders.Repeat = true;
  Ship.Cloaked = Ship.Yard = Ship.Minister = Ship.Mothballed = true;
  TBitmap B(200, 100);
  // With three icons a row, six fit into the two rows, yet the result is 8 * 20 = 160. A caller
  // therefore can't take the returned width as the extent of what was drawn.
  EXPECT_EQ(Draw_Vehicle_Status_Icons(B.Canvas(), Ship, 0, 20, false, false, 3, false), 160);
  EXPECT_EQ(Icons_In_Row(B, 0, 20, 4), (std::vector<int32_t>{6, 34, 4, 0}));
  EXPECT_EQ(Icons_In_Row(B, 0, 40, 4), (std::vector<int32_t>{10, 1, 3, 0}));
  // The slots below the second row and above the starting y stay empty, which shows that the two
  // surplus icons were dropped and not placed elsewhere.
  EXPECT_EQ(Icons_In_Row(B, 0, 60, 4), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Icons_In_Row(B, 0, 0, 4), (std::vector<int32_t>{0, 0, 0, 0}));
  // Leftward and upward, as the side panel's rows end at their right.
  TBitmap Up(200, 100);
  // The start is now the right-hand slot of the lowest row. The order of icons is unchanged: the
  // first three still go to the starting row at y 40, and the next three to the row above at y 20.
  EXPECT_EQ(Draw_Vehicle_Status_Icons(Up.Canvas(), Ship, 160, 40, false, true, 3, true), 160);
  EXPECT_EQ(Icons_In_Row(Up, 160, 40, 3, true), (std::vector<int32_t>{6, 34, 4}));
  EXPECT_EQ(Icons_In_Row(Up, 160, 20, 3, true), (std::vector<int32_t>{10, 1, 3}));
}

TEST_F(Report_Drawing, PlanetWithoutDetailsShowsOnlyTheRuins) {
  Number_Status_Icons();
  TStatus_Object Planet;
  Planet.Cloaked = Planet.Yard = Planet.Minister = true;
  Planet.Own_Abilities.Add_Ability(122, "Ancient Ruins", 1, 0);
  TBitmap Plain(200, 40);
  // The third flag after the position asks for details. Without it the cloak, yard and minister
  // icons are left out of both the drawing and the returned width, so the ruins move up into the
  // first slot.
  EXPECT_EQ(Draw_Planet_Status_Icons(Plain.Canvas(), Planet, 0, 0, false, false, false, 0, false), 20);
  EXPECT_EQ(Icons_In_Row(Plain, 0, 0, 3), (std::vector<int32_t>{16, 0, 0}));
  TBitmap Detailed(200, 40);
  EXPECT_EQ(Draw_Planet_Status_Icons(Detailed.Canvas(), Planet, 0, 0, false, false, true, 0, false), 80);
  EXPECT_EQ(Icons_In_Row(Detailed, 0, 0, 5), (std::vector<int32_t>{10, 1, 11, 16, 0}));
}

TEST_F(Report_Drawing, FleetStatusIconsFollowItsMinisterAndCloaks) {
  Number_Status_Icons();
  TEmpire& Empire = *Empires()[1];
  TFleet Fleet(&Empire);
  Fleet.Minister_Control = true;
  const int32_t Number = Empire.Fleets->Add_Fleet(Fleet);
  TBitmap B(100, 20);
  EXPECT_EQ(Draw_Fleet_Status_Icons(B.Canvas(), 1, Number, 0, 0, false, false, 0, false), 20);
  EXPECT_EQ(Icons_In_Row(B, 0, 0, 2), (std::vector<int32_t>{11, 0}));
  // A fleet number that was never handed out must give width 0. Drawing on the same bitmap is
  // harmless, as the row was read back before this call.
  EXPECT_EQ(Draw_Fleet_Status_Icons(B.Canvas(), 1, Number + 5, 0, 0, false, false, 0, false), 0);
}

TEST_F(Report_Drawing, SegmentBarOfFifteenEmptyCells) {
  TBitmap B(100, 30);
  // Four of 15 cells filled would be passed as 4, 15; here the filled count is 0, so the second
  // colour fills the whole bar.
  Draw_Segment_Bar(B.Canvas(), 10, 5, 0, 15, Colours::Red, Colours::Lime);
  // The frame covers 63 x 13 pixels.
  EXPECT_EQ(B.Canvas().Get_Pixel(10, 5), Report_Colours::Frame);
  EXPECT_EQ(B.Canvas().Get_Pixel(72, 17), Report_Colours::Frame);
  EXPECT_EQ(B.Canvas().Get_Pixel(73, 5), Colours::Black);
  EXPECT_EQ(B.Canvas().Get_Pixel(10, 18), Colours::Black);
  // A cell covers 27 pixels, which fits 3 by 9 inside the frame: cells repeat every 4 pixels, so
  // the width is 2 + 15 * 4 - 1 + 2 = 63 and the height 9 + 4 = 13.
  EXPECT_EQ(Count_Of(B, TRect{0, 0, 100, 30}, Colours::Lime), 15 * 27);
  EXPECT_EQ(Count_Of(B, TRect{0, 0, 100, 30}, Colours::Red), 0);
  TBitmap Part(100, 30);
  Draw_Segment_Bar(Part.Canvas(), 10, 5, 4, 15, Colours::Red, Colours::Lime);
  EXPECT_EQ(Count_Of(Part, TRect{0, 0, 100, 30}, Colours::Red), 4 * 27);
  // Cell K, counted from 0, starts at x 12 + 4 * K. K = 3 gives x 24, the left edge of the last
  // filled cell, so the filled cells run from the left without gaps.
  EXPECT_EQ(Part.Canvas().Get_Pixel(12 + 4 * 3, 8), Colours::Red);
}

// The band of a heading centred on X at Y, drawn alone for comparison.
const TBitmap& Heading_Alone(TBitmap& B, const std::string& Text, int32_t X, int32_t Y) {
  // The font has to be set before the text is measured, since the centring depends on Text_Width.
  // The result matches a report's heading only while font, colour, clear brush and the halving of
  // the width are the same in both places.
  Set_Medium_Font(B.Canvas().Font);
  B.Canvas().Font.Colour = Report_Colours::Label;
  B.Canvas().Brush.Style = TBrush_Style::Clear;
  B.Canvas().Text_Out(X - B.Canvas().Text_Width(Text) / 2, Y, Text);
  // Hands back the caller's own bitmap so the call can be nested inside Same_Band; the bitmap must
  // outlive the use of the reference.
  return B;
}

bool Same_Band(const TBitmap& A, const TBitmap& B, int32_t Top, int32_t Bottom) {
  // Compares the full width of A over the rows from Top up to but not including Bottom. Stray
  // pixels beside a heading therefore fail it too. B must be at least as wide as A.
  for (int32_t Y = Top; Y < Bottom; ++Y)
    for (int32_t X = 0; X < A.Width(); ++X)
      if (A.Canvas().Get_Pixel(X, Y) != B.Canvas().Get_Pixel(X, Y)) return false;
  return true;
}

TEST_F(Report_Drawing, TariffColumnHeadingFollowsWhatWasReceived) {
  ASSERT_TRUE(Load_Empire_Pictures());  // the flags
  // One non-zero resource is enough to count as received. Given is non-zero in both cases, so the
  // heading can't be following that instead.
  const TResource_Amounts None{0, 0, 0}, Some{5, 0, 0}, Given{3, 4, 7};
  struct TCase {
    TResource_Amounts Received;
    const char* Heading;
  };
  for (const TCase& Case : {TCase{None, "Tariff Given"}, TCase{Some, "Tariff Received"}}) {
    TBitmap B(200, 160);
    Draw_Tariffs(B.Canvas(), 100, 0, 2, Case.Received, Given);
    TBitmap Alone(200, 160);
    EXPECT_TRUE(Same_Band(B, Heading_Alone(Alone, Case.Heading, 100, 65), 65, 82)) << Case.Heading;
    // Three rows of amounts, no fourth.
    EXPECT_GT(Count_Other_Than(B, TRect{0, 125, 200, 140}, Colours::Black), 0);
    // Amount rows are 20 pixels apart, so with the third at y 125 a fourth would show from y 145.
    EXPECT_EQ(Count_Other_Than(B, TRect{0, 145, 200, 160}, Colours::Black), 0);
    B.Save_To_Png(Shots + "report_tariffs_" + (Case.Received[0] ? "received" : "given") + ".png");
  }
  TBitmap Trade(200, 200);
  // The trade column adds the two amounts 12 and 9 to the three resources. Five rows at the same
  // spacing put the last one at 125 + 2 * 20 = 165.
  Draw_Trade_Amounts(Trade.Canvas(), 100, 0, 2, Given, 12, 9);
  TBitmap Trade_Alone(200, 200);
  EXPECT_TRUE(Same_Band(Trade, Heading_Alone(Trade_Alone, "Trade Amount", 100, 65), 65, 82));
  EXPECT_GT(Count_Other_Than(Trade, TRect{0, 165, 200, 180}, Colours::Black), 0);  // the fifth row
  TBitmap Relations(200, 270);
  Draw_Empire_Relations(Relations.Canvas(), 100, 0, 2, false, 0, 9);
  TBitmap Relations_Alone(200, 270);
  EXPECT_TRUE(Same_Band(Relations, Heading_Alone(Relations_Alone, "Proposed Treaty", 100, 215), 215, 232));
  Relations.Save_To_Png(Shots + "report_relations.png");
}

// The diplomacy hub's treaty page: each treaty line in its class's colour,
// red for war, yellow for the treaties without trade, green for trade, and
// never in the colour its red-green-blue value names read blue-green-red
// (war blue, non-aggression cyan).
TEST_F(Report_Drawing, TheHubDrawsEachTreatyInItsColour) {
  ASSERT_TRUE(Load_Empire_Pictures());
  Empires().Create(3).Set_Race("Corvash");
  Empires().Create(4).Set_Race("Mhorrin");
  Empire_Count = 4;
  struct TCase {
    uint8_t Treaty;
    TColour Colour, Swapped;
  };
  const TCase Cases[] = {{Treaty_War, Colours::Red, Colours::Blue},
                         {Treaty_Non_Aggression, Colours::Yellow, Colours::Cyan},
                         {Treaty_Trade_Alliance, Colours::Lime, Colours::Lime}};
  // Empires 2, 3 and 4 get cases 0, 1 and 2. The checks below undo this with the same offset of 2,
  // so the order in which the hub lists the empires doesn't matter.
  for (uint8_t E = 2; E <= 4; ++E) galaxy_test::Set_Treaty_Both_Ways(1, E, Cases[E - 2].Treaty);
  TDlg_Politics Hub(nullptr);
  ASSERT_EQ(Hub.Get_Known_Empires().Count(), 3);
  const QImage Shot = Hub.grab().toImage();
  EXPECT_TRUE(Shot.save(QString::fromStdString(Shots + "politics_treaty_colours.png")));
  const TBitmap& Page = Hub.Get_Page().Backing();
  for (int32_t I = 1; I <= 3; ++I) {
    const TCase& Case = Cases[Hub.Get_Known_Empires().Get(I) - 2];
    SCOPED_TRACE(Get_Treaty_Name(Case.Treaty));
    // Columns are 128 pixels apart with centres at 80, 208 and 336. The window of 60 pixels to
    // either side ends before the next column's begins, so a neighbour's colour can't be counted
    // here.
    const int32_t Centre = 128 * I - 48;
    // The treaty's short name at y 85 of the page, centred on its column.
    int32_t Right = 0, Wrong = 0;
    for (int32_t Y = 85; Y < 97; ++Y)
      for (int32_t X = Centre - 60; X < Centre + 60; ++X) {
        const TColour Pixel = Page.Canvas().Get_Pixel(X, Y);
        Right += Pixel == Case.Colour;
        // Lime reads the same in either byte order, so the swapped check is skipped for it;
        // otherwise its correct pixels would count as wrong.
        Wrong += Pixel == Case.Swapped && Case.Swapped != Case.Colour;
      }
    // Looks for a handful of pixels in the exact colour and not a full count, because the number
    // depends on the font and on smoothed letter edges.
    EXPECT_GT(Right, 10);
    EXPECT_EQ(Wrong, 0);
    EXPECT_EQ(Treaty_Canvas_Colour(Case.Treaty), Case.Colour);
  }
}

TEST_F(Report_Drawing, QueueSummaryShowsFacilitiesOnlyForAColonyAndNothingWhenDisabled) {
  TStatus_Object Ship;
  const uint16_t Ship_Id = Space_Object_List().Add_Object(Ship);
  TStatus_Object Colony;
  Colony.Colonized = true;
  // The ship and the colony differ in Colonized alone, so a difference in the facilities line can
  // come from nothing else.
  const uint16_t Colony_Id = Space_Object_List().Add_Object(Colony);
  const TRect R{0, 0, 300, 62};
  const TRect Facilities_Line{40, 34, 160, 43};  // below the cargo line's descenders
  TBitmap Of_Ship(300, 62), Of_Colony(300, 62), Disabled(300, 62);
  Draw_Queue_Summary(Of_Ship.Canvas(), R, Ship_Id, true);
  Draw_Queue_Summary(Of_Colony.Canvas(), R, Colony_Id, true);
  Draw_Queue_Summary(Disabled.Canvas(), R, Ship_Id, false);
  EXPECT_EQ(Count_Other_Than(Of_Ship, Facilities_Line, Colours::Black), 0);
  EXPECT_GT(Count_Other_Than(Of_Colony, Facilities_Line, Colours::Black), 0);
  EXPECT_GT(Count_Other_Than(Of_Ship, TRect{40, 16, 299, 29}, Colours::Black), 0);  // cargo space
  // Disabled: the grey left, top and right lines and nothing else.
  const int32_t Frame = 62 + 299 + 61;
  EXPECT_EQ(Count_Of(Disabled, TRect{0, 0, 300, 62}, Report_Colours::Disabled_Frame), Frame);
  EXPECT_EQ(Count_Other_Than(Disabled, TRect{1, 1, 299, 62}, Colours::Black), 0);
  EXPECT_EQ(Disabled.Canvas().Get_Pixel(150, 61), Colours::Black);  // no bottom edge
  Of_Colony.Save_To_Png(Shots + "report_queue_summary.png");
  TBitmap Multi(300, 62), Multi_Off(300, 62);
  Draw_Multi_Add_Summary(Multi.Canvas(), R, 4, true);
  Draw_Multi_Add_Summary(Multi_Off.Canvas(), R, 4, false);
  EXPECT_GT(Count_Other_Than(Multi, TRect{1, 1, 299, 62}, Colours::Black), 0);
  EXPECT_EQ(Count_Other_Than(Multi_Off, TRect{1, 1, 299, 62}, Colours::Black), 0);
}

TEST_F(Report_Drawing, ShipInTheQueueSummaryDrawsItsEmpiresHull) {
  // Recording has to be on before the summary is drawn, or Drawn_At has nothing to find.
  Record_Pictures();
  const int32_t Hull = First_Of(Vehicle_Sizes, Vehicle_Size_Count(),
                                [](const TVehicle_Size& S) { return S.Vehicle_Type == Vehicle_Type_Ship; });
  ASSERT_GT(Hull, 0);
  TShip Ship;
  Ship.Set_Owner(2);
  // The design is made for empire 2, the ship's owner, with an empty component list, as the hull
  // size is what decides the picture.
  Ship.Set_Design(Design(2, "Lancer", static_cast<uint16_t>(Hull), {}));
  const uint16_t Id = Space_Object_List().Add_Object(Ship);
  TBitmap B(300, 62);
  Draw_Queue_Summary(B.Canvas(), TRect{0, 0, 300, 62}, Id, true);
  const TDrawn_Picture* Hull_Picture = Drawn_At("hull", 1, 1);
  ASSERT_NE(Hull_Picture, nullptr);
  // The picture number must equal the number of the vehicle size, and the lookup at 1, 1 places it
  // just inside the summary's top left corner.
  EXPECT_EQ(Hull_Picture->Picture, Hull);
}

// --- rule-item reports -------------------------------------------------------------------

// Draws the report of every item of every kind at the report width in
// both modes; Check sees each (kind, item, drawn y, measured y, measured
// picture untouched).
struct TReport_Kind {
  // Count is also the highest item number, since items run from 1. Draw brings the routines to one
  // signature and returns the y at which the report ends.
  const char* Name;
  int32_t Count;
  std::function<int32_t(TCanvas&, const TRect&, int32_t Item, int32_t Mode)> Draw;
};

std::vector<TReport_Kind> Report_Kinds() {
  // The lambdas fix the extra arguments: components are drawn without a mount, and tech areas with
  // the lists of what the next level brings. Counts are read when this is called, so items added
  // later are not covered.
  return {
      {"component", Ship_Component_Count(),
       [](TCanvas& C, const TRect& R, int32_t I, int32_t M) { return Draw_Component_Report(C, R, I, M, 0); }},
      {"facility", Facility_Type_Count(),
       [](TCanvas& C, const TRect& R, int32_t I, int32_t M) { return Draw_Facility_Report(C, R, I, M); }},
      {"hull", Vehicle_Size_Count(),
       [](TCanvas& C, const TRect& R, int32_t I, int32_t M) { return Draw_Vehicle_Size_Report(C, R, I, M); }},
      {"tech area", Tech_Area_Count(),
       [](TCanvas& C, const TRect& R, int32_t I, int32_t M) { return Draw_Tech_Area_Report(C, R, I, M, true); }},
      {"intelligence project", Intel_Project_Count(),
       [](TCanvas& C, const TRect& R, int32_t I, int32_t M) { return Draw_Intel_Project_Report(C, R, I, M); }},
      {"treaty", 11,
       [](TCanvas& C, const TRect& R, int32_t I, int32_t M) { return Draw_Treaty_Report(C, R, I, M); }},
      {"formation", Formations.Count(),
       [](TCanvas& C, const TRect& R, int32_t I, int32_t M) { return Draw_Formation_Report(C, R, I, M); }},
      {"weapon mount", Component_Enhancement_Count(),
       [](TCanvas& C, const TRect& R, int32_t I, int32_t M) { return Draw_Weapon_Mount_Report(C, R, I, M); }},
  };
}

std::string File_Word(std::string Name) {
  // Name is taken by value, so the caller's text stays as it is; "tech area" becomes "tech_area"
  // for the file name.
  std::replace(Name.begin(), Name.end(), ' ', '_');
  return Name;
}

TEST_F(Report_Drawing, MeasuringDrawsNothingAndNeverComesOutShorter) {
  const TRect R{0, 0, Report_Width, 900};
  for (const TReport_Kind& Kind : Report_Kinds()) {
    ASSERT_GT(Kind.Count, 0) << Kind.Name;
    for (int32_t Item = 1; Item <= Kind.Count; ++Item) {
      TBitmap Drawn(Report_Width, 900), Measured(Report_Width, 900), Blank(Report_Width, 900);
      // Grey instead of the default black, so that black text, lines or fills drawn while
      // measuring would show up in the comparison too.
      Fill(Measured, Colours::Grey);
      Fill(Blank, Colours::Grey);
      Drawn.Canvas().Brush.Style = TBrush_Style::Clear;  // as the report windows leave it
      const int32_t Drawn_Y = Kind.Draw(Drawn.Canvas(), R, Item, Report_Mode_Draw);
      const int32_t Measured_Y = Kind.Draw(Measured.Canvas(), R, Item, Report_Mode_Measure);
      // Measuring may ask for more room than drawing uses but not for less, or a window sized from
      // it would cut off the report's end.
      EXPECT_GE(Measured_Y, Drawn_Y) << Kind.Name << " " << Item;
      EXPECT_TRUE(Same_Pixels(Measured, Blank)) << Kind.Name << " " << Item << " drew while measuring";
      // Saves the first item of a kind and also the components of weapon type 2. Wrapping one side
      // in std::string makes this a comparison of text, not of pointers.
      if (Item == 1 || (Kind.Name == std::string("component") && Ship_Components[Item].Weapon_Type == 2))
        Drawn.Save_To_Png(Shots + "report_" + File_Word(Kind.Name) + "_" + std::to_string(Item) + ".png");
    }
  }
}

// The y of the component report's Cost row: what the report returns less
// the rows below it (a non-weapon: 60 + 51 and the ability lines).
int32_t Cost_Row_Of(int32_t Component, const TRect& R) {
  TBitmap B(R.Right, R.Bottom);
  const int32_t Y = Draw_Component_Report(B.Canvas(), R, Component, Report_Mode_Draw, 0);
  TBitmap A(R.Right, R.Bottom);
  // Draws the ability lines alone from y 0 at the width the report gives them, so the returned y
  // is their height. It goes to a second bitmap and uses mount 0, as in the report above; a weapon
  // or a mount would add rows the 111 doesn't include.
  const int32_t Abilities =
      Draw_Component_Abilities(A.Canvas(), Bounds(R.Left + 4, 0, R.Width() - 8, 900), Component, 0, true, 0);
  return Y - 111 - Abilities;
}

TEST_F(Report_Drawing, ComponentRowsStartBelowThePictureOrBelowALongDescription) {
  const int32_t Part = First_Of(Ship_Components, Ship_Component_Count(),
                                [](const TShip_Component& C) { return C.Weapon_Type == 0; });
  ASSERT_GT(Part, 0);
  TShip_Component& C = Ship_Components[Part];
  const TRect R{10, 20, 10 + Report_Width, 920};
  C.Name = "Hull Plate";
  C.Description = "Short.";
  // With short text the rows start at a fixed 132 below the top: 20 + 132 = 152. The rectangle
  // starts at 10, 20 and not at 0, 0, so a routine that forgets the offset fails.
  EXPECT_EQ(Cost_Row_Of(Part, R), R.Top + 132);
  C.Name = "A Very Long Component Name That Wraps Over Several Lines";
  // Mixes long runs without spaces and ordinary words, so the expected height covers both kinds of
  // line breaking.
  C.Description = std::string(60, 'x') + " " + std::string(40, 'y');
  for (int32_t K = 0; K < 12; ++K) C.Description += " a longer description of the part that goes on";
  TBitmap B(400, 400);
  Set_Button_Font(B.Canvas().Font);
  // The text column is 298 - 136 = 162 pixels wide. Name and description are wrapped in different
  // fonts, so the font must be set before each measurement, and the height limits of 70 and 200
  // are part of the expected result.
  const int32_t Name_H = Draw_Wrapped_Text(B.Canvas(), C.Name, Bounds(R.Left + 132, R.Top, R.Right - R.Left - 136, 70));
  Set_Small_Font(B.Canvas().Font);
  const int32_t Desc_H =
      Draw_Wrapped_Text(B.Canvas(), C.Description, Bounds(R.Left + 132, 0, R.Right - R.Left - 136, 200));
  EXPECT_EQ(Cost_Row_Of(Part, R), R.Top + Name_H + 2 + Desc_H + 4);
  EXPECT_GT(Cost_Row_Of(Part, R), R.Top + 132);
}

// A mount of the test's own that admits every component of the weapon type
// (0: non-weapons).
uint8_t Add_Open_Mount(const std::string& Name, uint8_t Weapon_Type = 0) {
  auto Mount = std::make_unique<TComponent_Enhancement>();
  // Mounts are numbered from 1, so the count plus one is the next free number. It is stored in a
  // byte, which limits the list to 255 entries.
  const int32_t Number = Component_Enhancement_Count() + 1;
  Mount->Id = static_cast<uint8_t>(Number);
  Mount->Long_Name = Name;
  Mount->Short_Name = "T";
  Mount->Code = "TST";
  Mount->Vehicle_Types = "";
  Mount->Weapon_Type_Requirement = Weapon_Type;
  // The list takes ownership of the mount; afterwards it is reached through its number.
  Component_Enhancements.Put_Last(Number, std::move(Mount));
  return static_cast<uint8_t>(Number);
}

TEST_F(Report_Drawing, MountRowsAndSeekerRows) {
  const uint8_t Mount = Add_Open_Mount("Test Mount");
  const uint8_t Weapon_Mount = Add_Open_Mount("Gun Mount", 1);
  const auto Find = [](int32_t Type) {
    return First_Of(Ship_Components, Ship_Component_Count(),
                    [Type](const TShip_Component& C) { return C.Weapon_Type == Type; });
  };
  const int32_t Part = Find(0), Direct = Find(1), Seeker = Find(2);
  // The product is zero as soon as one of the numbers is zero, so a single check covers the three
  // searches.
  ASSERT_GT(Part * Direct * Seeker, 0);
  // If the component didn't admit the mount, the heights and pixels below would say nothing about
  // mounted parts.
  ASSERT_TRUE(Ship_Components[Part].Can_Have_Enhancement(Mount));
  ASSERT_TRUE(Ship_Components[Direct].Can_Have_Enhancement(Weapon_Mount));
  // A one-word name, no description and no abilities bring the variable parts to known sizes: the
  // rows start at 132 and the ability section is the single 19-pixel "None" line.
  for (const int32_t N : {Part, Direct, Seeker}) {
    Ship_Components[N].Name = "Part";
    Ship_Components[N].Description = "";
    Ship_Components[N].Abilities.Clear();
  }
  const TRect R{0, 0, Report_Width, 900};
  const auto Bottom = [&R](int32_t N, uint8_t With) {
    TBitmap B(Report_Width, 900);
    return Draw_Component_Report(B.Canvas(), R, N, Report_Mode_Draw, With);
  };
  // Rows from 132: the "Mount Used" row only for the non-weapon.
  EXPECT_EQ(Bottom(Part, 0), 132 + 60 + 51 + 19);
  EXPECT_EQ(Bottom(Part, Mount), 132 + 75 + 51 + 19);
  EXPECT_EQ(Bottom(Direct, 0), 132 + 60 + 67 + 58 + 51 + 19);
  // A weapon's mount is named on a line that is there anyway, so its report doesn't grow.
  EXPECT_EQ(Bottom(Direct, Weapon_Mount), Bottom(Direct, 0));
  EXPECT_EQ(Bottom(Seeker, 0), 132 + 60 + 82 + 58 + 51 + 19);
  // The weapon names the mount beside "Damage At Range" (at 132 + 60 + 67 + 15).
  TBitmap Plain(Report_Width, 900), Mounted(Report_Width, 900);
  Draw_Component_Report(Plain.Canvas(), R, Direct, Report_Mode_Draw, 0);
  Draw_Component_Report(Mounted.Canvas(), R, Direct, Report_Mode_Draw, Weapon_Mount);
  const TRect Beside{130, 132 + 60 + 67 + 15, Report_Width, 132 + 60 + 67 + 30};
  EXPECT_EQ(Count_Other_Than(Plain, Beside, Colours::Black), 0);
  EXPECT_GT(Count_Other_Than(Mounted, Beside, Colours::Black), 0);
  // The seeker's range table sits 15 pixels lower: its first line.
  TBitmap Seeking(Report_Width, 900);
  Draw_Component_Report(Seeking.Canvas(), R, Seeker, Report_Mode_Draw, 0);
  // The same line of the table is at y 308 for the seeker and 293 for the direct weapon, 34 below
  // the end of their weapon rows.
  EXPECT_EQ(Seeking.Canvas().Get_Pixel(14 + 100, 132 + 60 + 82 + 34), Report_Colours::Frame);
  EXPECT_EQ(Plain.Canvas().Get_Pixel(14 + 100, 132 + 60 + 67 + 34), Report_Colours::Frame);
  Mounted.Save_To_Png(Shots + "report_component_weapon_mounted.png");
  Seeking.Save_To_Png(Shots + "report_component_seeker.png");
}

TEST_F(Report_Drawing, NoneForNoAbilitiesAndNoExpectedResults) {
  TAbilities_Inherent Empty;
  TBitmap Drawn(Report_Width, 100), Measured(Report_Width, 100);
  EXPECT_EQ(Draw_Abilities(Drawn.Canvas(), TRect{0, 0, Report_Width, 100}, &Empty, true, Report_Mode_Draw), 19);
  EXPECT_EQ(Draw_Abilities(Measured.Canvas(), TRect{0, 0, Report_Width, 100}, &Empty, true, Report_Mode_Measure), 19);
  EXPECT_GT(Count_Other_Than(Drawn, TRect{15, 0, 100, 19}, Colours::Black), 0);
  EXPECT_EQ(Count_Other_Than(Measured, TRect{0, 0, Report_Width, 100}, Colours::Black), 0);
  // With the flag off an empty list takes no space, and a null list takes none even with the flag
  // on. "None" is thus reserved for an object that has an ability list with nothing in it.
  EXPECT_EQ(Draw_Abilities(Drawn.Canvas(), TRect{0, 0, Report_Width, 100}, &Empty, false, Report_Mode_Draw), 0);
  EXPECT_EQ(Draw_Abilities(Drawn.Canvas(), TRect{0, 0, Report_Width, 100}, nullptr, true, Report_Mode_Draw), 0);
  // A tech area whose next level brings nothing: the lists below the
  // heading hold only "None".
  int32_t Quiet_Area = 0;
  // Stops at the first area whose six lists are empty for empire 1. The vectors are created anew
  // in each round, so unlocks of one area can't be mistaken for those of the next.
  for (int32_t A = 1; A <= Tech_Area_Count() && Quiet_Area == 0; ++A) {
    std::vector<std::string> L1, L2, L3, L4, L5, L6;
    Empires()[1]->Research->List_Next_Level_Unlocks(A, L1, L2, L3, L4, L5, L6);
    if (L1.empty() && L2.empty() && L3.empty() && L4.empty() && L5.empty() && L6.empty()) Quiet_Area = A;
  }
  ASSERT_GT(Quiet_Area, 0);
  const TRect R{0, 0, Report_Width, 600};
  TBitmap B(Report_Width, 600);
  const int32_t Plain = Draw_Tech_Area_Report(B.Canvas(), R, Quiet_Area, Report_Mode_Draw, false);
  TBitmap With(Report_Width, 600);
  // Turning the lists on adds 32 pixels for the heading block and one 15-pixel line, and the check
  // below finds the "None" text in exactly that line.
  EXPECT_EQ(Draw_Tech_Area_Report(With.Canvas(), R, Quiet_Area, Report_Mode_Draw, true), Plain + 32 + 15);
  EXPECT_GT(Count_Other_Than(With, TRect{8, Plain + 32, 60, Plain + 47}, Colours::Black), 0);
}

TEST_F(Report_Drawing, FormationGridOfFourteenPixelCells) {
  ASSERT_GT(Formations.Count(), 0);
  const TRect R{0, 0, 278, 400};
  TBitmap B(278, 400);
  const int32_t Y = Draw_Formation_Report(B.Canvas(), R, 1, Report_Mode_Draw);
  TBitmap M(278, 400);
  // Takes the 80 above the grid and 270 for the grid with its gap (19 * 14 = 266, plus 4) off the
  // measured end, leaving the description's height. The drawn report may come out shorter, not
  // longer.
  const int32_t Desc_H = Draw_Formation_Report(M.Canvas(), R, 1, Report_Mode_Measure) - 80 - 270;
  EXPECT_GE(Desc_H, Y - 80 - 270);
  // Lines every 14 pixels from (4, 80): 19 cells, 266 pixels.
  for (int32_t J = 0; J <= 19; ++J) EXPECT_EQ(B.Canvas().Get_Pixel(4 + 14 * J, 80 + 7 + 14 * 9), Report_Colours::Formation_Grid) << J;
  EXPECT_EQ(B.Canvas().Get_Pixel(4 + 19 * 14 + 2, 80 + 3), Colours::Black);
  B.Save_To_Png(Shots + "report_formation_278.png");
}

TEST_F(Report_Drawing, NeutralMountShowsOnlyCodeWeaponTypeAndItsLimits) {
  const uint8_t Mount = Add_Open_Mount("Plain Mount");
  const TRect R{0, 0, Report_Width, 600};
  TBitmap B(Report_Width, 600);
  // The end of the report with neutral settings is the base for the next checks. They draw over
  // the same bitmap, which is fine because they look only at the returned y.
  const int32_t Plain = Draw_Weapon_Mount_Report(B.Canvas(), R, Mount, Report_Mode_Draw);
  TComponent_Enhancement& M = Component_Enhancements[Mount];
  M.Vehicle_Size_Minimum = 200;
  EXPECT_EQ(Draw_Weapon_Mount_Report(B.Canvas(), R, Mount, Report_Mode_Draw), Plain + 15);
  M.Cost_Percent = 150;
  M.Range_Modifier = 2;
  // The size limit is still set, so cost and range bring the number of extra rows to three: 3 * 15
  // = 45.
  EXPECT_EQ(Draw_Weapon_Mount_Report(B.Canvas(), R, Mount, Report_Mode_Draw), Plain + 45);
  // Name, description and two rows: Code and Weapon Type.
  M.Vehicle_Size_Minimum = 0;
  M.Cost_Percent = 100;
  M.Range_Modifier = 0;
  TBitmap C(Report_Width, 600);
  const int32_t Y = Draw_Weapon_Mount_Report(C.Canvas(), R, Mount, Report_Mode_Draw);
  // The two rows are located from the end upward, so the height of the name and description above
  // them doesn't matter.
  EXPECT_GT(Count_Other_Than(C, TRect{4, Y - 30, 100, Y - 15}, Colours::Black), 0);
  EXPECT_GT(Count_Other_Than(C, TRect{4, Y - 15, 100, Y}, Colours::Black), 0);
  EXPECT_EQ(Count_Other_Than(C, TRect{0, Y, Report_Width, 600}, Colours::Black), 0);
}

TEST_F(Report_Drawing, EventLogEntriesDrawTheirReportsThroughTheHook) {
  const std::pair<uint8_t, uint16_t> Entries[] = {{29, 1}, {30, 1}, {31, 1}, {37, 1}};
  for (const auto& [Category, Subject] : Entries) {
    TLog_Entry Entry;
    Entry.Player = 1;
    Entry.Category = Category;
    Entry.Subject_Id = Subject;
    TBitmap Installed(Report_Width, 400), Headless(Report_Width, 400);
    Entry.Draw_Report(&Installed.Canvas(), 0, 0, Report_Width, 400);
    // More than 100 pixels asks for a real report and not just a stray line or a single short
    // word.
    EXPECT_GT(Count_Other_Than(Installed, TRect{0, 0, Report_Width, 400}, Colours::Black), 100) << int(Category);
    // Must be declared before the reset. It puts the hooks back at the end of each round, without
    // which the next entry's first drawing would stay empty.
    TScoped_Interface_Hooks Saved;
    Reset_Interface_Hooks();
    Entry.Draw_Report(&Headless.Canvas(), 0, 0, Report_Width, 400);
    // With the hooks reset, the entry must leave the canvas untouched and return normally, so the
    // log can be used without an interface.
    EXPECT_EQ(Count_Other_Than(Headless, TRect{0, 0, Report_Width, 400}, Colours::Black), 0) << int(Category);
  }
}

}  // namespace
}  // namespace report_test
