/*
 * Lets the player build a set-up of vehicles for a simulated combat and start it. The constructor
 * makes sure a simulation exists, builds buttons and lists, then fills both lists. Fill_Items
 * offers designs and home-system objects; a left click on one hands it to the simulation under the
 * side selected in the owner list, and Fill_Vehicles reads the simulation's registry back into
 * Vehicle_Ids. The simulation itself holds the vehicles, so adding, removing or transferring is
 * followed by Fill_Vehicles, or the rows would show stale ids. Closed_For_Tactical decides whether
 * the destructor leaves the simulation alive.
 */
#include "interface/DlgCombatSimulator.h"

#include "combat/CombatSimulation.h"
#include "dialogs/DlgFleetTransfer.h"
#include "dialogs/DlgPlayers.h"
#include "dialogs/DlgStratagems.h"
#include "empires/SelectionCandidates.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/UnitList.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"

namespace {

constexpr int32_t Vehicles_Left = 17;
constexpr int32_t Lists_Top = 75;
constexpr int32_t Vehicles_Width = 295;
constexpr int32_t Vehicles_Height = 370;
constexpr int32_t Items_Left = Vehicles_Left + Vehicles_Width + 10;
constexpr int32_t Items_Width = 250;
constexpr int32_t Items_Height = 230;
constexpr int32_t Owners_Top = Lists_Top + Items_Height + 20;
// What the item list and a 20-pixel gap leave of the vehicle list's height, 370 - 230 - 20 = 120,
// so both columns end at the same line: 325 + 120 = 75 + 370 = 445.
constexpr int32_t Owners_Height = Vehicles_Height - Items_Height - 20;
constexpr int32_t Simulator_Header_Height = 20;
constexpr int32_t Flag_Width = 34;
constexpr int32_t Picture_Width = 38;
constexpr TColour Simulator_Caption_Colour = 0xFF9F7D;

// A black picture of the row's size, drawn by Body and copied to the list;
// the row under the mouse on the highlight background.
template <typename TBody>
void Draw_Row(TOrqList& List, int32_t Row, const TRect& Rect, TBody&& Body) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  TBitmap Picture(Rect.Width(), Rect.Height());
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  if (Row == List.Get_Row_Over() && Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  // Cleared so that text written by Body leaves the black or highlighted background showing.
  C.Brush.Style = TBrush_Style::Clear;
  Body(C);
  List.Get_Canvas().Copy_Rect(Rect, C, TRect{0, 0, Rect.Width(), Rect.Height()});
}

TOrqList* Make_List(QWidget* Owner, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  auto* List = new TOrqList(Owner);
  List->setGeometry(Left, Top, Width, Height);
  List->Arrange_Parts(Width, Height);
  // The row height has to be set before Fit_To_Whole_Rows can work out how many rows fit.
  List->Set_Row_Height(TDlg_Combat_Simulator::Row_Height);
  List->Set_Count(0);
  List->Fit_To_Whole_Rows();
  return List;
}

// Builds a header directly above the lists, its bottom edge at Lists_Top. Columns get ids from 1
// in the order given, and clicks are switched off because the rows have a fixed order.
TOrqHeader* Make_Header(QWidget* Owner, int32_t Left, int32_t Width,
                        const std::vector<std::pair<std::string, int32_t>>& Columns) {
  TOrqHeader* Header = nullptr;
  Create_Header(Owner, Header, Width, Simulator_Header_Height, static_cast<int32_t>(Columns.size()), Left,
                Lists_Top - Simulator_Header_Height);
  Header->CanBeClicked = false;
  Header->ShowBottomBorder = false;
  int32_t Index = 1;
  for (const auto& [Caption, Column_Width] : Columns) {
    Header->Set_Column(Index, Index, Caption, Column_Width, 0);
    ++Index;
  }
  return Header;
}

// The picture of an object of the set-up: a planet with the level pips of
// its people in its side's colour.
void Draw_Object_Picture(TCanvas& C, TSpace_Object& Object, int32_t X) {
  Object.Draw(&C, X, 0, true, 0, false, Current_Player, false);
  if (const TPlanet_Owner* Colony = Object.Is_Colonized() ? Object.Get_Planet_Owner() : nullptr)
    Draw_Level_Pips(C, X + 36, 0, Get_Group_Colour(Colony->Owner), Colony->Population->Get_Total());
}

}  // namespace

