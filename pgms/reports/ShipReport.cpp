/*
 * Fills the side panel of one ship and paints its first three pages. Load_Object resets the scan
 * flags, builds the grids and text list, and settles how much the current player may see:
 * everything for an own ship, part for a scanned one, little otherwise. Draw_Page later paints
 * from that stored result, so Scanned and Scan_Jammed must be set before the first repaint.
 * Methods that can run long after loading call Check_Shown_Object first and then allow for a null
 * ship. The queued route goes to the system view through Show_Orders_Route, which the unit group
 * panels use too.
 */
#include "reports/ShipReport.h"

#include <cmath>

#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/MachineOptions.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "interface/InterfaceFonts.h"
#include "interface/SystemMap.h"
#include "reports/CommandEnables.h"
#include "reports/OrqComponentGrid.h"
#include "reports/OrqFacilityGrid.h"
#include "reports/ReportDrawing.h"

using namespace Side_Panel;

// Up to 15 components get one cell each, so 8 components with 3 destroyed give 8 cells, 3 filled.
// Above that the share is scaled and cut down, not rounded: N = 40 and D = 10 give 10 / 40 * 15 =
// 3.75, so 3 of 15 cells. With N = 20 a single loss gives 0.75 and fills no cell. The division is
// done in double, since an integer one would give 0 for every D below N.
void Damage_Gauge_Cells(int32_t N, int32_t D, int32_t& Cells, int32_t& Filled) {
  if (N > 15) {
    Cells = 15;
    Filled = static_cast<int32_t>(std::trunc(static_cast<double>(D) / N * 15));
  } else {
    Cells = N;
    Filled = N == 0 ? 0 : D;
  }
}

// With lines switched off the view gets null lists. With no orders, no owner or no system it gets
// empty lists and zero movement instead, so an earlier route is replaced in either case.
void Show_Orders_Route(TOrders_List* Orders, uint8_t Owner, uint8_t System, uint8_t Sector, bool Route_Finder,
                       int32_t Movement_Left, int32_t Speed) {
  if (!Machine_Options.Show_Ship_Movement_Lines) {
    Set_Shown_Path(nullptr, nullptr, 0, 0);
    return;
  }
  TWordList Systems;
  TWordList Sectors;
  int32_t Left = 0;
  int32_t Moves = 0;
  if (Orders && Owner != 0 && Orders->Count() > 0 && System != 0) {
    Orders->Get_Route_Points(Owner, System, Sector, Systems, Sectors, Route_Finder);
    Left = Movement_Left;
    Moves = Speed;
  }
  Set_Shown_Path(&Systems, &Sectors, Left, Moves);
}

TFrm_Ship_Report::TFrm_Ship_Report(QWidget* Owner) : TFrm_Indiv_Report_Base(Owner) {}

// Picks the level of detail for the ship and brings the panel, the main window's commands and the
// shown route in line with it. The ship becomes the shown object first, because the later steps
// take no ship argument.
void TFrm_Ship_Report::Load_Object(TSpace_Object& Ship, bool No_Commands_Flag, bool Simulator) {
  Scanned = false;
  Scan_Jammed = false;
  Set_Shown_Object(&Ship);
  No_Commands = No_Commands_Flag ? 1 : 0;
  Simulator_Flag = Simulator ? 1 : 0;
  Create_Component_Grid();
  Create_Cargo_Grid();
  Create_Text_List();
  Set_Page(1);
  Load_Object_Picture();
  // Player 0 stands for nobody here: without this test a ship with owner 0 would count as own
  // while no player is current.
  const bool Own = Current_Player != 0 && Ship.Get_Owner() == Current_Player;
  if (!Own && Ship.Is_Scanned_By(Current_Player)) {
    Scanned = true;
    const TAbilities_Base* Abilities = Ship.Get_Abilities();
    Scan_Jammed = Abilities && Abilities->Has_Scanner_Jammer();
    // A jammer cancels the scan but Scan_Jammed stays set, so page 1 can tell the player why the
    // details are absent.
    if (Scan_Jammed) Scanned = false;
    // What the scan reads becomes known, and the player's orders file carries it.
    if (Scanned && Ship.Get_Design_Id() != 0)
      if (TVehicle_Design* Design = Vehicle_Designs.Get_Design(Ship.Get_Design_Id())) {
        Design->Set_Known_Since(Current_Player, Game_Date);
        Design->Set_Changed(true);
      }
  }
  // Remembers that the own ship's route was just handed over, so that the clearing step at the end
  // does not wipe it.
  bool Route_Shown = false;
  if (Own || Scanned) {
    Load_Grids();
    Refresh_Text_List();
    Set_Tabs_Visible(true);
    if (Own) {
      Show_Route();
      Route_Shown = true;
    }
  } else {
    Set_Tabs_Visible(false);
  }
  // With commands suppressed, a foreign ship leaves both the command states and the route on the
  // system view as they were.
  if (!No_Commands_Flag) {
    Update_Commands();
    if (!Route_Shown) Set_Shown_Path(nullptr, nullptr, 0, 0);
  }
  Repaint_Pages();
}

