/*
 * Connects the shared project queue dialog to the current player's research record. The area list
 * and the slot panel both read that record whenever they draw, and clicks change it and then call
 * the base class to refresh. The constructor first drops completed projects, then shows the page
 * and fills the list. Nothing about the queue is stored in the dialog itself.
 */
#include "dialogs/DlgResearch.h"

#include <algorithm>
#include <utility>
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
constexpr TColour Research_Label_Colour = 0xFF9F7D;
constexpr TColour Maxed_Colour = 0x606060;

// A free function because the constructor needs the two switches for the base class before the
// dialog exists. The current player must have an empire with a research record, as both are
// dereferenced.
TEmpire_Research& Research_Player_Research() { return *Empires().Get(Current_Player)->Research; }

const std::string& Area_Name(int32_t Area) {
  // Static, so that the reference returned for an area outside 1 to Tech_Area_Count stays valid
  // after the call.
  static const std::string None;
  return Area >= 1 && Area <= Tech_Area_Count() ? Tech_Areas[Area].Name : None;
}
}  // namespace

TDlg_Research::TDlg_Research(QWidget* Owner)
    : TDlg_Project_Queue(Owner, Research_Player_Research().Repeat_Projects, Research_Player_Research().Divide_Points_Evenly) {
  Set_Title("Research");
  if (Game_Options().Complete_Tech_Tree) Set_Button(12, Tech_Tree_Id, "Tech Tree", false, false, false, false);
  List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Area, bool) { Draw_Area_Row(Bitmap, Area); });
  List->Set_On_Item_Mouse_Down([this](int32_t Area, TMouse_Button Button, TShiftState) {
    Area_Mouse_Down(Area, Button == TMouse_Button::Right);
  });
  // The same two conditions make Area_Mouse_Down refuse a left click; keep them alike, or a row's
  // state and its response will disagree.
  List->Set_On_Item_State([this](int32_t Area) {
    return !Research().Is_Area_Maxed(Area) && !Research().Is_Queued(static_cast<uint16_t>(Area));
  });
  // Done before the page and the list are built, since the slots and the row colours are read from
  // the queue.
  Research().Remove_Completed_From_Queue();
  Show_Page();
  Fill_Area_List();
}

// Looked up again on each call, so the dialog never holds a pointer to the record.
TEmpire_Research& TDlg_Research::Research() const { return Research_Player_Research(); }
// Returned by reference so that the base class can flip the empire's own switch in place.
bool& TDlg_Research::Repeat_Switch() { return Research().Repeat_Projects; }
bool& TDlg_Research::Divide_Switch() { return Research().Divide_Points_Evenly; }

void TDlg_Research::Button_Clicked(int32_t Id) {
  if (Id == Tech_Tree_Id)
    std::make_unique<TDlg_Tech_Tree>(this)->Show_Modal();
  else
    TDlg_Project_Queue::Button_Clicked(Id);
}

void TDlg_Research::Paint_Contents() {
  Paint_Queue_Labels("Research Areas", "Research Points Available:", 357, 4,
                     "(click research area to add it as a project)");
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Research_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(397, 38, "Current Level");
  Draw_Project_Count();
}

void TDlg_Research::Draw_Project_Count() {
  TCanvas& C = Canvas();
  // The old text is blacked out first because the new one is drawn with a clear brush and may be
  // shorter, as when 10 projects become 9.
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(15, 314, 200, 16));
  Set_Medium_Font(C.Font);
  C.Font.Colour = Research_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(15, 314, Project_Count_Text(Research().Get_Queue_Count()));
}

// The set gives each group once and in alphabetical order, and only if it has a researchable area,
// so no heading stands empty. Within a group the areas keep their table order: if areas 1 and 3
// belong to B and area 2 to A, the list reads A, 2, B, 1, 3.
void TDlg_Research::Fill_Area_List() {
  List->Clear();
  TEmpire_Research& R = Research();
  std::set<std::string> Groups;
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
    if (R.Is_Area_Researchable(A)) Groups.insert(Tech_Areas[A].Group);
  for (const std::string& Group : Groups) {
    List->Add_Heading(Group);
    for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
      if (R.Is_Area_Researchable(A) && Tech_Areas[A].Group == Group) List->Add_Item(A);
  }
  List->Update_List();
  List->Fit_To_Whole_Rows();
}

