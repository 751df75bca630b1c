/*
 * Presents one race, as one viewer knows it, on four pages. The constructor builds the technology
 * list and the three description boxes hidden, Load_Empire fills them, and Draw_Page hides them
 * all before showing those of the page it paints. Tech_Areas and Tech_Levels are parallel lists:
 * an item of the technology list stands for one position in both, so the visible list has to be
 * refilled whenever they change. The current player's own race has no relation rows but shows its
 * experience points.
 */
#include "reports/RaceReport.h"

#include <algorithm>
#include <set>
#include <string>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/Cultures.h"
#include "foundation/Globals.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "reports/ReportDrawing.h"

using namespace Side_Panel;

namespace {

// Kinds 0 to 3 fall through to red, which includes the 0 that Draw_Page_1 uses when the viewer has
// no politics object.
TColour Treaty_Colour(int32_t Kind) {
  if (Kind >= 4 && Kind <= 7) return Colours::Yellow;
  if (Kind >= 8) return Colours::Lime;
  return Colours::Red;
}

// Looks in the global table. The static empty string lets a reference be returned for an area
// outside the table too; such areas share one group without a name.
const std::string& Area_Group(int32_t Area) {
  static const std::string None;
  return Area >= 1 && Area <= Tech_Area_Count() ? Tech_Areas[Area].Group : None;
}

}  // namespace

TFrm_Race_Report::TFrm_Race_Report(QWidget* Owner) : TFrm_Indiv_Report_Base(Owner) {
  Tech_List = new TOrqGroupList(this);
  Tech_List->setGeometry(10, 35, 290, 302);
  Tech_List->hide();
  Tech_List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Item, bool) {
    // Item is the 1-based position that Fill_Tech_List gave to Add_Item, not a technology area
    // number. Positions outside the list draw nothing.
    if (Item < 1 || Item > Tech_Areas.Count()) return;
    TCanvas& C = Bitmap.Canvas();
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    C.Font.Colour = Colours::White;
    const int32_t Area = Tech_Areas.Get(Item);
    // The member Tech_Areas hides the global table of the same name, hence the leading colons. An
    // area outside the table leaves the name blank while its level is still drawn.
    if (Area >= 1 && Area <= Tech_Area_Count()) C.Text_Out(10, -2, ::Tech_Areas[Area].Name);
    C.Text_Out(200, -2, "Level " + std::to_string(Tech_Levels.Get(Item)));
  });
  Tech_List->Set_On_Item_Mouse_Down([this](int32_t Item, TMouse_Button Button, TShiftState) {
    if (Button == TMouse_Button::Right && Item >= 1 && Item <= Tech_Areas.Count())
      Launch::Show_Tech_Area_Report(this, Tech_Areas.Get(Item), 0);
  });
  Tech_List->Set_On_Item_State([](int32_t) { return true; });
  // Entry 0 is a filler so that N can run from 1 as in Description_Boxes. Each top lies 27 pixels
  // below the heading Draw_Page puts there, as in 4 + 27 = 31, so a moved heading needs its box
  // moved as well.
  const int32_t Tops[] = {0, 31, 136, 246};
  for (int32_t N = 1; N <= 3; ++N) {
    TOrqMemoBox* Box = nullptr;
    Create_Memo_Box(this, Box, 14, Tops[N], Client_Width() - 9, 85, "");
    Box->Set_Show_Buttons(true);
    Box->Set_Show_Border(false);
    Box->Set_Read_Only(true);
    TFont Font;
    Set_Small_Font(Font);
    Font.Colour = Report_Colours::Dim;
    Box->Set_Font(Font);
    Box->hide();
    Description_Boxes[static_cast<size_t>(N)] = Box;
  }
}

