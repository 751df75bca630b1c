/*
 * Fills one tick list from the current player's minister switches and options, and copies the
 * ticks back by row number in the destructor. The constructor's order of headings and items fixes
 * those row numbers, so it must agree with the offsets in the destructor and with the Row
 * constants of the class. The buttons work on two kinds of state: ticks, which wait in the list
 * until the dialog is destroyed, and the individual control of objects and fleets, which is set
 * immediately.
 */
#include "dialogs/DlgEmpireMinisters.h"

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"

namespace {
constexpr TColour Caption_Colour = 0xFF9F7D;
constexpr int32_t Global_Ministers = 11;

// Current_Player is tested before it is used as an index, so a value below 1 gives null instead of
// a lookup. Callers must accept null, which also stands for an empire without ministers.
TMinisters* Player_Ministers() {
  TEmpire* Empire = Current_Player >= 1 ? Empires()[Current_Player] : nullptr;
  return Empire != nullptr ? Empire->Ministers.get() : nullptr;
}
}  // namespace

TDlg_Empire_Ministers::TDlg_Empire_Ministers(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Ministers");
  Set_Button(1, Id_Select_All, "Select All", false, false, false, false);
  Set_Button(2, Id_Select_None, "Select None", false, false, false, false);
  Set_Button(3, Id_Individual_On, "Indiv. Ministers On", false, false, false, false);
  Set_Button(4, Id_Individual_Off, "Indiv. Ministers Off", false, false, false, false);
  Set_Button(5, Id_Complete_AI_On, "Complete AI On", false, false, false, false);
  Set_Button(6, Id_Complete_AI_Off, "Complete AI Off", false, false, false, false);
  List = new TOrqBoolList(this);
  List->setGeometry(15, 56, 560, 380);
  const TMinisters* Ministers = Player_Ministers();
  // Without ministers the items are still added, unticked, so the row numbers stay the same.
  const auto Switch = [Ministers](int32_t N) { return Ministers != nullptr && Ministers->Switches[N]; };
  List->Add_Group_Header("Global Ministers");
  for (int32_t N = 1; N <= Global_Ministers; ++N) List->Add_Item(Get_Minister_Name(N), Switch(N));
  List->Add_Group_Header("Individual Ministers");
  for (int32_t N = Global_Ministers + 1; N <= Minister_Count; ++N) List->Add_Item(Get_Minister_Name(N), Switch(N));
  List->Add_Group_Header("Minister Options");
  List->Add_Item("Automatically use Individual Ministers for newly built vehicles",
                 Ministers != nullptr && Ministers->Auto_Minister_New_Vehicles);
  List->Add_Item("AI should not make changes to the empire during a Simultaneous Game",
                 Ministers != nullptr && Ministers->No_AI_Changes_When_Absent);
  List->Update_List();
}

TDlg_Empire_Ministers::~TDlg_Empire_Ministers() {
  TMinisters* Ministers = Player_Ministers();
  if (Ministers == nullptr || List == nullptr) return;
  // Headings take up rows, so a minister's row is its number plus the headings above it: minister
  // 1 is row 2, minister 11 is row 12, and after the second heading minister 12 is row 14.
  for (int32_t N = 1; N <= Global_Ministers; ++N) Ministers->Switches[N] = List->Get_Checked(N + 1);
  for (int32_t N = Global_Ministers + 1; N <= Minister_Count; ++N) Ministers->Switches[N] = List->Get_Checked(N + 2);
  Ministers->Auto_Minister_New_Vehicles = List->Get_Checked(Row_Option_1);
  Ministers->No_AI_Changes_When_Absent = List->Get_Checked(Row_Option_2);
}

void TDlg_Empire_Ministers::Tick_Ministers(bool Ticked) {
  // The range runs over the heading rows 1 and 13 as well; the destructor reads neither back. It
  // stops before the two options, which have their own rows.
  for (int32_t Row = 1; Row <= Row_Last_Minister; ++Row) List->Set_Checked(Row, Ticked);
}

void TDlg_Empire_Ministers::Set_Individual_Control(bool On) {
  Space_Object_List().Set_Empire_Minister_Control(Current_Player, On);
  TEmpire* Empire = Current_Player >= 1 ? Empires()[Current_Player] : nullptr;
  if (Empire != nullptr && Empire->Fleets) Empire->Fleets->Set_Minister_Control_All(On);
}

void TDlg_Empire_Ministers::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Id_Select_All:
    case Id_Select_None:
      Tick_Ministers(Id == Id_Select_All);
      break;
    case Id_Individual_On:
    case Id_Individual_Off: {
      const bool On = Id == Id_Individual_On;
      // Answering no leaves ships, planets and fleets as they are.
      if (Ask_Yes_No_Wide("Confirm", std::string("Are you sure that you want to turn ") + (On ? "ON" : "OFF") +
                                         " the individual ministers for all of your ships and planets?"))
        Set_Individual_Control(On);
      break;
    }
    case Id_Complete_AI_On:
    case Id_Complete_AI_Off: {
      const bool On = Id == Id_Complete_AI_On;
      // Unlike the individual buttons this asks nothing first. It moves the ministers, the option
      // for new vehicles and the individual control together, and leaves Row_Option_2 as the
      // player set it.
      Tick_Ministers(On);
      List->Set_Checked(Row_Option_1, On);
      Set_Individual_Control(On);
      break;
    }
    default:
      return;
  }
  List->Update_List();
  List->update();
}

void TDlg_Empire_Ministers::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Caption_Colour;
  C.Text_Out(15, 38, "Ministers In Use");
  Set_Small_Font(C.Font);
  C.Font.Colour = Caption_Colour;
  C.Text_Out(List->x(), List->y() + List->height() + 4,
             "(Most ministers can only control those vehicles which have their individual ministers toggled on.)");
}