void TDlg_Research::Draw_Area_Row(TBitmap& Bitmap, int32_t Area) const {
  TEmpire_Research& R = Research();
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const bool Maxed = R.Is_Area_Maxed(Area);
  // Maxed is tested first, so a finished area is grey even if it is still queued.
  C.Font.Colour = Maxed ? Maxed_Colour : R.Is_Queued(static_cast<uint16_t>(Area)) ? Colours::Lime : Colours::White;
  C.Text_Out(10, -2, Area_Name(Area));
  const int32_t Level = R.Get_Tech_Level(Area);
  Text_Right(C, 442, -2, std::to_string(Level));
  // The cost is that of the level after the present one: at level 3 the row shows the price of
  // level 4. A maxed area has no next level to price.
  Text_Right(C, 524, -2, Maxed ? "Complete" : std::to_string(TEmpire_Research::Get_Level_Cost(Area, Level + 1)));
}

void TDlg_Research::Draw_Project_Cell(TBitmap& Picture, int32_t Slot, bool Over) const {
  TEmpire_Research& R = Research();
  TCanvas& C = Picture.Canvas();
  const uint16_t Area = R.Get_Queue_Item(Slot);
  // An empty slot gets no hover grid, since a click on it has no project to act on.
  Draw_Cell_Frame(Picture, Over && Area != 0);
  if (Area == 0) {
    Draw_Wrapped_Text_Centred(C, "None", Bounds(3, 3, 135, 52));
    return;
  }
  Draw_Wrapped_Text_Centred(C, Area_Name(Area), Bounds(3, 3, 135, 52));
  Set_Small_Font(C.Font);
  C.Font.Colour = Colours::White;
  // Names the level being worked towards, one above the level reached.
  Draw_Wrapped_Text_Centred(C, "Research Level " + std::to_string(R.Get_Tech_Level(Area) + 1), Bounds(3, 54, 135, 12));
  Draw_Cell_Figures(Picture, R.Get_Time_To_Complete_Text(Slot), R.Get_Points_For_Position(Slot),
                    R.Get_Progress_Percent(Slot));
}

// The report opens for queued and maxed areas too; only the left click is limited to areas that
// can still be added.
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
  // The question is asked only when the player's option is on; answering no leaves the queue
  // untouched.
  if (Empires().Get(Current_Player)->Options->Confirm_Delete_Research &&
      !Ask_Yes_No("Remove Research Project", "Are you sure you want to delete this research project?"))
    return;
  R.Remove_Queue_Item(Slot);
  Projects_Changed();
}

// The rearrangement is made by exchanging pairs of slots, so projects only change places. With
// Old_Slots of 2, 1 the first two projects trade slots.
void TDlg_Research::Apply_Order(TEmpire_Research& Research, std::vector<int32_t> Old_Slots) {
  Apply_Order_By_Swaps(std::move(Old_Slots), [&Research](int32_t A, int32_t B) { Research.Swap_Queue_Items(A, B); });
}

void TDlg_Research::Reorder_Projects() {
  TEmpire_Research& R = Research();
  std::vector<std::string> Names;
  // Names are gathered in slot order, so the name at index 0 belongs to slot 1.
  for (int32_t P = 1; P <= R.Get_Queue_Count(); ++P) Names.push_back(Area_Name(R.Get_Queue_Item(P)));
  if (!Reorder_By_Dialog(this, Names, "Research Project Order",
                         [&R](int32_t A, int32_t B) { R.Swap_Queue_Items(A, B); }))
    return;
  // The page is enough here: a new order changes neither the project count nor which areas are
  // queued.
  Show_Page();
}
