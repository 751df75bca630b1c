/*
 * Lists the designs a vehicle can be refitted to by filtering the whole design table, and prices
 * each row as it is drawn. Setup must be called after construction and before the dialog is shown,
 * because the hull size and current design it stores drive both the filter and the costs. The
 * items are design numbers, so the picked item is itself the answer.
 */
#include "dialogs/DlgRetrofitSelection.h"

#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/OrqHeader.h"
#include "reports/ReportDrawing.h"

TDlg_Retrofit_Selection::TDlg_Retrofit_Selection(QWidget* Owner) : TDlg_Base_Pick_List(Owner) {
  Create_Dialog();
  Set_Title("Select New Design");
  Center_On_Screen(this);
}

void TDlg_Retrofit_Selection::Get_Dialog_Size(int32_t& Width, int32_t& Height) {
  Width = 520;
  Height = 520;
}

void TDlg_Retrofit_Selection::Setup(uint16_t New_Vehicle_Size, uint16_t New_Current_Design) {
  Vehicle_Size = New_Vehicle_Size;
  Current_Design = New_Current_Design;
  // Loads only after both fields are set, since the filter reads them.
  Load_Items();
}

void TDlg_Retrofit_Selection::Load_Items() {
  Items.Clear();
  for (int32_t D = 1; D <= Vehicle_Designs.Get_Count(); ++D) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(D);
    // The present design is left out, so a refit to itself cannot be picked. Empty entries in the
    // table are passed over.
    if (Design && Design->Get_Owner() == Current_Player && D != Current_Design &&
        Design->Get_Vehicle_Size_Number() == Vehicle_Size && !Design->Get_Obsolete() && Design->Is_Buildable())
      Items.Add(static_cast<uint16_t>(D));
  }
  Refresh_List();
}

void TDlg_Retrofit_Selection::Setup_Columns() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "Pic", 44, 0);
  Header->Set_Column(2, 2, "Name", 150, 0);
  Header->Set_Column(3, 3, "Size", 130, 0);
  Header->Set_Column(4, 4, "Cost", 50, 1);
  Header->Set_Column(5, 5, "Cost", 50, 2);
  // The first five columns end at 44 + 150 + 130 + 50 + 50 = 424, so a width of 1000 carries the
  // last one past the edge of the 520 wide dialog.
  Header->Set_Column(6, 6, "Cost", 1000, 3);
}

void TDlg_Retrofit_Selection::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X,
                                               bool) {
  const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Items.Get(Row));
  const TVehicle_Design* Current = Vehicle_Designs.Get_Design(Current_Design);
  if (!Design) return;
  TCanvas& C = Row_Bitmap.Canvas();
  switch (Column_Id) {
    case 1: Design->Draw_Picture(&C, X, 0, 0, true); break;
    case 2: Draw_Wrapped_Text(C, Design->Get_Name(), Bounds(X, 0, 150, Row_Bitmap.Height())); break;
    case 3: Draw_Wrapped_Text(C, Design->Get_Size_Short_Name(), Bounds(X, 0, 130, Row_Bitmap.Height())); break;
    case 4:
    case 5:
    case 6: {
      // The amounts start at zero and stay so if the current design cannot be found.
      TResource_Amounts Cost{};
      if (Current) Current->Get_Retrofit_Cost(Design->Get_Id(), Cost);
      // Columns 4 to 6 map to resource kinds 1 to 3, and the array counts from 0: column 5 is kind
      // 2, at index 1.
      const int32_t Kind = Column_Id - 3;
      C.Font.Colour = Resource_Colour(Kind);
      C.Text_Out(X, 0, std::to_string(Cost[static_cast<size_t>(Kind - 1)]));
      break;
    }
    default: break;
  }
}

void TDlg_Retrofit_Selection::Item_Right_Click(int32_t Row) {
  Launch::Show_Design_Report(this, Items.Get(Row), Current_Player);
}
