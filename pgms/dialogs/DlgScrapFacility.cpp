/*
 * Lets the player tick single facilities of one planet and carries out what scrapping them
 * entails. Set_Planet fixes the planet and its reclamation percent and then fills the rows, whose
 * ids are entry positions in the planet's facility list. Drawing resolves a position to a facility
 * type each time and prices it at that percent. The launcher returns positions and percent
 * together, so that the caller can refund at the rate the player saw.
 */
#include "dialogs/DlgScrapFacility.h"

#include <memory>

#include "empires/ConstructionQueue.h"
#include "empires/FacilityStorageList.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "reports/ReportDrawing.h"

// With no facility list or no positions nothing is scrapped, but the queue and derived values are
// still brought up to date.
void Scrap_Colony_Facilities(TSpace_Object& Planet, const TWordList& Positions, int32_t Percent) {
  if (TFacility_Storage_List* Facilities = Planet.Get_Facilities(); Facilities && Positions.Count() > 0)
    Facilities->Scrap_Facilities(Positions, Planet.Get_Owner(), Percent);
  After_Facilities_Scrapped(Planet);
}

// Must run after the facilities are gone, since both steps judge the planet by what it still has.
void After_Facilities_Scrapped(TSpace_Object& Planet) {
  if (Planet.Has_Construction_Queue())
    if (TConstruction_Queue* Queue = Planet.Get_Construction_Queue()) Queue->Remove_Unbuildable_Items();
  Planet.Update_Derived();
}

TDlg_Scrap_Facility::TDlg_Scrap_Facility(QWidget* Owner) : TDlg_Base_CheckList(Owner) {
  Create_Parts();
  Set_Title("Select Facilities to Scrap");
  // A starting value from the game settings, until Set_Planet replaces it with the planet's own
  // percent.
  Reclamation_Percent = Current_Game_Settings().Scrap_Facility_Percent_Returned;
  Center_On_Screen(this);
}

TDlg_Scrap_Facility::~TDlg_Scrap_Facility() = default;

// An unknown planet id leaves Planet null, which gives an empty list and the general percent from
// the settings.
void TDlg_Scrap_Facility::Set_Planet(uint16_t Planet_Id) {
  Planet = Space_Object_List().Get_Object(Planet_Id);
  Reclamation_Percent = Planet ? Get_Scrap_Return_Percent(*Planet) : Current_Game_Settings().Scrap_Facility_Percent_Returned;
  Fill_List();
}

void TDlg_Scrap_Facility::Fill_List() {
  Clear_Items();
  const TFacility_Storage_List* Facilities = Planet ? Planet->Get_Facilities() : nullptr;
  if (!Facilities) return;
  // Entries holding 2 and 1 facilities give the row ids 1, 1, 2, so the same position can occur
  // more than once.
  for (int32_t Position = 1; Position <= Facilities->Get_Count(); ++Position)
    for (int32_t N = 1; N <= Facilities->Get_Item(Position)->Get_Count(); ++N) Add_Item(Position, false);
}

void TDlg_Scrap_Facility::Setup_Header() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "", 22, 0);
  Header->Set_Column(2, 2, "Pic", 44, 0);
  Header->Set_Column(3, 3, "Name", 154, 0);
  Header->Set_Column(4, 4, "Val", 50, 1);
  Header->Set_Column(5, 5, "Val", 50, 2);
  Header->Set_Column(6, 6, "Val", 1000, 3);
}

// Resolved anew on each call through the planet's list; a missing planet, list, entry or type ends
// in 0, which callers take as nothing to draw or report.
uint16_t TDlg_Scrap_Facility::Facility_Of(int32_t Position) const {
  const TFacility_Storage_List* Facilities = Planet ? Planet->Get_Facilities() : nullptr;
  const TFacility_Storage* Entry = Facilities ? Facilities->Get_Item(Position) : nullptr;
  return Entry && Entry->Get_Facility() ? Entry->Get_Facility_Id() : 0;
}

void TDlg_Scrap_Facility::Draw_Cell(TBitmap& Bitmap, int32_t Row_Id, int32_t Column_Id, int32_t Left, bool) {
  const uint16_t Id = Facility_Of(Row_Id);
  if (Id == 0) return;
  const TFacility& Facility = Facility_Types[Id];
  TResource_Amounts Return{};
  Facility.Get_Cost_Percent(Reclamation_Percent, Return);
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  switch (Column_Id) {
    case 2: Facility.Draw_Picture(&C, Left, 0, true); break;
    case 3: Draw_Wrapped_Text(C, Facility.Name, Bounds(Left, 0, 130, Bitmap.Height())); break;
    case 4:
    case 5:
    case 6:
      // Columns 4 to 6 are resources 1 to 3: column 5 takes colour 2 and the amount at index 1.
      C.Font.Colour = Resource_Colour(Column_Id - 3);
      C.Text_Out(Left, 0, std::to_string(Return[static_cast<size_t>(Column_Id - 4)]));
      break;
    default: break;  // column 1: the list draws the check box
  }
}

void TDlg_Scrap_Facility::Item_Right_Click(int32_t Row) {
  if (Row < 1 || Row > Item_Ids.Count()) return;
  if (const uint16_t Id = Facility_Of(Item_Ids.Get(Row)); Id != 0) Launch::Show_Facility_Report(this, Id);
}

void TDlg_Scrap_Facility::Paint_Extra() { Set_Medium_Font(Canvas().Font); }

namespace Launch {
void Select_Facilities_To_Scrap(QWidget* Owner, uint16_t Planet_Id, TWordList& Positions, int32_t& Percent) {
  auto Dialog = std::make_unique<TDlg_Scrap_Facility>(Owner);
  Dialog->Set_Planet(Planet_Id);
  Dialog->Show_Modal();
  // Read after the modal loop has ended but while the dialog still exists, because it is destroyed
  // when this function returns.
  Dialog->Get_Checked_Ids(Positions);
  Percent = Dialog->Get_Scrap_Limit();
}
}  // namespace Launch
