/*
 * Lists rule data by category and draws a report on the selected entry. The selected tab drives
 * everything: Fill_Items collects the ids for it, Get_Item_Name turns an id into text, and
 * Draw_Detail picks the matching report. An id has a meaning only together with its tab, so these
 * three switches must agree on which table a tab uses. Most categories are filtered by what the
 * current player's research allows, while treaties, formations and hotkeys are shown regardless of
 * it.
 */
#include "dialogs/DlgHelp.h"

#include <algorithm>
#include <vector>

#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "empires/Empire.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/Globals.h"
#include "foundation/IntelProjects.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "interface/DialogLaunchers.h"
#include "interface/InterfaceFonts.h"
#include "interface/ProgramMain.h"
#include "reports/HotkeyHelp.h"
#include "reports/ReportDrawing.h"
#include "reports/RuleReports.h"

namespace {

// Asks about the current player at the time of the call, so the lists follow that player's
// research whenever they are refilled.
bool Player_Meets(const TTech_Requirements& Requirements) {
  return Research_Meets_Requirements(Current_Player, Requirements);
}

// Splits the one table of vehicle sizes between two tabs: whatever is neither ship nor base goes
// to the unit tab.
bool Is_Ship_Or_Base(const TVehicle_Size& Size) {
  return Size.Vehicle_Type == Vehicle_Type_Ship || Size.Vehicle_Type == Vehicle_Type_Base;
}

}  // namespace

TDlg_Help::TDlg_Help(QWidget* Owner) : TDlg_Base_Tab_List_Detail(Owner) {
  Set_Title("Help");
  // The order must match the Tab_ ids, because row, id and name are all taken from the same
  // counter: row 4 shows Tabs[3], "Ship Sizes", and has the id Tab_Ship_Sizes.
  const char* Tabs[] = {"Components", "Weap Mount",     "Facilities", "Ship Sizes", "Unit Sizes",
                        "Tech Areas", "Treaties", "Intel Projects", "Formations", "Hotkeys"};
  for (int32_t Row = 1; Row <= 10; ++Row)
    Set_Button(Row, Row, Tabs[Row - 1], false, true, false, Row == Tab_Weapon_Mounts);
  Set_Button(12, Id_Weapons_Report, "Weapons Report", false, false, false, false);
  Set_Button(13, Id_Manual, "Manual", false, false, false, false);
  // Comes after the buttons, since filling the list depends on which tab is down.
  Refresh_Items();
}

TDlg_Help::~TDlg_Help() = default;

// The two parts are joined as they are, so the program folder has to end with its own separator.
std::string TDlg_Help::Manual_Path() { return Program_Folder + "manual\\Orq Manual.htm"; }

// The manual and the weapons report leave the list as it is. Any other id is taken as a change of
// tab and refills the list. If no handler for opening links is set, the manual button does
// nothing.
void TDlg_Help::Button_Clicked(int32_t Id) {
  if (Id == Id_Manual) {
    // Opened by the desktop as a document; nothing goes through a shell.
    if (const auto& Open = Shell_Links().Open) Open(Manual_Path());
  } else if (Id == Id_Weapons_Report) {
    Launch::Show_Weapons_Report(this, 0, 0);
  } else {
    Refresh_Items();
  }
}

void TDlg_Help::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(17, 40, "Items");
  C.Text_Out(296, 40, "Item Details");
}

