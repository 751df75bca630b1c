/*
 * Draws one construction queue item in a framed box: picture, name, details by kind, cost and
 * building time. Show_Item stores the item and paints at once; Paint draws into an off-screen
 * picture and then presents it. The time comes from the queue of Location, so Location has to be
 * set before painting for that line to appear. A right click opens the report that fits the item's
 * kind.
 */
#include "reports/OrqQueueItemDescr.h"

#include "foundation/Facilities.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "reports/OrqComponentGrid.h"
#include "reports/ReportDrawing.h"

TOrqQueueItemDescr::TOrqQueueItemDescr(QWidget* Owner) : TGraphic_Control(Owner) {
  resize(200, 120);
  OnMouseDown = [this](TMouse_Button Button, int32_t, int32_t) { Click(Button); };
}

void TOrqQueueItemDescr::Show_Item(uint8_t Kind, uint16_t Id, uint16_t Count, bool Time_Left) {
  Item.Set_Item(Kind, Id, Count);
  Show_Time_Left = Time_Left;
  Paint();
}

void TOrqQueueItemDescr::Paint() {
  TBitmap Picture(width(), height());
  Draw(Picture);
  Present(Picture);
}

// Works on whatever bitmap it is given and takes its size from there, not from the control.
void TOrqQueueItemDescr::Draw(TBitmap& Picture) const {
  TCanvas& C = Picture.Canvas();
  const int32_t W = Picture.Width();
  Draw_Description_Box(C, W, Picture.Height(), isEnabled(), ShowTopBorder, ShowBottomBorder);
  // Without an item, or when disabled, only the empty box is left.
  if (Item.Item_Id == 0 || !isEnabled()) return;
  Item.Draw_Picture(&C, 4, 4, false);
  C.Brush.Style = TBrush_Style::Clear;
  Set_Small_Font(C.Font);
  C.Text_Out(44, 4, Item.Get_Name());
  C.Font.Colour = Report_Colours::Dim;
  switch (Item.Kind) {
    case Queue_Item_Facility:
      // If the facility is not found only its description is missing; the cost and time below are
      // still drawn.
      if (const TFacility* Facility = Item.Get_Facility())
        Draw_Wrapped_Text(C, Facility->Description, Bounds(56, 20, W - 60, 64));
      break;
    case Queue_Item_Vehicle:
      if (const TVehicle_Design* Design = Item.Get_Design()) {
        C.Font.Colour = Report_Colours::Label;
        C.Text_Out(56, 20, "Size ");
        C.Text_Out(56, 32, "Design Type ");
        Set_Small_Font(C.Font);
        C.Text_Out(126, 20, Design->Get_Size_Name());
        C.Text_Out(126, 32, Design->Get_Type_Name());
        if (!Design->Is_Buildable()) {
          C.Font.Colour = Report_Colours::Dim;
          C.Text_Out(56, 50, "(Insufficient technology to construct)");
        }
      }
      break;
    case Queue_Item_Upgrade: {
      C.Font.Colour = Report_Colours::Label;
      const std::string Label = "Facilities to Upgrade ";
      C.Text_Out(56, 20, Label);
      // The label starts at 56, so 66 plus its width leaves a gap of 10 pixels: a label 110 wide
      // puts the number at 176.
      const int32_t X = 66 + C.Text_Width(Label);
      Set_Small_Font(C.Font);
      C.Text_Out(X, 20, std::to_string(Item.Quantity));
      break;
    }
    default: break;
  }
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(4, 84, "Cost: ");
  Draw_Resource_Amounts(C, Item.Get_Cost(), 84, 100, 50, true, true);
  TConstruction_Queue* Queue = Location ? Location->Get_Construction_Queue() : nullptr;
  // Without a location or a queue the box ends with the cost line.
  if (!Queue) return;
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(4, 100, "Time: ");
  std::string Time = Get_Turns_Text(Queue->Get_Item_Turns(Item, false));
  // Right-aligns the time to where " years" would end if it started at 100. If that is 30 pixels
  // wide and the time 40, X is 90 and the time ends at 130. X is fixed before the time left is
  // added, so that part extends to the right without shifting the first.
  const int32_t X = 100 + C.Text_Width(" years") - C.Text_Width(Time);
  if (Show_Time_Left) Time += "  (" + Get_Turns_Text(Queue->Get_Item_Turns(Item, true)) + " left)";
  C.Text_Out(X, 100, Time);
}

// Kinds other than a vehicle, upgrades included, open the facility report with Item_Id.
void TOrqQueueItemDescr::Click(TMouse_Button Button) {
  if (Button != TMouse_Button::Right || Item.Item_Id == 0) return;
  if (Item.Kind == Queue_Item_Vehicle) {
    Launch::Show_Design_Report(this, Item.Item_Id, Current_Player);
  } else {
    Launch::Show_Facility_Report(this, Item.Item_Id);
  }
}