// An empire that is not found leaves Shown_Empire null, and Draw_Page then paints nothing.
void TFrm_Race_Report::Load_Empire(uint8_t Empire, uint8_t Viewing_Player) {
  Shown_Empire = Empires().Get(Empire);
  Shown_Number = Empire;
  Viewer = Viewing_Player;
  // Both lists are emptied together, before the query, so that their positions keep matching.
  Tech_Areas.Clear();
  Tech_Levels.Clear();
  Vehicle_Designs.Get_Known_Design_Techs(Empire, Viewer, Tech_Areas, Tech_Levels);
  Fill_Tech_List();
  if (Shown_Empire) {
    Load_Picture(Picture, Picture_File, Shown_Empire->Get_Race_Portrait_File());
    Description_Boxes[1]->SetText(Shown_Empire->Biological_Description);
    Description_Boxes[2]->SetText(Shown_Empire->Society_Description);
    Description_Boxes[3]->SetText(Shown_Empire->General_History);
  }
  for (int32_t Tab = 2; Tab <= 4; ++Tab) Page_Tabs->Set_Button_Id(Tab, 1, Tab + 4);
  // The height of 327 holds page 3, whose trait text ends at 294 + 30 = 324.
  for (int32_t P = 2; P <= 4; ++P) Pages[static_cast<size_t>(P)]->setGeometry(0, 0, Client_Width(), 327);
  Set_Page(1);
  Repaint_Pages();
}

// The set yields each group once, sorted by name, and the entries keep their order within a group.
// Areas of groups B, A, B give heading A with item 2, then heading B with items 1 and 3.
void TFrm_Race_Report::Fill_Tech_List() {
  Tech_List->Clear();
  std::set<std::string> Groups;
  for (int32_t I = 1; I <= Tech_Areas.Count(); ++I) Groups.insert(Area_Group(Tech_Areas.Get(I)));
  for (const std::string& Group : Groups) {
    Tech_List->Add_Heading(Group);
    for (int32_t I = 1; I <= Tech_Areas.Count(); ++I)
      if (Area_Group(Tech_Areas.Get(I)) == Group) Tech_List->Add_Item(I);
  }
  Tech_List->Update_List();
}

void TFrm_Race_Report::Draw_Page(TBitmap& Bitmap, int32_t Page) {
  if (!Shown_Empire) return;
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  // The list and the boxes are children of the report, not of a page, so changing the page does
  // not hide them by itself; the page's own ones are raised above it afterwards.
  Tech_List->hide();
  for (int32_t N = 1; N <= 3; ++N) Description_Boxes[static_cast<size_t>(N)]->hide();
  switch (Page) {
    case 1: Draw_Page_1(C, Bitmap.Width(), Bitmap.Height()); break;
    case 2:
      for (int32_t N = 1; N <= 3; ++N) {
        Description_Boxes[static_cast<size_t>(N)]->show();
        Description_Boxes[static_cast<size_t>(N)]->raise();
      }
      Draw_Label(C, 4, 4, "Biological Description");
      Draw_Label(C, 4, 109, "Society Description");
      Draw_Label(C, 4, 219, "General History");
      break;
    case 3: Draw_Page_3(C, Bitmap.Width()); break;
    case 4:
      Tech_List->show();
      Tech_List->raise();
      Draw_Label(C, 4, 4, Shown_Number == Current_Player ? "Technology used on our Ships" : "Known Technology");
      break;
    default: break;
  }
}