TDlg_Combat_Simulator::TDlg_Combat_Simulator(QWidget* Owner) : TDlg_Base_Main(Owner) {
  // An existing simulation is taken over with its vehicles, which is how a set-up kept for a
  // tactical run appears again.
  if (!Simulation_Exists()) Start_Combat_Simulation();
  Set_Title("Combat Simulator");
  setWindowTitle("Combat Simulator");
  const TEmpire* Player = Empires().Get(Current_Player);
  const bool No_Obsolete = Player && Player->Options && Player->Options->Simulator_No_Obsolete;
  Set_Button(1, Tactical_Id, "Tactical", false, true, false, true);
  Set_Button(2, Strategic_Id, "Strategic", false, true, false, false);
  // Set before Fill_Items runs below, since that reads the button's state to choose the designs.
  Set_Button(7, No_Obsolete_Id, "No Obsolete", false, false, true, No_Obsolete);
  Set_Button(8, Strategies_Id, "Strategies", false, false, false, false);
  Set_Button(9, Computer_Control_Id, "Computer Control", false, false, false, false);
  Set_Button(10, Fleets_Id, "Fleets For Plr", false, false, false, false);
  Set_Button(11, Cargo_Id, "Change Cargo", false, false, false, false);
  Set_Button(13, Begin_Id, "Begin", false, false, false, false);
  Set_Button(14, Cancel_Id, "Cancel", false, false, false, false);

  // The name column is given the full list width, 295, though 34 + 38 = 72 are already used; that
  // is enough to reach the right edge whatever precedes it.
  Vehicle_Header = Make_Header(this, Vehicles_Left, Vehicles_Width,
                               {{"Flag", Flag_Width}, {"Pic", Picture_Width}, {"Name", Vehicles_Width}});
  Vehicle_List = Make_List(this, Vehicles_Left, Lists_Top, Vehicles_Width, Vehicles_Height);
  Vehicle_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Vehicle_Row(Row, Rect);
  });
  Vehicle_List->Set_On_Mouse_Down(
      [this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) { Vehicle_Mouse_Down(Button, X, Y); });

  Item_Header = Make_Header(this, Items_Left, Items_Width, {{"Pic", Picture_Width}, {"Name", Items_Width}});
  Item_List = Make_List(this, Items_Left, Lists_Top, Items_Width, Items_Height);
  Item_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Item_Row(Row, Rect);
  });
  Item_List->Set_On_Mouse_Down(
      [this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) { Item_Mouse_Down(Button, X, Y); });

  Owner_List = new TOrqOptionList(this);
  Owner_List->setGeometry(Items_Left, Owners_Top, Items_Width, Owners_Height);
  Owner_List->Arrange_Parts(Items_Width, Owners_Height);
  Owner_List->Set_Row_Height(20);
  // Options are added in side order from 1, so the selected option's number is used directly as
  // the side number.
  for (int32_t Side = 1; Side <= Simulation_Side_Count; ++Side) Owner_List->Add_Option("Race " + std::to_string(Side));
  Owner_List->On_Draw_Extra = [](TCanvas& C, int32_t, int32_t, int32_t Index, bool) {
    Draw_Group_Number(C, 80, 4, static_cast<uint8_t>(Index), false);
  };
  Owner_List->Update_Rows();
  Owner_List->Set_Selected(1);

  Fill_Vehicles();
  Fill_Items();
}

