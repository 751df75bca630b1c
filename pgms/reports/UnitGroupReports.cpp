/*
 * Runs the panels of unit groups: a painted top area and, for own or successfully scanned groups,
 * a grid of the units below it. Load_Object stores the group with its registry handle and sets the
 * scan flags; later entry points call Check_Shown_Object before they touch the group, since it may
 * have left the game meanwhile. Painting goes from Redraw_Panel through Draw_Top_Area to the
 * kind's Draw_Values. Commands and routes go to the main window much as for a ship, but just the
 * kinds whose Has_Route is true hand over a route.
 */
#include "reports/UnitGroupReports.h"

#include <QMouseEvent>

#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/UnitList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/SystemMap.h"
#include "reports/CommandEnables.h"
#include "reports/IndivReportBase.h"
#include "reports/OrqFacilityGrid.h"
#include "reports/ReportDrawing.h"
#include "reports/ShipReport.h"

using namespace Side_Panel;

namespace {
// The grid starts one row below the top area, and 145 + 216 = 361 fills the form's height exactly.
// A change to one of these numbers needs the others adjusted.
constexpr int32_t Grid_Top = 145;
constexpr int32_t Top_Height = 144;

bool Is_Own(const TSpace_Object& Object) { return Current_Player != 0 && Object.Get_Owner() == Current_Player; }

// A group without a unit list counts as 0.
int32_t Unit_Count(TSpace_Object& Group) {
  const TUnit_List* Units = Group.Get_Units();
  return Units ? Units->Get_Unit_Count() : 0;
}

// Label_Y places the whole block: 50 puts the movement label at 50 with its value at 65, and the
// supplies label at 80 with its value at 95. The gauges share the rows of the values.
void Draw_Movement_And_Supply(TCanvas& C, TSpace_Object& Group, int32_t Label_Y) {
  Draw_Label(C, Label_X, Label_Y, "Movement");
  Draw_Label(C, Label_X, Label_Y + 30, "Supplies");
  Draw_Value(C, Value_X, Label_Y + 15, Group.Get_Movement_Text());
  Draw_Value(C, Value_X, Label_Y + 45, Group.Get_Supply_Text());
  Draw_Movement_Gauge(C, Label_Y + 15, Group.Get_Movement_Left(), Group.Get_Speed());
  if (!Group.Has_Endless_Supply()) Draw_Supply_Gauge(C, Label_Y + 45, Group.Get_Supply(), Group.Get_Max_Supply());
}
}  // namespace

TFrm_Indiv_Report_Group_Base::TFrm_Indiv_Report_Group_Base(QWidget* Owner) : TForm(Owner) {
  Set_Client_Size(290, 361);
  Setup_Dialog_Form(this);
  Cargo_Grid = new TOrqCargoGrid(this);
  Cargo_Grid->setGeometry(0, Grid_Top, Client_Width(), 216);
  Goto_Button = Create_Goto_Button(this, width() - 33);
  Goto_Button->OnClick = [this] { Goto_Object(); };
}

// Nothing is deleted here, because the child widgets belong to the form and Qt frees them with
// their parent.
TFrm_Indiv_Report_Group_Base::~TFrm_Indiv_Report_Group_Base() {
  Close_Buttons = nullptr;
  Cargo_Grid = nullptr;
  Goto_Button = nullptr;
}

