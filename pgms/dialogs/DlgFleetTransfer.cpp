/*
 * Moves vehicles between a list of fleetless ones on the left and the fleets of the same sector on
 * the right. Clicks and buttons change the vehicles' fleet at once and then refill both lists, so
 * the lists are only views of the objects. In normal mode the vehicles come from the sector; in
 * simulator mode they are a given set, and membership is judged by that set alone. Fleets left
 * without ships are cleared at closing, though simulator mode also clears them as their last given
 * vehicle is removed. Rows of the drawn list count from 0, word lists and fleet slots from 1.
 */
#include "dialogs/DlgFleetTransfer.h"

#include <algorithm>
#include <memory>

#include "dialogs/DlgCreateFleet.h"
#include "dialogs/DlgSelectAnything.h"
#include "dialogs/DlgShips.h"
#include "dialogs/TwoListLayout.h"
#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "reports/ReportDrawing.h"


TDlg_Fleet_Transfer::TDlg_Fleet_Transfer(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Fleet Transfer");
  Set_Button(1, Create_Fleet_Id, "Create Fleet", false, false, false, false);
  Set_Button(2, Formation_Id, "Formation", false, false, false, false);
  Set_Button(3, Strategy_Id, "Strategy", false, false, false, false);
  Set_Button(5, Existing_Fleets_Id, "Existing Fleets", false, false, false, false);
  Set_Button(7, Add_All_Id, "Add All", false, false, false, false);
  Set_Button(8, Remove_All_Id, "Remove All", false, false, false, false);

  Vehicle_List = new TOrqList(this);
  Vehicle_List->setGeometry(Two_Lists::Left_X, Two_Lists::Top, Two_Lists::Left_Width, Two_Lists::Height);
  Vehicle_List->Set_Row_Height(36);
  Vehicle_List->Set_On_Draw_Cell(
      [this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) { Draw_Vehicle_Row(Row, Rect); });
  Vehicle_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    Vehicle_Click(Vehicle_List->Row_At(X, Y), Button);
  });
  // The list stays empty until Setup has supplied the sector and objects.
  Vehicle_List->Set_Count(0);

  Fleet_List = new TOrqOptionItemList(this);
  Fleet_List->setGeometry(Two_Lists::Right_X, Two_Lists::Top, Two_Lists::Right_Width, Two_Lists::Height);
  // The right-hand list carries two kinds of id: a fleet number on a heading and an object id on a
  // ship row. The callbacks that get Is_Heading use it to tell them apart.
  Fleet_List->On_Item_Click = [this](int32_t Id) { Fleet_Item_Click(Id); };
  Fleet_List->On_Right_Click = [this](int32_t Id, bool Is_Heading) { Fleet_Right_Click(Id, Is_Heading); };
  Fleet_List->On_Draw_Item = [this](TCanvas& C, int32_t Width, int32_t, int32_t Text_X, int32_t Id, int32_t,
                                    bool Hovered, bool Is_Heading) {
    Draw_Fleet_Row(C, Width, Text_X, Id, Hovered, Is_Heading);
  };
}

TDlg_Fleet_Transfer::~TDlg_Fleet_Transfer() = default;

// Must be called before the dialog is shown. The objects and the empire are not owned and are used
// again at closing, so they must outlive the dialog.
void TDlg_Fleet_Transfer::Setup(uint8_t New_System, uint8_t New_Sector, TSpace_Object_List* New_Objects,
                                TEmpire* New_Empire) {
  System = New_System;
  Sector = New_Sector;
  Objects = New_Objects;
  Empire = New_Empire;
  Fill_Both();
}

void TDlg_Fleet_Transfer::Setup_Vehicles(const TWordList& Vehicles, uint8_t New_System, uint8_t New_Sector,
                                         TSpace_Object_List* New_Objects, TEmpire* New_Empire) {
  // The vehicles and the mode have to be in place before Setup, because Setup fills the lists and
  // both fillers branch on the mode.
  Given_Vehicles.Assign(Vehicles);
  Simulator_Mode = true;
  Setup(New_System, New_Sector, New_Objects, New_Empire);
}

// In simulator mode an id outside the given set yields null, so clicks and Add All cannot touch
// other objects. Index_Of counts from 1, and a result below 1 means the id was not found.
TSpace_Object* TDlg_Fleet_Transfer::Object(uint16_t Id) const {
  if (!Objects || (Simulator_Mode && Given_Vehicles.Index_Of(Id) < 1)) return nullptr;
  return Objects->Get_Object(Id);
}

