/*
 * Puts the current player's intelligence queue on screen and edits it in place. A left click on a
 * type row goes through Project_List_Mouse_Down to Add_Project, which collects the targets with
 * pickers and appends a project; a click on a queue cell arrives in Project_Mouse_Down, which
 * removes one or opens its report. Both edits end in Projects_Changed, while a reorder refills the
 * type list and shows the page again. The methods here fetch the queue anew through
 * Current_Player, so that number has to name an empire before the dialog is built and as long as
 * it is open.
 */
#include "dialogs/DlgIntelligence.h"

#include <set>
#include <utility>

#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgResearch.h"
#include "dialogs/DlgSelectAnything.h"
#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/IntelProjects.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqListVariants.h"
#include "reports/DlgEmpireTables.h"
#include "turns/EffectExecutor.h"
#include "turns/IntelProjectExecution.h"

namespace {
constexpr TColour Intelligence_Label_Colour = 0xFF9F7D;
constexpr int32_t Intelligence_Kind = 5;

// Dereferences the empire and its intelligence part without a test, so it may only run while
// Current_Player names an existing empire that has one.
TEmpire_Intelligence& Player_Intelligence() { return *Empires().Get(Current_Player)->Intelligence; }

// A missing empire or research part counts as "not allowed" here, which leaves the type list
// without rows.
bool Project_Allowed(const TIntel_Project& Type) {
  const TEmpire* Empire = Empires().Get(Current_Player);
  return Empire && Empire->Research && Empire->Research->Meets_Requirements(Type.Requirements);
}
}  // namespace

// The base takes its two switches before this object's own part is constructed, which is why they
// come from the free function and not from a member.
TDlg_Intelligence::TDlg_Intelligence(QWidget* Owner)
    : TDlg_Project_Queue(Owner, Player_Intelligence().Repeat_Projects, Player_Intelligence().Divide_Points_Evenly) {
  Set_Title("Intelligence");
  setWindowTitle("Intelligence");
  List->Hover_All = true;
  // Both callbacks get the project type number that Fill_Project_List gave to Add_Item, not a
  // position in the list.
  List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Type, bool) { Draw_Project_Row(Bitmap, Type); });
  List->Set_On_Item_Mouse_Down([this](int32_t Type, TMouse_Button Button, TShiftState) {
    Project_List_Mouse_Down(Type, Button == TMouse_Button::Right);
  });
  Fill_Project_List();
  Show_Page();
}

TEmpire_Intelligence& TDlg_Intelligence::Intelligence() const { return Player_Intelligence(); }
// Returned by reference, as is the divide switch below, so a write through the result changes the
// empire's own setting.
bool& TDlg_Intelligence::Repeat_Switch() { return Intelligence().Repeat_Projects; }
bool& TDlg_Intelligence::Divide_Switch() { return Intelligence().Divide_Points_Evenly; }

void TDlg_Intelligence::Paint_Contents() {
  Paint_Queue_Labels("Intelligence Projects", "Intelligence Points Available:", 370, Intelligence_Kind,
                     "(click intelligence project to add it as a current project)");
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Intelligence_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(15, 314, Project_Count_Text(Intelligence().Get_Project_Count()));
}

// Works in two passes. The first collects the groups that own at least one allowed type, so no
// heading stands above an empty group; the set drops duplicates and puts the headings in text
// order. The second adds each group's types in ascending number order.
void TDlg_Intelligence::Fill_Project_List() {
  List->Clear();
  std::set<std::string> Groups;
  for (int32_t T = 1; T <= Intel_Project_Count(); ++T)
    if (Project_Allowed(Intel_Projects[T])) Groups.insert(Intel_Projects[T].Group);
  for (const std::string& Group : Groups) {
    List->Add_Heading(Group);
    for (int32_t T = 1; T <= Intel_Project_Count(); ++T)
      if (Intel_Projects[T].Group == Group && Project_Allowed(Intel_Projects[T])) List->Add_Item(T);
  }
  List->Update_List();
}

void TDlg_Intelligence::Draw_Project_Row(TBitmap& Bitmap, int32_t Project_Type) const {
  // The number indexes the project table directly, and types count from 1, so 0 or a number past
  // the end draws nothing.
  if (Project_Type < 1 || Project_Type > Intel_Project_Count()) return;
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Colours::White;
  C.Text_Out(10, -2, Intel_Projects[Project_Type].Name);
  Text_Right(C, 524, -2,
             std::to_string(TEmpire_Intelligence::Get_Type_Cost(static_cast<uint16_t>(Project_Type), 0)));
}

