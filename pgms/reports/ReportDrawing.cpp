/*
 * Paints the pieces that several reports share: rows of status icons, resource figures, segment
 * bars, relation columns and queue summaries. The status functions feed their checks in a fixed
 * order to a TStatus_Row, which places the icons that apply and yields the width they return. The
 * relation columns begin with a common head and stop there if the empire does not exist. The two
 * summaries are composed on a bitmap of their own and then copied to the target. Font, brush and
 * pen settings made on a caller's canvas are not restored.
 */
#include "reports/ReportDrawing.h"

#include <cmath>
#include <vector>

#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "interface/EllipsisText.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/ReportOverlay.h"

namespace {

// Cargo kinds as TCargo::Get_Amount_Of_Kind takes them.
enum : int32_t {
  Cargo_Population = 1,
  Cargo_Troops = 2,
  Cargo_Fighters = 3,
  Cargo_Mines = 4,
  Cargo_Satellites = 5,
  Cargo_Drones = 6,
  Cargo_Platforms = 7,
};

// Lays out the icons that apply, one after another, and counts them all.
class TStatus_Row {
public:
  // X and Y are the place of the first icon. A Per_Row of 0 puts the icons on a single line
  // without limit; a positive one wraps them onto a second row.
  TStatus_Row(TCanvas& Canvas, int32_t X, int32_t Y, bool Transparent, bool Leftward, int32_t Per_Row, bool Upward)
      : Canvas(Canvas), X(X), Y(Y), Transparent(Transparent), Leftward(Leftward), Per_Row(Per_Row), Upward(Upward) {}

