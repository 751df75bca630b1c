/*
 * Shows one fleet as a side panel or dialog: a painted header above a clickable list of its ships.
 * Both public load methods record the fleet's owner and number and then go through Load, which
 * fetches the portrait, shows the route, fills the list and passes on the command states. The
 * panel borrows the fleet pointer, so methods that use it call Check_Fleet first, which looks the
 * fleet up again by that owner and number. Header and rows are drawn into bitmaps before they
 * reach the screen.
 */
#include "reports/FleetReport.h"

#include <algorithm>
#include <cmath>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Sorting.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/GraphicControl.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqList.h"
#include "interface/SystemMap.h"
#include "platform/Files.h"
#include "reports/CommandEnables.h"
#include "reports/IndivReportBase.h"
#include "reports/ReportDrawing.h"
#include "reports/ShipReport.h"

using namespace Side_Panel;

namespace {
constexpr int32_t Fleet_Header_Height = 175;
constexpr int32_t Fleet_List_Top = 177;
const char* const Leader_Text = " (Fleet Leader) ";

// Gives null both for an id without an object and for an object marked unused, so callers need one
// test. Ids kept in the ship list can outlive their ships.
TSpace_Object* Live(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}
}  // namespace

// The header's paint box.
class TFrm_Fleet_Report::THeader_Box : public TGraphic_Control {
public:
  THeader_Box(TFrm_Fleet_Report* Owner) : TGraphic_Control(Owner), Panel(Owner) {}
  // Painting goes round through the panel: Draw_Header builds the bitmap and hands it back to
  // Show_Bitmap.
  void Paint() override { Panel->Draw_Header(); }
  void Show_Bitmap(const TBitmap& Bitmap) { Present(Bitmap); }

private:
  TFrm_Fleet_Report* Panel;
};

TFrm_Fleet_Report::TFrm_Fleet_Report(QWidget* Owner) : TForm(Owner) {
  Set_Client_Size(290, 361);
  Setup_Dialog_Form(this);
  pnt_pic = new THeader_Box(this);
  pnt_pic->setGeometry(0, 0, Client_Width(), Fleet_Header_Height);
  Ship_List = new TOrqList(this);
  // The list takes what the header leaves: 361 less 177 is 184 pixels, room for five rows of 36.
  Ship_List->setGeometry(0, Fleet_List_Top, Client_Width(), Client_Height() - Fleet_List_Top);
  Ship_List->Set_Row_Height(36);
  // The row is drawn in its own bitmap with its corner at 0, 0 and then copied to the cell, so
  // Draw_Ship_Row needs to know nothing about scrolling.
  Ship_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    TBitmap Row_Picture(Rect.Width(), Rect.Height());
    Draw_Ship_Row(Row_Picture, Row, Row == Ship_List->Get_Row_Over());
    Ship_List->Get_Canvas().Draw(Rect.Left, Rect.Top, Row_Picture);
  });
  Ship_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    if (Button == TMouse_Button::Middle) return;
    Ship_Row_Mouse_Down(Ship_List->Row_At(X, Y), Button == TMouse_Button::Right);
  });
  // Rows act on the mouse press, so the click that follows has nothing left to do.
  Ship_List->Set_On_Click([](QObject*) {});
  Ship_List->Set_Count_Reset(0);
  Goto_Button = Create_Goto_Button(this, width() - 33);
  Goto_Button->OnClick = [this] { Goto_Object(); };
}

// The widgets were created with this form as their owner, so the pointers are only dropped here,
// not deleted.
TFrm_Fleet_Report::~TFrm_Fleet_Report() {
  Ship_List = nullptr;
  Goto_Button = nullptr;
  Close_Buttons = nullptr;
  pnt_pic = nullptr;
}

QWidget* TFrm_Fleet_Report::Get_Header_Box() const { return pnt_pic; }

TFleet* TFrm_Fleet_Report::Check_Fleet() {
  if (!Fleet) return nullptr;
  const TEmpire* Owner = Empires().Get(Fleet_Owner);
  // Only the address is compared and Fleet itself is not read, because it may point to a fleet
  // that no longer exists. This relies on Fleet_Owner and Fleet_Number being set before Load
  // stores the pointer.
  if (!Owner || !Owner->Fleets || Owner->Fleets->Get_Fleet(Fleet_Number) != Fleet) Fleet = nullptr;
  return Fleet;
}

