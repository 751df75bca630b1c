/*
 * Holds two pop-up reports that close on a mouse press or Escape. The general report draws one
 * rule item, chosen by a kind number, and runs the same drawing routine twice: once to measure the
 * height for the window and again at each paint. The design report paints a summary of a vehicle
 * design into a bitmap and leaves the component list to a child grid below it. Both need their
 * setter called before they have anything to show.
 */
#include "reports/GeneralReport.h"

#include <QKeyEvent>

#include "foundation/Abilities.h"
#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "reports/IndivReportBase.h"
#include "reports/OrqComponentGrid.h"
#include "reports/ReportDrawing.h"
#include "reports/RuleReports.h"

using namespace Side_Panel;

// --- the general report -----------------------------------------------------------------------------

TDlg_General_Report::TDlg_General_Report(QWidget* Owner) : TForm(Owner) {
  Setup_Dialog_Form(this);
  Set_Client_Size(298, 425);
}

// Kind and id must be stored before measuring, since Draw_Report reads them. The height it returns
// gets 20 more for the margins, so a report 300 high gives a window of 320. Centring comes last
// because it depends on the final size.
void TDlg_General_Report::Set_Report(int32_t Kind, int32_t Id) {
  Report_Kind = Kind;
  Item_Id = Id;
  Set_Client_Size(298, Draw_Report(Report_Mode_Measure) + 20);
  Center_On_Screen(this);
}

void TDlg_General_Report::Set_Component_Report(int32_t Component, uint8_t Mount) {
  // Set before Set_Report, which already measures the report with this mount.
  Weapon_Mount = Mount;
  Set_Report(1, Component);
}

void TDlg_General_Report::Set_Tech_Area_Report(int32_t Tech_Area, bool Show_Results) {
  // Also needed before the measuring, as the expected results are passed to the drawing routine in
  // both modes.
  Show_Expected_Results = Show_Results;
  Set_Report(4, Tech_Area);
}

int32_t TDlg_General_Report::Draw_Report(int32_t Mode) {
  TCanvas& C = Canvas();
  // Measuring and drawing use the same rectangle, so text breaks at the same width in both.
  const TRect R{10, 10, 288, 415};
  switch (Report_Kind) {
    case 1: return Draw_Component_Report(C, R, Item_Id, Mode, Weapon_Mount);
    case 2: return Draw_Facility_Report(C, R, Item_Id, Mode);
    case 3: return Draw_Vehicle_Size_Report(C, R, Item_Id, Mode);
    case 4: return Draw_Tech_Area_Report(C, R, Item_Id, Mode, Show_Expected_Results);
    case 5: return Draw_Intel_Project_Report(C, R, Item_Id, Mode);
    case 6: return Draw_Treaty_Report(C, R, Item_Id, Mode);
    case 7: return Draw_Formation_Report(C, R, Item_Id, Mode);
    case 8: return Draw_Weapon_Mount_Report(C, R, Item_Id, Mode);
    // An unknown kind draws nothing and has height 0, which leaves a window of just the 20 pixels
    // of margin.
    default: return 0;
  }
}

void TDlg_General_Report::Paint() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, width(), height()));
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  Draw_Report(Report_Mode_Draw);
}

void TDlg_General_Report::mousePressEvent(QMouseEvent*) { close(); }

void TDlg_General_Report::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) close();
}

// --- the design report ------------------------------------------------------------------------------

TDlg_Design_Report::TDlg_Design_Report(QWidget* Owner) : TForm(Owner) {
  Setup_Dialog_Form(this);
  Set_Client_Size(318, 420);
  Component_Grid = new TOrqComponentGrid(this);
  Component_Grid->setGeometry(14, 259, 290, 146);
  // The buttons sit above the grid near its right edge, at x 240 and y 225.
  Component_Grid->Create_Scroll_Buttons(14 + 290 - 64, 259 - 34);
}

TDlg_Design_Report::~TDlg_Design_Report() { Component_Grid = nullptr; }