  // Icon 0 is a check that did not apply.
  void Add(int32_t Icon) {
    if (Icon == 0) return;
    // The count rises before the limit is tested, so icons that find no room are still part of
    // Width.
    const int32_t K = Count++;
    // Two rows are the most: with Per_Row 6, the icons with K 0 to 11 are drawn and the thirteenth
    // is skipped.
    if (Per_Row > 0 && K >= 2 * Per_Row) return;
    // With Per_Row 6, K 7 gives column 1 and row 1: from X 4, Y 114, going right and down, the
    // icon lands at 24, 134.
    const int32_t Column = Per_Row > 0 ? K % Per_Row : K;
    const int32_t Row = Per_Row > 0 ? K / Per_Row : 0;
    const int32_t Icon_X = Leftward ? X - 20 * Column : X + 20 * Column;
    const int32_t Icon_Y = Upward ? Y - 20 * Row : Y + 20 * Row;
    Draw_Status_Icon(Canvas, Icon, Icon_X, Icon_Y, Transparent);
  }
  // Measures the icons as if they stood on one line: 8 of them give 160 even when they are wrapped
  // onto two rows.
  int32_t Width() const { return 20 * Count; }

private:
  TCanvas& Canvas;
  int32_t X, Y;
  bool Transparent, Leftward;
  int32_t Per_Row;
  bool Upward;
  int32_t Count = 0;
};

// The cargo icons in the order both rows check them, population last.
void Add_Cargo_Icons(TStatus_Row& Row, TCargo* Cargo) {
  if (!Cargo) return;
  // The order of the table is the order on screen and does not follow the kind numbers; platforms
  // come before drones.
  static const int32_t Checks[][2] = {{Cargo_Troops, 26},     {Cargo_Fighters, 19},  {Cargo_Mines, 21},
                                      {Cargo_Satellites, 20}, {Cargo_Platforms, 27}, {Cargo_Drones, 38},
                                      {Cargo_Population, 23}};
  for (const auto& [Kind, Icon] : Checks) Row.Add(Cargo->Get_Amount_Of_Kind(Kind) > 0 ? Icon : 0);
}

// An object with an empty queue counts as having nothing queued, the same as one without a queue.
bool Has_Queued_Items(TSpace_Object& Object) {
  if (!Object.Has_Construction_Queue()) return false;
  const TConstruction_Queue* Queue = Object.Get_Construction_Queue();
  return Queue && Queue->Get_Count() > 0;
}

void Text_Centred(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text) {
  // Half the width is rounded down: a text 15 wide centred on 100 starts at 93.
  Canvas.Text_Out(X - Canvas.Text_Width(Text) / 2, Y, Text);
}

void Medium_Label(TCanvas& Canvas) {
  Set_Medium_Font(Canvas.Font);
  Canvas.Font.Colour = Report_Colours::Label;
}

// Flag and the two names shared by the three relation columns.
TEmpire* Draw_Relations_Head(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t Empire_Number) {
  // The null result tells the callers to stop before they draw labels for an empire that does not
  // exist.
  TEmpire* Empire = Empires()[Empire_Number];
  if (!Empire) return nullptr;
  // A clear brush lets the texts be drawn without a filled background behind them.
  Canvas.Brush.Style = TBrush_Style::Clear;
  Empire->Draw_Flag(&Canvas, X - 13, Y, true);
  Set_Small_Font(Canvas.Font);
  // A name too long for its column ends in "..." within it; the column's
  // hint reads it whole.
  Text_Centred(Canvas, X, Y + 20, Ellipsis_Text(Canvas, Empire->Get_Emperor_Name(), Relations_Name_Room));
  Text_Centred(Canvas, X, Y + 35, Ellipsis_Text(Canvas, Empire->Get_Name(), Relations_Name_Room));
  return Empire;
}

// Rows 20 pixels apart from Y: each number with its kind's icon 2 pixels
// after it, centred together on X.
void Draw_Amount_Rows(TCanvas& Canvas, int32_t X, int32_t Y, const std::vector<std::pair<int32_t, int32_t>>& Rows) {
  Set_Medium_Font(Canvas.Font);
  for (const auto& [Kind, Amount] : Rows) {
    const std::string Text = std::to_string(Amount);
    const int32_t W = Canvas.Text_Width(Text);
    // The 16 covers the gap of 2 and 14 pixels for the icon. A number 24 wide centred on 100
    // starts at 80, and its icon at 106.
    const int32_t Left = X - (W + 16) / 2;
    Canvas.Font.Colour = Resource_Colour(Kind);
    Canvas.Text_Out(Left, Y, Text);
    Draw_Kind_Icon(Canvas, Kind, Left + W + 2, Y);
    Y += 20;
  }
}

// Black, with the frame's left, top and right edges.
void Draw_Summary_Frame(TCanvas& C, int32_t W, int32_t H, bool Enabled) {
  C.Brush.Style = TBrush_Style::Solid;
  C.Brush.Colour = Colours::Black;
  C.Fill_Rect(TRect{0, 0, W, H});
  C.Pen.Style = TPen_Style::Solid;
  C.Pen.Width = 1;
  C.Pen.Colour = Enabled ? Report_Colours::Frame : Report_Colours::Disabled_Frame;
  // One continuous line runs up the left side, along the top and down the right. H is one pixel
  // below the bitmap, so the sides reach its foot, and the bottom stays open.
  C.Move_To(0, H);
  C.Line_To(0, 0);
  C.Line_To(W - 1, 0);
  C.Line_To(W - 1, H);
  // The fill needed a solid brush; the texts that the callers add next need a clear one.
  C.Brush.Style = TBrush_Style::Clear;
}

}  // namespace

// Kinds 1 to 3 are the resources; other kinds, such as the research and intelligence points of
// Draw_Trade_Amounts, come out white.
TColour Resource_Colour(int32_t Kind) {
  switch (Kind) {
    case 1: return Report_Colours::Minerals;
    case 2: return Report_Colours::Organics;
    case 3: return Report_Colours::Radioactives;
    default: return Colours::White;
  }
}

void Draw_Resource_Texts(TCanvas& Canvas, const std::string& Minerals, const std::string& Organics,
                         const std::string& Radioactives, int32_t Y, int32_t X, int32_t Step, bool Icons) {
  const std::string* Texts[3] = {&Minerals, &Organics, &Radioactives};
  for (int32_t Kind = 1; Kind <= 3; ++Kind) {
    const std::string& Text = *Texts[Kind - 1];
    Canvas.Font.Colour = Resource_Colour(Kind);
    // X is the right edge of the number and the left edge of its icon: a text 20 wide at X 170
    // starts at 150. X then moves on by Step for the next resource.
    Canvas.Text_Out(X - Canvas.Text_Width(Text), Y, Text);
    if (Icons) Draw_Kind_Icon(Canvas, Kind, X, Y);
    X += Step;
  }
}