// Copies the ship's parts into the two grids. Component numbers run from 1, and each pass adds to
// both lists, so entry N of Ids and entry N of Enhancements describe the same component.
void TFrm_Ship_Report::Load_Grids() {
  Check_Shown_Object();
  if (!Shown_Object || !Component_Grid || !Cargo_Grid) return;
  TSpace_Object& Ship = *Shown_Object;
  TWordList Ids;
  TbyteList Enhancements;
  for (int32_t N = 1; N <= Ship.Get_Component_Count(); ++N) {
    Ids.Add(static_cast<uint16_t>(Ship.Get_Component_Id(N)));
    Enhancements.Add(Ship.Get_Component_Enhancement(N));
  }
  Component_Grid->Set_Draw_Mode(Ship.Get_Status() == 2 ? 1 : 0);
  Component_Grid->Set_Components(&Ids, &Enhancements, true, nullptr, Ship.Get_Damage_Bits());
  Cargo_Grid->Set_Cargo(Ship.Get_Cargo());
}

void TFrm_Ship_Report::Refresh() {
  Check_Shown_Object();
  Load_Grids();
  Repaint_Pages();
  Update_Commands();
  Show_Route();
}

void TFrm_Ship_Report::Refresh_Orders() {
  Check_Shown_Object();
  Update_Commands();
  Show_Route();
}

// Under No_Commands nothing is passed on, not even a set with everything off, so the main window
// keeps its current states.
void TFrm_Ship_Report::Update_Commands() {
  Check_Shown_Object();
  if (Shown_Object && No_Commands == 0)
    Pass_Command_Enables(Ship_Command_Enables(*Shown_Object, Simulator_Flag != 0));
}

void TFrm_Ship_Report::Show_Route() {
  Check_Shown_Object();
  TSpace_Object* Ship = Shown_Object;
  // A vanished ship still goes through Show_Orders_Route, as null orders, so its old route does
  // not linger on the map.
  if (!Ship) {
    Show_Orders_Route(nullptr, 0, 0, 0, false, 0, 0);
    return;
  }
  Show_Orders_Route(Ship->Get_Orders(), Ship->Get_Owner(), Ship->System, Ship->Sector,
                    Ship->Get_Design_Type_Id() == 13, Ship->Get_Movement_Left(), Ship->Get_Speed());
}

// Appends to Lines and gives only the number added: a list that grows from 3 entries to 8 gives 5.
// The owner's racial effects are left out in the simulator, and also when the owner has no empire
// or no traits.
int32_t TFrm_Ship_Report::Fill_Ability_Lines(std::vector<std::string>& Lines) {
  if (!Shown_Object) return 0;
  const size_t Before = Lines.size();
  Shown_Object->Get_Ability_Descriptions(Lines);
  if (Simulator_Flag == 0)
    if (const TEmpire* Owner = Empires().Get(Shown_Object->Get_Owner()); Owner && Owner->Race_Traits)
      Owner->Race_Traits->List_Ship_Effects(Lines);
  return static_cast<int32_t>(Lines.size() - Before);
}

void TFrm_Ship_Report::Draw_Page(TBitmap& Bitmap, int32_t Page) {
  // Page 1 dereferences the ship without a test of its own and relies on this check.
  if (!Shown_Object || Shown_Object->Id == 0 || Shown_Object->Is_Unused()) return;
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  switch (Page) {
    case 1: Draw_Page_1(C, Bitmap.Width()); break;
    case 2: Draw_Caption_Strip(C, "Damaged Components", Shown_Object->Get_Damage_Text()); break;
    case 3: Draw_Caption_Strip(C, "Cargo Space", Shown_Object->Get_Cargo_Space_Text()); break;
    default: break;
  }
}