void TDlg_Design_Report::Set_Design(uint16_t Design_Id, uint8_t Player) {
  // The design stays in Vehicle_Designs and is only pointed to. The grid is given the addresses of
  // the design's own component and mount lists.
  Design = Vehicle_Designs.Get_Design(Design_Id);
  Viewing_Player = Player;
  if (Design) {
    std::string Loaded;
    Load_Picture(Portrait, Loaded, Design->Get_Portrait_File_Name());
    Component_Grid->Set_Components(&Design->Get_Component_List(), &Design->Get_Mount_List(), true, nullptr,
                                   nullptr);
  }
  Center_On_Screen(this);
}

void TDlg_Design_Report::Draw_Content(TBitmap& Bitmap) {
  Bitmap.Clear(302, 249);
  TCanvas& C = Bitmap.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, 302, 249));
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  // An unknown design leaves a black area, without even the components heading.
  if (!Design) return;
  C.Draw(5, 5, Portrait);
  Set_Button_Font(C.Font);
  Draw_Wrapped_Text(C, Design->Get_Name(), Bounds(140, 4, 160, 36));
  Draw_Label(C, 140, 40, "Size");
  std::string Size = Design->Get_Size_Short_Name();
  const int32_t Hull = Design->Get_Vehicle_Size_Number();
  // Sizes are numbered from 1. A number outside the table is not looked up, and the short name
  // then stands without a tonnage.
  if (Hull >= 1 && Hull <= Vehicle_Size_Count()) Size += " (" + Vehicle_Sizes[Hull].Get_Tonnage_Text() + ")";
  Draw_Value(C, 152, 55, Size);
  // Only the design's owner sees its type, date, costs and ability figures. Other viewers get the
  // portrait, name and size, with the components below.
  if (Viewing_Player == Design->Get_Owner()) {
    Draw_Label(C, 140, 70, "Design Type");
    Draw_Value(C, 152, 85, Design->Get_Type_Name());
    Draw_Label(C, 140, 100, "Date Created");
    Draw_Value(C, 152, 115, Tenths_Text(Design->Get_Date_Created()));
    if (Design->Get_Obsolete()) Draw_Value(C, 202, 115, "(Obsolete)", Colours::Yellow);
    Draw_Label(C, 4, 135, "Cost");
    TResource_Amounts Cost{};
    Design->Get_Cost().Get_Amounts(Cost);
    Set_Medium_Font(C.Font);
    Draw_Resource_Amounts(C, Cost, 135, 160, 60, true, true);
    Draw_Label(C, 4, 150, "Maintenance Cost");
    TResource_Amounts Maintenance{};
    Design->Get_Maintenance_Cost(Maintenance);
    Set_Medium_Font(C.Font);
    Draw_Resource_Amounts(C, Maintenance, 150, 160, 60, true, true);
    const TAbilities_Base& Abilities = Design->Get_Abilities();
    // Each row carries its own height, 15 pixels apart, so a new row also needs a free place above
    // the heading at 230.
    const struct {
      const char* Label;
      int32_t Y;
      int32_t Value;
    } Rows[] = {{"Movement", 165, Design->Get_Speed()},
                {"Shields", 180, Abilities.Get_Shield_Total()},
                {"Cargo Space", 195, Abilities.Get_Cargo_Storage()},
                {"Supply Capacity", 210, Abilities.Get_Supply_Storage()}};
    for (const auto& Row : Rows) {
      Draw_Label(C, 4, Row.Y, Row.Label);
      C.Font.Colour = Colours::White;
      Draw_Value_Right(C, 160, Row.Y, std::to_string(Row.Value));
    }
  }
  Draw_Label(C, 4, 230, "Components on Design");
}

void TDlg_Design_Report::Paint() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, width(), height()));
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  // Exceptions are caught here because they must not pass through Qt's event handling.
  try {
    TBitmap Content;
    Draw_Content(Content);
    // The content is 249 high and starts at 10, so it ends at 259, where the component grid
    // begins.
    C.Draw(10, 10, Content);
  } catch (const std::exception&) {
    Show_Message("Error", Message_Kind_Error);
  }
}

void TDlg_Design_Report::mousePressEvent(QMouseEvent*) { close(); }

void TDlg_Design_Report::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) close();
}