void Draw_Resource_Amounts(TCanvas& Canvas, const TResource_Amounts& Amounts, int32_t Y, int32_t X, int32_t Step,
                           bool Tonnage, bool Icons) {
  const auto Text = [Tonnage](int32_t N) { return Tonnage ? Format_Tonnage(N) : std::to_string(N); };
  Draw_Resource_Texts(Canvas, Text(Amounts[0]), Text(Amounts[1]), Text(Amounts[2]), Y, X, Step, Icons);
}

// Adding 0.999 before cutting off the fraction rounds up, except for a very small remainder. 9999
// stays as it is, 12000 gives "12kT" and 12345 gives 13.344, so "13kT". Millions take over above
// 99999999: 100000000 gives "100mT". Negative numbers are printed unchanged.
std::string Format_Tonnage(int32_t N) {
  if (N > 99999999) return std::to_string(static_cast<int64_t>(std::trunc(N / 1000000.0 + 0.999))) + "mT";
  if (N > 9999) return std::to_string(static_cast<int64_t>(std::trunc(N / 1000.0 + 0.999))) + "kT";
  return std::to_string(N);
}

// The order of the Add calls is the order of the icons, so a new check put in the middle moves
// those behind it.
int32_t Draw_Vehicle_Status_Icons(TCanvas& Canvas, TSpace_Object& Object, int32_t X, int32_t Y, bool Transparent,
                                  bool Leftward, int32_t Per_Row, bool Upward) {
  TStatus_Row Row(Canvas, X, Y, Transparent, Leftward, Per_Row, Upward);
  // One place serves both supply states; being out of supply outranks being low.
  Row.Add(Object.Is_Out_Of_Supply() ? 6 : Object.Is_Low_On_Supply() ? 5 : 0);
  const bool Damaged = Object.Get_Damaged_Component_Count() > 0;
  Row.Add(Damaged ? 34 : 0);
  bool Repairable = false;
  const uint8_t System_Number = Object.System;
  // The repair capacity is looked up just for a damaged object whose system number lies in the
  // list; elsewhere the repair icon stays away.
  if (Damaged && System_Number >= 1 && System_Number <= System_List().Count())
    if (TSystem* System = System_List().Get_System(System_Number))
      Repairable = Get_Repair_Capacity_At(*System, Object.Get_Owner(), Object.Sector) > 0;
  Row.Add(Repairable ? 17 : 0);
  TOrders_List* Orders = Object.Get_Orders();
  Row.Add(Orders && Orders->Is_Sentry() ? 4 : 0);
  Row.Add(Object.Is_Cloaked() ? 10 : 0);
  const TAbilities_Base* Abilities = Object.Get_Abilities();
  // A space yard and component repair share one place, and the yard wins.
  Row.Add(Object.Has_Space_Yard() ? 1 : Abilities && Abilities->Get_Component_Repair() > 0 ? 12 : 0);
  Row.Add(Orders && Orders->Repeat ? 3 : 0);
  Row.Add(Object.Get_Minister_Control() ? 11 : 0);
  Row.Add(Object.Is_Mothballed() ? 7 : 0);
  Row.Add(Has_Queued_Items(Object) ? 13 : 0);
  Add_Cargo_Icons(Row, Object.Get_Cargo());
  Row.Add(Object.Is_Active_Remote_Miner() ? 37 : 0);
  return Row.Width();
}