// Decides between full and reduced display as the ship panel does. Pointer and handle must be
// stored together, since Check_Shown_Object compares them later.
void TFrm_Indiv_Report_Group_Base::Load_Object(TSpace_Object& Group, bool No_Commands_Flag, bool Simulator) {
  Shown_Object = &Group;
  Shown_Handle = Registry_Handle(&Group);
  Simulator_Flag = Simulator ? 1 : 0;
  No_Commands = No_Commands_Flag;
  Scanned = false;
  Scan_Jammed = false;
  Load_Picture(Picture, Picture_File, Group.Get_Picture_File());
  const bool Own = Is_Own(Group);
  if (!Own && Group.Is_Scanned_By(Current_Player)) {
    Scanned = true;
    const TAbilities_Base* Abilities = Group.Get_Abilities();
    Scan_Jammed = Abilities && Abilities->Has_Scanner_Jammer();
    // The jammed flag survives while the scan itself is void, so the design statistics are not
    // updated and the grid stays hidden.
    if (Scan_Jammed) Scanned = false;
    if (Scanned)
      if (const TUnit_List* Units = Group.Get_Units()) Units->Update_Design_Statistics(Current_Player, Game_Date);
  }
  bool Route_Shown = false;
  if (Own || Scanned) {
    Cargo_Grid->Set_Units(Group.Get_Units());
    Cargo_Grid->Set_Shown(true);
    Cargo_Grid->show();
    if (Own && Has_Route()) {
      Show_Route();
      Route_Shown = true;
    }
  } else {
    Cargo_Grid->Set_Shown(false);
    Cargo_Grid->hide();
  }
  if (!No_Commands) {
    Update_Commands();
    // A route shown a moment ago for an own group must survive; otherwise the previous object's
    // route is cleared.
    if (!Route_Shown) Set_Shown_Path(nullptr, nullptr, 0, 0);
  }
  // A visible form gets its top area at once, and update() queues the full repaint through Qt.
  if (isVisible()) Redraw_Panel();
  update();
}

// Drops pointer and handle together once they no longer match the registry, so callers must use
// the result or test Shown_Object again afterwards.
TSpace_Object* TFrm_Indiv_Report_Group_Base::Check_Shown_Object() {
  if (Shown_Object && !Still_Shown(Shown_Object, Shown_Handle)) {
    Shown_Object = nullptr;
    Shown_Handle = {};
  }
  return Shown_Object;
}

void TFrm_Indiv_Report_Group_Base::Refresh() {
  Check_Shown_Object();
  Redraw_Panel();
  Update_Commands();
  if (Has_Route()) Show_Route();
}

void TFrm_Indiv_Report_Group_Base::Refresh_Orders() {
  Check_Shown_Object();
  Update_Commands();
  if (Has_Route()) Show_Route();
}

void TFrm_Indiv_Report_Group_Base::Update_Commands() {
  Check_Shown_Object();
  if (Shown_Object && !No_Commands) Pass_Command_Enables(Group_Command_Enables(*Shown_Object, Simulator_Flag != 0));
}

// A group that is gone is passed as null orders, which removes its route from the map.
void TFrm_Indiv_Report_Group_Base::Show_Route() {
  Check_Shown_Object();
  TSpace_Object* Group = Shown_Object;
  if (!Group) {
    Show_Orders_Route(nullptr, 0, 0, 0, false, 0, 0);
    return;
  }
  Show_Orders_Route(Group->Get_Orders(), Group->Get_Owner(), Group->System, Group->Sector, false,
                    Group->Get_Movement_Left(), Group->Get_Speed());
}

void TFrm_Indiv_Report_Group_Base::Set_Goto_Button_Visible(bool Flag) {
  Goto_Button->setVisible(Flag);
  if (Flag) Goto_Button->raise();
  Goto_Button->Paint();
}

// The place is read only while the group exists; otherwise the first argument is false and the
// zeros are fillers.
void TFrm_Indiv_Report_Group_Base::Goto_Object() {
  Check_Shown_Object();
  Go_To_Location(Shown_Object != nullptr, Shown_Object ? Shown_Object->System : 0,
                 Shown_Object ? Shown_Object->Sector : 0);
}

// Meant to run once per form: every call widens it by 20, moves the grid by 10 and makes another
// close button. From the initial 290 the width becomes 310, which leaves a border of 10 on both
// sides of the content.
void TFrm_Indiv_Report_Group_Base::Setup_As_Dialog() {
  Dialog_Mode = true;
  Set_Client_Size(width() + 20, 421);
  Cargo_Grid->move(Cargo_Grid->x() + 10, Cargo_Grid->y() + 10);
  Close_Buttons = Create_Close_Button(this);
  Center_On_Screen(this);
}

