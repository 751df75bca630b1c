#include "dialogs/DlgResearch.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <set>

#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgTechTree.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/TechAreas.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqListVariants.h"
#include "reports/DlgEmpireTables.h"

namespace {
constexpr TColour Label_Colour = 0xFF9F7D;
constexpr TColour Frame_Colour = 0xC27B61;
constexpr TColour Maxed_Colour = 0x606060;
constexpr int32_t Cell_Width = 140;
constexpr int32_t Cell_Height = 130;

const std::string& Area_Name(int32_t Area) {
  static const std::string None;
  return Area >= 1 && Area <= Tech_Area_Count() ? Tech_Areas[Area].Name : None;
}
}  // namespace

TDlg_Research::TDlg_Research(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Research");
  First_Shown = 1;
  TEmpire_Research& R = Research();
  Set_Button(1, Page_1_Id, "Projects 1 - 4", false, true, false, true);
  Set_Button(2, Page_2_Id, "Projects 5 - 8", false, true, false, false);
  Set_Button(3, Page_3_Id, "Projects 9 - 12", false, true, false, false);
  Set_Button(5, Repeat_Id, "Repeat Projects", false, false, true, R.Repeat_Projects);
  Set_Button(6, Divide_Id, "Divide Pts Evenly", false, false, true, R.Divide_Points_Evenly);
  if (Game_Options().Complete_Tech_Tree) Set_Button(12, Tech_Tree_Id, "Tech Tree", false, false, false, false);
  Set_Button(13, Reorder_Id, "Reorder Projects", false, false, false, false);

  Area_List = new TOrqGroupList(this);
  Area_List->setGeometry(15, 56, 560, 243);
  Area_List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Area, bool) { Draw_Area_Row(Bitmap, Area); });
  Area_List->Set_On_Item_Mouse_Down([this](int32_t Area, TMouse_Button Button, TShiftState) {
    Area_Mouse_Down(Area, Button == TMouse_Button::Right);
  });
  Area_List->Set_On_Item_State([this](int32_t Area) {
    return !Research().Is_Area_Maxed(Area) && !Research().Is_Queued(static_cast<uint16_t>(Area));
  });

  Create_Bitmap_Button_Panel(this, Projects_Panel, 560, 130, 4, 1, Cell_Width, Cell_Height, 15, 330);
  Projects_Panel->OwnerDrawn = true;
  Projects_Panel->OnPaintItem = [this](TCanvas& C, int32_t Col, int32_t, const TRect& Rect, int32_t State) {
    TBitmap Picture(Rect.Width(), Rect.Height());
    Draw_Project_Cell(Picture, First_Shown + Col - 1, State == Cell_State_Over);
    C.Draw(Rect.Left, Rect.Top, Picture);
  };
  Projects_Panel->OnMouseDown = [this](TMouse_Button Button, int32_t, int32_t) {
    Project_Mouse_Down(Projects_Panel->DownButton(), Button == TMouse_Button::Right);
  };

  R.Remove_Completed_From_Queue();
  Show_Page();
  Fill_Area_List();
}

TEmpire_Research& TDlg_Research::Research() const { return *Empires().Get(Current_Player)->Research; }

std::string TDlg_Research::Project_Count_Text(int32_t Count) {
  return std::to_string(Count) + " Current Project" + (Count == 1 ? "" : "s");
}

int32_t TDlg_Research::Segments_Lit(int32_t Percent) {
  const int32_t N = static_cast<int32_t>(std::nearbyint(static_cast<double>(Percent) / 100 * Segments));
  return std::clamp(N, 0, Segments);
}

void TDlg_Research::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Page_1_Id:
    case Page_2_Id:
    case Page_3_Id:
      First_Shown = 1 + (Id - Page_1_Id) * 4;
      Show_Page();
      break;
    case Repeat_Id: Research().Repeat_Projects = !Research().Repeat_Projects; break;
    case Divide_Id:
      Research().Divide_Points_Evenly = !Research().Divide_Points_Evenly;
      Show_Page();
      break;
    case Tech_Tree_Id: std::make_unique<TDlg_Tech_Tree>(this)->Show_Modal(); break;
    case Reorder_Id: Reorder_Projects(); break;
    default: break;
  }
}

void TDlg_Research::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(15, 38, "Research Areas");
  C.Text_Out(397, 38, "Current Level");
  Draw_Kind_Icon(C, 4, 490, 38);
  C.Text_Out(510, 38, "Cost");
  Draw_Project_Count();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(170, 10, "Research Points Available:");
  const std::string Points = std::to_string(Empires().Get(Current_Player)->Stored_Amounts[4]);
  C.Font.Colour = Colours::White;
  C.Text_Out(357, 10, Points);
  Draw_Kind_Icon(C, 4, 361 + C.Text_Width(Points), 10);
  Set_Small_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  Text_Right(C, 573, 298, "(click research area to add it as a project)");
  Text_Right(C, 573, 315, "(click to cancel project)");
  C.Pen = TPen{Frame_Colour, 1, TPen_Style::Solid};
  C.Move_To(14, 329);
  C.Line_To(14, 460);
}

void TDlg_Research::Draw_Project_Count() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(15, 314, 200, 16));
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(15, 314, Project_Count_Text(Research().Get_Queue_Count()));
}

void TDlg_Research::Fill_Area_List() {
  Area_List->Clear();
  TEmpire_Research& R = Research();
  std::set<std::string> Groups;
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
    if (R.Is_Area_Researchable(A)) Groups.insert(Tech_Areas[A].Group);
  for (const std::string& Group : Groups) {
    Area_List->Add_Heading(Group);
    for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
      if (R.Is_Area_Researchable(A) && Tech_Areas[A].Group == Group) Area_List->Add_Item(A);
  }
  Area_List->Update_List();
}