TDlg_Combat_Simulator::~TDlg_Combat_Simulator() {
  // A simulation that was already there when the dialog opened is ended here too; it is spared
  // just when Begin set the flag for a tactical combat.
  if (!Closed_For_Tactical) End_Combat_Simulation();
}

// Rebuilds Vehicle_Ids from the simulation's registry, grouped by side, and gives the list the new
// row count. Without a registry the list becomes empty.
void TDlg_Combat_Simulator::Fill_Vehicles() {
  Vehicle_Ids.Clear();
  if (TSpace_Object_List* Registry = Get_Simulation_Registry()) {
    // Side by side, then the objects without owner.
    for (int32_t Side = 1; Side <= Simulation_Side_Count + 1; ++Side) {
      // The extra round after the last side stands for owner 0: with 10 sides, rounds 1 to 10 take
      // those owners and round 11 takes 0.
      const uint8_t Owner = Side > Simulation_Side_Count ? 0 : static_cast<uint8_t>(Side);
      for (const TSpace_Object* Object : Registry->Objects())
        if (!Object->Is_Unused() && Object->Get_Owner() == Owner) Vehicle_Ids.Add(Object->Id);
    }
  }
  Vehicle_List->Fit_To_Whole_Rows();
  Vehicle_List->Set_Count_Keep(Vehicle_Ids.Count());
}

// Rebuilds the two parallel lists behind the item rows, designs first, then objects of the
// player's home system. Each row adds to both lists, with 0 in the one that does not apply, so the
// same index stays valid in both and a design id of 0 marks an object row.
void TDlg_Combat_Simulator::Fill_Items() {
  Item_Designs.Clear();
  Item_Objects.Clear();
  TWordList Designs;
  List_Simulator_Designs(Designs, Current_Player, Get_Button_Down(No_Obsolete_Id));
  for (int32_t I = 1; I <= Designs.Count(); ++I) {
    Item_Designs.Add(Designs.Get(I));
    Item_Objects.Add(0);
  }
  if (const TEmpire* Player = Empires().Get(Current_Player); Player && Player->Home_System != 0) {
    TWordList Ids;
    Space_Object_List().Get_Objects_In_System(Ids, Player->Home_System);
    for (const TSpace_Object* Object : Space_Object_List().Objects(Ids)) {
      // Keeps colonized objects whoever owns them and uncolonized ones without an owner; an
      // uncolonized object with an owner, such as a ship, is left out.
      if (Object->Is_Unused() || (!Object->Is_Colonized() && Object->Get_Owner() != 0)) continue;
      Item_Designs.Add(0);
      Item_Objects.Add(Object->Id);
    }
  }
  Item_List->Fit_To_Whole_Rows();
  Item_List->Set_Count_Reset(Item_Designs.Count());
}

void TDlg_Combat_Simulator::Draw_Vehicle_Row(int32_t Row, const TRect& Rect) {
  Draw_Row(*Vehicle_List, Row, Rect, [&](TCanvas& C) {
    // Rows count from 0 and Vehicle_Ids from 1, so row 0 shows entry 1. A row outside the list
    // stays plain background.
    if (Row < 0 || Row >= Vehicle_Ids.Count()) return;
    TSpace_Object* Object = Get_Simulation_Object(Vehicle_Ids.Get(Row + 1));
    if (!Object) return;
    const uint8_t Owner = Object->Get_Owner();
    if (Owner != 0) Draw_Group_Number(C, 5, 9, Owner, true);
    Draw_Object_Picture(C, *Object, Flag_Width);
    const int32_t X = Flag_Width + Picture_Width;
    const int32_t Width = Rect.Width() - X - 2;
    Set_Medium_Font(C.Font);
    C.Text_Out(X, 0, Fit_Text(C, Object->Get_Name(), Width));
    Set_Small_Font(C.Font);
    std::string Contents;
    if (Object->Is_Unit_Group()) {
      const TUnit_List* Units = Object->Get_Units();
      Contents = "Units: " + (Units ? Units->Get_Text() : std::string());
    } else {
      const std::string Cargo = Object->Get_Cargo_Text();
      Contents = "Cargo: " + (Cargo.empty() ? std::string("None") : Cargo);
    }
    C.Text_Out(X, 14, Fit_Text(C, Contents, Width));
    std::string Fleet = Object->Get_Fleet_Id() != 0 ? Object->Get_Fleet_Name() : "";
    C.Text_Out(X, 24, Fit_Text(C, "Fleet: " + (Fleet.empty() ? std::string("None") : Fleet), Width));
  });
}