void TFrm_Fleet_Report::Load(TFleet* Shown, bool No_Commands_Flag, bool Ok_Box) {
  Fleet = Shown;
  No_Commands = No_Commands_Flag;
  if (Fleet) {
    const std::string File = Fleet->Get_Portrait_File();
    if (!File.empty() && Path_Settings && File != Picture_File) {
      // Remembered before the attempt, so a file that fails to load is reported once and not again
      // at each load of the same fleet.
      Picture_File = File;
      try {
        // Loading goes through a temporary, so Picture is replaced only after the whole load has
        // succeeded.
        TBitmap Loaded;
        Path_Settings->Load_Graphic(&Loaded, File);
        Picture.Assign(Loaded);
      } catch (const std::exception&) {
        if (Ok_Box)
          Show_Ok_Message("Load Error", "Unable to load " + File);
        else
          Show_Message("Unable to load \"" + Shown_Path(File) + "\".", Message_Kind_Error);
      }
    }
  }
  Show_Route();
  // Also redraws the header, which is why the portrait has to be in place by now.
  Fill_Ship_List();
  if (!No_Commands) Update_Commands();
}

void TFrm_Fleet_Report::Load_Fleet(uint8_t Empire, int32_t Fleet_Number_Of_Empire, bool No_Commands_Flag) {
  const TEmpire* Owner = Empires().Get(Empire);
  Fleet_Owner = Empire;
  Fleet_Number = Fleet_Number_Of_Empire;
  Load(Owner && Owner->Fleets ? Owner->Fleets->Get_Fleet(Fleet_Number_Of_Empire) : nullptr, No_Commands_Flag, false);
}

void TFrm_Fleet_Report::Load_Fleet_Of_Object(uint16_t Object_Id, bool No_Commands_Flag) {
  TFleet* Found = nullptr;
  // Cleared first, so an object that is gone or has no owner with fleets leaves no earlier fleet's
  // owner and number behind.
  Fleet_Owner = 0;
  Fleet_Number = 0;
  if (const TSpace_Object* Object = Live(Object_Id))
    if (const TEmpire* Owner = Empires().Get(Object->Get_Owner()); Owner && Owner->Fleets) {
      Fleet_Owner = Object->Get_Owner();
      Fleet_Number = Object->Get_Fleet_Id();
      Found = Owner->Fleets->Get_Fleet(Fleet_Number);
    }
  Load(Found, No_Commands_Flag, true);
}

void TFrm_Fleet_Report::Fill_Ship_List() {
  Ship_Ids.Clear();
  // Emptied along with the ids, so the list keeps no rows without a ship when there is no fleet or
  // the fleet has no ships.
  Ship_List->Set_Count_Reset(0);
  if (Fleet) {
    TWordList Ships;
    Fleet->Get_Ships(Ships);
    if (Ships.Count() > 0) {
      if (Ships.Count() > 1) Sort_Space_Objects(Ships, TSort_Keys{15, 14, 12, 1, 3});
      for (int32_t I = 1; I <= Ships.Count(); ++I) Ship_Ids.Add(Ships.Get(I));
      // The row count is set after the ids are stored, because drawing a row reads its id. Rows
      // count from 0 and the ids from 1.
      Ship_List->Set_Count_Reset(Ship_Ids.Count());
    }
  }
  Draw_Header();
}