// Paints in layers, picture first, so that the owner, icons and name land on top of it. Each value
// in the upper right block sits 15 below its label, for example "Size" at 50 and its text at 65.
void TFrm_Ship_Report::Draw_Page_1(TCanvas& C, int32_t Width) {
  TSpace_Object& Ship = *Shown_Object;
  const bool Own = Current_Player != 0 && Ship.Get_Owner() == Current_Player;
  const bool Detailed = Own || Scanned;
  const bool Mothballed = Ship.Get_Status() == 3;
  // 1.-3.
  C.Draw(0, 0, Picture);
  Draw_Owner(C, 0, 0, Ship.Get_Owner(), Simulator_Flag != 0);
  if (Own) Draw_Vehicle_Status_Icons(C, Ship, 4, 132, true, false, 6, false);
  Draw_Name(C, Ship.Get_Name(), Width, 37, 28);
  // 4.-5.
  Draw_Label(C, Label_X, 20, "Class");
  Draw_Label(C, Label_X, 50, "Size");
  if (Detailed && !Mothballed) {
    Draw_Label(C, Label_X, 80, "Movement");
    Draw_Label(C, Label_X, 110, "Damage");
    Draw_Label(C, Label_X, 140, "Supplies");
  }
  if (const TVehicle_Design* Design = Ship.Get_Design()) Draw_Value(C, Value_X, 35, Design->Get_Name());
  if (const TVehicle_Size* Size = Ship.Get_Vehicle_Size())
    Draw_Value(C, Value_X, 65, Size->Name + " (" + Size->Get_Tonnage_Text() + ")");
  // 6.
  if (Scan_Jammed) Draw_Value(C, 4, 182, "Long range scanning being jammed.", Report_Colours::Dim);
  // A foreign ship that is not scanned, or whose scan is jammed, ends here with its class and
  // size.
  if (!Detailed) return;
  // The status line takes the place of the movement line at 80 and 95, which is why the three
  // labels above are skipped for a mothballed ship.
  if (Mothballed) {
    // 8.
    Draw_Label(C, Label_X, 80, "Status");
    Draw_Value(C, Value_X, 95, "Mothballed");
    return;
  }
  // 7.
  Draw_Value(C, Value_X, 95, Ship.Get_Movement_Text());
  Draw_Value(C, Value_X, 125, Ship.Get_Damage_Text());
  Draw_Value(C, Value_X, 155, Ship.Get_Supply_Text());
  Draw_Movement_Gauge(C, 95, Ship.Get_Movement_Left(), Ship.Get_Speed());
  int32_t Cells = 0;
  int32_t Filled = 0;
  Damage_Gauge_Cells(Ship.Get_Component_Count(), Ship.Get_Damaged_Component_Count(), Cells, Filled);
  Draw_Segment_Bar(C, Gauge_X, 125, Filled, Cells, Colours::Red, Colours::Lime);
  // Endless supply has no meaningful fill level, so the text stands alone without a gauge.
  if (!Ship.Has_Endless_Supply()) Draw_Supply_Gauge(C, 155, Ship.Get_Supply(), Ship.Get_Max_Supply());
  // The rows from here down have fixed heights. A block that does not apply leaves a gap, and the
  // ones below it do not move up.
  if (Own) {
    Draw_Label(C, 4, 182, "Crew Experience");
    Draw_Label(C, 4, 196, "Design Type");
    Draw_Label(C, 4, 210, "Fleet");
    Draw_Value(C, Value_X, 182, Ship.Get_Experience_Text());
    Draw_Value(C, Value_X, 196, Ship.Get_Design_Type_Name());
    Draw_Value(C, Value_X, 210, Ship.Get_Fleet_Name());
  }
  if (Ship.Has_Construction_Queue())
    if (const TConstruction_Queue* Queue = Ship.Get_Construction_Queue()) {
      Draw_Label(C, 4, 232, "Under Construction");
      Draw_Label(C, 4, 246, "Time Remaining");
      Draw_Value(C, Value_X, 232, Queue->Get_Current_Item_Text());
      Draw_Value(C, Value_X, 246, Queue->Get_Time_Text());
    }
  if (Ship.Is_Active_Remote_Miner()) {
    Draw_Label(C, 4, 268, "Mining Amount");
    TResource_Amounts Amounts{};
    Ship.Mine_Remote_Resources(false, Amounts);
    Set_Medium_Font(C.Font);
    Draw_Resource_Amounts(C, Amounts, 268, 170, 52, true, true);
  }
  if (Own) {
    Draw_Label(C, 4, 282, "Maint. Cost");
    Set_Medium_Font(C.Font);
    Draw_Resource_Amounts(C, Ship.Get_Maintenance_Cost(), 282, 170, 52, true, true);
  }
}
