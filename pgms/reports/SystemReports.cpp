/*
 * Paints the single-page panels for a star system and for stars, storms and warp points. Each load
 * stores what to show, fetches its picture and ends in Finish_Load, which repaints; the stored
 * state must therefore be complete before that call. The system panel keeps a system number and
 * looks the system up again at every paint, while the stellar panels keep the object itself.
 * TFrm_Stellar_Report paints the common parts and leaves the value lines to Draw_Values of the
 * derived panel.
 */
#include "reports/SystemReports.h"

#include "foundation/PathSettings.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/SystemMap.h"
#include "reports/CommandEnables.h"
#include "reports/RuleReports.h"

using namespace Side_Panel;

namespace {

// Steps 2 and 3 of every load: one page, no tabs, every command off.
void Finish_Load(TFrm_Indiv_Report_Base& Panel, bool No_Commands) {
  // With No_Commands set, the main window's command states and the route on the map are left
  // alone.
  Panel.Get_Page_Tabs()->hide();
  Panel.Set_Page(1);
  Panel.Repaint_Pages();
  if (!No_Commands) {
    Pass_Command_Enables(TCommand_Enables{});
    Set_Shown_Path(nullptr, nullptr, 0, 0);
  }
}

// The area leaves 4 pixels free on either side and 14 at the bottom: a page 361 high gives 361 -
// 211 = 150 rows, from 197 to 347. An object without abilities gets no "None" line.
void Draw_Abilities_Area(TCanvas& C, int32_t Width, int32_t Height, const TAbilities_Base* Abilities) {
  Set_Medium_Font(C.Font);
  Draw_Abilities(C, Bounds(4, 197, Width - 8, Height - 211), Abilities, false, 0);
}

}  // namespace

// --- the system --------------------------------------------------------------------------------------

TFrm_System_Report::TFrm_System_Report(QWidget* Owner) : TFrm_Indiv_Report_Base(Owner) {}

void TFrm_System_Report::Load_System(uint8_t System, bool No_Commands) {
  System_Number = System;
  if (const TSystem* Shown = System_List().Get_System(System); Shown && !Shown->Background_Bitmap.empty()) {
    // Without path settings the folder is empty and the bitmap name is used as it stands.
    const std::string Folder = Path_Settings ? Path_Settings->Get_System_Pictures_Folder() : std::string();
    Load_Picture(Picture, Picture_File, Folder + Shown->Background_Bitmap);
  }
  Finish_Load(*this, No_Commands);
}

void TFrm_System_Report::Draw_Page(TBitmap& Bitmap, int32_t Page) {
  // The number is 0 until Load_System has run, and valid ones go from 1 to Count, so a paint
  // before loading draws nothing.
  if (Page != 1 || System_Number < 1 || System_Number > System_List().Count()) return;
  TSystem* System = System_List().Get_System(System_Number);
  if (!System) return;
  TCanvas& C = Bitmap.Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  C.Draw(0, 0, Picture);
  Draw_Name(C, System->Name + " System", Bitmap.Width(), 4, -1);
  Draw_Description(C, System->Description, Bitmap.Width());
  Draw_Abilities_Area(C, Bitmap.Width(), Bitmap.Height(), &System->Inherent_Abilities);
}

// --- stars, storms and warp points ------------------------------------------------------------

TFrm_Stellar_Report::TFrm_Stellar_Report(QWidget* Owner) : TFrm_Indiv_Report_Base(Owner) {}

// The object has to be set before its picture is loaded, since Load_Object_Picture is not told
// which one is meant.
void TFrm_Stellar_Report::Load_Object(TSpace_Object& Object, bool No_Commands) {
  Set_Shown_Object(&Object);
  Load_Object_Picture();
  Finish_Load(*this, No_Commands);
}

void TFrm_Stellar_Report::Draw_Page(TBitmap& Bitmap, int32_t Page) {
  if (Page != 1 || !Shown_Object || Shown_Object->Id == 0) return;
  TCanvas& C = Bitmap.Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  C.Draw(0, 0, Picture);
  Draw_Name(C, Shown_Object->Get_Name(), Bitmap.Width(), 37, -1);
  // The derived panel adds its lines here, after the picture, so they are not covered by it.
  Draw_Values(C, *Shown_Object);
  Draw_Description(C, Shown_Object->Get_Kind_Name(), Bitmap.Width());
  Draw_Abilities_Area(C, Bitmap.Width(), Bitmap.Height(), Shown_Object->Get_Abilities());
}

// Four pairs at a step of 30, each value 15 below its label: "Color" at 80 has its text at 95.
void TFrm_Star_Report::Draw_Values(TCanvas& C, TSpace_Object& Star) {
  Draw_Label(C, Label_X, 20, "Size");
  Draw_Label(C, Label_X, 50, "Age");
  Draw_Label(C, Label_X, 80, "Color");
  Draw_Label(C, Label_X, 110, "Luminosity");
  Draw_Value(C, Value_X, 35, Star.Get_Star_Size_Text());
  Draw_Value(C, Value_X, 65, Star.Get_Star_Age_Text());
  Draw_Value(C, Value_X, 95, Star.Get_Star_Color_Text());
  Draw_Value(C, Value_X, 125, Star.Get_Star_Brightness_Text());
}

void TFrm_Storm_Report::Draw_Values(TCanvas& C, TSpace_Object& Storm) {
  Draw_Label(C, Label_X, 20, "Size");
  Draw_Value(C, Value_X, 35, Storm.Get_Storm_Size_Text());
}

void TFrm_WarpPoint_Report::Draw_Values(TCanvas& C, TSpace_Object& Warp_Point) {
  Draw_Label(C, Label_X, 20, "Size");
  Draw_Value(C, Value_X, 35, Warp_Point.Get_Warp_Point_Size_Text());
}