// Without Details the ancient ruins are the one thing shown, and the function returns before it
// reads anything about the colony. Draw_Page_1 of the planet report passes true just for an own
// colony.
int32_t Draw_Planet_Status_Icons(TCanvas& Canvas, TSpace_Object& Planet, int32_t X, int32_t Y, bool Transparent,
                                 bool Leftward, bool Details, int32_t Per_Row, bool Upward) {
  TStatus_Row Row(Canvas, X, Y, Transparent, Leftward, Per_Row, Upward);
  const TAbilities_Base* Abilities = Planet.Get_Abilities();
  const bool Ruins =
      Abilities && (Abilities->Get_Ancient_Ruins() > 0 || Abilities->Get_Ancient_Ruins_Unique() > 0);
  if (!Details) {
    Row.Add(Ruins ? 16 : 0);
    return Row.Width();
  }
  Row.Add(Planet.Is_Cloaked() ? 10 : 0);
  Row.Add(Planet.Has_Space_Yard() ? 1 : 0);
  Row.Add(Planet.Get_Minister_Control() ? 11 : 0);
  Row.Add(Has_Queued_Items(Planet) ? 13 : 0);
  Row.Add(Ruins ? 16 : 0);
  Row.Add(Planet.Is_Domed() ? 18 : 0);
  // Colony stays null for a planet that is not colonized, and the repair and spaceport checks
  // below depend on that.
  TPlanet_Owner* Colony = Planet.Is_Colonized() ? Planet.Get_Planet_Owner() : nullptr;
  // As with vehicles, repair gets its icon just where there is no space yard, but here it is the
  // colony's own abilities that are asked.
  Row.Add(!Planet.Has_Space_Yard() && Colony && Colony->Abilities && Colony->Abilities->Get_Component_Repair() > 0
              ? 12
              : 0);
  Add_Cargo_Icons(Row, Planet.Get_Cargo());
  // Two things must hold for this icon: the owner's race needs spaceports, and the colony has no
  // access to one. An owner without race traits never gets it.
  bool Needs_Port = false;
  if (Colony)
    if (const TEmpire* Owner = Empires()[Colony->Owner])
      Needs_Port = Owner->Race_Traits && Owner->Race_Traits->Needs_Spaceports() && !Colony->Has_Spaceport_Access();
  Row.Add(Needs_Port ? 31 : 0);
  return Row.Width();
}

// A missing empire, fleet list or fleet leaves the row empty, and the width returned is 0.
int32_t Draw_Fleet_Status_Icons(TCanvas& Canvas, uint8_t Player, int32_t Fleet_Number, int32_t X, int32_t Y,
                                bool Transparent, bool Leftward, int32_t Per_Row, bool Upward) {
  TStatus_Row Row(Canvas, X, Y, Transparent, Leftward, Per_Row, Upward);
  const TEmpire* Empire = Empires()[Player];
  const TFleet* Fleet = Empire && Empire->Fleets ? Empire->Fleets->Get_Fleet(Fleet_Number) : nullptr;
  if (Fleet) {
    Row.Add(Fleet->Minister_Control ? 11 : 0);
    Row.Add(Fleet->Is_Any_Cloaked() ? 10 : 0);
  }
  return Row.Width();
}

// A cell takes 4 pixels, 3 filled and 1 as a gap. Ten cells make a frame 43 wide whose last cell
// covers X + 38 to X + 40. Filled may exceed Cells, which fills the whole bar; 0 or less leaves it
// empty.
void Draw_Segment_Bar(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Filled, int32_t Cells, TColour Fill,
                      TColour Empty) {
  Canvas.Pen.Style = TPen_Style::Solid;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Colour = Report_Colours::Frame;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Rectangle(X, Y, X + 4 * Cells + 3, Y + 13);
  // The frame was drawn with a clear brush to leave its inside alone; the cells need a solid one.
  Canvas.Brush.Style = TBrush_Style::Solid;
  for (int32_t I = 0; I < Cells; ++I) {
    Canvas.Brush.Colour = I < Filled ? Fill : Empty;
    Canvas.Fill_Rect(Bounds(X + 4 * I + 2, Y + 2, 3, 9));
  }
}

// Swaps the lowest and third bytes, as the canvas has red and blue the other way round: 0x112233
// becomes 0x332211.
TColour Treaty_Canvas_Colour(int32_t Kind) {
  const uint32_t Rgb = Get_Treaty_Color(Kind);
  return ((Rgb >> 16) & 0xFF) | (Rgb & 0xFF00) | ((Rgb & 0xFF) << 16);
}

// Covers the two name lines of the column head, drawn at Y + 20 and Y + 35. It has to follow them
// if they move.
TRect Relations_Names_Area(int32_t X, int32_t Y) {
  return TRect{X - Relations_Column_Width / 2, Y + 20, X + Relations_Column_Width / 2, Y + 50};
}