void TDlg_Combat_Simulator::Draw_Item_Row(int32_t Row, const TRect& Rect) {
  Draw_Row(*Item_List, Row, Rect, [&](TCanvas& C) {
    if (Row < 0 || Row >= Item_Designs.Count()) return;
    std::string Name;
    // A nonzero design id makes this a design row; otherwise the object id at the same index is
    // looked up in the game's own object list, not in the simulation.
    if (const uint16_t Design_Id = Item_Designs.Get(Row + 1); Design_Id != 0) {
      const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
      if (!Design) return;
      Design->Draw_Picture(&C, 0, 0, 0, true);
      Name = Design->Get_Name();
    } else if (TSpace_Object* Object = Space_Object_List().Get_Object(Item_Objects.Get(Row + 1))) {
      Draw_Object_Picture(C, *Object, 0);
      Name = Object->Get_Name();
    }
    Set_Medium_Font(C.Font);
    C.Text_Out(Picture_Width, 10, Fit_Text(C, Name, Rect.Width() - Picture_Width - 2));
  });
}

// A left click removes the vehicle and a right click shows its report. The id is taken before the
// removal, since Fill_Vehicles then renumbers the rows.
void TDlg_Combat_Simulator::Vehicle_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  const int32_t Row = Vehicle_List->Row_At(X, Y);
  if (Row < 0 || Row >= Vehicle_Ids.Count()) return;
  const uint16_t Id = Vehicle_Ids.Get(Row + 1);
  if (Button == TMouse_Button::Left) {
    Remove_Simulation_Object(Id);
    Fill_Vehicles();
  } else if (Button == TMouse_Button::Right) {
    if (TSpace_Object* Object = Get_Simulation_Object(Id))
      Launch::Show_Object_Report(this, *Object, true, 0, 0, 0, true);
  }
}

void TDlg_Combat_Simulator::Item_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  const int32_t Row = Item_List->Row_At(X, Y);
  if (Row < 0 || Row >= Item_Designs.Count()) return;
  const uint16_t Design_Id = Item_Designs.Get(Row + 1);
  const uint16_t Object_Id = Item_Objects.Get(Row + 1);
  if (Button == TMouse_Button::Left) {
    const int32_t Side = Owner_List->Get_Selected();
    // The range is checked before the side is narrowed to a byte, and a click without a valid
    // owner selected adds nothing.
    if (Side < 1 || Side > Simulation_Side_Count) return;
    if (Design_Id != 0)
      Add_Simulation_Design(Design_Id, static_cast<uint8_t>(Side));
    else
      Add_Simulation_Object(Object_Id, static_cast<uint8_t>(Side));
    Fill_Vehicles();
  } else if (Button == TMouse_Button::Right) {
    if (Design_Id != 0)
      Launch::Show_Design_Report(this, Design_Id, Current_Player);
    else if (TSpace_Object* Object = Space_Object_List().Get_Object(Object_Id))
      Launch::Show_Object_Report(this, *Object, true, 0, 0, 0);
  }
}