void TFrm_Fleet_Report::Draw_Header_Into(TBitmap& Bitmap) {
  Check_Fleet();
  Bitmap.Clear(pnt_pic->width(), pnt_pic->height());
  TCanvas& C = Bitmap.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Bitmap.Width(), Bitmap.Height()));
  // Without a usable fleet the header stays plain black.
  if (!Fleet || Fleet->Is_Unused()) return;
  C.Brush.Style = TBrush_Style::Clear;
  // The portrait comes first because the status icons are drawn afterwards near its corner and
  // must lie on top.
  C.Draw(0, 0, Picture);
  Draw_Fleet_Status_Icons(C, Fleet->Get_Owner(), Fleet->Fleet_Number, 4, 134, true, false, 6, false);
  Draw_Name(C, Fleet->Name, Bitmap.Width(), 37, -1);
  Draw_Label(C, Label_X, 20, "Movement");
  Draw_Label(C, Label_X, 50, "Supply Pool");
  Draw_Label(C, Label_X, 80, "Fleet Experience");
  Draw_Label(C, Label_X, 110, "Formation");
  Draw_Label(C, Label_X, 140, "Strategy");
  int32_t Left = 0;
  int32_t Speed = 0;
  Fleet_Panel_Movement(*Fleet, Left, Speed);
  // Movement left over full speed, for example "3/5".
  Draw_Value(C, Value_X, 35, std::to_string(Left) + "/" + std::to_string(Speed));
  Draw_Value(C, Value_X, 65, Fleet->Get_Supply_Text());
  Draw_Value(C, Value_X, 95, Fleet->Get_Experience_Text());
  Draw_Value(C, Value_X, 125, Fleet->Get_Formation_Name());
  Draw_Value(C, Value_X, 155, Fleet->Get_Strategy_Name());
  // The no-ship value is no count of cells.
  if (Speed > 0 && Speed != No_Ship_Movement) Draw_Movement_Gauge(C, 35, Left, Speed);
  int64_t Supply = 0;
  int64_t Max_Supply = 0;
  int64_t Use = 0;
  bool Endless = false;
  Fleet->Get_Supply_Totals(Supply, Max_Supply, Use, Endless);
  // A fleet with no supply capacity gets no gauge, as there is no full amount to measure against.
  if (Max_Supply > 0) Draw_Supply_Gauge(C, 65, static_cast<double>(Supply), static_cast<double>(Max_Supply));
  Draw_Label(C, 3, 160, "Ships In Fleet  ");
  // The count begins where the label ends: a label 90 pixels wide puts it at x 93.
  const int32_t After = 3 + C.Text_Width("Ships In Fleet  ");
  Draw_Value(C, After, 160, Fleet->Get_Ship_Count_Text());
}

void TFrm_Fleet_Report::Draw_Header() {
  // Presenting the bitmap can lead back here through the box's Paint, and Painting stops that
  // loop. While World_Busy is set the fleet is not read at all.
  if (Painting || World_Busy) return;
  TFlag_On Busy(Painting);
  TBitmap Bitmap;
  Draw_Header_Into(Bitmap);
  pnt_pic->Show_Bitmap(Bitmap);
  if (Goto_Button && !Goto_Button->isHidden()) {
    // The button shares the header's area, so it is raised and painted again after the bitmap has
    // been shown.
    Goto_Button->raise();
    Goto_Button->Paint();
  }
}

void TFrm_Fleet_Report::Draw_Ship_Row(TBitmap& Bitmap, int32_t Row, bool Hovered) {
  Check_Fleet();
  TCanvas& C = Bitmap.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Bitmap.Width(), Bitmap.Height()));
  if (Row < 0 || Row >= Ship_Ids.Count()) return;
  // The highlight needs its background from Game_Bitmaps, so a hovered row is drawn plainly while
  // those are not loaded.
  const bool Highlighted = Hovered && Game_Bitmaps;
  if (Highlighted) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  TSpace_Object* Ship = Live(Ship_Ids.Get(Row + 1));
  // A ship lost since the list was filled leaves an empty row until Fill_Ship_List runs again.
  if (!Ship) return;
  Ship->Draw(&C, 0, 0, Highlighted, 0, false, Current_Player, false);
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  uint16_t Leader = Fleet ? Fleet->Get_Lead_Ship() : 0;
  // With no leader set, the fleet's first ship carries the mark. This may be any row, since the
  // list is sorted separately.
  if (Leader == 0 && Fleet) Leader = Fleet->Get_First_Ship();
  if (Ship->Id == Leader) {
    const int32_t Mark_Width = C.Text_Width(Leader_Text);
    // Set flush right: a mark 80 wide in a row of 290 starts at x 210.
    C.Text_Out(Bitmap.Width() - Mark_Width, 0, Leader_Text);
    Draw_Wrapped_Text(C, Ship->Get_Name(), Bounds(40, 0, Bitmap.Width() - Mark_Width - 32, 16));
  } else {
    C.Text_Out(40, 0, Ship->Get_Name());
  }
  Draw_Vehicle_Status_Icons(C, *Ship, 44, 16, Highlighted, false, 0, false);
}