void TFrm_Race_Report::Draw_Page_1(TCanvas& C, int32_t Width, int32_t Height) {
  TEmpire& Empire = *Shown_Empire;
  C.Draw(0, 0, Picture);
  Draw_Name(C, Empire.Get_Name(), Width, 4, -1);
  if (Shown_Number != Current_Player) {
    Draw_Label(C, Label_X, 20, "Treaty");
    Draw_Label(C, Label_X, 50, "Trade");
    Draw_Label(C, Label_X, 80, "Mood");
    // An eliminated empire gets fixed texts; neither the politics nor its ministers are asked.
    if (Empire.Eliminated) {
      Draw_Value(C, Value_X, 35, "Conquered");
      Draw_Value(C, Value_X, 65, "None");
      Draw_Value(C, Value_X, 95, "None");
    } else {
      // Treaty and trade come from the viewer's politics, but the mood from the shown empire's
      // ministers, as it is their attitude to the viewer. Without politics the treaty is 0 and the
      // trade 0%.
      const TEmpire* Viewing = Empires().Get(Viewer);
      const int32_t Treaty = Viewing && Viewing->Politics ? Viewing->Politics->Get_Treaty(Shown_Number) : 0;
      const int32_t Trade = Viewing && Viewing->Politics ? Viewing->Politics->Get_Trade_Percent(Shown_Number) : 0;
      std::string Attitude;
      if (Empire.Ministers) Empire.Ministers->Get_Attitude_Name(Viewer, Attitude);
      Draw_Value(C, Value_X, 35, Get_Treaty_Name(Treaty), Treaty_Colour(Treaty));
      Draw_Value(C, Value_X, 65, std::to_string(Trade) + "%");
      Draw_Value(C, Value_X, 95, Attitude);
    }
  }
  Draw_Label(C, 4, 134, "Age");
  Draw_Value(C, Value_X, 134, Empire.Get_Race_Age_Text());
  Draw_Label(C, 4, 148, "Culture");
  if (Empire.Race_Traits)
    if (const int32_t Culture = Empire.Race_Traits->Get_Culture(); Culture >= 1 && Culture <= Cultures.Count())
      Draw_Value(C, Value_X, 148, Cultures[Culture].Name);
  Draw_Label(C, 4, 162, "Demeanor");
  // The demeanor is a sentence of the race's own: it wraps in its column,
  // and the rows below move down to make room, as far as the page allows
  // (the small font when the medium one would need more).
  const int32_t Below = Draw_Demeanor(C, Empire.Demeanor, Width, Height) - Demeanor_Room;
  // The row has 28 pixels of room (162 to 190). A text 42 high gives a shift of 14 and puts "Home
  // Atmosphere" at 204; a shorter text shifts nothing, as a negative difference becomes 0.
  const int32_t Shift = Below > 0 ? Below : 0;
  Draw_Label(C, 4, 190 + Shift, "Home Atmosphere");
  Draw_Value(C, Value_X, 190 + Shift, Get_Atmosphere_Name(Empire.Atmosphere));
  Draw_Label(C, 4, 204 + Shift, "Home Planet Type");
  Draw_Value(C, Value_X, 204 + Shift, Get_Surface_Name(Empire.Surface));
  Draw_Label(C, 4, 232 + Shift, "Race Directory");
  Draw_Value(C, Value_X, 232 + Shift, Capitalised(Empire.Get_Race_Name()));
  if (Shown_Number == Current_Player) {
    Draw_Label(C, 4, 260 + Shift, "Experience Points");
    Draw_Value(C, Value_X, 260 + Shift, std::to_string(Empire.Race_Points));
  }
}

// The limit is worked back from the last row: a page 327 high allows 28 + 327 - 260 - 16 = 79
// pixels. The largest shift is then 51, and the last row runs from 311 to 327. On a lower page the
// usual 28 remain the minimum.
int32_t TFrm_Race_Report::Draw_Demeanor(TCanvas& C, const std::string& Text, int32_t Width, int32_t Height) {
  // The last row, "Experience Points", keeps a line's room at the page's
  // foot.
  const int32_t Most = std::max(Demeanor_Room, Demeanor_Room + Height - 260 - Last_Row_Height);
  const int32_t Column = Width - Value_X - 4;
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Colours::White;
  Set_Fitting_Font(C, Text, Column, Most, {Set_Medium_Font, Set_Small_Font});
  const int32_t Used = Draw_Wrapped_Text(C, Text, Bounds(Value_X, 162, Column, Most));
  // Even the small font may need more than the limit; the cap keeps the rows below on the page.
  return std::min(Used, Most);
}

void TFrm_Race_Report::Draw_Page_3(TCanvas& C, int32_t Width) {
  const TEmpire_Race_Traits* Traits = Shown_Empire->Race_Traits.get();
  Draw_Label(C, 4, 4, "Physical Characteristics");
  Draw_Label(C, 4, 164, "Vocational Aptitude");
  for (int32_t N = 1; N <= 15; ++N) {
    // Numbers 1 to 9 stand under the first heading at y 19 to 139, numbers 10 to 15 under the
    // second at 179 to 254.
    const int32_t Y = N <= 9 ? 19 + 15 * (N - 1) : 179 + 15 * (N - 10);
    Draw_Label(C, 14, Y, TEmpire_Race_Traits::Get_Characteristic_Name(N));
    // Without a traits object the names are listed with no levels beside them.
    if (Traits) Draw_Value(C, 178, Y, Traits->Get_Level_Text(N));
  }
  Draw_Label(C, 4, 279, "Advanced Traits");
  std::string Names;
  if (Traits)
    for (int32_t T = 1; T <= Racial_Trait_Count(); ++T)
      if (Traits->Has_Trait(T)) Names += (Names.empty() ? "" : ", ") + Racial_Traits[T].Name;
  Set_Small_Font(C.Font);
  C.Font.Colour = Report_Colours::Dim;
  Draw_Wrapped_Text(C, Names, Bounds(14, 294, Width - 28, 30));
}
