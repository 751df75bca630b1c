/*
 * Runs two modal single-column pick lists: one over object ids handed in by the caller, one over
 * the weapon mounts gathered for a vehicle type, size and empire. Both hold their ids in Items and
 * turn a row back into an id with Items.Get(Row) when they draw it or open its report. The entry
 * functions at the end build a dialog, give it its data, show it and read the pick before the
 * dialog is freed.
 */
#include "dialogs/DlgSelectMount.h"

#include <memory>

#include "empires/SelectionCandidates.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"

namespace {

constexpr TColour Description_Colour = 0xA0A0A0;

}  // namespace

// --- specific objects ------------------------------------------------------------------

TDlg_Select_Specific_Objects::TDlg_Select_Specific_Objects(QWidget* Owner) : TDlg_Base_Pick_List(Owner) {
  Create_Dialog();
}

void TDlg_Select_Specific_Objects::Setup(const TWordList& Ids, const std::string& New_Title,
                                         const std::string& Caption, int32_t Top_Row) {
  Set_Title(New_Title);
  Column_Caption = Caption;
  Items.Assign(Ids);
  // Reads Column_Caption, so it has to run after the caption is stored above.
  Setup_Columns();
  List->Set_Row_Height(Get_Row_Height());
  Refresh_List();
  // Top_Row counts from 1, the list's own top row from 0: a Top_Row of 5 is passed on as 4. Zero
  // or less asks for no scrolling.
  if (Top_Row > 0) List->Set_Top_Row(Top_Row - 1);
}

void TDlg_Select_Specific_Objects::Setup_Columns() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, Column_Caption, 1000, 0);
}

void TDlg_Select_Specific_Objects::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X,
                                                    bool) {
  if (Column_Id != 1) return;
  TSpace_Object* Object = Space_Object_List().Get_Object(Items.Get(Row));
  // An id without an object keeps its place in Items; its row is just left empty.
  if (!Object) return;
  TCanvas& C = Row_Bitmap.Canvas();
  Object->Draw(&C, X, 0, true, 0, false, Current_Player, false);
  C.Text_Out(X + 40, 0, Object->Get_Name());
}

void TDlg_Select_Specific_Objects::Item_Right_Click(int32_t Row) {
  if (TSpace_Object* Object = Space_Object_List().Get_Object(Items.Get(Row)))
    Launch::Show_Object_Report(this, *Object, true, 0, 0, 0);
}

// --- weapon mounts ---------------------------------------------------------------------

TDlg_Select_Mount::TDlg_Select_Mount(QWidget* Owner) : TDlg_Base_Pick_List(Owner) {
  Create_Dialog();
  Set_Title("Select Weapon Mount");
  Set_Option_Flag(1);
}

void TDlg_Select_Mount::Get_Dialog_Size(int32_t& Width, int32_t& Height) {
  Width = 420;
  Height = 520;
}

void TDlg_Select_Mount::Setup_Columns() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "Weapon Mounts", 1000, 0);
}

std::string TDlg_Select_Mount::Mount_Name(int32_t Mount) {
  // Mount 0 is answered before the lookup; another number without an enhancement gives an empty
  // string.
  if (Mount == 0) return "Normal Mount";
  const TComponent_Enhancement* Found = Component_Enhancements.Find(Mount);
  return Found ? Found->Long_Name : std::string();
}

std::string TDlg_Select_Mount::Mount_Description(int32_t Mount) {
  if (Mount == 0) return "Standard sized weapons mount.";
  const TComponent_Enhancement* Found = Component_Enhancements.Find(Mount);
  return Found ? Found->Description : std::string();
}

void TDlg_Select_Mount::Set_Empire(uint8_t Value) {
  Empire = Value;
  Load_Items();
}

void TDlg_Select_Mount::Load_Items() {
  // Works from the fields as they stand, so a new vehicle type or size has no effect on the rows
  // until the next load.
  Items.Clear();
  List_Weapon_Mounts(Items, Vehicle_Type, Vehicle_Size, Empire);
  Refresh_List();
}

int32_t TDlg_Select_Mount::Get_Item_Height(int32_t Row) {
  // No row bitmap is at hand while measuring, so a 1x1 one supplies the canvas. The font must
  // match the one Draw_Item_Column uses, or the text would wrap differently. A description 40
  // pixels high gives a row of 72: it is drawn from 16 to 56, below the name, with 16 to spare.
  TBitmap Scratch(1, 1);
  Set_Medium_Font(Scratch.Canvas().Font);
  return Get_Wrapped_Text_Height(Scratch.Canvas(), Mount_Description(Items.Get(Row)), List->width() - 50) + 32;
}

void TDlg_Select_Mount::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool) {
  if (Column_Id != 1) return;
  const uint16_t Mount = Items.Get(Row);
  TCanvas& C = Row_Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Text_Out(X + 4, 0, Mount_Name(Mount));
  // Set after the name is drawn, so that only the description turns grey.
  C.Font.Colour = Description_Colour;
  Draw_Wrapped_Text(C, Mount_Description(Mount), TRect{X + 10, 16, Row_Bitmap.Width() - 10, Row_Bitmap.Height()});
}

void TDlg_Select_Mount::Item_Right_Click(int32_t Row) {
  const uint16_t Mount = Items.Get(Row);
  // Mount 0 has fixed texts instead of an enhancement, so there is no report to open.
  if (Mount != 0) Launch::Show_Mount_Report(this, Mount);
}

// --- entry functions -------------------------------------------------------------------

namespace Launch {

uint16_t Select_Specific_Objects(QWidget* Owner, const TWordList& Ids, const std::string& Title,
                                 const std::string& Caption, int32_t Top_Row) {
  // Freed on every way out, also when the dialog raises.
  std::unique_ptr<TDlg_Select_Specific_Objects> Dialog(new TDlg_Select_Specific_Objects(Owner));
  Dialog->Setup(Ids, Title, Caption, Top_Row);
  Dialog->Show_Modal();
  return Dialog->Get_Selected_Id();
}

uint8_t Select_Weapon_Mount(QWidget* Owner, uint8_t Vehicle_Type, uint16_t Vehicle_Size, uint8_t Empire) {
  std::unique_ptr<TDlg_Select_Mount> Dialog(new TDlg_Select_Mount(Owner));
  Dialog->Set_Vehicle_Type(Vehicle_Type);
  Dialog->Set_Vehicle_Size(Vehicle_Size);
  // Must stay the last setter: it runs List_Weapon_Mounts at once, and called first it would list
  // the mounts for type 0 and size 0.
  Dialog->Set_Empire(Empire);
  Dialog->Show_Modal();
  return Dialog->Get_Selected_Mount();
}

}  // namespace Launch
