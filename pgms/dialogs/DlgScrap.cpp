/*
 * Lists the player's vehicles in one sector with tick boxes and gives a chosen order to the ticked
 * ones. Set_Location loads and sorts the ids, and row N of the list stands for entry N of
 * Vehicle_Ids, so the two are always rebuilt together. Each change of ticks runs
 * Update_Statistics, which decides the buttons that are enabled and the figures Paint_Contents
 * shows. Give_Order walks the ticked rows, then reloads the sector, as the order may have changed
 * what is there.
 */
#include "dialogs/DlgScrap.h"

#include <algorithm>

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Sorting.h"
#include "foundation/VehicleDesigns.h"
#include "dialogs/DlgRetrofitSelection.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "reports/ReportDrawing.h"
#include "turns/OrderExecution.h"

namespace {

// An id can still lead to an object whose entry is no longer in use, so both cases come back as
// null and callers need a single test.
TSpace_Object* Existing(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

// Unit groups are measured by how many units they hold, other objects by the number of their hull
// size. A missing unit list or design counts as 0 and sorts first.
int32_t Size_Key(TSpace_Object& Object) {
  if (Object.Is_Unit_Group()) {
    const TUnit_List* Units = Object.Get_Units();
    return Units ? Units->Get_Unit_Count() : 0;
  }
  const TVehicle_Design* Design = Object.Get_Design();
  return Design ? Design->Get_Vehicle_Size_Number() : 0;
}

std::string System_Name(uint8_t System) {
  const TSystem* S = System_List().Get_System(System);
  return S ? S->Name : "";
}

// Upper case makes the comparison ignore the case of letters; an object without an empire gets an
// empty name and sorts first.
std::string Owner_Name(const TSpace_Object& Object) {
  const TEmpire* Empire = Empires().Get(Object.Get_Owner());
  return Empire ? Upper_Case(Empire->Get_Empire_Name()) : "";
}

// Builds a three-way result from the less-than operator alone, so it serves numbers and strings
// alike.
template <class T>
int32_t Order_Of(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// Negative when A sorts before B under one criterion code.
int32_t Scrap_Compare_By(TSpace_Object& A, TSpace_Object& B, int32_t Code) {
  switch (Code) {
    case 1:
    case 2: return Order_Of(Size_Key(A), Size_Key(B));
    case 3: return Order_Of(Upper_Case(A.Get_Name()), Upper_Case(B.Get_Name()));
    case 4: return Order_Of(A.Get_Design_Type_Name(), B.Get_Design_Type_Name());
    case 5:
      // Sectors are compared only within one system; otherwise the systems' names decide, not
      // their numbers.
      if (A.System == B.System) return Order_Of(A.Sector, B.Sector);
      return Order_Of(System_Name(A.System), System_Name(B.System));
    // B is passed before A to put the larger value first: with 5 moves left for A and 2 for B,
    // comparing 2 with 5 gives -1 and A leads. The other cases that name B first are reversed in
    // the same way.
    case 6: return Order_Of(B.Get_Movement_Left(), A.Get_Movement_Left());
    case 7: return Order_Of(B.Get_Damaged_Component_Count(), A.Get_Damaged_Component_Count());
    case 9:
      // If either object has no orders list the two tie, and the next key decides.
      if (!A.Get_Orders() || !B.Get_Orders()) return 0;
      return Order_Of(A.Get_Orders_Text(), B.Get_Orders_Text());
    case 10: {
      // A missing cargo is compared as the word None, so it takes its alphabetical place among the
      // cargo texts.
      const std::string Cargo_A = A.Get_Cargo() ? A.Get_Cargo_Text() : "None";
      const std::string Cargo_B = B.Get_Cargo() ? B.Get_Cargo_Text() : "None";
      return Order_Of(Cargo_A, Cargo_B);
    }
    case 11: return Order_Of(A.Get_Status_Text(), B.Get_Status_Text());
    case 12: return Order_Of(Owner_Name(A), Owner_Name(B));
    case 13: return Order_Of(A.Get_Supply(), B.Get_Supply());
    case 14: return Order_Of(B.Get_Fleet_Id(), A.Get_Fleet_Id());
    case 15: return Order_Of(A.Get_Design_Name(), B.Get_Design_Name());
    // Key 0 ends up here and counts as a tie, which lets callers fill unused keys with 0.
    default: return 0;
  }
}

// The keys are tried in turn and the first that tells the objects apart decides. With keys 3 and
// 15, two ships of the same name are ordered by their design's name. An id without an object ties
// with everything.
int32_t Compare_Ids(uint16_t Id_A, uint16_t Id_B, const int32_t (&Keys)[5]) {
  TSpace_Object* A = Space_Object_List().Get_Object(Id_A);
  TSpace_Object* B = Space_Object_List().Get_Object(Id_B);
  if (!A || !B) return 0;
  for (int32_t Key : Keys) {
    const int32_t Result = Scrap_Compare_By(*A, *B, Key);
    if (Result != 0) return Result;
  }
  return 0;
}

constexpr TColour Scrap_Label_Colour = Report_Colours::Label;

}  // namespace

void Sort_Ships(TWordList& Ids, int32_t K1, int32_t K2, int32_t K3, int32_t K4, int32_t K5) {
  const int32_t Keys[5] = {K1, K2, K3, K4, K5};
  Sort_Word_List(Ids, [&Keys](uint16_t Item, uint16_t Pivot, bool Before) {
    const int32_t Order = Compare_Ids(Item, Pivot, Keys);
    // Both directions are strict, so an item equal to the pivot is neither before nor after it.
    return Before ? Order < 0 : Order > 0;
  });
}

TDlg_Scrap::TDlg_Scrap(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Clear_Resource_Amounts(Statistics.Scrap_Value);
  Set_Title("Scrap \\ Analyze \\ Mothball \\ Self-Destruct");
  Vehicle_List = new TOrqBoolList(this);
  Vehicle_List->setGeometry(17, 57, 272, 390);
  // The rows are added with empty text; Draw_Row paints what is seen, in the fixed height of 36.
  Vehicle_List->Owner_Text = true;
  Vehicle_List->Left_Indent = 2;
  Vehicle_List->Fixed_Row_Height = 36;
  Vehicle_List->Set_Row_Height(36);
  Vehicle_List->On_Draw_Extra = [this](TBitmap& Bitmap, int32_t Width, int32_t, int32_t Row, bool Hovered) {
    Draw_Row(Bitmap, Width, Row, Hovered);
  };
  Vehicle_List->On_Change = [this](int32_t Row) { Item_Toggled(Row); };
  Vehicle_List->On_Right_Click = [this](int32_t Row) { Item_Right_Click(Row); };

  Set_Button(1, Id_Order_By_Name, "Order By Name", false, true, false, true);
  Set_Button(2, Id_Order_By_Class, "Order By Class", false, true, false, false);
  Set_Button(4, Id_Scrap, "Scrap", false, false, false, false);
  Set_Button(5, Id_Analyze, "Analyze", false, false, false, false);
  Set_Button(6, Id_Retrofit, "Retrofit", false, false, false, false);
  Set_Button(7, Id_Mothball, "Mothball", false, false, false, false);
  Set_Button(8, Id_Unmothball, "Unmothball", false, false, false, false);
  Set_Button(9, Id_Self_Destruct, "Self-Destruct", false, false, false, false);
  Set_Button(10, Id_Fire_On, "Fire On", false, false, false, false);
  Set_Button(12, Id_Select_All, "Select All", false, false, false, false);
  Set_Button(13, Id_Select_None, "Select None", false, false, false, false);
  // No vehicles are loaded yet, so this disables the order buttons and gives the statistics their
  // first texts.
  Update_Statistics();
}

TDlg_Scrap::~TDlg_Scrap() = default;

// Reloads everything for a sector and leaves every row unticked. The place is stored because
// Give_Order and the two sort tabs call this again with it.
void TDlg_Scrap::Set_Location(uint8_t New_System, uint8_t New_Sector) {
  System = New_System;
  Sector = New_Sector;
  Vehicle_Ids.Clear();
  const TSystem* Here = System_List().Get_System(System);
  // If the system is not found the list simply stays empty.
  if (Here) Here->Get_Order_Takers_In_Sector(Sector, Current_Player, Vehicle_Ids, false, false);
  if (Get_Selected_Tab() == Id_Order_By_Class)
    Sort_Ships(Vehicle_Ids, 15, 3, 0, 0, 0);
  else
    Sort_Ships(Vehicle_Ids, 3, 15, 0, 0, 0);
  Vehicle_List->Clear();
  for (int32_t N = 1; N <= Vehicle_Ids.Count(); ++N) Vehicle_List->Add_Item("", false);
  Vehicle_List->Set_Count_Keep(Vehicle_Ids.Count());
  Vehicle_List->Update_List();
  // Set here and not in Update_Statistics because it depends on the place, not on the ticks.
  Statistics.Space_Yard_In_Sector = Here && Here->Has_Space_Yard_At(Current_Player, Sector) ? "Yes" : "No";
  Update_Statistics();
}

// Each action starts as allowed and any ticked vehicle that cannot do it rules it out for the
// whole selection. With three ticked and one that cannot be scrapped, Scrap is disabled and its
// value shown as zero, though the other two were added up.
void TDlg_Scrap::Update_Statistics() {
  bool Scrap = true, Analyze = true, Retrofit = true, Mothball = true, Unmothball = true, Self_Destruct = true,
       Fire_On = true;
  Statistics.Retrofit_Vehicle_Size = 0;
  Statistics.Retrofit_Design = 0;
  Clear_Resource_Amounts(Statistics.Scrap_Value);
  Clear_Resource_Amounts(Statistics.Unmothball_Cost);
  Statistics.Research_Potential.clear();
  Statistics.Status.clear();
  Statistics.Can_Self_Destruct.clear();
  Statistics.Can_Be_Fired_On.clear();
  int32_t Ticked = 0;
  for (int32_t Row = 1; Row <= Vehicle_Ids.Count(); ++Row) {
    if (!Vehicle_List->Get_Checked(Row)) continue;
    ++Ticked;
    TSpace_Object* Object = Existing(Vehicle_Ids.Get(Row));
    if (!Object) continue;
    if (Object->Can_Be_Scrapped()) {
      const TResource_Amounts Value = Object->Get_Scrap_Value();
      for (size_t K = 0; K < 3; ++K) Statistics.Scrap_Value[K] += Value[K];
    } else {
      Scrap = false;
    }
    if (Object->Can_Be_Analyzed())
      Statistics.Research_Potential = Object->Get_Research_Potential_Text();
    else
      Analyze = false;
    const TVehicle_Design* Design = Object->Get_Design();
    const uint16_t Size_Id = Design ? Design->Get_Vehicle_Size_Number() : 0;
    const uint16_t Design_Id = Design ? Design->Get_Id() : 0;
    if (!Object->Can_Be_Retrofitted()) {
      Retrofit = false;
      Statistics.Retrofit_Vehicle_Size = 0;
      Statistics.Retrofit_Design = 0;
    } else if (Statistics.Retrofit_Vehicle_Size != 0) {
      if (Size_Id != Statistics.Retrofit_Vehicle_Size || Design_Id != Statistics.Retrofit_Design) {
        Retrofit = false;
        Statistics.Retrofit_Vehicle_Size = 0;
        Statistics.Retrofit_Design = 0;
      }
    } else {
      Statistics.Retrofit_Vehicle_Size = Size_Id;
      Statistics.Retrofit_Design = Design_Id;
    }
    Statistics.Status = Object->Get_Status_Text();
    if (!Object->Can_Be_Mothballed()) Mothball = false;
    if (Object->Can_Be_Unmothballed()) {
      const TResource_Amounts Cost = Object->Get_Unmothball_Cost();
      for (size_t K = 0; K < 3; ++K) Statistics.Unmothball_Cost[K] += Cost[K];
    } else {
      Unmothball = false;
    }
    if (!Object->Can_Self_Destruct()) Self_Destruct = false;
    if (!Object->Can_Be_Fired_On()) Fire_On = false;
  }
  // With no ticks nothing was ruled out, so the flags would all still be true.
  if (Ticked == 0) Scrap = Analyze = Retrofit = Mothball = Unmothball = Self_Destruct = Fire_On = false;
  Set_Button_Disabled(Id_Scrap, !Scrap);
  Set_Button_Disabled(Id_Analyze, !Analyze);
  Set_Button_Disabled(Id_Retrofit, !Retrofit);
  Set_Button_Disabled(Id_Mothball, !Mothball);
  Set_Button_Disabled(Id_Unmothball, !Unmothball);
  Set_Button_Disabled(Id_Self_Destruct, !Self_Destruct);
  Set_Button_Disabled(Id_Fire_On, !Fire_On);
  // Drops the partial sum left when only some of the ticked vehicles qualified.
  if (!Scrap) Clear_Resource_Amounts(Statistics.Scrap_Value);
  if (!Analyze) Statistics.Research_Potential = "None";
  if (!Unmothball) Clear_Resource_Amounts(Statistics.Unmothball_Cost);
  Statistics.Can_Self_Destruct = Self_Destruct ? "Yes" : "No";
  Statistics.Can_Be_Fired_On = Fire_On ? "Yes" : "No";
  Paint_Buttons();
}

// Under turn-based movement the order is carried out at once; otherwise it is stored on the object
// for later. Ticked rows whose object is gone, cannot take orders or has no orders list are passed
// over.
void TDlg_Scrap::Give_Order(uint8_t Operation, uint16_t Parameter) {
  for (int32_t Row = 1; Row <= Vehicle_Ids.Count(); ++Row) {
    if (!Vehicle_List->Get_Checked(Row)) continue;
    const uint16_t Id = Vehicle_Ids.Get(Row);
    TSpace_Object* Object = Existing(Id);
    if (!Object || !Object->Can_Take_Orders() || !Object->Get_Orders()) continue;
    if (Game_Options().Turn_Based_Movement) {
      TOrder Order;
      Order.Op = Operation;
      Order.Param_Word = Parameter;
      // The group holds just this id, so each ticked row is carried out by itself.
      Execute_Object_Order(Id, Order, TExplicit_Group{Id});
    } else {
      TOrders_List* Orders = Object->Get_Orders();
      // Earlier orders are cleared first, so the new one takes their place and does not wait
      // behind them.
      Orders->Clear_Orders();
      Orders->Add_Order(Operation, 0, 0, 0, Parameter, "");
      Object->Changed = true;
    }
  }
  // The tactical form may not exist; if it does, its view is redrawn to match the new state of the
  // sector.
  if (Frm_Tactical) {
    Frm_Tactical->Refresh_Sector_Objects();
    Frm_Tactical->Draw_System_View();
  }
  // Must wait until the loop is done, since it rebuilds the ids and ticks the loop reads. It also
  // clears the selection, so the next order needs new ticks.
  Set_Location(System, Sector);
  update();
}

bool TDlg_Scrap::Confirm(const std::string& Text) const {
  const TEmpire* Empire = Empires().In_Play(Current_Player);
  // Counts as a yes without asking when the player has switched confirmation off or has no empire
  // in play.
  if (!Empire || !Empire->Options->Confirm_Scrap) return true;
  return Ask_Yes_No("Confirm Action", Text);
}

void TDlg_Scrap::Retrofit() {
  TDlg_Retrofit_Selection Selection(this);
  // Relies on the pair left by the last Update_Statistics, which is the common hull and design of
  // the ticked vehicles while the Retrofit button is enabled.
  Selection.Setup(Statistics.Retrofit_Vehicle_Size, Statistics.Retrofit_Design);
  Selection.Show_Modal();
  const uint16_t Design = Selection.Get_Selected_Design();
  // Zero means no design was picked, and then no order is given.
  if (Design != 0) Give_Order(Order_Retrofit, Design);
}

void TDlg_Scrap::Tick_All(bool Ticked) {
  for (int32_t Row = 1; Row <= Vehicle_List->Get_Count(); ++Row) Vehicle_List->Set_Checked(Row, Ticked);
  Vehicle_List->Repaint_List();
  // Worked out once, after all rows are set, because the totals cover the whole selection.
  Update_Statistics();
  update();
}

void TDlg_Scrap::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Id_Order_By_Name:
    // Set_Location reads the selected tab to choose the sort, so both tabs share this call.
    // Switching also clears the ticks.
    case Id_Order_By_Class: Set_Location(System, Sector); break;
    case Id_Scrap:
      if (Confirm("Are you sure you want to scrap these vehicles for their raw materials?"))
        Give_Order(Order_Scrap, 0);
      break;
    case Id_Analyze:
      if (Confirm("Are you sure you want to deconstruct these vehicles and analyze their components?"))
        Give_Order(Order_Deconstruct_And_Analyze, 0);
      break;
    case Id_Retrofit: Retrofit(); break;
    case Id_Mothball: Give_Order(Order_Mothball, 0); break;
    case Id_Unmothball: Give_Order(Order_Unmothball, 0); break;
    case Id_Self_Destruct:
      if (Confirm("Are you sure you want to have these vehicles self-destruct?")) {
        Give_Order(Order_Self_Destruct, 0);
        // Set only for a confirmed self-destruct or fire order; Show_Scrap_Dialog returns it to
        // the caller.
        Changed = true;
      }
      break;
    case Id_Fire_On:
      if (Confirm("Are you sure you want your other ships to fire on and destroy these vehicles?")) {
        Give_Order(Order_Await_Fire_On_And_Destroy, 0);
        Changed = true;
      }
      break;
    case Id_Select_All: Tick_All(true); break;
    case Id_Select_None: Tick_All(false); break;
    default: break;
  }
}

