/*
 * Builds a check list of the facility types found on the current player's colonies, sorted by name
 * without regard to case. The constructor fills it once: Fill_List gathers the distinct names from
 * the colonies, then turns each name back into type ids, which become the row ids. Drawing and the
 * right-click report look the type up again from that id, so no facility data is held by the rows.
 */
#include "dialogs/DlgScrapAllFacilities.h"

#include <algorithm>
#include <string>
#include <vector>

#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"

TDlg_Scrap_All_Facilities::TDlg_Scrap_All_Facilities(QWidget* Owner) : TDlg_Base_CheckList(Owner) {
  Create_Parts();
  Set_Title("Select the Facility Types to scrap throughout your empire");
  Center_On_Screen(this);
  Fill_List();
}

void TDlg_Scrap_All_Facilities::Fill_List() {
  Clear_Items();
  // The two vectors run in parallel: Keys[N] is the upper-cased form of Names[N], so both must
  // grow together.
  std::vector<std::string> Names;  // upper-cased keys keep a name once whatever its case
  std::vector<std::string> Keys;
  for (int32_t Id = 1; Id <= Space_Object_List().Count(); ++Id) {
    TSpace_Object* Object = Space_Object_List().Get_Object(static_cast<uint16_t>(Id));
    if (!Object || Object->Get_Owner() != Current_Player) continue;
    TPlanet_Owner* Colony = Object->Get_Planet_Owner();
    if (!Colony || !Colony->Facilities) continue;
    for (int32_t N = 1; N <= Colony->Facilities->Get_Count(); ++N) {
      const TFacility_Storage* Entry = Colony->Facilities->Get_Item(N);
      const TFacility* Facility = Entry ? Facility_Types.Find(Entry->Get_Facility_Id()) : nullptr;
      if (!Facility) continue;
      const std::string Key = Upper_Case(Facility->Name);
      if (std::find(Keys.begin(), Keys.end(), Key) != Keys.end()) continue;
      Keys.push_back(Key);
      Names.push_back(Facility->Name);
    }
  }
  // Sorting positions instead of the strings keeps Names and Keys aligned. Keys BETA, ALPHA give
  // the order 1, 0.
  std::vector<size_t> Order(Names.size());
  for (size_t N = 0; N < Order.size(); ++N) Order[N] = N;
  std::sort(Order.begin(), Order.end(), [&Keys](size_t A, size_t B) { return Keys[A] < Keys[B]; });
  // Several types may share a name, so the whole type table is searched and each exact match gets
  // its own unticked row, in id order.
  for (const size_t N : Order)
    for (int32_t Id = 1; Id <= Facility_Types.Count(); ++Id) {
      const TFacility* Facility = Facility_Types.Find(static_cast<uint16_t>(Id));
      if (Facility && Facility->Name == Names[N]) Add_Item(Id, false);
    }
}

void TDlg_Scrap_All_Facilities::Setup_Header() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "", 22, 0);
  Header->Set_Column(2, 2, "Pic", 44, 0);
  Header->Set_Column(3, 3, "Name", 300, 0);
}

void TDlg_Scrap_All_Facilities::Draw_Cell(TBitmap& Bitmap, int32_t Row_Id, int32_t Column_Id, int32_t Left, bool) {
  const TFacility* Facility = Facility_Types.Find(static_cast<uint16_t>(Row_Id));
  if (!Facility) return;
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  if (Column_Id == 2) Facility->Draw_Picture(&C, Left, 0, true);
  if (Column_Id == 3) Draw_Wrapped_Text(C, Facility->Name, Bounds(Left, 0, 300, Bitmap.Height()));
}

void TDlg_Scrap_All_Facilities::Item_Right_Click(int32_t Row) {
  // Rows count from 1, so a click outside the filled rows opens no report.
  if (Row >= 1 && Row <= Item_Ids.Count()) Launch::Show_Facility_Report(this, static_cast<uint16_t>(Item_Ids.Get(Row)));
}

void TDlg_Scrap_All_Facilities::Paint_Extra() { Set_Medium_Font(Canvas().Font); }