int32_t TDlg_Fleet_Transfer::Get_Selected_Fleet() const { return Fleet_List->Get_Selected_Id(); }

// Counts given vehicles only; a member of the fleet outside the given set does not show up in the
// number.
int32_t TDlg_Fleet_Transfer::Given_In_Fleet(int32_t Fleet) const {
  int32_t Count = 0;
  for (int32_t N = 1; N <= Given_Vehicles.Count(); ++N) {
    const TSpace_Object* Vehicle = Objects ? Objects->Get_Object(Given_Vehicles.Get(N)) : nullptr;
    if (Vehicle && Vehicle->Get_Fleet_Id() == Fleet) ++Count;
  }
  return Count;
}

// Collects the candidates and then strikes out those that are missing, already in a fleet or
// unable to join one. It can also change a vehicle, by releasing it from a fleet that is no longer
// active.
void TDlg_Fleet_Transfer::Fill_Vehicles() {
  Vehicle_Ids.Clear();
  if (Simulator_Mode) {
    Vehicle_Ids.Assign(Given_Vehicles);
  } else if (TSystem* Here = System_List().Get_System(System)) {
    Here->Get_Order_Takers_In_Sector(Sector, Current_Player, Vehicle_Ids, true, true);
  }
  // Runs backwards because Delete moves the later entries down: removing entry 2 of 4 going
  // forwards would let the old entry 3 slip past unchecked.
  for (int32_t N = Vehicle_Ids.Count(); N >= 1; --N) {
    TSpace_Object* Vehicle = Objects ? Objects->Get_Object(Vehicle_Ids.Get(N)) : nullptr;
    if (!Vehicle) {
      Vehicle_Ids.Delete(N);
      continue;
    }
    const uint16_t Fleet = Vehicle->Get_Fleet_Id();
    // Has to come before the test for a fleet below; otherwise a vehicle tied to an inactive fleet
    // would appear in neither list.
    if (Fleet != 0 && Empire && Empire->Fleets && !Empire->Fleets->Is_Fleet_Active(Fleet)) {
      Vehicle->Set_Fleet(0, !Simulator_Mode, true);
    }
    if (Vehicle->Get_Fleet_Id() != 0 || !Vehicle->Can_Join_Fleet()) Vehicle_Ids.Delete(N);
  }
  Vehicle_List->Set_Count_Keep(Vehicle_Ids.Count());
}

void TDlg_Fleet_Transfer::Fill_Fleets() {
  // The selection and scroll position are read before Clear, so that a refill after a click leaves
  // the player where they were.
  const int32_t Selected = Get_Selected_Fleet();
  const int32_t Top = Fleet_List->Get_Top_Row();
  Fleet_List->Clear();
  const int32_t Slots = Empire && Empire->Fleets ? Empire->Fleets->Get_Count() : 0;
  int32_t Select_Index = 0;
  for (int32_t N = 1; N <= Slots; ++N) {
    const TFleet* Fleet = Empire->Fleets->Get_Fleet(N);
    if (!Fleet || Fleet->Is_Unused() || Fleet->System != System || Fleet->Sector != Sector) continue;
    Fleet_List->Add_Option(N);
    // The count right after adding a heading is that heading's row. The first fleet listed becomes
    // the fallback, and the previously selected one replaces it when reached: with fleets 2 and 5,
    // three ships in fleet 2 and fleet 5 selected, the index goes from 1 to 5. With no fleet here
    // it stays 0.
    if (N == Selected || Select_Index == 0) Select_Index = Fleet_List->Get_Count();
    TWordList Ships;
    // The given vehicles are asked for their fleet instead of asking the fleet for its ships,
    // which keeps outsiders off the list.
    if (Simulator_Mode) {
      for (int32_t I = 1; I <= Given_Vehicles.Count(); ++I) {
        const TSpace_Object* Vehicle = Objects ? Objects->Get_Object(Given_Vehicles.Get(I)) : nullptr;
        if (Vehicle && Vehicle->Get_Fleet_Id() == N) Ships.Add(Vehicle->Id);
      }
    } else {
      Fleet->Get_Ships(Ships);
    }
    for (int32_t I = 1; I <= Ships.Count(); ++I) Fleet_List->Add_Item(Ships.Get(I));
  }
  Fleet_List->Set_Option_Heights();
  Fleet_List->Set_Selected(Select_Index);
  // The list may have become shorter: an old top row of 12 with 8 rows left becomes 7, and an
  // empty list gives 0 instead of -1.
  Fleet_List->Set_Top_Row(std::min(Top, std::max(0, Fleet_List->Get_Count() - 1)));
  Fleet_List->Repaint_List();
}