void TFrm_Fleet_Report::Ship_Row_Mouse_Down(int32_t Row, bool Right) {
  Check_Fleet();
  if (Row < 0 || Row >= Ship_Ids.Count()) return;
  const uint16_t Id = Ship_Ids.Get(Row + 1);
  if (!Live(Id)) return;
  if (Right) {
    // The report is asked for by a message carrying the ship's id, not opened here; this needs no
    // fleet, only a ship that still exists.
    if (Frm_Tactical) Send_Window_Message(Frm_Tactical, Msg_Show_Report, Id);
  } else if (Fleet) {
    Fleet->Set_Lead_Ship(Id);
    // Repainting moves the leader mark; the order of the rows does not change.
    Ship_List->Repaint_List();
  }
}

// Redraws from the present state but keeps the stored ship ids. After ships join or leave,
// Fill_Ship_List must be called as well.
void TFrm_Fleet_Report::Refresh() {
  Check_Fleet();
  Draw_Header();
  Ship_List->Repaint_List();
  Update_Commands();
  Show_Route();
  if (Goto_Button) Goto_Button->Paint();
}

void TFrm_Fleet_Report::Refresh_Orders() {
  Check_Fleet();
  Update_Commands();
  Show_Route();
}

void TFrm_Fleet_Report::Update_Commands() {
  Check_Fleet();
  if (!No_Commands) Pass_Command_Enables(Fleet_Command_Enables(Fleet));
}

void TFrm_Fleet_Report::Show_Route() {
  Check_Fleet();
  TOrders_List* Orders = Fleet ? Fleet->Get_Orders() : nullptr;
  if (!Orders || Fleet->Get_Owner() == 0) {
    // Removes the route shown before, so a fleet without orders or owner does not keep another
    // one's path on the map.
    Set_Shown_Path(nullptr, nullptr, 0, 0);
    return;
  }
  int32_t Left = 0;
  int32_t Speed = 0;
  Fleet_Panel_Movement(*Fleet, Left, Speed);
  Show_Orders_Route(Orders, Fleet->Get_Owner(), Fleet->System, Fleet->Sector, false, Left, Speed);
}

void TFrm_Fleet_Report::Set_Goto_Button_Visible(bool Flag) {
  Goto_Button->setVisible(Flag);
  if (Flag) Goto_Button->raise();
  Goto_Button->Paint();
}

void TFrm_Fleet_Report::Goto_Object() {
  Check_Fleet();
  // The first argument tells whether there is a place to go to; the zeros only fill in when there
  // is no fleet.
  Go_To_Location(Fleet != nullptr, Fleet ? Fleet->System : 0, Fleet ? Fleet->Sector : 0);
}

// Meant to run once for each form, as every call enlarges it, shifts the parts and creates another
// close button. From 290 by 361 the form grows to 310 by 421: a margin of 10 around the contents
// and 50 pixels below the list.
void TFrm_Fleet_Report::Setup_As_Dialog() {
  Dialog_Mode = true;
  Set_Client_Size(width() + 20, height() + 60);
  pnt_pic->move(pnt_pic->x() + 10, pnt_pic->y() + 10);
  Ship_List->move(Ship_List->x() + 10, Ship_List->y() + 10);
  Close_Buttons = Create_Close_Button(this);
  Center_On_Screen(this);
}

void TFrm_Fleet_Report::Scroll_Ship_List(int32_t Wheel_Delta) {
  bool Handled = false;
  // Passes the wheel on with no shift keys and a zero position; whether the list used it is
  // ignored.
  Ship_List->Mouse_Wheel(this, TShiftState{}, Wheel_Delta, TPoint{}, Handled);
}

void TFrm_Fleet_Report::Paint() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, width(), height()));
  if (Dialog_Mode) Draw_Dialog_Frame(C, Client_Width(), Client_Height());
}
