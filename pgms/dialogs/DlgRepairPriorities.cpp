/*
 * Keeps the current player's repair order by editing the empire's Repair_Priorities vector
 * directly and rebuilding both lists from it. A click or the Remove All button changes the vector,
 * then Fill runs again. The rows hold no state of their own, so each change to the vector here is
 * followed by Fill to keep row numbers and entries in step.
 */
#include "dialogs/DlgRepairPriorities.h"

#include <algorithm>

#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/Globals.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"

namespace {
constexpr TColour Caption_Colour = 0xFF9F7D;

TEmpire* Player_Empire() { return Empires().Get(Current_Player); }

TOrqStringList* Make_List(QWidget* Owner, int32_t Left, int32_t Width) {
  auto* List = new TOrqStringList(Owner);
  List->setGeometry(Left, 57, Width, 390);
  List->Show_Icons = false;
  List->Hover_Highlight = true;
  return List;
}
}  // namespace

TDlg_Repair_Priorities::TDlg_Repair_Priorities(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Repair Priorities");
  Set_Button(1, Id_Remove_All, "Remove All", false, false, false, false);
  Left_List = Make_List(this, 17, 272);
  Right_List = Make_List(this, 296, 278);
  Left_List->On_Line_Click = [this](int32_t Row, TMouse_Button Button) {
    if (Button == TMouse_Button::Left) Left_Click(Row);
  };
  Right_List->On_Line_Click = [this](int32_t Row, TMouse_Button Button) {
    if (Button == TMouse_Button::Left) Right_Click(Row);
  };
  Fill();
}

// The chosen entries go right first and are struck from Groups, and what is left goes left. With
// groups A, B, C and priorities C, A, the right list shows C, A and the left list shows B. An
// entry that is not among the groups still gets its row on the right.
void TDlg_Repair_Priorities::Fill() {
  Left_List->Clear();
  Right_List->Clear();
  const TEmpire* Empire = Player_Empire();
  if (Empire != nullptr) {
    // Every vehicle kind (0): the groups of every component the player can build.
    std::vector<std::string> Groups;
    // Without research data Groups stays empty, so the left list is empty while the right one
    // still shows the stored priorities.
    if (Empire->Research) Empire->Research->List_Component_Groups(Groups, 0);
    for (const std::string& Entry : Empire->Repair_Priorities) {
      Right_List->Add_Line(Entry);
      const auto Found = std::find(Groups.begin(), Groups.end(), Entry);
      if (Found != Groups.end()) Groups.erase(Found);
    }
    for (const std::string& Group : Groups) Left_List->Add_Line(Group);
  }
  Left_List->Update_List();
  Right_List->Update_List();
}

void TDlg_Repair_Priorities::Left_Click(int32_t Row) {
  TEmpire* Empire = Player_Empire();
  if (Empire == nullptr || Row < 0 || Row >= static_cast<int32_t>(Left_List->Text_Lines.size())) return;
  // The name must be taken from the row before Fill clears the list; the new entry goes last, as
  // the lowest priority.
  Empire->Repair_Priorities.push_back(Left_List->Text_Lines[static_cast<size_t>(Row)]);
  Fill();
}

void TDlg_Repair_Priorities::Right_Click(int32_t Row) {
  TEmpire* Empire = Player_Empire();
  // The row is checked against the vector, which works because Fill adds exactly one right-hand
  // line per entry, in the same order.
  if (Empire == nullptr || Row < 0 || Row >= static_cast<int32_t>(Empire->Repair_Priorities.size())) return;
  Empire->Repair_Priorities.erase(Empire->Repair_Priorities.begin() + Row);
  Fill();
}

void TDlg_Repair_Priorities::Button_Clicked(int32_t Id) {
  if (Id != Id_Remove_All) return;
  if (TEmpire* Empire = Player_Empire()) Empire->Repair_Priorities.clear();
  Fill();
}

void TDlg_Repair_Priorities::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Caption_Colour;
  C.Text_Out(Left_List->x(), 40, "Component Groups");
  C.Text_Out(Right_List->x(), 40, "Group Repair Priority");
  Set_Small_Font(C.Font);
  C.Font.Colour = Caption_Colour;
  const int32_t Below = Left_List->y() + Left_List->height();
  C.Text_Out(Left_List->x(), Below, "(click item to add to priority list)");
  const std::string Right_Hint = "(click item to remove it from priority list)";
  // Starting at the right edge less the text's width makes the hint end flush with the list, at
  // 296 + 278 = 574.
  C.Text_Out(Right_List->x() + Right_List->width() - C.Text_Width(Right_Hint), Below, Right_Hint);
}