// The row is not needed: one tick can change every flag, so everything is counted again.
void TDlg_Scrap::Item_Toggled(int32_t) {
  Update_Statistics();
  update();
}

void TDlg_Scrap::Item_Right_Click(int32_t Row) {
  // Rows count from 1, like the entries of Vehicle_Ids.
  if (Row < 1 || Row > Vehicle_Ids.Count()) return;
  if (TSpace_Object* Object = Existing(Vehicle_Ids.Get(Row))) Launch::Show_Object_Report(this, *Object, true, 0, 0, 1);
}

void TDlg_Scrap::Draw_Row(TBitmap& Bitmap, int32_t Width, int32_t Row, bool Hovered) {
  if (Row < 1 || Row > Vehicle_Ids.Count()) return;
  TSpace_Object* Object = Existing(Vehicle_Ids.Get(Row));
  if (!Object) return;
  TCanvas& C = Bitmap.Canvas();
  // Drawn from 20, with the name from 60, the picture standing to the left of both text lines.
  Object->Draw(&C, 20, 0, Hovered, 0, false, Current_Player, false);
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Text_Out(60, 0, Object->Get_Name());
  const std::string Design_Name = Object->Get_Design_Name();
  // An object without a design name gets no second line, which avoids a bare " Class".
  if (!Design_Name.empty()) {
    Set_Small_Font(C.Font);
    C.Text_Out(65, 16, Design_Name + " Class");
  }
  Draw_Vehicle_Status_Icons(C, *Object, Width - 20, 0, true, true, 6, false);
}