// Measures with the same font and room as the column head, so the hint lists exactly the names
// that were shortened there, the emperor's first. It is empty when both fit or the empire does not
// exist.
std::string Relations_Names_Hint(uint8_t Empire_Number) {
  const TEmpire* Empire = Empires()[Empire_Number];
  if (!Empire) return {};
  // The bitmap exists just to provide a canvas for measuring; nothing is drawn on it.
  TBitmap Scratch(1, 1);
  TCanvas& C = Scratch.Canvas();
  Set_Small_Font(C.Font);
  std::string Hint;
  for (const std::string& Name : {Empire->Get_Emperor_Name(), Empire->Get_Name()}) {
    if (C.Text_Width(Name) <= Relations_Name_Room) continue;
    if (!Hint.empty()) Hint += '\n';
    Hint += Name;
  }
  return Hint;
}

// The foot of the column has room for one notice: a sent message outranks an offer, and an offer
// outranks a proposed treaty.
void Draw_Empire_Relations(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t Empire_Number, bool Message_Sent,
                           int32_t Offered_Type, int32_t Proposed_Treaty) {
  TEmpire* Empire = Draw_Relations_Head(Canvas, X, Y, Empire_Number);
  if (!Empire) return;
  Medium_Label(Canvas);
  Text_Centred(Canvas, X, Y + 65, "Treaty");
  Text_Centred(Canvas, X, Y + 115, "Trade");
  Text_Centred(Canvas, X, Y + 165, "Mood");
  const TEmpire* Viewer = Empires()[Current_Player];
  const TEmpire_Politics* Politics = Viewer ? Viewer->Politics.get() : nullptr;
  // The treaty is read from the current player's side. Without politics it counts as 0, and the
  // trade as 0%.
  const int32_t Treaty = Politics ? Politics->Get_Treaty(Empire_Number) : 0;
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Colour = Treaty_Canvas_Colour(Treaty);
  Text_Centred(Canvas, X, Y + 85, Get_Treaty_Short_Name(Treaty));
  if (Treaty == 9)
    Text_Centred(Canvas, X, Y + 97, "Alliance");
  else if ((Treaty == 6 || Treaty == 7) && Politics)
    Text_Centred(Canvas, X, Y + 97, std::string("(").append(Politics->Get_Dominance_Text(Empire_Number)).append(")"));
  Canvas.Font.Colour = Colours::White;
  Text_Centred(Canvas, X, Y + 135,
               std::to_string(Politics ? Politics->Get_Trade_Percent(Empire_Number) : 0) + "%");
  std::string Attitude;
  // The mood is the shown empire's attitude to the current player, the opposite direction from the
  // treaty above.
  if (Empire->Ministers) Empire->Ministers->Get_Attitude_Name(Current_Player, Attitude);
  Text_Centred(Canvas, X, Y + 185, Attitude);
  Medium_Label(Canvas);
  if (Message_Sent) {
    Text_Centred(Canvas, X, Y + 215, "Message Sent");
  } else if (Offered_Type > 0) {
    Text_Centred(Canvas, X, Y + 215, "Offered");
    Set_Small_Font(Canvas.Font);
    // An offer of another type keeps the "Offered" heading with an empty line below it.
    const char* Kind = Offered_Type == 8 || Offered_Type == 11 ? "Trade"
                       : Offered_Type == 12                   ? "Gift"
                       : Offered_Type == 15                   ? "Tribute"
                                                              : "";
    Text_Centred(Canvas, X, Y + 235, Kind);
  } else if (Proposed_Treaty > 0) {
    Text_Centred(Canvas, X, Y + 215, "Proposed Treaty");
    Set_Small_Font(Canvas.Font);
    Text_Centred(Canvas, X, Y + 235, Get_Treaty_Short_Name(Proposed_Treaty));
    if (Proposed_Treaty == 9) Text_Centred(Canvas, X, Y + 247, "Alliance");
  }
}

void Draw_Trade_Amounts(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t Empire, const TResource_Amounts& Trade,
                        int32_t Research_Points, int32_t Intelligence_Points) {
  if (!Draw_Relations_Head(Canvas, X, Y, Empire)) return;
  Medium_Label(Canvas);
  Text_Centred(Canvas, X, Y + 65, "Trade Amount");
  // The five rows run from Y + 85 to Y + 165 in steps of 20.
  Draw_Amount_Rows(Canvas, X, Y + 85,
                   {{1, Trade[0]}, {2, Trade[1]}, {3, Trade[2]}, {4, Research_Points}, {5, Intelligence_Points}});
}