void TDlg_Fleet_Transfer::Fill_Both() {
  Fill_Vehicles();
  Fill_Fleets();
}

void TDlg_Fleet_Transfer::Leave_Fleet(TSpace_Object& Vehicle) {
  // Read before the vehicle is taken out, as Set_Fleet(0) would leave nothing to tell which fleet
  // to check.
  const uint16_t Fleet = Vehicle.Get_Fleet_Id();
  if (Simulator_Mode) {
    Vehicle.Set_Fleet(0, false, true);
    // In simulator mode the slot is cleared as soon as no given vehicle is left in it, so the
    // fleet vanishes at the next refill. In normal mode an emptied fleet remains until closing.
    if (Fleet != 0 && Given_In_Fleet(Fleet) == 0 && Empire && Empire->Fleets) Empire->Fleets->Clear_Slot(Fleet);
  } else {
    Take_Out(Vehicle);
  }
  Vehicle.Changed = true;
}

void TDlg_Fleet_Transfer::Take_Out(TSpace_Object& Vehicle) {
  // The fleet's own bookkeeping would dissolve it with its last ship; here
  // an emptied fleet stays listed (the player may fill it again) until the
  // dialog closes, so only the lead ship is forgotten.
  TFleet* Fleet = Empire && Empire->Fleets ? Empire->Fleets->Get_Fleet(Vehicle.Get_Fleet_Id()) : nullptr;
  // The fleet was looked up above because the vehicle no longer knows it after this call.
  Vehicle.Set_Fleet(0, false, true);
  if (Fleet && Fleet->Lead_Ship == Vehicle.Id) Fleet->Set_Lead_Ship(0);
}

void TDlg_Fleet_Transfer::Button_Clicked(int32_t Id) {
  // Taken once, before a case refills the list; 0 means that no fleet is selected, and the cases
  // that need one then do nothing.
  const int32_t Fleet = Get_Selected_Fleet();
  switch (Id) {
    case Create_Fleet_Id: {
      auto Dialog = std::make_unique<TDlg_Create_Fleet>(this);
      Dialog->Setup(System, Sector, Empire);
      Dialog->Show_Modal();
      // An id of 0 means that no fleet was created, and the list is left alone.
      if (const uint16_t Created = Dialog->Get_Fleet_Id(); Created != 0) {
        Fill_Fleets();
        // The new fleet is the one the player goes on with.
        for (int32_t N = 1; N <= Fleet_List->Get_Count(); ++N)
          if (Fleet_List->Ids.Get(N) == Created) Fleet_List->Set_Selected(N);
        Fleet_List->Repaint_List();
      }
      break;
    }
    case Formation_Id:
      if (TFleet* Chosen = Fleet && Empire ? Empire->Fleets->Get_Fleet(Fleet) : nullptr) {
        // Only a number above 0 counts as a choice; anything else leaves the fleet's formation
        // unchanged. Strategy below works the same way.
        if (const int32_t Formation = Launch::Select_Formation(this); Formation > 0)
          Chosen->Set_Formation(static_cast<uint16_t>(Formation));
      }
      break;
    case Strategy_Id:
      if (TFleet* Chosen = Fleet && Empire ? Empire->Fleets->Get_Fleet(Fleet) : nullptr) {
        if (const int32_t Strategy = Launch::Select_Strategy(this, Current_Player); Strategy > 0)
          Chosen->Set_Strategy(static_cast<uint16_t>(Strategy));
      }
      break;
    case Existing_Fleets_Id: {
      auto Ships = std::make_unique<TDlg_Ships>(this);
      Ships->Set_View_Only(true);
      Ships->Show_Modal();
      break;
    }
    case Add_All_Id:
      if (Fleet == 0 || Vehicle_Ids.Count() == 0) break;
      // Vehicle_Ids still holds the joined vehicles during the loop, and is rebuilt only by
      // Fill_Both afterwards, so the loop does not run over a changing list.
      for (int32_t N = 1; N <= Vehicle_Ids.Count(); ++N) {
        if (TSpace_Object* Vehicle = Object(Vehicle_Ids.Get(N))) {
          Vehicle->Set_Fleet(static_cast<uint16_t>(Fleet), true, true);
          Vehicle->Changed = true;
        }
      }
      Fill_Both();
      break;
    case Remove_All_Id:
      if (Fleet == 0 || !Objects) break;
      if (Simulator_Mode) {
        for (int32_t N = 1; N <= Given_Vehicles.Count(); ++N) {
          TSpace_Object* Vehicle = Objects->Get_Object(Given_Vehicles.Get(N));
          if (Vehicle && Vehicle->Get_Fleet_Id() == Fleet) {
            Vehicle->Set_Fleet(0, false, true);
            Vehicle->Changed = true;
          }
        }
        // Checked once after the loop, when the given vehicles have all left this fleet.
        if (Given_In_Fleet(Fleet) == 0 && Empire && Empire->Fleets) Empire->Fleets->Clear_Slot(Fleet);
      } else {
        for (int32_t N = 1; N <= Objects->Count(); ++N) {
          TSpace_Object* Vehicle = Objects->Get_Object(static_cast<uint16_t>(N));
          // Fleet numbers are slots within one empire, so another empire's ship may carry the same
          // number; the owner test keeps it out. The sector is not tested, so the fleet's ships
          // are taken out wherever they are.
          if (!Vehicle || Vehicle->Is_Unused() || Vehicle->Get_Owner() != Current_Player ||
              Vehicle->Get_Fleet_Id() != Fleet)
            continue;
          Take_Out(*Vehicle);
          Vehicle->Changed = true;
        }
      }
      Fill_Both();
      break;
    default: break;
  }
}