// Works in two steps: the ids that may be shown are gathered in table order, then sorted by name
// into Item_Ids. The rule tables are counted from 1, so the loops run up to and including the
// count.
void TDlg_Help::Fill_Items() {
  std::vector<uint16_t> Ids;
  const auto Add_If = [&Ids](int32_t Id, bool Listed) {
    if (Listed) Ids.push_back(static_cast<uint16_t>(Id));
  };
  switch (Get_Selected_Tab()) {
    case Tab_Components:
      for (int32_t I = 1; I <= Ship_Component_Count(); ++I) Add_If(I, Player_Meets(Ship_Components[I].Requirements));
      break;
    case Tab_Weapon_Mounts:
      for (int32_t I = 1; I <= Component_Enhancement_Count(); ++I)
        Add_If(I, Player_Meets(Component_Enhancements[I].Requirements));
      break;
    case Tab_Facilities:
      for (int32_t I = 1; I <= Facility_Type_Count(); ++I) Add_If(I, Player_Meets(Facility_Types[I].Requirements));
      break;
    case Tab_Ship_Sizes:
    case Tab_Unit_Sizes: {
      const bool Ships = Get_Selected_Tab() == Tab_Ship_Sizes;
      for (int32_t I = 1; I <= Vehicle_Size_Count(); ++I) {
        const TVehicle_Size& Size = Vehicle_Sizes[I];
        // The comparison serves both tabs. On the unit tab Ships is false, so a size that is
        // neither ship nor base gives false == false and is listed, while a ship gives true ==
        // false and is left out.
        Add_If(I, Is_Ship_Or_Base(Size) == Ships && Player_Meets(Size.Requirements));
      }
      break;
    }
    // Asks the empire's research directly instead of checking requirements. Without an empire or
    // its research the list stays empty.
    case Tab_Tech_Areas: {
      const TEmpire* Empire = Empires().Get(Current_Player);
      for (int32_t I = 1; I <= Tech_Area_Count(); ++I)
        Add_If(I, Empire && Empire->Research && Empire->Research->Is_Area_Researchable(I));
      break;
    }
    case Tab_Treaties:
      // Kinds 3 and 4 are left out on purpose of the list, so this cannot become a plain loop from
      // 1 to 11.
      for (int32_t Kind : {1, 2, 5, 6, 7, 8, 9, 10, 11}) Add_If(Kind, true);
      break;
    case Tab_Intel_Projects:
      for (int32_t I = 1; I <= Intel_Project_Count(); ++I) Add_If(I, Player_Meets(Intel_Projects[I].Requirements));
      break;
    case Tab_Formations:
      for (int32_t I = 1; I <= Formation_Count(); ++I) Add_If(I, true);
      break;
    case Tab_Hotkeys:
      for (int32_t I = 1; I <= Get_Hotkey_Category_Count(); ++I) Add_If(I, true);
      break;
    default: break;
  }
  // By name without regard to case; equal names keep their id order.
  std::vector<std::pair<std::string, uint16_t>> Named;
  // Each name is fetched and lowered once here, not again for each comparison. The lookup depends
  // on the selected tab, which must still be the one the ids were gathered for.
  for (const uint16_t Id : Ids) Named.emplace_back(Lower_Case(Get_Name_Of(Id)), Id);
  std::stable_sort(Named.begin(), Named.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  // Cleared only now, after the new order is complete; from here the position in Item_Ids is the
  // alphabetical position.
  Item_Ids.Clear();
  for (const auto& [Name, Id] : Named) Item_Ids.Add(Id);
}

// The id indexes the table directly and is not checked, so it must come from a list filled for the
// same tab. With no known tab the text is left empty.
void TDlg_Help::Get_Item_Name(int32_t Id, std::string& Text) {
  Text.clear();
  switch (Get_Selected_Tab()) {
    case Tab_Components: Text = Ship_Components[Id].Name; break;
    case Tab_Weapon_Mounts: Text = Component_Enhancements[Id].Long_Name; break;
    case Tab_Facilities: Text = Facility_Types[Id].Name; break;
    case Tab_Ship_Sizes:
    case Tab_Unit_Sizes: Text = Vehicle_Sizes[Id].Name; break;
    case Tab_Tech_Areas: Text = Tech_Areas[Id].Name; break;
    case Tab_Treaties: Text = Get_Treaty_Name(Id); break;
    case Tab_Intel_Projects: Text = Intel_Projects[Id].Name; break;
    case Tab_Formations: Text = Formations[Id].Name; break;
    case Tab_Hotkeys: Text = Get_Hotkey_Category_Name(Id); break;
    default: break;
  }
}

// Uses the same choice by tab as the name lookup. Ship and unit sizes share one report because
// they share one table, and the unnamed flag is left as the caller set it.
void TDlg_Help::Draw_Detail(TBitmap& Bitmap, int32_t Id, bool&, const TRect& Rect) {
  TCanvas& C = Bitmap.Canvas();
  switch (Get_Selected_Tab()) {
    case Tab_Components: Draw_Component_Report(C, Rect, Id, Report_Mode_Draw, 0); break;
    case Tab_Weapon_Mounts: Draw_Weapon_Mount_Report(C, Rect, Id, Report_Mode_Draw); break;
    case Tab_Facilities: Draw_Facility_Report(C, Rect, Id, Report_Mode_Draw); break;
    case Tab_Ship_Sizes:
    case Tab_Unit_Sizes: Draw_Vehicle_Size_Report(C, Rect, Id, Report_Mode_Draw); break;
    case Tab_Tech_Areas: Draw_Tech_Area_Report(C, Rect, Id, Report_Mode_Draw, false); break;
    case Tab_Treaties: Draw_Treaty_Report(C, Rect, Id, Report_Mode_Draw); break;
    case Tab_Intel_Projects: Draw_Intel_Project_Report(C, Rect, Id, Report_Mode_Draw); break;
    case Tab_Formations: Draw_Formation_Report(C, Rect, Id, Report_Mode_Draw); break;
    case Tab_Hotkeys: Draw_Hotkey_Report(C, Rect, Id, Report_Mode_Draw); break;
    default: break;
  }
}

// The dialog lives on the stack, so it is destroyed as soon as the modal run returns.
void Show_Help(QWidget* Owner) {
  TDlg_Help Dialog(Owner);
  Dialog.Show_Modal();
}