void Draw_Tariffs(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t Empire, const TResource_Amounts& Received,
                  const TResource_Amounts& Given) {
  if (!Draw_Relations_Head(Canvas, X, Y, Empire)) return;
  // One positive amount is enough to show the received side: 0, 0, 5 counts as received. Otherwise
  // the given amounts are shown, even if they are all 0.
  const bool Any_Received = Received[0] > 0 || Received[1] > 0 || Received[2] > 0;
  const TResource_Amounts& Shown = Any_Received ? Received : Given;
  Medium_Label(Canvas);
  Text_Centred(Canvas, X, Y + 65, Any_Received ? "Tariff Received" : "Tariff Given");
  Draw_Amount_Rows(Canvas, X, Y + 85, {{1, Shown[0]}, {2, Shown[1]}, {3, Shown[2]}});
}

// Composes the panel with its own origin, so the positions below are relative to the corner of R.
void Draw_Queue_Summary(TCanvas& Canvas, const TRect& R, uint16_t Object_Id, bool Enabled) {
  const int32_t W = R.Width(), H = R.Height();
  TBitmap Panel(W, H);
  TCanvas& C = Panel.Canvas();
  Draw_Summary_Frame(C, W, H, Enabled);
  // A disabled panel looks up no object and ends up as the empty frame, as does one whose object
  // is not found.
  TSpace_Object* Object = Enabled ? Space_Object_List().Get_Object(Object_Id) : nullptr;
  if (Object) {
    Object->Draw(&C, 1, 1, false, 0, false, Current_Player, false);
    C.Brush.Style = TBrush_Style::Clear;
    Set_Button_Font(C.Font);
    const std::string Name = Object->Get_Name();
    const int32_t Name_W = C.Text_Width(Name);
    // A name too long for the place right of the picture moves left until it ends at the panel's
    // edge: with W 250 and a name 230 wide it starts at 20, not 40.
    C.Text_Out(40 + Name_W > W ? W - Name_W : 40, 2, Name);
    Medium_Label(C);
    C.Text_Out(40, 16, " Cargo Space");
    C.Font.Colour = Colours::White;
    C.Text_Out(160, 16, Object->Get_Cargo_Space_Text());
    if (Object->Is_Colonized()) {
      Medium_Label(C);
      C.Text_Out(40, 30, " Facilities");
      C.Font.Colour = Colours::White;
      if (const TPlanet_Owner* Colony = Object->Get_Planet_Owner()) C.Text_Out(160, 30, Colony->Get_Facilities_Text());
    }
    Medium_Label(C);
    C.Text_Out(40, 44, " Rate");
    // An object without a queue still gets its rate row, with three zeros. Their right edges are
    // at 140, 190 and 240.
    TResource_Amounts Rate{0, 0, 0};
    if (Object->Has_Construction_Queue())
      if (const TConstruction_Queue* Queue = Object->Get_Construction_Queue()) Rate = Queue->Get_Build_Rate();
    Draw_Resource_Amounts(C, Rate, 44, 140, 50, true, true);
  }
  Canvas.Draw(R.Left, R.Top, Panel);
}

// Stands in for the single object's summary with the same frame and fonts; disabled, it shows the
// frame without the count.
void Draw_Multi_Add_Summary(TCanvas& Canvas, const TRect& R, int32_t Queue_Count, bool Enabled) {
  const int32_t W = R.Width(), H = R.Height();
  TBitmap Panel(W, H);
  TCanvas& C = Panel.Canvas();
  Draw_Summary_Frame(C, W, H, Enabled);
  if (Enabled) {
    Set_Button_Font(C.Font);
    C.Text_Out(4, 2, "Multi-Add");
    Medium_Label(C);
    C.Text_Out(8, 16, " Construction Queues");
    C.Font.Colour = Colours::White;
    C.Text_Out(200, 16, std::to_string(Queue_Count));
  }
  Canvas.Draw(R.Left, R.Top, Panel);
}

// Unlike Medium_Label above, this also clears the brush, so a caller coming from a solid fill can
// write its label at once.
void Set_Label_Font(TCanvas& C) {
  Set_Medium_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  C.Brush.Style = TBrush_Style::Clear;
}