// Draws one queue slot from top to bottom: name, target inside the empire, the word "Against" with
// the flag, then the figures. A slot without a project shows only "None".
void TDlg_Intelligence::Draw_Project_Cell(TBitmap& Picture, int32_t Slot, bool Over) const {
  const TEmpire_Intelligence& I = Intelligence();
  const TIntel_Proj_Specific* Project = I.Get_Project(Slot);
  TCanvas& C = Picture.Canvas();
  // An empty slot gets no highlight under the mouse, since clicking it does nothing.
  Draw_Cell_Frame(Picture, Over && Project);
  if (!Project) {
    Draw_Wrapped_Text_Centred(C, "None", Bounds(3, 3, 135, 52));
    return;
  }
  Draw_Wrapped_Text_Centred(C, Project->Get_Project_Name(), Bounds(3, 3, 135, 52));
  Set_Small_Font(C.Font);
  C.Font.Colour = Colours::White;
  // Target stays 0 for types that need none and for those aimed at the empire as a whole, so this
  // line is then left blank.
  if (Project->Target >= 1) Draw_Wrapped_Text_Centred(C, Project->Get_Target_Text(), Bounds(3, 40, 135, 14));
  // Player 0 marks a project without a target empire, as Add_Project stores for types that need no
  // target.
  if (const TEmpire* Target = Empires().Get(Project->Target_Player); Target && Project->Target_Player != 0) {
    Set_Small_Font(C.Font);
    C.Font.Colour = Colours::White;
    C.Brush.Style = TBrush_Style::Clear;
    const int32_t Width = C.Text_Width("Against ");
    // Centres text and flag as one unit around x = 65, counting 26 for the flag. With a text width
    // of 44 the unit is 70 wide, so the text starts at 65 - 35 = 30 and the flag at 74.
    const int32_t X = 65 - (Width + 26) / 2;
    C.Text_Out(X, 54, "Against ");
    Target->Draw_Flag(&C, X + Width, 54, false);
  }
  Draw_Cell_Figures(Picture, I.Get_Time_To_Complete_Text(Slot), I.Get_Points_For_Position(Slot),
                                   Project->Get_Progress_Percent());
}

void TDlg_Intelligence::Project_List_Mouse_Down(int32_t Project_Type, bool Right) {
  if (Project_Type < 1 || Project_Type > Intel_Project_Count()) return;
  if (Right) {
    Launch::Show_Intel_Project_Report(this, Project_Type);
    return;
  }
  Add_Project(Project_Type);
  // Runs even when Add_Project gave up; the queue is then simply as it was.
  Projects_Changed();
}

void TDlg_Intelligence::Add_Project(int32_t Project_Type) {
  TEmpire_Intelligence& I = Intelligence();
  // Tested before the pickers open, so the player is not asked for targets of a project that has
  // no room.
  if (I.Get_Project_Count() >= I.Get_Max_Projects()) return;
  const uint16_t Type = static_cast<uint16_t>(Project_Type);
  int32_t Target_Empire = 0;
  int32_t Target = 0;
  if (Intel_Project_Needs_Target(Type)) {
    // Every type that needs a target starts with an empire; 0 means none was picked.
    Target_Empire = Launch::Select_Empire(this, Current_Player, 0, false);
    const TIntel_Project* Rule = Intel_Projects.Find(Type);
    // A type that is not found is treated as effect type 0.
    const uint8_t Kind = Effect_Target_Kind(Rule ? Rule->Effect_Type : 0);
    // When the empire itself is the target, the first pick is enough and Target stays 0. Other
    // kinds need a second pick, which is skipped if no empire was chosen.
    if (Kind != Effect_Target_Empire && Target_Empire != 0) {
      const auto Empire = static_cast<uint8_t>(Target_Empire);
      switch (Kind) {
        case Effect_Target_Ship: Target = Launch::Select_Ship(this, Current_Player, Empire, true); break;
        case Effect_Target_Planet: Target = Launch::Select_Seen_Planet(this, Current_Player, Empire, true); break;
        case Effect_Target_Tech_Area: Target = Launch::Select_Technology(this, Empire, true); break;
        case 5: Target = Launch::Select_Resource_Type(this, true); break;
        case Effect_Target_Other_Empire: Target = Launch::Select_Empire(this, Current_Player, Empire, true); break;
        case 7: Target = Launch::Select_System(this, Current_Player, true); break;
        default: break;  // stars and warp points have no picker here
      }
      // An empty second pick voids the first one, so the single test below covers both. With
      // empire 3 chosen and no ship picked, Target_Empire drops to 0 and nothing is queued. Kinds
      // without a picker end the same way.
      if (Target == 0) Target_Empire = 0;
    }
    if (Target_Empire == 0) return;
  }
  TIntel_Proj_Specific Project(Empires().Get(Current_Player));
  // Types that need no target skip the whole block above and arrive here with both values 0.
  Project.Set_Values(Type, static_cast<uint8_t>(Target_Empire), Target);
  I.Add_Project(Project);
}

void TDlg_Intelligence::Project_Mouse_Down(int32_t Slot, bool Right) {
  // Queue positions start at 1; lower numbers and slots without a project are ignored.
  if (Slot <= 0) return;
  TEmpire_Intelligence& I = Intelligence();
  const TIntel_Proj_Specific* Project = I.Get_Project(Slot);
  if (!Project) return;
  if (Right) {
    Launch::Show_Intel_Project_Report(this, Project->Project);
    return;
  }
  // The question is put only if the player's option asks for it; with the option off the project
  // goes at once.
  if (Empires().Get(Current_Player)->Options->Confirm_Delete_Intel_Project &&
      !Ask_Yes_No("Remove Intelligence Project", "Are you sure you want to delete this intelligence project?"))
    return;
  I.Remove_Project(Slot);
  Projects_Changed();
}

// Passes the names in queue order and lets the callback swap the entries of the queue itself, so
// the names serve for display only. A false result skips the refill and the repaint.
void TDlg_Intelligence::Reorder_Projects() {
  TEmpire_Intelligence& I = Intelligence();
  std::vector<std::string> Names;
  for (int32_t P = 1; P <= I.Get_Project_Count(); ++P) Names.push_back(I.Get_Project(P)->Get_Project_Name());
  if (!Reorder_By_Dialog(this, Names, "Intelligence Project Order",
                         [&I](int32_t A, int32_t B) { I.Swap_Projects(A, B); }))
    return;
  Fill_Project_List();
  Show_Page();
}