void TFrm_Indiv_Report_Group_Base::Form_Mouse_Down(bool Right, int32_t X, int32_t Y) {
  Check_Shown_Object();
  // The flag moves with the content, so in dialog mode it answers to x 10 to 36 and y 10 to 28,
  // edges included. Only a right click counts.
  const int32_t Left = Dialog_Mode ? 10 : 0;
  if (!Right || X < Left || X > Left + 26 || Y < Left || Y > Left + 18 || !Shown_Object) return;
  if (Shown_Object->Get_Owner() != 0 && Simulator_Flag == 0 && Shown_Object->Is_Visible_To(Current_Player))
    Launch::Show_Race_Report(this, Shown_Object->Get_Owner(), Current_Player);
}

void TFrm_Indiv_Report_Group_Base::mousePressEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  Form_Mouse_Down(Event->button() == Qt::RightButton, P.x(), P.y());
}

// The black fill comes before the null test, so a group that has gone leaves an empty area and not
// its old values.
void TFrm_Indiv_Report_Group_Base::Draw_Top_Area(TBitmap& Bitmap) {
  Check_Shown_Object();
  Bitmap.Clear(290, Top_Height);
  TCanvas& C = Bitmap.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, 290, Top_Height));
  if (!Shown_Object) return;
  TSpace_Object& Group = *Shown_Object;
  const bool Own = Is_Own(Group);
  C.Brush.Style = TBrush_Style::Clear;
  C.Draw(0, 0, Picture);
  Draw_Owner(C, 0, 0, Group.Get_Owner(), Simulator_Flag != 0);
  if (Own && !Group.Is_Mine_Field()) Draw_Vehicle_Status_Icons(C, Group, 4, Grid_Top - 34, true, false, 6, false);
  Draw_Name(C, Group.Get_Name(), 290, 37, -1);
  Draw_Values(C, Own);
}

// Draws straight onto the form, offset by the dialog border, so one drawing routine serves both
// layouts.
void TFrm_Indiv_Report_Group_Base::Redraw_Panel() {
  TBitmap Bitmap;
  Draw_Top_Area(Bitmap);
  const int32_t At = Dialog_Mode ? 10 : 0;
  Canvas().Draw(At, At, Bitmap);
}

// The order matters: the fill covers the whole form, the frame goes on it, then the top area, and
// the goto button last so that nothing paints over it.
void TFrm_Indiv_Report_Group_Base::Paint() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, width(), height()));
  if (Dialog_Mode) Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  Redraw_Panel();
  if (!Goto_Button->isHidden()) Goto_Button->Paint();
}

// Shown_Object is used without a test here and in the other kinds, because Draw_Top_Area returns
// earlier when it is null.
void TFrm_Minefield_Report::Draw_Values(TCanvas& C, bool) {
  Draw_Label(C, Label_X, 20, "Number of Mines");
  Draw_Value(C, Value_X, 35, std::to_string(Unit_Count(*Shown_Object)));
}

void TFrm_SatelliteGroup_Report::Draw_Values(TCanvas& C, bool) {
  Draw_Label(C, Label_X, 20, "Number of Satellites");
  Draw_Value(C, Value_X, 35, std::to_string(Unit_Count(*Shown_Object)));
}

// The number is drawn for any viewer, movement and supply for the owner alone, below it from 50
// down.
void TFrm_FighterGroup_Report::Draw_Values(TCanvas& C, bool Own) {
  Draw_Label(C, Label_X, 20, "Number of Fighters");
  Draw_Value(C, Value_X, 35, std::to_string(Unit_Count(*Shown_Object)));
  if (Own) Draw_Movement_And_Supply(C, *Shown_Object, 50);
}

// There is no count line, so the block starts at 20, and a foreign group shows no values at all.
void TFrm_DroneGroup_Report::Draw_Values(TCanvas& C, bool Own) {
  if (Own) Draw_Movement_And_Supply(C, *Shown_Object, 20);
}