void TDlg_Research::Draw_Area_Row(TBitmap& Bitmap, int32_t Area) const {
  TEmpire_Research& R = Research();
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const bool Maxed = R.Is_Area_Maxed(Area);
  C.Font.Colour = Maxed ? Maxed_Colour : R.Is_Queued(static_cast<uint16_t>(Area)) ? Colours::Lime : Colours::White;
  C.Text_Out(10, -2, Area_Name(Area));
  const int32_t Level = R.Get_Tech_Level(Area);
  Text_Right(C, 442, -2, std::to_string(Level));
  Text_Right(C, 524, -2, Maxed ? "Complete" : std::to_string(TEmpire_Research::Get_Level_Cost(Area, Level + 1)));
}

void TDlg_Research::Draw_Cell_Frame(TBitmap& Picture, bool Hover) {
  TCanvas& C = Picture.Canvas();
  const int32_t W = Picture.Width();
  const int32_t H = Picture.Height();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, W, H));
  if (Hover && Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  C.Pen = TPen{Frame_Colour, 1, TPen_Style::Solid};
  C.Move_To(0, 0);
  C.Line_To(W - 1, 0);
  C.Line_To(W - 1, H - 1);
  C.Line_To(-1, H - 1);
  C.Brush.Style = TBrush_Style::Clear;
  C.Rectangle(1, H - 28, W - 2, H - 2);
  Set_Medium_Font(C.Font);
  C.Font.Colour = Colours::White;
}

void TDlg_Research::Draw_Cell_Figures(TBitmap& Picture, const std::string& Completion, int32_t Spending,
                                      int32_t Percent) {
  TCanvas& C = Picture.Canvas();
  const int32_t H = Picture.Height();
  Set_Small_Font(C.Font);
  C.Font.Colour = Colours::White;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(3, 75, "Completion:");
  C.Text_Out(82, 75, Completion);
  C.Text_Out(3, 87, "Cost Per Turn:");
  C.Text_Out(82, 87, std::to_string(Spending));
  C.Brush = TBrush{Colours::Lime, TBrush_Style::Solid};
  const int32_t Lit = Segments_Lit(Percent);
  for (int32_t K = 0; K < Lit; ++K) C.Fill_Rect(TRect{3 + 7 * K, H - 26, 8 + 7 * K, H - 4});
}

void TDlg_Research::Draw_Project_Cell(TBitmap& Picture, int32_t Slot, bool Over) const {
  TEmpire_Research& R = Research();
  TCanvas& C = Picture.Canvas();
  const uint16_t Area = R.Get_Queue_Item(Slot);
  Draw_Cell_Frame(Picture, Over && Area != 0);
  if (Area == 0) {
    Draw_Wrapped_Text_Centred(C, "None", Bounds(3, 3, 135, 52));
    return;
  }
  Draw_Wrapped_Text_Centred(C, Area_Name(Area), Bounds(3, 3, 135, 52));
  Set_Small_Font(C.Font);
  C.Font.Colour = Colours::White;
  Draw_Wrapped_Text_Centred(C, "Research Level " + std::to_string(R.Get_Tech_Level(Area) + 1), Bounds(3, 54, 135, 12));
  Draw_Cell_Figures(Picture, R.Get_Time_To_Complete_Text(Slot), R.Get_Points_For_Position(Slot),
                    R.Get_Progress_Percent(Slot));
}

void TDlg_Research::Show_Page() {
  for (int32_t Col = 1; Col <= 4; ++Col) Projects_Panel->Set_Button_Id(Col, 1, First_Shown + Col - 1);
  Projects_Panel->Paint();
  update();
}

void TDlg_Research::Projects_Changed() {
  Projects_Panel->Paint();
  update();
  Area_List->Repaint_List();
}

void TDlg_Research::Area_Mouse_Down(int32_t Area, bool Right) {
  if (Area < 1 || Area > Tech_Area_Count()) return;
  if (Right) {
    Launch::Show_Tech_Area_Report(this, Area, 1);
    return;
  }
  TEmpire_Research& R = Research();
  if (R.Is_Queued(static_cast<uint16_t>(Area)) || R.Is_Area_Maxed(Area)) return;
  R.Add_To_Queue(static_cast<uint16_t>(Area));
  Projects_Changed();
}

void TDlg_Research::Project_Mouse_Down(int32_t Slot, bool Right) {
  if (Slot <= 0) return;
  TEmpire_Research& R = Research();
  if (Right) {
    if (R.Get_Queue_Item(Slot) != 0) Launch::Show_Tech_Area_Report(this, R.Get_Queue_Item(Slot), 1);
    return;
  }
  if (Empires().Get(Current_Player)->Options->Confirm_Delete_Research &&
      !Ask_Yes_No("Remove Research Project", "Are you sure you want to delete this research project?"))
    return;
  R.Remove_Queue_Item(Slot);
  Projects_Changed();
}

void TDlg_Research::Apply_Order(TEmpire_Research& Research, std::vector<int32_t> Old_Slots) {
  Apply_Order_By_Swaps(std::move(Old_Slots), [&Research](int32_t A, int32_t B) { Research.Swap_Queue_Items(A, B); });
}

void TDlg_Research::Reorder_Projects() {
  TEmpire_Research& R = Research();
  std::vector<std::string> Names;
  for (int32_t P = 1; P <= R.Get_Queue_Count(); ++P) Names.push_back(Area_Name(R.Get_Queue_Item(P)));
  if (!Reorder_By_Dialog(this, Names, "Research Project Order",
                         [&R](int32_t A, int32_t B) { R.Swap_Queue_Items(A, B); }))
    return;
  Show_Page();
}