void TDlg_Scrap::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Scrap_Label_Colour;
  C.Text_Out(17, 40, "Selected Vehicles");
  C.Text_Out(320, 58, "Statistics");

  // The statistics are drawn on a bitmap of their own and copied over at the end, so the positions
  // below are relative to it: a line at 53 appears at 75 + 53 = 128 in the dialog.
  TBitmap Panel(250, 350);
  TCanvas& P = Panel.Canvas();
  P.Brush.Style = TBrush_Style::Solid;
  P.Brush.Colour = Colours::Black;
  P.Fill_Rect(Bounds(0, 0, 250, 350));
  P.Pen = TPen{TColour{0x81402C}, 1, TPen_Style::Solid};
  P.Move_To(0, 2);
  P.Line_To(230, 2);
  P.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(P.Font);
  const auto Line = [&P](int32_t Y, const std::string& Label, const std::string& Value) {
    // Set for each line because Amounts leaves the font in the colour of the last resource.
    P.Font.Colour = Colours::White;
    if (!Label.empty()) P.Text_Out(0, Y, Label);
    P.Text_Out(150, Y, Value);
  };
  const auto Amounts = [&P](int32_t Y, const TResource_Amounts& A) {
    for (int32_t Kind = 1; Kind <= 3; ++Kind) {
      // The three kinds stand 15 apart: from 8 they fall at 8, 23 and 38, which leaves 53 free for
      // the next line.
      const int32_t Row_Y = Y + (Kind - 1) * 15;
      P.Font.Colour = Resource_Colour(Kind);
      P.Text_Out(150, Row_Y, std::to_string(A[static_cast<size_t>(Kind - 1)]));
      Draw_Kind_Icon(P, Kind, 200, Row_Y);
    }
  };
  P.Font.Colour = Colours::White;
  P.Text_Out(0, 8, "Scrap Value");
  Amounts(8, Statistics.Scrap_Value);
  Line(53, "Research Potential", Statistics.Research_Potential);
  Line(68, "Status", Statistics.Status);
  P.Font.Colour = Colours::White;
  P.Text_Out(0, 83, "Cost to Unmothball");
  Amounts(83, Statistics.Unmothball_Cost);
  Line(128, "Can Self-Destruct", Statistics.Can_Self_Destruct);
  Line(143, "Can Be Fired On", Statistics.Can_Be_Fired_On);
  Line(158, "Space Yard In Sector", Statistics.Space_Yard_In_Sector);
  Set_Small_Font(P.Font);
  P.Font.Colour = Scrap_Label_Colour;
  P.Text_Out(0, 270, "(Note: Most commands require that your ships");
  P.Text_Out(0, 282, " be at a space yard.)");
  // Wrapped at the panel's width: as three fixed lines the first was wider.
  Draw_Wrapped_Text(P, "(Note: Ships in a fleet must be separated from the fleet before any of these actions can be "
                       "performed.)",
                    Bounds(0, 306, 250, 44));
  C.Draw(320, 75, Panel);
}

// The sector must be loaded before the modal loop starts, and the result is read after it ends,
// while the dialog still exists.
bool Show_Scrap_Dialog(QWidget* Owner, uint8_t System, uint8_t Sector) {
  TDlg_Scrap Dialog(Owner);
  Dialog.Set_Location(System, Sector);
  Dialog.Show_Modal();
  return Dialog.Get_Changed();
}