// Row counts from 0 and the id list from 1, so row 0 is entry 1. A click below the last vehicle
// falls outside the range and is ignored.
void TDlg_Fleet_Transfer::Vehicle_Click(int32_t Row, TMouse_Button Button) {
  if (Row < 0 || Row >= Vehicle_Ids.Count()) return;
  TSpace_Object* Vehicle = Object(Vehicle_Ids.Get(Row + 1));
  if (!Vehicle) return;
  if (Button == TMouse_Button::Right) {
    // The right button only opens a report and works without a selected fleet; the left button
    // needs one to put the vehicle into.
    Launch::Show_Object_Report(this, *Vehicle, true, 0, 0, 1, Simulator_Mode);
    return;
  }
  if (Button != TMouse_Button::Left) return;
  const int32_t Fleet = Get_Selected_Fleet();
  if (Fleet == 0) return;
  Vehicle->Set_Fleet(static_cast<uint16_t>(Fleet), true, true);
  Vehicle->Changed = true;
  Fill_Both();
}

void TDlg_Fleet_Transfer::Fleet_Item_Click(int32_t Id) {
  TSpace_Object* Ship = Id > 0 ? Object(static_cast<uint16_t>(Id)) : nullptr;
  if (!Ship) return;
  // The fleet need not be the selected one: the ship leaves whichever fleet it is in, and the
  // refill then lists it on the left if it can join a fleet.
  Leave_Fleet(*Ship);
  Fill_Both();
}

void TDlg_Fleet_Transfer::Fleet_Right_Click(int32_t Id, bool Is_Heading) {
  // On a heading Id is a fleet number and must not be looked up as an object. Simulator mode shows
  // no fleet report.
  if (Is_Heading) {
    if (!Simulator_Mode) Launch::Show_Fleet_Report(this, static_cast<uint16_t>(Id), Current_Player);
    return;
  }
  if (TSpace_Object* Ship = Object(static_cast<uint16_t>(Id)))
    Launch::Show_Object_Report(this, *Ship, true, 0, 0, 1, Simulator_Mode);
}