void TDlg_Combat_Simulator::Choose_Computer_Sides() {
  TWordList Sides, States;
  {
    // The inner block ends the players dialog before the changes are applied; leaving it without
    // OK returns with no side touched.
    TDlg_Players Players(this);
    Players.Set_Simulator_Mode(true);
    Players.Show_Modal();
    if (!Players.Get_Ok_Pressed()) return;
    Players.Get_Changes(Sides, States);
  }
  // Sides and States run in parallel, and state 1 means computer control. Numbers outside the
  // sides are skipped before narrowing, as 257 would turn into 1 in a byte.
  for (int32_t I = 1; I <= Sides.Count(); ++I)
    if (Sides.Get(I) >= 1 && Sides.Get(I) <= Simulation_Side_Count)
      Set_Simulation_Side_Computer(static_cast<uint8_t>(Sides.Get(I)), States.Get(I) == 1);
}

void TDlg_Combat_Simulator::Button_Clicked(int32_t Id) {
  uint8_t System = 0, Sector = 0;
  Get_Simulation_Location(System, Sector);
  switch (Id) {
    case No_Obsolete_Id:
      // The choice is stored in the player's options, from which the constructor reads it when the
      // dialog opens again; the items are then listed anew under it.
      if (TEmpire* Player = Empires().Get(Current_Player); Player && Player->Options)
        Player->Options->Simulator_No_Obsolete = Get_Button_Down(No_Obsolete_Id);
      Fill_Items();
      break;
    case Strategies_Id: Show_Stratagems(this); break;
    case Computer_Control_Id: Choose_Computer_Sides(); break;
    case Fleets_Id: {
      const int32_t Side = Owner_List->Get_Selected();
      if (Side < 1 || Side > Simulation_Side_Count) break;
      TWordList Vehicles;
      for (int32_t I = 1; I <= Vehicle_Ids.Count(); ++I)
        if (const TSpace_Object* Object = Get_Simulation_Object(Vehicle_Ids.Get(I));
            Object && Object->Get_Owner() == Side && Object->Can_Take_Orders())
          Vehicles.Add(Object->Id);
      {
        TDlg_Fleet_Transfer Transfer(this);
        Transfer.Setup_Vehicles(Vehicles, System, Sector, Get_Simulation_Registry(),
                                Simulation_Empire(static_cast<uint8_t>(Side)));
        Transfer.Show_Modal();
      }
      // The fleet shown in each vehicle row may have changed.
      Fill_Vehicles();
      break;
    }
    case Cargo_Id:
      Launch::Transfer_Simulator_Cargo(this, System, Sector, Get_Simulation_Registry(), Vehicle_Ids, Current_Player);
      Fill_Vehicles();
      break;
    case Begin_Id:
      // A strategic combat runs here and leaves the dialog open. For a tactical one the flag is
      // set before closing, so that the destructor keeps the simulation for the caller.
      if (Get_Selected_Tab() == Strategic_Id) {
        Run_Combat_Simulation(false, true);
      } else {
        Closed_For_Tactical = true;
        close();
      }
      break;
    case Cancel_Id: close(); break;
    default: break;
  }
}

void TDlg_Combat_Simulator::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Simulator_Caption_Colour;
  const int32_t Caption_Top = Lists_Top - Simulator_Header_Height - 17;
  C.Text_Out(Vehicles_Left, Caption_Top, "Combat Vehicles");
  C.Text_Out(Items_Left, Caption_Top, "Items to choose");
  C.Text_Out(Items_Left, Owners_Top - 17, "Owner for item");
  Set_Small_Font(C.Font);
  // Set again because choosing a font can bring its own colour.
  C.Font.Colour = Simulator_Caption_Colour;
  // Both notes land on the same line: 75 + 370 + 2 and 325 + 120 + 2 are 447. Each is
  // right-aligned by taking its width in the small font from its list's right edge.
  const int32_t Under = Lists_Top + Vehicles_Height + 2;
  const std::string Remove_Note = "(click combat vehicle to remove it)";
  const std::string Add_Note = "(click item to add to vehicles)";
  C.Text_Out(Vehicles_Left + Vehicles_Width - C.Text_Width(Remove_Note), Under, Remove_Note);
  C.Text_Out(Items_Left + Items_Width - C.Text_Width(Add_Note), Owners_Top + Owners_Height + 2, Add_Note);
}