// Both closing hooks below run this; unused slots are skipped, so a second pass has nothing left
// to do. In normal mode it goes through the empire's whole fleet table, including fleets in other
// sectors.
void TDlg_Fleet_Transfer::Clear_Empty_Fleets() {
  if (!Empire || !Empire->Fleets) return;
  for (int32_t N = 1; N <= Empire->Fleets->Get_Count(); ++N) {
    const TFleet* Fleet = Empire->Fleets->Get_Fleet(N);
    if (!Fleet || Fleet->Is_Unused()) continue;
    // In simulator mode only fleets this dialog could have emptied are
    // judged, by the given vehicles alone.
    if (Simulator_Mode) {
      // The place is tested first, because a fleet elsewhere would also count 0 given vehicles and
      // be cleared by mistake.
      if (Fleet->System == System && Fleet->Sector == Sector && Given_In_Fleet(N) == 0)
        Empire->Fleets->Clear_Slot(N);
    } else if (Fleet->Get_Ship_Count() == 0) {
      Empire->Fleets->Clear_Slot(N);
    }
  }
}

void TDlg_Fleet_Transfer::Before_Close() { Clear_Empty_Fleets(); }

void TDlg_Fleet_Transfer::Form_Close() {
  // Done before the base class closes the form, while the empire and the lists are still at hand.
  Clear_Empty_Fleets();
  TDlg_Base_Main::Form_Close();
}

// --- painting ----------------------------------------------------------------------------------------

void TDlg_Fleet_Transfer::Draw_Vehicle(TCanvas& C, TSpace_Object& Vehicle, int32_t Indent, int32_t Width,
                                       bool Hovered) {
  // Draws relative to the top of the row, so the canvas must have its origin there. Indent is 0 in
  // the vehicle list and the text position in the fleet list, which sets ships in under their
  // heading.
  Vehicle.Draw(&C, Indent, 0, true, 0, false, Current_Player, Hovered);
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Text_Out(Indent + 40, 0, Vehicle.Get_Name());
  Set_Small_Font(C.Font);
  C.Text_Out(Indent + 46, 16, Vehicle.Get_Design_Name() + " Class");
  // A colonized object is a planet and has its own set of status icons; both sets start from the
  // right end of the row.
  if (Vehicle.Is_Colonized())
    Draw_Planet_Status_Icons(C, Vehicle, Width - 20, 0, true, true, false, 3, false);
  else
    Draw_Vehicle_Status_Icons(C, Vehicle, Width - 20, 0, true, true, 3, false);
}

void TDlg_Fleet_Transfer::Draw_Vehicle_Row(int32_t Row, const TRect& Rect) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  // The row is composed in a bitmap of its own size and copied in one go at the end. This gives
  // Draw_Vehicle its origin at 0 and avoids flicker from the black fill.
  TBitmap Picture(Rect.Width(), Rect.Height());
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  // The list may ask for a row without a vehicle; such a row is still copied, as plain black, so
  // that old contents are wiped.
  const bool Valid = Row >= 0 && Row < Vehicle_Ids.Count();
  const bool Hovered = Valid && Row == Vehicle_List->Get_Row_Over();
  // Drawn before the vehicle so that it lies beneath the picture and text.
  if (Hovered && Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  if (TSpace_Object* Vehicle = Valid && Objects ? Objects->Get_Object(Vehicle_Ids.Get(Row + 1)) : nullptr)
    Draw_Vehicle(C, *Vehicle, 0, Rect.Width(), Hovered);
  Vehicle_List->Get_Canvas().Copy_Rect(Rect, C, TRect{0, 0, Rect.Width(), Rect.Height()});
}

void TDlg_Fleet_Transfer::Draw_Fleet_Row(TCanvas& C, int32_t Width, int32_t Text_X, int32_t Id, bool Hovered,
                                         bool Is_Heading) {
  if (Is_Heading) {
    const TFleet* Fleet = Empire && Empire->Fleets ? Empire->Fleets->Get_Fleet(Id) : nullptr;
    // A heading whose fleet can no longer be found is left undrawn.
    if (!Fleet) return;
    Fleet->Draw_Picture(&C, Text_X, 0, true, 0, false, Current_Player, Hovered);
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    C.Text_Out(Text_X + 40, 10, Fleet->Name);
    return;
  }
  if (TSpace_Object* Ship = Objects ? Objects->Get_Object(static_cast<uint16_t>(Id)) : nullptr)
    Draw_Vehicle(C, *Ship, Text_X, Width, Hovered);
}

void TDlg_Fleet_Transfer::Paint_Contents() {
  // The hints name the left-click actions of Vehicle_Click and Fleet_Item_Click and must change
  // with them.
  Two_Lists::Paint_Labels(Canvas(), "Vehicles in sector", "Fleets in sector",
                          "(click item to add it to the selected fleet)", "(click item to remove it from the fleet)");
}
